// Going out: the outing map, the towns and their homecoming, the arena with
// its money rules and entry list.
#include <gtest/gtest.h>

#include "data/arena_opponents.h"
#include "support/test_game.h"

namespace kestrava {
namespace {

using testing::TestGame;
using Lines = std::vector<std::string>;

// The order matters: visiblePlaces returns captions in this order, and the index matches the flag
// number. PlaceFlag9 opens ZediaTown at index 9, while IzumiCity at index 0 has no flag in these
// tests.
const char* const kPlaceButtons[] = {"IzumiCity", "ForesForest", "CapitalCastle", "TearLake", "ShipTown",
                                     "BlockCave", "TodMansion", "ZionMontain", "FamiliaGlen", "ZediaTown",
                                     "CastloCastle", "PixyTown", "SkyPalace", "DenBurg", "DragonValley"};

// Returns the captions of the visible buttons, not their control names, so one comparison checks
// both which places are open and what they are called.
std::vector<std::string> visiblePlaces(TestGame& t) {
    std::vector<std::string> shown;
    for (const char* button : kPlaceButtons)
        if (t.get(std::string("get GoOut.") + button + ".visible") == "1") shown.push_back(t.get(std::string("get GoOut.") + button));
    return shown;
}

TEST(OutingMap, ANewMonsterKnowsOnlyItsHomeTown) {
    TestGame t;
    t.createMonster("ポチ", "", "0 0 0 0 0 0 0");
    t.run("click BringUp.BringOut");
    EXPECT_EQ(t.get("caption GoOut"), "外出");
    EXPECT_EQ(visiblePlaces(t), (Lines{"イズミの街"}));
    EXPECT_EQ(t.get("get GoOut.ToTheHome"), "キャンセル");
    // Changed while the map is open: cancelling must return home without putting back an older
    // state.
    t.run("set DayCount 9");  // anything changed meanwhile stays
    t.run("click GoOut.ToTheHome");
    EXPECT_EQ(t.get("state PlaceCode"), "0");
    EXPECT_EQ(t.get("state DayCount"), "9");
    EXPECT_NE(t.game.host.find("BringUp"), nullptr);
}

// One game saves and a second, separate one loads, so the places can only come from the file and
// not from memory left over.
TEST(OutingMap, ALoadedMonsterSeesExactlyItsSavedPlaces) {
    TestGame saver;
    saver.createMonster("タビ", "", "0 0 0 0 0 0 0");
    for (const char* flag : {"PlaceFlag1", "PlaceFlag2", "PlaceFlag9", "PlaceFlag14"}) saver.run(std::string("set ") + flag + " #TRUE#");
    // Written out as false, not left unset, so that a saved false is tested too and must keep its
    // place hidden.
    saver.run("set PlaceFlag3 #FALSE#");
    saver.run("click BringUp.Save");
    TestGame t;
    // The save has to lie in the second game's player folder before the load screen looks for it.
    std::filesystem::copy_file(saver.player.path() / "タビ.kst", t.player.path() / "タビ.kst");
    t.run("click Title.Command2");
    t.run("type MonsterLoad.MonsterName タビ");
    t.run("click MonsterLoad.Command1");
    t.run("click BringUp.BringOut");
    EXPECT_EQ(visiblePlaces(t), (Lines{"イズミの街", "フォレスの森", "キャピタル城", "セディアの町", "竜の谷"}));
}

TEST(OutingMap, EveryFlagOpensItsPlaceInTheGrid) {
    TestGame t;
    t.createMonster("ポチ", "", "0 0 0 0 0 0 0");
    for (int n = 1; n <= 14; ++n) t.run("set PlaceFlag" + std::to_string(n) + " #TRUE#");
    t.run("click BringUp.BringOut");
    // The fourteen flags and the home town make fifteen places.
    EXPECT_EQ(visiblePlaces(t).size(), 15u);
    auto* map = t.game.host.find("GoOut");
    // Three columns, five rows, in place order.
    const Rect first = map->find("IzumiCity")->geometry, fourth = map->find("TearLake")->geometry,
               last = map->find("DragonValley")->geometry;
    // The fourth place sits under the first, so a row holds three. The last has index 14, and 14
    // modulo 3 is 2, which puts it in the third column, to the right of the first.
    EXPECT_EQ(fourth.x, first.x);
    EXPECT_GT(fourth.y, first.y);
    EXPECT_GT(last.x, first.x);
    // The cancel button may start right at the bottom edge of the last row, but not further up.
    EXPECT_EQ(map->find("ToTheHome")->geometry.y > last.y + last.h - 1, true);
}

// A monster about to arrive in a town.
class TownScene {
public:
    // The expected numbers in the town and arena tests are worked out from these values: 30 of 40
    // hit points, rank 2, day 100 and 5000 money.
    TownScene() {
        t.createMonster("ポチ", "", "0 0 0 0 0 0 0");
        for (const char* set : {"Stamina 40", "CurHP 30", "Rank 2", "DayCount 100", "Money 5000"}) t.run(std::string("set ") + set);
    }
    // PlaceCode must be set before the screen is shown, because the town's name, facilities and
    // picture follow from it. The outing map is bypassed, so towns whose flags are unset can be
    // reached too.
    void arrive(int placeCode) {
        t.run("close BringUp");
        t.run("set PlaceCode " + std::to_string(placeCode));
        t.run("show GoingTown");
    }
    // Text fields come back in quotes and unset ones as an empty string, which is why expected
    // texts are written with the quotes.
    std::string field(const std::string& name) { return t.get("state " + name); }
    TestGame t;
};

// The scene is kept apart from the gtest fixture so that a test can build further, independent
// scenes of its own.
class Town : public ::testing::Test, public TownScene {};

TEST_F(Town, EachTownShowsItsFacilities) {
    const struct {
        int code;
        const char* caption;
        // In the order of Command1 to Command4. An empty text stands for a button without a
        // facility, as the last two in 妖精の街.
        Lines facilities;
        const char* picture;
    } towns[] = {
        {1, "イズミの街", {"イズミ薬局", "イズミ道具店", "イズミ道場", "イズミ武道館"}, "gif/picture/Izumi.gif"},
        {3, "キャピタル城下町", {"キャピタル城", "ＣＴ雑貨店", "ＣＴ道場", "ＣＴ闘技場"}, "gif/picture/Capital.gif"},
        {5, "シプの港町", {"シプ薬局", "シプ道具店", "シプ道場", "シプ武道館"}, "gif/picture/Ship.gif"},
        {7, "トッドの村", {"骨董品屋", "質流れ品屋", "小峰道場", "トッド武道館"}, "gif/picture/Tod.gif"},
        {10, "セディアの町", {"セディア薬局", "セディア酒場", "セディア道場", "セディア闘技場"}, "gif/picture/Sedia.gif"},
        {12, "妖精の街", {"フェアリー薬局", "フェアリー道具店", "", ""}, "gif/picture/Pixy.gif"},
        {14, "デン・ブルグ", {"Pharmacy", "JackOfAllTrades", "Gymnasium", "Arena"}, "gif/picture/Denburg.gif"},
    };
    for (const auto& town : towns) {
        arrive(town.code);
        EXPECT_EQ(t.get("caption GoingTown"), town.caption);
        EXPECT_EQ(t.get("get GoingTown.Label1"), std::string(town.caption) + "に到着しました。");
        Lines facilities;
        for (int i = 1; i <= 4; ++i) facilities.push_back(t.get("get GoingTown.Command" + std::to_string(i)));
        EXPECT_EQ(facilities, town.facilities) << town.caption;
        EXPECT_EQ(t.get("get GoingTown.Picture1.picture"), town.picture);
        // Closed so that the next arrival builds the screen anew for its own PlaceCode.
        t.run("close GoingTown");
    }
}

TEST_F(Town, TheHomecomingPassesTheDay) {
    t.run("click BringUp.BringOut");
    t.run("click GoOut.IzumiCity");
    EXPECT_EQ(field("PlaceCode"), "1");
    // Set after the arrival, so the expected results start from exactly 2, whatever the way there
    // does to fatigue.
    t.run("set Fatigue 2");
    t.run("click GoingTown.ToTheHome");
    EXPECT_EQ(field("Fatigue"), "-2") << "four off after the condition was worked out";
    EXPECT_EQ(field("Condition"), "\"良好\"");
    EXPECT_EQ(field("CurHP"), "40");  // 30 + 5 × 2, at most Stamina
    EXPECT_EQ(field("DayCount"), "101");
    EXPECT_EQ(field("PlaceCode"), "0");
    // Day 101 is 11 April because the first three months take 90 days.
    EXPECT_EQ(t.get("caption BringUp"), "1年目4月11日(101日目)");
}

// Fatigue 35 is the lowest that kills here; the next test survives with 34. Death comes before the
// day is counted, so DayCount stays at 100, and the town remains disabled behind the death screen.
TEST_F(Town, OverworkKillsOnTheWayHome) {
    arrive(1);
    t.run("set Fatigue 35");
    t.run("click GoingTown.ToTheHome");
    EXPECT_EQ(t.get("get DeadMonster.Label2"), "死因:過労死");
    EXPECT_EQ(field("DayCount"), "100");
    EXPECT_EQ(t.run("screens"), (Lines{"PictureForm hidden enabled", "GoingTown visible disabled", "DeadMonster visible enabled"}));
}

TEST_F(Town, Fatigue34SurvivesWhenHealthAllows) {
    arrive(1);
    t.run("set Fatigue 34");
    t.run("click GoingTown.ToTheHome");
    EXPECT_EQ(field("Condition"), "\"危険\"");
    // The same four points off as on any way home, 34 - 4, while the condition still speaks for
    // the 34.
    EXPECT_EQ(field("Fatigue"), "30");
    EXPECT_EQ(field("CurHP"), "28");  // 30 + 10 - 12
}

// Two homecomings in a row: the first sets CarolStage to 2.5 and passes the day from 100 to 101,
// the second finds that stage and stops for the visitor, so neither DayCount nor PlaceCode moves
// on.
TEST_F(Town, TheDenBurgHookMarksTheStageThenBringsTheVisitor) {
    arrive(14);
    t.run("set SculptureBeaten 0");
    t.run("click GoingTown.ToTheHome");
    EXPECT_EQ(field("CarolStage"), "2.5");
    EXPECT_EQ(field("DayCount"), "101") << "the first homecoming is an ordinary one";
    t.run("close BringUp");
    arrive(14);
    t.run("click GoingTown.ToTheHome");
    EXPECT_EQ(field("DayCount"), "101") << "the second brings the visitor and passes no day";
    EXPECT_EQ(field("PlaceCode"), "14");

    // A separate scene, since the first game already has its stage set. With SculptureBeaten at 1
    // the stage stays unset and the day passes as usual.
    TownScene beaten;
    beaten.arrive(14);
    beaten.t.run("set SculptureBeaten 1");
    beaten.t.run("click GoingTown.ToTheHome");
    EXPECT_EQ(beaten.field("CarolStage"), "");
    EXPECT_EQ(beaten.field("DayCount"), "101");
}

TEST_F(Town, TheFairyTownsEmptyButtonsStartTheStoryBattleOnlyAtItsStage) {
    arrive(12);
    t.run("click GoingTown.Command3");
    t.run("click GoingTown.Command4");
    // Without the right stage both clicks must leave the town as it was, with no new screen and no
    // error.
    EXPECT_EQ(t.run("screens"), (Lines{"PictureForm hidden enabled", "GoingTown visible enabled"}));
    t.run("set KTStage 5");
    t.run("click GoingTown.Command4");
    EXPECT_EQ(field("KTStage"), "6");
    EXPECT_EQ(field("BName"), "\"オーディン\"");
    EXPECT_EQ(field("BHP"), "10776");
    EXPECT_EQ(field("BRank"), "12");
    EXPECT_EQ(field("BattleKind"), "11");
    // The 3 is the monster's rank 2 plus 1: hit points enter a battle multiplied by half of rank
    // plus one.
    EXPECT_EQ(field("AHP"), "45");  // 30 × 3 / 2
    EXPECT_EQ(t.get("get Fighting.Image1.picture"), "builtin:Picture4");
    EXPECT_EQ(t.get("get Fighting.Picture2.visible"), "0");
    // The town is closed when this battle starts, unlike a visit to the arena, which keeps it open
    // underneath.
    EXPECT_EQ(t.game.host.find("GoingTown"), nullptr);
}

TEST_F(Town, TheArenaOpensOnTopOfTheTownAndGivesItBack) {
    arrive(1);
    t.run("click GoingTown.Command4");
    EXPECT_EQ(field("FacilityName"), "\"イズミ武道館\"");
    EXPECT_EQ(t.get("caption GoingArena"), "イズミ武道館");
    // The town is only disabled while the arena is on top, so closing the arena can give it back
    // without building it again.
    EXPECT_EQ(t.run("screens"), (Lines{"PictureForm hidden enabled", "GoingTown visible disabled", "GoingArena visible enabled"}));
    EXPECT_EQ(t.get("get GoingArena.Label3"), "5000");
    EXPECT_EQ(t.get("get GoingArena.Label5"), "2");
    // Both prices follow from the rank: (2 - 1) × 100 for a battle within the rank, and 2 × 2 ×
    // 100 for the next-rank challenge.
    EXPECT_EQ(t.get("get GoingArena.Label7"), "100");
    EXPECT_EQ(t.get("get GoingArena.Label9"), "400");
    EXPECT_EQ(t.get("get GoingArena.Picture1.picture"), "gif/picture/Arena.gif");
    t.run("click GoingArena.Command4");
    EXPECT_EQ(t.run("screens"), (Lines{"PictureForm hidden enabled", "GoingTown visible enabled"}));
}

// An arena challenge played to a forced end: the opponent (or the monster)
// falls at the first knock-out check.
class ArenaScene : public TownScene {
public:
    // Rank and money replace the scene's defaults and must be set before the arena opens, which
    // shows them and derives its prices from them.
    void enter(int rank, long long money) {
        t.run("set Rank " + std::to_string(rank));
        t.run("set Money " + std::to_string(money));
        arrive(1);
        t.run("click GoingTown.Command4");
    }
    // Ends a battle without playing it: the loser's hit points go to 0 and the phase is moved
    // straight to the knock-out check. It needs an open Fighting screen, and both clicks are
    // needed, the second to settle money and rank and return to the arena.
    void fightTo(bool win) {
        t.run("set " + std::string(win ? "BHP" : "AHP") + " 0");
        t.game.state.BattlePhase = 5;
        t.run("click Fighting.Command6");  // the knock-out check
        t.run("click Fighting.Command6");  // the finish
    }
};

class Arena : public ::testing::Test, public ArenaScene {};

// A loss costs (rank - 1) × 100 and a win brings rank × 100 net, for both kinds of challenge. At
// rank 9 with 8100, a won next-rank challenge gives 8100 + 900 = 9000 and rank 10; a lost one
// gives 8100 - 800 = 7300. The 8100 is thus needed to enter but not spent.
TEST_F(Arena, MoneyRulesByRank) {
    const struct {
        int rank;
        long long money;
        const char* button;
        bool win;
        const char* moneyAfter;
        const char* rankAfter;
    } cases[] = {
        {1, 0, "Command1", false, "0", "1"},       {1, 0, "Command1", true, "100", "1"},
        {1, 100, "Command2", true, "200", "2"},    {9, 800, "Command1", false, "0", "9"},
        {9, 8100, "Command2", true, "9000", "10"}, {9, 8100, "Command2", false, "7300", "9"},
        {10, 900, "Command1", true, "1900", "10"}, {10, 900, "Command1", false, "0", "10"},
        {11, 1000, "Command1", true, "2100", "11"}, {11, 1000, "Command1", false, "0", "11"},
        {12, 1100, "Command1", true, "2300", "12"}, {12, 1100, "Command1", false, "0", "12"},
    };
    for (const auto& c : cases) {
        // A new game for each row, so that money, rank and battle state do not carry over.
        ArenaScene a;
        a.enter(c.rank, c.money);
        a.t.run(std::string("click GoingArena.") + c.button);
        // Ends the test if no battle has started, since fightTo would have no screen to click.
        ASSERT_NE(a.t.game.host.find("Fighting"), nullptr) << c.rank << " " << c.button;
        a.fightTo(c.win);
        EXPECT_EQ(a.field("Money"), c.moneyAfter) << c.rank << " " << c.button << (c.win ? " won" : " lost");
        EXPECT_EQ(a.field("Rank"), c.rankAfter) << c.rank << " " << c.button;
        // The battle was fought with scaled hit points, so this also shows that the scaled figure
        // does not leak back.
        EXPECT_EQ(a.field("CurHP"), "30") << "an arena battle leaves the hit points as they were";
        EXPECT_EQ(a.t.get("get GoingArena.Label3"), c.moneyAfter) << "the arena opens again with the new money";
    }
}

// Pins the borders: one short of the price is refused and the exact price is enough, at 100 for
// rank 2 and 8100 for the challenge from rank 9. From rank 10 up there is no next rank, however
// much money is at hand.
TEST_F(Arena, WhatEachChallengeNeeds) {
    const struct {
        int rank;
        long long money;
        const char* button;
        const char* answer;  // empty: the battle starts
        // Left at 0 in all rows but the last, where stage 4 turns the next-rank button at rank 10
        // into the story battle, which starts even with no money.
        int kt = 0;
    } cases[] = {
        {1, 0, "Command1", ""},
        {2, 99, "Command1", "支配人｢お金が足りないようですが…｣"},
        {2, 100, "Command1", ""},
        {9, 8099, "Command2", "支配人｢お金が足りないようですが…｣"},
        {9, 8100, "Command2", ""},
        {10, 99999, "Command2", "支配人｢上のランクはもうありません｣"},
        {11, 99999, "Command2", "支配人｢上のランクはもうありません｣"},
        {10, 0, "Command2", "", 4},
    };
    for (const auto& c : cases) {
        ArenaScene a;
        a.t.run("set KTStage " + std::to_string(c.kt));
        a.enter(c.rank, c.money);
        a.t.run(std::string("click GoingArena.") + c.button);
        // An empty answer means that the battle must start and the arena close; otherwise the
        // arena stays, showing the refusal.
        if (*c.answer) {
            EXPECT_EQ(a.t.get("get GoingArena.Label1"), c.answer) << c.rank << " " << c.money;
            EXPECT_EQ(a.t.game.host.find("Fighting"), nullptr);
        } else {
            EXPECT_NE(a.t.game.host.find("Fighting"), nullptr) << c.rank << " " << c.money;
            EXPECT_EQ(a.t.game.host.find("GoingArena"), nullptr);
        }
    }
}

TEST_F(Arena, EveryPickReachesItsOwnRow) {
    for (int rank = 1; rank <= 10; ++rank) {
        for (int pick = 1; pick <= 5; ++pick) {
            ArenaScene a;
            a.enter(rank, 100000);
            // Draws 0.01, 0.21, 0.41, 0.61 and 0.81, each just inside its own fifth of the range.
            // The extra 0.01 keeps the value off the border, where rounding could tip it into the
            // neighbouring pick.
            a.t.run("random " + formatNumber((pick - 1) / 5.0 + 0.01));
            a.t.run("click GoingArena.Command1");
            // Picks count from 1 and rows from 0, hence the step down by one.
            const OpponentRow& row = arenaOpponents(rank)[static_cast<size_t>(pick - 1)];
            EXPECT_EQ(a.field("EnemyPick"), std::to_string(pick));
            EXPECT_EQ(a.field("BName"), "\"" + std::string(row.name) + "\"") << rank << "/" << pick;
            EXPECT_EQ(a.field("BRank"), std::to_string(rank));
            EXPECT_EQ(a.field("BMaxSP"), formatNumber(row.sp));
            EXPECT_EQ(a.field("BSkill5"), "");
            // Pictures are numbered through all ranks, five to a rank: pick 2 at rank 3 is 5 × 2 +
            // 2 = 12.
            EXPECT_EQ(a.t.get("get Fighting.Picture2.picture"), "gif/Mon" + std::to_string(5 * (rank - 1) + pick) + ".gif");
        }
    }
}

TEST_F(Arena, TheNextRankIsFoughtAtItsScale) {
    // The 900 set above is exactly the price from rank 3, 3 × 3 × 100.
    enter(3, 900);
    t.run("click GoingArena.Command2");
    // A next-rank challenge adds 2 to the monster's rank where a battle within the rank adds 1, so
    // the same 30 hit points would start at 60 there.
    EXPECT_EQ(field("AHP"), "75");     // 30 × (3 + 2) / 2
    EXPECT_EQ(field("AMaxHP"), "75");  // the battle's maximum is the starting HP
    EXPECT_EQ(field("BRank"), "4");
}

TEST_F(Arena, TheStoryBattle) {
    // Stage 4 opens the battle, and starting it moves the stage to 5, the value the fairy town's
    // buttons wait for.
    t.run("set KTStage 4");
    enter(10, 0);
    t.run("click GoingArena.Command2");
    EXPECT_EQ(field("BName"), "\"超越者\"");
    EXPECT_EQ(field("BattleKind"), "10");
    EXPECT_EQ(field("KTStage"), "5");
    EXPECT_EQ(field("BMaxSP"), "9999");
    EXPECT_EQ(t.get("get Fighting.Image1.picture"), "builtin:Picture3");
    fightTo(true);
    // The 165 is 30 × (10 + 1) / 2, and dividing by the same 5.5 on the way out restores the 30.
    // Nothing was lost in this forced win, so the figure comes back whole.
    EXPECT_EQ(field("CurHP"), "30") << "HP carried back: Int(165 / 5.5)";
    EXPECT_NE(t.game.host.find("GoingArena"), nullptr);
}

TEST_F(Arena, LeavingAtRankTenBeforeTheStoryGoesOnBringsAVisitor) {
    enter(10, 0);
    // Set once the arena is already open, so it is the click on leaving that has to look at the
    // stage.
    t.run("set KTStage 1");
    t.run("click GoingArena.Command4");
    // The visitor screen arrives with the visitors; until then the town is given back.
    if (t.game.host.knows("ComePerson")) {
        EXPECT_EQ(field("VisitorId"), "37");
    } else {
        EXPECT_EQ(t.run("screens"), (Lines{"PictureForm hidden enabled", "GoingTown visible enabled"}));
    }
}

// Numbers run on through the ranks, from 5 × (rank - 1) + 1: rank 9 starts at No41. Ranks 11 and
// 12 show the names and hit points of rank 10 again, and only their numbers go on, to No60.
TEST_F(Arena, TheEntryList) {
    const struct {
        int rank;
        Lines numbers;
        Lines names;
        Lines hp;
    } cases[] = {
        {1, {"No1", "No2", "No3", "No4", "No5"}, {"ゴブリン", "コボルト", "スライム", "リザード", "ラット"}, {"35", "50", "60", "66", "51"}},
        {2, {"No6", "No7", "No8", "No9", "No10"}, {"ホブゴブリン", "オーク", "ドッグマン", "モンキーモンク", "リリパット"}, {"121", "135", "120", "153", "148"}},
        {3, {"No11", "No12", "No13", "No14", "No15"}, {"ゴブリンロード", "シャーマン", "スライムベス", "トロール", "機甲兵"}, {"222", "204", "180", "360", "162"}},
        {9, {"No41", "No42", "No43", "No44", "No45"}, {"サラマンダー", "デビル", "ルシファー", "スカイナイト", "ドラゴン"}, {"3900", "4065", "3300", "3750", "4065"}},
        {10, {"No46", "No47", "No48", "No49", "No50"}, {"ミドガルズオルム", "リヴァイアサン", "ラクシュミ", "シヴァ", "フェニックス"}, {"4950", "5808", "3663", "4801", "6484"}},
        {11, {"No51", "No52", "No53", "No54", "No55"}, {"ミドガルズオルム", "リヴァイアサン", "ラクシュミ", "シヴァ", "フェニックス"}, {"4950", "5808", "3663", "4801", "6484"}},
        {12, {"No56", "No57", "No58", "No59", "No60"}, {"ミドガルズオルム", "リヴァイアサン", "ラクシュミ", "シヴァ", "フェニックス"}, {"4950", "5808", "3663", "4801", "6484"}},
    };
    for (const auto& c : cases) {
        ArenaScene a;
        a.enter(c.rank, 0);
        a.t.run("click GoingArena.Command3");
        EXPECT_EQ(a.t.get("caption EntryList"), "エントリー者リスト");
        EXPECT_EQ(a.t.get("get EntryList.Label2"), std::to_string(c.rank));
        Lines numbers, names, hp;
        for (int i = 0; i < 5; ++i) {
            // The labels lie in three runs of five: numbers from Label3, names from Label8 and hit
            // points from Label14. Label13 belongs to none of them.
            numbers.push_back(a.t.get("get EntryList.Label" + std::to_string(3 + i)));
            names.push_back(a.t.get("get EntryList.Label" + std::to_string(8 + i)));
            hp.push_back(a.t.get("get EntryList.Label" + std::to_string(14 + i)));
        }
        EXPECT_EQ(numbers, c.numbers) << c.rank;
        EXPECT_EQ(names, c.names) << c.rank;
        EXPECT_EQ(hp, c.hp) << c.rank;
        EXPECT_NE(a.t.game.host.find("GoingArena"), nullptr) << "the arena stays open beside the list";
    }
}

// From a new monster to rank 2, as a player plays it: training, the arena,
// a challenge within the rank, then the next-rank challenge.
TEST(Climb, FromANewMonsterToRankTwo) {
    TestGame t;
    t.createMonster("ハヤテ", "狼族", "0.5 0.5 0.5 0.5 0.5 0.5 0.9");
    // Each round picks its training anew and ends one day, so six rounds lead from day 1 to day 7.
    for (int day = 0; day < 6; ++day) {
        t.run("click BringUp.BringMenu");
        t.run("click EMenu1.JH");
        t.run("click EMenu1.TN");
        t.run("click EMenu1.KYN");
        t.run("click EMenu1.GO");
    }
    EXPECT_EQ(t.get("caption BringUp"), "1年目1月7日(7日目)");
    // Six days at a rise every second day make three rises.
    EXPECT_EQ(t.get("state Attack"), "11");  // 8 a day: a rise every second day

    // A monster raised far beyond rank 1 (as if trained for months): it wins
    // there whatever the draws.
    for (const char* set : {"Attack 150", "Defense 100", "Speed 80", "Spirit 40", "Stamina 200", "CurHP 200"}) t.run(std::string("set ") + set);
    // The money of a new monster, which the training days leave untouched. It is kept by hand here
    // and compared with the game after each battle.
    long long money = 1000;
    // Plays a real battle, unlike fightTo: it starts the fight and lets the timer run up to 100000
    // ticks. An answer with the full count would mean that the battle was still going, so any
    // other answer shows that it ended.
    auto challenge = [&](const char* button) {
        t.run(std::string("click GoingArena.") + button);
        EXPECT_NE(t.game.host.find("Fighting"), nullptr);
        t.run("click Fighting.Command1");
        auto ticked = t.get("tick Fighting.Timer1 100000");
        EXPECT_NE(ticked, "ticked 100000") << "the battle ends";
        return t.game.state.BattleWon == 1;
    };
    t.run("click BringUp.BringOut");
    t.run("click GoOut.IzumiCity");
    t.run("click GoingTown.Command4");
    const bool firstWon = challenge("Command1");
    // A defeat at rank 1 costs nothing, so the sum stays as it is in that case.
    money += firstWon ? 100 : 0;
    EXPECT_EQ(t.get("state Money"), std::to_string(money));
    EXPECT_EQ(t.get("state Rank"), "1");
    EXPECT_EQ(t.get("get GoingArena.Label3"), std::to_string(money));
    const bool secondWon = challenge("Command2");
    money += secondWon ? 100 : 0;
    EXPECT_EQ(t.get("state Money"), std::to_string(money));
    // Follows the actual result, so a lost battle fails only at the check below, which says why,
    // and not as a wrong rank.
    EXPECT_EQ(t.get("state Rank"), secondWon ? "2" : "1");
    EXPECT_TRUE(firstWon && secondWon) << "a monster this strong wins at rank 1";
    t.run("click GoingArena.Command4");
    t.run("click GoingTown.ToTheHome");
    EXPECT_EQ(t.get("get BringUp.Label4"), secondWon ? "2" : "1");
    // Two battles in one outing cost a single day; only the way home moves the date from 7 to 8.
    EXPECT_EQ(t.get("caption BringUp"), "1年目1月8日(8日目)");
}

}  // namespace
}  // namespace kestrava
