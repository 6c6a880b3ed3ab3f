#!/usr/bin/env bash
# Three MCP tool calls to the real velmora-mcp over stdio beside the sqlite3
# tool running the statements each call runs, on the MCP benchmarks' shared
# index of RECORDS records: get_date_range_breakdown of the last 30 days,
# get_category_details of SystemData and of Other (cursor 4900). The
# statements are traced on every connection of the same call made through
# the tool registry with the server's clock (MCPToolStatementsBenchmark
# --trace: the read-only statements the call completed, its values written
# in). One server answers every call, as an MCP client's session does; each
# call's time runs from writing the request to reading the answer. The tool's
# figure is the sum of its own ".timer" over the statements (its start and
# opening of the index left out, as the server's are), run one after
# another: where the call runs statements at once on several connections
# (the note says how many at most), the tool's sum is above the call's
# share of the machine and the ratio reads low. Runs alternated, each
# after a sync; rows: the median of each pair's own ratio, at most 1.25, and
# beside it the call's slowest time over stdio against its absolute bound
# (1.5 s for the breakdown, 1 s for the others).
#
# Usage: Benchmarks/mcp-sqlite3.sh [RECORDS] [pairs]   (1000000, and 5 or VELMORA_BENCH_PAIRS)
# run-all: 1000000
# run-all-quick: 100000
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/bench-lib.sh"

records="${1:-1000000}"
pairs="$(bench_pairs "${2:-5}")"
bench_need sqlite3:sqlite3
bench_build velmora-mcp MCPToolStatementsBenchmark
server="$bench_dir/Sources/velmora-mcp"
helper="$bench_dir/Benchmarks/MCPToolStatementsBenchmark"

work="$(mktemp -d "${TMPDIR:-/tmp}/velmora-mcp-sqlite3.XXXXXX")"
mkdir -p "$work/home"
export VELMORA_MCP_BENCH_RECORDS="$records" VELMORA_MCP_BENCH_INDEX_DIR="$work/index"
database="$("$helper" --index | tail -n 1)"
[[ -f "$database" ]] || { echo "no index at $database" >&2; exit 1; }

# label, tool, arguments, bound in ms
calls=(
  $'get_date_range_breakdown last 30 days\tget_date_range_breakdown\t{"last_days":30}\t1500'
  $'get_category_details SystemData\tget_category_details\t{"category":"SystemData"}\t1000'
  $'get_category_details Other, cursor 4900\tget_category_details\t{"category":"Other","limit":100,"cursor":"bzo0OTAw"}\t1000'
)

coproc MCP { env -i PATH="$PATH" HOME="$work/home" "$server" --db "$database" --no-bridge 2>"$work/server.log"; }
server_in="${MCP[1]}"
server_out="${MCP[0]}"
trap 'exec {server_in}>&-; wait "$MCP_PID" 2>/dev/null || true; rm -rf "$work"' EXIT
id=0
# answer REQUEST: sends it and reads lines up to the answer with its id (in $answer).
answer() {
  id=$((id + 1))
  printf '%s\n' "${1/@ID@/$id}" >&"$server_in"
  while IFS= read -r answer <&"$server_out"; do
    [[ "$answer" == *"\"id\":$id,"* || "$answer" == *"\"id\":$id}"* ]] && return 0
  done
  echo "velmora-mcp ended before answering request $id" >&2
  return 1
}
answer '{"jsonrpc":"2.0","id":@ID@,"method":"initialize","params":{"protocolVersion":"2025-06-18","capabilities":{},"clientInfo":{"name":"bench","version":"1"}}}'
printf '%s\n' '{"jsonrpc":"2.0","method":"notifications/initialized"}' >&"$server_in"

# One call over stdio: its milliseconds in $ms (no subshell: the session's
# request ids go on); fails on an error answer.
ours() {
  bench_sync
  local s e
  s=$EPOCHREALTIME
  answer "{\"jsonrpc\":\"2.0\",\"id\":@ID@,\"method\":\"tools/call\",\"params\":{\"name\":\"$tool\",\"arguments\":$arguments}}"
  e=$EPOCHREALTIME
  if [[ "$answer" == *'"isError":true'* || "$answer" == *'"error":{'* ]]; then
    echo "$tool answered with an error: ${answer:0:300}" >&2
    return 1
  fi
  ms="$(awk -v s="$s" -v e="$e" 'BEGIN { printf "%.2f", (e - s) * 1000 }')"
}
# The traced statements in the tool: the sum of its run times, in milliseconds.
peer() {
  bench_sync
  sqlite3 -readonly -init "$script" "$database" .quit 2>"$work/sqlite3.err" |
    awk -v n="$statements" '/^Run Time: real/ { sum += $4; runs++ } END { if (runs != n) exit 1; printf "%.2f", sum * 1000 }' ||
    { echo "sqlite3 did not run the $statements statements of $tool:" >&2; head -n 5 "$work/sqlite3.err" >&2; return 1; }
}

for call in "${calls[@]}"; do
  IFS=$'\t' read -r label tool arguments bound <<<"$call"
  echo
  echo "== $label"
  script="$work/$tool.sql"
  traced="$("$helper" --trace "$database" "$tool" "$arguments" "$script.body")" ||
    { echo "the traced call of $tool failed" >&2; exit 1; }
  read -r statements writes connections at_once <<<"$traced"
  ((${statements:-0} > 0)) || { echo "no statement traced for $tool" >&2; exit 1; }
  { printf '.output /dev/null\n.timer on\n'; cat "$script.body"; } >"$script"
  echo "   $statements statements traced ($writes writes left out), connections: $connections, open at once: at most $at_once"
  ours
  peer >/dev/null
  t_ours=()
  t_peer=()
  for ((i = 1; i <= pairs; i++)); do
    ours
    t_ours+=("$ms")
    t_peer+=("$(peer)")
    printf 'pair %d   velmora-mcp %s ms   sqlite3 %s ms\n' "$i" "${t_ours[-1]}" "${t_peer[-1]}"
  done
  bench_pair_row "MCP $label over stdio, $records records / sqlite3 running its $statements statements" ms "<=1.25" \
    "the real velmora-mcp, one session; the tool's own timer summed; connections the call used: $connections, statements it had open at once: at most $at_once; the tool runs them one after another" \
    t_ours t_peer
  slowest="$(printf '%s\n' "${t_ours[@]}" | sort -g | tail -n 1)"
  bench_row "MCP $label over stdio, slowest of $pairs, $records records" "$slowest" - ms "<=$bound" "$pairs" \
    "the absolute bound"
done
