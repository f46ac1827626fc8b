/*
 * Pairs screen names with factories that build each screen for a given game; playBattleToTheEnd
 * asks for "Fighting" by this exact name.
 */
#include "battle/screens.h"

#include <memory>

#include "battle/arena.h"
#include "battle/fighting.h"
#include "ui/host.h"

namespace kestrava {

void registerBattleScreens(Host& host) {
    host.registerScreen("Fighting", [](Game& g) { return std::make_unique<Fighting>(g); });
    host.registerScreen("GoingArena", [](Game& g) { return std::make_unique<GoingArena>(g); });
    host.registerScreen("EntryList", [](Game& g) { return std::make_unique<EntryList>(g); });
}

}  // namespace kestrava
