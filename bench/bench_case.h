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

// A loop measured beside its peer. Cases of the same row and title are
// compared; the subject says whose loop it is: "ours", "peer" or "floor".
struct BenchCase {
  std::string row;
  std::string title;
  std::string subject;
  std::string label;  // what runs, e.g. "QSpinBox, range 0..32767"
  std::function<std::unique_ptr<Loop>()> make;

  std::string Name() const { return row + "/" + title + "/" + subject; }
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

// Each benchmark program defines these two: its environment (may be null)
// and its cases.
std::unique_ptr<ProgramEnvironment> MakeProgramEnvironment();
std::vector<BenchCase> ProgramCases();

}  // namespace tolvane::bench
