// What refusing a hostile picture costs the import: the time of one refusal
// (Google Benchmark's figure) and the peak memory of a process that refuses
// it once, over that of one that does nothing (counter peak_MB; the kernel's
// accounting of a forked child, so libraries' own allocations count too).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "image_decoders.h"
#include "media/picture_limits.h"
#include "support/hostile_pictures.h"
#include "support/picture_files.h"

namespace kestrava {
namespace {

// Peak resident memory of a child that runs work once, in megabytes.
double childPeakMb(void (*work)(const std::string&), const std::string& bytes) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (work) work(bytes);
        ::_exit(0);
    }
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void decodeOnce(const std::string& bytes) { benchmark::DoNotOptimize(import::decodeImage(bytes)); }

// Each hostile file is made once, when its benchmark first runs.
using Maker = const std::string& (*)();

void Refuse(benchmark::State& bench, Maker make) {
    const std::string& bytes = make();
    bool refused = true;
    for (auto _ : bench) refused = !import::decodeImage(bytes) && refused;
    if (!refused) bench.SkipWithError("the picture was taken");
    bench.counters["file_KB"] = static_cast<double>(bytes.size()) / 1024.0;
    bench.counters["peak_MB"] = childPeakMb(decodeOnce, bytes) - childPeakMb(nullptr, bytes);
}

const auto flat = [](int, int) { return 0xFFE02020u; };

// The frame bomb: a 1 x 1 screen with three 12,000 x 12,000 frames (about 300 KB).
const std::string& frameBomb() {
    static const std::string bytes = testing::makeGifOfFrames(1, 1, std::vector<testing::FrameSize>(3, {12'000, 12'000}));
    return bytes;
}
const std::string& manyFramesLastTooLarge() {
    static const std::string bytes = [] {
        std::vector<testing::FrameSize> frames(20'000, {8, 8});
        frames.push_back({40'000, 1});
        return testing::makeGifOfFrames(8, 8, frames);
    }();
    return bytes;
}
// The scan bomb: a 2,000 x 2,000 progressive JPEG whose last scan comes 300 more times.
const std::string& scanBomb() {
    static const std::string bytes = testing::makeJpegRepeatingItsLastScan(2'000, 2'000, 300);
    return bytes;
}
// The costliest JPEG within the bounds: as many pixels as a picture may have
// (7,071 x 7,071), noise at the best quality with every colour at full
// resolution, and its last scan (a refinement of every coefficient, the
// dearest kind to read) repeated as long as the file stays within the bytes
// a picture may have.
const std::string& costliestJpeg() {
    static const std::string bytes =
        testing::makeJpegRepeatingItsLastScan({.width = 7'071, .height = 7'071, .repeats = 0, .noise = true, .fillTo = kMaxPictureBytes});
    return bytes;
}
const std::string& gifHugeScreen() {
    static const std::string bytes = testing::makeGifOfFrames(40'000, 1, {{1, 1}});
    return bytes;
}
const std::string& pngHuge() {
    static const std::string bytes = testing::makePng(40'000, 1, flat);
    return bytes;
}
const std::string& jpegHuge() {
    static const std::string bytes = testing::makeJpeg(40'000, 1, flat);
    return bytes;
}
const std::string& bmpHuge() {
    static const std::string bytes = testing::makeBmp24(40'000, 1, flat);
    return bytes;
}

BENCHMARK_CAPTURE(Refuse, gif_frame_bomb, frameBomb)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Refuse, gif_many_frames_last_too_large, manyFramesLastTooLarge)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Refuse, jpeg_scan_bomb, scanBomb)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Refuse, jpeg_costliest, costliestJpeg)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(Refuse, gif_huge_screen, gifHugeScreen)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Refuse, png_huge, pngHuge)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Refuse, jpeg_huge, jpegHuge)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Refuse, bmp_huge, bmpHuge)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kestrava

BENCHMARK_MAIN();
