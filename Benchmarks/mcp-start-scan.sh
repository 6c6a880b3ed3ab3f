#!/usr/bin/env bash
# Times how long start_scan takes to answer over MCP on a home folder of
# FILES files: the call checks its folders and hands the scan to its
# background job, so its answer must not grow with the tree. Five runs, each
# a fresh velmora-mcp over a fresh index (the scan is cancelled and deleted
# when the session's input ends), timed once the index is open. Row: the
# slowest answer against its bound, 100 ms. There is no outside tool to
# compare with. Fails only when it cannot run or an answer is not a running scan.
#
# Usage: Benchmarks/mcp-start-scan.sh [files]   (default 200000)
# run-all: 200000
# run-all-quick: 20000
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/bench-lib.sh"
bench_build velmora-mcp
server="$bench_dir/Sources/velmora-mcp"

files="${1:-200000}"
work="$(mktemp -d "${TMPDIR:-/tmp}/velmora-start-scan.XXXXXX")"
trap 'rm -rf "$work"' EXIT
home="$work/home"
folders=$(((files + 999) / 1000))
for ((d = 0; d < folders; d++)); do
  dir="$home/tree/d$d"
  mkdir -p "$dir"
  count=$((files - d * 1000 < 1000 ? files - d * 1000 : 1000))
  (cd "$dir" && printf 'f%d\n' $(seq 1 "$count") | xargs touch)
done
echo "tree: $(find "$home/tree" -type f | wc -l) files"

initialize='{"jsonrpc":"2.0","id":1,"method":"initialize","params":{"protocolVersion":"2025-06-18","capabilities":{},"clientInfo":{"name":"bench","version":"1"}}}'
initialized='{"jsonrpc":"2.0","method":"notifications/initialized"}'
warm='{"jsonrpc":"2.0","id":3,"method":"tools/call","params":{"name":"list_scans","arguments":{}}}'
call='{"jsonrpc":"2.0","id":2,"method":"tools/call","params":{"name":"start_scan","arguments":{"confirm":true,"paths":["~/tree"]}}}'

times=()
for run in 1 2 3 4 5; do
  rm -rf "$home/.velmora"
  coproc MCP { env -i PATH="$PATH" HOME="$home" "$server" --no-bridge 2>/dev/null; }
  echo "$initialize" >&"${MCP[1]}"
  read -r _ <&"${MCP[0]}"
  echo "$initialized" >&"${MCP[1]}"
  # The index is opened (and made) by the first call; start_scan is timed on an open index.
  echo "$warm" >&"${MCP[1]}"
  read -r _ <&"${MCP[0]}"
  start=$EPOCHREALTIME
  echo "$call" >&"${MCP[1]}"
  read -r answer <&"${MCP[0]}"
  end=$EPOCHREALTIME
  ms=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.1f", (b - a) * 1000 }')
  [[ "$answer" == *'\"status\":\"running\"'* ]] || { echo "run $run: unexpected answer: ${answer:0:300}"; exit 1; }
  echo "run $run: start_scan answered in $ms ms"
  times+=("$ms")
  exec {MCP[1]}>&-
  wait "$MCP_PID" || true
done
slowest="$(printf '%s\n' "${times[@]}" | sort -g | tail -n 1)"
echo "slowest answer: $slowest ms (limit 100 ms)"
bench_row "MCP start_scan answer, slowest of ${#times[@]}, $(bench_count "$files") files" "$slowest" - ms "<=100" \
  "${#times[@]}" "a fresh velmora-mcp and index each run, timed once the index is open; median $(bench_median "${times[@]}") ms"
