#!/usr/bin/env bash
# The scan a user runs, the whole `velmora-scan scan` (walk and index), beside
# `duc index`, and the walk alone beside du, ncdu, gdu, on two generated
# trees, warm cache: the flat one (16 folders of folders of 500 files) and a
# deep one (six folders deep, four folders in each, files in the 4,096 at the
# bottom; about 202,000 entries at 200,000). Each of our runs alternated with
# the peer's, each after a sync; medians of the pairs and the median of each
# pair's own ratio. Every side is timed as a whole process, from its start to
# its exit.
#
# The rows that count are the scan's: `velmora-scan scan` at most 2.0x
# `duc index` on every processor of the machine, and at most 2.5x on two
# processors (both under `taskset -c 0,1`: duc walks and stores on one
# thread, ours walks on up to eight beside its index writer, so two
# processors show what the writer and the walk cost together). The summary
# line at the end quotes them, and so does the README. The walk alone (the
# engine with a sink that writes nothing, `ScanWalkBenchmark --walk`, one
# walk a process) at most half of `gdu -n -p` stays as the engine's own row:
# it stores nothing, so it says nothing of what a user waits for. du and ncdu
# are printed beside it for reference.
# The rows with a target run three times as many pairs as the reference
# rows: a walk here lasts 60-200 ms on up to 15 threads, and on a shared or
# virtual machine the processors' speed changes from second to second, so
# that five pairs of one run read 0.39-0.56 against gdu and their median
# moved by a tenth from run to run with the same programs.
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
mkdir -p "$work/home"

# The walk alone, one process per run as the peers are.
walk_alone() { "$walk_bin" --walk "$tree"; }
velmora() { rm -f "$work"/v.sqlite*; HOME="$work/home" "$scan_bin" scan "$tree" --db "$work/v.sqlite"; }
duc_index() { rm -f "$work/duc.db"; duc index -d "$work/duc.db" "$tree"; }
# The same two on two processors.
two=0,1
velmora_two() { rm -f "$work"/v.sqlite*; HOME="$work/home" taskset -c "$two" "$scan_bin" scan "$tree" --db "$work/v.sqlite"; }
duc_two() { rm -f "$work/duc.db"; taskset -c "$two" duc index -d "$work/duc.db" "$tree"; }
gdu_run() { gdu -n -p "$tree"; }
du_run() { du -s "$tree"; }
ncdu_run() { ncdu -o /dev/null "$tree"; }

target_pairs=$((3 * pairs))

compare() {  # compare LABEL TARGET NOTE OURS PEER: alternates them and prints a row
  local label="$1" target="$2" note="$3" ours="$4" peer="$5" n="$pairs"
  [[ "$target" == - ]] || n="$target_pairs"
  echo
  echo "== $label"
  bench_alternate "$n" "$ours" "$peer"
  local a b
  a="$(bench_median "${bench_ours_times[@]}")"
  b="$(bench_median "${bench_peer_times[@]}")"
  awk -v a="$a" -v b="$b" 'BEGIN { printf "   medians %.3f s and %.3f s, ratio %.2f\n", a, b, a / b }'
  [[ "$target" == - ]] || bench_pair_row "$label" s "$target" "$note" bench_ours_times bench_peer_times
  last_ratio="$(bench_median $(bench_ratios bench_ours_times bench_peer_times | tr , ' '))"
}
summary=()

for shape in flat deep; do
  tree="$work/$shape"
  mkdir -p "$tree"
  echo "Generating about $entries entries in $tree ($shape) ..."
  if [[ "$shape" == flat ]]; then "$walk_bin" --generate "$tree" "$entries"; else "$walk_bin" --generate-deep "$tree" "$entries"; fi
  found="$(find "$tree" -mindepth 1 | wc -l)"
  echo "Entries: $found, threads: $(nproc)"
  walked="$(walk_alone)"
  ((walked >= found)) || { echo "the walk saw $walked entries of $found" >&2; exit 1; }
  bench_sync
  count="$(bench_count "$found") entries, $shape"
  compare "walk alone, $count / gdu -n -p" "<=0.50" \
    "both timed as whole processes; three times the reference rows' pairs" \
    "bench_seconds walk_alone" "bench_seconds gdu_run"
  compare "velmora-scan scan, $count / duc index" "<=2.00" \
    "every processor ($(nproc)); three times the reference rows' pairs" \
    "bench_seconds velmora" "bench_seconds duc_index"
  scan_all="$last_ratio"
  compare "velmora-scan scan on two processors, $count / duc index on the same two" "<=2.50" \
    "both under taskset -c $two; three times the reference rows' pairs" \
    "bench_seconds velmora_two" "bench_seconds duc_two"
  summary+=("$shape $(printf '%.2f' "$scan_all") on $(nproc) processors, $(printf '%.2f' "$last_ratio") on two")
  compare "walk alone, $shape / du -s (reference)" - "" "bench_seconds walk_alone" "bench_seconds du_run"
  compare "walk alone, $shape / ncdu -o /dev/null (reference)" - "" "bench_seconds walk_alone" "bench_seconds ncdu_run"
  rm -rf "$tree" "$work"/v.sqlite* "$work/duc.db"
done

echo
echo "summary: velmora-scan scan / duc index (median of the pairs' ratios): ${summary[0]}; ${summary[1]} (targets <= 2.00 and <= 2.50)"
