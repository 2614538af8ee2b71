#!/usr/bin/env bash
# Draws the floors of the source tree (cmake/floors.cmake) from the build's own dependency graph:
# CMake's --graphviz output of the floor targets, drawn with Graphviz into docs/floors.svg, the
# highest floor at the top and an arrow from each floor to every floor it stands on directly.
# Needs cmake and dot (Debian package graphviz); the picture is committed, so the build and the
# tests do not need them.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
command -v dot >/dev/null || { echo "dot fehlt: apt-get install graphviz" >&2; exit 1; }
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
# One graph of the whole build, no graphs per target.
printf 'set(GRAPHVIZ_GENERATE_PER_TARGET FALSE)\nset(GRAPHVIZ_GENERATE_DEPENDERS FALSE)\n' \
  >"$tmp/CMakeGraphVizOptions.cmake"
cmake -S "$root" -B "$tmp" -DORMEL_FLOORS_ONLY=ON --graphviz="$tmp/floors.dot" >/dev/null
# The picture shows the floors only: no legend of target kinds, no prefix of the target names.
awk '/^subgraph clusterLegend/ { skip = 1 } skip && /^}/ { skip = 0; next } !skip' "$tmp/floors.dot" |
  sed -e 's/floor_//g' -e 's/shape = pentagon/shape = box/' -e 's/ \[ style = dashed \]//' \
    >"$tmp/drawn.dot"
dot -Tsvg "$tmp/drawn.dot" -o "$root/docs/floors.svg"
echo "docs/floors.svg"
