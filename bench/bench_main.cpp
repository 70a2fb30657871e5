#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>

#include <cstdint>
#include <iostream>
#include <string>
#include <string_view>

#include "bench/bench_case.h"

namespace {

using tolvane::bench::BenchCase;
using tolvane::bench::ProgramCases;

constexpr int kWarmUpSteps = 64;

// Runs one case's loop with callgrind collecting only the measured steps
// (valgrind --tool=callgrind --instr-atstart=no --collect-atstart=no);
// outside valgrind the macros do nothing.
int CountInstructions(std::string_view name, std::uint64_t steps) {
  for (const BenchCase& c : ProgramCases()) {
    if (c.Name() != name) continue;
    auto loop = c.make();
    CALLGRIND_START_INSTRUMENTATION;
    for (int i = 0; i < kWarmUpSteps; ++i) loop->Step();
    CALLGRIND_TOGGLE_COLLECT;
    for (std::uint64_t i = 0; i < steps; ++i) loop->Step();
    CALLGRIND_TOGGLE_COLLECT;
    CALLGRIND_STOP_INSTRUMENTATION;
    return 0;
  }
  std::cerr << "no case named \"" << name << "\"\n";
  return 2;
}

}  // namespace

// Google Benchmark's usual command line, or `--count NAME STEPS` for the
// instruction counts, or `--list` for the case names.
int main(int argc, char** argv) {
  const auto environment = tolvane::bench::MakeProgramEnvironment();
  if (argc == 4 && std::string_view(argv[1]) == "--count") {
    return CountInstructions(argv[2], std::stoull(argv[3]));
  }
  if (argc == 2 && std::string_view(argv[1]) == "--list") {
    for (const BenchCase& c : ProgramCases()) std::cout << c.Name() << '\n';
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  for (const BenchCase& c : ProgramCases()) {
    benchmark::RegisterBenchmark(c.Name().c_str(), [c](benchmark::State& state) {
      auto loop = c.make();
      for (auto _ : state) loop->Step();
      state.SetLabel(c.label);
    });
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
