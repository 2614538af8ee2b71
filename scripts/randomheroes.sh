#!/usr/bin/env bash
# Makes random heroes with "ormel-cli create --random" on the sample data, SEEDS seeds of COUNT
# heroes each (default 20 x 200, seeds from FIRST, default 1), and checks every one: its file resaves
# byte for byte, and every special ability it bought (not given by a template) has its prerequisite
# met. Prints each hero that fails and a summary; exit status 1 when one failed.
#   scripts/randomheroes.sh [SEEDS] [COUNT] [FIRST]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seeds="${1:-20}"
count="${2:-200}"
first="${3:-1}"
build="${ORMEL_BUILD:-$root/build}"
cmake --build "$build" --target ormel-cli -j"$(nproc)" >/dev/null
cli="$build/bin/ormel-cli"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_DATA_HOME="$work/home/data"
heroes=0
failed=0
for seed in $(seq "$first" $((first + seeds - 1))); do
  rm -rf "$work/start"
  cp -r "$root/sample" "$work/start"
  rm -f "$work/start"/helden/*.he4
  "$cli" --dir "$work/start" index >/dev/null
  if ! "$cli" --dir "$work/start" create --random --seed "$seed" --count "$count" --quiet >"$work/made" 2>"$work/err"; then
    echo "Startwert $seed: create schlägt fehl: $(tail -1 "$work/err")"
    failed=$((failed + 1))
    continue
  fi
  while IFS= read -r hero; do
    heroes=$((heroes + 1))
    if ! "$cli" --dir "$work/start" resave "$hero" "$work/again.he4" >/dev/null 2>"$work/err"; then
      echo "Startwert $seed, $(basename "$hero"): resave schlägt fehl: $(tail -1 "$work/err")"
      failed=$((failed + 1))
    elif ! cmp -s "$hero" "$work/again.he4"; then
      echo "Startwert $seed, $(basename "$hero"): die Datei ändert sich beim Wiederspeichern"
      diff <(iconv -f cp1252 -t utf-8 "$hero") <(iconv -f cp1252 -t utf-8 "$work/again.he4") | head -6 || true
      failed=$((failed + 1))
    fi
    unmet="$("$cli" --dir "$work/start" show "$hero" | python3 -c '
import json, sys
hero = json.load(sys.stdin)
print(", ".join(s["text"] for s in hero["sf"] if not s["satisfied"] and not s["fixed"]))')"
    if [ -n "$unmet" ]; then
      echo "Startwert $seed, $(basename "$hero"): Voraussetzungen nicht erfüllt: $unmet"
      failed=$((failed + 1))
    fi
  done <"$work/made"
done
echo "randomheroes: $heroes Helden aus $seeds Startwerten, $failed Fehler"
[ "$failed" -eq 0 ]
