#!/usr/bin/env bash
# The duplicate search beside jdupes and openssl on two generated tree sets of
# FILES entries each, floor 1 byte, and the candidate query beside sqlite3
# reading the same rows over RECORDS index records. The sets:
#   - generated: about 1 GB at 20,000 files, most below 40 KB, one in 133 of
#     1-50 MB, 30 % of them duplicates written again;
#   - traps: mostly files of 1 B to 4 KiB (30 % copies), hard links to copies
#     and to unique files, empty files, symbolic links to files and back up
#     the tree, and groups of four large files of one size with the same
#     first and last bytes, two equal and two differing inside
#     (DuplicateSearchBenchmark --generate-traps).
#
# Rows, for each set (runs of ours and the peer's alternated, each after a
# sync; the ratio is the median of each pair's own):
#   - the whole search warm, at most 1.5x `jdupes -r -q` (the tree read once
#     before, so both find it in the page cache);
#   - its stage 3 (whole-file hashes) warm, at most 1.1x
#     `xargs -a LIST openssl dgst -sha256` over exactly the files stage 3
#     hashed, its MB/s over their bytes (files up to 128 KiB take their
#     stage-2 digest and are neither in stage 3 nor in the list); ours on
#     its threads, and again on one thread as the peer hashes, in a run of
#     its own. Stage 3 is timed inside our process, so the peer's time
#     leaves out its start-up: the same command over a list of one empty
#     file, timed right after it in each pair;
#   - the whole search cold, at most 1.5x jdupes (the tree alone dropped from
#     the page cache before each run, nothing else of the machine's);
#   - duplicates found from nothing, warm: a new index made by
#     `velmora-scan scan` of the tree and then the search over it, the two
#     processes timed together, at most 1.5x `jdupes -r -q` and at most 1.5x
#     `jdupes -r -q -Q` (which, as ours does, takes a whole-file hash for
#     equality and compares no bytes): the rows above start from a built
#     index, and a user who has none waits for both. Ours, jdupes and
#     jdupes -Q run in turn, so each row's pairs are alternated;
# and once:
#   - the candidate query, at most 1.25x sqlite3 running the statement: ours
#     makes the candidates as the search takes them (every row read, grouped
#     by size), the tool reads the same four columns of the same rows into
#     sums and prints one line, both timed from the statement's start with
#     the index open (the tool's own ".timer"), in three times as many pairs
#     as the other rows: each side is a process of its own that runs where
#     the scheduler puts it, and on a shared or virtual machine one processor
#     may run the same work up to twice as slowly as another at the same
#     moment, so that single pairs measure the processors; at 0.3 s a run
#     the extra pairs cost seconds.
# Ours reads on the threads its notes give, each peer on one; the notes also
# give our last run's processor time (user and system, every thread's).
# The groups must be jdupes' groups, each taken as its set of files (device
# and inode, symbolic links followed), a group of one file dropped: jdupes
# leaves hard links of one file out of a group, ours keeps them with it. The
# script fails when they differ, or when the run on one thread finds other
# groups or hashes other files in stage 3 than the run on several.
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
mkdir -p "$work/home"

now() { echo "$EPOCHREALTIME"; }
since() { awk -v s="$1" -v e="$EPOCHREALTIME" 'BEGIN { printf "%.4f", e - s }'; }
warm() { find "$tree" -type f -print0 | xargs -0 cat >/dev/null; }
cold() { "$bench_bin" --evict "$tree"; }

# One timed run of ours after the preparation: its output in ours.txt, its
# seconds on stdout. ours1: the same on one thread, into ours1.txt, its
# list and groups beside ours'.
ours() {
  "$1"
  bench_sync
  local s
  s="$(now)"
  "$bench_bin" --search "$work/index.sqlite" "bench-$set" 1 "$work/list.txt" "$work/ours-groups.txt" >"$work/ours.txt"
  since "$s"
}
ours1() {
  "$1"
  bench_sync
  local s
  s="$(now)"
  "$bench_bin" --search "$work/index.sqlite" "bench-$set" 1 "$work/list1.txt" "$work/ours1-groups.txt" 1 >"$work/ours1.txt"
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
# From nothing: a new index of the tree, then the search over it.
fresh() {
  warm
  rm -f "$work"/fresh.sqlite*
  bench_sync
  local s
  s="$(now)"
  HOME="$work/home" "$scan_bin" scan "$tree" --db "$work/fresh.sqlite" --scan-id "fresh-$set" >/dev/null
  "$bench_bin" --search "$work/fresh.sqlite" "fresh-$set" 1 "$work/fresh-list.txt" "$work/fresh-groups.txt" >"$work/fresh.txt"
  since "$s"
}
jdq() {
  warm
  bench_sync
  local s
  s="$(now)"
  jdupes -r -q -Q "$tree" >"$work/jdupes-q.txt"
  since "$s"
}
# The peer over the list, less its start-up (the same over a list of one
# empty file, right after): its seconds on stdout, the start-up in
# ssl-start.txt.
ssl() {
  bench_sync
  local s t u
  s="$(now)"
  xargs -r -a "$work/list.txt" -d '\n' openssl dgst -sha256 >/dev/null
  t="$(since "$s")"
  s="$(now)"
  xargs -r -a "$work/empty-list.txt" -d '\n' openssl dgst -sha256 >/dev/null
  u="$(since "$s")"
  echo "$u" >>"$work/ssl-start.txt"
  awk -v t="$t" -v u="$u" 'BEGIN { d = t - u
    if (d <= 0) { print "openssl over the list took " t " s, no more than its start-up, " u " s" > "/dev/stderr"; exit 1 }
    printf "%.4f", d }'
}
stage3() { awk '/^stage 3/ { print $4 }' "$work/${1:-ours}.txt"; }
: >"$work/empty"
echo "$work/empty" >"$work/empty-list.txt"

# jdupes' groups in our form: a line a group, its paths separated by tabs.
jdupes_groups() {
  awk 'BEGIN { g = 0 } /^$/ { g++; next } { print g "\t" $0 }' "$work/jdupes.txt" |
    awk -F '\t' '{ if (NR > 1 && $1 != last) { print line; line = "" }
                   line = line == "" ? $2 : line "\t" $2; last = $1 } END { if (line != "") print line }'
}
# file_groups GROUPS: each group as its sorted set of files (device:inode,
# links followed), groups of one file dropped, the lines sorted and unique.
file_groups() {
  tr '\t' '\n' <"$1" | LC_ALL=C sort -u | xargs -r -d '\n' stat -L -c $'%n\t%d:%i' >"$1.files"
  awk -F '\t' 'NR == FNR { id[$1] = $2; next }
    { n = 0; split("", seen)
      for (i = 1; i <= NF; i++) if (!(id[$i] in seen)) { seen[id[$i]] = 1; ids[++n] = id[$i] }
      if (n < 2) next
      for (i = 2; i <= n; i++) for (j = i; j > 1 && ids[j - 1] > ids[j]; j--) { t = ids[j]; ids[j] = ids[j - 1]; ids[j - 1] = t }
      line = ids[1]; for (i = 2; i <= n; i++) line = line " " ids[i]; print line }' "$1.files" "$1" | LC_ALL=C sort -u
}

for set in generated traps; do
  tree="$work/$set"
  mkdir -p "$tree"
  echo
  echo "Generating the $set set, $files entries, in $tree ..."
  if [[ "$set" == generated ]]; then "$bench_bin" --generate "$tree" "$files"; else "$bench_bin" --generate-traps "$tree" "$files"; fi
  HOME="$work/home" "$scan_bin" scan "$tree" --db "$work/index.sqlite" --scan-id "bench-$set" >/dev/null
  bench_sync
  for cache in warm cold; do
    echo
    echo "== $set set, $files entries, floor 1 byte, $cache"
    ours warm >/dev/null
    jd warm >/dev/null  # the untimed first run of each
    t_ours=()
    t_jd=()
    t_stage3=()
    t_ssl=()
    t_stage3_one=()
    t_ours_one=()
    : >"$work/ssl-start.txt"
    [[ "$cache" == warm ]] && ours1 warm >/dev/null
    for ((i = 1; i <= pairs; i++)); do
      t_ours+=("$(ours "$cache")")
      [[ "$cache" == warm ]] && t_stage3+=("$(stage3)")
      t_jd+=("$(jd "$cache")")
      if [[ "$cache" == warm ]]; then
        warm
        t_ssl+=("$(ssl)")
        t_ours_one+=("$(ours1 warm)")
        t_stage3_one+=("$(stage3 ours1)")
      fi
      printf 'pair %d   velmora %s s   jdupes %s s%s\n' "$i" "${t_ours[-1]}" "${t_jd[-1]}" \
        "$([[ "$cache" == warm ]] && printf '   stage 3 %s s   openssl %s s   stage 3 on one thread %s s' "${t_stage3[-1]}" "${t_ssl[-1]}" "${t_stage3_one[-1]}")"
    done
    sed 's/^/   velmora (last run): /' "$work/ours.txt"
    jdupes_groups >"$work/jdupes-groups.txt"
    if ! cmp -s <(file_groups "$work/ours-groups.txt") <(file_groups "$work/jdupes-groups.txt"); then
      echo "the groups differ from jdupes' groups (as sets of files):" >&2
      diff <(file_groups "$work/jdupes-groups.txt") <(file_groups "$work/ours-groups.txt") | head -n 20 >&2
      exit 1
    fi
    if [[ "$cache" == warm ]] && ! { cmp -s "$work/ours-groups.txt" "$work/ours1-groups.txt" &&
      cmp -s <(LC_ALL=C sort "$work/list.txt") <(LC_ALL=C sort "$work/list1.txt"); }; then
      echo "the run on one thread found other groups or hashed other files than the run on several" >&2
      exit 1
    fi
    groups="$(file_groups "$work/ours-groups.txt" | wc -l)"
    echo "   groups: $groups, equal to jdupes' groups"
    read -r threads cpu < <(awk '/^threads/ { print $2 + 0, $5 }' "$work/ours.txt")
    one=""
    ((${#t_ours_one[@]})) && one="; on one thread ours took $(bench_median "${t_ours_one[@]}") s (median of its runs beside these)"
    bench_pair_row "duplicate search $cache, $set set, $files entries / jdupes -r -q" s "<=1.5" \
      "$groups groups, equal to jdupes' as sets of files; ours reads on $threads threads (last run: $cpu s of processor time), jdupes on one$one" \
      t_ours t_jd
    hashed="$(wc -l <"$work/list.txt")"
    if [[ "$cache" == warm ]] && ((hashed > 0)); then
      read -r bytes rate < <(awk '/^stage 3/ { print $8, $11 }' "$work/ours.txt")
      mapfile -t starts <"$work/ssl-start.txt"
      start="$(bench_median "${starts[@]}")"
      bench_pair_row "duplicate search stage 3 warm, $set set, the $hashed files it hashes whole / openssl dgst -sha256 of them" \
        s "<=1.1" "$(awk -v b="$bytes" 'BEGIN { printf "%.1f MB", b / 1e6 }') hashed at $rate MB/s on $threads threads (last run), openssl on one; files up to 128 KiB take their stage-2 digest and are left out of both; openssl's start-up (median $start s, the same command over one empty file) taken off its times, as ours is outside stage 3" \
        t_stage3 t_ssl
      read -r rate1 < <(awk '/^stage 3/ { print $11 }' "$work/ours1.txt")
      bench_pair_row "duplicate search stage 3 warm on one thread, $set set, the $hashed files / openssl dgst -sha256 of them" \
        s "<=1.1" "both on one thread: ours in a run of its own on one thread (the same groups and files as on $threads), $rate1 MB/s (last run); openssl's start-up (median $start s) taken off its times" \
        t_stage3_one t_ssl
    fi
  done
  echo
  echo "== $set set, $files entries, floor 1 byte, from nothing: velmora-scan scan and the search / jdupes -r -q and jdupes -r -q -Q"
  fresh >/dev/null
  jd warm >/dev/null
  jdq >/dev/null  # the untimed first run of each
  t_fresh=()
  t_jd=()
  t_jdq=()
  for ((i = 1; i <= pairs; i++)); do
    t_fresh+=("$(fresh)")
    t_jd+=("$(jd warm)")
    t_jdq+=("$(jdq)")
    printf 'pair %d   scan and search %s s   jdupes %s s   jdupes -Q %s s\n' "$i" "${t_fresh[-1]}" "${t_jd[-1]}" "${t_jdq[-1]}"
  done
  jdupes_groups >"$work/jdupes-groups.txt"
  cp "$work/jdupes-q.txt" "$work/jdupes.txt"
  jdupes_groups >"$work/jdupes-q-groups.txt"
  for peer in jdupes-groups jdupes-q-groups; do
    if ! cmp -s <(file_groups "$work/fresh-groups.txt") <(file_groups "$work/$peer.txt"); then
      echo "the groups found from nothing differ from ${peer%-groups}'s groups (as sets of files):" >&2
      diff <(file_groups "$work/$peer.txt") <(file_groups "$work/fresh-groups.txt") | head -n 20 >&2
      exit 1
    fi
  done
  groups="$(file_groups "$work/fresh-groups.txt" | wc -l)"
  bench_pair_row "duplicates from nothing warm, $set set, $files entries: velmora-scan scan and the search / jdupes -r -q" s "<=1.5" \
    "$groups groups, equal to jdupes' as sets of files; ours a new index and the search over it, two processes timed together; jdupes -Q alternated with both" \
    t_fresh t_jd
  bench_pair_row "duplicates from nothing warm, $set set, $files entries: velmora-scan scan and the search / jdupes -r -q -Q" s "<=1.5" \
    "$groups groups, equal to jdupes -Q's as sets of files; jdupes -Q, as ours, takes a whole-file hash for equality and compares no bytes" \
    t_fresh t_jdq
  rm -rf "$tree" "$work"/fresh.sqlite*
done

echo
echo "== duplicate candidates over $records records"
"$bench_bin" --records "$work/records.sqlite" "$records"
bench_sync
statement="SELECT size, path, modifiedAt, addedAt FROM scan_records INDEXED BY idx_scan_records_scanId WHERE scanId = 'bench' AND isDirectory = 0 AND isRegularFile = 1 AND (size >= 1000000 OR path GLOB '*/.velmora-clone-*' OR path GLOB '*/.velmora-restore-*')"
# The same rows and columns read, summed instead of printed.
read_all="SELECT count(*), sum(size), sum(length(path)), sum(length(modifiedAt)), sum(length(addedAt)) FROM ($statement);"
query() {
  bench_sync
  "$bench_bin" --candidates "$work/records.sqlite" 1000000 1 | cut -d' ' -f1
}
tool() {  # the tool's own timer of the statement, its start-up and opening left out as ours are
  bench_sync
  printf '.timer on\n%s\n' "$read_all" | sqlite3 -readonly "$work/records.sqlite" |
    awk '/^Run Time: real/ { printf "%.4f", $4; found = 1 } END { exit !found }'
}
query >/dev/null
tool >/dev/null
t_query=()
t_tool=()
candidate_pairs=$((3 * pairs))
for ((i = 1; i <= candidate_pairs; i++)); do
  t_query+=("$(query)")
  t_tool+=("$(tool)")
  printf 'pair %d   duplicateCandidates %s s   sqlite3 %s s\n' "$i" "${t_query[-1]}" "${t_tool[-1]}"
done
found="$("$bench_bin" --candidates "$work/records.sqlite" 1000000 1 | cut -d' ' -f2)"
rows="$(sqlite3 -readonly "$work/records.sqlite" "$read_all" | cut -d'|' -f1)"
bench_pair_row "duplicate candidates, $records records / sqlite3 reading the same rows" s "<=1.25" \
  "$found candidates made from $rows rows; both run the one statement (the tool with the bound values written in) on the same SQLite library and read the same four columns of the same rows, the tool into sums and one printed line, ours into the candidates (grouped by size, the listing rules, by path within a size); both timed from the statement's start with the index open; sqlite3 on one thread, ours reads on one while a helper faults in the blocks its rows go to, then checks and makes the shared rows on up to eight; each side a process placed by the scheduler, so three times the other rows' pairs" \
  t_query t_tool
