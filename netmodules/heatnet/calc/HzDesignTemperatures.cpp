// Design temperatures of heat sources and circuits: edit state of the component dialogs, the
// confirmation of a changed pair, and the sources of one installation kept on one pair and fluid.
#include "netmodel/HzDesignTemperatures.h"

#include <cmath>

#include <afxwin.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/NetModule.h>
#include <netframework/TextHelpers.h>

#include "heatnet/HeatModule.h"
#include "heatnet/HzKonfiguration.h"
#include "heatnet/KdNetHeizung2.h"
#include "heatnet/TypeCodes.h"
#include "netmodel/CHzRodevuze.h"
#include "netmodel/HzFlatstation.h"
#include "netmodel/HzTopologyParts.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

// These fields are locked together for a component without editable temperatures; otherwise
// UpdateTemperatureControls switches only 1506 and 1507.
constexpr UINT kEditControls[] = {30468, 30469, 30470, 1506, 1507, 30471, 30472};
constexpr UINT kHintControls[] = {1556, 1552};
constexpr UINT kMediumButton = 1548, kMediumLabel = 30403;

// A control that the dialog does not have is skipped, so one list of IDs can serve dialogs with
// different fields. The IDs must belong to edit controls, because the cast is unchecked.
void SetReadOnly(CWnd* dialog, UINT id, bool readOnly) {
  if (auto* edit = static_cast<CEdit*>(dialog->GetDlgItem(id))) edit->SetReadOnly(readOnly ? TRUE : FALSE);
}

// Without a CAD wrapper the host counts as an editor, which keeps the medium controls visible.
HostKind CurrentHostKind() {
  CADWrapper* cad = CadInterface::Get();
  return cad ? cad->getHostKind() : HostKind::Editor;
}

// Compares addresses, so the component must be the very object held in the network; a copy with
// equal data is not found. The flag selects whether sources or consumers are searched.
vxNetAnlage* FindAnlage(const vxNetBauteil* component, bool sources) {
  CHzRodevuze* net = GetHzNetwork();
  if (!net || !component) return nullptr;
  for (vxNetAnlage* a : net->getAnlagen()) {
    const vxNetBauteilArray& list = sources ? a->getSources() : a->getConsumers();
    for (const vxNetBauteil* c : list)
      if (c == component) return a;
  }
  return nullptr;
}

}  // namespace

// ---- the mode question

CTemperaturDialog::CTemperaturDialog(CWnd* parent) : CDialogExt(IDD, parent) {
  // The dialog is built in memory. WS_GROUP on the first radio button starts the group that
  // DDX_Radio numbers from 0, so the order of the buttons fixes the values of choice: the second
  // button gives 1, the fourth 3.
  CDialogTemplate t(IDD, L"", 240, 131);
  t.LText(IDC_HINWEIS, L"Hinweis", CRect(27, 7, 213, 49))
      .AutoRadioButton(IDC_MODUS0, L"Leistungen und Massenstr\u00f6me nicht ver\u00e4ndern", CRect(14, 52, 233, 61),
                       WS_GROUP)
      .AutoRadioButton(IDC_MODUS1, L"Leistungen beibehalten, Massenstr\u00f6me neu rechnen", CRect(14, 65, 233, 74))
      .AutoRadioButton(IDC_MODUS2, L"Massenstr\u00f6me beibehalten, Leistungen neu rechnen", CRect(14, 78, 233, 87))
      .AutoRadioButton(IDC_MODUS3, L"Individuell nach eingestelltem Modus neu rechnen", CRect(14, 91, 233, 100))
      .DefPushButton(IDOK, L"OK", CRect(127, 110, 177, 124))
      .PushButton(IDCANCEL, L"Abbrechen", CRect(183, 110, 233, 124));
  SetTemplate(t);
}

BOOL CTemperaturDialog::OnInitDialog() {
  DialogEx::OnInitDialog(this, 0x1BCF0000, GetModuleTranslationModule());
  CDialogExt::OnInitDialog();
  // Caption and hint are copied into the window here, so the caller has to set both before
  // DoModal.
  SetWindowText(caption);
  SetDlgItemText(IDC_HINWEIS, hint);
  return TRUE;
}

void CTemperaturDialog::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  DDX_Radio(pDX, IDC_MODUS0, choice);
}

// The data is fetched first so that choice is filled before the dialog closes. Answering no to the
// question closes the dialog as cancelled and does not return to the selection.
void CTemperaturDialog::OnOK() {
  if (!UpdateData(TRUE)) return;
  const int answer = ShowModuleMessageBox(TranslateModuleText(L"Sind Sie sicher?"), MB_YESNO | MB_ICONQUESTION);
  EndDialog(answer == IDYES ? IDOK : IDCANCEL);
}

// ---- component dialogs

int GetTemperatureEditState(const vxNetBauteil* component) {
  // Results are 1 for editable, 0 for a component that is editable in principle but not at
  // present, and -1 for one without editable temperatures. In the scheme generator the answer is 1
  // even for a null component, because this test comes first.
  if (isInSchemeGenerator()) return 1;
  const bool ready = GetHzNetwork() && ModuleComponentPool() && component;
  if (!component) return -1;
  if (component->isNetStart() || component->isHeatExchanger()) return ready ? 1 : 0;
  const int type = component->getTypeCode();
  // Valves and flat stations depend on their control node: without one, or without a loaded
  // network, the state is 0. With it, a flat station needs a pump and a valve needs a control to
  // reach 1.
  if (type == HZ_DREIWEGEARMATUR || type == HZ_ZWEIWEGEARMATUR || type == HZ_FLATSTATION) {
    const HzBypass* node = component->getControlSchaltungsKnoten();
    if (!node || !ready) return 0;
    if (type == HZ_FLATSTATION) {
      const auto* station = dynamic_cast<const HzFlatstation*>(component);
      return station && station->hasPump() ? 1 : -1;
    }
    return node->hasRegelung() ? 1 : -1;
  }
  return -1;
}

// False means that the temperatures are locked for now and the hint is shown. States 1 and -1 both
// give true, with or without a dialog.
bool UpdateTemperatureControls(CWnd* dialog, const vxNetBauteil* component) {
  const int state = GetTemperatureEditState(component);
  if (!dialog) return state != 0;
  if (state == -1) {
    for (UINT id : kEditControls) SetReadOnly(dialog, id, true);
    return true;
  }
  SetReadOnly(dialog, 1506, state != 1);
  SetReadOnly(dialog, 1507, state != 1);
  // The text is empty in state 1 so that a hint from an earlier call disappears once editing is
  // possible.
  const CString hint =
      state == 1 ? CString()
                 : TranslateModuleText(L"Die Temperaturen k\u00f6nnen nur bei erfasstem Netz ge\u00e4ndert werden.\n");
  for (UINT id : kHintControls)
    if (CWnd* c = dialog->GetDlgItem(id)) c->SetWindowText(hint);
  return state == 1;
}

// Visibility depends on the host alone and enabling on the edit state alone, so with an editor the
// controls can be visible but greyed out.
void UpdateMediumControls(CWnd* dialog, const vxNetBauteil* component) {
  if (!dialog) return;
  const bool shown = CurrentHostKind() != HostKind::Editorless;
  const bool enabled = GetTemperatureEditState(component) == 1;
  for (UINT id : {kMediumButton, kMediumLabel})
    if (CWnd* c = dialog->GetDlgItem(id)) {
      c->ShowWindow(shown ? SW_SHOW : SW_HIDE);
      c->EnableWindow(enabled ? TRUE : FALSE);
    }
}

bool ConfirmDesignTemperatureChange(CWnd* parent, const CHzTemperaturPaar& oldPair, CHzTemperaturPaar& newPair,
                                    int& mode) {
  // Set before the first return, so the caller gets a defined mode even if no question is asked.
  mode = kHzModusUnveraendert;
  // For net kind 1 an invalid pair passes this test; for other kinds it is refused and the focus
  // goes back to the parent.
  if (GetHzNetKind() != 1 && !newPair.isValid()) {
    ShowModuleMessageBox(TranslateModuleText(L"Bitte g\u00fcltige Auslegungstemperaturen angeben!"),
                         MB_OK | MB_ICONINFORMATION);
    if (parent) parent->SetFocus();
    return false;
  }
  // Without a valid old spread there is nothing to convert consumers from, so the new pair is
  // accepted without a question. The same holds for a change within 0.01.
  if (!oldPair.isSpreadValid()) return true;
  if (newPair.equals(oldPair, 0.01)) return true;
  CModuleResourceScope scope;
  CTemperaturDialog dialog(parent);
  dialog.hint = TranslateModuleText(
      L"Sie ver\u00e4ndern die Auslegungs-Temperaturen. Wie soll sich die \u00c4nderung auf die dahinter "
      L"angeschlossenen Verbraucher (und deren Auslegungsdaten) auswirken?");
  dialog.caption = TranslateModuleText(L"Auslegungstemperatur \u00e4ndern");
  if (dialog.DoModal() != IDOK) {
    // Cancelling undoes the input: the caller's pair takes the old values again, and only then
    // does the parent refresh its controls from its members.
    newPair = oldPair;
    if (parent) parent->UpdateData(FALSE);
    return false;
  }
  mode = dialog.choice;
  // A net state of 2 or more falls back to 1 after a confirmed change, so 3 becomes 1, while 0 and
  // 1 stay as they are.
  if (CHzKonfiguration* c = GetHzKonfiguration())
    if (c->netState >= 2) c->netState = 1;
  return true;
}

// ---- installations

bool GetOwnerDesignTemperatures(const vxNetBauteil* component, CHzTemperaturPaar& pair) {
  const vxNetTeilstrecke* section = component ? component->getTeilstrecke() : nullptr;
  if (!section) return false;
  // The pair is overwritten even if the values turn out invalid, so callers must heed the result.
  // Only a component without a section leaves it untouched.
  pair.supply = section->getFlux().designSupplyTemperature;
  pair.ret = section->getFlux().designReturnTemperature;
  return pair.isValid();
}

double GetOwnerFluidTemperature(const vxNetBauteil* component) {
  const vxNetTeilstrecke* section = component ? component->getTeilstrecke() : nullptr;
  const double t = section ? section->getFlux().waterTemperature : 0.0;
  // 0.0 stands for no usable temperature; NaN, infinite, zero and negative values are all mapped
  // to it.
  return std::isfinite(t) && t > 0.0 ? t : 0.0;
}

int GetProcessedFluidIndex(int fallback) {
  const vxNetAnlage* installation = GetHzCurrentAnlage();
  return installation ? installation->getFluidIndex() : fallback;
}

vxNetAnlage* FindAnlageOfSource(const vxNetBauteil* component) { return FindAnlage(component, true); }
vxNetAnlage* FindAnlageOfConsumer(const vxNetBauteil* component) { return FindAnlage(component, false); }

// Passes the fluid of the given source on to the others. With fluids 1, 3, 3 and the first as
// source, the other two are set to 1. A lone source has nothing to align.
bool SyncSourceFluidIndex(vxNetBauteil* source) {
  vxNetAnlage* a = FindAnlageOfSource(source);
  if (!a || a->getSources().GetSize() < 2) return false;
  const int fluid = source->getFluidIndex();
  bool saved = false;
  vxNetBauteilArray& sources = a->getSources();
  for (INT_PTR k = sources.GetSize() - 1; k >= 0; --k) {
    vxNetBauteil* other = sources[k];
    if (other == source || other->getFluidIndex() == fluid) continue;
    other->setFluidIndex(fluid);
    // The result tells whether at least one record was written, not whether the fluids differed.
    if (other->saveXData(ComponentRecordKinds())) saved = true;
  }
  return saved;
}

bool SyncSourceTemperatures(vxNetBauteil* source) {
  vxNetAnlage* a = FindAnlageOfSource(source);
  if (!a || a->getSources().GetSize() < 2) return false;
  CHzTemperaturPaar pair;
  // If the source has no temperatures, an empty pair is passed on, so the other sources are reset
  // to match it.
  if (!source->getTemperatures(pair)) pair = CHzTemperaturPaar();
  bool changed = false;
  vxNetBauteilArray& sources = a->getSources();
  for (INT_PTR k = sources.GetSize() - 1; k >= 0; --k) {
    vxNetBauteil* other = sources[k];
    if (other == source) continue;
    CHzTemperaturPaar own;
    // Sources that supply no temperatures are skipped, and so are those already equal, which
    // avoids needless writes.
    if (!other->getTemperatures(own) || own.equals(pair, 1e-10)) continue;
    if (other->setTemperatures(pair) && other->saveXData(ComponentRecordKinds())) changed = true;
  }
  return changed;
}

// Goes through all sources even if one refuses the pair, and returns true only if each accepted
// it. An installation without sources gives true, since 0 equals 0.
bool SetInstallationDesignTemperatures(vxNetAnlage* installation, const CHzTemperaturPaar& pair, int mode) {
  if (!installation) return false;
  INT_PTR taken = 0;
  for (vxNetBauteil* source : installation->getSources()) {
    if (source->setTemperatures(pair)) ++taken;
    if (source->setTemperaturModus(mode)) source->saveXData(ComponentRecordKinds());
  }
  return taken == installation->getSources().GetSize();
}
