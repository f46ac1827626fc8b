// Picture files made to cost a reader memory or time, for the tests and the
// benchmark of the picture import: GIFs whose frames are far larger than
// their screen, and progressive JPEGs that repeat a scan.
#pragma once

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

// A progressive JPEG of a gentle gradient whose last scan comes `repeats` times more
// before its end: each copy is a pass over the whole picture for a reader.
std::string makeJpegRepeatingItsLastScan(int width, int height, int repeats);

}  // namespace kestrava::testing
