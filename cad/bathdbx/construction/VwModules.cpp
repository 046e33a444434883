// The modules of a pre-wall: collected per face from the drawing, then
// checked against the wall's ends, each other and the frame depth; a module
// that breaks a rule is reported and left out of the frame.
#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>

#include "arx/dbents.h"
#include "cadcommon/Entities.h"
#include "catalogue/IwProduct.h"
#include "catalogue/ModulVarianten.h"
#include "construction/VwKonstruktion.h"
#include "interface/VxModulInsert.h"
#include "model/IwTolerance.h"
#include "shell/BathShell.h"

namespace {

using Blockers = CArrayEx<CIwBlocker, const CIwBlocker&>;

// A quarter turn in radians; checkHeights subtracts the slope of the top from it.
constexpr double kHalfPi = 1.5707963267948966;

// Mask for the two side flags, so that one comparison can ask for both at once.
constexpr int kLR = CIwBlocker::HOLD_LEFT | CIwBlocker::HOLD_RIGHT;

// Compares against the full mask: a module held on one side only gives false, where a plain bit
// test would give true.
bool holdsBoth(const CIwBlocker& m) { return (m.holdFlags & kLR) == kLR; }

// The article number up to its first '|'.
CString plainArticle(const CIwProduct* p) { return p ? CIwProduct::articleBase(p->getArtNr()) : CString(); }

// Callers pass a signed distance along x or z with the text, or zeros where the text alone has to
// do.
void report(const CString& text, int number, double x, double y, double z) { addIwandReport(text, 2, number, x, y, z); }

CString message(const wchar_t* german, double value) { return bathFormat(german, value); }

const wchar_t kOutside[] = L"Das Modul liegt %.0f mm außerhalb der Installationswand.";
const wchar_t kNearLeft[] = L"Das Modul liegt %.0f mm zu nah am linken Eckprofil.";
const wchar_t kNearRight[] = L"Das Modul liegt %.0f mm zu nah am rechten Eckprofil.";
const wchar_t kOverlap[] = L"Das Modul überschneidet sich mit einem anderen Modul.";
const wchar_t kLowWall[] =
    L"Die Ridarudhöhe ist für dieses Modul %.0f mm zu niedrig.\nDas Modul lässt sich auch nicht tief genug "
    L"versetzen.\n\nBitte korrigieren Sie die Ridarudgeometrie.";
const wchar_t kTooHighFront[] = L"Die Ridarudhöhe ist für dieses Modul %.0f mm zu niedrig.";
const wchar_t kTooHighBack[] = L"Das Modul sitzt %.0f mm zu hoch in der Installationswand.\n";
const wchar_t kLowStuck[] =
    L"Das Modul sitzt %.0f mm zu niedrig in der Installationswand.\nEs lässt sich auch nicht hoch genug "
    L"versetzen.\n\nBitte korrigieren Sie die Ridarudgeometrie.";
const wchar_t kTooLowFront[] = L"Das Modul sitzt %.0f mm zu niedrig in der Installationswand.";
const wchar_t kTooLowBack[] = L"Das Modul sitzt %.0f mm zu niedrig in der Installationswand.\n";
const wchar_t kShifted[] =
    L"Zwei Module liegen %.0f mm versetzt zueinander gegenüber.\nDie Konstruktion kann nur korrekt ausgeführt "
    L"werden, wenn die Module\nexakt gegenüber liegen, oder weit genug voneinander entfernt sind.\n";
const wchar_t kTopDistance[] =
    L"Die Ridarudhöhe passt konstruktiv nicht zum Modul.\nDer Abstand %.0f mm zwischen der obersten "
    L"Modulschiene\nund der obersten horizontalen Schiene ist kleiner\nals ein Minimalmaß von %.0f mm.\n\nBitte "
    L"korrigieren Sie die Höhe der Installationswand.";
const wchar_t kTooClose[] =
    L"Zwei Module liegen %.0f mm zu nah zueinander.\nWählen Sie die Vorgehensweise zur Korrektur:\n\n1) Das "
    L"markierte Modul nach rechts versetzen.\n2) Das Nachbarmodul nach links versetzen.\n3) Die Module nicht "
    L"berücksichtigen.";
const wchar_t kGripOrder[] = L"Ein Befestigungs-Element für Stützgriffe wird in einer falschen Reihenfolge verwendet.";
const wchar_t kGripHeight[] =
    L"Ein Befestigungs-Element für Stützgriffe kann nur in Kombination mit Elementen mit einer Höhe von 1120 mm "
    L"verwendet werden.";
const wchar_t kMixedHeights[] =
    L"Elemente mit unterschiedlichen Bauhöhen können nicht in einer Installationswand kombiniert werden.";
const wchar_t kDepth[] =
    L"Die Installationswand erreicht nicht die erforderliche\nTiefe von %.0f mm (inkl. Beplankung).\nBitte "
    L"korrigieren Sie die Tiefe der Installationswand.";

}  // namespace

// Rebuilds both face lists from nothing, so they are empty after a call without a wall. A module
// whose reference can't be opened, whose position isn't finite or that has no product is skipped
// without a report.
void CVwKonstruktion::collectModules() {
  m_moduleBlockers[0].RemoveAll();
  m_moduleBlockers[1].RemoveAll();
  CRidarud* w = m_pRidarud;
  if (!w) return;
  w->collectModuleBlockers();
  const double D = w->m_depth;
  for (int i = 0; i < w->m_modules.GetSize(); ++i) {
    const CIwBlocker& m = w->m_modules[i];
    AcDbBlockReference* ref = nullptr;
    if (acdbOpenObject(ref, m.objectId, AcDb::kForRead) != Acad::eOk) continue;
    AcGePoint3d p = ref->position();
    // The position has been copied out, so the reference is closed at once; left open, it would
    // stand in the way of a later open for write.
    ref->close();
    // From here on x runs along the wall, y through its depth and z upwards.
    p.transformBy(m_toLocal);
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z) || !m.product) continue;
    // The middle of the depth divides the faces: with a depth of 200, y = 99 is front (0) and y =
    // 100 is back (1).
    const int face = p.y >= D / 2 ? 1 : 0;
    CIwBlocker b = m;
    const std::array<double, 4>& g = m.product->m_geometry;
    // On the back face left and right change places, as the module is turned round. With g[0] =
    // 200, g[1] = 250 and p.x = 1000 a front module spans 800 to 1250, a back one 750 to 1200.
    b.xLeft = face == 0 ? p.x - g[0] : p.x - g[1];
    b.xRight = face == 0 ? p.x + g[1] : p.x + g[0];
    b.zTop = p.z + g[2];
    b.zBottom = p.z - g[3];
    std::array<uint8_t, 6> hold{1, 1, 0, 0, 0, 0};
    CString key;
    key.Format(L"%s\\%s", getWallSystemCatalogue(), m.product->getArtNr().GetString());
    // The higher of the two wall heights goes into the lookup. If it fails, hold is set again to
    // left and right held, so nothing written on the way counts.
    if (!findHalteprofile(key, w->m_mounting, std::max(w->m_height[0], w->m_height[1]), hold))
      hold = {1, 1, 0, 0, 0, 0};
    b.holdFlags = 0;
    // The side flags are mirrored on the back face like the widths above, so HOLD_LEFT means the
    // side of smaller x on both faces.
    if (hold[0] == 1) b.holdFlags |= face == 0 ? CIwBlocker::HOLD_LEFT : CIwBlocker::HOLD_RIGHT;
    if (hold[1] == 1) b.holdFlags |= face == 0 ? CIwBlocker::HOLD_RIGHT : CIwBlocker::HOLD_LEFT;
    if (hold[2] == 1) b.holdFlags |= CIwBlocker::HOLD_TOP;
    if (hold[3] == 1) b.holdFlags |= CIwBlocker::HOLD_BOTTOM;
    b.gripModule = hold[4];
    b.holdValue6 = hold[5];
    VEXAROVARS* vars = bathVars();
    // The first module with a non-zero value settles this for the wall; later ones are no longer
    // asked.
    if (!m_barrierFree) m_barrierFree = vars->getInt(L"BARRIEREFREI", 4, 0, m.objectId);
    // The number under which the module appears in the reports.
    b.number = vars->getInt(L"GT_PIN", 4, 0, m.objectId);
    if (w->m_mounting == 0 && m.product->getArtNr() == L"481370") b.noHoldingProfiles = 1;
    m_moduleBlockers[face].Add(b);
  }
  // Sorts each face by left edge, ascending. The later checks compare only entries i and i + 1 and
  // depend on this order.
  for (Blockers& list : m_moduleBlockers)
    for (int i = 0; i < list.GetSize(); ++i)
      for (int j = i + 1; j < list.GetSize(); ++j)
        if (list[j].xLeft < list[i].xLeft) std::swap(list[i], list[j]);
}

// Reports and leaves out the modules that break the side and height rules: the ends of both faces,
// overlaps of neighbours on one face and the frame depth they need.
bool CVwKonstruktion::checkModules() {
  CRidarud* w = m_pRidarud;
  if (!w) return true;
  const bool harnek = isHarnekEdition();
  // The counts before anything is removed; checkGripModules compares with them to see whether its
  // face has lost a module.
  const INT_PTR sizes[2] = {m_moduleBlockers[0].GetSize(), m_moduleBlockers[1].GetSize()};
  // In the Harnek line the distance to an end depends on the grip flag alone; in the other line a
  // side that isn't held may come right up to the end.
  auto clearance = [&](const CIwBlocker& m, int hold) {
    if (harnek) return m.gripModule ? 175.0 : 105.0;
    return (m.holdFlags & hold) ? 105.0 : 0.0;
  };
  // The ends of both faces.
  for (int face = 0; face < 2; ++face) {
    Blockers& list = m_moduleBlockers[face];
    const double L = m_groundPts[face == 0 ? 0 : 2].x + getEndInset(face, 0, -1);
    // Runs backwards, so that RemoveAt moves only entries already visited.
    for (int i = static_cast<int>(list.GetSize()) - 1; i >= 0; --i) {
      // m refers into the list, so the report has to be made before RemoveAt.
      const CIwBlocker& m = list[i];
      const double c = clearance(m, CIwBlocker::HOLD_LEFT);
      // What is left between the module, widened by 40, and the end. With xLeft = 1100 and L =
      // 1000 it is 60: too near if c is 105, while a value of about 0 counts as flush and passes
      // the left end.
      const double g = m.xLeft - 40 - L;
      if (isLessTol(g, 0, 1)) {
        report(message(kOutside, -g), m.number, -g, 0, 0);
        list.RemoveAt(i);
      } else if (isGreaterTol(g, 0, 1) && isLessTol(g, c, 1)) {
        // Harnek reports what is missing, 105 - 60 = 45 in that example, the other line the gap of
        // 60 itself.
        const double s = harnek ? c - g : g;
        report(message(kNearLeft, s), m.number, -s, 0, 0);
        list.RemoveAt(i);
      }
    }
    const double R = m_groundPts[face == 0 ? 1 : 3].x - getEndInset(face, 1, -1);
    for (int i = static_cast<int>(list.GetSize()) - 1; i >= 0; --i) {
      const CIwBlocker& m = list[i];
      const double c = clearance(m, CIwBlocker::HOLD_RIGHT);
      // Signed the other way round from the left end: positive is beyond the end, negative inside.
      // xRight = 1900 and R = 2000 give -60, again too near if c is 105.
      const double g = m.xRight + 40 - R;
      if (isGreaterTol(g, 0, 1)) {
        report(message(kOutside, g), m.number, -g, 0, 0);
        list.RemoveAt(i);
      } else if (std::fabs(g) > 1e-10 && isGreaterTol(g, -c, 1)) {
        const double s = harnek ? c - std::fabs(g) : std::fabs(g);
        report(message(kNearRight, s), m.number, harnek ? s : g, 0, 0);
        list.RemoveAt(i);
      }
    }
  }
  // Overlaps of neighbours on one face.
  for (int face = 0; face < 2; ++face) {
    Blockers& list = m_moduleBlockers[face];
    // i advances only when the pair stays; after a removal the same index holds a new pair.
    for (int i = 0; i + 1 < list.GetSize();) {
      const CIwBlocker& A = list[i];
      const CIwBlocker& B = list[i + 1];
      // True if one module lies wholly above the other, touching included; such a pair may share
      // its x range.
      const bool stacked =
          isGreaterOrEqualTol(A.zBottom, B.zTop, 1e-10) || isGreaterOrEqualTol(B.zBottom, A.zTop, 1e-10);
      bool test = !stacked;
      // Outside the Harnek line a stacked pair is still tested if an inner edge is held: the left
      // edge of B when B starts further right, or the right edge of whichever module ends first.
      // That edge lies in the span of the other module.
      if (stacked && !harnek) {
        const bool left =
            B.xLeft > A.xLeft && !isEqualTol(B.xLeft, A.xLeft, 1e-10) && (B.holdFlags & CIwBlocker::HOLD_LEFT);
        const bool right = std::fabs(B.xRight - A.xRight) > 1e-10 &&
                           ((B.xRight > A.xRight && (A.holdFlags & CIwBlocker::HOLD_RIGHT)) ||
                            (B.xRight < A.xRight && (B.holdFlags & CIwBlocker::HOLD_RIGHT)));
        test = left || right;
      }
      // Negative when they overlap: a right edge at 1000 and a left edge at 980 give -20. The back
      // face reports it with the opposite sign.
      const double o = B.leftEdge() - A.rightEdge();
      if (test && isLessTol(o, 0, 1)) {
        report(bathTranslate(kOverlap), A.number, face == 0 ? o : -o, 0, 0);
        // Both modules go, the higher index first, since removing i first would shift its
        // neighbour.
        list.RemoveAt(i + 1);
        list.RemoveAt(i);
        continue;
      }
      ++i;
    }
  }
  // Heights come before the opposites, so a module dropped for its height can no longer form a
  // pair or count towards the depth.
  checkHeights();
  std::vector<std::pair<const CIwProduct*, const CIwProduct*>> pairs;
  checkOpposites(pairs);
  // The frame depth the modules need.
  double need = harnek ? 100 : 80;
  // Only ever raises the need, so the order of the modules doesn't matter here.
  auto raise = [&](double v) {
    if (isGreaterTol(v, need, 1e-10)) need = v;
  };
  for (const Blockers& list : m_moduleBlockers)
    for (int i = 0; i < list.GetSize(); ++i) {
      const CIwProduct* p = list[i].product;
      if (!p) continue;
      const double v6 = p->m_geometry6, v7 = p->m_geometryExtra[0], v8 = p->m_geometryExtra[1];
      // With mounting 1 a zero v8 means there is no separate value, and the module is measured as
      // for mounting 0.
      if (w->m_mounting == 0 || (w->m_mounting == 1 && isZeroTol(v8, 1e-10))) {
        raise(v6);
        // A v7 of 60 asks for a depth of 100 with mounting 0 and of 140 with mounting 1.
        if (v7 > 0) raise(v7 + (w->m_mounting == 0 ? 40 : 80));
      } else if (w->m_mounting == 1) {
        if (!w->m_roomHigh[0]) {
          raise(v8);
        } else {
          // Counts the ends in state 1: one selects the third extra value, two the fourth, and
          // none leaves the need as it is.
          const int fixed = (w->m_endState[0] == 1) + (w->m_endState[1] == 1);
          if (fixed == 1) raise(p->m_geometryExtra[2]);
          if (fixed == 2) raise(p->m_geometryExtra[3]);
        }
      }
    }
  if (w->m_mounting == 1)
    for (const auto& [a, b] : pairs) {
      if (!a || !b) continue;
      if (harnek) {
        double d = 0;
        // A depth found in the table replaces the need gathered so far, even by a smaller one;
        // without an entry the need stands.
        if (getModulEinbaumass(w->m_roomHigh[0] ? L"T3" : L"T2", plainArticle(a), plainArticle(b), d) &&
            std::isfinite(d))
          need = d;
      } else {
        // Two modules back to back need the sum of their depths.
        raise(a->m_geometry6 + b->m_geometry6);
      }
    }
  // Too shallow a frame is only reported; no module is removed for it. The text includes the
  // cladding: a need of 160 with 25 thick cladding on both faces reads 210.
  if (m_frameDepth < need) {
    const double t = w->m_claddingThickness * (w->m_mounting == 1 ? 2 : 1);
    report(message(kDepth, need + t), w->m_number, 0, 0, 0);
  }
  if (harnek)
    for (int face = 0; face < 2; ++face) checkGripModules(face, sizes[face]);
  return true;
}

double CVwKonstruktion::topHeightAt(double x, int face, double* slope) const {
  const CRidarud* w = m_pRidarud;
  // h and a start as for a level top: a top point at 2000 and cladding of 25 give 1935 with slope
  // 0. These values stand unless getTopAt sets others.
  double h = m_topPts[face == 0 ? 0 : 2].z - (w ? w->m_claddingThickness : 0) - 40, a = 0;
  getTopAt(x, face, h, a);
  if (slope) *slope = a;
  return h;
}

// Needs a wall, which checkModules has tested before the call. Room above is examined first, then
// room below, and the z in a report is the shift that would cure the fault: negative down,
// positive up.
void CVwKonstruktion::checkHeights() {
  const CRidarud* w = m_pRidarud;
  const bool harnek = isHarnekEdition();
  const bool raised = w->m_onLowerWallAtStart || w->m_onLowerWallAtEnd;
  for (int face = 0; face < 2; ++face) {
    Blockers& list = m_moduleBlockers[face];
    for (int i = 0; i < list.GetSize();) {
      const CIwBlocker& m = list[i];
      // A grip module held on one side only stays in the list unmeasured.
      if (m.gripModule && !holdsBoth(m)) {
        ++i;
        continue;
      }
      // The usable height under the top at both edges.
      double T = DBL_MAX;
      for (int end = 0; end < 2; ++end) {
        double a = 0;
        const double h = topHeightAt(end == 0 ? m.xLeft : m.xRight, face, &a);
        double t = h;
        // A level top costs 65, or nothing for a grip module. A slope is charged at one edge only,
        // the left for a negative angle and the right for a positive one: at 30 degrees 61 /
        // tan(30°) + 44, about 149.7.
        if (std::fabs(a) <= 1e-10)
          t = m.gripModule ? h : h - 65;
        else if ((end == 0 && isLessTol(a, 0, 1e-10)) || (end == 1 && isGreaterTol(a, 0, 1e-10)))
          t = h - 61 / std::tan((kHalfPi - std::fabs(a)) / 2) - 44;
        // The tighter of the two edges decides.
        T = std::min(T, t);
      }
      const double b = (m.holdFlags & CIwBlocker::HOLD_BOTTOM) ? 105 : 0;
      // With T = 1800, zTop = 1750 and the top held this is -55: the module sits 55 too high.
      const double above = T - m.zTop - ((m.holdFlags & CIwBlocker::HOLD_TOP) ? 105 : 0);
      bool bad = true;
      if (isLessTol(above, 0, 1)) {
        // Asks whether lowering helps. With above = -55 and b = 0 a bottom at 200 would come to
        // 145 and may move; one at 150 would come to 95, under 105, so the wall itself is too low.
        if (isLessTol(m.zBottom + above - b, 105, 1e-10))
          report(message(kLowWall, std::fabs(above)), m.number, 0, 0, 0);
        else
          report(message(face == 0 ? kTooHighFront : kTooHighBack, std::fabs(above)), m.number, 0, 0, above);
      } else {
        // The margin below, negative when the module sits too low. A bottom at 80 with b = 0 gives
        // -25, but 40 in the Harnek line.
        double r = m.zBottom - 105 - b;
        if (harnek) r += 65;
        if (m.gripModule) r -= 10;
        if (face == 0 && raised) r += 40;
        if (!isLessTol(r, 0, 1e-10))
          bad = false;
        else if (isLessTol(above + r, 0, 1))
          report(message(kLowStuck, std::fabs(r)), m.number, 0, 0, 0);
        else
          report(message(face == 0 ? kTooLowFront : kTooLowBack, std::fabs(r)), m.number, 0, 0, std::fabs(r));
      }
      if (bad)
        list.RemoveAt(i);
      else
        ++i;
    }
  }
}

// Acts only for mounting 1. Flush pairs are appended to pairs for the depth check and noted in
// m_oppositeModules; a pair that is offset is removed from both faces.
void CVwKonstruktion::checkOpposites(std::vector<std::pair<const CIwProduct*, const CIwProduct*>>& pairs) {
  if (m_pRidarud->m_mounting != 1) return;
  Blockers& front = m_moduleBlockers[0];
  Blockers& back = m_moduleBlockers[1];
  for (int i = 0; i < front.GetSize();) {
    bool removed = false;
    for (int j = 0; j < back.GetSize(); ++j) {
      const CIwBlocker& A = front[i];
      const CIwBlocker& B = back[j];
      double v = 0;
      // An edge of B more than 1 inside A counts as an offset. A from 1000 to 1500 and B from 1100
      // to 1600 give 100; if both edges of B lie inside, the right one decides.
      if (isGreaterTol(B.xLeft, A.xLeft, 1) && isLessTol(B.xLeft, A.xRight, 1)) v = B.xLeft - A.xLeft;
      if (isGreaterTol(B.xRight, A.xLeft, 1) && isLessTol(B.xRight, A.xRight, 1)) v = B.xRight - A.xRight;
      if (std::fabs(v) > 1e-10) {
        report(message(kShifted, std::fabs(v)), B.number, 0, 0, 0);
        // A and B refer into the lists and are invalid from here, hence the break. i then stays,
        // as the next front module has moved into its place.
        back.RemoveAt(j);
        front.RemoveAt(i);
        removed = true;
        break;
      }
      if (isZeroTol(B.xLeft - A.xLeft, 1) && isZeroTol(B.xRight - A.xRight, 1)) {
        pairs.push_back({A.product, B.product});
        // Entered in both directions, so the partner can be found from either face.
        m_oppositeModules[A.objectId] = B.objectId;
        m_oppositeModules[B.objectId] = A.objectId;
      }
    }
    if (!removed) ++i;
  }
}

// Called for the Harnek line only. The levelling comes first because the later steps compare the
// tops; the steps after it may shorten the list.
void CVwKonstruktion::checkGripModules(int face, INT_PTR sizeAtStart) {
  const CRidarud* w = m_pRidarud;
  Blockers& list = m_moduleBlockers[face];
  // Neighbouring grip modules of different kinds: the secondary one takes
  // the top of the primary one.
  for (int i = 0; i + 1 < list.GetSize(); ++i) {
    CIwBlocker& A = list[i];
    CIwBlocker& B = list[i + 1];
    if (!A.gripModule || !B.gripModule || A.holdFlags == B.holdFlags) continue;
    // The larger flag value leads, so with otherwise equal flags a module held on both sides leads
    // one held on a single side.
    CIwBlocker& P = A.holdFlags > B.holdFlags ? A : B;
    CIwBlocker& S = &P == &A ? B : A;
    const double d = S.zTop - P.zTop;
    if (isZeroTol(d, 1)) continue;
    // The list entry and the drawn module move together: S at 1150 beside P at 1120 goes down by
    // 30 in both. Moving only one would make the later checks work on a false height.
    S.zTop -= d;
    S.zBottom -= d;
    VxModulInsert::moveModule(S.objectId, AcGeVector3d(0, 0, -d), false);
  }
  // Room for the top rail above a grip module.
  if (!w->m_roomHigh[0])
    for (int i = static_cast<int>(list.GetSize()) - 1; i >= 0; --i) {
      const CIwBlocker& m = list[i];
      if (!m.gripModule || !holdsBoth(m)) continue;
      // Measured at the middle of the module. A distance of 60 is reported, while 0 or less is not
      // a matter for this step.
      const double d = topHeightAt((m.xLeft + m.xRight) / 2, face, nullptr) - m.zTop;
      if (d > 0 && isLessTol(d - 105, 0, 1)) {
        report(bathFormat(kTopDistance, d, 105.0), w->m_number, 0, 0, 0);
        list.RemoveAt(i);
      }
    }
  // Spacing of neighbours.
  for (int i = 0; i + 1 < list.GetSize();) {
    const CIwBlocker& A = list[i];
    const CIwBlocker& B = list[i + 1];
    // The gap after 20 on each side: edges at 1000 and 1200 leave 160, enough for 105 but not for
    // the 175 between two grip modules.
    const double G = (B.xLeft - 20) - (A.xRight + 20);
    double q = A.gripModule && B.gripModule ? 175 : 105;
    // Grip modules of different kinds may stand close, and modules one above the other aren't
    // neighbours in this sense.
    bool skip =
        (A.gripModule && B.gripModule && A.holdFlags != B.holdFlags) || B.zTop < A.zBottom || A.zTop < B.zBottom;
    if (!skip && (A.gripModule != 0) != (B.gripModule != 0)) {
      const bool fastener = (A.product && isGripFastenerArticle(A.product->getArtNr(), 0)) ||
                            (B.product && isGripFastenerArticle(B.product->getArtNr(), 0));
      if (fastener) {
        skip = true;
      } else {
        // For a grip module beside another kind the taller of the two decides: if it ends below
        // the top, 105 is enough, otherwise 175 is needed.
        const double h = topHeightAt(B.xLeft - 20, face, nullptr);
        const CIwBlocker& H = B.zTop >= A.zTop ? B : A;
        q = isLessTol(H.zTop, h, 1) ? 105 : 175;
      }
    }
    if (!skip && isLessTol(G - q, 0, 1)) {
      report(message(kTooClose, q - G), w->m_number, 0, 0, 0);
      // Only the right-hand module goes; i stays, so A is next compared with the one after it.
      list.RemoveAt(i + 1);
      continue;
    }
    ++i;
  }
  // Fastening elements of support grips beside their partner.
  if (list.GetSize() == sizeAtStart) {
    for (int i = 0; i < list.GetSize(); ++i) {
      const CIwBlocker& M = list[i];
      if (!M.gripModule) continue;
      // -2 means no partner is needed. -1 can't serve for that, because it is what a right-held
      // module at index 0 gets.
      int partner = -2;
      if (M.holdFlags == CIwBlocker::HOLD_LEFT) partner = i + 1;
      if (M.holdFlags == CIwBlocker::HOLD_RIGHT) partner = i - 1;
      if (partner == -2) continue;
      const wchar_t* text = nullptr;
      // The range is tested before the list is read, so a module at the end of the row without a
      // partner counts as wrong order.
      if (partner < 0 || partner >= list.GetSize() || !holdsBoth(list[partner]))
        text = kGripOrder;
      else if (list[partner].gripModule && list[partner].gripHeight() != 1120)
        text = kGripHeight;
      if (!text) continue;
      report(bathTranslate(text), M.number, 0, 0, 0);
      list.RemoveAt(i);
      // Ends at the first finding, as the indices of the partners have shifted.
      break;
    }
  }
  // Grip modules side by side stand equally high.
  for (int i = 0; i + 1 < list.GetSize(); ++i) {
    const CIwBlocker& A = list[i];
    const CIwBlocker& B = list[i + 1];
    // Different kinds were levelled above, so a difference here is mostly between modules of the
    // same kind.
    if (!A.gripModule || !B.gripModule || isZeroTol(A.zTop - B.zTop, 1)) continue;
    report(bathTranslate(kMixedHeights), B.number, 0, 0, 0);
    list.RemoveAt(i + 1);
    break;
  }
}
