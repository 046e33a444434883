// The configuration dialog on the calculated house, scripted as a user works it: rule-set switches
// with their hints and defaults, the velocity limits by friction law, the fixed gas values of TRGI
// 2008, OK writing the variables (ezdxf reads them back) and Cancel restoring the records; the
// page states of the expanding dialogs; the gas property table with its files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include <afx/path.h>
#include <afx/ui/driver.h>
#include <corebase/BetaCode.h>
#include <corebase/ProNode.h>
#include <corebase/VexaroVarsMgr.h>
#include <draw2d/CairoBackend.h>
#include <gridlib/VxGridCtrl.h>

#include "GasHostFixture.h"
#include "ShellOutput.h"
#include "ForwardingCadWrapper.h"
#include "gaspipe/GasCalc.h"
#include "gaspipe/GasBauteilDialogs.h"
#include "gaspipe/GasCapture.h"
#include "gaspipe/GasEntry.h"
#include "gaspipe/GasKonfigDialogs.h"
#include "netmodel/vxGasArmaturen.h"
#include "netmodel/vxGasBauteile.h"
#include "netmodel/vxGasNetContainer.h"
#include "netmodel/vxGasTeilnetz.h"
#include "netmodel/vxGasTeilstrecke.h"

namespace {

using Calc = GasKonfigBerechnungDialog;
using Capture = GasKonfigErfassungDialog;
constexpr CADWrapper::enModuletype kGasModuleNumber = CADWrapper::MODULE_GAS;

class KonfigHost : public ForwardingCadWrapper {
 public:
  using ForwardingCadWrapper::ForwardingCadWrapper;
  int getHostType() override { return kind; }
  int kind = 0;
};

CString Text(CWnd& w, UINT id) {
  CString text;
  if (CWnd* c = w.GetDlgItem(id)) c->GetWindowText(text);
  return text;
}
// The control anywhere below the dialog (the pages are child dialogs).
CWnd* Find(CWnd& w, UINT id) {
  if (CWnd* c = w.GetDlgItem(id)) return c;
  for (CWnd* child = w.GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT))
    if (CWnd* c = Find(*child, id)) return c;
  return nullptr;
}
double Number(CWnd& w, UINT id) {
  CString text;
  if (CWnd* c = Find(w, id)) c->GetWindowText(text);
  return _wtof(text);
}
std::string Narrow(const CString& text) { return std::string(CStringA(text).GetString()); }
bool HaveEzdxf() { return std::system("/usr/bin/python3 -c 'import ezdxf' 2>/dev/null") == 0; }
bool HavePil() { return std::system("/usr/bin/python3 -c 'import PIL' 2>/dev/null") == 0; }

std::string PictureDir(const std::string& fallback) {
  const char* dir = std::getenv("VX_PICTURE_DIR");
  return dir && *dir ? std::string(dir) : fallback;
}

// PIL opens the picture; its size.
std::string PictureSize(const std::string& png) {
  return Output(
      "/usr/bin/python3 -c \"import sys; from PIL import Image; im = Image.open(sys.argv[1]); "
      "print(im.size[0] > 100 and im.size[1] > 100)\" '" +
      png + "'");
}

std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

class GasKonfig : public GasHostFixture {
 protected:
  void SetUp() override {
    ReleaseModule();
    m_scope = std::make_unique<CUserInteractionDriverScope>(driver);
    GasHostFixture::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(openDrawing(std::string(VX_FIXTURES_DIR) + "/gas_house.dxf"));
    ASSERT_TRUE(InitializeModule(false));
    vxNetContainer::setMappingDialogAllowed(false);
    ASSERT_TRUE(CaptureGasNetwork());
    gas().calculate();
    ASSERT_GE(gas().getNetState(), 10);
    m_host = std::make_unique<KonfigHost>(cad);
    CadInterface::Set(m_host.get());
    m_folder = tempFile("stoffwerte");
    std::filesystem::create_directories(m_folder);
    SetStoffwerteFolder(AfxWindowsPath(m_folder));
    m_hadPin = CVexaroVarsMgr::get(L"EXDIALOG_PIN", m_pin, 0);
    closePages();
  }
  // Every component page starts closed.
  void closePages() {
    for (const wchar_t* v : vxBauteilExDialog::kPageVariables)
      if (!cad->storeIntVariable(kGasModuleNumber, v, 0, 0)) cad->defineIntVariable(kGasModuleNumber, v, 0, 0);
  }
  void TearDown() override {
    if (cad) closePages();
    CVexaroVarsMgr::remove(L"EXDIALOG_PIN");
    if (m_hadPin) CVexaroVarsMgr::set(L"EXDIALOG_PIN", m_pin, 0);
    SetStoffwerteFolder(CString());
    vxNetContainer::setMappingDialogAllowed(true);
    if (m_host) CadInterface::Set(cad);
    ReleaseModule();
    GetNetApplication()->deleteContainers();
    GasHostFixture::TearDown();
    m_scope.reset();
  }
  vxGasNetContainer& gas() { return *GetGasNetContainer(); }
  std::string file(const char* name) const { return m_folder + "/" + name; }

  CScriptedDriver driver;
  std::unique_ptr<CUserInteractionDriverScope> m_scope;
  std::unique_ptr<KonfigHost> m_host;
  std::string m_folder;

 private:
  bool m_hadPin = false;
  int m_pin = 1;
};

// ---- the calculation page

// Each switch applies the new rule set's defaults (zulässiger Druckverlust 300/250/300/200/500/300 Pa
// for rule sets 0 to 5) and gives the hint of the Part's three cases only.
TEST_F(GasKonfig, RuleSetSwitchesShowTheirHintsAndApplyTheDefaults) {
  const struct Case {
    int from, to;
    const wchar_t* hint;  // a part of the hint, null: none
    double zulDp;
  } cases[] = {
      {kGasTrgi2018, kGasTrgi2008, L"veraltete Verfahren TRGI 2008", 300},
      {kGasTrf2012, kGasTrgi2008, nullptr, 300},
      {kGasTrgi2018, kGasTrf1996, L"veraltete Verfahren TRF 1996", 250},
      {kGasFrei, kGasTrf1996, L"TRF 1996", 250},
      {kGasTrgi2008, kGasTrgi2018, L"Erweiterung der Zählergrößen", 300},
      {kGasTrf2012, kGasTrgi2018, nullptr, 300},
      {kGasTrgi2018, kGasFrei, nullptr, 300},
      {kGasTrgi2018, kGasOevgw, nullptr, 200},
      {kGasTrgi2018, kGasTrf2012, nullptr, 500},
  };
  for (const Case& c : cases) {
    gas().settings().verfahren = c.from;
    gas().settings().applyVerfahrenDefaults();
    gas().settings().zulDp = 123;
    driver.ExpectDialog(vxKonfigExDialog::IDD).Choose(Calc::IDC_RULE_SET, GetGasProcedureName(c.to, true));
    if (c.hint) driver.Answer(IDOK, c.hint);
    driver
        .Do([&](CWnd& w) {
          EXPECT_EQ(Number(w, Calc::IDC_ZULDP), c.zulDp) << c.from << " -> " << c.to;
          CString fluid;
          Find(w, Calc::IDC_FLUID)->GetWindowText(fluid);
          EXPECT_FALSE(fluid.IsEmpty());
        })
        .Press(IDCANCEL);
    EXPECT_EQ(ShowGasConfigurationDialog(nullptr), IDCANCEL);
    EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
    EXPECT_EQ(gas().settings().verfahren, c.from);  // Cancel: the record as it was
    EXPECT_EQ(gas().settings().zulDp, 123.0);
  }
}

// 0 … 15 m/s, 0 … 20 m/s under Renouard (TRF 2012 lets the friction law be chosen).
TEST_F(GasKonfig, VelocityLimitFollowsTheFrictionLaw) {
  const struct Case {
    UINT law;
    const wchar_t* velocity;
    bool taken;
  } cases[] = {
      {Calc::IDC_LAMBDA_RENOUARD, L"18", true},    {Calc::IDC_LAMBDA_RENOUARD, L"21", false},
      {Calc::IDC_LAMBDA_FIRST, L"16", false},      {Calc::IDC_LAMBDA_FIRST, L"15", true},
      {Calc::IDC_LAMBDA_FIRST, L"schnell", false},
  };
  for (const Case& c : cases) {
    gas().settings().verfahren = kGasTrf2012;
    gas().settings().applyVerfahrenDefaults();
    gas().settings().useWMax = 1;
    driver.ExpectDialog(vxKonfigExDialog::IDD).Check(c.law).SetText(Calc::IDC_WMAX, c.velocity).Press(IDOK);
    if (!c.taken) driver.Answer(IDOK).Press(IDCANCEL);
    const INT_PTR result = ShowGasConfigurationDialog(nullptr);
    EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
    EXPECT_EQ(result, c.taken ? IDOK : IDCANCEL) << Narrow(c.velocity);
    if (c.taken) {
      EXPECT_EQ(gas().settings().wMax, _wtof(c.velocity));
      EXPECT_EQ(gas().settings().lambdaModell, c.law == Calc::IDC_LAMBDA_RENOUARD ? 3 : 0);
    }
  }
}

// TRGI 2008 shows its operating values whatever the record holds, and takes nothing back.
TEST_F(GasKonfig, TrgiTwoThousandEightShowsItsFixedGasValues) {
  gas().settings().verfahren = kGasTrgi2008;
  gas().settings().normDichte = 1.5;
  gas().settings().viskositaet = 2e-5;
  gas().settings().normHeizwert = 9.9;
  driver.ExpectDialog(vxKonfigExDialog::IDD)
      .Do([&](CWnd& w) {
        EXPECT_EQ(Number(w, Calc::IDC_DENSITY), 0.784);
        EXPECT_EQ(Number(w, Calc::IDC_VISCOSITY), 14.9);
        EXPECT_EQ(Number(w, Calc::IDC_HEATING_VALUE), 8.6);
        EXPECT_FALSE(Find(w, Calc::IDC_GAS_TABLE)->IsWindowEnabled());
        EXPECT_EQ(Text(*Find(w, Calc::IDC_DENSITY)->GetParent(), Calc::IDC_DENSITY_LABEL), CString(L"Betriebsdichte"));
        for (UINT id : {Calc::IDC_DENSITY, Calc::IDC_VISCOSITY, Calc::IDC_HEATING_VALUE})
          EXPECT_NE(Find(w, id)->GetStyle() & ES_READONLY, 0u) << id;
      })
      .Press(IDOK);
  EXPECT_EQ(ShowGasConfigurationDialog(nullptr), IDOK);
  EXPECT_EQ(gas().settings().normDichte, 1.5);
  EXPECT_EQ(gas().settings().viskositaet, 2e-5);
  EXPECT_EQ(gas().settings().normHeizwert, 9.9);
}

// OK stores the records, drops the calculated state to 6 and writes the variables into the
// drawing; ezdxf reads them from the saved file.
TEST_F(GasKonfig, OkWritesTheVariablesIntoTheDrawing) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
  driver.ExpectDialog(vxKonfigExDialog::IDD)
      .SetText(Calc::IDC_ZULDP, L"275.5")
      .SetText(Capture::IDC_RADIUS, L"2.5")
      .Check(Capture::IDC_LENGTHS)
      .SetText(Capture::IDC_LENGTH_FACTOR, L"1.25")
      .Press(IDOK);
  ASSERT_EQ(RunGasConfigurationCommand(nullptr), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(gas().getNetState(), 6);
  EXPECT_EQ(gas().settings().zulDp, 275.5);
  EXPECT_EQ(gas().getDistance(), 2.5);
  ASSERT_TRUE(HostBridgeInterface::saveDbToDwg(L"fixture", AfxWindowsPath(tempFile("konfig.dxf"))));
  const std::string facts = Output(
      "/usr/bin/python3 -c \"import sys, ezdxf\n"
      "d = ezdxf.readfile(sys.argv[1])\n"
      "v = d.rootdict['Vexaro']\n"
      "for k in ('GAS_ZULDP', 'GAS_SUCHRADIUS', 'GAS_LFAKTOR'):\n"
      "    print(k, [t.value for t in v[k].tags if t.code == 40][0])\n"
      "\" " +
      tempFile("konfig.dxf"));
  EXPECT_EQ(facts, "GAS_ZULDP 275.5\nGAS_SUCHRADIUS 2.5\nGAS_LFAKTOR 1.25\n");
}

// ---- the capture page

// A capture started from the page stays after Cancel; the capture settings go back.
TEST_F(GasKonfig, CancelAfterACaptureRestoresTheCaptureSettings) {
  const double radius = gas().getDistance();
  driver.ExpectDialog(vxKonfigExDialog::IDD)
      .Do([&](CWnd& w) {
        EXPECT_EQ(Text(*Find(w, Capture::IDC_COUNT)->GetParent(), Capture::IDC_COUNT).Right(8), CString(L"Bauteile"));
      })
      .Uncheck(Capture::IDC_CAPTURE_ALL)
      .Do([&](CWnd& w) { EXPECT_TRUE(Find(w, Capture::IDC_SELECT)->IsWindowEnabled()); })
      .SetText(Capture::IDC_RADIUS, L"3")
      .Check(Capture::IDC_CAPTURE_ALL)  // captures again, with the page's radius
      .Do([&](CWnd&) {
        EXPECT_EQ(gas().getDistance(), 3.0);
        EXPECT_GE(gas().getNetState(), 6);  // captured, no longer calculated
        EXPECT_LT(gas().getNetState(), 10);
      })
      .Press(IDCANCEL);
  EXPECT_EQ(ShowGasConfigurationDialog(nullptr), IDCANCEL);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(gas().getDistance(), radius);
  EXPECT_GT(gas().getBauteile().GetSize(), 0);  // the captured network stays
}

// The drawing-database host has no capture page and shows no capture button.
TEST_F(GasKonfig, TheDrawingDatabaseHostShowsOnlyTheCalculationPage) {
  m_host->kind = 1;
  driver.ExpectDialog(vxKonfigExDialog::IDD)
      .Do([&](CWnd& w) {
        EXPECT_FALSE(w.GetDlgItem(vxKonfigExDialog::IDC_ROLL_CAPTURE)->IsWindowVisible());
        EXPECT_EQ(Find(w, Capture::IDC_RADIUS), nullptr);
        EXPECT_NE(Find(w, Calc::IDC_ZULDP), nullptr);
      })
      .Press(IDCANCEL);
  EXPECT_EQ(ShowGasConfigurationDialog(nullptr), IDCANCEL);
}

// ---- the component dialog base: page states

namespace {
class Page : public vxBauteilSubDialog {
 public:
  explicit Page(UINT id) : vxBauteilSubDialog(id) {
    CDialogTemplate t(id, L"", 200, 30, WS_CHILD);
    t.EditText(id + 1, CRect(5, 5, 100, 17));
    SetTemplate(t);
  }
  BOOL OnInitDialog() override { return InitPage(0); }
};
}  // namespace

// Pinned, the pages open as they were at OK; unpinned only the page named in "WHAT_TO_EXPAND"
// (the other variables are cleared); a dialog without material page hides the Material button.
TEST_F(GasKonfig, ComponentDialogReopensThePagesByPin) {
  const struct Case {
    int pin;
    bool calcOpen, connectionsOpen;  // at the second opening
  } cases[] = {{1, true, true}, {0, false, true}};
  for (const Case& c : cases) {
    CVexaroVarsMgr::set(L"EXDIALOG_PIN", c.pin, 0);
    closePages();
    for (int round = 0; round < 2; ++round) {
      vxBauteilExDialog dlg;
      dlg.m_name = L"Probe";
      dlg.attachPages(new Page(31101), new Page(31103), nullptr);
      driver.ExpectDialog(vxBauteilExDialog::IDD);
      if (round == 0) {
        driver.Press(vxBauteilExDialog::IDC_ROLL_CALC).Press(vxBauteilExDialog::IDC_ROLL_CONNECTIONS).Do([&](CWnd&) {
          EXPECT_EQ(dlg.m_rollCalc.IsOpen() != 0, c.pin == 1);  // unpinned, one page at a time
          EXPECT_TRUE(dlg.m_rollConnections.IsOpen());
        });
      } else {
        driver.Do([&](CWnd& w) {
          EXPECT_EQ(dlg.m_rollCalc.IsOpen() != 0, c.calcOpen) << c.pin;
          EXPECT_EQ(dlg.m_rollConnections.IsOpen() != 0, c.connectionsOpen) << c.pin;
          EXPECT_FALSE(w.GetDlgItem(vxBauteilExDialog::IDC_ROLL_MATERIAL)->IsWindowVisible());
          CString last;
          cad->getStringVariable(kGasModuleNumber, L"WHAT_TO_EXPAND", last, 0);
          if (c.pin == 0) {
            EXPECT_EQ(last, CString(L"EXPAND_ANSCHLUESSE"));
          }
        });
      }
      driver.Press(IDOK);
      ASSERT_EQ(dlg.DoModal(), IDOK);
      EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
    }
  }
}

// ---- the gas property table

// Public values at the standard state (0 °C, 1013.25 mbar): net calorific value (kWh/m³) and
// density (kg/m³) from DVGW G 260 / ISO 6976 (methane 9.97 and 0.7175, propane 25.9 and 2.011,
// n-butane 34.4 and 2.70, hydrogen 3.00 and 0.0899) and acetylene's density 1.17 (GESTIS).
TEST_F(GasKonfig, BuiltInGasesAgreeWithPublicTables) {
  const struct {
    const wchar_t* name;
    double hi, rho;
  } expected[] = {{L"Wasserstoff", 3.00, 0.0899},
                  {L"Ethin (Acetylen)", 15.7, 1.17},
                  {L"Propan", 25.9, 2.011},
                  {L"n-Butan", 34.4, 2.70},
                  {L"Methan", 9.97, 0.7175}};
  const auto rows = GetBuiltInStoffwerte();
  ASSERT_EQ(rows.size(), 7u);
  for (const auto& e : expected) {
    bool found = false;
    for (const auto& r : rows) {
      if (r.name != e.name) continue;
      found = true;
      EXPECT_NEAR(r.heizwert, e.hi, e.hi * 0.01) << Narrow(r.name);
      EXPECT_NEAR(r.dichte, e.rho, e.rho * 0.01) << Narrow(r.name);
    }
    EXPECT_TRUE(found) << Narrow(e.name);
  }
}

// A missing file shows the seven gases; OK writes them (the tree reader and the text agree) and
// hands the chosen row to the calculation page.
TEST_F(GasKonfig, MissingTableShowsTheBuiltInGasesAndOkWritesThem) {
  gas().settings().verfahren = kGasFrei;
  gas().settings().applyVerfahrenDefaults();
  driver.ExpectDialog(vxKonfigExDialog::IDD)
      .Press(Calc::IDC_GAS_TABLE)
      .ExpectDialog(GasStoffwerteDlg::IDD)
      .Do([&](CWnd& w) {
        auto* grid = dynamic_cast<CVxGridCtrl*>(w.GetDlgItem(GasStoffwerteDlg::IDC_GRID));
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->GetRowCount(), 7);
        CString cell;
        grid->GetCellText(1, 2, cell);
        EXPECT_EQ(cell, CString(L"1.1700"));
      })
      .Click(GasStoffwerteDlg::IDC_GRID, 2, 0)  // Propan
      .Press(IDOK)
      .In(vxKonfigExDialog::IDD)
      .Do([&](CWnd& w) { EXPECT_EQ(Number(w, Calc::IDC_DENSITY), 2.01); })
      .Press(IDOK);
  ASSERT_EQ(ShowGasConfigurationDialog(nullptr), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(gas().settings().fluidBezeichnung, CString(L"Propan"));
  EXPECT_EQ(gas().settings().normHeizwert, 25.866);
  EXPECT_EQ(gas().settings().viskositaet, 4.4e-6);
  ASSERT_TRUE(std::filesystem::exists(file("Stoffwerte.fld")));
  EXPECT_FALSE(std::filesystem::exists(file("StoffwerteTRGI.fld")));
  std::unique_ptr<CProNodeBase> root(CProNodeBase::ReadFromFile(AfxWindowsPath(file("Stoffwerte.fld"))));
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->GetName(), CString(L"Stoffwerte"));
  ASSERT_NE(root->findAttr(L"DATAVERSION"), nullptr);
  ASSERT_NE(root->findChild(L"Stoffwert"), nullptr);
  EXPECT_EQ(root->findChild(L"Stoffwert")->NrOfAttrs(), 7);
  const std::string text = Output(
      "/usr/bin/python3 -c \"import sys; t = open(sys.argv[1], encoding='utf-16').read(); "
      "print(t.count('Bez_Hu_Rho_Vis'), 'Propan:25.866:2.01:' in t)\" '" +
      file("Stoffwerte.fld") + "'");
  EXPECT_EQ(text, "7 True\n");
}

// Zero is refused with the column's message; an incomplete row blocks insertion and OK, and the
// file is not written then; rule set 5 works on its own file.
TEST_F(GasKonfig, RefusedValuesAndIncompleteRowsWriteNothing) {
  GasStoffwerteDlg dlg;
  dlg.m_verfahren = kGasTrgi2018;
  driver.ExpectDialog(GasStoffwerteDlg::IDD)
      .EditCell(GasStoffwerteDlg::IDC_GRID, 0, 2, L"0")
      .Answer(IDOK, L"Dichte größer Null erforderlich")
      .EditCell(GasStoffwerteDlg::IDC_GRID, 0, 1, L"0")
      .Answer(IDOK, L"Normheizwert größer Null erforderlich")
      .EditCell(GasStoffwerteDlg::IDC_GRID, 0, 3, L"x")
      .Answer(IDOK, L"Viskosität größer Null erforderlich")
      .Do([&](CWnd&) {
        EXPECT_EQ(dlg.rows()[0].dichte, 0.08989);
        EXPECT_EQ(dlg.rows()[0].heizwert, 2.995);
      })
      .Click(GasStoffwerteDlg::IDC_GRID, 0, 0)
      .KeyTo(GasStoffwerteDlg::IDC_GRID, VK_F5)  // a new row "unbenannt"
      .KeyTo(GasStoffwerteDlg::IDC_GRID, VK_F5)  // refused: that row is incomplete
      .Do([&](CWnd&) {
        ASSERT_EQ(dlg.rows().size(), 8u);
        EXPECT_EQ(dlg.rows()[0].name, CString(L"unbenannt"));
      })
      .Press(IDOK)
      .Answer(IDOK, L"\"unbenannt\" ist nicht vollständig")
      .Do([&](CWnd&) { EXPECT_FALSE(std::filesystem::exists(file("StoffwerteTRGI.fld"))); })
      .EditCell(GasStoffwerteDlg::IDC_GRID, 0, 0, L"Mix:1")
      .EditCell(GasStoffwerteDlg::IDC_GRID, 0, 1, L"11.5")
      .EditCell(GasStoffwerteDlg::IDC_GRID, 0, 2, L"0.8")
      .EditCell(GasStoffwerteDlg::IDC_GRID, 0, 3, L"15")
      .Click(GasStoffwerteDlg::IDC_GRID, 0, 0)
      .Press(IDOK);
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(dlg.m_chosen.name, CString(L"Mix:1"));
  EXPECT_DOUBLE_EQ(dlg.m_chosen.viskositaet, 15e-6);
  EXPECT_TRUE(std::filesystem::exists(file("StoffwerteTRGI.fld")));
  EXPECT_FALSE(std::filesystem::exists(file("Stoffwerte.fld")));
  std::vector<stStoffwerteData> back;
  ASSERT_TRUE(ReadStoffwerte(AfxWindowsPath(file("StoffwerteTRGI.fld")), back));
  ASSERT_EQ(back.size(), 8u);
  EXPECT_EQ(back[0].name, CString(L"Mix:1"));  // ':' in a name survives
  EXPECT_EQ(back[0].dichte, 0.8);
}

// A file that is truncated, of another root or too large shows the built-in gases, and OK leaves
// it as it was; one in Latin-1 is read with its umlaut and written again as UTF-16.
TEST_F(GasKonfig, UnreadableTablesShowTheBuiltInGasesAndStayAsTheyWere) {
  CProNodeBase good(L"Stoffwerte");
  good.AddChild(L"Stoffwert")->AddAttr(L"Bez_Hu_Rho_Vis", L"Probe:1:1:1e-05:");
  CString text;
  ASSERT_TRUE(good.WriteToString(text));
  const std::string utf8 = Narrow(text);
  const struct {
    const char* what;
    std::string content;
    bool readable;
  } cases[] = {
      {"truncated", utf8.substr(0, utf8.size() / 2), false},
      {"other root", "Andere {\n Stoffwert {\n Bez_Hu_Rho_Vis = \"Probe:1:1:1e-05:\";\n }\n}\n", false},
      {"Latin-1", "Stoffwerte {\n Stoffwert {\n Bez_Hu_Rho_Vis = \"Gr\xfcn:1:1:1e-05:\";\n }\n}\n", true},
      {"1 MB", "Stoffwerte {\n Stoffwert {\n" + std::string(1 << 20, ' ') + "}\n}\n", false},
  };
  for (const auto& c : cases) {
    {
      std::ofstream out(file("Stoffwerte.fld"), std::ios::binary);
      out << c.content;
    }
    GasStoffwerteDlg dlg;
    dlg.m_verfahren = kGasTrf1996;
    driver.ExpectDialog(GasStoffwerteDlg::IDD).Press(IDOK);
    ASSERT_EQ(dlg.DoModal(), IDOK) << c.what;
    if (!c.readable) {
      EXPECT_EQ(dlg.rows().size(), 7u) << c.what;
      EXPECT_EQ(Bytes(file("Stoffwerte.fld")), c.content) << c.what;
      continue;
    }
    ASSERT_EQ(dlg.rows().size(), 1u) << c.what;
    EXPECT_EQ(dlg.rows()[0].name, CString(L"Gr\u00fcn"));
    std::vector<stStoffwerteData> back;
    ASSERT_TRUE(ReadStoffwerte(AfxWindowsPath(file("Stoffwerte.fld")), back));
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].name, CString(L"Gr\u00fcn"));
  }
}

// Pictures of the configuration dialog and the gas table for review, opened by PIL.
TEST_F(GasKonfig, PicturesOfTheDialogs) {
  if (!HavePil()) GTEST_SKIP() << "python3-pil";
  draw2d::InstallBackend();
  const std::string dir = PictureDir(tempFile("pictures"));
  std::filesystem::create_directories(dir);
  const std::string konfig = dir + "/gas_konfiguration.png", table = dir + "/gas_stoffwerte.png";
  driver.ExpectDialog(vxKonfigExDialog::IDD)
      .Do([&](CWnd& w) { EXPECT_TRUE(AfxSaveWindowPicture(&w, CString(konfig.c_str()))); })
      .Press(Calc::IDC_GAS_TABLE)
      .ExpectDialog(GasStoffwerteDlg::IDD)
      .Do([&](CWnd& w) { EXPECT_TRUE(AfxSaveWindowPicture(&w, CString(table.c_str()))); })
      .Press(IDCANCEL)
      .In(vxKonfigExDialog::IDD)
      .Press(IDCANCEL);
  gas().settings().verfahren = kGasTrgi2018;
  EXPECT_EQ(ShowGasConfigurationDialog(nullptr), IDCANCEL);
  EXPECT_EQ(PictureSize(konfig), "True\n");
  EXPECT_EQ(PictureSize(table), "True\n");
}

// ---- the component data dialog on the house

namespace {
template <class T>
T* FirstOf(vxGasNetContainer& net) {
  for (INT_PTR i = 0; i < net.getBauteile().GetSize(); ++i)
    if (auto* c = dynamic_cast<T*>(net.getBauteile()[i])) return c;
  return nullptr;
}
using Meter = GasZaehlerBerechnungDialog;
using Ex = vxBauteilExDialog;

std::string XData(const std::string& dxf, const CString& handle, const char* app) {
  return Output(
      "/usr/bin/python3 -c \"import sys, ezdxf\n"
      "d = ezdxf.readfile(sys.argv[1])\n"
      "e = d.entitydb[sys.argv[2]]\n"
      "print(' '.join(str(t.value) for t in e.get_xdata(sys.argv[3])) if e.has_xdata(sys.argv[3]) else 'none')\n"
      "\" " +
      dxf + " " + Narrow(handle) + " " + app + " 2>&1");
}
}  // namespace

// The meter's page: "auslegen" and the twelve sizes, the designed size in "Aktuell", the given
// loss editable only with its box (1001 Pa refused); OK clears the calculated mark and stores the
// record, which ezdxf reads.
TEST_F(GasKonfig, MeterPageTakesItsSizeAndGivenLoss) {
  auto* meter = FirstOf<vxGasZaehler>(gas());
  ASSERT_NE(meter, nullptr);
  ASSERT_TRUE(meter->isCalculated());
  driver.ExpectDialog(Ex::IDD)
      .Press(Ex::IDC_ROLL_CALC)
      .Do([&](CWnd& w) {
        auto* sizes = static_cast<CComboBox*>(Find(w, Meter::IDC_SIZE));
        ASSERT_NE(sizes, nullptr);
        ASSERT_EQ(sizes->GetCount(), 13);
        CString first, last;
        sizes->GetLBText(0, first);
        sizes->GetLBText(12, last);
        EXPECT_EQ(first, CString(L"auslegen"));
        EXPECT_EQ(last, CString(L"G250"));
        CString current;
        Find(w, Meter::IDC_CURRENT)->GetWindowText(current);
        EXPECT_EQ(current, L"Aktuell: " + vxGasZaehler::getSizeName(meter->getChosenSize()));
        EXPECT_NE(Find(w, Meter::IDC_LOSS)->GetStyle() & ES_READONLY, 0u);
        EXPECT_NE(Find(w, Meter::IDC_ZETA)->GetStyle() & ES_READONLY, 0u);
      })
      .Choose(Meter::IDC_SIZE, L"G4")
      .Check(Meter::IDC_GIVEN)
      .Do([&](CWnd& w) {
        EXPECT_EQ(Find(w, Meter::IDC_LOSS)->GetStyle() & ES_READONLY, 0u);
        CString current;
        Find(w, Meter::IDC_CURRENT)->GetWindowText(current);
        EXPECT_EQ(current, CString(L"Aktuell: G4"));
      })
      .SetText(Meter::IDC_DESIGNATION, L"Balgenzaehler")
      .SetText(Meter::IDC_LOSS, L"1001")
      .Press(IDOK)
      .Answer(IDOK, L"1000")
      .SetText(Meter::IDC_LOSS, L"120")
      .Press(IDOK);
  EXPECT_EQ(meter->showPropertiesDialog(nullptr), 1);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(meter->getFixedSize(), 3);  // G1,6 G2,5 G4
  EXPECT_TRUE(meter->hasGivenLoss());
  EXPECT_EQ(meter->getGivenLoss(), 120.0);
  EXPECT_FALSE(meter->isCalculated());
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
  const std::string dxf = tempFile("meter.dxf");
  ASSERT_TRUE(HostBridgeInterface::saveDbToDwg(L"fixture", AfxWindowsPath(dxf)));
  const std::string record = XData(dxf, meter->getId(), "VX_GAS_BT");
  EXPECT_NE(record.find("Balgenzaehler"), std::string::npos) << record;
}

// The closing factor of the flow monitor by type and position; TRF 2012 offers no type M.
TEST_F(GasKonfig, FlowMonitorShowsTheClosingFactorOfTypeAndPosition) {
  const struct Case {
    int position;
    const wchar_t* type;
    const wchar_t* factor;
  } cases[] = {{1, L"Typ M/K", L"1.45"},
               {0, L"Typ M/K", L"1.80"},
               {2, L"Typ M/K", L"1.45"},
               {1, L"Typ M", L"1.80"},
               {0, L"Typ K", L"1.45"}};
  for (const Case& c : cases) {
    closePages();  // OK keeps the page open for the next dialog
    vxBauteilExDialog dlg;
    auto* page = new GasGsBerechnungDialog;
    page->m_position = c.position;
    dlg.attachPages(page, nullptr, nullptr);
    driver.ExpectDialog(Ex::IDD)
        .Press(Ex::IDC_ROLL_CALC)
        .Choose(GasGsBerechnungDialog::IDC_TYPE, c.type)
        .Do([&](CWnd& w) {
          EXPECT_EQ(Text(*Find(w, GasGsBerechnungDialog::IDC_FACTOR)->GetParent(), GasGsBerechnungDialog::IDC_FACTOR),
                    CString(c.factor))
              << c.position << " " << Narrow(c.type);
        })
        .Press(IDOK);
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  }
  gas().settings().verfahren = kGasTrf2012;
  closePages();
  vxBauteilExDialog dlg;
  dlg.attachPages(new GasGsBerechnungDialog, nullptr, nullptr);
  driver.ExpectDialog(Ex::IDD)
      .Press(Ex::IDC_ROLL_CALC)
      .Do([&](CWnd& w) { EXPECT_EQ(static_cast<CComboBox*>(Find(w, GasGsBerechnungDialog::IDC_TYPE))->GetCount(), 2); })
      .Press(IDCANCEL);
  dlg.DoModal();
}

// A consumer under TRGI 2018 has "vorgeben" and the simultaneity disabled at 100 %; under TRGI
// 2008 a given 50 % is taken, and switching it off sets 100 % again.
TEST_F(GasKonfig, ConsumerSimultaneityFollowsTheRuleSet) {
  using C = GasVerbraucherBerechnungDialog;
  auto* consumer = FirstOf<vxGasVerbraucher>(gas());
  ASSERT_NE(consumer, nullptr);
  driver.ExpectDialog(Ex::IDD)
      .Press(Ex::IDC_ROLL_CALC)
      .Do([&](CWnd& w) {
        EXPECT_FALSE(Find(w, C::IDC_GIVE)->IsWindowEnabled());
        EXPECT_FALSE(Find(w, C::IDC_SIMULTANEITY)->IsWindowEnabled());
        EXPECT_EQ(Number(w, C::IDC_SIMULTANEITY), 100.0);
        EXPECT_EQ(Number(w, C::IDC_LOAD), consumer->getNominalLoad());  // kW
      })
      .Press(IDCANCEL);
  EXPECT_EQ(consumer->showPropertiesDialog(nullptr), IDCANCEL);
  gas().settings().verfahren = kGasTrgi2008;
  closePages();
  driver.ExpectDialog(Ex::IDD)
      .Press(Ex::IDC_ROLL_CALC)
      .Check(C::IDC_GIVE)
      .SetText(C::IDC_SIMULTANEITY, L"50")
      .Press(IDOK);
  EXPECT_EQ(consumer->showPropertiesDialog(nullptr), 1);
  EXPECT_TRUE(consumer->hasNoSimultaneity());
  EXPECT_DOUBLE_EQ(consumer->getSimultaneityFactor(), 0.5);
  driver
      .ExpectDialog(Ex::IDD)  // the page opens as it was at OK
      .Uncheck(C::IDC_GIVE)
      .Do([&](CWnd& w) { EXPECT_EQ(Number(w, C::IDC_SIMULTANEITY), 100.0); })
      .Press(IDOK);
  EXPECT_EQ(consumer->showPropertiesDialog(nullptr), 1);
  EXPECT_FALSE(consumer->hasNoSimultaneity());
  EXPECT_DOUBLE_EQ(consumer->getSimultaneityFactor(), 1.0);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
}

// The tee's zetas: read-only under ÖVGW, where a stored 2000 passes unchanged; refused under
// TRGI 2018.
TEST_F(GasKonfig, TeeZetasAreReadOnlyUnderOevgwAndCheckedOtherwise) {
  auto* tee = FirstOf<vxGasAbzweig>(gas());
  ASSERT_NE(tee, nullptr);
  tee->setZeta(vxGasAbzweig::kTDT, 2000.0);
  gas().settings().verfahren = kGasOevgw;
  driver.ExpectDialog(Ex::IDD)
      .Press(Ex::IDC_ROLL_CALC)
      .Do([&](CWnd& w) {
        for (int i = 0; i < 6; ++i)
          EXPECT_NE(Find(w, GasAbzweigBerechnungDialog::IDC_ZETA_FIRST + i)->GetStyle() & ES_READONLY, 0u);
        EXPECT_FALSE(Find(w, GasAbzweigBerechnungDialog::IDC_HINT)->IsWindowVisible());
        EXPECT_NE(Find(w, vxBauteilExDialog::IDC_NAME)->GetStyle() & ES_READONLY, 0u);
        EXPECT_FALSE(w.GetDlgItem(vxBauteilExDialog::IDC_RESET_NAME)->IsWindowEnabled());
      })
      .Press(IDOK);
  EXPECT_EQ(tee->showPropertiesDialog(nullptr), 1);
  EXPECT_EQ(tee->getZeta(vxGasAbzweig::kTDT), 2000.0);
  gas().settings().verfahren = kGasTrgi2018;
  driver.ExpectDialog(Ex::IDD).Press(IDOK).Answer(IDOK, L"1000").Press(IDCANCEL);  // the page is open again
  EXPECT_EQ(tee->showPropertiesDialog(nullptr), IDCANCEL);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
}

// The designation reset shows the kind's default name and OK keeps no own text; a pipe lists its
// two connections with inner and outer diameters in millimetres to two decimals.
TEST_F(GasKonfig, DesignationResetAndThePipesConnections) {
  auto* meter = FirstOf<vxGasZaehler>(gas());
  ASSERT_NE(meter, nullptr);
  meter->setText(L"Hauszähler");
  driver.ExpectDialog(Ex::IDD)
      .Do([&](CWnd& w) { EXPECT_EQ(Text(w, Ex::IDC_NAME), CString(L"Hauszähler")); })
      .Type(Ex::IDC_NAME, CString(L'x', 101))
      .Do([&](CWnd& w) { EXPECT_LE(Text(w, Ex::IDC_NAME).GetLength(), 100); })  // 100 at most
      .Press(Ex::IDC_RESET_NAME)
      .Do([&](CWnd& w) { EXPECT_EQ(Text(w, Ex::IDC_NAME), meter->getTecName()); })
      .Press(IDOK);
  EXPECT_EQ(meter->showPropertiesDialog(nullptr), 1);
  EXPECT_EQ(meter->getText(), meter->getTecName());
  EXPECT_FALSE(meter->isCalculated());

  auto* pipe = FirstOf<vxGasRohr>(gas());
  ASSERT_NE(pipe, nullptr);
  driver.ExpectDialog(Ex::IDD)
      .Press(Ex::IDC_ROLL_CONNECTIONS)
      .Do([&](CWnd& w) {
        EXPECT_NE(Find(w, Ex::IDC_NAME)->GetStyle() & ES_READONLY, 0u);
        EXPECT_TRUE(w.GetDlgItem(Ex::IDC_ROLL_CALC)->IsWindowEnabled());  // the pipe's length page
        auto* list = static_cast<CListBox*>(Find(w, GasAnschluesseDialog::IDC_LIST));
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->GetCount(), 2);
        for (int i = 0; i < 2; ++i) {
          CString line;
          list->GetText(i, line);
          int dn = 0;
          double di = 0, da = 0;
          ASSERT_EQ(swscanf(line.GetString(), L"DN %d (di = %lf mm, da = %lf mm)", &dn, &di, &da), 3) << Narrow(line);
          EXPECT_GT(dn, 0);
          EXPECT_GT(da, di);
          EXPECT_GT(di, 5.0);
          EXPECT_NE(line.Find(L"."), -1);
          EXPECT_EQ(line.Mid(line.Find(L"di = ")).Find(L" mm,") - line.Mid(line.Find(L"di = ")).Find(L"."), 3);
        }
      })
      .Press(IDCANCEL);
  EXPECT_EQ(pipe->showPropertiesDialog(nullptr), IDCANCEL);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
}

// The picture of the meter's data dialog for review, opened by PIL.
TEST_F(GasKonfig, PictureOfTheMeterDialog) {
  if (!HavePil()) GTEST_SKIP() << "python3-pil";
  draw2d::InstallBackend();
  const std::string dir = PictureDir(tempFile("pictures"));
  std::filesystem::create_directories(dir);
  const std::string png = dir + "/gas_zaehler.png";
  auto* meter = FirstOf<vxGasZaehler>(gas());
  ASSERT_NE(meter, nullptr);
  driver.ExpectDialog(Ex::IDD)
      .Press(Ex::IDC_ROLL_CALC)
      .Press(Ex::IDC_ROLL_CONNECTIONS)
      .Do([&](CWnd& w) { EXPECT_TRUE(AfxSaveWindowPicture(&w, CString(png.c_str()))); })
      .Press(IDCANCEL);
  meter->showPropertiesDialog(nullptr);
  EXPECT_EQ(PictureSize(png), "True\n");
}

// ---- the pipe-section pages

// Both pages open; "zurücksetzen" only while the length differs from the drawn one; a length of 0
// or less and 1001 bends are refused; OK takes 12.5 m and two 90° bends into the section and
// its components' section records (ezdxf reads them), and the page states come back.
TEST_F(GasKonfig, SectionPagesTakeLengthAndBends) {
  using L = GasTeilstreckeBerechnungDlg;
  using B = GasTeilstreckeMaterialDlg;
  auto* section = dynamic_cast<vxGasTeilstrecke*>(gas().getTeilstrecken()[0]);
  ASSERT_NE(section, nullptr);
  const double drawn = section->getCalculatedLength();
  ASSERT_GT(drawn, 1.0);
  CString drawnText;
  drawnText.Format(L"%.2f", drawn + 0.0004);  // the drawn length within 0.001
  driver.ExpectDialog(Ex::IDD)
      .Do([&](CWnd& w) {
        EXPECT_NE(Find(w, L::IDC_LENGTH), nullptr);
        EXPECT_NE(Find(w, B::IDC_BENDS90), nullptr);
        EXPECT_FALSE(Find(w, L::IDC_RESET)->IsWindowEnabled());
      })
      .SetText(B::IDC_BENDS90, L"1001")
      .Press(IDOK)
      .Answer(IDOK, L"1000")
      .SetText(B::IDC_BENDS90, L"2")
      .SetText(L::IDC_LENGTH, L"0")
      .Press(IDOK)
      .Answer(IDOK)
      .SetText(L::IDC_LENGTH, L"-3")
      .Press(IDOK)
      .Answer(IDOK)
      .SetText(L::IDC_LENGTH, L"12.5")
      .Press(IDOK);
  EXPECT_EQ(ShowGasTeilstreckeDialog(section, nullptr), 1);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_NEAR(section->getLength(), 12.5, 1e-9);
  EXPECT_EQ(section->getBends90(), 2);
  EXPECT_FALSE(section->isCalculated());
  int open = -1;
  cad->getIntVariable(kGasModuleNumber, L"EXPAND_BERECHNUNG", open, 0);
  EXPECT_EQ(open, 0);  // the component dialogs' state as it was
  // The drawn length to two decimals gives the section no length of its own.
  CString drawnShown;
  drawnShown.Format(L"%.2f", drawn);
  driver.ExpectDialog(Ex::IDD)
      .Do([&](CWnd& w) { EXPECT_TRUE(Find(w, L::IDC_RESET)->IsWindowEnabled()); })
      .Press(L::IDC_RESET)
      .Do([&](CWnd& w) {
        EXPECT_NEAR(Number(w, L::IDC_LENGTH), _wtof(drawnShown), 1e-9);
        EXPECT_FALSE(Find(w, L::IDC_RESET)->IsWindowEnabled());
      })
      .SetText(L::IDC_LENGTH, drawnText)
      .Press(IDOK);
  EXPECT_EQ(ShowGasTeilstreckeDialog(section, nullptr), 1);
  EXPECT_FALSE(section->hasFixedLength());
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
  const std::string dxf = tempFile("section.dxf");
  ASSERT_TRUE(HostBridgeInterface::saveDbToDwg(L"fixture", AfxWindowsPath(dxf)));
  const std::string record = XData(dxf, section->getBauteilAt(0)->getId(), "VX_GAS_TS");
  EXPECT_EQ(record.substr(0, 2), "7 ") << record;
  EXPECT_NE(record.find(" 2 0 "), std::string::npos) << record;  // 90° and 45° bends
}

// ---- the material page

// A component without material choices shows "Keine Daten verfügbar", and choosing it keeps the
// material key empty; the consumer's page opens on "Voreinstellung" with the catalogue choice on.
TEST_F(GasKonfig, MaterialPageListsTheChoicesOfTheCatalogue) {
  using M = GasMaterialDialog;
  auto* meter = FirstOf<vxGasZaehler>(gas());
  ASSERT_NE(meter, nullptr);
  {
    vxBauteilExDialog dlg;
    dlg.m_bauteil = meter;
    auto* page = new GasMaterialDialog;
    dlg.attachPages(nullptr, nullptr, page);
    driver.ExpectDialog(Ex::IDD)
        .Press(Ex::IDC_ROLL_MATERIAL)
        .Do([&](CWnd& w) {
          auto* list = static_cast<CListBox*>(Find(w, M::IDC_LIST));
          ASSERT_NE(list, nullptr);
          ASSERT_EQ(list->GetCount(), 1);
          CString text;
          list->GetText(0, text);
          EXPECT_EQ(text, CString(L"Keine Daten verfügbar"));
          EXPECT_FALSE(Find(w, M::IDC_CATALOGUE)->IsWindowEnabled());
        })
        .Choose(M::IDC_LIST, 0)
        .Press(IDOK);
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(page->m_materialKey.IsEmpty());
  }
  auto* consumer = FirstOf<vxGasVerbraucher>(gas());
  ASSERT_NE(consumer, nullptr);
  consumer->setArticle(CString(), CString());
  closePages();
  gas().catalogueKey() = GetGasCatalogEntries().GetSize() > 0 ? GetGasCatalogEntries()[0].id : CString();
  int entries = 0;
  driver.ExpectDialog(Ex::IDD)
      .Press(Ex::IDC_ROLL_MATERIAL)
      .Do([&](CWnd& w) {
        auto* list = static_cast<CListBox*>(Find(w, M::IDC_LIST));
        ASSERT_NE(list, nullptr);
        entries = list->GetCount();
        EXPECT_TRUE(Find(w, M::IDC_CATALOGUE)->IsWindowEnabled());
        EXPECT_EQ(static_cast<CComboBox*>(Find(w, M::IDC_CATALOGUE))->GetCurSel(), 0);
      })
      .Press(IDCANCEL);
  consumer->showPropertiesDialog(nullptr);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_GE(entries, 1);  // its choices, or "Keine Daten verfügbar"
}

// ---- the shut-off cock page

// The rows of the cock table after "auslegen"; without a designed row "Aktuell: n.e.", a chosen
// row shows its table values; the row is taken with the appliance-valve box, a zeta of 1001 is
// refused. (The house has no cock: a cock of its own, outside the drawing.)
TEST_F(GasKonfig, CockPageShowsItsRowsAndTakesTheChosenOne) {
  using V = GasVentilBerechnungDialog;
  vxGasHahn cock;
  const GasValveEntry second = vxGasHahn::getTableEntry(2, false);
  ASSERT_GT(second.vref, 0.0);
  CString expected;
  expected.Format(L"Aktuell: DN %d (%.2f m³/h Luft/ %.0f Pa)", second.dn, second.vref, second.dpref);
  driver.ExpectDialog(Ex::IDD)
      .Press(Ex::IDC_ROLL_CALC)
      .Do([&](CWnd& w) {
        auto* rows = static_cast<CComboBox*>(Find(w, V::IDC_ROW));
        ASSERT_NE(rows, nullptr);
        EXPECT_GT(rows->GetCount(), 2);
        EXPECT_EQ(Text(*Find(w, V::IDC_CURRENT)->GetParent(), V::IDC_CURRENT), CString(L"Aktuell: n.e."));
        EXPECT_EQ(Text(*Find(w, V::IDC_LOAD)->GetParent(), V::IDC_LOAD), CString(L"Streckenbelastung: n.e."));
        EXPECT_FALSE(Find(w, V::IDC_METER_VALVE)->IsWindowEnabled());
      })
      .Choose(V::IDC_ROW, 2)
      .Do([&](CWnd& w) { EXPECT_EQ(Text(*Find(w, V::IDC_CURRENT)->GetParent(), V::IDC_CURRENT), expected); })
      .Check(V::IDC_APPLIANCE_VALVE)
      .SetText(V::IDC_ZETA, L"1001")
      .Press(IDOK)
      .Answer(IDOK, L"1000")
      .SetText(V::IDC_ZETA, L"0.5")
      .Press(IDOK);
  EXPECT_EQ(cock.showPropertiesDialog(nullptr), 1);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(cock.getFixedEntry(), 2);
  EXPECT_TRUE(cock.isApplianceValve());
  EXPECT_EQ(cock.getTecZeta(), 0.5);
}

// ---- change of direction and transition

// The transition's additional loss 0 … 50 Pa (51 refused) and its zeta; a change of direction's
// zeta is read-only under ÖVGW. (Components of their own, outside the drawing.)
TEST_F(GasKonfig, FittingPagesTakeZetaAndTheTransitionsLoss) {
  using F = GasFormteilBerechnungDialog;
  vxGasUebergang transition;
  driver.ExpectDialog(Ex::IDD)
      .Press(Ex::IDC_ROLL_CALC)
      .SetText(F::IDC_LOSS, L"51")
      .Press(IDOK)
      .Answer(IDOK, L"50")
      .SetText(F::IDC_LOSS, L"50")
      .SetText(F::IDC_ZETA, L"0.3")
      .Press(IDOK);
  EXPECT_EQ(transition.showPropertiesDialog(nullptr), 1);
  EXPECT_EQ(transition.getGivenLoss(), 50.0);
  EXPECT_EQ(transition.getTecZeta(), 0.3);
  closePages();
  gas().settings().verfahren = kGasOevgw;
  vxGasRichtungsaenderung elbow;
  driver.ExpectDialog(Ex::IDD)
      .Press(Ex::IDC_ROLL_CALC)
      .Do([&](CWnd& w) {
        EXPECT_NE(Find(w, F::IDC_ZETA)->GetStyle() & ES_READONLY, 0u);
        EXPECT_EQ(Find(w, F::IDC_LOSS), nullptr);
      })
      .Press(IDOK);
  EXPECT_EQ(elbow.showPropertiesDialog(nullptr), 1);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
}

// ---- cross tee, appliance, regulator, network starts and pipe

// The cross tee's four zetas: read-only under ÖVGW, where a stored 2000 stays; under TRGI 2018
// 1001 is refused and 0.7 taken. (A cross tee of its own, outside the drawing.)
TEST_F(GasKonfig, CrossTeeZetasFollowTheZetaRule) {
  using D = GasDoppelabzweigBerechnungDialog;
  vxGasDoppelabzweig cross;
  cross.setZeta(vxGasDoppelabzweig::kTAV, 2000.0);
  gas().settings().verfahren = kGasOevgw;
  driver.ExpectDialog(Ex::IDD)
      .Press(Ex::IDC_ROLL_CALC)
      .Do([&](CWnd& w) {
        for (UINT id : D::kZetaIds) EXPECT_NE(Find(w, id)->GetStyle() & ES_READONLY, 0u);
        EXPECT_FALSE(Find(w, D::IDC_HINT)->IsWindowVisible());
      })
      .Press(IDOK);
  EXPECT_EQ(cross.showPropertiesDialog(nullptr), 1);
  EXPECT_EQ(cross.getZeta(vxGasDoppelabzweig::kTAV), 2000.0);
  gas().settings().verfahren = kGasTrgi2018;
  driver.ExpectDialog(Ex::IDD)
      .Do([&](CWnd& w) { EXPECT_TRUE(Find(w, D::IDC_HINT)->IsWindowVisible()); })
      .Press(IDOK)
      .Answer(IDOK, L"1000")
      .SetText(D::kZetaIds[3], L"1001")
      .Press(IDOK)
      .Answer(IDOK, L"1000")
      .SetText(D::kZetaIds[3], L"0.7")
      .SetText(D::kZetaIds[0], L"0.3")
      .Press(IDOK);
  EXPECT_EQ(cross.showPropertiesDialog(nullptr), 1);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(cross.getZeta(vxGasDoppelabzweig::kTAV), 0.7);
  EXPECT_EQ(cross.getZeta(vxGasDoppelabzweig::kTDT), 0.3);
}

// The appliance's zeta is checked and editable even under ÖVGW; the reference points' limits;
// the chosen size is taken, "= Teilstrecke" gives it back.
TEST_F(GasKonfig, AppliancePageTakesItsPointsAndSize) {
  using A = GasApparatBerechnungDialog;
  vxGasApparat appliance;
  gas().settings().verfahren = kGasOevgw;
  driver.ExpectDialog(Ex::IDD)
      .Press(Ex::IDC_ROLL_CALC)
      .Do([&](CWnd& w) {
        EXPECT_EQ(Find(w, A::IDC_ZETA)->GetStyle() & ES_READONLY, 0u);
        auto* sizes = static_cast<CComboBox*>(Find(w, A::IDC_DN));
        ASSERT_NE(sizes, nullptr);
        EXPECT_EQ(sizes->GetCount(), 19);
        EXPECT_EQ(sizes->GetCurSel(), 0);
      })
      .SetText(A::IDC_ZETA, L"1001")
      .Press(IDOK)
      .Answer(IDOK, L"1000")
      .SetText(A::IDC_ZETA, L"2.5")
      .SetText(A::IDC_AIR_FLOW, L"100001")
      .Press(IDOK)
      .Answer(IDOK, L"100000")
      .SetText(A::IDC_AIR_FLOW, L"3")
      .SetText(A::IDC_AIR_LOSS, L"1000.5")
      .Press(IDOK)
      .Answer(IDOK, L"1000")
      .SetText(A::IDC_AIR_LOSS, L"40")
      .SetText(A::IDC_GAS_FLOW, L"2.2")
      .SetText(A::IDC_GAS_LOSS, L"35")
      .Choose(A::IDC_DN, L"DN 25")
      .Press(IDOK);
  EXPECT_EQ(appliance.showPropertiesDialog(nullptr), 1);
  EXPECT_EQ(appliance.getZeta(), 2.5);
  EXPECT_EQ(appliance.getAirFlow(), 3.0);
  EXPECT_EQ(appliance.getAirLoss(), 40.0);
  EXPECT_EQ(appliance.getGasFlow(), 2.2);
  EXPECT_EQ(appliance.getGasLoss(), 35.0);
  EXPECT_EQ(appliance.getGivenDn(), 25);
  driver.ExpectDialog(Ex::IDD)
      .Do([&](CWnd& w) {
        CString shown;
        auto* sizes = static_cast<CComboBox*>(Find(w, A::IDC_DN));
        sizes->GetLBText(sizes->GetCurSel(), shown);
        EXPECT_EQ(shown, CString(L"DN 25"));
      })
      .Choose(A::IDC_DN, L"= Teilstrecke")
      .Press(IDOK);
  EXPECT_EQ(appliance.showPropertiesDialog(nullptr), 1);
  EXPECT_LE(appliance.getGivenDn(), 0);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
}

// The regulator's lines by kind; pressures in mbar up to 5000 (500000 under ZIMBROKENT), taken
// as Pa: 25 mbar = 2500 Pa, 12 mbar = 1200 Pa.
TEST_F(GasKonfig, RegulatorPageShowsItsMonitorAndTakesThePressures) {
  using R = GasDruckreglerBerechnungDialog;
  vxGasDruckregler regulator;
  driver.ExpectDialog(Ex::IDD)
      .Press(Ex::IDC_ROLL_CALC)
      .Do([&](CWnd& w) {
        CWnd& page = *Find(w, R::IDC_MONITOR)->GetParent();
        EXPECT_EQ(Text(page, R::IDC_MONITOR), CString(L"kein GS enthalten"));
        EXPECT_EQ(Text(page, R::IDC_NOMINAL_FLOW), CString());
        EXPECT_EQ(Text(page, R::IDC_LOAD), CString(L"Streckenbelastung: 0.00 m³/h"));
        EXPECT_EQ(Number(w, R::IDC_DIFFERENCE), 10.0);  // 1000 Pa
      })
      .SetText(R::IDC_OUTLET, L"5001")
      .Press(IDOK)
      .Answer(IDOK, L"5000")
      .SetText(R::IDC_OUTLET, L"25")
      .SetText(R::IDC_DIFFERENCE, L"12")
      .Press(IDOK);
  EXPECT_EQ(regulator.showPropertiesDialog(nullptr), 1);
  EXPECT_DOUBLE_EQ(regulator.getOutletPressure(0), 2500.0);
  EXPECT_DOUBLE_EQ(regulator.getMinPressureDifference(0), 1200.0);
  driver.ExpectDialog(Ex::IDD)
      .Press(Ex::IDC_ROLL_CONNECTIONS)
      .Do([&](CWnd& w) { EXPECT_TRUE(Find(w, GasAnschluesseDialog::IDC_KIND)->IsWindowEnabled()); })
      .Choose(GasAnschluesseDialog::IDC_KIND, L"Flansch PN 16")
      .Press(IDOK);
  EXPECT_EQ(regulator.showPropertiesDialog(nullptr), 1);
  EXPECT_EQ(regulator.getConnectionKind(), 4);

  regulator.setFlowMonitor(true);
  BetaCode::Add(L"ZIMBROKENT");
  driver.ExpectDialog(Ex::IDD)
      .Do([&](CWnd& w) {
        CWnd& page = *Find(w, R::IDC_MONITOR)->GetParent();
        EXPECT_EQ(Text(page, R::IDC_MONITOR), CString(L"GS Typ M, Schließfaktor 1.8"));
        EXPECT_EQ(Text(page, R::IDC_NOMINAL_FLOW), CString(L"Nennvolumenstrom: nicht definiert"));
      })
      .SetText(R::IDC_OUTLET, L"6000")
      .Press(IDOK);
  const INT_PTR answer = regulator.showPropertiesDialog(nullptr);
  BetaCode::Remove(L"ZIMBROKENT");
  EXPECT_EQ(answer, 1);
  EXPECT_DOUBLE_EQ(regulator.getOutletPressure(0), 600000.0);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
}

// The sub-network start's designation is editable only in a captured network; the pressure is
// taken in mbar. (A start of its own, outside the drawing, not linked.)
TEST_F(GasKonfig, NetworkStartPagesFollowTheCapture) {
  using E = GasEingangBerechnungDialog;
  // The pressure edit shares its number with the dialog's "Berechnung" button: typed on the page.
  auto typePressure = [](UINT designation, const wchar_t* text) {
    return [designation, text](CWnd& w) { Find(w, designation)->GetParent()->SetDlgItemText(E::IDC_PRESSURE, text); };
  };
  vxGasEingang start;
  driver.ExpectDialog(Ex::IDD)
      .Press(Ex::IDC_ROLL_CALC)
      .Do([&](CWnd& w) {
        EXPECT_EQ(Text(*Find(w, E::IDC_DESIGNATION)->GetParent(), E::IDC_DESIGNATION), CString(L"Unbenannt"));
        EXPECT_EQ(Find(w, E::IDC_DESIGNATION)->GetStyle() & ES_READONLY, 0u);
        EXPECT_EQ(Find(w, E::IDC_DESIGNATION)->GetParent()->GetDlgItem(E::IDC_PRESSURE)->GetStyle() & ES_READONLY, 0u);
      })
      .SetText(E::IDC_DESIGNATION, L"Anbau")
      .Do(typePressure(E::IDC_DESIGNATION, L"-1"))
      .Press(IDOK)
      .Answer(IDOK, L"5000")
      .Do(typePressure(E::IDC_DESIGNATION, L"21.5"))
      .Press(IDOK);
  EXPECT_EQ(start.showPropertiesDialog(nullptr), 1);
  EXPECT_EQ(start.getSubnetName(), CString(L"Anbau"));
  EXPECT_DOUBLE_EQ(start.getPressure(0), 2150.0);

  const int state = gas().getNetState();
  gas().setNetState(1);
  driver.ExpectDialog(Ex::IDD)
      .Do([&](CWnd& w) {
        EXPECT_EQ(Text(*Find(w, E::IDC_DESIGNATION)->GetParent(), E::IDC_DESIGNATION),
                  CString(L"Anlage muss erst erfasst werden"));
        EXPECT_NE(Find(w, E::IDC_DESIGNATION)->GetStyle() & ES_READONLY, 0u);
      })
      .Press(IDOK);
  EXPECT_EQ(start.showPropertiesDialog(nullptr), 1);
  EXPECT_EQ(start.getSubnetName(), CString(L"Anbau"));

  using H = GasHAEBerechnungDialog;
  vxGasHAE hae;
  driver.ExpectDialog(Ex::IDD)
      .Do([&](CWnd& w) { EXPECT_NE(Find(w, H::IDC_DESIGNATION)->GetStyle() & ES_READONLY, 0u); })
      .Press(IDOK);
  EXPECT_EQ(hae.showPropertiesDialog(nullptr), 1);
  gas().setNetState(state);
  driver.ExpectDialog(Ex::IDD)
      .SetText(H::IDC_DESIGNATION, L"Haus A")
      .Do(typePressure(H::IDC_DESIGNATION, L"25"))
      .Choose(H::IDC_DN, L"DN 32")
      .Press(IDOK);
  EXPECT_EQ(hae.showPropertiesDialog(nullptr), 1);
  EXPECT_EQ(hae.getSubnetName(), CString(L"Haus A"));
  EXPECT_DOUBLE_EQ(hae.getPressure(0), 2500.0);
  EXPECT_EQ(hae.getGivenDn(), 32);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
}

// The pipe's length: the display to two decimals is no edit; a new length becomes the pipe's
// own (reset enabled, the calculated mark cleared, the record stored), "zurücksetzen" gives the
// calculated length back; 0 is refused.
TEST_F(GasKonfig, PipePageEditsAndResetsItsLength) {
  using P = GasRohrBerechnungDialog;
  auto* pipe = FirstOf<vxGasRohr>(gas());
  ASSERT_NE(pipe, nullptr);
  ASSERT_FALSE(pipe->hasFixedLength());
  const double calculated = pipe->getCalculatedLength();
  ASSERT_GT(calculated, 0.0);
  driver.ExpectDialog(Ex::IDD)
      .Press(Ex::IDC_ROLL_CALC)
      .Do([&](CWnd& w) {
        EXPECT_NEAR(Number(w, P::IDC_LENGTH), calculated, 0.005);
        EXPECT_FALSE(Find(w, P::IDC_RESET)->IsWindowEnabled());
        EXPECT_NE(Find(w, P::IDC_ROUGHNESS)->GetStyle() & ES_READONLY, 0u);
        EXPECT_NEAR(Number(w, P::IDC_ROUGHNESS), pipe->getRoughness() * 1000.0, 1e-6);
      })
      .Press(IDOK);
  EXPECT_EQ(pipe->showPropertiesDialog(nullptr), 1);
  EXPECT_FALSE(pipe->hasFixedLength());
  EXPECT_TRUE(pipe->isCalculated());

  driver.ExpectDialog(Ex::IDD)
      .SetText(P::IDC_LENGTH, L"0")
      .Press(IDOK)
      .Answer(IDOK, L"0.001")
      .SetText(P::IDC_LENGTH, L"7.25")
      .Do([&](CWnd& w) {
        // The edit loses the focus to the next field.
        Find(w, P::IDC_LENGTH)
            ->GetParent()
            ->SendMessage(WM_COMMAND, MAKEWPARAM(P::IDC_LENGTH, EN_KILLFOCUS),
                          LPARAM(Find(w, P::IDC_LENGTH)->GetSafeHwnd()));
        EXPECT_TRUE(Find(w, P::IDC_RESET)->IsWindowEnabled());
      })
      .Press(IDOK);
  EXPECT_EQ(pipe->showPropertiesDialog(nullptr), 1);
  EXPECT_TRUE(pipe->hasFixedLength());
  EXPECT_EQ(pipe->getFixedLength(), 7.25);
  EXPECT_FALSE(pipe->isCalculated());

  driver.ExpectDialog(Ex::IDD)
      .Do([&](CWnd& w) { EXPECT_EQ(Number(w, P::IDC_LENGTH), 7.25); })
      .Press(P::IDC_RESET)
      .Do([&](CWnd& w) {
        EXPECT_NEAR(Number(w, P::IDC_LENGTH), calculated, 0.005);
        EXPECT_FALSE(Find(w, P::IDC_RESET)->IsWindowEnabled());
      })
      .Press(IDOK);
  EXPECT_EQ(pipe->showPropertiesDialog(nullptr), 1);
  EXPECT_FALSE(pipe->hasFixedLength());
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
}

// The sub-network end: a pick of another component is refused with the family's message; a
// picked start gives its designation and records the end; OK takes link and given height; the
// link line by the start's state ("Unbenannt" without a designation, "-" once it is erased).
TEST_F(GasKonfig, NetworkEndLinksToAPickedStart) {
  using A = GasAusgangBerechnungDialog;
  auto* pipe = FirstOf<vxGasRohr>(gas());
  ASSERT_NE(pipe, nullptr);
  auto* start = new vxGasEingang;
  start->setId(addLine(AcGePoint3d(0, 5000, 0), AcGePoint3d(100, 5000, 0)));
  start->setSubnetName(L"Anbau");
  gas().addBauteil(start);
  vxGasAusgang end;
  end.setId(addLine(AcGePoint3d(0, 6000, 0), AcGePoint3d(100, 6000, 0)));
  auto line = [](CWnd& w) { return Text(*Find(w, A::IDC_LINK)->GetParent(), A::IDC_LINK); };
  driver.ExpectDialog(Ex::IDD)
      .Press(Ex::IDC_ROLL_CALC)
      .Do([&](CWnd& w) {
        EXPECT_EQ(line(w), CString(L"Verknüpft mit: -"));
        EXPECT_TRUE(Find(w, A::IDC_CONNECT)->IsWindowEnabled());
        EXPECT_FALSE(Find(w, A::IDC_RELEASE)->IsWindowEnabled());
        EXPECT_FALSE(Find(w, A::IDC_HEIGHT)->IsWindowEnabled());
      })
      .Press(A::IDC_CONNECT)
      .PickObject(pipe->getId())
      .Answer(IDOK, L"Kein gültiges Bauteil gewählt!")
      .Press(A::IDC_CONNECT)
      .PickObject(start->getId())
      .Do([&](CWnd& w) {
        EXPECT_EQ(line(w), CString(L"Verknüpft mit: Anbau"));
        EXPECT_FALSE(Find(w, A::IDC_CONNECT)->IsWindowEnabled());
        EXPECT_TRUE(Find(w, A::IDC_RELEASE)->IsWindowEnabled());
      })
      .Check(A::IDC_MODE_FIRST + 2)
      .Do([&](CWnd& w) { EXPECT_TRUE(Find(w, A::IDC_HEIGHT)->IsWindowEnabled()); })
      .SetText(A::IDC_HEIGHT, L"1.5")
      .Press(IDOK);
  EXPECT_EQ(end.showPropertiesDialog(nullptr), 1);
  EXPECT_EQ(start->getSourceId(), end.getId());
  EXPECT_EQ(end.getLinkedId(), start->getId());
  EXPECT_EQ(end.getHeightMode(), int(vxGasAusgang::kGivenHeight));
  EXPECT_EQ(end.getGivenHeight(), 1.5);

  start->setSubnetName(CString());
  driver.ExpectDialog(Ex::IDD)
      .Do([&](CWnd& w) { EXPECT_EQ(line(w), CString(L"Verknüpft mit: Unbenannt")); })
      .Press(IDCANCEL);
  EXPECT_EQ(end.showPropertiesDialog(nullptr), IDCANCEL);
  ASSERT_TRUE(erase(start->getId()));
  driver.ExpectDialog(Ex::IDD)
      .Do([&](CWnd& w) {
        EXPECT_EQ(line(w), CString(L"Verknüpft mit: -"));
        EXPECT_TRUE(Find(w, A::IDC_CONNECT)->IsWindowEnabled());
        EXPECT_FALSE(Find(w, A::IDC_RELEASE)->IsWindowEnabled());
      })
      .Press(IDCANCEL);
  EXPECT_EQ(end.showPropertiesDialog(nullptr), IDCANCEL);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
}

// The connections page names a connection by its pipe system's text: the meter's female thread
// of its size reads "Rp …" (ISO 7-1), the male thread "R …"; a flange kind without a text of its
// system shows the size alone.
TEST_F(GasKonfig, ConnectionsPageShowsThePipeSystemsTexts) {
  using C = GasAnschluesseDialog;
  auto* meter = FirstOf<vxGasZaehler>(gas());
  ASSERT_NE(meter, nullptr);
  ASSERT_NE(meter->getGasExt()->getPipeTable(), nullptr);
  ASSERT_GT(meter->getAnschlussCount(), 0);
  const int dn = meter->getAnschlussAt(0)->nominalSize;
  // The pipe threads of the nominal sizes (ISO 7-1 designations).
  const std::map<int, const wchar_t*> threads = {{10, L"3/8"},   {15, L"1/2"},   {20, L"3/4"}, {25, L"1"},
                                                 {32, L"1 1/4"}, {40, L"1 1/2"}, {50, L"2"}};
  ASSERT_TRUE(threads.count(dn)) << dn;
  CString female, male, plain;
  female.Format(L"DN %d (Rp %s (Innengewinde))", dn, threads.at(dn));
  male.Format(L"DN %d (R %s (Außengewinde))", dn, threads.at(dn));
  plain.Format(L"DN %d", dn);
  auto first = [](CWnd& w) {
    CString line;
    static_cast<CListBox*>(Find(w, C::IDC_LIST))->GetText(0, line);
    return line;
  };
  driver.ExpectDialog(Ex::IDD)
      .Press(Ex::IDC_ROLL_CONNECTIONS)
      .Do([&](CWnd& w) { EXPECT_TRUE(Find(w, C::IDC_KIND)->IsWindowEnabled()); })
      .Choose(C::IDC_KIND, L"Innengewinde")
      .Do([&](CWnd& w) { EXPECT_EQ(first(w), female); })
      .Choose(C::IDC_KIND, L"Außengewinde")
      .Do([&](CWnd& w) { EXPECT_EQ(first(w), male); })
      .Choose(C::IDC_KIND, L"Flansch PN 16")
      .Do([&](CWnd& w) { EXPECT_EQ(first(w), plain); })
      .Press(IDCANCEL);
  EXPECT_EQ(meter->showPropertiesDialog(nullptr), IDCANCEL);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
}

// A gas socket has its two boxes and no size of its own, the hose length (0 … 10 m) only under
// ÖVGW; a plain consumer takes its chosen size. (Consumers of their own, outside the drawing.)
TEST_F(GasKonfig, ConsumerSocketAndSize) {
  using C = GasVerbraucherBerechnungDialog;
  vxGasVerbraucher socket;
  socket.setGasSocket(true);
  driver.ExpectDialog(Ex::IDD)
      .Press(Ex::IDC_ROLL_CALC)
      .Do([&](CWnd& w) {
        EXPECT_TRUE(Find(w, C::IDC_WITH_TAE)->IsWindowEnabled());
        EXPECT_TRUE(Find(w, C::IDC_SURFACE)->IsWindowEnabled());
        EXPECT_FALSE(Find(w, C::IDC_HOSE)->IsWindowEnabled());  // TRGI 2018
        EXPECT_FALSE(Find(w, C::IDC_DN)->IsWindowEnabled());
      })
      .Uncheck(C::IDC_SURFACE)
      .Press(IDOK);
  EXPECT_EQ(socket.showPropertiesDialog(nullptr), 1);
  EXPECT_FALSE(socket.isSurfaceMounted());
  gas().settings().verfahren = kGasOevgw;
  driver.ExpectDialog(Ex::IDD)
      .Do([&](CWnd& w) { EXPECT_TRUE(Find(w, C::IDC_HOSE)->IsWindowEnabled()); })
      .SetText(C::IDC_HOSE, L"11")
      .Press(IDOK)
      .Answer(IDOK, L"10")
      .SetText(C::IDC_HOSE, L"2.5")
      .Press(IDOK);
  EXPECT_EQ(socket.showPropertiesDialog(nullptr), 1);
  EXPECT_EQ(socket.getHoseLength(), 2.5);

  vxGasVerbraucher consumer;
  driver.ExpectDialog(Ex::IDD)
      .Do([&](CWnd& w) {
        EXPECT_FALSE(Find(w, C::IDC_WITH_TAE)->IsWindowEnabled());
        EXPECT_TRUE(Find(w, C::IDC_DN)->IsWindowEnabled());
      })
      .Choose(C::IDC_DN, L"DN 20")
      .Press(IDOK);
  EXPECT_EQ(consumer.showPropertiesDialog(nullptr), 1);
  EXPECT_EQ(consumer.getGivenDn(), 20);
  gas().settings().verfahren = kGasTrgi2018;  // the zeta is editable again
  driver.ExpectDialog(Ex::IDD).SetText(C::IDC_ZETA, L"1.2").Press(IDOK);
  EXPECT_EQ(consumer.showPropertiesDialog(nullptr), 1);
  EXPECT_EQ(consumer.getApplianceZeta(), 1.2);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
}
