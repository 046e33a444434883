// Connection points of components through the connection table: the media
// of attributes and 3D connections, free points and sockets, run ends, and
// pipe runs followed through components.
#include <algorithm>
#include <cwctype>
#include <map>
#include <set>
#include <unordered_set>

#include "VexaroKDUI/MediaKeyTable.h"
#include "VexaroKDUI/SgTypes.h"
#include "arx/dbents.h"
#include "base3d/objects/VxAnschluss.h"
#include "base3d/objects/vxDbConnectedObject.h"
#include "cadcommon/Curves.h"
#include "cadcommon/Entities.h"

namespace {

// The length is checked first, so a string shorter than the prefix is no match.
bool BeginsWith(const CString& s, const wchar_t* prefix, bool noCase) {
  const size_t n = std::wcslen(prefix);
  if (static_cast<size_t>(s.GetLength()) < n) return false;
  const CString head = s.Left(static_cast<int>(n));
  return noCase ? head.CompareNoCase(prefix) == 0 : head == prefix;
}

// One cache for the whole process, keyed by block name. It may hold just those answers that follow
// from the name alone.
std::map<std::wstring, bool>& RunEndCache() {
  static std::map<std::wstring, bool> cache;
  return cache;
}

}  // namespace

// The tag decides first. A plain port is refined by its text, read as a tag prefix and then as a
// medium key: a port with the text "TWK" gets the bits of that medium plus kPort. An unknown text,
// or one that yields the heating group as a whole, leaves it a plain port.
int CMediaKeyTable::PipeTypeOfAttribute(const AcDbAttribute* a) const {
  if (!a) return 0;
  const int t = PipeTypeOfTag(a->tag().c_str());
  if (t != ConnTypes::kPort) return t;
  // The text names a tag prefix or a medium key ("TWK").
  const std::wstring text = a->textString();
  int u = PipeTypeOfTag(text.c_str());
  if (u == 0) u = PipeTypeOfMedium(text.c_str());
  if (u == 0 || u == ConnTypes::kHeatingGroup) return ConnTypes::kPort;
  return u | ConnTypes::kPort;
}

// The type comes from m_attributeTypes if PipeTypeOfBlock has stored it, otherwise it is worked
// out on the spot without being stored.
bool CMediaKeyTable::ReadAttrData(const AcDbObjectId& attribute, ConnTypes::tAttrData& out) const {
  AcDbAttribute* a = nullptr;
  if (acdbOpenObject(a, attribute, AcDb::kForRead) != Acad::eOk || !a) return false;
  out.id = attribute;
  const auto cached = m_attributeTypes.find(attribute);
  out.type = cached != m_attributeTypes.end() ? cached->second : PipeTypeOfAttribute(a);
  const std::wstring tag = a->tag();
  // The third character of the tag marks a socket point: "XXA1" is one, "XX1" is not. The size
  // test keeps shorter tags from being read past their end.
  out.isSocketPoint = tag.size() > 2 && tag[2] == L'A' ? 1 : 0;
  out.position = a->position();
  out.tag = tag.c_str();
  a->close();
  return true;
}

// The type of a block is the union of the types of its attributes. Both levels are cached on the
// way: each attribute for ReadAttrData and the total for PipeTypeOfEntity.
int CMediaKeyTable::PipeTypeOfBlock(const AcDbBlockReference* ref) {
  if (!ref) return 0;
  int total = 0;
  for (const AcDbObjectId& id : ref->attributeIds()) {
    AcDbAttribute* a = nullptr;
    if (acdbOpenObject(a, id, AcDb::kForRead) != Acad::eOk || !a) continue;
    const int t = PipeTypeOfAttribute(a);
    a->close();
    m_attributeTypes[id] = t;
    total |= t;
  }
  m_entityTypes[ref->objectId()] = total;
  return total;
}

// Appends to the list and returns its full size, including what was in it before.
// GetConnectionPoints clears it first, so there the result is the number of matches.
int CMediaKeyTable::GetBlockConnections(const AcDbBlockReference* ref, int wanted, int acceptPorts,
                                        PointList& list) const {
  if (!ref) return -1;
  for (const AcDbObjectId& id : ref->attributeIds()) {
    ConnTypes::tAttrData point;
    if (ReadAttrData(id, point) && PipeTypeMatches(wanted, point.type, acceptPorts, 1)) list.push_back(point);
  }
  return static_cast<int>(list.size());
}

int CMediaKeyTable::PipeTypeOfConnection(const VxAnschlussBauteilData& data) {
  const CString t = data.getBerechnungsTyp(), u = data.getVerwendung();
  int result = 0;
  // The type "UDF" is settled here: a port, or nothing at all for the use "SWP". Neither the tag
  // lookup nor the words below are tried for it.
  if (!t.IsEmpty() && t == L"UDF") return u != L"SWP" ? ConnTypes::kPort : 0;
  if (!t.IsEmpty()) {
    const CMediaKeyTable* table = GetMediaKeyTable();
    // The first two characters are looked up like an attribute tag, so 3D connections and block
    // attributes share one set of types.
    result = table ? table->PipeTypeOfTag(t.Left(2).GetString()) : 0;
  }
  if (result == 0 && !u.IsEmpty()) {
    // The use decides when the calculation type is empty or unknown: "Eingang", the inlet, counts
    // as supply and "Ausgang", the outlet, as return.
    if (u.Find(L"Eingang") >= 0) return ConnTypes::kSupply;
    if (u.Find(L"Ausgang") >= 0) return ConnTypes::kReturn;
  }
  return result;
}

int CMediaKeyTable::PipeTypeOfConnectedObject(const vxDbConnectedObject* object) {
  if (!object) return 0;
  int total = 0;
  for (int i = 0; i < object->getAnschlussCount(); ++i)
    if (const VxAnschluss* c = object->getAnschluss(i)) total |= PipeTypeOfConnection(*c);
  m_entityTypes[object->objectId()] = total;
  return total;
}

// Fills in no attribute id, so such a point cannot be marked in the occupied table. A position at
// the origin is taken as no usable connection and gives false, although out has been filled by
// then.
bool CMediaKeyTable::ReadConnectionData(const VxAnschluss* connection, ConnTypes::tAttrData& out) {
  if (!connection) return false;
  out.type = PipeTypeOfConnection(*connection);
  out.position = connection->getPosition();
  out.connection = const_cast<VxAnschluss*>(connection);
  return !out.position.isEqualTo(AcGePoint3d::kOrigin);
}

int CMediaKeyTable::GetObjectConnections(const vxDbConnectedObject* object, int wanted, int acceptPorts,
                                         PointList& list) const {
  if (!object) return static_cast<int>(list.size());
  for (int i = 0; i < object->getAnschlussCount(); ++i) {
    ConnTypes::tAttrData point;
    if (ReadConnectionData(object->getAnschluss(i), point) && PipeTypeMatches(wanted, point.type, acceptPorts, 1))
      list.push_back(point);
  }
  return static_cast<int>(list.size());
}

// Types are cached by id. An entity that cannot be opened, or is neither a block nor a connected
// object, gives 0 and is not cached, so it is looked at again on the next call.
int CMediaKeyTable::PipeTypeOfEntity(const AcDbObjectId& entity) {
  const auto cached = m_entityTypes.find(entity);
  if (cached != m_entityTypes.end()) return cached->second;
  AcDbEntity* e = nullptr;
  if (acdbOpenObject(e, entity, AcDb::kForRead) != Acad::eOk || !e) return 0;
  int t = 0;
  if (const AcDbBlockReference* ref = AcDbBlockReference::cast(e))
    t = PipeTypeOfBlock(ref);
  else if (const vxDbConnectedObject* o = vxDbConnectedObject::cast(e))
    t = PipeTypeOfConnectedObject(o);
  e->close();
  return t;
}

// Block attributes and 3D connections end up in the same kind of list. The result is -1 if the
// entity cannot be opened or has another class, and 0 if it was read but nothing matched.
int CMediaKeyTable::GetConnectionPoints(const AcDbObjectId& entity, int wanted, int acceptPorts,
                                        PointList& list) const {
  list.clear();
  list.reserve(3);
  AcDbEntity* e = nullptr;
  if (acdbOpenObject(e, entity, AcDb::kForRead) != Acad::eOk || !e) return -1;
  int n = -1;
  if (const AcDbBlockReference* ref = AcDbBlockReference::cast(e))
    n = GetBlockConnections(ref, wanted, acceptPorts, list);
  else if (const vxDbConnectedObject* o = vxDbConnectedObject::cast(e))
    n = GetObjectConnections(o, wanted, acceptPorts, list);
  e->close();
  return n;
}

bool CMediaKeyTable::FindConnectionPointByTag(const AcDbObjectId& entity, const wchar_t* tag,
                                              ConnTypes::tAttrData& out) const {
  if (!tag) return false;
  PointList points;
  GetConnectionPoints(entity, 0, 1, points);
  // The tag must match in case here, while FindAttrDataByTag ignores case.
  for (const ConnTypes::tAttrData& p : points)
    if (p.tag == tag) {
      out = p;
      return true;
    }
  return false;
}

int CMediaKeyTable::FindAttrDataByTag(const PointList& list, const wchar_t* tag) {
  if (!tag) return -1;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].tag.CompareNoCase(tag) == 0) return static_cast<int>(i);
  return -1;
}

void CMediaKeyTable::SetOccupied(const ConnTypes::tAttrData& point, int state) {
  if (point.id.isNull()) return;
  if (state != 0) {
    m_occupied[point.id] = state;
    return;
  }
  const auto it = m_occupied.find(point.id);
  if (it != m_occupied.end()) it->second = 0;
  const auto socket = m_sockets.find(point.id);
  // Releasing a socket point also releases the points of the socket on it, because a route ends at
  // those and ConnectPoints marks them.
  if (point.isSocketPoint && socket != m_sockets.end()) {
    PointList points;
    GetConnectionPoints(socket->second, ConnTypes::kWaterGroup, 0, points);
    for (const ConnTypes::tAttrData& q : points) SetOccupied(q, 0);
  }
}

// Frees the connection point at which the curve ends. The first point found at either end is
// released and the search stops there.
void CMediaKeyTable::ReleaseAtCurve(const AcDbObjectId& entity, const AcDbObjectId& curve) {
  tCurve c;
  if (!c.Read(curve)) return;
  const AcGePoint3d s = c.points.front(), e = c.points.back();
  PointList points;
  GetConnectionPoints(entity, ConnTypes::kAny, 1, points);
  // Counted by index because the list grows inside the loop: points of sockets are appended and
  // then visited as well, which would invalidate iterators.
  for (size_t i = 0; i < points.size(); ++i) {
    const auto socket = m_sockets.find(points[i].id);
    if (points[i].isSocketPoint && socket != m_sockets.end()) {
      PointList more;
      GetConnectionPoints(socket->second, ConnTypes::kWaterGroup, 0, more);
      points.insert(points.end(), more.begin(), more.end());
    }
  }
  for (const ConnTypes::tAttrData& p : points)
    if (p.position.isEqualTo(s) || p.position.isEqualTo(e)) {
      m_occupied.erase(p.id);
      return;
    }
}

// A point that carries a socket is replaced by the free points of that socket and does not appear
// itself. The entity may also be a single attribute, which is handled after the lookup as a
// component has found no points.
int CMediaKeyTable::GetFreeConnectionPoints(const AcDbObjectId& entity, int wanted, int acceptPorts,
                                            PointList& out) const {
  out.clear();
  out.reserve(3);
  // A ring is supplied by cold and hot, so points of either kind will do.
  if (wanted == ConnTypes::kRing) wanted = ConnTypes::kCold | ConnTypes::kHot;
  PointList points;
  GetConnectionPoints(entity, wanted, acceptPorts, points);
  if (!points.empty()) {
    for (const ConnTypes::tAttrData& p : points) {
      const auto socket = m_sockets.find(p.id);
      if (socket != m_sockets.end()) {
        PointList inner;
        GetConnectionPoints(socket->second, wanted, 0, inner);
        for (const ConnTypes::tAttrData& q : inner)
          if (!m_occupied.count(q.id)) out.push_back(q);
      } else if (!m_occupied.count(p.id)) {
        out.push_back(p);
      }
    }
    return static_cast<int>(out.size());
  }
  // A component without a circulation point is connected at its hot points. The second call asks
  // for kHot and so cannot come back here.
  if (wanted == ConnTypes::kCirculation) return GetFreeConnectionPoints(entity, ConnTypes::kHot, acceptPorts, out);
  AcDbAttribute* a = nullptr;
  if (acdbOpenObject(a, entity, AcDb::kForRead) != Acad::eOk || !a) return 0;
  a->close();
  const auto socket = m_sockets.find(entity);
  // The socket on the attribute takes its place, and its points are searched like those of any
  // block.
  if (socket != m_sockets.end()) return GetFreeConnectionPoints(socket->second, wanted, acceptPorts, out);
  ConnTypes::tAttrData point;
  if (!ReadAttrData(entity, point)) return 0;
  out.push_back(point);
  return static_cast<int>(out.size());
}

bool CMediaKeyTable::IsRunEndBlock(const AcDbObjectId& reference) const {
  const CString name = BlockNameOf(reference);
  std::map<std::wstring, bool>& cache = RunEndCache();
  const auto cached = cache.find(name.str());
  if (cached != cache.end()) return cached->second;
  // For this block the answer depends on the extended data of the single reference, not on the
  // name. It returns before the cache is written, otherwise the first reference would decide for
  // the rest.
  if (name == L"H_701") {
    AcDbObject* o = nullptr;
    if (acdbOpenObject(o, reference, AcDb::kForRead) != Acad::eOk || !o) return false;
    resbuf* xdata = o->xData(L"VEXARO");
    o->close();
    const bool has = xdata != nullptr;
    // The list returned by xData belongs to the caller and has to be released.
    if (xdata) acutRelRb(xdata);
    return has;
  }
  bool end = false;
  for (const wchar_t* p : {L"FIT_T", L"FIT_KT", L"V_HK_", L"FBHVVL"})
    if (BeginsWith(name, p, false)) end = true;
  for (const wchar_t* p : {L"X_THERME", L"X_KESSEL", L"VV_"})
    if (BeginsWith(name, p, true)) end = true;
  for (const wchar_t* n : {L"H_1105",      L"H_WTe",       L"H_PUMPE",     L"H_PUMP2",     L"H_1320",      L"H_STRV",
                           L"H_DIFFREG_A", L"H_DIFFREG_B", L"H_MISCHER_A", L"H_MISCHER_B", L"S_VALVE_HAE", L"S_460",
                           L"S_12",        L"G_GZE",       L"G_GZZ",       L"G_GS",        L"G_AH_GS",     L"G_AEH_GS",
                           L"G_DRG",       L"G_DRG_GS",    L"G_HAE_TRF",   L"FIT_DA45"})
    if (name == n) end = true;
  for (const wchar_t* n : {L"Dose", L"pex_starr", L"H_426", L"G_NWW", L"S_491", L"S_4212"})
    if (name.CompareNoCase(n) == 0) end = true;
  cache[name.str()] = end;
  return end;
}

// Finds where a run leaves the component it entered at arrival. With two ports it is the other
// one; with more it is the first other port at which an indexed line ends. With fewer, only a run
// of kind 1 goes on, from supply to return.
bool CMediaKeyTable::GetOppositeConnection(const AcDbObjectId& component, const AcDbObjectId& arrival,
                                           const tPipeRun& run, ConnTypes::tAttrData& out) const {
  PointList ports;
  GetConnectionPoints(component, ConnTypes::kPort, 0, ports);
  if (ports.size() == 2) {
    if (ports[0].id == arrival) {
      out = ports[1];
      return true;
    }
    if (ports[1].id == arrival) {
      out = ports[0];
      return true;
    }
    // Two ports, but the run came in at neither of them, so there is no opposite side.
    return false;
  }
  if (ports.size() > 2) {
    for (const ConnTypes::tAttrData& p : ports) {
      AcDbObjectId line;
      if (p.id != arrival && m_lineEnds.Lookup(p.position, line)) {
        out = p;
        return true;
      }
    }
    return false;
  }
  if (run.kind != 1) return false;
  PointList supply, ret;
  GetConnectionPoints(component, ConnTypes::kSupply, 0, supply);
  GetConnectionPoints(component, ConnTypes::kReturn, 0, ret);
  if (supply.empty() || ret.empty()) return false;
  out = ret.front();
  return true;
}

// Walks from curve to curve: the curve at the point, its far end, the component there, the
// opposite connection and on from that. True means the run came to a proper end, false that the
// trail was lost. Curves collected up to then stay in the run in both cases.
bool CMediaKeyTable::FollowLineRun(const AcGePoint3d& start, tPipeRun& run, bool atEnd) {
  AcGePoint3d from = start;
  // Each pass follows one curve; a curve met again ends the walk, so a
  // closed run ends after one round.
  for (size_t guard = 0; guard <= run.curves.size() + m_lineEnds.GetCount(); ++guard) {
    AcDbObjectId line;
    if (!m_lineEnds.Lookup(from, line)) return false;
    tCurve curve;
    if (!curve.Read(line)) return false;
    const LineUtils::ELineEdge edge = curve.GetEdgeAtPoint(from, PointTolerance().equalPoint());
    const LineUtils::ELineEdge opposite = LineUtils::GetOppLineEdge(edge);
    // The curve found by the index does not end at this point within the tolerance, so it has no
    // far end to go to.
    if (opposite == LineUtils::eNoEdge) return false;
    const AcGePoint3d q = curve.GetEdgePoint(opposite);
    if (std::find(run.curves.begin(), run.curves.end(), line) != run.curves.end()) return true;
    run.AddCurve(line, atEnd);
    AcDbObjectId attribute;
    // Without a connection point at the far end, a line that touches it directly is still taken
    // into the run, and the walk stops with it.
    if (!m_attributePoints.Lookup(q, attribute)) {
      AcDbObjectId next;
      FindLineEndingAt(next, q, line);
      if (next.isNull()) return false;
      run.AddCurve(next, atEnd);
      return true;
    }
    const AcDbObjectId block = GetAttributeOwner(attribute);
    if (block.isNull()) return false;
    ConnTypes::tAttrData n;
    // The curve leading up to the component is already in the run; a run end or a component
    // without a way out just stops the walk.
    if (IsRunEndBlock(block) || !GetOppositeConnection(block, attribute, run, n)) return true;
    from = n.position;
  }
  return true;
}

// Grows the run from its start curve in both directions. What lies before the first point is put
// in front and what lies behind the last point at the back: from L2 with L1 before and L3 behind,
// the curves become L1, L2, L3.
bool CMediaKeyTable::CollectLineRun(tPipeRun& run) {
  tCurve curve;
  if (!curve.Read(run.startCurve)) return false;
  run.AddCurve(run.startCurve, true);
  const AcGePoint3d ends[2] = {curve.points.front(), curve.points.back()};
  for (int i = 0; i < 2; ++i) {
    AcDbObjectId attribute;
    if (!m_attributePoints.Lookup(ends[i], attribute)) continue;
    const AcDbObjectId block = GetAttributeOwner(attribute);
    ConnTypes::tAttrData n;
    // The result is ignored because a trail that is lost still leaves the curves found so far.
    if (!block.isNull() && !IsRunEndBlock(block) && GetOppositeConnection(block, attribute, run, n))
      FollowLineRun(n.position, run, i == 1);
  }
  return true;
}

// Continues a list of curves from p. Those already in ids count as visited and stop the walk. If
// no line ends at p, ids is left as it was.
bool CMediaKeyTable::TracePath(const AcGePoint3d& p, AcDbObjectIdArray& ids, int atEnd) {
  tPipeRun run;
  run.curves = ids;
  AcDbObjectId line;
  if (!m_lineEnds.Lookup(p, line)) return false;
  FollowLineRun(p, run, atEnd != 0);
  ids = run.curves;
  return true;
}

bool CMediaKeyTable::GrowSection(SG::tSection& section) {
  tPipeRun run;
  run.startCurve = section.MainLine;
  if (!CollectLineRun(run)) return false;
  section.LineIds = run.curves;
  return true;
}

// An indexed end is open if it lies on one of the given layers, no connection point is there and
// no other curve ends within the tolerance. The first pass gathers the ends of the curves, the
// second tests each indexed point against them.
void CMediaKeyTable::CollectOpenLineEnds(const AcDbObjectIdArray& layers, std::vector<AcGePoint3d>& out) const {
  // The ends of the straight segments of the indexed curves, by x, so that
  // the ends near a point are a short range.
  struct End {
    double x;
    AcGePoint3d p;
    AcDbObjectId id;
  };
  std::vector<End> ends;
  const std::vector<std::uint32_t> order = m_lineEnds.HashOrder();
  // The curves read, by handle (all of one drawing).
  std::unordered_set<std::uint64_t> read;
  read.reserve(order.size());
  m_lineEnds.ForEachIn(order, [&](const AcGePoint3d&, const AcDbObjectId& id) {
    tLineSeg s;
    // A curve can be indexed at more than one point; the set lets it be read and listed once.
    if (!read.insert(id.handle().value()).second || !s.Read(id)) return;
    ends.push_back({s.start.x, s.start, id});
    ends.push_back({s.end.x, s.end, id});
  });
  std::sort(ends.begin(), ends.end(), [](const End& l, const End& r) { return l.x < r.x; });
  const double tol = PointTolerance().equalPoint();
  m_lineEnds.ForEachIn(order, [&](const AcGePoint3d& p, const AcDbObjectId& curve) {
    AcDbObjectId attribute;
    if (m_attributePoints.Lookup(p, attribute)) return;
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, curve, AcDb::kForRead) != Acad::eOk || !e) return;
    const AcDbObjectId layer = e->layerId();
    e->close();
    if (std::find(layers.begin(), layers.end(), layer) == layers.end()) return;
    // The search starts at the first end with x not below p.x - tol and stops beyond p.x + tol.
    // With p.x at 5 and a tolerance of 0.1 just the ends from 4.9 to 5.1 are measured in full.
    auto it = std::lower_bound(ends.begin(), ends.end(), p.x - tol, [](const End& l, double x) { return l.x < x; });
    // The curve's own ends are left out, or it would close itself.
    for (; it != ends.end() && it->x <= p.x + tol; ++it)
      if (it->id != curve && it->p.distanceTo(p) <= tol) return;
    out.push_back(p);
  });
}
