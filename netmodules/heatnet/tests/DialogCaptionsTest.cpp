// Every caption of the heating module's dialogs fits its control on the screen: each dialog
// constructed (with the pages it makes of its own) and every template it was given measured with
// the face and the dialog units the windows are drawn with.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <draw2d/CairoBackend.h>

#include "CaptionCheck.h"
#include "HeatHostFixture.h"
#include "heatnet/HzAnschlussSetDlg.h"
#include "heatnet/HzColorDisplay.h"
#include "heatnet/HzMaterialEintraegeDialog.h"
#include "netmodel/HZPumpeDlg.h"
#include "netmodel/HzAbsperrventilDlg.h"
#include "netmodel/HzAuslTemperaturDlg.h"
#include "netmodel/HzBetriebspunktDlg.h"
#include "netmodel/HzChartsDlg.h"
#include "netmodel/HzDesignTemperatures.h"
#include "netmodel/HzDrosselarmaturDlg.h"
#include "netmodel/HzDurchflussReglerDlg.h"
#include "netmodel/HzEinbauartDlg.h"
#include "netmodel/HzEndbauteilDlg.h"
#include "netmodel/HzEnthalpieuebertrager.h"
#include "netmodel/HzEnthalpieuebertragerDlg.h"
#include "netmodel/HzErzeugerDlg.h"
#include "netmodel/HzFittingDialogs.h"
#include "netmodel/HzHeizkoerperDlg.h"
#include "netmodel/HzRandbedingungenDlg.h"
#include "netmodel/HzRohrDlg.h"
#include "netmodel/HzSpreizungDlg.h"
#include "netmodel/HzWostSettingsDlg.h"

namespace {

// Builds the heating module's dialogs one after another without showing them, while a collector
// gathers the templates they hand over, and then measures the captions of everything gathered in
// one pass. The collector has to exist before the first dialog is built, and the dialogs are
// already gone when the measuring starts. Nothing is clicked or typed, so the test says nothing
// about how a dialog behaves.
class DialogCaptionsTest : public HeatHostFixture {};

TEST_F(DialogCaptionsTest, FitTheirControls) {
  // Comes first so that the drawing backend is in place before templates are built and measured.
  draw2d::InstallBackend();
  // Declared outside the inner block because its templates are read after that block has ended.
  CDialogTemplatesGiven given;
  {
    // Components are not needed for the layout, except the coupling that chooses its form.
    HzEnthalpieuebertrager exchanger{CString(L"WT")};
    exchanger.setSubType(HZ_KOPPLUNG_UEBERTRAGER);
    // Factories instead of finished dialogs, so that they need not all exist at once. The entry
    // with a capture holds exchanger by reference and must not be called after this block.
    // HzAnschlussSetDlg and HzEnthalpieuebertragerDlg stand here twice with different arguments,
    // and a new dialog is measured only once it has an entry.
    const std::vector<std::function<std::unique_ptr<CDialog>()>> make = {
        [] { return std::make_unique<HzAnschlussSetDlg>(nullptr, false); },
        [] { return std::make_unique<HzAnschlussSetDlg>(nullptr, true); },
        [] { return std::make_unique<CTemperaturDialog>(nullptr); },
        [] { return std::make_unique<HzAuslTemperaturDlg>(nullptr); },
        [] { return std::make_unique<HzBetriebspunktDlg>(nullptr); },
        [] { return std::make_unique<CAbsperrventilDlg>(nullptr); },
        [] { return std::make_unique<CSpreizungDlg>(20.0); },
        [] { return std::make_unique<CDrosselarmaturDlg>(nullptr, 0); },
        [] { return std::make_unique<CHzDurchflussReglerDlg>(nullptr); },
        [] { return std::make_unique<HzRandbedingungenDlg>(nullptr); },
        [] { return std::make_unique<HzWostGlobalSettingsDlg>(nullptr); },
        [] { return std::make_unique<HzWostBufferStorageSettingsDlg>(nullptr); },
        [] { return std::make_unique<CHzChartsDlg>(nullptr); },
        [] { return std::make_unique<CSubAbschlussDlg>(nullptr, nullptr); },
        [] { return std::make_unique<CSubSicherheitsVentilDlg>(nullptr, nullptr, nullptr); },
        [] { return std::make_unique<CSubAusdehnungsgefaessDlg>(nullptr, nullptr, nullptr); },
        [] { return std::make_unique<CTStueckDlg>(nullptr, nullptr); },
        [] { return std::make_unique<CTStueckKreuzDlg>(nullptr, nullptr); },
        [] { return std::make_unique<CFormstueckDlg>(nullptr, nullptr); },
        [] { return std::make_unique<CAnbindeverteilerDlg>(nullptr, nullptr); },
        [] { return std::make_unique<CHkEinbauart>(nullptr); },
        [] { return std::make_unique<CHeizkoerperDlg>(nullptr); },
        [] { return std::make_unique<HzEnthalpieuebertragerDlg>(nullptr, nullptr); },
        [&] { return std::make_unique<HzEnthalpieuebertragerDlg>(&exchanger, nullptr); },
        [] { return std::make_unique<CRohrDlg>(nullptr, nullptr); },
        [] { return std::make_unique<CKesselDlg>(nullptr, nullptr); },
        [] { return std::make_unique<CHZPumpeDlg>(nullptr); },
        [] { return std::make_unique<HZLeitungsMaterialEinträgeDialog>(nullptr); },
        [] { return std::make_unique<vxHzColorDataDlg>(nullptr); },
    };
    // The returned pointer is a temporary, so each dialog is destroyed at the end of its call,
    // before the next one is built.
    for (const auto& m : make) m();
  }
  const std::vector<CDialogTemplate> all = given.Templates();
  // Keeps the test from passing on nothing: with no templates gathered, cut would be empty as
  // well. The list has 29 entries, so 28 is a floor and not an exact count. A shortfall is
  // reported, but the captions are still measured.
  EXPECT_GE(all.size(), 28u);
  const std::vector<CString> cut = CutCaptionsOf(all);
  EXPECT_TRUE(cut.empty()) << cut.size() << " captions are cut:\n" << CStringA(CaptionLines(cut)).GetString();
}

}  // namespace
