// The battle engine, driven tick by tick with given random draws, and the
// battle finish's return table.
#include <gtest/gtest.h>

#include "battle/combatant.h"
#include "battle/fighting.h"
#include "data/opponent.h"
#include "skills/skill_file.h"
#include "state/shift_jis.h"
#include "support/test_game.h"

namespace kestrava {
namespace {

using testing::TestGame;
using Lines = std::vector<std::string>;

// A skill file of the test's own, so the engine's rules are tested apart
// from the values of the game's built-in skills.
struct TestSkill {
    // Also the name of the file under Skill/, so a monster's slot finds the skill by this text.
    const char* name;
    const char* kind;
    const char* element;
    const char* effect1;
    const char* stat1;
    // For a damaging effect this multiplies half the attacker's attack: 40 × 2 / 2 gives 40, from
    // which half the target's defence is then taken.
    double amount1;
    // The highest hit roll that still hits. Rolls run from 1 to 101, so even 100 leaves one roll
    // that misses.
    int accuracy;
    // The SP paid is cost × rank / 2: a cost of 40 takes 20 SP at rank 1 and 200 at rank 10.
    double cost;
    // With this default, the step after the first effect just ends the action.
    const char* effect2 = "なし";
    const char* stat2 = "攻撃力";
    double amount2 = 0;
};

// The plain attack and the guard are reached as actions 1 and 7 without setting a slot. The tests
// reach other skills through a slot, and the slot decides the action number: Skill1 is action 2,
// Skill3 is action 5, Skill4 is action 6 and Skill7 is action 11.
const TestSkill kSkills[] = {
    {"通常攻撃", "近接攻撃", "無属性", "敵にダメージ", "攻撃力", 2, 100, 0},
    {"防御", "防御技", "無属性", "なし", "攻撃力", 0, 100, 0},
    {"回避", "回避技", "無属性", "なし", "攻撃力", 0, 100, 0},
    {"半々", "近接攻撃", "無属性", "敵にダメージ", "攻撃力", 2, 50, 0},
    {"火球", "間接攻撃", "火属性", "敵にダメージ", "攻撃力", 2, 100, 0},
    {"そよ風", "間接攻撃", "無属性", "敵にダメージ", "攻撃力", 0, 100, 0},
    {"毒霧", "間接攻撃", "無属性", "毒を付加", "攻撃力", 1, 100, 0},
    {"痺れ粉", "間接攻撃", "無属性", "麻痺を付加", "攻撃力", 1, 100, 0},
    {"子守唄", "間接攻撃", "無属性", "睡眠を付加", "攻撃力", 1, 100, 0},
    {"目隠し", "間接攻撃", "無属性", "盲目を付加", "攻撃力", 1, 100, 0},
    {"大振り", "近接攻撃", "無属性", "敵にダメージ", "攻撃力", 2, 100, 40},
    {"奥義", "必殺技", "無属性", "敵にダメージ", "攻撃力", 4, 100, 0},
    {"転生神炎", "必殺技", "火属性", "自分にダメージ", "攻撃力", 0.5, 100, 0, "敵にダメージ", "攻撃力", 2},
    {"試練の毒霧", "必殺技", "毒属性", "敵にダメージ", "攻撃力", 2, 100, 0, "敵攻撃力減少", "攻撃力", 1},
    {"二段打ち", "近接攻撃", "無属性", "敵にダメージ", "攻撃力", 2, 100, 0, "敵にダメージ", "攻撃力", 2},
    {"謎の技", "近接攻撃", "無属性", "空を飛ぶ", "攻撃力", 2, 100, 0},
};

// Draws for one chosen action: who acts and which action (1 to 11).
std::string choice(char side, int action) {
    // Two draws in the order the step takes them, first the side and then the action. Adding 0.01
    // puts the second draw inside the action's own eleventh instead of on its edge: action 5 gives
    // 4 / 11 + 0.01, about 0.374, and 0.374 × 11 is about 4.11, well between 4 and 5.
    return std::string(side == 'A' ? "0" : "0.99") + " " + formatNumber((action - 1) / 11.0 + 0.01);
}
// The draw that makes the hit roll r (1 to 101).
std::string hitRoll(int r) { return formatNumber((r - 1) / 101.0 + 0.001); }

// HP 50, SP 20, attack 30 and defence 20 stand behind most sums below. A plain attack by the
// scene's monster does 40 - 20 / 2 = 30 to it, and its own plain attack does 30 - 20 / 2 = 20 in
// return.
const OpponentRow kOpponent = {"テスト", 50, "無属性", 20, 30, 20, 10, 10, {"", "", "", "", "", "", ""}, "gif/Mon1.gif"};

// A monster and its opponent on the battle screen. Cases that need a fresh
// battle of their own make another scene.
class BattleScene {
public:
    // Writes the skill files first, then makes the monster and overwrites its abilities, so that a
    // test can change any of these fields before start() copies them into the battle.
    BattleScene() {
        for (const TestSkill& k : kSkills) {
            // A new state for each row, so no field of the previous skill can slip into the next
            // file.
            GameState s;
            s.SkillName = k.name;
            s.SkillKind = k.kind;
            s.SkillRank = 1;
            s.SkillElement = k.element;
            s.SkillNature = "その他技";
            s.Effect1 = k.effect1;
            s.Effect1Stat = k.stat1;
            s.Effect1Amount = k.amount1;
            s.Effect2 = k.effect2;
            s.Effect2Stat = k.stat2;
            s.Effect2Amount = k.amount2;
            s.Effect3 = "なし";
            s.Effect3Stat = "攻撃力";
            s.Effect3Amount = 0;
            s.SkillAccuracy = k.accuracy;
            s.SkillCost = k.cost;
            // The ASSERT macros return from the function and so cannot be used in a constructor; a
            // failed write is reported and the loop goes on.
            EXPECT_TRUE(writeSkillFile(s, t.folder));
        }
        t.createMonster("ポチ", "竜族", "0 0 0 0 0 0 0.9");
        // Fixed values replace what creation gave, so damage can be worked out by hand. BattleKind
        // 4 leads back to BringUp after a win and after a loss, with money and rank untouched,
        // which suits tests that are not about the finish.
        for (const char* set : {"Stamina 60", "CurHP 60", "Attack 40", "Defense 20", "Speed 10", "Spirit 30", "Intellect 10",
                                "Rank 1", "BgmOn #TRUE#", "SoundOn #TRUE#", "AutoBattleInterval 250", "BattleKind 4", "BattleMusic 3"})
            t.run(std::string("set ") + set);
    }

    // Side B from the row, the setup, the battle screen shown, "Fight!" and
    // the first tick, which only enters phase 1.
    void start(const OpponentRow& row = kOpponent) {
        // Side B is filled before the setup runs, and the battle screen is shown before BringUp
        // closes, so one of the two is open throughout.
        t.game.host.dispatch([&] {
            fillSideB(t.game.state, row, 1);
            setUpCombatants(t.game, true);
            t.game.host.show("Fighting");
            t.game.host.close("BringUp");
        });
        t.run("click Fighting.Command1");
        // Reading the sounds also empties the record, so a later check sees just what came after
        // the start.
        t.run("sounds");
        step();
        // A failed ASSERT here leaves start() but not the test that called it, which then runs on
        // with a battle in the wrong phase.
        ASSERT_EQ(field("BattlePhase"), "1");
    }
    // A battle against a foe too strong to fall, with side A knowing the
    // special move "奥義" and at the given HP.
    void startWithSpecialMove(int hp) {
        set("Skill7 \"奥義\"");
        // A copy, so the row shared by all tests keeps its HP of 50.
        OpponentRow row = kOpponent;
        row.hp = 5000;
        // The HP has to be set after this call, because the setup fills AHP from CurHP and would
        // overwrite it.
        start(row);
        set("AHP " + std::to_string(hp));
    }
    // Moves the battle on by one step through a button, with no timer involved. The draws go in
    // before the click, since the step takes them while it runs.
    void step(const std::string& draws = "") {
        if (!draws.empty()) t.run("random " + draws);
        t.run("click Fighting.Command6");
    }
    std::string message() { return t.get("get Fighting.Label1"); }
    std::string field(const std::string& name) { return t.get("state " + name); }
    void set(const std::string& s) { t.run("set " + s); }

    // Each scene has a game of its own, which is why a test may build several scenes without one
    // battle touching another.
    TestGame t;
};

// gtest makes a new fixture object for each test, so every TEST_F begins with a fresh scene.
// BattleScene is a separate base because testing::Test is abstract, and loops below need plain
// scenes they can construct themselves.
class Battle : public ::testing::Test, public BattleScene {};

TEST_F(Battle, SetupFillsBothSidesFromTheMonsterAndTheRow) {
    // Below the Stamina of 60, to show that the battle's maximum comes from the current HP and not
    // from Stamina.
    t.run("set CurHP 45");
    t.run("set Skill1 \"火球\"");
    // Both counters are given leftovers before the setup, which has to clear them.
    t.run("set APoisonTurns 3");
    t.run("set BSleepTurns 2");
    start();
    // The "state" command gives text in quotes, while "get" gives a control's caption bare, as the
    // LBLAName check further down shows.
    EXPECT_EQ(field("AName"), "\"ポチ\"");
    EXPECT_EQ(field("AHP"), "45");
    EXPECT_EQ(field("AMaxHP"), "45") << "a wounded monster cannot heal above its starting HP";
    EXPECT_EQ(field("ASP"), "30");
    EXPECT_EQ(field("ASkill1"), "\"火球\"");
    EXPECT_EQ(field("ASkill2"), "") << "an empty slot stays empty";
    EXPECT_EQ(field("AElement"), "\"無属性\"");
    EXPECT_EQ(field("ABaseAttack"), "40");
    EXPECT_EQ(field("BMaxSP"), "20");
    EXPECT_EQ(field("BBaseDefense"), "20");
    EXPECT_EQ(field("APoisonTurns"), "0") << "nothing of the last battle carries over";
    EXPECT_EQ(field("BSleepTurns"), "0");
    EXPECT_EQ(field("AHasPicture"), "#FALSE#");
    EXPECT_EQ(t.get("get Fighting.Picture1.picture"), "");
    EXPECT_EQ(t.get("get Fighting.Picture2.picture"), "gif/Mon1.gif");
    EXPECT_EQ(t.get("get Fighting.LBLAName"), "ポチ");
    EXPECT_EQ(t.get("get Fighting.LBLBHP"), "50");
    EXPECT_EQ(t.get("get Fighting.Command1.visible"), "0");
    // Taken from the AutoBattleInterval that the scene sets.
    EXPECT_EQ(t.get("get Fighting.Timer1.interval"), "250");
}

TEST_F(Battle, FightStartsTheMusicAndTheTimer) {
    // Done by hand instead of with start(), which would already have pressed "Fight!" and emptied
    // the sounds that are checked here.
    t.game.host.dispatch([&] {
        fillSideB(t.game.state, kOpponent, 1);
        setUpCombatants(t.game, true);
        t.game.host.show("Fighting");
    });
    EXPECT_EQ(t.get("get Fighting.Label1"), "Fight!");
    EXPECT_EQ(t.get("get Fighting.Timer1.enabled"), "0");
    t.run("sounds");
    t.run("click Fighting.Command1");
    EXPECT_EQ(t.run("sounds"), (Lines{"open Midi/folded.mid alias bgm", "play bgm"}));
    EXPECT_EQ(t.get("get Fighting.Timer1.enabled"), "1");
    set("BgmOn #FALSE#");
    // Fires the real timer where step() would click Command6; both must bring the battle from its
    // entry to phase 1.
    EXPECT_EQ(t.get("tick Fighting.Timer1"), "ticked 1") << "the timer's tick is a step";
    EXPECT_EQ(field("BattlePhase"), "1");
}

// Follows one action through its phases: phase 1 chooses side and action, phase 2 rolls the hit
// and applies the first effect, phase 3 looks for a fallen side before going on, and phase 10
// holds the closing line until the finish sets the phase back to 0.
TEST_F(Battle, APlainAttackFromChoiceToTheWin) {
    // 30 HP is exactly the damage of one plain attack, so the foe lands on 0 and not below it.
    start({"弱い敵", 30, "無属性", 5, 10, 20, 10, 10, {}, ""});
    step(choice('A', 1));
    EXPECT_EQ(message(), "ポチの通常攻撃！");
    EXPECT_EQ(field("BattlePhase"), "2");
    step(hitRoll(1));
    EXPECT_EQ(message(), "弱い敵に30のダメージ！");  // 40 - 20 / 2
    EXPECT_EQ(field("BHP"), "0");
    EXPECT_EQ(field("BattlePhase"), "3");
    // The foe has been at 0 HP since the hit, but the win is declared in this separate step.
    step();
    EXPECT_EQ(message(), "ポチの勝利！");
    EXPECT_EQ(field("BattleWon"), "1");
    EXPECT_EQ(field("BattlePhase"), "10");
    t.run("sounds");
    step();  // the finish
    EXPECT_EQ(t.run("sounds"), (Lines{"stop sounde", "close sounde", "stop bgm", "close bgm"}));
    EXPECT_EQ(field("BattlePhase"), "0");
    // Fighting is gone from the list, and kind 4 has brought BringUp back.
    EXPECT_EQ(t.run("screens"), (Lines{"PictureForm hidden enabled", "BringUp visible enabled"}));
}

// A roll equal to the accuracy hits and the next higher one misses.
TEST_F(Battle, TheHitTestAtTheAccuracyEdge) {
    set("Skill1 \"半々\"");
    start();
    step(choice('A', 2));
    step(hitRoll(50));
    // 50 - 30 = 20 HP are left after the hit.
    EXPECT_EQ(field("BHP"), "20") << "50 against 50 hits";
    step();  // the second effect is なし: the action ends
    // The choice is possible again because the previous step returned the battle to phase 1.
    step(choice('A', 2));
    step(hitRoll(51));
    EXPECT_EQ(message(), "ポチは攻撃に失敗した！");
    EXPECT_EQ(field("BHP"), "20");
    EXPECT_EQ(field("BattlePhase"), "1") << "a miss skips the end of the action";
}

// The defender's evade factor divides the attacker's roll, so in this engine a higher factor makes
// a hit more likely.
TEST_F(Battle, EvasionHalvesTheRollAndBlindnessAlwaysMisses) {
    set("Skill1 \"半々\"");
    start();
    set("BEvadeFactor 2");
    step(choice('A', 2));
    step(hitRoll(100));
    EXPECT_EQ(field("BHP"), "20") << "100 / 2 is not above 50: the evading side is hit";
    step();
    set("ABlindTurns 2");
    // Choosing the action uses up one blind turn and sets the sight factor to 0. The plain attack
    // has accuracy 100 and the next roll is the lowest, so nothing but the blindness can make it
    // miss.
    step(choice('A', 1));
    EXPECT_EQ(field("ASightFactor"), "0");
    EXPECT_EQ(field("ABlindTurns"), "1");
    step(hitRoll(1));
    EXPECT_EQ(message(), "ポチは攻撃に失敗した！");
}

// The guard's counter is set at the choice, but its reduction is worked out in the after-effect of
// a later action. The first blow therefore lands in full and the second one is reduced.
TEST_F(Battle, AGuardLowersTheDamageTaken) {
    start();
    step(choice('A', 7));  // A guards: 6 counts
    EXPECT_EQ(message(), "ポチの防御！");
    EXPECT_EQ(field("AGuardTurns"), "6");
    step(hitRoll(1));  // "なし": the action ends at once
    EXPECT_EQ(field("BattlePhase"), "1");
    step(choice('B', 1));
    step(hitRoll(1));
    // B's attack 30 - 0 guard yet - A's defence 20 / 2: the guard counts from the next after-effect.
    EXPECT_EQ(field("AHP"), "40");
    // These two values appear after B's first blow: the reduction is now in force and one of the
    // six counts is spent.
    EXPECT_EQ(field("AGuardReduction"), "40");
    EXPECT_EQ(field("AGuardTurns"), "5");
    // The second effect is "なし", so this step just returns to phase 1.
    step();
    step(choice('B', 1));
    step(hitRoll(1));
    // The result of -20 is raised to 1, which takes the HP from 40 to 39.
    EXPECT_EQ(field("AHP"), "39") << "30 - 40 - 10 is below 1: every effect does at least 1";
}

// The fire skill would do 40 × 2 / 2 - 10 = 30 without an element. The factor is applied to that
// result: 30 × 1.5 = 45 against ice and 30 × 0.5 = 15 against water.
TEST_F(Battle, ElementsStrengthenAndWeaken) {
    const struct {
        const char* element;
        const char* damage;
    } cases[] = {{"氷属性", "45"}, {"水属性", "15"}, {"無属性", "30"}};
    for (const auto& c : cases) {
        BattleScene fresh;
        fresh.set("Skill3 \"火球\"");
        OpponentRow row = kOpponent;
        // Enough HP that no case comes near a knock-out.
        row.hp = 500;
        row.element = c.element;
        fresh.start(row);
        fresh.step(choice('A', 5));
        fresh.step(hitRoll(1));
        EXPECT_EQ(fresh.message(), std::string("テストに") + c.damage + "のダメージ！") << c.element;
    }
}

// Covers the three outcomes around zero for a skill that strikes its own user first: a negative
// result heals, while exactly 0 is still reported as damage and changes nothing.
TEST_F(Battle, TheRebirthFlameMayHealItsUser) {
    set("Skill7 \"転生神炎\"");
    start();
    set("AHP 10");
    set("AAttack 0");  // floored to 1 at the tick
    // At 10 HP the special move is allowed, since 10 × 3 = 30 is below the maximum of 60.
    step(choice('A', 11));
    EXPECT_EQ(message(), "ポチの転生神炎！");
    step(hitRoll(1));
    // 1 × 0.5 / 2 - 20 / 2 = -9.75, floored to -10, and no floor of 1 for
    // this skill's self-damage: it heals 10.
    EXPECT_EQ(message(), "ポチの体力が10回復した！");
    EXPECT_EQ(field("AHP"), "20");
    // The second effect is 1 × 2 / 2 - 10 = -9, which is raised to 1 because it strikes the
    // opponent.
    step();
    EXPECT_EQ(message(), "テストに1のダメージ！") << "its other effects keep the floor of 1";

    // Another scene, so that AAttack is back at 40 and no earlier healing counts.
    BattleScene zero;
    zero.set("Skill7 \"転生神炎\"");
    zero.start();
    zero.set("AHP 5");
    zero.step(choice('A', 11));
    zero.step(hitRoll(1));  // 40 × 0.5 / 2 - 10 = 0
    EXPECT_EQ(zero.message(), "ポチに0のダメージ！");
    EXPECT_EQ(zero.field("AHP"), "5");
}

// A disabled side loses a turn, and a count, when the draw picks that side. The opponent's actions
// leave the counter as it is.
TEST_F(Battle, ParalysisAndSleepCostOnlyTheTurnsTheSideIsChosen) {
    set("Skill3 \"痺れ粉\"");
    set("Skill4 \"子守唄\"");
    start();
    step(choice('A', 5));
    // The step takes two draws, one for the hit and one for the turns. As draws stay below 1,
    // Int(8 × r + 4) gives 4 to 11 turns.
    step(hitRoll(1) + " 0");  // hit; paralysis turns Int(8 × 0 + 4) = 4
    EXPECT_EQ(message(), "テストは身体が麻痺した！");
    EXPECT_EQ(field("BParalysisTurns"), "4");
    EXPECT_EQ(field("BCondition"), "\"麻痺\"");
    step();
    step(choice('A', 1));  // A acting does not count B's turns
    step(hitRoll(1));
    step();
    EXPECT_EQ(field("BParalysisTurns"), "4");
    // B is picked, so its count drops from 4 to 3. The action number in the draw makes no
    // difference, and the phase stays 1 because no action follows.
    step(choice('B', 1));
    EXPECT_EQ(message(), "テストは体が痺れて動けない！");
    EXPECT_EQ(field("BParalysisTurns"), "3");
    EXPECT_EQ(field("BattlePhase"), "1");

    step(choice('A', 6));
    // Int(5 × r + 1) gives 1 to 5 turns, and 0.99 reaches the upper end.
    step(hitRoll(1) + " 0.99");  // sleep turns Int(5 × 0.99 + 1) = 5
    EXPECT_EQ(field("BSleepTurns"), "5");
    step();
    // B is now both paralysed and asleep, so the message shows which condition is checked first.
    step(choice('B', 1));
    EXPECT_EQ(message(), "テストは体が痺れて動けない！") << "paralysis is looked at first";
}

// Poison is counted at the end of an action and just for the side that acted. A's own action, the
// one that poisons B, therefore costs B nothing yet.
TEST_F(Battle, PoisonHurtsAtTheEndOfThePoisonedSidesOwnAction) {
    set("Skill3 \"毒霧\"");
    start();
    step(choice('A', 5));
    step(hitRoll(1) + " 0.5");  // poison turns 3
    EXPECT_EQ(field("BPoisonTurns"), "3");
    step();  // A's action ends: A is not poisoned
    EXPECT_EQ(field("BHP"), "50");
    // A guard does no damage and ends after its first effect, so the single HP lost can come from
    // nothing but the poison.
    step(choice('B', 7));  // B guards: "なし" ends its action at once
    step(hitRoll(1));
    EXPECT_EQ(message(), "テストは毒によるダメージを受けた！");
    EXPECT_EQ(field("BHP"), "49");  // rank 1 × rank 1
    EXPECT_EQ(field("BPoisonTurns"), "2");
}

// Traces SP through four attacks: 30 - 20 = 10, then 10.5 - 20 = -9.5, then a stagger because SP
// is below 0, and last a cost so large that the lower limit shows.
TEST_F(Battle, SpBelowZeroStaggersAndStopsAtMinus150) {
    set("Skill1 \"大振り\"");
    OpponentRow row = kOpponent;
    // The skill does 30 a time, so the foe outlasts the test and 940 HP stands for two hits.
    row.hp = 1000;
    start(row);
    step(choice('A', 2));
    step(hitRoll(1));
    EXPECT_EQ(field("ASP"), "10");  // 30 - 40 × rank 1 / 2
    step();                         // the end of the action recovers rank / 2
    EXPECT_EQ(field("ASP"), "10.5");
    step(choice('A', 2));
    step(hitRoll(1));
    EXPECT_EQ(field("ASP"), "-9.5") << "a cost that drives SP below 0 still takes full effect";
    EXPECT_EQ(field("BHP"), "940");
    step();
    // The last action's end has brought SP to -9, still below 0. The skill is chosen as usual, and
    // the stagger comes in the next step in place of the hit.
    step(choice('A', 2));
    step(hitRoll(1));
    EXPECT_EQ(message(), "ポチはよろめいた！");
    EXPECT_EQ(field("BHP"), "940");
    // -9 + 0.5 = -8.5: the recovery of rank / 2 is added and the cost of 20 is not taken.
    EXPECT_EQ(field("ASP"), "-8.5") << "no SP is paid, and the action's end recovers";
    EXPECT_EQ(field("BattlePhase"), "1");

    set("ARank 10");
    set("ASP 0");
    // SP of exactly 0 does not stagger, so the attack goes ahead and its cost is paid down to the
    // limit.
    step(choice('A', 2));
    step(hitRoll(1));  // 40 × 10 / 2 = 200
    EXPECT_EQ(field("ASP"), "-150");
}

// The condition is HP × 3 < maximum HP, strictly, so a third exactly is not low enough.
TEST_F(Battle, TheSpecialMoveNeedsHpBelowAThird) {
    set("Skill7 \"奥義\"");
    set("Stamina 90");
    set("CurHP 90");
    OpponentRow row = kOpponent;
    row.hp = 1000;
    // Stamina and CurHP must be 90 before this, because the setup takes the battle's maximum from
    // CurHP.
    start(row);
    set("AHP 30");
    step(choice('A', 11));
    EXPECT_EQ(message(), "ポチは攻撃に失敗した！") << "30 × 3 is not below 90";
    set("AHP 29");
    // The refused move left the battle in phase 1, so the choice can be repeated. This time 29 × 3
    // = 87 is below 90.
    step(choice('A', 11));
    EXPECT_EQ(message(), "ポチの奥義！");
}

// Channel "sounde" holds one sound at a time: a later sound stops and closes the earlier one
// before it opens its own file.
TEST_F(Battle, TheSpecialMoveSoundAndTheDamageSounds) {
    // 1 HP lets the special move through, and the foe's 5000 HP outlast all the large hits below.
    startWithSpecialMove(1);
    step(choice('A', 11));
    EXPECT_EQ(t.run("sounds"), (Lines{"open wave/hissatsu.wav alias sounde", "play sounde"}))
        << "the first sound of a battle opens the channel without closing anything";
    step(hitRoll(1));
    // 40 × 4 / 2 - 10 = 70 damage, which falls in the smallest size.
    EXPECT_EQ(t.run("sounds"), (Lines{"stop sounde", "close sounde", "open wave/Sdamage.wav alias sounde", "play sounde"}));
    step();
    // Against a defence of 20: attack 309 does 299, 310 does 300, 610 does 600.
    const std::pair<int, const char*> sizes[] = {{309, "wave/Sdamage.wav"}, {310, "wave/Mdamage.wav"}, {610, "wave/Ldamage.wav"}};
    // The sound changes at exactly 300 and 600 damage, so the attacks sit right at those edges.
    for (auto [attack, sound] : sizes) {
        set("AAttack " + std::to_string(attack));
        step(choice('A', 1));
        // Discards whatever the choice has sent, leaving the sounds of the hit alone.
        t.run("sounds");
        step(hitRoll(1));
        const Lines sent = t.run("sounds");
        // Must stop the test on failure, since sent[2] is read next. The four lines are stop,
        // close, open and play.
        ASSERT_EQ(sent.size(), 4u) << attack;
        EXPECT_EQ(sent[2], std::string("open ") + sound + " alias sounde") << attack;
        step();
    }
    set("SoundOn #FALSE#");
    step(choice('A', 1));
    step(hitRoll(1));
    // With sound off not even the stop and close lines are sent.
    EXPECT_TRUE(t.run("sounds").empty());
}

// When both HP are 0 at the check, side A's fall counts first.
TEST_F(Battle, BothSidesDownMeansSideALoses) {
    set("Skill1 \"二段打ち\"");
    start();
    set("AHP 0");
    // Side A is at 0 HP already while it chooses and strikes; the fall is not looked at before the
    // step that follows the effect.
    step(choice('A', 2));
    step(hitRoll(1));
    set("BHP 0");
    // The skill has a second damaging effect, but the check for a fallen side comes ahead of it
    // and ends the battle.
    step();
    EXPECT_EQ(message(), "テストの勝利！");
    EXPECT_EQ(field("BattleWon"), "0");
}

// This special move replaces its first effect with a trial on its own user: a total of 999 or more
// leaves the HP alone, and 998 drops it to 1.
TEST_F(Battle, TheTrialSparesAMonsterOf999) {
    // 2997 / 3 = 999 and 2994 / 3 = 998, one on either side of the limit.
    for (auto [stamina, survives] : {std::pair{2997, true}, std::pair{2994, false}}) {
        BattleScene fresh;
        // 999 or 998 in all: stamina / 3 plus the five abilities (0 here).
        for (const char* s : {"Attack 0", "Defense 0", "Speed 0", "Spirit 0", "Intellect 0", "Skill7 \"試練の毒霧\""}) fresh.set(s);
        fresh.set("Stamina " + std::to_string(stamina));
        fresh.set("CurHP 100");
        // The abilities and Stamina are set before the setup, while AHP and AMaxHP belong to the
        // battle and can be set just after it.
        fresh.start();
        fresh.set("AHP 30");
        fresh.set("AMaxHP 1000");
        fresh.step(choice('A', 11));
        fresh.step(hitRoll(1));
        EXPECT_EQ(fresh.field("TrialTotal"), survives ? "999" : "998");
        EXPECT_EQ(fresh.field("AHP"), survives ? "30" : "1");
        // The first pulse is the flash of the special move itself. A monster that fails the trial
        // gets a second one, for the blow.
        EXPECT_EQ(fresh.t.get("get Fighting.Picture1.pulse"), survives ? "1 flash" : "2 hit") << "the trial strikes the monster";
        EXPECT_EQ(fresh.field("BHP"), "50") << "the trial takes the place of the first effect";
        EXPECT_EQ(fresh.field("BattlePhase"), "3");
        // The second effect still follows the trial in both cases, as phase 3 above promised.
        fresh.step();
        EXPECT_EQ(fresh.message(), "テストは攻撃力が減少した！") << "1 HP is not a knock-out";
    }
}

TEST_F(Battle, NothingAndUnknownEffectsEndTheAction) {
    set("Skill1 \"謎の技\"");
    set("Skill3 \"そよ風\"");
    start();
    step(choice('A', 2));
    step(hitRoll(1));
    // The text is still the one from the choice, since the effect wrote nothing over it.
    EXPECT_EQ(message(), "ポチの謎の技！") << "an unknown effect gives no message";
    EXPECT_EQ(field("BattlePhase"), "1");
    // The skill's multiplier is 0, so the sum is 0 - 10 and the floor of 1 decides.
    step(choice('A', 5));
    step(hitRoll(1));
    EXPECT_EQ(message(), "テストに1のダメージ！") << "at least 1";
    step();
    EXPECT_EQ(field("BattlePhase"), "1") << "a second effect of なし ends the action";
}

// No file of this name was written. The failure shows in the choice step itself, before any hit
// roll, and the battle stays in phase 1.
TEST_F(Battle, AMissingSkillFileIsAFailedAction) {
    set("Skill1 \"幻の技\"");
    start();
    step(choice('A', 2));
    EXPECT_EQ(message(), "ポチは攻撃に失敗した！");
    EXPECT_EQ(field("BattlePhase"), "1");
}

// The skill file as it stands at each action decides that action: edited in
// place, replaced by another file or removed between two actions.
TEST_F(Battle, EachActionReadsItsSkillFileAsItStandsThen) {
    // Put in the player's folder directly and not through writeSkillFile(), so that the test
    // controls the file's bytes and how it is replaced.
    const std::filesystem::path file = t.folder.playerDir() / "Skill/可変.kss";
    // Versions of one size: only the damage multiplier differs.
    auto version = [](int amount) {
        // Skill files are Shift_JIS with CRLF line ends. A one-digit amount keeps the size equal,
        // so a change cannot be noticed by the file's size.
        return utf8ToShiftJis("\"可変\",\"近接攻撃\",1\r\n\"無属性\",\"その他技\"\r\n\"敵にダメージ\"\r\n\"攻撃力\"," +
                              std::to_string(amount) + "\r\n\"なし\"\r\n\"攻撃力\",0\r\n\"なし\"\r\n\"攻撃力\",0\r\n100,0\r\n")
            .value();
    };
    // Plays one whole action and takes the message before the closing step can change it.
    auto act = [&] {
        step(choice('A', 2));
        step(hitRoll(1));
        const std::string said = message();
        step();  // the second effect, "なし", ends the action
        return said;
    };
    testing::writeFile(file, version(2));
    set("Skill1 \"可変\"");
    OpponentRow row = kOpponent;
    // The four hits add up to 30 + 30 + 70 + 110 = 240, far from a knock-out.
    row.hp = 5000;
    start(row);
    EXPECT_EQ(act(), "テストに30のダメージ！");  // 40 × 2 / 2 less half the defence of 20
    // The same file is read twice without a change, so the next check starts from a skill that has
    // already been used.
    EXPECT_EQ(act(), "テストに30のダメージ！");
    testing::writeFile(file, version(4));
    // 40 × 4 / 2 - 10 = 70.
    EXPECT_EQ(act(), "テストに70のダメージ！") << "rewritten in place";
    testing::writeFile(file.string() + ".new", version(6));
    // The rename puts a different file under the same name, where the write before changed the
    // contents of the existing one.
    std::filesystem::rename(file.string() + ".new", file);
    // 40 × 6 / 2 - 10 = 110.
    EXPECT_EQ(act(), "テストに110のダメージ！") << "replaced by another file";
    std::filesystem::remove(file);
    step(choice('A', 2));
    EXPECT_EQ(message(), "ポチは攻撃に失敗した！") << "removed";
    EXPECT_EQ(field("BattlePhase"), "1");
}

// Side B recovers although side A acted: abilities below their starting value gain 1 at the end of
// the action.
TEST_F(Battle, LoweredAbilitiesRecoverToTheirStartAndAreFlooredAtOne) {
    start();
    set("BAttack -5");
    set("BDefense 12");
    step(choice('A', 7));
    EXPECT_EQ(field("BAttack"), "1") << "abilities are floored at every tick";
    step(hitRoll(1));  // A's guard: "なし", the end of the action
    // Floored from -5 to 1 at the tick, then 1 + 1 = 2 on the way back to 30. Defence goes from 12
    // to 13 on the way to 20.
    EXPECT_EQ(field("BAttack"), "2");
    EXPECT_EQ(field("BDefense"), "13");
    EXPECT_EQ(field("BSP"), "20") << "SP recovery stops at the maximum";
}

// The finish by origin and outcome.
struct ReturnCase {
    // The BattleKind, which tells the finish where the battle came from.
    int kind;
    bool won;
    const char* next;  // the screen that opens, if the game has it
    // 30 means the HP left in the battle was written back to the monster; 60 means it kept what it
    // had before.
    const char* curHP;
    const char* money;
    const char* rank;
};

// Checks what each kind of battle does to HP, money and rank, and which screen follows. Every row
// starts with 1000 money, rank 1, CurHP 60 and an opponent of rank 3.
TEST_F(Battle, TheReturnTable) {
    // Among the wins, kinds 2, 8 and 12 carry the battle's 30 HP home, while kinds 1, 4 and 6
    // leave the 60 untouched. No lost row changes CurHP. A win of kind 1 pays 100 and gives the
    // opponent's rank, 3.
    const ReturnCase cases[] = {
        {1, true, "", "60", "1100", "3"},  {1, false, "", "60", "1000", "1"},
        {2, true, "", "30", "1000", "1"},  {2, false, "DeadMonster", "60", "1000", "1"},
        {4, true, "BringUp", "60", "1000", "1"}, {4, false, "BringUp", "60", "1000", "1"},
        {6, true, "", "60", "1000", "11"}, {8, true, "BringUp", "30", "1000", "1"},
        {8, false, "DeadMonster", "60", "1000", "1"}, {12, true, "BringUp", "30", "1000", "1"},
        {11, false, "DeadMonster", "60", "1000", "1"},
    };
    for (const auto& c : cases) {
        BattleScene b;
        b.set("BattleKind " + std::to_string(c.kind));
        b.set("Money 1000");
        b.set("Rank 1");
        b.start();
        b.set("BRank 3");
        b.set("AHP 30");
        // For a lost battle this replaces the 30 HP set just before.
        b.set(c.won ? "BHP 0" : "AHP 0");
        // Jumps to the check for a fallen side without playing an action. The next step shows the
        // closing line in phase 10, and the one after that runs the finish.
        b.t.game.state.BattlePhase = 5;
        b.step();
        ASSERT_EQ(b.field("BattlePhase"), "10");
        b.step();
        EXPECT_EQ(b.field("CurHP"), c.curHP) << c.kind << (c.won ? " won" : " lost");
        EXPECT_EQ(b.field("Money"), c.money) << c.kind;
        EXPECT_EQ(b.field("Rank"), c.rank) << c.kind;
        // An empty name means the row makes no claim about the screen.
        if (*c.next) {
            EXPECT_NE(b.t.game.host.find(c.next), nullptr) << c.kind;
        }
        if (std::string(c.next) == "DeadMonster") {
            EXPECT_EQ(b.field("DeathCause"), "\"死因:ショック死\"");
        }
        // Where the battle screen is still there, its timer must be off, or it would go on
        // stepping a finished battle.
        if (b.t.game.host.find("Fighting")) {
            EXPECT_EQ(b.t.get("get Fighting.Timer1.enabled"), "0") << "the battle screen waits for the screen of its origin";
        }
    }
}

// A win pays 100 × rank, as in 1000 + 300 at rank 3. The losses fit 100 × (rank - 1): nothing at
// rank 1 and 400 at rank 5.
TEST_F(Battle, ArenaMoneyByRank) {
    const struct {
        int rank;
        bool won;
        const char* money;
        const char* rankAfter;
    } cases[] = {{1, false, "1000", "1"}, {5, false, "600", "5"}, {3, true, "1300", "4"}, {11, true, "2100", "11"}, {12, true, "2200", "12"}};
    for (const auto& c : cases) {
        BattleScene b;
        b.set("BattleKind 1");
        b.set("Money 1000");
        b.set("Rank " + std::to_string(c.rank));
        b.start();
        // The opponent stands one rank above, so the win at rank 3 leads to 4. Ranks 11 and 12
        // stay as they are even though the opponent's is higher.
        b.set("BRank " + std::to_string(c.rank + 1));
        b.set(c.won ? "BHP 0" : "AHP 0");
        b.t.game.state.BattlePhase = 5;
        b.step();
        b.step();
        EXPECT_EQ(b.field("Money"), c.money) << c.rank;
        EXPECT_EQ(b.field("Rank"), c.rankAfter) << c.rank;
    }
}

// The finish goes by the opponent's name, so a row with nothing but the name changed is enough.
// The same dragon sets its flag in kind 2 and leaves it at 0 in kind 1, the arena.
TEST_F(Battle, NamedOpponentsSetTheirFlagsOnlyAwayFromTheArena) {
    const struct {
        int kind;
        const char* name;
        const char* flag;
        const char* value;
    } cases[] = {{2, "ドラゴン", "DragonBeaten", "1"}, {9, "ゴーレム", "GolemBeaten", "1"}, {1, "ドラゴン", "DragonBeaten", "0"},
                 {2, "カプリース", "CapriceBeaten", "1"}, {2, "ダブリス", "DablisBeaten", "1"}, {2, "スカルプチュア", "SculptureBeaten", "1"},
                 {2, "サタンキャロル", "SatanCarolBeaten", "1"}};
    for (const auto& c : cases) {
        BattleScene b;
        b.set(std::string("BattleKind ") + std::to_string(c.kind));
        OpponentRow row = kOpponent;
        row.name = c.name;
        b.start(row);
        b.set("BHP 0");
        b.t.game.state.BattlePhase = 5;
        b.step();
        b.step();
        EXPECT_EQ(b.field(c.flag), c.value) << c.name << " in kind " << c.kind;
    }
    // Beating this opponent also names the visitor scene that comes next.
    BattleScene b;
    b.set("BattleKind 2");
    OpponentRow row = kOpponent;
    row.name = "サタンキャロル";
    b.start(row);
    b.set("BHP 0");
    b.t.game.state.BattlePhase = 5;
    b.step();
    b.step();
    EXPECT_EQ(b.field("VisitorId"), "27");
}

// Losing this bout passes the day before the main screen comes back: the day goes up by one, the
// place is reset and the night's changes to HP are applied.
TEST_F(Battle, ALostGrandPrixBoutEndsTheDay) {
    set("BattleKind 7");
    set("DayCount 181");
    set("Stamina 100");
    set("Fatigue 12");
    set("PlaceCode 3");
    start();
    set("AHP 0");
    t.game.state.BattlePhase = 5;
    step();
    step();
    EXPECT_EQ(field("DayCount"), "182");
    EXPECT_EQ(field("PlaceCode"), "0");
    EXPECT_EQ(field("Condition"), "\"通常\"");
    EXPECT_EQ(field("CurHP"), "64");  // 60 + 5 - 1
    EXPECT_EQ(field("BattlePhase"), "1");
    EXPECT_NE(t.game.host.find("BringUp"), nullptr);

    // With fatigue at 36 the end of the day kills the monster. DeadMonster opens instead of
    // BringUp, and the battle screen stays behind it, disabled.
    BattleScene deadly;
    deadly.set("BattleKind 7");
    deadly.set("DayCount 181");
    deadly.set("Fatigue 36");
    deadly.start();
    deadly.set("AHP 0");
    deadly.t.game.state.BattlePhase = 5;
    deadly.step();
    deadly.step();
    EXPECT_EQ(deadly.t.run("screens"), (Lines{"PictureForm hidden enabled", "Fighting visible disabled", "DeadMonster visible enabled"}));
    EXPECT_EQ(deadly.field("DayCount"), "181") << "the day is not counted";
}

// Numbers in a skill file may stand in quotes or not. Both forms must give the same fields, and
// writing must produce the plain form.
TEST(SkillFiles, QuotedAndPlainNumbersReadAlike) {
    testing::TempDir dir;
    // One folder serves as both the player's folder and the data folder, so there is no second
    // place a skill could come from.
    GameFolder folder(dir.path(), dir.path());
    const std::string plain = "\"正拳突き\",\"近接攻撃\",5\r\n\"無属性\",\"拳技\"\r\n\"敵にダメージ\"\r\n\"攻撃力\",12\r\n\"なし\"\r\n\"攻撃力\",0\r\n\"なし\"\r\n\"攻撃力\",0\r\n95,1.5\r\n";
    // Differs from the plain text in two places, the rank 5 and the first amount 12.
    const std::string quoted = "\"正拳突き\",\"近接攻撃\",\"5\"\r\n\"無属性\",\"拳技\"\r\n\"敵にダメージ\"\r\n\"攻撃力\",\"12\"\r\n\"なし\"\r\n\"攻撃力\",0\r\n\"なし\"\r\n\"攻撃力\",0\r\n95,1.5\r\n";
    // Two states, so that a field the second read leaves out cannot be hidden by a value from the
    // first.
    GameState a, b;
    testing::writeFile(dir.path() / "Skill/正拳突き.kss", utf8ToShiftJis(plain).value());
    ASSERT_TRUE(readSkillFile(a, folder, "正拳突き"));
    // Overwrites the same file, so the second read must also notice the change.
    testing::writeFile(dir.path() / "Skill/正拳突き.kss", utf8ToShiftJis(quoted).value());
    ASSERT_TRUE(readSkillFile(b, folder, "正拳突き"));
    for (const char* f : {"SkillName", "SkillKind", "SkillRank", "SkillElement", "SkillNature", "Effect1", "Effect1Stat", "Effect1Amount",
                          "SkillAccuracy", "SkillCost"})
        EXPECT_EQ(readField(a, *findField(f)), readField(b, *findField(f))) << f;
    // Equal fields could both be wrong, so the two quoted numbers are checked against their real
    // values as well.
    EXPECT_EQ(b.SkillRank, 5);
    EXPECT_EQ(b.Effect1Amount, 12);
    ASSERT_TRUE(writeSkillFile(b, folder));
    // The state came from the quoted text, yet the bytes written match the plain one, including
    // 1.5 and the line ends.
    EXPECT_EQ(testing::readFile(dir.path() / "Skill/正拳突き.kss"), utf8ToShiftJis(plain).value()) << "written plainly";
}

}  // namespace
}  // namespace kestrava

namespace kestrava {
namespace {

TEST_F(Battle, EveryBattleStartsWithTheNormalLook) {
    start();
    // This pointer is good until the battle finishes and the host drops the screen; it is fetched
    // again for the second battle below.
    auto* f = t.game.host.find<Fighting>("Fighting");
    ASSERT_NE(f, nullptr);
    // Captures f by reference, so after f is assigned anew the same checks look at the new screen.
    auto normal = [&] {
        for (const Label* label : {&f->LBLAName, &f->LBLBName, &f->Label1}) {
            EXPECT_EQ(label->backColor, 0x3FBFBFu);
            EXPECT_EQ(label->foreColor, 0x000000u);
        }
        EXPECT_EQ(f->background.source, "builtin:Picture7");
        EXPECT_TRUE(f->Image1.picture.isEmpty());
        EXPECT_TRUE(f->Picture2.visible);
    };
    normal();
    // The last story battle's look: the opponent large, colours swapped, another background.
    f->showOpponentLarge(t.game.builtinPicture("Picture5"));
    // Swaps the two colours, which is why the checks below expect the normal back colour as the
    // fore colour.
    f->reversedLook(t.game.builtinPicture("PictureForm"));
    EXPECT_EQ(f->LBLAName.backColor, 0x000000u);
    EXPECT_EQ(f->Label1.foreColor, 0x3FBFBFu);
    EXPECT_EQ(f->background.source, "builtin:PictureForm");
    EXPECT_EQ(f->Image1.picture.source, "builtin:Picture5");
    EXPECT_FALSE(f->Picture2.visible);
    // Won: the finish shows the picture box again, and the next battle is built afresh.
    set("BattleKind 12");
    set("BHP 0");
    t.game.state.BattlePhase = 5;
    step();
    step();
    // The screen is gone, so the normal look seen next belongs to a newly built one and was not
    // just restored.
    EXPECT_EQ(t.game.host.find("Fighting"), nullptr);
    set("BattleKind 4");
    start();
    f = t.game.host.find<Fighting>("Fighting");
    ASSERT_NE(f, nullptr);
    normal();
}

}  // namespace
}  // namespace kestrava

// What the battle screen shows beside the rules: the closing line that waits
// to be read, the effects it asks the face to play and the HP gauges.
namespace kestrava {
namespace {

// The controls a click on which finishes a battle once its closing line shows.
const char* const kClickToGoOn[] = {"Label1", "Picture1", "Picture2", "LBLAName", "LBLBName"};

// Walks from the settings to the arena by clicks, as a player would, so the interval under test
// comes from the settings screen and not from a value set by hand.
TEST(BattleClosingLine, AtTheFastestSpeedItWaitsAndAClickGoesOn) {
    TestGame t;
    t.createMonster("ポチ", "竜族", "0.5 0.5 0.5 0.5 0.5 0.5 0.9");
    t.run("click BringUp.Extras");
    t.run("click ExtrasS.OptionD");  // まっくす
    t.run("click ExtrasS.Command1");
    t.run("click BringUp.BringOut");
    t.run("click GoOut.IzumiCity");
    t.run("click GoingTown.Command4");
    t.run("click GoingArena.Command1");
    EXPECT_EQ(t.get("get Fighting.Timer1.interval"), "100");
    t.run("click Fighting.Command1");

    int ticks = 0;
    // No draws are given, so the length of the battle is open; the limit of 5000 keeps a battle
    // that does not end from hanging the test.
    while (t.get("state BattlePhase") != "10" && ticks < 5000) {
        ASSERT_EQ(t.get("get Fighting.Timer1.interval"), "100") << "every step of the battle keeps the chosen speed";
        ASSERT_EQ(t.get("tick Fighting.Timer1"), "ticked 1");
        ++ticks;
    }
    ASSERT_EQ(t.get("state BattlePhase"), "10");
    const std::string closing = t.get("get Fighting.Label1");
    // Either side may win here, so just the end of the line is compared.
    EXPECT_TRUE(closing.ends_with("の勝利！")) << closing;
    // The wait is made by lengthening the timer's interval from 100 to 1500 for the one step that
    // is left.
    EXPECT_EQ(t.get("get Fighting.Timer1.interval"), "1500") << "only the step after the closing line waits";

    t.run("click Fighting.Label1");
    EXPECT_EQ(t.game.host.find("Fighting"), nullptr) << "a click on the message bar finishes at once";
    EXPECT_EQ(t.get("state BattlePhase"), "0");
    ASSERT_NE(t.game.host.find("GoingArena"), nullptr);

    t.run("click GoingArena.Command1");
    // The longer wait must not leak into the next battle, which takes its interval from the
    // settings again.
    EXPECT_EQ(t.get("get Fighting.Timer1.interval"), "100") << "the next battle runs at the chosen speed again";
    t.run("click Fighting.Command1");
    EXPECT_EQ(t.get("get Fighting.Timer1.interval"), "100");
}

TEST_F(Battle, TheClosingLineKeepsASlowerSpeedAndWaitsForNothingElse) {
    set("AutoBattleInterval 1500");  // なめくじ: already as long as the wait
    start();
    // In phase 1 these clicks must not act as steps, or a stray click would skip part of the
    // battle.
    for (const char* control : kClickToGoOn) {
        t.run(std::string("click Fighting.") + control);
        EXPECT_EQ(field("BattlePhase"), "1") << control << ": a click before the closing line does nothing";
    }
    set("BHP 0");
    t.game.state.BattlePhase = 5;
    step();
    EXPECT_EQ(message(), "ポチの勝利！");
    EXPECT_EQ(t.get("get Fighting.Timer1.interval"), "1500");
    // Ends the battle without a click: the same finish is reached by waiting.
    EXPECT_EQ(t.get("tick Fighting.Timer1"), "ticked 1") << "the timer finishes the battle when the wait is over";
    EXPECT_EQ(t.game.host.find("Fighting"), nullptr);
    EXPECT_NE(t.game.host.find("BringUp"), nullptr);
}

// A finishing click closes the battle screen, so each control gets a scene of its own.
TEST(BattleClosingLine, EveryPartOfTheBattleWindowTakesTheClick) {
    for (const char* control : kClickToGoOn) {
        BattleScene b;
        b.start();
        b.set("AHP 0");
        b.t.game.state.BattlePhase = 5;
        b.step();
        ASSERT_EQ(b.message(), "テストの勝利！");
        b.t.run(std::string("click Fighting.") + control);
        EXPECT_EQ(b.t.game.host.find("Fighting"), nullptr) << control;
        EXPECT_NE(b.t.game.host.find("BringUp"), nullptr) << control;
    }
    // A story battle shows its opponent large: the large picture takes the click.
    BattleScene story;
    story.start();
    // Showing the opponent large hides Picture2, so Image1 has to take over its click.
    story.t.game.host.find<Fighting>("Fighting")->showOpponentLarge(story.t.game.builtinPicture("Picture4"));
    story.set("BHP 0");
    story.t.game.state.BattlePhase = 5;
    story.step();
    story.t.run("click Fighting.Image1");
    EXPECT_EQ(story.t.game.host.find("Fighting"), nullptr);
}

// A pulse reads as a running count followed by the kind of the latest effect, so an unchanged
// count proves that nothing new was played. A gauge reads as value/maximum.
TEST_F(Battle, AHitPulsesTheStruckSidesPictureAndTheGaugesHoldTheShareOfHp) {
    start();
    EXPECT_EQ(t.get("get Fighting.GaugeA"), "60/60");
    EXPECT_EQ(t.get("get Fighting.GaugeB"), "50/50");
    EXPECT_EQ(t.get("get Fighting.Picture1.pulse"), "0");
    // Equal to the scene's AutoBattleInterval of 250.
    EXPECT_EQ(t.get("get Fighting.Picture2.pace"), "250") << "no effect may outlast the battle's interval";
    EXPECT_EQ(t.get("get Fighting.GaugeB.pace"), "250");

    step(choice('A', 1));
    EXPECT_EQ(t.get("get Fighting.Picture2.pulse"), "0") << "choosing a plain attack strikes nobody yet";
    step(hitRoll(1));
    EXPECT_EQ(message(), "テストに30のダメージ！");
    EXPECT_EQ(t.get("get Fighting.Picture2.pulse"), "1 hit");
    EXPECT_EQ(t.get("get Fighting.Picture1.pulse"), "0");
    EXPECT_EQ(t.get("get Fighting.GaugeB"), "20/50");
    EXPECT_EQ(t.get("get Fighting.GaugeB.value"), "20");
    step();

    step(choice('B', 1));
    // 101 is the one roll above an accuracy of 100, so even the plain attack can miss.
    step(hitRoll(101));
    EXPECT_EQ(message(), "テストは攻撃に失敗した！");
    EXPECT_EQ(t.get("get Fighting.Picture1.pulse"), "0") << "a miss strikes nobody";
    step(choice('B', 1));
    step(hitRoll(1));
    EXPECT_EQ(t.get("get Fighting.Picture1.pulse"), "1 hit");
    // 60 - (30 - 20 / 2) = 40.
    EXPECT_EQ(t.get("get Fighting.GaugeA"), "40/60");
    step();

    set("AHP -15");
    step(choice('A', 7));  // a guard: the refresh shows HP below nothing as it is
    EXPECT_EQ(t.get("get Fighting.GaugeA"), "-15/60");
}

TEST_F(Battle, TheSpecialMoveFlashesItsUserAndPoisonAndSelfDamageStrikeTheirOwnSide) {
    // 10 HP is below a third of 60, which the special move requires.
    startWithSpecialMove(10);
    set("SoundOn #FALSE#");
    step(choice('A', 11));
    EXPECT_EQ(message(), "ポチの奥義！");
    EXPECT_EQ(t.get("get Fighting.Picture1.pulse"), "1 flash") << "with or without sound";
    step(hitRoll(1));
    EXPECT_EQ(t.get("get Fighting.Picture2.pulse"), "1 hit");
    step();

    set("APoisonTurns 2");
    // A guard strikes nobody, so a pulse on A's picture after this action can come from the poison
    // alone.
    step(choice('A', 7));
    step(hitRoll(1));
    EXPECT_EQ(message(), "ポチは毒によるダメージを受けた！");
    // The count is 2 because the special move's flash was the first effect on this picture.
    EXPECT_EQ(t.get("get Fighting.Picture1.pulse"), "2 hit");

    BattleScene flame;
    flame.set("Skill7 \"転生神炎\"");
    flame.start();
    flame.set("AHP 10");
    flame.set("AAttack 0");
    flame.step(choice('A', 11));
    flame.step(hitRoll(1));
    EXPECT_EQ(flame.message(), "ポチの体力が10回復した！");
    EXPECT_EQ(flame.t.get("get Fighting.Picture1.pulse"), "1 flash") << "healing strikes nobody";
    flame.step();  // its second effect, on the opponent
    flame.step();  // the end of the action
    // The healing left the monster at 20 HP, and 20 × 3 = 60 is not below 60; without going back
    // to 10 the special move would fail.
    flame.set("AHP 10");
    flame.set("AAttack 100");
    flame.step(choice('A', 11));
    flame.step(hitRoll(1));  // 100 × 0.5 / 2 - 10 = 15 on itself
    EXPECT_EQ(flame.message(), "ポチに15のダメージ！");
    // Third on this picture, after the flashes of the two special moves.
    EXPECT_EQ(flame.t.get("get Fighting.Picture1.pulse"), "3 hit");
}

// The KT character's five story battles open the battle screen before the
// setup, for their large picture: the setup must still show side A as it
// prepared it, even when an earlier battle left another picture there.
TEST(KTBattles, AMonsterWithoutAPictureFightsWithAnEmptyPictureBox) {
    // Five ways into such a battle, each given as the commands that lead there from a closed main
    // screen. AwayFromHome is set for the two visitors because ComePerson otherwise treats a visit
    // on the day of the last one as already over.
    const struct {
        const char* origin;
        Lines moves;
        const char* opponent;
    } cases[] = {
        {"the visitor, first",
         {"set AwayFromHome #TRUE#", "set VisitorId 40", "show ComePerson", "click ComePerson.Command1", "click ComePerson.Command3"},
         "ムツデリュウ"},
        {"the visitor, last",
         {"set AwayFromHome #TRUE#", "set VisitorId 41", "show ComePerson", "click ComePerson.Command1", "click ComePerson.Command3"},
         "インビンシブル"},
        {"the sky palace",
         {"set KTStage 3", "set FactStage 10", "set PlaceCode 13", "show GoingDangeon", "set DungeonStep 20", "click GoingDangeon.Command3"},
         "機甲兵カイザー"},
        {"the arena", {"set KTStage 4", "set Rank 10", "set PlaceCode 1", "show GoingTown", "click GoingTown.Command4", "click GoingArena.Command2"},
         "超越者"},
        {"the fairy town", {"set KTStage 5", "set PlaceCode 12", "show GoingTown", "click GoingTown.Command4"}, "オーディン"},
    };
    for (const auto& c : cases) {
        // Adds the origin to every failure message in this turn of the loop, since the checks are
        // the same for all five.
        SCOPED_TRACE(c.origin);
        TestGame t;
        t.createMonster("ポチ", "狼族", "0.5 0.5 0.5 0.5 0.5 0.5 0.9");
        // The monster fights once with a picture of its own...
        t.run("click BringUp.MFace");
        t.run("click PictureEntry.Ready1");
        ASSERT_EQ(t.get("state HasPicture"), "#TRUE#");
        for (const char* line : {"set Money 1000", "close BringUp", "set PlaceCode 1", "show GoingTown", "click GoingTown.Command4",
                                 "click GoingArena.Command1"})
            t.run(line);
        // Makes sure the first battle really showed a picture; otherwise an empty box at the end
        // would prove nothing.
        ASSERT_EQ(t.get("get Fighting.Picture1.picture"), "ポチ.gif");
        t.finishBattle(true);
        for (const char* line : {"close GoingArena", "close GoingTown", "show BringUp"}) t.run(line);
        // ...then goes without one.
        t.run("click BringUp.MFace");
        t.run("click PictureEntry.Command2");
        ASSERT_EQ(t.get("state HasPicture"), "#FALSE#");
        t.run("close BringUp");
        for (const std::string& move : c.moves) t.run(move);
        ASSERT_NE(t.game.host.find("Fighting"), nullptr);
        EXPECT_EQ(t.get("state BName"), std::string("\"") + c.opponent + "\"");
        EXPECT_EQ(t.get("state AHasPicture"), "#FALSE#");
        // The box must follow AHasPicture of this battle and not keep ポチ.gif from the one before.
        EXPECT_EQ(t.get("get Fighting.Picture1.picture"), "");
        EXPECT_EQ(t.get("get Fighting.Picture2.visible"), "0") << "the opponent shows large";
    }
}

TEST_F(Battle, InAStoryBattleTheLargePictureIsStruck) {
    start();
    // Called after start(), as the setup is over by then and the switch to the large picture holds
    // for the hit that follows.
    t.game.host.find<Fighting>("Fighting")->showOpponentLarge(t.game.builtinPicture("Picture4"));
    step(choice('A', 1));
    step(hitRoll(1));
    EXPECT_EQ(t.get("get Fighting.Image1.pulse"), "1 hit");
    EXPECT_EQ(t.get("get Fighting.Picture2.pulse"), "0") << "the hidden picture box plays nothing";
}

}  // namespace
}  // namespace kestrava
