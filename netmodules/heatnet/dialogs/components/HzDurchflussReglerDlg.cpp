// The flow regulator's dialog and the slot that runs it.
#include "netmodel/HzDurchflussReglerDlg.h"

#include <algorithm>
#include <cmath>

#include <afx/ui/dialog.h>
#include <vdiparts/HzArmaturContainer.h>

#include "heatnet/ValveHydraulics.h"
#include "netmodel/HzDurchflussRegler.h"
#include "netmodel/vxNetTeilstrecke.h"

// Builds the template in memory from top to bottom. The y positions are absolute, so an added row
// means moving the rows and frames below it as well as the total height of 300.
CHzDurchflussReglerDlg::CHzDurchflussReglerDlg(HzDurchflussRegler* regulator, CWnd* parent)
    : CHzArmaturDlg(IDD, regulator, parent), m_regulator(regulator) {
  const int w = 245;
  CDialogTemplate t(IDD, kCaption, w, 300);
  AddNameRow(t, 7, w);
  const DWORD ro = ES_AUTOHSCROLL | ES_READONLY | WS_BORDER;
  const DWORD edit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
  // Places one line of the form: label, edit and optional unit in fixed columns. The label starts
  // 2 units lower than the edit so that the texts line up; a null unit leaves the third column
  // out.
  auto row = [&](const wchar_t* label, UINT id, const wchar_t* unit, int y, DWORD style) {
    t.LText(IDC_STATIC, label, CRect(14, y + 2, 100, y + 12)).EditText(id, CRect(104, y, 170, y + 12), style);
    if (unit) t.LText(IDC_STATIC, unit, CRect(174, y + 2, 210, y + 12));
  };
  t.GroupBox(IDC_STATIC, L"Auslegungsdaten", CRect(7, 26, w - 7, 76));
  row(L"Massenstrom", IDC_MASSENSTROM, L"kg/h", 36, ro);
  row(L"Auslegungsmassenstrom", IDC_AUSLEGUNGSMASSENSTROM, L"kg/h", 48, edit);
  row(L"Auslegungsnennweite", IDC_AUSLEGUNGSNENNWEITE, L"DN", 60, ro);
  // The rectangle of the combo box, 132 to 190, includes its opened list. It therefore reaches
  // across the rows from 148 on without covering them while the list is closed.
  t.GroupBox(IDC_STATIC, L"Armaturdaten", CRect(7, 80, w - 7, 216))
      .PushButton(IDC_WAEHLEN, L"Armatur wählen...", CRect(14, 92, 90, 106))
      .PushButton(IDC_ZURUECKSETZEN, L"Zurücksetzen", CRect(94, 92, 160, 106))
      .PushButton(IDC_INFO, L"Info...", CRect(164, 92, 230, 106))
      .LText(IDC_MODELL, L"", CRect(14, 110, 230, 128))
      .LText(IDC_STATIC, L"Nennweite", CRect(14, 134, 100, 144))
      .ComboBox(IDC_NENNWEITE, CRect(104, 132, 170, 190))
      .AutoCheckBox(IDC_FEST, L"fest", CRect(176, 132, 220, 144));
  row(L"Regelbereich", IDC_REGELBEREICH, L"m³/h", 148, ro);
  row(L"Mindestdruckdifferenz", IDC_MINDESTDRUCK, L"Pa", 162, ro);
  row(L"kv(max)", IDC_KVMAX, L"m³/h", 176, ro);
  row(L"kv(Soll)", IDC_KVSOLL, L"m³/h", 190, ro);
  row(L"zusätzlicher kv", IDC_ZUSATZKV, L"m³/h", 204, edit);
  t.GroupBox(IDC_STATIC, L"Einstellung", CRect(7, 222, w - 7, 274));
  row(L"Auslegungsziel", IDC_AUSLEGUNGSZIEL, L"m³/h", 232, ro);
  row(L"Einstellwert", IDC_EINSTELLWERT, L"m³/h", 246, ro);
  t.LText(IDC_EINSTELLUNG, L"-", CRect(14, 262, 100, 272));
  row(L"Druckverlust Armatur", IDC_DRUCKVERLUST, L"Pa", 258, ro);
  AddButtons(t, w, 280, false);
  SetTemplate(t);
}

// Leaving either of the two typed numbers runs OnTakeAndShow, so dependent fields need not wait
// for OK.
BEGIN_MESSAGE_MAP(CHzDurchflussReglerDlg, CHzArmaturDlg)
ON_EN_KILLFOCUS(CHzDurchflussReglerDlg::IDC_ZUSATZKV, &CHzDurchflussReglerDlg::OnTakeAndShow)
ON_EN_KILLFOCUS(CHzDurchflussReglerDlg::IDC_AUSLEGUNGSMASSENSTROM, &CHzDurchflussReglerDlg::OnTakeAndShow)
END_MESSAGE_MAP()

int CHzDurchflussReglerDlg::valveType() const { return m_regulator->getValveType(); }

// All values pass as texts. The two that can be edited are parsed with _wtof when the slot stores
// them, where text that does not start with a number counts as 0.
void CHzDurchflussReglerDlg::DoDataExchange(CDataExchange* pDX) {
  CHzArmaturDlg::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_MASSENSTROM, m_massFlow);
  DDX_Text(pDX, IDC_AUSLEGUNGSMASSENSTROM, m_designMassFlow);
  DDX_Text(pDX, IDC_AUSLEGUNGSNENNWEITE, m_designDn);
  DDX_Text(pDX, IDC_DRUCKVERLUST, m_pressureLoss);
  DDX_Text(pDX, IDC_KVSOLL, m_kvSoll);
  DDX_Text(pDX, IDC_ZUSATZKV, m_additionalKv);
}

// Refreshes the fields that depend on the selected valve. Strings not filled below stay empty and
// so blank their controls; the design target is formatted first because it is shown even without a
// catalogue valve.
void CHzDurchflussReglerDlg::fillFromArmatur() {
  CHzArmaturDlg::fillFromArmatur();
  HzArmaturContainer& c = HzArmaturContainer::instance();
  CString kvMax, range, minimum, settingValue, target;
  target.Format(L"%.3f", m_designTarget);
  if (hasModelValves()) {
    const vxVDIArmaturen::vxArmatur* a = c.getArmatur(m_armatur);
    if (const vxVDIArmaturen::vxArmaturDFR* r = RnArmaturContainer::getDFR(a)) {
      // The result of getKvMaxDFR is not tested: kv starts at 0 and a value that is not positive
      // is displayed as 0.000.
      double kv = 0.0;
      c.getKvMaxDFR(m_armatur, m_designTarget, m_regulator->sectionRecord().density, kv);
      kvMax.Format(L"%.3f", kv > 0 ? kv : 0.0);
      range.Format(L"%g...%g", r->getFlowRateMin(), r->getFlowRateMax());
      // The factor 100 brings the catalogue value to the Pa of the label: 150 is shown as 15000.
      minimum.Format(L"%g", r->getWirkdruck() * 100.0);
      const double at = r->getFlowRateAt(m_armatur.nEinstellung);
      settingValue.Format(L"%g", at > 0 ? at : 0.0);
      // For this kind the catalogue's kvs replaces the member itself, not just the display, so it
      // is also what the slot stores as additionalKv.
      if (m_regulator->isSechswegeventil()) m_additionalKv.Format(L"%g", a->getKvs());
    }
  }
  CString setting = c.getEinstellung(m_armatur);
  if (setting.IsEmpty()) setting = L"-";
  SetDlgItemText(IDC_KVMAX, kvMax);
  SetDlgItemText(IDC_REGELBEREICH, range);
  SetDlgItemText(IDC_MINDESTDRUCK, minimum);
  SetDlgItemText(IDC_EINSTELLWERT, settingValue);
  SetDlgItemText(IDC_AUSLEGUNGSZIEL, target);
  SetDlgItemText(IDC_EINSTELLUNG, setting);
  // Written again because the member may have been replaced a few lines above, after the data
  // exchange had filled the edit.
  SetDlgItemText(IDC_ZUSATZKV, m_additionalKv);
  // Both an id and a nominal width of at least 1 count as a catalogue selection. The additional kv
  // can be typed only without one, for instance with nId 12 and nDN 0.
  const bool catalogue = m_armatur.nId >= 1 && m_armatur.nDN >= 1;
  enableControl(IDC_ZUSATZKV, !catalogue);
  if (auto* kv = static_cast<CEdit*>(GetDlgItem(IDC_ZUSATZKV))) kv->SetReadOnly(catalogue);
  if (auto* mass = static_cast<CEdit*>(GetDlgItem(IDC_AUSLEGUNGSMASSENSTROM)))
    mass->SetReadOnly(_wtof(m_designMassFlow) != _wtof(m_massFlow));
}

// Searches by the volume flow of the section record and writes the find into the dialog's
// m_armatur. The state of the "fest" box goes along as a bool.
void CHzDurchflussReglerDlg::resetArmatur() {
  m_armatur.nLokal = 0;
  HzArmaturContainer::instance().findLocalDurchflussregler(m_regulator->sectionRecord().getVolumeFlow(), m_armatur,
                                                           m_regulator->getValveType(), m_fest != FALSE);
}

// Loads the dialog in the first lambda and stores it in the second; the regulator's own fields are
// not written by the controls directly.
INT_PTR HzDurchflussRegler::showPropertiesDialog(CWnd* parent) {
  checkArrangement();
  CHzDurchflussReglerDlg dialog(this, parent);
  return RunBauteilDialog(
      *this, dialog,
      [&] {
        const vxNetTeilstrecke* s = getTeilstrecke();
        const CHzDruckverlustDaten& r = sectionRecord();
        dialog.m_massFlow.Format(L"%.0f", s ? s->getFlux().getMassFlowGlz(-1) * 3600.0 : 0.0);
        dialog.m_pressureLoss.Format(L"%.0f", r.getPressureLoss());
        dialog.m_additionalKv.Format(L"%.2f", additionalKv);
        if (kvSoll > 1e-10) dialog.m_kvSoll.Format(L"%.2f", kvSoll);
        // Kept as a number, unlike its neighbours, because fillFromArmatur() computes the largest
        // kv from it.
        dialog.m_designTarget = r.getVolumeFlow();
        dialog.m_fest = getGivenNennweite() != 0;
        dialog.m_armatur = armatur;
        // Design values exist in two entries and the larger is displayed: 400 and 650 give 650.
        // The same holds for the design nominal width.
        dialog.m_designMassFlow.Format(L"%.0f", std::max(designMassFlow[0], designMassFlow[1]));
        dialog.m_designDn.Format(L"%d", std::max(designDn[0], designDn[1]));
      },
      [&] {
        armatur = dialog.m_armatur;
        // Reads the nominal width from armatur, so the assignment before it has to come first;
        // otherwise the old valve's width would be fixed.
        setGivenNennweite(dialog.m_fest ? static_cast<uint16_t>(armatur.nDN) : 0);
        const double mass = _wtof(dialog.m_designMassFlow);
        if (!IsWithinTolerance(mass - designMassFlow[HzNetKindIndex()], 1e-10)) designMassFlow[HzNetKindIndex()] = mass;
        // Stored whether or not the width is fixed, and only in the entry that HzNetKindIndex()
        // selects.
        designDn[HzNetKindIndex()] = armatur.nDN;
        // Two decimals match the format used for loading, so an untouched 2.50 comes back as 2.5.
        additionalKv = HzRoundTo(_wtof(dialog.m_additionalKv), 2);
      });
}
