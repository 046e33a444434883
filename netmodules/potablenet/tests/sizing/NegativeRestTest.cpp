// The last enlargement for negative remaining pressures on a taller sound building
// (fixturegen --sound-building 2 4 5 1: two rows of four risers, five storeys, one wash basin per
// storey) sized under DIN 1988-300. A tee hands its loss to a neighbouring section for that
// section's next calculation, so after the sizing's last adjustment the fittings' losses change
// once more: the flow paths are judged on the settled losses, enlarged where they fall short, and
// a shortfall is reported only where no section could grow.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "SizedDrawingFixture.h"
#include "netframework/vxReportUtil.h"
#include "netmodel/TwHausanschluss.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

constexpr const wchar_t* kShortTitle = L"Unterschreitung des Mindestfließdrucks";

class NegativeRestTest : public SizedDrawingFixture {
 protected:
  std::string fixtureDrawing() const override { return "sound_building_tall.dxf"; }

  vxNetAnlage& installation() { return *net->getAnlagen()[0]; }

  // The remaining pressure of every flow path with an end component, over all its stages.
  std::vector<float> restPressures() {
    std::vector<float> rests;
    const vxNetFliesswegArray& paths = installation().getFliesswege();
    for (INT_PTR i = 0; i < paths.GetSize(); ++i) {
      if (!paths[i]->hasEndBauteil()) continue;
      paths[i]->accumulateSections(false, -1);
      rests.push_back(paths[i]->getDruckbilanz().getRestdruck());
    }
    return rests;
  }

  std::vector<const vxNetFliessweg*> reportedPaths() {
    std::vector<const vxNetFliessweg*> paths;
    const vxReportUtil& reports = net->getReports();
    for (INT_PTR i = 0; i < reports.GetSize(); ++i)
      if (reports.GetAt(i)->title.Find(kShortTitle) >= 0) paths.push_back(reports.GetAt(i)->flowPath);
    return paths;
  }
};

// Every basin keeps its minimum flow pressure; one more calculation of the sections changes no
// flow path's remaining pressure (the losses the check read had settled).
TEST_F(NegativeRestTest, NoFlowPathIsLeftShortWhereASectionCouldGrow) {
  recalculate();
  ASSERT_EQ(net->getAnlagen().GetSize(), 1);
  EXPECT_TRUE(reportedPaths().empty());

  const std::vector<float> rests = restPressures();
  EXPECT_EQ(rests.size(), 80u);  // 40 basins, a cold and a hot flow path each
  for (float rest : rests) EXPECT_GE(std::round(rest), 0.0f);
  installation().calculateSections();
  EXPECT_EQ(restPressures(), rests);
}

// With 1.5 bar less at the house connection the upper storeys cannot be supplied: the run ends,
// and each flow path reported short has no section left that is narrower than its upstream
// neighbour (the enlargement's rule), so "no further enlargement was possible" holds.
TEST_F(NegativeRestTest, AShortfallIsReportedOnlyWhereNothingCanGrow) {
  auto* house = dynamic_cast<TwHausanschluss*>(installation().getStartBauteil());
  ASSERT_NE(house, nullptr);
  house->versorgungsdruck -= 150000.0f;  // Pa
  recalculate();

  const std::vector<const vxNetFliessweg*> reported = reportedPaths();
  ASSERT_FALSE(reported.empty());
  for (const vxNetFliessweg* path : reported) {
    ASSERT_NE(path, nullptr);
    const vxNetFliesswegSections sections = path->getTeilstrecken();
    for (INT_PTR i = sections.GetSize() - 1; i > 0; --i) {
      const vxNetTeilstrecke& s = *sections[i];
      if (s.getDimension().DN <= 0 || s.findBauteilByType(BT_ROHR) == nullptr) continue;
      int32_t next = s.getDimension().DN;
      EXPECT_FALSE(s.getDimension().DN < sections[i - 1]->getDimension().DN && s.getNextTableDn(next))
          << "section " << s.getNumber() << " DN " << s.getDimension().DN << " below its upstream neighbour's "
          << sections[i - 1]->getDimension().DN;
    }
  }
}

}  // namespace
