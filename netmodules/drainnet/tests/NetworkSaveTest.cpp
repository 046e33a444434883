// Storing every section's values at its components: all in one project transaction, nothing
// written when one element cannot take its records.
#include <gtest/gtest.h>

#include "DrainHostFixture.h"
#include "drainnet/TypeCodes.h"
#include "netmodel/vxNetContainer.h"

namespace {

class DrainNetworkInHost : public DrainHostFixture {
 protected:
  // The pipe-run entry of the component's stored section record; -1 without one.
  static int StoredStrang(vxNetBauteil* c) {
    AwSectionSettings read;
    c->setSectionSettings(&read);
    vxFilerTypeArray ts;
    ts.Add(Vexaro::ftTeilstrecke);
    const bool loaded = c->loadXData(ts);
    c->setSectionSettings(nullptr);
    return loaded ? read.strang : -1;
  }
};

}  // namespace

TEST_F(DrainNetworkInHost, SectionDataSavedWholeOrNotAtAll) {
  CurrentReportsScope reports;
  auto good = Part(AW_ROHR, 2, addLine(0.0));
  auto lost = Part(AW_ROHR, 2, L"FFFFFF");  // no such element
  {
    vxNetContainer net;
    vxNetTeilstrecke* first = net.createTeilstrecke();
    first->addBauteil(good.get());
    first->getSettings().strang = 3;
    vxNetTeilstrecke* second = net.createTeilstrecke();
    second->addBauteil(lost.get());
    EXPECT_FALSE(net.saveTeilstreckenDaten());
    EXPECT_EQ(StoredStrang(good.get()), -1);  // rolled back with the failed one
    EXPECT_EQ(reports.count(L"Daten an Bauteile speichern"), 1);
    ASSERT_EQ(reports.reports.GetSize(), 1);
    EXPECT_NE(reports.reports[0]->text.Find(L"FFFFFF"), -1);
  }
  vxNetContainer net;
  vxNetTeilstrecke* only = net.createTeilstrecke();
  only->addBauteil(good.get());
  only->getSettings().strang = 4;
  EXPECT_TRUE(net.saveTeilstreckenDaten());
  EXPECT_EQ(StoredStrang(good.get()), 4);
  ASSERT_TRUE(saveAndReopen("sections.dxf"));
  EXPECT_EQ(StoredStrang(good.get()), 4);
}
