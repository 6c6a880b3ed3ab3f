#!/bin/sh
# Runs when a coding agent starts. Reads Velmora's agent status file (one line
# of compact JSON) and prints one line only when the free space is below the
# Disk watch floor, or when the agent leftovers of the last scan add up to
# 5 GB or more. A missing or unreadable file prints nothing. Reads one file,
# deletes nothing, and always exits 0. Only POSIX sh and awk: no JSON tool.
status="${HOME}/.velmora/run/status.json"
[ -r "$status" ] || exit 0
awk '
function number(text, key,    at, rest) {
    at = index(text, "\"" key "\":")
    if (at == 0) return -1
    rest = substr(text, at + length(key) + 3)
    if (match(rest, /^[0-9]+/) == 0) return -1
    return substr(rest, 1, RLENGTH) + 0
}
function leftovers(text,    at, rest, brace, body, parts, n, i, total, value) {
    at = index(text, "\"agentLeftovers\":{")
    if (at == 0) return 0
    rest = substr(text, at + 18)
    brace = index(rest, "}")
    if (brace == 0) return 0
    body = substr(rest, 1, brace - 1)
    n = split(body, parts, ",")
    total = 0
    for (i = 1; i <= n; i++) {
        value = parts[i]
        sub(/^.*:/, "", value)
        if (value ~ /^[0-9]+$/) total += value + 0
    }
    return total
}
function gigabytes(bytes) { return sprintf("%.1f GB", bytes / 1000000000) }
{ text = text $0 }
END {
    if (substr(text, 1, 1) != "{") exit 0
    free = number(text, "freeBytes")
    floor = number(text, "freeFloorBytes")
    if (floor > 0 && free >= 0 && free < floor) {
        print "Velmora: only " gigabytes(free) " free on this disk, below your floor of " gigabytes(floor) ". Run /velmora:disk to see what fills it."
        exit 0
    }
    left = leftovers(text)
    if (left >= 5000000000) {
        print "Velmora: coding-agent leftovers from the last scan take " gigabytes(left) ". Run /velmora:disk to review them."
    }
}' "$status" 2>/dev/null
exit 0
