// The screens of the gyms.
#pragma once

namespace kestrava {

class Host;

void registerGymScreens(Host& host);

}  // namespace kestrava
