// The clad faces of a pre-wall: front (split at openings, with reveals and
// the faces above and below them), back of a free-standing wall, exposed
// ends and the top of a wall below the ceiling.
#include "construction/CladdingFaces.h"

#include <algorithm>
#include <cmath>

#include "construction/EwKonstruktion.h"
#include "construction/VwKonstruktion.h"
#include "model/IwTolerance.h"
#include "shell/BathShell.h"

namespace {

// Whole millimetres, cut off; a value a rounding step below a whole one
// (999.9999999 from the corner geometry) counts as that one.
uint32_t mm(double v) { return std::isfinite(v) && v > 0 && v < 4e9 ? static_cast<uint32_t>(v + 1e-6) : 0; }

tFlaechenStueck piece(int kind, double width, double height, const CString& name) {
  tFlaechenStueck p;
  p.kind = kind;
  p.width = mm(width);
  p.height = mm(height);
  p.name = name;
  return p;
}

void addPosition(tFlaechenStueck& p, double x) {
  if (!std::isfinite(x) || x <= 0 || x >= p.width) return;
  const uint32_t v = mm(x);
  if (v == 0 || v >= p.width || (!p.profilePositions.empty() && p.profilePositions.back() >= v)) return;
  p.profilePositions.push_back(v);
}

// Joints only strictly inside the piece (its width is known when it closes).
void trimPositions(tFlaechenStueck& p) {
  auto& v = p.profilePositions;
  v.erase(std::remove_if(v.begin(), v.end(), [&](uint32_t x) { return x == 0 || x >= p.width; }), v.end());
}

bool strictlyInside(double x, const CIwBlocker& o) { return o.xLeft < x && x < o.xRight; }

// The cladding faces of a pre-wall: the front split at the openings, the faces below and above the
// openings, the ends, the top and slopes, and the back of a free-standing wall with its niches.
void collectPrewall(CVwKonstruktion& k, std::vector<tFlaechenStueck>& pieces) {
  CRidarud* w = k.m_pRidarud;
  if (!w) return;
  const CString name = w->getDisplayName();
  const double t = w->m_claddingThickness;
  const double cl = k.isEndExposed(0) ? t : 0, cr = k.isEndExposed(1) ? t : 0;
  const double length = k.m_groundPts[0].distanceTo(k.m_groundPts[1]);
  const CString frontName = name + bathTranslate(L": Frontfläche");

  tFlaechenStueck front = piece(0, length, 0, frontName);
  double ridgeX = 0, slopeWidth = 0;
  if (w->m_shape == 0) {
    if (isZeroTol(w->m_height[0] - w->m_height[1], 1e-10)) {
      front.height = mm(w->m_height[0] - (w->m_roomHigh[0] ? 0 : t));
    } else {
      front.kind = isLessTol(w->m_height[0], w->m_height[1], 1e-10) ? 1 : 4;
      front.height = mm(front.kind == 1 ? w->m_height[1] : w->m_height[0]);
      front.height1 = mm(front.kind == 1 ? w->m_height[0] : w->m_height[1]);
    }
  } else if (w->m_shape == 1) {
    front.kind = 2;
    front.height = mm(w->m_height[2]);
    front.height1 = mm(w->m_height[0]);
    front.height2 = mm(w->m_height[1]);
    ridgeX = k.m_topPts[4].x;
  } else {
    front.kind = 3;
    front.height = mm(std::max(w->m_height[2], w->m_height[3]));
    front.height1 = mm(w->m_height[0]);
    front.height2 = mm(w->m_height[1]);
    ridgeX = k.m_topPts[4].x;
    slopeWidth = k.m_groundPts[1].x - k.m_topPts[5].x;
  }
  const double frontWidth = length - cl - cr;
  front.width = mm(frontWidth);
  front.ridgeX = mm(ridgeX - cl);
  front.slopeWidth = mm(slopeWidth - cr);

  // The front split at the openings that have studs inside them.
  std::vector<tFlaechenStueck> fronts;
  std::vector<std::vector<const CIwKonsProfil*>> inOpening(k.m_openingBlockers.GetSize());
  tFlaechenStueck current = front;
  double start = 0, previousX = 0;
  bool previousInOpening = false;
  // Walked from left to right (the steps append studs out of order).
  std::vector<const CIwKonsProfil*> studs;
  for (const CIwKonsProfil* p : k.m_vProfiles[0])
    if (p) studs.push_back(p);
  std::stable_sort(studs.begin(), studs.end(), [](const CIwKonsProfil* a, const CIwKonsProfil* b) {
    return a->getAxisStartPoint().x < b->getAxisStartPoint().x;
  });
  // An opening open to the top ends at the wall's top.
  const double wallTop = std::max(w->m_height[0], w->m_height[1]);
  for (const CIwKonsProfil* p : studs) {
    const double x = p->getAxisStartPoint().x + k.m_leftEndShift - cl;
    int opening = -1;
    for (int i = 0; i < k.m_openingBlockers.GetSize(); ++i)
      if (strictlyInside(x, k.m_openingBlockers[i])) {
        opening = i;
        break;
      }
    if (opening >= 0) {
      inOpening[opening].push_back(p);
      if (!previousInOpening) {
        current.width = mm(previousX - start);
        trimPositions(current);
        pieces.push_back(current);
        fronts.push_back(current);
        const CIwBlocker& o = k.m_openingBlockers[opening];
        const CString vertical = name + bathTranslate(L": Öffnung-Innen Vertikal");
        const CString horizontal = name + bathTranslate(L": Öffnung-Innen Horizontal");
        const double top = std::min(o.zTop, wallTop);
        pieces.push_back(piece(0, w->m_depth, top - o.zBottom, vertical));
        pieces.push_back(piece(0, w->m_depth, top - o.zBottom, vertical));
        if (o.zTop < wallTop) pieces.push_back(piece(0, w->m_depth, o.xRight - o.xLeft, horizontal));
        if (std::fabs(o.zBottom) > 1e-10) pieces.push_back(piece(0, w->m_depth, o.xRight - o.xLeft, horizontal));
      }
      previousInOpening = true;
    } else if (previousInOpening) {
      current = front;
      current.width = mm(frontWidth - x);
      start = x;
      previousInOpening = false;
    } else {
      addPosition(current, x - start);
    }
    previousX = x;
  }
  // A walk that ends inside an opening has closed its last piece already.
  if (!previousInOpening) {
    trimPositions(current);
    pieces.push_back(current);
    fronts.push_back(current);
  }

  // Faces below and above openings that split the front and do not start
  // at the floor; an opening that did not split it is already in the front.
  for (int i = 0; i < k.m_openingBlockers.GetSize(); ++i) {
    const CIwBlocker& o = k.m_openingBlockers[i];
    if (std::fabs(o.zBottom) <= 1e-10 || inOpening[i].empty()) continue;
    tFlaechenStueck below = piece(0, o.xRight - o.xLeft, o.zBottom, frontName);
    tFlaechenStueck above = piece(0, o.xRight - o.xLeft, w->m_height[0] - o.zTop, frontName);
    for (const CIwKonsProfil* p : inOpening[i]) {
      const AcGePoint3d a = p->getAxisStartPoint();
      if (!strictlyInside(a.x, o)) continue;
      const double fx = a.x + k.m_leftEndShift - cl - o.xLeft;
      if (a.z >= o.zTop) addPosition(above, fx);
      if (a.z <= o.zBottom) addPosition(below, fx);
    }
    for (const tFlaechenStueck& f : {below, above})
      if (f.width > 0 && f.height > 0) pieces.push_back(f);
  }

  // The back of a free-standing wall and its niches.
  if (w->m_mounting == 1) {
    const CString back = bathFormat(L"%s: Rückseite", name.GetString());
    for (tFlaechenStueck f : fronts) {
      f.name = back;
      pieces.push_back(f);
    }
    for (int i = 0; i < k.m_openingBlockers.GetSize(); ++i) {
      const CIwBlocker& o = k.m_openingBlockers[i];
      if (o.extent <= 0) continue;
      tFlaechenStueck niche =
          piece(0, o.xRight - o.xLeft, o.zTop - o.zBottom, bathFormat(L"%s: Nische Rückseite", name.GetString()));
      for (const CIwKonsProfil* p : k.m_addProfiles) {
        if (!p) continue;
        const double ax = p->getAxisStartPoint().x;
        if (strictlyInside(ax, o)) addPosition(niche, ax + k.m_leftEndShift - cl - o.xLeft);
      }
      pieces.push_back(niche);
    }
  }

  if (k.isEndExposed(0))
    pieces.push_back(piece(0, w->m_depth, w->m_height[0], bathFormat(L"%s: linke Stirnseite", name.GetString())));
  if (k.isEndExposed(1))
    pieces.push_back(piece(0, w->m_depth, w->m_height[1], bathFormat(L"%s: rechte Stirnseite", name.GetString())));
  if (w->m_shape == 0 && !w->m_roomHigh[0])
    pieces.push_back(piece(0, w->m_depth, w->m_length, bathFormat(L"%s: Ablage", name.GetString())));
}

// The free sides of a corner wall, with the positions of their vertical
// profiles, and its triangular top when it does not reach the ceiling.
void collectCornerWall(CEwKonstruktion& k, std::vector<tFlaechenStueck>& pieces) {
  CEckwand* w = k.m_pEckwand;
  if (!w) return;
  const CString name = w->getDisplayName();
  const AcGePoint3d* P = k.m_floorPts;
  const double H = P[2].distanceTo(k.m_topPts[2]);
  struct Side {
    int k, from, to;
    const wchar_t* name;
  };
  const Side sides[3] = {{2, 1, 0, L"%s: C-Seite"}, {0, 2, 1, L"%s: A-Seite"}, {1, 0, 2, L"%s: B-Seite"}};
  for (const Side& s : sides) {
    if (!k.isSideFree(s.k)) continue;
    const double length = P[s.from].distanceTo(P[s.to]);
    tFlaechenStueck f = piece(0, length, H, bathFormat(s.name, name.GetString()));
    if (length > 0) {
      const AcGeVector3d d = (P[s.to] - P[s.from]).normal();
      std::vector<double> xs;
      for (const CIwKonsProfil* v : k.m_vProfiles[s.k])
        if (v) xs.push_back(std::clamp((v->getAxisStartPoint() - P[s.from]).dotProduct(d), 0.0, length));
      std::sort(xs.begin(), xs.end());
      for (double x : xs) addPosition(f, x);
    }
    pieces.push_back(f);
  }
  if (!k.isRoomHigh()) {
    const double c = P[1].distanceTo(P[0]);
    double along = 0, height = 0;
    if (c > 0) {
      const AcGeVector3d d = (P[0] - P[1]).normal();
      along = std::clamp((P[2] - P[1]).dotProduct(d), 0.0, c);
      height = P[2].distanceTo(P[1] + d * along);
    }
    tFlaechenStueck top = piece(2, c, height, bathFormat(L"%s: Ablage", name.GetString()));
    top.height1 = top.height2 = 0;
    top.ridgeX = mm(along);
    pieces.push_back(top);
  }
}

}  // namespace

int collectCladdingFaces(CIwKonstruktion* construction, std::vector<tFlaechenStueck>& pieces,
                         std::vector<tGrundPlatte>& boards) {
  if (CVwKonstruktion* vw = construction ? construction->asVwKonstruktion() : nullptr) collectPrewall(*vw, pieces);
  if (CEwKonstruktion* ew = construction ? construction->asEwKonstruktion() : nullptr) collectCornerWall(*ew, pieces);
  CMinPlattenVerschnitt cutter;
  cutter.init();
  cutter.cut(pieces, boards);
  return 1;
}
