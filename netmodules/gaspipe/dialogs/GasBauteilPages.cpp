// The calculation pages of the cross tee, the appliance, the pressure regulator, the sub-network
// start, the main shut-off device and the pipe, and their transfer from and to the component.
#include <algorithm>
#include <cmath>

#include <afx/ui/controls.h>
#include <corebase/BetaCode.h>
#include <memory>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/DrawingInteractionGuard.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/vxDbXDataFiler.h>

#include "gaspipe/GasBauteilDialogs.h"
#include "gaspipe/GasEntry.h"
#include "gaspipe/GasNetUtils.h"
#include "netmodel/vxGasArmaturen.h"
#include "netmodel/vxGasBauteile.h"
#include "netmodel/vxGasNetContainer.h"
#include "netmodel/vxGasTeilnetz.h"
#include "netmodel/vxGasTeilstrecke.h"
#include "netmodel/vxNetClassRegistry.h"
#include "netmodel/vxNetContainer.h"

namespace {

bool Oevgw() { return GetGasProcedure() == kGasOevgw; }

// Ids without a control are skipped, since GetDlgItem returns null for them. The cast is
// unchecked, so the id must belong to an edit field.
void SetReadOnly(CWnd* page, UINT id, bool readOnly) {
  if (auto* edit = static_cast<CEdit*>(page->GetDlgItem(id))) edit->SetReadOnly(readOnly ? TRUE : FALSE);
}

// Pressures in mbar: 0 … 5000, 0 … 500000 under the switch ZIMBROKENT.
void ExchangePressure(CDataExchange* pDX, UINT id, double& mbar) {
  // DDX has to come directly before its DDV: on a failed check MFC puts the focus back into the
  // control that was exchanged last.
  DDX_Text(pDX, id, mbar);
  DDV_MinMaxDouble(pDX, mbar, 0.0, BetaCode::Check(L"ZIMBROKENT") ? 500000.0 : 5000.0);
}

// The label is a translation key and the flow gets two decimals, so 12.5 under "Streckenbelastung"
// gives "Streckenbelastung: 12.50 m³/h" when the key is left untranslated.
CString FlowLine(const wchar_t* label, double flow) {
  CString line;
  line.Format(L"%s: %.2f %s", ModuleTranslate(label).GetString(), flow, L"m³/h");
  return line;
}

bool Differs(double a, double b) { return std::fabs(a - b) > 1e-9 * std::max(1.0, std::fabs(b)); }
// The scale is the power of ten of the wanted decimals: 100 keeps two, so 2.3456 becomes 2.35, and
// 1000 keeps three, giving 2.346.
double Round(double v, double scale) { return std::round(v * scale) / scale; }

// A captured network has its components and installations.
bool NetworkCaptured() {
  // A missing container counts as not captured, so the pages then show the placeholder in place of
  // a designation and lock that field.
  const vxGasNetContainer* net = GetGasNetContainer();
  return net && net->getNetState() > 1;
}

// The section load (m³/h) of the component's section.
double SectionLoad(const vxNetBauteil& component) {
  // A component without a section, or whose section is not a gas section, yields 0, and the
  // regulator page then shows a load of 0.00.
  const auto* section = dynamic_cast<const vxGasTeilstrecke*>(component.getTeilstrecke());
  return section ? section->getLoadSum(3) : 0.0;
}

// The records of a component: its data, connections and material.
vxFilerTypeArray MainKinds() {
  // OnConnect uses this one set both to create a start from its drawing element and to save it, so
  // what is read and what is written stay matched.
  vxFilerTypeArray kinds;
  for (Vexaro::FilerType k : {Vexaro::ftBauteil, Vexaro::ftAnschluss, Vexaro::ftMaterial}) kinds.Add(k);
  return kinds;
}

// Placeholder shown as designation while the network is not captured. It must not reach the
// component as a name; DoDataExchange and TakeGasCalculationPage both test m_captured for that
// reason.
const wchar_t* const kNotCaptured = L"Anlage muss erst erfasst werden";

}  // namespace

// ---- cross tee

GasDoppelabzweigBerechnungDialog::GasDoppelabzweigBerechnungDialog(CWnd* parent) : vxBauteilSubDialog(IDD, parent) {
  // The position in this list is the zeta index used throughout: kLabelIds, kZetaIds, m_zeta and
  // the component's getZeta and setZeta run in the same order. Reordering one of them alone would
  // put values under the wrong label.
  static const wchar_t* const kLabels[] = {L"Trennung Durchgang", L"Trennung Abzweig 1,2", L"Vereinigung Durchgang",
                                           L"Vereinigung Abzweig 1,2"};
  CDialogTemplate t(IDD, L"", 236, 96, WS_CHILD);
  for (int i = 0; i < 4; ++i) {
    // Rows are 14 units apart, so y runs 4, 18, 32, 46. The last field ends at 58, just above the
    // hint at 62.
    const int y = 4 + 14 * i;
    t.LText(kLabelIds[i], kLabels[i], CRect(4, y + 2, 110, y + 12))
        .EditText(kZetaIds[i], CRect(112, y, 160, y + 12), ES_AUTOHSCROLL);
  }
  t.LText(IDC_HINT, L"Hinweis:\nZeta-Werte für Abzweig und Durchgang werden den nachfolgenden Teilstrecken zugeordnet.",
          CRect(4, 62, 232, 90));
  SetTemplate(t);
}

BOOL GasDoppelabzweigBerechnungDialog::OnInitDialog() {
  InitPage(0x23340000);
  const bool oevgw = Oevgw();
  // Under the ÖVGW procedure the zetas are for display: the fields are locked here, the range
  // check is dropped in DoDataExchange, and TakeGasCalculationPage returns before writing. The
  // three places have to agree.
  for (UINT id : kZetaIds) SetReadOnly(this, id, oevgw);
  if (oevgw) ShowWindows({IDC_HINT}, SW_HIDE);
  // Separating enables the two "Trennung" labels, joining the two "Vereinigung" labels.
  if (m_situation == 0 || m_situation == 1)
    for (int i = 0; i < 4; ++i) EnableWindows({kLabelIds[i]}, (i < 2) == (m_situation == 0));
  // Fills the fields from the members that CreateGasCalculationPage set before the window existed.
  UpdateData(FALSE);
  return TRUE;
}

void GasDoppelabzweigBerechnungDialog::DoDataExchange(CDataExchange* pDX) {
  vxBauteilSubDialog::DoDataExchange(pDX);
  for (int i = 0; i < 4; ++i) {
    DDX_Text(pDX, kZetaIds[i], m_zeta[i]);
    // The range applies where the user can type. A locked field is not checked, so a value from
    // the component outside 0 to 1000 cannot block the page under ÖVGW.
    if (!Oevgw()) DDV_MinMaxDouble(pDX, m_zeta[i], 0.0, 1000.0);
  }
}

// ---- pages with a nominal size

BEGIN_MESSAGE_MAP(GasDnPage, vxBauteilSubDialog)
ON_CBN_SELCHANGE(GasDnPage::IDC_DN, &GasDnPage::OnDnChosen)
END_MESSAGE_MAP()

void GasDnPage::InitDnCombo() {
  // Fills the list, then selects the entry whose text is exactly "DN" plus the size, such as "DN
  // 25". The text format must therefore match what FillFixedDnCombo inserts.
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_DN));
  if (!combo) return;
  FillFixedDnCombo(*combo);
  CString wanted;
  wanted.Format(L"DN %d", m_dn);
  int chosen = combo->FindStringExact(-1, wanted);
  // With no matching entry, as for m_dn = -1, the first entry is selected and m_dn becomes -1, the
  // page's value for "no size of its own". The selection set here sends no CBN_SELCHANGE, hence
  // the explicit assignment that follows.
  combo->SetCurSel(chosen >= 0 ? chosen : 0);
  if (chosen < 0) m_dn = -1;
}

void GasDnPage::OnDnChosen() {
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_DN));
  // The size is taken from the item data, not parsed from the text. This handler keeps m_dn
  // current on its own; the DN combo takes no part in the DoDataExchange of the derived pages, so
  // UpdateData neither reads nor restores it.
  if (combo && combo->GetCurSel() >= 0) m_dn = int(combo->GetItemData(combo->GetCurSel()));
}

// ---- appliance

GasApparatBerechnungDialog::GasApparatBerechnungDialog(CWnd* parent) : GasDnPage(IDD, parent) {
  // The rectangle of the combo box includes its opened list, which is why it reaches down to 100
  // although the closed box is one line high.
  CDialogTemplate t(IDD, L"", 236, 110, WS_CHILD);
  t.LText(0, L"Zeta", CRect(4, 6, 60, 16))
      .EditText(IDC_ZETA, CRect(62, 4, 110, 16), ES_AUTOHSCROLL)
      .LText(0, L"Nennweite", CRect(120, 6, 160, 16))
      .ComboBox(IDC_DN, CRect(162, 4, 232, 100))
      .GroupBox(0, L"Druckverlust Luftvolumenstrom", CRect(4, 22, 232, 60))
      .LText(0, L"Volumenstrom [m³/h]", CRect(8, 34, 100, 44))
      .EditText(IDC_AIR_FLOW, CRect(102, 32, 160, 44), ES_AUTOHSCROLL)
      .LText(0, L"Druckverlust [Pa]", CRect(8, 48, 100, 58))
      .EditText(IDC_AIR_LOSS, CRect(102, 46, 160, 58), ES_AUTOHSCROLL)
      .GroupBox(0, L"Druckverlust Gasvolumenstrom", CRect(4, 64, 232, 102))
      .LText(0, L"Volumenstrom [m³/h]", CRect(8, 76, 100, 86))
      .EditText(IDC_GAS_FLOW, CRect(102, 74, 160, 86), ES_AUTOHSCROLL)
      .LText(0, L"Druckverlust [Pa]", CRect(8, 90, 100, 100))
      .EditText(IDC_GAS_LOSS, CRect(102, 88, 160, 100), ES_AUTOHSCROLL);
  SetTemplate(t);
}

BOOL GasApparatBerechnungDialog::OnInitDialog() {
  InitPage(0x23320000);
  // The message map of GasDnPage is inherited, so the page needs no handler of its own for the
  // size, just this call once the controls exist.
  InitDnCombo();
  UpdateData(FALSE);
  return TRUE;
}

void GasApparatBerechnungDialog::DoDataExchange(CDataExchange* pDX) {
  vxBauteilSubDialog::DoDataExchange(pDX);
  // The appliance's zeta is always editable and always checked.
  DDX_Text(pDX, IDC_ZETA, m_zeta);
  // A failed check during saving shows a message and aborts the exchange by an exception.
  // UpdateData then returns FALSE, and the fields further down are not read, while those above
  // already hold their new values.
  DDV_MinMaxDouble(pDX, m_zeta, 0.0, 1000.0);
  DDX_Text(pDX, IDC_AIR_FLOW, m_airFlow);
  DDV_MinMaxDouble(pDX, m_airFlow, 0.0, 100000.0);
  DDX_Text(pDX, IDC_AIR_LOSS, m_airLoss);
  DDV_MinMaxDouble(pDX, m_airLoss, 0.0, 1000.0);
  DDX_Text(pDX, IDC_GAS_FLOW, m_gasFlow);
  DDV_MinMaxDouble(pDX, m_gasFlow, 0.0, 100000.0);
  DDX_Text(pDX, IDC_GAS_LOSS, m_gasLoss);
  DDV_MinMaxDouble(pDX, m_gasLoss, 0.0, 1000.0);
}

// ---- pressure regulator

GasDruckreglerBerechnungDialog::GasDruckreglerBerechnungDialog(CWnd* parent) : GasDnPage(IDD, parent) {
  CDialogTemplate t(IDD, L"", 236, 100, WS_CHILD);
  // The three lines with an empty text are filled in OnInitDialog, as they depend on the
  // regulator's subtype and on the flows.
  t.LText(0, L"Druck am Reglerausgang", CRect(4, 6, 110, 16))
      .EditText(IDC_OUTLET, CRect(112, 4, 160, 16), ES_AUTOHSCROLL)
      .LText(0, L"mbar", CRect(164, 6, 190, 16))
      .LText(0, L"Mindestdruckdifferenz", CRect(4, 22, 110, 32))
      .EditText(IDC_DIFFERENCE, CRect(112, 20, 160, 32), ES_AUTOHSCROLL)
      .LText(0, L"mbar", CRect(164, 22, 190, 32))
      .LText(0, L"Nennweite", CRect(4, 38, 110, 48))
      .ComboBox(IDC_DN, CRect(112, 36, 200, 120))
      .GroupBox(0, L"kombiniert mit GS nach VP 200", CRect(4, 52, 232, 80))
      .LText(IDC_NOMINAL_FLOW, L"", CRect(8, 62, 228, 70))
      .LText(IDC_MONITOR, L"", CRect(8, 70, 228, 78))
      .LText(IDC_LOAD, L"", CRect(4, 84, 232, 94));
  SetTemplate(t);
}

BOOL GasDruckreglerBerechnungDialog::OnInitDialog() {
  InitPage(0x23350000);
  InitDnCombo();
  // A regulator with monitor shows its nominal flow, or "nicht definiert" when the flow is 0 or
  // less. The other subtypes have the flow line cleared and the monitor line says that no GS is
  // contained.
  if (m_subtype == vxGasDruckregler::kWithMonitor) {
    SetDlgItemText(IDC_NOMINAL_FLOW, m_nominalFlow > 0.0 ? FlowLine(L"Nennvolumenstrom", m_nominalFlow)
                                                         : ModuleTranslate(L"Nennvolumenstrom") + L": " +
                                                               ModuleTranslate(L"nicht definiert"));
    SetDlgItemText(IDC_MONITOR, ModuleTranslate(L"GS Typ M, Schließfaktor 1.8"));
  } else {
    SetDlgItemText(IDC_NOMINAL_FLOW, L"");
    SetDlgItemText(IDC_MONITOR, ModuleTranslate(L"kein GS enthalten"));
  }
  // Information only: m_loadFlow was copied when the page was made and is not written back.
  SetDlgItemText(IDC_LOAD, FlowLine(L"Streckenbelastung", m_loadFlow));
  UpdateData(FALSE);
  return TRUE;
}

void GasDruckreglerBerechnungDialog::DoDataExchange(CDataExchange* pDX) {
  vxBauteilSubDialog::DoDataExchange(pDX);
  // Both values share the pressure range of ExchangePressure. The size is missing here on purpose
  // of the design: OnDnChosen has already put it into m_dn.
  ExchangePressure(pDX, IDC_OUTLET, m_outlet);
  ExchangePressure(pDX, IDC_DIFFERENCE, m_difference);
}

// ---- sub-network start

GasEingangBerechnungDialog::GasEingangBerechnungDialog(CWnd* parent) : vxBauteilSubDialog(IDD, parent) {
  CDialogTemplate t(IDD, L"", 236, 70, WS_CHILD);
  t.LText(0, L"Druck am Eingang", CRect(4, 6, 80, 16))
      .EditText(IDC_PRESSURE, CRect(82, 4, 130, 16), ES_AUTOHSCROLL)
      .LText(0, L"mbar", CRect(134, 6, 160, 16))
      .LText(0, L"Bezeichnung", CRect(4, 22, 80, 32))
      .EditText(IDC_DESIGNATION, CRect(82, 20, 232, 32), ES_AUTOHSCROLL)
      .LText(IDC_HINT,
             L"Hinweis: Bei Verknüpfung des Teilnetzstarts mit einem Teilnetzende wird der angegebene Druck nicht "
             L"berücksichtigt!",
             CRect(4, 38, 232, 64));
  SetTemplate(t);
}

BOOL GasEingangBerechnungDialog::OnInitDialog() {
  InitPage(0x23360000);
  // The name can be edited only in a captured network and while the start is not linked to an end.
  // DoDataExchange and TakeGasCalculationPage repeat this condition; change it in all three
  // together.
  SetReadOnly(this, IDC_DESIGNATION, !(m_captured && !m_linked));
  SetReadOnly(this, IDC_PRESSURE, m_linked != 0);
  UpdateData(FALSE);
  return TRUE;
}

void GasEingangBerechnungDialog::DoDataExchange(CDataExchange* pDX) {
  vxBauteilSubDialog::DoDataExchange(pDX);
  // Displaying happens in every case, reading back only while not linked. A linked start's
  // pressure is thus not range-checked either, and a value out of range cannot keep the page from
  // closing.
  if (!m_linked || !pDX->m_bSaveAndValidate) ExchangePressure(pDX, IDC_PRESSURE, m_pressure);
  // Without this test the placeholder for an uncaptured network would be read back and checked as
  // if the user had typed it.
  if ((m_captured && !m_linked) || !pDX->m_bSaveAndValidate) {
    DDX_Text(pDX, IDC_DESIGNATION, m_designation);
    DDV_MaxChars(pDX, m_designation, 100);
  }
}

// ---- main shut-off device

GasHAEBerechnungDialog::GasHAEBerechnungDialog(CWnd* parent) : GasDnPage(IDD, parent) {
  CDialogTemplate t(IDD, L"", 236, 54, WS_CHILD);
  t.LText(0, L"Eingangsdruck", CRect(4, 6, 80, 16))
      .EditText(IDC_PRESSURE, CRect(82, 4, 130, 16), ES_AUTOHSCROLL)
      .LText(0, L"mbar", CRect(134, 6, 160, 16))
      .LText(0, L"Anlagenbezeichnung", CRect(4, 22, 80, 32))
      .EditText(IDC_DESIGNATION, CRect(82, 20, 232, 32), ES_AUTOHSCROLL)
      .LText(0, L"Nennweite", CRect(4, 38, 80, 48))
      .ComboBox(IDC_DN, CRect(82, 36, 170, 120));
  SetTemplate(t);
}

BOOL GasHAEBerechnungDialog::OnInitDialog() {
  InitPage(0x23390000);
  InitDnCombo();
  // Unlike the sub-network start there is no link to consider, so capture alone decides about the
  // name, and the pressure stays editable.
  SetReadOnly(this, IDC_DESIGNATION, !m_captured);
  UpdateData(FALSE);
  return TRUE;
}

void GasHAEBerechnungDialog::DoDataExchange(CDataExchange* pDX) {
  vxBauteilSubDialog::DoDataExchange(pDX);
  ExchangePressure(pDX, IDC_PRESSURE, m_pressure);
  // The same condition as for the lock in OnInitDialog: a locked name is displayed but not read
  // back.
  if (m_captured || !pDX->m_bSaveAndValidate) {
    DDX_Text(pDX, IDC_DESIGNATION, m_designation);
    DDV_MaxChars(pDX, m_designation, 100);
  }
}

// ---- pipe

BEGIN_MESSAGE_MAP(GasRohrBerechnungDialog, vxBauteilSubDialog)
ON_EN_KILLFOCUS(GasRohrBerechnungDialog::IDC_LENGTH, &GasRohrBerechnungDialog::OnRefresh)
ON_BN_CLICKED(GasRohrBerechnungDialog::IDC_RESET, &GasRohrBerechnungDialog::OnReset)
END_MESSAGE_MAP()

GasRohrBerechnungDialog::GasRohrBerechnungDialog(CWnd* parent) : vxBauteilSubDialog(IDD, parent) {
  // The roughness field is created read-only, and the reset button starts in the state that
  // DoDataExchange gives it.
  CDialogTemplate t(IDD, L"", 236, 40, WS_CHILD);
  t.LText(0, L"Länge", CRect(4, 6, 60, 16))
      .EditText(IDC_LENGTH, CRect(62, 4, 120, 16), ES_AUTOHSCROLL)
      .LText(0, L"m", CRect(124, 6, 134, 16))
      .PushButton(IDC_RESET, L"zurücksetzen", CRect(140, 4, 200, 16))
      .LText(0, L"Rauhigkeit", CRect(4, 22, 60, 32))
      .EditText(IDC_ROUGHNESS, CRect(62, 20, 120, 32), ES_AUTOHSCROLL | ES_READONLY)
      .LText(0, L"mm", CRect(124, 22, 140, 32));
  SetTemplate(t);
}

BOOL GasRohrBerechnungDialog::OnInitDialog() {
  InitPage(0x233c0000);
  UpdateData(FALSE);
  return TRUE;
}

void GasRohrBerechnungDialog::DoDataExchange(CDataExchange* pDX) {
  vxBauteilSubDialog::DoDataExchange(pDX);
  // Shown to two decimals; only a length that differs to three decimals from the one shown is
  // an edit, so a rounded display never becomes the pipe's length.
  const double before = Round(m_length, 100.0);
  // The exchange works on a copy, so the rounding stays out of m_length. With a length of 2.3456
  // the field shows 2.35; leaving it untouched keeps 2.3456.
  double shown = before;
  DDX_Text(pDX, IDC_LENGTH, shown);
  // Zero is rejected, which keeps 0 free as the mark for "no edited length" in m_editedLength.
  DDV_MinMaxDouble(pDX, shown, 0.001, 1e10);
  if (pDX->m_bSaveAndValidate) {
    // Typing 2.4 over a shown 2.35 compares 2.400 with 2.350 and sets both members. m_editedLength
    // is the one that TakeGasCalculationPage stores; m_length serves the display.
    if (Round(shown, 1000.0) != Round(before, 1000.0)) m_length = m_editedLength = shown;
    return;
  }
  // Reached only when displaying. The copy keeps m_roughness untouched by the exchange.
  double roughness = m_roughness;
  DDX_Text(pDX, IDC_ROUGHNESS, roughness);
  // Reset is offered once a length has been edited or was already fixed at the component, since
  // both leave m_editedLength different from 0.
  EnableWindows({IDC_RESET}, m_editedLength != 0.0);
}

void GasRohrBerechnungDialog::OnRefresh() {
  // Reading and then writing back shows the accepted length in its rounded form and updates the
  // reset button. On the way to a close button this is skipped, so leaving the field does not
  // raise a range message there.
  if (!FocusGoesToACloseButton() && UpdateData(TRUE)) UpdateData(FALSE);
}

void GasRohrBerechnungDialog::OnReset() {
  // Both members must change together: the calculated length is what gets displayed, and the 0
  // makes TakeGasCalculationPage clear the fixed length.
  m_length = m_calculatedLength;
  m_editedLength = 0.0;
  UpdateData(FALSE);
}

// ---- sub-network end

BEGIN_MESSAGE_MAP(GasAusgangBerechnungDialog, vxBauteilSubDialog)
ON_EN_KILLFOCUS(GasAusgangBerechnungDialog::IDC_HEIGHT, &GasAusgangBerechnungDialog::OnRefresh)
ON_BN_CLICKED(GasAusgangBerechnungDialog::IDC_MODE_FIRST, &GasAusgangBerechnungDialog::OnRefresh)
ON_BN_CLICKED(GasAusgangBerechnungDialog::IDC_MODE_FIRST + 1, &GasAusgangBerechnungDialog::OnRefresh)
ON_BN_CLICKED(GasAusgangBerechnungDialog::IDC_MODE_FIRST + 2, &GasAusgangBerechnungDialog::OnRefresh)
ON_BN_CLICKED(GasAusgangBerechnungDialog::IDC_CONNECT, &GasAusgangBerechnungDialog::OnConnect)
ON_BN_CLICKED(GasAusgangBerechnungDialog::IDC_RELEASE, &GasAusgangBerechnungDialog::OnRelease)
END_MESSAGE_MAP()

GasAusgangBerechnungDialog::GasAusgangBerechnungDialog(CWnd* parent) : vxBauteilSubDialog(IDD, parent) {
  CDialogTemplate t(IDD, L"", 236, 100, WS_CHILD);
  // The radio buttons need consecutive ids, and WS_GROUP on the first, because DDX_Radio walks the
  // group from there and yields the position 0, 1 or 2.
  t.GroupBox(0, L"Höhe des Teilnetzstarts gegenüber diesem Teilnetzende", CRect(4, 2, 232, 56))
      .AutoRadioButton(IDC_MODE_FIRST, L"Ausgangshöhe gleich Eingangshöhe", CRect(8, 12, 228, 22), WS_GROUP)
      .AutoRadioButton(IDC_MODE_FIRST + 1, L"gezeichnete Höhendifferenz", CRect(8, 24, 228, 34))
      .AutoRadioButton(IDC_MODE_FIRST + 2, L"Höhenvorgabe", CRect(8, 36, 90, 46))
      .EditText(IDC_HEIGHT, CRect(92, 36, 140, 48), ES_AUTOHSCROLL)
      .LText(0, L"m", CRect(144, 38, 160, 48))
      .GroupBox(0, L"Verknüpfung", CRect(4, 60, 232, 96))
      .LText(IDC_LINK, L"", CRect(8, 70, 228, 80))
      .PushButton(IDC_CONNECT, L"Verbinden", CRect(8, 80, 70, 92))
      .PushButton(IDC_RELEASE, L"Lösen", CRect(74, 80, 136, 92));
  SetTemplate(t);
}

BOOL GasAusgangBerechnungDialog::OnInitDialog() {
  InitPage(0x23330000);
  UpdateData(FALSE);
  // The link line and its buttons are not part of DoDataExchange, so they are set separately here
  // and after each connect or release.
  showLink();
  return TRUE;
}

void GasAusgangBerechnungDialog::DoDataExchange(CDataExchange* pDX) {
  vxBauteilSubDialog::DoDataExchange(pDX);
  // The mode has to be exchanged before the height, because the next condition decides by the mode
  // just read whether the height field counts.
  DDX_Radio(pDX, IDC_MODE_FIRST, m_heightMode);
  if (m_heightMode == vxGasAusgang::kGivenHeight || !pDX->m_bSaveAndValidate) {
    DDX_Text(pDX, IDC_HEIGHT, m_height);
    DDV_MinMaxDouble(pDX, m_height, -1e6, 1e6);
  }
  // Set after displaying, so a click on a radio button, which runs through OnRefresh, opens or
  // locks the height field at once.
  if (!pDX->m_bSaveAndValidate) EnableWindows({IDC_HEIGHT}, m_heightMode == vxGasAusgang::kGivenHeight);
}

namespace {
// An id alone is not enough: the element may be gone from the drawing. Without a CAD connection no
// link counts as valid.
bool LinkedStartValid(const CString& id) {
  CADWrapper* cad = CadInterface::Get();
  return !id.IsEmpty() && cad && cad->isValidObject(id);
}
}  // namespace

CString GasAusgangBerechnungDialog::linkLine() const {
  CString name = m_linkName;
  // A stored name wins. Without one, a link to an existing element reads "Unbenannt" and a missing
  // or stale link reads "-".
  if (name.IsEmpty()) name = LinkedStartValid(m_linkId) ? ModuleTranslate(L"Unbenannt") : CString(L"-");
  return ModuleTranslate(L"Verknüpft mit") + L": " + name;
}

void GasAusgangBerechnungDialog::showLink() {
  SetDlgItemText(IDC_LINK, linkLine());
  const bool valid = LinkedStartValid(m_linkId);
  // Exactly one of the two buttons is enabled, so a valid link has to be released before a new one
  // can be picked.
  EnableWindows({IDC_CONNECT}, !valid);
  EnableWindows({IDC_RELEASE}, valid);
}

void GasAusgangBerechnungDialog::OnRefresh() {
  if (!FocusGoesToACloseButton() && UpdateData(TRUE)) UpdateData(FALSE);
}

void GasAusgangBerechnungDialog::OnConnect() {
  // The button is enabled only without a valid link, so at most a stale id and name are dropped.
  // If the pick is cancelled, the page stays unlinked.
  m_linkId.Empty();
  m_linkName.Empty();
  CADWrapper* cad = CadInterface::Get();
  CString handle;
  bool picked = false;
  if (cad) {
    // The guard covers just the pick; the inner scope ends it before a message box can appear.
    CDrawingInteractionGuard interaction(GetTopLevelParent());
    picked = cad->pickObject(ModuleTranslate(L"Bauteil wählen"), handle);
  }
  vxNetContainer* net = GetCurrentNetContainer();
  vxNetBauteil* found = nullptr;
  std::unique_ptr<vxNetBauteil> made;  // a start made from its element for the link only
  if (picked && net) {
    // A captured network may already hold the start as an object, and that one is used. Otherwise
    // a temporary is created from the picked element. found does not own either of them, while
    // made deletes the temporary at the end of the method.
    if (net->getNetState() <= 1 || !net->findBauteil(handle, found)) found = nullptr;
    if (!found) {
      made.reset(net->createBauteil(handle, GetNetClassRegistry().hausanschlussClass, MainKinds(), false));
      found = made.get();
    }
  }
  // The cast also handles null and other component types. The message appears only after a real
  // pick, not after a cancelled one.
  if (auto* start = dynamic_cast<vxGasEingang*>(found)) {
    m_linkId = handle;
    m_linkName = start->getSubnetName();
    // The start knows its end from now on, in the drawing too.
    if (m_bauteil) start->setSource(m_bauteil);
    // The start is saved immediately, whereas the end receives its side of the link later, when
    // TakeGasCalculationPage compares m_linkId with the stored handle.
    start->saveXData(MainKinds());
  } else if (picked) {
    ShowModuleMessageBox(ModuleTranslate(L"Kein gültiges Bauteil gewählt!"), MB_OK | MB_ICONINFORMATION);
  }
  showLink();
}

void GasAusgangBerechnungDialog::OnRelease() {
  // Only the page forgets the link here; the empty id later leads TakeGasCalculationPage to call
  // clearLinks on the end.
  m_linkId.Empty();
  m_linkName.Empty();
  showLink();
}

// ---- the transfer

namespace {
// The components keep "no size of its own" as 0 (the appliance as -1); the page as -1.
int PageDn(int dn) { return dn > 0 ? dn : -1; }
// Returns whether the stored size has to change. Page 32 over stored 25 gives 32 and true. Page -1
// over stored 25 gives the value of none and true. Page -1 over a stored 0 or -1 keeps that value
// and returns false, so the two spellings of "no size" do not count as a change.
bool TakeDn(int pageDn, int storedDn, int none, int& out) {
  out = pageDn > 0 ? pageDn : (storedDn > 0 ? none : storedDn);
  return out != storedDn;
}
}  // namespace

// Chooses the page by the component's type and copies the values into it; no window is created
// yet. Other types give null, which the caller must expect. The page is allocated with new and
// nothing here keeps it.
vxBauteilSubDialog* CreateGasCalculationPage(vxNetBauteil& component) {
  vxBauteilSubDialog* page = nullptr;
  if (auto* cross = dynamic_cast<vxGasDoppelabzweig*>(&component)) {
    auto* p = new GasDoppelabzweigBerechnungDialog;
    for (int i = 0; i < 4; ++i) p->m_zeta[i] = cross->getZeta(i);
    p->m_situation = cross->getSituation();
    page = p;
  } else if (auto* appliance = dynamic_cast<vxGasApparat*>(&component)) {
    auto* p = new GasApparatBerechnungDialog;
    p->m_zeta = appliance->getZeta();
    p->m_dn = PageDn(appliance->getGivenDn());
    p->m_airFlow = appliance->getAirFlow();
    p->m_airLoss = appliance->getAirLoss();
    p->m_gasFlow = appliance->getGasFlow();
    p->m_gasLoss = appliance->getGasLoss();
    page = p;
  } else if (auto* regulator = dynamic_cast<vxGasDruckregler*>(&component)) {
    auto* p = new GasDruckreglerBerechnungDialog;
    // The trailing 1 has to match the one in the comparisons and setters of
    // TakeGasCalculationPage, so that the same value is read and written.
    p->m_outlet = regulator->getOutletPressure(1);
    p->m_difference = regulator->getMinPressureDifference(1);
    p->m_dn = PageDn(regulator->getGivenDn());
    p->m_subtype = regulator->getSubtype();
    p->m_nominalFlow = regulator->getNominalFlow();
    p->m_loadFlow = SectionLoad(*regulator);
    page = p;
  } else if (auto* start = dynamic_cast<vxGasEingang*>(&component)) {
    auto* p = new GasEingangBerechnungDialog;
    p->m_pressure = start->getPressure(1);
    p->m_captured = NetworkCaptured() ? 1 : 0;
    p->m_linked = start->getLinkedAusgang() ? 1 : 0;
    // For a captured but unnamed sub-network neither branch applies, and m_designation keeps the
    // value it was constructed with.
    if (!p->m_captured)
      p->m_designation = ModuleTranslate(kNotCaptured);
    else if (!start->getSubnetName().IsEmpty())
      p->m_designation = start->getSubnetName();
    page = p;
  } else if (auto* hae = dynamic_cast<vxGasHAE*>(&component)) {
    auto* p = new GasHAEBerechnungDialog;
    p->m_pressure = hae->getPressure(1);
    p->m_dn = PageDn(hae->getGivenDn());
    p->m_captured = NetworkCaptured() ? 1 : 0;
    if (!p->m_captured)
      p->m_designation = ModuleTranslate(kNotCaptured);
    else if (!hae->getSubnetName().IsEmpty())
      p->m_designation = hae->getSubnetName();
    page = p;
  } else if (auto* end = dynamic_cast<vxGasAusgang*>(&component)) {
    auto* p = new GasAusgangBerechnungDialog;
    p->m_heightMode = end->getHeightMode();
    p->m_height = end->getGivenHeight();
    // The page handles a single link, the first handle; an empty m_linkId stands for none.
    if (!end->getTargetHandles().IsEmpty()) p->m_linkId = end->getTargetHandles()[0];
    p->m_linkName = end->getLinkedName();
    page = p;
  } else if (auto* pipe = dynamic_cast<vxGasRohr*>(&component)) {
    auto* p = new GasRohrBerechnungDialog;
    p->m_calculatedLength = pipe->getCalculatedLength();
    // A pipe without a fixed length is passed as 0, which also leaves the reset button disabled.
    p->m_editedLength = pipe->hasFixedLength() ? pipe->getFixedLength() : 0.0;
    p->m_length = pipe->getDrawnLength();
    // The factor 1000 turns metres into the millimetres of the label: 0.0001 is shown as 0.1.
    p->m_roughness = pipe->getRoughness() * 1000.0;
    page = p;
  }
  // The page holds a plain pointer, so the component must outlive it. OnConnect passes this
  // pointer on as the source of the picked start.
  if (page) page->m_bauteil = &component;
  return page;
}

// Counterpart of CreateGasCalculationPage: the page type selects the branch, and a component of
// another type returns false without being touched. The members must already have been filled by a
// successful UpdateData(TRUE). The result says whether the component differs from before.
bool TakeGasCalculationPage(vxNetBauteil& component, vxBauteilSubDialog& page) {
  bool changed = false;
  if (auto* p = dynamic_cast<GasDoppelabzweigBerechnungDialog*>(&page)) {
    auto* cross = dynamic_cast<vxGasDoppelabzweig*>(&component);
    if (!cross || Oevgw()) return false;
    for (int i = 0; i < 4; ++i) {
      // Compare first, then set; the other way round the two values would be equal and the change
      // would go unnoticed.
      changed = changed || Differs(p->m_zeta[i], cross->getZeta(i));
      cross->setZeta(i, p->m_zeta[i]);
    }
  } else if (auto* p = dynamic_cast<GasApparatBerechnungDialog*>(&page)) {
    auto* appliance = dynamic_cast<vxGasApparat*>(&component);
    if (!appliance) return false;
    // The comparison of the five values must stay ahead of the setters below, which run whether or
    // not something changed.
    changed = Differs(p->m_zeta, appliance->getZeta()) || Differs(p->m_airFlow, appliance->getAirFlow()) ||
              Differs(p->m_airLoss, appliance->getAirLoss()) || Differs(p->m_gasFlow, appliance->getGasFlow()) ||
              Differs(p->m_gasLoss, appliance->getGasLoss());
    appliance->setZeta(p->m_zeta);
    appliance->setAirPoint(p->m_airFlow, p->m_airLoss);
    appliance->setGasPoint(p->m_gasFlow, p->m_gasLoss);
    int dn = 0;
    // The appliance stores "no size" as -1; the regulator and the shut-off device pass 0 here.
    if (TakeDn(p->m_dn, appliance->getGivenDn(), -1, dn)) {
      appliance->setGivenDn(dn);
      changed = true;
    }
  } else if (auto* p = dynamic_cast<GasDruckreglerBerechnungDialog*>(&page)) {
    auto* regulator = dynamic_cast<vxGasDruckregler*>(&component);
    if (!regulator) return false;
    // An outlet left at the rule set's nominal pressure stays "none given".
    if (Differs(p->m_outlet, regulator->getOutletPressure(1))) {
      regulator->setOutletPressure(p->m_outlet, 1);
      changed = true;
    }
    if (Differs(p->m_difference, regulator->getMinPressureDifference(1))) {
      regulator->setMinPressureDifference(p->m_difference, 1);
      changed = true;
    }
    int dn = 0;
    if (TakeDn(p->m_dn, regulator->getGivenDn(), 0, dn)) {
      regulator->setGivenDn(dn);
      changed = true;
    }
  } else if (auto* p = dynamic_cast<GasEingangBerechnungDialog*>(&page)) {
    auto* start = dynamic_cast<vxGasEingang*>(&component);
    if (!start) return false;
    if (!p->m_linked && Differs(p->m_pressure, start->getPressure(1))) {
      start->setPressure(p->m_pressure, 1);
      changed = true;
    }
    // An unnamed start is compared as "Unbenannt", so a page that still carries this text does not
    // turn it into a real name.
    const CString shown = start->getSubnetName().IsEmpty() ? CString(L"Unbenannt") : start->getSubnetName();
    if (p->m_captured && !p->m_linked && p->m_designation != shown) {
      start->setSubnetName(p->m_designation);
      changed = true;
    }
  } else if (auto* p = dynamic_cast<GasHAEBerechnungDialog*>(&page)) {
    auto* hae = dynamic_cast<vxGasHAE*>(&component);
    if (!hae) return false;
    if (Differs(p->m_pressure, hae->getPressure(1))) {
      hae->setPressure(p->m_pressure, 1);
      changed = true;
    }
    const CString shown = hae->getSubnetName().IsEmpty() ? CString(L"Unbenannt") : hae->getSubnetName();
    if (p->m_captured && p->m_designation != shown) {
      hae->setInstallationName(p->m_designation);
      changed = true;
    }
    int dn = 0;
    if (TakeDn(p->m_dn, hae->getGivenDn(), 0, dn)) {
      hae->setGivenDn(dn);
      changed = true;
    }
  } else if (auto* p = dynamic_cast<GasAusgangBerechnungDialog*>(&page)) {
    auto* end = dynamic_cast<vxGasAusgang*>(&component);
    if (!end) return false;
    // Mode and height are written as a pair. A height typed earlier is kept even when the chosen
    // mode does not use it.
    if (p->m_heightMode != end->getHeightMode() || Differs(p->m_height, end->getGivenHeight())) {
      end->setHeightMode(p->m_heightMode);
      end->setGivenHeight(p->m_height);
      changed = true;
    }
    const CString linked = end->getTargetHandles().IsEmpty() ? CString() : end->getTargetHandles()[0];
    if (p->m_linkId != linked) {
      // An empty id removes the link, another id replaces it, and an unchanged one leaves the end
      // alone.
      if (p->m_linkId.IsEmpty())
        end->clearLinks();
      else
        end->setLink(p->m_linkId);
      changed = true;
    }
  } else if (auto* p = dynamic_cast<GasRohrBerechnungDialog*>(&page)) {
    auto* pipe = dynamic_cast<vxGasRohr*>(&component);
    if (!pipe) return false;
    const double before = pipe->hasFixedLength() ? pipe->getFixedLength() : 0.0;
    // The fixed length is set or cleared in either case, but the result reports a change only
    // against the state read before: 5 over a fixed 5 gives false, 0 over a fixed 5 clears it and
    // gives true.
    if (p->m_editedLength > 0.0)
      pipe->setFixedLength(p->m_editedLength);
    else
      pipe->clearFixedLength();
    changed = Differs(p->m_editedLength > 0.0 ? p->m_editedLength : 0.0, before);
  }
  return changed;
}
