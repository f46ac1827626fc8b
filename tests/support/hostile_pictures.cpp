/*
 * Builds picture files in memory that cost a reader far more than they cost to make. For GIFs, one
 * frame of each distinct size is encoded by the library, cut out of its file and strung together
 * with the others behind a single header. For JPEGs, one progressive picture is compressed, and
 * its last scan is then copied in front of the end marker.
 */
#include "support/hostile_pictures.h"

#include <gif_lib.h>
#include <jpeglib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <utility>

namespace kestrava::testing {
namespace {

// The library's write callback: UserData is the string given to EGifOpen. Returning n reports that
// the bytes were all taken.
int appendBytes(GifFileType* gif, const GifByteType* bytes, int n) {
    static_cast<std::string*>(gif->UserData)->append(reinterpret_cast<const char*>(bytes), static_cast<size_t>(n));
    return n;
}

// A GIF87a of two colours (black, white) with one frame of index 0.
std::string oneFrameGif(int screenWidth, int screenHeight, FrameSize frame) {
    std::string bytes;
    int error = 0;
    GifFileType* gif = EGifOpen(&bytes, appendBytes, &error);
    GifColorType colours[2] = {{0, 0, 0}, {255, 255, 255}};
    ColorMapObject* map = GifMakeMapObject(2, colours);
    EGifPutScreenDesc(gif, screenWidth, screenHeight, 1, 0, map);
    EGifPutImageDesc(gif, 0, 0, frame.width, frame.height, false, nullptr);
    std::vector<GifPixelType> row(static_cast<size_t>(frame.width), 0);
    for (int y = 0; y < frame.height; ++y) EGifPutLine(gif, row.data(), frame.width);
    EGifCloseFile(gif, &error);
    // The library works on its own copy of the colour map, so this one has to be freed here.
    GifFreeMapObject(map);
    return bytes;
}

}  // namespace

std::string makeGifOfFrames(int screenWidth, int screenHeight, const std::vector<FrameSize>& frames) {
    // Header (6), screen (7) and two colours (6) come before the first frame;
    // the file ends with its one-byte trailer.
    constexpr size_t kFramesAt = 6 + 7 + 6;
    std::map<std::pair<int, int>, std::string> coded;
    std::string out;
    for (const FrameSize& frame : frames) {
        // An entry is fresh the first time a size appears; later frames of that size reuse its
        // coded bytes.
        auto [at, fresh] = coded.try_emplace({frame.width, frame.height});
        if (fresh) {
            const std::string gif = oneFrameGif(screenWidth, screenHeight, frame);
            if (out.empty()) out = gif.substr(0, kFramesAt);
            // Leaves out the 19 bytes before the frame and the trailer after it, since a trailer
            // in the middle would end the picture early.
            at->second = gif.substr(kFramesAt, gif.size() - 1 - kFramesAt);
        }
        out += at->second;
    }
    return out + ";";
}

std::string makeJpegRepeatingItsLastScan(const RepeatedScanJpeg& spec) {
    const int width = spec.width, height = spec.height;
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // buffer and size are filled in when compression finishes, so neither may be read before that.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    if (spec.noise) {
        jpeg_set_quality(&info, 100, TRUE);
        for (int c = 0; c < info.num_components; ++c) info.comp_info[c].h_samp_factor = info.comp_info[c].v_samp_factor = 1;
    }
    // Builds its scans for the components that jpeg_set_defaults set up, so it must come after
    // that call.
    jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(static_cast<size_t>(width) * 3);
    std::uint32_t noise = 1;
    while (info.next_scanline < info.image_height) {
        const int y = static_cast<int>(info.next_scanline);
        for (int x = 0; x < width; ++x) {
            JSAMPLE* p = &row[static_cast<size_t>(x) * 3];
            if (spec.noise) {
                // Wraps at 32 bits and starts from a fixed seed, so the same size gives the same
                // picture each time.
                noise = noise * 1664525u + 1013904223u;
                p[0] = static_cast<JSAMPLE>(noise >> 24);
                p[1] = static_cast<JSAMPLE>(noise >> 16);
                p[2] = static_cast<JSAMPLE>(noise >> 8);
            } else {
                // Runs from 96 up to 159 at most: at width 100 the last pixel gets 96 + 99 × 64 /
                // 100 = 159.
                p[0] = static_cast<JSAMPLE>(96 + x * 64 / width);
                p[1] = static_cast<JSAMPLE>(96 + y * 64 / height);
                p[2] = 128;
            }
        }
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    const std::string jpeg(reinterpret_cast<const char*>(buffer), size);
    jpeg_destroy_compress(&info);
    // The buffer comes from malloc and belongs to the caller; its bytes were copied into jpeg
    // above.
    std::free(buffer);
    // A marker never appears inside coded data (a 0xFF there is followed by
    // 0x00), so the last start-of-scan marker begins the last scan, and the
    // end-of-image marker closes it.
    const size_t lastScan = jpeg.rfind("\xFF\xDA");
    const size_t end = jpeg.size() - 2;
    const std::string scan = jpeg.substr(lastScan, end - lastScan);
    std::string out = jpeg.substr(0, end);
    // The division rounds down to stay within fillTo: a file of 10,000 bytes with a scan of 1,000
    // and a fillTo of 15,500 gets 5 copies and ends at 15,000.
    const size_t repeats = spec.fillTo ? (spec.fillTo - jpeg.size()) / scan.size() : static_cast<size_t>(spec.repeats);
    out.reserve(jpeg.size() + repeats * scan.size());
    for (size_t i = 0; i < repeats; ++i) out += scan;
    return out + jpeg.substr(end);
}

}  // namespace kestrava::testing
