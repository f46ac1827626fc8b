// Landscape and architecture pieces that the scene pictures are composed of.
#pragma once

#include <cstdint>
#include <vector>

#include "image.h"

namespace mediagen {

void skyGradient(Image& im, int horizon, const std::vector<Rgb>& stops);
void stars(Image& im, int count, int maxY, std::uint64_t seed, Rgb c);
void cloud(Image& im, double cx, double cy, double size, Rgb light, Rgb shade, std::uint64_t seed);
// A band of land whose top edge wanders around `baseY` by `amp`; the fill
// shades from `top` at the ridge to `bottom` at the foot of the picture.
void ridge(Image& im, double baseY, double amp, double freq, Rgb top, Rgb bottom, std::uint64_t seed, double sharp = 0.0);
void snowCaps(Image& im, double baseY, double amp, double freq, std::uint64_t seed, double sharp, double depth, Rgb snow);
void pineTree(Image& im, double x, double baseY, double h, Rgb dark, Rgb light);
void roundTree(Image& im, double x, double baseY, double h, Rgb dark, Rgb light, Rgb trunk);
void forestBand(Image& im, double y, double spread, int count, double h, Rgb dark, Rgb light, std::uint64_t seed, bool pines);
void water(Image& im, int top, int bottom, Rgb near, Rgb far, std::uint64_t seed, Rgb glint);
void house(Image& im, double x, double baseY, double w, double h, Rgb wall, Rgb roof, bool lit, Rgb windowLight);
void tower(Image& im, double x, double baseY, double w, double h, Rgb wall, Rgb roof, bool conical, Rgb windowLight);
void castle(Image& im, double cx, double baseY, double scale, Rgb wall, Rgb roof, Rgb windowLight);
void groundTexture(Image& im, int top, Rgb a, Rgb b, std::uint64_t seed);
void sunDisc(Image& im, double x, double y, double r, Rgb core, Rgb halo);
void vignette(Image& im, double strength);

// A seated spectator seen from the front, head and shoulders above the seat
// line at (x, seatY), at scale s (1 is a head of about five pixels across).
struct Spectator {
    Rgb skin, hair, clothes;
    int hat = 0;     // 0 none, 1 a cap, 2 a wide straw hat
    int arms = 0;    // arms raised: 0, 1 (the right one) or 2
    bool longHair = false;
    bool waving = false;  // a small flag in the raised hand
    Rgb flag;
};
void spectator(Image& im, double x, double seatY, double s, const Spectator& p);

// The goods of a general store, each standing on a shelf at baseY unless
// said otherwise.
void potionBottle(Image& im, double x, double baseY, double h, Rgb liquid);
void potionFlask(Image& im, double x, double baseY, double r, Rgb liquid);
void herbJar(Image& im, double x, double baseY, double w, double h, Rgb herb, std::uint64_t seed);
// A bunch of herbs tied at the stems: standing up from (x, y) when hanging
// is false, hanging down from it otherwise.
void herbBundle(Image& im, double x, double y, double h, bool hanging, std::uint64_t seed);
// Scrolls lying one on another, rolled ends to the right, from x rightwards.
void scrollStack(Image& im, double x, double baseY, int count, double length, double thick, Rgb ribbon);
void lantern(Image& im, double x, double baseY, double h, bool lit);
// A coil of rope lying on its side, its centre at (x, baseY - height / 2).
void ropeCoil(Image& im, double x, double baseY, double r, Rgb rope);
// A coil of rope hanging from a peg at (x, pegY).
void hangingRope(Image& im, double x, double pegY, double r, Rgb rope);
// A pickaxe whose handle runs from the grip (x0, y0) to the head at (x1, y1).
void pickaxe(Image& im, double x0, double y0, double x1, double y1);
void sack(Image& im, double x, double baseY, double w, double h, Rgb cloth);

}  // namespace mediagen
