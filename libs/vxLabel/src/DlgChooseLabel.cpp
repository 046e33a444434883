// The label print dialog.
#include <cmath>
#include <cstdio>

#include "afx/path.h"
#include "vxLabel/LabelDialogs.h"
#include "vxLabel/LabelPrint.h"

using vxlabel::Tr;

namespace {
// The system's application-workspace colour.
constexpr COLORREF kWorkspace = RGB(171, 171, 171);
}  // namespace

// Drives the print dialog from the chosen manufacturer down to the print run. A manufacturer
// change reloads the label tree and selects a label, the label sets m_dims, and UpdateSheet turns
// m_dims and the total of copies into m_perPage and m_pages. RunPrint hands exactly these figures
// on, so whatever changes the label must go through UpdateSheet before printing. The maps behind
// the label and style boxes hold bare pointers into m_labelTree and m_styleTree and are valid only
// until the tree is loaded again. The texts of the selected entries are the keys, in the maps as
// well as in the registry.
BEGIN_MESSAGE_MAP(CDlgChooseLabel, CDialogExt)
ON_CBN_SELCHANGE(CDlgChooseLabel::IDC_MAKERS, &CDlgChooseLabel::OnMakerChanged)
ON_CBN_SELCHANGE(CDlgChooseLabel::IDC_LABELS, &CDlgChooseLabel::OnLabelChanged)
ON_CBN_SELCHANGE(CDlgChooseLabel::IDC_STYLES, &CDlgChooseLabel::OnStyleChanged)
ON_BN_CLICKED(CDlgChooseLabel::IDC_NEW_MAKER, &CDlgChooseLabel::OnNewMaker)
ON_BN_CLICKED(CDlgChooseLabel::IDC_EDIT_LABELS, &CDlgChooseLabel::OnEditLabels)
ON_BN_CLICKED(CDlgChooseLabel::IDC_EDIT_STYLES, &CDlgChooseLabel::OnEditStyles)
ON_BN_CLICKED(CDlgChooseLabel::IDC_CHOOSE_PRINTER, &CDlgChooseLabel::OnChoosePrinter)
ON_BN_CLICKED(CDlgChooseLabel::IDC_PREVIEW, &CDlgChooseLabel::OnPreview)
ON_BN_CLICKED(CDlgChooseLabel::IDC_PRINT, &CDlgChooseLabel::OnPrintLabels)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CLabelSheet, CStatic)
ON_WM_PAINT()
END_MESSAGE_MAP()

void CLabelSheet::OnPaint() {
  // The CPaintDC has to be created even without an owner: it validates the update region, and
  // without that Windows would keep sending WM_PAINT.
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  if (m_pOwner) m_pOwner->DrawSheet(&dc, rc);
}

// The manufacturer map is copied because OnNewMaker adds to it. The label data is only pointed to,
// so the caller must keep it alive as long as the dialog. The template is built here in code, with
// "Drucken" disabled until a label has been read. "Drucken" is also the default button, while IDOK
// is "Beenden".
CDlgChooseLabel::CDlgChooseLabel(const std::map<CString, CString>& makers, const CString& labelFolder,
                                 const CString& styleName, const CProNodeBase* data, CWnd* pParent)
    : CDialogExt(IDD, pParent),
      m_makers(makers),
      m_folder(labelFolder),
      m_styleName(styleName),
      m_data(data),
      m_printDlg(TRUE, PD_NOSELECTION | PD_NOPAGENUMS | PD_USEDEVMODECOPIES | PD_HIDEPRINTTOFILE) {
  // Both values are read once and stay fixed while the dialog lives; later choices reach the
  // registry only in OnOK.
  m_lastMaker = vxlabel::ReadSetting(L"LastLabelFile");
  m_lastLabel = vxlabel::ReadSetting(L"LastLabel");
  CDialogTemplate t(IDD, L"Etiketten drucken", 373, 212);
  t.GroupBox(IDC_STATIC, L"Drucker", CRect(7, 7, 180, 40))
      .LText(IDC_PRINTER, L"<Drucker>", CRect(14, 20, 100, 30))
      .PushButton(IDC_CHOOSE_PRINTER, L"Drucker wählen...", CRect(104, 18, 174, 32))
      .GroupBox(IDC_STATIC, L"Etiketten", CRect(7, 44, 180, 130))
      .ComboBox(IDC_MAKERS, CRect(14, 56, 174, 120), CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP)
      .ComboBox(IDC_LABELS, CRect(14, 74, 174, 140), CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP)
      .AutoCheckBox(IDC_FRAMES, L"Rahmen drucken", CRect(14, 92, 100, 102))
      .PushButton(IDC_NEW_MAKER, L"Neuer Hersteller...", CRect(14, 108, 92, 122))
      .PushButton(IDC_EDIT_LABELS, L"Daten bearbeiten...", CRect(96, 108, 174, 122), WS_DISABLED)
      .GroupBox(IDC_STATIC, L"Schriftstile", CRect(7, 134, 180, 166))
      .ComboBox(IDC_STYLES, CRect(14, 146, 120, 200), CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP)
      .PushButton(IDC_EDIT_STYLES, L"Bearbeiten...", CRect(124, 146, 174, 160))
      .GroupBox(IDC_STATIC, L"Aufteilung", CRect(186, 7, 366, 186))
      .Control(L"Static", IDC_SHEET, L"", CRect(193, 20, 359, 166), SS_BLACKRECT)
      .LText(IDC_COUNT, L"zu drucken: <> Etiketten auf <> Seite(n)", CRect(193, 170, 359, 180))
      .PushButton(IDC_PREVIEW, L"Vorschau", CRect(186, 191, 236, 205))
      .DefPushButton(IDC_PRINT, L"Drucken", CRect(240, 191, 290, 205), WS_DISABLED)
      .PushButton(IDOK, L"Beenden", CRect(316, 191, 366, 205));
  SetTemplate(t);
}

CDlgChooseLabel::~CDlgChooseLabel() = default;

// Gives an empty text when the control is missing or nothing is selected. The callers rely on
// that: an empty text ends OnLabelChanged early.
CString CDlgChooseLabel::ComboText(UINT id) const {
  auto* box = static_cast<CComboBox*>(GetDlgItem(id));
  CString text;
  const int sel = box ? box->GetCurSel() : -1;
  if (sel >= 0) box->GetLBText(sel, text);
  return text;
}

// Fills the controls in the order they depend on each other: copies first, as UpdateSheet shows
// m_total, then the manufacturers with their labels, then the styles. SetCurSel sends no
// CBN_SELCHANGE, so OnMakerChanged is called by hand.
BOOL CDlgChooseLabel::OnInitDialog() {
  DialogEx::OnInitDialog(this, 0x13240000, vxlabel::TranslationModule());
  CDialogExt::OnInitDialog();
  // The owner is set before subclassing, so that the first paint message to arrive can already
  // draw.
  m_sheet.m_pOwner = this;
  m_sheet.SubclassDlgItem(IDC_SHEET, this);
  std::vector<int> bad;
  m_total = vxlabel::TotalCopies(m_data, &bad);
  if (!bad.empty()) {
    CString list;
    for (int i : bad) {
      CString n;
      // The separator goes before every number but the first: 2 and 5 become "2, 5".
      n.Format(list.IsEmpty() ? L"%i" : L", %i", i);
      list += n;
    }
    CString text;
    text.Format(
        Tr(L"Die Anzahl der Etiketten %s ist keine Zahl von 0 bis 100000; sie werden nicht gedruckt.").GetString(),
        list.GetString());
    AfxMessageBox(text, MB_OK | MB_ICONWARNING);
  }
  auto* makers = static_cast<CComboBox*>(GetDlgItem(IDC_MAKERS));
  for (const auto& [name, path] : m_makers) makers->AddString(name);
  m_printDlg.GetDefaults();
  SetDlgItemText(IDC_PRINTER, m_printDlg.GetDeviceName());
  // Without a folder OnNewMaker would build "\name.lbl", a path in the root of the drive.
  if (m_folder.IsEmpty()) GetDlgItem(IDC_NEW_MAKER)->EnableWindow(FALSE);
  // SelectString is content with a matching beginning, so it may pick a longer name. The exact
  // search below corrects that when the stored name itself is in the list; otherwise the near
  // match stays, or the first entry if there was none.
  if (makers->SelectString(-1, m_lastMaker) < 0 || m_lastMaker.IsEmpty())
    makers->SetCurSel(makers->GetCount() ? 0 : -1);
  const int exact = m_lastMaker.IsEmpty() ? -1 : makers->FindStringExact(-1, m_lastMaker);
  if (exact >= 0) makers->SetCurSel(exact);
  OnMakerChanged();
  LoadStyles();
  return TRUE;
}

// Drops everything that belongs to the old manufacturer before reading the new file, so each early
// return leaves a consistent state: no label, "Drucken" disabled and a count without pages.
void CDlgChooseLabel::OnMakerChanged() {
  auto* labels = static_cast<CComboBox*>(GetDlgItem(IDC_LABELS));
  labels->ResetContent();
  m_bHaveLabel = false;
  GetDlgItem(IDC_PRINT)->EnableWindow(FALSE);
  // The map goes first because its pointers lead into the tree freed on the next line.
  m_labelMap.clear();
  m_labelTree.reset();
  UpdateSheet();
  const CString maker = ComboText(IDC_MAKERS);
  auto it = m_makers.find(maker);
  if (it == m_makers.end()) {
    GetDlgItem(IDC_EDIT_LABELS)->EnableWindow(FALSE);
    return;
  }
  m_labelTree = vxlabel::ReadLabelFile(it->second);
  if (!m_labelTree) {
    AfxMessageBox(Tr(L"Konnte Etikettendaten nicht laden!"), MB_OK | MB_ICONERROR);
    GetDlgItem(IDC_EDIT_LABELS)->EnableWindow(FALSE);
    UpdateSheet();
    return;
  }
  for (int i = 0; i < m_labelTree->NrOfChildren(); ++i) {
    CProNodeBase* c = m_labelTree->GetChild(i);
    const CProAttBase* name = c->findAttr(L"Name");
    // A label without a "Name" cannot be chosen, as the text is its key.
    if (!name) continue;
    CString text = name->GetValue();
    // The description becomes part of the key: "L10" with "rund" is listed as "L10 rund".
    // "LastLabel" stores this joined text, so changing the way it is built would stop stored
    // choices from being found.
    if (const CProAttBase* desc = c->findAttr(L"Description"); desc && !desc->GetValue().IsEmpty())
      text += L" " + desc->GetValue();
    m_labelMap[text] = c;
    labels->AddString(text);
  }
  GetDlgItem(IDC_EDIT_LABELS)->EnableWindow(TRUE);
  // m_lastLabel is still the value from the start of the dialog. After a reload, that label is
  // selected again if the list has it, not the one selected just before.
  const int exact = m_lastLabel.IsEmpty() ? -1 : labels->FindStringExact(-1, m_lastLabel);
  labels->SetCurSel(exact >= 0 ? exact : (labels->GetCount() ? 0 : -1));
  OnLabelChanged();
}

void CDlgChooseLabel::OnLabelChanged() {
  const CString text = ComboText(IDC_LABELS);
  if (text.IsEmpty()) return;
  auto it = m_labelMap.find(text);
  if (it == m_labelMap.end()) return;
  CString why;
  // Reads into a copy, so a label that fails halfway leaves m_dims as it was.
  LabelDimensions d = m_dims;
  if (!vxlabel::ReadLabelDimensions(it->second, d, &why)) {
    CString msg;
    msg.Format(Tr(L"Das Etikett '%s' kann nicht gedruckt werden: %s").GetString(), text.GetString(), why.GetString());
    AfxMessageBox(msg, MB_OK | MB_ICONERROR);
    m_bHaveLabel = false;
    GetDlgItem(IDC_PRINT)->EnableWindow(FALSE);
    UpdateSheet();
    return;
  }
  m_dims = d;
  m_bHaveLabel = true;
  GetDlgItem(IDC_PRINT)->EnableWindow(TRUE);
  // A newly chosen label may warn about the paper size again; other calls of UpdateSheet do not
  // repeat the warning.
  m_bPaperWarned = false;
  UpdateSheet();
}

// Runs at the start and after the style editor was saved. m_styleName survives the reload, so the
// same style is selected again if it still exists; if not, the first "Profile" takes its place.
void CDlgChooseLabel::LoadStyles() {
  auto* box = static_cast<CComboBox*>(GetDlgItem(IDC_STYLES));
  box->ResetContent();
  // The map and m_style point into the old tree, which is freed when m_styleTree is assigned
  // below.
  m_styleMap.clear();
  m_style = nullptr;
  CString message;
  m_styleTree = vxlabel::LoadStyles(vxlabel::StyleFilePath(m_folder), &message);
  for (int i = 0; i < m_styleTree->NrOfChildren(); ++i) {
    CProNodeBase* c = m_styleTree->GetChild(i);
    const CProAttBase* name = c->findAttr(L"Name");
    // Of several styles with one name only the first is listed, since the name is the key.
    if (!name || m_styleMap.count(name->GetValue())) continue;
    m_styleMap[name->GetValue()] = c;
    box->AddString(name->GetValue());
  }
  m_style = vxlabel::FindByName(m_styleTree.get(), L"Profile", m_styleName);
  if (!m_style) m_style = m_styleTree->findChild(L"Profile");
  if (m_style) {
    const CProAttBase* name = m_style->findAttr(L"Name");
    // Takes over the name of the style really in use, so that OnOK does not store one that was not
    // found.
    m_styleName = name ? name->GetValue() : CString();
    box->SetCurSel(box->FindStringExact(-1, m_styleName));
  }
}

void CDlgChooseLabel::OnStyleChanged() {
  m_styleName = ComboText(IDC_STYLES);
  auto it = m_styleMap.find(m_styleName);
  m_style = it == m_styleMap.end() ? nullptr : it->second;
}

// Asks until a file has been created or the user cancels; every refusal starts again with an empty
// name field.
void CDlgChooseLabel::OnNewMaker() {
  for (;;) {
    CDlgRename dlg(Tr(L"Neuen Hersteller hinzufügen"), CString(), this);
    if (dlg.DoModal() != IDOK) return;
    CString name = dlg.m_name;
    name.Trim();
    if (name.IsEmpty()) {
      AfxMessageBox(Tr(L"Bitte geben Sie den Herstellernamen an!"), MB_OK);
      continue;
    }
    if (!vxlabel::IsSafeFileName(name)) {
      // The name becomes a file in the label folder: no folders, no device names.
      AfxMessageBox(Tr(L"Der Herstellername darf keine Zeichen wie \\ / : * ? \" < > | und kein \"..\" "
                       L"enthalten!\nBitte geben Sie einen anderen Namen an!"),
                    MB_OK);
      continue;
    }
    const CString path = (m_folder.Right(1) == L"\\" ? m_folder : m_folder + L"\\") + name + L".lbl";
    // The "x" makes fopen fail if the file exists. Check and creation are thus one step, and an
    // existing manufacturer file is never overwritten. errno must be looked at before another call
    // can change it.
    std::FILE* f = std::fopen(AfxNativePath(path.GetString()).c_str(), "wbx");
    if (!f && errno == EEXIST) {
      AfxMessageBox(Tr(L"Dieser Hersteller ist bereits vorhanden.\nBitte geben Sie einen anderen Namen an!"), MB_OK);
      continue;
    }
    const std::string text = CString(vxlabel::kNewLabelFileText).ToUtf8();
    const bool ok = f && std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // Buffered data may not be written until fclose, so its result counts as much as that of
    // fwrite.
    if (f && std::fclose(f) != 0) f = nullptr;
    if (!ok || !f) {
      std::remove(AfxNativePath(path.GetString()).c_str());
      CString msg;
      msg.Format(Tr(L"Datei '%s' konnte nicht angelegt werden!").GetString(), path.GetString());
      AfxMessageBox(msg, MB_OK);
      continue;
    }
    const CString display = vxlabel::AddManufacturer(m_makers, path);
    auto* makers = static_cast<CComboBox*>(GetDlgItem(IDC_MAKERS));
    // AddString returns the index of the new entry, which is selected directly.
    makers->SetCurSel(makers->AddString(display));
    CDlgEditLabel editor(path, this);
    editor.DoModal();
    // Needed whatever the editor returned: the new manufacturer is already selected, but its
    // labels have not been loaded.
    OnMakerChanged();
    return;
  }
}

void CDlgChooseLabel::OnEditLabels() {
  auto it = m_makers.find(ComboText(IDC_MAKERS));
  if (it == m_makers.end()) return;
  CDlgEditLabel editor(it->second, this);
  if (editor.DoModal() == IDOK) OnMakerChanged();
}

void CDlgChooseLabel::OnEditStyles() {
  CDlgEditProfiles editor(vxlabel::StyleFilePath(m_folder), this);
  if (editor.DoModal() == IDOK) LoadStyles();
}

void CDlgChooseLabel::OnChoosePrinter() {
  // GetDefaults sets PD_RETURNDEFAULT, and with that flag the system returns the default printer
  // without showing a dialog.
  m_printDlg.m_pd.Flags &= ~PD_RETURNDEFAULT;
  if (m_printDlg.DoModal() != IDOK) return;
  SetDlgItemText(IDC_PRINTER, m_printDlg.GetDeviceName());
  UpdateSheet();
}

// Must run after every change of m_bHaveLabel or m_dims. With 25 copies and 12 labels per page it
// gives 3 pages; without a label both figures are 0.
void CDlgChooseLabel::UpdateSheet() {
  CString text;
  if (!m_bHaveLabel) {
    m_perPage = m_pages = 0;
    text.Format(Tr(L"zu drucken: %u Etiketten").GetString(), m_total);
    SetDlgItemText(IDC_COUNT, text);
    if (m_sheet.GetSafeHwnd()) m_sheet.Invalidate();
    return;
  }
  const CSize paper = CPrintDialog::GetA4Size();
  const PrintScale s =
      PrintScale::FromCaps(CPrintDialog::kUnitsPerInch, CPrintDialog::kUnitsPerInch, paper.cx, paper.cy, m_dims.unit);
  if (m_dims.sheetWidth > 0 && m_dims.sheetHeight > 0 && !m_bPaperWarned) {
    // Allows one percent of the paper's size in each direction. On paper 2000 pixels wide, a sheet
    // of 1985 passes (15 * 100 is below 2000) and one of 1975 warns.
    const bool off = std::abs(s.physicalWidth - m_dims.sheetWidth * s.horizontal) * 100 > s.physicalWidth ||
                     std::abs(s.physicalHeight - m_dims.sheetHeight * s.vertical) * 100 > s.physicalHeight;
    if (off) {
      // Set before the message box, whose message loop could lead back here.
      m_bPaperWarned = true;
      AfxMessageBox(Tr(L"Die Blattgröße des Druckers scheint nicht zum gewählten Etikett zu passen!"), MB_OK);
    }
  }
  m_perPage = vxlabel::LabelsPerPage(s, m_dims);
  m_pages = vxlabel::PageCount(m_total, m_perPage);
  text.Format(Tr(L"zu drucken: %u Etiketten auf %u Seiten").GetString(), m_total, m_pages);
  SetDlgItemText(IDC_COUNT, text);
  if (m_sheet.GetSafeHwnd()) m_sheet.Invalidate();
}

// Uses the same paper and scale as UpdateSheet, so the picture shows the labels that were counted.
void CDlgChooseLabel::DrawSheet(CDC* pDC, const CRect& rc) {
  pDC->FillSolidRect(&rc, kWorkspace);
  if (!m_bHaveLabel) return;
  const CSize paper = CPrintDialog::GetA4Size();
  const PrintScale s =
      PrintScale::FromCaps(CPrintDialog::kUnitsPerInch, CPrintDialog::kUnitsPerInch, paper.cx, paper.cy, m_dims.unit);
  double scale;  // control pixels per label unit
  CRect page;
  // Upright paper is fitted to the height, other paper to the width, with 3 pixels free at both
  // ends and the rest centred. In a control of 260 x 303, paper of 2100 x 2970 gives h = 297 and w
  // = 210, starting 25 pixels from the left. At 10 paper pixels per unit, scale is 1.
  if (s.physicalWidth < s.physicalHeight) {
    const int h = rc.Height() - 6;
    scale = double(h) / s.physicalHeight * s.horizontal;
    const int w = static_cast<int>(double(h) * s.physicalWidth / s.physicalHeight);
    page = CRect(rc.left + (rc.Width() - w) / 2, rc.top + 3, rc.left + (rc.Width() - w) / 2 + w, rc.top + 3 + h);
  } else {
    const int w = rc.Width() - 6;
    scale = double(w) / s.physicalWidth * s.vertical;
    const int h = static_cast<int>(double(w) * s.physicalHeight / s.physicalWidth);
    page = CRect(rc.left + 3, rc.top + (rc.Height() - h) / 2, rc.left + 3 + w, rc.top + (rc.Height() - h) / 2 + h);
  }
  pDC->FillSolidRect(&page, RGB(255, 255, 255));
  CBrush brush;
  brush.CreateSolidBrush(RGB(240, 240, 240));
  CPen pen;
  pen.CreatePen(PS_SOLID, 1, RGB(100, 100, 100));
  CBrush* oldBrush = pDC->SelectObject(&brush);
  CPen* oldPen = pDC->SelectObject(&pen);
  for (const LabelPosition& p : vxlabel::PagePositions(s, m_dims)) {
    const int x = page.left + static_cast<int>(p.x * scale), y = page.top + static_cast<int>(p.y * scale);
    pDC->Rectangle(x, y, x + static_cast<int>(m_dims.width * scale), y + static_cast<int>(m_dims.height * scale));
  }
  // The old objects go back before brush and pen are destroyed, as GDI does not delete an object
  // that is still selected.
  pDC->SelectObject(oldBrush);
  pDC->SelectObject(oldPen);
}

void CDlgChooseLabel::RunPrint(BOOL bPreview) {
  // "Vorschau" is not disabled when there is no label, so the check has to be here.
  if (!m_bHaveLabel) return;
  vxlabel::PrintRequest rq;
  rq.data = m_data;
  rq.dims = m_dims;
  rq.profile = m_style;
  rq.printFrames = IsDlgButtonChecked(IDC_FRAMES) == BST_CHECKED;
  rq.labelsPerPage = m_perPage;
  rq.pages = m_pages;
  rq.preview = bPreview;
  rq.previewFolder = m_previewFolder;
  // The run gets the dialog's own printer object, and with it the choice made in OnChoosePrinter.
  rq.printDialog = &m_printDlg;
  m_nLastPages = vxlabel::RunPrint(rq, &m_lastPageTexts, &m_lastPreviewFiles);
}

void CDlgChooseLabel::OnPreview() { RunPrint(TRUE); }
void CDlgChooseLabel::OnPrintLabels() { RunPrint(FALSE); }

// Stores the choices for the next start. Only "Beenden" comes here, so leaving the dialog by
// cancelling keeps the old values.
void CDlgChooseLabel::OnOK() {
  vxlabel::WriteSetting(L"LastLabelFile", ComboText(IDC_MAKERS));
  vxlabel::WriteSetting(L"LastLabel", ComboText(IDC_LABELS));
  vxlabel::WriteSetting(L"LastFormatProfile", m_styleName);
  CDialogExt::OnOK();
}
