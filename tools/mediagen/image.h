// Pixel canvas, seeded randomness and the drawing primitives shared by every
// picture generator of the media tool.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mediagen {

struct Rgb {
    int r = 0, g = 0, b = 0;
};

Rgb mix(Rgb a, Rgb b, double t);
Rgb scale(Rgb c, double f);
Rgb hex(std::uint32_t v);

// A small deterministic generator (splitmix64); every picture and sound seeds
// its own, so the output never depends on the order of generation.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ULL + 0x632BE59BD9B4E019ULL) {}
    std::uint64_t next();
    double uniform();                       // [0, 1)
    double range(double lo, double hi);     // [lo, hi)
    int below(int n);                       // 0 .. n-1
private:
    std::uint64_t state_;
};

// An RGB canvas with a coverage flag per pixel (for sprites with a
// transparent background).
struct Image {
    int w = 0, h = 0;
    std::vector<Rgb> px;
    std::vector<std::uint8_t> solid;  // 1 = drawn, 0 = transparent

    Image() = default;
    Image(int width, int height, Rgb fill = {}, bool opaque = true);
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
    Rgb get(int x, int y) const { return px[static_cast<size_t>(y * w + x)]; }
    bool isSolid(int x, int y) const { return inside(x, y) && solid[static_cast<size_t>(y * w + x)] != 0; }
    void set(int x, int y, Rgb c);
    void blend(int x, int y, Rgb c, double alpha);
    void clear(int x, int y);
};

// Shapes (all clipped to the canvas).
void fillRect(Image& im, int x0, int y0, int x1, int y1, Rgb c);               // inclusive
void fillEllipse(Image& im, double cx, double cy, double rx, double ry, Rgb c);
void blendEllipse(Image& im, double cx, double cy, double rx, double ry, Rgb c, double alpha);
void fillPolygon(Image& im, const std::vector<std::pair<double, double>>& pts, Rgb c);
void drawLine(Image& im, double x0, double y0, double x1, double y1, Rgb c, double width = 1.0);
void verticalGradient(Image& im, int y0, int y1, const std::vector<Rgb>& stops);
void glow(Image& im, double cx, double cy, double radius, Rgb c, double strength);
void blit(Image& dst, const Image& src, int x, int y, int scaleBy = 1);  // keeps transparency
Image scaledNearest(const Image& src, int factor);
Image resizedBox(const Image& src, int w, int h);  // area-averaged downscale

// Value noise in [0, 1) for textures and terrain lines.
double valueNoise(std::uint64_t seed, double x, double y);
double fractalNoise(std::uint64_t seed, double x, double y, int octaves);

// A tiny 5x7 ASCII font for labels of the contact sheet and the bracket.
void drawText(Image& im, int x, int y, const std::string& text, Rgb c, int scaleBy = 1);
int textWidth(const std::string& text, int scaleBy = 1);

}  // namespace mediagen
