#!/usr/bin/env bash
# Suggestions benchmark under Wine + Xvfb: ranking one keystroke over a
# history of `entries` entries and `programs` programs offered by name, and a
# typed character until the list is on the screen (see suggest_bench.cpp).
#
#   bench/suggest/run.sh [build folder] [runs] [entries] [programs]
#
# Defaults: build/win64 (the release); 201 runs; 10000 entries; 1000 programs.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo=$(cd "$here/../.." && pwd)
source "$repo/scripts/common.sh"
source "$repo/scripts/wine-env.sh"
build=$(cd "${1:-$repo/build/win64}" && pwd)
runs=${2:-201}
entries=${3:-10000}
programs=${4:-1000}

export WINEPREFIX=${WINEPREFIX:-$build/wineprefix}
prepare_wineprefix "$WINEPREFIX"
ninja -C "$build" suggest_bench >/dev/null
# The benchmark writes its tvr.xml beside itself: run a copy in a folder of its own.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$build/bench/suggest/suggest_bench.exe" "$work/"
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
xvfb-run -a -s "-screen 0 1280x1024x24" "$tovarun_wine" "$work/suggest_bench.exe" "$entries" "$runs" "$programs"
