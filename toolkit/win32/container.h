#pragma once

#include <memory>
#include <string>
#include <vector>

#include "toolkit/container.h"
#include "toolkit/win32/colours.h"
#include "toolkit/win32/dpi.h"
#include "toolkit/win32/dpi_services.h"
#include "toolkit/win32/handles.h"
#include "toolkit/win32/message_routing.h"
#include "toolkit/win32/scroll_bar.h"
#include "toolkit/win32/text_box.h"
#include "toolkit/window.h"

namespace tk::win32 {

class Toolkit;

// The composite-control container: a child window of the registered class
// kContainerClass. Dialog navigation walks into it (WS_EX_CONTROLPARENT);
// its children's notifications arrive here and go to the right child.
class Container final : public tk::Container {
 public:
  static constexpr const wchar_t* kContainerClass = L"TolvaneContainer";
  // Registers kContainerClass once per process.
  static void RegisterWindowClass();

  // A child of `parent`, placed and sized in twips; ambientFont is the host's.
  Container(Toolkit& services, HWND parent, const ContainerSettings& settings, FontRef ambientFont);
  // Takes over a window that already exists (a control of another class
  // whose procedure routes here), keeping its place and size; running mode.
  Container(Toolkit& services, UniqueWindow adopted, FontRef ambientFont);
  ~Container() override;
  Container(const Container&) = delete;
  Container& operator=(const Container&) = delete;

  // The contract of toolkit/container.h.
  tk::TextBox& AddTextBox() override;
  tk::ScrollBar& AddScrollBar() override;
  Colour BackColor() const override { return back_.colour(); }
  void SetBackColor(Colour colour) override;
  Colour ForeColor() const override { return fore_; }
  void SetForeColor(Colour colour) override { fore_ = colour; }
  bool Enabled() const override;
  void SetEnabled(bool enabled) override;
  FontRef Font() const override { return font_; }
  float Width() const override { return widthTwips_; }
  void SetWidth(float twips) override;
  float Height() const override { return heightTwips_; }
  void SetHeight(float twips) override;
  float ScaleWidth() const override;
  float ScaleHeight() const override;
  float TextHeight(std::string_view text) const override;
  WindowHandle Handle() const override;
  void Refresh() override;
  void PropertyChanged(std::string_view name) override;
  bool AmbientUserMode() const override { return userMode_; }
  FontRef AmbientFont() const override;
  // The host's font changed (a dialog's WM_SETFONT).
  void SetAmbientFont(FontRef font) { ambientFont_ = font ? std::move(font) : MakeFont(); }
  tk::Toolkit& Services() const override;

  // The container's own window.
  HWND Native() const { return hwnd_.get(); }
  // Names given to PropertyChanged since the last save, for the host.
  const std::vector<std::string>& ChangedProperties() const { return changed_; }

  // Handles one message of the container's window.
  LRESULT Route(const Message& m);
  // The window is gone (WM_NCDESTROY): nothing left to destroy.
  void WindowDestroyed() { hwnd_.release(); }
  // Neither it nor its children deliver anything more: the window is going.
  void Silence();
  // The window now shows at another DPI: fonts, size and place follow it,
  // and the spinner lays itself out again.
  void DpiChanged(UINT dpi);
  // The DPI its measures are at.
  UINT Dpi() const { return scale_.Dpi(); }

 private:
  LRESULT OnPaint(const Message& m);
  LRESULT OnEraseBackground(const Message& m);
  LRESULT OnCommand(const Message& m);
  LRESULT OnEditColours(const Message& m);
  LRESULT OnVerticalScroll(const Message& m);
  LRESULT OnSetFocus(const Message& m);
  LRESULT OnDpiChangedAfterParent(const Message& m);
  LRESULT OnWindowPosChanged(const Message& m);
  void TakeGeometryFromWindow();
  void ChildLostFocus(HWND next);
  void Resize();
  void Place();
  int NextControlId() const;
  TextBox* TextBoxOf(HWND hwnd) const;
  void DeliverPaint();

  Toolkit& services_;
  // Twips per pixel and metrics at the window's DPI, for the spinner.
  DpiScale scale_;
  mutable DpiServices dpiServices_{services_, scale_};
  UniqueWindow hwnd_;
  // Children after the window: they are destroyed first.
  std::vector<std::unique_ptr<TextBox>> textBoxes_;
  std::vector<std::unique_ptr<ScrollBar>> scrollBars_;
  std::vector<HWND> tabOrder_;
  FontRef font_;
  FontRef ambientFont_;
  ColourBrush back_{kWindowBackground};
  Colour fore_ = kButtonText;
  // Made by this container from settings, so it places itself at a new
  // DPI; an adopted window is placed by its parent, as any child control.
  bool placesItself_ = false;
  float leftTwips_;
  float topTwips_;
  float widthTwips_;
  float heightTwips_;
  bool userMode_;
  bool silenced_ = false;
  std::vector<std::string> changed_;
};

}  // namespace tk::win32
