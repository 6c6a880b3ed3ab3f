#!/usr/bin/env bash
# `velmora-scan reclaim --permanent` of one folder of 20,000 small files (100
# folders of 200) beside `rm -rf` of the same tree, in a scratch HOME,
# alternated: the deletion (plan, re-checks, the look for mounts, locked and
# changed entries, the move into its staging folder and the check there, the
# deletion by descriptors, record and index update) should take at most
# 1.5x what rm -rf takes. Every run gets its tree afresh (and our runs a
# fresh scan of it); only the reclaim and rm -rf themselves are timed.
#
# Usage: Benchmarks/compare-permanent-delete.sh [files] [pairs]   (defaults 20000, and 5 or VELMORA_BENCH_PAIRS)
# run-all: 20000
# run-all-quick: 4000
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/bench-lib.sh"
files="${1:-20000}"
pairs="$(bench_pairs "${2:-5}")"
bench_build velmora-scan
scan_bin="$bench_dir/Sources/velmora-scan"

bench_scratch_home delete
tree="$HOME/tree"

# make_tree: $files files of 200 bytes in folders of 200 below $tree.
make_tree() {
  rm -rf "$tree"
  mkdir -p "$tree" "$XDG_DATA_HOME"
  local i folder=""
  for ((i = 0; i < files; i++)); do
    if ((i % 200 == 0)); then
      folder="$tree/d$((i / 200))"
      mkdir "$folder"
    fi
    printf '%0200d' "$i" >"$folder/f$i"
  done
}

# ours: a fresh scan of a fresh tree, then its timed deletion.
ours() {
  local id
  make_tree
  id="$(cat /proc/sys/kernel/random/uuid)"
  "$scan_bin" scan "$HOME" --db "$db" --scan-id "$id" >/dev/null
  bench_sync
  bench_seconds "$scan_bin" reclaim --db "$db" --scan-id "$id" --include "path:$tree" --permanent --yes \
    --yes-destructive
  [[ ! -e "$tree" ]] || { echo "the reclaim left the tree behind" >&2; return 1; }
}

# peer: rm -rf of a fresh tree, timed.
peer() {
  make_tree
  bench_sync
  bench_seconds rm -rf "$tree"
}

echo "permanent reclaim of a folder of $files files against rm -rf of the same tree"
bench_alternate "$pairs" ours peer
bench_pair_row "velmora-scan reclaim --permanent of a folder of $(bench_count "$files") files / rm -rf of the same tree" \
  s "<=1.50" "work folder on $(stat -f -c %T "$work")" bench_ours_times bench_peer_times
