// DBug: the status screen, with the numbers the main screen does not show
// (training and fatigue). Reachable once the extras are unlocked.
#pragma once

#include "ui/screen.h"

namespace kestrava {

// Each row pairs a fixed caption on the left with a value label on the right. The value labels
// start without text and are filled by opening(), so a new value needs a label here, a line there
// and, to look like the others, a place in the constructor's list of bold labels.
class DBug : public Screen {
public:
    explicit DBug(Game& game);
    void opening() override;

    // Rows are 24 pixels apart from y = 16, so the thirteenth stands at 16 + 12 × 24 = 304, just
    // above the button at 336.
    Label Caption1{*this, "Caption1", {20, 16, 80, 20}, "名前"};
    Label EName{*this, "EName", {108, 16, 180, 20}};
    Label Caption2{*this, "Caption2", {20, 40, 80, 20}, "種族"};
    Label EKind{*this, "EKind", {108, 40, 180, 20}};
    Label Caption3{*this, "Caption3", {20, 64, 80, 20}, "体力"};
    Label HP{*this, "HP", {108, 64, 180, 20}};
    Label Caption4{*this, "Caption4", {20, 88, 80, 20}, "攻撃力"};
    Label AP{*this, "AP", {108, 88, 180, 20}};
    Label Caption5{*this, "Caption5", {20, 112, 80, 20}, "守備力"};
    Label DP{*this, "DP", {108, 112, 180, 20}};
    Label Caption6{*this, "Caption6", {20, 136, 80, 20}, "素早さ"};
    Label PP{*this, "PP", {108, 136, 180, 20}};
    Label Caption7{*this, "Caption7", {20, 160, 80, 20}, "精神力"};
    Label SP{*this, "SP", {108, 160, 180, 20}};
    Label Caption8{*this, "Caption8", {20, 184, 80, 20}, "知力"};
    Label IP{*this, "IP", {108, 184, 180, 20}};
    Label Caption9{*this, "Caption9", {20, 208, 80, 20}, "ランク"};
    Label RN{*this, "RN", {108, 208, 180, 20}};
    Label Caption10{*this, "Caption10", {20, 232, 80, 20}, "状態"};
    Label ECondition{*this, "ECondition", {108, 232, 180, 20}};
    Label Caption11{*this, "Caption11", {20, 256, 80, 20}, "成長度"};
    Label FG{*this, "FG", {108, 256, 180, 20}};
    Label Caption12{*this, "Caption12", {20, 280, 80, 20}, "鍛錬度"};
    // One label for all six training values, unlike the abilities, which have a row each.
    Label FGFG{*this, "FGFG", {108, 280, 180, 20}};
    Label Caption13{*this, "Caption13", {20, 304, 80, 20}, "疲労度"};
    Label TI{*this, "TI", {108, 304, 180, 20}};
    // Also set as the screen's cancel button.
    Button Command1{*this, "Command1", {108, 336, 100, 30}, "戻る"};
};

}  // namespace kestrava
