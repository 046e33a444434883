// The component definition dialog and the record's info dialog, over the module's model.
#include "netframework/model/BauteilDefDialog.h"

#include <afx/ui/winuser.h>
#include <corebase/Translation.h>
#include <netcommon/BlockNameMapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/NetModule.h>
#include <netframework/TecCodeCaption.h>
#include <netframework/vxNetTecManager.h>

#include "netmodel/vxNetBauteil.h"

namespace {

// Binds a drawing component to a technical data record whose block patterns fit the component's
// block. Opening derives the block key, offers the data files with at least one fitting record and
// preselects from what the component already stores. The name and number lists are filled together
// and stay parallel by row, so the handlers carry a row index from one to the other, while m_name
// holds the name to store. OnOK writes record, name and data set into the component and saves its
// extended data. The info dialog shows the captioned rows of the chosen record.
constexpr int kBauteilInfoTab = 140;

void BauteilDefInfo(const CString& text) { ShowModuleMessageBox(text, MB_OK | MB_ICONINFORMATION); }

// The translated designation is what the name list shows, so names are compared with this text and
// not with the raw getBezeichnung() value.
CString BauteilDefDesignation(const vxNetTecData& record) {
  return CTranslationManager::GetInstance().GetDataText(record.getBezeichnung(), GetModuleTranslationModule());
}

// The component's key is the text and the record supplies the wildcard list; swapping the
// arguments would treat the block name as a pattern.
bool BauteilDefFits(const vxNetTecData& record, const CString& key) {
  return MatchesWildcardList(key, record.getBlockPatterns());
}

// Stops at the first fitting record. It uses the same test as fillRecords, so a data set offered
// in the list has at least one row to show.
bool BauteilDefFileFits(vxNetTecFile& file, const CString& key) {
  for (int i = 0; i < file.getTecDataCount(); ++i)
    if (const vxNetTecData* record = file.getTecData(i); record && BauteilDefFits(*record, key)) return true;
  return false;
}

}  // namespace

BEGIN_MESSAGE_MAP(CBauteilDefDialog, CDialogExt)
ON_LBN_SELCHANGE(CBauteilDefDialog::IDC_DATASETS, &CBauteilDefDialog::OnDataSetChosen)
ON_LBN_SELCHANGE(CBauteilDefDialog::IDC_NAMES, &CBauteilDefDialog::OnNameChosen)
ON_LBN_SELCHANGE(CBauteilDefDialog::IDC_NUMBERS, &CBauteilDefDialog::OnNumberChosen)
ON_EN_KILLFOCUS(CBauteilDefDialog::IDC_NAME, &CBauteilDefDialog::OnNameEdited)
ON_BN_CLICKED(CBauteilDefDialog::IDC_INFO, &CBauteilDefDialog::OnInfo)
ON_BN_CLICKED(CBauteilDefDialog::IDC_HELP_BUTTON, &CBauteilDefDialog::OnHelpButton)
END_MESSAGE_MAP()

CBauteilDefDialog::CBauteilDefDialog(const BauteilDefOptions& options, CWnd* parent)
    : CDialogExt(options.templateId, parent), m_options(options) {
  constexpr int w = 330;
  CDialogTemplate t(options.templateId, L"Bauteil definieren", w, 196);
  // None of the list boxes has LBS_SORT: AddString then appends, which keeps row i of the names
  // and row i of the numbers on the same record. Sorting either list would break that pairing.
  t.LText(IDC_STATIC, L"Datensatz", CRect(7, 7, 110, 15))
      .ListBox(IDC_DATASETS, CRect(7, 17, 110, 150), LBS_NOTIFY | WS_BORDER | WS_VSCROLL)
      .LText(IDC_STATIC, L"Bezeichnung", CRect(116, 7, 260, 15))
      .ListBox(IDC_NAMES, CRect(116, 17, 260, 150), LBS_NOTIFY | WS_BORDER | WS_VSCROLL)
      .LText(IDC_STATIC, L"Nummer", CRect(266, 7, w - 7, 15))
      .ListBox(IDC_NUMBERS, CRect(266, 17, w - 7, 150), LBS_NOTIFY | WS_BORDER | WS_VSCROLL)
      .LText(IDC_STATIC, L"Name", CRect(7, 158, 40, 166))
      .EditText(IDC_NAME, CRect(44, 156, w - 7, 168))
      .PushButton(IDC_INFO, L"Info...", CRect(7, 176, 57, 190))
      .PushButton(IDC_HELP_BUTTON, L"Hilfe", CRect(w - 163, 176, w - 113, 190))
      .DefPushButton(IDOK, L"OK", CRect(w - 110, 176, w - 60, 190))
      .PushButton(IDCANCEL, L"Abbrechen", CRect(w - 57, 176, w - 7, 190));
  SetTemplate(t);
}

CString CBauteilDefDialog::BlockKey(const vxNetBauteil& component, CADWrapper::enModuletype module) {
  CString key = CBlockNameMapper::getInsertNameOrTecId(module, component.getId());
  // A component that refers to its record ("#file:number") is matched by its block, so that it
  // can be defined again.
  if (key.Left(1) == L"#")
    if (CADWrapper* cad = CadInterface::Get()) key = cad->getBlockName(component.getId());
  // Upper case comes first because Replace is case sensitive: "Pumpe_iso" becomes "PUMPE_ISO" and
  // then "PUMPE". The other way round the lower-case suffix would stay in the key.
  key.MakeUpper();
  key.Replace(L"_ISO", L"");
  return key;
}

// Answers a row index or -1. Two passes let an exact number win over an earlier prefix match: with
// "120", "12" in the list, "12" gives row 1, although "120" in row 0 also begins with it; "1" has
// no exact match and gives row 0.
int CBauteilDefDialog::FindNumber(const CStringArray& numbers, const CString& number) {
  // An empty number would match the first row in the prefix pass, since Left(0) of any text is
  // empty.
  if (number.IsEmpty()) return -1;
  for (INT_PTR i = 0; i < numbers.GetSize(); ++i)
    if (numbers[i] == number) return static_cast<int>(i);
  for (INT_PTR i = 0; i < numbers.GetSize(); ++i)
    if (numbers[i].Left(number.GetLength()) == number) return static_cast<int>(i);
  return -1;
}

// Empty text stands for a missing list, for no selection and for an empty row alike; a caller that
// must tell these apart has to look at GetCurSel itself.
CString CBauteilDefDialog::selectedText(UINT id) const {
  CString text;
  CListBox* box = list(id);
  if (box && box->GetCurSel() >= 0) box->GetText(box->GetCurSel(), text);
  return text;
}

BOOL CBauteilDefDialog::OnInitDialog() {
  DialogEx_OnInitDialog(this, m_options.help, GetModuleTranslationModule());
  CDialogExt::OnInitDialog();
  vxNetTecManager* store = GetTecManager();
  // Everything below dereferences the component and the store, so the dialog ends as cancelled
  // without either.
  if (!m_bauteil || !store) {
    EndDialog(IDCANCEL);
    return TRUE;
  }
  if (!store->isLoaded()) store->loadFiles();
  // Must be set before the file loop and fillRecords, which both filter by it.
  m_blockKey = BlockKey(*m_bauteil, m_options.module);
  const CString ownName = m_bauteil->getDisplayName();
  CString ownDataSet = m_bauteil->getDataSetName();
  // The configured standard data set stands in for an empty name and for one that begins with
  // "Standard" in any case, so "STANDARD 2" is replaced too.
  if (!m_options.standardDataSet.IsEmpty() &&
      (ownDataSet.IsEmpty() || ownDataSet.Left(8).CompareNoCase(L"Standard") == 0))
    ownDataSet = m_options.standardDataSet;
  const CString ownNumber = m_bauteil->getDataSetNumber();

  CString remembered;
  for (int i = 0; i < store->getFileCount(); ++i) {
    vxNetTecFile* file = store->getFile(i);
    if (!file || !BauteilDefFileFits(*file, m_blockKey)) continue;
    list(IDC_DATASETS)->AddString(file->getName());
    // Stays empty when the component's data set is not among the fitting ones; the first listed
    // data set is then opened instead.
    if (file->getName() == ownDataSet) remembered = file->getName();
  }
  if (list(IDC_DATASETS)->GetCount() == 0) {
    CString text;
    text.Format(ModuleTranslate(L"Block %s in keinem Datensatz gefunden!").GetString(), m_blockKey.GetString());
    BauteilDefInfo(text);
    EndDialog(IDCANCEL);
    return TRUE;
  }
  if (remembered.IsEmpty()) list(IDC_DATASETS)->GetText(0, remembered);
  list(IDC_DATASETS)->SetCurSel(list(IDC_DATASETS)->FindStringExact(-1, remembered));
  fillRecords(remembered);

  // The numbers are read back from the list, so the index found is a list row and not a position
  // in the file, which also counts records that do not fit.
  CStringArray numbers;
  for (int i = 0; i < list(IDC_NUMBERS)->GetCount(); ++i) {
    CString n;
    list(IDC_NUMBERS)->GetText(i, n);
    numbers.Add(n);
  }
  // An exact number before a record whose number only begins with it.
  const int byNumber = FindNumber(numbers, ownNumber);
  if (byNumber >= 0) {
    list(IDC_NAMES)->SetCurSel(byNumber);
    list(IDC_NUMBERS)->SetCurSel(byNumber);
    list(IDC_NAMES)->GetText(byNumber, m_name);
  }
  // A name stored in the component takes precedence over the designation of the row found by
  // number, so a name of the user's own survives reopening the dialog.
  if (!ownName.IsEmpty()) {
    m_name = ownName;
    // The name decides the selection only when the number found no row. FindStringExact ignores
    // case, so m_name then takes the spelling of the list. If this fails as well, no row is
    // selected and showValues disables OK and Info.
    if (byNumber < 0) {
      const int byName = list(IDC_NAMES)->FindStringExact(-1, ownName);
      if (byName >= 0) {
        list(IDC_NAMES)->SetCurSel(byName);
        list(IDC_NUMBERS)->SetCurSel(byName);
        list(IDC_NAMES)->GetText(byName, m_name);
      }
    }
  }
  showValues();
  return TRUE;
}

// Both lists are emptied first, so an unknown data set leaves them empty rather than showing the
// rows of the previous one.
void CBauteilDefDialog::fillRecords(const CString& dataSet) {
  list(IDC_NAMES)->ResetContent();
  list(IDC_NUMBERS)->ResetContent();
  vxNetTecManager* store = GetTecManager();
  vxNetTecFile* file = store ? store->findTecFile(dataSet) : nullptr;
  if (!file) return;
  for (int i = 0; i < file->getTecDataCount(); ++i) {
    const vxNetTecData* record = file->getTecData(i);
    // Skipped records shift the rows against the file's indices, which is why selectedRecord goes
    // by number and not by row.
    if (!record || !BauteilDefFits(*record, m_blockKey)) continue;
    list(IDC_NAMES)->AddString(BauteilDefDesignation(*record));
    list(IDC_NUMBERS)->AddString(record->getNumber());
  }
}

vxNetTecData* CBauteilDefDialog::selectedRecord() const {
  vxNetTecManager* store = GetTecManager();
  const CString dataSet = selectedText(IDC_DATASETS), number = selectedText(IDC_NUMBERS);
  // The selection is tested besides the texts because an empty number alone does not tell whether
  // a row is chosen.
  if (!store || dataSet.IsEmpty() || list(IDC_NUMBERS)->GetCurSel() < 0) return nullptr;
  vxNetTecFile* file = store->findTecFile(dataSet);
  return file ? file->findNumber(number) : nullptr;
}

void CBauteilDefDialog::showValues() {
  SetDlgItemText(IDC_NAME, m_name);
  const BOOL chosen = list(IDC_DATASETS)->GetCurSel() >= 0 && list(IDC_NAMES)->GetCurSel() >= 0 ? TRUE : FALSE;
  if (CWnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(chosen);
  if (CWnd* info = GetDlgItem(IDC_INFO)) info->EnableWindow(chosen);
}

// Moves the selection to the first row of the new data set and takes its designation as the name,
// replacing one typed before.
void CBauteilDefDialog::OnDataSetChosen() {
  BeginWaitCursor();
  fillRecords(selectedText(IDC_DATASETS));
  EndWaitCursor();
  if (list(IDC_NAMES)->GetCount() > 0) {
    list(IDC_NAMES)->SetCurSel(0);
    list(IDC_NUMBERS)->SetCurSel(0);
    list(IDC_NAMES)->GetText(0, m_name);
  }
  showValues();
}

void CBauteilDefDialog::OnNameChosen() {
  const int index = list(IDC_NAMES)->GetCurSel();
  // SetCurSel sends no LBN_SELCHANGE, so the two handlers do not call each other; an index of -1
  // clears the other list's selection as well.
  list(IDC_NUMBERS)->SetCurSel(index);
  if (index >= 0) list(IDC_NAMES)->GetText(index, m_name);
  showValues();
}

void CBauteilDefDialog::OnNumberChosen() {
  const int index = list(IDC_NUMBERS)->GetCurSel();
  list(IDC_NAMES)->SetCurSel(index);
  if (index >= 0) list(IDC_NAMES)->GetText(index, m_name);
  showValues();
}

void CBauteilDefDialog::OnNameEdited() {
  CString typed;
  GetDlgItemText(IDC_NAME, typed);
  const vxNetTecData* record = selectedRecord();
  if (!record || typed != BauteilDefDesignation(*record)) m_name = typed;
}

void CBauteilDefDialog::OnOK() {
  // Enter can trigger OK while the name field still has the focus, so the kill-focus handler has
  // not run yet and the text is fetched here.
  OnNameEdited();
  // Returning without EndDialog keeps the dialog open for another try.
  if (m_name.IsEmpty()) {
    BauteilDefInfo(ModuleTranslate(L"Ein Bauteilname sollte angegeben werden!"));
    return;
  }
  if (m_bauteil) {
    vxNetTecData* record = selectedRecord();
    if (!record) {
      // Nothing was changed: the caller must not take it for an update.
      BauteilDefInfo(
          ModuleTranslate(L"Daten konnten nicht gelesen werden.\nEs wurden keine Änderungen am Bauteil vorgenommen"));
      EndDialog(IDCANCEL);
      return;
    }
    m_bauteil->setTecData(record);
    // A name that differs from the shown designation is stored as typed. If it is the same,
    // nameByDesignationKey stores the untranslated designation; without that option the
    // component's name is left alone.
    if (m_name != BauteilDefDesignation(*record))
      m_bauteil->setName(m_name);
    else if (m_options.nameByDesignationKey)
      m_bauteil->setName(record->getBezeichnung());
    m_bauteil->setDataSetName(selectedText(IDC_DATASETS));
    m_bauteil->setDataSetNumber(record->getNumber());
    // A record without this row clears the file name, so that none is left over from the record
    // assigned before.
    const vxTecRow* mmd = record->findRow(L"#MMD");
    m_bauteil->setMmdFileName(mmd ? mmd->getValue() : CString());
    vxFilerTypeArray kinds;
    kinds.Add(Vexaro::ftBauteil);
    kinds.Add(Vexaro::ftAnschluss);
    kinds.Add(Vexaro::ftMaterial);
    // Saving comes after all setters, so that the new values are the ones written; afterDefined
    // then runs on a component that has already been saved.
    m_bauteil->saveXData(kinds);
    afterDefined(*m_bauteil);
  }
  EndDialog(IDOK);
}

void CBauteilDefDialog::OnInfo() {
  const CString dataSet = selectedText(IDC_DATASETS), name = selectedText(IDC_NAMES);
  if (dataSet.IsEmpty() || name.IsEmpty()) return;
  const CString number = selectedText(IDC_NUMBERS);
  vxNetTecData* record = selectedRecord();
  if (!record) {
    BauteilDefInfo(ModuleTranslate(L"Keine technischen Daten gefunden!"));
    return;
  }
  CString caption;
  caption.Format(L"%s: %s (%s)", dataSet.GetString(), name.GetString(), number.GetString());
  // The info dialog keeps only the record pointer; running it modally here means the store's
  // record is in use just for this call.
  CBauteilInfoDialog info(m_options.infoTemplateId, m_options.infoHelp, this, caption, record);
  info.DoModal();
}

void CBauteilDefDialog::OnHelpButton() {
  if (CADWrapper* cad = CadInterface::Get()) cad->openHelpTopic(static_cast<int>(m_options.helpButton));
}

// ---- the info dialog

CBauteilInfoDialog::CBauteilInfoDialog(UINT templateId, DWORD help, CWnd* parent, const CString& caption,
                                       vxNetTecData* record)
    : CDialogExt(templateId, parent), m_help(help), m_caption(caption), m_record(record) {
  constexpr int w = 300;
  CDialogTemplate t(templateId, L"Info", w, 180);
  t.ListBox(IDC_LIST, CRect(7, 7, w - 7, 150), LBS_USETABSTOPS | WS_BORDER | WS_VSCROLL)
      .DefPushButton(IDOK, L"OK", CRect(w - 57, 158, w - 7, 172));
  SetTemplate(t);
}

// The position of the walk is kept by the record itself, as getNextAttribute takes no argument.
// Code inside the loop must not start another walk over the same record.
CStringArray CBauteilInfoDialog::Lines(vxNetTecData& record) {
  CStringArray lines;
  for (const vxTecRow* row = record.getFirstAttribute(); row; row = record.getNextAttribute()) {
    CString caption, separator, unit;
    // Rows whose tag has no caption are left out, so a record with rows can still give an empty
    // result.
    if (!GetTecCodeCaption(row->getTag(), caption, separator, unit)) continue;
    CString line;
    // Caption "Leistung", separator ":", value "12" and unit "kW" give "Leistung:", a tab and "12
    // kW".
    line.Format(L"%s%s\t%s %s", caption.GetString(), separator.GetString(), row->getValue().GetString(),
                unit.GetString());
    lines.Add(line);
  }
  return lines;
}

BOOL CBauteilInfoDialog::OnInitDialog() {
  DialogEx_OnInitDialog(this, m_help, GetModuleTranslationModule());
  CDialogExt::OnInitDialog();
  auto* box = static_cast<CListBox*>(GetDlgItem(IDC_LIST));
  int tab = kBauteilInfoTab;
  // Sets the column in which the values start, in dialog units; it takes effect only because the
  // list box was created with LBS_USETABSTOPS.
  box->SetTabStops(1, &tab);
  CStringArray lines;
  BeginWaitCursor();
  if (m_record) lines.Copy(Lines(*m_record));
  for (INT_PTR i = 0; i < lines.GetSize(); ++i) box->AddString(lines[i]);
  EndWaitCursor();
  if (lines.GetSize() == 0) {
    BauteilDefInfo(ModuleTranslate(L"Keine technischen Daten gefunden!"));
    EndDialog(IDCANCEL);
    return TRUE;
  }
  SetWindowText(m_caption);
  return TRUE;
}
