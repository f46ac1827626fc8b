// Fits a picture into a square box: scaled, keeping its shape, by area
// averaging (every source pixel counts by the area it covers), and centred
// with a transparent margin.
#pragma once

#include "media/picture.h"

namespace kestrava::import {

Picture fitInto(const Picture& source, int side);

}  // namespace kestrava::import
