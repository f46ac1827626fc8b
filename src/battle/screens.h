// The screens of the battle subsystem: the battle screen, the arena and its
// entry list.
#pragma once

namespace kestrava {

class Host;

void registerBattleScreens(Host& host);

}  // namespace kestrava
