// A monster in the middle of its raising: the state every picture of a
// screen is taken with, so that each screen shows real names and numbers.
#pragma once

namespace kestrava {

struct GameState;

void putSampleMonster(GameState& state);

}  // namespace kestrava
