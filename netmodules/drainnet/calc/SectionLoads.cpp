// The loads a drainage section gathers from its components and the sections upstream, its design
// flows under the module's calculation standard, and the losses of a pumped pressure line.
#include <algorithm>
#include <cmath>
#include <limits>

#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/ZetaWert.h>
#include <netframework/vxReportUtil.h>
#include <netframework/FrictionReport.h>
#include <pipeflow/Friction.h>
#include <pipeflow/Rules.h>

#include "drainnet/AwLoadSources.h"
#include "drainnet/C12056Config.h"
#include "drainnet/CZetaReferenz.h"
#include "drainnet/DrainModule.h"
#include "drainnet/DrainageDriver.h"
#include "drainnet/FluxContainer.h"
#include "drainnet/Sp30Flows.h"
#include "drainnet/TypeCodes.h"
#include "netmodel/SiphonicHydraulics.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

// Gathers loads, derives design flows and computes pumped line losses for drainage sections, all
// kept in the section's data record. accumulateLoads sums the section's own components and, by
// recursion, its upstream sections, and settles the pump flow; calculateDesignFlow turns these
// sums into flows and size limits for the standard in use. calculatePressureLineLosses then uses
// the pump or rain flow and needs the diameter and area to be set. Siphonic sections are left out
// of the gathering.
bool Siphonic(int medium) { return (medium & AW_MED_DRUCKENTWAESSERUNG) != 0; }
bool RainOnly(int medium) { return (medium & AW_MED_REGEN) != 0 && (medium & AW_MED_SCHMUTZ) == 0; }

int CalculationStandard() {
  const C12056Config* c = GetAwConfig();
  // Without a configuration the value 0 leads to the square root formula, as do the standards up
  // to 2.
  return c ? c->verfahren : 0;
}

bool PumpFlowsUnraised() {
  CADWrapper* cad = CadInterface::Get();
  // Without a CAD connection the answer is false, and the pump flow is raised to the largest
  // single pump.
  return cad && cad->isBetaFeatureEnabled(L"GRELVAK");
}

// The gathered values of one component added into the record.
void AddComponentLoads(CTsDaten& d, const vxNetBauteil& c) {
  // Counts, areas and flows add up, while the largest single discharge, the flush volume and the
  // discharge coefficient are kept as maxima.
  const CTsDaten& own = c.getTsDaten();
  d.wcs = static_cast<int16_t>(d.wcs + own.wcs);
  d.kitchenSinks = static_cast<int16_t>(d.kitchenSinks + own.kitchenSinks);
  for (int b = 0; b < 5; ++b) d.bends[b] = static_cast<int16_t>(d.bends[b] + own.bends[b]);
  d.du += own.du;
  d.abflusskennzahl = std::max(d.abflusskennzahl, own.abflusskennzahl);
  switch (c.getTypeCode()) {
    case AW_APPARAT:
      d.apparatus[0] = static_cast<int16_t>(d.apparatus[0] + own.apparatus[0]);
      d.apparatus[1] = static_cast<int16_t>(d.apparatus[1] + own.apparatus[1]);
      d.duMax = std::max(d.duMax, own.du);
      break;
    case AW_VERBRAUCHER:
      d.duMax = std::max(d.duMax, own.du);
      d.flushVolume = std::max(d.flushVolume, own.flushVolume);
      ++d.consumers;
      break;
    case AW_STRANGEINGANG: {
      const auto* inlet = dynamic_cast<const AwInletLoad*>(&c);
      // An inlet standing for one fixture is itself the largest discharge. One that bundles
      // several passes on the largest it contains, since its sum would be too high.
      d.duMax = std::max(d.duMax, inlet && inlet->isSingleFixture() ? own.du : own.duMax);
      ++d.consumers;
      break;
    }
    default: d.duMax = std::max(d.duMax, own.du);
  }
  d.qc += own.qc;
  d.rainArea += own.rainArea;
  d.qr += own.qr;
}

}  // namespace

void vxNetTeilstrecke::accumulateLoads() {
  CTsDaten& d = m_daten;
  // Siphonic sections keep their values, as they are calculated by other means.
  if (Siphonic(d.medium)) return;
  // Everything below adds to the record, so without this reset a second run would double the
  // loads.
  d.du = d.duMax = d.qc = d.flushVolume = d.rainArea = d.rainArea2 = d.qr = d.qp = 0.0f;
  d.kitchenSinks = d.wcs = 0;
  for (int16_t& b : d.bends) b = 0;
  d.apparatus[0] = d.apparatus[1] = 0;
  d.pumpFlows.RemoveAll();
  d.consumers = 0;
  updateSums();
  // Infinity lets the first pipe win the minimum; it remains when the section has no pipe.
  m_smallestDiameter = std::numeric_limits<float>::infinity();
  d.minDn = 0;
  // Running backwards matters for the minimum size: the last non-zero value written stays, so the
  // component nearest the start of the list decides.
  for (INT_PTR i = m_bauteile.GetSize() - 1; i >= 0; --i) {
    const vxNetBauteil* c = m_bauteile[i];
    if (!c) continue;
    AddComponentLoads(d, *c);
    if (c->getTypeCode() == AW_ROHR)
      m_smallestDiameter = std::min(m_smallestDiameter,
                                    static_cast<float>(std::round(double(c->getTsDaten().innerDiameter) * 1e6) / 1e6));
    if (c->getTsDaten().minDn != 0) d.minDn = c->getTsDaten().minDn;
  }
  // Bends stay with their own section; the upstream loop does not add them.
  for (int b = 0; b < 5; ++b) d.bends[b] = static_cast<int16_t>(d.bends[b] + m_settings.bends[b]);

  for (INT_PTR i = 0; i < m_upstream.GetSize(); ++i) {
    vxNetTeilstrecke* up = m_upstream[i];
    if (!up || up == this || Siphonic(up->m_daten.medium)) continue;
    // The upstream record has to be complete before it is added. The recursion needs links that
    // never lead back to a section already on the way.
    up->accumulateLoads();
    const CTsDaten& u = up->m_daten;
    d.wcs = static_cast<int16_t>(d.wcs + u.wcs);
    d.kitchenSinks = static_cast<int16_t>(d.kitchenSinks + u.kitchenSinks);
    d.du += u.du;
    d.qc += u.qc;
    d.rainArea += u.rainArea;
    d.qr += u.qr;
    d.apparatus[0] = static_cast<int16_t>(d.apparatus[0] + u.apparatus[0]);
    d.apparatus[1] = static_cast<int16_t>(d.apparatus[1] + u.apparatus[1]);
    for (INT_PTR p = 0; p < u.pumpFlows.GetSize(); ++p) d.pumpFlows.Add(u.pumpFlows[p]);
    d.consumers += u.consumers;
    d.flushVolume = std::max(d.flushVolume, u.flushVolume);
    d.abflusskennzahl = std::max(d.abflusskennzahl, u.abflusskennzahl);
    d.duMax = std::max(d.duMax, u.duMax);
    d.rainArea2 = std::max(d.rainArea2, u.rainArea2);
  }

  if (vxNetBauteil* pump = findBauteilByType(AW_PUMPE)) {
    // The pump has to prepare itself before its flow is read. The gathered loads are then cleared,
    // because behind a pump its delivery counts and no longer the fixtures feeding it.
    pump->prepareCalculation();
    d.qc = d.qCombined = d.qp = d.qr = d.qww = d.du = d.duMax = 0.0f;
    const auto* load = dynamic_cast<const AwPumpLoad*>(pump);
    QpPumpe entry;
    entry.flow = load ? load->getPumpFlow() : pump->getTsDaten().qp;
    entry.share = load ? load->getSimultaneity() : 100;
    entry.medium = d.medium;
    d.pumpFlows.Add(entry);
    // The sum for Qp skips flows without waste water, so a pure rain pump has to be carried as
    // rain flow.
    if (RainOnly(d.medium)) d.qr = static_cast<float>(entry.flow);
  }
  if (const vxNetBauteil* inlet = findBauteilByType(AW_STRANGEINGANG)) {
    const auto* load = dynamic_cast<const AwInletLoad*>(inlet);
    const double flow = load ? load->getPumpFlow() : 0.0;
    if (flow > 0.000001) {
      QpPumpe entry;
      entry.flow = flow;
      entry.medium = d.medium;
      d.pumpFlows.Add(entry);
    }
  }

  // Only pump flows of waste water count for Qp.
  int counted = 0;
  float sum = 0.0f, single = 0.0f, largest = 0.0f;
  for (INT_PTR p = 0; p < d.pumpFlows.GetSize(); ++p) {
    const QpPumpe& e = d.pumpFlows[p];
    if ((e.medium & AW_MED_SCHMUTZ) == 0) continue;
    ++counted;
    single = static_cast<float>(e.flow);
    sum += static_cast<float>(e.share * e.flow / 100.0);
    largest = std::max(largest, static_cast<float>(e.flow));
  }
  // One pump counts in full whatever its share. Two pumps of 4 and 3 l/s at 50 percent each give
  // 3.5 l/s, which the next line raises to 4 because the largest pump may run alone.
  d.qp = counted == 1 ? single : sum;
  if (counted > 0 && !PumpFlowsUnraised()) d.qp = std::max(d.qp, largest);
  d.qCombined = d.qtot + d.qr;
  d.processed = 1;
}

void vxNetTeilstrecke::calculateDesignFlow() {
  CTsDaten& d = m_daten;
  const auto limit = [](int16_t dn) { return static_cast<int16_t>(dn > 0 ? dn : 0); };
  // Vent pipes carry no water, so they only receive their size limits. A limit of 0 means none.
  if ((d.medium & AW_MED_LUEFTUNG) != 0) {
    d.minDn = limit(m_settings.minDn);
    d.maxDn = limit(m_settings.maxDn);
    const int kind = d.lueftungsart;
    const bool recirculation = kind == 5 || kind == 10;
    const bool indirect = (kind == 4 || kind == 9) && m_joined && m_joined->getLeitungstyp() == 1;
    // The cap of 70 applies only when the user has set no maximum.
    if ((recirculation || indirect) && m_settings.maxDn <= 0) d.maxDn = 70;
    return;
  }
  d.qww = d.qm = d.qtot = d.qCombined = 0.0f;
  d.abflusskennzahl = getAbflusskennzahl();
  d.minDn = limit(m_settings.minDn);
  d.maxDn = limit(m_settings.maxDn);
  const int standard = CalculationStandard();
  const bool pressureLine = (d.medium & AW_MED_DRUCKLEITUNG) != 0;
  if (standard <= 2) {
    // A coefficient of 0.5 and a sum of 16 give 0.5 · 4 = 2 l/s. The lower bound keeps a negative
    // sum away from the root.
    d.qww = static_cast<float>(d.abflusskennzahl * std::sqrt(std::max(0.0f, d.du)));
  } else if (pressureLine) {
    m_snip.p = m_snip.alpha = 0.0;
  } else {
    // Stacks add the peak flow of their fixtures to the largest single discharge; collecting and
    // ground pipes take the largest single discharge by K_s of their run and the hourly flow.
    switch (getLeitungstyp()) {
      case 1:
        m_snip.p = m_snip.alpha = 0.0;
        d.qww = d.du;
        break;
      case 2:
        m_snip.p = m_snip.alpha = 0.0;
        d.qww = d.duMax;
        break;
      case 3:
      case 7: d.qww = d.duMax + CalcSp30PeakFlow(nullptr, this); break;
      case 4:
      case 5:
        // Dividing by 3.6 turns m³/h into l/s.
        d.qww = static_cast<float>(d.duMax * GetSp30Ks(m_snip.runLength, m_flux->sumCounts(0, AW_FLUX_DU)) +
                                   CalcSp30HourlyFlow(nullptr, this) / 3.6);
        break;
      default: break;
    }
  }
  if (pressureLine) d.qc = d.qww = 0.0f;
  // The total has to be formed before the next step: under standard 3 the pump flow is then added
  // to qww, and the other way round it would count twice. Otherwise the total is at least the
  // largest single discharge: 0.71 l/s is raised to 2 for a fixture of 2 l/s.
  if ((d.medium & AW_MED_SCHMUTZ) != 0) d.qtot = d.qp + d.qww + d.qc;
  if (standard == 3)
    d.qww = d.qp + d.qww;
  else
    d.qtot = std::max(d.qtot, d.duMax);
  d.qCombined = d.qr + d.qtot;
  if (d.qr > 0.0f && d.qtot > 0.0f) d.qm = d.qCombined;
  // Defaults by line type, used only when the user has set no minimum; a WC raises a type 2 pipe
  // from 50 to 80.
  if (m_settings.minDn <= 0) {
    const int type = getLeitungstyp();
    if (type == 2) d.minDn = d.wcs > 0 ? 80 : 50;
    if (type == 3 || type == 7) d.minDn = 60;
  }
}

double vxNetTeilstrecke::getFrictionFactor(double density, double viscosity, double roughnessMm) {
  if (density <= 0.0 || !(std::fabs(m_daten.qCombined) / density > 1e-10)) return 0.0;
  const double dMm = m_daten.innerDiameter;
  // The diameter is converted from mm to m: 1 m/s in 100 mm at 1.31e-6 gives about 76300.
  const double re = std::fabs(m_daten.velocity) * dMm * 0.001 / viscosity;
  if (!(re > 0.0) || !std::isfinite(re)) return 0.0;
  constexpr const pipeflow::FrictionRule& kRule = pipeflow::rules::kDrainagePressureLine;
  if (pipeflow::InLaminarRange(re, kRule.laminar)) return pipeflow::LaminarFrictionFactor(re);
  const pipeflow::FrictionResult r = pipeflow::ColebrookWhite(re, roughnessMm / dMm, kRule.colebrook);
  if (r.end != pipeflow::FrictionEnd::Converged) {
    // A capped iteration still offers a usable last value; after any other failure the factor is
    // 0. Both are reported and mark the installation as unsized.
    const double used = r.end == pipeflow::FrictionEnd::Capped ? r.lambda : 0.0;
    if (vxNetContainer* network = GetNetContainer()) {
      ReportTo(network->getReports(), kReportError, kLevelFirst, FrictionFailureTitle(),
               FrictionFailureText(r.end, r.steps, re, roughnessMm / dMm, used),
               {.section = this, .point = getStartPoint()}, true);
      MarkAnlageUnsized(network->findAnlageOfTeilstrecke(this));
    }
    return used;
  }
  return r.lambda;
}

void vxNetTeilstrecke::calculatePressureLineLosses() {
  CTsDaten& d = m_daten;
  // Matches accumulateLoads, which stores the flow of a pure rain pump as qr.
  const double q = RainOnly(d.medium) ? d.qr : d.qp;
  const double area = d.area * 1e-6;
  const double v = area > 0.0 ? q / (area * 1000.0) : 0.0;
  d.velocity = static_cast<float>(v);
  // The velocity has to be stored before this call, which reads it from the record.
  const double lambda = getFrictionFactor(1000.0, 1.31e-6, 0.1);
  // The factor 500 is half the density of water, and the sign of the velocity is kept. At 1 m/s
  // the pressure is 500 Pa; with a factor of 0.02 and 100 mm the gradient becomes 100 Pa/m.
  const double p = std::fabs(v) * v * 500.0;
  d.totalLoss = d.zetaSum = d.frictionGradient = d.frictionLoss = d.localLoss = 0.0;
  const double r = d.innerDiameter > 0.0f ? lambda * p / (d.innerDiameter * 0.001) : 0.0;
  d.frictionGradient = r;
  for (INT_PTR i = m_bauteile.GetSize() - 1; i >= 0; --i) {
    vxNetBauteil* c = m_bauteile[i];
    if (!c || c->getTypeCode() == AW_PUMPE) continue;
    CTsDaten& own = c->getTsDaten();
    double zeta = 0.0;
    own.frictionGradient = own.frictionLoss = 0.0;
    switch (c->getTypeCode()) {
      case AW_ROHR:
        own.frictionGradient = r;
        own.frictionLoss = c->getLength() * r;
        break;
      case AW_BOGEN: zeta = c->getAngle() < 60 ? 0.3 : 0.5; break;
      case AW_APPARAT:
        // Other apparatus bring their own zeta, which is written back unchanged below, so repeated
        // runs give the same result.
        zeta = c->getSubType() == AW_APP_RUECKFLUSS        ? 2.2
               : c->getSubType() == AW_APP_ABSPERRSCHIEBER ? 0.5
                                                           : own.zetaSum;
        break;
      default: break;
    }
    own.zetaSum = zeta;
    own.localLoss = p * zeta;
    own.totalLoss = own.localLoss + own.frictionLoss;
    d.zetaSum += zeta;
    d.frictionLoss += own.frictionLoss;
  }
  d.localLoss = p * d.zetaSum;
  d.totalLoss = d.localLoss + d.frictionLoss;
}

double vxNetTeilstrecke::getVolumenstrom() const { return m_daten.calcFlow * 1000.0 / AwSiphonicDensity(); }

double vxNetTeilstrecke::getTransitionZeta() const {
  const INT_PTR n = m_bauteile.GetSize();
  if (n == 0) return 0.0;
  const DimTabClass* own = getDimTab();
  double sum = 0.0;
  // The larger section joined at the connection of the end component, its zeta under the code.
  const auto add = [this, own, &sum](const vxNetBauteil* end, int connection, const wchar_t* code) {
    // An end with more than two connections is a branch and not a plain change of size.
    if (!end || end->getAnschlussCount() > 2) return;
    vxNetBauteil* joined = nullptr;
    if (!end->getConnectedBauteil(connection, joined) || !joined) return;
    const vxNetTeilstrecke* other = joined->getTeilstrecke();
    // Only a larger neighbour adds a loss, so a joint is counted from its smaller side.
    if (!other || other == this || getNennweite() >= other->getNennweite()) return;
    CZetaWert zeta;
    if (GetZetaReferenz().getZeta(own ? own : other->getDimTab(), code, zeta, getNennweite(), other->getNennweite()))
      sum += zeta.getZeta();
  };
  const vxNetBauteil* first = m_bauteile[0];
  const bool transition = first && first->getTypeCode() == AW_APPARAT &&
                          (first->getSubType() == AW_APP_DRUCKUEBERGANG || first->getSubType() == AW_APP_ENTSPANNUNG);
  if (!transition) add(first, 0, L"DIF");
  // A section of one component is looked at once, at its first connection.
  if (n > 1) add(m_bauteile[n - 1], kLevelFirst, L"RED");
  return sum;
}
