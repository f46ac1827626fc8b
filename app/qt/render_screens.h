// kestrava --render-screens DIR: a picture of every screen the game has,
// each opened from a fresh game that holds the sample monster. The same
// walk over the screens lets the tests look at every window.
#pragma once

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "zoom.h"

namespace kestrava {

class Game;
class GameFolder;
class ScreenWindow;
struct GameState;
struct SampleVariant;

// The screens that get a picture: every screen the game knows except the
// picture store, which is never shown.
std::vector<std::string> screensToRender(const Game& game);

// One picture: its file name (without ".png"), its screen, and the variant
// of the sample scene it shows, if any.
struct ScreenShot {
    std::string file;
    std::string screen;
    const SampleVariant* variant = nullptr;
};
// Every screen as the sample scene shows it, then every variant.
std::vector<ScreenShot> screenShots(const GameFolder& folder);

// Opens a fresh game for the shot with the monster that `monster` puts into
// the state, builds the screen's window at the zoom (never shown on the
// display) and hands it to `look`. False, with the reason on log, when the screen is not
// shown after opening or `look` says so.
bool withScreenWindow(const ScreenShot& shot, const GameFolder& folder, const Scale& scale,
                      const std::function<void(GameState&)>& monster, const std::function<bool(ScreenWindow&)>& look,
                      std::ostream& log);

// Writes DIR/<file>.png for every shot at the zoom and notes each file on
// log. The application's look must be at that zoom too (look::apply).
// Returns false when a picture could not be made or written.
bool renderScreens(const std::filesystem::path& outDir, const std::filesystem::path& dataDir, const Scale& scale,
                   std::ostream& log);

}  // namespace kestrava
