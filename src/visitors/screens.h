// The screens of the visitors' scenes and battles.
#pragma once

namespace kestrava {

class Host;

void registerVisitorScreens(Host& host);

}  // namespace kestrava
