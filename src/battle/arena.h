// GoingArena: the arena, opened from a town on top of it. A challenge within
// the rank plays for prize money; a next-rank challenge, once won, raises the
// rank. EntryList: the five entrants of the monster's rank.
#pragma once

#include <array>

#include "ui/screen.h"

namespace kestrava {

class GoingArena : public Screen {
public:
    explicit GoingArena(Game& game);
    void opening() override;

    PictureBox Picture1{*this, "Picture1", {16, 16, 320, 240}};
    Label Label1{*this, "Label1", {16, 266, 320, 26}, "支配人「どうなさいますか？」"};
    Label Label2{*this, "Label2", {352, 16, 70, 20}, "所持金"};
    Label Label3{*this, "Label3", {426, 16, 90, 20}};
    Label Label4{*this, "Label4", {352, 40, 70, 20}, "ランク"};
    Label Label5{*this, "Label5", {426, 40, 90, 20}};
    Label Label6{*this, "Label6", {352, 64, 70, 20}, "ランク内"};
    Label Label7{*this, "Label7", {426, 64, 90, 20}};
    Label Label8{*this, "Label8", {352, 88, 70, 20}, "次ランク"};
    Label Label9{*this, "Label9", {426, 88, 90, 20}};
    Button Command1{*this, "Command1", {352, 122, 164, 32}, "ランク内挑戦"};
    Button Command2{*this, "Command2", {352, 160, 164, 32}, "次ランク挑戦"};
    Button Command3{*this, "Command3", {352, 198, 164, 32}, "エントリー者リスト"};
    Button Command4{*this, "Command4", {352, 260, 164, 32}, "出る"};

    // Draws the opponent of the rank in ArenaTarget and starts the battle.
    void MonsterEdit();
    // The arena's story battle.
    void VSKT3();

private:
    void challengeWithinRank();
    void challengeNextRank();
    void leave();
};

class EntryList : public Screen {
public:
    explicit EntryList(Game& game);
    void opening() override;

    Label Label1{*this, "Label1", {16, 12, 60, 20}, "ランク"};
    Label Label2{*this, "Label2", {80, 12, 60, 20}};
    Label Label3{*this, "Label3", {16, 40, 56, 20}};
    Label Label4{*this, "Label4", {16, 64, 56, 20}};
    Label Label5{*this, "Label5", {16, 88, 56, 20}};
    Label Label6{*this, "Label6", {16, 112, 56, 20}};
    Label Label7{*this, "Label7", {16, 136, 56, 20}};
    Label Label8{*this, "Label8", {76, 40, 170, 20}};
    Label Label9{*this, "Label9", {76, 64, 170, 20}};
    Label Label10{*this, "Label10", {76, 88, 170, 20}};
    Label Label11{*this, "Label11", {76, 112, 170, 20}};
    Label Label12{*this, "Label12", {76, 136, 170, 20}};
    Label Label19{*this, "Label19", {250, 40, 30, 20}, "HP"};
    Label Label20{*this, "Label20", {250, 64, 30, 20}, "HP"};
    Label Label21{*this, "Label21", {250, 88, 30, 20}, "HP"};
    Label Label22{*this, "Label22", {250, 112, 30, 20}, "HP"};
    Label Label23{*this, "Label23", {250, 136, 30, 20}, "HP"};
    Label Label14{*this, "Label14", {284, 40, 60, 20}};
    Label Label15{*this, "Label15", {284, 64, 60, 20}};
    Label Label16{*this, "Label16", {284, 88, 60, 20}};
    Label Label17{*this, "Label17", {284, 112, 60, 20}};
    Label Label18{*this, "Label18", {284, 136, 60, 20}};
    Button Close{*this, "Close", {244, 168, 100, 30}, "閉じる"};
};

}  // namespace kestrava
