# Picks the Wine loader and sets the Wine settings of the tests.
# shellcheck shell=bash
# Some machines (and sandboxes) cannot execute 32-bit Linux programs at all;
# there only the 64-bit loader works and 32-bit Windows programs cannot run.
export WINEDEBUG=${WINEDEBUG:--all}
# A crash ends the program at once instead of waiting in the Wine debugger.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-"mscoree,mshtml=;winemenubuilder.exe=d;winedbg.exe=d"}
if /usr/lib/wine/wine --version >/dev/null 2>&1; then
  tovarun_wine=wine
  tovarun_runs_32bit=1
else
  tovarun_wine=/usr/lib/wine/wine64
  export WINELOADER=/usr/lib/wine/wine64
  tovarun_runs_32bit=0
fi
