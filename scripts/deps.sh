#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need, and only those missing.
# Sourced by ./run (the program's packages), ./test (the tests' too) and scripts/fuzz.sh; a second
# run finds everything in place and installs nothing.
set -euo pipefail

# What building and running the program needs.
morvane_packages=(
  cmake g++ make pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev libcups2-dev
  fonts-noto-cjk fontconfig
)

# What the tests need besides: a display for the real executable and the screenshot, poppler to
# read printed PDF files back, and a print spooler with a PDF queue.
morvane_test_packages=(
  "${morvane_packages[@]}"
  xvfb xauth x11-apps imagemagick xdotool
  poppler-utils
  cups cups-client printer-driver-cups-pdf
)

# What the sanitizer build (./test --sanitize) and the fuzzers (scripts/fuzz.sh) need besides:
# clang with its sanitizer and libFuzzer runtimes, and llvm-symbolizer for readable reports.
morvane_clang_packages=(clang libclang-rt-14-dev llvm)

morvane_missing_packages() {
  local p status
  for p in "$@"; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || printf '%s\n' "$p"
  done
}

morvane_install_missing() {
  local missing
  mapfile -t missing < <(morvane_missing_packages "$@")
  ((${#missing[@]} == 0)) && return 0
  local sudo=()
  if ((EUID != 0)); then
    command -v sudo >/dev/null || { echo "Need root (or sudo) to install: ${missing[*]}" >&2; return 1; }
    sudo=(sudo)
  fi
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
}

# morvane_configure FOLDER [CMAKE OPTION...]: configures FOLDER once, with the options given.
morvane_configure() {
  local root folder
  root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  folder="$root/$1"
  shift
  if [[ ! -f "$folder/CMakeCache.txt" ]]; then
    cmake -S "$root" -B "$folder" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
  fi
}

# morvane_build [FOLDER [CMAKE OPTION...]]: configures FOLDER (build/ by default) once, then
# builds what changed there.
morvane_build() {
  local folder=${1:-build}
  if (($# > 0)); then shift; fi
  morvane_configure "$folder" "$@"
  cmake --build "$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/$folder" -j "$(nproc)"
}
