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
//   bench_report [--counts FILE] [--goals FILE] RESULTS.json...
// Results are Google Benchmark JSON (medians if repeated) or the same shape
// from the process and Win32 runners; counts are "name<TAB>instructions",
// goals "row/title<TAB>against<TAB>limit".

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

// What ours should reach: a ratio against another subject of its case, at
// most an instruction count on its own (against empty), or at most so many
// MB of peak RSS above the other subject.
struct GoalSpec {
  CaseKey key;
  std::string against;
  double atMost = NAN;
  bool rss = false;
};

void ReadJsonGoals(const nlohmann::json& doc, std::vector<GoalSpec>& goals);

void ReadResults(const std::string& path, Table& table, std::vector<GoalSpec>& goals) {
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
  ReadJsonGoals(doc, goals);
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

struct Verdict {
  std::string text;  // "Ir <= 0.50"
  std::string seen;  // "Ir 0.47, time 0.61"
  std::optional<bool> met;
};

std::string Fixed(double v, const char* format) {
  char out[48];
  std::snprintf(out, sizeof out, format, v);
  return out;
}

// Judged on instructions where callgrind counted both (they repeat from
// run to run), else on time; both ratios are shown.
Verdict Judge(const Table& t, const GoalSpec& g) {
  const Measure* o = t.Find(g.key.row, g.key.title, "ours");
  if (g.against.empty()) {
    Verdict v{"Ir < " + Count(g.atMost), "", std::nullopt};
    if (o && !std::isnan(o->instructions)) {
      v.seen = "Ir " + Count(o->instructions);
      v.met = o->instructions < g.atMost;
    }
    return v;
  }
  const Measure* p = t.Find(g.key.row, g.key.title, g.against);
  if (g.rss) {
    Verdict v{"peak RSS <= " + Fixed(g.atMost, "%+.1f MB"), "", std::nullopt};
    if (o && p && !std::isnan(o->peakRssKb) && !std::isnan(p->peakRssKb)) {
      const double mb = (o->peakRssKb - p->peakRssKb) / 1024;
      v.seen = Fixed(mb, "%+.2f MB");
      v.met = mb <= g.atMost;
    }
    return v;
  }
  Verdict v{"<= " + Fixed(g.atMost, "%.2f"), "", std::nullopt};
  if (!o || !p) return v;
  const bool counted =
      !std::isnan(o->instructions) && !std::isnan(p->instructions) && p->instructions != 0;
  const bool timed = !std::isnan(o->ns) && !std::isnan(p->ns) && p->ns != 0;
  if (counted) {
    v.text = "Ir " + v.text;
    v.seen = Fixed(o->instructions / p->instructions, "Ir %.2f");
    if (timed) v.seen += Fixed(o->ns / p->ns, ", time %.2f");
    v.met = o->instructions / p->instructions <= g.atMost;
  } else if (timed) {
    v.text = "time " + v.text;
    v.seen = Fixed(o->ns / p->ns, "time %.2f");
    v.met = o->ns / p->ns <= g.atMost;
  }
  return v;
}

const char* Outcome(const Verdict& v) { return !v.met ? "no data" : *v.met ? "met" : "NOT met"; }

void PrintTable(const Table& table, const std::vector<GoalSpec>& goals) {
  const std::vector<std::string> head = {"row",       "case",     "ours",       "against",
                                         "ours time", "its time", "time ratio", "ours Ir",
                                         "its Ir",    "Ir ratio", "goal",       ""};
  std::vector<std::vector<std::string>> lines;
  for (const CaseKey& key : table.order) {
    const auto& subjects = table.cases.at(key);
    const auto ours = subjects.find("ours");
    if (ours == subjects.end()) continue;
    // The peer first, then floors and the rest by name.
    std::vector<std::string> against;
    if (subjects.count("peer")) against.push_back("peer");
    for (const auto& [subject, m] : subjects) {
      if (subject != "ours" && subject != "peer") against.push_back(subject);
    }
    bool first = true;
    for (const std::string& subject : against) {
      const Measure& m = subjects.at(subject);
      const Measure& o = ours->second;
      std::string goal;
      for (const GoalSpec& g : goals) {
        if (g.key.row != key.row || g.key.title != key.title) continue;
        if (g.against != subject && !(g.against.empty() && first)) continue;
        const Verdict v = Judge(table, g);
        goal += (goal.empty() ? "" : "; ") + v.text + ": " + Outcome(v);
      }
      first = false;
      lines.push_back({key.row, key.title, o.label, subject + ": " + m.label, Time(o.ns),
                       Time(m.ns), Ratio(o.ns, m.ns), Count(o.instructions), Count(m.instructions),
                       Ratio(o.instructions, m.instructions), goal, Rss(o, m)});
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

void PrintGoals(const Table& t, const std::vector<GoalSpec>& goals) {
  std::cout << "\nGoals (reported, not enforced):\n";
  for (const GoalSpec& g : goals) {
    const Verdict v = Judge(t, g);
    const std::string what = g.key.row + ": " + g.key.title +
                             (g.against.empty() ? "" : " against " + g.against) + ", " + v.text;
    std::cout << "  " << Pad(what, 84) << Pad(v.seen, 24) << Outcome(v) << '\n';
  }
}

CaseKey KeyOf(const std::string& rowAndTitle) {
  const auto slash = rowAndTitle.find('/');
  return {rowAndTitle.substr(0, slash), rowAndTitle.substr(slash + 1)};
}

// Lines of "row/title<TAB>against<TAB>limit", from the programs' --goals.
void ReadGoals(const std::string& path, std::vector<GoalSpec>& goals) {
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string name;
    std::string against;
    std::string limit;
    if (!std::getline(fields, name, '\t') || !std::getline(fields, against, '\t') ||
        !std::getline(fields, limit) || name.find('/') == std::string::npos) {
      continue;
    }
    goals.push_back({KeyOf(name), against, std::stod(limit)});
  }
}

// The process and Win32 runners name their goals in their results:
// "goals": [{"case": "row/title", "against": "peer", "at_most": 1.0,
//            "peak_rss_mb": true}].
void ReadJsonGoals(const nlohmann::json& doc, std::vector<GoalSpec>& goals) {
  if (!doc.contains("goals")) return;
  for (const auto& g : doc["goals"]) {
    const std::string name = g.value("case", "");
    if (name.find('/') == std::string::npos) continue;
    goals.push_back({KeyOf(name), g.value("against", ""), g.value("at_most", NAN),
                     g.value("peak_rss_mb", false)});
  }
}

}  // namespace

int main(int argc, char** argv) {
  Table table;
  std::vector<GoalSpec> goals;
  std::vector<std::string> counts;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--counts" && i + 1 < argc) {
      counts.push_back(argv[++i]);
    } else if (arg == "--goals" && i + 1 < argc) {
      ReadGoals(argv[++i], goals);
    } else {
      ReadResults(arg, table, goals);
    }
  }
  // After the results, so that rows keep the order the programs gave them.
  for (const std::string& path : counts) ReadCounts(path, table);
  if (table.order.empty()) {
    std::cerr << "bench_report: no results\n";
    return 1;
  }
  PrintTable(table, goals);
  PrintGoals(table, goals);
  return 0;
}
