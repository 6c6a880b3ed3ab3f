#!/usr/bin/env bash
# Times the MCP growth and disk-watch tools (growth_timeline, disk_watch_status,
# explain_growth, get_reclaim_history and the disk-watch resource) through the
# tool registry on a generated index of 1,000,000 records and 8,640 samples,
# warm: p50 and p95 per call. Holds when growth_timeline and
# disk_watch_status stay under 1.5 s at p95; exits 1 otherwise.
#
# Usage: Benchmarks/mcp-growth-tools.sh [records]   (default 1000000)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VELMORA_BUILD_DIR:-$root/build}/bench"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMORA_BUILD_TESTS=OFF \
  -DVELMORA_BUILD_BENCHMARKS=ON >/dev/null
cmake --build "$build" -j "${VELMORA_BUILD_JOBS:-3}" --target MCPGrowthToolsBenchmark >/dev/null
VELMORA_MCP_BENCH_RECORDS="${1:-1000000}" "$build/Benchmarks/MCPGrowthToolsBenchmark"
