// The screens of the outings: the outing map and the towns.
#pragma once

namespace kestrava {

class Host;

void registerOutingScreens(Host& host);

}  // namespace kestrava
