#!/usr/bin/env bash
# The three figures of unused detection that have targets of their own, each
# the median of REPETITIONS repetitions (Google Benchmark):
#   - unusedNewestFileModification of a 10,000-row folder in a 1,000,000-record
#     scan, at most 5 ms;
#   - writeUnusedReport of 10,000 items over an earlier report, at most 150 ms;
#   - UnusedRule::evaluate over 100,000 candidates, at most 50 ms.
# No peer: the targets are absolute.
#
# Usage: Benchmarks/unused-figures.sh [REPETITIONS]   (5, at least 3)
# run-all: 5
# run-all-quick: 3
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/bench-lib.sh"

bench_need jq:jq
bench_build UnusedIndexBenchmark UnusedReportWriteBenchmark UnusedRuleBenchmark
out="$(mktemp -d "${TMPDIR:-/tmp}/velmora-unused-figures.XXXXXX")"
trap 'rm -rf "$out"' EXIT
reps="${1:-5}"
((reps >= 3)) || reps=3

run() {  # run PROGRAM FILTER: its JSON in $out/PROGRAM.json
  "$bench_dir/Benchmarks/$1" --benchmark_filter="$2" --benchmark_repetitions="$reps" \
    --benchmark_out="$out/$1.json" --benchmark_out_format=json
}
median() {  # median NAME PROGRAM: the real-time median of the benchmark, in ms
  jq -r --arg n "$1" '.benchmarks[] | select(.run_name == $n and .aggregate_name == "median") |
    .real_time * (if .time_unit == "ms" then 1 elif .time_unit == "us" then 0.001 elif .time_unit == "ns" then 0.000001 else 1000 end)' \
    "$out/$2.json" | awk '{ printf "%.3f", $1 }'
}

sync
run UnusedIndexBenchmark '^newestModificationOfLargeFolder$'
run UnusedReportWriteBenchmark '^BM_WriteUnusedReport$'
run UnusedRuleBenchmark '^BM_EvaluateCandidates$'
bench_row "unusedNewestFileModification, 10,000-row folder of 1,000,000 records" \
  "$(median newestModificationOfLargeFolder UnusedIndexBenchmark)" - ms "<=5" "$reps"
bench_row "writeUnusedReport, 10,000 items" "$(median BM_WriteUnusedReport UnusedReportWriteBenchmark)" - ms \
  "<=150" "$reps"
bench_row "UnusedRule::evaluate, 100,000 candidates" "$(median BM_EvaluateCandidates UnusedRuleBenchmark)" - ms \
  "<=50" "$reps"
