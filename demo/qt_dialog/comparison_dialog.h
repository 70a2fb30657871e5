#pragma once

#include <QDialog>

class QLabel;
class QSpinBox;

namespace tolvane::qt {
class SpinnerWidget;
}

namespace tolvane::demo {

// An ordinary Qt dialog with the spinner widget above a QSpinBox in a
// QFormLayout, both 0 to 100 in steps of 5, so a person can compare them.
class ComparisonDialog final : public QDialog {
 public:
  explicit ComparisonDialog(QWidget* parent = nullptr);

  qt::SpinnerWidget& Spinner() const { return *spinner_; }
  QSpinBox& SpinBox() const { return *spinBox_; }

 private:
  void ShowValues();

  qt::SpinnerWidget* spinner_;
  QSpinBox* spinBox_;
  QLabel* values_;
};

}  // namespace tolvane::demo
