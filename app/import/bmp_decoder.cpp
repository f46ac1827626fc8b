// BMP read by hand: the Windows and OS/2 headers, 1, 4 and 8 bits with a
// palette, 16, 24 and 32 bits plain or with bit masks, stored bottom-up or
// top-down. Run-length compressed files are refused.
#include <array>
#include <cstdint>

#include "image_decoders.h"

namespace kestrava::import {
namespace {

// Little-endian reads at absolute offsets in the file. The reads check no bounds themselves, so a
// caller must first cover the range with has.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}
    // Comparing n with what is left, instead of adding at and n, cannot overflow. With 54 bytes,
    // has(50, 8) compares 8 with 4 and fails.
    bool has(size_t at, size_t n) const { return at <= bytes_.size() && n <= bytes_.size() - at; }
    // The cast to unsigned char keeps a byte such as 0xFF from being sign-extended to 0xFFFFFFFF
    // where char is signed.
    std::uint32_t u8(size_t at) const { return static_cast<unsigned char>(bytes_[at]); }
    std::uint32_t u16(size_t at) const { return u8(at) | u8(at + 1) << 8; }
    std::uint32_t u32(size_t at) const { return u16(at) | u16(at + 2) << 16; }

private:
    std::string_view bytes_;
};

// A channel given by a bit mask, widened to 8 bits.
struct Channel {
    std::uint32_t mask = 0;
    int shift = 0;
    int bits = 0;

    explicit Channel(std::uint32_t m) : mask(m) {
        // A zero mask marks an absent channel; without this return the search for its lowest set
        // bit would never find one.
        if (!mask) return;
        while (!((mask >> shift) & 1u)) ++shift;
        while (bits < 32 - shift && ((mask >> (shift + bits)) & 1u)) ++bits;
    }
    std::uint32_t of(std::uint32_t value) const {
        if (!mask) return 0;
        const std::uint32_t v = (value & mask) >> shift;
        const std::uint32_t top = (1u << bits) - 1;
        // Wide channels drop their low bits, narrow ones are scaled so that their maximum becomes
        // 255: in five bits 31 gives 255 and 16 gives 16 * 255 / 31 = 131.
        return bits >= 8 ? v >> (bits - 8) : v * 255 / top;
    }
};

// The sizes are long long so that the lowest 32-bit height can be negated without overflow.
struct Header {
    long long width = 0, height = 0;
    bool topDown = false;
    int bitsPerPixel = 0;
    std::uint32_t compression = 0;
    std::uint32_t masks[4] = {};  // red, green, blue, alpha
    size_t paletteAt = 0;
    size_t paletteEntrySize = 4;
    size_t paletteCount = 0;
};

constexpr std::uint32_t kPlain = 0, kBitFields = 3, kAlphaBitFields = 6;

// Checks the length field first, then that the whole info header is there, which covers the fixed
// offsets read below. The height comes back positive, with its sign kept in topDown.
Result<Header> readHeader(const Reader& in) {
    auto broken = [](const char* why) { return Result<Header>::fail(std::string("a broken BMP picture: ") + why); };
    if (!in.has(14, 4)) return broken("too short");
    Header h;
    const std::uint32_t infoSize = in.u32(14);
    if (!in.has(14, infoSize)) return broken("too short");
    if (infoSize == 12) {  // OS/2: 16-bit sizes, three-byte palette entries
        // These sizes are unsigned, so this form is stored bottom-up, and its compression stays at
        // the default, kPlain.
        h.width = in.u16(18);
        h.height = in.u16(20);
        h.bitsPerPixel = static_cast<int>(in.u16(24));
        h.paletteEntrySize = 3;
    } else if (infoSize >= 40) {
        h.width = static_cast<std::int32_t>(in.u32(18));
        h.height = static_cast<std::int32_t>(in.u32(22));
        h.bitsPerPixel = static_cast<int>(in.u16(28));
        h.compression = in.u32(30);
        h.paletteCount = in.u32(46);
        if (h.compression == kBitFields || h.compression == kAlphaBitFields) {
            // The masks follow a 40-byte header, or are part of a longer one.
            const size_t at = 54;
            // A fourth mask fits inside the header from 56 bytes on, which is 40 plus four masks
            // of 4 bytes.
            const int count = h.compression == kAlphaBitFields || infoSize >= 56 ? 4 : 3;
            if (!in.has(at, 4 * static_cast<size_t>(count))) return broken("its bit masks are missing");
            for (int i = 0; i < count; ++i) h.masks[i] = in.u32(at + 4 * static_cast<size_t>(i));
        }
    } else {
        return broken("an unknown header");
    }
    if (h.height < 0) {
        h.topDown = true;
        h.height = -h.height;
    }
    if (h.compression != kPlain && h.compression != kBitFields && h.compression != kAlphaBitFields)
        return Result<Header>::fail("a compressed BMP picture, which cannot be read");
    // Only masks that follow a 40-byte header push the palette back, to 14 + 40 + 12 = 66 for
    // three of them. In a longer header they are already counted in infoSize.
    h.paletteAt = 14 + infoSize + (h.compression == kBitFields && infoSize == 40 ? 12 : 0) +
                  (h.compression == kAlphaBitFields && infoSize == 40 ? 16 : 0);
    // A count of zero stands for a full palette, so 4 bits give 16 entries.
    if (h.bitsPerPixel <= 8 && h.paletteCount == 0) h.paletteCount = size_t{1} << h.bitsPerPixel;
    return Result<Header>::ok(h);
}

}  // namespace

Result<Picture> decodeBmp(std::string_view bytes) {
    const Reader in(bytes);
    auto header = readHeader(in);
    if (!header) return Result<Picture>::fail(header.error());
    const Header& h = header.value();
    const int bpp = h.bitsPerPixel;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
        return Result<Picture>::fail("a BMP picture of " + std::to_string(bpp) + " bits a pixel, which cannot be read");
    // Tested before the size is used to work out the stride and to allocate the pixels.
    if (!pictureSizeAllowed(h.width, h.height)) return Result<Picture>::fail("a BMP picture of an unusable size");

    // Entries the file does not supply stay 0, so a pixel whose index lies past the stored palette
    // comes out fully transparent instead of reading out of bounds.
    std::array<std::uint32_t, 256> palette{};
    if (bpp <= 8) {
        // The file's count may be larger than the array and is capped at 256.
        const size_t count = std::min<size_t>(h.paletteCount, palette.size());
        if (!in.has(h.paletteAt, count * h.paletteEntrySize)) return Result<Picture>::fail("a broken BMP picture: its palette is cut short");
        for (size_t i = 0; i < count; ++i) {
            const size_t at = h.paletteAt + i * h.paletteEntrySize;
            // Entries are stored blue, green, red. A fourth byte is skipped and the colour is made
            // opaque.
            palette[i] = 0xFF000000u | in.u8(at + 2) << 16 | in.u8(at + 1) << 8 | in.u8(at);
        }
    }
    // Plain 16 and 32 bits have fixed layouts (5-5-5, and 8-8-8 with an
    // unused byte).
    std::uint32_t masks[4] = {h.masks[0], h.masks[1], h.masks[2], h.masks[3]};
    if (h.compression == kPlain && bpp == 16) masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F;
    if (h.compression == kPlain && bpp == 32) masks[0] = 0xFF0000, masks[1] = 0xFF00, masks[2] = 0xFF;
    const Channel red(masks[0]), green(masks[1]), blue(masks[2]), alpha(masks[3]);

    const size_t dataAt = in.u32(10);
    // Rows are padded to a multiple of 4 bytes: 3 pixels of 24 bits are 72 bits, and (72 + 31) /
    // 32 * 4 = 12 bytes, of which 9 are used.
    const size_t stride = (static_cast<size_t>(h.width) * static_cast<size_t>(bpp) + 31) / 32 * 4;
    // This one test covers the pixel reads in the loops below, which do not check again.
    if (!in.has(dataAt, stride * static_cast<size_t>(h.height))) return Result<Picture>::fail("a broken BMP picture: its pixels are cut short");

    Pixels pixels(static_cast<size_t>(h.width) * static_cast<size_t>(h.height));
    bool anyAlpha = false;
    for (long long row = 0; row < h.height; ++row) {
        // In a bottom-up file the first output row is the last stored line.
        const size_t line = dataAt + stride * static_cast<size_t>(h.topDown ? row : h.height - 1 - row);
        for (long long x = 0; x < h.width; ++x) {
            std::uint32_t pixel = 0;
            if (bpp <= 8) {
                const size_t bit = static_cast<size_t>(x) * static_cast<size_t>(bpp);
                // The leftmost pixel sits in the highest bits. At 4 bits, x = 1 gives bit 4 and a
                // shift of 8 - 4 - 4 = 0, the low half of byte 0; at 1 bit, x = 10 is in byte 1
                // with a shift of 5.
                const std::uint32_t index = (in.u8(line + bit / 8) >> (8 - bpp - bit % 8)) & ((1u << bpp) - 1);
                pixel = palette[index];
            } else if (bpp == 24) {
                const size_t at = line + static_cast<size_t>(x) * 3;
                pixel = 0xFF000000u | in.u8(at + 2) << 16 | in.u8(at + 1) << 8 | in.u8(at);
            } else {
                const std::uint32_t v = bpp == 16 ? in.u16(line + static_cast<size_t>(x) * 2) : in.u32(line + static_cast<size_t>(x) * 4);
                // Without an alpha mask the pixel is opaque, so the unused bits of plain layouts
                // do not matter.
                const std::uint32_t a = masks[3] ? alpha.of(v) : 255;
                anyAlpha = anyAlpha || a != 0;
                pixel = a << 24 | red.of(v) << 16 | green.of(v) << 8 | blue.of(v);
            }
            pixels[static_cast<size_t>(row * h.width + x)] = pixel;
        }
    }
    // An alpha mask whose every pixel is clear is a writer's unused byte, not
    // an invisible picture.
    if (masks[3] && !anyAlpha)
        for (auto& pixel : pixels) pixel |= 0xFF000000u;
    return Result<Picture>::ok(Picture::of("", static_cast<int>(h.width), static_cast<int>(h.height), std::move(pixels)));
}

}  // namespace kestrava::import
