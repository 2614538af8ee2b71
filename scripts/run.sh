#!/usr/bin/env bash
# Builds Ormel and starts it on a fresh working copy of the sample start directory.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
work="${ORMEL_WORKDIR:-$HOME/ormel-start}"
if [ ! -d "$work" ]; then
  mkdir -p "$work"
  cp -r "$root/sample/." "$work/"
  echo "Arbeitskopie der Beispieldaten angelegt: $work"
fi
cd "$work"
exec "$root/build/bin/ormel" "$@"
