#!/usr/bin/env bash
# Pictures of the windows at a scale factor of 2, as on a high-resolution screen, under the light
# sample scheme: ormel-pictures (app/pictures.cpp) works the real windows on a fresh copy of
# sample/ under Xvfb on a screen of 2732 x 1536 pixels with QT_SCALE_FACTOR=2.
#   docs/hidpi_pictures.sh [BUILDDIR]      (default: build)
# Writes docs/hidpi_<window>.png, each twice the window's size in pixels, for the main menu,
# the message dialog, steps 1 and 2, the hero editor's two panels and the template editor.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
command -v xvfb-run >/dev/null || { echo "xvfb-run fehlt (apt-get install xvfb)" >&2; exit 1; }
cmake --build "$build" --target ormel-pictures -j3 >/dev/null
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/out/templateeditor"
# The start directory where a first start puts it, as the main menu names it.
start="$work/home/.local/share/ormel"
mkdir -p "$(dirname "$start")"
cp -r "$root/sample" "$start"
HOME="$work/home" QT_SCALE_FACTOR=2 xvfb-run -a -s "-screen 0 2732x1536x24" \
  "$build/bin/ormel-pictures" "$start" "$work/out" hell.csf >/dev/null
for picture in mainmenu eingabe schritt1 schritt2_basis editor_grundwerte editor_persdaten; do
  cp "$work/out/${picture}_hell.png" "$root/docs/hidpi_$picture.png"
  echo "docs/hidpi_$picture.png"
done
cp "$work/out/templateeditor/metaeditor_aussehen_hell.png" "$root/docs/hidpi_metaeditor_aussehen.png"
echo "docs/hidpi_metaeditor_aussehen.png"
