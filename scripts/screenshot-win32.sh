#!/usr/bin/env bash
# Starts the Windows demo under Wine on a virtual X screen, photographs the
# dialog beside Form1 (the spinner next to an up-down control) and Form1
# from that screen and closes each with Escape, as a user would.
#   scripts/screenshot-win32.sh [build-dir] [png] [comparison-png]
#   (defaults: build/win32, build/form1-win32.png, build/compare-win32.png)
#   TOLVANE_WINE_DPI=144 scripts/screenshot-win32.sh   (a screen of 144 DPI)
set -euo pipefail
# shellcheck source=scripts/wine-env.sh
source "$(dirname "$0")/wine-env.sh"
build=$(cd "${1:-$repo_root/build/win32}" && pwd)
out=${2:-$repo_root/build/form1-win32.png}
out=$(cd "$(dirname "$out")" && pwd)/$(basename "$out")
compare_out=${3:-$(dirname "$out")/compare-win32.png}

if [[ -z ${TOLVANE_ON_XVFB:-} ]]; then
  run_on_xvfb "$0" "$build" "$out" "$compare_out"
  exit $?
fi

require_tools import identify xwininfo xdotool
wine_prefix_ready
wine_set_dpi "${TOLVANE_WINE_DPI:-96}"
trap 'wine_set_dpi 96' EXIT
demo=$build/demo/win32/tolvane-demo.exe
require_built "$demo"

wine "$demo" &
demo_pid=$!

# The window is mapped, then placed and painted: shoot until the picture,
# taken where the window is now, has its colours.
shoot() {
  local title=$1 png=$2 margin=8 shot=""
  for _ in $(seq 1 200); do
    geometry=$(window_geometry "$title")
    if [[ -n $geometry ]]; then
      IFS='x+' read -r w h x y <<<"$geometry"
      import -window root -crop "$((w + 2 * margin))x$((h + 2 * margin))+$((x - margin))+$((y - margin))" \
        +repage "$png"
      if [[ $(identify -format '%k' "$png") -gt 8 ]]; then
        # Colour comes with the frame (or is what the window before left
        # there); give the controls their paint and look again.
        sleep 0.5
        import -window root -crop "$((w + 2 * margin))x$((h + 2 * margin))+$((x - margin))+$((y - margin))" \
          +repage "$png"
        if [[ $(identify -format '%k' "$png") -gt 8 ]]; then
          shot=yes
          break
        fi
      fi
    fi
    sleep 0.1
  done
  if [[ -z $shot ]]; then
    echo "$title never appeared painted" >&2
    kill "$demo_pid" 2>/dev/null || true
    exit 1
  fi
  echo "wrote $png"
}

shoot "Spinner and up-down" "$compare_out"
shoot Form1 "$out"
# Both pictures first: once a window is gone, Wine may take the key's
# release for the next one's press. Closing Form1 ends the program.
for title in "Spinner and up-down" Form1; do
  xdotool search --name "^$title\$" windowfocus --sync key Escape 2>/dev/null || true
  sleep 0.3
done
wait_closed "$demo_pid" "the demo did not close on Escape"
wineserver --wait
