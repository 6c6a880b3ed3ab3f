#!/usr/bin/env bash
# The duplicate search beside jdupes and openssl on one generated tree of
# FILES files (about 1 GB at 20,000: most below 40 KB, one in 133 of 1-50 MB,
# 30 % of them duplicates written again), floor 1 byte, and the candidate
# query beside the same statement in sqlite3 over RECORDS index records.
#
# Rows (runs of ours and the peer's alternated, each after a sync, medians):
#   - the whole search warm, at most 1.5x `jdupes -r -q` (the tree read once
#     before, so both find it in the page cache);
#   - its stage 3 (whole-file hashes) warm, at most 1.1x
#     `xargs -a LIST openssl dgst -sha256` over the files stage 3 read;
#   - the whole search cold, at most 1.5x jdupes (the tree alone dropped from
#     the page cache before each run, nothing else of the machine's);
#   - the candidate query, at most 1.25x the statement in sqlite3.
# The groups must be jdupes' groups (the tree has no hard links or clones):
# the script fails when they differ.
#
# Usage: Benchmarks/compare-duplicates.sh [FILES] [RECORDS]   (20000 1000000)
# run-all: 20000 1000000
# run-all-quick: 2000 100000
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/bench-lib.sh"

files="${1:-20000}"
records="${2:-1000000}"
pairs="$(bench_pairs)"

bench_need jdupes:jdupes openssl:openssl sqlite3:sqlite3
bench_build velmora-scan DuplicateSearchBenchmark
scan_bin="$bench_dir/Sources/velmora-scan"
bench_bin="$bench_dir/Benchmarks/DuplicateSearchBenchmark"

work="$(mktemp -d "${TMPDIR:-/tmp}/velmora-duplicates.XXXXXX")"
trap 'rm -rf "$work"' EXIT
tree="$work/tree"
mkdir -p "$tree" "$work/home"
echo "Generating $files files in $tree ..."
"$bench_bin" --generate "$tree" "$files"
HOME="$work/home" "$scan_bin" scan "$tree" --db "$work/index.sqlite" --scan-id bench-tree >/dev/null
bench_sync

now() { echo "$EPOCHREALTIME"; }
since() { awk -v s="$1" -v e="$EPOCHREALTIME" 'BEGIN { printf "%.4f", e - s }'; }
warm() { find "$tree" -type f -print0 | xargs -0 cat >/dev/null; }
cold() { "$bench_bin" --evict "$tree"; }

# One timed run of ours after the preparation: its output in ours.txt, its
# seconds on stdout.
ours() {
  "$1"
  bench_sync
  local s
  s="$(now)"
  "$bench_bin" --search "$work/index.sqlite" bench-tree 1 "$work/list.txt" "$work/ours-groups.txt" >"$work/ours.txt"
  since "$s"
}
jd() {
  "$1"
  bench_sync
  local s
  s="$(now)"
  jdupes -r -q "$tree" >"$work/jdupes.txt"
  since "$s"
}
ssl() {
  bench_sync
  local s
  s="$(now)"
  xargs -a "$work/list.txt" -d '\n' openssl dgst -sha256 >/dev/null
  since "$s"
}
stage3() { awk '/^stage 3/ { print $4 }' "$work/ours.txt"; }

# jdupes' groups in our form: a line a group, paths sorted, lines sorted.
jdupes_groups() {
  awk 'BEGIN { g = 0 } /^$/ { g++; next } { print g "\t" $0 }' "$work/jdupes.txt" |
    LC_ALL=C sort -t $'\t' -k1,1n -k2 |
    awk -F '\t' '{ if (NR > 1 && $1 != last) { print line; line = "" }
                   line = line == "" ? $2 : line "\t" $2; last = $1 } END { if (line != "") print line }' |
    LC_ALL=C sort
}

for cache in warm cold; do
  echo
  echo "== $files files, floor 1 byte, $cache"
  ours warm >/dev/null
  jd warm >/dev/null  # the untimed first run of each
  t_ours=()
  t_jd=()
  t_stage3=()
  t_ssl=()
  for ((i = 1; i <= pairs; i++)); do
    t_ours+=("$(ours "$cache")")
    [[ "$cache" == warm ]] && t_stage3+=("$(stage3)")
    t_jd+=("$(jd "$cache")")
    if [[ "$cache" == warm ]]; then
      warm
      t_ssl+=("$(ssl)")
    fi
    printf 'pair %d   velmora %s s   jdupes %s s%s\n' "$i" "${t_ours[-1]}" "${t_jd[-1]}" \
      "$([[ "$cache" == warm ]] && printf '   stage 3 %s s   openssl %s s' "${t_stage3[-1]}" "${t_ssl[-1]}")"
  done
  sed 's/^/   velmora (last run): /' "$work/ours.txt"
  if ! cmp -s "$work/ours-groups.txt" <(jdupes_groups); then
    echo "the groups differ from jdupes' groups:" >&2
    diff <(jdupes_groups) "$work/ours-groups.txt" | head -n 20 >&2
    exit 1
  fi
  echo "   groups: $(wc -l <"$work/ours-groups.txt"), equal to jdupes' groups"
  bench_row "duplicate search $cache, $files files / jdupes -r -q" "$(bench_median "${t_ours[@]}")" \
    "$(bench_median "${t_jd[@]}")" s "<=1.5" "$pairs" "$(wc -l <"$work/ours-groups.txt") groups, equal to jdupes'"
  if [[ "$cache" == warm ]]; then
    bench_row "duplicate search stage 3 warm, $(wc -l <"$work/list.txt") files read / openssl dgst -sha256" \
      "$(bench_median "${t_stage3[@]}")" "$(bench_median "${t_ssl[@]}")" s "<=1.1" "$pairs" \
      "files up to 128 KiB take their stage-2 digest"
  fi
done

echo
echo "== duplicate candidates over $records records"
"$bench_bin" --records "$work/records.sqlite" "$records"
bench_sync
statement="SELECT size, path, modifiedAt, addedAt FROM scan_records INDEXED BY idx_scan_records_scanId WHERE scanId = 'bench' AND isDirectory = 0 AND isRegularFile = 1 AND (size >= 1000000 OR path GLOB '*/.velmora-clone-*' OR path GLOB '*/.velmora-restore-*');"
query() {
  bench_sync
  "$bench_bin" --candidates "$work/records.sqlite" 1000000 1 | cut -d' ' -f1
}
tool() {
  bench_sync
  local s
  s="$(now)"
  sqlite3 -readonly "$work/records.sqlite" "$statement" >/dev/null
  since "$s"
}
query >/dev/null
tool >/dev/null
t_query=()
t_tool=()
for ((i = 1; i <= pairs; i++)); do
  t_query+=("$(query)")
  t_tool+=("$(tool)")
  printf 'pair %d   duplicateCandidates %s s   sqlite3 %s s\n' "$i" "${t_query[-1]}" "${t_tool[-1]}"
done
found="$("$bench_bin" --candidates "$work/records.sqlite" 1000000 1 | cut -d' ' -f2)"
bench_row "duplicate candidates, $records records / the statement in sqlite3" "$(bench_median "${t_query[@]}")" \
  "$(bench_median "${t_tool[@]}")" s "<=1.25" "$pairs" "$found candidates"
