// SkillBox: the monster's seven skill slots; SkillList: one skill's
// properties, from which it can be forgotten.
#pragma once

#include "ui/screen.h"

namespace kestrava {

// Button CommandN stands for slot N: 1 and 2 hold close attacks, 3 and 4 ranged ones, 5 defence, 6
// evasion and 7 the 必殺技. The numbers of the labels do not follow this order.
class SkillBox : public Screen {
public:
    explicit SkillBox(Game& game);
    void opening() override;

    Label Label1{*this, "Label1", {16, 20, 96, 20}, "近接攻撃技"};
    // The slot buttons start without a caption; opening writes the skill names on them.
    Button Command1{*this, "Command1", {116, 14, 150, 30}, ""};
    Button Command2{*this, "Command2", {272, 14, 150, 30}, ""};
    Label Label2{*this, "Label2", {16, 58, 96, 20}, "間接攻撃技"};
    Button Command3{*this, "Command3", {116, 52, 150, 30}, ""};
    Button Command4{*this, "Command4", {272, 52, 150, 30}, ""};
    Label Label5{*this, "Label5", {16, 96, 96, 20}, "防御技"};
    Button Command5{*this, "Command5", {116, 90, 150, 30}, ""};
    Label Label4{*this, "Label4", {16, 134, 96, 20}, "回避技"};
    Button Command6{*this, "Command6", {116, 128, 150, 30}, ""};
    Label Label3{*this, "Label3", {16, 172, 96, 20}, "必殺技"};
    Button Command7{*this, "Command7", {116, 166, 150, 30}, ""};
    Button Command8{*this, "Command8", {322, 172, 100, 30}, "キャンセル"};

private:
    // slot must be 1 to 7, as it indexes the copies without a check. A blank slot leads nowhere.
    void pick(int slot);
};

// Shows what SkillBox::pick left in the state, so it needs a pick before it opens.
class SkillList : public Screen {
public:
    explicit SkillList(Game& game);
    void opening() override;

    Label Label1{*this, "Label1", {16, 12, 268, 26}};
    Label Label2{*this, "Label2", {24, 48, 60, 20}, "属性"};
    Label Label3{*this, "Label3", {92, 48, 190, 20}};
    Label Label4{*this, "Label4", {24, 72, 60, 20}, "種類"};
    Label Label5{*this, "Label5", {92, 72, 190, 20}};
    Label Label6{*this, "Label6", {24, 96, 60, 20}, "性質"};
    Label Label7{*this, "Label7", {92, 96, 190, 20}};
    Label Label8{*this, "Label8", {24, 120, 60, 20}, "ランク"};
    Label Label9{*this, "Label9", {92, 120, 190, 20}};
    Label Label10{*this, "Label10", {24, 144, 60, 20}, "消費"};
    Label Label11{*this, "Label11", {92, 144, 190, 20}};
    // Hidden by the constructor; opening shows it when the skill's file cannot be located.
    Label Missing{*this, "Missing", {24, 170, 260, 36}};
    Button Command1{*this, "Command1", {40, 212, 100, 30}, "キャンセル"};
    Button Command2{*this, "Command2", {156, 212, 110, 30}, "技を忘れる"};
};

}  // namespace kestrava
