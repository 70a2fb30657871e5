#!/usr/bin/env bash
# Runs every fuzz target for a bounded time on its seed corpus, as many at
# once as there are cores. New inputs go to a scratch corpus in the build
# tree; the seeds under fuzz/corpus/ are only read. Fails when a target
# finds a fault, and shows the fault and the input that caused it.
#   fuzz/run.sh BUILD_DIR [SECONDS_EACH]
set -euo pipefail
build=$(cd "${1:?build directory}" && pwd)
seconds=${2:-60}
here=$(cd "$(dirname "$0")" && pwd)
targets=(parse_entry property_text property_set event_sequence)
# Built where the fuzz build has Qt.
[[ -x "$build/fuzz/fuzz_qt_event_sequence" ]] && targets+=(qt_event_sequence)
parallel=$(nproc)
(( parallel > ${#targets[@]} )) && parallel=${#targets[@]}

out="$build/fuzz-runs"
rm -rf "$out"
mkdir -p "$out"

run_one() {
  local target=$1
  set +e
  mkdir -p "$out/$target/corpus"
  LSAN_OPTIONS="suppressions=$here/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}" \
    "$build/fuzz/fuzz_$target" \
    -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2560 \
    -artifact_prefix="$out/$target/" \
    "$out/$target/corpus" "$here/corpus/$target" >"$out/$target/log" 2>&1
  echo $? >"$out/$target/status"
}

for target in "${targets[@]}"; do
  while (( $(jobs -rp | wc -l) >= parallel )); do wait -n || true; done
  run_one "$target" &
done
wait

failed=0
for target in "${targets[@]}"; do
  if [[ $(cat "$out/$target/status" 2>/dev/null) == 0 ]]; then
    echo "fuzz $target: $(grep -E '^Done [0-9]+ runs' "$out/$target/log" || echo 'finished')"
  else
    failed=1
    echo "fuzz $target: FAULT FOUND"
    # The broken property with the steps before it, or the sanitizer's report.
    awk '/what\(\)|runtime error|ERROR: (Address|Leak)Sanitizer/ { show = 40 }
         /ERROR: libFuzzer: deadly signal/ { show = 0 }
         show > 0 { print "  " $0; show-- }' "$out/$target/log" | head -60
    ls "$out/$target"/crash-* "$out/$target"/leak-* "$out/$target"/timeout-* \
      "$out/$target"/oom-* 2>/dev/null | sed 's/^/  input: /' || true
    echo "  full log: $out/$target/log"
  fi
done
exit "$failed"
