// kestrava-cp932-dump OUT: writes how the game converts every byte, every
// two-byte code and every character to and from code page 932, one line each
// (characters that have no form are written as runs), so that two builds of
// the game (natively and for WebAssembly) can be compared with cmp.
#include <cstdio>
#include <fstream>
#include <string>

#include "state/shift_jis.h"

namespace {

std::string hex(std::string_view bytes) {
    std::string out;
    char two[3];
    for (unsigned char b : bytes) {
        std::snprintf(two, sizeof two, "%02X", b);
        out += two;
    }
    return out;
}

std::string utf8(char32_t c) {
    std::string s;
    const auto put = [&](unsigned v) { s += static_cast<char>(v); };
    if (c < 0x80) put(c);
    else if (c < 0x800) put(0xC0 | (c >> 6)), put(0x80 | (c & 0x3F));
    else if (c < 0x10000) put(0xE0 | (c >> 12)), put(0x80 | ((c >> 6) & 0x3F)), put(0x80 | (c & 0x3F));
    else put(0xF0 | (c >> 18)), put(0x80 | ((c >> 12) & 0x3F)), put(0x80 | ((c >> 6) & 0x3F)), put(0x80 | (c & 0x3F));
    return s;
}

std::string code(char32_t c) {
    char text[12];
    std::snprintf(text, sizeof text, "U+%04lX", static_cast<unsigned long>(c));
    return text;
}

std::string answer(const kestrava::Result<std::string>& r) { return r ? hex(r.value()) : "refused (" + r.error() + ")"; }

}  // namespace

int main(int argc, char** argv) {
    using namespace kestrava;
    if (argc != 2) {
        std::fprintf(stderr, "usage: kestrava-cp932-dump OUT\n");
        return 2;
    }
    std::ofstream out(argv[1], std::ios::binary);
    for (unsigned first = 0; first < 256; ++first) {
        const std::string one(1, static_cast<char>(first));
        out << "read " << hex(one) << " " << answer(shiftJisToUtf8(one)) << "\n";
        for (unsigned second = 0; second < 256; ++second) {
            const std::string two = one + static_cast<char>(second);
            out << "read " << hex(two) << " " << answer(shiftJisToUtf8(two)) << "\n";
        }
    }
    // Every character, alone; the refused ones as runs of the same answer.
    std::string run;
    char32_t runFirst = 0;
    const auto endRun = [&](char32_t last) {
        if (!run.empty()) out << "write " << code(runFirst) << ".." << code(last) << " " << run << "\n";
        run.clear();
    };
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        const auto written = utf8ToShiftJis(utf8(c));
        if (!written) {
            const std::string a = answer(written);
            if (a != run) {
                endRun(c - 1);
                run = a;
                runFirst = c;
            }
            continue;
        }
        endRun(c - 1);
        out << "write " << code(c) << " " << hex(written.value()) << "\n";
    }
    endRun(0x10FFFF);
    return out ? 0 : 1;
}
