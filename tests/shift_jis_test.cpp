// The game's own code page 932 converter against glibc's, code by code: the
// files must read and write exactly as glibc's "CP932" converter has them,
// on every platform the game is built for.
#include <gtest/gtest.h>
#include <iconv.h>

#include <cerrno>
#include <string>

#include "state/shift_jis.h"

namespace kestrava {
namespace {

// glibc's answer: the converted text, or the byte its converter stopped at.
struct Answer {
    bool ok;
    std::string text;
    size_t failedAt;
};

class Glibc {
public:
    Glibc(const char* from, const char* to) : cd_(iconv_open(to, from)) {}
    ~Glibc() {
        if (usable()) iconv_close(cd_);
    }
    Glibc(const Glibc&) = delete;
    Glibc& operator=(const Glibc&) = delete;
    bool usable() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    Answer convert(std::string_view in) const {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        std::string out(in.size() * 4 + 16, '\0');
        char* src = const_cast<char*>(in.data());
        size_t srcLeft = in.size();
        char* dst = out.data();
        size_t dstLeft = out.size();
        if (iconv(cd_, &src, &srcLeft, &dst, &dstLeft) == static_cast<size_t>(-1)) return {false, {}, in.size() - srcLeft};
        out.resize(out.size() - dstLeft);
        return {true, out, 0};
    }

private:
    iconv_t cd_;
};

// Our converter's answer in the same form ("not valid ... at byte N").
Answer ours(const Result<std::string>& r) {
    if (r) return {true, r.value(), 0};
    const std::string& e = r.error();
    return {false, {}, static_cast<size_t>(std::stoul(e.substr(e.rfind(' ') + 1)))};
}

std::string hex(std::string_view bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char b : bytes) out += {digits[b >> 4], digits[b & 15], ' '};
    return out;
}

void expectSame(const Answer& glibc, const Answer& mine, std::string_view in) {
    ASSERT_EQ(glibc.ok, mine.ok) << "input " << hex(in);
    if (glibc.ok) ASSERT_EQ(hex(glibc.text), hex(mine.text)) << "input " << hex(in);
    else ASSERT_EQ(glibc.failedAt, mine.failedAt) << "input " << hex(in);
}

std::string utf8(char32_t c) {
    std::string s;
    if (c < 0x80) s += static_cast<char>(c);
    else if (c < 0x800) s += {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
    else if (c < 0x10000)
        s += {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)), static_cast<char>(0x80 | (c & 0x3F))};
    else
        s += {static_cast<char>(0xF0 | (c >> 18)), static_cast<char>(0x80 | ((c >> 12) & 0x3F)),
              static_cast<char>(0x80 | ((c >> 6) & 0x3F)), static_cast<char>(0x80 | (c & 0x3F))};
    return s;
}

TEST(ShiftJisAsGlibc, EveryByteAndTwoByteCodeReadsAlike) {
    const Glibc glibc("CP932", "UTF-8");
    ASSERT_TRUE(glibc.usable());
    // Each code after a letter and before one, so that a lead byte with a bad
    // trail, and where each stops, are compared too.
    for (unsigned first = 0; first < 256; ++first) {
        const std::string one = std::string("a") + static_cast<char>(first);
        expectSame(glibc.convert(one), ours(shiftJisToUtf8(one)), one);
        for (unsigned second = 0; second < 256; ++second) {
            const std::string two = one + static_cast<char>(second) + "z";
            expectSame(glibc.convert(two), ours(shiftJisToUtf8(two)), two);
        }
    }
}

TEST(ShiftJisAsGlibc, EveryCharacterWritesAlike) {
    const Glibc glibc("UTF-8", "CP932");
    ASSERT_TRUE(glibc.usable());
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        const std::string in = "a" + utf8(c) + "z";
        expectSame(glibc.convert(in), ours(utf8ToShiftJis(in)), in);
    }
}

TEST(ShiftJisAsGlibc, IllFormedUtf8IsRefusedWhereGlibcRefusesIt) {
    const Glibc glibc("UTF-8", "UTF-32LE");
    const Glibc toCp932("UTF-8", "CP932");
    ASSERT_TRUE(glibc.usable());
    const auto check = [&](const std::string& in) {
        ASSERT_EQ(glibc.convert(in).ok, isUtf8(in)) << "input " << hex(in);
        // Writing stops at the same byte when the text is no UTF-8 at all.
        if (!glibc.convert(in).ok) expectSame(toCp932.convert(in), ours(utf8ToShiftJis(in)), in);
    };
    const unsigned char edges[] = {0x00, 0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xFF};
    for (unsigned a = 0; a < 256; ++a) {
        check({static_cast<char>(a)});
        for (unsigned b = 0; b < 256; ++b) {
            const std::string two = {static_cast<char>(a), static_cast<char>(b)};
            check(two);
            for (unsigned char c : edges) {
                check(two + static_cast<char>(c));
                if (a >= 0xF0) for (unsigned char d : edges) check(two + static_cast<char>(c) + static_cast<char>(d));
            }
        }
    }
}

// The codes other converters are known to read or write differently.
TEST(ShiftJis, CodesThatOtherConvertersGetWrong) {
    struct Case {
        const char* code;
        const char* character;
    } cases[] = {
        {"\x81\x60", "～"}, {"\x81\x7C", "－"}, {"\x81\x91", "￠"}, {"\x81\x61", "∥"},
        {"\x87\x40", "①"}, {"\xFA\x40", "ⅰ"}, {"\x5C", "\\"}, {"\x7E", "~"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shiftJisToUtf8(c.code).value(), c.character) << hex(c.code);
        EXPECT_EQ(utf8ToShiftJis(c.character).value(), c.code) << c.character;
    }
    // The NEC row of the IBM characters reads, and is written in the IBM row.
    EXPECT_EQ(shiftJisToUtf8("\xED\x40").value(), "纊");
    EXPECT_EQ(utf8ToShiftJis("纊").value(), "\xFA\x5C");
    // One-way forms and the characters written as nothing.
    EXPECT_EQ(utf8ToShiftJis("〜").value(), "\x81\x60");
    EXPECT_EQ(utf8ToShiftJis("−").value(), "\x81\x7C");
    EXPECT_EQ(utf8ToShiftJis("a\U000E0001b").value(), "ab");
    EXPECT_FALSE(throughShiftJis("a\U000E0001b"));
    EXPECT_EQ(ours(utf8ToShiftJis("ポチ\xF0\x9F\x98\x80")).failedAt, 6u);
}

}  // namespace
}  // namespace kestrava
