// Search and replace in the element data: the texts of an element tree
// listed, then replaced all at once.
#include "EdmDialog.h"

#include <calcbase/calcbase.h>

#include "DeskText.h"

namespace {

void RegisterDialogs(HINSTANCE h) {
  CDialogTemplate t(CEdmDialog::IDD, L"Suchen & Ersetzen", 260, 196);
  t.LText(IDC_STATIC, L"Suchen nach:", CRect(6, 8, 70, 18))
      .EditText(CEdmDialog::kSearch, CRect(74, 6, 196, 18))
      .PushButton(CEdmDialog::kFind, L"Suchen", CRect(202, 5, 254, 19))
      .LText(IDC_STATIC, L"Ersetzen durch:", CRect(6, 26, 70, 36))
      .EditText(CEdmDialog::kReplace, CRect(74, 24, 196, 36))
      .PushButton(CEdmDialog::kReplaceAll, L"Alle ersetzen", CRect(202, 23, 254, 37))
      .AutoCheckBox(CEdmDialog::kMatchCase, L"Groß-/Kleinschreibung beachten", CRect(74, 42, 254, 52))
      .ListBox(CEdmDialog::kFound, CRect(6, 58, 254, 160), 0)
      .LText(CEdmDialog::kCount, L"", CRect(6, 166, 190, 176))
      .PushButton(IDCANCEL, L"Schließen", CRect(202, 176, 254, 190));
  AfxRegisterDialogTemplate(h, t);
}
AFX_UI_RESOURCES(RegisterDialogs);

constexpr const wchar_t* kShortText = L"Kurz";

// Reads the hit's text afresh from the element on each call, since a Hit stores only where the
// text is. The short text is the leaf that Replace writes back.
CString HitText(const CEdmDialog::Hit& hit) {
  return hit.name ? hit.element->GetName() : hit.element->Data().GetStrLeafValue(nullptr, kShortText);
}

bool Contains(const CString& text, const CString& what, bool matchCase) {
  if (matchCase) return text.Find(what) >= 0;
  CString a = text, b = what;
  a.MakeLower();
  b.MakeLower();
  return a.Find(b) >= 0;
}

// Pre-order walk: the element's name, its short text, then its children, so one element can give
// two hits. The hits keep plain pointers into the tree and are valid only while its elements live.
void Collect(CProElement& e, const CString& text, bool matchCase, std::vector<CEdmDialog::Hit>& hits) {
  for (bool name : {true, false}) {
    const CEdmDialog::Hit hit{&e, name};
    if (Contains(HitText(hit), text, matchCase)) hits.push_back(hit);
  }
  for (int i = 0; i < e.GetChildCount(); ++i) Collect(*e.GetChild(i), text, matchCase, hits);
}

}  // namespace

BEGIN_MESSAGE_MAP(CEdmDialog, CDialogExt)
ON_BN_CLICKED(CEdmDialog::kFind, &CEdmDialog::OnFind)
ON_BN_CLICKED(CEdmDialog::kReplaceAll, &CEdmDialog::OnReplaceAll)
END_MESSAGE_MAP()

CEdmDialog::CEdmDialog(CProElement& root, CWnd* parent) : CDialogExt(IDD, parent), m_root(root) {}

std::vector<CEdmDialog::Hit> CEdmDialog::Find(CProElement& root, const CString& text, bool matchCase) {
  std::vector<Hit> hits;
  if (!text.IsEmpty()) Collect(root, text, matchCase, hits);
  return hits;
}

int CEdmDialog::Replace(const Hit& hit, const CString& text, const CString& with, bool matchCase) {
  // With an empty text `from` would not move past a match and the loop below could not end.
  if (text.IsEmpty()) return 0;
  const CString old = HitText(hit);
  CString out;
  int count = 0;
  // Matches are sought in the lowered copies but the text is cut from `old`, so the parts around a
  // match keep their case. This relies on lowering leaving every character at its position.
  CString lowered = old, wanted = text;
  if (!matchCase) {
    lowered.MakeLower();
    wanted.MakeLower();
  }
  // Example, case ignored: "Tor und tor" with "tor" replaced by "Tür" matches at 0 and 8; the
  // pieces "Tür" and " und Tür" are appended and `from` ends at 11. Inserted text is not searched
  // again, so replacing "a" by "aa" ends too.
  int from = 0;
  for (int at = lowered.Find(wanted, from); at >= 0; at = lowered.Find(wanted, from)) {
    out += old.Mid(from, at - from) + with;
    from = at + text.GetLength();
    ++count;
  }
  // Without a match the element is not written at all.
  if (count == 0) return 0;
  out += old.Mid(from);
  if (hit.name)
    hit.element->SetName(out);
  else
    hit.element->Data().AddLeaf(kShortText, out, true);
  return count;
}

BOOL CEdmDialog::OnInitDialog() {
  CDialogExt::OnInitDialog();
  SetWindowText(DeskText(L"Suchen & Ersetzen") + L": " + m_root.GetName());
  Search();
  return TRUE;
}

void CEdmDialog::Search() {
  CString text;
  GetDlgItemText(kSearch, text);
  const bool matchCase = IsDlgButtonChecked(kMatchCase) == BST_CHECKED;
  m_hits = Find(m_root, text, matchCase);
  auto* list = static_cast<CListBox*>(GetDlgItem(kFound));
  list->ResetContent();
  for (const Hit& hit : m_hits)
    list->AddString(hit.element->GetName() + L" – " + (hit.name ? DeskText(L"Name") : DeskText(L"Kurztext")) + L": " +
                    HitText(hit));
  CString count;
  count.Format(DeskText(L"%d Fundstellen"), static_cast<int>(m_hits.size()));
  SetDlgItemText(kCount, text.IsEmpty() ? CString() : count);
}

void CEdmDialog::OnFind() { Search(); }

void CEdmDialog::OnReplaceAll() {
  CString text, with;
  GetDlgItemText(kSearch, text);
  GetDlgItemText(kReplace, with);
  const bool matchCase = IsDlgButtonChecked(kMatchCase) == BST_CHECKED;
  int count = 0;
  // Searches anew instead of using m_hits, because the fields may have changed since the list was
  // filled. The hits are complete before the first text changes.
  for (const Hit& hit : Find(m_root, text, matchCase)) count += Replace(hit, text, with, matchCase);
  m_replaced += count;
  // Must run before the message below: it refills the list and writes its own count into the same
  // label.
  Search();
  CString done;
  done.Format(DeskText(L"%d Stellen ersetzt"), count);
  SetDlgItemText(kCount, done);
}

// Replacements go into the elements at once, so closing the dialog does not undo them. The result
// covers all clicks: true even if the last one replaced nothing.
bool showEdmDialog(CWnd* parent, CProElement& element) {
  CEdmDialog dlg(element, parent);
  dlg.DoModal();
  return dlg.Replaced() > 0;
}
