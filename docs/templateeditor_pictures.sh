#!/usr/bin/env bash
# Pictures of the template editor, its panels and its dialogs, in both sample colour schemes:
# the real program on a copy of sample/, under Xvfb. Writes docs/templateeditor/*.png.
#   docs/templateeditor_pictures.sh [build folder]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
cmake --build "$build" --target templateeditor_pictures -j3 >/dev/null
out="$root/docs/templateeditor"
mkdir -p "$out"
for scheme in hell.csf dunkel.csf; do
  work="$(mktemp -d)"
  cp -r "$root/sample/." "$work/"
  (cd "$work" && xvfb-run -a -s "-screen 0 1366x768x24" "$build/bin/templateeditor_pictures" "$work" "$out" "$scheme")
  rm -rf "$work"
done
ls "$out"
