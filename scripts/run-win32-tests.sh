#!/usr/bin/env bash
# Runs the Windows test executables of a win32 build under Wine on a virtual
# X screen and returns failure if any of them fails.
#   scripts/run-win32-tests.sh [build-dir]   (default: build/win32)
set -euo pipefail
# shellcheck source=scripts/wine-env.sh
source "$(dirname "$0")/wine-env.sh"
build=$(cd "${1:-$repo_root/build/win32}" && pwd)

if [[ -z ${TOLVANE_ON_XVFB:-} ]]; then
  run_on_xvfb "$0" "$build"
  exit $?
fi

wine_prefix_ready
trap 'wine_set_dpi 96; wineserver --wait' EXIT

# Runs one test program at a screen DPI; extra arguments go to the program.
status=0
run_test() {
  local test=$1 dpi=$2
  shift 2
  local exe=$build/tests/$test.exe
  echo "== $test.exe at $dpi DPI (Wine)"
  if [[ ! -f $exe ]]; then
    echo "$exe is not built" >&2
    status=1
    return
  fi
  local log
  log=$(mktemp)
  TOLVANE_EXPECT_DPI=$dpi timeout 600 wine "$exe" --gtest_brief=1 "$@" 2>&1 | tee "$log" || status=1
  # winedbg, having printed the crash, sometimes ends the program with
  # status 0.
  if grep -q '^wine: Unhandled' "$log"; then
    echo "$test.exe crashed" >&2
    status=1
  fi
  rm -f "$log"
}

# The backend's own suite, and the toolkit-free suites of the spine, which
# show that the spinner's Windows build behaves as the Linux one.
wine_set_dpi 96
for test in win32/win32_tests win32_accessible/win32_accessible_tests spinner_window/spinner_window_tests \
  rules/rules_tests spinner/spinner_tests headless/headless_tests; do
  run_test "$test" 96
done
# The installed package, used by a program of its own (tests/package).
echo "== installed package, cross-built consumer (Wine)"
cmake -DBUILD_DIR="$build" -DCONSUMER_DIR="$repo_root/tests/package/win32_consumer" \
  -DWORK_DIR="$build/tests/package-win32" -DTOOLCHAIN="$repo_root/cmake/mingw-w64-x86_64.cmake" \
  -P "$repo_root/tests/package/check_win32_package.cmake" || status=1
# Layout, fonts, Form1, the arrows' looks and the dialog's spinner again on a
# screen of 144 DPI.
wine_set_dpi 144
run_test win32/win32_tests 144 --gtest_filter='Win32Dpi*:SpinnerDpiTest*:Win32Programs*:Form1Test*:Themes/ArrowLookTest*'
run_test spinner_window/spinner_window_tests 144 --gtest_filter='SpinnerWindowDpi*:SpinnerClass*'
exit $status
