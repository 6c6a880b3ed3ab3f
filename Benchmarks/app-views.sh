#!/usr/bin/env bash
# Two of the application's views offscreen: the agent sheet's line diff and
# its folding inside the full diff's limits (1,500 against 1,500 lines)
# alternated with `diff -U2` of the same files (target at most 1.00) and past
# them (4,000 against 4,000 lines, target under 16 ms); and the reclaim
# sheet's first frame over a 100,000-item plan against that over a 300-item
# plan, alternated (target at most 1.25).
#
# Usage: Benchmarks/app-views.sh
# run-all:
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/bench-lib.sh"
bench_need diff:diffutils
bench_program AppViewsBenchmark BENCHMARK_FILTER='^BM_(AgentDiff|SheetFirstFrames)'
