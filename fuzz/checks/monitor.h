#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "fuzz/checks/violation.h"
#include "toolkit/container.h"
#include "toolkit/scroll_bar.h"
#include "toolkit/text_box.h"

namespace tolvane::fuzzcheck {

// Deeper than any honest chain of notifications (a key step nests three).
constexpr int kDeepestNesting = 12;

// The steps a session took; a broken promise shows the last few of them.
class StepLog {
 public:
  void Add(std::string step) { steps_.push_back(std::move(step)); }

  std::string Recent() const {
    std::string out;
    const std::size_t from = steps_.size() > kStepsShown ? steps_.size() - kStepsShown : 0;
    for (std::size_t i = from; i < steps_.size(); ++i) out += "\n   " + steps_[i];
    return out;
  }

 private:
  static constexpr std::size_t kStepsShown = 24;
  std::vector<std::string> steps_;
};

// Wraps a spinner's children's notifications to see every text change and
// how deep the handlers nest, on any toolkit. changes counts the spinner's
// Change events.
class Monitor {
 public:
  Monitor(tk::TextBox& text, tk::ScrollBar& bar, tk::Container& host, const int& changes)
      : text_(text), bar_(bar), changes_(changes), lastText_(text.Text()) {
    Watch(text.events.GotFocus);
    Watch(text.events.LostFocus);
    Watch(bar.events.Change);
    Watch(bar.events.GotFocus);
    Watch(host.events.ExitFocus);
    Watch(host.events.Paint);
    auto keyDown = text.events.KeyDown;
    text.events.KeyDown = [this, keyDown](int& code, int shift) {
      Nest nest(*this);
      if (keyDown) keyDown(code, shift);
    };
    auto keyPress = text.events.KeyPress;
    text.events.KeyPress = [this, keyPress](int& code) {
      Nest nest(*this);
      if (keyPress) keyPress(code);
    };
    auto change = text.events.Change;
    text.events.Change = [this, change] { TextChanged(change); };
  }

  // The invariants that hold between any two steps.
  void CheckBetweenSteps() const {
    const tk::Int16 lo = std::min(bar_.Min(), bar_.Max());
    const tk::Int16 hi = std::max(bar_.Min(), bar_.Max());
    const tk::Int16 v = bar_.Value();
    Require(lo <= v && v <= hi, "scrValue.Value " + std::to_string(v) + " outside " +
                                    std::to_string(bar_.Min()) + ".." + std::to_string(bar_.Max()));
    Require(text_.Text() == lastText_,
            "the text changed to \"" + text_.Text() + "\" without a Change");
    Require(changes_ == textChanges_, "Change was raised " + std::to_string(changes_) +
                                          " times for " + std::to_string(textChanges_) +
                                          " text changes");
    Require(!bar_.HasFocus(), "the scroll bar kept the focus");
    Require(depth_ == 0, "a notification did not return");
  }

 private:
  struct Nest {
    explicit Nest(Monitor& m) : monitor(m) {
      Require(++monitor.depth_ <= kDeepestNesting, "notifications nested without end");
    }
    ~Nest() { --monitor.depth_; }
    Nest(const Nest&) = delete;
    Nest& operator=(const Nest&) = delete;
    Monitor& monitor;
  };

  void Watch(tk::Handler<void()>& slot) {
    auto inner = slot;
    slot = [this, inner] {
      Nest nest(*this);
      if (inner) inner();
    };
  }

  void TextChanged(const tk::Handler<void()>& inner) {
    Nest nest(*this);
    const std::string now = text_.Text();
    Require(now != lastText_, "Change for text \"" + now + "\" that did not change");
    lastText_ = now;
    const int changesBefore = changes_;
    const int textChangesBefore = ++textChanges_;
    if (inner) inner();
    const int nested = textChanges_ - textChangesBefore;
    Require(changes_ - changesBefore - nested == 1,
            "one text change raised Change " + std::to_string(changes_ - changesBefore - nested) +
                " times");
  }

  tk::TextBox& text_;
  tk::ScrollBar& bar_;
  const int& changes_;
  std::string lastText_;
  int textChanges_ = 0;
  int depth_ = 0;
};

}  // namespace tolvane::fuzzcheck
