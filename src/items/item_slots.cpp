/*
 * Hands out pointers to the item fields, so a write through them changes the GameState itself.
 * Both slot searches test blank(), so hasFreeItemSlot foretells whether receiveItem will succeed.
 */
#include "items/item_slots.h"

#include <algorithm>

namespace kestrava {

std::array<Text*, 6> itemSlots(GameState& s) { return {&s.Item1, &s.Item2, &s.Item3, &s.Item4, &s.Item5, &s.Item6}; }

bool hasFreeItemSlot(GameState& s) {
    const auto slots = itemSlots(s);
    return std::any_of(slots.begin(), slots.end(), [](const Text* slot) { return slot->blank(); });
}

bool receiveItem(GameState& s, std::string_view item) {
    for (Text* slot : itemSlots(s)) {
        if (!slot->blank()) continue;
        *slot = std::string(item);
        return true;
    }
    return false;
}

}  // namespace kestrava
