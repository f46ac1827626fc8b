// The kinds of value a GameState field can hold. Every kind can be empty:
// an empty value counts as 0 in arithmetic and as "" when compared with or
// joined into a text, but a saved file still tells it apart from 0 or "".
#pragma once

#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace kestrava {

// Int of the game's rules: the largest whole number not above x.
inline long long Int(double x) { return static_cast<long long>(std::floor(x)); }

// A number written in its shortest decimal form: "12", "2.5", "-3".
std::string formatNumber(double x);

// A whole number that may be empty.
class Whole {
public:
    Whole() = default;
    Whole(long long v) : value_(v) {}
    Whole(int v) : value_(v) {}
    operator long long() const { return value_.value_or(0); }
    bool isEmpty() const { return !value_.has_value(); }
    void clear() { value_.reset(); }
    Whole& operator+=(long long d) { value_ = *this + d; return *this; }
    Whole& operator-=(long long d) { value_ = *this - d; return *this; }

private:
    std::optional<long long> value_;
};

// A number that may carry a fraction, or be empty.
class Real {
public:
    Real() = default;
    Real(double v) : value_(v) {}
    Real(long long v) : value_(static_cast<double>(v)) {}
    Real(int v) : value_(v) {}
    Real(Whole w) : value_(static_cast<double>(static_cast<long long>(w))) {
        if (w.isEmpty()) value_.reset();
    }
    operator double() const { return value_.value_or(0.0); }
    bool isEmpty() const { return !value_.has_value(); }
    void clear() { value_.reset(); }
    Real& operator+=(double d) { value_ = *this + d; return *this; }
    Real& operator-=(double d) { value_ = *this - d; return *this; }

private:
    std::optional<double> value_;
};

// A text that may be empty. Empty compares equal to "".
class Text {
public:
    Text() = default;
    Text(std::string v) : value_(std::move(v)) {}
    Text(const char* v) : value_(std::string(v)) {}
    const std::string& str() const;
    operator const std::string&() const { return str(); }
    bool isEmpty() const { return !value_.has_value(); }
    // True for an empty value and for "".
    bool blank() const { return str().empty(); }
    void clear() { value_.reset(); }
    friend bool operator==(const Text& a, std::string_view b) { return a.str() == b; }
    friend bool operator==(const Text& a, const std::string& b) { return a.str() == b; }
    friend bool operator==(const Text& a, const char* b) { return a.str() == b; }
    friend bool operator==(const Text& a, const Text& b) { return a.str() == b.str(); }

private:
    std::optional<std::string> value_;
};

inline std::string operator+(const Text& a, std::string_view b) { return a.str() + std::string(b); }
inline std::string operator+(std::string_view a, const Text& b) { return std::string(a) + b.str(); }

// A True/False flag (True is -1, False 0 in the classic convention). It can
// never be compared with a number, so it cannot be mistaken for a 1/0 flag.
class TrueFalse {
public:
    TrueFalse() = default;
    static TrueFalse of(bool v) { TrueFalse f; f.value_ = v; return f; }
    bool isTrue() const { return value_.value_or(false); }
    // False, or empty (which counts as False).
    bool isFalse() const { return !isTrue(); }
    bool isEmpty() const { return !value_.has_value(); }
    void clear() { value_.reset(); }
    void set(bool v) { value_ = v; }

private:
    std::optional<bool> value_;
};

// A 1/0 flag: holds the whole numbers 1 and 0. Only ever compared with numbers.
class OneZero {
public:
    OneZero() = default;
    OneZero(int v) : value_(v) {}
    long long value() const { return value_.value_or(0); }
    bool isEmpty() const { return !value_.has_value(); }
    void clear() { value_.reset(); }
    friend bool operator==(const OneZero& f, long long v) { return f.value() == v; }

private:
    std::optional<long long> value_;
};

// A field whose kind is not fixed (a shop's caption or a slot number).
class AnyValue {
public:
    AnyValue() = default;
    AnyValue(double v) : value_(v) {}
    AnyValue(std::string v) : value_(std::move(v)) {}
    bool isEmpty() const { return std::holds_alternative<std::monostate>(value_); }
    bool isText() const { return std::holds_alternative<std::string>(value_); }
    double number() const;
    std::string text() const;
    void clear() { value_ = std::monostate{}; }

private:
    std::variant<std::monostate, double, std::string> value_;
};

// A value joined into a text or shown on a label: empty shows as "".
inline std::string toText(const Whole& v) { return v.isEmpty() ? "" : formatNumber(static_cast<double>(static_cast<long long>(v))); }
inline std::string toText(const Real& v) { return v.isEmpty() ? "" : formatNumber(v); }

}  // namespace kestrava
