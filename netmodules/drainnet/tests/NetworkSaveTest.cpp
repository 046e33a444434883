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

// Two components with stored records of different pipe types give the section the larger; a
// hand-set slope on one of them is kept through saving as DXF and building the section anew.
TEST_F(DrainNetworkInHost, StoredValuesMergedAfterReopening) {
  const CString first = addLine(0.0);
  const CString second = addLine(2.0);
  {
    auto a = Part(AW_ROHR, 2, first);
    auto b = Part(AW_ROHR, 2, second);
    vxNetTeilstrecke one, two;
    one.addBauteil(a.get());
    one.getSettings().leitungstyp = 3;
    one.getSettings().slope = 0.02f;
    two.addBauteil(b.get());
    two.getSettings().leitungstyp = 5;
    ASSERT_TRUE(one.saveToBauteile());
    ASSERT_TRUE(two.saveToBauteile());
  }
  ASSERT_TRUE(saveAndReopen("merge.dxf"));
  auto a = Part(AW_ROHR, 2, first);
  auto b = Part(AW_ROHR, 2, second);
  vxNetTeilstrecke joined;
  joined.addBauteil(a.get());
  joined.addBauteil(b.get());
  joined.getSettings().strang = 9;  // cleared first
  EXPECT_TRUE(joined.mergeStoredValues());
  EXPECT_EQ(joined.getSettings().leitungstyp, 5);
  EXPECT_EQ(joined.getLeitungstyp(), 5);
  EXPECT_FLOAT_EQ(joined.getSettings().slope, 0.02f);
  EXPECT_EQ(joined.getSettings().strang, 0);

  // A section whose components keep no records merges to nothing.
  auto bare = Part(AW_ROHR, 2, addLine(4.0));
  vxNetTeilstrecke empty;
  empty.addBauteil(bare.get());
  empty.getSettings().leitungstyp = 4;
  EXPECT_TRUE(empty.mergeStoredValues());
  EXPECT_EQ(empty.getSettings().leitungstyp, 0);

  // The TS records as ezdxf finds them on the two elements: slope and pipe type.
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: the drawing is not read by ezdxf";
  const std::string facts = Output(
      "/usr/bin/python3 -c \"import sys, ezdxf\n"
      "d = ezdxf.readfile(sys.argv[1])\n"
      "for h in sys.argv[2:]:\n"
      "    tags = d.entitydb[h].get_xdata('VX_AW_TS')\n"
      "    print(round(tags[3].value, 4), tags[20].value)\n"
      "\" " +
      tempFile("merge.dxf") + " " + std::string(CStringA(first).GetString()) + " " +
      std::string(CStringA(second).GetString()));
  EXPECT_EQ(facts, "0.02 3\n0.0 5\n");
}
