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
"$here/../Support/npm-ci-once.sh" "the MCP SDK and Inspector"

# One file at a time: the index-tools file builds large index files, and the
# timing checks of the other files must not run beside it.
exec node --test --test-concurrency=1 --test-reporter=spec test/
