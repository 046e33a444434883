// The insulation table's dialog driven by a script: new rows numbered, edits, deletion refused
// without a network, OK storing the table; on the drainage house the keys assigned to the pipes of
// picked sections (read back by ezdxf from the saved drawing), the "*" row clearing them, the
// query selecting the row of a picked section, a ".tab" file loaded with the overwrite question.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <afx/path.h>
#include <afx/ui/driver.h>
#include <netframework/model/vxNetBauteilPool.h>

#include "DrainHostFixture.h"
#include "drainnet/AwCapture.h"
#include "drainnet/AwRohr.h"
#include "drainnet/C12056Config.h"
#include "drainnet/DaemmungDlg.h"
#include "drainnet/DrainEntry.h"
#include "drainnet/DrainModule.h"
#include "drainnet/TypeCodes.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

using D = CDaemmungDlg;

CString Var(CADWrapper* cad, const wchar_t* name) {
  CString v = L"<none>";
  cad->getStringVariable(CADWrapper::MODULE_ABWASSER, name, v, 2);
  return v;
}

CString GridText(CWnd& w, int row, int col) {
  CString text;
  static_cast<D&>(w).grid().GetCellText(row, col, text);
  return text;
}

class DaemmungDialogTest : public DrainHostFixture {
 protected:
  void SetUp() override {
    ShutdownModule();
    DrainHostFixture::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_EQ(InitializeModule(false), 1);
    ASSERT_EQ(OnDrawingActivated(nullptr), 1);
    scope.emplace(driver);
    driver.SetStrict();
  }
  void TearDown() override {
    scope.reset();
    FreeDaemmungTabelle(GetAwDaemmungTabelle());
    GetAwDaemmungen().clear();
    ShutdownModule();
    DrainHostFixture::TearDown();
  }
  CScriptedDriver driver;
  std::optional<CUserInteractionDriverScope> scope;
};

}  // namespace

// A fresh drawing: assignment and query disabled with the hint; F5 on the empty last row gives the
// key 2 ("unbenannt"), then 3; the texts edited; deleting a named entry without a network is
// refused; OK stores 2 and 3 with the ':' escaped and leaves the numbering variable at 3.
TEST_F(DaemmungDialogTest, NewRowsAreNumberedEditedAndStoredOnOk) {
  const std::string png = (std::filesystem::temp_directory_path() / "drainnet-cdaemmung12056dlg.png").string();
  bool disabled = false;
  CString hint, firstKey, secondKey, firstName, star;
  driver.ExpectDialog(D::IDD)
      .Do([&](CWnd& w) {
        disabled = !w.GetDlgItem(D::IDC_ASSIGN)->IsWindowEnabled() && !w.GetDlgItem(D::IDC_QUERY)->IsWindowEnabled();
        w.GetDlgItemText(D::IDC_HINT, hint);
        star = GridText(w, 0, D::kApplication);
      })
      .Click(D::IDC_GRID, 1, D::kApplication)
      .KeyTo(D::IDC_GRID, VK_F5)
      .EditCell(D::IDC_GRID, 1, D::kApplication, L"Kondensat: Decke")
      .CheckCell(D::IDC_GRID, 1, D::kIgnore, TRUE)
      .EditCell(D::IDC_GRID, 1, D::kThickness, L"13")
      .Click(D::IDC_GRID, 2, D::kApplication)
      .KeyTo(D::IDC_GRID, VK_F5)
      .EditCell(D::IDC_GRID, 2, D::kApplication, L"Regenwasser")
      .Do([&](CWnd& w) {
        firstKey = GridText(w, 1, D::kKey);
        secondKey = GridText(w, 2, D::kKey);
        firstName = GridText(w, 1, D::kApplication);
        CString why;
        EXPECT_TRUE(AfxSaveWindowPicture(&w, CString(png.c_str()), &why)) << why.ToUtf8();
      })
      .Click(D::IDC_GRID, 2, D::kKey)
      .KeyTo(D::IDC_GRID, VK_F6)
      .Answer(IDOK, L"Dämmungen können erst gelöscht werden")
      .Press(IDOK);
  EXPECT_EQ(EditDaemmung(nullptr), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_TRUE(disabled);
  EXPECT_EQ(hint, CString(L"Das Rodevuze muss erfasst sein, um Einstellungen zuzuweisen oder abzufragen."));
  EXPECT_EQ(star, CString(L"ungedämmt"));
  EXPECT_EQ(firstKey, CString(L"2"));
  EXPECT_EQ(secondKey, CString(L"3"));
  EXPECT_EQ(firstName, CString(L"Kondensat: Decke"));
  EXPECT_EQ(Var(cad, L"Daemmungen2018_EN12056_0"), CString(L"2:Kondensat\\: Decke:::::1:13:0.04"));
  EXPECT_EQ(Var(cad, L"Daemmungen2018_EN12056_1"), CString(L"3:Regenwasser:::::0:0:0.04"));
  int number = 0;
  cad->getIntVariable(CADWrapper::MODULE_ABWASSER, L"EN12056_KuerzelNr", number, 2);
  EXPECT_EQ(number, 3);
  // The pipes find the stored entries by key.
  ASSERT_EQ(GetAwDaemmungen().size(), 2u);
  EXPECT_EQ(GetAwDaemmungen()[0]->m_thickness, 13);
}

// Cancel stores nothing; a row inserted and left unnamed goes again.
TEST_F(DaemmungDialogTest, CancelStoresNothingAndAnUnnamedRowLeftGoes) {
  int rowsAfterLeaving = -1;
  driver.ExpectDialog(D::IDD)
      .Click(D::IDC_GRID, 1, D::kApplication)
      .KeyTo(D::IDC_GRID, VK_F5)
      .CheckCell(D::IDC_GRID, 1, D::kIgnore, TRUE)
      .Click(D::IDC_GRID, 0, D::kApplication)
      .Do([&](CWnd& w) { rowsAfterLeaving = static_cast<D&>(w).grid().GetRowCount(); })
      .Press(IDCANCEL);
  EXPECT_EQ(EditDaemmung(nullptr), IDCANCEL);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(rowsAfterLeaving, 1);
  EXPECT_EQ(Var(cad, L"Daemmungen2018_EN12056_0"), CString(L"<none>"));
}

namespace {

class DaemmungInHouse : public DaemmungDialogTest {
 protected:
  void SetUp() override {
    DaemmungDialogTest::SetUp();
    if (HasFatalFailure()) return;
    openHouse();
    if (HasFatalFailure()) return;
    config = GetAwConfig();
    ASSERT_NE(config, nullptr);
    config->takeAll = 1;
    ASSERT_TRUE(CaptureNetwork());
    ASSERT_GE(config->netState, 1);
    // Two pipes of different sections.
    CStringList layers;
    config->getNetLayers(layers);
    CStringArray all;
    ASSERT_TRUE(cad->selectObjectsOnLayers(L"X", all, layers, CString()));
    for (INT_PTR i = 0; i < all.GetSize() && pipes.size() < 2; ++i) {
      const vxNetTeilstrecke* section = sectionOf(all[i]);
      vxNetBauteil* c = ModuleComponentPool()->findBauteil(all[i]);
      if (!section || !c || !c->isRohr()) continue;
      if (pipes.empty() || section != sectionOf(pipes[0])) pipes.push_back(all[i]);
    }
    ASSERT_EQ(pipes.size(), 2u);
    ASSERT_NE(cad->storeStringVariable(CADWrapper::MODULE_ABWASSER, L"Daemmungen2018_EN12056_0",
                                       L"2:Schmutzwasser:::::1:9:0.04", 0),
              0);
  }
  const vxNetTeilstrecke* sectionOf(const CString& id) const {
    return GetNetContainer()->findTeilstreckeByBauteilId(id);
  }
  // The insulation key of every pipe of the pipe's section, as the drawing holds it.
  std::vector<CString> keysOf(const CString& id) const {
    std::vector<CString> keys;
    for (vxNetBauteil* c : sectionOf(id)->getBauteile())
      if (c->isRohr()) {
        CString key;
        c->queryValue(16, &key, 0);
        keys.push_back(key);
      }
    return keys;
  }
  C12056Config* config = nullptr;
  std::vector<CString> pipes;
};

}  // namespace

// Key 2 assigned to both sections, then the "*" row to the second: the first section's pipes hold
// "2", the second's none, in the saved drawing's VX_AW_BT records; the query of the first selects
// row 1, a cancelled query the "*" row; the state falls to 1; the entry in use cannot be deleted.
TEST_F(DaemmungInHouse, AssignedKeysReachThePipeRecordsAndTheStarRowClearsThem) {
  config->netState = 2;
  int queried = -1, cancelled = -1;
  driver.ExpectDialog(D::IDD)
      .Click(D::IDC_GRID, 1, D::kKey)
      .Press(D::IDC_ASSIGN)
      .PickObjects({pipes[0], pipes[1]})
      .In(D::IDD)
      .Click(D::IDC_GRID, 0, D::kKey)
      .Press(D::IDC_ASSIGN)
      .PickObjects({pipes[1]})
      .In(D::IDD)
      .Press(D::IDC_QUERY)
      .PickObject(pipes[0])
      .In(D::IDD)
      .Do([&](CWnd& w) { queried = static_cast<D&>(w).grid().GetSelectedRow(); })
      .Press(D::IDC_QUERY)
      .CancelPick()
      .In(D::IDD)
      .Do([&](CWnd& w) { cancelled = static_cast<D&>(w).grid().GetSelectedRow(); })
      .Click(D::IDC_GRID, 1, D::kKey)
      .KeyTo(D::IDC_GRID, VK_F6)
      .Answer(IDOK, L"da sie noch verwendet wird")
      .Press(IDOK);
  EXPECT_EQ(EditDaemmung(nullptr), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(queried, 1);
  EXPECT_EQ(cancelled, 0);
  EXPECT_EQ(config->netState, 1);
  for (const CString& key : keysOf(pipes[0])) EXPECT_EQ(key, CString(L"2"));
  for (const CString& key : keysOf(pipes[1])) EXPECT_EQ(key, CString());
  EXPECT_EQ(Var(cad, L"Daemmungen2018_EN12056_0"), CString(L"2:Schmutzwasser:::::1:9:0.04"));

  ASSERT_TRUE(saveAndReopen("assigned.dxf"));
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: the drawing is not read by ezdxf";
  for (size_t i = 0; i < 2; ++i) {
    const std::string key = Output(
        "/usr/bin/python3 -c \"import sys, ezdxf\n"
        "d = ezdxf.readfile(sys.argv[1])\n"
        "tags = d.entitydb[sys.argv[2]].get_xdata('VX_AW_BT')\n"
        "print(repr([t.value for t in tags if t.code == 1000][-1]))\n"
        "\" " +
        tempFile("assigned.dxf") + " " + pipes[i].ToUtf8());
    EXPECT_EQ(key, i == 0 ? "'2'\n" : "''\n") << pipes[i].ToUtf8();
  }
}

// A cancelled pick and a filter of another section kind ("Lüftungsleitungen" for a waste-water
// section) assign nothing and say so; the filter of the section's own kind assigns; a key longer
// than the pipe record's 7 characters is refused with a message, nothing assigned.
TEST_F(DaemmungInHouse, FiltersAndLongKeys) {
  ASSERT_NE(cad->storeStringVariable(CADWrapper::MODULE_ABWASSER, L"Daemmungen2018_EN12056_1",
                                     L"K12345678:zu lang:::::1:9:0.04", 0),
            0);
  const vxNetTeilstrecke& section = *sectionOf(pipes[0]);
  ASSERT_EQ(section.getMedium() & AW_MED_LUEFTUNG, 0);
  const std::pair<int, const wchar_t*> kinds[] = {
      {8, L"Anschlussleitungen"}, {3, L"Fallleitungen"}, {4, L"Sammelleitungen"}, {5, L"Grundleitungen"}};
  CString ownKind;
  for (const auto& [filter, caption] : kinds)
    if (section.matchesLeitungstypFilter(filter)) ownKind = caption;
  ASSERT_FALSE(ownKind.IsEmpty()) << section.getLeitungstyp();
  driver.ExpectDialog(D::IDD)
      .Click(D::IDC_GRID, 2, D::kKey)
      .Press(D::IDC_ASSIGN)
      .Answer(IDOK, L"länger als 7 Zeichen")
      .Click(D::IDC_GRID, 1, D::kKey)
      .Press(D::IDC_ASSIGN)
      .CancelPick()
      .Answer(IDOK, L"Es konnte nichts zugewiesen werden!")
      .Choose(D::IDC_FILTER, L"Lüftungsleitungen")
      .Press(D::IDC_ASSIGN)
      .PickObjects({pipes[0]})
      .Answer(IDOK, L"Es konnte nichts zugewiesen werden!")
      .Do([&](CWnd&) {
        for (const CString& key : keysOf(pipes[0])) EXPECT_EQ(key, CString());
      })
      .Choose(D::IDC_FILTER, ownKind)
      .Press(D::IDC_ASSIGN)
      .PickObjects({pipes[0]})
      .In(D::IDD)
      .Press(IDCANCEL);
  EXPECT_EQ(EditDaemmung(nullptr), IDCANCEL);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  for (const CString& key : keysOf(pipes[0])) EXPECT_EQ(key, CString(L"2"));
}

// "Laden": a file whose entry has key 2 asks before overwriting (No keeps the entry, Yes takes the
// file's); its new key 7 is appended; "Speichern" writes the file the loader reads.
TEST_F(DaemmungInHouse, LoadingAsksBeforeOverwritingAKeyAndSavingWritesTheTree) {
  const std::string file = tempFile("load.tab");
  std::ofstream(file) << "ISO { VERSION = \"2\"; ISOSTRUCT { ISOITEM = \"2:Aus Datei:::::1:30:0.035\"; "
                         "ISOITEM = \"7:Neu:::::1:19:0.04\"; } }";
  const std::string saved = tempFile("saved.tab");
  CString afterNo, afterYes;
  driver.ExpectDialog(D::IDD)
      .Press(D::IDC_LOAD)
      .PickFile(AfxWindowsPath(file))
      .Answer(IDNO, L"Der Eintrag \"Aus Datei\" ist schon vorhanden !")
      .In(D::IDD)
      .Do([&](CWnd& w) { afterNo = GridText(w, 1, D::kApplication) + L"|" + GridText(w, 2, D::kKey); })
      .Press(D::IDC_LOAD)
      .PickFile(AfxWindowsPath(file))
      .Answer(IDYES, L"Überschreiben ?")
      .Answer(IDYES, L"Der Eintrag \"Neu\" ist schon vorhanden !")
      .In(D::IDD)
      .Do([&](CWnd& w) { afterYes = GridText(w, 1, D::kApplication) + L"|" + GridText(w, 1, D::kThickness); })
      .Press(D::IDC_SAVE)
      .PickFile(AfxWindowsPath(saved))
      .In(D::IDD)
      .Press(IDOK);
  EXPECT_EQ(EditDaemmung(nullptr), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(afterNo, CString(L"Schmutzwasser|7"));
  EXPECT_EQ(afterYes, CString(L"Aus Datei|30"));
  DaemmungTabelle back;
  EXPECT_EQ(ReadDaemmungFile(back, AfxWindowsPath(saved)), 1);
  EXPECT_EQ(back.GetCount(), 2);
  EXPECT_EQ(back.GetHead()->toEntryText(), CString(L"2:Aus Datei:::::1:30:0.035"));
  FreeDaemmungTabelle(back);
}
