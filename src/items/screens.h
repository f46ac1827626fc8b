// The screens of the item box.
#pragma once

namespace kestrava {

class Host;

void registerItemScreens(Host& host);

}  // namespace kestrava
