// A picture as the game holds it: where it came from and its decoded pixels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kestrava {

struct Picture {
    // A path relative to the game folder ("gif/Mon51.gif"), "builtin:<Name>"
    // for a picture of the picture store, or "" for the empty picture.
    std::string source;
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // 0xAARRGGBB, row by row

    bool isEmpty() const { return pixels.empty(); }
    std::uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
    bool operator==(const Picture&) const = default;
};

}  // namespace kestrava
