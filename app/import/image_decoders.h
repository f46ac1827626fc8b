// Decoders of the picture files a player may bring: each turns the whole file
// into a picture with 8-bit alpha (0xAARRGGBB), or says why it cannot.
#pragma once

#include <string_view>

#include "media/picture.h"
#include "state/result.h"

namespace kestrava::import {

// A picture larger than this many pixels is refused rather than decoded: a
// monster picture needs nothing near it, and memory stays bounded.
inline constexpr long long kMaxPixels = 50'000'000;
inline constexpr long long kMaxSide = 32'768;

Result<Picture> decodePng(std::string_view bytes);
Result<Picture> decodeJpeg(std::string_view bytes);
Result<Picture> decodeBmp(std::string_view bytes);

// Tells the kind by the file's first bytes, whatever its name says.
Result<Picture> decodeImage(std::string_view bytes);

// Whether a picture of that size may be decoded.
inline bool sizeAllowed(long long width, long long height) {
    return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide && width * height <= kMaxPixels;
}

}  // namespace kestrava::import
