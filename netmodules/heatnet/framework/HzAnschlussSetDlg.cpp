// The heating connection-set dialog: its two templates, the set filled from a key and the
// installation-type box enabled only with entries.
#include "heatnet/HzAnschlussSetDlg.h"

#include <vector>

#include <afx/ui/driver.h>
#include <matdb/ArtikelSet.h>
#include <matdb/matdb.h>
#include <netcommon/ArtikelSetData.h>
#include <netframework/RodeVuzeSystem.h>
#include <netframework/MatHelpers.h>

namespace {

void AddPoints(CDialogTemplate& t, int left, int top) {
  // Four buttons on each side of a frame, as on the radiator pictogram.
  for (int i = 0; i < 16; ++i) {
    const int side = i / 4, at = i % 4;
    CRect r;
    switch (side) {
      case 0: r = CRect(left + 12 + at * 22, top, left + 30 + at * 22, top + 12); break;
      case 1: r = CRect(left + 100, top + 16 + at * 16, left + 118, top + 28 + at * 16); break;
      case 2: r = CRect(left + 78 - at * 22, top + 82, left + 96 - at * 22, top + 94); break;
      default: r = CRect(left, top + 64 - at * 16, left + 18, top + 76 - at * 16); break;
    }
    t.PushButton(CAnschlussSetDlg::kPointIds[i], CString(wchar_t(L'A' + i)), r, BS_OWNERDRAW);
  }
  t.GroupBox(IDC_STATIC, L"", CRect(left + 20, top + 14, left + 98, top + 80));
}

CDialogTemplate ModalTemplate() {
  CDialogTemplate t(HzAnschlussSetDlg::IDD_MODAL, L"", 400, 270);
  AddPoints(t, 7, 7);
  t.LText(IDC_STATIC, L"linke Maustaste = Vorlauf\nrechte Maustaste = Rücklauf", CRect(7, 104, 130, 122))
      .AutoCheckBox(CAnschlussSetDlg::IDC_L_ABSCHLUSS, L"Abschluß-Set", CRect(7, 124, 130, 134))
      .AutoCheckBox(CAnschlussSetDlg::IDC_R_ABSCHLUSS, L"Abschluß-Set", CRect(7, 136, 130, 146), WS_DISABLED)
      .AutoCheckBox(CAnschlussSetDlg::IDC_FITTINGS, L"Set enthält Fittinge.", CRect(7, 148, 130, 158))
      .LText(IDC_STATIC, L"HK-Anbindung :", CRect(140, 7, 260, 16))
      .ListBox(1826, CRect(140, 18, 260, 80), LBS_NOTIFY | WS_BORDER | WS_VSCROLL)
      .LText(IDC_STATIC, L"Rohrsystem", CRect(140, 84, 260, 93))
      .ComboBox(1813, CRect(140, 95, 260, 160), CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL)
      .LText(IDC_STATIC, L"Anschlussset :", CRect(140, 112, 260, 121))
      .ComboBox(1618, CRect(140, 123, 260, 190), CBS_DROPDOWNLIST | WS_VSCROLL)
      .ComboBox(1383, CRect(140, 138, 260, 190), CBS_DROPDOWNLIST)
      .GroupBox(IDC_STATIC, L"", CRect(268, 7, 393, 158))
      .LText(1679, L"", CRect(272, 16, 389, 154))
      .LText(1651, L"", CRect(7, 164, 393, 228))
      .PushButton(1666, L"Hinzufügen", CRect(7, 248, 67, 262))
      .PushButton(1058, L"Löschen", CRect(72, 248, 132, 262))
      .PushButton(1844, L"Zurücksetzen", CRect(137, 248, 207, 262))
      .DefPushButton(IDOK, L"OK", CRect(280, 248, 334, 262))
      .PushButton(IDCANCEL, L"Abbrechen", CRect(339, 248, 393, 262));
  return t;
}

CDialogTemplate PanelTemplate() {
  CDialogTemplate t(HzAnschlussSetDlg::IDD_PANEL, L"", 383, 116, WS_CHILD);
  AddPoints(t, 4, 4);
  t.LText(IDC_STATIC, L"linke Maustaste = Vorlauf\nrechte Maustaste = Rücklauf", CRect(130, 90, 260, 108))
      .AutoCheckBox(CAnschlussSetDlg::IDC_L_ABSCHLUSS, L"Abschluß-Set", CRect(265, 78, 380, 88))
      .AutoCheckBox(CAnschlussSetDlg::IDC_R_ABSCHLUSS, L"Abschluß-Set", CRect(265, 90, 380, 100), WS_DISABLED)
      .AutoCheckBox(CAnschlussSetDlg::IDC_FITTINGS, L"Set enthält Fittinge.", CRect(265, 102, 380, 112))
      .LText(IDC_STATIC, L"HK-Anbindung :", CRect(130, 4, 260, 13))
      .ListBox(1826, CRect(130, 14, 260, 50), LBS_NOTIFY | LBS_SORT | WS_BORDER | WS_VSCROLL)
      .LText(IDC_STATIC, L"Rohrsystem", CRect(130, 52, 260, 61))
      .ComboBox(1813, CRect(130, 62, 260, 120), CBS_DROPDOWNLIST | WS_VSCROLL)
      .LText(IDC_STATIC, L"Anschlussset :", CRect(265, 4, 380, 13))
      .ComboBox(1618, CRect(265, 14, 380, 80), CBS_DROPDOWNLIST | WS_VSCROLL)
      .ComboBox(1383, CRect(265, 30, 380, 80), CBS_DROPDOWNLIST)
      .LText(1679, L"", CRect(265, 46, 380, 76))
      .LText(1651, L"", CRect(0, 0, 1, 1))
      .PushButton(1666, L"Hinzufügen", CRect(0, 0, 1, 1))
      .PushButton(1058, L"Löschen", CRect(0, 0, 1, 1))
      .PushButton(1844, L"Auf Standard zurücksetzen", CRect(0, 0, 1, 1))
      .DefPushButton(IDOK, L"OK", CRect(0, 0, 1, 1))
      .PushButton(IDCANCEL, L"Abbrechen", CRect(0, 0, 1, 1));
  return t;
}

}  // namespace

int HzConnectionSide(const CString& key) { return ConnectionSetKeySide(SplitConnectionSetKey(key)); }

HzAnschlussSetDlg::HzAnschlussSetDlg(CWnd* parent, bool panel) : CAnschlussSetDlg(parent), m_panel(panel) {
  m_strKatalog = L"Heizung";
  m_nSetValue = 3;
  SetTemplate(panel ? PanelTemplate() : ModalTemplate());
}

BOOL HzAnschlussSetDlg::OnInitDialog() {
  CAnschlussSetDlg::OnInitDialog();
  // The second installation-type box and the second closing set are not used here.
  if (CWnd* second = GetDlgItem(1383)) second->ShowWindow(SW_HIDE);
  if (CWnd* second = GetDlgItem(IDC_R_ABSCHLUSS)) second->ShowWindow(SW_HIDE);
  if (m_bHideFittings)
    if (CWnd* first = GetDlgItem(IDC_L_ABSCHLUSS)) first->ShowWindow(SW_HIDE);
  if (m_panel)
    for (UINT id : {UINT(IDOK), UINT(IDCANCEL), 1666u, 1058u, 1844u, 1651u})
      if (CWnd* w = GetDlgItem(id)) w->ShowWindow(SW_HIDE);
  return TRUE;
}

bool HzAnschlussSetDlg::SetArtikelSet(CArtikelSet& set, const CString& key) {
  m_pTarget = &set;
  const std::vector<CString> fields = SplitConnectionSetKey(key);
  const CString catalogue = fields[0];
  // The catalogue is looked up by its name only.
  const bool plainName = !catalogue.IsEmpty() && catalogue.FindOneOf(L"\\/.:") < 0;
  const bool selected = plainName && matdbSelectCatalog(catalogue) == MATDB_OK;
  if (!selected) AfxBatchLog(L"CAnschlussSetDlg::SetArtikelSet: " + catalogue);
  m_strSystemKey = fields.size() > 1 ? fields[1] : CString();
  m_bVSystem = !m_strSystemKey.IsEmpty() && (m_strSystemKey[0] == L'V' || m_strSystemKey[0] == L'v');
  m_nRow = m_nInitialRow = fields.size() > 2 ? ConnectionSetKeyNumber(fields[2]) : -1;
  m_nColumn = fields.size() > 3 ? ConnectionSetKeyNumber(fields[3]) : -1;
  m_nSide = HzConnectionSide(key);
  m_bValveMode = m_bVSystem;
  m_nMounting = m_nPresetMounting = m_nRow;
  m_nType = m_nConnection = m_nPresetConnection = m_nColumn;
  if (!selected) return false;
  CString name;
  name.Format(L"%s.ArtikelSetGruppen", m_strKatalog.GetString());
  m_hGruppen = FindMatNode(0, name);
  set.m_hGruppenTabelle = m_hGruppen;
  name.Format(L"%s.VerbraucherSets", m_strKatalog.GetString());
  m_hVerbraucherSets = FindMatNode(0, name);
  m_hConsumer = m_strSystemKey.IsEmpty() ? 0 : matdbGetKeyHandle(m_strSystemKey);
  MATHANDLE group = 0;
  if (m_hVerbraucherSets && m_hConsumer && m_nRow >= 0 && m_nColumn >= 0 &&
      matdbReadCellHandle(group, m_hVerbraucherSets, m_hConsumer, m_nColumn, m_nRow) == MATDB_OK)
    set.m_hGruppe = group;
  return true;
}

void HzAnschlussSetDlg::UpdateElageCombo() {
  CAnschlussSetDlg::UpdateElageCombo();
  if (m_mountingCombo.m_hWnd) m_mountingCombo.EnableWindow(m_mountingCombo.GetCount() > 0);
}
