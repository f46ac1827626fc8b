// The six item slots and the receiving rule, by which the shop and the
// dungeons put an item into them.
#pragma once

#include <array>
#include <string_view>

#include "state/game_state.h"

namespace kestrava {

// Item1 to Item6, in slot order.
std::array<Text*, 6> itemSlots(GameState& s);

// Puts the item into the first empty slot. With all six slots full the item
// is dropped: nothing changes and the result is false.
bool receiveItem(GameState& s, std::string_view item);

// Whether some slot is empty, so that an item would be received.
bool hasFreeItemSlot(GameState& s);

}  // namespace kestrava
