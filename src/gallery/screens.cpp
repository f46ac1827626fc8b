#include "gallery/screens.h"

#include <memory>

#include "ui/host.h"

namespace kestrava {

void registerGalleryScreens(Host& host) { (void)host; }

}  // namespace kestrava
