// The heating configuration dialog: the dialog keeps its own copy of the values and writes them
// into the configuration on OK; the layer, arrow and buffer sub-dialogs and the capture selection
// change the drawing and the configuration at once.
#include "heatnet/HzKonfigDialog.h"

#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/CommandGuard.h>
#include <netframework/DrawingInteractionGuard.h>
#include <netframework/FrameworkUtils.h>
#include <netframework/LayerDialog.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/NetModule.h>
#include <netframework/PfeilDlg.h>
#include <netframework/UnitFactors.h>
#include <netframework/vxNetLayerGruppe.h>

#include "heatnet/HeatModule.h"
#include "heatnet/HzCommands.h"
#include "heatnet/HzKonfiguration.h"
#include "heatnet/HzModule.h"
#include "heatnet/HzDialogRun.h"
#include "netmodel/CHzRodevuze.h"
#include "netmodel/HzRandbedingungenDlg.h"
#include "netmodel/HzGleichzeitigkeitDlg.h"
#include "netmodel/HzWostSettingsDlg.h"

namespace {

constexpr int kArrowPicture = 26161;

CADWrapper* Cad() { return CadInterface::Get(); }
CADWrapper::enModuletype Module() { return static_cast<CADWrapper::enModuletype>(GetNetModuleNumber()); }
bool Cooling() { return GetHzNetKind() == 1; }
bool ShortHost() { return Cad() && Cad()->getHostKind() == HostKind::Editorless; }

struct LayerButton {
  UINT button;
  UINT text;
  const wchar_t* heat;
  const wchar_t* cool;
  int heatSet;  // the network layer kind; -1 the texts of the captured network
  int coolSet;
};
const LayerButton kLayerButtons[4] = {
    {CKonfigDialog::IDC_LAYER_SYMBOLS, CKonfigDialog::IDC_TEXT_SYMBOLS, L"LAYER_HE_SYM", L"LAYER_KA_SYM", 0, 14},
    {CKonfigDialog::IDC_LAYER_SUPPLY, CKonfigDialog::IDC_TEXT_SUPPLY, L"LAYER_HE_VL", L"LAYER_KA_VL", 1, 15},
    {CKonfigDialog::IDC_LAYER_RETURN, CKonfigDialog::IDC_TEXT_RETURN, L"LAYER_HE_RL", L"LAYER_KA_RL", 2, 16},
    {CKonfigDialog::IDC_LAYER_TEXTS, CKonfigDialog::IDC_TEXT_TEXTS, L"LAYER_HEIZUNG_TEXT", L"LAYER_KA_TEXT", -1, -1},
};

// The controls both layouts hold: the limits and switches of the calculation.
void AddCommonControls(CDialogTemplate& t, int x, int y) {
  using D = CKonfigDialog;
  constexpr DWORD kEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
  t.LText(IDC_STATIC, L"Maximaler Druckverlust HK-Thermostatventile", CRect(x, y + 2, x + 200, y + 12))
      .EditText(D::IDC_THKV_LOSS, CRect(x + 204, y, x + 254, y + 12), kEdit)
      .LText(IDC_STATIC, L"Pa", CRect(x + 258, y + 2, x + 280, y + 12))
      .LText(IDC_STATIC, L"Zuschlag Rohrvolumen für Formteile, Armaturen", CRect(x, y + 18, x + 200, y + 28))
      .EditText(D::IDC_VOLUME_SURCHARGE, CRect(x + 204, y + 16, x + 254, y + 28), kEdit)
      .LText(IDC_STATIC, L"%", CRect(x + 258, y + 18, x + 280, y + 28))
      .LText(D::IDC_SINGLE_PIPE_LABEL, L"Max. zul. Fehler des Massenstrom-Anteils bei Einrohranschluss",
             CRect(x, y + 34, x + 200, y + 44))
      .EditText(D::IDC_SINGLE_PIPE, CRect(x + 204, y + 32, x + 254, y + 44), kEdit)
      .LText(D::IDC_SINGLE_PIPE_UNIT, L"%", CRect(x + 258, y + 34, x + 280, y + 44))
      .AutoCheckBox(D::IDC_BALANCE, L"nach der Berechnung hydraulisch abgleichen", CRect(x, y + 50, x + 280, y + 60),
                    WS_TABSTOP)
      .AutoCheckBox(D::IDC_DESCENDING, L"Leitungen fallend dimensionieren", CRect(x, y + 62, x + 280, y + 72),
                    WS_TABSTOP)
      .AutoCheckBox(D::IDC_ALWAYS_MATERIAL, L"Material bei jedem Rechnen ermitteln", CRect(x, y + 74, x + 280, y + 84),
                    WS_TABSTOP)
      .AutoCheckBox(D::IDC_LABEL_XP, L"Xp-Wert beschriften", CRect(x, y + 86, x + 280, y + 96), WS_TABSTOP);
}

CDialogTemplate FullTemplate() {
  using D = CKonfigDialog;
  constexpr DWORD kEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
  CDialogTemplate t(D::IDD, L"Konfiguration", 349, 325, WS_MINIMIZEBOX);
  t.GroupBox(D::IDC_LAYER_GROUP, L"Layer", CRect(7, 7, 342, 62))
      .PushButton(D::IDC_LAYER_SYMBOLS, L"Symbole...", CRect(14, 18, 84, 32), WS_TABSTOP)
      .PushButton(D::IDC_LAYER_SUPPLY, L"Vorlauf...", CRect(88, 18, 158, 32), WS_TABSTOP)
      .PushButton(D::IDC_LAYER_RETURN, L"Rücklauf...", CRect(162, 18, 232, 32), WS_TABSTOP)
      .PushButton(D::IDC_LAYER_TEXTS, L"&Texte...", CRect(236, 18, 306, 32), WS_TABSTOP)
      .LText(D::IDC_TEXT_SYMBOLS, L"Test", CRect(14, 35, 84, 45))
      .LText(D::IDC_TEXT_SUPPLY, L"Test", CRect(88, 35, 158, 45))
      .LText(D::IDC_TEXT_RETURN, L"Test", CRect(162, 35, 232, 45))
      .LText(D::IDC_TEXT_TEXTS, L"Test", CRect(236, 35, 306, 45))
      .AutoCheckBox(D::IDC_3D_LAYERS, L"Auch 3D-Layer erfassen", CRect(14, 48, 160, 58), WS_TABSTOP)
      .PushButton(D::IDC_ARROWS, L"", CRect(312, 18, 334, 40), WS_TABSTOP)
      .LText(D::IDC_ARROWS_LABEL, L"Anzeige-Einstellungen", CRect(236, 48, 340, 58))
      .LText(D::IDC_RADIUS_LABEL, L"Suchradius:", CRect(14, 70, 80, 80))
      .EditText(D::IDC_SEARCH_RADIUS, CRect(84, 68, 134, 80), kEdit)
      .LText(D::IDC_RADIUS_UNIT, L"mm", CRect(138, 70, 160, 80))
      .AutoCheckBox(D::IDC_CAPTURE_ALL, L"Alle Bauteile erfassen: ", CRect(14, 86, 230, 96), WS_TABSTOP)
      .PushButton(D::IDC_CHOOSE, L"Auswählen <", CRect(236, 84, 306, 98), WS_TABSTOP)
      .GroupBox(D::IDC_LEADS_GROUP, L"Leitungen in der Zeichnung", CRect(7, 104, 342, 150))
      .AutoCheckBox(D::IDC_USE_LENGTH, L"Längenfaktor", CRect(14, 116, 90, 126), WS_TABSTOP)
      .EditText(D::IDC_LENGTH_FACTOR, CRect(94, 114, 144, 126), kEdit)
      .AutoCheckBox(D::IDC_USE_HEIGHT, L"Höhenfaktor", CRect(14, 132, 90, 142), WS_TABSTOP)
      .EditText(D::IDC_HEIGHT_FACTOR, CRect(94, 130, 144, 142), kEdit)
      .LText(D::IDC_DRAWING_KIND_LABEL, L"Zeichnungstyp", CRect(170, 116, 240, 126))
      .ComboBox(D::IDC_DRAWING_KIND, CRect(244, 114, 334, 180), CBS_DROPDOWNLIST | WS_TABSTOP)
      .PushButton(D::IDC_FLUID, L"Medium...", CRect(14, 156, 94, 170), WS_TABSTOP)
      .PushButton(D::IDC_BOUNDARY, L"Randbedingungen...", CRect(98, 156, 188, 170), WS_TABSTOP)
      .PushButton(D::IDC_BUFFER, L"Pufferspeicher", CRect(192, 156, 262, 170), WS_TABSTOP)
      .PushButton(D::IDC_STATION, L"Wohnungsstation", CRect(266, 156, 342, 170), WS_TABSTOP)
      .LText(IDC_STATIC, L"Toleranz hydraulischer Abgleich", CRect(14, 178, 214, 188))
      .EditText(D::IDC_TOLERANCE, CRect(218, 176, 268, 188), kEdit)
      .LText(IDC_STATIC, L"Pa", CRect(272, 178, 294, 188))
      .LText(IDC_STATIC, L"Zulässiger Drucküberschuss für Differenzdruckregler", CRect(14, 194, 214, 204))
      .EditText(D::IDC_DDR_SURPLUS, CRect(218, 192, 268, 204), kEdit)
      .LText(IDC_STATIC, L"%", CRect(272, 194, 294, 204))
      .LText(IDC_STATIC, L"Umgebungstemperatur", CRect(14, 210, 214, 220))
      .EditText(D::IDC_AMBIENT, CRect(218, 208, 268, 220), kEdit)
      .LText(IDC_STATIC, L"°C", CRect(272, 210, 294, 220))
      .AutoCheckBox(D::IDC_PIPE_HEAT_LOSS, L"Leitungswärmeverluste ermitteln", CRect(14, 226, 294, 236), WS_TABSTOP);
  AddCommonControls(t, 14, 240);
  t.PushButton(D::IDC_HELP_BUTTON, L"Hilfe", CRect(7, 304, 57, 318))
      .DefPushButton(IDOK, L"OK", CRect(238, 304, 288, 318))
      .PushButton(IDCANCEL, L"Abbrechen", CRect(292, 304, 342, 318));
  return t;
}

CDialogTemplate ShortTemplate() {
  using D = CKonfigDialog;
  CDialogTemplate t(D::IDD_SHORT, L"Konfiguration", 300, 160, WS_MINIMIZEBOX);
  t.PushButton(D::IDC_FLUID, L"Medium...", CRect(7, 7, 77, 21), WS_TABSTOP)
      .PushButton(D::IDC_BOUNDARY, L"Randbedingungen...", CRect(81, 7, 161, 21), WS_TABSTOP)
      .PushButton(D::IDC_STATION, L"Wohnungsstation", CRect(165, 7, 231, 21), WS_TABSTOP)
      .PushButton(D::IDC_BUFFER, L"Pufferspeicher", CRect(235, 7, 293, 21), WS_TABSTOP);
  AddCommonControls(t, 7, 30);
  t.PushButton(D::IDC_HELP_BUTTON, L"Hilfe", CRect(7, 139, 57, 153))
      .DefPushButton(IDOK, L"OK", CRect(189, 139, 239, 153))
      .PushButton(IDCANCEL, L"Abbrechen", CRect(243, 139, 293, 153));
  return t;
}

CString LayerText(const CString& value) {
  if (value.IsEmpty()) return ModuleTranslate(L"<Automatische Auswahl>");
  if (value.Find(L';') >= 0) return ModuleTranslate(L"<Variiert>");
  return value;
}

}  // namespace

BEGIN_MESSAGE_MAP(CKonfigDialog, vxNeverMinimisedDialog)
END_MESSAGE_MAP()

CKonfigDialog::CKonfigDialog(CWnd* parent)
    : vxNeverMinimisedDialog(ShortHost() ? IDD_SHORT : IDD, parent), m_short(ShortHost()) {
  SetTemplate(m_short ? ShortTemplate() : FullTemplate());
}

void CKonfigDialog::loadLayerTexts() {
  CADWrapper* cad = Cad();
  for (int i = 0; i < 4; ++i) {
    CString value;
    if (!cad || !cad->getStringVariable(Module(), Cooling() ? kLayerButtons[i].cool : kLayerButtons[i].heat, value, 2))
      value.Empty();
    m_layerTexts[i] = LayerText(value);
  }
}

void CKonfigDialog::countAll() {
  CHzKonfiguration* c = GetHzKonfiguration();
  CADWrapper* cad = Cad();
  if (!c || !cad) return;
  CStringList layers;
  c->getNetLayers(layers);
  CStringArray handles;
  BeginWaitCursor();
  cad->getModelSpaceObjectsOnLayers(layers, handles);
  EndWaitCursor();
  if (handles.GetSize() > 0) m_countText.Format(ModuleTranslate(L"%ld Elemente"), static_cast<long>(handles.GetSize()));
}

void CKonfigDialog::showSelectionCount() {
  const CHzKonfiguration* c = GetHzKonfiguration();
  if (c && c->selectedElements.GetSize() > 0)
    m_countText.Format(ModuleTranslate(L"%ld Elemente"), static_cast<long>(c->selectedElements.GetSize()));
}

BOOL CKonfigDialog::OnInitDialog() {
  DialogEx::OnInitDialog(this, IsRevitHost() ? kRevitHelpTopic : kHelpTopic, GetModuleTranslationModule());
  CDialogExt::OnInitDialog();
  CHzKonfiguration* c = GetHzKonfiguration();
  if (!m_short) {
    ShowWindows({IDC_3D_LAYERS}, GetHzEditionProfile().offer3dLayerCapture ? SW_SHOW : SW_HIDE);
    if (IsRevitHost()) {
      SetDlgItemText(IDC_LAYER_GROUP, ModuleTranslate(L"Systemtypen"));
      SetDlgItemText(IDC_LAYER_SYMBOLS, ModuleTranslate(L"Komponenten"));
      ShowWindows({IDC_3D_LAYERS, IDC_USE_HEIGHT, IDC_USE_LENGTH, IDC_LENGTH_FACTOR, IDC_HEIGHT_FACTOR,
                   IDC_DRAWING_KIND_LABEL, IDC_DRAWING_KIND, IDC_RADIUS_LABEL, IDC_SEARCH_RADIUS, IDC_RADIUS_UNIT,
                   IDC_LEADS_GROUP, IDC_LAYER_TEXTS, IDC_TEXT_TEXTS, IDC_ARROWS, IDC_ARROWS_LABEL},
                  SW_HIDE);
    } else {
      SetDlgItemText(IDC_LAYER_GROUP, ModuleTranslate(L"Layer"));
    }
  }
  ShowWindows({IDC_STATION}, ShortHost() ? SW_SHOW : SW_HIDE);
  if (Cooling()) ShowWindows({IDC_SINGLE_PIPE, IDC_SINGLE_PIPE_LABEL, IDC_SINGLE_PIPE_UNIT}, SW_HIDE);
  loadLayerTexts();
  m_countText = ModuleTranslate(L"Keine Bauteile");
  if (c) {
    if (c->captureAllComponents) {
      CStringList layers;
      c->getNetLayers(layers);
      CStringArray handles;
      BeginWaitCursor();
      if (Cad()) Cad()->getModelSpaceObjectsOnLayers(layers, handles);
      EndWaitCursor();
      m_countText.Format(ModuleTranslate(L"%d Elemente"), static_cast<int>(handles.GetSize()));
    } else if (c->selectedElements.GetSize() > 0) {
      m_countText.Format(ModuleTranslate(L"%d Elemente"), static_cast<int>(c->selectedElements.GetSize()));
    }
    Values& v = m_values;
    v.capture3d = c->capture3dLayers;
    v.captureAll = c->captureAllComponents;
    v.useLength = c->useLengthFactor;
    v.useHeight = c->useHeightFactor;
    v.searchRadius = c->searchRadius;
    v.lengthFactor = c->lengthFactor;
    v.heightFactor = c->heightFactor;
    v.thkvLoss = c->maxThermostaticValveLoss;
    v.tolerance = c->balancingTolerance;
    v.ambientC = c->ambientTemperature - units::kKelvinAtZeroCelsius;
    v.ddrSurplus = c->maxDiffPressureSurplus;
    v.singlePipe = c->maxSinglePipeDeviation;
    v.volumeSurcharge = c->volumeSurcharge;
    v.balance = c->balanceAfterCalculation;
    v.descending = c->sizeDescending;
    v.pipeHeatLoss = c->pipeHeatLoss;
    v.alwaysMaterial = c->alwaysRecalcMaterial;
    v.labelXp = c->labelXpValue;
    if (!m_short) v.drawingKind = c->checkDrawingType();
  }
  if (!m_short) {
    FillDrawingKindCombo(static_cast<CComboBox*>(GetDlgItem(IDC_DRAWING_KIND)), m_values.drawingKind);
    if (auto* arrows = static_cast<CButton*>(GetDlgItem(IDC_ARROWS))) arrows->SetWindowText(L"");
  }
  UpdateData(FALSE);
  return TRUE;
}

void CKonfigDialog::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  Values& v = m_values;
  if (!pDX->m_bSaveAndValidate) {
    if (!v.useLength) v.lengthFactor = 1.0;
    if (!v.useHeight) v.heightFactor = 1.0;
  }
  if (!m_short) {
    DDX_Check(pDX, IDC_CAPTURE_ALL, v.captureAll);
    DDX_Check(pDX, IDC_USE_LENGTH, v.useLength);
    DDX_Check(pDX, IDC_USE_HEIGHT, v.useHeight);
    DDX_Check(pDX, IDC_3D_LAYERS, v.capture3d);
    DDX_Check(pDX, IDC_PIPE_HEAT_LOSS, v.pipeHeatLoss);
    DDX_Text(pDX, IDC_LENGTH_FACTOR, v.lengthFactor);
    DDV_MinMaxDouble(pDX, v.lengthFactor, 0.001, 1000.0);
    DDX_Text(pDX, IDC_HEIGHT_FACTOR, v.heightFactor);
    DDV_MinMaxDouble(pDX, v.heightFactor, 0.001, 1000.0);
    DDX_Text(pDX, IDC_AMBIENT, v.ambientC);
    DDV_MinMaxDouble(pDX, v.ambientC, -100.0, 1000.0);
    DDX_Text(pDX, IDC_TOLERANCE, v.tolerance);
    DDV_MinMaxDouble(pDX, v.tolerance, 0.0, 100000.0);
    DDX_Text(pDX, IDC_SEARCH_RADIUS, v.searchRadius);
    DDV_MinMaxDouble(pDX, v.searchRadius, 0.0, 1000.0);
    DDX_Text(pDX, IDC_DDR_SURPLUS, v.ddrSurplus);
    DDV_MinMaxInt(pDX, v.ddrSurplus, 0, 100);
    if (!pDX->m_bSaveAndValidate) {
      for (int i = 0; i < 4; ++i) SetDlgItemText(kLayerButtons[i].text, m_layerTexts[i]);
      SetDlgItemText(IDC_CAPTURE_ALL, ModuleTranslate(L"Alle Bauteile erfassen:") + L" " + m_countText);
      EnableWindows({IDC_LENGTH_FACTOR}, v.useLength ? TRUE : FALSE);
      EnableWindows({IDC_HEIGHT_FACTOR}, v.useHeight ? TRUE : FALSE);
    }
  }
  DDX_Check(pDX, IDC_ALWAYS_MATERIAL, v.alwaysMaterial);
  DDX_Check(pDX, IDC_DESCENDING, v.descending);
  DDX_Check(pDX, IDC_BALANCE, v.balance);
  DDX_Check(pDX, IDC_LABEL_XP, v.labelXp);
  DDX_Text(pDX, IDC_THKV_LOSS, v.thkvLoss);
  DDV_MinMaxDouble(pDX, v.thkvLoss, 0.0, 100000.0);
  DDX_Text(pDX, IDC_VOLUME_SURCHARGE, v.volumeSurcharge);
  DDV_MinMaxInt(pDX, v.volumeSurcharge, 0, 100);
  DDX_Text(pDX, IDC_SINGLE_PIPE, v.singlePipe);
  DDV_MinMaxInt(pDX, v.singlePipe, 0, 100);
}

bool CKonfigDialog::takeValues() {
  // A range message takes the focus from the edit: that focus change takes nothing again.
  if (m_taking) return false;
  m_taking = true;
  const bool taken = UpdateData(TRUE) != FALSE;
  m_taking = false;
  return taken;
}

void CKonfigDialog::takeAndShow() {
  m_refused = !takeValues();
  if (!m_refused) UpdateData(FALSE);
}

void CKonfigDialog::runLayerDialog(UINT button) {
  CADWrapper* cad = Cad();
  for (const LayerButton& b : kLayerButtons) {
    if (b.button != button) continue;
    CStringList layers;
    const int set = Cooling() ? b.coolSet : b.heatSet;
    if (set >= 0) {
      if (cad) cad->getNetworkLayerNames(set, layers, true);
    } else if (CHzRodevuze* net = GetHzNetwork()) {
      if (const vxNetLayerGruppe* group = net->findLayerGruppe(L"Texte")) group->getLayers(layers, true);
    }
    CLayerDialogTiergrid dialog(this);
    dialog.m_variable = Cooling() ? b.cool : b.heat;
    dialog.SetLayers(layers);
    if (dialog.DoModal() != IDOK) return;
    loadLayerTexts();
    UpdateData(FALSE);
    if (CHzKonfiguration* c = GetHzKonfiguration()) c->netState = 0;
    return;
  }
}

void CKonfigDialog::chooseComponents() {
  CHzKonfiguration* c = GetHzKonfiguration();
  CADWrapper* cad = Cad();
  if (!c || !cad) return;
  takeValues();
  m_values.captureAll = 0;
  c->captureAllComponents = 0;
  cad->beginDrawingInteraction(this, 1);
  const CString prompt = ModuleTranslate(L"Bauteile mit Fenster wählen:");
  cad->printMessage(prompt);
  CStringList layers;
  c->getNetLayers(layers);
  CStringArray handles;
  if (cad->selectObjectsOnLayers(CString(), handles, layers, prompt) && handles.GetSize() > 0) {
    c->selectedElements.Copy(handles);
    c->netState = 0;
  }
  cad->endDrawingInteraction(this, 1);
  m_countText = ModuleTranslate(L"Keine Bauteile");
  if (c->selectedElements.GetSize() > 0)
    m_countText.Format(ModuleTranslate(L"%d Elemente"), static_cast<int>(c->selectedElements.GetSize()));
  UpdateData(FALSE);
}

void CKonfigDialog::runBoundaryConditions() {
  HzRandbedingungenDlg dialog(this);
  if (dialog.DoModal() != IDOK) return;
  int balance = m_values.balance;
  if (Cad() &&
      Cad()->getIntVariable(Module(), Cooling() ? L"KA_HYDRAULISCHER_ABGLEICH" : L"HYDRAULISCHER_ABGLEICH", balance, 2))
    m_values.balance = balance;
  CheckDlgButton(IDC_BALANCE, m_values.balance ? BST_CHECKED : BST_UNCHECKED);
}

void CKonfigDialog::runBufferSettings() {
  if (CHzKonfiguration* c = GetHzKonfiguration()) EditHzBufferSettings(this, c->dhwBuffer);
}

BOOL CKonfigDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (code == EN_KILLFOCUS) {
    switch (id) {
      case IDC_SEARCH_RADIUS:
      case IDC_LENGTH_FACTOR:
      case IDC_HEIGHT_FACTOR:
      case IDC_THKV_LOSS:
      case IDC_AMBIENT:
      case IDC_TOLERANCE:
      case IDC_DDR_SURPLUS:
      case IDC_SINGLE_PIPE: takeAndShow(); return TRUE;
      default: break;
    }
  }
  if (code != BN_CLICKED) return CDialogExt::OnCommand(wParam, lParam);
  CHzKonfiguration* c = GetHzKonfiguration();
  switch (id) {
    case IDC_LAYER_SYMBOLS:
    case IDC_LAYER_SUPPLY:
    case IDC_LAYER_RETURN:
    case IDC_LAYER_TEXTS: runLayerDialog(id); return TRUE;
    case IDC_CAPTURE_ALL:
      m_values.captureAll = IsDlgButtonChecked(IDC_CAPTURE_ALL) == BST_CHECKED ? 1 : 0;
      if (m_values.captureAll) {
        countAll();
      } else {
        if (c) c->captureAllComponents = 0;
        showSelectionCount();
      }
      SetDlgItemText(IDC_CAPTURE_ALL, ModuleTranslate(L"Alle Bauteile erfassen:") + L" " + m_countText);
      return TRUE;
    case IDC_CHOOSE: chooseComponents(); return TRUE;
    case IDC_FLUID:
      takeValues();
      RunHzFluids(this);
      UpdateData(FALSE);
      return TRUE;
    case IDC_BOUNDARY: runBoundaryConditions(); return TRUE;
    case IDC_BUFFER: runBufferSettings(); return TRUE;
    case IDC_STATION: {
      HzGleichzeitigkeitDlg dialog(this, ShortHost() ? 1 : 0);
      dialog.DoModal();
      return TRUE;
    }
    case IDC_ARROWS: RunPfeilSettingsDialog(nullptr); return TRUE;
    case IDC_HELP_BUTTON:
      if (Cad()) Cad()->openHelpTopic(DialogEx::GetHelpID(this));
      return TRUE;
    case IDC_USE_LENGTH:
    case IDC_USE_HEIGHT:
    case IDC_DESCENDING:
    case IDC_3D_LAYERS: takeAndShow(); return TRUE;
    default: return CDialogExt::OnCommand(wParam, lParam);
  }
}

void CKonfigDialog::OnOK() {
  // The edit left for the OK button refused its value and said so: the dialog stays, once.
  if (m_refused) {
    m_refused = false;
    return;
  }
  if (!takeValues()) return;
  CHzKonfiguration* c = GetHzKonfiguration();
  if (c) {
    const Values& v = m_values;
    if (v.searchRadius != c->searchRadius || v.capture3d != c->capture3dLayers ||
        v.captureAll != c->captureAllComponents)
      c->netState = 0;
    c->volumeSurcharge = v.volumeSurcharge;
    c->maxDiffPressureSurplus = v.ddrSurplus;
    c->maxSinglePipeDeviation = v.singlePipe;
    c->captureAllComponents = v.captureAll;
    c->useHeightFactor = v.useHeight;
    c->useLengthFactor = v.useLength;
    c->heightFactor = v.heightFactor;
    c->lengthFactor = v.lengthFactor;
    c->sizeDescending = v.descending;
    c->maxThermostaticValveLoss = v.thkvLoss;
    c->capture3dLayers = v.capture3d;
    c->balanceAfterCalculation = v.balance;
    c->balancingTolerance = v.tolerance;
    c->alwaysRecalcMaterial = v.alwaysMaterial;
    c->searchRadius = v.searchRadius;
    c->ambientTemperature = v.ambientC + units::kKelvinAtZeroCelsius;
    c->pipeHeatLoss = v.pipeHeatLoss;
    c->labelXpValue = v.labelXp;
    c->save();
    if (c->netState > 1) c->netState = 1;
    if (c->captureAllComponents) c->selectedElements.RemoveAll();
  }
  CDialogExt::OnOK();
}

void CKonfigDialog::OnCancel() {
  if (CHzKonfiguration* c = GetHzKonfiguration(); c && c->captureAllComponents) c->selectedElements.RemoveAll();
  CDialogExt::OnCancel();
}

INT_PTR RunHzConfiguration(CWnd* parent) { return RunHzSettingsDialog<CKonfigDialog>(parent, false); }
