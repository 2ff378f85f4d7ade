#!/usr/bin/env bash
# History benchmarks under Wine + Xvfb:
#  1. start-up: tovarun.exe with 10000 entries in each of its three history
#     lists, the same with 1000 launch records beside them (tvrruns.xml), and
#     the same program with three empty lists, started in turn
#     (CreateProcess until the window is visible and input-idle);
#  2. one AddToHistory on a list of 10000 entries, timed inside the real window.
#
#   bench/history/run.sh [build folder] [runs] [entries]
#
# Defaults: the release build, build/win64 (give build/win32 to time the
# build for 32-bit Windows); 31 runs of each; 10000 entries per list.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo=$(cd "$here/../.." && pwd)
source "$repo/scripts/common.sh"
source "$repo/scripts/wine-env.sh"
build=$(cd "${1:-$repo/build/win64}" && pwd)
runs=${2:-31}
entries=${3:-10000}

export WINEPREFIX=${WINEPREFIX:-$build/wineprefix}
prepare_wineprefix "$WINEPREFIX"
ninja -C "$build" tovarun startup_bench history_bench >/dev/null

bench=$build/bench/history/history_bench.exe
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
mkdir -p "$data/full" "$data/empty" "$data/records"
"$tovarun_wine" "$bench" --write "Z:$data/full/tvr.xml" "$entries"
"$tovarun_wine" "$bench" --write "Z:$data/empty/tvr.xml" 0
# 1000 launch records, as many as the box keeps.
{
  printf '<?xml version="1.0" encoding="utf-8" ?>\n<tvrruns version="1">'
  for i in $(seq 0 999); do
    printf '<launch program="C:\\Program Files\\Tool\\tool%04d.exe" params="-x %d" workingdir="C:\\Temp" count="%d" last="2026-12-%02dT10:00:00Z"></launch>\n' \
      "$i" "$i" $((i % 10 + 1)) $((i % 28 + 1))
  done
  printf '</tvrruns>\n'
} >"$data/records/tvrruns.xml"
# Programs started without a display leave a wineserver whose windows never
# show under xvfb-run: let it end first.
wineserver -w
echo "history files: $(stat -c %s "$data/full/tvr.xml") bytes with $entries entries per list," \
  "$(stat -c %s "$data/empty/tvr.xml") bytes empty"

echo "=== start-up: $entries entries per list (and 1000 launch records) against empty lists ==="
xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$tovarun_wine" "$build/bench/startup/startup_bench.exe" "$runs" \
  "full=$build/app/tovarun.exe+$data/full/tvr.xml" \
  "records=$build/app/tovarun.exe+$data/full/tvr.xml+$data/records/tvrruns.xml" \
  "empty=$build/app/tovarun.exe+$data/empty/tvr.xml"

echo "=== AddToHistory on a list of $entries ==="
xvfb-run -a -s "-screen 0 1280x1024x24" "$tovarun_wine" "$bench" "$entries"
