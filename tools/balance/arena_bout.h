// The arena bouts of the balance report: a monster raised to the growth cap
// of its rank, against an arena fighter, played without a window. Shared by
// kestrava-balance and the benchmarks, so both play the very same battles.
//
// The monster of rank R has the total 100 × R (Stamina / 3 + the five
// abilities) spread as an all-round trainer spreads it, fights as "無属性"
// and knows the skills worth most to it that it could have bought from the
// gyms by then: two close attacks, two ranged attacks and a special move.
#pragma once

#include <array>
#include <string>

namespace kestrava {

class Game;
struct OpponentRow;

struct Monster {
    int rank = 1;
    double stamina = 0, attack = 0, defense = 0, speed = 0, spirit = 0, intellect = 0;
    std::array<std::string, 7> skills;
};

Monster raisedTo(int rank);

// The monster's skills, comma-separated, for the report.
std::string skillList(const Monster& m);

// One bout: the monster against the row fighting at opponentRank, the
// monster at hpScale of its raising HP, set up as the arena sets it up and
// played to its end; the battle screen is closed again. Whether the monster won.
bool playArenaBout(Game& game, const Monster& m, const OpponentRow& row, int opponentRank, double hpScale);

}  // namespace kestrava
