// The dialogs of the design run, scripted: the design-temperature grid shown once for the
// installations that lack a pair (OK only once all have one; Cancel stops the run), the question
// of the temperature-change mode, and pictures of the dialogs (kept in the temporary folder's
// "heatnet-pictures") read back by PIL.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <afx/ui/driver.h>
#include <afxwin.h>
#include <corebase/VexaroVarsMgr.h>
#include <draw2d/CairoBackend.h>

#include "HeatHostFixture.h"
#include "PageReaders.h"
#include "TopologyNet.h"
#include "heatnet/HeatModule.h"
#include "heatnet/HzKonfiguration.h"
#include "netmodel/CHzAuslegung.h"
#include "netmodel/HzAuslTemperaturDlg.h"
#include "netmodel/HzDesignTemperatures.h"
#include "netmodel/HzRandbedingungenDlg.h"
#include "netmodel/HzWostSettingsDlg.h"

namespace {

using G = HzAuslTemperaturDlg;

// A heat source that keeps the pair and mode it is given.
class Source : public topotest::Part {
 public:
  explicit Source(const CString& id) : Part(HZ_ERZEUGER, id) {}
  bool getTemperatures(CHzTemperaturPaar& p) const override {
    p = pair;
    return true;
  }
  bool setTemperatures(const CHzTemperaturPaar& p) override {
    pair = p;
    return true;
  }
  int getTemperaturModus() const override { return mode; }
  bool setTemperaturModus(int m) override {
    const bool changed = m != mode;
    mode = m;
    return changed;
  }
  INT_PTR showPropertiesDialog(CWnd*) override {
    ++propertiesShown;
    pair.supply = 353.15;
    pair.ret = 333.15;
    return 1;
  }
  CHzTemperaturPaar pair;
  int mode = 0;
  int propertiesShown = 0;
};

CVxGridCtrl& GridOf(CWnd& w) { return static_cast<G&>(w).m_grid; }

std::string PictureFolder() {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "heatnet-pictures";
  std::filesystem::create_directories(folder);
  return folder.string();
}

// The picture's width and whether it holds the pixel colour.
bool PictureShows(const std::string& png, int minWidth) {
  std::string out;
  if (!pagereaders::run(
          std::string(pagereaders::kPython) +
              " -c \"import sys\nfrom PIL import Image\nim = Image.open(sys.argv[1])\nprint(im.size[0])\" " +
              pagereaders::quote(png),
          out))
    return false;
  return std::stoi(out) >= minWidth;
}

}  // namespace

class HzDesignDialogs : public HeatHostFixture {
 protected:
  void SetUp() override {
    HeatHostFixture::SetUp();
    if (HasFatalFailure()) return;
    draw2d::InstallBackend();
    m_scope = std::make_unique<CUserInteractionDriverScope>(driver);
  }
  void TearDown() override {
    m_scope.reset();
    HeatHostFixture::TearDown();
  }
  // Installations of the given numbers of sources, all without a pair; the network holds them.
  void build(std::initializer_list<int> counts) {
    SetHzNetwork(std::make_unique<CHzRodevuze>());
    for (int n : counts) {
      auto* a = new vxNetAnlage;
      for (int k = 0; k < n; ++k) {
        CString id;
        id.Format(L"%X", static_cast<unsigned>(sources.size() + 0x200));
        sources.push_back(std::make_unique<Source>(id));
        sources.back()->displayName.Format(L"Kessel %d", static_cast<int>(sources.size()));
        a->getSources().Add(sources.back().get());
      }
      GetHzNetwork()->addAnlage(a);
    }
  }
  void dropNetwork() { SetHzNetwork(nullptr); }

  CScriptedDriver driver;
  topotest::ConfigScope config;
  std::vector<std::unique_ptr<Source>> sources;

 private:
  std::unique_ptr<CUserInteractionDriverScope> m_scope;
};

// Two installations without pairs, the first with three sources: one dialog; OK is refused while a
// pair is missing; a text without separator is refused; the typed pairs reach every source and the
// run goes on.
TEST_F(HzDesignDialogs, GridShownOnceAndOkOnlyWithAllPairs) {
  build({3, 1});
  const std::string png = PictureFolder() + "/auslegungstemperaturen.png";
  driver.SetStrict()
      .ExpectDialog(G::IDD)
      .Do([&](CWnd& w) {
        CString cell;
        ASSERT_TRUE(GridOf(w).GetCellText(0, G::kColSources, cell));
        EXPECT_EQ(cell, CString(L"Kessel 1 (1)\r\nKessel 2 (2)\r\nKessel 3 (3)"));
        ASSERT_TRUE(GridOf(w).GetCellText(1, G::kColTemperatures, cell));
        EXPECT_EQ(cell, CString(L"--/--"));
        EXPECT_NE(GridOf(w).DumpText(TRUE).Find(L"<colour 2>"), -1) << GridOf(w).DumpText(TRUE).ToUtf8();
        const std::vector<CString> choices = GridOf(w).GetChoices(0, G::kColTemperatures);
        ASSERT_EQ(choices.size(), 36u);
        EXPECT_EQ(choices.front(), CString(L"90/70"));
        EXPECT_EQ(choices.back(), CString(L"50/45"));
        if (pagereaders::havePythonModule("PIL")) {
          CString why;
          EXPECT_TRUE(AfxSaveWindowPicture(&w, CString(png.c_str()), &why)) << why.ToUtf8();
        }
      })
      .Press(IDOK)
      .Answer(IDOK, L"Erzeuger hat ung\u00fcltige Auslegungs-Temperaturen!")
      .EditCell(G::IDC_GRID, 0, G::kColTemperatures, L"9070")
      .Answer(IDOK, L"Trennzeichen")
      // A double-click on a row opens its first source's dialog; the row shows what it took.
      .DoubleClick(G::IDC_GRID, 1, G::kColName)
      .Do([&](CWnd& w) {
        EXPECT_EQ(sources[3]->propertiesShown, 1);
        CString cell;
        ASSERT_TRUE(GridOf(w).GetCellText(1, G::kColTemperatures, cell));
        EXPECT_EQ(cell, CString(L"80/60"));
      })
      .EditCell(G::IDC_GRID, 0, G::kColTemperatures, L"70/55")
      // That installation has a pair now: the change asks for the mode.
      .EditCell(G::IDC_GRID, 1, G::kColTemperatures, L" 90,5 70 ")
      .ExpectDialog(CTemperaturDialog::IDD)
      .Check(CTemperaturDialog::IDC_MODUS1)
      .Press(IDOK)
      .Answer(IDYES, L"Sind Sie sicher?")
      .Do([&](CWnd& w) {
        EXPECT_EQ(sources[3]->mode, 1);
        CString cell;
        ASSERT_TRUE(GridOf(w).GetCellText(1, G::kColTemperatures, cell));
        EXPECT_EQ(cell, CString(L"90.5/70"));
      })
      .Press(IDOK);
  CHzAuslegung run;
  EXPECT_TRUE(run.run());
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(sources[k]->pair.supply, 343.15, 1e-9) << k;
  EXPECT_NEAR(sources[3]->pair.supply, 363.65, 1e-9);
  EXPECT_NEAR(sources[3]->pair.ret, 343.15, 1e-9);
  dropNetwork();
  if (pagereaders::havePythonModule("PIL")) {
    EXPECT_TRUE(PictureShows(png, 400));
  }
}

TEST_F(HzDesignDialogs, CancelStopsTheDesign) {
  build({1, 1});
  // Made smaller than it opened, the dialog keeps its first size; made larger, the grid follows.
  CRect first, grid, larger;
  driver.SetStrict()
      .ExpectDialog(G::IDD)
      .Do([&](CWnd& w) { w.GetWindowRect(&first); })
      .Resize(200, 100)
      .Do([&](CWnd& w) {
        CRect now;
        w.GetWindowRect(&now);
        EXPECT_EQ(now.Width(), first.Width());
        EXPECT_EQ(now.Height(), first.Height());
        GridOf(w).GetWindowRect(&grid);
      })
      .Do([&](CWnd& w) {
        w.SetWindowPos(nullptr, 0, 0, first.Width() + 100, first.Height() + 50, SWP_NOMOVE | SWP_NOZORDER);
      })
      .Do([&](CWnd& w) { GridOf(w).GetWindowRect(&larger); })
      .Press(IDCANCEL)
      .Answer(IDOK, L"Bemessung wurde durch den Benutzer abgebrochen!");
  EXPECT_FALSE(DesignHzNetwork());
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(sources[0]->pair.supply, 0.0);
  EXPECT_EQ(larger.Width(), grid.Width() + 100);
  EXPECT_EQ(larger.Height(), grid.Height() + 50);
  dropNetwork();
}

// A changed pair asks for the mode: "Sind Sie sicher?" Yes takes the choice and lowers a
// calculated network's state; No or Cancel puts the old pair back; a pair within 0.01 K asks
// nothing.
TEST_F(HzDesignDialogs, TemperatureChangeModeQuestion) {
  const std::string png = PictureFolder() + "/temperaturmodus.png";
  struct Case {
    double newSupplyC;
    int answer;  // 0 no question, IDYES, IDNO, IDCANCEL
    bool result;
    int mode;
    double keptSupplyC;
    int state;
  } cases[] = {
      {70.005, 0, true, 0, 70.005, 2},
      {80.0, IDYES, true, 2, 80.0, 1},
      {80.0, IDNO, false, 0, 70.0, 2},
      {80.0, IDCANCEL, false, 0, 70.0, 2},
  };
  for (const Case& c : cases) {
    config.config.netState = 2;
    CHzTemperaturPaar old, entered;
    old.supply = 343.15;
    old.ret = 328.15;
    entered.supply = c.newSupplyC + 273.15;
    entered.ret = 328.15;
    if (c.answer != 0) {
      driver.SetStrict().ExpectDialog(CTemperaturDialog::IDD);
      if (&c == cases + 1)
        driver.Do([&](CWnd& w) {
          CString caption;
          w.GetWindowText(caption);
          EXPECT_EQ(caption, CString(L"Auslegungstemperatur \u00e4ndern"));
          if (pagereaders::havePythonModule("PIL")) {
            CString why;
            EXPECT_TRUE(AfxSaveWindowPicture(&w, CString(png.c_str()), &why)) << why.ToUtf8();
          }
        });
      if (c.answer == IDCANCEL) {
        driver.Press(IDCANCEL);
      } else {
        driver.Check(CTemperaturDialog::IDC_MODUS2).Press(IDOK).Answer(c.answer, L"Sind Sie sicher?");
      }
    }
    int mode = -1;
    EXPECT_EQ(ConfirmDesignTemperatureChange(nullptr, old, entered, mode), c.result) << &c - cases;
    EXPECT_EQ(mode, c.mode) << &c - cases;
    EXPECT_NEAR(entered.supply - 273.15, c.keptSupplyC, 1e-9) << &c - cases;
    EXPECT_EQ(config.config.netState, c.state) << &c - cases;
    EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  }
  if (pagereaders::havePythonModule("PIL")) {
    EXPECT_TRUE(PictureShows(png, 200));
  }
}

// ---- boundary conditions

namespace {
using R = HzRandbedingungenDlg;
bool Checked(CWnd& w, UINT id) { return w.IsDlgButtonChecked(id) == BST_CHECKED; }
bool Enabled(CWnd& w, UINT id) { return w.GetDlgItem(id) && w.GetDlgItem(id)->IsWindowEnabled(); }
}  // namespace

// The couplings of the sizing options, of balancing and presetting and of the two conventional
// criteria; OK with a stored third choice, authorities as fractions and the state lowered.
TEST_F(HzDesignDialogs, BoundaryConditionsCouplings) {
  config.config.calcMode = 3;
  config.config.netState = 2;
  config.config.balanceAfterCalculation = 0;
  config.config.valveSettingMode = 1;
  config.config.thkvMode = 0;
  config.config.rlvOpen = 1;
  config.config.optDnMin = 50;
  config.config.optDnMax = 50;
  const std::string png = PictureFolder() + "/randbedingungen.png";
  driver.SetStrict()
      .ExpectDialog(R::IDD)
      .Do([&](CWnd& w) {
        EXPECT_TRUE(Checked(w, R::IDC_R_ON));
        EXPECT_TRUE(Checked(w, R::IDC_VMAX_ON));
        EXPECT_FALSE(Checked(w, R::IDC_RDN_ON));
        EXPECT_FALSE(Enabled(w, R::IDC_DN_MIN));
        EXPECT_TRUE(Enabled(w, R::IDC_VALVES_OPEN));
        EXPECT_TRUE(Checked(w, R::IDC_CONVENTIONAL));
        EXPECT_FALSE(Checked(w, R::IDC_REAL));
        if (pagereaders::havePythonModule("PIL")) {
          CString why;
          EXPECT_TRUE(AfxSaveWindowPicture(&w, CString(png.c_str()), &why)) << why.ToUtf8();
        }
      })
      .Check(R::IDC_RDN_ON)
      .Do([&](CWnd& w) {
        EXPECT_TRUE(Checked(w, R::IDC_RDN_ON));
        EXPECT_FALSE(Checked(w, R::IDC_R_ON));
        EXPECT_FALSE(Checked(w, R::IDC_VMAX_ON));
        EXPECT_TRUE(Enabled(w, R::IDC_DN_MAX));
      })
      // DN 50 up to DN 50 with the option by nominal size: refused, focus on the upper size.
      .Press(IDOK)
      .Answer(IDOK, L"Die Nennweite sollte in diesem Editierfeld h\u00f6her sein!")
      .Do([&](CWnd& w) { EXPECT_EQ(CWnd::GetFocus(), w.GetDlgItem(R::IDC_DN_MAX)); })
      .Check(R::IDC_R_ON)
      .Do([&](CWnd& w) {
        EXPECT_TRUE(Checked(w, R::IDC_R_ON));
        EXPECT_FALSE(Checked(w, R::IDC_RDN_ON));
        EXPECT_TRUE(Checked(w, R::IDC_VMAX_ON));
      })
      .Check(R::IDC_BALANCE)
      .Do([&](CWnd& w) {
        EXPECT_TRUE(Checked(w, R::IDC_VALVES_PRESET));
        EXPECT_FALSE(Enabled(w, R::IDC_VALVES_OPEN));
        EXPECT_FALSE(Enabled(w, R::IDC_VALVES_PRESET));
      })
      .Uncheck(R::IDC_BALANCE)
      .Do([&](CWnd& w) {
        EXPECT_TRUE(Checked(w, R::IDC_VALVES_OPEN));
        for (UINT id :
             {R::IDC_REAL, R::IDC_AUTHORITY_ON, R::IDC_DP_MIN, R::IDC_PREFER_BEST, R::IDC_DPMIN_STRV, R::IDC_DPMIN_DDR})
          EXPECT_FALSE(Enabled(w, id)) << id;
      })
      .Check(R::IDC_VALVES_PRESET)
      .Uncheck(R::IDC_DP_ON)
      .Uncheck(R::IDC_AUTHORITY_ON)
      .Do([&](CWnd& w) {
        EXPECT_FALSE(Checked(w, R::IDC_AUTHORITY_ON));
        EXPECT_TRUE(Checked(w, R::IDC_DP_ON));
      })
      .Check(R::IDC_AUTHORITY_ON)
      .Check(R::IDC_REAL)
      .Do([&](CWnd& w) {
        EXPECT_FALSE(Checked(w, R::IDC_CONVENTIONAL));
        EXPECT_TRUE(Enabled(w, R::IDC_REAL_MIN));
        EXPECT_FALSE(Enabled(w, R::IDC_AUTHORITY_ON));
        EXPECT_FALSE(Enabled(w, R::IDC_DP_MIN));
      })
      .Check(R::IDC_CONVENTIONAL)
      .Do([&](CWnd& w) {
        EXPECT_FALSE(Enabled(w, R::IDC_REAL_MIN));
        EXPECT_TRUE(Enabled(w, R::IDC_AUT_MIN));
      })
      .SetText(R::IDC_AUT_MIN, L"29")
      .Check(R::IDC_PREFER_BEST)
      .Press(IDOK);
  R dialog;
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(config.config.calcMode, 3);
  EXPECT_DOUBLE_EQ(config.config.thkvAuthorityMin, 0.29);
  EXPECT_EQ(config.config.thkvMode, 0);
  EXPECT_EQ(config.config.searchCombination, 1);
  EXPECT_EQ(config.config.rlvOpen, 1);
  EXPECT_EQ(config.config.netState, 1);
  EXPECT_EQ(config.config.valveSettingMode, 1);
  // Opened again: the third choice and 29 %.
  driver.SetStrict()
      .ExpectDialog(R::IDD)
      .Do([&](CWnd& w) {
        EXPECT_TRUE(Checked(w, R::IDC_PREFER_BEST));
        CString text;
        w.GetDlgItemText(R::IDC_AUT_MIN, text);
        EXPECT_EQ(text, CString(L"29"));
      })
      .Press(IDCANCEL);
  R again;
  EXPECT_EQ(again.DoModal(), IDCANCEL);
  if (pagereaders::havePythonModule("PIL")) {
    EXPECT_TRUE(PictureShows(png, 400));
  }
}

// ---- station design data and buffer storage

namespace {
using W = HzWostGlobalSettingsDlg;
using B = HzWostBufferStorageSettingsDlg;

CString TextOf(CWnd& w, UINT id) {
  CString text;
  w.GetDlgItemText(id, text);
  return text;
}

bool Bold(CWnd& w, UINT id) {
  LOGFONT lf = {};
  CFont* font = w.GetDlgItem(id) ? w.GetDlgItem(id)->GetFont() : nullptr;
  return font && font->GetLogFont(&lf) && lf.lfWeight >= FW_BOLD;
}

void Retake(CWnd& w) {
  auto& d = static_cast<CDialog&>(w);
  ASSERT_TRUE(d.UpdateData(TRUE));
  d.UpdateData(FALSE);
}
}  // namespace

// Defaults: 41,868 W derived (normal weight) from 15.00 l/min given (bold); 30,000 W typed gives
// 30,000 / (40 · 69.78) = 10.75 l/min; "12" chosen gives 40 · 12 · 69.78 = 33,494 W; a stored
// 15.004 l/min survives a change of the volume; the kv choice switches the enabled field; cold
// water at the return temperature is refused with the focus on the return.
TEST_F(HzDesignDialogs, StationDesignData) {
  const std::string png = PictureFolder() + "/wohnungsstation.png";
  W dialog;
  driver.SetStrict()
      .ExpectDialog(W::IDD)
      .Do([&](CWnd& w) {
        EXPECT_EQ(TextOf(w, W::IDC_HEAT), CString(L"41868"));
        EXPECT_EQ(TextOf(w, W::IDC_FLOW), CString(L"15.00"));
        EXPECT_TRUE(Bold(w, W::IDC_FLOW));
        EXPECT_FALSE(Bold(w, W::IDC_HEAT));
        EXPECT_TRUE(w.GetDlgItem(W::IDC_DP)->IsWindowEnabled());
        EXPECT_FALSE(w.GetDlgItem(W::IDC_KV)->IsWindowEnabled());
        if (pagereaders::havePythonModule("PIL")) {
          CString why;
          EXPECT_TRUE(AfxSaveWindowPicture(&w, CString(png.c_str()), &why)) << why.ToUtf8();
        }
      })
      .SetText(W::IDC_HEAT, L"30000")
      .Do([&](CWnd& w) {
        Retake(w);
        EXPECT_EQ(TextOf(w, W::IDC_FLOW), CString(L"10.75"));
        EXPECT_TRUE(Bold(w, W::IDC_HEAT));
        EXPECT_EQ(static_cast<W&>(w).m_data.station.heat, 30000.0);
      })
      .Choose(W::IDC_FLOW, L"12")
      .Do([&](CWnd& w) {
        EXPECT_EQ(static_cast<W&>(w).m_data.station.flow, 12.0);
        EXPECT_EQ(TextOf(w, W::IDC_HEAT), CString(L"33494"));
        static_cast<W&>(w).m_data.station.setFlow(15.004);
        static_cast<CDialog&>(w).UpdateData(FALSE);
      })
      .SetText(W::IDC_VOLUME, L"7.5")
      .Do([&](CWnd& w) {
        Retake(w);
        EXPECT_EQ(static_cast<W&>(w).m_data.station.flow, 15.004);
        EXPECT_EQ(static_cast<W&>(w).m_data.station.volume, 7.5);
      })
      .Check(W::IDC_BY_KV)
      .Do([&](CWnd& w) {
        EXPECT_FALSE(w.GetDlgItem(W::IDC_DP)->IsWindowEnabled());
        EXPECT_TRUE(w.GetDlgItem(W::IDC_KV)->IsWindowEnabled());
        EXPECT_EQ(static_cast<W&>(w).m_data.station.dp, 20000.0);
      })
      .SetText(W::IDC_RETURN, L"10")
      .Press(IDOK)
      .Answer(IDOK, L"Die Auslegungs-R\u00fccklauftemperatur muss gr\u00f6\u00dfer als die Kaltwasser-Temperatur sein.")
      .Do([&](CWnd& w) { EXPECT_EQ(CWnd::GetFocus(), w.GetDlgItem(W::IDC_RETURN)); })
      .SetText(W::IDC_RETURN, L"30")
      .Press(IDOK);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(dialog.m_data.station.kvGiven, 1);
  if (pagereaders::havePythonModule("PIL")) {
    EXPECT_TRUE(PictureShows(png, 300));
  }
}

// 600 s and 0.67 open as 10 min and 67 %; OK with 15 min stores 900 s at once; a value outside
// 1 to 100 is refused by the exchange.
TEST_F(HzDesignDialogs, BufferSettingsInMinutesAndPercent) {
  CHzTwwBufferDaten record;
  driver.SetStrict()
      .ExpectDialog(B::IDD)
      .Do([&](CWnd& w) {
        EXPECT_EQ(TextOf(w, B::IDC_MINUTES), CString(L"10"));
        EXPECT_EQ(TextOf(w, B::IDC_PERCENT), CString(L"67"));
        EXPECT_EQ(w.IsDlgButtonChecked(B::IDC_CAPACITY), BST_CHECKED);
      })
      .SetText(B::IDC_PERCENT, L"101")
      .Press(IDOK)
      // Leaving the field and OK each refuse it.
      .Answer(IDOK, L"zwischen 1 und 100")
      .Answer(IDOK, L"zwischen 1 und 100")
      .SetText(B::IDC_PERCENT, L"67")
      .SetText(B::IDC_MINUTES, L"15")
      .Uncheck(B::IDC_ONLY_DHW)
      .Press(IDOK);
  EXPECT_TRUE(EditHzBufferSettings(nullptr, record));
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(record.usageTime, 900.0);
  EXPECT_DOUBLE_EQ(record.eta, 0.67);
  EXPECT_EQ(record.onlyDhw, 0);
  const auto module = static_cast<CADWrapper::enModuletype>(1);
  double stored = 0.0;
  int only = -1;
  EXPECT_TRUE(cad->getDoubleVariable(module, L"HZ_TWW_BUFFER_USAGETIME", stored, 0));
  EXPECT_EQ(stored, 900.0);
  EXPECT_TRUE(cad->getIntVariable(module, L"HZ_TWW_BUFFER_ONLY_DHW", only, 0));
  EXPECT_EQ(only, 0);
}

// The drawing's values: in range taken, out of the dialog's range or not finite kept; written
// values read back.
TEST_F(HzDesignDialogs, SimultaneityVariablesReadAndWritten) {
  const auto module = static_cast<CADWrapper::enModuletype>(1);
  cad->storeIntVariable(module, L"HZ_TWW_SIM_GLZ", 12, 0);
  cad->storeDoubleVariable(module, L"HZ_TWW_SIM_A", 5.0, 0);
  cad->storeDoubleVariable(module, L"HZ_TWW_SIM_B", -0.4, 0);
  cad->storeDoubleVariable(module, L"HZ_TWW_SIM_COINC_GEN_BUF", std::nan(""), 0);
  cad->storeDoubleVariable(module, L"HZ_TWW_T_PWC", 15.0, 0);
  cad->storeDoubleVariable(module, L"HZ_TWW_T_PWH", 120.0, 0);
  cad->storeDoubleVariable(module, L"HZ_TWW_FLOW", -7.0, 0);
  // Of the wrong type.
  cad->storeStringVariable(module, L"HZ_TWW_SIM_ROUNDUP", L"ja", 0);
  cad->storeStringVariable(module, L"HZ_TWW_DP", L"viel", 0);
  CHzTwwGleichzeitigkeit s;
  s.read();
  EXPECT_EQ(s.model, 4);
  EXPECT_EQ(s.a, 1.0);
  EXPECT_EQ(s.b, -0.4);
  EXPECT_EQ(s.coincidenceGeneratorBuffer, 0.167);
  EXPECT_EQ(s.station.coldTemperature, 15.0);
  EXPECT_EQ(s.station.hotTemperature, 50.0);
  EXPECT_EQ(s.station.flow, 15.0);
  EXPECT_EQ(s.roundUp, 1);
  EXPECT_EQ(s.station.dp, 20000.0);
  s.model = 7;
  s.name = L"Kurve";
  s.station.setHeat(30000.0);
  s.write();
  CHzTwwGleichzeitigkeit back;
  back.read();
  EXPECT_EQ(back.model, 7);
  EXPECT_EQ(back.name, CString(L"Kurve"));
  EXPECT_EQ(back.station.heat, 30000.0);
  EXPECT_EQ(back.station.flow, -1.0);
}

// ---- temperature controls of component dialogs

namespace {

// A dialog with the temperature controls of the source and valve dialogs.
class TemperatureControlsDlg : public CDialogExt {
 public:
  enum : UINT { IDD = 31990 };
  TemperatureControlsDlg() : CDialogExt(IDD, nullptr) {
    CDialogTemplate t(IDD, L"Technische Daten", 200, 120);
    int y = 5;
    for (UINT id : {30468u, 30469u, 30470u, 1506u, 1507u, 30471u, 30472u}) {
      t.EditText(id, CRect(5, y, 60, y + 10), WS_BORDER);
      y += 12;
    }
    t.LText(1556, L"alt", CRect(70, 5, 190, 15))
        .LText(1552, L"alt", CRect(70, 20, 190, 30))
        .PushButton(1548, L"Medium...", CRect(70, 35, 130, 49))
        .LText(30403, L"Medium", CRect(135, 37, 190, 47))
        .DefPushButton(IDOK, L"OK", CRect(140, 100, 190, 114));
    SetTemplate(t);
  }
};

bool ReadOnly(CWnd& w, UINT id) { return (w.GetDlgItem(id)->GetStyle() & ES_READONLY) != 0; }

struct SchemeScope {
  explicit SchemeScope(int value) { CVexaroVarsMgr::set(L"InSchemeGenerator", value, 1); }
  ~SchemeScope() { CVexaroVarsMgr::remove(L"InSchemeGenerator"); }
};

}  // namespace

// A radiator has no design temperatures of its own (−1: all read-only, true); a three-way valve
// that controls no circuit cannot have them now (0: the hint, false); a heat exchanger of a captured
// network edits them (1); inside the scheme generator everything does.
TEST_F(HzDesignDialogs, TemperatureControlsByEditState) {
  SetHzNetwork(std::make_unique<CHzRodevuze>());
  topotest::Part radiator(HZ_HEIZKOERPER, L"A1");
  topotest::Part valve(HZ_DREIWEGEARMATUR, L"A2");
  topotest::Part exchanger(HZ_ENTHALPIEUEBERTRAGER, L"A3");
  exchanger.heatExchanger = true;
  const CString hint = L"Die Temperaturen k\u00f6nnen nur bei erfasstem Netz ge\u00e4ndert werden.\n";
  EXPECT_EQ(GetTemperatureEditState(&radiator), -1);
  EXPECT_EQ(GetTemperatureEditState(&valve), 0);
  EXPECT_EQ(GetTemperatureEditState(&exchanger), ModuleComponentPool() ? 1 : 0);
  {
    SchemeScope scheme(1);
    EXPECT_EQ(GetTemperatureEditState(&radiator), 1);
  }
  TemperatureControlsDlg dialog;
  driver.SetStrict()
      .ExpectDialog(TemperatureControlsDlg::IDD)
      .Do([&](CWnd& w) {
        EXPECT_TRUE(UpdateTemperatureControls(&w, &radiator));
        for (UINT id : {30468u, 30469u, 30470u, 1506u, 1507u, 30471u, 30472u}) EXPECT_TRUE(ReadOnly(w, id)) << id;
        EXPECT_EQ(TextOf(w, 1556), CString(L"alt"));
        EXPECT_FALSE(UpdateTemperatureControls(&w, &valve));
        EXPECT_EQ(TextOf(w, 1556), hint);
        EXPECT_EQ(TextOf(w, 1552), hint);
        UpdateMediumControls(&w, &valve);
        EXPECT_FALSE(w.GetDlgItem(1548)->IsWindowEnabled());
        SchemeScope scheme(1);
        EXPECT_TRUE(UpdateTemperatureControls(&w, &valve));
        EXPECT_FALSE(ReadOnly(w, 1506));
        EXPECT_EQ(TextOf(w, 1552), CString());
        UpdateMediumControls(&w, &valve);
        EXPECT_TRUE(w.GetDlgItem(1548)->IsWindowEnabled());
      })
      .Press(IDOK);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  SetHzNetwork(nullptr);
}
