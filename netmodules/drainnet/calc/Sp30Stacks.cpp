// The SP 30.13330 stack tables: the smallest stack class that carries a flow by material,
// venting, floor pipe, branch angle and stack height; the branch at the top of a stack; the
// largest standard flow of an inner diameter.
#include <algorithm>
#include <set>
#include <string>

#include "drainnet/AWFormteil.h"
#include "drainnet/DrainDesignTables.h"
#include "drainnet/GravityDesign.h"
#include "drainnet/TypeCodes.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

// Finds the smallest stack that carries a flow and reads the branch data of a stack from the
// network. GetSp30StackDiameter picks a table by material and venting, narrows its rows by floor
// pipe and angle, and returns the first size whose limit is high enough. It returns -1 for an
// unknown material and 0 when no table or no size fits, so callers must tell the two apart.
// FindStackBranch walks upstream and delivers the nominal size and angle of the first connected
// branch it meets.
struct Sp30Material {
  const wchar_t* key;
  const char* vented;
  int ventedTable;
  const char* unvented;
  int unventedTable;
};
// Keys are compared exactly. Low-density PE and PVC share one table when unvented but have
// separate ones when vented.
constexpr Sp30Material kMaterials[] = {
    {L"RefMaterial_PE_LD", "Tabelle6_PE", 6, "Tabelle10_PE_LD_PVC", 10},
    {L"RefMaterial_PE_HD", "Tabelle6_PE", 6, "Tabelle10_PE_HD", 10},
    {L"RefMaterial_PVC", "Tabelle7_PVC", 7, "Tabelle10_PE_LD_PVC", 10},
    {L"RefMaterial_PP", "Tabelle8_PP", 8, "Tabelle11_PP", 11},
    {L"RefMaterial_GUSS", "Tabelle9_GUSS", 9, "Tabelle12_GUSS", 12},
};

// The curve's value at height h (points at 1, 2, … m), held at its ends outside them.
double CurveAt(const std::vector<double>& points, double h) {
  if (points.empty()) return 0.0;
  if (h <= 1.0) return points.front();
  const double last = static_cast<double>(points.size());
  if (h >= last) return points.back();
  // A height of 2.5 gives index 1 and t = 0.5, halfway between the points at 2 m and 3 m. The end
  // checks above keep index i + 1 inside the curve.
  const auto i = static_cast<size_t>(h) - 1;
  const double t = h - static_cast<double>(i + 1);
  return points[i] + t * (points[i + 1] - points[i]);
}

// The section holding the component, among the section and its upstream sections.
const vxNetTeilstrecke* SectionHolding(const vxNetTeilstrecke* s, const vxNetBauteil* c) {
  if (s->containsBauteil(c)) return s;
  for (INT_PTR i = 0; i < s->getUpstream().GetSize(); ++i)
    if (s->getUpstream()[i] && s->getUpstream()[i]->containsBauteil(c)) return s->getUpstream()[i];
  return nullptr;
}

}  // namespace

int GetSp30StackDiameter(const CString& material, double q, bool vented, int floorPipe, int angle, double height,
                         int& table) {
  const Sp30Material* m = nullptr;
  for (const Sp30Material& candidate : kMaterials)
    if (material == candidate.key) m = &candidate;
  // Returns before the table number is written, so the caller's value stays as it was.
  if (!m) return -1;
  table = vented ? m->ventedTable : m->unventedTable;
  const std::vector<awtables::Sp30Row>* rows =
      awtables::GetAwDesignTables().sp30Table(vented ? m->vented : m->unvented);
  if (!rows) return 0;
  // Angles are rounded up to the next class: 50 counts as 60, 70 as 90.
  const int angleClass = angle <= 45 ? 45 : angle <= 60 ? 60 : 90;
  const size_t column = angleClass == 45 ? 0 : angleClass == 60 ? 1 : 2;
  // The floor-pipe class: the smallest limit of the table at or above F.
  int floorClass = 0;
  for (const awtables::Sp30Row& r : *rows)
    if (r.floorLimit >= floorPipe && (floorClass == 0 || r.floorLimit < floorClass)) floorClass = r.floorLimit;
  // The floor pipe is larger than every limit in the table.
  if (floorClass == 0) return 0;
  std::vector<std::pair<int, double>> candidates;
  for (const awtables::Sp30Row& r : *rows) {
    // Unvented tables have separate rows for each angle. Vented rows hold the three angles as
    // columns, so there the angle selects the column below.
    if (r.floorLimit != floorClass || (!vented && r.angle != angleClass)) continue;
    // A missing column gives a limit of 0, which no positive flow can meet.
    const double limit = vented ? (column < r.values.size() ? r.values[column] : 0.0) : CurveAt(r.values, height);
    candidates.emplace_back(r.stack, limit);
  }
  // Sorted by stack size, so the first limit that reaches the flow belongs to the smallest stack.
  // A flow equal to the limit still fits.
  std::sort(candidates.begin(), candidates.end());
  for (const auto& [stack, limit] : candidates)
    if (q <= limit) return stack;
  return 0;
}

bool FindStackBranch(vxNetTeilstrecke* section, int& nominalSize, int& angle) {
  // Ends the walk if the upstream links lead back to a section already visited.
  std::set<const vxNetTeilstrecke*> seen;
  for (vxNetTeilstrecke* s = section; s && seen.insert(s).second;) {
    vxNetBauteil* top = s->lastBauteil();
    if (top && top->getTypeCode() == AW_ABZWEIG) {
      vxNetBauteil* side = nullptr;
      if (top->getConnectedBauteil(1, side) && side) {
        const vxNetTeilstrecke* at = SectionHolding(s, side);
        angle = top->getAngle();
        // A side component outside this section and its direct upstream sections leaves the size
        // at 0, yet the branch counts as found.
        nominalSize = at ? at->getNennweite() : 0;
        return true;
      }
    }
    if (top && top->getTypeCode() == AW_DOPPELABZWEIG) {
      int k = 0;
      for (int i = 0; i < top->getAnschlussCount(); ++i)
        if (const vxNetAnschluss* c = top->getAnschlussAt(i); c && c->flowDirection == 1) {
          k = i;
          break;
        }
      if (k < 0) k = 0;
      // These are the neighbours of k in a ring of four connections: k = 2 gives 3 and 1, k = 3
      // gives 0 and 2.
      const int first = k + 1 > 3 ? k - 3 : k + 1;
      const int second = k + 3 > 3 ? k - 1 : k + 3;
      vxNetBauteil *a = nullptr, *b = nullptr;
      // Both sides must be connected; otherwise the search goes on upstream.
      if (top->getConnectedBauteil(first, a) && a && top->getConnectedBauteil(second, b) && b) {
        const vxNetTeilstrecke* sa = SectionHolding(s, a);
        const vxNetTeilstrecke* sb = SectionHolding(s, b);
        const int na = sa ? sa->getNennweite() : 0, nb = sb ? sb->getNennweite() : 0;
        angle = top->getAngle();
        nominalSize = na > nb ? na : nb;
        return true;
      }
    }
    // Continues only through a single upstream section, because at a junction the way up would be
    // ambiguous.
    s = s->getUpstream().GetSize() == 1 ? s->getUpstream()[0] : nullptr;
  }
  nominalSize = angle = 0;
  return false;
}

// The upper bounds are inclusive, so 100 still gives 20. Above 200 there is no value and the
// result is 0.
double GetSp30MaxNormFlow(float d) {
  if (d <= 85.0f) return 10.0;
  if (d <= 100.0f) return 20.0;
  if (d <= 150.0f) return 50.0;
  if (d <= 200.0f) return 80.0;
  return 0.0;
}
