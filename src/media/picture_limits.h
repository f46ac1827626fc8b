// How large a picture the game decodes at all. Every picture it reads (its
// own GIFs, the monster's picture, a file the player imports) is measured
// against this before any pixel is decoded, and each frame of a GIF too: a
// monster picture needs nothing near it, the game's own pictures are at most
// 640 x 480, and a 48-megapixel photo still fits, while memory stays bounded
// (50 million pixels are 200 MB once decoded).
#pragma once

#include <cstddef>

namespace kestrava {

// No picture file worth showing is larger; no more than this is ever read of
// one, whatever size the file claims (a file of /proc says 0).
inline constexpr size_t kMaxPictureBytes = 256u << 20;

inline constexpr long long kMaxPictureSide = 32'768;
inline constexpr long long kMaxPicturePixels = 50'000'000;

// Whether a picture (or a GIF frame) of that size may be decoded.
inline bool pictureSizeAllowed(long long width, long long height) {
    return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide && width * height <= kMaxPicturePixels;
}

}  // namespace kestrava
