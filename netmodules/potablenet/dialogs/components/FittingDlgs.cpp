// The property dialogs of the fitting, the wall plate and the manifold.
#include "netmodel/FittingDlgs.h"

#include <cmath>

#include <corebase/Units.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netcommon/UnitSettings.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/UnitFactors.h>

#include "ModuleText.h"
#include "netmodel/TStueckDlg.h"
#include "netmodel/TwDose.h"

namespace {
// These limits go to vxUnits::ddx with members kept in the units noted here, whichever unit the
// edit displays.
constexpr double kMaxPressure = 1e10;     // Pa
constexpr double kMaxKvs = 1000.0;        // m³/h
constexpr double kMaxRefLength = 1000.0;  // m
constexpr double kMaxRadius = 10000.0;    // mm
// Lengths pass through the text of an edit, so they are compared with a margin instead of for
// equality.
constexpr double kRefLengthTolerance = 1e-6;

}  // namespace

// ---- fitting

BEGIN_MESSAGE_MAP(CFormstueckDlg, CBauteilDialog)
ON_BN_CLICKED(CFormstueckDlg::IDC_MODE_ZETA, &CFormstueckDlg::OnModeChanged)
ON_BN_CLICKED(CFormstueckDlg::IDC_MODE_LOSS, &CFormstueckDlg::OnModeChanged)
ON_BN_CLICKED(CFormstueckDlg::IDC_MODE_KVS, &CFormstueckDlg::OnModeChanged)
ON_BN_CLICKED(CFormstueckDlg::IDC_MODE_REFLENGTH, &CFormstueckDlg::OnModeChanged)
END_MESSAGE_MAP()

CFormstueckDlg::CFormstueckDlg(vxNetBauteil* component, bool us, CWnd* parent)
    : CBauteilDialog(IDD, component, 8005, parent), m_us(us) {
  constexpr int w = 240;
  CDialogTemplate t(IDD, L"Technische Daten", w, 150);
  AddNameRow(t, 7, w);
  t.GroupBox(IDC_STATIC, L"Einstellung Druckverlust", CRect(7, 24, w - 7, 110))
      .AutoRadioButton(IDC_MODE_ZETA, L"Zeta-Wert", CRect(14, 36, 110, 46), WS_GROUP)
      .EditText(IDC_ZETA, CRect(120, 34, 180, 46), WS_BORDER | WS_TABSTOP)
      .AutoRadioButton(IDC_MODE_LOSS, L"Druckverlust", CRect(14, 54, 110, 64))
      .EditText(IDC_LOSS, CRect(120, 52, 180, 64), WS_BORDER | WS_TABSTOP)
      .LText(IDC_LOSS_UNIT, L"mbar", CRect(184, 54, w - 14, 64), SS_NOTIFY)
      .AutoRadioButton(IDC_MODE_KVS, L"kvs-Wert", CRect(14, 72, 110, 82))
      .EditText(IDC_KVS, CRect(120, 70, 180, 82), WS_BORDER | WS_TABSTOP)
      .LText(IDC_KVS_UNIT, L"m³/h", CRect(184, 72, w - 14, 82), SS_NOTIFY)
      .AutoRadioButton(IDC_MODE_REFLENGTH, L"Rohrlängenäquivalent", CRect(14, 90, 110, 100))
      .EditText(IDC_REFLENGTH, CRect(120, 88, 180, 100), WS_BORDER | WS_TABSTOP)
      .LText(IDC_REFLENGTH_UNIT, L"m", CRect(184, 90, w - 14, 100), SS_NOTIFY);
  AddButtons(t, w, 125, true);
  SetTemplate(t);
  setNameReadOnly(true);
  setUnitLabels({IDC_LOSS_UNIT, IDC_KVS_UNIT, IDC_REFLENGTH_UNIT});
}

BOOL CFormstueckDlg::OnInitDialog() {
  CBauteilDialog::OnInitDialog();
  // The first write of the members also sets which edits are enabled, so it runs once the controls
  // exist.
  refreshControls();
  return TRUE;
}

void CFormstueckDlg::DoDataExchange(CDataExchange* pDX) {
  CBauteilDialog::DoDataExchange(pDX);
  // The position in this array is the value of m_index: 0 zeta, 1 pressure loss, 2 kvs, 3
  // equivalent pipe length. refreshControls() tests the same numbers, so the order must not change
  // on its own.
  static const UINT kRadios[] = {IDC_MODE_ZETA, IDC_MODE_LOSS, IDC_MODE_KVS, IDC_MODE_REFLENGTH};
  if (pDX->m_bSaveAndValidate) {
    // If no button is checked, m_index keeps its previous value.
    for (int i = 0; i < 4; ++i)
      if (IsDlgButtonChecked(kRadios[i]) == BST_CHECKED) m_index = i;
  } else {
    for (int i = 0; i < 4; ++i) CheckDlgButton(kRadios[i], i == m_index ? BST_CHECKED : BST_UNCHECKED);
  }
  const UINT zetaEdit = IDC_ZETA;
  // The helper takes arrays and a count, so the single zeta value is passed by address with a
  // count of 1.
  ExchangeZetaEdits(*this, pDX, &zetaEdit, &m_zeta, &m_shownZeta, 1);
  vxUnits::ddx(pDX, IDC_LOSS, m_pressureLoss, usDruckVerlust_Pa(), IDC_LOSS_UNIT, 0.0, kMaxPressure);
  vxUnits::ddx(pDX, IDC_KVS, m_kvs, usDurchflusskoeffizient_m3h(), IDC_KVS_UNIT, 0.0, kMaxKvs);
  vxUnits::ddx(pDX, IDC_REFLENGTH, m_refLength, usLeitungslaenge_m(), IDC_REFLENGTH_UNIT, 0.0, kMaxRefLength);
  // A length differing from m_resetRefLength marks the fitting as changed: against 1.0 m, an entry
  // of 1.5 m sets the flag. Typing the old length again does not clear it; resetZetaValues() does.
  if (pDX->m_bSaveAndValidate && std::fabs(m_refLength - m_resetRefLength) > kRefLengthTolerance) m_changed = true;
}

void CFormstueckDlg::refreshControls() {
  // The members go to the controls first, then the edits are enabled to suit m_index. The index
  // must be up to date before this call.
  UpdateData(FALSE);
  bool zeta = true, loss = true, kvs = true, ref = false;
  // With m_us set, only the pressure loss and the equivalent length can be used. Index 1 leaves
  // just the loss open, index 3 just the length, and any other index both.
  if (m_us) {
    zeta = kvs = false;
    loss = ref = true;
    if (m_index == 1) ref = false;
    if (m_index == 3) loss = false;
  } else {
    // Without m_us, the chosen mode leaves its own edit open and closes the other two. The
    // equivalent length stays closed, because ref starts as false.
    if (m_index == 0) loss = kvs = false;
    if (m_index == 1) zeta = kvs = false;
    if (m_index == 2) zeta = loss = false;
  }
  // Mode buttons that do not belong to the variant are disabled too, so the user cannot switch to
  // a mode whose edit stays closed.
  if (m_us) {
    EnableControls(*this, IDC_MODE_ZETA, false);
    EnableControls(*this, IDC_MODE_KVS, false);
  } else {
    EnableControls(*this, IDC_MODE_REFLENGTH, false);
  }
  EnableControls(*this, IDC_ZETA, zeta);
  // Each unit label follows its edit, so a value and its unit are greyed together.
  for (UINT id : {IDC_LOSS, IDC_LOSS_UNIT}) EnableControls(*this, id, loss);
  for (UINT id : {IDC_KVS, IDC_KVS_UNIT}) EnableControls(*this, id, kvs);
  for (UINT id : {IDC_REFLENGTH, IDC_REFLENGTH_UNIT}) EnableControls(*this, id, ref);
}

void CFormstueckDlg::OnModeChanged() { takeAndRefresh(); }

// Returns the loss settings to their starting values but leaves m_index alone, so the chosen mode
// stays. It changes only members; the controls show the result after the next write.
void CFormstueckDlg::resetZetaValues() {
  ResetEnteredZeta(m_zeta);
  m_changed = false;
  m_pressureLoss = 0.0;
  // The length goes back to the value that DoDataExchange() compares it with, so the reset itself
  // does not count as a change.
  m_refLength = m_resetRefLength;
  m_kvs = 0.0;
}

// ---- wall plate

BEGIN_MESSAGE_MAP(CDoseDlg, CBauteilDialog)
ON_CBN_SELENDOK(CDoseDlg::IDC_EINBAUART, &CDoseDlg::OnEinbauart)
END_MESSAGE_MAP()

CDoseDlg::CDoseDlg(vxNetBauteil* component, CWnd* parent) : CBauteilDialog(IDD, component, 8003, parent) {
  constexpr int w = 220;
  CDialogTemplate t(IDD, L"Technische Daten", w, 130);
  AddNameRow(t, 7, w);
  t.LText(IDC_STATIC, L"Einbauart", CRect(7, 28, 60, 38))
      .ComboBox(IDC_EINBAUART, CRect(62, 26, w - 7, 90))
      .GroupBox(IDC_STATIC, L"Widerstandsbeiwerte", CRect(7, 44, w - 7, 90))
      .LText(IDC_STATIC, L"Zeta-Wert Abgang", CRect(14, 58, 110, 68))
      .EditText(IDC_BRANCH, CRect(120, 56, 180, 68), WS_BORDER | WS_TABSTOP)
      .LText(IDC_STATIC, L"Zeta-Wert Durchgang", CRect(14, 74, 110, 84))
      .EditText(IDC_TRANSIT, CRect(120, 72, 180, 84), WS_BORDER | WS_TABSTOP);
  AddButtons(t, w, 105, true);
  SetTemplate(t);
  setNameReadOnly(true);
}

BOOL CDoseDlg::OnInitDialog() {
  CBauteilDialog::OnInitDialog();
  auto* plate = static_cast<TwDose*>(component());
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_EINBAUART));
  // The combo index is compared with and stored as einbauartIndex, so the entries must stay in the
  // order of GetEinbauarten().
  for (const Einbauart& type : GetEinbauarten()) combo->AddString(type.first);
  // Kept for OnCancel(), because OnEinbauart() changes the wall plate while the dialog is still
  // open.
  m_startIndex = plate->einbauartIndex;
  // An index outside the list shows the first entry, but the wall plate keeps its own index. With
  // -1 stored, picking the first entry therefore still counts as a change from -1 to 0.
  combo->SetCurSel(m_startIndex >= 0 && m_startIndex < combo->GetCount() ? m_startIndex : 0);
  return TRUE;
}

void CDoseDlg::DoDataExchange(CDataExchange* pDX) {
  CBauteilDialog::DoDataExchange(pDX);
  static const UINT kEdits[] = {IDC_BRANCH, IDC_TRANSIT};
  // ExchangeZetaEdits() needs the values side by side in an array, so the two members are copied
  // in and copied back afterwards. The order must match kEdits: branch first, then transit.
  CZetaWert values[2] = {m_branch, m_transit};
  ExchangeZetaEdits(*this, pDX, kEdits, values, m_shown, 2);
  m_branch = values[0];
  m_transit = values[1];
  // Resetting is offered only while at least one value was entered by hand. This is updated on
  // writing, when the members are what the dialog shows.
  if (!pDX->m_bSaveAndValidate)
    EnableControls(*this, IDC_ZETA_RESET, m_branch.isEingegeben() || m_transit.isEingegeben());
}

// Both values are reset together, since the dialog has one reset button for the pair.
void CDoseDlg::resetZetaValues() {
  ResetEnteredZeta(m_branch);
  ResetEnteredZeta(m_transit);
}

void CDoseDlg::OnEinbauart() {
  // Takes the zeta edits into the members first and goes no further if one of them is rejected.
  if (!UpdateData(TRUE)) return;
  auto* plate = static_cast<TwDose*>(component());
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_EINBAUART));
  const int16_t chosen = static_cast<int16_t>(combo->GetCurSel());
  // CBN_SELENDOK also arrives when the user picks the entry already selected, so an unchanged
  // index is not written again.
  if (chosen != plate->einbauartIndex) {
    const int16_t old = plate->einbauartIndex;
    // The index is set before the call because schreibeEinbauart() gets no argument and works from
    // the wall plate itself.
    plate->einbauartIndex = chosen;
    // If writing fails, the wall plate and the combo both return to the old index, so the dialog
    // does not show a type that was not stored.
    if (!plate->schreibeEinbauart()) {
      plate->einbauartIndex = old;
      combo->SetCurSel(old);
    }
  }
  if (CADWrapper* cad = CadInterface::Get()) cad->updateDisplay();
}

void CDoseDlg::OnCancel() {
  auto* plate = static_cast<TwDose*>(component());
  // The type is already written at this point, so cancelling has to write the starting index back.
  // Without a change the drawing is not touched.
  if (plate && plate->einbauartIndex != m_startIndex) {
    plate->einbauartIndex = m_startIndex;
    plate->schreibeEinbauart();
  }
  CBauteilDialog::OnCancel();
}

// ---- manifold

CVerteilerDlg::CVerteilerDlg(vxNetBauteil* component, CWnd* parent) : CBauteilDialog(IDD, component, 8017, parent) {
  constexpr int w = 240;
  CDialogTemplate t(IDD, L"Technische Daten", w, 150);
  AddNameRow(t, 7, w);
  t.LText(IDC_STATIC, L"Zeta am Verteilereintritt", CRect(7, 28, 120, 38))
      .EditText(IDC_ZETA_EIN, CRect(124, 26, 180, 38), WS_BORDER | WS_TABSTOP)
      .LText(IDC_STATIC, L"Zeta am Verteileraustritt", CRect(7, 44, 120, 54))
      .EditText(IDC_ZETA_AUS, CRect(124, 42, 180, 54), WS_BORDER | WS_TABSTOP)
      .LText(IDC_STATIC, L"Suchradius", CRect(7, 60, 120, 70))
      .EditText(IDC_RADIUS, CRect(124, 58, 180, 70), WS_BORDER | WS_TABSTOP)
      .LText(IDC_RADIUS_UNIT, L"mm", CRect(184, 60, w - 7, 70), SS_NOTIFY)
      .LText(IDC_STATIC, L"In diesem Suchbereich werden zwei Einzelverteiler zu einem Doppelverteiler zusammengefaßt.",
             CRect(7, 74, w - 7, 90))
      .LText(IDC_STATIC, L"Zeta-Werte für den Verteileraustritt werden den nachfolgenden Teilstrecken zugeschlagen.",
             CRect(7, 94, w - 7, 110));
  AddButtons(t, w, 125, true);
  SetTemplate(t);
  setUnitLabels({IDC_RADIUS_UNIT});
}

void CVerteilerDlg::DoDataExchange(CDataExchange* pDX) {
  CBauteilDialog::DoDataExchange(pDX);
  static const UINT kEdits[] = {IDC_ZETA_EIN, IDC_ZETA_AUS};
  // Copied to an array and back for ExchangeZetaEdits(), with inlet and outlet in the same order
  // as in kEdits.
  CZetaWert values[2] = {m_zetaEin, m_zetaAus};
  ExchangeZetaEdits(*this, pDX, kEdits, values, m_shown, 2);
  m_zetaEin = values[0];
  m_zetaAus = values[1];
  // The search radius is a plain length in mm and is not touched by the zeta reset.
  vxUnits::ddx(pDX, IDC_RADIUS, m_radius, usSuchradius_mm(), IDC_RADIUS_UNIT, 0.0, kMaxRadius);
  if (!pDX->m_bSaveAndValidate)
    EnableControls(*this, IDC_ZETA_RESET, m_zetaEin.isEingegeben() || m_zetaAus.isEingegeben());
}

// The search radius keeps its value here, as only the two zeta values belong to the reset.
void CVerteilerDlg::resetZetaValues() {
  ResetEnteredZeta(m_zetaEin);
  ResetEnteredZeta(m_zetaAus);
}

// ---- sub-network inlet

// ---- circulation inlet

CZStrangeingangDlg::CZStrangeingangDlg(vxNetBauteil* component, CWnd* parent)
    : CBauteilDialog(IDD, component, 8150, parent) {
  constexpr int w = 240;
  CDialogTemplate t(IDD, L"Technische Daten", w, 100);
  AddNameRow(t, 7, w);
  t.LText(IDC_STATIC, L"Zirkulationsmassenstrom", CRect(14, 30, 118, 40))
      .LText(IDC_MASSENSTROM, L"", CRect(120, 30, 180, 40))
      .LText(IDC_MASSENSTROM_UNIT, L"", CRect(184, 30, w - 14, 40))
      .GroupBox(IDC_STATIC, L"Anlagenname", CRect(7, 46, w - 7, 72))
      .EditText(IDC_SYSTEMNAME, CRect(14, 56, w - 14, 68), ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP);
  AddButtons(t, w, 78, false);
  SetTemplate(t);
}

BOOL CZStrangeingangDlg::OnInitDialog() {
  CBauteilDialog::OnInitDialog();
  // The flow in kg/h, as the unit label says.
  CString text;
  // The factor turns a flow per second into one per hour: 0.05 kg/s is shown as 180.00. The text
  // is set once, because the flow is not part of DoDataExchange().
  text.Format(L"%6.2f", m_massFlow * units::kSecondsPerHour);
  SetDlgItemText(IDC_MASSENSTROM, text);
  SetDlgItemText(IDC_MASSENSTROM_UNIT, L"kg/h");
  return TRUE;
}

void CZStrangeingangDlg::DoDataExchange(CDataExchange* pDX) {
  CBauteilDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_SYSTEMNAME, m_systemName);
  // MFC expects a DDV call directly after the DDX call of the same control, so nothing may come
  // between these two. It limits the name to 127 characters.
  DDV_MaxChars(pDX, m_systemName, 127);
}

BEGIN_MESSAGE_MAP(CStrangeingangDlg, CBauteilDialog)
ON_BN_CLICKED(CStrangeingangDlg::IDC_BERECHNEN, &CStrangeingangDlg::OnRadio)
ON_BN_CLICKED(CStrangeingangDlg::IDC_VORGABE, &CStrangeingangDlg::OnRadio)
END_MESSAGE_MAP()

namespace {
// These three arrays run in parallel with m_flows: the same index gives the edit, the unit label,
// the caption and the value of one flow. A new entry needs a place in all of them and a higher
// loop count.
const UINT kInletFlowEdits[] = {CStrangeingangDlg::IDC_SUMME_KALT, CStrangeingangDlg::IDC_SUMME_WARM,
                                CStrangeingangDlg::IDC_DAUER_KALT, CStrangeingangDlg::IDC_DAUER_WARM,
                                CStrangeingangDlg::IDC_SPITZE};
// The same numbers appear again in setUnitLabels() and in OnInitDialog(), and have to be changed
// there as well.
const UINT kInletFlowUnits[] = {30454, 30455, 30518, 30519, 30520};
const wchar_t* const kInletFlowTexts[] = {L"Summendurchfluss Kalt", L"Summendurchfluss Warm", L"Dauerdurchfluss Kalt",
                                          L"Dauerdurchfluss Warm", L"Spitzendurchfluss"};
}  // namespace

CStrangeingangDlg::CStrangeingangDlg(vxNetBauteil* component, CWnd* parent)
    : CBauteilDialog(IDD, component, 8012, parent) {
  constexpr int w = 240;
  CDialogTemplate t(IDD, L"Technische Daten", w, 220);
  AddNameRow(t, 7, w);
  t.GroupBox(IDC_STATIC, L"Einstellungen", CRect(7, 24, w - 7, 66))
      .AutoRadioButton(IDC_BERECHNEN, L"Berechnen", CRect(14, 36, 110, 46), WS_GROUP)
      .AutoRadioButton(IDC_VORGABE, L"Druckvorgabe", CRect(14, 50, 110, 60))
      .EditText(IDC_DRUCK, CRect(120, 48, 180, 60), WS_BORDER | WS_TABSTOP)
      .LText(IDC_DRUCK_UNIT, L"", CRect(184, 50, w - 14, 60), SS_NOTIFY)
      .GroupBox(IDC_STATIC, L"Daten", CRect(7, 70, w - 7, 160));
  for (int i = 0; i < 5; ++i) {
    // The rows are 15 units apart: the first starts at 82 and the fifth at 142. That one ends at
    // 154, still inside the group box, which ends at 160.
    const int y = 82 + 15 * i;
    // The captions of the two sum rows get the ids 30452 and 30453 so that OnInitDialog() can find
    // and hide them. The other captions share IDC_STATIC, which cannot pick out a single control.
    t.LText(i < 2 ? 30452u + static_cast<UINT>(i) : static_cast<UINT>(IDC_STATIC), kInletFlowTexts[i],
            CRect(14, y + 2, 118, y + 12))
        .EditText(kInletFlowEdits[i], CRect(120, y, 180, y + 12), WS_BORDER | ES_READONLY)
        .LText(kInletFlowUnits[i], L"", CRect(184, y + 2, w - 14, y + 12), SS_NOTIFY);
  }
  t.GroupBox(IDC_STATIC, L"Anlagenname", CRect(7, 164, w - 7, 190))
      .EditText(IDC_SYSTEMNAME, CRect(14, 174, w - 14, 186), ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP);
  AddButtons(t, w, 198, false);
  SetTemplate(t);
  setUnitLabels({IDC_DRUCK_UNIT, 30454, 30455, 30518, 30519, 30520});
}

BOOL CStrangeingangDlg::OnInitDialog() {
  CBauteilDialog::OnInitDialog();
  // Hides both sum rows completely: the two edits, their captions and their unit labels. The rows
  // below keep their places.
  if (m_hideSums)
    for (UINT id :
         {static_cast<UINT>(IDC_SUMME_KALT), static_cast<UINT>(IDC_SUMME_WARM), 30452u, 30453u, 30454u, 30455u})
      if (CWnd* c = GetDlgItem(id)) c->ShowWindow(SW_HIDE);
  refreshControls();
  return TRUE;
}

void CStrangeingangDlg::DoDataExchange(CDataExchange* pDX) {
  CBauteilDialog::DoDataExchange(pDX);
  if (pDX->m_bSaveAndValidate) {
    // 0 is the preset and 1 the calculated pressure, the reverse of the order of the buttons. The
    // mode is read before the pressure because the code below depends on it.
    m_modus = IsDlgButtonChecked(IDC_VORGABE) == BST_CHECKED ? 0 : 1;
  } else {
    CheckDlgButton(IDC_BERECHNEN, m_modus != 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_VORGABE, m_modus == 0 ? BST_CHECKED : BST_UNCHECKED);
    // One edit serves both pressures. Before it is written, m_druck gets the dialog's own preset
    // in mode 0 and the section's pressure otherwise.
    m_druck = m_modus == 0 ? m_ownDruck : m_sectionDruck;
  }
  // The range reaches below zero, so a negative pressure gets through here and the sign check is
  // left to OnOK().
  vxUnits::ddx(pDX, IDC_DRUCK, m_druck, usVersorgungsDruck_Pa(), IDC_DRUCK_UNIT, -kMaxPressure, kMaxPressure);
  // Only mode 0 stores the edit's value as the preset, so the section's pressure shown in the
  // other mode does not replace m_ownDruck.
  if (pDX->m_bSaveAndValidate && m_modus == 0) m_ownDruck = m_druck;
  // The flows are shown, never read back.
  if (!pDX->m_bSaveAndValidate)
    for (int i = 0; i < 5; ++i)
      vxUnits::ddx(pDX, static_cast<int>(kInletFlowEdits[i]), m_flows[i], usVolumenStrom_ls(),
                   static_cast<int>(kInletFlowUnits[i]), 0.0, 1e10);
  DDX_Text(pDX, IDC_SYSTEMNAME, m_systemName);
  DDV_MaxChars(pDX, m_systemName, 127);
}

void CStrangeingangDlg::refreshControls() {
  UpdateData(FALSE);
  // Without m_pressureControls the whole pressure choice is locked. With it, the edit opens only
  // for the preset, since the calculated pressure is there to be read.
  for (UINT id : {IDC_BERECHNEN, IDC_VORGABE, IDC_DRUCK_UNIT}) EnableControls(*this, id, m_pressureControls);
  EnableControls(*this, IDC_DRUCK, m_pressureControls && m_modus == 0);
}

void CStrangeingangDlg::OnRadio() { takeAndRefresh(); }

void CStrangeingangDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  // The check uses m_ownDruck, which UpdateData() has just filled from the edit in this mode. A
  // negative calculated pressure does not stop the user from closing the dialog.
  if (m_modus == 0 && m_ownDruck < 0.0) {
    CString text;
    text.Format(Translate(L"Versorgungsdruck kleiner 0 %s nicht zulässig !"),
                static_cast<const wchar_t*>(vxUnits::getUnitLabel(usVersorgungsDruck_Pa())));
    ShowModuleMessageBox(text, MB_OK | MB_ICONINFORMATION);
    if (auto* edit = static_cast<CEdit*>(GetDlgItem(IDC_DRUCK))) {
      // Selects the rejected value so that the next input replaces it, and the dialog stays open.
      edit->SetFocus();
      edit->SetSel(0, -1);
    }
    return;
  }
  // The members were filled by the UpdateData() call above, so the dialog can end without another
  // exchange.
  EndDialog(IDOK);
}
