#include "state/shift_jis.h"

#include <iconv.h>

#include <cerrno>

namespace kestrava {
namespace {

// One converter a direction, opened on first use and kept: opening one is
// far dearer than a conversion.
class Converter {
public:
    Converter(const char* from, const char* to) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (usable()) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    Result<std::string> convert(std::string_view in, const char* what) const {
        if (!usable()) return Result<std::string>::fail("no converter for code page 932");
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);  // back to the initial state
        std::string out;
        out.resize(in.size() * 2 + 16);
        char* src = const_cast<char*>(in.data());
        size_t srcLeft = in.size();
        size_t done = 0;
        while (srcLeft > 0) {
            char* dst = out.data() + done;
            size_t dstLeft = out.size() - done;
            size_t rc = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
            done = out.size() - dstLeft;
            if (rc != static_cast<size_t>(-1)) break;
            if (errno == E2BIG) {
                out.resize(out.size() * 2);
                continue;
            }
            // EILSEQ or EINVAL: a byte sequence the code page does not hold
            return Result<std::string>::fail(std::string("not valid ") + what + " at byte " +
                                             std::to_string(in.size() - srcLeft));
        }
        out.resize(done);
        return Result<std::string>::ok(std::move(out));
    }

private:
    bool usable() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t cd_;
};

const Converter& fromShiftJis() {
    thread_local const Converter converter("CP932", "UTF-8");
    return converter;
}

const Converter& toShiftJis() {
    thread_local const Converter converter("UTF-8", "CP932");
    return converter;
}

// Decoding is the strictest check of UTF-8 at hand: iconv refuses overlong
// forms and surrogates too.
const Converter& fromUtf8() {
    thread_local const Converter converter("UTF-8", "UTF-32LE");
    return converter;
}

}  // namespace

bool isUtf8(std::string_view bytes) { return static_cast<bool>(fromUtf8().convert(bytes, "UTF-8")); }

size_t characterCount(std::string_view text) {
    size_t n = 0;
    for (unsigned char c : text) n += (c & 0xC0) != 0x80;  // continuation bytes are not counted
    return n;
}

Result<std::string> shiftJisToUtf8(std::string_view bytes) { return fromShiftJis().convert(bytes, "Shift-JIS"); }

Result<std::string> utf8ToShiftJis(std::string_view text) { return toShiftJis().convert(text, "UTF-8 for Shift-JIS"); }

bool fitsShiftJis(std::string_view text) { return static_cast<bool>(utf8ToShiftJis(text)); }

Result<std::string> throughShiftJis(std::string_view text) {
    auto bytes = utf8ToShiftJis(text);
    if (!bytes) return bytes;
    auto back = shiftJisToUtf8(bytes.value());
    // The converter drops a few characters (the language tags) without a
    // word: a character that leaves nothing behind has no form either.
    if (back && characterCount(back.value()) != characterCount(text))
        return Result<std::string>::fail("a character has no Shift-JIS form");
    return back;
}

}  // namespace kestrava
