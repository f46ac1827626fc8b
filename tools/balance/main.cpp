// kestrava-balance [--battles N] [--seed S] [--data DIR]: plays many battles
// without a window between a monster raised to the growth cap of each rank
// and every arena fighter of that rank and the next, and prints the win
// rates as Markdown tables (docs/skills.md keeps the last report).
//
// The monster of rank R has the total 100 × R (Stamina / 3 + the five
// abilities) spread as an all-round trainer spreads it, fights as "無属性"
// and knows the skills worth most to it that it could have bought from the
// gyms by then: two close attacks, two ranged attacks and a special move.
// It fights its own rank at (R + 1) / 2 of its raising HP and the next rank
// at (R + 2) / 2, as the arena's two challenges do.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "battle/combatant.h"
#include "battle/headless.h"
#include "data/arena_opponents.h"
#include "data/builtin_skills.h"
#include "data/gym_catalogue.h"
#include "game.h"
#include "media/sound.h"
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

struct Monster {
    int rank = 1;
    double stamina = 0, attack = 0, defense = 0, speed = 0, spirit = 0, intellect = 0;
    std::array<std::string, 7> skills;
};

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

// The share of battles side A wins against the row.
double winRate(Game& game, const Monster& m, const OpponentRow& row, int opponentRank, double hpScale, int battles) {
    int won = 0;
    for (int i = 0; i < battles; ++i) {
        GameState& s = game.state;
        game.host.dispatch([&] {
            putMonster(s, m);
            fillSideABase(s, hpScale);
            fillSideB(s, row, opponentRank);
            s.BattlePhase = 0;
            setUpCombatants(game, false);
        });
        if (playBattleToTheEnd(game)) ++won;
        game.host.dispatch([&] { game.host.close("Fighting"); });
    }
    return static_cast<double>(won) / battles;
}

std::string percent(double rate) { return std::to_string(static_cast<int>(rate * 100 + 0.5)) + " %"; }

std::string skillList(const Monster& m) {
    std::string out;
    for (const auto& skill : m.skills) {
        if (skill.empty()) continue;
        if (!out.empty()) out += ", ";
        out += skill;
    }
    return out;
}

struct Options {
    int battles = 1000;
    unsigned long long seed = 1;
    std::filesystem::path data;
};

int run(const Options& options) {
    GameFolder folder(options.data, options.data);
    Clock clock;
    Random random(clock);
    RecordingSoundBackend backend;
    Sound sound(folder, backend);
    Game game(folder, random, sound);

    std::printf("Win rates of a monster at the growth cap of its rank, %d battles a pairing.\n\n", options.battles);
    std::printf("| Rank | HP own / next | Attack | Defence | Speed | Spirit | Intellect | Skills |\n");
    std::printf("|---|---|---|---|---|---|---|---|\n");
    for (int rank = 1; rank <= 10; ++rank) {
        const Monster m = raisedTo(rank);
        std::printf("| %d | %lld / %lld | %g | %g | %g | %g | %g | %s |\n", rank, Int(m.stamina * (rank + 1) / 2),
                    Int(m.stamina * (rank + 2) / 2), m.attack, m.defense, m.speed, m.spirit, m.intellect,
                    skillList(m).c_str());
    }

    std::printf("\n| Monster | Table | Pick 1 | Pick 2 | Pick 3 | Pick 4 | Pick 5 | Mean |\n");
    std::printf("|---|---|---|---|---|---|---|---|\n");
    unsigned long long pairing = 0;
    for (int rank = 1; rank <= 10; ++rank) {
        const Monster m = raisedTo(rank);
        for (int target = rank; target <= rank + 1 && target <= 10; ++target) {
            const double scale = (rank + 1 + (target - rank)) / 2.0;
            std::string line = "| " + std::to_string(rank) + " | " + std::to_string(target);
            double sum = 0;
            for (const auto& row : arenaOpponents(target)) {
                random.seed(options.seed * 1000 + pairing++);
                const double rate = winRate(game, m, row, target, scale, options.battles);
                sum += rate;
                line += " | " + std::string(row.name) + " " + percent(rate);
            }
            line += " | " + percent(sum / 5) + " |";
            std::printf("%s\n", line.c_str());
            std::fflush(stdout);
        }
    }
    return 0;
}

}  // namespace
}  // namespace kestrava

int main(int argc, char** argv) {
    kestrava::Options options;
    options.data = kestrava::GameFolder::dataDirBeside(argv[0]);
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--battles" && hasValue) options.battles = std::atoi(argv[++i]);
        else if (arg == "--seed" && hasValue) options.seed = std::strtoull(argv[++i], nullptr, 10);
        else if (arg == "--data" && hasValue) options.data = argv[++i];
        else {
            std::fprintf(stderr, "usage: kestrava-balance [--battles N] [--seed S] [--data DIR]\n");
            return 2;
        }
    }
    if (options.battles < 1) {
        std::fprintf(stderr, "kestrava-balance: --battles takes a whole number above 0\n");
        return 2;
    }
    if (!std::filesystem::is_directory(options.data / "Skill")) {
        std::fprintf(stderr, "kestrava-balance: no skill files in %s\n", (options.data / "Skill").c_str());
        return 1;
    }
    return kestrava::run(options);
}
