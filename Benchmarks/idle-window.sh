#!/usr/bin/env bash
# The desktop application's still window: the processor time the process takes
# over 10 s while its main window shows the Overview of a scanned home and
# nothing moves (the pointer outside the window), on the software scene graph
# under Xvfb; and the frames it draws meanwhile. A still window draws no frame,
# so the time is the process's own background work: the target is at most
# 300 ms of processor time in the 10 s (3 %), the median of three spans.
#
# Usage: Benchmarks/idle-window.sh [SECONDS]   (VELMORA_APP to time another build's Velmora)
# run-all:
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/bench-lib.sh"
bench_need xvfb-run:xvfb xdotool:xdotool
seconds="${1:-10}"
if [[ -n "${VELMORA_APP:-}" ]]; then
  app="$VELMORA_APP"
  scan="$(dirname "$app")/../velmora-scan"
else
  bench_build Velmora velmora-scan
  app="$bench_dir/Sources/Velmora/Velmora"
  scan="$bench_dir/Sources/velmora-scan"
fi

home="$(mktemp -d "${TMPDIR:-/tmp}/velmora-idle.XXXXXX")"
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/.config/velmora" "$home/Documents" "$home/Videos" "$home/Projects"
printf '%s\n' '{"velmora.onboarding.completed": true}' >"$home/.config/velmora/defaults.json"
cp -r "$bench_root/Sources/VelmoraCore" "$home/Projects/sources"
head -c 20000000 /dev/urandom >"$home/Documents/archive.bin"
head -c 10000000 /dev/urandom >"$home/Videos/holiday.mp4"
id="$(cat /proc/sys/kernel/random/uuid)"
for phase in "scan $home" classify rollup; do
  # shellcheck disable=SC2086
  HOME="$home" "$scan" $phase --scan-id "$id" >/dev/null
done

# Inside Xvfb: start the window, let the launch animation and the Overview's
# entrance end, move the pointer away, then read the process's user and system
# ticks before and after the wait, and count the frames the scene graph logged.
HOME="$home" xvfb-run -a -s "-screen 0 1600x1000x24" bash -c '
  app="$1"; seconds="$2"; log="$HOME/velmora.log"
  QT_QUICK_BACKEND=software QT_LOGGING_RULES="qt.scenegraph.time.renderloop=true" "$app" 2>"$log" &
  pid=$!
  for _ in $(seq 1 600); do grep -q "started: the index is open" "$log" && break; sleep 0.1; done
  xdotool mousemove 1590 990
  sleep 8
  ticks() { awk "{ print \$14 + \$15 }" "/proc/$pid/stat"; }
  frames() { grep -c "Frame rendered" "$log" || true; }
  hz=$(getconf CLK_TCK)
  times=(); drawn=0
  for run in 1 2 3; do
    t0=$(ticks); f0=$(frames)
    sleep "$seconds"
    t1=$(ticks); f1=$(frames)
    times+=($(( (t1 - t0) * 1000 / hz )))
    drawn=$((drawn + f1 - f0))
    echo "run $run: processor $(( (t1 - t0) * 1000 / hz )) ms in $seconds s, $((f1 - f0)) frames"
  done
  kill -TERM "$pid"; wait "$pid" || true
  median=$(printf "%s\n" "${times[@]}" | sort -n | sed -n 2p)
  printf "@row\tidle still window, processor time in %s s\t%s\t-\tms\t<=300\t3\t%s frames in %s s\n" \
    "$seconds" "$median" "$drawn" "$((3 * seconds))"
' bash "$app" "$seconds"
