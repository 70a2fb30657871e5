#pragma once

#include <QMetaObject>
#include <QPointer>
#include <QWidget>

namespace tk::qt {

class QtContainer;

// A control that hears when it gains or loses the window's focus.
class FocusClient {
 public:
  virtual void FocusGained() = 0;
  virtual void FocusLost() = 0;

 protected:
  ~FocusClient() = default;
};

class FocusTracker;

// A widget whose controls' focus one FocusTracker follows: a toolkit window,
// or a control placed in a window of the program's own.
class FocusScope {
 public:
  virtual FocusTracker& Focus() = 0;

 protected:
  ~FocusScope() = default;
};

// Which widget of a scope holds the focus as the program sees it. In a
// scope inside a window of the program's own, focus on any other widget of
// that window is focus on no control of the scope. Qt also moves focus away
// and back when the whole window is deactivated and reactivated, or when
// another window takes it; those moves are not the program's and deliver
// nothing. Notifications go
// in the order LostFocus, ExitFocus, GotFocus, before the move returns; a
// handler may move focus again, and the outer move then delivers nothing
// that the inner one superseded. Of several scopes in one window, the one
// focus leaves hears of it before the one it enters.
class FocusTracker {
 public:
  explicit FocusTracker(QWidget& scope);
  ~FocusTracker();
  FocusTracker(const FocusTracker&) = delete;
  FocusTracker& operator=(const FocusTracker&) = delete;

  // Moves focus to widget now, even while the window is not active.
  void Give(QWidget& widget);
  // Moves focus to no control if part is or holds the focused widget. In a
  // toolkit window Qt would pick a next widget instead, so the window takes
  // Qt's focus; in a window of the program's own Qt's pick stands.
  void Withdraw(const QWidget& part);
  // Enables or disables a control's part; a part being disabled gives up
  // the focus first, before Qt hands it to the next widget itself.
  static void SetEnabled(QWidget& part, bool enabled);
  // Whether widget holds the focus as the program sees it.
  bool Holds(const QWidget& widget) const { return target_ == &widget; }
  // No further notifications (the window is being destroyed).
  void Stop();

  // The tracker of the nearest scope holding widget, or nullptr: the
  // tracker made for that scope (each FocusScope makes its own).
  static FocusTracker* Of(const QWidget& widget);

 private:
  static void Relay(QWidget* old, QWidget* now);
  bool Follows(const QWidget& widget) const;
  void QtMoved(QWidget* old, QWidget* now);
  void MoveTo(QWidget* widget);
  void Deliver();

  QWidget& scope_;
  QPointer<QWidget> target_;
  // Told GotFocus and not yet LostFocus.
  QPointer<QWidget> holder_;
  // Has had focus inside and not yet been told ExitFocus.
  QPointer<QtContainer> inside_;
  // Counts moves, so Give knows whether Qt already reported its own.
  unsigned moves_ = 0;
};

}  // namespace tk::qt
