#!/usr/bin/env bash
# Every window's picture for docs/, in both sample colour schemes, from the real program:
#   docs/screenshots.sh [BUILDDIR]      (default: build)
# For each scheme, ormel-pictures (app/pictures.cpp) starts the program's windows on a fresh copy
# of sample/ under Xvfb on a screen of 1366 x 768 pixels, creates a half-elf mage through every
# step, develops, saves and prints it, and opens the template editor with its dialogs; it writes
# docs/<window>_<scheme>.png, docs/<arrangement>_<scheme>_screen.png and
# docs/templateeditor/<window>_<scheme>.png. LibreOffice then draws page one of the mage's sheet
# as docs/sheet.png. Needs xvfb-run (Debian: xvfb) and, for the sheet, LibreOffice and Ghostscript
# (libreoffice-writer, ghostscript).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
command -v xvfb-run >/dev/null || { echo "xvfb-run fehlt (apt-get install xvfb)" >&2; exit 1; }
cmake --build "$build" --target ormel-pictures -j3 >/dev/null
# Always the same scratch folder: paths shown in the windows (a compared hero's file) are then
# the same in every run, and pictures made twice agree to the byte.
work="${TMPDIR:-/tmp}/ormel-bilder"
rm -rf "$work"
mkdir -p "$work"
trap 'rm -rf "$work"' EXIT
for scheme in hell dunkel; do
  # The start directory where a first start puts it, so that the main menu names it as a user sees
  # it ("~/.local/share/ormel").
  start="$work/$scheme/.local/share/ormel"
  mkdir -p "$(dirname "$start")"
  cp -r "$root/sample" "$start"
  # The hero's name is the last line the tool prints.
  HOME="$work/$scheme" xvfb-run -a -s "-screen 0 1366x768x24" \
    "$build/bin/ormel-pictures" "$start" "$root/docs" "$scheme.csf" | tee "$work/$scheme.log"
done
name="$(tail -n 1 "$work/hell.log")"
if command -v soffice >/dev/null && command -v gs >/dev/null; then
  # Page one of the sheet: LibreOffice (on a profile folder of its own) makes the PDF, Ghostscript
  # draws its first page.
  soffice -env:UserInstallation="file://$work/profil" --headless --norestore --convert-to pdf \
    --outdir "$work/bogen" "$work/hell/.local/share/ormel/helden/$name.rtf" >/dev/null 2>&1
  gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m -r90 -dFirstPage=1 -dLastPage=1 \
    -sOutputFile="$root/docs/sheet.png" "$work/bogen/$name.pdf"
  echo "$root/docs/sheet.png"
else
  echo "LibreOffice oder Ghostscript fehlt: docs/sheet.png bleibt, wie es ist" >&2
fi
