// The corner-wall construction: its lists, the queries the steps share, the
// preparation from the wall, the module rules, the driver, drawing and
// weighing.
#include "construction/EwKonstruktion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "arx/dbents.h"
#include "base3d/framework/vxLayerPartManagers.h"
#include "base3d/framework/vxLayerPartRecords.h"
#include "cadcommon/Handles.h"
#include "cadcommon/VexaroVars.h"
#include "catalogue/IwProduct.h"
#include "catalogue/ModulVarianten.h"
#include "model/IwTolerance.h"
#include "shell/BathShell.h"

namespace {

// Prepares a corner wall's outline and modules, refuses modules that do not fit, and then builds,
// draws and weighs the frame. prepare must run first, because the queries, checkModules and the
// construction steps read the corner points, angles, side directions and module lists it fills.
// checkModules thins those lists, so calcConstruction makes holding profiles only for the modules
// left in them. The finished parts sit in four stores: the lists registered in m_profileLists, the
// angle list, the start and end slots of each side, and the holding slots inside the modules.
// Drawing and weighing walk all four.
constexpr double kHalfPi = std::numbers::pi / 2;

// Measures to the unbounded line through a and b: the projection is not clamped, so a point beyond
// a corner can still have distance 0. Coincident ends give the distance to a instead of a division
// by zero, and the negated test sends NaN the same way.
double lineDistance(const AcGePoint3d& p, const AcGePoint3d& a, const AcGePoint3d& b) {
  const AcGeVector3d d = b - a;
  const double len2 = d.dotProduct(d);
  if (!(len2 > 0)) return p.distanceTo(a);
  return p.distanceTo(a + d * ((p - a).dotProduct(d) / len2));
}

// Exchanges whole blockers in place, so indexes and references into the list taken before the sort
// no longer name the same module. Modules with equal left edges may change their order.
void sortByLeft(CEwModuleList& list) {
  const INT_PTR n = list.GetSize();
  for (INT_PTR i = 0; i < n; ++i)
    for (INT_PTR j = i + 1; j < n; ++j)
      if (list[j].xLeft < list[i].xLeft) std::swap(list[i], list[j]);
}

const wchar_t kSideWidth[] =
    L"Die markierte Seite muss mindestens %.0f mm breit sein.\n\nBitte korrigieren Sie die Ridarudgeometrie.";
const wchar_t kGripLeft[] = L"Das Modul liegt %.0f mm links zu nah im Bereich des Eckprofils.";
const wchar_t kOutLeft[] = L"Das Modul liegt %.0f mm links außerhalb der Installationswand.";
const wchar_t kNearLeft[] = L"Das Modul liegt links zu nah im Bereich des Eckprofils.";
const wchar_t kGripRight[] = L"Das Modul liegt %.0f mm rechts zu nah im Bereich des Eckprofils.";
const wchar_t kOutRight[] = L"Das Modul liegt %.0f mm rechts außerhalb der Installationswand.";
const wchar_t kNearRight[] = L"Das Modul liegt rechts zu nah im Bereich des Eckprofils.";
const wchar_t kTooHigh[] = L"Die Ridarudhöhe ist für dieses Modul %.0f mm zu niedrig.";
const wchar_t kTooHighStuck[] =
    L"Die Ridarudhöhe ist für dieses Modul %.0f mm zu niedrig.\nDas Modul lässt sich auch nicht tief genug "
    L"versetzen.\n\nBitte korrigieren Sie die Ridarudgeometrie.";
const wchar_t kTooLowStuck[] =
    L"Das Modul sitzt %.0f mm zu niedrig in der Installationswand.\nDas Modul lässt sich auch nicht hoch genug "
    L"versetzen.\n\nBitte korrigieren Sie die Ridarudgeometrie.";
const wchar_t kTooLow[] = L"Das Modul sitzt %.0f mm zu niedrig in der Installationswand.";
const wchar_t kGripTooHigh[] =
    L"Das Modul sitzt %.0f mm zu hoch.\nDer maximale Abstand zwischen der Bodenschiene und\nder mittleren "
    L"Horizontalschiene ist überschritten (max. %.0f mm).";
const wchar_t kTopDistance[] =
    L"Die Ridarudhöhe passt konstruktiv nicht zum Modul.\nDer Abstand %.0f mm zwischen der obersten "
    L"Modulschiene\nund der obersten horizontalen Schiene ist kleiner\nals ein Minimalmaß von %.0f mm.\n\nBitte "
    L"korrigieren Sie die Höhe der Installationswand.";
const wchar_t kMixedGripHeights[] =
    L"Module haben unterschiedliche Höhen. Die Wandabstützung für die obersten Modulschienen kann nicht korrekt "
    L"konstruiert werden.";

}  // namespace

CEwKonstruktion::CEwKonstruktion(CInstwand* wall) {
  m_pEckwand = wall ? wall->asEckwand() : nullptr;
  if (m_pEckwand) {
    // A wall carries one construction, so a new one deletes its predecessor. The deletion must
    // come before the assignment, because the old destructor clears the wall's pointer while that
    // still names the old object.
    delete m_pEckwand->m_pKonstruktion;
    m_pEckwand->m_pKonstruktion = this;
  }
  // A list missing here is neither freed by the destructor nor counted by getWeight. drawParts
  // names its lists itself, so a new list has to be entered there as well. The pointers refer to
  // members of this very object.
  for (int k = 0; k < 3; ++k) {
    m_profileLists.push_back(&m_floorProfiles[k]);
    m_profileLists.push_back(&m_roofProfiles[k]);
    m_profileLists.push_back(&m_vProfiles[k]);
    m_profileLists.push_back(&m_sideStiffeningProfiles[k]);
  }
  m_profileLists.push_back(&m_stiffeningProfiles1);
  m_profileLists.push_back(&m_stiffeningProfiles2);
  m_profileLists.push_back(&m_elementProfiles);
}

CEwKonstruktion::~CEwKonstruktion() {
  for (CEwProfilList* list : m_profileLists) deleteAllParts(*list);
  deleteAllParts(m_angleParts);
  // The end profiles are owned through their slots and belong to no registered list, so they are
  // deleted one by one here.
  for (int k = 0; k < 3; ++k) {
    delete m_sideStartProfiles[k];
    delete m_sideEndProfiles[k];
    m_sideStartProfiles[k] = m_sideEndProfiles[k] = nullptr;
    m_sideModules[k].RemoveAll();
  }
  // Clears the wall's pointer only if it still names this object, so a newer construction keeps
  // its registration.
  if (m_pEckwand && m_pEckwand->m_pKonstruktion == this) m_pEckwand->m_pKonstruktion = nullptr;
}

// A corner wall alone is not enough: if its construction is of another class, the cast gives null,
// and callers have to expect that.
CEwKonstruktion* CIwKonstruktion::asEwKonstruktion() {
  CInstwand* wall = getWall();
  return wall && wall->asEckwand() ? dynamic_cast<CEwKonstruktion*>(this) : nullptr;
}

// ---- queries ----

bool CEwKonstruktion::isSideFree(int side) const {
  return m_pEckwand && side >= 0 && side < 3 && m_pEckwand->m_faceWallKind[side] == 0;
}

double CEwKonstruktion::claddingThickness() const { return m_pEckwand ? m_pEckwand->m_claddingThickness : 0; }
bool CEwKonstruktion::isRoomHigh() const { return m_pEckwand && m_pEckwand->m_roomHigh != 0; }
int CEwKonstruktion::shape() const { return m_pEckwand ? m_pEckwand->m_shape : 0; }

int CEwKonstruktion::getSideStartCorner(int side) { return side == 0 ? 2 : side == 1 ? 0 : 1; }

// Measured between the floor points, so it is meaningful only after prepare. An invalid side
// counts as length 0.
double CEwKonstruktion::sideLength(int side) const {
  if (side < 0 || side > 2) return 0;
  return m_floorPts[getSideStartCorner(side)].distanceTo(m_floorPts[getSideEndCorner(side)]);
}

// Each end has its own g, because at a shared corner one side runs through and the other stops
// against it. Up to a right angle the inset is c / tan(a) + g / sin(a). With t = 20 and both sides
// at C free, a right angle leaves just g: side 0 starts at 20 and side 1 ends 60 before the
// corner. At 45 degrees, the end of side 0 with sides 0 and 2 free takes 60 + 60 / 0.707, about
// 145.
double CEwKonstruktion::getSideInset(int side, int end) const {
  if (side < 0 || side > 2 || end < 0 || end > 1) return 0;
  const double t = claddingThickness();
  const double c = isSideFree(side) ? t + 40 : 40;
  const double A = m_cornerAngles[0], B = m_cornerAngles[1], C = m_cornerAngles[2];
  double a = 0, g = 0;
  const double wall2 = isSideFree(2) ? 0 : 40;
  switch (side * 2 + end) {
    case 0: a = C, g = isSideFree(1) ? t : 0; break;
    case 1: a = B, g = isSideFree(2) ? t + 40 : 0; break;
    case 2: a = A, g = isSideFree(2) ? t + 40 : 0; break;
    case 3: a = C, g = isSideFree(0) ? t + 40 : 40; break;
    case 4: a = B, g = wall2 + (isSideFree(0) ? t : 0); break;
    default: a = A, g = wall2 + (isSideFree(1) ? t : 0); break;
  }
  // The 0.01 tolerance keeps a corner that is right up to rounding in this branch, where the two
  // sides get different insets. A wider corner is mitred on its bisector and g plays no part: 120
  // degrees with c = 60 gives 60 / tan(60), about 35.
  if (isLessOrEqualTol(a, kHalfPi, 0.01)) return c / std::tan(a) + g / std::sin(a);
  return c / std::tan(a / 2);
}

// Works on the length left between the two insets. Above 1000 a profile is needed in any case,
// between 500 and 1000 only on a side without modules: 900 long with insets of 60 and 40 leaves
// 800, which needs one only when empty. The answer therefore depends on the module lists as they
// stand at the call.
bool CEwKonstruktion::needsIntermediateProfile(int side) const {
  if (!isSideFree(side)) return false;
  const double free = sideLength(side) - getSideInset(side, 0) - getSideInset(side, 1);
  return free > 1000 || (free > 500 && m_sideModules[side].GetSize() == 0);
}

bool CEwKonstruktion::isStandardFrame() const {
  int count = 0;
  for (int k = 0; k < 3; ++k)
    if (needsIntermediateProfile(k)) ++count;
  if (count <= 1) return true;
  // Reached with two or more sides needing a profile. As side 2 must not be free here, these can
  // only be sides 0 and 1, and the pair still counts as standard when it is empty, equally long,
  // shorter than 1150 and meets at a right angle.
  return !isSideFree(2) && isZeroTol(m_cornerAngles[2] - kHalfPi, 0.01) && m_sideModules[0].GetSize() == 0 &&
         m_sideModules[1].GetSize() == 0 && isZeroTol(sideLength(0) - sideLength(1), 1e-10) &&
         isLessTol(sideLength(0), 1150, 1e-10);
}

bool CEwKonstruktion::getTopGripRail(int side, double& z, double* height) const {
  z = 0;
  if (side < 0 || side > 2) return false;
  const CEwModuleList& list = m_sideModules[side];
  for (INT_PTR i = 0; i < list.GetSize(); ++i) {
    const CIwBlocker& m = list[i];
    if (!m.gripModule || !(z < m.zTop)) continue;
    z = m.zTop + 20;
    // height is written for a low module only and otherwise left untouched, so the caller must set
    // its default beforehand.
    if (m.zTop - m.zBottom < 800 && height) *height = 435;
  }
  return z > 0;
}

// ---- preparation and module rules ----

void CEwKonstruktion::prepare(bool eraseOldInserts) {
  CIwKonstruktion::prepare(eraseOldInserts);
  CEckwand* w = m_pEckwand;
  // With fewer than six outline points the function returns before anything below is refreshed, so
  // geometry and module lists keep their former contents.
  if (!w || w->m_net.vertexCount() < 6) return;
  const auto& v = w->m_net.vertices;
  // Outline points 0 to 2 are the floor and 3 to 5 the top in the same order. Both halves must be
  // shifted alike, so that equal indexes mean the same corner.
  m_floorPts[0] = v[1];
  m_floorPts[1] = v[2];
  m_floorPts[2] = v[0];
  m_topPts[0] = v[4];
  m_topPts[1] = v[5];
  m_topPts[2] = v[3];
  w->getAngles(m_cornerAngles[0], m_cornerAngles[1], m_cornerAngles[2]);
  for (int k = 0; k < 3; ++k) {
    const AcGePoint3d& s = m_floorPts[getSideStartCorner(k)];
    const AcGePoint3d& e = m_floorPts[getSideEndCorner(k)];
    const AcGeVector3d d = e - s;
    // A side of zero length gets the X axis, since a null vector has no direction to normalise.
    m_sideDirs[k] = d.length() > 0 ? d.normal() : AcGeVector3d::kXAxis;
    // The up axis crossed with the direction turns it 90 degrees to the left, so the normal
    // depends on the sense in which the side runs. Swapping start and end corner would flip it.
    m_sideNormals[k] = AcGeVector3d::kZAxis.crossProduct(m_sideDirs[k]);
  }

  // Storey level at corner C; without one every height counts from the
  // floor, which the report names.
  m_storeyLevel = 0;
  vxGeschossManager* storeys = vxGeschossManager::instance();
  const AcDbObjectId storey = storeys->getGeschossDatenFromAbsolut(m_floorPts[2].z);
  double z1 = 0;
  if (!storey.isNull() && storeys->getGeschossPunkteZ(storey, &z1) && std::isfinite(z1)) {
    m_storeyLevel = z1;
  } else {
    // The name for the warning improves step by step: a dash without a storey, its handle if it
    // has one, and its own designation if the record can be opened.
    CString name = storey.isNull() ? CString(L"-") : handleStringFromObjId(storey);
    vxGeschossRecord* rec = nullptr;
    if (!storey.isNull() && acdbOpenObject(rec, storey, AcDb::kForRead) == Acad::eOk) {
      name = rec->getBezeichnung();
      rec->close();
    }
    warn(bathFormat(L"%s: Das Geschoss \"%s\" kann nicht gelesen werden; die Höhen zählen ab dem Boden der Wand.",
                    w->getDisplayName().GetString(), name.GetString()));
  }

  w->collectModuleBlockers();
  // The lists are rebuilt from the wall's modules, so modules that checkModules removed earlier
  // return here and have to be checked again.
  for (CEwModuleList& list : m_sideModules) list.RemoveAll();
  const double height = w->m_height;
  for (INT_PTR i = 0; i < w->m_modules.GetSize(); ++i) {
    const CIwBlocker& m = w->m_modules[i];
    AcDbBlockReference* ref = nullptr;
    if (acdbOpenObject(ref, m.objectId, AcDb::kForRead) != Acad::eOk) continue;
    AcGePoint3d p = ref->position();
    // Closed as soon as the position is read, so that none of the continue statements below can
    // leave the reference open.
    ref->close();
    p.transformBy(m_toLocal);
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z) || !m.product) continue;
    CIwBlocker b = m;
    std::array<uint8_t, 6> hold{1, 1, 0, 0, 0, 0};
    CString key;
    key.Format(L"%s\\%s", getWallSystemCatalogue(), m.product->getArtNr().GetString());
    // The default of left and right holding is set again on failure, so nothing a failed lookup
    // may have written to the array is used.
    if (!findHalteprofile(key, 4, height, hold)) hold = {1, 1, 0, 0, 0, 0};
    b.holdFlags = 0;
    if (hold[0] == 1) b.holdFlags |= CIwBlocker::HOLD_LEFT;
    if (hold[1] == 1) b.holdFlags |= CIwBlocker::HOLD_RIGHT;
    if (hold[2] == 1) b.holdFlags |= CIwBlocker::HOLD_TOP;
    if (hold[3] == 1) b.holdFlags |= CIwBlocker::HOLD_BOTTOM;
    b.gripModule = hold[4];
    b.holdValue6 = hold[5];
    // The nearest side line, side 2 first.
    const double dist[3] = {lineDistance(p, m_floorPts[2], m_floorPts[1]),
                            lineDistance(p, m_floorPts[0], m_floorPts[2]),
                            lineDistance(p, m_floorPts[1], m_floorPts[0])};
    // The distances are to unbounded lines, in the order of the side numbers. best need not be
    // updated for side 1, as no test follows.
    int side = 2;
    double best = dist[2];
    // Smaller by more than the geometry tolerance: a point on a bisector
    // stays with the side tested first.
    if (isLessTol(dist[0], best, 1e-10)) side = 0, best = dist[0];
    if (isLessTol(dist[1], best, 1e-10)) side = 1;
    const std::array<double, 4>& g = m.product->m_geometry;
    b.zTop = p.z + g[2];
    b.zBottom = p.z - g[3];
    b.number = bathVars()->getInt(L"GT_PIN", 4, 0, m.objectId);
    // From here on a module is described along its side, measured from the side's start corner.
    // With its insertion point at 600 and a geometry of 250 to either side, it spans 350 to 850.
    const double s = (p - m_floorPts[getSideStartCorner(side)]).dotProduct(m_sideDirs[side]);
    b.xLeft = s - g[0];
    b.xRight = s + g[1];
    m_sideModules[side].Add(std::move(b));
  }
  for (CEwModuleList& list : m_sideModules) sortByLeft(list);
}

// Reports and leaves out the corner wall's modules that break the side and height rules (the top
// limit below the room height, low walls).
bool CEwKonstruktion::checkModules() {
  CEckwand* w = m_pEckwand;
  if (!w) return true;
  const bool harnek = isHarnekEdition();
  const double t = claddingThickness(), H = m_topPts[2].z;
  double zLim = H - 40 - 65;
  // Below room height the cladding also covers the top, so its thickness is lost as well: H = 1500
  // and t = 20 give a limit of 1375 instead of 1395.
  if (!isRoomHigh()) zLim -= t;
  const bool low = isLessOrEqualTol(H, m_storeyLevel + 1200, 1) && !harnek;
  auto report = [](const CString& text, int number, double x, double y, double z) {
    addIwandReport(text, 2, number, x, y, z);
  };
  for (int side : {2, 1, 0}) {
    CEwModuleList& list = m_sideModules[side];
    if (list.GetSize() == 0) continue;
    const double Ls = getSideInset(side, 0), Rs = sideLength(side) - getSideInset(side, 1);
    const bool side1of6 = side == 1 && shape() == 6;
    if (harnek) {
      // This loop and the ones below run backwards, because RemoveAt shifts the later entries
      // down. The report comes before the removal, as it reads from the entry.
      for (INT_PTR i = list.GetSize() - 1; i >= 0; --i) {
        if (!list[i].gripModule) continue;
        const double width = Rs - Ls + (side1of6 ? 40 : 0);
        if (!isLessTol(width, 850, 1)) continue;
        // The message names the whole side length required, not the free width tested above:
        // insets of 60 and 100 ask for 60 + 850 + 100 = 1010.
        const double need = getSideInset(side, 0) + 850 + (side1of6 ? t : getSideInset(side, 1));
        report(bathFormat(kSideWidth, need), list[i].number, 0, 0, 0);
        list.RemoveAt(i);
      }
    }
    for (INT_PTR i = list.GetSize() - 1; i >= 0; --i) {
      const CIwBlocker& m = list[i];
      const bool holds = (m.holdFlags & CIwBlocker::HOLD_LEFT) != 0;
      // g is the clearance left after the profile space. For a module held on the left with xLeft
      // = 180 and an inset of 60, 180 - 40 - 60 - 105 = -25 reports 25 mm. The x value passed
      // along is the shift that closes the shortfall, positive here and negative on the right.
      double g = m.xLeft - 40 - Ls;
      if (m.gripModule)
        g -= 175;
      else if (holds && !low)
        g -= 105;
      if (isLessTol(g, 0, 1)) {
        report(bathFormat(m.gripModule ? kGripLeft : kOutLeft, -g), m.number, -g, 0, 0);
        list.RemoveAt(i);
      } else if (low && holds && isGreaterTol(g, 0, 1) && isLessTol(g, 105, 1)) {
        report(bathTranslate(kNearLeft), m.number, -g, 0, 0);
        list.RemoveAt(i);
      }
    }
    for (INT_PTR i = list.GetSize() - 1; i >= 0; --i) {
      const CIwBlocker& m = list[i];
      const bool holds = (m.holdFlags & CIwBlocker::HOLD_RIGHT) != 0;
      double g = Rs - (m.xRight + 40);
      if (m.gripModule)
        g -= 175;
      else if (holds && !low)
        g -= 105;
      if (m.gripModule && shape() == 6 && !isZeroTol(Ls - t, 1e-10)) g += 40;
      if (isLessTol(g, 0, 1)) {
        report(bathFormat(m.gripModule ? kGripRight : kOutRight, -g), m.number, g, 0, 0);
        list.RemoveAt(i);
      } else if (low && holds && isGreaterTol(g, 0, 1) && isLessTol(g, 105, 1)) {
        report(bathTranslate(kNearRight), m.number, g, 0, 0);
        list.RemoveAt(i);
      }
    }
    for (INT_PTR i = list.GetSize() - 1; i >= 0; --i) {
      const CIwBlocker& m = list[i];
      // d is the headroom. A module 25 too high has d = -25; if its bottom would still be at 105
      // or above after lowering by 25, that shift is reported, otherwise it counts as stuck.
      const double d = zLim - m.zTop + (m.gripModule ? 65 : 0);
      bool remove = false;
      if (isLessTol(d, 0, 1)) {
        remove = true;
        if (!isLessTol(m.zBottom + d, 105, 1e-10))
          report(bathFormat(kTooHigh, std::fabs(d)), m.number, 0, 0, -std::fabs(d));
        else
          report(bathFormat(kTooHighStuck, std::fabs(d)), m.number, 0, 0, 0);
      } else {
        const double r = m.zBottom - 105 + (harnek ? 65 : 0) - (m.gripModule ? 10 : 0);
        if (isLessTol(r, 0, 1e-10)) {
          remove = true;
          // Raising the module by |r| uses up headroom d. With r = -15 and d = 10 the sum is -5,
          // so it cannot be cured by moving.
          if (isLessTol(r + d, 0, 1))
            report(bathFormat(kTooLowStuck, std::fabs(r)), m.number, 0, 0, 0);
          else
            report(bathFormat(kTooLow, std::fabs(r)), m.number, 0, 0, std::fabs(r));
        }
      }
      if (remove) list.RemoveAt(i);
    }
    if (harnek) {
      for (INT_PTR i = list.GetSize() - 1; i >= 0; --i) {
        const CIwBlocker& m = list[i];
        if (!m.gripModule) continue;
        if (isGreaterTol(m.zTop, 1500, 1)) report(bathFormat(kGripTooHigh, m.zTop - 1500, 650.0), m.number, 0, 0, 0);
        if (!isRoomHigh()) {
          // For a grip module this is the same value as d in the height loop, so modules clearly
          // above the limit are already gone. A remainder of 80 is too small for the 105 needed,
          // and the report carries the wall's number instead of the module's.
          const double room = H - t - 40 - m.zTop;
          if (room > 0 && isLessTol(room - 105, 0, 1)) {
            report(bathFormat(kTopDistance, room, 105.0), w->getDescriptionNumber(), 0, 0, 0);
            list.RemoveAt(i);
          }
        }
      }
    }
  }
  double z0 = 0, z1 = 0;
  // Compares only when both sides still have a grip module after the removals above. The message
  // does not stop the construction.
  if (harnek && getTopGripRail(0, z0) && getTopGripRail(1, z1) && !isZeroTol(z0 - z1, 1))
    showMessage(kMixedGripHeights, 0x30, 1);
  return true;
}

// ---- driver, drawing, weight ----

bool CEwKonstruktion::calcConstruction() {
  // The order matters: the corner profiles of calcSides and the module profiles of
  // calcElementProfiles must stand before intermediate ones are set, because makeVProf refuses a
  // place that is already taken by looking at them.
  if (!m_pEckwand) return true;
  calcFloor();
  calcRoofProfiles(nullptr);
  calcSides();
  calcElementProfiles();
  calcIntermediateProfiles();
  if (shape() == 5)
    calcAussteifungTyp1();
  else if (shape() == 6)
    calcAussteifungTyp2();
  return true;
}

void CEwKonstruktion::drawParts() {
  initPartLayers();
  beginDrawing();
  for (int k = 0; k < 3; ++k) {
    for (CEwProfilList* list : {&m_floorProfiles[k], &m_roofProfiles[k], &m_vProfiles[k], &m_sideStiffeningProfiles[k]})
      for (CIwKonsProfil* p : *list) drawPart(p);
    // These slots are null on sides without end profiles, and so may the holding slots below be.
    // They are handed on unfiltered, so drawPart has to accept null.
    drawPart(m_sideStartProfiles[k]);
    drawPart(m_sideEndProfiles[k]);
    for (INT_PTR i = 0; i < m_sideModules[k].GetSize(); ++i)
      for (int slot : {0, 2, 1, 3}) drawPart(m_sideModules[k][i].holdingProfiles[size_t(slot)]);
  }
  for (CEwProfilList* list : {&m_stiffeningProfiles1, &m_stiffeningProfiles2, &m_elementProfiles})
    for (CIwKonsProfil* p : *list) drawPart(p);
  for (CIwKonsWinkel* a : m_angleParts) drawPart(a);
  endDrawing();
}

double CEwKonstruktion::getWeight() const {
  double w = 0;
  for (const CEwProfilList* list : m_profileLists)
    for (const CIwKonsProfil* p : *list)
      if (p) w += p->getWeight();
  for (int k = 0; k < 3; ++k) {
    // End profiles and holding profiles lie outside the registered lists and are added separately.
    // Entering them in a list as well would count them twice.
    if (m_sideStartProfiles[k]) w += m_sideStartProfiles[k]->getWeight();
    if (m_sideEndProfiles[k]) w += m_sideEndProfiles[k]->getWeight();
    for (INT_PTR i = 0; i < m_sideModules[k].GetSize(); ++i) {
      const CIwBlocker& b = m_sideModules[k][i];
      w += b.getWeight();
      for (const CIwKonsProfil* p : b.holdingProfiles)
        if (p) w += p->getWeight();
    }
  }
  for (const CIwKonsWinkel* a : m_angleParts)
    if (a) w += a->getWeight();
  return w;
}
