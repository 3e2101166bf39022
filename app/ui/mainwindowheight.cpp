#include "mainwindowheight.h"

#include <cmath>

namespace {

constexpr long TALL_SCREEN_HEIGHT = 800; // 96-dpi pixels
constexpr double REFERENCE_DPI = 96.0;

} // namespace

int mainWindowMinimumHeight(int screenHeight, double logicalDpi)
{
  // The screen's height as it would be at 96 dpi.
  const long height = std::lround(screenHeight * logicalDpi / REFERENCE_DPI);
  if (height > TALL_SCREEN_HEIGHT)
    return static_cast<int>(TALL_SCREEN_HEIGHT);
  // 7 / 10 keeps the half of 0.7 * 625 = 437.5 exact.
  return static_cast<int>(std::lround(height * 7 / 10.0));
}
