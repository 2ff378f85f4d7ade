#!/usr/bin/env bash
# The gathering of the programs offered by name, under Wine: 300 Start menu
# shortcuts and 3000 files in PATH folders by default (see programs_bench.cpp).
#
#   bench/programs/run.sh [build folder] [runs] [shortcuts] [path files] [named]
#
# Defaults: build/win64 (the release); 21 runs; 300 shortcuts; 3000 files;
# named 0 (1: every shortcut named by its folder's desktop.ini).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo=$(cd "$here/../.." && pwd)
source "$repo/scripts/common.sh"
source "$repo/scripts/wine-env.sh"
build=$(cd "${1:-$repo/build/win64}" && pwd)
runs=${2:-21}
shortcuts=${3:-300}
files=${4:-3000}
named=${5:-0}

export WINEPREFIX=${WINEPREFIX:-$build/wineprefix}
prepare_wineprefix "$WINEPREFIX"
ninja -C "$build" programs_bench >/dev/null
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
"$tovarun_wine" "$build/bench/programs/programs_bench.exe" "$shortcuts" "$files" "$runs" "$named"
