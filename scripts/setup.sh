#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when they are missing.
set -euo pipefail
packages=(cmake g++ make pkg-config qt6-base-dev libgl-dev libjpeg62-turbo-dev libgtest-dev libbenchmark-dev
  nlohmann-json3-dev fonts-liberation2 qt6-translations-l10n xvfb clang libclang-rt-14-dev
  xdotool groff-base dpkg-dev clang-format)
# A screen reader's view in the tests: the session bus, the AT-SPI bus and a Python client of it.
packages+=(dbus-daemon at-spi2-core python3-gi gir1.2-atspi-2.0)
# The package tests check the Debian package, its desktop entry and its AppStream metadata.
packages+=(lintian desktop-file-utils appstream)
# The browser tests render the HTML sheets and the group page in headless Chromium.
packages+=(chromium)
# The sheet tests read the generated RTF back with a real word processor.
[ "${ORMEL_NO_OFFICE:-0}" = 1 ] || packages+=(libreoffice-writer-nogui)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installiere: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
