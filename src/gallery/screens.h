// The screens of the character gallery.
#pragma once

namespace kestrava {

class Host;

void registerGalleryScreens(Host& host);

}  // namespace kestrava
