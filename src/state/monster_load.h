// MonsterLoad: loads a saved monster by its name; IhanForm: the status
// violation screen, where an ability below the floor of -100 is paid for out
// of another one before the main screen opens.
#pragma once

#include "ui/screen.h"

namespace kestrava {

class MonsterLoad : public Screen {
public:
    explicit MonsterLoad(Game& game);

    Label Label1{*this, "Label1", {16, 14, 328, 40}, "ロードするモンスターの名前を入力して下さい。（拡張子.kstは不要です）"};
    TextBox MonsterName{*this, "MonsterName", {16, 60, 328, 24}};
    Label Problem{*this, "Problem", {16, 90, 328, 40}};
    Button Command1{*this, "Command1", {60, 136, 110, 30}, "ロードする"};
    Button Command2{*this, "Command2", {190, 136, 110, 30}, "キャンセル"};

private:
    void load();
};

class IhanForm : public Screen {
public:
    explicit IhanForm(Game& game);
    void opening() override;

    Label Label1{*this, "Label1", {16, 14, 348, 92}};
    OptionButton Option1{*this, "Option1", {24, 112, 100, 24}, "体力"};
    OptionButton Option2{*this, "Option2", {136, 112, 100, 24}, "攻撃力"};
    OptionButton Option3{*this, "Option3", {248, 112, 100, 24}, "守備力"};
    OptionButton Option4{*this, "Option4", {24, 140, 100, 24}, "素早さ"};
    OptionButton Option5{*this, "Option5", {136, 140, 100, 24}, "知力"};
    OptionButton Option6{*this, "Option6", {248, 140, 100, 24}, "精神力"};
    Button Command1{*this, "Command1", {140, 176, 100, 30}, "OK"};

private:
    void pay();
};

// True when every ability but Stamina is at -100 or more. Otherwise the last
// one below the floor (in the order attack, defense, speed, intellect,
// spirit) is put into ViolationStat and ViolationAmount.
bool checkAbilityFloor(GameState& state);

}  // namespace kestrava
