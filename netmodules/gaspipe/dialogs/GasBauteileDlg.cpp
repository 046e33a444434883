// The component list tool window: its buttons run the component commands with the dialog as
// parent; the pipe-system buttons give picked sections a pipe system or take it away at once; the
// four copy and reset options go into the container and the drawing on OK only.
#include <PipeTab/DimTab.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/DrawingInteractionGuard.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/NetModule.h>
#include <netframework/ProjectTransaction.h>

#include "gaspipe/GasCalculationDlg.h"
#include "gaspipe/GasCommands.h"
#include "gaspipe/GasMainDialogs.h"
#include "gaspipe/GasTexts.h"
#include "netmodel/vxGasNetContainer.h"
#include "netmodel/vxGasTeilstrecke.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetBauteilGasExt.h"

namespace {

using D = GasBauteileDlg;
constexpr uint32_t kPipeTableMode = 2049;
// Lies below -1 on purpose: -1 stands for the default pipe system and 0 upwards for a position in
// the additional systems, so -2 is free to mean that nothing was chosen.
constexpr int kNoChoice = -2;

CADWrapper* Cad() { return CadInterface::Get(); }
vxGasNetContainer* Net() { return GetGasNetContainer(); }
void Info(const wchar_t* text) { ShowModuleMessageBox(ModuleTranslate(text), MB_OK | MB_ICONINFORMATION); }

CDialogTemplate BuildTemplate() {
  CDialogTemplate t(D::IDD, L"Bauteile/ Teilstrecken", 290, 196);
  t.GroupBox(IDC_STATIC, L"Definitionen", CRect(7, 5, 283, 92))
      .PushButton(D::IDC_CLASSIFY, L"Klassifizieren... <", CRect(14, 16, 142, 29), WS_TABSTOP)
      .PushButton(D::IDC_DEFINE, L"Definieren... <", CRect(148, 16, 276, 29), WS_TABSTOP)
      .AutoCheckBox(D::IDC_ALL, L"alle Bauteile", CRect(14, 34, 124, 44))
      .PushButton(D::IDC_RESET, L"Zurücksetzen <", CRect(14, 48, 142, 61), WS_TABSTOP)
      .PushButton(D::IDC_COPY, L"Kopieren <", CRect(148, 48, 276, 61), WS_TABSTOP)
      .AutoCheckBox(D::IDC_CALCULATION_DATA, L"Berechnungsdaten", CRect(14, 66, 124, 76))
      .AutoCheckBox(D::IDC_CONNECTION_DATA, L"Anschlussdaten", CRect(148, 66, 276, 76))
      .AutoCheckBox(D::IDC_MATERIAL_DATA, L"Materialdaten", CRect(14, 78, 124, 88))
      .GroupBox(IDC_STATIC, L"Einstellungen", CRect(7, 96, 283, 142))
      .PushButton(D::IDC_DATA, L"Daten einstellen ... <", CRect(14, 107, 276, 120), WS_TABSTOP)
      .PushButton(D::IDC_SET_PIPE_SYSTEM, L"Rohrsystem einstellen... <", CRect(14, 124, 142, 137), WS_TABSTOP)
      .PushButton(D::IDC_RESET_PIPE_SYSTEM, L"Rohrsystem zurücksetzen... <", CRect(148, 124, 276, 137), WS_TABSTOP)
      .GroupBox(IDC_STATIC, L"Teilstreckendaten", CRect(7, 146, 283, 172))
      .PushButton(D::IDC_RESET_SECTIONS, L"Zurücksetzen... <", CRect(14, 155, 142, 168), WS_TABSTOP)
      .DefPushButton(IDOK, L"OK", CRect(123, 177, 173, 191))
      .PushButton(IDCANCEL, L"Abbrechen", CRect(178, 177, 228, 191))
      .PushButton(D::IDC_HELP_BUTTON, L"Hilfe", CRect(233, 177, 283, 191));
  return t;
}

// Reads the dialog's members, not its check boxes, so UpdateData(TRUE) must have run before the
// call.
GasBtParameterSettings OptionsOf(const D& d) {
  GasBtParameterSettings o;
  o.setAnschluss = d.m_setAnschluss;
  o.setBerechnung = d.m_setBerechnung;
  o.setMaterial = d.m_setMaterial;
  o.all = d.m_all;
  return o;
}

// Every pipe of the section takes the index, the section updates its pipes from their system and
// writes the records of kinds 9 and 3 of its components.
void ApplySystem(vxNetTeilstrecke* section, int index) {
  // The cast also yields null for a null section, so both a missing section and one that holds no
  // gas data end here.
  auto* gas = dynamic_cast<vxGasTeilstrecke*>(section);
  if (!gas) return;
  for (INT_PTR b = 0; b < gas->getBauteilCount(); ++b)
    if (vxNetBauteil* c = gas->getBauteilAt(b); c && c->isRohr() && c->getGasExt()) {
      // The index goes in first, since the table is then resolved and the material set taken with
      // the new system in place.
      c->getGasExt()->setPipeSystemIndex(index);
      c->getGasExt()->resolvePipeTable();
      c->getGasExt()->takeMaterialSet();
    }
  // A second pass over the components, run once the pipes are updated. It takes in each component
  // with gas data, not just the pipes.
  for (INT_PTR b = 0; b < gas->getBauteilCount(); ++b)
    if (vxNetBauteil* c = gas->getBauteilAt(b); c && c->getGasExt()) {
      c->saveXDataKind(Vexaro::ftMaterial);
      c->saveXDataKind(Vexaro::ftTeilstrecke);
    }
}

// Gives nullptr without a container, for a handle that the container does not know and for a
// component that belongs to no section; callers skip such handles.
vxNetTeilstrecke* SectionOf(const CString& handle) {
  vxNetBauteil* component = nullptr;
  if (!Net() || !Net()->findBauteil(handle, component) || !component) return nullptr;
  return component->getTeilstrecke();
}

}  // namespace

BEGIN_MESSAGE_MAP(GasBauteileDlg, vxNeverMinimisedDialog)
END_MESSAGE_MAP()

GasBauteileDlg::GasBauteileDlg(CWnd* parent) : vxNeverMinimisedDialog(IDD, parent) { SetTemplate(BuildTemplate()); }

BOOL GasBauteileDlg::OnInitDialog() {
  DialogEx::OnInitDialog(this, kHelpTopic, GetModuleTranslationModule());
  CDialogExt::OnInitDialog();
  if (vxGasNetContainer* c = Net()) {
    // The load comes before the options are copied, so that the boxes show what the drawing holds.
    // Without a container the members keep the values they had.
    c->loadFromDrawing();
    m_setAnschluss = c->btParameter().setAnschluss;
    m_setBerechnung = c->btParameter().setBerechnung;
    m_setMaterial = c->btParameter().setMaterial;
    m_all = c->btParameter().all;
  }
  UpdateData(FALSE);
  return TRUE;
}

void GasBauteileDlg::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_CONNECTION_DATA, m_setAnschluss);
  DDX_Check(pDX, IDC_CALCULATION_DATA, m_setBerechnung);
  DDX_Check(pDX, IDC_MATERIAL_DATA, m_setMaterial);
  DDX_Check(pDX, IDC_ALL, m_all);
}

void GasBauteileDlg::OnOK() {
  // A failed transfer leaves the dialog open and the container untouched.
  if (!UpdateData(TRUE)) return;
  if (vxGasNetContainer* c = Net()) {
    c->btParameter() = OptionsOf(*this);
    SaveGasContainer();
  }
  CDialogExt::OnOK();
}

// The message map is empty, so the clicks are sorted here. Enter and Escape arrive with a
// notification code of zero, which equals BN_CLICKED; they pass the first test and reach the base
// class through the default branch.
BOOL GasBauteileDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) != BN_CLICKED) return CDialogExt::OnCommand(wParam, lParam);
  const UINT id = LOWORD(wParam);
  switch (id) {
    case IDC_HELP_BUTTON:
      if (Cad()) Cad()->openHelpTopic(static_cast<int>(kHelpTopic));
      return TRUE;
    case IDC_CONNECTION_DATA:
    case IDC_CALCULATION_DATA:
    case IDC_MATERIAL_DATA:
    case IDC_ALL:
      // The members follow the click at once, so a command started next works with the ticks as
      // they stand, even though the container has not taken them yet.
      if (UpdateData(TRUE)) UpdateData(FALSE);
      return TRUE;
    case IDC_CLASSIFY:
    case IDC_DEFINE:
    case IDC_DATA:
    case IDC_COPY:
    case IDC_RESET:
    // These six ids leave the switch and share the data transfer below before their command runs.
    case IDC_RESET_SECTIONS: break;
    case IDC_SET_PIPE_SYSTEM: OnSetRohrsystem(); return TRUE;
    case IDC_RESET_PIPE_SYSTEM: OnResetRohrsystem(); return TRUE;
    default: return CDialogExt::OnCommand(wParam, lParam);
  }
  // Returns TRUE although nothing ran: the click counts as handled and the base class does not see
  // it.
  if (!UpdateData(TRUE)) return TRUE;
  switch (id) {
    case IDC_CLASSIFY: ClassifyGasComponents(this); break;
    case IDC_DEFINE:
      DefineGasPipeSystem(this);
      UpdateData(FALSE);
      break;
    case IDC_DATA: EditGasComponent(this); break;
    case IDC_COPY: {
      CDrawingInteractionGuard guard(this);
      // The options come from the dialog and not from the container, so ticks that were not
      // confirmed with OK already steer this command.
      CopyGasComponentData(OptionsOf(*this));
      break;
    }
    case IDC_RESET: {
      CDrawingInteractionGuard guard(this);
      ResetGasComponentData(OptionsOf(*this));
      break;
    }
    // Just IDC_RESET_SECTIONS gets here, because the first switch lets six ids through and the
    // other five have their own case.
    default:
      if (!IsGasNetCaptured()) {
        Info(L"Das Netz muss vorher erfasst werden!");
      } else {
        CDrawingInteractionGuard guard(this);
        ResetGasSectionData();
      }
      break;
  }
  return TRUE;
}

// Works in two stages. Sections are picked one by one and get a system straight away; then the
// last choice can be carried over to a whole selection. Declining the second stage does not undo
// the first.
void GasBauteileDlg::OnSetRohrsystem() {
  if (!UpdateData(TRUE)) return;
  if (!IsGasNetCaptured()) {
    Info(L"Das Netz muss vorher erfasst werden!");
    return;
  }
  vxGasNetContainer* c = Net();
  DimTabBufferClass* tables = c->getPipeTables();
  if (!tables) return;
  CDrawingInteractionGuard guard(this);
  CModuleResourceScope scope;
  int index = kNoChoice;
  CString handle;
  // A failed pick or an empty handle ends the first stage. If that happens on the first pick,
  // index is still -2 and the method ends without a question.
  while (Cad()->pickObject(ModuleTranslate(L"Teilstrecke wählen"), handle) && !handle.IsEmpty()) {
    vxNetBauteil* component = nullptr;
    if (!c->findBauteil(handle, component) || !component) {
      Info(L"Kein Rodevuzebauteil gewählt!");
      continue;
    }
    auto* section = dynamic_cast<vxGasTeilstrecke*>(component->getTeilstrecke());
    // A component without a gas section ends the picking, while an unknown handle above merely
    // asks again. An earlier choice stays in index and is still offered for transfer.
    if (!section) break;
    // Takes the first index of zero or more along the section. With components holding -1, -1 and
    // 2 the result is 2; if none has one, it stays -1.
    int current = -1;
    for (INT_PTR b = 0; b < section->getBauteilCount() && current < 0; ++b)
      if (vxNetBauteilGasExt* ext = section->getBauteilAt(b)->getGasExt()) current = ext->getPipeSystemIndex();
    tables->SetDialogMode(kPipeTableMode);
    tables->SetInitSelStarrDlg(GetStringListItem(c->additionalPipeSystems(), current));
    tables->SetDefaultStarrDlg(c->getDefaultStarr());
    if (tables->PipeTabDlg(Cad()->getMainWindow(), nullptr, nullptr, nullptr) == 1) {
      const CString chosen = tables->GetSelStarrDlg();
      // An empty selection means the default system and becomes -1; a name becomes its position in
      // the additional systems.
      index = chosen.IsEmpty() ? -1 : GetStringListIndex(c->additionalPipeSystems(), chosen);
      ApplySystem(section, index);
    } else {
      // Leaving the table dialog also forgets the choice made for an earlier section. After index
      // 1 and then a cancelled dialog, ending the picks gives no transfer question.
      index = kNoChoice;
    }
    handle.Empty();
  }
  // Stops for -2 alone; the default system, -1, can be transferred like any other.
  if (index < -1) return;
  CString name = index == -1 ? c->getDefaultStarr() : GetStringListItem(c->additionalPipeSystems(), index);
  // Changes the name for the question only, for example A#B into A/B. The transfer below works
  // with the index.
  name.Replace(L"#", L"/");
  CString question;
  question.Format(
      ModuleTranslate(L"Soll das zuletzt aufgerufene Rohrsystem \"%s\"\nauf weitere Teilstrecken übertragen "
                      L"werden?"),
      name.GetString());
  if (ShowModuleMessageBox(question, MB_YESNOCANCEL | MB_ICONQUESTION) != IDYES) return;
  CStringList layers;
  c->getNetworkLayers(layers);
  CStringArray handles;
  Cad()->printMessage(ModuleTranslate(L"Bauteile mit Fenster wählen:"));
  Cad()->selectObjectsOnLayers(CString(), handles, layers, ModuleTranslate(L"Bauteile mit Fenster wählen:"));
  if (handles.GetSize() == 0) {
    Info(L"Keine Bauteile gewählt");
    return;
  }
  // Opened after the selection is finished, so the transaction does not span the user's input.
  CProjectTransaction transaction(kTransactionCommit, false);
  // One selected component is enough to change its whole section. A section hit by several handles
  // is written again with the same index.
  for (INT_PTR i = 0; i < handles.GetSize(); ++i)
    if (vxNetTeilstrecke* section = SectionOf(handles[i])) ApplySystem(section, index);
  transaction.end(kTransactionCommit, 1);
}

void GasBauteileDlg::OnResetRohrsystem() {
  if (!UpdateData(TRUE)) return;
  if (!IsGasNetCaptured()) {
    Info(L"Das Netz muss vorher erfasst werden!");
    return;
  }
  vxGasNetContainer* c = Net();
  CStringList layers;
  c->getNetworkLayers(layers);
  // Without layers there is nothing to select on, so the method stops before it starts the
  // interaction. The Revit message speaks of systems instead of layers.
  if (layers.IsEmpty()) {
    Info(IsRevitHost() ? L"Keine Systeme angegeben" : L"Keine Layer angegeben");
    return;
  }
  CDrawingInteractionGuard guard(this);
  CStringArray handles;
  Cad()->printMessage(ModuleTranslate(L"Bauteile mit Fenster wählen:"));
  Cad()->selectObjectsOnLayers(CString(), handles, layers, ModuleTranslate(L"Bauteile mit Fenster wählen:"));
  if (handles.GetSize() == 0) {
    Info(L"Keine Rohrbauteile gewählt");
    return;
  }
  CProjectTransaction transaction(kTransactionRollBack, false);
  // Passes -1, the same index that an empty choice in OnSetRohrsystem gives, so the sections
  // return to the default system.
  for (INT_PTR i = 0; i < handles.GetSize(); ++i)
    if (vxNetTeilstrecke* section = SectionOf(handles[i])) ApplySystem(section, -1);
  transaction.end(kTransactionCommit, 1);
  UpdateData(FALSE);
}
