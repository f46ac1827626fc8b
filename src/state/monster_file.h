// The monster's save file, "NAME.kst": eleven lines of the record format in
// Shift-JIS with CR LF.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "state/record_layout.h"
#include "state/result.h"

namespace kestrava {

struct GameState;
class GameFolder;
class Text;

std::string monsterFileName(std::string_view monsterName);

// The save file's eleven lines, field by field.
const RecordLayout& monsterSaveLayout();

// Why the name read from a save file's first line cannot be the monster's
// name (a message for the player), or nothing when it can.
std::optional<std::string> storedNameProblem(const Text& name);

// Writes the monster's saved fields. The file is replaced only once the new
// one is wholly on disk; a failure leaves the last save as it was.
Status saveMonster(const GameState& state, const GameFolder& folder);

// Loads the monster saved under that name: the saved fields, then what is
// rebuilt from them (the day last shown, the picture, the illness, no boost).
// All or nothing: on any failure the state is left as it was.
Status loadMonster(GameState& state, const GameFolder& folder, std::string_view name);

}  // namespace kestrava
