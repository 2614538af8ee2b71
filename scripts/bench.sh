#!/usr/bin/env bash
# Builds every benchmark of bench/ in Release and runs them all, then prints one table:
# benchmark, time per iteration (wall clock) and CPU time per iteration.
#   scripts/bench.sh [FILTER]   FILTER is a regular expression on benchmark names (default: all)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
filter="${1:-.}"
build="$root/build-bench"
# GCC 12 reports -Wrestrict wrongly for "text" + std::string once Release inlines it (GCC bug
# 105329); the warning stays on in every other build.
extra=""
compiler="${CXX:-c++}"
if ! "$compiler" --version 2>/dev/null | grep -qi clang && [[ "$("$compiler" -dumpversion 2>/dev/null)" == 12* ]]; then
  extra="-Wno-restrict"
fi
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DORMEL_BENCH=ON -DORMEL_TESTS=OFF \
  -DORMEL_SANITIZE=OFF -DORMEL_FUZZ=OFF -DCMAKE_CXX_FLAGS="$extra" >/dev/null
targets=()
for src in "$root"/bench/bench_*.cpp; do
  [ -e "$src" ] || continue
  targets+=("$(basename "$src" .cpp)")
done
if [ ${#targets[@]} -eq 0 ]; then
  echo "Keine Benchmarks in bench/ gefunden." >&2
  exit 1
fi
cmake --build "$build" -j"$(nproc)" --target "${targets[@]}" >/dev/null
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
status=0
for t in "${targets[@]}"; do
  bin="$(find "$build" -type f -name "$t" -perm -u+x | head -1)"
  if [ -z "$bin" ]; then
    echo "$t: nicht gebaut" >&2; status=1; continue
  fi
  # The benchmarks find the sample data relative to the source tree.
  if ! (cd "$root" && "$bin" --benchmark_filter="$filter" --benchmark_color=false >"$work/$t.out" 2>"$work/$t.err"); then
    echo "$t: FEHLER" >&2; cat "$work/$t.err" >&2; status=1
  fi
done
printf '%-44s %18s %18s\n' "Benchmark" "Zeit je Durchlauf" "CPU je Durchlauf"
printf '%-44s %18s %18s\n' "---------" "-----------------" "----------------"
for t in "${targets[@]}"; do
  [ -s "$work/$t.out" ] || continue
  # Console rows: name, time, unit, CPU time, unit, iterations, counters...; the rows of the
  # complexity fits (unit "N", "N^2" ...) and the headers are left out.
  awk '$3 ~ /^(ns|us|ms|s)$/ && $5 ~ /^(ns|us|ms|s)$/ {
         printf "%-44s %15s %-2s %15s %-2s\n", $1, $2, $3, $4, $5
       }' "$work/$t.out"
done
exit $status
