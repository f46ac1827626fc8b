#include "media/gif.h"

#include <gif_lib.h>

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

    Pixels pixels(static_cast<size_t>(width) * static_cast<size_t>(height), 0x00000000u);
    const GifImageDesc& d = image.ImageDesc;
    for (int y = 0; y < d.Height; ++y) {
        for (int x = 0; x < d.Width; ++x) {
            int px = d.Left + x, py = d.Top + y;
            if (px < 0 || py < 0 || px >= width || py >= height) continue;
            int index = image.RasterBits[y * d.Width + x];
            if (index == transparent || index >= colours->ColorCount) continue;
            const GifColorType& c = colours->Colors[index];
            pixels[static_cast<size_t>(py * width + px)] =
                0xFF000000u | (static_cast<std::uint32_t>(c.Red) << 16) | (static_cast<std::uint32_t>(c.Green) << 8) | c.Blue;
        }
    }
    return Result<Picture>::ok(Picture::of(std::move(source), width, height, std::move(pixels)));
}

Result<Picture> loadPicture(const GameFolder& folder, std::string_view path) {
    auto bytes = folder.read(path);
    if (!bytes) return Result<Picture>::fail(bytes.error());
    return decodeGif(bytes.value(), std::string(path));
}

}  // namespace kestrava
