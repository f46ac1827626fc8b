/*
 * Turns a pixel function into the bytes of a PNG, JPEG or BMP picture, returned in a std::string.
 * PNG and JPEG go through libpng and libjpeg, while the BMPs are put together byte by byte behind
 * one shared header writer. Each maker reads 0xAARRGGBB values and reorders them into the channel
 * order its format wants.
 */
#include "support/picture_files.h"

#include <jpeglib.h>
#include <png.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

namespace kestrava::testing {
namespace {

// Low byte first, as BMP stores its numbers: 0x1234 is written as 34 12. Bits above the sixteenth
// are dropped.
void put16(std::string& s, std::uint32_t v) {
    s.push_back(static_cast<char>(v & 0xFF));
    s.push_back(static_cast<char>((v >> 8) & 0xFF));
}

void put32(std::string& s, std::uint32_t v) {
    put16(s, v & 0xFFFF);
    put16(s, v >> 16);
}

// The file header and a 40-byte info header of a BMP.
std::string bmpHeaders(int width, int height, int bits, std::uint32_t paletteSize, std::uint32_t pixelBytes) {
    std::string s = "BM";
    // The pixels start after the 14-byte file header, the 40-byte info header and four bytes per
    // palette entry: at 54 without a palette, at 54 + 256 * 4 = 1078 with a full one.
    const std::uint32_t dataAt = 54 + paletteSize * 4;
    put32(s, dataAt + pixelBytes);
    put32(s, 0);
    put32(s, dataAt);
    put32(s, 40);
    put32(s, static_cast<std::uint32_t>(width));
    // A negative height passes the cast as two's complement, so -2 becomes 0xFFFFFFFE, which a BMP
    // reader takes as two rows stored top-down.
    put32(s, static_cast<std::uint32_t>(height));
    put16(s, 1);
    put16(s, static_cast<std::uint32_t>(bits));
    put32(s, 0);
    put32(s, pixelBytes);
    put32(s, 2835);
    put32(s, 2835);
    put32(s, paletteSize);
    put32(s, 0);
    return s;
}

}  // namespace

std::string makePng(int width, int height, const PixelAt& pixel) {
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = pixel(x, y);
            // Puts the bytes in the R, G, B, A order of PNG_FORMAT_RGBA: 0x80102030 gives 10 20 30
            // 80.
            for (int shift : {16, 8, 0, 24}) rgba.push_back(static_cast<std::uint8_t>(p >> shift));
        }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // Without a buffer libpng only works out the size; the second call writes into a string of
    // that size. The row stride of 0 means rows without gaps.
    png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr);
    std::string out(size, '\0');
    png_image_write_to_memory(&image, out.data(), &size, 0, rgba.data(), 0, nullptr);
    out.resize(size);
    return out;
}

std::string makeJpeg(int width, int height, const PixelAt& pixel) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Given a null buffer, libjpeg allocates the memory itself and leaves it to the caller to
    // free.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    // Has to follow jpeg_set_defaults, which sets a quality of its own.
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(static_cast<size_t>(width) * 3);
    while (info.next_scanline < info.image_height) {
        const int y = static_cast<int>(info.next_scanline);
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c) row[static_cast<size_t>(x * 3 + c)] = static_cast<JSAMPLE>(pixel(x, y) >> (16 - 8 * c));
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    // Buffer and size are final only after jpeg_finish_compress. Destroying the compressor does
    // not release the buffer, so it is freed separately once copied.
    std::string out(reinterpret_cast<const char*>(buffer), size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return out;
}

std::string makeBmp24(int width, int height, const PixelAt& pixel) {
    // Rows are padded to a multiple of four bytes: 5 pixels take 15 bytes and a stride of 18 / 4 *
    // 4 = 16.
    const std::uint32_t stride = (static_cast<std::uint32_t>(width) * 3 + 3) / 4 * 4;
    std::string s = bmpHeaders(width, height, 24, 0, stride * static_cast<std::uint32_t>(height));
    for (int y = height - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = pixel(x, y);
            for (int shift : {0, 8, 16}) row.push_back(static_cast<char>(p >> shift));
        }
        row.resize(stride, '\0');
        s += row;
    }
    return s;
}

std::string makeBmp8(int width, int height, const PixelAt& pixel) {
    std::map<std::uint32_t, std::uint8_t> palette;
    std::vector<std::uint8_t> indices;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Without the alpha byte, pixels that differ only in opacity share one palette entry.
            const std::uint32_t p = pixel(x, y) & 0xFFFFFF;
            // The index is the palette's size before the insertion, so the first colour gets 0; a
            // colour seen before keeps its index.
            auto [at, fresh] = palette.try_emplace(p, static_cast<std::uint8_t>(palette.size()));
            indices.push_back(at->second);
        }
    const std::uint32_t stride = (static_cast<std::uint32_t>(width) + 3) / 4 * 4;
    // A negative height: the rows are stored top-down.
    std::string s = bmpHeaders(width, -height, 8, 256, stride * static_cast<std::uint32_t>(height));
    // The header promises 256 entries, so the table is written in full, with black in the unused
    // ones.
    std::vector<std::uint32_t> colours(256, 0);
    for (const auto& [rgb, index] : palette) colours[index] = rgb;
    for (std::uint32_t rgb : colours) put32(s, rgb);
    for (int y = 0; y < height; ++y) {
        std::string row(indices.begin() + y * width, indices.begin() + (y + 1) * width);
        row.resize(stride, '\0');
        s += row;
    }
    return s;
}

}  // namespace kestrava::testing
