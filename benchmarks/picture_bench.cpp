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

void Refuse(benchmark::State& bench, const std::string& bytes) {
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
// The scan bomb: a 2,000 x 2,000 progressive JPEG whose last scan comes 300 more times.
const std::string& scanBomb() {
    static const std::string bytes = testing::makeJpegRepeatingItsLastScan(2'000, 2'000, 300);
    return bytes;
}

BENCHMARK_CAPTURE(Refuse, gif_frame_bomb, frameBomb())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Refuse, gif_many_frames_last_too_large, [] {
    std::vector<testing::FrameSize> frames(20'000, {8, 8});
    frames.push_back({40'000, 1});
    return testing::makeGifOfFrames(8, 8, frames);
}())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Refuse, jpeg_scan_bomb, scanBomb())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Refuse, gif_huge_screen, testing::makeGifOfFrames(40'000, 1, {{1, 1}}))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Refuse, png_huge, testing::makePng(40'000, 1, flat))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Refuse, jpeg_huge, testing::makeJpeg(40'000, 1, flat))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Refuse, bmp_huge, testing::makeBmp24(40'000, 1, flat))->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kestrava

BENCHMARK_MAIN();
