// The property dialogs of the tee and the cross tee.
#include "netmodel/TStueckDlg.h"

#include <cmath>

#include <corebase/Units.h>
#include <netcommon/UnitSettings.h>

#include "ModuleText.h"
#include "demand/TemperaturCharts.h"
#include "netmodel/BauteilRecords.h"

BEGIN_MESSAGE_MAP(CTStueckDlg, CBauteilDialog)
ON_BN_CLICKED(CTStueckDlg::IDC_TEMPERATURES, &CTStueckDlg::OnTemperaturen)
END_MESSAGE_MAP()

namespace {
constexpr double kEnteredTolerance = 0.001;
constexpr double kShownScale = 1e6;
// Differences up to this, such as those left by converting a length to the shown unit and back, do
// not mark the length as changed.
constexpr double kRefLengthTolerance = 1e-6;
constexpr double kMaxRefLength = 1000.0;  // m

// The position is the link: label i, kEdits[i], m_zeta[i], m_shown[i] and m_enabled[i] belong
// together. Both dialogs take their labels from the front of this array, so reordering it alone
// would put wrong captions beside the edits.
const wchar_t* const kTeeLabels[] = {L"Abzweig Stromtrennung",    L"Durchgang Stromtrennung",
                                     L"Abzweig Stromvereinigung", L"Durchgang Stromvereinigung",
                                     L"Gegenlauf Stromtrennung",  L"Gegenlauf Stromvereinigung"};

void SetBold(CWnd& dlg, UINT id, bool bold) {
  if (CWnd* w = dlg.GetDlgItem(id)) {
    LOGFONT lf{};
    lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    // A control does not copy the font it is given, so both must outlive every dialog that uses
    // them. Being static, they are created on first use and then shared by all edits of both
    // dialogs.
    static CFont normal, heavy;
    CFont& font = bold ? heavy : normal;
    if (!font.GetSafeHandle()) font.CreateFontIndirect(&lf);
    w->SetFont(&font);
  }
}
}  // namespace

// Moves count zeta values between the controls and the model by way of shown. The three arrays
// must each hold at least count elements in the same order. Bold marks an entered value, and a
// value from the material is read-only.
void ExchangeZetaEdits(CBauteilDialog& dlg, CDataExchange* pDX, const UINT* edits, CZetaWert* values, double* shown,
                       int count) {
  for (int i = 0; i < count; ++i) {
    if (!pDX->m_bSaveAndValidate) {
      // Shown to six decimals: a table value held in single precision reads as written.
      shown[i] = std::round(values[i].getZeta() * kShownScale) / kShownScale;
      if (auto* edit = static_cast<CEdit*>(dlg.GetDlgItem(edits[i])))
        edit->SetReadOnly(values[i].source == CZetaWert::kMaterial ? TRUE : FALSE);
      SetBold(dlg, edits[i], values[i].isEingegeben());
    }
    // The text goes through shown, not straight into the zeta value, so a save can first tell a
    // real change from rounding. An unreadable number makes DDX_Text throw: rows before it are
    // already taken, rows after it stay untouched.
    DDX_Text(pDX, static_cast<int>(edits[i]), shown[i]);
    // Without this test each save would turn all values into entered ones. A stored 1/3 is shown
    // as 0.333333, which differs by far less than the tolerance, so its source is kept.
    if (pDX->m_bSaveAndValidate && std::fabs(shown[i] - values[i].getZeta()) > kEnteredTolerance)
      values[i].setEingegeben(shown[i]);
  }
}

// Same order as kTeeLabels. The cross tee's dialog reads this array too, so its own kValues must
// not exceed the count here.
const UINT CTStueckDlg::kEdits[CTStueckDlg::kValues] = {IDC_DISJUNCT_BRANCH,  IDC_DISJUNCT_TRANSIT,
                                                        IDC_CONJUNCT_BRANCH,  IDC_CONJUNCT_TRANSIT,
                                                        IDC_DISJUNCT_COUNTER, IDC_CONJUNCT_COUNTER};

CTStueckDlg::CTStueckDlg(vxNetBauteil* component, CWnd* parent) : CBauteilDialog(IDD, component, 8014, parent) {
  constexpr int w = 250;
  CDialogTemplate t(IDD, L"Technische Daten", w, 230);
  AddNameRow(t, 7, w);
  t.AutoRadioButton(IDC_MODE_ZETA, L"Zeta-Werte", CRect(7, 24, 120, 34), WS_GROUP)
      .AutoRadioButton(IDC_MODE_REFLENGTH, L"Rohrlängenäquivalent", CRect(124, 24, w - 7, 34));
  // Rows are 16 units apart: the sixth starts at y = 120 and its edit ends at 132, just above the
  // equivalent lengths at 138. A seventh row would overlap them. The label ids are consecutive
  // from IDC_LABEL_FIRST, so that many ids must stay free.
  for (int i = 0; i < kValues; ++i) {
    const int y = 40 + 16 * i;
    t.LText(IDC_LABEL_FIRST + static_cast<UINT>(i), kTeeLabels[i], CRect(14, y + 2, 130, y + 12))
        .EditText(kEdits[i], CRect(134, y, 200, y + 12), WS_BORDER | WS_TABSTOP);
  }
  t.LText(IDC_REF_TRANSIT_LABEL, L"Stromdurchgang", CRect(14, 140, 130, 150))
      .EditText(IDC_REF_TRANSIT, CRect(134, 138, 200, 150), WS_BORDER | WS_TABSTOP)
      .LText(IDC_REF_TRANSIT_UNIT, L"", CRect(204, 140, w - 7, 150), SS_NOTIFY)
      .LText(IDC_REF_BRANCH_LABEL, L"Stromtrennung", CRect(14, 156, 130, 166))
      .EditText(IDC_REF_BRANCH, CRect(134, 154, 200, 166), WS_BORDER | WS_TABSTOP)
      .LText(IDC_REF_BRANCH_UNIT, L"", CRect(204, 156, w - 7, 166), SS_NOTIFY)
      .LText(IDC_TEMPERATURE_TEXT, L"", CRect(14, 172, 130, 182))
      .PushButton(IDC_TEMPERATURES, L"Temperaturen", CRect(134, 170, 200, 184))
      .LText(IDC_HINT,
             L"Zeta-Werte für Abzweig und Durchgang werden bei Stromtrennung den nachfolgenden Teilstrecken "
             L"zugeordnet.",
             CRect(7, 188, w - 7, 204));
  AddButtons(t, w, 210, true);
  SetTemplate(t);
  setNameReadOnly(true);
  setUnitLabels({IDC_REF_TRANSIT_UNIT, IDC_REF_BRANCH_UNIT});
}

BOOL CTStueckDlg::OnInitDialog() {
  CBauteilDialog::OnInitDialog();
  const bool inliner = m_inlinerRun && AreInlinerPipesAllowed();
  if (CWnd* b = GetDlgItem(IDC_TEMPERATURES)) b->ShowWindow(inliner ? SW_SHOW : SW_HIDE);
  // The radio buttons are not part of DoDataExchange, so they are set by hand from m_mode, which
  // must hold its value before the dialog opens.
  CheckDlgButton(IDC_MODE_ZETA, m_mode == 0 ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_MODE_REFLENGTH, m_mode == 1 ? BST_CHECKED : BST_UNCHECKED);
  const bool us = m_mode == 1;
  for (UINT id : {IDC_REF_TRANSIT, IDC_REF_TRANSIT_LABEL, IDC_REF_TRANSIT_UNIT, IDC_REF_BRANCH, IDC_REF_BRANCH_LABEL,
                  IDC_REF_BRANCH_UNIT})
    EnableControls(*this, id, us);
  EnableControls(*this, IDC_MODE_ZETA, !us);
  if (CWnd* hint = GetDlgItem(IDC_HINT)) hint->ShowWindow(us ? SW_HIDE : SW_SHOW);
  for (int i = 0; i < kValues; ++i) {
    // A zeta row is usable only in zeta mode and when its own m_enabled flag is set; in equivalent
    // length mode all rows are off.
    const bool on = !us && m_enabled[static_cast<size_t>(i)];
    EnableControls(*this, kEdits[i], on);
    EnableControls(*this, IDC_LABEL_FIRST + static_cast<UINT>(i), on);
  }
  UpdateData(FALSE);
  return TRUE;
}

void CTStueckDlg::DoDataExchange(CDataExchange* pDX) {
  CBauteilDialog::DoDataExchange(pDX);
  ExchangeZetaEdits(*this, pDX, kEdits, m_zeta.data(), m_shown.data(), kValues);
  vxUnits::ddx(pDX, IDC_REF_TRANSIT, m_refTransit, usLeitungslaenge_m(), IDC_REF_TRANSIT_UNIT, 0.0, kMaxRefLength);
  vxUnits::ddx(pDX, IDC_REF_BRANCH, m_refBranch, usLeitungslaenge_m(), IDC_REF_BRANCH_UNIT, 0.0, kMaxRefLength);
  if (pDX->m_bSaveAndValidate) {
    // The flags are only ever raised here. With a reset length of 2 m, entering 3 and saving marks
    // it as changed, and typing 2 again later does not clear the mark; resetZetaValues does.
    if (std::fabs(m_refTransit - m_resetTransit) > kRefLengthTolerance) m_changedTransit = true;
    if (std::fabs(m_refBranch - m_resetBranch) > kRefLengthTolerance) m_changedBranch = true;
  } else {
    SetBold(*this, IDC_REF_TRANSIT, m_changedTransit);
    SetBold(*this, IDC_REF_BRANCH, m_changedBranch);
    // In equivalent length mode the reset button is on regardless of entries; in zeta mode it
    // needs at least one entered value.
    bool anyEntered = m_mode == 1;
    for (const CZetaWert& z : m_zeta) anyEntered |= z.isEingegeben();
    EnableControls(*this, IDC_ZETA_RESET, anyEntered);
  }
}

// Works on the members only, so the edits show the result at the next load. The lengths go back
// together with their flags, as the next save would otherwise find the old difference and raise
// the flags again.
void CTStueckDlg::resetZetaValues() {
  for (CZetaWert& z : m_zeta) ResetEnteredZeta(z);
  m_refBranch = m_resetBranch;
  m_refTransit = m_resetTransit;
  m_changedBranch = m_changedTransit = false;
}

void CTStueckDlg::OnTemperaturen() {
  // Repeats the condition under which OnInitDialog shows the button, so the chart does not depend
  // on the button's state.
  if (m_inlinerRun && AreInlinerPipesAllowed()) ShowInlinerTemperatur(component());
}

// ---- the cross tee

CTStueckKreuzDlg::CTStueckKreuzDlg(vxNetBauteil* component, CWnd* parent)
    : CBauteilDialog(IDD, component, 8155, parent) {
  constexpr int w = 250;
  CDialogTemplate t(IDD, L"Technische Daten", w, 160);
  AddNameRow(t, 7, w);
  t.GroupBox(IDC_STATIC, L"Zeta Werte", CRect(7, 24, w - 7, 98));
  // Control ids and labels are those of the plain tee, taken from the front of its arrays. The
  // group box ends at 98, which leaves room for four rows: the fourth edit spans 84 to 96.
  for (int i = 0; i < kValues; ++i) {
    const int y = 36 + 16 * i;
    t.LText(CTStueckDlg::IDC_LABEL_FIRST + static_cast<UINT>(i), kTeeLabels[i], CRect(14, y + 2, 130, y + 12))
        .EditText(CTStueckDlg::kEdits[i], CRect(134, y, 200, y + 12), WS_BORDER | WS_TABSTOP);
  }
  t.LText(IDC_TEMPERATURE_TEXT, L"", CRect(14, 104, 130, 114))
      .PushButton(IDC_TEMPERATURES, L"Temperaturen", CRect(134, 102, 200, 116))
      .LText(IDC_STATIC,
             L"Zeta-Werte für Abzweig und Durchgang werden bei Stromtrennung den nachfolgenden Teilstrecken "
             L"zugeordnet.",
             CRect(7, 120, w - 7, 136));
  AddButtons(t, w, 140, true);
  SetTemplate(t);
  setNameReadOnly(true);
}

BOOL CTStueckKreuzDlg::OnInitDialog() {
  CBauteilDialog::OnInitDialog();
  if (CWnd* b = GetDlgItem(IDC_TEMPERATURES)) b->ShowWindow(SW_HIDE);  // a cross tee has no inliner run
  for (int i = 0; i < kValues; ++i)
    EnableControls(*this, CTStueckDlg::IDC_LABEL_FIRST + static_cast<UINT>(i), m_enabled[static_cast<size_t>(i)]);
  UpdateData(FALSE);
  return TRUE;
}

void CTStueckKreuzDlg::DoDataExchange(CDataExchange* pDX) {
  CBauteilDialog::DoDataExchange(pDX);
  ExchangeZetaEdits(*this, pDX, CTStueckDlg::kEdits, m_zeta.data(), m_shown.data(), kValues);
  if (!pDX->m_bSaveAndValidate) {
    // There are no equivalent lengths here, so only an entered zeta value switches the reset
    // button on.
    bool anyEntered = false;
    for (const CZetaWert& z : m_zeta) anyEntered |= z.isEingegeben();
    EnableControls(*this, IDC_ZETA_RESET, anyEntered);
  }
}

void CTStueckKreuzDlg::resetZetaValues() {
  for (CZetaWert& z : m_zeta) ResetEnteredZeta(z);
}
