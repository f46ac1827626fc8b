/*
 * Registers the gym under the name the town uses to open it.
 */
#include "outings/gym_screens.h"

#include <memory>

#include "outings/going_gym.h"
#include "ui/host.h"

namespace kestrava {

void registerGymScreens(Host& host) {
    host.registerScreen("GoingGym", [](Game& g) { return std::make_unique<GoingGym>(g); });
}

}  // namespace kestrava
