/*
 * Hands the whole file to the decoder whose signature it opens with; no file matches two, so the
 * tests' order is free.
 */
#include "image_decoders.h"

#include "media/gif.h"

namespace kestrava::import {

Result<Picture> decodeImage(std::string_view bytes) {
    if (bytes.starts_with("\x89PNG\r\n\x1a\n")) return decodePng(bytes);
    if (bytes.starts_with("\xFF\xD8\xFF")) return decodeJpeg(bytes);
    if (bytes.starts_with("GIF87a") || bytes.starts_with("GIF89a")) return decodeGif(bytes, "");
    if (bytes.starts_with("BM")) return decodeBmp(bytes);
    // Empty or one-byte input matches no signature and ends here too.
    return Result<Picture>::fail("not a PNG, JPEG, GIF or BMP picture");
}

}  // namespace kestrava::import
