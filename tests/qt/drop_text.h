#pragma once

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QWidget>

namespace tolvane::testing {

// Text dragged from another program enters the widget, moves to a point of
// it and is dropped there, offered as a copy or a move unless told
// otherwise: the events the platform's drag delivers. Returns the action the
// widget took, IgnoreAction when it refused.
inline Qt::DropAction DropTextOn(QWidget& target, QPoint at, const QString& text,
                                 Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction) {
  QMimeData data;
  data.setText(text);
  QDragEnterEvent enter(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&target, &enter);
  if (!enter.isAccepted()) return Qt::IgnoreAction;
  QDragMoveEvent move(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&target, &move);
  if (!move.isAccepted()) return Qt::IgnoreAction;
  QDropEvent drop(at, offered, &data, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(&target, &drop);
  return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
}

}  // namespace tolvane::testing
