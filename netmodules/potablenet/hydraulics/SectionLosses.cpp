// The pipe section's pressure-loss parts summed from its components, its height difference and
// geodetic pressure, the additional bends as zeta or equivalent length, and its drawn bends.
#include <cfloat>
#include <cmath>
#include <typeinfo>

#include <PipeTab/DimTab.h>
#include <matdb/matdb.h>
#include <netcommon/CadInterface.h>
#include <netframework/RodeVuzeSystem.h>
#include <netframework/vxNetTecManager.h>

#include "ModuleText.h"
#include "netmodel/FittingServices.h"
#include "netmodel/TwFormstueck.h"
#include "netmodel/TwRohr.h"
#include "netmodel/TwTStueck.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/C1988Config.h"
#include "potablenet/Standards.h"
#include "potablenet/WaterProperties.h"
#include "sizing/RefLength.h"
#include "sizing/ZetaReferenz.h"

namespace {

constexpr double kHalf = 0.5;             // of rho * v * |v| in a single resistance
constexpr double kHeightStep = 0.0001;    // drawing units: smaller steps need no isometric correction
constexpr double kNoHeight = 1e-10;       // smaller cached heights count as 0
constexpr double kMetresPerUnit = 0.001;  // metres per millimetre drawing unit
constexpr float kZeta45Din1988_3 = 0.3f;  // one 45° bend, DIN 1988-3 and Vewin
constexpr float kZeta90Din1988_3 = 0.7f;  // one 90° bend, DIN 1988-3 and Vewin
constexpr int kDrawingTypeIsometric = 4;  // heights along y, corrected by the change along x
constexpr int kLoweredOperationCase = 3;  // the calculation case of the lowered-temperature stages

// The geodetic pressure difference (Pa) of the section's height at the water temperature (K).
double GeodeticPressure(const vxNetTeilstrecke& section, double temperature) {
  const double height = section.getHoehendifferenz();
  return std::isfinite(height) ? GetHydrostatischerDruck(height, GetWasserDichte(temperature)) : 0.0;
}

// A loss part as the sum takes it: what is no number adds nothing.
float Finite(float value) { return std::isfinite(value) ? value : 0.0f; }

// rho * v * |v| / 2 (Pa per unit of zeta).
double DynamicPressure(double density, double velocity) { return density * velocity * std::fabs(velocity) * kHalf; }

// The height change from one connection to another along the drawing's height axis.
double HeightStep(const vxBasePoint3d& from, const vxBasePoint3d& to, bool alongZ, bool isometric) {
  if (alongZ) return to.z - from.z;
  double step = to.y - from.y;
  if (isometric && std::fabs(step) > kHeightStep) step -= to.x - from.x;
  return step;
}

// The installation a section's results belong to: its owner, or the owner of its flow path.
const vxNetAnlage* InstallationOf(const vxNetObject* section) {
  const vxNetObject* owner = section->getOwner();
  if (const auto* installation = dynamic_cast<const vxNetAnlage*>(owner)) return installation;
  const auto* path = dynamic_cast<const vxNetFliessweg*>(owner);
  return path ? dynamic_cast<const vxNetAnlage*>(path->getOwner()) : nullptr;
}

// The material's zeta of a bend article ("Bogen 45°" or "Bogen 90°") at the pipe's connection
// DN, when the material zeta tables are on and give one.
bool MaterialBendZeta(TwRohr& pipe, const wchar_t* articleList, double& zeta) {
  CMaterialZetaTabellen* tables = GetMaterialZetaTabellen();
  CRodeVuzeSystem* system = pipe.getRohrSystem();
  if (!tables || !system || !tables->isEnabled() || !tables->loadForMaterial(system->GetSystem())) return false;
  MATHANDLE list = 0, article = 0;
  if (matdbFindNode(system->GetSystem(), articleList, list) != MATDB_OK) return false;
  const SDim* entry = pipe.getConnectionDimension(nullptr);
  const int dn = entry && entry->armatur > 0 ? entry->armatur : pipe.getDimension().DN;
  return system->FindArtikelByDimension(article, list, dn) && tables->getFormteilZeta(article, zeta);
}

// Whether a fitting's technical-data text names a bend of the angle.
bool NamesBend(const vxNetBauteil& component, const CString& bend, const CString& angle, const CString& angled) {
  if (component.getTypeCode() != BT_FORMSTUECK || !component.getTecData()) return false;
  const CString& text = component.getTecData()->getBezeichnung();
  return (text.Find(bend) >= 0 || text.Find(angled) >= 0) && text.Find(angle) >= 0;
}

}  // namespace

// ---- loss parts

void vxNetTeilstrecke::calculateComponents() {
  const C1988Config* settings = GetModuleSettings();
  const int standard = settings ? settings->calculationStandard : kStdDin1988_300;
  const bool us = IsUsNorm(standard);
  const double temperature = getTemperature();
  CDruckverlust& sum = m_druckverlust;
  sum.velocity = sum.zeta = sum.apparatusLoss1 = sum.apparatusLoss2 = 0.0f;
  sum.zetaLoss = sum.frictionLoss = sum.pumpPressure = 0.0f;
  const uint32_t medium = m_medium;
  determineMedium();
  const double density = GetWasserDichte(temperature);
  // The temperature depends on the medium alone: read again only when that changed.
  m_geodaetischerDruck = GeodeticPressure(*this, m_medium == medium ? temperature : getTemperature());

  // The pipes give the section its velocity (the last pipe wins) and its dimension.
  for (INT_PTR i = 0; i < m_bauteile.GetSize(); ++i) {
    vxNetBauteil* pipe = m_bauteile[i];
    if (!pipe->isRohr()) continue;
    pipe->calculate();
    sum.velocity = Finite(pipe->getDruckverlust().velocity);
    m_dimension.assign(pipe->getDimension());
  }
  // Every component's parts; the pipes were calculated above and have not changed since.
  for (INT_PTR i = 0; i < m_bauteile.GetSize(); ++i) {
    vxNetBauteil* component = m_bauteile[i];
    if (!component->isRohr()) {
      component->getDimension().assign(m_dimension);
      component->calculate();
    }
    const CDruckverlust& own = component->getDruckverlust();
    sum.frictionLoss += Finite(own.frictionLoss);
    sum.zeta += Finite(own.zeta);
    sum.apparatusLoss1 += Finite(own.apparatusLoss1);
    sum.apparatusLoss2 += Finite(own.apparatusLoss2);
    sum.pumpPressure += Finite(own.pumpPressure);
  }
  const double dynamic = DynamicPressure(density, sum.velocity);
  float fittingLosses = 0.0f;  // of fittings and tees under the US codes
  for (INT_PTR i = 0; i < m_bauteile.GetSize(); ++i) {
    CDruckverlust& own = m_bauteile[i]->getDruckverlust();
    const int32_t type = m_bauteile[i]->getTypeCode();
    if (us && (type == BT_FORMSTUECK || type == BT_TSTUECK)) {
      fittingLosses += Finite(own.zetaLoss);
      continue;
    }
    own.zetaLoss = own.zeta > 0.0f ? static_cast<float>(own.zeta * dynamic) : 0.0f;
  }
  if (m_values.apparatusLoss > 0.0f) sum.apparatusLoss1 += m_values.apparatusLoss;
  const int lumpSum = settings ? settings->lumpSumSharePercent : 0;
  if (lumpSum > 0) {
    sum.zeta = 0.0f;
    sum.zetaLoss = static_cast<float>(lumpSum / 100.0 * sum.frictionLoss);
  } else {
    sum.zeta += Finite(m_extraZeta);
    if (us)
      sum.zetaLoss += static_cast<float>(getBogenLaengenDruckverlust() + fittingLosses + m_extraUsValue);
    else if (standard != kStdSnip)
      sum.zeta += getBogenZeta();
    sum.zetaLoss += static_cast<float>(sum.zeta * dynamic);
  }
  sum.zetaLoss = Finite(sum.zetaLoss);
  if (m_extraApparatLossA > 0.0f) sum.apparatusLoss2 += m_extraApparatLossA;
  if (m_extraApparatLossB > 0.0f) sum.apparatusLoss1 += m_extraApparatLossB;

  // The lowered-temperature stages keep their results apart.
  if (GetCalculationCase() != kLoweredOperationCase) return;
  const vxNetAnlage* installation = InstallationOf(this);
  if (!installation) return;
  int stage = 0;
  double stageTemperature = 0.0, spread = 0.0;
  installation->getUfcSettings(stage, stageTemperature, spread);
  if (stage != 1 && stage != 2) return;
  for (INT_PTR i = 0; i < m_bauteile.GetSize(); ++i) {
    vxNetBauteil::UFCData* data = m_bauteile[i]->getUFCData(true);
    (stage == 1 ? data->first : data->second) = m_bauteile[i]->getDruckverlust();
  }
  UFCData* data = getUFCData(true);
  data->druckverlust[stage - 1] = m_druckverlust;
  data->values[stage - 1] = m_values;
  data->flows[stage - 1].copyFrom(m_partialFlows);
}

void vxNetTeilstrecke::prefetchCalculation(int step) const {
  switch (step) {
    case 0:
      __builtin_prefetch(&m_owner);
      __builtin_prefetch(&m_bauteile);
      __builtin_prefetch(&m_druckverlust);
      __builtin_prefetch(&m_dimension);
      __builtin_prefetch(&m_hoehendifferenz);
      __builtin_prefetch(&m_hoehenkorrektur);
      __builtin_prefetch(&m_medium);
      break;
    case 1: __builtin_prefetch(m_bauteile.GetData()); break;
    case 2:
      for (INT_PTR i = 0; i < m_bauteile.GetSize(); ++i) {
        m_bauteile[i]->prefetchCalculation(false);
        __builtin_prefetch(&m_bauteile[i]->getDruckverlust().flow);
      }
      break;
    default:
      for (INT_PTR i = 0; i < m_bauteile.GetSize(); ++i) {
        m_bauteile[i]->prefetchCalculation(true);
        // A pipe's type code is not proof of its class (test parts carry it too); the exact class is
        // asked, as the cheaper question: a hint left out changes nothing.
        const std::type_info& type = typeid(*m_bauteile[i]);
        if (type == typeid(TwRohr)) {
          static_cast<const TwRohr*>(m_bauteile[i])->prefetchGradients();
        } else if (type == typeid(TwTStueck)) {
          // A tee's zetas and connection sizes.
          const auto* tee = static_cast<const TwTStueck*>(m_bauteile[i]);
          __builtin_prefetch(&tee->zetaDisjunctBranch);
          __builtin_prefetch(&tee->zetaConjunctTransit);
          __builtin_prefetch(&tee->zetaConjunctCounterflow);
          for (const SDim& dim : tee->connectionDims) __builtin_prefetch(&dim.DN);
        }
      }
      break;
  }
}

// ---- heights

double vxNetTeilstrecke::calculateGeodaetischerDruck() {
  m_geodaetischerDruck = GeodeticPressure(*this, getTemperature());
  return m_geodaetischerDruck;
}

vxNetTeilstrecke::HeightScale vxNetTeilstrecke::getHeightScale() {
  HeightScale scale;
  const C1988Config* settings = GetModuleSettings();
  if (!settings || settings->networkState < 1) return scale;
  scale.settings = settings;
  scale.factor = settings->heightFactorOn ? settings->heightFactor : 1.0;
  CADWrapper* cad = CadInterface::Get();
  scale.unit = cad ? cad->getDrawingUnit(false) : 1.0;
  return scale;
}

double vxNetTeilstrecke::getHoehendifferenz() const { return getHoehendifferenz(getHeightScale()); }

double vxNetTeilstrecke::getHoehendifferenz(const HeightScale& scale) const {
  const C1988Config* settings = scale.settings;
  if (!settings) return 0.0;
  if (m_hoehendifferenz == DBL_MAX) {
    const bool alongZ = settings->drawingType == 0 || settings->drawingType == 2 || m_schematic;
    const bool isometric = !alongZ && settings->drawingType == kDrawingTypeIsometric;
    double sum = 0.0;
    // Through each component of two connections, from where the flow enters to where it leaves.
    for (INT_PTR i = 0; i < m_bauteile.GetSize(); ++i) {
      const vxNetBauteil* component = m_bauteile[i];
      if (component->getAnschlussCount() != 2) continue;
      const vxNetAnschluss* a = component->getAnschlussAt(0);
      const vxNetAnschluss* b = component->getAnschlussAt(1);
      if (a->flowDirection == 0)
        sum += HeightStep(a->position, b->position, alongZ, isometric);
      else
        sum += HeightStep(b->position, a->position, alongZ, isometric);
    }
    // Through the branching component upstream of the first one.
    const vxNetBauteil* first = m_bauteile.GetSize() > 0 ? m_bauteile[0] : nullptr;
    const vxNetBauteil* upstream = nullptr;
    for (int i = 0; first && i < first->getAnschlussCount() && !upstream; ++i)
      if (first->getAnschlussAt(i)->flowDirection == 0) upstream = first->getAnschlussAt(i)->connected;
    if (upstream && upstream->getAnschlussCount() > 2) {
      const vxNetAnschluss* start = nullptr;
      const vxNetAnschluss* end = nullptr;
      for (int i = 0; i < upstream->getAnschlussCount(); ++i) {
        const vxNetAnschluss* connection = upstream->getAnschlussAt(i);
        if (connection->flowDirection == 0) start = connection;
        if (connection->connected == first) end = connection;
      }
      if (start && end) sum += HeightStep(start->position, end->position, alongZ, isometric);
    }
    m_hoehendifferenz = std::fabs(sum) < kNoHeight ? 0.0 : sum;
  }
  const double unit = scale.unit;
  return scale.factor * m_hoehendifferenz * kMetresPerUnit / (unit > 0.0 ? unit : 1.0) + m_hoehenkorrektur;
}

// ---- additional bends

void vxNetTeilstrecke::getBogenCounts(int32_t& count45, int32_t& count90) const {
  // Most sections have no extra bends: their pipe is not looked for.
  const bool pipe = (m_values.bends45 != 0 || m_values.bends90 != 0) && firstRohr() != nullptr;
  count45 = pipe ? m_values.bends45 : 0;
  count90 = pipe ? m_values.bends90 : 0;
}

float vxNetTeilstrecke::getBogenZeta() {
  const int32_t count45 = m_values.bends45;
  const int32_t count90 = m_values.bends90;
  if (count45 <= 0 && count90 <= 0) return 0.0f;  // most sections: the pipe is not looked for
  const C1988Config* settings = GetModuleSettings();
  const int standard = settings ? settings->calculationStandard : kStdDin1988_300;
  TwRohr* pipe = firstRohr();
  if (!pipe || standard == kStdSnip) return 0.0f;
  CZetaWert zeta45, zeta90;
  if (standard == kStdDin1988_3 || standard == kStdVewin) {
    zeta45.determined = kZeta45Din1988_3;
    zeta90.determined = kZeta90Din1988_3;
    zeta45.source = zeta90.source = CZetaWert::kReference;
  } else if (standard == kStdDin1988_300 || standard == kStdSvgwW3) {
    static const CString w45(L"W45"), w90(L"W90");
    const MATHANDLE material = pipe->getRohrSystem() ? pipe->getRohrSystem()->GetSystem() : 0;
    const CString& family = getZetaTableName();
    GetZetaReferenz().getZeta(material, family, w45, m_dimension.DN, zeta45);
    GetZetaReferenz().getZeta(material, family, w90, m_dimension.DN, zeta90);
  }
  double material = 0.0;
  if (count45 > 0 && MaterialBendZeta(*pipe, L"Bogen 45°", material)) SetDeterminedZeta(zeta45, material, 1);
  if (count90 > 0 && MaterialBendZeta(*pipe, L"Bogen 90°", material)) SetDeterminedZeta(zeta90, material, 1);
  const float z45 = static_cast<float>(zeta45.getZeta());
  const float z90 = static_cast<float>(zeta90.getZeta());
  return static_cast<float>(count45) * z45 + static_cast<float>(count90) * z90;
}

double vxNetTeilstrecke::getBogenRefLaenge() {
  const int32_t count45 = m_values.bends45;
  const int32_t count90 = m_values.bends90;
  C1988Config* settings = GetModuleSettings();
  if ((count45 <= 0 && count90 <= 0) || !settings) return 0.0;
  const CString table = getRefLaengenTabelle();
  CTwRefLengthManager& lengths = settings->getRefLengthManager();
  return count45 * lengths.getRefLength(table, kRefLengthW45, m_dimension.DN) +
         count90 * lengths.getRefLength(table, kRefLengthW90, m_dimension.DN);
}

float vxNetTeilstrecke::getRefLaengeSumme() {
  double sum = getBogenRefLaenge();
  for (INT_PTR i = 0; i < m_bauteile.GetSize(); ++i)
    if (auto* fitting = dynamic_cast<TwFormstueck*>(m_bauteile[i])) sum += fitting->getRefLength(true);
  return static_cast<float>(sum + m_extraUsValue);
}

double vxNetTeilstrecke::getBogenLaengenDruckverlust() {
  const double length = getBogenRefLaenge();
  if (length <= 0.0) return 0.0;
  const double temperature = getTemperature();
  const double r = CalculatePressureGradient(m_druckverlust.velocity, GetWasserViskositaet(temperature),
                                             GetWasserDichte(temperature), m_dimension, GetSectionHazenWilliamsC(this));
  return std::isfinite(r) ? length * r : 0.0;
}

// ---- drawn bends

int vxNetTeilstrecke::countBoegen90() const {
  static const CString bend(L"Bogen"), angled(L"Winkel"), angle(L"90");
  int n = 0;
  for (INT_PTR i = 0; i < m_bauteile.GetSize(); ++i) n += NamesBend(*m_bauteile[i], bend, angle, angled);
  return n;
}

int vxNetTeilstrecke::countBoegen45() const {
  const CString bend = Translate(L"Bogen"), angled = Translate(L"Winkel"), angle(L"45");
  int n = 0;
  for (INT_PTR i = 0; i < m_bauteile.GetSize(); ++i) n += NamesBend(*m_bauteile[i], bend, angle, angled);
  return n;
}
