// Small walks from a component to its neighbours, the texts of connection articles, the fixed-DN
// box, the report list in the drawing, the meter coefficient of the Austrian procedure and the
// fixed coefficients.
#include <afx/ui/controls.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/vxReportUtil.h>

#include <cmath>

#include "gaspipe/GasCalc.h"
#include "gaspipe/GasNetUtils.h"
#include "netmodel/vxGasNetContainer.h"
#include "netmodel/vxGasTeilstrecke.h"
#include "netmodel/vxNetClassRegistry.h"

namespace {

// Null counts as no pipe, so callers can pass an unconnected neighbour directly.
bool IsPipe(const vxNetBauteil* b) { return b && b->isRohr(); }

// The gas meter's class once a module registers it; null before.
const CRuntimeClass* MeterClass() { return CRuntimeClass::FromName(L"vxGasZaehler"); }

// The class is looked up by name at each call, so meters are recognised as soon as their class is
// registered. Until then no component counts as a meter.
bool IsMeter(const vxNetBauteil* b) {
  const CRuntimeClass* meter = MeterClass();
  return b && meter && IsObjectOfClass(b, meter);
}

vxNetBauteil* NeighbourAt(const vxNetBauteil* b, int index) {
  vxNetBauteil* n = nullptr;
  return b && b->getConnectedBauteil(index, n) ? n : nullptr;
}

}  // namespace

// Open connections are skipped, so a component without neighbours gives true, while null gives
// false.
bool AreAllNeighboursPipes(const vxNetBauteil* component) {
  if (!component) return false;
  for (int i = 0; i < component->getAnschlussCount(); ++i) {
    const vxNetBauteil* n = NeighbourAt(component, i);
    if (n && !IsPipe(n)) return false;
  }
  return true;
}

vxNetBauteil* GetMeterAtConnection(int index, const vxNetBauteil* component) {
  vxNetBauteil* n = NeighbourAt(component, index);
  return IsMeter(n) ? n : nullptr;
}

// Looks at connections 0 and 2, in that order, and takes the first whose flow direction fits (1
// outgoing, 0 incoming) and whose neighbour is a distributor tee.
vxNetBauteil* GetDistributorTeeAt(const vxNetBauteil* component, bool outgoing) {
  if (!component) return nullptr;
  for (int index : {0, 2}) {
    // The count is tested first because a component with one or two connections has no index 2.
    const vxNetAnschluss* a = index < component->getAnschlussCount() ? component->getAnschluss(index) : nullptr;
    if (!a || a->flowDirection != (outgoing ? 1 : 0)) continue;
    const auto* role = dynamic_cast<const GasSectionRole*>(a->connected);
    if (role && role->isDistributorTee()) return a->connected;
  }
  return nullptr;
}

// Follows one side through pipes until a component of the class appears; any other component or an
// open end stops the walk. The length sums the pipes in between, without the component found:
// pipes of 1.5 and 2.0 give 3.5. On false it holds the part walked so far.
bool FindClassAlongPipes(const vxNetBauteil* component, int side, const CRuntimeClass* cls, double& length) {
  length = 0.0;
  const vxNetBauteil* current = component;
  // A pipe run ends somewhere: at most one step per component of the network.
  for (int guard = 0; current && guard < 1000000; ++guard) {
    vxNetBauteil* n = NeighbourAt(current, side);
    if (!n) return false;
    if (cls && IsObjectOfClass(n, cls)) return true;
    if (!dynamic_cast<vxGasRohr*>(n)) return false;
    const double l = n->getDrawnLength();
    // One length that is not finite would spoil the whole sum, so it is left out.
    if (std::isfinite(l)) length += l;
    current = n;
  }
  return false;
}

// Unlike FindClassAlongPipes this passes any part with two connections, takes at most maxSteps
// steps and returns the component found. If that component is itself a pipe, its length is
// included.
vxNetBauteil* FindClassOverTwoWayPartsWithLength(const vxNetBauteil* component, int side, int maxSteps,
                                                 const CRuntimeClass* cls, double& length) {
  length = 0.0;
  const vxNetBauteil* current = component;
  for (int step = 0; current && step < maxSteps; ++step) {
    vxNetBauteil* n = NeighbourAt(current, side);
    // A start component with a single connection has its neighbour at index 0 whatever side was
    // asked for.
    if (!n && step == 0 && current->getAnschlussCount() == 1) n = NeighbourAt(current, 0);
    // Tested before the class, so a part with one or three connections ends the search even if it
    // is of the wanted class.
    if (!n || n->getAnschlussCount() != 2) return nullptr;
    if (IsPipe(n)) {
      const double l = n->getDrawnLength();
      if (std::isfinite(l)) length += l;
    }
    if (cls && IsObjectOfClass(n, cls)) return n;
    current = n;
  }
  return nullptr;
}

vxNetBauteil* FindClassOverTwoWayParts(const vxNetBauteil* component, int side, int maxSteps,
                                       const CRuntimeClass* cls) {
  double length = 0.0;
  return FindClassOverTwoWayPartsWithLength(component, side, maxSteps, cls, length);
}

// Tries the outgoing connections in index order. A meter directly at the tee is taken at once;
// otherwise the search goes up to three steps past a two-way neighbour, so the meter may be the
// third part behind it.
vxNetBauteil* FindMeterBehindTee(const vxNetBauteil* tee) {
  if (!tee) return nullptr;
  const CRuntimeClass* meter = MeterClass();
  for (int i = 0; i < tee->getAnschlussCount(); ++i) {
    const vxNetAnschluss* a = tee->getAnschluss(i);
    if (!a || a->flowDirection != 1 || !a->connected) continue;
    if (IsMeter(a->connected)) return a->connected;
    if (meter && a->connected->getAnschlussCount() == 2)
      if (vxNetBauteil* found = FindClassOverTwoWayParts(a->connected, 1, 3, meter)) return found;
  }
  return nullptr;
}

CString GetConnectionArticlesText(const vxNetBauteil* component) {
  CString text;
  if (!component) return text;
  for (int i = 0; i < component->getAnschlussCount(); ++i) {
    const vxNetAnschluss* a = component->getAnschluss(i);
    if (!a) continue;
    if (!text.IsEmpty()) text += L" - ";
    text += a->text;
  }
  return text;
}

// The nominal diameter travels as item data, with -1 for the entry that follows the section.
// AddString returns the item's real position, so text and data stay together even in a sorted box.
void FillFixedDnCombo(CComboBox& box) {
  box.ResetContent();
  box.SetItemData(box.AddString(ModuleTranslate(L"= Teilstrecke")), DWORD_PTR(-1));
  for (int dn : {6, 8, 10, 12, 15, 20, 25, 32, 40, 50, 65, 80, 100, 125, 150, 200, 250, 300}) {
    CString item;
    item.Format(L"DN %d", dn);
    box.SetItemData(box.AddString(item), DWORD_PTR(dn));
  }
}

// Sorting comes before the hand-over to the drawing. Without a container the drawing gets a null
// list.
void UpdateGasReportList(ReportStage stage) {
  vxGasNetContainer* c = GetGasNetContainer();
  CADWrapper* cad = CadInterface::Get();
  if (!cad) return;
  vxReportUtil* reports = c ? c->getReports() : nullptr;
  if (reports) reports->sortReports();
  cad->updateReportList(CADWrapper::MODULE_GAS, stage, reports);
}

// Takes the larger of two terms, one falling with 1/Re and one with 1/log10(Re). For size code 3,
// Re = 1000 gives max(176, 56.7) = 176 and Re = 10000 gives max(17.6, 42.5) = 42.5. Other size
// codes than 3 and 4 return 0 with d and re at 0.
double GetOevgwMeterZeta(double flow, double pe, int sizeCode, double& d, double& re) {
  d = 0.0;
  re = 0.0;
  if (sizeCode != 3 && sizeCode != 4) return 0.0;
  d = 0.0279;
  re = GetReynoldsNumber(GetVelocity(flow, d), d, GetKinematicViscosityAt(pe));
  // Avoids the division by zero without flow; d already holds its diameter then.
  if (re < 1e-10) return 0.0;
  const double f1 = sizeCode == 3 ? 160.0 : 130.0;
  const double f2 = sizeCode == 3 ? 170.0 : 140.0;
  // The lower bound on re keeps the logarithm above zero.
  return std::max(1100.0 / re * f1, f2 / std::log10(std::max(re, 1.0000000001)));
}

// value1 serves as the handled mark that IsConnectionHandled reads; this sets or clears it on all
// connections at once.
void SetAllConnectionsHandled(vxNetBauteil* component, bool handled) {
  if (!component) return;
  for (int i = 0; i < component->getAnschlussCount(); ++i)
    if (vxNetAnschluss* a = component->getAnschluss(i)) a->value1 = handled ? 1.0 : 0.0;
}

// Outgoing connections (1) become handled and incoming ones (0) open. Any other direction leaves
// the mark as it was.
void MarkConnectionsByDirection(vxNetBauteil* tee) {
  if (!tee) return;
  for (int i = 0; i < tee->getAnschlussCount(); ++i) {
    vxNetAnschluss* a = tee->getAnschluss(i);
    if (a && (a->flowDirection == 0 || a->flowDirection == 1)) a->value1 = a->flowDirection;
  }
}

// Null, a negative index or one past the last connection reads as not handled.
bool IsConnectionHandled(const vxNetBauteil* component, int index) {
  const vxNetAnschluss* a =
      component && index >= 0 && index < component->getAnschlussCount() ? component->getAnschluss(index) : nullptr;
  return a && a->value1 != 0.0;
}
