#include <iostream>

#include "spinner/tolvane.h"
#include "toolkit/qt/toolkit.h"

// Puts a spinner on a Qt window using only the installed package.
int main(int argc, char** argv) {
  tk::qt::QtToolkit toolkit(argc, argv);
  auto window = toolkit.NewWindow({"Consumer", 3000, 1000, true});
  tk::Container& host = window->AddContainer({{120, 120, 1305, 315}, 0});
  tolvane::Tolvane spinner(host);
  spinner.Max(100);
  spinner.Increment(5);
  spinner.Value(40);
  window->Show();
  const bool ok = spinner.ScrollBarChild().Value() == 40 && spinner.Increment() == 5;
  std::cout << "spinner value " << spinner.ScrollBarChild().Value() << '\n';
  return ok ? 0 : 1;
}
