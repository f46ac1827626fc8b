// GoingDangeon: a dungeon walked step by step. Steps and searches roll for
// battles and finds; bosses and story scenes wait at fixed steps; past the
// far end lies a town, the next dungeon or home; back out of the entrance
// the day ends at home.
#pragma once

#include "ui/screen.h"

namespace kestrava {

struct Boss;

class GoingDangeon : public Screen {
public:
    explicit GoingDangeon(Game& game);
    void opening() override;

    PictureBox Picture1{*this, "Picture1", {16, 16, 320, 240}};
    Label Label1{*this, "Label1", {16, 266, 480, 26}};
    Label Label2{*this, "Label2", {352, 16, 70, 22}, "歩行距離"};
    Label Label3{*this, "Label3", {426, 16, 70, 22}};
    Button Command1{*this, "Command1", {352, 60, 144, 36}, "奥へ進む"};
    Button Command2{*this, "Command2", {352, 104, 144, 36}, "引き返す"};
    Button Command3{*this, "Command3", {352, 148, 144, 36}, "辺りを調べる"};
    Button Command4{*this, "Command4", {352, 212, 144, 36}, "アイテム使用"};

    // A random battle of the dungeon's table.
    void Encounting();

private:
    void step(int direction);
    void Walked();
    void search();
    void Getting();
    void enterPlace(long long code, const std::string& caption, long long startStep, long long length, const std::string& picture);
    void showDistance();
    void arriveInTown(long long townCode);
    void comeHome();
    void visitorScene(long long visitorId);
    void bossBattle(const Boss& boss);
    void VSKT2();
};

}  // namespace kestrava
