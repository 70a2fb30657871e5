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
# The backend's own suite, and the toolkit-free suites of the spine, which
# show that the spinner's Windows build behaves as the Linux one.
tests=(win32/win32_tests rules/rules_tests spinner/spinner_tests headless/headless_tests)
status=0
for test in "${tests[@]}"; do
  exe=$build/tests/$test.exe
  echo "== $test.exe (Wine)"
  if [[ ! -f $exe ]]; then
    echo "$exe is not built" >&2
    status=1
    continue
  fi
  timeout 600 wine "$exe" --gtest_brief=1 || status=1
done
wineserver --wait
exit $status
