#pragma once

#include <QCoreApplication>
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <iostream>
#include <string_view>

namespace tolvane::demo {

// The spinner lays itself out in its first paints: lets them run before a
// picture is taken.
inline void LetFirstPaintsRun() {
  for (int pass = 0; pass < 3; ++pass) QCoreApplication::processEvents();
}

// Writes what widget shows to path as a PNG and says so in one line, or
// says that it cannot and returns false.
inline bool SavePicture(QWidget& widget, const char* path, std::string_view program,
                        std::string_view what) {
  if (!widget.grab().save(QString::fromLocal8Bit(path), "PNG")) {
    std::cerr << program << ": cannot write " << path << '\n';
    return false;
  }
  std::cout << what << " rendered to " << path << '\n';
  return true;
}

}  // namespace tolvane::demo
