// The scheme options dialogs and the catalogue selection.
#include "DlgSgSchemeOptions.h"

#include "DlgSgSection.h"

#include "KdUiLibrary.h"
#include "SgDrawingSanitary.h"
#include "VexaroKDUI/KdUiModule.h"
#include "KdNetTrinkw.h"
#include "VexaroKDUI/InstallationCatalogue.h"
#include "heatnet/KdNetHeizung2.h"
#include "netframework/KdRnModuleExports.h"

// The network modules live in their own libraries: their run-time types are not this one's.
#define KDUI_CALLS_NET_MODULE __attribute__((no_sanitize("vptr")))

using namespace SG;

namespace {

// OnInitDialog shifts this result into the upper 16 bits of the id it gives
// DialogEx::OnInitDialog. The two sanitary forms that run beside the editor share 3114;
// IDD_SG_OPTIONS_SANITARY has no case of its own and takes the default 3100.
UINT DialogNumber(UINT templateId) {
  switch (templateId) {
    case IDD_SG_OPTIONS_HEATING: return 3115;
    case IDD_SG_OPTIONS_GAS: return 3112;
    case IDD_SG_OPTIONS_SEWERAGE: return 3142;
    case IDD_SG_OPTIONS_SANITARY_OR:
    case IDD_SG_OPTIONS_SANITARY_SMART: return 3114;
    default: return 3100;
  }
}

// Picks the form for a modal run from SgShowSchemeOptions. Sanitary nets reach the default branch
// and get the one form with OK and Abbrechen buttons, not the _OR or _SMART variants used beside
// the editor.
UINT TemplateOf(const CSgFiler& scheme) {
  switch (scheme.GetNetType()) {
    case NetHeating: return IDD_SG_OPTIONS_HEATING;
    case NetGas: return IDD_SG_OPTIONS_GAS;
    case NetSewerage: return IDD_SG_OPTIONS_SEWERAGE;
    default: return IDD_SG_OPTIONS_SANITARY;
  }
}

}  // namespace

// Plain controls share OnChanged, which just raises m_modified; their values stay in the controls
// until Apply or a button handler calls UpdateData. Controls with a handler of their own need more
// than the flag, such as a refresh of other controls or a call into the net module. A new input
// control needs an entry here, or Apply will treat the form as unchanged.
BEGIN_MESSAGE_MAP(CDlgSgOptionsBase, CModelessDialog)
ON_BN_CLICKED(IDC_SGOP_CONN_COLLECTED, &CDlgSgOptionsBase::OnChanged)
ON_BN_CLICKED(IDC_SGOP_CONN_SINGLE, &CDlgSgOptionsBase::OnChanged)
ON_BN_CLICKED(IDC_SGOP_CONN_CROSS, &CDlgSgOptionsBase::OnChanged)
ON_BN_CLICKED(IDC_SGOP_TOSUPPLYCHAIN, &CDlgSgOptionsBase::OnChanged)
ON_BN_CLICKED(IDC_SGOP_SHEET, &CDlgSgOptionsBase::OnChanged)
ON_BN_CLICKED(IDC_SGOP_LOOP, &CDlgSgOptionsBase::OnChanged)
ON_BN_CLICKED(IDC_SGOP_SEWER_SINGLE, &CDlgSgOptionsBase::OnChanged)
ON_BN_CLICKED(IDC_SGOP_SEWER_DOUBLE, &CDlgSgOptionsBase::OnChanged)
ON_BN_CLICKED(IDC_SGOP_SEWER_AUTO, &CDlgSgOptionsBase::OnChanged)
ON_BN_CLICKED(IDC_SGOP_SEWER_NOBEVEL, &CDlgSgOptionsBase::OnChanged)
ON_BN_CLICKED(IDC_SGOP_SEWERCONN_SLAB, &CDlgSgOptionsBase::OnChanged)
ON_BN_CLICKED(IDC_SGOP_SEWERCONN_CEILING, &CDlgSgOptionsBase::OnChanged)
ON_BN_CLICKED(IDC_SGOP_STRANGCIRC_THERMO, &CDlgSgOptionsBase::OnChanged)
ON_BN_CLICKED(IDC_SGOP_STRANGCIRC_STATIC, &CDlgSgOptionsBase::OnChanged)
ON_BN_CLICKED(IDC_SGOP_STOREYCIRC_THERMO, &CDlgSgOptionsBase::OnChanged)
ON_BN_CLICKED(IDC_SGOP_STOREYCIRC_STATIC, &CDlgSgOptionsBase::OnChanged)
ON_CBN_SELCHANGE(IDC_SGOP_EINBAUART, &CDlgSgOptionsBase::OnInstallationKind)
ON_BN_CLICKED(IDC_SGOP_SYMBOLLABELS, &CDlgSgOptionsBase::OnSymbolLabels)
ON_EN_CHANGE(IDC_SGOP_SYMBOLDIST, &CDlgSgOptionsBase::OnChanged)
ON_EN_CHANGE(IDC_SGOP_TEXTHEIGHT, &CDlgSgOptionsBase::OnChanged)
ON_EN_CHANGE(IDC_SGOP_LABELFLOOR, &CDlgSgOptionsBase::OnChanged)
ON_BN_CLICKED(IDC_SGOP_PIPEMATERIAL, &CDlgSgOptionsBase::OnPipeMaterial)
ON_BN_CLICKED(IDC_SGOP_STRANGMATERIAL, &CDlgSgOptionsBase::OnStrangMaterial)
ON_BN_CLICKED(IDC_SGOP_KELLERMATERIAL, &CDlgSgOptionsBase::OnKellerMaterial)
ON_BN_CLICKED(IDC_SGOP_CONFIGURATION, &CDlgSgOptionsBase::OnConfiguration)
ON_BN_CLICKED(IDC_SGOP_CATALOG, &CDlgSgOptionsBase::OnCatalog)
ON_BN_CLICKED(IDC_SGOP_VALVES, &CDlgSgOptionsBase::OnValves)
ON_MESSAGE(CDlgSgOptionsBase::kMsgReload, &CDlgSgOptionsBase::OnReloadMessage)
ON_MESSAGE(CDlgSgOptionsBase::kMsgApply, &CDlgSgOptionsBase::OnApplyMessage)
END_MESSAGE_MAP()

CDialogTemplate CDlgSgOptionsBase::Template(UINT id) {
  // One builder lays out the whole family of forms. y is the running top edge in dialog units: a
  // block places its controls relative to y and then advances it, so a block can be left out
  // without leaving a gap. On the Smart form y runs 5, 49, 63, 79, 95, 109, 127, 145, which gives
  // a height of 149.
  const bool modal = id == IDD_SG_OPTIONS_SANITARY;
  const bool water = id == IDD_SG_OPTIONS_SANITARY_OR || id == IDD_SG_OPTIONS_SANITARY_SMART;
  const bool smart = id == IDD_SG_OPTIONS_SANITARY_SMART;
  CDialogTemplate t(id, modal ? L"Optionen" : L"Schemaoptionen", 260, 10);
  int y = 5;
  if (smart) {
    // The Smart form connects its risers one way only.
  } else if (id != IDD_SG_OPTIONS_SEWERAGE) {
    t.GroupBox(IDC_STATIC, L"Stranganbindung in den Zwischenetagen", CRect(5, y, 255, y + 52));
    // WS_GROUP on the first button opens the radio group and the next control with WS_GROUP closes
    // it. DDX_Radio stores the position within the group, so collected, single and cross become 0,
    // 1 and 2 in StrangConnMode; changing their order would change the meaning of stored schemes.
    t.AutoRadioButton(IDC_SGOP_CONN_COLLECTED, L"Gesammelte Stranganbindung", CRect(12, y + 11, 200, y + 21), WS_GROUP);
    t.AutoRadioButton(IDC_SGOP_CONN_SINGLE, L"Einzelne Stranganbindung", CRect(12, y + 23, 200, y + 33));
    t.AutoRadioButton(IDC_SGOP_CONN_CROSS, L"Kreuz-T-Stück", CRect(12, y + 35, 200, y + 45));
    y += 56;
    t.AutoCheckBox(IDC_SGOP_TOSUPPLYCHAIN, L"Verbraucher an die Strangverteilleitung anbinden",
                   CRect(5, y, 255, y + 10), WS_GROUP);
    y += 14;
  } else {
    // Sewerage has two independent groups instead. SewerBranch takes 0 to 3 in the order single,
    // double, automatic, no bevel, and SewerConnPos takes 0 for the slab and 1 for the ceiling.
    t.GroupBox(IDC_STATIC, L"Anbindung an Schmutzwasserstrang", CRect(5, y, 255, y + 62));
    t.AutoRadioButton(IDC_SGOP_SEWER_SINGLE, L"mit Einfachabzweig", CRect(12, y + 11, 200, y + 21), WS_GROUP);
    t.AutoRadioButton(IDC_SGOP_SEWER_DOUBLE, L"mit Doppelabzweig", CRect(12, y + 23, 200, y + 33));
    t.AutoRadioButton(IDC_SGOP_SEWER_AUTO, L"Automatisch (wenn möglich ohne Fase)", CRect(12, y + 35, 200, y + 45));
    t.AutoRadioButton(IDC_SGOP_SEWER_NOBEVEL, L"ohne Fase", CRect(12, y + 47, 200, y + 57));
    y += 66;
    t.GroupBox(IDC_STATIC, L"Kanalanschluss", CRect(5, y, 255, y + 38));
    t.AutoRadioButton(IDC_SGOP_SEWERCONN_SLAB, L"unter Bodenplatte", CRect(12, y + 11, 200, y + 21), WS_GROUP);
    t.AutoRadioButton(IDC_SGOP_SEWERCONN_CEILING, L"unter Kellerdecke", CRect(12, y + 23, 200, y + 33));
    y += 42;
  }
  if (water) {
    t.GroupBox(IDC_STATIC, L"Zirkulationsventile", CRect(5, y, 255, y + 40));
    t.LText(IDC_STATIC, L"Strang", CRect(12, y + 12, 50, y + 22));
    t.AutoRadioButton(IDC_SGOP_STRANGCIRC_THERMO, L"Thermostatisches Ventil", CRect(50, y + 11, 160, y + 21), WS_GROUP);
    t.AutoRadioButton(IDC_SGOP_STRANGCIRC_STATIC, L"Statisches Ventil", CRect(172, y + 11, 250, y + 21));
    t.LText(IDC_STATIC, L"Etage", CRect(12, y + 25, 50, y + 35));
    // WS_GROUP is needed here too: without it the storey buttons would join the riser group above,
    // and choosing one valve kind would clear the other.
    t.AutoRadioButton(IDC_SGOP_STOREYCIRC_THERMO, L"Thermostatisches Ventil", CRect(50, y + 24, 160, y + 34), WS_GROUP);
    t.AutoRadioButton(IDC_SGOP_STOREYCIRC_STATIC, L"Statisches Ventil", CRect(172, y + 24, 250, y + 34));
    y += 44;
    if (!smart) {
      t.AutoCheckBox(IDC_SGOP_LOOP, L"Anbindung durchschleifen", CRect(5, y, 150, y + 10), WS_GROUP);
      y += 14;
      t.LText(IDC_STATIC, L"Einbauart", CRect(5, y + 2, 60, y + 12));
      // The height of 80 is that of the opened list; the closed box takes one row, which is why y
      // advances by 16.
      t.Control(WC_COMBOBOX, IDC_SGOP_EINBAUART, L"", CRect(65, y, 255, y + 80),
                CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_GROUP);
      y += 16;
    }
  }
  if (!modal) {
    t.AutoCheckBox(IDC_SGOP_SYMBOLLABELS, L"Verbraucher beschriften", CRect(5, y, 150, y + 10), WS_GROUP);
    y += 14;
    if (id == IDD_SG_OPTIONS_HEATING) {
      t.LText(IDC_STATIC, L"Höhe über Fußboden (mm)", CRect(15, y + 1, 180, y + 11));
      t.EditText(IDC_SGOP_LABELFLOOR, CRect(190, y, 255, y + 12));
      y += 16;
    }
  }
  t.LText(IDC_STATIC, L"Abstand zwischen Verbrauchern (m)", CRect(5, y + 1, 180, y + 11));
  t.EditText(IDC_SGOP_SYMBOLDIST, CRect(190, y, 255, y + 12));
  y += 16;
  if (!modal) {
    t.LText(IDC_STATIC, L"Texthöhe (mm)", CRect(5, y + 1, 180, y + 11));
    t.EditText(IDC_SGOP_TEXTHEIGHT, CRect(190, y, 255, y + 12));
    y += 16;
    t.AutoCheckBox(IDC_SGOP_SHEET, L"Blattformat zeigen", CRect(5, y, 150, y + 10), WS_GROUP);
    y += 14;
    t.PushButton(IDC_SGOP_PIPEMATERIAL, L"Rohrmaterial...", CRect(5, y, 85, y + 14), WS_GROUP);
    t.PushButton(IDC_SGOP_CONFIGURATION, L"Konfiguration...", CRect(90, y, 170, y + 14));
    if (!smart) t.PushButton(IDC_SGOP_CATALOG, L"Herstellerwahl...", CRect(175, y, 255, y + 14));
    y += 18;
    t.PushButton(IDC_SGOP_STRANGMATERIAL, L"Strangmaterial...", CRect(5, y, 85, y + 14));
    t.PushButton(IDC_SGOP_KELLERMATERIAL, smart ? L"Rohrmaterial, Keller..." : L"Kellermaterial...",
                 CRect(90, y, 170, y + 14));
    // Gas and sewerage get no valves button, in line with OnValves, which handles the
    // drinking-water and heating modules.
    if (id == IDD_SG_OPTIONS_HEATING || water)
      t.PushButton(IDC_SGOP_VALVES, L"Armaturen...", CRect(175, y, 255, y + 14));
    y += 18;
  } else {
    // The modal form has its loop check box here, while the _OR form got the same control id in
    // the circulation block. The two branches exclude each other, so the id occurs once per form.
    t.AutoCheckBox(IDC_SGOP_LOOP, L"Anbindung durchschleifen", CRect(5, y, 150, y + 10), WS_GROUP);
    y += 14;
  }
  // Only the editor's drinking-water form has buttons; the others run beside the editor (Enter and
  // Escape still answer a modal run).
  if (modal) {
    t.DefPushButton(IDOK, L"OK", CRect(150, y + 4, 200, y + 18), WS_GROUP);
    t.PushButton(IDCANCEL, L"Abbrechen", CRect(205, y + 4, 255, y + 18));
    y += 20;
  }
  // The height is known only now; the 10 passed at construction was provisional. Anything added
  // below the last block has to advance y first or it is cut off.
  t.rect.bottom = y + 4;
  return t;
}

// Keeps a pointer to the scheme but edits a working copy: m_settings is filled from the scheme by
// OnInitDialog and Reload, changed by DoDataExchange and the button handlers, and written back by
// Apply. A null scheme is tolerated, and the form then shows whatever m_settings holds. The
// template is built in memory, so SetTemplate has to run before the window is created.
CDlgSgOptionsBase::CDlgSgOptionsBase(CSgFiler* scheme, UINT templateId, CWnd* parent)
    : CModelessDialog(templateId, parent), m_pScheme(scheme), m_template(templateId) {
  SetTemplate(Template(templateId));
}

// Looks the module up anew on each call instead of caching it. The result is null without a UI
// module or a scheme, so callers have to test it before use.
CKdRnModuleExports* CDlgSgOptionsBase::NetModule() const {
  CKdUiModule* ui = CKdUiModule::GetImplPtr();
  return ui && m_pScheme ? ui->GetNetModule(m_pScheme->GetNetType()) : nullptr;
}

BOOL CDlgSgOptionsBase::OnInitDialog() {
  // Must precede the base call, because MFC's dialog initialisation runs UpdateData(FALSE) and
  // fills the controls from m_settings.
  if (m_pScheme) m_settings = m_pScheme->Settings;
  CModelessDialog::OnInitDialog();
  DialogEx::OnInitDialog(this, DialogNumber(m_template) << 16, kdui::TranslationModule());
  if (Has(IDC_SGOP_CATALOG) && m_pScheme && m_pScheme->IsTessaplanSmart())
    GetDlgItem(IDC_SGOP_CATALOG)->ShowWindow(SW_HIDE);
  AdjustControlWidths({IDC_SGOP_CONN_COLLECTED, IDC_SGOP_CONN_SINGLE, IDC_SGOP_CONN_CROSS, IDC_SGOP_SHEET,
                       IDC_SGOP_SYMBOLLABELS, IDC_SGOP_TOSUPPLYCHAIN});
  if (m_template == IDD_SG_OPTIONS_SANITARY_OR || m_template == IDD_SG_OPTIONS_SANITARY_SMART) {
    AdjustControlWidths({IDC_SGOP_LOOP, IDC_SGOP_STRANGCIRC_THERMO, IDC_SGOP_STRANGCIRC_STATIC,
                         IDC_SGOP_STOREYCIRC_THERMO, IDC_SGOP_STOREYCIRC_STATIC});
    // The transfer during the base initialisation could only select in a list that had not been
    // filled yet, so the installation kinds are loaded and selected here. The Smart form has no
    // such combo box, and the call returns at once.
    ShowInstallationType(true);
  }
  // Setting up the controls does not count as an edit: from here on Apply does nothing until a
  // handler raises the flag.
  m_modified = 0;
  return TRUE;
}

// Serves every form, so a control that some template lacks is guarded by Has, since the DDX
// functions throw on a missing control. IDC_SGOP_SYMBOLDIST needs no guard because Template adds
// it unconditionally. The installation kind is not read here; OnInstallationKind stores it when
// the selection changes.
void CDlgSgOptionsBase::DoDataExchange(CDataExchange* pDX) {
  CModelessDialog::DoDataExchange(pDX);
  tSchemeSettings& s = m_settings;
  if (Has(IDC_SGOP_CONN_COLLECTED)) DDX_Radio(pDX, IDC_SGOP_CONN_COLLECTED, s.StrangConnMode);
  if (Has(IDC_SGOP_TOSUPPLYCHAIN)) DDX_Check(pDX, IDC_SGOP_TOSUPPLYCHAIN, s.ConnectToSupplyChain);
  if (Has(IDC_SGOP_SYMBOLLABELS)) DDX_Check(pDX, IDC_SGOP_SYMBOLLABELS, s.DrawSymbolLabels);
  if (Has(IDC_SGOP_LABELFLOOR)) DDX_Text(pDX, IDC_SGOP_LABELFLOOR, s.LabelFloorHeight);
  DDX_Text(pDX, IDC_SGOP_SYMBOLDIST, s.SymbolDist);
  if (Has(IDC_SGOP_TEXTHEIGHT)) DDX_Text(pDX, IDC_SGOP_TEXTHEIGHT, s.LabelTextHeight);
  if (Has(IDC_SGOP_SHEET)) DDX_Check(pDX, IDC_SGOP_SHEET, s.DrawSheetFormat);
  if (Has(IDC_SGOP_LOOP)) DDX_Check(pDX, IDC_SGOP_LOOP, s.LoopConnection);
  if (Has(IDC_SGOP_SEWER_SINGLE)) DDX_Radio(pDX, IDC_SGOP_SEWER_SINGLE, s.SewerBranch);
  if (Has(IDC_SGOP_SEWERCONN_SLAB)) DDX_Radio(pDX, IDC_SGOP_SEWERCONN_SLAB, s.SewerConnPos);
  if (Has(IDC_SGOP_STRANGCIRC_THERMO)) DDX_Radio(pDX, IDC_SGOP_STRANGCIRC_THERMO, s.StrangCircValveType);
  if (Has(IDC_SGOP_STOREYCIRC_THERMO)) DDX_Radio(pDX, IDC_SGOP_STOREYCIRC_THERMO, s.StoreyCircValveType);
  if (!pDX->m_bSaveAndValidate) ShowInstallationType(false);
  // A default-constructed settings object supplies the fallback values. A distance of 7 is above
  // the limit of 5.0 and becomes the default, whereas 0.05 and 5.0 themselves are kept. Text that
  // is not a number does not get this far: DDX_Text reports it and UpdateData returns false.
  const tSchemeSettings defaults;
  if (pDX->m_bSaveAndValidate) {
    // Out of range: the defaults, without a message.
    if (s.SymbolDist < 0.05 || s.SymbolDist > 5.0) s.SymbolDist = defaults.SymbolDist;
    if (s.LabelTextHeight < 0.1 || s.LabelTextHeight > 20.0) s.LabelTextHeight = defaults.LabelTextHeight;
  } else if (auto* floor = static_cast<CEdit*>(GetDlgItem(IDC_SGOP_LABELFLOOR))) {
    // The label height can be edited only while labels are drawn. Just the heating form has this
    // field; elsewhere GetDlgItem returns null and the branch is skipped.
    floor->SetReadOnly(s.DrawSymbolLabels == 0);
  }
}

// With reload the list of kinds is loaded and the combo refilled before selecting; without it only
// the selection follows m_settings. Forms without the combo box leave at once.
void CDlgSgOptionsBase::ShowInstallationType(bool reload) {
  auto* kinds = static_cast<CComboBox*>(GetDlgItem(IDC_SGOP_EINBAUART));
  if (!kinds) return;
  if (reload) {
    LoadInstallationTypes();
    FillInstallationTypeCombo(kinds);
  }
  // An empty Einbauart is looked up under the id _NONE_, so "nothing chosen" is also passed on as
  // a definite id.
  SelectInstallationType(m_settings.Einbauart.IsEmpty() ? CString(L"_NONE_") : m_settings.Einbauart, kinds);
}

// Discards edits not yet applied: the scheme's settings replace the working copy, then the
// controls, and the flag is cleared last.
void CDlgSgOptionsBase::Reload() {
  if (m_pScheme) m_settings = m_pScheme->Settings;
  UpdateData(FALSE);
  m_modified = 0;
}

// Returns true when there was nothing to do or the edits were stored, and false when a field could
// not be read. In the failing case m_modified stays set, so a later call tries again. The settings
// are copied back as a whole, so a change made to the scheme's Settings elsewhere since the last
// load is overwritten.
bool CDlgSgOptionsBase::Apply() {
  if (!m_modified) return true;
  if (!UpdateData(TRUE)) return false;
  m_modified = 0;
  if (m_pScheme) {
    m_pScheme->Settings = m_settings;
    m_pScheme->SetModified(1);
  }
  return true;
}

void CDlgSgOptionsBase::OnOK() {
  // Beside the editor the form stays where its page shows it: Enter applies.
  if (Apply() && IsModal()) EndDialog(IDOK);
}

// Escape is swallowed while the form runs beside the editor, because EndDialog on a modeless
// window merely hides it. In a modal run the working copy is dropped and the scheme keeps its
// settings.
void CDlgSgOptionsBase::OnCancel() {
  if (IsModal()) EndDialog(IDCANCEL);
}

void CDlgSgOptionsBase::OnChanged() { m_modified = 1; }

void CDlgSgOptionsBase::OnSymbolLabels() {
  m_modified = 1;
  // Reading first saves what was typed in other fields; loading again then updates the read-only
  // state of the label height. If reading fails nothing is loaded, so the rejected text stays for
  // correction.
  if (UpdateData(TRUE)) UpdateData(FALSE);
}

KDUI_CALLS_NET_MODULE void CDlgSgOptionsBase::OnPipeMaterial() {
  CKdRnModuleExports* module = NetModule();
  // Typed values are taken over before the module is called, so m_settings is current. The
  // module's true result marks the form as edited; the scheme itself changes only with Apply.
  // OnConfiguration follows the same pattern.
  if (!module || !UpdateData(TRUE)) return;
  if (module->getRohrsysteme(m_settings.MatIndStarr, m_settings.MatIndFlex, m_settings.MaterialList,
                             m_settings.DeactivatedList))
    m_modified = 1;
}

// Runs the material dialog on this form's m_settings, with mode 0 for the risers and 1 for the
// basement. The mode has to be set before DoModal because the dialog's OnInitDialog reads it. OK
// marks the form as edited even if the same material was confirmed.
void CDlgSgOptionsBase::RunSectionMaterial(int mode) {
  if (!m_pScheme || !UpdateData(TRUE)) return;
  CDlgSgStrangSection dlg(m_pScheme->GetNetType(), m_settings, this);
  dlg.m_mode = mode;
  if (dlg.DoModal() == IDOK || dlg.m_changed) m_modified = 1;
}

void CDlgSgOptionsBase::OnStrangMaterial() { RunSectionMaterial(0); }
void CDlgSgOptionsBase::OnKellerMaterial() { RunSectionMaterial(1); }

KDUI_CALLS_NET_MODULE void CDlgSgOptionsBase::OnConfiguration() {
  CKdRnModuleExports* module = NetModule();
  if (!module || !UpdateData(TRUE)) return;
  if (module->normalizeSettingsString(m_settings.ModuleConfig)) m_modified = 1;
}

void CDlgSgOptionsBase::OnCatalog() {
  if (!m_pScheme || !UpdateData(TRUE)) return;
  CDlgSgCatalogSelection dlg(m_pScheme->GetNetType(), m_settings, this);
  if (dlg.DoModal() == IDOK && dlg.m_changed) m_modified = 1;
  // A new catalogue can bring other installation kinds, so the list is loaded again. m_modified
  // may also be set by an earlier, unapplied edit; the list is then reloaded even after a
  // cancelled selection.
  if (m_modified) ShowInstallationType(true);
}

KDUI_CALLS_NET_MODULE void CDlgSgOptionsBase::OnValves() {
  CKdRnModuleExports* module = NetModule();
  // The class is checked by its mangled type name, where 12 is the length of CKdNetTrinkw. A
  // dynamic_cast would need run-time types shared with the module's library; the static_cast below
  // relies on this check instead.
  if (IsNetModuleOfClass(module, "12CKdNetTrinkw")) {
    if (!UpdateData(TRUE)) return;
    auto* water = static_cast<CKdNetTrinkw*>(module);
    // Valve choices still held in STRV and TSTRV are handed to the module first. Once
    // getArmaturStrings succeeds both strings are emptied, so they are not handed over again next
    // time; if it returns false they stay.
    if (!m_settings.STRV.IsEmpty() || !m_settings.TSTRV.IsEmpty())
      water->setStrangventilAuswahl(m_settings.STRV, m_settings.TSTRV);
    if (water->getArmaturStrings(m_settings.GlobalArmatures)) {
      m_settings.STRV.Empty();
      m_settings.TSTRV.Empty();
      m_modified = 1;
    }
    return;
  }
  if (!IsNetModuleOfClass(module, "14CKdNetHeizung2") || !UpdateData(TRUE)) return;
  if (static_cast<CKdNetHeizung2*>(module)->getArmaturStrings(m_settings.GlobalArmatures)) m_modified = 1;
}

void CDlgSgOptionsBase::OnInstallationKind() {
  auto* kinds = static_cast<CComboBox*>(GetDlgItem(IDC_SGOP_EINBAUART));
  if (!kinds) return;
  // The selection has to be stored first, since GetSelectedInstallationTypeId is asked for the id
  // right afterwards. The id goes straight into m_settings because DoDataExchange does not read
  // this combo.
  StoreInstallationTypeSelection(kinds);
  m_settings.Einbauart = GetSelectedInstallationTypeId();
  m_modified = 1;
}

LRESULT CDlgSgOptionsBase::OnReloadMessage(WPARAM, LPARAM) {
  Reload();
  return 0;
}

// Lets another window trigger Apply by message. The reply is 0 whatever Apply returns; a field
// that could not be read leaves m_modified set.
LRESULT CDlgSgOptionsBase::OnApplyMessage(WPARAM, LPARAM) {
  Apply();
  return 0;
}

// ---- catalogue

CDialogTemplate CDlgSgCatalogSelection::Template() {
  CDialogTemplate t(IDD_SG_CATALOGSELECTION, L"Herstellerwahl", 200, 62);
  t.GroupBox(IDC_STATIC, L"Hersteller", CRect(5, 5, 195, 34));
  t.ComboBox(IDC_SGOP_CATALOGBOX, CRect(12, 16, 188, 100));
  t.DefPushButton(IDOK, L"OK", CRect(90, 42, 140, 56), WS_GROUP);
  t.PushButton(IDCANCEL, L"Abbrechen", CRect(145, 42, 195, 56));
  return t;
}

CDlgSgCatalogSelection::CDlgSgCatalogSelection(ENetType net, tSchemeSettings& settings, CWnd* parent)
    : CDialogExt(IDD_SG_CATALOGSELECTION, parent), m_net(net), m_settings(settings) {
  SetTemplate(Template());
}

KDUI_CALLS_NET_MODULE BOOL CDlgSgCatalogSelection::OnInitDialog() {
  DialogEx::OnInitDialog(this, 3134u << 16, kdui::TranslationModule());
  CDialogExt::OnInitDialog();
  CKdUiModule* ui = CKdUiModule::GetImplPtr();
  // The module fills the list and is expected to attach a CString key to each entry, which OnOK
  // reads back. Without a module the list stays empty, OK does nothing and Abbrechen closes the
  // dialog.
  if (CKdRnModuleExports* module = ui ? ui->GetNetModule(m_net) : nullptr)
    module->fillKatalogCombo(static_cast<CComboBox*>(GetDlgItem(IDC_SGOP_CATALOGBOX)));
  return TRUE;
}

// Without a selection or a key the dialog stays open and the settings are untouched. Otherwise the
// id comes from the entry's data and the manufacturer from its visible text, and both are passed
// to the module, even when the same catalogue is confirmed.
KDUI_CALLS_NET_MODULE void CDlgSgCatalogSelection::OnOK() {
  auto* box = static_cast<CComboBox*>(GetDlgItem(IDC_SGOP_CATALOGBOX));
  const int at = box ? box->GetCurSel() : CB_ERR;
  if (at == CB_ERR) return;
  const auto* key = static_cast<const CString*>(box->GetItemDataPtr(at));
  if (!key) return;
  CString text;
  box->GetLBText(at, text);
  // Saved before CatId is overwritten; m_changed compares ids only, so a different manufacturer
  // text under the same id does not count as a change.
  const CString before = m_settings.CatId;
  m_settings.CatId = *key;
  m_settings.CatManufacturer = text;
  CKdUiModule* ui = CKdUiModule::GetImplPtr();
  if (CKdRnModuleExports* module = ui ? ui->GetNetModule(m_net) : nullptr)
    module->setKatalog(m_settings.CatId, m_settings.CatManufacturer);
  m_changed = m_settings.CatId != before ? 1 : 0;
  EndDialog(IDOK);
}

// Blocks until the dialog closes. IDOK means the edits, if there were any, are already in the
// scheme; on IDCANCEL the scheme was not touched. Forms without buttons are answered with Enter
// and Escape.
INT_PTR SgShowSchemeOptions(CSgFiler& scheme, CWnd* parent) {
  CDlgSgOptionsBase dlg(&scheme, TemplateOf(scheme), parent);
  return dlg.DoModal();
}
