#!/usr/bin/env bash
# One clone swap of a duplicate (1 GiB by default), cold, beside `cmp` of the
# same two files, cold: the swap reads both files once to compare them, so it
# should take at most 1.2x what cmp takes. Runs on a loop-mounted XFS
# (reflink=1) in a private mount namespace; needs root, xfsprogs and a free
# loop device (without them it prints a skipped row). Each pair makes two
# copies afresh, one for the swap and one for cmp (a swap that ran first
# leaves a clone, whose blocks are the kept file's), then times cmp and the
# swap, caches dropped before each, the two taking turns at going first:
# the run right after the copies were written pays for what writing them
# left behind (a cmp that always ran first read 3.8 s once against 1.3-1.8 s
# in the other pairs), which tilted single pairs either way. One untimed
# pair goes first: the first cold run after the volume was filled was the
# slowest of every run, whichever side it was (cmp 4.8-6.8 s against
# 0.6-1.8 s in later pairs; the profile of such a swap is 87-94 % the
# kernel clearing newly allocated pages of the page cache, on a virtual
# machine that hands free memory back to its host). Both sides are timed
# the same way, as whole processes. Medians of the pairs, and the median of
# each pair's own ratio.
#
# Usage: Benchmarks/compare-clone-swap.sh [MiB] [pairs]   (defaults 1024, and 5 or VELMORA_BENCH_PAIRS)
# run-all: 1024
# run-all-quick: 256
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/bench-lib.sh"
mib="${1:-1024}"
pairs="$(bench_pairs "${2:-5}")"
label="clone swap of a $(bench_count "$mib") MiB duplicate, cold / cmp of the two files, cold"
if [[ "$(id -u)" != 0 ]]; then
  bench_skip "$label" "needs root (loop mount, dropping caches)"
  exit 0
fi
bench_need mkfs.xfs:xfsprogs cmp:diffutils bc:bc
if ! losetup -f >/dev/null 2>&1; then
  bench_skip "$label" "no free loop device"
  exit 0
fi

bench_build CloneSwapBenchmark
bench_bin="$bench_dir/Benchmarks/CloneSwapBenchmark"

work="$(mktemp -d "${TMPDIR:-/tmp}/velmora-clone-swap.XXXXXX")"
trap 'rm -rf "$work"' EXIT
truncate -s "$((mib * 4 + 512))M" "$work/volume.img"
mkfs.xfs -q -m reflink=1 "$work/volume.img"
mkdir "$work/mnt"

unshare -m bash -s "$work" "$bench_bin" "$mib" "$pairs" "$label" "$bench_root/Benchmarks/bench-lib.sh" <<'INNER'
set -euo pipefail
work="$1"; bench_bin="$2"; mib="$3"; pairs="$4"; label="$5"
source "$6"
mnt="$work/mnt"
mount --make-rprivate /
mount -o loop "$work/volume.img" "$mnt"
trap 'umount "$mnt"' EXIT
head -c "$((mib * 1048576))" /dev/urandom > "$mnt/kept.bin"
cold() { sync; echo 3 > /proc/sys/vm/drop_caches; }
# Wall seconds of one command run as a whole process, its output dropped.
timed() {
  local start=$EPOCHREALTIME
  "$@" >/dev/null || return 1
  awk -v s="$start" -v e="$EPOCHREALTIME" 'BEGIN { printf "%.4f", e - s }'
}
swaps=(); cmps=()
# Pair 0 is the untimed one.
for ((i = 0; i <= pairs; i++)); do
  rm -rf "$mnt"/copy.bin "$mnt"/other.bin "$mnt"/.Trash*
  cp --reflink=never "$mnt/kept.bin" "$mnt/copy.bin"
  cp --reflink=never "$mnt/kept.bin" "$mnt/other.bin"
  # The sides take turns at going first after the copies are written.
  if ((i % 2)); then
    cold
    cmp_s=$(timed cmp "$mnt/kept.bin" "$mnt/other.bin")
    cold
    swap_s=$(timed "$bench_bin" --swap "$mnt/copy.bin" "$mnt/kept.bin")
  else
    cold
    swap_s=$(timed "$bench_bin" --swap "$mnt/copy.bin" "$mnt/kept.bin")
    cold
    cmp_s=$(timed cmp "$mnt/kept.bin" "$mnt/other.bin")
  fi
  printf 'pair %d   cmp, cold %8.3f s   clone swap, cold %8.3f s%s\n' "$i" "$cmp_s" "$swap_s" "$( ((i)) || echo "   (untimed)")"
  ((i)) || continue
  cmps+=("$cmp_s"); swaps+=("$swap_s")
done
swap_median="$(bench_median "${swaps[@]}")"; cmp_median="$(bench_median "${cmps[@]}")"
awk -v a="$swap_median" -v b="$cmp_median" 'BEGIN { printf "medians: swap %.3f s, cmp %.3f s, ratio %.2fx (target at most 1.20x)\n", a, b, a / b }'
bench_pair_row "$label" s "<=1.20" "cmp reads a copy of its own; the two take turns at going first, after an untimed pair; both timed as whole processes" swaps cmps
INNER
