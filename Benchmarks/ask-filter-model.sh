#!/usr/bin/env bash
# The Ask filter search through the filter model (worker pool, result landing
# on the GUI thread) beside the bare search of the same criteria, alternated
# pair by pair on a generated index of 1,000,000 records: per question the
# medians and each pair's ratio (target at most 1.10), and the GUI thread's
# longest event-loop gap during the model's searches (target under 16 ms).
#
# Usage: Benchmarks/ask-filter-model.sh
# run-all:
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/bench-lib.sh"
bench_program AskFiltersModelBenchmark
