// Every caption of the module's dialogs fits its control on the screen: each dialog constructed
// (with the pages it makes of its own) and every template it was given measured with the face and
// the dialog units the windows are drawn with.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <afx/ui/captionfit.h>
#include <draw2d/CairoBackend.h>

#include "StubCadWrapper.h"
#include "CaptionCheck.h"
#include "../PotableHostFixture.h"
#include "demand/Nutzungseinheit.h"
#include "demand/SnipGebaeude.h"
#include "dialogs/AusstosszeitDlg.h"
#include "dialogs/BauteilDefDialog.h"
#include "dialogs/BauteileDialog.h"
#include "dialogs/C1988ConfigDlg.h"
#include "dialogs/DurchflussDialog.h"
#include "dialogs/HerstellerMain.h"
#include "dialogs/HygieneStatusDlg.h"
#include "dialogs/MainDialog.h"
#include "dialogs/TsDialogs.h"
#include "dialogs/UmgebungDialog.h"
#include "dialogs/UmgebungTemperaturDlg.h"
#include "dialogs/ZPumpeDlg.h"
#include "dialogs/components/ZStrangventilVDIDlg.h"
#include "dialogs/demand/BedarfsVolstromDlg.h"
#include "dialogs/demand/FuMapDlg.h"
#include "dialogs/demand/NutzEinheitDlg.h"
#include "dialogs/demand/SimDlg.h"
#include "dialogs/demand/SnipFlowsDlg.h"
#include "dialogs/demand/VerbraucherDlg.h"
#include "dialogs/demand/VerbraucherUsDlg.h"
#include "dialogs/demand/ZirkWaitMessageBoxDlg.h"
#include "dialogs/sizing/CalculationDlg.h"
#include "dialogs/sizing/HygieneSpuelmengenDlg.h"
#include "dialogs/sizing/VxUnitsKonfigDlg.h"
#include "dialogs/sizing/ZirkParameterDlg.h"
#include "dialogs/TwLabelDialog.h"
#include "netframework/model/ColorDialogs.h"
#include "netframework/model/DisplayColor.h"
#include "netframework/model/LabelFileDialog.h"
#include "netframework/model/LabelKonfigDlg.h"
#include "netframework/model/LabelOptionsPages.h"
#include "netmodel/AbsperrVentilDlg.h"
#include "potablenet/TwColorDataDlg.h"
#include "potablenet/TwMaterialEintraegeDialog.h"
#include "netmodel/DEADlg.h"
#include "netmodel/DoseDlg.h"
#include "netmodel/DruckmindererDlg.h"
#include "netmodel/FilterDlg.h"
#include "netmodel/FittingDlgs.h"
#include "netmodel/HausanschlussDlg.h"
#include "netmodel/HydrantDlg.h"
#include "netmodel/RaumBuchDialog.h"
#include "netmodel/RohrDlg.h"
#include "netmodel/RueckflussverhindererDlg.h"
#include "netmodel/StrangausgangDlg.h"
#include "netmodel/SystemTrennerDlg.h"
#include "netmodel/TStueckDlg.h"
#include "netmodel/TWMSControllerDlg.h"
#include "netmodel/TwAbschluss.h"
#include "netmodel/TwAusdehnungsgefaess.h"
#include "netmodel/TwMischer.h"
#include "netmodel/TwRadiator.h"
#include "netmodel/TwVerbraucher.h"
#include "netmodel/TwWasserkuehler.h"
#include "netmodel/UsDlgs.h"
#include "netmodel/VenturiDlg.h"
#include "netmodel/WassererwaermerDlg.h"
#include "netmodel/ZaehlerDlg.h"
#include "sizing/Din4708.h"

namespace {

// Constructs the module's dialogs without opening them, collects the dialog templates handed over
// meanwhile, and then checks the captions of all those templates in one go. The test body has two
// phases: an inner block makes and destroys the dialogs, and the code after it measures what the
// collector holds. The collector is the only link between the phases, so it must exist before the
// first dialog and outlive the last one. The current CAD host is shared state: it is swapped for a
// stub to reach one host-dependent form, then put back. The room source below exists because one
// dialog needs such an object to be constructed.
class NoRoom : public CRaumBuchAuswahl {
 public:
  // Always -1, which is no valid index, so the room book dialog is constructed with nothing
  // selected.
  int getSelectedRaumIndex() const override { return -1; }
};

class DialogCaptionsTest : public PotableHostFixture {};

// Failures are gathered rather than stopping at the first one: a single run names every cut
// caption across all dialogs.
TEST_F(DialogCaptionsTest, FitTheirControls) {
  // Comes before anything is measured, because caption widths depend on the text metrics of the
  // drawing backend.
  draw2d::InstallBackend();
  // Declared outside the block below so that it is still there once the dialogs and the objects
  // they refer to are gone.
  CDialogTemplatesGiven given;
  {
    // Each dialog as its command or its owner makes it; components are not needed for the layout.
    TwVerbraucher consumer(L"1A");
    // Done before the list runs, since two of the dialogs are constructed from this same consumer.
    consumer.setDefaults();
    SNiP_GebaudeDaten building;
    // Both lists stay empty; the dialog takes them as separate arguments, in this order.
    CSnipGebaeudeListe templates, project;
    CTWEDaten demand;
    // Empty as well: only the layout is measured, so no unit has to exist for the dialog that
    // receives this list.
    CNutzungseinheitListe units;
    NoRoom room;
    vxDisplayColor display;
    // Each entry hides a different constructor behind one signature, so the loop can treat them
    // alike; a new dialog is covered only once it has an entry here. The [&] entries refer to the
    // locals above and may run only inside this block. Classes whose constructor argument selects
    // a variant are listed once for each value, as CFormstueckDlg with false and true, or
    // vxLabelFileDialog with IDD_FILES and IDD_EXPORT.
    const std::vector<std::function<std::unique_ptr<CDialog>()>> make = {
        [] { return std::make_unique<C1988ConfigDlg>(nullptr); },
        [] { return std::make_unique<CMainDialog>(nullptr); },
        [] { return std::make_unique<CTsEditDialog>(nullptr); },
        [] { return std::make_unique<CTsEinstDialog>(nullptr); },
        [] { return std::make_unique<CGebaeudeChangeDialog>(nullptr); },
        [] { return std::make_unique<CSondergebaeudeCoincidenceDlg>(nullptr); },
        [] { return std::make_unique<CDurchflussDialog>(nullptr); },
        [] { return std::make_unique<CHerstellerMain>(nullptr); },
        [] { return std::make_unique<CBauteileDialog>(nullptr); },
        [] { return std::make_unique<CUmgebungDialog>(nullptr); },
        [] { return std::make_unique<CTsInfoDlg>(nullptr); },
        [] { return std::make_unique<CAusstosszeitDlg>(nullptr); },
        [] { return std::make_unique<CHygieneStatusDlg>(nullptr); },
        [] { return std::make_unique<CZPumpeDlg>(nullptr); },
        [] { return std::make_unique<CTWBauteilDefDialog>(nullptr); },
        [] {
          // This dialog is told its template by the caller, so the entry passes the ID that
          // belongs to CTWBauteilDefDialog.
          return std::make_unique<CBauteilInfoDialog>(
              CTWBauteilDefDialog::IDD_INFO, CTWBauteilDefDialog::Options().infoHelp, nullptr, L"Bauteil", nullptr);
        },
        [] { return std::make_unique<CMainUmgebungDlg>(nullptr, true); },
        [] { return std::make_unique<CMainUmgebungDlg>(nullptr, false); },
        [] { return std::make_unique<vxZirkParameter>(nullptr); },
        [] { return std::make_unique<CVxUnitsKonfigDlg>(nullptr); },
        [] { return std::make_unique<HygieneSpuelmengenDlg>(nullptr); },
        [] { return std::make_unique<vxTWZCalculationDlg>(nullptr); },
        [] { return std::make_unique<CSimDlg>(nullptr, 0, 24.0); },
        [&] { return std::make_unique<CVerbraucherMainDlg>(nullptr, consumer); },
        [&] { return std::make_unique<CVerbraucher_USDlg>(nullptr, consumer); },
        [&] { return std::make_unique<CSnipFlowsDlg>(nullptr, building); },
        [&] { return std::make_unique<CSnipFlowsVorlageDlg>(nullptr, templates, project); },
        [] { return std::make_unique<CZirkdatenDlg>(nullptr); },
        [] { return std::make_unique<CZirkWaitMessageBoxDlg>(); },
        [&] { return std::make_unique<BedarfsVolstromMainDlg>(nullptr, demand, 0, true); },
        [] { return std::make_unique<CFuMapDlg>(nullptr); },
        [&] { return std::make_unique<CNutzEinheitDlg>(nullptr, units, 0, 0, CString(L"DIN 1988-300")); },
        [&] { return std::make_unique<CRaumBuchDialog>(nullptr, room); },
        [] { return std::make_unique<CAbschlussDlg>(nullptr); },
        [] { return std::make_unique<CAusdehnungsgefaessDlg>(nullptr, nullptr); },
        [] { return std::make_unique<CWaermeuebertragerDlg>(nullptr); },
        [] { return std::make_unique<CMischerDlg>(nullptr); },
        [] { return std::make_unique<CRadiatorDlg>(nullptr); },
        [] { return std::make_unique<CStrangausgangDlg>(nullptr); },
        [] { return std::make_unique<CZStrangausgangDlg>(nullptr); },
        [] { return std::make_unique<CFilterDlg>(nullptr); },
        [] { return std::make_unique<CRohrDlg>(nullptr); },
        [] { return std::make_unique<CWassererwaermerDlg>(nullptr); },
        [] { return std::make_unique<CFrischwasserstationDlg>(nullptr); },
        [] { return std::make_unique<CMechanischeFilterungsDlg>(nullptr); },
        [] { return std::make_unique<CAbsperrVentilDlg>(nullptr); },
        [] { return std::make_unique<CDruckmindererDlg>(nullptr); },
        [] { return std::make_unique<CZStrangventilVDIDlg>(nullptr); },
        [] { return std::make_unique<TWMSControllerDlg>(nullptr); },
        [] { return std::make_unique<CDEADlg>(nullptr); },
        [] { return std::make_unique<CEinbauartDlg>(nullptr); },
        [] { return std::make_unique<VenturiMainDlg>(nullptr); },
        [] { return std::make_unique<DlgTwStrangeingang_US>(nullptr); },
        [] { return std::make_unique<CStrangausgang_USDlg>(nullptr); },
        [] { return std::make_unique<CHydrant_USDlg>(nullptr); },
        [] { return std::make_unique<CFormstueckDlg>(nullptr, false); },
        [] { return std::make_unique<CFormstueckDlg>(nullptr, true); },
        [] { return std::make_unique<CDoseDlg>(nullptr); },
        [] { return std::make_unique<CVerteilerDlg>(nullptr); },
        [] { return std::make_unique<CZStrangeingangDlg>(nullptr); },
        [] { return std::make_unique<CStrangeingangDlg>(nullptr); },
        [] { return std::make_unique<CZaehlerDlg>(nullptr); },
        [] { return std::make_unique<CSystemTrennerDlg>(nullptr); },
        [] { return std::make_unique<CRueckflussverhindererDlg>(nullptr); },
        [] { return std::make_unique<CHydrantDlg>(nullptr); },
        [] { return std::make_unique<CTStueckDlg>(nullptr); },
        [] { return std::make_unique<CTStueckKreuzDlg>(nullptr); },
        [] { return std::make_unique<CHausanschlussDlg>(nullptr); },
        // The framework's dialogs built into the module.
        [] { return std::make_unique<vxTwColorDataDlg>(nullptr); },
        [&] { return std::make_unique<vxColorDlg>(nullptr, &display); },
        [] { return std::make_unique<TwLabelDialog>(nullptr); },
        [] { return std::make_unique<vxLabelFileDialog>(vxLabelFileDialog::IDD_FILES); },
        [] { return std::make_unique<vxLabelFileDialog>(vxLabelFileDialog::IDD_EXPORT); },
        [] { return std::make_unique<vxLabelOptionsARXDialog>(); },
        [] { return std::make_unique<vxLabelOptionsRVTDialog>(); },
        [] { return std::make_unique<CLabelEditOptionsDlg>(nullptr); },
        [] { return std::make_unique<vxLabelKonfigDlg>(nullptr, nullptr, 0, 0); },
        [] { return std::make_unique<TWLeitungsMaterialEinträgeDialog>(nullptr); },
    };
    // The returned pointer is a temporary, so each dialog is destroyed before the next is made and
    // no two exist together.
    for (const auto& m : make) m();
    // The configuration's full form, for a host with a drawing editor (the stand-in host has none).
    StubCadWrapper editor;
    // Kept so that the fixture's own host can be put back afterwards.
    CADWrapper* host = CadInterface::Get();
    // Has to precede the construction below, because the host decides which form of the
    // configuration is used. The first entry of the list ran under the fixture's host, so both
    // forms end up measured.
    CadInterface::Set(&editor);
    {
      // The inner braces destroy this dialog while the stub is still the current host.
      C1988ConfigDlg full(nullptr);
      // Guards the coverage: if the short form came up again, its captions would fit and the full
      // form would go unmeasured unnoticed. It is an EXPECT because a failing ASSERT would return
      // at once and skip the restore below, leaving the global host pointing at a destroyed stub.
      EXPECT_EQ(full.GetTemplateID(), UINT(C1988ConfigDlg::IDD_FULL));
    }
    // Must run before the block closes, as the stub is a local that ends there.
    CadInterface::Set(host);
  }
  const std::vector<CDialogTemplate> all = given.Templates();
  // Keeps the test from passing on nothing: with no templates collected there would be no cut
  // captions either. The list makes 78 dialogs and the full form is one more, so the floor of 76
  // sits just below the 79 constructions; raise it when dialogs are added.
  EXPECT_GE(all.size(), 76u);
  const std::vector<CString> cut = CutCaptionsOf(all);
  // The message is built only on failure. The lines are converted to narrow text for the stream,
  // and the temporary holding them lives until the statement ends.
  EXPECT_TRUE(cut.empty()) << cut.size() << " captions are cut:\n" << CStringA(CaptionLines(cut)).GetString();
}

}  // namespace
