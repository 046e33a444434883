// Roof areas and box gutters: their records, the outline tests, the drain assignment, the runoff
// after EN 12056-3 and its distribution over the drains, and their label values.
#include "drainnet/CDachflaeche.h"

#include <cmath>

#include <algorithm>
#include <numeric>
#include <vector>

#include <corebase/vxAttribute.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netcommon/EN12056T3.h>
#include <netframework/CurrentReports.h>
#include <netframework/FrameworkUtils.h>
#include <netframework/LabelInfo.h>
#include <netframework/NetModule.h>
#include <netframework/TextHelpers.h>
#include <netframework/model/vxNetBauteilPool.h>
#include <netframework/vxDbXDataFiler.h>
#include <netframework/vxReportUtil.h>
#include <netframework/vxResbufList.h>

#include "drainnet/AwAblaufEx.h"
#include "drainnet/AwLabelUnits.h"
#include "drainnet/AwPipeSystem.h"
#include "drainnet/AwRoofHydraulics.h"
#include "drainnet/C12056Config.h"
#include "drainnet/DrainModule.h"
#include "drainnet/RoofDialogs.h"
#include "drainnet/TypeCodes.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"

namespace {

// The sideways deviation allowed grows with the distance from the segment's start: 10 000 units
// away it is 0.00001.
constexpr double kRoofDirectionTolerance = 1e-9;  // sine of the largest angle two directions may differ

double RoofCross2(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }

// w has the direction of v (a zero w counts) and is not longer, in x, y and z.
bool RoofAlongAndWithin(const vxBasePoint3d& v, const vxBasePoint3d& w) {
  const double lv = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  const double lw = std::sqrt(w.x * w.x + w.y * w.y + w.z * w.z);
  // A segment without length contains no point, not even its own start. The negated comparison
  // also refuses a NaN length.
  if (!(lv >= 1e-10)) return false;
  if (lw > lv) return false;
  if (lw < 1e-10) return true;
  const double cx = v.y * w.z - v.z * w.y, cy = v.z * w.x - v.x * w.z, cz = v.x * w.y - v.y * w.x;
  const double sine = std::sqrt(cx * cx + cy * cy + cz * cz) / (lv * lw);
  const double dot = v.x * w.x + v.y * w.y + v.z * w.z;
  // The sine is 0 for opposite directions too, so the dot product is needed to refuse a point
  // behind the start.
  return dot > 0.0 && sine <= kRoofDirectionTolerance;
}

vxBasePoint3d RoofMinus(const vxBasePoint3d& a, const vxBasePoint3d& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }

int32_t RoofStandard() {
  const C12056Config* config = GetAwConfig();
  return config ? config->verfahren : 0;
}
int32_t RoofSurcharge() {
  const C12056Config* config = GetAwConfig();
  return config ? config->siphonic.surcharge : 0;
}
int32_t RoofCenturyComplete() {
  const C12056Config* config = GetAwConfig();
  return config ? config->siphonic.centuryRainComplete : 0;
}

// A roof's name, else its element's handle.
CString RoofLabel(const CDachflaeche& roof) { return roof.getName().IsEmpty() ? roof.getId() : roof.getName(); }

// The reports of the running operation come first, then those of the net. The result can be null,
// so callers test it before reporting.
vxReportUtil* RoofReports() {
  if (vxReportUtil* reports = GetCurrentNetReports()) return reports;
  vxNetContainer* net = GetNetContainer();
  return net ? net->getReports() : nullptr;
}

const vxResbuf* RoofNext(const vxResbuf* node) { return node ? node->rbnext : nullptr; }
bool RoofKind(const vxResbuf* node, vxResbufKind kind) { return node && ResbufKindOf(node->restype) == kind; }
CString RoofTextOf(const vxResbuf* node) { return node->resval.rstring ? CString(node->resval.rstring) : CString(); }
// Short and long items keep their value in different members, so the kind decides which one is
// read. The node must not be null; RoofIsInt is the test to make first.
int32_t RoofIntOf(const vxResbuf* node) {
  return ResbufKindOf(node->restype) == vxResbufKind::Short ? node->resval.rint : node->resval.rlong;
}
bool RoofIsInt(const vxResbuf* node) {
  return RoofKind(node, vxResbufKind::Short) || RoofKind(node, vxResbufKind::Long);
}

// The first text item (group 1000) of the element's "Vexaro_DRE" record.
CString RoofRecordKind(const CString& id) {
  // Returns an empty text when there is no CAD connection, id, record or text item, so the
  // comparisons in IsFlatRoofElement and IsBoxGutterElement simply fail. The application name in
  // front is optional.
  CADWrapper* cad = CadInterface::Get();
  vxResbufList list;
  if (!cad || id.IsEmpty() || !cad->getXData(id, list, L"Vexaro_DRE")) return CString();
  const vxResbuf* node = list.Head();
  if (node && node->restype == kXdAppName) node = node->rbnext;
  return node && node->restype == kXdText ? RoofTextOf(node) : CString();
}

// The record's items after the application name and the kind text, when it starts with `kind`.
const vxResbuf* RoofRecordItems(const CString& id, const wchar_t* kind, vxResbufList& list) {
  // The returned node lies inside `list`, so the caller must keep the list for as long as it walks
  // the items. Null covers a missing record, another kind, and a record that ends after the kind
  // text.
  CADWrapper* cad = CadInterface::Get();
  if (!cad || id.IsEmpty() || !cad->getXData(id, list, L"Vexaro_DRE")) return nullptr;
  const vxResbuf* node = list.Head();
  if (node && node->restype == kXdAppName) node = node->rbnext;
  if (!node || node->restype != kXdText || RoofTextOf(node).CompareNoCase(kind) != 0) return nullptr;
  return node->rbnext;
}

// Reads `count` reals in order into the targets; false (nothing taken) when one is missing, not a
// real or not finite.
bool RoofReadReals(const vxResbuf*& node, std::initializer_list<double*> targets) {
  // The values are collected first and written only when all of them are good. `node` moves on in
  // the same step, so after a failure the caller still stands at the first real.
  std::vector<double> values;
  const vxResbuf* at = node;
  for (size_t i = 0; i < targets.size(); ++i, at = RoofNext(at)) {
    if (!RoofKind(at, vxResbufKind::Real) || !std::isfinite(at->resval.rreal)) return false;
    values.push_back(at->resval.rreal);
  }
  size_t i = 0;
  for (double* target : targets) *target = values[i++];
  node = at;
  return true;
}

}  // namespace

// ---- geometry ----

bool IsPointOnSegment(const vxBasePoint3d& a, const vxBasePoint3d& b, const vxBasePoint3d& p) {
  // Works in all three axes and includes both ends. From (0,0,0) to (10,0,0), the point at x 10
  // lies on the segment, but one at x 10.001 does not, since there is no tolerance in length.
  return RoofAlongAndWithin(RoofMinus(b, a), RoofMinus(p, a));
}

// Heights are set to 0, so only the plan view counts. The index wraps around, which adds the
// closing edge from the last point to the first.
bool IsPointOnOutline(const vxBasePoint3dArray& outline, const vxBasePoint3d& p) {
  const INT_PTR n = outline.GetSize();
  const vxBasePoint3d q{p.x, p.y, 0.0};
  for (INT_PTR i = 0; i < n; ++i) {
    const vxBasePoint3d a{outline[i].x, outline[i].y, 0.0};
    const vxBasePoint3d b{outline[(i + 1) % n].x, outline[(i + 1) % n].y, 0.0};
    if (RoofAlongAndWithin(RoofMinus(b, a), RoofMinus(q, a))) return true;
  }
  return false;
}

// Returns true at the first pair of edges that cross in plan. With `inclusive`, edges that only
// share a corner count as well, so an ordinary outline must be tested without it.
bool HasCrossingEdges(const vxBasePoint3dArray& outline, bool inclusive) {
  const INT_PTR n = outline.GetSize();
  if (n < 2) return false;
  // Sweep over x: only edges whose x ranges overlap are compared.
  struct Edge {
    double x0, y0, dx, dy, minX, maxX, minY, maxY;
  };
  std::vector<Edge> edges(static_cast<size_t>(n));
  for (INT_PTR i = 0; i < n; ++i) {
    const vxBasePoint3d& a = outline[i];
    const vxBasePoint3d& b = outline[(i + 1) % n];
    edges[static_cast<size_t>(i)] = {
        a.x, a.y, b.x - a.x, b.y - a.y, std::min(a.x, b.x), std::max(a.x, b.x), std::min(a.y, b.y), std::max(a.y, b.y)};
  }
  std::vector<size_t> order(edges.size());
  std::iota(order.begin(), order.end(), size_t{0});
  // Sorting by the left end allows edges to be dropped for good: once an edge ends left of the
  // current one, it also ends left of every later one.
  std::sort(order.begin(), order.end(), [&](size_t l, size_t r) { return edges[l].minX < edges[r].minX; });
  // The small margin keeps the shared corner of neighbouring edges, at parameter 0 on one and 1 on
  // the other, from counting as a crossing.
  const double lo = inclusive ? 0.0 : 0.00001, hi = inclusive ? 1.0 : 0.99999;
  const auto inside = [&](double v) { return inclusive ? v >= lo && v <= hi : v > lo && v < hi; };
  std::vector<size_t> active;
  for (size_t k : order) {
    const Edge& e = edges[k];
    active.erase(std::remove_if(active.begin(), active.end(), [&](size_t a) { return edges[a].maxX < e.minX; }),
                 active.end());
    for (size_t a : active) {
      const Edge& f = edges[a];
      if (f.maxY < e.minY || f.minY > e.maxY) continue;
      const double d = RoofCross2(e.dx, e.dy, f.dx, f.dy);
      // Parallel edges are passed over, including those lying on top of each other and those
      // without length. This also avoids dividing by zero.
      if (d == 0.0) continue;
      const double wx = f.x0 - e.x0, wy = f.y0 - e.y0;
      // Edge (0,0) to (2,2) against edge (0,2) to (2,0) gives d = -8 and a cross product of -4 for
      // both parameters, so u and t are 0.5 and the edges cross at their middles.
      const double u = RoofCross2(wx, wy, f.dx, f.dy) / d;  // on e
      const double t = RoofCross2(wx, wy, e.dx, e.dy) / d;  // on f
      if (inside(t) && inside(u)) return true;
    }
    active.push_back(k);
  }
  return false;
}

// Returns the first of several equal maxima, and -1 for an empty list or an axis outside 0 to 2.
int IndexOfMaxCoordinate(const vxBasePoint3dArray& points, int axis) {
  if (points.GetSize() == 0 || axis < 0 || axis > 2) return -1;
  const auto value = [axis](const vxBasePoint3d& p) { return axis == 0 ? p.x : axis == 1 ? p.y : p.z; };
  int best = 0;
  for (INT_PTR i = 1; i < points.GetSize(); ++i)
    if (value(points[i]) > value(points[best])) best = static_cast<int>(i);
  return best;
}

// Sends a ray from the point towards larger x and counts the edges it passes in plan; an odd count
// means inside. Points on the outline can fall either way, which is why callers test
// IsPointOnOutline as well.
bool IsPointInPolygon(const vxBasePoint3dArray& outline, const vxBasePoint3d& p) {
  const INT_PTR n = outline.GetSize();
  const int m = IndexOfMaxCoordinate(outline, 0);
  if (n < 3 || m < 0) return false;
  // The ray must end beyond the outermost corner, or the last crossing would be lost. With the
  // largest x at 100 and the point at 50 it ends at 110.
  const double rx = outline[m].x + std::max(1.0, 0.2 * std::fabs(outline[m].x - p.x));
  int count = 0;
  for (INT_PTR i = 0; i < n; ++i) {
    const vxBasePoint3d& a = outline[i];
    const vxBasePoint3d& b = outline[(i + 1) % n];
    const double ey = b.y - a.y;
    if (std::fabs(ey) < 1e-10) continue;  // parallel to the ray
    // An edge counts once where it passes the ray's height, its upper end not included: a ray
    // through a vertex counts the two edges meeting there once or twice, as the outline crosses
    // the ray there or only touches it.
    if ((a.y > p.y) == (b.y > p.y)) continue;
    // The place where the edge has the point's height: from (0,0) to (10,10) with the point at y
    // 4, x is 4.
    const double x = a.x + (p.y - a.y) * (b.x - a.x) / ey;
    if (x > p.x && x < rx) ++count;
  }
  return count % 2 == 1;
}

// ---- roof area ----

CDachflaeche::CDachflaeche(const CString& id, int32_t typeCode) : vxNetBauteil(id, typeCode) {}

vxNetBauteil* CreateDachflaeche(const CString& id) { return new CDachflaeche(id); }

bool IsFlatRoofElement(const CString& id) { return RoofRecordKind(id).CompareNoCase(L"FLACHDACH") == 0; }
bool IsBoxGutterElement(const CString& id) { return RoofRecordKind(id).CompareNoCase(L"KASTENRINNE") == 0; }

// One flag covers both the incomplete record and the out-of-range values in readRoofXData, so a
// roof gives one such message. assignDrains does not reset it. It is set even when there are no
// reports to write to.
void CDachflaeche::reportBadRecord() {
  if (m_badRecordReported) return;
  m_badRecordReported = true;
  if (vxReportUtil* reports = RoofReports()) {
    CString text;
    text.Format(
        TranslateModuleText(L"Die Daten des Dachelements %s sind unvollständig und werden nicht gelesen.").GetString(),
        m_id.GetString());
    ReportTo(reports, kReportWarning, kLevelFirst, TranslateModuleText(L"Unvollständige Dachdaten"), text,
             {.component = this}, true);
  }
}

// A label that still exists is kept. The handle from the record replaces it only when the present
// one is missing or no longer valid and the new one points to an existing object.
void CDachflaeche::takeLabelHandle(const CString& handle) {
  CADWrapper* cad = CadInterface::Get();
  if (!cad || handle.IsEmpty()) return;
  const CString current = getLabelRef(L"");
  if (!current.IsEmpty() && cad->isValidObject(current)) return;
  if (!cad->isValidObject(handle)) return;
  m_labelIds.RemoveAll();
  m_labelIds.Add(labelID(handle, L""));
}

// Reads the items strictly by position. It returns false and leaves all values unchanged when the
// record is missing, incomplete or out of range, so earlier values remain in force.
bool CDachflaeche::readRoofXData() {
  vxResbufList list;
  const vxResbuf* node = RoofRecordItems(m_id, L"FLACHDACH", list);
  if (!node) return false;
  // Name and the six reals up to the façade area must all be there before anything is taken.
  if (!RoofKind(node, vxResbufKind::Text)) {
    reportBadRecord();
    return false;
  }
  const CString readName = RoofTextOf(node);
  node = node->rbnext;
  // The fourth real is read only to keep the following ones in place; its value is not used, and
  // writeRoofXData puts 0.0 there.
  double a = 0, cc = 0, hda = 0, reserved = 0, hmax = 0, f = 0;
  if (!RoofReadReals(node, {&a, &cc, &hda, &reserved, &hmax, &f})) {
    reportBadRecord();
    return false;
  }
  // A roof's runoff is A · C + F: an area of 0 would drain nothing in silence, one beyond 1 km²
  // or a coefficient above 1 is no roof; refused, and the record not taken.
  const struct {
    const wchar_t* field;
    double value, least, most;
    bool leastIncluded;
    const wchar_t* range;
  } checks[] = {{L"Die Fläche A", a, 0.0, 1e6, false, L"über 0 bis 1e+06 m²"},
                {L"Der Abflussbeiwert C", cc, 0.0, 1.0, true, L"von 0 bis 1"},
                {L"Die Fassadenfläche F", f, 0.0, 1e6, true, L"von 0 bis 1e+06 m²"}};
  for (const auto& k : checks) {
    // The lower limit is open for the area and closed for the other two: an area of 0 is refused,
    // while a coefficient or façade area of 0 passes.
    if ((k.leastIncluded ? k.value >= k.least : k.value > k.least) && k.value <= k.most) continue;
    if (!m_badRecordReported) {
      m_badRecordReported = true;
      if (vxReportUtil* reports = RoofReports()) {
        CString text;
        text.Format(TranslateModuleText(L"%s des Dachelements \"%s\" [%s] hat den Wert %g: erwartet wird eine "
                                        L"Zahl %s; die Daten des Dachelements werden nicht übernommen.")
                        .GetString(),
                    k.field, readName.GetString(), m_id.GetString(), k.value, k.range);
        ReportTo(reports, kReportError, kLevelFirst, TranslateModuleText(L"Ungültige Dachdaten"), text,
                 {.component = this}, true);
      }
    }
    return false;
  }
  name = readName;
  area = std::max(0.0, a);
  c = std::max(0.0, cc);
  overflowHeight = hda;
  maxHeight = std::max(0.0, hmax);
  facadeArea = std::max(0.0, f);
  overflowCount = 1;
  overflowPresent = 0;
  // These items are optional and depend on each other: the overflow flag is read only after a
  // count, and the label handle and steep-roof flag only after the overflow flag. Count and flag
  // were preset to 1 and 0 above; an absent steep-roof flag leaves the member as it was.
  if (RoofIsInt(node)) {
    overflowCount = std::max<int32_t>(0, RoofIntOf(node));
    node = node->rbnext;
    if (RoofIsInt(node)) {
      overflowPresent = RoofIntOf(node) != 0 ? 1 : 0;
      node = node->rbnext;
      if (node && node->restype == kXdHandle) {
        takeLabelHandle(RoofTextOf(node));
        node = node->rbnext;
      }
      if (RoofIsInt(node)) steepRoof = RoofIntOf(node) != 0 ? 1 : 0;
    }
  }
  // Keeps the overflow height at least 1 and at least 1 below the maximum height: 80 with a
  // maximum of 60 becomes 59. The upper limit is applied last and so has precedence.
  if (overflowHeight < 1.0) overflowHeight = 1.0;
  if (overflowHeight > maxHeight - 1.0) overflowHeight = maxHeight - 1.0;
  return true;
}

// The order must match readRoofXData, with 0.0 as the fourth real. A roof without a label writes
// the handle "0", so the steep-roof flag keeps its position.
bool CDachflaeche::writeRoofXData() {
  CADWrapper* cad = CadInterface::Get();
  if (!cad || m_id.IsEmpty()) return false;
  vxResbufList list;
  list.AddString(kXdAppName, L"Vexaro_DRE");
  list.AddString(kXdText, L"FLACHDACH");
  list.AddString(kXdText, name);
  for (double v : {area, c, overflowHeight, 0.0, maxHeight, facadeArea}) list.AddDouble(kXdReal, v);
  list.AddLong(kXdLong, overflowCount);
  list.AddLong(kXdLong, overflowPresent);
  list.AddString(kXdHandle, getLabelRef(L"").IsEmpty() ? CString(L"0") : getLabelRef(L""));
  list.AddLong(kXdLong, steepRoof);
  return cad->setXData(m_id, list);
}

// Empty names and values of 0 leave the members as they are, so a façade area from the record
// cannot be cleared by an attribute of 0.
bool CDachflaeche::readParameterValues() {
  bool taken = false;
  CString text;
  if (GetElementAttributeText(m_id, L"VX_WW_ELEMENT_NAME", text) && !text.IsEmpty()) {
    name = text;
    taken = true;
  }
  const struct {
    const wchar_t* key;
    int unit;
    double* target;
  } reals[] = {{L"VX_WW_RAIN_COEFFICIENT", 22003, &c},
               {L"VX_WW_RAIN_AREA", 2001, &area},
               {L"VX_WW_RAIN_AREA_FACADE", 2001, &facadeArea}};
  for (const auto& r : reals) {
    double value = 0.0;
    if (!ReadElementAttributeDouble(m_id, r.key, r.unit, value) || !(std::fabs(value) > 1e-10) || !std::isfinite(value))
      continue;
    *r.target = value;
    taken = true;
  }
  return taken;
}

double CDachflaeche::getRegenwasserabfluss() const {
  const AwRainValues rain = ReadAwRainValues();
  double q = CEN12056T3::getQgesamt(RoofSurcharge(), area, facadeArea, c, rain.design);
  if (RoofStandard() == 3 && steepRoof) q *= std::pow(4.0, rain.regionExponent);
  return std::isfinite(q) ? q : 0.0;
}

// The emergency flow needs the design rain as well as the century rain; the setting passed last
// tells the calculation how to treat the century rain.
double CDachflaeche::getNotentwaesserungAbfluss() const {
  const AwRainValues rain = ReadAwRainValues();
  const double q =
      CEN12056T3::getQgesamtNot(RoofSurcharge(), area, facadeArea, c, rain.design, rain.century, RoofCenturyComplete());
  return std::isfinite(q) ? q : 0.0;
}

// Keeps the order of the flow paths, which RoofDrainIndex preserves. Paths that do not begin at a
// drain, or whose start is of another class, are left out.
CArray<AwAblaufEx*, AwAblaufEx*> CDachflaeche::NetworkDrains() {
  CArray<AwAblaufEx*, AwAblaufEx*> drains;
  const vxNetContainer* net = GetNetContainer();
  if (!net) return drains;
  const vxNetFliesswegArray& paths = net->getFliesswege();
  for (INT_PTR i = 0; i < paths.GetSize(); ++i)
    if (paths[i] && paths[i]->startsAtAblauf())
      if (auto* drain = dynamic_cast<AwAblaufEx*>(paths[i]->getStartBauteil())) drains.Add(drain);
  return drains;
}

// The roof keeps ids and looks the drains up each time, so a drain that is gone from the pool
// simply drops out. The result can therefore be shorter than drainIds.
CArray<AwAblaufEx*, AwAblaufEx*> CDachflaeche::findDrains() const {
  CArray<AwAblaufEx*, AwAblaufEx*> drains;
  const vxNetBauteilPool* pool = ModuleComponentPool();
  for (INT_PTR i = 0; pool && i < drainIds.GetSize(); ++i)
    if (auto* drain = dynamic_cast<AwAblaufEx*>(pool->findBauteil(drainIds[i]))) drains.Add(drain);
  return drains;
}

// Keeps both sides of the relation in step: the former roof drops the id, the drain points to this
// roof, and the id is added once only. Setting just one side would let getConnectedArea and
// findDrains disagree.
void CDachflaeche::takeDrain(AwAblaufEx* drain) {
  if (!drain) return;
  if (CDachflaeche* before = drain->getRoofArea(); before && before != this) before->dropDrain(drain->getId());
  drain->setRoofArea(this);
  for (INT_PTR i = 0; i < drainIds.GetSize(); ++i)
    if (drainIds[i] == drain->getId()) return;
  drainIds.Add(drain->getId());
}

void CDachflaeche::dropDrain(const CString& id) {
  // Runs backwards because RemoveAt moves the later entries forward.
  for (INT_PTR i = drainIds.GetSize() - 1; i >= 0; --i)
    if (drainIds[i] == id) drainIds.RemoveAt(i);
}

// Each corner must lie within 100 of the point's height after the drawing unit is divided out.
// With a unit of 0.001, a difference of 0.05 in the drawing is 50 and passes; one of 0.2 is 200
// and fails. A NaN height fails too.
bool CDachflaeche::WithinHeight(const vxBasePoint3dArray& outline, const vxBasePoint3d& p) {
  const double unit = AwDrawingUnit();
  for (INT_PTR i = 0; i < outline.GetSize(); ++i)
    if (!(std::fabs(outline[i].z - p.z) / unit <= 100.0)) return false;
  return true;
}

// Called on the roof that comes second; `first` is the one that keeps the drain. The const is cast
// away only because the report entry takes a component that is not const.
void CDachflaeche::reportSharedDrain(const AwAblaufEx& drain, const CDachflaeche& first) {
  CString text;
  text.Format(TranslateModuleText(L"Der Ablauf %s [%s] liegt in den Dachflächen \"%s\" und \"%s\"; er entwässert nur "
                                  L"\"%s\". Die Fläche von \"%s\" wird diesem Ablauf nicht zugerechnet.\nAbhilfe: "
                                  L"Ordnen Sie jeder Dachfläche eigene Abläufe zu.")
                  .GetString(),
              drain.getDisplayName().GetString(), drain.getId().GetString(), RoofLabel(first).GetString(),
              RoofLabel(*this).GetString(), RoofLabel(first).GetString(), RoofLabel(*this).GetString());
  if (vxReportUtil* reports = RoofReports())
    ReportTo(reports, kReportWarning, kLevelFirst, TranslateModuleText(L"Ablauf in zwei Dachflächen"), text,
             {.component = const_cast<AwAblaufEx*>(&drain), .point = drain.getInsertionPoint()});
}

// The flag is set only after a crossing was found, so an outline in order would be checked again
// on each call; assignDrains avoids that with a flag of its own. A crossing needs at least two
// points, so outline[0] exists below.
void CDachflaeche::reportCrossingEdges(const vxBasePoint3dArray& outline) {
  if (m_crossingReported || !HasCrossingEdges(outline, false)) return;
  m_crossingReported = true;
  CString text;
  text.Format(TranslateModuleText(L"Das Dach %s hat kreuzende Dachkanten. Möglicherweise führt das zu einer "
                                  L"fehlerhaften Flächenermittlung.")
                  .GetString(),
              name.GetString());
  if (vxReportUtil* reports = RoofReports())
    ReportTo(reports, kReportError, kLevelFirst, TranslateModuleText(L"Konstruktionsfehler Druckentwässerung"), text,
             {.point = outline[0]});
  if (CADWrapper* cad = CadInterface::Get()) cad->insertReportSymbol(outline[0], L"error");
}

// The height is tested first, so a point far above or below neither triggers the edge check nor
// its report. A point on the outline counts as inside.
bool CDachflaeche::containsPoint(const vxBasePoint3dArray& outline, const vxBasePoint3d& p) {
  if (outline.GetSize() < 3 || !WithinHeight(outline, p)) return false;
  reportCrossingEdges(outline);
  return IsPointOnOutline(outline, p) || IsPointInPolygon(outline, p);
}

// ---- drain index ----

RoofDrainIndex::RoofDrainIndex(const CArray<AwAblaufEx*, AwAblaufEx*>& drains) {
  // Sorts the drains into a grid so that a roof has to test only those near it. The index holds
  // pointers and the cells of the positions at this moment: the drains must outlive it, and a
  // drain that is moved needs a new index. Null entries and positions that are not finite are left
  // out.
  double maxX = -HUGE_VAL, maxY = -HUGE_VAL;
  m_minX = m_minY = HUGE_VAL;
  for (INT_PTR i = 0; i < drains.GetSize(); ++i) {
    if (!drains[i]) continue;
    const vxBasePoint3d& p = drains[i]->getInsertionPoint();
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
    m_drains.push_back(drains[i]);
    m_minX = std::min(m_minX, p.x);
    m_minY = std::min(m_minY, p.y);
    maxX = std::max(maxX, p.x);
    maxY = std::max(maxY, p.y);
  }
  if (m_drains.empty()) return;
  // About one drain per cell over the drains' box; a box of no width or height is one cell wide.
  const double w = maxX - m_minX, h = maxY - m_minY;
  const double n = static_cast<double>(m_drains.size());
  // Ten drains over 100 by 40 give the square root of 400, a cell of 20, and so 6 columns and 3
  // rows. When all drains lie on a line along an axis, its length is divided instead, since the
  // area would be 0.
  m_cell = w > 0.0 && h > 0.0 ? std::sqrt(w * h / n) : std::max(w, h) / n;
  // Drains that all share one point give a cell size of 0, which the divisions below could not
  // take.
  if (!(m_cell > 0.0) || !std::isfinite(m_cell)) m_cell = 1.0;
  // The limit is applied while the number is still a double, as a conversion beyond the range of
  // long would be undefined.
  const auto count = [this](double extent) {
    const double k = std::floor(extent / m_cell) + 1.0;
    return k < 1e6 ? static_cast<long>(k) : 1000000L;
  };
  m_columns = count(w);
  m_rows = count(h);
  // A long, narrow box would give far more cells than drains. With ten drains over 1000 by 0.001
  // the first try has 3163 columns; after six doublings there are 50, below the limit of 56.
  while (static_cast<double>(m_columns) * static_cast<double>(m_rows) > 4.0 * n + 16.0) {
    m_cell *= 2.0;
    m_columns = count(w);
    m_rows = count(h);
  }
  const size_t cells = static_cast<size_t>(m_columns) * static_cast<size_t>(m_rows);
  std::vector<size_t> cellOf(m_drains.size());
  // Cell k owns the entries of m_order from m_cellStart[k] up to m_cellStart[k + 1]. The counts
  // are stored one place further on, so the running sum turns counts of 2, 0 and 3 into the starts
  // 0, 2, 2 and 5.
  m_cellStart.assign(cells + 1, 0);
  for (size_t i = 0; i < m_drains.size(); ++i) {
    const vxBasePoint3d& p = m_drains[i]->getInsertionPoint();
    cellOf[i] = static_cast<size_t>(cellY(p.y)) * static_cast<size_t>(m_columns) + static_cast<size_t>(cellX(p.x));
    ++m_cellStart[cellOf[i] + 1];
  }
  for (size_t c = 0; c < cells; ++c) m_cellStart[c + 1] += m_cellStart[c];
  m_order.resize(m_drains.size());
  // A copy of the starts serves as write positions, since m_cellStart itself must stay intact for
  // the queries.
  std::vector<size_t> fill(m_cellStart.begin(), m_cellStart.end() - 1);
  for (size_t i = 0; i < m_drains.size(); ++i) m_order[fill[cellOf[i]]++] = i;
}

// Positions outside the grid go to the border cell, so a query box larger than the grid is handled
// as well. The comparison is made before the conversion to long.
long RoofDrainIndex::cellX(double x) const {
  const double c = std::floor((x - m_minX) / m_cell);
  return c <= 0.0 ? 0 : c >= static_cast<double>(m_columns - 1) ? m_columns - 1 : static_cast<long>(c);
}

long RoofDrainIndex::cellY(double y) const {
  const double c = std::floor((y - m_minY) / m_cell);
  return c <= 0.0 ? 0 : c >= static_cast<double>(m_rows - 1) ? m_rows - 1 : static_cast<long>(c);
}

// Returns the drains inside the box, its borders included, and replaces whatever `out` held. A
// reversed or NaN box gives an empty result.
void RoofDrainIndex::query(double minX, double minY, double maxX, double maxY, std::vector<AwAblaufEx*>& out) const {
  out.clear();
  if (m_drains.empty() || !(minX <= maxX) || !(minY <= maxY)) return;
  std::vector<size_t> found;
  const long x0 = cellX(minX), x1 = cellX(maxX), y0 = cellY(minY), y1 = cellY(maxY);
  for (long y = y0; y <= y1; ++y)
    for (long x = x0; x <= x1; ++x) {
      const size_t cell = static_cast<size_t>(y) * static_cast<size_t>(m_columns) + static_cast<size_t>(x);
      for (size_t k = m_cellStart[cell]; k < m_cellStart[cell + 1]; ++k) {
        const vxBasePoint3d& p = m_drains[m_order[k]]->getInsertionPoint();
        // The cells are only a coarse selection and reach beyond the box, so each position is
        // compared itself.
        if (p.x >= minX && p.x <= maxX && p.y >= minY && p.y <= maxY) found.push_back(m_order[k]);
      }
    }
  // Cells are visited row by row; sorting the indices restores the order of the network, which
  // then decides the order of drainIds.
  std::sort(found.begin(), found.end());
  out.reserve(found.size());
  for (size_t i : found) out.push_back(m_drains[i]);
}

namespace {

// The outline's box in x and y, widened by a little more than the on-edge tests allow.
void RoofBox(const vxBasePoint3dArray& points, double& minX, double& minY, double& maxX, double& maxY) {
  minX = minY = HUGE_VAL;
  maxX = maxY = -HUGE_VAL;
  for (INT_PTR i = 0; i < points.GetSize(); ++i) {
    minX = std::min(minX, points[i].x);
    minY = std::min(minY, points[i].y);
    maxX = std::max(maxX, points[i].x);
    maxY = std::max(maxY, points[i].y);
  }
  // The margin follows the size of the numbers, because rounding does too: a box from (2000, 500)
  // to (12000, 4500) is widened by 0.012. Without it a drain right on an edge could miss the
  // query.
  const double margin = 1e-6 * std::max({1.0, maxX - minX, maxY - minY, std::fabs(minX), std::fabs(minY),
                                         std::fabs(maxX), std::fabs(maxY)});
  minX -= margin;
  minY -= margin;
  maxX += margin;
  maxY += margin;
}

}  // namespace

// Builds an index for this one roof. For several roofs, one index should be built and handed to
// the other overload, as each build walks all flow paths.
int CDachflaeche::assignDrains() { return assignDrains(RoofDrainIndex(NetworkDrains())); }

// Rebuilds the list of drains from the drawing and returns its size, 0 when there is no outline.
// The drains' own roof pointers are not cleared here, so a drain that already belongs to this roof
// is tested again below and not taken for a shared one.
int CDachflaeche::assignDrains(const RoofDrainIndex& index) {
  drainIds.RemoveAll();
  m_crossingReported = false;
  readRoofXData();
  // The attributes must follow the record, because they take precedence over it.
  if (IsRevitHost()) readParameterValues();
  CADWrapper* cad = CadInterface::Get();
  vxBasePoint3dArray outline;
  if (!cad || m_id.IsEmpty() || !cad->getBlockContours(m_id, outline, false, 0.0, 0.0)) return 0;
  if (outline.GetSize() < 2) return 0;
  // Only the drains in the outline's box are tested.
  double minX, minY, maxX, maxY;
  RoofBox(outline, minX, minY, maxX, maxY);
  std::vector<AwAblaufEx*> candidates;
  index.query(minX, minY, maxX, maxY, candidates);
  bool crossingChecked = false;  // the outline's edges are checked once, at the first drain in height
  for (AwAblaufEx* drain : candidates) {
    // A drain under two roof areas belongs to the first that takes it (taking its own again is no
    // second roof); the second is told, for the drain carries none of its runoff.
    const CDachflaeche* other = drain->getRoofArea() != this ? drain->getRoofArea() : nullptr;
    const vxBasePoint3d& p = drain->getInsertionPoint();
    // A drain of another roof is not taken, even when it lies inside; the order in which the roofs
    // are processed therefore decides who gets it.
    if (other) {
      const bool within = outline.GetSize() == 2 ? IsPointOnSegment(outline[0], outline[1], p)
                                                 : WithinHeight(outline, p) &&
                                                       (IsPointOnOutline(outline, p) || IsPointInPolygon(outline, p));
      if (within) reportSharedDrain(*drain, *other);
      continue;
    }
    bool inside = false;
    // An outline of two points is a line. It is tested in all three axes, so the separate height
    // test is not needed.
    if (outline.GetSize() == 2) {
      inside = IsPointOnSegment(outline[0], outline[1], p);
    } else if (WithinHeight(outline, p)) {
      if (!crossingChecked) reportCrossingEdges(outline);
      crossingChecked = true;
      inside = IsPointOnOutline(outline, p) || IsPointInPolygon(outline, p);
    }
    if (inside) takeDrain(drain);
  }
  return static_cast<int>(drainIds.GetSize());
}

int CDachflaeche::countDrains(bool emergency) const {
  const CArray<AwAblaufEx*, AwAblaufEx*> drains = findDrains();
  int n = 0;
  for (INT_PTR i = 0; i < drains.GetSize(); ++i) n += drains[i]->isEmergencyDrain() == emergency ? 1 : 0;
  return n;
}

// Ordinary and emergency drains are two groups, and each group carries its whole flow and the
// whole area. With 300 of area, a runoff of 12 and three ordinary drains, each gets 4 and 100; two
// emergency drains beside them get half the emergency flow and 150 each. Earlier connected areas
// are overwritten and the drains saved.
void CDachflaeche::distributeEvenly() {
  const int n = countDrains(false), m = countDrains(true);
  const double total = area + facadeArea;
  const double q = getRegenwasserabfluss(), qnot = getNotentwaesserungAbfluss();
  const CArray<AwAblaufEx*, AwAblaufEx*> drains = findDrains();
  for (INT_PTR i = 0; i < drains.GetSize(); ++i) {
    AwAblaufEx* drain = drains[i];
    const bool emergency = drain->isEmergencyDrain();
    const int count = emergency ? m : n;
    drain->setDesignFlow(count >= 1 ? (emergency ? qnot : q) / count : 0.0);
    drain->setConnectedArea(count >= 1 ? total / count : 0.0);
    drain->saveXData(ComponentRecordKinds());
  }
}

// Splits the flows in proportion to the areas already connected to the drains, in contrast to
// distributeEvenly. It returns false, with no drain changed, when the areas do not match the roof.
// The drains are not saved here.
bool CDachflaeche::assignDesignFlows() {
  const double q = getRegenwasserabfluss(), qnot = getNotentwaesserungAbfluss();
  const double total = area + facadeArea;
  const CArray<AwAblaufEx*, AwAblaufEx*> drains = findDrains();
  double sumE = 0.0, sumN = 0.0;
  int me = 0, mn = 0;
  for (INT_PTR i = 0; i < drains.GetSize(); ++i) {
    if (drains[i]->isEmergencyDrain()) {
      sumE += drains[i]->getConnectedArea();
      ++me;
    } else {
      sumN += drains[i]->getConnectedArea();
      ++mn;
    }
  }
  // Each group that has drains must cover the total to within 1. For a total of 300, areas of 100
  // and 199.5 pass, but 100 and 150 do not.
  if ((me > 0 && std::fabs(sumE - total) > 1.0) || (mn > 0 && std::fabs(sumN - total) > 1.0)) return false;
  // With no connected area there is nothing to share out. This is reached only without drains or
  // with a total of at most 1, and counts as success.
  if (!(sumE > 0.0) && !(sumN > 0.0)) return true;
  for (INT_PTR i = 0; i < drains.GetSize(); ++i) {
    AwAblaufEx* drain = drains[i];
    // Dividing by the actual sum and not by the roof's total makes the shares add up to the full
    // flow: areas of 100 and 200 with a runoff of 12 give 4 and 8.
    const double share = drain->getConnectedArea();
    if (drain->isEmergencyDrain())
      drain->setDesignFlow(sumE > 0.0 ? share * qnot / sumE : 0.0);
    else
      drain->setDesignFlow(sumN > 0.0 ? share * q / sumN : 0.0);
    drain->setSteepRoof(steepRoof);
  }
  return true;
}

namespace {

// The drains at the start of the flow paths of the installation (all with null) that drain `roof`.
template <typename F>
void RoofForRoofDrains(const CDachflaeche* roof, const vxNetAnlage* installation, F&& take) {
  // Goes by the roof pointer of each drain and not by drainIds, which allows the drains to be
  // limited to one installation. Without an installation and without a net nothing is visited.
  const vxNetContainer* net = GetNetContainer();
  if (!installation && !net) return;
  const vxNetFliesswegArray& paths = installation ? installation->getFliesswege() : net->getFliesswege();
  for (INT_PTR i = 0; i < paths.GetSize(); ++i) {
    if (!paths[i] || !paths[i]->startsAtAblauf()) continue;
    auto* drain = dynamic_cast<AwAblaufEx*>(paths[i]->getStartBauteil());
    if (drain && drain->getRoofArea() == roof) take(*drain);
  }
}

}  // namespace

// Ordinary and emergency drains are both counted. Since each group can carry the full area, the
// sum can be larger than the roof itself.
double CDachflaeche::getConnectedArea(const vxNetAnlage* installation) const {
  double sum = 0.0;
  RoofForRoofDrains(this, installation, [&](AwAblaufEx& drain) { sum += drain.getConnectedArea(); });
  return sum;
}

// Adds the balanced flows of the ordinary drains, not the design flows that assignDesignFlows
// sets; comparing it with getRegenwasserabfluss shows whether the drains suffice.
double CDachflaeche::getEntwaesserungsleistung(const vxNetAnlage* installation) const {
  double sum = 0.0;
  RoofForRoofDrains(this, installation, [&](AwAblaufEx& drain) {
    if (!drain.isEmergencyDrain()) sum += drain.getBalancedFlow();
  });
  return sum;
}

double CDachflaeche::getNotentwaesserungsleistung(const vxNetAnlage* installation) const {
  double sum = 0.0;
  RoofForRoofDrains(this, installation, [&](AwAblaufEx& drain) {
    if (drain.isEmergencyDrain()) sum += drain.getBalancedFlow();
  });
  // Existing overflows are taken to carry the whole emergency flow: drains with 6 against a need
  // of 10 give 10. They belong to the roof and not to a pipe installation, so they count only in
  // the overall sum.
  if (!installation && overflowPresent && overflowCount > 0) sum = std::max(sum, getNotentwaesserungAbfluss());
  return sum;
}

// Groups equal names without regard to case and starts each line with a line break. The names A, B
// and a give "2 x a" and then "1 x B", because the list is worked off from its end.
CString CDachflaeche::getDrainListText(const vxNetAnlage* installation) const {
  CStringArray names;
  RoofForRoofDrains(this, installation, [&](AwAblaufEx& drain) { names.Add(drain.getDisplayName()); });
  CString text;
  while (names.GetSize() > 0) {
    const CString current = names[names.GetSize() - 1];
    int count = 0;
    // The loop runs backwards so that removals skip nothing. It removes at least the current name,
    // which lets the outer loop come to an end.
    for (INT_PTR i = names.GetSize() - 1; i >= 0; --i)
      if (names[i].CompareNoCase(current) == 0) {
        names.RemoveAt(i);
        ++count;
      }
    CString line;
    line.Format(L"\n%d x %s", count, current.GetString());
    text += line;
  }
  return text;
}

// Returns false for an unknown key without touching the attribute, so the roof can go on to the
// base class and the gutter to its own keys first.
bool CDachflaeche::fillRoofLabel(vxAttribute& attribute) const {
  const CString& key = attribute.key;
  if (key == L"VX_WW_ELEMENT_NAME" || key == L"BEZ") {
    attribute.setText(name);
  } else if (key == L"VX_WW_RAIN_AREA" || key == L"A") {
    attribute.setDouble(area, 2001, 1);
  } else if (key == L"VX_WW_RAIN_AREA_FACADE" || key == L"F") {
    attribute.setDouble(facadeArea, 2001, 1);
  } else if (key == L"VX_WW_FLOWRATE_RAIN" || key == L"Q") {
    attribute.setDouble(getRegenwasserabfluss(), 15003, 1);
  } else if (key == L"VX_WW_FLOWRATE_RAIN_CENTURY" || key == L"QNOT") {
    attribute.setDouble(getNotentwaesserungAbfluss(), 15003, 1);
  } else if (key == L"VX_WW_RAIN_COEFFICIENT" || key == L"C") {
    attribute.setDouble(c, 22003, 2);
  } else if (key == L"VX_WW_DESIGN_RAIN") {
    // The three rain intensities come straight from the settings; they are the same for every
    // roof.
    attribute.setDouble(ReadAwRainValues().design, 17001, 2);
  } else if (key == L"VX_WW_DESIGN_RAIN_OPENAREA") {
    attribute.setDouble(ReadAwRainValues().openArea, 17001, 2);
  } else if (key == L"VX_WW_DESIGN_RAIN_CENTURY") {
    attribute.setDouble(ReadAwRainValues().century, 17001, 2);
  } else {
    return false;
  }
  return true;
}

bool CDachflaeche::fillLabelAttribute(vxAttribute& attribute) {
  return fillRoofLabel(attribute) || vxNetBauteil::fillLabelAttribute(attribute);
}

namespace {

void RoofAddRoofRows(CLabelInfoArmaturList& list, const wchar_t* caption, int type, bool gutter) {
  LabelInfoArmatur* table = list.addNew();
  table->caption = TranslateModuleText(caption);
  table->classType = type;
  // The order matters: the first nine rows apply to both kinds, and the last five need the
  // gutter's measurements. A new row for both belongs before the slope row, and the 9 below must
  // then be raised.
  const AwLabelRow rows[] = {{L"@Label@Name", L"VX_WW_ELEMENT_NAME", 1},
                             {L"@Label@Abflussbeiwert", L"VX_WW_RAIN_COEFFICIENT", 1},
                             {L"@Label@Niederschlagsfläche", L"VX_WW_RAIN_AREA", 1},
                             {L"@Label@Niederschlagsfläche Fassade", L"VX_WW_RAIN_AREA_FACADE", 0},
                             {L"@Label@Regenwasserabfluss", L"VX_WW_FLOWRATE_RAIN", 1},
                             {L"@Label@Jahrhundertregenwasserabfluss", L"VX_WW_FLOWRATE_RAIN_CENTURY", 1},
                             {L"@Label@Berechnungsregenspende", L"VX_WW_DESIGN_RAIN", 0},
                             {L"@Label@Freiflächenregenspende", L"VX_WW_DESIGN_RAIN_OPENAREA", 0},
                             {L"@Label@Jahrhundertregenspende", L"VX_WW_DESIGN_RAIN_CENTURY", 0},
                             {L"@Label@Gefälle", L"VX_WW_SLOPE", 0},
                             {L"@Label@Neigungswinkel (Steg)", L"VX_WW_TILTANGLE", 0},
                             {L"@Label@Höhe", L"VX_WW_HEIGHT", 0},
                             {L"@Label@Länge", L"VX_WW_LENGTH", 0},
                             {L"@Label@Breite", L"VX_WW_WIDTH", 0}};
  const size_t count = gutter ? std::size(rows) : 9;
  for (size_t i = 0; i < count; ++i)
    table->addItem(LabelInfoItem(rows[i].shown, GetAwLabelUnitOfKey(rows[i].key), rows[i].key,
                                 TranslateModuleText(rows[i].caption)));
}

}  // namespace

CLabelInfoArmaturList& CDachflaeche::getLabelInfo() {
  // One list serves all roofs. Its captions are translated when it is filled, so they keep the
  // language of the first call.
  static CLabelInfoArmaturList list;
  if (list.GetSize() == 0) RoofAddRoofRows(list, L"@Label-Element@Dachfläche", AW_DACHFLAECHE, false);
  return list;
}

INT_PTR CDachflaeche::showPropertiesDialog(CWnd* parent) {
  return static_cast<int16_t>(RunDachflaecheDialog(*this, parent));
}

// ---- box gutter ----

CRinne::CRinne(const CString& id) : CDachflaeche(id, AW_RINNE) {}

vxNetBauteil* CreateRinne(const CString& id) { return new CRinne(id); }

// The function works in units a thousand times larger than the gutter's: a height of 300 is passed
// as 0.3, and a result of 0.075 comes back as 75.
double CRinne::getMinFreeboard() const { return 1000.0 * CEN12056T3::getMinFreibord(height / 1000.0); }

double CRinne::getUsableHeight() const { return height - getMinFreeboard(); }

// Differs from the flat roof in that it has ten leading reals and refuses only missing or
// non-finite ones; negative sizes are raised to 0 and not reported. Nothing is taken before all
// ten have been read.
bool CRinne::readRoofXData() {
  vxResbufList list;
  const vxResbuf* node = RoofRecordItems(m_id, L"KASTENRINNE", list);
  if (!node) return false;
  if (!RoofKind(node, vxResbufKind::Text)) {
    reportBadRecord();
    return false;
  }
  const CString readName = RoofTextOf(node);
  node = node->rbnext;
  double a = 0, cc = 0, hda = 0, r1 = 0, l = 0, b = 0, h = 0, alpha = 0, r2 = 0, i = 0;
  // r1 and r2 only hold the places of two items whose values are not used; the slope is the last
  // of the ten.
  if (!RoofReadReals(node, {&a, &cc, &hda, &r1, &l, &b, &h, &alpha, &r2, &i})) {
    reportBadRecord();
    return false;
  }
  name = readName;
  area = std::max(0.0, a);
  c = std::max(0.0, cc);
  overflowHeight = hda;
  length = std::max(0.0, l);
  width = std::max(0.0, b);
  height = std::max(0.0, h);
  tilt = alpha;
  slope = i;
  maxHeight = 0.0;
  facadeArea = 0.0;
  overflowCount = 1;
  overflowPresent = 0;
  // The façade area is optional, and the overflow count and flag are looked for only behind it.
  // Without it, all three keep the defaults set above.
  if (RoofKind(node, vxResbufKind::Real)) {
    facadeArea = std::isfinite(node->resval.rreal) ? std::max(0.0, node->resval.rreal) : 0.0;
    node = node->rbnext;
    if (RoofIsInt(node)) {
      overflowCount = std::max<int32_t>(0, RoofIntOf(node));
      node = node->rbnext;
      if (RoofIsInt(node)) {
        overflowPresent = RoofIntOf(node) != 0 ? 1 : 0;
        node = node->rbnext;
      }
    }
  }
  // Later items: the label handle, and the steep-roof flag this module appends.
  for (; node; node = node->rbnext) {
    if (node->restype == kXdHandle)
      takeLabelHandle(RoofTextOf(node));
    else if (RoofIsInt(node))
      steepRoof = RoofIntOf(node) != 0 ? 1 : 0;
  }
  // An overflow height below 55 or above the usable height is replaced by 55: with 150 of height
  // and 50 of freeboard, 120 exceeds the usable 100. This must follow the assignment of the
  // height, from which the usable height is calculated.
  if (overflowHeight < 55.0 || getUsableHeight() < overflowHeight) overflowHeight = 55.0;
  return true;
}

bool CRinne::writeRoofXData() {
  CADWrapper* cad = CadInterface::Get();
  if (!cad || m_id.IsEmpty()) return false;
  vxResbufList list;
  list.AddString(kXdAppName, L"Vexaro_DRE");
  list.AddString(kXdText, L"KASTENRINNE");
  list.AddString(kXdText, name);
  // The façade area stands as the eleventh real, where the reader expects its optional item. The
  // two 0.0 values fill the unused fourth and ninth places.
  for (double v : {area, c, overflowHeight, 0.0, length, width, height, tilt, 0.0, slope, facadeArea})
    list.AddDouble(kXdReal, v);
  list.AddLong(kXdLong, overflowCount);
  list.AddLong(kXdLong, overflowPresent);
  list.AddLong(kXdLong, steepRoof);
  return cad->setXData(m_id, list);
}

int CRinne::assignDrains() { return assignDrains(RoofDrainIndex(NetworkDrains())); }

// A gutter has an axis instead of an outline, and a drain belongs to it when it lies on that axis.
// The record is read first because its height and length are needed to get the axis. Without an
// axis of exactly two points the former one is kept and the result is 0.
int CRinne::assignDrains(const RoofDrainIndex& index) {
  drainIds.RemoveAll();
  readRoofXData();
  CADWrapper* cad = CadInterface::Get();
  if (!cad || m_id.IsEmpty()) return 0;
  const double unit = AwDrawingUnit();
  vxBasePoint3d at{0, 0, 0};
  if (cad->getObjectPosition(m_id, at)) position = at;
  vxBasePoint3dArray axis;
  if (!cad->getBlockContours(m_id, axis, true, height * unit, length * unit) || axis.GetSize() != 2) return 0;
  axisStart = axis[0];
  axisEnd = axis[1];
  double minX, minY, maxX, maxY;
  RoofBox(axis, minX, minY, maxX, maxY);
  std::vector<AwAblaufEx*> candidates;
  index.query(minX, minY, maxX, maxY, candidates);
  // The drain must lie on the axis in height as well. Unlike a flat roof, the gutter takes a drain
  // over from another roof without a report, and takeDrain removes it there.
  for (AwAblaufEx* drain : candidates)
    if (IsPointOnSegment(axisStart, axisEnd, drain->getInsertionPoint())) takeDrain(drain);
  return static_cast<int>(drainIds.GetSize());
}

// The keys shared with the roofs are tried first, then the gutter's own measurements, and the base
// class last.
bool CRinne::fillLabelAttribute(vxAttribute& attribute) {
  if (fillRoofLabel(attribute)) return true;
  const CString& key = attribute.key;
  if (key == L"VX_WW_HEIGHT" || key == L"H")
    attribute.setDouble(height, 1004, 0);
  else if (key == L"VX_WW_LENGTH" || key == L"L")
    attribute.setDouble(length, 1004, 0);
  else if (key == L"VX_WW_WIDTH" || key == L"B")
    attribute.setDouble(width, 1004, 0);
  else if (key == L"VX_WW_SLOPE" || key == L"I")
    attribute.setDouble(slope, 24001, 1);
  else if (key == L"VX_WW_TILTANGLE" || key == L"ALPHA")
    attribute.setDouble(tilt, 23001, 1);
  else
    return vxNetBauteil::fillLabelAttribute(attribute);
  return true;
}

CLabelInfoArmaturList& CRinne::getLabelInfo() {
  static CLabelInfoArmaturList list;
  if (list.GetSize() == 0) RoofAddRoofRows(list, L"@Label-Element@Innenliegende Kastenrinne", AW_RINNE, true);
  return list;
}

INT_PTR CRinne::showPropertiesDialog(CWnd* parent) { return static_cast<int16_t>(RunRinneDialog(*this, parent)); }
