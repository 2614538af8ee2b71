#!/usr/bin/env bash
# Renders the hicolor PNG icons from dist/ormel.svg (needs rsvg-convert from librsvg2-bin).
# The PNGs are committed, so that the build needs no SVG renderer.
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 22 24 32 48 64 128 256; do
  mkdir -p "icons/${size}x${size}"
  rsvg-convert -w "$size" -h "$size" ormel.svg -o "icons/${size}x${size}/ormel.png"
done
