// JPEG through libjpeg(-turbo). libjpeg reports a fatal error by calling back
// and never returning, so the reading runs in one function that a longjmp
// leaves; everything it fills belongs to its caller. Its progress monitor
// leaves the same way when a file holds more scans than any real JPEG, or
// when reading it has taken longer than any picture for a monster is worth:
// each scan of a progressive JPEG passes over the whole picture again, and
// what a pass costs depends on what the scan carries (a refinement of a
// noisy 7,071 x 7,071 picture takes half a second), so no count of scans or
// pixels bounds the time; the clock does. The monitor is called for every
// row of blocks of every scan, and for every row the picture is drawn in.
#include <chrono>
#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

#include "image_decoders.h"

namespace kestrava::import {
namespace {

// Progressive JPEGs have about ten scans.
constexpr int kMostScans = 100;
// A picture the largest camera makes is read in a fraction of this; the
// import refuses any JPEG within a second of its choosing.
constexpr std::chrono::milliseconds kLongestRead{800};

struct ErrorTrap {
    jpeg_error_mgr manager;  // first: libjpeg hands back a pointer to it
    jpeg_progress_mgr progress;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    std::chrono::steady_clock::time_point deadline;
    bool tooManyScans;
    bool tooLong;
};

[[noreturn]] void jumpOut(j_common_ptr info) {
    auto* trap = reinterpret_cast<ErrorTrap*>(info->err);
    (*info->err->format_message)(info, trap->message);
    std::longjmp(trap->jump, 1);
}

// Called as the scans are read, at least once for every row of blocks of
// each, and as the rows are drawn.
void watchScans(j_common_ptr info) {
    auto* trap = reinterpret_cast<ErrorTrap*>(info->err);
    trap->tooManyScans = reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > kMostScans;
    trap->tooLong = std::chrono::steady_clock::now() > trap->deadline;
    if (trap->tooManyScans || trap->tooLong) std::longjmp(trap->jump, 1);
}

// Warnings (a few bytes missing at the end, say) still give a picture.
void stayQuiet(j_common_ptr) {}

std::uint32_t packed(int r, int g, int b) {
    return 0xFF000000u | static_cast<std::uint32_t>(r) << 16 | static_cast<std::uint32_t>(g) << 8 | static_cast<std::uint32_t>(b);
}

// Adobe's CMYK JPEGs store the inks inverted.
std::uint32_t fromInvertedCmyk(const JSAMPLE* p) {
    const int k = p[3];
    return packed(p[0] * k / 255, p[1] * k / 255, p[2] * k / 255);
}

// Fills pixels (and their size) from the decompressor; false with trap.message set on a
// fatal error. No object with a destructor lives in this frame.
bool readInto(jpeg_decompress_struct& info, ErrorTrap& trap, std::string_view bytes, Pixels& pixels, int& width, int& height,
              bool& tooLarge) {
    if (setjmp(trap.jump)) return false;
    jpeg_create_decompress(&info);
    info.progress = &trap.progress;  // after the creation, which clears it
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    if (!pictureSizeAllowed(info.image_width, info.image_height)) {
        tooLarge = true;
        return false;
    }
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_start_decompress(&info);
    width = static_cast<int>(info.output_width);
    height = static_cast<int>(info.output_height);
    pixels.resize(static_cast<size_t>(info.output_width) * info.output_height);
    const int channels = info.output_components;
    JSAMPARRAY row = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                               info.output_width * static_cast<JDIMENSION>(channels), 1);
    while (info.output_scanline < info.output_height) {
        const size_t y = info.output_scanline;
        jpeg_read_scanlines(&info, row, 1);
        for (size_t x = 0; x < info.output_width; ++x) {
            const JSAMPLE* p = row[0] + x * static_cast<size_t>(channels);
            pixels[y * info.output_width + x] = cmyk ? fromInvertedCmyk(p) : packed(p[0], p[1], p[2]);
        }
    }
    jpeg_finish_decompress(&info);
    return true;
}

}  // namespace

Result<Picture> decodeJpeg(std::string_view bytes) {
    jpeg_decompress_struct info{};
    ErrorTrap trap{};
    info.err = jpeg_std_error(&trap.manager);
    trap.manager.error_exit = jumpOut;
    trap.manager.output_message = stayQuiet;
    trap.progress.progress_monitor = watchScans;
    trap.deadline = std::chrono::steady_clock::now() + kLongestRead;
    Pixels pixels;
    int width = 0, height = 0;
    bool tooLarge = false;
    const bool read = readInto(info, trap, bytes, pixels, width, height, tooLarge);
    jpeg_destroy_decompress(&info);
    if (tooLarge) return Result<Picture>::fail("a JPEG picture too large to read");
    if (trap.tooManyScans) return Result<Picture>::fail("a JPEG picture of too many scans to read");
    if (trap.tooLong) return Result<Picture>::fail("a JPEG picture too long to read");
    if (!read) return Result<Picture>::fail(std::string("a broken JPEG picture: ") + trap.message);
    return Result<Picture>::ok(Picture::of("", width, height, std::move(pixels)));
}

}  // namespace kestrava::import
