// Every caption of the registered dialogs of the desktop fits its control when dialog units are
// those of the face the windows are drawn with, as on the screen (the platform sizes dialogs by
// their font). The modules' own dialogs are checked by their tests, which construct them.
#include <afx/library.h>
#include <afx/ui/captionfit.h>
#include <afx/ui/driver.h>
#include <draw2d/CairoBackend.h>

#include "DeskFixture.h"

namespace desktest {
namespace {

TEST(DialogCaptions, FitTheirControls) {
  draw2d::InstallBackend();
  // The drinking-water module's dialogs register as it loads.
  HINSTANCE potable = AfxLoadLibrary(L"potablenet_100x32.dll");
  ASSERT_TRUE(potable) << CStringA(AfxLastLoadError()).GetString();
  std::vector<CString> cut;
  size_t templates = 0;
  for (const CDialogTemplate& t : AfxRegisteredDialogTemplates()) {
    ++templates;
    for (const CString& c : AfxCutCaptions(t)) cut.push_back(c);
  }
  AfxFreeLibrary(potable);
  EXPECT_GE(templates, 5u);
  CString all;
  for (const CString& c : cut) all += c + L"\n";
  EXPECT_TRUE(cut.empty()) << cut.size() << " captions are cut:\n" << CStringA(all).GetString();
}

}  // namespace
}  // namespace desktest
