/*
 * Registers the factory that lets the host build "ItemBox" by name.
 */
#include "items/screens.h"

#include <memory>

#include "items/item_box.h"
#include "ui/host.h"

namespace kestrava {

void registerItemScreens(Host& host) {
    host.registerScreen("ItemBox", [](Game& g) { return std::make_unique<ItemBox>(g); });
}

}  // namespace kestrava
