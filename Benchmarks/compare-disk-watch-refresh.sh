#!/usr/bin/env bash
# The disk watch's refresh over 30 days of per-minute samples beside the
# sqlite3 tool running the same SELECT statements with the same values on the
# same index, alternated run by run: the medians of processor time and each
# pair's ratio (target at most 1.25).
#
# Usage: Benchmarks/compare-disk-watch-refresh.sh
# run-all:
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/bench-lib.sh"
bench_need sqlite3:sqlite3
bench_program DiskWatchRefreshBenchmark
