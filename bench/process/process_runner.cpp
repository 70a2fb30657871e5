#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

extern char** environ;

// Times a program from start to exit and reads its peak RSS, against a peer,
// runs alternating so that both see the same machine. Writes medians in
// Google Benchmark's JSON shape for bench_report.
//   process_runner RUNS OUT.json OURS PEER

namespace {

struct Run {
  double ns = 0;
  double peakRssKb = 0;
};

bool RunOnce(const std::string& program, Run& run) {
  char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return false;
  const auto end = std::chrono::steady_clock::now();
  run.ns = std::chrono::duration<double, std::nano>(end - start).count();
  run.peakRssKb = static_cast<double>(usage.ru_maxrss);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

std::string Entry(const std::string& subject, const std::string& label,
                  const std::vector<Run>& runs) {
  std::vector<double> ns;
  std::vector<double> rss;
  for (const Run& r : runs) {
    ns.push_back(r.ns);
    rss.push_back(r.peakRssKb);
  }
  const std::string name = "process/start to first paint and exit/" + subject;
  char numbers[128];
  std::snprintf(numbers, sizeof numbers,
                "\"real_time\": %.0f, \"time_unit\": \"ns\", \"peak_rss_kb\": %.0f", Median(ns),
                Median(rss));
  return "    {\"name\": \"" + name + "\", \"run_name\": \"" + name + "\", \"label\": \"" + label +
         "\", \"repetitions\": " + std::to_string(runs.size()) + ", " + numbers + "}";
}

std::string BaseName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "usage: process_runner RUNS OUT.json OURS PEER\n";
    return 2;
  }
  const int runs = std::max(1, std::atoi(argv[1]));
  const std::string ours = argv[3];
  const std::string peer = argv[4];
  // Both programs quit once their first frame has painted.
  setenv("TOLVANE_DEMO_QUIT_AFTER_FIRST_PAINT", "1", 1);
  std::vector<Run> ourRuns;
  std::vector<Run> peerRuns;
  for (int i = 0; i < runs; ++i) {
    for (const auto& [program, results] : {std::pair{ours, &ourRuns}, std::pair{peer, &peerRuns}}) {
      Run run;
      if (!RunOnce(program, run)) {
        std::cerr << "process_runner: " << program << " did not start and exit cleanly\n";
        return 1;
      }
      results->push_back(run);
    }
  }
  std::ofstream out(argv[2]);
  out << "{\n  \"benchmarks\": [\n"
      << Entry("ours", BaseName(ours) + ", Form1", ourRuns) << ",\n"
      << Entry("peer", BaseName(peer) + ": QSpinBox, two QLabels, a QPushButton", peerRuns)
      << "\n  ],\n"
      // Instructions (bench/run.sh counts them) where counted, else time.
      << "  \"goals\": [\n"
      << "    {\"case\": \"process/start to first paint and exit\", \"against\": \"peer\", "
         "\"at_most\": 1.03},\n"
      << "    {\"case\": \"process/start to first paint and exit\", \"against\": \"peer\", "
         "\"at_most\": 1.0, \"peak_rss_mb\": true}\n"
      << "  ]\n}\n";
  return out ? 0 : 1;
}
