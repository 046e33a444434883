// The screen driver's own windows: message boxes and the file and folder
// dialogs as dialogs of the window model, the popup list of menus and combo
// boxes, and where the rows and tabs of the built-in controls lie.
#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "native.h"
#include "screen_internal.h"

namespace afxscreen {

namespace {

CString ButtonCaption(int id) {
  switch (id) {
    case IDOK: return L"OK";
    case IDCANCEL: return L"Abbrechen";
    case IDABORT: return L"&Abbrechen";
    case IDRETRY: return L"&Wiederholen";
    case IDIGNORE: return L"&Ignorieren";
    case IDYES: return L"&Ja";
    case IDNO: return L"&Nein";
    case IDTRYAGAIN: return L"&Wiederholen";
    case IDCONTINUE: return L"&Weiter";
    default: return AfxMessageBoxButtonName(id);
  }
}

// The text's size in pixels on the face the pictures draw with.
CSize TextSize(const CString& text) {
  CDC dc;
  if (!dc.CreateTargetDC(afxui::ScreenMeasureTarget(), nullptr)) return CSize(text.GetLength() * 7, 16);
  CSize size(0, 0);
  int start = 0;
  while (start <= text.GetLength()) {
    int end = text.Find(L'\n', start);
    if (end < 0) end = text.GetLength();
    CString line = text.Mid(start, end - start);
    line.Remove(L'\r');
    CSize ext = dc.GetTextExtent(line.IsEmpty() ? CString(L" ") : line);
    size.cx = std::max(size.cx, ext.cx);
    size.cy += ext.cy;
    start = end + 1;
  }
  return size;
}

// A message box: the text and a row of buttons; Escape answers Cancel
// where there is such a button, OK where it is the only one.
class CMessageBoxDlg : public CDialog {
 public:
  CMessageBoxDlg(CWnd* pOwner, const CString& text, const CString& caption, UINT nType) : CDialog() {
    m_pParentWnd = pOwner;
    m_buttons = AfxMessageBoxButtons(nType);
    const int defButton = AfxMessageBoxDefaultButton(nType);
    // Pixels to dialog units (the model maps 2 units to 3 pixels).
    CString t = text;
    t.Replace(L"\r\n", L"\n");
    const CSize ext = TextSize(t);
    const int buttonW = 50, buttonH = 14, gap = 6, margin = 10;
    const int row = int(m_buttons.size()) * (buttonW + gap) - gap;
    const int textW = std::min(400, int(ext.cx) * 2 / 3 + 4);
    const int textH = std::min(300, int(ext.cy) * 2 / 3 + 4);
    const int cx = std::max(row, textW) + 2 * margin;
    const int cy = margin + textH + margin + buttonH + margin;
    CDialogTemplate tmpl(0, caption.IsEmpty() ? CString(L"Fehler") : caption, cx, cy);
    tmpl.LText(0xFFFF, t, CRect(margin, margin, margin + textW, margin + textH), SS_NOPREFIX);
    int x = (cx - row) / 2;
    for (int id : m_buttons) {
      CRect r(x, cy - margin - buttonH, x + buttonW, cy - margin);
      if (id == defButton)
        tmpl.DefPushButton(UINT(id), ButtonCaption(id), r);
      else
        tmpl.PushButton(UINT(id), ButtonCaption(id), r);
      x += buttonW + gap;
    }
    SetTemplate(tmpl);
    m_default = defButton;
  }
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    SetDefID(UINT(m_default));
    if (CWnd* def = GetDlgItem(m_default)) GotoDlgCtrl(def);
    return FALSE;
  }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED && id != IDCANCEL && id != IDOK &&
        std::find(m_buttons.begin(), m_buttons.end(), id) != m_buttons.end()) {
      EndDialog(id);
      return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
  }
  void OnOK() override {
    if (std::find(m_buttons.begin(), m_buttons.end(), IDOK) != m_buttons.end()) EndDialog(IDOK);
  }
  void OnCancel() override {
    if (std::find(m_buttons.begin(), m_buttons.end(), IDCANCEL) != m_buttons.end())
      EndDialog(IDCANCEL);
    else if (m_buttons.size() == 1)
      EndDialog(m_buttons.front());
  }

 private:
  std::vector<int> m_buttons;
  int m_default = IDOK;
};

}  // namespace

int RunMessageBox(HWND hOwner, const CString& text, const CString& caption, UINT nType) {
  CMessageBoxDlg dlg(hOwner ? CWnd::FromHandle(hOwner) : nullptr, text, caption, nType);
  const INT_PTR answer = dlg.DoModal();
  return answer > 0 ? int(answer) : AfxMessageBoxDefaultButton(nType);
}

// ---- file and folder dialogs

namespace {

namespace fs = std::filesystem;

constexpr UINT kFolderText = 1001, kEntries = 1002, kName = 1003, kStartPlace = 1004, kHomePlace = 1005,
               kRootPlace = 1006, kFilter = 1007;

using Filters = std::vector<std::pair<CString, CString>>;

CString FromPath(const fs::path& p) { return CString(p.wstring().c_str()); }

bool MatchesPattern(const CString& name, const CString& patterns) {
  // "*.dxf;*.dwg": a name matches one of them (case ignored).
  int start = 0;
  while (start <= patterns.GetLength()) {
    int end = patterns.Find(L';', start);
    if (end < 0) end = patterns.GetLength();
    CString p = patterns.Mid(start, end - start);
    p.Trim();
    if (p == L"*.*" || p == L"*") return true;
    if (p.Left(1) == L"*" && name.GetLength() >= p.GetLength() - 1 &&
        name.Right(p.GetLength() - 1).CompareNoCase(p.Mid(1)) == 0)
      return true;
    if (name.CompareNoCase(p) == 0) return true;
    start = end + 1;
  }
  return false;
}

// A folder's entries and a name: double click or Enter on a folder goes
// into it, OK on a name answers it. The places above the list go to the
// folder the dialog started in, the home folder and the file system's root;
// the file type below chooses which files the list shows.
class CPathDlg : public CDialog {
 public:
  CPathDlg(CWnd* pOwner, const CString& title, const CString& folder, const CString& name, bool folders,
           const Filters& filters)
      : CDialog(), m_folder(folder), m_start(folder), m_folders(folders), m_filters(filters) {
    m_pParentWnd = pOwner;
    if (!m_filters.empty()) m_patterns = m_filters.front().second;
    const bool typed = !folders && !m_filters.empty();
    CDialogTemplate tmpl(0, title, 280, typed ? 218 : 200);
    tmpl.LText(kFolderText, L"", CRect(7, 7, 273, 17), SS_NOPREFIX);
    tmpl.PushButton(kStartPlace, L"Startordner", CRect(7, 20, 90, 32));
    tmpl.PushButton(kHomePlace, L"Persönlicher Ordner", CRect(94, 20, 190, 32));
    tmpl.PushButton(kRootPlace, L"Dateisystem", CRect(194, 20, 273, 32));
    tmpl.ListBox(kEntries, CRect(7, 36, 273, 150), LBS_NOTIFY | WS_VSCROLL | WS_TABSTOP);
    tmpl.LText(0xFFFF, folders ? L"&Ordner:" : L"&Dateiname:", CRect(7, 158, 60, 168));
    tmpl.EditText(kName, CRect(62, 156, 273, 168), ES_AUTOHSCROLL);
    const int buttons = typed ? 196 : 178;
    if (typed) {
      tmpl.LText(0xFFFE, L"Datei&typ:", CRect(7, 176, 60, 186));
      tmpl.ComboBox(kFilter, CRect(62, 174, 273, 240), CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP);
    }
    tmpl.DefPushButton(IDOK, folders ? L"Ordner wählen" : L"OK", CRect(160, buttons, 213, buttons + 14));
    tmpl.PushButton(IDCANCEL, L"Abbrechen", CRect(220, buttons, 273, buttons + 14));
    SetTemplate(tmpl);
    m_name = name;
  }
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    if (auto* types = static_cast<CComboBox*>(GetDlgItem(kFilter))) {
      for (const auto& [text, patterns] : m_filters) types->AddString(text.IsEmpty() ? patterns : text);
      types->SetCurSel(0);
    }
    Fill();
    SetDlgItemText(kName, m_name);
    if (CWnd* edit = GetDlgItem(kName)) GotoDlgCtrl(edit);
    return FALSE;
  }
  const CString& Folder() const { return m_folder; }
  const CString& Patterns() const { return m_patterns; }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (HIWORD(wParam) == BN_CLICKED &&
        (LOWORD(wParam) == kStartPlace || LOWORD(wParam) == kHomePlace || LOWORD(wParam) == kRootPlace)) {
      const char* home = std::getenv("HOME");
      Enter(LOWORD(wParam) == kStartPlace  ? m_start
            : LOWORD(wParam) == kHomePlace ? CString(home && *home ? FromPath(fs::path(home)) : CString(L"/"))
                                           : CString(L"/"));
      return TRUE;
    }
    if (LOWORD(wParam) == kFilter && HIWORD(wParam) == CBN_SELCHANGE) {
      const int chosen = int(SendDlgItemMessage(kFilter, CB_GETCURSEL, 0, 0));
      if (chosen >= 0 && size_t(chosen) < m_filters.size()) m_patterns = m_filters[size_t(chosen)].second;
      Fill();
      return TRUE;
    }
    if (LOWORD(wParam) == kEntries && HIWORD(wParam) == LBN_SELCHANGE) {
      CString entry = Selected();
      if (!entry.IsEmpty() && entry.Right(1) != L"/") SetDlgItemText(kName, entry);
      return TRUE;
    }
    if (LOWORD(wParam) == kEntries && HIWORD(wParam) == LBN_DBLCLK) {
      CString entry = Selected();
      if (entry.Right(1) == L"/")
        Enter(entry.Left(entry.GetLength() - 1));
      else if (!entry.IsEmpty())
        Answer(entry);
      return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
  }
  void OnOK() override {
    CString name;
    GetDlgItemText(kName, name);
    name.Trim();
    if (name.IsEmpty()) {
      if (m_folders) Answer(CString());
      return;
    }
    std::error_code ec;
    fs::path p = fs::path(name.GetString()).is_absolute() ? fs::path(name.GetString())
                                                          : fs::path(m_folder.GetString()) / name.GetString();
    if (fs::is_directory(p, ec) && !m_folders) {
      Enter(name);
      return;
    }
    Answer(name);
  }
  CString Result() const { return m_result; }

 private:
  CString Selected() {
    auto* list = static_cast<CListBox*>(GetDlgItem(kEntries));
    if (!list || list->GetCurSel() < 0) return CString();
    CString s;
    list->GetText(list->GetCurSel(), s);
    return s;
  }
  void Enter(const CString& name) {
    std::error_code ec;
    fs::path p = name == L".." ? fs::path(m_folder.GetString()).parent_path()
                               : fs::path(m_folder.GetString()) / name.GetString();
    if (fs::path(name.GetString()).is_absolute()) p = fs::path(name.GetString());
    p = fs::weakly_canonical(p, ec);
    if (ec || !fs::is_directory(p, ec)) return;
    m_folder = FromPath(p);
    SetDlgItemText(kName, m_folders ? CString() : m_name);
    Fill();
  }
  void Answer(const CString& name) {
    fs::path p = fs::path(name.GetString()).is_absolute() ? fs::path(name.GetString())
                                                          : fs::path(m_folder.GetString()) / name.GetString();
    m_result = name.IsEmpty() ? m_folder : FromPath(p.lexically_normal());
    EndDialog(IDOK);
  }
  void Fill() {
    SetDlgItemText(kFolderText, m_folder);
    auto* list = static_cast<CListBox*>(GetDlgItem(kEntries));
    if (!list) return;
    list->ResetContent();
    std::vector<CString> dirs, files;
    std::error_code ec;
    for (fs::directory_iterator it(m_folder.GetString(), ec), end; !ec && it != end; it.increment(ec)) {
      CString name = FromPath(it->path().filename());
      if (name.Left(1) == L".") continue;
      std::error_code kindEc;
      if (it->is_directory(kindEc))
        dirs.push_back(name + L"/");
      else if (!m_folders && (m_patterns.IsEmpty() || MatchesPattern(name, m_patterns)))
        files.push_back(name);
      if (dirs.size() + files.size() > 5000) break;  // enough for a person to look through
    }
    std::sort(dirs.begin(), dirs.end());
    std::sort(files.begin(), files.end());
    if (fs::path(m_folder.GetString()).has_parent_path() && m_folder != L"/") list->AddString(L"../");
    for (const CString& d : dirs) list->AddString(d);
    for (const CString& f : files) list->AddString(f);
  }
  CString m_folder;
  CString m_start;
  bool m_folders;
  Filters m_filters;
  CString m_patterns;
  CString m_name;
  CString m_result;
};

CString StartFolder(const CString& asked) {
  std::error_code ec;
  if (!asked.IsEmpty() && fs::is_directory(fs::path(asked.GetString()), ec)) return asked;
  return FromPath(fs::current_path(ec));
}

}  // namespace

BOOL RunFileDialog(CFileDialog& dlg, std::vector<CString>& paths) {
  const Filters filters = dlg.GetFilters();
  CString initial = dlg.GetInitialFileName();
  CString folder = dlg.GetInitialFolder();
  if (initial.Find(L'/') >= 0) {
    fs::path p(initial.GetString());
    if (folder.IsEmpty()) folder = FromPath(p.parent_path());
    initial = FromPath(p.filename());
  }
  CString title = dlg.GetTitle();
  if (title.IsEmpty()) title = dlg.IsOpenDialog() ? L"Öffnen" : L"Speichern unter";
  CPathDlg box(CWnd::GetSafeOwner(nullptr), title, StartFolder(folder), initial, false, filters);
  if (box.DoModal() != IDOK || box.Result().IsEmpty()) return FALSE;
  paths = {box.Result()};
  return TRUE;
}

BOOL RunFolderDialog(CFolderPickerDialog& dlg, CString& path) {
  CString title = dlg.m_strTitle.IsEmpty() ? CString(L"Ordner wählen") : dlg.m_strTitle;
  CPathDlg box(CWnd::GetSafeOwner(nullptr), title, StartFolder(dlg.GetInitialFolder()), CString(), true, Filters());
  if (box.DoModal() != IDOK || box.Result().IsEmpty()) return FALSE;
  path = box.Result();
  return TRUE;
}

// ---- popup lists

std::vector<MenuLine> MenuLines(CMenu& menu) {
  std::vector<MenuLine> lines;
  std::function<void(CMenu&, int)> add = [&](CMenu& m, int depth) {
    for (int i = 0; i < m.GetMenuItemCount(); ++i) {
      MenuLine line;
      line.depth = depth;
      const UINT state = m.GetMenuState(UINT(i), MF_BYPOSITION);
      m.GetMenuString(UINT(i), line.text, MF_BYPOSITION);
      line.separator = (state & MF_SEPARATOR) != 0 && line.text.IsEmpty();
      line.grayed = (state & (MF_GRAYED | MF_DISABLED)) != 0;
      line.checked = (state & MF_CHECKED) != 0;
      if (CMenu* sub = m.GetSubMenu(i)) {
        line.title = true;
        lines.push_back(line);
        if (depth < 4) add(*sub, depth + 1);
        continue;
      }
      line.nID = m.GetMenuItemID(i);
      if (line.nID == 0 && line.text.IsEmpty()) line.separator = true;
      lines.push_back(line);
    }
  };
  add(menu, 0);
  return lines;
}

BEGIN_MESSAGE_MAP(CPopupListWnd, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

int CPopupListWnd::Top(int line) const {
  int y = 2;
  for (int i = 0; i < line && i < int(m_lines.size()); ++i)
    y += m_lines[i].separator ? afxui::Scaled(kSeparatorHeight) : afxui::Scaled(kLineHeight);
  return y;
}

BOOL CPopupListWnd::Show(CPoint at, int minWidth, HWND hOwner) {
  int width = minWidth;
  for (const MenuLine& l : m_lines) {
    CString t = l.text;
    t.Replace(L"\t", L"    ");
    t.Remove(L'&');
    width = std::max(width, int(TextSize(t).cx) + 36 + 16 * l.depth);
  }
  width = std::min(width, ::GetSystemMetrics(SM_CXSCREEN));
  int height = std::min(Top(int(m_lines.size())) + 2, ::GetSystemMetrics(SM_CYSCREEN));
  // Onto the screen: a list that would leave it opens leftwards or upwards.
  const int sx = ::GetSystemMetrics(SM_CXSCREEN), sy = ::GetSystemMetrics(SM_CYSCREEN);
  if (at.x + width > sx) at.x = std::max(0, sx - width);
  if (at.y + height > sy) at.y = std::max(0, sy - height);
  CRect r(at.x, at.y, at.x + width, at.y + height);
  if (!CreateEx(WS_EX_TOPMOST, L"VxPopupList", L"", WS_POPUP | WS_BORDER, r, nullptr, 0)) return FALSE;
  if (auto* w = afxui::Find(m_hWnd)) w->owner = hOwner;
  ShowWindow(SW_SHOWNOACTIVATE);
  return TRUE;
}

int CPopupListWnd::LineAt(CPoint client) const {
  if (client.x < 0 || client.y < 2) return -1;
  CRect r;
  GetClientRect(&r);
  if (client.x >= r.Width() + 2) return -1;
  for (int i = 0; i < int(m_lines.size()); ++i)
    if (client.y >= Top(i) && client.y < Top(i + 1)) return i;
  return -1;
}

void CPopupListWnd::SetHot(int line) {
  if (line != m_hot) {
    m_hot = line;
    Invalidate();
  }
}

void CPopupListWnd::Step(int step) {
  const int n = int(m_lines.size());
  for (int k = 1; k <= n; ++k) {
    int i = ((m_hot < 0 ? (step > 0 ? -1 : n) : m_hot) + step * k) % n;
    if (i < 0) i += n;
    if (m_lines[size_t(i)].Choosable()) {
      SetHot(i);
      return;
    }
  }
}

void CPopupListWnd::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, RGB(250, 250, 250));
  CPen frame(PS_SOLID, 1, RGB(122, 122, 122));
  CPen* old = dc.SelectObject(&frame);
  dc.SelectStockObject(NULL_BRUSH);
  dc.Rectangle(&client);
  dc.SetBkMode(TRANSPARENT);
  for (int i = 0; i < int(m_lines.size()); ++i) {
    const MenuLine& l = m_lines[size_t(i)];
    const int top = Top(i);
    if (l.separator) {
      dc.FillSolidRect(4, top + 3, client.Width() - 8, 1, RGB(200, 200, 200));
      continue;
    }
    CRect r(2, top, client.Width() - 2, top + afxui::Scaled(kLineHeight));
    if (i == m_hot) dc.FillSolidRect(&r, RGB(204, 232, 255));
    dc.SetTextColor(l.grayed ? RGB(160, 160, 160) : RGB(0, 0, 0));
    CString text = l.text, keys;
    if (int tab = text.Find(L'\t'); tab >= 0) {
      keys = text.Mid(tab + 1);
      text = text.Left(tab);
    }
    text.Remove(L'&');
    CRect tr(r.left + 20 + 16 * l.depth, r.top, r.right - 8, r.bottom);
    if (l.title) text += L" \x25B8";
    dc.DrawText(text, &tr, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    if (!keys.IsEmpty()) dc.DrawText(keys, &tr, DT_RIGHT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    if (l.checked) {
      CRect cr(r.left + 4 + 16 * l.depth, r.top, r.left + 18 + 16 * l.depth, r.bottom);
      dc.DrawText(L"\x2713", &cr, DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
  }
  dc.SelectObject(old);
}

// ---- where rows and tabs lie (as the window pictures draw them)

int ListRowAt(HWND h, CPoint client) {
  afxui::Window* w = afxui::Find(h);
  if (!w || client.y < 0) return -1;
  int top = 0, height = 0;
  afxui::ListRows(w, top, height);
  if (client.y < top) return -1;
  const int row = (client.y - top) / height;
  int count = 0;
  switch (w->kind) {
    case afxui::Kind::ListBox: count = int(w->items.size()); break;
    case afxui::Kind::ListView: count = int(w->rows.size()); break;
    case afxui::Kind::TreeView: {
      std::vector<CString> lines;
      afxui::DescribeBuiltin(w, lines);
      count = int(lines.size());
      break;
    }
    default: return -1;
  }
  return row < count ? row : -1;
}

int TabAt(HWND h, CPoint client) {
  afxui::Window* w = afxui::Find(h);
  if (!w || w->kind != afxui::Kind::Tab || client.y < 0 || client.y > afxui::Scaled(21)) return -1;
  int x = 2;
  for (int i = 0; i < int(w->tabs.size()); ++i) {
    const int cx = int(TextSize(w->tabs[size_t(i)].text.IsEmpty() ? CString(L" ") : w->tabs[size_t(i)].text).cx) + 12;
    if (client.x >= x && client.x < x + cx) return i;
    x += cx;
  }
  return -1;
}

CString TreePathOfRow(HWND h, int row) {
  afxui::Window* w = afxui::Find(h);
  if (!w || row < 0) return CString();
  int at = 0;
  CString found;
  std::function<bool(const VxTreeItem_*, const CString&)> walk = [&](const VxTreeItem_* node, const CString& prefix) {
    for (const auto& c : node->children) {
      CString path = prefix.IsEmpty() ? c->text : prefix + L"\\" + c->text;
      if (at++ == row) {
        found = path;
        return true;
      }
      if ((c->state & TVIS_EXPANDED) && walk(c.get(), path)) return true;
    }
    return false;
  };
  walk(&w->root, CString());
  return found;
}

int TreeButtonAt(HWND h, int row, int x) {
  afxui::Window* w = afxui::Find(h);
  if (!w || w->kind != afxui::Kind::TreeView || row < 0) return 0;
  std::vector<CString> lines;
  afxui::DescribeBuiltin(w, lines);
  if (row >= int(lines.size())) return 0;
  // The line as drawn: its selection mark left out at the start.
  CString shown = lines[size_t(row)];
  if (shown.Left(2) == L"* " || shown.Left(2) == L"- ") shown = shown.Mid(2);
  const int closed = shown.Find(L"(+) "), open = shown.Find(L"(-) ");
  const int at = closed >= 0 && (open < 0 || closed < open) ? closed : open;
  if (at < 0) return 0;
  // Drawn from 2 pixels in; a few pixels either side still hit it.
  const int left = 2 + (at > 0 ? int(TextSize(shown.Left(at)).cx) : 0);
  const int right = left + int(TextSize(L"(+)").cx);
  if (x < left - 3 || x > right + 3) return 0;
  return at == closed ? 1 : -1;
}

}  // namespace afxscreen
