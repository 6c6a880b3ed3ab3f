#!/usr/bin/env bash
# Installs what the two command-line programs need (scripts/packages-cli.txt
# only: no Qt, browser or file-system tools), builds velmora-scan and
# velmora-mcp (release, without the desktop application), says where both
# programs are, and scans a folder into the index. The sources compile in
# batches (VELMORA_UNITY_BUILD, cmake/VelmoraTargets.cmake), so that the
# headers they share compile once a batch rather than once a source.
# Usage: scripts/scan.sh <folder> [velmora-scan scan options]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh" packages-cli.txt
build="${VELMORA_BUILD_DIR:-$root/build}/release"
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=true
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMORA_BUILD_TESTS=OFF -DVELMORA_BUILD_APP=OFF \
  -DVELMORA_UNITY_BUILD=ON >/dev/null
cmake --build "$build" -j "${VELMORA_JOBS:-$(nproc)}" --target velmora-scan velmora-mcp
echo "velmora-scan: $build/Sources/velmora-scan"
echo "velmora-mcp:  $build/Sources/velmora-mcp"
if (($# == 0)); then
  echo "usage: scripts/scan.sh <folder> [options]" >&2
  exit 64
fi
exec "$build/Sources/velmora-scan" scan "$@"
