// Symbol buttons with colour stripes and the drag-and-drop protocol, and the
// symbol palette of the scheme editor with its pages and own symbol file.
#include "SgSymbolButton.h"

#include <afx/ui/mouse.h>

#include <algorithm>

#include "KdUiLibrary.h"
#include "SgEditorSupport.h"
#include "VexaroKDUI/KdUiModule.h"
#include "VexaroKDUI/SgSymbolTypes.h"
#include "VexaroPlanungUI/symbols/NodeFilters.h"
#include "VexaroPlanungUI/symbols/SymbolFile.h"
#include "VexaroPlanungUI/symbols/SymbolFileManager.h"
#include "base3d/app/VxAppDbx.h"
#include "corebase/DataTree.h"
#include "corebase/FilePath.h"
#include "corebase/Logger.h"
#include "corebase/Translation.h"

namespace {

// One switch for the symbol buttons of the whole module, not a setting of a single button; IsCopy
// reads it anew at each call.
bool g_ctrlMeansCopy = false;

// The drag cursors of the library: not over a target, copy, move, over the
// palette itself.
HCURSOR DragCursor(int which) {
  // The module state gives the instance this code is linked into, so the cursors come from its own
  // resources. Valid values run from 0 to 3, giving the ids 2100 to 2103.
  return ::LoadCursor(AfxGetStaticModuleState()->m_hCurrentInstanceHandle, MAKEINTRESOURCE(2100 + which));
}

}  // namespace

CSgSymbolButton::CSgSymbolButton() = default;
CSgSymbolButton::~CSgSymbolButton() = default;

void CSgSymbolButton::SetCtrlMeansCopy(bool on) { g_ctrlMeansCopy = on; }
bool CSgSymbolButton::CtrlMeansCopy() { return g_ctrlMeansCopy; }

// The button only points to the node, so whoever deletes the node must reset the button first, as
// ShowButtonMenu does. The copy in the window's user data is written only once the window exists.
void CSgSymbolButton::SetNode(CNode* node) {
  m_pNode = node;
  if (GetSafeHwnd()) ::SetWindowLongPtr(m_hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(node));
}

std::vector<int> CSgSymbolButton::StripeXs(const CRect& client, int count) {
  std::vector<int> xs;
  if (count <= 0) return xs;
  CRect r = client;
  r.DeflateRect(1, 1);
  // The stripes stand 4 pixels apart, and an odd count moves the start by 2. For a client 36 wide
  // the middle is 18: two stripes land at 14 and 18, three at 16, 20 and 24.
  int x = (r.left + r.right) / 2 - (count / 2) * 4 + (count % 2 ? 2 : 0);
  for (int i = 0; i < count; ++i, x += 4) xs.push_back(x);
  return xs;
}

// The key is read at the moment of the call, so pressing or releasing Ctrl during a drag still
// changes the outcome. A button set to always copy ignores both the key and the module switch.
bool CSgSymbolButton::IsCopy() const {
  if (m_bAlwaysCopy) return true;
  return g_ctrlMeansCopy && (::GetKeyState(VK_CONTROL) & 0x8000) != 0;
}

void CSgSymbolButton::CancelDrag() {
  if (!m_bDragging) return;
  // The pressed flag goes too; otherwise the next mouse move with the button still held would
  // start a new drag. No drop message is sent.
  m_bDragging = m_bPressed = 0;
  ::SetCursor(m_hSavedCursor);
  ::ReleaseCapture();
}

void CSgSymbolButton::UpdateDragCursor() {
  CPoint pt;
  ::GetCursorPos(&pt);
  HWND target = ::WindowFromPoint(pt);
  int which = 0;
  // Cursor 3 needs a dragged button that itself sits in the palette, with the pointer over the
  // palette or a direct child of it. Elsewhere the window under the pointer is asked, and a zero
  // answer leaves cursor 0.
  if (target && GetParent() &&
      (target == GetParent()->GetSafeHwnd() || ::GetParent(target) == GetParent()->GetSafeHwnd()) &&
      dynamic_cast<CDlgSgSymbols*>(GetParent()))
    which = 3;
  else if (target && ::SendMessage(target, kMsgDropQuery, WPARAM(m_nDragKind), 0))
    which = IsCopy() ? 1 : 2;
  ::SetCursor(DragCursor(which));
}

LRESULT CSgSymbolButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    // A cell accepts only its own drag kind, and the button being dragged refuses itself while its
    // flag is set.
    case kMsgDropQuery: return !m_bDragging && !m_bNotTarget && int(wParam) == m_nDragKind;
    case kMsgDropStrangCell:
    // The button changes nothing in the scheme itself; it passes the drop on unchanged and hands
    // the parent's answer back to the sender.
    case kMsgDropSymbol: return GetParent() ? GetParent()->SendMessage(message, wParam, lParam) : 0;
    default: break;
  }
  // The host's drag of a project element over a cell that takes symbols.
  CKdUiModule* module = CKdUiModule::GetImplPtr();
  // Message 0 is WM_NULL, so it is ruled out first and a host number of 0 can never match. Only
  // cells of kind 0 that may be targets pass the host's drag on.
  if (message && (message == UINT(module->HostMessage(2)) || message == UINT(module->HostMessage(3))) &&
      !m_bNotTarget && m_nDragKind == 0 && GetParent()) {
    const UINT forward = message == UINT(module->HostMessage(2)) ? kMsgHostDropCheck : kMsgDropRadiator;
    // The high word names the receiving cell as in a drop between buttons, but the low word stays
    // 0 because no symbol button is the source.
    return GetParent()->SendMessage(forward, WPARAM(GetDlgCtrlID()) << 16, lParam);
  }
  if (message == WM_LBUTTONDOWN && !m_bNoDrag) {
    // A press is only noted here and still reaches the base class, since it may yet turn out to be
    // a plain click.
    m_bPressed = 1;
    ::GetCursorPos(&m_ptPress);
  } else if (message == WM_MOUSEMOVE && m_bPressed) {
    CPoint pt;
    ::GetCursorPos(&pt);
    // A move of 3 pixels in both directions is still a click; 4 pixels in either one starts the
    // drag. Both points are screen coordinates.
    if (!m_bDragging && (std::abs(pt.x - m_ptPress.x) >= 4 || std::abs(pt.y - m_ptPress.y) >= 4)) {
      m_bDragging = 1;
      m_hSavedCursor = ::SetCursor(DragCursor(0));
      // With the capture, moves and the button release arrive here even when the pointer is over
      // another window.
      SetCapture();
    }
    if (m_bDragging) {
      UpdateDragCursor();
      return 0;
    }
  } else if ((message == WM_KEYDOWN || message == WM_KEYUP) && m_bDragging &&
             (wParam == VK_SHIFT || wParam == VK_CONTROL)) {
    // The mouse may be at rest when the key changes, so the cursor is refreshed here without
    // waiting for a move.
    UpdateDragCursor();
    return 0;
  } else if (message == WM_LBUTTONUP) {
    m_bPressed = 0;
    if (m_bDragging) {
      m_bDragging = 0;
      ::SetCursor(m_hSavedCursor);
      ::ReleaseCapture();
      CPoint pt;
      ::GetCursorPos(&pt);
      HWND target = ::WindowFromPoint(pt);
      // The drag flag is already cleared, so this button's own query would no longer refuse it;
      // the comparison with m_hWnd keeps a symbol from being dropped on itself.
      if (target && target != m_hWnd && ::SendMessage(target, kMsgDropQuery, WPARAM(m_nDragKind), 0)) {
        const int targetId = ::GetDlgCtrlID(target);
        // Target id in the high word, source id in the low word: target 6005 (0x1775) and source
        // 6002 (0x1772) give 0x17751772. Kinds above 0 go out as a riser cell drop, the others as
        // a symbol drop; lParam 1 means copy.
        const WPARAM w = (WPARAM(unsigned(targetId) & 0xFFFF) << 16) | (unsigned(GetDlgCtrlID()) & 0xFFFF);
        ::SendMessage(target, m_nDragKind > 0 ? kMsgDropStrangCell : kMsgDropSymbol, w, IsCopy() ? 1 : 0);
      }
      // A drag is no click.
      return 0;
    }
  }
  const LRESULT result = CSymbolButton::WindowProc(message, wParam, lParam);
  // The base class has finished its painting by now, so the stripes lie on top of the picture.
  // Drawn earlier they would be painted over.
  if (message == WM_PAINT && !m_stripes.empty() && GetSafeHwnd()) {
    if (CDC* dc = GetDC()) {
      CRect client;
      GetClientRect(&client);
      const std::vector<int> xs = StripeXs(client, int(m_stripes.size()));
      for (size_t i = 0; i < xs.size(); ++i) {
        CPen pen(PS_SOLID, 1, m_stripes[i]);
        CPen* old = dc->SelectObject(&pen);
        dc->MoveTo(xs[i], client.top + 1);
        // LineTo leaves out its end point: in a client 40 high the stripe covers rows 1 to 38.
        dc->LineTo(xs[i], client.bottom - 1);
        // The pen must be out of the device context before it is destroyed at the end of the loop
        // body.
        dc->SelectObject(old);
      }
      ReleaseDC(dc);
    }
  }
  return result;
}

// ---- the palette

BEGIN_MESSAGE_MAP(CDlgSgSymbols, CDlgSymbolToolbarBase)
ON_WM_SIZE()
ON_WM_CONTEXTMENU()
ON_COMMAND_RANGE(CDlgSgSymbols::kFirstButtonId, CDlgSgSymbols::kFirstButtonId + 999, &CDlgSgSymbols::OnButton)
END_MESSAGE_MAP()

void RegisterSgSymbolsTemplate(HINSTANCE instance) {
  CDialogTemplate t(CDlgSgSymbols::IDD, L"", 132, 384, WS_CHILD | DS_CONTROL);
  t.ComboBox(CDlgSymbolToolbarBase::IDC_PAGES, CRect(2, 2, 130, 100));
  AfxRegisterDialogTemplate(instance, t);
}

CDlgSgSymbols::CDlgSgSymbols(CWnd* parent) : CDlgSymbolToolbarBase(IDD, parent) {}
CDlgSgSymbols::~CDlgSgSymbols() = default;

BOOL CDlgSgSymbols::OnInitDialog() {
  CDlgSymbolToolbarBase::OnInitDialog();
  // Used by BuildPage for the radiator captions. It is a member because the buttons go on using it
  // after that call.
  m_font.CreateFont(12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"MS Shell Dlg");
  return TRUE;
}

void CDlgSgSymbols::SetTrade(const wchar_t* trade, const wchar_t* paletteName) {
  const CString t = trade ? trade : L"";
  m_palette = paletteName ? paletteName : L"";
  // The palette name is stored before this test, so a refill already uses it. With an unchanged
  // trade the page list and the chosen page stay as they are.
  if (t == m_trade) return;
  m_trade = t;
  FillPages();
}

CSgSymbolButton* CDlgSgSymbols::GetButton(int index) const {
  return index >= 0 && index < int(buttons.size()) ? static_cast<CSgSymbolButton*>(buttons[size_t(index)].get())
                                                   : nullptr;
}

void CDlgSgSymbols::FillPages() {
  if (!pageCombo.GetSafeHwnd()) return;
  // The entries carry bare page pointers into the symbol files, so the list is emptied before the
  // files are collected anew.
  pageCombo.ResetContent();
  m_pOwnFile = nullptr;
  m_pPropsFile = nullptr;
  CSymbolFileManager* manager = CSymbolFileManager::GetInstance();
  manager->CollectFiles();
  manager->GetFilesForTrade(m_trade, files, m_palette, 0);
  fileIndex = 0;
  const CString dataFolder = kdui::App().Get(7);
  for (CSymbolFile* file : files) {
    if (!m_palette.IsEmpty() && CFilePath(file->path).GetShortFileName().Left(m_palette.GetLength()) == m_palette)
      m_pPropsFile = file;
    // Compared without regard to case or to the kind of separator.
    CString lower = file->path, folder = dataFolder;
    lower.MakeLower();
    folder.MakeLower();
    lower.Replace(L'/', L'\\');
    folder.Replace(L'/', L'\\');
    // An empty folder name would be found in every path and make the first file the own file.
    if (!folder.IsEmpty() && lower.Find(folder) >= 0) {
      m_pOwnFile = file;
      // The own file's pages stay out of the list, as do those of any file after it.
      // RebuildButtons appends its first page to the page chosen.
      break;
    }
    CNode* pages = file->tree ? file->tree->FindChild(L"Pages") : nullptr;
    for (CNode* page = pages ? pages->FindChild(L"Page") : nullptr; page; page = pages->FindChild(L"Page", page)) {
      if (!NodeFilters::CheckPageFilters(page)) continue;
      const int i = pageCombo.AddString(CTranslationManager::GetInstance().GetDataText(
          Symbols::GetSymbolValue(page, L"DisplayName"), kdui::TranslationModule()));
      pageCombo.SetItemData(i, reinterpret_cast<DWORD_PTR>(page));
    }
  }
  if (pageCombo.GetCount() == 0) {
    for (auto& b : buttons)
      if (b->GetSafeHwnd()) b->ShowWindow(SW_HIDE);
    return;
  }
  // Setting the selection by code sends no change notification, so the handler is called directly.
  pageCombo.SetCurSel(0);
  OnSelChange_CmbPages();
}

// Fills the buttons from index next on and returns the first index left free, so a second call can
// continue behind the first. The lowest edge is carried along through both calls for the fit in
// RebuildButtons.
int CDlgSgSymbols::BuildPage(CNode* page, const CSymbolFile* file, int next, bool ownPage, int& lowest) {
  const CString slideFolder = CFilePath(file ? file->path : CString()).GetDirPath() ^ L"Slides\\";
  for (CNode* symbol = page ? page->FindChild(L"Symbol") : nullptr; symbol;
       symbol = page->FindChild(L"Symbol", symbol)) {
    if (!NodeFilters::CheckSymbolFilters(symbol)) continue;
    // Buttons are created only when the page needs more than exist and are reused afterwards. Id
    // minus kFirstButtonId is the index, which the menu handlers rely on; the command range covers
    // indices 0 to 999.
    if (size_t(next) >= buttons.size()) {
      auto button = std::make_unique<CSgSymbolButton>();
      button->Create(L"", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 0, 36, 40), this, kFirstButtonId + next);
      button->SetNoDefaultButton(TRUE);
      button->SetDrawRoundCorners(0);
      button->SetNotATarget(1);
      button->SetAlwaysCopy(1);
      buttons.push_back(std::move(button));
    }
    CSgSymbolButton* button = GetButton(next);
    ++next;
    const CRect rect = CalcButtonRect(symbol);
    button->MoveWindow(&rect);
    lowest = std::max(lowest, int(rect.bottom));
    button->SetNode(symbol);
    // Unlike a filtered symbol, a hidden one keeps its button and its place, and its rectangle
    // still counts for the lowest edge.
    if (symbol->FindLeaf(L"HideButton")) {
      button->ShowWindow(SW_HIDE);
      continue;
    }
    CString name = Symbols::GetSymbolValue(symbol, L"SlideName");
    if (name.IsEmpty()) name = Symbols::GetSymbolValue(symbol, L"BlockName");
    // A picture name from a symbol file stays a bare name below the folder.
    CString picture;
    if (kdui::IsBareFileName(name)) {
      picture = CompleteFilePath(name, slideFolder, L"sld");
    } else if (!name.IsEmpty()) {
      CLogger::LogFormat(L"Symbolpalette: Bildname \"%s\" wird nicht gelesen.", name.GetString());
    }
    // A reused button may still hold the other kind of picture, so one is cleared whenever the
    // other is set. Without a usable name the empty path goes to the slide branch.
    if (CFilePath(picture).GetFileExt().CompareNoCase(L"bmp") == 0) {
      button->SetSlideFile(L"");
      button->SetBitmapFile(picture, 0xF00);
    } else {
      button->SetBitmapFile(L"");
      button->SetSlideFile(picture);
    }
    const CString tip = CTranslationManager::GetInstance().GetDataText(Symbols::GetSymbolValue(symbol, L"DisplayName"),
                                                                       kdui::TranslationModule());
    SetTooltip(button->GetDlgCtrlID(), tip);
    button->SetWindowText(L"");
    if (ownPage && SG::GetSymbolType(Symbols::GetSymbolValue(symbol, L"BlockName")) == SG::SymRadiator) {
      if (CNode* data = symbol->FindChild(L"RadiatorData")) {
        CString caption;
        // The numbers are not in the order of their names: Int8 = 22, Int9 = 1000 and Int10 = 600
        // give "22/600/1000".
        caption.Format(L"%s %s %s\n%d/%d/%d", Symbols::GetSymbolValue(data, L"Text5").GetString(),
                       Symbols::GetSymbolValue(data, L"Text7").GetString(),
                       Symbols::GetSymbolValue(data, L"Text6").GetString(),
                       Symbols::GetSymbolValueInt(data, L"Int8", 0), Symbols::GetSymbolValueInt(data, L"Int10", 0),
                       Symbols::GetSymbolValueInt(data, L"Int9", 0));
        button->SetWindowText(caption);
        button->SetSlideFile(L"");
        button->SetFont(&m_font);
      }
    }
    button->ShowWindow(SW_SHOW);
  }
  return next;
}

void CDlgSgSymbols::RebuildButtons() {
  const int sel = pageCombo.GetSafeHwnd() ? pageCombo.GetCurSel() : -1;
  if (sel < 0) return;
  CNode* page = reinterpret_cast<CNode*>(pageCombo.GetItemData(sel));
  CString text;
  pageCombo.GetLBText(sel, text);
  SetTooltip(IDC_PAGES, text);
  CSize cell(36, 40);
  RecalcLayout(cell);
  const CSymbolFile* file = fileIndex >= 0 && fileIndex < int(files.size()) ? files[size_t(fileIndex)] : nullptr;
  int lowest = 0;
  int used = BuildPage(page, file, 0, false, lowest);
  // Skipped when the own file is already the current one, since its symbols could then appear
  // twice. Starting at used puts the own symbols behind those of the page.
  if (m_pOwnFile && m_pOwnFile->tree && m_pOwnFile != file) {
    CNode* pages = m_pOwnFile->tree->FindChild(L"Pages");
    if (CNode* own = pages ? pages->FindChild(L"Page") : nullptr) used = BuildPage(own, m_pOwnFile, used, true, lowest);
  }
  CRect client;
  GetClientRect(&client);
  m_nGridHeight = client.Height();
  // A long page shrinks its cells so that it fits, never to 10 pixels.
  if (lowest > client.bottom && lowest > origin.top) {
    // With client bottom 500, origin top 20 and lowest edge 620 this is 480 * 36 / 600 = 28, so
    // the cells become 28 by 28. At 10 or less the normal layout stays.
    const int size = int(double(client.bottom - origin.top) * cell.cx / double(lowest - origin.top));
    if (size > 10) {
      RecalcLayout(CSize(size, size));
      for (int i = 0; i < used; ++i)
        if (CSgSymbolButton* b = GetButton(i)) {
          const CRect r = CalcButtonRect(b->GetNode());
          b->MoveWindow(&r);
        }
    }
  }
  // Buttons left over from a longer page are hidden, not destroyed, and serve again later.
  for (int i = used; i < int(buttons.size()); ++i)
    if (buttons[size_t(i)]->GetSafeHwnd()) buttons[size_t(i)]->ShowWindow(SW_HIDE);
}

void CDlgSgSymbols::OnSize(UINT nType, int cx, int cy) {
  CDlgSymbolToolbarBase::OnSize(nType, cx, cy);
  if (pageCombo.GetSafeHwnd()) {
    CRect r;
    pageCombo.GetWindowRect(&r);
    ScreenToClient(&r);
    pageCombo.MoveWindow(r.left, r.top, std::max(10, cx - r.left - 2), r.Height());
  }
  // Small changes do not rebuild: after a build at height 400, heights from 395 to 410 keep the
  // buttons. Before the first build the stored height gives no reason to rebuild.
  if (m_nGridHeight > 0 && (cy < m_nGridHeight - 5 || cy > m_nGridHeight + 10)) RebuildButtons();
}

void CDlgSgSymbols::OnButton(UINT nID) { ShowButtonMenu(int(nID) - kFirstButtonId); }

void CDlgSgSymbols::OnContextMenu(CWnd* pWnd, CPoint) {
  if (pWnd && pWnd->GetDlgCtrlID() >= kFirstButtonId) ShowButtonMenu(pWnd->GetDlgCtrlID() - kFirstButtonId);
}

void CDlgSgSymbols::ShowButtonMenu(int index) {
  CSgSymbolButton* button = GetButton(index);
  CNode* node = button ? button->GetNode() : nullptr;
  if (!node || !m_pOwnFile || !m_pOwnFile->tree) return;
  CNode* pages = m_pOwnFile->tree->FindChild(L"Pages");
  CNode* own = pages ? pages->FindChild(L"Page") : nullptr;
  // Only symbols directly on the own file's first page can be removed; those of the other symbol
  // files get no menu.
  if (!own || node->GetParent() != own) return;
  CSgMenu menu;
  menu.Add(L"RemoveSymbol", kdui::Tr(L"Entfernen"));
  if (menu.Show(this) != L"RemoveSymbol") return;
  // The button lets go of the node before it is deleted. The rebuild after saving then assigns the
  // remaining symbols to the buttons again.
  button->SetNode(nullptr);
  own->DeleteChild(node);
  m_pOwnFile->Save();
  RebuildButtons();
}
