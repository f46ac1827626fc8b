// The screens of the tournament day, the entry and the grand prix.
#pragma once

namespace kestrava {

class Host;

void registerTournamentScreens(Host& host);

}  // namespace kestrava
