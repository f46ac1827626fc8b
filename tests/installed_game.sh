#!/bin/sh
# Installs the build into a temporary prefix, by the install rules the Debian
# package is packed from, and checks the installed game as a player's desktop
# meets it: the programs, the menu entry, its metadata and icons where the
# desktop looks for them and accepted by the desktop's validators, and the
# game started by name from the PATH, away from its folder, playing on the
# installed data: a new monster's first arena bout in the console, and every
# screen of the desktop game drawn as the built game draws it.
# Usage: installed_game.sh BUILD_DIR APP_ID CONSOLE_SCRIPT EXPECTED_OUTPUT
set -eu
build=${1:?usage: installed_game.sh BUILD_DIR APP_ID CONSOLE_SCRIPT EXPECTED_OUTPUT}
id=${2:?} script=${3:?} expected=${4:?}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
faults=0
fault() {
    echo "FAULT: $*" >&2
    faults=$((faults + 1))
}

cmake --install "$build" --prefix "$prefix" >/dev/null

# The programs a player runs, and no test or tool.
programs=$(ls "$prefix/bin" | tr '\n' ' ')
[ "$programs" = "kestrava kestrava-console " ] || fault "bin/ holds '$programs', not 'kestrava kestrava-console '"

share=$prefix/share
entry=$share/applications/$id.desktop
metainfo=$share/metainfo/$id.metainfo.xml
for file in "$entry" "$metainfo" "$share/icons/hicolor/scalable/apps/$id.svg" "$share/kestrava/Skill" "$share/kestrava/gif/Mon0.gif"; do
    [ -e "$file" ] || fault "${file#"$prefix"/} is not installed"
done
for size in 16 24 32 48 64 128 256; do
    icon=$share/icons/hicolor/${size}x$size/apps/$id.png
    [ -f "$icon" ] || { fault "the ${size}px icon is not installed"; continue; }
    # The PNG header's width and height: two big-endian numbers from byte 16.
    set -- $(od -An -tu1 -j16 -N8 "$icon")
    width=$(($1 * 16777216 + $2 * 65536 + $3 * 256 + $4)) height=$(($5 * 16777216 + $6 * 65536 + $7 * 256 + $8))
    [ "$width $height" = "$size $size" ] || fault "the ${size}px icon is $width x $height"
done

# The desktop's own validators.
for tool in desktop-file-validate appstreamcli; do
    command -v $tool >/dev/null || fault "$tool is missing (scripts/install-deps.sh test installs it)"
done
if [ -f "$entry" ]; then
    desktop-file-validate "$entry" || fault "desktop-file-validate rejects $id.desktop"
    grep -qx "Exec=kestrava" "$entry" || fault "the menu entry does not start kestrava"
    grep -qx "Icon=$id" "$entry" || fault "the menu entry does not name the icon $id"
    grep -q "^Name\[ja\]=" "$entry" || fault "the menu entry has no Japanese name"
    grep -q "^Categories=.*Game;" "$entry" || fault "the menu entry is not in the Game category"
fi
if [ -f "$metainfo" ]; then
    appstreamcli validate --no-net "$metainfo" >"$work/appstream.log" 2>&1 || {
        cat "$work/appstream.log" >&2
        fault "appstreamcli rejects $id.metainfo.xml"
    }
    grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" || fault "the metadata does not launch $id.desktop"
fi

# Started by name from the PATH, in another folder, as a desktop menu starts
# it, the console plays the script as in the build tree: the opponent's skill,
# picture and sounds must come from the installed data.
mkdir "$work/elsewhere"
if (cd "$work/elsewhere" && PATH="$prefix/bin:$PATH" kestrava-console --dir "$work/player" --seed 7 "$script") >"$work/console.out"; then
    cmp -s "$work/console.out" "$expected" || {
        diff "$expected" "$work/console.out" | head -20 >&2
        fault "the installed console played differently"
    }
else
    fault "the installed console failed"
fi
# The desktop game, started the same way, draws every screen exactly as the
# built one does: the pictures on them come from the installed data. The
# picture screen's refusal shows the path typed into it, which lies in each
# run's own temporary player folder, so that one picture is left out.
export QT_QPA_PLATFORM=offscreen
if ! (cd "$work/elsewhere" && PATH="$prefix/bin:$PATH" kestrava --render-screens "$work/installed-screens") >/dev/null 2>&1; then
    fault "the installed kestrava does not draw its screens"
elif ! "$build/bin/kestrava" --render-screens "$work/built-screens" >/dev/null 2>&1; then
    fault "the built kestrava does not draw its screens"
elif ! diff -rq -x PictureEntry-refused.png "$work/built-screens" "$work/installed-screens" >&2; then
    fault "the installed kestrava draws its screens differently"
fi

[ "$faults" -eq 0 ] || exit 1
echo "installed game checks out in $prefix"
