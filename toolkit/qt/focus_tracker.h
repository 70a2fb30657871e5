#pragma once

#include <QMetaObject>
#include <QPointer>
#include <QWidget>

namespace tk::qt {

// A control that hears when it gains or loses the window's focus.
class FocusClient {
 public:
  virtual void FocusGained() = 0;
  virtual void FocusLost() = 0;

 protected:
  ~FocusClient() = default;
};

// Which widget holds a window's focus as the program sees it. Qt also moves
// focus away and back when the whole window is deactivated and reactivated;
// those moves are not the program's and deliver nothing. Notifications go
// in the order LostFocus, ExitFocus, GotFocus, before the move returns.
class FocusTracker {
 public:
  explicit FocusTracker(QWidget& window);
  ~FocusTracker();
  FocusTracker(const FocusTracker&) = delete;
  FocusTracker& operator=(const FocusTracker&) = delete;

  // Moves focus to widget now, even while the window is not active.
  void Give(QWidget& widget);
  // Whether widget holds the focus as the program sees it.
  bool Holds(const QWidget& widget) const { return current_ == &widget; }
  // No further notifications (the window is being destroyed).
  void Stop();

  // The tracker of the window holding widget, or nullptr.
  static FocusTracker* Of(const QWidget& widget);

 private:
  void MovedTo(QWidget* widget);

  QWidget& window_;
  QPointer<QWidget> current_;
  QMetaObject::Connection connection_;
};

}  // namespace tk::qt
