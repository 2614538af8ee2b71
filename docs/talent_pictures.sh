#!/usr/bin/env bash
# Pictures of steps 3 and 4, the spell choice and the purchase windows under both sample colour
# schemes, taken on an X server of 1366 x 768 pixels with the fonts the program ships with:
#   docs/talent_pictures.sh [BUILDDIR]      (default: build)
# Writes docs/<window>_<scheme>.png and, for the arrangements on the whole screen,
# docs/<arrangement>_<scheme>_screen.png.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
cmake --build "$build" --target ormel-talent-pictures -j3 >/dev/null
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -r "$root/sample/." "$work/"
xvfb-run -a -s "-screen 0 1366x768x24" \
  "$build/bin/ormel-talent-pictures" "$work" "$root/docs" Rhenaya_von_Punin.he4 hell.csf dunkel.csf
