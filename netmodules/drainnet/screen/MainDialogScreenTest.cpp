// The drainage start dialog on a virtual display (Xvfb), used as a person uses it: xdotool clicks
// "Stränge benennen", "Neu", types a storey's name over the new entry's "neu", leaves the edit with
// Tab, takes the names with OK and quits with "Beenden"; the drawing keeps the name. The program's
// side runs on this thread, the hands on another.
#include <gtest/gtest.h>

#include <afx/ui/screen.h>
#include <draw2d/CairoBackend.h>

#include <memory>
#include <optional>
#include <string>

#include "DrainHostFixture.h"
#include "ScreenHands.h"
#include "drainnet/AwMainDialogs.h"
#include "drainnet/AwPrintouts.h"
#include "drainnet/DrainEntry.h"
#include "native.h"

namespace {

xtest::VirtualDisplay& Display() {
  static xtest::VirtualDisplay display(1280, 1024);
  return display;
}

}  // namespace

class AwMainDialogScreen : public DrainHostFixture {
 protected:
  void SetUp() override {
    if (!Display().Ok()) GTEST_SKIP() << Display().why;
    if (!xtest::HasProgram("xdotool") || !xtest::HasProgram("xwd"))
      GTEST_SKIP() << "xdotool and xwd are not installed (scripts/setup.sh installs them)";
    ShutdownModule();
    draw2d::InstallBackend();
    CString why;
    m_driver = CScreenDriver::Open(CString(Display().name.c_str()), &why);
    ASSERT_TRUE(m_driver) << why.ToUtf8();
    m_scope.emplace(*m_driver);
    DrainHostFixture::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_EQ(InitializeModule(false), 1);
    ASSERT_EQ(OnDrawingActivated(nullptr), 1);
    m_started = true;
  }
  void TearDown() override {
    if (m_started) {
      ShutdownModule();
      DrainHostFixture::TearDown();
    }
    m_scope.reset();
    m_driver.reset();
  }

  std::unique_ptr<CScreenDriver> m_driver;
  std::optional<CUserInteractionDriverScope> m_scope;
  bool m_started = false;
};

TEST_F(AwMainDialogScreen, PersonNamesAStoreyAndQuits) {
  bool namesShown = false;
  CString listed;
  xtest::Hands hands(*m_driver, Display());
  hands.Start([&](xtest::Hands& h) {
    HWND main = h.WaitForWindow(GetAwModuleTitle());
    if (!main) return;
    h.ClickOn(main, CMainDialog::IDC_NAMES);
    HWND names = h.WaitForWindow(L"Stränge benennen");
    namesShown = names != nullptr;
    if (names) {
      h.ClickOn(names, CStraengeDialog::IDC_NEW);
      h.Type("EG Nord");
      h.Key("Tab");
      h.OnUi([&] {
        CWnd* box = CWnd::FromHandle(names)->GetDlgItem(CStraengeDialog::IDC_NAMES);
        if (auto* list = static_cast<CListBox*>(box); list && list->GetCount() > 0) list->GetText(0, listed);
      });
      h.ClickOn(names, IDOK);
    }
    h.ClickOn(main, IDOK);
  });
  const INT_PTR answer = RunAwMainDialog();
  hands.Finish();
  EXPECT_EQ(answer, IDOK);
  EXPECT_TRUE(namesShown);
  EXPECT_EQ(listed, CString(L"EG Nord"));
  CBenennungsListen stored;
  LoadBenennungen(stored);
  ASSERT_EQ(stored.list(0).size(), 1u);
  EXPECT_EQ(stored.list(0).begin()->second->name, CString(L"EG Nord"));
}
