#!/usr/bin/env bash
# A configure with the benchmarks and without the desktop application leaves
# out every benchmark of the application's pages, sheets, charts and views
# (those that include its headers or Qt's) and links no benchmark against
# the application's libraries. Skipped (77) without the benchmark library.
# Usage: benchmarks-without-app.sh <source folder>
set -euo pipefail
source_dir="$1"
[[ -e /usr/include/benchmark/benchmark.h ]] || { echo "libbenchmark-dev is not installed"; exit 77; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

if ! cmake -S "$source_dir" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMORA_BUILD_APP=OFF \
  -DVELMORA_BUILD_BENCHMARKS=ON -DVELMORA_BUILD_TESTS=OFF >"$work/configure.log" 2>&1; then
  tail -n 20 "$work/configure.log" >&2
  fail "the configure without the application failed"
else
  targets="$(ninja -C "$work/build" -t targets all)"
  for source in "$source_dir"/Benchmarks/*Benchmark.cpp; do
    name="$(basename "${source%.cpp}")"
    app=0
    grep -Eq '#include "(App|Design|Features|Services|Shell|State)/|#include <Q[A-Z]' "$source" && app=1
    built=0
    grep -q "^Benchmarks/$name:" <<<"$targets" && built=1
    if ((app && built)); then fail "$name needs the application and is still built"; fi
    if ((!app && !built)); then fail "$name needs no application and is not built"; fi
  done
  if grep -q -- "-lVelmoraApp" "$work/build/build.ninja"; then fail "a target links -lVelmoraApp"; fi
fi
((failures == 0)) || exit 1
echo "ok"
