// The text snapshot of a window: one line per window (class, id, text, state),
// indented by depth, followed by the items the control describes itself.
#include <set>

#include "ui/native.h"

using afxui::Find;
using afxui::Kind;
using afxui::Window;

namespace {

// The wrapper classes of the built-in controls: no need to name them.
bool IsPlainWrapper(const CString& cls) {
  static const std::set<CString> plain = {L"CWnd",       L"CButton",         L"CEdit",         L"CStatic",
                                          L"CComboBox",  L"CListBox",        L"CListCtrl",     L"CTreeCtrl",
                                          L"CTabCtrl",   L"CSpinButtonCtrl", L"CProgressCtrl", L"CSliderCtrl",
                                          L"CScrollBar", L"CHeaderCtrl",     L"CToolTipCtrl",  L"CDialog"};
  return plain.count(cls) > 0;
}

// Keeps a text on a single line of the snapshot. The pair "\r\n" is replaced before the lone "\n";
// the other way round would leave a stray "\r" behind.
CString Quoted(const CString& text) {
  CString t = text;
  t.Replace(L"\r\n", L"\\n");
  t.Replace(L"\n", L"\\n");
  t.Replace(L"\t", L"\\t");
  return L"\"" + t + L"\"";
}

CString WindowLine(const Window* w) {
  CString line;
  int id = int(w->id);
  // A dialog that is not a child window shows its template's number. A child dialog keeps its
  // window id, the one its parent knows it by.
  if (auto* dlg = dynamic_cast<CDialog*>(w->perm); dlg && !(w->style & WS_CHILD)) id = int(dlg->GetTemplateID());
  line.Format(L"%s %d ", w->kind == Kind::Dialog ? L"Dialog" : w->cls.GetString(), id);
  // A password box shows one '*' per character, never its text.
  const bool secret = w->kind == Kind::Edit && (w->style & ES_PASSWORD);
  line += Quoted(secret ? CString(L'*', w->text.GetLength()) : w->text);
  if (!(w->style & WS_VISIBLE)) line += L" hidden";
  if (w->style & WS_DISABLED) line += L" disabled";
  if (w->kind == Kind::Button) {
    if (w->check == BST_CHECKED) line += L" checked";
    if (w->check == BST_INDETERMINATE) line += L" indeterminate";
  }
  if (w->kind == Kind::Edit && (w->style & ES_READONLY)) line += L" read-only";
  if (::GetFocus() == w->hwnd) line += L" focus";
  if (w->kind == Kind::Progress || w->kind == Kind::Trackbar || w->kind == Kind::UpDown) {
    CString pos;
    // The range is printed in ascending order even when its limits are reversed: lower 100 and
    // upper 0 read "0..100".
    pos.Format(L" pos %d of %d..%d", w->pos, std::min(w->lower, w->upper), std::max(w->lower, w->upper));
    line += pos;
  }
  if (w->perm) {
    // The namespace prefix is removed before the comparison, so a class shows the same short name
    // wherever it is declared. Only classes outside the plain set are named.
    CString cls = AfxObjectClassName(w->perm);
    cls.Replace(L"(anonymous namespace)::", L"");
    if (!IsPlainWrapper(cls)) line += L" (" + cls + L")";
  }
  return line;
}

void Append(HWND h, int depth, CString& out) {
  Window* w = Find(h);
  if (!w) return;
  // Two spaces per level: a window at depth 2 starts at column 4, its items at column 6, level
  // with its child windows.
  CString indent(L' ', depth * 2);
  out += indent + WindowLine(w) + L"\n";
  std::vector<CString> items;
  CWnd::FromHandle(h)->DescribeItems(items);
  for (auto& item : items) out += indent + L"  " + item + L"\n";
  // DescribeItems runs the control's own code, which may destroy the window, so the pointer is
  // looked up again before its children are read.
  if (!(w = Find(h))) return;
  // Handles are copied first because describing one child may change the list; a child gone by its
  // turn is skipped by the lookup in Append.
  std::vector<HWND> children;
  for (Window* c : w->children) children.push_back(c->hwnd);
  for (HWND c : children) Append(c, depth + 1, out);
}

}  // namespace

CString AfxSnapshot(CWnd* pWnd) {
  // A missing window gives a readable line instead of an empty text, so the result can be compared
  // like any other snapshot.
  if (!pWnd || !Find(pWnd->m_hWnd)) return L"(no window)\n";
  CString out;
  Append(pWnd->m_hWnd, 0, out);
  return out;
}

CString AfxSnapshot(CWnd* pDlg, int nID) {
  if (!pDlg || !Find(pDlg->m_hWnd)) return L"(no window)\n";
  HWND h = afxui::FindControl(pDlg->m_hWnd, nID);
  if (!h) {
    CString s;
    s.Format(L"(no control %d)\n", nID);
    return s;
  }
  CString out;
  // The control is the root here, so its line has no indent however deep it lies in the dialog.
  Append(h, 0, out);
  return out;
}
