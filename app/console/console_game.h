// A whole game without a window, as the console drives it: a random source
// (seed it for a game that plays the same every time), recorded sound, the
// game over a folder, and the console. The console program, the tests and
// the monkey each build their games this way.
#pragma once

#include "console.h"
#include "game.h"

namespace kestrava {

struct ConsoleGame {
    explicit ConsoleGame(const GameFolder& folder);
    ConsoleGame(const ConsoleGame&) = delete;
    ConsoleGame& operator=(const ConsoleGame&) = delete;

    Clock clock;
    Random random;
    RecordingSoundBackend backend;
    Sound sound;
    Game game;
    Console console;
};

}  // namespace kestrava
