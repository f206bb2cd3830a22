#!/usr/bin/env bash
# Draws the icon's PNG sizes from its SVG after the SVG has changed; the PNGs are kept in the
# repository so that a build needs no SVG renderer. Needs rsvg-convert (librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")/../packaging/icons"
id=io.github.morvane.Morvane
for size in 16 32 48 64 128 256; do
    mkdir -p "${size}x${size}"
    rsvg-convert -w "$size" -h "$size" "$id.svg" -o "${size}x${size}/$id.png"
done
