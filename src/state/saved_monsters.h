// The monsters saved in the player's folder, as the load screen lists them:
// newest first, each with the rank and day that its save file's first line
// holds. Listing reads no more than that line of each file and touches no
// game state.
#pragma once

#include <string>
#include <vector>

namespace kestrava {

class GameFolder;

struct SavedMonster {
    std::string name;  // the file's name without ".kst": the name that loads it
    bool readable = false;  // the name can be loaded and the first line holds a monster
    long long rank = 0;
    long long day = 0;
};

// The "*.kst" files of the player's folder, newest first (by modification
// time, then by name). A file whose name is not UTF-8 (no one can type it) is
// left out; any other that cannot be read is listed as not readable.
std::vector<SavedMonster> savedMonsters(const GameFolder& folder);

}  // namespace kestrava
