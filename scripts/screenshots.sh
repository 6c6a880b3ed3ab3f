#!/usr/bin/env bash
# Renders the desktop application for people to look at (not part of CI): the
# gallery's window states (fakes, no clock-driven motion) and the real
# application under Xvfb with a temporary HOME, one PNG each, plus a contact
# sheet. Usage: scripts/screenshots.sh [filter]   (a filter picks scenes by name)
# The PNGs go to build/screenshots (VELMORA_SCREENSHOTS_DIR to change it).
# VELMORA_TEST_BENCHMARKS=OFF keeps a test build made without the benchmark
# programs as it is, as for scripts/test.sh.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
filter="${1:-}"

# What only the screenshots need: an X server, its authority tool, ImageMagick,
# the icon theme, and the fonts the views use with the fontTools that derives them;
# a tray (trayer) and a pointer driver (xdotool) for the tray icon's menu.
needed=(xvfb xauth imagemagick adwaita-icon-theme fonts-inter fonts-inter-variable fonts-jetbrains-mono python3-fonttools
  trayer xdotool)
missing=()
for pkg in "${needed[@]}"; do
  [[ "$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)" == "install ok installed" ]] || missing+=("$pkg")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  if [[ "$(id -u)" != 0 ]]; then sudo_cmd=(sudo); fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
fi
"$root/scripts/setup.sh"

# The same build as scripts/test.sh, so the compiler cache serves both.
source "$root/scripts/test-build.sh"
build="$test_build"
cmake -S "$root" -B "$build" "${test_build_options[@]}" >/dev/null
cmake --build "$build" -j "${VELMORA_JOBS:-$(nproc)}" --target Velmora velmora-gallery velmora-scan

out="${VELMORA_SCREENSHOTS_DIR:-$root/build/screenshots}"
rm -rf "$out"
mkdir -p "$out"
# Pictures, not leak checks.
export ASAN_OPTIONS="detect_leaks=0"
screen="-screen 0 1600x1000x24"

xvfb-run -a -s "$screen" "$build/Tests/VelmoraTests/velmora-gallery" "$out" "$filter"
# The storage map once more at a pixel ratio of 2.
if [[ -z "$filter" || "storage-map-dpr2" == *"$filter"* ]]; then
  QT_SCALE_FACTOR=2 xvfb-run -a -s "$screen" "$build/Tests/VelmoraTests/velmora-gallery" "$out" storage-map-dpr2
fi

# The window's menu button at the toolbar's right end: the window sits at the
# top left of the screen (no window manager), 1280 wide, the toolbar 52 high
# with an 18-point margin, the button 28 wide.
menu_button_x=1248
menu_button_y=26

# The steps every real-application scene repeats, for this script and for the
# scenes' own shells under Xvfb.
export SHOT_STEPS="$root/scripts/screenshot-steps.sh"
. "$SHOT_STEPS"
export out
app="$build/Sources/Velmora/Velmora"

# A scan of the HOME given, as the application's own scan leaves it: the
# walk, then the command line's later phases (categories and applications).
scan_home() {
  local id
  id="$(cat /proc/sys/kernel/random/uuid)"
  HOME="$1" "$build/Sources/velmora-scan" scan "$1" --scan-id "$id" >/dev/null
  HOME="$1" "$build/Sources/velmora-scan" classify --scan-id "$id" >/dev/null
  HOME="$1" "$build/Sources/velmora-scan" rollup --scan-id "$id" >/dev/null
}

# The real application: a fresh HOME with a few folders of files, scanned into
# its index by velmora-scan, the main window once it is shown, then with its
# menu opened (no tray here, so the menu offers Close Window), then its
# Storage Map, then the Settings window's Index tab.
if [[ -z "$filter" || "app-main-window" == *"$filter"* || "app-window-menu-no-tray" == *"$filter"* ||
  "app-storage-map" == *"$filter"* || "app-settings-index" == *"$filter"* ||
  "app-settings-focus" == *"$filter"* ]]; then
  home="$(fresh_home)"
  trap 'rm -rf "$home"' EXIT
  mkdir -p "$home/Documents" "$home/Projects" "$home/Videos" "$home/.cache"
  cp -r "$root/Sources" "$home/Projects/velmora-sources"
  head -c 50000000 /dev/urandom >"$home/Documents/archive.bin"
  head -c 30000000 /dev/urandom >"$home/Videos/holiday.mp4"
  scan_home "$home"
  HOME="$home" xvfb-run -a -s "$screen" bash -c '
    . "$SHOT_STEPS"
    app="$1"; log="$HOME/velmora.log"
    # Xvfb has no GPU: the software scene graph draws what the user would see.
    QT_QUICK_BACKEND=software "$app" 2>"$log" &
    pid=$!
    wait_for_log "$log" "main window shown"
    # The launch animation, midway; then the window once it has faded out
    # (2.2 s and 0.35 s) and the index is open.
    sleep 1.2
    shot app-splash
    wait_for_log "$log" "started: the index is open"
    sleep 2.5
    shot app-main-window
    xdotool mousemove "$2" "$3" click 1
    sleep 1
    shot app-window-menu-no-tray
    # The Storage Map section (the sidebar row at 85, 168): the scan'"'"'s home folder,
    # then a tile pinned with the inspector beside the map.
    xdotool key Escape
    sleep 0.5
    xdotool mousemove 85 168 click 1
    sleep 3
    shot app-storage-map
    xdotool mousemove 520 420 click 1
    sleep 1
    shot app-storage-map-pinned
    # The Settings window (Ctrl+,) on its Index tab, the second of four across 640.
    xdotool key ctrl+comma
    sleep 1.5
    xdotool mousemove 240 16 click 1
    sleep 2
    shot app-settings-index 640x460+0+0
    # Tab from the clicked tab to the next one: the keyboard'"'"'s focus ring on it.
    xdotool key Tab
    sleep 0.5
    shot app-settings-focus 640x460+0+0
    kill -TERM "$pid"
    wait "$pid"
  ' bash "$app" "$menu_button_x" "$menu_button_y"
fi

# The real application beside a tray, over a scanned HOME: its icon's menu,
# opened with the right button, in the top right corner; then, that menu
# closed, the window's own menu, which lists the same entries; then the tray
# panel, opened with a click on the icon, with the scan's status.
if [[ -z "$filter" || "app-tray-menu" == *"$filter"* || "app-window-menu-tray" == *"$filter"* ||
  "app-tray-panel" == *"$filter"* ]]; then
  trayhome="$(fresh_home)"
  mkdir -p "$trayhome/Documents"
  head -c 20000000 /dev/urandom >"$trayhome/Documents/archive.bin"
  scan_home "$trayhome"
  HOME="$trayhome" xvfb-run -a -s "$screen" bash -c '
    . "$SHOT_STEPS"
    app="$1"; log="$HOME/velmora.log"
    start_tray
    QT_QUICK_BACKEND=software "$app" 2>"$log" &
    pid=$!
    wait_for_log "$log" "main window shown"
    for _ in $(seq 1 600); do [[ -f "$HOME/.velmora/index.sqlite" ]] && break; sleep 0.1; done
    sleep 2
    tray_geometry
    xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 3
    sleep 1.5
    shot app-tray-menu 520x360+0+0 NorthEast
    xdotool key Escape
    sleep 0.5
    xdotool mousemove "$2" "$3" click 1
    sleep 1
    shot app-window-menu-tray
    xdotool key Escape
    sleep 0.5
    xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 1
    sleep 2
    shot app-tray-panel 520x700+0+0 NorthEast
    kill -TERM "$pid"
    wait "$pid"
    kill "$tray"
  ' bash "$app" "$menu_button_x" "$menu_button_y"
  rm -rf "$trayhome"
fi

# The tray icon alone in the same tray, as a scan paints it: idle, at 0, 50
# and 100 % (the active tile halfway through its pulse), zoomed four times.
tray_looks=(idle 0 0.5 1)
tray_names=(idle 0 50 100)
for i in "${!tray_looks[@]}"; do
  name="app-tray-glyph-${tray_names[$i]}"
  [[ -z "$filter" || "$name" == *"$filter"* ]] || continue
  xvfb-run -a -s "$screen" bash -c '
    . "$SHOT_STEPS"
    gallery="$1"; look="$2"; name="$3"; log="$(mktemp)"
    start_tray
    "$gallery" --tray "$look" 2>"$log" &
    pid=$!
    wait_for_log "$log" "tray preview shown"
    sleep 1
    tray_geometry
    import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage -filter point -resize 400% "$out/$name.png"
    kill "$pid" "$tray"
    wait "$pid" 2>/dev/null || true
    rm -f "$log"
  ' bash "$build/Tests/VelmoraTests/velmora-gallery" "${tray_looks[$i]}" "$name"
done

# A login launch: background watching on, "Velmora --watch" beside the tray
# shows no window, only the tray icon: the picture is the screen's top right
# corner with the tray; its menu's first entry opens the window.
if [[ -z "$filter" || "app-watch-launch" == *"$filter"* || "app-watch-launch-menu" == *"$filter"* ]]; then
  watchhome="$(fresh_home '{"velmora.watch.backgroundEnabled": true, "velmora.onboarding.completed": true}')"
  HOME="$watchhome" XDG_CONFIG_HOME="$watchhome/.config" xvfb-run -a -s "$screen" bash -c '
    . "$SHOT_STEPS"
    app="$1"; log="$HOME/velmora.log"
    start_tray
    QT_QUICK_BACKEND=software "$app" --watch 2>"$log" &
    pid=$!
    wait_for_log "$log" "started: the index is open"
    sleep 2
    shot app-watch-launch 520x360+0+0 NorthEast
    tray_geometry
    xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 3
    sleep 1.5
    shot app-watch-launch-menu 520x360+0+0 NorthEast
    grep -q "started in the background" "$log" || echo "app-watch-launch: no background start in the log" >&2
    xdotool key Escape
    kill -TERM "$pid"
    wait "$pid"
    kill "$tray"
  ' bash "$app"
  rm -rf "$watchhome"
fi

# The welcome guide for real: a fresh HOME with VELMORA_SHOW_ONBOARDING=1
# shows the card over the window; Return moves on to the first-scan page,
# whose "Start Quick Scan" (at the footer's right end of the card centred in
# the 1280 x 820 window) writes the completion flag and starts a scan, which
# leaves a row in the index.
if [[ -z "$filter" || "app-onboarding" == *"$filter"* || "app-onboarding-first-scan" == *"$filter"* ]]; then
  guidehome="$(mktemp -d)"
  mkdir -p "$guidehome/Documents"
  head -c 2000000 /dev/urandom >"$guidehome/Documents/notes.bin"
  HOME="$guidehome" VELMORA_SHOW_ONBOARDING=1 xvfb-run -a -s "$screen" bash -c '
    . "$SHOT_STEPS"
    app="$1"; log="$HOME/velmora.log"
    QT_QUICK_BACKEND=software "$app" 2>"$log" &
    pid=$!
    wait_for_log "$log" "started: the index is open"
    sleep 3
    shot app-onboarding
    xdotool mousemove 640 410 key Return
    sleep 1.5
    shot app-onboarding-first-scan
    xdotool mousemove 915 651 click 1
    for _ in $(seq 1 300); do
      [[ "$(sqlite3 "$HOME/.velmora/index.sqlite" "select count(*) from scans" 2>/dev/null)" -gt 0 ]] && break
      sleep 0.1
    done
    sleep 1
    grep -q "\"velmora.onboarding.completed\": *true" "$HOME/.config/velmora/defaults.json" ||
      echo "app-onboarding: the completion flag was not written" >&2
    echo "app-onboarding: scans in the index: $(sqlite3 "$HOME/.velmora/index.sqlite" "select count(*) from scans")"
    kill -TERM "$pid"
    wait "$pid"
  ' bash "$app"
  rm -rf "$guidehome"
fi

# What's New for real: forced (VELMORA_SHOW_WHATS_NEW=1) over the welcome
# guide in a fresh HOME, the card lies above the guide and Escape leaves the
# stored last-seen version as it was; then a launch with an older stored
# version shows the notes and records the running version on the way out.
if [[ -z "$filter" || "app-whats-new" == *"$filter"* || "app-whats-new-dismissed" == *"$filter"* ]]; then
  newshome="$(mktemp -d)"
  HOME="$newshome" VELMORA_SHOW_WHATS_NEW=1 VELMORA_SHOW_ONBOARDING=1 xvfb-run -a -s "$screen" bash -c '
    . "$SHOT_STEPS"
    app="$1"; log="$HOME/velmora.log"
    QT_QUICK_BACKEND=software "$app" 2>"$log" &
    pid=$!
    wait_for_log "$log" "started: the index is open"
    sleep 3
    shot app-whats-new
    xdotool mousemove 640 410 key Escape
    sleep 1
    shot app-whats-new-dismissed
    grep -q "lastSeenVersion" "$HOME/.config/velmora/defaults.json" 2>/dev/null &&
      echo "app-whats-new: a forced showing recorded the version" >&2
    kill -TERM "$pid"
    wait "$pid"
    mkdir -p "$HOME/.config/velmora"
    printf "{\"velmora.lastSeenVersion\": \"0.0.1\", \"velmora.onboarding.completed\": true}\n" \
      >"$HOME/.config/velmora/defaults.json"
    env -u VELMORA_SHOW_WHATS_NEW -u VELMORA_SHOW_ONBOARDING QT_QUICK_BACKEND=software "$app" 2>"$log.2" &
    pid=$!
    wait_for_log "$log.2" "started: the index is open"
    sleep 3
    shot app-whats-new-updated
    xdotool mousemove 640 410 key Escape
    sleep 1
    echo "app-whats-new: stored after dismissal: $(grep -o "lastSeenVersion\": *\"[^\"]*\"" "$HOME/.config/velmora/defaults.json")"
    kill -TERM "$pid"
    wait "$pid"
  ' bash "$app"
  rm -rf "$newshome"
fi

# The Trash page's Restore and Empty Trash beside the pages that read the
# index, and Duplicates after an undo, for real: a HOME with a file another
# tool trashed before the scan, a report a reclaim by velmora-scan moved to
# the Trash after it, and two copies of a photo. The Trash page before and
# after Restore (its row's button at 1199, 521), the Overview and the Storage
# Map after it; Empty Trash (at 1193, 106) confirmed in its sheet (at 752,
# 474), the same three pages after it; then Duplicates: the group picked (284,
# 309), reviewed (1178, 793), moved (840, 495), undone from the outcome (378,
# 531), the outcome and the page once it is closed (900, 511).
trash_scenes=(app-trash-before app-trash-restored app-overview-restored app-storage-map-restored app-trash-emptied
  app-overview-emptied app-storage-map-emptied app-duplicates-moved app-duplicates-undone
  app-duplicates-after-undo)
wanted=""
for scene in "${trash_scenes[@]}"; do [[ -z "$filter" || "$scene" == *"$filter"* ]] && wanted=1; done
# Empty Trash empties every mounted disk's Trash of this user, not only the
# scene's HOME: the scenes run only where no other disk holds one.
uid="$(id -u)"
while read -r mount; do
  [[ "$mount" == / ]] && continue
  if [[ -d "$mount/.Trash-$uid" || -d "$mount/.Trash/$uid" ]]; then
    echo "screenshots: $mount holds a Trash of this user; the Trash scenes are left out" >&2
    wanted=""
  fi
done < <(awk '{print $5}' /proc/self/mountinfo | sed 's/\\040/ /g' | sort -u)
if [[ -n "$wanted" ]]; then
  trashhome="$(fresh_home)"
  mkdir -p "$trashhome/Documents" "$trashhome/Downloads" "$trashhome/Pictures" "$trashhome/.local/share"
  head -c 40000000 /dev/urandom >"$trashhome/Documents/report.pdf"
  head -c 30000000 /dev/urandom >"$trashhome/Downloads/old.iso"
  head -c 20000000 /dev/urandom >"$trashhome/Pictures/photo.raw"
  cp "$trashhome/Pictures/photo.raw" "$trashhome/Downloads/photo-copy.raw"
  head -c 5000000 /dev/urandom >"$trashhome/Documents/notes.bin"
  HOME="$trashhome" XDG_DATA_HOME="$trashhome/.local/share" gio trash "$trashhome/Downloads/old.iso"
  scan_home "$trashhome"
  scan_id="$(sqlite3 "$trashhome/.velmora/index.sqlite" "select scanId from scans limit 1")"
  HOME="$trashhome" "$build/Sources/velmora-scan" reclaim --scan-id "$scan_id" \
    --include "path:$trashhome/Documents/report.pdf" --yes >/dev/null
  HOME="$trashhome" XDG_DATA_HOME="$trashhome/.local/share" xvfb-run -a -s "$screen" bash -c '
    . "$SHOT_STEPS"
    open_app "$1" "$HOME/velmora.log"
    pages() {
      xdotool mousemove 75 136 click 1
      sleep 3
      shot "app-overview-$1"
      xdotool mousemove 85 168 click 1
      sleep 4
      shot "app-storage-map-$1"
      xdotool mousemove 63 523 click 1
      sleep 2
    }
    xdotool mousemove 63 523 click 1
    sleep 3
    shot app-trash-before
    xdotool mousemove 1199 521 click 1
    sleep 4
    shot app-trash-restored
    pages restored
    xdotool mousemove 1193 106 click 1
    sleep 2
    xdotool mousemove 752 474 click 1
    sleep 12
    shot app-trash-emptied
    pages emptied
    xdotool mousemove 78 395 click 1
    sleep 6
    xdotool mousemove 284 309 click 1
    sleep 1
    xdotool mousemove 1178 793 click 1
    sleep 3
    xdotool mousemove 840 495 click 1
    sleep 5
    shot app-duplicates-moved
    sleep 20
    xdotool mousemove 378 531 click 1
    sleep 5
    shot app-duplicates-undone
    xdotool mousemove 900 511 click 1
    sleep 2
    shot app-duplicates-after-undo
    kill -TERM "$pid"
    wait "$pid"
  ' bash "$app"
  rm -rf "$trashhome"
fi

shopt -s nullglob
# Contact sheets of 60 scenes each: one sheet of every scene would pass ImageMagick's
# largest image height. Earlier sheets are not scenes.
rm -f "$out"/contact-sheet*.png
pngs=("$out"/*.png)
per_sheet=60
for ((first = 0, sheet = 1; first < ${#pngs[@]}; first += per_sheet, sheet++)); do
  # The labels need a face ImageMagick can read: its default names a Ghostscript font.
  montage -label '%t' "${pngs[@]:first:per_sheet}" -tile 3x -geometry 512x328+8+8 -background "#202226" \
    -fill white -font /usr/share/fonts/opentype/inter/Inter-Regular.otf "$out/contact-sheet-$sheet.png"
done
ls -1 "$out"
