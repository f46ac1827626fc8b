// The visitors' battles: two friendly challenges (Jack, Elm) and the story
// battles against Fact, Carol and the KT character. Each names its opponent,
// the music, what follows it (BattleKind) and how the battle screen shows the
// opponent.
#pragma once

#include <span>
#include <string_view>

#include "data/opponent.h"

namespace kestrava {

struct VisitorBattle {
    std::string_view procedure;  // its name on the visitor screen
    long long music;             // BattleMusic
    long long kind;              // BattleKind
    // BRank; 0 when the opponent grows with the monster: it fights at the
    // monster's Rank with the row of that rank.
    long long rank;
    std::span<const OpponentRow> opponents;  // one row, or one a rank from 1
    // The picture store's box shown large in the battle screen's Image1 (the
    // opponent has no picture file), or empty for the normal look.
    std::string_view largePicture = {};
    // The last battle's look: label colours swapped and the picture store's
    // own picture as the background.
    bool reversed = false;
};

const VisitorBattle* visitorBattle(std::string_view procedure);

// The row an opponent fights with at the monster's rank; the rows end at
// rank 11, above which the last row stands.
const OpponentRow& opponentAtRank(const VisitorBattle& battle, long long rank);

}  // namespace kestrava
