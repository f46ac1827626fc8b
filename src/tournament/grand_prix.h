// GrandPrix: the bracket of eight. The monster fights the quarter-final,
// the semi-final, the final and then the champion; the names already out
// are cleared from the bracket. Giving up ends the day.
#pragma once

#include <array>

#include "ui/screen.h"

namespace kestrava {

struct GameState;

// EntryDraw, Bracket1 to Bracket8 and OtherHalfWinner from the row of this
// draw (1 to 16) of the draw table; the monster takes its seat by its name.
void seatDraw(GameState& s, long long draw);

class GrandPrix : public Screen {
public:
    explicit GrandPrix(Game& game);
    void opening() override;

    // The bracket lines; the labels sit in its name boxes, top to bottom:
    // Bracket1, Bracket5, Bracket2, Bracket6, Bracket3, Bracket7, Bracket4, Bracket8.
    PictureBox Picture1{*this, "Picture1", {0, 0, 400, 320}};
    Label Label1{*this, "Label1", {10, 18, 140, 24}};
    Label Label2{*this, "Label2", {10, 54, 140, 24}};
    Label Label3{*this, "Label3", {10, 90, 140, 24}};
    Label Label4{*this, "Label4", {10, 126, 140, 24}};
    Label Label5{*this, "Label5", {10, 162, 140, 24}};
    Label Label6{*this, "Label6", {10, 198, 140, 24}};
    Label Label7{*this, "Label7", {10, 234, 140, 24}};
    Label Label8{*this, "Label8", {10, 270, 140, 24}};
    Button Command1{*this, "Command1", {40, 332, 150, 32}, "次の試合へ"};
    Button Command2{*this, "Command2", {210, 332, 150, 32}, "放棄する"};

    // Starts the match against TourOpponent.
    void Enemie();

private:
    std::array<Label*, 8> seatLabels();
    void clearSeats(long long round);
    void nextMatch();
    void giveUp();
};

}  // namespace kestrava
