#!/usr/bin/env bash
# One clone swap of a 1 GiB duplicate, cold, beside `cmp` of the same two
# files, cold: the swap reads both files once to compare them, so it should
# take at most 1.2x what cmp takes. Runs on a loop-mounted XFS (reflink=1) in
# a private mount namespace; needs root, xfsprogs and a free loop device.
#
# Usage: Benchmarks/compare-clone-swap.sh
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
if [[ "$(id -u)" != 0 ]]; then
  echo "needs root (loop mount, dropping caches)" >&2
  exit 1
fi

build="${VELMORA_BUILD_DIR:-$root/build}/bench"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMORA_BUILD_TESTS=OFF \
  -DVELMORA_BUILD_BENCHMARKS=ON >/dev/null
cmake --build "$build" -j "${VELMORA_JOBS:-3}" --target CloneSwapBenchmark >/dev/null
bench_bin="$build/Benchmarks/CloneSwapBenchmark"

work="$(mktemp -d "${TMPDIR:-/tmp}/velmora-clone-swap.XXXXXX")"
trap 'rm -rf "$work"' EXIT
truncate -s 4G "$work/volume.img"
mkfs.xfs -q -m reflink=1 "$work/volume.img"
mkdir "$work/mnt"

unshare -m bash -s "$work" "$bench_bin" <<'INNER'
set -euo pipefail
work="$1"; bench_bin="$2"; mnt="$work/mnt"
mount --make-rprivate /
mount -o loop "$work/volume.img" "$mnt"
trap 'umount "$mnt"' EXIT
head -c 1073741824 /dev/urandom > "$mnt/kept.bin"
cp --reflink=never "$mnt/kept.bin" "$mnt/copy.bin"
cold() { sync; echo 3 > /proc/sys/vm/drop_caches; }

cold
start=$(date +%s.%N)
cmp "$mnt/kept.bin" "$mnt/copy.bin"
cmp_s=$(echo "$(date +%s.%N) - $start" | bc -l)

cold
swap_s=$("$bench_bin" --swap "$mnt/copy.bin" "$mnt/kept.bin")

ratio=$(echo "$swap_s / $cmp_s" | bc -l)
printf 'cmp, cold:        %.3f s\n' "$cmp_s"
printf 'clone swap, cold: %.3f s\n' "$swap_s"
printf 'ratio:            %.2fx (target at most 1.20x)\n' "$ratio"
INNER
