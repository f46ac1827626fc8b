#include "tournament/screens.h"

#include <memory>

#include "ui/host.h"

namespace kestrava {

void registerTournamentScreens(Host& host) { (void)host; }

}  // namespace kestrava
