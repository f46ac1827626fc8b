#!/usr/bin/python3
"""Cuts the page's fonts from the system's Noto Sans CJK JP.

    make_fonts.py OUT_DIR SOURCE...

Writes OUT_DIR/KestravaSans-Regular.woff2 and KestravaSans-Bold.woff2 with
every character that the given sources (the game's code, its data) hold,
and the whole of ASCII, Latin-1, the kana, the full- and half-width forms and
the Japanese punctuation, which a typed name may use. A character outside
them (a rarer kanji in a name) is drawn by the browser's own font. The cut
fonts are renamed "Kestrava Sans", as the SIL Open Font License asks of a
modified version; its text is written beside them.
"""
import os
import subprocess
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection

RANGES = [(0x20, 0x7E), (0xA0, 0xFF), (0x2010, 0x2027), (0x2030, 0x203B), (0x2190, 0x2193), (0x2460, 0x2473),
          (0x25A0, 0x25CF), (0x2605, 0x2606), (0x3000, 0x303F), (0x3040, 0x309F), (0x30A0, 0x30FF),
          (0xFF01, 0xFF9F), (0xFFE0, 0xFFE5)]


def characters(sources):
    chars = set()
    for lo, hi in RANGES:
        chars.update(range(lo, hi + 1))
    for root in sources:
        paths = [root] if os.path.isfile(root) else [os.path.join(d, n) for d, _, names in os.walk(root) for n in names]
        for path in paths:
            try:
                with open(path, "rb") as f:
                    data = f.read()
            except OSError:
                continue
            for codec in ("utf-8", "cp932"):
                try:
                    text = data.decode(codec)
                except UnicodeDecodeError:
                    continue
                chars.update(ord(c) for c in text if ord(c) >= 0x80)
                break
    return chars


def font_file(style):
    out = subprocess.run(["fc-match", "-f", "%{file}", "Noto Sans CJK JP:" + style], capture_output=True, text=True,
                         check=True).stdout
    if not out:
        sys.exit("make_fonts.py: no Noto Sans CJK JP " + style + " (install fonts-noto-cjk)")
    return out


def cut(source, chars, out):
    collection = TTCollection(source)
    font = next((f for f in collection.fonts if "Noto Sans CJK JP" in f["name"].getDebugName(1)), collection.fonts[0])
    options = subset.Options()
    options.flavor = "woff2"
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=chars)
    subsetter.subset(font)
    for record in font["name"].names:
        if record.nameID in (1, 3, 4, 6, 16):
            text = record.toUnicode().replace("Noto Sans CJK JP", "Kestrava Sans").replace("NotoSansCJKjp", "KestravaSans")
            record.string = text
    font.flavor = "woff2"
    font.save(out)


def main():
    if len(sys.argv) < 3:
        sys.exit("usage: make_fonts.py OUT_DIR SOURCE...")
    out_dir = sys.argv[1]
    os.makedirs(out_dir, exist_ok=True)
    chars = characters(sys.argv[2:])
    for style, name in (("regular", "Regular"), ("bold", "Bold")):
        cut(font_file(style), chars, os.path.join(out_dir, "KestravaSans-" + name + ".woff2"))
    licence = "/usr/share/doc/fonts-noto-cjk/copyright"
    with open(os.path.join(out_dir, "NOTICE.txt"), "w", encoding="utf-8") as f:
        f.write("Kestrava Sans is cut from Noto Sans CJK JP (Copyright 2014-2021 Adobe, with Reserved Font Name\n"
                "'Source'), renamed as the SIL Open Font License 1.1 asks of a modified version.\n\n")
        if os.path.exists(licence):
            with open(licence, encoding="utf-8") as src:
                f.write(src.read())


main()
