// The editor of the text styles.
#include <cstdlib>

#include "afx/ui/fontdlg.h"
#include "vxLabel/LabelDialogs.h"

using vxlabel::Tr;

namespace {
const wchar_t* const kKinds[3] = {L"Text", L"Highlight", L"Header"};
const UINT kPreviews[3] = {CDlgEditProfiles::IDC_PREVIEW_TEXT, CDlgEditProfiles::IDC_PREVIEW_HIGHLIGHT,
                           CDlgEditProfiles::IDC_PREVIEW_HEADER};
}  // namespace

BEGIN_MESSAGE_MAP(CDlgEditProfiles, CDialogExt)
ON_CBN_SELCHANGE(CDlgEditProfiles::IDC_STYLES, &CDlgEditProfiles::OnStyleChanged)
ON_BN_CLICKED(CDlgEditProfiles::IDC_EDIT, &CDlgEditProfiles::OnEdit)
ON_BN_CLICKED(CDlgEditProfiles::IDC_DISCARD, &CDlgEditProfiles::OnDiscard)
ON_BN_CLICKED(CDlgEditProfiles::IDC_TAKE, &CDlgEditProfiles::OnTake)
ON_BN_CLICKED(CDlgEditProfiles::IDC_NEW, &CDlgEditProfiles::OnNew)
ON_BN_CLICKED(CDlgEditProfiles::IDC_COPY, &CDlgEditProfiles::OnCopy)
ON_BN_CLICKED(CDlgEditProfiles::IDC_DELETE, &CDlgEditProfiles::OnDelete)
ON_BN_CLICKED(CDlgEditProfiles::IDC_FONT_TEXT, &CDlgEditProfiles::OnFontText)
ON_BN_CLICKED(CDlgEditProfiles::IDC_FONT_HIGHLIGHT, &CDlgEditProfiles::OnFontHighlight)
ON_BN_CLICKED(CDlgEditProfiles::IDC_FONT_HEADER, &CDlgEditProfiles::OnFontHeader)
ON_WM_PAINT()
END_MESSAGE_MAP()

CDlgEditProfiles::CDlgEditProfiles(const CString& path, CWnd* pParent) : CDialogExt(IDD, pParent), m_path(path) {
  CDialogTemplate t(IDD, L"Schriftstile bearbeiten", 208, 271);
  t.GroupBox(IDC_STATIC, L"Schriftstil", CRect(7, 7, 201, 50))
      .ComboBox(IDC_STYLES, CRect(14, 18, 194, 90), CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP)
      .PushButton(IDC_EDIT, L"Bearbeiten", CRect(14, 33, 55, 45))
      .PushButton(IDC_NEW, L"Neu...", CRect(59, 33, 100, 45))
      .PushButton(IDC_COPY, L"Kopieren...", CRect(104, 33, 145, 45))
      .PushButton(IDC_DELETE, L"Löschen", CRect(149, 33, 194, 45))
      .GroupBox(IDC_STATIC, L"Formatierungen", CRect(7, 54, 201, 230))
      .Control(L"Static", IDC_PREVIEW_TEXT, L"", CRect(14, 66, 140, 110), SS_BLACKRECT)
      .PushButton(IDC_FONT_TEXT, L"bearbeiten", CRect(144, 80, 194, 94), WS_DISABLED)
      .Control(L"Static", IDC_PREVIEW_HIGHLIGHT, L"", CRect(14, 114, 140, 158), SS_BLACKRECT)
      .PushButton(IDC_FONT_HIGHLIGHT, L"bearbeiten", CRect(144, 128, 194, 142), WS_DISABLED)
      .Control(L"Static", IDC_PREVIEW_HEADER, L"", CRect(14, 162, 140, 206), SS_BLACKRECT)
      .PushButton(IDC_FONT_HEADER, L"bearbeiten", CRect(144, 176, 194, 190), WS_DISABLED)
      .LText(IDC_STATIC, L"Ausrichtung:", CRect(14, 212, 60, 222))
      .AutoRadioButton(IDC_LEFT, L"links", CRect(62, 212, 102, 222), WS_GROUP | WS_DISABLED)
      .AutoRadioButton(IDC_CENTRE, L"zentriert", CRect(104, 212, 150, 222), WS_DISABLED)
      .AutoRadioButton(IDC_RIGHT, L"rechts", CRect(152, 212, 194, 222), WS_DISABLED)
      .PushButton(IDC_TAKE, L"... übernehmen", CRect(7, 248, 60, 262), WS_DISABLED)
      .PushButton(IDC_DISCARD, L"... verwerfen", CRect(62, 248, 115, 262), WS_DISABLED)
      .DefPushButton(IDOK, L"Speichern", CRect(117, 248, 157, 262))
      .PushButton(IDCANCEL, L"Abbrechen", CRect(161, 248, 201, 262));
  SetTemplate(t);
}

CDlgEditProfiles::~CDlgEditProfiles() = default;

void CDlgEditProfiles::SetEditing(bool bEditing) {
  EnableWindows({IDOK, IDCANCEL, IDC_STYLES, IDC_EDIT, IDC_NEW, IDC_COPY, IDC_DELETE}, !bEditing);
  EnableWindows(
      {IDC_FONT_TEXT, IDC_FONT_HIGHLIGHT, IDC_FONT_HEADER, IDC_TAKE, IDC_DISCARD, IDC_LEFT, IDC_CENTRE, IDC_RIGHT},
      bEditing);
}

CString CDlgEditProfiles::CurrentName() const {
  auto* box = static_cast<CComboBox*>(GetDlgItem(IDC_STYLES));
  CString text;
  if (box->GetCurSel() >= 0) box->GetLBText(box->GetCurSel(), text);
  return text;
}

BOOL CDlgEditProfiles::OnInitDialog() {
  DialogEx::OnInitDialog(this, 0x13260000, vxlabel::TranslationModule());
  CDialogExt::OnInitDialog();
  auto* box = static_cast<CComboBox*>(GetDlgItem(IDC_STYLES));
  box->ResetContent();
  SetEditing(false);
  m_map.clear();
  m_tree.reset(CProNodeBase::ReadFromFile(m_path.GetString(), 1));
  if (!m_tree) {
    CString msg;
    msg.Format(Tr(L"Die Schriftstile in '%s' können nicht gelesen werden.").GetString(), m_path.GetString());
    AfxMessageBox(msg, MB_OK | MB_ICONERROR);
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
  m_bRepaint = true;
  OnStyleChanged();
  return TRUE;
}

void CDlgEditProfiles::OnStyleChanged() {
  const CString name = CurrentName();
  auto it = m_map.find(name);
  if (it == m_map.end()) return;
  const CProAttBase* a = it->second->findAttr(L"Alignment");
  const wchar_t align = a && !a->GetValue().IsEmpty() ? a->GetValue()[0] : L'l';
  CheckRadioButton(IDC_CENTRE, IDC_RIGHT, align == L'l' ? IDC_LEFT : align == L'c' ? IDC_CENTRE : IDC_RIGHT);
  const wchar_t* defaults[3] = {vxlabel::kDefaultText, vxlabel::kDefaultHighlight, vxlabel::kDefaultHeader};
  for (int i = 0; i < 3; ++i) {
    const CProAttBase* f = it->second->findAttr(kKinds[i]);
    if (!f || !vxlabel::ParseStyleFont(f->GetValue(), m_fonts[i])) vxlabel::ParseStyleFont(defaults[i], m_fonts[i]);
  }
  DrawPreviews();
}

void CDlgEditProfiles::OnEdit() {
  SetEditing(true);
  GetDlgItem(IDC_FONT_TEXT)->SetFocus();
}

void CDlgEditProfiles::OnDiscard() {
  SetEditing(false);
  OnStyleChanged();
}

void CDlgEditProfiles::OnTake() {
  auto it = m_map.find(CurrentName());
  if (it == m_map.end()) return;
  const int checked = GetCheckedRadioButton(IDC_CENTRE, IDC_RIGHT);
  const wchar_t* align = checked == IDC_CENTRE ? L"c" : checked == IDC_LEFT ? L"l" : L"r";
  auto set = [&](const wchar_t* name, const CString& value) {
    CProAttBase* a = it->second->findAttr(name);
    if (!a) a = it->second->AddAttr(name, L"");
    a->SetValue(value.GetString());
  };
  set(L"Alignment", align);
  for (int i = 0; i < 3; ++i) set(kKinds[i], vxlabel::FormatStyleFont(m_fonts[i]));
  SetEditing(false);
  GetDlgItem(IDC_STYLES)->SetFocus();
  DrawPreviews();
}

void CDlgEditProfiles::OnFont(int index) {
  CClientDC dc(this);
  const int dpi = dc.GetDeviceCaps(LOGPIXELSY);
  LOGFONT lf = m_fonts[index].lf;
  lf.lfHeight = -static_cast<LONG>((static_cast<long long>(std::abs(lf.lfHeight)) * dpi + 360) / 720);
  CHOOSEFONT cf;
  cf.hwndOwner = GetSafeHwnd();
  cf.lpLogFont = &lf;
  cf.Flags = CF_EFFECTS | CF_INITTOLOGFONTSTRUCT | CF_SCREENFONTS;
  cf.rgbColors = m_fonts[index].color;
  if (!ChooseFontW(&cf) || dpi <= 0) return;
  lf.lfHeight = static_cast<LONG>((static_cast<long long>(std::abs(lf.lfHeight)) * 720 + dpi / 2) / dpi);
  m_fonts[index].lf = lf;
  m_fonts[index].color = cf.rgbColors;
  DrawPreviews();
}

bool CDlgEditProfiles::AskName(const CString& title, CString& name) {
  for (;;) {
    CDlgRename dlg(title, name, this);
    if (dlg.DoModal() != IDOK) return false;
    name = dlg.m_name;
    if (name.IsEmpty()) {
      AfxMessageBox(Tr(L"Bitte geben Sie einen Namen für den neuen Stil ein!"), MB_OK);
    } else if (m_map.count(name)) {
      AfxMessageBox(Tr(L"Ein Stil dieses Namens ist bereits vorhanden. Bitte wählen Sie einen eindeutigen Namen!"),
                    MB_OK);
    } else {
      return true;
    }
  }
}

void CDlgEditProfiles::OnNew() {
  CString name;
  if (!AskName(Tr(L"Name für neuen Schriftstil"), name)) return;
  m_map[name] = vxlabel::AddDefaultProfile(m_tree.get(), name.GetString());
  static_cast<CComboBox*>(GetDlgItem(IDC_STYLES))->AddString(name);
}

void CDlgEditProfiles::OnCopy() {
  const CString current = CurrentName();
  auto it = m_map.find(current);
  if (it == m_map.end()) return;
  CString name = current;
  if (!AskName(Tr(L"Name für Kopie des Stils"), name)) return;
  CProNodeBase* node = m_tree->AddChild(L"Profile");
  node->AddAttr(L"Name", name.GetString());
  for (const wchar_t* a : {L"Alignment", L"Text", L"Highlight", L"Header"})
    if (const CProAttBase* src = it->second->findAttr(a)) node->AddAttr(a, src->GetValue().GetString());
  m_map[name] = node;
  static_cast<CComboBox*>(GetDlgItem(IDC_STYLES))->AddString(name);
}

void CDlgEditProfiles::OnDelete() {
  const CString current = CurrentName();
  auto it = m_map.find(current);
  if (it == m_map.end()) return;
  if (m_map.size() <= 1) {
    AfxMessageBox(Tr(L"Dieser Stil ist der einzige, daher kann er nicht gelöscht werden!"), MB_OK);
    return;
  }
  CString q;
  q.Format(Tr(L"Soll der Stil %s wirklich gelöscht werden?").GetString(), current.GetString());
  if (AfxMessageBox(q, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  m_tree->DeleteChild(it->second);
  m_map.erase(it);
  auto* box = static_cast<CComboBox*>(GetDlgItem(IDC_STYLES));
  box->DeleteString(box->FindStringExact(-1, current));
  box->SetCurSel(0);
  OnStyleChanged();
}

void CDlgEditProfiles::OnOK() {
  if (!m_tree->WriteToFile(m_path.GetString())) {
    CString msg;
    msg.Format(Tr(L"Datei '%s' konnte nicht geschrieben werden!").GetString(), m_path.GetString());
    AfxMessageBox(msg, MB_OK | MB_ICONERROR);
    return;
  }
  CDialogExt::OnOK();
}

void CDlgEditProfiles::OnPaint() {
  CPaintDC dc(this);
  if (m_bRepaint) {
    DrawPreviews();
    m_bRepaint = false;
  }
}

void CDlgEditProfiles::DrawPreviews() {
  CClientDC dc(this);
  const int dpi = dc.GetDeviceCaps(LOGPIXELSY);
  for (int i = 0; i < 3; ++i) {
    CWnd* frame = GetDlgItem(kPreviews[i]);
    if (!frame) continue;
    CRect rc;
    frame->GetWindowRect(&rc);
    ScreenToClient(&rc);
    LOGFONT lf = m_fonts[i].lf;
    lf.lfHeight = -static_cast<LONG>((static_cast<long long>(std::abs(lf.lfHeight)) * dpi + 360) / 720);
    CFont font;
    font.CreateFontIndirect(&lf);
    CFont* old = dc.SelectObject(&font);
    dc.FillSolidRect(&rc, RGB(255, 255, 255));
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(m_fonts[i].color);
    dc.DrawText(kKinds[i], -1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    dc.SelectObject(old);
  }
}
