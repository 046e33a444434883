// The connection table: key maps, the caches of a drawing run and the
// point indexes over model space; the medium key of a layer.
#include "VexaroKDUI/MediaKeyTable.h"

#include <algorithm>
#include <cmath>
#include <cwctype>
#include <new>

#include "VexaroKDUI/App.h"
#include "arx/dbents.h"
#include "base3d/framework/vxFrameworkManager.h"
#include "base3d/framework/vxLayerPartManagers.h"
#include "base3d/framework/vxLayerPartRecords.h"
#include "cadcommon/Curves.h"
#include "cadcommon/Entities.h"
#include "cadcommon/VexaroVars.h"

namespace {

// Shared by every point index: a change alters what counts as equal in indexes already filled, and
// each adapts its cubes at its next lookup.
AcGeTol g_pointTol;
// Divisor in HashKey. Entries keep the key computed when they were added, so changing this on a
// filled index would mix keys of two scales in one ordering.
double g_hashQuantum = 1.0;

CMediaKeyTable* g_table = nullptr;

}  // namespace

// Points up to half a drawing unit apart count as one: with a unit of 1 the tolerance is 0.5 and
// the hash divisor 1.
void SetPointTolerance(double drawingUnit) {
  g_pointTol.setEqualPoint(drawingUnit / 2.0);
  g_hashQuantum = drawingUnit;
}

const AcGeTol& PointTolerance() { return g_pointTol; }

// The key only orders entries; lookups go through the cubes, so two points may share a key. With a
// divisor of 1, (1, 0, 0) gives 11.11 * 100 = 1111; with 10 it gives 111.1, cut to 111.
std::int64_t CPointIndex::HashKey(const AcGePoint3d& p) {
  const double q = g_hashQuantum != 0.0 ? g_hashQuantum : 1.0;
  const double h = (p.y * 73.79 + p.x * 11.11 + p.z * 107.17) * 100.0 / q;
  // Rounding to two decimals first keeps floating-point noise just below a whole number from being
  // cut to the next lower key.
  const double rounded = std::floor(h * 100.0 + 0.5) / 100.0;
  // Converting NaN, infinity or a value beyond 64 bits to an integer is undefined, so such points
  // share key 0.
  if (!std::isfinite(rounded) || std::fabs(rounded) > 9.0e18) return 0;
  return static_cast<std::int64_t>(rounded);
}

void CPointIndex::RemoveAll() {
  m_entries.clear();
  m_cubes.Clear();
  m_outside.clear();
  // A side of zero makes the next Fit choose a new one.
  m_side = 0.0;
}

// Cubes are centred on the multiples of their side, so that a flat drawing's points (z = 0)
// lie in the middle of theirs.
bool CPointIndex::CubeOf(const AcGePoint3d& p, double by, Cube& cube) const {
  // Small enough that the conversions below and the difference of two cube numbers both stay
  // within 64 bits.
  constexpr double kFarthest = 4.0e18;  // cubes from the origin, inside 64 bits
  // With a side of 4, cube 0 covers -2 up to but not including 2: 1.9 gives floor(0.975) = 0 and 2
  // gives 1. Fit must have set m_side, or this divides by zero.
  const double x = std::floor((p.x + by) / m_side + 0.5), y = std::floor((p.y + by) / m_side + 0.5),
               z = std::floor((p.z + by) / m_side + 0.5);
  // Written as a negated "less than" so that NaN, which fails every comparison, is turned away
  // too.
  if (!(std::fabs(x) < kFarthest && std::fabs(y) < kFarthest && std::fabs(z) < kFarthest)) return false;
  cube = {static_cast<std::int64_t>(x), static_cast<std::int64_t>(y), static_cast<std::int64_t>(z)};
  return true;
}

// Smaller key first, then the earlier entry, so that no two different entries tie.
bool CPointIndex::Before(std::uint32_t a, std::uint32_t b) const {
  return m_entries[a].key != m_entries[b].key ? m_entries[a].key < m_entries[b].key : a < b;
}

// Keeps the nearest entry within tolerance. Equal distances are settled by Before, which makes the
// result independent of the order in which cubes and chains are visited.
void CPointIndex::Consider(const AcGePoint3d& p, std::uint32_t i, std::uint32_t& best, double& bestDistance) const {
  const Entry& e = m_entries[i];
  if (!p.isEqualTo(e.point, g_pointTol)) return;
  const double d = p.distanceTo(e.point);
  if (best != kNone && (d > bestDistance || (d == bestDistance && !Before(i, best)))) return;
  best = i;
  bestDistance = d;
}

size_t CPointIndex::CubeTable::Hash(const Cube& c) {
  std::uint64_t h = static_cast<std::uint64_t>(c.x) * 0x9E3779B97F4A7C15ull;
  h ^= static_cast<std::uint64_t>(c.y) * 0xC2B2AE3D27D4EB4Full + (h << 6) + (h >> 2);
  h ^= static_cast<std::uint64_t>(c.z) * 0x165667B19E3779F9ull + (h << 6) + (h >> 2);
  // The table takes only the low bits of the hash, so the high bits are folded down into them.
  h ^= h >> 29;
  h *= 0xBF58476D1CE4E5B9ull;
  return static_cast<size_t>(h ^ (h >> 32));
}

// Gives the newest entry of a cube, the head of its chain. Probing ends at the first empty slot;
// Claim keeps at least half the slots free, so there is one.
std::uint32_t CPointIndex::CubeTable::Last(const Cube& c) const {
  if (m_slots.empty()) return kNone;
  const size_t mask = m_slots.size() - 1;
  for (size_t i = Hash(c) & mask;; i = (i + 1) & mask) {
    const Slot& s = m_slots[i];
    if (s.last == kNone || s.cube == c) return s.last;
  }
}

// Finds or creates the slot of a cube. The caller must store an entry index in the result at once:
// a slot still holding kNone counts as empty although m_taken includes it. The reference dies when
// the table next grows.
std::uint32_t& CPointIndex::CubeTable::Claim(const Cube& c) {
  // With 64 slots the 33rd cube triggers growth, since 2 * 33 exceeds 64. An empty table grows
  // here as well, before the mask is formed.
  if (2 * (m_taken + 1) > m_slots.size()) Grow();
  const size_t mask = m_slots.size() - 1;
  for (size_t i = Hash(c) & mask;; i = (i + 1) & mask) {
    Slot& s = m_slots[i];
    if (s.last == kNone) {
      s.cube = c;
      ++m_taken;
      return s.last;
    }
    if (s.cube == c) return s.last;
  }
}

void CPointIndex::CubeTable::Grow() {
  // Starting at 64 and doubling keeps the size a power of two, which the masks rely on.
  std::vector<Slot> old(std::max<size_t>(64, 2 * m_slots.size()));
  old.swap(m_slots);
  const size_t mask = m_slots.size() - 1;
  for (const Slot& s : old) {
    if (s.last == kNone) continue;
    // Old slots hold distinct cubes, so any free slot on the probe path will do without comparing.
    // m_taken stays as it is.
    size_t i = Hash(s.cube) & mask;
    while (m_slots[i].last != kNone) i = (i + 1) & mask;
    m_slots[i] = s;
  }
}

void CPointIndex::CubeTable::Clear() {
  m_slots.clear();
  m_taken = 0;
}

// Const because Find may rebuild the cubes through Fit. Points without a cube go to a separate
// list that each cube lookup also scans.
void CPointIndex::AddToCube(std::uint32_t i) const {
  Cube cube;
  if (!CubeOf(m_entries[i].point, 0.0, cube)) {
    m_outside.push_back(i);
    return;
  }
  std::uint32_t& last = m_cubes.Claim(cube);
  // The old head must be linked before it is overwritten. If entries 0 and 3 share a cube, the
  // slot holds 3, entry 3 points to 0, and entry 0 ends the chain with kNone.
  m_entries[i].next = last;
  last = i;
}

// Matches the cube side to the current tolerance and refiles all entries when it has drifted too
// far. A tolerance of 0.5 asks for a side of 4, which is then kept while the tolerance stays
// between 0.125 and 2.
void CPointIndex::Fit() const {
  const double tolerance = g_pointTol.equalPoint();
  // Not below a millionth of a unit, so that a tiny tolerance (as before the drawing's unit is
  // known) leaves the points in cubes: any side serves the points that must be (nearly) equal.
  constexpr double kSmallest = 1.0e-6;
  const double side = std::isfinite(tolerance) ? std::max(8.0 * tolerance, kSmallest) : 1.0;
  // Up to four times the side either way a lookup reads at most two cubes along an axis.
  if (m_side > 0.0 && side <= 4.0 * m_side && side >= m_side / 4.0) return;
  m_side = side;
  m_cubes.Clear();
  m_outside.clear();
  for (std::uint32_t i = 0; i < m_entries.size(); ++i) AddToCube(i);
}

// Returns the index of the nearest entry within tolerance, or kNone.
std::uint32_t CPointIndex::Find(const AcGePoint3d& p) const {
  std::uint32_t best = kNone;
  double bestDistance = 0.0;
  // Must run even on an empty index: Set relies on it for the cube side before it files the first
  // point.
  Fit();
  if (m_entries.empty()) return best;
  const double tolerance = g_pointTol.equalPoint();
  Cube low, high;
  // The cubes the tolerance reaches; every entry when they are many (a tolerance grown far past
  // the cubes since the first point) or the point lies too far out.
  const bool cubes = CubeOf(p, -tolerance, low) && CubeOf(p, tolerance, high) && high.x - low.x < 3 &&
                     high.y - low.y < 3 && high.z - low.z < 3;
  if (!cubes) {
    for (std::uint32_t i = 0; i < m_entries.size(); ++i) Consider(p, i, best, bestDistance);
    return best;
  }
  // A point near a cube's border can match one in the next cube. With side 4 and tolerance 0.5, x
  // = 1.8 reaches from 1.3 to 2.3 and so reads cubes 0 and 1.
  for (std::int64_t x = low.x; x <= high.x; ++x)
    for (std::int64_t y = low.y; y <= high.y; ++y)
      for (std::int64_t z = low.z; z <= high.z; ++z) {
        for (std::uint32_t i = m_cubes.Last(Cube{x, y, z}); i != kNone; i = m_entries[i].next)
          Consider(p, i, best, bestDistance);
      }
  for (std::uint32_t i : m_outside) Consider(p, i, best, bestDistance);
  return best;
}

// On a match only the id changes; the stored point stays where it was first set. With tolerance
// 0.5, setting x = 0 and then 0.4 leaves one entry at 0, and a later 0.8 gets its own.
void CPointIndex::Set(const AcGePoint3d& p, const AcDbObjectId& id) {
  if (const std::uint32_t found = Find(p); found != kNone) {
    m_entries[found].id = id;
    return;
  }
  m_entries.push_back(Entry{p, id, HashKey(p), kNone});
  AddToCube(static_cast<std::uint32_t>(m_entries.size() - 1));
}

// Gives entry indexes in the order of Before and leaves the entries alone, since the chains refer
// to them by position.
std::vector<std::uint32_t> CPointIndex::HashOrder() const {
  std::vector<std::uint32_t> order(m_entries.size());
  for (std::uint32_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [this](std::uint32_t a, std::uint32_t b) { return Before(a, b); });
  return order;
}

// Leaves id untouched when no entry is within tolerance.
bool CPointIndex::Lookup(const AcGePoint3d& p, AcDbObjectId& id) const {
  const std::uint32_t found = Find(p);
  if (found == kNone) return false;
  id = m_entries[found].id;
  return true;
}
bool PipeTypeMatches(int wanted, int have, int acceptPorts, int ringTakesCold) {
  // One shared bit is enough: wanted 0x1 matches 0x30003. The equality test matters when both are
  // 0.
  if (wanted == have || (have & wanted) != 0) return true;
  if (acceptPorts && (have & ConnTypes::kPort)) return true;
  if (ringTakesCold && wanted == ConnTypes::kRing) {
    if (have == ConnTypes::kCold || (have & ConnTypes::kCold)) return true;
    if (acceptPorts && (have & ConnTypes::kPort)) return true;
  }
  return false;
}

CMediaKeyTable::CMediaKeyTable() {
  // The bits are the ones the medium keys use, so tag VK and medium VLK both mean 0x10000. XL
  // combines the bits of VL, RL, VK and RK.
  m_tagPrefixTypes = {
      {L"VL", 0x1},     {L"RL", 0x2},     {L"KW", 0x8},     {L"WW", 0x10},   {L"ZK", 0x20},
      {L"ZW", 0x20},    {L"MW", 0x40},    {L"SW", 0x80},    {L"RW", 0x100},  {L"SO", 0x200},
      {L"DL", 0x800},   {L"LU", 0x1000},  {L"G_", 0x2000},  {L"ST", 0x4000}, {L"B_", 0x8000},
      {L"VK", 0x10000}, {L"RK", 0x20000}, {L"XL", 0x30003}, {L"XW", 0x7F},
  };
  // Each value occurs once, which keeps MediumOfPipeType unambiguous; a second key with the same
  // value would make its answer depend on the map's order.
  m_mediumTypes = {
      {L"VL", 0x1},   {L"RL", 0x2},     {L"VLK", 0x10000}, {L"RLK", 0x20000}, {L"TWK", 0x8},
      {L"TWW", 0x10}, {L"TWM", 0x40},   {L"SW", 0x80},     {L"TWZ", 0x20},    {L"TWR", 0x4},
      {L"RW", 0x100}, {L"SWL", 0x1000}, {L"GAS", 0x2000},  {L"DRL", 0x800},   {L"FEL", 0x8000},
  };
}

// Resets the caches of a run and rereads the unit. The point indexes and block names stay until
// ClearIndexes.
void CMediaKeyTable::Refresh() {
  m_entityTypes.clear();
  m_attributeTypes.clear();
  m_sockets.clear();
  m_occupied.clear();
  m_inserted.clear();
  if (VEXAROVARS* store = KdUiVars()) store->get(L"ZEICHNUNGSEINHEIT", m_drawingUnit, VST_ANY);
  // A drawing without the setting takes the plug-in's default scale.
  m_socketScale = ToolDouble(L"FITSCALE") * m_drawingUnit;
}

void CMediaKeyTable::ClearIndexes() {
  m_lineEnds.RemoveAll();
  m_attributePoints.RemoveAll();
  m_blockNames.clear();
}

// Takes the tolerance from m_drawingUnit, so Refresh has to come first. Where ends coincide the
// entry keeps the id set last, hence a polyline replaces a line that ends at the same point.
void CMediaKeyTable::IndexModelSpace() {
  ClearIndexes();
  // Set after clearing and before the first point, so that all keys share one divisor.
  SetPointTolerance(m_drawingUnit);

  // The model space's lines, polylines and block references, each kind in its order, in one pass.
  AcDbObjectIdArray lines, polylines, references;
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  AcDbBlockTableRecord* space = nullptr;
  if (db && acdbOpenObject(space, db->modelSpaceId(), AcDb::kForRead) == Acad::eOk) {
    for (const AcDbObjectId& id : space->entityIds()) {
      // The class is read from the id, which sorts the entities without opening them.
      const AcRxClass* c = id.objectClass();
      if (!c) continue;
      if (c->isDerivedFrom(AcDbLine::desc()))
        lines.push_back(id);
      else if (c->isDerivedFrom(AcDbPolyline::desc()))
        polylines.push_back(id);
      else if (c->isDerivedFrom(AcDbBlockReference::desc()))
        references.push_back(id);
    }
    space->close();
  }
  for (const AcDbObjectId& id : lines) {
    AcDbLine* line = nullptr;
    if (acdbOpenObject(line, id, AcDb::kForRead) != Acad::eOk || !line) continue;
    m_lineEnds.Set(line->startPoint(), id);
    m_lineEnds.Set(line->endPoint(), id);
    line->close();
  }
  for (const AcDbObjectId& id : polylines) {
    AcDbPolyline* pl = nullptr;
    if (acdbOpenObject(pl, id, AcDb::kForRead) != Acad::eOk || !pl) continue;
    AcGePoint3d first, last;
    // Both ends are fetched before either is indexed, so a polyline enters with two ends or not at
    // all.
    if (pl->numVerts() > 0 && pl->getPointAt(0, first) == Acad::eOk &&
        pl->getPointAt(pl->numVerts() - 1, last) == Acad::eOk) {
      m_lineEnds.Set(first, id);
      m_lineEnds.Set(last, id);
    }
    pl->close();
  }
  for (const AcDbObjectId& id : references) {
    AcDbBlockReference* ref = nullptr;
    if (acdbOpenObject(ref, id, AcDb::kForRead) != Acad::eOk || !ref) continue;
    if (AcDbObjectIterator* it = ref->attributeIterator()) {
      for (it->start(); !it->done(); it->step()) {
        AcDbAttribute* attribute = nullptr;
        if (acdbOpenObject(attribute, it->objectId(), AcDb::kForRead) != Acad::eOk || !attribute) continue;
        // Only connection points: a label's text at a line end neither
        // joins nor closes it.
        if (PipeTypeOfAttribute(attribute) != 0) m_attributePoints.Set(attribute->position(), it->objectId());
        attribute->close();
      }
      // The iterator belongs to the caller.
      delete it;
    }
    ref->close();
    m_blockNames[id] = getBlockname(id);
  }
}

// Appends to out without clearing it and returns the number added, or -1 if the reference can't be
// opened. Attributes whose tag has no pipe type are skipped.
int CMediaKeyTable::GetConnAttrs(const AcDbObjectId& reference, int pipeType, int,
                                 std::vector<ConnTypes::tAttrData>& out) const {
  AcDbBlockReference* ref = nullptr;
  if (acdbOpenObject(ref, reference, AcDb::kForRead) != Acad::eOk || !ref) return -1;
  const AcDbObjectIdArray attributes = ref->attributeIds();
  ref->close();
  int n = 0;
  for (const AcDbObjectId& id : attributes) {
    AcDbAttribute* attribute = nullptr;
    if (acdbOpenObject(attribute, id, AcDb::kForRead) != Acad::eOk || !attribute) continue;
    const CString tag = attribute->tag();
    const AcGePoint3d at = attribute->position();
    attribute->close();
    const int type = PipeTypeOfTag(tag);
    if (!type) continue;
    // A port request takes ports only, 0 takes every type, and anything else needs a shared bit:
    // 0x1 accepts 0x30003 but not 0x2.
    if (pipeType == ConnTypes::kPort ? type != ConnTypes::kPort : pipeType != 0 && !(type & pipeType)) continue;
    out.emplace_back(type, id, at, tag);
    ++n;
  }
  return n;
}

// Shortens the line to the block and draws a second one from the block's other side. A line from 0
// to 10 with connection points at 4 and 6 becomes 0 to 4, and the new line runs from 6 to 10.
bool CMediaKeyTable::SplitLineAtBlock(const AcDbObjectId& block, const AcDbObjectId& line, AcDbObjectId& newLine) {
  newLine = AcDbObjectId();
  tLineSeg seg;
  if (!seg.Read(line)) return false;
  std::vector<ConnTypes::tAttrData> points;
  if (GetConnAttrs(block, 0, 0, points) < 2) return false;
  auto nearest = [&](const AcGePoint3d& p, size_t skip) {
    // The starting candidate must not be the skipped point, or it could win by default. Passing
    // points.size() skips none.
    size_t best = skip == 0 ? 1 : 0;
    for (size_t i = 0; i < points.size(); ++i)
      if (i != skip && points[i].position.distanceTo(p) < points[best].position.distanceTo(p)) best = i;
    return best;
  };
  const size_t first = nearest(seg.start, points.size());
  // Leaving out the first choice makes the two pieces end at different connection points.
  const size_t second = nearest(seg.end, first);
  AcDbLine* original = nullptr;
  if (acdbOpenObject(original, line, AcDb::kForRead) != Acad::eOk || !original) return false;
  const AcDbObjectId layer = original->layerId();
  original->close();
  tLineSeg copy(points[second].position, seg.end);
  // Saved before the end is moved, because the index still needs it below.
  const AcGePoint3d oldEnd = seg.end;
  seg.end = points[first].position;
  if (!seg.Write() || !copy.Draw(layer)) return false;
  m_lineEnds.Set(seg.end, line);
  m_lineEnds.Set(copy.start, copy.id);
  // The old end is normally indexed under the original line; this hands it to the new one.
  m_lineEnds.Set(oldEnd, copy.id);
  newLine = copy.id;
  return true;
}

AcDbObjectId CMediaKeyTable::DrawStub(const ConnTypes::tAttrData& point, double angle, const AcDbObjectId& layer) {
  const double length = 50 * m_drawingUnit;
  // Angle 0 points down along negative y, and a quarter turn points along positive x.
  tLineSeg stub(point.position, point.position + AcGeVector3d(std::sin(angle) * length, -std::cos(angle) * length, 0));
  if (!stub.Draw(layer)) return AcDbObjectId();
  IndexConnLine(stub.start, stub.end, stub.id);
  return stub.id;
}

// Draws straight down from the point. Unlike the stub's, this length is used as given, not scaled
// by the drawing unit.
AcDbObjectId CMediaKeyTable::DrawSewerConnection(const AcGePoint3d& point, double length, const AcDbObjectId& layer) {
  tLineSeg line(point, point - AcGeVector3d(0, length, 0));
  if (!line.Draw(layer)) return AcDbObjectId();
  IndexConnLine(line.start, line.end, line.id);
  return line.id;
}

void CMediaKeyTable::IndexConnLine(const AcGePoint3d& start, const AcGePoint3d& end, const AcDbObjectId& line) {
  // A null id would otherwise overwrite the line already stored at that point.
  if (line.isNull()) return;
  m_lineEnds.Set(start, line);
  m_lineEnds.Set(end, line);
}

int CMediaKeyTable::PipeTypeOfMedium(const wchar_t* key) const {
  if (!key) return 0;
  const auto it = m_mediumTypes.find(key);
  if (it != m_mediumTypes.end()) return it->second;
  const std::wstring k(key);
  // These further names share bits with TWM and SW. Being outside the map, they are never returned
  // by MediumOfPipeType.
  if (k == L"MW") return 0x40;
  if (k == L"SWG" || k == L"TWS") return 0x80;
  return 0;
}

int CMediaKeyTable::PipeTypeOfTag(const wchar_t* text) const {
  if (!text || !text[0] || !text[1]) return 0;
  // P with a digit is a port whatever follows, and is decided before the prefix map.
  if (text[0] == L'P' && text[1] >= L'0' && text[1] <= L'9') return ConnTypes::kPort;
  const std::wstring t(text);
  // Ruled out first, since their first two letters would otherwise match SW and RL.
  if (t.rfind(L"SWP", 0) == 0 || t.rfind(L"RLV_", 0) == 0) return 0;
  const auto it = m_tagPrefixTypes.find(t.substr(0, 2));
  return it != m_tagPrefixTypes.end() ? it->second : 0;
}

// Needs an exact match once the port bit is removed, so a combination such as 0x30003 gives an
// empty string.
CString CMediaKeyTable::MediumOfPipeType(int bits) const {
  const int wanted = bits & ~ConnTypes::kPort;
  for (const auto& [key, value] : m_mediumTypes)
    if (value == wanted) return CString(key.c_str());
  return CString();
}

bool CMediaKeyTable::LineAtPoint(const AcGePoint3d& p, AcDbObjectId& line) const { return m_lineEnds.Lookup(p, line); }

// The index stores the attribute; its block is looked up on each call. The result can be true with
// a null block if the attribute can't be opened.
bool CMediaKeyTable::BlockAtPoint(const AcGePoint3d& p, AcDbObjectId& block, AcDbObjectId& attribute) const {
  AcDbObjectId found;
  if (!m_attributePoints.Lookup(p, found)) return false;
  attribute = found;
  block = GetAttributeOwner(found);
  return true;
}

// Hands back the same reference, so the call can be wrapped around an id in use. Refresh empties
// the list.
AcDbObjectId& CMediaKeyTable::RememberInserted(AcDbObjectId& id) {
  m_inserted.push_back(id);
  return id;
}

// Knows only references seen by the last IndexModelSpace; others give an empty name.
CString CMediaKeyTable::BlockNameOf(const AcDbObjectId& reference) const {
  const auto it = m_blockNames.find(reference);
  return it != m_blockNames.end() ? it->second : CString();
}

// Creates the table on first use and returns null when memory runs out, so callers must check.
CMediaKeyTable* GetMediaKeyTable() {
  if (!g_table) g_table = new (std::nothrow) CMediaKeyTable;
  return g_table;
}

void DestroyMediaKeyTable() {
  delete g_table;
  // Cleared so that a later GetMediaKeyTable builds a new table instead of returning the deleted
  // one.
  g_table = nullptr;
}

namespace {
// The table goes with the library.
struct MediaKeyTableRelease {
  ~MediaKeyTableRelease() { DestroyMediaKeyTable(); }
} g_mediaKeyTableRelease;
}  // namespace

// Returns a null id if the attribute can't be opened.
AcDbObjectId GetAttributeOwner(const AcDbObjectId& attribute) {
  AcDbObject* obj = nullptr;
  if (acdbOpenObject(obj, attribute, AcDb::kForRead) != Acad::eOk || !obj) return AcDbObjectId();
  const AcDbObjectId owner = obj->ownerId();
  obj->close();
  return owner;
}

bool DecomposeLayerMedium(const wchar_t* layer, CString& mediumCode) {
  if (!layer) return false;
  CString parts[vxFrameworkManager::kPartCount];
  if (!vxFrameworkManager::deComposeLayername(layer, parts, acdbHostApplicationServices()->workingDatabase()))
    return false;
  // The medium is the last part of a decomposed layer name. The output is written only on success.
  mediumCode = parts[vxFrameworkManager::kPartCount - 1];
  return true;
}

// Goes from the layer's medium code to the medium's record and takes the dictionary key from
// there. Returns 1 on success; on 0 the key is left unchanged.
int GetMediumKeyOfLayer(const wchar_t* layer, CString& key) {
  CString code;
  if (!DecomposeLayerMedium(layer, code)) return 0;
  const AcDbObjectId id = vxMedienManager::instance()->getAtLayerkuerzel(code);
  vxMediumRecord* record = nullptr;
  if (id.isNull() || acdbOpenObject(record, id, AcDb::kForRead) != Acad::eOk || !record) return 0;
  key = record->getDictkuerzel();
  record->close();
  return 1;
}
