#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need, and only those missing.
# Sourced by ./run (the program's packages), ./test (the tests' too) and scripts/fuzz.sh; a second
# run finds everything in place and installs nothing.
set -euo pipefail

# What building and running the program needs: besides Qt and CUPS, qpdf's library, which mends
# the text of every PDF file the program writes, and the Unicode Character Database's table the
# mend is built from; the CJK glyphs, Qt's Chinese catalogue for its standard dialogs, and Qt's
# SVG icon engine for the program's icon.
morvane_packages=(
  cmake g++ make pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev libcups2-dev
  libqpdf-dev unicode-data
  fonts-noto-cjk fontconfig
  qt6-translations-l10n libqt6svg6
)

# What the tests need besides: a display for the real executable and the screenshot, poppler to
# read printed PDF files back and qpdf to check them, a print spooler with a PDF queue, and what
# makes, checks and unpacks the Debian package (xprop reads the icon of the unpacked program's
# window; the hicolor theme's index lets Qt find the icon the package installs; shared-mime-info
# reads the sheet file's type as a desktop would).
morvane_test_packages=(
  "${morvane_packages[@]}"
  xvfb xauth x11-apps x11-utils imagemagick xdotool
  poppler-utils qpdf
  cups cups-client printer-driver-cups-pdf
  desktop-file-utils appstream lintian dpkg-dev hicolor-icon-theme shared-mime-info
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

# Whether DIR's cache is missing or holds another value for one of the -DMORVANE_NAME=VALUE
# options. Other options (the compiler) are given once, when the folder is new: changing them
# later would have CMake throw the whole cache away.
morvane_needs_configure() {
  local cache=$1/CMakeCache.txt option name value
  shift
  [[ -f "$cache" ]] || return 0
  for option in "$@"; do
    [[ "$option" == -DMORVANE_*=* ]] || continue
    name=${option#-D}
    name=${name%%=*}
    value=${option#*=}
    grep -qE "^${name}(:[A-Z]+)?=${value}\$" "$cache" || return 0
  done
  return 1
}

# morvane_configure DIR [-DNAME=VALUE...]: configures DIR with the options when it is new or was
# configured otherwise.
morvane_configure() {
  local root dir=$1
  shift
  root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  if morvane_needs_configure "$root/$dir" "$@"; then
    cmake -S "$root" -B "$root/$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
  fi
}

# morvane_build DIR [-DNAME=VALUE...]: configures DIR as morvane_configure does, then builds what
# changed.
morvane_build() {
  local root
  root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  morvane_configure "$@"
  cmake --build "$root/$1" -j "$(nproc)"
}
