#!/usr/bin/env bash
# The Unused section's views, with no peer (nothing outside Velmora builds
# their catalog or rows): the browser's rebuild and the reclaimable total over
# 100,000 items, and one filter keystroke and one re-order of a row list of
# 10,000 entries; each the median of its repetitions against an absolute
# target (16 ms for what answers an input or is read on every change, 100 ms
# for the rebuild after a change of the items).
#
# Usage: Benchmarks/unused-views.sh
# run-all:
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/bench-lib.sh"
bench_program UnusedBrowserBenchmark
bench_program UnusedRowListBenchmark
