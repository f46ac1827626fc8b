#include "ui/services.h"

#include <cmath>
#include <ctime>

namespace kestrava {

double Random::next() {
    if (!queued_.empty()) {
        double v = queued_.front();
        queued_.pop_front();
        return v;
    }
    return std::generate_canonical<double, 53>(engine_);
}

void Random::reseedFromClock() {
    if (fixed_) return;
    // The date-time value (days since 30 December 1899, with the time of day
    // as a fraction) plus the seconds of the current minute.
    auto now = clock_.now();
    auto secs = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    double days = static_cast<double>(secs) / 86400000.0 + 25569.0;
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    double value = days + local.tm_sec;
    engine_.seed(static_cast<unsigned long long>(std::llround(value * 86400000.0)));
}

void Random::seed(unsigned long long n) {
    engine_.seed(n);
    fixed_ = true;
}

}  // namespace kestrava
