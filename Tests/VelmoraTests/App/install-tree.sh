#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks the installed tree:
# the three programs side by side in bin/, the desktop file named by the
# application id (accepted by desktop-file-validate, starting the installed
# program), the icon in the hicolor theme, the D-Bus service file and the
# coding-agent plugin's files with an executable hook.
# Usage: install-tree.sh <build folder> <application id>
set -euo pipefail
build="$1"
id="$2"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Stripped: the tree is what counts here, not the debug sections.
cmake --install "$build" --prefix "$prefix" --strip >/dev/null

for program in Velmora velmora-mcp velmora-scan; do
  [[ -x "$prefix/bin/$program" ]] || fail "bin/$program is not installed"
done

desktop="$prefix/share/applications/$id.desktop"
[[ -f "$desktop" ]] || fail "share/applications/$id.desktop is not installed"
desktop-file-validate "$desktop" || fail "desktop-file-validate refuses $desktop"
grep -qx "Exec=$prefix/bin/Velmora" "$desktop" || fail "the desktop file does not start $prefix/bin/Velmora"
grep -qx "Icon=$id" "$desktop" || fail "the desktop file does not name the icon $id"

icons="$prefix/share/icons/hicolor"
for size in 16 22 24 32 48 64 128 256 512; do
  png="$icons/${size}x${size}/apps/$id.png"
  [[ -s "$png" ]] || fail "no ${size}-pixel icon"
  # The PNG's own header says its width and height.
  read -r width height < <(od -An -tu1 -j16 -N8 "$png" |
    awk '{ print ($1*16777216 + $2*65536 + $3*256 + $4), ($5*16777216 + $6*65536 + $7*256 + $8) }')
  [[ "$width" == "$size" && "$height" == "$size" ]] || fail "the ${size}-pixel icon is ${width}x${height}"
done
svg="$icons/scalable/apps/$id.svg"
[[ -s "$svg" ]] || fail "no scalable icon"
grep -q "<svg" "$svg" || fail "the scalable icon is not SVG"

service="$prefix/share/dbus-1/services/$id.service"
[[ -f "$service" ]] || fail "no D-Bus service file"
grep -qx "Name=$id" "$service" || fail "the service file does not name $id"
grep -qx "Exec=$prefix/bin/Velmora --dbus-activated" "$service" || fail "the service file does not start $prefix/bin/Velmora --dbus-activated"
plugin="$prefix/share/velmora/integrations/agent-plugin"
[[ -f "$plugin/.claude-plugin/marketplace.json" ]] || fail "the agent plugin is not installed"
[[ -x "$plugin/plugins/velmora/hooks/disk-status.sh" ]] || fail "the agent plugin's hook is not executable"
echo "installed tree complete"
