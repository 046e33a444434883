// Valve size variants from technical-data entries: the data check, sizing by pressure loss, the size
// combo and the shipped valve catalogue.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include <afx/ui/controls.h>
#include <corebase/DataTree.h>

#include "netframework/TecArmatur.h"

namespace {

TEST(TecArmaturTest, EntriesMakeOneVariantPerDn) {
  CTecArmatur a;
  a.setKvsFromEntry(L"20:4.0");
  a.setKvsFromEntry(L"20:5.5");  // the second value wins
  a.setBestellnummerFromEntry(L"15:SV-15");
  a.setZetaAndDpMinFromEntry(L"25:1.5:120");
  a.setDpMinFromEntry(L"0:99");  // no DN: ignored
  a.setKvsFromEntry(L"abc:3");   // no DN: ignored
  // Entries without a colon, or whose DN is no positive whole number, are ignored too.
  for (const wchar_t* bad : {L"40", L"2.5:3", L"40x:3", L"-40:3", L":3", L"99999999999:3"}) a.setKvsFromEntry(bad);
  a.setAnschluss1FromEntry(L"15:IG 1/2");
  ASSERT_EQ(3, a.getCount());
  EXPECT_EQ(5.5, a.findByDn(20)->m_dKvs);
  EXPECT_EQ(1.5, a.findByDn(25)->m_dZeta);
  EXPECT_EQ(120.0, a.findByDn(25)->m_dDpMin);
  EXPECT_EQ(nullptr, a.findByDn(32));
  a.setKvsFromEntry(L"32:x");  // no number: 0
  EXPECT_EQ(0.0, a.findByDn(32)->m_dKvs);

  a.m_sHersteller = L"Beispiel";
  a.m_sMmdKuerzel = L"SV";
  std::vector<CString> reports;
  CTecArmatur::setReportFunc([&](int kind, int level, const CString&, const CString& text) {
    EXPECT_EQ(1, kind);
    EXPECT_EQ(20, level);
    reports.push_back(text);
  });
  EXPECT_TRUE(a.checkData(true));  // kvs and zeta both given
  CTecArmatur::setReportFunc(nullptr);
  EXPECT_EQ(15, a.firstVariant()->m_nDN);
  EXPECT_EQ(32, a.lastVariant()->m_nDN);
  EXPECT_EQ(CString(L"IG 1/2"), a.findByDn(15)->m_sAnschluss2);
  ASSERT_EQ(1u, reports.size());
  EXPECT_GE(reports[0].Find(L"Zeta und kvs-Werte zur Armatur \"SV-15\""), 0);
  CTecArmatur empty;
  EXPECT_FALSE(empty.checkData(true));
}

// A value that is no finite number (kvs and dp(min) below 0 too) is reported with its entry and
// field and left 0; before, "1.5abc" was read as 1.5 and "nan" or "-2" kept in silence.
TEST(TecArmaturTest, RefusedValuesAreReported) {
  const struct {
    void (CTecArmatur::*set)(const CString&);
    const wchar_t* entry;
    const wchar_t* report;
  } cases[] = {
      {&CTecArmatur::setKvsFromEntry, L"20:1.5abc", L"20:1.5abc: kvs = \"1.5abc\" refused (not a number)"},
      {&CTecArmatur::setKvsFromEntry, L"20:nan", L"20:nan: kvs = \"nan\" refused (not a finite number)"},
      {&CTecArmatur::setKvsFromEntry, L"20:-2", L"20:-2: kvs = \"-2\" refused (must be at least 0)"},
      {&CTecArmatur::setZetaFromEntry, L"20:0,5", L"20:0,5: Zeta = \"0,5\" refused (a decimal comma"},
      {&CTecArmatur::setZetaAndDpMinFromEntry, L"20:1.5:1e999",
       L"20:1.5:1e999: dp(min) = \"1e999\" refused (not a finite number)"},
      {&CTecArmatur::setDpMinFromEntry, L"20:-1", L"20:-1: dp(min) = \"-1\" refused (must be at least 0)"},
  };
  for (const auto& c : cases) {
    std::vector<CString> reports;
    CTecArmatur::setReportFunc([&](int, int, const CString&, const CString& text) { reports.push_back(text); });
    CTecArmatur a;
    (a.*c.set)(c.entry);
    CTecArmatur::setReportFunc(nullptr);
    ASSERT_EQ(1u, reports.size()) << c.entry;
    EXPECT_EQ(0, reports[0].Find(c.report)) << reports[0].GetString();
    const CArmatur* v = a.findByDn(20);
    ASSERT_NE(nullptr, v);
    EXPECT_EQ(0.0, v->m_dKvs) << c.entry;
    EXPECT_EQ(0.0, v->m_dDpMin) << c.entry;
  }
  // Valid values as before, a negative zeta among them; an absent value is 0 without a report.
  int reports = 0;
  CTecArmatur::setReportFunc([&](int, int, const CString&, const CString&) { ++reports; });
  CTecArmatur a;
  a.setZetaAndDpMinFromEntry(L"25: -0.4 :120");
  a.setKvsFromEntry(L"32:");
  CTecArmatur::setReportFunc(nullptr);
  EXPECT_EQ(0, reports);
  EXPECT_EQ(-0.4, a.findByDn(25)->m_dZeta);
  EXPECT_EQ(120.0, a.findByDn(25)->m_dDpMin);
  EXPECT_EQ(0.0, a.findByDn(32)->m_dKvs);
}

TEST(TecArmaturTest, CheckWithoutFlagReportsNoKvsZeta) {
  CTecArmatur a;
  a.setAnschluss2FromEntry(L"15:AG");
  int reports = 0;
  CTecArmatur::setReportFunc([&](int, int, const CString&, const CString& text) {
    ++reports;
    EXPECT_GE(text.Find(L"Hersteller oder MMD-Kürzel fehlt"), 0);
    EXPECT_LT(text.Find(L"kvs"), 0);
  });
  EXPECT_TRUE(a.checkData(false));
  CTecArmatur::setReportFunc(nullptr);
  EXPECT_EQ(1, reports);
  EXPECT_EQ(CString(L"AG"), a.findByDn(15)->m_sAnschluss1);
}

// Loss = 1000·(Q/kvs)² + dp(min) in hPa, worked out by hand.
TEST(TecArmaturTest, SizeByPressureLoss) {
  CTecArmatur a;
  a.setKvsFromEntry(L"25:10");
  a.setKvsFromEntry(L"20:4");
  a.setKvsFromEntry(L"32:16");
  a.setDpMinFromEntry(L"32:30");
  a.checkData(false);
  struct Case {
    double limit, Q;
    int dnMin, dn;
  };
  const Case cases[] = {
      {100, 2, 0, 25},                    // DN 20: 250 hPa, DN 25: 40 hPa
      {250, 2, 0, 20},                    // exactly at the limit
      {30, 2, 0, 0},                      // DN 25 40, DN 32 15.6 + 30 = 45.6: none
      {50, 2, 26, 32},                    // above DN 25: DN 32 with 45.6
      {45, 2, 26, 0},  {500, 2, 25, 25},  // minimum DN
      {500, 2, 40, 0},
  };
  for (const auto& c : cases) {
    CArmatur* v = a.findByPressureLoss(c.limit, c.Q, c.dnMin);
    EXPECT_EQ(c.dn, v ? v->m_nDN : 0) << c.limit << " " << c.dnMin;
  }
  // A variant with zeta only always qualifies.
  CTecArmatur z;
  z.setZetaFromEntry(L"15:3.5");
  EXPECT_EQ(15, z.findByPressureLoss(0, 10, 0)->m_nDN);
  EXPECT_EQ(nullptr, z.findByPressureLoss(0, 10, 20));
}

TEST(TecArmaturTest, SizeComboLines) {
  CTecArmatur a;
  a.setKvsFromEntry(L"15:2.5");
  a.setKvsFromEntry(L"20:4.25");
  a.setDpMinFromEntry(L"20:150");
  CComboBox box;
  ASSERT_TRUE(box.Create(0, RECT{0, 0, 100, 20}, nullptr, 1));
  a.fillSizeCombo(&box);
  ASSERT_EQ(2, box.GetCount());
  CString t;
  box.GetLBText(0, t);
  EXPECT_EQ(CString(L"DN 15, kvs = 2.5 m³/h"), t);
  box.GetLBText(1, t);
  EXPECT_EQ(CString(L"DN 20, kvs = 4.2 m³/h, dp(min) = 150.0 hPa"), t);
  EXPECT_EQ(20u, box.GetItemData(1));
}

TEST(TecArmaturTest, UserDefinedWithoutMakersCode) {
  const std::pair<const wchar_t*, bool> cases[] = {{L"", true}, {L"USER", true}, {L"KH", false}, {L"user", false}};
  for (const auto& [code, user] : cases) {
    CTecArmatur a;
    a.m_sMmdKuerzel = code;
    EXPECT_EQ(user, a.isUserDefined()) << CStringA(code).GetString();
  }
}

// The shipped example catalogue: kvs from bore and zeta, checked by hand for
// two sizes, and a size chosen by pressure loss.
TEST(TecArmaturTest, ShippedValveCatalogue) {
  std::unique_ptr<CNode> root(TreeItems::ReadFromFile(
      CString((std::string(VX_DATA_DIR) + "/Support/Armaturen/Beispielarmaturen.txt").c_str())));
  ASSERT_TRUE(root);
  const CNode* ball = root->FindChild(L"KH");
  ASSERT_TRUE(ball);
  CTecArmatur a;
  a.m_sHersteller = ball->FindLeaf(L"HERSTELLER")->GetOnlyValue();
  a.m_sMmdKuerzel = ball->FindLeaf(L"MMD")->GetOnlyValue();
  for (const CLeaf* l = ball->FindLeaf(L"#KVD"); l; l = ball->FindLeaf(L"#KVD", l)) a.setKvsFromEntry(l->GetRawData());
  for (const CLeaf* l = ball->FindLeaf(L"#BSN"); l; l = ball->FindLeaf(L"#BSN", l))
    a.setBestellnummerFromEntry(l->GetRawData());
  for (const CLeaf* l = ball->FindLeaf(L"#ANS"); l; l = ball->FindLeaf(L"#ANS", l))
    a.setAnschluss1FromEntry(l->GetRawData());
  ASSERT_TRUE(a.checkData(true));
  ASSERT_EQ(6, a.getCount());
  // DN 15, bore 15 mm, zeta 0.1: 3600 · 1.7671e-4 m² · sqrt(2000) = 28.45
  EXPECT_NEAR(28.45, a.findByDn(15)->m_dKvs, 0.06);
  // DN 50, bore 50 mm: 3600 · 1.9635e-3 · 44.721 = 316.1
  EXPECT_NEAR(316.1, a.findByDn(50)->m_dKvs, 0.06);
  EXPECT_EQ(CString(L"KH-25"), a.findByDn(25)->m_sBestellnummer);
  EXPECT_EQ(CString(L"IG 25"), a.findByDn(25)->m_sAnschluss2);
  // 20 m³/h within 10 hPa: DN 40 (kvs 202.4: 9.8 hPa); DN 32 (129.5) gives 23.8.
  EXPECT_EQ(40, a.findByPressureLoss(10, 20, 0)->m_nDN);
}

}  // namespace
