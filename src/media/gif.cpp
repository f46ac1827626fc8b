#include "media/gif.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>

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

    const SavedImage& image = gif->SavedImages[0];
    const ColorMapObject* colours = image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
    if (!colours) return Result<Picture>::fail(source + ": a GIF picture without colours");
    int transparent = NO_TRANSPARENT_COLOR;
    GraphicsControlBlock gcb;
    if (DGifSavedExtensionToGCB(gif, 0, &gcb) == GIF_OK) transparent = gcb.TransparentColor;

    // Each palette index as the pixel it becomes; the transparent index and
    // indexes past the palette stay clear.
    std::uint32_t colourOf[256] = {};
    for (int i = 0; i < std::min(colours->ColorCount, 256); ++i) {
        if (i == transparent) continue;
        const GifColorType& c = colours->Colors[i];
        colourOf[i] = 0xFF000000u | (static_cast<std::uint32_t>(c.Red) << 16) | (static_cast<std::uint32_t>(c.Green) << 8) | c.Blue;
    }
    Pixels pixels(static_cast<size_t>(width) * static_cast<size_t>(height), 0x00000000u);
    const GifImageDesc& d = image.ImageDesc;
    // The part of the image inside the screen.
    const int left = std::max(d.Left, 0), right = std::min(d.Left + d.Width, width);
    const int top = std::max(d.Top, 0), bottom = std::min(d.Top + d.Height, height);
    for (int py = top; py < bottom; ++py) {
        const GifByteType* from = image.RasterBits + static_cast<size_t>(py - d.Top) * static_cast<size_t>(d.Width) + (left - d.Left);
        std::uint32_t* to = pixels.data() + static_cast<size_t>(py) * static_cast<size_t>(width);
        for (int px = left; px < right; ++px) to[px] = colourOf[*from++];
    }
    return Result<Picture>::ok(Picture::of(std::move(source), width, height, std::move(pixels)));
}

Result<Picture> loadPicture(const GameFolder& folder, std::string_view path) {
    auto bytes = folder.read(path);
    if (!bytes) return Result<Picture>::fail(bytes.error());
    return decodeGif(bytes.value(), std::string(path));
}

}  // namespace kestrava
