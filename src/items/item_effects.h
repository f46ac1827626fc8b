// What an item does when it is used, decided only by its name. A name the
// game does not know has no effect; the item box uses it up all the same.
#pragma once

#include <string>
#include <string_view>

namespace kestrava {

struct GameState;

inline constexpr std::string_view kKotodama = "言霊";

// Applies the effect of the named item, if it has one; false if it has none.
// The training dummies and "言霊" are the item box's own business and have
// no effect here.
bool applyItemEffect(GameState& s, std::string_view item);

// The word that "言霊" turns into, by the monster's state.
std::string kotodamaWord(const GameState& s);

}  // namespace kestrava
