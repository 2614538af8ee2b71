#!/usr/bin/env bash
# Builds Ormel and runs the whole test suite: once in the normal build, once more with
# AddressSanitizer and UndefinedBehaviorSanitizer (skip that run with ORMEL_NO_SANITIZE=1).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
jobs="$(nproc)"
cd "$root/build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$jobs" --timeout 300
if [ "${ORMEL_NO_SANITIZE:-0}" != 1 ]; then
  echo "== Testlauf mit Sanitizern =="
  cmake -S "$root" -B "$root/build-asan" -DCMAKE_BUILD_TYPE=Debug -DORMEL_SANITIZE=ON -DORMEL_BENCH=OFF >/dev/null
  cmake --build "$root/build-asan" -j"$jobs"
  cd "$root/build-asan"
  # Leaks inside the system's font and graphics libraries are not ours to fix.
  export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$jobs" --timeout 600
fi
if [ "${ORMEL_NO_FUZZ:-0}" != 1 ] && command -v clang++ >/dev/null; then
  echo "== Kurzlauf der Fuzzer =="
  ORMEL_FUZZ_RUNS="${ORMEL_FUZZ_RUNS:-3000}" "$root/scripts/fuzz.sh"
fi
