// kestrava --render-screens DIR: a picture of every screen the game has,
// each opened from a fresh game that holds the sample monster.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace kestrava {

class Game;

// The screens that get a picture: every screen the game knows except the
// picture store, which is never shown.
std::vector<std::string> screensToRender(const Game& game);

// Writes DIR/<Screen>.png for each of them and notes each file on log.
// Returns false when a picture could not be made or written.
bool renderScreens(const std::filesystem::path& outDir, const std::filesystem::path& dataDir, std::ostream& log);

}  // namespace kestrava
