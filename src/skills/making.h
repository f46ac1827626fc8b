// Making: the player designs a skill of its own before the retreat in the
// mountains; "決定" weighs the design. Kettei: the small dialog that shows
// the outcome and, for an accepted design, saves the skill and sends the
// monster on its retreat.
#pragma once

#include <string>

#include "ui/screen.h"

namespace kestrava {

class Making : public Screen {
public:
    explicit Making(Game& game);
    void opening() override;

    Label Label1{*this, "Label1", {16, 20, 48, 20}, "名前"};
    TextBox SkillName{*this, "SkillName", {72, 16, 200, 24}};
    Label Label2{*this, "Label2", {16, 54, 48, 20}, "属性"};
    ComboBox Combo1{*this, "Combo1", {72, 50, 110, 24}};
    Label Label3{*this, "Label3", {200, 54, 40, 20}, "系統"};
    ComboBox Combo2{*this, "Combo2", {248, 50, 110, 24}};
    Label Label11{*this, "Label11", {16, 90, 48, 20}, "種類"};
    OptionButton Option1{*this, "Option1", {72, 88, 96, 24}, "近接攻撃"};
    OptionButton Option2{*this, "Option2", {176, 88, 96, 24}, "間接攻撃"};
    OptionButton Option5{*this, "Option5", {280, 88, 84, 24}, "必殺技"};
    OptionButton Option3{*this, "Option3", {372, 88, 50, 24}, "防御技"};
    OptionButton Option4{*this, "Option4", {426, 88, 50, 24}, "回避技"};

    Label Label4{*this, "Label4", {16, 124, 60, 20}, "効果1"};
    ComboBox Combo3{*this, "Combo3", {16, 146, 144, 24}};
    ComboBox Combo4{*this, "Combo4", {16, 176, 76, 24}};
    Label Label7{*this, "Label7", {96, 180, 14, 20}, "×"};
    ComboBox Text1{*this, "Text1", {112, 176, 48, 24}};
    Label Label5{*this, "Label5", {172, 124, 60, 20}, "効果2"};
    ComboBox Combo5{*this, "Combo5", {172, 146, 144, 24}};
    ComboBox Combo6{*this, "Combo6", {172, 176, 76, 24}};
    Label Label8{*this, "Label8", {252, 180, 14, 20}, "×"};
    ComboBox Text2{*this, "Text2", {268, 176, 48, 24}};
    Label Label6{*this, "Label6", {328, 124, 60, 20}, "効果3"};
    ComboBox Combo7{*this, "Combo7", {328, 146, 144, 24}};
    ComboBox Combo8{*this, "Combo8", {328, 176, 76, 24}};
    Label Label9{*this, "Label9", {408, 180, 14, 20}, "×"};
    ComboBox Text3{*this, "Text3", {424, 176, 48, 24}};

    Label Label10{*this, "Label10", {16, 218, 48, 20}, "ランク"};
    ComboBox List1{*this, "List1", {72, 214, 64, 24}};
    // Why the typed name cannot be a skill's file name; hidden until then.
    Label NameWarning{*this, "NameWarning", {16, 246, 456, 20}};
    Button Command1{*this, "Command1", {264, 274, 100, 30}, "決定"};
    Button Command2{*this, "Command2", {372, 274, 100, 30}, "キャンセル"};

private:
    void weigh();
    // The outcome of weighing: the message, and whether the design was accepted.
    void conclude(const std::string& message, bool accepted);
};

class Kettei : public Screen {
public:
    explicit Kettei(Game& game);

    // Making's outcome: the message, and "決定" only for an accepted design.
    void tell(const std::string& message, bool accepted);

    Label Label1{*this, "Label1", {16, 14, 328, 92}};
    Button Command1{*this, "Command1", {136, 114, 100, 30}, "決定"};
    Button Command2{*this, "Command2", {244, 114, 100, 30}, "キャンセル"};

private:
    void saveAndRetreat();
};

}  // namespace kestrava
