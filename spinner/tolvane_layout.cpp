#include <cmath>
#include <limits>

#include "spinner/tolvane.h"
#include "toolkit/toolkit.h"

namespace tolvane {

namespace {

constexpr float kMinimumWidthPixels = 32;
constexpr float kTextMarginAndGap = 3;
constexpr float kMinimumTextWidth = 5;
constexpr float kTextHeightPadding = 8;
constexpr float kTextInset = 1;
constexpr float kTextHeightLoss = 2;

// Rounds halfway to even into 16 bits. A width beyond that keeps the largest
// instead of overflowing: this runs inside Paint, where nobody could catch.
float TextBoxWidth(float available) {
  if (!(available > kMinimumTextWidth)) return kMinimumTextWidth;
  const float rounded = std::nearbyint(available);
  return std::fmin(rounded, static_cast<float>(std::numeric_limits<std::int16_t>::max()));
}

}  // namespace

void Tolvane::LayoutSpinner() {
  tk::Toolkit& services = container.Services();
  txtValue.SetBackColor(container.BackColor());
  txtValue.SetForeColor(container.ForeColor());
  scrValue.SetWidth(static_cast<float>(services.GetSystemMetrics(tk::SystemMetric::CxVScroll)));

  // The container's font only measures the text; the text box draws with its own.
  if (const tk::FontRef measure = container.Font(); measure) {
    if (const tk::FontRef shown = txtValue.Font(); shown) {
      measure->Name = shown->Name;
      measure->Size = shown->Size;
      if (measure->Bold() != shown->Bold()) measure->SetBold(shown->Bold());
    }
  }

  const float minimumWidth = services.TwipsPerPixelX() * kMinimumWidthPixels;
  if (minimumWidth > container.Width()) container.SetWidth(minimumWidth);

  const float textWidth =
      TextBoxWidth(container.ScaleWidth() - scrValue.Width() - kTextMarginAndGap);
  container.SetHeight((container.TextHeight("1") + kTextHeightPadding) * services.TwipsPerPixelY());

  txtValue.Move(kTextInset, kTextInset, textWidth, container.ScaleHeight() - kTextHeightLoss);
  scrValue.Move(container.ScaleWidth() - scrValue.Width(), 0, scrValue.Width(),
                container.ScaleHeight());
}

}  // namespace tolvane
