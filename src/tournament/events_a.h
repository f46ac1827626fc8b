// EventsA: the tournament day for a spectator. Watching draws an exhibition
// match between two master-rank fighters, unless a story visit happens
// there instead; going home returns to the main screen. No day passes here.
#pragma once

#include "ui/screen.h"

namespace kestrava {

class EventsA : public Screen {
public:
    explicit EventsA(Game& game);
    void opening() override;

    PictureBox Picture1{*this, "Picture1", {16, 16, 320, 240}};
    Button Command1{*this, "Command1", {16, 268, 156, 32}, "試合を観戦する"};
    Button Command2{*this, "Command2", {180, 268, 156, 32}, "家に帰る"};

private:
    void watch();
    void watchedMatch();
    void goHome();
};

}  // namespace kestrava
