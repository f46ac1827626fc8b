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

}  // namespace mediagen
