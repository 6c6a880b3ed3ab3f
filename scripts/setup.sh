#!/usr/bin/env bash
# Installs the Debian packages of the given lists that are missing: the
# command-line programs' list (scripts/packages-cli.txt) and the rest
# (scripts/packages.txt) when no list is named. Safe to repeat: it does
# nothing when everything is installed.
# Usage: scripts/setup.sh [packages-cli.txt|packages.txt]...
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

# Names that installed packages provide count as installed too (for example
# NodeSource's nodejs provides npm and conflicts with Debian's npm package).
provided=" $(dpkg-query -W -f='${db:Status-Abbrev} ${Provides}\n' 2>/dev/null |
  awk '/^ii/ { for (i = 2; i <= NF; i++) { sub(/,$/, "", $i); if ($i !~ /^[(=<>]/ && $i !~ /\)$/) printf "%s ", $i } }') "

lists=("$@")
((${#lists[@]})) || lists=(packages-cli.txt packages.txt)
missing=()
for list in "${lists[@]}"; do
  while read -r pkg; do
    [[ -z "$pkg" || "$pkg" == \#* ]] && continue
    status="$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)"
    [[ "$status" == "install ok installed" || "$provided" == *" $pkg "* ]] || missing+=("$pkg")
  done < "$here/$list"
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  if [[ "$(id -u)" != 0 ]]; then sudo_cmd=(sudo); fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
fi
