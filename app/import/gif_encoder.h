// Writes a picture as a GIF with giflib: its colours reduced to a palette of
// at most 255 by median cut, and one more index for the transparent pixels
// (those less than half opaque).
#pragma once

#include <string>

#include "media/picture.h"
#include "state/result.h"

namespace kestrava::import {

Result<std::string> encodeGif(const Picture& picture);

}  // namespace kestrava::import
