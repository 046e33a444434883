// The configuration sheet played as a user would: the pages per host type, the EN 12056 page's
// standard switch, building and ranges, the general page's network-state rules, Enter in edits,
// the remembered page; the settings read back from the saved drawing with ezdxf. Pictures of
// the pages for review.
#include <gtest/gtest.h>

#include <afx/ui/controls.h>
#include <afx/ui/driver.h>
#include <corebase/StringFormat.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ForwardingCadWrapper.h"
#include "DrainHostFixture.h"
#include "drainnet/AwDialogResources.h"
#include "drainnet/AWFormteil.h"
#include "drainnet/AwCapture.h"
#include "drainnet/AwVocabulary.h"
#include "drainnet/DrainEntry.h"
#include "drainnet/DrainModule.h"
#include "netframework/vxNetTecManager.h"
#include "netframework/model/vxNetBauteilPool.h"
#include "drainnet/C3806ConfigDlg.h"
#include "drainnet/ConfigSheet.h"
#include "drainnet/MaterialPage.h"
#include "netframework/LayerDialog.h"
#include "netframework/PfeilDlg.h"
#include "netframework/PfeilSettings.h"
#include "netframework/vxNetLayerGruppe.h"
#include "netmodel/vxNetContainer.h"
#include "netframework/TextHelpers.h"

namespace fs = std::filesystem;

namespace {

// The sheet's active page, where its controls live.
CWnd& Page(CWnd& sheet) { return *static_cast<CPropertySheet&>(sheet).GetActivePage(); }

CString DlgText(CWnd& w, int id) {
  CString s;
  Page(w).GetDlgItemText(id, s);
  return s;
}

// The host answering another host type while it lives.
class HostTypeScope {
 public:
  explicit HostTypeScope(int type) : m_real(CadInterface::Get()), m_host(m_real, type) { CadInterface::Set(&m_host); }
  ~HostTypeScope() { CadInterface::Set(m_real); }
  HostTypeScope(const HostTypeScope&) = delete;
  HostTypeScope& operator=(const HostTypeScope&) = delete;

 private:
  struct Host : ForwardingCadWrapper {
    Host(CADWrapper* inner, int type) : ForwardingCadWrapper(inner), type(type) {}
    int getHostType() override { return type; }
    int type;
  };
  CADWrapper* m_real;
  Host m_host;
};

// The start page the module remembers, restored after the test.
class StartPageScope {
 public:
  StartPageScope() : m_previous(AwConfigStartPage()) {}
  ~StartPageScope() { AwConfigStartPage() = m_previous; }
  StartPageScope(const StartPageScope&) = delete;
  StartPageScope& operator=(const StartPageScope&) = delete;

 private:
  int m_previous;
};

std::vector<CString> TabTitles(CWnd& w) {
  std::vector<CString> titles;
  CTabCtrl* tab = static_cast<CPropertySheet&>(w).GetTabControl();
  for (int i = 0; i < tab->GetItemCount(); ++i) titles.push_back(tab->GetItemText(i));
  return titles;
}

void SavePicture(CWnd& w, const char* name) {
  const std::string png = (fs::temp_directory_path() / name).string();
  CString why;
  EXPECT_TRUE(AfxSaveWindowPicture(&w, CString(png.c_str()), &why)) << why.ToUtf8();
  std::ofstream(png + ".txt") << AfxSnapshot(&w).ToUtf8();
}

class ConfigSheetTest : public DrainHostFixture {};

}  // namespace

// The host type decides the tabs: the EN 12056, siphonic and material pages in host type 1, else
// the general, EN 12056, rain, siphonic and material pages in this order.
TEST_F(ConfigSheetTest, TabsPerHostType) {
  AwConfigScope settings;
  StartPageScope start;
  const struct {
    int hostType;
    std::vector<CString> tabs;
  } cases[] = {
      {1,
       {TranslateModuleText(L"Entw\u00e4sserung"), TranslateModuleText(L"Druckentw\u00e4sserung"),
        TranslateModuleText(L"Material")}},
      {0,
       {TranslateModuleText(L"Allgemeines"), TranslateModuleText(L"Entw\u00e4sserung"),
        TranslateModuleText(L"Regenspende"), TranslateModuleText(L"Druckentw\u00e4sserung"),
        TranslateModuleText(L"Material")}},
  };
  for (const auto& c : cases) {
    HostTypeScope host(c.hostType);
    CScriptedDriver driver;
    CUserInteractionDriverScope scope(driver);
    std::vector<CString> tabs;
    const int siphonic = static_cast<int>(c.tabs.size()) - 2;
    driver.Do([&](CWnd& w) { tabs = TabTitles(w); })
        .Choose(AFX_IDC_TAB_CONTROL, siphonic)
        .Do([&](CWnd& w) {
          EXPECT_NE(dynamic_cast<C3806ConfigDlg*>(static_cast<CPropertySheet&>(w).GetActivePage()), nullptr);
          if (c.hostType == 0) SavePicture(w, "drainnet-configsheet-siphonic.png");
        })
        .Press(IDCANCEL);
    EXPECT_EQ(OpenAwConfiguration(nullptr), 0);
    EXPECT_EQ(tabs, c.tabs) << c.hostType;
    EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().ToUtf8();
  }
}

// DIN 1986-100 to DIN EN 12056: No keeps everything, Yes sets the slopes 1.0, 1.0, 0.5, 1.0 and
// stores the settings at once; building 3 then K 0.7, so Qww = 0.7 · √3.1 = 1.232 l/s for ΣDU 3.1;
// OK lowers the state from 2 to 1, and ezdxf reads the standard, building and slopes.
TEST_F(ConfigSheetTest, StandardSwitchAndBuildingReachTheDrawing) {
  AwConfigScope settings;
  StartPageScope start;
  settings.config.verfahren = 0;
  settings.config.netState = 2;
  settings.config.saveToDrawing();
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  using P = C12056ConfigDlg;
  int storedAtOnce = -1;
  driver
      .Do([&](CWnd& w) {
        EXPECT_EQ(DlgText(w, P::IDC_GRUND), CString(L"0.5"));
        EXPECT_EQ(DlgText(w, P::IDC_RW_OFFSET), CString(L"17.63"));
        EXPECT_EQ(DlgText(w, P::IDC_K), CString(L"0.5"));
        EXPECT_FALSE(Page(w).GetDlgItem(P::IDC_K)->IsWindowEnabled());
        EXPECT_FALSE(Page(w).GetDlgItem(P::IDC_SNIP)->IsWindowVisible());
        // The five default presets, the one of the stored 9 l flush volume chosen.
        auto* presets = static_cast<CComboBox*>(Page(w).GetDlgItem(P::IDC_WC_PRESET));
        EXPECT_EQ(presets->GetCount(), 5);
        EXPECT_EQ(DlgText(w, P::IDC_WC_PRESET), TranslateModuleText(L"DN 100, Sp\u00fclmenge 9.0 l, DU 2.5 l/s"));
      })
      .Choose(P::IDC_STANDARD, GetAwNormName(1))
      .Answer(IDNO, L"Soll das Verfahren von")
      .Do([&](CWnd& w) {
        EXPECT_EQ(DlgText(w, P::IDC_STANDARD), GetAwNormName(0));
        EXPECT_EQ(DlgText(w, P::IDC_GRUND), CString(L"0.5"));
      })
      .Choose(P::IDC_STANDARD, GetAwNormName(1))
      .Answer(IDYES, L"Soll das Verfahren von")
      .Do([&](CWnd& w) {
        EXPECT_EQ(DlgText(w, P::IDC_GRUND), CString(L"1"));
        EXPECT_EQ(DlgText(w, P::IDC_SAMMEL), CString(L"1"));
        EXPECT_EQ(DlgText(w, P::IDC_RW_CONN), CString(L"0.5"));
        EXPECT_EQ(DlgText(w, P::IDC_RW_OFFSET), CString(L"1"));
        int v = -1;
        cad->getIntVariable(CADWrapper::MODULE_ABWASSER, L"AW_VERFAHREN", v, 0);
        storedAtOnce = v;
      })
      .Choose(P::IDC_BUILDING, GetGebaeudetypName(3, false))
      .Do([&](CWnd& w) { EXPECT_EQ(DlgText(w, P::IDC_K), CString(L"0.7")); })
      .Do([&](CWnd& w) { SavePicture(w, "drainnet-c12056configdlg.png"); })
      .Press(IDOK);
  EXPECT_EQ(OpenAwConfiguration(nullptr), 1);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().ToUtf8();
  EXPECT_EQ(storedAtOnce, 1);
  const C12056Config& c = settings.config;
  EXPECT_EQ(c.verfahren, 1);
  EXPECT_EQ(c.gebaeude, 3);
  EXPECT_EQ(c.netState, 1);
  EXPECT_NEAR(c.getAbflusskennzahl(0) * std::sqrt(3.1), 1.232, 0.0005);
  EXPECT_DOUBLE_EQ(c.gefMinGrund, 1.0);
  EXPECT_DOUBLE_EQ(c.gefMinSaEaRw, 0.5);

  ASSERT_TRUE(saveAndReopen("config.dxf"));
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: the drawing is not read by ezdxf";
  const std::string facts = Output(
      "/usr/bin/python3 -c \"import sys, ezdxf\n"
      "v = ezdxf.readfile(sys.argv[1]).rootdict['Vexaro']\n"
      "for k in ('AW_VERFAHREN', 'AW_GEBAEUDE'):\n"
      "    print(k, [t.value for t in v[k].tags if t.code in (70, 90, 71, 91)][-1])\n"
      "for k in ('AW_GEFMINGRUND', 'AW_GEFMINSAMMEL', 'AW_GEFMIN_SA_EA_RW', 'AW_GEFMIN_FV_RW'):\n"
      "    print(k, [t.value for t in v[k].tags if t.code == 40][0])\n"
      "\" " +
      tempFile("config.dxf"));
  EXPECT_EQ(facts,
            "AW_VERFAHREN 1\nAW_GEBAEUDE 3\nAW_GEFMINGRUND 1.0\nAW_GEFMINSAMMEL 1.0\nAW_GEFMIN_SA_EA_RW 0.5\n"
            "AW_GEFMIN_FV_RW 1.0\n");
}

// Building 12 makes K editable: 2.5 is refused with the range message and kept out, 0.85 taken
// (Qww = 0.85 · √3.1 = 1.497 l/s); a slope of 0.3 is refused; SP 30.13330 shows K 1.0, the SNiP
// buttons, raises a slope of 0.5 as it is and disables the filling fields; Cancel after that
// keeps the standard change that was applied at once but not the later typed values.
TEST_F(ConfigSheetTest, RangesAndStandardRules) {
  AwConfigScope settings;
  StartPageScope start;
  settings.config.verfahren = 1;
  settings.config.gebaeude = 12;
  settings.config.gebaeudeFaktor = 0.5;
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  using P = C12056ConfigDlg;
  driver.Do([&](CWnd& w) { EXPECT_TRUE(Page(w).GetDlgItem(P::IDC_K)->IsWindowEnabled()); })
      .SetText(P::IDC_K, L"2.5")
      .Press(IDOK)
      .Answer(IDOK, L"zwischen 0 und 2")  // on leaving the field
      .Answer(IDOK, L"zwischen 0 und 2")  // on OK
      .SetText(P::IDC_K, L"0.85")
      .SetText(P::IDC_GRUND, L"0.3")
      .Press(IDOK)
      .Answer(IDOK, L"zwischen 0.5 und 10")  // on leaving the field
      .Answer(IDOK, L"zwischen 0.5 und 10")  // on OK
      .SetText(P::IDC_GRUND, L"2")
      .Press(IDOK);
  EXPECT_EQ(OpenAwConfiguration(nullptr), 1);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().ToUtf8();
  EXPECT_DOUBLE_EQ(settings.config.gebaeudeFaktor, 0.85);
  EXPECT_NEAR(settings.config.getAbflusskennzahl(0) * std::sqrt(3.1), 1.497, 0.0005);
  EXPECT_DOUBLE_EQ(settings.config.gefMinGrund, 2.0);

  CScriptedDriver second;
  CUserInteractionDriverScope secondScope(second);
  second.Choose(P::IDC_STANDARD, GetAwNormName(3))
      .Answer(IDYES, L"Soll das Verfahren von")
      .Do([&](CWnd& w) {
        EXPECT_EQ(DlgText(w, P::IDC_K), CString(L"1"));
        EXPECT_FALSE(Page(w).GetDlgItem(P::IDC_K)->IsWindowEnabled());
        EXPECT_TRUE(Page(w).GetDlgItem(P::IDC_SNIP)->IsWindowVisible());
        EXPECT_TRUE(Page(w).GetDlgItem(P::IDC_SNIP_TEMPLATES)->IsWindowVisible());
        for (const int id : {int(P::IDC_FILL_PLUS), int(P::IDC_FILL_SHAFT), int(P::IDC_FILLING), int(P::IDC_1DN)})
          EXPECT_FALSE(Page(w).GetDlgItem(id)->IsWindowEnabled()) << id;
        EXPECT_EQ(DlgText(w, P::IDC_FILLING), CString(L"0.33"));
        EXPECT_EQ(DlgText(w, P::IDC_SAMMEL), CString(L"0.5"));
      })
      .SetText(P::IDC_SAMMEL, L"7")
      .Press(IDCANCEL);
  EXPECT_EQ(OpenAwConfiguration(nullptr), 0);
  EXPECT_EQ(second.Remaining(), 0u) << second.RemainingDescription().ToUtf8();
  EXPECT_EQ(settings.config.verfahren, 3);
  EXPECT_DOUBLE_EQ(settings.config.gefMinSammel, 0.5);
  EXPECT_EQ(settings.config.gef1DnErlaubt, 0);
}

// The slopes after a standard switch, from 0.1 and 0.5 each.
TEST(ConfigSheetRules, SlopesAfterAStandardSwitch) {
  const double offset = std::tan(10.0 * M_PI / 180.0) * 100.0;
  const struct {
    int standard;
    double from, expected[4];
  } cases[] = {
      {0, 0.1, {0.5, 0.5, 0.5, offset}}, {1, 0.1, {1.0, 1.0, 0.5, 1.0}}, {2, 0.1, {1.0, 1.0, 0.5, 1.0}},
      {3, 0.1, {0.2, 0.2, 0.2, 0.2}},    {3, 0.5, {0.5, 0.5, 0.5, 0.5}},
  };
  for (const auto& c : cases) {
    double slopes[4] = {c.from, c.from, c.from, c.from};
    ResetSlopesForStandard(c.standard, slopes);
    for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(slopes[i], c.expected[i]) << c.standard << " " << i;
  }
}

// The general page: only "Beschriftung beim Rechnen aktualisieren" changed lowers the state from
// 3 to 1 (a new calculation, no new capture); a new search radius to 0; the catalogue "USER"
// unchecks and disables "Material bei jedem Rechnen ermitteln" and OK stores 0; turning the
// length factor off shows 1 and stores 1; a factor of 0 is refused. Enter in an edit moves the
// focus on and keeps the sheet open; the sheet opens again on the page active at OK.
TEST_F(ConfigSheetTest, GeneralPageStatesEnterAndRememberedPage) {
  HostTypeScope host(0);
  AwConfigScope settings;
  StartPageScope start;
  AwConfigStartPage() = 0;
  using G = CCommonConfigDlg;
  C12056Config& c = settings.config;
  c.catalogueKey = L"USER";
  c.alwaysRecalcMat = 1;
  c.lFaktor = 1.5;
  {
    c.netState = 3;
    CScriptedDriver driver;
    CUserInteractionDriverScope scope(driver);
    HWND before = nullptr, after = nullptr;
    driver
        .Do([&](CWnd& w) {
          EXPECT_EQ(DlgText(w, G::IDC_SYM), TranslateModuleText(L"<Automatische Auswahl>"));
          EXPECT_EQ(static_cast<CButton*>(Page(w).GetDlgItem(G::IDC_RECALC_MAT))->GetCheck(), BST_UNCHECKED);
          EXPECT_FALSE(Page(w).GetDlgItem(G::IDC_RECALC_MAT)->IsWindowEnabled());
          EXPECT_EQ(DlgText(w, G::IDC_LFACTOR), CString(L"1.5"));
          SavePicture(w, "drainnet-ccommonconfigdlg.png");
        })
        .Uncheck(G::IDC_LABELS)
        .SetText(G::IDC_HFACTOR, L"0")
        .Press(IDOK)
        .Answer(IDOK, L"zwischen 0.001 und 1000")  // on leaving the field
        .Answer(IDOK, L"zwischen 0.001 und 1000")  // on OK
        .SetText(G::IDC_HFACTOR, L"2")
        .Uncheck(G::IDC_LENGTHS)
        .Do([&](CWnd& w) {
          EXPECT_EQ(DlgText(w, G::IDC_LFACTOR), CString(L"1"));
          EXPECT_FALSE(Page(w).GetDlgItem(G::IDC_LFACTOR)->IsWindowEnabled());
          CWnd* radius = Page(w).GetDlgItem(G::IDC_RADIUS);
          radius->SetFocus();
          before = radius->m_hWnd;
        })
        .Key(VK_RETURN)
        .Do([&](CWnd&) { after = ::GetFocus(); })
        .Choose(AFX_IDC_TAB_CONTROL, 1)
        .Do([&](CWnd& w) { SavePicture(w, "drainnet-configsheet-en12056.png"); })
        .Press(IDOK);
    EXPECT_EQ(OpenAwConfiguration(nullptr), 1);
    EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().ToUtf8();
    EXPECT_NE(after, before);
    EXPECT_NE(after, nullptr);
    EXPECT_EQ(c.netState, 1);
    EXPECT_EQ(c.updateLabels, 0);
    EXPECT_EQ(c.alwaysRecalcMat, 0);
    EXPECT_EQ(c.laengen, 0);
    EXPECT_DOUBLE_EQ(c.lFaktor, 1.0);
    EXPECT_DOUBLE_EQ(c.hFaktor, 2.0);
    EXPECT_EQ(AwConfigStartPage(), 1);
  }
  {
    c.netState = 3;
    CScriptedDriver driver;
    CUserInteractionDriverScope scope(driver);
    int opened = -1;
    driver.Do([&](CWnd& w) { opened = static_cast<CPropertySheet&>(w).GetActiveIndex(); })
        .Choose(AFX_IDC_TAB_CONTROL, 0)
        .SetText(G::IDC_RADIUS, L"5")
        .Choose(AFX_IDC_TAB_CONTROL, 2)
        .Do([&](CWnd& w) { SavePicture(w, "drainnet-configsheet-rain.png"); })
        .Press(IDCANCEL);
    EXPECT_EQ(OpenAwConfiguration(nullptr), 0);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(AwConfigStartPage(), 1);  // Cancel keeps the remembered page
    EXPECT_EQ(c.netState, 3);
    EXPECT_DOUBLE_EQ(c.searchRadius, 1.0);
  }
  {
    CScriptedDriver driver;
    CUserInteractionDriverScope scope(driver);
    driver.Choose(AFX_IDC_TAB_CONTROL, 0).SetText(G::IDC_RADIUS, L"5").Press(IDOK);
    EXPECT_EQ(OpenAwConfiguration(nullptr), 1);
    EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().ToUtf8();
    EXPECT_EQ(c.netState, 0);
    EXPECT_DOUBLE_EQ(c.searchRadius, 5.0);
    EXPECT_EQ(AwConfigStartPage(), 0);
  }
}

// The material page: a tolerance of 141 mm shows the chamfer 141/√2 = 99.7 as "100"; 500 is
// refused, 0 accepted; under the catalogue "LORO" a stored limit of 1200 shows no entry and is
// written back unchanged, one of 1500 shows "1500 mm" and choosing "keine Begrenzung" stores 0;
// under another catalogue the list is hidden; the layer typed reaches LAYER_AW_FIX.
TEST_F(ConfigSheetTest, MaterialPage) {
  AwConfigScope settings;
  StartPageScope start;
  // The material page is the last one.
  AwConfigStartPage() = cad->getHostKind() == HostKind::Editorless ? 2 : 4;
  using M = CMaterialConfigDlg;
  C12056Config& c = settings.config;
  const struct {
    const wchar_t* catalogue;
    int stored;
    const wchar_t* shown;  // null: the list hidden
    const wchar_t* choose;
    int expected;
  } cases[] = {
      {L"LORO", 1200, L"", nullptr, 1200},
      {L"LORO", 1500, L"1500 mm", L"keine Begrenzung", 0},
      {L"USER", 1200, nullptr, nullptr, 1200},
  };
  for (const auto& k : cases) {
    c.catalogueKey = k.catalogue;
    c.maxPassLength = k.stored;
    c.faseOhneRohr = 141.0;
    CScriptedDriver driver;
    CUserInteractionDriverScope scope(driver);
    driver.Do([&](CWnd& w) {
      EXPECT_EQ(DlgText(w, M::IDC_CHAMFER), CString(L"mm    (ca. 100 mm Fase)"));
      EXPECT_EQ(Page(w).GetDlgItem(M::IDC_PIECE_LENGTH)->IsWindowVisible() != FALSE, k.shown != nullptr);
      if (k.shown) {
        EXPECT_EQ(DlgText(w, M::IDC_PIECE_LENGTH), CString(k.shown));
      }
    });
    if (k.choose) driver.Choose(M::IDC_PIECE_LENGTH, TranslateModuleText(k.choose));
    driver.SetText(M::IDC_TOLERANCE, L"500")
        .Press(IDOK)
        .Answer(IDOK, L"zwischen 0 und 400")  // on leaving the field
        .Answer(IDOK, L"zwischen 0 und 400")  // on OK
        .SetText(M::IDC_TOLERANCE, L"0")
        .SetText(M::IDC_LAYER, L"Befestigung")
        .Do([&](CWnd& w) { SavePicture(w, "drainnet-cmaterialconfigdlg.png"); })
        .Press(IDOK);
    EXPECT_EQ(OpenAwConfiguration(nullptr), 1);
    EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().ToUtf8();
    EXPECT_EQ(c.maxPassLength, k.expected) << k.catalogue << " " << k.stored;
    EXPECT_DOUBLE_EQ(c.faseOhneRohr, 0.0);
    CString layer;
    cad->getStringVariable(CADWrapper::MODULE_ABWASSER, L"LAYER_AW_FIX", layer, 0);
    EXPECT_EQ(layer, CString(L"Befestigung"));
  }
}

// The single layer choice: a name that is no layer shows in the edit with no list entry chosen
// and OK returns it; choosing the layer "0" takes it; an empty edit without a chosen entry ends
// with Cancel.
TEST_F(ConfigSheetTest, SingleLayerChoice) {
  using L = CLayerDialogSingle;
  {
    CScriptedDriver driver;
    CUserInteractionDriverScope scope(driver);
    driver.ExpectDialog(L::IDD)
        .Do([&](CWnd& w) {
          CString name;
          w.GetDlgItemText(L::IDC_NAME, name);
          EXPECT_EQ(name, CString(L"Fehlt"));
          EXPECT_EQ(static_cast<CListBox*>(w.GetDlgItem(L::IDC_LAYERS))->GetCurSel(), -1);
          EXPECT_GE(static_cast<CListBox*>(w.GetDlgItem(L::IDC_LAYERS))->FindStringExact(-1, L"0"), 0);
          EXPECT_EQ(DialogEx::GetHelpID(&w), 0x1f6e0000u);
        })
        .Press(IDOK);
    CLayerDialogSingle dialog(nullptr, L"Fehlt");
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.chosen, CString(L"Fehlt"));
  }
  {
    CScriptedDriver driver;
    CUserInteractionDriverScope scope(driver);
    driver.ExpectDialog(L::IDD).Choose(L::IDC_LAYERS, L"0").Press(IDOK);
    CLayerDialogSingle dialog(nullptr, L"Fehlt");
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.chosen, CString(L"0"));
  }
  {
    CScriptedDriver driver;
    CUserInteractionDriverScope scope(driver);
    driver.ExpectDialog(L::IDD).SetText(L::IDC_NAME, L"").Press(IDOK);
    CLayerDialogSingle dialog(nullptr, L"Fehlt");
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.chosen, CString(L"Fehlt"));
  }
}

// "Alle Abzweige haben einen Innenradius" asks before it changes the captured branches: No
// leaves them, Yes gives tees and crosses the flag (a bend between them is passed over); without a
// captured network nothing is asked.
TEST_F(ConfigSheetTest, BranchFlagReachesTheCapturedBranches) {
  AwConfigScope settings;
  StartPageScope start;
  AwConfigStartPage() = 0;
  using P = C12056ConfigDlg;
  vxNetBauteilPool*& pool = ModuleComponentPool();
  vxNetBauteilPool* const previous = pool;
  vxNetBauteilPool captured;
  auto* tee = new Abzweig(CString());
  auto* cross = new Doppelabzweig(CString());
  auto* bend = new Bogen(CString());
  captured.addBauteil(tee);
  captured.addBauteil(cross);
  captured.addBauteil(bend);
  pool = &captured;
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  int afterNo = -1;
  driver.Check(P::IDC_BRANCH)
      .Answer(IDNO, L"Sollen alle Abzweige")
      .Do([&](CWnd&) { afterNo = tee->getInnenradius(); })
      .Uncheck(P::IDC_BRANCH)
      .Answer(IDNO, L"Sollen alle Abzweige")
      .Check(P::IDC_BRANCH)
      .Answer(IDYES, L"Sollen alle Abzweige")
      .Press(IDOK);
  EXPECT_EQ(OpenAwConfiguration(nullptr), 1);
  pool = previous;
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().ToUtf8();
  EXPECT_EQ(afterNo, 0);
  EXPECT_EQ(tee->getInnenradius(), 1);
  EXPECT_EQ(cross->getInnenradius(), 1);
  EXPECT_EQ(settings.config.abzweigTyp, 1);

  pool = nullptr;
  CScriptedDriver quiet;
  CUserInteractionDriverScope quietScope(quiet);
  quiet.Uncheck(P::IDC_BRANCH).Press(IDOK);
  EXPECT_EQ(OpenAwConfiguration(nullptr), 1);
  pool = previous;
  EXPECT_EQ(quiet.Remaining(), 0u) << quiet.RemainingDescription().ToUtf8();
  EXPECT_EQ(settings.config.abzweigTyp, 0);
}

// Choosing the 6 l preset with the captured WCs: Yes sets the WC whose own presets hold it (its
// entered values cleared, the preset its default) and passes over the one whose presets lack it,
// reported as 1 of 2 WCs with DU in l/s and the note on flush valves; a kitchen sink is no WC.
// With "Werte verfahrensunabhängig zuweisen" both WCs take the values as entered ones.
class ConfigSheetWcTest : public DrainHostFixture {
 protected:
  void SetUp() override {
    ShutdownModule();
    DrainHostFixture::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_EQ(InitializeModule(false), 1);
    ASSERT_EQ(OnDrawingActivated(nullptr), 1);
  }
  void TearDown() override {
    ShutdownModule();
    DrainHostFixture::TearDown();
  }
};

TEST_F(ConfigSheetWcTest, WcPresetReachesTheCapturedWcs) {
  AwConfigScope settings;
  StartPageScope start;
  AwConfigStartPage() = 0;
  using P = C12056ConfigDlg;
  vxNetBauteilPool*& pool = ModuleComponentPool();
  vxNetBauteilPool* const previous = pool;
  vxNetBauteilPool captured;
  auto* fits = new Verbraucher(addLine(0));
  auto* lacks = new Verbraucher(addLine(2));
  auto* sink = new Verbraucher(addLine(4));
  vxNetTecManager* tec = GetTecManager();
  ASSERT_NE(tec, nullptr);
  ASSERT_TRUE(tec->loadFiles());
  vxNetTecFile* file = tec->findTecFile(L"Sanitaer");
  ASSERT_NE(file, nullptr);
  ASSERT_TRUE(fits->setTecData(file->findNumber(L"3030")));
  ASSERT_TRUE(lacks->setTecData(file->findNumber(L"3030")));
  ASSERT_TRUE(sink->setTecData(file->findNumber(L"3027")));
  ASSERT_EQ(fits->getWcCount(), 1);
  ASSERT_EQ(sink->getWcCount(), 0);
  fits->getPresets().RemoveAll();
  fits->getPresets().Add({6.0, 2.0, 0.0, 80});
  lacks->getPresets().RemoveAll();
  lacks->getPresets().Add({9.0, 2.5, 0.0, 100});
  fits->setEnteredDU(3.0f);
  for (Verbraucher* v : {fits, lacks, sink}) captured.addBauteil(v);
  pool = &captured;
  const CString six = TranslateModuleText(L"DN  80, Sp\u00fclmenge 6.0 l, DU 2.0 l/s");
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  driver.Choose(P::IDC_WC_PRESET, six)
      .Answer(IDYES, L"Sollen alle WCs")
      .Answer(IDOK,
              L"Es wurden 1 von insgesamt 2 WCs auf die Vorgabe mit 6.0 l Sp\u00fclmenge, einen Durchfluss von "
              L"2.0 l/s und eine Nennweite von 80 eingestellt.\nHinweis: Drucksp\u00fcler")
      .Check(P::IDC_WC_ASSIGN)
      .Choose(P::IDC_WC_PRESET, six)
      .Answer(IDYES, L"ist aktiviert")
      .Answer(IDOK, L"Es wurden 2 von insgesamt 2 WCs auf 6.0 l Sp\u00fclmenge")
      .Press(IDOK);
  const int result = OpenAwConfiguration(nullptr);
  pool = previous;
  EXPECT_EQ(result, 1);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().ToUtf8();
  EXPECT_DOUBLE_EQ(fits->getDefaults().spuelmenge, 6.0);
  EXPECT_FLOAT_EQ(fits->getEnteredSpuelmenge(), 6.0f);
  EXPECT_FLOAT_EQ(lacks->getEnteredDU(), 2.0f);
  EXPECT_EQ(lacks->getEnteredDN(), 80);
  EXPECT_DOUBLE_EQ(settings.config.spuelmenge, 6.0);
  EXPECT_EQ(settings.config.vorgWcDn, 80);
  EXPECT_EQ(settings.config.vorgWcZuweisung, 1);
}

// A layer button opens the layer choice for its variable: Cancel changes nothing; OK with the
// automatic choice stores the empty text, forces a new capture and shows "<Automatische
// Auswahl>" again, here after a variable that held two layers ("<Variiert>").
TEST_F(ConfigSheetTest, GeneralPageLayerButtons) {
  HostTypeScope host(0);
  AwConfigScope settings;
  StartPageScope start;
  AwConfigStartPage() = 0;
  using G = CCommonConfigDlg;
  cad->storeStringVariable(CADWrapper::MODULE_ABWASSER, L"LAYER_AW_SW", L"A;B", 0);
  cad->storeStringVariable(CADWrapper::MODULE_ABWASSER, L"LAYER_AW_SWL", L"LUEFTUNG", 0);
  settings.config.netState = 2;
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  driver
      .Do([&](CWnd& w) {
        EXPECT_EQ(DlgText(w, G::IDC_SW), TranslateModuleText(L"<Variiert>"));
        EXPECT_EQ(DlgText(w, G::IDC_SWL), CString(L"LUEFTUNG"));
      })
      .Press(G::IDC_SW_BUTTON)
      .ExpectDialog(kAwLayersTemplate)
      .Press(IDCANCEL)
      .Do([&](CWnd&) { EXPECT_EQ(settings.config.netState, 2); })
      .Press(G::IDC_SW_BUTTON)
      .ExpectDialog(kAwLayersTemplate)
      .Press(IDOK)
      .Do([&](CWnd& w) {
        EXPECT_EQ(settings.config.netState, 0);
        EXPECT_EQ(DlgText(w, G::IDC_SW), TranslateModuleText(L"<Automatische Auswahl>"));
      })
      .Press(IDCANCEL);
  EXPECT_EQ(OpenAwConfiguration(nullptr), 0);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().ToUtf8();
  CString value = L"?";
  cad->getStringVariable(CADWrapper::MODULE_ABWASSER, L"LAYER_AW_SW", value, 0);
  EXPECT_EQ(value, CString());
}

// "Bauteile auswählen <" switches "Alle Bauteile erfassen" off at once, takes the picked handles
// as the component selection ("2 Elemente") and forces a new capture; a cancelled pick leaves
// "Keine Bauteile" and an empty selection. Both stay after Cancel.
TEST_F(ConfigSheetTest, GeneralPagePicksTheComponentSelection) {
  HostTypeScope host(0);
  AwConfigScope settings;
  StartPageScope start;
  AwConfigStartPage() = 0;
  using G = CCommonConfigDlg;
  C12056Config& c = settings.config;
  c.takeAll = 1;
  c.netState = 2;
  const CString a = addLine(0), b = addLine(5);
  CString picked, cancelled;
  bool pickEnabled = true;
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  driver.Do([&](CWnd& w) { pickEnabled = Page(w).GetDlgItem(G::IDC_PICK)->IsWindowEnabled() != FALSE; })
      .Check(G::IDC_ALL, FALSE)
      .Press(G::IDC_PICK)
      .PickObjects({a, b})
      .Do([&](CWnd& w) { picked = DlgText(w, G::IDC_COUNT); })
      .Press(IDCANCEL);
  EXPECT_EQ(OpenAwConfiguration(nullptr), 0);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().ToUtf8();
  EXPECT_FALSE(pickEnabled);
  EXPECT_EQ(picked, FormatText(TranslateModuleText(L"%ld Elemente"), 2L));
  EXPECT_EQ(c.takeAll, 0);
  EXPECT_EQ(c.selection.GetSize(), 2);
  EXPECT_EQ(c.netState, 0);

  driver.Press(G::IDC_PICK).CancelPick().Do([&](CWnd& w) { cancelled = DlgText(w, G::IDC_COUNT); }).Press(IDCANCEL);
  EXPECT_EQ(OpenAwConfiguration(nullptr), 0);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().ToUtf8();
  EXPECT_EQ(cancelled, TranslateModuleText(L"Keine Bauteile"));
  EXPECT_EQ(c.selection.GetSize(), 0);
}

// The WC presets come from the standard's technical data when a file of its key is shipped (here
// EN12056.tec in the picture folder): the records "S_76" and "EN806_77" of a store whose EN12056
// file holds them give their flush volumes, DU and DN, one preset each (the repeated one once),
// the stored 9 l one chosen; ÖNORM B 2501 has no such file: the five defaults.
TEST_F(ConfigSheetWcTest, WcPresetsFromTheStandardsTechnicalData) {
  AwConfigScope settings;
  StartPageScope start;
  AwConfigStartPage() = 0;
  using P = C12056ConfigDlg;
  const std::filesystem::path folder = std::filesystem::path(tempFile("tec"));
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "EN12056.tec", std::ios::binary)
      << "#HER Test\r\n#VER 1\r\n\r\n#NUM S_76\r\n#BEZ WC Vorgabe\r\n#TYP Entwaesserungsgegenstand\r\n#BLK X_WC*\r\n"
         "#SPM 6:9\r\n#DUW 2.0:2.5\r\n#BDN 80:100\r\n#END\r\n\r\n#NUM EN806_77\r\n#BEZ WC Vorgabe 2\r\n"
         "#TYP Entwaesserungsgegenstand\r\n#BLK X_WD*\r\n#SPM 4.5:9\r\n#DUW 1.8:2.5\r\n#BDN 80:100\r\n#END\r\n";
  vxNetTecManager::Setup setup;
  setup.supportFolder = AfxWindowsPath(folder.string()) + L"\\";
  setup.netCode = L"AW";
  setup.typeFromName = GetBauteilTypeFromName;
  SetTecManager(std::make_unique<vxNetTecManager>(setup));
  const struct {
    int standard;
    std::vector<CString> presets;
  } cases[] = {
      {1,
       {L"DN  80, Sp\u00fclmenge 6.0 l, DU 2.0 l/s", L"DN 100, Sp\u00fclmenge 9.0 l, DU 2.5 l/s",
        L"DN  80, Sp\u00fclmenge 4.5 l, DU 1.8 l/s"}},
      {2,
       {L"DN  80, Sp\u00fclmenge 4.0 l, DU 1.8 l/s", L"DN  80, Sp\u00fclmenge 4.5 l, DU 1.8 l/s",
        L"DN  80, Sp\u00fclmenge 6.0 l, DU 2.0 l/s", L"DN  80, Sp\u00fclmenge 7.5 l, DU 2.0 l/s",
        L"DN 100, Sp\u00fclmenge 9.0 l, DU 2.5 l/s"}},
  };
  for (const auto& c : cases) {
    settings.config.verfahren = c.standard;
    std::vector<CString> shown;
    CString chosen;
    CScriptedDriver driver;
    CUserInteractionDriverScope scope(driver);
    driver
        .Do([&](CWnd& w) {
          auto* box = static_cast<CComboBox*>(Page(w).GetDlgItem(P::IDC_WC_PRESET));
          for (int i = 0; i < box->GetCount(); ++i) {
            CString text;
            box->GetLBText(i, text);
            shown.push_back(text);
          }
          chosen = DlgText(w, P::IDC_WC_PRESET);
        })
        .Press(IDCANCEL);
    EXPECT_EQ(OpenAwConfiguration(nullptr), 0);
    EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().ToUtf8();
    std::vector<CString> expected;
    for (const CString& e : c.presets) expected.push_back(TranslateModuleText(e));
    EXPECT_EQ(shown, expected) << c.standard;
    EXPECT_EQ(chosen, TranslateModuleText(L"DN 100, Sp\u00fclmenge 9.0 l, DU 2.5 l/s")) << c.standard;
  }
}

// "Pfeil...": the marker-arrow dialog opens with the drawing's settings; OK stores the size typed
// at once (it stays after Cancel of the sheet); Cancel in the arrow dialog keeps it.
TEST_F(ConfigSheetTest, GeneralPageArrowSettings) {
  HostTypeScope host(0);
  AwConfigScope settings;
  StartPageScope start;
  AwConfigStartPage() = 0;
  const CPfeilSettings saved = GetPfeilSettings();
  cad->storeIntVariable(CADWrapper::MODULE_ABWASSER, L"PFEILGROESSE", 25, 1);
  CString shown, afterCancel;
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  driver.Press(CCommonConfigDlg::IDC_ARROW)
      .ExpectDialog(kAwArrowTemplate)
      .Do([&](CWnd& w) { w.GetDlgItemText(kAwArrowSize, shown); })
      .SetText(kAwArrowSize, L"30")
      .Press(IDOK)
      .In(0)
      .Press(CCommonConfigDlg::IDC_ARROW)
      .ExpectDialog(kAwArrowTemplate)
      .SetText(kAwArrowSize, L"40")
      .Press(IDCANCEL)
      .In(0)
      .Press(IDCANCEL);
  EXPECT_EQ(OpenAwConfiguration(nullptr), 0);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().ToUtf8();
  int size = 0;
  cad->getIntVariable(CADWrapper::MODULE_ABWASSER, L"PFEILGROESSE", size, 1);
  GetPfeilSettings() = saved;
  EXPECT_EQ(shown, CString(L"25"));
  EXPECT_EQ(size, 30);
}

// "Texte..." offers (preselects in its automatic choice) the default layers of the captured
// network's text layer group.
TEST_F(ConfigSheetWcTest, TextLayerButtonOffersTheNetworksTextLayers) {
  HostTypeScope host(0);
  AwConfigScope settings;
  StartPageScope start;
  AwConfigStartPage() = 0;
  openHouse();
  ASSERT_FALSE(HasFatalFailure());
  settings.config.takeAll = 1;
  ASSERT_TRUE(CaptureNetwork());
  vxNetLayerGruppe* texts = GetNetContainer()->findLayerGruppe(L"Texte");
  ASSERT_NE(texts, nullptr);
  CStringList defaults;
  defaults.AddTail(L"EG__S__SYMBOLE_SW");
  texts->setDefaultLayers(defaults);
  CString offered;
  CScriptedDriver driver;
  CUserInteractionDriverScope scope(driver);
  driver.Press(CCommonConfigDlg::IDC_TEXT_BUTTON)
      .ExpectDialog(kAwLayersTemplate)
      .Do([&](CWnd& w) {
        auto* list = static_cast<CListBox*>(w.GetDlgItem(kAwLayersList));
        for (int i = 0; list && i < list->GetCount(); ++i) {
          CString layer;
          list->GetText(i, layer);
          if (list->GetSel(i) > 0) offered += layer + L";";
        }
      })
      .Press(IDCANCEL)
      .In(0)
      .Press(IDCANCEL);
  EXPECT_EQ(OpenAwConfiguration(nullptr), 0);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().ToUtf8();
  EXPECT_EQ(offered, CString(L"EG__S__SYMBOLE_SW;"));
}
