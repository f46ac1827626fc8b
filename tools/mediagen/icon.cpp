// The game's icon for the desktop: a little horned ポルメル with bat wings in
// front of a round badge of night sky with a golden rim. Each size is drawn
// for itself: from 32 pixels up the shapes are rasterised at that size with
// less detail the smaller it gets, 16 and 24 pixels are placed pixel by
// pixel, and 256 is the 128 drawing grown two times, keeping crisp pixels.
#include "icon.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include "codecs.h"
#include "sprite.h"

namespace mediagen {

namespace {

// The icon's colours, shared by the drawn and the placed sizes.
constexpr std::uint32_t kBody = 0xE8782A, kBelly = 0xF8E0A8, kWing = 0xB0402E, kHorn = 0xF4ECD8, kFlame = 0xFFD048;
constexpr std::uint32_t kOutline = 0x24182E, kEye = 0xFFFFFF, kPupil = 0x1C1C30, kCheek = 0xF08898;
constexpr std::uint32_t kRim = 0xE8B838, kRimLight = 0xFFE890, kRimDark = 0xA8741E;
constexpr std::uint32_t kSkyTop = 0x2A3474, kSkyBottom = 0x48A4C4, kHill = 0x4E9A44, kHillDark = 0x3A7434,
                        kStar = 0xFFF4C0;

// The badge: a dark edge, a golden rim lit from the upper left, and the sky
// in flat bands with a hill at the bottom.
Image drawBadge(int n) {
    Image im(n, n, {}, false);
    const double c = n / 2.0, r = n / 2.0 - 0.25;
    const double rim = std::max(1.0, std::round(n * 0.055));
    constexpr int kBands = 8;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const double dx = x + 0.5 - c, dy = y + 0.5 - c, d = std::sqrt(dx * dx + dy * dy);
            if (d > r) continue;
            if (d > r - 1) {
                im.set(x, y, hex(kOutline));
                continue;
            }
            if (d > r - 1 - rim) {
                const double lit = -(dx + dy) / (d * std::sqrt(2.0));  // 1 toward the upper left
                im.set(x, y, hex(lit > 0.45 ? kRimLight : (lit < -0.45 ? kRimDark : kRim)));
                continue;
            }
            const double hillTop = n * 0.8 + std::pow((x + 0.5 - c) / n, 2) * n * 0.6;
            if (y + 0.5 > hillTop) {
                im.set(x, y, hex(y + 0.5 > hillTop + n * 0.06 ? kHillDark : kHill));
                continue;
            }
            const int band = std::clamp(static_cast<int>((y + 0.5) / n * kBands), 0, kBands - 1);
            im.set(x, y, mix(hex(kSkyTop), hex(kSkyBottom), static_cast<double>(band) / (kBands - 1)));
        }
    // Stars, only where there is room for them to be seen.
    if (n >= 48) {
        const double stars[][2] = {{0.24, 0.30}, {0.78, 0.26}, {0.70, 0.14}, {0.18, 0.52}, {0.84, 0.50}};
        const int arm = n >= 96 ? 2 : 1;
        for (const auto& s : stars) {
            const int sx = static_cast<int>(s[0] * n), sy = static_cast<int>(s[1] * n);
            im.set(sx, sy, hex(kStar));
            for (int k = 1; k < arm; ++k) {
                im.set(sx - k, sy, hex(kStar));
                im.set(sx + k, sy, hex(kStar));
                im.set(sx, sy - k, hex(kStar));
                im.set(sx, sy + k, hex(kStar));
            }
        }
    }
    return im;
}

// The ポルメル, in 64 design units, rasterised at n pixels.
Image drawCreature(int n) {
    Sprite s(n, n);
    const double k = n / 64.0;
    const bool detailed = n >= 48;
    const int body = s.addRamp(hex(kBody)), belly = s.addRamp(hex(kBelly)), wing = s.addRamp(hex(kWing));
    const int horn = s.addRamp(hex(kHorn)), flame = s.addRamp(hex(kFlame)), cheek = s.addRamp(hex(kCheek));
    const int eye = s.addRampExact({{hex(0xB8C0D8), hex(kEye), hex(kEye), hex(kEye)}});
    const int pupil = s.addRampExact({{hex(kPupil), hex(kPupil), hex(0x3A3A58), hex(kEye)}});
    auto P = [k](std::vector<std::pair<double, double>> pts) {
        for (auto& p : pts) p = {p.first * k, p.second * k};
        return pts;
    };
    // Tail curling up on the right with a flame at its tip, behind everything.
    s.limb(40 * k, 54 * k, 53 * k, 57 * k, 4 * k, 2.8 * k, body);
    s.limb(53 * k, 57 * k, 58.5 * k, 50 * k, 2.8 * k, 1.8 * k, body);
    if (detailed) s.ellipse(59 * k, 46.5 * k, 2.6 * k, 3.6 * k, flame);
    // Bat wings.
    for (const double side : {-1.0, 1.0}) {
        auto x = [side](double dx) { return 32 + side * dx; };
        s.poly(P({{x(9), 40},
                  {x(14), 27},
                  {x(28), 13},
                  {x(27.5), 24},
                  {x(23.5), 25},
                  {x(22), 31},
                  {x(17.5), 31.5},
                  {x(15), 38}}),
               wing, -0.05);
        if (detailed) s.line(x(14) * k, 28 * k, x(27) * k, 14.5 * k, wing, 0);
    }
    // Feet, body and belly.
    for (const double side : {-1.0, 1.0}) s.ellipse((32 + side * 7.5) * k, 57 * k, 5.5 * k, 3.4 * k, body);
    s.ellipse(32 * k, 46 * k, 13 * k, 11.5 * k, body);
    s.ellipse(32 * k, 48.5 * k, 8 * k, 7.5 * k, belly, false);
    for (const double side : {-1.0, 1.0})
        s.limb((32 + side * 12) * k, 43 * k, (32 + side * 15.5) * k, 48 * k, 3 * k, 2.6 * k, body);
    // Horns, then the big head over their roots.
    for (const double side : {-1.0, 1.0}) {
        auto x = [side](double dx) { return 32 + side * dx; };
        s.poly(P({{x(6), 20}, {x(13), 19}, {x(14), 5}}), horn, 0.15);
    }
    s.ellipse(32 * k, 28 * k, 16 * k, 13.5 * k, body);
    // Eyes: large, with a catch light, readable down to 32 pixels.
    for (const double side : {-1.0, 1.0}) {
        const double ex = 32 + side * 6.5;
        s.dot(ex * k, 28 * k, 4.2 * k, 5.2 * k, eye, 1);
        s.dot((ex - side * 0.5) * k, 29.2 * k, 2.6 * k, 3.4 * k, pupil, 0);
        s.dot((ex - 1.2) * k, 26.4 * k, std::max(0.6, 1.1 * k), std::max(0.6, 1.1 * k), pupil, 3);
        if (detailed) s.dot((32 + side * 13) * k, 34.5 * k, 2.4 * k, 1.4 * k, cheek, 1);
    }
    // A small open smile with one fang.
    s.flatPoly(P({{28.5, 35}, {35.5, 35}, {32, 38.5}}), pupil, 0);
    if (detailed) s.flatPoly(P({{29.5, 35}, {31, 35}, {30.2, 36.6}}), eye, 1);
    return s.render(hex(kOutline));
}

// The creature of the two smallest sizes, pixel by pixel over the badge.
// '.' lets the badge show; the other letters are the colours below.
// clang-format off
constexpr const char* kPlaced16[] = {
    "................",
    "....##....##....",
    "....#h#..#h#....",
    ".##.#hh##hh#.##.",
    "#ww#OOOooooo#ww#",
    "#ww#OOooooood#w#",
    "#ww#Oepooepod#w#",
    "#ww#Oppoopped#w#",
    ".#w#ooooppood#v#",
    ".#v#ddoooodd#v#.",
    "..###obbbbo###f#",
    "....#obbbbbd#of#",
    "....#obbbbbd#o#.",
    ".....#oobbo#o#..",
    "....#ooo##ooo#..",
    ".....###..###...",
};
constexpr const char* kPlaced24[] = {
    "........................",
    "........................",
    ".......##......##.......",
    ".......#h#....#h#.......",
    ".......#hh#..#hh#.......",
    "..##...#hh####hh#...##..",
    "..#w#.#OOOooooooo#.#w#..",
    "..#ww#OOOoooooooood#ww#.",
    ".#www#OOooooooooood#www#",
    ".#www#Ooepoooooepod#www#",
    ".#www#Ooppooooopped#www#",
    ".#wwv#Ooppooooopped#vww#",
    "..#wv#okoooppoookod#vw#.",
    "..#wv##oooopppoooddvvw#.",
    "...#ww#ddoooooooddd#w#..",
    "....####ddddddddd####...",
    "......#oo#bbbbbb#od#.##.",
    "......#o#bbbbbbbb#d##ff#",
    "......#o#bbbbbbbb#d#oof#",
    ".......##bbbbbbbb##oo##.",
    ".......#oo#bbbbB#ood#...",
    ".......#ooo####oood#....",
    "........###....###......",
    "........................",
};
// clang-format on

Rgb placedColour(char c) {
    switch (c) {
        case '#': return hex(kOutline);
        case 'o': return hex(kBody);
        case 'O': return rampFrom(hex(kBody)).tone[2];
        case 'd': return rampFrom(hex(kBody)).tone[0];
        case 'b': return hex(kBelly);
        case 'B': return rampFrom(hex(kBelly)).tone[0];
        case 'w': return hex(kWing);
        case 'v': return rampFrom(hex(kWing)).tone[0];
        case 'h': return hex(kHorn);
        case 'e': return hex(kEye);
        case 'p': return hex(kPupil);
        case 'k': return hex(kCheek);
        case 'f': return hex(kFlame);
    }
    throw std::logic_error(std::string("no colour for '") + c + "' in a placed icon");
}

template <size_t N>
Image placedAtSize(const char* const (&rows)[N]) {
    Image im = drawBadge(static_cast<int>(N));
    for (size_t y = 0; y < N; ++y) {
        if (std::string_view(rows[y]).size() != N) throw std::logic_error("a placed icon row has the wrong length");
        for (size_t x = 0; x < N; ++x)
            if (rows[y][x] != '.') im.set(static_cast<int>(x), static_cast<int>(y), placedColour(rows[y][x]));
    }
    return im;
}

Image drawnAtSize(int n) {
    Image im = drawBadge(n);
    blit(im, drawCreature(n), 0, 0);
    return im;
}

std::string pngPath(const std::string& appId, int n) {
    const std::string side = std::to_string(n);
    return "icons/hicolor/" + side + "x" + side + "/apps/" + appId + ".png";
}

std::string svgPath(const std::string& appId) { return "icons/hicolor/scalable/apps/" + appId + ".svg"; }

// The size the scalable icon is drawn from: its pixels stay crisp at any
// size, like the game's pictures.
constexpr int kScalableFrom = 64;

std::string colourName(Rgb c) {
    char name[8];
    std::snprintf(name, sizeof name, "#%02x%02x%02x", c.r, c.g, c.b);
    return name;
}

std::uint32_t packed(Rgb c) { return static_cast<std::uint32_t>(c.r << 16 | c.g << 8 | c.b); }

// Reads the runs of an SVG this file wrote back into a picture; false when
// the text is not in that shape.
bool readSvg(const std::string& svg, int n, Image& out, std::string& why) {
    out = Image(n, n, {}, false);
    const std::string head = "<path fill=\"";
    for (size_t at = svg.find(head); at != std::string::npos; at = svg.find(head, at + 1)) {
        unsigned colour = 0;
        if (std::sscanf(svg.c_str() + at + head.size(), "#%06x", &colour) != 1) {
            why = "a path without a colour";
            return false;
        }
        const size_t d = svg.find("d=\"", at), end = svg.find('"', d + 3);
        if (d == std::string::npos || end == std::string::npos) {
            why = "a path without runs";
            return false;
        }
        std::istringstream runs(svg.substr(d + 3, end - d - 3));
        char m = 0, h = 0, v = 0, tail = 0;
        int x = 0, y = 0, len = 0, back = 0, one = 0;
        while (runs >> m >> x >> y >> h >> len >> v >> one >> tail >> back) {
            char z = 0;
            runs >> z;
            if (m != 'M' || h != 'h' || v != 'v' || one != 1 || tail != 'h' || back != -len || z != 'z' || len < 1 ||
                x < 0 || y < 0 || x + len > n || y >= n) {
                why = "a run out of shape or out of the picture";
                return false;
            }
            for (int k = 0; k < len; ++k) out.set(x + k, y, hex(colour));
        }
    }
    return true;
}

Image imageOf(const Indexed& pic) {
    Image im(pic.w, pic.h, {}, false);
    for (int y = 0; y < pic.h; ++y)
        for (int x = 0; x < pic.w; ++x) {
            const int i = pic.index[static_cast<size_t>(y * pic.w + x)];
            if (i != pic.transparent) im.set(x, y, pic.palette[static_cast<size_t>(i)]);
        }
    return im;
}

// Where two pictures of one size first differ, or "" when they are the same.
std::string firstDifference(const Image& a, const Image& b) {
    for (int y = 0; y < a.h; ++y)
        for (int x = 0; x < a.w; ++x) {
            const bool shown = a.isSolid(x, y);
            if (shown != b.isSolid(x, y) || (shown && packed(a.get(x, y)) != packed(b.get(x, y))))
                return "pixel " + std::to_string(x) + "," + std::to_string(y) + " is not as drawn";
        }
    return "";
}

struct Icon {
    int size = 0;  // pixels a side
    Image image;   // a round badge, transparent around it
};

// 16, 24, 32, 48, 64, 128 and 256 pixels.
std::vector<Icon> drawAllIcons() {
    std::vector<Icon> icons{{16, placedAtSize(kPlaced16)}, {24, placedAtSize(kPlaced24)}};
    for (const int n : {32, 48, 64, 128}) icons.push_back({n, drawnAtSize(n)});
    icons.push_back({256, scaledNearest(icons.back().image, 2)});
    return icons;
}

// A picture as SVG: one path a colour, each horizontal run of it a rectangle
// one pixel high.
std::string iconSvg(const Image& picture) {
    std::map<std::uint32_t, std::string> runs;
    for (int y = 0; y < picture.h; ++y)
        for (int x = 0; x < picture.w;) {
            if (!picture.isSolid(x, y)) {
                ++x;
                continue;
            }
            const Rgb c = picture.get(x, y);
            int len = 1;
            while (x + len < picture.w && picture.isSolid(x + len, y) && packed(picture.get(x + len, y)) == packed(c))
                ++len;
            runs[packed(c)] += "M" + std::to_string(x) + " " + std::to_string(y) + "h" + std::to_string(len) + "v1h-" +
                               std::to_string(len) + "z";
            x += len;
        }
    const std::string w = std::to_string(picture.w), h = std::to_string(picture.h);
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                      w + "\" height=\"" + h + "\" viewBox=\"0 0 " + w + " " + h +
                      "\" shape-rendering=\"crispEdges\">\n";
    for (const auto& [colour, d] : runs) svg += "<path fill=\"" + colourName(hex(colour)) + "\" d=\"" + d + "\"/>\n";
    return svg + "</svg>\n";
}

}  // namespace

std::vector<IconFile> iconFiles(const std::string& appId) {
    std::vector<IconFile> files;
    for (auto& icon : drawAllIcons()) {
        files.push_back({pngPath(appId, icon.size), encodePng(quantize(icon.image, false))});
        if (icon.size == kScalableFrom) files.push_back({svgPath(appId), iconSvg(icon.image)});
    }
    return files;
}

namespace {

// What is wrong with one PNG icon as the share folder holds it.
std::vector<std::string> checkPng(const std::filesystem::path& share, const std::string& path, const Icon& icon) {
    const std::string file = (share / path).string();
    if (!std::filesystem::exists(file)) return {"missing"};
    std::vector<std::string> faults;
    const std::string bytes = readFile(file);
    if (bytes != encodePng(quantize(icon.image, false))) faults.push_back("differs from what the generator makes now");
    Indexed png;
    std::string why;
    if (!decodePng(bytes, png, why)) return {why};
    if (png.w != icon.size || png.h != icon.size) return {"is not " + std::to_string(icon.size) + " pixels a side"};
    // Exactly the drawing: an icon has few enough colours to keep them all.
    const Image shown = imageOf(png);
    if (const std::string diff = firstDifference(shown, icon.image); !diff.empty()) faults.push_back(diff);
    // A round badge: clear corners, and most of the box covered.
    if (png.index[0] != png.transparent || png.index.back() != png.transparent)
        faults.push_back("corners are not transparent");
    const auto solid = static_cast<int>(std::count(shown.solid.begin(), shown.solid.end(), 1));
    if (solid * 100 < icon.size * icon.size * 70)
        faults.push_back("covers only " + std::to_string(solid * 100 / (icon.size * icon.size)) + "% of its box");
    return faults;
}

std::vector<std::string> checkSvg(const std::filesystem::path& share, const std::string& path, const Icon& icon) {
    const std::string file = (share / path).string();
    if (!std::filesystem::exists(file)) return {"missing"};
    Image drawn;
    std::string why;
    if (!readSvg(readFile(file), icon.size, drawn, why)) return {why};
    if (const std::string diff = firstDifference(drawn, icon.image); !diff.empty()) return {diff};
    return {};
}

}  // namespace

std::vector<std::string> checkIcons(const std::filesystem::path& share, const std::string& appId) {
    std::vector<std::string> faults;
    auto note = [&](const std::string& path, const std::vector<std::string>& found) {
        for (const auto& why : found) faults.push_back(path + ": " + why);
    };
    for (const auto& icon : drawAllIcons()) {
        note(pngPath(appId, icon.size), checkPng(share, pngPath(appId, icon.size), icon));
        if (icon.size == kScalableFrom) note(svgPath(appId), checkSvg(share, svgPath(appId), icon));
    }
    return faults;
}

}  // namespace mediagen
