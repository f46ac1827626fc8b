// The text record format of every data file the game reads or writes: lines of
// comma-separated values; texts in double quotes, numbers in plain decimal
// (also accepted in quotes, or with a bare point as in ".5"), #TRUE#/#FALSE#,
// empty values as nothing; CR LF line ends; Shift-JIS on disk.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "state/result.h"

namespace kestrava {

struct RecordValue {
    enum class Kind { Empty, Number, Text, Flag };
    Kind kind = Kind::Empty;
    double number = 0;
    std::string text;
    bool flag = false;

    static RecordValue empty() { return {}; }
    static RecordValue ofNumber(double n) { RecordValue v; v.kind = Kind::Number; v.number = n; return v; }
    static RecordValue ofText(std::string t) { RecordValue v; v.kind = Kind::Text; v.text = std::move(t); return v; }
    static RecordValue ofFlag(bool f) { RecordValue v; v.kind = Kind::Flag; v.flag = f; return v; }

    // The number this value stands for: a plain number, or a text that holds
    // a number in plain decimal form.
    std::optional<double> asNumber() const;
    bool operator==(const RecordValue&) const = default;
};

using RecordLine = std::vector<RecordValue>;

// A plain decimal number: optional minus, digits, optional point and digits
// (either side of the point may be missing, not both).
std::optional<double> parseNumber(std::string_view s);

// One value as it stands in a file ("25", "\"良好\"", "#TRUE#", ""). Reasons
// for refusing a value, a line or a file are Japanese, for the player.
std::string writeValue(const RecordValue& v);
Result<RecordValue> parseValue(std::string_view s);

std::string writeLine(const RecordLine& line);
Result<RecordLine> parseLine(std::string_view line);

// "9行目": how a message names the line at this index of a file (0 is the first).
std::string lineLabel(size_t index);

// A whole file, UTF-8 inside the program: every line ends with CR LF.
std::string writeRecord(const std::vector<RecordLine>& lines);
// Splits on CR LF (a bare LF is accepted too); a final line end ends the last
// line rather than starting a new one.
Result<std::vector<RecordLine>> parseRecord(std::string_view text);

}  // namespace kestrava
