// A monster in the middle of its raising: the state every picture of a
// screen is taken with, so that each screen shows real names and numbers.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kestrava {

struct GameState;
class Game;

void putSampleMonster(GameState& state);

// Monster names as long as a save file may hold (246 bytes of UTF-8): one in
// kana (three bytes a character) and one in wide Latin letters without a
// space (one byte each, and no place to break a line).
std::vector<std::string> longestNames();
// The sample monster called `name`, with the items of the longest names in
// every slot and long skills: one of the player's own as long as its file
// name allows (its file is missing), and the longest built-in ones.
void putLongNamedMonster(GameState& state, const std::string& name);

// Shows a screen as a player would meet it with the sample monster: the
// battle screen with an opponent on it, the death screen with a cause, the
// violation screen with an ability below the floor.
void showSampleScene(Game& game, const std::string& screen);

// Further pictures of a screen in another state than the sample's: the
// outing map with every place open, each town, the arena at other ranks.
struct SampleVariant {
    std::string file;
    std::string screen;
    std::function<void(GameState&)> prepare;
    // Run once the screen is shown, for looks that screens set on each other.
    std::function<void(Game&)> after = {};
};
const std::vector<SampleVariant>& sampleVariants();

}  // namespace kestrava
