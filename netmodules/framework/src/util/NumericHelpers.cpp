// The colour-index palette (the public 256-colour index table of CAD
// drawings), pipe heat transmission and bisection.
#include "netframework/NumericHelpers.h"

#include <array>
#include <cmath>
#include <numbers>

namespace {

struct Rgb {
  unsigned short red, green, blue;
};

// Indexes 10 to 249 run through 24 hues in steps of 15 degrees, ten entries
// each: brightness 255, 204, 153, 127 and 76, each first in full colour and
// then half saturated. Components are truncated to whole values. 250 to 255
// are greys from 51 to 255.
std::array<Rgb, 256> BuildPalette() {
  std::array<Rgb, 256> p{};
  const Rgb fixed[10] = {{0, 0, 0},   {255, 0, 0},   {255, 255, 0},   {0, 255, 0},     {0, 255, 255},
                         {0, 0, 255}, {255, 0, 255}, {255, 255, 255}, {128, 128, 128}, {192, 192, 192}};
  for (int i = 0; i < 10; ++i) p[i] = fixed[i];
  static const int kValues[5] = {255, 204, 153, 127, 76};
  for (int i = 10; i < 250; ++i) {
    const int hue = (i - 10) / 10;  // 0 .. 23, 15 degrees each
    const int step = (i - 10) % 10;
    const int v = kValues[step / 2];
    const bool pastel = step % 2 == 1;
    // Highest, lowest and a component that rises or falls in quarter steps
    // across each 60-degree sector.
    const int high = v;
    const int low = pastel ? v / 2 : 0;
    const int sector = hue / 4, quarter = hue % 4;
    const int rising = pastel ? v * (4 + quarter) / 8 : v * quarter / 4;
    const int falling = pastel ? v * (8 - quarter) / 8 : v * (4 - quarter) / 4;
    int r = 0, g = 0, b = 0;
    switch (sector) {
      case 0: r = high, g = rising, b = low; break;
      case 1: r = falling, g = high, b = low; break;
      case 2: r = low, g = high, b = rising; break;
      case 3: r = low, g = falling, b = high; break;
      case 4: r = rising, g = low, b = high; break;
      default: r = high, g = low, b = falling; break;
    }
    p[i] = {static_cast<unsigned short>(r), static_cast<unsigned short>(g), static_cast<unsigned short>(b)};
  }
  for (int i = 250; i < 256; ++i) {
    const auto grey = static_cast<unsigned short>(51 + (i - 250) * 204 / 5);
    p[i] = {grey, grey, grey};
  }
  return p;
}

const std::array<Rgb, 256>& Palette() {
  static const std::array<Rgb, 256> palette = BuildPalette();
  return palette;
}

}  // namespace

bool AciToRgb(const int& index, COLORREF& rgb) {
  if (index < 0 || index > 255) return false;
  const Rgb& c = Palette()[index];
  rgb = static_cast<COLORREF>(c.red) | static_cast<COLORREF>(c.green) << 8 | static_cast<COLORREF>(c.blue) << 16;
  return true;
}

bool RgbToNearestAci(BYTE red, BYTE green, BYTE blue, int& index) {
  long best = -1;
  for (int i = 0; i < 256; ++i) {
    const Rgb& c = Palette()[i];
    const long dr = long(c.red) - red, dg = long(c.green) - green, db = long(c.blue) - blue;
    const long distance = dr * dr + dg * dg + db * db;
    if (best < 0 || distance < best) {
      best = distance;
      index = i;
      if (distance == 0) break;
    }
  }
  return true;
}

double CalcPipeHeatTransmission(double di, double da, double D, double lambdaPipe, double lambdaInsulation,
                                double alphaInner, double alphaOuter) {
  double r = 0.0;
  if (alphaInner * di > 0.0) r += 2.0 / (alphaInner * di);
  if (di > 0.0 && da / di >= 1.0 && lambdaPipe > 0.0) r += std::log(da / di) / lambdaPipe;
  if (da > 0.0 && D / da >= 1.0 && lambdaInsulation > 0.0) r += std::log(D / da) / lambdaInsulation;
  if (alphaOuter * D > 0.0) r += 2.0 / (alphaOuter * D);
  return r > 0.0 ? 2.0 * std::numbers::pi / r : 0.0;
}

bool BisectRoot(void* context, double& lower, double& upper, BisectFunction f, void* extra, double tolerance) {
  double fLower = f(context, lower, extra);
  f(context, upper, extra);
  const double width = upper - lower;
  unsigned steps = 10;
  if (tolerance > 0.0 && width > 0.0) {
    const double n = std::floor(std::log(tolerance / width) / std::log(0.5));
    if (n > 0.0) steps += n < 1e6 ? static_cast<unsigned>(n) : 1000000u;
  }
  for (unsigned i = 0; i < steps; ++i) {
    if (std::fabs(upper - lower) < tolerance) {
      f(context, fLower > 0.0 ? lower : upper, extra);
      return true;
    }
    const double middle = 0.5 * (lower + upper);
    const double value = f(context, middle, extra);
    if (value > 0.0) {
      lower = middle;
      fLower = value;
    } else if (value < 0.0) {
      upper = middle;
    } else {
      // An exact root: the bounds close on it.
      lower = upper = middle;
      return true;
    }
  }
  return false;
}

double RoundToDecimals(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  return std::floor(value * scale + 0.5) / scale;
}
