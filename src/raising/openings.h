// Openings: the story of the world, a frame every three seconds, with its
// music; after the last frame the new-monster screen takes over. A click on
// the picture or the text, Enter, Space or Escape skips to that end.
#pragma once

#include "ui/screen.h"

namespace kestrava {

class Openings : public Screen {
public:
    explicit Openings(Game& game);
    void opening() override;

    PictureBox Picture1{*this, "Picture1", {80, 24, 320, 240}};
    Label Label1{*this, "Label1", {0, 292, 480, 40}};
    Timer Timer1{*this, "Timer1", 3000};

private:
    void showNextFrame();
    void skip();
};

}  // namespace kestrava
