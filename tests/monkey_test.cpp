// The monkey's checks: the invariants catch each kind of broken field and
// let pass what the rules allow; the save check finds a save that does not
// come back; the monkey plays the same game for the same seed and stops at a
// break with what it did last.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "invariants.h"
#include "monkey.h"
#include "save_check.h"
#include "support/test_game.h"

namespace kestrava {
namespace {

using testing::TestGame;

// The rules each broken state breaks, by name.
std::vector<std::string> brokenRules(const GameState& s, const Moment& moment) {
    // Names keep the order in which checkInvariants reports them and repeats are not removed, so
    // tests that compare against a whole list pin order and count as well.
    std::vector<std::string> rules;
    for (const Broken& b : checkInvariants(s, moment)) rules.push_back(b.rule);
    return rules;
}

// Each test gets a fresh game with a new monster and two moments, which differ only in whether the
// main screen is open. Tests copy the state before changing it, so the game itself stays in good
// order.
class Invariants : public ::testing::Test {
protected:
    Invariants() {
        t.createMonster("ポチ", "狼族", "0.5 0.5 0.5 0.5 0.5 0.5 0.9");
        main.mainScreenOpen = true;
        // The callback holds a pointer to the fixture and looks in the folder of t on each call.
        // It therefore works only while the fixture lives, in the copies of main too.
        main.skillFileExists = [this](std::string_view name) {
            return t.folder.locate("Skill/" + std::string(name) + ".kss").has_value();
        };
        // Copied after the callback is set, so that away can look up skill files as well; only the
        // screen flag differs.
        away = main;
        away.mainScreenOpen = false;
    }
    TestGame t;
    Moment main, away;
};

TEST_F(Invariants, ANewMonsterOnTheMainScreenKeepsEveryPromise) {
    EXPECT_EQ(brokenRules(t.game.state, main), std::vector<std::string>{});
    // Checked against away, since no main screen is open before a monster exists.
    GameState before;  // the program's start: nothing is set yet
    EXPECT_EQ(brokenRules(before, away), std::vector<std::string>{});
}

// Each case breaks one field of a good state and must report the named rule. Other rules may be
// reported beside it, because one bad value can upset several.
TEST_F(Invariants, EachBrokenFieldIsCaught) {
    const struct {
        const char* rule;
        std::function<void(GameState&)> breakIt;
        // True for a rule that applies only while the main screen is open; the loop then also
        // demands silence under away.
        bool onMainScreen;
    } cases[] = {
        {"Rank", [](GameState& s) { s.Rank = 13; }, false},
        {"Rank", [](GameState& s) { s.Rank = 0; }, false},
        {"Rank", [](GameState& s) { s.Rank.clear(); }, false},
        {"Condition", [](GameState& s) { s.Condition = "元気"; }, false},
        {"Element", [](GameState& s) { s.Element = "Ｚ属性"; }, false},
        {"Kind", [](GameState& s) { s.Kind = "猫族"; }, false},
        {"Money", [](GameState& s) { s.Money = -1; }, false},
        {"Growth", [](GameState& s) { s.Growth = 9; }, false},
        {"DayCount", [](GameState& s) { s.DayCount = 0; }, false},
        {"Stamina", [](GameState& s) { s.Stamina = std::nan(""); }, false},
        {"BHP", [](GameState& s) { s.BHP = INFINITY; }, false},
        {"Item1", [](GameState& s) { s.Item1 = "謎の石"; }, false},
        {"Skill1", [](GameState& s) { s.Skill1 = "存在しない技"; }, false},
        {"LearnedSkill", [](GameState& s) { s.LearnedSkill = "OR../x"; }, false},
        {"Sick", [](GameState& s) { s.Sick = 2; }, false},
        {"StopOnVisitor", [](GameState& s) { s.StopOnVisitor = -1; }, false},
        {"AutoDayInterval", [](GameState& s) { s.AutoDayInterval = 2000; }, false},
        {"AutoBattleInterval", [](GameState& s) { s.AutoBattleInterval = 0; }, false},
        {"CarolStage", [](GameState& s) { s.CarolStage = 2.4; }, false},
        {"KTStage", [](GameState& s) { s.KTStage = 1; }, false},
        {"PlaceFlag3", [](GameState& s) { s.PlaceFlag3.set(false); }, false},
        {"MenuRest", [](GameState& s) { s.MenuRest = 3; }, false},
        {"DeathCause", [](GameState& s) { s.DeathCause = "死因:不明"; }, false},
        {"HasPicture", [](GameState& s) { s.HasPicture.set(true); }, false},
        {"CurHP", [](GameState& s) { s.CurHP = s.Stamina + 0.5; }, true},
        {"TrainAttack", [](GameState& s) { s.TrainAttack = -1; }, true},
        {"Spirit", [](GameState& s) { s.Spirit = 351; }, true},
        {"Year/Month/DayOfMonth", [](GameState& s) { s.DayCount = 32; }, true},
        {"AwayFromHome", [](GameState& s) { s.AwayFromHome.set(true); }, true},
    };
    for (const auto& c : cases) {
        // A new copy for each case, so that breaks do not add up.
        GameState s = t.game.state;
        // Must come before the break: the case that sets DayCount to 32 then leaves LastShownDay
        // on the old day, and the two disagree.
        if (c.onMainScreen) s.LastShownDay = s.DayCount;
        c.breakIt(s);
        auto rules = brokenRules(s, main);
        std::string found;
        for (const auto& rule : rules) found += " " + rule;
        EXPECT_NE(std::find(rules.begin(), rules.end(), c.rule), rules.end()) << c.rule << " is not among:" << found;
        if (c.onMainScreen) {
            // The whole list must be empty here, so the broken field may upset no other rule away
            // from the main screen either.
            EXPECT_EQ(brokenRules(s, away), std::vector<std::string>{}) << c.rule << " holds only on the main screen";
        }
    }
}

// Stricter than the table of breaks: after the change no rule at all may be reported, not just the
// one for the changed field.
TEST_F(Invariants, WhatTheRulesAllowIsNoBreak) {
    const struct {
        const char* what;
        std::function<void(GameState&)> set;
    } cases[] = {
        {"an emptied item slot", [](GameState& s) { s.Item2 = ""; }},
        {"a word of 言霊", [](GameState& s) { s.Item3 = "打たれ強さ"; }},
        {"a story opponent's element", [](GameState& s) { s.BElement = "Ｚ属性"; }},
        {"the step back out of a dungeon", [](GameState& s) { s.DungeonStep = -1; }},
        {"Carol's half stage", [](GameState& s) { s.CarolStage = 2.5; }},
        {"fatigue below 0 after an item", [](GameState& s) { s.Fatigue = -8; }},
        {"hit points above a stamina just capped",
         [](GameState& s) {
             // With stamina at 2100, hit points 3 above it pass, while in the table of breaks half
             // a point above an ordinary stamina is caught.
             s.Stamina = 2100;
             s.CurHP = 2103;
         }},
        {"a fraction of a hit point", [](GameState& s) { s.CurHP = 12.5; }},
        {"abilities below 0", [](GameState& s) { s.Attack = -40; }},
    };
    for (const auto& c : cases) {
        GameState s = t.game.state;
        c.set(s);
        EXPECT_EQ(brokenRules(s, main), std::vector<std::string>{}) << c.what;
    }
}

// The rows pin borders as well as words: 良好 passes at fatigue 9 and breaks Condition at 10. At -2
// the condition 良好 is still right, so only Fatigue is reported.
TEST_F(Invariants, TheEndOfADayAtHomeSettlesFatigueAndCondition) {
    Moment dayAtHome = main;
    dayAtHome.dayEndedAtHome = true;
    const struct {
        const char* what;
        double fatigue;
        int sick;
        const char* condition;
        // The exact list expected at the end of a day at home; empty means that the three values
        // agree.
        std::vector<std::string> broken;
    } cases[] = {
        {"rested", 9, 0, "良好", {}},
        {"tired", 20, 0, "疲労", {}},
        {"in danger", 34, 0, "危険", {}},
        {"a cold", 15, 1, "風邪", {}},
        {"fatigue below 0", -2, 0, "良好", {"Fatigue"}},
        {"the condition of another fatigue", 10, 0, "良好", {"Condition"}},
        {"ill but in good shape", 15, 1, "通常", {"Condition"}},
    };
    for (const auto& c : cases) {
        GameState s = t.game.state;
        s.Fatigue = c.fatigue;
        s.Sick = c.sick;
        s.Condition = c.condition;
        EXPECT_EQ(brokenRules(s, dayAtHome), c.broken) << c.what;
        // The same values must pass on an ordinary main screen, where fatigue and condition may be
        // out of step for a while.
        EXPECT_EQ(brokenRules(s, main), std::vector<std::string>{}) << c.what << ": only the day at home promises it";
    }
}

// Leaves a saved monster on disk with the live state unchanged since, so savedFields of that state
// is what the file should give back.
class SaveCheck : public ::testing::Test {
protected:
    SaveCheck() {
        t.createMonster("タマ", "霊族", "0.5 0.5 0.5 0.5 0.5 0.5 0.9");
        // The fields must be set before the click on Save, or the file would hold the old values.
        // A fraction and a Japanese text make the round trip harder than whole numbers would.
        t.run("set CurHP 20.5");
        t.run("set Item1 \"言霊\"");
        t.run("click BringUp.Save");
    }
    TestGame t;
};

// Flattens each problem to one line, so that a failed comparison shows the rule and the values
// found.
std::vector<std::string> described(const std::vector<Broken>& problems) {
    std::vector<std::string> lines;
    for (const Broken& b : problems) lines.push_back(b.rule + ": " + b.found);
    return lines;
}

TEST_F(SaveCheck, ASaveThatComesBackPasses) {
    EXPECT_EQ(described(checkSave(savedFields(t.game.state), "タマ", t.folder)), std::vector<std::string>{});
}

TEST_F(SaveCheck, AFieldThatDoesNotComeBackIsNamed) {
    // The snapshot is altered and the file left alone: the file holds 20.5, the snapshot claims
    // 20.25, and the check must name both. If no field were called CurHP, nothing would change and
    // the expected line would be missing.
    SavedFields atSave = savedFields(t.game.state);
    for (size_t i = 0; i < atSave.names.size(); ++i)
        if (atSave.names[i] == "CurHP") atSave.values[i] = RecordValue::ofNumber(20.25);
    EXPECT_EQ(described(checkSave(atSave, "タマ", t.folder)),
              std::vector<std::string>{"CurHP: saved 20.25, read back 20.5"});
}

TEST_F(SaveCheck, ASaveThatDoesNotLoadIsReported) {
    // Overwrites the good save made by the fixture, while the snapshot from the live state stays
    // whole.
    testing::writeFile(t.player.path() / "タマ.kst", "\"\x83\x5e\x83\x7d\"\r\n");  // one short line
    auto problems = checkSave(savedFields(t.game.state), "タマ", t.folder);
    // Stops the test here unless there is exactly one problem, since the next line reads the
    // first. A save that fails to load must not also list its fields one by one.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].rule, "load") << problems[0].found;
}

// A transcript of the first steps of a monkey.
std::vector<std::string> play(unsigned long long seed, long long steps, bool player = false) {
    // A new folder for each call keeps the saves of one run from influencing the next. It is
    // declared first and so destroyed last, after the monkey that plays in it.
    testing::TempDir dir;
    GameFolder folder(dir.path(), testing::dataDir());
    MonkeyOptions options;
    options.seed = seed;
    options.maxSteps = steps;
    options.player = player;
    Monkey monkey(folder, options);
    std::vector<std::string> lines;
    // Set before the first step, so that the transcript misses nothing.
    monkey.onLine = [&](const std::string& line) { lines.push_back(line); };
    while (monkey.step()) {
    }
    EXPECT_EQ(monkey.findings().size(), 0u);
    // Shows that the run ended at its limit; a break would have stopped it earlier with fewer
    // steps.
    EXPECT_EQ(monkey.figures().steps, steps);
    return lines;
}

TEST(Monkey, TheSameSeedPlaysTheSameGame) {
    for (bool player : {false, true}) {
        auto first = play(5, 300, player);
        EXPECT_EQ(play(5, 300, player), first) << (player ? "player" : "random");
        // Another seed must give another transcript, or the comparison above would also pass for a
        // monkey that ignores its seed.
        EXPECT_NE(play(6, 300, player), first) << (player ? "player" : "random");
    }
}

// The player mode plays with intent: within two thousand steps (under a
// year) it has trained its monster and won its way up three ranks in the
// arena, saving as it goes, without a refused click or a death. A random hand
// seldom passes rank 2 in that time.
TEST(Monkey, ThePlayerClimbsTheArena) {
    testing::TempDir dir;
    GameFolder folder(dir.path(), testing::dataDir());
    MonkeyOptions options;
    // The seed is fixed, so the run repeats exactly. The figures below hold for this seed, and a
    // change in the game's draws or the player's choices can move them.
    options.seed = 2;
    options.maxSteps = 2000;
    options.player = true;
    Monkey monkey(folder, options);
    while (monkey.step()) {
    }
    EXPECT_EQ(monkey.findings().size(), 0u);
    EXPECT_GE(monkey.figures().furthestRank, 4);
    EXPECT_GT(monkey.figures().savesChecked, 0);
    EXPECT_EQ(monkey.figures().refusedClicks, 0);
    EXPECT_EQ(monkey.figures().deaths, 0);
}

TEST(Monkey, ABreakStopsTheRunWithWhatItDidLast) {
    testing::TempDir dir;
    GameFolder folder(dir.path(), testing::dataDir());
    MonkeyOptions options;
    options.stallSteps = 3;  // the opening alone lets more steps pass without a day
    Monkey monkey(folder, options);
    while (monkey.step()) {
    }
    // The finding is read by index below, so the test must stop here if there is none.
    ASSERT_EQ(monkey.findings().size(), 1u);
    const Finding& f = monkey.findings()[0];
    EXPECT_EQ(f.what, "time");
    // Three steps without a new day are allowed, so the fourth is the first to break the limit.
    EXPECT_EQ(f.step, 4);
    EXPECT_EQ(monkey.figures().breaks, 1);
    ASSERT_FALSE(f.lastLines.empty());
    // The run is so short that the kept lines still reach back to the start of the program.
    EXPECT_EQ(f.lastLines.front(), "# the program starts");
    EXPECT_FALSE(monkey.step()) << "a stopped monkey takes no more steps";
}

}  // namespace
}  // namespace kestrava
