// The house connection and the emergency overflow: short code and type of the record, records
// and old records, dimension, and the flow summary of its section per medium and standard.
#include <unistd.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <netframework/vxDbXDataFiler.h>
#include <netframework/vxNetTecManager.h>

#include "DrainHostFixture.h"
#include "drainnet/FluxContainer.h"
#include "drainnet/Hausanschluss.h"
#include "drainnet/TypeCodes.h"
#include "netframework/model/NetModel.h"
#include "netmodel/vxNetContainer.h"

TEST(DrainHausanschluss, EmergencyOverflowByShortCode) {
  // The process id in the name keeps test processes running at the same time from overwriting each
  // other's file.
  const std::string path = ::testing::TempDir() + "hausanschluss_" + std::to_string(::getpid()) + ".tec";
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // readFile opens the path.
  std::ofstream(path, std::ios::binary)
      << "#NUM 1\r\n#BEZ Hausanschluss\r\n#TYP 300\r\n#BLK HA*\r\n#END\r\n"
      << "#NUM 2\r\n#BEZ Notueberlauf Attika\r\n#TYP 300\r\n#KEN not\r\n#BLK NO*\r\n#END\r\n"
      << "#NUM 3\r\n#BEZ Notablauf\r\n#TYP 300\r\n#KEN NOTA\r\n#BLK NU*\r\n#END\r\n";
  vxNetTecFile file(L"ha", CString(path.c_str()), GetBauteilTypeFromName);
  ASSERT_TRUE(file.readFile());
  ASSERT_EQ(file.getTecDataCount(), 3);
  // Record 0 has no #KEN line, record 1 has "not" in lower case and record 2 has "NOTA". Only
  // record 1 counts as an overflow, so case is ignored and the whole code must match, not just its
  // beginning.
  const std::vector<std::pair<int, bool>> expected = {{0, false}, {1, true}, {2, false}};
  for (const auto& [index, overflow] : expected) {
    Hausanschluss ha(L"");
    // A value other than 1.8 is set first, so the check after setTecData shows that taking a
    // record replaces the zeta. The records themselves carry none.
    ha.setZeta(0.5f);
    EXPECT_EQ(ha.getSubType(), AW_HA_HAUSANSCHLUSS);
    ASSERT_TRUE(ha.setTecData(file.getTecData(index)));
    EXPECT_FLOAT_EQ(ha.getZeta(), 1.8f);
    EXPECT_EQ(ha.isNotueberlauf(), overflow) << index;
    EXPECT_EQ(ha.getLabelElementKey(), CString(overflow ? L"VX_WW_EMERGENCY_OVERFLOW" : L"VX_WW_HOUSE_CONNECTION"));
  }
  std::remove(path.c_str());
}

TEST(DrainHausanschluss, RecordsOldRecordsAndDimension) {
  Hausanschluss ha(L"");
  EXPECT_EQ(ha.getAnlagenName(), TranslateModuleText(L"Unbenannte Anlage"));
  ha.setAnlagenName(L"Anlage Nord");
  ha.setZeta(2.2f);
  vxResbufList bt;
  bt.AddString(kXdAppName, L"VX_AW_BT");
  {
    // The block ends the writing filer's life before a second filer reads the same list.
    vxDbXDataFiler w(Vexaro::ftBauteil, &bt);
    ASSERT_TRUE(ha.writeBauteilXData(w));
  }
  Hausanschluss back(L"");
  vxDbXDataFiler r(Vexaro::ftBauteil, &bt);
  ASSERT_TRUE(back.readXData(r));
  EXPECT_EQ(back.getAnlagenName(), CString(L"Anlage Nord"));
  EXPECT_FLOAT_EQ(back.getZeta(), 2.2f);

  // The old record of 92 bytes; a name filling all 80 bytes is cut there.
  const auto legacy = [](Hausanschluss& target, const std::vector<uint8_t>& bytes) {
    // The list belongs to the target and is filled in place. It is emptied first because the
    // helper runs twice on the same object below.
    vxResbufList& list = target.getLegacyList();
    list.Empty();
    list.AddString(kXdAppName, L"Vexaro_12056");
    list.AddBinary(kXdBinary, bytes.data(), static_cast<short>(bytes.size()));
    return target.readLegacyXData();
  };
  // Layout used here: the name takes bytes 4 to 83, the zeta the four bytes 88 to 91, and the rest
  // stays zero.
  std::vector<uint8_t> old(92, 0);
  std::memset(old.data() + 4, 'A', 80);
  const float zeta = 0.9f;
  std::memcpy(old.data() + 88, &zeta, 4);
  Hausanschluss fromOld(L"");
  ASSERT_TRUE(legacy(fromOld, old));
  EXPECT_EQ(fromOld.getStoredAnlagenName(), CString(std::string(80, 'A').c_str()));
  EXPECT_FLOAT_EQ(fromOld.getZeta(), 0.9f);
  Hausanschluss other(L"");
  // Length alone does not decide: 91 zero bytes are refused, yet a single byte of value 7 is
  // accepted.
  EXPECT_FALSE(legacy(other, std::vector<uint8_t>(91, 0)));
  EXPECT_TRUE(legacy(other, std::vector<uint8_t>(1, 7)));

  // Without a connected component -5, outside a section 0.
  Hausanschluss lonely(L"");
  EXPECT_EQ(lonely.assignDimension(), -5);
  lonely.addAnschluss(new vxNetAnschluss);
  Hausanschluss neighbour(L"");
  // Index 0 is the connection added above, so it has to exist before a neighbour can be set on it.
  lonely.setConnectedBauteil(0, &neighbour);
  EXPECT_EQ(lonely.assignDimension(), 0);
  // The text starts filled, so the empty result proves that the call clears it.
  CString text = L"x";
  EXPECT_EQ(lonely.getDimensionText(text), 0);
  EXPECT_TRUE(text.IsEmpty());
}

TEST(DrainHausanschluss, FlowSummaryPerMediumAndStandard) {
  EXPECT_EQ(BuildHausanschlussSummary(nullptr), TranslateModuleText(L"Netz ist noch nicht erfasst!"));
  AwConfigScope scope;
  vxNetContainer container;
  vxNetTeilstrecke* s = container.createTeilstrecke();
  // This is a reference into the section, so later changes to it show up in the next summary.
  CTsDaten& d = s->getTsDaten();
  d.medium = 1;
  d.kitchenSinks = 2;
  d.wcs = 3;
  d.du = 7.5f;
  d.qww = 1.37f;
  d.qc = 0.1f;
  d.qtot = 1.47f;
  const CString foul = BuildHausanschlussSummary(s);
  // The line breaks in the patterns pin the end of each value, so ": 2" cannot match ": 25". Qp is
  // never set here, but its line is still expected with 0.00.
  for (const wchar_t* line : {L"Schmutzwasser:\n", L": 2\n", L": 3\n", L"DU = 7.50\n", L"Qww = 1.37 l/s\n",
                              L"Qp = 0.00 l/s\n", L"Qtot = 1.47 l/s\n"})
    EXPECT_NE(foul.Find(line), -1) << CStringA(line).GetString() << "\n" << CStringA(foul).GetString();
  EXPECT_EQ(foul.Find(L"Regenwasser"), -1);

  // SP 30.13330: persons and fixture count.
  scope.config.verfahren = 3;
  SetUsageUnitCount(s->getSnipDaten(), 1, 12);
  s->getSnipDaten().p = 0.0125;
  s->getSnipDaten().alpha = 0.284;
  s->getFluxContainer().addFlux(1, 9, 2.0, 2.0)->count = 5;
  const CString snip = BuildHausanschlussSummary(s);
  EXPECT_NE(snip.Find(L"U = 12, N = 5\n"), -1) << CStringA(snip).GetString();
  // Three decimals are shown, so 0.0125 appears as 0.013.
  EXPECT_NE(snip.Find(L"P = 0.013, \u03b1 = 0.284\n"), -1) << CStringA(snip).GetString();

  // Siphonic rain water: the design and the calculated flow.
  scope.config.verfahren = 0;
  // The fixture counts and foul water flows from above stay set. The foul water block must vanish
  // because of the medium alone.
  d.medium = 64;
  d.rainArea = 250.4f;
  d.qr = 7.5f;
  d.calcFlow = 7.8f;
  const CString rain = BuildHausanschlussSummary(s);
  EXPECT_EQ(rain.Find(L"Schmutzwasser"), -1);
  for (const wchar_t* line : {L"Regenwasser:\n", L"= 250 m²\n", L"Qr(Soll) = 7.50 l/s\n", L"Qr(Ist) = 7.80 l/s\n"})
    EXPECT_NE(rain.Find(line), -1) << CStringA(line).GetString() << "\n" << CStringA(rain).GetString();
  // ReverseFind plus 1 is the start of the last line, so the nominal width must be that line, with
  // no line break after it. If both searches fail, -1 is compared with 0 and the check still
  // fails.
  EXPECT_EQ(rain.Find(L"Nennweite: "), rain.ReverseFind(L'\n') + 1);
}
