// The apartment-station assistant through the scripted driver: catalogue and
// level changes, the check in the status box, meter edits, the riser
// editor's form, the registry values after "Zeichnen <", the tree returned,
// a refused catalogue and the refused link and data-sheet requests.
#include <afxwin.h>

#include <memory>
#include <optional>

#include "StationCatalogFixture.h"
#include "VexaroPlanungUI/stations/DlgWohnungsstation.h"
#include "afx/registry.h"
#include "corebase/DataTree.h"
#include "corebase/RegUtil.h"
#include "matdb/matdb.h"

namespace {

using Dlg = CDlgWohnungsstation;

// Adds a registry file of its own to the catalogue fixture, so the values the dialog remembers can
// be read back without touching the user's.
class DlgWohnungsstationTest : public StationCatalogFixture {
 protected:
  void SetUp() override {
    // Comes first because the registry path below is built from the base fixture's root. TearDown
    // runs the other way round and calls the base last.
    StationCatalogFixture::SetUp();
    const char* v = std::getenv("VX_REGISTRY_FILE");
    savedRegistry = v ? std::optional<std::string>(v) : std::nullopt;
    setenv("VX_REGISTRY_FILE", (root / "registry.vxreg").c_str(), 1);
    AfxRegistryReset();
  }
  void TearDown() override {
    if (savedRegistry)
      setenv("VX_REGISTRY_FILE", savedRegistry->c_str(), 1);
    else
      unsetenv("VX_REGISTRY_FILE");
    AfxRegistryReset();
    StationCatalogFixture::TearDown();
  }
  // Meant for use after ShowDialog has returned: it reads under the same key the dialog writes to.
  static CString Stored(const wchar_t* name) {
    CString v;
    CRegUtil::GetProfileStringCurUser(WoSt::RegistryKey(), name, v);
    return v;
  }
  static CString Item(CWnd& w, int id) {
    CString t;
    w.GetDlgItemText(id, t);
    return t;
  }
  std::optional<std::string> savedRegistry;
};

TEST_F(DlgWohnungsstationTest, ChoosesAStationChecksItAndDrawsWithItsRegistryValues) {
  CString firstStatus, fbhText, accessoryTitle;
  // Starts as true, the opposite of what is expected, so the check fails if the first step never
  // runs.
  bool drawEnabledWithError = true;
  CScriptedDriver script;
  script.In(Dlg::IDD)
      .Do([&](CWnd& w) {
        // The cast relies on the preceding In step having selected this dialog.
        Dlg& d = static_cast<Dlg&>(w);
        EXPECT_EQ(d.catalogBox.GetCount(), 3);
        EXPECT_EQ(d.catalog->mmdKey, CString(L"WOSTV2"));
        EXPECT_EQ(d.levelBoxes[0].GetCount(), 3);
        EXPECT_EQ(d.levelBoxes[1].GetCount(), 2);
        // Two levels lead to a station here, so the third box has nothing to offer and stays
        // hidden.
        EXPECT_FALSE(d.levelBoxes[2].IsWindowVisible());
        EXPECT_EQ(d.station.name, CString(L"Station A (Text)"));
        // Defaults 65 °C supply, 50 °C hot water: no entry between 65 and 70 °C.
        firstStatus = Item(w, Dlg::IDC_STATUS);
        drawEnabledWithError = w.GetDlgItem(Dlg::IDC_DRAW)->IsWindowEnabled() != 0;
      })
      .Press(Dlg::IDC_REQ_TW)
      .In(CDlgAnforderungTw::IDD)
      .SetText(CDlgAnforderungTw::IDC_TVL, L"60")
      .Press(IDOK)
      .In(Dlg::IDD)
      .Press(Dlg::IDC_REQ_HZ)
      .In(CDlgAnforderungHz::IDD)
      .SetText(CDlgAnforderungHz::IDC_NFBH, L"4")
      .SetText(CDlgAnforderungHz::IDC_TVL, L"35")
      .SetText(CDlgAnforderungHz::IDC_TRL, L"28")
      .Press(IDOK)
      .In(Dlg::IDD)
      .SetText(Dlg::IDC_WMZ_FLOW, L"1,5")
      .SetText(Dlg::IDC_WMZ_DP, L"150")
      .SetText(Dlg::IDC_WZ_FLOW, L"2.5")
      .SetText(Dlg::IDC_WZ_DP, L"100")
      .Do([](CWnd& w) { w.GetDlgItem(Dlg::IDC_MIRROR)->SetFocus(); })
      .Press(Dlg::IDC_ACCESSORIES)
      .In(MATDB_IDD_ARTIKELDIALOG)
      .Do([&](CWnd& w) { w.GetWindowText(accessoryTitle); })
      .Choose(MATDB_IDC_ARTIKELDIALOG_LISTE, 1)
      .SetText(MATDB_IDC_ARTIKELDIALOG_MENGE, L"2")
      .Press(IDOK)
      .In(Dlg::IDD)
      .Do([&](CWnd& w) {
        EXPECT_TRUE(w.GetDlgItem(Dlg::IDC_DRAW)->IsWindowEnabled()) << Item(w, Dlg::IDC_STATUS).ToUtf8();
        // 24 characters reach just past the first line: 20 up to "°C", counting the tab as one,
        // then CR, LF and "Dr". The supply of 60 is the value entered in the hot-water dialog in
        // place of 65.
        EXPECT_EQ(Item(w, Dlg::IDC_STATUS).Left(24), CString(L"VL/RL-Temp.\t60/29 °C\r\nDr"));
        fbhText = Item(w, Dlg::IDC_FBH_TEXT);
      })
      .Press(Dlg::IDC_DRAW);
  // Placed before ShowDialog and kept to the end of the test, because the script above only runs
  // inside that call.
  CUserInteractionDriverScope use(script);
  CNode param(L"Param");
  param.AddLeaf(L"ZTyp", 1);
  // The caller owns the returned tree, hence the unique_ptr. Cancelling gives null.
  std::unique_ptr<CNode> tree(Dlg::ShowDialog(&param, nullptr));
  EXPECT_EQ(firstStatus, CString(L"Fehler: Das gewählte Gerät kann für die angegebenen Temperaturen nicht ausgelegt "
                                 L"werden."));
  EXPECT_FALSE(drawEnabledWithError);
  EXPECT_EQ(fbhText, CString(L"VL/RL-Temp. 35/28 °C\r\nFBH-Kreise: 4 Stück"));
  ASSERT_TRUE(tree);
  EXPECT_EQ(tree->GetName(), CString(L"DrawStation"));
  EXPECT_EQ(tree->GetStrLeafValue(L"WOST", L"ARTICLESET"), CString(L"DAT_A"));
  // The heat meter typed in goes into this value: 1.5 at 150 mbar gives sqrt(1000/150) * 1.5 =
  // 3.873, and in series with the device's 1.25 that is 1/sqrt(0.64 + 0.0667) = 1.190.
  EXPECT_EQ(tree->GetStrLeafValue(L"HzEed", L"kv-Wert_HZ_Prim"), CString(L"1.190000"));
  // The accessory chosen in the article dialog (its second row) is listed with its quantity.
  EXPECT_EQ(accessoryTitle, CString(L"Wählen Sie das Zubehörmaterial"));
  CString text;
  // The accessory is searched for in the written text, so the check does not depend on where in
  // the tree the list stands.
  tree->WriteToString(text, false, true, true, 0, L':');
  EXPECT_GE(text.Find(L"ART = \"2.000000:ART_ISOLIERUNG:0\";"), 0) << text.ToUtf8();
  EXPECT_EQ(Stored(L"LastMmdKey"), CString(L"WOSTV2"));
  // One entry for each of ten level boxes, joined by colons: the first entry is chosen in the two
  // used levels, and -1 marks the eight without a selection.
  EXPECT_EQ(Stored(L"LastCmbSel"), CString(L"0:0:-1:-1:-1:-1:-1:-1:-1:-1"));
  // The script types one flow as "1,5" and the other as "2.5". Both notations are accepted and
  // stored with a point and six decimals.
  EXPECT_EQ(Stored(L"DataWMZ"), CString(L"1.500000,150.000000"));
  EXPECT_EQ(Stored(L"DataWZ"), CString(L"2.500000,100.000000"));
  // Read back through the type's own ReadText, so the test does not fix the layout of the stored
  // text.
  WoSt::tReqTw stored;
  ASSERT_TRUE(stored.ReadText(Stored(L"ReqTw")));
  EXPECT_EQ(stored.tVL, 60);
}

TEST_F(DlgWohnungsstationTest, LevelAndCatalogueChangesAndARefusedCatalogue) {
  // Copied out while the dialog is open, since its station is gone once ShowDialog returns.
  CString nameB, nameF;
  CScriptedDriver script;
  script.In(Dlg::IDD)
      .Choose(Dlg::IDC_LEVEL_FIRST + 1, 1)
      .Do([&](CWnd& w) { nameB = static_cast<Dlg&>(w).station.name; })
      .Choose(Dlg::IDC_LEVEL_FIRST, 1)
      .Do([&](CWnd& w) {
        Dlg& d = static_cast<Dlg&>(w);
        nameF = d.station.name;
        // The second entry of the first level leads straight to a station, so the second level box
        // disappears. The level boxes have consecutive ids from IDC_LEVEL_FIRST.
        EXPECT_EQ(d.station.type, 1);
        EXPECT_FALSE(d.levelBoxes[1].IsWindowVisible());
      })
      // The version-4 catalogue is refused: the box returns to the current one.
      .Choose(Dlg::IDC_CATALOG, 2)
      .Answer(IDOK, L"kann in dieser Programmversion nicht verwendet werden")
      .Do([&](CWnd& w) {
        Dlg& d = static_cast<Dlg&>(w);
        EXPECT_EQ(d.catalogBox.GetCurSel(), 0);
        EXPECT_EQ(d.catalog->mmdKey, CString(L"WOSTV2"));
      })
      // The first station of the version-1 catalogue lacks its characteristic table.
      .Choose(Dlg::IDC_CATALOG, 1)
      .Answer(IDOK, L"Tabelle Ansatz_Kennlinien.WT_NONE fehlt!")
      .Do([&](CWnd& w) {
        // Unlike the refused version, this catalogue stays selected. Only its station cannot be
        // used, so drawing is disabled and the status box is empty.
        EXPECT_EQ(static_cast<Dlg&>(w).catalog->mmdKey, CString(L"WOSTV1"));
        EXPECT_FALSE(w.GetDlgItem(Dlg::IDC_DRAW)->IsWindowEnabled());
        EXPECT_TRUE(Item(w, Dlg::IDC_STATUS).IsEmpty());
      })
      .Press(IDCANCEL);
  CUserInteractionDriverScope use(script);
  CNode param(L"Param");
  EXPECT_EQ(Dlg::ShowDialog(&param, nullptr), nullptr);
  EXPECT_EQ(nameB, CString(L"Station B"));
  EXPECT_EQ(nameF, CString(L"Frischwasser F"));
  // The script has no steps left by now. Without parameters the call returns null and needs no
  // dialog.
  EXPECT_EQ(Dlg::ShowDialog(nullptr, nullptr), nullptr);
}

TEST_F(DlgWohnungsstationTest, RiserEditorFormAndTheOtherButtons) {
  // Both buttons close the dialog at once and return a tree that is only a name: no leaves and no
  // children, whatever station was selected.
  struct Case {
    int button;
    const wchar_t* result;
  } cases[] = {{Dlg::IDC_DELETE, L"DeleteStation"}, {Dlg::IDC_GET, L"GetStation"}};
  for (const Case& c : cases) {
    CScriptedDriver script;
    script.Press(c.button);
    CUserInteractionDriverScope use(script);
    CNode param(L"Param");
    std::unique_ptr<CNode> tree(Dlg::ShowDialog(&param, nullptr));
    ASSERT_TRUE(tree);
    EXPECT_EQ(tree->GetName(), CString(c.result));
    EXPECT_EQ(tree->NrOfLeaves() + tree->NrOfChildren(), 0);
  }
  CScriptedDriver script;
  script
      .Do([](CWnd& w) {
        EXPECT_EQ(Item(w, Dlg::IDC_DRAW), CString(L"Übernehmen"));
        EXPECT_EQ(Item(w, IDCANCEL), CString(L"Abbrechen"));
        // The riser form has no use for deleting, fetching or mirroring a station in the drawing,
        // so these buttons are hidden and not just disabled.
        for (int id : {Dlg::IDC_DELETE, Dlg::IDC_GET, Dlg::IDC_MIRROR})
          EXPECT_FALSE(w.GetDlgItem(id)->IsWindowVisible()) << id;
      })
      .Press(IDCANCEL);
  CUserInteractionDriverScope use(script);
  CNode param(L"Param");
  // This leaf selects the riser form and has to be in place before ShowDialog. The script was
  // written earlier but has not run yet.
  param.AddLeaf(L"SchemeNetType", 1);
  EXPECT_EQ(Dlg::ShowDialog(&param, nullptr), nullptr);
}

TEST_F(DlgWohnungsstationTest, OnlyWebLinksAndDataSheetsInsideTheCatalogueAreOpened) {
  // The series' data sheet lies inside the catalogue folder.
  namespace fs = std::filesystem;
  // The data sheet must exist before the dialog runs, because the script's first request for it is
  // expected to open it.
  fs::create_directories(root / "Catalogs" / "a_v2" / "Pdf");
  std::ofstream(root / "Catalogs" / "a_v2" / "Pdf" / "serie.pdf") << "%PDF-1.4\n";
  CScriptedDriver script;
  script.In(Dlg::IDD)
      .Do([](CWnd& w) {
        Dlg& d = static_cast<Dlg&>(w);
        const CPoint inLink = d.linkRect.CenterPoint();
        // The link is an area of the dialog and not a control, so the click is sent to the window
        // itself. SendMessage returns after the click is handled, so the link can be changed right
        // afterwards for the next one.
        w.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(inLink.x, inLink.y));  // https link of A
        d.station.link = L"file:///etc/passwd";
        w.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(inLink.x, inLink.y));
        d.station.link = L"ftp://example.org/x";
        w.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(inLink.x, inLink.y));
      })
      .Press(Dlg::IDC_DATASHEET)
      .Do([](CWnd& w) {
        // A data sheet outside the catalogue folder, or not a PDF, is refused.
        Dlg& d = static_cast<Dlg&>(w);
        d.station.dataSheet = L"\\etc\\passwd.pdf";
        w.SendMessage(WM_COMMAND, MAKEWPARAM(Dlg::IDC_DATASHEET, BN_CLICKED), 0);
        // The path begins with the catalogue folder but leaves it again: Pdf and the first ".."
        // cancel out, and the second leads one folder above the root. Comparing the beginning of
        // the path alone would let it through.
        d.station.dataSheet = d.catalog->info->getStrRootPath() + L"Pdf\\..\\..\\x.pdf";
        w.SendMessage(WM_COMMAND, MAKEWPARAM(Dlg::IDC_DATASHEET, BN_CLICKED), 0);
      })
      .Press(IDCANCEL);
  CUserInteractionDriverScope use(script);
  CNode param(L"Param");
  Dlg::ShowDialog(&param, nullptr);
  // Six requests are made, three clicks on the link and three for the data sheet, and two may come
  // through. An ASSERT, because the lines below index into the list.
  ASSERT_EQ(script.OpenedFiles().size(), 2u);
  EXPECT_EQ(script.OpenedFiles()[0].path, CString(L"https://example.org/a"));
  // Only the last 13 characters, "Pdf\serie.pdf", are compared, as the folder before them depends
  // on the fixture's root.
  EXPECT_EQ(script.OpenedFiles()[1].path.Right(13), CString(L"Pdf\\serie.pdf"));
}

TEST_F(DlgWohnungsstationTest, AnEarlierResultPreselectsItsProductOrSaysItIsGone) {
  struct Case {
    const wchar_t* product;
    bool found;
    const wchar_t* name;
  } cases[] = {{L"DAT_B", true, L"Station B"}, {L"GONE_1", false, L"Station A (Text)"}};
  for (const Case& c : cases) {
    CString name;
    CScriptedDriver script;
    // The message comes before the dialog opens, so its answer has to stand first in the script.
    // For a product that is found, no message is expected.
    if (!c.found) script.Answer(IDOK, L"Produkt GONE_1 konnte nicht mehr gefunden werden.");
    script.In(Dlg::IDD).Do([&](CWnd& w) { name = static_cast<Dlg&>(w).station.name; }).Press(IDCANCEL);
    CUserInteractionDriverScope use(script);
    CNode param(L"Param");
    // An earlier result is handed in as a DrawStation child of the parameters, in the form
    // ShowDialog returns it. MMD names the catalogue and ARTICLESET the product.
    CNode* last = param.AddChild(L"DrawStation");
    CNode* wost = last->AddChild(L"WOST");
    wost->AddLeaf(L"MMD", L"WOSTV2");
    wost->AddLeaf(L"ARTICLESET", c.product);
    Dlg::ShowDialog(&param, nullptr);
    // DAT_B selects Station B. The unknown GONE_1 falls back to the station the dialog also starts
    // with when there is no earlier result.
    EXPECT_EQ(name, CString(c.name)) << CStringA(c.product).GetString();
  }
}

}  // namespace
