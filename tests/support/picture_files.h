// Picture files of every kind a player may bring, made in memory for tests:
// the pixels come from a function of (x, y) giving 0xAARRGGBB.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace kestrava::testing {

using PixelAt = std::function<std::uint32_t(int x, int y)>;

std::string makePng(int width, int height, const PixelAt& pixel);
// JPEG has no alpha: the pixels are taken as opaque.
std::string makeJpeg(int width, int height, const PixelAt& pixel);
// A 24-bit BMP, stored bottom-up.
std::string makeBmp24(int width, int height, const PixelAt& pixel);
// An 8-bit BMP with a palette of the first 256 colours the pixels use, stored top-down.
std::string makeBmp8(int width, int height, const PixelAt& pixel);

}  // namespace kestrava::testing
