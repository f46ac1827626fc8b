#!/usr/bin/env python3
"""Writes the game's code page 932 table (C++) from this machine's glibc.

    make_table.py OUT

The game reads and writes its files in code page 932 exactly as glibc's
"CP932" converter does. Rather than trust the converter of every platform it
runs on (some have none, some convert differently), the build asks glibc once
for the form of every byte, every two-byte code and every character, and the
game converts through the table it writes. The table is checked here for the
shape the game's converter expects; anything else stops the build.
"""
import ctypes
import sys

libc = ctypes.CDLL(None, use_errno=True)
libc.iconv_open.restype = ctypes.c_void_p
libc.iconv_open.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
libc.iconv.restype = ctypes.c_size_t
libc.iconv.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_char_p), ctypes.POINTER(ctypes.c_size_t),
                       ctypes.POINTER(ctypes.c_char_p), ctypes.POINTER(ctypes.c_size_t)]
FAILED = ctypes.c_size_t(-1).value


def converter(to, frm):
    cd = libc.iconv_open(to, frm)
    if cd is None or cd == FAILED:
        sys.exit(f"make_table.py: this machine's C library has no {frm.decode()} to {to.decode()} converter")
    return cd


def convert(cd, data):
    """The converted bytes, or None when the converter refuses the input."""
    libc.iconv(cd, None, None, None, None)
    inb = ctypes.create_string_buffer(data, len(data))
    outb = ctypes.create_string_buffer(16)
    ip, il = ctypes.c_char_p(ctypes.addressof(inb)), ctypes.c_size_t(len(data))
    op, ol = ctypes.c_char_p(ctypes.addressof(outb)), ctypes.c_size_t(16)
    if libc.iconv(cd, ctypes.byref(ip), ctypes.byref(il), ctypes.byref(op), ctypes.byref(ol)) == FAILED:
        return None
    return outb.raw[:16 - ol.value]


def one_character(utf8, what):
    text = utf8.decode("utf-8")
    if len(text) != 1 or ord(text) > 0xFFFF:
        sys.exit(f"make_table.py: {what} reads as {text!r}, not one character of the basic plane")
    return ord(text)


FIRST_LEAD, LAST_LEAD, FIRST_TRAIL, LAST_TRAIL = 0x81, 0xFC, 0x40, 0xFC


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_table.py OUT")
    decode = converter(b"UTF-8", b"CP932")
    encode = converter(b"CP932", b"UTF-8")

    for b in range(0x80):
        if convert(decode, bytes([b])) != bytes([b]) or convert(encode, bytes([b])) != bytes([b]):
            sys.exit(f"make_table.py: byte {b:#04x} is not itself in CP932")
    single = []
    for b in range(0x80, 0x100):
        out = convert(decode, bytes([b]))
        single.append(0 if out is None else one_character(out, f"byte {b:#04x}"))
    double = []
    for lead in range(FIRST_LEAD, LAST_LEAD + 1):
        row = []
        for trail in range(0x100):
            inside = FIRST_TRAIL <= trail <= LAST_TRAIL
            if single[lead - 0x80]:  # a character of its own, never a lead
                row += [0] if inside else []
                continue
            out = convert(decode, bytes([lead, trail]))
            if out is not None and not inside:
                sys.exit(f"make_table.py: code {lead:02x}{trail:02x} lies outside the table")
            if inside:
                row.append(0 if out is None else one_character(out, f"code {lead:02x}{trail:02x}"))
        double.append(row)

    forms = []    # (character, code) for every character past ASCII with a form
    dropped = []  # characters written as nothing
    for cp in range(0x80, 0x110000):
        if 0xD800 <= cp < 0xE000:
            continue
        out = convert(encode, chr(cp).encode("utf-8"))
        if out is None:
            continue
        if out == b"":
            if dropped and dropped[-1][1] == cp - 1:
                dropped[-1][1] = cp
            else:
                dropped.append([cp, cp])
            continue
        if cp > 0xFFFF or len(out) > 2:
            sys.exit(f"make_table.py: U+{cp:04X} is written as {out.hex()}, which the table cannot hold")
        forms.append((cp, int.from_bytes(out, "big")))

    def rows(values, per_line, width):
        return ",\n".join("    " + ", ".join(f"0x{v:0{width}X}" for v in values[i:i + per_line])
                          for i in range(0, len(values), per_line))

    with open(sys.argv[1], "w", encoding="ascii") as f:
        f.write("// Code page 932 as this machine's glibc converts it, written by\n"
                "// tools/cp932/make_table.py at build time. Do not edit.\n"
                "#pragma once\n\n#include <cstdint>\n\nnamespace kestrava::cp932 {\n\n")
        f.write(f"inline constexpr unsigned kFirstLead = 0x{FIRST_LEAD:02X}, kLastLead = 0x{LAST_LEAD:02X};\n")
        f.write(f"inline constexpr unsigned kFirstTrail = 0x{FIRST_TRAIL:02X}, kLastTrail = 0x{LAST_TRAIL:02X};\n\n")
        f.write("// The character of each byte from 0x80 up; 0 where the byte is none.\n")
        f.write("inline constexpr char16_t kSingle[128] = {\n" + rows(single, 8, 4) + "};\n\n")
        f.write("// The character of each two-byte code, by lead and trail; 0 where none.\n")
        f.write(f"inline constexpr char16_t kDouble[{len(double)}][{len(double[0])}] = {{\n")
        f.write(",\n".join("  {\n" + rows(row, 12, 4) + "}" for row in double) + "};\n\n")
        f.write("// The code of every character past ASCII that has one, by character.\n")
        f.write("struct Form {\n    char16_t character;\n    std::uint16_t code;  // below 0x100 for one byte\n};\n")
        f.write(f"inline constexpr Form kForms[{len(forms)}] = {{\n")
        f.write(",\n".join("    " + ", ".join(f"{{0x{c:04X}, 0x{k:04X}}}" for c, k in forms[i:i + 6])
                           for i in range(0, len(forms), 6)) + "};\n\n")
        f.write("// Characters written as nothing at all, first and last of each run.\n")
        f.write("struct Run {\n    char32_t first, last;\n};\n")
        f.write(f"inline constexpr Run kDropped[{max(len(dropped), 1)}] = {{\n")
        f.write(",\n".join(f"    {{0x{a:X}, 0x{b:X}}}" for a, b in dropped) if dropped else "    {1, 0}")
        f.write("};\n\n}  // namespace kestrava::cp932\n")


main()
