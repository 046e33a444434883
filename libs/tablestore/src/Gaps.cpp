// Gap filling along the characteristics, extrapolation by one support point
// and the copy extended by one support value at each end.
#include <cmath>

#include "Internal.h"
#include "tablestore/DataSet.h"

using ts::checked;

namespace {

// Calls fn(first cell, stride) for every line along characteristic b.
template <class Fn>
void forEachLine(const CDataSet& set, int b, Fn fn) {
  // Characteristic b gets limit 0, so each line is visited once, at its first cell. Sizes {2, 3}
  // with strides {3, 1} give starts 0 and 3 with stride 1 for b = 1, and starts 0, 1, 2 with
  // stride 3 for b = 0.
  const int n = set.getCountOfMerkmale();
  std::vector<int> limits;
  for (int j = 0; j < n; ++j) limits.push_back(j == b ? 0 : int(set.getMerkmalAt(j)->values.size()) - 1);
  const auto& strides = DataSetAccess::strides(set);
  ts::CDynamicArrayIterator it(limits);
  std::vector<int> tuple;
  while (it.hasNext()) {
    it.next(tuple);
    long long start = 0;
    for (int j = 0; j < n; ++j) start += static_cast<long long>(tuple[size_t(j)]) * checked(strides, j);
    fn(start, checked(strides, b));
  }
}

bool isGap(const DataSetVarType& v) { return v.getDouble() == kDataSetGap; }

}  // namespace

// Works in place, one characteristic after the other, so values filled along an earlier one serve
// as known values along the next. The order of the characteristics can therefore affect the
// result.
void CDataSet::fillDblMaxGaps() {
  if (m_type != eDouble) return;
  for (int b = 0; b < getCountOfMerkmale(); ++b) {
    const std::vector<double>& x = m_merkmale[size_t(b)]->values;
    const int count = int(x.size());
    if (count < 2) continue;
    forEachLine(*this, b, [&](long long start, long long stride) {
      auto y = [&](int m) -> DataSetVarType& { return checked(m_data, start + m * stride); };
      for (int i = 0; i + 1 < count; ++i) {
        if (isGap(y(i))) continue;
        int k = i + 1;
        while (k < count && isGap(y(k))) ++k;
        // Nothing to fill if the next cell is known, and no far end to interpolate to if the gaps
        // run to the end of the line.
        if (k == i + 1 || k == count) continue;
        const double yi = y(i).getDouble(), yk = y(k).getDouble();
        // Support values 45, 90, 135 with the cells 10, gap, 30 give 10 + 45 * 20 / 90 = 20 in the
        // middle.
        for (int m = i + 1; m < k; ++m)
          y(m) = yi + (x[size_t(m)] - x[size_t(i)]) * (yk - yi) / (x[size_t(k)] - x[size_t(i)]);
      }
    });
  }
}

void CDataSet::expandByOneSupportPoint() {
  if (m_type != eDouble) return;
  // T counts the estimates that went into a cell over all characteristics; 0 means the cell is
  // original or still a gap. P marks cells first filled during the current characteristic.
  std::vector<int> T(m_data.size(), 0);
  std::vector<int> P;
  for (int b = 0; b < getCountOfMerkmale(); ++b) {
    const std::vector<double>& x = m_merkmale[size_t(b)]->values;
    const int count = int(x.size());
    // Reset per characteristic: values gained along one may support the next, but not further
    // cells along the same one.
    P.assign(m_data.size(), 0);
    forEachLine(*this, b, [&](long long start, long long stride) {
      auto cell = [&](int m) { return start + m * stride; };
      auto step = [&](int g, int t, int nb) {
        DataSetVarType& target = checked(m_data, cell(t));
        int& count_t = checked(T, cell(t));
        // A known value with no estimates is original data and must not be overwritten. A cell
        // that already holds estimates may take more.
        if (!isGap(target) && count_t == 0) return;
        if (checked(P, cell(g)) >= 1 || isGap(checked(m_data, cell(g))) || checked(P, cell(nb)) >= 1 ||
            isGap(checked(m_data, cell(nb))))
          return;
        // The first estimate replaces the gap value by 0, so that the gap does not enter the mean
        // below.
        if (count_t == 0) {
          target = 0.0;
          checked(P, cell(t)) = 1;
        }
        const int c = ++count_t;
        if (x[size_t(nb)] == x[size_t(g)]) return;
        const double yg = m_data[size_t(cell(g))].getDouble(), yn = m_data[size_t(cell(nb))].getDouble();
        // Straight line through g and nb, continued to t. Support values 45, 90, 135 with 10, 20,
        // gap give 10 + 90 * 10 / 45 = 30.
        const double e = yg + (x[size_t(t)] - x[size_t(g)]) * (yn - yg) / (x[size_t(nb)] - x[size_t(g)]);
        // Running mean of the estimates: 30 followed by 34 gives (30 * 1 + 34) / 2 = 32.
        target = (target.getDouble() * (c - 1) + e) / c;
      };
      // Upwards first, then downwards. A line needs at least three support values, two as the
      // source and one as the target.
      for (int g = 0; g < count - 2; ++g) step(g, g + 2, g + 1);
      for (int g = count - 1; g > 1; --g) step(g, g - 2, g - 1);
    });
  }
  // The extrapolated values belong to the set's range, so that interpolation
  // towards them is not cut off as lying outside it.
  for (size_t i = 0; i < m_data.size(); ++i)
    if (T[i] > 0) takeIntoRange(m_data[i]);
}

// The caller owns the returned set; null means the factory could not finish it.
CDataSet* CDataSet::getCopyExtendedForLinearExtrapolation(bool exact) const {
  CDataSetFactory f = create(m_description, m_version, m_type, m_unit, m_id.GetString());
  std::vector<int> offset;  // where the source's first support value lies in the copy
  for (const auto& m : m_merkmale) {
    const auto& v = m->values;
    const size_t n = v.size();
    bool hasFront = false, hasBack = false;
    double front = 0.0, back = 0.0;
    auto sign = [](double d) { return double((d > 0) - (d < 0)); };
    if (n >= 2 && v[1] != v[0] && v[n - 2] != v[n - 1]) {
      hasFront = hasBack = true;
      // Exact mode repeats the outermost step: 45, 90, 135 gains 0 and 180. Otherwise the ends
      // move to -1e290 and 1e290, with the signs swapped for falling support values so that their
      // order is kept.
      front = exact ? 2 * v[0] - v[1] : sign(v[0] - v[1]) * 1e290;
      back = exact ? 2 * v[n - 1] - v[n - 2] : sign(v[n - 1] - v[n - 2]) * 1e290;
    } else if (n == 1 && !exact) {
      hasFront = hasBack = true;
      front = -1e290;
      back = 1e290;
    }
    std::vector<double> values;
    CStringArray settings;
    if (hasFront) {
      values.push_back(front);
      // The empty setting moves the others along with their support values.
      settings.Add(CString());
    }
    values.insert(values.end(), v.begin(), v.end());
    for (const auto& s : m->settings) settings.Add(s);
    if (hasBack) {
      values.push_back(back);
      settings.Add(CString());
    }
    offset.push_back(hasFront ? 1 : 0);
    f = f.mitMerkmal(m->id, m->description, m->unit, values, &settings, m->interpolatable, m->irrelevant);
  }
  // The new outer cells start as gaps; the source's cells go to the inner ones.
  CDataSet* copy = f.finish(true);
  if (!copy) return nullptr;
  const int n = getCountOfMerkmale();
  std::vector<int> limits;
  for (int j = 0; j < n; ++j) limits.push_back(int(m_merkmale[size_t(j)]->values.size()) - 1);
  // Without characteristics the iterator would still yield one empty tuple, which would address
  // cell 0.
  if (n > 0) {
    ts::CDynamicArrayIterator it(limits);
    std::vector<int> tuple;
    while (it.hasNext()) {
      it.next(tuple);
      long long from = 0, to = 0;
      for (int j = 0; j < n; ++j) {
        from += static_cast<long long>(tuple[size_t(j)]) * m_strides[size_t(j)];
        // The copy has longer axes and so its own strides; the same tuple needs a separate
        // position there, shifted by 1 wherever a front value was added.
        to += static_cast<long long>(tuple[size_t(j)] + offset[size_t(j)]) * copy->m_strides[size_t(j)];
      }
      const DataSetVarType& v = checked(m_data, from);
      checked(copy->m_data, to) = v;
      copy->takeIntoRange(v);
    }
  }
  return copy;
}
