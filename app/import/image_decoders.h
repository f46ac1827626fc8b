// Decoders of the picture files a player may bring: each turns the whole file
// into a picture with 8-bit alpha (0xAARRGGBB), or says why it cannot. A
// picture larger than pictureSizeAllowed() is refused before it is decoded.
#pragma once

#include <string_view>

#include "media/picture.h"
#include "media/picture_limits.h"
#include "state/result.h"

namespace kestrava::import {

Result<Picture> decodePng(std::string_view bytes);
Result<Picture> decodeJpeg(std::string_view bytes);
Result<Picture> decodeBmp(std::string_view bytes);

// Tells the kind by the file's first bytes, whatever its name says.
Result<Picture> decodeImage(std::string_view bytes);

}  // namespace kestrava::import
