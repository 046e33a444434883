// Dialog templates, CDialog and property sheets.
#include <algorithm>
#include <cwctype>
#include <map>
#include <mutex>

#include "afx/ui/captionfit.h"
#include "ui/native.h"

using afxui::Find;
using afxui::Window;

// ---- templates

CDialogTemplate::CDialogTemplate(UINT id, LPCTSTR lpszCaption, int cx, int cy, DWORD dwStyle)
    : nID(id), caption(lpszCaption ? lpszCaption : L""), rect(0, 0, cx, cy) {
  // A style of 0 leaves the member's initial value in place.
  if (dwStyle) style = dwStyle;
}

// The builder methods all end here and return *this, so calls can be chained. Rectangles are in
// dialog units and are mapped to pixels when the window is made. A repeated id throws, because a
// lookup by id would reach just the first control.
CDialogTemplate& CDialogTemplate::Control(LPCTSTR lpszClass, UINT id, LPCTSTR lpszCaption, CRect r, DWORD dwStyle,
                                          DWORD dwExStyle) {
  // Labels and frames share the "static" ids; every other control needs its own.
  bool shared = id == 0 || id == UINT(IDC_STATIC) || id == 0xFFFFu;
  if (!shared && Find(id)) {
    CString what;
    what.Format(L"dialog template %u \"%s\": control id %u is used twice", nID, caption.GetString(), id);
    throw CUserInteractionError(what);
  }
  items.push_back(CDlgItemTemplate{CString(lpszClass), id, CString(lpszCaption ? lpszCaption : L""), r,
                                   dwStyle | WS_CHILD | WS_VISIBLE, dwExStyle});
  return *this;
}
CDialogTemplate& CDialogTemplate::PushButton(UINT id, LPCTSTR c, CRect r, DWORD s) {
  return Control(WC_BUTTON, id, c, r, BS_PUSHBUTTON | WS_TABSTOP | s);
}
CDialogTemplate& CDialogTemplate::DefPushButton(UINT id, LPCTSTR c, CRect r, DWORD s) {
  return Control(WC_BUTTON, id, c, r, BS_DEFPUSHBUTTON | WS_TABSTOP | s);
}
CDialogTemplate& CDialogTemplate::CheckBox(UINT id, LPCTSTR c, CRect r, DWORD s) {
  return Control(WC_BUTTON, id, c, r, BS_CHECKBOX | WS_TABSTOP | s);
}
CDialogTemplate& CDialogTemplate::AutoCheckBox(UINT id, LPCTSTR c, CRect r, DWORD s) {
  return Control(WC_BUTTON, id, c, r, BS_AUTOCHECKBOX | WS_TABSTOP | s);
}
CDialogTemplate& CDialogTemplate::Auto3State(UINT id, LPCTSTR c, CRect r, DWORD s) {
  return Control(WC_BUTTON, id, c, r, BS_AUTO3STATE | WS_TABSTOP | s);
}
// Radio buttons get neither WS_TABSTOP nor WS_GROUP here. The caller gives WS_GROUP to the first
// of each group, since DDX_Radio walks on until it meets that style.
CDialogTemplate& CDialogTemplate::RadioButton(UINT id, LPCTSTR c, CRect r, DWORD s) {
  return Control(WC_BUTTON, id, c, r, BS_RADIOBUTTON | s);
}
CDialogTemplate& CDialogTemplate::AutoRadioButton(UINT id, LPCTSTR c, CRect r, DWORD s) {
  return Control(WC_BUTTON, id, c, r, BS_AUTORADIOBUTTON | s);
}
CDialogTemplate& CDialogTemplate::GroupBox(UINT id, LPCTSTR c, CRect r, DWORD s) {
  return Control(WC_BUTTON, id, c, r, BS_GROUPBOX | s);
}
// WS_GROUP on a label also ends a run of radio buttons before it, so a label made here cannot
// stand between the buttons of one group.
CDialogTemplate& CDialogTemplate::LText(UINT id, LPCTSTR c, CRect r, DWORD s) {
  return Control(WC_STATIC, id, c, r, SS_LEFT | WS_GROUP | s);
}
CDialogTemplate& CDialogTemplate::RText(UINT id, LPCTSTR c, CRect r, DWORD s) {
  return Control(WC_STATIC, id, c, r, SS_RIGHT | WS_GROUP | s);
}
CDialogTemplate& CDialogTemplate::CText(UINT id, LPCTSTR c, CRect r, DWORD s) {
  return Control(WC_STATIC, id, c, r, SS_CENTER | WS_GROUP | s);
}
CDialogTemplate& CDialogTemplate::EditText(UINT id, CRect r, DWORD s) {
  return Control(WC_EDIT, id, nullptr, r, ES_LEFT | WS_BORDER | WS_TABSTOP | s);
}
CDialogTemplate& CDialogTemplate::ComboBox(UINT id, CRect r, DWORD s) {
  return Control(WC_COMBOBOX, id, nullptr, r, WS_TABSTOP | s);
}
CDialogTemplate& CDialogTemplate::ListBox(UINT id, CRect r, DWORD s) {
  return Control(WC_LISTBOX, id, nullptr, r, WS_BORDER | WS_TABSTOP | s);
}
CDialogTemplate& CDialogTemplate::ListView(UINT id, CRect r, DWORD s) {
  return Control(WC_LISTVIEW, id, nullptr, r, WS_BORDER | WS_TABSTOP | s);
}
CDialogTemplate& CDialogTemplate::TreeView(UINT id, CRect r, DWORD s) {
  return Control(WC_TREEVIEW, id, nullptr, r, WS_BORDER | WS_TABSTOP | s);
}
CDialogTemplate& CDialogTemplate::Spin(UINT id, CRect r, DWORD s) { return Control(UPDOWN_CLASS, id, nullptr, r, s); }
CDialogTemplate& CDialogTemplate::Progress(UINT id, CRect r, DWORD s) {
  return Control(PROGRESS_CLASS, id, nullptr, r, WS_BORDER | s);
}
CDialogTemplate& CDialogTemplate::Slider(UINT id, CRect r, DWORD s) {
  return Control(TRACKBAR_CLASS, id, nullptr, r, WS_TABSTOP | s);
}
CDialogTemplate& CDialogTemplate::Tab(UINT id, CRect r, DWORD s) {
  return Control(WC_TABCONTROL, id, nullptr, r, WS_TABSTOP | s);
}
const CDlgItemTemplate* CDialogTemplate::Find(UINT id) const {
  for (auto& i : items)
    if (i.nID == id) return &i;
  return nullptr;
}

namespace {
std::mutex g_templatesMutex;  // libraries register their templates as they are loaded
// The key joins module and dialog id, so two modules may use the same id. Callers hold
// g_templatesMutex while they use the map.
std::map<std::pair<HINSTANCE, UINT>, CDialogTemplate>& Templates() {
  static auto* m = new std::map<std::pair<HINSTANCE, UINT>, CDialogTemplate>;  // outlives libraries
  return *m;
}
}  // namespace

// Registering the same module and id again overwrites the stored template in place, so pointers
// from AfxFindDialogTemplate then show the new content.
void AfxRegisterDialogTemplate(HINSTANCE hInst, const CDialogTemplate& tmpl) {
  std::lock_guard<std::mutex> lock(g_templatesMutex);
  Templates()[{hInst, tmpl.nID}] = tmpl;
}

// A null handle gives the templates of all modules. The result holds copies, which stay valid
// after the lock is released.
std::vector<CDialogTemplate> AfxRegisteredDialogTemplates(HINSTANCE hInst) {
  std::lock_guard<std::mutex> lock(g_templatesMutex);
  std::vector<CDialogTemplate> all;
  for (const auto& [key, tmpl] : Templates())
    if (!hInst || key.first == hInst) all.push_back(tmpl);
  return all;
}

// Pointers from AfxFindDialogTemplate to templates of this module dangle after this call. The
// module's menu templates go along with them.
void AfxUnregisterUiResources(HINSTANCE hInst) {
  std::lock_guard<std::mutex> lock(g_templatesMutex);
  std::erase_if(Templates(), [hInst](const auto& e) { return e.first.first == hInst; });
  AfxUnregisterMenuTemplates(hInst);
}

// Ties a module's templates to the life of an object: the constructor runs the registering
// function, the destructor removes what is stored under the same handle.
AFX_UI_RESOURCES_INIT::AFX_UI_RESOURCES_INIT(AFX_MODULE_STATE* state, void (*fn)(HINSTANCE))
    : m_instance(state->m_hCurrentInstanceHandle) {
  fn(m_instance);
}
AFX_UI_RESOURCES_INIT::~AFX_UI_RESOURCES_INIT() { AfxUnregisterUiResources(m_instance); }

// The current resource module comes first. Failing that, an id found in one other module will do,
// while two or more hits give null and a log entry instead of a random choice. The lock ends on
// return, so copy the template before its module may be unregistered.
const CDialogTemplate* AfxFindDialogTemplate(UINT nID) {
  std::lock_guard<std::mutex> lock(g_templatesMutex);
  auto& t = Templates();
  auto it = t.find({AfxGetResourceHandle(), nID});
  if (it != t.end()) return &it->second;
  // Not in the current module: only a template that no other module has too.
  const CDialogTemplate* found = nullptr;
  int count = 0;
  for (auto& [key, tmpl] : t)
    if (key.second == nID) found = &tmpl, ++count;
  if (count > 1) {
    CString msg;
    msg.Format(L"Dialog template %u is defined in %d modules and none of them is the current resource module.", nID,
               count);
    AfxBatchLog(msg);
    return nullptr;
  }
  return found;
}

// ---- CDialog

IMPLEMENT_DYNAMIC(CDialog, CWnd)
BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_COMMAND(IDOK, &CDialog::OnOK)
ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
ON_MESSAGE(WM_INITDIALOG, &CDialog::HandleInitDialog)
END_MESSAGE_MAP()

CDialog::CDialog() = default;
CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_pParentWnd(pParentWnd), m_nIDHelp(nIDTemplate), m_nIDTemplate(nIDTemplate) {}
CDialog::~CDialog() = default;

// A command the dialog does not handle goes to its parent and then to the application. Other
// notifications stop here, as do id 0 and ids from 0xF000 up, where the system commands lie.
BOOL CDialog::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  if ((nCode != CN_COMMAND && UINT(nCode) != CN_UPDATE_COMMAND_UI) || nID == 0 || nID >= 0xF000) return FALSE;
  if (CWnd* owner = GetParent(); owner && owner != this && owner->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
    return TRUE;
  CWinApp* app = AfxGetApp();
  return app && app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// The dialog keeps its own copy, which GetTemplate prefers to the registry from then on. Note
// hands the template to the collectors alive at this moment.
void CDialog::SetTemplate(const CDialogTemplate& tmpl) {
  CDialogTemplatesGiven::Note(tmpl);
  m_template = tmpl;
  m_bOwnTemplate = true;
  m_nIDTemplate = tmpl.nID;
}
const CDialogTemplate* CDialog::GetTemplate() const {
  if (m_bOwnTemplate) return &m_template;
  return AfxFindDialogTemplate(m_nIDTemplate);
}

namespace {
// Where a top-level dialog is placed: over its owner's window, or the screen.
CRect OwnerArea(HWND owner) {
  CRect area(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
  if (owner && ::IsWindow(owner)) ::GetWindowRect(owner, &area);
  return area;
}
}  // namespace

// Builds the dialog in an order its handlers can rely on: window, WM_SIZE, controls,
// WM_INITDIALOG, then focus and display. A handler may destroy the window, so m_hWnd is tested
// again after both messages. A dialog that has a window already is refused.
BOOL CDialog::CreateFromTemplate(const CDialogTemplate& tmpl, CWnd* pParentWnd) {
  if (m_hWnd) return FALSE;
  if (!afxui::OnUiThread()) return afxui::RefuseOffThread("creating a dialog");
  CDialogTemplate t = tmpl;  // the registry may change while the dialog runs
  // WS_VISIBLE is held back until WM_INITDIALOG is done, so the dialog does not appear half
  // filled.
  DWORD style = t.style & ~WS_VISIBLE;
  bool child = (style & WS_CHILD) != 0;
  CRect client = t.rect;
  ::MapDialogRect(nullptr, &client);
  HWND hParent = pParentWnd ? pParentWnd->m_hWnd : nullptr;
  // The window starts empty because its frame insets are asked from the window itself. The outer
  // size follows from them: a client area of 200 x 100 with insets of 3 left, right and bottom and
  // 25 on top gives 206 x 128.
  Window* w = afxui::NewWindow(WC_DIALOG, t.caption, style, t.exStyle, CRect(0, 0, 0, 0), hParent, 0);
  CRect in = afxui::FrameInsets(w);
  CRect r(0, 0, client.Width() + in.left + in.right, client.Height() + in.top + in.bottom);
  if (child) {
    r.OffsetRect(client.left, client.top);
  } else {
    const CRect area = OwnerArea(pParentWnd ? pParentWnd->m_hWnd : nullptr);
    // A template at 0, 0 counts as having no place of its own and is centred. An area starting at
    // 100 and 1000 wide puts a dialog of 400 at 100 + 300 = 400. Other templates are placed
    // relative to the area's top left corner.
    if ((style & DS_CENTER) || (t.rect.left == 0 && t.rect.top == 0))
      r.OffsetRect(area.left + (area.Width() - r.Width()) / 2, area.top + (area.Height() - r.Height()) / 2);
    else
      r.OffsetRect(area.left + client.left, area.top + client.top);
  }
  w->rect = w->normalRect = r;
  Attach(w->hwnd);
  CRect c;
  GetClientRect(&c);
  // The rectangle was written straight into the window, so WM_SIZE is sent by hand. No control
  // exists yet, and a size handler must test for those it moves.
  SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(c.Width(), c.Height()));
  if (!m_hWnd) return FALSE;
  for (const CDlgItemTemplate& item : t.items) {
    CRect ir = item.rect;
    ::MapDialogRect(nullptr, &ir);
    Window* c = afxui::NewWindow(item.className, item.caption, item.style, item.exStyle, ir, m_hWnd, item.nID);
    afxui::MeasureFixedItems(c);
  }
  HWND first = nullptr;
  if (CWnd* f = GetNextDlgTabItem(nullptr)) first = f->m_hWnd;
  // The first tab stop is passed along and then looked up again, because the handler may have
  // destroyed or disabled it.
  BOOL focus = BOOL(SendMessage(WM_INITDIALOG, reinterpret_cast<WPARAM>(first), 0));
  if (!m_hWnd) return FALSE;
  if (focus && first && Find(first) && ::IsWindowEnabled(first)) ::SetFocus(first);
  if (t.style & WS_VISIBLE) ShowWindow(SW_SHOW);
  return TRUE;
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM) { return OnInitDialog(); }

// TRUE lets CreateFromTemplate put the focus on the first tab stop; an override that sets the
// focus itself returns FALSE.
BOOL CDialog::OnInitDialog() {
  UpdateData(FALSE);
  return TRUE;
}

// Returns the code given to EndDialog, or -1 when the template is missing or the window cannot be
// made.
INT_PTR CDialog::DoModal() {
  if (!afxui::OnUiThread()) return afxui::RefuseOffThread("a modal dialog") ? 0 : -1;
  const CDialogTemplate* t = GetTemplate();
  if (!t) {
    CString msg;
    msg.Format(L"Dialog template %u not found (%s).", m_nIDTemplate, AfxObjectClassName(this).GetString());
    AfxBatchLog(msg);
    return -1;
  }
  CWnd* owner = CWnd::GetSafeOwner(m_pParentWnd);
  HWND hOwner = owner ? owner->m_hWnd : nullptr;
  // An owner that is disabled already, perhaps by another modal dialog, must stay so afterwards.
  bool reenable = hOwner && ::IsWindowEnabled(hOwner);
  HWND hPrevFocus = ::GetFocus();
  // The destructor restores the state on each way out, an exception included. The owner is enabled
  // before the dialog is hidden, so that it can become active again. The handles are tested
  // because those windows may have been destroyed while the dialog ran.
  struct Restore {
    CDialog* dlg;
    HWND owner;
    bool reenable;
    HWND focus;
    ~Restore() {
      if (reenable && ::IsWindow(owner)) ::EnableWindow(owner, TRUE);
      if (dlg->m_hWnd) {
        dlg->ShowWindow(SW_HIDE);
        dlg->DestroyWindow();
      }
      dlg->m_bModal = FALSE;
      if (focus && ::IsWindow(focus)) ::SetFocus(focus);
    }
  } restore{this, hOwner, reenable, hPrevFocus};
  // The modal state is set before the window is made, so that EndDialog called from OnInitDialog
  // takes effect: the loop below is then left out and the result returned at once.
  m_bModal = TRUE;
  m_bContinueModal = TRUE;
  m_nModalResult = -1;
  if (reenable) ::EnableWindow(hOwner, FALSE);
  if (!CreateFromTemplate(*t, owner)) {
    m_bContinueModal = FALSE;
    return -1;
  }
  if (m_bContinueModal) {
    ShowWindow(SW_SHOW);
    RunModalLoop();
  }
  return m_nModalResult;
}

// Makes a modeless dialog and returns at once. A null parent keeps the one given to the
// constructor, and without either the safe owner is taken. The window shows itself if the template
// has WS_VISIBLE.
BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) {
  m_nIDTemplate = nIDTemplate;
  if (pParentWnd) m_pParentWnd = pParentWnd;
  const CDialogTemplate* t = GetTemplate();
  if (!t) return FALSE;
  return CreateFromTemplate(*t, m_pParentWnd ? m_pParentWnd : CWnd::GetSafeOwner(nullptr));
}

BOOL CDialog::CreateIndirect(const CDialogTemplate& tmpl, CWnd* pParentWnd) {
  SetTemplate(tmpl);
  if (pParentWnd) m_pParentWnd = pParentWnd;
  return CreateFromTemplate(m_template, m_pParentWnd ? m_pParentWnd : CWnd::GetSafeOwner(nullptr));
}

// Hides the window but does not destroy it, so handlers still running can use it. In a modal run
// DoModal destroys it after the loop; a modeless dialog stays hidden until its owner calls
// DestroyWindow.
void CDialog::EndDialog(int nResult) {
  if (m_bModal) EndModalLoop(nResult);
  m_nModalResult = nResult;
  if (m_hWnd) ::ShowWindow(m_hWnd, SW_HIDE);
}

// A failed DDX_ or DDV_ check makes UpdateData return FALSE, and the dialog stays open with the
// focus on the bad field.
void CDialog::OnOK() {
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}
void CDialog::OnCancel() { EndDialog(IDCANCEL); }
// The object outlives its window. A dialog made with new that should go together with its window
// has to override this.
void CDialog::PostNcDestroy() {}

// The window is looked up after SetFocus, since a focus handler may have destroyed it. Selecting
// an edit's text lets typing replace it.
void CDialog::GotoDlgCtrl(CWnd* pWndCtrl) {
  if (!pWndCtrl || !pWndCtrl->m_hWnd) return;
  ::SetFocus(pWndCtrl->m_hWnd);
  Window* w = Find(pWndCtrl->m_hWnd);
  if (w && w->kind == afxui::Kind::Edit) ::SendMessage(w->hwnd, EM_SETSEL, 0, -1);
}
void CDialog::NextDlgCtrl() const {
  CWnd* next = GetNextDlgTabItem(CWnd::GetFocus(), FALSE);
  if (next) const_cast<CDialog*>(this)->GotoDlgCtrl(next);
}
void CDialog::PrevDlgCtrl() const {
  CWnd* prev = GetNextDlgTabItem(CWnd::GetFocus(), TRUE);
  if (prev) const_cast<CDialog*>(this)->GotoDlgCtrl(prev);
}
void CDialog::SetDefID(UINT nID) { SendMessage(DM_SETDEFID, nID); }
DWORD CDialog::GetDefID() const { return DWORD(SendMessage(DM_GETDEFID)); }
BOOL CDialog::MapDialogRect(LPRECT lpRect) const { return ::MapDialogRect(m_hWnd, lpRect); }

// The key message range goes to IsDialogMessage, which acts on WM_KEYDOWN and WM_SYSCHAR and
// returns FALSE for the rest, so that these are dispatched as usual.
BOOL CDialog::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message >= WM_KEYDOWN && pMsg->message <= WM_SYSCHAR) return IsDialogMessage(pMsg);
  return FALSE;
}

namespace {

// The mnemonic of a caption: the letter after a single '&'.
wchar_t Mnemonic(const CString& text) {
  // In "S&&P &Ab" the doubled '&' is a literal one and is skipped as a pair, then "&A" gives 'A'.
  // The loop stops before the last character, as an '&' there has no letter after it.
  for (int i = 0; i + 1 < text.GetLength(); ++i) {
    if (text[i] != L'&') continue;
    if (text[i + 1] != L'&') return wchar_t(std::towupper(text[i + 1]));
    ++i;
  }
  return 0;
}

// Alt and a letter: the control whose caption has it as its mnemonic. A
// button is pressed (a check box or radio button toggled), a label gives
// the focus to the next control in the tab order after it.
BOOL PressMnemonic(HWND hDlg, wchar_t letter) {
  letter = wchar_t(std::towupper(letter));
  // The list of dialogs still to search takes in nested ones such as property pages. A dialog's
  // own controls come before those of its inner dialogs, and a hidden page is skipped with all it
  // holds.
  std::vector<Window*> todo{Find(hDlg)};
  while (!todo.empty()) {
    Window* d = todo.back();
    todo.pop_back();
    if (!d) continue;
    for (size_t i = 0; i < d->children.size(); ++i) {
      Window* c = d->children[i];
      if (!(c->style & WS_VISIBLE)) continue;
      if (c->kind == afxui::Kind::Dialog) {
        todo.push_back(c);
        continue;
      }
      if (Mnemonic(c->text) != letter) continue;
      if (c->kind == afxui::Kind::Button && (c->style & BS_TYPEMASK) != BS_GROUPBOX) {
        // A disabled button ends the search, and the caller beeps; the letter does not pass on to
        // another control that shares it.
        if (c->style & WS_DISABLED) return FALSE;
        // The handle is copied because the focus change or the click may destroy the control and
        // leave c dangling; Find tells whether it still exists.
        HWND h = c->hwnd;
        ::SetFocus(h);
        if (Find(h)) ::SendMessage(h, BM_CLICK, 0, 0);
        return TRUE;
      }
      if (c->kind == afxui::Kind::Static || c->kind == afxui::Kind::Button) {
        // The order of the children is the tab order. Hidden and disabled controls, labels and
        // group boxes are passed over; if none is left, the search for the letter goes on.
        for (size_t k = i + 1; k < d->children.size(); ++k) {
          Window* n = d->children[k];
          if ((n->style & WS_VISIBLE) && !(n->style & WS_DISABLED) && n->kind != afxui::Kind::Static &&
              !(n->kind == afxui::Kind::Button && (n->style & BS_TYPEMASK) == BS_GROUPBOX)) {
            HWND h = n->hwnd;
            ::SetFocus(h);
            if (Find(h) && n->kind == afxui::Kind::Edit) ::SendMessage(h, EM_SETSEL, 0, -1);
            return TRUE;
          }
        }
      }
    }
  }
  return FALSE;
}

}  // namespace

// TRUE means that the key is used up and must not be dispatched. Keys for windows outside this
// dialog are left alone.
BOOL CDialog::IsDialogMessage(LPMSG lpMsg) {
  if (lpMsg->message == WM_SYSCHAR) {
    if (lpMsg->hwnd != m_hWnd && !::IsChild(m_hWnd, lpMsg->hwnd)) return FALSE;
    // An Alt letter that no control takes beeps, yet still counts as handled.
    if (!PressMnemonic(m_hWnd, wchar_t(lpMsg->wParam))) ::MessageBeep(0);
    return TRUE;
  }
  if (lpMsg->message != WM_KEYDOWN) return FALSE;
  if (lpMsg->hwnd != m_hWnd && !::IsChild(m_hWnd, lpMsg->hwnd)) return FALSE;  // another window's key
  HWND focus = ::GetFocus();
  Window* f = Find(focus);
  // A dialog inside another (a property page) leaves Return and Escape to
  // the one around it.
  if ((lpMsg->wParam == VK_RETURN || lpMsg->wParam == VK_ESCAPE) && (GetStyle() & WS_CHILD)) return FALSE;
  switch (lpMsg->wParam) {
    case VK_RETURN: {
      // An edit with both ES_MULTILINE and ES_WANTRETURN needs Return for its own line breaks.
      if (f && f->kind == afxui::Kind::Edit && (f->style & ES_MULTILINE) && (f->style & ES_WANTRETURN)) return FALSE;
      // Return presses the push button that has the focus, not the default one. On a check box or
      // radio button it goes on to the default button below.
      if (f && f->kind == afxui::Kind::Button && f->parent && f->parent->hwnd == m_hWnd) {
        UINT type = f->style & BS_TYPEMASK;
        if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON) {
          ::SendMessage(focus, BM_CLICK, 0, 0);
          return TRUE;
        }
      }
      // DM_GETDEFID returns the id in the low word, with a flag in the high word. A disabled
      // default button blocks Return, whereas with no such control the command is sent all the
      // same.
      UINT id = LOWORD(GetDefID());
      HWND hDef = ::GetDlgItem(m_hWnd, int(id));
      if (hDef && !::IsWindowEnabled(hDef)) {
        ::MessageBeep(0);
        return TRUE;
      }
      SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(hDef));
      return TRUE;
    }
    // Escape works without a Cancel button too: the command then carries a null handle. A Cancel
    // button that is there but disabled blocks it.
    case VK_ESCAPE: {
      HWND hCancel = ::GetDlgItem(m_hWnd, IDCANCEL);
      if (hCancel && !::IsWindowEnabled(hCancel)) {
        ::MessageBeep(0);
        return TRUE;
      }
      SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(hCancel));
      return TRUE;
    }
    case VK_TAB:
      // GetKeyState returns a negative value while the key is down, as its top bit is then set.
      if (::GetKeyState(VK_SHIFT) < 0)
        PrevDlgCtrl();
      else
        NextDlgCtrl();
      return TRUE;
    default: return FALSE;
  }
}

// ---- property pages and sheets

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)

CPropertyPage::CPropertyPage(UINT nIDTemplate, UINT nIDCaption) : CDialog(nIDTemplate), m_nIDCaption(nIDCaption) {}
// ActivatePage calls this each time the page comes up, so its controls show the present variables,
// including changes made by other pages.
BOOL CPropertyPage::OnSetActive() {
  if (m_hWnd) UpdateData(FALSE);
  return TRUE;
}
// FALSE after a failed check keeps the sheet on this page.
BOOL CPropertyPage::OnKillActive() { return UpdateData(TRUE); }
// OnKillActive has already stored the values when the sheet gets here, so the default has just the
// modified mark to clear, which it does through OnOK.
BOOL CPropertyPage::OnApply() {
  OnOK();
  return TRUE;
}
void CPropertyPage::OnReset() { OnCancel(); }
// Unlike CDialog::OnOK this ends nothing: closing is up to the sheet.
void CPropertyPage::OnOK() { m_bModified = FALSE; }
void CPropertyPage::OnCancel() {}
void CPropertyPage::SetModified(BOOL bChanged) { m_bModified = bChanged; }
// The string resource comes first; without one, or if it is empty, the template's caption is used.
CString CPropertyPage::GetPageCaption() const {
  CString s;
  if (m_nIDCaption) s.LoadString(m_nIDCaption);
  if (s.IsEmpty())
    if (const CDialogTemplate* t = GetTemplate()) s = t->caption;
  return s;
}

IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)
BEGIN_MESSAGE_MAP(CPropertySheet, CWnd)
ON_COMMAND(IDOK, &CPropertySheet::OnOKButton)
ON_COMMAND(IDCANCEL, &CPropertySheet::OnCancelButton)
ON_COMMAND(ID_APPLY_NOW, &CPropertySheet::OnApplyButton)
ON_NOTIFY(TCN_SELCHANGING, AFX_IDC_TAB_CONTROL, &CPropertySheet::OnTabSelChanging)
ON_NOTIFY(TCN_SELCHANGE, AFX_IDC_TAB_CONTROL, &CPropertySheet::OnTabSelChange)
END_MESSAGE_MAP()

CPropertySheet::CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : m_strCaption(pszCaption ? pszCaption : L""), m_pParentWnd(pParentWnd), m_nActive(int(iSelectPage)) {}
CPropertySheet::CPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
    : m_pParentWnd(pParentWnd), m_nActive(int(iSelectPage)) {
  m_strCaption.LoadString(nIDCaption);
}
// The sheet keeps the bare pointer and RemovePage does not delete it, so the caller must keep the
// page alive while it belongs to the sheet. With the sheet open, the tab appears at once, but the
// page's window is made on first showing.
void CPropertySheet::AddPage(CPropertyPage* pPage) {
  if (!pPage) return;
  pPage->m_pSheet = this;
  m_pages.push_back(pPage);
  if (CTabCtrl* tab = GetTabControl()) tab->InsertItem(tab->GetItemCount(), pPage->GetPageCaption());
}
void CPropertySheet::RemovePage(CPropertyPage* pPage) { RemovePage(GetPageIndex(pPage)); }
// GetPageIndex gives -1 for an unknown page, which is ignored here like any index out of range.
void CPropertySheet::RemovePage(int nPage) {
  if (nPage < 0 || nPage >= GetPageCount()) return;
  CPropertyPage* p = m_pages[nPage];
  if (p->m_hWnd) p->DestroyWindow();
  p->m_pSheet = nullptr;
  m_pages.erase(m_pages.begin() + nPage);
  if (CTabCtrl* tab = GetTabControl()) tab->DeleteItem(nPage);
  // If the last of three pages was active and is removed, the index goes from 2 to 1. With no page
  // left it becomes -1, and nothing is activated.
  if (m_nActive >= GetPageCount()) m_nActive = GetPageCount() - 1;
  if (m_hWnd && m_nActive >= 0) ActivatePage(m_nActive);
}
CPropertyPage* CPropertySheet::GetPage(int nPage) const {
  return nPage >= 0 && nPage < GetPageCount() ? m_pages[nPage] : nullptr;
}
int CPropertySheet::GetPageIndex(CPropertyPage* pPage) const {
  auto it = std::find(m_pages.begin(), m_pages.end(), pPage);
  return it == m_pages.end() ? -1 : int(it - m_pages.begin());
}
CPropertyPage* CPropertySheet::GetActivePage() const { return GetPage(m_nActive); }
// Before the sheet has a window, the choice is just noted for DoModal. After that the current page
// is asked through OnKillActive and may refuse to be left.
BOOL CPropertySheet::SetActivePage(int nPage) {
  if (nPage < 0 || nPage >= GetPageCount()) return FALSE;
  if (!m_hWnd) {
    m_nActive = nPage;
    return TRUE;
  }
  if (CPropertyPage* cur = GetActivePage(); cur && cur->m_hWnd && nPage != m_nActive && !cur->OnKillActive())
    return FALSE;
  return ActivatePage(nPage);
}
BOOL CPropertySheet::SetActivePage(CPropertyPage* pPage) { return SetActivePage(GetPageIndex(pPage)); }
void CPropertySheet::SetTitle(LPCTSTR lpszText, UINT) {
  m_strCaption = lpszText ? lpszText : L"";
  if (m_hWnd) SetWindowText(m_strCaption);
}
// Null until the sheet has a window, so code that may run earlier, such as AddPage, tests the
// result.
CTabCtrl* CPropertySheet::GetTabControl() const {
  return m_hWnd ? static_cast<CTabCtrl*>(GetDlgItem(AFX_IDC_TAB_CONTROL)) : nullptr;
}

// Shows a page without asking the old one, which its callers do where needed. Page windows are
// made on first showing, so a page not yet visited has none, and OK, Cancel and Apply pass it
// over.
BOOL CPropertySheet::ActivatePage(int nPage) {
  CPropertyPage* page = GetPage(nPage);
  if (!page) return FALSE;
  if (CPropertyPage* cur = GetActivePage(); cur && cur != page && cur->m_hWnd) cur->ShowWindow(SW_HIDE);
  m_nActive = nPage;
  if (!page->m_hWnd) {
    const CDialogTemplate* t = page->GetTemplate();
    if (!t) return FALSE;
    CDialogTemplate child = *t;
    // A pop-up template becomes a child without caption or frame, so that the page lies inside the
    // sheet. The change is made on a copy, since the template may belong to the registry.
    child.style = (child.style & ~(WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_SYSMENU)) | WS_CHILD;
    // In dialog units: 4 from the left and 20 down, below the row of tabs. The additions of 8 and
    // 44 in DoModal allow for this.
    child.rect.MoveToXY(4, 20);
    if (!page->CreateFromTemplate(child, this)) return FALSE;
    // Pages keep their place below the tab control where a sheet moved it.
    if (CTabCtrl* tab = GetTabControl()) {
      // home is the corner where DoModal puts the tab control, mapped to pixels. If the control
      // has since moved down by 30 pixels, the new page moves down by 30 as well.
      CRect tr, home(2, 2, 2, 2), pr;
      tab->GetWindowRect(&tr);
      ScreenToClient(&tr);
      ::MapDialogRect(nullptr, &home);
      page->GetWindowRect(&pr);
      ScreenToClient(&pr);
      const CPoint by(tr.left - home.left, tr.top - home.top);
      if (by != CPoint(0, 0))
        page->SetWindowPos(nullptr, pr.left + by.x, pr.top + by.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
  // The controls are filled before the page is shown, and a page that returns FALSE stays hidden.
  if (!page->OnSetActive()) return FALSE;
  page->ShowWindow(SW_SHOW);
  // Setting the selection by message sends no TCN_SELCHANGE, so this does not lead back into
  // OnTabSelChange.
  if (CTabCtrl* tab = GetTabControl()) tab->SetCurSel(nPage);
  return TRUE;
}

BOOL CPropertySheet::OnInitDialog() { return TRUE; }

// Returns -1 for a sheet that is open already, has no pages or cannot activate its first one.
INT_PTR CPropertySheet::DoModal() {
  if (m_hWnd || m_pages.empty()) return -1;
  CWnd* owner = CWnd::GetSafeOwner(m_pParentWnd);
  CRect size(0, 0, 0, 0);
  for (CPropertyPage* p : m_pages)
    if (const CDialogTemplate* t = p->GetTemplate()) {
      // The sheet takes the greatest width and height of its pages. Pages of 200 x 100 and 180 x
      // 150 give 208 x 194; the buttons then start at y = 176 and the tab control ends at 172,
      // below the tallest page, which ends at 170.
      size.right = std::max(size.right, t->rect.Width() + 8);
      size.bottom = std::max(size.bottom, t->rect.Height() + 44);
    }
  CDialogTemplate sheet(0, m_strCaption, size.Width(), size.Height(),
                        WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME);
  int y = size.bottom - 18;
  sheet.Tab(AFX_IDC_TAB_CONTROL, CRect(2, 2, size.right - 2, y - 4))
      .DefPushButton(IDOK, L"OK", CRect(size.right - 164, y, size.right - 114, y + 14))
      .PushButton(IDCANCEL, L"Abbrechen", CRect(size.right - 110, y, size.right - 60, y + 14))
      .PushButton(ID_APPLY_NOW, L"Übernehmen", CRect(size.right - 56, y, size.right - 4, y + 14), WS_DISABLED);
  CRect r = sheet.rect;
  ::MapDialogRect(nullptr, &r);
  HWND hOwner = owner ? owner->m_hWnd : nullptr;
  bool reenable = hOwner && ::IsWindowEnabled(hOwner);
  // Runs on the early return below as well. The page windows go before the sheet that contains
  // them; the page objects stay and can be shown again.
  struct Restore {
    CPropertySheet* sheet;
    HWND owner;
    bool reenable;
    ~Restore() {
      if (reenable && ::IsWindow(owner)) ::EnableWindow(owner, TRUE);
      for (CPropertyPage* p : sheet->m_pages)
        if (p->m_hWnd) p->DestroyWindow();
      if (sheet->m_hWnd) sheet->DestroyWindow();
    }
  } restore{this, hOwner, reenable};
  if (reenable) ::EnableWindow(hOwner, FALSE);
  Window* w = afxui::NewWindow(WC_DIALOG, m_strCaption, sheet.style, 0, CRect(0, 0, 0, 0), hOwner, 0);
  CRect in = afxui::FrameInsets(w);
  // Centred over its owner (or the screen), as a dialog.
  const CRect area = OwnerArea(hOwner);
  CRect outer(0, 0, r.Width() + in.left + in.right, r.Height() + in.top + in.bottom);
  outer.OffsetRect(area.left + (area.Width() - outer.Width()) / 2, area.top + (area.Height() - outer.Height()) / 2);
  w->rect = w->normalRect = outer;
  Attach(w->hwnd);
  for (auto& item : sheet.items) {
    CRect ir = item.rect;
    ::MapDialogRect(nullptr, &ir);
    afxui::NewWindow(item.className, item.caption, item.style, item.exStyle, ir, m_hWnd, item.nID);
  }
  CTabCtrl* tab = GetTabControl();
  for (int i = 0; i < GetPageCount(); ++i) tab->InsertItem(i, m_pages[i]->GetPageCaption());
  // Set before OnInitDialog, so that EndDialog called there is not overwritten. A loop that ends
  // without another result counts as a cancel.
  m_bContinueModal = TRUE;
  m_nModalResult = IDCANCEL;
  OnInitDialog();
  // A start page out of range falls back to the first.
  if (m_nActive < 0 || m_nActive >= GetPageCount()) m_nActive = 0;
  if (!ActivatePage(m_nActive)) return -1;
  ShowWindow(SW_SHOW);
  if (m_bContinueModal) RunModalLoop();
  return m_nModalResult;
}

void CPropertySheet::EndDialog(int nEndID) { EndModalLoop(nEndID); }

// Return and Escape get here because a page, being a child dialog, declines them in
// IsDialogMessage. An edit with ES_WANTRETURN keeps Return for itself.
BOOL CPropertySheet::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message != WM_KEYDOWN || (pMsg->hwnd != m_hWnd && !::IsChild(m_hWnd, pMsg->hwnd))) return FALSE;
  if (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE) {
    Window* f = Find(pMsg->hwnd);
    if (pMsg->wParam == VK_RETURN && f && f->kind == afxui::Kind::Edit && (f->style & ES_WANTRETURN)) return FALSE;
    PressButton(pMsg->wParam == VK_RETURN ? PSBTN_OK : PSBTN_CANCEL);
    return TRUE;
  }
  return FALSE;
}

// Sends the same command as a click, so the same handler runs. A value other than OK and Cancel
// counts as Apply.
void CPropertySheet::PressButton(int nButton) {
  int id = nButton == PSBTN_OK ? IDOK : nButton == PSBTN_CANCEL ? IDCANCEL : ID_APPLY_NOW;
  SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED));
}

// The active page is checked first; the others were checked when they were left. If a page refuses
// in OnApply, those before it have already applied their values.
void CPropertySheet::OnOKButton() {
  CPropertyPage* cur = GetActivePage();
  if (cur && cur->m_hWnd && !cur->OnKillActive()) return;
  // Every page that was shown applies its values (by default through its OnOK); a page that
  // refuses keeps the sheet open on it.
  for (CPropertyPage* p : m_pages)
    if (p->m_hWnd && !p->OnApply()) {
      SetActivePage(p);
      return;
    }
  EndModalLoop(IDOK);
}
// A page's OnCancel ends nothing, so the sheet ends its loop itself. Pages without a window have
// nothing to undo.
void CPropertySheet::OnCancelButton() {
  for (CPropertyPage* p : m_pages)
    if (p->m_hWnd) p->OnCancel();
  EndModalLoop(IDCANCEL);
}
// Unlike OK, this applies just the pages marked as modified and leaves the sheet open.
void CPropertySheet::OnApplyButton() {
  CPropertyPage* cur = GetActivePage();
  if (cur && cur->m_hWnd && !cur->OnKillActive()) return;
  for (CPropertyPage* p : m_pages)
    if (p->m_hWnd && p->IsModified()) p->OnApply();
}
// A nonzero result forbids the change of tab, so a page with bad input stays in front.
void CPropertySheet::OnTabSelChanging(NMHDR*, LRESULT* pResult) {
  CPropertyPage* cur = GetActivePage();
  *pResult = cur && cur->m_hWnd && !cur->OnKillActive();
}
// The old page agreed in OnTabSelChanging, so ActivatePage is called directly; SetActivePage would
// ask it a second time.
void CPropertySheet::OnTabSelChange(NMHDR*, LRESULT* pResult) {
  if (CTabCtrl* tab = GetTabControl()) ActivatePage(tab->GetCurSel());
  *pResult = 0;
}
