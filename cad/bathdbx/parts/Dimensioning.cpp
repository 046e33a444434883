// Chains of a pre-wall construction and their aligned dimensions.
#include "parts/Dimensioning.h"

#include <cmath>

#include "arx/dbdim.h"
#include "arx/dbsymtb.h"
#include "base3d/framework/FrameworkHelpers.h"
#include "cadcommon/Entities.h"
#include "cadcommon/Groups.h"
#include "cadcommon/Layers.h"
#include "arx/dbents.h"
#include "catalogue/IwProduct.h"
#include "construction/EwKonstruktion.h"
#include "construction/VwKonstruktion.h"
#include "model/IwTolerance.h"
#include "shell/BathShell.h"

namespace {

bool finitePoint(const AcGePoint3d& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// Projected onto the plane through p0 with the normal axis (0 x, 1 y, 2 z
// set to the plane's value), z then 0 unless the chain runs up; duplicates
// dropped; sorted along the axis `along` by passes that exchange points more
// than 1 mm out of order; to drawing coordinates.
IwPointChain finishChain(IwPointChain pts, int normal, int along, bool keepZ, const AcGeMatrix3d& toWorld,
                         double planeValue) {
  for (AcGePoint3d& p : pts) {
    (normal == 0 ? p.x : normal == 1 ? p.y : p.z) = planeValue;
    if (!keepZ) p.z = 0;
  }
  IwPointChain unique;
  for (const AcGePoint3d& p : pts) {
    bool seen = false;
    for (const AcGePoint3d& q : unique) seen = seen || p.isEqualTo(q);
    if (!seen) unique.push_back(p);
  }
  auto key = [&](const AcGePoint3d& p) { return along == 0 ? p.x : along == 1 ? p.y : p.z; };
  for (size_t pass = 0; pass < unique.size(); ++pass)
    for (size_t i = 0; i + 1 < unique.size(); ++i)
      if (isGreaterTol(key(unique[i]), key(unique[i + 1]), 1)) std::swap(unique[i], unique[i + 1]);
  for (AcGePoint3d& p : unique) p.transformBy(toWorld);
  return unique;
}

void appendChain(std::vector<IwPointChain>& chains, IwPointChain chain) {
  if (chain.size() > 1) chains.push_back(std::move(chain));
}

bool sameDirection(const AcGeVector3d& a, const AcGeVector3d& b) {
  return !a.isZeroLength() && !b.isZeroLength() && a.normal().isEqualTo(b.normal(), AcGeTol());
}

}  // namespace

void collectPreWallChains(CVwKonstruktion* k, const AcGeVector3d& v, std::vector<IwPointChain>& chains) {
  if (!k || !k->m_pRidarud || v.isZeroLength()) return;
  const CRidarud* w = k->m_pRidarud;
  const AcGeVector3d X = AcGeVector3d::kXAxis, Y = AcGeVector3d::kYAxis;
  const int idx = isOnLowerWall(w) ? 1 : 0;
  const AcGeVector3d lengthDir = w->m_endPoint - w->m_startPoint;
  if (lengthDir.isZeroLength()) return;
  const AcGeVector3d u = lengthDir.normal(), e = u.crossProduct(AcGeVector3d::kZAxis);
  const AcGeVector3d view = v.normal();
  IwPointChain main, modules;
  int normal = 1, along = 0;
  auto corners = [&](int face) {
    if (const CIwKonsProfil* p = k->m_cornerProfiles[face][0]) {
      main.push_back(p->getAxisPoint(idx) - X * 20);
      if (face == 1 || idx == 0) main.push_back(p->getAxisPoint(idx));
    }
    for (const CIwKonsProfil* p : k->m_vProfiles[face])
      if (p) main.push_back(p->getAxisPoint(idx));
    if (const CIwKonsProfil* p = k->m_cornerProfiles[face][1]) {
      if (face == 1 || idx == 0) main.push_back(p->getAxisPoint(idx));
      main.push_back(p->getAxisPoint(idx) + X * 20);
    }
  };
  if (sameDirection(view, AcGeVector3d::kZAxis) || view.dotProduct(e) > 0.3) {
    corners(0);
    if (main.size() > 2 && (k->m_moduleBlockers[0].GetSize() > 0 || k->m_moduleBlockers[1].GetSize() > 0)) {
      modules.push_back(main.front());
      for (auto& face : k->m_moduleBlockers)
        for (INT_PTR i = 0; i < face.GetSize(); ++i) modules.push_back(face[i].centre(0));
      modules.push_back(main.back());
      for (auto& face : k->m_moduleBlockers)
        for (INT_PTR i = 0; i < face.GetSize(); ++i)
          for (int slot : {0, 1})
            if (const CIwKonsProfil* p = face[i].holdingProfiles[size_t(slot)])
              if (face[i].needsHoldingProfile(slot)) main.push_back(p->getAxisStartPoint());
    }
  } else if (view.dotProduct(-e) > 0.3) {
    corners(1);
  } else if (view.dotProduct(-u) > 0.3) {
    normal = 0;
    along = 1;
    const CIwProfilList& front = k->m_railProfiles[0][0];
    if (!front.empty() && front.front()) main.push_back(front.front()->getAxisStartPoint() - Y * 20);
    const CIwProfilList& backFloor = k->m_railProfiles[1][0];
    const CIwProfilList& backTop = k->m_railProfiles[1][1];
    if (!backFloor.empty() && backFloor.front())
      main.push_back(backFloor.front()->getAxisStartPoint() + Y * 20);
    else if (!backTop.empty() && backTop.front())
      main.push_back(backTop.front()->getAxisStartPoint() + Y * 20);
    else
      main.push_back(AcGePoint3d(0, w->m_depth, 0));
  } else {
    return;
  }
  if (main.empty()) return;
  const AcGePoint3d first = main.front();
  const double plane = normal == 0 ? first.x : first.y;
  const bool overall = main.size() > 2;
  IwPointChain m = finishChain(main, normal, along, false, k->m_toWorld, plane);
  IwPointChain o;
  if (overall && m.size() > 1) o = {m.front(), m.back()};
  appendChain(chains, m);
  if (!modules.empty()) appendChain(chains, finishChain(modules, normal, along, false, k->m_toWorld, plane));
  appendChain(chains, o);
}

void collectPreWallHeightChains(CVwKonstruktion* k, const AcGeVector3d& v, std::vector<IwPointChain>& chains) {
  if (!k || !k->m_pRidarud || v.isZeroLength()) return;
  const CRidarud* w = k->m_pRidarud;
  const AcGeVector3d Z = AcGeVector3d::kZAxis;
  IwPointChain main = {AcGePoint3d::kOrigin};
  const CIwProfilList& floor = k->m_railProfiles[0][0];
  if (!floor.empty() && floor.front()) {
    main.push_back(floor.front()->getAxisStartPoint() - Z * 20);
    main.push_back(floor.front()->getAxisStartPoint());
  }
  for (int end = 0; end < 2; ++end) {
    if (!k->m_zwEndProfiles[end].empty()) {
      for (const CIwKonsProfil* p : k->m_zwEndProfiles[end])
        if (p) main.push_back(p->getAxisStartPoint());
      continue;
    }
    double last = 0;
    for (const CIwKonsProfil* p : k->m_zwHProfiles[0]) {
      if (!p || p->getAxisStartPoint().z - last < 40) continue;
      last = p->getAxisStartPoint().z;
      main.push_back(p->getAxisStartPoint());
    }
  }
  if (!isHarnekEdition())
    for (const CIwKonsProfil* p : k->m_zwProfiles)
      if (p) main.push_back(p->getAxisStartPoint());
  for (const CIwKonsProfil* p : k->m_railProfiles[0][1]) {
    if (!p) continue;
    main.push_back(p->getAxisStartPoint());
    main.push_back(p->getAxisStartPoint() + Z * 20);
    main.push_back(p->getAxisEndPoint());
    main.push_back(p->getAxisEndPoint() + Z * 20);
  }
  for (int face = 0; face < 2; ++face) {
    for (const CIwKonsProfil* p : k->m_openingProfiles2[face]) {
      if (!p) continue;
      main.push_back(p->getAxisStartPoint());
      main.push_back(p->getAxisStartPoint() + Z * (face == 0 ? 20 : -20));
    }
    for (const CIwKonsProfil* p : k->m_openingProfiles3[face]) {
      if (!p) continue;
      main.push_back(p->getAxisStartPoint());
      main.push_back(p->getAxisStartPoint() + Z * (face == 0 ? -20 : 20));
    }
  }
  // The Harnek line's module chain: storey level, module heights, the
  // actuation plates of grip modules, the storey's upper level.
  IwPointChain modules;
  if (isHarnekEdition()) {
    modules = {main.front(), main.back()};
    if (k->m_storeyHeight != 0 && !isOnLowerWall(w)) modules.push_back(AcGePoint3d(0, 0, k->m_storeyHeight));
    const CString plateLayer = w->getLayerName(L"S", L"BTZUB", 1, nullptr);
    for (const auto& face : k->m_moduleBlockers)
      for (INT_PTR i = 0; i < face.GetSize(); ++i) {
        const CIwBlocker& b = face[i];
        AcDbBlockReference* ref = nullptr;
        if (b.objectId.isNull() || acdbOpenObject(ref, b.objectId, AcDb::kForRead) != Acad::eOk) continue;
        AcGePoint3d at = ref->position();
        ref->close();
        at.transformBy(k->m_toLocal);
        if (!b.gripModule) {
          modules.push_back(AcGePoint3d(0, 0, at.z));
          continue;
        }
        if (!(b.needsHoldingProfile(0) && b.needsHoldingProfile(1)) || !b.product || !(b.product->m_geometry[3] > 200))
          continue;
        AcDbObjectIdArray members;
        GetGroupObjects(GetFirstGroupOfEntity(b.objectId), members);
        for (const AcDbObjectId& id : members) {
          if (getBlockname(id).Left(4).CompareNoCase(L"beh_") != 0) continue;
          AcDbBlockReference* plate = nullptr;
          if (acdbOpenObject(plate, id, AcDb::kForRead) != Acad::eOk) continue;
          const bool onLayer = CString(plate->layer().c_str()).CompareNoCase(plateLayer) == 0;
          AcGePoint3d p = plate->position();
          plate->close();
          if (!onLayer) continue;
          p.transformBy(k->m_toLocal);
          modules.push_back(AcGePoint3d(0, 0, p.z));
          break;
        }
      }
    double z1 = 0, z2 = 0, z3 = 0, z4 = 0;
    if (getStoreyLevels(w->m_storeyId, &z1, &z2, &z3, &z4) && z3 != z4) modules.push_back(AcGePoint3d(0, 0, z3));
    if (modules.size() <= 2) modules.clear();
  }
  const AcGeVector3d back = w->m_startPoint - w->m_endPoint;
  const bool fromStart = !back.isZeroLength() && v.normal().dotProduct(back.normal()) >= 0;
  const double x0 = main.front().x, y0 = fromStart ? k->m_groundPts[2].y : 0;
  for (IwPointChain* c : {&main, &modules})
    for (AcGePoint3d& p : *c) p.y = y0;
  IwPointChain m = finishChain(main, 0, 2, true, k->m_toWorld, x0);
  const bool overall = main.size() > 2;
  IwPointChain o;
  if (overall && m.size() > 1) o = {m.front(), m.back()};
  appendChain(chains, m);
  appendChain(chains, o);
  if (!modules.empty()) appendChain(chains, finishChain(modules, 0, 2, true, k->m_toWorld, x0));
}

namespace {

// Duplicates dropped, to drawing coordinates.
IwPointChain uniqueChain(const IwPointChain& pts, const AcGeMatrix3d& toWorld) {
  IwPointChain unique;
  for (const AcGePoint3d& p : pts) {
    bool seen = false;
    for (const AcGePoint3d& q : unique) seen = seen || p.isEqualTo(q);
    if (!seen) unique.push_back(p);
  }
  for (AcGePoint3d& p : unique) p.transformBy(toWorld);
  return unique;
}

}  // namespace

void collectCornerWallChains(CEwKonstruktion* k, const AcGeVector3d& v, std::vector<IwPointChain>& chains) {
  if (!k || !k->m_pEckwand || v.isZeroLength()) return;
  const bool top = sameDirection(v, AcGeVector3d::kZAxis);
  // Onto the vertical plane of the side, at the floor.
  auto onSide = [&](int side, const AcGePoint3d& p) {
    const AcGePoint3d& o = k->m_floorPts[CEwKonstruktion::getSideStartCorner(side)];
    const AcGeVector3d n = k->m_sideNormals[side];
    AcGePoint3d q = p - n * (p - o).dotProduct(n);
    q.z = 0;
    return q;
  };
  auto add = [&](int side, const std::vector<const CIwKonsProfil*>& profiles, bool overall) {
    IwPointChain c;
    for (const CIwKonsProfil* p : profiles)
      if (p) c.push_back(onSide(side, p->getAxisStartPoint()));
    c = uniqueChain(c, k->m_toWorld);
    const bool withOverall = overall && c.size() > 2;
    IwPointChain o;
    if (withOverall) o = {c.front(), c.back()};
    appendChain(chains, c);
    appendChain(chains, o);
  };
  auto sideRow = [&](int side, const CIwKonsProfil* first, const CIwKonsProfil* last) {
    std::vector<const CIwKonsProfil*> row{first};
    for (const CIwKonsProfil* p : k->m_vProfiles[side]) row.push_back(p);
    row.push_back(last);
    return row;
  };
  if (k->m_pEckwand->m_shape == 5) {
    if (isLessTol(v.y, 0, 1e-10) || top) add(2, sideRow(2, k->m_sideStartProfiles[2], k->m_sideEndProfiles[2]), true);
    if ((isLessTol(v.x, 0, 1e-10) || top) && !k->m_floorProfiles[2].empty()) {
      IwPointChain c{onSide(2, k->m_floorProfiles[2].front()->getAxisStartPoint()), onSide(2, k->m_floorPts[0])};
      appendChain(chains, uniqueChain(c, k->m_toWorld));
    }
  } else if (k->m_pEckwand->m_shape == 6) {
    if (isLessTol(v.x, 0, 1e-10) || top) add(0, sideRow(0, k->m_sideStartProfiles[0], k->m_sideEndProfiles[0]), true);
    if (isGreaterTol(v.x, 0, 1e-10) || top)
      add(1, sideRow(1, k->m_sideStartProfiles[1], k->m_sideStartProfiles[0]), true);
  }
}

void collectCornerWallHeightChains(CEwKonstruktion* k, const AcGeVector3d& v, std::vector<IwPointChain>& chains) {
  if (!k || !k->m_pEckwand || !(std::fabs(v.x + v.y) > 1e-10)) return;
  const AcGePoint3d& corner = k->m_floorPts[k->m_pEckwand->m_shape == 5 ? 1 : 0];
  const AcGeVector3d n = k->m_sideNormals[2];
  AcGePoint3d base = corner - n * (corner - k->m_floorPts[1]).dotProduct(n);
  base.z = 0;
  IwPointChain c{base};
  auto at = [&](double z) { return AcGePoint3d(base.x, base.y, z); };
  if (k->m_storeyHeight != 0) c.push_back(at(k->m_storeyHeight));
  for (const CIwKonsProfil* p : k->m_stiffeningProfiles2)
    if (p) c.push_back(at(p->getAxisStartPoint().z));
  if (!k->m_roofProfiles[2].empty()) {
    const double z = k->m_roofProfiles[2].front()->getAxisStartPoint().z;
    c.push_back(at(z));
    c.push_back(at(z + 20));
  }
  const bool overall = c.size() > 2;
  IwPointChain m = uniqueChain(c, k->m_toWorld);
  IwPointChain o;
  if (overall && m.size() > 1) o = {m.front(), m.back()};
  appendChain(chains, m);
  appendChain(chains, o);
}

// Dimensions of one construction into the block `target`: the chains along v when withChains, the height
// chains when heightView is given (on the other side for the second wall); answers 1.
int dimensionConstruction(const AcDbObjectId& target, const AcGeMatrix3d& M, const AcGeVector3d& v, CIwKonstruktion* k,
                          bool withChains, const AcGeVector3d* heightView, bool secondWall) {
  CVwKonstruktion* vw = k ? k->asVwKonstruktion() : nullptr;
  CEwKonstruktion* ew = k ? k->asEwKonstruktion() : nullptr;
  AcDbBlockTableRecord* record = nullptr;
  if ((!vw && !ew) || acdbOpenObject(record, target, AcDb::kForWrite) != Acad::eOk) return 1;
  AcDbDatabase* db = record->database();
  const CString layer = FrameworkHelpers::GetLayerNameFor(L"S", L"BEMASSEN", nullptr, true, db);
  const AcDbObjectId layerId = vxLayerUtil::getLayerId(layer, 7);
  const double txt = acdbDimensionTextHeight(db), asz = acdbDimensionArrowSize(db);
  const bool identity = M.isEqualTo(AcGeMatrix3d::kIdentity);
  const double scale = identity ? 35 / txt : 1, s = identity ? 35 : txt;
  const AcGeVector3d X = AcGeVector3d::kXAxis, Y = AcGeVector3d::kYAxis, Z = AcGeVector3d::kZAxis;
  const bool topView = v.isZeroLength() || sameDirection(v, Z);

  // One dimension from P to Q, its line at o (from P) and moved by shift.
  auto dimension = [&](const AcGePoint3d& P, const AcGePoint3d& Q, const AcGeVector3d& N, const AcGeVector3d& o,
                       const AcGeVector3d& shift) {
    const double L = P.distanceTo(Q);
    auto* d = new AcDbAlignedDimension(AcGePoint3d::kOrigin, AcGePoint3d::kOrigin + (Q - P), AcGePoint3d::kOrigin + o,
                                       CString(afx::Format(L"%.0f", L).c_str()).GetString());
    d->setNormal(N);
    d->setDimscale(scale);
    d->setDimtxt(txt);
    d->setDimasz(asz);
    d->setTextLineSpacingStyle(2);
    d->setLayer(layerId);
    AcGeMatrix3d move;
    move.setToTranslation(P - AcGePoint3d::kOrigin + shift);
    d->transformBy(move);
    AcDbObjectId id;
    if (record->appendAcDbEntity(id, d) != Acad::eOk) {
      delete d;
      return;
    }
    d->recomputeDimensionBlock();
    d->close();
  };
  auto usable = [&](const IwPointChain& c) {
    if (c.size() < 2) return false;
    for (const AcGePoint3d& p : c)
      if (!finitePoint(p)) return false;
    return true;
  };

  if (withChains) {
    std::vector<IwPointChain> chains;
    if (vw)
      collectPreWallChains(vw, v, chains);
    else
      collectCornerWallChains(ew, v, chains);
    const double sigma = vw && isOnLowerWall(vw->m_pRidarud) ? 1 : -1;
    const int n = static_cast<int>(chains.size());
    int row = 0;
    AcGeVector3d previous;
    for (int j = 0; j < n; ++j) {
      IwPointChain chain = chains[size_t(j)];
      for (AcGePoint3d& p : chain) p.transformBy(M);
      // A chain with a point that is not finite is dropped.
      if (!usable(chain)) continue;
      const AcGeVector3d D = chain.back() - chain.front();
      if (j == 0 || !sameDirection(D, previous)) row = 0;
      previous = D;
      const bool last = j == n - 1;
      const double b = last ? 3 * s * (n - 1) + 2.5 * s : 2.5 * s;
      AcGeVector3d N = Z, o = -Y * b;
      if (identity && !topView) {
        // Seen along the wall's length the chain runs across it: a normal
        // along X for both senses of X (with Y the picture collapses).
        N = sameDirection(v, X) || sameDirection(v, -X) ? X : Y;
        o = Z * (sigma * b);
      }
      const double r = last ? s + 3 * s * row - 3 * s * (n - 1) : s + 3 * s * row;
      const AcGeVector3d uo = o.normal();
      int stagger = 0;
      for (size_t q = 0; q + 1 < chain.size(); ++q) {
        const double L = chain[q].distanceTo(chain[q + 1]);
        AcGeVector3d line = o;
        if (L < 120) {
          line += uo * (stagger % 2 == 0 ? -1.25 * s : 1.25 * s);
          ++stagger;
        } else {
          stagger = 0;
        }
        dimension(chain[q], chain[q + 1], N, line, uo * r);
      }
      ++row;
    }
  }
  if (heightView && !topView) {
    std::vector<IwPointChain> chains;
    if (vw)
      collectPreWallHeightChains(vw, v, chains);
    else
      collectCornerWallHeightChains(ew, v, chains);
    const double tau = secondWall ? 1 : -1;
    AcGeVector3d move;
    if (secondWall && vw) {
      move = vw->m_groundPts[1] - vw->m_groundPts[2];
      move.transformBy(vw->m_toWorld);
    }
    int c = 0;
    for (IwPointChain chain : chains) {
      for (AcGePoint3d& p : chain) p = p + move;
      for (AcGePoint3d& p : chain) p.transformBy(M);
      if (!usable(chain)) continue;
      const AcGeVector3d N = identity ? Y : Z;
      const AcGeVector3d o = X * ((2.5 * c + 4) * s * tau);
      for (size_t q = 0; q + 1 < chain.size(); ++q) {
        const double L = chain[q].distanceTo(chain[q + 1]);
        dimension(chain[q], chain[q + 1], N, L < 40 ? o - o.normal() * (1.25 * s) : o, AcGeVector3d::kIdentity);
      }
      ++c;
    }
  }
  record->close();
  return 1;
}
