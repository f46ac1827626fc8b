// The battle sound effects, synthesised sample by sample: a rising flourish
// for special moves and three hits of growing weight.
#include <algorithm>
#include <cmath>

#include "media.h"

namespace mediagen {

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

std::string wav(const std::vector<double>& samples) {
    auto put16 = [](std::string& s, int v) {
        s.push_back(static_cast<char>(v & 0xFF));
        s.push_back(static_cast<char>((v >> 8) & 0xFF));
    };
    auto put32 = [](std::string& s, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    double peak = 1e-9;
    for (const double v : samples) peak = std::max(peak, std::abs(v));
    const double gain = 0.89 / peak;  // normalise to about -1 dBFS
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::string s = "RIFF";
    put32(s, 36 + dataBytes);
    s += "WAVEfmt ";
    put32(s, 16);
    put16(s, 1);  // PCM
    put16(s, 1);  // mono
    put32(s, kRate);
    put32(s, kRate * 2);
    put16(s, 2);
    put16(s, 16);
    s += "data";
    put32(s, dataBytes);
    for (const double v : samples) put16(s, static_cast<int>(std::lround(std::clamp(v * gain, -1.0, 1.0) * 32767.0)));
    return s;
}

// A one-pole low-pass filter over white noise gives a softer, darker noise.
struct Filter {
    double state = 0;
    double run(double x, double cutoffHz) {
        const double a = 1.0 - std::exp(-2.0 * kPi * cutoffHz / kRate);
        state += a * (x - state);
        return state;
    }
};

// A hit: a pitched thump that drops fast, a burst of filtered noise for the
// crack, and for heavier hits a low rumble.
std::vector<double> hitSound(double seconds, double thumpHz, double thumpDrop, double crackLength, double crackCutoff,
                             double rumble, std::uint64_t seed) {
    Rng rng(seed);
    const auto n = static_cast<size_t>(seconds * kRate);
    std::vector<double> out(n);
    Filter crack, low, body;
    double phase = 0;
    for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double f = thumpHz * std::exp(-t * thumpDrop) + thumpHz * 0.35;
        phase += 2 * kPi * f / kRate;
        const double thump = std::sin(phase) * std::exp(-t * 9.0 / seconds) * std::min(1.0, t * 2000);
        const double white = rng.range(-1, 1);
        const double crackEnv = std::exp(-t / crackLength) * std::min(1.0, t * 4000);
        const double crackSig = (white - crack.run(white, 900)) * 0.6 + body.run(white, crackCutoff);
        const double rumbleSig = low.run(white, 120) * 6.0 * std::exp(-t * 3.0 / seconds) * std::min(1.0, t * 40);
        out[i] = 0.9 * thump + 0.8 * crackSig * crackEnv + rumble * rumbleSig;
        // A short fade at the very end avoids a click.
        const double tail = static_cast<double>(n - i) / (0.01 * kRate);
        if (tail < 1.0) out[i] *= tail;
    }
    return out;
}

// The special-move flourish: a sweeping chord that climbs an octave and a
// half while a bright arpeggio runs up over it, ending on a shimmer.
std::vector<double> flourish() {
    Rng rng(7001);
    const double seconds = 1.45;
    const auto n = static_cast<size_t>(seconds * kRate);
    std::vector<double> out(n, 0.0);
    // The sweep: three detuned saw-like voices rising along an exponential.
    double ph[3] = {0, 0, 0};
    const double ratio[3] = {1.0, 1.2599, 1.4983};  // a major triad
    for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double rise = std::min(t / 0.9, 1.0);
        const double base = 220.0 * std::pow(2.0, 1.6 * rise);
        double v = 0;
        for (int k = 0; k < 3; ++k) {
            ph[k] += base * ratio[k] / kRate;
            ph[k] -= std::floor(ph[k]);
            // Band-limited-ish saw from a few harmonics.
            for (int h = 1; h <= 5; ++h) v += std::sin(2 * kPi * ph[k] * h) / h * 0.18;
        }
        const double env = std::min(1.0, t / 0.05) * (t < 1.0 ? 1.0 : std::exp(-(t - 1.0) * 6.0));
        out[i] += v * env * 0.6;
    }
    // The arpeggio: bell-like notes going up two octaves.
    const double notes[] = {523.25, 659.25, 783.99, 1046.5, 1318.5, 1568.0, 2093.0};
    for (int k = 0; k < 7; ++k) {
        const double start = 0.08 + k * 0.105;
        const auto s0 = static_cast<size_t>(start * kRate);
        for (size_t i = s0; i < n; ++i) {
            const double t = static_cast<double>(i - s0) / kRate;
            const double env = std::exp(-t * (k == 6 ? 3.0 : 7.0)) * std::min(1.0, t * 800);
            out[i] += (std::sin(2 * kPi * notes[k] * t) + 0.35 * std::sin(2 * kPi * notes[k] * 2.0 * t)) * env * 0.45;
        }
    }
    // The shimmer: airy high noise that swells and fades.
    Filter hp;
    for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double white = rng.range(-1, 1);
        const double high = white - hp.run(white, 4000);
        const double env = std::sin(kPi * std::min(1.0, t / seconds)) * 0.25;
        out[i] += high * env;
        const double tail = static_cast<double>(n - i) / (0.02 * kRate);
        if (tail < 1.0) out[i] *= tail;
    }
    return out;
}

}  // namespace

std::vector<SoundFile> synthesizeAllSounds() {
    return {
        {"wave/hissatsu.wav", wav(flourish())},
        {"wave/Sdamage.wav", wav(hitSound(0.22, 260, 30, 0.025, 3000, 0.0, 101))},
        {"wave/Mdamage.wav", wav(hitSound(0.38, 170, 18, 0.05, 2200, 0.4, 202))},
        {"wave/Ldamage.wav", wav(hitSound(0.8, 110, 9, 0.09, 1500, 1.0, 303))},
    };
}

}  // namespace mediagen
