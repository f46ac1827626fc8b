#include "items/screens.h"

#include <memory>

#include "ui/host.h"

namespace kestrava {

void registerItemScreens(Host& host) { (void)host; }

}  // namespace kestrava
