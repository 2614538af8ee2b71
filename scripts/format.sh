#!/usr/bin/env bash
# Formats the C++ files of the tree with clang-format in the style of .clang-format:
#   scripts/format.sh           formats every file in place
#   scripts/format.sh --check   changes nothing; fails, naming each file that is not formatted
#                               and the command that formats it (the test format_of_the_tree)
# The files are those of every floor in cmake/floors.cmake and of tests/, bench/ and fuzz/.
# CLANG_FORMAT names another clang-format program.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
clang_format="${CLANG_FORMAT:-clang-format}"
if ! command -v "$clang_format" >/dev/null; then
  echo "$clang_format fehlt; scripts/setup.sh installiert es." >&2
  exit 1
fi
mode="${1:-fix}"
if [ "$mode" != fix ] && [ "$mode" != --check ]; then
  echo "Aufruf: scripts/format.sh [--check]" >&2
  exit 2
fi

folders=($(sed -n 's/^ormel_floor(\([a-z0-9_]*\).*/\1/p' cmake/floors.cmake) tests bench fuzz)
mapfile -t files < <(find "${folders[@]}" -type f \( -name '*.h' -o -name '*.cpp' \) | LC_ALL=C sort)

if [ "$mode" = fix ]; then
  "$clang_format" -i --style=file "${files[@]}"
  exit 0
fi
# One run over every file; each unformatted file is reported once.
status=0
report="$("$clang_format" --dry-run --Werror --ferror-limit=1 --style=file "${files[@]}" 2>&1)" || status=$?
unformatted="$(sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' <<<"$report" |
  LC_ALL=C sort -u)"
if [ "$status" != 0 ] && [ -z "$unformatted" ]; then
  echo "$report" >&2
  echo "$clang_format ist gescheitert." >&2
  exit 1
fi
if [ -n "$unformatted" ]; then
  count="$(wc -l <<<"$unformatted")"
  echo "Nicht formatiert ($count Dateien):"
  sed 's/^/  /' <<<"$unformatted"
  echo "Formatieren mit: scripts/format.sh"
  exit 1
fi
echo "Alle ${#files[@]} Dateien sind formatiert."
