#!/usr/bin/env bash
# Starts the Windows spinner-states program under Wine on a virtual X
# screen, holds the second spinner's top arrow down with the pointer,
# photographs the window and lets go, then closes it with Escape.
#   scripts/screenshot-win32-states.sh [build-dir] [png]
#   (defaults: build/win32, build/spinner-states-win32.png)
set -euo pipefail
# shellcheck source=scripts/wine-env.sh
source "$(dirname "$0")/wine-env.sh"
build=$(cd "${1:-$repo_root/build/win32}" && pwd)
out=${2:-$repo_root/build/spinner-states-win32.png}
out=$(cd "$(dirname "$out")" && pwd)/$(basename "$out")

if [[ -z ${TOLVANE_ON_XVFB:-} ]]; then
  run_on_xvfb "$0" "$build" "$out"
  exit $?
fi

require_tools import xwininfo xdotool winepath
wine_prefix_ready
program=$build/demo/win32/tolvane-states.exe
require_built "$program"

arrow_file=$(mktemp)
trap 'rm -f "$arrow_file"' EXIT
wine "$program" "$(winepath -w "$arrow_file")" &
program_pid=$!

geometry=""
for _ in $(seq 1 200); do
  geometry=$(window_geometry "Spinner states")
  [[ -n $geometry && -s $arrow_file ]] && break
  sleep 0.1
done
if [[ -z $geometry || ! -s $arrow_file ]]; then
  echo "the spinner states window never appeared" >&2
  kill "$program_pid" 2>/dev/null || true
  exit 1
fi
sleep 0.5
IFS='x+' read -r w h x y <<<"$geometry"
read -r arrow_x arrow_y <"$arrow_file"
margin=8
crop="$((w + 2 * margin))x$((h + 2 * margin))+$((x - margin))+$((y - margin))"

xdotool mousemove "$arrow_x" "$arrow_y" mousedown 1
sleep 0.3
import -window root -crop "$crop" +repage "$out"
xdotool mouseup 1 mousemove 0 0
echo "wrote $out"

xdotool search --name '^Spinner states$' windowfocus --sync key Escape 2>/dev/null || true
wait_closed "$program_pid" "the states window did not close on Escape"
wineserver --wait
