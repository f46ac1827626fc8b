// PNG through libpng's simplified reader, which turns every kind of PNG
// (palette, grey, 16-bit, with or without alpha) into 8-bit BGRA.
#include <png.h>

#include <cstring>

#include "image_decoders.h"

namespace kestrava::import {

Result<Picture> decodePng(std::string_view bytes) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        return Result<Picture>::fail(std::string("a broken PNG picture: ") + image.message);
    if (!pictureSizeAllowed(image.width, image.height)) {
        png_image_free(&image);
        return Result<Picture>::fail("a PNG picture too large to read");
    }
    // Little-endian BGRA bytes are the 0xAARRGGBB words of a picture.
    image.format = PNG_FORMAT_BGRA;
    Pixels pixels(static_cast<size_t>(image.width) * image.height);
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr))
        return Result<Picture>::fail(std::string("a broken PNG picture: ") + image.message);
    return Result<Picture>::ok(Picture::of("", static_cast<int>(image.width), static_cast<int>(image.height), std::move(pixels)));
}

}  // namespace kestrava::import

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "BGRA bytes read as 0xAARRGGBB words only on a little-endian machine");
