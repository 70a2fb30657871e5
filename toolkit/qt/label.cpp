#include "toolkit/qt/label.h"

#include "toolkit/qt/toolkit.h"
#include "toolkit/qt/units.h"

namespace tk::qt {

namespace {

// The caption as shown without an access key: "&&" is one "&", a lone "&"
// disappears.
QString WithoutAccessKey(const QString& caption) {
  QString shown;
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption.at(i) == u'&' && i + 1 < caption.size()) ++i;
    shown += caption.at(i);
  }
  return shown;
}

}  // namespace

QtLabel::QtLabel(QtToolkit& toolkit, const LabelSettings& settings, QWidget& parent)
    : QLabel(&parent), toolkit_(toolkit), caption_(settings.caption), autoSize_(settings.autoSize) {
  setWordWrap(settings.wordWrap);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setGeometry(PixelRect(settings.twips, toolkit_));
  SetTarget(nullptr);
}

Rect QtLabel::Bounds() const { return TwipsRect(geometry(), toolkit_); }

void QtLabel::SetTarget(QWidget* target) {
  const QString caption = QString::fromStdString(caption_);
  // QLabel shows "&" literally unless it has a buddy to give focus to.
  setText(target != nullptr ? caption : WithoutAccessKey(caption));
  setBuddy(target);
  FitCaption();
}

void QtLabel::FitCaption() {
  if (!autoSize_) return;
  if (wordWrap()) {
    resize(width(), heightForWidth(width()));
  } else {
    resize(sizeHint());
  }
}

}  // namespace tk::qt
