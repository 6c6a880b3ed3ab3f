#!/usr/bin/env bash
# The index queries that read every matching record (file searches in three
# orders and within folders, category totals by GROUP BY, the date extent)
# beside the sqlite3 tool running the same SQL on the same generated index,
# each query's run alternated with the tool's, on a warm cache: the medians
# and their ratio (target at most 1.25), one row each. The Google Benchmark
# figures and query plans of every index query come first.
#
# Usage: Benchmarks/compare-index-queries.sh [millions]   (scan sizes in millions of records, default 1; "1,5" for both)
# run-all: 1
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/bench-lib.sh"
bench_need sqlite3:sqlite3
bench_program IndexQueryBenchmark VELMORA_QUERY_BENCH_SIZES="${1:-1}"
