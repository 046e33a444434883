// Records of the components: dimension with inliner, pressure balance, zeta value, fixture-unit
// data and series.
#include "netmodel/BauteilRecords.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <corebase/CheckedNumber.h>
#include <corebase/RefusedValues.h>
#include <corebase/SubStr.h>

#include "ModuleText.h"

#include "netmodel/SectionValues.h"
#include "potablenet/C1988Config.h"
#include "potablenet/Standards.h"

bool AreInlinerPipesAllowed() {
  const C1988Config* settings = GetModuleSettings();
  return settings && settings->inlinerCirculation != 0;
}

// ---- CRohrDimension

CRohrDimension::~CRohrDimension() {
  delete m_inliner;
  m_inliner = nullptr;
}

void CRohrDimension::reset() {
  set = false;
  DN = 0;
  innerDiameter = outerDiameter = roughness = 0.0;
  if (m_inliner) m_inliner->reset();
}

void CRohrDimension::assign(const CRohrDimension& other) {
  if (this == &other) return;
  set = other.set;
  DN = other.DN;
  innerDiameter = other.innerDiameter;
  outerDiameter = other.outerDiameter;
  roughness = other.roughness;
  if (other.m_inliner) {
    setInliner(*other.m_inliner);
  } else {
    delete m_inliner;
    m_inliner = nullptr;
  }
}

void CRohrDimension::setInliner(const CRohrDimension& inliner) {
  if (&inliner == m_inliner) return;
  if (!m_inliner) m_inliner = new CRohrDimension;
  m_inliner->assign(inliner);
}

bool CRohrDimension::hasInliner() const { return m_inliner && AreInlinerPipesAllowed(); }

double CRohrDimension::getHydraulicDiameter() const {
  const double d = innerDiameter;
  if (!hasInliner()) return d;
  const double di = m_inliner->outerDiameter;
  return d > di ? (d * d - di * di) / (d + di) : d;
}

double CRohrDimension::getFlowArea() const {
  const double d = innerDiameter;
  if (hasInliner()) {
    const double di = m_inliner->outerDiameter;
    if (d > di) return std::numbers::pi / 4.0 * (d * d - di * di);
  }
  return std::numbers::pi / 4.0 * d * d;
}

// ---- CDruckbilanz

namespace {

constexpr double kSvgwW3Factor = 0.85;  // single resistances and pipe friction under SVGW W3

double StandardFactor() {
  const C1988Config* settings = GetModuleSettings();
  return settings && settings->calculationStandard == kStdSvgwW3 ? kSvgwW3Factor : 1.0;
}

}  // namespace

float CDruckbilanz::getEinzelwiderstaende() const { return static_cast<float>(zetaLosses * StandardFactor()); }

float CDruckbilanz::getRohrreibung() const { return static_cast<float>(frictionLosses * StandardFactor()); }

float CDruckbilanz::getSummeDruckverluste() const {
  return static_cast<float>(static_cast<double>(apparatusLoss1) + apparatusLoss2 + getEinzelwiderstaende() +
                            getRohrreibung());
}

float CDruckbilanz::getErforderlicherDruck() const {
  return static_cast<float>(static_cast<double>(getSummeDruckverluste()) + minFlowPressure + geodeticDifference -
                            deductedLoss);
}

// The boosters' raise (deductedLoss, the sum of their pump pressures) is available pressure: it
// counts in the surplus that the sizing drives towards zero, and so in the remaining pressure.
float CDruckbilanz::getDruckueberschuss() const {
  const double surplus = static_cast<double>(supplyPressure) + deductedLoss - geodeticDifference - apparatusLoss1 -
                         apparatusLoss2 - getEinzelwiderstaende() - getRohrreibung() - minFlowPressure;
  return static_cast<float>(surplus);
}

float CDruckbilanz::getRestdruck() const { return getDruckueberschuss(); }

// ---- CFUData

void CFUData::assign(const CFUData& other) {
  kind = other.kind;
  coldUnits = other.coldUnits;
  hotUnits = other.hotUnits;
  totalUnits = other.totalUnits;
  further1 = other.further1;
  further2 = other.further2;
}

CString CFUData::writeText(wchar_t separator) const {
  CVxSubStr s;
  s.AddInit(separator);
  s.Add(static_cast<int>(kind));
  s.Add(coldUnits);
  s.Add(hotUnits);
  s.Add(totalUnits);
  s.Add(further1);
  s.Add(further2);
  return s.AddEnd();
}

namespace {

// Each refused field of the list, named in the module's log.
bool LogRefusals(const CVxSubStr& s, const CString& where, const wchar_t* const* fieldNames, int nameCount) {
  for (const CVxSubStr::Refused& r : s.Refusals()) {
    const std::wstring field =
        r.field >= 1 && r.field <= nameCount ? fieldNames[r.field - 1] : L"Wert " + std::to_wstring(r.field);
    const std::wstring refusal = vxNumber::Refusal(where.GetString(), field, r.text.GetString(), r.why);
    ModuleLog(refusal.c_str());
    vxNumber::NoteRefused(refusal);
  }
  return s.Refusals().empty();
}

}  // namespace

bool CFUData::readText(const CString& text, wchar_t separator, const CString& where) {
  return readText(text, separator, [&where] { return where; });
}

bool CFUData::readText(const CString& text, wchar_t separator, const std::function<CString()>& where) {
  static const wchar_t* const kFields[] = {L"Art",          L"Einheiten kalt", L"Einheiten warm", L"Einheiten gesamt",
                                           L"Zusatzwert 1", L"Zusatzwert 2"};
  CVxSubStr s;
  if (!s.GetInit(text, separator)) return true;
  const vxNumber::Rule units = vxNumber::Rule::NonNegative();
  int k = kind;
  s.GetChecked(k);
  kind = k;
  s.GetChecked(coldUnits, false, units);
  s.GetChecked(hotUnits, false, units);
  s.GetChecked(totalUnits, false, units);
  s.GetChecked(further1, true);
  s.GetChecked(further2, true);
  return s.Refusals().empty() || LogRefusals(s, where(), kFields, 6);
}

// ---- CFUDataSeries

void CFUDataSeries::assign(const CFUDataSeries& other) {
  if (this == &other) return;
  m_id = other.m_id;
  m_name = other.m_name;
  m_pairs.Copy(other.m_pairs);
}

bool CFUDataSeries::isEqual(const CFUDataSeries& other) const {
  if (m_pairs.GetSize() != other.m_pairs.GetSize() || m_name != other.m_name) return false;
  for (INT_PTR i = 0; i < m_pairs.GetSize(); ++i) {
    if (m_pairs[i].count != other.m_pairs[i].count) return false;
    // Values that are no number (nan) equal nothing.
    if (!(std::fabs(m_pairs[i].value - other.m_pairs[i].value) <= 1e-6)) return false;
  }
  return true;
}

void CFUDataSeries::addPair(int32_t count, double value) { m_pairs.Add(pair{count, value}); }

CString CFUDataSeries::writeText(wchar_t separator, bool withName) const {
  CVxSubStr s;
  s.AddInit(separator);
  if (withName) s.Add(m_name);
  for (INT_PTR i = 0; i < m_pairs.GetSize(); ++i) {
    s.Add(static_cast<int>(m_pairs[i].count));
    s.Add(m_pairs[i].value);
  }
  return s.AddEnd();
}

bool CFUDataSeries::readText(const CString& text, bool withName, wchar_t separator, const CString& where) {
  CVxSubStr s;
  if (!s.GetInit(text, separator)) return true;
  if (withName) s.Get(m_name);
  bool all = true;
  for (int n = 1;; ++n) {
    const size_t seen = s.Refusals().size();
    const int countField = s.FieldNumber() + 1;
    int count = -1;
    double value = -1.0;
    if (!s.GetChecked(count) || !s.GetChecked(value, false, vxNumber::Rule::NonNegative())) break;
    const std::wstring place = std::wstring(where.GetString()) + L", Paar " + std::to_wstring(n);
    bool refused = false;
    for (size_t i = seen; i < s.Refusals().size(); ++i) {
      const CVxSubStr::Refused& r = s.Refusals()[i];
      const std::wstring refusal =
          vxNumber::Refusal(place, r.field == countField ? L"Anzahl" : L"Einheiten", r.text.GetString(), r.why);
      ModuleLog(refusal.c_str());
      vxNumber::NoteRefused(refusal);
      refused = true;
    }
    if (!refused && count < 0) {
      const std::wstring refusal = vxNumber::Refusal(place, L"Anzahl", std::to_wstring(count), L"must be at least 0");
      ModuleLog(refusal.c_str());
      vxNumber::NoteRefused(refusal);
      refused = true;
    }
    if (refused) all = false;
    addPair(count, value);
  }
  // The pairs count from one another: with one of them refused, none is used.
  if (!all) {
    m_pairs.RemoveAll();
    ModuleLog(where + L": " + Translate(L"die Reihe wird ohne Werte gelesen"));
  }
  return all;
}

CString CFUDataSeries::getShortText() const {
  CString text;
  for (INT_PTR i = 0; i < m_pairs.GetSize(); ++i) {
    CString part;
    part.Format(L"%i:%.0f;", m_pairs[i].count, m_pairs[i].value);
    text += part;
  }
  text.Trim(L";");
  return text;
}

double CFUDataSeries::sumValues(int32_t n) const {
  const INT_PTR size = m_pairs.GetSize();
  if (size == 0 || n < 1) return 0.0;
  // Pair k counts for i from its count (1 for the first pair) to the next pair's count less one.
  double sum = 0.0;
  for (INT_PTR k = 0; k < size; ++k) {
    const int64_t from = k == 0 ? 1 : std::max<int64_t>(1, m_pairs[k].count);
    const int64_t to = k + 1 < size ? std::min<int64_t>(n, static_cast<int64_t>(m_pairs[k + 1].count) - 1) : n;
    if (to >= from) sum += m_pairs[k].value * static_cast<double>(to - from + 1);
  }
  return sum;
}

// ---- location record

void SetSurroundingIndex(SectionValues& location, int kind, int32_t index) {
  switch (kind) {
    case 0: location.pipeRunIndex = index; break;
    case 1: location.storeyIndex = index; break;
    case 2: location.roomIndex = index; break;
    default: break;
  }
}
