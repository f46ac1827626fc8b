/*
 * Paints landscape, building and shop-goods pieces straight into an image, in coordinates where y
 * grows downwards. Nothing is kept between calls: what a function draws lies over what was there
 * before, so callers work from the background to the front, and the functions do the same with
 * their own parts. Larger pieces are assembled from smaller ones, as a castle from towers or a
 * forest band from trees. Random placement comes from generators started with the caller's seed,
 * and ridges and their snow meet only because both ask one height function with the same
 * arguments. Shading mostly puts the light on the left.
 */
#include "scenery.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace mediagen {

void skyGradient(Image& im, int horizon, const std::vector<Rgb>& stops) { verticalGradient(im, 0, horizon, stops); }

// The dim stars are single pixels. Strength runs from 0.3 to 1.0, and only those in the top tenth
// of that span, above 0.93, also get a fainter cross of four neighbours.
void stars(Image& im, int count, int maxY, std::uint64_t seed, Rgb c) {
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        // The lower limit of 1 keeps the range valid when maxY is zero or negative; the stars then
        // fall on the top row.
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
        // Puffs sit at the middles of equal slots across the width, so t never reaches 0 or 1.
        // With 7 puffs the first has t = 0.07 and the fourth 0.5.
        const double t = (i + 0.5) / puffs;
        const double x = cx + (t - 0.5) * size * 2.2 + rng.range(-size * 0.1, size * 0.1);
        // The sine makes the middle puffs largest. For size 100, before the random factor, the
        // radius is 80 at t = 0.5 and about 45 at t = 0.07.
        const double r = size * (0.35 + 0.45 * std::sin(t * 3.14159)) * rng.range(0.8, 1.15);
        // Raising the centre by 0.35 r lets big puffs tower upwards while their light undersides
        // stay near cy: the light ellipse ends only 0.2 r below it.
        ps.push_back({x, cy - r * 0.35, r});
    }
    // The shade of all puffs goes down before any light, otherwise one puff's shadow would smear
    // over its neighbour's lit face. Shade reaches 0.8 r below the centre and light only 0.55 r,
    // which leaves a dark underside.
    for (const auto& p : ps) blendEllipse(im, p[0], p[1] + p[2] * 0.18, p[2] * 1.05, p[2] * 0.62, shade, 0.85);
    for (const auto& p : ps) blendEllipse(im, p[0] - p[2] * 0.1, p[1], p[2] * 0.92, p[2] * 0.55, light, 0.9);
}

namespace {
// Height of the ridge line in column x. Noise of 0.5 gives baseY itself, and higher noise gives a
// smaller y, which is higher in the picture: with baseY 100, amp 20 and n = 0.75 the result is 90.
// The result depends on the arguments alone, so ridge and snowCaps can each recompute the same
// line.
double ridgeY(double x, double baseY, double amp, double freq, std::uint64_t seed, double sharp) {
    double n = fractalNoise(seed, x * freq, 0.5, 4);
    if (sharp > 0) {
        // Folding the noise around 0.5 turns smooth crossings into creases: 0.5 becomes a peak of
        // 1, while 0 and 1 both become 0. The shifted seed keeps these peaks from following the
        // base noise.
        const double peaks = 1.0 - std::abs(2.0 * fractalNoise(seed + 99, x * freq * 0.8, 1.5, 3) - 1.0);
        n = n * (1 - sharp) + peaks * sharp;
    }
    return baseY - (n - 0.5) * 2 * amp;
}
}  // namespace

// Overwrites the column from the ridge line to the bottom of the picture, so distant ridges have
// to be drawn before nearer ones.
void ridge(Image& im, double baseY, double amp, double freq, Rgb top, Rgb bottom, std::uint64_t seed, double sharp) {
    for (int x = 0; x < im.w; ++x) {
        const double y0 = ridgeY(x, baseY, amp, freq, seed, sharp);
        // A ridge line above the picture starts at row 0; one below it gives no rows to fill.
        for (int y = std::max(0, static_cast<int>(std::floor(y0))); y < im.h; ++y) {
            // Rounding y0 down can put the first row slightly above it, which would make t
            // negative without the clamp. The minimum divisor of 1 covers a ridge line less than a
            // pixel from the bottom edge.
            const double t = std::clamp((y - y0) / std::max(1.0, im.h - y0), 0.0, 1.0);
            // A little grain so large fills do not look flat.
            const double g = (valueNoise(seed + 5, x * 0.35, y * 0.35) - 0.5) * 0.08;
            // The square root moves the colour change upwards: a quarter of the way down, the mix
            // is already half bottom colour.
            im.set(x, y, scale(mix(top, bottom, std::sqrt(t)), 1.0 + g));
        }
        // A light rim along the ridge line.
        im.blend(x, static_cast<int>(std::floor(y0)), mix(top, {255, 255, 255}, 0.35), 0.5);
    }
}

// Call this after ridge, with the same baseY, amp, freq, seed and sharp. Any difference moves the
// recomputed line, and the snow no longer sits on the land. amp must be above zero because the
// snow depth is divided by it.
void snowCaps(Image& im, double baseY, double amp, double freq, std::uint64_t seed, double sharp, double depth, Rgb snow) {
    for (int x = 0; x < im.w; ++x) {
        const double y0 = ridgeY(x, baseY, amp, freq, seed, sharp);
        // Only columns rising more than a fifth of amp above baseY carry snow, so valleys stay
        // bare.
        if (y0 > baseY - amp * 0.2) continue;
        // Snow gets deeper with height above that limit. With baseY 100, amp 50, depth 40 and y0 =
        // 60, the limit is 90 and d is 40 * 30 / 50 = 24, plus a little noise that makes the lower
        // edge ragged.
        const double d = depth * (baseY - amp * 0.2 - y0) / amp + valueNoise(seed + 17, x * 0.3, 0) * 3;
        // Opacity falls from about 0.9 at the ridge towards 0.5 at the lower edge, so the snow
        // thins out into the rock.
        for (int y = static_cast<int>(y0); y < y0 + d; ++y) im.blend(x, y, snow, 0.9 - 0.4 * (y - y0) / std::max(1.0, d));
    }
}

// Three overlapping triangles widen downwards over a short trunk. The trunk goes first and reaches
// 0.15 h, so the lowest tier, which ends at 0.12 h, hides its top.
void pineTree(Image& im, double x, double baseY, double h, Rgb dark, Rgb light) {
    const double w = h * 0.42;
    fillRect(im, static_cast<int>(x - h * 0.04), static_cast<int>(baseY - h * 0.15), static_cast<int>(x + h * 0.04), static_cast<int>(baseY), scale(dark, 0.6));
    for (int tier = 0; tier < 3; ++tier) {
        // For h = 100 the tiers span 100 to 36, 78 to 24 and 56 to 12 above the base. Each starts
        // well inside the one above, so no sky shows between them.
        const double top = baseY - h + tier * h * 0.22;
        const double bot = baseY - h * 0.12 - (2 - tier) * h * 0.12;
        const double tw = w * (0.55 + 0.22 * tier);
        fillPolygon(im, {{x, top}, {x + tw, bot}, {x - tw, bot}}, dark);
        // The light triangle covers only the left side and stops short of the middle at the
        // bottom, leaving the right side dark.
        fillPolygon(im, {{x, top}, {x - tw * 0.15, bot}, {x - tw, bot}}, light);
    }
}

// The trunk runs up to 0.45 h, past the crown's lower edge at 0.26 h, so the two always join. Each
// further ellipse is smaller, lighter and shifted up and left, which rounds the crown.
void roundTree(Image& im, double x, double baseY, double h, Rgb dark, Rgb light, Rgb trunk) {
    fillRect(im, static_cast<int>(x - h * 0.06), static_cast<int>(baseY - h * 0.45), static_cast<int>(x + h * 0.06), static_cast<int>(baseY), trunk);
    fillEllipse(im, x, baseY - h * 0.62, h * 0.36, h * 0.36, dark);
    fillEllipse(im, x - h * 0.08, baseY - h * 0.7, h * 0.25, h * 0.24, mix(dark, light, 0.6));
    fillEllipse(im, x - h * 0.12, baseY - h * 0.76, h * 0.12, h * 0.11, light);
}

void forestBand(Image& im, double y, double spread, int count, double h, Rgb dark, Rgb light, std::uint64_t seed, bool pines) {
    Rng rng(seed);
    std::vector<std::array<double, 3>> trees;
    // Tree positions go ten pixels past both sides so the band does not thin out at the picture's
    // edges. The braced list is evaluated from left to right, which fixes the order of the random
    // draws.
    for (int i = 0; i < count; ++i) trees.push_back({rng.range(-10, im.w + 10), y + rng.range(0, spread), h * rng.range(0.7, 1.25)});
    // Trees are painted by rising base line, so those standing lower in the picture, and therefore
    // nearer, cover the ones behind.
    std::sort(trees.begin(), trees.end(), [](const auto& a, const auto& b) { return a[1] < b[1]; });
    for (const auto& t : trees) {
        // Brightness rises from 0.8 at the back to 1.1 at the front. With a spread of zero the
        // minimum divisor applies and all trees get 0.8.
        const double shade = 0.8 + 0.3 * (t[1] - y) / std::max(1.0, spread);
        if (pines)
            pineTree(im, t[0], t[1], t[2], scale(dark, shade), scale(light, shade));
        else
            roundTree(im, t[0], t[1], t[2], scale(dark, shade), scale(light, shade), scale({92, 64, 40}, shade));
    }
}

// Fills rows top to bottom inclusive, cut off at the picture's end; t is 0 at the far shore and 1
// at the near edge.
void water(Image& im, int top, int bottom, Rgb near, Rgb far, std::uint64_t seed, Rgb glint) {
    for (int y = top; y <= bottom && y < im.h; ++y) {
        const double t = static_cast<double>(y - top) / std::max(1, bottom - top);
        const Rgb base = mix(far, near, t);
        for (int x = 0; x < im.w; ++x) {
            // The divisor grows from 0.3 to 1.3 towards the viewer, so ripples are packed closely
            // in the distance and stretch out nearby. The small x factor makes them long sideways.
            const double wave = valueNoise(seed, x * 0.05, y * 0.9 / (0.3 + t));
            Rgb c = scale(base, 0.92 + wave * 0.16);
            // The limit is 0.72 at the far edge and 0.82 at the near one, so glints are easier to
            // reach in the distance.
            if (wave > 0.82 - 0.1 * (1 - t)) c = mix(c, glint, 0.45);
            im.set(x, y, c);
        }
    }
}

// Here x is the left edge of the wall, whereas tower takes its centre. The roof peak stands 0.55 w
// above the wall, so a house with w = 40 and h = 30 is 52 high in all.
void house(Image& im, double x, double baseY, double w, double h, Rgb wall, Rgb roof, bool lit, Rgb windowLight) {
    const int x0 = static_cast<int>(x), x1 = static_cast<int>(x + w), y0 = static_cast<int>(baseY - h), y1 = static_cast<int>(baseY);
    fillRect(im, x0, y0, x1, y1, wall);
    fillRect(im, x1 - static_cast<int>(w * 0.25), y0, x1, y1, scale(wall, 0.78));
    fillPolygon(im, {{x - w * 0.12, baseY - h}, {x + w / 2, baseY - h - w * 0.55}, {x + w * 1.12, baseY - h}}, roof);
    fillPolygon(im, {{x + w / 2, baseY - h - w * 0.55}, {x + w * 1.12, baseY - h}, {x + w * 0.7, baseY - h}}, scale(roof, 0.75));
    drawLine(im, x - w * 0.12, baseY - h, x + w * 1.12, baseY - h, scale(roof, 0.5));
    // The size is rounded once and added to rounded corners, so both windows come out equally
    // large; the minimum of 2 keeps them visible on tiny houses.
    const int win = std::max(2, static_cast<int>(w * 0.18));
    const Rgb glass = lit ? windowLight : scale(wall, 0.45);
    fillRect(im, x0 + static_cast<int>(w * 0.15), y0 + static_cast<int>(h * 0.25), x0 + static_cast<int>(w * 0.15) + win, y0 + static_cast<int>(h * 0.25) + win, glass);
    fillRect(im, x0 + static_cast<int>(w * 0.55), y0 + static_cast<int>(h * 0.25), x0 + static_cast<int>(w * 0.55) + win, y0 + static_cast<int>(h * 0.25) + win, glass);
    fillRect(im, x0 + static_cast<int>(w * 0.38), y1 - static_cast<int>(h * 0.45), x0 + static_cast<int>(w * 0.38) + win, y1, scale(wall, 0.4));
}

// h measures the wall only: a cone adds 1.3 w above it, and battlements add one merlon's height. h
// has to be above zero, since the window loop advances by a fraction of it.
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
        // Stepping by two widths leaves gaps as wide as the merlons. The bound stops before a
        // merlon would pass x1: with x0 = 91, x1 = 109 and width 3 they start at 91, 97 and 103.
        for (int mx = x0; mx <= x1 - merlon + 1; mx += merlon * 2) fillRect(im, mx, top - merlon, mx + merlon - 1, top, wall);
    }
    const int win = std::max(1, static_cast<int>(w * 0.16));
    // Windows start at 0.18, 0.46 and 0.74 of the height; the next would be at 1.02, below the
    // limit of 0.8, so a tower of ordinary size has three.
    for (double wy = top + h * 0.18; wy < baseY - h * 0.2; wy += h * 0.28)
        fillRect(im, static_cast<int>(x - win / 2.0), static_cast<int>(wy), static_cast<int>(x + win / 2.0), static_cast<int>(wy + win * 2), windowLight);
}

// Offsets are in units of s: at s = 1 the curtain wall is 124 wide and 26 high, and the flagpole
// ends about 140 above baseY.
void castle(Image& im, double cx, double baseY, double s, Rgb wall, Rgb roof, Rgb windowLight) {
    // Curtain wall, then side towers, then the keep and its spires.
    const double wallH = 26 * s;
    const int x0 = static_cast<int>(cx - 62 * s), x1 = static_cast<int>(cx + 62 * s);
    fillRect(im, x0, static_cast<int>(baseY - wallH), x1, static_cast<int>(baseY), scale(wall, 0.9));
    const int merlon = std::max(2, static_cast<int>(4 * s));
    for (int mx = x0; mx < x1; mx += merlon * 2) fillRect(im, mx, static_cast<int>(baseY - wallH - merlon), mx + merlon - 1, static_cast<int>(baseY - wallH), scale(wall, 0.9));
    fillEllipse(im, cx, baseY - 6 * s, 9 * s, 11 * s, scale(wall, 0.3));  // the gate
    fillRect(im, static_cast<int>(cx - 9 * s), static_cast<int>(baseY - 6 * s), static_cast<int>(cx + 9 * s), static_cast<int>(baseY), scale(wall, 0.3));
    // These towers begin 4 units below the top of the wall, so their feet overlap it and no gap
    // shows through the battlements.
    tower(im, cx - 40 * s, baseY - wallH + 4 * s, 18 * s, 52 * s, wall, roof, true, windowLight);
    tower(im, cx + 40 * s, baseY - wallH + 4 * s, 18 * s, 52 * s, wall, roof, true, windowLight);
    // The outer towers span 58 to 74 units from the centre and so cover the wall's ends at 62,
    // including a merlon that runs past them.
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
            // Noise changes faster down than across, so patches are about two and a half times as
            // wide as they are tall.
            const double n = fractalNoise(seed, x * 0.08, y * 0.2, 3);
            const Rgb base = mix(a, b, static_cast<double>(y - top) / std::max(1, im.h - top));
            im.set(x, y, scale(base, 0.85 + n * 0.3));
        }
}

void sunDisc(Image& im, double x, double y, double r, Rgb core, Rgb halo) {
    // The halo is five times the disc's radius and goes first, so the core stays crisp on top of
    // it.
    glow(im, x, y, r * 5, halo, 0.55);
    fillEllipse(im, x, y, r, r, core);
}

// Darkens what is already painted, so it belongs after the other drawing. Strength should stay
// below about 1.2, or the factor turns negative in the corners.
void vignette(Image& im, double strength) {
    for (int y = 0; y < im.h; ++y)
        for (int x = 0; x < im.w; ++x) {
            const double dx = (x - im.w / 2.0) / (im.w / 2.0), dy = (y - im.h / 2.0) / (im.h / 2.0);
            // Distance is 1 at the middle of an edge and about 1.41 in a corner; within 0.6
            // nothing changes. With strength 0.5 the edge middle keeps 0.8 of its brightness and a
            // corner about 0.59.
            const double d = std::max(0.0, std::sqrt(dx * dx + dy * dy) - 0.6);
            if (d > 0 && im.isSolid(x, y)) im.px[static_cast<size_t>(y * im.w + x)] = scale(im.get(x, y), 1.0 - strength * d);
        }
}

namespace {

// Rounds to the nearest pixel, with halves away from zero, where the scenery above cuts the
// fraction off. Parts that round the same edge expression meet on the same pixel.
int px(double v) { return static_cast<int>(std::lround(v)); }

// An ellipse drawn as a line of the given width.
void ring(Image& im, double cx, double cy, double rx, double ry, Rgb c, double width) {
    constexpr int steps = 32;
    for (int i = 0; i < steps; ++i) {
        // Each segment ends at the angle where the next begins, and the last returns to the start,
        // so the outline closes.
        const double a0 = 2 * 3.14159265 * i / steps, a1 = 2 * 3.14159265 * (i + 1) / steps;
        drawLine(im, cx + std::cos(a0) * rx, cy + std::sin(a0) * ry, cx + std::cos(a1) * rx, cy + std::sin(a1) * ry, c,
                 width);
    }
}

// The lower (front) half of an ellipse as a line.
void frontArc(Image& im, double cx, double cy, double rx, double ry, Rgb c, double width) {
    constexpr int steps = 16;
    for (int i = 0; i < steps; ++i) {
        // Angles from 0 to pi have a sine of zero or more, which lies below the centre because y
        // grows downwards. Sixteen steps over half a turn match the segment angle of ring.
        const double a0 = 3.14159265 * i / steps, a1 = 3.14159265 * (i + 1) / steps;
        drawLine(im, cx + std::cos(a0) * rx, cy + std::sin(a0) * ry, cx + std::cos(a1) * rx, cy + std::sin(a1) * ry, c,
                 width);
    }
}

const Rgb kWhite{255, 255, 255};
const Rgb kCork{138, 106, 74};
const Rgb kParchment{232, 220, 192};
const Rgb kString{200, 160, 96};

}  // namespace

// Body parts are placed in multiples of s from the seat line and overlap from back to front: arms,
// body, hair behind the head, face, then hair or hat. Leave about 19 s above the seat for a waved
// flag.
void spectator(Image& im, double x, double seatY, double s, const Spectator& p) {
    const Rgb sleeve = scale(p.clothes, 0.85);
    // Raised arms go behind the shoulders.
    auto arm = [&](double side) {
        const double hx = x + side * 5.6 * s, hy = seatY - 12.5 * s;
        drawLine(im, x + side * 3.4 * s, seatY - 5.0 * s, hx, hy, sleeve, std::max(1.0, 1.7 * s));
        fillEllipse(im, hx, hy, std::max(0.8, 1.1 * s), std::max(0.8, 1.1 * s), p.skin);
        // Only the arm on the picture's right holds the flag, so waving has no effect when arms is
        // 0.
        if (p.waving && side > 0) {
            drawLine(im, hx, hy, hx, hy - 6.5 * s, hex(0x5A4A3A));
            fillPolygon(im, {{hx, hy - 6.5 * s}, {hx + 5 * s, hy - 5.2 * s}, {hx, hy - 3.6 * s}}, p.flag);
        }
    };
    if (p.arms >= 1) arm(1);
    if (p.arms >= 2) arm(-1);
    // Shoulders and body down to the seat, shaded away from the light.
    fillEllipse(im, x, seatY - 3.4 * s, 4.6 * s, 3.4 * s, p.clothes);
    fillRect(im, px(x - 4.6 * s), px(seatY - 3.4 * s), px(x + 4.6 * s) - 1, px(seatY), p.clothes);
    blendEllipse(im, x + 2.8 * s, seatY - 1.8 * s, 2.0 * s, 3.2 * s, scale(p.clothes, 0.65), 0.55);
    // Hair falling behind the head, the head, then the hair or hat on top.
    if (p.longHair) {
        fillEllipse(im, x, seatY - 8.8 * s, 3.0 * s, 2.6 * s, p.hair);
        fillRect(im, px(x - 3.0 * s), px(seatY - 8.8 * s), px(x - 1.6 * s), px(seatY - 4.8 * s), p.hair);
        fillRect(im, px(x + 1.6 * s), px(seatY - 8.8 * s), px(x + 3.0 * s) - 1, px(seatY - 4.8 * s), p.hair);
    }
    fillEllipse(im, x, seatY - 8.0 * s, 2.4 * s, 2.7 * s, p.skin);
    blendEllipse(im, x + 1.9 * s, seatY - 8.0 * s, 0.7 * s, 2.2 * s, scale(p.skin, 0.85), 0.4);
    // The straw hat replaces the top hair, while the cap is laid over it. The cap takes the flag's
    // colour, even for a spectator who is not waving.
    if (p.hat == 2) {
        const Rgb straw = hex(0xE0C878);
        fillEllipse(im, x, seatY - 9.8 * s, 4.6 * s, 1.1 * s, straw);
        fillEllipse(im, x, seatY - 10.8 * s, 2.5 * s, 1.6 * s, straw);
        fillRect(im, px(x - 2.5 * s), px(seatY - 10.4 * s), px(x + 2.5 * s) - 1, px(seatY - 10.0 * s), hex(0xC04030));
    } else {
        fillEllipse(im, x, seatY - 9.9 * s, 2.6 * s, 1.5 * s, p.hair);
        if (p.hat == 1) {
            fillEllipse(im, x, seatY - 10.3 * s, 2.6 * s, 1.5 * s, p.flag);
            fillRect(im, px(x - 1.0 * s), px(seatY - 9.4 * s), px(x + 3.6 * s), px(seatY - 8.9 * s), scale(p.flag, 0.7));
        }
    }
    // Eyes on the nearer rows, where a face has room for them.
    if (s >= 0.9) {
        const Rgb eye = scale(p.skin, 0.35);
        im.set(px(x - 1.0 * s), px(seatY - 8.0 * s), eye);
        im.set(px(x + 0.9 * s), px(seatY - 8.0 * s), eye);
    }
}

// Heights are fractions of h: body to 0.62, neck from 0.66 to 0.9, cork up to h. The shoulder
// ellipse reaches about 0.72, which closes the gap between body and neck.
void potionBottle(Image& im, double x, double baseY, double h, Rgb liquid) {
    const double w = h * 0.42;
    const Rgb glass = mix(liquid, kWhite, 0.45);
    fillRect(im, px(x - w / 2), px(baseY - h * 0.62), px(x + w / 2), px(baseY), liquid);
    fillEllipse(im, x, baseY - h * 0.62, w / 2 + 0.5, h * 0.1, liquid);
    fillRect(im, px(x - w * 0.18), px(baseY - h * 0.9), px(x + w * 0.18), px(baseY - h * 0.66), glass);
    fillRect(im, px(x - w * 0.22), px(baseY - h), px(x + w * 0.22), px(baseY - h * 0.9), kCork);
    fillRect(im, px(x + w * 0.22), px(baseY - h * 0.6), px(x + w / 2), px(baseY), scale(liquid, 0.7));
    // A paper label with a line of writing, and a glint on the glass.
    fillRect(im, px(x - w * 0.36), px(baseY - h * 0.44), px(x + w * 0.36), px(baseY - h * 0.2), kParchment);
    drawLine(im, x - w * 0.22, baseY - h * 0.32, x + w * 0.2, baseY - h * 0.32, hex(0x8A4A3A));
    fillRect(im, px(x - w * 0.36), px(baseY - h * 0.6), px(x - w * 0.26), px(baseY - h * 0.5), mix(liquid, kWhite, 0.7));
}

// r is the radius of the ball, and the whole flask stands 2.8 r high. The neck dips to 1.7 r,
// inside the ball, which is painted over it.
void potionFlask(Image& im, double x, double baseY, double r, Rgb liquid) {
    const Rgb glass = mix(liquid, kWhite, 0.55);
    fillRect(im, px(x - r * 0.3), px(baseY - r * 2.5), px(x + r * 0.3), px(baseY - r * 1.7), glass);
    fillRect(im, px(x - r * 0.36), px(baseY - r * 2.8), px(x + r * 0.36), px(baseY - r * 2.45), kCork);
    fillEllipse(im, x, baseY - r, r, r, liquid);
    // The liquid fills the flask to two thirds: above that the glass shows.
    for (int y = px(baseY - 2 * r); y < px(baseY - r * 1.35); ++y) {
        const double dy = (y + 0.5 - (baseY - r)) / r;
        // Half the width of the ball at this row: for r = 10 and a row 6 above the centre it is 8.
        // The lower limit of zero covers a rounded row whose middle falls just outside the circle.
        const double half = r * std::sqrt(std::max(0.0, 1 - dy * dy));
        for (int x0 = px(x - half); x0 < px(x + half); ++x0) im.set(x0, y, glass);
    }
    blendEllipse(im, x + r * 0.35, baseY - r * 0.75, r * 0.5, r * 0.55, scale(liquid, 0.6), 0.5);
    fillEllipse(im, x - r * 0.4, baseY - r * 1.25, r * 0.18, r * 0.28, kWhite);
}

void herbJar(Image& im, double x, double baseY, double w, double h, Rgb herb, std::uint64_t seed) {
    const Rgb glass = hex(0xC4D4CC);
    const double top = baseY - h * 0.82;
    fillRect(im, px(x - w / 2), px(top), px(x + w / 2), px(baseY), glass);
    Rng rng(seed);
    for (int i = 0; i < 14; ++i) {
        // Leaf centres keep clear of the sides and leave the top of the jar empty. The vertical
        // range is in order only if h is above 2.5.
        const double lx = rng.range(x - w * 0.38, x + w * 0.38), ly = rng.range(top + h * 0.22, baseY - 1.5);
        fillEllipse(im, lx, ly, rng.range(1.2, 2.2), rng.range(0.8, 1.4), scale(herb, rng.range(0.7, 1.15)));
    }
    fillRect(im, px(x - w / 2), px(top), px(x - w / 2 + 1), px(baseY), mix(glass, kWhite, 0.6));
    fillRect(im, px(x - w / 2 - 1), px(top - 2), px(x + w / 2 + 1), px(top), scale(glass, 0.8));
    // A cloth cover tied with string.
    fillRect(im, px(x - w / 2 + 1), px(baseY - h), px(x + w / 2 - 1), px(top - 2), hex(0xD8C8A0));
    drawLine(im, x - w / 2, top - 3, x + w / 2, top - 3, kString);
}

void herbBundle(Image& im, double x, double y, double h, bool hanging, std::uint64_t seed) {
    // The sign turns the whole bundle over: with +1 the offsets run down from y, with -1 up from
    // it.
    const double d = hanging ? 1 : -1;
    const Rgb stem = hex(0x5A7A3A);
    const Rgb leaves[] = {hex(0x4A8A3A), hex(0x6AA04A), hex(0x3A6A2A), hex(0x8A9A4A)};
    Rng rng(seed);
    for (int i = 0; i < 7; ++i) {
        const double tx = x + rng.range(-0.32, 0.32) * h, ty = y + d * h * rng.range(0.75, 1.0);
        drawLine(im, x, y + d * h * 0.12, tx, ty, stem);
        // t takes 0.5, 0.66, 0.82 and 0.98, so each of the seven stems bears four leaves, all on
        // its outer half.
        for (double t = 0.5; t <= 1.0; t += 0.16) {
            const double lx = x + (tx - x) * t, ly = y + d * h * 0.12 + (ty - y - d * h * 0.12) * t;
            fillEllipse(im, lx + rng.range(-1.5, 1.5), ly, rng.range(1.3, 2.2), rng.range(1.0, 1.6), leaves[rng.below(4)]);
        }
    }
    drawLine(im, x, y, x, y + d * h * 0.2, stem, 2);
    fillRect(im, px(x - 2), px(y + d * h * 0.18 - 1), px(x + 2), px(y + d * h * 0.18 + 1), kString);
}

void scrollStack(Image& im, double x, double baseY, int count, double length, double thick, Rgb ribbon) {
    for (int i = 0; i < count; ++i) {
        // Stacks from the shelf up; y is the scroll's upper edge. With baseY 100 and thick 8 the
        // first starts at 92 and the second at 84, and odd ones are shifted right so the pile
        // looks loose.
        const double y = baseY - (i + 1) * thick;
        const double sx = x + ((i % 2) ? thick * 0.7 : 0.0);
        const Rgb paper = (i % 3 == 1) ? hex(0xE0CCA0) : kParchment;
        fillRect(im, px(sx), px(y), px(sx + length), px(y + thick) - 1, paper);
        fillRect(im, px(sx), px(y), px(sx + length), px(y), mix(paper, kWhite, 0.5));
        fillRect(im, px(sx), px(y + thick) - 1, px(sx + length), px(y + thick) - 1, scale(paper, 0.7));
        // The rolled end shows its spiral; a ribbon ties the middle.
        fillEllipse(im, sx + length, y + thick / 2, thick * 0.32, thick / 2, mix(paper, kWhite, 0.3));
        fillEllipse(im, sx + length, y + thick / 2, thick * 0.12, thick * 0.18, scale(paper, 0.55));
        fillRect(im, px(sx + length * 0.5 - 1), px(y), px(sx + length * 0.5 + 1), px(y + thick) - 1, ribbon);
    }
}

void lantern(Image& im, double x, double baseY, double h, bool lit) {
    const double w = h * 0.55;
    const Rgb metal = hex(0x3A3028);
    // Base, glass and roof are fractions of h, and the ring's upper edge lands exactly at h.
    const double glassTop = baseY - h * 0.7, glassBottom = baseY - h * 0.12;
    // The glow has to come first, or it would tint the metal frame as well.
    if (lit) glow(im, x, (glassTop + glassBottom) / 2, h * 1.6, hex(0xFFB050), 0.35);
    const Rgb glass = lit ? hex(0xFFD870) : hex(0x9A7A48);
    fillRect(im, px(x - w / 2 + 1), px(glassTop), px(x + w / 2 - 1), px(glassBottom), glass);
    if (lit) fillEllipse(im, x, (glassTop + glassBottom) / 2 + 1, w * 0.12, h * 0.12, hex(0xFFF8E0));
    else fillRect(im, px(x - w * 0.3), px(glassTop + 1), px(x - w * 0.2), px(glassBottom - 1), hex(0xC8A870));
    fillRect(im, px(x - w / 2), px(glassBottom), px(x + w / 2), px(baseY), metal);
    for (const double fx : {x - w / 2, x + w / 2 - 1})
        fillRect(im, px(fx), px(glassTop), px(fx + 1), px(glassBottom), metal);
    drawLine(im, x, glassTop, x, glassBottom, metal);
    const double roof = baseY - h * 0.84;
    fillPolygon(im, {{x - w / 2 - 1.5, glassTop + 0.5}, {x - w * 0.2, roof}, {x + w * 0.2, roof},
                     {x + w / 2 + 1.5, glassTop + 0.5}},
                metal);
    ring(im, x, baseY - h * 0.92, w * 0.22, h * 0.08, metal, 1);
}

void ropeCoil(Image& im, double x, double baseY, double r, Rgb rope) {
    // The coil is a short cylinder seen from above. For r = 20 its ends are 7 high from centre to
    // edge, its side is 16, and the whole stands 30 tall.
    const double ry = r * 0.35, height = r * 0.8;
    const double top = baseY - ry - height;
    const Rgb dark = scale(rope, 0.62);
    fillEllipse(im, x, baseY - ry, r, ry, rope);
    fillRect(im, px(x - r), px(top), px(x + r) - 1, px(baseY - ry), rope);
    // The turns of the coil, then its top with the hole in the middle.
    for (double y = baseY - ry; y > top; y -= r * 0.2) frontArc(im, x, y, r - 0.5, ry, dark, 1);
    blendEllipse(im, x + r * 0.55, baseY - ry - height / 2, r * 0.4, height * 0.7, dark, 0.35);
    fillEllipse(im, x, top, r, ry, mix(rope, kWhite, 0.2));
    ring(im, x, top, r * 0.78, ry * 0.78, dark, 1);
    fillEllipse(im, x, top, r * 0.5, ry * 0.48, scale(rope, 0.35));
    drawLine(im, x + r * 0.7, top + 1, x + r * 1.25, baseY - 1, rope, 2);
}

void hangingRope(Image& im, double x, double pegY, double r, Rgb rope) {
    const Rgb dark = scale(rope, 0.62);
    for (int i = 0; i < 5; ++i) {
        // Each loop moves down 0.7 and loses 0.3 in height radius, so its top sits one pixel lower
        // than the last: from pegY to pegY + 4. The tie drawn below covers that spread.
        const double cx = x + (i - 2) * 1.1, cy = pegY + r + i * 0.7;
        ring(im, cx, cy, r * 0.7 - i * 0.25, r - i * 0.3, (i % 2) ? dark : rope, 2.2);
    }
    ring(im, x, pegY + r + 1.4, r * 0.66, r - 0.6, mix(rope, kWhite, 0.25), 1);
    // The peg, and the tie that holds the turns together at the top.
    fillRect(im, px(x - 2), px(pegY - 2), px(x + 2), px(pegY + 1), hex(0x4A3020));
    fillRect(im, px(x - 3), px(pegY + 1), px(x + 3), px(pegY + 4), dark);
    drawLine(im, x + 1, pegY + 2 * r, x + 3, pegY + 2 * r + r * 0.5, rope, 2);
}

// The two points must differ, since the direction is divided by the distance between them. A
// handle from (0, 0) to (30, 40) has length 50, direction (0.6, 0.8) and crosswise direction
// (-0.8, 0.6).
void pickaxe(Image& im, double x0, double y0, double x1, double y1) {
    const double len = std::hypot(x1 - x0, y1 - y0);
    const double ux = (x1 - x0) / len, uy = (y1 - y0) / len;  // along the handle, towards the head
    const double vx = -uy, vy = ux;                            // across it
    drawLine(im, x0, y0, x1 + ux * 2, y1 + uy * 2, hex(0x8A5A30), 3);
    drawLine(im, x0 - vx, y0 - vy, x1 - vx, y1 - vy, hex(0xB07A48), 1);
    // The iron head: a heavy blade pointed at both ends, bending towards the
    // grip, lit along its outer edge.
    const double half = len * 0.34;
    constexpr int steps = 24;
    // The iron is finished before the highlights start; in a single pass each dark disc would
    // cover part of the previous highlight.
    for (int pass = 0; pass < 2; ++pass)
        for (int k = 0; k <= steps; ++k) {
            const double t = -1.0 + 2.0 * k / steps;
            // The square bends both tips equally back towards the grip and leaves the middle in
            // place. With length 50, half is 17 and the tips move back by about 6.
            const double bend = -t * t * half * 0.35;
            const double hx = x1 + vx * t * half + ux * bend, hy = y1 + vy * t * half + uy * bend;
            // The disc radius shrinks from 2.6 in the middle to 0.5 at the tips, whatever the
            // length of the handle.
            const double r = (1.0 + 4.2 * (1 - std::abs(t))) / 2;
            if (pass == 0) fillEllipse(im, hx, hy, r, r, hex(0x6A7078));
            else fillEllipse(im, hx + ux * r * 0.45, hy + uy * r * 0.45, r * 0.45, r * 0.45, hex(0xB8C0C8));
        }
    fillEllipse(im, x1, y1, 2.6, 2.6, hex(0x4A4E54));
}

void sack(Image& im, double x, double baseY, double w, double h, Rgb cloth) {
    const Rgb dark = scale(cloth, 0.66), light = mix(cloth, kWhite, 0.22);
    // A full sack slumps: wide and flat at the bottom, narrowing to the tied neck.
    fillEllipse(im, x, baseY - h * 0.26, w / 2, h * 0.26, cloth);
    fillPolygon(im, {{x - w * 0.5, baseY - h * 0.28}, {x - w * 0.4, baseY - h * 0.6}, {x - w * 0.14, baseY - h * 0.82},
                     {x + w * 0.14, baseY - h * 0.82}, {x + w * 0.42, baseY - h * 0.6}, {x + w * 0.5, baseY - h * 0.28}},
                cloth);
    // Coarse weave, shade on the right, folds running down from the neck.
    for (int y = px(baseY - h * 0.8); y < px(baseY); ++y)
        for (int x0 = px(x - w / 2); x0 <= px(x + w / 2); ++x0) {
            // Picks every third diagonal for the weave, and checks the bounds before the pixel is
            // read.
            if ((x0 + y) % 3 != 0 || !im.inside(x0, y)) continue;
            const Rgb at = im.get(x0, y);
            // Comparing with the exact cloth colour keeps the weave off the background around the
            // sack. It must therefore run before the shading below, which changes that colour.
            if (at.r == cloth.r && at.g == cloth.g && at.b == cloth.b) im.blend(x0, y, dark, 0.35);
        }
    blendEllipse(im, x + w * 0.24, baseY - h * 0.3, w * 0.24, h * 0.3, dark, 0.5);
    drawLine(im, x - w * 0.06, baseY - h * 0.78, x - w * 0.2, baseY - h * 0.35, dark);
    drawLine(im, x + w * 0.08, baseY - h * 0.78, x + w * 0.16, baseY - h * 0.45, dark);
    fillRect(im, px(x - w * 0.5), px(baseY) - 1, px(x + w * 0.5), px(baseY), dark);
    // The cloth gathered above the string.
    fillPolygon(im, {{x - w * 0.12, baseY - h * 0.84}, {x - w * 0.3, baseY - h}, {x - w * 0.04, baseY - h * 0.92},
                     {x + w * 0.08, baseY - h * 1.02}, {x + w * 0.28, baseY - h * 0.96}, {x + w * 0.12, baseY - h * 0.84}},
                light);
    // The string spans 0.80 to 0.87 h and covers the seam between the body, which ends at 0.82,
    // and the gathered cloth, which starts at 0.84.
    fillRect(im, px(x - w * 0.16), px(baseY - h * 0.87), px(x + w * 0.16), px(baseY - h * 0.8), kString);
}

}  // namespace mediagen
