#include "media/gif.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "media/picture_limits.h"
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

// What the pixels are made from, kept until they are first asked for: the
// palette indexes of the part of the first frame that lies on the screen,
// where that part lies, and each index as the pixel it becomes (the
// transparent index and indexes past the palette clear).
struct Frame {
    std::vector<GifByteType> indexes;  // (right - left) x (bottom - top), row by row
    int left = 0, top = 0, right = 0, bottom = 0;  // on the screen
    int screenWidth = 0;
    std::uint32_t colourOf[256] = {};

    const GifByteType* row(int py) const {
        return indexes.data() + static_cast<size_t>(py - top) * static_cast<size_t>(right - left);
    }
};

// Reads the image whose header was just read, line by line (interlaced
// images in their four passes), keeping only what lies on the screen.
bool readFirstImage(GifFileType* gif, Frame& frame, int screenWidth, int screenHeight) {
    const GifImageDesc& desc = gif->Image;
    frame.screenWidth = screenWidth;
    frame.left = std::clamp(desc.Left, 0, screenWidth);
    frame.right = std::clamp(desc.Left + desc.Width, frame.left, screenWidth);
    frame.top = std::clamp(desc.Top, 0, screenHeight);
    frame.bottom = std::clamp(desc.Top + desc.Height, frame.top, screenHeight);
    const size_t kept = static_cast<size_t>(frame.right - frame.left);
    frame.indexes.resize(kept * static_cast<size_t>(frame.bottom - frame.top));
    std::vector<GifByteType> line(static_cast<size_t>(desc.Width));
    auto readLine = [&](int y) {
        if (DGifGetLine(gif, line.data(), desc.Width) != GIF_OK) return false;
        const int py = desc.Top + y;
        if (py >= frame.top && py < frame.bottom && kept > 0)
            std::memcpy(frame.indexes.data() + static_cast<size_t>(py - frame.top) * kept, line.data() + (frame.left - desc.Left), kept);
        return true;
    };
    if (desc.Interlace) {
        static constexpr int kStart[] = {0, 4, 2, 1}, kStep[] = {8, 8, 4, 2};
        for (int pass = 0; pass < 4; ++pass)
            for (int y = kStart[pass]; y < desc.Height; y += kStep[pass])
                if (!readLine(y)) return false;
    } else {
        for (int y = 0; y < desc.Height; ++y)
            if (!readLine(y)) return false;
    }
    return true;
}

// Passes over the coded pixels of the image whose header was just read
// without decoding them.
bool skipImage(GifFileType* gif) {
    int codeSize = 0;
    GifByteType* block = nullptr;
    if (DGifGetCode(gif, &codeSize, &block) != GIF_OK) return false;
    while (block)
        if (DGifGetCodeNext(gif, &block) != GIF_OK) return false;
    return true;
}

// Passes over an extension's data blocks; the graphics control block of the
// first image gives its transparent colour (the first such block before it
// counts, as giflib reads it).
bool readExtension(GifFileType* gif, bool beforeFirstImage, bool& controlSeen, int& transparent) {
    int code = 0;
    GifByteType* data = nullptr;
    if (DGifGetExtension(gif, &code, &data) != GIF_OK) return false;
    if (beforeFirstImage && !controlSeen && code == GRAPHICS_EXT_FUNC_CODE && data) {
        controlSeen = true;
        GraphicsControlBlock control;
        if (DGifExtensionToGCB(data[0], data + 1, &control) == GIF_OK) transparent = control.TransparentColor;
    }
    while (data)
        if (DGifGetExtensionNext(gif, &data) != GIF_OK) return false;
    return true;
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
    auto broken = [&source] { return Result<Picture>::fail(source + ": a broken GIF picture"); };
    auto unusable = [&source] { return Result<Picture>::fail(source + ": a GIF picture of an unusable size"); };
    const int width = gif->SWidth, height = gif->SHeight;
    if (!pictureSizeAllowed(width, height)) return unusable();

    // Record by record to the end of the file: every frame is measured before
    // its pixels are read, only the first frame's pixels are decoded, and a
    // file cut short anywhere is broken.
    auto frame = std::make_shared<Frame>();
    bool haveImage = false, controlSeen = false;
    int transparent = NO_TRANSPARENT_COLOR;
    for (;;) {
        GifRecordType record = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif, &record) != GIF_OK) return broken();
        if (record == TERMINATE_RECORD_TYPE) break;
        if (record == EXTENSION_RECORD_TYPE) {
            if (!readExtension(gif, !haveImage, controlSeen, transparent)) return broken();
            continue;
        }
        if (DGifGetImageHeader(gif) != GIF_OK) return broken();
        if (gif->Image.Width <= 0 || gif->Image.Height <= 0) return broken();
        if (!pictureSizeAllowed(gif->Image.Width, gif->Image.Height)) return unusable();
        if (haveImage) {
            if (!skipImage(gif)) return broken();
            continue;
        }
        const ColorMapObject* colours = gif->Image.ColorMap ? gif->Image.ColorMap : gif->SColorMap;
        if (!colours) return Result<Picture>::fail(source + ": a GIF picture without colours");
        for (int i = 0; i < std::min(colours->ColorCount, 256); ++i) {
            if (i == transparent) continue;
            const GifColorType& c = colours->Colors[i];
            frame->colourOf[i] = 0xFF000000u | (static_cast<std::uint32_t>(c.Red) << 16) | (static_cast<std::uint32_t>(c.Green) << 8) | c.Blue;
        }
        if (!readFirstImage(gif, *frame, width, height)) return broken();
        haveImage = true;
    }
    if (!haveImage) return broken();

    // Opaque when the frame covers the screen with colours alone.
    bool opaque = frame->left == 0 && frame->top == 0 && frame->right == width && frame->bottom == height;
    for (int py = frame->top; opaque && py < frame->bottom; ++py) {
        const GifByteType* from = frame->row(py);
        for (int px = frame->left; px < frame->right; ++px)
            if (frame->colourOf[*from++] == 0) {
                opaque = false;
                break;
            }
    }
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    auto make = [frame, count] {
        Pixels pixels(count, 0x00000000u);
        for (int py = frame->top; py < frame->bottom; ++py) {
            const GifByteType* from = frame->row(py);
            std::uint32_t* to = pixels.data() + static_cast<size_t>(py) * static_cast<size_t>(frame->screenWidth);
            for (int px = frame->left; px < frame->right; ++px) to[px] = frame->colourOf[*from++];
        }
        return pixels;
    };
    Picture picture{std::move(source), width, height, std::make_shared<const PictureData>(std::move(make), count, opaque)};
    return Result<Picture>::ok(std::move(picture));
}

Result<std::string> readPictureFile(const GameFolder& folder, std::string_view path) {
    // A pipe put in a picture's place is refused, not waited on, and a file
    // that says it is larger is not read at all.
    const std::string tooLarge = std::string(path) + ": too large for a picture";
    if (auto stamp = folder.stamp(path); stamp && stamp->size > static_cast<long long>(kMaxPictureBytes))
        return Result<std::string>::fail(tooLarge);
    auto bytes = folder.readStart(path, kMaxPictureBytes + 1);
    if (bytes && bytes.value().size() > kMaxPictureBytes) return Result<std::string>::fail(tooLarge);
    return bytes;
}

Result<Picture> loadPicture(const GameFolder& folder, std::string_view path) {
    auto bytes = readPictureFile(folder, path);
    if (!bytes) return Result<Picture>::fail(bytes.error());
    return decodeGif(bytes.value(), std::string(path));
}

}  // namespace kestrava
