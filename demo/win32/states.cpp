#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "spinner/tolvane.h"
#include "toolkit/property_bag.h"
#include "toolkit/win32/toolkit.h"
#include "toolkit/win32/windows_api.h"

// One spinner in each arrow state beside a normal one (normal, to be held,
// at Min, at Max, disabled) until Escape. The screen position of the arrow
// to hold is written to the file named on the command line, for the
// screenshot script's pointer.
int WINAPI WinMain(_In_ HINSTANCE, _In_opt_ HINSTANCE, _In_ LPSTR commandLine, _In_ int) {
  tk::win32::Toolkit toolkit;
  auto window = toolkit.NewWindow({"Spinner states", 6300, 900, true});
  const char* captions[] = {"Normal", "Pressed", "At Min", "At Max", "Disabled"};
  std::vector<std::unique_ptr<tolvane::Tolvane>> spinners;
  for (int i = 0; i < 5; ++i) {
    const float left = 120.0f + 1230.0f * static_cast<float>(i);
    window->AddLabel({captions[i], {left, 60, 1100, 255}, 2 * i});
    auto& host = window->AddContainer({{left, 360, 1100, 315}, 2 * i + 1});
    auto spinner = std::make_unique<tolvane::Tolvane>(host);
    tk::MemoryPropertyBag empty;
    host.LoadProperties(empty);
    spinner->Max(i == 1 ? 100 : 10);
    spinner->Value(i == 1 ? 50 : i == 2 ? 0 : i == 3 ? 10 : 5);
    if (i == 4) spinner->Enabled(false);
    spinners.push_back(std::move(spinner));
  }
  window->AddButton({"Close", {120, 900, 0, 0}, 10, false, true}).events.Click = [&] {
    window->Unload();
  };
  window->Show();

  const auto bar = reinterpret_cast<HWND>(spinners[1]->ScrollBarChild().Handle());
  RECT place{};
  GetWindowRect(bar, &place);
  const int arrow = std::min<int>(GetSystemMetrics(SM_CYVSCROLL), (place.bottom - place.top) / 2);
  if (FILE* out = std::fopen(commandLine, "w")) {
    std::fprintf(out, "%ld %ld\n", (place.left + place.right) / 2, place.top + arrow / 2);
    std::fclose(out);
  }
  return toolkit.Run();
}
