/*
 * Resamples a picture in two passes. fitInto works out the scaled size, has covers list the source
 * pixels and weights for each output column and row, then averages across into an intermediate
 * grid of reals and down into the final square. Colours are multiplied by alpha on the way in and
 * divided by it on the way out, so that clear pixels do not tint the edges of visible ones.
 */
#include "fit_picture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace kestrava::import {
namespace {

// Colour weighted by alpha (premultiplied), and alpha, as reals.
using Sample = std::array<double, 4>;

// Half-clear red, 0x80FF0000, becomes red 128 with alpha 128 / 255, about 0.502.
Sample premultiplied(std::uint32_t argb) {
    const double a = static_cast<double>(argb >> 24) / 255.0;
    return {static_cast<double>((argb >> 16) & 0xFF) * a, static_cast<double>((argb >> 8) & 0xFF) * a, static_cast<double>(argb & 0xFF) * a, a};
}

// For each of `to` cells over `from` source pixels: the source pixels it
// covers and by how much (their weights add up to 1).
struct Cover {
    int first = 0;
    std::vector<double> weights;
};

// Needs a positive `to`. From 5 to 2 the step is 2.5, so the first cell takes pixels 0 to 2 with
// weights 0.4, 0.4 and 0.2. When enlarging, neighbouring cells share a source pixel.
std::vector<Cover> covers(int from, int to) {
    std::vector<Cover> out(static_cast<size_t>(to));
    const double step = static_cast<double>(from) / to;
    for (int t = 0; t < to; ++t) {
        const double a = t * step, b = (t + 1) * step;
        Cover& c = out[static_cast<size_t>(t)];
        c.first = static_cast<int>(std::floor(a));
        // The test against from guards the last cell, whose end may round to just past the source.
        for (int i = c.first; i < from && i < b; ++i) c.weights.push_back((std::min<double>(i + 1, b) - std::max<double>(i, a)) / step);
    }
    return out;
}

std::uint32_t unpremultiplied(const Sample& s) {
    const double a = s[3];
    // A clear sample has no colour to recover, and dividing by its alpha would be a division by
    // zero.
    if (a <= 0.0) return 0;
    auto channel = [&](double v) { return static_cast<std::uint32_t>(std::clamp(std::lround(v / a), 0L, 255L)); };
    const auto alpha = static_cast<std::uint32_t>(std::clamp(std::lround(a * 255.0), 0L, 255L));
    return alpha << 24 | channel(s[0]) << 16 | channel(s[1]) << 8 | channel(s[2]);
}

}  // namespace

Picture fitInto(const Picture& source, int side) {
    Pixels out(static_cast<size_t>(side) * static_cast<size_t>(side), 0);
    // An empty source gives a fully transparent square.
    if (source.isEmpty() || source.width <= 0 || source.height <= 0) return Picture::of("", side, side, std::move(out));
    const double scale = static_cast<double>(side) / std::max(source.width, source.height);
    // The longer side fills the box, and the clamp keeps a thin picture at least one pixel wide:
    // 200 by 1 into 50 scales its height to 0.25, which rounds to 0 and is raised to 1.
    const int w = std::clamp(static_cast<int>(std::lround(source.width * scale)), 1, side);
    const int h = std::clamp(static_cast<int>(std::lround(source.height * scale)), 1, side);

    // Across first (every source row into w cells), then down.
    const std::vector<Cover> across = covers(source.width, w), down = covers(source.height, h);
    std::vector<Sample> rows(static_cast<size_t>(w) * static_cast<size_t>(source.height), Sample{});
    for (int y = 0; y < source.height; ++y)
        for (int x = 0; x < w; ++x) {
            const Cover& c = across[static_cast<size_t>(x)];
            Sample& sum = rows[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
            for (size_t k = 0; k < c.weights.size(); ++k) {
                const Sample s = premultiplied(source.at(c.first + static_cast<int>(k), y));
                for (size_t ch = 0; ch < 4; ++ch) sum[ch] += s[ch] * c.weights[k];
            }
        }
    // An odd spare pixel goes to the right or the bottom: a height of 15 in 50 leaves 17 rows
    // above and 18 below.
    const int left = (side - w) / 2, top = (side - h) / 2;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Cover& c = down[static_cast<size_t>(y)];
            Sample sum{};
            for (size_t k = 0; k < c.weights.size(); ++k) {
                const Sample& s = rows[static_cast<size_t>(c.first + static_cast<int>(k)) * static_cast<size_t>(w) + static_cast<size_t>(x)];
                for (size_t ch = 0; ch < 4; ++ch) sum[ch] += s[ch] * c.weights[k];
            }
            out[static_cast<size_t>(top + y) * static_cast<size_t>(side) + static_cast<size_t>(left + x)] = unpremultiplied(sum);
        }
    return Picture::of("", side, side, std::move(out));
}

}  // namespace kestrava::import
