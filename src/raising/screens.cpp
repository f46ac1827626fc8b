/*
 * Ties each screen name to a factory that builds the screen for a given Game. The names are the
 * strings that screens pass to handOver, as when the opening hands over to "NewMonsters" and that
 * screen to "BringUp", so this list is where such a string meets its class.
 */
#include "raising/screens.h"

#include <memory>

#include "raising/bring_up.h"
#include "raising/daily_menu.h"
#include "raising/dead_monster.h"
#include "raising/endings.h"
#include "raising/hjuken.h"
#include "raising/picture_entry.h"
#include "raising/status_screen.h"
#include "state/extras_settings.h"
#include "state/monster_load.h"
#include "raising/new_monsters.h"
#include "raising/openings.h"
#include "raising/title.h"
#include "ui/host.h"

namespace kestrava {

// The compiler does not check the names against the handOver calls, so renaming a screen means
// changing both. The factories capture nothing and take the Game as an argument, so they stay
// valid after this function returns.
void registerRaisingScreens(Host& host) {
    host.registerScreen("Title", [](Game& g) { return std::make_unique<Title>(g); });
    host.registerScreen("Openings", [](Game& g) { return std::make_unique<Openings>(g); });
    host.registerScreen("NewMonsters", [](Game& g) { return std::make_unique<NewMonsters>(g); });
    host.registerScreen("BringUp", [](Game& g) { return std::make_unique<BringUp>(g); });
    host.registerScreen("EMenu1", [](Game& g) { return std::make_unique<EMenu1>(g); });
    host.registerScreen("DBug", [](Game& g) { return std::make_unique<DBug>(g); });
    host.registerScreen("DeadMonster", [](Game& g) { return std::make_unique<DeadMonster>(g); });
    host.registerScreen("HJuken", [](Game& g) { return std::make_unique<HJuken>(g); });
    host.registerScreen("Endings", [](Game& g) { return std::make_unique<Endings>(g); });
    host.registerScreen("PictureEntry", [](Game& g) { return std::make_unique<PictureEntry>(g); });
    host.registerScreen("MonsterLoad", [](Game& g) { return std::make_unique<MonsterLoad>(g); });
    host.registerScreen("IhanForm", [](Game& g) { return std::make_unique<IhanForm>(g); });
    host.registerScreen("ExtrasS", [](Game& g) { return std::make_unique<ExtrasS>(g); });
}

}  // namespace kestrava
