#!/usr/bin/env bash
# Our Trash emptier beside trash-cli's trash-empty on a generated Trash of
# 200,000 files in 2,000 entries below a scratch XDG_DATA_HOME (made afresh
# before every run, so nothing else is emptied), the two alternated pair by
# pair: the medians and each pair's ratio (target at most 1.00).
#
# Usage: Benchmarks/compare-trash-empty.sh
# run-all:
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/bench-lib.sh"
bench_need trash-empty:trash-cli
bench_program TrashEmptierBenchmark
