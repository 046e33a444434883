// Straight-segment and natural cubic spline interpolation over a point list.
#include "vxTemperCalc/Spline.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "afx/document.h"
#include "afx/file.h"

// Interpolates over a list of points, by straight segments in mode 0 or by a natural cubic spline
// in mode 1. Interpolate stores the second derivative of each point in y2, and GetOrdinateAt reads
// it, so in mode 1 Interpolate has to run again after points change. The points must be in rising
// order of x. Serialize carries y2 along with the coordinates but not the mode.
void CSpline::SetInterpolation(int mode) {
  interpolation = mode;
  if (GetCount() > 0) Interpolate();
}

// Solves the tridiagonal system for the second derivatives. For (0,0), (1,1), (2,0): d = 4, r =
// −12, so y2 = −3 in the middle. An unknown mode gives false and leaves the points untouched.
bool CSpline::Interpolate() {
  if (interpolation == 0) return true;
  if (interpolation != 1) return false;
  std::vector<CFloP*> p;
  for (POSITION pos = GetHeadPosition(); pos;) p.push_back(&GetNext(pos));
  const size_t n = p.size();
  // The ends keep this 0, which makes the spline natural. With two points it reduces to a straight
  // line.
  for (CFloP* q : p) q->y2 = 0.0;
  if (n < 3) return true;
  std::vector<double> h(n, 0.0), d(n, 0.0), r(n, 0.0);
  // Neighbouring points need different x, since these widths are divisors below.
  for (size_t i = 0; i + 1 < n; ++i) h[i] = p[i + 1]->x - p[i]->x;
  for (size_t i = 1; i + 1 < n; ++i) {
    d[i] = 2.0 * (p[i + 1]->x - p[i - 1]->x);
    r[i] = 6.0 * ((p[i + 1]->y - p[i]->y) / h[i] - (p[i]->y - p[i - 1]->y) / h[i - 1]);
  }
  // Forward elimination must finish before the back substitution, which starts at the last inner
  // point.
  for (size_t i = 2; i + 1 < n; ++i) {
    d[i] -= h[i - 1] * h[i - 1] / d[i - 1];
    r[i] -= r[i - 1] * h[i - 1] / d[i - 1];
  }
  for (size_t i = n - 2; i >= 1; --i) p[i]->y2 = (r[i] - h[i] * p[i + 1]->y2) / d[i];
  return true;
}

// Outside the points, or with fewer than two, the result is 0; nothing is extrapolated.
double CSpline::GetOrdinateAt(double x) const {
  if (GetCount() < 2) return 0.0;
  POSITION pos = GetHeadPosition();
  const CFloP* prev = &GetNext(pos);
  if (x < prev->x) return 0.0;
  if (x == prev->x) return prev->y;
  while (pos) {
    const CFloP& cur = GetNext(pos);
    if (x == cur.x) return cur.y;
    if (cur.x > x) {
      if (interpolation == 0) {
        if (prev->y == cur.y) return prev->y;
        return prev->y + (cur.y - prev->y) * (x - prev->x) / (cur.x - prev->x);
      }
      if (interpolation != 1) return 0.0;
      const double h = cur.x - prev->x;
      const double b = (x - prev->x) / h;
      const double c = 1.0 - b;
      // With the three points above, x = 0.5 gives 0.1875 from the curvature plus 0.5 from the
      // line, 0.6875.
      return (prev->y2 * (c * c * c - c) + cur.y2 * (b * b * b - b)) * h * h / 6.0 + prev->y * c + cur.y * b;
    }
    prev = &cur;
  }
  return 0.0;
}

namespace {

// A short read throws, so no half-read point enters the list.
void readExact(CFile* file, void* buffer, UINT count) {
  if (file->Read(buffer, count) != count) AfxThrowArchiveException(CArchiveException::endOfFile);
}

}  // namespace

// The count as the list's archives hold it: a 16-bit count, or 0xFFFF and a
// 32-bit count.
void CSpline::Serialize(CArchive& ar) {
  CFile* file = ar.GetFile();
  if (ar.IsStoring()) {
    const auto count = static_cast<uint32_t>(GetCount());
    // Exactly 0xFFFF points already need the long form, because that value is the mark.
    if (count < 0xFFFF) {
      const uint16_t small = static_cast<uint16_t>(count);
      file->Write(&small, sizeof small);
    } else {
      const uint16_t mark = 0xFFFF;
      file->Write(&mark, sizeof mark);
      file->Write(&count, sizeof count);
    }
    for (POSITION pos = GetHeadPosition(); pos;) {
      const CFloP& p = GetNext(pos);
      const double v[3] = {p.x, p.y, p.y2};
      file->Write(v, sizeof v);
    }
    return;
  }
  uint16_t small = 0;
  readExact(file, &small, sizeof small);
  uint32_t count = small;
  if (small == 0xFFFF) readExact(file, &count, sizeof count);
  for (uint32_t i = 0; i < count; ++i) {
    double v[3];
    readExact(file, v, sizeof v);
    // Points are appended to those already in the list, with y2 taken from the file and not
    // recomputed.
    AddTail(CFloP(v[0], v[1], v[2]));
  }
}
