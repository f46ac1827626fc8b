// Picture files made to cost a reader memory or time, for the tests and the
// benchmark of the picture import: GIFs whose frames are far larger than
// their screen, and progressive JPEGs that repeat a scan.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace kestrava::testing {

struct FrameSize {
    int width;
    int height;
};

// A GIF of one colour on a screen of that size, with frames of those sizes
// in turn, each at the screen's top left. Frames of one size share their
// coded pixels, so a file of huge frames is made at the cost of one.
std::string makeGifOfFrames(int screenWidth, int screenHeight, const std::vector<FrameSize>& frames);

// A progressive JPEG (libjpeg's usual ten scans) whose last scan comes
// `repeats` times more before its end: each copy is a pass over the whole
// picture for a reader. A gentle gradient coded in few bytes, or noise at
// the best quality, every colour at full resolution, which makes each scan
// carry as much as it can and cost the most to read.
struct RepeatedScanJpeg {
    int width;
    int height;
    int repeats;
    bool noise = false;
    // When not 0, the scan comes as often as the file stays within this
    // many bytes instead.
    size_t fillTo = 0;
};
std::string makeJpegRepeatingItsLastScan(const RepeatedScanJpeg& jpeg);
inline std::string makeJpegRepeatingItsLastScan(int width, int height, int repeats) {
    return makeJpegRepeatingItsLastScan(RepeatedScanJpeg{width, height, repeats});
}

}  // namespace kestrava::testing
