// The older ventilation layout: a hand-made file of two damper positions
// converted to four sets whose cells are worked out by hand.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "TestUtil.h"
#include "tablestore/DataSetMisc.h"

namespace {

using tstest::cells;
using tstest::G;

CString fixture() { return tstest::wide(tstest::readFile(std::string(VX_TEST_DATA_DIR) + "/old_ventilation.xml")); }

// The data sets of a converted text by id.
std::map<std::string, std::unique_ptr<CDataSet>> setsOf(const CString& text) {
  std::map<std::string, std::unique_ptr<CDataSet>> out;
  pugi::xml_document doc;
  const std::string t = tstest::utf8(text);
  EXPECT_TRUE(doc.load_buffer(t.data(), t.size()));
  for (pugi::xml_node n : doc.child("ventilationData").children("dataSet")) {
    std::ostringstream s;
    n.print(s);
    CDataSet* set = CDataSet::createViaXml(tstest::wide(s.str()));
    EXPECT_TRUE(set);
    if (set) out[n.attribute("id").value()].reset(set);
  }
  return out;
}

TEST(OldLayout, HandMadeFileToFourSets) {
  CString text = fixture();
  ASSERT_TRUE(CDataSetMisc::convertOldXmlStructureToDataSetXml(text));
  ASSERT_TRUE(tstest::xmllintAccepts(text));
  EXPECT_EQ(tstest::xpath(text, "string(/ventilationData/supplyAirExtractAir)"), "extractAir");
  EXPECT_EQ(tstest::xpath(text, "string(/ventilationData/effectiveCrossSectionalArea)"), "0.250000");
  auto sets = setsOf(text);
  ASSERT_EQ(sets.size(), 4u);
  const CDataSet* dp = sets["Vent.Druckverlust_V3"].get();
  const CDataSet* la = sets["Vent.SchallleistungspegelA_V3"].get();
  const CDataSet* oct = sets["Vent.Schallleistungspegel_V3"].get();
  const CDataSet* ins = sets["Vent.Einfuegungsdaempfung_V2"].get();
  ASSERT_TRUE(dp && la && oct && ins);

  // Positions AUF (0) and ZU (90) in rising order, the unit from the label "°".
  std::vector<double> v;
  dp->getAuspraegungenOfMerkmal(L"Klappenstellung", v);
  EXPECT_EQ(v, (std::vector<double>{0, 90}));
  EXPECT_EQ(dp->getUnitForMerkmal(L"Klappenstellung"), 24001);
  EXPECT_FALSE(dp->getMerkmal(L"Klappenstellung")->irrelevant);
  EXPECT_EQ(dp->getUnit(), 19001);
  // Pressure axis: 100 (both), 200, 300, 400 once each.
  dp->getAuspraegungenOfMerkmal(L"Volumenstrom", v);
  EXPECT_EQ(v, (std::vector<double>{100, 200, 300, 400}));
  // AUF: 10, 20, [300: 20 + 100 * 40 / 200 = 40], 60; ZU: 40, [200: 40 + 100 * 80 / 200 = 80], 120, gap.
  EXPECT_EQ(cells(*dp), (std::vector<double>{10, 20, 40, 60, 40, 80, 120, G}));

  // Sound axis: 100, 150, 250, 300. AUF: gap, 20, 30, gap; ZU: 30, [150: 35], [250: 45], 50.
  la->getAuspraegungenOfMerkmal(L"Volumenstrom", v);
  EXPECT_EQ(v, (std::vector<double>{100, 150, 250, 300}));
  EXPECT_EQ(la->getUnit(), 25002);
  EXPECT_EQ(cells(*la), (std::vector<double>{G, 20, 30, G, 30, 35, 45, 50}));

  // Octave band k: AUF gap, 30 + k, 40 + k, gap; ZU 40 + k, 45 + k, 55 + k, 60 + k.
  std::vector<double> expected;
  for (double k = 0; k < 8; ++k) expected.push_back(G);
  for (double k = 0; k < 8; ++k) expected.push_back(30 + k);
  for (double k = 0; k < 8; ++k) expected.push_back(40 + k);
  for (double k = 0; k < 8; ++k) expected.push_back(G);
  for (double f : {40.0, 45.0, 55.0, 60.0})
    for (double k = 0; k < 8; ++k) expected.push_back(f + k);
  EXPECT_EQ(cells(*oct), expected);

  // Insertion loss: the first entry of each element in document order (ZU first).
  EXPECT_EQ(cells(*ins), (std::vector<double>{5, 7, 9, 11, 13, 15, 17, 19}));
  EXPECT_EQ(ins->getUnit(), 25001);
}

TEST(OldLayout, NotConverted) {
  const CString cases[] = {
      L"",
      L"<ventilationData><supplyAirExtractAir>both</supplyAirExtractAir></ventilationData>",
      L"<ventilationData><settings/></ventilationData>",  // "<setting" but no setting element
      L"<setting not even xml",
  };
  for (const auto& c : cases) {
    CString text = c;
    EXPECT_FALSE(CDataSetMisc::convertOldXmlStructureToDataSetXml(text)) << tstest::utf8(c);
    EXPECT_EQ(text, c);
  }
}

TEST(OldLayout, SinglePositionAndMissingCurves) {
  CString text =
      L"<ventilationData><airTerminalFunction>intake</airTerminalFunction>"
      L"<units><pressureDiff>19001</pressureDiff></units>"
      L"<setting value=\"30\"><pressureDiffCurveX>100;200</pressureDiffCurveX>"
      L"<pressureDiffCurveY>5;9</pressureDiffCurveY>"
      L"<soundLevelCurveX>100;200</soundLevelCurveX><soundLevelCurveY>1;2;3</soundLevelCurveY>"
      L"<attenuationCurveY>1</attenuationCurveY></setting></ventilationData>";
  ASSERT_TRUE(CDataSetMisc::convertOldXmlStructureToDataSetXml(text));
  ASSERT_TRUE(tstest::xmllintAccepts(text));
  EXPECT_EQ(tstest::xpath(text, "string(/ventilationData/supplyAirExtractAir)"), "supplyAir");
  EXPECT_EQ(tstest::xpath(text, "count(/ventilationData/effectiveCrossSectionalArea)"), "0");
  auto sets = setsOf(text);
  // The A-weighted curve has three values for two air flows, there are no bands
  // and one attenuation value: only the pressure loss is written.
  ASSERT_EQ(sets.size(), 1u);
  CDataSet* dp = sets["Vent.Druckverlust_V3"].get();
  ASSERT_TRUE(dp);
  EXPECT_TRUE(dp->getMerkmal(L"Klappenstellung")->irrelevant);
  EXPECT_EQ(dp->getUnitForMerkmal(L"Klappenstellung"), 23001);  // no unit attribute
  // The single position is irrelevant: any asked position gives the curve.
  EXPECT_DOUBLE_EQ(dp->at(L"Klappenstellung", 77)
                       .at(L"Temperatur", 20)
                       .at(L"Umgebungsdruck", 101325)
                       .at(L"Volumenstrom", 150)
                       .getValue()
                       .getDouble(),
                   7);
}

TEST(OldLayout, HostileTextsDoNotCrash) {
  std::wstring many = L"<ventilationData>";
  for (int i = 0; i < 200; ++i)
    many += L"<setting value=\"" + std::to_wstring(i) +
            L"\" unit=\"°\"><pressureDiffCurveX>1;2</pressureDiffCurveX>"
            L"<pressureDiffCurveY>1e999;x</pressureDiffCurveY></setting>";
  many += L"</ventilationData>";
  std::wstring deep = L"<ventilationData><setting>";
  for (int i = 0; i < 20000; ++i) deep += L"<a>";
  const std::wstring cases[] = {
      many,
      deep,
      L"<ventilationData><setting unit=\"°\"><pressureDiffCurveX>1;2;3</pressureDiffCurveX></setting>"
      L"<supplyAirExtractAir>&lt;evil/&gt;</supplyAirExtractAir></ventilationData>",
  };
  for (const auto& c : cases) {
    CString text(c);
    if (CDataSetMisc::convertOldXmlStructureToDataSetXml(text)) {
      EXPECT_TRUE(tstest::xmllintAccepts(text));
    }
  }
}

}  // namespace
