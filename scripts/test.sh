#!/usr/bin/env bash
# Sets up, builds every target with AddressSanitizer and UndefinedBehaviorSanitizer
# (warnings are errors here), and runs every test. Extra arguments go to ctest (for example -R IndexStore).
# VELMORA_TEST_BENCHMARKS=OFF leaves the benchmark programs out of the build (no test runs them).
# The libraries and test programs compile their sources in batches (VELMORA_UNITY_BUILD, cmake/VelmoraTargets.cmake),
# and Qt's generated C++ without the sanitizers: what a two-core machine can build in time.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
source "$root/scripts/test-build.sh"
build="$test_build"
# Compiles run one per core (VELMORA_JOBS sets another count), and no more than one per
# gigabyte available, so that a small machine neither starves nor swaps.
avail_kb="$(awk '/^MemAvailable:/ {print $2}' /proc/meminfo 2>/dev/null || true)"
jobs="${VELMORA_JOBS:-$(nproc)}"
mem_jobs=$(( ${avail_kb:-0} / (1024 * 1024) ))
(( mem_jobs >= jobs )) || jobs=$mem_jobs
(( jobs >= 1 )) || jobs=1
# Sanitized test programs take well over a gigabyte each to link: run as many links at once as
# the memory holds (one per 3 GB available), so that a wide build is never stopped by the OOM killer.
links=$(( ${avail_kb:-0} / (3 * 1024 * 1024) ))
(( links <= jobs )) || links=$jobs
(( links >= 1 )) || links=1
cmake -S "$root" -B "$build" "${test_build_options[@]}" -DCMAKE_JOB_POOLS="link=$links" -DCMAKE_JOB_POOL_LINK=link >/dev/null
cmake --build "$build" -j "$jobs"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
exec ctest --test-dir "$build" --output-on-failure --no-tests=error -j "$jobs" "$@" </dev/null
