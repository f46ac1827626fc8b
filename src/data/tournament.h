// The tournament's people: the fighters of the watched exhibition matches,
// the master fighters (the watched matches' second side and the grand
// prix's opponents), and the grand prix's sixteen draws.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "data/opponent.h"

namespace kestrava {

// A master fighter fights at rank 11; the champion at 12.
struct MasterFighter {
    OpponentRow row;
    long long rank;
};

// The first side of a watched match, in pick order (1 to 5).
std::span<const OpponentRow> watchedFighters();

// The master fighters, in pick order (1 to 5).
std::span<const MasterFighter> masterFighters();

// The master fighter of this name; any other name gives the first, "トゥルス".
const MasterFighter& masterFighter(std::string_view name);

// The champion whom the bracket's winner meets last.
inline constexpr std::string_view kChampion = "ザンドヴィ";

// One draw of the grand prix: the eight names of the bracket, top to bottom
// as Bracket1 to Bracket8 (an empty name is the monster's seat), and the
// name that wins the half of the bracket the monster is not in.
struct GrandPrixDraw {
    std::array<std::string_view, 8> bracket;
    std::string_view otherHalfWinner;
};

// The draws 1 to 16, in order.
std::span<const GrandPrixDraw> grandPrixDraws();

}  // namespace kestrava
