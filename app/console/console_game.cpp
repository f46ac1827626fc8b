/*
 * Wires a game together, relying on member order to build dependencies first.
 */
#include "console_game.h"

namespace kestrava {

ConsoleGame::ConsoleGame(const GameFolder& folder)
    : random(clock), sound(folder, backend), game(folder, random, sound), console(game) {}

}  // namespace kestrava
