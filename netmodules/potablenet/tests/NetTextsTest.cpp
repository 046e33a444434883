// The module's small texts: formula symbols, the flow divider's name by edition and catalogue, the
// flow presets of a combo box, section-number lists, the connection kind of a flow path, protocol
// records and the report rows of a free text.
#include <gtest/gtest.h>

#include <afx/ui/dialog.h>
#include <corebase/DataTree.h>

#include <vector>

#include "NetworkParts.h"
#include "PipeTables.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxZirkAnlage.h"
#include "potablenet/C1988Config.h"
#include "potablenet/ModuleProfile.h"
#include "potablenet/NetTexts.h"
#include "potablenet/PotableModule.h"
#include "potablenet/Standards.h"
#include "demand/SnipGebaeude.h"

namespace {

class NetTextsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ReleaseModuleData();
    ASSERT_TRUE(CreateModuleObjects());
  }
  void TearDown() override { ReleaseModuleData(); }
};

TEST_F(NetTextsTest, FormulaSymbols) {
  const struct {
    int kind;
    const wchar_t* subscript;
    int prefix;
    bool html;
    const wchar_t* expected;
  } cases[] = {
      {4, L"ab", 2, false, L"\u0394Q\u0307(ab)"},  // Δ, Q, combining dot, subscript
      {3, L"ab", 0, true, L"Q<sub>ab</sub>"},     {8, nullptr, 1, false, L"\u03A3\u03B6"},
      {10, nullptr, 4, false, L"\u03B6\u03BB"},   {1, nullptr, 0, false, L"H"},
      {15, L"ges", 0, false, L"FU(ges)"},         {2, nullptr, 7, false, L"p"},  // unknown prefix: none
      {16, nullptr, 3, false, L"\u03BB"},         {0, L"x", 0, false, L"(x)"},
  };
  for (const auto& c : cases)
    EXPECT_STREQ(GetFormelzeichen(c.kind, c.subscript, c.prefix, c.html).GetString(), c.expected) << c.kind;
}

TEST_F(NetTextsTest, FlowDividerNameByEditionAndCatalogue) {
  ModuleProfile& profile = GetModuleProfile();
  const CString firm = profile.firmKey;
  const struct {
    const wchar_t* firm;
    const wchar_t* catalogue;
    const wchar_t* name;
  } cases[] = {
      {L"VEXARO", L"", L"Strömungsteiler"},
      {L"HARNEK", L"", L"Aqualoop+ Einpressdüse"},
      {L"VEXARO", L"HRNK", L"Aqualoop+ Einpressdüse"},
      {L"KALDR", L"", L"Strömungstrenner"},
      {L"VEXARO", L"KD07", L"Strömungstrenner"},
      {L"HARNEK", L"KALD", L"Aqualoop+ Einpressdüse"},
  };
  for (const auto& c : cases) {
    profile.firmKey = c.firm;
    GetModuleSettings()->catalogueKey = c.catalogue;
    EXPECT_STREQ(GetStroemungsteilerName().GetString(), c.name) << c.firm << " " << c.catalogue;
  }
  profile.firmKey = firm;
}

TEST_F(NetTextsTest, FlowPresetsKeepThePositionNotTheValue) {
  CDialogTemplate t(31980, L"Durchfluss", 200, 100, WS_POPUP | WS_CAPTION);
  t.ComboBox(31981, CRect(5, 5, 100, 80), CBS_DROPDOWN);  // with an edit field
  CDialog dlg;
  ASSERT_TRUE(dlg.CreateIndirect(t));
  auto* combo = static_cast<CComboBox*>(dlg.GetDlgItem(31981));
  FillDurchflussComboBox(nullptr, 1.0);  // nothing to fill
  GetModuleSettings()->calculationStandard = kStdDin1988_300;
  FillDurchflussComboBox(combo, kKeinDurchfluss);
  ASSERT_EQ(combo->GetCount(), 8);
  CString text;
  combo->GetLBText(2, text);
  EXPECT_STREQ(text.GetString(), L"0.07");
  combo->SetCurSel(2);
  GetModuleSettings()->calculationStandard = kStdSvgwW3;
  FillDurchflussComboBox(combo, kKeinDurchfluss);
  ASSERT_EQ(combo->GetCount(), 6);
  EXPECT_EQ(combo->GetCurSel(), 2);
  combo->GetLBText(2, text);
  EXPECT_STREQ(text.GetString(), L"0.20");
  FillDurchflussComboBox(combo, 0.25);
  combo->GetWindowText(text);
  EXPECT_STREQ(text.GetString(), L"0.25");
  dlg.DestroyWindow();
}

// The building types by standard as item data, the preset entry first, the current one selected.
TEST_F(NetTextsTest, BuildingTypesByStandard) {
  CDialogTemplate t(31982, L"Gebäude", 200, 100, WS_POPUP | WS_CAPTION);
  t.ComboBox(31983, CRect(5, 5, 100, 80), CBS_DROPDOWNLIST);
  CDialog dlg;
  ASSERT_TRUE(dlg.CreateIndirect(t));
  auto* combo = static_cast<CComboBox*>(dlg.GetDlgItem(31983));
  const auto items = [combo] {
    std::vector<intptr_t> data;
    for (int i = 0; i < combo->GetCount(); ++i) data.push_back(static_cast<intptr_t>(combo->GetItemData(i)));
    return data;
  };
  const struct {
    int standard;
    int32_t current;
    std::vector<intptr_t> data;
    int selected;
  } cases[] = {
      {kStdDin1988_3, 4, {1, 2, 3, 4, 5, 6, 7}, 3},
      {kStdVewin, 1, {1}, 0},
      {kStdDin1988_300, 8, {1, 2, 3, 5, 6, 9, 8, 7}, 6},
      {kStdSvgwW3, 10, {10}, 0},
      {kStdNfDtu, 4, {1, 2, 3, 5, 4, 6, 9, 8, 7}, 4},
      {kStdDin1988_300, 4, {1, 2, 3, 5, 6, 9, 8, 7}, -1},  // not offered: nothing selected
      {42, 1, {}, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.standard);
    FillBuildTypeComboBox(combo, c.standard, 0, c.current, false, false);
    EXPECT_EQ(items(), c.data);
    EXPECT_EQ(combo->GetCurSel(), c.selected);
  }
  // The preset entry names the settings' building type; its item data is -1.
  GetModuleSettings()->buildingType = 5;
  FillBuildTypeComboBox(combo, kStdDin1988_300, 0, -1, true, false);
  ASSERT_EQ(combo->GetCount(), 9);
  EXPECT_EQ(static_cast<intptr_t>(combo->GetItemData(0)), -1);
  EXPECT_EQ(combo->GetCurSel(), 0);
  CString text;
  combo->GetLBText(0, text);
  EXPECT_STREQ(text.GetString(), L"Gebäudevoreinstellung <Krankenhaus (Bettenstation)>");
  combo->GetLBText(1, text);
  EXPECT_STREQ(text.GetString(), L"Wohngebäude");
  // SNiP: the project's buildings, then 300 to 349, then 270, then a current type of 200 to 269.
  CSnipGebaeudeListe users(CString{});
  SNiP_GebaudeDaten user;
  user.name = L"Laborgebäude";
  user.number = 403;
  user.q0Tot = user.q0Single = user.quHrTot = 0.2;
  users.add(user);
  GetModuleSettings()->snipUserBuildingsText = users.writeToString();
  FillBuildTypeComboBox(combo, kStdSnip, 0, 205, false, false);
  std::vector<intptr_t> snip = {403};
  for (intptr_t n = 300; n <= 349; ++n) snip.push_back(n);
  snip.push_back(270);
  snip.push_back(205);
  EXPECT_EQ(items(), snip);
  EXPECT_EQ(combo->GetCurSel(), 52);
  combo->GetLBText(0, text);
  EXPECT_STREQ(text.GetString(), L"Laborgebäude");
  // US codes: the six demand curves, the curve choice selected.
  FillBuildTypeComboBox(combo, kStdUpc2015, 3, 1, false, false);
  EXPECT_EQ(items(), (std::vector<intptr_t>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(combo->GetCurSel(), 3);
  combo->GetLBText(1, text);
  EXPECT_STREQ(text.GetString(), L"Hunters Curve (1940) für Spülkästen");
  FillBuildTypeComboBox(nullptr, kStdDin1988_300, 0, 1, true, false);  // nothing to fill
  dlg.DestroyWindow();
}

TEST_F(NetTextsTest, SectionNumbersAndConnectionKind) {
  TestNet net;
  vxNetTeilstrecke* s3 = net.section({});
  vxNetTeilstrecke* s4 = net.section({});
  vxNetTeilstrecke* s7 = net.section({});
  vxNetTeilstrecke* s9 = net.section({});
  s3->setNumber(3), s4->setNumber(4), s7->setNumber(7), s9->setNumber(9);
  const vxNetFliessweg* three = net.path({s3, s4, s7});
  const vxNetFliessweg* four = net.path({s3, s4, s7, s9});
  const struct {
    const vxNetFliessweg* path;
    int limit;
    const wchar_t* text;
  } cases[] = {
      {three, 100, L"TS-Nr.3,4,7"},
      {three, 8, L"TS-Nr.3,4,7"},  // the last number is never cut off
      {four, 8, L"TS-Nr.3,4...9"},
      {four, 0, L"TS-Nr.3...9"},  // cut, the last number ends it
      {nullptr, 0, L""},
  };
  for (const auto& c : cases) EXPECT_STREQ(GetTeilstreckenNummern(c.path, c.limit).GetString(), c.text) << c.limit;

  // Connection kind from the last section towards the first.
  CString text = L"x";
  EXPECT_EQ(GetAnschlussArt(four, text), 0);  // no section has successors or a ring flag
  EXPECT_STREQ(text.GetString(), L"");
  s4->addNachfolger(s7);
  s4->addNachfolger(s9);
  EXPECT_EQ(GetAnschlussArt(four, text), 3);
  EXPECT_STREQ(text.GetString(), L"Reihe");
  s4->addBauteil(net.part(BT_VERTEILER));
  EXPECT_EQ(GetAnschlussArt(four, text), 2);
  EXPECT_STREQ(text.GetString(), L"T-Stück");
  s7->addNachfolger(s9);  // one successor, nearer the end
  s9->setRingFlag(1);     // the last section decides first
  EXPECT_EQ(GetAnschlussArt(four, text), 1);
  EXPECT_STREQ(text.GetString(), L"Ring");
  s9->setRingFlag(0);
  EXPECT_EQ(GetAnschlussArt(three, text), 2);
}

// The pipe nearest the flow path's end that has a table names the pipe system.
TEST_F(NetTextsTest, PipeSystemOfAFlowPath) {
  TestPipeTables tables;
  TestNet net;
  TwRohr withTable(L"R1"), withoutTable(L"R2");
  withTable.applyLeitungsMaterial();
  ASSERT_EQ(withTable.getDimTabName(), TestPipeTables::kName);
  const vxNetFliessweg* path = net.path(
      {net.section({&withTable, net.part(BT_TSTUECK)}), net.section({&withoutTable, net.part(BT_VERBRAUCHER)})});
  EXPECT_EQ(GetFliesswegRohrsystem(path), TestPipeTables::kName);
  const vxNetFliessweg* bare = net.path({net.section({&withoutTable})});
  EXPECT_EQ(GetFliesswegRohrsystem(bare), L"");
  EXPECT_EQ(GetFliesswegRohrsystem(nullptr), L"");
}

TEST_F(NetTextsTest, ProtocolRecordsAndTextRows) {
  vxNetContainer* container = RenewNetContainer();
  auto* zirk = new vxZirkAnlage;
  auto* empty = new vxNetAnlage;
  auto* withRecords = new vxNetAnlage;
  zirk->getOwnedRecords().Add(new vxNetAnlage::OwnedRecord);
  for (int i = 0; i < 2; ++i) withRecords->getOwnedRecords().Add(new vxNetAnlage::OwnedRecord);
  for (vxNetAnlage* a : {static_cast<vxNetAnlage*>(zirk), empty, withRecords}) container->getAnlagen().Add(a);
  EXPECT_EQ(GetProtokollEintragCount(zirk), 1);
  EXPECT_EQ(GetProtokollEintragCount(nullptr), 2);  // not the circulation installation's
  EXPECT_EQ(GetProtokollEintragCount(empty), 0);
  DeleteNetContainer();
  EXPECT_EQ(GetProtokollEintragCount(nullptr), 0);

  // Exactly 60 characters: one row without a mark. A word across the 60th character gets " -";
  // a blank there does not; the rest starts without leading blanks.
  const CString sixty(L'a', 60);
  const struct {
    CString text;
    std::vector<const wchar_t*> rows;
  } cases[] = {
      {L"", {}},
      {sixty, {L"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"}},
      {sixty + L"bb cc", {L"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa -", L"bb cc"}},
      {sixty + L"   dd", {L"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", L"dd"}},
  };
  for (const auto& c : cases) {
    CDataTree tree(L"ROOT");
    AddNhfTextRows(tree, c.text, L"Instandhaltung");
    ASSERT_EQ(tree.GetChildCount(), static_cast<int>(c.rows.size())) << c.text.ToUtf8();
    for (size_t i = 0; i < c.rows.size(); ++i) {
      const CDataTree* row = tree.GetChild(static_cast<int>(i));
      EXPECT_STREQ(row->GetValue(L"NHF_TEMP").GetString(), c.rows[i]);
      EXPECT_EQ(row->FindValue(L"NHF_EINTR") != nullptr, i == 0);
    }
    if (!c.rows.empty()) {
      EXPECT_STREQ(tree.GetChild(0)->GetValue(L"NHF_EINTR").GetString(), L"Instandhaltung");
    }
  }
}

}  // namespace
