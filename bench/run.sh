#!/usr/bin/env bash
# Runs every benchmark program of a build, counts each case's instructions
# under callgrind and prints the one table of ratios (bench_report).
#   bench/run.sh BUILD_DIR [--smoke]
# --smoke runs each case for a moment and each count loop natively, only to
# show that nothing has rotted; its numbers mean nothing.
set -euo pipefail
build=$(cd "${1:?build directory}" && pwd)
smoke=${2:-}
here=$(cd "$(dirname "$0")" && pwd)
out="$build/bench-results"
rm -rf "$out"
mkdir -p "$out"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
export XDG_RUNTIME_DIR="$out/runtime"
mkdir -m 700 -p "$XDG_RUNTIME_DIR"

if [[ $smoke == --smoke ]]; then
  timing=(--benchmark_min_time=0.001)
  process_runs=1
else
  timing=(--benchmark_min_time=0.2 --benchmark_repetitions=5 --benchmark_report_aggregates_only=true)
  process_runs=15
fi

results=()
: >"$out/counts.tsv"
for program in tolvane_bench_headless tolvane_bench_qt; do
  binary="$build/bench/$program"
  [[ -x $binary ]] || continue
  echo "timing $program" >&2
  "$binary" "${timing[@]}" --benchmark_out="$out/$program.json" --benchmark_out_format=json \
    >"$out/$program.txt" 2>&1 || { cat "$out/$program.txt" >&2; exit 1; }
  results+=("$out/$program.json")

  # Qt cases cost far more per step; fewer steps keep valgrind's run short.
  steps=2000
  [[ $program == tolvane_bench_qt ]] && steps=100
  while IFS= read -r name; do
    if [[ $smoke == --smoke ]]; then
      "$binary" --count "$name" 3 >/dev/null 2>&1 || { echo "count loop failed: $name" >&2; exit 1; }
      continue
    fi
    echo "counting $name" >&2
    valgrind --tool=callgrind --instr-atstart=no --collect-atstart=no \
      --callgrind-out-file="$out/callgrind.out" "$binary" --count "$name" "$steps" \
      >/dev/null 2>"$out/valgrind.log" || { cat "$out/valgrind.log" >&2; exit 1; }
    total=$(awk '/^totals:/ { print $2 }' "$out/callgrind.out")
    printf '%s\t%s\n' "$name" "$(awk -v t="$total" -v n="$steps" 'BEGIN { printf "%.1f", t / n }')" \
      >>"$out/counts.tsv"
  done < <("$binary" --list 2>/dev/null)
done

if [[ -x $build/bench/tolvane_bench_process && -x $build/demo/qt/tolvane-demo ]]; then
  echo "timing the whole process" >&2
  "$build/bench/tolvane_bench_process" "$process_runs" "$out/process.json" \
    "$build/demo/qt/tolvane-demo" "$build/bench/tolvane_bench_qt_peer" 2>"$out/process.log" ||
    { cat "$out/process.log" >&2; exit 1; }
  results+=("$out/process.json")
fi

# The Win32 row: its own cross build, run under Wine, when both are here.
if [[ $smoke != --smoke ]] && command -v wine >/dev/null && command -v xvfb-run >/dev/null &&
  command -v x86_64-w64-mingw32-g++ >/dev/null; then
  echo "timing the Win32 row under Wine" >&2
  if bash "$here/win32/run.sh" "$build/win32-bench" "$out/win32.json" >"$out/win32.log" 2>&1; then
    results+=("$out/win32.json")
  else
    echo "the Win32 row did not run (see $out/win32.log)" >&2
  fi
fi

"$build/bench/tolvane_bench_report" --counts "$out/counts.tsv" "${results[@]}"
