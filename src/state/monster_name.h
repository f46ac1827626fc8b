// A monster's name becomes the names of its files ("NAME.kst", "NAME.gif",
// "NAME.kst2"), so only a name that can be stored safely is taken.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kestrava {

// Why the name cannot be a monster's name (a message for the player), or
// nothing when it can.
std::optional<std::string> monsterNameProblem(std::string_view name);

}  // namespace kestrava
