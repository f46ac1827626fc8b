// Passing a day: training, costs, fatigue, illness, the end-of-day step and
// death; by the daily menu's GO and by the main screen's timer.
#include <gtest/gtest.h>

#include "raising/day_advance.h"
#include "support/test_game.h"

namespace kestrava {
namespace {

using testing::TestGame;

// A rank-1 monster in good health with nothing on its menu.
GameState restedMonster() {
    // Sets what the day's arithmetic reads to simple values, so that each test changes only what
    // it is about. With rank 1 and a boost factor of 1, gains and costs appear unmultiplied.
    GameState s;
    s.Rank = 1;
    s.Stamina = 30;
    s.CurHP = 20;
    s.Fatigue = 0;
    s.DayCount = 10;
    s.BoostFactor = 1;
    s.Condition = "良好";
    // The menu and the training are cleared explicitly, so the expected values below do not depend
    // on what a new state starts with.
    for (Whole* m : {&s.MenuMarathon, &s.MenuWeights, &s.MenuSprint, &s.MenuWall, &s.MenuStudy, &s.MenuRest}) *m = 0;
    for (Real* t : {&s.TrainStamina, &s.TrainAttack, &s.TrainDefense, &s.TrainSpeed, &s.TrainSpirit, &s.TrainIntellect}) *t = 0;
    return s;
}

TEST(TrainingDay, NothingOnTheMenuRestsTheMonster) {
    GameState s = restedMonster();
    s.Fatigue = 1;
    // No death cause comes back, so the monster lives. The day restores 5 HP at rank 1, from 20 to
    // 25, and an empty menu costs 4 points of spirit training.
    EXPECT_EQ(passTrainingDay(s, DayPassedBy::Hand), std::nullopt);
    EXPECT_EQ(s.CurHP, 25);
    EXPECT_EQ(s.Fatigue, 0) << "fatigue falls by 2 and stops at 0";
    EXPECT_EQ(s.TrainSpirit, -4) << "the main screen floors it when it opens";
    EXPECT_EQ(s.DayCount, 11);
    EXPECT_EQ(s.Condition, "良好");
}

TEST(TrainingDay, HardMarathonAtRankOne) {
    GameState s = restedMonster();
    s.MenuMarathon = 2;
    passTrainingDay(s, DayPassedBy::Hand);
    EXPECT_EQ(s.CurHP, 19);  // -6 + 5
    // Training gains are 4 for each level of the menu entry at rank 1, so level 2 gives 8. Spirit
    // gets 4 for each level beyond the first: 4 * (2 - 1) = 4. Fatigue rises by 2 for the training
    // and falls by 2 for the night.
    EXPECT_EQ(s.TrainStamina, 8);
    EXPECT_EQ(s.Fatigue, 0);
    EXPECT_EQ(s.TrainSpirit, 4);
}

TEST(TrainingDay, CostsAndGainsScaleWithRank) {
    GameState s = restedMonster();
    s.Rank = 3;
    s.CurHP = 100;
    s.MenuWeights = 1;
    s.MenuWall = 2;
    s.MenuSprint = 1;
    s.MenuStudy = 2;
    s.MenuRest = 1;
    s.Fatigue = 5;
    passTrainingDay(s, DayPassedBy::Hand);
    // Costs and recovery both grow with rank: 3 * 1.5 = 4.5 HP are lost and 15 regained, which
    // leaves 110.5.
    EXPECT_EQ(s.CurHP, 100 - 3 * (0.5 + 2 + 2 - 3) + 15);
    EXPECT_EQ(s.TrainAttack, 12);
    EXPECT_EQ(s.TrainDefense, 24);
    EXPECT_EQ(s.TrainSpeed, 12);
    EXPECT_EQ(s.TrainIntellect, 24);
    // Spirit counts the training levels, less the rest and less a fixed 1: 12 * 4 = 48, where 12
    // is 4 times the rank.
    EXPECT_EQ(s.TrainSpirit, 12 * (1 + 2 + 1 + 2 - 1 - 1));
    // Six levels of training add 6, the rest takes off 1 and the night 2, which leaves 8.
    EXPECT_EQ(s.Fatigue, 5 + 6 - 1 - 2);
}

TEST(TrainingDay, WeightLiftingCostsHalfAPoint) {
    GameState s = restedMonster();
    s.MenuWeights = 1;
    passTrainingDay(s, DayPassedBy::Hand);
    // 20 - 0.5 + 5: the half point is kept and not rounded away.
    EXPECT_EQ(s.CurHP, 24.5);
}

TEST(TrainingDay, IllnessStartsEarlierOnAutomaticDays) {
    // The same monster and menu go through both kinds of day. A final fatigue of 22 is enough for
    // illness when the timer passes the day but not when the player does; by hand it only counts
    // as "疲労".
    for (auto [by, sick] : {std::pair{DayPassedBy::Timer, true}, std::pair{DayPassedBy::Hand, false}}) {
        GameState s = restedMonster();
        s.Fatigue = 23;  // 22 after the day's menu
        s.MenuMarathon = 1;
        passTrainingDay(s, by);
        EXPECT_EQ(s.Sick == 1, sick);
        EXPECT_EQ(s.Condition, sick ? "風邪" : "疲労");
        // A new illness is already counted on the day it starts, so SickDays is 1 and not 0.
        EXPECT_EQ(s.SickDays, sick ? 1 : 0);
    }
}

TEST(TrainingDay, OnlyHardTrainingOrRunningBringsIllness) {
    // The pointer to member lets one loop set a different menu field for each case.
    const struct {
        const char* what;
        Whole GameState::*menu;
        int level;
        bool sick;
    } cases[] = {
        {"marathon at 1", &GameState::MenuMarathon, 1, true}, {"sprint at 2", &GameState::MenuSprint, 2, true},
        {"sprint at 1", &GameState::MenuSprint, 1, false},    {"weights at 2", &GameState::MenuWeights, 2, true},
        {"weights at 1", &GameState::MenuWeights, 1, false},  {"wall at 2", &GameState::MenuWall, 2, false},
        {"study at 2", &GameState::MenuStudy, 2, false},
    };
    for (const auto& c : cases) {
        GameState s = restedMonster();
        // The day ends at 29 or 30, depending on the level. That is high enough for illness on a
        // day passed by hand and still below the 35 that kills, so the menu entry alone decides
        // the outcome.
        s.Fatigue = 30;
        s.CurHP = 30;
        s.*(c.menu) = c.level;
        passTrainingDay(s, DayPassedBy::Hand);
        EXPECT_EQ(s.Sick == 1, c.sick) << c.what;
    }
}

TEST(EndOfDay, ConditionFollowsFatigue) {
    // The pairs 9 and 10, 19 and 20 show that a band begins exactly at its round number; 34 is the
    // last value below death by overwork. The costs are per rank.
    const struct {
        double fatigue;
        const char* condition;
        double cost;
    } cases[] = {{9, "良好", 0}, {10, "通常", 1}, {19, "通常", 1}, {20, "疲労", 3}, {30, "危険", 6}, {34, "危険", 6}};
    for (const auto& c : cases) {
        GameState s = restedMonster();
        s.Rank = 2;
        s.Fatigue = c.fatigue;
        EXPECT_EQ(endOfDay(s), std::nullopt) << c.fatigue;
        EXPECT_EQ(s.Condition, c.condition) << c.fatigue;
        // At rank 2 a fatigue of 20 costs 2 * 3 = 6 and leaves 14 HP; a fatigue of 30 costs 12 and
        // leaves 8.
        EXPECT_EQ(s.CurHP, 20 - 2 * c.cost) << c.fatigue;
    }
}

TEST(EndOfDay, Illness) {
    // The cases show the limits of each rule. A cold that ends does not count the day, so SickDays
    // stays 3, while pneumonia goes on even at fatigue 0. On the ninth day the condition still
    // reads as a cold, but the count rises to 10 and a death is put down to pneumonia.
    const struct {
        const char* what;
        int sickDays;
        double fatigue;
        double curHP;
        const char* condition;
        std::optional<std::string> death;
        int sickDaysAfter;
    } cases[] = {
        {"a cold goes on while fatigue is above 2", 3, 5, 20, "風邪", std::nullopt, 4},
        {"rest to fatigue 2 ends a cold", 3, 2, 20, "良好", std::nullopt, 3},
        {"more than 9 days is pneumonia", 10, 0, 20, "肺炎", std::nullopt, 11},
        {"pneumonia kills below 1", 10, 0, 15, "肺炎", "死因:肺炎", 11},
        {"a cold on its ninth day reports pneumonia", 9, 5, 6, "風邪", "死因:肺炎", 10},
        {"a cold that drains the monster is a heart attack", 4, 5, 6, "風邪", "死因:心臓発作", 5},
    };
    for (const auto& c : cases) {
        GameState s = restedMonster();
        s.Sick = 1;
        s.SickDays = c.sickDays;
        s.Fatigue = c.fatigue;
        s.CurHP = c.curHP;
        EXPECT_EQ(endOfDay(s), c.death) << c.what;
        EXPECT_EQ(s.Condition, c.condition) << c.what;
        EXPECT_EQ(s.SickDays, c.sickDaysAfter) << c.what;
    }
}

TEST(EndOfDay, OverworkKillsEvenAtFullHealth) {
    GameState s = restedMonster();
    s.Fatigue = 35;
    s.CurHP = 30;
    EXPECT_EQ(endOfDay(s), "死因:過労死");
    // A new state, so that the fatigue of 35 does not carry over: this time the cause is HP below
    // 1 with no fatigue at all.
    s = restedMonster();
    s.CurHP = 0.5;
    EXPECT_EQ(endOfDay(s), "死因:過労死");
}

TEST(EndOfDay, ABoostMultipliesTheDaysAfterItStarts) {
    GameState s = restedMonster();
    // The factor is changed at the end of a day, after that day's training has been counted. Day
    // one gives 4 * 1, day two 4 * 4 = 16, and then the boost has run out and the factor is back
    // at 1.
    s.MenuMarathon = 1;
    s.BoostDays = 1;  // an item used today
    s.BoostValue = 4;
    passTrainingDay(s, DayPassedBy::Hand);
    EXPECT_EQ(s.TrainStamina, 4) << "today's training is unchanged";
    EXPECT_EQ(s.BoostFactor, 4);
    passTrainingDay(s, DayPassedBy::Hand);
    EXPECT_EQ(s.TrainStamina, 4 + 16) << "tomorrow's is multiplied";
    EXPECT_EQ(s.BoostFactor, 1);
    EXPECT_EQ(s.BoostDays, 0);
}

TEST(EndOfDay, GivingUpTheGrandPrixHasItsOwnCosts) {
    // The last three numbers are the costs of the fatigue bands, and they add up: fatigue 30 has
    // reached all three bands and costs 1 + 3 + 5 = 9. Illness costs 10, which takes the HP from
    // 40 to 30.
    const ConditionRules givingUp{10, false, false, {1, 3, 5}};
    GameState s = restedMonster();
    s.Sick = 1;
    s.SickDays = 12;
    s.Fatigue = 5;
    s.CurHP = 40;
    EXPECT_EQ(endOfDay(s, givingUp), std::nullopt);
    EXPECT_EQ(s.Condition, "風邪") << "no pneumonia when giving up";
    EXPECT_EQ(s.CurHP, 30);
    EXPECT_EQ(s.SickDays, 12);
    // The second half goes on with the same monster, so its 30 HP are the result of the first
    // call.
    s.Sick = 0;
    s.Fatigue = 30;
    endOfDay(s, givingUp);
    EXPECT_EQ(s.CurHP, 30 - 9);
}

// The same, as a player passes days.
class DailyMenu : public ::testing::Test {
protected:
    // The test framework builds a new fixture for each test, so each one starts with its own game
    // and a newly made monster on day 1.
    DailyMenu() { t.createMonster("ポチ", "狼族", "0.5 0.5 0.5 0.5 0.5 0.5 0.9"); }
    TestGame t;
};

TEST_F(DailyMenu, OpeningResetsTheMenuAndCancelKeepsWhatWasClicked) {
    // Both values are set behind the menu's back, so that the reset on opening is visible.
    t.run("set MenuMarathon 2");
    t.run("set MenuRest 1");
    t.run("click BringUp.BringMenu");
    EXPECT_EQ(t.get("get EMenu1.MEE.value"), "1");
    EXPECT_EQ(t.get("get EMenu1.KYE.value"), "1");
    EXPECT_EQ(t.get("state MenuMarathon"), "0");
    t.run("click EMenu1.TN");
    // Escape acts as cancel: the sprint clicked before it stays chosen, yet the day and the
    // caption do not move.
    t.run("key EMenu1 Escape");
    EXPECT_EQ(t.get("state MenuSprint"), "1");
    EXPECT_EQ(t.get("state MenuRest"), "0");
    EXPECT_EQ(t.get("state DayCount"), "1");
    EXPECT_EQ(t.get("caption BringUp"), "1年目1月1日(1日目)");
}

TEST_F(DailyMenu, GoPassesTheDayByHand) {
    t.run("click BringUp.BringMenu");
    t.run("click EMenu1.MH");
    // With automatic days off, GO itself passes the day. The training of 8 is the 4 * 2 of a hard
    // marathon at rank 1, as in HardMarathonAtRankOne.
    t.run("click EMenu1.GO");
    EXPECT_EQ(t.get("caption BringUp"), "1年目1月2日(2日目)");
    EXPECT_EQ(t.get("state CurHP"), "24");
    EXPECT_EQ(t.get("state TrainStamina"), "8");
    EXPECT_EQ(t.get("state MenuMarathon"), "2") << "the menu stays in force";
}

TEST_F(DailyMenu, WithAutomaticDaysGoOnlySetsTheMenu) {
    t.run("set AutoDay #TRUE#");
    t.run("set AutoDayInterval 1000");
    t.run("click BringUp.BringMenu");
    t.run("click EMenu1.BH");
    t.run("click EMenu1.GO");
    // GO has passed no day yet; it is the three ticks of the timer below that lead from day 1 to
    // day 4.
    EXPECT_EQ(t.get("state DayCount"), "1");
    EXPECT_EQ(t.get("get BringUp.Timer1.enabled"), "1");
    EXPECT_EQ(t.get("tick BringUp.Timer1 3"), "ticked 3");
    EXPECT_EQ(t.get("caption BringUp"), "1年目1月4日(4日目)");
    // 8 a day; on the second day 16 passes the threshold of 10 and the
    // ability rises, spending the training.
    EXPECT_EQ(t.get("state Intellect"), "9");
    EXPECT_EQ(t.get("state TrainIntellect"), "8");
}

TEST_F(DailyMenu, TheTimerStopsForAVisitor) {
    t.run("set AutoDay #TRUE#");
    t.run("set StopOnVisitor 1");
    t.run("set DayCount 20");  // 20 January: the day before the 21st, after the father's visit on the 18th
    // Closing and showing the main screen makes it open again with the values just set.
    t.run("close BringUp");
    t.run("show BringUp");
    // Ten ticks are asked for, but the timer stops itself on the third: days 21, 22 and 23.
    EXPECT_EQ(t.get("tick BringUp.Timer1 10"), "ticked 3") << "the 23rd brings the mother";
    EXPECT_EQ(t.get("get BringUp.Labeling"), "母親が家にきています。");
}

TEST_F(DailyMenu, DeathByTheTimerLeavesTheMainScreenDisabledBehind) {
    t.run("set AutoDay #TRUE#");
    // High enough that a day without training, which takes off 2, still leaves 38, above the
    // deadly 35.
    t.run("set Fatigue 40");
    t.run("close BringUp");
    t.run("show BringUp");
    EXPECT_EQ(t.get("tick BringUp.Timer1 5"), "ticked 1");
    EXPECT_EQ(t.run("screens"), (std::vector<std::string>{"PictureForm hidden enabled", "BringUp visible disabled", "DeadMonster visible enabled"}));
    EXPECT_EQ(t.get("get DeadMonster.Label2"), "死因:過労死");
    EXPECT_EQ(t.get("caption DeadMonster"), "Dead");
    // Reads off the sounds played so far, so that the later list holds only what the click causes.
    t.run("sounds");
    // Uses the console directly to see its whole reply: the button ends the game, and "ended"
    // follows the "ok".
    EXPECT_EQ(t.console.run("click DeadMonster.Command1"), (std::vector<std::string>{"ok", "ended"}));
    EXPECT_EQ(t.run("sounds"), (std::vector<std::string>{"close bgm"}));
}

TEST_F(DailyMenu, DeathByHandClosesTheMenu) {
    t.run("set Fatigue 40");
    t.run("click BringUp.BringMenu");
    t.run("click EMenu1.GO");
    // Neither the menu nor the main screen is left, unlike a death by the timer, where the main
    // screen stays visible behind.
    EXPECT_EQ(t.run("screens"), (std::vector<std::string>{"PictureForm hidden enabled", "DeadMonster visible enabled"}));
    EXPECT_EQ(t.get("get DeadMonster.Label2"), "死因:過労死");
}

TEST_F(DailyMenu, ARetreatCountsDownEachTimeTheMainScreenOpens) {
    t.run("set SkillRetreat 1");
    t.run("set SkillRetreatDays 10");
    // Each round opens the menu and cancels it, which brings the main screen back and takes one
    // day off the retreat: 10, 9, 8. GO is never clicked, so it is the opening that counts and not
    // a passing day.
    for (int i = 0; i < 2; ++i) {
        t.run("click BringUp.BringMenu");
        t.run("click EMenu1.Cancel");
    }
    EXPECT_EQ(t.get("state SkillRetreatDays"), "8");
}

}  // namespace
}  // namespace kestrava
