// The copy dialogs: copies of a riser's storey entry and of whole risers,
// the number of copies held to what a scheme can hold.
#include "DlgSgCopy.h"

#include <algorithm>

#include "KdUiLibrary.h"
#include "SgEditorSupport.h"

using namespace SG;

namespace {

// The copies in the edit; false (with a message) for a text that is no
// positive number.
bool ReadCopies(CWnd* dlg, int id, int& copies) {
  // wcstol stops at the first character that is no digit, so "3x" and "3 " leave *end set and are
  // refused. An empty text, 0 and negative numbers fail too. On failure `copies` keeps the
  // caller's value.
  CString text;
  dlg->GetDlgItemText(id, text);
  wchar_t* end = nullptr;
  const long value = std::wcstol(text.GetString(), &end, 10);
  if (text.IsEmpty() || (end && *end) || value < 1) {
    dlg->MessageBox(kdui::Tr(L"Bitte geben Sie eine positive ganze Zahl ein."), nullptr, MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  // The ceiling keeps the cast to int in range however long the typed number is; the real limit is
  // applied later by CapCopies.
  copies = int(std::min<long>(value, 1000000));
  return true;
}

// Holds the copies so that the scheme keeps at most `room` items after the
// first `first` ones; tells the user when it had to.
int CapCopies(CWnd* dlg, int id, int copies, int first, int room) {
  // With room for 10 items and first = 8, two copies fit (8 and 9). A first index at or past the
  // room gives 0, not a negative count.
  const int most = std::max(0, room - first);
  if (copies <= most) return copies;
  CString text;
  text.Format(kdui::Tr(L"Es sind höchstens %d Kopien möglich.").GetString(), most);
  dlg->MessageBox(text, nullptr, MB_OK | MB_ICONINFORMATION);
  // The edit gets the lowered number as well, but the caller goes on with the returned value and
  // does not ask again.
  dlg->SetDlgItemInt(id, UINT(most));
  return most;
}

// Both dialogs share this form and the ids of its two lists; the caption, dialog id and id of the
// count edit differ.
CDialogTemplate CopyTemplate(UINT id, const wchar_t* caption, UINT countId) {
  CDialogTemplate t(id, caption, 220, 80);
  t.LText(IDC_STATIC, L"Quelle", CRect(7, 7, 100, 17));
  t.ComboBox(IDC_SGCOPY_SOURCE, CRect(7, 18, 100, 100));
  t.LText(IDC_STATIC, L"Ziel", CRect(110, 7, 210, 17));
  t.ComboBox(IDC_SGCOPY_TARGET, CRect(110, 18, 210, 100));
  t.LText(IDC_STATIC, L"Anzahl der Kopien", CRect(7, 38, 100, 48));
  t.EditText(countId, CRect(110, 37, 150, 49));
  t.DefPushButton(IDC_SGCOPY_COPY, L"Kopieren", CRect(100, 60, 150, 74));
  t.PushButton(IDCANCEL, L"Schließen", CRect(160, 60, 210, 74));
  return t;
}

CComboBox* Combo(CWnd* dlg, int id) { return static_cast<CComboBox*>(dlg->GetDlgItem(id)); }

}  // namespace

BEGIN_MESSAGE_MAP(CDlgSgCopyStorey, CDialogExt)
ON_CBN_SELENDOK(IDC_SGCOPY_TARGET, &CDlgSgCopyStorey::OnTargetChosen)
ON_BN_CLICKED(IDC_SGCOPY_COPY, &CDlgSgCopyStorey::OnCopy)
END_MESSAGE_MAP()

CDialogTemplate CDlgSgCopyStorey::Template() {
  return CopyTemplate(IDD_SG_COPYSTOREY, L"Geschoss kopieren", IDC_SGCOPY_STOREYCOUNT);
}

CDlgSgCopyStorey::CDlgSgCopyStorey(CSgFiler* scheme, CWnd* parent)
    : CDialogExt(IDD_SG_COPYSTOREY, parent), m_pScheme(scheme) {
  SetTemplate(Template());
}

BOOL CDlgSgCopyStorey::OnInitDialog() {
  SetRegistryPath(L"Dialogs", L"DlgSchemeGenCopyStoreys_WndPos");
  CDialogExt::OnInitDialog();
  DialogEx::OnInitDialog(this, 3103u << 16, kdui::TranslationModule());
  const int S = m_pScheme->GetStoreyCount();
  // The position in the list serves as storey index in OnCopy. With 3 storeys the lists have 10
  // entries, 3 to 9 under default names for storeys not yet there; with 12 storeys they have 13,
  // so one new storey can be chosen.
  const int entries = std::max(10, S + 1);
  for (CComboBox* c : {Combo(this, IDC_SGCOPY_SOURCE), Combo(this, IDC_SGCOPY_TARGET)})
    for (int i = 0; i < entries; ++i)
      c->AddString(i < S ? m_pScheme->GetStorey(i).Name : m_pScheme->GetDefaultStoreyName(i));
  Combo(this, IDC_SGCOPY_SOURCE)->SetCurSel(m_nStorey);
  Combo(this, IDC_SGCOPY_TARGET)->SetCurSel(std::min(m_nStorey + 1, entries - 1));
  SetDlgItemInt(IDC_SGCOPY_STOREYCOUNT, 1);
  return TRUE;
}

void CDlgSgCopyStorey::OnTargetChosen() {
  int copies = 0;
  if (!ReadCopies(this, IDC_SGCOPY_STOREYCOUNT, copies)) return;
  if (copies > 100) SetDlgItemInt(IDC_SGCOPY_STOREYCOUNT, 100);
}

void CDlgSgCopyStorey::OnCopy() {
  const int source = Combo(this, IDC_SGCOPY_SOURCE)->GetCurSel();
  const int target = Combo(this, IDC_SGCOPY_TARGET)->GetCurSel();
  int copies = 0;
  if (!ReadCopies(this, IDC_SGCOPY_STOREYCOUNT, copies)) return;
  // The source must exist, while the target may lie past the last storey; it is refused only when
  // nothing is selected (-1).
  if (!m_pScheme->IsValidStorey(source) || !m_pScheme->IsValidStrang(m_nStrang) || target < 0) return;
  copies = CapCopies(this, IDC_SGCOPY_STOREYCOUNT, copies, target, kSgMaxStoreys);
  // Without room for a single copy the dialog stays open, so that another target can be chosen.
  if (copies < 1) return;
  int last = target + copies - 1;
  // Storeys missing below the target are created too: with 5 storeys, target 7 and 2 copies, last
  // is 8 and 5 to 8 are inserted. The next line then holds `last` to the storeys that really
  // exist.
  for (int i = m_pScheme->GetStoreyCount(); i <= last; ++i) m_pScheme->InsertStorey(i);
  last = std::min(last, m_pScheme->GetStoreyCount() - 1);
  for (int t = target; t <= last; ++t) {
    // A source inside the range is passed over but still counts: source 2, target 1 and 3 copies
    // write storeys 1 and 3.
    if (t == source) continue;
    m_pScheme->CopyStoreyStrang(source, t, m_nStrang);
    tStorey& from = m_pScheme->GetStorey(source);
    tStorey& to = m_pScheme->GetStorey(t);
    // The pipe run is taken over for each riser that both storeys have, not just for m_nStrang.
    for (int j = 0; j < from.GetStrangCount() && j < to.GetStrangCount(); ++j) {
      to.GetStrang(j).PipesPos[0] = from.GetStrang(j).PipesPos[0];
      to.GetStrang(j).PipesPos[1] = from.GetStrang(j).PipesPos[1];
    }
  }
  EndDialog(IDOK);
}

BEGIN_MESSAGE_MAP(CDlgSgCopyStrang, CDialogExt)
ON_BN_CLICKED(IDC_SGCOPY_COPY, &CDlgSgCopyStrang::OnCopy)
END_MESSAGE_MAP()

CDialogTemplate CDlgSgCopyStrang::Template() {
  return CopyTemplate(IDD_SG_COPYSTRANG, L"Strang kopieren", IDC_SGCOPY_STRANGCOUNT);
}

CDlgSgCopyStrang::CDlgSgCopyStrang(CSgFiler* scheme, CWnd* parent)
    : CDialogExt(IDD_SG_COPYSTRANG, parent), m_pScheme(scheme) {
  SetTemplate(Template());
}

BOOL CDlgSgCopyStrang::OnInitDialog() {
  SetRegistryPath(L"Dialogs", L"DlgCopyStrang_WndPos");
  CDialogExt::OnInitDialog();
  DialogEx::OnInitDialog(this, 3104u << 16, kdui::TranslationModule());
  const int N = m_pScheme->GetStrangCount();
  for (CComboBox* c : {Combo(this, IDC_SGCOPY_SOURCE), Combo(this, IDC_SGCOPY_TARGET)})
    for (int i = 0; i < N; ++i) c->AddString(m_pScheme->GetStrangData(i).Name);
  // The target list has one entry more than there are risers. Its index N stands for a riser that
  // OnCopy creates, and it is preselected.
  CString created;
  created.Format(kdui::Tr(L"%d. Strang (wird angelegt)").GetString(), N + 1);
  Combo(this, IDC_SGCOPY_TARGET)->AddString(created);
  Combo(this, IDC_SGCOPY_SOURCE)->SetCurSel(m_nStrang);
  Combo(this, IDC_SGCOPY_TARGET)->SetCurSel(N);
  SetDlgItemInt(IDC_SGCOPY_STRANGCOUNT, 1);
  return TRUE;
}

void CDlgSgCopyStrang::OnCopy() {
  const int source = Combo(this, IDC_SGCOPY_SOURCE)->GetCurSel();
  const int target = Combo(this, IDC_SGCOPY_TARGET)->GetCurSel();
  int copies = 0;
  if (!ReadCopies(this, IDC_SGCOPY_STRANGCOUNT, copies)) return;
  if (source == target) {
    MessageBox(kdui::Tr(L"Quelle und Ziel müssen unterschiedlich sein!"), nullptr, MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  if (!m_pScheme->IsValidStrang(source) || target < 0) return;
  copies = CapCopies(this, IDC_SGCOPY_STRANGCOUNT, copies, target, kSgMaxStrangs);
  const int before = m_pScheme->GetStrangCount();
  for (int k = 0; k < copies; ++k) {
    const int index = target + k;
    // As index is target + k, the first condition means target > before - 1: risers are added only
    // if the copying starts at the new entry. Started on an existing riser, it overwrites up to
    // the last one and then breaks off below.
    if (index > before - 1 + k && index >= m_pScheme->GetStrangCount()) m_pScheme->InsertStrang(index);
    if (!m_pScheme->IsValidStrang(index)) break;
    // Name and section length are read before CopyStrang and written back after it, so that the
    // target keeps its own name whatever the copy brings along.
    const CString name = m_pScheme->GetStrangData(index).Name;
    const double length = m_pScheme->GetStrangData(index).Section.Length;
    m_pScheme->CopyStrang(source, index);
    m_pScheme->GetStrangData(index).Name = name;
    m_pScheme->GetStrangData(index).Section.Length = index == before - 1 ? 0.0 : length;
  }
  EndDialog(IDOK);
}
