#!/usr/bin/env bash
# The shortcut intents for real, on a private session bus whose service file
# starts the built Velmora with --dbus-activated: free space agrees with df
# and the activated copy leaves after answering; the bus method and --intent
# give the same text; a Quick Scan keeps the copy until it ends; a copy the
# user started answers and keeps running; without a service file nothing
# answers; an unknown name lists the four.
# Usage: intents-bus.sh <Velmora> <app id>
set -euo pipefail
app="$1"
id="$2"
path="/$(tr . / <<<"$id")"

# Free space is checked on a volume of the test's own, which no other program
# writes: the home folder is a private volume's mount point, in a mount
# namespace of this test that goes away with it. As root it is an ext4 image
# with blocks reserved for root, so a figure off by the reserve, or used space
# read as free, stands apart from df's; without root, a tmpfs in a user
# namespace, which has no reserve.
if [[ -z "${VELMORA_INTENTS_NAMESPACE:-}" ]]; then
  if [[ $(id -u) == 0 ]]; then kind=root flags=(--mount --propagation private)
  else kind=user flags=(--user --map-root-user --mount --propagation private); fi
  if unshare "${flags[@]}" true 2>/dev/null; then
    VELMORA_INTENTS_NAMESPACE=$kind exec unshare "${flags[@]}" -- "$0" "$@"
  fi
  echo "the kernel refuses a private mount namespace: free space is not checked"
  export VELMORA_INTENTS_NAMESPACE=none
fi

work="$(mktemp -d)"
volume=none
trap '[[ $volume == none ]] || umount -l "$HOME"; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

export QT_QPA_PLATFORM=offscreen ASAN_OPTIONS="detect_leaks=0"
export HOME="$work/home" XDG_DATA_HOME="$work/data" XDG_DATA_DIRS="$work/data"
mkdir -p "$HOME"
if [[ $VELMORA_INTENTS_NAMESPACE == root ]] && truncate -s 2G "$work/volume.img" &&
   mkfs.ext4 -q -F -m 10 "$work/volume.img" && mount -o loop "$work/volume.img" "$HOME" 2>/dev/null; then
  volume=ext4
elif [[ $VELMORA_INTENTS_NAMESPACE != none ]] && mount -t tmpfs -o size=2g tmpfs "$HOME"; then
  volume=tmpfs
fi
[[ $volume == none && $VELMORA_INTENTS_NAMESPACE != none ]] && echo "no private volume could be mounted: free space is not checked"
mkdir -p "$HOME/Documents" "$XDG_DATA_HOME/dbus-1/services"
# Enough files that a Quick Scan of the home folder takes a moment.
for d in $(seq 1 60); do mkdir -p "$HOME/Documents/d$d"; for f in $(seq 1 60); do echo "$d $f" >"$HOME/Documents/d$d/f$f.txt"; done; done
printf '[D-BUS Service]\nName=%s\nExec=%s --dbus-activated\n' "$id" "$app" >"$XDG_DATA_HOME/dbus-1/services/$id.service"

dbus-run-session -- bash -s "$app" "$id" "$path" "$volume" <<'INNER' || exit 1
set -euo pipefail
app="$1"; id="$2"; path="$3"; volume="$4"
fail() { echo "FAIL: $*" >&2; exit 1; }
running() { gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
  --method org.freedesktop.DBus.NameHasOwner "$id" | grep -q true; }
wait_gone() { for _ in $(seq 1 1200); do running || return 0; sleep 0.1; done; return 1; }

# Free space: the home folder's volume as df counts it. Only this test writes
# on it: its files are all there before the call, and a first call makes the
# index, so the call checked changes no more than a journal of the index. The
# answer must lie between df's readings just before and just after it,
# widened by one unit of the last of its three digits, and its total must be
# df's size.
"$app" --intent freeSpace >/dev/null 2>&1 || fail "freeSpace did not answer"
wait_gone || fail "the activated copy stayed after answering"
sync -f "$HOME"
df_now() { df -B1 --output=size,avail "$HOME" | tail -1; }
before="$(df_now)"
free="$("$app" --intent freeSpace 2>/dev/null)" || fail "freeSpace did not answer"
after="$(df_now)"
if [[ $volume != none ]]; then
  python3 - "$free" "$before" "$after" <<'PY' || fail "free space: '$free', df's size and avail: $before before, $after after ($volume)"
import re, sys
units = {"B": 1, "KB": 1e3, "MB": 1e6, "GB": 1e9, "TB": 1e12}
m = re.fullmatch(r"([\d.]+) (\w+) free of ([\d.]+) (\w+) on Computer\.", sys.argv[1])
assert m, sys.argv[1]
def value(number, unit):
    decimals = len(number.partition(".")[2])
    return float(number) * units[unit], 10 ** -decimals * units[unit]
free, free_step = value(m[1], m[2])
total, total_step = value(m[3], m[4])
(size, avail_before), (_, avail_after) = ([int(n) for n in reading.split()] for reading in sys.argv[2:4])
assert min(avail_before, avail_after) - free_step <= free <= max(avail_before, avail_after) + free_step, free
assert abs(total - size) <= total_step, total
PY
  echo "free space on a private $volume volume: '$free', df's size and avail $before before, $after after"
fi
wait_gone || fail "the activated copy stayed after answering"

# The bus method and the command line give the same text.
bus="$(gdbus call --session --dest "$id" --object-path "$path" --method "$id.Shortcuts.WhatGrew")"
wait_gone || fail "the activated copy stayed after WhatGrew"
line="$("$app" --intent whatGrew 2>/dev/null)"
[[ "$bus" == "('$line',)" ]] || fail "WhatGrew: bus '$bus', --intent '$line'"
wait_gone || fail "the activated copy stayed after whatGrew"

# A Quick Scan keeps the copy until the scan ends.
started="$("$app" --intent startScan 2>/dev/null)"
[[ "$started" == "Quick scan started in Velmora." ]] || fail "startScan: '$started'"
wait_gone || fail "the copy stayed after its scan"
# It left only once the scan was complete.
python3 - "$HOME/.velmora/index.sqlite" <<'PY' || fail "the copy left before its scan completed"
import sqlite3, sys
count = sqlite3.connect(sys.argv[1]).execute("SELECT count(*) FROM scans WHERE completedAt IS NOT NULL").fetchone()[0]
assert count == 1, count
PY

# A copy the user started answers and keeps running.
"$app" 2>"$HOME/user.log" &
user=$!
opened=false
for _ in $(seq 1 1200); do grep -q "started: the index is open" "$HOME/user.log" && { opened=true; break; }; sleep 0.1; done
$opened || fail "the user's copy did not open its index"
caches="$("$app" --intent devCaches 2>/dev/null)" || fail "devCaches did not answer"
[[ -n "$caches" ]] || fail "devCaches gave nothing"
sleep 1
kill -0 "$user" 2>/dev/null || fail "the user's copy quit after an intent"
grep -q "main window shown" "$HOME/user.log" || fail "the user's copy showed no window"
kill -TERM "$user"; wait "$user" || true

# An unknown name lists the four.
set +e
"$app" --intent nonsense >/dev/null 2>"$HOME/list.txt"; status=$?
set -e
[[ $status == 2 ]] || fail "nonsense: exit $status"
for name in freeSpace whatGrew devCaches startScan; do grep -q "$name" "$HOME/list.txt" || fail "no $name in the list"; done
INNER

# Without a service file and without a running copy.
rm "$XDG_DATA_HOME/dbus-1/services/$id.service"
dbus-run-session -- bash -s "$app" <<'INNER' || exit 1
set +e
out="$("$1" --intent freeSpace 2>&1)"; status=$?
[[ $status == 1 && "$out" == "Velmora is not running." ]] || { echo "FAIL: no app: exit $status, '$out'" >&2; exit 1; }
INNER
echo "intents on the bus: ok"
