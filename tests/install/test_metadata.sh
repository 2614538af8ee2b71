#!/usr/bin/env bash
# The desktop entry and the AppStream metadata as the distribution's validators see them, and the
# facts they share with the rest of the project: the version and date of the release, the name of
# the desktop entry and the pictures. Without desktop-file-validate or appstreamcli the test ends
# as skipped (status 77) after the other checks.
#   test_metadata.sh SOURCE_DIR VERSION
set -euo pipefail
src=$1
version=$2
fail() {
  echo "FEHLER: $*" >&2
  exit 1
}
. "$(dirname "$0")/appstream_check.sh"
desktop=$src/dist/ormel.desktop
metainfo=$src/dist/de.ormel_projekt.ormel.metainfo.xml

# The metadata's file name is its id, it starts the installed desktop entry, and its release is
# the changelog's first entry, of the same version and day.
grep -qF '<id>de.ormel_projekt.ormel</id>' "$metainfo" || fail "die id der Metadaten ist nicht ihr Dateiname"
grep -qF '<launchable type="desktop-id">ormel.desktop</launchable>' "$metainfo" ||
  fail "die Metadaten starten nicht ormel.desktop"
release=$(grep -o '<release version="[^"]*" date="[^"]*"' "$metainfo" | head -n 1)
[ -n "$release" ] || fail "die Metadaten nennen keine Ausgabe"
changelog_date=$(dpkg-parsechangelog -l "$src/dist/changelog" -S Date)
changelog_day=$(date -u -d "$changelog_date" +%Y-%m-%d)
[ "$release" = "<release version=\"$version\" date=\"$changelog_day\"" ] ||
  fail "die neueste Ausgabe der Metadaten ($release) ist nicht $version vom $changelog_day wie in dist/changelog"
[ "$(dpkg-parsechangelog -l "$src/dist/changelog" -S Version)" = "$version" ] ||
  fail "der erste Eintrag von dist/changelog ist nicht die Version $version"
# The three pictures a software centre shows are the guide's own, of the main menu, the hero
# creation and the editor.
pictures=$(grep -o '<image>[^<]*</image>' "$metainfo" | sed 's|</image>||; s|.*/||')
[ "$(wc -l <<<"$pictures")" -ge 3 ] || fail "die Metadaten zeigen weniger als drei Bilder: $pictures"
for p in $pictures; do
  [ -f "$src/docs/$p" ] || fail "das Bild $p der Metadaten fehlt in docs/"
done
for p in mainmenu schritt1 editor; do
  grep -q "^$p" <<<"$pictures" || fail "kein Bild $p* in den Metadaten"
done
grep -q '<content_rating type="oars-1.1"' "$metainfo" || fail "die Altersfreigabe fehlt"
grep -q '<category>Game</category>' "$metainfo" && grep -q '^Categories=Game;' "$desktop" ||
  fail "Metadaten und Desktop-Eintrag stehen nicht in der Kategorie Game"

missing=()
for tool in desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null || missing+=("$tool")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "${missing[*]} fehlt (scripts/setup.sh installiert es): nur die Angaben wurden geprüft"
  exit 77
fi
# The validator exits with 0 on warnings too; they count as faults here.
out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $out"
! grep -qE 'error:|warning:' <<<"$out" || fail "desktop-file-validate: $out"
appstream_check "$metainfo" validate --pedantic "$metainfo"
echo "Desktop-Eintrag und AppStream-Metadaten geprüft"
