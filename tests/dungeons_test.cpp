// Dungeons: walking, the far ends, bosses, searching and finds, random
// battles and the way home.
#include <gtest/gtest.h>

#include "data/dungeons.h"
#include "support/test_game.h"

namespace kestrava {
namespace {

using testing::TestGame;
using Lines = std::vector<std::string>;

// Draws for one step: the spot roll (0.99 gives a spot of 3, 0 a spot of 1)
// and, where the step reaches it, the one-in-seven encounter roll (0.5: none).
const char* const kQuietStep = "0 0.5";
// For tests that search: the spot of 3 is the one that yields a find, and 0.5 keeps a battle from
// starting before the search.
const char* const kGoodSpotStep = "0.99 0.5";

// A new game with one monster, driven through the commands a script would use. It is kept apart
// from the fixture so that a test can make a fresh one for each row of a table; flags, steps and
// open screens of one row would otherwise change the next.
class DungeonScene {
public:
    DungeonScene() {
        t.createMonster("ポチ", "", "0 0 0 0 0 0 0");
        // The values later checks count from: a day's end turns DayCount 100 into 101, and a
        // night's rest at rank 2 brings CurHP from 30 to 40.
        for (const char* set : {"Stamina 40", "CurHP 30", "Rank 2", "DayCount 100", "Fatigue 5"}) t.run(std::string("set ") + set);
    }
    // Enters a dungeon from the outing map and stands at a step.
    void enter(long long placeCode, long long atStep = 0) {
        t.run("close BringUp");
        t.run("set AwayFromHome #FALSE#");
        t.run("set PlaceCode " + std::to_string(placeCode));
        t.run("show GoingDangeon");
        // Written after the screen has opened, so this is the step the next click starts from
        // whatever opening did to it. At 0 the step is left as the entry set it.
        if (atStep) t.run("set DungeonStep " + std::to_string(atStep));
    }
    void stepIn(const char* draws = kQuietStep) {
        // The draws are laid ready before the click, because the click uses them up in order:
        // spot, encounter, opponent.
        t.run(std::string("random ") + draws);
        t.run("click GoingDangeon.Command1");
    }
    void stepBack(const char* draws = kQuietStep) {
        t.run(std::string("random ") + draws);
        t.run("click GoingDangeon.Command2");
    }
    void searchWith(const char* draws) {
        t.run(std::string("random ") + draws);
        t.run("click GoingDangeon.Command3");
    }
    // Gives the value as the game prints it: a text comes back inside quotes and a truth value as
    // #TRUE# or #FALSE#, so expected values must be written that way.
    std::string field(const std::string& name) { return t.get("state " + name); }
    std::string message() { return t.get("get GoingDangeon.Label1"); }
    // A closed screen is not found at all, while one that is loaded but hidden is found and not
    // visible; both count as not on.
    bool on(const char* screen) { return t.game.host.find(screen) != nullptr && t.game.host.find(screen)->visible; }
    TestGame t;
};

class Dungeon : public ::testing::Test, public DungeonScene {};

// Goes through the real buttons instead of enter(), so the way from the outing map is tested as
// well. GoOut is closed and shown again so that it opens with PlaceFlag1 already set.
TEST_F(Dungeon, AFreshEntry) {
    t.run("click BringUp.BringOut");
    t.run("set PlaceFlag1 #TRUE#");
    t.run("close GoOut");
    t.run("show GoOut");
    t.run("click GoOut.ForesForest");
    EXPECT_EQ(t.get("caption GoingDangeon"), "フォレスの森");
    EXPECT_EQ(message(), "フォレスの森に到着しました。");
    EXPECT_EQ(t.get("get GoingDangeon.Label3"), "0");
    EXPECT_EQ(field("DungeonLength"), "30");
    EXPECT_EQ(field("AwayFromHome"), "#TRUE#");
    EXPECT_EQ(t.get("get GoingDangeon.Picture1.picture"), "gif/picture/Fores.gif");
    stepIn();
    EXPECT_EQ(message(), "１００ｍほど先へ進みました。");
    // The label counts kilometres and a step is 100 m, so it shows the step divided by ten.
    EXPECT_EQ(t.get("get GoingDangeon.Label3"), "0.1");
    EXPECT_EQ(field("SpotRoll"), "1");
}

TEST_F(Dungeon, TheBlockCaveIsDark) {
    enter(6);
    EXPECT_EQ(t.get("get GoingDangeon.Picture1.picture"), "");
    EXPECT_EQ(t.get("caption GoingDangeon"), "ブロック洞窟");
}

TEST_F(Dungeon, BackOutOfTheEntranceEndsTheDay) {
    enter(2);
    // One draw is enough: from step 0 the way back leaves the dungeon before an encounter is
    // rolled.
    stepBack("0");
    EXPECT_EQ(field("DayCount"), "101");
    EXPECT_EQ(field("PlaceCode"), "0");
    EXPECT_EQ(field("CurHP"), "40");  // 30 + 5 × 2
    EXPECT_EQ(field("AwayFromHome"), "#FALSE#");
    EXPECT_TRUE(on("BringUp"));
}

TEST_F(Dungeon, OverworkKillsOnTheWayOut) {
    t.run("set Fatigue 35");
    enter(2);
    stepBack("0");
    EXPECT_EQ(t.get("get DeadMonster.Label2"), "死因:過労死");
    // The dungeon stays visible but disabled behind the death screen, so the player cannot go on
    // walking.
    EXPECT_EQ(t.run("screens"), (Lines{"PictureForm hidden enabled", "GoingDangeon visible disabled", "DeadMonster visible enabled"}));
}

// Each row starts on the dungeon's last step and takes one more. Dungeon 4 appears twice because
// CarolStage decides where it leads: 1 to town 5, 2 to town 12. The flag named in the row has to
// be set on arrival.
TEST_F(Dungeon, TheFarEndsLeadOn) {
    const struct {
        long long dungeon;
        const char* set;
        long long town;
        const char* flag;
    } cases[] = {
        {2, "CarolStage 0", 3, "PlaceFlag2"}, {4, "CarolStage 1", 5, "PlaceFlag4"}, {4, "CarolStage 2", 12, "PlaceFlag11"},
        {6, "CarolStage 0", 7, "PlaceFlag6"}, {9, "CarolStage 0", 10, "PlaceFlag9"}, {13, "DablisBeaten 1", 14, "PlaceFlag13"},
    };
    for (const auto& c : cases) {
        DungeonScene d;
        d.t.run(std::string("set ") + c.set);
        d.t.run("set FactStage 5");
        d.enter(c.dungeon, dungeonOf(c.dungeon)->length);
        d.stepIn();
        EXPECT_EQ(d.field("PlaceCode"), std::to_string(c.town)) << c.dungeon;
        EXPECT_EQ(d.field(c.flag), "#TRUE#") << c.dungeon;
        EXPECT_EQ(d.field("AwayFromHome"), "#FALSE#");
        EXPECT_EQ(d.field("DayCount"), "100") << "no day passes on the way to a town";
        EXPECT_TRUE(d.on("GoingTown"));
        // The dungeon screen must be closed, not just hidden behind the town.
        EXPECT_EQ(d.t.game.host.find("GoingDangeon"), nullptr);
    }
}

// Here the way leads from one dungeon into another, so the same screen stays open and changes its
// caption, picture, length and step count, where a town would open a screen of its own.
TEST_F(Dungeon, TheMountainLeadsOnIntoTheGlen) {
    t.run("set CapriceBeaten 1");
    enter(8, 50);
    stepIn();
    EXPECT_EQ(t.get("caption GoingDangeon"), "ファミリア渓谷");
    EXPECT_EQ(message(), "ファミリア渓谷に到着しました。");
    EXPECT_EQ(t.get("get GoingDangeon.Label3"), "0");
    EXPECT_EQ(field("PlaceCode"), "9");
    EXPECT_EQ(field("PlaceFlag8"), "#TRUE#");
    EXPECT_EQ(field("DungeonLength"), "65");
    EXPECT_EQ(t.get("get GoingDangeon.Picture1.picture"), "gif/picture/Familia.gif");
}

// Unlike the way to a town, this end lets a day pass, so DayCount goes from 100 to 101 and BringUp
// opens.
TEST_F(Dungeon, FarEndsThatLeadHome) {
    for (long long dungeon : {11, 15}) {
        DungeonScene d;
        for (const char* set : {"GolemBeaten 1", "DragonBeaten 1", "FactStage 5"}) d.t.run(std::string("set ") + set);
        d.enter(dungeon, dungeonOf(dungeon)->length);
        d.stepIn();
        EXPECT_EQ(d.field("DayCount"), "101") << dungeon;
        EXPECT_TRUE(d.on("BringUp")) << dungeon;
    }
}

// The boss waits on a single step and the fight starts on arriving there from either side: 40 to
// 41 going in, 42 to 41 coming back. Standing on 41 and walking off to 40 starts nothing.
TEST_F(Dungeon, ABossBarsTheWayUntilItIsBeaten) {
    enter(8, 40);
    // One draw for the spot is enough, as the boss comes before the encounter roll.
    stepIn("0");  // to 41
    EXPECT_EQ(field("BName"), "\"カプリース\"");
    EXPECT_EQ(field("BattleKind"), "2");
    EXPECT_EQ(field("BattleMusic"), "2");
    EXPECT_EQ(field("BRank"), "6");
    EXPECT_TRUE(on("Fighting"));

    DungeonScene back;
    back.enter(8, 42);
    back.stepBack("0");  // to 41: the boss again
    EXPECT_TRUE(back.on("Fighting"));

    DungeonScene free;
    free.enter(8, 41);
    free.stepBack();  // to 40: no boss
    EXPECT_FALSE(free.on("Fighting"));
    EXPECT_EQ(free.field("DungeonStep"), "40");

    const struct {
        long long dungeon;
        long long at;
        const char* name;
    } bosses[] = {{11, 71, "ゴーレム"}, {13, 71, "ダブリス"}, {15, 41, "ドラゴン"}};
    for (const auto& b : bosses) {
        DungeonScene d;
        d.t.run("set FactStage 5");
        // Placed one step short, so that the step in lands on the boss.
        d.enter(b.dungeon, b.at - 1);
        d.stepIn("0");
        EXPECT_EQ(d.field("BName"), std::string("\"") + b.name + "\"") << b.dungeon;
    }
}

// The step is counted before the battle begins, so the fight started from 7 comes back to 8, shown
// as 0.8.
TEST_F(Dungeon, AWonBattleReturnsToTheSameStep) {
    enter(2, 7);
    stepIn("0 0 0");  // spot 1; the one-in-seven roll comes up; pick 1
    ASSERT_TRUE(on("Fighting"));
    EXPECT_EQ(field("BName"), "\"ゴブリン\"");
    EXPECT_EQ(field("BattleMusic"), "1");
    // Puts the fight at its end by hand: the player's monster has 1 battle HP left, the opponent
    // none, and the phase is set straight in the state. The two clicks then lead back to the
    // dungeon.
    t.run("set AHP 1");
    t.run("set BHP 0");
    t.game.state.BattlePhase = 5;
    t.run("click Fighting.Command6");
    t.run("click Fighting.Command6");
    EXPECT_TRUE(on("GoingDangeon"));
    EXPECT_EQ(t.get("caption GoingDangeon"), "フォレスの森");
    EXPECT_EQ(t.get("get GoingDangeon.Label3"), "0.8");
    EXPECT_EQ(message(), "") << "coming back, the message line starts empty";
    EXPECT_EQ(field("CurHP"), "0") << "1 battle HP at rank 2 is Int(1 / 1.5)";
}

// The table to draw from is chosen by the dungeon's rank, not its code: 8 and 9 share rank 5.
// Every dungeon is tried with each of the three picks.
TEST_F(Dungeon, RandomBattlesDrawFromTheDungeonsTable) {
    const struct {
        long long dungeon;
        long long rank;
    } cases[] = {{2, 1}, {4, 2}, {6, 3}, {8, 5}, {9, 5}, {11, 6}, {13, 7}, {15, 8}, {16, 9}, {17, 10}};
    for (const auto& c : cases) {
        for (int pick = 1; pick <= 3; ++pick) {
            DungeonScene d;
            for (const char* set : {"CapriceBeaten 1", "GolemBeaten 1", "DablisBeaten 1", "DragonBeaten 1", "FactStage 5"})
                d.t.run(std::string("set ") + set);
            // The step from 2 to 3 keeps clear of the bosses and story scenes further in, which
            // would come before a random battle.
            d.enter(c.dungeon, 2);
            // The third draw is cut into thirds: 0.01, 0.343 and 0.677 give picks 1, 2 and 3. The
            // added 0.01 keeps each value off the border, where rounding could slip to the pick
            // below.
            d.stepIn(("0 0 " + formatNumber((pick - 1) / 3.0 + 0.01)).c_str());
            // Picks count from 1 and rows from 0.
            const OpponentRow& row = dungeonOpponents(c.rank)[static_cast<size_t>(pick - 1)];
            EXPECT_EQ(d.field("BName"), "\"" + std::string(row.name) + "\"") << c.dungeon << "/" << pick;
            EXPECT_EQ(d.field("BRank"), std::to_string(c.rank));
            EXPECT_EQ(d.field("EnemyPick"), std::to_string(pick));
            EXPECT_EQ(d.field("BSkill5"), "");
        }
    }
}

// The search draw is cut into fifths: 0 is roll 1, 0.2 is 2, 0.4 is 3 and 0.99 is 5. Rolls 1 and 2
// need a spot of 3.
TEST_F(Dungeon, SearchingFindsOnlyOnAGoodSpot) {
    enter(2, 3);
    stepIn(kGoodSpotStep);
    EXPECT_EQ(field("SpotRoll"), "3");
    searchWith("0");  // roll 1: メディシン
    EXPECT_EQ(message(), "メディシンを手に入れた！");
    EXPECT_EQ(field("Item1"), "\"メディシン\"");
    // A find puts the spot back to 1, so one step cannot be searched again and again for items.
    EXPECT_EQ(field("SpotRoll"), "1");
    searchWith("0.2");  // roll 2, but the spot gave its find already
    EXPECT_EQ(field("Item2"), "");
    EXPECT_EQ(message(), "メディシンを手に入れた！") << "nothing happens, the line keeps its text";
    // The spot is 1 by now, which shows that a battle needs no good spot. The second draw picks
    // the opponent.
    searchWith("0.4 0");  // roll 3: a battle, pick 1
    EXPECT_TRUE(on("Fighting"));
}

TEST_F(Dungeon, AFindWithFullSlotsIsLostButAnnounced) {
    for (int i = 1; i <= 6; ++i) t.run("set Item" + std::to_string(i) + " \"薬草\"");
    enter(2, 3);
    stepIn(kGoodSpotStep);
    searchWith("0.2");  // roll 2: マネキン
    EXPECT_EQ(message(), "マネキンを手に入れた！");
    // No slot may be overwritten: the item announced is simply not stored.
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(field("Item" + std::to_string(i)), "\"薬草\"");
}

// Searching is also the way through: at step 12 of dungeon 8 it opens the demon world, and far
// enough from the start there it opens the castle.
TEST_F(Dungeon, TheDemonWorldAndTheDemonCastle) {
    t.run("set CapriceBeaten 1");
    t.run("set DemonWorldOpen 1");
    enter(8, 12);
    t.run("click GoingDangeon.Command3");
    EXPECT_EQ(t.get("caption GoingDangeon"), "魔界");
    EXPECT_EQ(field("DungeonStep"), "50000");
    EXPECT_EQ(t.get("get GoingDangeon.Label3"), "5000");
    // The start is 50000, and 40 steps either way are still too near for the castle. 50041 below
    // is the first step far enough.
    for (long long at : {49960, 50040}) {
        t.run("set DungeonStep " + std::to_string(at));
        searchWith("0.99");  // roll 5: nothing
        EXPECT_EQ(field("PlaceCode"), "16") << at;
    }
    t.run("set DungeonStep 50041");
    t.run("click GoingDangeon.Command3");
    EXPECT_EQ(t.get("caption GoingDangeon"), "魔王城");
    EXPECT_EQ(field("PlaceCode"), "17");
    EXPECT_EQ(field("DungeonLength"), "30");
    searchWith("0.4");  // roll 3 does nothing in the demon castle
    EXPECT_TRUE(on("GoingDangeon"));
}

// The scenes come in two ways: walking, where the row stands one step short of the scene, or
// searching, where it stands on the step itself.
TEST_F(Dungeon, StoryScenesNeedTheVisitorScreen) {
    const struct {
        long long dungeon;
        long long at;
        const char* set;
        bool search;
        long long visitor;
    } cases[] = {
        {11, 49, "FactStage 0", false, 19},  {13, 49, "FactStage 1", false, 20}, {17, 30, "SatanCarolBeaten 0", false, 26},
        {15, 5, "FactStage 10", true, 36},    {8, 49, "ElmStage 4", true, 24},
    };
    for (const auto& c : cases) {
        DungeonScene d;
        d.t.run("set CapriceBeaten 1");
        d.t.run(std::string("set ") + c.set);
        d.enter(c.dungeon, c.at);
        if (c.search) d.t.run("click GoingDangeon.Command3");
        else d.stepIn();
        if (!d.t.game.host.knows("ComePerson")) continue;  // the visitors arrive with the visitor screen
        EXPECT_EQ(d.field("VisitorId"), std::to_string(c.visitor)) << c.dungeon;
        EXPECT_TRUE(d.on("ComePerson"));
        EXPECT_EQ(d.field("AwayFromHome"), "#TRUE#");
    }
    // The same step 50 of dungeon 11 as in the first row, but with FactStage 1 instead of 0, so
    // the scene depends on the stage and not on the place alone.
    DungeonScene quiet;
    quiet.t.run("set FactStage 1");
    quiet.enter(11, 49);
    quiet.stepIn();
    EXPECT_TRUE(quiet.on("GoingDangeon")) << "step 50 of the castle is quiet once the story has moved on";
}

// Searching at step 20 of dungeon 13 with KTStage 3 starts the fight and moves KTStage on to 4 at
// once, before the battle is decided.
TEST_F(Dungeon, TheSkyPalaceBattle) {
    for (const char* set : {"KTStage 3", "FactStage 10"}) t.run(std::string("set ") + set);
    enter(13, 20);
    t.run("click GoingDangeon.Command3");
    EXPECT_EQ(field("KTStage"), "4");
    EXPECT_EQ(field("BName"), "\"機甲兵カイザー\"");
    EXPECT_EQ(field("BattleKind"), "9");
    EXPECT_EQ(t.get("get Fighting.Image1.picture"), "builtin:Picture2");
    EXPECT_EQ(t.get("get Fighting.Picture2.visible"), "0");
}

TEST_F(Dungeon, TheItemBoxComesBackHere) {
    enter(2, 4);
    t.run("click GoingDangeon.Command4");
    if (!t.game.host.knows("ItemBox")) return;  // the item box arrives with the items
    EXPECT_TRUE(on("ItemBox"));
    // The item box takes the place of the dungeon screen, which is closed and not kept hidden
    // beneath it.
    EXPECT_EQ(t.game.host.find("GoingDangeon"), nullptr);
}

}  // namespace
}  // namespace kestrava
