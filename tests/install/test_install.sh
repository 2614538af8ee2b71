#!/usr/bin/env bash
# Installs the build into a fresh temporary prefix and checks what a user gets: the files of the
# installation, the sample data unchanged after the programs worked, and the first start of both
# programs from a folder without "daten" making the user's own start directory.
#   test_install.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
src=$2
tmp=$(mktemp -d)
trap 'chmod -R u+w "$tmp" 2>/dev/null; rm -rf "$tmp"' EXIT
prefix=$tmp/prefix
fail() {
  echo "FEHLER: $*" >&2
  exit 1
}

cmake --install "$build" --prefix "$prefix" >"$tmp/install.log" || {
  cat "$tmp/install.log" >&2
  fail "cmake --install ist gescheitert"
}

# The files of the installation.
for f in games/ormel games/ormel-cli; do
  [ -x "$prefix/$f" ] || fail "$f fehlt oder ist nicht ausführbar"
done
for f in share/applications/ormel.desktop share/icons/hicolor/scalable/apps/ormel.svg \
  share/metainfo/de.ormel_projekt.ormel.metainfo.xml share/man/man6/ormel.6.gz share/man/man6/ormel-cli.6.gz \
  share/doc/ormel/copyright share/doc/ormel/changelog.gz; do
  [ -f "$prefix/$f" ] || fail "$f fehlt"
done
for size in 16 22 24 32 48 64 128 256; do
  png=$prefix/share/icons/hicolor/${size}x${size}/apps/ormel.png
  [ -f "$png" ] || fail "$png fehlt"
  # Width and height stand big-endian at bytes 16 and 20 of a PNG.
  dims=$(od -An -tu1 -j16 -N8 "$png" | awk '{ print $3 * 256 + $4 "x" $7 * 256 + $8 }')
  [ "$dims" = "${size}x${size}" ] || fail "$png ist $dims groß statt ${size}x${size}"
done
desktop=$prefix/share/applications/ormel.desktop
for line in '[Desktop Entry]' 'Type=Application' 'Name=QRX Ormel' 'Exec=ormel' 'Icon=ormel' 'Terminal=false'; do
  grep -qxF "$line" "$desktop" || fail "ormel.desktop: die Zeile \"$line\" fehlt"
done
grep -q '^Comment=Helden für QRX' "$desktop" || fail "ormel.desktop: der deutsche Kommentar fehlt"
for page in ormel ormel-cli; do
  zcat "$prefix/share/man/man6/$page.6.gz" | LC_ALL=C.UTF-8 groff -k -man -Tutf8 -ww -z 2>"$tmp/groff.log"
  [ ! -s "$tmp/groff.log" ] || fail "$page.6: $(cat "$tmp/groff.log")"
done

# The sample data, as in the source tree and writable by nobody but their owner.
data=$prefix/share/ormel
diff -r "$src/sample" "$data" >/dev/null || fail "share/ormel weicht von sample/ ab"
writable=$(find "$data" -perm /022 | head -n 3)
[ -z "$writable" ] || fail "von anderen beschreibbar: $writable"

# ormel-cli without --dir in an empty folder: the user's own start directory is made, and every
# command that writes writes there.
work=$tmp/arbeit
mkdir -p "$work" "$tmp/heim"
user=$tmp/xdg/ormel
cli() { (cd "$work" && HOME="$tmp/heim" XDG_DATA_HOME="$tmp/xdg" "$prefix/games/ormel-cli" "$@"); }
cli check >"$tmp/check.log" 2>&1 || fail "ormel-cli check: $(cat "$tmp/check.log")"
[ -d "$user/daten" ] || fail "das eigene Startverzeichnis $user wurde nicht angelegt"
diff -r "$data" "$user" >/dev/null || fail "das eigene Startverzeichnis ist keine Kopie der Beispieldaten"
[ -z "$(find "$user" ! -perm -u+w | head -n 1)" ] || fail "Dateien im eigenen Startverzeichnis sind schreibgeschützt"
[ -z "$(ls -A "$work")" ] || fail "im Arbeitsverzeichnis wurde etwas angelegt"
hero=$(cd "$user/helden" && ls *.he4 | head -n 1)
cli resave "$user/helden/$hero" "$user/helden/Kopie.he4" >/dev/null 2>&1 || fail "ormel-cli resave"
cli index >/dev/null 2>&1 || fail "ormel-cli index"
cli sheet "$user/helden/$hero" >"$tmp/sheet.log" 2>&1 || fail "ormel-cli sheet: $(cat "$tmp/sheet.log")"
[ -f "$user/helden/Kopie.he4" ] && [ -f "$user/daten/rkpindex.dat" ] && [ -n "$(find "$user/helden" -name '*.rtf')" ] ||
  fail "die Ergebnisse fehlen im eigenen Startverzeichnis"
diff -r "$src/sample" "$data" >/dev/null || fail "die installierten Beispieldaten wurden verändert"

# The window program from the desktop menu's point of view: started in an empty folder with a
# fresh data home, it makes its start directory and shows the main menu; a termination signal
# ends it like "Beenden", writing its settings there.
for tool in xvfb-run xdotool; do
  command -v "$tool" >/dev/null || fail "$tool fehlt (scripts/setup.sh installiert es)"
done
export ORMEL_TEST_PREFIX=$prefix ORMEL_TEST_TMP=$tmp
# The window test waits up to five minutes for the main menu; it only ends a run that hangs. The
# program draws on the X server of xvfb-run, whatever platform the tests around it use.
xvfb-run -a bash -c '
  cd "$ORMEL_TEST_TMP/arbeit"
  HOME="$ORMEL_TEST_TMP/heim" XDG_DATA_HOME="$ORMEL_TEST_TMP/xdg2" QT_QPA_PLATFORM=xcb "$ORMEL_TEST_PREFIX/games/ormel" \
    >"$ORMEL_TEST_TMP/ormel.log" 2>&1 &
  pid=$!
  if ! timeout 300 xdotool search --sync --name "^QRX Ormel\$" >/dev/null; then
    kill -KILL $pid 2>/dev/null
    exit 3
  fi
  kill -TERM $pid
  wait $pid
' || fail "das Hauptmenü erschien nicht oder das Programm endete nicht sauber (Status $?): $(cat "$tmp/ormel.log")"
[ -f "$tmp/xdg2/ormel/ormel4.ini" ] || fail "ormel4.ini wurde nicht im eigenen Startverzeichnis geschrieben"
[ -z "$(ls -A "$work")" ] || fail "im Arbeitsverzeichnis wurde etwas angelegt"
diff -r "$src/sample" "$data" >/dev/null || fail "die installierten Beispieldaten wurden verändert"
echo "Installation in $prefix geprüft"
