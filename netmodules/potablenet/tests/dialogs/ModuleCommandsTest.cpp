// The command handlers and the main and component tools dialogs in the real
// host, scripted: the main dialog's buttons, the copy options, the print
// command by network state, the valve library and catalogue, the pumps, the
// pipe tables and their user texts.
#include <gtest/gtest.h>

#include <matdb/matdb.h>

#include <PipeTab/DimTab.h>
#include <PipeTab/PipeTabDlg.h>

#include <vector>

#include "../PotableHostFixture.h"
#include "afx/library.h"
#include "commands/ModuleCommands.h"
#include <netframework/PipeTableTexts.h>
#include "corebase/InstallRoot.h"
#include "dialogs/BauteileDialog.h"
#include "dialogs/HerstellerMain.h"
#include "netcommon/SetArtDlg.h"
#include "potablenet/ModuleProfile.h"
#include "dialogs/demand/NutzEinheitDlg.h"
#include "dialogs/MainDialog.h"
#include "netframework/NetPrintDialog.h"
#include "netframework/RodeVuzeSystem.h"
#include "netframework/vxReportUtil.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/TwRohr.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetIterator.h"
#include "potablenet/NetCapture.h"
#include "potablenet/PotableModule.h"
#include "potablenet/Standards.h"
#include "vdiparts/ArmaturContainer.h"
#include "vdiparts/ArmaturDialog.h"
#include "vdiparts/PumpenDialog.h"

namespace {

class ModuleCommandsTest : public FreshRootFixture {
 protected:
  void TearDown() override {
    SetValveLibraryName(L"vdiparts_100x32.dll");
    FreshRootFixture::TearDown();
  }
  bool captureInBatch() {
    CBatchDriver batch;
    CUserInteractionDriverScope scope(batch);
    return CaptureNetwork();
  }
  vxNetBauteil* firstOfType(int32_t type) {
    vxNetBauteilIterator it(ModuleComponentPool());
    for (vxNetBauteil* b = it.first(); b; b = it.next())
      if (b->getTypeCode() == type && !b->getVirtualOrigin()) return b;
    return nullptr;
  }
  void expectScriptDone(const wchar_t* what) {
    EXPECT_EQ(driver.Remaining(), 0u) << what << L": " << driver.RemainingDescription().GetString();
  }
};

// Each button of the main dialog runs its handler with the main dialog as
// parent: the dialog it opens is cancelled and the main dialog is left with
// "Beenden". The picture is the module's own.
TEST_F(ModuleCommandsTest, MainDialogButtonsOpenTheirDialogs) {
  const UINT config = cad->getHostKind() == HostKind::Editorless ? 30077u : 26127u;
  struct Case {
    UINT button;
    UINT dialog;
    const wchar_t* message;  // instead of a dialog
  } cases[] = {
      {CMainDialog::IDC_CONFIGURATION, config, nullptr},
      {CMainDialog::IDC_COMPONENTS, CBauteileDialog::IDD, nullptr},
      {CMainDialog::IDC_PIPE_TABLES, 220, nullptr},
      {CMainDialog::IDC_VALVES, CArmaturAuswahlDlg::IDD, nullptr},
      {CMainDialog::IDC_PUMPS, CPumpenAuswahlDlg::IDD, nullptr},
      {CMainDialog::IDC_PRINT, CNetPrintDialog::IDD, L"Netz ist noch nicht korrekt erfasst!"},
      {CMainDialog::IDC_ROOM_BOOK, 30068, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    settings().networkState = 0;
    driver.ExpectDialog(CMainDialog::IDD)
        .Do([](CWnd& w) {
          auto& main = static_cast<CMainDialog&>(w);
          EXPECT_TRUE(main.picture().HasImage());
          EXPECT_EQ(main.picture().GetImagePath().Right(21), CString(L"TrinkwasserDialog.bmp"));
          EXPECT_EQ(main.picture().GetStretchMode(), 0);
        })
        .Press(c.button);
    if (c.message) driver.Answer(IDOK, c.message);
    if (c.dialog) driver.ExpectDialog(c.dialog).Press(IDCANCEL);
    driver.In(CMainDialog::IDD).Press(IDOK);
    EXPECT_EQ(start(L"1988"), 1);
    expectScriptDone(L"main dialog");
    driver.In(0);
  }
}

// "Verbindungen zeigen" mirrors the drawing variable "MARKIERUNG" both ways.
TEST_F(ModuleCommandsTest, MainDialogKeepsTheConnectionMarkInTheDrawing) {
  ASSERT_NE(cad->storeIntVariable(kTW, L"MARKIERUNG", 1, 1), 0);
  driver.ExpectDialog(CMainDialog::IDD)
      .Do([](CWnd& w) { EXPECT_EQ(w.IsDlgButtonChecked(CMainDialog::IDC_SHOW_CONNECTIONS), BST_CHECKED); })
      .Uncheck(CMainDialog::IDC_SHOW_CONNECTIONS)
      .Press(IDOK);
  EXPECT_EQ(start(L"1988"), 1);
  expectScriptDone(L"mark");
  int value = -1;
  ASSERT_TRUE(cad->getIntVariable(kTW, L"MARKIERUNG", value, 1));
  EXPECT_EQ(value, 0);
}

// A missing picture is named with both folder candidates and leaves the window empty.
TEST_F(ModuleCommandsTest, MissingLogoNamesItsCandidates) {
  CvxImageWnd image;
  EXPECT_FALSE(LoadLogoImage(image, L"KeinBild.bmp", true));  // quiet: no message
  EXPECT_FALSE(image.HasImage());
  driver.Answer(IDOK, L"logo-file(s) could not be loaded:\n1. ");
  EXPECT_FALSE(LoadLogoImage(image, L"KeinBild.bmp", false));
  expectScriptDone(L"logo");
  EXPECT_TRUE(LoadLogoImage(image, L"TrinkwasserDialog.bmp", false));
}

// The copy options: a click writes them into the settings at once, only OK
// into the drawing; "Alle" copies to every component, "Auswahl <" asks for
// a window selection (cancelled here). The user catalogue has no connection data.
TEST_F(ModuleCommandsTest, ComponentToolsOptionsAndButtons) {
  settings().parameterCopy = BtParameterCopy();
  settings().parameterCopy.save();
  settings().catalogueKey = L"USER";
  settings().networkState = 1;
  driver.ExpectDialog(CBauteileDialog::IDD)
      .Do([](CWnd& w) { EXPECT_FALSE(w.GetDlgItem(CBauteileDialog::IDC_CONNECTIONS)->IsWindowEnabled()); })
      .Uncheck(CBauteileDialog::IDC_COPY_LENGTHS)
      .Do([this](CWnd&) { EXPECT_EQ(settings().parameterCopy.copyPar2, 0); })
      .Press(IDCANCEL);
  EXPECT_EQ(start(L"1988BAUTEILE"), 1);
  expectScriptDone(L"cancel");
  EXPECT_EQ(settings().parameterCopy.copyPar2, 0);   // written at the click
  EXPECT_EQ(intVar(L"TW_BTPARAMETER_COPYPAR2"), 1);  // but not into the drawing

  settings().catalogueKey = L"KALDR";
  driver.ExpectDialog(CBauteileDialog::IDD)
      .Do([](CWnd& w) { EXPECT_TRUE(w.GetDlgItem(CBauteileDialog::IDC_CONNECTIONS)->IsWindowEnabled()); })
      .Press(CBauteileDialog::IDC_COPY_SELECTION)
      .CancelPick()  // the origin
      .In(CBauteileDialog::IDD)
      .Press(IDOK);
  EXPECT_EQ(start(L"1988BAUTEILE"), 1);
  expectScriptDone(L"ok");
  driver.In(0);
  EXPECT_EQ(intVar(L"TW_BTPARAMETER_COPYPAR2"), 0);
  EXPECT_EQ(intVar(L"TW_BTPARAMETER_ALL"), 0);  // the selection button was the last used
}

// The print command by network state: not captured, captured (calculate?),
// calculated (material?), complete; the current installation is null while
// the dialog is open and put back afterwards.
TEST_F(ModuleCommandsTest, PrintAsksByNetworkState) {
  ASSERT_TRUE(captureInBatch());
  vxNetContainer* net = GetNetContainer();
  ASSERT_NE(net, nullptr);
  vxNetAnlage* current = net->getCurrentAnlage();
  struct Case {
    int state;
    const wchar_t* question;
  } cases[] = {
      {1, L"Das Rodevuze ist noch nicht gerechnet."},
      {2, L"Das Rodevuze ist noch nicht gerechnet."},
      {3, L"Wenn Material ausgegeben werden soll"},
      {4, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    settings().networkState = c.state;
    if (c.question) driver.Answer(IDNO, c.question);
    driver.ExpectDialog(CNetPrintDialog::IDD)
        .Do([net](CWnd&) { EXPECT_EQ(net->getCurrentAnlage(), nullptr); })
        .Press(IDCANCEL);
    EXPECT_EQ(start(L"1988DRUCKEN"), 1);
    expectScriptDone(L"print");
    EXPECT_EQ(net->getCurrentAnlage(), current);
    EXPECT_EQ(settings().networkState, c.state);  // "no" changes nothing
  }
}

// A library is taken from the process or the module's fixed folders, never
// from the dynamic linker's own search.
TEST_F(ModuleCommandsTest, LibrariesComeFromTheProcessOrFixedFolders) {
  EXPECT_NE(FindModuleLibrary(L"vdiparts_100x32.dll"), nullptr);  // linked with the module
  EXPECT_EQ(FindModuleLibrary(L"kein_modul_100x32.dll"), nullptr);
  // A system library that the loader would find by name alone.
  for (const wchar_t* name : {L"bz2.dll", L"expat.dll", L"xml2.dll"}) {
    if (::GetModuleHandle(name)) continue;
    EXPECT_EQ(FindModuleLibrary(name), nullptr) << CString(name).GetString();
    HMODULE byName = ::LoadLibrary(name);
    EXPECT_NE(byName, nullptr) << CString(name).GetString();  // the search that is not made
    if (byName) ::FreeLibrary(byName);
    break;
  }
}

// A missing valve library is told and nothing changes; with the library the
// catalogue opens, a chosen model joins the preselection, data changed
// lowers the network state to 2.
TEST_F(ModuleCommandsTest, ValveCatalogueWithoutAndWithItsLibrary) {
  TwArmaturContainer& valves = TwArmaturContainer::instance();
  ASSERT_GT(valves.getKatalogCount(), 0);
  const int before = valves.getCountGlobal();
  SetValveLibraryName(L"kein_vdi_100x32.dll");
  settings().networkState = 4;
  driver.Answer(IDOK, L"VDI-Modul konnte nicht geladen werden!");
  EXPECT_EQ(start(L"1988VENTILE"), 1);
  expectScriptDone(L"missing");
  EXPECT_EQ(valves.getCountGlobal(), before);
  EXPECT_EQ(settings().networkState, 4);

  SetValveLibraryName(L"vdiparts_100x32.dll");
  driver.ExpectDialog(CArmaturAuswahlDlg::IDD).Press(IDOK);
  if (cad->getHostKind() != HostKind::Editorless) driver.CancelPick();  // the selection to apply the model to
  EXPECT_EQ(start(L"1988VENTILE"), 1);
  expectScriptDone(L"present");
  EXPECT_EQ(LastValveCatalogueResult(), 1);
  EXPECT_EQ(valves.getCountGlobal(), before + 1);
  EXPECT_EQ(settings().networkState, 2);

  // The same model again: already preselected, nothing changed.
  driver.ExpectDialog(CArmaturAuswahlDlg::IDD).Press(IDOK);
  if (cad->getHostKind() != HostKind::Editorless) driver.CancelPick();
  EXPECT_EQ(start(L"1988VENTILE"), 1);
  EXPECT_EQ(LastValveCatalogueResult(), 0);
  EXPECT_EQ(valves.getCountGlobal(), before + 1);
}

// A pump chosen from the catalogue: a picked element that is no pump is told
// and the picking goes on until cancelled; a cancelled catalogue asks for no pick.
TEST_F(ModuleCommandsTest, CirculationPumpOnlyForPumps) {
  ASSERT_TRUE(captureInBatch());
  vxNetBauteil* other = firstOfType(BT_VERBRAUCHER);
  ASSERT_NE(other, nullptr);
  driver.ExpectDialog(CPumpenAuswahlDlg::IDD)
      .Do([](CWnd& w) {
        EXPECT_GT(static_cast<CListBox*>(w.GetDlgItem(CPumpenAuswahlDlg::IDC_PUMPEN))->GetCount(), 0);
      })
      .Press(IDOK)
      .PickObject(other->getId())
      .Answer(IDOK, L"Keine Pumpe gewählt!")
      .CancelPick();
  EXPECT_EQ(start(L"1988ZPUMPEN"), 1);
  expectScriptDone(L"pumps");

  driver.ExpectDialog(CPumpenAuswahlDlg::IDD).Press(IDCANCEL);
  EXPECT_EQ(start(L"1988ZPUMPEN"), 1);
  expectScriptDone(L"cancel");
}

// The user texts of the pipe tables: a table whose database text is empty
// or replaceable takes its entry (the last that matches name and system);
// a fixed database text stays; entries without their fields are passed over.
TEST(PipeTableTextsTest, EntriesApplyByNameAndSystem) {
  struct Case {
    const wchar_t* dbText;
    int replaceable;
    const wchar_t* entries;
    const wchar_t* expected;
  } cases[] = {
      {L"", 0, L"R1;SYS;RefZeta_Metall#", L"RefZeta_Metall"},
      {L"RefZeta_Metall", 0, L"R1;SYS;RefZeta_Kunststoff#", L"RefZeta_Metall"},
      {L"RefZeta_Metall", 1, L"R1;SYS;RefZeta_Kunststoff#", L"RefZeta_Kunststoff"},
      {L"", 0, L"R1;SYS;A#R1;SYS;B#", L"B"},
      {L"", 0, L"R1;ANDERS;A#R2;SYS;B#", L""},
      {L"", 0, L"R1;SYS#R1#;;#", L""},
      {L"", 0, L"R1;SYS;A", L"A"},  // the last entry needs no end mark
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(CString(c.entries).GetString());
    DimTabBufferClass tables;
    auto* t = new DimTabClass;
    t->m_sName = L"R1";
    t->m_sSystem = L"SYS";
    t->m_sRefTab1 = c.dbText;
    t->m_nRefFlag1 = c.replaceable;
    tables.Add(t);
    ASSERT_TRUE(ApplyDimensionTableTexts(&tables, c.entries, CString()));
    EXPECT_EQ(t->m_sRefTab1, CString(c.expected));
    EXPECT_EQ(t->m_sRefTab2, CString());
  }
  EXPECT_FALSE(ApplyDimensionTableTexts(nullptr, L"R1;SYS;A#", CString()));
}

// Collected and applied again, the texts come back to fresh tables.
TEST(PipeTableTextsTest, CollectedTextsRoundTrip) {
  auto fill = [](DimTabBufferClass& tables) {
    for (const wchar_t* name : {L"Kupfer", L"PE-X", L"Edelstahl"}) {
      auto* t = new DimTabClass;
      t->m_sName = name;
      t->m_sSystem = L"SYS";
      tables.Add(t);
    }
  };
  DimTabBufferClass edited;
  fill(edited);
  DimTabClass* first = edited.AnfangTab();
  first->m_sRefTab1 = L"RefZeta_Metall";
  first->next->m_sRefTab2 = L"RLE_PEX";
  CString texts1, texts2;
  CollectDimensionTableTexts(edited, texts1, texts2);
  EXPECT_EQ(texts1, CString(L"Kupfer;SYS;RefZeta_Metall#"));
  EXPECT_EQ(texts2, CString(L"PE-X;SYS;RLE_PEX#"));
  DimTabBufferClass fresh;
  fill(fresh);
  ApplyDimensionTableTexts(&fresh, texts1, texts2);
  EXPECT_EQ(fresh.AnfangTab()->m_sRefTab1, CString(L"RefZeta_Metall"));
  EXPECT_EQ(fresh.AnfangTab()->next->m_sRefTab2, CString(L"RLE_PEX"));
  EXPECT_EQ(fresh.AnfangTab()->next->next->m_sRefTab1, CString());
}

// Pipe tables: Cancel after changes reloads them; OK stores the user texts in the settings.
TEST_F(ModuleCommandsTest, PipeTablesOkStoresTheUserTexts) {
  DimTabBufferClass* tables = GetPipeTableBuffer();
  ASSERT_NE(tables, nullptr);
  ASSERT_NE(tables->AnfangTab(), nullptr);
  settings().zetaTablesText.Empty();
  settings().networkState = 4;
  DimTabClass* first = tables->AnfangTab();
  const CString name = first->m_sName, system = first->m_sSystem;
  driver.ExpectDialog(220).Do([first](CWnd&) { first->m_sRefTab1 = L"RefZeta_Kunststoff"; }).Press(IDOK);
  EXPECT_EQ(start(L"1988PIPETAB"), 1);
  expectScriptDone(L"ok");
  EXPECT_GE(settings().zetaTablesText.Find(name + L";" + system + L";RefZeta_Kunststoff#"), 0)
      << settings().zetaTablesText.GetString();
  EXPECT_EQ(settings().networkState, 1);
  EXPECT_EQ(textVar(L"TW_ZETA_TO_SYSTEM"), settings().zetaTablesText);
}

// Pipe tables changed: OK and Cancel both reach the pool's pipes. OK: the changed table's
// roughness is the pipes'. Cancel: the tables are read anew (the edited ones freed) and the pipes
// take the fresh ones with the stored roughness. Either way the pipes keep their pipe system (the
// same cache, its searches dropped) and the network calculates with them.
TEST_F(ModuleCommandsTest, PipeTableChangesReachThePoolsPipes) {
  ASSERT_TRUE(captureInBatch());
  std::vector<TwRohr*> pipes;
  vxNetBauteilIterator it(ModuleComponentPool());
  for (vxNetBauteil* b = it.first(); b; b = it.next())
    if (auto* p = dynamic_cast<TwRohr*>(b)) pipes.push_back(p);
  ASSERT_FALSE(pipes.empty());
  TwRohr* pipe = pipes.front();
  const CString tableName = pipe->getDimTabName();
  ASSERT_FALSE(tableName.IsEmpty());
  CRodeVuzeSystem* system = pipe->getRohrSystem();
  ASSERT_NE(system, nullptr);
  const double stored = pipe->getDimension().roughness;
  EXPECT_NEAR(stored, 0.0015e-3, 1e-10);  // drawn copper tube, 0.0015 mm
  struct Case {
    int button;
    float roughnessMm;  // typed in the dialog
    double expected;    // the pipe's roughness afterwards, m
  };
  for (const Case c : {Case{IDOK, 0.5f, 0.5e-3}, Case{IDCANCEL, 0.7f, stored}}) {
    SCOPED_TRACE(c.button);
    DimTabClass* table = nullptr;
    for (DimTabClass* t = GetPipeTableBuffer()->AnfangTab(); t; t = t->next)
      if (t->m_sName == tableName) table = t;
    ASSERT_NE(table, nullptr);
    const MATHANDLE wanted[3] = {1, 1, 1};  // a tee search the cache remembers
    MATHANDLE article = 0, out[3] = {0, 0, 0};
    system->FindTStueck(article, false, wanted, out);
    ASSERT_FALSE(system->GetTResults().empty() && system->GetTMisses().empty());
    driver.ExpectDialog(220)
        .Do([&](CWnd&) {
          table->m_fRauhigkeit = c.roughnessMm;
          GetPipeTableBuffer()->SetModified();
        })
        .Press(c.button);
    EXPECT_EQ(start(L"1988PIPETAB"), 1);
    expectScriptDone(L"pipe tables");
    EXPECT_EQ(pipe->getRohrSystem(), system);
    EXPECT_TRUE(system->GetTResults().empty() && system->GetTMisses().empty());
    EXPECT_EQ(pipe->getDimTabName(), tableName);
    for (TwRohr* p : pipes)
      if (p->getDimTabName() == tableName) {
        EXPECT_NEAR(p->getDimension().roughness, c.expected, 1e-9);
      }
    CBatchDriver batch;
    CUserInteractionDriverScope scope(batch);
    GetNetContainer()->runCalculation();
  }
}

// The reference-table box of the pipe tables by standard: the US codes offer the reference-length
// sets of the table's catalogue (the house catalogue's one set, for threaded fittings), as DIN
// 1988-300 does; DIN 1988-3 has no box, also right after another standard had one.
TEST_F(ModuleCommandsTest, PipeTablesReferenceBoxByStandard) {
  const int standard = settings().calculationStandard;
  struct Case {
    int standard;
    bool shown;
    bool usSet;  // the threaded-fittings set offered
  };
  for (const Case c :
       {Case{kStdUpc2015, true, true}, Case{kStdDin1988_3, false, false}, Case{kStdDin1988_300, true, true},
        Case{kStdDin1988_3, false, false}, Case{kStdIpc2018, true, true}}) {
    SCOPED_TRACE(c.standard);
    settings().calculationStandard = c.standard;
    bool shown = !c.shown;
    std::string box;
    driver.ExpectDialog(CPipeTabDlg::IDD)
        .Do([&](CWnd& w) {
          shown = w.GetDlgItem(CPipeTabDlg::IDC_REFTAB)->IsWindowVisible() != FALSE;
          box = AfxSnapshot(&w, CPipeTabDlg::IDC_REFTAB).ToUtf8();
        })
        .Press(IDCANCEL);
    EXPECT_EQ(start(L"1988PIPETAB"), 1);
    expectScriptDone(L"reference box");
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(box.find("IPC/UPC Gewindeformstücke") != std::string::npos, c.usSet) << box;
  }
  settings().calculationStandard = standard;
}

// Pipe tables: Cancel after changes reloads them and applies the stored user texts again.
TEST_F(ModuleCommandsTest, PipeTablesCancelAfterChangesReloads) {
  DimTabBufferClass* tables = GetPipeTableBuffer();
  ASSERT_NE(tables, nullptr);
  ASSERT_NE(tables->AnfangTab(), nullptr);
  std::vector<CString> before;
  for (DimTabClass* t = tables->AnfangTab(); t; t = t->next) before.push_back(t->m_sRefTab1);
  const CString stored = settings().zetaTablesText;
  settings().networkState = 4;
  driver.ExpectDialog(220)
      .Do([tables](CWnd&) {
        tables->AnfangTab()->m_sRefTab1 = L"RefZeta_Kunststoff_Schweiss";
        tables->SetModified();
      })
      .Press(IDCANCEL);
  EXPECT_EQ(start(L"1988PIPETAB"), 1);
  expectScriptDone(L"cancel");
  std::vector<CString> after;
  for (DimTabClass* t = GetPipeTableBuffer()->AnfangTab(); t; t = t->next) after.push_back(t->m_sRefTab1);
  EXPECT_EQ(after, before);
  EXPECT_EQ(settings().zetaTablesText, stored);
  EXPECT_EQ(settings().networkState, 4);
}

// Usage units exist only under DIN 1988-300 and SP 30, where their dialog opens (cancelled here);
// the other standards say so and nothing more; the network state stays.
TEST_F(ModuleCommandsTest, UsageUnitsOnlyForTheirStandards) {
  struct Case {
    int standard;
    const wchar_t* message;
  } cases[] = {
      {kStdDin1988_3, L"nicht erforderlich"},
      {kStdSvgwW3, L"nicht erforderlich"},
      {kStdDin1988_300, nullptr},
      {kStdSnip, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.standard);
    settings().calculationStandard = c.standard;
    settings().networkState = 3;
    if (c.message)
      driver.Answer(IDOK, c.message);
    else
      driver.ExpectDialog(CNutzEinheitDlg::IDD).Press(IDCANCEL);
    EXPECT_EQ(start(L"1988NUTZEINH"), 1);
    expectScriptDone(L"usage units");
    EXPECT_EQ(settings().networkState, 3);
  }
}

// The catalogue's product texts: its own bill-of-material key and logo, else the key with
// "1988STL"; the user catalogue takes the edition's key.
TEST_F(ModuleCommandsTest, CatalogueProductTexts) {
  const CatalogueProductTexts own = ReadCatalogueProductTexts(L"AQUAVIA");
  EXPECT_EQ(own.billOfMaterialKey, CString(L"AQUAVIA1988STL"));
  EXPECT_EQ(own.logoFile, CString(L"AquaviaLogo.bmp"));  // ".bmp" appended
  const CatalogueProductTexts plain = ReadCatalogueProductTexts(L"NORMROHR");
  EXPECT_EQ(plain.billOfMaterialKey, CString(L"NORMROHR1988STL"));
  EXPECT_TRUE(plain.logoFile.IsEmpty());
  GetModuleProfile().billOfMaterialKey = L"EIGENE_STL";
  EXPECT_EQ(ReadCatalogueProductTexts(L"USER").billOfMaterialKey, CString(L"EIGENE_STL"));
  CvxImageWnd logo;
  EXPECT_TRUE(logo.LoadImage(vxInstall::GetInstallRoot() + L"Matdb\\" + own.logoFile));
}

// Choosing another catalogue stores it and drops the network; the current one writes nothing;
// the user catalogue has no product buttons and takes the edition's bill-of-material key.
TEST_F(ModuleCommandsTest, ProductDataChoosesTheCatalogue) {
  ASSERT_EQ(settings().catalogueKey, CString(L"NORMROHR"));  // the house names it
  GetModuleProfile().billOfMaterialKey = L"EIGENE_STL";
  settings().networkState = 3;
  driver.ExpectDialog(CHerstellerMain::IDD)
      .Do([this](CWnd& w) {
        EXPECT_TRUE(w.GetDlgItem(CHerstellerMain::IDC_TAP_FITTINGS)->IsWindowEnabled());
        EXPECT_EQ(settings().networkState, 3);  // the current catalogue: nothing written
      })
      .Choose(CHerstellerMain::IDC_CATALOGUE, L"Benutzerdefiniert")
      .Do([this](CWnd& w) {
        EXPECT_EQ(settings().catalogueKey, CString(L"USER"));
        EXPECT_EQ(settings().billOfMaterialKey, CString(L"EIGENE_STL"));
        EXPECT_EQ(settings().networkState, 0);
        EXPECT_FALSE(w.GetDlgItem(CHerstellerMain::IDC_TAP_FITTINGS)->IsWindowEnabled());
        EXPECT_FALSE(w.GetDlgItem(CHerstellerMain::IDC_MANIFOLDS)->IsWindowEnabled());
      })
      .Press(IDOK);
  EXPECT_EQ(start(L"1988PRODUKTE"), 1);
  expectScriptDone(L"products");
  EXPECT_EQ(textVar(L"HERSTELLER_KATALOG1988"), CString(L"USER"));
}

// "Anbindeverteiler" offers the cabinet sets of the catalogue's first drinking-water system and keeps
// the chosen set's table in the drawing; a stored table of another catalogue is not offered; a
// cancelled choice stores nothing.
TEST_F(ModuleCommandsTest, ProductDataStoresTheManifoldSet) {
  const CString table = L"DIN1988.Systeme.AQUAVIA_MV.VerteilerSchrankSets";
  EXPECT_EQ(StandardManifoldSetTable(L"DIN1988.Systeme.X.VerteilerSchrankSets", L"AQUAVIA").Find(L"AQUAVIA"), -1);
  EXPECT_EQ(StandardManifoldSetTable(table, L"AQUAVIA"), table);
  const CString key = settings().catalogueKey;
  const MATCATALOG current = matdbGetCurrentCatalog();
  settings().catalogueKey = L"AQUAVIA";
  driver.ExpectDialog(MATDB_IDD_SETAUSWAHL).Press(IDCANCEL);
  EXPECT_FALSE(ChooseStandardManifoldSet(nullptr));
  EXPECT_NE(textVar(kStandardManifoldSetVariable), table);
  driver.ExpectDialog(MATDB_IDD_SETAUSWAHL).Choose(MATDB_IDC_SETLISTE, L"VS_3_3").Press(IDOK);
  EXPECT_TRUE(ChooseStandardManifoldSet(nullptr));
  expectScriptDone(L"manifold set");
  EXPECT_EQ(textVar(kStandardManifoldSetVariable), table);
  settings().catalogueKey = key;
  if (current) matdbActivateCatalog(current);
}

// "Entnahmearmaturen" opens the article sets of the catalogue's standard system under the tap
// fittings' title, the first consumer's set shown. The catalogues here are write-protected: the set
// is shown read-only, OK and Cancel close and write nothing. The user catalogue has no such system.
TEST_F(ModuleCommandsTest, ProductDataShowsTheTapFittingSets) {
  CString caption, system;
  driver.ExpectDialog(CHerstellerMain::IDD).Press(CHerstellerMain::IDC_TAP_FITTINGS);
  driver.ExpectDialog(CSetArtDlg::IDD_FRAMEWORK)
      .Do([&](CWnd& w) {
        w.GetWindowText(caption);
        w.GetDlgItemText(static_cast<int>(CSetArtDlg::kFrameworkIds.system), system);
      })
      .Press(IDCANCEL);
  driver.In(CHerstellerMain::IDD).Press(IDOK);
  EXPECT_EQ(start(L"1988PRODUKTE"), 1);
  driver.In(0);
  expectScriptDone(L"tap fittings");
  EXPECT_EQ(caption, CString(L"Material an den Entnahmearmaturen"));
  EXPECT_EQ(system, CString(L"Kupferrohr EN 1057"));  // the house catalogue's standard system

  const CString key = settings().catalogueKey;
  const MATCATALOG current = matdbGetCurrentCatalog();
  settings().catalogueKey = L"AQUAVIA";
  const int grid = static_cast<int>(CSetArtDlg::kFrameworkIds.grid);
  const auto firstRow = [grid](CWnd& w) {
    const std::string rows = AfxSnapshot(&w, grid).ToUtf8();
    const size_t at = rows.find("0: ");
    return at == std::string::npos ? std::string() : rows.substr(at, rows.find('\n', at) - at);
  };
  for (const int button : {IDCANCEL, IDOK}) {
    std::string row;
    driver.ExpectDialog(CSetArtDlg::IDD_FRAMEWORK).Do([&](CWnd& w) { row = firstRow(w); }).Press(button);
    EXPECT_EQ(EditTapFittingSets(nullptr), button);
    EXPECT_EQ(row, "0: 1<ro> | AV-60161<ro> | Wandscheibe 16 x Rp 1/2<ro> | [ ]<ro>");
  }
  float quantity = 0.0f;
  MATHANDLE groups = 0;
  ASSERT_EQ(matdbFindNode(0, L"DIN1988.ArtikelSetGruppen", groups), MATDB_OK);
  EXPECT_EQ(matdbReadCellFloat(quantity, groups, matdbGetKeyHandle(L"WT_K"), 0, 0), MATDB_OK);
  EXPECT_EQ(quantity, 1.0f);
  settings().catalogueKey = L"USER";
  EXPECT_EQ(EditTapFittingSets(nullptr), -1);
  expectScriptDone(L"tap fitting sets");
  settings().catalogueKey = key;
  if (current) matdbActivateCatalog(current);
}

// "Yes" to the calculation question calculates with the material determination switched on for
// the run only; errors of the run are told before the dialog opens.
TEST_F(ModuleCommandsTest, PrintCalculatesOnYes) {
  ASSERT_TRUE(captureInBatch());
  vxNetContainer* net = GetNetContainer();
  ASSERT_NE(net, nullptr);
  bool errors = false;
  {
    CBatchDriver batch;
    CUserInteractionDriverScope scope(batch);
    net->runCalculation();
    errors = net->getReports().hasErrors() != 0;
  }
  settings().networkState = 1;
  settings().alwaysDetermineMaterial = 0;
  driver.Answer(IDYES, L"Das Rodevuze ist noch nicht gerechnet.");
  if (errors) driver.Answer(IDOK, L"Es sind Fehler bei der Berechnung aufgetreten.");
  driver.ExpectDialog(CNetPrintDialog::IDD).Press(IDCANCEL);
  EXPECT_EQ(start(L"1988DRUCKEN"), 1);
  expectScriptDone(L"print");
  EXPECT_GE(settings().networkState, 2);
  EXPECT_EQ(settings().alwaysDetermineMaterial, 0);
}

}  // namespace
