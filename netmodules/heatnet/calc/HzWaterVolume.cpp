// Water volume of an installation, the shares of its expansion vessels and the bus limits and bill
// quantities of decentral pumps.
#include <algorithm>
#include <cmath>
#include <vector>

#include <corebase/StringFormat.h>
#include <netframework/TextHelpers.h>
#include <netframework/vxReportUtil.h>

#include "heatnet/HzKonfiguration.h"
#include "heatnet/TypeCodes.h"
#include "netmodel/CHzRodevuze.h"
#include "netmodel/HzCalculation.h"
#include "netmodel/HzEndbauteil.h"
#include "netmodel/HzEnthalpieuebertrager.h"
#include "heatnet/HzReportLevels.h"

namespace {

// Adds up the water in pipes and components, shares it among the expansion vessels and derives
// quantities for decentral pumps. DistributeExpansionVolume leads the way: it gathers the vessels,
// stores the result of CalculateWaterVolume in the installation's statistics, has
// ShareExpansionVolume work out one share and passes that to each vessel. CalculateWaterVolume
// refreshes the pipe values of the buffers on its way. The two bus node functions stand apart and
// depend only on their arguments and the fixed limits. Messages go through AddVolumeReport, which
// translates the title but expects finished text.
void AddVolumeReport(ReportKind kind, ReportLevel level, const wchar_t* title, const CString& text,
                     vxNetAnlage* installation, vxNetBauteil* component, bool merge) {
  ReportTo(kind, level, TranslateModuleText(title), text, {.installation = installation, .component = component},
           merge);
}

bool IsSource(vxNetAnlage* installation, const vxNetBauteil* c) {
  for (const vxNetBauteil* s : installation->getSources())
    if (s == c) return true;
  return false;
}

}  // namespace

// The vessel flag affects only the warning about missing contents, not the volumes.
HzWasserVolumen CalculateWaterVolume(vxNetAnlage* installation, bool hasVessels) {
  HzWasserVolumen v;
  for (vxNetTeilstrecke* s : installation->getTeilstrecken()) {
    const CHzDruckverlustDaten& r = s->getDruckverlustDaten();
    // The product is rounded to float before it is added, so another type here would shift the
    // totals slightly.
    const float volume = r.crossSection * s->getLength();
    v.pipes += volume;
  }
  const CHzKonfiguration* c = GetHzKonfiguration();
  // The surcharge is a percentage of the pipe volume alone: 10 on 0.5 gives 0.05. Components are
  // not raised.
  v.surcharge = (c ? c->volumeSurcharge : 0) / 100.0 * v.pipes;
  // Has to run before the components are asked, so that a content based on the buffer's pipe
  // values is from this run.
  CalculateBufferPipeValues(installation);
  for (vxNetBauteil* component : installation->getBauteile()) {
    // A heat exchanger that is not among the sources of this installation is asked for its other
    // side.
    const bool otherSide = component->isHeatExchanger() && !IsSource(installation, component);
    double content = 0.0;
    // A component that reports no volume at all is skipped without a warning; the warning is for
    // one that reports a volume of practically zero.
    if (!component->getWaterVolume(content, otherSide)) continue;
    if (hasVessels && content < 1e-10)
      AddVolumeReport(kReportWarning, kHzLevelWaterVolume, L"Fehlendes Wasservolumen",
                      TranslateModuleText(L"Es ist kein Wasservolumen eingetragen."), installation, component, true);
    v.components += content;
  }
  return v;
}

void CalculateBufferPipeValues(vxNetAnlage* installation) {
  vxNetBauteilArray& coupled = installation->getDecouplers();
  // The reset comes before the options are checked, so switching them off leaves zeros and not the
  // values of an earlier run.
  for (vxNetBauteil* b : coupled)
    if (auto* coupling = dynamic_cast<HzEnthalpieuebertrager*>(b))
      coupling->rohrinhalt = coupling->rohrwaermeverlust = 0.0;
  const CHzKonfiguration* c = GetHzKonfiguration();
  // Either option is enough, and both values are then calculated.
  if (!c || !(c->dhwBuffer.pipeCapacitance || c->dhwBuffer.pipeHeatLoss)) return;
  // A surcharge of 10 gives a factor of 1.1.
  const double factor = 1.0 + c->volumeSurcharge / 100.0;
  auto& parts = installation->getIndependSections();
  for (INT_PTR i = coupled.GetSize(); i-- > 0;) {
    auto* buffer = dynamic_cast<HzEnthalpieuebertrager*>(coupled[i]);
    if (!buffer || buffer->getSubType() != HZ_KOPPLUNG_PUFFERSPEICHER) continue;
    for (INT_PTR k = parts.GetSize(); k-- > 0;) {
      vxNetBauteilArray& feeds = parts[k]->getSources();
      // A part belongs to the buffer only if the buffer is its single source; parts with several
      // sources are left out.
      if (feeds.GetSize() != 1 || feeds[0] != buffer) continue;
      double loss = 0.0, volume = 0.0;
      for (vxNetTeilstrecke* s : parts[k]->getTeilstrecken()) {
        // Heat loss is summed over all sections of the part, water only over those on medium side
        // 1.
        loss += s->getFlux().heatLoss;
        if (s->getMediumSide() == 1) volume += s->getDruckverlustDaten().crossSection * s->getLength() * factor;
      }
      buffer->rohrwaermeverlust = loss;
      buffer->rohrinhalt = volume;
      // The first matching part, counted from the end, settles the buffer.
      break;
    }
  }
}

void DistributeExpansionVolume(vxNetAnlage* installation) {
  std::vector<HzEndbauteil*> vessels;
  for (vxNetFliessweg* path : installation->getFliesswege()) {
    if (path->getEndBauteile().IsEmpty()) continue;
    // Only the first end component of a path is looked at.
    vxNetBauteil* first = path->getEndBauteile()[0];
    if (first->getSubType() != HZ_END_AUSDEHNUNGSGEFAESS) continue;
    if (auto* vessel = dynamic_cast<HzEndbauteil*>(first)) vessels.push_back(vessel);
  }
  // A reference, so the assignment below updates the statistics themselves. The vessels must be
  // gathered before it because their presence is an argument.
  HzWasserVolumen& v = installation->getCalculationStatistics().volume;
  v = CalculateWaterVolume(installation, !vessels.empty());
  int counted = 0;
  std::vector<double> fixed;
  for (size_t i = vessels.size(); i-- > 0;) {
    auto* sub = dynamic_cast<CSubAusdehnungsgefaess*>(vessels[i]->getSubObject());
    if (!sub) continue;
    // Only vessels with the matching sub-object count. The fixed ones are a subset of them, so the
    // number of free vessels cannot become negative.
    ++counted;
    if (sub->waterVolumeGiven) fixed.push_back(sub->givenWaterVolume);
  }
  // With no counted vessel the share is 0 and no coverage warning arises.
  const double share = counted == 0 ? 0.0
                                    : ShareExpansionVolume(installation, v.total(), counted, fixed.data(),
                                                           static_cast<int>(fixed.size()));
  for (size_t i = vessels.size(); i-- > 0;) HzEndbauteil::shareExpansionVolume(vessels[i], share);
}

// Takes the total in cubic metres and the fixed volumes in litres. For a total of 1.2, three
// vessels and one fixed at 300 litres, 0.9 remains and each of the two free ones gets 0.45. If
// none is free, the uncovered remainder is returned.
double ShareExpansionVolume(vxNetAnlage* installation, double total, int vessels, const double* fixedLitres,
                            int fixedCount) {
  double fixedSum = 0.0;
  for (int i = 0; i < fixedCount; ++i) fixedSum += fixedLitres[i] * 0.001;
  // Fixed volumes above the total leave zero, not a negative share.
  const double remaining = std::max(0.0, total - fixedSum);
  const int free = vessels - fixedCount;
  if (free >= 1) return remaining / free;
  if (vessels > 0 && total > 0.0) {
    const double coverage = fixedSum * 100.0 / total;
    // Coverage is judged as a whole percentage: 99.3 rounds to 99 and warns, 99.6 rounds to 100
    // and does not.
    if (std::floor(coverage + 0.5) <= 99.0)
      AddVolumeReport(kReportWarning, kHzLevelDesign, L"Abdeckung Ausdehnungsgefäß",
                      FormatText(TranslateModuleText(L"Es werden nur %.1f %% vom Anlagenvolumen durch die vorhandenen "
                                                     L"Ausdehnungsgefäße abgedeckt."),
                                 coverage) +
                          L"\n" + TranslateModuleText(L"Abhilfe 1: Festgesetztes Anlagenvolumen lösen") + L"\n" +
                          TranslateModuleText(L"Abhilfe 2: Ein weiteres Gefäß vorsehen"),
                      installation, nullptr, false);
  }
  return remaining;
}

// Returns false only above the hard limit. Exceeding the recommended number just warns, and the
// early return keeps both messages from appearing together.
bool CheckCircuitBusNodes(vxNetAnlage* installation, vxNetBauteil* circuit, int nodes) {
  if (nodes > kMaxBusNodesPerCircuit) {
    AddVolumeReport(
        kReportError, kHzLevelDesign, L"Fehler dezentrale Pumpen",
        FormatText(TranslateModuleText(L"Mehr als %d Busknoten (%d Stück) sind an diesem Heizkreis nicht zugelassen!"),
                   kMaxBusNodesPerCircuit, nodes),
        installation, circuit, false);
    return false;
  }
  if (nodes > kRecommendedBusNodesPerCircuit)
    AddVolumeReport(kReportWarning, kLevelSixth, L"Hinweis dezentrale Pumpen",
                    FormatText(TranslateModuleText(L"Ab mehr als %d (%d Stück) Busknoten an diesem Heizkreis empfiehlt "
                                                   L"der Hersteller die\nüberzähligen dezentralen Pumpen an einen "
                                                   L"weiteren Heizkreis anzuschließen!"),
                               kRecommendedBusNodesPerCircuit, nodes),
                    installation, circuit, false);
  return true;
}

void GetZentrixQuantities(int busNodes, int circuits, int& servers, int& modules) {
  // Integer division rounded up: exactly the maximum number of nodes needs one server, one node
  // more needs two, and none or a negative count needs zero.
  const int byNodes = (std::max(busNodes, 0) + kMaxBusNodesPerCircuit - 1) / kMaxBusNodesPerCircuit;
  // One server for every two circuits, rounded up, so three circuits need two. The larger of both
  // demands is used.
  const int byCircuits = (std::max(circuits, 0) + 1) / 2;
  servers = std::max(byNodes, byCircuits);
  // At least one module is counted even without a circuit, while the servers can be zero.
  modules = std::max(circuits, 1);
}
