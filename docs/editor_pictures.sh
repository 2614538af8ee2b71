#!/usr/bin/env bash
# Pictures of the hero editor (both panels) under both sample colour schemes, taken on an X
# server of 1366 x 768 pixels with the fonts the program ships with:
#   docs/editor_pictures.sh [BUILDDIR]      (default: build)
# Writes docs/editor_grundwerte_<scheme>.png and docs/editor_persdaten_<scheme>.png.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
cmake --build "$build" --target ormel-editor-pictures -j3 >/dev/null
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -r "$root/sample/." "$work/"
xvfb-run -a -s "-screen 0 1366x768x24" \
  "$build/bin/ormel-editor-pictures" "$work" "$root/docs" Rhenaya_von_Punin.he4 hell.csf dunkel.csf
