// Small services the core asks for, so that tests and the console can swap
// them: the random source and the clock.
#pragma once

#include <chrono>
#include <deque>
#include <random>

namespace kestrava {

class Clock {
public:
    virtual ~Clock() = default;
    virtual std::chrono::system_clock::time_point now() const { return std::chrono::system_clock::now(); }
};

// Uniform draws in [0, 1). The game reseeds it from the clock where a screen
// rolls; a fixed seed (tests, the console) makes those reseeds do nothing,
// and queued values come out first, in order.
class Random {
public:
    explicit Random(const Clock& clock) : clock_(clock) {}

    double next();
    // Seeds from the current date and time, unless a fixed seed was given.
    void reseedFromClock();
    void seed(unsigned long long n);
    void queue(double value) { queued_.push_back(value); }
    size_t queuedCount() const { return queued_.size(); }

private:
    const Clock& clock_;
    std::mt19937_64 engine_{0x4b657374u};
    std::deque<double> queued_;
    bool fixed_ = false;
};

}  // namespace kestrava
