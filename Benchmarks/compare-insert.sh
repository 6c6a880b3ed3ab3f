#!/usr/bin/env bash
# How close a whole `velmora-scan scan` comes to what SQLite alone needs to
# store the same rows. The peer is the sqlite3 tool copying a scan's
# scan_records rows into an empty index of the same schema (WAL, synchronous
# NORMAL and the index writer's cache and checkpoint settings), 1000 rows per BEGIN IMMEDIATE ... COMMIT, from an attached copy of
# the scanned index. Both start from a copy of the same empty index (made by
# the index store, every migration applied, no scan), so that neither pays for
# creating the schema. The two run alternately on the same generated tree,
# warm cache, each after a sync; the script prints every pair, the medians
# and their ratio, and one row for Benchmarks/run-all.sh (its ratio the median of
# the pairs' own, target at most 1.10).
# A second comparison takes the processor time (user and system, every
# thread) of the same command against the engine's scan alone
# (`ScanWalkBenchmark --scan`: the scan coordinator walking the tree into a
# copy of the same empty index, without the command's scan row, completion
# mark and output), target at most 1.10: what the command adds to the walk
# and the writes.
# A third takes the same command against the least SQLite needs to store
# the same rows in the same schema (ScanInsertFloorBenchmark: the bare
# library copying a scan's rows put aside into a copy of the same empty
# index, 1000 per transaction, each batch one INSERT ... SELECT, in the order
# of the index on (scanId, path), so that every B-tree of scan_records only
# grows at its end; its time from the opening of the index to its closing,
# the reading of the rows put aside included), target at most 1.10: a scan
# meets its rows in the order of the walk, not in this one.
# (compare-walk.sh times the scan into a new index, beside duc.)
#
# Usage: Benchmarks/compare-insert.sh [entries] [pairs]   (defaults 200000, and 5 or VELMORA_BENCH_PAIRS)
# run-all: 200000
# run-all: 1000000
# run-all-quick: 20000
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/bench-lib.sh"
entries="${1:-200000}"
pairs="$(bench_pairs "${2:-5}")"

bench_need sqlite3:sqlite3
bench_build velmora-scan ScanWalkBenchmark ScanInsertFloorBenchmark
scan_bin="$bench_dir/Sources/velmora-scan"
walk_bin="$bench_dir/Benchmarks/ScanWalkBenchmark"
floor_bin="$bench_dir/Benchmarks/ScanInsertFloorBenchmark"

work="$(mktemp -d "${TMPDIR:-/tmp}/velmora-insert.XXXXXX")"
trap 'rm -rf "$work"' EXIT
tree="$work/tree"
mkdir -p "$tree" "$work/home"
echo "Generating about $entries entries in $tree ..."
"$walk_bin" --generate "$tree" "$entries" >/dev/null
echo "Entries: $(find "$tree" -mindepth 1 | wc -l), threads: $(nproc)"
bench_sync

# The empty index both sides start from: the schema as the index store makes
# it (only a scan makes a new index through velmora-scan, and it leaves a scan
# in it).
"$walk_bin" --empty-index "$work/empty.sqlite"
[[ "$(sqlite3 "$work/empty.sqlite" "PRAGMA journal_mode")" == wal ]] || { echo "the empty index is not in WAL mode" >&2; exit 1; }
scan() {
  rm -f "$work"/v.sqlite*
  cp "$work/empty.sqlite" "$work/v.sqlite"
  HOME="$work/home" "$scan_bin" scan "$tree" --db "$work/v.sqlite" >/dev/null
}

# The source of the copy: one scan of the tree, kept aside.
scan
cp "$work/v.sqlite" "$work/source.sqlite"
rows="$(sqlite3 "$work/source.sqlite" "SELECT COUNT(*) FROM scan_records")"
first="$(sqlite3 "$work/source.sqlite" "SELECT MIN(id) FROM scan_records")"
last="$(sqlite3 "$work/source.sqlite" "SELECT MAX(id) FROM scan_records")"
echo "Rows per scan: $rows"

# The peer's script: 1000 rows per transaction, in id order.
{
  echo "PRAGMA journal_mode = WAL;"
  echo "PRAGMA synchronous = NORMAL;"
  # The writer's settings beyond those (IndexStore::writerSettings).
  echo "PRAGMA cache_size = -32768;"
  echo "PRAGMA wal_autocheckpoint = 8192;"
  echo "ATTACH '$work/source.sqlite' AS source;"
  for ((from = first; from <= last; from += 1000)); do
    echo "BEGIN IMMEDIATE;"
    echo "INSERT INTO main.scan_records SELECT * FROM source.scan_records WHERE id BETWEEN $from AND $((from + 999));"
    echo "COMMIT;"
  done
} >"$work/copy.sql"
insert() { rm -f "$work"/copy.sqlite*; cp "$work/empty.sqlite" "$work/copy.sqlite"; sqlite3 "$work/copy.sqlite" <"$work/copy.sql" >/dev/null; }

bench_alternate "$pairs" "bench_seconds scan" "bench_seconds insert"
copied="$(sqlite3 "$work/copy.sqlite" "SELECT COUNT(*) FROM scan_records")"
[[ "$copied" == "$rows" ]] || { echo "the copy holds $copied rows, not $rows" >&2; exit 1; }
scanned="$(sqlite3 "$work/v.sqlite" "SELECT COUNT(*) FROM scan_records")"
[[ "$scanned" == "$rows" ]] || { echo "the last scan holds $scanned rows, not $rows" >&2; exit 1; }

scan_median="$(bench_median "${bench_ours_times[@]}")"
insert_median="$(bench_median "${bench_peer_times[@]}")"
echo
printf '%-36s %8.3f s\n' "velmora-scan scan (median)" "$scan_median"
printf '%-36s %8.3f s\n' "sqlite3 bare insert (median)" "$insert_median"
awk -v a="$scan_median" -v b="$insert_median" 'BEGIN { printf "%-36s %8.2fx (target <= 1.10)\n", "scan / bare insert", a / b }'
bench_pair_row "scan, $(bench_count "$entries") entries / sqlite3 bare insert of its rows" s "<=1.10" "$rows rows" \
  bench_ours_times bench_peer_times

# The engine's scan alone, into a copy of the same empty index.
engine() {
  rm -f "$work"/e.sqlite*
  cp "$work/empty.sqlite" "$work/e.sqlite"
  "$walk_bin" --scan "$tree" "$work/e.sqlite" >/dev/null
}
echo
echo "== processor seconds: velmora-scan scan / the engine's scan alone"
bench_alternate "$pairs" "bench_processor_seconds scan" "bench_processor_seconds engine"
engined="$(sqlite3 "$work/e.sqlite" "SELECT COUNT(*) FROM scan_records")"
[[ "$engined" == "$rows" ]] || { echo "the engine's scan holds $engined rows, not $rows" >&2; exit 1; }
bench_pair_row "scan, $(bench_count "$entries") entries / the engine's scan alone, processor time" s "<=1.10" \
  "user and system seconds of each process, every thread" bench_ours_times bench_peer_times

# The least SQLite needs for the same rows: the floor program's own time.
floor() {
  rm -f "$work"/floor.sqlite*
  cp "$work/empty.sqlite" "$work/floor.sqlite"
  "$floor_bin" "$work/source.sqlite" "$work/floor.sqlite" path 1000 | cut -d' ' -f1
}
echo
echo "== velmora-scan scan / bare SQLite insert of its rows in the order of the index on (scanId, path)"
bench_alternate "$pairs" "bench_seconds scan" "floor"
floored="$(sqlite3 "$work/floor.sqlite" "SELECT COUNT(*) FROM scan_records")"
[[ "$floored" == "$rows" ]] || { echo "the floor's copy holds $floored rows, not $rows" >&2; exit 1; }
bench_pair_row "scan, $(bench_count "$entries") entries / bare SQLite insert of its rows in index order (the schema's floor)" \
  s "<=1.10" "$rows rows, 1000 per transaction; ours a whole process in the walk's order, the floor the copy alone in the order of (scanId, path)" \
  bench_ours_times bench_peer_times
