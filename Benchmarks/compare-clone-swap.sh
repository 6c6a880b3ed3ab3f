#!/usr/bin/env bash
# One clone swap of a duplicate (1 GiB by default), cold, beside `cmp` of the
# same two files, cold: the swap reads both files once to compare them, so it
# should take at most 1.2x what cmp takes. Runs on a loop-mounted XFS
# (reflink=1) in a private mount namespace; needs root, xfsprogs and a free
# loop device (without them it prints a skipped row). Each pair makes the
# copy afresh, then times cmp and the swap alternately, caches dropped
# before each; medians of the pairs, and the median of each pair's own ratio.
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
swaps=(); cmps=()
for ((i = 1; i <= pairs; i++)); do
  rm -rf "$mnt"/copy.bin "$mnt"/.Trash*
  cp --reflink=never "$mnt/kept.bin" "$mnt/copy.bin"
  cold
  start=$EPOCHREALTIME
  cmp "$mnt/kept.bin" "$mnt/copy.bin"
  cmp_s=$(awk -v s="$start" -v e="$EPOCHREALTIME" 'BEGIN { printf "%.4f", e - s }')
  cold
  swap_s=$("$bench_bin" --swap "$mnt/copy.bin" "$mnt/kept.bin")
  printf 'pair %d   cmp, cold %8.3f s   clone swap, cold %8.3f s\n' "$i" "$cmp_s" "$swap_s"
  cmps+=("$cmp_s"); swaps+=("$swap_s")
done
swap_median="$(bench_median "${swaps[@]}")"; cmp_median="$(bench_median "${cmps[@]}")"
awk -v a="$swap_median" -v b="$cmp_median" 'BEGIN { printf "medians: swap %.3f s, cmp %.3f s, ratio %.2fx (target at most 1.20x)\n", a, b, a / b }'
bench_pair_row "$label" s "<=1.20" "" swaps cmps
INNER
