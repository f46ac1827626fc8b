#!/usr/bin/python3
"""Packs the title as the core drew it (kestrava-title-ahead's frame.json and
pictures) for the page:

    title_ahead.py DRAWN_DIR SITE_DIR

writes SITE_DIR/kestrava-title.json, {"frame": the core's frame, "pictures":
{id: file}}, and each picture as SITE_DIR/kestrava-title-N.png. The pictures'
ids become "title-N", so that the page never takes one of them for a
picture of the running core.
"""
import json
import os
import struct
import sys
import zlib


def png(width, height, rgba):
    """A PNG of the pixels, RGB when none is see-through."""
    opaque = all(a == 255 for a in rgba[3::4])
    if opaque:
        pixels = bytearray(width * height * 3)
        pixels[0::3], pixels[1::3], pixels[2::3] = rgba[0::4], rgba[1::4], rgba[2::4]
        step, kind = 3, 2
    else:
        pixels, step, kind = rgba, 4, 6
    stride = width * step
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        rows += pixels[y * stride:(y + 1) * stride]

    def chunk(tag, body):
        return struct.pack(">I", len(body)) + tag + body + struct.pack(">I", zlib.crc32(tag + body))

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, kind, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b""))


def main():
    drawn, site = sys.argv[1:3]
    with open(os.path.join(drawn, "frame.json"), encoding="utf-8") as f:
        frame = json.load(f)
    if not any(s["name"] == "Title" and s["visible"] for s in frame["screens"]):
        sys.exit("title_ahead.py: the core's first frame shows no title")

    pictures = {}

    def rename(number):
        if not number:
            return 0
        name = f"title-{number}"
        if name not in pictures:
            with open(os.path.join(drawn, f"picture-{number}.rgba"), "rb") as f:
                data = f.read()
            width, height = struct.unpack("<II", data[:8])
            if len(data) != 8 + width * height * 4:
                sys.exit(f"title_ahead.py: picture {number} is not {width} x {height}")
            file = f"kestrava-title-{number}.png"
            with open(os.path.join(site, file), "wb") as f:
                f.write(png(width, height, data[8:]))
            pictures[name] = file
        return name

    for screen in frame["screens"]:
        screen["background"] = rename(screen["background"])
        for control in screen["controls"]:
            if "picture" in control:
                control["picture"] = rename(control["picture"])
    with open(os.path.join(site, "kestrava-title.json"), "w", encoding="utf-8") as f:
        json.dump({"frame": frame, "pictures": pictures}, f, ensure_ascii=False, separators=(",", ":"))


if __name__ == "__main__":
    main()
