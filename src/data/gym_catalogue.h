// The gym catalogue: every skill the gyms teach, with the caption its button
// shows (the key a purchase matches), the skill file name, the price, the
// slot kind it is received as and the rank a monster needs to learn it. The
// last nine rows are the free skills, whose captions carry no price.
#pragma once

#include <span>
#include <string_view>

namespace kestrava {

// The slot kinds (GymSlotKind): 1 close attack, 2 ranged attack, 3 guard,
// 4 evasion, 5 special move.
inline constexpr int kCloseSlotKind = 1;
inline constexpr int kRangedSlotKind = 2;
inline constexpr int kGuardSlotKind = 3;
inline constexpr int kEvasionSlotKind = 4;
inline constexpr int kSpecialSlotKind = 5;

struct GymOffer {
    std::string_view caption;
    std::string_view skill;
    int price;
    int slotKind;
    int rankNeeded;
};

std::span<const GymOffer> gymCatalogue();

// The row whose caption is the given text, or nullptr.
const GymOffer* findGymOffer(std::string_view caption);

}  // namespace kestrava
