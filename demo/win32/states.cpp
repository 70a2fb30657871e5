#include <algorithm>
#include <cstdio>

#include "demo/spinner_states.h"
#include "toolkit/win32/toolkit.h"
#include "toolkit/win32/windows_api.h"

// One spinner in each arrow state beside a normal one (normal, to be held,
// at Min, at Max, disabled) until Escape. The screen position of the arrow
// to hold is written to the file named on the command line, for the
// screenshot script's pointer.
int WINAPI WinMain(_In_ HINSTANCE, _In_opt_ HINSTANCE, _In_ LPSTR commandLine, _In_ int) {
  tk::win32::Toolkit toolkit;
  auto states = tolvane::demo::MakeSpinnerStates(toolkit, 100);
  auto& window = states.window;
  window->AddButton({"Close", {120, 900, 0, 0}, 10, false, true}).events.Click = [&] {
    window->Unload();
  };
  window->Show();

  const auto bar = reinterpret_cast<HWND>(states.Held().ScrollBarChild().Handle());
  RECT place{};
  GetWindowRect(bar, &place);
  const int arrow = std::min<int>(GetSystemMetrics(SM_CYVSCROLL), (place.bottom - place.top) / 2);
  if (FILE* out = std::fopen(commandLine, "w")) {
    std::fprintf(out, "%ld %ld\n", (place.left + place.right) / 2, place.top + arrow / 2);
    std::fclose(out);
  }
  return toolkit.Run();
}
