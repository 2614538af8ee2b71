#!/usr/bin/env bash
# The HTML sheets and the group page in a real browser: headless Chromium renders what ormel-cli
# writes from a copy of the sample data, and pagecheck.py reads the pages as the browser left them.
#   browsertest.sh sheets|group|print|pictures ORMEL-CLI SAMPLE [PICTURES]
# sheets    every sample hero's sheet holds its values as "ormel-cli show" gives them, and a hero
#           named "<script>alert(1)</script>" (or with a picture that runs code) runs nothing
# group     the group page has a row for every hero, links to the sheets, sorts by a clicked column
# print     every sample sheet prints on at most two A4 pages
# pictures  the group page at a desktop width and a sheet at a phone width, into PICTURES
# The browser's console must show no error. Without Chromium (Debian: chromium) or python3 the
# test says so and ends with 77, which ctest counts as skipped.
set -euo pipefail
mode="$1" cli="$2" sample="$3" pictures="${4:-}"
here="$(cd "$(dirname "$0")" && pwd)"
browser="${ORMEL_CHROMIUM:-$(command -v chromium || command -v chromium-browser || true)}"
if [ -z "$browser" ] || [ ! -x "$browser" ]; then
  echo "Chromium fehlt (Debian-Paket chromium, scripts/setup.sh installiert es): Browsertest \"$mode\" übersprungen."
  exit 77
fi
if ! command -v python3 >/dev/null; then
  echo "python3 fehlt: Browsertest \"$mode\" übersprungen."
  exit 77
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -r "$sample" "$work/start"
start="$work/start"
# The hostile heroes: the first sample hero under names that are markup.
first="$(ls "$start"/helden/*.he4 | head -n 1)"
sed '2s/.*/<script>alert(1)<\/script>\r/' "$first" >"$start/helden/Skript.he4"
sed '2s/.*/<img src=x onerror="document.title=\x27XSS\x27">\r/' "$first" >"$start/helden/Bild.he4"

# browse OUTPUT ARGS...: one run of the browser with a profile of its own, its log kept; the time
# limit is far above what a render takes, so that only a hanging browser stops the test.
n=0
browse() {
  n=$((n + 1))
  local out="$1"; shift
  if ! timeout 120 "$browser" --headless --no-sandbox --disable-gpu --hide-scrollbars --no-first-run \
      --user-data-dir="$work/profil$n" --enable-logging=stderr --v=0 "$@" >"$out" 2>"$work/log$n"; then
    echo "FEHLER: Chromium ist gescheitert ($*):"
    tail -20 "$work/log$n"
    exit 1
  fi
  python3 "$here/pagecheck.py" console "$work/log$n"
}
url() { python3 -c 'import pathlib,sys; print(pathlib.Path(sys.argv[1]).resolve().as_uri())' "$1"; }
cli() { "$cli" --dir "$start" "$@"; }

status=0
case "$mode" in
  sheets)
    for hero in "$start"/helden/*.he4; do
      page="$work/$(basename "$hero" .he4).html"
      cli sheet "$hero" --html --out "$page" >/dev/null
      cli show "$hero" >"$page.json"
      browse "$page.dom" --dump-dom "$(url "$page")"
      python3 "$here/pagecheck.py" sheet "$page.dom" "$page.json" || status=1
      python3 "$here/pagecheck.py" quiet "$page.dom" 0 || status=1
      echo "$(basename "$hero"): $(grep -c . "$page.dom") Zeilen im Browser geprüft"
    done
    ;;
  group)
    cli gruppe "$start/helden" --out "$work/web" >/dev/null || [ $? = 1 ]  # 1: a hero with problems
    shows=()
    for hero in "$start"/helden/*.he4; do
      cli show "$hero" >"$work/$(basename "$hero").json"
      shows+=("$work/$(basename "$hero").json")
    done
    browse "$work/index.dom" --dump-dom "$(url "$work/web/index.html")"
    python3 "$here/pagecheck.py" group "$work/index.dom" "${shows[@]}" || status=1
    python3 "$here/pagecheck.py" quiet "$work/index.dom" 1 || status=1
    # Two clicks on "LeP" (the eighth column head) sort by it, largest first.
    sed 's|</body>|<script>var th = document.querySelectorAll("#gruppe thead th")[7]; th.click(); th.click();</script></body>|' \
      "$work/web/index.html" >"$work/web/geklickt.html"
    browse "$work/sorted.dom" --dump-dom "$(url "$work/web/geklickt.html")"
    python3 "$here/pagecheck.py" sorted "$work/sorted.dom" LeP || status=1
    echo "Gruppenseite mit $(ls "$work"/web/*.html | wc -l) Seiten im Browser geprüft"
    ;;
  print)
    for hero in "$sample"/helden/*.he4; do
      page="$work/$(basename "$hero" .he4).html"
      cli sheet "$hero" --html --out "$page" >/dev/null
      browse /dev/null --no-pdf-header-footer --print-to-pdf="$page.pdf" "$(url "$page")"
      pages="$(python3 -c 'import re,sys; print(len(re.findall(rb"/Type\s*/Page(?!s)", open(sys.argv[1],"rb").read())))' "$page.pdf")"
      echo "$(basename "$hero"): ${pages:-?} Seiten A4"
      if [ -z "$pages" ] || [ "$pages" -lt 1 ] || [ "$pages" -gt 2 ]; then
        echo "FEHLER: der Bogen von $(basename "$hero") druckt auf ${pages:-?} statt höchstens 2 Seiten"
        status=1
      fi
    done
    ;;
  pictures)
    [ -n "$pictures" ] || { echo "Aufruf: browsertest.sh pictures ORMEL-CLI SAMPLE ORDNER" >&2; exit 2; }
    mkdir -p "$pictures"
    # The sample heroes alone.
    rm "$start/helden/Skript.he4" "$start/helden/Bild.he4"
    cli gruppe "$start/helden" --out "$work/web" >/dev/null
    sheet="$(ls "$work"/web/*.html | grep -v index.html | tail -n 1)"
    browse /dev/null --window-size=1280,400 --screenshot="$pictures/html_gruppe_desktop.png" \
      "$(url "$work/web/index.html")"
    browse /dev/null --window-size=390,1200 --screenshot="$pictures/html_bogen_telefon.png" "$(url "$sheet")"
    # A picture of the asked width that is more than an empty page.
    for picture in "html_gruppe_desktop.png:1280" "html_bogen_telefon.png:390"; do
      file="$pictures/${picture%%:*}"
      width="$(python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); print(struct.unpack(">I", d[16:20])[0] if d[:8]==b"\x89PNG\r\n\x1a\n" else 0)' "$file")"
      size="$(stat -c %s "$file")"
      echo "$file: $width Pixel breit, $size Bytes"
      if [ "$width" != "${picture##*:}" ] || [ "$size" -lt 20000 ]; then
        echo "FEHLER: $file ist kein Bild der Seite"
        status=1
      fi
    done
    ;;
  *)
    echo "Aufruf: browsertest.sh sheets|group|print|pictures ORMEL-CLI SAMPLE [BILDER]" >&2
    exit 2
    ;;
esac
exit $status
