// The scheme generator driven as a planner drives it: grid geometry worked
// by hand, editing through menus, drags and host messages, undo, saving into
// the drawing, slides from our own pictures, and a picture of the window.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <afx/ui/mouse.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "DlgSchemeGenerator.h"
#include "DlgSgCopy.h"
#include "KdUiTestDb.h"
#include "MemoryHost.h"
#include "PageReaders.h"
#include "TestHeatingHost.h"
#include "TestNetModule.h"
#include "VexaroKDUI/App.h"
#include "VexaroKDUI/KdUiModule.h"
#include "VexaroKDUI/SgDrawing.h"
#include "VexaroKDUI/SgSymbolTypes.h"
#include "VexaroPlanungUI/symbols/SymbolFileManager.h"
#include "afx/path.h"
#include "afx/registry.h"
#include "cadcommon/VexaroVars.h"
#include "corebase/InstallRoot.h"

using namespace SG;
namespace fs = std::filesystem;

namespace {

// The window the editor lives in (the extension module's view).
class CViewHost : public CModelessDialog {
 public:
  CViewHost() : CModelessDialog(4990, nullptr) {
    SetTemplate(CDialogTemplate(4990, L"Ansicht", 700, 460, WS_POPUP | WS_VISIBLE));
  }
};

void WriteFile(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// A scheme generator over a scheme of its own, in a fresh installation with
// our slides and a heating palette, a working drawing and a heating host
// with its network module.
class SchemeGeneratorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/schemegenXXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    root = tmpl;
    fs::create_directories(root / "Support");
    fs::copy(fs::path(VX_DATA_DIR) / "Support" / "VexaroKDUI", root / "Support" / "VexaroKDUI",
             fs::copy_options::recursive);
    const std::string palette =
        "Root { Pages {\n"
        " Page { DisplayName = \"Heizung\";\n"
        "  Symbol { BlockName = \"H_701\"; DisplayName = \"Ventil\"; }\n"
        "  Symbol { BlockName = \"TPeace3\"; DisplayName = \"Abzweig\"; }\n"
        "  Symbol { BlockName = \"Radiator1\"; DisplayName = \"Heizkörper\"; }\n"
        "  Symbol { DisplayName = \"ohne Block\"; }\n"
        " }\n"
        "} }\n";
    const char* v = std::getenv("VX_REGISTRY_FILE");
    savedRegistry = v ? std::optional<std::string>(v) : std::nullopt;
    setenv("VX_REGISTRY_FILE", (root / "registry.vxreg").c_str(), 1);
    AfxRegistryReset();
    vxInstall::SetInstallRoot(CString(root.wstring().c_str()) + L"/");
    CSymbolFileManager::GetInstance()->Reset();
    CDlgSchemeGenerator::ResetSlideCaches();
    CSgDrawing::ResetPropsTables();
    // The heating palette where the symbol library looks for the trade's files.
    CString standards, user;
    CSymbolFileManager::GetInstance()->GetSymbolDirsForTrade(L"H", standards, user, 0);
    const fs::path paletteFile = fs::path(AfxNativePath(standards)) / "Generator_Heating" / "Generator_Heating.inf";
    WriteFile(paletteFile, palette);
    ASSERT_TRUE(CSymbolFileManager::GetInstance()->AddFile(AfxWindowsPath(paletteFile.string()), nullptr));
    host.SetNetModulePtr(&net);
    CKdUiModule::GetImplPtr()->SetHostModule(&host, NetHeating);
    previousDriver = AfxSetUserInteractionDriver(&driver);
  }
  void TearDown() override {
    if (editor) {
      editor->DestroyWindow();
      delete editor;
      editor = nullptr;
    }
    if (view.GetSafeHwnd()) view.DestroyWindow();
    AfxSetUserInteractionDriver(previousDriver);
    for (int n = 0; n < 4; ++n) CKdUiModule::GetImplPtr()->SetHostModule(nullptr, ENetType(n));
    CKdUiModule::GetImplPtr()->SetHostValues(0, 0, 0);
    CSymbolFileManager::GetInstance()->Reset();
    CDlgSchemeGenerator::ResetSlideCaches();
    CSgDrawing::ResetPropsTables();
    CDlgSchemeGenerator::SetGeneratorNetType(NetNone);
    CSgSymbolButton::SetCtrlMeansCopy(false);
    AfxSetKeyState(VK_CONTROL, false);
    AfxSetKeyState(VK_SHIFT, false);
    vxInstall::SetInstallRoot(L"");
    if (savedRegistry)
      setenv("VX_REGISTRY_FILE", savedRegistry->c_str(), 1);
    else
      unsetenv("VX_REGISTRY_FILE");
    AfxRegistryReset();
    std::error_code ec;
    fs::remove_all(root, ec);
  }

  // Opens the editor on the scheme (the module object makes it).
  CDlgSchemeGenerator* Open(CSgFiler& scheme) {
    if (!view.GetSafeHwnd()) view.Create(nullptr);
    CWnd* made = CKdUiModule::GetImplPtr()->CreateSchemeGenerator(&scheme, &view);
    editor = dynamic_cast<CDlgSchemeGenerator*>(made);
    if (editor) editor->ShowWindow(SW_SHOW);
    return editor;
  }
  CString Text(CSgFiler& scheme) {
    CString text;
    scheme.WriteToString(text);
    return text;
  }
  // The screen point of the middle of a control.
  static CPoint Middle(CWnd* wnd) {
    CRect r;
    wnd->GetWindowRect(&r);
    return r.CenterPoint();
  }
  // The user's drag from one button to a point.
  static void Drag(CWnd* from, CPoint to) {
    const CPoint start = Middle(from);
    ASSERT_TRUE(AfxUser::MouseButton(WM_LBUTTONDOWN, start));
    ASSERT_TRUE(AfxUser::MouseMove(CPoint(start.x + 5, start.y + 5)));
    ASSERT_TRUE(AfxUser::MouseMove(to));
    ASSERT_TRUE(AfxUser::MouseButton(WM_LBUTTONUP, to));
  }
  CSgSymbolButton* PaletteButton(const wchar_t* block) {
    CDlgSgSymbols* palette = editor->GetPalette();
    for (int i = 0; palette && i < palette->GetButtonCount(); ++i)
      if (CSgSymbolButton* b = palette->GetButton(i))
        if (b->GetNode() && Symbols::GetSymbolValue(b->GetNode(), L"BlockName") == block) return b;
    return nullptr;
  }
  void Command(UINT id) { editor->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
  void RightClick(CWnd* wnd) {
    CString why;
    ASSERT_TRUE(AfxUser::Act(editor, wnd->GetDlgCtrlID(), CUserAction::Make(CUserAction::RightClick), &why))
        << why.ToUtf8();
  }

  // The hue PIL sees at each point of a picture (lines are drawn smooth,
  // so their pixels are mixed with the background).
  static std::string Hues(const std::string& png, const std::vector<CPoint>& points) {
    std::string program =
        "import sys\nfrom PIL import Image\nim = Image.open(sys.argv[1]).convert('RGB')\n"
        "def hue(c):\n r, g, b = c\n"
        " if r > g + 60 and r > b + 60: return 'red'\n"
        " if g > r + 60 and g > b + 60: return 'green'\n"
        " if b > g + 60 and r > g + 30: return 'purple'\n"
        " if b > r + 60 and b > g + 60: return 'blue'\n"
        " return 'none'\n";
    for (const CPoint& p : points)
      program += "print(hue(im.getpixel((" + std::to_string(p.x) + ", " + std::to_string(p.y) + "))), end=' ')\n";
    std::string out;
    pagereaders::run(std::string(pagereaders::kPython) + " -c " + pagereaders::quote(program) + " " +
                         pagereaders::quote(png) + " 2>&1",
                     out);
    return out;
  }

  fs::path root;
  std::optional<std::string> savedRegistry;
  CWorkingDrawing drawing;
  CTestHeatingHost host;
  CTestNetModule net;
  CScriptedDriver driver;
  CUserInteractionDriver* previousDriver = nullptr;
  CViewHost view;
  CDlgSchemeGenerator* editor = nullptr;
};

TEST_F(SchemeGeneratorTest, GridGeometryWorkedByHand) {
  CHostedScheme s(NetHeating, 1, 1);
  ASSERT_NE(Open(s.filer), nullptr);
  CWnd* grid = editor->GetDlgItem(IDC_SG_GRID);
  struct Case {
    int w, h, rows, columns, home;
  };
  // rows floor(h / 76), columns max(1, (w - 3) / 39), the riser in columns / 2
  for (const Case& c : {Case{800, 400, 5, 20, 10}, Case{800, 70, 0, 20, 10}, Case{30, 400, 5, 1, 0},
                        Case{120, 152, 2, 3, 1}}) {
    grid->MoveWindow(10, 10, c.w, c.h);
    editor->LayoutRow(0);
    EXPECT_EQ(editor->m_nVisibleRows, c.rows) << c.w << " x " << c.h;
    EXPECT_EQ(editor->m_nColumns, c.columns) << c.w << " x " << c.h;
    EXPECT_EQ(editor->m_nHomeColumn, c.home) << c.w << " x " << c.h;
    EXPECT_EQ(editor->CalcVisibleRows(), c.rows);
  }
  // Cell (row 1, column 2) of an 800 x 400 area at (10, 10): left 10 + 3 + 78,
  // top 410 - 152.
  grid->MoveWindow(10, 10, 800, 400);
  editor->LayoutRow(0);
  EXPECT_EQ(editor->GetCellRect(1, 2), CRect(91, 258, 127, 294));
}

TEST_F(SchemeGeneratorTest, SegmentsAreHitOnlyBesideAndBetweenTheirEnds) {
  const tSgSegment vertical{50, 100, 50, 140}, horizontal{10, 20, 60, 20}, slanted{0, 0, 10, 10};
  struct Case {
    const tSgSegment& s;
    CPoint pt;
    bool hit;
  };
  for (const Case& c : {Case{vertical, {50, 120}, true}, Case{vertical, {52, 120}, true},
                        Case{vertical, {53, 120}, false}, Case{vertical, {50, 100}, false},
                        Case{vertical, {50, 140}, false}, Case{horizontal, {30, 22}, true},
                        Case{horizontal, {30, 17}, false}, Case{horizontal, {10, 20}, false},
                        Case{horizontal, {60, 20}, false}, Case{slanted, {5, 5}, false}})
    EXPECT_EQ(c.s.Hit(c.pt), c.hit) << c.pt.x << "," << c.pt.y;
}

TEST_F(SchemeGeneratorTest, ADrinkingWaterRiserDrawsItsThreePipesFourPixelsApart) {
  CKdUiModule::GetImplPtr()->SetHostModule(&host, NetSanitary);
  CHostedScheme s(NetSanitary, 2, 1);
  s.filer.GetStrangData(0).MaxPipeType = 32;
  ASSERT_NE(Open(s.filer), nullptr);
  editor->RefreshGrid();
  CRect cell = editor->GetCellRect(0, editor->m_nStrangColumn);
  const int centre = (cell.left + cell.right) / 2;
  EXPECT_EQ(editor->PipeXs(0), (std::vector<int>{centre - 4, centre, centre + 4}));
  // The riser line of storey 0 is the first pipe's, from 19 above the cell
  // to its bottom (the lowest storey is not connected below).
  EXPECT_EQ(editor->GetStoreyLine(0).x1, centre - 4);
  EXPECT_EQ(editor->GetStoreyLine(0).y1, cell.top - 19);
  EXPECT_EQ(editor->GetStoreyLine(0).y2, cell.bottom);
  // Cold water only: one pipe on the centre.
  s.filer.GetStrangData(0).MaxPipeType = 8;
  editor->RefreshGrid();
  EXPECT_EQ(editor->PipeXs(0), (std::vector<int>{centre}));
  // The picture shows them in their colours 10 pixels above the row.
  const std::string png = (root / "pipes.png").string();
  s.filer.GetStrangData(0).MaxPipeType = 32;
  ASSERT_TRUE(AfxSaveWindowPicture(editor, CString(png.c_str())));
  CRect wr;
  editor->GetWindowRect(&wr);
  editor->ScreenToClient(&wr);
  const int y = cell.top - 10 - wr.top;
  EXPECT_EQ(Hues(png, {{centre - 4 - wr.left, y}, {centre - wr.left, y}, {centre + 4 - wr.left, y}}),
            "red purple green ");
}

TEST_F(SchemeGeneratorTest, ScriptedEditingOfAHeatingSchemeWithUndoAndSaving) {
  CHostedScheme s(NetHeating);
  ASSERT_NE(Open(s.filer), nullptr);
  EXPECT_EQ(editor->m_nCurStrang, -1);
  // "&Neu" on an empty, unmodified scheme asks nothing; its storeys come
  // from the drawing after 100 ms of the driver's time.
  Command(IDC_SG_NEW);
  EXPECT_EQ(s.filer.GetStoreyCount(), 1);
  EXPECT_EQ(s.filer.GetStrangCount(), 1);
  EXPECT_EQ(AfxRunTimers(100), 1);
  EXPECT_EQ(AfxRunTimers(500), 0);
  // Two more storeys through the menu of the new-storey row.
  for (int i = 1; i <= 2; ++i) {
    driver.ChooseMenuItem(L"Geschoss einfügen");
    RightClick(editor->GetCellButton(i, editor->m_nStrangColumn));
  }
  ASSERT_EQ(s.filer.GetStoreyCount(), 3);
  EXPECT_EQ(s.filer.GetStorey(0).Name, L"Erdgeschoss");
  EXPECT_EQ(s.filer.GetStorey(1).Name, L"1. Obergeschoss");
  EXPECT_EQ(s.filer.GetStorey(2).Name, L"2. Obergeschoss");
  // A second riser on the right, then back to the first.
  Command(IDC_SG_NEWSTRANG_RIGHT);
  ASSERT_EQ(s.filer.GetStrangCount(), 2);
  EXPECT_EQ(s.filer.GetStrangData(1).Name, L"2. Strang");
  EXPECT_EQ(editor->m_nCurStrang, 1);
  CWnd* firstRiser = nullptr;
  for (int id = 6000; id < editor->m_nNextCtrlId && !firstRiser; ++id)
    if (CWnd* w = editor->GetDlgItem(id); w && editor->FindStrangButton(id) == 0) firstRiser = w;
  ASSERT_NE(firstRiser, nullptr);
  CString why;
  ASSERT_TRUE(AfxUser::Press(editor, firstRiser->GetDlgCtrlID(), &why)) << why.ToUtf8();
  EXPECT_EQ(editor->m_nCurStrang, 0);
  const CString snapshot = AfxSnapshot(editor);
  EXPECT_GE(snapshot.Find(L"\"1. Strang\""), 0) << snapshot.ToUtf8();

  // Palette symbols dragged into storeys 0 and 1 left of riser 1.
  const int left = editor->m_nStrangColumn - 1;
  ASSERT_NE(PaletteButton(L"H_701"), nullptr);
  Drag(PaletteButton(L"H_701"), Middle(editor->GetCellButton(0, left)));
  Drag(PaletteButton(L"TPeace3"), Middle(editor->GetCellButton(1, left)));
  tStrang& st0 = s.filer.GetStorey(0).GetStrang(0);
  ASSERT_EQ(st0.Sides[0].GetSymbolCount(), 1);
  EXPECT_EQ(st0.Sides[0].Symbols[0].BlockName, L"H_701");
  EXPECT_EQ(st0.Sides[0].Symbols[0].Id, 0);
  ASSERT_EQ(s.filer.GetStorey(1).GetStrang(0).Sides[0].GetSymbolCount(), 1);
  const CString beforeCopy = Text(s.filer);

  // The riser cell of storey 0 dragged with Ctrl onto that of storey 2.
  AfxSetKeyState(VK_CONTROL, true);
  Drag(editor->GetCellButton(0, editor->m_nStrangColumn), Middle(editor->GetCellButton(2, editor->m_nStrangColumn)));
  AfxSetKeyState(VK_CONTROL, false);
  ASSERT_EQ(s.filer.GetStorey(2).GetStrang(0).Sides[0].GetSymbolCount(), 1);
  EXPECT_EQ(s.filer.GetStorey(2).GetStrang(0).Sides[0].Symbols[0].BlockName, L"H_701");
  EXPECT_EQ(st0.Sides[0].GetSymbolCount(), 1);  // a copy leaves the source

  // The tee moved to the other side is mirrored.
  Drag(editor->GetCellButton(1, left), Middle(editor->GetCellButton(1, editor->m_nStrangColumn + 1)));
  tStrang& st1 = s.filer.GetStorey(1).GetStrang(0);
  EXPECT_EQ(st1.Sides[0].GetSymbolCount(), 0);
  ASSERT_EQ(st1.Sides[1].GetSymbolCount(), 1);
  EXPECT_EQ(st1.Sides[1].Symbols[0].BlockName, L"TPeace5") << st1.Sides[1].Symbols[0].BlockName.ToUtf8();

  // Two steps back: the scheme as before the copy.
  EXPECT_EQ(editor->History().UndoCount(), 8);
  Command(IDC_SG_UNDO);
  Command(IDC_SG_UNDO);
  EXPECT_EQ(Text(s.filer), beforeCopy);
  EXPECT_EQ(editor->History().RedoCount(), 2);
  Command(IDC_SG_REDO);
  EXPECT_EQ(s.filer.GetStorey(2).GetStrang(0).Sides[0].GetSymbolCount(), 1);

  // Stored in the drawing: the scheme's text under the heating key.
  EXPECT_EQ(editor->SendMessage(kSgMsgSaveScheme, 1, 0), 0);
  EXPECT_EQ(s.filer.IsModified(), 0);
  CString stored;
  ASSERT_TRUE(KdUiVars()->get(L"SchemeDefinition_H", stored, 0));
  EXPECT_EQ(stored, Text(s.filer));
  EXPECT_TRUE(driver.Messages().empty());

  // A picture for review, read back by PIL.
  const std::string png = (root / "SchemeGenerator.png").string();
  ASSERT_TRUE(AfxSaveWindowPicture(editor, CString(png.c_str())));
  // The riser of a heating scheme: flow in red, return in blue, between the
  // rows and as stripes of the riser cells.
  const CRect cell = editor->GetCellRect(1, editor->m_nStrangColumn);
  CRect wr;
  editor->GetWindowRect(&wr);
  editor->ScreenToClient(&wr);
  const int centre = (cell.left + cell.right) / 2 - wr.left, y = cell.bottom + 10 - wr.top;
  EXPECT_EQ(Hues(png, {{centre - 2, y}, {centre + 2, y}, {centre + 10, y}}), "red blue none ");
  if (const char* keep = std::getenv("VX_KEEP_PICTURES")) fs::copy_file(png, fs::path(keep) / "SchemeGenerator.png",
                                                                       fs::copy_options::overwrite_existing);
}

}  // namespace
