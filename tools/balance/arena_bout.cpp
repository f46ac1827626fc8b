#include "arena_bout.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "battle/combatant.h"
#include "battle/headless.h"
#include "data/arena_opponents.h"
#include "data/builtin_skills.h"
#include "data/gym_catalogue.h"
#include "game.h"
#include "skills/skill_rules.h"
#include "state/values.h"

namespace kestrava {
namespace {

// A species barred from no nature.
constexpr std::string_view kSpecies = "不定形族";

// Shares of the total 100 × rank a trainer gives Stamina / 3, attack,
// defence, speed, spirit and intellect.
struct Spread {
    double stamina3, attack, defense, speed, spirit, intellect;
};
// An all-round trainer: a fifth each to the values every battle uses
// (Stamina / 3, attack, defence), less to speed and spirit, and least to
// intellect, which only a few skills draw on.
constexpr Spread kAllRound = {0.20, 0.20, 0.20, 0.15, 0.15, 0.10};


// The power an ability gives the monster's effects (the battle's power
// table, with HP at its start).
double powerOf(const Monster& m, std::string_view stat, double hp) {
    if (stat == "攻撃力") return m.attack;
    if (stat == "守備力") return m.defense * 0.75;
    if (stat == "素早さ") return m.speed * 0.75;
    if (stat == "知力") return m.intellect;
    if (stat == "精神力") return m.spirit;
    if (stat == "体力") return hp / 4;
    return 0;
}

// What a use of the skill is worth to the monster against a foe of the given
// defence: the damage its hits do, and a status worth a plain hit (paralysis
// two), times the hit rate.
double worthOf(const Monster& m, const BuiltinSkill& skill, double foeDefense, double hp) {
    const double plainHit = std::max(1.0, m.attack - foeDefense / 2);
    double worth = 0;
    for (const auto& e : skill.effects) {
        if (e.kind == "敵にダメージ") worth += std::max(1.0, powerOf(m, e.stat, hp) * e.amount / 2 - foeDefense / 2);
        else if (e.kind == "麻痺を付加") worth += 2 * plainHit;
        else if (e.kind.ends_with("を付加")) worth += plainHit;
    }
    return worth * skill.accuracy / 101;
}

double meanDefense(int rank) {
    double sum = 0;
    for (const auto& row : arenaOpponents(rank)) sum += row.defense;
    return sum / 5;
}

// The skill of the slot kind worth most to the monster among those it could
// have bought by its rank (the gyms' free gifts are left out), leaving out
// those already chosen.
std::string bestGymSkill(const Monster& m, int slotKind, const std::vector<std::string>& taken) {
    const double foeDefense = meanDefense(m.rank);
    // A special move comes only while HP is below a third: reckon with a sixth.
    const double hp = Int(m.stamina * (m.rank + 1) / 2) / (slotKind == kSpecialSlotKind ? 6.0 : 1.0);
    const BuiltinSkill* best = nullptr;
    double bestWorth = 0;
    for (const auto& offer : gymCatalogue()) {
        if (offer.slotKind != slotKind || offer.price == 0 || offer.rankNeeded > m.rank) continue;
        const BuiltinSkill* skill = findBuiltinSkill(offer.skill);
        if (!skill || !mayLearnNature(kSpecies, skill->nature)) continue;
        if (std::find(taken.begin(), taken.end(), offer.skill) != taken.end()) continue;
        const double worth = worthOf(m, *skill, foeDefense, hp);
        if (!best || worth > bestWorth) {
            best = skill;
            bestWorth = worth;
        }
    }
    return best ? std::string(best->name) : std::string();
}

void putMonster(GameState& s, const Monster& m) {
    s.MonsterName = "試合用モンスター";
    s.Kind = std::string(kSpecies);
    s.Rank = m.rank;
    s.Stamina = m.stamina;
    s.CurHP = m.stamina;
    s.Attack = m.attack;
    s.Defense = m.defense;
    s.Speed = m.speed;
    s.Spirit = m.spirit;
    s.Intellect = m.intellect;
    s.Element = "無属性";
    s.HasPicture = TrueFalse::of(false);
    const std::array<Text*, 7> slots = {&s.Skill1, &s.Skill2, &s.Skill3, &s.Skill4, &s.Skill5, &s.Skill6, &s.Skill7};
    for (size_t i = 0; i < 7; ++i) {
        if (m.skills[i].empty()) slots[i]->clear();
        else *slots[i] = m.skills[i];
    }
    s.SoundOn = TrueFalse::of(false);
    s.BgmOn = TrueFalse::of(false);
}

}  // namespace

Monster raisedTo(int rank) {
    Monster m;
    m.rank = rank;
    const double total = 100.0 * rank;
    auto part = [&](double share) { return static_cast<double>(Int(share * total)); };
    m.stamina = 3 * part(kAllRound.stamina3);
    m.attack = part(kAllRound.attack);
    m.defense = part(kAllRound.defense);
    m.speed = part(kAllRound.speed);
    m.spirit = part(kAllRound.spirit);
    m.intellect = part(kAllRound.intellect);
    std::vector<std::string> taken;
    auto pick = [&](size_t slot, int slotKind) {
        m.skills[slot] = bestGymSkill(m, slotKind, taken);
        taken.push_back(m.skills[slot]);
    };
    pick(0, kCloseSlotKind);
    pick(1, kCloseSlotKind);
    pick(2, kRangedSlotKind);
    pick(3, kRangedSlotKind);
    pick(6, kSpecialSlotKind);
    return m;
}

std::string skillList(const Monster& m) {
    std::string out;
    for (const auto& skill : m.skills) {
        if (skill.empty()) continue;
        if (!out.empty()) out += ", ";
        out += skill;
    }
    return out;
}

bool playArenaBout(Game& game, const Monster& m, const OpponentRow& row, int opponentRank, double hpScale) {
    GameState& s = game.state;
    game.host.dispatch([&] {
        putMonster(s, m);
        fillSideABase(s, hpScale);
        fillSideB(s, row, opponentRank);
        s.BattlePhase = 0;
        setUpCombatants(game, false);
    });
    const bool won = playBattleToTheEnd(game);
    game.host.dispatch([&] { game.host.close("Fighting"); });
    return won;
}

}  // namespace kestrava
