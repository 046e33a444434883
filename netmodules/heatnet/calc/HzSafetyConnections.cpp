// One size for the virtual pipes of a drawn pipe, and the minimum sizes of the connections to
// safety valves and expansion vessels with the design values handed to those end parts.
#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <utility>
#include <vector>

#include <PipeTab/DimTab.h>
#include <corebase/StringFormat.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/TextHelpers.h>
#include <netframework/model/vxNetBauteilPool.h>
#include <netframework/vxReportUtil.h>

#include "heatnet/HzKonfiguration.h"
#include "heatnet/TypeCodes.h"
#include "netmodel/CHzRodevuze.h"
#include "netmodel/CHzTemperaturPaar.h"
#include "netmodel/HzCalculation.h"
#include "netmodel/HzCircuits.h"
#include "netmodel/HzEndbauteil.h"

namespace {

// Changes pipe sizes after the fact and brings the affected sections up to date, flow first and
// pressure loss second. One entry point levels the virtual pipes of each record to their largest
// bore; the other sizes the end parts first and then widens the branch sections leading to them.
// Both work on the live network objects, so later steps see the new sizes.
void RecalculateSection(vxNetTeilstrecke* s) {
  s->calculateFlow();
  s->calculatePressureLoss();
}

bool HeightsAlongY() {
  const CHzKonfiguration* c = GetHzKonfiguration();
  const int type = c ? c->drawingType : 0;
  return type == 1 || type == 3 || type == 4;
}

// The simultaneous heat flow a flow path's end part serves with several sources: that of the
// generator path its sections reach first (from the branch-line end when the path starts with one).
double HeatFlowOfGeneratorPath(vxNetFliessweg* path, double fallback) {
  const vxNetTeilstreckeArray& sections = path->getTeilstrecken();
  if (sections.IsEmpty()) return fallback;
  // The walk starts at the end where the branch line lies. Branch sections are skipped and the
  // first other section decides: a generator section supplies its heat flow, any other kind gives
  // the fallback.
  const bool forward = sections[0]->getKind() == kHzLineBranch;
  const INT_PTR n = sections.GetSize();
  for (INT_PTR k = 0; k < n; ++k) {
    vxNetTeilstrecke* s = sections[forward ? k : n - 1 - k];
    if (s->getKind() == kHzLineBranch) continue;
    return s->getKind() == kHzLineGenerator ? s->getFlux().getHeatFlowGlz(-1) : fallback;
  }
  return fallback;
}

}  // namespace

void UnifyVirtualPipeDimensions(vxNetAnlage*) {
  CHzRodevuze* net = GetHzNetwork();
  if (!net) return;
  // A section can hold several virtual pipes; the set has it recalculated once, after all sizes
  // are written.
  std::unordered_set<vxNetTeilstrecke*> touched;
  for (const parentAndVirtuals* record : net->getVirtualRecords()) {
    if (!record) continue;
    SDim chosen;  // a new, unnamed entry
    for (vxNetBauteil* v : record->getVirtuals()) {
      if (!v || v->getTypeCode() != HZ_ROHR) continue;
      const SDim* d = v->getConnectionDimension(nullptr);
      // Strictly greater, so among equal bores the first entry wins: 16, 20, 20 takes the first
      // 20.
      if (d && d->di > chosen.di) chosen = *d;
    }
    for (vxNetBauteil* v : record->getVirtuals()) {
      if (!v || v->getTypeCode() != HZ_ROHR) continue;
      SDim* d = v->getConnectionDimension(nullptr);
      if (!d) continue;
      // Copying the whole entry would also overwrite its link to the next one, so the pipe's own
      // link is saved and put back.
      SDim* link = d->next;
      *d = chosen;
      d->next = link;
      v->assignDimension();
      if (vxNetTeilstrecke* s = v->getTeilstrecke()) touched.insert(s);
    }
  }
  for (vxNetTeilstrecke* s : touched) RecalculateSection(s);
}

void AssignMinimumDimensions(vxNetAnlage* installation) {
  std::vector<std::pair<vxNetFliessweg*, HzEndbauteil*>> ends;
  for (vxNetFliessweg* path : installation->getFliesswege()) {
    if (path->getEndBauteile().IsEmpty()) continue;
    vxNetBauteil* first = path->getEndBauteile()[0];
    if (first->getTypeCode() != HZ_ENDBAUTEIL) continue;
    if (auto* end = dynamic_cast<HzEndbauteil*>(first)) ends.emplace_back(path, end);
  }

  double maxT = 0.0;
  CHzTemperaturPaar pair;
  if (!installation->getSources().IsEmpty() && installation->getSources()[0]->getTemperatures(pair))
    maxT = std::max(pair.supply, pair.ret);
  // The largest heat flow along the first flow path serves all ends when there is one source, and
  // is the fallback when there are several.
  double Q = 0.0;
  if (!installation->getFliesswege().IsEmpty())
    for (vxNetTeilstrecke* s : installation->getFliesswege()[0]->getTeilstrecken())
      Q = std::max(Q, s->getFlux().getHeatFlowGlz(-1));
  const bool several = installation->getSources().GetSize() > 1;

  HzBerechnungsStatistik& statistics = installation->getCalculationStatistics();
  ComputeAnlageHeights(installation, statistics.highestPoint, statistics.lowestPoint);
  CADWrapper* cad = CadInterface::Get();
  double unit = cad ? cad->getDrawingUnit(false) : 1.0;
  // The unit is a divisor below; the negated comparison also catches NaN, and infinity is rejected
  // separately.
  if (!(unit > 0.0) || !std::isfinite(unit)) unit = 1.0;
  const CHzKonfiguration* c = GetHzKonfiguration();
  const double factor = c && std::isfinite(c->heightFactor) ? c->heightFactor : 1.0;
  const bool alongY = HeightsAlongY();

  for (auto& [path, end] : ends) {
    const vxBasePoint3d mid = end->getMidPoint();
    const double z = alongY ? mid.y : mid.z;
    // Depth of the end part below the highest point: 9000 against 3000 with factor and unit 1
    // gives 6.0. The heights must have been computed before this.
    const double h = (statistics.highestPoint - z) * factor / unit * 0.001;
    const double q = several ? HeatFlowOfGeneratorPath(path, Q) : Q;
    HzEndbauteil::sizeAtFlowPathEnd(end, h, maxT, q);
  }

  // A separate pass, so every end part is sized before any section is widened.
  for (auto& [path, end] : ends) {
    const int minDN = end->getMinimumDN();
    const vxNetTeilstreckeArray& sections = path->getTeilstrecken();
    for (INT_PTR i = sections.GetSize(); i-- > 0;) {
      vxNetTeilstrecke* s = sections[i];
      if (s->getKind() != kHzLineBranch || s->getDruckverlustDaten().DN >= minDN) continue;
      // A section with a fixed nominal size is never altered; it goes straight to the warning.
      bool failed = s->getFixedNennweite() != 0;
      // Moves up one table step at a time: from DN 15 with a minimum of 25 it may pass 20 and
      // stops at 25. Recalculating within the loop keeps the section's values matched to each new
      // size.
      while (!failed && s->getFixedNennweite() == 0 && s->getDruckverlustDaten().DN < minDN) {
        const int before = s->getDruckverlustDaten().DN;
        const float bore = s->getDruckverlustDaten().innerDiameter;
        if (!s->increaseDimensions()) {
          failed = true;
          break;
        }
        s->adjustDimensions();
        RecalculateSection(s);
        // A step that changes neither size nor bore is the end of the table.
        if (s->getDruckverlustDaten().DN == before && s->getDruckverlustDaten().innerDiameter == bore) failed = true;
      }
      // Steps already taken are not undone here, so a reported section may still be larger than
      // before.
      if (failed)
        ReportTo(kReportWarning, kLevelFourth, TranslateModuleText(L"Zuweisung Mindest-Nennweite"),
                 FormatText(TranslateModuleText(L"Die Teilstrecke konnte nicht auf die Mindest-Nennweite DN %d "
                                                L"dimensioniert werden"),
                            minDN),
                 {.installation = installation, .section = s}, true);
    }
  }
  // Runs once after all changes, even if no section needed widening, and is skipped when there are
  // no such end parts.
  if (!ends.empty()) installation->prepareCalculation();
}
