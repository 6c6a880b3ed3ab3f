#!/usr/bin/env bash
# Builds the libFuzzer target of the folder-rollup payload reader with clang
# (not part of CI). Usage: Fuzz/build.sh [seconds to run, default 0 = build only]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
if ! command -v clang++ >/dev/null; then
  echo "clang++ is not installed: the fuzz target needs clang's libFuzzer." >&2
  exit 0
fi
out="${VELMORA_BUILD_DIR:-$root/build}/fuzz"
mkdir -p "$out"
src="$root/Sources/VelmoraCore"
clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -I"$src" \
  "$root/Fuzz/PayloadReaderFuzz.cpp" "$src/StorageMap/PayloadReader.cpp" \
  "$src/StorageMap/DirectoryRollupNode.cpp" "$src/Model/UnicodeNames.cpp" \
  "$src/Platform/TextDecoding.cpp" $(pkg-config --libs icu-uc) -o "$out/PayloadReaderFuzz"
echo "built $out/PayloadReaderFuzz"
seconds="${1:-0}"
if [ "$seconds" -gt 0 ]; then
  mkdir -p "$out/corpus"
  "$out/PayloadReaderFuzz" -max_total_time="$seconds" -max_len=4096 "$out/corpus"
fi
