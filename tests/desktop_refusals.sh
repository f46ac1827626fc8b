#!/bin/sh
# The desktop game that cannot start says why and ends, before any window:
# on a player's folder another game holds, and without the game's data (the
# program copied elsewhere). Usage: desktop_refusals.sh GAME
set -u
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen
status=0
fault() { echo "FAULT: $*" >&2; status=1; }

# $1 what, $2 the text the message must hold, then the command.
expect_refusal() {
    what=$1 text=$2
    shift 2
    timeout 60 "$@" >"$work/out" 2>"$work/err"
    code=$?
    if [ "$code" -ne 1 ]; then
        fault "$what: ended with $code, not 1"
    elif ! grep -q "$text" "$work/err"; then
        fault "$what: stderr does not say \"$text\": $(cat "$work/err")"
    fi
}

mkdir -p "$work/player"
: >"$work/player/.kestrava.lock"
expect_refusal "a folder another game holds" "ほかに起動しているKestravaが使っています" \
    flock "$work/player/.kestrava.lock" "$game" --dir "$work/player"
[ -e "$work/player/desktop.ini" ] && fault "the refused game wrote into the folder"

mkdir -p "$work/copy/bin"
cp "$game" "$work/copy/bin/kestrava"
expect_refusal "a program without its data" "探したフォルダー：$work/copy/share/kestrava" \
    "$work/copy/bin/kestrava" --dir "$work/player"

exit $status
