// The scale model: ranges with axis offsets, steps, styles and pens, value
// to pixel mapping, the tick walks and the label texts.
#include "VexaroCharts/2DScale.h"

#include <corebase/Units.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <ctime>
#include <cwchar>

namespace {

// Maps data values to pixels and label texts for the two axes of a plot. setAxisScale stores a
// range shifted by an axis offset, valueToX and valueToY map shifted values into the rectangle
// m_plot, computeTicks walks the shifted range, and formatAxisValue takes the offset off again for
// number labels. The style words kept by setStyle choose the step of a walk and whether depth
// counts, so ranges, steps and styles must be set before ticks are computed.
constexpr double kEps = 2.220446049250313e-16;
constexpr DWORD kPenStyle = 0x10200;  // geometric, flat end caps, solid

// int() toward zero, kept within the pixel range (NaN gives 0).
int Trunc(double v) {
  // NaN fails both comparisons below, and converting it to int is undefined, so it is caught
  // first.
  if (!(v == v)) return 0;
  if (v > 1e8) return 100000000;
  if (v < -1e8) return -100000000;
  return static_cast<int>(v);
}

// A format holding exactly one floating-point conversion (flags, width,
// precision) besides literal text and "%%".
bool OneFloatConversion(const CString& format) {
  const wchar_t* s = format.GetString();
  int conversions = 0;
  for (size_t i = 0; s[i]; ++i) {
    if (s[i] != L'%') continue;
    ++i;
    if (s[i] == L'%') continue;
    while (s[i] && std::wcschr(L"-+ #0", s[i])) ++i;
    while (s[i] >= L'0' && s[i] <= L'9') ++i;
    if (s[i] == L'.') {
      ++i;
      while (s[i] >= L'0' && s[i] <= L'9') ++i;
    }
    // The terminator is tested first because wcschr also finds it in the list. "%.2f %%" passes
    // with one conversion; "%d", "%lf" and "%*f" are refused.
    if (!s[i] || !std::wcschr(L"fFeEgGaA", s[i])) return false;
    ++conversions;
  }
  return conversions == 1;
}

}  // namespace

COLORREF darkenColor(COLORREF c) {
  auto ch = [](int v) { return v < 30 ? 0 : v - 30; };
  return RGB(ch(GetRValue(c)), ch(GetGValue(c)), ch(GetBValue(c)));
}

COLORREF halveColor(COLORREF c) { return RGB(GetRValue(c) >> 1, GetGValue(c) >> 1, GetBValue(c) >> 1); }

C2DScale::C2DScale(int, int) {
  makePen(m_axisPen, m_lineColor1, m_lineWeight1);
  makePen(m_gridPen, m_lineColor2, m_lineWeight2);
}

C2DScale::~C2DScale() = default;

void C2DScale::makePen(CPen& pen, COLORREF colour, int weight) {
  // A pen's colour and width are fixed when it is created, so the colour and weight setters come
  // here for a new one; the old GDI object is released first.
  pen.DeleteObject();
  pen.CreatePen(int(kPenStyle), weight, colour);
}

void C2DScale::setAxisScale(AXIS axis, double& min, double& max) {
  if (max == min) {
    min -= kEps;
    max += kEps;
  }
  if (axis == X_AXIS) {
    // X moves only when it reaches below zero: -5..10 is stored as 0..15 with offset 5, while
    // 3..10 stays as it is with offset 0. The shifted ends go back to the caller.
    m_xOffset = min < 0 ? -min : 0.0;
    m_xMin = min + m_xOffset;
    m_xMax = max + m_xOffset;
    min = m_xMin;
    max = m_xMax;
  } else if (axis == Y_AXIS) {
    m_prevYMin = m_yMin;
    m_prevYMax = m_yMax;
    // Y is moved to start at 0 whatever its sign: 20..50 becomes 0..30 with offset -20. The real
    // value is the stored one minus the offset, here 0 - (-20) = 20.
    m_yOffset = -min;
    m_yMin = min + m_yOffset;
    m_yMax = max + m_yOffset;
    min = m_yMin;
    max = m_yMax;
  }
}

void C2DScale::getAxisScale(AXIS axis, double& min, double& max) const {
  if (axis == X_AXIS) {
    min = m_xMin;
    max = m_xMax;
  } else if (axis == Y_AXIS) {
    min = m_yMin;
    max = m_yMax;
  }
}

void C2DScale::setScaleStep(AXIS axis, double minor, double major) {
  if (axis == X_AXIS) {
    m_xMinor = minor;
    m_xMajor = major;
  } else if (axis == Y_AXIS) {
    m_yMinor = minor;
    m_yMajor = major;
  }
}

void C2DScale::getScaleStep(AXIS axis, double& minor, double& major) const {
  if (axis == X_AXIS) {
    minor = m_xMinor;
    major = m_xMajor;
  } else if (axis == Y_AXIS) {
    minor = m_yMinor;
    major = m_yMajor;
  }
}

void C2DScale::setStyle(DWORD style) {
  if (style & X_AXIS) m_xStyle = style;
  if (style & Y_AXIS) m_yStyle = style;
  if (style & SCALE_COMMON_STYLE) m_commonStyle = style;
  // The stored common word is tested, not the argument. While 0x100 or 0x200 is set in it, any
  // setStyle call, even one for Y, puts this format back over one given to setAxisFormatString.
  if (m_commonStyle & 0x300) m_xFormat = L"%H:%M:%S";
}

void C2DScale::clearStyle(DWORD style) {
  if (style & X_AXIS) m_xStyle &= ~style;
  if (style & Y_AXIS) m_yStyle &= ~style;
}

DWORD C2DScale::getStyle(DWORD selector) const {
  switch (selector) {
    case X_AXIS: return m_xStyle;
    case Y_AXIS: return m_yStyle;
    case SCALE_COMMON_STYLE: return m_commonStyle;
    default: return 0;
  }
}

void C2DScale::setAxisText(AXIS axis, const CString& text) {
  if (axis == X_AXIS) m_xTitle = text;
  if (axis == Y_AXIS) m_yTitle = text;
}

CString C2DScale::getAxisText(AXIS axis) const {
  return axis == X_AXIS ? m_xTitle : axis == Y_AXIS ? m_yTitle : CString();
}

void C2DScale::setAxisFormatString(AXIS axis, const CString& format) {
  if (axis == X_AXIS) m_xFormat = format;
  if (axis == Y_AXIS) m_yFormat = format;
}

CString C2DScale::getAxisFormatString(AXIS axis) const {
  return axis == X_AXIS ? m_xFormat : axis == Y_AXIS ? m_yFormat : CString();
}

void C2DScale::setUnitSetting(AXIS axis, vxUnitSetting* unit) {
  if (axis == X_AXIS) m_xUnit = unit;
  if (axis == Y_AXIS) m_yUnit = unit;
}

vxUnitSetting* C2DScale::getUnitSetting(AXIS axis) const {
  return axis == X_AXIS ? m_xUnit : axis == Y_AXIS ? m_yUnit : nullptr;
}

void C2DScale::setLineColor1(COLORREF c) {
  m_lineColor1 = c;
  makePen(m_axisPen, m_lineColor1, m_lineWeight1);
}

void C2DScale::setLineColor2(COLORREF c) {
  m_lineColor2 = c;
  makePen(m_gridPen, m_lineColor2, m_lineWeight2);
}

void C2DScale::setLineWeight1(int w) {
  m_lineWeight1 = w;
  makePen(m_axisPen, m_lineColor1, m_lineWeight1);
}

void C2DScale::setLineWeight2(int w) {
  m_lineWeight2 = w;
  makePen(m_gridPen, m_lineColor2, m_lineWeight2);
}

// Compares the last two ranges in their shifted form: 20..50 followed by 30..60 counts as
// unchanged, since both are stored as 0..30.
int C2DScale::hasVerticalScalingChanged() const { return m_yMin != m_prevYMin || m_yMax != m_prevYMax ? 1 : 0; }

int C2DScale::valueToX(double v) const {
  if (!m_plot) return 0;
  const double w = m_plot->Width() - getDepthOffset(X_AXIS);
  const double r = m_xMax - m_xMin;
  if (!(r > 0)) return m_plot->left;  // a range without width: the left edge
  return Trunc(w / r * (v - m_xMin)) + m_plot->left;
}

int C2DScale::valueToY(double v) const {
  if (!m_plot) return 0;
  const double h = m_plot->Height() - getDepthOffset(Y_AXIS);
  // Negative, so larger values land at smaller pixel rows, higher up: with bottom 300, height 200,
  // no depth and the range 0..50, the value 25 gives -100 + 300 = 200.
  const double r = m_yMin - m_yMax;
  if (!(r < 0)) return m_plot->bottom;
  return Trunc(h / r * (v - m_yMin) + m_plot->bottom);
}

int C2DScale::getDepthOffset(AXIS axis) const {
  // Style bit 0x80 leaves the axis its full width; otherwise depth 50 at 50 degrees takes
  // Trunc(38.3) = 38 pixels off.
  if (axis == X_AXIS) return (m_xStyle & 0x80) ? 0 : getHorzDepth();
  if (axis == Y_AXIS) return (m_yStyle & 0x80) ? 0 : getVertDepth();
  return 0;
}

int C2DScale::getHorzDepth() const { return Trunc(std::sin(m_horzRotation * M_PI / 180.0) * m_depth); }

int C2DScale::getVertDepth() const { return Trunc(std::sin(m_vertRotation * M_PI / 180.0) * m_depth); }

// Every walk stops after kMaxTicks values and when a step no longer moves
// the value on.
void C2DScale::computeTicks(AXIS axis, std::vector<double>& out, int kind) const {
  const size_t start = out.size();
  auto full = [&] { return out.size() - start >= size_t(kMaxTicks); };
  if (axis == X_AXIS && !isTimeAxis()) {
    double c = m_xMin;
    if (c > m_xMax) return;
    for (;;) {
      out.push_back(c);
      double step;
      if (kind == 0) {
        step = m_xMajor;
      } else if (kind == 1) {
        // Minor steps win over major ones; with neither bit the walk ends after its first value.
        step = (m_xStyle & 0x2) ? m_xMinor : (m_xStyle & 0x1) ? m_xMajor : 0.0;
        if (step == 0.0) return;
      } else {
        step = (m_xStyle & 0x40) ? m_xMinor : (m_xStyle & 0x20) ? m_xMajor : 0.0;
        if (step == 0.0) return;
      }
      const double next = c + step;
      // Kinds 1 and 2 close the axis with its end value: 0..10 in steps of 4 gives 0, 4, 8, 10,
      // where kind 0 gives 0, 4, 8.
      if (kind != 0 && next > m_xMax) out.push_back(m_xMax);
      if (!(m_xMajor > 0) || !(next > 0) || next > m_xMax || !(next > c) || full()) return;
      c = next;
    }
  }
  if (axis == X_AXIS) {
    double n;
    if ((kind == 1 && (m_xStyle & 0x2)) || (kind == 2 && (m_xStyle & 0x40))) {
      n = 1.0;
    } else {
      n = 5.0;
      // A wider label step is rounded up to a multiple of 5, so 12 becomes 15.
      if (m_xLabelStep > 5.0 && std::isfinite(m_xLabelStep)) n = std::ceil(m_xLabelStep / 5.0) * 5.0;
    }
    double c = m_xMin;
    // With a removed point the labels begin at the first multiple of n instead of the start of the
    // range: from 1003 with n = 5 the walk starts at 1005.
    if (kind == 0 && !(m_xStyle & 0x2) && m_removedPoint != 0) {
      for (int i = 0; i < kMaxTicks && c <= m_xMax + kEps; ++i, c += 1.0)
        if (std::fmod(std::trunc(c), n) == 0.0) break;
    }
    while (c <= m_xMax + kEps && !full()) {
      out.push_back(c);
      if (!(c + n > c)) return;
      c += n;
    }
    return;
  }
  if (axis != Y_AXIS) return;
  if (!(m_yMajor > 0) || !std::isfinite(m_yMajor)) {
    if (m_yMin <= m_yMax) out.push_back(m_yMin);
    return;
  }
  double c = m_yMin;
  bool zeroDone = false;
  while (c <= m_yMax && !full()) {
    out.push_back(c);
    double step = m_yMajor;
    if (kind == 1) {
      step = (m_yStyle & 0x2) ? m_yMinor : (m_yStyle & 0x1) ? m_yMajor : 0.0;
      if (step == 0.0) return;
    } else if (kind == 2) {
      step = (m_yStyle & 0x40) ? m_yMinor : (m_yStyle & 0x20) ? m_yMajor : 0.0;
      if (step == 0.0) return;
      // The zero line once, where the real value 0 lies between two grid lines.
      const double d = c - m_yOffset;
      // When zero falls on a grid line, neither that line nor the one before it passes this test,
      // so zero is not added twice.
      if ((m_yStyle & 0x400) && !zeroDone && d < -kEps && d + step > kEps) {
        out.push_back(m_yOffset);
        zeroDone = true;
      }
    } else if (m_yStyle & 0x400) {
      const double d = c - m_yOffset;
      if (d < -kEps && d + m_yMajor > kEps) {
        const int h = m_dc ? m_dc->GetTextExtent(CString(L"0123456789")).cy : 0;
        // Pixel rows grow downward, so c lies below zero. With c at row 200 and text height 12,
        // zero at row 190 would collide (184 < 190) and replaces that label; zero at row 180 gets
        // a label of its own.
        if (valueToY(c) - h - 4 < valueToY(m_yOffset))
          out.back() = m_yOffset;
        else
          out.push_back(m_yOffset);
        // The next major label is skipped when it would run into the zero label.
        if (valueToY(m_yOffset) - h - 4 < valueToY(c + m_yMajor)) c += m_yMajor;
      }
    }
    const double next = c + step;
    if (kind != 0 && next > m_yMax) out.push_back(m_yMax);
    if (!(next > c)) return;
    c = next;
  }
}

void C2DScale::formatTickLabels(AXIS axis, const std::vector<double>& values, std::vector<CString>& texts) const {
  for (double v : values) texts.push_back(formatAxisValue(axis, v));
}

CString C2DScale::formatNumber(const CString& format, double v) const {
  CString s;
  // The value travels as a double through a variable argument list, so a format that would take
  // anything else gives way to %f.
  s.Format(OneFloatConversion(format) ? format.GetString() : L"%f", v);
  return s;
}

CString C2DScale::formatAxisValue(AXIS axis, double v) const {
  if (axis == X_AXIS && isTimeAxis()) {
    if (!std::isfinite(v) || std::fabs(v) > 1e15) AfxThrowInvalidArgException();
    const std::time_t t = static_cast<std::time_t>(static_cast<long long>(v));
    std::tm tm{};
    if (!localtime_r(&t, &tm)) AfxThrowInvalidArgException();
    wchar_t buffer[128];
    const size_t n = std::wcsftime(buffer, 128, m_xFormat.GetString(), &tm);
    // wcsftime returns 0 when the text does not fit and leaves the buffer unspecified, so the
    // buffer is not read then.
    return n ? CString(buffer) : CString();
  }
  if (axis == X_AXIS)
    return m_xUnit ? vxUnits::targetVal2TargetString(v - m_xOffset, m_xUnit) : formatNumber(m_xFormat, v - m_xOffset);
  return m_yUnit ? vxUnits::targetVal2TargetString(v - m_yOffset, m_yUnit) : formatNumber(m_yFormat, v - m_yOffset);
}
