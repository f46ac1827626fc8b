// EMenu1: the daily training menu. Six activities, each at one of three
// levels; "決定（日を進める)" passes the day by hand.
#pragma once

#include "ui/screen.h"

namespace kestrava {

// The result of this menu is six level fields in the game state, which passTrainingDay reads; the
// screen keeps no copy of its own.
class EMenu1 : public Screen {
public:
    explicit EMenu1(Game& game);
    // Puts the six activities back to level 0, so each visit starts from an empty menu.
    void opening() override;

    // Six rows of a label and three levels (2, 1, 0); each row is one option group.
    Label LabelMarathon{*this, "LabelMarathon", {24, 23, 84, 20}, "マラソン"};
    // The last number is the option group, 0 to 5 by row. Hard marathon costs 3 × 2 = 6 hit points
    // per rank, the dearest choice here.
    OptionButton MH{*this, "MH", {112, 20, 80, 26}, "Hard", 0};
    OptionButton MN{*this, "MN", {196, 20, 84, 26}, "Normal", 0};
    OptionButton MEE{*this, "MEE", {284, 20, 64, 26}, "No", 0};
    Label LabelWeights{*this, "LabelWeights", {24, 57, 84, 20}, "重量挙げ"};
    OptionButton JH{*this, "JH", {112, 54, 80, 26}, "Hard", 1};
    OptionButton JN{*this, "JN", {196, 54, 84, 26}, "Normal", 1};
    OptionButton JE{*this, "JE", {284, 54, 64, 26}, "No", 1};
    Label LabelSprint{*this, "LabelSprint", {24, 91, 84, 20}, "短距離走"};
    // Sprint costs 2 hit points per rank and level, so Hard takes 4.
    OptionButton TH{*this, "TH", {112, 88, 80, 26}, "Hard", 2};
    OptionButton TN{*this, "TN", {196, 88, 84, 26}, "Normal", 2};
    OptionButton TE{*this, "TE", {284, 88, 64, 26}, "No", 2};
    Label LabelWall{*this, "LabelWall", {24, 125, 84, 20}, "壁当たり"};
    OptionButton KH{*this, "KH", {112, 122, 80, 26}, "Hard", 3};
    OptionButton KN{*this, "KN", {196, 122, 84, 26}, "Normal", 3};
    OptionButton KE{*this, "KE", {284, 122, 64, 26}, "No", 3};
    Label LabelStudy{*this, "LabelStudy", {24, 159, 84, 20}, "勉強"};
    // Study costs no hit points but adds its level to fatigue like the other exercises.
    OptionButton BH{*this, "BH", {112, 156, 80, 26}, "Hard", 4};
    OptionButton BN{*this, "BN", {196, 156, 84, 26}, "Normal", 4};
    OptionButton BE{*this, "BE", {284, 156, 64, 26}, "No", 4};
    Label LabelRest{*this, "LabelRest", {24, 193, 84, 20}, "休養"};
    // Rest works against the other rows: Long gives back 3 × 2 = 6 hit points per rank and takes 2
    // off fatigue, but also lowers spirit training.
    OptionButton KYL{*this, "KYL", {112, 190, 80, 26}, "Long", 5};
    OptionButton KYN{*this, "KYN", {196, 190, 84, 26}, "Normal", 5};
    OptionButton KYE{*this, "KYE", {284, 190, 64, 26}, "No", 5};
    Button GO{*this, "GO", {40, 232, 170, 32}, "決定（日を進める)"};
    Button Cancel{*this, "Cancel", {220, 232, 124, 32}, "キャンセル"};

private:
    void passDay();
};

}  // namespace kestrava
