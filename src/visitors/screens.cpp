#include "visitors/screens.h"

#include <memory>

#include "ui/host.h"

namespace kestrava {

void registerVisitorScreens(Host& host) { (void)host; }

}  // namespace kestrava
