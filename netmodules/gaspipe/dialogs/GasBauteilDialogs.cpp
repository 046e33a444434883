// The gas component data dialog: designation and reset, the connections page, the calculation
// pages of meter, flow monitor, consumer, tee, valves and fittings, and the properties operation that fills them
// from the component, takes the changes back and saves the records of the pages shown.
#include "gaspipe/GasBauteilDialogs.h"

#include <algorithm>
#include <cmath>

#include <PipeTab/DimTab.h>
#include <afx/ui/controls.h>
#include <corebase/BetaCode.h>
#include <matdb/MatCatalogueScope.h>
#include <matdb/matdb.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/NetModule.h>
#include <netframework/RodeVuzeSystem.h>
#include <netframework/vxDbXDataFiler.h>

#include "gaspipe/GasCalc.h"
#include "gaspipe/GasEntry.h"
#include "gaspipe/GasTexts.h"
#include "netmodel/GasArticleByDimension.h"
#include "netmodel/vxGasArmaturen.h"
#include "netmodel/vxGasBauteile.h"
#include "netmodel/vxGasNetContainer.h"
#include "netmodel/vxGasTeilnetz.h"
#include "netmodel/vxGasTeilstrecke.h"

namespace {

CADWrapper* Cad() { return CadInterface::Get(); }
int Procedure() { return GetGasProcedure(); }
bool Oevgw() { return Procedure() == kGasOevgw; }

// Zeta edits: 0 … 1000, read-only and unchecked under ÖVGW G11.
void ExchangeZeta(CDataExchange* pDX, UINT id, double& zeta, bool alwaysChecked = false) {
  DDX_Text(pDX, id, zeta);
  if (alwaysChecked || !Oevgw()) DDV_MinMaxDouble(pDX, zeta, 0.0, 1000.0);
}

void SetReadOnly(CWnd* page, UINT id, bool readOnly) {
  if (auto* edit = static_cast<CEdit*>(page->GetDlgItem(id))) edit->SetReadOnly(readOnly ? TRUE : FALSE);
}

bool Changed(double a, double b) { return std::fabs(a - b) > 1e-12 * std::max(1.0, std::fabs(b)); }

// The pipe system's display text of the connection text of a size and kind; empty without one.
CString ConnectionDisplayText(vxNetBauteil& component, int dn, int kind) {
  const CString key = FormatAnschlussText(dn, kind);
  if (key.IsEmpty()) return key;
  MatCatalogueScope keep;
  CRodeVuzeSystem* system = GasPipeSystemOf(component);
  const MATHANDLE handle = system ? matdbGetKeyHandle(key) : 0;
  CString text;
  if (!system || handle == 0 || !system->getConnectionText(text, handle)) text.Empty();
  return text;
}

}  // namespace

// ---- GasBauteilExDialog

BEGIN_MESSAGE_MAP(GasBauteilExDialog, vxBauteilExDialog)
ON_BN_CLICKED(vxBauteilExDialog::IDC_RESET_NAME, &GasBauteilExDialog::ResetDesignation)
ON_EN_KILLFOCUS(vxBauteilExDialog::IDC_NAME, &GasBauteilExDialog::OnNameKillFocus)
END_MESSAGE_MAP()

bool GasBauteilExDialog::designationEditable(const vxNetBauteil* c) {
  if (!c) return false;
  return !(dynamic_cast<const vxGasAbzweig*>(c) || dynamic_cast<const vxGasAusgang*>(c) ||
           dynamic_cast<const vxGasDoppelabzweig*>(c) || dynamic_cast<const vxGasRohr*>(c) ||
           dynamic_cast<const vxGasUebergang*>(c) || dynamic_cast<const vxGasRichtungsaenderung*>(c));
}

void GasBauteilExDialog::DoDataExchange(CDataExchange* pDX) {
  vxBauteilExDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_NAME, m_name);
  DDV_MaxChars(pDX, m_name, 100);
}

BOOL GasBauteilExDialog::OnInitDialog() {
  vxBauteilExDialog::OnInitDialog();
  const bool editable = designationEditable(m_bauteil);
  SetReadOnly(this, IDC_NAME, !editable);
  EnableWindows({IDC_RESET_NAME}, editable);
  UpdateData(FALSE);
  return TRUE;
}

void GasBauteilExDialog::ResetDesignation() {
  if (!m_bauteil) return;
  m_bauteil->setText(CString());
  m_name = m_bauteil->getText();
  m_designationReset = true;
  UpdateData(FALSE);
}

void GasBauteilExDialog::OnNameKillFocus() {
  if (!FocusGoesToACloseButton() && !UpdateData(TRUE)) UpdateData(FALSE);
}

void GasBauteilExDialog::OnOK() {
  if (!UpdateData(TRUE)) return;
  vxBauteilExDialog::OnOK();
}

// ---- GasAnschluesseDialog

BEGIN_MESSAGE_MAP(GasAnschluesseDialog, vxBauteilSubDialog)
ON_CBN_SELCHANGE(GasAnschluesseDialog::IDC_KIND, &GasAnschluesseDialog::OnKindChosen)
END_MESSAGE_MAP()

GasAnschluesseDialog::GasAnschluesseDialog(CWnd* parent) : vxBauteilSubDialog(IDD, parent) {
  CDialogTemplate t(IDD, L"", 236, 112, WS_CHILD);
  t.ListBox(IDC_LIST, CRect(4, 4, 232, 56))
      .LText(IDC_KIND_LABEL, L"Anschlusstyp", CRect(4, 62, 70, 72), WS_DISABLED)
      .ComboBox(IDC_KIND, CRect(72, 60, 232, 120), CBS_DROPDOWNLIST | WS_DISABLED)
      .LText(0, L"Das Festsetzen der Anschlüsse bezieht sich auf neutrale Bauteile.", CRect(4, 76, 232, 86));
  SetTemplate(t);
}

BOOL GasAnschluesseDialog::OnInitDialog() {
  InitPage(0x232a0000);
  if (!m_bauteil) return FALSE;
  const bool kinds = m_kindNumbers.GetSize() > 0;
  EnableWindows({IDC_KIND, IDC_KIND_LABEL}, kinds);
  if (auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_KIND))) {
    for (INT_PTR i = 0; i < m_kindTexts.GetSize() && i < m_kindNumbers.GetSize(); ++i) {
      const int item = combo->AddString(ModuleTranslate(m_kindTexts[i]));
      combo->SetItemData(item, DWORD_PTR(m_kindNumbers[i]));
      if (m_kindNumbers[i] == m_kind) combo->SetCurSel(item);
    }
  }
  FillConnectionList();
  return TRUE;
}

void GasAnschluesseDialog::FillConnectionList() {
  auto* list = static_cast<CListBox*>(GetDlgItem(IDC_LIST));
  if (!list || !m_bauteil) return;
  list->ResetContent();
  auto* pipe = dynamic_cast<vxGasRohr*>(m_bauteil);
  for (int i = 0; i < m_bauteil->getAnschlussCount(); ++i) {
    const vxNetAnschluss* connection = m_bauteil->getAnschlussAt(i);
    if (!connection) continue;
    CString line;
    if (pipe) {
      line.Format(L"DN %d (di = %.2f mm, da = %.2f mm)", connection->nominalSize, pipe->getInnerDiameter() * 1000.0,
                  pipe->getOuterDiameter() * 1000.0);
    } else {
      const CString kind =
          m_kindNumbers.GetSize() > 0 ? ConnectionDisplayText(*m_bauteil, connection->nominalSize, m_kind) : CString();
      if (kind.IsEmpty())
        line.Format(L"DN %d", connection->nominalSize);
      else
        line.Format(L"DN %d (%s)", connection->nominalSize, kind.GetString());
    }
    list->AddString(line);
  }
  if (list->GetCount() > 0) list->SetCurSel(0);
}

void GasAnschluesseDialog::OnKindChosen() {
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_KIND));
  if (!combo || combo->GetCurSel() < 0) return;
  m_kind = int(combo->GetItemData(combo->GetCurSel()));
  FillConnectionList();
}

// ---- GasMaterialDialog

BEGIN_MESSAGE_MAP(GasMaterialDialog, vxBauteilSubDialog)
ON_LBN_SELCHANGE(GasMaterialDialog::IDC_LIST, &GasMaterialDialog::OnMaterialChosen)
ON_CBN_SELENDOK(GasMaterialDialog::IDC_CATALOGUE, &GasMaterialDialog::OnCatalogueChosen)
ON_CBN_SELCHANGE(GasMaterialDialog::IDC_CATALOGUE, &GasMaterialDialog::OnCatalogueChosen)
ON_BN_CLICKED(GasMaterialDialog::IDC_RESET, &GasMaterialDialog::OnReset)
END_MESSAGE_MAP()

GasMaterialDialog::GasMaterialDialog(CWnd* parent) : vxBauteilSubDialog(IDD, parent) {
  CDialogTemplate t(IDD, L"", 236, 100, WS_CHILD);
  t.LText(0, L"Katalog", CRect(4, 6, 50, 16))
      .ComboBox(IDC_CATALOGUE, CRect(52, 4, 214, 80), CBS_DROPDOWNLIST | WS_DISABLED)
      .PushButton(IDC_RESET, L"", CRect(218, 4, 232, 16))
      .ListBox(IDC_LIST, CRect(4, 20, 232, 80));
  SetTemplate(t);
}

BOOL GasMaterialDialog::OnInitDialog() {
  InitPage(0x232c0000);
  if (!m_bauteil) return FALSE;
  EnableWindows({IDC_CATALOGUE}, m_catalogueChoice != 0);
  FillCatalogueCombo();
  FillMaterialList();
  return TRUE;
}

void GasMaterialDialog::FillCatalogueCombo() {
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_CATALOGUE));
  if (!combo) return;
  combo->ResetContent();
  m_catalogueKeys.RemoveAll();
  vxGasNetContainer* net = GetGasNetContainer();
  CString first;
  first.Format(ModuleTranslate(L"Voreinstellung (%s)"), net ? net->catalogueText().GetString() : L"");
  combo->AddString(first);
  m_catalogueKeys.Add(CString());
  const CatalogEntryArray& catalogues = GetGasCatalogEntries();
  for (INT_PTR i = 0; i < catalogues.GetSize(); ++i) {
    combo->AddString(catalogues[i].name);
    m_catalogueKeys.Add(catalogues[i].id);
  }
  const CString network = net ? net->catalogueKey() : CString();
  if (m_catalogueKey.IsEmpty()) {
    combo->SetCurSel(0);
    return;
  }
  for (INT_PTR i = 1; i < m_catalogueKeys.GetSize(); ++i)
    if (m_catalogueKeys[i] == network) combo->SetCurSel(int(i));
}

void GasMaterialDialog::FillMaterialList() {
  auto* list = static_cast<CListBox*>(GetDlgItem(IDC_LIST));
  if (!list || !m_bauteil) return;
  list->ResetContent();
  m_entryKeys.RemoveAll();
  CStringArray keys, texts;
  m_bauteil->listMaterialChoices(m_catalogueKey, keys, texts);
  if (keys.GetSize() != texts.GetSize()) return;
  if (keys.IsEmpty()) {
    list->AddString(ModuleTranslate(L"Keine Daten verfügbar"));
    m_entryKeys.Add(CString());
  }
  for (INT_PTR i = 0; i < keys.GetSize(); ++i) {
    list->AddString(texts[i]);
    m_entryKeys.Add(keys[i]);
  }
  if (m_materialKey.IsEmpty()) return;
  for (INT_PTR i = 0; i < m_entryKeys.GetSize(); ++i)
    if (m_entryKeys[i] == m_materialKey) list->SetCurSel(int(i));
}

void GasMaterialDialog::OnMaterialChosen() {
  auto* list = static_cast<CListBox*>(GetDlgItem(IDC_LIST));
  const int chosen = list ? list->GetCurSel() : -1;
  if (chosen < 0 || chosen >= m_entryKeys.GetSize()) return;
  m_materialKey = m_entryKeys[chosen];
  if (!m_materialKey.IsEmpty() && m_catalogueKey.IsEmpty()) {
    if (vxGasNetContainer* net = GetGasNetContainer()) m_catalogueKey = net->catalogueKey();
    FillCatalogueCombo();
  }
}

void GasMaterialDialog::OnCatalogueChosen() {
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_CATALOGUE));
  const int chosen = combo ? combo->GetCurSel() : -1;
  if (chosen < 0 || chosen >= m_catalogueKeys.GetSize()) return;
  m_catalogueKey = m_catalogueKeys[chosen];
  FillMaterialList();
}

void GasMaterialDialog::OnReset() {
  m_materialKey.Empty();
  if (auto* list = static_cast<CListBox*>(GetDlgItem(IDC_LIST))) list->SetCurSel(-1);
}

// ---- GasVentilBerechnungDialog

BEGIN_MESSAGE_MAP(GasVentilBerechnungDialog, vxBauteilSubDialog)
ON_CBN_SELCHANGE(GasVentilBerechnungDialog::IDC_ROW, &GasVentilBerechnungDialog::OnRowChosen)
END_MESSAGE_MAP()

namespace {
UINT ValvePageTemplate(const vxGasTabellenArmatur& valve) {
  if (dynamic_cast<const vxGasSchieber*>(&valve)) return GasVentilBerechnungDialog::IDD_GATE;
  if (dynamic_cast<const vxGasTAE*>(&valve)) return GasVentilBerechnungDialog::IDD_TAE;
  return GasVentilBerechnungDialog::IDD;
}
}  // namespace

GasVentilBerechnungDialog::GasVentilBerechnungDialog(const vxGasTabellenArmatur& valve, CWnd* parent)
    : vxBauteilSubDialog(ValvePageTemplate(valve), parent), m_valve(valve) {
  const UINT id = ValvePageTemplate(valve);
  const bool gate = id == IDD_GATE, tae = id == IDD_TAE;
  m_boxes = !gate;
  m_zetaAlwaysChecked = tae;
  m_helpTopic = gate ? 0x233d0000 : tae ? 0x233e0000 : 0x233a0000;
  const wchar_t* group = gate ? L"Absperrschieber" : tae ? L"TAE mit/ohne Absperrarmatur" : L"Absperrhahn";
  CDialogTemplate t(id, L"", 236, 112, WS_CHILD);
  t.GroupBox(0, group, CRect(4, 2, 232, 104))
      .LText(0, L"Nennweite", CRect(8, 14, 60, 24))
      .ComboBox(IDC_ROW, CRect(62, 12, 228, 100))
      .LText(IDC_CURRENT, L"", CRect(8, 28, 228, 38))
      .LText(0, L"Druckverlust durch Einzelwiderstand", CRect(8, 42, 160, 52))
      .LText(0, L"Zeta", CRect(8, 56, 60, 66))
      .EditText(IDC_ZETA, CRect(62, 54, 110, 66), ES_AUTOHSCROLL)
      .LText(IDC_LOAD, L"", CRect(8, 70, 228, 80))
      .LText(IDC_PRESSURE, L"", CRect(8, 82, 228, 92));
  if (m_boxes)
    t.AutoCheckBox(IDC_METER_VALVE, L"Gaszählerhahn", CRect(120, 56, 228, 66), WS_DISABLED)
        .AutoCheckBox(IDC_APPLIANCE_VALVE, L"Gasgerätehahn", CRect(120, 92, 228, 102));
  SetTemplate(t);
}

CString GasVentilBerechnungDialog::currentLine(int row) const {
  const GasValveTable table = m_valve.table();
  const GasValveEntry entry = table && row > 0 ? table(row, m_valve.isCorner()) : GasValveEntry();
  if (!(entry.vref > 0.0) || !(entry.dpref > 0.0))
    return ModuleTranslate(L"Aktuell") + L": " + ModuleTranslate(L"n.e.");
  CString dn, line;
  dn.Format(ModuleTranslate(L"DN %d"), entry.dn);
  line.Format(L"%s: %s (%.2f %s %s/ %.0f %s)", ModuleTranslate(L"Aktuell").GetString(), dn.GetString(), entry.vref,
              L"m³/h", ModuleTranslate(L"Luft").GetString(), entry.dpref, L"Pa");
  return line;
}

BOOL GasVentilBerechnungDialog::OnInitDialog() {
  InitPage(m_helpTopic);
  if (auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_ROW))) {
    combo->AddString(ModuleTranslate(L"auslegen"));
    const GasValveTable table = m_valve.table();
    for (int row = 1; table; ++row) {
      const GasValveEntry entry = table(row, m_valve.isCorner());
      if (entry.isEnd() || entry.vref < 0.0) break;
      CString text;
      text.Format(L" DN %d (%.2f m³/h Luft/ %.0f Pa)", entry.dn, entry.vref, entry.dpref);
      combo->AddString(text);
    }
    combo->SetCurSel(m_chosenRow < combo->GetCount() ? m_chosenRow : 0);
  }
  CString load, pressure;
  if (m_loadFlow > 0.0)
    load.Format(L"%s: %.2f %s", ModuleTranslate(L"Streckenbelastung").GetString(), m_loadFlow, L"m³/h");
  else
    load = ModuleTranslate(L"Streckenbelastung") + L": " + ModuleTranslate(L"n.e.");
  if (m_pressure > 0.0)
    pressure.Format(L"%s: %.2f %s", ModuleTranslate(L"Betriebsdruck").GetString(), m_pressure * 0.01, L"mbar");
  else
    pressure = ModuleTranslate(L"Betriebsdruck") + L": " + ModuleTranslate(L"@nicht erteilt@n.e.");
  SetDlgItemText(IDC_LOAD, load);
  SetDlgItemText(IDC_PRESSURE, pressure);
  SetReadOnly(this, IDC_ZETA, !m_zetaAlwaysChecked && Oevgw());
  UpdateData(FALSE);
  return TRUE;
}

void GasVentilBerechnungDialog::DoDataExchange(CDataExchange* pDX) {
  vxBauteilSubDialog::DoDataExchange(pDX);
  ExchangeZeta(pDX, IDC_ZETA, m_zeta, m_zetaAlwaysChecked);
  if (m_boxes) {
    DDX_Check(pDX, IDC_METER_VALVE, m_meterValve);
    DDX_Check(pDX, IDC_APPLIANCE_VALVE, m_applianceValve);
  }
  if (!pDX->m_bSaveAndValidate) SetDlgItemText(IDC_CURRENT, currentLine(m_chosenRow > 0 ? m_chosenRow : m_designRow));
}

void GasVentilBerechnungDialog::OnRowChosen() {
  if (auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_ROW)); combo && combo->GetCurSel() >= 0)
    m_chosenRow = combo->GetCurSel();
  SetDlgItemText(IDC_CURRENT, currentLine(m_chosenRow > 0 ? m_chosenRow : m_designRow));
}

// ---- GasFormteilBerechnungDialog

GasFormteilBerechnungDialog::GasFormteilBerechnungDialog(bool transition, CWnd* parent)
    : vxBauteilSubDialog(transition ? IDD_TRANSITION : IDD_ELBOW, parent), m_transition(transition) {
  CDialogTemplate t(transition ? IDD_TRANSITION : IDD_ELBOW, L"", 236, 40, WS_CHILD);
  t.GroupBox(0, transition ? L"Übergang Druckverlust" : L"Druckverlust durch Einzelwiderstand", CRect(4, 2, 232, 34))
      .LText(0, L"Zeta", CRect(8, 14, 40, 24))
      .EditText(IDC_ZETA, CRect(42, 12, 90, 24), ES_AUTOHSCROLL);
  if (transition)
    t.LText(0, L"dp [Pa]", CRect(100, 14, 140, 24)).EditText(IDC_LOSS, CRect(142, 12, 190, 24), ES_AUTOHSCROLL);
  SetTemplate(t);
}

BOOL GasFormteilBerechnungDialog::OnInitDialog() {
  InitPage(m_transition ? 0x23400000 : 0x233b0000);
  SetReadOnly(this, IDC_ZETA, Oevgw());
  UpdateData(FALSE);
  return TRUE;
}

void GasFormteilBerechnungDialog::DoDataExchange(CDataExchange* pDX) {
  vxBauteilSubDialog::DoDataExchange(pDX);
  ExchangeZeta(pDX, IDC_ZETA, m_zeta);
  if (!m_transition) return;
  DDX_Text(pDX, IDC_LOSS, m_loss);
  DDV_MinMaxDouble(pDX, m_loss, 0.0, 50.0);
}

// ---- GasZaehlerBerechnungDialog

BEGIN_MESSAGE_MAP(GasZaehlerBerechnungDialog, vxBauteilSubDialog)
ON_CBN_SELCHANGE(GasZaehlerBerechnungDialog::IDC_SIZE, &GasZaehlerBerechnungDialog::OnSizeChosen)
ON_BN_CLICKED(GasZaehlerBerechnungDialog::IDC_GIVEN, &GasZaehlerBerechnungDialog::OnRefresh)
ON_EN_KILLFOCUS(GasZaehlerBerechnungDialog::IDC_LOSS, &GasZaehlerBerechnungDialog::OnRefresh)
END_MESSAGE_MAP()

GasZaehlerBerechnungDialog::GasZaehlerBerechnungDialog(CWnd* parent) : vxBauteilSubDialog(IDD, parent) {
  CDialogTemplate t(IDD, L"", 236, 170, WS_CHILD);
  t.LText(0, L"Nennvolumenstrom", CRect(4, 6, 80, 16))
      .ComboBox(IDC_SIZE, CRect(82, 4, 232, 100))
      .LText(IDC_CURRENT, L"", CRect(4, 20, 232, 30))
      .LText(0, L"Zeta", CRect(4, 36, 80, 46))
      .EditText(IDC_ZETA, CRect(82, 34, 130, 46), ES_AUTOHSCROLL | ES_READONLY)
      .AutoCheckBox(IDC_GIVEN, L"Gaszähler mit Vorgabe-Druckverlust", CRect(4, 52, 232, 62))
      .LText(IDC_DESIGNATION_LABEL, L"Bezeichnung", CRect(4, 68, 80, 78))
      .EditText(IDC_DESIGNATION, CRect(82, 66, 180, 78), ES_AUTOHSCROLL)
      .LText(IDC_LOSS_LABEL, L"Druckverlust [Pa]", CRect(4, 84, 80, 94))
      .EditText(IDC_LOSS, CRect(82, 82, 130, 94), ES_AUTOHSCROLL)
      .LText(IDC_HINT_BALANCING,
             L"Hinweis: Diese Druckverlustangabe darf nur berücksichtigt werden, wenn kein GS-Abgleich im "
             L"Strömungsweg erfolgt.",
             CRect(4, 98, 232, 116))
      .LText(IDC_HINT_PEAK,
             L"Die Angabe dieses Druckverlusts bezieht sich nur auf den Spitzenvolumenstrom des Zählers.",
             CRect(4, 118, 232, 136));
  SetTemplate(t);
}

BOOL GasZaehlerBerechnungDialog::OnInitDialog() {
  InitPage(0x23420000);
  if (auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_SIZE))) {
    combo->AddString(ModuleTranslate(L"auslegen"));
    for (int i = 1; i <= vxGasZaehler::kLastSize; ++i) combo->AddString(vxGasZaehler::getSizeName(i));
    combo->SetCurSel(m_fixedSize);
  }
  const int rule = Procedure();
  const bool hints = rule == kGasTrgi2008 || rule == kGasTrf2012 || rule == kGasTrgi2018;
  if (!hints) ShowWindows({IDC_HINT_BALANCING, IDC_HINT_PEAK}, SW_HIDE);
  UpdateData(FALSE);
  return TRUE;
}

void GasZaehlerBerechnungDialog::DoDataExchange(CDataExchange* pDX) {
  vxBauteilSubDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_ZETA, m_zeta);  // shown only
  DDX_Check(pDX, IDC_GIVEN, m_given);
  DDX_Text(pDX, IDC_DESIGNATION, m_designation);
  DDV_MaxChars(pDX, m_designation, 100);
  DDX_Text(pDX, IDC_LOSS, m_loss);
  DDV_MinMaxDouble(pDX, m_loss, 0.0, 1000.0);
  if (pDX->m_bSaveAndValidate) return;
  const int shown = m_fixedSize > 0 ? m_fixedSize : m_designSize;
  SetDlgItemText(IDC_CURRENT, ModuleTranslate(L"Aktuell") + L": " + vxGasZaehler::getSizeName(shown));
  SetReadOnly(this, IDC_DESIGNATION, !m_given);
  SetReadOnly(this, IDC_LOSS, !m_given);
  EnableWindows({IDC_DESIGNATION_LABEL, IDC_LOSS_LABEL, IDC_HINT_BALANCING, IDC_HINT_PEAK}, m_given);
}

void GasZaehlerBerechnungDialog::OnRefresh() {
  if (!FocusGoesToACloseButton() && UpdateData(TRUE)) UpdateData(FALSE);
}

void GasZaehlerBerechnungDialog::OnSizeChosen() {
  if (auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_SIZE)); combo && combo->GetCurSel() >= 0)
    m_fixedSize = combo->GetCurSel();
  OnRefresh();
}

// ---- GasGsBerechnungDialog

BEGIN_MESSAGE_MAP(GasGsBerechnungDialog, vxBauteilSubDialog)
ON_CBN_SELCHANGE(GasGsBerechnungDialog::IDC_TYPE, &GasGsBerechnungDialog::OnTypeChosen)
END_MESSAGE_MAP()

GasGsBerechnungDialog::GasGsBerechnungDialog(CWnd* parent) : vxBauteilSubDialog(IDD, parent) {
  CDialogTemplate t(IDD, L"", 236, 76, WS_CHILD);
  t.GroupBox(0, L"Gasströmungswächter nach VP 305-1", CRect(4, 2, 232, 70))
      .LText(0, L"Typ", CRect(8, 14, 60, 24))
      .ComboBox(IDC_TYPE, CRect(62, 12, 228, 80))
      .LText(IDC_PLACE, L"", CRect(8, 28, 228, 38))
      .LText(IDC_CURRENT, L"", CRect(8, 40, 228, 50))
      .LText(0, L"Schließfaktor", CRect(8, 54, 80, 64))
      .LText(IDC_FACTOR, L"", CRect(82, 54, 228, 64));
  SetTemplate(t);
}

double GasGsBerechnungDialog::closingFactor() const {
  if (m_meterValve) return 1.45;
  return GetFlowMonitorClosingFactor(m_userType > 0 ? m_userType : m_designType, m_position);
}

BOOL GasGsBerechnungDialog::OnInitDialog() {
  InitPage(0x23380000);
  if (auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_TYPE))) {
    combo->AddString(ModuleTranslate(L"auslegen"));
    combo->AddString(ModuleTranslate(L"Typ K"));
    if (Procedure() != kGasTrf2012) {
      combo->AddString(ModuleTranslate(L"Typ M"));
      combo->AddString(ModuleTranslate(L"Typ M/K"));
    }
    combo->SetCurSel(m_userType < combo->GetCount() ? m_userType : 0);
    combo->EnableWindow(m_meterValve ? FALSE : TRUE);
  }
  showLines();
  return TRUE;
}

void GasGsBerechnungDialog::showLines() {
  static const wchar_t* const kPositions[] = {L", Vertikal", L", Horizontal", L", Vertikal nach unten"};
  CString place = ModuleTranslate(m_downstream ? L"nach Druckregler" : L"vor Druckregler");
  if (m_position >= 0 && m_position <= 2) place += ModuleTranslate(kPositions[m_position]);
  SetDlgItemText(IDC_PLACE, place);
  const int type = m_userType > 0 && !m_meterValve ? m_userType : m_designType;
  SetDlgItemText(IDC_CURRENT, ModuleTranslate(L"Aktuell:") + L" " + GetFlowMonitorTypeText(type));
  CString factor;
  factor.Format(L"%.2f", closingFactor());
  SetDlgItemText(IDC_FACTOR, factor);
}

void GasGsBerechnungDialog::OnTypeChosen() {
  if (auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_TYPE)); combo && combo->GetCurSel() >= 0)
    m_userType = combo->GetCurSel();
  showLines();
}

// ---- GasVerbraucherBerechnungDialog

BEGIN_MESSAGE_MAP(GasVerbraucherBerechnungDialog, GasDnPage)
ON_BN_CLICKED(GasVerbraucherBerechnungDialog::IDC_GIVE, &GasVerbraucherBerechnungDialog::OnRefresh)
ON_EN_KILLFOCUS(GasVerbraucherBerechnungDialog::IDC_LOAD, &GasVerbraucherBerechnungDialog::OnRefresh)
END_MESSAGE_MAP()

GasVerbraucherBerechnungDialog::GasVerbraucherBerechnungDialog(CWnd* parent) : GasDnPage(IDD, parent) {
  CDialogTemplate t(IDD, L"", 236, 146, WS_CHILD);
  t.LText(0, L"Kurzbezeichnung", CRect(4, 6, 80, 16))
      .EditText(IDC_SHORT_NAME, CRect(82, 4, 232, 16), ES_AUTOHSCROLL)
      .LText(0, L"Belastung", CRect(4, 22, 80, 32))
      .EditText(IDC_LOAD, CRect(82, 20, 130, 32), ES_AUTOHSCROLL)
      .LText(IDC_LOAD_UNIT, L"", CRect(134, 22, 180, 32))
      .LText(0, L"Zeta", CRect(4, 38, 80, 48))
      .EditText(IDC_ZETA, CRect(82, 36, 130, 48), ES_AUTOHSCROLL)
      .LText(0, L"dp (Reserve) [Pa]", CRect(4, 54, 80, 64))
      .EditText(IDC_RESERVE, CRect(82, 52, 130, 64), ES_AUTOHSCROLL)
      .GroupBox(0, L"Gleichzeitigkeit des Verbrauchers im Strömungsweg", CRect(4, 68, 232, 96))
      .AutoCheckBox(IDC_GIVE, L"vorgeben", CRect(8, 80, 80, 90))
      .EditText(IDC_SIMULTANEITY, CRect(82, 78, 130, 90), ES_AUTOHSCROLL)
      .LText(0, L"%", CRect(134, 80, 150, 90))
      .LText(0, L"Nennweite", CRect(140, 38, 180, 48))
      .ComboBox(IDC_DN, CRect(182, 36, 232, 120))
      .GroupBox(0, L"Gassteckdose", CRect(4, 100, 232, 142))
      .AutoCheckBox(IDC_WITH_TAE, L"mit Thermischer Absperreinrichtung", CRect(8, 110, 228, 120))
      .AutoCheckBox(IDC_SURFACE, L"Aufputz", CRect(8, 122, 80, 132))
      .LText(IDC_HOSE_LABEL, L"Schlauchlänge [m]", CRect(90, 124, 160, 134))
      .EditText(IDC_HOSE, CRect(162, 122, 210, 134), ES_AUTOHSCROLL);
  SetTemplate(t);
}

BOOL GasVerbraucherBerechnungDialog::OnInitDialog() {
  InitPage(0x23410000);
  InitDnCombo();
  SetDlgItemText(IDC_LOAD_UNIT, GetLoadUnitText(false));
  // The socket's boxes for a gas socket, its hose under ÖVGW only; the size when not fixed.
  EnableWindows({IDC_WITH_TAE, IDC_SURFACE}, m_gasSocket != 0);
  EnableWindows({IDC_HOSE, IDC_HOSE_LABEL}, m_gasSocket != 0 && Oevgw());
  EnableWindows({IDC_DN}, !m_gasSocket && !m_fixedSize);
  UpdateData(FALSE);
  return TRUE;
}

void GasVerbraucherBerechnungDialog::DoDataExchange(CDataExchange* pDX) {
  vxBauteilSubDialog::DoDataExchange(pDX);
  const int kind = GetLoadUnitType();
  const bool trgi2018 = Procedure() == kGasTrgi2018;
  DDX_Text(pDX, IDC_SHORT_NAME, m_shortName);
  double shown = ConvertLoadFromKW(kind, m_load);
  DDX_Text(pDX, IDC_LOAD, shown);
  DDV_MinMaxDouble(pDX, shown, 0.0, 1e10);
  if (pDX->m_bSaveAndValidate) m_load = ConvertLoadToKW(kind, shown);
  ExchangeZeta(pDX, IDC_ZETA, m_zeta);
  DDX_Text(pDX, IDC_RESERVE, m_reserve);
  DDV_MinMaxDouble(pDX, m_reserve, 0.0, 1000.0);
  if (m_gasSocket) {
    DDX_Check(pDX, IDC_WITH_TAE, m_withTae);
    DDX_Check(pDX, IDC_SURFACE, m_surface);
  }
  if ((m_gasSocket && Oevgw()) || !pDX->m_bSaveAndValidate) {
    DDX_Text(pDX, IDC_HOSE, m_hose);
    DDV_MinMaxDouble(pDX, m_hose, 0.0, 10.0);
  }
  if (trgi2018) m_give = 0;
  DDX_Check(pDX, IDC_GIVE, m_give);
  if (m_give && !trgi2018) {
    DDX_Text(pDX, IDC_SIMULTANEITY, m_simultaneity);
    DDV_MinMaxDouble(pDX, m_simultaneity, 0.1, 100.0);
  } else {
    m_simultaneity = 100.0;
    if (!pDX->m_bSaveAndValidate) DDX_Text(pDX, IDC_SIMULTANEITY, m_simultaneity);
  }
  if (pDX->m_bSaveAndValidate) return;
  EnableWindows({IDC_GIVE}, !trgi2018);
  EnableWindows({IDC_SIMULTANEITY}, m_give && !trgi2018);
  SetReadOnly(this, IDC_ZETA, Oevgw());
}

void GasVerbraucherBerechnungDialog::OnRefresh() {
  if (!FocusGoesToACloseButton() && UpdateData(TRUE)) UpdateData(FALSE);
}

// ---- GasAbzweigBerechnungDialog

GasAbzweigBerechnungDialog::GasAbzweigBerechnungDialog(CWnd* parent) : vxBauteilSubDialog(IDD, parent) {
  static const wchar_t* const kLabels[] = {L"Trennung Durchgang",    L"Trennung Abzweig",    L"Trennung Gegenstrom",
                                           L"Vereinigung Durchgang", L"Vereinigung Abzweig", L"Vereinigung Gegenstrom"};
  CDialogTemplate t(IDD, L"", 236, 124, WS_CHILD);
  for (int i = 0; i < 6; ++i) {
    const int y = 4 + 14 * i;
    t.LText(IDC_LABEL_FIRST + i, kLabels[i], CRect(4, y + 2, 110, y + 12))
        .EditText(IDC_ZETA_FIRST + i, CRect(112, y, 160, y + 12), ES_AUTOHSCROLL);
  }
  t.LText(IDC_HINT, L"Hinweis:\nZeta-Werte für Abzweig und Durchgang werden den nachfolgenden Teilstrecken zugeordnet.",
          CRect(4, 90, 232, 118));
  SetTemplate(t);
}

BOOL GasAbzweigBerechnungDialog::OnInitDialog() {
  InitPage(0x23310000);
  const bool oevgw = Oevgw();
  for (int i = 0; i < 6; ++i) SetReadOnly(this, IDC_ZETA_FIRST + i, oevgw);
  if (oevgw) ShowWindows({IDC_HINT}, SW_HIDE);
  // The flow case enables the labels that apply to it.
  static const bool kEnabled[4][6] = {{true, true, false, false, false, false},
                                      {false, false, true, false, false, false},
                                      {false, false, false, true, true, false},
                                      {false, false, false, false, false, true}};
  if (m_situation >= 0 && m_situation <= 3)
    for (int i = 0; i < 6; ++i) EnableWindows({UINT(IDC_LABEL_FIRST + i)}, kEnabled[m_situation][i]);
  UpdateData(FALSE);
  return TRUE;
}

void GasAbzweigBerechnungDialog::DoDataExchange(CDataExchange* pDX) {
  vxBauteilSubDialog::DoDataExchange(pDX);
  for (int i = 0; i < 6; ++i) ExchangeZeta(pDX, IDC_ZETA_FIRST + i, m_zeta[i]);
}

// ---- the properties operation

namespace {

struct Pages {
  vxBauteilSubDialog* calc = nullptr;
  GasAnschluesseDialog* connections = nullptr;
  GasMaterialDialog* material = nullptr;
};

GasMaterialDialog* MaterialPage(const CString& catalogue, const CString& article) {
  auto* page = new GasMaterialDialog;
  page->m_catalogueKey = catalogue;
  page->m_materialKey = article;
  page->m_catalogueChoice = 1;
  return page;
}

// The connection page with the connection kinds where the kind has them.
GasAnschluesseDialog* ConnectionsPage(int kind, bool withKinds) {
  auto* page = new GasAnschluesseDialog;
  if (withKinds) {
    FillAnschlussArten(page->m_kindNumbers, page->m_kindTexts);
    page->m_kind = kind;
  }
  return page;
}

// Calls f with the regulator, main shut-off device or appliance (the kinds of the other pages
// that have connection kinds); false for another component.
template <class F>
bool WithConnectionKinds(vxNetBauteil* c, F&& f) {
  if (auto* r = dynamic_cast<vxGasDruckregler*>(c)) return f(*r), true;
  if (auto* h = dynamic_cast<vxGasHAE*>(c)) return f(*h), true;
  if (auto* a = dynamic_cast<vxGasApparat*>(c)) return f(*a), true;
  return false;
}

// One component's dialog: the kinds it was cast to, its pages and what they were filled from.
struct GasPageSet {
  vxNetBauteil* component = nullptr;
  vxGasZaehler* meter = nullptr;
  vxGasGS* monitor = nullptr;
  vxGasVerbraucher* consumer = nullptr;
  vxGasAbzweig* tee = nullptr;
  vxGasTabellenArmatur* valve = nullptr;
  vxGasHahn* cock = nullptr;
  vxGasRichtungsaenderung* elbow = nullptr;
  vxGasUebergang* transition = nullptr;
  Pages pages;
  GasZaehlerBerechnungDialog* meterPage = nullptr;
  GasGsBerechnungDialog* monitorPage = nullptr;
  GasVerbraucherBerechnungDialog* consumerPage = nullptr;
  GasAbzweigBerechnungDialog* teePage = nullptr;
  GasVentilBerechnungDialog* valvePage = nullptr;
  GasFormteilBerechnungDialog* fittingPage = nullptr;
  vxBauteilSubDialog* otherPage = nullptr;
  int otherKind = -1;
  bool otherKinds = false;

  // The pages of the component's kind, filled from its values.
  void fill();
  // The name and the calculation pages of meter, monitor, consumer and tee taken into the
  // component; true when a value changed.
  bool takeCalculationPages(const GasBauteilExDialog& dialog, const CString& oldOwnText);
  // The connection kinds, the fitting and valve pages, the material and the other kinds' pages
  // taken into the component; true when a value changed.
  bool takeConnectionPages();
};

void GasPageSet::fill() {
  if (otherPage) {
    pages = {otherPage, ConnectionsPage(otherKind, otherKinds)};
  } else if (elbow || transition) {
    fittingPage = new GasFormteilBerechnungDialog(transition != nullptr);
    fittingPage->m_zeta = elbow ? elbow->getZeta() : transition->getTecZeta();
    if (transition) fittingPage->m_loss = transition->getGivenLoss();
    pages = {fittingPage, ConnectionsPage(-1, false)};
  } else if (valve) {
    valvePage = new GasVentilBerechnungDialog(*valve);
    valvePage->m_zeta = Oevgw() ? valve->lossResult().zeta : valve->getTecZeta();
    valvePage->m_chosenRow = valve->getFixedEntry();
    valvePage->m_designRow = valve->getChosenEntry();
    valvePage->m_loadFlow = valve->getLoadFlow();
    valvePage->m_pressure = valve->getOperatingPressure();
    valvePage->m_meterValve = valve->isMeterValve() ? 1 : 0;
    valvePage->m_applianceValve = cock && cock->isApplianceValve() ? 1 : 0;
    pages = {valvePage, ConnectionsPage(valve->getConnectionKind(), true),
             MaterialPage(valve->getCatalogue(), valve->getArticle())};
  } else if (meter) {
    meterPage = new GasZaehlerBerechnungDialog;
    meterPage->m_fixedSize = meter->getFixedSize();
    meterPage->m_designSize = meter->getChosenSize();
    meterPage->m_given = meter->hasGivenLoss() ? 1 : 0;
    meterPage->m_loss = meter->getGivenLoss();
    meterPage->m_designation = meter->getDesignation();
    pages = {meterPage, ConnectionsPage(meter->getConnectionKind(), true)};
  } else if (monitor) {
    monitorPage = new GasGsBerechnungDialog;
    monitorPage->m_userType = monitor->getUserType();
    monitorPage->m_designType = monitor->getType();
    monitorPage->m_position = monitor->getPosition();
    monitorPage->m_meterValve = monitor->inMeterValve() ? 1 : 0;
    pages = {monitorPage, ConnectionsPage(monitor->getConnectionKind(), true),
             MaterialPage(monitor->getManufacturer(), monitor->getArticle())};
  } else if (consumer) {
    consumerPage = new GasVerbraucherBerechnungDialog;
    consumerPage->m_shortName = consumer->getShortName();
    consumerPage->m_load = consumer->getNominalLoad();
    consumerPage->m_zeta = consumer->getApplianceZeta();
    consumerPage->m_reserve = consumer->getReserve();
    consumerPage->m_give = consumer->hasNoSimultaneity() ? 1 : 0;
    consumerPage->m_simultaneity = consumer->getSimultaneityFactor() * 100.0;
    consumerPage->m_dn = consumer->getGivenDn() > 0 ? consumer->getGivenDn() : -1;
    consumerPage->m_gasSocket = consumer->hasGasSocket() ? 1 : 0;
    consumerPage->m_fixedSize = consumer->getConnectionDn() > 0 ? 1 : 0;
    consumerPage->m_withTae = consumer->withTae() ? 1 : 0;
    consumerPage->m_surface = consumer->isSurfaceMounted() ? 1 : 0;
    consumerPage->m_hose = consumer->getHoseLength();
    pages = {consumerPage, ConnectionsPage(-1, false), MaterialPage(consumer->getCatalogue(), consumer->getArticle())};
  } else if (tee) {
    teePage = new GasAbzweigBerechnungDialog;
    for (int i = 0; i < 6; ++i) teePage->m_zeta[i] = tee->getZeta(i);
    teePage->m_situation = tee->getSituation();
    pages = {teePage, ConnectionsPage(-1, false)};
  }
}

bool GasPageSet::takeCalculationPages(const GasBauteilExDialog& dialog, const CString& oldOwnText) {
  bool changed = false;
  auto take = [&](bool differs) { changed = changed || differs; };
  // After a reset the kind's default name stays the default: no own text.
  if (GasBauteilExDialog::designationEditable(component) && dialog.m_name != component->getText()) {
    component->setText(dialog.m_name);
    take(true);
  }
  take(dialog.m_designationReset && !oldOwnText.IsEmpty());
  if (meterPage) {
    take(meterPage->m_fixedSize != meter->getFixedSize() || (meterPage->m_given != 0) != meter->hasGivenLoss() ||
         Changed(meterPage->m_loss, meter->getGivenLoss()) || meterPage->m_designation != meter->getDesignation());
    meter->setFixedSize(meterPage->m_fixedSize);
    meter->setGivenLoss(meterPage->m_given != 0, meterPage->m_loss);
    meter->setDesignation(meterPage->m_designation);
  }
  if (monitorPage) {
    take(monitorPage->m_userType != monitor->getUserType());
    monitor->setUserType(monitorPage->m_userType);
  }
  if (consumerPage) {
    take(Changed(consumerPage->m_load, consumer->getNominalLoad()) ||
         Changed(consumerPage->m_reserve, consumer->getReserve()) ||
         (consumerPage->m_give != 0) != consumer->hasNoSimultaneity() ||
         Changed(consumerPage->m_simultaneity, consumer->getSimultaneityFactor() * 100.0) ||
         consumerPage->m_shortName != consumer->getShortName());
    consumer->setNominalLoad(consumerPage->m_load);
    consumer->setReserve(consumerPage->m_reserve);
    consumer->setSimultaneity(consumerPage->m_give != 0, consumerPage->m_simultaneity / 100.0);
    consumer->setShortName(consumerPage->m_shortName);
    if (!Oevgw()) {
      take(Changed(consumerPage->m_zeta, consumer->getApplianceZeta()));
      consumer->setApplianceZeta(consumerPage->m_zeta);
    }
    if (consumerPage->m_gasSocket) {
      take((consumerPage->m_withTae != 0) != consumer->withTae() ||
           (consumerPage->m_surface != 0) != consumer->isSurfaceMounted() ||
           Changed(consumerPage->m_hose, consumer->getHoseLength()));
      consumer->setWithTae(consumerPage->m_withTae != 0);
      consumer->setSurfaceMounted(consumerPage->m_surface != 0);
      consumer->setHoseLength(consumerPage->m_hose);
    }
    const int givenDn = consumerPage->m_dn > 0 ? consumerPage->m_dn : 0;
    if (!consumerPage->m_gasSocket && !consumerPage->m_fixedSize && givenDn != std::max(consumer->getGivenDn(), 0)) {
      take(true);
      consumer->setGivenDn(givenDn);
    }
  }
  if (teePage && !Oevgw()) {
    for (int i = 0; i < 6; ++i) {
      take(Changed(teePage->m_zeta[i], tee->getZeta(i)));
      tee->setZeta(i, teePage->m_zeta[i]);
    }
  }
  return changed;
}

bool GasPageSet::takeConnectionPages() {
  bool changed = false;
  auto take = [&](bool differs) { changed = changed || differs; };
  if (meter && pages.connections->m_kind != meter->getConnectionKind()) {
    take(true);
    meter->setConnectionKind(pages.connections->m_kind);
  }
  if (monitor && pages.connections->m_kind != monitor->getConnectionKind()) {
    take(true);
    monitor->setConnectionKind(pages.connections->m_kind);
  }
  if (fittingPage && !Oevgw()) {
    if (elbow) {
      take(Changed(fittingPage->m_zeta, elbow->getZeta()));
      if (Changed(fittingPage->m_zeta, elbow->getZeta())) elbow->setUserZeta(fittingPage->m_zeta);
    } else {
      take(Changed(fittingPage->m_zeta, transition->getTecZeta()));
      transition->setTecZeta(fittingPage->m_zeta);
    }
  }
  if (fittingPage && transition) {
    take(Changed(fittingPage->m_loss, transition->getGivenLoss()));
    transition->setGivenLoss(fittingPage->m_loss);
  }
  if (valvePage) {
    if (!Oevgw() || dynamic_cast<vxGasTAE*>(valve)) {
      take(Changed(valvePage->m_zeta, valve->getTecZeta()));
      valve->setTecZeta(valvePage->m_zeta);
    }
    take(valvePage->m_chosenRow != valve->getFixedEntry());
    valve->setFixedEntry(valvePage->m_chosenRow);
    if (cock) {
      take((valvePage->m_applianceValve != 0) != cock->isApplianceValve());
      cock->setApplianceValve(valvePage->m_applianceValve != 0);
    }
    if (pages.connections->m_kind != valve->getConnectionKind()) {
      take(true);
      valve->setConnectionKind(pages.connections->m_kind);
    }
  }
  if (pages.material) {
    const CString catalogue = pages.material->m_catalogueKey, article = pages.material->m_materialKey;
    if (monitor && (catalogue != monitor->getManufacturer() || article != monitor->getArticle())) {
      take(true);
      monitor->setArticle(catalogue, article);
    }
    if (valve && (catalogue != valve->getCatalogue() || article != valve->getArticle())) {
      take(true);
      valve->setArticle(catalogue, article);
    }
    if (consumer && (catalogue != consumer->getCatalogue() || article != consumer->getArticle())) {
      take(true);
      consumer->setArticle(catalogue, article);
    }
  }
  if (otherPage) take(TakeGasCalculationPage(*component, *otherPage));
  if (otherPage && otherKinds && pages.connections->m_kind != otherKind) {
    take(true);
    WithConnectionKinds(component, [&](auto& c) { c.setConnectionKind(pages.connections->m_kind); });
  }
  return changed;
}

}  // namespace

// The property pages of a gas component's kind in one dialog; the values taken and saved after OK.
INT_PTR ShowGasBauteilDialog(vxNetBauteil* component, CWnd* parent) {
  if (!component) return 2;
  GasPageSet set;
  set.component = component;
  set.meter = dynamic_cast<vxGasZaehler*>(component);
  set.monitor = dynamic_cast<vxGasGS*>(component);
  set.consumer = dynamic_cast<vxGasVerbraucher*>(component);
  set.tee = dynamic_cast<vxGasAbzweig*>(component);
  auto* pipe = dynamic_cast<vxGasRohr*>(component);
  set.valve = dynamic_cast<vxGasTabellenArmatur*>(component);
  set.cock = dynamic_cast<vxGasHahn*>(component);
  set.elbow = dynamic_cast<vxGasRichtungsaenderung*>(component);
  set.transition = dynamic_cast<vxGasUebergang*>(component);
  if (!set.meter && !set.monitor && !set.consumer && !set.tee && !pipe && !set.valve && !set.elbow && !set.transition &&
      !dynamic_cast<vxGasDoppelabzweig*>(component) && !dynamic_cast<vxGasApparat*>(component) &&
      !dynamic_cast<vxGasDruckregler*>(component) && !dynamic_cast<vxGasEingang*>(component) &&
      !dynamic_cast<vxGasHAE*>(component) && !dynamic_cast<vxGasAusgang*>(component))
    return 2;

  GasBauteilExDialog dialog(parent ? parent : (Cad() ? Cad()->getMainWindow() : nullptr));
  dialog.m_bauteil = component;
  set.otherPage = CreateGasCalculationPage(*component);
  set.otherKinds = WithConnectionKinds(component, [&](auto& c) { set.otherKind = c.getConnectionKind(); });
  set.fill();
  Pages& pages = set.pages;
  for (vxBauteilSubDialog* page : {pages.calc, static_cast<vxBauteilSubDialog*>(pages.connections),
                                   static_cast<vxBauteilSubDialog*>(pages.material)})
    if (page) page->m_bauteil = component;
  const CString oldName = component->getText();
  const CString oldOwnText = oldName == component->getTecName() ? CString() : oldName;
  dialog.attachPages(pages.calc, pages.connections, pages.material);
  const INT_PTR result = dialog.DoModal();
  if (result != IDOK) {
    if (dialog.m_designationReset) component->setText(oldOwnText);
    return result;
  }

  const bool named = set.takeCalculationPages(dialog, oldOwnText);
  const bool joined = set.takeConnectionPages();
  if (named || joined) component->setCalculated(false);
  vxFilerTypeArray kinds;
  if (pages.calc) kinds.Add(Vexaro::ftBauteil);
  kinds.Add(Vexaro::ftAnschluss);
  if (pages.material) kinds.Add(Vexaro::ftMaterial);
  component->saveXData(kinds);
  return 1;
}
