/*
 * Gives the host a factory that builds the dungeon walk under its screen name.
 */
#include "dungeons/screens.h"

#include <memory>

#include "dungeons/going_dangeon.h"
#include "ui/host.h"

namespace kestrava {

void registerDungeonScreens(Host& host) {
    host.registerScreen("GoingDangeon", [](Game& g) { return std::make_unique<GoingDangeon>(g); });
}

}  // namespace kestrava
