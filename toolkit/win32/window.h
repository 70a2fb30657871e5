#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "toolkit/win32/container.h"
#include "toolkit/win32/controls.h"
#include "toolkit/win32/dpi.h"
#include "toolkit/win32/handles.h"
#include "toolkit/win32/message_routing.h"
#include "toolkit/window.h"

namespace tk::win32 {

class Toolkit;

// A top-level window of the registered class kWindowClass. The message
// loop hands its messages to IsDialogMessageW, which gives Tab order,
// Enter, Escape and access keys; the window answers the dialog manager's
// questions (default button, next control) itself.
class Window final : public tk::Window {
 public:
  static constexpr const wchar_t* kWindowClass = L"TolvaneWindow";
  // Registers kWindowClass once per process.
  static void RegisterWindowClass();

  // Created hidden, its client area sized in twips.
  Window(Toolkit& services, const WindowSettings& settings);
  ~Window() override;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // The contract of toolkit/window.h.
  tk::Label& AddLabel(const LabelSettings& settings) override;
  tk::Button& AddButton(const ButtonSettings& settings) override;
  tk::Container& AddContainer(const ContainerSettings& settings) override;
  void Show() override;
  void Unload() override;
  bool IsLoaded() const override { return hwnd_ != nullptr; }
  std::string Caption() const override { return caption_; }
  float ClientWidth() const override { return clientWidth_; }
  float ClientHeight() const override { return clientHeight_; }

  // The top-level window, 0 once unloaded.
  HWND Native() const { return hwnd_.get(); }

  // Handles one message of the top-level window.
  LRESULT Route(const Message& m);
  // The window and its children are gone (WM_NCDESTROY): it is unloaded.
  void WindowDestroyed();

 private:
  LRESULT OnCommand(const Message& m);
  LRESULT OnGetDefaultId(const Message& m);
  LRESULT OnNextControl(const Message& m);
  LRESULT OnActivate(const Message& m);
  LRESULT OnClose(const Message& m);
  LRESULT OnDpiChanged(const Message& m);
  // Fonts, sizes and places at another DPI, the window's top left kept.
  void Rescale(UINT dpi, POINT topLeft);
  SIZE OuterSize() const;
  void AddToTabOrder(int tabIndex, HWND hwnd);
  HWND FirstTabStop() const;
  Button* ButtonWithId(int id) const;
  Button* DefaultButton() const;
  Button* CancelButton() const;

  Toolkit& services_;
  std::string caption_;
  float clientWidth_;
  float clientHeight_;
  bool centred_;
  // Twips per pixel at the window's DPI; its controls read it too.
  DpiScale scale_;
  FontRef font_;
  UniqueFont gdiFont_;
  UniqueWindow hwnd_;
  // Controls after the window: they are destroyed first.
  std::vector<std::unique_ptr<Label>> labels_;
  std::vector<std::unique_ptr<Button>> buttons_;
  std::vector<std::unique_ptr<Container>> containers_;
  std::vector<std::pair<int, HWND>> tabOrder_;
  HWND focusWhenInactive_ = nullptr;
  HWND accessKeyLabel_ = nullptr;
};

}  // namespace tk::win32
