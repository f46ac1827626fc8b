#include "dungeons/screens.h"

#include <memory>

#include "ui/host.h"

namespace kestrava {

void registerDungeonScreens(Host& host) { (void)host; }

}  // namespace kestrava
