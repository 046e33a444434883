// The shared dialog bases that never stay minimised (the plain one, the start dialog's and the
// strand names dialog's): a minimised dialog is back at once, and its view refreshed once.
#include <gtest/gtest.h>

#include <functional>

#include "VariableStoreWrapper.h"
#include "afx/ui/dialog.h"
#include "afx/ui/driver.h"
#include "netcommon/CadInterface.h"
#include "netframework/NetMainDialog.h"
#include "netframework/NeverMinimisedDialog.h"
#include "netframework/StrandNamesDialog.h"

namespace {

constexpr UINT kIdd = 7301, kPicture = 1001;

CDialogTemplate Layout() {
  CDialogTemplate t(kIdd, L"Probe", 120, 60, WS_MINIMIZEBOX);
  t.LText(kPicture, L"", CRect(7, 7, 60, 40)).DefPushButton(IDOK, L"OK", CRect(65, 40, 113, 54));
  return t;
}

class CountingCad : public VariableStoreWrapper {
 public:
  void refreshView() override { ++refreshed; }
  int refreshed = 0;
};

struct PlainDialog : vxNeverMinimisedDialog {
  PlainDialog() : vxNeverMinimisedDialog(kIdd, nullptr) { SetTemplate(Layout()); }
};
struct StartDialog : vxNetMainDialog {
  StartDialog() : vxNetMainDialog(kIdd, nullptr, kPicture, 0, Layout()) {}
};
struct NamesDialog : vxStrandNamesDialog {
  NamesDialog() : vxStrandNamesDialog({kIdd, 0, 0, 0, 0, 0, 0, 0, 0}, nullptr, Layout()) {}
};

}  // namespace

TEST(NeverMinimisedDialog, ComesBackAtOnceWithTheViewRefreshed) {
  CountingCad cad;
  CADWrapper* kept = CadInterface::Get();
  CadInterface::Set(&cad);
  const std::function<INT_PTR()> runs[] = {
      [] { return PlainDialog().DoModal(); },
      [] { return StartDialog().DoModal(); },
      [] { return NamesDialog().DoModal(); },
  };
  int n = 0;
  for (const auto& run : runs) {
    CScriptedDriver user;
    CUserInteractionDriverScope scope(user);
    cad.refreshed = 0;
    user.ExpectDialog(kIdd)
        .Do([](CWnd& dlg) {
          dlg.ShowWindow(SW_MINIMIZE);  // as the user does; the window model leaves WM_SIZE to the caller
          dlg.SendMessage(WM_SIZE, SIZE_MINIMIZED, 0);
          EXPECT_FALSE(dlg.IsIconic());
        })
        .Press(IDOK);
    EXPECT_EQ(run(), IDOK) << n;
    EXPECT_EQ(cad.refreshed, 1) << n;
    EXPECT_EQ(user.Remaining(), 0u) << n;
    ++n;
  }
  CadInterface::Set(kept);
}
