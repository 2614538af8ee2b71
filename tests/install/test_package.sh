#!/usr/bin/env bash
# Makes the Debian package from the build tree as it stands (the programs are not built again)
# and checks it as the distribution does: the layout of the games section, the control fields,
# the copyright file and the changelog, and then lintian, which must report no error and no
# warning. Without lintian the test ends as skipped (status 77) after the other checks.
#   test_package.sh BUILD_DIR SOURCE_DIR VERSION
set -euo pipefail
build=$1
src=$2
version=$3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() {
  echo "FEHLER: $*" >&2
  exit 1
}
. "$(dirname "$0")/appstream_check.sh"

# cpack installs through the build tree's "preinstall" target, which would build every target
# first. The programs are already built, so the package's files are gathered by the build tree's
# install script alone, stripped as in the package cpack makes; everything else (fields,
# dependencies, compression) comes from the build tree's CPackConfig.cmake. Everything cpack
# makes goes into the temporary folder.
cat >"$tmp/install.cmake" <<EOF
set(CMAKE_INSTALL_PREFIX "\${CPACK_PACKAGING_INSTALL_PREFIX}")
set(CMAKE_INSTALL_DO_STRIP 1)
include("$build/cmake_install.cmake")
EOF
(cd "$build" && cpack -G DEB --config CPackConfig.cmake -B "$tmp/out" \
  -D CPACK_INSTALL_CMAKE_PROJECTS= -D CPACK_INSTALL_SCRIPTS="$tmp/install.cmake") >"$tmp/cpack.log" 2>&1 || {
  cat "$tmp/cpack.log" >&2
  fail "cpack ist gescheitert"
}
deb=$tmp/out/ormel_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "$(basename "$deb") wurde nicht erzeugt: $(ls "$tmp/out")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = ormel ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version) statt $version"
[ "$(field Section)" = games ] || fail "Section: $(field Section)"
case "$(field Maintainer)" in
  *@localhost* | *@*.localdomain* | "") fail "Maintainer ohne echte Adresse: $(field Maintainer)" ;;
esac
field Depends | grep -q libqt6widgets6 || fail "Depends nennt libqt6widgets6 nicht: $(field Depends)"

# The files: the programs where the games section wants them, their manual pages in section 6,
# the sample data, the metadata and the documents every package carries.
dpkg-deb -c "$deb" | awk '{ print $NF }' | sed 's|^\./||' >"$tmp/files"
for f in usr/games/ormel usr/games/ormel-cli usr/share/man/man6/ormel.6.gz usr/share/man/man6/ormel-cli.6.gz \
  usr/share/applications/ormel.desktop usr/share/metainfo/de.ormel_projekt.ormel.metainfo.xml \
  usr/share/icons/hicolor/scalable/apps/ormel.svg usr/share/ormel/daten/ \
  usr/share/doc/ormel/copyright usr/share/doc/ormel/changelog.gz; do
  grep -qxF "$f" "$tmp/files" || fail "$f fehlt im Paket"
done
! grep -q '^usr/bin/' "$tmp/files" || fail "Programme in usr/bin statt usr/games: $(grep '^usr/bin/' "$tmp/files")"

# The documents as the package holds them: the changelog is the source's own and names this
# version first, the copyright file is in the machine-readable format.
mkdir "$tmp/root"
dpkg-deb -x "$deb" "$tmp/root"
doc=$tmp/root/usr/share/doc/ormel
zcat "$doc/changelog.gz" | cmp -s - "$src/dist/changelog" || fail "changelog.gz ist nicht dist/changelog"
head -n 1 "$src/dist/changelog" | grep -qF "ormel ($version) " ||
  fail "der erste Eintrag von dist/changelog ist nicht die Version $version: $(head -n 1 "$src/dist/changelog")"
head -n 1 "$doc/copyright" | grep -qxF 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "copyright ist nicht im maschinenlesbaren Format"
# The programs find the sample data installed beside them.
[ -d "$tmp/root/usr/games/../share/ormel/daten" ] || fail "usr/share/ormel/daten fehlt neben usr/games"

# The installed tree as a software centre reads it: the metadata with the desktop entry and the
# icon they name.
if command -v appstreamcli >/dev/null; then
  appstream_check "$src/dist/de.ormel_projekt.ormel.metainfo.xml" validate-tree --pedantic "$tmp/root"
fi

command -v lintian >/dev/null || {
  echo "lintian fehlt (scripts/setup.sh installiert es): nur der Aufbau des Pakets wurde geprüft"
  exit 77
}
# Errors and warnings fail; the information and pedantic notes are shown only with --info.
lintian --fail-on error,warning --tag-display-limit 0 "$deb" >"$tmp/lintian.log" 2>&1 || {
  cat "$tmp/lintian.log" >&2
  fail "lintian meldet Fehler oder Warnungen"
}
! grep -E '^[EW]: ' "$tmp/lintian.log" || fail "lintian meldet Fehler oder Warnungen"
echo "Paket $(basename "$deb") geprüft, lintian ohne Fehler und Warnungen"
