// The gym catalogue: every skill the gyms teach, one row per offer, in the
// order the gym's buttons show them. A row names the gym, the category
// button it stands under, the caption its button shows (the key a purchase
// matches), the skill file name, the price, the slot kind it is received as
// and the rank a monster needs to learn it. The free lessons are rows of
// their own, with the condition under which they replace their category's
// list and the master's line that comes with them.
#pragma once

#include <span>
#include <string_view>
#include <vector>

namespace kestrava {

// The slot kinds (GymSlotKind): 1 close attack, 2 ranged attack, 3 guard,
// 4 evasion, 5 special move.
inline constexpr int kCloseSlotKind = 1;
inline constexpr int kRangedSlotKind = 2;
inline constexpr int kGuardSlotKind = 3;
inline constexpr int kEvasionSlotKind = 4;
inline constexpr int kSpecialSlotKind = 5;

// The category buttons of a gym.
inline constexpr std::string_view kCloseCategory = "近接攻撃技";
inline constexpr std::string_view kRangedCategory = "間接攻撃技";
inline constexpr std::string_view kGuardCategory = "防御技";
inline constexpr std::string_view kEvasionCategory = "回避技";
inline constexpr std::string_view kSpecialCategory = "必殺技";

// When a free lesson is given: in the month, to a monster whose rank lies
// between rankFrom and rankTo (both included) and, if a species is named, of
// that species. A month of 0 marks an ordinary, paid offer.
struct FreeLesson {
    int month = 0;
    int rankFrom = 0;
    int rankTo = 0;
    std::string_view species;
    std::string_view line;  // the master's line
};

struct GymOffer {
    std::string_view gym;
    std::string_view category;
    std::string_view caption;
    std::string_view skill;
    int price;
    int slotKind;
    int rankNeeded;
    FreeLesson free{};

    bool isFreeLesson() const { return free.month != 0; }
};

std::span<const GymOffer> gymCatalogue();

// The row whose caption is the given text, or nullptr.
const GymOffer* findGymOffer(std::string_view caption);

// The paid offers of a gym's category, in button order.
std::vector<const GymOffer*> gymList(std::string_view gym, std::string_view category);

// The free lesson a gym's category gives a monster today, or nullptr; the
// first row that fits wins.
const GymOffer* freeLessonFor(std::string_view gym, std::string_view category, long long month, long long rank,
                              std::string_view species);

}  // namespace kestrava
