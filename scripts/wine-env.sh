# Sourced by the Wine scripts: a private Wine prefix under build/ and the
# settings every run uses. Installs nothing (see install-deps.sh).
# shellcheck shell=bash

repo_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export WINEPREFIX=${WINEPREFIX:-$repo_root/build/wineprefix}
export WINEDEBUG=-all
export WINEARCH=win64
# No Mono or Gecko installer: their dialogs would wait forever on Xvfb.
export WINEDLLOVERRIDES="mscoree,mshtml="

# Stops when one of the named tools is not installed.
require_tools() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || {
      echo "$tool is missing: run scripts/install-deps.sh" >&2
      exit 1
    }
  done
}
require_tools wine wineserver wineboot xvfb-run xauth

# Stops when the program is not built.
require_built() {
  [[ -f $1 ]] || {
    echo "$1 is not built" >&2
    exit 1
  }
}

# A window's place on the X screen as xwininfo reports it, WxH+X+Y; empty
# while no window has that title.
window_geometry() {
  xwininfo -root -tree | awk -v name="\"$1\"" 'index($0, name) { print $(NF-1); exit }'
}

# Gives a program that was told to close five seconds to end; if it is
# still running, kills it and stops with the message. Its status is the
# script's.
wait_closed() {
  local pid=$1 message=$2
  for _ in $(seq 1 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    echo "$message" >&2
    kill "$pid"
    exit 1
  fi
  wait "$pid"
}

# Creates the prefix on first use. The marker is written last, so a first
# run that was cut short starts again from a clean prefix.
wine_prefix_ready() {
  local marker=$WINEPREFIX/.tolvane-ready
  [[ -f $marker ]] && {
    wine_crash_report_ready
    return 0
  }
  echo "Creating the Wine prefix $WINEPREFIX (the first time takes a while)..."
  rm -rf "$WINEPREFIX"
  mkdir -p "$(dirname "$WINEPREFIX")"
  timeout 600 wineboot --init
  timeout 600 wineserver --wait
  # Without a window manager, Wine would wait for one on every window it
  # hides; unmanaged windows draw their own frames instead.
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null
  timeout 600 wineserver --wait
  touch "$marker"
  wine_crash_report_ready
}

# A crashing program prints winedbg's backtrace and module list (the
# prefix's AeDebug debugger is `winedbg --auto`) and ends, where the crash
# dialog would wait on Xvfb until the run's timeout. Kept apart from the
# prefix's marker so that prefixes made before it get it too.
wine_crash_report_ready() {
  local marker=$WINEPREFIX/.tolvane-crash-report
  [[ -f $marker ]] && return 0
  wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null
  timeout 600 wineserver --wait
  touch "$marker"
}

# Sets the screen's DPI (Wine's LogPixels) for the programs started after
# it. The prefix keeps it, so every run names the DPI it wants.
wine_set_dpi() {
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null
}

# Runs a command on a private virtual X screen unless already on one.
run_on_xvfb() {
  if [[ -n ${TOLVANE_ON_XVFB:-} ]]; then
    "$@"
  else
    TOLVANE_ON_XVFB=1 xvfb-run -a -s "-screen 0 1024x768x24" "$@"
  fi
}
