// Interpolation in a set's grid, one dimension after the other, and curves.
#include <cmath>

#include "Internal.h"
#include "tablestore/DataSet.h"

using ts::checked;

namespace {

// Delivers values between the support values of a set. Callers fix characteristics with at or
// atNearest; getValue then returns the stored cell if the requests all lie on support values, and
// otherwise lets interpolate reduce a copy of the grid one characteristic at a time, with locate
// finding the segment and combine blending its ends. getValueMinMax and getCurve run through the
// open characteristics and call getValue for each combination. kDataSetGap stands for "no value"
// throughout. CDataCurve holds plain pairs and interpolates by itself.
constexpr double kOnSupport = 1e-6;  // a requested value this close is on the support value

// Fraction 0 means the segment's lower index, 1 the next one. Both count only if outside is false.
struct Located {
  bool outside = false;
  int segment = 0;
  double fraction = 0.0;
};

// Works for rising and falling support values. In {90, 45, 0} the value 60 lies in segment 0 with
// the fraction (60 - 90) / (45 - 90) = 0.667.
Located locate(const std::vector<double>& v, double x) {
  Located r;
  const size_t n = v.size();
  if (n == 0) {
    r.outside = true;
  } else if (n == 1) {
    r.outside = x != v[0];
  } else if ((x > v[0] && x > v[n - 1]) || (x < v[0] && x < v[n - 1])) {
    r.outside = true;
  } else if (x == v[n - 1]) {
    // The segments below exclude their upper end, so the last support value needs its own case.
    r.segment = int(n) - 2;
    r.fraction = 1.0;
  } else {
    r.outside = true;
    for (size_t i = 0; i + 1 < n; ++i) {
      // One side of each test is strict, so the two ends differ and the division below cannot be
      // by zero.
      if ((v[i] <= x && x < v[i + 1]) || (v[i] >= x && x > v[i + 1])) {
        r.outside = false;
        r.segment = int(i);
        r.fraction = (x - v[i]) / (v[i + 1] - v[i]);
        break;
      }
    }
  }
  return r;
}

// A gap at one end spoils the result unless the request practically sits on the other end: 10 and
// a gap give 10 at t = 0 but a gap at t = 0.5.
double combine(double left, double right, double t) {
  const bool lg = left == kDataSetGap, rg = right == kDataSetGap;
  if (!lg && !rg) return left + (right - left) * t;
  if (lg && !rg) return std::fabs(t - 1.0) < kOnSupport ? right : kDataSetGap;
  if (!lg && rg) return std::fabs(t) < kOnSupport ? left : kDataSetGap;
  return kDataSetGap;
}

}  // namespace

CDataSubsetInterpolation::CDataSubsetInterpolation(CDataSet* set) : m_set(set) {
  const size_t n = set ? size_t(set->getCountOfMerkmale()) : 0;
  m_requested.assign(n, -1.0);
  m_fixed.assign(n, false);
  m_distances.assign(n, kDataSetGap);
}

// Changes this object and returns a copy of it, so calls can be chained or the result ignored. An
// unknown id changes nothing. An irrelevant characteristic takes its first support value whatever
// was requested.
CDataSubsetInterpolation CDataSubsetInterpolation::at(const CString& id, double x) {
  const int p = m_set ? m_set->positionOf(id) : -1;
  if (p >= 0) {
    const Merkmal& m = *m_set->getMerkmalAt(p);
    if (m.irrelevant) {
      if (m.values.empty()) return *this;
      x = m.values.front();
    }
    checked(m_requested, p) = x;
    m_fixed[size_t(p)] = true;
  }
  return *this;
}

// With support values 45 and 90, a request of 60 is fixed at 45 with distance 15. On a tie the
// earlier value wins; without usable support values the characteristic stays open.
CDataSubsetInterpolation CDataSubsetInterpolation::atNearest(const CString& id, double x) {
  const int p = m_set ? m_set->positionOf(id) : -1;
  if (p < 0) return *this;
  const Merkmal& m = *m_set->getMerkmalAt(p);
  int best = -1;
  double bestDistance = 0.0;
  for (size_t i = 0; i < m.values.size(); ++i) {
    if (m.values[i] == kDataSetGap) continue;
    const double d = std::fabs(m.values[i] - x);
    if (best < 0 || d < bestDistance) {
      best = int(i);
      bestDistance = d;
    }
  }
  if (best < 0) return *this;
  at(id, m.values[size_t(best)]);
  checked(m_distances, p) = bestDistance;
  return *this;
}

double CDataSubsetInterpolation::getDistance(const CString& id) const {
  const int p = m_set ? m_set->positionOf(id) : -1;
  return p < 0 ? kDataSetGap : checked(m_distances, p);
}

DataSetVarType CDataSubsetInterpolation::getValue() const {
  if (!m_set) return DataSetVarType(kDataSetGap);
  const EDataSetVarType kind = m_set->getVarType();
  // A characteristic left open means there is no single cell to read.
  for (bool f : m_fixed)
    if (!f) return kind == eString ? DataSetVarType(L"ERROR!") : DataSetVarType(kDataSetGap);
  const int n = m_set->getCountOfMerkmale();
  CDataSubset cell(m_set);
  // Tried before any calculation, since strings can be read only from a stored cell and a double
  // should come back exactly as stored.
  bool onSupport = true;
  for (int j = 0; j < n && onSupport; ++j) {
    const Merkmal& m = *m_set->getMerkmalAt(j);
    onSupport = false;
    for (size_t i = 0; i < m.values.size(); ++i)
      if (std::fabs(m.values[i] - m_requested[size_t(j)]) < kOnSupport) {
        cell.atIndex(m.id, int(i));
        onSupport = true;
        break;
      }
  }
  if (onSupport) return cell.getValue();
  if (kind == eString) return DataSetVarType(L"ERROR!");
  if (kind != eDouble) return DataSetVarType(kDataSetGap);
  for (int j = 0; j < n; ++j) {
    const Merkmal& m = *m_set->getMerkmalAt(j);
    if (m_requested[size_t(j)] < m.minimum || m_requested[size_t(j)] > m.maximum) return DataSetVarType(kDataSetGap);
  }
  double r = interpolate();
  if (r > m_set->getMaximumValue())
    r = kDataSetGap;
  else if (r < m_set->getMinimumValue())
    r = -DBL_MIN;
  return DataSetVarType(r);
}

double CDataSubsetInterpolation::interpolate() const {
  const int n = m_set->getCountOfMerkmale();
  std::vector<int> sizes;
  for (int j = 0; j < n; ++j) sizes.push_back(int(m_set->getMerkmalAt(j)->values.size()));
  ts::NDimensionalArray grid(sizes);
  const auto& data = DataSetAccess::data(*m_set);
  auto& g = grid.data();
  // The set and the grid both run the last characteristic fastest, so cells can be copied by
  // position. The copy is needed because the reduction overwrites cells.
  for (size_t i = 0; i < g.size(); ++i) g[i] = checked(data, static_cast<long long>(i)).getDouble();

  std::vector<int> segment(size_t(n), 0);
  std::vector<double> fraction(size_t(n), 0.0);
  for (int j = 0; j < n; ++j) {
    const Located l = locate(m_set->getMerkmalAt(j)->values, m_requested[size_t(j)]);
    if (l.outside) return kDataSetGap;
    segment[size_t(j)] = l.segment;
    fraction[size_t(j)] = l.fraction;
  }
  std::vector<int> tuple;
  std::vector<double> line;
  double result = kDataSetGap;
  for (int s = 0; s < n; ++s) {
    // The later characteristics that move to their segment's upper end; one of
    // a single support value never moves, so its combinations are left out
    // (they would repeat the same tuple).
    std::vector<int> moving;
    for (int ch = n - 1; ch > s; --ch)
      if (sizes[size_t(ch)] > 1) moving.push_back(ch);
    // One combination per choice of lower or upper end in the later characteristics. With cells 0,
    // 1 / 2, 3 and both fractions 0.5, the first pass yields 1 and 2, the second 1.5.
    const long long combinations = 1LL << moving.size();
    for (long long c = 0; c < combinations; ++c) {
      tuple = segment;
      for (size_t k = 0; k < moving.size(); ++k)
        if ((c >> k) & 1) ++tuple[size_t(moving[k])];
      grid.getLine(s, tuple, line);
      const int i = segment[size_t(s)];
      const double left = checked(line, i);
      // A single support value has no upper neighbour; using it twice leaves the value unchanged.
      const double right = sizes[size_t(s)] > 1 ? checked(line, i + 1) : left;
      const double v = combine(left, right, fraction[size_t(s)]);
      if (s < n - 1) {
        // The result goes to the segment's lower index, where later passes look, as their tuples
        // start from segment.
        tuple[size_t(s)] = i;
        grid.set(tuple, v);
      } else {
        result = v;
      }
    }
  }
  return result;
}

DataSetVarType CDataSubsetInterpolation::getValueMinMax(bool wantMaximum) {
  if (!m_set || m_set->getVarType() != eDouble) return DataSetVarType(kDataSetGap);
  double best = wantMaximum ? -kDataSetGap : kDataSetGap;
  const int n = m_set->getCountOfMerkmale();
  // Copied because at() marks characteristics as fixed while the loop still needs to know which
  // were open at the start.
  const std::vector<bool> fixed = m_fixed;
  std::vector<int> limits(size_t(n), 0);
  for (int j = 0; j < n; ++j) {
    const Merkmal& m = *m_set->getMerkmalAt(j);
    if (fixed[size_t(j)]) {
      if (m_requested[size_t(j)] < m.minimum || m_requested[size_t(j)] > m.maximum) return DataSetVarType(kDataSetGap);
    } else {
      limits[size_t(j)] = int(m.values.size()) - 1;
    }
  }
  ts::CDynamicArrayIterator it(limits);
  std::vector<int> tuple;
  while (it.hasNext()) {
    it.next(tuple);
    for (int j = 0; j < n; ++j)
      if (!fixed[size_t(j)]) {
        const Merkmal& m = *m_set->getMerkmalAt(j);
        at(m.id, checked(m.values, tuple[size_t(j)]));
      }
    const double v = getValue().getDouble();
    if (wantMaximum ? v >= best : v <= best) best = v;
  }
  // No tuple was visited, for example because an open characteristic has no support values.
  if (best == -kDataSetGap) best = kDataSetGap;
  return DataSetVarType(best);
}

CDataCurve CDataSubsetInterpolation::getCurve() {
  CDataCurve curve;
  if (!m_set) return curve;
  int open = -1, count = 0;
  for (size_t j = 0; j < m_fixed.size(); ++j)
    if (!m_fixed[j]) {
      open = int(j);
      ++count;
    }
  // A curve needs exactly one open characteristic as its axis; otherwise it stays empty.
  if (count != 1) return curve;
  const Merkmal& m = *m_set->getMerkmalAt(open);
  for (double v : m.values) curve.add(v, at(m.id, v).getValue().getDouble());
  return curve;
}

// ---------------------------------------------------------------- curves

void CDataCurve::add(double first, double second) {
  m_first.push_back(first);
  m_second.push_back(second);
}

// Swaps the roles of the two columns without moving data; a second call restores them.
CDataCurve CDataCurve::invert() {
  m_inverted = !m_inverted;
  return *this;
}

double CDataCurve::getValue(double x) const {
  const auto& X = m_inverted ? m_second : m_first;
  const auto& Y = m_inverted ? m_first : m_second;
  // The first matching segment wins, rising or falling. Points (45, 10) and (90, 20) give 13.33 at
  // 60; inverted, 15 gives 67.5.
  for (size_t i = 0; i + 1 < X.size() && i + 1 < Y.size(); ++i) {
    if (std::fabs(X[i] - x) < 1e-8) return Y[i];
    if (std::fabs(X[i + 1] - x) < 1e-8) return Y[i + 1];
    if (X[i] != kDataSetGap && X[i + 1] != kDataSetGap && ((X[i] < x && x < X[i + 1]) || (X[i + 1] < x && x < X[i])))
      return Y[i] + (Y[i + 1] - Y[i]) * (x - X[i]) / (X[i + 1] - X[i]);
  }
  return kDataSetGap;
}

double CDataCurve::getValueNearest(double x) const {
  const auto& X = m_inverted ? m_second : m_first;
  const auto& Y = m_inverted ? m_first : m_second;
  int best = -1;
  double bestDistance = 0.0;
  // Nothing is interpolated: the partner of the closest entry is returned, the earlier one on a
  // tie.
  for (size_t i = 0; i < X.size() && i < Y.size(); ++i) {
    if (X[i] == kDataSetGap) continue;
    const double d = std::fabs(X[i] - x);
    if (best < 0 || d < bestDistance) {
      best = int(i);
      bestDistance = d;
    }
  }
  return best < 0 ? kDataSetGap : Y[size_t(best)];
}
