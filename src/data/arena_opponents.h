// The arena's fighters: five a rank for the ranks 1 to 10, drawn by the
// challenge's pick (1 to 5). Their guard and evasion slots are empty, so they
// guard and evade with the plain "防御" and "回避".
#pragma once

#include <span>

#include "data/opponent.h"

namespace kestrava {

// The five rows of an arena rank (1 to 10) in pick order; empty for any
// other rank.
std::span<const OpponentRow> arenaOpponents(int rank);

}  // namespace kestrava
