#!/usr/bin/env bash
# Prints what a build cost, read from its folder's .ninja_log: the wall time,
# the summed time of its steps (what one core would have spent), and the ten
# most expensive compile and link steps (a precompiled header counts as a
# compile). Run it after a build that compiled everything (a cold compiler
# cache, CCACHE_DISABLE=1), or the figures count only what ccache missed.
# Usage: scripts/build-cost.sh [build folder]   (default: build/test)
#   For a measurement on two cores from a cold cache, for example:
#   CCACHE_DISABLE=1 VELMORA_JOBS=2 VELMORA_BUILD_DIR=/tmp/cold taskset -c 0,1 scripts/test.sh -N
#   scripts/build-cost.sh /tmp/cold/test
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
folder="${1:-$root/build/test}"
log="$folder/.ninja_log"
if [[ ! -f "$log" ]]; then
  echo "No build log in $folder: build there first." >&2
  exit 66
fi
# .ninja_log v5: start and end in milliseconds since the build began, then the
# output. A step rebuilt later appears again: the newest line of an output counts.
steps="$(mktemp)"
trap 'rm -f "$steps"' EXIT
awk -F'\t' -v steps="$steps" '
  /^#/ { next }
  { start[$4] = $1; end[$4] = $2 }
  END {
    wall = 0; total = 0; n = 0
    for (out in end) {
      d = end[out] - start[out]; total += d; n++
      if (end[out] > wall) wall = end[out]
      # A program or shared library links; what else a step writes (the sources of moc
      # and of the QML tools, stamps) was generated.
      base = out; sub(/.*\//, "", base)
      linked = (base !~ /\./ && out !~ /_autogen\// && base != "timestamp") || out ~ /\.so(\.[0-9]+)*$/
      kind = (out ~ /\.(o|gch)$/) ? "compile" : (out ~ /\.a$/ ? "archive" : (linked ? "link" : "generate"))
      printf "%s\t%d\t%s\n", kind, d, out > steps
    }
    printf "steps   %d\nwall    %.1f min\nsummed  %.1f min (one core)\n", n, wall / 60000, total / 60000
  }' "$log"
for kind in compile link; do
  echo
  echo "ten most expensive ${kind} steps (seconds):"
  awk -F'\t' -v k="$kind" '$1 == k { printf "%8.1f  %s\n", $2 / 1000, $3 }' "$steps" | sort -k1,1nr | awk 'NR <= 10'
done
