#include "raising/screens.h"

#include <memory>

#include "raising/bring_up.h"
#include "raising/new_monsters.h"
#include "raising/openings.h"
#include "raising/title.h"
#include "ui/host.h"

namespace kestrava {

void registerRaisingScreens(Host& host) {
    host.registerScreen("Title", [](Game& g) { return std::make_unique<Title>(g); });
    host.registerScreen("Openings", [](Game& g) { return std::make_unique<Openings>(g); });
    host.registerScreen("NewMonsters", [](Game& g) { return std::make_unique<NewMonsters>(g); });
    host.registerScreen("BringUp", [](Game& g) { return std::make_unique<BringUp>(g); });
}

}  // namespace kestrava
