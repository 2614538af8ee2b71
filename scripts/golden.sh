#!/usr/bin/env bash
# Writes every output of ormel-cli on the sample data into one folder, so that two builds can be
# compared byte for byte: scripts/golden.sh OUT_DIR [BUILD_DIR], then diff -r of two such folders.
# Covers resave, show and sheet of every sample hero, resave of every template, catalog, check,
# index, and a fixed series of random heroes.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$(mkdir -p "$1" && cd "$1" && pwd)"
build="$(cd "${2:-$root/build}" && pwd)"
cli="$build/bin/ormel-cli"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -r "$root/sample" "$work/start"
cd "$work/start"
export HOME="$work/home" XDG_DATA_HOME="$work/home/data"
rm -rf "$out"/*
"$cli" --dir . catalog >"$out/catalog.json" 2>&1 || true
"$cli" --dir . check --all >"$out/check.txt" 2>&1 || true
"$cli" --dir . index >"$out/index.txt" 2>&1 || true
cp daten/rkpindex.dat "$out/rkpindex.dat" 2>/dev/null || true
for h in helden/*.he4; do
  b="$(basename "$h" .he4)"
  "$cli" --dir . show "$h" >"$out/show_$b.json" 2>&1 || true
  "$cli" --dir . resave "$h" "$work/$b.he4" >/dev/null 2>&1 || true
  cp "$work/$b.he4" "$out/resave_$b.he4" 2>/dev/null || true
  "$cli" --dir . sheet "$h" --out "$work/$b.rtf" >/dev/null 2>&1 || true
  cp "$work/$b.rtf" "$out/sheet_$b.rtf" 2>/dev/null || true
done
find rassen kulturen professionen -type f | LC_ALL=C sort | while read -r t; do
  n="$(echo "$t" | tr '/ ' '__')"
  "$cli" --dir . resave "$t" "$work/tpl.$n" >/dev/null 2>&1 && cp "$work/tpl.$n" "$out/resave_$n" || echo "$t: nicht gelesen" >>"$out/templates.txt"
done
"$cli" --dir . create --random --seed 7 --count 30 2>&1 | sed "s|$work|WORK|g" >"$out/random.txt" || true
for h in helden/*.he4; do
  case "$h" in */Alrik_Eisenfaust.he4|*/Rhenaya_von_Punin.he4|*/Yasinde_Lichtfinger.he4) continue ;; esac
  cp "$h" "$out/random_$(basename "$h" | tr ' ' '_')"
done
echo "Ausgaben in $out: $(ls "$out" | wc -l) Dateien"
