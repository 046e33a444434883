// The modules of a pre-wall: collected per face from the drawing, then
// checked against the wall's ends, each other and the frame depth; a module
// that breaks a rule is reported and left out of the frame.
#include <algorithm>
#include <array>
#include <cmath>

#include "arx/dbents.h"
#include "cadcommon/Entities.h"
#include "catalogue/IwProduct.h"
#include "catalogue/ModulVarianten.h"
#include "construction/VwKonstruktion.h"
#include "model/IwTolerance.h"
#include "shell/BathShell.h"

namespace {

using Blockers = CArrayEx<CIwBlocker, const CIwBlocker&>;

void report(const CString& text, int number, double x, double y, double z) { addIwandReport(text, 2, number, x, y, z); }

CString message(const wchar_t* german, double value) { return bathFormat(german, value); }

const wchar_t kOutside[] = L"Das Modul liegt %.0f mm außerhalb der Installationswand.";
const wchar_t kNearLeft[] = L"Das Modul liegt %.0f mm zu nah am linken Eckprofil.";
const wchar_t kNearRight[] = L"Das Modul liegt %.0f mm zu nah am rechten Eckprofil.";
const wchar_t kOverlap[] = L"Das Modul überschneidet sich mit einem anderen Modul.";
const wchar_t kDepth[] =
    L"Die Installationswand erreicht nicht die erforderliche\nTiefe von %.0f mm (inkl. Beplankung).\nBitte "
    L"korrigieren Sie die Tiefe der Installationswand.";

}  // namespace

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
    ref->close();
    p.transformBy(m_toLocal);
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z) || !m.product) continue;
    const int face = p.y >= D / 2 ? 1 : 0;
    CIwBlocker b = m;
    const std::array<double, 4>& g = m.product->m_geometry;
    b.xLeft = face == 0 ? p.x - g[0] : p.x - g[1];
    b.xRight = face == 0 ? p.x + g[1] : p.x + g[0];
    b.zTop = p.z + g[2];
    b.zBottom = p.z - g[3];
    std::array<uint8_t, 6> hold{1, 1, 0, 0, 0, 0};
    CString key;
    key.Format(L"%s\\%s", getWallSystemCatalogue(), m.product->getArtNr().GetString());
    if (!findHalteprofile(key, w->m_mounting, std::max(w->m_height[0], w->m_height[1]), hold))
      hold = {1, 1, 0, 0, 0, 0};
    b.holdFlags = 0;
    if (hold[0] == 1) b.holdFlags |= face == 0 ? CIwBlocker::HOLD_LEFT : CIwBlocker::HOLD_RIGHT;
    if (hold[1] == 1) b.holdFlags |= face == 0 ? CIwBlocker::HOLD_RIGHT : CIwBlocker::HOLD_LEFT;
    if (hold[2] == 1) b.holdFlags |= CIwBlocker::HOLD_TOP;
    if (hold[3] == 1) b.holdFlags |= CIwBlocker::HOLD_BOTTOM;
    b.gripModule = hold[4];
    b.holdValue6 = hold[5];
    VEXAROVARS* vars = bathVars();
    if (!m_barrierFree) m_barrierFree = vars->getInt(L"BARRIEREFREI", 4, 0, m.objectId);
    b.number = vars->getInt(L"GT_PIN", 4, 0, m.objectId);
    if (w->m_mounting == 0 && m.product->getArtNr() == L"481370") b.noHoldingProfiles = 1;
    m_moduleBlockers[face].Add(b);
  }
  for (Blockers& list : m_moduleBlockers)
    for (int i = 0; i < list.GetSize(); ++i)
      for (int j = i + 1; j < list.GetSize(); ++j)
        if (list[j].xLeft < list[i].xLeft) std::swap(list[i], list[j]);
}

bool CVwKonstruktion::checkModules() {
  CRidarud* w = m_pRidarud;
  if (!w) return true;
  const bool harnek = isHarnekEdition();
  auto clearance = [&](const CIwBlocker& m, int hold) {
    if (harnek) return m.gripModule ? 175.0 : 105.0;
    return (m.holdFlags & hold) ? 105.0 : 0.0;
  };
  // The ends of both faces.
  for (int face = 0; face < 2; ++face) {
    Blockers& list = m_moduleBlockers[face];
    const double L = m_groundPts[face == 0 ? 0 : 2].x + getEndInset(face, 0, -1);
    for (int i = static_cast<int>(list.GetSize()) - 1; i >= 0; --i) {
      const CIwBlocker& m = list[i];
      const double c = clearance(m, CIwBlocker::HOLD_LEFT);
      const double g = m.xLeft - 40 - L;
      if (isLessTol(g, 0, 1)) {
        report(message(kOutside, -g), m.number, -g, 0, 0);
        list.RemoveAt(i);
      } else if (isGreaterTol(g, 0, 1) && isLessTol(g, c, 1)) {
        const double s = harnek ? c - g : g;
        report(message(kNearLeft, s), m.number, -s, 0, 0);
        list.RemoveAt(i);
      }
    }
    const double R = m_groundPts[face == 0 ? 1 : 3].x - getEndInset(face, 1, -1);
    for (int i = static_cast<int>(list.GetSize()) - 1; i >= 0; --i) {
      const CIwBlocker& m = list[i];
      const double c = clearance(m, CIwBlocker::HOLD_RIGHT);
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
    for (int i = 0; i + 1 < list.GetSize();) {
      const CIwBlocker& A = list[i];
      const CIwBlocker& B = list[i + 1];
      const bool stacked =
          isGreaterOrEqualTol(A.zBottom, B.zTop, 1e-10) || isGreaterOrEqualTol(B.zBottom, A.zTop, 1e-10);
      bool test = !stacked;
      if (stacked && !harnek) {
        const bool left =
            B.xLeft > A.xLeft && !isEqualTol(B.xLeft, A.xLeft, 1e-10) && (B.holdFlags & CIwBlocker::HOLD_LEFT);
        const bool right = std::fabs(B.xRight - A.xRight) > 1e-10 &&
                           ((B.xRight > A.xRight && (A.holdFlags & CIwBlocker::HOLD_RIGHT)) ||
                            (B.xRight < A.xRight && (B.holdFlags & CIwBlocker::HOLD_RIGHT)));
        test = left || right;
      }
      const double o = B.leftEdge() - A.rightEdge();
      if (test && isLessTol(o, 0, 1)) {
        report(bathTranslate(kOverlap), A.number, face == 0 ? o : -o, 0, 0);
        list.RemoveAt(i + 1);
        list.RemoveAt(i);
        continue;
      }
      ++i;
    }
  }
  // The frame depth the modules need.
  double need = harnek ? 100 : 80;
  auto raise = [&](double v) {
    if (isGreaterTol(v, need, 1e-10)) need = v;
  };
  for (const Blockers& list : m_moduleBlockers)
    for (int i = 0; i < list.GetSize(); ++i) {
      const CIwProduct* p = list[i].product;
      if (!p) continue;
      const double v6 = p->m_geometry6, v7 = p->m_geometryExtra[0], v8 = p->m_geometryExtra[1];
      if (w->m_mounting == 0 || (w->m_mounting == 1 && isZeroTol(v8, 1e-10))) {
        raise(v6);
        if (v7 > 0) raise(v7 + (w->m_mounting == 0 ? 40 : 80));
      } else if (w->m_mounting == 1) {
        if (!w->m_roomHigh[0]) {
          raise(v8);
        } else {
          const int fixed = (w->m_endState[0] == 1) + (w->m_endState[1] == 1);
          if (fixed == 1) raise(p->m_geometryExtra[2]);
          if (fixed == 2) raise(p->m_geometryExtra[3]);
        }
      }
    }
  if (m_frameDepth < need) {
    const double t = w->m_claddingThickness * (w->m_mounting == 1 ? 2 : 1);
    report(message(kDepth, need + t), w->m_number, 0, 0, 0);
  }
  return true;
}
