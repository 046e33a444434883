// Apartment-station data: the "WOST_DATEN" data tree read into its record, the values of a reset,
// the settings and articles that are taken, and texts that give no record.
#include <gtest/gtest.h>

#include "corebase/DataTree.h"
#include "netframework/Wohnungsstation.h"

namespace {

CString Text(const CNode& root) {
  CString text;
  root.WriteToString(text);
  return text;
}

}  // namespace

TEST(WohnungsstationTest, LeavesIntoTheRecord) {
  CNode root(L"WOST");
  root.AddLeaf(L"VERSION", 3);
  root.AddLeaf(L"NAME", L"WS 1");
  root.AddLeaf(L"MMD", L"KALMIRO");
  root.AddLeaf(L"TW_DURCHFLUSS", 15.5);
  root.AddLeaf(L"KW_ZAEHLER", 2);
  root.AddLeaf(L"KW_ZAEHLER_VOL", 2.5);
  CNode* strv = root.AddChild(L"STRV");
  strv->AddLeaf(L"NAME", L"STV");
  strv->AddLeaf(L"SET", L"2.5:Kreis 1");
  strv->AddLeaf(L"SET", L"0:Kreis 2");  // 0 is not taken
  CNode* ddr = root.AddChild(L"DDR");
  ddr->AddLeaf(L"DPSET", L"150");
  ddr->AddLeaf(L"KVSET", L"");
  ddr->AddLeaf(L"KVSET", L"1.6");
  CNode* stl = root.AddChild(L"STL");
  stl->AddLeaf(L"ART", L"2:Kugelhahn:7");
  stl->AddLeaf(L"ART", L"3");  // a quantity alone is not taken
  root.AddChild(L"ANS")->AddLeaf(L"TW_PWC_IN", L"DN 20");

  const auto data = ParseWohnungsstationDaten(Text(root));
  ASSERT_TRUE(data);
  EXPECT_EQ(data->version, 3);
  EXPECT_EQ(data->name, L"WS 1");
  EXPECT_EQ(data->mmd, L"KALMIRO");
  EXPECT_DOUBLE_EQ(data->twDurchfluss, 15.5);
  EXPECT_EQ(data->kwZaehler, 2);
  EXPECT_DOUBLE_EQ(data->kwZaehlerVol, 2.5);
  EXPECT_DOUBLE_EQ(data->hzZaehlerVol, -1.0);  // reset value
  EXPECT_EQ(data->schaltung, -1);
  EXPECT_EQ(data->strvName, L"STV");
  ASSERT_EQ(data->strvSettings.GetSize(), 1);
  EXPECT_EQ(data->strvSettings[0].name, L"Kreis 1");
  EXPECT_DOUBLE_EQ(data->strvSettings[0].wert, 2.5);
  EXPECT_EQ(data->dpSettings.GetCount(), 1);
  EXPECT_EQ(data->kvSettings.GetCount(), 1);
  ASSERT_EQ(data->zusArtikel.GetSize(), 1);
  EXPECT_EQ(data->zusArtikel[0].artikel, L"Kugelhahn");
  EXPECT_DOUBLE_EQ(data->zusArtikel[0].menge, 2.0);
  EXPECT_EQ(data->zusArtikel[0].wert, 7);
  EXPECT_EQ(data->twPwcIn, L"DN 20");

  // A root without leaves gives the reset values.
  const auto empty = ParseWohnungsstationDaten(Text(CNode(L"WOST")));
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->version, 0);
  EXPECT_DOUBLE_EQ(empty->twDurchfluss, -1.0);
  EXPECT_EQ(empty->hzZaehler, 0);
}

// The controller's setting lines keep all their ':'-separated fields, written as the station
// catalogue writes them (the leaf's text as it is) or as one value with its separators escaped.
TEST(WohnungsstationTest, ControllerLinesKeepTheirFields) {
  CNode root(L"WOST");
  CNode* ddr = root.AddChild(L"DDR");
  ddr->AddLeaf(L"DPSET", L"DPSET:100:2:2:0:Stufe");
  ddr->AddLeaf(L"KVSET", L"KVSET:2.5:0:0");
  ddr->AddLeaf(L"DPSET", L"")->SetOnlyValue(L"DPSET:150:3:3:0:Stufe");
  const auto data = ParseWohnungsstationDaten(Text(root));
  ASSERT_TRUE(data);
  ASSERT_EQ(data->dpSettings.GetCount(), 2);
  EXPECT_EQ(data->dpSettings.GetHead(), L"DPSET:100:2:2:0:Stufe");
  EXPECT_EQ(data->dpSettings.GetTail(), L"DPSET:150:3:3:0:Stufe");
  ASSERT_EQ(data->kvSettings.GetCount(), 1);
  EXPECT_EQ(data->kvSettings.GetHead(), L"KVSET:2.5:0:0");
}

// Empty, cut short, foreign, another root, or of 1 MB: no record, no throw.
TEST(WohnungsstationTest, DamagedTexts) {
  CNode root(L"WOST");
  root.AddLeaf(L"NAME", L"WS 1");
  root.AddChild(L"STL")->AddLeaf(L"ART", L"2:Kugelhahn:7");
  const CString good = Text(root);
  const CString cases[] = {CString(), good.Left(good.GetLength() - 3), L"<xml>fremd</xml>", Text(CNode(L"PUMPE")),
                           CString(L'x', 1 << 20)};
  for (const CString& text : cases) {
    std::unique_ptr<WOHNUNGSSTATION_DATEN> data;
    EXPECT_NO_THROW(data = ParseWohnungsstationDaten(text));
    EXPECT_FALSE(data) << CStringA(text.Left(40)).GetString();
  }
}
