# Shell helpers the side-by-side comparisons share. Source it:
#   source "$(dirname "${BASH_SOURCE[0]}")/bench-lib.sh"
# The rows they print are read by Benchmarks/run-all.sh (the format stands at
# the top of that script).

bench_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# bench_build TARGET...: the Release build the comparison uses, in $bench_dir.
# Under run-all.sh (VELMORA_BENCH_BUILD set) everything is built already.
bench_build() {
  if [[ -n "${VELMORA_BENCH_BUILD:-}" ]]; then
    bench_dir="$VELMORA_BENCH_BUILD"
    return 0
  fi
  bench_dir="${VELMORA_RELEASE_DIR:-$bench_root/build/release}"
  # ccache shares objects across clones and folders of the same sources.
  CCACHE_BASEDIR="$bench_root" CCACHE_NOHASHDIR=true cmake -S "$bench_root" -B "$bench_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMORA_BUILD_TESTS=OFF \
    -DVELMORA_BUILD_BENCHMARKS=ON >/dev/null
  CCACHE_BASEDIR="$bench_root" CCACHE_NOHASHDIR=true cmake --build "$bench_dir" -j "${VELMORA_JOBS:-4}" --target "$@" >/dev/null
}

# bench_program TARGET [NAME=VALUE...]: builds the benchmark program and runs
# it with those settings in a work folder of its own (its TMPDIR, removed after).
bench_program() {
  local target="$1" work status=0
  shift
  bench_build "$target"
  work="$(mktemp -d "${TMPDIR:-/tmp}/velmora-$target.XXXXXX")"
  env "$@" TMPDIR="$work" "$bench_dir/Benchmarks/$target" || status=$?
  rm -rf "$work"
  return "$status"
}

# bench_need TOOL:PACKAGE...: installs the Debian packages of missing tools.
bench_need() {
  local missing=() pair
  for pair in "$@"; do
    command -v "${pair%%:*}" >/dev/null || missing+=("${pair#*:}")
  done
  ((${#missing[@]})) || return 0
  local sudo_cmd=()
  if [[ "$(id -u)" != 0 ]]; then sudo_cmd=(sudo); fi
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends \
    "${missing[@]}" </dev/null
}

# Pairs of alternated runs per comparison: VELMORA_BENCH_PAIRS, at least 3.
bench_pairs() {
  local pairs="${VELMORA_BENCH_PAIRS:-${1:-5}}"
  ((pairs >= 3)) || pairs=3
  echo "$pairs"
}

bench_sync() { sync; }

# bench_scratch_home NAME: a work folder of its own in $work, removed on exit,
# with HOME and XDG_DATA_HOME inside it and $db the path of an index there.
bench_scratch_home() {
  work="$(mktemp -d "${TMPDIR:-/tmp}/velmora-$1.XXXXXX")"
  trap 'rm -rf "$work"' EXIT
  export HOME="$work/home" XDG_DATA_HOME="$work/data"
  db="$work/index.sqlite"
}

# bench_seconds CMD...: runs the command, its output discarded, and prints its
# wall seconds. Fails when the command fails.
bench_seconds() {
  local s e
  s=$EPOCHREALTIME
  "$@" >/dev/null 2>&1 || return 1
  e=$EPOCHREALTIME
  awk -v s="$s" -v e="$e" 'BEGIN { printf "%.4f", e - s }'
}

# bench_processor_seconds CMD...: runs the command, its output discarded, and
# prints the processor seconds it took (user and system, every thread): the
# figure that a busy machine leaves nearly as it is. Fails when it fails.
bench_processor_seconds() {
  local TIMEFORMAT='%3U %3S' times
  times="$({ time "$@" >/dev/null 2>&1; } 2>&1)" || return 1
  awk -v t="$times" 'BEGIN { split(t, f, " "); printf "%.4f", f[1] + f[2] }'
}

# bench_alternate PAIRS OURS PEER: OURS and PEER are commands (split on
# blanks) that print the seconds of one run, e.g. "bench_seconds scan" or a
# program that times itself. One untimed run of each, then PAIRS pairs, ours
# first, each run after a sync. Fills bench_ours_times and bench_peer_times
# and prints every pair.
bench_alternate() {
  local pairs="$1" ours="$2" peer="$3" i t u
  bench_ours_times=()
  bench_peer_times=()
  # shellcheck disable=SC2086  # the commands are split on blanks by design
  {
    $ours >/dev/null || { echo "$ours failed" >&2; return 1; }
    $peer >/dev/null || { echo "$peer failed" >&2; return 1; }
    for ((i = 1; i <= pairs; i++)); do
      bench_sync
      t="$($ours)" || { echo "$ours failed" >&2; return 1; }
      bench_sync
      u="$($peer)" || { echo "$peer failed" >&2; return 1; }
      bench_ours_times+=("$t")
      bench_peer_times+=("$u")
      printf 'pair %d   %-28s %8.3f s   %-28s %8.3f s\n' "$i" "$ours" "$t" "$peer" "$u"
    done
  }
}

# bench_median N...: the median of the numbers.
bench_median() {
  printf '%s\n' "$@" | sort -g | awk '{ a[NR] = $1 } END {
    if (NR == 0) exit 1
    printf "%.4f", (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2 }'
}

# bench_count N: the number with grouped digits (1000000 -> 1,000,000).
bench_count() {
  sed ':a;s/\B[0-9]\{3\}\>/,&/;ta' <<<"$1"
}

# bench_row BENCHMARK OURS PEER UNIT TARGET PAIRS [NOTE [RATIOS]]: one row of
# the table (RATIOS: each pair's ratio, comma-separated; see bench_ratios).
bench_row() {
  printf '@row\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n' "$1" "$2" "$3" "$4" "$5" "$6" "${7:-}" "${8:-}"
}

# bench_ratios OURS PEER: OURS and PEER name arrays of the times of alternated
# runs, the i-th of each one pair; prints each pair's ratio ours / peer,
# comma-separated. Fails when the arrays differ in length or a peer time is 0.
bench_ratios() {
  local -n ratio_ours="$1" ratio_peer="$2"
  ((${#ratio_ours[@]} == ${#ratio_peer[@]} && ${#ratio_ours[@]} > 0)) ||
    { echo "bench_ratios: $1 and $2 differ in length" >&2; return 1; }
  awk -v a="${ratio_ours[*]}" -v b="${ratio_peer[*]}" 'BEGIN {
    n = split(a, x, " "); split(b, y, " ")
    for (i = 1; i <= n; i++) {
      if (y[i] + 0 <= 0) exit 1
      printf "%s%.4f", (i > 1 ? "," : ""), x[i] / y[i]
    }
  }' || { echo "bench_ratios: a time of $2 is not positive" >&2; return 1; }
}

# bench_pair_row BENCHMARK UNIT TARGET NOTE OURS PEER: the row of alternated
# runs, OURS and PEER naming the arrays of their times (bench_alternate's
# bench_ours_times and bench_peer_times, say): both medians, the number of
# pairs and each pair's ratio.
bench_pair_row() {
  local -n row_ours="$5" row_peer="$6"
  local ratios
  ratios="$(bench_ratios "$5" "$6")" || return 1
  bench_row "$1" "$(bench_median "${row_ours[@]}")" "$(bench_median "${row_peer[@]}")" "$2" "$3" \
    "${#row_ours[@]}" "$4" "$ratios"
}

# bench_repetition_row BENCHMARK UNIT TARGET NOTE TIMES: a row with no peer,
# TIMES naming the array of the repetitions' figures: their median and count.
bench_repetition_row() {
  local -n row_times="$5"
  bench_row "$1" "$(bench_median "${row_times[@]}")" - "$2" "$3" "${#row_times[@]}" "$4"
}

# bench_skip BENCHMARK REASON: a comparison that cannot run here.
bench_skip() {
  printf '@skip\t%s\t%s\n' "$1" "$2"
}
