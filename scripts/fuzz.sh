#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (cmake -DVELMORA_FUZZ=ON in
# build/fuzz) and fuzzes each for the given number of seconds, at most
# VELMORA_FUZZ_JOBS (3) at a time at the lowest priority.
# Usage: scripts/fuzz.sh <seconds> [target ...]   (default: every target)
# New inputs go to build/fuzz/corpus/<target>, findings to
# build/fuzz/findings/<target>; the committed corpus is only read. A finding
# worth keeping is minimised (<target> -minimize_crash=1 <file>) and added to
# Fuzz/corpus/<target>/, where the replay test of the ordinary build runs it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:?usage: scripts/fuzz.sh <seconds> [target ...]}"
shift
build="${VELMORA_BUILD_DIR:-$root/build}/fuzz"
jobs="${VELMORA_FUZZ_JOBS:-3}"
if ! command -v clang++ >/dev/null; then
  echo "clang++ is not installed (packages clang and libfuzzer-14-dev)." >&2
  exit 1
fi
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=true CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-8G}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DVELMORA_FUZZ=ON -DVELMORA_BUILD_TESTS=OFF -DCMAKE_CXX_FLAGS_DEBUG="-gline-tables-only -O1" >/dev/null
cmake --build "$build" -j "$jobs" --target fuzz-targets
if [ "$#" -eq 0 ]; then
  set -- $(sed -n 's/^  \([A-Za-z]*Fuzz\) .*/\1/p' "$root/Fuzz/CMakeLists.txt")
fi
# The targets that read files keep them in a scratch folder below TMPDIR:
# in memory, writes that sync to disk (the user-defaults file) cost nothing.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
  export TMPDIR=/dev/shm
fi
# A smaller quarantine than the default 256 MB: recycling it in one go can
# stall a process at the lowest priority on a busy machine for more than the
# 10 s that count as a hang.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:quarantine_size_mb=32" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
run() {
  local target="$1" status=0
  mkdir -p "$build/corpus/$target" "$build/findings/$target"
  nice -n 19 "$build/Fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
    -print_final_stats=1 -artifact_prefix="$build/findings/$target/" \
    "$build/corpus/$target" "$root/Fuzz/corpus/$target" >"$build/findings/$target.log" 2>&1 || status=$?
  echo "$target: exit $status, $(grep -E '^#[0-9]+.*(DONE|cov:)' "$build/findings/$target.log" | tail -1)"
}
for target in "$@"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  run "$target" &
done
wait
