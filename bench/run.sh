#!/usr/bin/env bash
# Runs every benchmark program of a build, counts each case's instructions
# under callgrind and prints the one table of ratios and goals (bench_report).
#   bench/run.sh BUILD_DIR [--smoke]
# --smoke runs each case for a moment and each count loop natively, only to
# show that nothing has rotted; its numbers mean nothing. JOBS callgrind
# runs go at once (default: the number of processors).
set -euo pipefail
build=$(cd "${1:?build directory}" && pwd)
smoke=${2:-}
here=$(cd "$(dirname "$0")" && pwd)
jobs=${JOBS:-$(nproc)}
out="$build/bench-results"
rm -rf "$out"
mkdir -p "$out/counts"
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

# Counts one case: bench/run.sh's own helper, run JOBS at a time by xargs.
#   count_case BINARY STEPS NAME
count_case() {
  local binary=$1 steps=$2 name=$3
  local file
  file="$out/counts/$(printf '%s' "$name" | tr -c 'A-Za-z0-9' '_')"
  valgrind --tool=callgrind --instr-atstart=no --collect-atstart=no \
    --callgrind-out-file="$file.out" "$binary" --count "$name" "$steps" \
    >/dev/null 2>"$file.log" || { cat "$file.log" >&2; return 1; }
  printf '%s\t%s\n' "$name" \
    "$(awk -v n="$steps" '/^totals:/ { printf "%.1f", $2 / n }' "$file.out")" >"$file.tsv"
  rm -f "$file.out"
}
export -f count_case
export out

results=()
: >"$out/goals.tsv"
for program in tolvane_bench_headless tolvane_bench_qt; do
  binary="$build/bench/$program"
  [[ -x $binary ]] || continue
  echo "timing $program" >&2
  "$binary" "${timing[@]}" --benchmark_out="$out/$program.json" --benchmark_out_format=json \
    >"$out/$program.txt" 2>&1 || { cat "$out/$program.txt" >&2; exit 1; }
  results+=("$out/$program.json")
  "$binary" --goals 2>/dev/null >>"$out/goals.tsv"

  # Qt cases cost far more per step; fewer steps keep valgrind's run short.
  default_steps=2000
  [[ $program == tolvane_bench_qt ]] && default_steps=100
  cases=()
  while IFS=$'\t' read -r name steps; do
    [[ ${steps:-0} -gt 0 ]] || steps=$default_steps
    if [[ $smoke == --smoke ]]; then
      "$binary" --count "$name" 3 >/dev/null 2>&1 || { echo "count loop failed: $name" >&2; exit 1; }
      continue
    fi
    cases+=("$steps" "$name")
  done < <("$binary" --list 2>/dev/null)
  if [[ ${#cases[@]} -gt 0 ]]; then
    echo "counting $((${#cases[@]} / 2)) cases of $program, $jobs at a time" >&2
    printf '%s\0' "${cases[@]}" |
      xargs -0 -n 2 -P "$jobs" bash -c 'count_case "$0" "$1" "$2"' "$binary"
  fi
done

# Stored sets of 1, 10 and 100 MB, each load in a process of its own.
stored_sets=$build/bench/tolvane_bench_stored_sets
if [[ -x $stored_sets ]]; then
  echo "timing stored-set loads" >&2
  size_flag=()
  [[ $smoke == --smoke ]] && size_flag=(--smoke)
  "$stored_sets" "${size_flag[@]}" --results="$out/stored_sets.json" >"$out/stored_sets.txt" 2>&1 ||
    { cat "$out/stored_sets.txt" >&2; exit 1; }
  results+=("$out/stored_sets.json")
fi

if [[ -x $build/bench/tolvane_bench_process && -x $build/demo/qt/tolvane-demo ]]; then
  ours=$build/demo/qt/tolvane-demo
  peer=$build/bench/tolvane_bench_qt_peer
  echo "timing the whole process" >&2
  "$build/bench/tolvane_bench_process" "$process_runs" "$out/process.json" "$ours" "$peer" \
    2>"$out/process.log" || { cat "$out/process.log" >&2; exit 1; }
  results+=("$out/process.json")
  # Instructions from start to exit repeat where the time does not.
  if [[ $smoke != --smoke ]]; then
    echo "counting the whole process" >&2
    for side in ours peer; do
      program=${!side}
      TOLVANE_DEMO_QUIT_AFTER_FIRST_PAINT=1 valgrind --tool=callgrind \
        --callgrind-out-file="$out/counts/process-$side.out" "$program" \
        >/dev/null 2>"$out/counts/process-$side.log" ||
        { cat "$out/counts/process-$side.log" >&2; exit 1; }
      printf 'process/start to first paint and exit/%s\t%s\n' "$side" \
        "$(awk '/^totals:/ { print $2 }' "$out/counts/process-$side.out")" \
        >"$out/counts/process-$side.tsv"
    done
  fi
fi

# The Win32 row: its own cross build, run under Wine, when both are here.
if [[ $smoke != --smoke ]] && command -v wine >/dev/null && command -v xvfb-run >/dev/null &&
  command -v x86_64-w64-mingw32-g++ >/dev/null; then
  echo "timing the Win32 row under Wine" >&2
  if JOBS=$jobs bash "$here/win32/run.sh" "$build/win32-bench" "$out/win32.json" \
    >"$out/win32.log" 2>&1; then
    results+=("$out/win32.json" "$out/win32-spinner-window.json")
  else
    echo "the Win32 row did not run (see $out/win32.log)" >&2
  fi
fi

cat "$out"/counts/*.tsv >"$out/counts.tsv" 2>/dev/null || : >"$out/counts.tsv"
"$build/bench/tolvane_bench_report" --counts "$out/counts.tsv" --goals "$out/goals.tsv" \
  "${results[@]}"
# The stored sets' growth from size to size, and its goals.
if [[ -f $out/stored_sets.txt ]]; then
  sed -n '/^Stored sets:/,$p' "$out/stored_sets.txt"
fi
