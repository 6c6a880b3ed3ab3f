#!/usr/bin/env bash
# Incremental rescans beside the sqlite3 tool, on one generated tree of
# folders of 100 files: the row copy alone against the tool running the same
# chunked INSERT ... SELECT statements (target at most 1.15x), each on a copy
# of the index as the rescan found it and copying what the rescan copied (the
# base scan's rows but the changed folders' own); the whole incremental
# rescan after 0.1 % and 1 % of the folders changed against the tool's copy
# plus a full scan of the changed folders alone (target at most 1.00x of that
# sum: the work the rescan cannot do without, with nothing added for it); and
# the same rescan against a full scan of the whole tree right after it
# (target at most 1.00x, the saving in the note). Each round runs ours and
# the peer's parts alternately, after a sync; the rows' ratios are the
# medians of each round's own ratio. The rescan must have removed as many
# rows as the copies left out, and the last full scan must store the same
# rows as the last incremental one (every column but the row and scan ids).
#
# Usage: Benchmarks/compare-incremental.sh [files] [pairs]   (defaults 1000000, and 3 or VELMORA_BENCH_PAIRS)
# run-all: 1000000
# run-all-quick: 50000
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/bench-lib.sh"
files="${1:-1000000}"
pairs="$(bench_pairs "${2:-3}")"

bench_need sqlite3:sqlite3
bench_build IncrementalRescanBenchmark

work="$(mktemp -d "${TMPDIR:-/tmp}/velmora-incremental.XXXXXX")"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/tree"
# 1 and 10 changed folders in 1000.
VELMORA_BENCH_FILES="$files" VELMORA_BENCH_TREE="$work/tree" TMPDIR="$work" \
  "$bench_dir/Benchmarks/IncrementalRescanBenchmark" --compare "$pairs" 1 10
