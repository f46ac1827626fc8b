// The screens of the shops and the castle.
#pragma once

namespace kestrava {

class Host;

void registerShopScreens(Host& host);

}  // namespace kestrava
