// The storey section ("Geschossschnitt") beside a riser scheme.
#include "VexaroKDUI/StoreySection.h"

#include <cfloat>
#include <climits>
#include <cstdint>
#include <cmath>
#include <vector>

#include "KdUiLibrary.h"
#include "VexaroKDUI/App.h"
#include "base3d/framework/FrameworkHelpers.h"
#include "base3d/framework/vxLayerPartManagers.h"
#include "cadcommon/Blocks.h"
#include "cadcommon/Curves.h"
#include "cadcommon/VexaroVars.h"

namespace {

// Draws the flagged storeys of the working drawing as a stacked section between two vertical
// edges. ReadStoreys copies the records into plain values, a first pass sums their heights and
// finds how far the section starts below the base point, and a second pass draws each storey
// upwards from there. Both passes must leave out the same storeys, or the outer edges drawn from
// the sum would not end at the top of the stack.
struct StoreyValues {
  int height, buildUp, ceiling, slab, flag;
  CString name;
};

// The storey records in number order; records that do not open are left out.
std::vector<StoreyValues> ReadStoreys(AcDbDatabase* db) {
  std::vector<StoreyValues> out;
  vxGeschossManager* storeys = vxGeschossManager::instance();
  for (const AcDbObjectId& id : storeys->getAll(db)) {
    vxGeschossRecord* rec = nullptr;
    if (acdbOpenObject(rec, id, AcDb::kForRead) != Acad::eOk) continue;
    // The description is the storey's name, and the designation stands in when it is empty. All
    // values are copied here, so the record can be closed at once.
    out.push_back({rec->getHoehe(), rec->getBodenaufbau(), rec->getAbhangdecke(), rec->getDeckendicke(), rec->getFlag(),
                   rec->getBeschreibung().IsEmpty() ? rec->getBezeichnung() : rec->getBeschreibung()});
    rec->close();
  }
  return out;
}

void AddText(const AcGePoint3d& at, const CString& text, double height, int color, const AcDbObjectId& layer,
             AcDbDatabase* db) {
  auto* t = new AcDbText(at, text.GetString(), AcDbObjectId(), height, M_PI / 2);
  // With a centred mode the alignment point places the text, so it has to be set as well as the
  // position. The rotation of a quarter turn makes the text read upwards.
  t->setHorizontalMode(AcDb::kTextCenter);
  t->setAlignmentPoint(at);
  if (!layer.isNull()) t->setLayer(layer);
  // A missing colour variable reads as INT_MAX: the text then takes its layer's.
  t->setColorIndex(static_cast<std::uint16_t>(color >= 0 && color <= 256 ? color : 256));
  ObjektEinfuegen(t, db);
}

}  // namespace

int SwapPoints(AcGePoint3d& a, AcGePoint3d& b) {
  std::swap(a, b);
  return 5100;
}

int DrawStoreySection(const AcGePoint3d& base, double width) {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (!db) return 0;
  VEXAROVARS vars(db);
  const double m = vars.getDouble(L"MASSSTAB", VST_ANY, DBL_MAX);
  const double u = vars.getDouble(L"ZEICHNUNGSEINHEIT", VST_ANY, DBL_MAX);
  const int color = vars.getInt(L"COLOR_025", VST_ANY, INT_MAX);
  const double t = u * m * 2.5, k = 2.5 * t;

  const std::vector<StoreyValues> storeys = ReadStoreys(db);
  double total = 0.0, offset = 0.0;
  bool below = true;
  for (const StoreyValues& s : storeys) {
    if (!s.flag) continue;
    total += std::abs(s.height) * u;
    // Only the unbroken run of negative heights at the start lowers the section. Heights -3000,
    // 2800 with u = 1 give total 5800 and offset -3000, so it runs from base.y - 3000 to base.y +
    // 2800.
    if (below && s.height < 0)
      offset += s.height * u;
    else
      below = false;
  }
  // This also catches u = 0, by which the label below divides.
  if (total == 0.0) return 0;

  AcGePoint3d left(base.x, base.y, base.z), right(base.x + width, base.y, base.z);
  // A negative width puts the section to the left of the base: x 10 and width -4 give the edges 6
  // and 10.
  if (right.x < left.x) SwapPoints(left, right);
  const double L = left.x, R = right.x, z = base.z, yb = base.y + offset;

  AcDbObjectId layer;
  const AcDbObjectId trade = vxGewerkeManager::instance()->preferGewerk(L"A", db);
  const CString tradeKey = vxGewerkeManager::instance()->getDictkuerzel(trade);
  layer = FrameworkHelpers::GetLayerId(tradeKey, L"GSCHNITT", L"$OHNE$", true, db);

  auto line = [&](double x1, double y1, double x2, double y2) {
    tLineSeg seg(AcGePoint3d(x1, y1, z), AcGePoint3d(x2, y2, z));
    seg.Draw(layer);
  };
  line(L, yb, R, yb);
  const CString metre = kdui::Tr(L"@Meter@m");
  double y = yb;
  for (const StoreyValues& s : storeys) {
    if (!s.flag || s.height == 0) continue;
    // For height 3000, slab 200 and u = 1, ytop is y + 2800, the slab's upper line y + 3000 and
    // the text centre y + 1400.
    const double H = std::abs(s.height) * u, d = H - s.slab * u, ytop = y + d, ymid = ytop - d / 2;
    line(L, ytop, R, ytop);
    line(L + k, y, L + k, ytop);
    line(R - k, y, R - k, ytop);
    if (s.slab > 0) line(L, y + H, R, y + H);
    if (s.buildUp > 0) line(L + k, y + s.buildUp * u, R - k, y + s.buildUp * u);
    if (s.ceiling > 0) line(L + k, ytop - s.ceiling * u, R - k, ytop - s.ceiling * u);
    AddText(AcGePoint3d(L + 2 * k / 3, ymid, 0), s.name, t, color, layer, db);
    CString clear;
    // Dividing by u returns to the unit of the record, and 0.001 turns it into metres: 2800
    // becomes "2.80".
    clear.Format(L"%.2f %s", (d / u) * 0.001, metre.GetString());
    AddText(AcGePoint3d(R - k / 3, ymid, 0), clear, t, color, layer, db);
    y += H;
  }
  line(L, yb, L, yb + total);
  line(R, yb, R, yb + total);
  return 1;
}
