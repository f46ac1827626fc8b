#!/usr/bin/env bash
# Builds the fuzz targets of the game's file readers with clang (libFuzzer,
# ASan, UBSan) and runs each for a while. Usage:
#   scripts/fuzz.sh [SECONDS] [TARGET...]
# SECONDS per target, 600 when not given; the targets are save_file,
# settings, skill_file and record_format, all of them when none is named.
# Up to one target per core runs at once. Each run starts from the seeds in
# fuzz/corpus/TARGET and from what earlier runs learnt (build-fuzz/corpus/);
# an input that crashes a reader or breaks one of its promises is kept in
# build-fuzz/findings/TARGET/ and fails the run. See docs/fuzzing.md.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-600}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(save_file settings skill_file record_format)

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DKESTRAVA_FUZZ=ON -DKESTRAVA_BUILD_QT=OFF -DKESTRAVA_BUILD_TESTS=OFF -DKESTRAVA_GENERATE_MEDIA=OFF >/dev/null
cmake --build build-fuzz -j "$(nproc)" --target kestrava_fuzzers

export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
out=build-fuzz/runs
mkdir -p "$out"

run() {
  local target=$1
  mkdir -p "build-fuzz/corpus/$target" "build-fuzz/findings/$target"
  local status=0
  "build-fuzz/bin/fuzz_$target" "build-fuzz/corpus/$target" "fuzz/corpus/$target" \
    -dict=fuzz/record.dict -max_len=4096 -timeout=10 -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="build-fuzz/findings/$target/" >"$out/$target.log" 2>&1 || status=$?
  echo "$status" >"$out/$target.status"
}

running=0
for target in "${targets[@]}"; do
  rm -f "$out/$target.status"
  run "$target" &
  running=$((running + 1))
  if [ "$running" -ge "$(nproc)" ]; then
    wait -n
    running=$((running - 1))
  fi
done
wait

failed=0
for target in "${targets[@]}"; do
  log=$out/$target.log
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  status=$(cat "$out/$target.status")
  if [ "$status" -eq 0 ]; then
    echo "fuzz $target: ${runs:-?} inputs in ${seconds}s, no finding"
  else
    failed=1
    echo "fuzz $target: FAILED (exit $status) after ${runs:-?} inputs; the input is in build-fuzz/findings/$target/"
    grep -E 'broken promise|ERROR: |runtime error|SUMMARY' "$log" | head -5 || true
    echo "  whole log: $log"
  fi
done
exit "$failed"
