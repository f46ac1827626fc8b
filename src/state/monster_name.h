// A monster's name becomes the names of its files ("NAME.kst", "NAME.gif",
// "NAME.kst2"), and a skill's typed name the name of its skill file, so only a
// name that can be stored safely, and comes back from its files as it went
// in, is taken.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "state/result.h"

namespace kestrava {

// Why the name cannot stand in a file name of the player's folder (a message
// for the player), or nothing when it can: no path separator, double quote or
// control character, not "." or "..", not too long, every character with a
// Shift-JIS form.
std::optional<std::string> fileNameProblem(std::string_view name);

// Why the name cannot be a monster's name as it stands, or nothing when it
// can: it must be a safe file name and be its own Shift-JIS form, so that the
// save file gives back the very name its file is called by.
std::optional<std::string> monsterNameProblem(std::string_view name);

// A typed name in the form its files will hold (〜 becomes ～, and so on), or
// why it cannot be a name. Every name a player types goes through this
// before anything is written or looked up.
Result<std::string> nameAsStored(std::string_view typed);

}  // namespace kestrava
