// Fighting: the battle screen. After "Fight!" its timer plays the battle out
// one step a tick ("進める" steps by hand): choose who acts and how, test the
// hit, apply the skill's effects one a tick with a knock-out check between
// them, close the action; then the finish settles the outcome and returns to
// where the battle came from.
#pragma once

#include <optional>
#include <string>

#include "ui/screen.h"

namespace kestrava {

struct Side;

class Fighting : public Screen {
public:
    explicit Fighting(Game& game);
    void opening() override;

    // The prepared sides on the screen, as the battle screen opens: each
    // side's picture if it has one, names, HP and SP.
    void showSides();
    // The combatant setup's last step: both picture boxes show the pictures
    // it prepared, an empty one too, so nothing of an earlier battle stays.
    void showPreparedSides();
    // The look of a story battle: the opponent large in Image1 instead of
    // its small picture box.
    void showOpponentLarge(const Picture& opponent);
    // The reversed look of the last story battle: swapped label colours and
    // another background.
    void reversedLook(const Picture& backgroundPicture);

    // One step of the battle ("進める" and every tick).
    void step();

    // The line that ends a battle stays at least this long before the finish,
    // however fast the battle ran, unless the player clicks on.
    static constexpr int kClosingLineMs = 1500;

    // The monsters' pictures are drawn twice their size, pixel for pixel.
    PictureBox Picture1{*this, "Picture1", {38, 96, 122, 122}};
    PictureBox Picture2{*this, "Picture2", {240, 96, 122, 122}};
    Image Image1{*this, "Image1", {222, 70, 160, 160}};
    Label LBLAName{*this, "LBLAName", {16, 14, 164, 24}};
    Label LBLBName{*this, "LBLBName", {220, 14, 164, 24}};
    // A dark plate a side under the gauge and the HP and SP rows, so that the
    // background does not show in streaks between them.
    Label PlateA{*this, "PlateA", {16, 38, 164, 52}};
    Label PlateB{*this, "PlateB", {220, 38, 164, 52}};
    // The share of HP left, a thin bar under each name.
    Gauge GaugeA{*this, "GaugeA", {16, 40, 164, 6}};
    Gauge GaugeB{*this, "GaugeB", {220, 40, 164, 6}};
    Label Label2{*this, "Label2", {16, 48, 48, 20}, "体力"};
    Label LBLAHP{*this, "LBLAHP", {64, 48, 116, 20}};
    Label Label3{*this, "Label3", {16, 70, 48, 20}, "精神"};
    Label LBLASP{*this, "LBLASP", {64, 70, 116, 20}};
    Label Label4{*this, "Label4", {220, 48, 48, 20}, "体力"};
    Label LBLBHP{*this, "LBLBHP", {268, 48, 116, 20}};
    Label Label5{*this, "Label5", {220, 70, 48, 20}, "精神"};
    Label LBLBSP{*this, "LBLBSP", {268, 70, 116, 20}};
    Label Label1{*this, "Label1", {16, 232, 368, 26}, "Fight!"};
    Button Command6{*this, "Command6", {150, 266, 100, 30}, "進める"};
    Button Command1{*this, "Command1", {150, 266, 100, 30}, "Fight!"};
    Timer Timer1{*this, "Timer1", 750};

private:
    void fight();
    void runAt(int intervalMs);
    PictureBox& pictureOf(bool sideA);
    void closingLine(const std::string& text);
    void clickToGoOn(bool on);
    void refreshLabels();
    // A number on a label, formatted only when it is not the one shown.
    struct ShownNumber {
        bool known = false;
        bool empty = false;
        double value = 0;
    };
    static void showNumber(Label& label, ShownNumber& shown, bool empty, double value);
    ShownNumber shownAHP_, shownASP_, shownBHP_, shownBSP_;
    void choose();
    void hitTestAndFirstEffect();
    void knockOutCheck();
    void applyEffect(int n);
    void afterEffect();
    void endOfAction();
    void playSound(const std::string& file);
    void finish();
    void returnAfterWin();
    void returnAfterLoss();
    void namedOpponentRule();
    void homeAfterLostBout();
    void carryHpBack();
    void leaveTo(const std::string& screen);
};

}  // namespace kestrava
