// The battle on the desktop, offscreen: the effects the core reports start on
// the right picture, the HP gauges slide, and nothing outlasts the battle's
// interval.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "battle/combatant.h"
#include "battle/fighting.h"
#include "data/opponent.h"
#include "desktop.h"
#include "gauge_view.h"
#include "pulse_effect.h"
#include "support/qt_application.h"
#include "support/test_game.h"

namespace kestrava {
namespace {

using testing::fire;

const OpponentRow kOpponent = {"テスト", 50, "無属性", 20, 30, 20, 10, 10, {}, "gif/Mon1.gif"};

class DesktopBattle : public ::testing::Test {
protected:
    DesktopBattle() {
        t.createMonster("ポチ", "竜族", "0.5 0.5 0.5 0.5 0.5 0.5 0.9");
        desktop.refresh();
    }

    // The battle screen at the given interval, after "Fight!" and the first
    // tick (which only enters the first phase).
    void fight(int intervalMs) {
        t.run("set AutoBattleInterval " + std::to_string(intervalMs));
        for (const char* set : {"BattleKind 4", "SoundOn #FALSE#", "BgmOn #FALSE#"}) t.run(std::string("set ") + set);
        t.game.host.dispatch([&] {
            fillSideB(t.game.state, kOpponent, 1);
            setUpCombatants(t.game, true);
            t.game.host.show("Fighting");
            t.game.host.close("BringUp");
        });
        desktop.refresh();
        ScreenWindow* window = desktop.windowOf("Fighting");
        ASSERT_NE(window, nullptr);
        qobject_cast<QPushButton*>(window->widgetOf("Command1"))->click();
        const auto timers = window->findChildren<QTimer*>();
        ASSERT_EQ(timers.size(), 1);
        timer = timers[0];
        ASSERT_TRUE(timer->isActive());
        ASSERT_EQ(timer->interval(), intervalMs);
        fire(timer);
    }
    // One tick of the battle with the given random draws.
    void tick(std::initializer_list<double> draws) {
        for (double draw : draws) t.game.random.queue(draw);
        fire(timer);
    }
    QWidget* widget(const std::string& control) { return desktop.windowOf("Fighting")->widgetOf(control); }
    PulseEffect* effectOn(const std::string& control) {
        return qobject_cast<PulseEffect*>(widget(control)->graphicsEffect());
    }
    GaugeBar* gauge(const std::string& control) { return qobject_cast<GaugeBar*>(widget(control)); }

    // The application first: the desktop applies the game's look to it.
    QApplication& app = testing::application();
    testing::TestGame t;
    Desktop desktop{t.game};
    QTimer* timer = nullptr;
};

// Lets the event loop run until the effect and the slide are over, or two
// seconds have passed.
void playOut(PulseEffect* effect, GaugeBar* bar) {
    QElapsedTimer waited;
    waited.start();
    while ((effect->playing() || bar->sliding()) && waited.elapsed() < 2000) QTest::qWait(10);
}

// At the fastest speed, a quicker one and the slowest.
class DesktopBattleAt : public DesktopBattle, public ::testing::WithParamInterface<int> {};

TEST_P(DesktopBattleAt, AHitShakesTheStruckPictureAndTheGaugeSlidesWithinTheInterval) {
    const int interval = GetParam();
    fight(interval);
    tick({0, 0});  // side A, a plain attack
    EXPECT_EQ(effectOn("Picture2"), nullptr);
    tick({0});  // a hit on side B
    PulseEffect* effect = effectOn("Picture2");
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->kind(), "hit");
    EXPECT_TRUE(effect->playing());
    EXPECT_GT(effect->length(), 0);
    EXPECT_LE(effect->length(), interval) << "an effect never outlasts the battle's interval";
    EXPECT_EQ(effectOn("Picture1"), nullptr) << "the side that struck does not shake";

    GaugeBar* bar = gauge("GaugeB");
    ASSERT_NE(bar, nullptr);
    const double share = t.game.state.BHP / t.game.state.BMaxHP;
    ASSERT_LT(share, 1.0);
    EXPECT_DOUBLE_EQ(bar->target(), share);
    EXPECT_TRUE(bar->sliding());
    EXPECT_LE(bar->slideLength(), interval);
    EXPECT_DOUBLE_EQ(gauge("GaugeA")->shown(), 1.0) << "the untouched side's gauge is full";

    playOut(effect, bar);
    EXPECT_FALSE(effect->playing());
    EXPECT_FALSE(effect->isEnabled()) << "once played the picture is drawn untouched";
    EXPECT_DOUBLE_EQ(bar->shown(), share);
}

INSTANTIATE_TEST_SUITE_P(Speeds, DesktopBattleAt, ::testing::Values(100, 250, 1500));

TEST_F(DesktopBattle, TheSpecialMoveFlashesItsUser) {
    t.run("set Skill7 \"プチブレス\"");
    fight(100);
    t.run("set AHP 1");
    tick({0, 0.95});  // side A, action 11: the special move
    ASSERT_EQ(t.get("get Fighting.Label1"), "ポチのプチブレス！");
    PulseEffect* effect = effectOn("Picture1");
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->kind(), "flash");
    EXPECT_LE(effect->length(), 100);
    EXPECT_EQ(effectOn("Picture2"), nullptr);
}

// The name bar, the HP gauge and the HP and SP rows of each side stand on one
// dark plate: the background never shows through between them, in the
// normal look or the last battle's reversed one.
TEST_F(DesktopBattle, NoBackgroundShowsBetweenTheBarsAndTheRows) {
    fight(1500);
    auto* fighting = t.game.host.find<Fighting>("Fighting");
    ASSERT_NE(fighting, nullptr);
    ScreenWindow* window = desktop.windowOf("Fighting");
    ASSERT_EQ(window->size(), QSize(400, 308)) << "pixels of the screen are pixels of the window";
    // The rows between the name bar and the SP row that no gauge or HP row covers.
    std::vector<int> gapRows;
    for (int y = fighting->LBLAName.geometry.y + fighting->LBLAName.geometry.h; y < fighting->LBLASP.geometry.y; ++y) {
        const auto covers = [y](const Control& c) { return y >= c.geometry.y && y < c.geometry.y + c.geometry.h; };
        if (!covers(fighting->GaugeA) && !covers(fighting->LBLAHP)) gapRows.push_back(y);
    }
    ASSERT_EQ(gapRows.size(), 6u) << "three gaps of two pixels";
    for (bool reversed : {false, true}) {
        if (reversed) {
            t.game.host.dispatch([&] { fighting->reversedLook(t.game.builtinPicture("PictureForm")); });
            desktop.refresh();
        }
        const QImage shot = window->grab().toImage();
        for (const Label* bar : {&fighting->LBLAName, &fighting->LBLBName}) {
            for (int y : gapRows) {
                for (int x = bar->geometry.x; x < bar->geometry.x + bar->geometry.w; ++x) {
                    const QRgb pixel = shot.pixel(x, y);
                    ASSERT_TRUE(qRed(pixel) < 0x50 && qGreen(pixel) < 0x60 && qBlue(pixel) < 0x70)
                        << (reversed ? "reversed look: " : "") << "the background shows at " << x << "," << y << ": " << std::hex
                        << pixel;
                }
            }
        }
    }
}

TEST(GaugeShare, HitPointsBelowNothingOrWithoutAMaximumShowAnEmptyBar) {
    testing::TestGame t(false);
    Screen screen(t.game, "Bars", "", 10, 10);
    Gauge g(screen, "G", {});
    const struct {
        double value, maximum, share;
    } cases[] = {{30, 60, 0.5}, {-15, 60, 0}, {90, 60, 1}, {10, 0, 0}};
    for (const auto& c : cases) {
        g.value = c.value;
        g.maximum = c.maximum;
        EXPECT_DOUBLE_EQ(gaugeShare(g), c.share) << c.value << "/" << c.maximum;
    }
}

}  // namespace
}  // namespace kestrava
