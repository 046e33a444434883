// Window rectangles kept in drawing variables and brought back onto the
// screen, the drawing-kind combo box and the first file of an extension.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <afx/path.h>
#include <afxwin.h>
#include <netcommon/CadInterface.h>

#include "VariableStoreWrapper.h"
#include "netframework/FrameworkUtils.h"
#include "netframework/NetModule.h"

namespace {

constexpr UINT kDialog = 31999;
constexpr UINT kCombo = 1001;

// The template is built in memory, so no resource script is needed. The window exists only while
// DoModal runs, which is why the tests touch it inside Do callbacks.
class WindowDlg : public CDialog {
 public:
  WindowDlg() : CDialog(kDialog) {
    CDialogTemplate t(kDialog, L"Fenster", 200, 100, WS_POPUP | WS_CAPTION | WS_THICKFRAME);
    t.ComboBox(kCombo, CRect(5, 5, 100, 60)).DefPushButton(IDOK, L"OK", CRect(140, 80, 190, 94));
    SetTemplate(t);
  }
};

class FrameworkUtilsTest : public ::testing::Test {
 protected:
  // RestoreWindowRect and SaveWindowRect are passed no module number; the identity set here has to
  // lead them to the variables the tests keep under MODULE_TRINKWASSER.
  void SetUp() override {
    NetModuleIdentity id;
    id.moduleNumber = 2;
    SetNetModuleIdentity(id);
    CadInterface::Set(&cad);
  }
  // cad is a member and dies with the fixture, so its address is withdrawn first.
  void TearDown() override { CadInterface::Set(nullptr); }

  // Starting from "<missing>" keeps a read that leaves v untouched from passing as an empty text.
  CString stored(const wchar_t* name) {
    CString v = L"<missing>";
    cad.getStringVariable(CADWrapper::MODULE_TRINKWASSER, name, v, 1);
    return v;
  }

  VariableStoreWrapper cad;
  // Must stay declared before scope, which refers to it and is destroyed first.
  CScriptedDriver driver;
  CUserInteractionDriverScope scope{driver};
};

TEST_F(FrameworkUtilsTest, WindowRectanglesComeBackOnTheScreen) {
  const int sx = ::GetSystemMetrics(SM_CXSCREEN), sy = ::GetSystemMetrics(SM_CYSCREEN);
  struct Case {
    const char* what;
    const wchar_t* stored;
    CRect expected;  // left, top, right, bottom
  };
  // The stored text is left;top;width;height, while expected holds edges: 100;50;300;200 gives
  // right 100+300=400 and bottom 50+200=250. A rectangle brought back keeps its size, hence
  // sx-20-300 = sx-320 for the left edge.
  const Case cases[] = {
      {"inside the screen", L"100;50;300;200", CRect(100, 50, 400, 250)},
      // A rectangle of a monitor that is gone: 20 pixels inside the work area.
      {"beyond the right and lower edge", L"5000;4000;300;200", CRect(sx - 320, sy - 220, sx - 20, sy - 20)},
      {"beyond the left and upper edge", L"-800;-10;300;200", CRect(20, 20, 320, 220)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cad.storeStringVariable(CADWrapper::MODULE_TRINKWASSER, L"TW_DLGRECT", c.stored, 1);
    WindowDlg dlg;
    CRect shown;
    // The steps are queued before DoModal, which returns only after the dialog has closed;
    // Press(IDOK) ends it.
    driver
        .Do([&](CWnd& w) {
          RestoreWindowRect(&w, L"TW_DLG", L"RECT");
          w.GetWindowRect(&shown);
        })
        .Press(IDOK);
    dlg.DoModal();
    EXPECT_EQ(c.expected, shown);
  }

  // Nothing stored: the variable is made, the window stays where it is.
  WindowDlg dlg;
  CRect before, after;
  driver
      .Do([&](CWnd& w) {
        w.GetWindowRect(&before);
        RestoreWindowRect(&w, L"TW_NEU", L"RECT");
        w.GetWindowRect(&after);
        // MoveWindow takes position and size, so the same four numbers are expected in the stored
        // text; saved as edges they would read 30;40;280;190.
        w.MoveWindow(30, 40, 250, 150);
        SaveWindowRect(&w, L"TW_NEU", L"RECT");
      })
      .Press(IDOK);
  dlg.DoModal();
  EXPECT_EQ(before, after);
  EXPECT_EQ(CString(L"30;40;250;150"), stored(L"TW_NEURECT"));
}

TEST_F(FrameworkUtilsTest, DrawingKindCombo) {
  struct Case {
    int kind;
    int selected;
  };
  // Kind and list position differ: kind 4 sits at position 3, and kind 3 has no entry, so nothing
  // is selected.
  for (const Case& c : {Case{0, 0}, Case{2, 2}, Case{4, 3}, Case{3, -1}}) {
    WindowDlg dlg;
    std::vector<CString> texts;
    // -2 is neither a position nor the "no selection" value -1, so a callback that never ran fails
    // the checks.
    int selected = -2, data = -2;
    BOOL enabled = TRUE;
    driver
        .Do([&](CWnd& w) {
          auto* combo = static_cast<CComboBox*>(w.GetDlgItem(kCombo));
          // This earlier entry must be gone after filling, as the comparison expects exactly four
          // texts.
          combo->AddString(L"alt");
          FillDrawingKindCombo(combo, c.kind);
          for (int i = 0; i < combo->GetCount(); ++i) {
            CString t;
            combo->GetLBText(i, t);
            texts.push_back(t);
          }
          selected = combo->GetCurSel();
          data = selected >= 0 ? static_cast<int>(combo->GetItemData(selected)) : -1;
          enabled = combo->IsWindowEnabled();
        })
        .Press(IDOK);
    dlg.DoModal();
    EXPECT_EQ((std::vector<CString>{L"2D-Grundrisszeichnung", L"2D-Schemazeichnung", L"3D-Zeichnung", L"Axonometrie"}),
              texts);
    EXPECT_EQ(c.selected, selected) << c.kind;
    EXPECT_EQ(c.selected >= 0 ? c.kind : -1, data);
    EXPECT_FALSE(enabled);
  }
}

TEST(FindFirstFileWithExtension, FirstByNameAnyCaseOfTheExtension) {
  namespace fs = std::filesystem;
  // The process id keeps parallel runs out of each other's folder.
  const fs::path folder = fs::temp_directory_path() / ("vx_ext_" + std::to_string(::getpid()));
  fs::create_directories(folder / "z.ico");  // a folder, not a file
  // Each temporary stream closes at the end of its statement, so the files are complete before the
  // search. "icon" begins like the extension but has no dot.
  for (const char* name : {"b.ICO", "c.ico", "a.txt", "icon"}) std::ofstream(folder / name) << "x";
  const CString windowsFolder = AfxWindowsPath(folder.string()) + L"\\";
  EXPECT_EQ(windowsFolder + L"b.ICO", FindFirstFileWithExtension(windowsFolder, L"ico"));
  EXPECT_EQ(windowsFolder + L"a.txt", FindFirstFileWithExtension(windowsFolder, L"TXT"));
  EXPECT_EQ(CString(), FindFirstFileWithExtension(windowsFolder, L"bmp"));
  // A folder that does not exist answers the same empty text as a search without a match.
  EXPECT_EQ(CString(), FindFirstFileWithExtension(windowsFolder + L"fehlt\\", L"ico"));
  fs::remove_all(folder);
}

}  // namespace
