// The two sides of a battle, as GameState holds them (prefix A: the monster
// or the first fighter of a watched match; prefix B: the opponent), and the
// combatant setup that every battle origin runs before the battle screen
// opens.
#pragma once

#include <array>

#include "state/game_state.h"

namespace kestrava {

class Game;
struct OpponentRow;

// References to one side's fields, so the engine can speak of "the actor"
// and "the target" whichever side they are.
struct Side {
    Text& name;
    Real& hp;
    Real& maxHp;
    Real& sp;
    Real& maxSp;
    Real& attack;
    Real& defense;
    Real& speed;
    Real& intellect;
    Real& baseAttack;
    Real& baseDefense;
    Real& baseSpeed;
    Real& baseIntellect;
    Text& condition;
    Text& element;
    Whole& rank;
    std::array<Text*, 7> skills;
    Real& guardReduction;
    Whole& evadeFactor;
    Whole& powerFactor;
    Whole& sightFactor;
    Whole& weakTurns;
    Whole& paralysisTurns;
    Whole& sleepTurns;
    Whole& poisonTurns;
    Whole& blindTurns;
    Whole& guardTurns;
    Whole& evadeTurns;
};

Side sideA(GameState& s);
Side sideB(GameState& s);

// Side A's base as every origin works it out for the monster: its name, and
// its hit points on the battle scale, (Rank + 1) / 2 of its raising units.
// The arena's next-rank challenge uses (Rank + 2) / 2.
void fillSideABase(GameState& s, double scale);
inline double battleScale(const GameState& s) { return (static_cast<double>(s.Rank) + 1) / 2; }

// Side B from a row of an opponent table, fighting at the given rank.
void fillSideB(GameState& s, const OpponentRow& row, long long rank);
// Side A from a row, for a watched match in which neither side is the monster.
void fillSideA(GameState& s, const OpponentRow& row, long long rank);

// The combatant setup: side A from the monster, both sides' pictures and
// start values, the status fields at their start values, and the battle
// screen's labels. With fillBase it first works out side A's base itself
// (the dungeons, the castle, the grand prix, the sparring dummy); otherwise
// the caller has (the towns, the visitors, the arena).
void setUpCombatants(Game& game, bool fillBase);

// The setup of a watched tournament match: neither side is the monster.
void setUpWatchedMatch(Game& game);

}  // namespace kestrava
