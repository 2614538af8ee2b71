#!/usr/bin/env bash
# Pictures of the windows at a scale factor of 2, as on a high-resolution screen: the main menu,
# step 1, the message dialog, step 2 and the hero editor under the light sample scheme, taken on
# an X server of 2732 x 1536 pixels with the fonts the program ships with:
#   docs/hidpi_pictures.sh [BUILDDIR]      (default: build)
# Writes docs/hidpi_<window>.png, each twice the window's size in pixels.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
command -v xvfb-run >/dev/null || { echo "xvfb-run fehlt (apt-get install xvfb)" >&2; exit 1; }
cmake --build "$build" --target ormel-cli ormel-hidpi-pictures ormel-schritt2-pictures ormel-editor-pictures -j3 >/dev/null
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/out"
cp -r "$root/sample" "$work/start"
printf '[Schema]\r\nName=hell.csf\r\n' >"$work/start/ormel4.ini"
"$build/bin/ormel-cli" --dir "$work/start" index >/dev/null
screen="-screen 0 2732x1536x24"
export QT_SCALE_FACTOR=2
xvfb-run -a -s "$screen" "$build/bin/ormel-hidpi-pictures" "$work/start" "$root/docs" hidpi
xvfb-run -a -s "$screen" "$build/bin/ormel-schritt2-pictures" "$work/start" "$work/out" hell.csf
xvfb-run -a -s "$screen" "$build/bin/ormel-editor-pictures" "$work/start" "$work/out" Rhenaya_von_Punin.he4 hell.csf
cp "$work/out/schritt2_basis_hell.png" "$root/docs/hidpi_schritt2.png"
cp "$work/out/editor_grundwerte_hell.png" "$root/docs/hidpi_editor_grundwerte.png"
cp "$work/out/editor_persdaten_hell.png" "$root/docs/hidpi_editor_persdaten.png"
echo "docs/hidpi_schritt2.png docs/hidpi_editor_grundwerte.png docs/hidpi_editor_persdaten.png"
