// BringUp: the main raising screen, the hub of the game. Each time it opens
// it tidies the monster's numbers, lets trained abilities grow, works out the
// date and picks the day's notice.
#pragma once

#include <string_view>

#include "ui/screen.h"

namespace kestrava {

class BringUp : public Screen {
public:
    explicit BringUp(Game& game);
    void opening() override { openingSteps(); }

    // The opening steps; the automatic day advance runs them again on the
    // open screen.
    void openingSteps();

    PictureBox MFace{*this, "MFace", {16, 16, 65, 65}};
    Label Label2{*this, "Label2", {96, 16, 56, 20}, "名前"};
    Label MName{*this, "MName", {156, 16, 172, 20}};
    Label Label3{*this, "Label3", {96, 40, 56, 20}, "種族"};
    Label MKind{*this, "MKind", {156, 40, 172, 20}};
    Label Label5{*this, "Label5", {96, 64, 56, 20}, "状態"};
    Label MCondition{*this, "MCondition", {156, 64, 172, 20}};
    Label Label1{*this, "Label1", {96, 88, 56, 20}, "ランク"};
    Label Label4{*this, "Label4", {156, 88, 172, 20}};
    Label Label6{*this, "Label6", {96, 112, 56, 20}, "お金"};
    Label Label7{*this, "Label7", {156, 112, 172, 20}};
    Label Label8{*this, "Label8", {96, 136, 56, 20}, "体力"};
    Label Label9{*this, "Label9", {156, 136, 172, 20}};
    Button Extras{*this, "Extras", {16, 172, 100, 28}, "設定"};
    Button DebugIn{*this, "DebugIn", {122, 172, 100, 28}, "ステータス"};
    Button Denndoh{*this, "Denndoh", {228, 172, 100, 28}, "設定資料集"};
    Button BringMenu{*this, "BringMenu", {340, 16, 104, 28}, "メニュー"};
    Button BringOut{*this, "BringOut", {340, 50, 104, 28}, "外出する"};
    Button BringTech{*this, "BringTech", {340, 84, 104, 28}, "スキル関連"};
    Button BringHelp{*this, "BringHelp", {340, 118, 104, 28}, "アイテム使用"};
    Button Save{*this, "Save", {340, 152, 104, 28}, "保存"};
    Button End{*this, "End", {340, 186, 104, 28}, "終了"};
    Label Labeling{*this, "Labeling", {16, 226, 428, 26}};
    Timer Timer1{*this, "Timer1", 5000};

private:
    void leaveTo(std::string_view screen);
    void openSettings();
    void save();
    void passDayByTimer();
    void growth();
    void dispatchNotice();
};

}  // namespace kestrava
