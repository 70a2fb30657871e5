#include "demo/qt_dialog/comparison_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>

#include "adapters/qt/spinner_widget.h"

namespace tolvane::demo {

ComparisonDialog::ComparisonDialog(QWidget* parent)
    : QDialog(parent),
      spinner_(new qt::SpinnerWidget),
      spinBox_(new QSpinBox),
      values_(new QLabel) {
  setWindowTitle(QStringLiteral("Tolvane beside QSpinBox"));
  setMinimumWidth(340);
  spinner_->setMaximum(100);
  spinner_->setSingleStep(5);
  spinner_->setValue(40);
  spinBox_->setRange(0, 100);
  spinBox_->setSingleStep(5);
  spinBox_->setValue(40);

  auto* note = new QLabel(
      QStringLiteral("The same range and step in both. On the spinner, Up and the top arrow "
                     "step toward the minimum; on QSpinBox they step toward the maximum."));
  note->setWordWrap(true);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);

  auto* form = new QFormLayout(this);
  form->addRow(note);
  form->addRow(QStringLiteral("&Tolvane:"), spinner_);
  form->addRow(QStringLiteral("&QSpinBox:"), spinBox_);
  form->addRow(QStringLiteral("Values:"), values_);
  form->addRow(buttons);

  connect(spinner_, &qt::SpinnerWidget::valueChanged, this, &ComparisonDialog::ShowValues);
  connect(spinBox_, &QSpinBox::valueChanged, this, &ComparisonDialog::ShowValues);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  ShowValues();
}

void ComparisonDialog::ShowValues() {
  values_->setText(
      QStringLiteral("Tolvane %1, QSpinBox %2").arg(spinner_->value()).arg(spinBox_->value()));
}

}  // namespace tolvane::demo
