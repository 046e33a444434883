// The construction base: erasing a wall's old part blocks, drawing parts
// into the drawing and back, the factory and the run.
#include "construction/IwKonstruktion.h"

#include "base3d/framework/vxLayerPartManagers.h"
#include "cadcommon/Blocks.h"
#include "cadcommon/Resbuf.h"
#include "construction/EwKonstruktion.h"
#include "construction/VwKonstruktion.h"
#include "model/Eckwand.h"
#include "model/IwTolerance.h"
#include "model/Ridarud.h"
#include "shell/BathShell.h"

// Creates a wall's construction and takes it through its run: the factory picks the class by wall
// kind, prepare sets the heights and erases the inserts of an earlier run, then the module check,
// the calculation and the drawing follow. Erasing finds old inserts by these block names plus the
// wall's handle in their extended data, so a newly drawn block whose name no pattern matches would
// stay behind on the next run.
const wchar_t* const kPartBlockPatterns[14] = {L"_Verbinder*",
                                               L"_Quilverbinder_*",
                                               L"_Profil",
                                               L"_Winkel",
                                               L"Verbinder*",
                                               L"Doppelverbinder",
                                               L"Parallelverbinder*",
                                               L"Klammer",
                                               L"Quilverbinder_*",
                                               L"Profil",
                                               L"Winkel",
                                               L"Winkel2",
                                               L"Winkel3",
                                               L"Winkel4"};

CIwKonstruktion::~CIwKonstruktion() = default;

void CIwKonstruktion::warn(const CString& text) const {
  const CInstwand* wall = getWall();
  addIwandReport(text, 1, wall ? wall->getDescriptionNumber() : 0, 0, 0, 0);
}

int eraseWallPartBlocks(const CString& handle) {
  if (handle.IsEmpty()) return 0;
  RESBUFCLASS filter;
  filter.Add(0, L"INSERT");
  // The -4 entries bracket the names into one OR group; an insert passes when its block name
  // matches one of the patterns.
  filter.Add(-4, L"<OR");
  for (const wchar_t* name : kPartBlockPatterns) filter.Add(2, name);
  filter.Add(-4, L"OR>");
  AcDbObjectIdArray ids;
  if (selectModelSpace(L"_X", nullptr, nullptr, filter.Head(), ids) != RTNORM) return 0;
  int erased = 0;
  for (const auto& id : ids) {
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForWrite) != Acad::eOk) continue;
    RESBUFCLASS data;
    if (resbuf* rb = e->xData(kWallObjectApp)) data.AddChain(rb);
    const resbuf* h = data.Find(1005);
    // The block name alone does not decide, since other walls use the same blocks; the stored
    // handle must equal this wall's.
    if (h && h->resval.rstring && handle == h->resval.rstring) {
      e->erase();
      ++erased;
    }
    // Runs for erased entities too; each one opened above has to be closed again.
    e->close();
  }
  return erased;
}

void CIwKonstruktion::prepare(bool eraseOldInserts) {
  initPartBlocks();
  CInstwand* wall = getWall();
  double z1 = 0, z2 = 0;
  // Cleared first, so that a repeated prepare without storey levels does not keep the height of
  // the run before.
  m_storeyHeight = 0;
  if (wall && vxGeschossManager::instance()->getGeschossPunkteZ(wall->m_storeyId, &z1, &z2)) {
    m_storeyHeight = z2 - z1;
  } else {
    // Without levels the rows count from the wall's bottom.
    warn(bathFormat(L"%s: Das Geschoss der Wand hat keine Höhen; die Konstruktion rechnet ab Unterkante Wand.",
                    wall ? wall->getDisplayName().GetString() : L""));
  }
  m_prefabricated = wall && wall->m_preAssembly != 0;
  if (!eraseOldInserts || !wall) return;
  eraseWallPartBlocks(getHandleText(wall->m_xdata));
}

CVwKonstruktion* CIwKonstruktion::asVwKonstruktion() {
  CInstwand* wall = getWall();
  return wall && wall->asRidarud() ? dynamic_cast<CVwKonstruktion*>(this) : nullptr;
}

void CIwKonstruktion::initPartLayers() {
  CInstwand* wall = getWall();
  partBlocks().layer = wall ? wall->getLayerName(L"S", L"BEFEST", 1, nullptr) : CString();
}

void CIwKonstruktion::beginDrawing() {
  m_missingFiles.clear();
  m_drawing = true;
}

// Closes the run begun by beginDrawing. The names sit in a set, so a file missing for twenty parts
// is reported once.
void CIwKonstruktion::endDrawing() {
  m_drawing = false;
  const CInstwand* wall = getWall();
  for (const CString& file : m_missingFiles)
    warn(bathFormat(L"%s: Die Bauteilzeichnung \"%s\" fehlt oder ist nicht lesbar.",
                    wall ? wall->getDisplayName().GetString() : L"", file.GetString()));
  m_missingFiles.clear();
}

AcDbObjectId CIwKonstruktion::drawPart(CIwKonsGeo* part) {
  if (!part) return AcDbObjectId();
  CInstwand* wall = getWall();
  // Written as a negated <= so that a NaN length is reported as well.
  if (auto* p = dynamic_cast<CIwKonsProfil*>(part); p && !(p->length <= kMaxDrawnProfile)) {
    CString len;
    len.Format(L"%.1f", p->length);
    warn(bathFormat(L"%s: Ein Profil von %s mm Länge wird nicht gezeichnet.",
                    wall ? wall->getDisplayName().GetString() : L"", len.GetString()));
  }
  // The part itself is moved and not a copy. m_toWorld and m_toLocal must be inverses, or the part
  // would drift with every drawing.
  part->transformBy(m_toWorld);
  const AcDbObjectId id = part->draw(wall ? wall->m_xdata.Head() : nullptr);
  part->transformBy(m_toLocal);
  if (m_drawing) {
    for (const CString& file : takeMissingPartFiles()) m_missingFiles.insert(file);
  }
  return id;
}

AcGePoint3d CIwKonstruktion::midPoint(const AcGePoint3d& a, const AcGePoint3d& b) {
  return AcGePoint3d(a.x + (b.x - a.x) / 2, a.y + (b.y - a.y) / 2, a.z + (b.z - a.z) / 2);
}

// Both bounds are exclusive and a must be the smaller one; with a and b swapped no x lies inside.
bool CIwKonstruktion::isInsideTol(double a, double b, double x, double tol) {
  return isGreaterTol(x, a, tol) && isLessTol(x, b, tol);
}

// ---- factory and run ----

CIwKonstruktion* createKonstruktion(CInstwand* wall) {
  if (!wall) return nullptr;
  if (CRidarud* r = wall->asRidarud()) {
    // The couplings are looked up before the construction is created, and only for walls that are
    // not interface walls.
    if (!wall->m_isInterfaceWall) r->findCouplings();
    return new CVwKonstruktion(wall);
  }
  if (wall->asEckwand()) return new CEwKonstruktion(wall);
  return nullptr;
}

// Answers a new object that the caller has to delete, or null when the factory has no class for
// the wall. The result of calcConstruction is not passed on, so a non-null answer does not tell
// that the calculation succeeded.
CIwKonstruktion* buildKonstruktion(CInstwand* wall, bool eraseOldInserts) {
  CIwKonstruktion* k = createKonstruktion(wall);
  if (!k) return nullptr;
  k->prepare(eraseOldInserts);
  // Without erasing, the module check is left out; with it, each refusal prepares and erases anew
  // before the next check.
  if (eraseOldInserts) {
    // Both checks answer true today; the bound keeps a refusing check finite.
    for (int i = 0; i < 100 && !k->checkModules(); ++i) k->prepare(eraseOldInserts);
  }
  k->calcConstruction();
  return k;
}

CIwKonstruktion* makeWallKonstruktion(CInstwand* wall) {
  CIwKonstruktion* k = buildKonstruktion(wall, true);
  if (k) k->drawParts();
  return k;
}
