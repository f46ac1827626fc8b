#include "media/gif.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "ui/game_folder.h"

namespace kestrava {
namespace {

struct MemoryReader {
    std::string_view bytes;
    size_t pos = 0;
};

int readFromMemory(GifFileType* gif, GifByteType* out, int want) {
    auto* reader = static_cast<MemoryReader*>(gif->UserData);
    size_t n = std::min(static_cast<size_t>(want), reader->bytes.size() - reader->pos);
    std::memcpy(out, reader->bytes.data() + reader->pos, n);
    reader->pos += n;
    return static_cast<int>(n);
}

}  // namespace

Result<Picture> decodeGif(std::string_view bytes, std::string source) {
    MemoryReader reader{bytes};
    int error = 0;
    GifFileType* gif = DGifOpen(&reader, readFromMemory, &error);
    if (!gif) return Result<Picture>::fail(source + ": not a GIF picture");
    struct Closer {
        GifFileType* g;
        ~Closer() { int e = 0; DGifCloseFile(g, &e); }
    } closer{gif};
    if (DGifSlurp(gif) != GIF_OK || gif->ImageCount < 1)
        return Result<Picture>::fail(source + ": a broken GIF picture");
    const int width = gif->SWidth, height = gif->SHeight;
    if (width <= 0 || height <= 0 || width > 4096 || height > 4096)
        return Result<Picture>::fail(source + ": a GIF picture of an unusable size");

    SavedImage& image = gif->SavedImages[0];
    const ColorMapObject* colours = image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
    if (!colours) return Result<Picture>::fail(source + ": a GIF picture without colours");
    int transparent = NO_TRANSPARENT_COLOR;
    GraphicsControlBlock gcb;
    if (DGifSavedExtensionToGCB(gif, 0, &gcb) == GIF_OK) transparent = gcb.TransparentColor;

    // What the pixels are made from, kept until they are first asked for:
    // the frame's palette indexes (taken over from the decoder, not copied),
    // where the frame lies on the screen, and each index as the pixel it
    // becomes (the transparent index and indexes past the palette clear).
    struct Frame {
        std::shared_ptr<GifByteType> indexes;
        int left, top, width, height;  // the frame, as the file places it
        int screenWidth;
        std::uint32_t colourOf[256] = {};
    };
    auto frame = std::make_shared<Frame>();
    frame->indexes = std::shared_ptr<GifByteType>(image.RasterBits, [](GifByteType* bits) { std::free(bits); });
    image.RasterBits = nullptr;  // now the frame's, not the decoder's
    frame->left = image.ImageDesc.Left;
    frame->top = image.ImageDesc.Top;
    frame->width = image.ImageDesc.Width;
    frame->height = image.ImageDesc.Height;
    frame->screenWidth = width;
    for (int i = 0; i < std::min(colours->ColorCount, 256); ++i) {
        if (i == transparent) continue;
        const GifColorType& c = colours->Colors[i];
        frame->colourOf[i] = 0xFF000000u | (static_cast<std::uint32_t>(c.Red) << 16) | (static_cast<std::uint32_t>(c.Green) << 8) | c.Blue;
    }

    // The part of the frame inside the screen.
    const int left = std::max(frame->left, 0), right = std::min(frame->left + frame->width, width);
    const int top = std::max(frame->top, 0), bottom = std::min(frame->top + frame->height, height);
    auto rowOf = [f = frame.get(), left](int py) {
        return f->indexes.get() + static_cast<size_t>(py - f->top) * static_cast<size_t>(f->width) + (left - f->left);
    };
    // Opaque when the frame covers the screen with colours alone.
    bool opaque = left == 0 && top == 0 && right == width && bottom == height;
    for (int py = top; opaque && py < bottom; ++py) {
        const GifByteType* from = rowOf(py);
        for (int px = left; px < right; ++px)
            if (frame->colourOf[*from++] == 0) {
                opaque = false;
                break;
            }
    }
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    auto make = [frame, left, right, top, bottom, rowOf, count] {
        Pixels pixels(count, 0x00000000u);
        for (int py = top; py < bottom; ++py) {
            const GifByteType* from = rowOf(py);
            std::uint32_t* to = pixels.data() + static_cast<size_t>(py) * static_cast<size_t>(frame->screenWidth);
            for (int px = left; px < right; ++px) to[px] = frame->colourOf[*from++];
        }
        return pixels;
    };
    Picture picture{std::move(source), width, height, std::make_shared<const PictureData>(std::move(make), count, opaque)};
    return Result<Picture>::ok(std::move(picture));
}

Result<Picture> loadPicture(const GameFolder& folder, std::string_view path) {
    auto bytes = folder.read(path);
    if (!bytes) return Result<Picture>::fail(bytes.error());
    return decodeGif(bytes.value(), std::string(path));
}

}  // namespace kestrava
