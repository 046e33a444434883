// The siphonic drainage settings page.
#include "drainnet/C3806ConfigDlg.h"

#include <afxdlgs.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/NetModule.h>
#include <netframework/NumericHelpers.h>
#include <netframework/TextHelpers.h>

#include "drainnet/AwFrameworkUtils.h"
#include "drainnet/C12056Config.h"
#include "drainnet/DrainModule.h"

// Edits a working copy of the drainage settings, so nothing reaches the configuration until
// OnApply stores the copy and saves it to the drawing. OnInitDialog fills the members from the
// configuration, and DoDataExchange then moves values between members and controls in both
// directions. The three click and selection handlers first read the controls with
// UpdateData(TRUE), then change members where needed, and finish with UpdateData(FALSE). That
// order keeps text the user has typed but not applied, and the last step also runs updateControls,
// which sets editability from record.method and showReduction.
IMPLEMENT_DYNAMIC(C3806ConfigDlg, CHelpPropertyPage)

BEGIN_MESSAGE_MAP(C3806ConfigDlg, CHelpPropertyPage)
ON_CBN_SELCHANGE(C3806ConfigDlg::IDC_METHOD, &C3806ConfigDlg::onMethod)
ON_BN_CLICKED(C3806ConfigDlg::IDC_COLOR, &C3806ConfigDlg::onColor)
ON_BN_CLICKED(C3806ConfigDlg::IDC_SHOW_REDUCTION, &C3806ConfigDlg::onShowReduction)
END_MESSAGE_MAP()

CString SiphonicColorText(int colorIndex, bool revitHost) {
  // On a Revit host the index is shown as its RGB triple, for example "RGB(255,0,0)". On other
  // hosts, or when the conversion fails, the plain index is shown, for example "1". A colour name,
  // if there is one, follows after a space.
  CString text;
  COLORREF rgb = 0;
  if (revitHost && AciToRgb(colorIndex, rgb))
    text.Format(L"RGB(%d,%d,%d)", GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
  else
    text.Format(L"%d", colorIndex);
  const CString name = GetCadColorName(colorIndex);
  if (!name.IsEmpty()) text += L" " + name;
  return text;
}

// The dialog layout is built in memory here, so control positions and ids have to be changed in
// this chain.
C3806ConfigDlg::C3806ConfigDlg() : CHelpPropertyPage(IDD, 0x271C0000) {
  // WS_GROUP starts a new radio group, so the rainfall pair and the Q pair switch independently;
  // the one on label 1419 ends the second group. Labels 1419, 1498, 1497 and 1505 have their own
  // ids instead of IDC_STATIC because updateControls greys them together with their edit fields.
  CDialogTemplate t(IDD, TranslateModuleText(L"Druckentwässerung"), 360, 262);
  t.LText(IDC_STATIC, L"Berechnung nach", CRect(7, 9, 90, 17))
      .ComboBox(IDC_METHOD, CRect(94, 7, 260, 80))
      .AutoRadioButton(IDC_CENTURY_LESS, L"Jahrhundertregen abzüglich Bemessungsregen berücksichtigen",
                       CRect(7, 24, 353, 34), WS_GROUP)
      .AutoRadioButton(IDC_CENTURY_FULL, L"Jahrhundertregen vollständig berücksichtigen", CRect(7, 36, 353, 46))
      .GroupBox(IDC_STATIC, L"Übergabe an Freispiegelentwässerung", CRect(7, 50, 353, 78))
      .AutoRadioButton(IDC_QMAX, L"Maximum aus Q(Soll) und Q(Ist)", CRect(14, 62, 170, 72), WS_GROUP)
      .AutoRadioButton(IDC_QSOLL, L"nur Q(Soll)", CRect(180, 62, 340, 72))
      .LText(1419, L"Prüfung Anlaufbedingung ab Fallleitungslänge", CRect(7, 86, 200, 94), WS_GROUP)
      .EditText(IDC_DOWNPIPE, CRect(204, 84, 250, 96))
      .LText(1498, L"m", CRect(254, 86, 300, 94))
      .LText(IDC_STATIC, L"kinematische Viskosität", CRect(7, 102, 200, 110))
      .EditText(IDC_VISCOSITY, CRect(204, 100, 250, 112))
      .LText(IDC_STATIC, L"10^-6 m²/s", CRect(254, 102, 320, 110))
      .LText(IDC_STATIC, L"Dichte des Wassers", CRect(7, 118, 200, 126))
      .EditText(IDC_DENSITY, CRect(204, 116, 250, 128))
      .LText(IDC_STATIC, L"kg/m³", CRect(254, 118, 300, 126))
      .LText(IDC_STATIC, L"betriebliche Rauheit", CRect(7, 134, 200, 142))
      .EditText(IDC_ROUGHNESS, CRect(204, 132, 250, 144))
      .LText(IDC_STATIC, L"mm", CRect(254, 134, 300, 142))
      .LText(IDC_STATIC, L"minimale Geschwindigkeit", CRect(7, 150, 200, 158))
      .EditText(IDC_VMIN, CRect(204, 148, 250, 160))
      .LText(IDC_STATIC, L"m/s", CRect(254, 150, 300, 158))
      .LText(IDC_STATIC, L"minimale Geschwindigkeit (Fallleitung)", CRect(7, 166, 200, 174))
      .EditText(IDC_VMIN_DOWNPIPE, CRect(204, 164, 250, 176))
      .LText(IDC_STATIC, L"m/s", CRect(254, 166, 300, 174))
      .LText(IDC_STATIC, L"maximale Geschwindigkeit Entspannungsleitung", CRect(7, 182, 200, 190))
      .EditText(IDC_VMAX_RELIEF, CRect(204, 180, 250, 192))
      .LText(IDC_STATIC, L"m/s", CRect(254, 182, 300, 190))
      .LText(1497, L"Sicherheitszuschlag Auslegungsvolumenstrom", CRect(7, 198, 200, 206))
      .EditText(IDC_SURCHARGE, CRect(204, 196, 250, 208))
      .LText(1505, L"%", CRect(254, 198, 300, 206))
      .AutoCheckBox(IDC_POSITIVE, L"möglichst auf positiven Restdruck dimensionieren", CRect(7, 212, 353, 222))
      .AutoCheckBox(IDC_ALTERNATIVE, L"Alternative Ablaufleistung verwenden", CRect(7, 224, 180, 234))
      .AutoCheckBox(IDC_MANUFACTURER_ZETA, L"", CRect(184, 224, 353, 234))
      .AutoCheckBox(IDC_SHOW_REDUCTION, L"Nennweitenänderungen grafisch anzeigen", CRect(7, 238, 160, 248))
      .PushButton(IDC_COLOR, L"Farbe", CRect(164, 236, 200, 250))
      .LText(IDC_COLOR_TEXT, L"Farbtext", CRect(204, 239, 280, 247))
      .LText(IDC_FACTOR_LABEL, L"Symbolfaktor", CRect(284, 239, 320, 247))
      .EditText(IDC_FACTOR, CRect(322, 237, 353, 249));
  SetTemplate(t);
}

BOOL C3806ConfigDlg::OnInitDialog() {
  CHelpPropertyPage::OnInitDialog();
  DialogEx::OnInitDialog(this, 0x271C0000, GetModuleTranslationModule());
  // Without a configuration the members keep the values they already had, and the page still
  // opens.
  if (const C12056Config* config = GetAwConfig()) {
    record = config->siphonic;
    manufacturerZeta = config->manufacturerZeta;
    showReduction = config->showReduktion;
    reductionColor = config->reduktionColor;
    reductionFactor = config->reduktionFaktor;
  }
  if (auto* box = static_cast<CComboBox*>(GetDlgItem(IDC_METHOD))) {
    box->ResetContent();
    // The list order differs from the method numbers, so the number travels as item data. The
    // second row, for instance, has index 1 but stands for method 2.
    const std::pair<const wchar_t*, int> methods[] = {
        {L"DIN 1986-100/ EN 12056", 0}, {L"BS 8490/ EN 12056", 2}, {L"Allgemeines Verfahren", 1}};
    for (const auto& [text, method] : methods)
      box->SetItemData(box->AddString(TranslateModuleText(text)), static_cast<DWORD_PTR>(method));
    // Clearing the selection first leaves the box empty when record.method matches none of the
    // entries.
    box->SetCurSel(-1);
    for (int i = 0; i < box->GetCount(); ++i)
      if (static_cast<int>(box->GetItemData(i)) == record.method) box->SetCurSel(i);
  }
  CString zeta;
  zeta.Format(L"%c-%s", L'\u03B6', TranslateModuleText(L"@Zeta-@Werte").GetString());
  // The catalogue text is added in brackets only when the key is not "USER" and the text is not
  // empty.
  if (const C12056Config* config = GetAwConfig();
      config && config->catalogueKey != L"USER" && !config->catalogueText.IsEmpty())
    zeta += L"(" + config->catalogueText + L")";
  SetDlgItemText(IDC_MANUFACTURER_ZETA, zeta);
  // The members were loaded after the base class initialised the dialog, so they have to be pushed
  // to the controls here.
  UpdateData(FALSE);
  return TRUE;
}

// Method 1 leaves all method-dependent inputs editable. Method 0 locks the physical values and
// disables the surcharge; method 2 also locks the physical values, but disables the downpipe
// length and the positive pressure option instead. Disabled and read-only fields still take part
// in DoDataExchange, range checks included.
void C3806ConfigDlg::updateControls() {
  const int m = record.method;
  const auto enable = [this](UINT id, bool on) {
    if (CWnd* w = GetDlgItem(id)) w->EnableWindow(on ? TRUE : FALSE);
  };
  const auto readOnly = [this](UINT id, bool on) {
    if (CWnd* w = GetDlgItem(id)) w->SendMessage(EM_SETREADONLY, on ? TRUE : FALSE, 0);
  };
  for (UINT id : {static_cast<UINT>(IDC_DOWNPIPE), 1419u, 1498u}) enable(id, m == 0 || m == 1);
  for (UINT id : {IDC_VISCOSITY, IDC_DENSITY, IDC_ROUGHNESS, IDC_VMIN, IDC_VMIN_DOWNPIPE, IDC_VMAX_RELIEF})
    readOnly(id, m != 1);
  for (UINT id : {static_cast<UINT>(IDC_SURCHARGE), 1497u, 1505u}) enable(id, m != 0);
  enable(IDC_POSITIVE, m != 2);
  for (UINT id : {IDC_COLOR, IDC_COLOR_TEXT, IDC_FACTOR, IDC_FACTOR_LABEL}) enable(id, showReduction != 0);
}

// Runs for both directions of UpdateData. Each DDV call has to follow the DDX call of its own
// field, because MFC returns the focus to the control exchanged last when a check fails. A failed
// check while saving throws, so later fields stay unread and UpdateData returns FALSE.
void C3806ConfigDlg::DoDataExchange(CDataExchange* pDX) {
  CHelpPropertyPage::DoDataExchange(pDX);
  if (!pDX->m_bSaveAndValidate) {
    updateControls();
    // The record holds viscosity a million times smaller than the field shows: 0.00000131 appears
    // as 1.31. The limits of 0.1 to 10 below apply to the displayed number.
    m_viscosityShown = record.viscosity * 1e6;
    SetDlgItemText(IDC_COLOR_TEXT, SiphonicColorText(reductionColor, IsRevitHost()));
    // CheckRadioButton clears every button in the id range it is given, so the two ids of a pair
    // must stay adjacent or have no other button ids between them.
    CheckRadioButton(IDC_CENTURY_LESS, IDC_CENTURY_FULL,
                     record.centuryRainComplete ? IDC_CENTURY_FULL : IDC_CENTURY_LESS);
    CheckRadioButton(IDC_QMAX, IDC_QSOLL, record.onlyQrSoll ? IDC_QSOLL : IDC_QMAX);
  } else {
    record.centuryRainComplete = IsDlgButtonChecked(IDC_CENTURY_FULL) == BST_CHECKED ? 1 : 0;
    record.onlyQrSoll = IsDlgButtonChecked(IDC_QSOLL) == BST_CHECKED ? 1 : 0;
  }
  DDX_Text(pDX, IDC_DOWNPIPE, record.downpipeLength);
  DDV_MinMaxDouble(pDX, record.downpipeLength, 0.5, 100.0);
  DDX_Text(pDX, IDC_VISCOSITY, m_viscosityShown);
  DDV_MinMaxDouble(pDX, m_viscosityShown, 0.1, 10.0);
  DDX_Text(pDX, IDC_DENSITY, record.density);
  DDV_MinMaxDouble(pDX, record.density, 900.0, 1100.0);
  DDX_Text(pDX, IDC_ROUGHNESS, record.roughness);
  DDV_MinMaxDouble(pDX, record.roughness, 0.0, 1.0);
  DDX_Text(pDX, IDC_VMIN, record.minVelocity);
  DDV_MinMaxDouble(pDX, record.minVelocity, 0.0, 2.0);
  DDX_Text(pDX, IDC_VMIN_DOWNPIPE, record.minDownpipeVelocity);
  DDV_MinMaxDouble(pDX, record.minDownpipeVelocity, 0.0, 5.0);
  DDX_Text(pDX, IDC_VMAX_RELIEF, record.maxReliefVelocity);
  DDV_MinMaxDouble(pDX, record.maxReliefVelocity, 0.0, 10.0);
  // DDX binds to an int reference, so the record value passes through a local; the check boxes
  // below do the same. When loading, the same value is simply written back.
  int surcharge = record.surcharge;
  DDX_Text(pDX, IDC_SURCHARGE, surcharge);
  DDV_MinMaxInt(pDX, surcharge, 0, 100);
  record.surcharge = surcharge;
  int positive = record.positivePressureBalance, alternative = record.alternativeCurve;
  DDX_Check(pDX, IDC_POSITIVE, positive);
  DDX_Check(pDX, IDC_ALTERNATIVE, alternative);
  record.positivePressureBalance = positive;
  record.alternativeCurve = alternative;
  DDX_Check(pDX, IDC_MANUFACTURER_ZETA, manufacturerZeta);
  DDX_Check(pDX, IDC_SHOW_REDUCTION, showReduction);
  DDX_Text(pDX, IDC_FACTOR, reductionFactor);
  DDV_MinMaxDouble(pDX, reductionFactor, 0.1, 10.0);
  // Converted back only after all range checks have passed, so a rejected entry leaves the stored
  // viscosity unchanged.
  if (pDX->m_bSaveAndValidate) record.viscosity = m_viscosityShown / 1e6;
}

// Reading the page first keeps edits to fields outside the record, such as the symbol factor, when
// the display is refreshed. If a range check fails, the method in the record stays as it was.
void C3806ConfigDlg::onMethod() {
  if (!UpdateData(TRUE)) return;
  auto* box = static_cast<CComboBox*>(GetDlgItem(IDC_METHOD));
  const int sel = box ? box->GetCurSel() : CB_ERR;
  if (sel == CB_ERR) return;
  // The method number comes from the item data, not from the row index.
  record.setDefaults(static_cast<int>(box->GetItemData(sel)));
  UpdateData(FALSE);
  SetModified(TRUE);
}

// The first call brings the new check state into showReduction; the second runs updateControls,
// which enables or disables the colour and factor controls accordingly.
void C3806ConfigDlg::onShowReduction() {
  if (!UpdateData(TRUE)) return;
  UpdateData(FALSE);
  SetModified(TRUE);
}

void C3806ConfigDlg::onColor() {
  if (!UpdateData(TRUE)) return;
  COLORREF rgb = 0;
  // If the current index has no RGB value, the colour dialog starts from black.
  if (!AciToRgb(reductionColor, rgb)) rgb = 0;
  CModuleResourceScope scope;
  CColorDialog dlg(rgb, 0, this);
  if (dlg.DoModal() == IDOK) {
    const COLORREF chosen = dlg.GetColor();
    // The choice is stored as the nearest colour index, so the text shown afterwards can differ
    // from the exact shade picked. If no index is found, the previous one stays.
    int index = reductionColor;
    if (RgbToNearestAci(GetRValue(chosen), GetGValue(chosen), GetBValue(chosen), index)) reductionColor = index;
    SetModified(TRUE);
  }
  UpdateData(FALSE);
}

BOOL C3806ConfigDlg::OnApply() {
  // Returning FALSE on invalid input keeps the property sheet open and leaves the configuration
  // untouched.
  if (!UpdateData(TRUE)) return FALSE;
  if (C12056Config* config = GetAwConfig()) {
    // Must run before the record is copied over, since it compares the old length with the new
    // one. Changing 4 m to 5 m with a netState of 2 resets it to 0; zero and negative states are
    // left alone, and changes to other fields do not reset it.
    if (record.downpipeLength != config->siphonic.downpipeLength && config->netState > 0) config->netState = 0;
    config->manufacturerZeta = manufacturerZeta;
    config->showReduktion = showReduction;
    config->reduktionColor = reductionColor;
    config->reduktionFaktor = reductionFactor;
    config->siphonic = record;
    // Saved last, so that the drawing receives all the values assigned above.
    config->saveToDrawing();
  }
  return CHelpPropertyPage::OnApply();
}
