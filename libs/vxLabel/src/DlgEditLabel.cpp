// The editor of a manufacturer's label types.
#include <cwchar>

#include "vxLabel/LabelDialogs.h"

using vxlabel::Tr;

const UINT CDlgEditLabel::kFields[12] = {1035, 1026, 1027, 1034, 1028, 1032, 1030, 1024, 1029, 1033, 1031, 1025};

BEGIN_MESSAGE_MAP(CDlgEditLabel, CDialogExt)
ON_CBN_SELCHANGE(CDlgEditLabel::IDC_LABELS, &CDlgEditLabel::OnLabelChanged)
ON_BN_CLICKED(CDlgEditLabel::IDC_EDIT, &CDlgEditLabel::OnEdit)
ON_BN_CLICKED(CDlgEditLabel::IDC_DISCARD, &CDlgEditLabel::OnDiscard)
ON_BN_CLICKED(CDlgEditLabel::IDC_TAKE, &CDlgEditLabel::OnTake)
ON_BN_CLICKED(CDlgEditLabel::IDC_NEW, &CDlgEditLabel::OnNew)
ON_BN_CLICKED(CDlgEditLabel::IDC_COPY, &CDlgEditLabel::OnCopy)
ON_BN_CLICKED(CDlgEditLabel::IDC_DELETE, &CDlgEditLabel::OnDelete)
END_MESSAGE_MAP()

CDlgEditLabel::CDlgEditLabel(const CString& path, CWnd* pParent) : CDialogExt(IDD, pParent), m_path(path) {
  CDialogTemplate t(IDD, L"Etikettendaten bearbeiten", 208, 293);
  t.GroupBox(IDC_STATIC, L"Etikett", CRect(7, 7, 201, 50))
      .ComboBox(IDC_LABELS, CRect(14, 18, 194, 90), CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP)
      .PushButton(IDC_EDIT, L"Bearbeiten", CRect(14, 33, 55, 45))
      .PushButton(IDC_NEW, L"Neu...", CRect(59, 33, 100, 45))
      .PushButton(IDC_COPY, L"Kopieren...", CRect(104, 33, 145, 45))
      .PushButton(IDC_DELETE, L"Löschen", CRect(149, 33, 194, 45))
      .GroupBox(IDC_STATIC, L"Abmessungen eines Etiketts", CRect(7, 54, 201, 128))
      .LText(IDC_STATIC, L"Einheit:", CRect(14, 66, 100, 74))
      .LText(IDC_UNIT, L"", CRect(104, 66, 194, 74));
  const wchar_t* labels[12] = {L"Breite:",
                               L"Höhe:",
                               L"Horizontaler Abstand:",
                               L"Vertikaler Abstand:",
                               L"links:",
                               L"oben:",
                               L"rechts:",
                               L"unten:",
                               L"links:",
                               L"oben:",
                               L"rechts:",
                               L"unten:"};
  const int rows[12] = {80, 92, 104, 116, 160, 148, 172, 184, 228, 216, 240, 252};
  t.GroupBox(IDC_STATIC, L"Blattrand", CRect(7, 136, 201, 198))
      .GroupBox(IDC_STATIC, L"Etikettenrand (innen)", CRect(7, 204, 201, 264));
  for (int i = 0; i < 12; ++i)
    t.LText(IDC_STATIC, labels[i], CRect(14, rows[i], 100, rows[i] + 10))
        .EditText(kFields[i], CRect(104, rows[i] - 2, 194, rows[i] + 9), WS_BORDER | WS_TABSTOP | WS_DISABLED);
  t.PushButton(IDC_TAKE, L"... übernehmen", CRect(7, 270, 60, 284), WS_DISABLED)
      .PushButton(IDC_DISCARD, L"... verwerfen", CRect(62, 270, 115, 284), WS_DISABLED)
      .DefPushButton(IDOK, L"Speichern", CRect(117, 270, 157, 284))
      .PushButton(IDCANCEL, L"Abbrechen", CRect(161, 270, 201, 284));
  SetTemplate(t);
}

CDlgEditLabel::~CDlgEditLabel() = default;

void CDlgEditLabel::SetEditing(bool bEditing) {
  EnableWindows({IDC_LABELS, IDOK, IDCANCEL, IDC_EDIT, IDC_NEW, IDC_COPY, IDC_DELETE}, !bEditing);
  EnableWindows({IDC_TAKE, IDC_DISCARD}, bEditing);
  for (UINT id : kFields) GetDlgItem(id)->EnableWindow(bEditing);
}

BOOL CDlgEditLabel::OnInitDialog() {
  DialogEx::OnInitDialog(this, 0x13250000, vxlabel::TranslationModule());
  CDialogExt::OnInitDialog();
  auto* box = static_cast<CComboBox*>(GetDlgItem(IDC_LABELS));
  box->ResetContent();
  SetEditing(false);
  m_map.clear();
  m_tree = vxlabel::ReadLabelFile(m_path);
  if (!m_tree) {
    AfxMessageBox(Tr(L"Konnte Etikettendaten nicht laden!"), MB_OK | MB_ICONERROR);
    EndDialog(IDCANCEL);
    return TRUE;
  }
  for (int i = 0; i < m_tree->NrOfChildren(); ++i) {
    CProNodeBase* c = m_tree->GetChild(i);
    const CProAttBase* name = c->findAttr(L"Name");
    if (!name || m_map.count(name->GetValue())) continue;
    m_map[name->GetValue()] = c;
    box->AddString(name->GetValue());
  }
  box->SetCurSel(box->GetCount() ? 0 : -1);
  OnLabelChanged();
  return TRUE;
}

void CDlgEditLabel::ShowNumbers() {
  for (int i = 0; i < 12; ++i) {
    CString s;
    s.Format(L"%g", m_values[i]);
    SetDlgItemText(kFields[i], s);
  }
}

void CDlgEditLabel::OnLabelChanged() {
  auto* box = static_cast<CComboBox*>(GetDlgItem(IDC_LABELS));
  CString text;
  if (box->GetCurSel() >= 0) box->GetLBText(box->GetCurSel(), text);
  if (text.IsEmpty()) {
    EnableWindows({IDC_EDIT, IDC_COPY, IDC_DELETE}, FALSE);
    m_current.Empty();
    return;
  }
  SetEditing(false);
  m_current = text;
  LabelDimensions d;
  CString unit;
  const CProAttBase* dims = m_map[text]->findAttr(L"Dimensions");
  if (dims && vxlabel::ParseDimensions(dims->GetValue(), d, &unit))
    vxlabel::DimensionsToArray(d, m_values);
  else
    for (double& v : m_values) v = 0;
  if (unit.IsEmpty() && dims) unit = dims->GetValue().SpanExcluding(L":");
  SetDlgItemText(IDC_UNIT, unit);
  ShowNumbers();
}

void CDlgEditLabel::OnEdit() {
  SetEditing(true);
  GetDlgItem(kFields[0])->SetFocus();
}

void CDlgEditLabel::OnDiscard() {
  SetEditing(false);
  ShowNumbers();
}

void CDlgEditLabel::OnTake() {
  double v[12];
  for (int i = 0; i < 12; ++i) {
    CString s;
    GetDlgItemText(kFields[i], s);
    s.Trim();
    wchar_t* end = nullptr;
    v[i] = std::wcstod(s.GetString(), &end);
    if (s.IsEmpty() || !end || *end || !(v[i] >= 0 && v[i] <= vxlabel::kMaxDistance)) {
      AfxMessageBox(Tr(L"Geben Sie eine Zahl zwischen 0 und 1000 ein."), MB_OK | MB_ICONEXCLAMATION);
      GetDlgItem(kFields[i])->SetFocus();
      return;
    }
  }
  CString unit;
  GetDlgItemText(IDC_UNIT, unit);
  CProNodeBase* node = m_map[m_current];
  CProAttBase* dims = node->findAttr(L"Dimensions");
  if (!dims) dims = node->AddAttr(L"Dimensions", L"");
  dims->SetValue(vxlabel::FormatDimensions(unit, v).GetString());
  SetEditing(false);
  GetDlgItem(IDC_LABELS)->SetFocus();
  OnLabelChanged();
}

bool CDlgEditLabel::AskName(const CString& title, CString& name) {
  for (;;) {
    CDlgRename dlg(title, name, this);
    if (dlg.DoModal() != IDOK) return false;
    name = dlg.m_name;
    if (name.IsEmpty()) {
      AfxMessageBox(Tr(L"Bitte geben Sie einen Namen für das neue Etikett ein!"), MB_OK);
    } else if (m_map.count(name)) {
      AfxMessageBox(Tr(L"Ein Etikett dieses Namens ist bereits vorhanden. Bitte wählen Sie einen eindeutigen Namen!"),
                    MB_OK);
    } else {
      return true;
    }
  }
}

void CDlgEditLabel::OnNew() {
  CString name;
  if (!AskName(Tr(L"Name für neues Etikett"), name)) return;
  CString unit;
  for (;;) {
    CDlgUnit dlg(this);
    if (dlg.DoModal() == IDOK && !dlg.m_unit.IsEmpty()) {
      unit = dlg.m_unit;
      break;
    }
    AfxMessageBox(Tr(L"Bitte wählen Sie eine Einheit!"), MB_OK);
  }
  static_cast<CComboBox*>(GetDlgItem(IDC_LABELS))->AddString(name);
  CProNodeBase* node = m_tree->AddChild(L"Label");
  node->AddAttr(L"Name", name.GetString());
  node->AddAttr(L"Dimensions", (unit + L":0:0:0:0:0:0:0:0:0:0:0:0").GetString());
  m_map[name] = node;
}

void CDlgEditLabel::OnCopy() {
  if (m_current.IsEmpty()) return;
  CString name = m_current;
  if (!AskName(Tr(L"Name für Kopie des Etiketts"), name)) return;
  const CProAttBase* dims = m_map[m_current]->findAttr(L"Dimensions");
  static_cast<CComboBox*>(GetDlgItem(IDC_LABELS))->AddString(name);
  CProNodeBase* node = m_tree->AddChild(L"Label");
  node->AddAttr(L"Name", name.GetString());
  node->AddAttr(L"Dimensions", dims ? dims->GetValue().GetString() : L"mm:0:0:0:0:0:0:0:0:0:0:0:0");
  m_map[name] = node;
}

void CDlgEditLabel::OnDelete() {
  if (m_current.IsEmpty()) return;
  CString q;
  q.Format(Tr(L"Soll das Etikett %s wirklich gelöscht werden?").GetString(), m_current.GetString());
  if (AfxMessageBox(q, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  auto* box = static_cast<CComboBox*>(GetDlgItem(IDC_LABELS));
  m_tree->DeleteChild(m_map[m_current]);
  m_map.erase(m_current);
  box->DeleteString(box->FindStringExact(-1, m_current));
  box->SetCurSel(box->GetCount() ? 0 : -1);
  OnLabelChanged();
}

void CDlgEditLabel::OnOK() {
  if (!m_tree->WriteToFile(m_path.GetString())) {
    CString msg;
    msg.Format(Tr(L"Datei '%s' konnte nicht geschrieben werden!").GetString(), m_path.GetString());
    AfxMessageBox(msg, MB_OK | MB_ICONERROR);
    return;
  }
  CDialogExt::OnOK();
}
