#!/usr/bin/env bash
# The Ask filter search beside the sqlite3 tool counting the same rows with
# the same index hint and conditions, on one generated index, each search
# alternated with the tool's run: the medians and their ratio (target at most
# 1.25), one row per case. The tool's connection is set up as ours: our
# reader's page cache (SQLite's default) and one untimed run of its statements
# first, so that its timed run, like ours, finds the schema read and the pages
# cached (a fresh tool read them in its timed run, which put single pairs of
# the folder case at 0.6). Ours and the tool run on one processor, the one the
# benchmark's thread is on: on a shared machine processors differ in speed by
# up to twice at the same moment, and pairs split over two read 0.5 to 2.
#
# Usage: Benchmarks/compare-ask-filter.sh [millions]   (scan sizes in millions of records, default 1; "1,5" for both)
# run-all: 1
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/bench-lib.sh"
bench_need sqlite3:sqlite3
bench_program AskFilterSearchBenchmark VELMORA_ASK_BENCH_SIZES="${1:-1}"
