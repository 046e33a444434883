// The fluid editor: name and rows of a fluid table in a grid, duplicate
// temperatures refused, media files loaded and saved, Cancel restoring the
// table as it was.
#include "PipeTab/MediumDialog.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cwchar>

#include <corebase/DialogExt.h>
#include <corebase/Translation.h>

#include "PipeTabInternal.h"

namespace {

CString Tr(const wchar_t* text) { return PipeTabTranslationModule()->TranslateText(text); }

void Inform(CWnd* owner, const CString& text) { owner->MessageBox(text, nullptr, MB_OK | MB_ICONINFORMATION); }

bool HasFolder(const CString& path) { return path.Find(L'\\') >= 0 || path.Find(L'/') >= 0; }

// ReverseFind gives -1 when the character is missing, so the larger of the two results is the last
// separator of either kind. "a\b/c.mdd" gives 1 and 3, and Mid(4) returns "c.mdd". A text with
// neither separator comes back whole.
CString WithoutFolder(const CString& path) {
  const int at = std::max(path.ReverseFind(L'\\'), path.ReverseFind(L'/'));
  return at < 0 ? path : path.Mid(at + 1);
}

// The whole text as a number in the "C" form; false for anything else.
bool ParseInt(const CString& text, int& value) {
  // Reads as long long so that a number outside the int range is seen and refused instead of
  // wrapping. Anything left after the digits refuses the text, so "12.5" and "12 a" fail while "
  // 12 " passes. The caller's value is untouched on false.
  CString t = text;
  t.Trim();
  if (t.IsEmpty()) return false;
  wchar_t* end = nullptr;
  const long long v = std::wcstoll(t.GetString(), &end, 10);
  if (*end || v < INT_MIN || v > INT_MAX) return false;
  value = static_cast<int>(v);
  return true;
}

}  // namespace

BEGIN_MESSAGE_MAP(CMediumDialog, CDialog)
ON_EN_KILLFOCUS(CMediumDialog::IDC_NAME, &CMediumDialog::OnNameKillFocus)
ON_BN_CLICKED(CMediumDialog::IDC_RESET, &CMediumDialog::OnReset)
ON_BN_CLICKED(CMediumDialog::IDC_LOAD, &CMediumDialog::OnLaden)
ON_BN_CLICKED(CMediumDialog::IDC_SAVE, &CMediumDialog::OnSpeichern)
ON_BN_CLICKED(CMediumDialog::IDC_HELP_BUTTON, &CMediumDialog::OnHelpButton)
ON_MESSAGE(WM_HELP, &CMediumDialog::OnHelpMessage)
END_MESSAGE_MAP()

CMediumDialog::CMediumDialog(CWnd* parent, MediumTabClass* table, bool showLoadSave)
    : CDialog(IDD, parent), m_showLoadSave(showLoadSave), m_table(table) {
  // The IDC_GRID label is only a placeholder that gives the grid its position; OnInitDialog
  // creates the grid on it.
  CDialogTemplate t(IDD, L"Medium", 260, 200, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME);
  t.LText(IDC_STATIC, L"Bezeichnung", CRect(7, 9, 60, 18))
      .EditText(IDC_NAME, CRect(62, 7, 253, 19), ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP)
      .LText(IDC_SOURCE, L"", CRect(7, 23, 253, 32))
      .LText(IDC_GRID, L"", CRect(7, 36, 253, 140), WS_BORDER)
      .LText(IDC_HINT, L"F5 = einfügen,  F6 = löschen", CRect(7, 143, 150, 152))
      .PushButton(IDC_RESET, L"Zurücksetzen", CRect(193, 142, 253, 155))
      .GroupBox(IDC_STATIC, L"Externe Mediendatei", CRect(7, 156, 130, 178))
      .PushButton(IDC_LOAD, L"Laden", CRect(12, 163, 67, 175))
      .PushButton(IDC_SAVE, L"Speichern", CRect(70, 163, 125, 175))
      .PushButton(IDC_HELP_BUTTON, L"&Hilfe", CRect(7, 181, 57, 195))
      .DefPushButton(IDOK, L"OK", CRect(149, 181, 199, 195))
      .PushButton(IDCANCEL, L"Abbrechen", CRect(203, 181, 253, 195));
  SetTemplate(t);
}

BOOL CMediumDialog::OnInitDialog() {
  DialogEx::OnInitDialog(this, 0x558E0000, PipeTabTranslationModule());
  CDialog::OnInitDialog();
  SetWindowText(m_caption.IsEmpty() ? Tr(L"Medium") : m_caption);
  // Must be taken before the first edit: the grid writes straight into *m_table, and OnCancel has
  // only this copy to go back to.
  m_backup = *m_table;
  PipeTabTranslationModule()->ScanWordbookFiles(m_initialPath + L"wordbook");
  m_name = m_table->GetName();
  // A name with a folder is used as it stands. Otherwise the two parts are joined without a
  // separator, so m_initialPath has to end with its own.
  if (HasFolder(m_fileName))
    m_pathName = m_fileName;
  else
    m_pathName.Format(L"%s%s", m_initialPath.GetString(), m_fileName.GetString());

  m_grid.CreateOnPlaceholder(this, IDC_GRID);
  m_grid.ClearColumns();
  // The column order is fixed by the switches in OnGridUpdateIn and OnGridUpdateOut: 0
  // temperature, 1 density, 2 heat capacity, 3 viscosity. Temperatures are whole numbers and pass
  // as text. Viscosity is held in units of 1e-9 m²/s, so a cell of 1004 means 1.004e-6 m²/s, the
  // value Ny() returns.
  m_grid.AddColumn(VXGT_TEXT, L"t [°C]", nullptr, 3, 0x4000);
  m_grid.AddColumn(VXGT_REAL, L"rho [kg/m³]", L"%.3f", 5, 0);
  m_grid.AddColumn(VXGT_REAL, L"cp [J/kg K]", L"%.0f", 5, 0);
  m_grid.AddColumn(VXGT_REAL, L"ny [E-9 m²/s]", L"%.4f", 5, 0);
  m_grid.SetLayoutName(L"Medium");
  m_grid.SetEmptyLastRow(TRUE);
  m_grid.EndColumnSetup();
  m_grid.Redraw();

  GetDlgItem(IDC_LOAD)->ShowWindow(m_showLoadSave ? SW_SHOW : SW_HIDE);
  GetDlgItem(IDC_SAVE)->ShowWindow(m_showLoadSave ? SW_SHOW : SW_HIDE);
  GetDlgItem(IDC_RESET)->ShowWindow(m_allowEmpty ? SW_SHOW : SW_HIDE);
  showValues();
  return TRUE;
}

void CMediumDialog::showValues() {
  CString source = Tr(L"Quelldatei") + L": ";
  if (!m_fileName.IsEmpty()) source += WithoutFolder(m_fileName);
  SetDlgItemText(IDC_SOURCE, source);
  SetDlgItemText(IDC_NAME, CTranslationManager::GetInstance().GetDataText(m_name, PipeTabTranslationModule()));
}

void CMediumDialog::redraw() { m_grid.Redraw(); }

void CMediumDialog::OnNameKillFocus() {
  CString text;
  GetDlgItemText(IDC_NAME, text);
  // Compares with the text as shown, not with m_name, so that leaving the field unchanged does not
  // overwrite the name with its translation.
  if (text != CTranslationManager::GetInstance().GetDataText(m_name, PipeTabTranslationModule())) m_name = text;
}

BOOL CMediumDialog::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (wParam != IDC_GRID) return CDialog::OnNotify(wParam, lParam, pResult);
  auto& nm = *reinterpret_cast<VXGRIDNOTIFY*>(lParam);
  const int rows = m_table->GetTablen();
  switch (VxGridCodeOf(&nm.hdr)) {
    case VXGN_VALUE: OnGridUpdateIn(nm); break;
    case VXGN_EDITEND: OnGridUpdateOut(nm); break;
    case VXGN_INSERTROW:  // a row of zeros at the cursor row, appended past the end
      // InsertRow appends for an index outside the rows, so the grid's empty last row needs no
      // case of its own.
      m_table->InsertRow(nm.nRow, MediumTabClass::Row{});
      nm.bHandled = 1;
      redraw();
      break;
    case VXGN_DELETEROWS:
      if (nm.nRow >= 0 && nm.nRow < rows) {
        m_table->RemoveRow(nm.nRow);
        nm.bHandled = 1;
        redraw();
      }
      break;
    case VXGN_ENTERCELL:
    case VXGN_CURSORMOVE:
    case VXGN_VALIDATEROW:
    case VXGN_ROWEDITABLE: nm.bHandled = 1; break;
    default: break;
  }
  *pResult = 0;
  return TRUE;
}

void CMediumDialog::OnGridUpdateIn(VXGRIDNOTIFY& nm) const {
  if (nm.nRow < 0 || nm.nRow >= m_table->GetTablen()) return;
  CString t;
  switch (nm.nCol) {
    case 0:
      t.Format(L"%d", m_table->GetTemp(nm.nRow));
      nm.pValue->SetText(t);
      break;
    case 1: nm.pValue->SetReal(m_table->GetRho(nm.nRow)); break;
    case 2: nm.pValue->SetReal(m_table->GetCp(nm.nRow)); break;
    case 3: nm.pValue->SetReal(m_table->GetNy(nm.nRow)); break;
    default: return;
  }
  nm.bHandled = 1;
}

// bHandled is set only after the table has taken the value. Each refusal returns earlier and
// leaves both the table and the flag as they were.
void CMediumDialog::OnGridUpdateOut(VXGRIDNOTIFY& nm) {
  const int row = nm.nRow;
  if (row < 0 || row >= m_table->GetTablen() || nm.nCol < 0 || nm.nCol > 3) return;
  const CString text = nm.pValue->GetText();
  if (nm.nCol == 0) {
    int t = 0;
    if (!ParseInt(text, t)) {
      Inform(this, Tr(L"Bitte geben Sie eine ganze Zahl ein."));
      return;
    }
    // The rows may stand in any order, so the whole table is searched. With rows at 10 and 20,
    // typing 20 into the first is refused; Value() could otherwise reach only one of two rows at
    // the same temperature.
    for (int i = 0; i < m_table->GetTablen(); ++i)
      if (m_table->GetTemp(i) == t) {
        Inform(this, Tr(L"Eintrag mit dieser Temperatur ist schon vorhanden!"));
        return;
      }
    // The row keeps its place here, so the grid's row numbers stay valid during editing. Sorting
    // happens in BuildTree when the table is written.
    m_table->SetTemp(row, t);
  } else {
    double v = 0;
    if (!AfxParseReal(text, v, FALSE)) {
      Inform(this, Tr(L"Bitte geben Sie eine Zahl ein."));
      return;
    }
    if (nm.nCol == 1) m_table->SetRho(row, v);
    if (nm.nCol == 2) m_table->SetCp(row, v);
    if (nm.nCol == 3) m_table->SetNy(row, v);
  }
  nm.bHandled = 1;
  redraw();
}

// Clears the working table but not m_backup, so Cancel still brings the old rows back. The button
// shows only with m_allowEmpty, where validate() accepts the empty table.
void CMediumDialog::OnReset() {
  m_fileName.Empty();
  m_name.Empty();
  m_table->removeData();
  redraw();
  showValues();
}

// A name is required only once there are rows; an allowed empty table passes without one.
bool CMediumDialog::validate() {
  if (m_table->GetTablen() == 0 && !m_allowEmpty) {
    Inform(this, Tr(L"Fluid-Tabelle ist leer.\nEs muss mindestens ein gültiger Eintrag gemacht werden."));
    return false;
  }
  if (m_table->GetTablen() > 0 && m_name.IsEmpty()) {
    Inform(this, Tr(L"Bitte einen gültigen Fluidnamen eingeben."));
    GotoDlgCtrl(GetDlgItem(IDC_NAME));
    return false;
  }
  return true;
}

// OnSpeichern can shorten m_pathName to a bare file name, so OnOK passes it through here before
// writing.
CString CMediumDialog::fullPath(const CString& path) const { return HasFolder(path) ? path : m_initialPath + path; }

void CMediumDialog::OnLaden() {
  CFileDialog dlg(TRUE, L"mdd", m_pathName, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                  Tr(L"Medien-Daten laden (*.mdd)|*.mdd|"), this);
  if (dlg.DoModal() != IDOK) return;
  // A file that gives no table is refused whole: the table stays as it is.
  MediumTabClass loaded = *m_table;
  if (!loaded.LoadMedium(dlg.GetPathName())) {
    CString text;
    text.Format(Tr(L"Die Datei %s enthält keine gültige Fluid-Tabelle."), dlg.GetPathName().GetString());
    Inform(this, text);
    return;
  }
  *m_table = loaded;
  // Path, file name and shown name follow only after a successful load, so a refused file leaves
  // them matching the table still in the grid.
  m_pathName = dlg.GetPathName();
  m_fileName = dlg.GetFileName();
  redraw();
  m_name = m_table->GetName();
  showValues();
}

void CMediumDialog::OnSpeichern() {
  // Pressing Enter triggers the default button without moving the focus, so the name field may not
  // have reported its text yet. OnSpeichern and OnOK therefore fetch it themselves before
  // validating.
  OnNameKillFocus();
  if (!validate()) return;
  CFileDialog dlg(FALSE, L"mdd", m_pathName, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                  Tr(L"Medien-Daten sichern (*.mdd)|*.mdd|"), this);
  if (dlg.DoModal() != IDOK) return;
  m_pathName = dlg.GetPathName();
  m_fileName = dlg.GetFileName();
  m_table->SetName(m_name);
  if (!m_table->SaveMedium(m_pathName)) {
    CString text;
    text.Format(Tr(L"Die Datei %s konnte nicht gespeichert werden."), m_pathName.GetString());
    Inform(this, text);
    return;
  }
  // Windows paths ignore case, so the prefix test runs on lower-case copies. With the initial path
  // "C:\Data\", the file "c:\data\water.mdd" is remembered as "water.mdd".
  CString lowerPath = m_pathName, lowerInitial = m_initialPath;
  lowerPath.MakeLower();
  lowerInitial.MakeLower();
  if (!lowerInitial.IsEmpty() && lowerPath.Find(lowerInitial) == 0) m_pathName = m_fileName;
  showValues();
}

void CMediumDialog::OnOK() {
  OnNameKillFocus();
  if (!validate()) return;
  m_table->SetName(m_name);
  m_table->SetFileName(m_fileName);
  // Without a file there is nothing to save to.
  if (m_saveOnOK && !m_fileName.IsEmpty() && !m_table->SaveMedium(fullPath(m_pathName))) {
    CString text;
    text.Format(Tr(L"Die Datei %s konnte nicht gespeichert werden."), fullPath(m_pathName).GetString());
    Inform(this, text);
    // Returning without CDialog::OnOK keeps the dialog open, so the edits are not lost when the
    // file cannot be written.
    return;
  }
  CDialog::OnOK();
}

// Takes back the table in memory, its name and file name included. A file already written by
// OnSpeichern stays as written.
void CMediumDialog::OnCancel() {
  *m_table = m_backup;
  CDialog::OnCancel();
}

void CMediumDialog::OnHelpButton() { VxSendUiHelp(0, 112); }

LRESULT CMediumDialog::OnHelpMessage(WPARAM, LPARAM) { return TRUE; }

int MediumTabClass::MediumDlg(CWnd* parent) {
  CMediumDialog dlg(parent, this, m_bShowLoadSave);
  // These settings must be in place before DoModal, because OnInitDialog reads them to build the
  // paths, the caption and the visible buttons.
  dlg.m_allowEmpty = m_bAllowEmpty;
  dlg.m_saveOnOK = m_bSaveOnOK;
  dlg.m_caption = m_sCaption;
  dlg.SetInitialPath(m_sInitialPath);
  dlg.SetFileName(m_sFileName);
  const int result = static_cast<int>(dlg.DoModal());
  // OnOK has already stored the name and file name in the table; the path is the one thing left to
  // fetch, and only after OK.
  if (result == IDOK) m_sPathName = dlg.GetPathName();
  return result;
}
