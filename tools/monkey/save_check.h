// Every save the monkey makes must load: a separate Game over the same
// folder reads the file back, field for field, and its load screen takes the
// monster's name and opens the main screen (or the status violation screen).
#pragma once

#include <string>
#include <vector>

#include "invariants.h"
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

// What went wrong when the save of the monster of that name was read back:
// each saved field that did not come back as it was (by its name), a file
// that does not load ("load"), a load screen that does not take the name
// ("load screen"). Empty when all is well.
std::vector<Broken> checkSave(const SavedFields& atSave, const std::string& name, const GameFolder& folder);

}  // namespace kestrava
