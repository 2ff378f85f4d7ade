# Shared by scripts/run and scripts/test: paths and the Wine set-up.
# shellcheck shell=bash
repo_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# build_preset NAME: configure and build one CMake preset.
build_preset() {
  cmake --preset "$1" >/dev/null && cmake --build --preset "$1"
}

# prepare_wineprefix DIR: create the prefix once, then wait for the wineserver
# to end, or the first program started under xvfb-run shows no windows.
prepare_wineprefix() {
  local prefix=$1
  source "$repo_root/scripts/wine-env.sh"
  if [ ! -f "$prefix/system.reg" ]; then
    echo "Creating Wine prefix $prefix (takes about 20 s)..."
    mkdir -p "$prefix"
    WINEPREFIX="$prefix" "$tovarun_wine" wineboot -i >/dev/null 2>&1 || true
  fi
  # The virtual screen has no window manager: Wine then draws the captions and
  # frames itself, so dialogs show their title bar and close box as on Windows.
  if ! grep -q '"Decorated"="N"' "$prefix/user.reg" 2>/dev/null; then
    WINEPREFIX="$prefix" "$tovarun_wine" reg add 'HKCU\Software\Wine\X11 Driver' \
      /v Decorated /d N /f >/dev/null 2>&1 || true
  fi
  # Caption buttons are glyphs of the Marlett font, which the 64-bit loader
  # alone does not find among Wine's own fonts.
  local marlett=/usr/share/wine/fonts/marlett.ttf
  if [ -f "$marlett" ] && [ -d "$prefix/drive_c/windows/Fonts" ]; then
    cp -n "$marlett" "$prefix/drive_c/windows/Fonts/" 2>/dev/null || true
  fi
  # Chinese, Japanese and Korean text: Wine's text layout falls back to the
  # East Asian fonts of Windows by name, which a Linux machine lacks; they are
  # replaced by an installed font that has those scripts.
  # (Wine's own list of the fonts it found names the font too: the check looks
  # for a replacement.)
  local cjk_font="WenQuanYi Micro Hei"
  if fc-list | grep -q "$cjk_font" &&
    ! grep -q "^\"SimSun\"=\"$cjk_font\"" "$prefix/user.reg" 2>/dev/null; then
    local name
    for name in "Microsoft JhengHei" "Microsoft JhengHei UI" "Microsoft YaHei" \
      "Microsoft YaHei UI" "MS UI Gothic" "MS Gothic" "SimSun" "MingLiU" "PMingLiU" \
      "Gulim" "Malgun Gothic" "Yu Gothic UI"; do
      WINEPREFIX="$prefix" "$tovarun_wine" reg add 'HKCU\Software\Wine\Fonts\Replacements' \
        /v "$name" /d "$cjk_font" /f >/dev/null 2>&1 || true
    done
  fi
  WINEPREFIX="$prefix" wineserver -w || true
}

# start_virtual_screen WORKDIR: starts Xvfb (1280x1024, white root) on a free
# display; sets DISPLAY and xvfb_pid. Xvfb writes its display number into
# WORKDIR/display once it accepts clients; its messages go to WORKDIR/xvfb.log.
start_virtual_screen() {
  local work=$1
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -wr -nolisten tcp 3>"$work/display" \
    >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
  done
  if [ ! -s "$work/display" ]; then
    echo "The virtual screen did not start:" >&2
    cat "$work/xvfb.log" >&2
    return 1
  fi
  DISPLAY=":$(head -n1 "$work/display")"
  export DISPLAY
}
