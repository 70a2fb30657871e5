#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <exception>
#include <memory>
#include <string>

#include "fuzz/checks/byte_source.h"
#include "fuzz/checks/checks.h"
#include "fuzz/checks/monitor.h"
#include "fuzz/checks/violation.h"
#include "spinner/tolvane.h"
#include "toolkit/error.h"
#include "toolkit/property_bag.h"
#include "toolkit/qt/arrow_geometry.h"
#include "toolkit/qt/native.h"
#include "toolkit/qt/toolkit.h"

namespace tolvane::fuzzcheck {

namespace {

// The toolkit and the sink are never destroyed: at exit Qt's own globals
// go first, and a widget destroyed after them crashes.
tk::qt::QtToolkit& Toolkit() {
  static tk::qt::QtToolkit* const kit = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return new tk::qt::QtToolkit();
  }();
  return *kit;
}

// A shown window that outlives every session: mouse buttons a session left
// pressed are released on it.
QWidget& Sink() {
  static QWidget* const sink = [] {
    auto* widget = new QWidget();
    widget->resize(40, 40);
    widget->show();
    return widget;
  }();
  return *sink;
}

// What the host's Change handler does, once, when armed.
enum class Reaction { None, Hide, Disable, DestroySpinner, DestroyWindow, Replace, Clear, Assign };

// One spinner in a Qt window between two buttons, driven by real Qt input.
class Session {
 public:
  explicit Session(ByteSource& in) : in_(in) {}

  void Open() {
    window_ = Toolkit().NewWindow({"Fuzz", 4200, 1200, true});
    before_ = &window_->AddButton({"Before", {120, 120, 1100, 400}, 0});
    tk::Container& host = window_->AddContainer({{1400, 160, 1305, 315}, 1});
    after_ = &window_->AddButton({"After", {2900, 120, 1100, 400}, 2});
    spinner_ = std::make_unique<Tolvane>(host);
    text_ = &const_cast<tk::TextBox&>(spinner_->TextBoxChild());
    bar_ = &const_cast<tk::ScrollBar&>(spinner_->ScrollBarChild());
    tk::MemoryPropertyBag stored;
    for (const char* name : {"Max", "Min", "Value", "Increment"}) {
      if (in_.Flag()) stored.Set(name, std::int64_t{in_.SpinNumber()});
    }
    Log("load");
    // A refused bound shows the load's warning box: the user answers it.
    QTimer::singleShot(0, [] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        box->button(QMessageBox::Ok)->click();
      }
    });
    host.LoadProperties(stored);
    monitor_ = std::make_unique<Monitor>(*text_, *bar_, host, changes_);
    ArmHandler();
    window_->Show();
    QWidget& top = tk::qt::NativeWidget(*window_);
    top.activateWindow();
    (void)QTest::qWaitForWindowActive(&top, 200);
    Check();
  }

  // Whether the spinner and its window are still there to be driven.
  bool Alive() const { return spinner_ && window_ && window_->IsLoaded(); }

  void Step() {
    switch (in_.Below(16)) {
      case 0:
      case 1:
        Key(static_cast<Qt::Key>(Qt::Key_0 + in_.Below(10)), Qt::NoModifier, "digit");
        break;
      case 2:
        Char(static_cast<char>(0x20 + in_.Below(0x5F)), Modifiers());
        break;
      case 3:
      case 4:
        NamedKey();
        break;
      case 5:
        Commit();
        break;
      case 6: {
        const std::string text = in_.Utf8Text(6);
        Log("clipboard \"" + text + "\"");
        QGuiApplication::clipboard()->setText(QString::fromStdString(text));
        break;
      }
      case 7:
        PressOnBar(in_.Below(4));
        break;
      case 8:
        Release();
        break;
      case 9:
        ClickText();
        break;
      case 10:
        Wheel();
        break;
      case 11:
        MoveFocus();
        break;
      case 12:
        Arm();
        break;
      case 13:
        Assign();
        break;
      case 14:
        Log("events");
        QCoreApplication::processEvents();
        break;
      default:
        Log("Refresh");
        Guarded([&] { spinner_->Refresh(); });
        break;
    }
    if (Alive()) Check();
  }

  // Releases what is held and lets the window go, as the host would.
  void Close() {
    ReleaseAll();
    spinner_.reset();
    monitor_.reset();
    window_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Require(Toolkit().GetCapture() == 0, "the mouse capture outlived the window");
  }

  std::string Recent() const { return log_.Recent(); }

 private:
  void Log(std::string step) { log_.Add(std::move(step)); }

  void Check() const {
    monitor_->CheckBetweenSteps();
    if (QGuiApplication::mouseButtons() == Qt::NoButton) {
      Require(Toolkit().GetCapture() == 0, "the mouse capture outlived the press");
    }
  }

  QWindow* NativeWindow() const { return tk::qt::NativeWidget(*window_).windowHandle(); }

  Qt::KeyboardModifiers Modifiers() {
    const int bits = in_.Below(8);
    Qt::KeyboardModifiers m;
    if (bits & 1) m |= Qt::ShiftModifier;
    if (bits & 2) m |= Qt::ControlModifier;
    if (bits & 4) m |= Qt::AltModifier;
    return m;
  }

  // Any exception a handler's work lets out is a fault: the user's input
  // has no caller to catch it.
  template <class Act>
  void Guarded(Act&& act) {
    try {
      act();
    } catch (const Violation&) {
      throw;
    } catch (const std::exception& e) {
      throw Violation(std::string("an exception escaped: ") + e.what());
    }
  }

  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers, const std::string& what) {
    Log(what + " key " + std::to_string(key) + " mods " + std::to_string(modifiers.toInt()));
    Guarded([&] { QTest::keyClick(NativeWindow(), key, modifiers); });
  }

  // A printable ASCII character's key, as the keyboard types it.
  void Char(char c, Qt::KeyboardModifiers modifiers) {
    Log("character " + std::to_string(c) + " mods " + std::to_string(modifiers.toInt()));
    Guarded([&] { QTest::keyClick(NativeWindow(), c, modifiers); });
  }

  void NamedKey() {
    static constexpr Qt::Key kKeys[] = {
        Qt::Key_Up,     Qt::Key_Down,   Qt::Key_Left,      Qt::Key_Right,    Qt::Key_Home,
        Qt::Key_End,    Qt::Key_Delete, Qt::Key_Backspace, Qt::Key_Tab,      Qt::Key_Backtab,
        Qt::Key_Escape, Qt::Key_Return, Qt::Key_PageUp,    Qt::Key_PageDown, Qt::Key_A,
        Qt::Key_C,      Qt::Key_V,      Qt::Key_X,         Qt::Key_Z,        Qt::Key_Insert};
    Key(kKeys[in_.Below(static_cast<int>(std::size(kKeys)))], Modifiers(), "named");
  }

  void Commit() {
    const std::string text = in_.Utf8Text(6);
    Log("input method commits \"" + text + "\"");
    QWidget* focused = QApplication::focusWidget();
    if (focused == nullptr) return;
    QInputMethodEvent commit;
    commit.setCommitString(QString::fromStdString(text));
    Guarded([&] { QApplication::sendEvent(focused, &commit); });
  }

  // The top arrow, the bottom arrow, the trough above the thumb, the trough below.
  QPoint OnBar(int where) const {
    const QScrollBar& native = tk::qt::NativeWidget(*bar_);
    return where < 2 ? tk::qt::ArrowCentre(native, where == 0)
                     : tk::qt::PageCentre(native, where == 2);
  }

  Qt::MouseButton Button() {
    static constexpr Qt::MouseButton kButtons[] = {Qt::LeftButton, Qt::LeftButton, Qt::MiddleButton,
                                                   Qt::RightButton};
    return kButtons[in_.Below(4)];
  }

  void Mouse(QWidget& widget, QPoint at, Qt::MouseButton button, bool press) {
    const QPoint inWindow = widget.mapTo(widget.window(), at);
    QWindow* window = widget.window()->windowHandle();
    if (press) {
      held_ |= button;
      QTest::mousePress(window, button, Qt::NoModifier, inWindow);
    } else {
      held_ &= ~button;
      QTest::mouseRelease(window, button, Qt::NoModifier, inWindow);
    }
  }

  void PressOnBar(int where) {
    const Qt::MouseButton button = Button();
    static constexpr const char* kPlaces[] = {"top arrow", "bottom arrow", "track above",
                                              "track below"};
    Log(std::string("press ") + kPlaces[where] + " button " + std::to_string(button));
    if (held_ & button) return;
    QScrollBar& native = tk::qt::NativeWidget(*bar_);
    Guarded([&] { Mouse(native, OnBar(where), button, true); });
  }

  void Release() {
    const Qt::MouseButton button = Button();
    Log("release button " + std::to_string(button));
    if (!(held_ & button)) return;
    QScrollBar& native = tk::qt::NativeWidget(*bar_);
    Guarded([&] { Mouse(native, OnBar(in_.Below(4)), button, false); });
  }

  void ReleaseAll() {
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::MiddleButton, Qt::RightButton}) {
      if (!(held_ & button)) continue;
      held_ &= ~button;
      QTest::mouseRelease(Sink().windowHandle(), button, Qt::NoModifier, QPoint(5, 5));
    }
  }

  void ClickText() {
    if (held_ != Qt::NoButton) return;
    QLineEdit& native = tk::qt::NativeWidget(*text_);
    const QPoint at(in_.Below(std::max(native.width(), 1)), native.height() / 2);
    Log("click text at " + std::to_string(at.x()));
    Guarded([&] {
      const tk::Watch alive(text_->Life());
      Mouse(native, at, Qt::LeftButton, true);
      if (alive && native.isVisible()) Mouse(native, at, Qt::LeftButton, false);
    });
    ReleaseAll();
  }

  void Wheel() {
    QWidget& target = in_.Flag() ? static_cast<QWidget&>(tk::qt::NativeWidget(*text_))
                                 : static_cast<QWidget&>(tk::qt::NativeWidget(*bar_));
    const int delta = in_.Flag() ? 120 : -120;
    Log("wheel " + std::to_string(delta));
    const QPointF at = QPointF(target.rect().center());
    QWheelEvent wheel(at, target.mapToGlobal(at), QPoint(), QPoint(0, delta), held_, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    Guarded([&] { QApplication::sendEvent(&target, &wheel); });
  }

  void MoveFocus() {
    if (held_ != Qt::NoButton) return;
    tk::Button& target = in_.Flag() ? *before_ : *after_;
    Log(&target == before_ ? "click Before" : "click After");
    QPushButton& native = tk::qt::NativeWidget(target);
    Guarded([&] {
      const tk::Watch alive(target.Life());
      Mouse(native, native.rect().center(), Qt::LeftButton, true);
      if (alive && native.isVisible()) {
        Mouse(native, native.rect().center(), Qt::LeftButton, false);
      }
    });
    ReleaseAll();
  }

  void Arm() {
    reaction_ = static_cast<Reaction>(1 + in_.Below(7));
    Log("arm reaction " + std::to_string(static_cast<int>(reaction_)));
  }

  void Assign() {
    const int which = in_.Below(5);
    const tk::Int16 v = in_.SpinNumber();
    Log("assign member " + std::to_string(which) + " = " + std::to_string(v));
    Guarded([&] {
      try {
        switch (which) {
          case 0:
            spinner_->Value(v);
            break;
          case 1:
            spinner_->Max(v);
            break;
          case 2:
            spinner_->Min(v);
            break;
          case 3:
            spinner_->Increment(v);
            break;
          default:
            spinner_->Enabled(v % 3 != 0);
            break;
        }
      } catch (const tk::Error&) {
        // Refused: the headless fuzzer checks which error is owed.
      }
    });
  }

  void ArmHandler() {
    spinner_->OnChange([this] {
      ++changes_;
      const Reaction now = reaction_;
      reaction_ = Reaction::None;
      React(now);
    });
  }

  void React(Reaction reaction) {
    switch (reaction) {
      case Reaction::None:
        return;
      case Reaction::Hide:
        window_->Unload();
        return;
      case Reaction::Disable:
        spinner_->Enabled(false);
        return;
      // The monitor stays: its wrapper of the text box's Change is running.
      case Reaction::DestroySpinner:
        spinner_.reset();
        return;
      case Reaction::DestroyWindow:
        window_.reset();
        return;
      case Reaction::Replace:
        // The same count, through a new handler made while the old one runs.
        ArmHandler();
        return;
      case Reaction::Clear:
        // Cleared while it runs, then a new one, so the count goes on.
        spinner_->OnChange(nullptr);
        ArmHandler();
        return;
      case Reaction::Assign:
        // As a host would, it catches the refusal (Min above Max refuses any Value).
        try {
          spinner_->Value(spinner_->Min());
        } catch (const tk::Error&) {
        }
        return;
    }
  }

  ByteSource& in_;
  std::unique_ptr<tk::Window> window_;
  tk::Button* before_ = nullptr;
  tk::Button* after_ = nullptr;
  std::unique_ptr<Tolvane> spinner_;
  tk::TextBox* text_ = nullptr;
  tk::ScrollBar* bar_ = nullptr;
  int changes_ = 0;
  std::unique_ptr<Monitor> monitor_;
  Reaction reaction_ = Reaction::None;
  Qt::MouseButtons held_ = Qt::NoButton;
  StepLog log_;
};

}  // namespace

void CheckQtEventSequence(std::span<const std::uint8_t> data) {
  (void)Toolkit();
  (void)Sink();
  ByteSource in(data);
  Session session(in);
  try {
    session.Open();
    while (!in.Empty() && session.Alive()) session.Step();
    session.Close();
  } catch (const Violation& v) {
    throw Violation(std::string(v.what()) + "\n after:" + session.Recent());
  }
}

}  // namespace tolvane::fuzzcheck
