#!/usr/bin/env bash
# `velmora-scan reclaim` of 3,000 small files to the Trash beside
# `trash-put` of copies of the same files, both in a scratch HOME and
# XDG_DATA_HOME, alternated: the reclaim (plan, re-checks, record, index
# update) should take at most 1.5x what trash-put takes. Then reclaims of
# 1,000 and of 3,000 files, alternated: a run's time grows with its items,
# so 3,000 items should take at most 3.5x the time of 1,000. Every run gets
# its files afresh (and our runs a fresh scan of them); only the reclaim
# and trash-put themselves are timed. trash-put syncs nothing; our run
# makes its moves durable batch by batch (up to 100 moves, or a second's):
# a syncfs of the Trash's file system before the renames and one after,
# and two undo-log commits synced to the disk, not a sync per item. Needs
# trash-cli (installed when missing).
#
# Usage: Benchmarks/compare-reclaim.sh [files] [pairs]   (defaults 3000, and 5 or VELMORA_BENCH_PAIRS)
# run-all: 3000
# run-all-quick: 900
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/bench-lib.sh"
files="${1:-3000}"
small=$((files / 3))
pairs="$(bench_pairs "${2:-5}")"
bench_need trash-put:trash-cli
bench_build velmora-scan
scan_bin="$bench_dir/Sources/velmora-scan"

bench_scratch_home reclaim

# make_files N: N files of 200 bytes in $HOME/junk, nothing in the Trash.
make_files() {
  rm -rf "$HOME/junk" "$XDG_DATA_HOME/Trash"
  mkdir -p "$HOME/junk" "$XDG_DATA_HOME"
  local i
  for ((i = 0; i < $1; i++)); do printf '%0200d' "$i" >"$HOME/junk/f$i"; done
}

# ours N: a fresh scan of N fresh files, then the timed reclaim of all of them.
ours() {
  local n="$1" args=() i id
  make_files "$n"
  # Runs are timed in subshells: every scan gets an id of its own.
  id="$(cat /proc/sys/kernel/random/uuid)"
  "$scan_bin" scan "$HOME" --db "$db" --scan-id "$id" >/dev/null
  for ((i = 0; i < n; i++)); do args+=(--include "path:$HOME/junk/f$i"); done
  bench_sync
  bench_seconds "$scan_bin" reclaim --db "$db" --scan-id "$id" --yes "${args[@]}"
  [[ -z "$(ls -A "$HOME/junk")" ]] || { echo "reclaim left files behind" >&2; return 1; }
}

# peer N: trash-put of N fresh files, timed.
peer() {
  local n="$1" args=() i
  make_files "$n"
  for ((i = 0; i < n; i++)); do args+=("$HOME/junk/f$i"); done
  bench_sync
  bench_seconds trash-put "${args[@]}"
}

echo "reclaim of $files files against trash-put of the same files"
bench_alternate "$pairs" "ours $files" "peer $files"
bench_pair_row "velmora-scan reclaim of $(bench_count "$files") small files / trash-put of the same files" \
  s "<=1.50" "work folder on $(stat -f -c %T "$work")" bench_ours_times bench_peer_times

echo "reclaim of $files files against reclaim of $small files"
bench_alternate "$pairs" "ours $files" "ours $small"
bench_pair_row "velmora-scan reclaim of $(bench_count "$files") items / of $(bench_count "$small") items" \
  s "<=3.50" "work folder on $(stat -f -c %T "$work")" bench_ours_times bench_peer_times
