/*
 * Prepares GameState for a battle. sideA() and sideB() bundle references to the prefixed fields,
 * so one function can write either side. The caller fills the sides first, from the monster's
 * scaled hit points or from opponent rows; setUpCombatants() or setUpWatchedMatch() then loads
 * pictures, clears status fields, records start values and maximums and updates the battle screen.
 * That order matters, because the recorded values are copies of what the sides hold at that
 * moment.
 */
#include "battle/combatant.h"

#include "battle/fighting.h"
#include "data/opponent.h"
#include "game.h"

namespace kestrava {

// The values are matched to Side's members by position, and many neighbours share a type, so two
// swapped names would still compile. The references are good only as long as the GameState lives.
Side sideA(GameState& s) {
    return Side{s.AName, s.AHP, s.AMaxHP, s.ASP, s.AMaxSP, s.AAttack, s.ADefense, s.ASpeed, s.AIntellect,
                s.ABaseAttack, s.ABaseDefense, s.ABaseSpeed, s.ABaseIntellect, s.ACondition, s.AElement, s.ARank,
                {&s.ASkill1, &s.ASkill2, &s.ASkill3, &s.ASkill4, &s.ASkill5, &s.ASkill6, &s.ASkill7},
                s.AGuardReduction, s.AEvadeFactor, s.APowerFactor, s.ASightFactor, s.AWeakTurns, s.AParalysisTurns,
                s.ASleepTurns, s.APoisonTurns, s.ABlindTurns, s.AGuardTurns, s.AEvadeTurns};
}

Side sideB(GameState& s) {
    return Side{s.BName, s.BHP, s.BMaxHP, s.BSP, s.BMaxSP, s.BAttack, s.BDefense, s.BSpeed, s.BIntellect,
                s.BBaseAttack, s.BBaseDefense, s.BBaseSpeed, s.BBaseIntellect, s.BCondition, s.BElement, s.BRank,
                {&s.BSkill1, &s.BSkill2, &s.BSkill3, &s.BSkill4, &s.BSkill5, &s.BSkill6, &s.BSkill7},
                s.BGuardReduction, s.BEvadeFactor, s.BPowerFactor, s.BSightFactor, s.BWeakTurns, s.BParalysisTurns,
                s.BSleepTurns, s.BPoisonTurns, s.BBlindTurns, s.BGuardTurns, s.BEvadeTurns};
}

void fillSideABase(GameState& s, double scale) {
    s.AName = s.MonsterName;
    // At rank 3 the scale is 2: Stamina 80 and CurHP 60 become a maximum of 160 and 120 hit
    // points.
    s.AMaxHP = static_cast<double>(Int(s.Stamina * scale));
    s.AHP = static_cast<double>(Int(s.CurHP * scale));
    s.ASP = s.Spirit;
    s.AMaxSP = s.Spirit;
}

namespace {

void fillFromRow(Side side, const OpponentRow& row, long long rank) {
    side.name = std::string(row.name);
    side.hp = row.hp;
    side.element = std::string(row.element);
    side.sp = row.sp;
    side.attack = row.attack;
    side.defense = row.defense;
    side.speed = row.speed;
    side.intellect = row.intellect;
    side.condition = "通常";
    for (size_t i = 0; i < 7; ++i) {
        // An empty slot is cleared, or the last opponent's skill would stay in it.
        if (row.skills[i].empty()) side.skills[i]->clear();
        else *side.skills[i] = std::string(row.skills[i]);
    }
    side.rank = rank;
    // A row without its own maximum uses its starting SP. setUpCombatants() replaces this value
    // for side B, so it counts only in watched matches.
    side.maxSp = row.maxSp.value_or(row.sp);
}

}  // namespace

void fillSideB(GameState& s, const OpponentRow& row, long long rank) {
    fillFromRow(sideB(s), row, rank);
    s.BPicture = std::string(row.picture);
}

void fillSideA(GameState& s, const OpponentRow& row, long long rank) {
    fillFromRow(sideA(s), row, rank);
    s.APicturePath = std::string(row.picture);
}

namespace {

// Nothing of the last battle carries over.
void resetStatus(GameState& s) {
    // Copying a Side copies its references, so these writes reach the GameState.
    for (Side side : {sideA(s), sideB(s)}) {
        side.guardReduction = 0;
        side.evadeFactor = 1;
        side.powerFactor = 1;
        side.weakTurns = 0;
        side.paralysisTurns = 0;
        side.sleepTurns = 0;
        side.poisonTurns = 0;
        side.sightFactor = 1;
        side.blindTurns = 0;
    }
    s.SkillCost = 0;
}

// endOfAction() raises a lowered ability back to these values and no further, so they are taken
// after the abilities are final.
void recordStartValues(Side side) {
    side.baseAttack = side.attack;
    side.baseDefense = side.defense;
    side.baseSpeed = side.speed;
    side.baseIntellect = side.intellect;
}

void loadSideBPicture(Game& game) {
    GameState& s = game.state;
    // Set even without a picture, so showSides() replaces the last opponent's picture with an
    // empty one.
    s.BHasPicture = TrueFalse::of(true);
    s.BPictureObj = s.BPicture.blank() ? Picture{} : game.picture(s.BPicture.str());
}

// The battle screen shows what was prepared (loading it if need be). A
// story battle that shows its opponent large has loaded it already, before
// this battle's pictures were prepared.
void showOnBattleScreen(Game& game) {
    if (auto* fighting = dynamic_cast<Fighting*>(game.host.load("Fighting"))) fighting->showPreparedSides();
}

}  // namespace

void setUpCombatants(Game& game, bool fillBase) {
    GameState& s = game.state;
    if (fillBase) fillSideABase(s, battleScale(s));
    if (s.HasPicture.isTrue()) {
        s.AHasPicture = TrueFalse::of(true);
        s.APictureObj = game.picture(s.MonsterName + ".gif");
    } else {
        s.AHasPicture = TrueFalse::of(false);
        s.APictureObj = Picture{};
    }
    loadSideBPicture(game);
    resetStatus(s);
    s.BMaxSP = s.BSP;
    Side a = sideA(s);
    const std::array<Text*, 7> slots = {&s.Skill1, &s.Skill2, &s.Skill3, &s.Skill4, &s.Skill5, &s.Skill6, &s.Skill7};
    for (size_t i = 0; i < 7; ++i) *a.skills[i] = *slots[i];
    a.attack = s.Attack;
    a.defense = s.Defense;
    a.speed = s.Speed;
    a.sp = s.Spirit;
    a.intellect = s.Intellect;
    recordStartValues(a);
    recordStartValues(sideB(s));
    a.condition = "通常";
    a.element = s.Element;
    a.rank = s.Rank;
    // The hit points at the start become the maximum, so a monster entering with 120 of 160 cannot
    // be healed above 120 in this battle.
    s.AMaxHP = s.AHP;
    s.BMaxHP = s.BHP;
    showOnBattleScreen(game);
}

// Both sides must already be filled from rows; no monster values are copied in.
void setUpWatchedMatch(Game& game) {
    GameState& s = game.state;
    s.AHasPicture = TrueFalse::of(true);
    s.APictureObj = s.APicturePath.blank() ? Picture{} : game.picture(s.APicturePath.str());
    loadSideBPicture(game);
    resetStatus(s);
    recordStartValues(sideA(s));
    recordStartValues(sideB(s));
    s.AMaxHP = s.AHP;
    s.BMaxHP = s.BHP;
    showOnBattleScreen(game);
}

}  // namespace kestrava
