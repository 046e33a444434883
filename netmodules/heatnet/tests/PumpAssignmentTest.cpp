// "HEIZPUMPEN" and "HEIZVENTILE" as a user works them on the captured two-circuit drawing: catalogue
// pumps of "PMP_HZ" handed to a window selection of radiators by the H-block rules, pass after pass
// until the catalogue is cancelled; a valve model chosen in the catalogue joins the preselection and
// lowers the network state.
#include <gtest/gtest.h>

#include <filesystem>

#include <afx/ui/driver.h>
#include <corebase/BetaCode.h>
#include <draw2d/CairoBackend.h>
#include <vdiparts/ArmaturDialog.h>
#include <vdiparts/HzArmaturContainer.h>
#include <vdiparts/PumpenDialog.h>

#include "HzEntryFixture.h"
#include "netframework/model/vxNetBauteilPool.h"
#include "netmodel/HzHeizkoerper.h"

namespace {

class HzPumpAssignment : public HzCapturingFixture {
 protected:
  HzHeizkoerper* radiator(const wchar_t* id) {
    vxNetBauteilPool* pool = ModuleComponentPool();
    return pool ? dynamic_cast<HzHeizkoerper*>(pool->findBauteil(id)) : nullptr;
  }
  // The index of the pump in the catalogue dialog's list (the catalogue's order).
  static int PumpIndex(const wchar_t* name) {
    vxPumpenManager* catalogue = vxPumpenManager::instance();
    catalogue->readAllPumpData(L"PMP_HZ");
    int index = -1;
    for (int i = 0; i < catalogue->getKatalogCount(); ++i)
      if (catalogue->getKatalogAt(i)->getName() == name) index = i;
    vxPumpenManager::removeInstance();
    return index;
  }
};

}  // namespace

// The H-block pump over two standard radiators asks first: "No" gives none of them the pump
// (0 assigned), "Yes" gives both (2); the plain decentral pump asks nothing and replaces it on both;
// a cancelled catalogue ends the command.
TEST_F(HzPumpAssignment, HBlockRulesAndCounts) {
  openCaptured();
  if (HasFatalFailure()) return;
  HzHeizkoerper* a = radiator(L"65");
  HzHeizkoerper* b = radiator(L"6B");
  ASSERT_TRUE(a && b);
  ASSERT_FALSE(a->isValveRadiator());
  ASSERT_FALSE(b->isValveRadiator());
  const int hBlock = PumpIndex(L"HZ-D 15-2 H");
  const int plain = PumpIndex(L"HZ-D 15-2");
  ASSERT_GE(hBlock, 0);
  ASSERT_GE(plain, 0);
  const CString standardQuestion = L"Unter den ausgewählten Heizkörpern befinden sich Standard-Heizkörper.";
  driver.ExpectDialog(CPumpenAuswahlDlg::IDD)
      .Choose(CPumpenAuswahlDlg::IDC_PUMPEN, hBlock)
      .Press(IDOK)
      .PickObjects({L"65", L"6B"})
      .Answer(IDNO, standardQuestion)
      .Answer(IDOK, L"Es wurden 0 Pumpen zugewiesen.")
      .ExpectDialog(CPumpenAuswahlDlg::IDD)
      .Choose(CPumpenAuswahlDlg::IDC_PUMPEN, hBlock)
      .Press(IDOK)
      .PickObjects({L"65", L"6B"})
      .Answer(IDYES, standardQuestion)
      .Answer(IDOK, L"Es wurden 2 Pumpen zugewiesen.")
      .ExpectDialog(CPumpenAuswahlDlg::IDD)
      .Choose(CPumpenAuswahlDlg::IDC_PUMPEN, plain)
      .Press(IDOK)
      .PickObjects({L"6B"})
      .Answer(IDOK, L"Es wurden 1 Pumpen zugewiesen.")
      .ExpectDialog(CPumpenAuswahlDlg::IDD)
      .Press(IDCANCEL);
  EXPECT_EQ(start(L"HEIZPUMPEN", nullptr), 1);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_TRUE(a->hasActivePump());
  EXPECT_TRUE(b->hasActivePump());
  EXPECT_TRUE(HzHeizkoerper::isHBlockPump(*a->pumpManager.getPumpe()));
  EXPECT_FALSE(HzHeizkoerper::isHBlockPump(*b->pumpManager.getPumpe()));
  EXPECT_EQ(vxPumpenManager::instance()->getKatalogCount(), 0) << "the catalogue is removed after the command";
  vxPumpenManager::removeInstance();
}

// "(keine Pumpe)", the line after the catalogue's pumps, resets every selected radiator: the
// plain pump given to both radiators is gone from both, and the message counts the two.
TEST_F(HzPumpAssignment, NoPumpChosenResetsTheSelection) {
  openCaptured();
  if (HasFatalFailure()) return;
  HzHeizkoerper* a = radiator(L"65");
  HzHeizkoerper* b = radiator(L"6B");
  ASSERT_TRUE(a && b);
  const int plain = PumpIndex(L"HZ-D 15-2");
  ASSERT_GE(plain, 0);
  vxPumpenManager* catalogue = vxPumpenManager::instance();
  catalogue->readAllPumpData(L"PMP_HZ");
  const int none = catalogue->getKatalogCount();
  vxPumpenManager::removeInstance();
  CString lastLine;
  driver.ExpectDialog(CPumpenAuswahlDlg::IDD)
      .Choose(CPumpenAuswahlDlg::IDC_PUMPEN, plain)
      .Press(IDOK)
      .PickObjects({L"65", L"6B"})
      .Answer(IDOK, L"Es wurden 2 Pumpen zugewiesen.")
      .ExpectDialog(CPumpenAuswahlDlg::IDD)
      .Do([&](CWnd& w) {
        auto* list = static_cast<CListBox*>(w.GetDlgItem(CPumpenAuswahlDlg::IDC_PUMPEN));
        ASSERT_EQ(list->GetCount(), none + 1);
        list->GetText(none, lastLine);
      })
      .Choose(CPumpenAuswahlDlg::IDC_PUMPEN, none)
      .Press(IDOK)
      .PickObjects({L"65", L"6B"})
      .Answer(IDOK, L"Es wurden 2 Pumpen zurückgesetzt.")
      .ExpectDialog(CPumpenAuswahlDlg::IDD)
      .Press(IDCANCEL);
  EXPECT_EQ(start(L"HEIZPUMPEN", nullptr), 1);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(lastLine, CString(L"(keine Pumpe)"));
  EXPECT_FALSE(a->hasActivePump());
  EXPECT_FALSE(b->hasActivePump());
  EXPECT_FALSE(a->pumpManager.hasPumpe());
  EXPECT_FALSE(b->pumpManager.hasPumpe());
}

// A cancelled catalogue on the first pass changes nothing.
TEST_F(HzPumpAssignment, CancelledFirstPassChangesNothing) {
  openCaptured();
  if (HasFatalFailure()) return;
  driver.SetStrict();
  driver.ExpectDialog(CPumpenAuswahlDlg::IDD).Press(IDCANCEL);
  EXPECT_EQ(start(L"HEIZPUMPEN", nullptr), 1);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_FALSE(radiator(L"65")->hasActivePump());
}

// The edit switch "GLUMBERSK" reaches the catalogue's dialog: off, the dialog opens in choice
// mode; on, in edit mode, pass after pass.
TEST_F(HzPumpAssignment, EditSwitchReachesTheCatalogueDialog) {
  openCaptured();
  if (HasFatalFailure()) return;
  struct SwitchScope {
    explicit SwitchScope(bool on) {
      if (on) BetaCode::Add(L"GLUMBERSK");
    }
    ~SwitchScope() { BetaCode::Remove(L"GLUMBERSK"); }
  };
  for (const bool on : {false, true}) {
    SCOPED_TRACE(on ? "switch on" : "switch off");
    SwitchScope scope(on);
    std::vector<int> modes;
    auto look = [&](CWnd& w) {
      auto* dlg = dynamic_cast<CPumpenAuswahlDlg*>(&w);
      modes.push_back(dlg ? static_cast<int>(dlg->isBearbeiten()) : -1);
    };
    driver.ExpectDialog(CPumpenAuswahlDlg::IDD)
        .Do(look, L"mode")
        .Choose(CPumpenAuswahlDlg::IDC_PUMPEN, PumpIndex(L"HZ-D 15-2"))
        .Press(IDOK)
        .PickObjects({L"65"})
        .Answer(IDOK, L"Es wurden 1 Pumpen zugewiesen.")
        .ExpectDialog(CPumpenAuswahlDlg::IDD)
        .Do(look, L"mode")
        .Press(IDCANCEL);
    EXPECT_EQ(start(L"HEIZPUMPEN", nullptr), 1);
    EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
    EXPECT_EQ(modes, std::vector<int>(2, on ? 1 : 0));
  }
}

// A model chosen in the valve catalogue joins the preselection: the network state goes down to 1
// and the preselection is in the drawing; a cancelled choice keeps the state.
TEST_F(HzPumpAssignment, ValveChoiceLowersTheStateAndSaves) {
  openCaptured();
  if (HasFatalFailure()) return;
  HzArmaturContainer& valves = HzArmaturContainer::instance();
  const int before = valves.getCountGlobal();
  configuration().netState = 3;
  driver.ExpectDialog(CArmaturAuswahlDlg::IDD).Press(IDCANCEL);
  EXPECT_EQ(start(L"HEIZVENTILE", nullptr), 1);
  EXPECT_EQ(configuration().netState, 3);
  ASSERT_GT(valves.getKatalogCount(), 0) << "the module's valve catalogue";
  driver.ExpectDialog(CArmaturAuswahlDlg::IDD).Choose(CArmaturAuswahlDlg::IDC_MODELLE, 0).Press(IDOK);
  EXPECT_EQ(start(L"HEIZVENTILE", nullptr), 1);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(configuration().netState, 1);
  EXPECT_EQ(valves.getCountGlobal(), before + 1);
  CString stored;
  EXPECT_NE(cad->getStringVariable(CADWrapper::MODULE_HEIZUNG, L"HZ_ARM_" + CString(std::to_wstring(before).c_str()),
                                   stored, 0),
            0);
  EXPECT_FALSE(stored.IsEmpty());
  // The catalogue and the preselection are the process's: none left for other tests.
  valves.removeAll();
  valves.removeKatalog();
}

// "Alle Armaturen anbieten" shows the configuration's USE_ALLEVENTILE and OK stores it: ticked with
// a new model, then cleared with the same model again (the preselection unchanged, the setting
// changed: still saved and the state lowered); Cancel keeps it.
TEST_F(HzPumpAssignment, ValveChoiceUpdatesTheAllValvesSetting) {
  openCaptured();
  if (HasFatalFailure()) return;
  HzArmaturContainer& valves = HzArmaturContainer::instance();
  struct Restore {
    CHzKonfiguration& c;
    int all;
    ~Restore() {
      c.useAllValves = all;
      HzArmaturContainer::instance().removeAll();
      HzArmaturContainer::instance().removeKatalog();
    }
  } restore{configuration(), configuration().useAllValves};
  configuration().useAllValves = 0;
  struct Step {
    const char* what;
    int button;       // IDOK or IDCANCEL
    bool tick;        // the box's state set before the button
    int shownBefore;  // the box as the dialog opens
    int after;        // the setting afterwards, in the configuration and the drawing
  };
  const Step steps[] = {{"ticked with a new model", IDOK, true, 0, 1},
                        {"cancelled after clearing", IDCANCEL, false, 1, 1},
                        {"cleared with the same model", IDOK, false, 1, 0}};
  for (const Step& s : steps) {
    configuration().netState = 3;
    int shown = -1;
    driver.ExpectDialog(CArmaturAuswahlDlg::IDD)
        .Do([&](CWnd& w) {
          EXPECT_TRUE(w.GetDlgItem(CArmaturAuswahlDlg::IDC_ALLE)->IsWindowVisible());
          shown = w.IsDlgButtonChecked(CArmaturAuswahlDlg::IDC_ALLE) == BST_CHECKED ? 1 : 0;
          if (s.shownBefore == 1 && s.button == IDOK) {
            // Kept for review in the temporary folder's "heatnet-pictures".
            draw2d::InstallBackend();
            const std::filesystem::path review = std::filesystem::temp_directory_path() / "heatnet-pictures";
            std::filesystem::create_directories(review);
            CString why;
            EXPECT_TRUE(AfxSaveWindowPicture(&w, CString((review / "armaturenauswahl.png").string().c_str()), &why))
                << why.ToUtf8();
          }
        })
        .Choose(CArmaturAuswahlDlg::IDC_MODELLE, 0)
        .Check(CArmaturAuswahlDlg::IDC_ALLE, s.tick ? BST_CHECKED : BST_UNCHECKED)
        .Press(s.button);
    EXPECT_EQ(start(L"HEIZVENTILE", nullptr), 1) << s.what;
    EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
    EXPECT_EQ(shown, s.shownBefore) << s.what;
    EXPECT_EQ(configuration().useAllValves, s.after) << s.what;
    EXPECT_EQ(configuration().netState, s.button == IDOK ? 1 : 3) << s.what;
    int stored = -1;
    cad->getIntVariable(CADWrapper::MODULE_HEIZUNG, L"USE_ALLEVENTILE", stored, 0);
    if (s.button == IDOK) {
      EXPECT_EQ(stored, s.after) << s.what;
    }
  }
  EXPECT_GT(valves.getCountGlobal(), 0);
}
