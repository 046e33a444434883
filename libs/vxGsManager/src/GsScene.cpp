// The scene of a view: which layers are left out, the model's extents, and
// the display lists of the model and of each block per inherited colour.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <memory>

#include "GsDraw.h"
#include "gldraw/gldraw.h"

using gldraw::displayListInterface;

namespace {
// Decides which entities of a model space are drawn, measures them and replays them through
// display lists. The constructor collects the layers to leave out, then takes over an earlier
// index or measures the model itself; draw and drawOnce call the recorded list or send the
// entities through drawModel. The index keeps ids and boxes in parallel, and culling relies on
// that order. Boxes that are empty, not finite or reach 1e200 never enter the extents. Drawing
// code finds the scene through the shared draw state, and list calls need the context that owns
// the lists to be current.
bool finiteExt(const AcDbExtents& e) {
  const AcGePoint3d& a = e.minPoint();
  const AcGePoint3d& b = e.maxPoint();
  return !e.isEmpty() && std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(a.z) && std::isfinite(b.x) &&
         std::isfinite(b.y) && std::isfinite(b.z) && std::fabs(a.x) < 1e200 && std::fabs(b.x) < 1e200 &&
         std::fabs(a.y) < 1e200 && std::fabs(b.y) < 1e200 && std::fabs(a.z) < 1e200 && std::fabs(b.z) < 1e200;
}
// An unusable box adds nothing, so an entity without a good one keeps an invalid box, which
// drawModel takes as a reason to draw it.
void addExt(vxBaseExtents& into, const AcDbExtents& e) {
  if (!finiteExt(e)) return;
  into.addPoint(vxToBase(e.minPoint()));
  into.addPoint(vxToBase(e.maxPoint()));
}
}  // namespace

vxGrSysScene::vxGrSysScene(vxGrSysView* view, AcDbDatabase* db, const std::vector<std::wstring>* frozen,
                           std::shared_ptr<const vxGsModelIndex> measured)
    : m_db(db), m_view(view) {
  if (db) {
    AcDbLayerTable* layers = nullptr;
    if (db->getLayerTable(layers, AcDb::kForRead) == Acad::eOk) {
      for (const AcDbObjectId& id : layers->recordIds()) {
        AcDbLayerTableRecord* rec = nullptr;
        if (acdbOpenObject(rec, id, AcDb::kForRead) != Acad::eOk) continue;
        bool out = rec->isFrozen() || rec->isHidden() || rec->isOff();
        // Names from the caller come on top of the layer's own state and must match exactly, case
        // included.
        if (frozen)
          for (const std::wstring& n : *frozen) out = out || n == rec->getName();
        if (out) m_excluded.push_back(id);
        rec->close();
      }
      layers->close();
    }
    m_modelSpace = db->modelSpaceId();
    // The boxes depend on which layers were left out, so an earlier index counts only if its list
    // is equal, order included.
    if (measured && measured->excluded == m_excluded) {
      m_index = std::move(measured);
      // Read through m_index, because measured has just been moved from.
      m_extents = m_index->extents;
    } else {
      computeExtents();
    }
  }
  vxGsDrawState::get().currentScene = this;
}

vxGrSysScene::~vxGrSysScene() {
  vxGsDrawState& s = vxGsDrawState::get();
  // A newer scene may have made itself current already; its pointer must survive the end of this
  // one.
  if (s.currentScene == this) s.currentScene = nullptr;
}

bool vxGrSysScene::isExcluded(AcDbObjectId layer) const {
  for (const AcDbObjectId& id : m_excluded)
    if (id == layer) return true;
  return false;
}

// Answers 0 when nothing is recorded for the key; OpenGL never hands out 0 as a list number.
unsigned vxGrSysScene::blockList(const std::wstring& key) const {
  auto it = m_blockLists.find(key);
  return it == m_blockLists.end() ? 0 : it->second;
}

// Needs the context that holds the lists to be current. Clearing the numbers makes the next draw
// record afresh.
void vxGrSysScene::deleteDisplayLists() {
  if (m_modelList) displayListInterface::deleteDisplayLists(m_modelList, 1);
  for (const auto& [k, nr] : m_blockLists) displayListInterface::deleteDisplayLists(nr, 1);
  m_modelList = 0;
  m_blockLists.clear();
}

void vxGrSysScene::computeExtents() {
  m_extents = vxBaseExtents();
  auto index = std::make_shared<vxGsModelIndex>();
  index->excluded = m_excluded;
  AcDbBlockTableRecord* ms = nullptr;
  if (acdbOpenObject(ms, m_modelSpace, AcDb::kForRead) != Acad::eOk) {
    // An index without ids is kept here, so drawModel finds no match with a filled model space and
    // draws it whole.
    m_index = std::move(index);
    return;
  }
  index->ids = ms->entityIds();
  ms->close();
  // One box for each id, even for entities that cannot be opened or are left out; theirs stay
  // invalid.
  index->boxes.resize(index->ids.size());
  for (size_t i = 0; i < index->ids.size(); ++i) {
    AcDbEntity* ent = nullptr;
    if (acdbOpenObject(ent, index->ids[i], AcDb::kForRead) != Acad::eOk) continue;
    vxBaseExtents& box = index->boxes[i];
    if (ent->visibility() == AcDb::kVisible && !isExcluded(ent->layerId())) {
      auto* br = AcDbBlockReference::cast(ent);
      AcDbExtents e;
      // A block reference with uneven scale, or one whose own extents fail, is measured from its
      // block's entities instead.
      const bool plain = !br || br->blockTransform().isUniScaledOrtho();
      if (plain && ent->getGeomExtents(e) == Acad::eOk) {
        addExt(box, e);
      } else if (br) {
        AcDbBlockTableRecord* btr = nullptr;
        if (acdbOpenObject(btr, br->blockTableRecord(), AcDb::kForRead) == Acad::eOk) {
          const AcGeMatrix3d xf = br->blockTransform();
          for (const AcDbObjectId& sub : btr->entityIds()) {
            AcDbEntity* se = nullptr;
            if (acdbOpenObject(se, sub, AcDb::kForRead) != Acad::eOk) continue;
            AcDbExtents x;
            if (se->isA()->name() != std::wstring(L"AcDbAnschluss") && se->getGeomExtents(x) == Acad::eOk) {
              // Transforming a box gives the box around its turned corners, so the result can be
              // larger than the entity but still encloses it.
              x.transformBy(xf);
              addExt(box, x);
            }
            se->close();
          }
          btr->close();
        }
      }
    }
    ent->close();
    m_extents.addExt(box);
  }
  index->extents = m_extents;
  m_index = std::move(index);
}

namespace {
// Pixels around a view's picture within which an entity's box keeps it drawn: more than any
// line weight or point size reaches beyond the box its geometry gives.
constexpr double kCullMarginPixels = 256;

// Whether the box, grown on every side by its own largest side (a text's box is an estimate of
// its glyphs), lies wholly beyond one side of the picture of clip matrix m (orthographic) and its
// margin mx, my (in clip units).
bool outside(const vxBaseExtents& b, const vxBaseMatrix4d& m, double mx, double my) {
  // A box of 10 by 2 by 0 from the origin grows by 10 on every side, so x runs from -10 to 20 and
  // y from -10 to 12.
  const double grow = std::max({b.maxPoint.x - b.minPoint.x, b.maxPoint.y - b.minPoint.y, b.maxPoint.z - b.minPoint.z});
  const vxBasePoint3d lo{b.minPoint.x - grow, b.minPoint.y - grow, b.minPoint.z - grow};
  const vxBasePoint3d hi{b.maxPoint.x + grow, b.maxPoint.y + grow, b.maxPoint.z + grow};
  double x0 = DBL_MAX, x1 = -DBL_MAX, y0 = DBL_MAX, y1 = -DBL_MAX;
  // The view may be turned, so any of the eight corners can be the outermost; the bits of i pick
  // low or high per axis.
  for (int i = 0; i < 8; ++i) {
    const double px = i & 1 ? hi.x : lo.x, py = i & 2 ? hi.y : lo.y, pz = i & 4 ? hi.z : lo.z;
    const double x = m.m[0][0] * px + m.m[0][1] * py + m.m[0][2] * pz + m.m[0][3];
    const double y = m.m[1][0] * px + m.m[1][1] * py + m.m[1][2] * pz + m.m[1][3];
    x0 = std::min(x0, x);
    x1 = std::max(x1, x);
    y0 = std::min(y0, y);
    y1 = std::max(y1, y);
  }
  // The picture spans -1 to 1. With mx 0.5, a box starting at x 1.6 is outside, one starting at
  // 1.4 is kept.
  return x1 < -1 - mx || x0 > 1 + mx || y1 < -1 - my || y0 > 1 + my;
}
}  // namespace

void vxGrSysScene::drawModel(bool cullOutside) {
  vxGsDrawState& s = vxGsDrawState::get();
  // The traits exist for the length of one drawModel; code that runs outside it finds a null
  // pointer.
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
    // The ids are copied, so the record can be closed before drawing opens other objects.
    ms->close();
    const gldraw::viewInterface* view = m_view ? m_view->glView() : nullptr;
    // Left out only by boxes measured of these very entities, in a view without perspective.
    if (cullOutside && view && view->getProjection() == 0 && m_index && m_index->ids == ids) {
      const vxBaseMatrix4d m = view->worldToClip();
      // The clip range of 2 covers the whole width, so at 1024 pixels the margin is 2 * 256 / 1024
      // = 0.5.
      const double mx = 2 * kCullMarginPixels / m_view->width(), my = 2 * kCullMarginPixels / m_view->height();
      AcDbObjectIdArray shown;
      shown.reserve(ids.size());
      for (size_t i = 0; i < ids.size(); ++i) {
        const vxBaseExtents& box = m_index->boxes[i];
        if (!box.isValid() || !outside(box, m, mx, my)) shown.push_back(ids[i]);
      }
      vxDrawEntities(shown);
    } else {
      vxDrawEntities(ids);
    }
  }
  delete s.traits;
  s.traits = nullptr;
}

// Records no list of the model, since a culled picture would lack entities that another camera
// needs. A list that already exists is called as it is, whatever cullOutside says.
void vxGrSysScene::drawOnce(bool cullOutside) {
  vxGsDrawState::get().currentScene = this;
  if (m_modelList && displayListInterface::isDisplayList(m_modelList)) {
    displayListInterface::callDisplayList(m_modelList);
    return;
  }
  if (m_db) drawModel(cullOutside);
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
  // Without a list number the picture is still complete from the first drawModel, and the next
  // draw tries to record again.
  const unsigned nr = displayListInterface::getNewDisplayListNr(1);
  if (nr != 0 && displayListInterface::newDisplayList(nr, true)) {
    drawModel();
    m_modelList = displayListInterface::endDisplayList();
  }
}
