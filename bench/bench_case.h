#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tolvane::bench {

// One measured loop: built once, then each Step is one iteration.
class Loop {
 public:
  virtual ~Loop() = default;
  virtual void Step() = 0;
};

// What "ours" should reach against another subject of its row and title,
// reported by `make bench` and never enforced. Judged on callgrind's
// instructions where both were counted, else on time.
struct Goal {
  std::string against;  // a subject; empty: ours alone, under atMost instructions
  double atMost = 0;    // the ratio ours / against, or the instruction count
};

// A loop measured beside its peer. Cases of the same row and title are
// compared; the subject says whose loop it is: "ours", "peer", "floor" or
// any other name of a loop to compare with.
struct BenchCase {
  std::string row;
  std::string title;
  std::string subject;
  std::string label;  // what runs, e.g. "QSpinBox, range 0..32767"
  std::function<std::unique_ptr<Loop>()> make;
  std::vector<Goal> goals = {};  // on an "ours" case
  int countSteps = 0;            // steps under callgrind; 0: the program's default

  std::string Name() const { return row + "/" + title + "/" + subject; }
  BenchCase&& WithGoal(std::string against, double atMost) && {
    goals.push_back({std::move(against), atMost});
    return std::move(*this);
  }
  BenchCase&& CountedOver(int steps) && {
    countSteps = steps;
    return std::move(*this);
  }
};

// A loop over a fixture built before timing starts; the step is told its
// iteration number, so that it can alternate directions and stay steady.
template <class Fixture>
class FixtureLoop final : public Loop {
 public:
  using StepFn = void (*)(Fixture&, std::uint64_t);
  explicit FixtureLoop(StepFn step) : step_(step) {}
  void Step() override { step_(fixture_, iteration_++); }

 private:
  Fixture fixture_;
  StepFn step_;
  std::uint64_t iteration_ = 0;
};

template <class Fixture>
BenchCase MakeCase(std::string row, std::string title, std::string subject, std::string label,
                   typename FixtureLoop<Fixture>::StepFn step) {
  return {std::move(row), std::move(title), std::move(subject), std::move(label),
          [step] { return std::make_unique<FixtureLoop<Fixture>>(step); }};
}

// What a program's cases need alive while they run (a Qt application),
// made at the start of main and gone before it returns.
class ProgramEnvironment {
 public:
  virtual ~ProgramEnvironment() = default;
};

// Each benchmark program defines its environment (may be null).
std::unique_ptr<ProgramEnvironment> MakeProgramEnvironment();

// A file of cases adds them to its program with one object at namespace
// scope; the program runs every registered file's cases, in link order:
//   const CaseFile kCases([] { return std::vector<BenchCase>{...}; });
class CaseFile {
 public:
  explicit CaseFile(std::vector<BenchCase> (*cases)());
};

// The cases of every file of this program.
std::vector<BenchCase> ProgramCases();

}  // namespace tolvane::bench
