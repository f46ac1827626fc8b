// One opponent of a table (the arena's ranks, the dungeons' floors, the
// visitors, the tournament): everything side B of a battle is filled from.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace kestrava {

struct OpponentRow {
    std::string_view name;
    double hp;
    std::string_view element;
    double sp;
    double attack;
    double defense;
    double speed;
    double intellect;
    // Skill slots 1 to 7 (1, 2 close attacks; 3, 4 ranged; 5 guard;
    // 6 evasion; 7 the special move); an empty view is an empty slot.
    std::array<std::string_view, 7> skills;
    // The picture, e.g. "gif/Mon12.gif", or empty.
    std::string_view picture;
    // The SP ceiling when it differs from the starting SP.
    std::optional<double> maxSp = std::nullopt;
};

}  // namespace kestrava
