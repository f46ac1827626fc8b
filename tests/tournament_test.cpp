// The tournament day: the watched exhibition matches and the story visits
// there, the entry, the grand prix's draws and bouts, and giving up.
#include <gtest/gtest.h>

#include "support/test_game.h"

namespace kestrava {
namespace {

using testing::TestGame;
using Lines = std::vector<std::string>;

// A monster on the main screen on 30 June, the tournament's notice shown.
class TournamentDay {
public:
    // The common settings come first and the test's own after them, so a test can override any of
    // them. Day 181 is 30 June in a year of 365 days: 31 + 28 + 31 + 30 + 31 + 30. CarolStage 1
    // keeps the visit that stage 0 brings from rank 5 on out of the other tests.
    explicit TournamentDay(int rank, std::initializer_list<std::string> sets = {}) {
        t.createMonster("ポチ", "", "0 0 0 0 0 0 0");
        for (const std::string& set : {std::string("Rank ") + std::to_string(rank), std::string("DayCount 181"),
                                       std::string("Stamina 200"), std::string("CurHP 150"), std::string("Fatigue 4"),
                                       std::string("CarolStage 1")})
            t.run("set " + set);
        for (const auto& set : sets) t.run("set " + set);
        reopenHome();
    }
    // The main screen works out its notice when it is shown, so after a change of the state it has
    // to be closed and shown again.
    void reopenHome() {
        t.run("close BringUp");
        t.run("show BringUp");
    }
    // Clicks the notice line, which must announce the tournament.
    void goToTournament() {
        // A failed ASSERT leaves only this helper, not the test that called it; the caller runs on
        // with the screen as it is.
        ASSERT_EQ(t.get("get BringUp.Labeling"), "今日は闘技大会の日です。");
        t.run("click BringUp.Labeling");
    }
    // "Fight!", then the battle decided for one side and finished.
    void decideBattle(bool sideAWins) {
        t.run("click Fighting.Command1");
        t.run(sideAWins ? "set BHP 0" : "set AHP 0");
        // Phase 5 holds the knock-out check. The first of the two ticks finds the side with no hit
        // points left, and the second finishes the battle.
        t.run("set BattlePhase 5");
        ASSERT_EQ(t.get("tick Fighting.Timer1 2"), "ticked 2");
    }
    // Enters the grand prix with the draw that this random value gives.
    void enter(int draw) {
        goToTournament();
        // Aims inside the sixteenth of the range that belongs to the draw: for 6 it is 5 / 16 +
        // 0.01 = 0.3225, and 0.3225 * 16 = 5.16 rounds down to 5, the sixth value. The 0.01 keeps
        // it off the border between two draws.
        t.run("random " + std::to_string((draw - 1) / 16.0 + 0.01));
        t.run("click EntryOr.Command1");
        ASSERT_EQ(field("EntryDraw"), std::to_string(draw));
    }
    // The eight labels of the bracket, top to bottom.
    Lines bracket() {
        Lines shown;
        for (int i = 1; i <= 8; ++i) shown.push_back(t.get("get GrandPrix.Label" + std::to_string(i)));
        return shown;
    }
    std::string field(const std::string& name) { return t.get("state " + name); }
    // A screen that is not loaded is not found by the host, so a null pointer means closed.
    bool loaded(const char* screen) { return t.game.host.find(screen) != nullptr; }

    TestGame t;
};

// ---- The tournament day for a spectator --------------------------------

TEST(TournamentDay, ASpectatorWatchesTwoMasterFightersDrawnEachOnItsOwn) {
    // Each side has five fighters of its own, Mon51 to Mon55 for A and Mon56 to Mon60 for B, so
    // nobody can meet himself. The draws fit floor(5 * draw): 0.45 gives 2 and so Mon53, 0.65
    // gives 3 and so Mon59.
    const struct {
        const char* draws;
        const char* a;
        const char* aPicture;
        const char* b;
        const char* bPicture;
        const char* bRank;
    } cases[] = {
        {"0 0", "マスカラーズ", "gif/Mon51.gif", "トゥルス", "gif/Mon56.gif", "11"},
        {"0.45 0.25", "飛穿", "gif/Mon53.gif", "ベアトリーセ", "gif/Mon57.gif", "11"},
        {"0.99 0.99", "ニューモニア", "gif/Mon55.gif", "ザンドヴィ", "gif/Mon60.gif", "12"},
        {"0.25 0.65", "サハギン", "gif/Mon52.gif", "キャプチャー", "gif/Mon59.gif", "11"},
    };
    for (const auto& c : cases) {
        // Rank 4 is too low for the entry and for the story visits, so the click has to lead to a
        // match.
        TournamentDay day(4);
        day.goToTournament();
        EXPECT_EQ(day.t.get("caption EventsA"), "6月30日・闘技大会");
        EXPECT_EQ(day.t.get("get EventsA.Picture1.picture"), "builtin:EventsA");
        EXPECT_EQ(day.field("AwayFromHome"), "#TRUE#");
        day.t.run("random " + std::string(c.draws));
        day.t.run("click EventsA.Command1");
        ASSERT_TRUE(day.loaded("Fighting")) << c.draws;
        EXPECT_FALSE(day.loaded("EventsA"));
        EXPECT_EQ(day.t.get("get Fighting.LBLAName"), c.a);
        EXPECT_EQ(day.t.get("get Fighting.LBLBName"), c.b);
        EXPECT_EQ(day.t.get("get Fighting.Picture1.picture"), c.aPicture);
        EXPECT_EQ(day.t.get("get Fighting.Picture2.picture"), c.bPicture);
        EXPECT_EQ(day.field("ARank"), "11");
        EXPECT_EQ(day.field("BRank"), c.bRank);
        EXPECT_EQ(day.field("BattleKind"), "3");
        EXPECT_EQ(day.field("BattleMusic"), "4");
        // Both sides start with full points, so the maxima are compared with the current values
        // instead of with fixed numbers.
        EXPECT_EQ(day.field("AMaxHP"), day.field("AHP"));
        EXPECT_EQ(day.field("AMaxSP"), day.field("ASP"));
        EXPECT_EQ(day.field("BMaxSP"), day.field("BSP"));
        EXPECT_EQ(day.field("ACondition"), "\"通常\"");
        EXPECT_EQ(day.field("ASkill5"), "");
        EXPECT_EQ(day.field("ABaseAttack"), day.field("AAttack"));
    }
}

// No draws are queued, so the fighters depend on the seed. The checks therefore only say who is
// not fighting, which holds for any pair.
TEST(TournamentDay, WatchingLeavesTheMonsterAsItWasAndEveryMatchEndsBackAtTheTournament) {
    TournamentDay day(4, {"MonsterName \"ポチ\"", "Skill1 \"正拳突き\"", "Spirit 30"});
    day.goToTournament();
    // Three matches in a row with both outcomes, each started from the screen the last one
    // returned to.
    for (bool sideAWins : {true, false, true}) {
        day.t.run("click EventsA.Command1");
        EXPECT_NE(day.field("AName"), "\"ポチ\"") << "the monster takes no part";
        EXPECT_NE(day.field("ASkill1"), "\"正拳突き\"");
        day.decideBattle(sideAWins);
        ASSERT_TRUE(day.loaded("EventsA")) << "won or lost, the tournament goes on";
        EXPECT_FALSE(day.loaded("Fighting"));
    }
    EXPECT_EQ(day.field("DayCount"), "181");
    EXPECT_EQ(day.field("CurHP"), "150");
    EXPECT_EQ(day.field("Fatigue"), "4");
    day.t.run("click EventsA.Command2");
    EXPECT_EQ(day.field("AwayFromHome"), "#FALSE#");
    ASSERT_TRUE(day.loaded("BringUp"));
    // Watching does not use up the notice, unlike turning down the entry.
    EXPECT_EQ(day.t.get("get BringUp.Labeling"), "今日は闘技大会の日です。") << "the spectator may come back";
}

// Which story visit watching a match turns into.
TEST(TournamentDay, StoryVisitsTakeThePlaceOfTheMatch) {
    // The first two rows set rank 4 against rank 5 for visitor 17. The third meets every condition
    // for visitor 21, and the five after it each break just one of them, so none can be dropped
    // unnoticed. The last row meets both sets of conditions, and 17 goes first.
    const struct {
        std::initializer_list<std::string> sets;
        int rank;
        const char* visitor;  // "" for a watched match
    } cases[] = {
        {{"CarolStage 0"}, 4, ""},
        {{"CarolStage 0"}, 5, "17"},
        {{"SkyPalaceTold 0", "FactStage 1", "ElmStage 3", "CarolStage 2"}, 9, "21"},
        {{"SkyPalaceTold 1", "FactStage 1", "ElmStage 3", "CarolStage 2"}, 9, ""},
        {{"SkyPalaceTold 0", "FactStage 0", "ElmStage 3", "CarolStage 2"}, 9, ""},
        {{"SkyPalaceTold 0", "FactStage 1", "ElmStage 2", "CarolStage 2"}, 9, ""},
        {{"SkyPalaceTold 0", "FactStage 1", "ElmStage 3", "CarolStage 1"}, 9, ""},
        {{"SkyPalaceTold 0", "FactStage 1", "ElmStage 3", "CarolStage 2"}, 8, ""},
        {{"CarolStage 0", "SkyPalaceTold 0", "FactStage 1", "ElmStage 3"}, 9, "17"},
    };
    for (const auto& c : cases) {
        TournamentDay day(c.rank, c.sets);
        // Leaves the whole test at the first row if the visitor screen is not registered, for no
        // later row could pass without it.
        if (!day.t.game.host.knows("ComePerson")) GTEST_SKIP() << "no visitor screen in this build";
        // Starts from a known value, so the 0 expected for a plain match shows that no visitor was
        // set.
        day.t.run("set VisitorId 0");
        day.goToTournament();
        day.t.run("click EventsA.Command1");
        const std::string what = std::string("rank ") + std::to_string(c.rank) + ", " + *c.sets.begin();
        if (*c.visitor) {
            EXPECT_TRUE(day.loaded("ComePerson")) << what;
            EXPECT_EQ(day.field("VisitorId"), c.visitor) << what;
            EXPECT_FALSE(day.loaded("Fighting")) << what;
        } else {
            EXPECT_TRUE(day.loaded("Fighting")) << what;
            EXPECT_EQ(day.field("VisitorId"), "0") << what;
        }
    }
}

// ---- The entry -----------------------------------------------------------

TEST(Entry, OnlyAMasterRankMonsterIsOfferedTheEntry) {
    // Rank 10 is the last below the border and 11 the first above it. Exactly one of the two
    // screens may open.
    for (int rank : {10, 11, 12}) {
        TournamentDay day(rank);
        day.goToTournament();
        EXPECT_EQ(day.loaded("EntryOr"), rank > 10) << rank;
        EXPECT_EQ(day.loaded("EventsA"), rank <= 10) << rank;
    }
    TournamentDay day(11);
    day.goToTournament();
    EXPECT_EQ(day.t.get("caption EntryOr"), "闘技大会エントリー");
    EXPECT_EQ(day.t.get("get EntryOr.Label1"), "支配人「マスターランクMBにはエントリー権があります」");
    EXPECT_EQ(day.t.get("get EntryOr.Picture1.picture"), "builtin:EntryOr");
}

TEST(Entry, DecliningLeadsToTheSpectatorsAndLeavesNoNoticeForTheDay) {
    // An earlier day is set, so that the change to 181 can be seen.
    TournamentDay day(11, {"LastVisitDay 100"});
    day.goToTournament();
    day.t.run("click EntryOr.Command2");
    EXPECT_EQ(day.field("LastVisitDay"), "181");
    ASSERT_TRUE(day.loaded("EventsA"));
    EXPECT_FALSE(day.loaded("EntryOr"));
    day.t.run("click EventsA.Command2");
    EXPECT_EQ(day.t.get("get BringUp.Labeling"), "");
    // Showing the screen afresh has to give no notice either: the refusal is kept in the state,
    // not just in the label.
    day.reopenHome();
    EXPECT_EQ(day.t.get("get BringUp.Labeling"), "") << "for the rest of the day";
}

// ---- The grand prix ------------------------------------------------------

TEST(GrandPrix, EachDrawSeatsTheMonsterAndFixesWhoItMeets) {
    // Neighbouring labels meet first. For draw 1 the monster at the top meets label 2, then label
    // 4 as the winner of the next pair, then label 8 from the lower half. The fourth opponent is
    // the same for all draws and stands in no label.
    const struct {
        int draw;
        Lines bracket;  // the labels, top to bottom
        Lines opponents;
    } cases[] = {
        {1, {"ポチ", "トゥルス", "サハギン", "ベアトリーセ", "ニューモニア", "テンプルナイト", "飛穿", "キャプチャー"},
         {"トゥルス", "ベアトリーセ", "キャプチャー", "ザンドヴィ"}},
        {6, {"チェイス", "トゥルス", "ポチ", "キャプチャー", "エニグマ", "ベアトリーセ", "コリンズ", "テンプルナイト"},
         {"キャプチャー", "トゥルス", "ベアトリーセ", "ザンドヴィ"}},
        {11, {"ニューモニア", "テンプルナイト", "飛穿", "トゥルス", "ポチ", "キャプチャー", "チェイス", "ベアトリーセ"},
         {"キャプチャー", "ベアトリーセ", "テンプルナイト", "ザンドヴィ"}},
        {16, {"コリンズ", "ベアトリーセ", "サハギン", "テンプルナイト", "飛穿", "キャプチャー", "ポチ", "トゥルス"},
         {"トゥルス", "キャプチャー", "テンプルナイト", "ザンドヴィ"}},
    };
    for (const auto& c : cases) {
        TournamentDay day(11);
        day.enter(c.draw);
        EXPECT_EQ(day.t.get("caption GrandPrix"), "　");
        EXPECT_EQ(day.bracket(), c.bracket) << "draw " << c.draw;
        EXPECT_EQ(day.field("TourRound"), "1");
        Lines met;
        // The first three wins lead back to the bracket, which is checked at the start of each
        // round; the fourth opens HJuken instead.
        for (int round = 1; round <= 4; ++round) {
            ASSERT_TRUE(day.loaded("GrandPrix")) << "draw " << c.draw << " round " << round;
            day.t.run("click GrandPrix.Command1");
            met.push_back(day.t.get("get Fighting.LBLBName"));
            // Only the champion in the last round has rank 12.
            EXPECT_EQ(day.field("BRank"), round == 4 ? "12" : "11");
            day.decideBattle(true);
        }
        EXPECT_EQ(met, c.opponents) << "draw " << c.draw;
        EXPECT_TRUE(day.loaded("HJuken"));
    }
}

TEST(GrandPrix, TheBracketLosesItsBeatenNamesRoundByRound) {
    TournamentDay day(11);
    day.enter(1);
    day.t.run("click GrandPrix.Command1");
    day.decideBattle(true);
    EXPECT_EQ(day.field("TourRound"), "2");
    // One name of each pair is left: labels 1, 4, 6 and 8. The beaten ones turn blank in place, so
    // the others keep their seats.
    EXPECT_EQ(day.bracket(), (Lines{"ポチ", "", "", "ベアトリーセ", "", "テンプルナイト", "", "キャプチャー"}));
    day.t.run("click GrandPrix.Command1");
    day.decideBattle(true);
    EXPECT_EQ(day.bracket(), (Lines{"ポチ", "", "", "", "", "", "", "キャプチャー"}));
    day.t.run("click GrandPrix.Command1");
    day.decideBattle(true);
    EXPECT_EQ(day.bracket(), (Lines{"ポチ", "", "", "", "", "", "", ""})) << "only the monster faces the champion";
}

// In contrast to the watched matches, side A is the player's own monster. Attack, spirit, skill
// and element are set to values of their own so that each can be recognised on the battle's side.
TEST(GrandPrix, ABoutIsFoughtWithTheMonsterAsItIs) {
    TournamentDay day(11, {"Spirit 40", "Attack 70", "Skill1 \"正拳突き\"", "Element \"火属性\""});
    day.enter(1);
    day.t.run("click GrandPrix.Command1");
    ASSERT_TRUE(day.loaded("Fighting"));
    EXPECT_FALSE(day.loaded("GrandPrix"));
    EXPECT_EQ(day.field("BattleKind"), "7");
    EXPECT_EQ(day.field("BattleMusic"), "4");
    EXPECT_EQ(day.field("TourOpponent"), "\"トゥルス\"");
    EXPECT_EQ(day.field("AName"), "\"ポチ\"");
    EXPECT_EQ(day.field("AHP"), "900");  // 150 × (11 + 1) / 2
    EXPECT_EQ(day.field("AMaxHP"), "900") << "its current hit points are its maximum";
    EXPECT_EQ(day.field("ASP"), "40");
    EXPECT_EQ(day.field("AAttack"), "70");
    EXPECT_EQ(day.field("ASkill1"), "\"正拳突き\"");
    EXPECT_EQ(day.field("AElement"), "\"火属性\"");
    EXPECT_EQ(day.field("ARank"), "11");
    EXPECT_EQ(day.field("BHP"), "6840");
    EXPECT_EQ(day.field("BMaxSP"), "235");
    // Nearly all hit points are taken away before the win, to show that the loss stays in the
    // battle.
    day.t.run("set AHP 10");
    day.decideBattle(true);
    EXPECT_EQ(day.field("CurHP"), "150") << "a won bout carries no hit points back";
    EXPECT_EQ(day.field("DayCount"), "181");
}

// One bout is won first, so the defeat comes in the second round, with the tournament already
// under way.
TEST(GrandPrix, ALostBoutTakesTheMonsterHomeAndEndsTheDay) {
    // Set to something other than 0, so that the reset on the way home can be seen.
    TournamentDay day(11, {"PlaceCode 3"});
    day.enter(9);
    day.t.run("click GrandPrix.Command1");
    day.decideBattle(true);
    day.t.run("click GrandPrix.Command1");
    day.decideBattle(false);
    ASSERT_TRUE(day.loaded("BringUp"));
    EXPECT_FALSE(day.loaded("GrandPrix"));
    EXPECT_EQ(day.field("DayCount"), "182");
    EXPECT_EQ(day.field("PlaceCode"), "0");
    EXPECT_EQ(day.field("CurHP"), "200") << "150 + 5 × 11, capped at Stamina by the main screen";
}

// Giving up closes the day with costs of its own.
TEST(GrandPrix, GivingUpEndsTheDayWithItsOwnCosts) {
    // The base is a night's rest, 100 + 5 * 11 = 155, less the costs. Fatigue takes a growing
    // share, 11, 44 or 99 in these rows. A sick monster that is not cured loses 110 instead: with
    // fatigue 12 it is left with 155 - 110 = 45, so the 11 for fatigue is not added.
    const struct {
        std::initializer_list<std::string> sets;
        const char* curHP;
        const char* condition;
        const char* sick;
        const char* sickDays;
    } cases[] = {
        {{"Fatigue 4"}, "155", "良好", "0", "0"},
        {{"Fatigue 10"}, "144", "通常", "0", "0"},   // 100 + 55 - 11
        {{"Fatigue 20"}, "111", "疲労", "0", "0"},   // - 11 - 33
        {{"Fatigue 30"}, "56", "危険", "0", "0"},    // - 11 - 33 - 55: 9 × Rank
        {{"Fatigue 5", "Sick 1", "SickDays 4"}, "45", "風邪", "1", "4"},  // - 10 × Rank; the days stand still
        {{"Fatigue 2", "Sick 1", "SickDays 12"}, "155", "良好", "0", "12"},  // no pneumonia: rest cures
        {{"Fatigue 12", "Sick 1", "SickDays 12"}, "45", "風邪", "1", "12"},
    };
    for (const auto& c : cases) {
        TournamentDay day(11, {"CurHP 100", "PlaceCode 3", "Condition \"通常\"", "SickDays 0"});
        // These come after the fixture's own settings and replace them where both name a field.
        for (const auto& set : c.sets) day.t.run("set " + set);
        day.enter(3);
        day.t.run("click GrandPrix.Command2");
        const std::string what = *c.sets.begin() + (c.sets.size() > 1 ? ", sick" : "");
        ASSERT_TRUE(day.loaded("BringUp")) << what;
        EXPECT_FALSE(day.loaded("GrandPrix")) << what;
        EXPECT_EQ(day.field("DayCount"), "182") << what;
        EXPECT_EQ(day.field("PlaceCode"), "0") << what;
        EXPECT_EQ(day.field("CurHP"), c.curHP) << what;
        EXPECT_EQ(day.field("Condition"), std::string("\"") + c.condition + "\"") << what;
        EXPECT_EQ(day.field("Sick"), c.sick) << what;
        EXPECT_EQ(day.field("SickDays"), c.sickDays) << what;
    }
}

// Fatigue 35 kills although 150 hit points would outlast the costs seen at fatigue 30. The other
// two rows run out of hit points: 3 + 55 - 99 = -41 by exhaustion, 5 + 55 - 110 = -50 by sickness,
// each with its own cause of death.
TEST(GrandPrix, GivingUpCanKillAndThenTheDayIsNotCounted) {
    const struct {
        std::initializer_list<std::string> sets;
        const char* cause;
    } cases[] = {
        {{"Fatigue 35"}, "死因:過労死"},
        {{"Fatigue 30", "CurHP 3"}, "死因:過労死"},
        {{"Fatigue 5", "Sick 1", "CurHP 5"}, "死因:心臓発作"},
    };
    for (const auto& c : cases) {
        TournamentDay day(11);
        for (const auto& set : c.sets) day.t.run("set " + set);
        day.enter(2);
        day.t.run("click GrandPrix.Command2");
        EXPECT_EQ(day.field("DeathCause"), std::string("\"") + c.cause + "\"");
        EXPECT_EQ(day.field("DayCount"), "181");
        // The bracket stays visible but disabled behind the death screen, so it takes no more
        // clicks, and the main screen has not been opened.
        EXPECT_EQ(day.t.run("screens"), (Lines{"PictureForm hidden enabled", "GrandPrix visible disabled", "DeadMonster visible enabled"}));
    }
}

TEST(GrandPrix, WinningItAllPassesNoDayAndTheEntryStaysOpen) {
    TournamentDay day(11);
    day.enter(5);
    for (int round = 1; round <= 4; ++round) {
        day.t.run("click GrandPrix.Command1");
        day.decideBattle(true);
    }
    ASSERT_TRUE(day.loaded("HJuken"));
    // Three clicks lead through HJuken and back to the main screen.
    for (int i = 0; i < 3; ++i) day.t.run("click HJuken.Command1");
    ASSERT_TRUE(day.loaded("BringUp"));
    EXPECT_EQ(day.t.get("get BringUp.Labeling"), "合格の通知が来ていました。");
    EXPECT_EQ(day.field("DayCount"), "181");
    // The notice line is taken by the message about the pass. Showing the screen again brings back
    // the tournament's notice, which goToTournament insists on, because the day is still 181.
    day.reopenHome();
    day.goToTournament();
    EXPECT_TRUE(day.loaded("EntryOr")) << "the entry can be made again";
}

}  // namespace
}  // namespace kestrava
