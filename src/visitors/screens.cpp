/*
 * Registers a factory with the host that builds the visitor screen when asked.
 */
#include "visitors/screens.h"

#include <memory>

#include "ui/host.h"
#include "visitors/come_person.h"

namespace kestrava {

void registerVisitorScreens(Host& host) {
    host.registerScreen("ComePerson", [](Game& g) { return std::make_unique<ComePerson>(g); });
}

}  // namespace kestrava
