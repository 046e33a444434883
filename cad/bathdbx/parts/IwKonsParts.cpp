// Frame parts: placement, cutting, descriptions, drawing and weights.
#include "parts/IwKonsParts.h"

#include <climits>
#include <cmath>
#include <numbers>

#include "cadcommon/Blocks.h"
#include "cadcommon/VexaroVars.h"
#include "model/IwTolerance.h"
#include "shell/BathShell.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kProfileWeightPer5m = 6.67;

bool finitePoint(const AcGePoint3d& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }
bool finiteVector(const AcGeVector3d& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The one list shared by noteMissing, which fills it, and takeMissingPartFiles, which empties it.
// As a function-local static it is created on first use.
std::vector<CString>& missingFiles() {
  static std::vector<CString> files;
  return files;
}

void noteMissing(const CString& blockOrFile) {
  if (!IsDrawingFileName(blockOrFile)) return;
  for (const CString& f : missingFiles())
    if (f == blockOrFile) return;
  missingFiles().push_back(blockOrFile);
}

// A block reference of a block file or name at the world origin, on layer
// "0", not added to any record.
AcDbBlockReference* referenceAtOrigin(const CString& blockOrFile, const AcGeScale3d& scale) {
  // The reference belongs to no database yet, so whoever calls this must either delete it or pass
  // it on to addBlockDefinition.
  AcDbBlockReference* ref = BlockRefErstellen(blockOrFile, L"0", AcGePlane::kXYPlane, 1.0);
  if (ref)
    ref->setScaleFactors(scale);
  else
    noteMissing(blockOrFile);
  return ref;
}

// Adds a new block definition of that name holding the references (which
// it takes over); false (references deleted) when the table cannot be had.
bool addBlockDefinition(const CString& name, std::vector<AcDbEntity*>& entities) {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  AcDbBlockTable* bt = nullptr;
  if (!db || db->getBlockTable(bt, AcDb::kForWrite) != Acad::eOk) {
    for (AcDbEntity* e : entities) delete e;
    entities.clear();
    return false;
  }
  // An existing definition is kept untouched and the new references are dropped. The answer is
  // still true because the name can be inserted.
  if (bt->has(name.GetString())) {
    bt->close();
    for (AcDbEntity* e : entities) delete e;
    entities.clear();
    return true;
  }
  auto* rec = new AcDbBlockTableRecord;
  rec->setName(name.GetString());
  AcDbObjectId recId;
  if (bt->add(recId, rec) != Acad::eOk) {
    delete rec;
    bt->close();
    for (AcDbEntity* e : entities) delete e;
    entities.clear();
    return false;
  }
  for (AcDbEntity* e : entities) {
    // Once appended, an entity belongs to the database and may only be closed, not deleted. One
    // that cannot be appended is deleted and the block is made without it.
    if (rec->appendAcDbEntity(e) != Acad::eOk) {
      delete e;
      continue;
    }
    e->close();
  }
  entities.clear();
  rec->close();
  bt->close();
  return true;
}

}  // namespace

// ---- settings ----

IwPartBlocks& partBlocks() {
  static IwPartBlocks blocks;
  return blocks;
}

// Every file name is built from the folder, so that is set first. Any setting other than 0 selects
// the files with the underscore prefix. The layer is not touched here.
void initPartBlocks() {
  IwPartBlocks& b = partBlocks();
  b.folder = bathApp() ? bathApp()->Get(6) : CString();
  const int simple = bathVars()->getInt(L"IW_USE_SIMPLE_DRAWINGS", 2, INT_MAX);
  const CString prefix = simple != 0 ? L"_" : L"";
  b.profile = b.folder + prefix + L"Profil.dwg";
  b.connector = b.folder + prefix + L"Verbinder.dwg";
  b.connectorHalf = b.folder + prefix + L"Verbinder2.dwg";
  b.connector45 = b.folder + prefix + L"Verbinder45.dwg";
  b.hingeScrew = b.folder + prefix + L"GelenkSchraube.dwg";
}

std::vector<CString> takeMissingPartFiles() {
  std::vector<CString> out;
  out.swap(missingFiles());
  return out;
}

CString partBlockFile(const wchar_t* name) { return partBlocks().folder + name + L".dwg"; }

// ---- base ----

CIwKonsGeo::~CIwKonsGeo() = default;

void CIwKonsGeo::transformBy(const AcGeMatrix3d& m) {
  origin.transformBy(m);
  direction.transformBy(m);
  yAxis.transformBy(m);
}

// The y axis is n x dir, so getNormal (dir x yAxis) gives n back when both are unit vectors at
// right angles: dir (1,0,0) and n (0,0,1) give yAxis (0,1,0), and x crossed with y is (0,0,1)
// again.
void CIwKonsGeo::setPlacement(const AcGePoint3d& point, const AcGeVector3d& dir, const AcGeVector3d& n) {
  origin = point;
  direction = dir;
  yAxis = n.crossProduct(dir);
  normal = n;
}

void CIwKonsGeo::setDescription(const wchar_t* kind, int line) {
  const bool hasKind = kind && *kind;
  if (line > 0)
    description.Format(L"%s, Zeile %d", hasKind ? kind : L"Element", line);
  else if (hasKind)
    description = kind;
}

void CIwKonsGeo::addTag(const wchar_t* tag, const wchar_t* creator, int line) {
  CString add;
  if (!creator || !*creator)
    add.Format(L", %s", tag ? tag : L"");
  else
    add.Format(L", %s, %s", tag ? tag : L"", creator);
  description += add;
  if (line > 0) {
    add.Format(L", Zeile %d", line);
    description += add;
  }
}

// A match at position 0 does not count, so the kind that opens the description is not taken for a
// tag. Tags from addTag follow a comma and a blank and are therefore found further in.
bool CIwKonsGeo::hasTag(const wchar_t* tag) const { return tag && *tag && description.Find(tag) > 0; }

AcDbObjectId CIwKonsGeo::insertBlock(const CString& blockOrFile, const AcGeScale3d& scale, const resbuf* xdata) const {
  // A part that a bad measure made non-finite is never drawn.
  if (!finitePoint(origin) || !finiteVector(direction) || !finiteVector(yAxis)) return AcDbObjectId();
  const AcGePlane plane(origin, direction, yAxis);
  const AcDbObjectId id = BlockRefEinfuegen(blockOrFile, partBlocks().layer, plane, scale, xdata);
  // A null id alone does not mean a missing file, as the insertion itself may have failed. The
  // file is noted only when no definition can be had for it either.
  if (id.isNull() && BlockDefFromNameOrFile(blockOrFile).isNull()) noteMissing(blockOrFile);
  return id;
}

void tagAddedPart(CIwKonsGeo* part, const wchar_t* creator, int line) {
  if (part && ((creator && *creator) || line > 0)) part->addTag(L"AddProfile", creator, line);
}

// ---- profile ----

CIwKonsProfil::CIwKonsProfil(int line, const AcGePoint3d& start, const AcGePoint3d& end, const AcGeVector3d& n) {
  setLine(start, end, n);
  setDescription(L"Profil", line);
}

// The profile owns its attached parts, so a part may sit in one slot of one profile only.
// detachPart releases it from this.
CIwKonsProfil::~CIwKonsProfil() {
  for (CIwKonsGeo*& p : attached) {
    delete p;
    p = nullptr;
  }
}

// Attached parts are held in the same coordinates as the profile, not relative to it, so each has
// to be moved along.
void CIwKonsProfil::transformBy(const AcGeMatrix3d& m) {
  CIwKonsGeo::transformBy(m);
  for (CIwKonsGeo* p : attached)
    if (p) p->transformBy(m);
}

// Only origin, direction and length are stored. The end point is derived from them, so changing
// length alone moves the end and leaves the start.
void CIwKonsProfil::setLine(const AcGePoint3d& start, const AcGePoint3d& end, const AcGeVector3d& n) {
  origin = start;
  length = start.distanceTo(end);
  direction = (end - start).normal();
  yAxis = n.crossProduct(direction);
  normal = n;
}

AcGePoint3d CIwKonsProfil::getPoint(int index) const {
  if (index == 0) return getStartPoint();
  if (index == 1) return getEndPoint();
  return AcGePoint3d::kOrigin;
}

AcGePoint3d CIwKonsProfil::getAxisPoint(int index) const {
  if (index == 0) return getAxisStartPoint();
  if (index == 1) return getAxisEndPoint();
  return AcGePoint3d::kOrigin;
}

CIwKonsGeo* CIwKonsProfil::attachPart(CIwKonsGeo* part) {
  for (CIwKonsGeo*& slot : attached)
    if (!slot) {
      slot = part;
      return part;
    }
  return nullptr;
}

bool CIwKonsProfil::detachPart(const CIwKonsGeo* part) {
  if (!part) return false;
  for (CIwKonsGeo*& slot : attached)
    if (slot == part) {
      slot = nullptr;
      return true;
    }
  return false;
}

// Overwrites the flag of every attached part, including one that had been switched individually.
void CIwKonsProfil::setActive(bool flag) {
  active = flag;
  for (CIwKonsGeo* p : attached)
    if (p) p->active = flag;
}

// The axis lies 20 mm off the reference line, so the origin itself swings around it. Attached
// parts turn too, through transformBy.
void CIwKonsProfil::rotateAboutAxis(double angle) {
  transformBy(AcGeMatrix3d::rotation(angle, direction, getAxisStartPoint()));
}

// With length 1000, cut(300, 400) shortens this profile to 300 and answers a new one of 600.
// cut(30, 400) leaves only the tail, so this profile now starts at 400; cut(300, 960) leaves only
// the head of 300. cut(30, 960) leaves neither and makes the profile inactive. A stretch wholly
// beyond either end changes nothing.
CIwKonsProfil* CIwKonsProfil::cut(double from, double to) {
  // Callers pass from <= to; anything else (or a NaN) changes nothing.
  if (!(from <= to)) return nullptr;
  if (from > length || to < 0) return nullptr;
  const AcGeVector3d n = getNormal();
  const bool headKept = from >= kMinProfilePiece, tailKept = length - to >= kMinProfilePiece;
  if (headKept && tailKept) {
    // The new piece must be made before length is shortened, since its end point is computed from
    // the old length.
    auto* piece = new CIwKonsProfil(185, origin + direction * to, origin + direction * length, n);
    piece->kind = kind;
    piece->active = active;
    length = from;
    // The part in slot 1 goes over to the new end piece together with its ownership. Clearing the
    // slot here keeps it from being deleted twice. The other slots stay with the head.
    piece->attached[1] = attached[1];
    attached[1] = nullptr;
    return piece;
  }
  if (tailKept) {
    setLine(origin + direction * to, origin + direction * length, n);
  } else if (headKept) {
    setLine(origin, origin + direction * from, n);
  } else {
    active = false;
  }
  return nullptr;
}

AcDbObjectId CIwKonsProfil::draw(const resbuf* xdata) {
  // Written as a negated comparison so that a NaN length is refused too. The attached parts are
  // then not drawn either.
  if (!(length <= kMaxDrawnProfile)) return AcDbObjectId();
  AcDbObjectId last;
  if (active) {
    const AcGePoint3d start = origin;
    double rest = length;
    // Long profiles are drawn in pieces of at most 5000: a length of 12000 gives 5000, 5000 and
    // 2000, starting at 0, 5000 and 10000. The tolerance prevents a sliver from rounding.
    while (isGreaterTol(rest, 0, 1e-10)) {
      const double piece = rest > 5000 ? 5000 : rest;
      // insertBlock places the reference at origin, so origin is moved to each piece in turn and
      // must be restored after the loop.
      origin = start + direction * (length - rest);
      last = insertBlock(partBlocks().profile, AcGeScale3d(piece, 1, 1), xdata);
      rest -= piece;
    }
    origin = start;
  }
  // Attached parts are drawn even if the profile itself is inactive; each checks its own flag.
  // getWeight counts them the same way.
  for (CIwKonsGeo* p : attached)
    if (p) p->draw(xdata);
  return active ? last : AcDbObjectId();
}

double CIwKonsProfil::getWeight() const {
  double w = active ? length / 5000 * kProfileWeightPer5m : 0.0;
  for (const CIwKonsGeo* p : attached)
    if (p) w += p->getWeight();
  return w;
}

// ---- connector ----

CIwKonsConnector::CIwKonsConnector(int line, const AcGePoint3d& p, const AcGeVector3d& dir, const AcGeVector3d& n,
                                   double a, bool with45) {
  setPlacement(p, dir, n, a, with45);
  setDescription(L"Verbinder", line);
}

void CIwKonsConnector::setPlacement(const AcGePoint3d& p, const AcGeVector3d& dir, const AcGeVector3d& n, double a,
                                    bool with45) {
  CIwKonsGeo::setPlacement(p, dir, n);
  angle = a;
  allow45 = with45;
}

bool CIwKonsConnector::isStraight() const { return isZeroTol(angle, 0.01); }
// The tolerance is 0.01 rad, about 0.6 degrees. Without allow45 an angle of 45 degrees is drawn as
// a step connector.
bool CIwKonsConnector::is45() const { return allow45 && isZeroTol(angle - kPi / 4, 0.01); }

// The angle is cut to ten-thousandths of a radian: 0.52365 gives "Quilverbinder_5236". Angles with
// the same number share one block definition.
CString CIwKonsConnector::stepBlockName() const {
  CString name;
  name.Format(L"Quilverbinder_%d", static_cast<int>(std::trunc(angle * 10000)));
  return name;
}

double CIwKonsConnector::getWeight() const {
  if (!active) return 0.0;
  return isStraight() || is45() ? 0.137 : 1.164;
}

AcDbObjectId CIwKonsConnector::draw(const resbuf* xdata) {
  if (!active) return AcDbObjectId();
  const AcGeScale3d one(1, 1, 1);
  if (isStraight()) return insertBlock(partBlocks().connector, one, xdata);
  if (is45()) return insertBlock(partBlocks().connector45, one, xdata);
  // This has to precede stepBlockName, because converting a non-finite value to int is undefined.
  if (!std::isfinite(angle)) return AcDbObjectId();
  const CString name = stepBlockName();
  if (getBlockDefId(name).isNull()) {
    AcDbBlockReference* a = referenceAtOrigin(partBlocks().connectorHalf, one);
    AcDbBlockReference* b = referenceAtOrigin(partBlocks().connectorHalf, one);
    AcDbBlockReference* c = referenceAtOrigin(partBlocks().hingeScrew, one);
    std::vector<AcDbEntity*> parts;
    for (AcDbBlockReference* r : {a, b, c})
      if (r) parts.push_back(r);
    // All three references are needed. Those that were made are still owned here and must be
    // deleted before giving up.
    if (parts.size() != 3) {
      for (AcDbEntity* e : parts) delete e;
      return AcDbObjectId();
    }
    // For an angle of 30 degrees h is 30 degrees and d = 61 / tan(30°), about 105.7.
    const double h = (kPi / 2 - angle) / 2, d = 61 / std::tan(h);
    const AcGeMatrix3d up = AcGeMatrix3d::translation(AcGeVector3d(0, 0, d));
    for (AcDbBlockReference* r : {a, b, c}) r->transformBy(up);
    // Read after the lift, so the rotations below pivot at height d. The first half is turned over
    // in place, the second swings about the point 61 further along x, and the screw is moved to
    // that same point.
    const AcGePoint3d aPos = a->position();
    a->transformBy(AcGeMatrix3d::rotation(kPi, AcGeVector3d::kXAxis, aPos));
    b->transformBy(AcGeMatrix3d::rotation(angle + kPi / 2, -AcGeVector3d::kYAxis, aPos + AcGeVector3d(61, 0, 0)));
    c->transformBy(AcGeMatrix3d::translation(AcGeVector3d(61, 0, 0)));
    if (!addBlockDefinition(name, parts)) return AcDbObjectId();
  }
  return insertBlock(name, one, xdata);
}

// ---- double connector ----

CIwKonsDoubleConnector::CIwKonsDoubleConnector(int line, const AcGePoint3d& p, const AcGeVector3d& dir,
                                               const AcGeVector3d& n, double clamp, double dist)
    : distance(dist), clampOffset(clamp) {
  CIwKonsGeo::setPlacement(p, dir, n);
  setDescription(L"Doppelverbinder", line);
}

// The distance is rounded to whole millimetres, so 119.6 and 120.2 both use
// "Parallelverbinder_120".
CString CIwKonsDoubleConnector::generatedBlockName() const {
  CString name;
  name.Format(L"Parallelverbinder_%.0f", distance);
  return name;
}

AcDbObjectId CIwKonsDoubleConnector::draw(const resbuf* xdata) {
  if (!active) return AcDbObjectId();
  if (!std::isfinite(distance) || !std::isfinite(clampOffset)) return AcDbObjectId();
  const CString name = generatedBlockName();
  if (getBlockDefId(name).isNull()) {
    const CString body = partBlockFile(blockName);
    // Up to 133 the body is squeezed along z, so a distance of 100 gives about 0.75. Beyond that
    // it keeps its full size.
    const double z = distance <= 133 ? distance / 133 : 1;
    std::vector<AcDbEntity*> parts;
    AcDbBlockReference* b = referenceAtOrigin(body, AcGeScale3d(1, 1, z));
    if (!b) return AcDbObjectId();
    parts.push_back(b);
    for (int i = 0; i < 2; ++i) {
      AcDbBlockReference* c = referenceAtOrigin(partBlockFile(L"Klammer"), AcGeScale3d(1, 1, 1));
      // Unlike the body, a clamp that cannot be had is simply left out; referenceAtOrigin has
      // already noted it.
      if (!c) continue;
      c->setPosition(AcGePoint3d(0, 0, (i == 0 ? -1 : 1) * clampOffset));
      parts.push_back(c);
    }
    if (!addBlockDefinition(name, parts)) return AcDbObjectId();
  }
  return insertBlock(name, AcGeScale3d(1, 1, 1), xdata);
}

// ---- angle ----

CIwKonsWinkel::CIwKonsWinkel(int line, const AcGePoint3d& p, const AcGeVector3d& dir, const AcGeVector3d& n,
                             const wchar_t* block, bool mirrored)
    : blockName(block ? block : L"") {
  // Mirroring is done by the negative y scale of the block alone; the placement axes stay the
  // same.
  if (mirrored) scale[1] = -1;
  CIwKonsGeo::setPlacement(p, dir, n);
  setDescription(blockName, line);
}

AcDbObjectId CIwKonsWinkel::draw(const resbuf* xdata) {
  if (!active) return AcDbObjectId();
  return insertBlock(partBlockFile(blockName), AcGeScale3d(scale[0], scale[1], scale[2]), xdata);
}
