/*
 * Registers the screen that serves both the shops and the castle.
 */
#include "outings/shop_screens.h"

#include <memory>

#include "outings/going_shop.h"
#include "ui/host.h"

namespace kestrava {

void registerShopScreens(Host& host) {
    host.registerScreen("GoingShop", [](Game& g) { return std::make_unique<GoingShop>(g); });
}

}  // namespace kestrava
