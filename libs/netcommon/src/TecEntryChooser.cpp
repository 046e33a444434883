// The dialog "Klassifizierung": files, groups, subgroups and entries narrowed step by step, the
// description filter, and the info text of the picked record.
#include "netcommon/TecEntryChooser.h"

#include "afxwin.h"
#include "corebase/Translation.h"
#include "netcommon/NetcommonApp.h"
#include "netcommon/TecUtils.h"

namespace {

// If no translation module is present, the source text goes through StripContext instead of being
// shown as written.
CString Translate(const wchar_t* text) {
  CTranslationModule* module = netcommon::GetTranslationModule();
  return module ? module->TranslateText(text) : CTranslationModule::StripContext(text);
}

const wchar_t kNote[] =
    L"Die hier aufgeführten Werte werden von den Berechnungen nur verwendet, wenn keine anderen Angaben "
    L"vorhanden sind.\r\n\r\nSie könnten in der Anwendung zum Beispiel durch Zuweisung von konkreten "
    L"Herstellerbauteilen (über VDI3805 Datensätze etc.) oder auch durch manuelle Eingabe überschrieben sein.";

}  // namespace

// A list or combo box sends its selection message for a choice by the user, not for SetCurSel,
// while SetDlgItemText on the filter does raise EN_CHANGE. The handlers therefore call the next
// level themselves, and m_initialising holds them back during setup.
BEGIN_MESSAGE_MAP(CTecEntryChooser, CDialogExt)
ON_CBN_SELCHANGE(CTecEntryChooser::IDC_FILES, &CTecEntryChooser::OnFileChanged)
ON_LBN_SELCHANGE(CTecEntryChooser::IDC_GROUPS, &CTecEntryChooser::OnGroupChanged)
ON_LBN_SELCHANGE(CTecEntryChooser::IDC_SUBGROUPS, &CTecEntryChooser::OnSubgroupChanged)
ON_EN_CHANGE(CTecEntryChooser::IDC_FILTER, &CTecEntryChooser::OnFilterChanged)
ON_LBN_SELCHANGE(CTecEntryChooser::IDC_ENTRIES, &CTecEntryChooser::OnEntryChanged)
ON_LBN_DBLCLK(CTecEntryChooser::IDC_ENTRIES, &CTecEntryChooser::OnEntryDoubleClick)
END_MESSAGE_MAP()

CString CTecEntryChooser::AllText() { return Translate(L"<alle>"); }

// Only the pointers are kept, so the catalogue must outlive the dialog. initial may be null; the
// catalogue may not, since the fill methods dereference it.
CTecEntryChooser::CTecEntryChooser(TecUtils* catalogue, TecInfo* initial, CWnd* parent)
    : CDialogExt(IDD, parent), m_catalogue(catalogue), m_initial(initial) {
  // Four columns: file and groups, subgroups, entries with their filter,
  // the info box with the note below.
  CDialogTemplate t(IDD, L"Klassifizierung", 560, 250, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME);
  // The combo box height includes its drop-down part, which is why its rectangle reaches over the
  // group list. It has no sort style, whereas the list boxes sort whatever AddString gives them;
  // InsertString bypasses that sorting.
  t.LText(IDC_STATIC, L"Gruppe", CRect(7, 7, 130, 16))
      .ComboBox(IDC_FILES, CRect(7, 18, 130, 120), CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP)
      .ListBox(IDC_GROUPS, CRect(7, 34, 130, 222), LBS_NOTIFY | LBS_SORT | WS_VSCROLL | WS_BORDER | WS_TABSTOP)
      .LText(IDC_STATIC, L"Untergruppe", CRect(136, 7, 259, 16))
      .ListBox(IDC_SUBGROUPS, CRect(136, 18, 259, 222), LBS_NOTIFY | LBS_SORT | WS_VSCROLL | WS_BORDER | WS_TABSTOP)
      .LText(IDC_ENTRY_LABEL, L"Variante", CRect(265, 7, 388, 16))
      .EditText(IDC_FILTER, CRect(265, 18, 388, 30), ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP)
      .ListBox(IDC_ENTRIES, CRect(265, 34, 388, 222), LBS_NOTIFY | LBS_SORT | WS_VSCROLL | WS_BORDER | WS_TABSTOP)
      .LText(IDC_INFO_LABEL, L"Info", CRect(394, 7, 553, 16))
      .EditText(IDC_INFO, CRect(394, 18, 553, 150), ES_MULTILINE | ES_READONLY | WS_VSCROLL | WS_BORDER)
      .LText(IDC_NOTE, L"", CRect(394, 156, 553, 222))
      .DefPushButton(IDOK, L"OK", CRect(449, 229, 499, 243))
      .PushButton(IDCANCEL, L"Abbrechen", CRect(503, 229, 553, 243));
  SetTemplate(t);
  EnableResizing(TRUE);
}

// Setup runs from the outer level to the inner one, because the text selected at each level is an
// argument for filling the next. The change handlers stay inert until the last line, otherwise
// setting the filter text would already refill the entries and replace the selection.
BOOL CTecEntryChooser::OnInitDialog() {
  m_initialising = true;
  DialogEx::OnInitDialog(this, 0x76F0000, netcommon::GetTranslationModule());
  CDialogExt::OnInitDialog();

  // The loop gives every template item a common value first, so it has to run before the calls for
  // single controls.
  for (const CDlgItemTemplate& item : GetTemplate()->items) SetAligning(item.nID, 2);
  SetAligning(IDC_GROUPS, 13);
  SetAligning(IDC_SUBGROUPS, 13);
  SetAligning(IDC_ENTRIES, 15);
  SetAligning(IDC_INFO, 14);
  SetAligning(IDC_INFO_LABEL, 6);
  SetAligning(IDC_NOTE, 10);
  SetAligning(IDC_FILTER, 6);
  SetAligning(IDOK, 10);
  SetAligning(IDCANCEL, 10);

  // A fixed key: it does not follow the library's own settings key.
  SetRegistryPath(L"Software\\Vexaro GmbH\\Vexaro Desktop\\20.0\\Dialogs", L"TecEntryChooser_WndPos");
  RestorePosition(1, -1, -1);

  auto* files = static_cast<CComboBox*>(GetDlgItem(IDC_FILES));
  auto* groups = static_cast<CListBox*>(GetDlgItem(IDC_GROUPS));
  auto* subgroups = static_cast<CListBox*>(GetDlgItem(IDC_SUBGROUPS));
  auto* entries = static_cast<CListBox*>(GetDlgItem(IDC_ENTRIES));

  fillFiles();
  // Index 0 is "<alle>". An initial record whose file is not listed falls back to index 1, the
  // first real file.
  if (m_initial) {
    const int at = files->FindStringExact(-1, m_initial->fileName);
    files->SetCurSel(at >= 0 ? at : 1);
  } else {
    files->SetCurSel(0);
  }
  const CString file = selectedText(IDC_FILES);

  fillGroups(file);
  const int groupAt = m_initial ? groups->FindStringExact(-1, m_initial->grpText) : -1;
  groups->SetCurSel(groupAt >= 0 ? groupAt : 0);
  const CString group = selectedText(IDC_GROUPS);

  fillSubgroups(file, group);
  const int subgroupAt = m_initial ? subgroups->FindStringExact(-1, m_initial->sgpText) : -1;
  subgroups->SetCurSel(subgroupAt >= 0 ? subgroupAt : 0);
  const CString subgroup = selectedText(IDC_SUBGROUPS);

  SetDlgItemText(IDC_FILTER, L"*");
  fillEntries(file, group, subgroup, L"*");
  // Descriptions may repeat, so the record's address in the item data is compared first and the
  // text serves only as a fallback.
  int entryAt = -1;
  if (m_initial) {
    // The initial record's own entry, else one with its description.
    for (int i = 0; i < entries->GetCount() && entryAt < 0; ++i)
      if (entries->GetItemDataPtr(i) == m_initial) entryAt = i;
    if (entryAt < 0) entryAt = entries->FindStringExact(-1, m_initial->bezText);
  }
  // On an empty list SetCurSel(0) fails and GetCurSel stays at -1, so OK is disabled below.
  entries->SetCurSel(entryAt >= 0 ? entryAt : 0);

  SetDlgItemText(IDC_INFO, m_initial ? m_initial->infoText : CString());
  GetDlgItem(IDOK)->EnableWindow(entries->GetCurSel() >= 0);
  SetDlgItemText(IDC_NOTE, Translate(kNote));
  m_initialising = false;
  return TRUE;
}

// Returns an empty string when nothing is selected. The fill methods take an empty file, group or
// subgroup as a sign to leave their list empty.
CString CTecEntryChooser::selectedText(int id) const {
  CString text;
  CWnd* control = GetDlgItem(id);
  if (!control) return text;
  if (id == IDC_FILES) {
    auto* combo = static_cast<CComboBox*>(control);
    if (combo->GetCurSel() >= 0) combo->GetLBText(combo->GetCurSel(), text);
  } else {
    auto* list = static_cast<CListBox*>(control);
    if (list->GetCurSel() >= 0) list->GetText(list->GetCurSel(), text);
  }
  return text;
}

// Each level passes if it holds the "<alle>" text or equals the record's text exactly. Passing
// AllText() for a level therefore switches that level off, as fillSubgroups does.
bool CTecEntryChooser::matches(const TecInfo& record, const CString& file, const CString& group,
                               const CString& subgroup) const {
  const CString all = AllText();
  return (file == all || file == record.fileName) && (group == all || group == record.grpText) &&
         (subgroup == all || subgroup == record.sgpText);
}

// Files appear once each, in the order of their first record, after "<alle>" at index 0.
void CTecEntryChooser::fillFiles() {
  auto* files = static_cast<CComboBox*>(GetDlgItem(IDC_FILES));
  files->ResetContent();
  files->AddString(AllText());
  const CTecInfoPtrList& records = m_catalogue->getInfoList();
  for (POSITION pos = records.GetHeadPosition(); pos;) {
    const TecInfo* record = records.GetNext(pos);
    if (files->FindStringExact(-1, record->fileName) < 0) files->AddString(record->fileName);
  }
}

// Orders groups by number rather than by name, with the number kept as item data. The first record
// with a given group text decides its number, since later ones are skipped.
void CTecEntryChooser::fillGroups(const CString& file) {
  auto* groups = static_cast<CListBox*>(GetDlgItem(IDC_GROUPS));
  groups->ResetContent();
  if (file.IsEmpty()) return;
  const CString all = AllText();
  groups->SetItemData(groups->InsertString(0, all), 0);
  const CTecInfoPtrList& records = m_catalogue->getInfoList();
  for (POSITION pos = records.GetHeadPosition(); pos;) {
    const TecInfo* record = records.GetNext(pos);
    if (file != all && file != record->fileName) continue;
    if (groups->FindStringExact(-1, record->grpText) >= 0) continue;
    // Goes past equal numbers, so groups sharing a number keep their order of arrival. With item
    // data 0, 1, 4, 9 a new group 4 is inserted at index 3; a group 0 lands right behind "<alle>".
    int at = 0;
    while (at < groups->GetCount() && static_cast<int>(groups->GetItemData(at)) <= record->groupNumber) ++at;
    groups->SetItemData(groups->InsertString(at, record->grpText), static_cast<DWORD_PTR>(record->groupNumber));
  }
}

// Takes only records whose discipline equals the catalogue's module type. If none is left the list
// stays empty, and so does the entry list.
void CTecEntryChooser::fillSubgroups(const CString& file, const CString& group) {
  auto* subgroups = static_cast<CListBox*>(GetDlgItem(IDC_SUBGROUPS));
  subgroups->ResetContent();
  if (group.IsEmpty()) return;
  const CString all = AllText();
  const CTecInfoPtrList& records = m_catalogue->getInfoList();
  for (POSITION pos = records.GetHeadPosition(); pos;) {
    const TecInfo* record = records.GetNext(pos);
    if (!matches(*record, file, group, all) || record->discipline != m_catalogue->getModuleType()) continue;
    if (subgroups->FindStringExact(-1, record->sgpText) < 0) subgroups->AddString(record->sgpText);
  }
  // Needs the final count, so it follows the loop. A single subgroup stands alone at index 0 and
  // is what SetCurSel(0) then picks; InsertString keeps "<alle>" ahead of the sorted texts.
  if (subgroups->GetCount() >= 2) subgroups->InsertString(0, all);
}

void CTecEntryChooser::fillEntries(const CString& file, const CString& group, const CString& subgroup,
                                   const CString& filter) {
  auto* entries = static_cast<CListBox*>(GetDlgItem(IDC_ENTRIES));
  entries->ResetContent();
  if (group.IsEmpty() || subgroup.IsEmpty()) return;
  CString pattern;
  // An empty filter or a lone "*" leaves the pattern empty and skips matching. Otherwise the words
  // must occur in sequence: " DN 20 " is trimmed to "DN 20" and becomes "*DN*20*".
  if (!filter.IsEmpty() && filter != L"*") {
    pattern = filter;
    pattern.Trim();
    pattern = L"*" + pattern + L"*";
    pattern.Replace(L' ', L'*');
  }
  const CTecInfoPtrList& records = m_catalogue->getInfoList();
  for (POSITION pos = records.GetHeadPosition(); pos;) {
    TecInfo* record = records.GetNext(pos);
    if (!matches(*record, file, group, subgroup)) continue;
    if (!pattern.IsEmpty() && !MatchNamePatterns(record->bezText, pattern)) continue;
    // The list sorts on insertion, so the record must be attached at the index AddString returns.
    // The item data points into the catalogue and is not owned by the list.
    entries->SetItemDataPtr(entries->AddString(record->bezText), record);
  }
}

// SetCurSel sends no notification, so OnEntryChanged is called directly to bring the info text in
// line with the new first entry.
void CTecEntryChooser::refreshEntries() {
  CString filter;
  GetDlgItemText(IDC_FILTER, filter);
  fillEntries(selectedText(IDC_FILES), selectedText(IDC_GROUPS), selectedText(IDC_SUBGROUPS), filter);
  static_cast<CListBox*>(GetDlgItem(IDC_ENTRIES))->SetCurSel(0);
  OnEntryChanged();
}

// A change cascades downwards: groups are refilled, then OnGroupChanged refills subgroups and
// entries. Each lower level returns to its first item, while the filter text is kept.
void CTecEntryChooser::OnFileChanged() {
  if (m_initialising) return;
  fillGroups(selectedText(IDC_FILES));
  static_cast<CListBox*>(GetDlgItem(IDC_GROUPS))->SetCurSel(0);
  OnGroupChanged();
}

void CTecEntryChooser::OnGroupChanged() {
  if (m_initialising) return;
  fillSubgroups(selectedText(IDC_FILES), selectedText(IDC_GROUPS));
  static_cast<CListBox*>(GetDlgItem(IDC_SUBGROUPS))->SetCurSel(0);
  refreshEntries();
}

void CTecEntryChooser::OnSubgroupChanged() {
  if (!m_initialising) refreshEntries();
}

void CTecEntryChooser::OnFilterChanged() {
  if (!m_initialising) refreshEntries();
}

void CTecEntryChooser::OnEntryChanged() {
  if (m_initialising) return;
  auto* entries = static_cast<CListBox*>(GetDlgItem(IDC_ENTRIES));
  const int at = entries->GetCurSel();
  // OK keeps its state here, so OnOK checks the selection for itself.
  if (at < 0) {
    SetDlgItemText(IDC_INFO, L"");
    return;
  }
  const auto* record = static_cast<const TecInfo*>(entries->GetItemDataPtr(at));
  SetDlgItemText(IDC_INFO, record ? record->infoText : CString());
  GetDlgItem(IDOK)->EnableWindow(TRUE);
}

void CTecEntryChooser::OnEntryDoubleClick() { OnOK(); }

void CTecEntryChooser::OnOK() {
  auto* entries = static_cast<CListBox*>(GetDlgItem(IDC_ENTRIES));
  const int at = entries->GetCurSel();
  if (at < 0) {
    MessageBeep(MB_ICONEXCLAMATION);
    return;
  }
  // Set only on this path, so cancelling leaves selectedEntry untouched. The pointer refers to the
  // catalogue's own record, not to a copy.
  selectedEntry = static_cast<TecInfo*>(entries->GetItemDataPtr(at));
  EndDialog(IDOK);
}
