#!/usr/bin/env bash
# Times investigate_folder on the home folder (cold, then warm) and stored
# list_unused pages through the tool registry on a generated index of
# 1,000,000 records, beside the sqlite3 tool reading the same stored rows.
# Holds when investigate_folder answers within the 8.5-second deadline (with
# the coverage note when its 5-second profile budget runs out) and every
# list_unused page stays under 100 ms at p95; exits 1 otherwise.
#
# Usage: Benchmarks/mcp-investigate-unused.sh [records]   (default 1000000)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VELMORA_BUILD_DIR:-$root/build}/bench"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMORA_BUILD_TESTS=OFF \
  -DVELMORA_BUILD_BENCHMARKS=ON >/dev/null
cmake --build "$build" -j "${VELMORA_BUILD_JOBS:-3}" --target MCPInvestigateUnusedBenchmark >/dev/null
VELMORA_MCP_BENCH_RECORDS="${1:-1000000}" "$build/Benchmarks/MCPInvestigateUnusedBenchmark"
