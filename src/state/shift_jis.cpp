#include "state/shift_jis.h"

#include <iconv.h>

#include <cerrno>

namespace kestrava {
namespace {

Result<std::string> convert(std::string_view in, const char* from, const char* to, const char* what) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return Result<std::string>::fail("no converter for code page 932");
    std::string out;
    out.resize(in.size() * 2 + 16);
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    size_t done = 0;
    bool failed = false;
    while (srcLeft > 0) {
        char* dst = out.data() + done;
        size_t dstLeft = out.size() - done;
        size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        done = out.size() - dstLeft;
        if (rc != static_cast<size_t>(-1)) break;
        if (errno == E2BIG) {
            out.resize(out.size() * 2);
            continue;
        }
        failed = true;  // EILSEQ or EINVAL: a byte sequence the code page does not hold
        break;
    }
    iconv_close(cd);
    if (failed) return Result<std::string>::fail(std::string("not valid ") + what + " at byte " +
                                                 std::to_string(in.size() - srcLeft));
    out.resize(done);
    return Result<std::string>::ok(std::move(out));
}

}  // namespace

Result<std::string> shiftJisToUtf8(std::string_view bytes) { return convert(bytes, "CP932", "UTF-8", "Shift-JIS"); }

Result<std::string> utf8ToShiftJis(std::string_view text) { return convert(text, "UTF-8", "CP932", "UTF-8 for Shift-JIS"); }

bool fitsShiftJis(std::string_view text) { return static_cast<bool>(utf8ToShiftJis(text)); }

}  // namespace kestrava
