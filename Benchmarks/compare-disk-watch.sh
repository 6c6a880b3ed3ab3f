#!/usr/bin/env bash
# The disk watch's retention over two years of per-minute samples beside the
# sqlite3 tool running the same DELETE statements, each on a fresh copy of the
# same history, ours and the tool's alternated: the medians and their ratio
# (target at most 1.25). The sample-recording benchmark runs first.
#
# Usage: Benchmarks/compare-disk-watch.sh
# run-all:
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/bench-lib.sh"
bench_need sqlite3:sqlite3
bench_program DiskWatchBenchmark
