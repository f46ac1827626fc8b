// kestrava-mediagen OUTDIR          writes every picture, theme and sound of
//                                   the game under OUTDIR, and beside it the
//                                   desktop icons (icons/hicolor/...) and a
//                                   contact sheet of the pictures
// kestrava-mediagen --check OUTDIR  reads every file back and checks it
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "codecs.h"
#include "icon.h"
#include "media.h"

namespace mediagen {
namespace {

std::vector<PictureFile> allPictures() {
    std::vector<PictureFile> all = drawAllMonsters();
    for (auto& p : drawAllReadyPictures()) all.push_back(std::move(p));
    for (auto& p : drawAllScenes()) all.push_back(std::move(p));
    for (auto& p : drawAllBuiltins()) all.push_back(std::move(p));
    return all;
}

// How far apart two figures are: of the pixels either covers, the share that
// only one covers or that both show in clearly different colours (0 the same
// picture, 1 nothing alike).
double pictureDistance(const Image& a, const Image& b) {
    int either = 0, apart = 0;
    for (size_t i = 0; i < a.solid.size(); ++i) {
        if (!a.solid[i] && !b.solid[i]) continue;
        ++either;
        if (!a.solid[i] || !b.solid[i]) {
            ++apart;
            continue;
        }
        const Rgb p = a.px[i], q = b.px[i];
        const int d = (p.r - q.r) * (p.r - q.r) + (p.g - q.g) * (p.g - q.g) + (p.b - q.b) * (p.b - q.b);
        apart += d > 60 * 60;
    }
    return either ? static_cast<double>(apart) / either : 0.0;
}

// A ready picture must not pass for an opponent: most of it differs from
// every opponent's picture, in shape or in colour.
template <typename Fail>
void checkReadyAreOurOwn(Fail&& fail) {
    constexpr double kLeastDistance = 0.6;
    const auto opponents = drawAllMonsters();
    double closest = 1.0;
    for (const auto& ready : drawAllReadyPictures()) {
        for (const auto& opponent : opponents) {
            const double d = pictureDistance(ready.image, opponent.image);
            closest = std::min(closest, d);
            if (d < kLeastDistance) fail(ready.path, "too like " + opponent.path + " (distance " + std::to_string(d) + ")");
        }
    }
    std::printf("ready pictures: the closest to an opponent's differs in %.0f%% of its pixels\n", closest * 100);
}

int generate(const std::filesystem::path& out) {
    const auto pictures = allPictures();
    for (const auto& p : pictures) writeFile((out / p.path).string(), encodeGif(quantize(p.image, p.dither)));
    for (const auto& m : composeAllMusic()) writeFile((out / m.path).string(), m.bytes);
    for (const auto& s : synthesizeAllSounds()) writeFile((out / s.path).string(), s.bytes);
    writeFile((out.parent_path() / "contact-sheet.png").string(), encodePng(drawContactSheet(pictures)));
    for (const auto& icon : iconFiles(KESTRAVA_APP_ID)) writeFile((out.parent_path() / icon.path).string(), icon.bytes);
    std::printf("kestrava-mediagen: wrote %zu pictures, 6 themes and 4 sounds into %s\n", pictures.size(), out.string().c_str());
    return 0;
}

int check(const std::filesystem::path& out) {
    int faults = 0;
    auto fail = [&](const std::string& path, const std::string& why) {
        std::fprintf(stderr, "FAULT %s: %s\n", path.c_str(), why.c_str());
        ++faults;
    };
    for (const auto& p : allPictures()) {
        const std::string file = (out / p.path).string();
        if (!std::filesystem::exists(file)) { fail(p.path, "missing"); continue; }
        const std::string bytes = readFile(file);
        if (bytes != encodeGif(quantize(p.image, p.dither))) fail(p.path, "differs from what the generator makes now");
        Indexed decoded;
        std::string why;
        if (!decodeGif(bytes, decoded, why)) { fail(p.path, why); continue; }
        if (decoded.w != p.image.w || decoded.h != p.image.h) fail(p.path, "wrong size");
        const bool sprite = p.path.rfind("gif/Mon", 0) == 0 || p.path.rfind("gif/ready/", 0) == 0;
        if (sprite) {
            if (decoded.w != 61 || decoded.h != 61) fail(p.path, "a monster picture must be 61 x 61");
            if (decoded.transparent < 0) { fail(p.path, "no transparent colour"); continue; }
            int clear = 0;
            for (const auto i : decoded.index) clear += i == decoded.transparent;
            const int total = decoded.w * decoded.h;
            if (decoded.index[0] != decoded.transparent) fail(p.path, "corner not transparent");
            if (clear < total / 4 || clear > total * 9 / 10) fail(p.path, "monster covers " + std::to_string(100 - clear * 100 / total) + "% of its box");
        }
        // Every pixel of the decoded picture matches what was drawn (up to
        // quantisation for the smooth scenes).
        long long error = 0;
        for (int y = 0; y < p.image.h; ++y)
            for (int x = 0; x < p.image.w; ++x) {
                const auto i = static_cast<size_t>(y * p.image.w + x);
                const bool seeThrough = decoded.index[i] == decoded.transparent;
                if (seeThrough != !p.image.solid[i]) { error += 1000000; continue; }
                if (seeThrough) continue;
                const Rgb a = decoded.palette[decoded.index[i]], b = p.image.px[i];
                error += (a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b);
            }
        const double meanError = static_cast<double>(error) / (p.image.w * p.image.h);
        if (meanError > 120.0) fail(p.path, "decoded colours are far from the drawing (mean squared error " + std::to_string(meanError) + ")");
    }
    checkReadyAreOurOwn(fail);
    for (const auto& m : composeAllMusic()) {
        const std::string file = (out / m.path).string();
        if (!std::filesystem::exists(file)) { fail(m.path, "missing"); continue; }
        const std::string bytes = readFile(file);
        if (bytes != m.bytes) fail(m.path, "differs from what the generator makes now");
        std::string why;
        int notes = 0, drums = 0;
        const double seconds = midiDuration(bytes, why, notes, drums);
        if (seconds < 0) { fail(m.path, why); continue; }
        double lo = 120, hi = 185;
        if (m.path == "Midi/laughter.mid") { lo = 160; hi = 240; }
        if (m.path == "Midi/snow0.mid") { lo = 130; hi = 200; }
        if (seconds < lo || seconds > hi) fail(m.path, "plays " + std::to_string(seconds) + " s, outside " + std::to_string(lo) + " to " + std::to_string(hi));
        if (notes < 400) fail(m.path, "only " + std::to_string(notes) + " notes");
        if (drums < 50) fail(m.path, "almost no drums");
        std::printf("%-20s %6.1f s %5d notes (%d drum hits)\n", m.path.c_str(), seconds, notes, drums);
    }
    for (const auto& s : synthesizeAllSounds()) {
        const std::string file = (out / s.path).string();
        if (!std::filesystem::exists(file)) { fail(s.path, "missing"); continue; }
        const std::string b = readFile(file);
        if (b != s.bytes) fail(s.path, "differs from what the generator makes now");
        if (b.size() < 44 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 8, "WAVEfmt ") != 0 || b.compare(36, 4, "data") != 0) {
            fail(s.path, "not a canonical PCM WAV");
            continue;
        }
        auto u16 = [&](size_t i) { return static_cast<unsigned char>(b[i]) | static_cast<unsigned char>(b[i + 1]) << 8; };
        const int rate = u16(24) | u16(26) << 16;
        if (u16(20) != 1 || u16(22) != 1 || u16(34) != 16 || (rate != 22050 && rate != 44100)) fail(s.path, "not 16-bit mono PCM at 22050/44100 Hz");
        const size_t samples = (b.size() - 44) / 2;
        int peak = 0;
        for (size_t i = 0; i < samples; ++i) peak = std::max(peak, std::abs(static_cast<int>(static_cast<std::int16_t>(u16(44 + 2 * i)))));
        if (samples < 2000 || peak < 8000) fail(s.path, "too short or too quiet");
    }
    for (const auto& why : checkIcons(out.parent_path(), KESTRAVA_APP_ID)) fail("icon", why);
    if (faults == 0) std::printf("kestrava-mediagen: every file checks out\n");
    return faults == 0 ? 0 : 1;
}

}  // namespace
}  // namespace mediagen

int main(int argc, char** argv) {
    try {
        if (argc == 2) return mediagen::generate(argv[1]);
        if (argc == 3 && std::string(argv[1]) == "--check") return mediagen::check(argv[2]);
        std::fprintf(stderr, "usage: kestrava-mediagen OUTDIR | kestrava-mediagen --check OUTDIR\n");
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kestrava-mediagen: %s\n", e.what());
        return 1;
    }
}
