/*
 * Turns pictures into GIF and PNG bytes and reads such bytes back into indexed pictures. An Image
 * is first reduced to at most 256 palette entries, one of them set aside for clear pixels if there
 * are any; the Indexed result then goes to either encoder, while a full-colour Image can also go
 * straight to PNG. The decoders are narrow checkers rather than general readers: they return false
 * with a reason for layouts they do not handle, and the output may then be half filled. The file
 * helpers throw instead.
 */
#include "codecs.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <unordered_map>

namespace mediagen {

namespace {

// Packs to 0xRRGGBB, so {1, 2, 3} gives 0x010203. Each channel must lie in 0 to 255, or its bits
// would run into its neighbours.
std::uint32_t packRgb(Rgb c) {
    return static_cast<std::uint32_t>(c.r) << 16 | static_cast<std::uint32_t>(c.g) << 8 | static_cast<std::uint32_t>(c.b);
}

// A set of colours that will share one palette entry. It must not be empty, as its mean is divided
// by its pixel count.
struct Box {
    std::vector<std::pair<std::uint32_t, int>> colors;  // packed colour, pixel count
};

int channel(std::uint32_t c, int ch) { return static_cast<int>((c >> (16 - 8 * ch)) & 0xFF); }

// Starts with all colours in one box, splits the most spread-out box until there are enough, and
// returns the pixel-weighted mean of each. The histogram must not be empty; quantize calls this
// only when there are more colours than room.
std::vector<Rgb> medianCut(const std::map<std::uint32_t, int>& histogram, size_t target) {
    std::vector<Box> boxes(1);
    for (const auto& entry : histogram) boxes[0].colors.push_back(entry);
    while (boxes.size() < target) {
        // Split the box with the largest weighted range.
        size_t best = boxes.size();
        // Two different colours differ in some channel, so a box that can be split scores above 0.
        // The strict comparison below gives ties to the earlier box and channel, which keeps the
        // result repeatable.
        double bestScore = 0;
        int bestChannel = 0;
        for (size_t i = 0; i < boxes.size(); ++i) {
            if (boxes[i].colors.size() < 2) continue;
            for (int ch = 0; ch < 3; ++ch) {
                int lo = 255, hi = 0;
                long long count = 0;
                for (const auto& [c, n] : boxes[i].colors) {
                    lo = std::min(lo, channel(c, ch));
                    hi = std::max(hi, channel(c, ch));
                    count += n;
                }
                // Green counts most and blue least. With 400 pixels and a range of 100, red scores
                // 100 * 1.0 * 20 = 2000, green 2400 and blue 1600.
                const double weight = ch == 1 ? 1.2 : (ch == 0 ? 1.0 : 0.8);
                const double score = (hi - lo) * weight * std::sqrt(static_cast<double>(count));
                if (score > bestScore) {
                    bestScore = score;
                    best = i;
                    bestChannel = ch;
                }
            }
        }
        // Each box is down to a single colour, so the palette stays smaller than the target.
        if (best == boxes.size()) break;
        auto& colors = boxes[best].colors;
        // Equal channel values fall back on the packed colour, so the order, and with it the cut,
        // depends only on the colours.
        std::stable_sort(colors.begin(), colors.end(), [bestChannel](const auto& a, const auto& b) {
            const int ca = channel(a.first, bestChannel), cb = channel(b.first, bestChannel);
            return ca != cb ? ca < cb : a.first < b.first;
        });
        long long total = 0;
        for (const auto& e : colors) total += e.second;
        long long acc = 0;
        size_t cut = 1;
        // Cuts where half the pixels are reached, but stops before the last colour so that both
        // sides keep at least one. Counts 5, 1, 1, 1 cut after the first; counts 1, 1, 1, 5 cut
        // after the third.
        for (size_t i = 0; i < colors.size() - 1; ++i) {
            acc += colors[i].second;
            cut = i + 1;
            if (acc * 2 >= total) break;
        }
        Box other;
        other.colors.assign(colors.begin() + static_cast<std::ptrdiff_t>(cut), colors.end());
        colors.resize(cut);
        // This must come last: colors refers into boxes, and push_back may move the boxes and
        // leave that reference dangling.
        boxes.push_back(std::move(other));
    }
    std::vector<Rgb> palette;
    for (const auto& box : boxes) {
        double r = 0, g = 0, b = 0, n = 0;
        for (const auto& [c, count] : box.colors) {
            r += channel(c, 0) * count;
            g += channel(c, 1) * count;
            b += channel(c, 2) * count;
            n += count;
        }
        palette.push_back({static_cast<int>(std::lround(r / n)), static_cast<int>(std::lround(g / n)), static_cast<int>(std::lround(b / n))});
    }
    return palette;
}

// Thresholds for ordered dithering, each of 0 to 15 once, repeated over the picture every four
// pixels both ways.
const int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

}  // namespace

// Counts the solid colours, builds a palette, then maps each pixel to an entry. Clear pixels stay
// out of the count, so their colours take no room.
Indexed quantize(const Image& im, bool dither) {
    Indexed out;
    out.w = im.w;
    out.h = im.h;
    out.index.assign(static_cast<size_t>(im.w * im.h), 0);
    std::map<std::uint32_t, int> histogram;
    bool anyClear = false;
    for (size_t i = 0; i < im.px.size(); ++i) {
        if (!im.solid[i]) {
            anyClear = true;
            continue;
        }
        ++histogram[packRgb(im.px[i])];
    }
    // A clear pixel needs an index of its own, and an index has to fit in a byte.
    const size_t room = anyClear ? 255 : 256;
    const bool exact = histogram.size() <= room;
    std::vector<Rgb> palette;
    if (exact) {
        // The map is sorted, so the palette runs in ascending packed colour whatever the order of
        // the pixels.
        for (const auto& entry : histogram) palette.push_back(hex(entry.first));
    } else {
        palette = medianCut(histogram, room);
    }
    // A picture without solid pixels still gets one black entry. Clear pixels then have index 1,
    // and the palette is never empty, which decodePng would refuse.
    if (palette.empty()) palette.push_back({0, 0, 0});
    std::unordered_map<std::uint32_t, std::uint8_t> cache;
    // Finds the closest palette entry and remembers it by colour. The remembered answers hold
    // because the palette does not change until all pixels are mapped.
    auto nearest = [&](Rgb c) {
        const std::uint32_t key = packRgb(c);
        if (auto it = cache.find(key); it != cache.end()) return it->second;
        int best = 0;
        long long bestD = -1;
        for (size_t p = 0; p < palette.size(); ++p) {
            const long long dr = c.r - palette[p].r, dg = c.g - palette[p].g, db = c.b - palette[p].b;
            // Squared distance with green weighted most: differences of 2, 1 and 3 give 12 + 4 +
            // 18 = 34. On a tie the lower index wins.
            const long long d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
            if (bestD < 0 || d < bestD) {
                bestD = d;
                best = static_cast<int>(p);
            }
        }
        const auto idx = static_cast<std::uint8_t>(best);
        cache.emplace(key, idx);
        return idx;
    };
    for (int y = 0; y < im.h; ++y)
        for (int x = 0; x < im.w; ++x) {
            const auto i = static_cast<size_t>(y * im.w + x);
            if (!im.solid[i]) {
                // This index is one past the current end; the entry for it is added after the
                // loop, so nearest cannot choose it for a solid pixel.
                out.index[i] = static_cast<std::uint8_t>(palette.size());
                continue;
            }
            Rgb c = im.px[i];
            // With an exact palette each colour has its own entry, and an offset could only push
            // pixels onto a wrong one.
            if (dither && !exact) {
                // The division rounds towards zero, so thresholds 0 to 15 give offsets from -4 to
                // 3. All three channels get the same offset, which shifts brightness rather than
                // hue.
                const int d = (kBayer[y & 3][x & 3] - 8) / 2;
                c = {std::clamp(c.r + d, 0, 255), std::clamp(c.g + d, 0, 255), std::clamp(c.b + d, 0, 255)};
            }
            out.index[i] = nearest(c);
        }
    if (anyClear) {
        out.transparent = static_cast<int>(palette.size());
        palette.push_back({0, 0, 0});
    }
    out.palette = palette;
    return out;
}

namespace {

// Packs codes of varying width into bytes, lowest bit first, the order in which decodeGif takes
// them out.
class BitWriter {
public:
    // The code must fit in the width, or its upper bits would spoil the next one. Fewer than 8
    // bits wait between calls, so a 12-bit code needs at most 19 of the 32. Code 4 and then code
    // 1, both 3 bits wide, leave binary 001100.
    void put(int code, int width) {
        acc_ |= static_cast<std::uint32_t>(code) << bits_;
        bits_ += width;
        while (bits_ >= 8) {
            bytes_.push_back(static_cast<char>(acc_ & 0xFF));
            acc_ >>= 8;
            bits_ -= 8;
        }
    }
    // Fills up the last byte with zero bits. The bytes are kept, so a writer serves for one stream
    // only.
    std::string finish() {
        if (bits_ > 0) bytes_.push_back(static_cast<char>(acc_ & 0xFF));
        acc_ = 0;
        bits_ = 0;
        return bytes_;
    }
private:
    std::string bytes_;
    std::uint32_t acc_ = 0;
    int bits_ = 0;
};

// Low byte first, as GIF wants: 300 becomes 0x2C 0x01. Anything above 16 bits is lost.
void put16(std::string& s, int v) {
    s.push_back(static_cast<char>(v & 0xFF));
    s.push_back(static_cast<char>((v >> 8) & 0xFF));
}

}  // namespace

// Expects a palette of at most 256 entries and every index inside it. The whole picture is written
// as one image block with a global colour table.
std::string encodeGif(const Indexed& pic) {
    int bitsPerColour = 1;
    while ((1 << bitsPerColour) < static_cast<int>(pic.palette.size())) ++bitsPerColour;
    // GIF allows no code size below 2, even for a picture of two colours.
    const int minCode = std::max(2, bitsPerColour);
    std::string s = "GIF89a";
    put16(s, pic.w);
    put16(s, pic.h);
    // Marks a global table and gives its size as an exponent less one. Five colours need 3 bits,
    // so the byte is 0xA2 and the table has 8 entries.
    s.push_back(static_cast<char>(0x80 | ((bitsPerColour - 1) << 4) | (bitsPerColour - 1)));
    s.push_back(static_cast<char>(pic.transparent >= 0 ? pic.transparent : 0));
    s.push_back(0);
    // The table size can only be a power of two, so the places after the palette are filled with
    // black.
    for (int i = 0; i < (1 << bitsPerColour); ++i) {
        const Rgb c = i < static_cast<int>(pic.palette.size()) ? pic.palette[static_cast<size_t>(i)] : Rgb{0, 0, 0};
        s.push_back(static_cast<char>(c.r));
        s.push_back(static_cast<char>(c.g));
        s.push_back(static_cast<char>(c.b));
    }
    if (pic.transparent >= 0) {
        // The length is given because the bytes contain zeros, at which a plain string literal
        // would end.
        s += std::string("\x21\xF9\x04\x01\x00\x00", 6);
        s.push_back(static_cast<char>(pic.transparent));
        s.push_back(0);
    }
    s.push_back(0x2C);
    // The offset is zero and the size that of the screen; decodeGif refuses an image block placed
    // otherwise.
    put16(s, 0);
    put16(s, 0);
    put16(s, pic.w);
    put16(s, pic.h);
    s.push_back(0);
    s.push_back(static_cast<char>(minCode));

    // LZW with variable code width, restarting the table when it is full.
    const int clear = 1 << minCode, end = clear + 1;
    BitWriter bw;
    // Maps a known string plus one more byte to the code of the longer string. Codes stay below
    // 4096, so prefix << 8 | byte is unique and fits in 32 bits.
    std::unordered_map<std::uint32_t, int> table;
    int next = end + 1, width = minCode + 1;
    bw.put(clear, width);
    int prefix = -1;
    for (const std::uint8_t k : pic.index) {
        if (prefix < 0) {
            prefix = k;
            continue;
        }
        const std::uint32_t key = static_cast<std::uint32_t>(prefix) << 8 | k;
        if (auto it = table.find(key); it != table.end()) {
            prefix = it->second;
            continue;
        }
        bw.put(prefix, width);
        if (next < 4096) {
            table.emplace(key, next);
            // The code just given out is the first that needs another bit. With a minimum size of
            // 2, new codes start at 6, and giving out 8 widens from 3 to 4 bits. The decoder's
            // table is one entry behind, so its size is 8 at this same point.
            if (next == (1 << width) && width < 12) ++width;
            ++next;
        } else {
            // The clear code still goes out at the old width, since the reader changes back only
            // after seeing it.
            bw.put(clear, width);
            table.clear();
            next = end + 1;
            width = minCode + 1;
        }
        // The byte that broke the match has not been written yet, so it starts the next string.
        prefix = k;
    }
    // Writes the match still pending. A picture without pixels has none and gets only the clear
    // and end codes.
    if (prefix >= 0) bw.put(prefix, width);
    bw.put(end, width);
    const std::string data = bw.finish();
    // GIF carries data in blocks of at most 255 bytes, each behind its length: 600 bytes become
    // 255, 255 and 90. The zero after the loop ends the chain.
    for (size_t i = 0; i < data.size(); i += 255) {
        const size_t n = std::min<size_t>(255, data.size() - i);
        s.push_back(static_cast<char>(n));
        s.append(data, i, n);
    }
    s.push_back(0);
    s.push_back(0x3B);
    return s;
}

// Walks the blocks, notes a transparent index from the extensions and unpacks the first image
// block, then stops. A wrong signature leaves out as it was; later failures may leave it partly
// filled.
bool decodeGif(const std::string& d, Indexed& out, std::string& why) {
    auto u8 = [&](size_t i) { return static_cast<int>(static_cast<unsigned char>(d[i])); };
    auto u16 = [&](size_t i) { return u8(i) | u8(i + 1) << 8; };
    if (d.size() < 13 || (d.compare(0, 6, "GIF89a") != 0 && d.compare(0, 6, "GIF87a") != 0)) {
        why = "no GIF signature";
        return false;
    }
    out = Indexed{};
    out.w = u16(6);
    out.h = u16(8);
    size_t pos = 13;
    const int flags = u8(10);
    if (flags & 0x80) {
        // The low three bits hold the exponent less one: 0xA2 gives 1 << 3 = 8 entries, 24 bytes.
        const int n = 1 << ((flags & 7) + 1);
        if (d.size() < pos + static_cast<size_t>(3 * n)) {
            why = "short colour table";
            return false;
        }
        for (int i = 0; i < n; ++i) out.palette.push_back({u8(pos + 3 * static_cast<size_t>(i)), u8(pos + 3 * static_cast<size_t>(i) + 1), u8(pos + 3 * static_cast<size_t>(i) + 2)});
        pos += static_cast<size_t>(3 * n);
    }
    while (pos < d.size()) {
        const int tag = u8(pos);
        if (tag == 0x21) {
            if (pos + 2 >= d.size()) break;
            const int label = u8(pos + 1);
            pos += 2;
            // Here pos is at the length byte of the extension, so the flags are one byte on and
            // the transparent index four. The index counts only if the lowest flag bit is set.
            if (label == 0xF9 && pos + 5 < d.size() && (u8(pos + 1) & 1)) out.transparent = u8(pos + 4);
            while (pos < d.size() && u8(pos) != 0) pos += static_cast<size_t>(u8(pos)) + 1;
            ++pos;
        } else if (tag == 0x2C) {
            if (pos + 11 > d.size()) break;
            const int iw = u16(pos + 5), ih = u16(pos + 7);
            if (iw != out.w || ih != out.h || u16(pos + 1) != 0 || u16(pos + 3) != 0) {
                why = "image block does not cover the screen";
                return false;
            }
            pos += 10;
            const int minCode = u8(pos++);
            std::string data;
            while (pos < d.size() && u8(pos) != 0) {
                const size_t n = static_cast<size_t>(u8(pos));
                // append copies only the bytes that exist, so a block cut off by the end of the
                // file is not read beyond it.
                data.append(d, pos + 1, n);
                pos += n + 1;
            }
            const int clear = 1 << minCode, end = clear + 1;
            std::vector<std::pair<int, int>> dict;  // prefix code, last byte
            auto reset = [&] {
                // The clear and end codes get placeholder entries, so that the first string added
                // lands on end + 1, the number the encoder gives it.
                dict.assign(static_cast<size_t>(end + 1), {-1, 0});
                for (int i = 0; i < clear; ++i) dict[static_cast<size_t>(i)] = {-1, i};
            };
            reset();
            // Follows the prefixes back to a single byte, which yields the string last byte first,
            // then reverses it. With entry 6 = {1, 3} it collects 3, 1 and returns 1, 3.
            auto expand = [&](int code) {
                std::string seq;
                while (code >= 0) {
                    seq.push_back(static_cast<char>(dict[static_cast<size_t>(code)].second));
                    code = dict[static_cast<size_t>(code)].first;
                }
                std::reverse(seq.begin(), seq.end());
                return seq;
            };
            int width = minCode + 1, prev = -1;
            size_t bitPos = 0;
            const size_t total = static_cast<size_t>(out.w) * static_cast<size_t>(out.h);
            bool ended = false;
            while (bitPos + static_cast<size_t>(width) <= data.size() * 8) {
                int code = 0;
                for (int b = 0; b < width; ++b, ++bitPos)
                    if (static_cast<unsigned char>(data[bitPos / 8]) & (1 << (bitPos % 8))) code |= 1 << b;
                if (code == clear) {
                    reset();
                    width = minCode + 1;
                    prev = -1;
                    continue;
                }
                if (code == end) {
                    ended = true;
                    break;
                }
                std::string seq;
                if (code < static_cast<int>(dict.size())) {
                    seq = expand(code);
                    // Each new entry is the previous string plus the first byte of this one. After
                    // a clear there is no previous string, so the first code adds nothing.
                    if (prev >= 0) dict.push_back({prev, static_cast<unsigned char>(seq[0])});
                } else if (prev >= 0 && code == static_cast<int>(dict.size())) {
                    // The encoder may use a string right after making it, one step before it is
                    // known here. Such a string begins and ends with the same byte. Pixels 1 1 1
                    // are written as 1, 6: on reading 6 the table has 6 entries, so the string is
                    // 1 followed by 1.
                    const std::string p = expand(prev);
                    dict.push_back({prev, static_cast<unsigned char>(p[0])});
                    seq = p + p[0];
                } else {
                    why = "bad LZW code";
                    return false;
                }
                for (const char c : seq) out.index.push_back(static_cast<std::uint8_t>(c));
                prev = code;
                // Keeps pace with the encoder's widening. At 12 bits the width stays put until a
                // clear code arrives.
                if (static_cast<int>(dict.size()) == (1 << width) && width < 12) ++width;
            }
            if (!ended) {
                why = "LZW data without end code";
                return false;
            }
            // The index list must match width times height, since users of the picture address
            // pixels by row and column.
            if (out.index.size() != total) {
                why = "pixel count " + std::to_string(out.index.size()) + " instead of " + std::to_string(total);
                return false;
            }
            return true;
        } else {
            break;
        }
    }
    why = "no image block";
    return false;
}

namespace {

// Checksum of len bytes starting at from, taken a byte at a time through a table built on the
// first call. The caller must keep the range inside the string.
std::uint32_t crc32(const std::string& s, size_t from, size_t len) {
    static std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320U ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFU;
    for (size_t i = from; i < from + len; ++i) c = table[(c ^ static_cast<unsigned char>(s[i])) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFU;
}

// High byte first, as PNG wants, the opposite of put16.
void put32be(std::string& s, std::uint32_t v) {
    for (int i = 3; i >= 0; --i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void chunk(std::string& png, const char* type, const std::string& data) {
    put32be(png, static_cast<std::uint32_t>(data.size()));
    // Taken after the length is written, because the checksum covers the type and the data but not
    // the length. That is also why 4 is added below; the type must have exactly four characters.
    const size_t start = png.size();
    png += type;
    png += data;
    put32be(png, crc32(png, start, data.size() + 4));
}

// Reducing at each step keeps both sums below 65521, so they cannot overflow and each fits its
// half of the result. The single byte 97 gives 98 in both halves; empty input gives 1.
std::uint32_t adler32(const std::string& raw) {
    std::uint32_t a = 1, b = 0;
    for (const char c : raw) {
        a = (a + static_cast<unsigned char>(c)) % 65521;
        b = (b + a) % 65521;
    }
    return b << 16 | a;
}

// A zlib stream of stored deflate blocks: the pictures are small enough that
// compression is not worth a compressor.
std::string zlibStored(const std::string& raw) {
    std::string z = "\x78\x01";
    // A stored block has a 16-bit length, so 70000 bytes become blocks of 65535 and 4465, with
    // only the second marked last. The test for i == 0 gives empty input its one, empty, final
    // block.
    for (size_t i = 0; i < raw.size() || i == 0; i += 65535) {
        const size_t n = std::min<size_t>(65535, raw.size() - i);
        const bool last = i + n >= raw.size();
        z.push_back(last ? 1 : 0);
        z.push_back(static_cast<char>(n & 0xFF));
        z.push_back(static_cast<char>(n >> 8));
        // The length again with its bits inverted; inflateStored checks that the two together give
        // 0xFFFF.
        z.push_back(static_cast<char>(~n & 0xFF));
        z.push_back(static_cast<char>((~n >> 8) & 0xFF));
        z.append(raw, i, n);
        if (last) break;
    }
    put32be(z, adler32(raw));
    return z;
}

// Signature, header, the chunks between (palette and transparency), the
// image data and the end.
std::string pngFile(int w, int h, char colourType, const std::string& between, const std::string& raw) {
    std::string png = "\x89PNG\r\n\x1a\n";
    std::string ihdr;
    put32be(ihdr, static_cast<std::uint32_t>(w));
    put32be(ihdr, static_cast<std::uint32_t>(h));
    // Built from a list of characters because the zeros would cut a string literal short.
    // decodePng compares these same five bytes, with colour type 3.
    ihdr += std::string{'\x08', colourType, '\x00', '\x00', '\x00'};
    chunk(png, "IHDR", ihdr);
    png += between;
    chunk(png, "IDAT", zlibStored(raw));
    chunk(png, "IEND", "");
    return png;
}

}  // namespace

std::string encodePng(const Image& im) {
    std::string raw;
    for (int y = 0; y < im.h; ++y) {
        // Every PNG row starts with a filter byte, and 0 means the bytes are stored as they are. A
        // 2 by 2 picture thus takes 2 * (1 + 6) = 14 bytes. Clear pixels are not marked in this
        // form.
        raw.push_back(0);
        for (int x = 0; x < im.w; ++x) {
            const Rgb c = im.get(x, y);
            raw.push_back(static_cast<char>(c.r));
            raw.push_back(static_cast<char>(c.g));
            raw.push_back(static_cast<char>(c.b));
        }
    }
    return pngFile(im.w, im.h, 2, "", raw);
}

std::string encodePng(const Indexed& pic) {
    std::string raw;
    for (int y = 0; y < pic.h; ++y) {
        raw.push_back(0);
        raw.append(pic.index.begin() + y * pic.w, pic.index.begin() + (y + 1) * pic.w);
    }
    std::string palette, alpha, between;
    for (const Rgb c : pic.palette)
        palette += std::string{static_cast<char>(c.r), static_cast<char>(c.g), static_cast<char>(c.b)};
    // The palette must stand before the transparency chunk, and both before the image data.
    chunk(between, "PLTE", palette);
    if (pic.transparent >= 0) {
        // One alpha value for each entry up to the transparent one; entries after it count as
        // opaque. Index 2 gives FF FF 00.
        alpha.assign(static_cast<size_t>(pic.transparent) + 1, '\xFF');
        alpha.back() = 0;
        chunk(between, "tRNS", alpha);
    }
    return pngFile(pic.w, pic.h, 3, between, raw);
}

namespace {

std::uint32_t get32be(const std::string& s, size_t i) {
    std::uint32_t v = 0;
    for (size_t k = 0; k < 4; ++k) v = v << 8 | static_cast<unsigned char>(s[i + k]);
    return v;
}

// The bytes of a zlib stream made of stored deflate blocks, as zlibStored
// writes it; a compressed block is refused, not decoded.
bool inflateStored(const std::string& z, std::string& raw, std::string& why) {
    auto u16 = [&](size_t i) {
        return static_cast<size_t>(static_cast<unsigned char>(z[i]) | static_cast<unsigned char>(z[i + 1]) << 8);
    };
    // The reason is set before each check, so a plain return false carries the right one. After
    // success it still holds the last reason, so it means something only when the result is false.
    why = "bad zlib header";
    if (z.size() < 6 || z[0] != '\x78') return false;
    for (size_t pos = 2;;) {
        why = "truncated deflate block";
        if (pos + 5 > z.size()) return false;
        const int head = static_cast<unsigned char>(z[pos]);
        why = "compressed deflate block";
        // These two bits give the block type, and 0 is stored. Stored blocks end on whole bytes,
        // which lets pos move in bytes throughout.
        if ((head & 6) != 0) return false;
        const size_t n = u16(pos + 1), check = u16(pos + 3);
        why = "bad stored block";
        if ((n ^ check) != 0xFFFF || pos + 5 + n > z.size()) return false;
        raw.append(z, pos + 5, n);
        pos += 5 + n;
        // The lowest bit marks the last block; the checksum of all the bytes unpacked follows it
        // directly.
        if (head & 1) {
            std::string expected;
            put32be(expected, adler32(raw));
            why = "zlib checksum wrong";
            return pos + 4 <= z.size() && z.compare(pos, 4, expected) == 0;
        }
    }
}

}  // namespace

// Gathers the chunks first and interprets them afterwards. Takes only 8-bit indexed pictures with
// unfiltered rows in stored blocks, the form the indexed encodePng writes.
bool decodePng(const std::string& data, Indexed& out, std::string& why) {
    auto fail = [&](const char* reason) {
        why = reason;
        return false;
    };
    if (data.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return fail("no PNG signature");
    std::string ihdr, palette, alpha, z;
    bool ended = false;
    for (size_t pos = 8; !ended;) {
        // Length, type and checksum take 12 bytes even when a chunk is empty. The loop ends only
        // at IEND, so a file without it fails here once the bytes run out.
        if (pos + 12 > data.size()) return fail("truncated chunk");
        const size_t len = get32be(data, pos);
        if (pos + 12 + len > data.size()) return fail("truncated chunk");
        if (crc32(data, pos + 4, len + 4) != get32be(data, pos + 8 + len)) return fail("chunk checksum wrong");
        const std::string type = data.substr(pos + 4, 4), body = data.substr(pos + 8, len);
        // Image data may be spread over several chunks that form one stream, so it is joined;
        // chunk types not named here are skipped.
        if (type == "IHDR") ihdr = body;
        else if (type == "PLTE") palette = body;
        else if (type == "tRNS") alpha = body;
        else if (type == "IDAT") z += body;
        ended = type == "IEND";
        pos += 12 + len;
    }
    if (ihdr.size() != 13 || ihdr.compare(8, 5, std::string{'\x08', '\x03', '\x00', '\x00', '\x00'}) != 0)
        return fail("not an 8-bit indexed, non-interlaced PNG");
    out.w = static_cast<int>(get32be(ihdr, 0));
    out.h = static_cast<int>(get32be(ihdr, 4));
    if (palette.empty() || palette.size() % 3 != 0 || palette.size() > 768) return fail("bad palette");
    out.palette.clear();
    for (size_t i = 0; i < palette.size(); i += 3)
        out.palette.push_back({static_cast<unsigned char>(palette[i]), static_cast<unsigned char>(palette[i + 1]),
                               static_cast<unsigned char>(palette[i + 2])});
    out.transparent = -1;
    // Only an alpha of 0 counts as transparent, and the last such entry wins; partly transparent
    // entries are taken as opaque.
    for (size_t i = 0; i < alpha.size(); ++i)
        if (alpha[i] == 0) out.transparent = static_cast<int>(i);
    std::string raw;
    if (!inflateStored(z, raw, why)) return false;
    const auto rowBytes = static_cast<size_t>(out.w) + 1;
    // Checked before the rows are walked, so that each step of rowBytes lands on a filter byte and
    // no row runs past the end.
    if (raw.size() != rowBytes * static_cast<size_t>(out.h)) return fail("image data has the wrong length");
    out.index.clear();
    for (size_t row = 0; row < raw.size(); row += rowBytes) {
        if (raw[row] != 0) return fail("filtered row");
        for (size_t x = 1; x < rowBytes; ++x) {
            const auto i = static_cast<std::uint8_t>(raw[row + x]);
            // A byte can name an entry beyond a short palette; refusing it here means every index
            // in a finished picture can be looked up.
            if (i >= out.palette.size()) return fail("pixel outside the palette");
            out.index.push_back(i);
        }
    }
    return true;
}

// Writes to a neighbouring .part file and renames it over the target, so the final name does not
// show a file still being written. A failed write throws and leaves the .part file behind.
void writeFile(const std::string& path, const std::string& bytes) {
    const std::filesystem::path p(path);
    // A bare file name has no parent path, and there is then no folder to create.
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
    const std::filesystem::path tmp = p.string() + ".part";
    {
        // The enclosing block closes the stream, and so hands over what it still buffers, before
        // the rename.
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!f) throw std::runtime_error("cannot write " + tmp.string());
    }
    std::filesystem::rename(tmp, p);
}

// Reads in binary, so the bytes come back unchanged. An empty file gives an empty string; only a
// file that cannot be opened throws.
std::string readFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f) throw std::runtime_error("cannot read " + path);
    std::ostringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

}  // namespace mediagen
