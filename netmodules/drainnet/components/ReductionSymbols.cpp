// The reduction symbols at the size changes of siphonic flow paths and the placement of the
// expansion sockets along a run of pipes.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include <corebase/vxBaseGeometry.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/NetModule.h>
#include <netframework/model/vxNetBauteilPool.h>
#include <netframework/vxNetAnschluss.h>

#include "drainnet/AutoBefestigung.h"
#include "drainnet/C12056Config.h"
#include "drainnet/DrainModule.h"
#include "drainnet/ReductionSymbols.h"
#include "drainnet/TypeCodes.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

using P = vxBasePoint3d;

// Gives the direction from a to b with length 1: from the origin to (3, 4, 0) it is (0.6, 0.8, 0).
// Points that practically coincide would mean dividing by zero, so they give the z axis instead.
P UnitFromTo(const P& a, const P& b) {
  const P d{b.x - a.x, b.y - a.y, b.z - a.z};
  const double l = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  return l > 1e-12 ? P{d.x / l, d.y / l, d.z / l} : P{0, 0, 1};
}
P Along(const P& p, const P& d, double f) { return P{p.x + d.x * f, p.y + d.y * f, p.z + d.z * f}; }
P Cross(const P& a, const P& b) { return P{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
// One symbol to be drawn: its insertion point, the unit direction along the pipe and the nominal
// sizes on its two sides.
struct Symbol {
  P at, d;
  int before = 0, after = 0;
};

// Collects the symbols of one path, without drawing, by comparing each section with the one
// visited before it. Sections can belong to several paths, so a mark on the section keeps its
// symbol from being collected twice; the marks have to be reset before the first path and kept
// between paths.
void SymbolsOfPath(const vxNetFliessweg& path, double u, std::vector<Symbol>& symbols) {
  const vxNetTeilstreckeArray& all = path.getTeilstrecken();
  vxNetTeilstrecke* previous = nullptr;  // downstream of the current one
  for (INT_PTR i = all.GetSize() - 1; i >= 0; --i) {
    vxNetTeilstrecke* s = all[i];
    if (!s) continue;
    const vxNetBauteil* first = s->getBauteilCount() > 0 ? s->getBauteilAt(0) : nullptr;
    if (s->getMark() == 0 && first && first->getTypeCode() == AW_APPARAT &&
        first->getSubType() == AW_APP_DRUCKUEBERGANG) {
      // The mark also stops the size comparison in the next pass, where this section is the
      // previous one, so the transition does not get a second symbol.
      s->setMark(1);
      vxNetBauteil* upstream = nullptr;
      first->getConnectedBauteil(0, upstream);
      Symbol y;
      y.after = s->getNennweite();
      // Without a connected section both sizes are the same, which still gives a symbol.
      y.before = upstream && upstream->getTeilstrecke() ? upstream->getTeilstrecke()->getNennweite() : y.after;
      y.d = UnitFromTo(SymbolConnection(first, 0), SymbolConnection(first, 1));
      y.at = Along(SymbolConnection(first, 0), y.d, std::max(y.before, y.after) * 0.5 * u);
      symbols.push_back(y);
    }
    if (previous && previous->getMark() == 0 && previous->getNennweite() != s->getNennweite()) {
      Symbol y;
      y.before = s->getNennweite();
      y.after = previous->getNennweite();
      // Offsets scale with the larger size and are converted to drawing units by u. For DN 70 and
      // DN 100 with u = 1 the symbol sits 25 before the connection of a drain, 50 before the end
      // leading into a bend, and 50 behind the first connection of other components.
      const double dn = std::max(y.before, y.after);
      const vxNetBauteil* b = previous->getBauteilCount() > 0 ? previous->getBauteilAt(0) : nullptr;
      const vxNetBauteil* last = s->getBauteilCount() > 0 ? s->getBauteilAt(s->getBauteilCount() - 1) : nullptr;
      if (b && b->getTypeCode() == AW_DRUCKABLAUF) {
        y.d = last ? UnitFromTo(SymbolConnection(last, 0), SymbolConnection(last, 1)) : P{0, 0, 1};
        y.at = Along(SymbolConnection(b, 0), y.d, -dn * 0.25 * u);
      } else if (b && b->getTypeCode() == AW_BOGEN && last) {
        y.d = UnitFromTo(SymbolConnection(last, 0), SymbolConnection(last, 1));
        y.at = Along(SymbolConnection(last, 1), y.d, -dn * 0.5 * u);
      } else if (b) {
        y.d = UnitFromTo(SymbolConnection(b, 0), SymbolConnection(b, 1));
        y.at = Along(SymbolConnection(b, 0), y.d, dn * 0.5 * u);
      }
      if (b) symbols.push_back(y);
      // The section is marked even when it has no component to place a symbol on, so later paths
      // do not try again.
      previous->setMark(1);
    }
    previous = s;
  }
}

}  // namespace

// A missing component or connection gives the origin, so callers need no test of their own.
P SymbolConnection(const vxNetBauteil* component, int i) {
  const vxNetAnschluss* a = component ? component->getAnschlussAt(i) : nullptr;
  return a ? a->position : P{0, 0, 0};
}

// Turns the horizontal part of d by 90 degrees: (0.6, 0.8, 0) gives (-0.8, 0.6, 0). A vertical
// direction has no horizontal part and would give length 0, so the x axis is used there.
P SymbolPerpendicular(const P& d) {
  const P p = std::fabs(d.x) + std::fabs(d.y) > 1e-9 ? P{-d.y, d.x, 0.0} : P{1.0, 0.0, 0.0};
  const double l = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
  return P{p.x / l, p.y / l, p.z / l};
}

// Has to be asked before the CAD pointer, the network or the configuration is used, because it is
// the place where they are tested for null.
bool CanDrawSymbols(CADWrapper* cad) {
  const C12056Config* c = GetAwConfig();
  return cad && (IsArxHost() || cad->getHostKind() == HostKind::Editorless) && GetNetContainer() &&
         ModuleComponentPool() && c && c->netState >= 1;
}

double SymbolFactor(CADWrapper& cad) {
  double factor = 1.0;
  // The default is set again on failure, so the result does not depend on what the failed call
  // left in the variable.
  if (!cad.getDoubleVariable(CADWrapper::MODULE_ABWASSER, L"REDUKTIONFAKTOR", factor, 0)) factor = 1.0;
  return factor;
}

// A drawing unit of zero or less would collapse or mirror the offsets and sizes, so 1 is used
// instead.
double SymbolUnit(CADWrapper& cad) { return cad.getDrawingUnit(false) > 0.0 ? cad.getDrawingUnit(false) : 1.0; }

// Returns each socket as the index of its pipe in the run and the fraction of that pipe's length.
// The first pipe decides whether there are sockets at all: it needs data, a positive spacing and a
// minimum that the whole run reaches.
std::vector<std::pair<size_t, double>> ExpansionSocketPlaces(const std::vector<ExpansionSocketPipe>& run) {
  std::vector<std::pair<size_t, double>> places;
  int64_t total = 0;
  for (const ExpansionSocketPipe& p : run) total += p.lengthMm;
  if (total <= 0 || run.empty() || !run.front().hasData || total < run.front().minimum) return places;
  int32_t d = run.front().d, spacing = run.front().spacing;
  // A spacing of 0 would place sockets at one point for ever.
  if (spacing <= 0) return places;
  // The sockets start 2 d into the run and end 4 d before its end. Two pipes of 3000 mm with d =
  // 100 and spacing 2000 give positions 200, 2200 and 4200; the limit is 5600. That makes pipe 0
  // at 0.067 and 0.733, and pipe 1 at 1200 / 3000 = 0.4.
  for (int64_t c = 2 * static_cast<int64_t>(d); c <= total - 4 * static_cast<int64_t>(d); c += spacing) {
    int64_t e = 0;
    for (size_t i = 0; i < run.size(); ++i) {
      const ExpansionSocketPipe& p = run[i];
      if (!p.hasData) continue;
      d = p.d;
      // Diameter and spacing follow the pipe reached, so step and end limit change along the run.
      // A pipe without a spacing keeps the last one, which stays above 0 and so guarantees that
      // the loop ends.
      if (p.spacing > 0) spacing = p.spacing;
      // The end of a pipe belongs to the next one. A pipe of length 0 can never match, which rules
      // out a division by zero below.
      if (c >= e && c < e + p.lengthMm) {
        places.emplace_back(i, static_cast<double>(c - e) / p.lengthMm);
        break;
      }
      e += p.lengthMm;
    }
  }
  return places;
}

// Deletes the block references on the reduction layer across the whole drawing, whatever created
// them, so that layer has to stay reserved for these symbols. Returns how many were found.
int DeleteReductionSymbols() {
  CADWrapper* cad = CadInterface::Get();
  if (!cad) return 0;
  CStringList layers, types;
  layers.AddTail(kReductionLayer);
  types.AddTail(L"INSERT");
  CStringArray handles;
  if (!cad->selectObjects(L"X", handles, layers, types, CString())) return 0;
  for (INT_PTR i = 0; i < handles.GetSize(); ++i) cad->deleteObject(handles[i]);
  if (handles.GetSize() > 0) cad->updateDisplay();
  return static_cast<int>(handles.GetSize());
}

// Collects the symbols of the siphonic paths first and then draws them, returning the number
// inserted. Symbols already in the drawing stay; DeleteReductionSymbols() removes those.
int DrawReductions() {
  CADWrapper* cad = CadInterface::Get();
  if (!CanDrawSymbols(cad)) return 0;
  int color = 104;
  if (!cad->getIntVariable(CADWrapper::MODULE_ABWASSER, L"REDUKTIONCOLOR", color, 0)) color = 104;
  const double factor = SymbolFactor(*cad);
  const double u = SymbolUnit(*cad);
  vxNetContainer* net = GetNetContainer();
  // The marks are shared by the whole network, so they are cleared before collecting and again at
  // the end, which leaves nothing behind for other users of the marks.
  net->resetTeilstreckenMarks();
  std::vector<Symbol> symbols;
  const vxNetAnlageArray& all = net->getAnlagenArray();
  for (INT_PTR i = 0; i < all.GetSize(); ++i)
    for (INT_PTR k = 0; all[i] && k < all[i]->getFliesswege().GetSize(); ++k)
      if (const vxNetFliessweg* path = all[i]->getFliesswege()[k]; path && path->isDruckentwaesserung())
        SymbolsOfPath(*path, u, symbols);
  int drawn = 0;
  for (const Symbol& y : symbols) {
    // The symbol's normal runs along the pipe.
    const P x = SymbolPerpendicular(y.d), w = Cross(y.d, x);
    const vxBasePlane3d plane(y.at, vxBaseVector3d{x.x, x.y, x.z}, vxBaseVector3d{w.x, w.y, w.z});
    // An empty result means that the block was not inserted, so it is not counted.
    if (!cad->insertAlignedBlock(kReductionLayer, y.before, y.after, plane, static_cast<unsigned short>(color),
                                 factor * u)
             .IsEmpty())
      ++drawn;
  }
  net->resetTeilstreckenMarks();
  cad->updateDisplay();
  return drawn;
}
