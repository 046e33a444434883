// The property dialog of the flow divider and its two pages.
#include "netmodel/VenturiDlg.h"

#include <cmath>
#include <vector>

#include <corebase/Units.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netcommon/UnitSettings.h>
#include <netframework/DrawingInteractionGuard.h>
#include <netframework/NetModule.h>
#include <netframework/model/BauteilDialog.h>
#include <netframework/vxNetTecManager.h>
#include <vdiparts/ArmaturContainer.h>

#include "ModuleText.h"
#include "netmodel/BauteilDialog.h"
#include "netmodel/TwVenturiDuese.h"
#include "potablenet/C1988Config.h"
#include "potablenet/ModuleProfile.h"
#include "potablenet/ValveHelpers.h"

namespace {
constexpr double kMaxValue = 1e10;
constexpr double kNear = 1e-10;
constexpr int kVenturiValveType = 5572;

// False for one firm key alone. That profile gets no figure entries in fillModels, and refreshInfo
// hides its kv and opening-pressure controls.
bool NotHarnek() { return GetModuleProfile().firmKey != L"HARNEK"; }

// A component without technical data yields an empty text, so comparisons with the
// S_Stroemungsteiler types simply fail and callers need no null check of their own.
CString TypeKey(const TwVenturiDuese& d) { return d.getTecData() ? d.getTecData()->getTypeText() : CString(); }

// Builds the "size:value" text that the setters of tecArmatur take in storeToComponent. DN 25 with
// 5.0 gives "25:5.0"; the value is rounded to one decimal, so 1.26 goes in as 1.3.
CString EntryOf(int dn, double value) {
  CString e;
  e.Format(L"%d:%.1f", dn, value);
  return e;
}
}  // namespace

// ---- catalogue page

BEGIN_MESSAGE_MAP(CVenturiVDIDlg, CDialogExt)
ON_CBN_SELCHANGE(CVenturiVDIDlg::IDC_DN, &CVenturiVDIDlg::OnDn)
ON_BN_CLICKED(CVenturiVDIDlg::IDC_FEST, &CVenturiVDIDlg::OnFest)
ON_BN_CLICKED(CVenturiVDIDlg::IDC_RESET_GLOBAL, &CVenturiVDIDlg::OnResetGlobal)
ON_BN_CLICKED(CVenturiVDIDlg::IDC_CHOOSE, &CVenturiVDIDlg::OnChoose)
END_MESSAGE_MAP()

CVenturiVDIDlg::CVenturiVDIDlg(CWnd* parent) : CDialogExt(IDD, parent) {}

// Creates the page as a window inside the main dialog. CreateIndirect runs OnInitDialog before it
// returns, so component, armatur, flow and loss must be set beforehand; loadFromComponent does
// that ahead of DoModal.
BOOL CVenturiVDIDlg::createPage(CWnd* parent, const CRect& area) {
  const int w = area.Width();
  CDialogTemplate t(IDD, L"", w, area.Height());
  t.PushButton(IDC_CHOOSE, L"Armatur wählen...", CRect(4, 4, 90, 16))
      .PushButton(IDC_RESET_GLOBAL, L"Zurücksetzen", CRect(94, 4, 180, 16))
      .LText(IDC_INFO, L"Info1\nInfo2\nInfo3\n\nInfo4\nInfo5\nInfo6\nInfo7", CRect(4, 20, w - 4, 70))
      .LText(IDC_STATIC, L"Nennweite", CRect(4, 76, 60, 86))
      .ComboBox(IDC_DN, CRect(64, 74, 130, 130), CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP)
      .AutoCheckBox(IDC_FEST, L"fest", CRect(134, 76, 180, 86))
      .LText(IDC_STATIC, L"Volumenstrom", CRect(4, 92, 70, 102))
      .EditText(IDC_FLOW, CRect(74, 90, 130, 102), WS_BORDER | ES_READONLY)
      .LText(IDC_FLOW_UNIT, L"m³/h", CRect(134, 92, 180, 102), SS_NOTIFY)
      .LText(IDC_STATIC, L"Druckverlust", CRect(4, 108, 70, 118))
      .EditText(IDC_LOSS, CRect(74, 106, 130, 118), WS_BORDER | ES_READONLY)
      .LText(IDC_LOSS_UNIT, L"Pa", CRect(134, 108, 180, 118), SS_NOTIFY);
  // A child style without WS_VISIBLE: the page starts hidden, and showPage decides which of the
  // two pages appears.
  t.style = WS_CHILD;
  return CreateIndirect(t, parent);
}

BOOL CVenturiVDIDlg::OnInitDialog() {
  CDialogExt::OnInitDialog();
  DialogEx_OnInitDialog(this, 8171u << 16, GetModuleTranslationModule());
  const TwArmaturContainer& container = TwArmaturContainer::instance();
  std::vector<int> dns;
  auto* box = static_cast<CComboBox*>(GetDlgItem(IDC_DN));
  // The size list is filled only for an assigned valve with a nominal size whose sizes the
  // container can deliver. Otherwise the list stays empty and nothing is selected.
  if (box && armatur.nId > 0 && armatur.nDN > 0 && container.getNennweitenFromArmatur(armatur, dns)) {
    FillDnComboBox(box, dns);
    // The item data of an entry is its nominal size, so the current size is found by value and not
    // by position. OnDn reads the same item data back.
    for (int i = 0; i < box->GetCount(); ++i)
      if (static_cast<int>(box->GetItemData(i)) == armatur.nDN) box->SetCurSel(i);
  }
  UpdateData(FALSE);
  return TRUE;
}

void CVenturiVDIDlg::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  // When values are shown, the info text and the enabled controls are renewed too, so a handler
  // that changes armatur or fest needs no more than UpdateData(FALSE).
  if (!pDX->m_bSaveAndValidate) refreshInfo();
  vxUnits::ddx(pDX, IDC_FLOW, designFlow, usVolumenStrom_ls(), IDC_FLOW_UNIT, 0.0, kMaxValue);
  vxUnits::ddx(pDX, IDC_LOSS, throughLoss, usDruckVerlust_Pa(), IDC_LOSS_UNIT, 0.0, kMaxValue);
  DDX_Check(pDX, IDC_FEST, fest);
}

// Derives the info text and the control states from armatur and fest. It runs in each showing
// exchange, so texts or states set elsewhere last only until the next one.
void CVenturiVDIDlg::refreshInfo() {
  const TwArmaturContainer& container = TwArmaturContainer::instance();
  const vxVDIArmaturen::vxArmatur* valve = container.getArmatur(armatur);
  // Without a valve in the container there is nothing to size or reset. Choosing a valve is then
  // the one action left enabled.
  if (!valve) {
    SetDlgItemText(IDC_INFO, Translate(L"Es wurde keine Armatur gefunden."));
    EnableControls(*this, {IDC_RESET_GLOBAL, IDC_FEST, IDC_DN}, false);
    EnableControls(*this, IDC_CHOOSE, true);
    return;
  }
  // nLokal tells where the valve comes from: nonzero is a local assignment, zero the global
  // preselection. The same flag steers the two buttons below.
  CString text = Translate(armatur.nLokal ? L"Aus lokaler Zuweisung:\n\n" : L"Aus globaler Vorauswahl:\n\n");
  if (container.getArmaturenModell(armatur)) {
    CString line;
    line.Format(L"%s %s\n%s\n\n", container.getManufacturer(armatur).GetString(),
                container.getModelType(armatur).GetString(), container.getAusfuehrung(armatur, L"\n").GetString());
    text += line;
  } else {
    // Without model data the heading goes as well, so the info field is blank and does not
    // announce a source with nothing under it.
    text.Empty();
  }
  SetDlgItemText(IDC_INFO, text);
  // The buttons exclude each other: a local valve can be reset but not replaced by choosing, a
  // global one can be replaced but has nothing to reset.
  EnableControls(*this, IDC_RESET_GLOBAL, armatur.nLokal != 0);
  EnableControls(*this, IDC_CHOOSE, armatur.nLokal == 0);
  // The check box can be used only to release a fixed size. It is set by OnDn when a size is
  // picked, which also locks the list; clearing it opens the list again.
  EnableControls(*this, IDC_FEST, fest != 0);
  EnableControls(*this, IDC_DN, fest == 0);
}

// Picking a size fixes it. If DN 32 is picked, armatur.nDN becomes 32 and fest becomes 1, and the
// closing UpdateData(FALSE) shows the ticked box and the locked list.
void CVenturiVDIDlg::OnDn() {
  // The controls are read first. Done later, the exchange would overwrite fest with the still
  // unticked check box.
  if (!UpdateData(TRUE)) return;
  auto* box = static_cast<CComboBox*>(GetDlgItem(IDC_DN));
  if (component && box && box->GetCurSel() >= 0) {
    const int dn = static_cast<int>(box->GetItemData(box->GetCurSel()));
    if (dn > 0) {
      fixedDn = dn;
      armatur.nDN = dn;
      fest = 1;
    }
  }
  UpdateData(FALSE);
}

void CVenturiVDIDlg::OnChoose() {
  if (!component || !UpdateData(TRUE)) return;
  // The selection works on a copy, so a cancelled choice leaves the page's valve as it was.
  ARMATUR chosen = armatur;
  bool taken = false;
  {
    // The braces limit the guard to the selection; it is gone again before the page takes the
    // result and refreshes itself.
    CDrawingInteractionGuard guard(GetParent());
    BringWindowToTop();
    CADWrapper* cad = CadInterface::Get();
    taken = TwArmaturContainer::instance().selectLocalArmatur(cad ? cad->getMainWindow() : nullptr, kVenturiValveType,
                                                              chosen, false, [] {
                                                                if (C1988Config* settings = GetModuleSettings())
                                                                  settings->saveValves();
                                                              });
  }
  // A valve with the same id is not taken over: the page then keeps its present record, including
  // the nominal size set there.
  if (taken && chosen.nId != armatur.nId) armatur = chosen;
  UpdateData(FALSE);
}

void CVenturiVDIDlg::OnFest() { RefreshDialogControls(*this); }

// Drops the present valve and looks for a global one that suits the design flow. The old valve is
// given up before the search, so a failed search leaves the page without it.
void CVenturiVDIDlg::OnResetGlobal() {
  if (!component || !UpdateData(TRUE)) return;
  // Value initialisation clears the whole record; the fields that follow are then set one by one,
  // with -1 instead of 0 for nEinstellung and nTyp.
  armatur = ARMATUR{};
  armatur.nId = 0;
  armatur.nDN = 0;
  armatur.nEinstellung = -1;
  armatur.nTyp = -1;
  armatur.nLokal = 0;
  // The factor 3600 turns the flow per second into a flow per hour: 0.5 becomes 1800. The present
  // size and the fest flag go into the search as well.
  const bool found = TwArmaturContainer::instance().findGlobalVenturi(designFlow * 3600.0, armatur,
                                                                      component->getDimension().DN, fest != 0);
  UpdateData(FALSE);
  // This must come after UpdateData(FALSE), because refreshInfo writes the same info field and
  // would replace the message.
  if (!found)
    SetDlgItemText(IDC_INFO, Translate(L"Es konnte auf keine globale Armatur zurückgesetzt werden. Bitte wählen Sie "
                                       L"eine lokale oder globale Armatur."));
}

// ---- data page

BEGIN_MESSAGE_MAP(CVenturiMMDDlg, CDialogExt)
ON_CBN_SELCHANGE(CVenturiMMDDlg::IDC_MODEL, &CVenturiMMDDlg::OnModel)
ON_BN_CLICKED(CVenturiMMDDlg::IDC_RESET, &CVenturiMMDDlg::OnReset)
ON_EN_KILLFOCUS(CVenturiMMDDlg::IDC_ZETA_RING, &CVenturiMMDDlg::OnLeave)
ON_EN_KILLFOCUS(CVenturiMMDDlg::IDC_ZETA_THROUGH, &CVenturiMMDDlg::OnLeave)
ON_EN_KILLFOCUS(CVenturiMMDDlg::IDC_KV, &CVenturiMMDDlg::OnLeave)
ON_EN_KILLFOCUS(CVenturiMMDDlg::IDC_OPENING, &CVenturiMMDDlg::OnLeave)
END_MESSAGE_MAP()

CVenturiMMDDlg::CVenturiMMDDlg(CWnd* parent) : CDialogExt(IDD, parent) {}

// Works like the catalogue page's createPage, but here pageMode must be set as well: OnInitDialog
// runs during creation and fills the model list by it.
BOOL CVenturiMMDDlg::createPage(CWnd* parent, const CRect& area) {
  const int w = area.Width();
  CDialogTemplate t(IDD, L"", w, area.Height());
  t.LText(IDC_STATIC, L"Modellauswahl", CRect(4, 4, w - 4, 14))
      .ComboBox(IDC_MODEL, CRect(4, 16, w - 4, 80), CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP)
      .GroupBox(IDC_STATIC, L"Zeta Werte", CRect(4, 32, w - 4, 66))
      .EditText(IDC_ZETA_RING, CRect(10, 42, 60, 54), WS_BORDER | WS_TABSTOP)
      .LText(30118, L"Abzweig Stromtrennung", CRect(64, 44, w - 8, 54))
      .EditText(IDC_ZETA_THROUGH, CRect(10, 54, 60, 64), WS_BORDER | WS_TABSTOP)
      .LText(IDC_STATIC, L"Durchgang", CRect(64, 54, w - 8, 64))
      .GroupBox(IDC_KV_GROUP, L"kv-Wert", CRect(4, 68, w - 4, 100))
      .EditText(IDC_KV, CRect(10, 76, 60, 88), WS_BORDER | WS_TABSTOP)
      .LText(IDC_KV_LABEL, L"kv (Durchgang)", CRect(64, 78, 130, 88))
      .LText(IDC_KV_UNIT, L"m³/h", CRect(134, 78, w - 8, 88), SS_NOTIFY)
      .EditText(IDC_OPENING, CRect(10, 88, 60, 98), WS_BORDER | WS_TABSTOP)
      .LText(IDC_OPENING_LABEL, L"Öffnungsdruckverlust", CRect(64, 88, 130, 98))
      .LText(IDC_OPENING_UNIT, L"mbar", CRect(134, 88, w - 8, 98), SS_NOTIFY)
      .LText(IDC_INFO, L"", CRect(4, 104, w - 60, 130))
      .PushButton(IDC_RESET, L"Reset", CRect(w - 54, 104, w - 4, 116));
  t.style = WS_CHILD;
  return CreateIndirect(t, parent);
}

BOOL CVenturiMMDDlg::OnInitDialog() {
  CDialogExt::OnInitDialog();
  if (!component) {
    EndDialog(IDCANCEL);
    return TRUE;
  }
  DialogEx_OnInitDialog(this, 8167u << 16, GetModuleTranslationModule());
  // The list has to be filled before the exchange, since DoDataExchange enables the model box
  // according to its number of entries.
  fillModels();
  UpdateData(FALSE);
  return TRUE;
}

// Rebuilds the model list. The item data carries the meaning: 0 is the automatic choice, 1 figure
// 640 and 2 figure 650; OnModel decodes the same numbers. The reset at the start lets showPage
// call it again without doubling entries.
void CVenturiMMDDlg::fillModels() {
  auto* box = static_cast<CComboBox*>(GetDlgItem(IDC_MODEL));
  if (!box || !component) return;
  box->ResetContent();
  const TwVenturiDuese& d = *component;
  const CString type = TypeKey(d);
  bool addAuto = true;
  CString suffix;
  // With mode -1, no display name or an assigned catalogue valve, no product can be named. The
  // automatic entry then appears only for Bauart 0, marked as neutral.
  if (d.isMode(-1) || d.getDisplayName().IsEmpty() || (d.armatur.nId > 0 && d.armatur.nDN > 0)) {
    if (d.isBauart(0))
      suffix = L" - " + Translate(L"neutral");
    else
      addAuto = false;
  } else if (type == L"S_Stroemungsteiler" && code == L"KEMP") {
    suffix = L" - " + Translate(L"Strömungsteiler Figur 640");
  } else if (type == L"S_Stroemungsteiler_dyn" && code == L"KEMP") {
    suffix = L" - " + Translate(L"Strömungsteiler Figur 650");
  } else {
    // In the remaining cases the automatic entry names the product in use, so the user sees what
    // the automatic choice stands for at present.
    suffix = L" - " + d.getProductName();
  }
  if (addAuto) box->SetItemData(box->AddString(Translate(L"<Automatisch>") + suffix), 0);
  // The two figures can be picked only under manual input, which is page mode 2; under product
  // data the list holds the automatic entry at most.
  const bool figures = NotHarnek() && pageMode == 2;
  if (figures) {
    box->SetItemData(box->AddString(Translate(L"Strömungsteiler Figur 640")), 1);
    box->SetItemData(box->AddString(Translate(L"Strömungsteiler Figur 650")), 2);
  }
  // Position 0 also covers a figure that is already in effect, because the automatic entry then
  // names it. Model text 650 with type S_Stroemungsteiler selects entry 2; with type
  // S_Stroemungsteiler_dyn it stays at 0.
  int pos = 0;
  if (figures && code == L"KEMP" && modelText == L"640" && type != L"S_Stroemungsteiler") pos = 1;
  if (figures && code == L"KEMP" && modelText == L"650" && type != L"S_Stroemungsteiler_dyn") pos = 2;
  // An empty list, or a position beyond its end, gives -1 and thus no selection.
  box->SetCurSel(pos < box->GetCount() ? pos : -1);
}

void CVenturiMMDDlg::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_ZETA_RING, zetaRing);
  DDX_Text(pDX, IDC_ZETA_THROUGH, zetaThrough);
  // The unit setting holds Pa: the page's hPa go to it times 100.
  double openingPa = 100.0 * opening;
  // The exchange works on a local value in Pa, which is copied back further down when saving. An
  // opening of 2.5 hPa goes in as 250 and returns as 2.5.
  vxUnits::ddx(pDX, IDC_OPENING, openingPa, usDruckVerlust_Pa(), IDC_OPENING_UNIT, 0.0, 1000000.0);
  double kvValue = kv;
  vxUnits::ddx(pDX, IDC_KV, kvValue, usDurchflusskoeffizient_m3h(), IDC_KV_UNIT, 0.0, 1000000.0);
  if (pDX->m_bSaveAndValidate) {
    opening = static_cast<float>(openingPa / 100.0);
    kv = static_cast<float>(kvValue);
  }
  // A list with a single entry offers no choice, so the box is disabled; it becomes usable again
  // when fillModels adds the figures.
  if (auto* box = static_cast<CComboBox*>(GetDlgItem(IDC_MODEL))) box->EnableWindow(box->GetCount() > 1);
  if (!pDX->m_bSaveAndValidate) {
    applyReadOnly();
    refreshInfo();
  }
}

// Locks what a product prescribes. Bauart 1, 3, 4 and 5 lock kv, through zeta and opening
// pressure; the ring zeta is locked for Bauart 3 alone. OnReset looks at these states, so they
// also decide which fields take defaults.
void CVenturiMMDDlg::applyReadOnly() {
  if (!component) return;
  const TwVenturiDuese& d = *component;
  const bool product = d.isBauart(1) || d.isBauart(3) || d.isBauart(4) || d.isBauart(5);
  for (UINT id : {IDC_KV, IDC_ZETA_THROUGH, IDC_OPENING}) SetControlReadOnly(*this, id, product);
  SetControlReadOnly(*this, IDC_ZETA_RING, component->isBauart(3));
}

void CVenturiMMDDlg::refreshInfo() {
  const bool show = NotHarnek();
  for (UINT id : {IDC_KV_GROUP, IDC_KV_LABEL, IDC_OPENING_LABEL, IDC_KV, IDC_OPENING, IDC_KV_UNIT, IDC_OPENING_UNIT})
    if (CWnd* c = GetDlgItem(id)) c->ShowWindow(show ? SW_SHOW : SW_HIDE);
  if (!component) return;
  CString text;
  // Size and pressure loss are reported only for a component that lies in a Teilstrecke; without
  // one, just the captions appear.
  if (component->getTeilstrecke()) {
    CString line;
    line.Format(Translate(L"DN: %s\n"), component->getDnText().GetString());
    text += line;
    if (component->hasCurveData()) {
      // The component's pressure loss is multiplied by 100 to reach Pa, the base of the unit
      // setting, as in loadFromComponent: 12 becomes 1200 Pa before it is converted for display.
      line.Format(
          Translate(L"dp (Durchgang): %s %s\n"),
          vxUnits::base2TargetString(100.0 * component->getThroughPressureLoss(0), usDruckVerlust_Pa()).GetString(),
          vxUnits::getUnitLabel(usDruckVerlust_Pa()).GetString());
      text += line;
    } else if (code != L"USER" && component->isBauart(0)) {
      // Shown when there is no curve data for a Bauart 0 component whose code names something
      // other than USER, that is, when a model was picked but gave no sizing.
      text += L"\n" + Translate(L"Das ausgewählte Modell konnte nicht ausgelegt werden.");
    }
  } else {
    text = Translate(L"DN\n") + Translate(L"dp (Durchgang):\n");
  }
  SetDlgItemText(IDC_INFO, text);
}

void CVenturiMMDDlg::OnModel() {
  if (!component || !UpdateData(TRUE)) return;
  auto* box = static_cast<CComboBox*>(GetDlgItem(IDC_MODEL));
  if (!box || box->GetCurSel() < 0) return;
  // The item data is used and not the list position, because the automatic entry can be absent and
  // the positions then shift.
  const int d = static_cast<int>(box->GetItemData(box->GetCurSel()));
  if (d == 0) {
    modelText.Empty();
    const CString type = TypeKey(*component);
    // Under the automatic choice the code follows the type of the technical data: both splitter
    // types give KEMP, everything else USER.
    code = type == L"S_Stroemungsteiler" || type == L"S_Stroemungsteiler_dyn" ? L"KEMP" : L"USER";
  } else if (d == 1 || d == 2) {
    const int model = d == 1 ? 640 : 650;
    code = L"KEMP";
    modelText.Format(L"%i", model);
    // The component is changed before the exchange below, so that the info text and the read-only
    // states, which read the component, already describe the new figure.
    component->applyFigureModel(model);
  }
  UpdateData(FALSE);
}

void CVenturiMMDDlg::OnReset() {
  if (!UpdateData(TRUE)) return;
  // Asks the live window for its style. A missing control counts as not editable, and a field
  // locked by applyReadOnly keeps its product value on reset.
  auto editable = [this](UINT id) {
    CWnd* c = GetDlgItem(id);
    return c && !(c->GetStyle() & ES_READONLY);
  };
  if (editable(IDC_ZETA_RING)) zetaRing = 1.3f;
  // Zero stands for "nothing entered" here and for kv: if the component has a variant,
  // loadFromComponent shows the variant's value in its place.
  if (editable(IDC_OPENING)) opening = 0.0f;
  if (editable(IDC_ZETA_THROUGH)) zetaThrough = 5.0f;
  if (editable(IDC_KV)) kv = 0.0f;
  UpdateData(FALSE);
}

void CVenturiMMDDlg::OnLeave() { RefreshDialogControls(*this); }

// ---- main dialog

BEGIN_MESSAGE_MAP(VenturiMainDlg, CDialogExt)
ON_CBN_SELCHANGE(VenturiMainDlg::IDC_MODE, &VenturiMainDlg::OnMode)
ON_BN_CLICKED(VenturiMainDlg::IDC_RENAME, &VenturiMainDlg::OnRename)
ON_EN_KILLFOCUS(VenturiMainDlg::IDC_NAME, &VenturiMainDlg::OnNameLeave)
END_MESSAGE_MAP()

VenturiMainDlg::VenturiMainDlg(TwVenturiDuese* component, CWnd* parent)
    : CDialogExt(IDD, parent), m_component(component), m_vdi(new CVenturiVDIDlg), m_mmd(new CVenturiMMDDlg) {
  // The pages exist as objects from construction on, so loadFromComponent can fill them before
  // DoModal. Their windows follow in OnInitDialog.
  constexpr int w = 250;
  CDialogTemplate t(IDD, L"Technische Daten", w, 200);
  t.LText(IDC_NAME_LABEL, L"Bezeichnung", CRect(7, 9, 60, 19))
      .EditText(IDC_NAME, CRect(64, 7, w - 30, 19), WS_BORDER | WS_TABSTOP)
      .PushButton(IDC_RENAME, L"", CRect(w - 26, 7, w - 7, 19))
      .ComboBox(IDC_MODE, CRect(7, 24, w - 7, 80), CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP)
      .GroupBox(IDC_GROUP, L"Armatur aus VDI 3805 Blatt 17", CRect(7, 40, w - 7, 176))
      .DefPushButton(IDOK, L"OK", CRect(w - 114, 180, w - 62, 194))
      .PushButton(IDCANCEL, L"Abbrechen", CRect(w - 58, 180, w - 7, 194));
  SetTemplate(t);
}

// The dialog owns both page objects, and they must outlive DoModal, because storeToComponent reads
// the entered values from them afterwards.
VenturiMainDlg::~VenturiMainDlg() {
  delete m_vdi;
  delete m_mmd;
}

// Copies the component's state into the dialog and one of its pages. It must run before DoModal,
// since the pages read these members while their windows are created.
void VenturiMainDlg::loadFromComponent(TwVenturiDuese& d) {
  const TwArmaturContainer& container = TwArmaturContainer::instance();
  const vxVDIArmaturen::vxArmatur* valve = container.getArmatur(d.armatur);
  const CArmatur* variant = d.getTecVariant();
  mode = d.mode;
  m_component = &d;
  m_vdi->component = &d;
  m_mmd->component = &d;
  // A valve found in the container fills the catalogue page and ends the loading; the data page
  // then gets nothing but its component pointer.
  if (valve) {
    m_vdi->fest = d.dnFixed;
    m_vdi->armatur = d.armatur;
    m_vdi->designFlow = d.getInletFlow(0);
    m_vdi->throughLoss = 100.0 * d.getThroughPressureLoss(0);
    return;
  }
  CVenturiMMDDlg& p = *m_mmd;
  p.zetaRing = d.zetaRing;
  p.code = d.getMmdFileName();
  p.modelText = d.modelText;
  if (variant) {
    p.zetaThrough = static_cast<float>(variant->m_dZeta);
    // The component keeps the entered opening pressure in Pa, while page and variant use hPa: 3000
    // becomes 30 before the two are compared.
    const double opening = d.enteredOpeningPressure / 100.0;
    // An entered value wins over the variant's unless it is practically zero. With a variant
    // minimum of 20 hPa, an entry of 0 shows 20 and an entry of 30 shows 30. The kv below follows
    // the same rule without scaling.
    p.opening =
        static_cast<float>(std::fabs(opening) < kNear || opening == variant->m_dDpMin ? variant->m_dDpMin : opening);
    p.kv = static_cast<float>(std::fabs(d.enteredKv) < kNear || d.enteredKv == variant->m_dKvs ? variant->m_dKvs
                                                                                               : d.enteredKv);
  } else {
    p.zetaThrough = d.zetaThrough;
    p.opening = static_cast<float>(d.enteredOpeningPressure / 100.0);
    p.kv = static_cast<float>(d.enteredKv);
  }
  // For these two kinds the matching data row overrides both zeta values set above. If no row
  // matches, both show 0 and not a leftover value.
  if (d.isBauart(3) || d.isBauart(5)) {
    VenturiArm row;
    if (d.findDataRow(row)) {
      p.zetaRing = row.zetaRing;
      p.zetaThrough = row.zetaThrough;
    } else {
      p.zetaRing = p.zetaThrough = 0.0f;
    }
  }
}

// The way back, run after OK. The valve is looked up from the page's record, not the component's,
// so a valve chosen in the dialog already counts.
void VenturiMainDlg::storeToComponent(TwVenturiDuese& d) {
  d.mode = mode;
  const vxVDIArmaturen::vxArmatur* valve = TwArmaturContainer::instance().getArmatur(m_vdi->armatur);
  CArmatur* variant = d.getTecVariant();
  // With a catalogue valve, just the fixed-size flag and the valve record are written after the
  // mode; the data page's values are left aside.
  if (valve) {
    d.dnFixed = m_vdi->fest;
    d.armatur = m_vdi->armatur;
    return;
  }
  const CVenturiMMDDlg& p = *m_mmd;
  if (variant) {
    d.zetaRing = p.zetaRing;
    // The entries are written for the variant's own nominal size, so the size prefixes the zeta,
    // opening-pressure and kv texts alike.
    const int dn = variant->m_nDN;
    d.tecArmatur.setZetaFromEntry(EntryOf(dn, p.zetaThrough));
    d.setMmdFileName(p.code);
    d.modelText = p.modelText;
    d.tecArmatur.setDpMinFromEntry(EntryOf(dn, p.opening));
    d.tecArmatur.setKvsFromEntry(EntryOf(dn, p.kv));
  }
  // The entered values are kept unrounded next to the one-decimal entries above. The page's hPa go
  // back to Pa: 2.5 is stored as 250.
  d.enteredOpeningPressure = p.opening * 100.0;
  d.enteredKv = p.kv;
}

// Modes 1 and 2 share the data page; any other value, -1 included, shows the catalogue page.
// DoDataExchange calls this on each exchange, so the visible page follows mode.
void VenturiMainDlg::showPage(int m) {
  const bool data = m == 1 || m == 2;
  // The handle check is needed because an exchange can run before OnInitDialog has created the
  // pages.
  if (m_vdi->GetSafeHwnd()) m_vdi->ShowWindow(data ? SW_HIDE : SW_SHOW);
  if (m_mmd->GetSafeHwnd()) {
    m_mmd->ShowWindow(data ? SW_SHOW : SW_HIDE);
    // The model list depends on the page mode, so it is rebuilt only when that changes. The code
    // is first read from the component again, as fillModels picks the entry by it.
    if (data && m_mmd->pageMode != m) {
      m_mmd->pageMode = m;
      if (m_component) m_mmd->code = m_component->getMmdFileName();
      m_mmd->fillModels();
      m_mmd->UpdateData(FALSE);
    }
  }
  SetDlgItemText(IDC_GROUP, Translate(data ? L"Manuelle Eingabe" : L"Armatur aus VDI 3805 Blatt 17"));
}

BOOL VenturiMainDlg::OnInitDialog() {
  CDialogExt::OnInitDialog();
  DialogEx_OnInitDialog(this, 8166u << 16, GetModuleTranslationModule());
  CRect area(0, 0, 230, 130);
  m_vdi->createPage(this, area);
  // Set before the page is created, as its model list is built during creation. Any mode except 2
  // starts as product data.
  m_mmd->pageMode = mode == 2 ? 2 : 1;
  m_mmd->createPage(this, area);
  if (auto* box = static_cast<CComboBox*>(GetDlgItem(IDC_MODE))) {
    box->SetItemData(box->AddString(Translate(L"Herstellerprodukt - VDI 3805")), 0);
    box->SetItemData(box->AddString(Translate(L"Herstellerprodukt - Produktdaten")), 1);
    box->SetItemData(box->AddString(Translate(L"Manuell")), 2);
    // The entries are added in mode order, so the mode serves as list position; a value outside 0
    // to 2 leaves the box without a selection.
    box->SetCurSel(mode >= 0 && mode < 3 ? mode : -1);
  }
  UpdateData(FALSE);
  return TRUE;
}

void VenturiMainDlg::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_NAME, name);
  // The visible page is read and checked together with the main dialog. Fail throws, so UpdateData
  // returns FALSE and OK does not close the dialog. The hidden page is not read.
  if (pDX->m_bSaveAndValidate && m_mmd->GetSafeHwnd() && m_mmd->IsWindowVisible() && !m_mmd->UpdateData(TRUE))
    pDX->Fail();
  if (pDX->m_bSaveAndValidate && m_vdi->GetSafeHwnd() && m_vdi->IsWindowVisible() && !m_vdi->UpdateData(TRUE))
    pDX->Fail();
  showPage(mode);
}

void VenturiMainDlg::OnMode() {
  // This also saves the page about to be hidden, so its entries are in the members before showPage
  // switches or refills anything.
  if (!UpdateData(TRUE)) return;
  auto* box = static_cast<CComboBox*>(GetDlgItem(IDC_MODE));
  if (!box || box->GetCurSel() < 0) return;
  const int m = static_cast<int>(box->GetItemData(box->GetCurSel()));
  // -1 is what GetItemData returns on an error, so a failed lookup leaves the mode unchanged.
  if (m != -1) {
    mode = m;
    showPage(mode);
    UpdateData(FALSE);
  }
}

void VenturiMainDlg::OnRename() {
  if (!UpdateData(TRUE)) return;
  if (m_component) {
    // The derived name is kept a second time in resetName. After OK the comparison of the two
    // shows whether the user left it alone or edited it.
    name = resetName = GetDerivedBauteilName(*m_component);
    nameReset = true;
  }
  UpdateData(FALSE);
}

void VenturiMainDlg::OnNameLeave() { RefreshDialogControls(*this); }

// Runs the whole edit: load, show, and on OK write back. With any other result the name and the
// storing step are skipped.
INT_PTR TwVenturiDuese::showPropertiesDialog(CWnd* parent) {
  if (!parent)
    if (CADWrapper* cad = CadInterface::Get()) parent = cad->getMainWindow();
  VenturiMainDlg dlg(this, parent);
  dlg.loadFromComponent(*this);
  // The name as first shown is kept for comparison, so an untouched field does not turn a
  // displayed name into a stored one.
  const CString displayName = getDisplayName();
  dlg.name = displayName;
  const INT_PTR result = dlg.DoModal();
  if (result != IDOK) return result;
  // An untouched reset name is stored as an empty name and not as its text. If the user edits it
  // after the reset, the second branch stores the edited text like any other entry.
  if (dlg.nameReset && dlg.name == dlg.resetName)
    setName(CString());
  else if (dlg.name != displayName)
    setName(dlg.name);
  dlg.storeToComponent(*this);
  // A captured network takes the catalogue valve of the new settings at once.
  if (const C1988Config* settings = GetModuleSettings(); settings && settings->networkState > 0) loadArmatur();
  return result;
}
