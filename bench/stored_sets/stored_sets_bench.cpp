#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "bench/stored_sets/stored_set_text.h"
#include "spinner/tolvane.h"
#include "toolkit/headless/headless.h"
#include "toolkit/property_text.h"

extern char** environ;

// Load time and peak memory of stored sets of 1, 10 and 100 MB, each in a
// process of its own so that its peak RSS is its own, beside the JSON
// library's own document parse of the same text; and the time to save the
// sets loaded, beside the library's writing of its document. Then the growth
// from size to size: linear loading keeps the time ratio near 10 and the
// peak within a few times the text, and linear saving the time ratio.
//   tolvane_bench_stored_sets [--smoke] [--results=FILE.json] [Google Benchmark flags]
//   tolvane_bench_stored_sets --load|--save SHAPE BYTES ours|peer   (one measured run)

namespace tolvane::bench {

namespace {

constexpr std::size_t kMegabyte = 1 << 20;
// Peak memory above the process's own start, per byte of text, at most,
// plus this constant.
constexpr double kMemoryPerByte = 4.0;
constexpr double kMemoryConstantKb = 1024;
constexpr double kTimeRatio = 12.0;
constexpr const char* kOursLabel = "ParsePropertySets, each set loaded (headless)";
constexpr const char* kPeerLabel = "nlohmann::json::parse, whole document";
constexpr const char* kOursSaveLabel = "FormatPropertySets of the sets loaded";
constexpr const char* kPeerSaveLabel = "nlohmann::json::dump of the document parsed";

long MaxRssKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// One save in this process, of what the text loads as: only the writing is
// timed. Prints "ns peak_kb base_kb bytes", the peak being the process's
// (the reading's, most likely), so that only the time means anything.
int SaveOnce(SetShape shape, std::size_t bytes, std::string_view subject) {
  const long base = MaxRssKb();
  const std::string text = StoredSetText(shape, bytes);
  std::size_t saved = 0;
  std::chrono::steady_clock::time_point start, end;
  if (subject == "ours") {
    const tk::PropertySets sets = tk::ParsePropertySets(text);
    start = std::chrono::steady_clock::now();
    saved = tk::FormatPropertySets(sets).size();
    end = std::chrono::steady_clock::now();
  } else {
    const nlohmann::json doc = nlohmann::json::parse(text);
    start = std::chrono::steady_clock::now();
    saved = doc.dump(2).size();
    end = std::chrono::steady_clock::now();
  }
  benchmark::DoNotOptimize(saved);
  std::printf("%.0f %ld %ld %zu\n", std::chrono::duration<double, std::nano>(end - start).count(),
              MaxRssKb(), base, text.size());
  return 0;
}

// One load in this process; prints "ns peak_kb base_kb bytes".
int LoadOnce(SetShape shape, std::size_t bytes, std::string_view subject) {
  const long base = MaxRssKb();
  const std::string text = StoredSetText(shape, bytes);
  const auto start = std::chrono::steady_clock::now();
  if (subject == "ours") {
    tk::headless::HeadlessToolkit kit;
    auto window = kit.NewHeadlessWindow({"Bench", 3480, 2115, true});
    tk::headless::HeadlessContainer& host = window->AddContainer({{1260, 870, 1305, 315}, 0});
    tolvane::Tolvane spinner(host);
    tk::PropertySets sets = tk::ParsePropertySets(text);
    for (auto& [name, bag] : sets) host.LoadProperties(bag);
    benchmark::DoNotOptimize(sets.data());
  } else {
    const nlohmann::json doc = nlohmann::json::parse(text);
    benchmark::DoNotOptimize(doc.size());
  }
  const auto end = std::chrono::steady_clock::now();
  std::printf("%.0f %ld %ld %zu\n", std::chrono::duration<double, std::nano>(end - start).count(),
              MaxRssKb(), base, text.size());
  return 0;
}

struct Run {
  double ns = 0;
  double peakKb = 0;
  double baseKb = 0;
  double bytes = 0;
};

// Runs one load or save in a child process and reads what it printed.
bool RunChild(SetShape shape, std::size_t bytes, bool save, const std::string& subject, Run& run) {
  int out[2];
  if (pipe(out) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  const std::string size = std::to_string(bytes);
  std::string self = "/proc/self/exe";
  std::string load = save ? "--save" : "--load";
  std::string shapeName = ShapeName(shape);
  std::string subjectName = subject;
  std::string sizeName = size;
  char* argv[] = {self.data(),     load.data(),        shapeName.data(),
                  sizeName.data(), subjectName.data(), nullptr};
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  std::string printed;
  char buffer[256];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
    printed.append(buffer, static_cast<std::size_t>(n));
  close(out[0]);
  if (spawned != 0) return false;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return false;
  std::istringstream in(printed);
  return static_cast<bool>(in >> run.ns >> run.peakKb >> run.baseKb >> run.bytes);
}

struct Case {
  SetShape shape;
  std::size_t megabytes;
  bool save;
  std::string subject;
  std::vector<Run> runs;
};

std::string CaseName(const Case& c) {
  return std::string(c.save ? "stored sets saved/" : "stored sets/") + ShapeTitle(c.shape) + ", " +
         std::to_string(c.megabytes) + " MB/" + c.subject;
}

const char* Label(const Case& c) {
  if (c.save) return c.subject == "ours" ? kOursSaveLabel : kPeerSaveLabel;
  return c.subject == "ours" ? kOursLabel : kPeerLabel;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty()      ? 0
         : v.size() % 2 ? v[v.size() / 2]
                        : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

Run MedianRun(const std::vector<Run>& runs) {
  std::vector<double> ns, peak, base, bytes;
  for (const Run& r : runs) {
    ns.push_back(r.ns);
    peak.push_back(r.peakKb);
    base.push_back(r.baseKb);
    bytes.push_back(r.bytes);
  }
  return {Median(ns), Median(peak), Median(base), Median(bytes)};
}

// The growth table's run: the fastest time, since another program on the
// machine only ever adds to it (small sets ran at two speeds, 13 and 22 ms,
// on a busy one), and the median of the rest.
Run GrowthRun(const std::vector<Run>& runs) {
  Run run = MedianRun(runs);
  for (const Run& r : runs) run.ns = std::min(run.ns, r.ns);
  return run;
}

std::string Format(const char* format, double value) {
  char out[64];
  std::snprintf(out, sizeof out, format, value);
  return out;
}

// The growth table: each shape at each size, then the goals.
void PrintGrowth(const std::vector<Case>& cases) {
  std::map<std::pair<int, std::size_t>, Run> ours;
  std::map<std::pair<int, std::size_t>, Run> saves;
  for (const Case& c : cases)
    if (c.subject == "ours" && !c.runs.empty())
      (c.save ? saves : ours)[{static_cast<int>(c.shape), c.megabytes}] = GrowthRun(c.runs);
  std::cout << "\nStored sets: load time (fastest of each case's runs) and peak memory (median)\n";
  std::printf("  %-24s %7s %11s %10s %12s %13s %11s\n", "shape", "size", "load time", "time/MB",
              "peak RSS", "above start", "per byte");
  std::vector<std::string> goals;
  for (const SetShape shape : {SetShape::kManyControls, SetShape::kManyKeys,
                               SetShape::kLargeFontName, SetShape::kLargeArray}) {
    const Run* previous = nullptr;
    std::size_t previousMb = 0;
    for (const auto& [key, run] : ours) {
      if (key.first != static_cast<int>(shape)) continue;
      const double mb = run.bytes / kMegabyte;
      const double aboveKb = run.peakKb - run.baseKb;
      std::printf("  %-24s %4zu MB %8.1f ms %7.2f ms %9.1f MB %10.1f MB %10.2fx\n",
                  ShapeTitle(shape), key.second, run.ns / 1e6, run.ns / 1e6 / mb, run.peakKb / 1024,
                  aboveKb / 1024, aboveKb * 1024 / run.bytes);
      const bool memoryMet = aboveKb <= kMemoryPerByte * run.bytes / 1024 + kMemoryConstantKb;
      goals.push_back(std::string(ShapeTitle(shape)) + ", " + std::to_string(key.second) +
                      " MB: peak above start <= 4x text + 1 MB|" +
                      Format("%.2fx", aboveKb * 1024 / run.bytes) + "|" +
                      (memoryMet ? "met" : "NOT met"));
      if (previous) {
        const double ratio = run.ns / previous->ns;
        goals.push_back(std::string(ShapeTitle(shape)) + ": time " + std::to_string(key.second) +
                        " MB / " + std::to_string(previousMb) + " MB <= 12|" +
                        Format("%.2f", ratio) + "|" + (ratio <= kTimeRatio ? "met" : "NOT met"));
      }
      previous = &run;
      previousMb = key.second;
    }
  }
  std::cout << "\nStored sets saved: the time to write the sets loaded (fastest of each case's "
               "runs)\n";
  std::printf("  %-24s %7s %11s %10s\n", "shape", "size", "save time", "time/MB");
  for (const SetShape shape :
       {SetShape::kManyControls, SetShape::kManyKeys, SetShape::kLargeFontName}) {
    const Run* previous = nullptr;
    std::size_t previousMb = 0;
    for (const auto& [key, run] : saves) {
      if (key.first != static_cast<int>(shape)) continue;
      std::printf("  %-24s %4zu MB %8.1f ms %7.2f ms\n", ShapeTitle(shape), key.second,
                  run.ns / 1e6, run.ns / 1e6 / (run.bytes / kMegabyte));
      if (previous) {
        const double ratio = run.ns / previous->ns;
        goals.push_back(std::string(ShapeTitle(shape)) + ": save time " +
                        std::to_string(key.second) + " MB / " + std::to_string(previousMb) +
                        " MB <= 12|" + Format("%.2f", ratio) + "|" +
                        (ratio <= kTimeRatio ? "met" : "NOT met"));
      }
      previous = &run;
      previousMb = key.second;
    }
  }
  std::cout << "\nStored-set goals (reported, not enforced):\n";
  for (const std::string& g : goals) {
    const auto a = g.find('|');
    const auto b = g.rfind('|');
    std::printf("  %-62s %-10s %s\n", g.substr(0, a).c_str(), g.substr(a + 1, b - a - 1).c_str(),
                g.substr(b + 1).c_str());
  }
}

// Medians in Google Benchmark's JSON shape, named row/title/subject, for
// bench_report's table.
void WriteResults(const std::vector<Case>& cases, const std::string& path) {
  nlohmann::json benchmarks = nlohmann::json::array();
  for (const Case& c : cases) {
    if (c.runs.empty()) continue;
    const Run run = MedianRun(c.runs);
    nlohmann::json row = {{"name", CaseName(c)},
                          {"run_name", CaseName(c)},
                          {"label", Label(c)},
                          {"real_time", run.ns},
                          {"time_unit", "ns"}};
    // A save's process peaks while it reads: its peak says nothing of saving.
    if (!c.save) row["peak_rss_kb"] = run.peakKb;
    benchmarks.push_back(std::move(row));
  }
  std::ofstream(path) << nlohmann::json{{"benchmarks", benchmarks}}.dump(2) << '\n';
}

int Main(int argc, char** argv) {
  if (argc == 5 && std::string_view(argv[1]) == "--load")
    return LoadOnce(ShapeNamed(argv[2]), std::stoull(argv[3]), argv[4]);
  if (argc == 5 && std::string_view(argv[1]) == "--save")
    return SaveOnce(ShapeNamed(argv[2]), std::stoull(argv[3]), argv[4]);

  bool smoke = false;
  std::string results;
  std::vector<char*> args;
  for (int i = 0; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--smoke") {
      smoke = true;
    } else if (arg.starts_with("--results=")) {
      results = arg.substr(std::string_view("--results=").size());
    } else {
      args.push_back(argv[i]);
    }
  }
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());

  // The document parse keeps every value: at 100 MB it would take
  // gigabytes, so the peer runs at the smaller sizes only, loading and
  // saving. A save runs on what the same text loads as; the array is not
  // saved, since the sets keep nothing of it for the library's document to
  // be compared with.
  const std::vector<std::size_t> sizes =
      smoke ? std::vector<std::size_t>{1} : std::vector<std::size_t>{1, 10, 100};
  // A small set's time is the most at the mercy of a busy machine and the
  // cheapest to repeat: its median, the base of every ratio, comes of more runs.
  const auto repetitions = [smoke](std::size_t mb) {
    return smoke ? 1 : mb <= 1 ? 11 : mb <= 10 ? 5 : 3;
  };
  std::vector<Case> cases;
  for (const SetShape shape : {SetShape::kManyControls, SetShape::kManyKeys,
                               SetShape::kLargeFontName, SetShape::kLargeArray})
    for (const bool save : {false, true})
      for (const std::size_t mb : sizes)
        if (!save || shape != SetShape::kLargeArray)
          for (const char* subject : {"ours", "peer"})
            if (std::string_view(subject) == "ours" || mb <= 10)
              cases.push_back({shape, mb, save, subject, {}});
  cases.shrink_to_fit();
  for (Case& c : cases) {
    benchmark::RegisterBenchmark(
        CaseName(c).c_str(),
        [&c](benchmark::State& state) {
          for (auto _ : state) {
            Run run;
            if (!RunChild(c.shape, c.megabytes * kMegabyte, c.save, c.subject, run)) {
              state.SkipWithError(c.save ? "the measured save failed" : "the measured load failed");
              return;
            }
            state.SetIterationTime(run.ns / 1e9);
            if (!c.save) state.counters["peak_rss_kb"] = run.peakKb;
            c.runs.push_back(run);
          }
          state.SetLabel(Label(c));
        })
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(repetitions(c.megabytes))
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  PrintGrowth(cases);
  if (!results.empty()) WriteResults(cases, results);
  return 0;
}

}  // namespace

}  // namespace tolvane::bench

int main(int argc, char** argv) { return tolvane::bench::Main(argc, argv); }
