#include <QApplication>

void ReadmeSnippet_designer_uic();

// The README's uic snippet, built against the installed package.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ReadmeSnippet_designer_uic();
  return 0;
}
