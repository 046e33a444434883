// The heating pipe section: components, sums over them, stored values with the elbow word,
// label point and line name, the pressure-loss and flow calculation, and the dimension steps.
#include "netmodel/vxNetTeilstrecke.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>

#include <PipeTab/DimTab.h>
#include <corebase/StringFormat.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/CurrentReports.h>
#include <netframework/FrictionReport.h>
#include <netframework/TextHelpers.h>
#include <netframework/vxDbXDataFiler.h>
#include <netframework/vxReportUtil.h>
#include <netframework/PointerLists.h>

#include "heatnet/HeatModule.h"
#include "netmodel/CHzMediumManager.h"
#include "netmodel/CHzRodevuze.h"
#include "netmodel/HzFormstueck.h"
#include "netmodel/HzFriction.h"
#include "netmodel/HzModelSettings.h"
#include "netmodel/HzRohr.h"

namespace {

constexpr float kFloatEpsilon = 1.1920929e-7f;

// All eleven places 0.
HzSectionValues ClearedValues() {
  HzSectionValues values;
  values.shorts[0] = 0;
  return values;
}

vxFilerTypeArray SectionRecordKinds() {
  vxFilerTypeArray kinds;
  for (Vexaro::FilerType k : {Vexaro::ftTeilstrecke, Vexaro::ftBauteil, Vexaro::ftAnschluss}) kinds.Add(k);
  return kinds;
}

}  // namespace

vxNetTeilstrecke::vxNetTeilstrecke() : m_storedValues(ClearedValues()) {}

vxNetTeilstrecke::~vxNetTeilstrecke() {
  m_bauteile.RemoveAll();
  m_related.RemoveAll();
}

vxBauteilTypeKey vxNetTeilstrecke::getTypeKey() const { return {1, -1, 0}; }

// ---- components

vxNetBauteil* vxNetTeilstrecke::firstBauteil() {
  m_cursor = 0;
  return m_bauteile.IsEmpty() ? nullptr : m_bauteile[0];
}

vxNetBauteil* vxNetTeilstrecke::lastBauteil() {
  m_cursor = static_cast<int32_t>(m_bauteile.GetSize()) - 1;
  return m_cursor >= 0 ? m_bauteile[m_cursor] : nullptr;
}

bool vxNetTeilstrecke::addBauteil(vxNetBauteil* component) {
  if (!component || containsBauteil(component)) return false;
  m_bauteile.Add(component);
  m_elementIds.reset();
  return true;
}

bool vxNetTeilstrecke::insertBauteilFirst(vxNetBauteil* component) {
  if (!component || containsBauteil(component)) return false;
  m_bauteile.InsertAt(0, component);
  m_elementIds.reset();
  return true;
}

bool vxNetTeilstrecke::removeBauteil(vxNetBauteil* component) {
  for (INT_PTR i = m_bauteile.GetSize(); i-- > 0;)
    if (m_bauteile[i] == component) {
      m_bauteile.RemoveAt(i);
      m_elementIds.reset();
      return true;
    }
  return false;
}

bool vxNetTeilstrecke::containsBauteil(const vxNetBauteil* component) const {
  for (INT_PTR i = 0; i < m_bauteile.GetSize(); ++i)
    if (m_bauteile[i] == component) return true;
  return false;
}

bool vxNetTeilstrecke::findBauteil(const CString& id, vxNetBauteil*& component) const {
  return FindItemById(m_bauteile, id, component);
}

bool vxNetTeilstrecke::findBauteilByNumber(int32_t number, vxNetBauteil*& component) const {
  for (INT_PTR i = m_bauteile.GetSize(); i-- > 0;)
    if (m_bauteile[i]->getNumber() == number) {
      component = m_bauteile[i];
      return true;
    }
  return false;
}

vxNetBauteil* vxNetTeilstrecke::findBauteilByType(int32_t typeCode) const {
  return FindItemByType(m_bauteile, typeCode);
}

vxNetBauteil* vxNetTeilstrecke::findLastBauteilByType(int32_t typeCode) const {
  for (INT_PTR i = m_bauteile.GetSize(); i-- > 0;)
    if (m_bauteile[i]->getTypeCode() == typeCode) return m_bauteile[i];
  return nullptr;
}

vxNetBauteil* vxNetTeilstrecke::findPumpFor() const {
  for (INT_PTR i = 0; i < m_bauteile.GetSize(); ++i)
    if (m_bauteile[i]->actsAsPumpFor(this)) return m_bauteile[i];
  return nullptr;
}

void vxNetTeilstrecke::reverseBauteile() {
  for (INT_PTR i = 0, j = m_bauteile.GetSize() - 1; i < j; ++i, --j) std::swap(m_bauteile[i], m_bauteile[j]);
  m_elementIds.reset();
}

void vxNetTeilstrecke::collectIdentifiers(CStringArray& ids) const {
  for (INT_PTR i = m_bauteile.GetSize(); i-- > 0;) ids.Add(m_bauteile[i]->getId());
}

const std::shared_ptr<const CStringArray>& vxNetTeilstrecke::getElementIds() const {
  if (!m_elementIds) {
    auto ids = std::make_shared<CStringArray>();
    for (INT_PTR i = 0; i < m_bauteile.GetSize(); ++i) ids->Add(m_bauteile[i]->getId());
    m_elementIds = std::move(ids);
  }
  return m_elementIds;
}

// ---- sums

float vxNetTeilstrecke::getLength() const {
  float sum = 0.0f;
  for (INT_PTR i = m_bauteile.GetSize(); i-- > 0;) sum += static_cast<float>(m_bauteile[i]->getLength());
  return sum;
}

float vxNetTeilstrecke::getDrawnLength() const {
  float sum = 0.0f;
  for (INT_PTR i = m_bauteile.GetSize(); i-- > 0;) sum += static_cast<float>(m_bauteile[i]->calculateDrawnLength());
  return sum;
}

float vxNetTeilstrecke::getHeightDifference() const {
  float sum = 0.0f;
  for (INT_PTR i = m_bauteile.GetSize(); i-- > 0;) sum += static_cast<float>(m_bauteile[i]->getHeightDifference());
  return sum;
}

float vxNetTeilstrecke::getDrawnHeightDifference() const {
  float sum = 0.0f;
  for (INT_PTR i = m_bauteile.GetSize(); i-- > 0;)
    sum += static_cast<float>(m_bauteile[i]->calculateHeightDifference());
  return sum;
}

float vxNetTeilstrecke::getPipeInsideDiameter() const {
  vxNetBauteil* pipe = getRohr();
  return pipe ? pipe->getDruckverlustDaten(this).innerDiameter : 0.0f;
}

// ---- stored values

bool vxNetTeilstrecke::hasSimultaneitySetting() const {
  return m_storedValues.shorts[0] >= 1 && m_storedValues.shorts[0] <= 99;
}

double vxNetTeilstrecke::getSimultaneityFactor() const {
  return hasSimultaneitySetting() ? m_storedValues.shorts[0] / 100.0 : 1.0;
}

uint32_t vxNetTeilstrecke::elbowWord() const {
  uint32_t word = 0;
  std::memcpy(&word, &m_storedValues.values[2], sizeof word);
  return word;
}

void vxNetTeilstrecke::setElbowWord(uint32_t word) { std::memcpy(&m_storedValues.values[2], &word, sizeof word); }

void vxNetTeilstrecke::getElbowCounts(int32_t& n45, int32_t& n90) {
  const uint32_t word = elbowWord();
  const float value = m_storedValues.values[2];
  if (std::isfinite(value) && value < 1e10f) {
    // An older drawing's elbow zeta.
    const double count = std::floor(value / GetHzElbowZeta90() + 0.5);
    n90 = static_cast<int32_t>(std::clamp(count, 0.0, 1e6));
    n45 = 0;
    setElbowCounts(0, n90);
    n90 = static_cast<int32_t>((elbowWord() >> 8) & 0xFF);
    return;
  }
  if ((word & 0xFFFF0000u) == kHzElbowWordMark) {
    n90 = static_cast<int32_t>((word >> 8) & 0xFF);
    n45 = static_cast<int32_t>(word & 0xFF);
    return;
  }
  // Neither form: no elbows.
  n45 = n90 = 0;
  setElbowWord(kHzElbowWordMark);
}

double vxNetTeilstrecke::getElbowZeta() {
  int32_t n45 = 0, n90 = 0;
  getElbowCounts(n45, n90);
  return GetHzElbowZeta90() * n90 + GetHzElbowZeta45() * n45;
}

void vxNetTeilstrecke::setElbowCounts(int32_t n45, int32_t n90) {
  n45 = std::max(n45, 0);
  n90 = std::max(n90, 0);
  if (n45 > 255 || n90 > 255) {
    report(kReportWarning, kLevelMissingMaterial, TranslateModuleText(L"Bögen"),
           TranslateModuleText(L"Mehr als 255 Bögen eines Winkels in der Teilstrecke: die Anzahl wurde auf 255 "
                               L"begrenzt."));
    n45 = std::min(n45, 255);
    n90 = std::min(n90, 255);
  }
  setElbowWord(kHzElbowWordMark | (static_cast<uint32_t>(n90) << 8) | static_cast<uint32_t>(n45));
}

int32_t vxNetTeilstrecke::getElbowCountSum() {
  int32_t n45 = 0, n90 = 0;
  getElbowCounts(n45, n90);
  return n90 + n45;
}

double vxNetTeilstrecke::getAmbientTemperature() const {
  const double stored = m_storedValues.values[7];
  return stored > 0.00001 ? stored : GetHzAmbientTemperature();
}

double vxNetTeilstrecke::getHeatLossPerMetre() const {
  return m_druckverlust.length > 0.0f ? m_flux.heatLoss / m_druckverlust.length : 0.0;
}

void vxNetTeilstrecke::getLineName(CString& text, bool shortForm) const {
  if (m_kind == kHzLineBranch)
    text = shortForm ? TranslateModuleText(L"@LeitungsTyp@STL") : TranslateModuleText(L"Stichleitung");
  else if (m_kind == kHzLineBypass)
    text = shortForm ? TranslateModuleText(L"@LeitungsTyp@BYP") : TranslateModuleText(L"Bypass");
  else if (m_mediumSide == kHzSideSupply)
    text = shortForm ? TranslateModuleText(L"@Vorlauf@VL") : TranslateModuleText(L"Vorlauf");
  else if (m_mediumSide == kHzSideReturn)
    text = shortForm ? TranslateModuleText(L"@Rücklauf@RL") : TranslateModuleText(L"Rücklauf");
  else
    text = TranslateModuleText(L"?");
}

bool vxNetTeilstrecke::matchesFilter(int filter) const {
  switch (filter) {
    case 1: return m_mediumSide == kHzSideSupply;
    case 2: return m_mediumSide == kHzSideReturn;
    case 3: return m_kind == kHzLineBranch;
    case 4: return m_kind == kHzLineConsumerGroup;
    default: return true;
  }
}

bool vxNetTeilstrecke::getLabelPoint(vxBasePoint3d& point) const {
  const INT_PTR count = m_bauteile.GetSize();
  if (count == 0) return false;
  if (count == 1) {
    point = m_bauteile[0]->getAxisMidPoint();
    return true;
  }
  const INT_PTR half = count / 2;
  vxNetBauteil* remembered = m_bauteile[0];
  vxNetBauteil* chosen = nullptr;
  for (INT_PTR i = 0; i < count && !chosen; ++i) {
    vxNetBauteil* c = m_bauteile[i];
    const INT_PTR position = i + 1;
    if (c->isRohr()) {
      remembered = c;
      if (position >= half) chosen = c;
    } else if (position == half) {
      chosen = i + 1 < count && m_bauteile[i + 1]->isRohr() ? m_bauteile[i + 1] : remembered;
    }
  }
  if (!chosen) chosen = remembered;
  point = chosen->isRohr() ? chosen->getMidPoint() : chosen->getAxisMidPoint();
  return true;
}

// ---- drawing

void vxNetTeilstrecke::highlight() {
  for (INT_PTR i = m_bauteile.GetSize(); i-- > 0;) m_bauteile[i]->highlight();
}

void vxNetTeilstrecke::unhighlight() {
  for (INT_PTR i = m_bauteile.GetSize(); i-- > 0;) m_bauteile[i]->unhighlight();
}

void vxNetTeilstrecke::selectInView() {
  CADWrapper* cad = CadInterface::Get();
  if (!cad) return;
  CStringArray ids;
  for (INT_PTR i = 0; i < m_bauteile.GetSize(); ++i) ids.Add(m_bauteile[i]->getId());
  cad->selectObjectsInView(GetHzViewZoomFlag(), ids);
}

bool vxNetTeilstrecke::saveValuesToPipes() {
  const vxFilerTypeArray kinds = SectionRecordKinds();
  for (INT_PTR i = m_bauteile.GetSize(); i-- > 0;) {
    vxNetBauteil* c = m_bauteile[i];
    if (!c->isRohr()) continue;
    c->setSectionValues(&m_storedValues);
    c->saveXData(kinds);
  }
  return true;
}

// ---- calculation

double vxNetTeilstrecke::calculatePressureLoss() {
  CHzDruckverlustDaten& r = m_druckverlust;
  r.clearResults();
  r.length = r.heightDifference = r.pressureGain = 0.0f;
  vxNetBauteil* pipe = getRohr();
  m_mediumSide = pipe ? pipe->getMediumSide() : -1;
  for (INT_PTR i = m_bauteile.GetSize(); i-- > 0;) {
    m_bauteile[i]->prepareCalculation(this);
    r.add(m_bauteile[i]->getDruckverlustDaten(this));
  }
  const double extra = m_storedValues.values[3];
  if (extra > 0.0) r.setFixedPressureLoss(extra + r.fixedLoss);
  const double zeta = getElbowZeta();
  if (zeta > 0.0) r.addFittingZeta(zeta);
  const double percent = GetHzFittingSurchargePercent();
  if (percent > 0.0) r.setFittingLoss(r.pipeFrictionLoss * percent / 100.0);
  return percent;
}

namespace {

struct FlowState {
  double rho = 0.0;
  double w = 0.0;
  double R = 0.0;
  double Re = 0.0;
  double relativeRoughness = 0.0;
  pipeflow::FrictionResult friction{0.0, 0, 0.0, pipeflow::FrictionEnd::Converged};
};

FlowState EvaluateFlow(int fluid, double T, double m, double dmm, double A, double kmm, int* steps) {
  FlowState s;
  s.rho = GetFluidDensity(fluid, T);
  s.w = m / (A * s.rho);
  const double d = dmm * 0.001;
  s.Re = d * std::fabs(s.w) / GetFluidViscosity(fluid, T);
  s.relativeRoughness = kmm * 0.001 / d;
  const double lambda = CalcHzFrictionFactor(s.Re, d, kmm * 0.001, steps, &s.friction);
  s.R = std::fabs(s.w) * s.w * s.rho / 2.0 * lambda / d;
  return s;
}

}  // namespace

void vxNetTeilstrecke::calculateFlow(int* colebrookSteps) {
  if (colebrookSteps) *colebrookSteps = 0;
  CHzDruckverlustDaten& r = m_druckverlust;
  if (vxNetBauteil* pipe = getRohr()) {
    pipe->assignDimension();
    const CHzDruckverlustDaten& p = pipe->getDruckverlustDaten(this);
    r.DN = p.DN;
    r.innerDiameter = p.innerDiameter;
    r.crossSection = p.crossSection;
    r.roughness = p.roughness;
  }
  const double m = m_flux.getMassFlowGlz(-1);
  const double d = r.innerDiameter;
  const double A = r.crossSection;
  vxNetAnlage* installation = GetHzCurrentAnlage();
  const int fluid = installation ? installation->getFluidIndex() : -1;
  // A friction factor its law did not determine is the section's error, with the values.
  const auto reportFriction = [this](const FlowState& s) {
    if (s.friction.end != pipeflow::FrictionEnd::Converged)
      report(kReportError, kLevelMissingMaterial, FrictionFailureTitle(),
             FrictionFailureText(s.friction.end, s.friction.steps, s.Re, s.relativeRoughness, s.friction.lambda));
  };
  FlowState state;
  if (d > 0.0 && A > 0.0) {
    if (installation && installation->isDimensioning()) {
      // The less favourable of the supply state and the outlet state of the design heat flow.
      const double T1 = m_flux.designSupplyTemperature;
      const double Q = HzHeatFlowSign() * m_flux.getHeatFlow100(-1);
      double T2 = 0.0;
      if (!CalcOutletTemperature(fluid, Q, m_flux.getMassFlow100(-1), T1, T2)) T2 = m_flux.designReturnTemperature;
      int steps2 = 0;
      const FlowState s1 = EvaluateFlow(fluid, T1, m, d, A, r.roughness, colebrookSteps);
      const FlowState s2 = EvaluateFlow(fluid, T2, m, d, A, r.roughness, &steps2);
      if (colebrookSteps) *colebrookSteps += steps2;
      reportFriction(s1);
      reportFriction(s2);
      state = s2.R < s1.R ? s1 : s2;
    } else {
      state = EvaluateFlow(fluid, m_flux.waterTemperature, m, d, A, r.roughness, colebrookSteps);
      reportFriction(state);
    }
  } else {
    state.rho = GetFluidDensity(fluid, m_flux.waterTemperature);
  }
  r.density = static_cast<float>(state.rho);
  r.velocity = static_cast<float>(state.w);
  r.pressureGradient = static_cast<float>(state.R);
  for (INT_PTR i = 0; i < m_bauteile.GetSize(); ++i) {
    CHzDruckverlustDaten& c = m_bauteile[i]->getDruckverlustDaten(this);
    c.DN = r.DN;
    c.innerDiameter = r.innerDiameter;
    c.crossSection = r.crossSection;
    c.roughness = r.roughness;
    c.density = r.density;
    c.velocity = r.velocity;
    c.pressureGradient = r.pressureGradient;
  }
}

// ---- stored values and dimensions

void vxNetTeilstrecke::report(ReportKind kind, ReportLevel level, const CString& title, const CString& text) const {
  ReportTo(kind, level, title, text,
           {.installation = GetHzCurrentAnlage(), .section = const_cast<vxNetTeilstrecke*>(this)}, true);
}

bool vxNetTeilstrecke::takeStoredValues() {
  m_storedValues = ClearedValues();
  CADWrapper* cad = CadInterface::Get();
  bool anyRead = false;
  int conversions = 0;
  for (INT_PTR i = m_bauteile.GetSize(); i-- > 0;) {
    vxNetBauteil* c = m_bauteile[i];
    if (!c->isRohr()) continue;
    HzSectionValues read;
    read.shorts[0] = 100;
    bool ok = false;
    vxResbufList list;
    if (cad && cad->getXData(c->getId(), list, GetXDataAppName(Vexaro::ftTeilstrecke))) {
      // Read whole or not at all: a short record or one with values that are not finite is left out.
      HzSectionValues* before = c->getSectionValues();
      c->setSectionValues(&read);
      vxDbXDataFiler filer(Vexaro::ftTeilstrecke, &list);
      ok = c->readXData(filer);
      c->setSectionValues(before);
    } else if (ReadHzOldSectionValues(c, read)) {
      // The former byte layout of the pipe; values that are practically 0 become 0.
      ok = true;
      ++conversions;
      for (int v = 0; v < 7; ++v)
        if (!(std::fabs(read.values[v]) >= 1e-6f)) read.values[v] = 0.0f;
    }
    if (!ok) continue;
    if (!anyRead) {
      m_storedValues = read;
      anyRead = true;
      continue;
    }
    for (int v = 0; v < 8; ++v) m_storedValues.values[v] = std::max(m_storedValues.values[v], read.values[v]);
    m_storedValues.shorts[0] = std::max(m_storedValues.shorts[0], read.shorts[0]);
    for (int s = 1; s < 3; ++s)
      m_storedValues.shorts[s] = static_cast<int16_t>(
          std::max(static_cast<uint16_t>(m_storedValues.shorts[s]), static_cast<uint16_t>(read.shorts[s])));
  }
  const float length = m_storedValues.values[0];
  const float height = m_storedValues.values[1];
  if (conversions == 0 && !(length > 0.0f) && !(height > 0.0f)) return true;
  if (length > 0.0f) setGivenLength(length);
  if (height > 0.0f) setGivenHeightDifference(height);
  m_storedValues.values[0] = m_storedValues.values[1] = 0.0f;
  saveValuesToPipes();
  return true;
}

void vxNetTeilstrecke::setGivenLength(double length) {
  if (!(length > kFloatEpsilon)) {
    for (INT_PTR i = 0; i < m_bauteile.GetSize(); ++i) m_bauteile[i]->setFixedLength(0.0);
    return;
  }
  const double drawn = getDrawnLength();
  if (!(drawn > kFloatEpsilon)) return;
  for (INT_PTR i = 0; i < m_bauteile.GetSize(); ++i) {
    vxNetBauteil* c = m_bauteile[i];
    if (!c->isRohr()) continue;
    const double d = c->calculateDrawnLength();
    if (d > kFloatEpsilon) c->setFixedLength(length * d / drawn);
  }
}

void vxNetTeilstrecke::setGivenHeightDifference(double height) {
  const double drawn = getDrawnLength();
  if (std::isfinite(height) && std::fabs(height) < FLT_MAX && drawn > 0.0) {
    for (INT_PTR i = 0; i < m_bauteile.GetSize(); ++i) {
      vxNetBauteil* c = m_bauteile[i];
      if (!c->isRohr()) continue;
      const double d = c->calculateDrawnLength();
      if (d > kFloatEpsilon) c->setHeightDifference(height * std::fabs(d / drawn));
    }
    return;
  }
  for (INT_PTR i = 0; i < m_bauteile.GetSize(); ++i) m_bauteile[i]->setHeightDifference(FLT_MAX);
}

bool vxNetTeilstrecke::setFixedNennweite(int16_t dn) {
  m_fixedDN = 0;
  bool pipe = false;
  for (INT_PTR i = m_bauteile.GetSize(); i-- > 0;) {
    vxNetBauteil* c = m_bauteile[i];
    if (!c->isRohr()) continue;
    c->setGivenNennweite(static_cast<uint16_t>(dn));
    m_fixedDN = dn;
    pipe = true;
  }
  return pipe;
}

bool vxNetTeilstrecke::runDimensionStep(int16_t (vxNetBauteil::*step)(), const wchar_t* errorText) {
  bool ok = true;
  for (INT_PTR i = 0; i < m_bauteile.GetSize(); ++i) {
    const int16_t result = (m_bauteile[i]->*step)();
    if (result >= 0 || result == -1 || result == -5) continue;
    if (ok) report(kReportError, kLevelMissingMaterial, TranslateModuleText(errorText), TranslateModuleText(errorText));
    ok = false;
  }
  return ok;
}

bool vxNetTeilstrecke::resetDimensions() {
  m_fixedDN = 0;
  bool warned = false;
  for (INT_PTR i = 0; i < m_bauteile.GetSize(); ++i) {
    vxNetBauteil* c = m_bauteile[i];
    const uint16_t given = c->getGivenNennweite();
    if (!c->isRohr() || given == 0) continue;
    if (m_fixedDN == 0) {
      m_fixedDN = static_cast<int16_t>(given);
    } else if (given != static_cast<uint16_t>(m_fixedDN) && !warned) {
      warned = true;
      report(kReportWarning, kLevelMissingMaterial, TranslateModuleText(L"Dimensionskorrektur"),
             TranslateModuleText(L"Festgesetzte Dimension war bei einigen Bauteilen der Teilstrecke unterschiedlich.") +
                 L"\n" +
                 FormatText(TranslateModuleText(L"Dimension wurde automatisch auf DN %d korrigiert."),
                            static_cast<int>(m_fixedDN)));
    }
  }
  if (m_fixedDN != 0)
    for (INT_PTR i = 0; i < m_bauteile.GetSize(); ++i)
      if (m_bauteile[i]->isRohr()) m_bauteile[i]->setGivenNennweite(static_cast<uint16_t>(m_fixedDN));
  return runDimensionStep(&vxNetBauteil::fitDimension, L"Fehler beim Zurücksetzen der Dimensionen");
}

bool vxNetTeilstrecke::increaseDimensions() {
  if (m_fixedDN != 0) return true;
  return runDimensionStep(&vxNetBauteil::increaseDimension, L"Fehler beim Erhöhen der Dimensionen");
}

bool vxNetTeilstrecke::adjustDimensions() {
  return runDimensionStep(&vxNetBauteil::assignDimension, L"Fehler beim Anpassen der Dimensionen");
}

namespace {
int32_t CountElbowsOfAngle(const vxNetBauteilArray& parts, int angle) {
  int32_t count = 0;
  for (const vxNetBauteil* c : parts)
    if (const auto* fitting = dynamic_cast<const HzFormstueck*>(c); fitting && fitting->isElbowOfAngle(angle)) ++count;
  return count;
}
}  // namespace

int32_t vxNetTeilstrecke::countElbows90() const { return CountElbowsOfAngle(m_bauteile, 90); }
int32_t vxNetTeilstrecke::countElbows45() const { return CountElbowsOfAngle(m_bauteile, 45); }

CString vxNetTeilstrecke::getAllowedDnList() const {
  CString list;
  const auto* pipe = dynamic_cast<const HzRohr*>(getRohr());
  DimTabClass* table = pipe ? pipe->getRohrsystemTable() : nullptr;
  if (pipe && !table) table = pipe->findRohrsystem();
  for (const SDim* d = table ? table->GetFirst() : nullptr; d; d = d->next)
    if (d->DN > 0 && !containsBits(d->flags, PipeTabBits::kDimDelete)) list.AppendFormat(L"|%d", d->DN);
  return list;
}
