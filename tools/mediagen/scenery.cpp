#include "scenery.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace mediagen {

void skyGradient(Image& im, int horizon, const std::vector<Rgb>& stops) { verticalGradient(im, 0, horizon, stops); }

void stars(Image& im, int count, int maxY, std::uint64_t seed, Rgb c) {
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        const int x = rng.below(im.w), y = rng.below(std::max(1, maxY));
        const double b = rng.range(0.3, 1.0);
        im.blend(x, y, c, b);
        if (b > 0.93) {
            im.blend(x - 1, y, c, 0.4);
            im.blend(x + 1, y, c, 0.4);
            im.blend(x, y - 1, c, 0.4);
            im.blend(x, y + 1, c, 0.4);
        }
    }
}

void cloud(Image& im, double cx, double cy, double size, Rgb light, Rgb shade, std::uint64_t seed) {
    Rng rng(seed);
    const int puffs = 7 + rng.below(5);
    std::vector<std::array<double, 3>> ps;
    for (int i = 0; i < puffs; ++i) {
        const double t = (i + 0.5) / puffs;
        const double x = cx + (t - 0.5) * size * 2.2 + rng.range(-size * 0.1, size * 0.1);
        const double r = size * (0.35 + 0.45 * std::sin(t * 3.14159)) * rng.range(0.8, 1.15);
        ps.push_back({x, cy - r * 0.35, r});
    }
    for (const auto& p : ps) blendEllipse(im, p[0], p[1] + p[2] * 0.18, p[2] * 1.05, p[2] * 0.62, shade, 0.85);
    for (const auto& p : ps) blendEllipse(im, p[0] - p[2] * 0.1, p[1], p[2] * 0.92, p[2] * 0.55, light, 0.9);
}

namespace {
double ridgeY(double x, double baseY, double amp, double freq, std::uint64_t seed, double sharp) {
    double n = fractalNoise(seed, x * freq, 0.5, 4);
    if (sharp > 0) {
        const double peaks = 1.0 - std::abs(2.0 * fractalNoise(seed + 99, x * freq * 0.8, 1.5, 3) - 1.0);
        n = n * (1 - sharp) + peaks * sharp;
    }
    return baseY - (n - 0.5) * 2 * amp;
}
}  // namespace

void ridge(Image& im, double baseY, double amp, double freq, Rgb top, Rgb bottom, std::uint64_t seed, double sharp) {
    for (int x = 0; x < im.w; ++x) {
        const double y0 = ridgeY(x, baseY, amp, freq, seed, sharp);
        for (int y = std::max(0, static_cast<int>(std::floor(y0))); y < im.h; ++y) {
            const double t = std::clamp((y - y0) / std::max(1.0, im.h - y0), 0.0, 1.0);
            // A little grain so large fills do not look flat.
            const double g = (valueNoise(seed + 5, x * 0.35, y * 0.35) - 0.5) * 0.08;
            im.set(x, y, scale(mix(top, bottom, std::sqrt(t)), 1.0 + g));
        }
        // A light rim along the ridge line.
        im.blend(x, static_cast<int>(std::floor(y0)), mix(top, {255, 255, 255}, 0.35), 0.5);
    }
}

void snowCaps(Image& im, double baseY, double amp, double freq, std::uint64_t seed, double sharp, double depth, Rgb snow) {
    for (int x = 0; x < im.w; ++x) {
        const double y0 = ridgeY(x, baseY, amp, freq, seed, sharp);
        if (y0 > baseY - amp * 0.2) continue;
        const double d = depth * (baseY - amp * 0.2 - y0) / amp + valueNoise(seed + 17, x * 0.3, 0) * 3;
        for (int y = static_cast<int>(y0); y < y0 + d; ++y) im.blend(x, y, snow, 0.9 - 0.4 * (y - y0) / std::max(1.0, d));
    }
}

void pineTree(Image& im, double x, double baseY, double h, Rgb dark, Rgb light) {
    const double w = h * 0.42;
    fillRect(im, static_cast<int>(x - h * 0.04), static_cast<int>(baseY - h * 0.15), static_cast<int>(x + h * 0.04), static_cast<int>(baseY), scale(dark, 0.6));
    for (int tier = 0; tier < 3; ++tier) {
        const double top = baseY - h + tier * h * 0.22;
        const double bot = baseY - h * 0.12 - (2 - tier) * h * 0.12;
        const double tw = w * (0.55 + 0.22 * tier);
        fillPolygon(im, {{x, top}, {x + tw, bot}, {x - tw, bot}}, dark);
        fillPolygon(im, {{x, top}, {x - tw * 0.15, bot}, {x - tw, bot}}, light);
    }
}

void roundTree(Image& im, double x, double baseY, double h, Rgb dark, Rgb light, Rgb trunk) {
    fillRect(im, static_cast<int>(x - h * 0.06), static_cast<int>(baseY - h * 0.45), static_cast<int>(x + h * 0.06), static_cast<int>(baseY), trunk);
    fillEllipse(im, x, baseY - h * 0.62, h * 0.36, h * 0.36, dark);
    fillEllipse(im, x - h * 0.08, baseY - h * 0.7, h * 0.25, h * 0.24, mix(dark, light, 0.6));
    fillEllipse(im, x - h * 0.12, baseY - h * 0.76, h * 0.12, h * 0.11, light);
}

void forestBand(Image& im, double y, double spread, int count, double h, Rgb dark, Rgb light, std::uint64_t seed, bool pines) {
    Rng rng(seed);
    std::vector<std::array<double, 3>> trees;
    for (int i = 0; i < count; ++i) trees.push_back({rng.range(-10, im.w + 10), y + rng.range(0, spread), h * rng.range(0.7, 1.25)});
    std::sort(trees.begin(), trees.end(), [](const auto& a, const auto& b) { return a[1] < b[1]; });
    for (const auto& t : trees) {
        const double shade = 0.8 + 0.3 * (t[1] - y) / std::max(1.0, spread);
        if (pines)
            pineTree(im, t[0], t[1], t[2], scale(dark, shade), scale(light, shade));
        else
            roundTree(im, t[0], t[1], t[2], scale(dark, shade), scale(light, shade), scale({92, 64, 40}, shade));
    }
}

void water(Image& im, int top, int bottom, Rgb near, Rgb far, std::uint64_t seed, Rgb glint) {
    for (int y = top; y <= bottom && y < im.h; ++y) {
        const double t = static_cast<double>(y - top) / std::max(1, bottom - top);
        const Rgb base = mix(far, near, t);
        for (int x = 0; x < im.w; ++x) {
            const double wave = valueNoise(seed, x * 0.05, y * 0.9 / (0.3 + t));
            Rgb c = scale(base, 0.92 + wave * 0.16);
            if (wave > 0.82 - 0.1 * (1 - t)) c = mix(c, glint, 0.45);
            im.set(x, y, c);
        }
    }
}

void house(Image& im, double x, double baseY, double w, double h, Rgb wall, Rgb roof, bool lit, Rgb windowLight) {
    const int x0 = static_cast<int>(x), x1 = static_cast<int>(x + w), y0 = static_cast<int>(baseY - h), y1 = static_cast<int>(baseY);
    fillRect(im, x0, y0, x1, y1, wall);
    fillRect(im, x1 - static_cast<int>(w * 0.25), y0, x1, y1, scale(wall, 0.78));
    fillPolygon(im, {{x - w * 0.12, baseY - h}, {x + w / 2, baseY - h - w * 0.55}, {x + w * 1.12, baseY - h}}, roof);
    fillPolygon(im, {{x + w / 2, baseY - h - w * 0.55}, {x + w * 1.12, baseY - h}, {x + w * 0.7, baseY - h}}, scale(roof, 0.75));
    drawLine(im, x - w * 0.12, baseY - h, x + w * 1.12, baseY - h, scale(roof, 0.5));
    const int win = std::max(2, static_cast<int>(w * 0.18));
    const Rgb glass = lit ? windowLight : scale(wall, 0.45);
    fillRect(im, x0 + static_cast<int>(w * 0.15), y0 + static_cast<int>(h * 0.25), x0 + static_cast<int>(w * 0.15) + win, y0 + static_cast<int>(h * 0.25) + win, glass);
    fillRect(im, x0 + static_cast<int>(w * 0.55), y0 + static_cast<int>(h * 0.25), x0 + static_cast<int>(w * 0.55) + win, y0 + static_cast<int>(h * 0.25) + win, glass);
    fillRect(im, x0 + static_cast<int>(w * 0.38), y1 - static_cast<int>(h * 0.45), x0 + static_cast<int>(w * 0.38) + win, y1, scale(wall, 0.4));
}

void tower(Image& im, double x, double baseY, double w, double h, Rgb wall, Rgb roof, bool conical, Rgb windowLight) {
    const int x0 = static_cast<int>(x - w / 2), x1 = static_cast<int>(x + w / 2);
    const int top = static_cast<int>(baseY - h);
    fillRect(im, x0, top, x1, static_cast<int>(baseY), wall);
    fillRect(im, x0, top, x0 + std::max(1, static_cast<int>(w * 0.2)), static_cast<int>(baseY), mix(wall, {255, 255, 255}, 0.15));
    fillRect(im, x1 - std::max(1, static_cast<int>(w * 0.3)), top, x1, static_cast<int>(baseY), scale(wall, 0.75));
    if (conical) {
        fillPolygon(im, {{x - w * 0.62, static_cast<double>(top)}, {x, top - w * 1.3}, {x + w * 0.62, static_cast<double>(top)}}, roof);
        fillPolygon(im, {{x, top - w * 1.3}, {x + w * 0.62, static_cast<double>(top)}, {x + w * 0.15, static_cast<double>(top)}}, scale(roof, 0.72));
    } else {
        const int merlon = std::max(2, static_cast<int>(w / 5));
        for (int mx = x0; mx <= x1 - merlon + 1; mx += merlon * 2) fillRect(im, mx, top - merlon, mx + merlon - 1, top, wall);
    }
    const int win = std::max(1, static_cast<int>(w * 0.16));
    for (double wy = top + h * 0.18; wy < baseY - h * 0.2; wy += h * 0.28)
        fillRect(im, static_cast<int>(x - win / 2.0), static_cast<int>(wy), static_cast<int>(x + win / 2.0), static_cast<int>(wy + win * 2), windowLight);
}

void castle(Image& im, double cx, double baseY, double s, Rgb wall, Rgb roof, Rgb windowLight) {
    // Curtain wall, then side towers, then the keep and its spires.
    const double wallH = 26 * s;
    const int x0 = static_cast<int>(cx - 62 * s), x1 = static_cast<int>(cx + 62 * s);
    fillRect(im, x0, static_cast<int>(baseY - wallH), x1, static_cast<int>(baseY), scale(wall, 0.9));
    const int merlon = std::max(2, static_cast<int>(4 * s));
    for (int mx = x0; mx < x1; mx += merlon * 2) fillRect(im, mx, static_cast<int>(baseY - wallH - merlon), mx + merlon - 1, static_cast<int>(baseY - wallH), scale(wall, 0.9));
    fillEllipse(im, cx, baseY - 6 * s, 9 * s, 11 * s, scale(wall, 0.3));  // the gate
    fillRect(im, static_cast<int>(cx - 9 * s), static_cast<int>(baseY - 6 * s), static_cast<int>(cx + 9 * s), static_cast<int>(baseY), scale(wall, 0.3));
    tower(im, cx - 40 * s, baseY - wallH + 4 * s, 18 * s, 52 * s, wall, roof, true, windowLight);
    tower(im, cx + 40 * s, baseY - wallH + 4 * s, 18 * s, 52 * s, wall, roof, true, windowLight);
    tower(im, cx - 66 * s, baseY, 16 * s, 42 * s, scale(wall, 0.95), roof, false, windowLight);
    tower(im, cx + 66 * s, baseY, 16 * s, 42 * s, scale(wall, 0.95), roof, false, windowLight);
    tower(im, cx, baseY - wallH, 34 * s, 58 * s, wall, roof, false, windowLight);
    tower(im, cx - 10 * s, baseY - wallH - 58 * s, 12 * s, 22 * s, wall, roof, true, windowLight);
    tower(im, cx + 11 * s, baseY - wallH - 58 * s, 12 * s, 30 * s, wall, roof, true, windowLight);
    // Flags.
    const double fx = cx + 11 * s, fy = baseY - wallH - 58 * s - 30 * s - 12 * s * 1.3;
    drawLine(im, fx, fy, fx, fy - 10 * s, {60, 50, 40});
    fillPolygon(im, {{fx, fy - 10 * s}, {fx + 9 * s, fy - 7.5 * s}, {fx, fy - 5 * s}}, {200, 40, 50});
}

void groundTexture(Image& im, int top, Rgb a, Rgb b, std::uint64_t seed) {
    for (int y = top; y < im.h; ++y)
        for (int x = 0; x < im.w; ++x) {
            const double n = fractalNoise(seed, x * 0.08, y * 0.2, 3);
            const Rgb base = mix(a, b, static_cast<double>(y - top) / std::max(1, im.h - top));
            im.set(x, y, scale(base, 0.85 + n * 0.3));
        }
}

void sunDisc(Image& im, double x, double y, double r, Rgb core, Rgb halo) {
    glow(im, x, y, r * 5, halo, 0.55);
    fillEllipse(im, x, y, r, r, core);
}

void vignette(Image& im, double strength) {
    for (int y = 0; y < im.h; ++y)
        for (int x = 0; x < im.w; ++x) {
            const double dx = (x - im.w / 2.0) / (im.w / 2.0), dy = (y - im.h / 2.0) / (im.h / 2.0);
            const double d = std::max(0.0, std::sqrt(dx * dx + dy * dy) - 0.6);
            if (d > 0 && im.isSolid(x, y)) im.px[static_cast<size_t>(y * im.w + x)] = scale(im.get(x, y), 1.0 - strength * d);
        }
}

}  // namespace mediagen
