#!/usr/bin/env bash
# Investigating a folder of RECORDS file rows (warm: its rollups built) beside
# the sqlite3 tool reading the same columns over the same range through the
# same index, runs alternated, each after a sync (FolderInvestigationBenchmark:
# 3 repetitions of 7 pairs, every pair in the row). Row: the median of the 21
# pairs' own ratios, at most 1.25. Both are timed the same way: ours inside
# the process with the index open, the tool by its own ".timer" figures of
# the statement, after one untimed run of it on a connection with our page
# cache (its start, opening of the index and first reading of the schema
# left out, as ours has them behind it). The tool runs only the file-row
# read; ours also reads the tree, its own row, the caches, growth and
# signature. The program prints its answer once ("answer: ..."), so that two
# builds can be compared on the same generated index.
#
# Usage: Benchmarks/compare-folder-investigation.sh [RECORDS]   (1000000)
# run-all: 1000000
# run-all-quick: 100000
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/bench-lib.sh"

records="${1:-1000000}"
bench_need sqlite3:sqlite3
bench_build FolderInvestigationBenchmark
VELMORA_BENCH_RECORDS="$records" "$bench_dir/Benchmarks/FolderInvestigationBenchmark" \
  --benchmark_filter=investigateSideBySide
