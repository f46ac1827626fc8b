#include "state/values.h"

#include <charconv>
#include <cstdio>

#include "state/record_format.h"

namespace kestrava {

std::string formatNumber(double x) {
    if (x == 0) return "0";  // also folds -0 into 0
    // Fifteen significant digits, as the classic runtime shows a number, so
    // that 0.1 + 0.2 reads 0.3; trailing zeros and a bare point are dropped.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", x);
    std::string s(buf);
    if (s.find('e') != std::string::npos) {
        std::snprintf(buf, sizeof buf, "%.0f", x);
        s = buf;
    }
    return s;
}

const std::string& Text::str() const {
    static const std::string none;
    return value_ ? *value_ : none;
}

double AnyValue::number() const {
    if (auto d = std::get_if<double>(&value_)) return *d;
    if (auto t = std::get_if<std::string>(&value_)) return parseNumber(*t).value_or(0.0);
    return 0.0;
}

std::string AnyValue::text() const {
    if (auto d = std::get_if<double>(&value_)) return formatNumber(*d);
    if (auto t = std::get_if<std::string>(&value_)) return *t;
    return "";
}

}  // namespace kestrava
