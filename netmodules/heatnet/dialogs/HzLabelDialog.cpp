// The heating labelling: the label dialog with its network commands guarded by a captured network,
// the heating forms of the labelling manager and the labelling procedure.
#include "heatnet/HzLabelDialog.h"

#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/DrawingInteractionGuard.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/NetModule.h>
#include <netframework/ProjectTransaction.h>
#include <netframework/model/BauteilFactory.h>
#include <netframework/model/LabelFileDialog.h>
#include <netframework/model/LabelOptionsPages.h>
#include <netframework/model/vxNetBauteilPool.h>
#include <netframework/vxNetLayerGruppe.h>

#include "heatnet/HeatModule.h"
#include "heatnet/HzCommands.h"
#include "heatnet/HzKonfiguration.h"
#include "netmodel/CHzRodevuze.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

constexpr CADWrapper::enModuletype kScaleModule = static_cast<CADWrapper::enModuletype>(0);

CADWrapper* Cad() { return CadInterface::Get(); }
void SayNotCaptured() {
  ShowModuleMessageBox(ModuleTranslate(L"Das Netz ist noch nicht erfasst."), MB_OK | MB_ICONINFORMATION);
}
// Both conditions matter: the commands take sections from the network and components from the
// pool, so neither alone is enough.
bool Captured() { return GetHzNetwork() && ModuleComponentPool(); }
// A missing configuration reads as state 0, so a test for a low state refuses that case as well.
int State() {
  const CHzKonfiguration* c = GetHzKonfiguration();
  return c ? c->netState : 0;
}

// Copies the array of pointers, not the components behind them; without a pool the result is
// empty, so callers can loop over it unchecked.
vxNetBauteilArray PoolComponents() {
  vxNetBauteilArray components;
  if (vxNetBauteilPool* pool = ModuleComponentPool()) components.Copy(pool->getBauteile());
  return components;
}

// Empty when there is no network or it has no layer group "Texte".
CStringList NetTextLayers() {
  CStringList layers;
  if (CHzRodevuze* net = GetHzNetwork())
    if (const vxNetLayerGruppe* group = net->findLayerGruppe(L"Texte")) group->getLayers(layers, true);
  return layers;
}

}  // namespace

// Turns the options into the list of sections to label. Null entries are dropped, and without a
// network the list is empty.
vxNetTeilstreckeArray HzSectionsByOptions(const vxLabelOptions& options) {
  vxNetTeilstreckeArray sections;
  CHzRodevuze* net = GetHzNetwork();
  if (!net) return sections;
  const vxNetTeilstreckeArray& all = net->getTeilstrecken();
  // The filter numbers are positions in the filter list built by runLabelDialog. Values 0 to 2 do
  // not narrow the selection here; only 3 and up select by side, and only in modes 0 and 1. Mode 1
  // with filter 4 gives the return sections, mode 2 with filter 4 gives them all.
  const bool byMedium = (options.mode == 0 || options.mode == 1) && options.filter >= 3;
  const int side = options.filter == 3 ? kHzSideSupply : options.filter == 4 ? kHzSideReturn : kHzSideUnknown;
  for (INT_PTR i = 0; i < all.GetSize(); ++i)
    if (all[i] && (!byMedium || all[i]->getMediumSide() == side)) sections.Add(all[i]);
  return sections;
}

// ---- labelling manager

int HzNetLabel::runLabelDialog(const vxNetTeilstreckeArray&, const vxNetBauteilArray&) {
  CStringList filters;
  // The order is part of the data: the position in this list is what options.filter stores and
  // HzSectionsByOptions tests, so new entries belong at the end.
  for (const wchar_t* f : {L"kein Filter", L"schon beschriftet", L"noch nicht beschriftet", L"Vorlauf", L"Rücklauf"})
    filters.AddTail(ModuleTranslate(f));
  const CStringList layers = NetTextLayers();
  CADWrapper* cad = Cad();
  if (!cad) return 0;
  // No dialog is shown on this host. Fixed options replace the current ones, the supply sections
  // are labelled at once, and the returned 1 makes RunHzLabelling save those fixed options like a
  // confirmed dialog.
  if (cad->getHostKind() == HostKind::Editorless) {
    options.labelLayer = L"TEXTE_HZ";
    options.mode = 0;
    options.filter = 0;
    options.viewLabels = 0;
    options.leaderLine = 1;
    options.multipleLabels = 0;
    vxNetTeilstreckeArray supply;
    if (CHzRodevuze* net = GetHzNetwork()) {
      // Each flow path's first component (its consumer) gets its labels refreshed with an empty
      // kind before the supply sections are labelled.
      const vxNetFliesswegArray& paths = net->getFliesswege();
      for (INT_PTR i = 0; i < paths.GetSize(); ++i)
        if (paths[i] && !paths[i]->getEndBauteile().IsEmpty() && paths[i]->getEndBauteile()[0])
          paths[i]->getEndBauteile()[0]->updateLabels(CString());
      const vxNetTeilstreckeArray& all = net->getTeilstrecken();
      for (INT_PTR i = 0; i < all.GetSize(); ++i)
        if (all[i] && all[i]->getMediumSide() == kHzSideSupply) supply.Add(all[i]);
    }
    CPrintLanguageScope language;
    runLabelling(supply, vxNetBauteilArray());
    return 1;
  }
  HzLabelDialog dialog(m_parent ? m_parent : cad->getMainWindow());
  // Both pages are created on the heap and handed over through attachRollPages; nothing in this
  // function deletes them.
  auto* files = new vxLabelFileDialog(vxLabelFileDialog::IDD_FILES);
  auto* exports = new vxLabelFileDialog(vxLabelFileDialog::IDD_EXPORT);
  // Stays null on a host that is neither ARX nor Revit, and attachRollPages is then given a null
  // page. Only the ARX page receives the layer names.
  vxLabelOptionsARXDialog* page = nullptr;
  if (IsArxHost()) {
    page = new vxLabelOptionsARXDialog;
    // The cast is needed because AddTail takes a non-const list pointer; it copies the strings and
    // leaves the source list unchanged.
    page->m_layers.AddTail(&const_cast<CStringList&>(layers));
  } else if (IsRevitHost()) {
    page = new vxLabelOptionsRVTDialog;
  }
  if (page) page->m_filters.AddTail(&filters);
  dialog.attachRollPages(files, exports, page);
  // The dialog edits its own copy of the options; they come back only after IDOK.
  dialog.m_options = options;
  // User label definitions and scale are recorded before the dialog opens, because the cancel path
  // below puts both back.
  const CString userDefinitions = userLabels.save(CString());
  double scale = 50.0;
  // A return of 0 means no value was read, so the scale falls back to 50.
  if (cad->getDoubleVariable(kScaleModule, L"MASSSTAB", scale, 2) == 0) scale = 50.0;
  const INT_PTR result = dialog.DoModal();
  if (result == IDOK) {
    options = dialog.m_options;
    if (CHzKonfiguration* c = GetHzKonfiguration()) c->save();
    return 1;
  }
  // Undo for every result other than IDOK. If no scale could be read before, this writes the
  // fallback 50.
  if (GetHzNetwork()) cad->setDoubleVariable(kScaleModule, L"MASSSTAB", scale, 2);
  // An empty text stands for no definitions at all, so those added in the meantime are deleted
  // instead of reading the text back.
  if (userDefinitions.IsEmpty())
    userLabels.deleteAll();
  else
    userLabels.readFromString(userDefinitions);
  // Cancelling yields IDCANCEL, which is 2, so the caller's test for 1 fails and no options are
  // saved.
  return static_cast<int>(result);
}

CString HzNetLabel::getDefaultLegendKeyLeft() { return MakeNetKindKey(L"VX_HT_LEG_DEFAULT_L"); }
CString HzNetLabel::getDefaultLegendKeyRight() { return MakeNetKindKey(L"VX_HT_LEG_DEFAULT_R"); }

bool HzNetLabel::labelByOptions(const vxNetTeilstreckeArray&, const vxNetBauteilArray&) {
  // One snapshot serves both steps: stale label references are removed from these components
  // before the same components are labelled.
  const vxNetBauteilArray components = PoolComponents();
  removeStaleLabelRefs(components);
  CPrintLanguageScope language;
  runLabelling(HzSectionsByOptions(options), components);
  return true;
}

// ---- dialog

HzLabelDialog::HzLabelDialog(CWnd* parent) : vxLabelExDialog(parent) {}

// Only the low words count. A subtype of -1 or with a low word of 0xFFFF becomes -1; 0x00010003
// becomes 3. Returns null when the factory yields no component.
vxNetBauteil* HzLabelDialog::createSampleBauteil(int type, int subtype) {
  vxNetBauteil* made = CreateBauteilByType(GetBauteilFactoryMap(), static_cast<int16_t>(type & 0xFFFF), CString());
  if (made) made->setSubType(subtype == -1 || (subtype & 0xFFFF) == 0xFFFF ? -1 : (subtype & 0xFFFF));
  return made;
}

BOOL HzLabelDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The high word carries the notification code; anything but a click goes straight to the base
  // class.
  if (HIWORD(wParam) != BN_CLICKED) return vxLabelExDialog::OnCommand(wParam, lParam);
  switch (LOWORD(wParam)) {
    case IDC_LABEL:
    case IDC_DELETE:
    case IDC_MOVE:
      // These three commands are only guarded here. With a captured network they leave the switch
      // and the base class carries them out.
      if (!Captured()) {
        SayNotCaptured();
        return TRUE;
      }
      break;
    case IDC_UPDATE:
      if (!Captured()) {
        SayNotCaptured();
        return TRUE;
      }
      // The controls must be read first, since updateLabels passes m_options on to the labelling
      // manager. If reading fails, nothing is changed.
      if (!updateAllData(TRUE)) return TRUE;
      updateLabels();
      return TRUE;
    case IDC_CONNECT:
      if (!Captured()) {
        SayNotCaptured();
        return TRUE;
      }
      if (!updateAllData(TRUE)) return TRUE;
      {
        // The inner block ends the guard before the controls are filled again.
        CDrawingInteractionGuard guard(this);
        GetNetLabel().relinkLabels(PoolComponents());
      }
      updateAllData(FALSE);
      return TRUE;
    default: break;
  }
  return vxLabelExDialog::OnCommand(wParam, lParam);
}

LRESULT HzLabelDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_CREATE_PARAMETERS) return vxLabelExDialog::WindowProc(message, wParam, lParam);
  if (!updateAllData(TRUE)) return 0;
  // Needs network state 2 or higher; state 0 also covers a missing configuration.
  if (State() <= 1 || !Captured()) {
    SayNotCaptured();
    return 0;
  }
  if (AfxMessageBox(ModuleTranslate(L"Dieser Vorgang kann einige Minuten beanspruchen. Möchten Sie fortfahren?"),
                    MB_YESNO | MB_ICONQUESTION) != IDYES)
    return 0;
  // Low word a component type (0 all), high word its subtype (all ones: -1).
  const int type = LOWORD(wParam);
  const int high = HIWORD(wParam);
  const int subtype = high == 0xFFFF ? -1 : high;
  const vxNetBauteilArray components = PoolComponents();
  // One transaction spans the whole loop. It is opened only after every check and the question, so
  // a refusal never starts one.
  CProjectTransaction transaction(kTransactionCommit, false);
  for (INT_PTR i = 0; i < components.GetSize(); ++i) {
    vxNetBauteil* c = components[i];
    // For type 0 the subtype is not looked at. With wParam 0x00030007 only components of type 7
    // and subtype 3 pass; with 0xFFFF0007 every subtype of type 7 does.
    if (!c || (type != 0 && (c->getTypeCode() != type || (subtype != -1 && c->getSubType() != subtype)))) continue;
    GetNetLabel().writeAttributeData(*c, true, 0, 1);
  }
  return 0;
}

// Expects m_options to be current, so updateAllData(TRUE) has to run before it.
void HzLabelDialog::updateLabels() {
  vxNetLabel& label = GetNetLabel();
  label.options = m_options;
  {
    CDrawingInteractionGuard guard(this);
    if (CHzRodevuze* net = GetHzNetwork()) label.updateSectionLabels(net->getTeilstrecken());
    // Foreign labels are left alone on Revit.
    if (!IsRevitHost()) label.removeForeignLabels(PoolComponents());
  }
  if (Cad()) Cad()->updateDisplay();
  updateAllData(FALSE);
}

// ---- procedure

int RunHzLabelling(CWnd* parent) {
  // The same key is used for loading and saving, which keeps the options of the two network kinds
  // apart.
  const CString key = GetHzNetKind() == 1 ? L"KA" : L"HZ";
  vxNetLabel& label = GetNetLabel();
  label.loadOptions(key);
  // Only HzNetLabel can take a parent window; with another manager the cast gives null and both
  // parent calls are skipped.
  auto* heating = dynamic_cast<HzNetLabel*>(&label);
  if (heating) heating->setDialogParent(parent);
  int result = 0;
  {
    CModuleResourceScope scope;
    result = label.runLabelDialog(vxNetTeilstreckeArray(), vxNetBauteilArray());
  }
  // The manager outlives this call, so it must not keep a pointer to a window that may be gone
  // later.
  if (heating) heating->setDialogParent(nullptr);
  if (result == 1) label.saveOptions(key);
  return result;
}
