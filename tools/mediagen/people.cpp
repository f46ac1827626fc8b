// The built-in pictures of the picture store (builtin/<Name>.gif): the
// sixteen faces, the KT character's five monsters, the opening's four story
// pictures, the battle and title backgrounds, the tournament pictures and the
// grand prix bracket.
#include <cmath>

#include "media.h"
#include "monsters.h"
#include "scenery.h"
#include "scenes_internal.h"
#include "sprite.h"

namespace mediagen {

namespace {

// ---------------------------------------------------------------- faces
enum class Hair { Short, Long, Spiky, Bald, Bun, Ponytail, Swept, Wild };
enum class Eyes { Normal, Narrow, Closed, Demon, Round };

struct FaceLook {
    std::uint32_t background = 0;
    std::uint32_t skin = 0, hair = 0, eyes = 0, clothes = 0;
    Hair hairStyle = Hair::Short;
    Eyes eyeStyle = Eyes::Normal;
    bool female = false;
    bool beard = false;      // a full white beard
    bool stubble = false;
    bool glasses = false;
    bool santaHat = false;
    bool hood = false;
    bool horns = false;
    bool wrinkles = false;
    bool wound = false;      // a wound through the forehead
    bool cracks = false;     // a face breaking apart
    bool child = false;
    bool collar = false;     // a coat collar
};

FaceLook face(std::uint32_t background, std::uint32_t skin, std::uint32_t hair, std::uint32_t eyes, std::uint32_t clothes, Hair style, Eyes eyeStyle) {
    FaceLook f;
    f.background = background;
    f.skin = skin;
    f.hair = hair;
    f.eyes = eyes;
    f.clothes = clothes;
    f.hairStyle = style;
    f.eyeStyle = eyeStyle;
    return f;
}

Image drawFace(const FaceLook& f) {
    constexpr int S = 96;
    Image bg(S, S);
    verticalGradient(bg, 0, S - 1, {mix(hex(f.background), {255, 255, 255}, 0.25), hex(f.background), scale(hex(f.background), 0.6)});
    glow(bg, 48, 40, 50, {60, 60, 60}, 0.3);
    Sprite sp(S, S);
    const int skin = sp.addRamp(hex(f.skin)), hair = sp.addRamp(hex(f.hair)), clothes = sp.addRamp(hex(f.clothes));
    const int iris = sp.addRamp(hex(f.eyes));
    const int white = sp.addRampExact({{hex(0xB0B4C8), hex(0xE8EAF0), hex(0xF8F8FC), hex(0xFFFFFF)}});
    const int black = sp.addRampExact({{hex(0x141018), hex(0x282030), hex(0x3A3048), hex(0x5A5070)}});
    const int red = sp.addRamp(hex(0xC82028));
    const int mouth = sp.addRamp(mix(hex(f.skin), hex(0xA03040), 0.55));
    const double headR = f.child ? 24 : 21, cy = f.child ? 46 : 42;
    // Shoulders and clothes.
    sp.ellipse(48, 96, 40, 22, clothes);
    if (f.collar) {
        sp.poly({{30, 76}, {46, 92}, {40, 96}, {22, 84}}, clothes, 0.2);
        sp.poly({{66, 76}, {50, 92}, {56, 96}, {74, 84}}, clothes, 0.1);
    }
    sp.limb(48, cy + 16, 48, 80, 8, 9, skin);
    sp.flatPoly({{40, 78}, {56, 78}, {48, 88}}, skin, 1);
    // Hair behind the head.
    if (f.hairStyle == Hair::Long || f.hairStyle == Hair::Wild) sp.ellipse(48, cy + 12, headR + 7, headR + 20, hair);
    if (f.hairStyle == Hair::Ponytail) sp.limb(70, cy - 6, 78, cy + 26, 6, 3, hair);
    if (f.hood) sp.ellipse(48, cy + 4, headR + 9, headR + 12, clothes);
    if (f.horns) {
        sp.poly({{30, cy - 14}, {36, cy - 18}, {20, cy - 40}}, white, 0.2);
        sp.poly({{66, cy - 14}, {60, cy - 18}, {76, cy - 40}}, white, 0.1);
    }
    // Ears, head.
    sp.ellipse(48 - headR, cy + 2, 4, 6, skin);
    sp.ellipse(48 + headR, cy + 2, 4, 6, skin);
    sp.ellipse(48, cy, headR, headR * 1.12, skin);
    // Eyes.
    const double ey = cy + 3, gap = headR * 0.42;
    for (const double side : {-1.0, 1.0}) {
        const double ex = 48 + side * gap;
        switch (f.eyeStyle) {
            case Eyes::Closed:
                sp.line(ex - 4, ey + 1, ex + 4, ey + 1, black, 0);
                sp.line(ex - 4, ey + 2, ex + 4, ey + 2, black, 1);
                break;
            case Eyes::Narrow:
                sp.dot(ex, ey, 4.5, 1.8, white, 3);
                sp.dot(ex - side * 0.5, ey, 1.8, 1.8, iris, 1);
                sp.line(ex - 5, ey - 2, ex + 5, ey - 2 - side * 1.5, black, 0);
                break;
            case Eyes::Demon:
                sp.dot(ex, ey, 4.5, 3, red, 2);
                sp.dot(ex, ey, 1, 3, black, 0);
                sp.line(ex - 5, ey - 4 - side * 2, ex + 5, ey - 4 + side * 2, black, 0);
                break;
            case Eyes::Round:
            case Eyes::Normal: {
                const double h = f.eyeStyle == Eyes::Round || f.female || f.child ? 4.2 : 3.0;
                sp.dot(ex, ey, 4.2, h, white, 3);
                sp.dot(ex - side * 0.4, ey + 0.3, 2.4, h * 0.85, iris, 1);
                sp.dot(ex - side * 0.4, ey + 0.3, 1.1, h * 0.5, black, 0);
                sp.pixel(static_cast<int>(ex - side * 0.4 - 1), static_cast<int>(ey - 1), white, 3);
                sp.line(ex - 4.5, ey - h - 0.5, ex + 4.5, ey - h - 0.5, black, 0);
                if (f.female) sp.line(ex + side * 3.5, ey - h, ex + side * 5.5, ey - h - 1.5, black, 0);
                sp.line(ex - 4, ey - h - 4, ex + 4, ey - h - 4.5 + (f.eyeStyle == Eyes::Round ? 0 : side * 0.8), hair, 0);
                break;
            }
        }
    }
    // Nose and mouth.
    sp.line(48, cy + 8, 46, cy + 12, skin, 0);
    if (f.eyeStyle == Eyes::Demon) {
        sp.flatPoly({{40, cy + 17}, {56, cy + 17}, {48, cy + 21}}, black, 0);
        sp.flatPoly({{42, cy + 17}, {44, cy + 17}, {43, cy + 20}}, white, 3);
        sp.flatPoly({{52, cy + 17}, {54, cy + 17}, {53, cy + 20}}, white, 3);
    } else if (f.eyeStyle == Eyes::Closed) {
        sp.line(43, cy + 18, 53, cy + 18, mouth, 0);
    } else if (f.child || f.female) {
        sp.dot(48, cy + 17, 3.5, 1.6, mouth, 1);
    } else {
        sp.line(43, cy + 17, 53, cy + 17, mouth, 0);
    }
    if (f.wrinkles) {
        sp.line(38, cy - 10, 44, cy - 11, mouth, 0);
        sp.line(52, cy - 11, 58, cy - 10, mouth, 0);
        sp.line(38, cy + 12, 40, cy + 17, mouth, 0);
        sp.line(58, cy + 12, 56, cy + 17, mouth, 0);
    }
    if (f.stubble)
        for (int k = 0; k < 14; ++k) sp.pixel(38 + (k * 7) % 20, static_cast<int>(cy + 14 + (k * 3) % 8), hair, 0);
    if (f.beard) {
        sp.ellipse(48, cy + 20, headR * 0.95, 14, white);
        sp.ellipse(48, cy + 14, 9, 3, white);
        sp.dot(48, cy + 17, 3, 1.2, mouth, 1);
    }
    if (f.glasses) {
        for (const double side : {-1.0, 1.0}) {
            const double ex = 48 + side * gap;
            sp.line(ex - 5.5, ey - 4, ex + 5.5, ey - 4, black, 0);
            sp.line(ex - 5.5, ey + 4, ex + 5.5, ey + 4, black, 0);
            sp.line(ex - 5.5, ey - 4, ex - 5.5, ey + 4, black, 0);
            sp.line(ex + 5.5, ey - 4, ex + 5.5, ey + 4, black, 0);
        }
        sp.line(45, ey - 2, 51, ey - 2, black, 0);
    }
    // Hair on top.
    switch (f.hairStyle) {
        case Hair::Bald:
            sp.ellipse(48 - headR * 0.9, cy - 2, 4, 8, hair);
            sp.ellipse(48 + headR * 0.9, cy - 2, 4, 8, hair);
            break;
        case Hair::Spiky:
            for (int k = 0; k < 7; ++k) {
                const double x = 26 + k * 7.5;
                sp.poly({{x - 6, cy - 8}, {x + 2, cy - headR - 16 + (k % 2) * 5}, {x + 6, cy - 8}}, hair, 0.1);
            }
            sp.ellipse(48, cy - headR * 0.6, headR * 1.02, headR * 0.55, hair);
            break;
        case Hair::Swept:
            sp.ellipse(48, cy - headR * 0.62, headR * 1.05, headR * 0.55, hair);
            sp.poly({{26, cy - 6}, {50, cy - headR - 4}, {74, cy - 12}, {70, cy - 4}, {52, cy - 12}, {34, cy - 2}}, hair, 0.1, false);
            break;
        case Hair::Bun:
            sp.ellipse(48, cy - headR - 6, 10, 9, hair);
            sp.ellipse(48, cy - headR * 0.55, headR * 1.05, headR * 0.6, hair);
            break;
        default:
            sp.ellipse(48, cy - headR * 0.62, headR * 1.06, headR * 0.56, hair);
            sp.poly({{27, cy - 4}, {33, cy - 13}, {40, cy - 7}, {47, cy - 15}, {55, cy - 8}, {62, cy - 14}, {69, cy - 4}, {69, cy - 16}, {27, cy - 16}}, hair, 0.05, false);
            if (f.hairStyle == Hair::Long || f.hairStyle == Hair::Wild) {
                sp.limb(27, cy - 6, 24, cy + 30, 4, 5, hair);
                sp.limb(69, cy - 6, 72, cy + 30, 4, 5, hair);
            }
            break;
    }
    if (f.santaHat) {
        sp.poly({{24, cy - 10}, {72, cy - 10}, {82, cy - 30}, {50, cy - 44}}, red, 0.1);
        sp.ellipse(84, cy - 28, 5, 5, white);
        sp.limb(24, cy - 10, 72, cy - 10, 4, 4, white);
    }
    if (f.hood) sp.poly({{24, cy + 20}, {26, cy - 16}, {48, cy - 30}, {70, cy - 16}, {72, cy + 20}, {64, cy - 8}, {48, cy - 18}, {32, cy - 8}}, clothes, 0.05);
    if (f.wound) {
        sp.dot(50, cy - 12, 3.5, 3.5, black, 0);
        sp.dot(50, cy - 12, 2, 2, red, 0);
        sp.line(49, cy - 9, 47, cy + 2, red, 1);
        sp.line(52, cy - 9, 53, cy + 6, red, 0);
    }
    if (f.cracks) {
        sp.line(36, cy - 14, 44, cy - 2, black, 0);
        sp.line(44, cy - 2, 40, cy + 10, black, 0);
        sp.line(60, cy - 18, 56, cy - 4, black, 0);
        sp.line(56, cy - 4, 62, cy + 6, black, 0);
    }
    const Image figure = sp.render(hex(0x181020));
    blit(bg, figure, 0, 0);
    return bg;
}

// ---------------------------------------------------------------- opening pictures
constexpr int OW = 320, OH = 240;

// Picture8: the great collapse, a mushroom cloud over a burning city.
Image greatCollapse() {
    Image im(OW, OH);
    skyGradient(im, OH - 1, {hex(0x200808), hex(0x8A2A10), hex(0xF08030), hex(0xFFD080)});
    glow(im, 160, 150, 160, hex(0xFFA040), 0.6);
    // The stem and the cap of the cloud.
    Rng rng(801);
    for (int i = 0; i < 60; ++i) {
        const double t = i / 60.0;
        const double y = 190 - t * 110, x = 160 + rng.range(-4, 4), r = 10 + t * 6;
        blendEllipse(im, x, y, r, r * 0.8, mix(hex(0xFFE0A0), hex(0xB0603A), t), 0.8);
    }
    for (int i = 0; i < 40; ++i) {
        const double a = rng.range(0, 6.283), d = rng.range(0, 1);
        const double x = 160 + std::cos(a) * d * 70, y = 66 + std::sin(a) * d * 30;
        blendEllipse(im, x, y, 22 - d * 8, 16 - d * 6, mix(hex(0xFFF0C0), hex(0x8A3A20), d * 0.8 + 0.2 * (y > 66)), 0.7);
    }
    for (int i = 0; i < 14; ++i) {
        const double a = i / 14.0 * 6.283;
        blendEllipse(im, 160 + std::cos(a) * 70, 80 + std::sin(a) * 12, 16, 9, hex(0x6A2A1A), 0.6);
    }
    glow(im, 160, 190, 60, hex(0xFFFFE0), 0.9);
    // The city in silhouette, windows burning.
    for (int i = 0; i < 22; ++i) {
        const double x = i * 15 + rng.range(-3, 3), h = rng.range(20, 60), w = rng.range(10, 16);
        fillRect(im, static_cast<int>(x), static_cast<int>(OH - h), static_cast<int>(x + w), OH - 1, hex(0x1A0A08));
        for (int k = 0; k < 4; ++k) im.set(static_cast<int>(x + 2 + rng.below(static_cast<int>(w) - 3)), static_cast<int>(OH - h + 4 + rng.below(static_cast<int>(h) - 6)), hex(0xFF9030));
        if (i % 3 == 0) fillPolygon(im, {{x + w, OH - h}, {x + w + 4, OH - h - 6}, {x + w + 4, OH - h + 8}}, hex(0x1A0A08));
    }
    return im;
}

// Picture9: the chaos that never ends, a vortex of evil with watching eyes.
Image chaos() {
    Image im(OW, OH);
    for (int y = 0; y < OH; ++y)
        for (int x = 0; x < OW; ++x) {
            const double dx = x - 160.0, dy = (y - 120.0) * 1.2;
            const double r = std::sqrt(dx * dx + dy * dy), a = std::atan2(dy, dx);
            const double swirl = std::sin(a * 3 + r * 0.06 + fractalNoise(901, x * 0.02, y * 0.02, 4) * 5);
            const double n = fractalNoise(902, std::cos(a + r * 0.02) * r * 0.03 + 10, std::sin(a + r * 0.02) * r * 0.03 + 10, 4);
            Rgb c = mix(hex(0x0A0010), hex(0x5A1050), 0.5 + 0.5 * swirl);
            c = mix(c, hex(0xA02030), std::max(0.0, n - 0.5) * 1.6);
            c = scale(c, 0.5 + 0.7 * std::exp(-r / 160));
            im.set(x, y, c);
        }
    glow(im, 160, 120, 40, hex(0x400040), 0.8);
    fillEllipse(im, 160, 120, 12, 12, hex(0x000000));
    Rng rng(903);
    for (int i = 0; i < 9; ++i) {
        const double a = rng.range(0, 6.283), d = rng.range(50, 130);
        const double x = 160 + std::cos(a) * d, y = 120 + std::sin(a) * d * 0.8;
        for (const double side : {-1.0, 1.0}) {
            fillPolygon(im, {{x + side * 3 - 4, y}, {x + side * 3, y - 2.5}, {x + side * 3 + 4, y}, {x + side * 3, y + 1.5}}, hex(0xFFD040));
            fillEllipse(im, x + side * 3, y - 0.3, 0.8, 1.6, hex(0x200000));
        }
        glow(im, x, y, 12, hex(0x802000), 0.5);
    }
    return im;
}

// Picture10: the winged master monster raising a tornado from its wings.
Image tornado() {
    Image im(OW, OH);
    skyGradient(im, OH - 1, {hex(0x1A2A48), hex(0x4A6A8A), hex(0x8AA0B0)});
    for (int y = 0; y < OH; ++y)
        for (int x = 0; x < OW; ++x) {
            const double n = fractalNoise(1001, x * 0.015, y * 0.03, 4);
            if (n > 0.55) im.blend(x, y, hex(0x1A2030), (n - 0.55) * 1.5);
        }
    // The funnel, twisting down to the ground.
    for (int y = 20; y < OH; ++y) {
        const double t = (y - 20) / 220.0;
        const double cx = 210 + std::sin(t * 5) * 14 * t;
        const double hw = 60 * (1 - t) + 6;
        for (int x = static_cast<int>(cx - hw); x < cx + hw; ++x) {
            const double u = (x - cx) / hw;
            const double band = std::sin(u * 6 + y * 0.25 + fractalNoise(1002, x * 0.05, y * 0.05, 3) * 4);
            const double alpha = (1 - u * u) * 0.75;
            im.blend(x, y, mix(hex(0x9AB0C0), hex(0xE0F0F8), 0.5 + 0.5 * band), alpha);
        }
    }
    groundTexture(im, 222, hex(0x3A4A3A), hex(0x2A3A2A), 1003);
    // The monster: the ice bird of the master breeder, drawn large.
    const Look bird{Plan::Bird, 0x6AC8E8, 0xF0FCFF, 0x2A5AA0, kCrown | kSpikes, 1.1};
    const Image monster = drawMonster(bird, 122, 1004);
    blit(im, monster, 20, 60);
    // Wind streaks from its wings toward the funnel.
    for (int k = 0; k < 6; ++k) {
        const double y = 70 + k * 14;
        for (int x = 120; x < 170; ++x) im.blend(x, static_cast<int>(y + std::sin(x * 0.1 + k) * 4), hex(0xE8F8FF), 0.5);
    }
    return im;
}

// Picture11: the strange little animal the father hands over.
Image strangeCreature() {
    Image im(OW, OH);
    verticalGradient(im, 0, OH - 1, {hex(0xE8D8B8), hex(0xC8A878), hex(0x8A6A48)});
    glow(im, 160, 110, 140, hex(0xFFF0C0), 0.5);
    // Lab shelves in the back.
    for (int k = 0; k < 3; ++k) fillRect(im, 0, 40 + k * 40, OW - 1, 43 + k * 40, hex(0x7A5A3A));
    Rng rng(1101);
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < 14; ++i) {
            const int x = 8 + i * 23 + rng.below(6);
            fillRect(im, x, 40 + k * 40 - 14, x + 8, 40 + k * 40 - 1, mix(hex(0x70B0D0), hex(0xB0D080), rng.uniform()));
        }
    // Two hands holding the creature out.
    Sprite sp(OW, OH);
    const int skin = sp.addRamp(hex(0xE8B890)), sleeve = sp.addRamp(hex(0xE8E8F0));
    const int fur = sp.addRamp(hex(0xB8A0E0)), belly = sp.addRamp(hex(0xF8E8F8));
    const int white = sp.addRampExact({{hex(0xB0B4C8), hex(0xE8EAF0), hex(0xF8F8FC), hex(0xFFFFFF)}});
    const int black = sp.addRampExact({{hex(0x141018), hex(0x282030), hex(0x3A3048), hex(0x5A5070)}});
    const int pink = sp.addRamp(hex(0xF08AA0));
    sp.limb(0, 240, 80, 196, 26, 22, sleeve);
    sp.limb(320, 240, 240, 196, 26, 22, sleeve);
    sp.ellipse(104, 190, 30, 18, skin);
    sp.ellipse(216, 190, 30, 18, skin);
    // The creature: round and fuzzy, big ears, big eyes, a curled tail.
    sp.limb(200, 160, 226, 130, 6, 3, fur);
    sp.ellipse(226, 124, 7, 7, fur);
    sp.ellipse(160, 150, 50, 42, fur);
    sp.ellipse(160, 164, 30, 24, belly, false);
    sp.poly({{118, 122}, {96, 64}, {138, 110}}, fur, 0.1);
    sp.poly({{202, 122}, {224, 64}, {182, 110}}, fur, 0.0);
    sp.dot(114, 100, 5, 12, pink, 1);
    sp.dot(206, 100, 5, 12, pink, 1);
    for (const double side : {-1.0, 1.0}) {
        const double ex = 160 + side * 18;
        sp.dot(ex, 140, 11, 13, white, 3);
        sp.dot(ex - side * 2, 142, 8, 10, black, 0);
        sp.dot(ex - side * 2 - 3, 137, 3, 3, white, 3);
        sp.dot(ex + 4, 147, 1.5, 1.5, white, 3);
        sp.dot(ex + side * 14, 156, 6, 3, pink, 2);
    }
    sp.flatPoly({{154, 158}, {166, 158}, {160, 163}}, black, 0);
    for (const double side : {-1.0, 1.0}) sp.ellipse(160 + side * 44, 176, 12, 9, skin);  // thumbs over the fur
    blit(im, sp.render(hex(0x281830)), 0, 0);
    stars(im, 20, 100, 1102, hex(0xFFFFFF));
    return im;
}

// ---------------------------------------------------------------- backgrounds
// The standard battle background: a meadow under a wide sky, calm enough
// for the two fighters' pictures and the labels.
Image battleBack() {
    Image im(400, 300);
    skyGradient(im, 150, {hex(0x3A7ACA), hex(0x8AC0E8), hex(0xD8ECF0)});
    cloud(im, 90, 50, 26, hex(0xFFFFFF), hex(0xC8D8E8), 1201);
    cloud(im, 310, 70, 30, hex(0xFFFFFF), hex(0xC8D8E8), 1202);
    ridge(im, 130, 18, 0.01, hex(0x7A9AB8), hex(0x8AA8B8), 1203, 0.4);
    ridge(im, 150, 8, 0.02, hex(0x5A9A5A), hex(0x4A8A4A), 1204);
    forestBand(im, 146, 8, 26, 14, hex(0x2A6A3A), hex(0x4A8A48), 1205, false);
    groundTexture(im, 165, hex(0x7AB058), hex(0x5A9040), 1206);
    // Two trodden patches where the fighters stand.
    fillEllipse(im, 110, 228, 60, 14, hex(0xB0A070));
    fillEllipse(im, 290, 228, 60, 14, hex(0xB0A070));
    fillEllipse(im, 110, 226, 52, 10, hex(0xC8B888));
    fillEllipse(im, 290, 226, 52, 10, hex(0xC8B888));
    return im;
}

// The picture store's own picture, the background of the very last battle:
// a ring of stone floating in a starry void.
Image voidBack() {
    Image im(400, 300);
    verticalGradient(im, 0, 299, {hex(0x05020F), hex(0x1A0A3A), hex(0x3A1050)});
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x) {
            const double n = fractalNoise(1301, x * 0.01, y * 0.015, 5);
            if (n > 0.5) im.blend(x, y, hex(0x6A3AA0), (n - 0.5) * 0.9);
        }
    stars(im, 260, 300, 1302, hex(0xFFFFFF));
    glow(im, 200, 90, 90, hex(0x8040C0), 0.4);
    // The floating ring of stone.
    fillEllipse(im, 200, 238, 190, 42, hex(0x2A2238));
    fillEllipse(im, 200, 230, 186, 38, hex(0x5A5068));
    fillEllipse(im, 200, 228, 170, 32, hex(0x7A708A));
    for (int k = 0; k < 360; k += 15) {
        const double a = k * 3.14159 / 180;
        drawLine(im, 200 + std::cos(a) * 60, 228 + std::sin(a) * 11, 200 + std::cos(a) * 170, 228 + std::sin(a) * 32, hex(0x6A6078));
    }
    glow(im, 200, 228, 60, hex(0xA060FF), 0.3);
    return im;
}

// The title screen: dawn over the island, the arena on the hill and a winged
// monster on the wind; the upper middle stays a quiet sky for the name.
Image titleBack() {
    Image im(480, 360);
    skyGradient(im, 250, {hex(0x1A2A6A), hex(0x4A6AB0), hex(0xE8A0A0), hex(0xFFD8A0)});
    stars(im, 60, 90, 1401, hex(0xFFFFFF));
    sunDisc(im, 240, 250, 22, hex(0xFFF4D0), hex(0xFFB060));
    cloud(im, 60, 200, 30, hex(0xF8C8B0), hex(0xA07090), 1402);
    cloud(im, 420, 190, 34, hex(0xF8C8B0), hex(0xA07090), 1403);
    water(im, 250, 359, hex(0x1A2A5A), hex(0xC08A90), 1404, hex(0xFFE0B0));
    // The island: hills, the town and the arena.
    fillPolygon(im, {{40, 262}, {90, 222}, {160, 206}, {220, 214}, {300, 200}, {380, 216}, {450, 262}}, hex(0x2A3A4A));
    fillPolygon(im, {{220, 214}, {300, 200}, {380, 216}, {450, 262}, {260, 262}}, hex(0x223040));
    for (int i = 0; i < 8; ++i) house(im, 110 + i * 13, 246 - (i % 3) * 4, 10, 8, hex(0x3A4A5A), hex(0x2A3A4A), true, hex(0xFFD890));
    fillEllipse(im, 330, 222, 34, 10, hex(0x3A4A5A));
    fillRect(im, 296, 206, 364, 222, hex(0x3A4A5A));
    for (int x = 300; x < 362; x += 8) fillRect(im, x, 210, x + 3, 218, hex(0xFFD890));
    fillEllipse(im, 330, 206, 34, 6, hex(0x4A5A6A));
    // A winged monster riding the wind on the left.
    const Look bird{Plan::Bird, 0x3A4A7A, 0x8A9AC8, 0xE8C860, kCrown, 1.0};
    blit(im, drawMonster(bird, 92, 1405), 20, 90);
    // And a dragon resting on the right cliff.
    fillPolygon(im, {{400, 360}, {410, 300}, {440, 270}, {480, 262}, {480, 360}}, hex(0x1A2030));
    const Look drake{Plan::Dragon, 0x8A2A2A, 0xE0A060, 0xFFE060, kSpikes, 1.0};
    blit(im, drawMonster(drake, 92, 1406), 390, 190);
    vignette(im, 0.35);
    return im;
}

// The grand prix bracket: eight name slots on the left, joined pair by pair
// to the final and the champion's seat on the right.
Image bracket() {
    constexpr int BW = 400, BH = 320;
    Image im(BW, BH);
    verticalGradient(im, 0, BH - 1, {hex(0x1A1030), hex(0x2A1A4A), hex(0x1A1030)});
    glow(im, 340, 160, 120, hex(0x806020), 0.35);
    const Rgb gold = hex(0xE0C060), dim = hex(0x8A7440);
    // Slot i (0..7, top to bottom) is a box at x 10..150, centred on y = 30 + 36 i.
    auto slotY = [](int i) { return 30 + 36 * i; };
    for (int i = 0; i < 8; ++i) {
        const int y = slotY(i);
        fillRect(im, 10, y - 12, 150, y + 12, hex(0x100820));
        drawLine(im, 10, y - 12, 150, y - 12, dim);
        drawLine(im, 10, y + 12, 150, y + 12, dim);
        drawLine(im, 10, y - 12, 10, y + 12, dim);
        drawLine(im, 150, y - 12, 150, y + 12, dim);
    }
    // Pairs: (slot 0, 1), (2, 3), (4, 5), (6, 7) in screen order.
    auto join = [&](int yA, int yB, int x0, int x1) {
        drawLine(im, x0, yA, x1, yA, gold, 2);
        drawLine(im, x0, yB, x1, yB, gold, 2);
        drawLine(im, x1, yA, x1, yB, gold, 2);
        return (yA + yB) / 2;
    };
    int round2[4];
    for (int pr = 0; pr < 4; ++pr) round2[pr] = join(slotY(2 * pr), slotY(2 * pr + 1), 151, 195);
    const int semiA = join(round2[0], round2[1], 195, 245);
    const int semiB = join(round2[2], round2[3], 195, 245);
    const int final = join(semiA, semiB, 245, 295);
    drawLine(im, 295, final, 330, final, gold, 2);
    // The champion's seat and a cup.
    fillRect(im, 330, final - 30, 392, final + 30, hex(0x100820));
    drawLine(im, 330, final - 30, 392, final - 30, gold, 2);
    drawLine(im, 330, final + 30, 392, final + 30, gold, 2);
    drawLine(im, 330, final - 30, 330, final + 30, gold, 2);
    drawLine(im, 392, final - 30, 392, final + 30, gold, 2);
    fillPolygon(im, {{346, final - 20.0}, {376, final - 20.0}, {372, final - 2.0}, {350, final - 2.0}}, gold);
    fillRect(im, 358, final - 2, 364, final + 10, gold);
    fillRect(im, 350, final + 10, 372, final + 14, gold);
    drawLine(im, 346, final - 16, 340, final - 10, gold, 2);
    drawLine(im, 376, final - 16, 382, final - 10, gold, 2);
    drawText(im, 337, final + 18, "CHAMP", gold);
    return im;
}

// The KT character's five monsters, larger than the ordinary opponents.
Image ktMonster(int n) {
    constexpr int S = 122;
    switch (n) {
        case 1:  // ムツデリュウ: the six-armed dragon
        {
            Image im = drawMonster({Plan::Humanoid, 0x4A2A6A, 0x8A6AB0, 0xF0C040, kMultiArm | kHorns | kBatWings | kTail | kClaws | kSpikes, 1.1}, S, 1501);
            return im;
        }
        case 2:  // 機甲兵カイザー: the emperor of soldier machines
            return drawMonster({Plan::Machine, 0x2A2A3A, 0xD8B040, 0xFF4040, kCrown | kCape | kSword | kSpear, 1.1}, S, 1502);
        case 3:  // 超越者: the transcendent fighter, haloed and glowing
            return drawMonster({Plan::Humanoid, 0xF0E0C8, 0xF8F8FF, 0xFFE070, kHalo | kFeatherWings | kHair | kBig | kRobe, 1.1}, S, 1503);
        case 4:  // オーディン: the one-eyed war god with his spear
            return drawMonster({Plan::Humanoid, 0xC0C8D8, 0x3A4A8A, 0xF0D060, kArmor | kHelmet | kSpear | kCape | kBig, 1.1}, S, 1504);
        default:  // インビンシブル: the invincible card knight
            return drawMonster({Plan::Humanoid, 0x1A1A28, 0xC02040, 0xF0D060, kArmor | kCards | kCape | kMask | kHorns | kBatWings, 1.1}, S, 1505);
    }
}

}  // namespace

std::vector<PictureFile> drawAllBuiltins() {
    std::vector<PictureFile> out;
    auto add = [&](const std::string& name, Image im, bool smooth, const std::string& caption) {
        out.push_back({"builtin/" + name + ".gif", std::move(im), smooth, caption});
    };
    const char* ktCaptions[] = {"six-armed dragon", "machine emperor", "transcendent one", "war god", "card knight"};
    for (int n = 1; n <= 5; ++n) add("Picture" + std::to_string(n), ktMonster(n), false, ktCaptions[n - 1]);
    // Picture6 is the empty picture that clears the battle's large image.
    add("Picture6", Image(1, 1, {}, false), false, "empty");
    add("Picture7", battleBack(), true, "standard battle background");
    add("Picture8", greatCollapse(), true, "the great collapse");
    add("Picture9", chaos(), true, "chaos of swirling evil");
    add("Picture10", tornado(), true, "wings raise a tornado");
    add("Picture11", strangeCreature(), true, "the strange little animal");
    add("PictureForm", voidBack(), true, "last battle background");
    add("BattleBack", battleBack(), true, "battle background");
    add("TitleBack", titleBack(), true, "title background");
    add("EventsA", drawArena(true), true, "tournament day");
    add("EntryOr", drawArena(true), true, "tournament entry");
    add("GrandPrix", bracket(), true, "grand prix bracket");

    FaceLook f;
    // Grace: the cheerful girl next door, chestnut ponytail, green dress.
    f = face(0x9AD0A0, 0xF8D8C0, 0x8A4A2A, 0x3A8A4A, 0x5AA05A, Hair::Ponytail, Eyes::Round);
    f.female = true;
    add("Face_Grace", drawFace(f), true, "Grace");
    // Tom: a friendly young man with glasses and short brown hair.
    f = face(0xA0B8D8, 0xF0C8A8, 0x6A4A2A, 0x4A6A9A, 0x4A6AA0, Hair::Short, Eyes::Normal);
    f.glasses = true;
    add("Face_Tom", drawFace(f), true, "Tom");
    // Mother: a young-looking mum with a bun and a red top.
    f = face(0xE8B8B8, 0xF8D0B8, 0xC8A040, 0x8A4A2A, 0xC83A4A, Hair::Bun, Eyes::Narrow);
    f.female = true;
    add("Face_Mother", drawFace(f), true, "Mother");
    // Father: the researcher, greying, stubble, white coat.
    f = face(0xB8C0C8, 0xE8C0A0, 0x8A8A90, 0x4A4A5A, 0xF0F0F4, Hair::Swept, Eyes::Narrow);
    f.stubble = true;
    f.wrinkles = true;
    f.collar = true;
    add("Face_Father", drawFace(f), true, "Father");
    // Santa: white beard, red hat.
    f = face(0x3A6A4A, 0xF8C8B0, 0xF0F0F0, 0x3A5A9A, 0xC82028, Hair::Short, Eyes::Closed);
    f.beard = true;
    f.santaHat = true;
    f.wrinkles = true;
    add("Face_Santa", drawFace(f), true, "Santa");
    // Jack: the rival boy, spiky orange hair, blue jacket.
    f = face(0xF0C060, 0xF0C8A0, 0xE06A20, 0x3A6AC0, 0x2A4AA0, Hair::Spiky, Eyes::Normal);
    f.collar = true;
    add("Face_Jack", drawFace(f), true, "Jack");
    // Michael: a calm older boy, neat blond hair, green vest.
    f = face(0xC8D8A0, 0xF8D8C0, 0xE8D070, 0x4A7A4A, 0x3A6A3A, Hair::Swept, Eyes::Normal);
    add("Face_Michael", drawFace(f), true, "Michael");
    // Bill: Michael's little brother, a child with the same blond hair.
    f = face(0xF0E0A0, 0xF8D8C0, 0xE8D070, 0x4A7A4A, 0xE0A030, Hair::Short, Eyes::Round);
    f.child = true;
    add("Face_Bill", drawFace(f), true, "Bill");
    // Vivian: the woman from outside, long black hair, purple dress.
    f = face(0x8A5A9A, 0xF4D4C4, 0x1A1A2A, 0xA03A8A, 0x6A2A8A, Hair::Long, Eyes::Narrow);
    f.female = true;
    add("Face_Vivian", drawFace(f), true, "Vivian");
    // Carol: the master breeder, long pale-blue hair, white dress, gentle smile.
    f = face(0xB8D8F0, 0xFCE0D0, 0x9AC8F0, 0x3A6AC0, 0xF0F4FF, Hair::Long, Eyes::Round);
    f.female = true;
    add("Face_Carol", drawFace(f), true, "Carol");
    // Satan Carol: the same woman become a demon: horns, red eyes, violet skin.
    f = face(0x3A0A2A, 0xB8A0D8, 0x6A8AD8, 0xD02020, 0x2A1A4A, Hair::Wild, Eyes::Demon);
    f.female = true;
    f.horns = true;
    add("Face_SatanCarol", drawFace(f), true, "Satan Carol");
    // Satan Carol falling: the demon face cracking apart, eyes closing.
    f = face(0x1A0A1A, 0x9A90B8, 0x5A6AA8, 0xD02020, 0x2A1A4A, Hair::Wild, Eyes::Closed);
    f.female = true;
    f.horns = true;
    f.cracks = true;
    add("Face_SatanCarol2", drawFace(f), true, "Satan Carol, broken");
    // Elm: the stern man in black, dark swept hair, narrow eyes.
    f = face(0x5A6A7A, 0xE8C0A0, 0x2A2A3A, 0x6A3A2A, 0x1A1A2A, Hair::Swept, Eyes::Narrow);
    f.collar = true;
    add("Face_Elm", drawFace(f), true, "Elm");
    // Elm dead: grey skin, closed eyes, a wound through the head.
    f = face(0x2A2A30, 0xA8ACA8, 0x2A2A3A, 0x6A3A2A, 0x1A1A2A, Hair::Swept, Eyes::Closed);
    f.collar = true;
    f.wound = true;
    add("Face_Elm_Death", drawFace(f), true, "Elm, dead");
    // Fact: the young man from outside, wild red hair, dark jacket, scowl.
    f = face(0xC87A5A, 0xF0C8A8, 0xB02A2A, 0x3A3A3A, 0x3A3A4A, Hair::Wild, Eyes::Narrow);
    f.collar = true;
    add("Face_Fact", drawFace(f), true, "Fact");
    // KT: the mysterious man in a hood, only his eyes in the shadow.
    f = face(0x2A2A3A, 0x8A7A70, 0x1A1A1A, 0xE0C040, 0x3A3A5A, Hair::Bald, Eyes::Narrow);
    f.hood = true;
    add("Face_KT", drawFace(f), true, "KT");
    return out;
}

}  // namespace mediagen
