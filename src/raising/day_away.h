// The close of a day spent away from home (a town, a dungeon, the grand
// prix): the end-of-day step, then home on the next day, or death.
#pragma once

#include <string>

#include "raising/day_advance.h"

namespace kestrava {

class Game;

// Runs the end-of-day step of a day away. If the monster dies, the screen it
// died on stays behind the death screen, disabled so that a dead monster can
// do nothing more, and false is returned. Otherwise the monster is home
// (PlaceCode 0) on the next day; the caller hands over to the main screen.
bool closeDayAway(Game& game, const std::string& screen, const ConditionRules& rules = {});

}  // namespace kestrava
