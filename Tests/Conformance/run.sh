#!/usr/bin/env bash
# Runs the MCP conformance suite against the built velmora-mcp: installs the
# official SDK, the Inspector and puppeteer-core (which drives Debian's
# chromium-headless-shell for the app views) from the committed lock file (once; later runs
# reuse node_modules while the lock file is unchanged, and npm's own cache
# outlives a clean clone), then runs `node --test`.
# Exit status 77 tells CTest that the suite was skipped.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cd "$here"

: "${VELMORA_MCP_BINARY:?VELMORA_MCP_BINARY must name the built velmora-mcp}"
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  echo "SKIPPED: Node.js and npm are needed for the MCP conformance suite (scripts/setup.sh installs them)."
  exit 77
fi
major="$(node -p 'process.versions.node.split(".")[0]')"
if ((major < 18)); then
  echo "SKIPPED: the MCP SDK needs Node.js 18 or later; this is Node.js $(node --version)."
  exit 77
fi

stamp="node_modules/.velmora-lock.sha256"
want="$(sha256sum package-lock.json | cut -d' ' -f1)"
if [[ ! -f "$stamp" || "$(cat "$stamp")" != "$want" ]]; then
  if ! npm ci --prefer-offline --no-audit --no-fund --loglevel=error; then
    echo "SKIPPED: npm ci could not install the MCP SDK and Inspector (no registry and no cache?)."
    exit 77
  fi
  echo "$want" >"$stamp"
fi

# One file at a time: the index-tools file builds large index files, and the
# timing checks of the other files must not run beside it.
exec node --test --test-concurrency=1 --test-reporter=spec test/
