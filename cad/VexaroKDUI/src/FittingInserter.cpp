// The fitting inserter: its settings, reading the drawing, the order of a
// run, the messages, the geometric tests of the line net, the spatial grid
// that narrows the pairwise searches, and the layer and medium rules.
#include "VexaroKDUI/FittingInserter.h"

#include <algorithm>
#include <cmath>
#include <cwctype>
#include <limits>
#include <unordered_map>

#include "FittingGeometry.h"
#include "KdUiLibrary.h"
#include "VexaroKDUI/App.h"
#include "arx/dbents.h"
#include "arx/dbsymtb.h"
#include "arx/geline.h"
#include "arx/rxmsg.h"
#include "base3d/framework/vxFrameworkManager.h"
#include "base3d/framework/vxLayerPartManagers.h"
#include "base3d/framework/vxLayerPartRecords.h"
#include "cadcommon/Blocks.h"
#include "cadcommon/Entities.h"
#include "cadcommon/Layers.h"
#include "cadcommon/Resbuf.h"
#include "cadcommon/VexaroVars.h"
#include "corebase/BetaCode.h"
#include "corebase/Localizer.h"
#include "corebase/StringFormat.h"

namespace {

// Reads lines, circles and block references into lists, tidies and splits the line net, and then
// places fittings on it. Both entry points, insertOnLayers and insertOnObjects, empty the lists,
// fill them through readEntities, call run and empty them again. Lines are known by their index in
// m_lines, and the grid stores these indices to narrow the searches for neighbours. The layer
// rules at the end decide which lines belong together and remember their answers for each pair of
// names.
bool StartsWithNoCase(const std::wstring& s, const wchar_t* prefix) {
  for (size_t i = 0; prefix[i]; ++i)
    if (i >= s.size() || std::towupper(s[i]) != std::towupper(prefix[i])) return false;
  return true;
}

bool EqualsNoCase(const std::wstring& a, const wchar_t* b) {
  return a.size() == std::wcslen(b) && StartsWithNoCase(a, b);
}

}  // namespace

using namespace fitgeo;

// Lines by the cells of a square grid in the plan that their boxes cover.
// Lines that would cover too many cells are kept apart and offered to every
// query, so a query never misses a line that lies within its reach. The cells
// are kept in blocks of eight along y (a riser's run of cells reads one or
// two blocks rather than a slot each), the blocks in an open-addressing
// table; each cell holds its last entry, and a cell's entries are chained in
// one list, so that filling and dropping the grid makes no node and no list
// per cell.
struct CFittingInserter::Grid {
  double cell = 1.0;
  // Indices of lines whose box is too large for cells; Query adds all of them to its result.
  std::vector<int> wide;
  static constexpr std::int64_t kMaxCells = 4096;

  bool Empty() const { return entries.empty() && wide.empty(); }

  // Turns an interval into its first and last cell. With a cell of 200, -50 to 450 gives cells -1
  // to 2. Values that are not finite or too large are refused before the cast, which would be
  // undefined for them.
  static bool Range(double lo, double hi, double cell, std::int64_t& a, std::int64_t& b) {
    const double fa = std::floor(lo / cell), fb = std::floor(hi / cell);
    if (!std::isfinite(fa) || !std::isfinite(fb) || std::fabs(fa) > 1e15 || std::fabs(fb) > 1e15) return false;
    a = static_cast<std::int64_t>(fa);
    b = static_cast<std::int64_t>(fb);
    return b - a < kMaxCells;
  }
  // False when the box is too large for cells.
  bool Box(double x0, double y0, double x1, double y1, std::int64_t (&r)[4]) const {
    if (!Range(x0, x1, cell, r[0], r[2]) || !Range(y0, y1, cell, r[1], r[3])) return false;
    // The product cannot overflow, as Range has already held each side to kMaxCells. 64 by 64
    // cells just pass, 65 by 64 do not.
    return (r[2] - r[0] + 1) * (r[3] - r[1] + 1) <= kMaxCells;
  }
  void Add(int id, double x0, double y0, double x1, double y1) {
    std::int64_t r[4];
    if (!Box(x0, y0, x1, y1, r)) {
      wide.push_back(id);
      return;
    }
    for (std::int64_t x = r[0]; x <= r[2]; ++x)
      for (std::int64_t y = r[1]; y <= r[3]; ++y) {
        // The reference must be fetched anew for each cell, because Claim may grow the table and
        // move its blocks. Pushing to entries leaves it valid. Row 13 lies in block 1, slot 5.
        int& last = Claim(x, y >> kShift).last[y & kMask];
        entries.push_back({id, last});
        // The new entry becomes the head of the cell's chain and points to the former head.
        last = static_cast<int>(entries.size()) - 1;
      }
  }
  // Appends candidates (unsorted, possibly repeated); false when the box is
  // too large, so that the caller takes every line.
  bool Query(double x0, double y0, double x1, double y1, std::vector<int>& out) const {
    std::int64_t r[4];
    if (!Box(x0, y0, x1, y1, r)) return false;
    for (std::int64_t x = r[0]; x <= r[2]; ++x) {
      const Block* block = nullptr;
      for (std::int64_t y = r[1]; y <= r[3]; ++y) {
        // A block is looked up only at the first row and where a new block of eight begins: rows 6
        // to 17 need three lookups, at 6, 8 and 16.
        if (y == r[1] || (y & kMask) == 0) block = Find(x, y >> kShift);
        if (!block) continue;
        for (int e = block->last[y & kMask]; e >= 0; e = entries[static_cast<size_t>(e)].next)
          out.push_back(entries[static_cast<size_t>(e)].id);
      }
    }
    out.insert(out.end(), wide.begin(), wide.end());
    return true;
  }

 private:
  static constexpr int kShift = 3;
  static constexpr std::int64_t kMask = (1 << kShift) - 1;
  struct Block {
    std::int64_t x = 0, y = 0;  // the cell column and y >> kShift
    bool used = false;
    int last[1 << kShift] = {-1, -1, -1, -1, -1, -1, -1, -1};  // each cell's entry added last, -1 for none
  };
  struct Entry {
    int id;
    int next;  // the cell's entry added before it, -1 at the first
  };
  std::vector<Block> blocks;  // a power of two long, at most half taken
  std::vector<Entry> entries;
  size_t taken = 0;

  // The table uses only the low bits of the result, so the high bits are folded down into them.
  // The arithmetic is unsigned, so negative cells wrap without harm.
  static size_t Spread(std::int64_t x, std::int64_t y) {
    std::uint64_t key = static_cast<std::uint64_t>(x) * 0x9E3779B97F4A7C15ULL ^ static_cast<std::uint64_t>(y);
    key ^= key >> 31;
    key *= 0xBF58476D1CE4E5B9ULL;
    return static_cast<size_t>(key ^ (key >> 29));
  }
  // Probes slot after slot until the block or a free slot turns up. This ends because at least
  // half of the table is free, and a free slot proves absence because blocks are never removed one
  // by one.
  const Block* Find(std::int64_t x, std::int64_t y) const {
    if (blocks.empty()) return nullptr;
    const size_t mask = blocks.size() - 1;
    for (size_t i = Spread(x, y) & mask;; i = (i + 1) & mask) {
      const Block& b = blocks[i];
      if (!b.used) return nullptr;
      if (b.x == x && b.y == y) return &b;
    }
  }
  Block& Claim(std::int64_t x, std::int64_t y) {
    // Growing comes before the probing, so the table is never empty or full there. The first claim
    // makes 64 slots; these hold 32 blocks, and with 32 taken the next claim doubles them.
    if (2 * (taken + 1) > blocks.size()) Grow();
    const size_t mask = blocks.size() - 1;
    for (size_t i = Spread(x, y) & mask;; i = (i + 1) & mask) {
      Block& b = blocks[i];
      if (b.used && (b.x != x || b.y != y)) continue;
      if (!b.used) {
        b.x = x;
        b.y = y;
        b.used = true;
        ++taken;
      }
      return b;
    }
  }
  void Grow() {
    std::vector<Block> old(std::max<size_t>(64, 2 * blocks.size()));
    old.swap(blocks);
    // The slot of a block depends on the table's length, so each used block is placed anew. The
    // chains survive the move because they are indices into entries.
    const size_t mask = blocks.size() - 1;
    for (const Block& b : old) {
      if (!b.used) continue;
      size_t i = Spread(b.x, b.y) & mask;
      while (blocks[i].used) i = (i + 1) & mask;
      blocks[i] = b;
    }
  }
};

// On false the output keeps its former value.
bool GetMediumLayerKey(const wchar_t* mediumKey, CString& out) {
  if (!mediumKey) return false;
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  const AcDbObjectId id = vxMedienManager::instance()->getAtDictkuerzel(mediumKey, db);
  vxMediumRecord* record = nullptr;
  if (id.isNull() || acdbOpenObject(record, id, AcDb::kForRead) != Acad::eOk || !record) return false;
  out = record->getLayerkuerzel();
  record->close();
  return true;
}

CFittingInserter::CFittingInserter(AcDbDatabase* db, AcDbBlockTableRecord* modelSpace, VEXAROVARS* store)
    : m_db(db), m_modelSpace(modelSpace), m_vars(store), m_grid(std::make_unique<Grid>()) {
  // Without a database the caller's settings store is replaced too, so that settings and drawing
  // belong together. With a database, a null store stays null and the defaults hold.
  if (!m_db) {
    m_db = acdbHostApplicationServices()->workingDatabase();
    m_vars = KdUiVars();
  }
  if (CApp* app = KdUiApp()) m_fittingsFolder = app->GetImageFolder() + L"Fittings\\";
  // Settings the drawing does not hold keep the plug-in's defaults.
  layerManagement = ToolInt(L"LAYERVERWALTUNG");
  double fitScale = ToolDouble(L"FITSCALE");
  crossTees = ToolInt(L"FITKREUZTSTUECKE");
  elbows = ToolInt(L"FITBOEGEN");
  warnings = ToolInt(L"FITWARNING");
  fitSelect = ToolInt(L"FITSELECT");
  drawingUnit = 1.0;
  if (m_vars) {
    m_vars->get(L"LAYERVERWALTUNG", layerManagement, VST_ANY);
    m_vars->get(L"ZEICHNUNGSEINHEIT", drawingUnit, VST_ANY);
    m_vars->get(L"FITKREUZTSTUECKE", crossTees, VST_ANY);
    m_vars->get(L"FITBOEGEN", elbows, VST_ANY);
    m_vars->get(L"FITWARNING", warnings, VST_ANY);
    m_vars->get(L"FITSELECT", fitSelect, VST_ANY);
    m_vars->get(L"FITSCALE", fitScale, VST_ANY);
  }
  // A unit that is no positive length would make every size and tolerance 0.
  if (!(drawingUnit > 0.0) || !std::isfinite(drawingUnit)) drawingUnit = 1.0;
  // Written as a negated comparison so that a value that is not a number also falls back to 20.
  if (!(fitScale > 0.0) || !std::isfinite(fitScale)) fitScale = 20.0;
  fittingSize = fitScale * drawingUnit;
  // The tolerance never exceeds the fitting size: with a unit of 1, a scale of 20 gives size 20
  // and tolerance 10, a scale of 5 gives 5 for both.
  tolerance = std::min(fittingSize, 10.0 * drawingUnit);
  const CLocalizer* localizer = CLocalizer::instance();
  frenchElbowAngles = localizer && localizer->GetMyRegionsToken() == L"FRA" && BetaCode::Check(L"ZUPO7396") ? 1 : 0;
}

CFittingInserter::~CFittingInserter() {
  clearLists();
  // A record the caller handed in stays the caller's.
  if (m_ownsModelSpace) closeModelSpace();
}

// Keeps the record open for writing after the call. Only a record opened here is marked as owned,
// which is what lets the destructor close it.
bool CFittingInserter::openModelSpace() {
  if (m_modelSpace) return true;
  if (!m_db) return false;
  AcDbBlockTableRecord* ms = nullptr;
  if (GetSpaceRecord(ms, AcDb::kForWrite, kModelSpaceName, m_db) != Acad::eOk || !ms) return false;
  m_modelSpace = ms;
  m_ownsModelSpace = true;
  return true;
}

void CFittingInserter::closeModelSpace() {
  if (m_modelSpace) m_modelSpace->close();
  m_modelSpace = nullptr;
  m_ownsModelSpace = false;
}

void CFittingInserter::addLayers(const AcDbObjectIdArray& layers) {
  m_layers.insert(m_layers.end(), layers.begin(), layers.end());
}

void CFittingInserter::addSymbolConnections(const std::vector<AcGePoint3d>& points) {
  for (const AcGePoint3d& p : points)
    if (Finite(p)) m_symbolConnections.push_back(p);
}

// The grid goes together with the lines, as its entries are indices into m_lines. Layers, symbol
// connections, inserted ids and problem points stay.
void CFittingInserter::clearLists() {
  m_lines.clear();
  m_circles.clear();
  m_positions.clear();
  m_crossTees.clear();
  m_tees.clear();
  m_elbows.clear();
  m_connectionCircles.clear();
  m_grid = std::make_unique<Grid>();
}

void CFittingInserter::insertOnLayers() {
  clearLists();
  if (!openModelSpace() || m_layers.empty()) return;
  RESBUFCLASS filter;
  // Objects on any one of the layers pass; without the OR group the layer conditions would all
  // have to hold at once.
  filter.Add(-4, L"<OR");
  for (const AcDbObjectId& layer : m_layers) filter.Add(8, vxLayerUtil::getLayername(layer).GetString());
  filter.Add(-4, L"OR>");
  AcDbObjectIdArray ids;
  if (CollectObjectsOfClass(ids, filter.Head(), m_modelSpace) == 0) return;
  readEntities(ids, false);
  run();
  clearLists();
}

void CFittingInserter::insertOnObjects(const AcDbObjectIdArray& ids) {
  if (ids.empty()) return;
  clearLists();
  AcDbObjectIdArray kept;
  // Without chosen layers every object is taken; otherwise only those on one of the layers, and
  // objects that cannot be opened drop out.
  if (m_layers.empty()) {
    kept = ids;
  } else {
    for (const AcDbObjectId& id : ids) {
      AcDbEntity* e = nullptr;
      if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk || !e) continue;
      const AcDbObjectId layer = e->layerId();
      e->close();
      if (std::find(m_layers.begin(), m_layers.end(), layer) != m_layers.end()) kept.push_back(id);
    }
  }
  if (kept.empty()) return;
  readEntities(kept, false);
  run();
  clearLists();
}

// Returns the number of block positions added, not of all entities read. It adds to the lists
// without emptying them, so callers call clearLists first.
int CFittingInserter::readEntities(const AcDbObjectIdArray& ids, bool skipCrossTees) {
  setUpMediaGroups();
  int blocks = 0;
  for (const AcDbObjectId& id : ids) {
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk || !e) continue;
    if (const AcDbLine* line = AcDbLine::cast(e)) {
      Line l;
      l.id = id;
      l.start = line->startPoint();
      l.end = line->endPoint();
      l.colour = line->colorIndex();
      l.lineWeight = line->lineWeight();
      l.linetype = line->linetype();
      l.layer = line->layer();
      // Closed before the test below, so that a line that is passed over does not stay open.
      e->close();
      // Coordinates that are no numbers take part in no search.
      if (!Finite(l.start) || !Finite(l.end)) continue;
      m_lines.push_back(std::move(l));
      // Must follow the push, because GridAdd reads the line back from m_lines by its index.
      GridAdd(static_cast<int>(m_lines.size()) - 1);
      continue;
    }
    if (const AcDbCircle* circle = AcDbCircle::cast(e)) {
      // An arc that also passes the cast to a circle is not a full circle and is left out.
      if (AcDbArc::cast(e)) {
        e->close();
        continue;
      }
      Circle c;
      c.id = id;
      c.centre = circle->center();
      c.radius = circle->radius();
      c.colour = circle->colorIndex();
      c.layer = circle->layer();
      c.linetype = circle->linetype();
      e->close();
      int marker = 0;
      // Colour 7 and tagged circles are the marker circles.
      if (c.colour == 7 || (m_vars && m_vars->get(L"Marker", marker, VST_OBJECT, id))) continue;
      if (!Finite(c.centre) || !std::isfinite(c.radius)) continue;
      m_circles.push_back(std::move(c));
      continue;
    }
    if (const AcDbBlockReference* ref = AcDbBlockReference::cast(e)) {
      const AcGePoint3d at = ref->position();
      // A mirrored block has a negative scale, hence the absolute value.
      const double radius = std::fabs(ref->scaleFactors().sx);
      e->close();
      const std::wstring name = getBlockname(id).GetString();
      if (skipCrossTees && StartsWithNoCase(name, L"FIT_KT")) continue;
      // These blocks give no position, whatever skipCrossTees says.
      if (!name.empty() && name[0] == L'F' &&
          (EqualsNoCase(name, L"FIT_R90K") || EqualsNoCase(name, L"FIT_TF") || EqualsNoCase(name, L"FIT_TF_ISO45")))
        continue;
      AddPosition(at, radius, id);
      ++blocks;
      continue;
    }
    e->close();
  }
  return blocks;
}

void CFittingInserter::AddPosition(const AcGePoint3d& p, double radius, const AcDbObjectId& id) {
  Position pos;
  pos.point = p;
  pos.radius = radius == 0.0 ? 0.0 : std::fabs(radius);
  pos.id = id;
  m_positions.push_back(pos);
}

void CFittingInserter::Print(const wchar_t* key, long count, bool trim) {
  if (!printMessages) return;
  CString text = CStringFormat(kdui::Tr(key).GetString(), count);
  // Strips all trailing blanks and dots, so "eingesetzt... " ends as "eingesetzt".
  if (trim) text.TrimRight(L" .");
  // The text goes through "%s" so that a percent sign in a translation is not taken for a format.
  acutPrintf(L"%s", text.GetString());
}

// The line net is brought into its final form first, then fittings are searched and placed kind by
// kind: cross tees, tees, elbows, connection circles. The results of the run before are dropped at
// the start, and those of this run remain for the caller after the lists are emptied.
void CFittingInserter::run() {
  m_errorPoints.clear();
  m_warningPoints.clear();
  m_inserted.clear();
  m_marks.clear();
  if (!openModelSpace()) return;
  if (cleanUp) cleanUpLines();
  markConnectedEnds();
  if (crossTees) splitAtCrossings();
  splitAtJunctions();
  deleteShortLines();
  // With insertFittings off the run ends here: the lines have been tidied and split, but no
  // fitting and no problem mark is drawn.
  if (!insertFittings) return;
  auto place = [this](AcDbObjectId id) {
    // An insertion that yields no object returns a null id, which is not recorded.
    if (!id.isNull()) m_inserted.push_back(id);
  };
  if (crossTees) {
    if (findCrossTees() > 0) {
      Print(L"\n%ld Kreuz-T-Stücke werden eingesetzt... ", static_cast<long>(m_crossTees.size()), true);
      for (Fitting& f : m_crossTees) place(insertCrossTee(f));
    }
  } else if (reserveCrossings) {
    // The crossings are only searched here; no cross tee is inserted for them.
    findCrossTees();
  }
  if (findTees() > 0) {
    Print(L"\n%ld T-Stücke werden eingesetzt... ", static_cast<long>(m_tees.size()), true);
    for (Fitting& f : m_tees) place(insertTee(f));
  }
  if (elbows && findElbows() >= 1) {
    Print(L"\n%ld Bögen werden eingesetzt... ", static_cast<long>(m_elbows.size()), true);
    for (Fitting& f : m_elbows) place(insertElbow(f));
  }
  if (findConnectionCircles() > 0) {
    Print(L"\n%ld Anschlusskreise werden eingesetzt... ", static_cast<long>(m_connectionCircles.size()), true);
    for (ConnectionCircle& c : m_connectionCircles) place(insertConnectionElbow(c));
  }
  // Comes last so that the points gathered by all steps before are marked together.
  if (!m_errorPoints.empty() || !m_warningPoints.empty()) drawProblemMarks();
}

// ---- geometric tests ----

double CFittingInserter::Eps() const { return std::max(1e-10, tolerance / 100.0); }

bool CFittingInserter::Near(const AcGePoint3d& a, const AcGePoint3d& b) const { return a.distanceTo(b) <= tolerance; }

bool CFittingInserter::EndsMeet(const Line& a, int ca, const Line& b, int cb) const {
  const AcGePoint3d& pa = a.At(ca);
  const AcGePoint3d& pb = b.At(cb);
  if (!Near(pa, pb)) return false;
  // Both ends of a line shorter than the tolerance can lie near the same point: with a tolerance
  // of 10, a line of length 4 would meet it twice. Such lines must therefore touch it exactly.
  if (a.Length() < tolerance || b.Length() < tolerance) return pa.isEqualTo(pb, AcGeContext::gTol);
  return true;
}

// Tells which end lies on the circle within a tenth of its radius: 1 for the start, 2 for the end,
// 0 for neither. With radius 20, distances from 18 to 22 count. The start wins when both ends fit.
int CFittingInserter::OnCircle(const AcGePoint3d& c, double r, const Line& l) {
  const double ds = l.start.distanceTo(c), de = l.end.distanceTo(c);
  if (0.9 * r <= ds && ds <= 1.1 * r) return 1;
  if (0.9 * r <= de && de <= 1.1 * r) return 2;
  return 0;
}

// Returns 0 off the segment, 2 near a, 3 near b and 1 between. For a segment from (0,0) to (100,0)
// and t = 10, the point (50,3) gives 1, (95,3) gives 3 and (4,3) gives 2.
int CFittingInserter::OnSegment(const AcGePoint3d& p, const AcGePoint3d& a, const AcGePoint3d& b, double t) {
  const double d = SegmentDistance(p, a, b);
  if (d > t) return 0;
  // A segment shorter than the tolerance would catch everything around it, so here the point must
  // lie on it almost exactly.
  if (a.distanceTo(b) < t && d > AcGeContext::gTol.equalPoint()) return 0;
  if (p.distanceTo(a) < t) return 2;
  if (p.distanceTo(b) < t) return 3;
  return 1;
}

// Lines with the same direction pass even when they lie side by side. Others, opposite ones
// included, pass only if both ends of b lie on the infinite line through a.
bool CFittingInserter::Aligned(const Line& a, const Line& b) {
  const AcGeVector3d u = a.end - a.start, v = b.end - b.start;
  if (u.length() >= 1e-10 && v.length() >= 1e-10 && u.angleTo(v) < 0.0001) return true;
  if (u.length() < 1e-10) return false;
  const AcGeLine3d line(a.start, a.end);
  return line.isOn(b.start) && line.isOn(b.end);
}

// The tolerance works twice: as the largest gap between the two infinite lines and as the reach
// beyond each segment's ends. With 10, a line that stops 8 short of the crossing still counts.
// Parallel lines never do, and x changes only on success.
bool CFittingInserter::SegmentsIntersect(const Line& a, const Line& b, AcGePoint3d& x, double tol) const {
  AcGeTol t;
  t.setEqualPoint(tol);
  AcGePoint3d p;
  if (!InfiniteIntersection(a.start, a.end, b.start, b.end, t, p)) return false;
  if (SegmentDistance(p, a.start, a.end) > tol || SegmentDistance(p, b.start, b.end) > tol) return false;
  x = p;
  return true;
}

// ---- the grid ----

void CFittingInserter::GridAdd(int i) {
  Grid& g = *m_grid;
  const Line& l = m_lines[i];
  // The cell may change only while the grid is empty, because stored entries would not be found
  // under another size. With tolerance 10 and unit 1 it is the larger of 40 and 200.
  if (g.Empty()) {
    // The first line fixes the cell: a few tolerances wide at the least, and
    // 200 drawing units (a symbol's spacing in a scheme), so that a storey's
    // riser line covers a dozen cells rather than seventy.
    g.cell = std::max({tolerance * 4.0, drawingUnit * 200.0, 1e-9});
  }
  // Heights are ignored, so lines above one another become candidates too and callers must test
  // the real distance.
  g.Add(i, std::min(l.start.x, l.end.x), std::min(l.start.y, l.end.y), std::max(l.start.x, l.end.x),
        std::max(l.start.y, l.end.y));
}

// Gives the indices of the lines that may lie within reach of p, ascending and without repeats.
// They are candidates by cell only.
void CFittingInserter::CandidatesAt(const AcGePoint3d& p, double reach, std::vector<int>& out) const {
  out.clear();
  // When the box is too large for cells, every line is a candidate; the list is then already in
  // order.
  if (!m_grid->Query(p.x - reach, p.y - reach, p.x + reach, p.y + reach, out)) {
    out.resize(m_lines.size());
    for (size_t i = 0; i < m_lines.size(); ++i) out[i] = static_cast<int>(i);
    return;
  }
  // A line appears once for each cell it shares with the box, and unique removes only neighbouring
  // repeats, so sorting comes first.
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
}

void CFittingInserter::Candidates(int line, double reach, std::vector<int>& out) const {
  const Line& l = m_lines[line];
  out.clear();
  // The line's own box, widened by the reach on all sides, is searched.
  if (!m_grid->Query(std::min(l.start.x, l.end.x) - reach, std::min(l.start.y, l.end.y) - reach,
                     std::max(l.start.x, l.end.x) + reach, std::max(l.start.y, l.end.y) + reach, out)) {
    out.resize(m_lines.size());
    for (size_t i = 0; i < m_lines.size(); ++i) out[i] = static_cast<int>(i);
  } else {
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
  }
  // The line always finds itself, so it is taken out in both cases.
  out.erase(std::remove(out.begin(), out.end(), line), out.end());
}

// ---- layers and media ----

void CFittingInserter::setUpMediaGroups() {
  if (!layerManagement) return;
  mediumInLayerNames = vxFrameworkManager::isKeyInLayerMask(L"M", m_db) ? 1 : 0;
  if (!useMediaGroups) return;
  CString key;
  // The maps go from the key used in layer names to the medium, the direction in which the layer
  // rules look them up. A medium without a record is left out.
  if (GetMediumLayerKey(L"GAS", key)) m_separateMedia[key.GetString()] = L"GAS";
  for (const wchar_t* medium : {L"TWK", L"TWW", L"TWZ", L"SW"})
    if (GetMediumLayerKey(medium, key)) m_joinableMedia[key.GetString()] = medium;
}

std::wstring CFittingInserter::MediumPart(const std::wstring& layer) {
  // Many lines share few layer names, so each name is decomposed once and its medium part is kept.
  const auto it = m_mediumParts.find(layer);
  if (it != m_mediumParts.end()) return it->second;
  ++m_decompositions;
  CString parts[vxFrameworkManager::kPartCount];
  // A name that does not fit the mask has an empty medium part.
  vxFrameworkManager::deComposeLayername(layer.c_str(), parts, m_db);
  return m_mediumParts[layer] = parts[vxFrameworkManager::kMedium].GetString();
}

// Equal names match, then names with the same medium part if the mask holds one. Despite its name,
// strict widens the match: only when it is set are two different media tried for compatibility.
int CFittingInserter::layersMatch(const std::wstring& a, const std::wstring& b, bool strict) {
  if (a == b) return 1;
  if (mediumInLayerNames && sameMediumLayers(a, b)) return 1;
  if (!strict) return 0;
  return mediumLayersCompatible(a, b) ? 1 : 0;
}

namespace {
bool Listed(const std::map<std::wstring, std::set<std::wstring>>& cache, const std::wstring& a, const std::wstring& b) {
  const auto it = cache.find(a);
  // Looking under one name is enough, because Note enters each pair both ways.
  return it != cache.end() && it->second.count(b) != 0;
}
void Note(std::map<std::wstring, std::set<std::wstring>>& cache, const std::wstring& a, const std::wstring& b) {
  cache[a].insert(b);
  cache[b].insert(a);
}
}  // namespace

bool CFittingInserter::sameMediumLayers(const std::wstring& a, const std::wstring& b) {
  if (Listed(m_looseYes, a, b)) return true;
  if (Listed(m_looseNo, a, b)) return false;
  // Returned without a note, so the refusal is not remembered for the pair.
  if (!layerManagement) return false;
  // Two names that both have an empty medium part count as the same medium.
  const bool same = MediumPart(a) == MediumPart(b);
  Note(same ? m_looseYes : m_looseNo, a, b);
  return same;
}

bool CFittingInserter::mediumLayersCompatible(const std::wstring& a, const std::wstring& b) {
  if (Listed(m_strictYes, a, b)) return true;
  if (Listed(m_strictNo, a, b)) return false;
  // Media are compatible unless a rule below forbids it, so a medium in neither map joins any that
  // is not separate.
  bool compatible = true;
  if (layerManagement) {
    const std::wstring ma = MediumPart(a), mb = MediumPart(b);
    // One separate medium is enough to refuse the pair. Layers with the same medium part can still
    // match earlier, in layersMatch.
    if (m_separateMedia.count(ma) || m_separateMedia.count(mb)) {
      compatible = false;
    } else {
      // The rule applies only when both media are listed: TWW and TWZ go together in either order,
      // while TWK with SW is refused.
      const auto ja = m_joinableMedia.find(ma), jb = m_joinableMedia.find(mb);
      if (ja != m_joinableMedia.end() && jb != m_joinableMedia.end())
        compatible = (ja->second == L"TWW" && jb->second == L"TWZ") || (ja->second == L"TWZ" && jb->second == L"TWW");
    }
  }
  // clearLists does not empty these caches, so an answer holds for later runs of the same object.
  Note(compatible ? m_strictYes : m_strictNo, a, b);
  return compatible;
}
