#pragma once

#include <string_view>

#include <QPoint>

#include "tests/scenario/input_driver.h"
#include "toolkit/qt/toolkit.h"

class QScrollBar;
class QWidget;

namespace tolvane::testing {

// Drives Qt windows through Qt's own input path: QTest key and mouse events
// sent to the window, which routes them as it routes a user's.
class QtInputDriver final : public InputDriver {
 public:
  explicit QtInputDriver(tk::qt::QtToolkit& toolkit) : toolkit_(toolkit) {}

  tk::Toolkit& Toolkit() override { return toolkit_; }

  void TypeChar(tk::Window& window, char c) override;
  void PressKey(tk::Window& window, int keyCode, int shift = tk::shift::None) override;
  void ClickArrow(tk::ScrollBar& bar, bool topArrow) override;
  // Holds the press while QScrollBar's own repeat timer steps.
  void HoldArrow(tk::ScrollBar& bar, bool topArrow, int repeats) override;
  void ClickTrough(tk::ScrollBar& bar, bool aboveThumb) override;
  void TurnWheel(tk::TextBox& box, int delta) override;
  void SetClipboardText(std::string_view text) override;
  void DropText(tk::TextBox& box, std::string_view text) override;
  // Answers the modal box with OK once it is up.
  void ShowMessageBox(std::string_view text) override;
  void ClickButton(tk::Button& button) override;
  // Delivers posted events: activation, repaints.
  void Settle() override;

  // Presses (or releases) the left button on an arrow, without the other half.
  void PressArrow(tk::ScrollBar& bar, bool topArrow);
  void ReleaseArrow(tk::ScrollBar& bar, bool topArrow);

  // The centre of an arrow, in the scroll bar's coordinates, as its style
  // places it.
  static QPoint ArrowCentre(const QScrollBar& bar, bool topArrow);
  // Makes the window the active one, so focus moves as a user's would.
  static void Activate(QWidget& window);

 private:
  tk::qt::QtToolkit& toolkit_;
};

}  // namespace tolvane::testing
