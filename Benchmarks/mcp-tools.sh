#!/usr/bin/env bash
# Times the MCP index tools (get_category_details, list_apps, get_app_details,
# list_dev_caches, list_scans, get_date_range_breakdown) through the tool
# registry on a generated index of 1,000,000 records, warm: p50 and p95 per
# call, then eight different calls at once against the 8.5-second deadline.
# Holds when the date-range breakdown stays under 1.5 s and every other call
# under 1 s at p95, and every concurrent call is answered; exits 1 otherwise.
#
# Usage: Benchmarks/mcp-index-tools.sh [records]   (default 1000000)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VELMORA_BUILD_DIR:-$root/build}/bench"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMORA_BUILD_TESTS=OFF \
  -DVELMORA_BUILD_BENCHMARKS=ON >/dev/null
cmake --build "$build" -j "${VELMORA_BUILD_JOBS:-3}" --target MCPIndexToolsBenchmark >/dev/null
VELMORA_MCP_BENCH_RECORDS="${1:-1000000}" "$build/Benchmarks/MCPIndexToolsBenchmark"
