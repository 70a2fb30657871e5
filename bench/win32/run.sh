#!/usr/bin/env bash
# Cross-builds the Win32 row with mingw-w64 and runs it under Wine on a
# virtual X screen (the Wine settings of scripts/wine-env.sh).
#   bench/win32/run.sh BUILD_DIR OUT.json
# JOBS compile jobs (default: the number of processors), as in the Makefile.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=scripts/wine-env.sh
source "$here/../../scripts/wine-env.sh"
build=${1:?build directory}
out=${2:?output file}

if [[ -z ${TOLVANE_ON_XVFB:-} ]]; then
  cmake -S "$here" -B "$build" --toolchain "$repo_root/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$build" -j "${JOBS:-$(nproc)}" >/dev/null
  run_on_xvfb "$0" "$build" "$out"
  exit $?
fi

wine_prefix_ready
out_dir=$(cd "$(dirname "$out")" && pwd)
timeout 600 wine "$build/tolvane_bench_win32.exe" "$(winepath -w "$out_dir/$(basename "$out")")"
# The window class's rows, beside OUT.json as OUT-spinner-window.json.
timeout 600 wine "$build/tolvane_bench_spinner_window.exe" \
  "$(winepath -w "$out_dir/$(basename "$out" .json)-spinner-window.json")"
wineserver --wait
