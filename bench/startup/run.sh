#!/usr/bin/env bash
# Start-up benchmark: tovarun.exe against a plain Win32 program with the same
# windowed controls and against an empty window, under Wine + Xvfb, then the
# release executable's size and the DLLs it imports.
#
#   bench/startup/run.sh [build folder to time] [runs] [release build folder] [earlier exe]
#
# Defaults: the release build, build/win64 (give build/win32 to time the
# build for 32-bit Windows); 41 runs; the release for the size and imports. An
# earlier tovarun.exe (a copy kept from before a change) runs in the same
# rounds as "earlier", so a change is measured side by side with its base.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo=$(cd "$here/../.." && pwd)
source "$repo/scripts/common.sh"
source "$repo/scripts/wine-env.sh"
build=$(cd "${1:-$repo/build/win64}" && pwd)
runs=${2:-41}
release=${3:-$repo/build/win64}
earlier=()
[ -n "${4:-}" ] && earlier=("earlier=$(cd "$(dirname "$4")" && pwd)/$(basename "$4")")

export WINEPREFIX=${WINEPREFIX:-$build/wineprefix}
prepare_wineprefix "$WINEPREFIX"

ninja -C "$build" tovarun plain_window empty_window startup_bench >/dev/null
tovarun=$build/app/tovarun.exe
plain=$build/bench/startup/plain_window.exe
empty=$build/bench/startup/empty_window.exe

echo "=== start-up: CreateProcess until the window is visible and input-idle ==="
xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$tovarun_wine" "$build/bench/startup/startup_bench.exe" "$runs" \
  tovarun="$tovarun" plain="$plain" empty="$empty" "${earlier[@]}"

report_exe() { # report_exe LABEL EXE OBJDUMP
  [ -f "$2" ] || { echo "$1: $2 not built"; return; }
  echo "=== $1: $2 ==="
  echo "size: $(stat -c %s "$2") bytes ($(( ($(stat -c %s "$2") + 1023) / 1024 )) KB)"
  echo "imported DLLs:"
  "$3" -p "$2" | grep 'DLL Name' | sed 's/^[[:space:]]*DLL Name: /  /' | sort -f
}
report_exe "release exe" "$release/app/tovarun.exe" x86_64-w64-mingw32-objdump
[ "$tovarun" -ef "$release/app/tovarun.exe" ] ||
  report_exe "timed exe" "$tovarun" x86_64-w64-mingw32-objdump
