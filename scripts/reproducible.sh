#!/usr/bin/env bash
# Shows that the Debian package is reproducible: builds the same commit twice, from two folders
# of different names and depths, with the same SOURCE_DATE_EPOCH, makes the package of each
# with cpack as the README says, and compares the two byte for byte. Ends with status 0 when they
# are identical, 1 when they differ (then lists what differs, through diffoscope where it is
# installed).
#   scripts/reproducible.sh [COMMIT]     (default HEAD; SOURCE_DATE_EPOCH defaults to its time)
# No compiler cache is used, so that both builds are really made from the sources.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
commit=$(git -C "$root" rev-parse --verify "${1:-HEAD}^{commit}")
export SOURCE_DATE_EPOCH="${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct "$commit")}"
jobs="${ORMEL_JOBS:-$(nproc)}"
unset CMAKE_CXX_COMPILER_LAUNCHER CMAKE_C_COMPILER_LAUNCHER
export CCACHE_DISABLE=1 LC_ALL=C.UTF-8 TZ=UTC
umask 022
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Builds the commit in folder $1 and copies its package to $2.
build_in() {
  local dir=$1 out=$2
  mkdir -p "$dir"
  git -C "$root" archive "$commit" | tar -x -C "$dir"
  cmake -S "$dir" -B "$dir/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORMEL_TESTS=OFF -DORMEL_BENCH=OFF \
    >"$dir.configure.log" 2>&1 || { cat "$dir.configure.log" >&2; return 1; }
  cmake --build "$dir/build" -j"$jobs" >"$dir.build.log" 2>&1 || { tail -n 40 "$dir.build.log" >&2; return 1; }
  (cd "$dir/build" && cpack -G DEB) >"$dir.cpack.log" 2>&1 || { cat "$dir.cpack.log" >&2; return 1; }
  cp "$dir"/build/ormel_*.deb "$out"
}

echo "Commit $commit, SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH ($(date -u -d "@$SOURCE_DATE_EPOCH" '+%F %T') UTC)"
first=$tmp/a/ormel
second=$tmp/zweiter-ordner/tiefer/quelltext-von-ormel
echo "Erster Bau in $first"
build_in "$first" "$tmp/erstes.deb"
echo "Zweiter Bau in $second"
build_in "$second" "$tmp/zweites.deb"

(cd "$tmp" && sha256sum erstes.deb zweites.deb && ls -l erstes.deb zweites.deb | awk '{ print $5, $NF }')
if cmp -s "$tmp/erstes.deb" "$tmp/zweites.deb"; then
  echo "Die beiden Pakete sind Byte für Byte gleich: $(basename "$first"/build/ormel_*.deb)"
  exit 0
fi
echo "Die beiden Pakete unterscheiden sich:"
if command -v diffoscope >/dev/null; then
  diffoscope "$tmp/erstes.deb" "$tmp/zweites.deb" | head -n 200 || true
else
  for n in 1 2; do
    d=$tmp/x$n
    mkdir -p "$d"
    deb=$tmp/erstes.deb
    [ $n = 1 ] || deb=$tmp/zweites.deb
    dpkg-deb -x "$deb" "$d/data"
    dpkg-deb -e "$deb" "$d/control"
    dpkg-deb -c "$deb" >"$d/list"
  done
  diff "$tmp/x1/list" "$tmp/x2/list" || true
  diff -r "$tmp/x1/control" "$tmp/x2/control" || true
  diff -rq "$tmp/x1/data" "$tmp/x2/data" || true
fi
exit 1
