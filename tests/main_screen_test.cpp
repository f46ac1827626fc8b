// The main screen's opening steps: caps and floors, growth, the calendar, the
// notice ladder and what a click on the notice line does.
#include <gtest/gtest.h>

#include "support/test_game.h"

namespace kestrava {
namespace {

using testing::TestGame;

// A monster on the main screen, set up field by field through the console.
class MainScreen : public ::testing::Test {
protected:
    // googletest builds a new fixture, and so a new TestGame, for each TEST_F. Fields therefore
    // never leak from one test into the next, but they do carry over between reopen() calls inside
    // a test.
    MainScreen() {
        t.createMonster("ポチ", "狼族", "0.5 0.5 0.5 0.5 0.5 0.5 0.9");
        t.run("set DayCount 2");  // an ordinary day: 2 January
    }
    // Sets fields ("Field value" pairs), then opens the main screen afresh.
    void reopen(std::initializer_list<std::string> sets = {}) {
        // The pairs are applied in the order given and before the screen is closed, so the opening
        // that follows sees them together. Fields left out keep the value of the previous opening.
        for (const auto& s : sets) t.run("set " + s);
        t.run("close BringUp");
        t.run("show BringUp");
    }
    // Reads a field of the game through "state". Controls on the form are read with "get
    // BringUp.X" instead, so a test can check the stored value and the shown one separately.
    std::string field(const std::string& name) { return t.get("state " + name); }
    TestGame t;
};

TEST_F(MainScreen, CaptionFollowsTheCalendar) {
    // The days sit on both sides of a month or year boundary. January and February take 31 + 28 =
    // 59 days, so day 60 is 1 March, and day 366 = 365 + 1 opens year 2: no year has a leap day.
    const std::pair<int, const char*> days[] = {
        {1, "1年目1月1日(1日目)"},     {31, "1年目1月31日(31日目)"},   {32, "1年目2月1日(32日目)"},
        {59, "1年目2月28日(59日目)"},  {60, "1年目3月1日(60日目)"},    {181, "1年目6月30日(181日目)"},
        {222, "1年目8月10日(222日目)"}, {365, "1年目12月31日(365日目)"}, {366, "2年目1月1日(366日目)"},
        {730, "2年目12月31日(730日目)"}, {731, "3年目1月1日(731日目)"},
    };
    for (auto [day, caption] : days) {
        // LastVisitDay equals the day itself, which by the notice ladder leaves the notice line
        // empty. Days such as 181 (tournament) and 222 (Grace) would otherwise bring a notice into
        // a test of the caption.
        reopen({"DayCount " + std::to_string(day), "LastVisitDay " + std::to_string(day)});
        EXPECT_EQ(t.get("caption BringUp"), caption) << day;
    }
    // The date also goes into the fields Year, Month and DayOfMonth. Here the last visit lies on
    // another day, so they are checked with the ladder free to run.
    reopen({"DayCount 60", "LastVisitDay 0"});
    EXPECT_EQ(field("Year"), "1");
    EXPECT_EQ(field("Month"), "3");
    EXPECT_EQ(field("DayOfMonth"), "1");
}

TEST_F(MainScreen, HitPointsShowOnTheRankScaleAndAreCappedByStamina) {
    reopen({"Rank 3", "CurHP 24.5", "Stamina 30"});
    EXPECT_EQ(t.get("get BringUp.Label9"), "49");  // Int(24.5 * 4 / 2)
    // Rank 3 and Stamina 30 are still set from the opening above, so 40 hit points are cut to 30.
    reopen({"CurHP 40"});
    EXPECT_EQ(field("CurHP"), "30");
}

TEST_F(MainScreen, FloorsAndCaps) {
    // Attack lies one above its cap and Intellect well above it, and both end at 350. TrainSpirit
    // 3 shows that the floor leaves positive training alone.
    reopen({"TrainSpeed -4", "TrainSpirit 3", "Attack 351", "Intellect 400", "Stamina 2200", "Rank 12"});
    EXPECT_EQ(field("TrainSpeed"), "0");
    EXPECT_EQ(field("TrainSpirit"), "3");
    EXPECT_EQ(field("Attack"), "350");
    EXPECT_EQ(field("Intellect"), "350");
    EXPECT_EQ(field("Stamina"), "2100");
}

// Each case starts from a rank-1 monster with all five abilities at 10 and
// Stamina 30 (a total of 60), Growth 10.
struct GrowthCase {
    const char* what;
    // Applied after the common starting values, so a case names just what differs from them.
    std::vector<std::string> sets;
    // Field names with the values they must hold after one opening. Fields not listed are not
    // checked.
    std::vector<std::pair<std::string, std::string>> expected;
};

TEST_F(MainScreen, GrowthRule) {
    // The total counts stamina at a third: 5 x 10 + 30 / 3 = 60. At rank 1, Stamina 150 gives 50 +
    // 50 = 100 and growth goes on, while 153 gives 101 and blocks it. The rank-12 rows stay below
    // 1200 (2100 / 3 + 50 = 750), so there the total is not what stops a rise. Stamina is handled
    // before the others: its rise lifts Growth from 10 to 11, after which TrainSpeed 11 no longer
    // exceeds the threshold but TrainSpirit 12 does.
    const GrowthCase cases[] = {
        {"training equal to the threshold does not raise", {"TrainAttack 10"}, {{"Attack", "10"}, {"TrainAttack", "10"}}},
        {"one more raises by one and spends the training", {"TrainAttack 11"}, {{"Attack", "11"}, {"TrainAttack", "0"}}},
        {"training beyond the threshold is lost", {"TrainDefense 30"}, {{"Defense", "11"}, {"TrainDefense", "0"}}},
        {"stamina rises by 3 and the threshold by 1", {"TrainStamina 11"}, {{"Stamina", "33"}, {"Growth", "11"}, {"TrainStamina", "0"}}},
        {"the others are compared with the new threshold", {"TrainStamina 11", "TrainSpeed 11", "TrainSpirit 12"},
         {{"Speed", "10"}, {"TrainSpeed", "11"}, {"Spirit", "11"}}},
        {"a total of exactly 100 x rank still grows", {"Stamina 150", "TrainIntellect 11"}, {{"Intellect", "11"}}},
        {"one point more blocks every rise", {"Stamina 153", "TrainIntellect 11", "TrainStamina 20"},
         {{"Intellect", "10"}, {"Stamina", "153"}, {"TrainIntellect", "11"}}},
        {"an ability of 350 never rises", {"Rank 12", "Attack 350", "TrainAttack 50"}, {{"Attack", "350"}, {"TrainAttack", "50"}}},
        {"stamina at its cap still rises in the same opening", {"Rank 12", "Stamina 2100", "TrainStamina 50"}, {{"Stamina", "2103"}}},
        {"each opening raises an ability at most once", {"TrainAttack 100"}, {{"Attack", "11"}}},
        {"stamina above its cap is cut back before it can grow", {"Rank 12", "Stamina 2103", "TrainStamina 0"}, {{"Stamina", "2100"}}},
    };
    for (const auto& c : cases) {
        // The cases share one monster, so everything an earlier case may have changed is put back
        // first, Growth and the spent training included. CurHP 1 lies below every Stamina used
        // here.
        std::vector<std::string> sets = {"Rank 1", "Growth 10", "Stamina 30", "Attack 10", "Defense 10", "Speed 10", "Spirit 10", "Intellect 10",
                                         "TrainStamina 0", "TrainAttack 0", "TrainDefense 0", "TrainSpeed 0", "TrainSpirit 0", "TrainIntellect 0",
                                         "CurHP 1"};
        sets.insert(sets.end(), c.sets.begin(), c.sets.end());
        for (const auto& s : sets) t.run("set " + s);
        // Exactly one opening per case. A second would let training of 100 raise Attack again, and
        // would cut a Stamina of 2103 back to 2100, since the cap is applied before growth.
        reopen();
        for (const auto& [name, value] : c.expected) EXPECT_EQ(field(name), value) << c.what << ": " << name;
    }
}

// One row of the notice ladder: the fields set, the day, and what shows.
struct LadderCase {
    const char* what;
    std::vector<std::string> sets;
    int day;
    const char* notice;
    // The expected VisitorId. Notices without a visitor, such as the tournament's, must leave the
    // field untouched.
    int visitor;  // 0: VisitorId stays as it was
    // Whether the opening must switch off the timer of the automatic days.
    bool stops;
};

TEST_F(MainScreen, NoticeLadder) {
    // Day counts of the first year: 1 May is 121, so D of month M is days-before + D.
    auto day = [](int month, int d) {
        // Days before each month in a year of 365 days. month counts from 1, so day(6, 30) is 151
        // + 30 = 181, the tournament day; a month outside 1 to 12 would read outside the table.
        static const int before[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
        return before[month - 1] + d;
    };
    // Several rows share a date to pin down which rung wins. On 30 June a retreat, a visit ended
    // that day and a pending notice each come before the tournament. On 2 May rank 10 brings
    // Vivian although ElmStage 0 alone would suit the man, who comes at rank 6. The rows for
    // Fact's stages use 2 February, which shows nothing by itself, so the stage must be what
    // brings the visitor.
    const LadderCase cases[] = {
        {"retreat", {"SkillRetreat 1", "SkillRetreatDays 3"}, day(6, 30), "修行中です。", 0, false},
        {"the retreat's last day brings the father", {"SkillRetreat 1", "SkillRetreatDays 1"}, day(2, 2), "父親が家にきています。", 38, true},
        {"the day a visit ended shows nothing", {"LastVisitDay " + std::to_string(day(6, 30))}, day(6, 30), "", 0, false},
        {"a pending notice", {"NoticePending 1", "NoticeText \"合格\""}, day(6, 30), "合格の通知が来ていました。", 0, true},
        {"tournament day", {}, day(6, 30), "今日は闘技大会の日です。", 0, true},
        {"Grace's first visit", {}, day(8, 10), "グレースが家にきています。", 1, true},
        {"Tom when the money is gone", {"Money 0"}, day(4, 20), "トムが家にきています。", 2, true},
        {"Grace's second visit", {"PlaceFlag1 #TRUE#"}, day(7, 9), "グレースが家にきています。", 3, true},
        {"mother on the 23rd", {}, day(2, 23), "母親が家にきています。", 4, true},
        {"everyone on 10 March", {}, day(3, 10), "みんなが家にきています。", 5, true},
        {"Santa", {}, day(12, 25), "サンタが家にきています。", 6, true},
        {"father on 18 January", {}, day(1, 18), "父親が家にきています。", 39, true},
        {"Jack", {}, day(10, 7), "ジャックが家にきています。", 7, true},
        {"no Jack for a hunter", {"Rank 12"}, day(10, 7), "", 0, false},
        {"Michael when the first item slot is empty", {}, day(2, 9), "マイケルが家にきています。", 8, true},
        {"no Michael with an item", {"Item1 \"薬草\""}, day(2, 9), "", 0, false},
        {"Vivian's first skill", {"Rank 3"}, day(2, 6), "ヴィヴィアンが家にきています。", 9, true},
        {"Vivian's second skill", {"Rank 4", "Skill2 \"ファング\""}, day(2, 6), "ヴィヴィアンが家にきています。", 10, true},
        {"Vivian at rank 8", {"Rank 8"}, day(11, 28), "ヴィヴィアンが家にきています。", 42, true},
        {"Vivian at rank 9", {"Rank 9"}, day(3, 18), "ヴィヴィアンが家にきています。", 43, true},
        {"on 2 May Vivian comes before the man", {"Rank 10", "ElmStage 0"}, day(5, 2), "ヴィヴィアンが家にきています。", 44, true},
        {"Vivian at master rank", {"Rank 11"}, day(8, 14), "ヴィヴィアンが家にきています。", 45, true},
        {"Bill", {}, day(2, 13), "ビルが家にきています。", 11, true},
        {"Grace's third visit", {"PlaceFlag3 #TRUE#"}, day(5, 3), "グレースが家にきています。", 12, true},
        {"Carol", {"PlaceFlag4 #TRUE#", "CarolStage 1"}, day(4, 1), "キャロルが家にきています。", 13, true},
        {"the man at rank 6", {"Rank 6", "ElmStage 0"}, day(5, 2), "男性が家にきています。", 14, true},
        {"Elm", {"Rank 7", "ElmStage 1"}, day(3, 30), "エルムが家にきています。", 15, true},
        {"Elm again", {"Rank 7", "ElmStage 2"}, day(4, 11), "エルムが家にきています。", 16, true},
        {"Tom on 29 July", {"Rank 7"}, day(7, 29), "トムが家にきています。", 18, true},
        {"Fact after Satan Carol falls", {"SatanCarolBeaten 1"}, day(2, 2), "ファクトが家にきています。", 28, true},
        {"Fact's stage 3", {"FactStage 3"}, day(2, 2), "グレースが家にきています。", 29, true},
        {"Fact's stage 4", {"FactStage 4"}, day(2, 2), "トムが家にきています。", 30, true},
        {"Fact's stage 5", {"FactStage 5"}, day(2, 2), "マイケルが家にきています。", 31, true},
        {"Fact's stage 6", {"FactStage 6"}, day(2, 2), "ヴィヴィアンが家にきています。", 32, true},
        {"Fact's stage 7", {"FactStage 7"}, day(2, 2), "ジャックが家にきています。", 33, true},
        {"Fact's stage 8", {"FactStage 8"}, day(2, 2), "父親が家にきています。", 34, true},
        {"Fact's stage 9", {"FactStage 9"}, day(2, 2), "ファクトが家にきています。", 35, true},
        {"the stranger on the 31st", {"FactStage 10", "KTStage 2"}, day(1, 31), "男性が家にきています。", 40, true},
        {"the stranger again", {"KTStage 6"}, day(3, 31), "男性が家にきています。", 41, true},
        {"an ordinary day", {}, day(2, 2), "", 0, false},
    };
    for (const auto& c : cases) {
        // A new game for each row: stages, flags and ranks set by one row would otherwise stay and
        // choose the notice of the next.
        TestGame fresh;
        fresh.createMonster("", "", "0 0 0 0 0 0 0.9");
        // Michael's row sets no Item1 of its own and relies on the slot being cleared here.
        fresh.run("set Item1 ");
        // Automatic days and the stop on visitors are both on, so the timer runs unless the notice
        // stops it. With either off, the last check could not tell the two outcomes apart.
        fresh.run("set AutoDay #TRUE#");
        fresh.run("set StopOnVisitor 1");
        // 99 is no visitor's number in the table, so finding it afterwards proves that the opening
        // did not write the field.
        fresh.run("set VisitorId 99");
        for (const auto& s : c.sets) fresh.run("set " + s);
        fresh.run("set DayCount " + std::to_string(c.day));
        fresh.run("close BringUp");
        fresh.run("show BringUp");
        EXPECT_EQ(fresh.get("get BringUp.Labeling"), c.notice) << c.what;
        EXPECT_EQ(fresh.get("state VisitorId"), std::to_string(c.visitor ? c.visitor : 99)) << c.what;
        EXPECT_EQ(fresh.get("get BringUp.Timer1.enabled"), c.stops ? "0" : "1") << c.what;
    }
}

TEST_F(MainScreen, APendingNoticeIsShownOnce) {
    // The text holds just the result; the opening adds the rest of the sentence and clears
    // NoticePending. Day 2 has no notice of its own to take the line afterwards.
    reopen({"NoticePending 1", "NoticeText \"不合格\""});
    EXPECT_EQ(t.get("get BringUp.Labeling"), "不合格の通知が来ていました。");
    EXPECT_EQ(field("NoticePending"), "0");
    reopen();  // the notice was taken: a main screen built afresh shows nothing
    EXPECT_EQ(t.get("get BringUp.Labeling"), "");
}

TEST_F(MainScreen, NoStopWithoutTheVisitorStop) {
    // Day 181 is the tournament, which stops the timer when StopOnVisitor is 1. With 0 the notice
    // still shows and the days run on, at the interval taken from AutoDayInterval.
    reopen({"AutoDay #TRUE#", "AutoDayInterval 1000", "StopOnVisitor 0", "DayCount 181"});
    EXPECT_EQ(t.get("get BringUp.Labeling"), "今日は闘技大会の日です。");
    EXPECT_EQ(t.get("get BringUp.Timer1.enabled"), "1");
    EXPECT_EQ(t.get("get BringUp.Timer1.interval"), "1000");
    // StopOnVisitor is still 0, so the timer is off because of AutoDay and not because of the
    // notice.
    reopen({"AutoDay #FALSE#"});
    EXPECT_EQ(t.get("get BringUp.Timer1.enabled"), "0");
}

TEST_F(MainScreen, ARetreatHidesTheWayOutAndCountsDownAtEveryOpening) {
    reopen({"SkillRetreat 1", "SkillRetreatDays 5"});
    EXPECT_EQ(t.get("get BringUp.BringOut.visible"), "0");
    EXPECT_EQ(field("SkillRetreatDays"), "4");
    // DayCount stays at 2 throughout: the count goes down with each opening, not with the
    // calendar. Two more openings take it from 4 to 2.
    reopen();
    reopen();
    EXPECT_EQ(field("SkillRetreatDays"), "2");
    // Ending the retreat by its flag is enough to bring BringOut back, even with days left in the
    // counter.
    reopen({"SkillRetreat 0"});
    EXPECT_EQ(t.get("get BringUp.BringOut.visible"), "1");
}

TEST_F(MainScreen, ExtrasShowOnlyWhenUnlocked) {
    // Read from the screen as the fixture left it, before any field for the extras is set.
    EXPECT_EQ(t.get("get BringUp.DebugIn.visible"), "0");
    EXPECT_EQ(t.get("get BringUp.Denndoh.visible"), "0");
    reopen({"ExtrasUnlocked #TRUE#"});
    EXPECT_EQ(t.get("get BringUp.DebugIn.visible"), "1");
    EXPECT_EQ(t.get("get BringUp.Denndoh.visible"), "1");
    reopen({"ExtrasUnlocked "});
    EXPECT_EQ(t.get("get BringUp.DebugIn.visible"), "0");
}

TEST_F(MainScreen, OpeningClearsAwayFromHome) {
    // The flag is raised before the opening, so reading #FALSE# afterwards shows that the opening
    // itself cleared it.
    reopen({"AwayFromHome #TRUE#"});
    EXPECT_EQ(field("AwayFromHome"), "#FALSE#");
}

TEST_F(MainScreen, ClickingTheNoticeLinePausesAndResumesTheAutomaticDays) {
    reopen({"AutoDay #TRUE#"});
    EXPECT_EQ(t.get("get BringUp.Timer1.enabled"), "1");
    t.run("click BringUp.Labeling");
    EXPECT_EQ(t.get("get BringUp.Timer1.enabled"), "0");
    t.run("click BringUp.Labeling");
    EXPECT_EQ(t.get("get BringUp.Timer1.enabled"), "1");
    // The same click as above, but starting from a timer that is off because AutoDay is off. A
    // plain toggle of the timer would switch it on here.
    reopen({"AutoDay #FALSE#"});
    t.run("click BringUp.Labeling");
    EXPECT_EQ(t.get("get BringUp.Timer1.enabled"), "0") << "without automatic days the click starts nothing";
}

TEST_F(MainScreen, EndClosesTheSoundsAndEndsWithoutSaving) {
    // Takes the sound commands sent so far, so that the later "sounds" lists just those that End
    // causes.
    t.run("sounds");
    // The console is called directly because the whole reply matters here, the closing "ended"
    // included.
    EXPECT_EQ(t.console.run("click BringUp.End"), (std::vector<std::string>{"ok", "ended"}));
    EXPECT_EQ(t.run("sounds"), (std::vector<std::string>{"close sounde", "close bgm"}));
    // A save would leave a file in the player's folder, so an empty folder is the proof that
    // nothing was written.
    EXPECT_TRUE(std::filesystem::is_empty(t.player.path()));
}

}  // namespace
}  // namespace kestrava
