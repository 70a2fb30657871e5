#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

// Prints the benchmark table: each case beside its peers with the time
// ratio and callgrind's instruction counts, then the goals.
//   bench_report [--counts FILE] RESULTS.json...
// Results are Google Benchmark JSON (medians if repeated) or the same shape
// from the process and Win32 runners; counts are "name<TAB>instructions".

namespace {

struct Measure {
  std::string label;
  double ns = NAN;
  double peakRssKb = NAN;
  double instructions = NAN;
};

struct CaseKey {
  std::string row;
  std::string title;
  friend bool operator<(const CaseKey& a, const CaseKey& b) {
    return std::tie(a.row, a.title) < std::tie(b.row, b.title);
  }
};

// row -> title -> subject -> measure, rows and titles in order of arrival.
struct Table {
  std::vector<CaseKey> order;
  std::map<CaseKey, std::map<std::string, Measure>> cases;

  Measure& At(const std::string& name) {
    const auto first = name.find('/');
    const auto last = name.rfind('/');
    CaseKey key{name.substr(0, first), name.substr(first + 1, last - first - 1)};
    if (!cases.count(key)) order.push_back(key);
    return cases[key][name.substr(last + 1)];
  }
  const Measure* Find(const std::string& row, const std::string& title,
                      const std::string& subject) const {
    const auto c = cases.find({row, title});
    if (c == cases.end()) return nullptr;
    const auto s = c->second.find(subject);
    return s == c->second.end() ? nullptr : &s->second;
  }
};

double ToNanoseconds(double value, const std::string& unit) {
  if (unit == "us") return value * 1e3;
  if (unit == "ms") return value * 1e6;
  if (unit == "s") return value * 1e9;
  return value;
}

void ReadResults(const std::string& path, Table& table) {
  std::ifstream in(path);
  if (!in) {
    std::cerr << "bench_report: cannot read " << path << '\n';
    return;
  }
  const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (doc.is_discarded() || !doc.contains("benchmarks")) {
    std::cerr << "bench_report: " << path << " holds no benchmarks\n";
    return;
  }
  for (const auto& b : doc["benchmarks"]) {
    const bool aggregate = b.value("run_type", "iteration") == "aggregate";
    if (aggregate && b.value("aggregate_name", "") != "median") continue;
    const std::string name = b.value("run_name", b.value("name", ""));
    if (std::count(name.begin(), name.end(), '/') < 2) continue;
    Measure& m = table.At(name);
    m.label = b.value("label", m.label);
    m.ns = ToNanoseconds(b.value("real_time", NAN), b.value("time_unit", "ns"));
    if (b.contains("peak_rss_kb")) m.peakRssKb = b["peak_rss_kb"].get<double>();
  }
}

void ReadCounts(const std::string& path, Table& table) {
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    const auto tab = line.rfind('\t');
    if (tab == std::string::npos) continue;
    const std::string name = line.substr(0, tab);
    if (std::count(name.begin(), name.end(), '/') < 2) continue;
    table.At(name).instructions = std::stod(line.substr(tab + 1));
  }
}

std::string Time(double ns) {
  if (std::isnan(ns)) return "-";
  char out[32];
  if (ns < 1e3) {
    std::snprintf(out, sizeof out, "%.0f ns", ns);
  } else if (ns < 1e6) {
    std::snprintf(out, sizeof out, "%.2f us", ns / 1e3);
  } else if (ns < 1e9) {
    std::snprintf(out, sizeof out, "%.2f ms", ns / 1e6);
  } else {
    std::snprintf(out, sizeof out, "%.2f s", ns / 1e9);
  }
  return out;
}

std::string Count(double n) {
  if (std::isnan(n)) return "-";
  std::string digits = std::to_string(static_cast<long long>(std::llround(n)));
  for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(i, ",");
  return digits;
}

std::string Ratio(double a, double b) {
  if (std::isnan(a) || std::isnan(b) || b == 0) return "-";
  char out[32];
  std::snprintf(out, sizeof out, "%.2f", a / b);
  return out;
}

std::string Rss(const Measure& ours, const Measure& peer) {
  if (std::isnan(ours.peakRssKb) || std::isnan(peer.peakRssKb)) return "";
  char out[64];
  std::snprintf(out, sizeof out, "peak RSS %+.2f MB", (ours.peakRssKb - peer.peakRssKb) / 1024);
  return out;
}

std::string Pad(const std::string& s, std::size_t width) {
  // Widths count characters, not bytes: the only non-ASCII here is none.
  return s.size() >= width ? s : s + std::string(width - s.size(), ' ');
}

std::string PadLeft(const std::string& s, std::size_t width) {
  return s.size() >= width ? s : std::string(width - s.size(), ' ') + s;
}

void PrintTable(const Table& table) {
  const std::vector<std::string> head = {
      "row",        "case",    "ours",   "against",  "ours time", "its time",
      "time ratio", "ours Ir", "its Ir", "Ir ratio", ""};
  std::vector<std::vector<std::string>> lines;
  for (const CaseKey& key : table.order) {
    const auto& subjects = table.cases.at(key);
    const auto ours = subjects.find("ours");
    if (ours == subjects.end()) continue;
    for (const char* subject : {"peer", "floor"}) {
      const auto against = subjects.find(subject);
      if (against == subjects.end()) continue;
      const Measure& m = against->second;
      const Measure& o = ours->second;
      lines.push_back({key.row, key.title, o.label, std::string(subject) + ": " + m.label,
                       Time(o.ns), Time(m.ns), Ratio(o.ns, m.ns), Count(o.instructions),
                       Count(m.instructions), Ratio(o.instructions, m.instructions), Rss(o, m)});
    }
  }
  std::vector<std::size_t> width(head.size(), 0);
  for (std::size_t c = 0; c < head.size(); ++c) {
    width[c] = head[c].size();
    for (const auto& line : lines) width[c] = std::max(width[c], line[c].size());
  }
  const auto print = [&](const std::vector<std::string>& line) {
    std::ostringstream out;
    for (std::size_t c = 0; c < line.size(); ++c) {
      const bool number = c >= 4 && c <= 9;
      out << (number ? PadLeft(line[c], width[c]) : Pad(line[c], width[c])) << "  ";
    }
    std::string text = out.str();
    text.erase(text.find_last_not_of(' ') + 1);
    std::cout << text << '\n';
  };
  print(head);
  for (const auto& line : lines) print(line);
}

struct Goal {
  std::string text;
  std::optional<bool> met;  // empty: no data
  std::string seen;
};

std::optional<double> Ratio(const Table& t, const std::string& row, const std::string& title,
                            const std::string& against, bool instructions = false) {
  const Measure* o = t.Find(row, title, "ours");
  const Measure* p = t.Find(row, title, against);
  if (!o || !p) return std::nullopt;
  const double a = instructions ? o->instructions : o->ns;
  const double b = instructions ? p->instructions : p->ns;
  if (std::isnan(a) || std::isnan(b) || b == 0) return std::nullopt;
  return a / b;
}

// Judged on instructions where callgrind counted both (they repeat from
// run to run), else on time; both ratios are shown.
Goal AtMost(std::string text, const Table& t, const std::string& row, const std::string& title,
            const std::string& against, double limit) {
  const std::optional<double> time = Ratio(t, row, title, against);
  const std::optional<double> count = Ratio(t, row, title, against, true);
  if (!time && !count) return {std::move(text), std::nullopt, ""};
  char seen[64];
  if (time && count) {
    std::snprintf(seen, sizeof seen, "Ir %.2f, time %.2f", *count, *time);
  } else {
    std::snprintf(seen, sizeof seen, "time %.2f", *time);
  }
  return {std::move(text), (count ? *count : *time) <= limit, seen};
}

void PrintGoals(const Table& t) {
  std::vector<Goal> goals;
  const Measure* key = t.Find("headless", "Down key step", "ours");
  if (key && !std::isnan(key->instructions)) {
    goals.push_back({"headless: a Down key step under 2,000 instructions", key->instructions < 2000,
                     "Ir " + Count(key->instructions)});
  } else {
    goals.push_back({"headless: a Down key step under 2,000 instructions", std::nullopt, ""});
  }
  goals.push_back(AtMost("qt: Down key step against QSpinBox, ratio <= 1.0", t, "qt",
                         "Down key step", "peer", 1.0));
  goals.push_back(AtMost("qt: Down key step against the floor, ratio <= 2.0", t, "qt",
                         "Down key step", "floor", 2.0));
  goals.push_back(AtMost("win32: Down key against the up-down control, ratio <= 1.0", t, "win32",
                         "Down key step", "peer", 1.0));
  goals.push_back(AtMost("process: start to first paint and exit, ratio <= 1.05", t, "process",
                         "start to first paint and exit", "peer", 1.05));
  const Measure* po = t.Find("process", "start to first paint and exit", "ours");
  const Measure* pp = t.Find("process", "start to first paint and exit", "peer");
  if (po && pp && !std::isnan(po->peakRssKb) && !std::isnan(pp->peakRssKb)) {
    const double mb = (po->peakRssKb - pp->peakRssKb) / 1024;
    char out[32];
    std::snprintf(out, sizeof out, "%+.2f MB", mb);
    goals.push_back({"process: peak RSS at most 1 MB above the peer", mb <= 1.0, out});
  } else {
    goals.push_back({"process: peak RSS at most 1 MB above the peer", std::nullopt, ""});
  }
  std::cout << "\nGoals (reported, not enforced):\n";
  for (const Goal& g : goals) {
    const char* verdict = !g.met ? "no data" : *g.met ? "met" : "NOT met";
    std::cout << "  " << Pad(g.text, 60) << Pad(g.seen, 24) << verdict << '\n';
  }
}

}  // namespace

int main(int argc, char** argv) {
  Table table;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--counts" && i + 1 < argc) {
      ReadCounts(argv[++i], table);
    } else {
      ReadResults(arg, table);
    }
  }
  if (table.order.empty()) {
    std::cerr << "bench_report: no results\n";
    return 1;
  }
  PrintTable(table);
  PrintGoals(table);
  return 0;
}
