#!/usr/bin/env bash
# A real assistive-technology client reads the program: a session D-Bus with the AT-SPI bus, an
# X server of its own, and tests/app/atspi_read.py listing the main menu and step 1 (it prints
# what it read).
#   test_atspi.sh BIN_DIR SOURCE_DIR
set -euo pipefail
bin=$(cd "$1" && pwd)
src=$(cd "$2" && pwd)
fail() {
  echo "FEHLER: $*" >&2
  exit 1
}
for tool in dbus-run-session Xvfb /usr/libexec/at-spi-bus-launcher; do
  command -v "$tool" >/dev/null || fail "$tool fehlt (scripts/setup.sh installiert es)"
done
/usr/bin/python3 -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null ||
  fail "python3-gi mit Atspi fehlt (scripts/setup.sh installiert gir1.2-atspi-2.0)"
tmp=$(mktemp -d)
xvfb=
trap '[ -z "$xvfb" ] || { kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; }; rm -rf "$tmp"' EXIT
cp -r "$src/sample" "$tmp/start"
"$bin/ormel-cli" --dir "$tmp/start" index >/dev/null || fail "der Index ließ sich nicht erzeugen"
# The bus and the registry keep their files in the test's own folders, not in those of the user.
export HOME=$tmp/heim XDG_RUNTIME_DIR=$tmp/laufzeit XDG_CONFIG_HOME=$tmp/konfig XDG_DATA_HOME=$tmp/daten
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"
chmod 700 "$XDG_RUNTIME_DIR"
unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS
# An X server of its own on a display number it picks itself and names once it is ready, so that
# tests starting X servers at the same time cannot take the same number. It must not reset when
# its last client goes: the bus launcher connects and leaves again before the program connects,
# and a program connecting during the reset is turned away.
Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp -noreset 3>"$tmp/display" 2>"$tmp/xvfb.log" &
xvfb=$!
for _ in $(seq 600); do
  [ -s "$tmp/display" ] && break
  kill -0 "$xvfb" 2>/dev/null || fail "Xvfb ließ sich nicht starten: $(cat "$tmp/xvfb.log")"
  sleep 0.1
done
[ -s "$tmp/display" ] || fail "Xvfb nannte binnen einer Minute keine Anzeige"
export DISPLAY=":$(head -n 1 "$tmp/display")"
dbus-run-session -- /usr/bin/python3 "$src/tests/app/atspi_read.py" "$bin/ormel" "$tmp/start"
