#!/usr/bin/env bash
# Runs the tests of a build in random order, to show that no test depends on another:
# ctest --schedule-random several times, then every test executable with --gtest_shuffle.
# Usage: scripts/shuffle.sh [BUILD_DIR] [ROUNDS]   (defaults: build, 3)
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
rounds="${2:-3}"
export QT_QPA_PLATFORM=offscreen
status=0
for ((i = 1; i <= rounds; i++)); do
  echo "== ctest --schedule-random, Runde $i =="
  (cd "$build" && ctest --schedule-random -j"${ORMEL_JOBS:-6}" --timeout 600 --output-on-failure) | tail -n 3 || status=1
done
logs="$(mktemp -d)"
for exe in "$build"/bin/*_test_*; do
  [ -x "$exe" ] || continue
  name="$(basename "$exe")"
  if ! "$exe" --gtest_shuffle --gtest_repeat="$rounds" >"$logs/$name.log" 2>&1; then
    echo "FEHLER: $name (siehe $logs/$name.log)"
    status=1
  fi
done
[ "$status" = 0 ] && echo "Alle Tests bestehen in zufälliger Reihenfolge." && rm -rf "$logs"
exit "$status"
