// Endings: the credits after the final visit, a frame every five seconds.
// The last frame records the finished monster, unlocks the extras for good
// and ends the program. A click on the picture or the text, Enter, Space or
// Escape skips to that last frame.
#pragma once

#include "state/record_layout.h"
#include "state/result.h"
#include "ui/screen.h"

namespace kestrava {

class GameFolder;
struct GameState;

class Endings : public Screen {
public:
    explicit Endings(Game& game);
    void opening() override;

    PictureBox Picture1{*this, "Picture1", {80, 24, 320, 240}};
    Label Label1{*this, "Label1", {0, 284, 480, 48}, "Kestrava"};
    Timer Timer1{*this, "Timer1", 5000};

private:
    void showNextFrame();
    void lastFrame();
    void skip();
};

// The finished-monster file "NAME.kst2": line 1 of the save file, then the
// skill lines.
const RecordLayout& finishedMonsterLayout();
Status writeFinishedMonster(const GameState& state, const GameFolder& folder);

}  // namespace kestrava
