// One run of the program, as the monkey plays it: a game over the player's
// folder with its own seeded random source, started on the title screen.
#pragma once

#include <string>
#include <vector>

#include "console_game.h"

namespace kestrava {

struct Session : ConsoleGame {
    // The title screen is shown, as at the start of the program.
    Session(const GameFolder& folder, unsigned long long seed);
};

// The console lines that load a saved monster from the title screen, as a
// player does: "育成の続きから", its name, "ロードする".
std::vector<std::string> loadingLines(const std::string& name);

}  // namespace kestrava
