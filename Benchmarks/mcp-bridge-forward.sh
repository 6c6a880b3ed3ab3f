#!/usr/bin/env bash
# Times list_scans answered by the in-app server directly beside the same call
# forwarded by a velmora-mcp session over the bridge socket: p50 of 1,000
# calls one after another, each on its own thread, and in waves of 100 at
# once (MCPBridgeForwardBenchmark). One row each: what forwarding adds at
# p50, under 1 ms to hold. There is no outside tool to compare with.
#
# Usage: Benchmarks/mcp-bridge-forward.sh
# run-all:
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/bench-lib.sh"
bench_program MCPBridgeForwardBenchmark
