#include "toolkit/handler.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "toolkit/lifeline.h"

namespace tk {
namespace {

void Nothing() {}

TEST(Handler, EmptyInEveryFormStdFunctionIsAndThrowsWhenCalled) {
  void (*noFunction)() = nullptr;
  const Handler<void()> empties[] = {Handler<void()>(), nullptr, noFunction,
                                     std::function<void()>(), Handler<void()>(Handler<void()>())};
  for (const auto& empty : empties) {
    EXPECT_FALSE(empty);
    EXPECT_TRUE(empty == nullptr);
    EXPECT_THROW(empty(), std::bad_function_call);
  }
  EXPECT_TRUE(Handler<void()>(&Nothing));
  EXPECT_TRUE(Handler<void()>(std::function<void()>(&Nothing)));
}

TEST(Handler, PassesReferencesAndReturnsWhatTheCallableReturns) {
  int calls = 0;
  std::string tag = "a long text that no small buffer holds, so it lives on the heap";
  // One callable held in place, one shared on the heap.
  const Handler<int(int&, int)> both[] = {
      [&calls](int& code, int add) {
        code += add;
        return ++calls;
      },
      [&calls, tag](int& code, int add) {
        code += add;
        calls += tag.empty() ? 0 : 1;
        return calls;
      },
  };
  for (const auto& h : both) {
    int code = 1;
    const int before = calls;
    EXPECT_EQ(h(code, 2), before + 1);
    EXPECT_EQ(code, 3);
  }
  // A void handler takes a callable that returns something, and drops it.
  const Handler<void()> dropping = [&calls] { return ++calls; };
  dropping();
  EXPECT_EQ(calls, 3);
}

// A callable that says when the last of its copies goes.
struct Tracked {
  std::shared_ptr<int> alive = std::make_shared<int>(0);
  std::weak_ptr<int> Watch() const { return alive; }
};

TEST(Handler, CopiesShareOneCallableThatGoesWithTheLastCopy) {
  Tracked t;
  const std::weak_ptr<int> watch = t.Watch();
  int calls = 0;
  {
    Handler<void()> first = [t, &calls] { ++calls; };
    t = {};
    Handler<void()> second = first;
    Handler<void()> third;
    third = second;
    Handler<void()>& itself = third;
    third = itself;  // assigned itself: still holds it
    Handler<void()> moved = std::move(second);
    EXPECT_FALSE(second);  // NOLINT(bugprone-use-after-move): moving empties
    first = nullptr;
    EXPECT_FALSE(watch.expired());
    third();
    moved();
    EXPECT_EQ(calls, 2);
    third = [] {};
    EXPECT_FALSE(watch.expired());
  }
  EXPECT_TRUE(watch.expired());
}

// A callable with state of its own keeps one state for all its copies,
// small or large: Notify runs a copy, and what it counted stays counted.
TEST(Handler, ACallableWithStateOfItsOwnSharesItWithItsCopies) {
  int small = 0;
  int large = 0;
  const std::string tag = "a long text that no small buffer holds, so it lives on the heap";
  struct Case {
    const char* what;
    Handler<void()> handler;
    const int& seen;
  };
  Case cases[] = {
      {"small", [&small, count = 0]() mutable { small = ++count; }, small},
      {"large", [&large, tag, count = 0]() mutable { large = tag.empty() ? 0 : ++count; }, large},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    Notify(c.handler);
    Notify(c.handler);
    const Handler<void()> copy = c.handler;
    copy();
    c.handler();
    EXPECT_EQ(c.seen, 4);
  }
}

// Notify runs a copy: a handler that replaces or clears the very handler
// running it still finishes with what it captured, which goes afterwards.
TEST(Handler, ReplacedOrClearedWhileNotifyRunsItTheRunningCallableLivesUntilItReturns) {
  struct Case {
    const char* what;
    bool replace;
  };
  for (const Case c : {Case{"clears itself", false}, Case{"replaces itself", true}}) {
    SCOPED_TRACE(c.what);
    Handler<void()> slot;
    std::string seen;
    Tracked t;
    const std::weak_ptr<int> watch = t.Watch();
    slot = [&slot, &seen, t, replace = c.replace] {
      if (replace) {
        slot = [&seen] { seen += " second"; };
      } else {
        slot = nullptr;
      }
      // Still ours: its captures are intact.
      seen += t.alive ? "first" : "freed";
    };
    t = {};
    Notify(slot);
    EXPECT_TRUE(watch.expired());
    Notify(slot);
    EXPECT_EQ(seen, c.replace ? "first second" : "first");
  }
}

}  // namespace
}  // namespace tk
