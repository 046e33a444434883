// The consumer's demand settings dialog, scripted over consumers read from a hand-written technical-data
// record: values left alone stay unset (flows, DN and the minimum flow pressure inherited from the valve),
// "100%" once and twice, typed values stored as entered, the medium rows by the connections, Cancel.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include <afx/path.h>
#include <afx/ui/driver.h>
#include <netframework/vxNetTecManager.h>

#include "dialogs/demand/VerbraucherDlg.h"
#include "netmodel/TwVerbraucher.h"
#include "potablenet/TypeCodes.h"

namespace {

using Page = CVerbraucherEinstDlg;
using Host = CVerbraucherMainDlg;

bool Enabled(CWnd& host, int id) { return dynamic_cast<Host&>(host).page().GetDlgItem(id)->IsWindowEnabled() != FALSE; }

class ConsumerDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dir = std::filesystem::temp_directory_path() / ("potablenet_consumerdlg_" + std::to_string(::getpid()));
    std::filesystem::create_directories(m_dir / "support");
    // 0.07 l/s design flows, 1000 mbar minimum flow pressure, DN 15; no continuous flows.
    std::ofstream(m_dir / "support" / "1988.tec") << "#HER Test\n"
                                                     "#NUM 1\n#BEZ Waschtisch\n#TYP Verbraucher\n#STP WT\n#BLK V_*\n"
                                                     "#BDN 15\n#QKW 0.07\n#QWW 0.07\n#PMN 1000\n#END\n";
    vxNetTecManager::Setup setup;
    setup.supportFolder = AfxWindowsPath((m_dir / "support").string() + "/");
    setup.dataFolder = AfxWindowsPath((m_dir / "data").string() + "/");
    setup.netCode = L"TW";
    setup.typeFromName = GetBauteilTypeFromName;
    SetTecManager(std::make_unique<vxNetTecManager>(setup));
    c = std::make_unique<TwVerbraucher>(L"1A");
    c->setTecData(GetTecManager()->findTecDataInFile(L"1988", L"1"));
    c->anschluesseKalt = 1;
    c->anschluesseWarm = 1;
  }
  void TearDown() override {
    c.reset();
    SetTecManager(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(m_dir, ec);
  }
  INT_PTR run() {
    const INT_PTR result = c->showPropertiesDialog(nullptr);
    EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
    return result;
  }

  std::filesystem::path m_dir;
  std::unique_ptr<TwVerbraucher> c;
  CScriptedDriver driver;
  CUserInteractionDriverScope scope{driver};
};

// Opening and accepting changes nothing, also where the valve's 1500 mbar exceeds the table's 1000 mbar
// (the page shows 1500 mbar, which must not become an entered value).
TEST_F(ConsumerDialogTest, ValuesLeftAloneStayUnset) {
  c->armaturId = 7;
  c->armaturDn = 20;
  c->armaturBetriebspunkt.druckverlust = 150000.0f;
  driver.ExpectDialog(Host::IDD)
      .Do([](CWnd& dlg) {
        CString title;
        dlg.GetWindowText(title);
        EXPECT_EQ(title, L"Technische Daten");
        EXPECT_FALSE(Enabled(dlg, Page::IDC_RESET));
      })
      .Press(IDOK);
  EXPECT_EQ(run(), IDOK);
  EXPECT_EQ(c->mindestfliessdruck, -1.0f);
  EXPECT_EQ(c->durchflussKalt, -1.0f);
  EXPECT_EQ(c->durchflussWarm, -1.0f);
  EXPECT_EQ(c->dauerdurchflussKalt, -1.0f);
  EXPECT_EQ(c->nennweite, -1);
  EXPECT_EQ(c->getEffektiveNennweite(), 20);
}

// "100%" without entered and table continuous flow takes the table design flow (0.07 l/s = 7e-5 m³/s)
// as continuous flow; pressed twice the medium returns to its table values.
TEST_F(ConsumerDialogTest, HundredPercentOnceAndTwice) {
  driver.ExpectDialog(Host::IDD).Press(Page::IDC_COLD_100).Press(IDOK);
  EXPECT_EQ(run(), IDOK);
  EXPECT_FLOAT_EQ(c->dauerdurchflussKalt, 7e-5f);
  EXPECT_EQ(c->durchflussKalt, -1.0f);
  EXPECT_TRUE(c->isDauerdurchflussModus(false));
  EXPECT_EQ(c->dauerdurchflussWarm, -1.0f);

  c->durchflussWarm = 0.0002f;  // an entered design flow goes over as continuous flow
  driver.ExpectDialog(Host::IDD).Press(Page::IDC_COLD_100).Press(Page::IDC_HOT_100).Press(IDOK);
  EXPECT_EQ(run(), IDOK);
  EXPECT_EQ(c->dauerdurchflussKalt, -1.0f);
  EXPECT_EQ(c->durchflussKalt, -1.0f);
  EXPECT_FLOAT_EQ(c->dauerdurchflussWarm, 0.0002f);
  EXPECT_EQ(c->durchflussWarm, -1.0f);
}

// Typed values become entered ones: 0.25 l/s, 2000 mbar; the DN of the table chosen over the valve's DN 20
// is stored as entered; Reset clears them again; Cancel writes nothing.
TEST_F(ConsumerDialogTest, TypedValuesResetAndCancel) {
  c->armaturId = 7;
  c->armaturDn = 20;
  driver.ExpectDialog(Host::IDD)
      .SetText(Page::IDC_COLD, L"0.25")
      .SetText(Page::IDC_PRESSURE, L"2000")
      .SetText(Page::IDC_DN, L"15")
      .Press(Page::IDC_NOT_CONSIDERED)
      .Press(IDOK);
  EXPECT_EQ(run(), IDOK);
  EXPECT_FLOAT_EQ(c->durchflussKalt, 0.00025f);
  EXPECT_EQ(c->durchflussWarm, -1.0f);
  EXPECT_FLOAT_EQ(c->mindestfliessdruck, 200000.0f);  // 2000 mbar, the default pressure unit
  EXPECT_EQ(c->nennweite, 15);
  EXPECT_EQ(c->spitzendurchfluss, 0);

  driver.ExpectDialog(Host::IDD)
      .Do([](CWnd& dlg) { EXPECT_TRUE(Enabled(dlg, Page::IDC_RESET)); })
      .Press(Page::IDC_RESET)
      .Press(IDCANCEL);
  EXPECT_EQ(run(), IDCANCEL);
  EXPECT_FLOAT_EQ(c->durchflussKalt, 0.00025f);

  driver.ExpectDialog(Host::IDD).Press(Page::IDC_RESET).Press(IDOK);
  EXPECT_EQ(run(), IDOK);
  EXPECT_EQ(c->durchflussKalt, -1.0f);
  EXPECT_EQ(c->mindestfliessdruck, -1.0f);
  EXPECT_EQ(c->nennweite, -1);
}

// The medium rows by the connections: hot only disables cold, cold only disables hot, none enables both.
TEST_F(ConsumerDialogTest, RowsByTheConnections) {
  const struct {
    int cold, hot;
    bool coldOn, hotOn;
  } cases[] = {{0, 1, false, true}, {1, 0, true, false}, {0, 0, true, true}, {2, 1, true, true}};
  for (const auto& k : cases) {
    c->anschluesseKalt = k.cold;
    c->anschluesseWarm = k.hot;
    driver.ExpectDialog(Host::IDD)
        .Do([&](CWnd& dlg) {
          EXPECT_EQ(Enabled(dlg, Page::IDC_COLD), k.coldOn) << k.cold << k.hot;
          EXPECT_EQ(Enabled(dlg, Page::IDC_COLD_100), k.coldOn);
          EXPECT_EQ(Enabled(dlg, Page::IDC_HOT), k.hotOn) << k.cold << k.hot;
        })
        .Press(IDCANCEL);
    EXPECT_EQ(run(), IDCANCEL);
  }
}

}  // namespace
