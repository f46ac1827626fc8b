/*
 * Ties the name "Bangai" to a factory, which builds the screen for a given Game.
 */
#include "gallery/screens.h"

#include <memory>

#include "gallery/bangai.h"
#include "ui/host.h"

namespace kestrava {

void registerGalleryScreens(Host& host) {
    host.registerScreen("Bangai", [](Game& g) { return std::make_unique<Bangai>(g); });
}

}  // namespace kestrava
