// Every caption of the framework's own dialogs fits its control on the screen: each dialog constructed
// (with the pages it makes of its own) and every template it was given measured with the face and
// the dialog units the windows are drawn with. The dialogs of the framework's model part are built
// into each module and checked with the module's.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <draw2d/CairoBackend.h>

#include "CaptionCheck.h"
#include "netframework/AnschlussDialog.h"
#include "netframework/ChoiceDialogs.h"
#include "netframework/IsoTabDlg.h"
#include "netframework/LayerDialog.h"
#include "netframework/NetPrintDialog.h"
#include "netframework/PfeilDlg.h"
#include "netframework/ReportDlg.h"
#include "netframework/ResultFiles.h"

namespace {

TEST(FrameworkDialogCaptions, FitTheirControls) {
  draw2d::InstallBackend();
  CDialogTemplatesGiven given;
  {
    CStringArray lines;
    lines.Add(L"Zeile");
    // Each dialog as its owner makes it; the objects it edits are not needed for the layout.
    const std::vector<std::function<std::unique_ptr<CDialog>()>> make = {
        [] { return std::make_unique<CIsoEditBoxDlg>(nullptr); },
        [] { return std::make_unique<IsoTabDlg>(nullptr); },
        [] { return std::make_unique<CMAnschlussDialog>(nullptr); },
        [] { return std::make_unique<CAnschlussDialog>(nullptr); },
        [] { return std::make_unique<CPfeilDlg>(nullptr); },
        [] { return std::make_unique<CAuswahlDlg>(nullptr); },
        [] { return std::make_unique<CDimDlg>(nullptr); },
        [] { return std::make_unique<CLayerDialogTiergrid>(nullptr); },
        [] { return std::make_unique<CReportDlg>(nullptr); },
        [] { return std::make_unique<CNetPrintDialog>(nullptr); },
        [] { return std::make_unique<CNetPrintOptionsDialog>(nullptr); },
        [&] { return std::make_unique<CResultDlg>(lines, CString(L"Ergebnis")); },
    };
    for (const auto& m : make) m();
  }
  const std::vector<CDialogTemplate> all = given.Templates();
  EXPECT_GE(all.size(), 12u);
  const std::vector<CString> cut = CutCaptionsOf(all);
  EXPECT_TRUE(cut.empty()) << cut.size() << " captions are cut:\n" << CStringA(CaptionLines(cut)).GetString();
}

}  // namespace
