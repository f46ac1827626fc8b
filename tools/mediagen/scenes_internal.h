// Pieces of the scene generator that the built-in pictures reuse.
#pragma once

#include "image.h"

namespace mediagen {

// The arena's stands and ring; `festival` adds the tournament day's garlands.
Image drawArena(bool festival);

}  // namespace mediagen
