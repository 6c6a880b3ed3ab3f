#!/usr/bin/env bash
# A 10,000-item reclaim plan built from the Storage Map's developer-cache
# preview and from the Unused page's review over an index of 1,000,000
# records, each page run alternated with the bare build of the same plan on
# the main thread (PlanBuildGapBenchmark). One row per page: the longest gap
# between two turns of the main thread's event loop while the plan builds and
# its sheet opens, under 16 ms (one frame) to hold. There is no outside tool
# to compare with.
#
# Usage: Benchmarks/plan-build-gap.sh
# run-all:
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/bench-lib.sh"
bench_program PlanBuildGapBenchmark
