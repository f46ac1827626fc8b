#!/bin/sh
# Checks the media generator: two runs must write identical bytes, every file
# must read back (the tool's own --check), and an independent reader
# (ImageMagick's identify, when installed) must accept every picture and icon.
# Usage: tools/mediagen/check.sh path/to/kestrava-mediagen
set -eu
gen=${1:?usage: check.sh path/to/kestrava-mediagen}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$gen" "$work/a/kestrava" >/dev/null
"$gen" "$work/b/kestrava" >/dev/null
if ! diff -r "$work/a" "$work/b" >/dev/null; then
    echo "FAULT: two runs wrote different bytes" >&2
    diff -rq "$work/a" "$work/b" >&2 || true
    exit 1
fi
"$gen" --check "$work/a/kestrava"
if command -v identify >/dev/null 2>&1; then
    count=0
    for f in $(find "$work/a/kestrava" -name '*.gif' | sort) $(find "$work/a/icons" -name '*.png' | sort); do
        identify "$f" >/dev/null 2>&1 || { echo "FAULT: identify rejects $f" >&2; exit 1; }
        count=$((count + 1))
    done
    echo "identify accepts all $count GIF and icon files"
fi
echo "media check passed"
