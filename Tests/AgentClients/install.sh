#!/usr/bin/env bash
# Installs the real AI command-line clients that the tests against them run
# (Claude Code and Codex, whose configuration Velmora edits) from the
# committed lock file. Both packages take their programs from the npm
# registry itself (platform packages among their optional dependencies);
# nothing is fetched from elsewhere. Exit status 77 tells CTest that the
# clients could not be installed; the tests against them then skip and say so.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cd "$here"
"$here/../Support/npm-ci-once.sh" "Claude Code and Codex"

# Each client answers its version without a login or the network.
node_modules/.bin/claude --version
node_modules/.bin/codex --version
