#!/usr/bin/env bash
# Plays random walks through the actions of the wizard, the editor and its purchase dialogs on
# fresh seeds for SECONDS seconds (default 60), in batches of 20 walks, as many batches side by
# side as there are processors. A failing walk prints its seed and the shortest list of actions
# that still fails; the batch's whole output is kept in build/walk-findings.
#   scripts/walk.sh [SECONDS]
# ORMEL_WALK_BUILD chooses another build folder (e.g. build-asan for the sanitizers),
# ORMEL_WALK_JOBS the number of batches side by side, ORMEL_WALK_DILETTANTEN=1 walks with every
# spellcasting profession marked "DIL" (dilettantes).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
build="${ORMEL_WALK_BUILD:-$root/build}"
cmake --build "$build" --target walk_test_walk -j"$(nproc)" >/dev/null
bin="$build/bin/walk_test_walk"
findings="$build/walk-findings"
mkdir -p "$findings"
export ORMEL_SAMPLE_DIR="$root/sample"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# Fresh seeds: from the clock, far away from the fixed seeds of the test command.
next=$(( ($(date +%s) % 100000) * 1000 + 1000000 ))
end=$(( $(date +%s) + seconds ))
batch=20
walks=0
failed=0
run_batch() {
  local first="$1" log="$findings/walk-$1.log"
  if ORMEL_WALK_FIRST="$first" ORMEL_WALK_COUNT="$batch" "$bin" --gtest_filter=Walk.ChosenSeeds >"$log" 2>&1; then
    rm -f "$log"
  else
    echo "FEHLER in den Läufen ab Startwert $first:"
    sed -n '/^walk seed/,/broken:/p' "$log"
    grep -m3 -E 'ERROR: AddressSanitizer|runtime error' "$log" || true
    echo "(vollständig in $log)"
    return 1
  fi
}
while [ "$(date +%s)" -lt "$end" ]; do
  pids=()
  for _ in $(seq "${ORMEL_WALK_JOBS:-$(nproc)}"); do
    run_batch "$next" &
    pids+=($!)
    next=$((next + batch))
  done
  for p in "${pids[@]}"; do
    if ! wait "$p"; then failed=$((failed + 1)); fi
    walks=$((walks + batch))
  done
done
echo "walk: $walks Läufe, $failed Stapel mit Fehlern"
[ "$failed" -eq 0 ]
