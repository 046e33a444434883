// The output dialog through the scripted driver: tree images per output
// format, a partly ticked root, the project entry, and a drawing's editor
// values that are never used.
#include <gtest/gtest.h>

#include <afx/ui/driver.h>
#include <afxwin.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "VariableStoreWrapper.h"
#include "netcommon/CadInterface.h"
#include "netframework/NetModuleAccess.h"
#include "netframework/NetPrintDialog.h"
#include "netframework/OpenWrittenFile.h"
#include "netframework/PrintThemes.h"

namespace {

namespace fs = std::filesystem;

// Runs the output dialog without a real host: this class stands in for the CAD program and
// DialogAccess for the module. The fixture registers three print themes, and each test queues the
// user's steps before DoModal plays them. What the dialog leaves behind is then read from the
// variable store, from DialogAccess or from the driver. Interface pointers and themes are global,
// so they are set before the dialog is created and removed after each test.
class PrintHost : public VariableStoreWrapper {
 public:
  int getHostType() override { return 1; }
};

// Only what the output dialog asks of the module.
class DialogAccess : public CNetModuleAccess {
 public:
  // Starts as a non-null dummy that is never dereferenced here, so a test can tell when the dialog
  // resets it to null.
  void* printed = reinterpret_cast<void*>(0x1);
  bool hasSettings() const override { return true; }
  void setDefaultPipeSystem(bool, const CString&) override {}
  void setDeactivatedPipes(const CString&) override {}
  CString catalogKey() const override { return CString(); }
  void setCatalog(const CString&, const CString&) override {}
  void setNetworkState(int) override {}
  DimTabBufferClass* pipeTableBuffer() override { return nullptr; }
  const CatalogEntryArray* catalogEntries() const override { return nullptr; }
  bool isNetworkCaptured() const override { return true; }
  bool snapshotNetwork(NetSnapshot&) const override { return false; }
  void* installationToPrint() const override { return printed; }
  void setInstallationToPrint(void* i) override { printed = i; }
  void fillInstallationCombo(CComboBox* combo, bool) override {
    // The item data carries the installation pointer: 0 stands for all installations, 0x42 is a
    // made-up one.
    combo->SetItemData(combo->AddString(L"Alle Anlagen"), 0);
    combo->SetItemData(combo->AddString(L"Haus A"), 0x42);
  }
  CString installationDisplayName(void*) const override { return L"Haus A"; }
  int openErrorsAndWarnings() const override { return 0; }
  CString componentId(const vxNetBauteil*) const override { return CString(); }
  void flowPathComponentIds(const vxNetFliessweg*, ReportElementIds&) const override {}
  bool describeComponent(const vxNetBauteil*, int&, bool&) const override { return false; }
  void showInDrawing(vxNetBauteil*, vxNetTeilstrecke*, vxNetFliessweg*) override {}
  void reportLocationExtents(vxNetFliessweg*, vxNetTeilstrecke*, vxNetBauteil*, const vxBasePoint3d&,
                             vxBaseExtents&) override {}
  std::unique_ptr<CNetComponentAccess> createComponent(const CString&) override { return nullptr; }
  void exportBillOfMaterials(const CString&, const CString&) override {}
  void exportBillOfMaterials(CASCIIExport&) override {}
  bool reloadProjectData(const CString&) override { return true; }
};

class NetPrintDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A folder for each process, which also holds the registry file, so that the settings of the
    // real user are neither read nor changed.
    dir = fs::temp_directory_path() / ("vx_printdlg_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    ::setenv("VX_REGISTRY_FILE", (dir / "reg.vxreg").c_str(), 1);
    CadInterface::Set(&cad);
    SetNetModuleAccess(&access);
    // The three themes differ on purpose: ticked with text export only, unticked with text and
    // Excel export, and ticked with no export format at all, so that it can only be printed.
    Add(L"Teilstrecken", 1, L"TXT|Textdatei-Export;");
    Add(L"Stückliste", 0, L"TXT|Textdatei-Export;XLS|Excel-Export;");
    Add(L"Nur Druck", 1, L"");
  }
  void TearDown() override {
    // The sub-themes go first, then the main theme that holds them; the registry outlives the test
    // and would otherwise pass them on to the next one.
    for (const wchar_t* name : {L"Teilstrecken", L"Stückliste", L"Nur Druck"})
      GetPrintThemeRegistry().RemoveSubTheme(L"DlgTest", name);
    GetPrintThemeRegistry().RemoveMainTheme(L"DlgTest");
    // Both pointers refer to members of the fixture and must be gone before it is destroyed.
    SetNetModuleAccess(nullptr);
    CadInterface::Set(nullptr);
    ::unsetenv("VX_REGISTRY_FILE");
    fs::remove_all(dir);
  }
  static void Add(const wchar_t* name, int ticked, const wchar_t* formats) {
    // Called again for each sub-theme with the same key; the tree still shows one root, as the
    // four images expected by the tests confirm.
    GetPrintThemeRegistry().AddMainTheme(L"DlgTest");
    PRINTINFO_DATA r;
    r.mainThemeKey = L"DlgTest";
    r.mainThemeTitle = L"Trinkwasser";
    r.name = name;
    r.ticked = ticked;
    r.outputFormats = formats;
    GetPrintThemeRegistry().AddSubTheme(r);
  }
  // The images of the root and its children, in order.
  static std::vector<int> Images(CWnd& dlg) {
    auto* tree = static_cast<CTreeCtrl*>(dlg.GetDlgItem(CNetPrintDialog::IDC_TREE));
    std::vector<int> images;
    for (HTREEITEM r = tree->GetRootItem(); r; r = tree->GetNextSiblingItem(r)) {
      // The registry may hold roots of other themes; only the one with the title given in Add
      // counts.
      if (tree->GetItemText(r) != L"Trinkwasser") continue;
      int image = 0, selected = 0;
      tree->GetItemImage(r, image, selected);
      images.push_back(image);
      // Children follow their root in tree order, so {2, 1, 0, 1} reads as root, Teilstrecken,
      // Stückliste, Nur Druck.
      for (HTREEITEM c = tree->GetChildItem(r); c; c = tree->GetNextSiblingItem(c)) {
        tree->GetItemImage(c, image, selected);
        images.push_back(image);
      }
    }
    return images;
  }
  static CString Text(CWnd& dlg, int id) {
    CString text;
    dlg.GetDlgItemText(id, text);
    return text;
  }
  fs::path dir;
  PrintHost cad;
  DialogAccess access;
};

// Image 0 is unticked, 1 ticked, 2 partly ticked and 3 not available in the chosen format. The
// root sums up only its available children: ticks of 1, 0, 1 make it 2, while under Excel the only
// available child is unticked and the root shows 0.
TEST_F(NetPrintDialogTest, TreeImagesFollowFormatAndClicks) {
  CScriptedDriver user;
  CUserInteractionDriverScope scope(user);
  CNetPrintDialog dlg;
  // These steps are only queued here. They run one after the other inside DoModal, each seeing the
  // state left by the one before.
  user.Do([](CWnd& d) {
        EXPECT_EQ(Images(d), (std::vector<int>{2, 1, 0, 1}));  // partly ticked root
        EXPECT_EQ(Text(d, CNetPrintDialog::IDC_PRINT), L"Drucken");
        EXPECT_TRUE(d.GetDlgItem(CNetPrintDialog::IDC_PREVIEW)->IsWindowEnabled());
      })
      .Choose(CNetPrintDialog::IDC_FORMAT, CString(L"Excel-Export"))
      .Do([](CWnd& d) {
        EXPECT_EQ(Images(d), (std::vector<int>{0, 3, 0, 3}));
        EXPECT_EQ(Text(d, CNetPrintDialog::IDC_PRINT), L"Export");
        // Stückliste is the only theme with an Excel export and it isn't ticked, so there is
        // nothing to export yet.
        EXPECT_FALSE(d.GetDlgItem(CNetPrintDialog::IDC_PRINT)->IsWindowEnabled());
        EXPECT_FALSE(d.GetDlgItem(CNetPrintDialog::IDC_PREVIEW)->IsWindowEnabled());
        EXPECT_TRUE(d.GetDlgItem(CNetPrintDialog::IDC_OPEN_EXPORT)->IsWindowEnabled());
      })
      .ClickTreeItemImage(CNetPrintDialog::IDC_TREE, L"Trinkwasser\\Teilstrecken")  // unavailable: nothing
      .Do([](CWnd& d) {
        EXPECT_EQ(Images(d), (std::vector<int>{0, 3, 0, 3}));
      })
      .Choose(CNetPrintDialog::IDC_FORMAT, CString(L"Windows-Ausdruck"))
      .Do([](CWnd& d) {
        // The ticks hidden under Excel come back unchanged; changing the format affects what is
        // shown and not what was chosen.
        EXPECT_EQ(Images(d), (std::vector<int>{2, 1, 0, 1}));
        EXPECT_EQ(Text(d, CNetPrintDialog::IDC_PRINT), L"Drucken");
      })
      .SelectTreeItem(CNetPrintDialog::IDC_TREE, L"Trinkwasser")  // a click on the label does nothing
      .Do([](CWnd& d) {
        EXPECT_EQ(Images(d), (std::vector<int>{2, 1, 0, 1}));
      })
      .ClickTreeItemImage(CNetPrintDialog::IDC_TREE, L"Trinkwasser")  // partly ticked root: all ticked
      .Do([](CWnd& d) {
        EXPECT_EQ(Images(d), (std::vector<int>{1, 1, 1, 1}));
      })
      .ClickTreeItemImage(CNetPrintDialog::IDC_TREE, L"Trinkwasser\\Nur Druck")
      .Do([](CWnd& d) {
        // With one child switched off again, the root falls back from 1 to 2.
        EXPECT_EQ(Images(d), (std::vector<int>{2, 1, 1, 0}));
      })
      .Press(IDOK);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  int tick = -1;
  // The tick is stored under a key made of the prefix, the theme key and the sub-theme's name.
  // Stückliste started unticked, so the 1 comes from the click on the root.
  EXPECT_TRUE(cad.getIntVariable(CADWrapper::enModuletype(2), L"TWDlgTestStückliste", tick, 1));
  EXPECT_EQ(tick, 1);
  EXPECT_TRUE(cad.getIntVariable(CADWrapper::enModuletype(2), L"TWDlgTestNur Druck", tick, 1));
  // Set to 0 beforehand by the click on this item, although it was registered as ticked.
  EXPECT_EQ(tick, 0);
  CString last;
  cad.getStringVariable(CADWrapper::enModuletype(2), L"TWLAST_EXPORT_FORMAT", last, 1);
  EXPECT_EQ(last, L"Windows-Ausdruck");
}

TEST_F(NetPrintDialogTest, UnknownLastFormatShowsWindowsPrintAndProjectEntryClearsTheInstallation) {
  cad.storeStringVariable(CADWrapper::enModuletype(2), L"TWLAST_EXPORT_FORMAT", L"Gibt es nicht", 1);
  // Leaves an export selected from before, so that the empty output value checked in the dialog
  // shows a real reset.
  GetPrintThemeRegistry().SelectOutput(L"Textdatei-Export");
  CScriptedDriver user;
  CUserInteractionDriverScope scope(user);
  CNetPrintDialog dlg;
  dlg.m_projectEntry = true;
  user.Do([](CWnd& d) {
        EXPECT_EQ(Text(d, CNetPrintDialog::IDC_FORMAT), L"Windows-Ausdruck");
        EXPECT_EQ(GetPrintThemeRegistry().getOutputValue(), L"");
        auto* combo = static_cast<CComboBox*>(d.GetDlgItem(CNetPrintDialog::IDC_INSTALLATION));
        // Two lines come from fillInstallationCombo; the project line is put ahead of them.
        ASSERT_EQ(combo->GetCount(), 3);
        CString first;
        combo->GetLBText(0, first);
        EXPECT_EQ(first, L"----- Projekt ------");
        EXPECT_EQ(combo->GetItemData(0), 0u);
      })
      .Choose(CNetPrintDialog::IDC_INSTALLATION, 0)
      .Press(IDOK);
  dlg.DoModal();
  // The project line has 0 as item data, which arrives as a null installation and replaces the
  // initial dummy.
  EXPECT_EQ(access.printed, nullptr);
}

// The editor comes from the user's own settings, never from the drawing, because a drawing from
// elsewhere could otherwise decide which program is started.
TEST_F(NetPrintDialogTest, ADrawingsEditorIsNeverUsed) {
  // A received drawing names a program and asks for it to be run.
  cad.storeStringVariable(CADWrapper::enModuletype(2), L"TEXTEDITOR", L"/bin/sh", 1);
  cad.storeIntVariable(CADWrapper::enModuletype(2), L"EXPORTFILE_EXECUTE", 1, 1);
  const CString keep = (dir / "keep").c_str();
  CScriptedDriver user;
  CUserInteractionDriverScope scope(user);
  CNetPrintDialog dlg;
  // The editor field starts empty because the test's registry file has no setting yet, even though
  // the drawing names one. The registry file exists but isn't executable, so OK is refused and the
  // options dialog stays open for the steps that follow. Of the last two presses of OK, the first
  // closes the options and the second the output dialog.
  user.Press(CNetPrintDialog::IDC_OPTIONS)
      .ExpectDialog(CNetPrintOptionsDialog::IDD)
      .Do([](CWnd& d) { EXPECT_EQ(Text(d, CNetPrintOptionsDialog::IDC_EDITOR), L""); })  // the user's setting
      .SetText(CNetPrintOptionsDialog::IDC_EDITOR, L"/bin/true")
      .Press(CNetPrintOptionsDialog::IDC_BROWSE)
      .CancelFile()  // Cancel keeps the path typed
      .SetText(CNetPrintOptionsDialog::IDC_EDITOR, CString((dir / "reg.vxreg").c_str()))
      .Press(IDOK)
      .Answer(IDOK, L"keine ausführbare Datei")  // refused
      .SetText(CNetPrintOptionsDialog::IDC_EDITOR, L"/bin/true")
      .Press(CNetPrintOptionsDialog::IDC_BROWSE)
      .CancelFile()
      .Do([](CWnd& d) { EXPECT_EQ(Text(d, CNetPrintOptionsDialog::IDC_EDITOR), L"/bin/true"); })
      .Press(IDOK)
      .Press(IDOK);
  dlg.DoModal();
  EXPECT_EQ(GetTextEditorSetting(), L"/bin/true");
  CString drawingEditor;
  cad.getStringVariable(CADWrapper::enModuletype(2), L"TEXTEDITOR", drawingEditor, 1);
  EXPECT_EQ(drawingEditor, L"/bin/sh");  // neither read nor written

  // The export opens with the user's editor, not the drawing's.
  std::ofstream(dir / "net.txt") << "x";
  EXPECT_TRUE(OpenWrittenFile(CString((dir / "net.txt").c_str()), true));
  // Exactly one start is recorded, and by the driver, so no program really runs in the test.
  ASSERT_EQ(user.OpenedFiles().size(), 1u);
  EXPECT_EQ(user.OpenedFiles()[0].program, L"/bin/true");
  EXPECT_FALSE(OpenWrittenFile(CString((dir / "not-written.txt").c_str()), true));
  (void)keep;
}

}  // namespace
