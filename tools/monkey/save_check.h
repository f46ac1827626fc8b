// Every save the monkey makes must load: a separate Game over the same
// folder reads the file back, field for field, and its load screen takes the
// monster's name and opens the main screen (or the status violation screen).
#pragma once

#include <string>
#include <vector>

#include "state/record_format.h"

namespace kestrava {

struct GameState;
class GameFolder;

// The saved fields of a state, in the save file's order, with their names.
struct SavedFields {
    std::vector<std::string> names;
    std::vector<RecordValue> values;
};

SavedFields savedFields(const GameState& state);

// What went wrong when the save of the monster named in `atSave` was read
// back, one line a problem; empty when it loads and every saved field came
// back as it was.
std::vector<std::string> checkSave(const SavedFields& atSave, const std::string& name, const GameFolder& folder);

}  // namespace kestrava
