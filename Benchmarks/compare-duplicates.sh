#!/usr/bin/env bash
# The duplicate search beside jdupes, rmlint and openssl on one generated tree
# of about 20,000 files and 1 GB (most below 40 KB, some hundreds of 1-50 MB,
# 30 % duplicates written twice), with size floors of 1 byte and 1,000,000
# bytes, warm (the tree re-read first: our reads drop the pages they read
# from the cache) and cold (caches dropped; needs root). Prints each time,
# our per-stage times, bytes read, stage-3 MB/s, and the ratios against the
# targets: cold at most 1.5x jdupes; stage 3 warm within 1.1x of
# `xargs -a LIST openssl dgst -sha256` over the same files; the candidate
# query at most 1.25x the same statement in sqlite3 over 1,000,000 records.
#
# Usage: Benchmarks/compare-duplicates.sh
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

missing=()
for pair in jdupes:jdupes rmlint:rmlint openssl:openssl sqlite3:sqlite3; do
  command -v "${pair%%:*}" >/dev/null || missing+=("${pair#*:}")
done
if ((${#missing[@]})); then
  sudo_cmd=()
  if [[ "$(id -u)" != 0 ]]; then sudo_cmd=(sudo); fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
fi

build="${VELMORA_BUILD_DIR:-$root/build}/bench"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMORA_BUILD_TESTS=OFF \
  -DVELMORA_BUILD_BENCHMARKS=ON >/dev/null
cmake --build "$build" -j "${VELMORA_JOBS:-3}" --target velmora-scan DuplicateSearchBenchmark >/dev/null
scan_bin="$build/Sources/velmora-scan"
bench_bin="$build/Benchmarks/DuplicateSearchBenchmark"

work="$(mktemp -d "${TMPDIR:-/tmp}/velmora-duplicates.XXXXXX")"
trap 'rm -rf "$work"' EXIT
tree="$work/tree"
mkdir -p "$tree" "$work/home"
echo "Generating the tree in $tree ..."
"$bench_bin" --generate "$tree"
HOME="$work/home" "$scan_bin" scan "$tree" --db "$work/index.sqlite" --scan-id bench-tree >/dev/null

now() { date +%s.%N; }
elapsed() { awk -v s="$1" -v e="$2" 'BEGIN { printf "%.3f", e - s }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "n/a" }'; }
warm() { find "$tree" -type f -print0 | xargs -0 cat >/dev/null; }
cold() {
  sync
  if [[ -w /proc/sys/vm/drop_caches ]]; then echo 3 >/proc/sys/vm/drop_caches; return 0; fi
  echo "cannot drop caches (not root): cold runs are warm" >&2
}
timed() {  # timed <prepare> <command...>: prints the wall time of the command
  local prepare="$1"; shift
  "$prepare"
  local s e
  s="$(now)"; "$@" >"$work/out.txt" 2>&1; e="$(now)"
  elapsed "$s" "$e"
}
ours() { "$bench_bin" --search "$work/index.sqlite" bench-tree "$floor" "$work/list.txt"; }

for floor in 1 1000000; do
  for cache in warm cold; do
    echo
    echo "== floor $floor bytes, $cache"
    t_ours="$(timed "$cache" ours)"
    sed 's/^/   velmora: /' "$work/out.txt"
    stage3="$(awk '/^stage 3/ { print $4 }' "$work/out.txt")"
    jd_args=(-r -q)
    ((floor > 1)) && jd_args+=(-X "size+=:$floor")
    t_jd="$(timed "$cache" jdupes "${jd_args[@]}" "$tree")"
    t_rm="$(timed "$cache" rmlint -T df --without-fiemap -o summary --size "$floor" "$tree")"
    # The same files through openssl, after the same preparation.
    "$cache"
    t_ssl="0"
    if [[ -s "$work/list.txt" ]]; then t_ssl="$(timed true xargs -a "$work/list.txt" -d '\n' openssl dgst -sha256)"; fi
    printf '   %-28s %8s s\n' "velmora (whole search)" "$t_ours" "jdupes -r -q" "$t_jd" \
      "rmlint -T df --without-fiemap" "$t_rm" "stage 3 alone" "$stage3" "openssl dgst over LIST" "$t_ssl"
    echo "   velmora / jdupes: $(ratio "$t_ours" "$t_jd") (target at most 1.5 cold)"
    echo "   stage 3 / openssl: $(ratio "$stage3" "$t_ssl") (target at most 1.1 warm)"
  done
done

echo
echo "== candidate query over 1,000,000 records"
"$bench_bin" --records "$work/records.sqlite" 1000000
read -r t_query found < <("$bench_bin" --candidates "$work/records.sqlite" 1000000)
statement="SELECT size, path, modifiedAt, addedAt FROM scan_records INDEXED BY idx_scan_records_scanId WHERE scanId = 'bench' AND isDirectory = 0 AND isRegularFile = 1 AND (size >= 1000000 OR path GLOB '*/.velmora-clone-*' OR path GLOB '*/.velmora-restore-*');"
sqlite3 "$work/records.sqlite" "$statement" >/dev/null
best=""
for _ in 1 2 3; do
  s="$(now)"; sqlite3 "$work/records.sqlite" "$statement" >/dev/null; e="$(now)"
  t="$(elapsed "$s" "$e")"
  if [[ -z "$best" ]] || awk -v t="$t" -v b="$best" 'BEGIN { exit !(t < b) }'; then best="$t"; fi
done
printf '   %-28s %8s s (%s candidates)\n' "duplicateCandidates" "$t_query" "$found"
printf '   %-28s %8s s\n' "the statement in sqlite3" "$best"
echo "   query / sqlite3: $(ratio "$t_query" "$best") (target at most 1.25)"
