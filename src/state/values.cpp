#include "state/values.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "state/record_format.h"

namespace kestrava {

std::string formatNumber(double x) {
    if (x == 0) return "0";  // also folds -0 into 0
    char buf[40];
    // Whole numbers are written exactly, as far as a whole field can hold them.
    if (std::fabs(x) < 9e15 && std::floor(x) == x) {
        auto end = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(x)).ptr;
        return std::string(buf, end);
    }
    if (!std::isfinite(x)) return std::signbit(x) ? (std::isnan(x) ? "-nan" : "-inf") : (std::isnan(x) ? "nan" : "inf");
    // Fifteen significant digits, as the classic runtime shows a number, so
    // that 0.1 + 0.2 reads 0.3; always in plain decimal form, however large or
    // small, because the record format knows no exponents.
    // Rounded to fifteen digits, the very largest numbers would pass the
    // largest a number can hold; those keep seventeen.
    // printf rounds exactly, as every C library's does; only the digits and
    // the exponent are taken from it, so the decimal point of the locale in
    // force does not matter.
    const int precision = std::fabs(x) > 1.79769313486231e308 ? 16 : 14;
    std::snprintf(buf, sizeof buf, "%.*e", precision, x);
    const std::string_view sci(buf);
    const bool negative = sci.front() == '-';
    const size_t e = sci.find('e');
    std::string digits;
    for (char c : sci.substr(0, e))
        if (c >= '0' && c <= '9') digits += c;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    std::string_view exponentText = sci.substr(e + 1);
    if (exponentText.front() == '+') exponentText.remove_prefix(1);
    int exponent = 0;
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);

    std::string out = negative ? "-" : "";
    if (exponent < 0) {
        out += "0.";
        out.append(static_cast<size_t>(-exponent - 1), '0');
        out += digits;
        return out;
    }
    const size_t wholeDigits = static_cast<size_t>(exponent) + 1;
    if (digits.size() <= wholeDigits) {
        out += digits;
        out.append(wholeDigits - digits.size(), '0');
    } else {
        out += digits.substr(0, wholeDigits);
        out += '.';
        out += digits.substr(wholeDigits);
    }
    return out;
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
