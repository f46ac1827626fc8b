/*
 * Registers the outing map and the town under the names other screens hand over to, then lets the
 * shops and gyms add their own.
 */
#include "outings/screens.h"

#include <memory>

#include "outings/go_out.h"
#include "outings/going_town.h"
#include "outings/gym_screens.h"
#include "outings/shop_screens.h"
#include "ui/host.h"

namespace kestrava {

void registerOutingScreens(Host& host) {
    host.registerScreen("GoOut", [](Game& g) { return std::make_unique<GoOut>(g); });
    host.registerScreen("GoingTown", [](Game& g) { return std::make_unique<GoingTown>(g); });
    registerShopScreens(host);
    registerGymScreens(host);
}

}  // namespace kestrava
