#!/usr/bin/env bash
# The MCP tools that read the index, through the tool registry as an agent
# calls them, on one generated index of RECORDS records that the three
# programs share (built once, in a folder of its own, removed at the end):
#   - MCPInvestigateUnusedBenchmark: investigate_folder on the home folder
#     three times cold (its folder tree dropped first) and three times warm,
#     within the 8.5-second deadline; stored list_unused pages under 100 ms
#     at p95;
#   - MCPIndexToolsBenchmark: get_category_details, list_apps,
#     get_app_details, list_dev_caches and list_scans under 1 s at p95,
#     get_date_range_breakdown under 1.5 s at p95, eight concurrent calls all
#     answered within the deadline;
#   - MCPGrowthToolsBenchmark: growth_timeline and disk_watch_status under
#     1.5 s at p95.
# Warm calls: 15 runs after one untimed run. No peer: the targets are limits
# (their rows count repetitions; mcp-sqlite3.sh times three calls beside
# sqlite3).
# The cold investigation runs first; the index is synced before any timing.
#
# Usage: Benchmarks/mcp-tools.sh [RECORDS]   (1000000)
# run-all: 1000000
# run-all-quick: 100000
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/bench-lib.sh"

records="${1:-1000000}"
bench_need sqlite3:sqlite3
bench_build MCPInvestigateUnusedBenchmark MCPIndexToolsBenchmark MCPGrowthToolsBenchmark
shared="$(mktemp -d "${TMPDIR:-/tmp}/velmora-mcp-index.XXXXXX")"
trap 'rm -rf "$shared"' EXIT
export VELMORA_MCP_BENCH_RECORDS="$records" VELMORA_MCP_BENCH_INDEX_DIR="$shared"

status=0
for program in MCPInvestigateUnusedBenchmark MCPIndexToolsBenchmark MCPGrowthToolsBenchmark; do
  echo "== $program"
  bench_sync
  # A missed limit is a row with met = no (the programs exit 0); a program
  # that could not run or got a wrong answer fails the script.
  "$bench_dir/Benchmarks/$program" || status=$?
done
exit "$status"
