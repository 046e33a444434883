// The valve dialog of the throttle, thermostatic and balancing valves, and the slots that run it.
#include "netmodel/HzDrosselarmaturDlg.h"

#include <vector>

#include <afx/ui/dialog.h>
#include <netframework/TextHelpers.h>
#include <vdiparts/HzArmaturContainer.h>
#include <vdiparts/vdipartsWrapper.h>

#include "heatnet/HzKonfiguration.h"
#include "netmodel/HzDrosselarmatur.h"
#include "netmodel/HzStrangarmatur.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {
// Shows a catalogue valve and lets the user change its selection, nominal width and fixed mark.
// RunValveDialog gives RunBauteilDialog two lambdas, one that loads the dialog from the valve and
// one that carries m_armatur and m_fest back. While the dialog is open its handlers change only
// these two members, and m_valve is read for flow and density. The handlers first take the
// controls, then change m_armatur, then call refreshControls, which derives the shown data again
// in fillFromArmatur. Both valve classes at the end share this path.
constexpr int kValveDlgWidth = 245;
}  // namespace

// Lists the nominal widths the container finds for the valve. If ref.nDN is not among them,
// nothing is selected, because ResetContent has cleared the old selection too.
void FillHzNennweiteCombo(CComboBox* combo, const ARMATUR& ref) {
  if (!combo) return;
  combo->ResetContent();
  std::vector<int> dns;
  HzArmaturContainer::instance().getNennweitenFromArmatur(ref, dns);
  for (int dn : dns) {
    CString text;
    text.Format(L"DN %d", dn);
    const int i = combo->AddString(text);
    // The number travels as item data, so OnNennweite need not parse the text: the entry "DN 20"
    // carries 20. The index comes from AddString, which stays right even if the list sorts its
    // entries.
    combo->SetItemData(i, static_cast<DWORD_PTR>(dn));
    if (dn == ref.nDN) combo->SetCurSel(i);
  }
}

void ShowHzArmaturInfo(CWnd* parent, const ARMATUR& ref) {
  const vxVDIArmaturen::vxArmaturenModell* m = HzArmaturContainer::instance().getArmaturenModell(ref);
  // Without a model, or with one that holds no valves, there are no curves to show.
  // fillFromArmatur disables the info button by the same test.
  if (!m || m->getArmaturCount() == 0) return;
  if (vdipartsWrapper* tool = getvdipartsInstance()) tool->showArmaturKennlinien(parent, m, ref.nDN, 0, 0);
}

CDrosselarmaturDlg::CDrosselarmaturDlg(HzKatalogArmatur* valve, int valveType, CWnd* parent)
    : CBauteilDialog(IDD, valve, IDD, parent), m_valve(valve), m_valveType(valveType) {
  const int w = kValveDlgWidth;
  CDialogTemplate t(IDD, kCaption, w, 261);
  AddNameRow(t, 7, w);
  // These fields display values only. The user's input is the nominal width list and the "fest"
  // box.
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

BEGIN_MESSAGE_MAP(CDrosselarmaturDlg, CBauteilDialog)
ON_CBN_SELCHANGE(CDrosselarmaturDlg::IDC_NENNWEITE, &CDrosselarmaturDlg::OnNennweite)
ON_BN_CLICKED(CDrosselarmaturDlg::IDC_WAEHLEN, &CDrosselarmaturDlg::OnWaehlen)
ON_BN_CLICKED(CDrosselarmaturDlg::IDC_ZURUECKSETZEN, &CDrosselarmaturDlg::OnZuruecksetzen)
ON_BN_CLICKED(CDrosselarmaturDlg::IDC_INFO, &CDrosselarmaturDlg::OnInfo)
END_MESSAGE_MAP()

BOOL CDrosselarmaturDlg::OnInitDialog() {
  CBauteilDialog::OnInitDialog();
  fillFromArmatur();
  return TRUE;
}

void CDrosselarmaturDlg::DoDataExchange(CDataExchange* pDX) {
  CBauteilDialog::DoDataExchange(pDX);
  // kv(Min), kv(Max), the model and the setting are missing here because fillFromArmatur writes
  // them straight into their controls.
  DDX_Check(pDX, IDC_FEST, m_fest);
  DDX_Text(pDX, IDC_MASSENSTROM, m_massFlow);
  DDX_Text(pDX, IDC_DRUCKVERLUST, m_pressureLoss);
  DDX_Text(pDX, IDC_KVSOLL, m_kvSoll);
}

void CDrosselarmaturDlg::refreshControls() {
  CBauteilDialog::refreshControls();
  fillFromArmatur();
}

// Derives everything shown about the valve from m_armatur. Texts start empty and are written in
// any case, so data of a previous valve cannot remain when the new one is not found.
void CDrosselarmaturDlg::fillFromArmatur() {
  HzArmaturContainer& c = HzArmaturContainer::instance();
  const vxVDIArmaturen::vxArmaturenModell* m = c.getArmaturenModell(m_armatur);
  const bool hasValves = m && m->getArmaturCount() > 0;
  CString model;
  if (hasValves)
    model.Format(L"%s %s %s", c.getManufacturer(m_armatur).GetString(), c.getModelType(m_armatur).GetString(),
                 c.getAusfuehrung(m_armatur).GetString());
  CString kvMin, kvMax;
  if (const vxVDIArmaturen::vxArmatur* a = c.getArmatur(m_armatur)) {
    // For this valve type the upper kv depends on the present volume flow and density, so it is
    // asked for at that flow. The lower kv stays blank, and so does the upper one when the flow is
    // 1e-10 or less or the query fails.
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
  // Refilling selects the entry by SetCurSel, which sends no selection message, so this does not
  // lead back into OnNennweite.
  FillHzNennweiteCombo(static_cast<CComboBox*>(GetDlgItem(IDC_NENNWEITE)), m_armatur);
  SetDlgItemText(IDC_MODELL, model);
  SetDlgItemText(IDC_KVMIN, kvMin);
  SetDlgItemText(IDC_KVMAX, kvMax);
  SetDlgItemText(IDC_EINSTELLUNG, setting);
  auto enable = [&](UINT id, bool on) {
    if (CWnd* w = GetDlgItem(static_cast<int>(id))) w->EnableWindow(on ? TRUE : FALSE);
  };
  enable(IDC_NENNWEITE, m_armatur.nId > 0 && m_armatur.nDN > 0);
  // Choosing and resetting exclude each other: with nLokal at 1 only the reset is enabled,
  // otherwise only the choice. A local valve must therefore be reset before another can be chosen.
  enable(IDC_ZURUECKSETZEN, m_armatur.nLokal == 1);
  enable(IDC_WAEHLEN, m_armatur.nLokal != 1);
  enable(IDC_INFO, hasValves);
}

void CDrosselarmaturDlg::OnNennweite() {
  if (!UpdateData(TRUE)) return;
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_NENNWEITE));
  const int i = combo ? combo->GetCurSel() : -1;
  if (i >= 0) {
    m_armatur.nDN = static_cast<int>(combo->GetItemData(i));
    // A width picked by hand counts as fixed. With the box ticked, RunValveDialog hands this width
    // back to the valve instead of 0.
    m_fest = TRUE;
  }
  refreshControls();
}

void CDrosselarmaturDlg::OnWaehlen() {
  if (!UpdateData(TRUE)) return;
  const CHzKonfiguration* config = GetHzKonfiguration();
  // The selection works on a copy, so a cancelled choice, an id of 0 or below, or the id already
  // in use leaves m_armatur as it was.
  ARMATUR copy = m_armatur;
  if (HzArmaturContainer::instance().selectLocalArmatur(this, m_valveType, copy, config && config->useAllValves) &&
      copy.nId > 0 && copy.nId != m_armatur.nId)
    m_armatur = copy;
  refreshControls();
}

void CDrosselarmaturDlg::OnZuruecksetzen() {
  if (!UpdateData(TRUE)) return;
  // The local mark is cleared before the search, which receives the same record.
  m_armatur.nLokal = 0;
  HzArmaturContainer::instance().findGlobalVariablenWiderstand(1e10, m_valveType, m_armatur, false, false);
  refreshControls();
}

void CDrosselarmaturDlg::OnInfo() {
  if (!UpdateData(TRUE)) return;
  ShowHzArmaturInfo(this, m_armatur);
  refreshControls();
}

namespace {

INT_PTR RunValveDialog(HzKatalogArmatur& valve, int valveType, CWnd* parent, bool kvSollAboveZero) {
  // Done before the dialog is built, so the values loaded below are read after the check.
  valve.checkArrangement();
  CDrosselarmaturDlg dialog(&valve, valveType, parent);
  return RunBauteilDialog(
      valve, dialog,
      [&] {
        const vxNetTeilstrecke* s = valve.getTeilstrecke();
        // The flow per second times 3600 gives the kg/h of the label: 0.05 becomes 180. A valve
        // without a section shows 0.
        dialog.m_massFlow.Format(L"%.0f", s ? s->getFlux().getMassFlowGlz(-1) * 3600.0 : 0.0);
        dialog.m_pressureLoss.Format(L"%.0f", valve.getOwnDruckverlustDaten().getPressureLoss());
        // The two callers differ in what counts as no set value: 1e-12 appears as 0.000 with
        // kvSollAboveZero, but leaves the field untouched without it.
        if (kvSollAboveZero ? valve.kvSoll > 0.0 : valve.kvSoll > 1e-10) dialog.m_kvSoll.Format(L"%.3f", valve.kvSoll);
        dialog.m_fest = valve.getGivenNennweite() != 0;
        dialog.m_armatur = valve.armatur;
      },
      [&] {
        valve.armatur = dialog.m_armatur;
        // 0 stands for "not fixed", matching the test that loads m_fest: a ticked box with DN 25
        // stores 25 and comes back ticked, a cleared one stores 0 and comes back cleared.
        valve.setGivenNennweite(dialog.m_fest ? static_cast<uint16_t>(dialog.m_armatur.nDN) : 0);
      });
}

}  // namespace

INT_PTR HzDrosselarmatur::showPropertiesDialog(CWnd* parent) {
  return RunValveDialog(*this, getValveType(), parent, false);
}

INT_PTR HzStrangarmatur::showPropertiesDialog(CWnd* parent) {
  // The valve type is constant here, whereas HzDrosselarmatur asks its own getValveType.
  return RunValveDialog(*this, AT_VARIABLER_WIDERSTAND, parent, true);
}
