// The scene pictures under gif/picture/: towns, dungeons, facilities and the
// island seen from the sea, each 320 x 240.
#include <array>
#include <cmath>
#include <utility>

#include "media.h"
#include "scenery.h"
#include "scenes_internal.h"

namespace mediagen {

namespace {

// Paints a set of 320 x 240 scenes in code and hands them back as a list of named pictures. Each
// scene function makes its own image and works from back to front, sky first, so the order of the
// calls is the depth order: a later shape covers what lies under it. Random placement comes from
// fixed seeds held inside each scene, and no state passes from one scene to another. The arena is
// the exception in shape: one routine, given a seed and a festival flag, draws both of its
// variants. The last function runs the scenes in turn and pairs each image with its output path
// and caption.
constexpr int W = 320, H = 240;
// Shared by the town scenes and the lit windows of the cottages and mushrooms, so a change here
// shifts the evening light of several pictures at once.
const Rgb kWarmWindow{255, 214, 120};

// イズミの街: the home town on a spring afternoon, red and blue roofs
// around the fountain square that gives it its name.
Image izumi() {
    Image im(W, H);
    skyGradient(im, 150, {hex(0x5FA8E8), hex(0x9CCCF0), hex(0xDDEFF5)});
    cloud(im, 70, 40, 26, hex(0xFFFFFF), hex(0xC9D9EA), 1);
    cloud(im, 240, 58, 20, hex(0xFFFFFF), hex(0xC9D9EA), 2);
    ridge(im, 118, 16, 0.012, hex(0x7FA7B8), hex(0x8FB4A8), 3);
    ridge(im, 140, 10, 0.02, hex(0x6FA85A), hex(0x4F8A40), 4);
    forestBand(im, 132, 8, 18, 16, hex(0x2F6B35), hex(0x5E9E48), 5, false);
    groundTexture(im, 168, hex(0x8BB860), hex(0x6E9A48), 6);
    // The square and the street.
    fillPolygon(im, {{130, 240}, {190, 240}, {175, 170}, {145, 170}}, hex(0xCDB48A));
    fillEllipse(im, 160, 200, 52, 16, hex(0xD8C49C));
    // Houses on both sides, back row first.
    const Rgb walls[] = {hex(0xF2E3C6), hex(0xE8D2B0), hex(0xF5EBDD), hex(0xDCC7A4)};
    const Rgb roofs[] = {hex(0xC2473A), hex(0x3F6FA8), hex(0xB5562F), hex(0x7A4A9A)};
    // Each row holds x, ground line and width. The height comes from the width, so the first house
    // is 30 wide and 24 high. The fifth house wraps round to the first wall colour, while the roof
    // index runs one ahead so that wall and roof colours do not pair up by number.
    const double back[][3] = {{20, 168, 30}, {56, 166, 26}, {214, 166, 28}, {250, 168, 32}, {288, 166, 26}};
    for (int i = 0; i < 5; ++i) house(im, back[i][0], back[i][1], back[i][2], back[i][2] * 0.8, walls[i % 4], roofs[(i + 1) % 4], false, kWarmWindow);
    const double front[][3] = {{0, 210, 46}, {62, 200, 38}, {222, 200, 40}, {272, 212, 48}};
    // The front row is drawn after the back row and stands lower, so it overlaps the houses
    // behind. Walls wrap with % 4, but roofs[i] is read directly, so a fifth front house would
    // need a wrapped index or another roof colour.
    for (int i = 0; i < 4; ++i) house(im, front[i][0], front[i][1], front[i][2], front[i][2] * 0.75, walls[(i + 2) % 4], roofs[i], false, kWarmWindow);
    // The fountain.
    fillEllipse(im, 160, 205, 30, 9, hex(0x9A9A9A));
    fillEllipse(im, 160, 203, 26, 7, hex(0x5FA8D8));
    fillEllipse(im, 158, 202, 12, 3, hex(0xBFE4F5));
    fillRect(im, 157, 178, 163, 203, hex(0xB0B0B0));
    fillEllipse(im, 160, 180, 9, 3, hex(0xC8C8C8));
    // Seven jets fan out from the spout at (160, 172) to x = 142 up to 178 at the water level.
    // They come after the stone column so that they fall in front of it.
    for (int i = -3; i <= 3; ++i) drawLine(im, 160, 172, 160 + i * 6, 200, hex(0xD8F0FF));
    fillEllipse(im, 160, 171, 3, 4, hex(0xE8F8FF));
    vignette(im, 0.35);
    return im;
}

// キャピタル城下町: the royal castle on its hill above the walled city.
Image capital() {
    Image im(W, H);
    skyGradient(im, 170, {hex(0x3D7CC9), hex(0x86B6E6), hex(0xE2EEF0)});
    cloud(im, 50, 50, 22, hex(0xFFFFFF), hex(0xC4D4E6), 11);
    cloud(im, 280, 36, 26, hex(0xFFFFFF), hex(0xC4D4E6), 12);
    ridge(im, 150, 12, 0.015, hex(0x7E9C78), hex(0x66845E), 13);
    castle(im, 160, 128, 0.95, hex(0xD9D4C8), hex(0x2F4F8F), hex(0x3A3A50));
    // This nearer ridge follows the castle so that it can hide the castle's foot; drawn before it,
    // the walls would stand in front of the hill.
    ridge(im, 172, 6, 0.03, hex(0x8A8068), hex(0x6F6652), 14);
    // City wall.
    fillRect(im, 0, 160, W - 1, 176, hex(0xB7AE9A));
    // The battlements are blocks that repeat every 8 pixels and leave a gap between them. They run
    // from 156 down to 160, the top of the wall, so that no sky shows between block and wall.
    // Moving the wall means moving both.
    for (int x = 0; x < W; x += 8) fillRect(im, x, 156, x + 3, 160, hex(0xB7AE9A));
    fillRect(im, 0, 172, W - 1, 176, hex(0x8F8776));
    groundTexture(im, 177, hex(0x9C8E74), hex(0x7C705A), 15);
    Rng rng(16);
    const Rgb roofs[] = {hex(0xA8432F), hex(0x8B3A2A), hex(0x5A6E8C), hex(0x9C5A2E)};
    for (int row = 0; row < 3; ++row)
        for (int i = 0; i < 9; ++i) {
            // Houses are 37 apart with a jitter of 4 each way, so neighbours start 29 to 45 pixels
            // apart, while widths run from 23 to 34. Some therefore touch or overlap, which makes
            // the city look crowded. Each row starts 14 further right, and the first may begin
            // beyond the left edge.
            const double x = i * 37 - 10 + row * 14 + rng.range(-4, 4);
            const double w = 26 + rng.range(-3, 8);
            // Ground lines are 194, 214 and 234 for the three rows. The outer loop goes from the
            // far row to the near one, so nearer roofs cover the walls behind them. The bound
            // given to below() has to match the number of roof colours.
            house(im, x, 194 + row * 20, w, w * 0.75, mix(hex(0xEDE0C8), hex(0xD0BFA0), rng.uniform()), roofs[rng.below(4)], false, kWarmWindow);
        }
    vignette(im, 0.3);
    return im;
}

// シプの港町: the harbour with its lighthouse, piers and sailing ships.
Image ship() {
    Image im(W, H);
    skyGradient(im, 120, {hex(0x4A90D9), hex(0x9FD0F0), hex(0xF0F4E8)});
    cloud(im, 210, 38, 30, hex(0xFFFFFF), hex(0xC8D8E8), 21);
    // The far shore and the town on the right.
    ridge(im, 116, 6, 0.02, hex(0x7C9A82), hex(0x7C9A82), 23);
    water(im, 120, H - 1, hex(0x1F5F8F), hex(0x6FB0D8), 22, hex(0xE8F6FF));
    // The quay is laid over the water, which was painted across the full width first. Its upper
    // edge climbs from y = 150 at x = 200 to y = 135 at the right border.
    fillPolygon(im, {{200, 150}, {320, 135}, {320, 240}, {180, 240}}, hex(0xC2B08A));
    Rng rng(24);
    for (int i = 0; i < 6; ++i) {
        const double x = 214 + i * 18 + rng.range(-2, 2);
        // The ground line starts at 170 and rises 2.5 per house, to 157.5 for the sixth, which
        // follows the slope of the quay's upper edge. Steps of 18 equal the house width, so only
        // the jitter opens gaps or makes overlaps.
        house(im, x, 150 - i * 2.5 + 20, 18, 16, hex(0xF4F0E6), i % 2 ? hex(0x2F6FA8) : hex(0xE0E8F0), false, kWarmWindow);
    }
    // The lighthouse.
    fillPolygon(im, {{284, 140}, {300, 140}, {297, 70}, {287, 70}}, hex(0xF4F4F4));
    for (int y = 82; y < 140; y += 18) fillPolygon(im, {{284.5 + (140 - y - 9) * 0.0, static_cast<double>(y)}, {299.5, static_cast<double>(y)}, {299.0, y + 8.0}, {285.0, y + 8.0}}, hex(0xC8383A));
    fillRect(im, 285, 62, 299, 70, hex(0x404040));
    fillRect(im, 287, 63, 297, 69, hex(0xFFE68A));
    fillPolygon(im, {{283, 62}, {292, 52}, {301, 62}}, hex(0xC8383A));
    // Piers.
    fillRect(im, 120, 176, 230, 181, hex(0x7A5A3A));
    for (int x = 124; x < 230; x += 14) fillRect(im, x, 181, x + 2, 196, hex(0x5A4028));
    // Ships: hulls with white sails.
    auto sailship = [&](double x, double y, double s) {
        fillPolygon(im, {{x - 30 * s, y}, {x + 34 * s, y}, {x + 26 * s, y + 12 * s}, {x - 24 * s, y + 12 * s}}, hex(0x6B3E22));
        fillRect(im, static_cast<int>(x - 28 * s), static_cast<int>(y + 3 * s), static_cast<int>(x + 30 * s), static_cast<int>(y + 4 * s), hex(0xD8B070));
        for (int m = -1; m <= 1; ++m) {
            const double mx = x + m * 18 * s;
            // The width has a floor of one pixel: the small ship at scale 0.5 would otherwise ask
            // for a line only 0.75 wide.
            drawLine(im, mx, y, mx, y - 46 * s, hex(0x4A3020), std::max(1.0, 1.5 * s));
            fillPolygon(im, {{mx - 12 * s, y - 40 * s}, {mx + 12 * s, y - 40 * s}, {mx + 14 * s, y - 22 * s}, {mx - 10 * s, y - 22 * s}}, hex(0xF6F1E0));
            fillPolygon(im, {{mx - 10 * s, y - 20 * s}, {mx + 14 * s, y - 20 * s}, {mx + 15 * s, y - 6 * s}, {mx - 9 * s, y - 6 * s}}, hex(0xE6DEC8));
        }
        fillPolygon(im, {{x, y - 48 * s}, {x + 8 * s, y - 45 * s}, {x, y - 42 * s}}, hex(0xC8383A));
    };
    sailship(70, 172, 1.0);
    // The second ship is half as large and sits higher on the water, which places it further out.
    // Its hull spans about x = 145 to 177, clear of the near ship, which ends at 104.
    sailship(160, 140, 0.5);
    // Gulls.
    for (int i = 0; i < 4; ++i) {
        // Each gull is two short strokes that meet at (gx, gy), with the wing tips 2 pixels
        // higher. Alternate birds fly 14 pixels lower, so the four do not form a straight line.
        const double gx = 40 + i * 37, gy = 30 + (i % 2) * 14;
        drawLine(im, gx - 4, gy - 2, gx, gy, hex(0x303840));
        drawLine(im, gx, gy, gx + 4, gy - 2, hex(0x303840));
    }
    return im;
}

// トッドの村: a small village of thatched cottages and fields at dusk, on
// the far side of the dark cave.
Image tod() {
    Image im(W, H);
    skyGradient(im, 140, {hex(0x2E2A5A), hex(0xB0607A), hex(0xF0B070)});
    sunDisc(im, 230, 128, 12, hex(0xFFE0A0), hex(0xF08040));
    ridge(im, 128, 18, 0.012, hex(0x5A4060), hex(0x4A3A58), 31, 0.5);
    ridge(im, 146, 8, 0.02, hex(0x4A5A3A), hex(0x3A4A2A), 32);
    // Fields in stripes.
    for (int y = 150; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            // The divisor widens the furrows towards the viewer. At y = 150 it is 1 and one stripe
            // cycle takes about 12.6 pixels; at y = 239 it is 8.12 and a cycle takes about 102.
            // Measuring x from 160 makes the furrows converge on the middle of the picture, and
            // the small y term bends them a little.
            const double stripe = std::sin((x - 160) * 0.5 / (1 + (y - 150) * 0.08) + y * 0.02);
            const Rgb base = mix(hex(0x8A7A3A), hex(0x6A7A30), 0.5 + 0.5 * stripe);
            // Brightness rises from 0.75 at the far edge of the fields to about 1.1 at the bottom.
            // Every pixel from row 150 down is overwritten here, so anything standing on the
            // fields has to be drawn later.
            im.set(x, y, scale(base, 0.75 + 0.35 * (y - 150) / 90.0));
        }
    // The arguments are the left wall, the ground line and the scale. The roof overhangs the 28 s
    // wide wall by 6 s on both sides, and a second, darker triangle over its right part gives it a
    // shaded slope. Window and door come last, because the wall would otherwise cover them.
    auto cottage = [&](double x, double y, double s) {
        fillRect(im, static_cast<int>(x), static_cast<int>(y - 16 * s), static_cast<int>(x + 28 * s), static_cast<int>(y), hex(0x9A7A58));
        fillPolygon(im, {{x - 6 * s, y - 14 * s}, {x + 14 * s, y - 34 * s}, {x + 34 * s, y - 14 * s}}, hex(0xC9A25A));
        fillPolygon(im, {{x + 14 * s, y - 34 * s}, {x + 34 * s, y - 14 * s}, {x + 20 * s, y - 14 * s}}, hex(0x9A7A3A));
        fillRect(im, static_cast<int>(x + 5 * s), static_cast<int>(y - 11 * s), static_cast<int>(x + 10 * s), static_cast<int>(y - 6 * s), kWarmWindow);
        fillRect(im, static_cast<int>(x + 16 * s), static_cast<int>(y - 10 * s), static_cast<int>(x + 21 * s), static_cast<int>(y), hex(0x4A3020));
    };
    cottage(30, 170, 1.0);
    cottage(90, 160, 0.8);
    cottage(200, 166, 0.9);
    cottage(250, 190, 1.3);
    cottage(140, 200, 1.4);
    // A windmill.
    fillPolygon(im, {{60, 150}, {72, 150}, {70, 110}, {62, 110}}, hex(0xB8A890));
    for (int k = 0; k < 4; ++k) {
        // The sails are a quarter turn apart (1.5708 is half of pi). The extra 0.4 radians tilts
        // the cross, so that the mill does not look like an upright plus sign.
        const double a = k * 1.5708 + 0.4;
        drawLine(im, 66, 112, 66 + std::cos(a) * 24, 112 + std::sin(a) * 24, hex(0x5A4A3A), 2);
    }
    forestBand(im, 150, 6, 10, 14, hex(0x2A3A2A), hex(0x4A5A3A), 33, false);
    vignette(im, 0.4);
    return im;
}

// セディアの町: a sandstone town of domes and towers at the mouth of the
// canyon, in hot evening light.
Image sedia() {
    Image im(W, H);
    skyGradient(im, 150, {hex(0x5A8AC8), hex(0xE8B888), hex(0xF8D8A0)});
    sunDisc(im, 60, 60, 14, hex(0xFFF4D0), hex(0xF0A050));
    ridge(im, 120, 28, 0.01, hex(0xC07848), hex(0xA05A38), 41, 0.7);
    ridge(im, 150, 6, 0.03, hex(0xD8A870), hex(0xC89860), 42);
    groundTexture(im, 180, hex(0xD0A068), hex(0xB08050), 43);
    Rng rng(44);
    for (int i = 0; i < 11; ++i) {
        const double x = 10 + i * 29 + rng.range(-4, 4);
        // Houses are 24 to 54 high, and their ground lines cycle through 190, 198 and 206. They
        // are 24 wide and 29 apart before the jitter of 4 each way, so two neighbours can overlap
        // by up to 3 pixels.
        const double hgt = 24 + rng.range(0, 30);
        const double base = 190 + (i % 3) * 8;
        fillRect(im, static_cast<int>(x), static_cast<int>(base - hgt), static_cast<int>(x + 24), static_cast<int>(base), hex(0xE8C898));
        fillRect(im, static_cast<int>(x + 17), static_cast<int>(base - hgt), static_cast<int>(x + 24), static_cast<int>(base), hex(0xC8A070));
        // Houses 1, 4, 7 and 10 get a dome. It is centred on the top edge of the wall, so its
        // lower half lies over the wall; a smaller, lighter ellipse up and to the left serves as
        // its highlight.
        if (i % 3 == 1) {
            fillEllipse(im, x + 12, base - hgt, 12, 10, hex(0x3A8A9A));
            fillEllipse(im, x + 9, base - hgt - 3, 5, 4, hex(0x6ABACA));
        }
        // Rows of windows start 8 below the roof and stop before the last 6 pixels above the
        // ground, so their number follows the height. A house 30 high gets two rows, at 22 and 12
        // above its ground line.
        for (double wy = base - hgt + 8; wy < base - 6; wy += 10) {
            fillEllipse(im, x + 7, wy, 2, 3, hex(0x5A3A28));
            fillEllipse(im, x + 15, wy, 2, 3, hex(0x5A3A28));
        }
    }
    // A minaret.
    fillRect(im, 236, 90, 246, 190, hex(0xEED4A8));
    fillRect(im, 242, 90, 246, 190, hex(0xC8A070));
    // The dome is centred on the top of the shaft at y = 90 with a vertical radius of 7, and the
    // spike after it therefore starts at 83. Raising the tower means moving all three together.
    fillEllipse(im, 241, 90, 8, 7, hex(0x3A8A9A));
    drawLine(im, 241, 83, 241, 74, hex(0xD8B040));
    fillRect(im, 232, 120, 250, 123, hex(0xC8A070));
    vignette(im, 0.3);
    return im;
}

// 妖精の街: the fairies' town under a violet night, mushroom houses,
// glowing lanterns and drifting sparks; also the island's paradise.
Image pixy() {
    Image im(W, H);
    skyGradient(im, 160, {hex(0x1A1040), hex(0x4A2A7A), hex(0xB070B0)});
    stars(im, 140, 130, 51, hex(0xFFF8E0));
    fillEllipse(im, 250, 46, 18, 18, hex(0xFFF4D8));
    // A crescent moon is made by covering part of the bright disc with a second one, shifted right
    // and up, in a colour close to the sky. That colour is fixed, so a change to the sky gradient
    // would make the covering disc visible unless it is changed as well.
    fillEllipse(im, 257, 42, 15, 15, hex(0x3A2068));
    ridge(im, 150, 14, 0.015, hex(0x4A3A8A), hex(0x3A2A6A), 52);
    groundTexture(im, 185, hex(0x3A6A5A), hex(0x2A4A4A), 53);
    // Here y is the foot of the stalk, and the cap is centred 34 s above it. The dark underside is
    // drawn after the cap and the stalk after the underside, so that the stalk seems to come out
    // from below. The window and its glow are last, and the light falls on the stalk.
    auto mushroom = [&](double x, double y, double s, Rgb cap) {
        fillEllipse(im, x, y - 34 * s, 26 * s, 16 * s, cap);
        fillEllipse(im, x - 6 * s, y - 40 * s, 12 * s, 6 * s, mix(cap, hex(0xFFFFFF), 0.25));
        // The four spots sit at -14 s, -5 s, 4 s and 13 s from the middle and alternate between
        // two heights, 40 s and 34 s above the foot.
        for (int k = 0; k < 4; ++k) fillEllipse(im, x - 14 * s + k * 9 * s, y - 40 * s + (k % 2) * 6 * s, 3 * s, 2.4 * s, hex(0xFFF4F0));
        fillEllipse(im, x, y - 24 * s, 22 * s, 5 * s, scale(cap, 0.55));
        fillRect(im, static_cast<int>(x - 8 * s), static_cast<int>(y - 24 * s), static_cast<int>(x + 8 * s), static_cast<int>(y), hex(0xEDE0C8));
        fillRect(im, static_cast<int>(x + 3 * s), static_cast<int>(y - 24 * s), static_cast<int>(x + 8 * s), static_cast<int>(y), hex(0xC8B898));
        fillEllipse(im, x, y - 10 * s, 4 * s, 6 * s, kWarmWindow);
        glow(im, x, y - 10 * s, 16 * s, hex(0xFFC060), 0.5);
    };
    mushroom(60, 200, 1.2, hex(0xD04A6A));
    mushroom(160, 176, 0.8, hex(0x4A8AD0));
    mushroom(250, 210, 1.4, hex(0xE0A030));
    mushroom(115, 222, 0.6, hex(0x9A4AD0));
    Rng rng(54);
    for (int i = 0; i < 40; ++i) {
        const double x = rng.range(0, W), y = rng.range(60, 230);
        const Rgb c = i % 3 == 0 ? hex(0xFFE080) : (i % 3 == 1 ? hex(0x80FFD0) : hex(0xFFA0E0));
        glow(im, x, y, rng.range(4, 9), c, 0.9);
        // The white core is set after the glow, which would otherwise tint it with the colour of
        // the spark.
        im.set(static_cast<int>(x), static_cast<int>(y), hex(0xFFFFFF));
    }
    return im;
}

// デン・ブルグ: the town in the sky, white spires on a floating rock
// above the sea of clouds.
Image denburg() {
    Image im(W, H);
    // The gradient runs to the last row because this scene has no ground: sky shows all round the
    // rock.
    skyGradient(im, H - 1, {hex(0x1F4FA0), hex(0x5A9AE0), hex(0xC8E4F8)});
    // Adding i to the seed gives each cloud a seed of its own, 60 to 66. They are drawn before the
    // rock, so the rock seems to rise out of them.
    for (int i = 0; i < 7; ++i) cloud(im, i * 55.0, 205 + (i % 2) * 10, 34, hex(0xFFFFFF), hex(0xC0D0E8), 60 + static_cast<std::uint64_t>(i));
    // The floating rock.
    fillPolygon(im, {{60, 150}, {260, 150}, {230, 175}, {190, 205}, {160, 225}, {130, 200}, {90, 176}}, hex(0x7A6A5A));
    // The darker right half reuses the right-hand corners of the outline above. If one of those
    // corners moves, it has to move in both polygons, or the shading will stick out or fall short.
    fillPolygon(im, {{160, 150}, {260, 150}, {230, 175}, {190, 205}, {160, 225}}, hex(0x5A4A3E));
    // The grass strip runs from 146 to 152 and covers the hard upper edge of the rock at 150. The
    // towers below stand at 148, inside the strip, so no gap shows under them.
    fillRect(im, 60, 146, 260, 152, hex(0x6AA84A));
    Rng rng(61);
    for (int i = 0; i < 9; ++i) {
        const double x = 72 + i * 21 + rng.range(-3, 3);
        // The fifth tower is the main spire: it gets 40 more in height and 6 more in width. It
        // comes out 70 to 110 high, while the others stay between 30 and 70, so it is never lower
        // than its neighbours.
        const double h = 30 + rng.range(0, 40) + (i == 4 ? 40 : 0);
        tower(im, x, 148, 14 + (i == 4 ? 6 : 0), h, hex(0xF0F0F8), hex(0x3A6AC8), true, hex(0x80A8E0));
    }
    // Bridges of light and small islands.
    fillPolygon(im, {{14, 100}, {44, 100}, {36, 112}, {24, 116}}, hex(0x6A5A4A));
    fillRect(im, 14, 97, 44, 100, hex(0x6AA84A));
    tower(im, 29, 98, 8, 20, hex(0xF0F0F8), hex(0x3A6AC8), true, hex(0x80A8E0));
    for (int i = 0; i < 3; ++i) cloud(im, 40 + i * 120.0, 60 + i * 12.0, 14, hex(0xFFFFFF), hex(0xD0DCEE), 70 + static_cast<std::uint64_t>(i));
    return im;
}

// The king's hall of キャピタル城: red carpet, pillars, banners and the throne.
Image castleHall() {
    Image im(W, H);
    verticalGradient(im, 0, 150, {hex(0x5A4A3A), hex(0x8A7458)});
    // Back wall with arches.
    for (int i = 0; i < 5; ++i) {
        const double x = 32 + i * 64;
        // Each window is built in layers: a dark arch from an ellipse and a rectangle, the same
        // pair again 6 pixels narrower on each side in pale blue, then a cross of bars. The dark
        // rim left over is the frame.
        fillEllipse(im, x, 60, 18, 22, hex(0x2A2438));
        fillRect(im, static_cast<int>(x - 18), 60, static_cast<int>(x + 18), 120, hex(0x2A2438));
        fillEllipse(im, x, 62, 12, 16, hex(0x6A8AC8));
        fillRect(im, static_cast<int>(x - 12), 62, static_cast<int>(x + 12), 116, hex(0x6A8AC8));
        drawLine(im, x, 46, x, 116, hex(0x2A2438), 2);
        drawLine(im, x - 12, 84, x + 12, 84, hex(0x2A2438), 2);
    }
    // Floor in perspective tiles.
    for (int y = 150; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            // The pretended horizon lies at y = 140. The loop starts at 150, so the divisor is at
            // least 10 and never reaches zero. Depth falls from 4 at the far edge to about 0.4 at
            // the bottom, and tiles, being 8 / depth wide, grow from 2 to about 20 pixels.
            const double depth = 40.0 / (y - 140);
            // floor is needed because x - 160 is negative in the left half. A plain cast rounds
            // towards zero and would merge the two columns beside the centre line into one of
            // double width. The parity test on u + v also works for negative sums.
            const int u = static_cast<int>(std::floor((x - 160) * depth / 8)), v = static_cast<int>(std::floor(depth * 30));
            im.set(x, y, ((u + v) & 1) ? hex(0xB8A888) : hex(0x988868));
        }
    fillRect(im, 0, 146, W - 1, 150, hex(0x4A3A2A));
    // Carpet up to the dais.
    fillPolygon(im, {{120, 240}, {200, 240}, {172, 150}, {148, 150}}, hex(0xA02030));
    fillPolygon(im, {{126, 240}, {194, 240}, {170, 150}, {150, 150}}, hex(0xC02838));
    fillRect(im, 110, 132, 210, 150, hex(0x8A7A6A));
    fillRect(im, 110, 132, 210, 135, hex(0xB0A090));
    // The throne.
    fillRect(im, 146, 78, 174, 132, hex(0xB08A2A));
    fillEllipse(im, 160, 78, 14, 12, hex(0xD0A83A));
    fillRect(im, 150, 92, 170, 126, hex(0x8A1A2A));
    fillRect(im, 140, 110, 148, 132, hex(0xD0A83A));
    fillRect(im, 172, 110, 180, 132, hex(0xD0A83A));
    fillEllipse(im, 160, 70, 4, 4, hex(0xE04040));
    // Pillars and banners.
    for (const double x : {40.0, 96.0, 224.0, 280.0}) {
        // The outer pillars, at 40 and 280, are 1.3 times as wide as the inner pair, which makes
        // them look nearer. Since pillars come after the floor and the dais, they stand in front
        // of both.
        const double s = (x < 60 || x > 260) ? 1.3 : 1.0;
        fillRect(im, static_cast<int>(x - 10 * s), 20, static_cast<int>(x + 10 * s), 240, hex(0xC8BCA8));
        fillRect(im, static_cast<int>(x + 3 * s), 20, static_cast<int>(x + 10 * s), 240, hex(0x9A8E7A));
        fillRect(im, static_cast<int>(x - 13 * s), 20, static_cast<int>(x + 13 * s), 28, hex(0xDCD0BC));
        // The banner's lower edge rises to 82 in the middle and hangs to 90 at the sides, which
        // cuts a swallow tail. Its length is fixed; only its width follows the scale of the
        // pillar.
        fillPolygon(im, {{x - 8 * s, 34}, {x + 8 * s, 34}, {x + 8 * s, 90}, {x, 82}, {x - 8 * s, 90}}, hex(0x2A4A9A));
        fillEllipse(im, x, 52, 4 * s, 4 * s, hex(0xE0C050));
    }
    vignette(im, 0.5);
    return im;
}

// A general store that fits every town's shop: medicine on the left shelves
// (bottles, flasks, jars and bunches of herbs), tools and travelling goods on
// the right (scrolls, lanterns, rope, bags), a pick and rope on the wall
// between them under the sign, and the counter in front.
Image shop() {
    Image im(W, H);
    verticalGradient(im, 0, H - 1, {hex(0x6A4A30), hex(0x8A6440), hex(0x5A3E28)});
    for (int x = 0; x < W; x += 20) drawLine(im, x, 0, x, 156, hex(0x5A3C24));
    fillRect(im, 0, 0, W - 1, 7, hex(0x3A2616));
    fillRect(im, 0, 7, W - 1, 8, hex(0x7A5434));
    // These are the top edges of the boards. The goods further down repeat 48, 90 and 132 as their
    // own ground lines so that they stand on the wood; moving a shelf means changing those calls
    // as well.
    const int shelves[] = {48, 90, 132};
    for (const int y : shelves)
        for (const auto& [x0, x1] : {std::pair{6, 134}, std::pair{186, 314}}) {
            fillRect(im, x0, y, x1, y + 4, hex(0x4A2E1A));
            fillRect(im, x0, y, x1, y + 1, hex(0xA07A50));
            fillRect(im, x0, y + 5, x1, y + 6, hex(0x3A2212));
        }
    // The uprights line up with the ends of the boards: 6 and 132 + 2 on the left, 186 and 312 + 2
    // on the right.
    for (const int x : {6, 132, 186, 312}) fillRect(im, x, 12, x + 2, 138, hex(0x4A2E1A));

    // Medicine.
    const Rgb red = hex(0xC83838), blue = hex(0x3A8AD0), green = hex(0x48A848);
    const Rgb amber = hex(0xD89A30), violet = hex(0x9A5AC8);
    potionFlask(im, 22, 48, 8, red);
    potionBottle(im, 42, 48, 24, blue);
    potionFlask(im, 60, 48, 7, green);
    herbJar(im, 82, 48, 16, 22, hex(0x5A9A3A), 11);
    potionBottle(im, 102, 48, 20, amber);
    potionBottle(im, 120, 48, 26, violet);
    herbBundle(im, 20, 90, 30, false, 12);
    herbJar(im, 42, 90, 18, 24, hex(0x8A9A4A), 13);
    potionFlask(im, 64, 90, 9, blue);
    herbBundle(im, 86, 90, 28, false, 14);
    potionFlask(im, 106, 90, 8, amber);
    potionBottle(im, 123, 90, 22, red);
    potionBottle(im, 18, 132, 22, green);
    potionBottle(im, 32, 132, 18, green);
    herbJar(im, 54, 132, 20, 26, hex(0x3A7A2A), 15);
    // A mortar and pestle for grinding the herbs.
    fillEllipse(im, 82, 125, 11, 7, hex(0x9A9088));
    fillRect(im, 71, 119, 93, 125, hex(0x9A9088));
    fillEllipse(im, 82, 119, 11, 3, hex(0x5A524C));
    drawLine(im, 84, 120, 92, 106, hex(0xB8B0A8), 3);
    potionFlask(im, 106, 132, 8, violet);
    potionFlask(im, 123, 132, 7, red);

    // Tools and travelling goods.
    scrollStack(im, 192, 48, 4, 30, 6, hex(0xB02828));
    scrollStack(im, 234, 48, 3, 26, 6, hex(0x2A5AB0));
    for (int i = 0; i < 3; ++i) {  // books standing at the end of the shelf
        const Rgb cover[] = {hex(0x7A2A2A), hex(0x2A4A6A), hex(0x4A5A2A)};
        // Each book is 2 pixels shorter than the one before, because its top moves down while the
        // bottom stays at 47, just above the board. The gilt band moves down with the top and so
        // keeps the same distance from it.
        fillRect(im, 278 + i * 9, 22 + i * 2, 285 + i * 9, 47, cover[i]);
        fillRect(im, 278 + i * 9, 26 + i * 2, 285 + i * 9, 27 + i * 2, hex(0xD8B860));
    }
    lantern(im, 200, 90, 28, false);
    lantern(im, 222, 90, 22, false);
    sack(im, 252, 90, 26, 30, hex(0xB89868));
    sack(im, 286, 90, 30, 34, hex(0xA08058));
    ropeCoil(im, 208, 132, 16, hex(0xC8A468));
    sack(im, 244, 132, 22, 24, hex(0x8A6A40));
    // A leather travelling bag with a flap and a buckle.
    fillRect(im, 264, 112, 300, 132, hex(0x7A4A28));
    fillEllipse(im, 282, 112, 18, 5, hex(0x7A4A28));
    fillPolygon(im, {{264, 110}, {300, 110}, {298, 122}, {266, 122}}, hex(0x8A5A34));
    fillRect(im, 280, 119, 284, 124, hex(0xD8B860));
    drawLine(im, 270, 108, 276, 100, hex(0x5A3418), 2);
    drawLine(im, 294, 108, 288, 100, hex(0x5A3418), 2);
    drawLine(im, 276, 100, 288, 100, hex(0x5A3418), 2);

    // The sign over the wall between the shelves: a potion and a pick.
    drawLine(im, 146, 8, 146, 16, hex(0x3A2616));
    drawLine(im, 174, 8, 174, 16, hex(0x3A2616));
    fillRect(im, 138, 16, 182, 40, hex(0x9A6A38));
    fillRect(im, 140, 18, 180, 38, hex(0xC89A5A));
    potionFlask(im, 150, 36, 5, red);
    pickaxe(im, 162, 37, 173, 24);
    // The pick and a coil of rope hung on pegs, a bunch of herbs drying below.
    hangingRope(im, 160, 48, 11, hex(0xC8A468));
    fillRect(im, 164, 80, 168, 84, hex(0x4A3020));
    pickaxe(im, 152, 130, 166, 86);
    herbBundle(im, 177, 96, 18, true, 16);

    // Counter.
    fillRect(im, 0, 168, W - 1, 240, hex(0x7A4A28));
    fillRect(im, 0, 160, W - 1, 170, hex(0xA87040));
    fillRect(im, 0, 160, W - 1, 162, hex(0xC89060));
    for (int x = 0; x < W; x += 40) drawLine(im, x, 172, x, 240, hex(0x5A3418));
    // Scales, an open ledger, a few coins and the lamp on the counter.
    drawLine(im, 250, 158, 250, 136, hex(0xC8A040), 2);
    // The ends of the beam, 232 and 268, are also the points from which the pans hang, so beam,
    // pans and cords share their numbers and have to be moved together.
    drawLine(im, 232, 138, 268, 138, hex(0xC8A040), 2);
    fillEllipse(im, 234, 150, 9, 3, hex(0xC8A040));
    fillEllipse(im, 266, 150, 9, 3, hex(0xC8A040));
    drawLine(im, 232, 138, 234, 150, hex(0xC8A040));
    drawLine(im, 268, 138, 266, 150, hex(0xC8A040));
    fillRect(im, 244, 156, 256, 159, hex(0xA88030));
    fillPolygon(im, {{150, 166}, {170, 160}, {192, 165}, {172, 172}}, hex(0xE8DCC0));
    drawLine(im, 170, 160, 172, 172, hex(0xA89878));
    for (int i = 0; i < 3; ++i) drawLine(im, 176 + i * 2, 163 + i, 186 + i * 2, 165 + i, hex(0x8A7A6A));
    for (const auto& [cx, cy] : {std::pair{204.0, 165.0}, std::pair{209.0, 166.0}, std::pair{206.0, 163.0}})
        fillEllipse(im, cx, cy, 2.5, 1.3, hex(0xE0C040));
    fillEllipse(im, 70, 150, 10, 10, hex(0xFFD070));
    // The glow reaches 70 pixels and comes after the shelves and the counter, so it warms the
    // goods already painted there. The lamp's foot is drawn afterwards and keeps its plain colour.
    glow(im, 70, 150, 70, hex(0xFFB050), 0.45);
    fillRect(im, 64, 158, 76, 160, hex(0x6A4A2A));
    vignette(im, 0.45);
    return im;
}

// A gym (dojo): wooden floor, a hanging banner, training posts and a bag.
Image gym() {
    Image im(W, H);
    verticalGradient(im, 0, 150, {hex(0xE8DCC0), hex(0xD0C0A0)});
    // Six posts, from x = 0 to 270, divide the wall. The beam and the banner are drawn after them
    // and cover them where they meet.
    for (int x = 0; x < W; x += 54) {
        fillRect(im, x, 0, x + 8, 150, hex(0x6A4A2A));
    }
    fillRect(im, 0, 0, W - 1, 10, hex(0x5A3A20));
    // Banner with a fist mark.
    fillRect(im, 130, 20, 190, 110, hex(0xF4F0E4));
    fillRect(im, 130, 20, 190, 24, hex(0x3A2A1A));
    // Three discs of shrinking size, red, white and red, leave a ring with a dot inside it.
    fillEllipse(im, 160, 62, 20, 20, hex(0xC02020));
    fillEllipse(im, 160, 62, 12, 12, hex(0xF4F0E4));
    fillEllipse(im, 160, 62, 6, 6, hex(0xC02020));
    // Floor boards in perspective.
    for (int y = 150; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            // The boards converge on (160, 120). The divisor is at least 30, since the floor
            // starts at row 150. A board is 18 units wide, which gives 13.5 pixels at the far edge
            // and about 54 at the bottom.
            const double u = (x - 160.0) / (y - 120.0) * 40;
            // Adding 1000 keeps the value positive, as u goes down to about -213 on the left, and
            // fmod keeps the sign of its first argument. Without it, seams in the left half would
            // be measured differently from those in the right half.
            const bool seam = std::abs(std::fmod(u + 1000, 18.0)) < 1.2;
            // The noise is sampled along u, so the grain follows the boards into the distance
            // instead of running straight down the screen.
            const Rgb c = mix(hex(0xC89860), hex(0xA87840), valueNoise(91, u * 0.2, y * 0.05));
            im.set(x, y, seam ? scale(c, 0.7) : c);
        }
    fillRect(im, 0, 146, W - 1, 150, hex(0x5A3A20));
    // Training posts.
    for (const double x : {50.0, 270.0}) {
        fillRect(im, static_cast<int>(x - 7), 92, static_cast<int>(x + 7), 190, hex(0x8A5A30));
        fillRect(im, static_cast<int>(x + 2), 92, static_cast<int>(x + 7), 190, hex(0x6A4220));
        for (int k = 0; k < 3; ++k) fillRect(im, static_cast<int>(x - 22), 110 + k * 20, static_cast<int>(x + 22), 114 + k * 20, hex(0x9A6A3A));
    }
    // Sandbag.
    drawLine(im, 215, 10, 215, 60, hex(0x404040));
    // The bag's top is 96 - 36 = 60, exactly where the rope ends. The rope itself starts at the
    // lower edge of the ceiling beam.
    fillEllipse(im, 215, 96, 18, 36, hex(0xA03028));
    fillEllipse(im, 209, 90, 6, 24, hex(0xC05040));
    fillRect(im, 197, 70, 233, 74, hex(0x2A2A2A));
    fillRect(im, 197, 118, 233, 122, hex(0x2A2A2A));
    vignette(im, 0.4);
    return im;
}

// Rows of seated spectators on stone steps between the rim of the stands
// (rim(x), which bends with the bowl) and the parapet at frontY, from the back
// row to the front. Nearer rows are larger, so the rows grow taller towards
// the ring; the far ones fade into the haze. On the tournament day more arms
// are up and some wave small flags.
template <typename Rim>
void addCrowd(Image& im, Rim rim, double frontY, std::uint64_t seed, bool festival) {
    constexpr int rows = 8;
    std::array<double, rows> size{}, depth{};
    double total = 0;
    // The inner assignment stores the row's size first and then adds it to total. Sizes run from
    // 0.55 to 1.1 and sum to 6.6. Since 0.55 * r is already a double, the division by rows - 1
    // does not lose its fraction.
    for (int r = 0; r < rows; ++r) total += size[static_cast<size_t>(r)] = 0.55 + 0.55 * r / (rows - 1);
    double sum = 0;
    // depth is the running sum as a share of the total, so each row gets height in proportion to
    // its size. The back row takes 0.55 / 6.6, one twelfth of the stand, and the front row one
    // sixth; the last value comes to 1, which puts the front row at frontY.
    for (int r = 0; r < rows; ++r) depth[static_cast<size_t>(r)] = (sum += size[static_cast<size_t>(r)]) / total;
    // Gives the seat height of row r at column x. Row -1 stands for the top of the stand, 8 pixels
    // below the rim, where the arcade drawn by the caller ends. With the rim at 50 and frontY at
    // 138, the back row sits at about 64.7. The curve of the rim flattens row by row until the
    // front row is level.
    auto seatY = [&](int r, double x) {
        const double top = rim(x) + 8;
        return r < 0 ? top : top + (frontY - top) * depth[static_cast<size_t>(r)];
    };
    const Rgb skins[] = {hex(0xF4D2B0), hex(0xE8B890), hex(0xC89068), hex(0x9A6A48), hex(0x6A4630)};
    const Rgb hairs[] = {hex(0x2A2018), hex(0x4A3020), hex(0x7A5030), hex(0xD8B860),
                         hex(0xB04A28), hex(0x9A9690), hex(0x1A1A22)};
    const Rgb clothes[] = {hex(0xC83A3A), hex(0x3A5AB0), hex(0x3A9A5A), hex(0xE0B830), hex(0xECE4D8), hex(0x8A5A3A),
                           hex(0x8A4AB0), hex(0xE07A30), hex(0x2A8A9A), hex(0x4A4A58)};
    const Rgb flags[] = {hex(0xD03030), hex(0x2A5AC0), hex(0xE0B020), hex(0x30A050)};
    const Rgb haze = hex(0xC8D4E0);
    Rng rng(seed);
    // Step and people are drawn together, row by row from the back. In this way the next step and
    // its spectators cover the lower part of the row behind; drawing all the steps first would
    // lose that overlap.
    for (int r = 0; r < rows; ++r) {
        const double s = size[static_cast<size_t>(r)];
        // The haze share falls evenly from 0.4 in the back row to 0 in the front. The cast
        // matters: r / (rows - 1) in integers would be 0 for every row but the last.
        const double fade = 0.4 * (1.0 - static_cast<double>(r) / (rows - 1));
        // The step: its riser in shadow, a light edge where the seat is.
        for (int x = 0; x < im.w; ++x) {
            const int y0 = static_cast<int>(seatY(r - 1, x)), y1 = static_cast<int>(seatY(r, x));
            for (int y = y0; y <= y1; ++y) {
                // max(1, ...) guards against division by zero where both heights truncate to the
                // same pixel row.
                const double t = static_cast<double>(y - y0) / std::max(1, y1 - y0);
                im.set(x, y, mix(mix(hex(0xB8A888), hex(0x8A7A62), t), haze, fade));
            }
            im.set(x, y1, mix(hex(0xE8DCC4), haze, fade));
        }
        // The people of the row, left to right, with now and then a free seat.
        for (double x = rng.range(-4, 4); x < im.w + 6; x += 8.8 * s * rng.range(0.9, 1.15)) {
            // An empty seat still advances x, because continue runs the loop's step. It does skip
            // the draws for a person, so changing this chance alters everyone who follows.
            if (rng.uniform() < 0.06) continue;
            Spectator p;
            // The bounds given to below() here and in the next lines are the lengths of the colour
            // tables above; adding a colour has no effect until its bound is raised. Each colour
            // is mixed with the same haze as the step, so people and stone fade alike.
            p.skin = mix(skins[rng.below(5)], haze, fade);
            p.hair = mix(hairs[rng.below(7)], haze, fade);
            p.clothes = mix(clothes[rng.below(10)], haze, fade);
            p.flag = mix(flags[rng.below(4)], haze, fade);
            p.longHair = rng.uniform() < 0.3;
            const double hat = rng.uniform();
            // One draw decides between three cases: below 0.08 gives 2, from there to 0.16 gives
            // 1, and the rest, 84 in 100, gives 0.
            p.hat = hat < 0.08 ? 2 : hat < 0.16 ? 1 : 0;
            const double cheer = rng.uniform();
            // The same scheme with limits that depend on the day. On the festival 12 in 100 get 2
            // and another 22 get 1; otherwise it is 5 and 10.
            p.arms = cheer < (festival ? 0.12 : 0.05) ? 2 : cheer < (festival ? 0.34 : 0.15) ? 1 : 0;
            // The last draw happens only on the festival and only for raised arms, since && stops
            // early. About 15 in 100 of the seated people wave then. The two variants therefore
            // use up different numbers of random draws, even for the same seed.
            p.waving = festival && p.arms > 0 && rng.uniform() < 0.45;
            spectator(im, x + rng.range(-0.8, 0.8), seatY(r, x), s, p);
        }
    }
}

// The arena: the stands of the great round stadium full of spectators,
// banners in the wind and the sand of the ring.
Image arenaScene(std::uint64_t seed, bool festival) {
    Image im(W, H);
    // The vectors are spelled out because the two branches of ?: cannot be bare braced lists.
    skyGradient(im, 90, festival ? std::vector<Rgb>{hex(0x3A7ADA), hex(0x9AC8F0)} : std::vector<Rgb>{hex(0x4A8AD8), hex(0xB8DCF0)});
    cloud(im, 80, 30, 18, hex(0xFFFFFF), hex(0xC8D8E8), seed + 1);
    cloud(im, 250, 22, 14, hex(0xFFFFFF), hex(0xC8D8E8), seed + 2);
    // The stands: an arcade along the rim of the bowl, then tiers of stone
    // steps full of spectators, larger and clearer row by row towards the
    // ring, and a parapet in front.
    Rng rng(seed);
    // The rim is a parabola: 50 in the middle, 55 at x = 80 and 70 at the left border. The same
    // function places both the arcade and the crowd, so the two stay joined when it changes.
    auto rim = [](double x) { return 50 + std::pow(std::abs(x - 160.0) / 160.0, 2) * 20; };
    for (int x = 0; x < W; ++x) {
        const int bowl = static_cast<int>(rim(x));
        for (int y = bowl; y < bowl + 8; ++y) {
            // Out of every 16 columns 9 are dark opening and 7 are pillar, and the top three rows
            // remain stone as a lintel. As x is never negative here, adding 1000 only shifts where
            // the pattern starts.
            const bool arch = std::fmod(x + 1000, 16.0) < 9 && y > bowl + 2;
            im.set(x, y, arch ? hex(0x4A3A30) : hex(0xD8C8A8));
        }
    }
    // The value 138 is also the first row of the parapet, which is drawn next and so stands in
    // front of the lowest spectators. Both have to change together.
    addCrowd(im, rim, 138, seed + 3, festival);
    fillRect(im, 0, 138, W - 1, 145, hex(0xC8B898));
    fillRect(im, 0, 138, W - 1, 139, hex(0xE4D8BC));
    for (int x = 0; x < W; x += 24) fillRect(im, x, 140, x, 145, hex(0x9A8A70));
    // Banners on poles along the rim.
    const Rgb flags[] = {hex(0xD03030), hex(0x2A5AC0), hex(0xE0B020), hex(0x30A050)};
    for (int i = 0; i < 7; ++i) {
        const double x = 20 + i * 47;
        // This is the curve of the rim raised by 24. A pole is 30 long, so its foot ends 6 below
        // the rim, inside the arcade. A change to the rim has to be repeated here, or the poles
        // will float.
        const double top = 26 + std::pow(std::abs(x - 160.0) / 160.0, 2) * 20;
        drawLine(im, x, top, x, top + 30, hex(0x504030));
        // The seed chooses the first colour: 90 % 4 is 2 and starts with yellow, 300 % 4 is 0 and
        // starts with red.
        fillPolygon(im, {{x, top}, {x + 16, top + 4}, {x, top + 10}}, flags[(i + static_cast<int>(seed)) % 4]);
    }
    // The ring: sand with a wall around it.
    fillRect(im, 0, 146, W - 1, 156, hex(0x8A7A62));
    fillRect(im, 0, 146, W - 1, 148, hex(0xB0A088));
    groundTexture(im, 157, hex(0xE0C890), hex(0xC8A870), seed + 4);
    fillEllipse(im, 160, 205, 110, 26, hex(0xD8BE88));
    for (int k = 0; k < 360; k += 3) {
        const double a = k * 3.14159 / 180;
        // One point every 3 degrees marks the edge of the ring as a dotted line, using the same
        // centre and radii as the ellipse above.
        im.set(static_cast<int>(160 + std::cos(a) * 110), static_cast<int>(205 + std::sin(a) * 26), hex(0xF4E8D0));
    }
    if (festival) {
        // Festival garlands and confetti for the tournament day.
        for (int x = 0; x < W; ++x) {
            // The absolute sine makes arcs 80 pixels wide, hung from y = 16 and sagging to 26 in
            // the middle. A pennant follows at every tenth column.
            const double y = 16 + 10 * std::abs(std::sin(x * 3.14159 / 80));
            im.set(x, static_cast<int>(y), hex(0x504030));
            // The cast is required, because an int variable may not be narrowed to double inside
            // braces.
            if (x % 10 == 0) fillPolygon(im, {{x - 3.0, y}, {x + 3.0, y}, {static_cast<double>(x), y + 7}}, flags[(x / 10) % 4]);
        }
        // Confetti falls over the rows above 140, so it also lies over the crowd, which is why it
        // comes after the stands.
        for (int i = 0; i < 90; ++i) im.set(rng.below(W), rng.below(140), flags[rng.below(4)]);
    }
    vignette(im, 0.3);
    return im;
}

// フォレスの森: a path into a deep green forest, light falling between trunks.
Image fores() {
    Image im(W, H);
    verticalGradient(im, 0, H - 1, {hex(0x3A6A3A), hex(0x2A4A2A), hex(0x1A3018)});
    // The light is placed before the trunks so that they stand dark against it.
    glow(im, 170, 90, 120, hex(0xC0E090), 0.45);
    Rng rng(101);
    // Trunks in three depths.
    for (int layer = 0; layer < 3; ++layer) {
        // Scale, brightness and foot line grow together from layer to layer: scales 0.5, 0.85 and
        // 1.2 with feet at 150, 180 and 210. There are fewer trunks in the nearer layers, 9, 7 and
        // 5, as each takes more room.
        const double sc = 0.5 + layer * 0.35;
        for (int i = 0; i < 9 - layer * 2; ++i) {
            const double x = rng.range(0, W);
            // In the nearest layer a trunk within 50 pixels of the middle is dropped, not moved,
            // so that the view down the path stays open. That layer can therefore end up with
            // fewer than five.
            if (layer == 2 && std::abs(x - 160) < 50) continue;
            // w is half the trunk's width, since the rectangle goes from x - w to x + w. In the
            // far layer it is 4 to 7, in the near one 9.6 to 16.8.
            const double w = 8 * sc + rng.range(0, 6) * sc;
            const Rgb bark = scale(hex(0x5A4030), 0.6 + layer * 0.25);
            fillRect(im, static_cast<int>(x - w), 0, static_cast<int>(x + w), static_cast<int>(150 + layer * 30), bark);
            fillRect(im, static_cast<int>(x - w), 0, static_cast<int>(x - w * 0.4), static_cast<int>(150 + layer * 30), scale(bark, 1.25));
            fillEllipse(im, x, 150 + layer * 30.0, w * 1.8, 5 * sc, scale(bark, 0.8));
        }
        // Leaves overhead.
        for (int i = 0; i < 14; ++i) {
            const double x = rng.range(-20, W + 20), y = rng.range(-10, 50 - layer * 10);
            const Rgb leaf = scale(hex(0x3A7A30), 0.6 + layer * 0.2);
            fillEllipse(im, x, y, 30 * sc + 10, 18 * sc + 8, leaf);
            fillEllipse(im, x - 6, y - 4, 16 * sc + 6, 9 * sc + 4, mix(leaf, hex(0x90C060), 0.4));
        }
    }
    // The path.
    groundTexture(im, 180, hex(0x4A6A2A), hex(0x3A5A22), 102);
    fillPolygon(im, {{120, 240}, {220, 240}, {180, 160}, {160, 160}}, hex(0x8A7450));
    fillPolygon(im, {{136, 240}, {200, 240}, {176, 160}, {164, 160}}, hex(0xA08A60));
    // Light shafts and ferns.
    for (int i = 0; i < 4; ++i) {
        const double x0 = 130 + i * 22;
        // Each shaft is 6 pixels wide and leans one pixel to the right every 4 rows, so it has
        // moved about 50 by the bottom. With only a tenth of the light colour blended in, the
        // trunks behind remain visible.
        for (int y = 0; y < 200; ++y)
            for (int dx = 0; dx < 6; ++dx) im.blend(static_cast<int>(x0 + y * 0.25 + dx), y, hex(0xF0F8C0), 0.10);
    }
    for (int i = 0; i < 12; ++i) {
        const double x = rng.range(0, W), y = rng.range(190, 235);
        // Seven fronds spread from one point. The middle one rises 14, the outermost ones 8 while
        // reaching 15 to the side, which gives the tuft a rounded outline.
        for (int k = -3; k <= 3; ++k) drawLine(im, x, y, x + k * 5, y - 14 + std::abs(k) * 2, hex(0x4A9A3A), 2);
    }
    vignette(im, 0.5);
    return im;
}

// ティアの泉: a clear spring in a glade, a small waterfall and shining water.
Image tear() {
    Image im(W, H);
    skyGradient(im, 100, {hex(0x8AC8F0), hex(0xD8F0F0)});
    ridge(im, 80, 10, 0.02, hex(0x5A9A6A), hex(0x4A8A5A), 111);
    forestBand(im, 70, 30, 26, 30, hex(0x2A6A3A), hex(0x4A9A50), 112, true);
    // Rocks and the fall.
    fillPolygon(im, {{110, 60}, {210, 60}, {230, 140}, {90, 140}}, hex(0x7A7A80));
    fillPolygon(im, {{160, 60}, {210, 60}, {230, 140}, {170, 140}}, hex(0x5A5A62));
    for (int y = 62; y < 140; ++y)
        for (int x = 146; x < 176; ++x) {
            // The noise changes quickly across and slowly downwards, which turns it into long
            // vertical streaks like falling water.
            const double n = valueNoise(113, x * 0.5, y * 0.08);
            im.set(x, y, mix(hex(0x9AD8F0), hex(0xF0FCFF), n));
        }
    // The pool.
    fillEllipse(im, 160, 175, 150, 52, hex(0x5A8A6A));
    fillEllipse(im, 160, 175, 140, 46, hex(0x3A9AC0));
    for (int y = 130; y < 222; ++y)
        for (int x = 20; x < 300; ++x) {
            const double dx = (x - 160) / 140.0, dy = (y - 175) / 46.0;
            // The loops cover the box around the inner ellipse, and this test keeps only the
            // pixels inside it, leaving the green bank untouched. The value of dx * dx + dy * dy
            // is 0 in the middle and 1 at the shore.
            if (dx * dx + dy * dy > 1) continue;
            const double n = valueNoise(114, x * 0.06, y * 0.5);
            // The water is lightest in the middle and darkens towards the shore. Halfway out to
            // the side, at x = 230, the sum is 0.25 and the mix is 0.75.
            Rgb c = mix(hex(0x2A7AB0), hex(0x7AD0E8), 1 - (dx * dx + dy * dy));
            // Here the noise is stretched sideways instead, so the few values above 0.78 become
            // short horizontal glints.
            if (n > 0.78) c = mix(c, hex(0xFFFFFF), 0.6);
            im.set(x, y, c);
        }
    // The foam hides the line where the pool was painted over the foot of the waterfall.
    fillEllipse(im, 160, 140, 30, 6, hex(0xE8F8FF));
    groundTexture(im, 222, hex(0x5A9A4A), hex(0x4A8A3A), 115);
    // Flowers and a shimmer of magic.
    Rng rng(116);
    for (int i = 0; i < 30; ++i) {
        const double x = rng.range(0, W), y = rng.range(200, 238);
        // Flowers that would land on the water are dropped. A simple box stands in for the
        // ellipse: at y = 200 the water reaches about 117 pixels from the middle, within the limit
        // of 120. From 215 down flowers may stand at any x.
        if (std::abs(x - 160) < 120 && y < 215) continue;
        fillEllipse(im, x, y, 2, 2, i % 2 ? hex(0xF0F0FF) : hex(0xF0A0C0));
    }
    for (int i = 0; i < 20; ++i) glow(im, rng.range(60, 260), rng.range(100, 190), 5, hex(0xC0F0FF), 0.9);
    vignette(im, 0.35);
    return im;
}

// シオン山: a rocky mountain trail below snowy peaks.
Image zion() {
    Image im(W, H);
    skyGradient(im, 140, {hex(0x2A5AA8), hex(0x7AAEE0), hex(0xD0E4F0)});
    ridge(im, 70, 40, 0.012, hex(0x8A90A8), hex(0x6A7088), 121, 0.9);
    // The numbers 70, 40, 0.012, 121 and 0.9 repeat those of the ridge above. Keep the two calls
    // equal, so that the snow belongs to the same mountain line.
    snowCaps(im, 70, 40, 0.012, 121, 0.9, 26, hex(0xF8FCFF));
    cloud(im, 90, 100, 22, hex(0xF4F8FF), hex(0xC8D4E4), 122);
    ridge(im, 120, 30, 0.02, hex(0x7A6A5A), hex(0x5A4A40), 123, 0.8);
    forestBand(im, 130, 30, 16, 20, hex(0x2A4A3A), hex(0x4A6A50), 124, true);
    ridge(im, 180, 20, 0.03, hex(0x8A7A68), hex(0x5A4A3A), 125, 0.5);
    // The trail winding up.
    for (int y = 180; y < H; ++y) {
        // The trail swings 40 pixels to either side of the middle and widens downwards: half its
        // width is 8 at y = 180 and about 37 at the bottom, which makes it seem to approach the
        // viewer.
        const double cx = 160 + std::sin(y * 0.06) * 40;
        const double hw = 8 + (y - 180) * 0.5;
        for (int x = static_cast<int>(cx - hw); x < cx + hw; ++x) im.set(x, y, mix(hex(0xB0A080), hex(0x9A8A6A), valueNoise(126, x * 0.3, y * 0.3)));
    }
    Rng rng(127);
    for (int i = 0; i < 10; ++i) {
        const double x = rng.range(0, W), y = rng.range(196, 236), r = rng.range(6, 14);
        // A boulder is a flattened ellipse with a smaller, lighter one up and to the left. The
        // boulders come after the trail, so some may lie on it.
        fillEllipse(im, x, y, r, r * 0.7, hex(0x6A625A));
        fillEllipse(im, x - r * 0.3, y - r * 0.25, r * 0.5, r * 0.3, hex(0x8A827A));
    }
    vignette(im, 0.35);
    return im;
}

// ファミリア渓谷: a deep red canyon with a river at its floor.
Image familia() {
    Image im(W, H);
    skyGradient(im, 60, {hex(0x4A88D0), hex(0xB8D8F0)});
    fillRect(im, 0, 61, W - 1, H - 1, hex(0xB8D8F0));
    // Canyon walls on both sides, layered strata.
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            // The walls lean in from 40 and 280 at the top towards the middle, 0.45 pixels per
            // row, and the noise moves each edge by up to 20 either way. It depends only on y, so
            // all pixels of a row see the same edge.
            const double edgeL = 40 + y * 0.45 + (fractalNoise(131, y * 0.05, 0, 3) - 0.5) * 40;
            const double edgeR = 280 - y * 0.45 + (fractalNoise(132, y * 0.05, 0, 3) - 0.5) * 40;
            const bool left = x < edgeL, right = x > edgeR;
            if (!left && !right) continue;
            // The sine gives bands about 18 rows thick. The noise shifts its phase by up to 6
            // radians, almost a full band, so the layers look folded instead of ruled.
            const double strata = std::sin(y * 0.35 + fractalNoise(133, x * 0.03, y * 0.03, 3) * 6);
            Rgb c = mix(hex(0xB8603A), hex(0xD89060), 0.5 + 0.5 * strata);
            const double distToEdge = left ? edgeL - x : x - edgeR;
            // The last 10 pixels before the gap are lightened on the left wall and darkened on the
            // right, as if light came from one side. The rest of the right wall is darkened a
            // little as well.
            if (distToEdge < 10) c = scale(c, left ? 1.15 : 0.7);
            else if (right) c = scale(c, 0.85);
            im.set(x, y, c);
        }
    // Between the walls: the far canyon in haze, then the stony floor.
    for (int y = 60; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            // These two formulas repeat the wall edges above, seeds included. They have to stay
            // identical: the tests are exact opposites, so from row 60 down each pixel belongs
            // either to a wall or to the space between. A difference would leave gaps or eat into
            // the rock.
            const double edgeL = 40 + y * 0.45 + (fractalNoise(131, y * 0.05, 0, 3) - 0.5) * 40;
            const double edgeR = 280 - y * 0.45 + (fractalNoise(132, y * 0.05, 0, 3) - 0.5) * 40;
            if (x < edgeL || x > edgeR) continue;
            if (y < 150)
                im.set(x, y, mix(hex(0xC89A80), hex(0xA87058), (y - 60) / 90.0));
            else
                im.set(x, y, scale(mix(hex(0x8A6A50), hex(0x6A5040), (y - 150) / 90.0), 0.85 + 0.3 * valueNoise(135, x * 0.2, y * 0.2)));
        }
    // The river.
    for (int y = 150; y < H; ++y) {
        const double cx = 160 + std::sin(y * 0.05) * 20;
        // Half the river's width grows from 6 at y = 150 to about 59 at the bottom. It is drawn
        // after the walls and so covers their feet where they close in.
        const double hw = 6 + (y - 150) * 0.6;
        for (int x = static_cast<int>(cx - hw); x < cx + hw; ++x) {
            const double n = valueNoise(134, x * 0.1, y * 0.6);
            // Noise above 0.7 jumps straight to a mix of 0.8, while the rest stays at 0.35 or
            // less. That break makes separate glints instead of a soft gradient.
            im.set(x, y, mix(hex(0x2A7AA0), hex(0x8AD0E8), n > 0.7 ? 0.8 : n * 0.5));
        }
    }
    vignette(im, 0.4);
    return im;
}

// カストロ城: the old haunted castle under a full moon, with bats.
Image castlo() {
    Image im(W, H);
    skyGradient(im, H - 1, {hex(0x0A0A20), hex(0x2A2A50), hex(0x4A3A60)});
    stars(im, 90, 150, 141, hex(0xE0E0FF));
    sunDisc(im, 240, 56, 26, hex(0xF0F0D8), hex(0x8080A0));
    // Two slightly darker spots give the moon its craters; they have to follow the disc, which
    // would cover them.
    fillEllipse(im, 232, 50, 5, 4, hex(0xD8D8C0));
    fillEllipse(im, 248, 64, 7, 5, hex(0xD8D8C0));
    ridge(im, 190, 14, 0.02, hex(0x1A1A28), hex(0x101018), 142, 0.6);
    castle(im, 140, 196, 1.05, hex(0x3A3848), hex(0x24202E), hex(0xC8A040));
    // Broken towers: dark gaps.
    fillPolygon(im, {{64, 120}, {84, 118}, {78, 128}, {70, 126}}, hex(0x1A1A30));
    Rng rng(143);
    for (int i = 0; i < 9; ++i) {
        const double x = rng.range(150, 310), y = rng.range(20, 110), s = rng.range(3, 6);
        // A bat is one polygon: wing tips at 2 s to each side, dips between wing and head, and a
        // point below for the body. With s from 3 to 6 the bats are 12 to 24 pixels wide and seem
        // to fly at different distances.
        fillPolygon(im, {{x - s * 2, y - s * 0.6}, {x - s, y}, {x, y - s * 0.3}, {x + s, y}, {x + s * 2, y - s * 0.6}, {x, y + s * 0.5}}, hex(0x101018));
    }
    groundTexture(im, 205, hex(0x1A2018), hex(0x101410), 144);
    for (int i = 0; i < 6; ++i) {
        const double x = 10 + i * 60 + rng.range(0, 20);
        // A bare tree is three strokes: a trunk that leans right and two thinner branches that
        // start at or near its upper end. All of them derive from x, so the jitter moves the tree
        // as a whole.
        drawLine(im, x, 240, x + 6, 200, hex(0x201A18), 3);
        drawLine(im, x + 6, 200, x + 16, 190, hex(0x201A18), 2);
        drawLine(im, x + 6, 210, x - 6, 198, hex(0x201A18), 2);
    }
    vignette(im, 0.6);
    return im;
}

// スカイ宮殿: a white palace of columns and domes floating on the clouds.
Image sky() {
    Image im(W, H);
    skyGradient(im, H - 1, {hex(0x6AA8F0), hex(0xB8DCF8), hex(0xF8F0E0)});
    sunDisc(im, 60, 40, 12, hex(0xFFFFF0), hex(0xFFF0C0));
    // These clouds come before the palace and carry it; the three near the end of the scene are
    // drawn after it and drift in front, so the building sits between two layers.
    for (int i = 0; i < 8; ++i) cloud(im, i * 45.0, 200 + (i % 3) * 8, 30, hex(0xFFFFFF), hex(0xD0DCF0), 150 + static_cast<std::uint64_t>(i));
    // Palace platform.
    fillEllipse(im, 170, 178, 120, 18, hex(0xE8E4DA));
    fillEllipse(im, 170, 182, 120, 16, hex(0xC8C4BA));
    fillEllipse(im, 170, 176, 120, 14, hex(0xF4F0E8));
    // Colonnade.
    fillRect(im, 80, 112, 262, 120, hex(0xF8F4EC));
    fillPolygon(im, {{74, 112}, {170, 80}, {268, 112}}, hex(0xF0ECE0));
    fillPolygon(im, {{170, 80}, {268, 112}, {200, 112}}, hex(0xD8D2C4));
    for (int i = 0; i < 9; ++i) {
        const int x = 86 + i * 21;
        fillRect(im, x, 120, x + 7, 172, hex(0xFAF8F2));
        fillRect(im, x + 5, 120, x + 7, 172, hex(0xD0CCC0));
    }
    fillRect(im, 90, 124, 250, 170, hex(0x9AB4D8));  // the hall inside, sky blue
    // The columns stand in front of the hall, so they have to be drawn after its blue fill, which
    // would cover them. They run from x = 86 to 254 in steps of 21, and a darker strip on the
    // right side rounds each one.
    for (int i = 0; i < 9; ++i) {
        const int x = 86 + i * 21;
        fillRect(im, x, 120, x + 7, 172, hex(0xFAF8F2));
        fillRect(im, x + 5, 120, x + 7, 172, hex(0xD0CCC0));
    }
    fillEllipse(im, 170, 66, 26, 22, hex(0xF0D890));
    fillRect(im, 144, 66, 196, 82, hex(0xF8F4EC));
    fillEllipse(im, 162, 58, 8, 8, hex(0xFFF0C0));
    // The spike starts at 44, the top of the dome: centre 66 less the radius of 22.
    drawLine(im, 170, 44, 170, 30, hex(0xE0C060), 2);
    // Side towers.
    tower(im, 60, 176, 16, 70, hex(0xF8F4EC), hex(0xE0C060), true, hex(0x9AB4D8));
    tower(im, 282, 176, 16, 70, hex(0xF8F4EC), hex(0xE0C060), true, hex(0x9AB4D8));
    for (int i = 0; i < 3; ++i) cloud(im, 40 + i * 130.0, 220, 26, hex(0xFFFFFF), hex(0xD8E0F0), 160 + static_cast<std::uint64_t>(i));
    return im;
}

// 竜の谷: a volcanic valley under a smoky red sky, lava and old bones.
Image dragonValley() {
    Image im(W, H);
    skyGradient(im, 140, {hex(0x2A1010), hex(0x7A2A18), hex(0xD86A28)});
    // The volcano with its glow and smoke.
    fillPolygon(im, {{60, 150}, {150, 52}, {180, 52}, {280, 150}}, hex(0x3A2220));
    // The darker right flank reuses the corners (180, 52) and (280, 150) of the mountain and has
    // to be changed along with it.
    fillPolygon(im, {{165, 52}, {180, 52}, {280, 150}, {200, 150}}, hex(0x2A1818));
    glow(im, 165, 52, 50, hex(0xFF8030), 0.8);
    // The three streams leave the crater 8 pixels apart and reach the foot 30 apart, so they
    // spread out down the slope.
    for (int i = 0; i < 3; ++i) drawLine(im, 158 + i * 8, 54, 140 + i * 30, 150, hex(0xF06020), 2);
    Rng rng(171);
    for (int i = 0; i < 14; ++i) {
        // The smoke rises and thins out as i grows: from y = 40 with a radius of 10 up to y = 1
        // with 29.5, while the puffs drift 3 pixels further right each time. Blending at 0.6 lets
        // overlapping puffs build up darker parts.
        const double x = 165 + rng.range(-30, 30) + i * 3, y = 40 - i * 3.0, r = 10 + i * 1.5;
        blendEllipse(im, x, y, r, r * 0.7, hex(0x3A3030), 0.6);
    }
    ridge(im, 150, 20, 0.02, hex(0x4A2A22), hex(0x2A1A16), 172, 0.8);
    // Lava river.
    for (int y = 170; y < H; ++y) {
        const double cx = 160 + std::sin(y * 0.08) * 50;
        const double hw = 4 + (y - 170) * 0.35;
        for (int x = static_cast<int>(cx - hw); x < cx + hw; ++x) {
            const double n = valueNoise(173, x * 0.2, y * 0.2);
            im.set(x, y, mix(hex(0xD83010), hex(0xFFD040), n));
        }
        // The glow is very weak because one is added for each row and its radius, at least 12,
        // reaches over the neighbouring rows. Their effect adds up to a soft red border; a
        // stronger value would soon drown the banks.
        glow(im, cx, y, hw + 8, hex(0x802000), 0.05);
    }
    // A dragon's skull and ribs.
    fillEllipse(im, 60, 206, 26, 14, hex(0xD8CCB0));
    fillEllipse(im, 48, 204, 6, 5, hex(0x2A1A16));
    fillPolygon(im, {{80, 200}, {110, 206}, {80, 214}}, hex(0xC8BCA0));
    // The ribs stand 12 pixels apart and lean 6 to the left, each ending 2 lower than the one
    // before, so the cage slopes away.
    for (int k = 0; k < 4; ++k) drawLine(im, 250 + k * 12, 226, 244 + k * 12, 190 + k * 2, hex(0xD8CCB0), 3);
    vignette(im, 0.5);
    return im;
}

// 魔界: the demon world, a red hellscape of spires, fire and a black sun.
Image hell() {
    Image im(W, H);
    skyGradient(im, H - 1, {hex(0x1A0008), hex(0x5A0A18), hex(0xB02818)});
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < W; ++x) {
            const double n = fractalNoise(181, x * 0.02 + y * 0.01, y * 0.04, 4);
            // The opacity starts from zero at the threshold, so the smoke has no hard edge: noise
            // of 0.65 blends a quarter, 0.75 a half.
            if (n > 0.55) im.blend(x, y, hex(0x200010), (n - 0.55) * 2.5);
        }
    fillEllipse(im, 220, 60, 24, 24, hex(0x000000));
    for (int k = 0; k < 360; k += 2) {
        const double a = k * 3.14159 / 180;
        // The ring has a radius of 26, just outside the black disc of 24. At 2 degrees a step the
        // points lie less than a pixel apart, so it reads as a closed line.
        im.blend(static_cast<int>(220 + std::cos(a) * 26), static_cast<int>(60 + std::sin(a) * 26), hex(0xFF6020), 0.9);
    }
    glow(im, 220, 60, 60, hex(0xA02000), 0.5);
    Rng rng(182);
    for (int i = 0; i < 12; ++i) {
        const double x = rng.range(0, W), base = rng.range(160, 200), h = rng.range(40, 110), w = rng.range(8, 18);
        // A spire has its tip a little left of the middle and a shoulder on the right at 0.7 of
        // its height, which gives a broken outline. The ridge that follows hides the feet, whose
        // ground lines vary from 160 to 200.
        fillPolygon(im, {{x - w, base}, {x - w * 0.2, base - h}, {x + w * 0.3, base - h * 0.7}, {x + w, base}}, hex(0x1A0A10));
    }
    ridge(im, 190, 12, 0.03, hex(0x2A0A10), hex(0x1A0508), 183, 0.7);
    for (int i = 0; i < 5; ++i) {
        const double x = 20 + i * 70 + rng.range(-10, 10);
        for (int k = 0; k < 6; ++k) {
            // A flame is six ellipses stacked upwards in steps of 8. They shrink from a half width
            // of 10 to 2.5 and turn from red towards yellow; the later, lighter ones lie over the
            // darker ones below.
            const double fy = 215 - k * 8, fw = 10 - k * 1.5;
            fillEllipse(im, x + rng.range(-2, 2), fy, fw, 8, mix(hex(0xFF4010), hex(0xFFE060), k / 6.0));
        }
        glow(im, x, 200, 30, hex(0xFF5010), 0.4);
    }
    vignette(im, 0.5);
    return im;
}

// 魔王城: the demon lord's castle, black spires under red lightning.
Image satan() {
    Image im(W, H);
    skyGradient(im, H - 1, {hex(0x100010), hex(0x3A0A30), hex(0x701028)});
    for (int y = 0; y < 140; ++y)
        for (int x = 0; x < W; ++x) {
            const double n = fractalNoise(191, x * 0.015, y * 0.03, 4);
            if (n > 0.5) im.blend(x, y, hex(0x0A000A), (n - 0.5) * 2.0);
        }
    // Lightning.
    double lx = 250, ly = 0;
    Rng rng(192);
    // Each stroke goes down at least 8 pixels, so the loop ends after 15 strokes at the latest,
    // somewhere between y = 120 and 136. The end of one stroke is the start of the next, which
    // keeps the bolt unbroken.
    while (ly < 120) {
        const double nx = lx + rng.range(-12, 12), ny = ly + rng.range(8, 16);
        // The wide pink line is drawn first and the thin white one over it, so the bolt has a
        // bright core with a coloured edge.
        drawLine(im, lx, ly, nx, ny, hex(0xFF80A0), 2);
        drawLine(im, lx, ly, nx, ny, hex(0xFFFFFF), 1);
        lx = nx;
        ly = ny;
    }
    glow(im, 250, 60, 60, hex(0x802040), 0.4);
    // The castle: sharp spires in black.
    const Rgb black = hex(0x0C080E);
    fillRect(im, 70, 150, 250, 240, black);
    for (int i = 0; i < 7; ++i) {
        // The spires mirror each other about the middle one: heights 60, 90, 60, 130, 60, 90, 60.
        const double x = 80 + i * 27, h = (i == 3) ? 130 : 60 + (i % 2) * 30;
        fillRect(im, static_cast<int>(x), static_cast<int>(190 - h), static_cast<int>(x + 14), 190, black);
        fillPolygon(im, {{x - 3, 190 - h}, {x + 7, 190 - h - 40}, {x + 17, 190 - h}}, black);
        // Windows start 10 below the eaves and repeat every 18 until y = 180. A spire 60 high gets
        // three and the middle one seven. They come after the black shapes, which would hide them.
        for (double wy = 190 - h + 10; wy < 180; wy += 18) fillRect(im, static_cast<int>(x + 5), static_cast<int>(wy), static_cast<int>(x + 8), static_cast<int>(wy + 5), hex(0xE03030));
    }
    fillEllipse(im, 160, 210, 14, 18, hex(0x400010));
    glow(im, 160, 210, 30, hex(0xA01020), 0.5);
    ridge(im, 222, 6, 0.03, hex(0x1A0A12), hex(0x0A0508), 193, 0.5);
    vignette(im, 0.6);
    return im;
}

// Ending1: セピア島 seen from the sea at sunset, the island's one light.
Image ending1() {
    Image im(W, H);
    skyGradient(im, 140, {hex(0x2A2A6A), hex(0xC8607A), hex(0xF8B060), hex(0xFFE0A0)});
    cloud(im, 70, 60, 24, hex(0xF8C0A0), hex(0xA05A7A), 201);
    cloud(im, 260, 40, 18, hex(0xF8C0A0), hex(0xA05A7A), 202);
    sunDisc(im, 200, 132, 18, hex(0xFFF0C0), hex(0xFFA050));
    // The sun is centred at 132 with a radius of 18, so it reaches below the horizon at 140.
    // Painting the water afterwards cuts it off there and makes it a setting sun; the order of
    // these two calls must stay.
    water(im, 140, H - 1, hex(0x2A2A5A), hex(0xC87A70), 203, hex(0xFFD890));
    // Sun path on the water.
    for (int y = 141; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            // The path of light is about 10 wide to each side at the horizon and 69 at the bottom,
            // centred on the sun's x of 200. If the sun moves, this number has to follow. The
            // noise breaks the path into flat dashes.
            const double spread = 10 + (y - 140) * 0.6;
            if (std::abs(x - 200) < spread && valueNoise(204, x * 0.15, y * 0.8) > 0.55) im.blend(x, y, hex(0xFFE8A0), 0.7);
        }
    // The island: green hills and a little town, in silhouette.
    fillPolygon(im, {{20, 142}, {50, 118}, {80, 110}, {110, 96}, {140, 104}, {170, 126}, {190, 142}}, hex(0x3A3050));
    fillPolygon(im, {{110, 96}, {140, 104}, {170, 126}, {190, 142}, {120, 142}}, hex(0x2A2440));
    for (int i = 0; i < 6; ++i) house(im, 60 + i * 14, 134 - (i % 3) * 3, 10, 7, hex(0x4A3A58), hex(0x3A2A48), true, hex(0xFFD890));
    tower(im, 112, 100, 6, 20, hex(0x4A3A58), hex(0x3A2A48), true, hex(0xFFD890));
    // The glow sits near the top of the tower, which stands at 100 and is 20 high. It comes last
    // so that it shines over the silhouettes.
    glow(im, 112, 84, 14, hex(0xFFE0A0), 0.9);
    return im;
}

}  // namespace

// The two variants use seeds far apart. arenaScene adds up to 4 to its seed for clouds, crowd and
// ground, so no derived seed is shared and the festival has a different crowd, not the same one
// with flags.
Image drawArena(bool festival) { return arenaScene(festival ? 300 : 90, festival); }

std::vector<PictureFile> drawAllScenes() {
    std::vector<PictureFile> out;
    // Builds the path from the bare name and moves the finished image into the list, so its pixels
    // need not be copied if Image supports moving. The name becomes part of the file path, so
    // renaming an entry changes where the picture is expected. The order of the calls below is the
    // order of the list.
    auto add = [&](const std::string& name, Image im, const std::string& caption) {
        out.push_back({"gif/picture/" + name + ".gif", std::move(im), true, caption});
    };
    add("Izumi", izumi(), "home town with fountain");
    add("Capital", capital(), "castle town");
    add("Ship", ship(), "harbour town");
    add("Tod", tod(), "village at dusk");
    add("Sedia", sedia(), "sandstone town");
    add("Pixy", pixy(), "fairy town");
    add("Denburg", denburg(), "town in the sky");
    add("Castle", castleHall(), "king's hall");
    add("Shop", shop(), "general store");
    add("Gym", gym(), "gym");
    // Only the ordinary day goes into this list; the festival variant is available through
    // drawArena(true).
    add("Arena", drawArena(false), "arena and its crowd");
    add("Fores", fores(), "forest");
    add("Tear", tear(), "spring");
    add("Zion", zion(), "mountain");
    add("Familia", familia(), "canyon");
    add("Castlo", castlo(), "haunted castle");
    add("Sky", sky(), "sky palace");
    add("Dragon", dragonValley(), "dragon valley");
    add("Hell", hell(), "demon world");
    add("Satan", satan(), "demon castle");
    add("Ending1", ending1(), "the island at sunset");
    return out;
}

}  // namespace mediagen
