#!/usr/bin/env bash
# Times list_scans answered by the in-app server directly beside the same call
# forwarded by a velmora-mcp session over the bridge socket: p50 of 1,000
# calls one after another, each on its own thread, and in waves of 100 at
# once. Holds when forwarding adds under 1 ms at p50; exits 1 otherwise.
#
# Usage: Benchmarks/mcp-bridge-forward.sh
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VELMORA_BUILD_DIR:-$root/build}/bench"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMORA_BUILD_TESTS=OFF \
  -DVELMORA_BUILD_BENCHMARKS=ON >/dev/null
cmake --build "$build" -j "${VELMORA_BUILD_JOBS:-3}" --target MCPBridgeForwardBenchmark >/dev/null
"$build/Benchmarks/MCPBridgeForwardBenchmark"
