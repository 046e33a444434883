// The data-set model: values, characteristics, the builder and cell addresses.
#include "tablestore/DataSet.h"

#include <cmath>

#include "Internal.h"
#include "corebase/SubStr.h"
#include "corebase/Units.h"

using ts::checked;

// ---------------------------------------------------------------- values

DataSetVarType& DataSetVarType::operator=(double value) {
  // An earlier text stays in m_text, so getType has to be asked before either content is read.
  m_type = eDouble;
  m_number = value;
  return *this;
}

DataSetVarType& DataSetVarType::operator=(const CString& text) {
  m_type = eString;
  m_text = text;
  return *this;
}

CString DataSetVarType::getTypeStringFromEnum(int kind) {
  switch (kind) {
    case eDouble: return L"eDouble";
    case eString: return L"eString";
    // Takes any int; a number outside the enum gets the same text as eUndefined.
    default: return L"eUndefined";
  }
}

EDataSetVarType DataSetVarType::getTypeEnumFromString(const CString& text) {
  if (text == L"eString") return eString;
  // A missing kind counts as a number; only a text that is present but unknown gives eUndefined.
  if (text.IsEmpty() || text == L"eDouble") return eDouble;
  return eUndefined;
}

// ---------------------------------------------------------------- factory

CDataSetFactory CDataSetFactory::mitMerkmal(const CString& id, const CString& description, enUnit unit,
                                            const std::vector<double>& values, const CStringArray* settings,
                                            bool interpolatable, bool irrelevant) {
  // An axis without values is left out and is not a failure, so the chain goes on and finish still
  // delivers a set.
  if (!m_set || values.empty()) return *this;
  CDataSet& s = *m_set;
  // m_cellCount is 0 before the first axis, so the product starts from 1. It is formed in 64 bits
  // and checked before anything changes: 2048 x 2048 cells just reach kMaxCells, 2048 x 2049 fail.
  const long long cells = (s.m_merkmale.empty() ? 1LL : s.m_cellCount) * static_cast<long long>(values.size());
  if (cells > CDataSet::kMaxCells) {
    // The flag belongs to this factory and the copies made from it afterwards, not to the set.
    // Call finish on the factory returned last.
    m_failed = true;
    return *this;
  }
  auto m = std::make_unique<Merkmal>();
  m->description = description;
  m->unit = unit;
  m->interpolatable = interpolatable;
  m->irrelevant = irrelevant;
  // Makes the id unique without regard to case. After each "_" the search starts over, as the
  // longer id may meet an axis already passed: with "A" and "A_" present, "a" becomes "a_" and
  // then "a__".
  CString uid = id;
  for (size_t i = 0; i < s.m_merkmale.size();) {
    if (s.m_merkmale[i]->id.CompareNoCase(uid) == 0) {
      uid += L"_";
      i = 0;
    } else {
      ++i;
    }
  }
  m->id = uid;
  m->values = values;
  // The limits start at opposite extremes, so the first value sets both and the values may come in
  // any order.
  for (double v : values) {
    if (v < m->minimum) m->minimum = v;
    if (v > m->maximum) m->maximum = v;
  }
  if (settings)
    for (INT_PTR i = 0; i < settings->GetSize(); ++i) m->settings.push_back((*settings)[i]);
  // Must come before push_back, while the size is still the position of the new axis.
  s.m_nameIndex[uid] = int(s.m_merkmale.size());
  s.m_merkmale.push_back(std::move(m));
  s.m_cellCount = int(cells);
  return *this;
}

CDataSetFactory CDataSetFactory::mitMerkmal(const CString& id, enUnit unit, const std::vector<double>& values,
                                            const CStringArray* settings, bool interpolatable, bool irrelevant) {
  return mitMerkmal(id, id, unit, values, settings, interpolatable, irrelevant);
}

CDataSet* CDataSetFactory::finish(bool fillWithGaps) {
  CDataSet* s = m_set;
  // Gives the set up first, so a second finish on this factory returns null and cannot hand out or
  // delete the same set twice.
  m_set = nullptr;
  if (!s) return nullptr;
  if (m_failed) {
    delete s;
    return nullptr;
  }
  s->m_data.resize(size_t(s->m_cellCount));
  const size_t n = s->m_merkmale.size();
  s->m_strides.assign(n, 1);
  // Filled from the back, last axis fastest: sizes 10, 10, 10, 8 give strides 800, 80, 8, 1. The
  // loop condition also holds for a set without axes.
  for (size_t i = n; i-- > 1;) s->m_strides[i - 1] = s->m_strides[i] * int(s->m_merkmale[i]->values.size());
  // Without filling, the cells stay eUndefined and read as 0.0, which containsInvalidValues does
  // not report.
  if (fillWithGaps && s->m_type == eDouble)
    for (auto& v : s->m_data) v = kDataSetGap;
  for (const auto& v : s->m_data) s->takeIntoRange(v);
  return s;
}

// ---------------------------------------------------------------- set

CDataSet::~CDataSet() = default;

// The factory holds a plain pointer, so every chain must end in finish, which passes the set on or
// deletes it. Without an id the name serves as id too.
CDataSetFactory CDataSet::create(const CString& name, const CString& version, EDataSetVarType kind, enUnit unit,
                                 const wchar_t* id) {
  CDataSet* s = new CDataSet;
  s->m_description = name;
  s->m_id = id ? CString(id) : name;
  s->m_version = version;
  s->m_type = kind;
  s->m_unit = unit;
  return CDataSetFactory(s);
}

CDataSetFactory CDataSet::create(const CString& name, EDataSetVarType kind, enUnit unit, const wchar_t* id) {
  return create(name, CString(), kind, unit, id);
}

// Every real number (|v| <= 1e300) widens the range; gaps and texts do not.
void CDataSet::takeIntoRange(const DataSetVarType& value) {
  if (value.getType() != eDouble) return;
  const double v = value.getDouble();
  // Written as a negation so that NaN, for which every comparison is false, is turned away along
  // with gaps.
  if (!(std::fabs(v) <= 1e300)) return;
  if (v < m_minValue) m_minValue = v;
  if (v > m_maxValue) m_maxValue = v;
}

int CDataSet::positionOf(const CString& id) const {
  if (id.IsEmpty()) return -1;
  auto it = m_nameIndex.find(id);
  return it == m_nameIndex.end() ? -1 : it->second;
}

const Merkmal* CDataSet::getMerkmalAt(int position) const {
  return position >= 0 && position < int(m_merkmale.size()) ? m_merkmale[size_t(position)].get() : nullptr;
}

// The pointer belongs to the set. Changing values through it updates neither minimum and maximum
// nor the strides and cells.
Merkmal* CDataSet::getMerkmal(const CString& id) const {
  const int p = positionOf(id);
  return p < 0 ? nullptr : checked(m_merkmale, p).get();
}

bool CDataSet::isMerkmalInterpolatable(const CString& id) const {
  const Merkmal* m = getMerkmal(id);
  return m && m->interpolatable;
}

enUnit CDataSet::getUnitForMerkmal(const CString& id) const {
  const Merkmal* m = getMerkmal(id);
  return m ? m->unit : 0;
}

int CDataSet::getCountOfAuspraegungenOfMerkmal(const CString& id) const {
  const Merkmal* m = getMerkmal(id);
  return m ? int(m->values.size()) : 0;
}

double CDataSet::getAuspraegungOfMerkmal(const CString& id, int index) const {
  const Merkmal* m = getMerkmal(id);
  if (!m || index < 0 || index >= int(m->values.size())) return kDataSetGap;
  return m->values[size_t(index)];
}

void CDataSet::getAuspraegungenOfMerkmal(const CString& id, std::vector<double>& out) const {
  out.clear();
  if (const Merkmal* m = getMerkmal(id)) out = m->values;
}

double CDataSet::getMinimumAuspraegung(const CString& id) const {
  const Merkmal* m = getMerkmal(id);
  // An unknown id gives the lowest number here and the highest from getMaximumAuspraegung, so
  // together they bound nothing.
  return m ? m->minimum : -kDataSetGap;
}

double CDataSet::getMaximumAuspraegung(const CString& id) const {
  const Merkmal* m = getMerkmal(id);
  return m ? m->maximum : kDataSetGap;
}

void CDataSet::getSettingsOfMerkmal(const CString& id, CStringArray& out) const {
  out.RemoveAll();
  const Merkmal* m = getMerkmal(id);
  if (!m) return;
  for (const auto& s : m->settings) out.Add(s);
  // Without stored texts they are made from the values, such as 2.5 to "2.50" and the unit label.
  // The setting search relies on these too.
  if (out.GetSize() == 0) {
    const CString label = vxUnits::getUnitLabel(m->unit, false);
    for (double v : m->values) {
      CString t;
      t.Format(L"%.2f %s", v, label.GetString());
      out.Add(t);
    }
  }
}

int CDataSet::getIndexOfMerkmalAuspraegungByValue(const CString& id, double value) const {
  const Merkmal* m = getMerkmal(id);
  if (!m) return -1;
  // The first value within 0.001 wins; the tolerance is absolute, whatever the size of the values.
  for (size_t i = 0; i < m->values.size(); ++i)
    if (std::fabs(m->values[i] - value) <= 0.001) return int(i);
  return -1;
}

int CDataSet::getIndexOfMerkmalAuspraegungBySetting(const CString& id, const CString& setting, bool) const {
  if (id.IsEmpty()) return -1;
  CStringArray settings;
  getSettingsOfMerkmal(id, settings);
  if (settings.GetSize() == 0) return -1;
  // First pass: the wanted text need only be the start of a setting, so "1" finds "10.00" if that
  // comes first, and an empty text finds index 0.
  for (INT_PTR i = 0; i < settings.GetSize(); ++i)
    if (settings[i].Left(setting.GetLength()) == setting) return int(i);
  // Second pass: the nearest number wins, the earlier one on a tie. Once there are settings, this
  // path always returns an index.
  const double wanted = ts::readNumber(vxStrUtil::removeAllNonNumeric(setting, true));
  int best = 0;
  double bestDistance = kDataSetGap;
  for (INT_PTR i = 0; i < settings.GetSize(); ++i) {
    const double d = std::fabs(ts::readNumber(vxStrUtil::removeAllNonNumeric(settings[i], true)) - wanted);
    if (d < bestDistance) {
      bestDistance = d;
      best = int(i);
    }
  }
  return best;
}

void CDataSet::getIndizesOfMerkmalAuspraegungenByValue(const CString& id, double x, int& lowIndex, int& highIndex,
                                                       double& lowValue, double& highValue) const {
  lowIndex = highIndex = -1;
  lowValue = highValue = -1.0;
  const Merkmal* m = getMerkmal(id);
  if (!m || m->values.empty()) return;
  const auto& v = m->values;
  const int n = int(v.size());
  if (n == 1) {
    lowIndex = highIndex = 0;
  } else {
    const double first = v.front(), last = v.back();
    const bool rising = last > first, falling = last < first;
    // Outside the axis both indices are the end point, so x is clamped and not extrapolated.
    // Falling axes are handled by turning the comparisons round.
    if ((rising && x <= first) || (falling && x >= first)) {
      lowIndex = highIndex = 0;
    } else if ((rising && x >= last) || (falling && x <= last)) {
      lowIndex = highIndex = n - 1;
    } else {
      bool found = false;
      // For values 0, 10, 20 an x of 15 gives indices 1 and 2, and an x of 10 gives 1 twice. Each
      // pair is compared in its own direction, so the axis need not run one way throughout.
      for (int i = 0; i + 1 < n && !found; ++i) {
        highIndex = i + 1;
        if (x == v[size_t(i)]) {
          lowIndex = highIndex = i;
          found = true;
        } else if (v[size_t(i)] < v[size_t(i) + 1] ? (v[size_t(i)] < x && x < v[size_t(i) + 1])
                                                   : (v[size_t(i)] > x && x > v[size_t(i) + 1])) {
          lowIndex = i;
          found = true;
        }
      }
      // Reached when no pair encloses x, as for NaN or for values 0, 5, 0 with x = 9; the whole
      // axis is then the interval.
      if (!found) {
        lowIndex = 0;
        highIndex = n - 1;
      }
    }
  }
  lowValue = checked(v, lowIndex);
  highValue = checked(v, highIndex);
}

bool CDataSet::containsInvalidValues() const {
  if (m_type != eDouble) return false;
  for (const auto& v : m_data)
    if (v.getDouble() == kDataSetGap) return true;
  return false;
}

CDataSet* CDataSet::getCopy() const {
  // Rebuilds through the factory, which also sets up strides and name index. The ids are unique
  // already, so none gets a "_" added.
  CDataSetFactory f = create(m_description, m_version, m_type, m_unit, m_id.GetString());
  for (const auto& m : m_merkmale) {
    CStringArray settings;
    for (const auto& s : m->settings) settings.Add(s);
    f = f.mitMerkmal(m->id, m->description, m->unit, m->values, &settings, m->interpolatable, m->irrelevant);
  }
  CDataSet* copy = f.finish(false);
  if (!copy) return nullptr;
  copy->m_data = m_data;
  // Copied and not recomputed: the range only ever widens, so it may be wider than the present
  // cells.
  copy->m_minValue = m_minValue;
  copy->m_maxValue = m_maxValue;
  return copy;
}

// Keeps this object's address while its content is replaced. Its former Merkmal objects are
// destroyed, and the other set is left without axes and cells, fit only for deletion.
void CDataSet::takeOver(CDataSet& other) {
  m_id = other.m_id;
  m_description = other.m_description;
  m_version = other.m_version;
  m_unit = other.m_unit;
  m_type = other.m_type;
  m_minValue = other.m_minValue;
  m_maxValue = other.m_maxValue;
  m_merkmale = std::move(other.m_merkmale);
  m_nameIndex = std::move(other.m_nameIndex);
  m_strides = std::move(other.m_strides);
  m_cellCount = other.m_cellCount;
  m_data = std::move(other.m_data);
}

CDataSubset CDataSet::atIndex(const CString& id, int index) { return CDataSubset(this).atIndex(id, index); }

CDataSubsetInterpolation CDataSet::at(const CString& id, double x) { return CDataSubsetInterpolation(this).at(id, x); }

CDataSubsetInterpolation CDataSet::atNearest(const CString& id, double x) {
  return CDataSubsetInterpolation(this).atNearest(id, x);
}

// ---------------------------------------------------------------- subsets

CDataSubset::CDataSubset(CDataSet* set) : m_set(set) {
  if (set) m_indices.assign(set->m_merkmale.size(), -1);
}

CDataSubset CDataSubset::atIndex(const CString& id, int index) {
  if (m_set) {
    // Changes this address and returns a copy of it. An unknown id or an index past the end leaves
    // it as it was; -1 releases the axis again.
    const int p = m_set->positionOf(id);
    if (p >= 0 && index < int(checked(m_set->m_merkmale, p)->values.size())) checked(m_indices, p) = index;
  }
  return *this;
}

int CDataSubset::getFlatIndex() const {
  if (!m_set) return -1;
  long long sum = 0;
  for (size_t i = 0; i < m_indices.size(); ++i) {
    if (m_indices[i] == -1) return -1;
    // With sizes 2, 3, 4 the strides are 12, 4, 1, so indices 1, 2, 3 give 12 + 8 + 3 = 23, the
    // last cell.
    sum += static_cast<long long>(m_indices[i]) * checked(m_set->m_strides, static_cast<long long>(i));
  }
  // Also catches a set without axes: the sum is 0 there, but there are no cells.
  if (sum < 0 || sum >= static_cast<long long>(m_set->m_data.size())) return -1;
  return int(sum);
}

DataSetVarType CDataSubset::getValue() const {
  const int f = getFlatIndex();
  if (f < 0) {
    // The negative gap means that no single cell is addressed, while an empty cell gives the
    // positive one.
    if (m_set && m_set->m_type == eDouble) return DataSetVarType(-kDataSetGap);
    return DataSetVarType(CString());
  }
  return checked(m_set->m_data, f);
}

CDataSubset CDataSubset::setValue(const DataSetVarType& value) {
  if (!m_set) return *this;
  const int f = getFlatIndex();
  if (f >= 0) checked(m_set->m_data, f) = value;
  // Only widens the range: overwriting a 10 by a 4 leaves the maximum at 10.
  m_set->takeIntoRange(value);
  return *this;
}

// ---------------------------------------------------------------- sorted list

int CSortedStringList::addString(const CString& text) {
  size_t pos = m_strings.size();
  // Stops at the first strictly greater text, so an equal one goes behind its likes: "b" added to
  // "a", "b", "c" lands at 2. The returned position shifts when a later text goes in before it.
  for (size_t i = 0; i < m_strings.size(); ++i)
    if (m_strings[i].Compare(text) > 0) {
      pos = i;
      break;
    }
  if (m_strings.size() == m_strings.capacity()) m_strings.reserve(m_strings.size() + 10);
  m_strings.insert(m_strings.begin() + long(pos), text);
  return int(pos);
}

CString CSortedStringList::getStringsConcat(const CString& separator) const {
  CString out;
  for (size_t i = 0; i < m_strings.size(); ++i) {
    if (i) out += separator;
    out += m_strings[i];
  }
  return out;
}
