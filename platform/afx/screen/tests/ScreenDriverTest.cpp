// The screen driver on a virtual display, used as a person uses it: xdotool
// moves the mouse and types, xwd looks at the screen. The program's side
// runs on this thread (the UI thread); the hands run on another and ask the
// UI thread where things are, as eyes would find them.
#include <afx/ui/screen.h>
#include <draw2d/CairoBackend.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <thread>

#include "ScreenHands.h"
#include "XPeer.h"
#include "afx/ui/dropfiles.h"
#include "afx/ui/clipboard.h"
#include "afx/ui/dragdrop.h"
#include "afx/ui/framebars.h"
#include "afx/ui/mouse.h"
#include "afx/ui/pictures.h"
#include "native.h"

namespace {

namespace fs = std::filesystem;

xtest::VirtualDisplay& Display() {
  static xtest::VirtualDisplay display(1280, 1024);
  // The typed characters have keys of their own from the start.
  static const bool mapped = display.Ok() && xpeer::MapCharacters(display.name, "äöüÄÖÜß°");
  (void)mapped;
  return display;
}

using xtest::Hands;

constexpr UINT kListView = 120;
constexpr UINT kCheck = 101, kEdit = 102, kList = 103, kCombo = 104, kCalc = 105, kRadioA = 106, kRadioB = 107,
               kLabel = 108;

// A dialog of the kinds of controls, with what it held when it ended.
class CFormDlg : public CDialog {
 public:
  explicit CFormDlg(CWnd* pParent = nullptr) : CDialog() {
    m_pParentWnd = pParent;
    CDialogTemplate t(0, L"Berechnung Trinkwasser", 240, 160);
    t.AutoCheckBox(kCheck, L"&Warmwasser", CRect(10, 10, 120, 22), WS_TABSTOP);
    t.LText(kLabel, L"&Versorgungsdruck:", CRect(10, 30, 80, 40));
    t.EditText(kEdit, CRect(85, 28, 230, 40), WS_TABSTOP);
    t.GroupBox(0xFFFF, L"Rohrsystem", CRect(5, 45, 120, 130));
    t.ListBox(kList, CRect(10, 57, 115, 125), LBS_NOTIFY | WS_TABSTOP);
    t.ComboBox(kCombo, CRect(125, 57, 230, 120), CBS_DROPDOWNLIST | WS_TABSTOP);
    t.AutoRadioButton(kRadioA, L"Kupfer", CRect(125, 80, 230, 92), WS_GROUP | WS_TABSTOP);
    t.AutoRadioButton(kRadioB, L"Edelstahl", CRect(125, 95, 230, 107));
    t.PushButton(kCalc, L"&Berechnen", CRect(10, 138, 70, 152), WS_TABSTOP);
    t.DefPushButton(IDOK, L"OK", CRect(120, 138, 170, 152), WS_TABSTOP);
    t.PushButton(IDCANCEL, L"Abbrechen", CRect(178, 138, 230, 152), WS_TABSTOP);
    SetTemplate(t);
  }
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    auto* list = static_cast<CListBox*>(GetDlgItem(kList));
    for (const wchar_t* s : {L"Kupfer", L"Edelstahl", L"PE-X", L"Verbundrohr"}) list->AddString(s);
    auto* combo = static_cast<CComboBox*>(GetDlgItem(kCombo));
    for (const wchar_t* s : {L"DN 15", L"DN 20", L"DN 25"}) combo->AddString(s);
    combo->SetCurSel(0);
    CheckRadioButton(kRadioA, kRadioB, kRadioA);
    GotoDlgCtrl(GetDlgItem(kCheck));
    return FALSE;
  }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (LOWORD(wParam) == kCalc && HIWORD(wParam) == BN_CLICKED) {
      Keep();
      EndDialog(int(kCalc));
      return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
  }
  void OnOK() override {
    Keep();
    CDialog::OnOK();
  }
  void Keep() {
    GetDlgItemText(kEdit, text);
    checked = IsDlgButtonChecked(kCheck);
    row = static_cast<CListBox*>(GetDlgItem(kList))->GetCurSel();
    combo = static_cast<CComboBox*>(GetDlgItem(kCombo))->GetCurSel();
    radio = GetCheckedRadioButton(kRadioA, kRadioB);
  }
  CString text;
  UINT checked = 0;
  int row = -1, combo = -1, radio = 0;
};

class ScreenDriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!Display().Ok()) GTEST_SKIP() << Display().why;
    if (!xtest::HasProgram("xdotool") || !xtest::HasProgram("xwd"))
      GTEST_SKIP() << "xdotool and xwd are not installed (scripts/setup.sh installs them)";
    draw2d::InstallBackend();
    CString why;
    m_driver = CScreenDriver::Open(CString(Display().name.c_str()), &why);
    ASSERT_TRUE(m_driver) << why.ToUtf8();
    m_scope.emplace(*m_driver);
    m_dir = fs::temp_directory_path() / ("vxscreen-" + std::to_string(::getpid()));
    fs::create_directories(m_dir);
  }
  void TearDown() override {
    m_scope.reset();
    m_driver.reset();
    std::error_code ec;
    if (!m_dir.empty()) fs::remove_all(m_dir, ec);
  }
  std::unique_ptr<CScreenDriver> m_driver;
  std::optional<CUserInteractionDriverScope> m_scope;
  fs::path m_dir;
};

// What the display shows of a dialog is the model's picture of it: the same
// pixels as drawn for the screen, and the review picture (a PNG, smoothed
// lines) within a small share of pixels.
TEST_F(ScreenDriverTest, ScreenShowsTheWindowsPicture) {
  CFormDlg dlg;
  Hands hands(*m_driver, Display());
  std::vector<std::uint32_t> shot, screenPixels;
  int sw = 0, sh = 0;
  CSize size;
  const std::string png = (m_dir / "form.png").string();
  bool pictured = false;
  hands.Start([&](Hands& h) {
    HWND d = h.WaitForWindow(L"Berechnung Trinkwasser");
    if (!d) return;
    h.OnUi([&] {
      pictured = AfxSaveWindowPicture(CWnd::FromHandle(d), CString(png.c_str())) &&
                 AfxDrawWindowPixels(CWnd::FromHandle(d), screenPixels, size);
    });
    for (auto& p : screenPixels) p &= 0xFFFFFFu;
    // On a loaded machine the server may show the window before its first
    // paint has arrived: look again until the screen holds the picture.
    for (int tries = 0; tries < 50; ++tries) {
      if (Display().Screenshot(h.Native(d), shot, sw, sh) && sw == size.cx && sh == size.cy &&
          xtest::DifferentShare(shot, screenPixels, 0) == 0.0)
        break;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    h.Key("Escape");
  });
  EXPECT_EQ(IDCANCEL, dlg.DoModal());
  hands.Finish();
  ASSERT_TRUE(pictured);
  ASSERT_EQ(size.cx, sw);
  ASSERT_EQ(size.cy, sh);
  EXPECT_EQ(0.0, xtest::DifferentShare(shot, screenPixels, 0));
  CPictureData picture;
  ASSERT_TRUE(AfxReadPictureFile(CString(png.c_str()), picture));
  ASSERT_EQ(sw, picture.width);
  ASSERT_EQ(sh, picture.height);
  for (auto& p : picture.pixels) p &= 0xFFFFFFu;
  EXPECT_LT(xtest::DifferentShareNear(shot, picture.pixels, sw, sh), 0.005);
  EXPECT_LT(xtest::DifferentShareNear(picture.pixels, shot, sw, sh), 0.005);
}

// A text set before long work that holds the loop is on the display while the work runs when
// the window is put there at once: the screen taken during the work is the window's picture
// with the new text, and differs from the one before.
TEST_F(ScreenDriverTest, WindowShownNowWhileTheWorkHoldsTheLoop) {
  CFormDlg dlg;
  Hands hands(*m_driver, Display());
  std::vector<std::uint32_t> before, during, drawn;
  int w = 0, h = 0;
  bool shown = false, shotBefore = false, shotDuring = false, heldWhileLooking = false;
  hands.Start([&](Hands& hh) {
    HWND d = hh.WaitForWindow(L"Berechnung Trinkwasser");
    if (!d) return;
    const unsigned long native = hh.Native(d);  // asked now: the UI thread is held below
    shotBefore = Display().Screenshot(native, before, w, h);
    // The two threads hand over under one lock: each waits (bounded) for the other's step.
    std::mutex m;
    std::condition_variable changed;
    bool working = false, looked = false, finished = false;
    // The work on the UI thread: the label changed, the window put on the display, then the loop
    // held until the hands have looked (bounded).
    std::thread work([&] {
      hh.OnUi([&] {
        ::SetDlgItemText(d, kLabel, L"Rechnet ... bitte warten");
        shown = m_driver->ShowNow(::GetDlgItem(d, kLabel));
        CSize size;
        AfxDrawWindowPixels(CWnd::FromHandle(d), drawn, size);
        std::unique_lock<std::mutex> lock(m);
        working = true;
        changed.notify_all();
        changed.wait_for(lock, std::chrono::seconds(20), [&] { return looked; });
        finished = true;
      });
    });
    bool ready = false;
    {
      std::unique_lock<std::mutex> lock(m);
      ready = changed.wait_for(lock, std::chrono::seconds(20), [&] { return working; });
    }
    // Taken while the UI thread still holds the loop (it waits for `looked`).
    shotDuring = ready && Display().Screenshot(native, during, w, h);
    {
      std::lock_guard<std::mutex> lock(m);
      heldWhileLooking = ready && !finished;
      looked = true;
    }
    changed.notify_all();
    work.join();
    hh.Key("Escape");
  });
  EXPECT_EQ(IDCANCEL, dlg.DoModal());
  hands.Finish();
  ASSERT_TRUE(shown);
  ASSERT_TRUE(shotBefore && shotDuring);
  ASSERT_TRUE(heldWhileLooking);
  for (auto& p : drawn) p &= 0xFFFFFFu;
  ASSERT_EQ(drawn.size(), during.size());
  EXPECT_EQ(0.0, xtest::DifferentShare(during, drawn, 0));
  EXPECT_GT(xtest::DifferentShare(before, during, 0), 0.0);
}

// A tree by mouse: a click on a row's button "(+)" opens the item (its children are rows below
// it), a click on its text selects it, a double click on it closes it again; the tree's parent
// is told of each (the opening asked first).
TEST_F(ScreenDriverTest, TreeItemsOpenAndCloseByMouse) {
  constexpr UINT kTree = 130;
  class CTreeDlg : public CDialog {
   public:
    CTreeDlg() {
      CDialogTemplate t(0, L"Gebäudestruktur", 200, 140);
      t.Control(WC_TREEVIEW, kTree, L"", CRect(5, 5, 195, 115),
                WS_TABSTOP | WS_BORDER | TVS_HASBUTTONS | TVS_LINESATROOT | TVS_SHOWSELALWAYS);
      t.PushButton(IDCANCEL, L"Abbrechen", CRect(140, 120, 195, 134), WS_TABSTOP);
      SetTemplate(t);
    }
    BOOL OnInitDialog() override {
      CDialog::OnInitDialog();
      auto* tree = static_cast<CTreeCtrl*>(GetDlgItem(kTree));
      HTREEITEM building = tree->InsertItem(L"Gebäude");
      tree->InsertItem(L"Erdgeschoss", building);
      tree->InsertItem(L"Obergeschoss", building);
      return TRUE;
    }
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
      const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
      if (hdr->code == TVN_ITEMEXPANDING)
        told.push_back(reinterpret_cast<const NMTREEVIEW*>(lParam)->action == TVE_EXPAND ? "opening" : "closing");
      return CDialog::OnNotify(wParam, lParam, pResult);
    }
    std::vector<std::string> told;
  } dlg;
  Hands hands(*m_driver, Display());
  std::vector<std::vector<CString>> seen;  // the tree's lines after each step
  hands.Start([&](Hands& h) {
    HWND d = h.WaitForWindow(L"Gebäudestruktur");
    if (!d) return;
    HWND tree = nullptr;
    int top = 0, height = 0;
    CRect r;
    h.OnUi([&] {
      tree = ::GetDlgItem(d, kTree);
      afxui::ListRows(afxui::Find(tree), top, height);
      ::GetWindowRect(tree, &r);
    });
    const auto look = [&] {
      h.OnUi([&] {
        std::vector<CString> lines;
        CWnd::FromHandle(tree)->DescribeItems(lines);
        seen.push_back(lines);
      });
    };
    const int firstRow = r.top + top + height / 2;
    // The button of the first row: 2 pixels in, and half the width of "(+)".
    h.ClickAt(CPoint(r.left + 2 + afxui::Scaled(8), firstRow));
    look();
    // The text of the first row, then a double click on it.
    h.ClickAt(CPoint(r.left + afxui::Scaled(80), firstRow));
    look();
    h.Do({"mousemove", std::to_string(r.left + afxui::Scaled(80)), std::to_string(firstRow), "click", "--repeat", "2",
          "--delay", "80", "1"});
    look();
    h.Key("Escape");
  });
  EXPECT_EQ(IDCANCEL, dlg.DoModal());
  hands.Finish();
  const std::vector<std::vector<CString>> expected = {{L"- (-) Gebäude", L"  - Erdgeschoss", L"  - Obergeschoss"},
                                                      {L"* (-) Gebäude", L"  - Erdgeschoss", L"  - Obergeschoss"},
                                                      {L"* (+) Gebäude"}};
  EXPECT_EQ(expected, seen);
  EXPECT_EQ((std::vector<std::string>{"opening", "closing"}), dlg.told);
}

// By mouse: a text typed into the clicked field, a row of the list, an item
// of the combo box's list, the check box and the second radio button; OK.
TEST_F(ScreenDriverTest, MouseFillsTheForm) {
  CFormDlg dlg;
  Hands hands(*m_driver, Display());
  hands.Start([&](Hands& h) {
    HWND d = h.WaitForWindow(L"Berechnung Trinkwasser");
    if (!d) return;
    h.ClickOn(d, kEdit);
    h.Type("4,5");
    // The third row of the list: rows of 16 pixels under a 2-pixel margin.
    CRect list;
    h.OnUi([&] { ::GetWindowRect(::GetDlgItem(d, kList), &list); });
    h.ClickAt(CPoint(list.left + 20, list.top + 2 + 2 * 16 + 8));
    CRect combo;  // its field: the rectangle holds the list too
    h.OnUi([&] { ::GetWindowRect(::GetDlgItem(d, kCombo), &combo); });
    h.ClickAt(CPoint(combo.left + 20, combo.top + 10));
    HWND popup = h.WaitForWindow(CString(), L"VxPopupList", 5000);
    if (popup) {
      CRect r;
      h.OnUi([&] { ::GetWindowRect(popup, &r); });
      h.ClickAt(CPoint(r.left + 20, r.top + 2 + 2 * 20 + 10));  // "DN 25"
    }
    h.ClickOn(d, kCheck);
    h.ClickOn(d, kRadioB);
    h.ClickOn(d, IDOK);
  });
  EXPECT_EQ(IDOK, dlg.DoModal());
  hands.Finish();
  EXPECT_EQ(CString(L"4,5"), dlg.text);
  EXPECT_EQ(2, dlg.row);
  EXPECT_EQ(2, dlg.combo);
  EXPECT_EQ(UINT(BST_CHECKED), dlg.checked);
  EXPECT_EQ(int(kRadioB), dlg.radio);
}

// By keyboard only: Tab to the field, umlauts and the degree sign typed,
// Enter for the default button; Escape cancels; Alt and a mnemonic press
// the button or go to the labelled field.
TEST_F(ScreenDriverTest, KeyboardAlone) {
  {
    CFormDlg dlg;
    Hands hands(*m_driver, Display());
    hands.Start([&](Hands& h) {
      if (!h.WaitForWindow(L"Berechnung Trinkwasser")) return;
      h.Key("Tab");
      h.Type("Größe 3°");
      h.Key("space");  // on no button: a space in the field
      h.Type("ß");
      h.Key("Return");
    });
    EXPECT_EQ(IDOK, dlg.DoModal());
    hands.Finish();
    EXPECT_EQ(CString(L"Größe 3° ß"), dlg.text);
  }
  {
    CFormDlg dlg;
    Hands hands(*m_driver, Display());
    hands.Start([&](Hands& h) {
      if (!h.WaitForWindow(L"Berechnung Trinkwasser")) return;
      h.Key("Escape");
    });
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    hands.Finish();
  }
  {
    CFormDlg dlg;
    Hands hands(*m_driver, Display());
    hands.Start([&](Hands& h) {
      if (!h.WaitForWindow(L"Berechnung Trinkwasser")) return;
      h.Key("alt+v");  // the label's field
      h.Type("2");
      h.Key("alt+w");  // the check box
      h.Key("alt+b");  // the button
    });
    EXPECT_EQ(int(kCalc), dlg.DoModal());
    hands.Finish();
    EXPECT_EQ(CString(L"2"), dlg.text);
    EXPECT_EQ(UINT(BST_CHECKED), dlg.checked);
  }
  {
    // The caret keys in the field: Home, Delete, End, Backspace, Left, Shift+Left and a typed
    // letter over the selection.
    CFormDlg dlg;
    Hands hands(*m_driver, Display());
    hands.Start([&](Hands& h) {
      if (!h.WaitForWindow(L"Berechnung Trinkwasser")) return;
      h.Key("Tab");
      h.Type("Größe 3°");
      for (const char* key : {"Home", "Delete", "End", "BackSpace", "Left", "shift+Left"}) h.Key(key);
      h.Type("x");
      h.Key("Return");
    });
    EXPECT_EQ(IDOK, dlg.DoModal());
    hands.Finish();
    EXPECT_EQ(CString(L"rößex3"), dlg.text);
  }
}

// A list box and a list view of the same 30 pipe materials, above OK.
class CLongListsDlg : public CDialog {
 public:
  CLongListsDlg() : CDialog() {
    CDialogTemplate t(0, L"Rohrsysteme", 300, 160);
    t.ListBox(kList, CRect(5, 5, 145, 130), LBS_NOTIFY | WS_TABSTOP | WS_VSCROLL);
    t.ListView(kListView, CRect(150, 5, 295, 130), LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_TABSTOP);
    t.DefPushButton(IDOK, L"OK", CRect(245, 138, 295, 152), WS_TABSTOP);
    SetTemplate(t);
  }
  static std::vector<CString> Names() {
    std::vector<CString> names = {L"Kupfer", L"Kunststoff", L"Edelstahl", L"Eisen", L"PE-X"};
    for (int i = 6; i <= 30; ++i) {
      CString s;
      s.Format(L"Rohr %02d", i);
      names.push_back(s);
    }
    return names;
  }
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    auto* list = static_cast<CListBox*>(GetDlgItem(kList));
    auto* view = static_cast<CListCtrl*>(GetDlgItem(kListView));
    view->InsertColumn(0, L"Werkstoff", LVCFMT_LEFT, 200);
    int i = 0;
    for (const CString& name : Names()) {
      list->AddString(name);
      view->InsertItem(i++, name);
    }
    return TRUE;
  }
  int Current(UINT id) {
    if (id == kList) return static_cast<CListBox*>(GetDlgItem(kList))->GetCurSel();
    return static_cast<CListCtrl*>(GetDlgItem(kListView))->GetNextItem(-1, LVNI_SELECTED);
  }
};

// In a list box and a list view: Home, End and the page keys move the selection (a page: the
// rows shown, less one); letters typed in a row choose the next entry starting with them, one
// letter typed again steps to the next such entry.
TEST_F(ScreenDriverTest, ListKeysAndTypeAhead) {
  for (UINT id : {kList, kListView}) {
    CLongListsDlg dlg;
    std::vector<int> seen, expected;
    Hands hands(*m_driver, Display());
    hands.Start([&](Hands& h) {
      HWND d = h.WaitForWindow(L"Rohrsysteme");
      if (!d) return;
      int top = 0, height = 1;
      CRect client;
      h.OnUi([&] {
        afxui::ListRows(afxui::Find(::GetDlgItem(d, int(id))), top, height);
        ::GetClientRect(::GetDlgItem(d, int(id)), &client);
      });
      const int page = (int(client.Height()) - top) / height - 1;
      ASSERT_GT(page, 2);
      ASSERT_LT(page, 29);
      // The first row clicked: the list has the keyboard.
      h.ClickOn(d, int(id), 0, top + height / 2 - int(client.Height()) / 2);
      // The key, then the row it should choose (looked for until it is there).
      const auto step = [&](const std::function<void()>& act, int want) {
        act();
        int now = -2;
        for (int i = 0; i < 100; ++i) {
          h.OnUi([&] { now = dlg.Current(id); });
          if (now == want) break;
          std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        seen.push_back(now);
        expected.push_back(want);
      };
      step([] {}, 0);
      step([&] { h.Key("End"); }, 29);
      step([&] { h.Key("Home"); }, 0);
      step([&] { h.Key("Next"); }, page);
      step([&] { h.Key("Next"); }, 2 * page);
      step([&] { h.Key("Prior"); }, page);
      step([&] { h.Key("Home"); }, 0);
      step([&] { h.Type("e"); }, 2);  // "Edelstahl"
      step([&] { h.Type("e"); }, 3);  // "Eisen"
      step([&] { h.Key("End"); }, 29);
      step([&] { h.Type("kun"); }, 1);  // "Kupfer" for "k" and "ku", then "Kunststoff"
      h.Key("Return");
    });
    EXPECT_EQ(IDOK, dlg.DoModal());
    hands.Finish();
    EXPECT_EQ(seen, expected) << (id == kList ? "list box" : "list view");
  }
}

// Copy and paste with another program on the display: text copied in a field is the display's
// clipboard (and, selected, its primary selection) for the other program, UTF-8 both ways; the
// other program's clipboard is pasted with Ctrl+V and its primary selection with a middle click.
TEST_F(ScreenDriverTest, ClipboardAndPrimarySelectionWithAnotherProgram) {
  const std::string typed = "Größe 3°";
  std::string clipboard, primary;
  bool heldClipboard = false, heldPrimary = false;
  CFormDlg dlg;
  Hands hands(*m_driver, Display());
  hands.Start([&](Hands& h) {
    HWND d = h.WaitForWindow(L"Berechnung Trinkwasser");
    if (!d) return;
    h.ClickOn(d, int(kEdit));
    h.Type(typed);
    h.Key("ctrl+a");
    h.Key("ctrl+c");
    clipboard = xpeer::Read(Display().name, "CLIPBOARD");
    primary = xpeer::Read(Display().name, "PRIMARY");
    {
      xpeer::Holder other(Display().name, "CLIPBOARD", "4,5 bar ß");
      heldClipboard = other.Holds();
      h.Key("ctrl+v");  // over the selection
    }
    {
      xpeer::Holder other(Display().name, "PRIMARY", " DN 20");
      heldPrimary = other.Holds();
      h.Do({"click", "2"});  // at the caret, the end
    }
    h.Key("Return");
  });
  EXPECT_EQ(IDOK, dlg.DoModal());
  hands.Finish();
  EXPECT_EQ(clipboard, typed);
  EXPECT_EQ(primary, typed);
  EXPECT_TRUE(heldClipboard);
  EXPECT_TRUE(heldPrimary);
  EXPECT_EQ(dlg.text, CString(L"4,5 bar ß DN 20"));
}

// A frame with a button of its own, counting its clicks.
class CCountingFrame : public CWnd {
 public:
  BOOL Make() {
    if (!CreateEx(0, L"AfxWnd", L"Projekt", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(100, 100, 700, 500), nullptr, 0))
      return FALSE;
    return m_button.Create(L"Zählen", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(20, 20, 140, 50), this, 10);
  }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (LOWORD(wParam) == 10) {
      ++clicks;
      return TRUE;
    }
    return CWnd::OnCommand(wParam, lParam);
  }
  CButton m_button;
  int clicks = 0;
};

// A modal dialog over the frame blocks the frame's button; once it is gone
// the button takes clicks again; the close box of the frame closes it.
TEST_F(ScreenDriverTest, ModalDialogBlocksItsOwner) {
  CCountingFrame frame;
  ASSERT_TRUE(frame.Make());
  const HWND hFrame = frame.m_hWnd;
  {
    CFormDlg dlg(&frame);
    Hands hands(*m_driver, Display());
    hands.Start([&](Hands& h) {
      HWND d = h.WaitForWindow(L"Berechnung Trinkwasser");
      if (!d) return;
      // The dialog is centred on the frame: the button's corner stays free.
      CPoint p;
      h.OnUi([&] {
        CRect r;
        ::GetWindowRect(::GetDlgItem(hFrame, 10), &r);
        p = CPoint(r.left + 5, r.top + 5);
        CRect dr;
        ::GetWindowRect(d, &dr);
        if (dr.PtInRect(p)) p = CPoint(-1, -1);
      });
      if (p.x >= 0) h.ClickAt(p);
      h.ClickOn(d, IDCANCEL);
    });
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    hands.Finish();
    EXPECT_EQ(0, frame.clicks);
  }
  Hands hands(*m_driver, Display());
  hands.Start([&](Hands& h) {
    if (!h.WaitForWindow(L"Projekt")) return;
    h.ClickOn(hFrame, 10);
    h.ClickOn(hFrame, 10);
    // The window manager's close request (no window manager here: sent as it would).
    h.Key("alt+F4");
  });
  m_driver->RunMessageLoop(&frame);
  hands.Finish();
  EXPECT_EQ(2, frame.clicks);
  EXPECT_FALSE(::IsWindow(hFrame));
}

// A modal dialog blocks every other window of the program, not only its
// owner: a second window's button takes no click while the dialog is open
// (nor a message box's), and takes them again afterwards.
TEST_F(ScreenDriverTest, ModalDialogBlocksEveryOtherWindow) {
  CCountingFrame owner, other;
  ASSERT_TRUE(owner.Make());
  ASSERT_TRUE(other.Make());
  other.MoveWindow(900, 100, 300, 200);
  const HWND hOther = other.m_hWnd;
  bool disabledWhileOpen = false, disabledWhileAsked = false;
  {
    CFormDlg dlg(&owner);
    Hands hands(*m_driver, Display());
    hands.Start([&](Hands& h) {
      HWND d = h.WaitForWindow(L"Berechnung Trinkwasser");
      if (!d) return;
      h.OnUi([&] { disabledWhileOpen = !::IsWindowEnabled(hOther); });
      h.ClickOn(hOther, 10);
      h.ClickOn(d, IDCANCEL);
    });
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    hands.Finish();
  }
  EXPECT_TRUE(disabledWhileOpen);
  EXPECT_EQ(0, other.clicks);
  EXPECT_TRUE(::IsWindowEnabled(hOther));
  {
    Hands hands(*m_driver, Display());
    hands.Start([&](Hands& h) {
      HWND box = h.WaitForWindow(L"Frage");
      if (!box) return;
      h.OnUi([&] { disabledWhileAsked = !::IsWindowEnabled(hOther); });
      h.ClickOn(hOther, 10);
      h.ClickOn(box, IDNO);
    });
    EXPECT_EQ(IDNO, ::MessageBox(owner.m_hWnd, L"Weiter?", L"Frage", MB_YESNO | MB_ICONQUESTION));
    hands.Finish();
  }
  EXPECT_TRUE(disabledWhileAsked);
  EXPECT_EQ(0, other.clicks);
  Hands hands(*m_driver, Display());
  hands.Start([&](Hands& h) {
    if (!h.WaitForWindow(L"Projekt")) return;
    h.ClickOn(hOther, 10);
  });
  for (int i = 0; i < 20 && other.clicks == 0; ++i) m_driver->Pump(20);
  hands.Finish();
  EXPECT_EQ(1, other.clicks);
  other.DestroyWindow();
  owner.DestroyWindow();
}

// The file dialog on the screen: its list shows the files of the first
// file type, the type list below shows the others (choosing one shows its
// files), and the places above go to the home folder and back to where the
// dialog started.
TEST_F(ScreenDriverTest, FileDialogHasTypesAndPlaces) {
  fs::create_directories(m_dir / "start" / "Plaene");
  fs::create_directories(m_dir / "home");
  for (const char* name : {"Haus.dxf", "Haus.pro", "Notiz.txt"}) std::ofstream(m_dir / "start" / name) << "x";
  const char* homeBefore = std::getenv("HOME");
  const std::string savedHome = homeBefore ? homeBefore : "";
  ::setenv("HOME", (m_dir / "home").c_str(), 1);
  CFileDialog dlg(TRUE, L"dxf", nullptr, OFN_FILEMUSTEXIST,
                  L"Zeichnungen (*.dxf)|*.dxf|Projekte (*.pro)|*.pro|Alle Dateien (*.*)|*.*||");
  const CString start = CString((m_dir / "start").wstring().c_str());
  dlg.m_ofn.lpstrInitialDir = start;
  std::vector<std::string> seen;
  const auto entries = [&](Hands& h, HWND d) {
    std::string out;
    h.OnUi([&] {
      auto* list = static_cast<CListBox*>(CWnd::FromHandle(::GetDlgItem(d, 1002)));
      for (int i = 0; list && i < list->GetCount(); ++i) {
        CString t;
        list->GetText(i, t);
        out += t.ToUtf8() + " ";
      }
      CString folder;
      CWnd::FromHandle(::GetDlgItem(d, 1001))->GetWindowText(folder);
      out += "in " + fs::path(folder.GetString()).filename().string();
    });
    return out;
  };
  Hands hands(*m_driver, Display());
  hands.Start([&](Hands& h) {
    HWND d = h.WaitForWindow(L"Öffnen");
    if (!d) return;
    seen.push_back(entries(h, d));
    CRect combo;
    h.OnUi([&] { ::GetWindowRect(::GetDlgItem(d, 1007), &combo); });
    h.ClickAt(CPoint(combo.left + 20, combo.top + 10));
    HWND popup = h.WaitForWindow(CString(), L"VxPopupList", 5000);
    if (!popup) return;
    CRect r;
    h.OnUi([&] { ::GetWindowRect(popup, &r); });
    h.ClickAt(CPoint(r.left + 20, r.top + 2 + 1 * 20 + 10));  // "Projekte (*.pro)"
    seen.push_back(entries(h, d));
    h.ClickOn(d, 1005);  // the home folder
    seen.push_back(entries(h, d));
    h.ClickOn(d, 1004);  // back where it started
    seen.push_back(entries(h, d));
    h.ClickOn(d, IDCANCEL);
  });
  const INT_PTR answer = dlg.DoModal();
  hands.Finish();
  if (homeBefore)
    ::setenv("HOME", savedHome.c_str(), 1);
  else
    ::unsetenv("HOME");
  EXPECT_EQ(IDCANCEL, answer);
  ASSERT_EQ(4u, seen.size());
  EXPECT_EQ("../ Plaene/ Haus.dxf in start", seen[0]);
  EXPECT_EQ("../ Plaene/ Haus.pro in start", seen[1]);
  EXPECT_EQ("../ in home", seen[2]);
  EXPECT_EQ("../ Plaene/ Haus.pro in start", seen[3]);
}

// A frame that takes dropped files on its button only, keeping what came.
class CDropFrame : public CCountingFrame {
 public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_DROPFILES) {
      const HDROP drop = reinterpret_cast<HDROP>(wParam);
      const UINT n = DragQueryFile(drop, 0xFFFFFFFFu, nullptr, 0);
      for (UINT i = 0; i < n; ++i) {
        wchar_t path[MAX_PATH] = {};
        DragQueryFile(drop, i, path, MAX_PATH);
        dropped.push_back(path);
      }
      return 0;
    }
    return CCountingFrame::WindowProc(message, wParam, lParam);
  }
  std::vector<CString> dropped;
};

// A drop target of the program that takes files, as a copy, and closes its window then.
class CFileTarget : public COleDropTarget {
 public:
  DROPEFFECT OnDragOver(CWnd*, COleDataObject* d, DWORD, CPoint) override {
    return d->IsDataAvailable(CF_HDROP) ? DROPEFFECT_COPY : DROPEFFECT_NONE;
  }
  BOOL OnDrop(CWnd* pWnd, COleDataObject* d, DROPEFFECT, CPoint) override {
    files = d->GetFiles();
    Revoke();
    pWnd->DestroyWindow();
    return TRUE;
  }
  std::vector<CString> files;
};

// Files dragged from another program (a file manager) onto a window that takes them arrive as
// its WM_DROPFILES, or at its drop target (whose window may close on the drop), their names
// decoded; the same drag onto a window that takes none is refused.
TEST_F(ScreenDriverTest, FilesDroppedFromAnotherProgram) {
  CWnd targetWnd;
  ASSERT_TRUE(targetWnd.CreateEx(0, L"AfxWnd", L"Dateiziel", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                 CRect(900, 100, 1200, 400), nullptr, 0));
  CFileTarget fileTarget;
  ASSERT_TRUE(fileTarget.Register(&targetWnd));
  const HWND hTargetWnd = targetWnd.m_hWnd;
  xpeer::DragResult onTarget;
  CDropFrame frame;
  ASSERT_TRUE(frame.Make());
  frame.DragAcceptFiles(TRUE);
  const HWND hFrame = frame.m_hWnd;
  CFormDlg refusing;
  ASSERT_TRUE(refusing.CreateIndirect(*refusing.GetTemplate(), nullptr));
  refusing.ShowWindow(SW_SHOW);
  const HWND hForm = refusing.m_hWnd;
  bool onFrame = false, onForm = true;
  Hands hands(*m_driver, Display());
  hands.Start([&](Hands& h) {
    if (!h.WaitForWindow(L"Projekt") || !h.WaitForWindow(L"Berechnung Trinkwasser")) return;
    const std::string uris =
        "# from the file manager\r\nfile:///tmp/Projekte%20B%C3%BCro/Haus.pro\r\n"
        "file://rechner/srv/a.dxf\r\nhttp://example.org/x\r\n"
        "file:///tmp/Haus.pro%00.txt\r\nfile:///tmp/a%0Ab.dxf\r\n";  // a NUL, a line break: no paths
    CPoint inFrame, inForm;
    h.OnUi([&] {
      CRect r;
      ::GetWindowRect(hFrame, &r);
      inFrame = CPoint(r.left + 300, r.top + 300);
      ::GetWindowRect(hForm, &r);
      inForm = r.CenterPoint();
    });
    onFrame = xpeer::DropFiles(Display().name, h.Native(hFrame), inFrame.x, inFrame.y, uris);
    onForm = xpeer::DropFiles(Display().name, h.Native(hForm), inForm.x, inForm.y, uris);
    // A source that lists its one form 200 times is asked for it once.
    if (h.WaitForWindow(L"Dateiziel"))
      onTarget = xpeer::DragOnto(Display().name, h.Native(hTargetWnd), 1050, 250,
                                 std::vector<std::string>(200, "text/uri-list"), uris);
    h.OnUi([&] {
      fileTarget.Revoke();
      ::DestroyWindow(hTargetWnd);
      refusing.DestroyWindow();
      ::DestroyWindow(hFrame);
    });
  });
  m_driver->RunMessageLoop(&frame);
  hands.Finish();
  EXPECT_TRUE(onFrame);
  EXPECT_FALSE(onForm);
  EXPECT_EQ(frame.dropped, (std::vector<CString>{L"/tmp/Projekte Büro/Haus.pro", L"/srv/a.dxf"}));
  EXPECT_TRUE(onTarget.accepted);
  EXPECT_EQ(1, onTarget.requests);
  EXPECT_EQ(fileTarget.files, (std::vector<CString>{L"/tmp/Projekte Büro/Haus.pro", L"/srv/a.dxf"}));
}

// A message box and a popup menu are windows on the display, answered by a
// click.
TEST_F(ScreenDriverTest, MessageBoxAndPopupMenuAreAnsweredByClicks) {
  {
    Hands hands(*m_driver, Display());
    hands.Start([&](Hands& h) {
      HWND box = h.WaitForWindow(L"Speichern");
      if (box) h.ClickOn(box, IDNO);
    });
    EXPECT_EQ(IDNO, ::MessageBox(nullptr, L"Änderungen am Projekt speichern?", L"Speichern", MB_YESNOCANCEL));
    hands.Finish();
  }
  CMenu menu;
  ASSERT_TRUE(menu.CreatePopupMenu());
  menu.AppendMenu(MF_STRING, 201, L"&Kopieren");
  menu.AppendMenu(MF_STRING | MF_GRAYED, 202, L"&Einfügen");
  menu.AppendMenu(MF_SEPARATOR, 0, L"");
  menu.AppendMenu(MF_STRING, 203, L"&Löschen");
  {
    Hands hands(*m_driver, Display());
    hands.Start([&](Hands& h) {
      HWND popup = h.WaitForWindow(CString(), L"VxPopupList");
      if (!popup) return;
      CRect r;
      h.OnUi([&] { ::GetWindowRect(popup, &r); });
      EXPECT_EQ(CPoint(300, 200), r.TopLeft());
      h.ClickAt(CPoint(r.left + 30, r.top + 2 + 20 + 10));  // grayed: nothing
      h.ClickAt(CPoint(r.left + 30, r.top + 2 + 2 * 20 + 7 + 10));
    });
    EXPECT_EQ(203u, UINT(menu.TrackPopupMenu(TPM_RETURNCMD, 300, 200, nullptr)));
    hands.Finish();
  }
  {
    Hands hands(*m_driver, Display());
    hands.Start([&](Hands& h) {
      if (!h.WaitForWindow(CString(), L"VxPopupList")) return;
      h.Key("Down");
      h.Key("Down");  // past the grayed line
      h.Key("Return");
    });
    EXPECT_EQ(203u, UINT(menu.TrackPopupMenu(TPM_RETURNCMD, 300, 200, nullptr)));
    hands.Finish();
  }
  {
    Hands hands(*m_driver, Display());
    hands.Start([&](Hands& h) {
      if (!h.WaitForWindow(CString(), L"VxPopupList")) return;
      h.ClickAt(CPoint(900, 900));  // outside: dismissed
    });
    EXPECT_EQ(0u, UINT(menu.TrackPopupMenu(TPM_RETURNCMD, 300, 200, nullptr)));
    hands.Finish();
  }
}

}  // namespace

namespace {

// Bad input leaves the model as a user would expect it: a window asked
// larger than the screen and outside it is fitted onto it; a resize to one
// pixel stops at the smallest size; a megabyte pasted into a field with a
// limit is cut to the limit; a flood of ten thousand key presses all
// arrives; the owner of an open modal dialog refuses to close.
TEST_F(ScreenDriverTest, BadInputLeavesTheModelConsistent) {
  CCountingFrame frame;
  ASSERT_TRUE(frame.Make());
  frame.SetWindowPos(nullptr, -500, 5000, 3000, 3000, SWP_NOZORDER);
  m_driver->Pump(0);
  CRect r;
  frame.GetWindowRect(&r);
  EXPECT_EQ(CRect(0, 0, 1280, 1024), r);
  const HWND hFrame = frame.m_hWnd;
  {
    Hands hands(*m_driver, Display());
    hands.Start([&](Hands& h) {
      if (!h.WaitForWindow(L"Projekt")) return;
      Display().Do({"windowsize", std::to_string(h.Native(hFrame)), "1", "1"});
      h.Settle();
      std::vector<std::uint32_t> shot;
      int w = 0, hh = 0;
      CRect now;
      h.OnUi([&] { ::GetWindowRect(hFrame, &now); });
      EXPECT_TRUE(Display().Screenshot(h.Native(hFrame), shot, w, hh));
      EXPECT_EQ(136, now.Width());
      EXPECT_EQ(39, now.Height());
      EXPECT_EQ(CSize(now.Width(), now.Height()), CSize(w, hh));  // the display follows the model
      h.Key("alt+F4");
    });
    m_driver->RunMessageLoop(&frame);
    hands.Finish();
  }
  ASSERT_FALSE(::IsWindow(hFrame));

  CCountingFrame owner;
  ASSERT_TRUE(owner.Make());
  const HWND hOwner = owner.m_hWnd;
  struct Restore {
    CString before = AfxGetClipboardText();
    ~Restore() {
      if (before.IsEmpty())
        AfxEmptyClipboard();
      else
        AfxSetClipboardText(before);
    }
  } restore;
  AfxSetClipboardText(CString(L'x', 1 << 20));
  CFormDlg dlg(&owner);
  Hands hands(*m_driver, Display());
  hands.Start([&](Hands& h) {
    HWND d = h.WaitForWindow(L"Berechnung Trinkwasser");
    if (!d) return;
    h.OnUi([&] { ::SendDlgItemMessage(d, kEdit, EM_LIMITTEXT, 100, 0); });
    h.ClickOn(d, kEdit);
    h.Key("ctrl+v");
    int pasted = 0;
    h.OnUi([&] { pasted = ::GetWindowTextLength(::GetDlgItem(d, kEdit)); });
    EXPECT_EQ(100, pasted);
    h.OnUi([&] { ::SendDlgItemMessage(d, kEdit, EM_LIMITTEXT, 0, 0); });
    h.Key("ctrl+a");
    Display().Do({"key", "--delay", "0", "--repeat", "10000", "b"}, 120000);
    h.Settle();
    // The owner's close request while its modal dialog is open: refused.
    Display().Do({"key", "--window", std::to_string(h.Native(hOwner)), "alt+F4"});
    h.Settle();
    h.Key("Return");
  });
  EXPECT_EQ(IDOK, dlg.DoModal());
  hands.Finish();
  EXPECT_EQ(CString(L'b', 10000), dlg.text);
  EXPECT_TRUE(::IsWindow(hOwner));
  owner.DestroyWindow();
}

// What the form shows on a display of a resolution: the window's size, the
// height of its label's letters, and the row a click in the list hits.
struct FormLook {
  CSize window;
  int letters = 0;   // ink rows of the "Versorgungsdruck:" label
  int row = -1;      // the row chosen by a click 2.5 rows down the list
  bool fits = true;  // every caption fits its control
};

FormLook LookAtForm(CScreenDriver& driver) {
  FormLook look;
  CFormDlg dlg;
  Hands hands(driver, Display());
  hands.Start([&](Hands& h) {
    HWND d = h.WaitForWindow(L"Berechnung Trinkwasser");
    if (!d) return;
    CRect label, list;
    h.OnUi([&] {
      CRect r;
      ::GetWindowRect(d, &r);
      look.window = r.Size();
      ::GetWindowRect(::GetDlgItem(d, kLabel), &label);
      ::GetWindowRect(::GetDlgItem(d, kList), &list);
      // A caption is drawn in the face's extent; it must fit its control.
      CDC dc;
      if (dc.CreateTargetDC(afxui::ScreenMeasureTarget(), nullptr))
        for (int id : {int(kLabel), int(kCheck), int(kCalc), int(IDCANCEL)}) {
          CString text;
          ::GetWindowText(::GetDlgItem(d, id), text.GetBuffer(256), 256);
          text.ReleaseBuffer();
          text.Remove(L'&');
          CRect c;
          ::GetWindowRect(::GetDlgItem(d, id), &c);
          const int room = c.Width() - ((id == int(kCheck)) ? afxui::Scaled(16) : 0);
          if (dc.GetTextExtent(text).cx > room) look.fits = false;
        }
    });
    std::vector<std::uint32_t> shot;
    int w = 0, ht = 0;
    if (Display().Screenshot(0, shot, w, ht)) {
      int first = -1, last = -1;
      for (int y = std::max(0, int(label.top)); y < std::min(ht, int(label.bottom)); ++y)
        for (int x = std::max(0, int(label.left)); x < std::min(w, int(label.right)); ++x)
          if (shot[size_t(y) * size_t(w) + size_t(x)] < 0x808080u) {
            if (first < 0) first = y;
            last = y;
            break;
          }
      look.letters = first < 0 ? 0 : last - first + 1;
    }
    int top = 0, height = 0;
    h.OnUi([&] { afxui::ListRows(afxui::Find(::GetDlgItem(d, kList)), top, height); });
    h.ClickAt(CPoint(list.left + 20, list.top + top + 2 * height + height / 2));
    h.OnUi([&] { look.row = int(::SendDlgItemMessage(d, kList, LB_GETCURSEL, 0, 0)); });
    h.Key("Escape");
  });
  dlg.DoModal();
  hands.Finish();
  return look;
}

// The display's resolution (Xft.dpi in its resources, as a desktop sets it):
// at 144 dots per inch the dialog, its letters and its rows are half as
// large again as at 96, the captions still fit, and a click hits the row
// drawn under it. Without the resource the display counts as 96.
TEST_F(ScreenDriverTest, DisplayResolutionScalesDialogsAndFonts) {
  if (!xtest::HasProgram("xprop")) GTEST_SKIP() << "xprop is not installed (scripts/setup.sh installs it)";
  const FormLook at96 = LookAtForm(*m_driver);
  m_scope.reset();
  m_driver.reset();
  struct Restore {
    ~Restore() { Display().Exec({"xprop", "-root", "-remove", "RESOURCE_MANAGER"}); }
  } restore;
  ASSERT_TRUE(
      Display().Exec({"xprop", "-root", "-f", "RESOURCE_MANAGER", "8s", "-set", "RESOURCE_MANAGER", "Xft.dpi: 144"}));
  CString why;
  m_driver = CScreenDriver::Open(CString(Display().name.c_str()), &why);
  ASSERT_TRUE(m_driver) << why.ToUtf8();
  m_scope.emplace(*m_driver);
  EXPECT_EQ(144, AfxGetScreenDpi());
  const FormLook at144 = LookAtForm(*m_driver);
  m_scope.reset();
  m_driver.reset();
  EXPECT_EQ(96, AfxGetScreenDpi()) << "the driver's end restores the default";
  m_driver = CScreenDriver::Open(CString(Display().name.c_str()), &why);
  m_scope.emplace(*m_driver);

  ASSERT_GT(at96.letters, 0);
  EXPECT_NEAR(1.5, double(at144.window.cx) / at96.window.cx, 0.1);
  EXPECT_NEAR(1.5, double(at144.window.cy) / at96.window.cy, 0.1);
  EXPECT_NEAR(1.5, double(at144.letters) / at96.letters, 0.25);
  EXPECT_EQ(2, at96.row);
  EXPECT_EQ(2, at144.row);
  EXPECT_TRUE(at96.fits);
  EXPECT_TRUE(at144.fits);
}

// The mouse dragged from one screen point to another with the keys held ("alt", "ctrl",
// "alt+ctrl"; empty: none) and, when escape is set, Escape pressed on the way.
void DragWithMouse(Hands& h, CPoint from, CPoint to, const std::string& keys, bool escape = false) {
  const auto at = [&](CPoint p) { h.Do({"mousemove", std::to_string(p.x), std::to_string(p.y)}); };
  at(from);
  if (!keys.empty()) h.Do({"keydown", keys});
  h.Do({"mousedown", "1"});
  at(CPoint((from.x + to.x) / 2, (from.y + to.y) / 2));
  at(to);
  at(CPoint(to.x + 1, to.y));
  if (escape) h.Do({"key", "Escape"});
  h.Do({"mouseup", "1"});
  if (!keys.empty()) h.Do({"keyup", keys});
}

// A tool bar that names its buttons' ids in order.
class CIdBar : public CMFCToolBar {
 public:
  CString Ids() const {
    CString ids;
    for (int i = 0; i < GetCount(); ++i) ids.AppendFormat(L"%u ", GetItemID(i));
    return ids;
  }
  CPoint Screen(int i) { return AfxUser::ScreenPoint(this, GetButton(i)->Rect().CenterPoint()); }
};

// A tool bar button dragged with the mouse (Alt held, as the main window lets Alt customise its
// bars) goes from a bar of one window to a bar of another, before the button it is dropped on
// or at the end; with Ctrl it is copied, dropped where no bar is it stays.
TEST_F(ScreenDriverTest, ToolBarButtonDraggedBetweenTwoWindows) {
  CMFCToolBar::EnableAltCustomization(TRUE);
  struct Restore {
    ~Restore() {
      CMFCToolBar::ResetDefaults();
      AfxSetKeyState(VK_MENU, false);
      AfxSetKeyState(VK_CONTROL, false);
    }
  } restore;
  CFrameWnd left, right;
  ASSERT_TRUE(left.Create(nullptr, L"Leisten links", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(100, 100, 500, 300)));
  ASSERT_TRUE(right.Create(nullptr, L"Leisten rechts", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(600, 100, 1000, 300)));
  CIdBar a, b;
  ASSERT_TRUE(a.Create(&left, WS_CHILD | WS_VISIBLE, 0xE800));
  ASSERT_TRUE(b.Create(&right, WS_CHILD | WS_VISIBLE, 0xE800));
  a.MoveWindow(CRect(0, 0, 300, 30));
  b.MoveWindow(CRect(0, 0, 300, 30));
  for (UINT id : {100u, 101u, 102u}) a.InsertButton(CMFCToolBarButton(id, 0));
  b.InsertButton(CMFCToolBarButton(200, 0));
  a.AdjustLayout();
  b.AdjustLayout();
  const HWND hLeft = left.m_hWnd, hRight = right.m_hWnd;
  struct Step {
    const char* name;
    std::function<CPoint()> from, to;
    std::string keys;
    const wchar_t *a, *b;
  };
  // By hand: 101 moved before 200; 100 copied to the end of the right bar; 102 dropped on the
  // bare screen stays; 101 moved back before 100.
  const std::vector<Step> steps = {
      {"moved before 200", [&] { return a.Screen(1); }, [&] { return b.Screen(0); }, "alt", L"100 102 ", L"101 200 "},
      {"copied with Ctrl", [&] { return a.Screen(0); }, [&] { return AfxUser::ScreenPoint(&b, CPoint(250, 15)); },
       "alt+ctrl", L"100 102 ", L"101 200 100 "},
      {"dropped where no bar is", [&] { return a.Screen(1); }, [] { return CPoint(700, 700); }, "alt", L"100 102 ",
       L"101 200 100 "},
      {"moved back", [&] { return b.Screen(0); }, [&] { return a.Screen(0); }, "alt", L"101 100 102 ", L"200 100 "},
  };
  std::vector<std::string> failed;
  Hands hands(*m_driver, Display());
  hands.Start([&](Hands& h) {
    if (!h.WaitForWindow(L"Leisten links") || !h.WaitForWindow(L"Leisten rechts")) return;
    for (const Step& s : steps) {
      CPoint from, to;
      h.OnUi([&] { from = s.from(), to = s.to(); });
      DragWithMouse(h, from, to, s.keys);
      if (!h.WaitUntil([&] { return a.Ids() == s.a && b.Ids() == s.b; }))
        h.OnUi([&] { failed.push_back(std::string(s.name) + ": " + (a.Ids() + L"| " + b.Ids()).ToUtf8()); });
    }
    h.OnUi([&] {
      ::DestroyWindow(hRight);
      ::DestroyWindow(hLeft);
    });
  });
  m_driver->RunMessageLoop(&left);
  hands.Finish();
  EXPECT_TRUE(failed.empty()) << ::testing::PrintToString(failed);
}

// A window of the program that drags its text and files when pressed (or, late, once the button
// is up again), keeping the effects.
class CDragSourceWnd : public CWnd {
 public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (late && message == WM_LBUTTONDOWN) SetCapture();
    if (late && message == WM_LBUTTONUP) {
      ::ReleaseCapture();
      PostMessage(WM_APP);
    }
    if (message == (late ? UINT(WM_APP) : UINT(WM_LBUTTONDOWN))) {
      COleDataSource source;
      source.CacheText(CF_UNICODETEXT, L"Strang 1 \u2013 K\u00fcche");
      source.CacheFiles({L"/tmp/Projekte B\u00fcro/Haus.pro", L"/srv/a b.dxf"});
      effects.push_back(source.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE));
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
  std::vector<DROPEFFECT> effects;
  bool late = false;
};

// A drop target of the program that takes text: a move, a copy with Ctrl.
class CTextTarget : public COleDropTarget {
 public:
  DROPEFFECT OnDragOver(CWnd*, COleDataObject* d, DWORD keys, CPoint) override {
    if (!d->IsDataAvailable(CF_UNICODETEXT)) return DROPEFFECT_NONE;
    return (keys & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
  }
  BOOL OnDrop(CWnd*, COleDataObject* d, DROPEFFECT effect, CPoint) override {
    text.push_back(d->GetText(CF_UNICODETEXT));
    files = d->GetFiles();
    dropped.push_back(effect);
    return TRUE;
  }
  std::vector<CString> text;
  std::vector<CString> files;
  std::vector<DROPEFFECT> dropped;
};

// Data dragged with the mouse reaches another window of the program (text and files as they
// were given) and other programs' windows: a file manager takes the files as a "text/uri-list"
// (names escaped), an editor the text as UTF-8, with the action asked (copy with Ctrl); a window
// that takes none of the forms refuses, and Escape cancels over a window that would take it.
TEST_F(ScreenDriverTest, DataDraggedToAnotherWindowAndOutToOtherPrograms) {
  CDragSourceWnd source;
  ASSERT_TRUE(source.CreateEx(0, L"AfxWnd", L"Quelle", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(100, 100, 400, 300),
                              nullptr, 0));
  CWnd target;
  ASSERT_TRUE(
      target.CreateEx(0, L"AfxWnd", L"Ziel", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(500, 100, 800, 300), nullptr, 0));
  CTextTarget drops;
  ASSERT_TRUE(drops.Register(&target));
  xpeer::DropTarget files(Display().name, 100, 500, 250, 200, {"text/uri-list"});
  xpeer::DropTarget editor(Display().name, 450, 500, 250, 200, {"UTF8_STRING"});
  xpeer::DropTarget pictures(Display().name, 800, 500, 250, 200, {"image/png"});
  const HWND hSource = source.m_hWnd, hTarget = target.m_hWnd;
  Hands hands(*m_driver, Display());
  bool peersShown = false;
  hands.Start([&](Hands& h) {
    if (!h.WaitForWindow(L"Quelle") || !h.WaitForWindow(L"Ziel")) return;
    peersShown = h.WaitUntil([&] { return files.Shown() && editor.Shown() && pictures.Shown(); });
    const CPoint from(250, 200);
    struct Step {
      CPoint to;
      std::string keys;
      bool escape;
    };
    const Step steps[] = {{{650, 200}, "", false},
                          {{225, 600}, "ctrl", false},
                          {{575, 600}, "", false},
                          {{925, 600}, "", false},
                          {{650, 200}, "", true}};
    size_t n = 0;
    for (const Step& s : steps) {
      DragWithMouse(h, from, s.to, s.keys, s.escape);
      ++n;
      if (!h.WaitUntil([&] { return source.effects.size() >= n; }, 15000)) break;
    }
    h.OnUi([&] {
      drops.Revoke();
      ::DestroyWindow(hTarget);
      ::DestroyWindow(hSource);
    });
  });
  m_driver->RunMessageLoop(&source);
  hands.Finish();
  EXPECT_TRUE(peersShown);
  EXPECT_EQ(source.effects, (std::vector<DROPEFFECT>{DROPEFFECT_MOVE, DROPEFFECT_COPY, DROPEFFECT_MOVE, DROPEFFECT_NONE,
                                                     DROPEFFECT_NONE}));
  EXPECT_EQ(drops.dropped, (std::vector<DROPEFFECT>{DROPEFFECT_MOVE}));
  EXPECT_EQ(drops.text, (std::vector<CString>{L"Strang 1 \u2013 K\u00fcche"}));
  EXPECT_EQ(drops.files, (std::vector<CString>{L"/tmp/Projekte B\u00fcro/Haus.pro", L"/srv/a b.dxf"}));
  // By hand: " " is %20, "ü" (U+00FC) is C3 BC in UTF-8; "–" (U+2013) is E2 80 93.
  const auto taken = files.Drops();
  ASSERT_EQ(1u, taken.size());
  EXPECT_EQ("text/uri-list", taken[0].form);
  EXPECT_EQ("file:///tmp/Projekte%20B%C3%BCro/Haus.pro\r\nfile:///srv/a%20b.dxf\r\n", taken[0].data);
  EXPECT_EQ("XdndActionCopy", taken[0].action);
  EXPECT_EQ(taken[0].offered, (std::vector<std::string>{"text/uri-list", "UTF8_STRING", "text/plain;charset=utf-8",
                                                        "text/plain", "STRING"}));
  const auto typed = editor.Drops();
  ASSERT_EQ(1u, typed.size());
  EXPECT_EQ("UTF8_STRING", typed[0].form);
  EXPECT_EQ(
      "Strang 1 \xE2\x80\x93 K\xC3\xBC"
      "che",
      typed[0].data);
  EXPECT_EQ("XdndActionMove", typed[0].action);
  EXPECT_TRUE(pictures.Drops().empty());
}

// A drag begun when the button is already up (a release it never gets under its grab) ends at
// once where the pointer is, as a release there: the target under it takes the drop.
TEST_F(ScreenDriverTest, DragBegunAfterTheButtonWasReleasedDropsWhereThePointerIs) {
  CDragSourceWnd source;
  source.late = true;
  ASSERT_TRUE(source.CreateEx(0, L"AfxWnd", L"Quelle", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(100, 100, 400, 300),
                              nullptr, 0));
  CWnd target;
  ASSERT_TRUE(
      target.CreateEx(0, L"AfxWnd", L"Ziel", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(500, 100, 800, 300), nullptr, 0));
  CTextTarget drops;
  ASSERT_TRUE(drops.Register(&target));
  const HWND hSource = source.m_hWnd, hTarget = target.m_hWnd;
  bool ended = false;
  Hands hands(*m_driver, Display());
  hands.Start([&](Hands& h) {
    if (!h.WaitForWindow(L"Quelle") || !h.WaitForWindow(L"Ziel")) return;
    // Pressed in the source, released over the target: the drag begins after the release.
    h.Do({"mousemove", "250", "200"});
    h.Do({"mousedown", "1"});
    h.Do({"mousemove", "650", "200"});
    h.Do({"mouseup", "1"});
    ended = h.WaitUntil([&] { return !source.effects.empty(); });
    if (!ended) h.Key("Escape");  // a drag still waiting for its release
    h.OnUi([&] {
      drops.Revoke();
      ::DestroyWindow(hTarget);
      ::DestroyWindow(hSource);
    });
  });
  m_driver->RunMessageLoop(&source);
  hands.Finish();
  EXPECT_TRUE(ended);
  EXPECT_EQ(source.effects, (std::vector<DROPEFFECT>{DROPEFFECT_MOVE}));
  EXPECT_EQ(drops.text, (std::vector<CString>{L"Strang 1 \u2013 K\u00fcche"}));
}

}  // namespace
