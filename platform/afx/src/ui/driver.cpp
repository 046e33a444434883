// The user-interaction driver: the current driver, the batch log, the
// user's actions inside a window, and the scripted and batch drivers.
#include <cstdio>
#include <mutex>

#include "native.h"

using afxui::Find;
using afxui::Kind;
using afxui::Window;

// ---- the current driver

namespace {
CUserInteractionDriver* g_pDriver = nullptr;
CBatchDriver& DefaultDriver() {
  static CBatchDriver driver;
  return driver;
}
}  // namespace

CUserInteractionDriver* AfxGetUserInteractionDriver() { return g_pDriver ? g_pDriver : &DefaultDriver(); }
CUserInteractionDriver* AfxSetUserInteractionDriver(CUserInteractionDriver* pDriver) {
  CUserInteractionDriver* old = g_pDriver;
  g_pDriver = pDriver;
  return old;
}

// ---- the batch log

namespace {
struct BatchLog {
  std::mutex mutex;
  std::function<void(const CString&)> sink;
  FILE* file = nullptr;
  ~BatchLog() {
    if (file) std::fclose(file);
  }
};
BatchLog& Log() {
  static BatchLog log;
  return log;
}
}  // namespace

void AfxBatchLog(const CString& line) {
  BatchLog& log = Log();
  std::lock_guard<std::mutex> lock(log.mutex);
  if (log.sink) {
    log.sink(line);
    return;
  }
  std::string text = line.ToUtf8();
  text += '\n';
  FILE* out = log.file ? log.file : stderr;
  std::fputs(text.c_str(), out);
  std::fflush(out);
}

BOOL AfxSetBatchLogFile(LPCTSTR lpszPath) {
  BatchLog& log = Log();
  std::lock_guard<std::mutex> lock(log.mutex);
  if (log.file) std::fclose(log.file);
  log.file = nullptr;
  if (!lpszPath || !*lpszPath) return TRUE;
  CString p(lpszPath);
  p.Replace(L'\\', L'/');
  log.file = std::fopen(p.ToUtf8().c_str(), "ab");
  return log.file != nullptr;
}

void AfxSetBatchLogSink(std::function<void(const CString&)> sink) {
  BatchLog& log = Log();
  std::lock_guard<std::mutex> lock(log.mutex);
  log.sink = std::move(sink);
}

// ---- names

CString AfxDescribeWindow(CWnd* pWnd) {
  if (!pWnd || !pWnd->m_hWnd) return L"(no window)";
  CString caption;
  pWnd->GetWindowText(caption);
  CString cls = AfxObjectClassName(pWnd);
  CString s;
  if (auto* dlg = dynamic_cast<CDialog*>(pWnd))
    s.Format(L"dialog %u \"%s\" (%s)", dlg->GetTemplateID(), caption.GetString(), cls.GetString());
  else
    s.Format(L"window \"%s\" (%s)", caption.GetString(), cls.GetString());
  return s;
}

CString AfxMessageBoxButtonName(int nID) {
  switch (nID) {
    case IDOK: return L"OK";
    case IDCANCEL: return L"Cancel";
    case IDABORT: return L"Abort";
    case IDRETRY: return L"Retry";
    case IDIGNORE: return L"Ignore";
    case IDYES: return L"Yes";
    case IDNO: return L"No";
    case IDCLOSE: return L"Close";
    case IDHELP: return L"Help";
    case IDTRYAGAIN: return L"Try Again";
    case IDCONTINUE: return L"Continue";
    default: {
      CString s;
      s.Format(L"%d", nID);
      return s;
    }
  }
}

std::vector<int> AfxMessageBoxButtons(UINT nType) {
  switch (nType & MB_TYPEMASK) {
    case MB_OKCANCEL: return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE: return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO: return {IDYES, IDNO};
    case MB_RETRYCANCEL: return {IDRETRY, IDCANCEL};
    case MB_CANCELTRYCONTINUE: return {IDCANCEL, IDTRYAGAIN, IDCONTINUE};
    default: return {IDOK};
  }
}

int AfxMessageBoxDefaultButton(UINT nType) {
  std::vector<int> buttons = AfxMessageBoxButtons(nType);
  size_t index = (nType & MB_DEFMASK) >> 8;
  return buttons[index < buttons.size() ? index : 0];
}

// ---- the user's hand

namespace AfxUser {
namespace {

BOOL Refuse(CString* pWhy, const CString& why) {
  if (pWhy) *pWhy = why;
  return FALSE;
}

CString ControlName(CWnd* pDlg, int nID) {
  CString s;
  s.Format(L"control %d of %s", nID, AfxDescribeWindow(pDlg).GetString());
  return s;
}

// A control inside a child dialog (a property page, a pane): the visible
// one first.
HWND FindDescendant(HWND parent, int nID) {
  HWND hidden = nullptr;
  std::vector<Window*> todo{Find(parent)};
  while (!todo.empty()) {
    Window* w = todo.front();
    todo.erase(todo.begin());
    if (!w) continue;
    for (Window* c : w->children) {
      if (c->id == UINT(nID) && c->parent->hwnd != parent) {
        if (::IsWindowVisible(c->hwnd)) return c->hwnd;
        if (!hidden) hidden = c->hwnd;
      }
      todo.push_back(c);
    }
  }
  return hidden;
}

// The control as the user can reach it: present, visible and enabled.
Window* Reach(CWnd* pDlg, int nID, CString* pWhy) {
  if (!pDlg || !pDlg->m_hWnd) {
    Refuse(pWhy, L"no window to act in");
    return nullptr;
  }
  HWND h = ::GetDlgItem(pDlg->m_hWnd, nID);
  if (!h) h = FindDescendant(pDlg->m_hWnd, nID);
  if (!h) {
    Refuse(pWhy, ControlName(pDlg, nID) + L" does not exist");
    return nullptr;
  }
  if (!::IsWindowVisible(h)) {
    Refuse(pWhy, ControlName(pDlg, nID) + L" is hidden");
    return nullptr;
  }
  if (!::IsWindowEnabled(h)) {
    Refuse(pWhy, ControlName(pDlg, nID) + L" is disabled");
    return nullptr;
  }
  return Find(h);
}

// The user clicks into a control: the focus moves there.
void FocusOn(HWND h) {
  if (::GetFocus() != h) ::SetFocus(h);
}

bool IsAutoCheck(UINT type) { return type == BS_AUTOCHECKBOX || type == BS_AUTO3STATE || type == BS_AUTORADIOBUTTON; }

VxTreeItem_* FindTreePath(VxTreeItem_* node, const CString& path) {
  int start = 0;
  CString part;
  VxTreeItem_* cur = node;
  CString rest = path;
  while (!rest.IsEmpty()) {
    int sep = rest.Find(L'\\');
    part = sep < 0 ? rest : rest.Left(sep);
    rest = sep < 0 ? CString() : rest.Mid(sep + 1);
    VxTreeItem_* next = nullptr;
    for (auto& c : cur->children)
      if (c->text.CompareNoCase(part) == 0) {
        next = c.get();
        break;
      }
    if (!next) return nullptr;
    cur = next;
  }
  (void)start;
  return cur == node ? nullptr : cur;
}

}  // namespace

BOOL SetText(CWnd* pDlg, int nID, const CString& text, CString* pWhy) {
  Window* w = Reach(pDlg, nID, pWhy);
  if (!w) return FALSE;
  HWND h = w->hwnd;
  CString value = text;
  if (w->kind == Kind::Edit) {
    if (w->style & ES_READONLY) return Refuse(pWhy, ControlName(pDlg, nID) + L" is read-only");
    if (w->style & ES_NUMBER)
      for (int i = 0; i < value.GetLength(); ++i)
        if (value[i] < L'0' || value[i] > L'9') return Refuse(pWhy, ControlName(pDlg, nID) + L" accepts digits only");
    if (w->style & ES_UPPERCASE) value.MakeUpper();
    if (w->style & ES_LOWERCASE) value.MakeLower();
    FocusOn(h);
    if (!(w = Find(h))) return Refuse(pWhy, ControlName(pDlg, nID) + L" was destroyed");
    UINT limit = w->limit;
    bool cut = limit && UINT(value.GetLength()) > limit;
    if (cut) value.Truncate(int(limit));
    w->undoText = w->text;
    ::SendMessage(h, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(value.GetString()));
    if ((w = Find(h))) {
      w->modified = true;
      w->canUndo = true;
      w->selStart = w->selEnd = value.GetLength();
      if (cut) afxui::NotifyCommand(w, EN_MAXTEXT);
    }
    return TRUE;
  }
  if (w->kind == Kind::ComboBox) {
    if ((w->style & 3) == CBS_DROPDOWNLIST)
      return Refuse(pWhy, ControlName(pDlg, nID) + L" is a drop-down list: choose an item");
    FocusOn(h);
    if (!(w = Find(h))) return Refuse(pWhy, ControlName(pDlg, nID) + L" was destroyed");
    if (w->limit && UINT(value.GetLength()) > w->limit) value.Truncate(int(w->limit));
    ::SendMessage(h, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(value.GetString()));
    if ((w = Find(h))) afxui::NotifyCommand(w, CBN_EDITUPDATE);
    if ((w = Find(h))) afxui::NotifyCommand(w, CBN_EDITCHANGE);
    return TRUE;
  }
  return Refuse(pWhy, ControlName(pDlg, nID) + L" takes no typed text");
}

BOOL ChooseIndex(CWnd* pDlg, int nID, int nIndex, CString* pWhy) {
  Window* w = Reach(pDlg, nID, pWhy);
  if (!w) return FALSE;
  HWND h = w->hwnd;
  CString bad;
  bad.Format(L" has no item %d", nIndex);
  switch (w->kind) {
    case Kind::ComboBox: {
      FocusOn(h);
      if (!(w = Find(h))) return FALSE;
      afxui::NotifyCommand(w, CBN_DROPDOWN);  // the list may be filled now
      if (!(w = Find(h))) return FALSE;
      if (nIndex < 0 || nIndex >= int(w->items.size())) {
        afxui::NotifyCommand(w, CBN_CLOSEUP);
        return Refuse(pWhy, ControlName(pDlg, nID) + bad);
      }
      ::SendMessage(h, CB_SETCURSEL, WPARAM(nIndex), 0);
      for (int code : {CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP})
        if ((w = Find(h))) afxui::NotifyCommand(w, code);
      return TRUE;
    }
    case Kind::ListBox: {
      if (nIndex < 0 || nIndex >= int(w->items.size())) return Refuse(pWhy, ControlName(pDlg, nID) + bad);
      FocusOn(h);
      if (!(w = Find(h))) return FALSE;
      if (w->style & LBS_EXTENDEDSEL) {
        for (auto& it : w->items) it.selected = false;
        w->items[nIndex].selected = true;
      } else if (w->style & LBS_MULTIPLESEL) {
        w->items[nIndex].selected = !w->items[nIndex].selected;
      } else {
        w->curSel = nIndex;
      }
      w->caret = nIndex;
      if (w->style & LBS_NOTIFY) afxui::NotifyCommand(w, LBN_SELCHANGE);
      return TRUE;
    }
    case Kind::ListView: {
      if (nIndex < 0 || nIndex >= int(w->rows.size())) return Refuse(pWhy, ControlName(pDlg, nID) + bad);
      FocusOn(h);
      for (int i = 0; (w = Find(h)) && i < int(w->rows.size()); ++i)
        if (i != nIndex && (w->rows[i].state & LVIS_SELECTED)) afxui::LvSetState(w, i, 0, LVIS_SELECTED);
      if (!(w = Find(h))) return FALSE;
      afxui::LvSetState(w, nIndex, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
      if (!(w = Find(h))) return TRUE;
      NMITEMACTIVATE nm{};
      nm.iItem = nIndex;
      afxui::NotifyParent(w, &nm.hdr, NM_CLICK);
      return TRUE;
    }
    case Kind::Tab:
      if (nIndex < 0 || nIndex >= int(w->tabs.size())) return Refuse(pWhy, ControlName(pDlg, nID) + bad);
      afxui::TabSelect(w, nIndex, true);
      return TRUE;
    case Kind::Trackbar: {
      ::SendMessage(h, TBM_SETPOS, TRUE, nIndex);
      if (!(w = Find(h)) || !w->parent) return TRUE;
      UINT msg = (w->style & 2) ? WM_VSCROLL : WM_HSCROLL;  // TBS_VERT
      HWND parent = w->parent->hwnd;
      ::SendMessage(parent, msg, MAKEWPARAM(TB_THUMBPOSITION, w->pos), reinterpret_cast<LPARAM>(h));
      ::SendMessage(parent, msg, MAKEWPARAM(TB_ENDTRACK, 0), reinterpret_cast<LPARAM>(h));
      return TRUE;
    }
    default: return Refuse(pWhy, ControlName(pDlg, nID) + L" has no items to choose from");
  }
}

BOOL ChooseText(CWnd* pDlg, int nID, const CString& text, CString* pWhy) {
  Window* w = Reach(pDlg, nID, pWhy);
  if (!w) return FALSE;
  if (w->kind == Kind::TreeView) return SelectTreeItem(pDlg, nID, text, pWhy);
  int index = -1;
  if (w->kind == Kind::ComboBox) {
    // The list may be filled when it drops down; look after that.
    HWND h = w->hwnd;
    afxui::NotifyCommand(w, CBN_DROPDOWN);
    if (!(w = Find(h))) return FALSE;
  }
  if (w->kind == Kind::ComboBox || w->kind == Kind::ListBox) {
    for (int i = 0; i < int(w->items.size()) && index < 0; ++i)
      if (afxui::ExactMatch(w->items[i].text, text)) index = i;
  } else if (w->kind == Kind::ListView) {
    for (int i = 0; i < int(w->rows.size()) && index < 0; ++i)
      if (!w->rows[i].texts.empty() && afxui::ExactMatch(w->rows[i].texts[0], text)) index = i;
  } else if (w->kind == Kind::Tab) {
    for (int i = 0; i < int(w->tabs.size()) && index < 0; ++i)
      if (afxui::ExactMatch(w->tabs[i].text, text)) index = i;
  } else {
    return Refuse(pWhy, ControlName(pDlg, nID) + L" has no items to choose from");
  }
  if (index < 0) return Refuse(pWhy, ControlName(pDlg, nID) + L" has no item \"" + text + L"\"");
  return ChooseIndex(pDlg, nID, index, pWhy);
}

BOOL SetCheck(CWnd* pDlg, int nID, int nCheck, CString* pWhy) {
  Window* w = Reach(pDlg, nID, pWhy);
  if (!w) return FALSE;
  UINT type = w->style & BS_TYPEMASK;
  if (w->kind != Kind::Button || type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_GROUPBOX)
    return Refuse(pWhy, ControlName(pDlg, nID) + L" is no check box or radio button");
  bool radio = type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
  if (w->check == nCheck) return TRUE;
  if (radio && nCheck == BST_UNCHECKED)
    return Refuse(pWhy, ControlName(pDlg, nID) + L": a radio button is unchecked by choosing another one");
  HWND h = w->hwnd;
  FocusOn(h);
  int clicks = IsAutoCheck(type) ? 3 : 1;
  for (int i = 0; i < clicks; ++i) {
    ::SendMessage(h, BM_CLICK, 0, 0);
    if (!(w = Find(h)) || w->check == nCheck) break;
  }
  if (w && w->check != nCheck) return Refuse(pWhy, ControlName(pDlg, nID) + L" did not change its state on a click");
  return TRUE;
}

BOOL CheckRow(CWnd* pDlg, int nID, int nRow, BOOL bCheck, CString* pWhy) {
  Window* w = Reach(pDlg, nID, pWhy);
  if (!w) return FALSE;
  if (w->kind != Kind::ListView || !(w->lvExStyle & LVS_EX_CHECKBOXES))
    return Refuse(pWhy, ControlName(pDlg, nID) + L" has no check boxes");
  if (nRow < 0 || nRow >= int(w->rows.size())) return Refuse(pWhy, ControlName(pDlg, nID) + L" has no such row");
  FocusOn(w->hwnd);
  if (!(w = Find(w->hwnd))) return FALSE;
  afxui::LvSetState(w, nRow, INDEXTOSTATEIMAGEMASK(bCheck ? 2 : 1), LVIS_STATEIMAGEMASK);
  return TRUE;
}

BOOL SelectTreeItem(CWnd* pDlg, int nID, const CString& path, CString* pWhy) {
  Window* w = Reach(pDlg, nID, pWhy);
  if (!w) return FALSE;
  if (w->kind != Kind::TreeView) return Refuse(pWhy, ControlName(pDlg, nID) + L" is no tree");
  VxTreeItem_* item = FindTreePath(&w->root, path);
  if (!item) return Refuse(pWhy, ControlName(pDlg, nID) + L" has no item \"" + path + L"\"");
  FocusOn(w->hwnd);
  if (!(w = Find(w->hwnd))) return FALSE;
  if (!afxui::TreeSelect(w, item, TVC_BYMOUSE)) return Refuse(pWhy, ControlName(pDlg, nID) + L" refused the selection");
  return TRUE;
}

BOOL DoubleClick(CWnd* pDlg, int nID, CString* pWhy) {
  Window* w = Reach(pDlg, nID, pWhy);
  if (!w) return FALSE;
  HWND h = w->hwnd;
  FocusOn(h);
  if (!(w = Find(h))) return FALSE;
  switch (w->kind) {
    case Kind::ListBox:
      if (w->style & LBS_NOTIFY) afxui::NotifyCommand(w, LBN_DBLCLK);
      return TRUE;
    case Kind::ComboBox: afxui::NotifyCommand(w, CBN_DBLCLK); return TRUE;
    case Kind::Button: afxui::NotifyCommand(w, BN_DOUBLECLICKED); return TRUE;
    case Kind::Static:
      if (w->style & SS_NOTIFY) afxui::NotifyCommand(w, STN_DBLCLK);
      return TRUE;
    case Kind::ListView: {
      NMITEMACTIVATE nm{};
      nm.iItem = -1;
      for (int i = 0; i < int(w->rows.size()); ++i)
        if (w->rows[i].state & LVIS_FOCUSED) nm.iItem = i;
      afxui::NotifyParent(w, &nm.hdr, NM_DBLCLK);
      if ((w = Find(h)) && nm.iItem >= 0) afxui::NotifyParent(w, &nm.hdr, LVN_ITEMACTIVATE);
      return TRUE;
    }
    case Kind::TreeView: {
      NMHDR hdr{};
      afxui::NotifyParent(w, &hdr, NM_DBLCLK);
      return TRUE;
    }
    default: return Refuse(pWhy, ControlName(pDlg, nID) + L" does not react to a double click");
  }
}

BOOL Press(CWnd* pDlg, int nID, CString* pWhy) {
  if (!pDlg || !pDlg->m_hWnd) return Refuse(pWhy, L"no window to act in");
  HWND h = ::GetDlgItem(pDlg->m_hWnd, nID);
  if (!h && (nID == IDOK || nID == IDCANCEL)) {
    // Return or Escape: the dialog's keys.
    pDlg->SendMessage(WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), 0);
    return TRUE;
  }
  Window* w = Reach(pDlg, nID, pWhy);
  if (!w) return FALSE;
  h = w->hwnd;
  if (w->kind == Kind::Button) {
    if ((w->style & BS_TYPEMASK) == BS_GROUPBOX) return Refuse(pWhy, ControlName(pDlg, nID) + L" is a group box");
    FocusOn(h);
    if (!Find(h)) return Refuse(pWhy, ControlName(pDlg, nID) + L" was destroyed");
    ::SendMessage(h, BM_CLICK, 0, 0);
    return TRUE;
  }
  if (w->kind == Kind::Static && (w->style & SS_NOTIFY)) {
    afxui::NotifyCommand(w, STN_CLICKED);
    return TRUE;
  }
  return Refuse(pWhy, ControlName(pDlg, nID) + L" is no button");
}

BOOL Key(CWnd* pDlg, UINT nVirtKey, CString* pWhy) {
  if (!pDlg || !pDlg->m_hWnd) return Refuse(pWhy, L"no window to act in");
  HWND focus = ::GetFocus();
  if (!focus || !(focus == pDlg->m_hWnd || ::IsChild(pDlg->m_hWnd, focus))) focus = pDlg->m_hWnd;
  MSG m{focus, WM_KEYDOWN, nVirtKey, 1, 0, {0, 0}};
  if (!AfxPreTranslateMessage(&m)) ::SendMessage(m.hwnd, m.message, m.wParam, m.lParam);
  MSG up{focus, WM_KEYUP, nVirtKey, 1, 0, {0, 0}};
  if (::IsWindow(focus) && !AfxPreTranslateMessage(&up)) ::SendMessage(up.hwnd, up.message, up.wParam, up.lParam);
  return TRUE;
}

BOOL Resize(CWnd* pDlg, int cx, int cy, CString* pWhy) {
  if (!pDlg || !pDlg->m_hWnd) return Refuse(pWhy, L"no window to act in");
  if (!(pDlg->GetStyle() & WS_THICKFRAME)) return Refuse(pWhy, AfxDescribeWindow(pDlg) + L" cannot be resized");
  int sx = ::GetSystemMetrics(SM_CXSCREEN), sy = ::GetSystemMetrics(SM_CYSCREEN);
  MINMAXINFO mmi{{0, 0}, {sx, sy}, {0, 0}, {136, 39}, {sx, sy}};
  pDlg->SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
  cx = std::clamp(cx, int(mmi.ptMinTrackSize.x), std::max(int(mmi.ptMinTrackSize.x), int(mmi.ptMaxTrackSize.x)));
  cy = std::clamp(cy, int(mmi.ptMinTrackSize.y), std::max(int(mmi.ptMinTrackSize.y), int(mmi.ptMaxTrackSize.y)));
  CRect r;
  pDlg->GetWindowRect(&r);
  CRect sizing(r.left, r.top, r.left + cx, r.top + cy);
  pDlg->SendMessage(WM_SIZING, 8 /* WMSZ_BOTTOMRIGHT */, reinterpret_cast<LPARAM>(&sizing));
  pDlg->SetWindowPos(nullptr, 0, 0, sizing.Width(), sizing.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  return TRUE;
}

BOOL FireTimer(CWnd* pDlg, UINT_PTR nIDEvent, CString* pWhy) {
  if (!pDlg || !pDlg->m_hWnd) return Refuse(pWhy, L"no window to act in");
  std::vector<Window*> todo{Find(pDlg->m_hWnd)};
  while (!todo.empty()) {
    Window* w = todo.back();
    todo.pop_back();
    if (!w) continue;
    if (w->timers.count(nIDEvent)) {
      ::SendMessage(w->hwnd, WM_TIMER, nIDEvent, 0);
      return TRUE;
    }
    for (Window* c : w->children) todo.push_back(c);
  }
  CString s;
  s.Format(L"timer %u is not running in %s", UINT(nIDEvent), AfxDescribeWindow(pDlg).GetString());
  return Refuse(pWhy, s);
}

BOOL Close(CWnd* pDlg, CString* pWhy) {
  if (!pDlg || !pDlg->m_hWnd) return Refuse(pWhy, L"no window to act in");
  pDlg->SendMessage(WM_CLOSE);
  return TRUE;
}

}  // namespace AfxUser

// ---- the scripted driver

CUserInteractionError::CUserInteractionError(const CString& what)
    : std::runtime_error(what.ToUtf8()), m_strWhat(what) {}

struct CScriptedDriver::Action {
  enum Kind {
    SetText,
    ChooseIndex,
    ChooseText,
    Check,
    CheckRow,
    SelectTree,
    DoubleClick,
    Press,
    Key,
    Resize,
    FireTimer,
    Close,
    Do,
    ExpectId,
    ExpectName,
    Answer,
    PickFiles,
    CancelFile,
    PickFolder,
    CancelFolder,
    MenuId,
    MenuText,
    DismissMenu,
    PickColor,
    PickPrintFile,
    CancelPrint,
    PickObjects,
    CancelPick
  };
  explicit Action(Kind k) : kind(k) {}
  Kind kind;
  int id = 0;
  int n = 0;
  CString text;
  std::vector<CString> paths;
  std::function<void(CWnd&)> fn;
  COLORREF color = 0;

  bool InDialog() const { return kind <= Do; }
  CString Describe() const {
    CString s;
    switch (kind) {
      case SetText: s.Format(L"set the text of %d to \"%s\"", id, text.GetString()); break;
      case ChooseIndex: s.Format(L"choose item %d of %d", n, id); break;
      case ChooseText: s.Format(L"choose \"%s\" in %d", text.GetString(), id); break;
      case Check: s.Format(L"set check box %d to %d", id, n); break;
      case CheckRow: s.Format(L"set the check box of row %d of %d to %d", n, id, color); break;
      case SelectTree: s.Format(L"select \"%s\" in tree %d", text.GetString(), id); break;
      case DoubleClick: s.Format(L"double-click %d", id); break;
      case Press: s.Format(L"press %d", id); break;
      case Key: s.Format(L"key %d", id); break;
      case Resize: s.Format(L"resize to %d x %d", id, n); break;
      case FireTimer: s.Format(L"timer %d", id); break;
      case Close: s = L"close the window"; break;
      case Do: s = L"step: " + text; break;
      case ExpectId: s.Format(L"dialog %d opens", id); break;
      case ExpectName: s.Format(L"dialog %s opens", text.GetString()); break;
      case Answer:
        s = L"answer a message box with " + AfxMessageBoxButtonName(n);
        if (!text.IsEmpty()) s += L" (text containing \"" + text + L"\")";
        break;
      case PickFiles: s = L"pick the file \"" + (paths.empty() ? CString() : paths.front()) + L"\""; break;
      case CancelFile: s = L"cancel a file dialog"; break;
      case PickFolder: s = L"pick the folder \"" + text + L"\""; break;
      case CancelFolder: s = L"cancel a folder dialog"; break;
      case MenuId: s.Format(L"choose menu command %d", id); break;
      case MenuText: s = L"choose menu item \"" + text + L"\""; break;
      case DismissMenu: s = L"dismiss a popup menu"; break;
      case PickColor: s.Format(L"pick the colour %06X", color); break;
      case PickPrintFile: s = L"print into \"" + text + L"\""; break;
      case CancelPrint: s = L"cancel a print dialog"; break;
      case PickObjects: s = L"pick the object \"" + (paths.empty() ? CString() : paths.front()) + L"\""; break;
      case CancelPick: s = L"cancel a pick in the drawing"; break;
    }
    return s;
  }
};

CScriptedDriver::CScriptedDriver() = default;
CScriptedDriver::~CScriptedDriver() = default;

CScriptedDriver& CScriptedDriver::Push(Action a) {
  m_queue.push_back(std::make_unique<Action>(std::move(a)));
  return *this;
}
std::unique_ptr<CScriptedDriver::Action> CScriptedDriver::Pop() {
  if (m_queue.empty()) return nullptr;
  auto a = std::move(m_queue.front());
  m_queue.pop_front();
  return a;
}
const CScriptedDriver::Action* CScriptedDriver::Peek() const {
  return m_queue.empty() ? nullptr : m_queue.front().get();
}
size_t CScriptedDriver::Remaining() const { return m_queue.size(); }
CString CScriptedDriver::RemainingDescription() const {
  CString s;
  for (auto& a : m_queue) {
    if (!s.IsEmpty()) s += L"; ";
    s += a->Describe();
  }
  return s;
}
void CScriptedDriver::SetFailureHandler(std::function<void(const CString&)> handler) {
  m_onFailure = std::move(handler);
}
void CScriptedDriver::Fail(const CString& what) {
  m_log.push_back(L"FAILED: " + what);
  if (m_onFailure) {
    m_onFailure(what);
    return;
  }
  throw CUserInteractionError(what);
}

CScriptedDriver& CScriptedDriver::SetText(int nID, const CString& text) {
  Action a(Action::SetText);
  a.id = nID;
  a.text = text;
  return Push(std::move(a));
}
CScriptedDriver& CScriptedDriver::Choose(int nID, int nIndex) {
  Action a(Action::ChooseIndex);
  a.id = nID;
  a.n = nIndex;
  return Push(std::move(a));
}
CScriptedDriver& CScriptedDriver::Choose(int nID, const CString& text) {
  Action a(Action::ChooseText);
  a.id = nID;
  a.text = text;
  return Push(std::move(a));
}
CScriptedDriver& CScriptedDriver::Check(int nID, int nCheck) {
  Action a(Action::Check);
  a.id = nID;
  a.n = nCheck;
  return Push(std::move(a));
}
CScriptedDriver& CScriptedDriver::CheckRow(int nID, int nRow, BOOL bCheck) {
  Action a(Action::CheckRow);
  a.id = nID;
  a.n = nRow;
  a.color = bCheck ? 1 : 0;
  return Push(std::move(a));
}
CScriptedDriver& CScriptedDriver::SelectTreeItem(int nID, const CString& path) {
  Action a(Action::SelectTree);
  a.id = nID;
  a.text = path;
  return Push(std::move(a));
}
CScriptedDriver& CScriptedDriver::DoubleClick(int nID) {
  Action a(Action::DoubleClick);
  a.id = nID;
  return Push(std::move(a));
}
CScriptedDriver& CScriptedDriver::Press(int nID) {
  Action a(Action::Press);
  a.id = nID;
  return Push(std::move(a));
}
CScriptedDriver& CScriptedDriver::Key(UINT nVirtKey) {
  Action a(Action::Key);
  a.id = int(nVirtKey);
  return Push(std::move(a));
}
CScriptedDriver& CScriptedDriver::Resize(int cx, int cy) {
  Action a(Action::Resize);
  a.id = cx;
  a.n = cy;
  return Push(std::move(a));
}
CScriptedDriver& CScriptedDriver::FireTimer(UINT_PTR nIDEvent) {
  Action a(Action::FireTimer);
  a.id = int(nIDEvent);
  return Push(std::move(a));
}
CScriptedDriver& CScriptedDriver::Close() { return Push(Action(Action::Close)); }
CScriptedDriver& CScriptedDriver::Do(std::function<void(CWnd&)> fn, const CString& description) {
  Action a(Action::Do);
  a.fn = std::move(fn);
  a.text = description;
  return Push(std::move(a));
}
CScriptedDriver& CScriptedDriver::ExpectDialog(UINT nIDTemplate) {
  Action a(Action::ExpectId);
  a.id = int(nIDTemplate);
  return Push(std::move(a));
}
CScriptedDriver& CScriptedDriver::ExpectDialog(const CString& className) {
  Action a(Action::ExpectName);
  a.text = className;
  return Push(std::move(a));
}
CScriptedDriver& CScriptedDriver::Answer(int nButton, const CString& expectedTextPart) {
  Action a(Action::Answer);
  a.n = nButton;
  a.text = expectedTextPart;
  return Push(std::move(a));
}
CScriptedDriver& CScriptedDriver::PickFile(const CString& path) { return PickFiles({path}); }
CScriptedDriver& CScriptedDriver::PickFiles(const std::vector<CString>& paths) {
  Action a(Action::PickFiles);
  a.paths = paths;
  return Push(std::move(a));
}
CScriptedDriver& CScriptedDriver::CancelFile() { return Push(Action(Action::CancelFile)); }
CScriptedDriver& CScriptedDriver::PickObjects(const std::vector<CString>& handles) {
  Action a(Action::PickObjects);
  a.paths = handles;
  return Push(std::move(a));
}
CScriptedDriver& CScriptedDriver::CancelPick() { return Push(Action(Action::CancelPick)); }
CScriptedDriver& CScriptedDriver::PickFolder(const CString& path) {
  Action a(Action::PickFolder);
  a.text = path;
  return Push(std::move(a));
}
CScriptedDriver& CScriptedDriver::CancelFolder() { return Push(Action(Action::CancelFolder)); }
CScriptedDriver& CScriptedDriver::ChooseMenuItem(UINT nID) {
  Action a(Action::MenuId);
  a.id = int(nID);
  return Push(std::move(a));
}
CScriptedDriver& CScriptedDriver::ChooseMenuItem(const CString& text) {
  Action a(Action::MenuText);
  a.text = text;
  return Push(std::move(a));
}
CScriptedDriver& CScriptedDriver::DismissMenu() { return Push(Action(Action::DismissMenu)); }
CScriptedDriver& CScriptedDriver::PickColor(COLORREF color) {
  Action a(Action::PickColor);
  a.color = color;
  return Push(std::move(a));
}
CScriptedDriver& CScriptedDriver::PickPrintFile(const CString& path) {
  Action a(Action::PickPrintFile);
  a.text = path;
  return Push(std::move(a));
}
CScriptedDriver& CScriptedDriver::CancelPrint() { return Push(Action(Action::CancelPrint)); }

namespace {

bool DialogMatches(CWnd* pWnd, UINT id, const CString& name) {
  if (!name.IsEmpty()) return AfxObjectClassName(pWnd) == name;
  auto* dlg = dynamic_cast<CDialog*>(pWnd);
  return dlg && dlg->GetTemplateID() == id;
}

BOOL ApplyInDialog(const CScriptedDriver::Action& a, CWnd* pWnd, CString* why);

}  // namespace

void CScriptedDriver::RunModalLoop(CWnd* pWnd) {
  CString name = AfxDescribeWindow(pWnd);
  m_log.push_back(L"open " + name);
  if (const Action* a = Peek(); a && (a->kind == Action::ExpectId || a->kind == Action::ExpectName)) {
    auto expect = Pop();
    if (!DialogMatches(pWnd, UINT(expect->id), expect->text)) {
      Fail(L"expected: " + expect->Describe() + L"; opened: " + name);
      if (pWnd->ContinueModal()) pWnd->EndModalLoop(IDCANCEL);
      return;
    }
  }
  while (pWnd->ContinueModal()) {
    AfxPumpWaitingMessages();
    if (!pWnd->ContinueModal()) break;
    const Action* next = Peek();
    if (!next || !next->InDialog()) {
      CString what = name + L" waits for input, but ";
      what += next ? L"the next step is: " + next->Describe() : CString(L"the script is empty");
      Fail(what);
      if (pWnd->ContinueModal()) pWnd->EndModalLoop(IDCANCEL);
      return;
    }
    auto a = Pop();
    m_log.push_back(a->Describe());
    CString why;
    if (!ApplyInDialog(*a, pWnd, &why)) {
      Fail(a->Describe() + L": " + why);
      if (pWnd->ContinueModal()) pWnd->EndModalLoop(IDCANCEL);
      return;
    }
  }
  AfxPumpWaitingMessages();
  m_log.push_back(L"closed " + name);
}

namespace {
BOOL ApplyInDialog(const CScriptedDriver::Action& a, CWnd* pWnd, CString* why) {
  using A = CScriptedDriver::Action;
  switch (a.kind) {
    case A::SetText: return AfxUser::SetText(pWnd, a.id, a.text, why);
    case A::ChooseIndex: return AfxUser::ChooseIndex(pWnd, a.id, a.n, why);
    case A::ChooseText: return AfxUser::ChooseText(pWnd, a.id, a.text, why);
    case A::Check: return AfxUser::SetCheck(pWnd, a.id, a.n, why);
    case A::CheckRow: return AfxUser::CheckRow(pWnd, a.id, a.n, a.color != 0, why);
    case A::SelectTree: return AfxUser::SelectTreeItem(pWnd, a.id, a.text, why);
    case A::DoubleClick: return AfxUser::DoubleClick(pWnd, a.id, why);
    case A::Press: return AfxUser::Press(pWnd, a.id, why);
    case A::Key: return AfxUser::Key(pWnd, UINT(a.id), why);
    case A::Resize: return AfxUser::Resize(pWnd, a.id, a.n, why);
    case A::FireTimer: return AfxUser::FireTimer(pWnd, UINT_PTR(a.id), why);
    case A::Close: return AfxUser::Close(pWnd, why);
    case A::Do: a.fn(*pWnd); return TRUE;
    default:
      if (why) *why = L"not a step inside a window";
      return FALSE;
  }
}

// The enabled command item of a menu (searching popups) by id or text.
UINT FindMenuCommand(CMenu& menu, UINT id, const CString& text, CString* why) {
  for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
    if (CMenu* sub = menu.GetSubMenu(i)) {
      CString sw;
      UINT found = FindMenuCommand(*sub, id, text, &sw);
      if (found) return found;
      if (!sw.IsEmpty()) {
        if (why) *why = sw;
        return 0;
      }
      continue;
    }
    UINT state = menu.GetMenuState(UINT(i), MF_BYPOSITION);
    if (state & MF_SEPARATOR) continue;
    CString label;
    menu.GetMenuString(UINT(i), label, MF_BYPOSITION);
    CString plain = label;
    plain.Remove(L'&');
    int tab = plain.Find(L'\t');
    if (tab >= 0) plain = plain.Left(tab);
    bool match = text.IsEmpty() ? menu.GetMenuItemID(i) == id : plain.CompareNoCase(text) == 0;
    if (!match) continue;
    if (state & (MF_GRAYED | MF_DISABLED)) {
      if (why) *why = L"the menu item \"" + plain + L"\" is disabled";
      return 0;
    }
    return menu.GetMenuItemID(i);
  }
  return 0;
}
}  // namespace

int CScriptedDriver::MessageBox(HWND, const CString& text, const CString& caption, UINT nType) {
  MessageRecord rec{text, caption, nType, 0};
  CString shown = L"message box \"" + caption + L"\": " + text;
  m_log.push_back(shown);
  const Action* a = Peek();
  std::vector<int> buttons = AfxMessageBoxButtons(nType);
  if (!a || a->kind != Action::Answer) {
    rec.nAnswer = std::find(buttons.begin(), buttons.end(), IDCANCEL) != buttons.end()
                      ? IDCANCEL
                      : AfxMessageBoxDefaultButton(nType);
    m_messages.push_back(rec);
    Fail(L"unexpected " + shown + (a ? L" (next step: " + a->Describe() + L")" : CString(L" (script empty)")));
    return rec.nAnswer;
  }
  auto answer = Pop();
  rec.nAnswer = answer->n;
  m_messages.push_back(rec);
  if (!answer->text.IsEmpty() && text.Find(answer->text) < 0) {
    Fail(shown + L" does not contain \"" + answer->text + L"\"");
    return rec.nAnswer;
  }
  if (std::find(buttons.begin(), buttons.end(), answer->n) == buttons.end()) {
    Fail(shown + L" has no button " + AfxMessageBoxButtonName(answer->n));
    return buttons.front();
  }
  return answer->n;
}

BOOL CScriptedDriver::ChooseFile(CFileDialog& dlg, std::vector<CString>& paths) {
  CString shown = dlg.IsOpenDialog() ? L"file open dialog" : L"file save dialog";
  if (!dlg.GetTitle().IsEmpty()) shown += L" \"" + dlg.GetTitle() + L"\"";
  m_log.push_back(shown);
  const Action* a = Peek();
  if (!a || (a->kind != Action::PickFiles && a->kind != Action::CancelFile)) {
    Fail(L"unexpected " + shown + (a ? L" (next step: " + a->Describe() + L")" : CString(L" (script empty)")));
    return FALSE;
  }
  auto pick = Pop();
  if (pick->kind == Action::CancelFile) return FALSE;
  paths = pick->paths;
  return TRUE;
}

BOOL CScriptedDriver::ChooseFolder(CFolderPickerDialog&, CString& path) {
  m_log.push_back(L"folder dialog");
  const Action* a = Peek();
  if (!a || (a->kind != Action::PickFolder && a->kind != Action::CancelFolder)) {
    Fail(L"unexpected folder dialog" + (a ? L" (next step: " + a->Describe() + L")" : CString(L" (script empty)")));
    return FALSE;
  }
  auto pick = Pop();
  if (pick->kind == Action::CancelFolder) return FALSE;
  path = pick->text;
  return TRUE;
}

UINT CScriptedDriver::TrackPopupMenu(CMenu& menu, UINT, CPoint, CWnd*) {
  CString items;
  for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
    CString s;
    menu.GetMenuString(UINT(i), s, MF_BYPOSITION);
    if (!s.IsEmpty()) items += (items.IsEmpty() ? L"" : L", ") + s;
  }
  CString shown = L"popup menu [" + items + L"]";
  m_log.push_back(shown);
  const Action* a = Peek();
  if (!a || (a->kind != Action::MenuId && a->kind != Action::MenuText && a->kind != Action::DismissMenu)) {
    Fail(L"unexpected " + shown + (a ? L" (next step: " + a->Describe() + L")" : CString(L" (script empty)")));
    return 0;
  }
  auto pick = Pop();
  if (pick->kind == Action::DismissMenu) return 0;
  CString why;
  UINT id = FindMenuCommand(menu, UINT(pick->id), pick->kind == Action::MenuText ? pick->text : CString(), &why);
  if (!id) {
    Fail(pick->Describe() + L": " + (why.IsEmpty() ? L"no such item in the " + shown : why));
    return 0;
  }
  return id;
}

BOOL CScriptedDriver::ChooseColor(CColorDialog&, COLORREF& color) {
  m_log.push_back(L"colour dialog");
  const Action* a = Peek();
  if (!a || a->kind != Action::PickColor) {
    Fail(L"unexpected colour dialog" + (a ? L" (next step: " + a->Describe() + L")" : CString(L" (script empty)")));
    return FALSE;
  }
  color = Pop()->color;
  return TRUE;
}

BOOL CScriptedDriver::ChoosePrintFile(CPrintDialog&, CString& path) {
  m_log.push_back(L"print dialog");
  const Action* a = Peek();
  if (!a || (a->kind != Action::PickPrintFile && a->kind != Action::CancelPrint)) {
    Fail(L"unexpected print dialog" + (a ? L" (next step: " + a->Describe() + L")" : CString(L" (script empty)")));
    return FALSE;
  }
  auto pick = Pop();
  if (pick->kind == Action::CancelPrint) return FALSE;
  path = pick->text;
  return TRUE;
}

BOOL CScriptedDriver::PickInDrawing(const CString& prompt, BOOL bMultiple, std::vector<CString>& handles) {
  CString shown = L"pick in the drawing \"" + prompt + L"\"";
  m_log.push_back(shown);
  const Action* a = Peek();
  if (!a || (a->kind != Action::PickObjects && a->kind != Action::CancelPick)) {
    Fail(L"unexpected " + shown + (a ? L" (next step: " + a->Describe() + L")" : CString(L" (script empty)")));
    return FALSE;
  }
  auto pick = Pop();
  if (pick->kind == Action::CancelPick) return FALSE;
  if (!bMultiple && pick->paths.size() != 1) {
    Fail(pick->Describe() + L": " + shown + L" takes one object");
    return FALSE;
  }
  handles = pick->paths;
  return TRUE;
}

void CScriptedDriver::Beep(UINT) {
  ++m_nBeeps;
  m_log.push_back(L"beep");
}

// ---- the batch driver

void CBatchDriver::RunModalLoop(CWnd* pWnd) {
  CString name = AfxDescribeWindow(pWnd);
  AfxPumpWaitingMessages();
  if (!pWnd->ContinueModal()) return;
  auto* dlg = dynamic_cast<CDialog*>(pWnd);
  bool accept = (dlg && m_acceptIds.count(dlg->GetTemplateID())) || m_acceptNames.count(AfxObjectClassName(pWnd));
  if (accept) {
    AfxUser::Press(pWnd, IDOK);
    AfxPumpWaitingMessages();
    if (!pWnd->ContinueModal()) {
      AfxBatchLog(L"Dialog accepted: " + name);
      return;
    }
    AfxBatchLog(L"Dialog could not be accepted, cancelled: " + name);
  } else {
    AfxBatchLog(L"Dialog cancelled: " + name);
  }
  if (!AfxUser::Press(pWnd, IDCANCEL) || pWnd->ContinueModal()) AfxUser::Close(pWnd);
  AfxPumpWaitingMessages();
  if (pWnd->ContinueModal()) pWnd->EndModalLoop(IDCANCEL);
}

int CBatchDriver::MessageBox(HWND, const CString& text, const CString& caption, UINT nType) {
  int answer = AfxMessageBoxDefaultButton(nType);
  CString t = text;
  t.Replace(L"\r\n", L"\n");
  AfxBatchLog(L"Message \"" + caption + L"\": " + t + L" -> " + AfxMessageBoxButtonName(answer));
  return answer;
}

BOOL CBatchDriver::ChooseFile(CFileDialog& dlg, std::vector<CString>& paths) {
  CString kind = dlg.IsOpenDialog() ? L"File open dialog" : L"File save dialog";
  if (m_files.empty()) {
    AfxBatchLog(kind + L" cancelled (no file given)");
    return FALSE;
  }
  paths = {m_files.front()};
  m_files.pop_front();
  AfxBatchLog(kind + L": " + paths.front());
  return TRUE;
}

BOOL CBatchDriver::ChooseFolder(CFolderPickerDialog&, CString& path) {
  if (m_folders.empty()) {
    AfxBatchLog(L"Folder dialog cancelled (no folder given)");
    return FALSE;
  }
  path = m_folders.front();
  m_folders.pop_front();
  AfxBatchLog(L"Folder dialog: " + path);
  return TRUE;
}

BOOL CBatchDriver::PickInDrawing(const CString& prompt, BOOL, std::vector<CString>&) {
  AfxBatchLog(L"Pick in the drawing cancelled: " + prompt);
  return FALSE;
}

UINT CBatchDriver::TrackPopupMenu(CMenu&, UINT, CPoint, CWnd*) {
  AfxBatchLog(L"Popup menu dismissed");
  return 0;
}

BOOL CBatchDriver::ChoosePrintFile(CPrintDialog&, CString& path) {
  if (m_printFiles.empty()) {
    AfxBatchLog(L"Print dialog cancelled (no PDF file given)");
    return FALSE;
  }
  path = m_printFiles.front();
  m_printFiles.pop_front();
  AfxBatchLog(L"Print dialog: " + path);
  return TRUE;
}
