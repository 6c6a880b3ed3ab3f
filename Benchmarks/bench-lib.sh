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

# bench_seconds CMD...: runs the command, its output discarded, and prints its
# wall seconds. Fails when the command fails.
bench_seconds() {
  local s e
  s=$EPOCHREALTIME
  "$@" >/dev/null 2>&1 || return 1
  e=$EPOCHREALTIME
  awk -v s="$s" -v e="$e" 'BEGIN { printf "%.4f", e - s }'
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

# bench_row BENCHMARK OURS PEER UNIT TARGET PAIRS [NOTE]: one row of the table.
bench_row() {
  printf '@row\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n' "$1" "$2" "$3" "$4" "$5" "$6" "${7:-}"
}

# bench_skip BENCHMARK REASON: a comparison that cannot run here.
bench_skip() {
  printf '@skip\t%s\t%s\n' "$1" "$2"
}
