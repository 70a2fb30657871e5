#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <iostream>

#include "adapters/qt/spinner_widget.h"

// Puts the spinner widget in a dialog of its own, using only the installed
// package, and checks that it works there.
int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QDialog dialog;
  auto* form = new QFormLayout(&dialog);
  auto* name = new QLineEdit;
  auto* spinner = new tolvane::qt::SpinnerWidget;
  spinner->setMaximum(100);
  spinner->setSingleStep(5);
  form->addRow("Name:", name);
  form->addRow("&Value:", spinner);
  form->addRow(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel));

  int heard = -1;
  QObject::connect(spinner, &tolvane::qt::SpinnerWidget::valueChanged,
                   [&](int value) { heard = value; });
  dialog.show();
  QApplication::processEvents();
  spinner->setValue(40);
  const bool refused = !spinner->setProperty("value", 500);

  std::cout << "spinner value " << spinner->value() << ", heard " << heard << ", height "
            << spinner->height() << '\n';
  const bool ok = heard == 40 && refused && spinner->value() == 40 &&
                  spinner->height() == spinner->sizeHint().height();
  return ok ? 0 : 1;
}
