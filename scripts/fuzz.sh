#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each one for SECONDS seconds (default 5) on its
# seed corpus: fuzz/corpus/NAME plus seeds taken from the sample data where they fit. Targets run
# side by side, as many at a time as there are processors. Prints the executions of every target.
#   scripts/fuzz.sh [SECONDS] [TARGET...]     e.g. scripts/fuzz.sh 60 hero template
# Findings (crash-*, leak-*, timeout-*, oom-*) are kept in build-fuzz/findings.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-5}"
shift || true
cmake -S "$root" -B "$root/build-fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DORMEL_FUZZ=ON -DORMEL_TESTS=OFF -DORMEL_BENCH=OFF >/dev/null
cmake --build "$root/build-fuzz" --target fuzzers -j"$(nproc)" >/dev/null
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
findings="$root/build-fuzz/findings"
mkdir -p "$findings"
sample="$root/sample"

# seed_lines NAME PREFIX FILE...: every line of the files (without CR) as one seed, behind the
# mode byte PREFIX (given as an octal escape, e.g. \000).
seed_lines() {
  local name="$1" prefix="$2"; shift 2
  local n=0 line
  mkdir -p "$work/seeds/$name"
  for file in "$@"; do
    [ -f "$file" ] || continue
    while IFS= read -r line || [ -n "$line" ]; do
      line="${line%$'\r'}"
      [ -n "$line" ] || continue
      printf "$prefix%s" "$line" >"$work/seeds/$name/$(basename "$file").$n"
      n=$((n + 1))
    done <"$file"
  done
}

# seed_files NAME PREFIX FILE...: every file as one seed behind PREFIX ("" for none).
seed_files() {
  local name="$1" prefix="$2"; shift 2
  mkdir -p "$work/seeds/$name"
  for file in "$@"; do
    [ -f "$file" ] || continue
    { printf "$prefix"; cat "$file"; } >"$work/seeds/$name/$(basename "$file")"
  done
}

if [ -d "$sample/daten" ]; then
  d="$sample/daten"
  seed_lines talent '\000' "$d/talente.dat" "$d/sprachen.dat" "$d/schriften.dat"
  seed_lines vn '\000' "$d/vn.dat"
  seed_lines sf '\000' "$d/sf.dat" "$d/rituale.dat"
  seed_lines zauber '\000' "$d/zauber.dat"
  seed_lines manoever '\000' "$d"/man*ver.dat
  seed_files scheme '' "$d"/*.csf
  seed_files textlines '' "$d"/*.dat
  seed_files namen '' "$d/namen.dat"
  # The catalog target picks its file by the first byte, in the byte order of the file names.
  i=0
  while IFS= read -r file; do
    [ -f "$d/$file" ] && seed_files catalog "\\$(printf '%03o' "$i")" "$d/$file"
    i=$((i + 1))
  done < <(printf '%s\n' manöver.dat marken.dat merkmale.dat repr.dat rituale.dat rüstungen.dat schriften.dat \
             sf.dat skt.dat sprachen.dat talente.dat traditionen.dat vertraute.dat vn.dat waffen.dat zauber.dat |
           LC_ALL=C sort)
fi
seed_files hero '' "$sample"/helden/*.he4
seed_files jpeg_gui "" "$sample"/daten/*.jpg
seed_files sheet '' "$sample"/vorlagen/*.rtf
seed_files htmlsheet '\000' "$sample"/vorlagen/*.html
seed_files createscript_cli '' "$root"/tests/cli/create_example.json
for kind in 0:ra4 1:ku4 2:pr4; do
  mapfile -t files < <(find "$sample" -type f -iname "*.${kind#*:}" 2>/dev/null)
  [ ${#files[@]} -gt 0 ] && seed_files template "\\00${kind%%:*}" "${files[@]}"
  # The bonus entries of the templates are the lines with a section sign (Windows-1252 0xA7).
  [ ${#files[@]} -gt 0 ] && seed_lines bonus '' $(LC_ALL=C grep -l $'\xa7' "${files[@]}" 2>/dev/null || true)
done

# Leaks inside the system libraries of the picture target are not ours to fix.
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
wanted=("$@")
run_one() {
  local bin="$1" name="$2"
  mkdir -p "$work/$name"
  local seeds=("$work/$name")
  [ -d "$root/fuzz/corpus/$name" ] && seeds+=("$root/fuzz/corpus/$name")
  [ -d "$work/seeds/$name" ] && seeds+=("$work/seeds/$name")
  # ORMEL_FUZZ_RUNS=N runs a fixed number of inputs from a fixed seed instead, so that a run is
  # repeatable (the test command uses this: the same inputs every time).
  # A search for slow inputs reports one that takes over 10 s; the fixed runs of the test
  # command allow a busy machine far more, so that they stop only on an input that hangs.
  local budget=(-max_total_time="$seconds" -timeout=10)
  [ -n "${ORMEL_FUZZ_RUNS:-}" ] && budget=(-runs="$ORMEL_FUZZ_RUNS" -seed=1 -timeout=120)
  # The dictionary: extreme numbers, versions and encodings for every target (fuzz/numbers.dict)
  # and the target's own words (fuzz/NAME.dict), so that mutations reach the range checks.
  cat "$root/fuzz/numbers.dict" > "$work/$name.dict"
  [ -f "$root/fuzz/$name.dict" ] && cat "$root/fuzz/$name.dict" >> "$work/$name.dict"
  if "$bin" "${budget[@]}" -dict="$work/$name.dict" -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$findings/$name-" "${seeds[@]}" >"$work/$name.log" 2>&1; then
    echo ok >"$work/$name.status"
  else
    echo fail >"$work/$name.status"
  fi
}

names=()
jobs=0
for bin in "$root"/build-fuzz/fuzz/fuzz_*; do
  name="$(basename "$bin")"; name="${name#fuzz_}"
  if [ ${#wanted[@]} -gt 0 ] && [[ ! " ${wanted[*]} " =~ " $name " ]]; then continue; fi
  names+=("$name")
  run_one "$bin" "$name" &
  jobs=$((jobs + 1))
  if [ "$jobs" -ge "$(nproc)" ]; then wait -n || true; jobs=$((jobs - 1)); fi
done
wait || true

status=0
for name in "${names[@]}"; do
  runs="$(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$work/$name.log" | grep -o '[0-9]*$' || echo '?')"
  if [ "$(cat "$work/$name.status" 2>/dev/null)" = ok ]; then
    printf 'fuzz %-14s ok, %s Läufe\n' "$name" "$runs"
  else
    printf 'fuzz %-14s FEHLER (Fund in %s)\n' "$name" "$findings"
    tail -40 "$work/$name.log"
    status=1
  fi
done
exit $status
