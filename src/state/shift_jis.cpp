/*
 * Converts text between UTF-8 and code page 932 one character at a time, with a code point as the
 * middle step and the cp932 tables as the mapping. The decoding helpers return a character
 * together with its byte length, and the loops advance by that length. The first character that
 * cannot be converted ends a conversion with its byte offset and no partial text.
 */
#include "state/shift_jis.h"

#include <algorithm>
#include <optional>

#include "cp932_table.h"

namespace kestrava {
namespace {

struct Character {
    char32_t code;
    size_t length;  // in bytes
};

// The character at text[at], or nothing when the bytes there are not
// well-formed UTF-8: a stray or missing continuation byte, an overlong form,
// a surrogate, or a code past U+10FFFF.
std::optional<Character> utf8At(std::string_view text, size_t at) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned lead = byte(at);
    if (lead < 0x80) return Character{lead, 1};
    size_t length;
    char32_t code;
    char32_t least;  // the smallest code of that length: anything below is overlong
    // C0 and C1 could only begin overlong forms, and F5 upwards only codes past U+10FFFF, so they
    // are refused here along with stray continuation bytes.
    if (lead >= 0xC2 && lead <= 0xDF) length = 2, code = lead & 0x1F, least = 0x80;
    else if (lead >= 0xE0 && lead <= 0xEF) length = 3, code = lead & 0x0F, least = 0x800;
    else if (lead >= 0xF0 && lead <= 0xF4) length = 4, code = lead & 0x07, least = 0x10000;
    else return std::nullopt;
    if (text.size() - at < length) return std::nullopt;
    for (size_t i = 1; i < length; ++i) {
        const unsigned next = byte(at + i);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        // Each continuation byte adds six low bits: E3 81 82 goes from 0x3 to 0xC1 to 0x3042,
        // which is あ.
        code = (code << 6) | (next & 0x3F);
    }
    // The lead byte alone does not rule these out: E0 80 80 gives 0, below 0x800, ED A0 80 gives
    // the surrogate D800, and F4 90 80 80 gives 0x110000.
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return std::nullopt;
    return Character{code, length};
}

// Three bytes are the longest form written, which is enough for codeAt, whose codes are ASCII or
// 16-bit table entries. A code above U+FFFF would need a fourth branch.
void appendUtf8(std::string& out, char32_t code) {
    const auto put = [&](unsigned value) { out += static_cast<char>(value); };
    if (code < 0x80) {
        put(code);
    } else if (code < 0x800) {
        put(0xC0 | (code >> 6));
        put(0x80 | (code & 0x3F));
    } else {
        put(0xE0 | (code >> 12));
        put(0x80 | ((code >> 6) & 0x3F));
        put(0x80 | (code & 0x3F));
    }
}

Result<std::string> notValid(const char* what, size_t at) {
    return Result<std::string>::fail(std::string("not valid ") + what + " at byte " + std::to_string(at));
}

// The character of the one- or two-byte code at bytes[at], and its length;
// nothing when there is none.
std::optional<Character> codeAt(std::string_view bytes, size_t at) {
    const unsigned lead = static_cast<unsigned char>(bytes[at]);
    if (lead < 0x80) return Character{lead, 1};
    // A zero entry means the byte is no character by itself; it is then tried as the lead of a
    // pair.
    if (const char16_t single = cp932::kSingle[lead - 0x80]) return Character{single, 1};
    // A lead byte at the very end of the input has no trail to read, so it fails here.
    if (lead < cp932::kFirstLead || lead > cp932::kLastLead || at + 1 >= bytes.size()) return std::nullopt;
    const unsigned trail = static_cast<unsigned char>(bytes[at + 1]);
    if (trail < cp932::kFirstTrail || trail > cp932::kLastTrail) return std::nullopt;
    const char16_t code = cp932::kDouble[lead - cp932::kFirstLead][trail - cp932::kFirstTrail];
    if (!code) return std::nullopt;
    return Character{code, 2};
}

bool writtenAsNothing(char32_t code) {
    return std::any_of(std::begin(cp932::kDropped), std::end(cp932::kDropped),
                       [&](const cp932::Run& run) { return code >= run.first && code <= run.last; });
}

}  // namespace

bool isUtf8(std::string_view bytes) {
    for (size_t at = 0; at < bytes.size();) {
        const auto c = utf8At(bytes, at);
        if (!c) return false;
        at += c->length;
    }
    return true;
}

size_t characterCount(std::string_view text) {
    size_t n = 0;
    for (unsigned char c : text) n += (c & 0xC0) != 0x80;  // continuation bytes are not counted
    return n;
}

Result<std::string> shiftJisToUtf8(std::string_view bytes) {
    std::string out;
    // A starting size only: a pair grows from two bytes to at most three, but a single byte can
    // also become three, and the string then grows by itself.
    out.reserve(bytes.size() * 3 / 2);
    for (size_t at = 0; at < bytes.size();) {
        const auto c = codeAt(bytes, at);
        if (!c) return notValid("Shift-JIS", at);
        appendUtf8(out, c->code);
        at += c->length;
    }
    return Result<std::string>::ok(std::move(out));
}

Result<std::string> utf8ToShiftJis(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        const auto c = utf8At(text, at);
        if (!c) return notValid("UTF-8 for Shift-JIS", at);
        if (c->code < 0x80) {
            out += static_cast<char>(c->code);
        } else if (c->code <= 0xFFFF) {
            // The binary search needs kForms sorted by character. It stops at the first entry not
            // below the code, which may be a different character or the end, hence the test that
            // follows.
            const auto* form = std::lower_bound(std::begin(cp932::kForms), std::end(cp932::kForms), c->code,
                                                [](const cp932::Form& f, char32_t code) { return f.character < code; });
            if (form == std::end(cp932::kForms) || form->character != c->code) return notValid("UTF-8 for Shift-JIS", at);
            // Lead byte first: 0x82A0 is written as 82 A0, while a code up to 0xFF is one byte.
            if (form->code > 0xFF) out += static_cast<char>(form->code >> 8);
            out += static_cast<char>(form->code & 0xFF);
        } else if (!writtenAsNothing(c->code)) {
            // Beyond U+FFFF no form is looked up: a code in a dropped run adds no bytes and the
            // loop goes on, any other fails the whole text.
            return notValid("UTF-8 for Shift-JIS", at);
        }
        at += c->length;
    }
    return Result<std::string>::ok(std::move(out));
}

// Characters that are written as nothing pass here too; throughShiftJis is the stricter test.
bool fitsShiftJis(std::string_view text) { return static_cast<bool>(utf8ToShiftJis(text)); }

// Counts are compared, not the texts, because a changed character is accepted: 〜 returns as ～, one
// for one.
Result<std::string> throughShiftJis(std::string_view text) {
    auto bytes = utf8ToShiftJis(text);
    if (!bytes) return bytes;
    auto back = shiftJisToUtf8(bytes.value());
    // A few characters (the language tags) are written as nothing at all: a
    // character that leaves nothing behind has no form either.
    if (back && characterCount(back.value()) != characterCount(text))
        return Result<std::string>::fail("a character has no Shift-JIS form");
    return back;
}

}  // namespace kestrava
