// Colour mixing of the desktop drawing.
#include "corebase/ColorUtils.h"

#include <algorithm>
#include <cmath>

COLORREF ColorUtils::CalcGradientColor(COLORREF a, COLORREF b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  auto mix = [t](int x, int y) { return BYTE(std::lround(x + (y - x) * t)); };
  return RGB(mix(GetRValue(a), GetRValue(b)), mix(GetGValue(a), GetGValue(b)), mix(GetBValue(a), GetBValue(b)));
}
