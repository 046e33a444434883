// Queries of the pre-wall construction: top heights, room-high sections,
// module and opening look-ups, cross profiles, connector positions, and the
// small predicates and searches the steps share.
#include <algorithm>
#include <cmath>
#include <memory>

#include "arx/geline.h"
#include "catalogue/IwProduct.h"
#include "construction/VwKonstruktion.h"
#include "model/IwTolerance.h"
#include "shell/BathShell.h"

namespace {

// Answers geometric questions about the pre-wall in m_pRidarud: how high a profile may reach at a
// given x, which module, opening or stiffener lies at a point, and where a connector fits. The
// queries read what earlier steps stored, such as m_topPts, the profile lists and the blocker
// lists indexed by face (0 front, 1 back), so an answer depends on how far the construction has
// got. The two fit methods and clampToStiffener correct the caller's x in place, and
// makeCrossProfile creates parts. End profiles and studs take their height from getTopAt; top
// rails and holding profiles use the module searches.
double slopeOf(const AcGePoint3d& a, const AcGePoint3d& b) {
  const double dx = b.x - a.x;
  if (dx == 0) return 0;
  return std::atan((b.z - a.z) / dx);
}

// Whether the infinite line through a and b meets the segment from p to q.
bool lineMeetsSegment(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& p, const AcGePoint3d& q) {
  AcGePoint3d hit;
  if (!AcGeLine3d(a, b).intersectWith(AcGeLine3d(p, q), hit)) return false;
  const AcGeVector3d seg = q - p;
  const double len2 = seg.dotProduct(seg);
  if (len2 <= 0) return false;
  const double s = (hit - p).dotProduct(seg) / len2;
  // The point tolerance is a length while s is a fraction of the segment, so it is divided by the
  // segment's length before the two are compared.
  const double tol = AcGeContext::gTol.equalPoint() / std::sqrt(len2);
  return s >= -tol && s <= 1 + tol;
}

}  // namespace

// ---- queries and placement helpers ----

bool CVwKonstruktion::getTopAt(double x, int face, double& height, double& slope) const {
  // The slope is reset at once, but height is written only on paths that return true.
  // calcEndProfiles and makeVProf preset a height and ignore the result, so a failing call has to
  // leave that value alone.
  slope = 0;
  const CRidarud* w = m_pRidarud;
  if (!w) return false;
  const double t = w->m_claddingThickness;
  const AcGePoint3d* T = m_topPts;
  if (w->m_shape == 0 || w->m_shape == 3) {
    const double a = m_prefabricated ? m_distMassiv : 0;
    const double xx = face == 0 ? x + w->m_slantStart : x;
    if (std::fabs(w->m_inclination) > 1e-10) {
      // With an inclined top the height depends on the depth at which the profile stands. For tan
      // 0.5, a cladding of 25 and no flat top, the front loses 40 + 0.5 * 65 = 72.5 from T[0].z.
      const double ti = std::tan(w->m_inclination);
      if (face == 0) {
        height = std::fabs(w->m_flatTopDepth) <= 1e-10 ? T[0].z - 40 - ti * (t + 40) : T[0].z - 40 - t;
        return true;
      }
      if (face == 1) {
        height = w->m_mounting == 1 ? T[2].z - 40 + ti * t : T[2].z;
        return true;
      }
      return false;
    }
    if (std::fabs(w->m_sectionAngle[0]) > 1e-10) {
      if (face == 0) slope = slopeOf(T[0], T[1]);
      if (face == 1) slope = slopeOf(T[2], T[3]);
      // The height is taken at the lower edge of a 40 mm wide profile centred on x, so that its
      // corner stays under the slope. Dividing by the cosine turns the thickness square to the
      // slope into a vertical measure. With tan 0.5, xx = 500 and a = 0 this gives 480 * 0.5 -
      // 44.7, about 195.3 above T[0].z.
      const double d = slope < 0 ? xx + 20 : xx - 20;
      height = T[0].z + std::tan(slope) * d - (a + 40) / std::cos(slope);
      return true;
    }
    // A level top has three outcomes for a wall that is not pre-assembled. At 2500 with a cladding
    // of 25, a section that is not room-high gives 2435, a room-high front 2460, and a room-high
    // back of a mounted wall the full 2500.
    const bool high = w->m_roomHigh[0] != 0;
    if (face == 1 && m_prefabricated) {
      height = !high ? T[0].z - 40 - t : T[0].z - a - (w->hasFrameRoom(1, w->m_roomHigh[0]) ? 40 : 0);
    } else if (w->m_mounting == 1 || face == 0 || m_prefabricated) {
      height = high ? T[0].z - 40 - a : T[0].z - 40 - t;
    } else {
      height = high ? T[0].z : T[0].z - 40 - t;
    }
    return true;
  }
  if (w->m_shape == 1 || w->m_shape == 2) {
    struct Section {
      int high;
      double x0, z0;
      AcGePoint3d a0, b0, a1, b1;
    };
    std::vector<Section> sections;
    sections.push_back({w->m_roomHigh[0], 0, T[2].z, T[0], T[4], T[2], T[6]});
    if (w->m_shape == 1) {
      sections.push_back({w->m_roomHigh[1], T[6].x, T[6].z, T[4], T[1], T[6], T[3]});
    } else {
      sections.push_back({w->m_roomHigh[1], T[6].x, T[6].z, T[4], T[5], T[6], T[7]});
      sections.push_back({w->m_roomHigh[2], T[7].x, T[7].z, T[5], T[1], T[7], T[3]});
    }
    bool first = true;
    // Each section is evaluated at x as if it ran on without end, and the lowest result wins, a
    // tie going to the later section. The flag first keeps the caller's incoming height out of the
    // comparison.
    for (const Section& s : sections) {
      double h = 0, sl = 0;
      if (s.high) {
        sl = face == 0 ? slopeOf(s.a0, s.b0) : face == 1 ? slopeOf(s.a1, s.b1) : 0;
        const double d = sl < 0 ? x - s.x0 + 20 : x - s.x0 - 20;
        h = s.z0 + std::tan(sl) * d - 40 / std::cos(sl);
      } else {
        h = s.z0 - 40 - t;
      }
      if (first || h <= height) {
        height = h;
        slope = sl;
        first = false;
      }
    }
    return true;
  }
  return false;
}

bool CVwKonstruktion::isRoomHighAt(double x) const {
  const CRidarud* w = m_pRidarud;
  if (!w) return true;
  // Pairs of a section's right end and its room-high flag, in ascending x. The first end not left
  // of x decides, so a point exactly on a ridge belongs to the section on its left. No wall,
  // another shape or an x beyond the last end counts as room-high.
  std::vector<std::pair<double, int>> ends;
  // Front and back may end at different x, so the farther of the two closes the last section.
  const double right = maxByX(AcGeVector3d(m_topPts[1].x, m_topPts[1].y, m_topPts[1].z),
                              AcGeVector3d(m_topPts[3].x, m_topPts[3].y, m_topPts[3].z))
                           .x;
  switch (w->m_shape) {
    case 0: ends = {{right, w->m_roomHigh[0]}}; break;
    case 1: ends = {{m_topPts[4].x, w->m_roomHigh[0]}, {right, w->m_roomHigh[1]}}; break;
    case 2:
      ends = {{m_topPts[4].x, w->m_roomHigh[0]}, {m_topPts[5].x, w->m_roomHigh[1]}, {right, w->m_roomHigh[2]}};
      break;
    default: return true;
  }
  for (const auto& [end, flag] : ends)
    if (!(end < x)) return flag != 0;
  return true;
}

CIwBlocker* CVwKonstruktion::findModuleAt(const AcGePoint3d& p, double margin) {
  // Front modules are searched before back ones and p.y is ignored. The result points to the list
  // entry itself, so changes made through it reach the construction.
  for (auto& list : m_moduleBlockers)
    for (INT_PTR i = 0; i < list.GetSize(); ++i) {
      CIwBlocker& m = list[i];
      if (!isInsideTol(m.xLeft - margin, m.xRight + margin, p.x, 1e-10)) continue;
      const double bottom = m.gripModule ? 40 : m.zBottom;
      if (isInRangeTol(bottom, m.zTop + 40, p.z, 1)) return &m;
      // A point outside the module's height still hits when it lies level with the start of the
      // partner that the left holding profile's first connector is linked to. Only the left
      // profile is asked.
      const CIwKonsProfil* left = m.holdingProfiles[2];
      if (!left) continue;
      const auto* c = dynamic_cast<const CIwKonsConnector*>(left->attached[0]);
      if (c && c->partner && isZeroTol(c->partner->getStartPoint().z - p.z, 1)) return &m;
    }
  return nullptr;
}

CIwBlocker* CVwKonstruktion::findModuleAlong(const AcGePoint3d& from, const AcGePoint3d& to) {
  const AcGeVector3d v = to - from;
  const double len = v.length();
  if (!std::isfinite(len)) return nullptr;
  // Samples lie at least 500 mm apart, starting at from, and the end point itself is not tested. A
  // length of 1200 gives two samples, at 0 and 600; below 500 only the start is tested. The first
  // hit is the one nearest to from, so swapping the arguments can change the answer.
  const int n = len < 500 ? 1 : static_cast<int>(std::min(len / 500, 1e6));
  for (int i = 0; i < n; ++i)
    if (CIwBlocker* m = findModuleAt(from + v * (double(i) / n), 40)) return m;
  return nullptr;
}

CIwBlocker* CVwKonstruktion::findModuleInList(int face, double x, double margin, const CIwBlocker* excluded) {
  if (face < 0 || face > 1) return nullptr;
  auto& list = m_moduleBlockers[face];
  for (INT_PTR i = 0; i < list.GetSize(); ++i) {
    CIwBlocker& m = list[i];
    // The excluded module is recognised by address, so the caller has to pass the list entry and
    // not a copy of it.
    if (m.gripModule || &m == excluded) continue;
    if (isInsideTol(m.xLeft - margin, m.xRight + margin, x, 1)) return &m;
  }
  return nullptr;
}

CIwBlocker* CVwKonstruktion::findModuleInFaces(double x, double margin, const CIwBlocker* excluded) {
  if (CIwBlocker* m = findModuleInList(0, x, margin, excluded)) return m;
  return findModuleInList(1, x, margin, excluded);
}

CIwBlocker* CVwKonstruktion::findOpeningAt(const AcGePoint3d& p, double margin) {
  for (INT_PTR i = 0; i < m_openingBlockers.GetSize(); ++i) {
    CIwBlocker& o = m_openingBlockers[i];
    // The margin widens the opening along x only; its height is taken as it is.
    if (isInRangeTol(o.xLeft - margin, o.xRight + margin, p.x, 1e-10) && isInRangeTol(o.zBottom, o.zTop, p.z, 1e-10))
      return &o;
  }
  return nullptr;
}

CIwBlocker* neighbourBlocker(CArrayEx<CIwBlocker, const CIwBlocker&>& list, int index, int direction) {
  const int count = static_cast<int>(list.GetSize());
  // Only the sign of direction counts, and 0 gives null. In a list of three, index 2 has a
  // neighbour to the left but none to the right.
  if (direction < 0 && index > 0 && index < count) return &list[index - 1];
  if (direction > 0 && index >= 0 && index < count - 1) return &list[index + 1];
  return nullptr;
}

bool CVwKonstruktion::hasHighGripModule() const {
  double v = 0;
  // Back modules count only for mounting 1. A single grip module with its top at 1310 gives 1330
  // and the answer yes; one at 1300 gives exactly 1320 and the answer no.
  const int faces = m_pRidarud && m_pRidarud->m_mounting == 1 ? 2 : 1;
  for (int f = 0; f < faces; ++f)
    for (INT_PTR i = 0; i < m_moduleBlockers[f].GetSize(); ++i) {
      const CIwBlocker& m = m_moduleBlockers[f][i];
      if (m.gripModule && m.zTop > v) v = m.zTop + 20;
    }
  return v > 1320;
}

CIwKonsProfil* CVwKonstruktion::makeCrossProfile(double x, double z, const AcGeVector3d& n, bool endFlag,
                                                 bool backFlag) {
  const CRidarud* w = m_pRidarud;
  if (!w) return nullptr;
  const double t = w->m_claddingThickness;
  // Without room for a back frame the request for one is dropped here, which also decides the end
  // point and the fittings below.
  if (backFlag && !w->hasFrameRoom(0, 1)) backFlag = false;
  const AcGePoint3d S(x, t + 40, z);
  // For a depth of 300 and a cladding of 25 the profile ends at 235 when free-standing, at 260 in
  // front of a back frame, and at 300 otherwise.
  const double y2 = w->m_mounting == 1 ? w->m_depth - t - 40 : backFlag ? w->m_depth - 40 : w->m_depth;
  const AcGePoint3d E(x, y2, z);
  auto* p = new CIwKonsProfil(401, S, E, n);
  p->attachPart(new CIwKonsConnector(402, S + n * 20 - AcGeVector3d::kZAxis * 20, AcGeVector3d::kYAxis,
                                     -AcGeVector3d::kZAxis, 0, false));
  if (backFlag) {
    if (endFlag)
      p->attachPart(new CIwKonsConnector(405, E + n * 20 + AcGeVector3d::kZAxis * 20, -AcGeVector3d::kYAxis,
                                         AcGeVector3d::kZAxis, 0, false));
    else
      p->attachPart(new CIwKonsConnector(407, E + n * 40, -AcGeVector3d::kYAxis, n, 0, false));
    // At the level of the upper rail of a tall wall the profile gets a second pair of connectors
    // facing the other way in z.
    if (endFlag && m_tallWall && std::fabs(z - (getUpperRailHeight() - 20)) <= 1) {
      p->attachPart(new CIwKonsConnector(410, S + n * 20 + AcGeVector3d::kZAxis * 20, AcGeVector3d::kYAxis,
                                         AcGeVector3d::kZAxis, 0, false));
      p->attachPart(new CIwKonsConnector(411, E + n * 20 - AcGeVector3d::kZAxis * 20, -AcGeVector3d::kYAxis,
                                         -AcGeVector3d::kZAxis, 0, false));
    }
  }
  // A pre-assembled mounted wall without a back frame gets an angle at the far end. It is stored
  // in m_angles and not on the profile, which goes back to the caller unlisted.
  if (m_prefabricated && !backFlag && w->m_mounting == 0) {
    CIwKonsWinkel* a = nullptr;
    if (isHarnekEdition())
      a = new CIwKonsWinkel(416, p->getAxisEndPoint() - AcGeVector3d::kYAxis * 40, AcGeVector3d::kZAxis, n, L"Winkel4",
                            n.x > 0);
    else if (endFlag)
      a = new CIwKonsWinkel(418, E + n * 40, AcGeVector3d::kYAxis, -n, L"Winkel2", false);
    else
      a = new CIwKonsWinkel(420, E + n * 20 + AcGeVector3d::kZAxis * 20, AcGeVector3d::kYAxis, -AcGeVector3d::kZAxis,
                            L"Winkel2", false);
    m_angles.push_back(a);
  }
  return p;
}

bool CVwKonstruktion::fitParallelConnector(const AcGePoint3d& p, double& x, double step) {
  const double L = m_pRidarud ? m_pRidarud->m_length : 0;
  // Written as negations so that a NaN is refused too. Without a wall L is 0 and no x passes.
  if (!(x < L) || !(x > 0)) return false;
  if (x < 125) {
    x = 125;
    return true;
  }
  if (x > L - 125) {
    x = L - 125;
    return true;
  }
  for (const CIwKonsProfil* s : m_vProfiles[0]) {
    if (!s) continue;
    // Ending the search here relies on the studs being sorted by ascending x.
    if (x + 125 < s->getAxisStartPoint().x) break;
    AcGePoint3d a(x - 40, p.y, p.z), b(x + 40, p.y, p.z);
    AcGeVector3d d = AcGeVector3d::kXAxis;
    if (s->attached[0]) {
      d = s->attached[0]->direction;
      if (d.x > 0) b.x += 65;
      if (d.x < 0) a.x -= 65;
    }
    // The span checked is 40 to each side, plus 65 on the side a stud's first part points to. Only
    // the first stud met is evaded, by 40 mm.
    if (lineMeetsSegment(s->getAxisStartPoint(), s->getAxisEndPoint(), a, b)) {
      if (isLessTol(p.z, s->getEndPoint().z - 40, 40))
        x = x - 40;
      else if (d.x > 0)
        x = a.x;
      else if (d.x < 0)
        x = b.x;
      break;
    }
  }
  CIwBlocker* m = findModuleAt(AcGePoint3d(x, p.y, p.z), 125);
  if (m && m->gripModule) {
    // The connector goes to the right of the grip module. With xRight = 900 and a step of 60 it
    // lands at 1025, or at 1085 when p.z is near the module's top. The new x stays with the caller
    // even if false follows.
    x = m->xRight + 125 + (isZeroTol(p.z - m->zTop, 40) ? step : 0);
    if (x > L) return false;
  }
  return true;
}

bool CVwKonstruktion::fitFloorConnector(const AcGePoint3d& p, double& x, bool towardsStart, double low, double high) {
  const double L = m_pRidarud ? m_pRidarud->m_length : 0;
  // Each pass ends the walk or moves the candidate 40 mm on; a move that
  // does not bring it past where it was ends the walk with false.
  for (int pass = 0; pass < 1000000; ++pass) {
    const double before = x;
    bool moved = false, blocked = false;
    for (const CIwKonsProfil* s : m_vProfiles[0]) {
      if (!s) continue;
      AcGePoint3d a(x - 40, p.y, p.z), b(x + 40, p.y, p.z);
      if (const CIwKonsGeo* part = s->attached[0]) {
        if (part->direction.x < 0) b.x += 65;
        if (part->direction.x > 0) a.x -= 65;
      }
      if (!lineMeetsSegment(s->getAxisStartPoint(), s->getAxisEndPoint(), a, b)) continue;
      // A clash moves the candidate only within 135 mm of a wall end; elsewhere the search goes on
      // to the next stud.
      if ((0 < x && x < 135) || (L - 135 < x && x < L)) {
        x += towardsStart ? -40 : 40;
        moved = true;
        break;
      }
    }
    if (!moved) {
      const CRidarud* w = m_pRidarud;
      for (INT_PTR i = 0; w && i < m_moduleBlockers[0].GetSize(); ++i) {
        const CIwBlocker& m = m_moduleBlockers[0][i];
        // A rail above the module takes up headroom as well. In a wall 1200 high a module top at
        // 1080 counts as 1185 with HOLD_TOP, which leaves 15 and blocks the place.
        const double top = m.zTop + ((m.holdFlags & CIwBlocker::HOLD_TOP) ? 105 : 0);
        if (m.xLeft < x - 30 && x + 30 < m.xRight && w->m_height[0] - top < 30) blocked = true;
      }
    }
    // Two zeros stand for the whole wall. The limits are cleared after a move, so the caller's
    // range applies to the first pass only.
    const bool wholeWall = low == 0 && high == 0;
    if (!((wholeWall ? 0 : low) < x && x < (wholeWall ? L : high))) return false;
    // A blocked candidate is no usable position.
    if (!moved) return !blocked;
    if (!(towardsStart ? x < before : x > before)) return false;
    low = 0;
    high = 0;
  }
  return false;
}

// ---- look-up helpers ----

wchar_t lastChar(const CString& text) { return text.IsEmpty() ? 0 : text[text.GetLength() - 1]; }

AcGeTol& makeTol(double equalPoint, double equalVector) {
  // One object is shared by all calls. A reference kept from an earlier call sees the values of
  // the latest one, so use the result before asking again.
  static std::unique_ptr<AcGeTol> tol;
  if (!tol) tol = std::make_unique<AcGeTol>();
  tol->setEqualPoint(equalPoint);
  tol->setEqualVector(equalVector);
  return *tol;
}

bool isGripFastenerArticle(const CString& article, int suffixFlag) {
  const CString prefix = isHarnekEdition() ? L"593028|" : L"604417|";
  if (article.Left(prefix.GetLength()) != prefix) return false;
  if (suffixFlag == 1) {
    const wchar_t c = lastChar(article);
    return c == L'1' || c == L'3';
  }
  return true;
}

double CVwKonstruktion::getUpperRailHeight() const {
  // A wall of 1600 gives 1410 and one of 1700 or more gives 1500. Without a wall the result is
  // -190.
  const double h = m_pRidarud ? m_pRidarud->m_height[0] : 0;
  return h < 1700 ? h - 190 : 1500;
}

bool CVwKonstruktion::needsFrameBelowModule(const CIwBlocker& module) const {
  if (module.gripModule) return false;
  // The flags must be exactly left and right; a module that is also held at the top or bottom
  // needs the frame whatever its article.
  if (module.holdFlags == (CIwBlocker::HOLD_LEFT | CIwBlocker::HOLD_RIGHT) && module.product) {
    const CString art = module.product->getArtNr();
    for (const wchar_t* a : {L"615733", L"627049", L"638152", L"649268"})
      if (art == a) return false;
  }
  return true;
}

bool CVwKonstruktion::clampToStiffener(const AcGePoint3d& p, double& x) const {
  const double L = m_pRidarud ? m_pRidarud->m_length : 0;
  if (x <= 0 || x >= L) return false;
  for (const CIwKonsProfil* s : m_zwProfiles) {
    if (!s) continue;
    const AcGePoint3d a = s->getAxisStartPoint();
    if (isZeroTol(a.z - p.z, 20) && isInsideTol(x - 110, x + 110, a.x, 1)) {
      // The new place is left of the stiffener even if x was to its right: with a stiffener at
      // 800, both 750 and 850 become 690. Only the first match counts.
      x = a.x - 110;
      break;
    }
  }
  return true;
}

CIwKonsProfil* CVwKonstruktion::findStiffenerAt(const AcGePoint3d& p, double margin) const {
  for (CIwKonsProfil* s : m_zwProfiles) {
    if (!s) continue;
    const AcGePoint3d a = s->getAxisStartPoint();
    if (isZeroTol(a.z - p.z, 20) && isInsideTol(a.x - margin, a.x + margin, p.x, 1)) return s;
  }
  return nullptr;
}

CIwKonsDoubleConnector* CVwKonstruktion::nearVerticalConnector(const AcGePoint3d& p, double margin) const {
  for (CIwKonsDoubleConnector* d : m_doubleConnectors) {
    if (!d || !d->direction.isParallelTo(AcGeVector3d::kZAxis)) continue;
    // The height tolerance is the connector's own clamp offset, so a longer one is found from
    // farther away.
    if (!isZeroTol(d->origin.z - p.z, d->clampOffset)) continue;
    if (isInsideTol(d->origin.x - margin, d->origin.x + margin, p.x, 1)) return d;
  }
  return nullptr;
}

bool isInFloorGap(double z) { return CIwKonstruktion::isInsideTol(105, 200, z, 1e-10); }

CIwKonsProfil* findProfileAtX(const CIwProfilList& list, double x) {
  for (CIwKonsProfil* p : list)
    if (p && isZeroTol(p->getStartPoint().x - x, 20)) return p;
  return nullptr;
}

int indexOfProfileBetween(const CIwProfilList& list, double a, double b) {
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] && CIwKonstruktion::isInsideTol(a, b, list[i]->getStartPoint().x, 1e-10)) return static_cast<int>(i);
  return -1;
}

CIwKonsProfil* CVwKonstruktion::findLevelNeighbour(const CIwKonsProfil* p, const CIwProfilList& list, int d) const {
  if (!p) return nullptr;
  const auto it = std::find(list.begin(), list.end(), p);
  if (it == list.end()) return nullptr;
  const double z = p->getStartPoint().z;
  // The neighbour is the next one in list order at the same height within 1 mm, not the nearest by
  // distance. A d of 0 searches backwards like a negative one.
  if (d <= 0) {
    for (auto i = it; i != list.begin();) {
      --i;
      if (*i && isZeroTol((*i)->getStartPoint().z - z, 1)) return *i;
    }
  } else {
    for (auto i = it + 1; i != list.end(); ++i)
      if (*i && isZeroTol((*i)->getStartPoint().z - z, 1)) return *i;
  }
  return nullptr;
}
