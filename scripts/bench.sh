#!/bin/sh
# How quickly the game starts (docs/performance.md, "Start-up"). Builds a
# Release build of its own and measures, from the process's start to the
# first painted frame of the title, the desktop game's CPU time (user + sys)
# and peak memory (max RSS) against those of a bare Qt window showing one
# Japanese label (tools/bench/bare_window.cpp), the two run in turn, and
# prints the medians and the median of the pair-by-pair ratios. Then the CPU
# time of `echo quit | kestrava-console`.
# Usage: scripts/bench.sh [RUNS]   (default 11; KESTRAVA_BENCH_BUILD names the
# build folder, default build-bench)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KESTRAVA_BENCH_BUILD:-$root/build-bench}
runs=${1:-11}

launcher=
if command -v ccache >/dev/null 2>&1; then
    launcher="-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache"
fi
# shellcheck disable=SC2086 # the launcher options are words of their own
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKESTRAVA_BUILD_TESTS=OFF $launcher >/dev/null
cmake --build "$build" --parallel 2 --target kestrava kestrava-console kestrava-bare-window kestrava-measure kestrava_sound_module kestrava_media >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
player=$work/player
echo quit >"$work/quit"
# Without a display the windows open on Qt's offscreen platform.
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then export QT_QPA_PLATFORM=offscreen; fi
# Both programs quit once their first window is painted.
export KESTRAVA_EXIT_AFTER_FIRST_FRAME=1

# measure FILE STDIN COMMAND...: appends "cpu-seconds peak-KiB" of one run.
measure() {
    out=$1 input=$2
    shift 2
    "$build/bin/kestrava-measure" "$@" <"$input" >>"$out" || { echo "bench.sh: $* failed" >&2; exit 1; }
}
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

game="$build/bin/kestrava --dir $player"
bare="$build/bin/kestrava-bare-window"
# One run of each first, not counted: files come into the page cache.
# shellcheck disable=SC2086 # the commands are words of their own
measure /dev/null /dev/null $game
measure /dev/null /dev/null $bare
i=0
while [ $i -lt "$runs" ]; do
    # shellcheck disable=SC2086
    measure "$work/game" /dev/null $game
    measure "$work/bare" /dev/null $bare
    measure "$work/console" "$work/quit" "$build/bin/kestrava-console" --dir "$player"
    i=$((i + 1))
done

paste -d ' ' "$work/game" "$work/bare" >"$work/pairs"
game_cpu=$(cut -d ' ' -f 1 "$work/game" | median)
bare_cpu=$(cut -d ' ' -f 1 "$work/bare" | median)
game_mib=$(cut -d ' ' -f 2 "$work/game" | median | awk '{ printf "%.1f", $1 / 1024 }')
bare_mib=$(cut -d ' ' -f 2 "$work/bare" | median | awk '{ printf "%.1f", $1 / 1024 }')
cpu_ratio=$(awk '$3 > 0 { print $1 / $3 }' "$work/pairs" | median)
mem_ratio=$(awk '$4 > 0 { print $2 / $4 }' "$work/pairs" | median)
console_cpu=$(cut -d ' ' -f 1 "$work/console" | median)

echo "start to the title's first frame, medians of $runs runs (ratios pair by pair):"
printf '  CPU (user+sys)  game %.3f s    bare window %.3f s    ratio %.2f\n' "$game_cpu" "$bare_cpu" "$cpu_ratio"
printf '  peak memory     game %s MiB  bare window %s MiB  ratio %.2f\n' "$game_mib" "$bare_mib" "$mem_ratio"
printf 'echo quit | kestrava-console: CPU %.1f ms\n' "$(echo "$console_cpu" | awk '{ print $1 * 1000 }')"
