#!/usr/bin/env bash
# The scan a user of the application or of an AI client waits for: the whole
# pipeline (walk, classification, application ids, per-app and folder
# totals, the standard developer-cache detectors, completion) beside
# `velmora-scan scan` (walk and index) of the same generated tree of 10,000
# folders of 100 files, warm cache. Rows:
#   - the pipeline through velmora-mcp, from start_scan until get_scan_status
#     reads it finished (polled every 50 ms), at most 3.0x `velmora-scan scan`
#     (aim 2x), both timed as whole processes from their start;
#   - the peak memory of that velmora-mcp against the scan's own, at most 2x;
#   - the incremental rescan after 0.1 % of the files changed at random,
#     against a full rescan of the same tree, at most 0.10x;
#   - the rescan that falls back to a full walk after 1 % of the files
#     changed at random (about 63 % of the folders), against a full rescan
#     asked for, at most 1.02x.
# The two rescan rows come from IncrementalRescanBenchmark --rescans (whole
# pipelines in one process, the change history scripted, ours and the full
# rescan alternated in each pair; it checks that the last incremental scan
# stores the same rows as the full scan after it). Before the rows, one
# pipeline's log gives the time of each stage.
#
# Usage: Benchmarks/compare-pipeline.sh [files] [pairs]   (defaults 1000000, and 5 or VELMORA_BENCH_PAIRS)
# run-all: 1000000
# run-all-quick: 100000
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/bench-lib.sh"
files="${1:-1000000}"
pairs="$(bench_pairs "${2:-5}")"

bench_build velmora-scan velmora-mcp IncrementalRescanBenchmark
scan_bin="$bench_dir/Sources/velmora-scan"
mcp_bin="$bench_dir/Sources/velmora-mcp"
rescan_bin="$bench_dir/Benchmarks/IncrementalRescanBenchmark"

work="$(mktemp -d "${TMPDIR:-/tmp}/velmora-pipeline.XXXXXX")"
trap 'rm -rf "$work"' EXIT
home="$work/home"
tree="$home/tree"
mkdir -p "$tree"
echo "Generating $files files in $tree ..."
"$rescan_bin" --generate "$tree" "$files"
echo "Entries: $(find "$tree" -mindepth 1 | wc -l), threads: $(nproc)"

# One whole scan through velmora-mcp: prints its seconds; its peak memory (KB) goes to $work/mcp.kb.
mcp_scan() {
  rm -rf "$home/.velmora"
  local start end answer id status n=3
  coproc MCP { env -i PATH="$PATH" HOME="$home" VELMORA_MCP_LAUNCH_APP=0 \
    /usr/bin/time -f %M -o "$work/mcp.kb" "$mcp_bin" --no-bridge 2>/dev/null; }
  local pid=$MCP_PID
  echo '{"jsonrpc":"2.0","id":1,"method":"initialize","params":{"protocolVersion":"2025-06-18","capabilities":{},"clientInfo":{"name":"bench","version":"1"}}}' >&"${MCP[1]}"
  read -r _ <&"${MCP[0]}"
  echo '{"jsonrpc":"2.0","method":"notifications/initialized"}' >&"${MCP[1]}"
  start=$EPOCHREALTIME
  echo '{"jsonrpc":"2.0","id":2,"method":"tools/call","params":{"name":"start_scan","arguments":{"confirm":true,"paths":["~/tree"]}}}' >&"${MCP[1]}"
  read -r answer <&"${MCP[0]}"
  id="$(grep -o 'scan_id\\":\\"[A-F0-9-]*' <<<"$answer" | head -n 1 | sed 's/.*\\"//')"
  [[ -n "$id" ]] || { echo "start_scan did not start: ${answer:0:300}" >&2; return 1; }
  while :; do
    n=$((n + 1))
    echo '{"jsonrpc":"2.0","id":'"$n"',"method":"tools/call","params":{"name":"get_scan_status","arguments":{"scan_id":"'"$id"'"}}}' >&"${MCP[1]}"
    read -r status <&"${MCP[0]}"
    [[ "$status" == *'\"status\":\"running\"'* ]] || break
    sleep 0.05
  done
  end=$EPOCHREALTIME
  exec {MCP[1]}>&-
  wait "$pid" || true
  [[ "$status" == *'\"status\":\"finished\"'* ]] || { echo "the scan did not finish: ${status:0:300}" >&2; return 1; }
  awk -v s="$start" -v e="$end" 'BEGIN { printf "%.4f", e - s }'
}
# velmora-scan scan of the same tree, timed as a whole process; its peak memory goes to $work/scan.kb.
cli_scan() {
  rm -f "$work"/v.sqlite*
  local s e
  s=$EPOCHREALTIME
  HOME="$home" /usr/bin/time -f %M -o "$work/scan.kb" "$scan_bin" scan "$tree" --db "$work/v.sqlite" >/dev/null 2>&1
  e=$EPOCHREALTIME
  awk -v s="$s" -v e="$e" 'BEGIN { printf "%.4f", e - s }'
}

echo
echo "== the time of each stage of one pipeline (load $(cut -d' ' -f1 /proc/loadavg))"
rm -f "$work"/p.sqlite*
HOME="$home" VELMORA_BENCH_LOG=1 "$rescan_bin" --pipeline "$tree" "$work/p.sqlite" 2>&1 | grep -v 'nothing found' || true
rm -f "$work"/p.sqlite*

echo
echo "== the pipeline through velmora-mcp / velmora-scan scan"
mcp_scan >/dev/null
cli_scan >/dev/null
ours=() peer=() ours_mb=() peer_mb=()
for ((i = 1; i <= pairs; i++)); do
  bench_sync
  t="$(mcp_scan)"
  bench_sync
  u="$(cli_scan)"
  ours+=("$t") peer+=("$u")
  ours_mb+=("$(awk '{ printf "%.1f", $1 / 1024 }' "$work/mcp.kb")")
  peer_mb+=("$(awk '{ printf "%.1f", $1 / 1024 }' "$work/scan.kb")")
  printf 'pair %d   pipeline %8.3f s (%s MB)   scan %8.3f s (%s MB)   load %s\n' "$i" "$t" "${ours_mb[-1]}" "$u" \
    "${peer_mb[-1]}" "$(cut -d' ' -f1 /proc/loadavg)"
done
count="$(bench_count "$files") files"
bench_pair_row "whole scan pipeline through velmora-mcp, $count / velmora-scan scan" s "<=3.00" \
  "start_scan until get_scan_status reads finished, polled every 50 ms; both whole processes; aim 2x" ours peer
bench_pair_row "peak memory of that velmora-mcp, $count / velmora-scan scan's" MB "<=2.00" \
  "maximum resident set of each process" ours_mb peer_mb
rm -rf "$home/.velmora" "$work"/v.sqlite*

echo
echo "== rescans beside a full rescan"
HOME="$home" VELMORA_BENCH_FILES="$files" VELMORA_BENCH_TREE="$tree" TMPDIR="$work" "$rescan_bin" --rescans "$pairs"
