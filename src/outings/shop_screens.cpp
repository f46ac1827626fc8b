#include "outings/shop_screens.h"

#include <memory>

#include "ui/host.h"

namespace kestrava {

void registerShopScreens(Host& host) { (void)host; }

}  // namespace kestrava
