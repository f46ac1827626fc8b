// The screens of the dungeons.
#pragma once

namespace kestrava {

class Host;

void registerDungeonScreens(Host& host);

}  // namespace kestrava
