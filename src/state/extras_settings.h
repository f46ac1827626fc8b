// ExtrasS: the settings screen. "決定" takes the choices and writes
// Config.ksc at once; "キャンセル" changes nothing.
#pragma once

#include "ui/screen.h"

namespace kestrava {

// The controls are members built with *this, after the Screen base and in the order written here;
// their grouping follows in the constructor's body. Until Command1 is clicked the choices live in
// the controls alone, so leaving by Command2 needs no undoing.
class ExtrasS : public Screen {
public:
    explicit ExtrasS(Game& game);
    void opening() override;

    // Sets the controls from the settings in force (the main screen does
    // this before it hands over).
    void presetFromState();

    // Positions count from the container the constructor assigns, which is why Option1 and OptionA
    // can both stand at 12, 22.
    Frame Frame1{*this, "Frame1", {12, 8, 236, 150}, "オート日めくり君の設定"};
    OptionButton Option1{*this, "Option1", {12, 22, 80, 22}, "使う"};
    OptionButton Option2{*this, "Option2", {100, 22, 100, 22}, "使わない"};
    // Lies inside Frame1, not directly on the screen, so moving Frame1 takes this group with it.
    Frame Frame2{*this, "Frame2", {10, 50, 216, 90}, "日めくり間隔の設定"};
    OptionButton OptionA{*this, "OptionA", {12, 22, 60, 22}, "1秒"};
    OptionButton OptionB{*this, "OptionB", {76, 22, 60, 22}, "3秒"};
    OptionButton OptionC{*this, "OptionC", {140, 22, 60, 22}, "5秒"};
    CheckBox Check1{*this, "Check1", {12, 54, 190, 24}, "来客時ストップ機能"};
    Frame Frame4{*this, "Frame4", {256, 8, 236, 150}, "オート戦闘君の設定"};
    // These six stand for the intervals 100 to 1500 listed in kBattleSpeeds. A button added here
    // needs a row there, or choosing it would leave the stored interval as it was.
    OptionButton OptionD{*this, "OptionD", {12, 24, 104, 22}, "まっくす"};
    OptionButton OptionE{*this, "OptionE", {120, 24, 104, 22}, "びっくり"};
    OptionButton OptionF{*this, "OptionF", {12, 64, 104, 22}, "はやい"};
    OptionButton OptionG{*this, "OptionG", {120, 64, 104, 22}, "ふつう"};
    OptionButton OptionH{*this, "OptionH", {12, 104, 104, 22}, "おそい"};
    OptionButton OptionI{*this, "OptionI", {120, 104, 104, 22}, "なめくじ"};
    Frame Frame5{*this, "Frame5", {12, 166, 236, 56}, "BGMのON/OFF"};
    OptionButton Option3{*this, "Option3", {12, 24, 80, 22}, "ON"};
    OptionButton Option4{*this, "Option4", {100, 24, 80, 22}, "OFF"};
    Frame Frame6{*this, "Frame6", {256, 166, 236, 56}, "効果音のON/OFF"};
    OptionButton Option5{*this, "Option5", {12, 24, 80, 22}, "ON"};
    OptionButton Option6{*this, "Option6", {100, 24, 80, 22}, "OFF"};
    Frame Frame3{*this, "Frame3", {12, 230, 236, 84}, "バージョン情報"};
    PictureBox Icon{*this, "Icon", {12, 24, 48, 48}};
    Label Label1{*this, "Label1", {72, 22, 150, 18}, "Kestrava"};
    Label Label2{*this, "Label2", {72, 42, 150, 18}, "Ver1.06"};
    Label Label3{*this, "Label3", {72, 62, 150, 18}, "By Zandovi"};
    Button Command1{*this, "Command1", {266, 278, 104, 32}, "決定"};
    Button Command2{*this, "Command2", {380, 278, 104, 32}, "キャンセル"};

private:
    // Runs when Command1 is clicked: the state is set first, since the file is written from it.
    void decide();
};

}  // namespace kestrava
