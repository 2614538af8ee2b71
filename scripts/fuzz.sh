#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each one for SECONDS seconds (default 5)
# on its seed corpus (fuzz/corpus/NAME plus the sample data where it fits).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-5}"
cmake -S "$root" -B "$root/build-fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DORMEL_FUZZ=ON -DORMEL_TESTS=OFF -DORMEL_BENCH=OFF >/dev/null
cmake --build "$root/build-fuzz" --target fuzzers -j"$(nproc)" >/dev/null
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
status=0
for bin in "$root"/build-fuzz/fuzz/fuzz_*; do
  name="$(basename "$bin")"; name="${name#fuzz_}"
  mkdir -p "$work/$name"
  seeds=("$work/$name")
  [ -d "$root/fuzz/corpus/$name" ] && seeds+=("$root/fuzz/corpus/$name")
  if "$bin" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$work/" "${seeds[@]}" >"$work/$name.log" 2>&1; then
    runs="$(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$work/$name.log" | grep -o '[0-9]*$' || echo '?')"
    echo "fuzz $name: ok, $runs Läufe"
  else
    echo "fuzz $name: FEHLER"; tail -40 "$work/$name.log"; status=1
  fi
done
exit $status
