// The valve dialog of the throttle, thermostatic and balancing valves, and the slots that run it.
#include "netmodel/HzDrosselarmaturDlg.h"

#include <afx/ui/dialog.h>
#include <netframework/TextHelpers.h>
#include <vdiparts/HzArmaturContainer.h>

#include "netmodel/HzDrosselarmatur.h"
#include "netmodel/HzStrangarmatur.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {
// Width in dialog units. The group boxes end 7 units before it, at 238, and the fixed columns
// inside reach 230, so a smaller value would push controls over the frame.
constexpr int kValveDlgWidth = 245;
}  // namespace

// The base class gets the same valve pointer; m_valve keeps its concrete type because
// fillFromArmatur() needs volumeFlow() and density(). The template is built in memory here, so it
// must be complete before the dialog is opened.
CDrosselarmaturDlg::CDrosselarmaturDlg(HzKatalogArmatur* valve, int valveType, CWnd* parent)
    : CHzArmaturDlg(IDD, valve, parent), m_valve(valve), m_valveType(valveType) {
  const int w = kValveDlgWidth;
  CDialogTemplate t(IDD, kCaption, w, 261);
  AddNameRow(t, 7, w);
  const DWORD ro = ES_AUTOHSCROLL | ES_READONLY | WS_BORDER;
  t.GroupBox(IDC_STATIC, L"Armaturdaten", CRect(7, 26, w - 7, 150))
      .PushButton(IDC_WAEHLEN, L"Armatur wählen...", CRect(14, 38, 90, 52))
      .PushButton(IDC_ZURUECKSETZEN, L"Zurücksetzen", CRect(94, 38, 160, 52))
      .PushButton(IDC_INFO, L"Info...", CRect(164, 38, 230, 52))
      .LText(IDC_MODELL, L"", CRect(14, 58, 230, 78))
      .LText(IDC_STATIC, L"Nennweite", CRect(14, 84, 90, 94))
      .ComboBox(IDC_NENNWEITE, CRect(94, 82, 160, 140))
      .AutoCheckBox(IDC_FEST, L"fest", CRect(166, 82, 210, 94))
      .LText(IDC_STATIC, L"kv(Min)", CRect(14, 100, 90, 110))
      .EditText(IDC_KVMIN, CRect(94, 98, 160, 110), ro)
      .LText(IDC_STATIC, L"m³/h", CRect(164, 100, 200, 110))
      .LText(IDC_STATIC, L"kv(Max)", CRect(14, 116, 90, 126))
      .EditText(IDC_KVMAX, CRect(94, 114, 160, 126), ro)
      .LText(IDC_STATIC, L"m³/h", CRect(164, 116, 200, 126))
      .LText(IDC_STATIC, L"kv(Soll)", CRect(14, 132, 90, 142))
      .EditText(IDC_KVSOLL, CRect(94, 130, 160, 142), ro)
      .LText(IDC_STATIC, L"m³/h", CRect(164, 132, 200, 142))
      .GroupBox(IDC_STATIC, L"Einstellung", CRect(7, 156, w - 7, 224))
      .LText(IDC_STATIC, L"Einstellwert", CRect(14, 170, 90, 180))
      .LText(IDC_EINSTELLUNG, L"-", CRect(94, 170, 230, 180))
      .LText(IDC_STATIC, L"Massenstrom", CRect(14, 186, 90, 196))
      .EditText(IDC_MASSENSTROM, CRect(94, 184, 160, 196), ro)
      .LText(IDC_STATIC, L"kg/h", CRect(164, 186, 200, 196))
      .LText(IDC_STATIC, L"Druckverlust Armatur", CRect(14, 202, 90, 212))
      .EditText(IDC_DRUCKVERLUST, CRect(94, 200, 160, 212), ro)
      .LText(IDC_STATIC, L"Pa", CRect(164, 202, 200, 212));
  AddButtons(t, w, 236, false);
  SetTemplate(t);
}

// These three members are texts formatted by RunValveDialog, not numbers, so a field left empty
// stays blank and cannot fail a number check.
void CDrosselarmaturDlg::DoDataExchange(CDataExchange* pDX) {
  CHzArmaturDlg::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_MASSENSTROM, m_massFlow);
  DDX_Text(pDX, IDC_DRUCKVERLUST, m_pressureLoss);
  DDX_Text(pDX, IDC_KVSOLL, m_kvSoll);
}

// Writes straight to the controls from m_armatur, so it needs an existing window. Without a
// catalogue valve both kv strings stay empty, which clears what a former selection displayed.
void CDrosselarmaturDlg::fillFromArmatur() {
  CHzArmaturDlg::fillFromArmatur();
  HzArmaturContainer& c = HzArmaturContainer::instance();
  CString kvMin, kvMax;
  if (const vxVDIArmaturen::vxArmatur* a = c.getArmatur(m_armatur)) {
    // A valve of this type has no fixed largest kv: it depends on the flow and is computed for the
    // current one. With a flow of 1e-10 or less, or a failed calculation, the field stays blank,
    // and kv(Min) is blank in this branch in any case.
    if (dynamic_cast<const vxVDIArmaturen::vxArmaturTHKVDFR*>(a)) {
      const double V = m_valve->volumeFlow();
      double kv = 0.0;
      if (V > 1e-10 && c.getKvMaxDFR(m_armatur, V, m_valve->density(), kv)) kvMax.Format(L"%.3f", kv);
    } else {
      kvMax.Format(L"%.3f", a->getKvMax());
      kvMin.Format(L"%.3f", a->getKvMin());
    }
  }
  CString setting = c.getEinstellung(m_armatur);
  if (setting.IsEmpty()) setting = L"-";
  SetDlgItemText(IDC_KVMIN, kvMin);
  SetDlgItemText(IDC_KVMAX, kvMax);
  SetDlgItemText(IDC_EINSTELLUNG, setting);
}

// Searches into the dialog's own m_armatur; the valve of the network changes when the second
// lambda of RunValveDialog stores the result.
void CDrosselarmaturDlg::resetArmatur() {
  m_armatur.nLokal = 0;
  HzArmaturContainer::instance().findGlobalVariablenWiderstand(1e10, m_valveType, m_armatur, false, false);
}

namespace {

// Shared by both slots below. The first lambda loads the dialog's members from the valve, the
// second stores the selected valve and the nominal width back.
INT_PTR RunValveDialog(HzKatalogArmatur& valve, int valveType, CWnd* parent, bool kvSollAboveZero) {
  valve.checkArrangement();
  CDrosselarmaturDlg dialog(&valve, valveType, parent);
  return RunBauteilDialog(
      valve, dialog,
      [&] {
        const vxNetTeilstrecke* s = valve.getTeilstrecke();
        // The factor 3600 turns kg/s into the kg/h of the label: 0.05 becomes 180. Without a
        // section the flow is displayed as 0.
        dialog.m_massFlow.Format(L"%.0f", s ? s->getFlux().getMassFlowGlz(-1) * 3600.0 : 0.0);
        dialog.m_pressureLoss.Format(L"%.0f", valve.getOwnDruckverlustDaten().getPressureLoss());
        // The flag chooses the threshold. A kvSoll of 1e-12 is shown as 0.000 when it is true and
        // leaves the field blank when it is false.
        if (kvSollAboveZero ? valve.kvSoll > 0.0 : valve.kvSoll > 1e-10) dialog.m_kvSoll.Format(L"%.3f", valve.kvSoll);
        dialog.m_fest = valve.getGivenNennweite() != 0;
        dialog.m_armatur = valve.armatur;
      },
      [&] {
        valve.armatur = dialog.m_armatur;
        // A given width of 0 means "not fixed", matching the test that sets m_fest above.
        valve.setGivenNennweite(dialog.m_fest ? static_cast<uint16_t>(dialog.m_armatur.nDN) : 0);
      });
}

}  // namespace

INT_PTR HzDrosselarmatur::showPropertiesDialog(CWnd* parent) {
  return RunValveDialog(*this, getValveType(), parent, false);
}

// Passes a constant valve type where the throttle valve asks its own getValveType().
INT_PTR HzStrangarmatur::showPropertiesDialog(CWnd* parent) {
  return RunValveDialog(*this, AT_VARIABLER_WIDERSTAND, parent, true);
}
