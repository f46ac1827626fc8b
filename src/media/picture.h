// A picture as the game holds it: where it came from and its decoded pixels.
// Decoded pixels never change, so every copy of a picture shares one block of
// them: copying a picture copies a pointer, not the pixels.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kestrava {

using Pixels = std::vector<std::uint32_t>;  // 0xAARRGGBB, row by row

struct Picture {
    // A path relative to the game folder ("gif/Mon51.gif"), "builtin:<Name>"
    // for a picture of the picture store, or "" for the empty picture.
    std::string source;
    int width = 0;
    int height = 0;
    std::shared_ptr<const Pixels> pixels;  // null for the empty picture
    // Every pixel fully opaque: a face can draw it without blending.
    bool opaque = false;

    // A picture holding these pixels, width x height of them.
    static Picture of(std::string source, int width, int height, Pixels pixels) {
        const bool allOpaque = !pixels.empty() && std::all_of(pixels.begin(), pixels.end(), [](std::uint32_t p) { return p >> 24 == 0xFF; });
        return Picture{std::move(source), width, height, std::make_shared<const Pixels>(std::move(pixels)), allOpaque};
    }

    bool isEmpty() const { return !pixels || pixels->empty(); }
    std::uint32_t at(int x, int y) const { return (*pixels)[static_cast<size_t>(y * width + x)]; }
    // Whether both hold the very same block of pixels (not merely equal ones).
    bool sharesPixelsWith(const Picture& other) const { return pixels && pixels == other.pixels; }

    // Equal pictures have the same source, size and pixels; shared pixels are
    // not compared one by one.
    bool operator==(const Picture& other) const {
        if (source != other.source || width != other.width || height != other.height) return false;
        if (pixels == other.pixels || (isEmpty() && other.isEmpty())) return true;
        return pixels && other.pixels && *pixels == *other.pixels;
    }
};

}  // namespace kestrava
