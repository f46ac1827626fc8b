/*
 * Writes a picture as a single-frame GIF held in a string. encodeGif counts the opaque colours,
 * medianCut reduces them to a palette, and nearest maps each distinct colour to an index, with the
 * index after the last colour kept for clear pixels. giflib then encodes the indices row by row
 * and hands its output to appendBytes, which adds it to the result string.
 */
#include "gif_encoder.h"

#include <gif_lib.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace kestrava::import {
namespace {

constexpr int kMostColours = 255;  // the 256th index is the transparent one

// A GIF pixel is either clear or solid, so alpha is cut at the middle: 127 is clear, 128 is
// opaque.
bool opaque(std::uint32_t argb) { return (argb >> 24) >= 128; }
// Channel 0 is red, 1 green and 2 blue, at shifts of 16, 8 and 0.
int channel(std::uint32_t rgb, int ch) { return static_cast<int>((rgb >> (16 - 8 * ch)) & 0xFF); }

// A set of colours with their pixel counts, cut in two along its widest
// channel until there are as many sets as palette entries.
using Box = std::vector<std::pair<std::uint32_t, int>>;

// Returns the channel with the largest spread and puts that spread in range; a tie goes to the
// earlier channel. The box must not be empty, since the iterators found are dereferenced.
int widest(const Box& box, int& range) {
    int best = 0;
    range = -1;
    for (int ch = 0; ch < 3; ++ch) {
        auto [lo, hi] = std::minmax_element(box.begin(), box.end(), [ch](const auto& a, const auto& b) { return channel(a.first, ch) < channel(b.first, ch); });
        const int r = channel(hi->first, ch) - channel(lo->first, ch);
        if (r > range) range = r, best = ch;
    }
    return best;
}

// Gives at most kMostColours entries, and none when no pixel is opaque.
std::vector<std::uint32_t> medianCut(const std::map<std::uint32_t, int>& counts) {
    // Few enough colours are kept as they are, each a box of its own.
    std::vector<Box> boxes;
    if (counts.size() <= static_cast<size_t>(kMostColours)) {
        for (const auto& colour : counts) boxes.push_back({colour});
    } else {
        boxes.push_back(Box(counts.begin(), counts.end()));
        while (boxes.size() < static_cast<size_t>(kMostColours)) {
            // Cut the box that spreads widest (weighted by how many colours it holds).
            size_t pick = boxes.size();
            long long pickScore = 0;
            int pickChannel = 0;
            for (size_t i = 0; i < boxes.size(); ++i) {
                // A box of one colour cannot be cut.
                if (boxes[i].size() < 2) continue;
                int range = 0;
                const int ch = widest(boxes[i], range);
                // A spread of 10 over 50 colours scores 500 and is cut before a spread of 100 over
                // 4 colours, which scores 400.
                const long long score = static_cast<long long>(range) * static_cast<long long>(boxes[i].size());
                if (score > pickScore) pickScore = score, pick = i, pickChannel = ch;
            }
            if (pick == boxes.size()) break;
            Box& box = boxes[pick];
            std::sort(box.begin(), box.end(), [pickChannel](const auto& a, const auto& b) { return channel(a.first, pickChannel) < channel(b.first, pickChannel); });
            // Both halves are non-empty because the box holds at least two colours; five split
            // into two and three. The split must be finished before push_back, which may move the
            // boxes and leave the reference dangling.
            Box upper(box.begin() + static_cast<std::ptrdiff_t>(box.size() / 2), box.end());
            box.resize(box.size() / 2);
            boxes.push_back(std::move(upper));
        }
    }
    std::vector<std::uint32_t> palette;
    for (const Box& box : boxes) {
        long long sum[3] = {}, n = 0;
        for (const auto& [rgb, count] : box) {
            for (int ch = 0; ch < 3; ++ch) sum[ch] += static_cast<long long>(channel(rgb, ch)) * count;
            n += count;
        }
        if (n == 0) continue;
        // The average is weighted by pixel count, and adding n / 2 rounds it: red 10 three times
        // and 20 once gives (50 + 2) / 4 = 13. A box of a single colour gives back exactly that
        // colour.
        palette.push_back(static_cast<std::uint32_t>((sum[0] + n / 2) / n) << 16 | static_cast<std::uint32_t>((sum[1] + n / 2) / n) << 8 |
                          static_cast<std::uint32_t>((sum[2] + n / 2) / n));
    }
    return palette;
}

// Compares squared distances in RGB and keeps the lowest index on a tie. The palette is never
// empty here, as encodeGif asks only for opaque pixels, and these put at least one colour in it.
GifByteType nearest(const std::vector<std::uint32_t>& palette, std::uint32_t rgb) {
    size_t best = 0;
    long long bestDistance = -1;
    for (size_t i = 0; i < palette.size(); ++i) {
        long long d = 0;
        for (int ch = 0; ch < 3; ++ch) {
            const long long diff = channel(rgb, ch) - channel(palette[i], ch);
            d += diff * diff;
        }
        if (bestDistance < 0 || d < bestDistance) bestDistance = d, best = i;
    }
    return static_cast<GifByteType>(best);
}

// The output callback for giflib. UserData is the string given to EGifOpen, and returning n
// reports that all bytes were taken.
int appendBytes(GifFileType* gif, const GifByteType* bytes, int n) {
    static_cast<std::string*>(gif->UserData)->append(reinterpret_cast<const char*>(bytes), static_cast<size_t>(n));
    return n;
}

// Closes the GIF if the function is left early; on the normal path encodeGif releases the pointer
// and closes it itself to see the result.
struct GifCloser {
    void operator()(GifFileType* gif) const {
        int error = 0;
        EGifCloseFile(gif, &error);
    }
};

struct MapFreer {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};

}  // namespace

Result<std::string> encodeGif(const Picture& picture) {
    const Pixels& pixels = picture.pixels();
    std::map<std::uint32_t, int> counts;
    for (std::uint32_t p : pixels)
        if (opaque(p)) ++counts[p & 0xFFFFFF];
    const std::vector<std::uint32_t> palette = medianCut(counts);
    // With three colours at 0 to 2 this is 3; with a full palette it is 255, which still fits a
    // byte.
    const int transparent = static_cast<int>(palette.size());

    // giflib wants a power of two as the map size, so the map has 256 entries however few are
    // used.
    std::unique_ptr<ColorMapObject, MapFreer> map(GifMakeMapObject(256, nullptr));
    if (!map) return Result<std::string>::fail("no memory for a GIF palette");
    for (size_t i = 0; i < palette.size(); ++i)
        map->Colors[i] = {static_cast<GifByteType>(channel(palette[i], 0)), static_cast<GifByteType>(channel(palette[i], 1)),
                          static_cast<GifByteType>(channel(palette[i], 2))};

    std::vector<GifByteType> indices(pixels.size());
    std::map<std::uint32_t, GifByteType> chosen;
    for (size_t i = 0; i < indices.size(); ++i) {
        const std::uint32_t p = pixels[i];
        if (!opaque(p)) {
            indices[i] = static_cast<GifByteType>(transparent);
            continue;
        }
        // Remembers the answer per colour, so the palette is searched once for each distinct
        // colour, not for each pixel.
        auto [at, fresh] = chosen.try_emplace(p & 0xFFFFFF, 0);
        if (fresh) at->second = nearest(palette, p & 0xFFFFFF);
        indices[i] = at->second;
    }

    std::string out;
    int error = 0;
    // giflib keeps the address of out, so the string is declared first and outlives the handle.
    std::unique_ptr<GifFileType, GifCloser> gif(EGifOpen(&out, appendBytes, &error));
    if (!gif) return Result<std::string>::fail(std::string("cannot start a GIF: ") + GifErrorString(error));
    // True selects GIF89a, the version that has the graphics control extension used for
    // transparency.
    EGifSetGifVersion(gif.get(), true);
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSAL_UNSPECIFIED;
    control.DelayTime = 0;
    control.TransparentColor = transparent;
    GifByteType extension[4];
    const size_t extensionSize = EGifGCBToExtension(&control, extension);
    // The order matters: the extension applies to the image that follows it, and the screen comes
    // before both. The chain stops at the first failure.
    bool written = EGifPutScreenDesc(gif.get(), picture.width, picture.height, 8, 0, map.get()) == GIF_OK &&
                   EGifPutExtension(gif.get(), GRAPHICS_EXT_FUNC_CODE, static_cast<int>(extensionSize), extension) == GIF_OK &&
                   EGifPutImageDesc(gif.get(), 0, 0, picture.width, picture.height, false, nullptr) == GIF_OK;
    for (int y = 0; written && y < picture.height; ++y)
        written = EGifPutLine(gif.get(), indices.data() + static_cast<size_t>(y) * static_cast<size_t>(picture.width), picture.width) == GIF_OK;
    // Read before closing, because EGifCloseFile frees the structure.
    const int failure = gif->Error;
    // Released so that GifCloser does not close it a second time. Closing also writes the end of
    // the file, so its result decides success too.
    GifFileType* finished = gif.release();
    if (EGifCloseFile(finished, &error) != GIF_OK) written = false;
    // An error from writing is reported ahead of one from closing.
    if (!written) return Result<std::string>::fail(std::string("cannot write the GIF: ") + GifErrorString(failure ? failure : error));
    return Result<std::string>::ok(std::move(out));
}

}  // namespace kestrava::import
