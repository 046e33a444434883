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
#include "DlgSgComponents.h"
#include "DlgSgCopy.h"
#include "DlgSgOptions.h"
#include "DlgSgSchemeOptions.h"
#include "DlgSgSection.h"
#include "PipeTab/DimTab.h"
#include "KdUiTestDb.h"
#include "MemoryHost.h"
#include "PageReaders.h"
#include "TestHeatingHost.h"
#include "TestNetModule.h"
#include "VexaroKDUI/App.h"
#include "VexaroKDUI/KdUiModule.h"
#include "VexaroKDUI/SgDrawing.h"
#include "VexaroKDUI/SgSchemeExtents.h"
#include "VexaroKDUI/SgSymbolTypes.h"
#include "VexaroPlanungUI/symbols/SymbolFileManager.h"
#include "afx/path.h"
#include "afx/registry.h"
#include "cadcommon/Blocks.h"
#include "cadcommon/Entities.h"
#include "cadcommon/VexaroVars.h"
#include "base3d/framework/vxLayerPartManagers.h"
#include "base3d/framework/vxLayerPartRecords.h"
#include "KdUiLibrary.h"
#include "base3d/app/VxAppDbx.h"
#include "corebase/InputBox.h"
#include "corebase/InstallRoot.h"
#include "corebase/VexaroVarsMgr.h"
#include "drainnet/KdNetAbwasser.h"

// The drainage module object of these tests. The class is the module's own; its library is not
// linked here, so its operations are defined below: pipe types "T1" to "T9" after "frei", each of
// waste water (16) with its number as line type, but "T8" of line type 1.
CKdNetAbwasser::CKdNetAbwasser() = default;
CKdNetAbwasser::~CKdNetAbwasser() = default;
void CKdNetAbwasser::resetNetwork() {}
bool CKdNetAbwasser::getRohrDimensionen(bool, int, CSDimArray&) { return false; }
bool CKdNetAbwasser::setDefaultRohrsystem(bool, int) { return false; }
void CKdNetAbwasser::setDeaktivierteRohre(const CString&, const CString&) {}
void CKdNetAbwasser::setLabelBlocks(const CString&) {}
bool CKdNetAbwasser::isBauteilKind(vxNetBauteil*, int) { return false; }
bool CKdNetAbwasser::exportNetToString(CString&) { return false; }
void CKdNetAbwasser::exportStuecklisteAsd(const CString&) {}
void CKdNetAbwasser::exportStueckliste(CASCIIExport*) {}
bool CKdNetAbwasser::initialize() { return true; }
bool CKdNetAbwasser::setKatalog(const CString&, const CString&) { return false; }
void CKdNetAbwasser::setSettingsString(const CString&) {}
bool CKdNetAbwasser::normalizeSettingsString(CString&) { return false; }
bool CKdNetAbwasser::selectRohrsystem(CWnd*, bool, int&, CString&) { return false; }
bool CKdNetAbwasser::getRohrsysteme(int&, int&, CString&, CString&) { return false; }
void CKdNetAbwasser::runCalculation() {}
bool CKdNetAbwasser::isNetCaptured() { return false; }
bool CKdNetAbwasser::runLabelling() { return false; }
bool CKdNetAbwasser::onDocumentActivated(const CString&) { return false; }
bool CKdNetAbwasser::onDocumentClosed(const CString&) { return false; }
int CKdNetAbwasser::editRainSettings(CWnd*) { return 0; }
void CKdNetAbwasser::getLeitungstypNames(CStringArray& names) {
  names.RemoveAll();
  names.Add(L"frei");
  for (int i = 1; i <= 9; ++i) {
    CString name;
    name.Format(L"T%d", i);
    names.Add(name);
  }
}
void CKdNetAbwasser::decodeLeitungstyp(const CString& text, int& medium, int& type, int16_t& ventilation) {
  const int n = text.GetLength() == 2 && text[0] == L'T' ? text[1] - L'0' : 0;
  medium = n > 0 ? 16 : 0;
  type = n == 8 ? 1 : n;
  ventilation = 0;
}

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
        "  Symbol { BlockName = \"H_701\"; DisplayName = \"Ventil\"; SlideName = \"H_701.bmp\"; }\n"
        "  Symbol { BlockName = \"TPeace3\"; DisplayName = \"Abzweig\"; SlideName = \"TPeace3.bmp\"; }\n"
        "  Symbol { BlockName = \"Radiator1\"; DisplayName = \"Heizkörper\"; }\n"
        "  Symbol { DisplayName = \"ohne Block\"; }\n"
        "  Symbol { BlockName = \"H_Boese\"; SlideName = \"..\\\\..\\\\geheim\"; }\n"
        " }\n"
        "} }\n";
    const char* v = std::getenv("VX_REGISTRY_FILE");
    savedRegistry = v ? std::optional<std::string>(v) : std::nullopt;
    setenv("VX_REGISTRY_FILE", (root / "registry.vxreg").c_str(), 1);
    AfxRegistryReset();
    vxInstall::SetInstallRoot(AfxWindowsPath((root / "").string()));
    CSymbolFileManager::GetInstance()->Reset();
    CDlgSchemeGenerator::ResetSlideCaches();
    CSgDrawing::ResetPropsTables();
    // The heating palette where the symbol library looks for the trade's files.
    CString standards, user;
    CSymbolFileManager::GetInstance()->GetSymbolDirsForTrade(L"H", standards, user, 0);
    const fs::path paletteFile = fs::path(AfxNativePath(standards)) / "Generator_Heating" / "Generator_Heating.inf";
    WriteFile(paletteFile, palette);
    // The palette's pictures are the slides beside its file.
    fs::copy(root / "Support" / "VexaroKDUI" / "Symbol Toolbars" / "Heizung" / "Slides",
             paletteFile.parent_path() / "Slides");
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
  int CellId(int row, int column) { return editor->GetCellButton(row, column)->GetDlgCtrlID(); }
  int RiserCellId(int row) { return CellId(row, editor->m_nStrangColumn); }
  int StrangButtonId(int strang) {
    for (int id = 6000; id < editor->m_nNextCtrlId; ++id)
      if (editor->FindStrangButton(id) == strang) return id;
    return 0;
  }
  static tSymbol Symbol(const wchar_t* block, int pin = 0) {
    tSymbol s;
    s.SetBlockName(block);
    s.Pin = pin;
    return s;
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
  for (const Case& c :
       {Case{800, 400, 5, 20, 10}, Case{800, 70, 0, 20, 10}, Case{30, 400, 5, 1, 0}, Case{120, 152, 2, 3, 1}}) {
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
  for (const Case& c :
       {Case{vertical, {50, 120}, true}, Case{vertical, {52, 120}, true}, Case{vertical, {53, 120}, false},
        Case{vertical, {50, 100}, false}, Case{vertical, {50, 140}, false}, Case{horizontal, {30, 22}, true},
        Case{horizontal, {30, 17}, false}, Case{horizontal, {10, 20}, false}, Case{horizontal, {60, 20}, false},
        Case{slanted, {5, 5}, false}})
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
  if (const char* keep = std::getenv("VX_KEEP_PICTURES"))
    fs::copy_file(png, fs::path(keep) / "SchemeGenerator.png", fs::copy_options::overwrite_existing);
}

TEST_F(SchemeGeneratorTest, ARiserCellDraggedOffTheGridIsClearedOnlyByAMove) {
  struct Case {
    int copy;
    int left;  // symbols left in storey 0 afterwards
  };
  for (const Case& c : {Case{1, 2}, Case{0, 0}}) {
    CHostedScheme s(NetHeating, 2, 1);
    s.filer.GetStorey(0).GetStrang(0).Sides[0].Symbols.Append(Symbol(L"H_701"));
    s.filer.GetStorey(0).GetStrang(0).Sides[1].Symbols.Append(Symbol(L"H_PUMPE"));
    ASSERT_NE(Open(s.filer), nullptr);
    const CString before = Text(s.filer);
    EXPECT_EQ(editor->SendMessage(kMsgDropStrangCell, MAKEWPARAM(RiserCellId(0), 0), c.copy), 1);
    const tStrang& entry = s.filer.GetStorey(0).GetStrang(0);
    EXPECT_EQ(entry.Sides[0].GetSymbolCount() + entry.Sides[1].GetSymbolCount(), c.left) << "copy " << c.copy;
    EXPECT_EQ(editor->History().UndoCount(), c.copy ? 0 : 1);
    if (!c.copy) {
      Command(IDC_SG_UNDO);
      EXPECT_EQ(Text(s.filer), before);
    }
    editor->DestroyWindow();
    delete editor;
    editor = nullptr;
  }
  // Onto the new-storey row: a storey is added and the content moves there.
  CHostedScheme s(NetHeating, 1, 1);
  s.filer.GetStorey(0).GetStrang(0).Sides[0].Symbols.Append(Symbol(L"H_701"));
  ASSERT_NE(Open(s.filer), nullptr);
  host.notices = 0;
  editor->SendMessage(kMsgDropStrangCell, MAKEWPARAM(RiserCellId(0), RiserCellId(1)), 0);
  ASSERT_EQ(s.filer.GetStoreyCount(), 2);
  EXPECT_EQ(s.filer.GetStorey(0).GetStrang(0).Sides[0].GetSymbolCount(), 0);
  EXPECT_EQ(s.filer.GetStorey(1).GetStrang(0).Sides[0].GetSymbolCount(), 1);
  EXPECT_EQ(host.notices, 1);
}

TEST_F(SchemeGeneratorTest, PipeKindsOfADrinkingWaterRiserFromTheStoreyMenu) {
  CKdUiModule::GetImplPtr()->SetHostModule(&host, NetSanitary);
  struct Case {
    int before;
    const wchar_t* entry;
    int after;
  };
  for (const Case& c : {Case{32, L"Warmwasser", 8}, Case{32, L"Zirkulation", 16}, Case{8, L"Zirkulation", 32},
                        Case{16, L"Kaltwasser", 8}, Case{8, L"Warmwasser", 16}}) {
    CHostedScheme s(NetSanitary, 1, 1);
    s.filer.GetStrangData(0).MaxPipeType = c.before;
    ASSERT_NE(Open(s.filer), nullptr);
    driver.ChooseMenuItem(c.entry);
    RightClick(editor->GetCellButton(0, editor->m_nStrangColumn));
    EXPECT_EQ(s.filer.GetStrangData(0).MaxPipeType, c.after) << c.before << " " << CString(c.entry).ToUtf8();
    EXPECT_EQ(s.filer.IsModified(), 1);
    editor->DestroyWindow();
    delete editor;
    editor = nullptr;
  }
}

TEST_F(SchemeGeneratorTest, RemovingTheLastRiserEmptiesTheView) {
  CHostedScheme s(NetHeating, 2, 2);
  ASSERT_NE(Open(s.filer), nullptr);
  editor->SelectStrang(1);
  // The riser shown is the last one: the view moves to the new last riser.
  driver.ChooseMenuItem(L"Strang entfernen").Answer(IDYES, L"wirklich löschen");
  RightClick(editor->GetDlgItem(StrangButtonId(1)));
  EXPECT_EQ(s.filer.GetStrangCount(), 1);
  EXPECT_EQ(editor->m_nCurStrang, 0);
  // No: nothing happens.
  driver.ChooseMenuItem(L"Strang entfernen").Answer(IDNO);
  RightClick(editor->GetDlgItem(StrangButtonId(0)));
  EXPECT_EQ(s.filer.GetStrangCount(), 1);
  driver.ChooseMenuItem(L"Strang entfernen").Answer(IDYES);
  RightClick(editor->GetDlgItem(StrangButtonId(0)));
  EXPECT_EQ(s.filer.GetStrangCount(), 0);
  EXPECT_EQ(editor->m_nCurStrang, -1);
  EXPECT_FALSE(editor->GetDlgItem(IDC_SG_STRANGNAME)->IsWindowEnabled());
  // Undo brings both back, storeys and riser data whole.
  Command(IDC_SG_UNDO);
  EXPECT_EQ(s.filer.GetStrangCount(), 1);
  Command(IDC_SG_UNDO);
  EXPECT_EQ(s.filer.GetStrangCount(), 2);
  EXPECT_EQ(editor->m_nCurStrang, 1);
  EXPECT_EQ(host.notices, 2);
}

TEST_F(SchemeGeneratorTest, ImportTakesOverTheOtherTradesSchemeFromTheDrawing) {
  CKdUiModule::GetImplPtr()->SetHostModule(&host, NetSanitary);
  CKdUiModule::GetImplPtr()->SetHostModule(&host, NetSewerage);
  // The sewerage scheme as the drawing keeps it.
  CHostedScheme sewer(NetSewerage, 1, 1);
  sewer.filer.GetStorey(0).GetStrang(0).Sides[0].Symbols.Append(Symbol(L"S_98"));
  sewer.filer.GetStorey(0).GetStrang(0).Sides[0].Symbols.Append(Symbol(L"TPeace3"));
  sewer.filer.GetStorey(0).GetStrang(0).Sides[1].Symbols.Append(Symbol(L"S_BV"));
  CHostedScheme water(NetSanitary, 1, 1);
  water.filer.Settings.LoopConnection = 1;
  ASSERT_NE(Open(water.filer), nullptr);

  // Bad texts in the drawing: a message, the scheme unchanged.
  struct Bad {
    const wchar_t* text;
    const wchar_t* message;
  };
  CString heating;
  {
    CHostedScheme other(NetHeating, 1, 1);
    other.filer.WriteToString(heating);
  }
  const CString before = Text(water.filer);
  for (const Bad& b : {Bad{L"", L"kein Schema"}, Bad{L"kein Baum {", L""}, Bad{heating, L""}}) {
    KdUiVars()->make_set(L"SchemeDefinition_A", b.text, 0);
    driver.Answer(IDYES, L"Abwasser").Answer(IDOK, b.message);
    Command(IDC_SG_IMPORT);
    EXPECT_EQ(Text(water.filer), before) << CString(b.text).ToUtf8();
    EXPECT_EQ(driver.Remaining(), 0u);
  }
  CString text;
  sewer.filer.WriteToString(text);
  KdUiVars()->make_set(L"SchemeDefinition_A", text.GetString(), 0);
  driver.Answer(IDYES, L"Abwasser");
  Command(IDC_SG_IMPORT);
  const tStrang& entry = water.filer.GetStorey(0).GetStrang(0);
  ASSERT_EQ(entry.Sides[0].GetSymbolCount(), 2);
  EXPECT_EQ(entry.Sides[0].Symbols[0].BlockName, L"EN806_HouseConnection");
  EXPECT_EQ(entry.Sides[0].Symbols[1].BlockName, L"TPeace3");
  // The sewer valve carries no drinking-water pipe; a water heater is added.
  ASSERT_EQ(entry.Sides[1].GetSymbolCount(), 2);
  EXPECT_FALSE(entry.Sides[1].Symbols[0].IsValid());
  EXPECT_EQ(entry.Sides[1].Symbols[1].BlockName, L"EN806_WWB_Direkt");
  EXPECT_EQ(water.filer.GetStrangData(0).MaxPipeType, 32);
  EXPECT_EQ(water.filer.GetNetType(), NetSanitary);
  EXPECT_EQ(water.filer.Settings.LoopConnection, 1);  // the drinking-water settings stay
  EXPECT_EQ(water.filer.IsModified(), 1);
}

TEST_F(SchemeGeneratorTest, SlidesAreBareNamesInTheFolderOfTheirTrade) {
  CHostedScheme s(NetHeating, 1, 1);
  ASSERT_NE(Open(s.filer), nullptr);
  const CString heating = editor->GetSlideFile(L"TPeace3");
  EXPECT_GE(heating.Find(L"\\Heizung\\Slides\\TPeace3.bmp"), 0) << heating.ToUtf8();
  for (const wchar_t* bad : {L"..\\Heizung\\Slides\\TPeace3", L"Slides/TPeace3", L"C:TPeace3", L"", L"..", L"a\\b"})
    EXPECT_TRUE(editor->GetSlideFile(bad).IsEmpty()) << CString(bad).ToUtf8();
  // A slide name of the symbol file that would leave the folder.
  EXPECT_TRUE(editor->GetSlideFile(L"H_Boese").IsEmpty());
  EXPECT_TRUE(PaletteButton(L"H_Boese")->slideFile.IsEmpty());
  // One cache per trade: the same block name in a drinking-water scheme.
  s.filer.SetNetType(NetSanitary);
  editor->SetSlideDir();
  const CString water = editor->GetSlideFile(L"TPeace3");
  EXPECT_GE(water.Find(L"\\Sanitaer\\Slides\\TPeace3.bmp"), 0) << water.ToUtf8();
  s.filer.SetNetType(NetHeating);
  editor->SetSlideDir();
  // A slide missing at first is found once it is there.
  const fs::path slides = root / "Support" / "VexaroKDUI" / "Symbol Toolbars" / "Heizung" / "Slides";
  EXPECT_TRUE(editor->GetSlideFile(L"H_Neu").IsEmpty());
  fs::copy_file(slides / "H_701.bmp", slides / "H_Neu.bmp");
  EXPECT_FALSE(editor->GetSlideFile(L"H_Neu").IsEmpty());
  // A slide that is no bitmap: said once, and no picture.
  WriteFile(slides / "H_Kaputt.bmp", "kein Bild");
  driver.Answer(IDOK, L"kein lesbares Bitmap");
  EXPECT_TRUE(editor->GetSlideFile(L"H_Kaputt").IsEmpty());
  EXPECT_TRUE(editor->GetSlideFile(L"H_Kaputt").IsEmpty());
  EXPECT_EQ(driver.Messages().size(), 1u);
}

TEST_F(SchemeGeneratorTest, TextsOfSectionsRadiatorsAndRisers) {
  struct Case {
    double length;
    int bends;
    const wchar_t* text;
  };
  for (const Case& c : {Case{3.0, 0, L"3,0"}, Case{2.5, 0, L"2,50"}, Case{2.5, 2, L"2,50/2"}, Case{12.05, 0, L"12,05"},
                        Case{0.0, 0, L""}, Case{0.0, 3, L"../3"}, Case{-1.0, 0, L""}}) {
    tSection section;
    section.Length = c.length;
    section.AddBend90Count = c.bends;
    EXPECT_EQ(CDlgSchemeGenerator::FormatSection(section), c.text) << c.length << " " << c.bends;
  }
  tSymbol radiator = Symbol(L"Radiator1");
  EXPECT_EQ(CDlgSchemeGenerator::GetRadiatorTooltip(radiator), L"0/0/0, 0W");
  tRadiatorData* d = radiator.GetData<tRadiatorData>(true);
  wcscpy(d->Text1, L"1.04");
  wcscpy(d->Text5, L"Profil");
  wcscpy(d->Text6, L"22");
  d->Int4 = 850;
  d->Int8 = 600;
  d->Int9 = 100;
  d->Int10 = 1200;
  EXPECT_EQ(CDlgSchemeGenerator::GetRadiatorText(radiator), L"1.04\n850");
  EXPECT_EQ(CDlgSchemeGenerator::GetRadiatorTooltip(radiator), L"Raum-Nr. 1.04, Profil  22, 600/100/1200, 850W");
  CHostedScheme s(NetHeating, 1, 1);
  s.filer.GetStrangData(0).Name = L"Strang Nord";
  s.filer.GetStrangData(0).VLTemp = 70;
  s.filer.GetStrangData(0).RLTemp = 55;
  s.filer.GetStrangData(0).Filter = 1;
  ASSERT_NE(Open(s.filer), nullptr);
  EXPECT_EQ(editor->GetStrangTooltip(0), L"Strang Nord, Absperrarmatur, 70°/55°, 3-Wege-Ventil, Schmutzfänger")
      << editor->GetStrangTooltip(0).ToUtf8();
  EXPECT_EQ(editor->GetStrangTooltip(1), L"");
}

TEST_F(SchemeGeneratorTest, ABuildingImportedFromAHeatingProjectFileAndFromTheHost) {
  CHostedScheme s(NetHeating, 1, 1);
  ASSERT_NE(Open(s.filer), nullptr);
  // One storey of 2750 mm, riser 1 at 75/60 degC, a radiator of 1500 W (600 x 1000 x 100) in room 4001.
  const std::string project =
      "Projekt {\n VERSION = \"9\";\n RootWarm {\n  GD = \"70:55\";\n  STRANG {\n   ProEl = \"1:101:$NR:Strang 1\";\n"
      "   GD = \"75:60\";\n  }\n }\n GEBAEUDE {\n  BAUABSCHNITT {\n   ProEl = \"1:150:$BA:BA\";\n   GESCHOSS {\n"
      "    ProEl = \"0:201:$NR2:EG\";\n    GD = \"2750\";\n    WOHNUNG {\n     ProEl = \"1:301::W\";\n     RAUM {\n"
      "      ProEl = \"1:401::Bad\";\n      Exp = \"4001\";\n      HEIZFLAECHE {\n       ProEl = \"1:501::HK\";\n"
      "       GD = \"0:0:101:1500:600:1000:100\";\n      }\n     }\n    }\n   }\n  }\n }\n}\n";
  WriteFile(root / "Haus.pro", project);
  driver.PickFile(AfxWindowsPath((root / "Haus.pro").string()));
  Command(IDC_SG_IMPORT);
  EXPECT_EQ(driver.Remaining(), 0u);
  auto expectImported = [&](const char* how) {
    ASSERT_EQ(s.filer.GetStoreyCount(), 1) << how;
    EXPECT_EQ(s.filer.GetStorey(0).Height, 2750) << how;
    EXPECT_EQ(s.filer.GetStrangData(0).VLTemp, 75.0) << how;
    EXPECT_EQ(s.filer.GetStrangData(0).RLTemp, 60.0) << how;
    const tStrangSide& left = s.filer.GetStorey(0).GetStrang(0).Sides[0];
    ASSERT_EQ(left.GetSymbolCount(), 2) << how;
    EXPECT_TRUE(left.Symbols[0].Is(SymRadiator)) << how;
    EXPECT_EQ(left.Symbols[0].Pin, 4001) << how;
    const tRadiatorData& data = *left.Symbols[0].GetData<tRadiatorData>();
    EXPECT_EQ((std::vector<int>{data.Int8, data.Int9, data.Int10}), (std::vector<int>{600, 100, 1000})) << how;
    EXPECT_EQ(left.Symbols[1].BlockName, L"X_KESSELKomponente_V") << how;
  };
  expectImported("file");
  // A project the import refuses: its reason shown, the scheme as it was.
  std::string old = project;
  old.replace(old.find("\"9\""), 3, "\"7\"");
  WriteFile(root / "Alt.pro", old);
  const CString before = Text(s.filer);
  driver.PickFile(AfxWindowsPath((root / "Alt.pro").string())).Answer(IDOK, L"Version 7");
  Command(IDC_SG_IMPORT);
  EXPECT_EQ(driver.Remaining(), 0u);
  EXPECT_EQ(Text(s.filer), before);
  // The host's project of an element (host message 3): imported, its radiator then in use at the host.
  s.filer.GetStorey(0).GetStrang(0).Sides[0].RemoveSymbols();
  CKdUiModule::GetImplPtr()->SetHostValues(49001, 49002, 49003);
  void* asked = nullptr;
  host.projectNode = [&](void* element) {
    asked = element;
    return TreeItems::ReadFromString(CString(project.c_str()), 1);
  };
  host.released.clear();
  editor->SendMessage(49003, 0, 7);
  EXPECT_EQ(asked, reinterpret_cast<void*>(7));
  expectImported("host");
  EXPECT_EQ(host.released, (std::vector<std::pair<int, int>>{{4001, 1}}));
  host.projectNode = nullptr;
}

TEST_F(SchemeGeneratorTest, HostMessagesFromAWorkerAreCarriedOutOnTheUiThread) {
  CHostedScheme s(NetHeating, 3, 1);
  ASSERT_NE(Open(s.filer), nullptr);
  CKdUiModule::GetImplPtr()->SetHostValues(49001, 49002, 49003);
  EXPECT_EQ(editor->SendMessage(49001, 0, 0), 1);
  EXPECT_EQ(editor->SendMessage(49001, 0, 5), 0);
  CHostedScheme other(NetHeating, 2, 2);
  other.filer.GetStorey(1).GetStrang(1).Sides[0].Symbols.Append(Symbol(L"TPeace3"));
  CString text;
  other.filer.WriteToString(text);
  const HWND h = editor->GetSafeHwnd();
  std::atomic<bool> done{false};
  LRESULT taken = -1;
  std::thread worker([&] {
    ::PostMessage(h, kSgMsgSelectStorey, 1, 0);
    taken = ::SendMessage(h, kSgMsgTakeOverScheme, NetHeating, reinterpret_cast<LPARAM>(text.GetString()));
    done = true;
  });
  // Nothing happens until the UI thread takes its messages.
  EXPECT_TRUE(AfxWaitFor([&] { return done.load(); }, 5000));
  worker.join();
  EXPECT_EQ(taken, 1);
  EXPECT_EQ(editor->m_nSelStorey, 1);
  EXPECT_EQ(s.filer.GetStrangCount(), 2);
  EXPECT_EQ(s.filer.GetStorey(1).GetStrang(1).Sides[0].Symbols[0].BlockName, L"TPeace3");
  // An empty or unreadable text is not taken over.
  EXPECT_EQ(editor->SendMessage(kSgMsgTakeOverScheme, NetHeating, reinterpret_cast<LPARAM>(L"")), 0);
  EXPECT_EQ(editor->SendMessage(kSgMsgTakeOverScheme, NetHeating, reinterpret_cast<LPARAM>(L"Schema?")), 0);
  EXPECT_EQ(s.filer.GetStrangCount(), 2);
  // Symbols selected by the host: the first one's riser is shown.
  tSymbolPos pos;
  pos.StoreyInd = 1;
  pos.StrangInd = 1;
  pos.Side = 0;
  pos.Id = 0;
  editor->SendMessage(kSgMsgSelectSymbols, 1, reinterpret_cast<LPARAM>(&pos));
  EXPECT_EQ(editor->m_nCurStrang, 1);
  EXPECT_EQ(editor->m_nSelStorey, -1);
  ASSERT_EQ(editor->Selection().size(), 1u);
  EXPECT_EQ(editor->GetSymbolButton(pos)->GetColor(), RGB(192, 213, 242));
  // Delete removes the selected symbols.
  MSG msg{h, WM_KEYDOWN, VK_DELETE, 0, 0, {0, 0}};
  EXPECT_TRUE(editor->PreTranslateMessage(&msg));
  EXPECT_EQ(s.filer.GetStorey(1).GetStrang(1).Sides[0].GetSymbolCount(), 0);
  EXPECT_TRUE(editor->Selection().empty());
}

TEST_F(SchemeGeneratorTest, BadDropsAndMenusLeaveTheSchemeUnchanged) {
  CHostedScheme s(NetHeating, 2, 2);
  s.filer.GetStorey(0).GetStrang(0).Sides[0].Symbols.Append(Symbol(L"Radiator1", 7));
  ASSERT_NE(Open(s.filer), nullptr);
  const CString before = Text(s.filer);
  const int left = editor->m_nStrangColumn - 1;
  // A drop on the head row (above the highest storey).
  driver.Answer(IDOK, L"obersten Geschoss");
  editor->SendMessage(kMsgDropSymbol, MAKEWPARAM(CellId(0, left), CellId(2, left)), 0);
  // A radiator dragged to another storey does nothing.
  editor->SendMessage(kMsgDropSymbol, MAKEWPARAM(CellId(0, left), CellId(1, left - 1)), 0);
  // A palette symbol without a block name.
  CSgSymbolButton* nameless = nullptr;
  for (int i = 0; i < editor->GetPalette()->GetButtonCount(); ++i)
    if (CSgSymbolButton* b = editor->GetPalette()->GetButton(i); b->GetNode() && !b->GetNode()->FindLeaf(L"BlockName"))
      nameless = b;
  ASSERT_NE(nameless, nullptr);
  driver.Answer(IDOK, L"keinen Blocknamen");
  editor->SendMessage(kMsgDropSymbol, MAKEWPARAM(nameless->GetDlgCtrlID(), CellId(1, left)), 1);
  // A radiator the heating project has connected already.
  host.elements[9].built = 1;
  driver.Answer(IDOK, L"schon angebunden");
  EXPECT_EQ(editor->SendMessage(kMsgDropRadiator, MAKEWPARAM(0, CellId(1, left)), 9), 0);
  EXPECT_EQ(Text(s.filer), before);
  // The symbol of a menu removed meanwhile (the host took it away when told
  // of the radiator): the choice is refused.
  host.onSelect = [&] { s.filer.GetStorey(0).GetStrang(0).Sides[0].Symbols.Remove(0, true); };
  driver.Answer(IDOK, L"nicht mehr vorhanden");
  RightClick(editor->GetCellButton(0, left));
  EXPECT_EQ(host.selected, (std::vector<int>{7}));
  EXPECT_EQ(s.filer.GetStorey(0).GetStrang(0).Sides[0].GetSymbolCount(), 0);
  EXPECT_EQ(editor->History().UndoCount(), 0);
  EXPECT_EQ(driver.Remaining(), 0u);
}

TEST_F(SchemeGeneratorTest, SymbolMenuOfRadiators) {
  CHostedScheme s(NetHeating, 1, 1);
  tSymbolList& side = s.filer.GetStorey(0).GetStrang(0).Sides[0].Symbols;
  side.Append(Symbol(L"Radiator1", 7));
  side.Append(Symbol(L"Radiator0", 8));
  side[1].ConnMode = 0;
  ASSERT_NE(Open(s.filer), nullptr);
  const int left = editor->m_nStrangColumn - 1;
  // A second "last" radiator of a side without a tee asks for one.
  driver.ChooseMenuItem(L"Letzter Heizkörper (links)").Answer(IDOK, L"Abzweig-Symbol");
  RightClick(editor->GetCellButton(0, left));
  EXPECT_EQ(side[0].BlockName, L"Radiator0");
  EXPECT_EQ(side[0].ConnMode, 0);
  // The radiator's data open at the heating host.
  driver.ChooseMenuItem(L"Heizkörperdaten...");
  RightClick(editor->GetCellButton(0, left - 1));
  EXPECT_EQ(host.queried, (std::vector<int>{8}));
  // A dismissed menu changes nothing.
  const CString before = Text(s.filer);
  driver.DismissMenu();
  RightClick(editor->GetCellButton(0, left));
  EXPECT_EQ(Text(s.filer), before);
  EXPECT_EQ(editor->History().UndoCount(), 1);
}

// The water softener of a house connection: "Wasserenthärter aktivieren" switches it on and shows
// the menu again, now with the checked "Wasserenthärter..."; a click on that entry's check mark
// (less than 24 pixels from the menu's left edge) switches it off and shows the menu again; a
// click on its text leaves it on and shows no menu again. Outside that edition neither is offered.
TEST_F(SchemeGeneratorTest, TheWaterSoftenerIsSwitchedFromTheHouseConnectionsMenu) {
  CKdUiModule::GetImplPtr()->SetHostModule(&host, NetSanitary);
  CPoint pointer;
  ::GetCursorPos(&pointer);
  ::SetCursorPos(300, 200);
  CHostedScheme s(NetSanitary, 1, 1);
  s.filer.EditionName = L"TessaplanSmart";
  tSymbolList& side = s.filer.GetStorey(0).GetStrang(0).Sides[0].Symbols;
  side.Append(Symbol(L"HouseConnection"));
  ASSERT_TRUE(side[0].Is(SymHouseConnection));
  ASSERT_NE(Open(s.filer), nullptr);
  // The house connection's cell (found anew after each menu: the grid is rebuilt).
  auto cell = [&] { return editor->GetSymbolButton(tSymbolPos(0, 0, 0, 0)); };
  s.filer.SetModified(0);
  const size_t logged = driver.Log().size();
  driver.ChooseMenuItem(L"Wasserenthärter aktivieren").ChooseMenuItemAt(L"Wasserenthärter...", 10).DismissMenu();
  RightClick(cell());
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  std::vector<CString> menus;
  for (size_t i = logged; i < driver.Log().size(); ++i)
    if (driver.Log()[i].Find(L"popup menu") == 0) menus.push_back(driver.Log()[i]);
  ASSERT_EQ(menus.size(), 3u);
  EXPECT_GE(menus[0].Find(L"Versorgungsdruck..., Wasserenthärter aktivieren"), 0) << menus[0].GetString();
  EXPECT_GE(menus[1].Find(L"Versorgungsdruck..., Wasserenthärter..."), 0) << menus[1].GetString();
  EXPECT_GE(menus[2].Find(L"Wasserenthärter aktivieren"), 0) << menus[2].GetString();
  ASSERT_NE(side[0].GetData<tHouseConnectionData>(), nullptr);
  EXPECT_EQ(side[0].GetData<tHouseConnectionData>()->SvgwEh, 0);
  EXPECT_NE(s.filer.IsModified(), 0);
  // On again, then a click on the text: it stays on, no menu follows.
  driver.ChooseMenuItem(L"Wasserenthärter aktivieren").ChooseMenuItemAt(L"Wasserenthärter...", 40);
  RightClick(cell());
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(side[0].GetData<tHouseConnectionData>()->SvgwEh, 1);
  // Another edition: the house connection's data come from the module; no softener.
  s.filer.EditionName = L"Vexaro";
  driver.DismissMenu();
  const size_t before = driver.Log().size();
  RightClick(cell());
  CString plain;
  for (size_t i = before; i < driver.Log().size(); ++i)
    if (driver.Log()[i].Find(L"popup menu") == 0) plain = driver.Log()[i];
  EXPECT_EQ(plain.Find(L"Wasserenthärter"), -1) << plain.GetString();
  EXPECT_GE(plain.Find(L"Bauteildaten..."), 0) << plain.GetString();
  ::SetCursorPos(pointer.x, pointer.y);
}

TEST_F(SchemeGeneratorTest, CopyDialogsHoldTheCopiesToWhatASchemeCanHold) {
  CHostedScheme s(NetHeating, 3, 2);
  s.filer.GetStorey(0).GetStrang(0).Sides[0].Symbols.Append(Symbol(L"H_701"));
  ASSERT_NE(Open(s.filer), nullptr);
  // 500 copies from storey 1 on: 99 fit into a scheme of 100 storeys.
  driver.ChooseMenuItem(L"Geschossinhalt kopieren...")
      .In(IDD_SG_COPYSTOREY)
      .SetText(IDC_SGCOPY_STOREYCOUNT, L"500")
      .Press(IDC_SGCOPY_COPY)
      .Answer(IDOK, L"höchstens 99 Kopien");
  RightClick(editor->GetCellButton(0, editor->m_nStrangColumn));
  EXPECT_EQ(s.filer.GetStoreyCount(), kSgMaxStoreys);
  EXPECT_EQ(s.filer.GetStorey(99).GetStrang(0).Sides[0].GetSymbolCount(), 1);
  EXPECT_EQ(driver.Remaining(), 0u);
  // A riser onto itself: said, nothing copied; then onto a new riser.
  driver.ChooseMenuItem(L"Strang kopieren...")
      .In(IDD_SG_COPYSTRANG)
      .Choose(IDC_SGCOPY_TARGET, 0)
      .Press(IDC_SGCOPY_COPY)
      .Answer(IDOK, L"unterschiedlich")
      .Choose(IDC_SGCOPY_TARGET, 2)
      .Press(IDC_SGCOPY_COPY);
  RightClick(editor->GetDlgItem(StrangButtonId(0)));
  ASSERT_EQ(s.filer.GetStrangCount(), 3);
  EXPECT_EQ(s.filer.GetStorey(0).GetStrang(2).Sides[0].GetSymbolCount(), 1);
  EXPECT_EQ(s.filer.GetStrangData(2).Name, L"3. Strang");
  EXPECT_EQ(driver.Remaining(), 0u);
}

TEST_F(SchemeGeneratorTest, ANewSchemeTakesTheStoreysOfTheDrawing) {
  for (int i = 0; i < 4; ++i) {
    auto* record = new vxGeschossRecord();
    CString name, key;
    name.Format(L"Ebene %d", i);
    key.Format(L"E%d", i);
    record->set(name, key, 3000 + i, 100, 50, 200, 0);
    ASSERT_EQ(vxGeschossManager::instance()->add(key, record, drawing.db()), Acad::eOk);
  }
  CHostedScheme s(NetHeating, 1, 1);
  ASSERT_NE(Open(s.filer), nullptr);
  // The scheme has a storey: "&Neu" asks first.
  driver.Answer(IDNO, L"verwerfen");
  Command(IDC_SG_NEW);
  EXPECT_EQ(s.filer.GetStoreyCount(), 1);
  driver.Answer(IDYES, L"verwerfen");
  Command(IDC_SG_NEW);
  EXPECT_EQ(s.filer.GetStoreyCount(), 1);
  EXPECT_EQ(AfxRunTimers(99), 0);
  EXPECT_EQ(AfxRunTimers(1), 1);
  ASSERT_EQ(s.filer.GetStoreyCount(), 4);
  EXPECT_EQ(s.filer.GetStorey(3).Name, L"Ebene 3");
  EXPECT_EQ(s.filer.GetStorey(3).Height, 3003);
  EXPECT_EQ(s.filer.GetStorey(2).LayerKey, L"E2");
  EXPECT_EQ(s.filer.IsModified(), 1);
}

TEST(SchemeEditorSupport, RoundedValuesGoUpAtHalves) {
  struct Case {
    double value;
    int digits;
    double rounded;
  };
  for (const Case& c : {Case{2.5, 0, 3.0}, Case{-2.5, 0, -2.0}, Case{1.25, 1, 1.3}, Case{1.24, 1, 1.2}})
    EXPECT_DOUBLE_EQ(kdui::RoundedValue(c.value, c.digits), c.rounded);
  EXPECT_TRUE(kdui::IsBareFileName(L"H_701"));
  EXPECT_EQ(kdui::DecodeKeyWord(kdui::EncodeKeyWord(L"A|B<C>%")), L"A|B<C>%");
  EXPECT_EQ(kdui::EncodeKeyWord(L"ConnType_Ring").Find(L'%'), -1);
}

TEST_F(SchemeGeneratorTest, SymbolsDroppedOnCellsRiserButtonsAndOutsideTheGrid) {
  // One storey, two risers; the left side of riser 1 holds Ids 0, 1, 2.
  auto make = [&](CHostedScheme& s) {
    tSymbolList& side = s.filer.GetStorey(0).GetStrang(0).Sides[0].Symbols;
    for (const wchar_t* block : {L"H_701", L"H_PUMPE", L"H_WMZ"}) side.Append(Symbol(block));
  };
  auto blocks = [](const tSymbolList& list) {
    std::wstring text;
    for (int i = 0; i < list.GetSize(); ++i)
      text += std::to_wstring(list[i].Id) + L":" + std::wstring(list[i].BlockName.GetString()) + L" ";
    return text;
  };
  struct Case {
    const char* what;
    int from;    // Id on the left side of riser 1
    int target;  // Id on the left side, -1 the button of riser 2, -2 outside
    int copy;
    const wchar_t* left;
    const wchar_t* second;  // the left side of riser 2
  };
  for (const Case& c : {
           Case{"neighbour: swapped", 0, 1, 0, L"0:H_PUMPE 1:H_701 2:H_WMZ ", L""},
           Case{"two further: inserted, the old Id stays free", 0, 2, 0, L"1:H_PUMPE 2:H_701 3:H_WMZ ", L""},
           Case{"copied with Ctrl", 2, 0, 1, L"0:H_WMZ 1:H_701 2:H_PUMPE 3:H_WMZ ", L""},
           Case{"onto the other riser's button", 1, -1, 0, L"0:H_701 2:H_WMZ ", L"0:H_PUMPE "},
           Case{"outside the grid: removed, later Ids close up", 0, -2, 0, L"0:H_PUMPE 1:H_WMZ ", L""},
       }) {
    CHostedScheme s(NetHeating, 1, 2);
    make(s);
    ASSERT_NE(Open(s.filer), nullptr);
    const int left = editor->m_nStrangColumn - 1;
    const int target = c.target >= 0 ? CellId(0, left - c.target) : c.target == -1 ? StrangButtonId(1) : 0;
    EXPECT_EQ(editor->SendMessage(kMsgDropSymbol, MAKEWPARAM(CellId(0, left - c.from), target), c.copy), 1);
    const tStorey& storey = s.filer.GetStorey(0);
    EXPECT_EQ(blocks(storey.GetStrang(0).Sides[0].Symbols), c.left) << c.what;
    EXPECT_EQ(blocks(storey.GetStrang(1).Sides[0].Symbols), c.second) << c.what;
    if (c.target == -1) {
      EXPECT_EQ(storey.GetStrang(1).Sides[0].Symbols[0].ConnMode, 1);
    }
    if (c.copy) {
      EXPECT_EQ(storey.GetStrang(0).Sides[0].Symbols[0].Pin, 0);
    }
    editor->DestroyWindow();
    delete editor;
    editor = nullptr;
  }
}

TEST_F(SchemeGeneratorTest, ASecondLastRadiatorGetsATee) {
  CHostedScheme s(NetHeating, 1, 1);
  tSymbolList& side = s.filer.GetStorey(0).GetStrang(0).Sides[0].Symbols;
  side.Append(Symbol(L"Radiator0"));
  side[0].ConnMode = 0;
  // The palette's radiator with the variant "last on the left".
  ASSERT_NE(Open(s.filer), nullptr);
  CSgSymbolButton* palette = PaletteButton(L"Radiator1");
  ASSERT_NE(palette, nullptr);
  CNode* node = palette->GetNode();
  node->AddLeaf(L"ConnMode", L"0", true);
  const int left = editor->m_nStrangColumn - 1;
  const tRadiatorData saved = CDlgRadiatorOr::ModuleRadiator();
  driver.ExpectDialog(IDD_SG_RADIATOR)
      .SetText(IDC_SGRA_HEIGHT, L"600")
      .SetText(IDC_SGRA_DEPTH, L"100")
      .SetText(IDC_SGRA_LENGTH, L"1200")
      .SetText(IDC_SGRA_OUTPUT, L"800")
      .Press(IDOK);
  editor->SendMessage(kMsgDropSymbol, MAKEWPARAM(palette->GetDlgCtrlID(), CellId(0, left - 1)), 1);
  CDlgRadiatorOr::ModuleRadiator() = saved;
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  ASSERT_EQ(side.GetSize(), 3);
  EXPECT_EQ(side[0].BlockName, L"TPeace3");
  EXPECT_EQ(side[1].BlockName, L"Radiator0");
  EXPECT_EQ(side[2].Id, 2);
  EXPECT_EQ(side[2].ConnMode, 0);
}

// A radiator dropped from the palette asks for its data at the riser's temperatures: OK keeps the
// record (1000 W at 70/55 degC: 1000 / (4185.9 * 15) * 3600 = 57.34 kg/h) and the heating project
// makes its element, in use; Cancel takes the symbol away again.
TEST_F(SchemeGeneratorTest, ADroppedRadiatorAsksForItsDataAndCancelTakesItAway) {
  const tRadiatorData saved = CDlgRadiatorOr::ModuleRadiator();
  fs::create_directories(root / "VexaroKDUI" / "Calculation");
  fs::copy_file(fs::path(VX_DATA_DIR) / "VexaroKDUI" / "Calculation" / "Wasser.mdd",
                root / "VexaroKDUI" / "Calculation" / "Wasser.mdd");
  CHostedScheme s(NetHeating, 1, 1);
  s.filer.GetStrangData(0).VLTemp = 70.0;
  s.filer.GetStrangData(0).RLTemp = 55.0;
  ASSERT_NE(Open(s.filer), nullptr);
  CSgSymbolButton* palette = PaletteButton(L"Radiator1");
  ASSERT_NE(palette, nullptr);
  const tSymbolList& right = s.filer.GetStorey(0).GetStrang(0).Sides[1].Symbols;
  const int cell = CellId(0, editor->m_nStrangColumn + 1);
  driver.ExpectDialog(IDD_SG_RADIATOR)
      .SetText(IDC_SGRA_HEIGHT, L"600")
      .SetText(IDC_SGRA_DEPTH, L"100")
      .SetText(IDC_SGRA_LENGTH, L"1200")
      .SetText(IDC_SGRA_OUTPUT, L"1000")
      .Press(IDOK);
  editor->SendMessage(kMsgDropSymbol, MAKEWPARAM(palette->GetDlgCtrlID(), cell), 1);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  ASSERT_EQ(right.GetSize(), 1);
  const tRadiatorData* r = right[0].GetData<tRadiatorData>();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->Int4, 1000);
  EXPECT_NEAR(r->Dbl12, 57.34, 57.34 * 0.002);
  EXPECT_EQ(right[0].Pin, host.lastId);
  ASSERT_FALSE(host.released.empty());
  EXPECT_EQ(host.released.back(), std::make_pair(host.lastId, 1));
  // A second one cancelled: the side keeps the first only.
  driver.ExpectDialog(IDD_SG_RADIATOR).Press(IDCANCEL);
  editor->SendMessage(kMsgDropSymbol, MAKEWPARAM(palette->GetDlgCtrlID(), cell), 1);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  int placed = 0;
  for (int i = 0; i < right.GetSize(); ++i) placed += right[i].IsValid() ? 1 : 0;
  EXPECT_EQ(placed, 1);
  CDlgRadiatorOr::ModuleRadiator() = saved;
}

TEST_F(SchemeGeneratorTest, SelectionByCtrlShiftAndRectangleMovedAsAGroup) {
  CHostedScheme s(NetHeating, 2, 1);
  tSymbolList& side = s.filer.GetStorey(0).GetStrang(0).Sides[0].Symbols;
  for (int i = 0; i < 6; ++i) side.Append(Symbol(i % 2 ? L"H_PUMPE" : L"H_701"));
  ASSERT_NE(Open(s.filer), nullptr);
  const int left = editor->m_nStrangColumn - 1;
  auto press = [&](int id) {
    CString why;
    ASSERT_TRUE(AfxUser::Press(editor, id, &why)) << why.ToUtf8();
  };
  // Shift from Id 2 to Id 5 selects 2 to 5; on another side nothing more.
  AfxSetKeyState(VK_SHIFT, true);
  press(CellId(0, left - 2));
  press(CellId(0, left - 5));
  press(CellId(0, editor->m_nStrangColumn + 1));
  AfxSetKeyState(VK_SHIFT, false);
  ASSERT_EQ(editor->Selection().size(), 4u);
  EXPECT_EQ(editor->Selection().back().Id, 5);
  // Ctrl takes one out again.
  AfxSetKeyState(VK_CONTROL, true);
  press(CellId(0, left - 3));
  AfxSetKeyState(VK_CONTROL, false);
  EXPECT_EQ(editor->Selection().size(), 3u);
  // In a heating scheme a selection dropped on another storey stays.
  const CString before = Text(s.filer);
  editor->SendMessage(kMsgDropSymbol, MAKEWPARAM(CellId(0, left - 2), CellId(1, left)), 1);
  EXPECT_EQ(Text(s.filer), before);
  // Dropped on Id 0 of its storey: moved there as a group (2, 4, 5 -> 0, 1, 2).
  editor->SendMessage(kMsgDropSymbol, MAKEWPARAM(CellId(0, left - 2), CellId(0, left)), 1);
  EXPECT_EQ(side[0].BlockName, L"H_701");
  EXPECT_EQ(side[1].BlockName, L"H_701");
  EXPECT_EQ(side[2].BlockName, L"H_PUMPE");
  EXPECT_EQ(editor->Selection().size(), 3u);
  EXPECT_EQ(editor->Selection().front().Id, 0);
  // A rectangle over the cells of Ids 0 and 1 replaces the selection.
  const CRect a = editor->GetCellRect(0, left), b = editor->GetCellRect(0, left - 1);
  const CPoint start(a.right + 1, a.bottom + 2), end(b.left + 5, b.top + 5);
  editor->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(start.x, start.y));
  editor->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(end.x, end.y));
  editor->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(end.x, end.y));
  ASSERT_EQ(editor->Selection().size(), 2u);
  EXPECT_EQ(editor->GetSymbolButton(editor->Selection()[0])->GetColor(), RGB(192, 213, 242));
}

TEST_F(SchemeGeneratorTest, AThreePixelDragIsAClickAFourPixelDragIsADrag) {
  CHostedScheme s(NetHeating, 2, 1);
  s.filer.GetStorey(0).GetStrang(0).Sides[0].Symbols.Append(Symbol(L"H_701"));
  ASSERT_NE(Open(s.filer), nullptr);
  const int left = editor->m_nStrangColumn - 1;
  CWnd* cell = editor->GetCellButton(0, left);
  const CPoint start = Middle(cell);
  // 3 pixels: no drag (the button stays a button to click).
  ASSERT_TRUE(AfxUser::MouseButton(WM_LBUTTONDOWN, start));
  ASSERT_TRUE(AfxUser::MouseMove(CPoint(start.x + 3, start.y)));
  ASSERT_TRUE(AfxUser::MouseButton(WM_LBUTTONUP, CPoint(start.x + 3, start.y)));
  EXPECT_FALSE(static_cast<CSgSymbolButton*>(cell)->IsDragging());
  EXPECT_EQ(CWnd::GetCapture(), nullptr);
  EXPECT_EQ(s.filer.GetStorey(0).GetStrang(0).Sides[0].GetSymbolCount(), 1);
  EXPECT_EQ(editor->History().UndoCount(), 0);
  // 4 pixels and on into storey 1: moved.
  ASSERT_TRUE(AfxUser::MouseButton(WM_LBUTTONDOWN, start));
  ASSERT_TRUE(AfxUser::MouseMove(CPoint(start.x, start.y - 4)));
  const CPoint to = Middle(editor->GetCellButton(1, left));
  ASSERT_TRUE(AfxUser::MouseMove(to));
  ASSERT_TRUE(AfxUser::MouseButton(WM_LBUTTONUP, to));
  EXPECT_EQ(s.filer.GetStorey(0).GetStrang(0).Sides[0].GetSymbolCount(), 0);
  EXPECT_EQ(s.filer.GetStorey(1).GetStrang(0).Sides[0].GetSymbolCount(), 1);
}

TEST_F(SchemeGeneratorTest, LoopModesAndUsageUnitsOfADrinkingWaterConsumer) {
  CKdUiModule::GetImplPtr()->SetHostModule(&host, NetSanitary);
  CString standards, user;
  CSymbolFileManager::GetInstance()->GetSymbolDirsForTrade(L"S", standards, user, 0);
  const fs::path file = fs::path(AfxNativePath(standards)) / "Generator_Sanitary" / "Generator_Sanitary.inf";
  WriteFile(file,
            "Root { Pages { Page { DisplayName = \"EN 806\";\n"
            " Symbol { BlockName = \"S_WT\"; AttrTags = \"TWK:TWW\"; DisplayName = \"Waschtisch\"; } } } }\n");
  ASSERT_TRUE(CSymbolFileManager::GetInstance()->AddFile(AfxWindowsPath(file.string()), nullptr));
  CHostedScheme s(NetSanitary, 1, 1);
  s.filer.GetStrangData(0).MaxPipeType = 32;
  tSymbolList& side = s.filer.GetStorey(0).GetStrang(0).Sides[0].Symbols;
  side.Append(Symbol(L"S_WT"));
  side.Append(Symbol(L"S_WT"));
  ASSERT_NE(Open(s.filer), nullptr);
  CWnd* cell = editor->GetCellButton(0, editor->m_nStrangColumn - 1);
  // Cold water's loop mode toggled between its effective states, -1 where
  // the state is the scheme's default.
  struct Case {
    int loopConnection;
    const wchar_t* entry;
    int after;
  };
  for (const Case& c : {Case{1, L"Durchschleifen KW", 0}, Case{1, L"Durchschleifen KW (deaktiviert)", -1},
                        Case{0, L"Durchschleifen KW", 1}, Case{0, L"Durchschleifen KW (aktiviert)", -1}}) {
    s.filer.Settings.LoopConnection = c.loopConnection;
    driver.ChooseMenuItem(c.entry);
    RightClick(cell);
    EXPECT_EQ(side[0].LoopMode[0], c.after) << CString(c.entry).ToUtf8();
    EXPECT_EQ(side[0].LoopMode[1], -1);
  }
  // A usage unit for the clicked symbol and the selected one.
  AfxSetKeyState(VK_CONTROL, true);
  CString why;
  ASSERT_TRUE(AfxUser::Press(editor, editor->GetCellButton(0, editor->m_nStrangColumn - 2)->GetDlgCtrlID(), &why));
  AfxSetKeyState(VK_CONTROL, false);
  driver.ChooseMenuItem(L"Nutzungseinheit anlegen...").In(kInputBoxTemplate).Press(IDOK);
  RightClick(cell);
  ASSERT_EQ(s.filer.UsageUnits.GetSize(), 1);
  EXPECT_EQ(s.filer.UsageUnits[0].Id, 1);
  EXPECT_EQ(s.filer.UsageUnits[0].Name, L"Nutzungseinheit 1");
  EXPECT_EQ(side[0].ConsumUnitId, 1);
  EXPECT_EQ(side[1].ConsumUnitId, 1);
  EXPECT_TRUE(editor->Selection().empty());
  EXPECT_EQ(static_cast<CSgSymbolButton*>(cell)->GetColor(), RGB(128, 255, 255));  // unit 1 mod 4
  driver.ChooseMenuItem(L"Nutzungseinheit löschen");
  RightClick(cell);
  EXPECT_EQ(s.filer.UsageUnits.GetSize(), 0);
  EXPECT_EQ(driver.Remaining(), 0u);
}

TEST_F(SchemeGeneratorTest, TheOwnSymbolFileLosesASymbolThroughItsMenu) {
  // The scheme's own file lies below the library's data folder; the trade's
  // palette names it (as a list file does).
  const fs::path file = fs::path(AfxNativePath(kdui::App().Get(7))) / "Eigene.inf";
  WriteFile(file,
            "Root { Pages { Page { DisplayName = \"Eigene\";\n"
            " Symbol { BlockName = \"H_PUMPE\"; }\n Symbol { BlockName = \"H_WMZ\"; HideButton = \"\"; } } } }\n");
  CSymbolFileManager* manager = CSymbolFileManager::GetInstance();
  ASSERT_EQ(manager->files.size(), 1u);
  ASSERT_TRUE(manager->AddFile(AfxWindowsPath(file.string()), manager->files.begin()->second.get()));
  CHostedScheme s(NetHeating, 1, 1);
  ASSERT_NE(Open(s.filer), nullptr);
  CDlgSgSymbols* palette = editor->GetPalette();
  ASSERT_NE(palette->GetOwnFile(), nullptr);
  // The palette's page and the own page after it; a hidden button stays hidden.
  ASSERT_NE(PaletteButton(L"H_PUMPE"), nullptr);
  EXPECT_FALSE(PaletteButton(L"H_WMZ")->IsWindowVisible());
  EXPECT_TRUE(PaletteButton(L"H_701")->IsWindowVisible());
  // Symbols of other pages offer no "Entfernen" (the driver fails on any
  // menu it is not told of).
  palette->ShowButtonMenu(PaletteButton(L"H_701")->GetDlgCtrlID() - CDlgSgSymbols::kFirstButtonId);
  driver.ChooseMenuItem(L"Entfernen");
  palette->ShowButtonMenu(PaletteButton(L"H_PUMPE")->GetDlgCtrlID() - CDlgSgSymbols::kFirstButtonId);
  EXPECT_EQ(driver.Remaining(), 0u);
  EXPECT_EQ(PaletteButton(L"H_PUMPE"), nullptr);
  std::ifstream in(file);
  std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  saved.erase(std::remove(saved.begin(), saved.end(), '\0'), saved.end());  // UTF-16 as it is written
  EXPECT_EQ(saved.find("H_PUMPE"), std::string::npos);
  EXPECT_NE(saved.find("H_WMZ"), std::string::npos);
}

TEST_F(SchemeGeneratorTest, SavedToAFileAndLoadedBack) {
  CHostedScheme s(NetHeating, 2, 1);
  s.filer.GetStorey(1).GetStrang(0).Sides[1].Symbols.Append(Symbol(L"H_PUMPE"));
  ASSERT_NE(Open(s.filer), nullptr);
  const std::string path = (root / "Haus_HZ.scheme").string();
  driver.PickFile(CString(path.c_str()));
  Command(IDC_SG_SAVE);
  ASSERT_TRUE(fs::exists(path));
  // A folder that does not exist: said, nothing else.
  driver.PickFile(CString((root / "fehlt" / "x.scheme").string().c_str()))
      .Answer(IDOK, L"Datei konnte nicht gespeichert werden.");
  Command(IDC_SG_SAVE);
  EXPECT_EQ(driver.Remaining(), 0u);
  // Cancelled: nothing written.
  driver.CancelFile();
  Command(IDC_SG_SAVE);
  editor->DestroyWindow();
  delete editor;
  editor = nullptr;

  CHostedScheme other(NetHeating);
  ASSERT_NE(Open(other.filer), nullptr);
  driver.PickFile(CString(path.c_str()));
  Command(IDC_SG_LOAD);
  EXPECT_EQ(Text(other.filer), Text(s.filer));
  EXPECT_EQ(editor->m_nCurStrang, 0);
  EXPECT_EQ(other.filer.IsModified(), 1);
  // A file of no scheme: the reader's reason, the scheme as it was.
  WriteFile(root / "kaputt.scheme", "kein Schema");
  const CString before = Text(other.filer);
  driver.PickFile(CString((root / "kaputt.scheme").string().c_str())).Answer(IDOK);
  Command(IDC_SG_LOAD);
  EXPECT_EQ(Text(other.filer), before);
  EXPECT_EQ(driver.Remaining(), 0u);
}

TEST_F(SchemeGeneratorTest, ARadiatorMovedToARiserOfOtherTemperaturesIsWarnedOfUntilSwitchedOff) {
  CHostedScheme s(NetHeating, 1, 2);
  s.filer.GetStorey(0).GetStrang(0).Sides[0].Symbols.Append(Symbol(L"Radiator1", 7));
  s.filer.GetStrangData(1).Name = L"anders";
  ASSERT_NE(Open(s.filer), nullptr);
  const int left = editor->m_nStrangColumn - 1;
  auto move = [&](int from, int to) {
    editor->SelectStrang(from);
    editor->SendMessage(kMsgDropSymbol, MAKEWPARAM(CellId(0, left), StrangButtonId(to)), 0);
  };
  // Only the names differ: no warning (the driver fails on any message).
  move(0, 1);
  EXPECT_EQ(host.riserLinks, (std::vector<std::pair<int, int>>{{7, 1}}));
  ASSERT_EQ(s.filer.GetStorey(0).GetStrang(1).Sides[0].GetSymbolCount(), 1);
  // Other design temperatures: warned; the second button switches it off.
  s.filer.GetStrangData(0).VLTemp = 70;
  driver.Answer(IDNO, L"abweichenden Strangtemperaturen");
  move(1, 0);
  EXPECT_EQ(driver.Remaining(), 0u);
  move(0, 1);
  EXPECT_EQ(host.riserLinks.size(), 3u);
  EXPECT_EQ(s.filer.GetStorey(0).GetStrang(1).Sides[0].Symbols[0].Pin, 7);
}

TEST_F(SchemeGeneratorTest, PaletteButtonsShowTheirPagesPictures) {
  CHostedScheme s(NetHeating, 1, 1);
  ASSERT_NE(Open(s.filer), nullptr);
  // "SlideName" names a bitmap: shown as a bitmap; without it the block's
  // slide (".sld") is looked for.
  EXPECT_GE(PaletteButton(L"H_701")->GetBitmapFile().Find(L"Generator_Heating\\Slides\\H_701.bmp"), 0)
      << PaletteButton(L"H_701")->GetBitmapFile().ToUtf8();
  EXPECT_TRUE(PaletteButton(L"Radiator1")->GetBitmapFile().IsEmpty());
  EXPECT_GE(PaletteButton(L"Radiator1")->slideFile.Find(L"Radiator1.sld"), 0);
  EXPECT_EQ(editor->GetPalette()->GetTooltip(UINT(PaletteButton(L"H_701")->GetDlgCtrlID())), L"Ventil");
  // The page change is the scheme's palette page.
  editor->SendMessage(CDlgSymbolToolbarBase::kPageMessage, 0, 0);
  EXPECT_EQ(s.filer.Settings.PageInd, 0);
  // The highlight of a pipe-section dialog: drawn and taken away again.
  tSymbolPos pos;
  pos.StoreyInd = 0;
  pos.StrangInd = 0;
  pos.Side = 0;
  pos.Id = 0;
  CDlgSchemeGenerator::SetCurrentSection(pos, 1);
  EXPECT_EQ(editor->SendMessage(kSgMsgHighlightSection, 0, 0), 1);
  EXPECT_EQ(editor->SendMessage(kSgMsgEndHighlight, 0, 0), 1);
  CDlgSchemeGenerator::SetCurrentSection(tSymbolPos(), 1);
}

TEST_F(SchemeGeneratorTest, DrawingGoesThroughTheModuleObjectAndEndsOnTheDriversTime) {
  CHostedScheme s(NetHeating, 1, 1);
  s.filer.GetStorey(0).Height = 3000;
  s.filer.GetStorey(0).GetStrang(0).Sides[0].Symbols.Append(Symbol(L"H_701"));
  // A lone valve, drawn by the engine's plain drawing (the heating drawing
  // asks for a heat generator).
  s.filer.SetDrawing(new CSgDrawingPlain(&s.filer));
  ASSERT_NE(Open(s.filer), nullptr);
  // The draw command draws the scheme into the working drawing: the valve's
  // block beside its riser, and the stored extents of the heating scheme.
  Command(IDC_SG_DRAW);
  EXPECT_TRUE(driver.Messages().empty());
  AcDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(acdbOpenObject(ms, drawing.db()->modelSpaceId(), AcDb::kForRead), Acad::eOk);
  AcDbBlockTableRecordIterator* it = nullptr;
  ms->newIterator(it);
  int valves = 0;
  for (; !it->done(); it->step()) {
    AcDbObjectId id;
    it->getEntityId(id);
    valves += getBlockname(id) == L"H_701";
  }
  delete it;
  ms->close();
  EXPECT_EQ(valves, 1);
  tSchemeExtents stored;
  EXPECT_TRUE(LoadSchemeExtents(NetHeating, stored));
  // A drawing unit of 0 is refused with the engine's reason; the riser cell
  // is marked on the driver's time.
  VEXAROVARS().make_set(L"ZEICHNUNGSEINHEIT", 0.0, VST_DRAWING);
  driver.Answer(IDOK, L"Zeichnungseinheit");
  const ULONGLONG start = AfxGetVirtualTime();
  Command(IDC_SG_DRAW);
  EXPECT_LE(AfxGetVirtualTime() - start, 5000u);
  ASSERT_EQ(driver.Messages().size(), 1u);
  // Enter and Escape never close the window.
  editor->SendMessage(WM_COMMAND, IDOK, 0);
  editor->SendMessage(WM_COMMAND, IDCANCEL, 0);
  EXPECT_TRUE(::IsWindow(editor->GetSafeHwnd()));
}

TEST_F(SchemeGeneratorTest, HoverHighlightsTheLinkUnderTheMouse) {
  CHostedScheme s(NetHeating, 2, 2);
  s.filer.GetStorey(1).GetStrang(0).Sides[0].Symbols.Append(Symbol(L"H_701"));
  ASSERT_NE(Open(s.filer), nullptr);
  tSymbolPos pos;
  pos.StoreyInd = 1;
  pos.StrangInd = 0;
  pos.Side = 0;
  pos.Id = 0;
  tSgSegment a, b;
  ASSERT_TRUE(editor->GetSymbolSegments(pos, a, b));
  // Segment A runs along the link line to the symbol's column, B drops
  // from the cell onto it.
  const CRect cell = editor->GetCellRect(1, editor->m_nStrangColumn - 1);
  EXPECT_EQ(a.y1, cell.bottom - 1 + 20);
  EXPECT_EQ(a.x2, (cell.left + cell.right) / 2);
  EXPECT_EQ(b.x1, a.x2);
  EXPECT_EQ(b.y1, cell.bottom);
  auto move = [&](int x, int y) { editor->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(x, y)); };
  move((a.x1 + a.x2) / 2, a.y1 + 2);
  EXPECT_EQ(editor->m_posHot, pos);
  move((a.x1 + a.x2) / 2, a.y1 + 3);
  EXPECT_FALSE(editor->m_posHot.IsValid());
  // The right riser link beside the riser name, then a storey's riser line.
  const tSgSegment link = editor->LinkLine(1);
  ASSERT_FALSE(link.IsZero());
  move((link.x1 + link.x2) / 2, link.y1);
  EXPECT_EQ(editor->m_nHotLink, 1);
  EXPECT_TRUE(editor->LinkLine(0).IsZero());  // riser 1 has no left neighbour
  const tSgSegment line = editor->GetStoreyLine(1);
  move(line.x1, (line.y1 + line.y2) / 2);
  EXPECT_EQ(editor->m_nHotLink, -1);
  EXPECT_EQ(editor->m_nHotStorey, 1);
  move(line.x1, line.y1);  // the end point is no hit
  EXPECT_EQ(editor->m_nHotStorey, -1);
}

TEST_F(SchemeGeneratorTest, ComponentDataAreEditedOnATemporaryObjectOrAChosenSubElement) {
  auto* block = new AcDbBlockTableRecord;
  block->setName(L"H_PUMPE");
  ASSERT_FALSE(BlockDefEinfuegen(block, drawing.db()).isNull());
  CHostedScheme s(NetHeating, 1, 1);
  tSymbolList& side = s.filer.GetStorey(0).GetStrang(0).Sides[0].Symbols;
  side.Append(Symbol(L"H_PUMPE"));
  side.Append(Symbol(L"H_PUFFERSPEICHER"));
  side[1].AddSubElement(Symbol(L"H_PUMPE"));
  side[1].AddSubElement(Symbol(L"H_WMZ"));
  ASSERT_NE(Open(s.filer), nullptr);
  const int left = editor->m_nStrangColumn - 1;
  // The symbol alone: drawn as a temporary object for the network module,
  // which gets its handle, and erased again.
  net.saves = false;
  driver.ChooseMenuItem(L"Bauteildaten...");
  RightClick(editor->GetCellButton(0, left));
  EXPECT_FALSE(net.edited.IsEmpty());
  const AcDbObjectId temporary = ToObjectId(net.edited);
  AcDbObject* object = nullptr;
  ASSERT_EQ(acdbOpenObject(object, temporary, AcDb::kForRead, true), Acad::eOk);
  EXPECT_TRUE(object->isErased());
  object->close();
  EXPECT_TRUE(side[0].Draw.ObjectId.isNull());
  // A composite symbol: its sub-elements are offered, the chosen one edited.
  net.edited = L"-";
  driver.ChooseMenuItem(L"Bauteildaten...").ChooseMenuItem(L"H_WMZ ...");
  RightClick(editor->GetCellButton(0, left - 1));
  EXPECT_EQ(net.edited, L"-");  // the sub-element has no drawn object: nothing to edit
  EXPECT_EQ(driver.Remaining(), 0u);
  EXPECT_EQ(s.filer.IsModified(), 0);
}

// A dialog's picture for review: written while the dialog is open and read back by PIL
// (its width and height in pixels).
std::string DialogPicture(CWnd& dlg, const fs::path& folder, const char* name) {
  const std::string png = (folder / name).string();
  CString why;
  if (!AfxSaveWindowPicture(&dlg, CString(png.c_str()), &why)) return "not written: " + std::string(why.ToUtf8());
  std::string out;
  pagereaders::run(std::string(pagereaders::kPython) + " -c " +
                       pagereaders::quote("import sys\nfrom PIL import Image\nim = Image.open(sys.argv[1])\n"
                                          "print('%dx%d' % im.size, end='')\n") +
                       " " + pagereaders::quote(png) + " 2>&1",
                   out);
  if (const char* keep = std::getenv("VX_KEEP_PICTURES"))
    fs::copy_file(png, fs::path(keep) / name, fs::copy_options::overwrite_existing);
  return out;
}

bool IsSize(const std::string& size) {
  const size_t x = size.find('x');
  return x != std::string::npos && std::atoi(size.c_str()) > 100 && std::atoi(size.c_str() + x + 1) > 50;
}

// The storey options from the storey's menu: a floor build-up above the storey height refused by
// the field, 120 mm taken; the temperature-optimised run said and the ceiling choice disabled; a
// transfer to the storey's other riser writes that riser only and leaves the scheme unmarked.
TEST_F(SchemeGeneratorTest, StoreyOptionsTakeTheBuildUpAndThePipeRun) {
  CHostedScheme s(NetHeating, 2, 2);
  for (int i = 0; i < 2; ++i) {
    s.filer.GetStorey(i).Height = 3000;
    s.filer.GetStorey(i).Bodenaufbau = 60;
  }
  ASSERT_NE(Open(s.filer), nullptr);
  s.filer.SetModified(0);
  std::string picture;
  bool ceilingEnabled = true;
  CString snapshot;
  driver.ChooseMenuItem(L"Geschossoptionen...")
      .In(IDD_SG_STOREYOPTIONS)
      .SetText(IDC_SGSO_BODENAUFBAU, L"3100")
      .Press(IDOK)
      .Answer(IDOK)
      .SetText(IDC_SGSO_BODENAUFBAU, L"120")
      .SetText(IDC_SGSO_ABHANGDECKE, L"x")
      .Press(IDOK)
      .Answer(IDOK)
      .SetText(IDC_SGSO_ABHANGDECKE, L"250")
      .Press(IDC_SGSO_PIPES_TEMPERATURE)
      .Answer(IDYES, L"Auskühlstrecke")
      .Do([&](CWnd& w) {
        ceilingEnabled = w.GetDlgItem(IDC_SGSO_ABOVE_CEILING)->IsWindowEnabled();
        snapshot = AfxSnapshot(&w);
        picture = DialogPicture(w, root, "Geschossoptionen.png");
      })
      .Press(IDOK);
  RightClick(editor->GetCellButton(0, editor->m_nStrangColumn));
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_TRUE(IsSize(picture)) << picture;
  EXPECT_FALSE(ceilingEnabled);
  EXPECT_GE(snapshot.Find(L"Gesamthöhe"), 0) << snapshot.GetString();
  int storey = -1;
  for (int i = 0; i < 2; ++i)
    if (s.filer.GetStorey(i).Bodenaufbau == 120) storey = i;
  ASSERT_GE(storey, 0);
  EXPECT_EQ(s.filer.GetStorey(storey).Abhangdecke, 250);
  EXPECT_EQ(s.filer.GetStorey(storey).Height, 3000);
  EXPECT_EQ(s.filer.GetStorey(storey).GetStrang(0).PipesPos[0], 2);
  EXPECT_EQ(s.filer.GetStorey(storey).GetStrang(1).PipesPos[0], 0);
  EXPECT_EQ(s.filer.GetStorey(1 - storey).Bodenaufbau, 60);
  EXPECT_NE(s.filer.IsModified(), 0);

  // "oben" with a transfer to the storey's risers, then OK: the other riser runs on top too; the
  // dialog's own riser was changed by the transfer as well, so nothing else is left to write.
  s.filer.GetStorey(storey).GetStrang(0).PipesPos[0] = 0;
  s.filer.SetModified(0);
  driver.ChooseMenuItem(L"Geschossoptionen...")
      .In(IDD_SG_STOREYOPTIONS)
      .Press(IDC_SGSO_PIPES_TOP)
      .Press(IDC_SGSO_TRANSFER)
      .ChooseMenuItem(L"auf alle Stränge in diesem Geschoss")
      .Press(IDOK);
  RightClick(editor->GetCellButton(0, editor->m_nStrangColumn));
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  for (int r = 0; r < 2; ++r) {
    EXPECT_EQ(s.filer.GetStorey(storey).GetStrang(r).PipesPos[0], 1) << r;
    EXPECT_EQ(s.filer.GetStorey(storey).GetStrang(r).PipesPos[1], 1) << r;
    EXPECT_EQ(s.filer.GetStorey(1 - storey).GetStrang(r).PipesPos[0], 0) << r;
  }
  EXPECT_EQ(s.filer.IsModified(), 0);
}

// The storey options beside the editor in a scheme without risers (no riser
// is current): the floor build-up of 120 mm typed for the first storey is
// the storey's, the second storey shows its own 150 (a new storey's), and
// the first shows 120 again when the form follows it back; the scheme is
// marked modified.
TEST_F(SchemeGeneratorTest, StoreyOptionsBesideTheEditorKeepTheBuildUpWithoutRisers) {
  CHostedScheme s(NetHeating, 2, 0);
  s.filer.SetModified(0);
  if (!view.GetSafeHwnd()) view.Create(nullptr);
  CDlgSgStoreyOptionsOr form(&s.filer, &view);
  ASSERT_TRUE(form.CreateModeless(&view));
  const auto buildUp = [&] {
    CString text;
    form.GetDlgItemText(IDC_SGSO_BODENAUFBAU, text);
    return text;
  };
  form.SendMessage(CDlgSgStoreyOptionsOr::kMsgSelect, 0, 0);
  form.SetDlgItemText(IDC_SGSO_BODENAUFBAU, L"120");
  EXPECT_EQ(1, form.SendMessage(CDlgSgStoreyOptionsOr::kMsgApply, 0, 0));
  EXPECT_EQ(120, s.filer.GetStorey(0).Bodenaufbau);
  EXPECT_EQ(150, s.filer.GetStorey(1).Bodenaufbau);
  EXPECT_NE(0, s.filer.IsModified());
  form.SendMessage(CDlgSgStoreyOptionsOr::kMsgSelect, 1, 0);
  EXPECT_EQ(CString(L"150"), buildUp());
  form.SendMessage(CDlgSgStoreyOptionsOr::kMsgSelect, 0, 0);
  EXPECT_EQ(CString(L"120"), buildUp());
  form.DestroyWindow();
}

namespace {

// The user's choice of an information message, as it was before the test.
class InfoMessageScope {
 public:
  explicit InfoMessageScope(const wchar_t* name) : m_name(name) {
    HKEY h = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, kdui::InfoMessagesKey(), 0, KEY_READ, &h) == ERROR_SUCCESS) {
      DWORD size = sizeof(m_value), type = 0;
      m_had = RegQueryValueEx(h, name, nullptr, &type, reinterpret_cast<BYTE*>(&m_value), &size) == ERROR_SUCCESS;
      RegCloseKey(h);
    }
    Set(false, 0);
  }
  ~InfoMessageScope() { Set(m_had, m_value); }
  InfoMessageScope(const InfoMessageScope&) = delete;
  InfoMessageScope& operator=(const InfoMessageScope&) = delete;

 private:
  void Set(bool present, DWORD value) {
    HKEY h = nullptr;
    if (RegCreateKeyEx(HKEY_CURRENT_USER, kdui::InfoMessagesKey(), 0, nullptr, 0, KEY_WRITE, nullptr, &h, nullptr) !=
        ERROR_SUCCESS)
      return;
    if (present)
      RegSetValueEx(h, m_name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value));
    else
      RegDeleteValue(h, m_name);
    RegCloseKey(h);
  }
  const wchar_t* m_name;
  bool m_had = false;
  DWORD m_value = 0;
};

}  // namespace

// The information on the temperature-optimised pipe run can be switched off: once "Hinweis nicht
// mehr anzeigen" is chosen, choosing the run again shows nothing.
TEST_F(SchemeGeneratorTest, TheTemperatureOptimisedRunsInformationCanBeSwitchedOff) {
  InfoMessageScope kept(L"PipesTempOptimized");
  CHostedScheme s(NetHeating, 2, 2);
  ASSERT_NE(Open(s.filer), nullptr);
  driver.ChooseMenuItem(L"Geschossoptionen...")
      .In(IDD_SG_STOREYOPTIONS)
      .Press(IDC_SGSO_PIPES_TEMPERATURE)
      .Answer(IDNO, L"Auskühlstrecke")
      .Press(IDC_SGSO_PIPES_BOTTOM)
      .Press(IDC_SGSO_PIPES_TEMPERATURE)
      .Press(IDCANCEL);
  RightClick(editor->GetCellButton(0, editor->m_nStrangColumn));
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_FALSE(kdui::ShowOptionalMessage(nullptr, L"PipesTempOptimized", L"-", MB_ICONINFORMATION));
}

// The heating riser's options from the riser's menu: a flow of 200 °C and a return above the
// flow refused by their fields, 55/45 °C taken with the valve, pump and filter.
TEST_F(SchemeGeneratorTest, HeatingRiserOptionsTakeTemperaturesAndValves) {
  CHostedScheme s(NetHeating, 1, 2);
  ASSERT_NE(Open(s.filer), nullptr);
  std::string picture;
  driver.ChooseMenuItem(L"Strangoptionen...")
      .In(IDD_SG_STRANGOPTIONS_HEATING)
      .SetText(IDC_SGRO_VLTEMP, L"200")
      .Press(IDOK)
      .Answer(IDOK)
      .SetText(IDC_SGRO_VLTEMP, L"55")
      .SetText(IDC_SGRO_RLTEMP, L"60")
      .Press(IDOK)
      .Answer(IDOK)
      .SetText(IDC_SGRO_RLTEMP, L"45")
      .Choose(IDC_SGRO_VALVE, L"Differenzdruckregler")
      .Choose(IDC_SGRO_PUMP, L"Rücklaufleitung")
      .Check(IDC_SGRO_FILTER)
      .Do([&](CWnd& w) { picture = DialogPicture(w, root, "Strangoptionen_Heizung.png"); })
      .Press(IDOK);
  RightClick(editor->GetDlgItem(StrangButtonId(1)));
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_TRUE(IsSize(picture)) << picture;
  const tStrangData& d = s.filer.GetStrangData(1);
  EXPECT_EQ(d.VLTemp, 55.0);
  EXPECT_EQ(d.RLTemp, 45.0);
  EXPECT_EQ(d.ValveType, 2);
  EXPECT_EQ(d.PumpMedium, 2);
  EXPECT_EQ(d.Filter, 1);
  EXPECT_EQ(s.filer.GetStrangData(0).VLTemp, tStrangData().VLTemp);
  EXPECT_NE(s.filer.IsModified(), 0);
  // Cancelled: nothing written.
  driver.ChooseMenuItem(L"Strangoptionen...")
      .In(IDD_SG_STRANGOPTIONS_HEATING)
      .SetText(IDC_SGRO_VLTEMP, L"80")
      .Press(IDCANCEL);
  RightClick(editor->GetDlgItem(StrangButtonId(1)));
  EXPECT_EQ(s.filer.GetStrangData(1).VLTemp, 55.0);
}

// The riser options of the other media: the gas shut-off valves, the sewerage service opening,
// and the drinking-water riser fed from another riser's outlet, stepped riser by riser.
TEST_F(SchemeGeneratorTest, RiserOptionsOfTheOtherMedia) {
  CHostedScheme gas(NetGas, 1, 1);
  driver.ExpectDialog(IDD_SG_STRANGOPTIONS_GAS).Press(IDC_SGRO_CUTOFF_TAE).Press(IDOK);
  EXPECT_EQ(SgShowStrangOptions(gas.filer, 0, nullptr), IDOK);
  EXPECT_EQ(gas.filer.GetStrangData(0).CutoffValveType, 2);

  CHostedScheme sewer(NetSewerage, 1, 1);
  driver.ExpectDialog(IDD_SG_STRANGOPTIONS_SEWERAGE).Check(IDC_SGRO_SERVICEOPENING).Press(IDOK);
  EXPECT_EQ(SgShowStrangOptions(sewer.filer, 0, nullptr), IDOK);
  EXPECT_EQ(sewer.filer.GetStrangData(0).ServiceOpening, 1);

  CHostedScheme water(NetSanitary, 1, 3);
  water.filer.GetStrangData(2).OutletNr = 0;
  CString shown[3];
  driver.ExpectDialog(IDD_SG_STRANGOPTIONS_SANITARY)
      .Do([&](CWnd& w) { w.GetDlgItemText(IDC_SGRO_NAME, shown[0]); })
      .Choose(IDC_SGRO_OUTLET, 0)
      .Uncheck(IDC_SGRO_WARMVALVES)
      .Press(IDC_SGRO_NEXT)
      .Do([&](CWnd& w) { w.GetDlgItemText(IDC_SGRO_NAME, shown[1]); })
      .Choose(IDC_SGRO_OUTLET, 2)
      .Press(IDC_SGRO_NEXT)
      .Do([&](CWnd& w) { w.GetDlgItemText(IDC_SGRO_NAME, shown[2]); })
      .Press(IDOK);
  EXPECT_EQ(SgShowStrangOptions(water.filer, 1, nullptr), IDOK);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(shown[0], water.filer.GetStrangData(1).Name);
  EXPECT_EQ(shown[1], water.filer.GetStrangData(2).Name);
  EXPECT_EQ(shown[2], shown[1]) << "no step beyond the last riser";
  EXPECT_EQ(water.filer.GetStrangData(1).OutletNr, 0);
  EXPECT_EQ(water.filer.GetStrangData(1).Valves[1], 0);
  EXPECT_EQ(water.filer.GetStrangData(2).OutletNr, -1) << "its own outlet is none";
  EXPECT_EQ(water.filer.GetStrangData(0).OutletNr, -1);
}

// The house connection worked by hand: 800 kPa at the tapping saddle less 20 kPa of the line and
// 65 kPa of the meter leave 715 kPa after the meter; at the meter itself 800; losses above the
// pressure 0. "Ohne" clears the pressure reducer's setting and loss, "Tolmex" restores 400 and
// 40 kPa; a text in a pressure field is refused and nothing written.
TEST_F(SchemeGeneratorTest, HouseConnectionShowsTheOperatingPressure) {
  tHouseConnectionData data;
  data.FilterReducerForm = 1;
  const tHouseConnectionData before = data;
  CString shown[3], reducer[4];
  std::string picture;
  auto read = [](CWnd& w, int id) {
    CString t;
    w.GetDlgItemText(id, t);
    return t;
  };
  driver.ExpectDialog(IDD_SG_HOUSECONNECTION)
      .Do([&](CWnd& w) {
        shown[0] = read(w, IDC_SGHC_AFTERMETER);
        picture = DialogPicture(w, root, "Hausanschluss.png");
      })
      .Press(IDC_SGHC_AT_METER)
      .Do([&](CWnd& w) { shown[1] = read(w, IDC_SGHC_AFTERMETER); })
      .Press(IDC_SGHC_AT_SADDLE)
      .SetText(IDC_SGHC_METERLOSS, L"900")
      .Press(IDC_SGHC_AT_SADDLE)
      .Do([&](CWnd& w) { shown[2] = read(w, IDC_SGHC_AFTERMETER); })
      .SetText(IDC_SGHC_METERLOSS, L"65")
      .Press(IDC_SGHC_NONE)
      .Do([&](CWnd& w) {
        reducer[0] = read(w, IDC_SGHC_REDUCERSETTING);
        reducer[1] = read(w, IDC_SGHC_REDUCERLOSS);
      })
      .Press(IDC_SGHC_TOLMEX)
      .Do([&](CWnd& w) {
        reducer[2] = read(w, IDC_SGHC_REDUCERSETTING);
        reducer[3] = read(w, IDC_SGHC_REDUCERLOSS);
      })
      .SetText(IDC_SGHC_SUPPLY, L"viel")
      .Press(IDOK)
      .Answer(IDOK)
      .Press(IDCANCEL);
  CDlgSgHouseConnection first(data, nullptr);
  EXPECT_EQ(first.DoModal(), IDCANCEL);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_TRUE(IsSize(picture)) << picture;
  EXPECT_EQ(shown[0], L"715");
  EXPECT_EQ(shown[1], L"800");
  EXPECT_EQ(shown[2], L"0");
  EXPECT_EQ(reducer[0], L"0");
  EXPECT_EQ(reducer[1], L"0");
  EXPECT_EQ(reducer[2], L"400");
  EXPECT_EQ(reducer[3], L"40");
  EXPECT_EQ(data.SupplyPressure, before.SupplyPressure);
  EXPECT_EQ(data.FilterReducerForm, 1);

  driver.ExpectDialog(IDD_SG_HOUSECONNECTION).SetText(IDC_SGHC_SUPPLY, L"650").Press(IDC_SGHC_TOLMEX).Press(IDOK);
  CDlgSgHouseConnection second(data, nullptr);
  EXPECT_EQ(second.DoModal(), IDOK);
  EXPECT_DOUBLE_EQ(data.SupplyPressure, 650000.0);
  EXPECT_EQ(data.FilterReducerForm, 0);
  EXPECT_DOUBLE_EQ(data.ReducerSetting, 400000.0);
}

// The radiator worked by hand: 1000 W at 70/55 degC gives 1000 / (4185.9 * 15) * 3600 = 57.34 kg/h
// with the water's cp at 62.5 degC, and 1000 * 50 / (62.5 - 20) * 0.0132 = 15.529; a height of 0
// is refused; with the supply equal to the return no mass flow is computed.
TEST_F(SchemeGeneratorTest, RadiatorDialogDerivesMassFlowFromTheWaterTable) {
  const tRadiatorData saved = CDlgRadiatorOr::ModuleRadiator();
  fs::create_directories(root / "VexaroKDUI" / "Calculation");
  fs::copy_file(fs::path(VX_DATA_DIR) / "VexaroKDUI" / "Calculation" / "Wasser.mdd",
                root / "VexaroKDUI" / "Calculation" / "Wasser.mdd");
  tRadiatorData& r = CDlgRadiatorOr::ModuleRadiator();
  r = tRadiatorData();
  r.Int8 = 600;
  r.Int9 = 100;
  r.Int10 = 1200;
  std::string picture;
  driver.ExpectDialog(IDD_SG_RADIATOR)
      .SetText(IDC_SGRA_OUTPUT, L"1000")
      .SetText(IDC_SGRA_HEIGHT, L"0")
      .Press(IDOK)
      .Answer(IDOK)
      .SetText(IDC_SGRA_HEIGHT, L"600")
      .Do([&](CWnd& w) { picture = DialogPicture(w, root, "Heizkoerper.png"); })
      .Press(IDOK);
  {
    CDlgRadiatorOr dlg(nullptr);
    dlg.m_supply = 70.0;
    dlg.m_return = 55.0;
    EXPECT_EQ(dlg.DoModal(), IDOK);
  }
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_TRUE(IsSize(picture)) << picture;
  EXPECT_NEAR(r.Dbl12, 1000.0 / (4185.9 * 15.0) * 3600.0, 57.34 * 0.002);
  EXPECT_NEAR(r.Dbl13, 1000.0 * 50.0 / 42.5 * 0.0132, 1e-9);
  EXPECT_EQ(r.Int3, 20);
  EXPECT_EQ(r.Int4, 1000);
  EXPECT_EQ(CString(r.Text14), L"MNU");

  const double flow = r.Dbl12;
  driver.ExpectDialog(IDD_SG_RADIATOR).SetText(IDC_SGRA_OUTPUT, L"2000").Press(IDOK);
  {
    CDlgRadiatorOr dlg(nullptr);
    dlg.m_supply = dlg.m_return = 60.0;
    EXPECT_EQ(dlg.DoModal(), IDOK);
  }
  EXPECT_EQ(r.Dbl12, flow);
  EXPECT_EQ(r.Int4, 2000);
  r = saved;
}

// A network module that hands out a pipe-material choice.
class CMaterialNetModule : public CTestNetModule {
 public:
  bool getRohrsysteme(int& rigid, int& flexible, CString& systems, CString& deactivated) override {
    rigid = 1;
    flexible = 0;
    systems = L"A#H#S1#T1#C|A#H#S2#T2#C";
    deactivated = L"A#H#S2#T2#C";
    return true;
  }
  bool getRohrsystemName(bool, int index, CString& name) override {
    name.Format(L"Kupfer %d", index);
    return true;
  }
  // 15, 20 for heating (usage flag 1), 25 for drinking water (2), 32 for no medium (0).
  bool getRohrDimensionen(bool, int, CSDimArray& dims) override {
    static SDim sizes[4];
    const int dn[] = {15, 20, 25, 32};
    const uint32_t flags[] = {1, 1, 2, 0};
    for (int i = 0; i < 4; ++i) {
      sizes[i].DN = dn[i];
      sizes[i].flags = flags[i];
      dims.Add(&sizes[i]);
    }
    return true;
  }
};

// The entries of a combo box of the dialog, in order.
std::vector<CString> ComboEntries(CWnd& dialog, UINT id) {
  std::vector<CString> entries;
  auto* box = static_cast<CComboBox*>(dialog.GetDlgItem(id));
  for (int i = 0; box && i < box->GetCount(); ++i) {
    CString text;
    box->GetLBText(i, text);
    entries.push_back(text);
  }
  return entries;
}

// The scheme options from the editor's options command: a symbol distance of 0.3 m and a label
// height of 2.5 stored and written with the scheme; unchecking the consumer labels makes the floor
// height read-only at once; the pipe materials come from the network module; out-of-range values
// become the defaults; an apply without change leaves the scheme unmarked.
TEST_F(SchemeGeneratorTest, SchemeOptionsStoreSpacingLabelsAndMaterials) {
  CHostedScheme s(NetHeating, 1, 1);
  CMaterialNetModule materials;
  host.SetNetModulePtr(&materials);
  ASSERT_NE(Open(s.filer), nullptr);
  s.filer.SetModified(0);
  bool readOnly = false;
  std::string picture;
  driver.ExpectDialog(IDD_SG_OPTIONS_HEATING)
      .SetText(IDC_SGOP_SYMBOLDIST, L"0.3")
      .SetText(IDC_SGOP_TEXTHEIGHT, L"2.5")
      .Press(IDC_SGOP_SYMBOLLABELS)
      .Do([&](CWnd& w) {
        readOnly = (w.GetDlgItem(IDC_SGOP_LABELFLOOR)->GetStyle() & ES_READONLY) != 0;
        picture = DialogPicture(w, root, "Schemaoptionen.png");
      })
      .Press(IDC_SGOP_PIPEMATERIAL)
      .Press(IDOK);
  Command(IDC_SG_OPTIONS);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_TRUE(IsSize(picture)) << picture;
  EXPECT_TRUE(readOnly);
  const tSchemeSettings& set = s.filer.Settings;
  EXPECT_DOUBLE_EQ(set.SymbolDist, 0.3);
  EXPECT_DOUBLE_EQ(set.LabelTextHeight, 2.5);
  EXPECT_EQ(set.MatIndStarr, 1);
  EXPECT_EQ(set.MaterialList, L"A#H#S1#T1#C|A#H#S2#T2#C");
  EXPECT_EQ(set.DeactivatedList, L"A#H#S2#T2#C");
  EXPECT_NE(s.filer.IsModified(), 0);
  const CString text = Text(s.filer);
  EXPECT_GE(text.Find(L"SymbolDist = \"0.300000\""), 0) << text.GetString();
  EXPECT_GE(text.Find(L"LabelTextHeight = \"2.500000\""), 0) << text.GetString();

  // Out of range: 0.04 m and 25 mm give the defaults 0.6 and 2.0.
  driver.ExpectDialog(IDD_SG_OPTIONS_HEATING)
      .SetText(IDC_SGOP_SYMBOLDIST, L"0.04")
      .SetText(IDC_SGOP_TEXTHEIGHT, L"25")
      .Press(IDOK);
  Command(IDC_SG_OPTIONS);
  EXPECT_DOUBLE_EQ(s.filer.Settings.SymbolDist, 0.6);
  EXPECT_DOUBLE_EQ(s.filer.Settings.LabelTextHeight, 2.0);

  // No change: not marked.
  s.filer.SetModified(0);
  driver.ExpectDialog(IDD_SG_OPTIONS_HEATING).Press(IDOK);
  Command(IDC_SG_OPTIONS);
  EXPECT_EQ(s.filer.IsModified(), 0);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  host.SetNetModulePtr(&net);
}

// The catalogue selection: OK without an entry keeps the dialog open; the scheme's other media have
// their own forms (sewerage: the branch and the sewer connection).
TEST_F(SchemeGeneratorTest, CatalogueSelectionAndTheSewerageOptions) {
  tSchemeSettings settings;
  driver.ExpectDialog(IDD_SG_CATALOGSELECTION).Press(IDOK).Press(IDCANCEL);
  {
    CDlgSgCatalogSelection dlg(NetHeating, settings, nullptr);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.m_changed, 0);
  }
  CHostedScheme sewer(NetSewerage, 1, 1);
  sewer.filer.SetModified(0);
  driver.ExpectDialog(IDD_SG_OPTIONS_SEWERAGE)
      .Press(IDC_SGOP_SEWER_DOUBLE)
      .Press(IDC_SGOP_SEWERCONN_CEILING)
      .Press(IDOK);
  EXPECT_EQ(SgShowSchemeOptions(sewer.filer, nullptr), IDOK);
  EXPECT_EQ(sewer.filer.Settings.SewerBranch, 1);
  EXPECT_EQ(sewer.filer.Settings.SewerConnPos, 1);
  EXPECT_NE(sewer.filer.IsModified(), 0);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
}

// A riser's run through a storey from the riser cell's menu: the length "0" stores a run of zero
// length (0.0001) and shows "0" again, DN 20 fixed from the material's sizes; an untouched empty
// run is not written.
TEST_F(SchemeGeneratorTest, RiserRunDialogFixesLengthAndSize) {
  CHostedScheme s(NetHeating, 1, 1);
  CMaterialNetModule materials;
  host.SetNetModulePtr(&materials);
  ASSERT_NE(Open(s.filer), nullptr);
  s.filer.SetModified(0);
  CString material, shown;
  std::string picture;
  driver.ChooseMenuItem(L"Strangmaterial...")
      .In(IDD_SG_SECTION)
      .SetText(IDC_SGSE_LENGTH, L"0")
      .Press(IDC_SGSE_DEFAULTMAT)
      .Choose(IDC_SGSE_DIM0, L"20")
      .Do([&](CWnd& w) {
        w.GetDlgItemText(IDC_SGSE_MATERIALTEXT, material);
        picture = DialogPicture(w, root, "Teilstreckendaten.png");
      })
      .Press(IDOK);
  RightClick(editor->GetCellButton(0, editor->m_nStrangColumn));
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_TRUE(IsSize(picture)) << picture;
  const tSection& run = s.filer.GetStorey(0).GetStrang(0).Section;
  EXPECT_DOUBLE_EQ(run.Length, 0.0001);
  EXPECT_EQ(run.Dim[0], 20);
  EXPECT_EQ(run.UseDefaultMat, 0);
  EXPECT_EQ(material, L"Kupfer -1");
  EXPECT_NE(s.filer.IsModified(), 0);
  driver.ChooseMenuItem(L"Strangmaterial...")
      .In(IDD_SG_SECTION)
      .Do([&](CWnd& w) { w.GetDlgItemText(IDC_SGSE_LENGTH, shown); })
      .Press(IDCANCEL);
  RightClick(editor->GetCellButton(0, editor->m_nStrangColumn));
  EXPECT_EQ(shown, L"0");

  CHostedScheme empty(NetHeating, 1, 1);
  driver.ExpectDialog(IDD_SG_SECTION).Press(IDOK);
  CDlgSgSection dlg(&empty.filer, nullptr);
  dlg.m_nStorey = 0;
  dlg.m_nStrang = 0;
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.m_changed, 0);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  host.SetNetModulePtr(&net);
}

// Sizes not released for the run's medium carry a "*": in a drinking-water scheme those of no medium
// (flag 0) and of heating only (1), in a heating scheme those of no medium; a marked size is still
// chosen by its number.
TEST_F(SchemeGeneratorTest, SizesNotReleasedForTheMediumAreMarked) {
  CMaterialNetModule materials;
  CTestHeatingHost waterHost;
  waterHost.SetNetModulePtr(&materials);
  CKdUiModule::GetImplPtr()->SetHostModule(&waterHost, NetSanitary);
  host.SetNetModulePtr(&materials);
  struct Case {
    ENetType net;
    std::vector<CString> shown;
  } cases[] = {{NetSanitary, {L"frei", L"15*", L"20*", L"25", L"32*"}},
               {NetHeating, {L"frei", L"15", L"20", L"25", L"32*"}}};
  for (const Case& c : cases) {
    CHostedScheme s(c.net, 1, 1);
    std::vector<CString> shown, second;
    driver.ExpectDialog(IDD_SG_SECTION)
        .Press(IDC_SGSE_DEFAULTMAT)
        .Do([&](CWnd& w) {
          shown = ComboEntries(w, IDC_SGSE_DIM0);
          second = ComboEntries(w, IDC_SGSE_DIM1);
        })
        .Choose(IDC_SGSE_DIM0, c.net == NetSanitary ? L"20*" : L"32*")
        .Press(IDOK);
    CDlgSgSection dlg(&s.filer, nullptr);
    dlg.m_nStorey = 0;
    dlg.m_nStrang = 0;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(shown, c.shown) << int(c.net);
    // The second box serves hot water only.
    EXPECT_EQ(second.size(), c.net == NetSanitary ? 5u : 1u);
    EXPECT_EQ(s.filer.GetStorey(0).GetStrang(0).Section.Dim[0], c.net == NetSanitary ? 20 : 32);
  }
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  host.SetNetModulePtr(&net);
}

// The last symbol of a group: its run and its drop are one pipe, so a run opened there shows the
// material of the other when that one is set, and OK hands the run's material to it. A symbol
// inside the group keeps each run's own.
TEST_F(SchemeGeneratorTest, TheLastSymbolOfAGroupSharesItsMaterialBetweenItsRuns) {
  CHostedScheme s(NetHeating, 1, 1);
  CMaterialNetModule materials;
  host.SetNetModulePtr(&materials);
  tSymbolList& left = s.filer.GetStorey(0).GetStrang(0).Sides[0].Symbols;
  left.Append(Symbol(L"Radiator0"));
  left.Append(Symbol(L"Radiator0"));
  left[0].Id = 0;
  left[1].Id = 1;
  for (int i = 0; i < 2; ++i) {
    left[i].Section0.Length = 2.0;
    left[i].Section1.UseDefaultMat = 0;
    left[i].Section1.MatInd = 3;
    left[i].Section1.Dim[0] = 20;
  }
  ASSERT_NE(Open(s.filer), nullptr);
  EXPECT_TRUE(editor->IsLastInGroup(tSymbolPos(0, 0, 0, 1)));
  EXPECT_FALSE(editor->IsLastInGroup(tSymbolPos(0, 0, 0, 0)));
  CString last, inner;
  int lastDefault = -1;
  driver.ExpectDialog(IDD_SG_SECTION)
      .Do([&](CWnd& w) {
        w.GetDlgItemText(IDC_SGSE_MATERIALTEXT, last);
        lastDefault = static_cast<CButton*>(w.GetDlgItem(IDC_SGSE_DEFAULTMAT))->GetCheck();
      })
      .Choose(IDC_SGSE_DIM0, L"25")
      .Press(IDOK);
  CDlgSgSection shared(&s.filer, editor);
  CDlgSchemeGenerator::SetCurrentSection(tSymbolPos(0, 0, 0, 1), 1);
  EXPECT_EQ(shared.DoModal(), IDOK);
  EXPECT_EQ(last, L"Kupfer 3");
  EXPECT_EQ(lastDefault, 0);
  EXPECT_EQ(left[1].Section0.MatInd, 3);
  EXPECT_EQ(left[1].Section0.Dim[0], 25);
  EXPECT_EQ(left[1].Section1.Dim[0], 25) << "the drop took the run's material";
  EXPECT_DOUBLE_EQ(left[1].Section1.Length, 0.0) << "only the material is shared";

  driver.ExpectDialog(IDD_SG_SECTION).Do([&](CWnd& w) { w.GetDlgItemText(IDC_SGSE_MATERIALTEXT, inner); }).Press(IDOK);
  CDlgSgSection own(&s.filer, editor);
  CDlgSchemeGenerator::SetCurrentSection(tSymbolPos(0, 0, 0, 0), 1);
  EXPECT_EQ(own.DoModal(), IDOK);
  EXPECT_EQ(inner, L"Kupfer -1");
  EXPECT_EQ(left[0].Section0.UseDefaultMat, 1);
  EXPECT_EQ(left[0].Section1.MatInd, 3);
  EXPECT_EQ(left[0].Section1.Dim[0], 20);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  CDlgSchemeGenerator::SetCurrentSection(tSymbolPos(), 1);
  host.SetNetModulePtr(&net);
}

// The sewerage form: one size box and the drainage module's pipe types, "frei" first. A choice
// stores its index and the medium, line type and vent kind the module derives from the type; on a
// vent valve's run (kind 28) the ninth type of line type 1 gets the vent kind 10.
TEST_F(SchemeGeneratorTest, TheSewerageFormTakesItsPipeTypesFromTheDrainageModule) {
  CKdNetAbwasser drainage;
  CTestHeatingHost sewerHost;
  sewerHost.SetNetModulePtr(&drainage);
  CKdUiModule::GetImplPtr()->SetHostModule(&sewerHost, NetSewerage);
  CHostedScheme s(NetSewerage, 1, 1);
  tSymbolList& right = s.filer.GetStorey(0).GetStrang(0).Sides[1].Symbols;
  right.Append(Symbol(L"S_BV"));
  right[0].Id = 0;
  ASSERT_TRUE(right[0].Is(SymSewerBV));
  struct Case {
    const wchar_t* type;
    bool onSymbol;
    int sewerage[4];
  } cases[] = {{L"T8", true, {8, 16, 1, 10}}, {L"T3", true, {3, 16, 3, 0}}, {L"T8", false, {8, 16, 1, 0}}};
  for (const Case& c : cases) {
    std::vector<CString> types;
    bool second = true, third = true;
    CString preselected;
    std::string picture = "none";
    driver.ExpectDialog(IDD_SG_SECTION_SEWERAGE)
        .Do([&](CWnd& w) {
          if (c.type == CString(L"T3")) picture = DialogPicture(w, root, "Teilstreckendaten_Abwasser.png");
          types = ComboEntries(w, IDC_SGSE_PIPETYPE);
          second = w.GetDlgItem(IDC_SGSE_DIM1) != nullptr;
          third = w.GetDlgItem(IDC_SGSE_DIM2) != nullptr;
          w.GetDlgItemText(IDC_SGSE_PIPETYPE, preselected);
        })
        .Choose(IDC_SGSE_PIPETYPE, c.type)
        .Press(IDOK);
    CDlgSgSection dlg(&s.filer, nullptr);
    if (c.onSymbol) {
      CDlgSchemeGenerator::SetCurrentSection(tSymbolPos(0, 0, 1, 0), 1);
    } else {
      dlg.m_nStorey = 0;
      dlg.m_nStrang = 0;
    }
    EXPECT_EQ(dlg.DoModal(), IDOK) << CStringA(c.type).GetString();
    ASSERT_EQ(types.size(), 10u);
    EXPECT_EQ(types[0], L"frei");
    EXPECT_EQ(types[9], L"T9");
    EXPECT_FALSE(second);
    EXPECT_FALSE(third);
    const tSection& run = c.onSymbol ? right[0].Section0 : s.filer.GetStorey(0).GetStrang(0).Section;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(run.Sewerage[i], c.sewerage[i]) << CStringA(c.type).GetString() << " " << i;
    // A run without a type shows "frei"; the second opening of the symbol's run shows the first type.
    EXPECT_EQ(preselected, c.onSymbol && c.type == CString(L"T3") ? CString(L"T8") : CString(L"frei"));
    if (c.type == CString(L"T3")) {
      EXPECT_TRUE(IsSize(picture)) << picture;
    }
  }
  // Both runs keep their type with the scheme.
  const CString text = Text(s.filer);
  EXPECT_GE(text.Find(L"Sewerage = \"3:16:3:0\""), 0) << text.GetString();
  EXPECT_GE(text.Find(L"Sewerage = \"8:16:1:0\""), 0) << text.GetString();
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  CDlgSchemeGenerator::SetCurrentSection(tSymbolPos(), 1);
}

// The small component dialogs: the hot-water tank's control valve and pump from the shared
// wordings; the gas meter's outlet tap cleared and disabled by a single-pipe meter and never
// offered for a multi meter; a consumer valve changed only when another is chosen; the water
// heater's text written back.
TEST_F(SchemeGeneratorTest, SmallComponentDialogsWriteTheirRecords) {
  tHotWaterTankData tank;
  driver.ExpectDialog(IDD_SG_HOTWATERTANK)
      .Choose(IDC_SGHW_CONTROLVALVE, L"Statisches Regulierventil")
      .Choose(IDC_SGHW_PUMP, L"Rücklaufleitung")
      .Press(IDOK);
  EXPECT_EQ(CDlgSgHotWaterTank(tank, nullptr).DoModal(), IDOK);
  EXPECT_EQ(tank.ControlValveType, 2);
  EXPECT_EQ(tank.PumpMedium, 2);

  tGasMeterData meter;
  meter.Values[0] = 1;  // two-pipe, corner form
  meter.Values[3] = 1;  // with the outlet tap
  bool enabledBefore = false, enabledAfter = true;
  driver.ExpectDialog(IDD_SG_GASMETER)
      .Do([&](CWnd& w) { enabledBefore = w.GetDlgItem(IDC_SGGM_OUTLETTAP)->IsWindowEnabled(); })
      .Press(IDC_SGGM_SINGLEPIPE)
      .Do([&](CWnd& w) { enabledAfter = w.GetDlgItem(IDC_SGGM_OUTLETTAP)->IsWindowEnabled(); })
      .Press(IDC_SGGM_TAE)
      .Press(IDOK);
  EXPECT_EQ(CDlgSgGasMeterOptions(meter, false, nullptr).DoModal(), IDOK);
  EXPECT_TRUE(enabledBefore);
  EXPECT_FALSE(enabledAfter);
  EXPECT_EQ(meter.Values[0], 0);
  EXPECT_EQ(meter.Values[1], 1);
  EXPECT_EQ(meter.Values[3], 0) << "the outlet tap went with the single-pipe meter";
  tGasMeterData multi;
  multi.Values[0] = 1;
  bool multiTap = true, multiStraight = true;
  driver.ExpectDialog(IDD_SG_GASMETER)
      .Do([&](CWnd& w) {
        multiTap = w.GetDlgItem(IDC_SGGM_OUTLETTAP)->IsWindowEnabled();
        multiStraight = w.GetDlgItem(IDC_SGGM_STRAIGHT)->IsWindowEnabled();
      })
      .Press(IDCANCEL);
  EXPECT_EQ(CDlgSgGasMeterOptions(multi, true, nullptr).DoModal(), IDCANCEL);
  EXPECT_FALSE(multiTap);
  EXPECT_FALSE(multiStraight);

  int valve = 1;
  for (const auto& [choice, changed] : {std::pair<const wchar_t*, int>{L"Absperrarmatur", 1}, {L"Absperrarmatur", 0}}) {
    driver.ExpectDialog(IDD_SG_CONSUMERVALVE).Choose(IDC_SGCV_VALVE, CString(choice)).Press(IDOK);
    CDlgConsumerArmaturesHeating dlg(valve, nullptr);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(valve, 3);
    EXPECT_EQ(dlg.m_changed, changed);
  }

  CString label = L"WE 1";
  driver.ExpectDialog(IDD_SG_WATERHEATER).SetText(IDC_SGWH_TEXT, L"WE 1\r\n300 l").Press(IDOK);
  EXPECT_EQ(CDlgSgWaterHeater(label, nullptr).DoModal(), IDOK);
  EXPECT_EQ(label, L"WE 1\r\n300 l");
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
}

// From the symbol menu: the main manifold's outlet of a riser opens that riser's manifold run, the
// floor-heating manifold its valve.
TEST_F(SchemeGeneratorTest, SymbolMenuOpensTheManifoldRunAndTheConsumerValve) {
  CHostedScheme s(NetHeating, 1, 2);
  tSymbolList& left = s.filer.GetStorey(0).GetStrang(0).Sides[0].Symbols;
  left.Append(Symbol(L"H_MainManifold"));
  left.Append(Symbol(L"FHManifold"));
  ASSERT_NE(Open(s.filer), nullptr);
  const CString outlet = CString(L"2. Abgang am Verteiler: ") + s.filer.GetStrangData(1).Name + L"...";
  driver.ChooseMenuItem(outlet).In(IDD_SG_SECTION).SetText(IDC_SGSE_LENGTH, L"3.5").Press(IDOK);
  RightClick(editor->GetCellButton(0, editor->m_nStrangColumn - 1));
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_DOUBLE_EQ(s.filer.GetStrangData(1).ManifoldSection.Length, 3.5);
  EXPECT_DOUBLE_EQ(s.filer.GetStrangData(0).ManifoldSection.Length, 0.0);

  driver.ChooseMenuItem(L"Armaturen...").In(IDD_SG_CONSUMERVALVE).Choose(IDC_SGCV_VALVE, 2).Press(IDOK);
  RightClick(editor->GetCellButton(0, editor->m_nStrangColumn - 2));
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(left[1].ValveType, 2);
}

// The modeless options beside the editor, as the module's settings view drives them: reload (2359)
// shows the scheme's settings, apply (2360) stores what the user typed; an apply without change
// marks nothing.
TEST_F(SchemeGeneratorTest, ModelessOptionsReloadAndApplyByMessage) {
  CHostedScheme s(NetGas, 1, 1);
  if (!view.GetSafeHwnd()) view.Create(nullptr);
  std::unique_ptr<CWnd> dlg(CKdUiModule::GetImplPtr()->CreateOptionsDialog(&s.filer, &view));
  ASSERT_NE(dlg, nullptr);
  s.filer.Settings.SymbolDist = 1.2;
  dlg->SendMessage(CDlgSgOptionsBase::kMsgReload, 0, 0);
  CString shown;
  dlg->GetDlgItemText(IDC_SGOP_SYMBOLDIST, shown);
  EXPECT_EQ(shown, L"1.2");
  s.filer.SetModified(0);
  dlg->SendMessage(CDlgSgOptionsBase::kMsgApply, 0, 0);
  EXPECT_EQ(s.filer.IsModified(), 0);
  // The settings view shows the dialog; the user types.
  dlg->ShowWindow(SW_SHOW);
  CString why;
  ASSERT_TRUE(AfxUser::SetText(dlg.get(), IDC_SGOP_SYMBOLDIST, L"0.45", &why)) << why.ToUtf8();
  dlg->SendMessage(CDlgSgOptionsBase::kMsgApply, 0, 0);
  EXPECT_DOUBLE_EQ(s.filer.Settings.SymbolDist, 0.45);
  EXPECT_NE(s.filer.IsModified(), 0);
  dlg->DestroyWindow();
}

// The modeless drinking-water options: the circulation valves of risers and storeys and the
// installation kind (the "none" entry without a catalogue) shown from the scheme and stored back.
TEST_F(SchemeGeneratorTest, ModelessDrinkingWaterOptionsCarryCirculationValvesAndInstallationKind) {
  CHostedScheme water(NetSanitary, 1, 1);
  if (!view.GetSafeHwnd()) view.Create(nullptr);
  std::unique_ptr<CWnd> dlg(CKdUiModule::GetImplPtr()->CreateOptionsDialog(&water.filer, &view));
  ASSERT_NE(dlg, nullptr);
  water.filer.Settings.StrangCircValveType = 1;
  water.filer.Settings.StoreyCircValveType = 0;
  dlg->SendMessage(CDlgSgOptionsBase::kMsgReload, 0, 0);
  dlg->ShowWindow(SW_SHOW);
  const CString snapshot = AfxSnapshot(dlg.get());
  for (const wchar_t* line : {L"2548", L"2705", L"2046"}) EXPECT_GE(snapshot.Find(line), 0) << line;
  EXPECT_EQ(static_cast<CButton*>(dlg->GetDlgItem(IDC_SGOP_STRANGCIRC_STATIC))->GetCheck(), BST_CHECKED);
  EXPECT_EQ(static_cast<CButton*>(dlg->GetDlgItem(IDC_SGOP_STOREYCIRC_THERMO))->GetCheck(), BST_CHECKED);
  auto* kinds = static_cast<CComboBox*>(dlg->GetDlgItem(IDC_SGOP_EINBAUART));
  ASSERT_NE(kinds, nullptr);
  EXPECT_GE(kinds->GetCount(), 1);
  EXPECT_EQ(kinds->GetCurSel(), 0);
  water.filer.SetModified(0);
  CString why;
  ASSERT_TRUE(AfxUser::SetCheck(dlg.get(), IDC_SGOP_STRANGCIRC_THERMO, BST_CHECKED, &why)) << why.ToUtf8();
  ASSERT_TRUE(AfxUser::SetCheck(dlg.get(), IDC_SGOP_STOREYCIRC_STATIC, BST_CHECKED, &why)) << why.ToUtf8();
  ASSERT_TRUE(AfxUser::ChooseIndex(dlg.get(), IDC_SGOP_EINBAUART, 0, &why)) << why.ToUtf8();
  dlg->SendMessage(CDlgSgOptionsBase::kMsgApply, 0, 0);
  EXPECT_EQ(water.filer.Settings.StrangCircValveType, 0);
  EXPECT_EQ(water.filer.Settings.StoreyCircValveType, 1);
  EXPECT_TRUE(water.filer.Settings.Einbauart.IsEmpty());
  EXPECT_NE(water.filer.IsModified(), 0);
  const std::string png = (root / "Schemaoptionen_Trinkwasser.png").string();
  ASSERT_TRUE(AfxSaveWindowPicture(dlg.get(), CString(png.c_str())));
  if (const char* keep = std::getenv("VX_KEEP_PICTURES"))
    fs::copy_file(png, fs::path(keep) / "Schemaoptionen_Trinkwasser.png", fs::copy_options::overwrite_existing);
  dlg->DestroyWindow();
}

}  // namespace

namespace {

// A click on the middle of a run drawn in the editor's grid picture.
void ClickRun(CWnd* editor, const tSgSegment& s) {
  const CPoint p((s.x1 + s.x2) / 2, (s.y1 + s.y2) / 2);
  editor->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(p.x, p.y));
  editor->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
}

}  // namespace

// A click on a symbol's run opens the pipe-run dialog on that run; "<" writes it and steps to the
// next run towards the left side's far end, and from the last symbol's run to its branch; OK
// writes the run shown. The riser modes cannot step.
TEST_F(SchemeGeneratorTest, ASymbolsRunIsEditedAndSteppedAlongTheRiser) {
  CHostedScheme s(NetHeating, 1, 1);
  tSymbolList& left = s.filer.GetStorey(0).GetStrang(0).Sides[0].Symbols;
  left.Append(Symbol(L"Radiator0"));
  left.Append(Symbol(L"Radiator0"));
  left[0].Id = 0;
  left[1].Id = 1;
  ASSERT_NE(Open(s.filer), nullptr);
  tSgSegment a0, b0, a1, b1;
  ASSERT_TRUE(editor->GetSymbolSegments(tSymbolPos(0, 0, 0, 0), a0, b0));
  ASSERT_TRUE(editor->GetSymbolSegments(tSymbolPos(0, 0, 0, 1), a1, b1));
  ASSERT_FALSE(b1.IsZero());
  CString caption0, caption1, caption2;
  driver.ExpectDialog(IDD_SG_SECTION)
      .Do([&](CWnd& w) { w.GetDlgItemText(IDC_SGSE_CAPTION, caption0); })
      .SetText(IDC_SGSE_LENGTH, L"2.5")
      .Press(IDC_SGSE_PREVIOUS)
      .Do([&](CWnd& w) { w.GetDlgItemText(IDC_SGSE_CAPTION, caption1); })
      .SetText(IDC_SGSE_LENGTH, L"1.5")
      .Press(IDC_SGSE_PREVIOUS)
      .Do([&](CWnd& w) { w.GetDlgItemText(IDC_SGSE_CAPTION, caption2); })
      .SetText(IDC_SGSE_LENGTH, L"0")
      .Press(IDOK);
  ClickRun(editor, a0);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  EXPECT_EQ(caption0, L"Für die Strecke zwischen den Heizflächen\n(ohne Stich- und Anbindeleitung)");
  EXPECT_EQ(caption1, caption0);
  EXPECT_EQ(caption2, L"Für die Strecke der Stich- und Anbindeleitung");
  EXPECT_DOUBLE_EQ(left[0].Section0.Length, 2.5);
  EXPECT_DOUBLE_EQ(left[1].Section0.Length, 1.5);
  // "0" is a run set to zero length.
  EXPECT_DOUBLE_EQ(left[1].Section1.Length, 0.0001);
  int run = -1;
  EXPECT_EQ(CDlgSchemeGenerator::GetCurrentSection(&run).Id, 1);
  EXPECT_EQ(run, 0);
  EXPECT_NE(s.filer.IsModified(), 0);
  // The far end reached on the branch: "<" finds nothing more and the position stays.
  {
    CDlgSgSection dlg(&s.filer, editor);
    EXPECT_FALSE(CDlgSchemeGenerator::GetCurrentSection().IsValid());
    CDlgSchemeGenerator::SetCurrentSection(tSymbolPos(0, 0, 0, 1), 0);
    EXPECT_FALSE(dlg.StepAlong(true));
    EXPECT_EQ(CDlgSchemeGenerator::GetCurrentSection(&run).Id, 1);
    EXPECT_EQ(run, 0);
    // ">" from the branch: back to that symbol's run.
    EXPECT_TRUE(dlg.StepAlong(false));
    EXPECT_EQ(CDlgSchemeGenerator::GetCurrentSection(&run).Id, 1);
    EXPECT_EQ(run, 1);
  }
  // The riser line of the storey: no stepping.
  bool stepping = true;
  driver.ExpectDialog(IDD_SG_SECTION)
      .Do([&](CWnd& w) { stepping = w.GetDlgItem(IDC_SGSE_PREVIOUS)->IsWindowEnabled() != FALSE; })
      .Press(IDCANCEL);
  CDlgSgSection riser(&s.filer, editor);
  riser.m_nStorey = 0;
  riser.m_nStrang = 0;
  EXPECT_EQ(riser.DoModal(), IDCANCEL);
  EXPECT_FALSE(stepping);
  CDlgSchemeGenerator::SetCurrentSection(tSymbolPos(), 1);
}

// A gas meter placed from the palette asks for its options; Cancel answers false (the drop then
// takes the symbol away), OK keeps the record. A meter of another block family asks nothing.
TEST_F(SchemeGeneratorTest, APlacedGasMeterAsksForItsOptions) {
  CHostedScheme s(NetHeating, 1, 1);
  ASSERT_NE(Open(s.filer), nullptr);
  tSymbol meter;
  meter.SetBlockName(L"GasMeter");
  ASSERT_TRUE(meter.Is(SymGasMeter));
  const tSymbolPos at(0, 0, 1, 0);
  driver.ExpectDialog(IDD_SG_GASMETER).Press(IDCANCEL);
  EXPECT_FALSE(editor->ApplyPaletteSymbol(meter, at));
  driver.ExpectDialog(IDD_SG_GASMETER).Press(IDOK);
  EXPECT_TRUE(editor->ApplyPaletteSymbol(meter, at));
  EXPECT_NE(meter.GetData<tGasMeterData>(), nullptr);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  tSymbol other;
  other.SetBlockName(L"X_GZZ_AEHDRGGS");
  ASSERT_TRUE(other.Is(SymGasMeter));
  EXPECT_TRUE(editor->ApplyPaletteSymbol(other, at));
  ASSERT_NE(other.GetData<tGasMeterData>(), nullptr);
  EXPECT_EQ(other.GetData<tGasMeterData>()->Values[0], 1);
}
