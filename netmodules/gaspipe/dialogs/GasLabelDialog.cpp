// The gas labelling: the label dialog with its network buttons guarded by the network state, the
// gas forms of the labelling manager (dialog run, legend keys, labelling by options) and the
// labelling runner.
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/DrawingInteractionGuard.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/NetModule.h>
#include <netframework/model/LabelFileDialog.h>
#include <netframework/model/LabelOptionsPages.h>

#include "gaspipe/GasDialogs.h"
#include "netmodel/vxGasNetContainer.h"
#include "netmodel/vxGasTeilstrecke.h"

namespace {

// The module number under which both the read and the write of MASSSTAB address the CAD variable.
// The two must use the same one, or a cancelled dialog would restore a different value from the
// one read.
constexpr CADWrapper::enModuletype kScaleModule = static_cast<CADWrapper::enModuletype>(0);

CADWrapper* Cad() { return CadInterface::Get(); }
vxGasNetContainer* Net() { return GetGasNetContainer(); }
// With no container the state is 0, which each check here treats as not captured (5 or less). A
// state above 5 therefore also proves that Net() was not null when it was read, and the handlers
// below dereference Net() on that basis.
int State() { return Net() ? Net()->getNetState() : 0; }
void Say(const wchar_t* text) { ShowModuleMessageBox(ModuleTranslate(text), MB_OK | MB_ICONINFORMATION); }

const wchar_t* const kNotCaptured = L"Das Netz ist noch nicht erfasst.";
const wchar_t* const kAbort =
    L"Abbruch:\nDas Netz ist nicht vollständig erfasst.\nHinweise in den Anlagenreports beachten.";

// The sections of the container that hold at least one pipe.
vxNetTeilstreckeArray SectionsWithPipes() {
  vxNetTeilstreckeArray sections;
  if (!Net()) return sections;
  for (INT_PTR i = 0; i < Net()->getTeilstrecken().GetSize(); ++i) {
    vxNetTeilstrecke* section = Net()->getTeilstrecken()[i];
    for (INT_PTR b = 0; section && b < section->getBauteilCount(); ++b)
      if (dynamic_cast<vxNetRohr*>(section->getBauteilAt(b))) {
        // Leaving the inner loop at the first pipe keeps the result free of duplicates: a section
        // with a fitting and three pipes is added once, at its first pipe.
        sections.Add(section);
        break;
      }
  }
  return sections;
}

double LabelScale() {
  double scale = 50.0;
  // A return of 0 means the variable could not be read. The fallback of 50 is assigned again so
  // that nothing a failed call may have left in scale is used.
  if (!Cad() || Cad()->getDoubleVariable(kScaleModule, L"MASSSTAB", scale, 2) == 0) scale = 50.0;
  return scale;
}

}  // namespace

// ---- labelling manager

int GasNetLabel::runLabelDialog(const vxNetTeilstreckeArray&, const vxNetBauteilArray&) {
  CStringList filters;
  for (const wchar_t* f : {L"kein Filter", L"schon beschriftet", L"noch nicht beschriftet"})
    filters.AddTail(ModuleTranslate(f));
  CStringList layers;
  if (vxGasNetContainer* net = Net()) {
    // The layer groups are refreshed before the text layers are read, so that the list offered on
    // the options page reflects the refreshed groups.
    net->refreshLayerGruppen();
    net->getTextLayers(layers);
  }
  CADWrapper* cad = Cad();
  if (!cad) return 0;
  // This host gets no dialog: the component labels are updated, fixed options replace the loaded
  // ones and the labelling runs at once. Since the result is 1, the calling runner also stores
  // these fixed options.
  if (cad->getHostKind() == HostKind::Editorless) {
    if (vxGasNetContainer* net = Net()) updateBauteilLabels(net->getBauteile());
    options.labelLayer = L"TEXTE_GAS";
    options.mode = 0;
    options.filter = 0;
    options.viewLabels = 0;
    options.leaderLine = 1;
    options.multipleLabels = 0;
    // The scope object has to live until runLabelling returns, so it is declared before the call
    // and in the same block.
    CPrintLanguageScope language;
    runLabelling(SectionsWithPipes(), vxNetBauteilArray());
    return 1;
  }
  GasLabelDialog dialog(m_parent ? m_parent : cad->getMainWindow());
  auto* files = new vxLabelFileDialog(vxLabelFileDialog::IDD_FILES);
  auto* exports = new vxLabelFileDialog(vxLabelFileDialog::IDD_EXPORT);
  vxLabelOptionsARXDialog* page = nullptr;
  // The page for the Families host is held through the ARX page's pointer, so the filters are
  // added in one place for both. The layer list is filled only for the other hosts.
  if (cad->getHostKind() == HostKind::Families) {
    page = new vxLabelOptionsRVTDialog;
  } else {
    page = new vxLabelOptionsARXDialog;
    page->m_layers.AddTail(&layers);
  }
  page->m_filters.AddTail(&filters);
  dialog.attachRollPages(files, exports, page);
  // The dialog edits a copy of the options. It is copied back only on IDOK, so a cancel leaves the
  // options of this object as they were before.
  dialog.m_options = options;
  // The scale is read before DoModal so that a cancel can write it back below; after IDOK the
  // current scale stays.
  const double scale = LabelScale();
  const INT_PTR result = dialog.DoModal();
  if (result == IDOK) {
    options = dialog.m_options;
    return 1;
  }
  cad->setDoubleVariable(kScaleModule, L"MASSSTAB", scale, 2);
  return static_cast<int>(result);
}

// Picks one of four keys from two settings, the TRGI 2018 method and the power display. Without a
// container both count as off, which gives VX_GS_LEG_DEFAULT_L.
CString GasNetLabel::getDefaultLegendKeyLeft() {
  const GasEinstellungen* s = Net() ? &Net()->settings() : nullptr;
  const bool trgi2018 = s && s->verfahren == kGasTrgi2018;
  const bool flow = s && s->leistungAnzeige == 1;
  if (trgi2018) return flow ? L"VX_GS_LEG_DEFAULT2_TRGI2018_L" : L"VX_GS_LEG_DEFAULT_TRGI2018_L";
  return flow ? L"VX_GS_LEG_DEFAULT2_L" : L"VX_GS_LEG_DEFAULT_L";
}

CString GasNetLabel::getDefaultLegendKeyRight() {
  const CString left = getDefaultLegendKeyLeft();
  // Swaps the last letter only, so each left key must end in a single L: VX_GS_LEG_DEFAULT2_L
  // becomes VX_GS_LEG_DEFAULT2_R.
  return left.Left(left.GetLength() - 1) + L"R";
}

// Labels the whole network whatever arrays are passed in. Unlike the run without a dialog, it
// hands over a copy of the container's components as well as the sections.
bool GasNetLabel::labelByOptions(const vxNetTeilstreckeArray&, const vxNetBauteilArray&) {
  vxNetBauteilArray components;
  if (Net()) components.Copy(Net()->getBauteile());
  CPrintLanguageScope language;
  runLabelling(SectionsWithPipes(), components);
  return true;
}

// ---- dialog

GasLabelDialog::GasLabelDialog(CWnd* parent) : vxLabelExDialog(parent) {}

vxNetBauteil* GasLabelDialog::createSampleBauteil(int, int) { return nullptr; }

// In this switch a break passes the click on to the base dialog, which does the actual work, while
// return TRUE ends it here. Labelling needs state 10 or more: at 7 the user sees the calculation
// hint, at 3 the abort text, and in neither case does the base see the click.
BOOL GasLabelDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) != BN_CLICKED) return vxLabelExDialog::OnCommand(wParam, lParam);
  const int state = State();
  switch (LOWORD(wParam)) {
    case IDC_LABEL:
      if (state >= 10) break;
      Say(state > 5 ? L"Hinweis:\nDas Netz ist nicht vollständig berechnet.\nHinweise in den Anlagenreports beachten."
                    : kAbort);
      return TRUE;
    case IDC_DELETE:
    case IDC_MOVE:
      if (state > 5) break;
      Say(kNotCaptured);
      return TRUE;
    case IDC_UPDATE:
      // When the entries cannot be taken over from the controls, the click ends here, before
      // labels are touched.
      if (!updateAllData(TRUE)) return TRUE;
      if (state <= 5) {
        Say(kAbort);
        return TRUE;
      }
      // States 6 to 9 only bring a hint and the update still runs, whereas the label button
      // refuses them.
      if (state <= 9) Say(L"Hinweis:\nDas Netz ist nicht vollständig berechnet.\nHinweise im Report beachten.");
      updateLabels();
      return TRUE;
    case IDC_CONNECT:
      if (!updateAllData(TRUE)) return TRUE;
      if (state <= 5) {
        Say(L"Rodevuze muss vorher erfasst werden!");
        return TRUE;
      }
      {
        // The inner block limits the guard to the relinking, so it is released before the handler
        // returns.
        CDrawingInteractionGuard guard(this);
        GetNetLabel().relinkLabels(Net()->getBauteile());
      }
      return TRUE;
    default: break;
  }
  return vxLabelExDialog::OnCommand(wParam, lParam);
}

// Handles the request to write the network data to the components. It needs valid entries, a state
// above 5 and the user's consent; wParam is reduced to 0 or 1 before it is passed on. Each path
// returns 0.
LRESULT GasLabelDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_CREATE_PARAMETERS) return vxLabelExDialog::WindowProc(message, wParam, lParam);
  if (!updateAllData(TRUE)) return 0;
  if (State() <= 5) {
    Say(kNotCaptured);
    return 0;
  }
  if (AfxMessageBox(ModuleTranslate(L"Dieser Vorgang kann einige Minuten beanspruchen. Möchten Sie fortfahren?"),
                    MB_YESNO | MB_ICONQUESTION) == IDYES)
    Net()->writeDataToComponents(nullptr, 1, wParam != 0 ? 1 : 0, 1);
  return 0;
}

void GasLabelDialog::updateLabels() {
  vxNetLabel& label = GetNetLabel();
  // The options shown in the dialog must reach the label object first, because the section update
  // is called on that object.
  label.options = m_options;
  {
    // The guard covers only the label changes and ends before the display is refreshed and the
    // controls are filled again.
    CDrawingInteractionGuard guard(this);
    label.updateSectionLabels(Net()->getTeilstrecken());
    if (!IsRevitHost()) label.removeForeignLabels(Net()->getBauteile());
  }
  if (Cad()) Cad()->updateDisplay();
  updateAllData(FALSE);
}

// ---- runner

int RunGasLabellingCommand(CWnd* parent) {
  vxNetLabel& label = GetNetLabel();
  label.loadOptions(L"GAS");
  // The parent can be set only on the gas labelling class; with another label object the run goes
  // ahead without it. It is cleared straight after the run so that no pointer to a closed window
  // is kept.
  auto* gas = dynamic_cast<GasNetLabel*>(&label);
  if (gas) gas->setDialogParent(parent);
  const int result = label.runLabelDialog(vxNetTeilstreckeArray(), vxNetBauteilArray());
  if (gas) gas->setDialogParent(nullptr);
  if (result == 1) label.saveOptions(L"GAS");
  return result;
}
