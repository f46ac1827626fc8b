// The screens of the raising loop.
#pragma once

namespace kestrava {

class Host;

void registerRaisingScreens(Host& host);

}  // namespace kestrava
