#!/usr/bin/env bash
# Builds Release into build-perf/ and prints the table of the program's speed goals, each measure
# against its reference, measured as whole processes in paired runs (the two take turns, which one
# goes first alternating from round to round), as medians and as ratios, since absolute times vary
# from machine to machine and from run to run:
#   start to main menu painted (Xvfb)         against an empty Qt Widgets window
#   "ormel-cli check" of a 100x catalog       against "cat" of the same bytes
#   "ormel-cli sheet" on a 20,000-row template against a sed pass replacing the same placeholders
#   "ormel-cli create --random --count 500"   heroes per second
#   memory of that check                      against the size of its input
#   one "+" of the editor until repainted     against a plain QPushButton's click until repainted
#   scripts/perf.sh [RUNS]   RUNS pairs of runs per measure (default 15)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
runs="${1:-15}"
build="$root/build-perf"
# GCC 12 reports -Wrestrict wrongly once Release inlines string concatenation (see bench.sh).
extra=""
compiler="${CXX:-c++}"
if ! "$compiler" --version 2>/dev/null | grep -qi clang && [[ "$("$compiler" -dumpversion 2>/dev/null)" == 12* ]]; then
  extra="-Wno-restrict"
fi
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DORMEL_BENCH=ON -DORMEL_TESTS=OFF -DORMEL_SANITIZE=OFF \
  -DORMEL_FUZZ=OFF -DCMAKE_CXX_FLAGS="$extra" >/dev/null
cmake --build "$build" -j"${PERF_JOBS:-4}" --target ormel-cli ormel-probe >/dev/null
cli="$build/bin/ormel-cli"
probe="$build/bin/ormel-probe"

work="$(mktemp -d)"
xvfb=""
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
export HOME="$work/home" XDG_DATA_HOME="$work/home/data" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$HOME" -m 700 "$XDG_RUNTIME_DIR"

# ---- The data ----------------------------------------------------------------------------------
cp -r "$root/sample" "$work/sample"
(cd "$work/sample" && "$cli" --dir . index >/dev/null)

# The sample catalog with every data line 100 times, each copy with its own ID (as bench_catalog).
big="$work/catalog100"
cp -r "$root/sample" "$big"
for f in rituale.dat traditionen.dat marken.dat repr.dat merkmale.dat vn.dat waffen.dat rüstungen.dat manöver.dat \
  vertraute.dat talente.dat sprachen.dat schriften.dat sf.dat zauber.dat; do
  sep='\'
  field=1
  case "$f" in
    talente.dat) field=2 ;;
    vn.dat | merkmale.dat | waffen.dat | rüstungen.dat) sep=';' ;;
  esac
  LC_ALL=C awk -v factor=100 -v sep="$sep" -v field="$field" '
    { sub(/\r$/, ""); lines[n++] = $0 }
    END {
      for (c = 0; c < factor; c++)
        for (i = 0; i < n; i++) {
          l = lines[i]
          if (l == "" || substr(l, 1, 1) == "/") { if (c == 0) printf "%s\r\n", l; continue }
          if (c > 0) {
            k = split(l, parts, sep == "\\" ? "\\\\" : sep)
            if (k >= field) {
              parts[field] = parts[field] "_" c
              l = parts[1]
              for (j = 2; j <= k; j++) l = l sep parts[j]
            }
          }
          printf "%s\r\n", l
        }
    }' "$root/sample/daten/$f" >"$big/daten/$f"
done
bigbytes=$(cat "$big"/daten/*.dat | wc -c)
if [ -n "$(cd "$big" && "$cli" --dir . check)" ]; then
  echo "Der 100fache Katalog ist nicht fehlerfrei:" >&2
  (cd "$big" && "$cli" --dir . check) >&2
  exit 1
fi

# The sample sheet template with 20,000 table rows that repeat the hero's placeholders.
tokens=(name rasse profession mu kl in ch ff ge ko kk leb aub)
sheetrow='\trowd\cellx3000\cellx9000 \pard\intbl !name! (!rasse!, !profession!)\cell MU !mu! KL !kl! IN !in! CH !ch! FF !ff! GE !ge! KO !ko! KK !kk! LeP !leb! AuP !aub!\cell\row'
SHEETROW="$sheetrow" LC_ALL=C awk -v rows=20000 '
  { sub(/\r$/, ""); lines[n++] = $0 }
  END {
    for (i = 0; i < n - 1; i++) printf "%s\r\n", lines[i]
    for (r = 0; r < rows; r++) printf "%s\r\n", ENVIRON["SHEETROW"]
    printf "%s\r\n", lines[n - 1]
  }' "$root/sample/vorlagen/Standard.rtf" >"$work/sample/vorlagen/Gross.rtf"
hero="helden/Alrik_Eisenfaust.he4"
# The sed pass replaces the same placeholders by values of the same lengths.
sedscript=""
for t in "${tokens[@]}"; do sedscript+="s/!$t!/Wert_$t/g;"; done

# ---- Measuring ---------------------------------------------------------------------------------
# Milliseconds of one whole run of the command (its output thrown away).
ms() {
  local start end
  start=$EPOCHREALTIME
  "$@" >/dev/null 2>&1
  end=$EPOCHREALTIME
  echo "$start $end" | awk '{ printf "%.3f\n", ($2 - $1) * 1000 }'
}
median() { sort -g | awk '{ v[n++] = $1 } END { print (n % 2) ? v[(n - 1) / 2] : (v[n / 2 - 1] + v[n / 2]) / 2 }'; }
# paired NAME "A..." "B...": RUNS pairs of runs of the commands A and B (evaluated in the current
# folder), the first one of a pair alternating; sets A_MS and B_MS to the medians.
paired() {
  local a="$1" b="$2" i
  : >"$work/a" && : >"$work/b"
  eval "$a" >/dev/null 2>&1 || true
  eval "$b" >/dev/null 2>&1 || true  # warm caches
  for ((i = 0; i < runs; i++)); do
    if ((i % 2 == 0)); then
      ms eval "$a" >>"$work/a"
      ms eval "$b" >>"$work/b"
    else
      ms eval "$b" >>"$work/b"
      ms eval "$a" >>"$work/a"
    fi
  done
  A_MS=$(median <"$work/a")
  B_MS=$(median <"$work/b")
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
verdict() { awk -v r="$1" -v g="$2" -v up="${3:-0}" 'BEGIN { ok = up ? r >= g : r <= g; print ok ? "ja" : "nein" }'; }
rows=()
row() { rows+=("$(printf '| %s | %s | %s | %s | %s | %s |' "$@")"); }

# Start-up on a screen of its own.
if command -v Xvfb >/dev/null; then
  Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
  export DISPLAY=":$(cat "$work/display")" QT_QPA_PLATFORM=xcb
else
  echo "Xvfb fehlt: die Fenster werden auf der Plattform offscreen gemessen." >&2
  export QT_QPA_PLATFORM=offscreen
fi
cd "$work/sample"
paired "'$probe' start '$work/sample'" "'$probe' empty"
r=$(ratio "$A_MS" "$B_MS")
row "Start bis gezeichnetes Hauptmenü" "$A_MS ms" "leeres Qt-Widgets-Fenster: $B_MS ms" "${r}×" "≤ 1.3×" "$(verdict "$r" 1.3)"

# One "+" until repainted: each process gives the median of 300 clicks; the median of the runs.
: >"$work/a" && : >"$work/b"
for ((i = 0; i < runs; i++)); do
  if ((i % 2 == 0)); then
    "$probe" plus "$work/sample" 300 2>/dev/null >>"$work/a"
    "$probe" button 300 2>/dev/null >>"$work/b"
  else
    "$probe" button 300 2>/dev/null >>"$work/b"
    "$probe" plus "$work/sample" 300 2>/dev/null >>"$work/a"
  fi
done
plus=$(median <"$work/a")
button=$(median <"$work/b")
r=$(ratio "$plus" "$button")
rplus=$(awk -v v="$plus" 'BEGIN { printf "%.3f", v / 1000 }')
rbutton=$(awk -v v="$button" 'BEGIN { printf "%.3f", v / 1000 }')

# The catalog check and its memory.
cd "$big"
paired "'$cli' --dir . check" "cat daten/*.dat"
rc=$(ratio "$A_MS" "$B_MS")
checkms=$A_MS
catms=$B_MS
kb=$(/usr/bin/time -f %M "$cli" --dir . check 2>&1 >/dev/null | tail -1)
mem=$(awk -v k="$kb" 'BEGIN { printf "%.1f", k / 1024 }')
input=$(awk -v b="$bigbytes" 'BEGIN { printf "%.1f", b / 1048576 }')
rm_=$(ratio "$mem" "$input")

# The sheet.
cd "$work/sample"
paired "'$cli' --dir . sheet '$hero' --template Gross.rtf --out '$work/gross.rtf'" \
  "sed -e '$sedscript' vorlagen/Gross.rtf >'$work/gross.sed'"
rs=$(ratio "$A_MS" "$B_MS")
sheetms=$A_MS
sedms=$B_MS

# Random heroes: 500 in a fresh start directory each run; the median rate.
: >"$work/a"
for ((i = 0; i < (runs + 1) / 2; i++)); do
  rm -rf "$work/random" && cp -r "$work/sample" "$work/random"
  (cd "$work/random" && ms "$cli" --dir . create --random --seed 7 --count 500) >>"$work/a"
done
heroms=$(median <"$work/a")
heroes=$(awk -v t="$heroms" 'BEGIN { printf "%.0f", 500000 / t }')

row "\`ormel-cli check\` des 100fachen Katalogs ($input MB)" "$checkms ms" "\`cat\` derselben Bytes: $catms ms" \
  "${rc}×" "≤ 3×" "$(verdict "$rc" 3)"
row "\`ormel-cli sheet\`, Vorlage mit 20.000 Zeilen der Platzhalter des Helden" "$sheetms ms" \
  "\`sed\` mit denselben Platzhaltern: $sedms ms" "${rs}×" "≤ 5×" "$(verdict "$rs" 5)"
row "\`ormel-cli create --random --count 500\`" "$heroes Helden/s" "—" "—" "≥ 200 Helden/s" "$(verdict "$heroes" 200 1)"
row "Speicher von \`check\` des 100fachen Katalogs" "$mem MB" "die Eingabe: $input MB" "${rm_}×" "≤ 4×" \
  "$(verdict "$rm_" 4)"
row "ein \"+\" im Editor bis neu gezeichnet" "$rplus ms" "Klick auf einen QPushButton: $rbutton ms" "${r}×" "≤ 1.5×" \
  "$(verdict "$r" 1.5)"

echo "| Messung | Jetzt | Bezug | Verhältnis | Ziel | erreicht |"
echo "|---|---|---|---|---|---|"
printf '%s\n' "${rows[@]}"
echo
echo "Medianwerte aus $runs Paaren von Läufen ($(nproc) Kerne, Last $(cut -d' ' -f1 /proc/loadavg))."
