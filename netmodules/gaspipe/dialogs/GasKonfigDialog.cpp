// The configuration dialog: the capture page (factors, search radius, layer groups, capture of
// all or chosen components) and the calculation page (rule set with its defaults and hints,
// friction law, units, limits, switches, the gas and its properties), and its runner.
#include <cmath>

#include <afx/ui/controls.h>
#include <corebase/BetaCode.h>
#include <corebase/ToolTipCtrlSub.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/LayerDialog.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/NetModule.h>
#include <netframework/PfeilDlg.h>
#include <netframework/vxNetLayerGruppe.h>
#include <netframework/vxReportUtil.h>

#include "gaspipe/GasCalc.h"
#include "gaspipe/GasCalculationDlg.h"
#include "gaspipe/GasCapture.h"
#include "gaspipe/GasEntry.h"
#include "gaspipe/GasKonfigDialogs.h"
#include "gaspipe/GasNetUtils.h"
#include "gaspipe/GasSettings.h"
#include "netmodel/vxGasNetContainer.h"

namespace {

// Edits the capture and the calculation settings on two roll-up pages that work on copies.
// ShowGasConfigurationDialog takes the copies from the container, gives them to the pages and
// writes them back after OK. Within a page, DoDataExchange moves values between the controls and
// m_settings, and most handlers save and then reload, so that dependent controls follow. A capture
// is the exception: it writes its settings into the container while the dialog is still open, so
// the runner keeps backups to restore if the dialog is not confirmed. The combo boxes for rule set
// and units are outside the exchange and have their own handlers.
CADWrapper* Cad() { return CadInterface::Get(); }
vxGasNetContainer* Net() { return GetGasNetContainer(); }
// Without a CAD connection the host counts as an editor, so the capture page is still offered.
HostKind CurrentHostKind() { return Cad() ? Cad()->getHostKind() : HostKind::Editor; }
CWnd* OwnerOf(CWnd* parent) { return parent ? parent : (Cad() ? Cad()->getMainWindow() : nullptr); }

using Calc = GasKonfigBerechnungDialog;
using Capture = GasKonfigErfassungDialog;

// The rule sets in the order of the combo box.
constexpr int kRuleSetOrder[] = {kGasTrgi2008, kGasTrgi2018, kGasOevgw, kGasTrf1996, kGasTrf2012, kGasFrei};

// Fixed gas values shown under TRGI 2008 and ÖVGW.
constexpr double kTrgi2008Density = 0.784, kTrgi2008Viscosity = 14.9, kTrgi2008HeatingValue = 8.6;
// A dynamic viscosity in 10^(-6) Pa s, while the other rule sets show a kinematic one in the same
// field; showByRuleSet changes label and unit accordingly.
constexpr double kOevgwDynamicViscosity = 10.88;

void SetText(CWnd* dlg, UINT id, const wchar_t* text) {
  if (CWnd* w = dlg->GetDlgItem(id)) w->SetWindowText(ModuleTranslate(text));
}

// The cast is unchecked, so the id must belong to an edit field. An id without a control is
// ignored.
void SetReadOnly(CWnd* dlg, UINT id, bool readOnly) {
  if (auto* edit = static_cast<CEdit*>(dlg->GetDlgItem(id))) edit->SetReadOnly(readOnly ? TRUE : FALSE);
}

}  // namespace

// ---- capture settings

GasCaptureSettings GasCaptureSettings::of(const vxGasNetContainer& c) {
  GasCaptureSettings s;
  s.heightFactor = c.getHeightFactor();
  s.lengthFactor = c.getLengthFactor();
  // The switches are kept as int because DDX_Check exchanges an int; applyTo turns them back into
  // bool.
  s.heightsOn = c.usesHeightFactor() ? 1 : 0;
  s.lengthsOn = c.usesLengthFactor() ? 1 : 0;
  s.searchRadius = c.getDistance();
  s.captureAll = c.isCaptureAll() ? 1 : 0;
  s.layers3d = c.get3dKonsLayer();
  s.drawingType = c.getDrawingType();
  return s;
}

// The counterpart of of(): a new setting has to be added in both, and in operator== below, or it
// is lost or its change goes unnoticed.
void GasCaptureSettings::applyTo(vxGasNetContainer& c) const {
  c.setHeightFactor(heightFactor, heightsOn != 0);
  c.setLengthFactor(lengthFactor, lengthsOn != 0);
  c.setDistance(searchRadius);
  c.setCaptureAll(captureAll != 0);
  c.set3dKonsLayer(layers3d);
  c.setDrawingType(drawingType);
}

// Numbers are compared exactly, so a factor of 1.0001 differs from 1.
bool operator==(const GasCaptureSettings& a, const GasCaptureSettings& b) {
  return a.heightFactor == b.heightFactor && a.lengthFactor == b.lengthFactor && a.lengthsOn == b.lengthsOn &&
         a.heightsOn == b.heightsOn && a.searchRadius == b.searchRadius && a.captureAll == b.captureAll &&
         a.layers3d == b.layers3d && a.drawingType == b.drawingType;
}

// ---- capture page

BEGIN_MESSAGE_MAP(GasKonfigErfassungDialog, vxBauteilSubDialog)
ON_BN_CLICKED(Capture::IDC_LENGTHS, &Capture::OnFactorSwitched)
ON_BN_CLICKED(Capture::IDC_HEIGHTS, &Capture::OnFactorSwitched)
ON_BN_CLICKED(Capture::IDC_CAPTURE_ALL, &Capture::OnCaptureAll)
ON_BN_CLICKED(Capture::IDC_SELECT, &Capture::OnSelect)
ON_BN_CLICKED(Capture::IDC_SYMBOLS, &Capture::OnSymbols)
ON_BN_CLICKED(Capture::IDC_PIPES, &Capture::OnPipes)
ON_BN_CLICKED(Capture::IDC_RING_PIPES, &Capture::OnRingPipes)
ON_BN_CLICKED(Capture::IDC_TEXTS, &Capture::OnTexts)
ON_BN_CLICKED(Capture::IDC_LAYERS_3D, &Capture::OnRefresh)
ON_EN_KILLFOCUS(Capture::IDC_RADIUS, &Capture::OnRefresh)
ON_EN_KILLFOCUS(Capture::IDC_LENGTH_FACTOR, &Capture::OnRefresh)
ON_EN_KILLFOCUS(Capture::IDC_HEIGHT_FACTOR, &Capture::OnRefresh)
END_MESSAGE_MAP()

GasKonfigErfassungDialog::GasKonfigErfassungDialog(CWnd* parent) : vxBauteilSubDialog(IDD, parent) {
  // WS_CHILD because the page is embedded in the roll-up of another dialog and is not a window on
  // its own.
  CDialogTemplate t(IDD, L"", 280, 184, WS_CHILD);
  t.GroupBox(IDC_LAYER_GROUP, L"Layer", CRect(4, 2, 276, 70))
      .PushButton(IDC_SYMBOLS, L"&Symbole...", CRect(8, 12, 70, 24))
      .LText(IDC_SYMBOLS_LINE, L"", CRect(74, 14, 272, 24))
      .PushButton(IDC_PIPES, L"&Leitung...", CRect(8, 26, 70, 38))
      .LText(IDC_PIPES_LINE, L"", CRect(74, 28, 272, 38))
      .PushButton(IDC_RING_PIPES, L"&Ringleitung...", CRect(8, 40, 70, 52), WS_DISABLED)
      .PushButton(IDC_TEXTS, L"Texte...", CRect(8, 54, 70, 66))
      .LText(IDC_TEXTS_LINE, L"", CRect(74, 56, 272, 66))
      .AutoCheckBox(IDC_CAPTURE_ALL, L"alle Bauteile erfassen", CRect(8, 74, 120, 84))
      .PushButton(IDC_SELECT, L"Auswählen <", CRect(124, 72, 184, 84))
      .LText(IDC_COUNT, L"", CRect(190, 74, 276, 84))
      .AutoCheckBox(IDC_LAYERS_3D, L"Auch 3D-Layer erfassen", CRect(8, 88, 140, 98))
      .LText(IDC_RADIUS_LABEL, L"Suchradius:", CRect(8, 104, 60, 114))
      .EditText(IDC_RADIUS, CRect(62, 102, 110, 114), ES_AUTOHSCROLL)
      .LText(0, L"mm", CRect(114, 104, 130, 114))
      .AutoCheckBox(IDC_LENGTHS, L"Längenfaktor", CRect(8, 120, 80, 130))
      .EditText(IDC_LENGTH_FACTOR, CRect(82, 118, 120, 130), ES_AUTOHSCROLL)
      .AutoCheckBox(IDC_HEIGHTS, L"Höhenfaktor", CRect(140, 120, 212, 130))
      .EditText(IDC_HEIGHT_FACTOR, CRect(214, 118, 252, 130), ES_AUTOHSCROLL)
      .LText(IDC_DRAWING_TYPE_LABEL, L"Zeichnungsart", CRect(8, 138, 70, 148))
      .ComboBox(IDC_DRAWING_TYPE, CRect(72, 136, 200, 196), CBS_DROPDOWNLIST | WS_DISABLED);
  SetTemplate(t);
}

BOOL GasKonfigErfassungDialog::OnInitDialog() {
  const bool revit = IsRevitHost();
  InitPage(revit ? 0x253f0000 : 0x234b0000);
  if (!GetGasEditionProfile().flag3dLayers) ShowWindows({IDC_LAYERS_3D}, SW_HIDE);
  if (revit) {
    SetText(this, IDC_LAYER_GROUP, L"Systemtypen");
    SetText(this, IDC_SYMBOLS, L"Komponenten");
    // Hidden controls still exist and go on taking part in DoDataExchange, so the values loaded
    // into them stay in the settings.
    ShowWindows({IDC_TEXTS, IDC_TEXTS_LINE, IDC_RADIUS_LABEL, IDC_LENGTHS, IDC_HEIGHTS, IDC_LENGTH_FACTOR,
                 IDC_HEIGHT_FACTOR, IDC_DRAWING_TYPE, IDC_DRAWING_TYPE_LABEL, IDC_LAYERS_3D},
                SW_HIDE);
  }
  CheckDrawingType();
  // Read again after CheckDrawingType, replacing the copy that was taken before the dialog was
  // shown.
  if (vxGasNetContainer* net = Net()) m_settings.drawingType = net->getDrawingType();
  if (auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_DRAWING_TYPE))) {
    const std::pair<int, const wchar_t*> kinds[] = {
        {0, L"2D-Grundrisszeichnung"}, {1, L"2D-Schemazeichnung"}, {2, L"3D-Zeichnung"}, {4, L"Axonometrie"}};
    for (auto [kind, text] : kinds) {
      const int item = combo->AddString(ModuleTranslate(text));
      // The kinds are 0, 1, 2 and 4, so the position in the list does not serve as the value: the
      // axonometric kind is 4 but sits at position 3. A kind that is not listed leaves the box
      // without a selection.
      combo->SetItemData(item, DWORD_PTR(kind));
      if (kind == m_settings.drawingType) combo->SetCurSel(item);
    }
  }
  UpdateData(FALSE);
  return TRUE;
}

void GasKonfigErfassungDialog::DoDataExchange(CDataExchange* pDX) {
  vxBauteilSubDialog::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_CAPTURE_ALL, m_settings.captureAll);
  DDX_Check(pDX, IDC_LAYERS_3D, m_settings.layers3d);
  DDX_Text(pDX, IDC_RADIUS, m_settings.searchRadius);
  // A range check must directly follow the exchange of its own field, because on failure the focus
  // returns to the field exchanged last. While loading, a value out of range does not stop the
  // exchange. The lower limits are above 0, so neither radius nor factors can be zero.
  DDV_MinMaxDouble(pDX, m_settings.searchRadius, 0.0001, 10.0);
  DDX_Check(pDX, IDC_LENGTHS, m_settings.lengthsOn);
  DDX_Text(pDX, IDC_LENGTH_FACTOR, m_settings.lengthFactor);
  DDV_MinMaxDouble(pDX, m_settings.lengthFactor, 0.01, 10.0);
  DDX_Check(pDX, IDC_HEIGHTS, m_settings.heightsOn);
  DDX_Text(pDX, IDC_HEIGHT_FACTOR, m_settings.heightFactor);
  DDV_MinMaxDouble(pDX, m_settings.heightFactor, 0.01, 10.0);
  // The dependent controls are set on loading, which is why the handlers reload after they have
  // saved.
  if (!pDX->m_bSaveAndValidate) {
    EnableWindows({IDC_LENGTH_FACTOR}, m_settings.lengthsOn);
    EnableWindows({IDC_HEIGHT_FACTOR}, m_settings.heightsOn);
    EnableWindows({IDC_SELECT}, !m_settings.captureAll);
    fillLayerLines();
  }
}

void GasKonfigErfassungDialog::OnRefresh() {
  // A rejected value shows a message box, which takes the focus and can trigger this handler
  // again; the flag stops that second run. When the focus goes to OK or Cancel nothing is checked
  // here, as OK validates by itself and Cancel should not be held up.
  if (m_refreshing || FocusGoesToACloseButton()) return;
  m_refreshing = true;
  // Reloading after a failed check would overwrite what the user typed, so it is done after
  // success alone.
  if (UpdateData(TRUE)) UpdateData(FALSE);
  m_refreshing = false;
}

void GasKonfigErfassungDialog::OnFactorSwitched() {
  // Taken from the check boxes themselves, since m_settings still holds the state before the
  // click.
  const int lengths = IsDlgButtonChecked(IDC_LENGTHS), heights = IsDlgButtonChecked(IDC_HEIGHTS);
  // A factor switched off goes back to 1 before the values are taken.
  if (!lengths) SetDlgItemText(IDC_LENGTH_FACTOR, L"1");
  // Example: a factor of 1.25 that is switched off is saved as 1, and switching it on again starts
  // from 1. It also replaces an invalid text, which would otherwise block the exchange.
  if (!heights) SetDlgItemText(IDC_HEIGHT_FACTOR, L"1");
  OnRefresh();
}

void GasKonfigErfassungDialog::fillLayerLines() {
  vxGasNetContainer* net = Net();
  if (!net) return;
  vxNetLayerGruppe* symbols = net->findLayerGruppe(L"Symbole");
  vxNetLayerGruppe* pipes = net->findLayerGruppe(L"Leitungen");
  vxNetLayerGruppe* texts = net->findLayerGruppe(L"Texte");
  // All three groups are needed; if one is missing none of the lines is touched, the component
  // count included.
  if (!symbols || !pipes || !texts) return;
  const CString automatic = ModuleTranslate(L"<Automatische Auswahl>");
  const CString varies = ModuleTranslate(L"<Variiert>");
  // Defaults show as the automatic choice. With single set, exactly one layer shows its name, and
  // none or several show as varying. Without it, used for the symbols, an empty list gives an
  // empty line and even one layer shows as varying.
  auto line = [&](vxNetLayerGruppe* group, bool single) {
    if (group->usesDefaults()) return automatic;
    CStringList layers;
    group->getLayers(layers, true);
    if (single && layers.GetCount() == 1) return layers.GetHead();
    return layers.IsEmpty() && !single ? CString() : varies;
  };
  SetDlgItemText(IDC_SYMBOLS_LINE, line(symbols, false));
  SetDlgItemText(IDC_PIPES_LINE, line(pipes, true));
  SetDlgItemText(IDC_TEXTS_LINE, line(texts, true));
  CString count;
  count.Format(ModuleTranslate(L"%d Bauteile"), int(net->getBauteile().GetSize()));
  SetDlgItemText(IDC_COUNT, count);
}

// The dialog is told the group's key and edits under that name; loadLayers then reads the group
// anew. If the group is not found, the dialog still opens, with no defaults and no key.
void GasKonfigErfassungDialog::chooseLayers(const wchar_t* name) {
  vxGasNetContainer* net = Net();
  vxNetLayerGruppe* group = net ? net->findLayerGruppe(name) : nullptr;
  CStringList defaults;
  CLayerDialogTiergrid dialog(this);
  if (group) {
    group->getDefaultLayers(defaults, true);
    dialog.m_variable = group->getKey();
  }
  dialog.SetLayers(defaults);
  if (dialog.DoModal() != IDOK) return;
  if (group) group->loadLayers();
  // Other layers can lead to another network, so existing results no longer count. This acts at
  // once on the container, not on the page's copy.
  if (net) net->setCalculated(false);
  fillLayerLines();
}

void GasKonfigErfassungDialog::OnSymbols() { chooseLayers(L"Symbole"); }
void GasKonfigErfassungDialog::OnPipes() { chooseLayers(L"Leitungen"); }
void GasKonfigErfassungDialog::OnRingPipes() { chooseLayers(L"Ringleitungen"); }
void GasKonfigErfassungDialog::OnTexts() { chooseLayers(L"Texte"); }

void GasKonfigErfassungDialog::OnCaptureAll() {
  if (!UpdateData(TRUE)) return;
  // Ticking the box starts the capture directly; clearing it just refreshes the page and so
  // enables the select button.
  if (m_settings.captureAll) capture();
  UpdateData(FALSE);
}

void GasKonfigErfassungDialog::OnSelect() {
  if (!UpdateData(TRUE)) return;
  // Runs for a chosen set of components, the opposite case to OnCaptureAll.
  if (!m_settings.captureAll) capture();
  UpdateData(FALSE);
}

void GasKonfigErfassungDialog::capture() {
  vxGasNetContainer* net = Net();
  if (!net) return;
  // The capture takes no settings as arguments, so the page's copy has to be in the container
  // before it starts.
  m_settings.applyTo(*net);
  // The old network is dropped before the new capture, so a failed or abandoned capture does not
  // bring it back.
  net->clear();
  // Two levels up from the page and possibly null; the same pointer must be used for the begin and
  // the end of the interaction.
  CWnd* top = GetParent() ? GetParent()->GetParent() : nullptr;
  if (Cad()) Cad()->beginDrawingInteraction(top, 0);
  const bool done = CaptureGasNetwork();
  if (Cad()) Cad()->endDrawingInteraction(top, 0);
  // Updated before the result is looked at, so the report list is also renewed after a failure.
  UpdateGasReportList(kSectionReports);
  if (!done) {
    vxReportUtil* reports = net->getReports();
    // Messages gathered by the capture are shown and then cleared, so they do not appear again
    // next time. The general message is for a failure that left none.
    if (reports && reports->GetCount() > 0) {
      reports->editReports(0, top, CString(), nullptr, nullptr);
      net->clearReports();
    } else {
      ShowModuleMessageBox(ModuleTranslate(L"Fehler bei der Erfassung!"), MB_OK | MB_ICONINFORMATION);
    }
  }
  fillLayerLines();
}

// ---- calculation page

BEGIN_MESSAGE_MAP(GasKonfigBerechnungDialog, vxBauteilSubDialog)
ON_CBN_SELCHANGE(Calc::IDC_RULE_SET, &Calc::OnRuleSet)
ON_CBN_SELCHANGE(Calc::IDC_LOAD_UNIT, &Calc::OnUnits)
ON_CBN_SELCHANGE(Calc::IDC_PRESSURE_UNIT, &Calc::OnUnits)
ON_CBN_SELCHANGE(Calc::IDC_SINGLE_RESISTANCE, &Calc::OnUnits)
ON_BN_CLICKED(Calc::IDC_LAMBDA_FIRST, &Calc::OnRefresh)
ON_BN_CLICKED(Calc::IDC_LAMBDA_COLEBROOK, &Calc::OnRefresh)
ON_BN_CLICKED(Calc::IDC_LAMBDA_KARMAN, &Calc::OnRefresh)
ON_BN_CLICKED(Calc::IDC_LAMBDA_RENOUARD, &Calc::OnRefresh)
ON_BN_CLICKED(Calc::IDC_USE_WMAX, &Calc::OnRefresh)
ON_BN_CLICKED(Calc::IDC_RECALC_EDIT, &Calc::OnRefresh)
ON_BN_CLICKED(Calc::IDC_RECALC_MAT, &Calc::OnRefresh)
ON_BN_CLICKED(Calc::IDC_GS_BALANCING, &Calc::OnRefresh)
ON_BN_CLICKED(Calc::IDC_COMMERCIAL, &Calc::OnRefresh)
ON_BN_CLICKED(Calc::IDC_SMALLER_BEFORE_REGULATOR, &Calc::OnRefresh)
ON_BN_CLICKED(Calc::IDC_GRAVITY, &Calc::OnRefresh)
ON_BN_CLICKED(Calc::IDC_KINETIC, &Calc::OnRefresh)
ON_BN_CLICKED(Calc::IDC_SIMULTANEITY_RULES, &Calc::OnRefresh)
ON_BN_CLICKED(Calc::IDC_SIMULTANEITY_FULL, &Calc::OnRefresh)
ON_EN_KILLFOCUS(Calc::IDC_ZULDP, &Calc::OnRefresh)
ON_EN_KILLFOCUS(Calc::IDC_WMAX, &Calc::OnRefresh)
ON_EN_KILLFOCUS(Calc::IDC_HEATING_VALUE, &Calc::OnRefresh)
ON_EN_KILLFOCUS(Calc::IDC_DENSITY, &Calc::OnRefresh)
ON_EN_KILLFOCUS(Calc::IDC_VISCOSITY, &Calc::OnRefresh)
ON_EN_KILLFOCUS(Calc::IDC_FLUID, &Calc::OnRefresh)
ON_EN_KILLFOCUS(Calc::IDC_ALTITUDE, &Calc::OnRefresh)
ON_BN_CLICKED(Calc::IDC_GAS_TABLE, &Calc::OnGasTable)
ON_BN_CLICKED(Calc::IDC_ARROW, &Calc::OnArrow)
END_MESSAGE_MAP()

GasKonfigBerechnungDialog::GasKonfigBerechnungDialog(CWnd* parent) : vxBauteilSubDialog(IDD, parent) {
  // DDX_Radio counts the buttons from one WS_GROUP to the next, so order and group marks carry
  // meaning: the friction laws get 0 to 3 from top to bottom, ending at the velocity check box,
  // and the two simultaneity buttons 0 and 1, ending at the arrow label. A control moved or a mark
  // removed would shift the stored values.
  CDialogTemplate t(IDD, L"", 280, 318, WS_CHILD);
  t.ComboBox(IDC_RULE_SET, CRect(4, 4, 276, 80))
      .GroupBox(0, L"Reibungsbeiwert", CRect(4, 20, 130, 76))
      .AutoRadioButton(IDC_LAMBDA_FIRST, L"Zanke", CRect(8, 30, 126, 40), WS_GROUP)
      .AutoRadioButton(IDC_LAMBDA_COLEBROOK, L"Prandtl-Colebrook", CRect(8, 41, 126, 51))
      .AutoRadioButton(IDC_LAMBDA_KARMAN, L"Prandtl-Kármán", CRect(8, 52, 126, 62))
      .AutoRadioButton(IDC_LAMBDA_RENOUARD, L"Renouard", CRect(8, 63, 126, 73))
      .LText(0, L"Einzelwiderstände", CRect(136, 22, 214, 32))
      .ComboBox(IDC_SINGLE_RESISTANCE, CRect(216, 20, 276, 70))
      .LText(0, L"Druckverlust", CRect(136, 38, 214, 48))
      .ComboBox(IDC_PRESSURE_UNIT, CRect(216, 36, 276, 86))
      .LText(0, L"Leistung", CRect(136, 54, 214, 64))
      .ComboBox(IDC_LOAD_UNIT, CRect(216, 52, 276, 102))
      .LText(0, L"zul. Druckverlust [Pa]", CRect(4, 84, 130, 94))
      .EditText(IDC_ZULDP, CRect(132, 82, 180, 94), ES_AUTOHSCROLL)
      .AutoCheckBox(IDC_USE_WMAX, L"max. Geschwindigkeit [m/s]", CRect(4, 98, 130, 108), WS_GROUP)
      .EditText(IDC_WMAX, CRect(132, 96, 180, 108), ES_AUTOHSCROLL)
      .LText(IDC_ALTITUDE_LABEL, L"Höhe über NN", CRect(4, 112, 130, 122))
      .EditText(IDC_ALTITUDE, CRect(132, 110, 180, 122), ES_AUTOHSCROLL)
      .GroupBox(0, L"Gas", CRect(4, 126, 276, 194))
      .EditText(IDC_FLUID, CRect(8, 136, 250, 148), ES_AUTOHSCROLL)
      .PushButton(IDC_GAS_TABLE, L"", CRect(254, 136, 270, 148))
      .LText(IDC_HEATING_VALUE_LABEL, L"Betriebsheizwert", CRect(8, 152, 118, 162))
      .EditText(IDC_HEATING_VALUE, CRect(120, 150, 168, 162), ES_AUTOHSCROLL)
      .LText(0, L"kWh/m³", CRect(172, 152, 270, 162))
      .LText(IDC_DENSITY_LABEL, L"Betriebsdichte", CRect(8, 166, 118, 176))
      .EditText(IDC_DENSITY, CRect(120, 164, 168, 176), ES_AUTOHSCROLL)
      .LText(0, L"kg/m³", CRect(172, 166, 270, 176))
      .LText(IDC_VISCOSITY_LABEL, L"kin. Betriebsviskosität", CRect(8, 180, 118, 190))
      .EditText(IDC_VISCOSITY, CRect(120, 178, 168, 190), ES_AUTOHSCROLL)
      .LText(IDC_VISCOSITY_UNIT, L"10^(-6) m²/s", CRect(172, 180, 270, 190))
      .AutoCheckBox(IDC_RECALC_EDIT, L"Neurechnen nach dem Editieren", CRect(4, 198, 150, 208))
      .AutoCheckBox(IDC_GS_BALANCING, L"GS-Abgleich durchführen", CRect(154, 198, 276, 208))
      .AutoCheckBox(IDC_RECALC_MAT, L"Material bei jedem Rechnen ermitteln", CRect(4, 209, 276, 219))
      .AutoCheckBox(IDC_COMMERCIAL, L"ohne GS-Prüfungen", CRect(4, 220, 276, 230))
      .AutoCheckBox(IDC_SMALLER_BEFORE_REGULATOR, L"kleinere Nennweiten vor dem Druckregler zulassen",
                    CRect(4, 231, 276, 241))
      .AutoCheckBox(IDC_GRAVITY, L"Schweredruck berücksichtigen", CRect(4, 242, 150, 252))
      .AutoCheckBox(IDC_KINETIC, L"Beschleunigung berücksichtigen", CRect(154, 242, 276, 252))
      .AutoRadioButton(IDC_SIMULTANEITY_RULES, L"nach TRGI 2018", CRect(4, 254, 138, 264), WS_GROUP)
      .AutoRadioButton(IDC_SIMULTANEITY_FULL, L"100% Ansatz", CRect(142, 254, 276, 264))
      .LText(IDC_ARROW_LABEL, L"Anzeige-Einstellungen", CRect(4, 268, 118, 278), WS_GROUP)
      .PushButton(IDC_ARROW, L"", CRect(120, 266, 136, 278));
  SetTemplate(t);
}

// Upper bound in m/s for the velocity field. Index 3 is the fourth friction button, Renouard, with
// 20; the others allow 15. The beta code raises it to 300 for all of them.
double GasKonfigBerechnungDialog::velocityLimit(int lambdaModell) {
  if (BetaCode::Check(L"ZIMBROKENT")) return 300.0;
  return lambdaModell == 3 ? 20.0 : 15.0;
}

BOOL GasKonfigBerechnungDialog::OnInitDialog() {
  InitPage(0x234c0000);
  if (auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_RULE_SET))) {
    // The box is ordered for display, so the rule set's number is kept with the item and its
    // position is not used.
    for (int rule : kRuleSetOrder) combo->SetItemData(combo->AddString(GetGasProcedureName(rule, true)), rule);
  }
  if (auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_LOAD_UNIT))) {
    // Here the position is the stored value: kW is 0, m³/h is 1 and kg/h is 2. Reordering the
    // calls would change the meaning of saved settings. The box for single resistances works the
    // same way.
    combo->AddString(ModuleTranslate(L"@Einheit@kW"));
    combo->AddString(L"m³/h");
    combo->AddString(L"kg/h");
  }
  if (auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_PRESSURE_UNIT))) {
    // The stored numbers differ from the order shown: hPa is second in the list but stored as 2,
    // mbar third but stored as 1.
    combo->SetItemData(combo->AddString(L"Pa"), 0);
    combo->SetItemData(combo->AddString(L"hPa"), 2);
    combo->SetItemData(combo->AddString(L"mbar"), 1);
  }
  if (auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_SINGLE_RESISTANCE))) {
    combo->AddString(ModuleTranslate(L"Länge"));
    combo->AddString(ModuleTranslate(L"Zeta"));
  }
  if (auto* button = static_cast<CButton*>(GetDlgItem(IDC_ARROW))) button->SetWindowText(L"");
  if (CurrentHostKind() == HostKind::Editorless || IsRevitHost()) ShowWindows({IDC_ARROW, IDC_ARROW_LABEL}, SW_HIDE);
  m_tips.Create(this);
  m_tips.AddWindowTool(GetDlgItem(IDC_GAS_TABLE), ModuleTranslate(L"Stoffwertetabelle"), nullptr);
  m_tips.AddWindowTool(GetDlgItem(IDC_ARROW), ModuleTranslate(L"Pfeil editieren"), nullptr);
  m_tips.Activate(TRUE);
  // The exchange does not cover the combo boxes, so they are selected separately before the fields
  // are loaded.
  selectDisplayCombos();
  UpdateData(FALSE);
  return TRUE;
}

void GasKonfigBerechnungDialog::selectDisplayCombos() {
  // Finds an item either by its stored number or by its position. A pressure setting of 2 thus
  // selects hPa, the second item. A value that is not found leaves the selection unchanged.
  auto select = [this](UINT id, int value, bool byData) {
    auto* combo = static_cast<CComboBox*>(GetDlgItem(id));
    if (!combo) return;
    for (int i = 0; i < combo->GetCount(); ++i)
      if ((byData ? int(combo->GetItemData(i)) : i) == value) combo->SetCurSel(i);
  };
  select(IDC_RULE_SET, m_settings.verfahren, true);
  select(IDC_LOAD_UNIT, m_settings.leistungAnzeige, false);
  select(IDC_PRESSURE_UNIT, m_settings.druckverlustAnzeige, true);
  select(IDC_SINGLE_RESISTANCE, m_settings.einzelwiderstandAnzeige, false);
}

void GasKonfigBerechnungDialog::DoDataExchange(CDataExchange* pDX) {
  vxBauteilSubDialog::DoDataExchange(pDX);
  GasEinstellungen& s = m_settings;
  const bool save = pDX->m_bSaveAndValidate;
  // The rule set comes from the settings, not from the combo box. When OnRuleSet saves, the fields
  // are therefore still read by the rules of the old set.
  const int rule = s.verfahren;
  if (!save) m_lambda = s.lambdaModell;
  DDX_Radio(pDX, IDC_LAMBDA_FIRST, m_lambda);
  // Taken over before the velocity is checked, since the limit depends on it: after switching to
  // Renouard, 18 m/s passes in the same exchange, while the other laws stop at 15.
  if (save) s.lambdaModell = m_lambda;
  // Like most fields here this one is written straight into the settings, so it has already
  // changed when a later check fails.
  DDX_Text(pDX, IDC_ZULDP, s.zulDp);
  DDV_MinMaxDouble(pDX, s.zulDp, 0.0, 500000.0);
  DDX_Check(pDX, IDC_USE_WMAX, s.useWMax);
  DDX_Text(pDX, IDC_WMAX, s.wMax);
  DDV_MinMaxDouble(pDX, s.wMax, 0.0, velocityLimit(s.lambdaModell));
  DDX_Text(pDX, IDC_ALTITUDE, s.hoehenlage);
  DDV_MinMaxDouble(pDX, s.hoehenlage, 0.0, 1800.0);
  DDX_Check(pDX, IDC_RECALC_EDIT, s.recalcEdit);
  DDX_Check(pDX, IDC_RECALC_MAT, s.recalcMat);
  DDX_Check(pDX, IDC_GS_BALANCING, s.gsAbgleich);
  DDX_Check(pDX, IDC_COMMERCIAL, s.gewerblich);
  DDX_Check(pDX, IDC_SMALLER_BEFORE_REGULATOR, s.dimPreDr);
  DDX_Check(pDX, IDC_GRAVITY, s.schwereDruck);
  DDX_Check(pDX, IDC_KINETIC, s.kinDruck);
  DDX_Radio(pDX, IDC_SIMULTANEITY_RULES, s.gleichzeitigkeit);

  // The gas: taken back only where the rule set lets the user give it.
  const bool takeBack = rule == kGasTrf1996 || rule == kGasFrei;
  // The heating value is shown with three decimals at most: 8.60049 becomes 8.6.
  double heatingValue = std::round(s.normHeizwert * 1000.0) / 1000.0, density = s.normDichte;
  // Stored in m²/s and shown in units of 10^(-6): 1.49e-5 appears as 14.9. The division on saving
  // must mirror this factor.
  double viscosity = s.viskositaet * 1e6;
  // The fixed values replace the local copies alone; the user's own gas data stay untouched in the
  // settings.
  if (rule == kGasTrgi2008) {
    heatingValue = kTrgi2008HeatingValue;
    density = kTrgi2008Density;
    viscosity = kTrgi2008Viscosity;
  } else if (rule == kGasOevgw) {
    viscosity = kOevgwDynamicViscosity;
  }
  // On saving, the fields are skipped for the other rule sets, so that the fixed values on display
  // do not end up in the settings.
  if (!save || takeBack) {
    DDX_Text(pDX, IDC_HEATING_VALUE, heatingValue);
    DDV_MinMaxDouble(pDX, heatingValue, 0.1, 50.0);
    DDX_Text(pDX, IDC_DENSITY, density);
    DDV_MinMaxDouble(pDX, density, 0.08, 10.0);
    DDX_Text(pDX, IDC_VISCOSITY, viscosity);
    DDV_MinMaxDouble(pDX, viscosity, 0.001, 1000.0);
    // Reached when all three values have passed, because a failed check throws. The gas data are
    // thus changed together or not at all.
    if (save) {
      s.normHeizwert = heatingValue;
      s.normDichte = density;
      s.viskositaet = viscosity * 1e-6;
    }
  }
  // Under TRGI 2018 the name is taken from the field but the numbers are not; those come in
  // through OnGasTable.
  if (!save || takeBack || rule == kGasTrgi2018) DDX_Text(pDX, IDC_FLUID, s.fluidBezeichnung);
  if (!save) showByRuleSet();
}

// Runs at the end of each load, so labels and enabled controls follow the rule set in the
// settings. DoDataExchange decides separately which gas fields it takes back, so a new rule set
// needs attention in both places.
void GasKonfigBerechnungDialog::showByRuleSet() {
  const int rule = m_settings.verfahren;
  // The two TRGI sets label the gas values as operating values, the others as standard values.
  const bool trgi = rule == kGasTrgi2008 || rule == kGasTrgi2018;
  SetText(this, IDC_HEATING_VALUE_LABEL,
          trgi                ? L"Betriebsheizwert"
          : rule == kGasOevgw ? L"Normbrennwert"
                              : L"Normheizwert");
  SetText(this, IDC_DENSITY_LABEL, trgi ? L"Betriebsdichte" : L"Normdichte");
  SetText(this, IDC_VISCOSITY_LABEL,
          trgi                ? L"kin. Betriebsviskosität"
          : rule == kGasOevgw ? L"dyn. Viskosität"
                              : L"kin. Viskosität");
  SetText(this, IDC_VISCOSITY_UNIT, rule == kGasOevgw ? L"10^(-6) Pa s" : L"10^(-6) m²/s");
  SetText(this, IDC_ALTITUDE_LABEL, rule == kGasOevgw ? L"Höhe über Adria" : L"Höhe über NN");
  SetText(this, IDC_SIMULTANEITY_RULES, rule == kGasTrgi2018 ? L"nach TRGI 2018" : L"nach TRGI 2008/ TRF 2012");
  SetText(this, IDC_SIMULTANEITY_FULL, rule == kGasTrgi2018 ? L"100% Ansatz" : L"100% Ansatz/ Benutzerdefiniert");
  SetText(
      this, IDC_COMMERCIAL,
      rule == kGasTrf2012 || rule == kGasTrgi2018 ? L"ohne GS-Prüfungen, gewerbliche Nutzung" : L"ohne GS-Prüfungen");

  EnableWindows({IDC_WMAX}, m_settings.useWMax != 0);
  // The remaining rule sets show the friction law but do not let the user choose it.
  const bool lambda = rule == kGasTrf1996 || rule == kGasFrei || rule == kGasTrf2012;
  EnableWindows({IDC_LAMBDA_FIRST, IDC_LAMBDA_COLEBROOK, IDC_LAMBDA_KARMAN, IDC_LAMBDA_RENOUARD}, lambda);
  EnableWindows({IDC_GRAVITY, IDC_KINETIC}, rule == kGasFrei);
  // For these sets the gas cannot be changed, so its fields are read-only and the table button is
  // disabled as well.
  const bool fixedGas = rule == kGasTrgi2008 || rule == kGasOevgw || rule == kGasTrf2012;
  for (UINT id : {IDC_HEATING_VALUE, IDC_DENSITY, IDC_VISCOSITY, IDC_FLUID}) SetReadOnly(this, id, fixedGas);
  EnableWindows({IDC_GAS_TABLE}, !fixedGas);
  EnableWindows({IDC_GS_BALANCING, IDC_COMMERCIAL}, rule == kGasTrgi2008 || rule == kGasTrf2012 || trgi);
  EnableWindows({IDC_ALTITUDE}, rule == kGasOevgw);
  // A comparison by number, so it depends on how the constants are numbered and not on their order
  // in the box. Renumbering them would change which sets enable this.
  EnableWindows({IDC_SMALLER_BEFORE_REGULATOR}, rule >= kGasTrf1996 && rule <= kGasTrf2012);
  EnableWindows({IDC_SIMULTANEITY_RULES, IDC_SIMULTANEITY_FULL}, rule != kGasOevgw);
}

void GasKonfigBerechnungDialog::OnRefresh() {
  // Same guard as on the capture page: it stops a repeat through the focus change of a message box
  // and leaves OK and Cancel undisturbed.
  if (m_refreshing || FocusGoesToACloseButton()) return;
  m_refreshing = true;
  if (UpdateData(TRUE)) UpdateData(FALSE);
  m_refreshing = false;
}

// Takes the three boxes into the settings, as the exchange does not do it. Pressure uses the
// number stored with the item, the other two their position. A box without a selection keeps the
// old setting.
void GasKonfigBerechnungDialog::OnUnits() {
  auto* load = static_cast<CComboBox*>(GetDlgItem(IDC_LOAD_UNIT));
  auto* pressure = static_cast<CComboBox*>(GetDlgItem(IDC_PRESSURE_UNIT));
  auto* single = static_cast<CComboBox*>(GetDlgItem(IDC_SINGLE_RESISTANCE));
  if (load && load->GetCurSel() >= 0) m_settings.leistungAnzeige = load->GetCurSel();
  if (pressure && pressure->GetCurSel() >= 0)
    m_settings.druckverlustAnzeige = int(pressure->GetItemData(pressure->GetCurSel()));
  if (single && single->GetCurSel() >= 0) m_settings.einzelwiderstandAnzeige = single->GetCurSel();
  OnRefresh();
}

void GasKonfigBerechnungDialog::OnRuleSet() {
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_RULE_SET));
  if (!combo || combo->GetCurSel() < 0) return;
  const int chosen = int(combo->GetItemData(combo->GetCurSel()));
  // Remembered before the change, because the hints further down depend on where the user came
  // from.
  const CString previous = GetGasProcedureName(m_settings.verfahren, true);
  // Edits made under the old rule set are saved first, so a bad field is noticed before the
  // defaults of the new set are applied.
  if (!UpdateData(TRUE)) {
    selectDisplayCombos();  // the field in error keeps the old rule set
    return;
  }
  m_settings.verfahren = chosen;
  // Needs the new rule set in place. The defaults may touch what the combo boxes show, so these
  // are selected again before the fields are loaded.
  m_settings.applyVerfahrenDefaults();
  selectDisplayCombos();
  UpdateData(FALSE);
  const wchar_t* hint = nullptr;
  // The TRF 1996 hint comes whenever that set is chosen. The two TRGI hints need a direct change
  // between 2008 and 2018: going from TRF 2012 to TRGI 2008 shows none.
  if (chosen == kGasTrf1996) {
    hint =
        L"Hinweis: Sie haben das veraltete Verfahren TRF 1996 ausgewählt.\nWir empfehlen die Nutzung des neueren "
        L"Verfahrens TRF 2012.";
  } else if (chosen == kGasTrgi2008 && previous == GetGasProcedureName(kGasTrgi2018, true)) {
    hint =
        L"Hinweis: Sie haben das veraltete Verfahren TRGI 2008 ausgewählt.\nWir empfehlen die Nutzung des neueren "
        L"Verfahrens TRGI 2018.";
  } else if (chosen == kGasTrgi2018 && previous == GetGasProcedureName(kGasTrgi2008, true)) {
    hint =
        L"Hinweis: In der von Ihnen gewählten TRGI 2018 sind in folgenden Bereichen Änderungen gegenüber der TRGI "
        L"2008 enthalten:\n-Berechnung der Spitzenbelastung (Gleichzeitigkeiten)\n-Zetawerte\n-Erweiterung der "
        L"Zählergrößen\n-Berücksichtung von Mehrschichtverbundrohr\nDiese Änderungen können in der Auslegung zu "
        L"unterschiedlichen Ergebnissen führen.\n";
  }
  if (hint) AfxMessageBox(ModuleTranslate(hint), MB_OK);
}

void GasKonfigBerechnungDialog::OnGasTable() {
  // Saves the other fields first; without this the reload at the end would discard what had been
  // typed but not yet taken over.
  if (!UpdateData(TRUE)) return;
  GasStoffwerteDlg dialog(this);
  dialog.m_verfahren = m_settings.verfahren;
  if (dialog.DoModal() != IDOK) return;
  m_settings.fluidBezeichnung = dialog.m_chosen.name;
  m_settings.normDichte = dialog.m_chosen.dichte;
  m_settings.normHeizwert = dialog.m_chosen.heizwert;
  // Written without a factor, so the table must give it in the unit of the settings, 1.49e-5 and
  // not 14.9. These assignments bypass the fields, so they also take effect where DoDataExchange
  // does not take the numbers back.
  m_settings.viskositaet = dialog.m_chosen.viskositaet;
  UpdateData(FALSE);
}

void GasKonfigBerechnungDialog::OnArrow() {
  // With an invalid field the arrow settings do not open.
  if (UpdateData(TRUE)) RunPfeilSettingsDialog(this);
}

// ---- the dialog and its runner

INT_PTR ShowGasConfigurationDialog(CWnd* parent) {
  vxGasNetContainer* net = Net();
  if (!net) return IDCANCEL;
  // Both are copies by value, taken before a page can change the container.
  const GasEinstellungen calcBackup = net->settings();
  const GasCaptureSettings captureBackup = GasCaptureSettings::of(*net);
  GasKonfigExDialog dialog(OwnerOf(parent));
  // The page must still exist after DoModal, as its settings are read further down.
  auto* calc = new GasKonfigBerechnungDialog;
  calc->m_settings = calcBackup;
  GasKonfigErfassungDialog* capture = nullptr;
  // A host without an editor has nothing to capture from, so the pointer stays null; attachPages
  // accepts that, and the final step tests for it.
  if (CurrentHostKind() != HostKind::Editorless) {
    capture = new GasKonfigErfassungDialog;
    capture->m_settings = captureBackup;
  }
  dialog.attachPages(capture, calc);
  const INT_PTR result = dialog.DoModal();
  if (result != IDOK) {
    // Needed because a capture has already written its settings into the container. The settings
    // are restored here, not the network from before that capture.
    net->settings() = calcBackup;
    captureBackup.applyTo(*net);
    return result;
  }
  net->settings() = calc->m_settings;
  if (capture) capture->m_settings.applyTo(*net);
  // The container holds the new settings by now, so the comparison is with the backup. Changed
  // calculation settings lower a state above 6 to 6, while 4 stays 4; changed capture settings
  // alone do not affect the state here.
  if (net->settings() != calcBackup && net->getNetState() > 6) net->setNetState(6);
  SaveGasContainer();
  return IDOK;
}

INT_PTR RunGasConfigurationCommand(CWnd* parent) {
  vxGasNetContainer* net = Net();
  if (!net) return IDCANCEL;
  // The drawing interaction is opened when there is a parent dialog, and the end call below uses
  // the same condition so that the two stay paired.
  if (parent && Cad()) Cad()->beginDrawingInteraction(parent, 0);
  // Done before the dialog is built, so the capture page shows layer lines that match the updated
  // defaults.
  net->updateLayerDefaults();
  const INT_PTR result = ShowGasConfigurationDialog(parent);
  if (parent && Cad()) Cad()->endDrawingInteraction(parent, 0);
  return result;
}
