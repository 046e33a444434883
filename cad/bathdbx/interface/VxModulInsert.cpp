// Module references placed by their reference words and mounting offsets.
#include "interface/VxModulInsert.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "arx/dbents.h"
#include "base3d/framework/vxLayerPartManagers.h"
#include "cadcommon/Blocks.h"
#include "cadcommon/Entities.h"
#include "cadcommon/Groups.h"
#include "cadcommon/Handles.h"
#include "cadcommon/VexaroVars.h"
#include "catalogue/IwProduct.h"
#include "parts/IwKonsParts.h"
#include "cadcommon/Layers.h"
#include "cadcommon/Nets.h"
#include "cadcommon/Resbuf.h"
#include "coreext/CatalogManager.h"
#include "model/IwTolerance.h"
#include "shell/BathShell.h"

namespace {

// Turns trees of wall modules into block references in the drawing. Each module is filtered by
// article, resolved to a catalogue product, given a point from its reference words and offsets,
// and inserted before its submodules, which may take their height from it. The placement travels
// through members: insertModule sets the matrices and the pending flag, and update applies them to
// the reference. Later calls move an inserted module with its group, or hang a fixing drawing and
// feet on it, taking layer and pose from the module and recording the new blocks' handles there.
double valueOf(const CNumString& v) {
  double d = 0;
  return v.Value(d) && std::isfinite(d) ? d : 0;
}

}  // namespace

// The storey is fixed at construction; the storey-based heights in insertModule use it even if
// another storey becomes active later.
VxModulInsert::VxModulInsert() { m_storeyId = vxGeschossManager::instance()->getActSelection(); }

AcEdJig::DragStatus VxModulInsert::sampler() { return m_mode == 1 ? kNormal : kCancel; }

bool VxModulInsert::update() {
  if (!m_updatePending || !m_pRef) return true;
  // Undoing the present transform first makes the result absolute: the block ends at m_placement
  // followed by m_extra, wherever it stood before.
  m_pRef->transformBy(m_pRef->blockTransform().inverse());
  m_pRef->transformBy(m_placement);
  m_pRef->transformBy(m_extra);
  m_updatePending = false;
  return true;
}

AcDbEntity* VxModulInsert::entity() const { return m_pRef; }

bool VxModulInsert::insertModules(AcDbObjectIdArray& ids, const std::vector<CInstWandModul*>& modules,
                                  const CString& article, const AcGePlane& plane, const AcGePoint3d& reference,
                                  const CString& layer, const resbuf* xdata) {
  // Top-level modules have no parent module, so the plane's own point serves as their parent
  // height.
  for (CInstWandModul* m : modules)
    if (m) insertModule(ids, *m, article, plane, reference, plane.pointOnPlane(), layer, xdata);
  return !ids.empty();
}

void VxModulInsert::insertModule(AcDbObjectIdArray& ids, CInstWandModul& module, const CString& article,
                                 const AcGePlane& plane, const AcGePoint3d& reference, const AcGePoint3d& parent,
                                 const CString& layer, const resbuf* xdata) {
  m_extra = AcGeMatrix3d();
  // Cleared before the first early return, so a skipped module does not keep the id of an earlier
  // insertion. Skipping a module also skips its submodules, as the recursion comes last.
  module.blockId.setNull();
  // An empty filter admits every article; otherwise one match, ignoring case, is enough.
  if (!module.articleFilter.empty()) {
    bool listed = false;
    for (const CString& a : module.articleFilter)
      if (a.CompareNoCase(article) == 0) listed = true;
    if (!listed) return;
  }
  if (module.catalog != getWallSystemCatalogue()) return;
  vxCatalogProduct* product = module.product;
  if (!product) product = vxCatalogManager::getInstance()->findProduct(module.catalog, module.articleNumber);
  if (!product) return;
  const AcDbObjectId layerId = vxLayerUtil::getLayerId(layer, 7);
  // The product's drawing below its catalogue's "3D" folder (a name that
  // would leave it gives an empty path and a warning).
  const CString base = product->getDwgBaseName();
  if (base.IsEmpty()) return;
  const AcDbObjectId block = BlockDefLoad(base + L".dwg", product->getBlockname());
  if (block.isNull()) {
    bathPrint(
        bathFormat(L"Die Zeichnung des Moduls %s fehlt: %s\n", module.articleNumber.GetString(), base.GetString()));
    return;
  }
  auto* ref = new AcDbBlockReference(AcGePoint3d::kOrigin, block);
  if (!layerId.isNull()) ref->setLayer(layerId);
  if (xdata) ref->setXData(xdata);
  RESBUFCLASS productData;
  productData.Add(1001, L"VEXARO_PRODUCT");
  productData.Add(1071, 1);
  vxCatalogInfo* info = product->getRootItem();
  productData.Add(1000, info ? info->getStrID().GetString() : module.catalog.GetString());
  productData.Add(1000, product->getArtNr().GetString());
  // Extended data is kept per application name, so this adds the product identity beside the
  // caller's data, unless that uses the same name.
  ref->setXData(productData.Head());

  AcGePoint3d origin;
  AcGeVector3d X, Y;
  plane.getCoordSystem(origin, X, Y);
  const AcGeVector3d Z = X.crossProduct(Y);
  // The chosen point supplies all three coordinates; verticalRef 1 to 3 then replaces only z. With
  // any other word, or when the storey levels cannot be read, z stays that of this point.
  AcGePoint3d p = module.horizontalRef == 0 ? origin : module.horizontalRef == 1 ? reference : AcGePoint3d::kOrigin;
  if (module.verticalRef == 1) {
    p.z = parent.z;
  } else if (module.verticalRef == 2 || module.verticalRef == 3) {
    double z1 = 0, z2 = 0;
    if (getStoreyLevels(m_storeyId, &z1, &z2, nullptr, nullptr)) p.z = module.verticalRef == 2 ? z1 : z2;
  }
  // The offsets run along the plane's axes, not the world's. For an upright plane with X = (1,0,0)
  // and Y = (0,0,1), Z is (0,-1,0): from (1000,0,50), offsets 200, 300 and 40 give (1200,-40,350).
  p += X * valueOf(module.einbauX) + Y * valueOf(module.einbauY) + Z * valueOf(module.einbauZ);
  setFromPlaneToPlane(m_placement, AcGePlane::kXYPlane, AcGePlane(p, X, Y));
  m_pRef = ref;
  m_updatePending = true;
  update();
  // The member lets go of the reference before it is handed to the drawing, so no later update
  // touches it through this pointer.
  m_pRef = nullptr;
  const AcDbObjectId id = ObjektEinfuegen(ref);
  if (id.isNull()) return;
  module.blockId = id;
  ids.push_back(id);
  // p, with this module's offsets included, becomes the parent point; submodules use only its z,
  // and only with verticalRef 1.
  for (CInstWandModul* sub : module.subModules)
    if (sub) insertModule(ids, *sub, article, plane, reference, p, layer, xdata);
}

void VxModulInsert::moveModule(const AcDbObjectId& module, const AcGeVector3d& t, bool withGroup) {
  if (module.isNull()) return;
  AcDbObjectIdArray objects = {module};
  if (withGroup) {
    AcDbObjectIdArray groups;
    GetFirstGroupOfEntity(module, &groups);
    for (const AcDbObjectId& g : groups) {
      AcDbObjectIdArray members;
      GetGroupObjects(g, members);
      // An object may sit in several groups, and the module is in its own; the search keeps each
      // one to a single entry, as a second would move it twice.
      for (const AcDbObjectId& m : members)
        if (std::find(objects.begin(), objects.end(), m) == objects.end()) objects.push_back(m);
    }
  }
  for (const AcDbObjectId& id : objects) {
    const bool foot = getBlockname(id).CompareNoCase(L"Gestellfuss") == 0;
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForWrite) != Acad::eOk) continue;
    AcGeMatrix3d m;
    // Feet stay at their height: a move by (100,0,50) shifts a "Gestellfuss" block by (100,0,0)
    // and everything else by the full vector.
    m.setToTranslation(foot ? AcGeVector3d(t.x, t.y, 0) : t);
    e->transformBy(m);
    e->close();
  }
}

namespace {

// The layer and block transform of a module reference.
bool moduleFrame(const AcDbObjectId& module, CString& layer, AcGeMatrix3d& T) {
  AcDbBlockReference* ref = nullptr;
  if (acdbOpenObject(ref, module, AcDb::kForRead) != Acad::eOk) return false;
  layer = ref->layer().c_str();
  T = ref->blockTransform();
  ref->close();
  return true;
}

// Places the inserted block by T, at (x + dx, y + dy, z), with the data.
bool placeAttached(const AcDbObjectId& id, const AcGeMatrix3d& T, const AcGeVector3d& shift, double z,
                   const resbuf* xdata) {
  AcDbBlockReference* ref = nullptr;
  if (acdbOpenObject(ref, id, AcDb::kForWrite) != Acad::eOk) return false;
  ref->transformBy(T);
  const AcGePoint3d p = ref->position();
  // z is an absolute height that replaces the one coming from T; T still decides rotation,
  // mirroring and the position in plan.
  ref->setPosition(AcGePoint3d(p.x + shift.x, p.y + shift.y, z));
  if (xdata) ref->setXData(xdata);
  ref->close();
  return true;
}

// Slots 0 and 1 hold the left and right foot, slot 2 the fixing drawing. A handle is stored
// because object ids do not outlast the drawing session.
void recordAttached(const AcDbObjectId& module, int slot, const AcDbObjectId& id) {
  bathVars()->make(bathFormat(L"AttachedBlockId%i", slot).GetString(), handleStringFromObjId(id).GetString(), 4,
                   module);
}

}  // namespace

bool VxModulInsert::attachFixingDrawing(const CIwProduct* product, const AcDbObjectId& module, double z,
                                        const resbuf* xdata, AcDbObjectId& out) {
  out = AcDbObjectId::kNull;
  CString layer;
  AcGeMatrix3d T;
  if (!product || product->m_fixingDrawing.IsEmpty() || !std::isfinite(z) || !moduleFrame(module, layer, T))
    return false;
  // Inserted unrotated at scale 1, so that T alone gives it the module's pose; kIdentity below is
  // the zero vector, meaning no shift.
  out = BlockRefEinfuegen(product->m_fixingDrawing, layer, AcGePlane(), 1.0);
  if (out.isNull() || !placeAttached(out, T, AcGeVector3d::kIdentity, z, xdata)) return false;
  recordAttached(module, 2, out);
  return true;
}

bool VxModulInsert::attachBaseFeet(const CIwProduct* product, int wallType, const AcDbObjectId& module, double z,
                                   const resbuf* xdata, AcDbObjectIdArray& ids) {
  CString layer;
  AcGeMatrix3d T;
  if (!product || !std::isfinite(z) || !moduleFrame(module, layer, T)) return false;
  std::array<uint8_t, 6> flags{};
  const CString key = CString(L"HARNEK_SOLVANE\\") + product->getArtNr();
  if (!findHalteprofile(key, wallType, 0, flags)) return false;
  // flags[4] decides whether there are feet at all, flags[0] and flags[1] which sides get one.
  // True therefore means that the profile was found, even if ids gains nothing.
  if (!flags[4]) return true;
  const CString file = partBlockFile(L"Gestellfuss");
  for (int side = 0; side < 2; ++side) {
    if (!flags[size_t(side)]) continue;
    const AcDbObjectId foot =
        BlockRefEinfuegen(file, layer, AcGePlane(), AcGeScale3d(side == 0 ? 1.0 : -1.0, 1.0, 1.0));
    if (foot.isNull()) break;
    const double m = product->m_geometry[size_t(side)];
    // The feet stand 20 beyond the product's measure for their side: with m = 230 the shifts are
    // (-250,20,0) and (250,20,0). T turns the shift into the module's direction without adding its
    // position; a quarter turn makes the first (-20,-250,0).
    AcGeVector3d shift(side == 0 ? -(m + 20) : m + 20, 20, 0);
    shift.transformBy(T);
    if (!placeAttached(foot, T, shift, z, xdata)) break;
    recordAttached(module, side, foot);
    ids.push_back(foot);
  }
  return true;
}
