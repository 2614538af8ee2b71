#!/usr/bin/env bash
# Pictures of step 2 of hero creation (its three panels, on a Krieger of the sample templates)
# under both sample colour schemes, taken on an X server of 1366 x 768 pixels with the fonts the
# program ships with:
#   docs/schritt2_pictures.sh [BUILDDIR]      (default: build)
# Writes docs/schritt2_basis_<scheme>.png, docs/schritt2_vornach_<scheme>.png and
# docs/schritt2_sonderf_<scheme>.png. Needs xvfb-run (Debian: xvfb).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
command -v xvfb-run >/dev/null || { echo "xvfb-run fehlt (apt-get install xvfb)" >&2; exit 1; }
cmake --build "$build" --target ormel-schritt2-pictures -j3 >/dev/null
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -r "$root/sample/." "$work/"
xvfb-run -a -s "-screen 0 1366x768x24" \
  "$build/bin/ormel-schritt2-pictures" "$work" "$root/docs" hell.csf dunkel.csf
