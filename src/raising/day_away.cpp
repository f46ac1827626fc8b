/*
 * Settles a day away, clearing the place and counting the day only once the monster has survived
 * the end-of-day step.
 */
#include "raising/day_away.h"

#include "game.h"

namespace kestrava {

bool closeDayAway(Game& game, const std::string& screen, const ConditionRules& rules) {
    GameState& s = game.state;
    if (auto cause = endDayAway(s, rules)) {
        s.DeathCause = *cause;
        game.host.disable(screen);
        game.host.show("DeadMonster");
        return false;
    }
    s.PlaceCode = 0;
    s.DayCount += 1;
    return true;
}

}  // namespace kestrava
