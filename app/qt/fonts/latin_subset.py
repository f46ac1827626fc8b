#!/usr/bin/env python3
"""Cuts the Latin letters out of a bold Japanese font, renamed Kestrava Latin.

Usage: latin_subset.py SOURCE_FONT FACE_INDEX OUTPUT.otf

The desktop game draws bold Latin text with the result first and falls back to
the whole font for everything else; loading the whole font costs milliseconds
at start (tens of thousands of glyphs), the subset almost nothing. The glyphs,
metrics and layout rules of the letters kept are the source's own, so the text
looks the same. The name is changed as the font's licence (SIL OFL 1.1) asks
of a modified version.
"""
import sys

from fontTools import subset

FAMILY = "Kestrava Latin"
STYLE = "Bold"
FULL = FAMILY + " " + STYLE
POSTSCRIPT = "KestravaLatin-Bold"
# Basic Latin and Latin-1 (every letter, digit and sign a name may hold) and
# the general punctuation, "…" among it, which ends a text cut short: a
# letter and a sign next to it are laid out together only in one font.
KEPT = list(range(0x20, 0x7F)) + list(range(0xA0, 0x100)) + list(range(0x2000, 0x2070))


def main(source, index, output):
    options = subset.Options()
    options.font_number = int(index)
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    font = subset.load_font(source, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=KEPT)
    subsetter.subset(font)

    names = {1: FAMILY, 2: STYLE, 4: FULL, 6: POSTSCRIPT, 16: FAMILY, 17: STYLE,
             3: FULL + " (Latin of Noto Sans CJK JP Bold)"}
    for record in font["name"].names:
        if record.nameID in names:
            record.string = names[record.nameID]
    if "CFF " in font:
        cff = font["CFF "].cff
        cff.fontNames = [POSTSCRIPT]
        top = cff.topDictIndex[0]
        top.FullName = FULL
        top.FamilyName = FAMILY
    missing = [c for c in range(0x20, 0x7F) if c not in font.getBestCmap()]
    if missing:
        sys.exit("latin_subset.py: %s has no glyph for %s" % (source, ", ".join("U+%04X" % c for c in missing)))
    font.save(output)


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
