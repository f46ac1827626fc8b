// Every opponent picture gif/Mon0.gif .. gif/Mon78.gif, drawn from the
// table below by the body-plan generator.
#include "monsters.h"

#include <algorithm>
#include <cmath>

#include "media.h"
#include "sprite.h"

namespace mediagen {

namespace {

// Element palettes (body colour, accent, extra).
constexpr std::uint32_t kFireBody = 0xC8321E, kFireAccent = 0xF0A040, kFireExtra = 0xFFE060;
constexpr std::uint32_t kWaterBody = 0x2E74D0, kWaterAccent = 0x9AD8F8, kWaterExtra = 0xF0F8FF;
constexpr std::uint32_t kThunderBody = 0xE8C020, kThunderAccent = 0x3A3A8A, kThunderExtra = 0xFFFFA0;
constexpr std::uint32_t kPoisonBody = 0x7A3AA8, kPoisonAccent = 0x7AD040, kPoisonExtra = 0xE0F060;
constexpr std::uint32_t kIceBody = 0x6AC8E8, kIceAccent = 0xF0FCFF, kIceExtra = 0x2A6AC0;
constexpr std::uint32_t kWindBody = 0x4AA050, kWindAccent = 0xD8F0C0, kWindExtra = 0x2A6A8A;

// Pen: draws in 61-pixel design units on a canvas of any size, zoomed about
// the middle of the ground line (30, 58).
class Pen {
public:
    Pen(Sprite& s, double k, double zoom = 1.0) : s_(s), k_(k * zoom), zoom_(zoom) {}
    int ramp(std::uint32_t c) { return s_.addRamp(hex(c)); }
    void ellipse(double cx, double cy, double rx, double ry, int r, bool lined = true) { s_.ellipse(X(cx), Y(cy), rx * k_, ry * k_, r, lined); }
    void limb(double x0, double y0, double x1, double y1, double r0, double r1, int r) { s_.limb(X(x0), Y(y0), X(x1), Y(y1), r0 * k_, r1 * k_, r); }
    void poly(std::vector<std::pair<double, double>> pts, int r, double tilt = 0) {
        for (auto& p : pts) p = {X(p.first), Y(p.second)};
        s_.poly(pts, r, tilt);
    }
    void dot(double cx, double cy, double rx, double ry, int r, int level) { s_.dot(X(cx), Y(cy), std::max(0.5, rx * k_), std::max(0.5, ry * k_), r, level); }
    void flat(std::vector<std::pair<double, double>> pts, int r, int level) {
        for (auto& p : pts) p = {X(p.first), Y(p.second)};
        s_.flatPoly(pts, r, level);
    }
    void line(double x0, double y0, double x1, double y1, int r, int level) {
        const int n = std::max(1, static_cast<int>(std::round(k_)));
        for (int i = 0; i < n; ++i) s_.line(X(x0) + i, Y(y0), X(x1) + i, Y(y1), r, level);
    }
    // The same shape mirrored across x = 30.
    static double m(double x) { return 60.0 - x; }
private:
    double X(double x) const { return (30 + (x - 30) * zoom_) * k_ / zoom_; }
    double Y(double y) const { return (58 - (58 - y) * zoom_) * k_ / zoom_; }
    Sprite& s_;
    double k_;
    double zoom_;
};

struct Colors {
    int body, accent, extra, dark, white, black, metal, red;
};

// Two eyes facing the viewer.
void eyesFront(Pen& p, const Colors& c, double cx, double y, double gap, double r, bool angry, int iris) {
    for (const double side : {-1.0, 1.0}) {
        const double x = cx + side * gap;
        p.dot(x, y, r, r * 1.1, c.white, 3);
        p.dot(x - side * r * 0.2, y + r * 0.15, r * 0.55, r * 0.7, iris, 1);
        p.dot(x - side * r * 0.2, y + r * 0.2, std::max(0.5, r * 0.3), std::max(0.5, r * 0.35), c.black, 0);
        if (angry) p.line(x - r * 1.2, y - r * 1.3 - side * r * 0.5, x + r * 1.2, y - r * 1.3 + side * r * 0.5, c.black, 0);
    }
}

// An eye seen from the side (the beast faces left).
void eyeSide(Pen& p, const Colors& c, double x, double y, double r, int iris) {
    p.dot(x, y, r, r * 0.9, c.white, 3);
    p.dot(x - r * 0.3, y, r * 0.6, r * 0.7, iris, 1);
    p.dot(x - r * 0.4, y, std::max(0.5, r * 0.3), std::max(0.5, r * 0.4), c.black, 0);
}

void hornPair(Pen& p, int r, double cx, double y, double gap, double len, double curl) {
    for (const double side : {-1.0, 1.0}) {
        const double x = cx + side * gap;
        p.poly({{x - 2, y}, {x + 2, y}, {x + side * (len * 0.5 + curl), y - len}}, r, 0.1);
    }
}

void batWings(Pen& p, int r, double cx, double y, double span, double h) {
    for (const double side : {-1.0, 1.0}) {
        const double x0 = cx + side * 4;
        p.poly({{x0, y}, {x0 + side * span * 0.55, y - h}, {x0 + side * span, y - h * 0.6}, {x0 + side * span * 0.85, y + h * 0.15},
                {x0 + side * span * 0.6, y + h * 0.05}, {x0 + side * span * 0.45, y + h * 0.35}, {x0 + side * span * 0.2, y + h * 0.2}},
               r, -0.05);
        p.line(x0, y, x0 + side * span * 0.55, y - h, r, 0);
    }
}

void featherWings(Pen& p, int r, int tip, double cx, double y, double span, double h) {
    for (const double side : {-1.0, 1.0}) {
        const double x0 = cx + side * 4;
        p.poly({{x0, y}, {x0 + side * span * 0.4, y - h}, {x0 + side * span, y - h * 0.9}, {x0 + side * span * 0.9, y - h * 0.4},
                {x0 + side * span * 0.6, y + h * 0.1}},
               r, 0.05);
        for (int k = 0; k < 4; ++k) {
            const double fx = x0 + side * span * (0.45 + 0.14 * k), fy = y - h * (0.15 + 0.2 * k);
            p.limb(fx, fy, fx + side * 5, fy + 6, 1.6, 1.0, tip);
        }
    }
}

void weapon(Pen& p, const Colors& c, std::uint32_t f, double hx, double hy) {
    if (f & kSword) {
        p.poly({{hx - 1.2, hy - 26}, {hx + 1.2, hy - 26}, {hx + 1.6, hy - 2}, {hx - 1.6, hy - 2}}, c.metal, 0.2);
        p.dot(hx, hy - 27, 1.2, 1.5, c.metal, 3);
        p.limb(hx - 4, hy - 1, hx + 4, hy - 1, 1.2, 1.2, c.extra);
        p.limb(hx, hy, hx, hy + 4, 1.0, 1.0, c.dark);
    } else if (f & kClub) {
        p.limb(hx, hy + 3, hx - 2, hy - 20, 1.8, 4.2, c.dark);
        p.dot(hx - 3, hy - 16, 0.8, 0.8, c.black, 0);
        p.dot(hx + 1, hy - 11, 0.8, 0.8, c.black, 0);
    } else if (f & kStaff) {
        p.limb(hx, hy + 12, hx, hy - 24, 1.0, 1.0, c.dark);
        p.ellipse(hx, hy - 26, 3.2, 3.2, c.extra);
    } else if (f & kSpear) {
        p.limb(hx, hy + 14, hx, hy - 24, 0.9, 0.9, c.dark);
        p.poly({{hx - 2.4, hy - 22}, {hx, hy - 31}, {hx + 2.4, hy - 22}}, c.metal, 0.2);
    } else if (f & kBow) {
        for (int k = 0; k < 12; ++k) {
            const double a0 = -1.2 + k * 0.2, a1 = a0 + 0.2;
            p.line(hx + 4 + std::cos(a0) * 3, hy + std::sin(a0) * 14, hx + 4 + std::cos(a1) * 3, hy + std::sin(a1) * 14, c.dark, 1);
        }
        p.line(hx + 5, hy - 13, hx + 5, hy + 13, c.white, 2);
    } else if (f & kCards) {
        for (int k = 0; k < 3; ++k) {
            const double x = hx - 4 + k * 3.5, y = hy - 6 - k;
            p.poly({{x - 2, y - 3}, {x + 2, y - 3.6}, {x + 2.6, y + 3}, {x - 1.4, y + 3.6}}, c.white, 0.3);
            p.dot(x + 0.3, y, 0.7, 0.9, k == 1 ? c.red : c.black, 1);
        }
    }
}

// ---------------------------------------------------------------- body plans

void blob(Pen& p, const Colors& c, const Look& L) {
    const double r = 19 * L.size, cy = 57 - r * 0.8;
    p.ellipse(30, cy + 2, r * 1.1, r * 0.82, c.body);
    p.ellipse(30, cy - r * 0.55, r * 0.55, r * 0.45, c.body, false);
    p.dot(23 - r * 0.15, cy - r * 0.35, r * 0.18, r * 0.12, c.accent, 3);
    if (L.features & kCrown) {
        const double top = cy - r * 0.95;
        p.poly({{22, top + 4}, {22, top - 5}, {26, top}, {30, top - 7}, {34, top}, {38, top - 5}, {38, top + 4}}, c.extra, 0.2);
        p.dot(30, top - 1, 1.5, 1.5, c.red, 2);
    }
    if (L.features & kHorns) hornPair(p, c.extra, 30, cy - r * 0.7, 8, 9, 2);
    eyesFront(p, c, 30, cy, r * 0.32, r * 0.17, (L.features & kMask) != 0, c.black);
    // Mouth.
    p.flat({{25, cy + r * 0.35}, {35, cy + r * 0.35}, {30, cy + r * 0.55}}, c.dark, 0);
    if (L.features & kSpikes)
        for (int k = 0; k < 5; ++k) {
            const double a = -2.6 + k * 0.32;
            const double x = 30 + std::cos(a) * r * 1.05, y = cy + 2 + std::sin(a) * r * 0.8;
            p.poly({{x - 2, y + 1}, {x + std::cos(a) * 6, y + std::sin(a) * 6}, {x + 2, y + 1}}, c.accent, 0.1);
        }
    if (L.features & kFlame)
        for (int k = 0; k < 3; ++k) p.dot(16 + k * 14, 57 - 2, 2.5, 2, c.accent, 2);  // drips
}

// A low, wide jelly dome with a wobbling rim, looking about with two eyes on
// stalks; a small round mouth.
void puddle(Pen& p, const Colors& c, const Look& L) {
    const std::uint32_t f = L.features;
    const double s = L.size, ground = 57;
    const double rx = 25 * s, ry = 12 * s, top = ground - 2 * ry;
    // The stalks lean apart and sway, one a little higher than the other.
    const double tips[2][2] = {{30 - 12 * s, top - 11 * s}, {30 + 11 * s, top - 13 * s}};
    for (int k = 0; k < 2; ++k) p.limb(30 + (k ? 5 : -5) * s, top + 3, tips[k][0], tips[k][1] + 2, 1.8 * s, 1.2 * s, c.body);
    p.ellipse(30, ground - ry, rx, ry, c.body);
    // The rim: bulges that melt into the dome, wider on one side.
    for (int k = 0; k < 6; ++k) {
        const double x = 30 - rx * 0.86 + k * rx * 0.345;
        p.ellipse(x, ground - 2.6, (4.2 + (k % 3) * 0.8) * s, 2.6 + (k % 2) * 0.6, c.body, false);
    }
    // Jelly inside: a paler core, bubbles and a wet shine.
    p.ellipse(30 + rx * 0.1, ground - ry * 0.95, rx * 0.6, ry * 0.5, c.accent, false);
    p.dot(30 + rx * 0.42, ground - ry * 0.6, 1.4 * s, 1.4 * s, c.white, 2);
    p.dot(30 + rx * 0.28, ground - ry * 0.35, 0.9, 0.9, c.white, 2);
    p.dot(30 - rx * 0.5, top + ry * 0.55, 3.6 * s, 1.4 * s, c.white, 3);
    for (int k = 0; k < 2; ++k) {
        const double x = tips[k][0], y = tips[k][1];
        const double look = k ? -0.7 : 0.9;  // each eye looks its own way
        p.ellipse(x, y, 3.6 * s, 3.8 * s, c.white);
        p.dot(x + look, y + 0.6, 1.6 * s, 1.9 * s, c.black, 0);
        p.dot(x + look - 0.6, y - 0.3, 0.6, 0.6, c.white, 3);
    }
    p.dot(30, ground - ry * 1.2, 1.6 * s, 1.3 * s, c.dark, 0);
    if (f & kCrown) {
        const double y = top + 2;
        p.poly({{24, y}, {23, y - 7}, {26.5, y - 3.5}, {30, y - 9}, {33.5, y - 3.5}, {37, y - 7}, {36, y}}, c.extra, 0.2);
        p.dot(30, y - 3, 1.4, 1.4, c.red, 2);
    }
}

// Front-facing biped: legs, body, arms, head, and its features.
void humanoid(Pen& p, const Colors& c, const Look& L) {
    const std::uint32_t f = L.features;
    const double s = L.size;
    const double ground = 58;
    const double hgt = 50 * s;
    const double hipY = ground - hgt * 0.34, shoulderY = ground - hgt * 0.68, headY = ground - hgt * 0.84;
    const double bw = (f & kBig) ? 11 * s : ((f & kSmall) ? 6.5 * s : 8.5 * s);
    const double headR = (f & kSmall) ? 7.5 * s : 6.5 * s;
    const int legColor = (f & kArmor) ? c.metal : c.body;
    if (f & kCape) p.poly({{30 - bw - 2, shoulderY}, {30 + bw + 2, shoulderY}, {30 + bw + 8, ground - 2}, {30 - bw - 8, ground - 2}}, c.red, -0.1);
    if (f & kBatWings) batWings(p, c.dark, 30, shoulderY + 2, 27, 18);
    if (f & kFeatherWings) featherWings(p, c.white, c.accent, 30, shoulderY + 2, 27, 18);
    if (f & kTail) p.limb(36, hipY + 2, 50, hipY - 6, 2.2, 1.0, c.body);
    // Legs.
    for (const double side : {-1.0, 1.0}) {
        const double hx = 30 + side * bw * 0.5;
        p.limb(hx, hipY, hx + side * 2, ground - 3, bw * 0.38, bw * 0.32, legColor);
        p.ellipse(hx + side * 3, ground - 2, bw * 0.45, 2.2, (f & kArmor) ? c.metal : c.dark);
    }
    // Robe or body.
    if (f & kRobe) {
        p.poly({{30 - bw * 0.8, shoulderY}, {30 + bw * 0.8, shoulderY}, {30 + bw * 1.5, ground - 1}, {30 - bw * 1.5, ground - 1}}, c.accent, 0.05);
        p.flat({{30 - 1, shoulderY + 2}, {30 + 1, shoulderY + 2}, {30 + 1.5, ground - 2}, {30 - 1.5, ground - 2}}, c.extra, 2);
    } else {
        p.ellipse(30, (hipY + shoulderY) / 2, bw, (hipY - shoulderY) * 0.62, (f & kArmor) ? c.metal : c.body);
        if (!(f & kArmor)) p.ellipse(30, (hipY + shoulderY) / 2 + 2, bw * 0.55, (hipY - shoulderY) * 0.4, c.accent, false);
        else p.dot(30, (hipY + shoulderY) / 2, bw * 0.35, bw * 0.35, c.extra, 2);
        // Belt or loincloth.
        p.limb(30 - bw * 0.8, hipY - 1, 30 + bw * 0.8, hipY - 1, 1.6, 1.6, (f & kArmor) ? c.dark : c.accent);
    }
    // Arms: extra pairs first so they sit behind.
    auto arm = [&](double side, double dy, double reach, double drop) {
        const double sx = 30 + side * bw * 0.95, sy = shoulderY + 2 + dy;
        const double ex = sx + side * reach, ey = sy + drop;
        p.limb(sx, sy, ex, ey, bw * 0.34, bw * 0.3, (f & kArmor) ? c.metal : c.body);
        p.ellipse(ex, ey + 1, bw * 0.33 + 0.6, bw * 0.3 + 0.6, (f & kArmor) ? c.dark : c.body);
        if (f & kClaws)
            for (int k = -1; k <= 1; ++k) p.poly({{ex + k * 2 - 0.8, ey + 2}, {ex + k * 2.4, ey + 6}, {ex + k * 2 + 0.8, ey + 2}}, c.white, 0.2);
        return std::pair<double, double>{ex, ey};
    };
    if (f & kMultiArm) {
        arm(-1, -3, 11, -9);
        arm(1, -3, 11, -9);
        arm(-1, 5, 12, 4);
        arm(1, 5, 12, 4);
    }
    const auto left = arm(-1, 0, (f & kBig) ? 9 : 7, hgt * 0.24);
    arm(1, 0, (f & kBig) ? 9 : 7, hgt * 0.24);
    if (f & (kSword | kClub | kStaff | kSpear | kBow | kCards)) weapon(p, c, f, left.first, left.second);
    // Head.
    const double hx = 30, hy = headY;
    if (f & kHair) {
        p.ellipse(hx, hy - 1, headR * 1.25, headR * 1.2, c.extra);
        p.limb(hx - headR, hy, hx - headR - 1, hy + headR * 1.6, 2.6, 1.8, c.extra);
        p.limb(hx + headR, hy, hx + headR + 1, hy + headR * 1.6, 2.6, 1.8, c.extra);
    }
    if (f & kPointyEars)
        for (const double side : {-1.0, 1.0}) p.poly({{hx + side * headR * 0.7, hy - 2}, {hx + side * (headR + 7), hy - 6}, {hx + side * headR * 0.7, hy + 2}}, c.body, 0.1);
    if (f & kSnout) {
        p.ellipse(hx, hy, headR * 1.05, headR, c.body);
        for (const double side : {-1.0, 1.0}) p.poly({{hx + side * headR * 0.3, hy - headR * 0.6}, {hx + side * headR * 0.95, hy - headR * 1.7}, {hx + side * headR * 1.05, hy - headR * 0.2}}, c.body, 0.1);
        p.ellipse(hx, hy + headR * 0.45, headR * 0.6, headR * 0.45, c.accent);
        p.dot(hx, hy + headR * 0.25, 1.4, 1.0, c.black, 0);
        eyesFront(p, c, hx, hy - headR * 0.25, headR * 0.45, headR * 0.22, true, c.red);
    } else {
        p.ellipse(hx, hy, headR, headR * 1.05, (f & kMask) ? c.white : c.body);
        if (f & kHair) p.poly({{hx - headR * 1.05, hy - 1}, {hx - headR, hy - headR * 0.9}, {hx + headR, hy - headR * 0.9}, {hx + headR * 1.05, hy - 1}, {hx + 2, hy - headR * 0.35}}, c.extra, 0.1);
        const bool angry = !(f & (kHalo | kHair)) || (f & kHorns);
        eyesFront(p, c, hx, hy + headR * 0.05, headR * 0.42, headR * 0.2, angry, (f & kMask) ? c.red : c.black);
        if (f & kMask) {
            p.flat({{hx - 3, hy + headR * 0.55}, {hx + 3, hy + headR * 0.55}, {hx + 2, hy + headR * 0.8}, {hx - 2, hy + headR * 0.8}}, c.black, 0);
            for (const double side : {-1.0, 1.0}) p.line(hx + side * headR * 0.75, hy - headR * 0.2, hx + side * headR * 0.2, hy + headR * 0.3, c.red, 1);
        } else {
            p.line(hx - 2, hy + headR * 0.6, hx + 2, hy + headR * 0.6, c.dark, 0);
        }
        if (f & kTusks)
            for (const double side : {-1.0, 1.0}) p.poly({{hx + side * 2.5, hy + headR * 0.55}, {hx + side * 3.5, hy + headR * 0.1}, {hx + side * 4, hy + headR * 0.6}}, c.white, 0.3);
    }
    if (f & kHelmet) {
        p.poly({{hx - headR - 1, hy + 1}, {hx - headR - 1, hy - headR * 0.7}, {hx, hy - headR * 1.45}, {hx + headR + 1, hy - headR * 0.7}, {hx + headR + 1, hy + 1}, {hx + headR * 0.6, hy - headR * 0.2}, {hx - headR * 0.6, hy - headR * 0.2}}, c.metal, 0.1);
        p.limb(hx, hy - headR * 1.4, hx + 3, hy - headR * 2.2, 1.2, 0.6, c.red);
    }
    if (f & kHood) {
        p.poly({{hx - headR - 2, hy + headR}, {hx - headR - 1, hy - headR * 0.5}, {hx, hy - headR * 1.7}, {hx + headR + 1, hy - headR * 0.5}, {hx + headR + 2, hy + headR}, {hx + headR * 0.6, hy - headR * 0.3}, {hx - headR * 0.6, hy - headR * 0.3}}, c.accent, 0.05);
        p.dot(hx, hy + headR * 0.1, headR * 0.65, headR * 0.6, c.black, 0);
        p.dot(hx - 2, hy, 0.9, 0.9, c.extra, 3);
        p.dot(hx + 2, hy, 0.9, 0.9, c.extra, 3);
    }
    if (f & kHorns) hornPair(p, c.white, hx, hy - headR * 0.6, headR * 0.6, headR * 1.3, 2.5);
    if (f & kCrown) p.poly({{hx - 5, hy - headR + 1}, {hx - 5, hy - headR - 5}, {hx - 2.5, hy - headR - 2}, {hx, hy - headR - 6}, {hx + 2.5, hy - headR - 2}, {hx + 5, hy - headR - 5}, {hx + 5, hy - headR + 1}}, c.extra, 0.2);
    if (f & kHalo) p.ellipse(hx, hy - headR - 4, headR * 0.9, 1.6, c.extra, false);
    if (f & kFlame)
        for (int k = -2; k <= 2; ++k) p.poly({{hx + k * 3 - 2, hy - headR + 2}, {hx + k * 3.5, hy - headR - 7 + std::abs(k) * 2}, {hx + k * 3 + 2, hy - headR + 2}}, c.extra, 0.2);
    if (f & kFins)
        for (const double side : {-1.0, 1.0}) p.poly({{hx + side * headR * 0.8, hy - 3}, {hx + side * (headR + 6), hy - 7}, {hx + side * (headR + 4), hy + 3}, {hx + side * headR * 0.8, hy + 3}}, c.accent, 0.1);
    if (f & kSpikes)
        for (int k = 0; k < 3; ++k) p.poly({{30 - bw + k * bw - 2, shoulderY}, {30 - bw + k * bw, shoulderY - 6}, {30 - bw + k * bw + 2, shoulderY}}, c.white, 0.2);
}

// A four-legged beast in profile, facing left.
void beast(Pen& p, const Colors& c, const Look& L) {
    const std::uint32_t f = L.features;
    const double s = L.size;
    const double ground = 57, bodyY = ground - 18 * s, bodyX = 34;
    const double brx = 15 * s, bry = 9 * s;
    if (f & kBatWings) batWings(p, c.dark, bodyX + 2, bodyY - 4, 22, 16);
    if (f & kFeatherWings) featherWings(p, c.accent, c.white, bodyX + 2, bodyY - 4, 22, 16);
    // Far legs (darker), tail, body, near legs.
    p.limb(bodyX + brx * 0.6, bodyY + 3, bodyX + brx * 0.7, ground - 1, 2.4 * s, 2.0 * s, c.dark);
    p.limb(bodyX - brx * 0.5, bodyY + 3, bodyX - brx * 0.55, ground - 1, 2.4 * s, 2.0 * s, c.dark);
    if (f & kTail) {
        if (f & kFlame) {
            p.limb(bodyX + brx, bodyY - 2, bodyX + brx + 8, bodyY - 10, 2.4, 1.5, c.body);
            p.poly({{bodyX + brx + 5, bodyY - 10}, {bodyX + brx + 12, bodyY - 22}, {bodyX + brx + 13, bodyY - 9}}, c.extra, 0.3);
        } else {
            p.limb(bodyX + brx - 1, bodyY - 2, bodyX + brx + 10, bodyY - 12, 2.6 * s, 1.0, c.body);
        }
    }
    p.ellipse(bodyX, bodyY, brx, bry, c.body);
    p.ellipse(bodyX - 2, bodyY + bry * 0.45, brx * 0.7, bry * 0.4, c.accent, false);
    if (f & kArmor)
        for (int k = 0; k < 3; ++k) p.ellipse(bodyX - 8 + k * 8, bodyY - bry * 0.55, 5, 4, c.metal);
    if (f & kSpikes)
        for (int k = 0; k < 4; ++k) p.poly({{bodyX - 9 + k * 6, bodyY - bry + 2}, {bodyX - 7 + k * 6, bodyY - bry - 5}, {bodyX - 5 + k * 6, bodyY - bry + 2}}, c.extra, 0.2);
    p.limb(bodyX + brx * 0.55, bodyY + 3, bodyX + brx * 0.5, ground - 1, 2.8 * s, 2.2 * s, c.body);
    p.limb(bodyX - brx * 0.6, bodyY + 3, bodyX - brx * 0.7, ground - 1, 2.8 * s, 2.2 * s, c.body);
    for (const double x : {bodyX + brx * 0.5, bodyX - brx * 0.7}) p.ellipse(x - 1, ground - 1, 3 * s, 1.6, c.dark);
    // Neck, mane and head.
    const double hx = bodyX - brx - 3 * s, hy = bodyY - 9 * s;
    if (f & kMane) p.ellipse(hx + 4, hy + 3, 8 * s, 9 * s, (f & kFlame) ? c.extra : c.accent);
    p.limb(bodyX - brx * 0.6, bodyY - 2, hx + 2, hy + 2, 5 * s, 4 * s, c.body);
    p.ellipse(hx, hy, 7 * s, 6 * s, c.body);
    if (f & kSnout) p.ellipse(hx - 6 * s, hy + 2.5 * s, 5 * s, 3.2 * s, c.body);
    else p.ellipse(hx - 5 * s, hy + 2 * s, 4 * s, 3 * s, c.body);
    p.dot(hx - 10 * s, hy + 1.2 * s, 1, 0.8, c.black, 0);
    p.line(hx - 10 * s, hy + 4 * s, hx - 4 * s, hy + 4.5 * s, c.black, 0);
    if (f & kTusks) p.poly({{hx - 7 * s, hy + 4 * s}, {hx - 9 * s, hy + 9 * s}, {hx - 5 * s, hy + 4 * s}}, c.white, 0.3);
    eyeSide(p, c, hx - 2 * s, hy - 1.5 * s, 1.8 * s, c.red);
    // Ears or horns.
    if (f & kHorns) {
        p.poly({{hx - 1, hy - 4 * s}, {hx + 3, hy - 5 * s}, {hx + 8 * s, hy - 14 * s}}, c.white, 0.2);
        p.poly({{hx - 9 * s, hy}, {hx - 6 * s, hy - 1}, {hx - 10 * s, hy - 8 * s}}, c.white, 0.2);
    } else if (f & kPointyEars) {
        p.poly({{hx - 1, hy - 4 * s}, {hx + 4, hy - 4 * s}, {hx + 3 * s, hy - 13 * s}}, c.body, 0.1);
    } else {
        p.ellipse(hx + 3, hy - 5 * s, 3 * s, 4 * s, c.body);
        p.dot(hx + 3, hy - 5 * s, 1.5 * s, 2.4 * s, c.accent, 1);
    }
}

// A bird in profile, facing left, wings raised.
void bird(Pen& p, const Colors& c, const Look& L) {
    const std::uint32_t f = L.features;
    const double s = L.size;
    const double bx = 33, by = 34;
    // Back wing.
    p.poly({{bx + 2, by - 4}, {bx + 8, by - 26 * s}, {bx + 22 * s, by - 30 * s}, {bx + 18, by - 10}}, c.dark, -0.1);
    // Tail feathers.
    if (f & kFlame) {
        for (int k = 0; k < 3; ++k) p.poly({{bx + 8, by + 2}, {bx + 24 + k * 2, by + 8 + k * 6}, {bx + 14, by + 8}}, k == 1 ? c.extra : c.accent, 0.2);
    } else {
        p.poly({{bx + 8, by}, {bx + 26 * s, by + 10}, {bx + 22 * s, by + 14}, {bx + 8, by + 8}}, c.accent, 0);
    }
    // Legs.
    for (const double dx : {-2.0, 4.0}) {
        p.limb(bx + dx, by + 8, bx + dx - 1, 55, 1.2, 1.0, c.extra);
        p.line(bx + dx - 4, 56, bx + dx + 2, 56, c.extra, 1);
    }
    p.ellipse(bx, by, 13 * s, 10 * s, c.body);
    p.ellipse(bx - 4, by + 4, 8 * s, 5 * s, c.accent, false);
    // Head and beak.
    const double hx = bx - 13 * s, hy = by - 10 * s;
    p.ellipse(hx, hy, 7 * s, 6.5 * s, c.body);
    p.poly({{hx - 5 * s, hy - 2}, {hx - 14 * s, hy + 2}, {hx - 5 * s, hy + 3}}, c.extra, 0.3);
    p.line(hx - 13 * s, hy + 2, hx - 6 * s, hy + 2, c.dark, 0);
    eyeSide(p, c, hx - 1.5 * s, hy - 1.5, 1.7 * s, c.black);
    if (f & kCrown)  // a crest
        for (int k = 0; k < 3; ++k) p.poly({{hx + k * 2.5, hy - 5 * s}, {hx + 4 + k * 3, hy - 13 * s + k * 1.5}, {hx + 2 + k * 2.5, hy - 4 * s}}, c.accent, 0.2);
    if (f & kSpikes)
        for (int k = 0; k < 3; ++k) p.poly({{bx - 6 + k * 6, by + 9}, {bx - 4 + k * 6, by + 15}, {bx - 2 + k * 6, by + 9}}, c.white, 0.2);
    // Front wing, raised.
    p.poly({{bx - 6, by - 2}, {bx - 2, by - 28 * s}, {bx + 14 * s, by - 34 * s}, {bx + 12, by - 16}, {bx + 6, by + 2}}, c.body, 0.05);
    for (int k = 0; k < 4; ++k) {
        const double fx = bx - 2 + k * 4.5, fy = by - 28 * s + k * 3;
        p.limb(fx, fy, fx + 6, fy - 4 + k, 1.6, 1.0, c.accent);
    }
}

// A serpent coiled in an S, head raised on the left.
void serpent(Pen& p, const Colors& c, const Look& L) {
    const std::uint32_t f = L.features;
    const double s = L.size;
    std::vector<std::pair<double, double>> path;
    for (int i = 0; i <= 40; ++i) {
        const double t = i / 40.0;
        const double x = 50 - t * 30 + std::sin(t * 6.5) * 10;
        const double y = 54 - t * 36 + std::cos(t * 6.5) * 4;
        path.push_back({x, y});
    }
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        const double r = (2.5 + 4.5 * std::sin(3.14159 * (0.15 + 0.75 * i / 40.0))) * s;
        p.limb(path[i].first, path[i].second, path[i + 1].first, path[i + 1].second, r, r, c.body);
        if (i % 3 == 0) p.dot(path[i].first - 0.5, path[i].second + r * 0.5, r * 0.5, r * 0.25, c.accent, 2);
        if ((f & kFins) && i % 5 == 0 && i > 4) p.poly({{path[i].first - 2, path[i].second - r}, {path[i].first + 2, path[i].second - r - 5}, {path[i].first + 3, path[i].second - r + 1}}, c.accent, 0.1);
    }
    const auto head = path.back();
    p.ellipse(head.first - 3, head.second - 2, 7 * s, 5.5 * s, c.body);
    p.ellipse(head.first - 9 * s, head.second + 0.5, 5 * s, 3.2 * s, c.body);
    p.flat({{head.first - 14 * s, head.second + 2}, {head.first - 4, head.second + 2}, {head.first - 6, head.second + 4.5}}, c.red, 1);
    p.poly({{head.first - 12 * s, head.second + 2}, {head.first - 11 * s, head.second + 5}, {head.first - 10 * s, head.second + 2}}, c.white, 0.3);
    eyeSide(p, c, head.first - 4, head.second - 4, 1.7 * s, c.extra);
    if (f & kHorns) p.poly({{head.first - 1, head.second - 6}, {head.first + 3, head.second - 6}, {head.first + 9, head.second - 14}}, c.white, 0.2);
    if (f & kFins) p.poly({{head.first, head.second - 4}, {head.first + 10, head.second - 10}, {head.first + 6, head.second}}, c.accent, 0.1);
    if (f & kFlame)  // sparks of lightning around the coils
        for (int k = 0; k < 3; ++k) p.line(10 + k * 18, 10 + k * 3, 14 + k * 18, 16 + k * 3, c.extra, 3);
}

// A dragon in profile facing left: wings, horns, long neck and tail.
void dragon(Pen& p, const Colors& c, const Look& L) {
    const std::uint32_t f = L.features;
    const double s = L.size;
    const double ground = 57, bx = 36, by = ground - 17 * s;
    // Wings behind.
    p.poly({{bx, by - 6}, {bx + 4, by - 34 * s}, {bx + 24 * s, by - 30 * s}, {bx + 20, by - 18}, {bx + 24, by - 8}, {bx + 10, by - 2}}, c.dark, -0.05);
    p.line(bx + 4, by - 34 * s, bx + 10, by - 3, c.black, 1);
    p.line(bx + 4, by - 34 * s, bx + 20, by - 14, c.black, 1);
    // Tail.
    p.limb(bx + 10, by + 2, bx + 22, by + 8, 5 * s, 3 * s, c.body);
    p.limb(bx + 22, by + 8, bx + 27, by - 4, 3 * s, 1.2, c.body);
    if (f & kFlame) p.poly({{bx + 25, by - 3}, {bx + 28, by - 14}, {bx + 30, by - 2}}, c.extra, 0.3);
    else p.poly({{bx + 25, by - 2}, {bx + 29, by - 9}, {bx + 30, by - 1}}, c.dark, 0.1);
    // Far legs, body, near legs.
    p.limb(bx + 7, by + 2, bx + 9, ground - 1, 3 * s, 2.5 * s, c.dark);
    p.ellipse(bx, by, 13 * s, 10 * s, c.body);
    p.ellipse(bx - 3, by + 4, 8 * s, 5 * s, c.accent, false);
    for (int k = 0; k < 3; ++k) p.line(bx - 9 + k * 3, by + 1 + k * 2, bx - 2 + k * 3, by + 1 + k * 2, c.dark, 1);
    p.limb(bx + 5, by + 3, bx + 4, ground - 1, 4 * s, 3 * s, c.body);
    p.ellipse(bx + 2, ground - 1, 4 * s, 1.8, c.dark);
    p.limb(bx - 9, by + 2, bx - 14, by + 10, 2.5 * s, 2 * s, c.body);
    for (int k = 0; k < 3; ++k) p.poly({{bx - 16 + k * 2, by + 11}, {bx - 17 + k * 2, by + 14}, {bx - 15 + k * 2, by + 11}}, c.white, 0.2);
    // Neck and head.
    const double hx = bx - 16 * s, hy = by - 18 * s;
    p.limb(bx - 8, by - 4, hx + 4, hy + 4, 5.5 * s, 4 * s, c.body);
    if (f & kSpikes)
        for (int k = 0; k < 4; ++k) p.poly({{bx - 6 - k * 3, by - 8 - k * 4}, {bx - 3 - k * 3, by - 14 - k * 4}, {bx - 3 - k * 3, by - 6 - k * 4}}, c.accent, 0.2);
    p.ellipse(hx, hy, 7 * s, 6 * s, c.body);
    p.poly({{hx - 4, hy - 3}, {hx - 14 * s, hy}, {hx - 14 * s, hy + 3}, {hx - 3, hy + 5}}, c.body, 0);
    p.flat({{hx - 14 * s, hy + 3}, {hx - 4, hy + 3}, {hx - 4, hy + 4}}, c.black, 0);
    p.poly({{hx - 12 * s, hy + 3}, {hx - 11 * s, hy + 6}, {hx - 10 * s, hy + 3}}, c.white, 0.3);
    p.dot(hx - 13 * s, hy, 0.8, 0.8, c.black, 0);
    eyeSide(p, c, hx - 2, hy - 2, 1.8 * s, c.extra);
    p.poly({{hx + 1, hy - 4}, {hx + 5, hy - 3}, {hx + 11 * s, hy - 13 * s}}, c.white, 0.2);
    p.poly({{hx - 3, hy - 4}, {hx, hy - 5}, {hx + 2 * s, hy - 13 * s}}, c.white, 0.2);
    // Front wing.
    p.poly({{bx - 2, by - 6}, {bx - 4, by - 30 * s}, {bx + 14 * s, by - 36 * s}, {bx + 12, by - 20}, {bx + 14, by - 10}, {bx + 6, by - 2}}, c.body, 0.05);
    p.line(bx - 4, by - 30 * s, bx + 2, by - 5, c.dark, 0);
    p.line(bx - 4, by - 30 * s, bx + 11, by - 12, c.dark, 0);
    if (f & kFlame) {
        // Breath of fire.
        p.poly({{hx - 13 * s, hy + 2}, {hx - 22 * s, hy - 4}, {hx - 26 * s, hy + 4}, {hx - 22 * s, hy + 10}}, c.extra, 0.3);
    }
}

// A boulder golem, front view.
void golem(Pen& p, const Colors& c, const Look& L) {
    const std::uint32_t f = L.features;
    const double s = L.size;
    const double ground = 58;
    for (const double side : {-1.0, 1.0}) {
        p.ellipse(30 + side * 8 * s, ground - 7, 6 * s, 7, c.body);
        p.ellipse(30 + side * 9 * s, ground - 2, 7 * s, 3, c.dark);
    }
    p.poly({{30 - 16 * s, ground - 38 * s}, {30 + 16 * s, ground - 38 * s}, {30 + 13 * s, ground - 12}, {30 - 13 * s, ground - 12}}, c.body, 0.1);
    p.ellipse(30, ground - 26 * s, 10 * s, 9 * s, c.accent, false);
    if (f & kCracks) {
        p.line(22, ground - 34 * s, 26, ground - 24 * s, c.dark, 0);
        p.line(26, ground - 24 * s, 23, ground - 16, c.dark, 0);
        p.line(36, ground - 30 * s, 40, ground - 20 * s, c.dark, 0);
    }
    // A rune or core that glows.
    p.dot(30, ground - 26 * s, 2.6 * s, 2.6 * s, c.extra, 3);
    p.dot(30, ground - 26 * s, 1.2 * s, 1.2 * s, c.extra, 2);
    for (const double side : {-1.0, 1.0}) {
        p.ellipse(30 + side * 17 * s, ground - 36 * s, 7 * s, 6 * s, c.body);
        p.limb(30 + side * 19 * s, ground - 32 * s, 30 + side * 21 * s, ground - 16 * s, 5 * s, 5.5 * s, c.body);
        p.ellipse(30 + side * 21 * s, ground - 13 * s, 6.5 * s, 6 * s, c.dark);
        if (f & kArmor) p.ellipse(30 + side * 17 * s, ground - 38 * s, 5 * s, 3 * s, c.metal);
    }
    p.poly({{30 - 7 * s, ground - 48 * s}, {30 + 7 * s, ground - 48 * s}, {30 + 8 * s, ground - 37 * s}, {30 - 8 * s, ground - 37 * s}}, c.body, 0.15);
    p.flat({{30 - 6 * s, ground - 44 * s}, {30 + 6 * s, ground - 44 * s}, {30 + 6 * s, ground - 41.5 * s}, {30 - 6 * s, ground - 41.5 * s}}, c.black, 0);
    p.dot(30 - 3 * s, ground - 43 * s, 1.3, 0.9, c.extra, 3);
    p.dot(30 + 3 * s, ground - 43 * s, 1.3, 0.9, c.extra, 3);
    if (f & kHorns) hornPair(p, c.metal, 30, ground - 47 * s, 5 * s, 7, 2);
    if (f & kMask) p.dot(30, ground - 40 * s, 3, 1, c.red, 1);
}

// A floating eye with wings or tentacles.
void floatingEye(Pen& p, const Colors& c, const Look& L) {
    const std::uint32_t f = L.features;
    const double s = L.size;
    const double cx = 30, cy = 27;
    if (f & kBatWings) batWings(p, c.dark, cx, cy - 4, 28, 16);
    for (int k = 0; k < 5; ++k) {
        const double x = cx - 12 + k * 6;
        p.limb(x, cy + 10, x + std::sin(k * 1.7) * 5, 54 - (k % 2) * 4, 2.2 * s, 0.9, c.accent);
    }
    p.ellipse(cx, cy, 16 * s, 15 * s, c.body);
    if (f & kSpikes)
        for (int k = 0; k < 7; ++k) {
            const double a = -3.0 + k * 0.5;
            p.poly({{cx + std::cos(a) * 14 * s - 2, cy + std::sin(a) * 14 * s}, {cx + std::cos(a) * 22 * s, cy + std::sin(a) * 21 * s}, {cx + std::cos(a) * 14 * s + 2, cy + std::sin(a) * 14 * s}}, c.accent, 0.1);
        }
    p.dot(cx - 1, cy + 1, 10 * s, 9 * s, c.white, 3);
    p.dot(cx - 1, cy + 1, 10 * s, 9 * s, c.white, 2);
    p.dot(cx - 2, cy, 8.5 * s, 8 * s, c.white, 3);
    p.dot(cx - 2, cy + 1, 5.5 * s, 5.5 * s, c.extra, 1);
    p.dot(cx - 2, cy + 1, 5 * s, 5 * s, c.extra, 2);
    p.dot(cx - 2, cy + 1, 2.2 * s, 4 * s, c.black, 0);
    p.dot(cx - 5, cy - 3, 1.4, 1.2, c.white, 3);
    p.line(cx - 14, cy - 9, cx + 10, cy - 13, c.dark, 0);
}

// A fighting machine, front view: visor, pauldrons, piston arms, treads.
void machine(Pen& p, const Colors& c, const Look& L) {
    const std::uint32_t f = L.features;
    const double s = L.size;
    const double ground = 58;
    if (f & kCape) p.poly({{18, 22}, {42, 22}, {50, ground - 2}, {10, ground - 2}}, c.red, -0.1);
    for (const double side : {-1.0, 1.0}) {
        p.limb(30 + side * 6 * s, ground - 20, 30 + side * 7 * s, ground - 7, 3.2 * s, 3.2 * s, c.metal);
        p.poly({{30 + side * 3 * s, ground - 8}, {30 + side * 12 * s, ground - 8}, {30 + side * 12 * s, ground - 1}, {30 + side * 3 * s, ground - 1}}, c.dark, 0);
    }
    p.poly({{30 - 13 * s, ground - 40 * s}, {30 + 13 * s, ground - 40 * s}, {30 + 10 * s, ground - 18}, {30 - 10 * s, ground - 18}}, c.body, 0.1);
    p.poly({{30 - 8 * s, ground - 35 * s}, {30 + 8 * s, ground - 35 * s}, {30 + 6 * s, ground - 24}, {30 - 6 * s, ground - 24}}, c.accent, 0.2);
    for (const double x : {30 - 10 * s, 30 + 10 * s}) p.dot(x, ground - 22, 0.8, 0.8, c.black, 0);
    p.dot(30, ground - 30 * s, 2.4, 2.4, c.extra, 3);
    for (const double side : {-1.0, 1.0}) {
        p.ellipse(30 + side * 15 * s, ground - 39 * s, 6 * s, 5 * s, c.metal);
        p.limb(30 + side * 17 * s, ground - 36 * s, 30 + side * 19 * s, ground - 22, 2.6 * s, 2.6 * s, c.dark);
        if (side < 0 && (f & kSword)) {
            p.poly({{30 - 20 * s, ground - 22}, {30 - 18 * s, ground - 22}, {30 - 17 * s, ground - 50}, {30 - 21 * s, ground - 50}}, c.extra, 0.2);
        } else if (side > 0 && (f & kSpear)) {
            // A cannon arm.
            p.limb(30 + 19 * s, ground - 24, 30 + 25 * s, ground - 30, 3.5 * s, 3.0 * s, c.metal);
            p.dot(30 + 26 * s, ground - 31, 1.6, 1.6, c.black, 0);
        } else {
            p.poly({{30 + side * 16 * s, ground - 22}, {30 + side * 22 * s, ground - 22}, {30 + side * 21 * s, ground - 16}, {30 + side * 17 * s, ground - 16}}, c.metal, 0);
        }
    }
    // Head with visor.
    p.poly({{30 - 7 * s, ground - 50 * s}, {30 + 7 * s, ground - 50 * s}, {30 + 7 * s, ground - 40 * s}, {30 - 7 * s, ground - 40 * s}}, c.body, 0.15);
    p.flat({{30 - 6 * s, ground - 46.5 * s}, {30 + 6 * s, ground - 46.5 * s}, {30 + 6 * s, ground - 44 * s}, {30 - 6 * s, ground - 44 * s}}, c.black, 0);
    p.flat({{30 - 3 * s, ground - 46 * s}, {30 + 1 * s, ground - 46 * s}, {30 + 1 * s, ground - 44.5 * s}, {30 - 3 * s, ground - 44.5 * s}}, c.red, 3);
    p.line(30 + 4 * s, ground - 50 * s, 30 + 6 * s, ground - 56 * s, c.metal, 2);
    p.dot(30 + 6 * s, ground - 56 * s, 1, 1, c.red, 3);
    if (f & kCrown) p.poly({{30 - 6 * s, ground - 50 * s}, {30 - 6 * s, ground - 55 * s}, {30 - 3 * s, ground - 52 * s}, {30, ground - 56 * s}, {30 + 3 * s, ground - 52 * s}, {30 + 6 * s, ground - 55 * s}, {30 + 6 * s, ground - 50 * s}}, c.extra, 0.2);
}

// A wisp: a living flame with a face and a trail.
void wisp(Pen& p, const Colors& c, const Look& L) {
    (void)L;
    p.poly({{22, 36}, {30, 56}, {38, 38}}, c.accent, 0.2);
    p.poly({{18, 30}, {14, 14}, {24, 22}, {30, 6}, {36, 22}, {46, 12}, {42, 32}}, c.body, 0.2);
    p.ellipse(30, 32, 13, 11, c.body);
    p.ellipse(29, 31, 8, 7, c.extra, false);
    p.dot(26, 30, 1.5, 2.4, c.black, 0);
    p.dot(33, 30, 1.5, 2.4, c.black, 0);
    p.flat({{27, 36}, {32, 36}, {29.5, 38.5}}, c.black, 0);
}

// A small winged person (fairy or lilliput).
void fairy(Pen& p, const Colors& c, const Look& L) {
    const std::uint32_t f = L.features;
    for (const double side : {-1.0, 1.0}) {
        p.ellipse(30 + side * 12, 22, 10, 8, c.accent);
        p.ellipse(30 + side * 10, 34, 7, 6, c.accent);
        p.dot(30 + side * 12, 22, 4, 3, c.white, 3);
    }
    for (const double side : {-1.0, 1.0}) p.limb(30 + side * 2.5, 40, 30 + side * 4, 53, 1.8, 1.4, c.body);
    p.poly({{26, 28}, {34, 28}, {38, 44}, {22, 44}}, c.extra, 0.1);
    for (const double side : {-1.0, 1.0}) p.limb(30 + side * 4, 30, 30 + side * 10, 36 + side * -4, 1.4, 1.2, c.body);
    p.ellipse(30, 20, 8, 8, c.body);
    p.ellipse(30, 15, 9, 6, c.dark);
    p.limb(23, 16, 21, 26, 2.4, 1.6, c.dark);
    p.limb(37, 16, 39, 26, 2.4, 1.6, c.dark);
    eyesFront(p, c, 30, 21, 3.2, 1.8, false, c.extra);
    p.dot(30, 25, 1, 0.6, c.red, 1);
    if (f & kPointyEars)
        for (const double side : {-1.0, 1.0}) p.poly({{30 + side * 7, 19}, {30 + side * 13, 15}, {30 + side * 7, 22}}, c.body, 0.1);
    if (f & kStaff) {
        p.limb(40, 36, 44, 18, 0.8, 0.8, c.dark);
        p.dot(44, 17, 2, 2, c.white, 3);
    }
}

// A hornet-like flyer with a lance of a stinger.
void insect(Pen& p, const Colors& c, const Look& L) {
    (void)L;
    for (const double side : {-1.0, 1.0}) {
        p.ellipse(30 + side * 12, 14, 11, 5, c.white);
        p.ellipse(30 + side * 10, 22, 9, 4, c.white);
    }
    p.ellipse(40, 36, 9, 13, c.body);
    for (int k = 0; k < 3; ++k) p.flat({{32, 30 + k * 7.0}, {48, 30 + k * 7.0}, {47, 33 + k * 7.0}, {33, 33 + k * 7.0}}, c.black, 0);
    p.poly({{42, 48}, {46, 48}, {52, 59}}, c.metal, 0.2);
    p.ellipse(28, 26, 7, 6, c.body);
    for (const double dy : {0.0, 4.0, 8.0}) p.limb(26, 28 + dy, 18, 34 + dy * 1.5, 0.9, 0.7, c.dark);
    p.ellipse(19, 20, 7, 6.5, c.body);
    p.dot(15, 19, 3, 4, c.red, 2);
    p.dot(14, 18, 1, 1, c.white, 3);
    p.line(16, 14, 12, 6, c.dark, 0);
    p.line(20, 14, 22, 5, c.dark, 0);
    p.limb(14, 25, 2, 32, 1.2, 0.7, c.metal);
}

// A fish in profile, facing left. Features: spines on its back (kSpikes), a
// lure on a stalk (kHorns), wide wing fins (kFins), little legs (kClaws).
void fish(Pen& p, const Colors& c, const Look& L) {
    const std::uint32_t f = L.features;
    const double s = L.size, cx = 32, cy = (f & kClaws) ? 36 : 32;
    if (f & kFins)
        p.poly({{cx - 2, cy - 3}, {cx + 10 * s, cy - 22 * s}, {cx + 20 * s, cy - 20 * s}, {cx + 8, cy - 1}}, c.accent, 0.1);
    p.poly({{cx + 13 * s, cy}, {cx + 27 * s, cy - 13 * s}, {cx + 23 * s, cy}, {cx + 27 * s, cy + 13 * s}}, c.accent, 0.1);
    if (f & kSpikes)
        for (int k = 0; k < 4; ++k) p.poly({{cx - 8 * s + k * 5 * s, cy - 8 * s}, {cx - 7 * s + k * 5 * s, cy - 17 * s}, {cx - 4 * s + k * 5 * s, cy - 8 * s}}, c.extra, 0.2);
    else
        p.poly({{cx - 8 * s, cy - 8 * s}, {cx + 1 * s, cy - 19 * s}, {cx + 9 * s, cy - 7 * s}}, c.accent, 0.15);
    if (f & kClaws)
        for (const double dx : {-6.0, 5.0}) {
            p.limb(cx + dx, cy + 7 * s, cx + dx - 2, 55, 1.6, 1.2, c.dark);
            p.ellipse(cx + dx - 3, 56, 3, 1.4, c.dark);
        }
    p.ellipse(cx, cy, 17 * s, 10 * s, c.body);
    p.ellipse(cx - 2, cy + 4.5 * s, 12 * s, 4 * s, c.accent, false);
    for (int k = 0; k < 3; ++k) p.line(cx - 2 + k * 5 * s, cy - 7 * s, cx - 1 + k * 5 * s, cy + 2 * s, c.dark, 1);
    p.line(cx - 9 * s, cy - 6 * s, cx - 8 * s, cy + 5 * s, c.dark, 0);
    p.poly({{cx - 4 * s, cy + 2 * s}, {cx + 5 * s, cy + 10 * s}, {cx + 6 * s, cy + 2 * s}}, c.accent, 0);
    eyeSide(p, c, cx - 11 * s, cy - 2.5 * s, 2.5 * s, c.black);
    p.line(cx - 17 * s, cy + 2.5 * s, cx - 13 * s, cy + 3 * s, c.dark, 0);
    if (f & kHorns) {
        p.limb(cx - 9 * s, cy - 9 * s, cx - 19 * s, cy - 18 * s, 0.8, 0.7, c.dark);
        p.dot(cx - 20 * s, cy - 18 * s, 2.4, 2.4, c.extra, 3);
    }
}

// A crab, front view: a wide shell on six legs, two raised claws and eyes on
// short stalks. kSpikes puts thorns on the shell's rim.
void crab(Pen& p, const Colors& c, const Look& L) {
    const std::uint32_t f = L.features;
    const double s = L.size, ground = 57, cy = ground - 15 * s;
    for (const double side : {-1.0, 1.0}) {
        for (int k = 0; k < 3; ++k)
            p.limb(30 + side * (9 + k * 2) * s, cy + 3 + k * 1.5, 30 + side * (19 + k * 3) * s, ground - 1, 1.5 * s, 1.0 * s, c.dark);
        const double hx = 30 + side * 21 * s, hy = cy - 16 * s;
        p.limb(30 + side * 13 * s, cy - 1, hx - side * 1, hy + 4, 2.2 * s, 2.0 * s, c.body);
        p.ellipse(hx, hy, 5.5 * s, 4.5 * s, c.body);
        p.ellipse(hx + side * 2.5 * s, hy - 4.5 * s, 3.2 * s, 2.2 * s, c.body);
        p.ellipse(hx - side * 1.5 * s, hy - 5 * s, 2.6 * s, 2.0 * s, c.accent);
    }
    p.ellipse(30, cy, 17 * s, 10 * s, c.body);
    p.ellipse(30, cy + 4 * s, 11 * s, 4 * s, c.accent, false);
    if (f & kSpikes)
        for (int k = 0; k < 5; ++k) {
            const double x = 30 - 12 * s + k * 6 * s;
            p.poly({{x - 1.6, cy - 8 * s}, {x, cy - 13 * s}, {x + 1.6, cy - 8 * s}}, c.extra, 0.2);
        }
    for (const double side : {-1.0, 1.0}) {
        const double ex = 30 + side * 5 * s, ey = cy - 14 * s;
        p.limb(30 + side * 3.5 * s, cy - 8 * s, ex, ey + 2, 0.9 * s, 0.9 * s, c.body);
        p.dot(ex, ey, 2.2 * s, 2.2 * s, c.white, 3);
        p.dot(ex + side * 0.4, ey + 0.3, 1.1 * s, 1.2 * s, c.black, 0);
    }
    p.line(27, cy + 1, 33, cy + 1, c.dark, 0);
}

// The training dummy: a straw-stuffed sack figure on a post.
void dummy(Pen& p, const Colors& c, const Look& L) {
    (void)L;
    p.poly({{18, 58}, {42, 58}, {36, 54}, {24, 54}}, c.dark, 0);
    p.limb(30, 56, 30, 30, 2.2, 2.2, c.dark);
    p.limb(14, 28, 46, 28, 2.0, 2.0, c.dark);
    p.ellipse(30, 34, 10, 13, c.body);
    for (const double side : {-1.0, 1.0}) p.ellipse(30 + side * 14, 28, 4, 3.5, c.body);
    p.limb(21, 30, 39, 30, 1.1, 1.1, c.accent);
    p.limb(21, 40, 39, 40, 1.1, 1.1, c.accent);
    p.ellipse(30, 14, 8, 8.5, c.body);
    p.line(26, 8, 25, 4, c.accent, 2);
    p.line(30, 6, 30, 2, c.accent, 2);
    p.line(34, 8, 35, 4, c.accent, 2);
    // A painted target on the chest and a stitched face.
    p.dot(30, 35, 5, 5, c.red, 1);
    p.dot(30, 35, 3, 3, c.white, 3);
    p.dot(30, 35, 1.4, 1.4, c.red, 1);
    p.line(26, 12, 28, 14, c.black, 0);
    p.line(28, 12, 26, 14, c.black, 0);
    p.line(32, 12, 34, 14, c.black, 0);
    p.line(34, 12, 32, 14, c.black, 0);
    p.line(26, 18, 34, 18, c.black, 0);
    for (int k = 0; k < 4; ++k) p.line(27 + k * 2, 17, 27 + k * 2, 19, c.black, 0);
}

}  // namespace

Image drawMonster(const Look& look, int side, std::uint64_t seed) {
    (void)seed;
    Sprite sprite(side, side);
    Pen p(sprite, side / 61.0, look.zoom);
    Colors c{};
    c.body = p.ramp(look.body);
    c.accent = p.ramp(look.accent);
    c.extra = p.ramp(look.extra);
    c.dark = sprite.addRamp(mix(hex(look.body), {30, 24, 40}, 0.45));
    c.white = sprite.addRampExact({{hex(0x9AA0B8), hex(0xD8DCE8), hex(0xF4F4F8), hex(0xFFFFFF)}});
    c.black = sprite.addRampExact({{hex(0x101018), hex(0x202030), hex(0x303048), hex(0x505070)}});
    c.metal = sprite.addRampExact({{hex(0x4A5060), hex(0x8A92A8), hex(0xC0C8D8), hex(0xF0F4FF)}});
    c.red = sprite.addRamp(hex(0xD02828));
    switch (look.plan) {
        case Plan::Blob: blob(p, c, look); break;
        case Plan::Puddle: puddle(p, c, look); break;
        case Plan::Fish: fish(p, c, look); break;
        case Plan::Crab: crab(p, c, look); break;
        case Plan::Humanoid: humanoid(p, c, look); break;
        case Plan::Beast: beast(p, c, look); break;
        case Plan::Bird: bird(p, c, look); break;
        case Plan::Serpent: serpent(p, c, look); break;
        case Plan::Dragon: dragon(p, c, look); break;
        case Plan::Golem: golem(p, c, look); break;
        case Plan::Eye: floatingEye(p, c, look); break;
        case Plan::Machine: machine(p, c, look); break;
        case Plan::Wisp: wisp(p, c, look); break;
        case Plan::Fairy: fairy(p, c, look); break;
        case Plan::Insect: insect(p, c, look); break;
        case Plan::Dummy: dummy(p, c, look); break;
    }
    return sprite.render(mix(hex(look.body), {12, 8, 20}, 0.82));
}

namespace {

struct Entry {
    int number;
    const char* name;  // the opponent's name in the game
    const char* what;  // what the picture shows
    Look look;
};

using P = Plan;
// Which picture is which opponent, and how it looks.
const Entry kMonsters[] = {
    {0, "マネキン", "straw training dummy on a post", {P::Dummy, 0xD8B878, 0x8A5A30, 0xFFFFFF, 0, 1.0}},
    {1, "ゴブリン", "small green goblin with a club", {P::Humanoid, 0x6A9A3A, 0x8A6A3A, 0xD0C040, kPointyEars | kClub | kSmall, 0.8}},
    {2, "コボルト", "small dog-headed kobold with a spear", {P::Humanoid, 0xA07A4A, 0x6A8AA0, 0xE0D0A0, kSnout | kSpear | kSmall, 0.78}},
    {3, "スライム", "blue jelly puddle with eyes on stalks", {P::Puddle, kWaterBody, kWaterAccent, kWaterExtra, 0, 0.9}},
    {4, "リザード", "green lizard on all fours", {P::Beast, 0x5A9A3A, 0xD8D08A, 0xE0C040, kTail | kSnout | kSpikes, 0.9}},
    {5, "ラット", "giant grey rat", {P::Beast, 0x8A8290, 0xE8C8C8, 0xF0A0A0, kTail | kSnout, 0.75}},
    {6, "ホブゴブリン", "big goblin with a club", {P::Humanoid, 0x4A8A3A, 0x7A4A2A, 0xD0C040, kPointyEars | kClub | kTusks, 0.95}},
    {7, "オーク", "pig-faced orc warrior", {P::Humanoid, 0xB08A6A, 0x5A4A3A, 0xC0C0C8, kTusks | kClub | kBig, 1.0}},
    {8, "ドッグマン", "dog-headed fighter", {P::Humanoid, 0xC8A06A, 0x3A6AA0, 0xE0E0E0, kSnout | kClaws, 0.95}},
    {9, "モンキーモンク", "monkey monk in an orange robe", {P::Humanoid, 0x8A5A3A, 0xE08A2A, 0xF0D060, kRobe | kTail | kStaff | kPointyEars, 0.9}},
    {10, "リリパット", "tiny winged lilliput", {P::Fairy, 0xF0C8A0, 0x90E0B0, 0x3A9A5A, kPointyEars | kStaff, 1.0}},
    {11, "ゴブリンロード", "goblin lord with a crown and a sword", {P::Humanoid, 0x3A7A3A, 0x8A2A3A, 0xE0C040, kPointyEars | kCrown | kSword | kCape, 0.95}},
    {12, "シャーマン", "poison shaman in a hood with a staff", {P::Humanoid, 0x8A6A9A, kPoisonBody, kPoisonAccent, kHood | kRobe | kStaff, 0.95}},
    {13, "スライムベス", "big crowned jelly puddle", {P::Puddle, 0x2A58B8, 0xB0E0FF, 0xE8C040, kCrown, 1.12}},
    {14, "トロール", "hulking troll with a club", {P::Humanoid, 0x7A8A6A, 0x5A4A3A, 0xC0B090, kBig | kClub | kTusks, 1.1}},
    {15, "機甲兵", "water-blue soldier machine", {P::Machine, 0x3A6AB0, 0x8AB8E8, 0x60F0FF, 0, 0.95}},
    {16, "キングゴブリン", "goblin king in armour and crown", {P::Humanoid, 0x3A6A2A, 0xA02A2A, 0xF0C830, kPointyEars | kCrown | kArmor | kClub | kCape, 1.05}},
    {17, "オークロード", "orc lord in armour with a sword", {P::Humanoid, 0x9A7A5A, 0x5A3A2A, 0xE0C040, kTusks | kArmor | kSword | kBig | kHelmet, 1.05}},
    {18, "アイスマン", "ice man of frozen crystal", {P::Humanoid, kIceBody, kIceAccent, kIceExtra, kBig | kSpikes | kClaws, 1.0}},
    {19, "ゲイズアイ", "floating gazing eye with tentacles", {P::Eye, 0xB05A6A, 0xD08A9A, 0x3AA05A, 0, 0.95}},
    {20, "プチドラゴン", "little red dragon", {P::Dragon, kFireBody, kFireAccent, kFireExtra, 0, 0.8}},
    {21, "ピジョン", "big grey pigeon", {P::Bird, 0x9098A8, 0xD0D8E0, 0xE0A040, 0, 0.9}},
    {22, "ソーサラー", "sorcerer in a blue robe with a staff", {P::Humanoid, 0xE8C8A8, 0x3A4AA0, 0xF0E070, kRobe | kStaff | kHood, 1.0}},
    {23, "機甲兵カスタム", "customised soldier machine with cannon", {P::Machine, 0x2A5AA0, 0xE0E8F0, 0x60F0FF, kSpear, 1.0}},
    {24, "キングトロール", "crowned king troll", {P::Humanoid, 0x6A7A5A, 0x7A3A2A, 0xE8C040, kBig | kClub | kTusks | kCrown, 1.15}},
    {25, "レッサーデーモン", "purple lesser demon with bat wings", {P::Humanoid, kPoisonBody, 0x3A2A4A, kPoisonAccent, kHorns | kBatWings | kTail | kClaws, 0.95}},
    {26, "ピクシー", "pixie with butterfly wings", {P::Fairy, 0xF8D8C0, 0xF0A0E0, 0xA070E0, kPointyEars, 1.0}},
    {27, "ゾンビ", "rotting zombie", {P::Humanoid, 0x7A9A6A, 0x6A5A7A, kPoisonAccent, kClaws | kCracks, 0.95}},
    {28, "プチデビル", "little devil with a trident", {P::Humanoid, 0xC03A4A, 0x2A2A3A, 0xE0E0E0, kHorns | kBatWings | kTail | kSpear | kSmall, 0.8}},
    {29, "パンツァー", "armoured horned beast", {P::Beast, 0x6A6A5A, 0xA8A890, 0xD0C8A0, kHorns | kArmor | kTail, 1.05}},
    {30, "ネイルナイト", "wind knight with long claws", {P::Humanoid, kWindBody, 0x2A5A3A, 0xE0F0E0, kArmor | kHelmet | kClaws | kCape, 1.0}},
    {31, "オーガ", "red-skinned ogre with a club", {P::Humanoid, 0xC06A4A, 0x5A4A2A, 0xE0D0A0, kBig | kHorns | kClub | kTusks, 1.15}},
    {32, "サーペント", "blue sea serpent", {P::Serpent, kWaterBody, kWaterAccent, 0xF0E040, kFins, 1.0}},
    {33, "エルフ", "elf archer in green", {P::Humanoid, 0xF0D0B0, kWindBody, 0xE8D070, kPointyEars | kHair | kBow, 1.0}},
    {34, "ウェアウルフ", "werewolf with claws", {P::Humanoid, 0x6A5A50, 0xA09080, 0xF0F0F0, kSnout | kClaws | kBig | kTail, 1.05}},
    {35, "ファルコン", "green falcon", {P::Bird, 0x3A8A4A, 0xE0F0C8, 0xE8C040, kCrown, 1.0}},
    {36, "パロット", "yellow thunder parrot", {P::Bird, kThunderBody, 0x3A8AE0, 0xF0F0F0, kCrown, 1.0}},
    {37, "ゴーレム", "stone golem", {P::Golem, 0x8A8478, 0xA8A090, 0x60E0F0, kCracks, 1.0}},
    {38, "般若", "fire demon with a horned mask", {P::Humanoid, kFireBody, 0x3A2A2A, kFireExtra, kMask | kHorns | kSword | kHair, 1.0}},
    {39, "マッドアイ", "mad eye with spikes and bat wings", {P::Eye, 0x6A3A8A, 0xA05AC0, 0xE03030, kBatWings | kSpikes, 1.0}},
    {40, "機甲兵ジェネラル", "soldier machine general with sword and cape", {P::Machine, 0x2A4A8A, 0xE8D070, 0x60F0FF, kSword | kCape | kCrown, 1.05}},
    {41, "サラマンダー", "fire salamander", {P::Beast, kFireBody, kFireAccent, kFireExtra, kTail | kFlame | kSnout | kSpikes, 1.0}},
    {42, "デビル", "devil with bat wings", {P::Humanoid, 0x5A2A4A, 0x2A1A2A, 0xE04040, kHorns | kBatWings | kTail | kClaws | kBig, 1.05}},
    {43, "ルシファー", "fallen angel with white wings", {P::Humanoid, 0xF0E0D0, 0x3A3A5A, 0xE8E0A0, kFeatherWings | kHair | kHorns | kHalo, 1.0}},
    {44, "スカイナイト", "thunder sky knight with a spear", {P::Humanoid, kThunderBody, 0x2A3A8A, kThunderExtra, kArmor | kHelmet | kSpear | kFeatherWings, 1.0}},
    {45, "ドラゴン", "great red dragon breathing fire", {P::Dragon, kFireBody, kFireAccent, kFireExtra, kSpikes | kFlame, 1.05}},
    {46, "ミドガルズオルム", "thunder world serpent", {P::Serpent, 0xC8A828, 0x4A4A9A, 0xFFFFA0, kHorns | kFlame, 1.1}},
    {47, "リヴァイアサン", "leviathan of the deep sea", {P::Serpent, 0x1A4A9A, 0x8AD0F0, 0xF0F8FF, kFins | kHorns, 1.15}},
    {48, "ラクシュミ", "many-armed goddess", {P::Humanoid, 0xF0C8A0, 0xE05A8A, 0xF0D040, kMultiArm | kHair | kHalo | kRobe, 1.0}},
    {49, "シヴァ", "ice god with many arms", {P::Humanoid, kIceBody, 0x2A4A8A, 0xF0FCFF, kMultiArm | kHair | kSword, 1.05}},
    {50, "フェニックス", "phoenix of flame", {P::Bird, 0xE85A20, 0xF8B040, 0xFFE060, kFlame | kCrown, 1.05}},
    {51, "マスカラーズ", "masked thunder wrestler", {P::Humanoid, 0xE8B888, kThunderBody, 0x3A3A9A, kMask | kBig | kCape, 1.05}},
    {52, "サハギン", "fish-man with a trident", {P::Humanoid, 0x3A8A8A, 0xA0E0D0, 0xE0E8F0, kFins | kSpear | kClaws, 1.0}},
    {53, "飛穿", "piercing wind hornet", {P::Insect, 0x6AB040, kWindAccent, 0xE0E0A0, 0, 1.0}},
    {54, "エニグマ", "enigmatic black golem", {P::Golem, 0x3A3A4A, 0x5A5A70, 0xF040F0, kHorns | kArmor | kMask, 1.05}},
    {55, "ニューモニア", "poison slime with spikes", {P::Blob, kPoisonBody, kPoisonAccent, kPoisonExtra, kSpikes | kHorns | kFlame | kMask, 1.1}},
    {56, "トゥルス", "fire giant with flaming hair", {P::Humanoid, 0xB84A2A, 0x5A2A1A, kFireExtra, kBig | kFlame | kClaws, 1.1}},
    {57, "ベアトリーセ", "witch in a violet robe", {P::Humanoid, 0xF0D0C0, 0x5A2A7A, 0xE0C060, kHair | kRobe | kStaff, 1.0}},
    {58, "テンプルナイト", "temple knight with sword and cape", {P::Humanoid, 0xD0D8E0, 0x3A8A5A, 0xE8C850, kArmor | kHelmet | kSword | kCape, 1.05}},
    {59, "キャプチャー", "swift ice bird", {P::Bird, kIceBody, kIceAccent, 0x2A5AA0, kCrown | kSpikes, 1.1}},
    {60, "ザンドヴィ", "black-gold card jester, the champion", {P::Humanoid, 0x2A2A3A, 0xB08A2A, 0xE03060, kCards | kCape | kMask | kCrown, 1.05}},
    {61, "ドレッグ", "grey sludge blob", {P::Blob, 0x7A7468, 0xA8A090, 0xC0B8A0, kFlame, 0.85}},
    {62, "ウルフ", "grey wolf", {P::Beast, 0x7A7A88, 0xD0D0D8, 0xE0E0E0, kTail | kSnout | kPointyEars, 0.9}},
    {63, "トリマー", "green wind bird with a crest", {P::Bird, 0x5AB05A, 0xE8F0A0, 0xE08A30, kCrown, 0.9}},
    {64, "カプリース", "thunder griffin with wings", {P::Beast, kThunderBody, 0x5A4AA0, 0xF0F0F0, kFeatherWings | kTail | kMane | kPointyEars, 1.0}},
    {65, "ウィル・オ・ウィスプ", "will-o'-the-wisp", {P::Wisp, 0x7AC8F0, 0xC0F0FF, 0xF0FFFF, 0, 1.0}},
    {66, "ガーディアン", "armoured guardian golem", {P::Golem, 0x8A7A5A, 0xC0A870, 0xF0E060, kArmor | kHorns, 1.05}},
    {67, "ムーンウルフ", "silver moon wolf", {P::Beast, 0xB0B8D0, 0xF0F0F8, 0xF0E080, kTail | kSnout | kPointyEars | kMane, 1.0}},
    {68, "ヴァッサル", "fire wyvern", {P::Dragon, 0xD04A1A, 0xF0C060, kFireExtra, 0, 0.95}},
    {69, "チェイス", "Jack's fighting monster", {P::Humanoid, 0x4A7AC0, 0xE0E0E0, 0xF0C040, kHelmet | kClaws | kTail, 1.0}},
    {70, "キマイラ", "thunder chimera with wings and a lion's mane", {P::Beast, 0xC8A030, 0x6A4A2A, 0xFFF0A0, kFeatherWings | kMane | kTail | kHorns, 1.05}},
    {71, "コリンズ", "fire hound with a flaming mane", {P::Beast, 0xB83A1A, 0x3A2A2A, kFireExtra, kMane | kFlame | kTail | kSnout | kPointyEars, 1.05}},
    {72, "ダブリス", "two-horned demon beast", {P::Beast, 0x4A3A5A, 0x8A7AA0, 0x60C0F0, kHorns | kBatWings | kSpikes | kTail, 1.05}},
    {73, "スカルプチュア", "swift fire bird", {P::Bird, kFireBody, kFireAccent, kFireExtra, kFlame | kCrown | kSpikes, 1.05}},
    {74, "サタンキャロル", "Carol become a demon of ice", {P::Humanoid, 0xB8C8F0, 0x3A2A6A, 0x8AE8FF, kHair | kHorns | kBatWings | kClaws | kRobe, 1.05}},
    {75, "イビルウルフ", "black evil wolf", {P::Beast, 0x2A2A38, 0x6A2A3A, 0xE03030, kTail | kSnout | kPointyEars | kSpikes, 1.05}},
    {76, "マッドデビル", "mad devil, red and winged", {P::Humanoid, 0xA01A2A, 0x1A1A1A, 0xF0E040, kHorns | kBatWings | kTail | kClaws | kBig | kSpikes, 1.1}},
    {77, "ヴァッサルカスタム", "armoured fire wyvern", {P::Dragon, 0x9A2A1A, 0xC0C8D0, kFireExtra, kSpikes | kFlame, 1.0}},
    {78, "試練を与える者", "hooded giver of the king's trial", {P::Humanoid, 0xC0B0A0, 0x2A5A4A, kPoisonAccent, kHood | kRobe | kStaff | kCape, 1.05}},
};

}  // namespace

std::vector<PictureFile> drawAllMonsters() {
    std::vector<PictureFile> out;
    for (const auto& e : kMonsters)
        out.push_back({"gif/Mon" + std::to_string(e.number) + ".gif", drawMonster(e.look, 61, static_cast<std::uint64_t>(e.number) + 1000), false, e.what});
    return out;
}

}  // namespace mediagen
