#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <string_view>

#include "spinner/tolvane.h"
#include "toolkit/qt/focus_tracker.h"

class QLineEdit;
class QScrollBar;

namespace tk::qt {
class QtContainer;
}

namespace tolvane::qt {

// What a SpinnerWidget stands on: a container with the spinner on it, loaded
// with the stored set's defaults, inside a frame that follows the focus of
// its controls in whatever window holds it. The frame fills the widget.
//
// Every notification of the spinner's children and container, and every
// step the widget runs through Step, counts as one outer step; when the
// outermost one returns, `settled` tells the widget, which then announces
// what changed. So a host hears of a change once the spinner is done with
// it, never from inside its handlers. The announcement is a notification
// itself: a slot may destroy the widget, whose parts then go as
// toolkit/qt/retire.h says, after the code below has finished with them.
class SpinnerParts final : public QWidget, public tk::qt::FocusScope {
 public:
  struct Notices {
    std::function<void()> change;                    // the event Change
    std::function<void()> exitFocus;                 // focus left the spinner
    std::function<void(std::string_view)> property;  // a changed notice
    std::function<void()> settled;                   // the outermost step returned
  };

  explicit SpinnerParts(QWidget& owner);
  ~SpinnerParts() override;

  Tolvane& Spinner() { return *spinner_; }
  const Tolvane& Spinner() const { return *spinner_; }
  tk::qt::QtContainer& Container() const { return *container_; }
  QLineEdit& TextBox() const;
  QScrollBar& ScrollBar() const;
  tk::qt::FocusTracker& Focus() override { return *focus_; }

  // Runs work as one outer step.
  template <class Work>
  decltype(auto) Step(Work&& work) {
    const Depth depth(*this);
    return std::forward<Work>(work)();
  }

  // Stops every notice and focus notification: the owner is going.
  void Silence();

  Notices notices;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class Depth {
   public:
    explicit Depth(SpinnerParts& parts) : parts_(parts) { ++parts_.depth_; }
    ~Depth() { parts_.Leave(); }
    Depth(const Depth&) = delete;
    Depth& operator=(const Depth&) = delete;

   private:
    SpinnerParts& parts_;
  };

  template <class Signature>
  void Wrap(tk::Handler<Signature>& notification);
  void WrapNotifications();
  void Leave();
  void PlaceContainer();

  std::unique_ptr<tk::qt::FocusTracker> focus_;
  tk::qt::QtContainer* container_;  // owned by Qt's parent tree
  std::unique_ptr<Tolvane> spinner_;
  int depth_ = 0;
};

}  // namespace tolvane::qt
