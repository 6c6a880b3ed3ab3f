#!/usr/bin/env bash
# The configure-time checks of what the build takes from the system
# (cmake/VelmoraRequire.cmake), on small projects over a fixture of a header,
# a pkg-config module, a CMake package, a program and a file: what is there
# passes and reaches the caller (a find_package's variables too); what is
# missing, or was removed after the first configure, stops the configure
# with the one sentence that names the Debian package.
# Usage: require-check.sh <source folder>
set -euo pipefail
source_dir="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

fixture="$work/fixture"
mkdir -p "$fixture/include/velmora-fixture" "$fixture/pkgconfig" "$fixture/packages/FixturePkg" "$fixture/bin"
touch "$fixture/include/velmora-fixture/present.h" "$fixture/present.txt"
printf 'Name: fixture\nDescription: fixture\nVersion: 1.0\nCflags: -I%s/include\n' "$fixture" \
  >"$fixture/pkgconfig/velmora-fixture.pc"
cat >"$fixture/packages/FixturePkg/FixturePkgConfig.cmake" <<'EOF'
set(FixturePkg_MARK "from the package")
foreach(component IN LISTS FixturePkg_FIND_COMPONENTS)
  if(NOT component STREQUAL "alpha")
    set(FixturePkg_FOUND FALSE)
  endif()
endforeach()
EOF
cat >"$fixture/packages/FixturePkg/FixturePkgConfigVersion.cmake" <<'EOF'
set(PACKAGE_VERSION 2.3)
if(PACKAGE_FIND_VERSION VERSION_LESS_EQUAL PACKAGE_VERSION)
  set(PACKAGE_VERSION_COMPATIBLE TRUE)
endif()
EOF
printf '#!/bin/sh\n' >"$fixture/bin/velmora-fixture-tool"
chmod +x "$fixture/bin/velmora-fixture-tool"
export PKG_CONFIG_PATH="$fixture/pkgconfig"

tail=" (scripts/setup.sh installs what is missing)."
# Name | CMake lines (";;" between them) | the sentence, or "ok" when the configure passes.
cases=(
  "header there|velmora_require(libfixture-dev HEADER FIXTURE_DIR velmora-fixture/present.h);;if(NOT FIXTURE_DIR STREQUAL \"$fixture/include\")\nmessage(FATAL_ERROR \"found \${FIXTURE_DIR}\")\nendif()|ok"
  "header missing|velmora_require(libabsent-dev HEADER ABSENT_DIR velmora-fixture/absent.h)|velmora-fixture/absent.h is missing: install the Debian package libabsent-dev$tail"
  "package there|velmora_require(libfixturepkg-dev PACKAGE FixturePkg 2.1 COMPONENTS alpha);;if(NOT FixturePkg_MARK STREQUAL \"from the package\")\nmessage(FATAL_ERROR \"the package's variables stayed inside\")\nendif()|ok"
  "package lacks a component|velmora_require(libfixturepkg-dev PACKAGE FixturePkg 2.1 COMPONENTS alpha beta)|FixturePkg 2.1 (alpha, beta) is missing: install the Debian package libfixturepkg-dev$tail"
  "package too old|velmora_require(libfixturepkg-dev PACKAGE FixturePkg 3)|FixturePkg 3 is missing: install the Debian package libfixturepkg-dev$tail"
  "package missing|velmora_require(libnone-dev PACKAGE VelmoraNoSuchPackage)|VelmoraNoSuchPackage is missing: install the Debian package libnone-dev$tail"
  "module there|velmora_require(libfixture-dev MODULE FIXTURE velmora-fixture);;if(NOT TARGET PkgConfig::FIXTURE)\nmessage(FATAL_ERROR \"no PkgConfig::FIXTURE\")\nendif()|ok"
  "module missing|velmora_require(libnone-dev MODULE NONE velmora-no-such-module)|The pkg-config module velmora-no-such-module is missing: install the Debian package libnone-dev$tail"
  "pkg-config missing|set(PKG_CONFIG_EXECUTABLE /nonexistent/pkg-config CACHE FILEPATH \"\");;velmora_require(libfixture-dev MODULE FIXTURE velmora-fixture)|PkgConfig is missing: install the Debian package pkg-config$tail"
  "program there|velmora_require(fixture-tools PROGRAM FIXTURE_TOOL velmora-fixture-tool PATHS \"$fixture/bin\");;if(NOT FIXTURE_TOOL STREQUAL \"$fixture/bin/velmora-fixture-tool\")\nmessage(FATAL_ERROR \"found \${FIXTURE_TOOL}\")\nendif()|ok"
  "program on the PATH|velmora_require(dash PROGRAM SH_PROGRAM sh)|ok"
  "program missing|velmora_require(fixture-tools PROGRAM NO_TOOL velmora-no-such-tool)|velmora-no-such-tool is missing: install the Debian package fixture-tools$tail"
  "file there|velmora_require(fonts-fixture FILE \"$fixture/present.txt\")|ok"
  "file missing|velmora_require(fonts-fixture FILE \"$fixture/absent.txt\")|$fixture/absent.txt is missing: install the Debian package fonts-fixture$tail"
  "python module there|velmora_require(python3 PYTHON_MODULE python3 \"os, json\")|ok"
  "python module missing|velmora_require(python3-nothing PYTHON_MODULE python3 \"os, velmora_no_such_module\")|The Python module os, velmora_no_such_module of python3 is missing: install the Debian package python3-nothing$tail"
)

# The sentence of the configure's error: the lines between "(message):" and
# the call stack, joined.
sentence() { awk '/\(message\):$/ { on = 1; next } /^Call Stack/ { on = 0 } on' "$1" | xargs; }

# configure <project folder> <CMake lines>: the configure's exit status.
configure() {
  mkdir -p "$1"
  printf 'cmake_minimum_required(VERSION 3.25)\nproject(fixture LANGUAGES NONE)\ninclude("%s/cmake/VelmoraRequire.cmake")\n%b\n' \
    "$source_dir" "${2//;;/\\n}" >"$1/CMakeLists.txt"
  local status=0
  CMAKE_INCLUDE_PATH="$fixture/include" CMAKE_PREFIX_PATH="$fixture/packages" \
    cmake -S "$1" -B "$1/build" >"$1/out.txt" 2>&1 || status=$?
  return $status
}

index=0
for case in "${cases[@]}"; do
  IFS='|' read -r name lines expected <<<"$case"
  project="$work/case$((index++))"
  status=0
  configure "$project" "$lines" || status=$?
  if [[ "$expected" == ok ]]; then
    ((status == 0)) || fail "$name: the configure failed: $(cat "$project/out.txt")"
  elif ((status == 0)); then
    fail "$name: the configure passed"
  else
    got="$(sentence "$project/out.txt")"
    [[ "$got" == "$(xargs <<<"$expected")" ]] || fail "$name: said '$got', not '$expected'"
    errors="$(grep -c "^CMake Error" "$project/out.txt" || true)"
    ((errors == 1)) || fail "$name: $errors errors, not the one sentence: $(cat "$project/out.txt")"
  fi
done

# A header found once and removed since: the cached folder no longer holds it.
project="$work/removed"
mkdir -p "$fixture/include/velmora-fixture-gone"
touch "$fixture/include/velmora-fixture-gone/gone.h"
configure "$project" "velmora_require(libgone-dev HEADER GONE_DIR velmora-fixture-gone/gone.h)" ||
  fail "removed header: the first configure failed: $(cat "$project/out.txt")"
rm "$fixture/include/velmora-fixture-gone/gone.h"
if configure "$project" "velmora_require(libgone-dev HEADER GONE_DIR velmora-fixture-gone/gone.h)"; then
  fail "removed header: the second configure passed"
else
  got="$(sentence "$project/out.txt")"
  expected="velmora-fixture-gone/gone.h is missing: install the Debian package libgone-dev$tail"
  [[ "$got" == "$expected" ]] || fail "removed header: said '$got'"
fi

((failures == 0)) || exit 1
echo "every check passes what is there and names the package of what is missing"
