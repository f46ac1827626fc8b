// MonsterLoad: loads a saved monster by its name; IhanForm: the status
// violation screen, where an ability below the floor of -100 is paid for out
// of another one before the main screen opens.
#pragma once

#include "ui/screen.h"

namespace kestrava {

// The saves of the player's folder are listed below the name box: choosing one
// fills the box, and a double-click (or Enter) on it loads it.
class MonsterLoad : public Screen {
public:
    explicit MonsterLoad(Game& game);
    void opening() override;

    Label Label1{*this, "Label1", {16, 14, 368, 40}, "ロードするモンスターの名前を入力して下さい。（拡張子.kstは不要です）"};
    TextBox MonsterName{*this, "MonsterName", {16, 58, 368, 24}};
    Label Label2{*this, "Label2", {16, 92, 368, 20}, "セーブされているモンスター（ダブルクリックでロード）"};
    ListBox Saves{*this, "Saves", {16, 114, 368, 136}};
    Label Problem{*this, "Problem", {16, 256, 368, 40}};
    Button Command1{*this, "Command1", {80, 302, 110, 30}, "ロードする"};
    Button Command2{*this, "Command2", {210, 302, 110, 30}, "キャンセル"};

private:
    void load();
    void putChosenName();

    // The name that loads each entry of Saves, in the list's order.
    std::vector<std::string> saveNames_;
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
