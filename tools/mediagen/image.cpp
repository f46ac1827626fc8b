#include "image.h"

#include <algorithm>
#include <cmath>

namespace mediagen {

namespace {
int clamp255(double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 255.0))); }
}  // namespace

Rgb mix(Rgb a, Rgb b, double t) {
    return {clamp255(a.r + (b.r - a.r) * t), clamp255(a.g + (b.g - a.g) * t), clamp255(a.b + (b.b - a.b) * t)};
}

Rgb scale(Rgb c, double f) { return {clamp255(c.r * f), clamp255(c.g * f), clamp255(c.b * f)}; }

Rgb hex(std::uint32_t v) {
    return {static_cast<int>((v >> 16) & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>(v & 0xFF)};
}

std::uint64_t Rng::next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

double Rng::uniform() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
double Rng::range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
int Rng::below(int n) { return n <= 0 ? 0 : static_cast<int>(next() % static_cast<std::uint64_t>(n)); }

Image::Image(int width, int height, Rgb fill, bool opaque)
    : w(width), h(height), px(static_cast<size_t>(width * height), fill),
      solid(static_cast<size_t>(width * height), opaque ? 1 : 0) {}

void Image::set(int x, int y, Rgb c) {
    if (!inside(x, y)) return;
    const auto i = static_cast<size_t>(y * w + x);
    px[i] = c;
    solid[i] = 1;
}

void Image::blend(int x, int y, Rgb c, double alpha) {
    if (!inside(x, y)) return;
    const auto i = static_cast<size_t>(y * w + x);
    px[i] = solid[i] ? mix(px[i], c, std::clamp(alpha, 0.0, 1.0)) : c;
    solid[i] = 1;
}

void Image::clear(int x, int y) {
    if (!inside(x, y)) return;
    solid[static_cast<size_t>(y * w + x)] = 0;
}

void fillRect(Image& im, int x0, int y0, int x1, int y1, Rgb c) {
    for (int y = std::max(0, y0); y <= std::min(im.h - 1, y1); ++y)
        for (int x = std::max(0, x0); x <= std::min(im.w - 1, x1); ++x) im.set(x, y, c);
}

void fillEllipse(Image& im, double cx, double cy, double rx, double ry, Rgb c) {
    blendEllipse(im, cx, cy, rx, ry, c, 1.0);
}

void blendEllipse(Image& im, double cx, double cy, double rx, double ry, Rgb c, double alpha) {
    if (rx <= 0 || ry <= 0) return;
    const int y0 = static_cast<int>(std::floor(cy - ry)), y1 = static_cast<int>(std::ceil(cy + ry));
    const int x0 = static_cast<int>(std::floor(cx - rx)), x1 = static_cast<int>(std::ceil(cx + rx));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
            if (dx * dx + dy * dy <= 1.0) im.blend(x, y, c, alpha);
        }
}

void fillPolygon(Image& im, const std::vector<std::pair<double, double>>& pts, Rgb c) {
    if (pts.size() < 3) return;
    double minY = pts[0].second, maxY = pts[0].second;
    for (const auto& p : pts) {
        minY = std::min(minY, p.second);
        maxY = std::max(maxY, p.second);
    }
    for (int y = std::max(0, static_cast<int>(std::floor(minY))); y <= std::min(im.h - 1, static_cast<int>(std::ceil(maxY))); ++y) {
        const double sy = y + 0.5;
        std::vector<double> xs;
        for (size_t i = 0; i < pts.size(); ++i) {
            const auto& a = pts[i];
            const auto& b = pts[(i + 1) % pts.size()];
            if ((a.second <= sy && b.second > sy) || (b.second <= sy && a.second > sy))
                xs.push_back(a.first + (sy - a.second) / (b.second - a.second) * (b.first - a.first));
        }
        std::sort(xs.begin(), xs.end());
        for (size_t i = 0; i + 1 < xs.size(); i += 2)
            for (int x = static_cast<int>(std::ceil(xs[i] - 0.5)); x <= static_cast<int>(std::floor(xs[i + 1] - 0.5)); ++x) im.set(x, y, c);
    }
}

void drawLine(Image& im, double x0, double y0, double x1, double y1, Rgb c, double width) {
    const double len = std::hypot(x1 - x0, y1 - y0);
    const int steps = std::max(1, static_cast<int>(std::ceil(len * 2)));
    const double r = width / 2.0;
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        const double x = x0 + (x1 - x0) * t, y = y0 + (y1 - y0) * t;
        if (r <= 0.6)
            im.set(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)), c);
        else
            fillEllipse(im, x, y, r, r, c);
    }
}

void verticalGradient(Image& im, int y0, int y1, const std::vector<Rgb>& stops) {
    if (stops.empty() || y1 < y0) return;
    for (int y = y0; y <= y1; ++y) {
        const double t = y1 == y0 ? 0.0 : static_cast<double>(y - y0) / (y1 - y0);
        const double p = t * static_cast<double>(stops.size() - 1);
        const size_t i = std::min(stops.size() - 1, static_cast<size_t>(p));
        const size_t j = std::min(stops.size() - 1, i + 1);
        const Rgb c = mix(stops[i], stops[j], p - static_cast<double>(i));
        for (int x = 0; x < im.w; ++x) im.set(x, y, c);
    }
}

void glow(Image& im, double cx, double cy, double radius, Rgb c, double strength) {
    const int y0 = static_cast<int>(cy - radius), y1 = static_cast<int>(cy + radius);
    const int x0 = static_cast<int>(cx - radius), x1 = static_cast<int>(cx + radius);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            if (!im.inside(x, y)) continue;
            const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy) / radius;
            if (d >= 1.0) continue;
            const double a = strength * (1.0 - d) * (1.0 - d);
            const Rgb o = im.get(x, y);
            im.set(x, y, {std::min(255, o.r + static_cast<int>(c.r * a)), std::min(255, o.g + static_cast<int>(c.g * a)),
                          std::min(255, o.b + static_cast<int>(c.b * a))});
        }
}

void blit(Image& dst, const Image& src, int x, int y, int scaleBy) {
    for (int sy = 0; sy < src.h; ++sy)
        for (int sx = 0; sx < src.w; ++sx) {
            if (!src.isSolid(sx, sy)) continue;
            for (int dy = 0; dy < scaleBy; ++dy)
                for (int dx = 0; dx < scaleBy; ++dx) dst.set(x + sx * scaleBy + dx, y + sy * scaleBy + dy, src.get(sx, sy));
        }
}

Image scaledNearest(const Image& src, int factor) {
    Image out(src.w * factor, src.h * factor, {}, false);
    blit(out, src, 0, 0, factor);
    return out;
}

Image resizedBox(const Image& src, int w, int h) {
    Image out(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int sx0 = x * src.w / w, sx1 = std::max(sx0 + 1, (x + 1) * src.w / w);
            const int sy0 = y * src.h / h, sy1 = std::max(sy0 + 1, (y + 1) * src.h / h);
            double r = 0, g = 0, b = 0;
            int n = 0;
            for (int yy = sy0; yy < sy1; ++yy)
                for (int xx = sx0; xx < sx1; ++xx) {
                    const Rgb c = src.get(xx, yy);
                    r += c.r;
                    g += c.g;
                    b += c.b;
                    ++n;
                }
            out.set(x, y, {clamp255(r / n), clamp255(g / n), clamp255(b / n)});
        }
    return out;
}

namespace {
double hashUnit(std::uint64_t seed, std::int64_t x, std::int64_t y) {
    std::uint64_t z = seed ^ (static_cast<std::uint64_t>(x) * 0x9E3779B97F4A7C15ULL) ^
                      (static_cast<std::uint64_t>(y) * 0xC2B2AE3D27D4EB4FULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    return static_cast<double>(z >> 11) * (1.0 / 9007199254740992.0);
}
double smooth(double t) { return t * t * (3 - 2 * t); }
}  // namespace

double valueNoise(std::uint64_t seed, double x, double y) {
    const double fx = std::floor(x), fy = std::floor(y);
    const auto ix = static_cast<std::int64_t>(fx), iy = static_cast<std::int64_t>(fy);
    const double tx = smooth(x - fx), ty = smooth(y - fy);
    const double a = hashUnit(seed, ix, iy), b = hashUnit(seed, ix + 1, iy);
    const double c = hashUnit(seed, ix, iy + 1), d = hashUnit(seed, ix + 1, iy + 1);
    return (a + (b - a) * tx) * (1 - ty) + (c + (d - c) * tx) * ty;
}

double fractalNoise(std::uint64_t seed, double x, double y, int octaves) {
    double sum = 0, amp = 1, norm = 0, f = 1;
    for (int i = 0; i < octaves; ++i) {
        sum += amp * valueNoise(seed + static_cast<std::uint64_t>(i) * 7919, x * f, y * f);
        norm += amp;
        amp *= 0.5;
        f *= 2;
    }
    return sum / norm;
}

// 5 x 7 glyphs for printable ASCII, one byte per column, lowest bit on top.
namespace {
const std::uint8_t kFont[95][5] = {
    {0x00, 0x00, 0x00, 0x00, 0x00}, {0x00, 0x00, 0x5F, 0x00, 0x00}, {0x00, 0x07, 0x00, 0x07, 0x00},
    {0x14, 0x7F, 0x14, 0x7F, 0x14}, {0x24, 0x2A, 0x7F, 0x2A, 0x12}, {0x23, 0x13, 0x08, 0x64, 0x62},
    {0x36, 0x49, 0x55, 0x22, 0x50}, {0x00, 0x05, 0x03, 0x00, 0x00}, {0x00, 0x1C, 0x22, 0x41, 0x00},
    {0x00, 0x41, 0x22, 0x1C, 0x00}, {0x08, 0x2A, 0x1C, 0x2A, 0x08}, {0x08, 0x08, 0x3E, 0x08, 0x08},
    {0x00, 0x50, 0x30, 0x00, 0x00}, {0x08, 0x08, 0x08, 0x08, 0x08}, {0x00, 0x60, 0x60, 0x00, 0x00},
    {0x20, 0x10, 0x08, 0x04, 0x02}, {0x3E, 0x51, 0x49, 0x45, 0x3E}, {0x00, 0x42, 0x7F, 0x40, 0x00},
    {0x42, 0x61, 0x51, 0x49, 0x46}, {0x21, 0x41, 0x45, 0x4B, 0x31}, {0x18, 0x14, 0x12, 0x7F, 0x10},
    {0x27, 0x45, 0x45, 0x45, 0x39}, {0x3C, 0x4A, 0x49, 0x49, 0x30}, {0x01, 0x71, 0x09, 0x05, 0x03},
    {0x36, 0x49, 0x49, 0x49, 0x36}, {0x06, 0x49, 0x49, 0x29, 0x1E}, {0x00, 0x36, 0x36, 0x00, 0x00},
    {0x00, 0x56, 0x36, 0x00, 0x00}, {0x00, 0x08, 0x14, 0x22, 0x41}, {0x14, 0x14, 0x14, 0x14, 0x14},
    {0x41, 0x22, 0x14, 0x08, 0x00}, {0x02, 0x01, 0x51, 0x09, 0x06}, {0x32, 0x49, 0x79, 0x41, 0x3E},
    {0x7E, 0x11, 0x11, 0x11, 0x7E}, {0x7F, 0x49, 0x49, 0x49, 0x36}, {0x3E, 0x41, 0x41, 0x41, 0x22},
    {0x7F, 0x41, 0x41, 0x22, 0x1C}, {0x7F, 0x49, 0x49, 0x49, 0x41}, {0x7F, 0x09, 0x09, 0x01, 0x01},
    {0x3E, 0x41, 0x41, 0x51, 0x32}, {0x7F, 0x08, 0x08, 0x08, 0x7F}, {0x00, 0x41, 0x7F, 0x41, 0x00},
    {0x20, 0x40, 0x41, 0x3F, 0x01}, {0x7F, 0x08, 0x14, 0x22, 0x41}, {0x7F, 0x40, 0x40, 0x40, 0x40},
    {0x7F, 0x02, 0x04, 0x02, 0x7F}, {0x7F, 0x04, 0x08, 0x10, 0x7F}, {0x3E, 0x41, 0x41, 0x41, 0x3E},
    {0x7F, 0x09, 0x09, 0x09, 0x06}, {0x3E, 0x41, 0x51, 0x21, 0x5E}, {0x7F, 0x09, 0x19, 0x29, 0x46},
    {0x46, 0x49, 0x49, 0x49, 0x31}, {0x01, 0x01, 0x7F, 0x01, 0x01}, {0x3F, 0x40, 0x40, 0x40, 0x3F},
    {0x1F, 0x20, 0x40, 0x20, 0x1F}, {0x7F, 0x20, 0x18, 0x20, 0x7F}, {0x63, 0x14, 0x08, 0x14, 0x63},
    {0x03, 0x04, 0x78, 0x04, 0x03}, {0x61, 0x51, 0x49, 0x45, 0x43}, {0x00, 0x00, 0x7F, 0x41, 0x41},
    {0x02, 0x04, 0x08, 0x10, 0x20}, {0x41, 0x41, 0x7F, 0x00, 0x00}, {0x04, 0x02, 0x01, 0x02, 0x04},
    {0x40, 0x40, 0x40, 0x40, 0x40}, {0x00, 0x01, 0x02, 0x04, 0x00}, {0x20, 0x54, 0x54, 0x54, 0x78},
    {0x7F, 0x48, 0x44, 0x44, 0x38}, {0x38, 0x44, 0x44, 0x44, 0x20}, {0x38, 0x44, 0x44, 0x48, 0x7F},
    {0x38, 0x54, 0x54, 0x54, 0x18}, {0x08, 0x7E, 0x09, 0x01, 0x02}, {0x08, 0x14, 0x54, 0x54, 0x3C},
    {0x7F, 0x08, 0x04, 0x04, 0x78}, {0x00, 0x44, 0x7D, 0x40, 0x00}, {0x20, 0x40, 0x44, 0x3D, 0x00},
    {0x00, 0x7F, 0x10, 0x28, 0x44}, {0x00, 0x41, 0x7F, 0x40, 0x00}, {0x7C, 0x04, 0x18, 0x04, 0x78},
    {0x7C, 0x08, 0x04, 0x04, 0x78}, {0x38, 0x44, 0x44, 0x44, 0x38}, {0x7C, 0x14, 0x14, 0x14, 0x08},
    {0x08, 0x14, 0x14, 0x18, 0x7C}, {0x7C, 0x08, 0x04, 0x04, 0x08}, {0x48, 0x54, 0x54, 0x54, 0x20},
    {0x04, 0x3F, 0x44, 0x40, 0x20}, {0x3C, 0x40, 0x40, 0x20, 0x7C}, {0x1C, 0x20, 0x40, 0x20, 0x1C},
    {0x3C, 0x40, 0x30, 0x40, 0x3C}, {0x44, 0x28, 0x10, 0x28, 0x44}, {0x0C, 0x50, 0x50, 0x50, 0x3C},
    {0x44, 0x64, 0x54, 0x4C, 0x44}, {0x00, 0x08, 0x36, 0x41, 0x00}, {0x00, 0x00, 0x7F, 0x00, 0x00},
    {0x00, 0x41, 0x36, 0x08, 0x00}, {0x08, 0x04, 0x08, 0x10, 0x08},
};
}  // namespace

void drawText(Image& im, int x, int y, const std::string& text, Rgb c, int scaleBy) {
    int cx = x;
    for (const char ch : text) {
        const int code = static_cast<unsigned char>(ch);
        if (code >= 32 && code < 127) {
            for (int col = 0; col < 5; ++col)
                for (int row = 0; row < 7; ++row)
                    if (kFont[code - 32][col] & (1 << row)) fillRect(im, cx + col * scaleBy, y + row * scaleBy, cx + (col + 1) * scaleBy - 1, y + (row + 1) * scaleBy - 1, c);
        }
        cx += 6 * scaleBy;
    }
}

int textWidth(const std::string& text, int scaleBy) { return static_cast<int>(text.size()) * 6 * scaleBy - scaleBy; }

}  // namespace mediagen
