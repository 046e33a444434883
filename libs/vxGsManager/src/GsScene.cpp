// The scene of a view: which layers are left out, the model's extents, and
// the display lists of the model and of each block per inherited colour.
#include <cmath>

#include "GsDraw.h"
#include "gldraw/gldraw.h"

using gldraw::displayListInterface;

namespace {
bool finiteExt(const AcDbExtents& e) {
  const AcGePoint3d& a = e.minPoint();
  const AcGePoint3d& b = e.maxPoint();
  return !e.isEmpty() && std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(a.z) && std::isfinite(b.x) &&
         std::isfinite(b.y) && std::isfinite(b.z) && std::fabs(a.x) < 1e200 && std::fabs(b.x) < 1e200 &&
         std::fabs(a.y) < 1e200 && std::fabs(b.y) < 1e200 && std::fabs(a.z) < 1e200 && std::fabs(b.z) < 1e200;
}
void addExt(vxBaseExtents& into, const AcDbExtents& e) {
  if (!finiteExt(e)) return;
  into.addPoint(vxToBase(e.minPoint()));
  into.addPoint(vxToBase(e.maxPoint()));
}
}  // namespace

vxGrSysScene::vxGrSysScene(vxGrSysView* view, AcDbDatabase* db, const std::vector<std::wstring>* frozen)
    : m_db(db), m_view(view) {
  if (db) {
    AcDbLayerTable* layers = nullptr;
    if (db->getLayerTable(layers, AcDb::kForRead) == Acad::eOk) {
      for (const AcDbObjectId& id : layers->recordIds()) {
        AcDbLayerTableRecord* rec = nullptr;
        if (acdbOpenObject(rec, id, AcDb::kForRead) != Acad::eOk) continue;
        bool out = rec->isFrozen() || rec->isHidden() || rec->isOff();
        if (frozen)
          for (const std::wstring& n : *frozen) out = out || n == rec->getName();
        if (out) m_excluded.push_back(id);
        rec->close();
      }
      layers->close();
    }
    m_modelSpace = db->modelSpaceId();
    computeExtents();
  }
  vxGsDrawState::get().currentScene = this;
}

vxGrSysScene::~vxGrSysScene() {
  vxGsDrawState& s = vxGsDrawState::get();
  if (s.currentScene == this) s.currentScene = nullptr;
}

bool vxGrSysScene::isExcluded(AcDbObjectId layer) const {
  for (const AcDbObjectId& id : m_excluded)
    if (id == layer) return true;
  return false;
}

unsigned vxGrSysScene::blockList(const std::wstring& key) const {
  auto it = m_blockLists.find(key);
  return it == m_blockLists.end() ? 0 : it->second;
}

void vxGrSysScene::deleteDisplayLists() {
  if (m_modelList) displayListInterface::deleteDisplayLists(m_modelList, 1);
  for (const auto& [k, nr] : m_blockLists) displayListInterface::deleteDisplayLists(nr, 1);
  m_modelList = 0;
  m_blockLists.clear();
}

void vxGrSysScene::computeExtents() {
  m_extents = vxBaseExtents();
  AcDbBlockTableRecord* ms = nullptr;
  if (acdbOpenObject(ms, m_modelSpace, AcDb::kForRead) != Acad::eOk) return;
  const AcDbObjectIdArray ids = ms->entityIds();
  ms->close();
  for (const AcDbObjectId& id : ids) {
    AcDbEntity* ent = nullptr;
    if (acdbOpenObject(ent, id, AcDb::kForRead) != Acad::eOk) continue;
    if (ent->visibility() == AcDb::kVisible && !isExcluded(ent->layerId())) {
      auto* br = AcDbBlockReference::cast(ent);
      AcDbExtents e;
      const bool plain = !br || br->blockTransform().isUniScaledOrtho();
      if (plain && ent->getGeomExtents(e) == Acad::eOk) {
        addExt(m_extents, e);
      } else if (br) {
        AcDbBlockTableRecord* btr = nullptr;
        if (acdbOpenObject(btr, br->blockTableRecord(), AcDb::kForRead) == Acad::eOk) {
          const AcGeMatrix3d xf = br->blockTransform();
          for (const AcDbObjectId& sub : btr->entityIds()) {
            AcDbEntity* se = nullptr;
            if (acdbOpenObject(se, sub, AcDb::kForRead) != Acad::eOk) continue;
            AcDbExtents x;
            if (se->isA()->name() != std::wstring(L"AcDbAnschluss") && se->getGeomExtents(x) == Acad::eOk) {
              x.transformBy(xf);
              addExt(m_extents, x);
            }
            se->close();
          }
          btr->close();
        }
      }
    }
    ent->close();
  }
}

void vxGrSysScene::drawModel() {
  vxGsDrawState& s = vxGsDrawState::get();
  delete s.traits;
  s.traits = new vxGiSubEntityTraits;
  AcCmEntityColor seven;
  seven.setColorIndex(7);
  s.traits->setTrueColor(seven);
  s.traits->applyRGB(s.inherited().color() & 0xFFFFFF, true);
  s.resetTransforms();
  AcDbBlockTableRecord* ms = nullptr;
  if (acdbOpenObject(ms, m_modelSpace, AcDb::kForRead) == Acad::eOk) {
    // The model's entities directly: the blocks they reference record their lists.
    const AcDbObjectIdArray ids = ms->entityIds();
    ms->close();
    vxDrawEntities(ids);
  }
  delete s.traits;
  s.traits = nullptr;
}

void vxGrSysScene::draw() {
  vxGsDrawState::get().currentScene = this;
  if (m_modelList && displayListInterface::isDisplayList(m_modelList)) {
    displayListInterface::callDisplayList(m_modelList);
    return;
  }
  if (!m_db) return;
  // Block lists first: they cannot be made while the model's list records.
  drawModel();
  const unsigned nr = displayListInterface::getNewDisplayListNr(1);
  if (nr != 0 && displayListInterface::newDisplayList(nr, true)) {
    drawModel();
    m_modelList = displayListInterface::endDisplayList();
  }
}
