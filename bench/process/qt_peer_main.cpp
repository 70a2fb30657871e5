#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QWidget>

#include "demo/qt/quit_after_first_paint.h"

// The whole-process peer: a minimal Qt program showing Form1's window with
// a QSpinBox in the spinner's place, its two labels and its Close button,
// with Form1's texts in the face Form1 draws them in.
// Like the demonstration program, TOLVANE_DEMO_QUIT_AFTER_FIRST_PAINT=1
// ends it once the first frame has painted.

namespace {

// Form1's measures are in twips, 1440 to the inch.
int Pixels(double twips, double dotsPerInch) { return qRound(twips * dotsPerInch / 1440); }

// The classic face at its 8.25 points, drawn as the demonstration draws it:
// the face itself if installed, else its first installed metric look-alike.
QFont ClassicFace() {
  const QStringList installed = QFontDatabase::families();
  QString family = QStringLiteral("MS Sans Serif");
  for (const QString& candidate : {family, QStringLiteral("Liberation Sans"),
                                   QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")}) {
    if (installed.contains(candidate, Qt::CaseInsensitive)) {
      family = candidate;
      break;
    }
  }
  QFont face(family);
  face.setPointSizeF(8.25);
  return face;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // One face for the whole program, as a Qt program sets one.
  QApplication::setFont(ClassicFace());
  tolvane::demo::QuitAfterFirstPaint quitAfterFirstPaint;
  if (!qEnvironmentVariableIsEmpty("TOLVANE_DEMO_QUIT_AFTER_FIRST_PAINT")) {
    app.installEventFilter(&quitAfterFirstPaint);
  }
  const double dx = app.primaryScreen()->logicalDotsPerInchX();
  const double dy = app.primaryScreen()->logicalDotsPerInchY();
  const auto place = [&](QWidget& w, double left, double top, double width, double height) {
    w.setGeometry(Pixels(left, dx), Pixels(top, dy), Pixels(width, dx), Pixels(height, dy));
  };

  QWidget window;
  window.setWindowTitle("Form1");
  window.resize(Pixels(3480, dx), Pixels(2115, dy));
  // Children are owned by Qt's parent tree.
  auto* close = new QPushButton("Close", &window);
  place(*close, 2220, 1560, 1110, 405);
  QObject::connect(close, &QPushButton::clicked, &window, &QWidget::close);
  auto* spin = new QSpinBox(&window);
  spin->setRange(0, 32767);
  place(*spin, 1260, 870, 1305, 315);
  auto* caption = new QLabel("&Value:", &window);
  caption->setBuddy(spin);
  place(*caption, 585, 930, 450, 195);
  caption->adjustSize();
  auto* about = new QLabel(
      "This spinner example is built only from the standard text box and scroll bar: no "
      "extra control files, no other vendors' controls.",
      &window);
  about->setWordWrap(true);
  place(*about, 105, 135, 3120, 690);
  window.show();
  return app.exec();
}
