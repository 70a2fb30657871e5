#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>

#include <cstdint>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "bench/bench_case.h"

namespace tolvane::bench {

namespace {

using CaseList = std::vector<BenchCase> (*)();

// Filled during static initialisation, before main reads it.
std::vector<CaseList>& CaseFiles() {
  static std::vector<CaseList> files;
  return files;
}

}  // namespace

CaseFile::CaseFile(CaseList cases) { CaseFiles().push_back(cases); }

std::vector<BenchCase> ProgramCases() {
  std::vector<BenchCase> all;
  for (const CaseList file : CaseFiles()) {
    for (BenchCase& c : file()) all.push_back(std::move(c));
  }
  return all;
}

}  // namespace tolvane::bench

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
// instruction counts, `--list` for the case names with the steps each wants
// counted (0: the program's default), `--goals` for "case<TAB>against<TAB>limit".
int main(int argc, char** argv) {
  const auto environment = tolvane::bench::MakeProgramEnvironment();
  if (argc == 4 && std::string_view(argv[1]) == "--count") {
    return CountInstructions(argv[2], std::stoull(argv[3]));
  }
  if (argc == 2 && std::string_view(argv[1]) == "--list") {
    for (const BenchCase& c : ProgramCases()) std::cout << c.Name() << '\t' << c.countSteps << '\n';
    return 0;
  }
  if (argc == 2 && std::string_view(argv[1]) == "--goals") {
    for (const BenchCase& c : ProgramCases()) {
      for (const auto& goal : c.goals) {
        std::cout << c.row << '/' << c.title << '\t' << goal.against << '\t' << goal.atMost << '\n';
      }
    }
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
