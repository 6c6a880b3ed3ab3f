#!/usr/bin/env bash
# Investigating a folder of RECORDS file rows (warm: its rollups built) beside
# the sqlite3 tool reading the same columns over the same range through the
# same index, runs alternated, each after a sync (FolderInvestigationBenchmark:
# 3 repetitions of 7 pairs). Row: the median of the repetitions' medians, at
# most 1.25x the tool's.
#
# Usage: Benchmarks/compare-folder-investigation.sh [RECORDS]   (1000000)
# run-all: 1000000
# run-all-quick: 100000
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/bench-lib.sh"

records="${1:-1000000}"
bench_need sqlite3:sqlite3 jq:jq
bench_build FolderInvestigationBenchmark
out="$(mktemp "${TMPDIR:-/tmp}/velmora-investigation.XXXXXX.json")"
trap 'rm -f "$out"' EXIT

VELMORA_BENCH_RECORDS="$records" "$bench_dir/Benchmarks/FolderInvestigationBenchmark" \
  --benchmark_filter=investigateSideBySide --benchmark_out="$out" --benchmark_out_format=json
field() {  # the median over the repetitions of one counter
  jq -r --arg f "$1" '[.benchmarks[] | select(.run_type == "iteration") | .[$f]] | sort |
    .[(length - 1) / 2 | floor]' "$out" | awk '{ printf "%.4f", $1 }'
}
pairs="$(jq '[.benchmarks[] | select(.run_type == "iteration") | .iterations] | add' "$out")"
bench_row "folder investigation, $records records / sqlite3 over the same rows" "$(field ours_p50_s)" \
  "$(field sqlite3_p50_s)" s "<=1.25" "$pairs" "processor-time ratio $(field cpu_ratio)"
