#!/usr/bin/env bash
# Pictures of hero creation with the sample data, under both sample colour schemes:
# docs/schritt1_<scheme>.png and docs/schritt2a_<scheme>.png for hell.csf and dunkel.csf.
# The real program runs under Xvfb on a 1366 x 768 screen in a copy of sample/; xdotool clicks
# and types as a user would, ImageMagick's import captures each window.
# Needs xvfb-run, xdotool and import (Debian: xvfb xdotool imagemagick) and a build of the program.
# Usage: docs/wizard_pictures.sh [BIN_DIR]   (default: build/bin)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

# One run of the program: main menu, step 1 with race, culture and two professions, step 2a
# after the first choice. Runs inside Xvfb.
if [[ "${1:-}" == "--inside" ]]; then
  start="$2" scheme="$3" out="$4" bin="$5"
  cd "$start"
  "$bin/ormel" &
  program=$!
  trap 'kill $program 2>/dev/null || true' EXIT
  window() { xdotool search --sync --onlyvisible --name "^$1\$" | head -1; }
  # The top left corner of a window's client area.
  origin() { eval "$(xdotool getwindowgeometry --shell "$1")"; echo "$X $Y"; }
  click() { xdotool mousemove "$1" "$2" click 1; sleep 0.4; }
  menu="$(window 'QRX Ormel')"
  sleep 1
  read -r mx my < <(origin "$menu")
  click $((mx + 80)) $((my + 155))  # "Heldenerschaffung"
  step1="$(window 'Wahl der Rasse, Kultur und Profession')"
  sleep 1
  read -r x y < <(origin "$step1")
  # Each choice button shows its tree; the first row (a category) takes the focus, the typed
  # beginning of a name selects it and Enter chooses it.
  choose() {
    click $((x + $1)) $((y + 19))
    click $((x + 60)) $((y + 50))
    xdotool type --delay 80 "$2"
    xdotool key Return
    sleep 0.4
  }
  choose 56 "Mittel"     # Rasse
  choose 156 "Horas"     # Kultur
  choose 256 "Söld"      # Profession
  choose 368 "Gauk"      # Zweitprofession
  sleep 0.5
  import -window "$step1" "$out/schritt1_$scheme.png"
  click $((x + 552)) $((y + 448))  # "Weiter zum nächsten Schritt >>"
  # The mother tongue and the Söldner's armour: the first line of each chooser with "OK".
  for _ in 1 2; do
    chooser="$(window 'Auswahl')"
    sleep 0.5
    read -r cx cy < <(origin "$chooser")
    click $((cx + 284)) $((cy + 230))
  done
  step2a="$(window 'Automatische Boni verteilen')"
  sleep 1
  read -r x y < <(origin "$step2a")
  # The race's two points, so that the next choice shows its values beside the list.
  for _ in 1 2; do
    xdotool mousemove $((x + 60)) $((y + 69)) click --repeat 2 --delay 60 1
    sleep 0.5
  done
  import -window "$step2a" "$out/schritt2a_$scheme.png"
  exit 0
fi

bin="$(cd "${1:-$root/build/bin}" && pwd)"
for tool in xvfb-run xdotool import; do
  command -v "$tool" >/dev/null || { echo "$tool fehlt (apt-get install xvfb xdotool imagemagick)" >&2; exit 1; }
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for scheme in hell dunkel; do
  start="$work/$scheme"
  cp -r "$root/sample" "$start"
  printf '[Schema]\r\nName=%s.csf\r\n' "$scheme" >"$start/ormel4.ini"
  "$bin/ormel-cli" --dir "$start" index >/dev/null
  xvfb-run -a -s "-screen 0 1366x768x24" "$0" --inside "$start" "$scheme" "$root/docs" "$bin"
  echo "docs/schritt1_$scheme.png docs/schritt2a_$scheme.png"
done
