// The small exports of the planning interface and the construction entry.
#include "interface/IfIwand.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "afx/ui/wnd.h"
#include "catalogue/IwProduct.h"
#include "catalogue/ModulVarianten.h"
#include "model/IwTolerance.h"
#include "model/Ridarud.h"
#include "shell/BathShell.h"
#include "shell/PrepareDrawing.h"
#include "model/Eckwand.h"
#include "construction/IwKonstruktion.h"
#include "interface/BillOfMaterials.h"
#include "interface/VxModulInsert.h"
#include "parts/Dimensioning.h"
#include "base3d/framework/FrameworkHelpers.h"
#include "base3d/framework/vxFrameworkManager.h"
#include "arx/dbsymtb.h"
#include "cadcommon/Entities.h"
#include "cadcommon/Groups.h"
#include "arx/dbents.h"
#include <memory>
#include <set>

namespace {

// Shared by the whole file: set by ensureModuleVariantsLoaded and reloadConfigFiles, cleared by
// resetModuleVariantsLoaded.
bool g_variantsLoaded = false;

// Loads the variants on first use, so the lookup exports work without a create call before them.
std::vector<CInstWandModulVariante*> variantsFor(const CString& elementKey) {
  ensureModuleVariantsLoaded();
  std::vector<CInstWandModulVariante*> found;
  findModulVarianten(found, elementKey, InstWall::RIDARUD, -1, -1);
  return found;
}

// Allocates the record with new and hands ownership to the caller. The name is passed separately
// because callers give the normalised text, not the raw v.name. firstModuleArticle is not filled
// here; getEinbauVariante does that.
CIfIwandEinbauvariante* recordOf(const CInstWandModulVariante& v, const CString& elementKey, const CString& name) {
  auto* record = new CIfIwandEinbauvariante;
  record->elementKey = elementKey;
  record->variantName = name;
  record->barrierFree = v.barrierefrei;
  record->referenceHeight = v.defaultBezugshoehe;
  record->wallDistance = v.defaultWandabstand;
  record->halfMovementWidth = v.halbeBewegungsbreite;
  record->defaultActuation = v.defaultBetaetigung;
  return record;
}

// Taken as a snapshot before building. A set makes the membership test in eraseInsertedSince cheap
// for large drawings.
std::set<AcDbObjectId> modelSpaceObjects() {
  AcDbObjectIdArray ids;
  CollectObjectsOfClass(ids, AcDbEntity::desc());
  return std::set<AcDbObjectId>(ids.begin(), ids.end());
}

// Works by difference to the snapshot, so code that draws need not register its entities. An
// entity that cannot be opened for writing is skipped and stays in the drawing. Groups are not
// entities, so the caller has to erase them itself.
void eraseInsertedSince(const std::set<AcDbObjectId>& before) {
  AcDbObjectIdArray ids;
  CollectObjectsOfClass(ids, AcDbEntity::desc());
  for (const AcDbObjectId& id : ids) {
    if (before.count(id)) continue;
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForWrite) != Acad::eOk) continue;
    e->erase();
    e->close();
  }
}

}  // namespace

// Returns a wall allocated with new that the caller owns. It is laid along the x axis from the
// origin; createWithDetails moves start and end points afterwards when two walls belong together.
CRidarud* newInterfacePrewall(const CIfIwand& d, const CIfIwandSettings* settings, int number) {
  auto* w = new CRidarud;
  w->m_isInterfaceWall = 1;
  *w->makeDescription() = d;
  if (settings) *w->makeSettings() = *settings;
  // Types up to 1 give shape 0, type 2 gives 1 and the rest 2. Types 4 and 5 of the first wall do
  // not get here from createWithDetails, which builds a corner wall for them.
  w->m_shape = d.type <= 1 ? 0 : d.type == 2 ? 1 : 2;
  w->m_mounting = (d.mounting == 1 || d.mounting == 2) ? 0 : 1;
  w->m_height[0] = d.height1;
  w->m_height[1] = d.height2;
  w->m_height[2] = d.height3;
  w->m_height[3] = d.height4;
  w->m_length = d.length1 + d.length2 + d.length3;
  w->m_posStart = 0;
  w->m_posEnd = w->m_length;
  // The ridges are where the three length sections meet: lengths 1000, 500 and 800 put them at
  // 1000 and 1500 on a wall of 2300.
  w->m_posRidge1 = d.length1;
  w->m_posRidge2 = d.length1 + d.length2;
  w->m_depth = d.depth;
  w->m_inclination = 0;
  // roomHigh1 alone decides whether the highest of the four heights becomes the room height; the
  // flags for the other sections do not count here.
  w->m_roomHeight = d.roomHigh1 ? std::max({d.height1, d.height2, d.height3, d.height4}) : 99999999.9;
  w->m_roomHigh[0] = d.roomHigh1;
  w->m_roomHigh[1] = d.roomHigh2;
  w->m_roomHigh[2] = d.roomHigh3;
  // State 1 marks a fixed end. For two walls that meet end to end, createWithDetails later
  // overwrites the state at the meeting ends with 2.
  w->m_endState[0] = d.fixedLeft ? 1 : 0;
  w->m_endState[1] = d.fixedRight ? 1 : 0;
  w->m_endValue[0] = d.fixedLeft;
  w->m_endValue[1] = d.fixedRight;
  w->m_onLowerWallAtStart = d.onPartnerAtStart;
  w->m_onLowerWallAtEnd = d.onPartnerAtEnd;
  w->m_preAssembly = settings ? settings->preAssembly : 0;
  w->m_startPoint = AcGePoint3d::kOrigin;
  w->m_endPoint = w->m_startPoint + AcGeVector3d::kXAxis * w->m_length;
  w->m_lengthDir = AcGeVector3d::kXAxis;
  w->m_upDir = AcGeVector3d::kZAxis;
  // x cross z gives -y, so the wall's depth runs towards negative y. The module planes in
  // createWithDetails rely on this when they place the front at -D.
  w->m_depthDir = AcGeVector3d::kXAxis.crossProduct(AcGeVector3d::kZAxis);
  // The tolerance keeps a frame of exactly 144 slim despite rounding. The preassembly check is
  // made for shape 0 alone.
  if (isLessOrEqualTol(w->getFrameDepth(), 144, 1e-10)) {
    w->m_slimFrame = 1;
    if (w->m_shape == 0 && w->checkVormontage()) w->m_slimPreassembly = 1;
  }
  w->setNumber(number);
  return w;
}

// The flag is set before loading, so a load that brings nothing is not repeated on the next call,
// but only after resetModuleVariantsLoaded.
void ensureModuleVariantsLoaded() {
  if (g_variantsLoaded) return;
  g_variantsLoaded = true;
  loadModulVarianten(false);
}

// Clears the flag and leaves the loaded variants alone; the next lookup triggers the loading.
void resetModuleVariantsLoaded() { g_variantsLoaded = false; }

namespace IfIwand {

// Returns true when there is nothing to check, when the height is allowed, or when the user
// answers yes to the question. It can therefore open a modal message box.
bool checkEinbauHoehe(const CIfIwandEinbauvariante* variant, double height) {
  if (!variant) return true;
  CIwProduct* product = findIwProduct(getWallSystemCatalogue(), variant->elementKey);
  if (!product) return true;
  // "RH" mounts at the reference height: the height is checked as given.
  const double checked = height - (variant->referenceHeight - product->mountingHeightAt(variant->referenceHeight));
  // The wanted height is shifted by the gap between the variant's reference height and the
  // product's mounting height there. With reference 1000, mounting height 950 and a wanted height
  // of 1100, the value checked is 1050.
  if (product->isFixingHeightAllowed(checked)) return true;
  const CString question =
      bathTranslate(L"Die Montagehöhe ist außerhalb des zulässigen Bereichs. Wollen Sie trotzdem fortfahren?");
  // "No" is the default button, so pressing Enter does not accept a height out of range.
  return AfxMessageBox(question, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES;
}

// Compares the normalised name of each variant with variantName as given, so the caller must pass
// normalised text, such as the names from getPossibleVariantenForSaniElem. The first match is
// returned as a new record the caller owns; null means no match.
CIfIwandEinbauvariante* getEinbauVariante(const CString& elementKey, const CString& variantName) {
  for (CInstWandModulVariante* v : variantsFor(elementKey)) {
    if (normaliseVariantText(v->name) != variantName) continue;
    CIfIwandEinbauvariante* record = recordOf(*v, elementKey, variantName);
    if (!v->modules.empty()) record->firstModuleArticle = v->modules.front()->articleNumber;
    return record;
  }
  return nullptr;
}

// Replaces the former content of the list; it ends up empty if no variant is found. The records
// come from recordOf and have no firstModuleArticle set.
void getPossibleVariantenForSaniElem(CIfIwandEinbauvarianteList& list, const CString& elementKey) {
  const std::vector<CInstWandModulVariante*> found = variantsFor(elementKey);
  list.RemoveAll();
  for (CInstWandModulVariante* v : found) list.AddTail(recordOf(*v, elementKey, normaliseVariantText(v->name)));
}

// Sets the flag as well, so that the next lookup does not load the variants a second time.
void reloadConfigFiles() {
  loadMontageBesonderheiten(true);
  loadModulVarianten(true);
  g_variantsLoaded = true;
}

// Passes null for the cutting details, which createWithDetails then keeps in a local record and
// drops.
bool create(CIfIwandReportList& reports, CIfIwandStListe& articleItems, CIfIwandStListe& frameItems,
            CIfIwandStListe& claddingItems, double& claddingArea, const CIfIwandSettings* settings,
            const CIfIwand* wall1, const CIfIwand* wall2, const CIfIwandEinbauvarianteList& variants, bool dimension) {
  return createWithDetails(reports, articleItems, frameItems, claddingItems, claddingArea, settings, wall1, wall2,
                           variants, dimension, nullptr);
}

// Builds one or two pre-walls with their sanitary modules, frames, cladding and dimensions into the
// drawing and fills the three article lists; what it inserted is removed again when it fails.
bool createWithDetails(CIfIwandReportList& reports, CIfIwandStListe& articleItems, CIfIwandStListe& frameItems,
                       CIfIwandStListe& claddingItems, double& claddingArea, const CIfIwandSettings* settings,
                       const CIfIwand* wall1, const CIfIwand* wall2, const CIfIwandEinbauvarianteList& variants,
                       bool dimension, CIwBillDetails* details) {
  // Opened before the first message and kept until return, because reports is handed to nothing
  // else in this function.
  CIwandReportScope scope(reports);
  ensureModuleVariantsLoaded();
  if (!wall1) {
    addIwandReport(bathTranslate(L"Es wurde keine Wand beschrieben."), 2, 0, 0, 0, 0);
    return false;
  }
  const CIfIwandSettings noSettings;
  const CIfIwandSettings& s = settings ? *settings : noSettings;
  // Runs before the snapshot is taken, so what it puts into the drawing stays there when the call
  // fails.
  prepareDrawing(s);
  // What the call inserts is removed again when it fails.
  const std::set<AcDbObjectId> before = modelSpaceObjects();
  // Collected for fail, because eraseInsertedSince removes entities and would leave the groups
  // behind.
  AcDbObjectIdArray groups;
  auto fail = [&]() {
    eraseInsertedSince(before);
    for (const AcDbObjectId& id : groups) {
      AcDbObject* g = nullptr;
      if (acdbOpenObject(g, id, AcDb::kForWrite) != Acad::eOk) continue;
      g->erase();
      g->close();
    }
    return false;
  };

  // walls owns the objects; W holds plain pointers to the straight walls. For a corner wall both W
  // entries stay null, and the code below uses that to tell the two cases apart.
  std::vector<std::unique_ptr<CInstwand>> walls;
  CRidarud* W[2] = {nullptr, nullptr};
  // A corner wall stands alone: wall2 is ignored with these types.
  if (wall1->type == 4 || wall1->type == 5) {
    auto e = std::make_unique<CEckwand>();
    e->m_isInterfaceWall = 1;
    *e->makeDescription() = *wall1;
    *e->makeSettings() = s;
    e->m_shape = wall1->type == 4 ? 5 : 6;
    const int kind = wall1->mounting == 1 ? 1 : wall1->mounting == 2 ? 3 : 0;
    // Shape 5 has the same kind of wall behind two faces, indexes 0 and 1; shape 6 has one such
    // face at index 2.
    if (e->m_shape == 5) {
      e->m_faceWallKind[0] = e->m_faceWallKind[1] = kind;
    } else {
      e->m_faceWallKind[2] = kind;
    }
    e->m_dirB = (e->m_shape == 5 ? AcGeVector3d(1, -1, 0) : AcGeVector3d(-1, 1, 0)).normal();
    e->m_preAssembly = s.preAssembly;
    e->m_height = wall1->height1;
    // The sides do not follow the numbering of the lengths: length2 is side A, length3 side B and
    // length1 side C.
    e->m_sideA = wall1->length2;
    e->m_sideB = wall1->length3;
    e->m_sideC = wall1->length1;
    e->m_cornerPoint = AcGePoint3d::kOrigin;
    e->computeGeometry(true);
    e->setNumber(1);
    if (!e->check() || !e->draw()) return fail();
    walls.push_back(std::move(e));
  } else {
    const CIfIwand* d[2] = {wall1, wall2};
    for (int i = 0; i < 2 && d[i]; ++i) {
      walls.emplace_back(newInterfacePrewall(*d[i], &s, i + 1));
      W[i] = static_cast<CRidarud*>(walls.back().get());
    }
    // A wall standing on another starts lower than that wall's height by the cladding thickness:
    // on a 1200 wall with 12.5 cladding it starts at 1187.5.
    const double t = s.claddingThickness;
    if (W[1]) {
      // Here the first wall stands on the second. It is lifted, and the second one starts at the
      // origin beneath it.
      if (wall1->onPartnerAtStart) {
        W[1]->m_wallOnTop = W[0];
        W[0]->m_startPoint = AcGePoint3d(0, 0, wall2->height1 - t);
      } else if (!wall2->onPartnerAtEnd) {
        // With neither wall on the other they stand side by side. The coupling is entered at both
        // meeting ends, here at the first wall's end and below at the second wall's start.
        W[0]->m_endState[1] = 2;
        W[0]->m_couplingKind[1] = 3;
        W[0]->m_coupledAt[1] = W[1];
      }
      // Computed again because the start point may have been lifted. It must come before the
      // second wall is placed, which starts at this point when the walls stand side by side.
      W[0]->m_endPoint = W[0]->m_startPoint + AcGeVector3d::kXAxis * W[0]->m_length;
      if (wall2->onPartnerAtEnd) {
        W[0]->m_wallOnTop = W[1];
        // The upper wall is shifted so that both length1 sections end at the same x: 1500 below
        // and 600 above give a start at 900.
        W[1]->m_startPoint = AcGePoint3d(wall1->length1 - wall2->length1, 0, wall1->height1 - t);
      } else {
        if (!wall1->onPartnerAtStart) {
          W[1]->m_endState[0] = 2;
          W[1]->m_couplingKind[0] = 3;
          W[1]->m_coupledAt[0] = W[0];
        }
        W[1]->m_startPoint = wall1->onPartnerAtStart ? AcGePoint3d::kOrigin : W[0]->m_endPoint;
      }
      W[1]->m_endPoint = W[1]->m_startPoint + AcGeVector3d::kXAxis * W[1]->m_length;
    }
    // Checking and drawing wait until both walls are placed and coupled. If the second fails, fail
    // also removes what the first has drawn.
    for (int i = 0; i < 2 && W[i]; ++i)
      if (!W[i]->check() || !W[i]->draw()) return fail();
  }

  // Sanitary elements: the modules of each found variant on its plane.
  for (POSITION p = variants.GetHeadPosition(); p;) {
    const CIfIwandEinbauvariante* v = variants.GetNext(p);
    if (!v) continue;
    CInstWandModulVariante* variant = nullptr;
    for (CInstWandModulVariante* c : variantsFor(v->elementKey))
      if (!variant && c->name == v->variantName) variant = c;
    // A missing variant is reported with 1 and skipped, and the other elements are still built.
    // Reports that end the call use 2.
    if (!variant) {
      addIwandReport(bathFormat(L"Die Einbauvariante \"%s\" des Elements \"%s\" wurde nicht gefunden.",
                                v->variantName.GetString(), v->elementKey.GetString()),
                     1, wall1->number, v->position, 0, v->height);
      continue;
    }
    CInstwand* target = walls[0].get();
    // Keeps its default, the xy plane through the origin, when no case below sets it.
    AcGePlane plane;
    if (W[0]) {
      CRidarud* w = W[0];
      if (W[1]) {
        // Side by side, an element past the first two sections of wall 1 belongs to wall 2. When
        // one wall stands on the other, the height tests below override this and give elements
        // below the lower wall's height to that lower wall. With wall 2 on a 1200 high wall 1, an
        // element at 1000 goes to wall 1 whatever its position.
        if (v->position > wall1->length1 + wall1->length2) w = W[1];
        if (wall1->onPartnerAtStart && wall2->height1 > v->height)
          w = W[1];
        else if (wall2->onPartnerAtEnd && v->height < wall1->height1)
          w = W[0];
      }
      target = w;
      const double D = w->m_pDescription ? w->m_pDescription->depth : w->m_depth;
      // Both planes are horizontal at the element's height. Face 0 lies at the front, y = -D;
      // another face lies at y = 0 with both axes reversed, which turns the modules by 180
      // degrees.
      if (v->face != 0)
        plane = AcGePlane(AcGePoint3d(v->position, 0, v->height), -AcGeVector3d::kXAxis, -AcGeVector3d::kYAxis);
      else
        plane = AcGePlane(AcGePoint3d(v->position, -D, v->height), AcGeVector3d::kXAxis, AcGeVector3d::kYAxis);
    } else if (const CEckwand* e = target->asEckwand(); e && e->m_net.vertexCount() >= 6) {
      // Corner-wall faces by the bottom corners P1, P2, P3.
      const AcGePoint3d& P1 = e->m_net.vertices[0];
      const AcGePoint3d& P2 = e->m_net.vertices[1];
      const AcGePoint3d& P3 = e->m_net.vertices[2];
      const AcGePoint3d* base = nullptr;
      AcGeVector3d d;
      // Each face runs along one bottom edge, from base in direction d. For another face number
      // base stays null and the plane is not set.
      if (v->face == 4) base = &P3, d = P2 - P3;
      if (v->face == 2) base = &P3, d = P1 - P3;
      if (v->face == 3) base = &P2, d = P1 - P2;
      if (base && !d.isZeroLength()) {
        // The length has to be taken before d is normalised. A position of 0 or less centres the
        // element, at 500 on an edge of 1000.
        const double length = d.length();
        d = d.normal();
        const double along = v->position > 0 ? v->position : length / 2;
        const AcGePoint3d origin = *base + d * along + AcGeVector3d::kZAxis * v->height;
        // On face 2 the x axis runs against the direction in which the position is measured. The y
        // axis is at right angles to it in the horizontal plane.
        const AcGeVector3d x = v->face == 2 ? -d : d;
        if (std::isfinite(origin.x) && std::isfinite(origin.y) && std::isfinite(origin.z))
          plane = AcGePlane(origin, x, AcGeVector3d::kZAxis.crossProduct(x));
      }
    }
    AcDbObjectIdArray ids;
    VxModulInsert insert;
    // The wall's xdata goes along with the modules; fillBillOfMaterials later picks the inserts by
    // the wall handle found in their xdata.
    insert.insertModules(ids, variant->modules, v->elementKey, plane, plane.pointOnPlane(),
                         target->getLayerName(L"S", L"BEFEST", 1, nullptr), target->m_xdata.Head());
    for (const AcDbObjectId& id : ids) {
      if (v->barrierFree) bathVars()->make_set(L"BARRIEREFREI", 1, 4, id);
      bathVars()->make_set(L"GT_PIN", static_cast<int>(v->pin), 4, id);
    }
    // Base feet and fixing drawings of the Solvane modules.
    const CRidarud* holder = target->asRidarud();
    // Flattens the module tree with an explicit stack, so submodules at any depth get feet and
    // fixing drawings too. Null entries are skipped.
    std::vector<const CInstWandModul*> all;
    std::vector<const CInstWandModul*> todo(variant->modules.begin(), variant->modules.end());
    while (!todo.empty()) {
      const CInstWandModul* m = todo.back();
      todo.pop_back();
      if (!m) continue;
      all.push_back(m);
      todo.insert(todo.end(), m->subModules.begin(), m->subModules.end());
    }
    for (const CInstWandModul* m : all) {
      // Feet and drawings are attached to the module's block, so a module without a block id is
      // passed over.
      if (m->catalog != L"HARNEK_SOLVANE" || m->blockId.isNull()) continue;
      const auto* product = dynamic_cast<const CIwProduct*>(m->product);
      if (!product) continue;
      // With preassembly the floor distance is added to the base value, 40 + 100 = 140; a
      // non-finite setting is ignored.
      double foot = 40;
      if (s.preAssembly) {
        const double boden = bathVars()->getDouble(L"IW_DIST_BODEN", 0, 0);
        if (std::isfinite(boden)) foot += boden;
      }
      // Feet and fixing drawings are added to ids so that they join the element's group below.
      AcDbObjectIdArray feet;
      if (VxModulInsert::attachBaseFeet(product, holder ? holder->m_mounting : 0, m->blockId, foot,
                                        target->m_xdata.Head(), feet))
        ids.insert(ids.end(), feet.begin(), feet.end());
      if (!product->m_fixingDrawing.IsEmpty()) {
        AcDbObjectId fixing;
        // The same shift as in checkEinbauHoehe, so the drawing sits at the height that is checked
        // there.
        const double z = v->height - (v->referenceHeight - product->mountingHeightAt(v->referenceHeight));
        if (VxModulInsert::attachFixingDrawing(product, m->blockId, z, target->m_xdata.Head(), fixing))
          ids.push_back(fixing);
      }
    }
    // The objects of one element form an anonymous group.
    if (ids.size() > 1)
      if (const AcDbObjectId g = CreateGroup(ids); !g.isNull()) groups.push_back(g);
  }

  // The frames, in build order for a pair without a wall on the other.
  CInstwand* order[2] = {walls[0].get(), walls.size() > 1 ? walls[1].get() : nullptr};
  if (W[0] && W[1] && !wall1->onPartnerAtStart && !wall1->onPartnerAtEnd && !wall2->onPartnerAtStart &&
      !wall2->onPartnerAtEnd) {
    // Both walls collect their blockers before they are compared.
    W[0]->collectModuleBlockers();
    W[1]->collectModuleBlockers();
    // A positive result means the second wall is built first. In both cases the wall built later
    // gets the earlier one as its partner.
    if (CRidarud::compareBuildOrder(W[0], W[1]) > 0) {
      order[0] = W[1];
      order[1] = W[0];
      W[0]->m_partner = W[1];
    } else {
      W[1]->m_partner = W[0];
    }
    CString message;
    // This is a message alone; the frames are built all the same.
    if (!CRidarud::checkModuleHeights(W[0], W[1], message)) addIwandReport(message, 1, W[0]->m_number, 0, 0, 0);
  }
  CIwKonstruktion* k[2] = {nullptr, nullptr};
  // k follows the build order, so k[0] can belong to the second wall. An entry may be null, which
  // the dimensioning checks for.
  for (int i = 0; i < 2; ++i)
    if (order[i]) k[i] = makeWallKonstruktion(order[i]);
  // Dimensions of the pre-wall frames into model space.
  if (dimension && k[0] && k[0]->asVwKonstruktion()) {
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    AcDbBlockTableRecord* ms = nullptr;
    // Opening for writing is a test that model space is available. It is closed again at once, so
    // that it is not held open while dimensionConstruction works on it by its id.
    if (db && acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite) == Acad::eOk) {
      ms->close();
      const AcGeVector3d iso = AcGeVector3d(-1, -1, 1).normal(), side = -AcGeVector3d::kXAxis;
      const AcGeMatrix3d I;
      // The construction built first is dimensioned in the isometric and the side view, the second
      // in the isometric view alone.
      dimensionConstruction(db->modelSpaceId(), I, iso, k[0], true, &iso, false);
      dimensionConstruction(db->modelSpaceId(), I, side, k[0], true, &side, false);
      if (k[1]) dimensionConstruction(db->modelSpaceId(), I, iso, k[1], true, &iso, true);
    }
  } else if (dimension && k[0] && k[0]->asEwKonstruktion()) {
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    AcDbBlockTableRecord* ms = nullptr;
    if (db && acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite) == Acad::eOk) {
      ms->close();
      const AcGeVector3d top = AcGeVector3d::kZAxis, side = -AcGeVector3d::kYAxis;
      const AcGeMatrix3d I;
      // A corner wall is dimensioned from above and from the side, and is never paired with a
      // second construction.
      dimensionConstruction(db->modelSpaceId(), I, top, k[0], true, nullptr, false);
      dimensionConstruction(db->modelSpaceId(), I, side, k[0], false, &side, false);
    }
  }
  // The wall layers are shown.
  vxFrameworkManager::ensureLayerVisibility(FrameworkHelpers::ComposeLayerMaskFor(L"A", L"VWÄNDE", L"$OHNE$"));

  CIwBillDetails local;
  // The inserts of every wall of the call count.
  std::vector<CString> handles;
  // Handles from the walls themselves also cover a wall that got no construction. Those that
  // fillBillOfMaterials finds again through k merge in its set.
  for (const auto& w : walls) handles.push_back(getHandleText(w->m_xdata));
  if (!fillBillOfMaterials(articleItems, frameItems, claddingItems, claddingArea, k[0], k[1],
                           details ? details : &local, &handles)) {
    // The three lists have not been added to at this point, so undoing the drawing is enough.
    addIwandReport(bathTranslate(L"Die Stückliste konnte nicht erstellt werden."), 2, wall1->number, 0, 0, 0);
    return fail();
  }
  return true;
}

}  // namespace IfIwand
