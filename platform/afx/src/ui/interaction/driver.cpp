// The user-interaction driver: the current driver, the batch log, the
// user's actions inside a window, and the scripted and batch drivers.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <deque>
#include <mutex>

#include "afx/ui/mouse.h"
#include "ui/native.h"

using afxui::Find;
using afxui::Kind;
using afxui::Window;

// ---- the current driver

namespace {
// Null stands for the default batch driver. The pointer is not owned, so whoever installs a driver
// must keep it alive until it is replaced.
std::atomic<CUserInteractionDriver*> g_pDriver{nullptr};
CBatchDriver& DefaultDriver() {
  static CBatchDriver driver;
  return driver;
}
}  // namespace

CUserInteractionDriver* AfxGetUserInteractionDriver() {
  CUserInteractionDriver* driver = g_pDriver.load();
  return driver ? driver : &DefaultDriver();
}
// Returns the raw previous pointer, which is null when the default was in use. Passing that value
// back later restores the earlier state in both cases.
CUserInteractionDriver* AfxSetUserInteractionDriver(CUserInteractionDriver* pDriver) {
  return g_pDriver.exchange(pDriver);
}

// ---- the batch log

namespace {
// The mutex guards both the sink and the file. A file still open at program end is closed by the
// destructor of the static object.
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
  // The lock is held while the sink runs, and the mutex is not recursive. A sink must therefore
  // not call AfxBatchLog or either of the two setters.
  std::lock_guard<std::mutex> lock(log.mutex);
  if (log.sink) {
    log.sink(line);
    return;
  }
  std::string text = line.ToUtf8();
  text += '\n';
  FILE* out = log.file ? log.file : stderr;
  std::fputs(text.c_str(), out);
  // Flushed after every line, so the log is complete up to the last message even if the process
  // ends abruptly.
  std::fflush(out);
}

BOOL AfxSetBatchLogFile(LPCTSTR lpszPath) {
  BatchLog& log = Log();
  std::lock_guard<std::mutex> lock(log.mutex);
  // The old file is closed before the new path is looked at. A null or empty path thus means a
  // return to stderr and counts as success; a failed open also falls back to stderr but returns
  // FALSE.
  if (log.file) std::fclose(log.file);
  log.file = nullptr;
  if (!lpszPath || !*lpszPath) return TRUE;
  CString p(lpszPath);
  // Lets a Windows-style path work with fopen on other platforms: out\run.log is opened as
  // out/run.log, in append mode.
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
    // An id without a name is shown as its number, so log lines and failure texts stay readable
    // for custom buttons.
    default: {
      CString s;
      s.Format(L"%d", nID);
      return s;
    }
  }
}

// The order of the ids matters: AfxMessageBoxDefaultButton indexes into the list, and the scripted
// driver falls back to its first entry. The list is never empty, since unknown types count as a
// plain OK box.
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
  // MB_DEFBUTTON2 is 0x100, which gives index 1, so a Yes/No box defaults to No. An index past the
  // last button, such as 3 in that box, falls back to the first one, Yes.
  size_t index = (nType & MB_DEFMASK) >> 8;
  return buttons[index < buttons.size() ? index : 0];
}

// ---- the user's hand

namespace afxui {
HWND FindControl(HWND parent, int nID) {
  // A direct child wins at once, even when it is hidden. Only without one are the deeper levels
  // searched.
  if (HWND h = ::GetDlgItem(parent, nID)) return h;
  HWND hidden = nullptr;
  // Breadth first, so shallower controls are met before deeper ones. Where nested pages reuse an
  // id, the first visible control is returned; a hidden one is remembered and used only if no
  // visible one turns up.
  std::deque<Window*> todo{Find(parent)};
  while (!todo.empty()) {
    Window* w = todo.front();
    todo.pop_front();
    if (!w) continue;
    for (Window* c : w->children) {
      // Direct children are skipped as matches because GetDlgItem has already dealt with them, but
      // they are still queued for their own children.
      if (c->id == UINT(nID) && c->parent->hwnd != parent) {
        if (::IsWindowVisible(c->hwnd)) return c->hwnd;
        if (!hidden) hidden = c->hwnd;
      }
      todo.push_back(c);
    }
  }
  return hidden;
}
}  // namespace afxui

namespace AfxUser {
namespace {

// Always returns FALSE, so a caller can store the reason and fail in one statement. The reason is
// dropped when the caller passed no string.
BOOL Refuse(CString* pWhy, const CString& why) {
  if (pWhy) *pWhy = why;
  return FALSE;
}

CString ControlName(CWnd* pDlg, int nID) {
  CString s;
  s.Format(L"control %d of %s", nID, AfxDescribeWindow(pDlg).GetString());
  return s;
}

// The control as the user can reach it: present, visible and enabled.
Window* Reach(CWnd* pDlg, int nID, CString* pWhy) {
  // The checks run from the most basic to the most specific, and the first that fails supplies the
  // reason: a control both hidden and disabled is reported as hidden.
  if (!pDlg || !pDlg->m_hWnd) {
    Refuse(pWhy, L"no window to act in");
    return nullptr;
  }
  HWND h = afxui::FindControl(pDlg->m_hWnd, nID);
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

}  // namespace

// The common path of the actions on a control: Reach applies the limits a real user has, then the
// control's own ApplyUserAction does the work.
BOOL Act(CWnd* pDlg, int nID, const CUserAction& action, CString* pWhy) {
  Window* w = Reach(pDlg, nID, pWhy);
  if (!w) return FALSE;
  // Collected locally so that the control's reason can be prefixed with its name before it reaches
  // the caller.
  CString why;
  if (CWnd::FromHandle(w->hwnd)->ApplyUserAction(action, &why)) return TRUE;
  return Refuse(pWhy, ControlName(pDlg, nID) + L": " + why);
}

BOOL SetText(CWnd* pDlg, int nID, const CString& text, CString* pWhy) {
  return Act(pDlg, nID, CUserAction::Make(CUserAction::EditCell, -1, 0, text), pWhy);
}

BOOL ChooseIndex(CWnd* pDlg, int nID, int nIndex, CString* pWhy) {
  return Act(pDlg, nID, CUserAction::Make(CUserAction::Click, nIndex), pWhy);
}

// Turns a text into an index where the item lists are known here, then continues through
// ChooseIndex, so both ways of choosing cause the same click. Reach runs again inside that call
// and catches a control that was disabled in the meantime.
BOOL ChooseText(CWnd* pDlg, int nID, const CString& text, CString* pWhy) {
  Window* w = Reach(pDlg, nID, pWhy);
  if (!w) return FALSE;
  if (w->kind == Kind::TreeView) return SelectTreeItem(pDlg, nID, text, pWhy);
  if (w->kind == Kind::ComboBox) {
    // The list may be filled when it drops down; look after that.
    HWND h = w->hwnd;
    // The dialog's handler runs here and may destroy the window, so the pointer is looked up again
    // from the handle before any item is read.
    afxui::NotifyCommand(w, CBN_DROPDOWN);
    if (!(w = Find(h))) return FALSE;
  }
  int index = -1;
  if (w->kind == Kind::ComboBox || w->kind == Kind::ListBox) {
    // The loop stops at the first exact match, so of two items with equal text the upper one is
    // chosen.
    for (int i = 0; i < int(w->items.size()) && index < 0; ++i)
      if (afxui::ExactMatch(w->items[i].text, text)) index = i;
  } else if (w->kind == Kind::ListView) {
    for (int i = 0; i < int(w->rows.size()) && index < 0; ++i)
      if (!w->rows[i].texts.empty() && afxui::ExactMatch(w->rows[i].texts[0], text)) index = i;
  } else if (w->kind == Kind::Tab) {
    for (int i = 0; i < int(w->tabs.size()) && index < 0; ++i)
      if (afxui::ExactMatch(w->tabs[i].text, text)) index = i;
  } else {
    // A custom control finds its item by text itself.
    return Act(pDlg, nID, CUserAction::Make(CUserAction::Click, -1, 0, text), pWhy);
  }
  if (index < 0) return Refuse(pWhy, ControlName(pDlg, nID) + L" has no item \"" + text + L"\"");
  return ChooseIndex(pDlg, nID, index, pWhy);
}

// Row -1 addresses the control itself, while CheckRow sends the same kind of action with a row
// number. The state travels in the flags.
BOOL SetCheck(CWnd* pDlg, int nID, int nCheck, CString* pWhy) {
  return Act(pDlg, nID, CUserAction::Make(CUserAction::CheckItem, -1, 0, CString(), UINT(nCheck)), pWhy);
}

BOOL CheckRow(CWnd* pDlg, int nID, int nRow, BOOL bCheck, CString* pWhy) {
  return Act(pDlg, nID, CUserAction::Make(CUserAction::CheckItem, nRow, 0, CString(), bCheck ? 1 : 0), pWhy);
}

BOOL SelectTreeItem(CWnd* pDlg, int nID, const CString& path, CString* pWhy) {
  return Act(pDlg, nID, CUserAction::Make(CUserAction::Select, -1, 0, path), pWhy);
}

BOOL DoubleClick(CWnd* pDlg, int nID, CString* pWhy) {
  return Act(pDlg, nID, CUserAction::Make(CUserAction::DoubleClick), pWhy);
}

BOOL Press(CWnd* pDlg, int nID, CString* pWhy) {
  if (!pDlg || !pDlg->m_hWnd) return Refuse(pWhy, L"no window to act in");
  HWND h = ::GetDlgItem(pDlg->m_hWnd, nID);
  // A dialog without such a button still answers Return and Escape. If the button exists, this
  // path is not taken, so a disabled OK is refused by Act and not bypassed.
  if (!h && (nID == IDOK || nID == IDCANCEL)) {
    // Return or Escape: the dialog's keys.
    pDlg->SendMessage(WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), 0);
    return TRUE;
  }
  return Act(pDlg, nID, CUserAction{}, pWhy);
}

BOOL Key(CWnd* pDlg, UINT nVirtKey, CString* pWhy) {
  if (!pDlg || !pDlg->m_hWnd) return Refuse(pWhy, L"no window to act in");
  HWND focus = ::GetFocus();
  // Keys go to the focused control only if it lies within this window; focus elsewhere, or none,
  // sends them to the window itself.
  if (!focus || !(focus == pDlg->m_hWnd || ::IsChild(pDlg->m_hWnd, focus))) focus = pDlg->m_hWnd;
  MSG m{focus, WM_KEYDOWN, nVirtKey, 1, 0, {0, 0}};
  // Message translation comes first, as in a message loop, so accelerators and dialog keys can
  // consume the key before the window sees it.
  if (!AfxPreTranslateMessage(&m)) ::SendMessage(m.hwnd, m.message, m.wParam, m.lParam);
  MSG up{focus, WM_KEYUP, nVirtKey, 1, 0, {0, 0}};
  // The key-down may have closed the window, as Escape often does, so the key-up is sent only if
  // the target still exists.
  if (::IsWindow(focus) && !AfxPreTranslateMessage(&up)) ::SendMessage(up.hwnd, up.message, up.wParam, up.lParam);
  return TRUE;
}

BOOL Resize(CWnd* pDlg, int cx, int cy, CString* pWhy) {
  if (!pDlg || !pDlg->m_hWnd) return Refuse(pWhy, L"no window to act in");
  if (!(pDlg->GetStyle() & WS_THICKFRAME)) return Refuse(pWhy, AfxDescribeWindow(pDlg) + L" cannot be resized");
  int sx = ::GetSystemMetrics(SM_CXSCREEN), sy = ::GetSystemMetrics(SM_CYSCREEN);
  // Starting limits, with the screen as the maximum; the window may change them while it handles
  // WM_GETMINMAXINFO.
  MINMAXINFO mmi{{0, 0}, {sx, sy}, {0, 0}, {136, 39}, {sx, sy}};
  pDlg->SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
  // std::clamp needs a lower bound no greater than the upper one. If a window reports a minimum of
  // 800 and a maximum of 640, the inner max raises the upper bound to 800 and the width becomes
  // 800.
  cx = std::clamp(cx, int(mmi.ptMinTrackSize.x), std::max(int(mmi.ptMinTrackSize.x), int(mmi.ptMaxTrackSize.x)));
  cy = std::clamp(cy, int(mmi.ptMinTrackSize.y), std::max(int(mmi.ptMinTrackSize.y), int(mmi.ptMaxTrackSize.y)));
  CRect r;
  pDlg->GetWindowRect(&r);
  CRect sizing(r.left, r.top, r.left + cx, r.top + cy);
  // The handler may alter the rectangle, for instance to keep a ratio, so the final size is taken
  // from it and not from cx and cy. The bottom right edge means the top left corner stays put.
  pDlg->SendMessage(WM_SIZING, 8 /* WMSZ_BOTTOMRIGHT */, reinterpret_cast<LPARAM>(&sizing));
  pDlg->SetWindowPos(nullptr, 0, 0, sizing.Width(), sizing.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  return TRUE;
}

BOOL FireTimer(CWnd* pDlg, UINT_PTR nIDEvent, CString* pWhy) {
  if (!pDlg || !pDlg->m_hWnd) return Refuse(pWhy, L"no window to act in");
  // Searches the window and its descendants and sends the message to the first one that runs this
  // timer. It fires at once whether or not it is due, and the driver's time does not move.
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
  // TRUE says that the message was delivered, not that the window closed; its handler may refuse.
  // A caller that needs it gone has to check, as the batch driver does.
  pDlg->SendMessage(WM_CLOSE);
  return TRUE;
}

}  // namespace AfxUser

// ---- time and threads

ULONGLONG AfxGetVirtualTime() { return afxui::Now(); }

int AfxRunTimers(UINT nMilliseconds) {
  if (!afxui::OnUiThread()) {
    afxui::RefuseOffThread("running timers");
    return 0;
  }
  // The span is in the driver's time, not real time, and starts from its present value.
  return afxui::RunTimersUntil(afxui::Now() + nMilliseconds);
}

// Pumps, tests and advances the driver's time in turn until cond holds or the bound is reached.
// The order ensures that cond is tested at least once, even with a bound of 0, and once more at
// the deadline itself.
BOOL AfxWaitFor(const std::function<bool()>& cond, UINT nBoundMs) {
  if (!afxui::OnUiThread()) {
    afxui::RefuseOffThread("waiting for a condition");
    return FALSE;
  }
  const ULONGLONG deadline = afxui::Now() + nBoundMs;
  const ULONGLONG idleStep = 10;  // ms of the driver's time per real millisecond of waiting for a worker
  for (;;) {
    AfxPumpWaitingMessages();
    if (cond()) return TRUE;
    if (afxui::Now() >= deadline) return FALSE;
    ULONGLONG next = afxui::NextDue();
    // Each round moves at most 10 ms and never past the deadline, so posted messages and cond get
    // a turn between steps.
    ULONGLONG until = std::min(deadline, afxui::Now() + idleStep);
    if (next && next <= until) {
      // A timer due within the step is reached exactly and without real waiting: at 100 with a
      // timer due at 104, time moves to 104. An overdue timer leaves time at 100, since it must
      // not run backwards.
      until = std::max(next, afxui::Now());
    } else if (!afxui::HasPosted()) {
      // With no timer near, one real millisecond is given to workers and time then moves by 10 ms.
      // A bound of 1000 ms therefore takes about 100 such rounds when nothing happens.
      afxui::WaitForPosted(1);  // a worker may post
    }
    afxui::RunTimersUntil(until);
  }
}

void AfxSetUiThread() { afxui::ClaimUiThread(); }
BOOL AfxIsUiThread() { return afxui::OnUiThread(); }

void CUserInteractionDriver::ReportFault(CWnd* pWnd, const CString& what) {
  AfxBatchLog(L"Error: " + what);
  // Ends the modal loop as a cancel so that an unattended run goes on after the fault instead of
  // staying in the dialog.
  if (pWnd && pWnd->m_hWnd && pWnd->ContinueModal()) pWnd->EndModalLoop(IDCANCEL);
}

// ---- the scripted driver

CUserInteractionError::CUserInteractionError(const CString& what)
    : std::runtime_error(what.ToUtf8()), m_strWhat(what) {}

// One step of a script. The kinds share a small set of fields, so what id, n, text and color hold
// depends on kind; the builder methods, Describe and ApplyInDialog must agree on it.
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
    Act,
    RunTimers,
    WaitFor,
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
    CancelPick,
    PickPoint
  };
  explicit Action(Kind k) : kind(k) {}
  Kind kind;
  // A control, template, menu command or timer id in most steps, but the key code for Key and the
  // width for Resize.
  int id = 0;
  // An index, row, check state, button, height or number of milliseconds; for MenuText the value 1
  // marks that a cursor offset is given.
  int n = 0;
  CString text;
  // The files of PickFiles, or the object handles of PickObjects.
  std::vector<CString> paths;
  std::function<void(CWnd&)> fn;
  std::function<bool(CWnd&)> cond;
  CUserAction action;
  // The colour of PickColor; CheckRow keeps its check state here, because id and n already hold
  // the control and the row.
  COLORREF color = 0;
  // The coordinates of PickPoint; a menu choice with an offset uses point[0] alone.
  double point[3] = {0, 0, 0};
  UINT scope = 0;  // the dialog the step belongs to (In), 0: any

  // Relies on the order of the enum: SetText to Do are carried out inside an open window, while
  // the kinds from ExpectId on answer something that opens. A new kind must go on the proper side
  // of Do.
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
      case Act: s.Format(L"%s in %d", action.Describe().GetString(), id); break;
      case RunTimers: s.Format(L"let %d ms pass", n); break;
      case WaitFor: s.Format(L"wait at most %d ms for %s", n, text.GetString()); break;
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
      case PickPoint: s.Format(L"pick the point (%g, %g, %g)", point[0], point[1], point[2]); break;
    }
    if (scope) {
      CString in;
      in.Format(L" (in dialog %u)", scope);
      s += in;
    }
    return s;
  }
};

CScriptedDriver::CScriptedDriver() = default;
CScriptedDriver::~CScriptedDriver() = default;

CScriptedDriver& CScriptedDriver::Push(Action a) {
  // The scope set by In is stamped on the step as it is queued, so a later In does not affect
  // earlier steps. Answers to message boxes and pickers keep scope 0.
  if (a.InDialog()) a.scope = m_nScope;
  m_queue.push_back(std::make_unique<Action>(std::move(a)));
  return *this;
}
// Hands ownership to the caller, or null when the script is finished.
std::unique_ptr<CScriptedDriver::Action> CScriptedDriver::Pop() {
  if (m_queue.empty()) return nullptr;
  auto a = std::move(m_queue.front());
  m_queue.pop_front();
  return a;
}
// The pointer is good only until the step is popped and destroyed, so callers use it to decide and
// then work with the result of Pop.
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
  // The last window state is added only while steps remain, as a hint to where an unfinished
  // script stopped.
  if (!m_queue.empty() && !m_lastSnapshot.IsEmpty()) s += L"\nThe script was last in:\n" + m_lastSnapshot;
  return s;
}
void CScriptedDriver::SetFailureHandler(std::function<void(const CString&)> handler) {
  m_onFailure = std::move(handler);
}
// Either throws or, with a handler set, returns. Code after a call must therefore still leave a
// sensible state, which is why callers follow it with a fallback result or close the window.
void CScriptedDriver::Fail(const CString& what) {
  m_log.push_back(L"FAILED: " + what);
  if (m_onFailure) {
    m_onFailure(what);
    return;
  }
  throw CUserInteractionError(what);
}

// Like the other builder methods, this merely records a step and returns the driver for chaining;
// the control is not looked up until the step is run in a window.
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
// The general step on a control. The methods that follow wrap it, packing row, column, text and
// flags into a CUserAction, so they need no kinds of their own.
CScriptedDriver& CScriptedDriver::Act(int nID, const CUserAction& action) {
  Action a(Action::Act);
  a.id = nID;
  a.action = action;
  return Push(std::move(a));
}
CScriptedDriver& CScriptedDriver::Click(int nID, int nRow, int nColumn, UINT nFlags) {
  return Act(nID, CUserAction::Make(CUserAction::Click, nRow, nColumn, CString(), nFlags));
}
CScriptedDriver& CScriptedDriver::DoubleClick(int nID, int nRow, int nColumn) {
  return Act(nID, CUserAction::Make(CUserAction::DoubleClick, nRow, nColumn));
}
CScriptedDriver& CScriptedDriver::RightClick(int nID, int nRow, int nColumn) {
  return Act(nID, CUserAction::Make(CUserAction::RightClick, nRow, nColumn));
}
CScriptedDriver& CScriptedDriver::EditCell(int nID, int nRow, int nColumn, const CString& text) {
  return Act(nID, CUserAction::Make(CUserAction::EditCell, nRow, nColumn, text));
}
CScriptedDriver& CScriptedDriver::HeaderClick(int nID, int nColumn) {
  return Act(nID, CUserAction::Make(CUserAction::HeaderClick, -1, nColumn));
}
CScriptedDriver& CScriptedDriver::HeaderRightClick(int nID, int nColumn) {
  return Act(nID, CUserAction::Make(CUserAction::HeaderRightClick, -1, nColumn));
}
CScriptedDriver& CScriptedDriver::CheckCell(int nID, int nRow, int nColumn, BOOL bCheck) {
  return Act(nID, CUserAction::Make(CUserAction::CheckItem, nRow, nColumn, CString(), bCheck ? 1 : 0));
}
CScriptedDriver& CScriptedDriver::Copy(int nID) { return Act(nID, CUserAction::Make(CUserAction::Copy)); }
CScriptedDriver& CScriptedDriver::Paste(int nID) { return Act(nID, CUserAction::Make(CUserAction::Paste)); }
CScriptedDriver& CScriptedDriver::Type(int nID, const CString& characters) {
  return Act(nID, CUserAction::Make(CUserAction::Char, -1, 0, characters));
}
CScriptedDriver& CScriptedDriver::KeyTo(int nID, UINT nVirtKey) {
  CUserAction a = CUserAction::Make(CUserAction::Key);
  a.nKey = nVirtKey;
  return Act(nID, a);
}
// Expand and Collapse share one kind of action and differ only in the flag.
CScriptedDriver& CScriptedDriver::Expand(int nID, const CString& path) {
  return Act(nID, CUserAction::Make(CUserAction::Expand, -1, 0, path, TVE_EXPAND));
}
CScriptedDriver& CScriptedDriver::Collapse(int nID, const CString& path) {
  return Act(nID, CUserAction::Make(CUserAction::Expand, -1, 0, path, TVE_COLLAPSE));
}
CScriptedDriver& CScriptedDriver::CheckTreeItem(int nID, const CString& path, BOOL bCheck) {
  return Act(nID, CUserAction::Make(CUserAction::CheckItem, -1, 0, path, bCheck ? 1 : 0));
}
CScriptedDriver& CScriptedDriver::ClickTreeItemImage(int nID, const CString& path) {
  return Act(nID, CUserAction::Make(CUserAction::Select, -1, 0, path, TVHT_ONITEMICON));
}
CScriptedDriver& CScriptedDriver::Spin(int nID, int nDelta) {
  CUserAction a = CUserAction::Make(CUserAction::Spin);
  a.nDelta = nDelta;
  return Act(nID, a);
}
CScriptedDriver& CScriptedDriver::RunTimers(UINT nMilliseconds) {
  Action a(Action::RunTimers);
  a.n = int(nMilliseconds);
  return Push(std::move(a));
}
CScriptedDriver& CScriptedDriver::WaitFor(std::function<bool(CWnd&)> cond, const CString& description, UINT nBoundMs) {
  Action a(Action::WaitFor);
  a.cond = std::move(cond);
  // Tests a.cond because the parameter has just been moved from. An empty condition turns the step
  // into a wait for the dialog to end, with a fitting description.
  a.text = a.cond ? description : CString(L"the dialog to end");
  a.n = int(nBoundMs);
  return Push(std::move(a));
}
// Holds for the in-window steps queued after it, until the next call; In(0) lifts the restriction.
CScriptedDriver& CScriptedDriver::In(UINT nIDTemplate) {
  m_nScope = nIDTemplate;
  return *this;
}
CScriptedDriver& CScriptedDriver::Do(std::function<void(CWnd&)> fn, const CString& description) {
  Action a(Action::Do);
  a.fn = std::move(fn);
  a.text = description;
  return Push(std::move(a));
}
// Consumed when a window opens, before any step inside it. Without it a window is accepted as it
// comes, unless the script is strict.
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
CScriptedDriver& CScriptedDriver::PickPoint(double x, double y, double z) {
  Action a(Action::PickPoint);
  a.point[0] = x;
  a.point[1] = y;
  a.point[2] = z;
  return Push(std::move(a));
}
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
// n = 1 tells TrackPopupMenu to move the cursor once the item is found; point[0] is the distance
// from the x position of the menu.
CScriptedDriver& CScriptedDriver::ChooseMenuItemAt(const CString& text, int x) {
  Action a(Action::MenuText);
  a.text = text;
  a.n = 1;
  a.point[0] = x;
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
  // A name, when given, decides alone and may match any window class. Otherwise the window must be
  // a CDialog with the given template id.
  if (!name.IsEmpty()) return AfxObjectClassName(pWnd) == name;
  auto* dlg = dynamic_cast<CDialog*>(pWnd);
  return dlg && dlg->GetTemplateID() == id;
}

BOOL ApplyInDialog(const CScriptedDriver::Action& a, CWnd* pWnd, CString* why);

}  // namespace

// Takes steps from the queue until the window ends its modal loop. Steps may open further windows,
// whose loops run nested and draw on the same queue, so the script is one sequence across all of
// them.
void CScriptedDriver::RunModalLoop(CWnd* pWnd) {
  CString name = AfxDescribeWindow(pWnd);
  m_log.push_back(L"open " + name);
  // The snapshot comes first because Fail may throw. If a handler lets Fail return, the window is
  // cancelled so that its caller is not left waiting.
  auto failHere = [&](const CString& what) {
    m_lastSnapshot = AfxSnapshot(pWnd);
    Fail(what + L"\n" + m_lastSnapshot);
    if (pWnd->m_hWnd && pWnd->ContinueModal()) pWnd->EndModalLoop(IDCANCEL);
  };
  const Action* first = Peek();
  if (first && (first->kind == Action::ExpectId || first->kind == Action::ExpectName)) {
    auto expect = Pop();
    if (!DialogMatches(pWnd, UINT(expect->id), expect->text)) {
      failHere(L"expected: " + expect->Describe() + L"; opened: " + name);
      return;
    }
  } else if (m_bStrict) {
    failHere(L"strict script: " + name + L" opened unannounced" +
             (first ? L" (next step: " + first->Describe() + L")" : CString(L" (script empty)")));
    return;
  }
  auto* dlg = dynamic_cast<CDialog*>(pWnd);
  while (pWnd->ContinueModal()) {
    // A step that lets time pass handles the posted messages itself, with
    // the steps after it ready for what they bring (a worker's message box).
    const Action* waiting = Peek();
    if (!waiting || (waiting->kind != Action::WaitFor && waiting->kind != Action::RunTimers)) AfxPumpWaitingMessages();
    // The messages just handled may have ended the loop, in which case no further step belongs to
    // this window.
    if (!pWnd->ContinueModal()) break;
    m_lastSnapshot = AfxSnapshot(pWnd);
    // Looked up afresh, because the pumped messages may have opened a box or dialog that consumed
    // steps.
    const Action* next = Peek();
    if (!next || !next->InDialog()) {
      CString what = name + L" waits for input, but ";
      what += next ? L"the next step is: " + next->Describe() : CString(L"the script is empty");
      failHere(what);
      return;
    }
    // Stops a step meant for one dialog from acting on a control with the same id in another. A
    // window that is not a CDialog never fits a scoped step.
    if (next->scope && (!dlg || dlg->GetTemplateID() != next->scope)) {
      failHere(L"the step \"" + next->Describe() + L"\" is reached in " + name);
      return;
    }
    // Removed before it is carried out: pressing a button may open a nested window at once, and
    // that window must find the following step at the front of the queue.
    auto a = Pop();
    m_log.push_back(a->Describe());
    CString why;
    if (!ApplyInDialog(*a, pWnd, &why)) {
      failHere(a->Describe() + L": " + why);
      return;
    }
  }
  // Delivers what the closing itself posted before the window is logged as closed.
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
    case A::Act: return AfxUser::Act(pWnd, a.id, a.action, why);
    case A::RunTimers: AfxRunTimers(UINT(a.n)); return TRUE;
    case A::WaitFor: {
      // The end of the dialog also counts as done, and it is tested first so that the condition is
      // not called on a window that is gone. RunModalLoop then leaves by its own test.
      auto done = [&] { return !pWnd->m_hWnd || !pWnd->ContinueModal() || (a.cond && a.cond(*pWnd)); };
      if (AfxWaitFor(done, UINT(a.n))) return TRUE;
      if (why) why->Format(L"%s did not come true within %d ms", a.text.GetString(), a.n);
      return FALSE;
    }
    case A::Do: a.fn(*pWnd); return TRUE;
    default:
      if (why) *why = L"not a step inside a window";
      return FALSE;
  }
}

// The enabled command item of a menu (searching popups) by id or text.
UINT FindMenuCommand(CMenu& menu, UINT id, const CString& text, CString* why) {
  for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
    // Popups are searched in menu order, but their own labels are not compared, so only commands
    // can be chosen.
    if (CMenu* sub = menu.GetSubMenu(i)) {
      CString sw;
      UINT found = FindMenuCommand(*sub, id, text, &sw);
      if (found) return found;
      // A reason without an id means that a match was found but is disabled. The search stops
      // there and does not take a later item of the same name; an empty reason means nothing
      // matched.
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
    // Reduces the label to what a user reads: "&Open\tCtrl+O" is compared as "Open", ignoring
    // case.
    plain.Remove(L'&');
    int tab = plain.Find(L'\t');
    if (tab >= 0) plain = plain.Left(tab);
    // An empty text selects the search by id, so the caller passes text only for choices made by
    // label.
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
    // Matters when a failure handler lets the script go on: Cancel is the answer if the box offers
    // it, otherwise the default button. The record is stored before Fail, which may throw.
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
  // The answer must be one of the buttons the box really shows: IDYES for an OK/Cancel box fails,
  // and if the handler returns, the first button, OK, is used instead.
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
  // A step that does not fit stays in the queue, so the failure text can name it and a script that
  // goes on has not lost it. The other pickers follow the same pattern.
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

UINT CScriptedDriver::TrackPopupMenu(CMenu& menu, UINT, CPoint pt, CWnd*) {
  CString items;
  // Lists the labels of the top level for the log; the choice itself also searches the submenus.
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
    // An empty reason means that no item matched, so the labels are shown; otherwise the text says
    // which item is disabled.
    Fail(pick->Describe() + L": " + (why.IsEmpty() ? L"no such item in the " + shown : why));
    return 0;
  }
  // Done before the command is returned, so a handler that reads the cursor sees the place of the
  // click: a menu at x = 100 and an offset of 25 give 125.
  if (pick->kind == Action::MenuText && pick->n == 1) ::SetCursorPos(pt.x + int(pick->point[0]), pt.y);
  return id;
}

BOOL CScriptedDriver::ChooseColor(CColorDialog&, COLORREF& color) {
  m_log.push_back(L"colour dialog");
  const Action* a = Peek();
  if (!a || a->kind != Action::PickColor) {
    Fail(L"unexpected colour dialog" + (a ? L" (next step: " + a->Describe() + L")" : CString(L" (script empty)")));
    return FALSE;
  }
  // There is no step to cancel this dialog, so FALSE comes only from an unexpected opening.
  color = Pop()->color;
  return TRUE;
}

void CScriptedDriver::ReportFault(CWnd* pWnd, const CString& what) {
  m_lastSnapshot = AfxSnapshot(pWnd);
  Fail(what + L"\n" + m_lastSnapshot);
  // Reached only if Fail returned, that is, with a handler set.
  if (pWnd && pWnd->m_hWnd && pWnd->ContinueModal()) pWnd->EndModalLoop(IDCANCEL);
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
  // A prompt for one object takes exactly one handle, so an empty list fails as well as a longer
  // one. The step is already consumed, and handles stays unchanged.
  if (!bMultiple && pick->paths.size() != 1) {
    Fail(pick->Describe() + L": " + shown + L" takes one object");
    return FALSE;
  }
  handles = pick->paths;
  return TRUE;
}

BOOL CScriptedDriver::PickPointInDrawing(const CString& prompt, double point[3]) {
  CString shown = L"pick a point in the drawing \"" + prompt + L"\"";
  m_log.push_back(shown);
  const Action* a = Peek();
  if (!a || (a->kind != Action::PickPoint && a->kind != Action::CancelPick)) {
    Fail(L"unexpected " + shown + (a ? L" (next step: " + a->Describe() + L")" : CString(L" (script empty)")));
    return FALSE;
  }
  auto pick = Pop();
  // CancelPick serves both object and point prompts; point is then left as the caller set it.
  if (pick->kind == Action::CancelPick) return FALSE;
  for (int i = 0; i < 3; ++i) point[i] = pick->point[i];
  return TRUE;
}

void CScriptedDriver::Beep(UINT) {
  // Beeps are counted and logged but use up no step, so a script need not foresee them.
  ++m_nBeeps;
  m_log.push_back(L"beep");
}

// ---- the batch driver

void CBatchDriver::RunModalLoop(CWnd* pWnd) {
  // Gives the dialog time to end by itself, then optionally saves its picture, then presses OK if
  // it is on the accept list and otherwise cancels. Every path leaves the loop ended, so an
  // unattended run cannot hang on a dialog that refuses to close.
  CString name = AfxDescribeWindow(pWnd);
  // A dialog running on its timers or fed by workers may end on its own.
  // A worker counts while it keeps posting (a second of the driver's time).
  const ULONGLONG start = afxui::Now();
  auto ended = [&] {
    if (!pWnd->m_hWnd || !pWnd->ContinueModal()) return true;
    if (afxui::HasTimers(pWnd->m_hWnd) || afxui::HasPosted()) return false;
    // Counted from the opening or the last delivery, whichever is later. With a delivery at 5000
    // and a worker still running, the wait goes on until the time passes 6000.
    ULONGLONG quiet = afxui::Now() - std::max(start, afxui::LastDelivery());
    return AfxGetRunningThreadCount() == 0 || quiet > 1000;
  };
  AfxWaitFor(ended, m_nWaitBound);
  if (!pWnd->m_hWnd || !pWnd->ContinueModal()) return;
  if (!m_pictureFolder.IsEmpty()) {
    auto* shown = dynamic_cast<CDialog*>(pWnd);
    CString path, why;
    // The counter keeps names apart when a dialog opens twice: dialog 101 as the first picture
    // becomes 1-101.png. A window that is not a CDialog gets 0 as its id.
    path.Format(L"%s/%d-%u.png", m_pictureFolder.GetString(), ++m_nPictures, shown ? shown->GetTemplateID() : 0u);
    if (AfxSaveWindowPicture(pWnd, path, &why))
      AfxBatchLog(L"Picture of " + name + L": " + path);
    else
      AfxBatchLog(L"No picture of " + name + L": " + why);
  }
  auto* dlg = dynamic_cast<CDialog*>(pWnd);
  // Either the template id or the class name is enough; a window that is not a CDialog can be
  // accepted by class name alone.
  bool accept = (dlg && m_acceptIds.count(dlg->GetTemplateID())) || m_acceptNames.count(AfxObjectClassName(pWnd));
  if (accept) {
    AfxUser::Press(pWnd, IDOK);
    AfxPumpWaitingMessages();
    // OK may be refused by the dialog's own checks, so success is judged by whether the loop
    // ended, and a dialog still open is cancelled below.
    if (!pWnd->ContinueModal()) {
      AfxBatchLog(L"Dialog accepted: " + name);
      return;
    }
    AfxBatchLog(L"Dialog could not be accepted, cancelled: " + name);
  } else {
    AfxBatchLog(L"Dialog cancelled: " + name);
  }
  // Closing is tried when Cancel could not be pressed, for example because it is disabled, or was
  // pressed without effect.
  if (!AfxUser::Press(pWnd, IDCANCEL) || pWnd->ContinueModal()) AfxUser::Close(pWnd);
  AfxPumpWaitingMessages();
  // The last resort for a dialog that ignores both: its loop is ended from outside.
  if (pWnd->ContinueModal()) pWnd->EndModalLoop(IDCANCEL);
}

int CBatchDriver::MessageBox(HWND, const CString& text, const CString& caption, UINT nType) {
  // Takes the button Return would press, so a box that marks No as its default is answered No. The
  // log records text and answer together.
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
  // Each dialog takes one file from the front of the list, even if it allows several, so files
  // must be given in the order the dialogs open. An empty list cancels.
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

// Nobody can pick in a batch run, so this and the point prompt always cancel and leave the
// caller's output untouched.
BOOL CBatchDriver::PickInDrawing(const CString& prompt, BOOL, std::vector<CString>&) {
  AfxBatchLog(L"Pick in the drawing cancelled: " + prompt);
  return FALSE;
}

BOOL CBatchDriver::PickPointInDrawing(const CString& prompt, double[3]) {
  AfxBatchLog(L"Point pick in the drawing cancelled: " + prompt);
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
  // One path per dialog, used up in order like the files and folders; once the list is empty,
  // further print dialogs are cancelled.
  path = m_printFiles.front();
  m_printFiles.pop_front();
  AfxBatchLog(L"Print dialog: " + path);
  return TRUE;
}
