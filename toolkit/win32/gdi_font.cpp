#include "toolkit/win32/gdi_font.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "toolkit/win32/wide_text.h"

namespace tk::win32 {

namespace {
int ScreenCaps(int index) {
  WindowDc screen(nullptr);
  return GetDeviceCaps(screen.get(), index);
}
}  // namespace

int ScreenDpiY() { return ScreenCaps(LOGPIXELSY); }
int ScreenDpiX() { return ScreenCaps(LOGPIXELSX); }

LOGFONTW ToLogFont(const Font& font, int dpiY) {
  LOGFONTW log{};
  // Negative: the character height (em), as point sizes are meant.
  log.lfHeight = -static_cast<LONG>(std::lround(font.Points() * dpiY / 72.0));
  log.lfWeight = font.Weight;
  log.lfItalic = font.Italic ? TRUE : FALSE;
  log.lfUnderline = font.Underline ? TRUE : FALSE;
  log.lfStrikeOut = font.Strikethrough ? TRUE : FALSE;
  log.lfCharSet = static_cast<BYTE>(font.Charset);
  log.lfOutPrecision = OUT_DEFAULT_PRECIS;
  log.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  log.lfQuality = DEFAULT_QUALITY;
  log.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
  const std::wstring face = Widen(font.Name);
  const std::size_t room = std::size(log.lfFaceName) - 1;
  std::copy_n(face.begin(), std::min(face.size(), room), log.lfFaceName);
  return log;
}

UniqueFont CreateGdiFont(const Font& font, int dpiY) {
  const LOGFONTW log = ToLogFont(font, dpiY);
  return UniqueFont(CreateFontIndirectW(&log));
}

Font FromGdiFont(HFONT font, int dpiY) {
  LOGFONTW log{};
  if (!font || GetObjectW(font, sizeof log, &log) == 0) {
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof log, &log);
  }
  Font f;
  f.Name = Narrow(log.lfFaceName);
  // A positive height includes the internal leading; points measure the em.
  LONG em = log.lfHeight < 0 ? -log.lfHeight : log.lfHeight;
  if (log.lfHeight > 0) {
    WindowDc screen(nullptr);
    SelectedObject selected(screen.get(), font);
    TEXTMETRICW metrics{};
    if (GetTextMetricsW(screen.get(), &metrics)) em = metrics.tmHeight - metrics.tmInternalLeading;
  }
  f.Size = std::llround(static_cast<double>(em) * 72.0 / dpiY * Font::kSizeUnitsPerPoint);
  f.Weight = log.lfWeight == 0 ? Font::kNormalWeight : static_cast<int>(log.lfWeight);
  f.Italic = log.lfItalic != 0;
  f.Underline = log.lfUnderline != 0;
  f.Strikethrough = log.lfStrikeOut != 0;
  f.Charset = log.lfCharSet;
  return f;
}

}  // namespace tk::win32
