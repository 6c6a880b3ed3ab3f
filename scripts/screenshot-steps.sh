# The steps every real-application scene of scripts/screenshots.sh repeats,
# sourced by that script and by each scene's own shell under Xvfb (xvfb-run's
# /bin/sh would drop exported functions). Pictures go to $out.
# fresh_home [defaults]: a new HOME whose settings file holds the given JSON
# (by default: the welcome guide was seen before, so the pictures are of the window).
fresh_home() {
  local home
  home="$(mktemp -d)"
  mkdir -p "$home/.config/velmora"
  printf '%s\n' "${1:-{\"velmora.onboarding.completed\": true\}}" >"$home/.config/velmora/defaults.json"
  echo "$home"
}
# wait_for_log file pattern: up to a minute for the application to log a line.
wait_for_log() {
  for _ in $(seq 1 600); do
    grep -q "$2" "$1" && return 0
    sleep 0.1
  done
  echo "screenshots: no \"$2\" in $1" >&2
}
# open_app app log: the application on the software scene graph (Xvfb has
# no GPU), its pid in $pid, once it has opened its index and drawn a moment.
open_app() {
  QT_QUICK_BACKEND=software "$1" 2>"$2" &
  pid=$!
  wait_for_log "$2" "started: the index is open"
  sleep 3
}
# start_tray: a freedesktop.org system tray (trayer) in the top right corner,
# its pid in $tray once its window is up. Its panel is the GTK theme's light
# grey (the tint applies only to a transparent panel) and no settings portal
# tells the application so: the glyph is asked for the black ink a light
# desktop scheme gives it.
start_tray() {
  export VELMORA_TRAY_INK=dark
  trayer --edge top --align right --widthtype pixel --width 32 --height 32 --SetDockType true \
    --transparent false --tint 0x202226 >/dev/null 2>&1 &
  tray=$!
  for _ in $(seq 1 100); do xdotool search --class trayer >/dev/null 2>&1 && break; sleep 0.1; done
}
# tray_geometry: X, Y, WIDTH and HEIGHT of the tray, whose one icon fills it.
tray_geometry() {
  eval "$(xdotool getwindowgeometry --shell "$(xdotool search --class trayer | tail -1)")"
}
# shot name [crop [gravity]]: the screen's top left (the window), or the given crop from the given corner.
shot() {
  import -window root ${3:+-gravity "$3"} -crop "${2:-1280x820+0+0}" +repage "$out/$1.png"
}
