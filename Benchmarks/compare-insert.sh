#!/usr/bin/env bash
# How close a whole `velmora-scan scan` comes to what SQLite alone needs to
# store the same rows. The peer is the sqlite3 tool copying a scan's
# scan_records rows into an empty index of the same schema (WAL, synchronous
# NORMAL), 1000 rows per BEGIN IMMEDIATE ... COMMIT, from an attached copy of
# the scanned index. The two run alternately on the same generated tree, warm
# cache; the script prints every run, the medians and their ratio.
#
# Usage: Benchmarks/compare-insert.sh [entries] [runs]   (defaults 200000 and 5)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
entries="${1:-200000}"
runs="${2:-5}"

if ! command -v sqlite3 >/dev/null; then
  sudo_cmd=()
  if [[ "$(id -u)" != 0 ]]; then sudo_cmd=(sudo); fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends sqlite3 </dev/null
fi

"$root/scripts/setup.sh"
build="${VELMORA_BUILD_DIR:-$root/build}/bench"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMORA_BUILD_TESTS=OFF \
  -DVELMORA_BUILD_BENCHMARKS=ON >/dev/null
cmake --build "$build" --target velmora-scan ScanWalkBenchmark >/dev/null
scan_bin="$build/Sources/velmora-scan"
walk_bin="$build/Benchmarks/ScanWalkBenchmark"

work="$(mktemp -d "${TMPDIR:-/tmp}/velmora-insert.XXXXXX")"
trap 'rm -rf "$work"' EXIT
tree="$work/tree"
mkdir -p "$tree" "$work/home"
echo "Generating about $entries entries in $tree ..."
"$walk_bin" --generate "$tree" "$entries" >/dev/null
echo "Entries: $(find "$tree" -mindepth 1 | wc -l), threads: $(nproc)"

scan() { rm -f "$work"/v.sqlite*; HOME="$work/home" "$scan_bin" scan "$tree" --db "$work/v.sqlite" >/dev/null; }

# The source of the copy: one scan of the tree, kept aside.
scan
cp "$work/v.sqlite" "$work/source.sqlite"
rows="$(sqlite3 "$work/source.sqlite" "SELECT COUNT(*) FROM scan_records")"
first="$(sqlite3 "$work/source.sqlite" "SELECT MIN(id) FROM scan_records")"
last="$(sqlite3 "$work/source.sqlite" "SELECT MAX(id) FROM scan_records")"
echo "Rows per scan: $rows"

# An empty index of the same schema: the scanned one with its rows removed.
cp "$work/source.sqlite" "$work/empty.sqlite"
sqlite3 "$work/empty.sqlite" "DELETE FROM scan_records; DELETE FROM sqlite_sequence; VACUUM;" >/dev/null

# The peer's script: 1000 rows per transaction, in id order.
{
  echo "PRAGMA journal_mode = WAL;"
  echo "PRAGMA synchronous = NORMAL;"
  echo "ATTACH '$work/source.sqlite' AS source;"
  for ((from = first; from <= last; from += 1000)); do
    echo "BEGIN IMMEDIATE;"
    echo "INSERT INTO main.scan_records SELECT * FROM source.scan_records WHERE id BETWEEN $from AND $((from + 999));"
    echo "COMMIT;"
  done
} >"$work/copy.sql"
insert() { rm -f "$work"/copy.sqlite*; cp "$work/empty.sqlite" "$work/copy.sqlite"; sqlite3 "$work/copy.sqlite" <"$work/copy.sql" >/dev/null; }

now() { date +%s.%N; }
timed() { local s e; s="$(now)"; "$@"; e="$(now)"; awk -v s="$s" -v e="$e" 'BEGIN { printf "%.4f", e - s }'; }

# One warm-up of each, then alternate.
scan; insert
scan_times=(); insert_times=()
for ((i = 1; i <= runs; i++)); do
  t="$(timed scan)"; scan_times+=("$t")
  u="$(timed insert)"; insert_times+=("$u")
  printf 'run %d   velmora-scan scan %7.3f s   sqlite3 insert %7.3f s\n' "$i" "$t" "$u"
done
copied="$(sqlite3 "$work/copy.sqlite" "SELECT COUNT(*) FROM scan_records")"
[[ "$copied" == "$rows" ]] || { echo "the copy holds $copied rows, not $rows" >&2; exit 1; }

median() { printf '%s\n' "$@" | sort -n | awk '{ a[NR] = $1 } END { print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2 }'; }
scan_median="$(median "${scan_times[@]}")"
insert_median="$(median "${insert_times[@]}")"
echo
printf '%-36s %8.3f s\n' "velmora-scan scan (median)" "$scan_median"
printf '%-36s %8.3f s\n' "sqlite3 bare insert (median)" "$insert_median"
awk -v a="$scan_median" -v b="$insert_median" 'BEGIN { printf "%-36s %8.2fx (target <= 1.15)\n", "scan / bare insert", a / b }'
