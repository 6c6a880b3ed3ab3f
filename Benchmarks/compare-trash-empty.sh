#!/usr/bin/env bash
# Our Trash emptier beside trash-cli's trash-empty on a generated Trash of
# ENTRIES folders of 100 files each (200,000 files by default) below a
# scratch XDG_DATA_HOME, made afresh before every run so nothing else is
# emptied, the two alternated pair by pair: the medians and each pair's ratio
# (target at most 1.00).
#
# Usage: Benchmarks/compare-trash-empty.sh [entries]   (default 2000)
# run-all: 2000
# run-all-quick: 200
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/bench-lib.sh"
bench_need trash-empty:trash-cli
bench_program TrashEmptierBenchmark VELMORA_TRASH_BENCH_ENTRIES="${1:-2000}"
