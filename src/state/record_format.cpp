#include "state/record_format.h"

#include <locale.h>

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "state/values.h"

namespace kestrava {

std::optional<double> RecordValue::asNumber() const {
    if (kind == Kind::Number) return number;
    if (kind == Kind::Text) return parseNumber(text);
    return std::nullopt;
}

namespace {

// The most digits a number the game writes can have: the largest number has
// 309 whole digits, the smallest fraction 323 zeros after the point before
// its fifteen significant digits.
constexpr size_t kLongestNumber = 340;

// A number in the record format's plain decimal form. strtod reads the
// decimal point of the locale in force, and a desktop takes its locale from
// the environment (a German one writes 12,5): the files always write 12.5,
// so they are read in the classic locale, whatever the player's.
double readDecimal(const std::string& digits) {
    static const locale_t classic = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    const locale_t previous = ::uselocale(classic);
    const double n = std::strtod(digits.c_str(), nullptr);
    ::uselocale(previous);
    return n;
}

// "3番目の値の": how a message names the value at this index of a line.
std::string nth(size_t index) { return std::to_string(index + 1) + "番目の値の"; }


}  // namespace

std::optional<double> parseNumber(std::string_view s) {
    size_t i = 0;
    if (i < s.size() && s[i] == '-') ++i;
    size_t intDigits = 0, fracDigits = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) { ++i; ++intDigits; }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) { ++i; ++fracDigits; }
    }
    if (i != s.size() || intDigits + fracDigits == 0 || intDigits + fracDigits > kLongestNumber) return std::nullopt;
    const double n = readDecimal(std::string(s));
    if (!std::isfinite(n)) return std::nullopt;  // beyond what a number can hold
    return n;
}

std::string writeValue(const RecordValue& v) {
    switch (v.kind) {
    case RecordValue::Kind::Empty: return "";
    case RecordValue::Kind::Number: return formatNumber(v.number);
    case RecordValue::Kind::Text: return "\"" + v.text + "\"";
    case RecordValue::Kind::Flag: return v.flag ? "#TRUE#" : "#FALSE#";
    }
    return "";
}

Result<RecordValue> parseValue(std::string_view s) {
    if (s.empty()) return Result<RecordValue>::ok(RecordValue::empty());
    if (s == "#TRUE#") return Result<RecordValue>::ok(RecordValue::ofFlag(true));
    if (s == "#FALSE#") return Result<RecordValue>::ok(RecordValue::ofFlag(false));
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') {
        std::string_view inner = s.substr(1, s.size() - 2);
        if (inner.find('"') != std::string_view::npos)
            return Result<RecordValue>::fail("文字列の中に「\"」があります");
        return Result<RecordValue>::ok(RecordValue::ofText(std::string(inner)));
    }
    if (auto n = parseNumber(s)) return Result<RecordValue>::ok(RecordValue::ofNumber(*n));
    return Result<RecordValue>::fail("形式が正しくありません");
}

std::string writeLine(const RecordLine& line) {
    std::string out;
    for (size_t i = 0; i < line.size(); ++i) {
        if (i) out += ',';
        out += writeValue(line[i]);
    }
    return out;
}

Result<RecordLine> parseLine(std::string_view line) {
    RecordLine values;
    size_t i = 0;
    while (true) {
        size_t end = i;
        if (end < line.size() && line[end] == '"') {
            // A text runs to the next quote; commas inside it are part of it.
            size_t close = line.find('"', end + 1);
            if (close == std::string_view::npos) return Result<RecordLine>::fail(nth(values.size()) + "文字列が「\"」で閉じられていません");
            end = close + 1;
            if (end < line.size() && line[end] != ',')
                return Result<RecordLine>::fail(nth(values.size()) + "「\"」のあとに余分な文字があります");
        } else {
            end = line.find(',', i);
            if (end == std::string_view::npos) end = line.size();
        }
        auto value = parseValue(line.substr(i, end - i));
        if (!value) return Result<RecordLine>::fail(nth(values.size()) + value.error());
        values.push_back(value.value());
        if (end >= line.size()) break;
        i = end + 1;  // past the comma
        if (i == line.size()) { values.push_back(RecordValue::empty()); break; }
    }
    return Result<RecordLine>::ok(std::move(values));
}

std::string lineLabel(size_t index) { return std::to_string(index + 1) + "行目"; }

std::string writeRecord(const std::vector<RecordLine>& lines) {
    std::string out;
    for (const auto& line : lines) out += writeLine(line) + "\r\n";
    return out;
}

Result<std::vector<RecordLine>> parseRecord(std::string_view text) {
    std::vector<RecordLine> lines;
    size_t i = 0;
    while (i < text.size()) {
        size_t nl = text.find('\n', i);
        size_t end = nl == std::string_view::npos ? text.size() : nl;
        std::string_view raw = text.substr(i, end - i);
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        if (raw.find('\r') != std::string_view::npos)
            return Result<std::vector<RecordLine>>::fail(lineLabel(lines.size()) + "の途中に改行文字があります");
        auto line = parseLine(raw);
        if (!line) return Result<std::vector<RecordLine>>::fail(lineLabel(lines.size()) + "の" + line.error());
        lines.push_back(std::move(line.value()));
        if (nl == std::string_view::npos) break;
        i = nl + 1;
    }
    return Result<std::vector<RecordLine>>::ok(std::move(lines));
}

}  // namespace kestrava
