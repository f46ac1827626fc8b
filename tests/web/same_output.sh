#!/usr/bin/env bash
# Runs one program of the game twice, as a native program and as its
# WebAssembly build under Node, with the same arguments in a fresh working
# folder of the same name, and fails unless both print the same lines and
# leave the same files behind.
#   same_output.sh WORK NATIVE WASM [ARG...]
# Arguments are used as given: a folder argument such as "--dir player" is
# relative to the working folder, so both runs see the same path. The lock
# file of the player's folder is left out of the comparison: only the native
# build can take the lock.
set -euo pipefail
work=$1 native=$2 wasm=$3
shift 3
node=${KESTRAVA_NODE:-node}

rm -rf "$work"
mkdir -p "$work"
run() {  # run NAME COMMAND...
  local name=$1
  shift
  mkdir "$work/run"
  local status=0
  (cd "$work/run" && "$@" >"../$name.out" 2>"../$name.err") || status=$?
  echo "$status" >"$work/$name.status"
  mv "$work/run" "$work/$name"
}
run native "$native" "$@"
run wasm "$node" "$wasm" "$@"

failed=0
if ! cmp -s "$work/native.status" "$work/wasm.status"; then
  echo "exit status: native $(cat "$work/native.status"), wasm $(cat "$work/wasm.status")"
  failed=1
fi
if ! diff -u "$work/native.out" "$work/wasm.out" >"$work/out.diff"; then
  echo "the output differs (first lines of $work/out.diff):"
  head -40 "$work/out.diff"
  failed=1
fi
if ! diff -r -x .kestrava.lock "$work/native" "$work/wasm" >"$work/files.diff"; then
  echo "the files differ:"
  head -20 "$work/files.diff"
  failed=1
fi
if [ "$failed" -ne 0 ]; then
  echo "native stderr:"; head -5 "$work/native.err"
  echo "wasm stderr:"; head -5 "$work/wasm.err"
  exit 1
fi
echo "same output: $(wc -l <"$work/native.out") lines, $(find "$work/native" -type f ! -name .kestrava.lock | wc -l) files, exit status $(cat "$work/native.status")"
