#!/usr/bin/env bash
# Times velmora-scan scan (walk and index), and the walk alone, against du,
# ncdu, gdu and duc on one generated tree of about 200,000 entries, warm cache,
# side by side in one run. Prints each time (best of three) and the ratios.
#
# Usage: Benchmarks/compare-walk.sh [entries]   (default 200000)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
entries="${1:-200000}"
runs=3

# The peers, from Debian when missing.
missing=()
for pair in du:coreutils ncdu:ncdu gdu:gdu duc:duc; do
  command -v "${pair%%:*}" >/dev/null || missing+=("${pair#*:}")
done
if ((${#missing[@]})); then
  sudo_cmd=()
  if [[ "$(id -u)" != 0 ]]; then sudo_cmd=(sudo); fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
fi

"$root/scripts/setup.sh"
build="${VELMORA_BUILD_DIR:-$root/build}/bench"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMORA_BUILD_TESTS=OFF \
  -DVELMORA_BUILD_BENCHMARKS=ON >/dev/null
cmake --build "$build" --target velmora-scan ScanWalkBenchmark ScanRecordWriteBenchmark >/dev/null
scan_bin="$build/Sources/velmora-scan"
walk_bin="$build/Benchmarks/ScanWalkBenchmark"
write_bin="$build/Benchmarks/ScanRecordWriteBenchmark"

work="$(mktemp -d "${TMPDIR:-/tmp}/velmora-compare.XXXXXX")"
trap 'rm -rf "$work"' EXIT
tree="$work/tree"
mkdir -p "$tree" "$work/home"
echo "Generating about $entries entries in $tree ..."
"$walk_bin" --generate "$tree" "$entries"
echo "Entries: $(find "$tree" -mindepth 1 | wc -l), threads: $(nproc)"

now() { date +%s.%N; }
# best_of <label> <command...>: runs the command $runs times after one warm-up
# run and prints the best wall time in seconds.
declare -A best
best_of() {
  local label="$1"; shift
  "$@" >/dev/null 2>&1 || { echo "$label failed" >&2; return 1; }
  local b=""
  for ((i = 0; i < runs; i++)); do
    local s e t
    s="$(now)"; "$@" >/dev/null 2>&1; e="$(now)"
    t="$(awk -v s="$s" -v e="$e" 'BEGIN { printf "%.4f", e - s }')"
    if [[ -z "$b" ]] || awk -v t="$t" -v b="$b" 'BEGIN { exit !(t < b) }'; then b="$t"; fi
  done
  best[$label]="$b"
  printf '%-32s %8.3f s\n' "$label" "$b"
}

fresh_velmora() { rm -f "$work"/v.sqlite*; HOME="$work/home" "$scan_bin" scan "$tree" --db "$work/v.sqlite" "$@"; }
fresh_duc() { rm -f "$work/duc.db"; duc index -d "$work/duc.db" "$tree"; }

echo
best_of "du -s" du -s "$tree"
best_of "ncdu -o /dev/null" ncdu -o /dev/null "$tree"
best_of "gdu -n -p" gdu -n -p "$tree"
best_of "duc index" fresh_duc
best_of "velmora-scan scan (parallel)" fresh_velmora
best_of "velmora-scan scan (sequential)" fresh_velmora --sequential

# The walk alone, through the engine with a sink that writes nothing.
walk_csv="$(VELMORA_BENCH_TREE="$tree" "$walk_bin" --benchmark_repetitions=$runs \
  --benchmark_report_aggregates_only=false --benchmark_format=csv 2>/dev/null)"
walk_time() {  # the best repetition of a benchmark, in seconds
  echo "$walk_csv" | awk -F, -v name="\"$1\"" '$1 == name { t = $3 / 1000; if (b == "" || t < b) b = t } END { printf "%.4f", b }'
}
for pair in "walk alone, parallel (8):BM_WalkParallelBulk/real_time" \
            "walk alone, sequential:BM_WalkSequentialBulk/real_time" \
            "walk alone, fts, parallel (8):BM_WalkParallelFileManager/real_time"; do
  label="${pair%%:*}"; best[$label]="$(walk_time "${pair#*:}")"
  printf '%-32s %8.3f s\n' "$label" "${best[$label]}"
done

# The index writes alone: 200,000 walk-shaped records, 1000 per transaction,
# into a fresh index (mean of three).
write_csv="$("$write_bin" --benchmark_filter='BM_WriteBatches/1/' --benchmark_format=csv 2>/dev/null)"
best["index writes alone"]="$(echo "$write_csv" | awk -F, '$1 ~ /BM_WriteBatches\/1\// { printf "%.4f", $3 / 1000 }')"
printf '%-32s %8.3f s\n' "index writes alone" "${best[index writes alone]}"

echo
ratio() { awk -v a="$2" -v b="$3" -v l="$1" 'BEGIN { printf "%-56s %6.2fx\n", l, a / b }'; }
ratio "gdu -n -p / walk alone (target >= 2)" "${best[gdu -n -p]}" "${best[walk alone, parallel (8)]}"
ratio "du -s / walk alone" "${best[du -s]}" "${best[walk alone, parallel (8)]}"
ratio "ncdu / walk alone" "${best[ncdu -o /dev/null]}" "${best[walk alone, parallel (8)]}"
ratio "duc index / velmora-scan scan (target >= 1)" "${best[duc index]}" "${best[velmora-scan scan (parallel)]}"
ratio "velmora-scan scan / walk alone" "${best[velmora-scan scan (parallel)]}" "${best[walk alone, parallel (8)]}"
ratio "velmora-scan scan / index writes alone" "${best[velmora-scan scan (parallel)]}" "${best[index writes alone]}"
