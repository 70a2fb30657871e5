#!/usr/bin/env bash
# Makes the private Wine prefix (build/wineprefix) if it is not made yet.
# `make test-win32` runs it beside the cross build, since making a prefix
# mostly waits on Wine's own services and leaves the cores to the compiler.
#   scripts/wine-prefix.sh
set -euo pipefail
# shellcheck source=scripts/wine-env.sh
source "$(dirname "$0")/wine-env.sh"

if [[ -z ${TOLVANE_ON_XVFB:-} ]]; then
  run_on_xvfb "$0"
  exit $?
fi
wine_prefix_ready
