/*
 * Gives the host one factory per tournament screen, each building a new screen on the Game it is
 * passed.
 */
#include "tournament/screens.h"

#include <memory>

#include "tournament/entry_or.h"
#include "tournament/events_a.h"
#include "tournament/grand_prix.h"
#include "ui/host.h"

namespace kestrava {

void registerTournamentScreens(Host& host) {
    // These keys repeat the names that the screens' handOver calls use.
    host.registerScreen("EventsA", [](Game& g) { return std::make_unique<EventsA>(g); });
    host.registerScreen("EntryOr", [](Game& g) { return std::make_unique<EntryOr>(g); });
    host.registerScreen("GrandPrix", [](Game& g) { return std::make_unique<GrandPrix>(g); });
}

}  // namespace kestrava
