#!/usr/bin/env bash
# Lists the longest function definitions of the core (the Qt-free library ormel_core and the
# command-line front end), longest first, with their length in lines from the signature to the
# closing brace. Which files are core is read from the build's compile_commands.json, so the
# list follows the CMake targets; the function ranges come from Universal Ctags.
#   scripts/longest-functions.sh [COUNT] [BUILD_DIR]   (defaults: 15, build)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
count="${1:-15}"
build="${2:-$root/build}"
db="$build/compile_commands.json"
if [ ! -e "$db" ]; then
  echo "Keine compile_commands.json in $build: erst bauen." >&2
  exit 1
fi
python3 - "$db" "$root" <<'PY' | (cd "$root" && xargs ctags -x --_xformat='%{scope}::%N %n %{end} %F' --kinds-c++=f --fields=+nesZ |
import json, sys, os
root = sys.argv[2]
for entry in json.load(open(sys.argv[1])):
    out = entry.get("output") or entry["command"]
    if "ormel_core.dir" in out or "ormel_cli_commands.dir" in out or "ormel-cli.dir" in out:
        print(os.path.relpath(entry["file"], root))
PY
  awk '{ name = $1; sub(/^[^:]*:/, "", name); sub(/^:+/, "", name); gsub(/__anon[0-9a-f]+::/, "", name);
         if (name ~ /::__anon[0-9a-f]+$/) { sub(/::__anon[0-9a-f]+$/, "", name); name = "lambda in " name }
         printf "%5d  %-40s %s:%d\n", $3 - $2 + 1, name, $4, $2 }' | sort -rn | head -n "$count")
