#!/usr/bin/env bash
# Builds Release and runs every side-by-side comparison in Benchmarks/, each
# with its runs and its peer's alternated, then prints one table: benchmark,
# ours, peer, ratio, target, met, load average. Runs unattended; exits 1 when
# a target is missed or a comparison fails.
#
# Usage: Benchmarks/run-all.sh [--quick] [--pairs N] [--only REGEX] [--no-build] [--out DIR] [--timeout S]
#   --quick      the small sizes each script names for quick runs
#   --pairs N    alternated pairs per comparison (default 5, at least 3)
#   --only RE    only the scripts whose file name matches the extended regex RE
#   --no-build   use the Release build as it is
#   --out DIR    where the logs and the table go (default build/release/run-all)
#   --timeout S  seconds one invocation may take before it is stopped (default 7200)
#
# How a comparison plugs in (the one format every comparison script keeps):
#
# Registration. Every Benchmarks/*.sh whose header holds lines
#     # run-all: ARGS          one invocation in the full run, with these arguments
#     # run-all-quick: ARGS    one invocation in --quick mode
# is run once per line (ARGS split on blanks, no quoting). Without a
# run-all-quick line the run-all lines serve in quick mode too; a script with
# neither is not run.
#
# Rows. A script prints whatever it likes; only stdout lines starting with
# @row or @skip count, their fields separated by one tab each (a field may be
# empty, e.g. NOTE before RATIOS):
#     @row  BENCHMARK OURS PEER UNIT TARGET PAIRS NOTE RATIOS
#     @skip BENCHMARK REASON
#   BENCHMARK  what is measured and against which peer, no tabs
#   OURS       a plain decimal number in UNIT, normally the median of our runs
#   PEER       the peer's figure in UNIT (the median of its runs), or - when
#              the target is absolute
#   UNIT       s or ms (shown only)
#   TARGET     <=N or >=N: checked against the ratio, or against OURS when
#              PEER is -. A composite target is the peer figure the script
#              worked out, with target <=1.00 and its parts in NOTE.
#   PAIRS      alternated ours/peer pairs behind the figures (at least 3), or
#              the repetitions behind OURS when PEER is -
#   NOTE       free text, may be empty or missing
#   RATIOS     each pair's own ratio, our run over the peer's run alternated
#              with it (over that pair's composite), comma-separated, PAIRS
#              of them. The table's ratio is their median, shown with their
#              spread "(min–max)", and the target is checked against it.
#              Missing or empty (a script of the older form, six or seven
#              fields), the ratio is OURS / PEER, marked "(medians)".
#              Bench_pair_row (bench-lib.sh) and printPairRow (BenchRow.hpp)
#              print a row from the two lists of times.
# This script adds the ratio, met (yes or no) and the load average (the first
# field of /proc/loadavg when the row arrives). @skip marks a comparison that
# cannot run here (root needed, a peer missing).
#
# Exit status. 0 when the script ran, targets met or not; non-zero only when
# it could not run or a result was wrong (its rows are kept and a FAILED row
# names its log).
#
# Environment this script sets for them:
#   VELMORA_BENCH_BUILD  the Release build, every target built: use its
#                        binaries and build nothing (unset when a script runs
#                        alone: it builds its targets into build/release)
#   VELMORA_BENCH_PAIRS  alternated pairs per comparison
#   VELMORA_BENCH_QUICK  1 in --quick mode
#   TMPDIR               where work folders go (removed on exit)
#
# Hygiene: sync after generating the data and before every timed run;
# alternate ours and the peer's runs, never all of one side first; medians,
# and each pair's own ratio in RATIOS.
# Benchmarks/bench-lib.sh has helpers for all of it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

quick=0
pairs=5
only=""
build_it=1
build="${VELMORA_RELEASE_DIR:-$root/build/release}"
out=""
limit=7200
while (($#)); do
  case "$1" in
    --quick) quick=1 ;;
    --pairs) pairs="$2"; shift ;;
    --only) only="$2"; shift ;;
    --no-build) build_it=0 ;;
    --out) out="$2"; shift ;;
    --timeout) limit="$2"; shift ;;
    -h | --help) sed -n '2,13p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "unknown option: $1" >&2; exit 2 ;;
  esac
  shift
done
((pairs >= 3)) || { echo "--pairs must be at least 3" >&2; exit 2; }
out="${out:-$build/run-all}"
mkdir -p "$out"

load() { cut -d' ' -f1 /proc/loadavg; }
start_load="$(cut -d' ' -f1-3 /proc/loadavg)"

if ((build_it)); then
  "$root/scripts/setup.sh"
  echo "Building Release in $build ..."
  # ccache shares objects across clones and folders of the same sources.
  export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=true
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMORA_BUILD_TESTS=OFF \
    -DVELMORA_BUILD_BENCHMARKS=ON >/dev/null
  # Every benchmark program and the two command-line programs (not the desktop app).
  targets=(velmora-scan velmora-mcp)
  for source in "$root"/Benchmarks/*Benchmark.cpp; do targets+=("$(basename "${source%.cpp}")"); done
  cmake --build "$build" -j "${VELMORA_JOBS:-4}" --target "${targets[@]}" >"$out/build.log" 2>&1 ||
    { tail -n 30 "$out/build.log" >&2; exit 1; }
fi

export VELMORA_BENCH_BUILD="$build"
export VELMORA_BENCH_PAIRS="$pairs"
export VELMORA_BENCH_QUICK="$quick"

# The invocations: "script<TAB>args" per line (args may be empty).
invocations() {
  local script name lines
  for script in "$root"/Benchmarks/*.sh; do
    name="$(basename "$script")"
    [[ "$name" == run-all.sh ]] && continue
    [[ -z "$only" || "$name" =~ $only ]] || continue
    lines="$(grep '^# run-all:' "$script" || true)"
    if ((quick)) && grep -q '^# run-all-quick:' "$script"; then lines="$(grep '^# run-all-quick:' "$script")"; fi
    [[ -n "$lines" ]] || continue
    while IFS= read -r line; do
      line="${line#*:}"
      line="${line# }"
      printf '%s\t%s\n' "$name" "$line"
    done <<<"$lines"
  done
}

rows=()      # benchmark<TAB>ours<TAB>peer<TAB>ratio<TAB>target<TAB>met<TAB>load<TAB>note
missed=0
failed=0
shown() {  # shown VALUE UNIT: seconds to the millisecond, milliseconds to a tenth
  case "$2" in
    s) awk -v v="$1" 'BEGIN { printf "%.3f s", v }' ;;
    ms) awk -v v="$1" 'BEGIN { printf "%.1f ms", v }' ;;
    *) printf '%s %s' "$1" "$2" ;;
  esac
}
# pair_ratio RATIOS: the median of the comma-separated ratios, then their min
# and max, blank-separated; fails on anything but numbers.
pair_ratio() {
  awk -v list="$1" 'BEGIN {
    n = split(list, r, ",")
    if (n == 0) exit 1
    for (i = 1; i <= n; i++) {
      if (r[i] !~ /^[0-9]+([.][0-9]+)?([eE][-+]?[0-9]+)?$/) exit 1
      r[i] += 0
    }
    for (i = 2; i <= n; i++) for (j = i; j > 1 && r[j - 1] > r[j]; j--) { t = r[j]; r[j] = r[j - 1]; r[j - 1] = t }
    m = (n % 2) ? r[(n + 1) / 2] : (r[n / 2] + r[n / 2 + 1]) / 2
    printf "%.2f %.2f %.2f %d\n", m, r[1], r[n], n }'
}
add_row() {  # the fields of one @row line, checked and completed
  local bench="$1" ours="$2" peer="$3" unit="$4" target="$5" n="$6" note="${7:-}" ratios="${8:-}" ratio met value
  local number='^[0-9]+([.][0-9]+)?([eE][-+]?[0-9]+)?$' spread="" low high count
  if [[ ! "$ours" =~ $number || ( "$peer" != - && ! "$peer" =~ $number ) || ! "$target" =~ ^(<=|>=)[0-9.]+$ ]]; then
    rows+=("$bench"$'\t'"$ours"$'\t'"$peer"$'\t'"-"$'\t'"$target"$'\t'"bad row"$'\t'"$(load)"$'\t'"$note")
    failed=1
    return
  fi
  if [[ "$peer" == - ]]; then
    ratio="-"
    value="$ours"
  elif [[ -n "$ratios" ]]; then
    if ! read -r ratio low high count < <(pair_ratio "$ratios") || [[ "$count" != "$n" ]]; then
      rows+=("$bench"$'\t'"$ours"$'\t'"$peer"$'\t'"-"$'\t'"$target"$'\t'"bad row (ratios)"$'\t'"$(load)"$'\t'"$note")
      failed=1
      return
    fi
    value="$ratio"
    spread=" ($low–$high)"
  else
    ratio="$(awk -v a="$ours" -v b="$peer" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "inf" }')"
    value="$ratio"
    spread=" (medians)"
  fi
  met="$(awk -v v="$value" -v t="${target:2}" -v op="${target:0:2}" \
    'BEGIN { if (v == "inf") ok = (op == ">="); else ok = (op == "<=") ? (v + 0 <= t + 0) : (v + 0 >= t + 0); print ok ? "yes" : "no" }')"
  [[ "$met" == yes ]] || missed=1
  if [[ "$peer" == - ]]; then
    note="${note:+$note; }$n repetitions"
  else
    note="${note:+$note; }$n pairs"
  fi
  rows+=("$bench"$'\t'"$(shown "$ours" "$unit")"$'\t'"$([[ "$peer" == - ]] && echo - || shown "$peer" "$unit")"$'\t'"$ratio$spread"$'\t'"$target"$'\t'"$met"$'\t'"$(load)"$'\t'"$note")
}

count=0
while IFS=$'\t' read -r name args; do
  count=$((count + 1))
  log="$out/${name%.sh}${args:+-${args// /-}}.log"
  echo "== $name $args (load $(load)) -> $log"
  got=0
  # shellcheck disable=SC2086  # ARGS are split on blanks by design
  exec {fd}< <(timeout "$limit" bash "$root/Benchmarks/$name" $args 2>&1)
  pid=$!
  : >"$log"
  while IFS= read -r line <&"$fd"; do
    printf '%s\n' "$line" >>"$log"
    case "$line" in
      @row$'\t'*)
        # Split on the tabs one by one: read would merge the tabs around an empty field.
        IFS=$'\x1f' read -r _ f1 f2 f3 f4 f5 f6 f7 f8 <<<"${line//$'\t'/$'\x1f'}"
        add_row "$f1" "$f2" "$f3" "$f4" "$f5" "$f6" "${f7:-}" "${f8:-}"
        got=1
        printf '   %s\n' "$(cut -f2-7 <<<"$line")" ;;
      @skip$'\t'*)
        IFS=$'\x1f' read -r _ f1 f2 <<<"${line//$'\t'/$'\x1f'}"
        rows+=("$f1"$'\t'"-"$'\t'"-"$'\t'"-"$'\t'"-"$'\t'"skipped"$'\t'"$(load)"$'\t'"$f2")
        got=1
        printf '   skipped: %s (%s)\n' "$f1" "$f2" ;;
    esac
  done
  exec {fd}<&-
  status=0
  wait "$pid" || status=$?
  if ((status != 0)) || ((got == 0)); then
    rows+=("$name $args"$'\t'"-"$'\t'"-"$'\t'"-"$'\t'"-"$'\t'"FAILED (exit $status)"$'\t'"$(load)"$'\t'"log: $log")
    failed=1
    echo "   FAILED (exit $status), see $log"
  fi
done < <(invocations)

((count > 0)) || { echo "no comparison matched" >&2; exit 2; }

table="$out/table.md"
{
  echo "| benchmark | ours | peer | ratio | target | met | load | note |"
  echo "|---|---|---|---|---|---|---|---|"
  for row in "${rows[@]}"; do
    IFS=$'\t' read -r b o p r t m l n <<<"$row"
    printf '| %s | %s | %s | %s | %s | %s | %s | %s |\n' "$b" "$o" "$p" "$r" "$t" "$m" "$l" "$n"
  done
  echo
  echo "Release build $build, commit $(git -C "$root" rev-parse --short HEAD 2>/dev/null || echo unknown)," \
    "$(nproc) threads, $pairs alternated pairs$( ((quick)) && echo ', quick sizes')," \
    "load average $start_load at the start, $(cut -d' ' -f1-3 /proc/loadavg) at the end, $(date -u '+%Y-%m-%d %H:%M UTC')."
} >"$table"
echo
cat "$table"
((missed == 0 && failed == 0))
