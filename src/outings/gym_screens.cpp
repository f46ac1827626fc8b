#include "outings/gym_screens.h"

#include <memory>

#include "ui/host.h"

namespace kestrava {

void registerGymScreens(Host& host) { (void)host; }

}  // namespace kestrava
