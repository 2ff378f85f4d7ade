#!/usr/bin/env bash
# Wait benchmark: tovarun.exe waiting in wait mode on a sleeping helper, its
# own wait against the 10 ms waits (polling, and on process and queue), under
# Wine + Xvfb.
#
#   bench/wait/run.sh [build folder] [cpu runs] [wait s] [latency runs]
#
# Defaults: build/win64; 5 runs of a 10 s wait each; 25 more short runs for
# the time from the helper's end to the window closing.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo=$(cd "$here/../.." && pwd)
source "$repo/scripts/common.sh"
source "$repo/scripts/wine-env.sh"
build=$(cd "${1:-$repo/build/win64}" && pwd)
cpu_runs=${2:-5}
wait_s=${3:-10}
latency_runs=${4:-25}

# A prefix of its own: with no window manager under Xvfb, Wine waits up to 2 s
# for one to take each captioned window off the screen, which would swamp the
# times measured here. Unmanaged windows are hidden at once, as they are under
# a window manager on a desktop.
export WINEPREFIX=${WINEPREFIX:-$build/wineprefix-waitbench}
prepare_wineprefix "$WINEPREFIX"
"$tovarun_wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
wineserver -w

ninja -C "$build" tovarun tovarun_polling tovarun_msgwait10 sleeper wait_bench >/dev/null
xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$tovarun_wine" "$build/bench/wait/wait_bench.exe" "$cpu_runs" "$wait_s" "$latency_runs" \
  sleeper="$build/tests/helpers/sleeper.exe" \
  msgwait="$build/app/tovarun.exe" \
  msgwait10="$build/bench/wait/tovarun_msgwait10.exe" \
  polling="$build/bench/wait/tovarun_polling.exe"
