// The classification of drawing blocks through the block-name mapping dialog, the definition of
// picked components (a technical-data record, or a pipe system for pipes) and the editing of their
// data in their property dialogs.
#include "drainnet/AwComponentCommands.h"

#include <memory>

#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <PipeTab/DimTab.h>
#include <netframework/CommandGuard.h>
#include <netframework/DrawingVariableList.h>
#include <netframework/DrawingInteractionGuard.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/NetModule.h>
#include <netframework/model/BauteilFactory.h>
#include <netframework/model/vxNetBauteilPool.h>
#include <netframework/vxNetObject.h>
#include <netframework/vxNetTecManager.h>

#include "drainnet/AwParameterCopy.h"
#include "drainnet/AwRohr.h"
#include "drainnet/AwPipeSystemSelection.h"
#include "drainnet/C12056Config.h"
#include "drainnet/CDachflaeche.h"
#include "drainnet/DrainEntry.h"
#include "drainnet/DrainModule.h"
#include "drainnet/EditionProfile.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

// Runs the component commands of the drainage module and the small dialog that starts them.
// EditBauteilDaten and DefineBauteile share ForEachPickedComponent, which turns a preselected or
// picked object into a component and hands it to their callback. How far netState drops depends on
// the change: edited data or pipe systems lower it to 1, so that only the calculation is repeated,
// while a new classification or copied and reset parameters set it to 0 and require a new capture.
// CBauteileDialog dispatches its buttons in OnCommand and keeps its options in the configuration.
CADWrapper* Cad() { return CadInterface::Get(); }
void Info(const CString& text) { ShowModuleMessageBox(text, MB_OK | MB_ICONINFORMATION); }

}  // namespace

// Without a configuration the layer list stays empty, but the classification is still called. The
// state change sits in the callback, so it depends on ClassifyBlocksOnLayers running it.
void KlassifiziereBauteile(CWnd* parent) {
  CStringList layers;
  if (C12056Config* c = GetAwConfig()) c->getNetLayers(layers);
  CDrawingInteractionGuard guard(parent);
  ClassifyBlocksOnLayers(CADWrapper::MODULE_ABWASSER, layers, L"P[1-9]*,X*,DL*,SW*,DL*,RW*,LU*", [] {
    // The components are made again with the new mapping: the network is captured again.
    RenewAwNetwork();
    if (C12056Config* c = GetAwConfig(); c && c->netState > 0) c->netState = 0;
  });
}

namespace {

// The object chosen before, else one pick after the other until the pick is cancelled: the
// component of each object on the network layers (the captured one, else a temporary one made for
// the element) handed to `handle`; roofs and gutters off those layers only when `roofs` is set
// and a network is captured. An object off the layers ends the loop with its message.
template <class Handle>
void ForEachPickedComponent(CWnd* parent, bool roofs, Handle handle) {
  CADWrapper* cad = Cad();
  C12056Config* c = GetAwConfig();
  if (!cad || !c) return;
  CStringList layers;
  c->getNetLayers(layers);
  CDrawingInteractionGuard guard(parent);
  CString id;
  // Fixed for the whole call: with a preselected object the loop condition holds without a pick,
  // so the body has to leave by return after one round.
  const bool preselected = cad->getPreselectedObject(id) && !id.IsEmpty();
  while (preselected || cad->pickObject(ModuleTranslate(L"Bauteil wählen"), id)) {
    vxNetBauteil* component = nullptr;
    // Lives for one round only: a component made just for this element is destroyed before the
    // next pick. A callback must therefore save its changes at once and not keep the reference.
    std::unique_ptr<vxNetBauteil> temporary;
    const CString layer = cad->getObjectLayer(id);
    // The layer decides first. On a network layer the pooled component is preferred, so that edits
    // reach the captured network; a temporary one is created only if the pool does not know the
    // object.
    if (LayerInList(layer, layers)) {
      if (vxNetBauteilPool* pool = ModuleComponentPool()) component = pool->findBauteil(id);
      if (!component && GetTecManager()) {
        temporary.reset(CreateBauteilFromElement(GetBauteilFactoryMap(), id, true));
        component = temporary.get();
      }
      if (!component) Info(ModuleTranslate(L"Das gewählte Element ist nicht editierbar."));
      if (!component && preselected) return;
    } else if (roofs && (IsFlatRoofElement(id) || IsBoxGutterElement(id))) {
      vxNetBauteilPool* pool = ModuleComponentPool();
      // Roofs and gutters off the layers are taken from the pool only, never created temporarily.
      // With a state of 0 no network is captured, and the user is told so.
      component = GetNetContainer() && c->netState > 0 && pool ? pool->findBauteil(id) : nullptr;
      if (!component) {
        Info(ModuleTranslate(L"Dach/Rinne lässt sich nur bei erfasstem Netz editieren!"));
        // Going on with a preselected object would meet the same id again and repeat the message
        // without end; after a normal pick the user may choose another object.
        if (preselected) return;
        continue;
      }
    } else {
      Info(ModuleTranslate(IsRevitHost() ? L"Bauteil gehört zu keinem passenden System!"
                                         : L"Element liegt auf keinem zulässigen Layer!") +
           L"\n" + layer);
      return;
    }
    if (component) handle(*component);
    if (preselected) return;
  }
}

// Keeps the captured network but asks for a new calculation: 2 or more becomes 1, lower values
// stay.
void LowerToCalculate() {
  if (C12056Config* c = GetAwConfig(); c && c->netState > 1) c->netState = 1;
}

}  // namespace

void EditBauteilDaten(CWnd* parent) {
  // Roofs are allowed here, unlike in DefineBauteile. If the property dialog does not return 1,
  // nothing is saved and the next pick follows. Saving writes to the element's own record, so a
  // temporary component loses nothing when it is destroyed.
  ForEachPickedComponent(parent, true, [parent](vxNetBauteil& component) {
    if (component.showPropertiesDialog(parent) != 1) return;
    component.saveXData(ComponentRecordKinds());
    LowerToCalculate();
  });
}

// Settings for the general definition dialog, collected in one place; DefineBauteile uses them for
// components that are not pipes. The dialog, its help button and its info page share one help
// topic.
BauteilDefOptions AwBauteilDefOptions() {
  BauteilDefOptions o;
  o.templateId = kAwBauteilDefTemplate;
  o.infoTemplateId = kAwBauteilInfoTemplate;
  o.module = CADWrapper::MODULE_ABWASSER;
  o.help = o.helpButton = o.infoHelp = kAwBauteilDefHelp;
  o.standardDataSet = L"12056";
  o.nameByDesignationKey = true;
  return o;
}

// Lets the user choose a pipe system and stores it on the pipe as an index into the manufacturer
// system list. Returns false, with nothing changed on the pipe, if the tables, configuration or
// CAD are missing or the selection dialog does not return 1.
bool DefineAwPipeSystem(AwRohr& pipe, CWnd* window) {
  DimTabBufferClass* tables = GetAwPipeTables();
  const C12056Config* c = GetAwConfig();
  CADWrapper* cad = Cad();
  if (!tables || !c || !cad) return false;
  CDrawingVariableList& systems = GetAwManufacturerSystems();
  const bool flexible = !pipe.isRigid();
  uint32_t mode = 2049;
  if (GetEditionProfile().manufacturerChoice) {
    tables->SetCallbackFunc(nullptr);
    mode = 3073;
  }
  // A flexible pipe adds 1 to the mode: 2049 becomes 2050, and with manufacturer choice 3073
  // becomes 3074. The same flag decides below which selection is preset and read back.
  tables->SetDialogMode(mode + (flexible ? 1u : 0u));
  const int32_t own = pipe.getRohrsystemIndex();
  // The index is checked against the list because a pipe may have no system, stored as -1, or an
  // index beyond its end; the dialog then opens without a preset from the pipe.
  if (own >= 0 && own < systems.GetSize()) {
    if (flexible)
      tables->SetInitSelFlexibelDlg(systems.GetAt(own));
    else
      tables->SetInitSelStarrDlg(systems.GetAt(own));
  }
  if (!c->defaultStarr.IsEmpty()) tables->SetDefaultStarrDlg(c->defaultStarr);
  if (!c->defaultFlex.IsEmpty()) tables->SetDefaultFlexibelDlg(c->defaultFlex);
  if (tables->PipeTabDlg(cad->getMainWindow() ? cad->getMainWindow() : window, nullptr, nullptr, nullptr) != 1)
    return false;
  const CString chosen = flexible ? tables->GetSelFlexibelDlg() : tables->GetSelStarrDlg();
  const INT_PTR before = systems.GetSize();
  // An empty choice is stored as -1, meaning no system. Otherwise the system is entered only if it
  // is not yet listed, and the list is saved only when it has grown, for example from 4 to 5
  // entries.
  const int32_t index = chosen.IsEmpty() ? -1 : static_cast<int32_t>(systems.AddUnique(chosen));
  if (systems.GetSize() > before) systems.Save();
  pipe.setRohrsystemIndex(index);
  pipe.saveXData(ComponentRecordKinds());
  // The other pipes of its section take the system and drop their record.
  const vxNetContainer* network = GetNetContainer();
  // A pipe for which the network knows no section, such as a temporary one, changes alone.
  if (vxNetTeilstrecke* section = network ? network->getTeilstreckeOf(&pipe) : nullptr)
    for (vxNetBauteil* part : section->getBauteile()) {
      // A section also holds parts that are no pipes; the cast skips them, and the chosen pipe
      // itself is already saved.
      auto* other = dynamic_cast<AwRohr*>(part);
      if (!other || other == &pipe) continue;
      other->setRohrsystemIndex(index);
      other->setTecData(nullptr);
      other->saveXData(ComponentRecordKinds());
    }
  LowerToCalculate();
  return true;
}

void DefineBauteile(CWnd* hub) {
  CWnd* parent = hub ? hub->GetParent() : nullptr;
  ForEachPickedComponent(hub, false, [hub, parent](vxNetBauteil& component) {
    // Pipes get a pipe system instead of a technical-data record. DefineAwPipeSystem lowers the
    // state itself, so its result is not needed here.
    if (auto* pipe = dynamic_cast<AwRohr*>(&component)) {
      DefineAwPipeSystem(*pipe, hub);
      return;
    }
    CADWrapper* cad = Cad();
    // The definition dialog is placed over the hub's parent rather than the hub, and over the CAD
    // main window if there is no such parent.
    CBauteilDefDialog dialog(AwBauteilDefOptions(), parent ? parent : (cad ? cad->getMainWindow() : nullptr));
    dialog.setBauteil(&component);
    CModuleResourceScope scope;
    if (dialog.DoModal() == IDOK) LowerToCalculate();
  });
}

// ---- CBauteileDialog

namespace {

// Builds the dialog layout in code. The control ids given here are those OnCommand switches on, so
// a new button needs an entry in both places.
CDialogTemplate BauteileTemplate() {
  using D = CBauteileDialog;
  CDialogTemplate t(D::IDD, L"Bauteile", 230, 214, WS_MINIMIZEBOX);
  t.GroupBox(IDC_STATIC, L"Definition", CRect(7, 7, 223, 66))
      .PushButton(D::IDC_CLASSIFY, L"Klassifizieren... <", CRect(14, 19, 110, 33), WS_TABSTOP)
      .PushButton(D::IDC_DEFINE, L"Definieren... <", CRect(118, 19, 216, 33), WS_TABSTOP)
      .PushButton(D::IDC_MATERIAL, L"Material anpassen... <", CRect(14, 43, 110, 57), WS_TABSTOP)
      .PushButton(D::IDC_CONNECTIONS, L"Anschlüsse einstellen <", CRect(118, 43, 216, 57), WS_TABSTOP)
      .GroupBox(IDC_STATIC, L"Kopieren", CRect(7, 70, 113, 96))
      .PushButton(D::IDC_COPY_SELECTION, L"Auswahl <", CRect(12, 79, 60, 92), WS_TABSTOP)
      .PushButton(D::IDC_COPY_ALL, L"Alle", CRect(62, 79, 108, 92), WS_TABSTOP)
      .GroupBox(IDC_STATIC, L"Zurücksetzen", CRect(117, 70, 223, 96))
      .PushButton(D::IDC_RESET_SELECTION, L"Auswahl <", CRect(122, 79, 170, 92), WS_TABSTOP)
      .PushButton(D::IDC_RESET_ALL, L"Alle", CRect(172, 79, 218, 92), WS_TABSTOP)
      .AutoCheckBox(D::IDC_WITH_DATA, L"Bauteildaten mitkopieren/zurücksetzen", CRect(12, 102, 223, 114), WS_TABSTOP)
      .AutoCheckBox(D::IDC_WITH_LENGTHS, L"Längen/Höhen mitkopieren/zurücksetzen", CRect(12, 117, 223, 129), WS_TABSTOP)
      .GroupBox(IDC_STATIC, L"Daten", CRect(7, 135, 223, 165))
      .PushButton(D::IDC_EDIT_DATA, L"Daten einstellen... <", CRect(14, 146, 110, 160), WS_TABSTOP)
      .PushButton(D::IDC_HELP_BUTTON, L"Hilfe", CRect(7, 193, 60, 207))
      .DefPushButton(IDOK, L"OK", CRect(170, 193, 223, 207));
  return t;
}

}  // namespace

// The map is empty because the button clicks are dispatched in the OnCommand override.
BEGIN_MESSAGE_MAP(CBauteileDialog, vxNeverMinimisedDialog)
END_MESSAGE_MAP()

CBauteileDialog::CBauteileDialog(CWnd* parent) : vxNeverMinimisedDialog(IDD, parent) {
  SetTemplate(BauteileTemplate());
}

BOOL CBauteileDialog::OnInitDialog() {
  DialogEx::OnInitDialog(this, kHelpTopic, GetModuleTranslationModule());
  // The stored options are loaded into the members before the base class initialises the dialog,
  // so that the first data exchange shows them in the check boxes. Without a configuration the
  // members keep their initial values.
  if (C12056Config* c = GetAwConfig()) {
    c->loadParameterOptions();
    m_all = c->parameterAll;
    m_withData = c->parameterCopy;
    m_withLengths = c->parameterCopy2;
  }
  CDialogExt::OnInitDialog();
  // The button for the connections is part of the layout but stays hidden, and OnCommand has no
  // case for it.
  ShowWindows({IDC_CONNECTIONS}, SW_HIDE);
  return TRUE;
}

// Only two of the three options have a check box; m_all follows from the button that was clicked
// and is set in copyOrReset.
void CBauteileDialog::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_WITH_DATA, m_withData);
  DDX_Check(pDX, IDC_WITH_LENGTHS, m_withLengths);
}

// Writes the members as they stand, so a caller that depends on the check boxes must run
// UpdateData first, as the check box clicks and OnOK do.
void CBauteileDialog::storeOptions() {
  C12056Config* c = GetAwConfig();
  if (!c) return;
  c->parameterAll = m_all;
  c->parameterCopy = m_withData;
  c->parameterCopy2 = m_withLengths;
  c->saveParameterOptions();
}

// One routine for four buttons: copy selects the action, and all chooses between the whole drawing
// and a selection. The check box values are already current because each click on them is stored
// at once.
void CBauteileDialog::copyOrReset(bool copy, bool all) {
  m_all = all ? 1 : 0;
  storeOptions();
  int changed = 0;
  {
    CDrawingInteractionGuard guard(this);
    const AwParameterOptions options{m_all, m_withData, m_withLengths};
    changed = copy ? CopyBauteilParameter(options) : ResetBauteilParameter(options);
  }
  // The components' records changed: the network is captured again.
  if (C12056Config* c = GetAwConfig(); c && changed > 0) c->netState = 0;
}

BOOL CBauteileDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  // Notifications other than clicks go straight to the base class. BN_CLICKED is 0, so commands
  // without a notification code also reach the switch, where unknown ids such as IDOK fall through
  // to the base class.
  if (HIWORD(wParam) != BN_CLICKED) return CDialogExt::OnCommand(wParam, lParam);
  switch (LOWORD(wParam)) {
    case IDC_CLASSIFY: KlassifiziereBauteile(this); return TRUE;
    case IDC_DEFINE: DefineBauteile(this); return TRUE;
    case IDC_MATERIAL: SetPipeSystemOfSelection(this); return TRUE;
    case IDC_COPY_SELECTION: copyOrReset(true, false); return TRUE;
    case IDC_COPY_ALL: copyOrReset(true, true); return TRUE;
    case IDC_RESET_SELECTION: copyOrReset(false, false); return TRUE;
    case IDC_RESET_ALL: copyOrReset(false, true); return TRUE;
    case IDC_EDIT_DATA: EditBauteilDaten(this); return TRUE;
    case IDC_WITH_DATA:
    case IDC_WITH_LENGTHS:
      UpdateData(TRUE);
      storeOptions();
      return TRUE;
    case IDC_HELP_BUTTON:
      if (CADWrapper* cad = Cad()) cad->openHelpTopic(static_cast<int>(kHelpTopic));
      return TRUE;
    default: return CDialogExt::OnCommand(wParam, lParam);
  }
}

void CBauteileDialog::OnOK() {
  // If the data exchange fails, the dialog stays open and nothing is stored. The configuration is
  // written to the drawing only here, not on the single clicks.
  if (!UpdateData(TRUE)) return;
  storeOptions();
  if (const C12056Config* c = GetAwConfig()) c->saveToDrawing();
  CDialogExt::OnOK();
}

INT_PTR EditBauteile(CWnd* parent) {
  // Without a configuration there is nothing to edit, and the caller gets the same result as after
  // a cancelled dialog.
  if (!GetAwConfig()) return IDCANCEL;
  CBauteileDialog dialog(parent ? parent : (Cad() ? Cad()->getMainWindow() : nullptr));
  CModuleResourceScope scope;
  return dialog.DoModal();
}
