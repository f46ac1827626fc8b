// Conversion between the program's UTF-8 and the Shift-JIS (code page 932)
// of every data file. Used at the file boundary only.
#pragma once

#include <string>
#include <string_view>

#include "state/result.h"

namespace kestrava {

Result<std::string> shiftJisToUtf8(std::string_view bytes);
Result<std::string> utf8ToShiftJis(std::string_view text);

// True when the bytes are well-formed UTF-8.
bool isUtf8(std::string_view bytes);

// True when every character of the UTF-8 text has a Shift-JIS form.
bool fitsShiftJis(std::string_view text);

// Characters in a UTF-8 text.
size_t characterCount(std::string_view text);

// The text as a Shift-JIS file gives it back. A few characters have only a
// one-way form and come back as another: 〜 as ～, − as －, ‖ as ∥, — as ―,
// ¢ £ ¬ as ￠ ￡ ￢, ¥ as "\" and ‾ as "~". Fails for a character with no form.
Result<std::string> throughShiftJis(std::string_view text);

}  // namespace kestrava
