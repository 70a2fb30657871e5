#!/usr/bin/env bash
# Starts the Windows demo under Wine on a virtual X screen, photographs
# Form1 from that screen and closes the demo with Escape, as a user would.
#   scripts/screenshot-win32.sh [build-dir] [png]
#   (defaults: build/win32, build/form1-win32.png)
#   TOLVANE_WINE_DPI=144 scripts/screenshot-win32.sh   (a screen of 144 DPI)
set -euo pipefail
# shellcheck source=scripts/wine-env.sh
source "$(dirname "$0")/wine-env.sh"
build=$(cd "${1:-$repo_root/build/win32}" && pwd)
out=${2:-$repo_root/build/form1-win32.png}
out=$(cd "$(dirname "$out")" && pwd)/$(basename "$out")

if [[ -z ${TOLVANE_ON_XVFB:-} ]]; then
  run_on_xvfb "$0" "$build" "$out"
  exit $?
fi

for tool in import identify xwininfo xdotool; do
  command -v "$tool" >/dev/null || {
    echo "$tool is missing: run scripts/install-deps.sh" >&2
    exit 1
  }
done
wine_prefix_ready
wine_set_dpi "${TOLVANE_WINE_DPI:-96}"
trap 'wine_set_dpi 96' EXIT
demo=$build/demo/win32/tolvane-demo.exe
[[ -f $demo ]] || {
  echo "$demo is not built" >&2
  exit 1
}

wine "$demo" &
demo_pid=$!

# Form1's place as xwininfo reports it: WxH+X+Y.
form1_geometry() {
  xwininfo -root -tree | awk '/"Form1"/ { print $(NF-1); exit }'
}

# The window is mapped, then placed and painted: shoot until the picture,
# taken where the window is now, has its colours.
margin=8
shot=""
for _ in $(seq 1 200); do
  geometry=$(form1_geometry)
  if [[ -n $geometry ]]; then
    IFS='x+' read -r w h x y <<<"$geometry"
    import -window root -crop "$((w + 2 * margin))x$((h + 2 * margin))+$((x - margin))+$((y - margin))" \
      +repage "$out"
    if [[ $(identify -format '%k' "$out") -gt 8 ]]; then
      # Colour comes with the frame; give the controls their paint too.
      sleep 0.5
      import -window root -crop "$((w + 2 * margin))x$((h + 2 * margin))+$((x - margin))+$((y - margin))" \
        +repage "$out"
      shot=yes
      break
    fi
  fi
  sleep 0.1
done
if [[ -z $shot ]]; then
  echo "Form1 never appeared painted" >&2
  kill "$demo_pid" 2>/dev/null || true
  exit 1
fi
echo "wrote $out"

xdotool search --name '^Form1$' windowfocus --sync key Escape 2>/dev/null || true
for _ in $(seq 1 50); do
  kill -0 "$demo_pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$demo_pid" 2>/dev/null; then
  echo "the demo did not close on Escape" >&2
  kill "$demo_pid"
  exit 1
fi
wait "$demo_pid"
wineserver --wait
