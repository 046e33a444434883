// The hydraulic-circuit picture: geometry in percent of the client area
// (y from the bottom), pipes coloured by the opening, symbols and the
// opening control, drawn with float coordinates into a smoothed canvas.
#include "VexaroPlanungUI/hydraulics/HydraulicsPicture.h"

#include <afxwin.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "draw2d/CairoBackend.h"
#include "draw2d/Canvas.h"

namespace {

// Colours are 0xAARRGGBB throughout the picture; ToColor splits them for the canvas.
constexpr std::uint32_t kHot = 0xFFFF0000;
constexpr std::uint32_t kCold = 0xFF0000FF;
constexpr std::uint32_t kBlack = 0xFF000000;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kSeparatorFill = 0xFF8DD6FF;  // (141, 214, 255)
constexpr double kPointsToPixels = 96.0 / 72.0;       // font sizes in points on a 96 dpi surface

// Rounds halves upwards, for negatives too: 2.5 gives 3 and -2.5 gives -2, where std::round would
// give -3.
int Near(double x) { return static_cast<int>(std::floor(x + 0.5)); }

draw2d::Color ToColor(std::uint32_t argb) {
  return draw2d::Color{((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0, (argb & 0xFF) / 255.0,
                       ((argb >> 24) & 0xFF) / 255.0};
}

draw2d::Stroke Pen(std::uint32_t argb, double width) {
  draw2d::Stroke s;
  s.color = ToColor(argb);
  s.width = width;
  return s;
}

// Encodes in one to three bytes by the size of the character: U+00FC exceeds 0x7F and becomes C3
// BC. The text must be non-null and end with a zero.
std::string Utf8(const wchar_t* text) {
  std::string out;
  for (const wchar_t* p = text; *p; ++p) {
    const unsigned c = static_cast<unsigned>(*p);
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// (x, y) is the middle of the text: the measured size is halved and subtracted to get the corner
// to draw from. A size of 6 points becomes 8 pixels.
void CenteredText(draw2d::Canvas& g, float x, float y, double points, const wchar_t* text) {
  draw2d::Font font;
  font.family = "Arial";
  font.size = points * kPointsToPixels;
  const std::string s = Utf8(text);
  const draw2d::TextSize size = g.Measure(font, s);
  g.Text(font, ToColor(kBlack), x - size.width / 2, y - size.height / 2, s);
}

// With `filled` false the value of `fill` is ignored and whatever lies below shows through; a null
// pen leaves out the outline.
void Circle(draw2d::Canvas& g, float cx, float cy, float r, const draw2d::Stroke* pen, std::uint32_t fill,
            bool filled) {
  const draw2d::Color c = ToColor(fill);
  g.Ellipse(cx - r, cy - r, 2 * r, 2 * r, pen, filled ? &c : nullptr);
}

// Outline and filling are each optional; a null pointer leaves that part out.
void Triangle(draw2d::Canvas& g, draw2d::Point a, draw2d::Point b, draw2d::Point c, const draw2d::Stroke* pen,
              const std::uint32_t* fill) {
  const draw2d::Color f = fill ? ToColor(*fill) : draw2d::Color{};
  g.Polygon({a, b, c}, pen, fill ? &f : nullptr);
}

}  // namespace

// Blends from blue (h = 0) to red (h = 1) with green at 0. For h = 0.4 red is 102 and blue 153,
// giving 0xFF660099. The clamp keeps an h outside 0 to 1 from spilling into neighbouring colour
// bytes.
std::uint32_t HydMixColor(float h) {
  const float cold = 1.0f - h;
  const std::uint32_t r = static_cast<std::uint32_t>(std::clamp(Near(255.0 * h), 0, 255));
  const std::uint32_t b = static_cast<std::uint32_t>(std::clamp(Near(255.0 * cold), 0, 255));
  return 0xFF000000u | (r << 16) | b;
}

// ---- coordinates

float CHydraulicsPicture::X(float p) const {
  // Percent of the width to pixels: on a client 400 wide starting at 0, 40 gives 160, or 160.5
  // while Draw has the half-pixel offset set.
  const float w = static_cast<float>(rcClient.right - rcClient.left);
  return static_cast<float>(rcClient.left) + w * p / 100.0f + fPixelOffset;
}

// The percentage counts upwards while pixels count downwards: at a height of 300, 80 lies at 300 -
// 240 = 60.
float CHydraulicsPicture::Y(float p) const {
  const float h = static_cast<float>(rcClient.bottom - rcClient.top);
  return static_cast<float>(rcClient.top) + h - h * p / 100.0f + fPixelOffset;
}

// The picture's size unit, 1.5 percent of the width (6 at 400 pixels). It serves as the label size
// in points and as the measure of the opening control in pixels.
float CHydraulicsPicture::S() const { return static_cast<float>(rcClient.right - rcClient.left) * 6.0f / 400.0f; }

// Line width scaled from a 400-pixel-wide picture, kept at 1 or more so that lines stay visible in
// a small window.
float CHydraulicsPicture::Lw() const {
  const float w = static_cast<float>(rcClient.right - rcClient.left);
  return std::max(1.0f, fBaseLineWidth * w / 400.0f);
}

// ---- colour rules (v = nOpening, p = v / 100)

std::uint32_t CHydraulicsPicture::Flowing() const { return nOpening == 0 ? kCold : kHot; }
// A negative opening means none chosen yet. It gives cold here, unlike in Flowing, but has no
// visible effect because Arrow draws nothing in that state.
std::uint32_t CHydraulicsPicture::ArrowColor() const { return nOpening >= 1 ? kHot : kCold; }
// Colour after cold water joined the supply: the opening is the hot share. With no opening chosen,
// the supply side shows plain hot.
std::uint32_t CHydraulicsPicture::Mixed() const {
  return nOpening < 0 ? kHot : HydMixColor(static_cast<float>(nOpening) / 100.0f);
}
// Like Mixed, but `q` dilutes further: q = 0.6 at an opening of 50 gives a hot share of 0.3.
std::uint32_t CHydraulicsPicture::MixedQ(float q) const {
  return nOpening < 0 ? kHot : HydMixColor(q * (static_cast<float>(nOpening) / 100.0f));
}
// The reverse of Mixed: what the consumer does not take returns hot, so the return is hot at 0 and
// cold at 100.
std::uint32_t CHydraulicsPicture::Returning() const {
  return nOpening < 0 ? kCold : HydMixColor(1.0f - static_cast<float>(nOpening) / 100.0f);
}
// The bypass turns cold at exactly 100, when no supply water goes through it.
std::uint32_t CHydraulicsPicture::Bypassing() const { return nOpening == 100 ? kCold : kHot; }

// ---- symbols

void CHydraulicsPicture::Pipe(float x1, float y1, float x2, float y2, std::uint32_t color) {
  // Twice the base width, so pipes stand out from the symbols' thinner outlines. DrawTop relies on
  // this width to close its corners.
  pGraphics->Line(X(x1), Y(y1), X(x2), Y(y2), Pen(color, 2 * Lw()));
}

// A circle midway between the points, its radius half their vertical distance, with two lines
// meeting at the second point to show the direction of flow. The background filling hides what
// lies below, so pumps must be drawn after the pipes they sit on.
void CHydraulicsPicture::Pump(float x1, float y1, float x2, float y2) {
  const float px2 = X(x2), py2 = Y(y2);
  const float cx = (X(x1) + px2) / 2, cy = (Y(y1) + py2) / 2;
  const float r = std::fabs(py2 - cy);
  const draw2d::Stroke pen = Pen(kBlack, 1.5 * Lw());
  Circle(*pGraphics, cx, cy, r, &pen, clrBackground, true);
  pGraphics->Line(cx - r, cy, px2, py2, pen);
  pGraphics->Line(px2, py2, cx + r, cy, pen);
}

// Takes the larger half-distance as radius, so it also works for two points at the same height, as
// DrawTop passes them. The outer circle covers the background; the inner ring at 0.8 of the radius
// has no filling.
void CHydraulicsPicture::Consumer(float x1, float y1, float x2, float y2) {
  const float px2 = X(x2), py2 = Y(y2);
  const float cx = (X(x1) + px2) / 2, cy = (Y(y1) + py2) / 2;
  const float r = std::max(std::fabs(py2 - cy), std::fabs(px2 - cx));
  const draw2d::Stroke pen = Pen(kBlack, 1.5 * Lw());
  Circle(*pGraphics, cx, cy, r, &pen, clrBackground, true);
  Circle(*pGraphics, cx, cy, 0.8f * r, &pen, 0, false);
}

void CHydraulicsPicture::Throttle(float x1, float y1, float x2, float y2) {
  const float px2 = X(x2);
  const float cx = (X(x1) + px2) / 2, cy = (Y(y1) + Y(y2)) / 2;
  const float hw = std::fabs(px2 - cx), hh = hw / 2;
  const draw2d::Stroke pen = Pen(kBlack, Lw());
  // The corners go left top, left bottom, right top, right bottom, so the outline crosses itself
  // in the middle and forms the bow tie; walking around the box would draw a plain rectangle. It
  // is unfilled, so callers leave a gap in the pipe.
  pGraphics->Polygon({{cx - hw, cy - hh}, {cx - hw, cy + hh}, {cx + hw, cy - hh}, {cx + hw, cy + hh}}, &pen, nullptr);
}

// A box half as high as wide, with a diagonal rising to a black dot at the upper right corner. The
// box is unfilled, so the pipe has to leave out this stretch.
void CHydraulicsPicture::NonReturn(float x1, float y1, float x2, float y2) {
  const float px2 = X(x2);
  const float cx = (X(x1) + px2) / 2, cy = (Y(y1) + Y(y2)) / 2;
  const float hw = std::fabs(px2 - cx), hh = hw / 2;
  const draw2d::Stroke pen = Pen(kBlack, Lw());
  pGraphics->Rect(cx - hw, cy - hh, 2 * hw, 2 * hh, &pen, nullptr);
  pGraphics->Line(cx - hw, cy + hh, cx + hw, cy - hh, pen);
  Circle(*pGraphics, cx + hw, cy - hh, 0.3f * hh, &pen, kBlack, true);
}

void CHydraulicsPicture::Separator(float x1, float y1, float x2, float y2) {
  // Two percent of the width as a distance: subtracting X(0) cancels the client's left edge and
  // the pixel offset. The box thus reaches slightly beyond the pipes at both sides.
  const float widen = X(2) - X(0);
  const float left = X(x1) - widen, right = X(x2) + widen;
  // A larger percentage is a smaller pixel value, so min and max sort the edges and the height
  // comes out positive.
  const float top = std::min(Y(y1), Y(y2)), bottom = std::max(Y(y1), Y(y2));
  const draw2d::Stroke pen = Pen(kBlack, 2 * Lw());
  const draw2d::Color fill = ToColor(kSeparatorFill);
  pGraphics->Rect(left, top, right - left, bottom - top, &pen, &fill);
}

// Triangle centred on the point, 3 percent of the width in size: 0 points up, 90 right, -90 left.
// Without a chosen opening there is no flow to show.
void CHydraulicsPicture::Arrow(float x, float y, float angle, std::uint32_t color) {
  if (nOpening < 0) return;
  const float px = X(x), py = Y(y);
  const float a = X(3) - X(0);
  const double rad = angle * 3.14159265358979323846 / 180.0;
  const double c = std::cos(rad), s = std::sin(rad);
  // Clockwise on the screen (y downwards).
  auto turn = [&](double dx, double dy) { return draw2d::Point{px + dx * c - dy * s, py + dx * s + dy * c}; };
  const draw2d::Color fill = ToColor(color);
  pGraphics->Polygon({turn(0, -a / 2), turn(a / 2, a / 2), turn(-a / 2, a / 2)}, nullptr, &fill);
}

// Texts, like arrows, appear once an opening is chosen.
void CHydraulicsPicture::Label(float x, float y, const wchar_t* text) {
  if (nOpening < 0) return;
  CenteredText(*pGraphics, X(x), Y(y), S(), text);
}

void CHydraulicsPicture::LabelPercent(float x, float y, int value) {
  CString text;
  text.Format(L"%d%%", value);
  Label(x, y, text.GetString());
}

void CHydraulicsPicture::ControlValve(float x, float y1, float y2, bool fillA, bool threeWay) {
  // The valve body is two triangles meeting at the centre, one towards y1 and one towards y2, each
  // half the y1 to y2 distance high.
  const float cx = X(x), py1 = Y(y1), py2 = Y(y2);
  const float cy = (py1 + py2) / 2;
  const float r = std::fabs(py2 - cy);
  const float lw = Lw();
  const draw2d::Stroke pen = Pen(kBlack, lw);
  // On a three-way valve `fillA` blackens the triangle towards y1 and leaves the other white;
  // false swaps them. On a two-way valve both are white and `fillA` has no effect.
  const std::uint32_t toP1 = threeWay ? (fillA ? kBlack : kWhite) : kWhite;
  const std::uint32_t toP2 = threeWay ? (fillA ? kWhite : kBlack) : kWhite;
  Triangle(*pGraphics, {cx, cy}, {cx - r / 2, py1}, {cx + r / 2, py1}, &pen, &toP1);
  Triangle(*pGraphics, {cx, cy}, {cx - r / 2, py2}, {cx + r / 2, py2}, &pen, &toP2);
  const bool supply = bVorlauf != 0;
  if (threeWay) {
    // The third port faces the other main pipe: to the right from the supply at 40, to the left
    // from the return at 60.
    const float bx = supply ? cx + r : cx - r;
    Triangle(*pGraphics, {cx, cy}, {bx, cy - r / 2}, {bx, cy + r / 2}, &pen, &kBlack);
  }
  if (bStellmotor) {
    // The actuator goes on the side away from the third port, so the two cannot overlap.
    const float dir = supply ? -1.0f : 1.0f;
    pGraphics->Line(cx, cy, cx + dir * r, cy, pen);
    const float mx = cx + dir * 1.5f * r;
    Circle(*pGraphics, mx, cy, r / 2, &pen, 0, false);
    CenteredText(*pGraphics, mx, cy, r / 2, L"M");
  }
  // Drawn last to cover the point where the triangles meet: type 1 gets a black dot, type 2 a
  // white one, type 0 none.
  if (eVentilType == 1 || eVentilType == 2)
    Circle(*pGraphics, cx, cy, 0.3f * r, &pen, eVentilType == 1 ? kBlack : kWhite, true);
}

// Puts the valve on the supply (40) or the return (60). Layout chooses the opening control's side
// from the same flag.
void CHydraulicsPicture::ControlValveAt(float y1, float y2, bool fillA, bool threeWay) {
  ControlValve(bVorlauf ? 40.0f : 60.0f, y1, y2, fillA, threeWay);
}

// ---- circuits

void CHydraulicsPicture::DrawTop(std::uint32_t supplyColor) {
  const float lw = Lw();
  const float y = Y(80);
  // Starts half a pipe width (one lw) beyond the riser's centre line so that the corner closes
  // without a notch; the return side does the same. The consumer comes last and covers the inner
  // ends.
  pGraphics->Line(X(40) - lw, y, X(43), y, Pen(supplyColor, 2 * lw));
  pGraphics->Line(X(60) + lw, y, X(57), y, Pen(kCold, 2 * lw));
  Consumer(43, 80, 57, 80);
}

// Kinds 0 and 1 share this drawing; `k` is the percentage of return water mixed in constantly, 0
// or 40. At k = 40 and an opening of 50 the labels are 30% supply, 30% through the valve's bypass
// and 40% constant admixture, together 100%.
void CHydraulicsPicture::DrawKind01(int k) {
  const float p = static_cast<float>(nOpening) / 100.0f;
  const float q = static_cast<float>(100 - k) / 100.0f;
  Pipe(40, 2, 40, 25, Flowing());
  Arrow(40, 12.5f, 0, ArrowColor());
  Pipe(40, 25, 40, 40, Mixed());
  if (k) Arrow(40, 35.5f, 0, Mixed());
  Pipe(40, 40, 40, 80, MixedQ(q));
  Arrow(40, 64, 0, MixedQ(q));
  Pipe(60, 2, 60, 25, kCold);
  Pipe(60, 25, 60, 80, kCold);
  Pipe(40, 25, 60, 25, kCold);
  Arrow(50, 25, -90, kCold);
  if (k) {
    // The throttle symbol has no filling, so the pipe is drawn in two pieces with a gap from 47 to
    // 53 for it.
    if (bKonstBeimDross) {
      Pipe(40, 40, 47, 40, kCold);
      Pipe(53, 40, 60, 40, kCold);
      Arrow(44, 40, -90, kCold);
    } else {
      Pipe(40, 40, 60, 40, kCold);
      Arrow(50, 40, -90, kCold);
    }
  }
  // Symbols follow the pipes here because the pump's and valve's fillings must lie over them.
  if (k && bKonstBeimDross) Throttle(47, 40, 53, 40);
  Pump(40, 45, 40, 55);
  ControlValveAt(20, 30, true, true);
  DrawTop(MixedQ(q));
  LabelPercent(36, 12.5f, Near(p * (100 - k)));
  if (k) LabelPercent(36, 35.5f, 100 - k);
  Label(36, 64, L"100%");
  LabelPercent(50, 30, Near((1 - p) * (100 - k)));
  if (k) LabelPercent(50, 45, k);
}

// The supply runs at 100% up to the valve, which splits it: at an opening of 25, 25% goes to the
// consumer and 75% straight to the return. The consumer gets unmixed water, so its amount varies,
// not its temperature.
void CHydraulicsPicture::DrawKind2() {
  const float p = static_cast<float>(nOpening) / 100.0f;
  Pipe(40, 2, 40, 50, kHot);
  Arrow(40, 35, 0, kHot);
  Pipe(40, 50, 40, 80, Flowing());
  Arrow(40, 65, 0, ArrowColor());
  Pipe(60, 50, 60, 80, kCold);
  Pipe(60, 50, 60, 2, Returning());
  Pipe(40, 50, 60, 50, Bypassing());
  Arrow(50, 50, 90, Bypassing());
  Pump(40, 20, 40, 30);
  ControlValveAt(45, 55, false, true);
  DrawTop(Flowing());
  Label(35, 35, L"100%");
  LabelPercent(35, 65, Near(p * 100));
  LabelPercent(50, 55, Near((1 - p) * 100));
}

// Two pumped loops: the lower one circulates 100% and sends the unused part back at height 30; the
// upper one draws return water at height 45 to fill up. At an opening of 25, 25% enters the upper
// loop, 75% goes back below and 75% is recirculated above.
void CHydraulicsPicture::DrawKind3() {
  const float p = static_cast<float>(nOpening) / 100.0f;
  // The supply pipe is left out from 5 to 15 and from 55 to 65, where the pumps sit.
  Pipe(40, 2, 40, 5, kHot);
  Pipe(40, 15, 40, 30, kHot);
  Arrow(40, 20, 0, kHot);
  Pipe(40, 30, 60, 30, Bypassing());
  Arrow(50, 30, 90, Bypassing());
  Pipe(40, 30, 40, 45, Flowing());
  Arrow(40, 39, 0, ArrowColor());
  Pipe(40, 45, 40, 55, Mixed());
  Pipe(40, 65, 40, 80, Mixed());
  Arrow(40, 70, 0, Mixed());
  if (bRueckflVerh) {
    Pipe(40, 45, 47, 45, kCold);
    Pipe(53, 45, 60, 45, kCold);
    Arrow(44, 45, -90, kCold);
  } else {
    Pipe(40, 45, 60, 45, kCold);
    Arrow(50, 45, -90, kCold);
  }
  Pipe(60, 45, 60, 80, kCold);
  Pipe(60, 45, 60, 30, kCold);
  Pipe(60, 30, 60, 2, Returning());
  Pump(40, 5, 40, 15);
  Pump(40, 55, 40, 65);
  if (bRueckflVerh) NonReturn(47, 45, 53, 45);
  ControlValveAt(25, 35, false, true);
  DrawTop(Mixed());
  Label(35, 20, L"100%");
  LabelPercent(50, 35, Near((1 - p) * 100));
  LabelPercent(35, 39, Near(p * 100));
  Label(35, 70, L"100%");
  LabelPercent(50, 50, Near((1 - p) * 100));
}

void CHydraulicsPicture::DrawKind4() {
  // q = v * 1.1 / 100 with 1.1 as a 32-bit float, the product taken in double and held as float.
  int P = 0, C = 0;
  // P is the supply in percent of the consumer's flow, C the share crossing the separator,
  // negative when the supply delivers more than the consumer takes.
  WeicheShares(nOpening, P, C);
  Pipe(40, 2, 40, 35, Flowing());
  Arrow(40, 10, 0, ArrowColor());
  Pipe(60, 35, 60, 2, kCold);
  Pipe(40, 45, 40, 80, Mixed());
  Arrow(40, 70, 0, Mixed());
  Pipe(60, 45, 60, 80, kCold);
  Pump(40, 15, 40, 25);
  Pump(40, 55, 40, 65);
  Separator(40, 35, 60, 45);
  // At an opening of 50, 55% arrives and 45% cold return water crosses to the left. At 100, 110%
  // arrives and the surplus of 10% crosses to the right, hot; the label takes the absolute value
  // because the arrow shows the direction.
  if (C >= 0)
    Arrow(50, 40, -90, kCold);
  else
    Arrow(50, 40, 90, kHot);
  DrawTop(Mixed());
  LabelPercent(35, 10, P);
  LabelPercent(50, 47, std::abs(C));
  Label(35, 70, L"100%");
}

// Like kind 3 above height 30, but with a two-way valve and no lower bypass: closing the valve
// reduces the supply itself, so the whole return stays cold.
void CHydraulicsPicture::DrawKind5() {
  const float p = static_cast<float>(nOpening) / 100.0f;
  Pipe(40, 2, 40, 5, Flowing());
  Pipe(40, 15, 40, 30, Flowing());
  Pipe(40, 30, 40, 45, Flowing());
  Arrow(40, 39, 0, ArrowColor());
  Pipe(40, 45, 40, 55, Mixed());
  Pipe(40, 65, 40, 80, Mixed());
  Arrow(40, 70, 0, Mixed());
  if (bRueckflVerh) {
    Pipe(40, 45, 47, 45, kCold);
    Pipe(53, 45, 60, 45, kCold);
    Arrow(44, 45, -90, kCold);
  } else {
    Pipe(40, 45, 60, 45, kCold);
    Arrow(50, 45, -90, kCold);
  }
  Pipe(60, 45, 60, 80, kCold);
  Pipe(60, 45, 60, 2, kCold);
  Pump(40, 5, 40, 15);
  Pump(40, 55, 40, 65);
  if (bRueckflVerh) NonReturn(47, 45, 53, 45);
  ControlValveAt(25, 35, false, false);
  DrawTop(Mixed());
  LabelPercent(35, 39, Near(p * 100));
  Label(35, 70, L"100%");
  LabelPercent(50, 50, Near((1 - p) * 100));
}

// A single loop without admixture or bypass: the opening changes the amount alone, hence the
// unmixed colours and one percentage.
void CHydraulicsPicture::DrawKind6() {
  const float p = static_cast<float>(nOpening) / 100.0f;
  Pipe(40, 2, 40, 80, Flowing());
  Arrow(40, 65, 0, ArrowColor());
  Pipe(60, 2, 60, 80, kCold);
  Pump(40, 20, 40, 30);
  ControlValveAt(45, 55, false, false);
  DrawTop(Flowing());
  LabelPercent(35, 65, Near(p * 100));
}

// The admixture of 40 percent is what separates kind 1 from kind 0. An unknown kind draws no
// circuit, though Draw still paints background and opening control.
void CHydraulicsPicture::DrawCircuit() {
  switch (eHydMode) {
    case eBeimisch: DrawKind01(0); break;
    case eBeimischKonst: DrawKind01(40); break;
    case eVerteil: DrawKind2(); break;
    case eEinspritz3: DrawKind3(); break;
    case eWeiche: DrawKind4(); break;
    case eEinspritz2: DrawKind5(); break;
    case eDrossel: DrawKind6(); break;
    default: break;
  }
}

void CHydraulicsPicture::Layout(const RECT& client) {
  rcClient = client;
  const float offset = fPixelOffset;
  // The hit areas must be plain client coordinates to match the mouse position, so the offset is
  // cleared for these calculations and put back at the end.
  fPixelOffset = 0;
  xSupply = X(40);
  xReturn = X(60);
  yConsumer = Y(80);
  // Beside the valve, on its outer side. The separator circuit has no valve and keeps the control
  // on the left whatever bVorlauf says.
  const float cxp = (bVorlauf || eHydMode == eWeiche) ? 30.0f : 70.0f;
  float cyp = 25;
  switch (eHydMode) {
    // These heights match the middle of each circuit's valve, e.g. 50 for a valve from 45 to 55;
    // kind 4 uses the height of its lower pump. Moving a valve in a DrawKind method means changing
    // its height here too.
    case 2: cyp = 50; break;
    case 3: cyp = 30; break;
    case 4: cyp = 20; break;
    case 5: cyp = 30; break;
    case 6: cyp = 50; break;
    default: cyp = 25; break;
  }
  const float cx = X(cxp), cy = Y(cyp);
  const float s = S();
  // With s = 6 each triangle is 18 wide and 9 high; the upper begins 18 above the centre, the
  // lower 9 below it. The 18 pixels between them hold the percentage.
  rcUp = CHydRectF{cx - 1.5f * s, cy - 3 * s, 3 * s, 1.5f * s};
  rcDown = CHydRectF{cx - 1.5f * s, cy + 1.5f * s, 3 * s, 1.5f * s};
  fPixelOffset = offset;
}

void CHydraulicsPicture::DrawOpeningControl() {
  // The hit areas are client coordinates; the drawing carries the half-pixel offset.
  const float s = S();
  // Recovers the centre from the upper area by undoing Layout's -1.5 s and -3 s; the factors must
  // agree in both places.
  const float cx = rcUp.x + 1.5f * s + fPixelOffset, cy = rcUp.y + 3 * s + fPixelOffset;
  const CHydRectF up{rcUp.x + fPixelOffset, rcUp.y + fPixelOffset, rcUp.w, rcUp.h};
  const CHydRectF dn{rcDown.x + fPixelOffset, rcDown.y + fPixelOffset, rcDown.w, rcDown.h};
  const draw2d::Stroke pen = Pen(kBlack, 0.5 * Lw());
  if (up.h > 0) {
    // An unfilled triangle marks a direction with no step left: up at 100, down at 0. Before an
    // opening is chosen the lower one is unfilled as well.
    const bool outline = nOpening >= 100;
    Triangle(*pGraphics, {up.x + up.w / 2, up.y}, {up.x, up.y + up.h}, {up.x + up.w, up.y + up.h}, &pen,
             outline ? nullptr : &kBlack);
  }
  if (dn.h > 0) {
    const bool outline = nOpening < 1;
    Triangle(*pGraphics, {dn.x + dn.w / 2, dn.y + dn.h}, {dn.x, dn.y}, {dn.x + dn.w, dn.y}, &pen,
             outline ? nullptr : &kBlack);
  }
  if (nOpening >= 0) {
    CString text;
    text.Format(L"%d%%", nOpening);
    CenteredText(*pGraphics, cx, cy, s, text.GetString());
  }
}

// ---- entry points

void CHydraulicsPicture::WeicheShares(int opening, int& primary, int& cross) {
  // q = v * 1.1 / 100 with 1.1 as a 32-bit float, the product taken in double and held as float.
  const float q = static_cast<float>(static_cast<double>(opening) * static_cast<double>(1.1f) / 100.0);
  // The factor makes the supply 10% larger than the consumer's flow at full opening: 50 gives q =
  // 0.55, so 55 and 45; 100 gives q = 1.1, so 110 and -10.
  primary = Near(100.0 * q);
  cross = Near((1.0f - q) * 100.0);
}

// Draws one complete picture. Layout must come first because the opening control takes its place
// from the areas set there; pGraphics is valid just during this call, and the drawing helpers use
// it unchecked.
void CHydraulicsPicture::Draw(draw2d::Canvas& canvas, const RECT& client, std::uint32_t background) {
  Layout(client);
  pGraphics = &canvas;
  // Whole-number coordinates are pixel centres, as on the platform's smoothed surface.
  fPixelOffset = 0.5f;
  // Forces full opacity, so the canvas is covered completely and the symbols filled with this
  // colour hide the pipes.
  clrBackground = background | 0xFF000000u;
  const draw2d::Color bg = ToColor(clrBackground);
  canvas.Rect(client.left, client.top, client.right - client.left, client.bottom - client.top, nullptr, &bg);
  DrawCircuit();
  DrawOpeningControl();
  fPixelOffset = 0;
  pGraphics = nullptr;
}

void CHydraulicsPicture::Paint(CWnd* wnd) {
  if (!wnd || !wnd->GetSafeHwnd()) return;
  // Remembered so that Invalidate can request repaints from later clicks and option changes.
  pWnd = wnd;
  RECT rc;
  wnd->GetClientRect(&rc);
  Layout(rc);
  const DWORD face = GetSysColor(COLOR_BTNFACE);  // 0x00BBGGRR
  // Windows keeps red in the lowest byte, the picture in the third, so the two ends swap:
  // 0x00112233 becomes 0xFF332211.
  const std::uint32_t argb = 0xFF000000u | ((face & 0xFF) << 16) | (face & 0xFF00) | ((face >> 16) & 0xFF);
  CPaintDC dc(wnd);
  // A device context that already offers a canvas is drawn on directly, without the memory bitmap.
  if (draw2d::Canvas* canvas = draw2d::GetCanvas(dc.GetDrawBackend())) {
    Draw(*canvas, rc, argb);
    return;
  }
  const int w = rc.right - rc.left, h = rc.bottom - rc.top;
  // A minimised window has an empty client area, for which there is no bitmap to make.
  if (!dc.GetDrawBackend() || w <= 0 || h <= 0) return;
  // Double buffering: the picture is drawn smoothed into a memory bitmap, then copied.
  CDC mem;
  CBitmap bitmap;
  if (!mem.CreateCompatibleDC(&dc) || !bitmap.CreateCompatibleBitmap(&dc, w, h)) return;
  CBitmap* old = mem.SelectObject(&bitmap);
  const std::shared_ptr<std::vector<std::uint32_t>> pixels = bitmap.GetPixels();
  // The canvas writes w * h pixels straight into this buffer, so a smaller one must not be used.
  if (pixels && pixels->size() >= static_cast<size_t>(w) * static_cast<size_t>(h)) {
    if (auto canvas = draw2d::Canvas::OpenPixels(pixels->data(), w, h)) {
      canvas->SetSmoothing(true);
      Draw(*canvas, RECT{0, 0, w, h}, argb);
      // The drawing is finished and the canvas released before the bitmap is copied to the screen.
      canvas->Finish();
    }
    // Draw laid out the picture for the bitmap's origin; this sets the hit areas back to the
    // window's client rectangle.
    Layout(rc);
    dc.BitBlt(rc.left, rc.top, w, h, &mem, 0, 0, SRCCOPY);
  }
  // The bitmap must leave the device context before both are destroyed, since GDI does not delete
  // a selected bitmap.
  mem.SelectObject(old);
}

// Switches the circuit and returns to the state without a chosen opening, in which arrows and
// percentages are hidden until the control is clicked.
void CHydraulicsPicture::SetMode(int mode) {
  nOpening = -1;
  eHydMode = mode;
  Invalidate();
}

void CHydraulicsPicture::Invalidate() {
  // FALSE skips erasing: Draw fills the whole area itself, and erasing first would make it flicker
  // at every repeat step.
  if (pWnd) pWnd->InvalidateRect(nullptr, FALSE);
}

// Works on the areas of the latest Layout. The first click on either triangle sets the opening to
// 0; later ones move it by 1 within 0 to 100. At a limit it still returns true, so the dialog
// treats the click as a hit and starts its repeat timer.
bool CHydraulicsPicture::Click(int x, int y) {
  const float fx = static_cast<float>(x), fy = static_cast<float>(y);
  if (rcUp.Contains(fx, fy)) {
    nOpening = nOpening < 0 ? 0 : std::min(100, nOpening + 1);
  } else if (rcDown.Contains(fx, fy)) {
    nOpening = nOpening < 0 ? 0 : std::max(0, nOpening - 1);
  } else {
    return false;
  }
  Invalidate();
  return true;
}

// Tests the same areas as Click without changing the opening; the dialog asks it when choosing the
// cursor.
bool CHydraulicsPicture::HitTest(int x, int y) const {
  const float fx = static_cast<float>(x), fy = static_cast<float>(y);
  return rcUp.Contains(fx, fy) || rcDown.Contains(fx, fy);
}
