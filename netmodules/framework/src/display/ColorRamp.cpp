// Colour ramp, legend steps and class palette of the colour display.
#include "netframework/ColorRamp.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>

#include "netframework/NumericHelpers.h"

namespace {

constexpr COLORREF kPalette[16] = {
    0x0000FF, 0x00FFFF, 0x00FF00, 0xFFFF00, 0xFF0000, 0xFF00FF, 0x808080, 0xC0C0C0,
    0x007FFF, 0x007F00, 0xD6D6D6, 0x007299, 0x000099, 0x007F5F, 0x7F7F00, 0x7F3F7F,
};

double Clamp01(double f) { return f > 0.0 ? std::min(f, 1.0) : 0.0; }  // what is not a number gives 0

// A fixed mix of the position (splitmix64), so that every process draws the same colour.
uint64_t Mix(uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

}  // namespace

COLORREF InterpolateColor(double high, double low, double value, COLORREF colorHigh, COLORREF colorLow) {
  const double f = Clamp01(low < high ? (value - low) / (high - low) : 1.0);
  const auto channel = [f](COLORREF h, COLORREF l, int shift) {
    const double c = RoundToDecimals(((h >> shift) & 0xFF) * f + ((l >> shift) & 0xFF) * (1.0 - f), 0);
    return static_cast<COLORREF>(std::clamp(c, 0.0, 255.0)) << shift;
  };
  return channel(colorHigh, colorLow, 0) | channel(colorHigh, colorLow, 8) | channel(colorHigh, colorLow, 16);
}

double InterpolateValue(double top, double bottom, double position, double valueBottom, double valueTop) {
  const double g = Clamp01(bottom < top ? (position - bottom) / (top - bottom) : 1.0);
  return (1.0 - g) * valueBottom + g * valueTop;
}

COLORREF GetIndexedColor(unsigned index) {
  if (index < 16) return kPalette[index];
  for (uint64_t round = 0;; ++round) {
    const uint64_t bits = Mix((static_cast<uint64_t>(index) << 8) | round);
    // Channels in 0..254, as the random colours of the first form were.
    const COLORREF color = RGB((bits & 0xFF) % 255, ((bits >> 8) & 0xFF) % 255, ((bits >> 16) & 0xFF) % 255);
    if (std::find(std::begin(kPalette), std::end(kPalette), color) == std::end(kPalette)) return color;
  }
}
