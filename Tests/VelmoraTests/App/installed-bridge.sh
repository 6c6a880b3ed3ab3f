#!/usr/bin/env bash
# The installed copy end to end: the build installed into a temporary prefix,
# its velmora-mcp run as an AI client runs it (a scratch HOME, the bridge on,
# no launch setting) under a session bus of its own that lists none of the
# machine's service folders. It must start the installed Velmora with
# --mcp-bridge (hidden, in a session of its own, in the home folder) and
# answer list_scans through it: velmora-mcp says it connected (in its log
# and in the instructions of its session), and the installed Velmora serves
# the bridge socket while the session runs. The application then points
# ~/.velmora/bin/velmora-mcp at the installed velmora-mcp. A list_scans
# answered from the index (no application to start) fails here.
# Usage: installed-bridge.sh <build folder>
set -euo pipefail
build="$1"
work="$(realpath "$(mktemp -d)")"
prefix="$work/prefix"
stop_app() {
  [[ -f "$work/app.pid" ]] || return 0
  local pid
  pid="$(cat "$work/app.pid")"
  kill -TERM "$pid" 2>/dev/null || return 0
  timeout 30 tail --pid="$pid" -f /dev/null || kill -KILL "$pid" 2>/dev/null || true
}
trap 'stop_app; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" --strip >/dev/null
mkdir -p "$work/home"

# A session bus whose configuration lists no service folder: nothing of the
# machine's (a keyring, a notification daemon) is started for the application.
cat >"$work/session.conf" <<EOF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=$work</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
EOF

# What an AI client's environment would hold; a sanitizer build's leak
# report at the application's exit does not concern this test.
env -u VELMORA_MCP_BRIDGE -u VELMORA_MCP_LAUNCH_APP -u DISPLAY -u WAYLAND_DISPLAY \
  -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_CACHE_HOME -u XDG_STATE_HOME \
  HOME="$work/home" QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 \
  dbus-run-session --config-file="$work/session.conf" -- bash -s "$prefix" "$work" <<'INNER'
set -euo pipefail
prefix="$1"
work="$2"
socket="$HOME/.velmora/run/velmora.sock"
fail() { echo "FAIL: $*" >&2; [[ -s "$work/mcp.log" ]] && sed 's/^/  velmora-mcp: /' "$work/mcp.log" >&2; exit 1; }

cd "$work"
coproc MCP { exec "$prefix/bin/velmora-mcp" 2>"$work/mcp.log"; }
mcp_pid=$MCP_PID
send() { printf '%s\n' "$1" >&"${MCP[1]}"; }
# The answer to request <id>: velmora-mcp waits for the application (up to
# its own launch bound) before it answers.
answer() {
  local line
  while IFS= read -r -t 120 -u "${MCP[0]}" line; do
    [[ "$(jq -r '.id // empty' <<<"$line" 2>/dev/null)" == "$1" ]] && { printf '%s' "$line"; return 0; }
  done
  return 1
}

send '{"jsonrpc":"2.0","id":1,"method":"initialize","params":{"protocolVersion":"2025-06-18","capabilities":{},"clientInfo":{"name":"install-test","version":"1"}}}'
initialized="$(answer 1)" || fail "no answer to initialize"
send '{"jsonrpc":"2.0","method":"notifications/initialized"}'
send '{"jsonrpc":"2.0","id":2,"method":"tools/call","params":{"name":"list_scans","arguments":{}}}'
scans="$(answer 2)" || fail "no answer to list_scans"
[[ "$(jq -r '.result.isError' <<<"$scans")" == false ]] || fail "list_scans failed: $scans"
[[ "$(jq -r '.result.structuredContent.database' <<<"$scans")" == "$HOME/.velmora/index.sqlite" ]] ||
  fail "list_scans did not read the home folder's index: $scans"

# Answered through the bridge, not from the index by velmora-mcp itself: it
# says so in its log and in the instructions (written once the link is settled).
mode="$(jq -r '.result.instructions' <<<"$initialized" |
  sed -nE 's/.*(Connected to the running Velmora app).*/\1/p; s/.*(Fallback mode \(.*\)): tools read.*/\1/p')"
[[ "$mode" == "Connected to the running Velmora app" ]] && grep -qF "bridge: connected to the Velmora app at $socket" "$work/mcp.log" ||
  fail "list_scans was answered from the index, not through the installed Velmora (${mode:-no mode in the instructions})"
! grep -q "serving tools in-process" "$work/mcp.log" || fail "velmora-mcp served the tools itself"

# The application it started: the installed Velmora, hidden, in a session
# of its own and in the home folder, serving the bridge socket.
app=""
for proc in /proc/[0-9]*; do
  [[ "$(readlink "$proc/exe" 2>/dev/null)" == "$prefix/bin/Velmora" ]] && app="${proc#/proc/}"
done
[[ -n "$app" ]] || fail "the installed Velmora is not running"
echo "$app" >"$work/app.pid"
tr '\0' ' ' <"/proc/$app/cmdline" | grep -q -- " --mcp-bridge " || fail "Velmora runs without --mcp-bridge"
[[ "$(readlink "/proc/$app/cwd")" == "$HOME" ]] || fail "Velmora runs in $(readlink "/proc/$app/cwd"), not the home folder"
read -r -a stat < <(sed 's/^.*) //' "/proc/$app/stat")
[[ "${stat[3]}" == "$app" ]] || fail "Velmora does not lead a session of its own"
inode="$(awk -v path="$socket" '$8 == path { print $7; exit }' /proc/net/unix)"
[[ -n "$inode" ]] || fail "nobody serves $socket"
ls -l "/proc/$app/fd" 2>/dev/null | grep -qF "socket:[$inode]" || fail "$socket is not the installed Velmora's"

link="$HOME/.velmora/bin/velmora-mcp"
[[ "$(readlink "$link")" == "$prefix/bin/velmora-mcp" ]] ||
  fail "$link points at '$(readlink "$link" || true)', not $prefix/bin/velmora-mcp"

# The client leaves: velmora-mcp ends with its standard input.
eval "exec ${MCP[1]}>&-"
wait "$mcp_pid" || fail "velmora-mcp exited with status $?"
INNER
echo "the installed velmora-mcp answers through the installed Velmora"
