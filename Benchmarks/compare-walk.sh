#!/usr/bin/env bash
# The walk and the whole `velmora-scan scan` beside du, ncdu, gdu and duc on
# one generated tree, warm cache: each of our runs alternated with the
# peer's, each after a sync, medians of the pairs. Targets: the walk alone
# (the engine with a sink that writes nothing, 8 walkers) at most half of
# `gdu -n -p`, and the whole scan (walk and index) no slower than
# `duc index`. du and ncdu are printed beside them for reference.
#
# Usage: Benchmarks/compare-walk.sh [entries] [pairs]   (defaults 200000, and 5 or VELMORA_BENCH_PAIRS)
# run-all: 200000
# run-all-quick: 20000
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/bench-lib.sh"
entries="${1:-200000}"
pairs="$(bench_pairs "${2:-5}")"

bench_need du:coreutils ncdu:ncdu gdu:gdu duc:duc
bench_build velmora-scan ScanWalkBenchmark
scan_bin="$bench_dir/Sources/velmora-scan"
walk_bin="$bench_dir/Benchmarks/ScanWalkBenchmark"

work="$(mktemp -d "${TMPDIR:-/tmp}/velmora-walk.XXXXXX")"
trap 'rm -rf "$work"' EXIT
tree="$work/tree"
mkdir -p "$tree" "$work/home"
echo "Generating about $entries entries in $tree ..."
"$walk_bin" --generate "$tree" "$entries"
echo "Entries: $(find "$tree" -mindepth 1 | wc -l), threads: $(nproc)"
bench_sync

# The walk alone, as the walk benchmark times it (one process per run).
walk_alone() {
  VELMORA_BENCH_TREE="$tree" "$walk_bin" --benchmark_filter='^BM_WalkParallelBulk/real_time$' \
    --benchmark_format=csv 2>/dev/null |
    awk -F, '$1 == "\"BM_WalkParallelBulk/real_time\"" { printf "%.4f", $3 / 1000; found = 1 } END { exit !found }'
}
velmora() { rm -f "$work"/v.sqlite*; HOME="$work/home" "$scan_bin" scan "$tree" --db "$work/v.sqlite"; }
duc_index() { rm -f "$work/duc.db"; duc index -d "$work/duc.db" "$tree"; }
gdu_run() { gdu -n -p "$tree"; }
du_run() { du -s "$tree"; }
ncdu_run() { ncdu -o /dev/null "$tree"; }

compare() {  # compare LABEL TARGET OURS PEER: alternates them and prints a row
  local label="$1" target="$2" ours="$3" peer="$4"
  echo
  echo "== $label"
  bench_alternate "$pairs" "$ours" "$peer"
  local a b
  a="$(bench_median "${bench_ours_times[@]}")"
  b="$(bench_median "${bench_peer_times[@]}")"
  awk -v a="$a" -v b="$b" 'BEGIN { printf "   medians %.3f s and %.3f s, ratio %.2f\n", a, b, a / b }'
  [[ "$target" == - ]] || bench_row "$label" "$a" "$b" s "$target" "$pairs"
}

count="$(bench_count "$entries")"
compare "walk alone, $count entries / gdu -n -p" "<=0.50" walk_alone "bench_seconds gdu_run"
compare "velmora-scan scan, $count entries / duc index" "<=1.00" "bench_seconds velmora" "bench_seconds duc_index"
compare "walk alone / du -s (reference)" - walk_alone "bench_seconds du_run"
compare "walk alone / ncdu -o /dev/null (reference)" - walk_alone "bench_seconds ncdu_run"
