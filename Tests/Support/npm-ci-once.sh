#!/usr/bin/env bash
# Installs the npm packages of the current folder from its committed lock
# file, once: later runs reuse node_modules while the lock file is unchanged,
# and npm's own cache outlives a clean clone. $1 names what is installed, for
# the messages. Exit status 77 (CTest's skip) when Node.js or npm is missing,
# too old, or npm cannot install (no registry and no cache).
set -euo pipefail
what="$1"

if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  echo "SKIPPED: Node.js and npm are needed for $what (scripts/setup.sh installs them)."
  exit 77
fi
major="$(node -p 'process.versions.node.split(".")[0]')"
if ((major < 18)); then
  echo "SKIPPED: $what needs Node.js 18 or later; this is Node.js $(node --version)."
  exit 77
fi

stamp="node_modules/.velmora-lock.sha256"
want="$(sha256sum package-lock.json | cut -d' ' -f1)"
if [[ ! -f "$stamp" || "$(cat "$stamp")" != "$want" ]]; then
  if ! npm ci --prefer-offline --no-audit --no-fund --loglevel=error; then
    echo "SKIPPED: npm ci could not install $what (no registry and no cache?)."
    exit 77
  fi
  echo "$want" >"$stamp"
fi
