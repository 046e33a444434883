// The heating medium dialog on a virtual display (Xvfb), used as a person uses it: xdotool clicks
// into "Bezeichnung", replaces the name with a typed one and presses OK (the question how the
// change acts on the consumers is left with "Abbrechen"); at the next opening the field shows the
// typed name and the drawing keeps it. The program's side runs on this thread, the hands on another.
#include <gtest/gtest.h>

#include <afx/ui/screen.h>
#include <draw2d/CairoBackend.h>

#include <memory>
#include <optional>
#include <string>

#include "HeatHostFixture.h"
#include "PipeTab/MediumDialog.h"
#include "ScreenHands.h"
#include "native.h"
#include "netframework/NetModule.h"
#include "netmodel/CHzMediumManager.h"

namespace {

xtest::VirtualDisplay& Display() {
  static xtest::VirtualDisplay display(1280, 1024);
  return display;
}

}  // namespace

class HzMediumDialogScreen : public HeatHostFixture {
 protected:
  void SetUp() override {
    if (!Display().Ok()) GTEST_SKIP() << Display().why;
    if (!xtest::HasProgram("xdotool") || !xtest::HasProgram("xwd"))
      GTEST_SKIP() << "xdotool and xwd are not installed (scripts/setup.sh installs them)";
    draw2d::InstallBackend();
    CString why;
    m_driver = CScreenDriver::Open(CString(Display().name.c_str()), &why);
    ASSERT_TRUE(m_driver) << why.ToUtf8();
    m_scope.emplace(*m_driver);
    HeatHostFixture::SetUp();
    if (HasFatalFailure()) return;
    m_started = true;
  }
  void TearDown() override {
    if (m_started) {
      CHzMediumManager::instance().clear();
      HeatHostFixture::TearDown();
    }
    m_scope.reset();
    m_driver.reset();
  }
  CString stored() {
    CString value;
    cad->getStringVariable(static_cast<CADWrapper::enModuletype>(GetNetModuleNumber()), L"HZ_FLUID", value, 0);
    return value;
  }
  // The text of the name field of the open medium dialog.
  static CString NameShown(xtest::Hands& h, HWND dialog) {
    CString text;
    h.OnUi([&] {
      if (CWnd* box = CWnd::FromHandle(dialog)->GetDlgItem(CMediumDialog::IDC_NAME)) box->GetWindowText(text);
    });
    return text;
  }

  std::unique_ptr<CScreenDriver> m_driver;
  std::optional<CUserInteractionDriverScope> m_scope;
  bool m_started = false;
};

TEST_F(HzMediumDialogScreen, TypedNameStaysAfterOkAndAtTheNextOpening) {
  CHzMediumManager& manager = CHzMediumManager::instance();
  ASSERT_TRUE(manager.reload());
  HzKonfigurationScope configuration;
  CString firstShown;
  bool asked = false;
  {
    xtest::Hands hands(*m_driver, Display());
    hands.Start([&](xtest::Hands& h) {
      HWND dialog = h.WaitForWindow(L"Medium");
      if (!dialog) return;
      firstShown = NameShown(h, dialog);
      h.ClickOn(dialog, CMediumDialog::IDC_NAME);
      h.Key("ctrl+a");
      h.Type("Heizwasser Haus 2");
      h.ClickOn(dialog, IDOK);
      HWND question = h.WaitForWindow(L"Medieneigenschaften \u00e4ndern");
      asked = question != nullptr;
      if (question) h.ClickOn(question, IDCANCEL);
    });
    manager.editGlobalMedium(nullptr);
    hands.Finish();
  }
  EXPECT_STREQ(firstShown.GetString(), L"Globales Medium");
  EXPECT_TRUE(asked);
  EXPECT_STREQ(manager.getGlobalMedium().GetName(), L"Heizwasser Haus 2");
  MediumTabClass kept;
  ASSERT_TRUE(kept.readFromString(stored()));
  EXPECT_STREQ(kept.GetName(), L"Heizwasser Haus 2");

  // Opened again (the drawing's fluids read anew): the field shows the typed name; OK keeps it
  // and asks nothing (a question left open would be reported by Finish).
  ASSERT_TRUE(manager.reload());
  CString secondShown;
  {
    xtest::Hands hands(*m_driver, Display());
    hands.Start([&](xtest::Hands& h) {
      HWND dialog = h.WaitForWindow(L"Medium");
      if (!dialog) return;
      secondShown = NameShown(h, dialog);
      h.ClickOn(dialog, IDOK);
    });
    manager.editGlobalMedium(nullptr);
    hands.Finish();
  }
  EXPECT_STREQ(secondShown.GetString(), L"Heizwasser Haus 2");
  EXPECT_STREQ(manager.getGlobalMedium().GetName(), L"Heizwasser Haus 2");
  ASSERT_TRUE(kept.readFromString(stored()));
  EXPECT_STREQ(kept.GetName(), L"Heizwasser Haus 2");
}
