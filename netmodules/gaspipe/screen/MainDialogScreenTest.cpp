// The gas main and manufacturer dialogs on a virtual display (Xvfb), used as a person uses them:
// xdotool clicks "Verbindungen zeigen", the "Bauteile" button (the component list opens over the
// main dialog and is left with its close key), then "Beenden", and picks a manufacturer from the
// combo box's list; the drawing keeps the marking and the settings. The program's side runs on
// this thread, the hands on another.
#include <gtest/gtest.h>

#include <afx/ui/screen.h>
#include <draw2d/CairoBackend.h>

#include <memory>
#include <optional>
#include <string>

#include "GasHostFixture.h"
#include "ScreenHands.h"
#include "gaspipe/GasCapture.h"
#include "gaspipe/GasCommands.h"
#include "gaspipe/GasEntry.h"
#include "gaspipe/GasMainDialogs.h"
#include "native.h"
#include "netmodel/vxGasNetContainer.h"

namespace {

xtest::VirtualDisplay& Display() {
  static xtest::VirtualDisplay display(1280, 1024);
  return display;
}

}  // namespace

class GasMainDialogScreen : public GasHostFixture {
 protected:
  void SetUp() override {
    if (!Display().Ok()) GTEST_SKIP() << Display().why;
    if (!xtest::HasProgram("xdotool") || !xtest::HasProgram("xwd"))
      GTEST_SKIP() << "xdotool and xwd are not installed (scripts/setup.sh installs them)";
    ReleaseModule();
    draw2d::InstallBackend();
    CString why;
    m_driver = CScreenDriver::Open(CString(Display().name.c_str()), &why);
    ASSERT_TRUE(m_driver) << why.ToUtf8();
    m_scope.emplace(*m_driver);
    GasHostFixture::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(openDrawing(std::string(VX_FIXTURES_DIR) + "/gas_house.dxf"));
    ASSERT_TRUE(InitializeModule(false));
    vxNetContainer::setMappingDialogAllowed(false);
    ASSERT_TRUE(CaptureGasNetwork());
    m_started = true;
  }
  void TearDown() override {
    if (m_started) {
      vxNetContainer::setMappingDialogAllowed(true);
      ReleaseModule();
      GetNetApplication()->deleteContainers();
      GasHostFixture::TearDown();
    }
    m_scope.reset();
    m_driver.reset();
  }
  int marking() {
    int value = -1;
    return cad->getIntVariable(CADWrapper::MODULE_GAS, L"MARKIERUNG", value, 1) ? value : -1;
  }

  std::unique_ptr<CScreenDriver> m_driver;
  std::optional<CUserInteractionDriverScope> m_scope;
  bool m_started = false;
};

TEST_F(GasMainDialogScreen, PersonMarksConnectionsOpensTheComponentListAndQuits) {
  ASSERT_NE(cad->storeIntVariable(CADWrapper::MODULE_GAS, L"MARKIERUNG", 0, 1), 0);
  vxGasNetContainer* gas = GetGasNetContainer();
  ASSERT_NE(gas, nullptr);
  gas->btParameter().all = 0;  // saved into the drawing by "Beenden"
  bool listShown = false, markedAtOnce = false;
  xtest::Hands hands(*m_driver, Display());
  hands.Start([&](xtest::Hands& h) {
    HWND main = h.WaitForWindow(GetModuleTitle());
    if (!main) return;
    h.ClickOn(main, CMainDialog::IDC_SHOW_CONNECTIONS);
    h.OnUi([&] { markedAtOnce = marking() == 1; });
    h.ClickOn(main, CMainDialog::IDC_COMPONENTS);
    HWND list = h.WaitForWindow(L"Bauteile/ Teilstrecken");
    listShown = list != nullptr;
    if (list) h.Key("Escape");
    h.ClickOn(main, IDOK);
  });
  const INT_PTR answer = RunGasMainDialog();
  hands.Finish();
  EXPECT_EQ(answer, IDOK);
  EXPECT_TRUE(markedAtOnce);
  EXPECT_TRUE(listShown);
  EXPECT_EQ(marking(), 1);
  int all = -1;
  ASSERT_TRUE(cad->getIntVariable(CADWrapper::MODULE_GAS, L"GAS_BTPARAMETER_ALL", all, 1));
  EXPECT_EQ(all, 0);
}

// The manufacturer chosen with the mouse from the combo box's list: the user catalogue on the
// calculated house drops the network state to 1 and disables the accessories.
TEST_F(GasMainDialogScreen, PersonChoosesTheUserCatalogue) {
  vxGasNetContainer* gas = GetGasNetContainer();
  ASSERT_NE(gas, nullptr);
  gas->calculate();
  ASSERT_GE(gas->getNetState(), 10);
  bool accessoriesBefore = false, accessoriesAfter = true;
  xtest::Hands hands(*m_driver, Display());
  hands.Start([&](xtest::Hands& h) {
    HWND dialog = h.WaitForWindow(L"Produktdaten");
    if (!dialog) return;
    h.OnUi([&] { accessoriesBefore = ::IsWindowEnabled(::GetDlgItem(dialog, GasHerstellerDlg::IDC_ACCESSORIES)); });
    CRect combo;  // its field: the rectangle holds the list too
    h.OnUi([&] { ::GetWindowRect(::GetDlgItem(dialog, GasHerstellerDlg::IDC_MANUFACTURER), &combo); });
    h.ClickAt(CPoint(combo.left + 20, combo.top + 10));
    if (HWND popup = h.WaitForWindow(CString(), L"VxPopupList", 5000)) {
      CRect r;
      h.OnUi([&] { ::GetWindowRect(popup, &r); });
      h.ClickAt(CPoint(r.left + 20, r.top + 2 + 10));  // the first entry: the user catalogue
    }
    h.OnUi([&] { accessoriesAfter = ::IsWindowEnabled(::GetDlgItem(dialog, GasHerstellerDlg::IDC_ACCESSORIES)); });
    h.ClickOn(dialog, IDOK);
  });
  RunGasProductsCommand(nullptr);
  hands.Finish();
  EXPECT_TRUE(accessoriesBefore);
  EXPECT_FALSE(accessoriesAfter);
  EXPECT_EQ(gas->getNetState(), 1);
  EXPECT_EQ(gas->catalogueFolder(), CString(L"USER"));
}
