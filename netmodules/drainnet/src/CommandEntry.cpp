// The bridge's command entries of the drainage module: startCommand with its table of words,
// setCallingModule (the framework's), _AwKonfig and the marker AbwasserModul; and the handlers
// of the shell.

#include <afx/ui/driver.h>
#include <corebase/WaitMessage.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/CommandGuard.h>
#include <netframework/DrawingInteractionGuard.h>
#include <netframework/FrameworkUtils.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/NetApplication.h>
#include <netframework/NetModule.h>
#include <netframework/NetPrintDialog.h>
#include <netframework/model/ComponentConnections.h>
#include <netframework/model/NutzEinheitDlg.h>
#include <netframework/model/Nutzungseinheit.h>
#include <netframework/model/vxNetBauteilPool.h>
#include <netframework/vxReportUtil.h>
#include <PipeTab/DimTab.h>

#include "drainnet/AutoBefestigung.h"
#include "drainnet/AutoBefestigungDlg.h"
#include "drainnet/AwCalculationDlg.h"
#include "drainnet/AwCapture.h"
#include "drainnet/AwPipeSystemSelection.h"
#include "drainnet/AwLabel.h"
#include "drainnet/AwComponentCommands.h"
#include "drainnet/AwHerstellerDlg.h"
#include "drainnet/AwMainDialogs.h"
#include "drainnet/AwParameterCopy.h"
#include "drainnet/AwStueckliste.h"
#include "drainnet/AwUtilities.h"
#include "drainnet/AwVocabulary.h"
#include "drainnet/C12056Config.h"
#include "drainnet/ConfigSheet.h"
#include "drainnet/DaemmungDlg.h"
#include "drainnet/DrainCommands.h"
#include "drainnet/DrainEntry.h"
#include "drainnet/DrainModule.h"
#include "drainnet/DrainageDriver.h"
#include "drainnet/EditionProfile.h"
#include <netframework/PipeTableTexts.h>
#include <netframework/FormattedText.h>
#include "netmodel/vxNetContainer.h"

namespace {

CADWrapper* Cad() { return CadInterface::Get(); }
constexpr CADWrapper::enModuletype kAw = CADWrapper::MODULE_ABWASSER;
constexpr int kHelpTopic = 0x272E0000;
constexpr uint16_t kUsageBits = 4;

void Log(const CString& line) { LogModuleLine(L"Rodevuze Abwasser: ", line); }

void Info(const wchar_t* text) { ShowModuleMessageBox(ModuleTranslate(text), MB_OK | MB_ICONINFORMATION); }
bool Ask(const wchar_t* text) {
  return ShowModuleMessageBox(ModuleTranslate(text), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

CWnd* Owner(CWnd* parent) { return parent ? parent : (Cad() ? Cad()->getMainWindow() : nullptr); }

void LowerState(C12056Config& c) {
  if (c.netState > 1) c.netState = 1;
}

enum Handler {
  kCalculation,     // the calculation dialog
  kConfiguration,   // the configuration sheet
  kPipeTables,      // the pipe dimension tables
  kLabelling,       // the label dialog
  kPrint,           // the network print
  kUsageUnits,      // the usage units
  kCopy,            // parameter copy with the stored options
  kReset,           // parameter reset with the stored options
  kCopyAll,         // ... all components
  kCopySel,         // ... the chosen components
  kResetAll,        // reset, all components
  kResetSel,        // reset, the chosen components
  kHelp,            // the help topic
  kFixing,          // the separate fixing module
  kFlowState,       // the flow direction of each connection
  kConnectionKeys,  // the key of each connection
  kException,       // after an unexpected error
  kTextOut,         // capture, calculation and the text export
  kPipeSystem,      // the pipe system of selected pipes and fittings
  kMainDialog,      // the start dialog
  kNames,           // the stack, storey and room names
  kClassify,        // the block-name mapping of selected blocks
  kEditData,        // the property dialogs of picked components
  kComponents,      // the components dialog
  kProducts,        // the product-data dialog
  kAutoFixing,      // the automatic fixing of siphonic installations
  kDeleteMaterial,  // removal of selected fixing material
  kCouplings,       // electro-fusion sockets at selected joints
  kInsulation,      // the insulation table
};

struct Command {
  const wchar_t* word;
  Handler handler;
  const wchar_t* handlerWord;  // the word whose handler runs (one handler for several words)
};

// In the order of comparison; the first equal word runs.
const Command kCommands[] = {
    {L"12056", kMainDialog, L"12056"},
    {L"12056BERECHNUNG", kCalculation, L"12056BERECHNUNG"},
    {L"12056KONFIG", kConfiguration, L"12056KONFIG"},
    {L"12056PIPETAB", kPipeTables, L"12056PIPETAB"},
    {L"12056BESCHRIFTUNG", kLabelling, L"12056BESCHRIFTUNG"},
    {L"12056DRUCKEN", kPrint, L"12056DRUCKEN"},
    {L"12056BAUTEILE", kComponents, L"12056BAUTEILE"},
    {L"12056NUTZEINH", kUsageUnits, L"12056NUTZEINH"},
    {L"12056PRODUKTE", kProducts, L"12056PRODUKTE"},
    {L"12056STRAENGE", kNames, L"12056STRAENGE"},
    {L"12056DAEMMUNG", kInsulation, L"12056DAEMMUNG"},
    {L"12056BAKLASSIFIZIEREN", kClassify, L"12056BAKLASSIFIZIEREN"},
    {L"12056BADEFINIEREN", kPipeSystem, L"12056BADEFINIEREN"},
    {L"12056BAMATERIAL", kPipeSystem, L"12056BADEFINIEREN"},
    {L"12056BAEDIT", kEditData, L"12056BAEDIT"},
    {L"12056BACOPY", kCopy, L"12056BACOPY"},
    {L"12056BARESET", kReset, L"12056BARESET"},
    {L"12056BACOPYALL", kCopyAll, L"12056BACOPYALL"},
    {L"12056BACOPYSEL", kCopySel, L"12056BACOPYSEL"},
    {L"12056BARESETALL", kResetAll, L"12056BARESETALL"},
    {L"12056BARESETSEL", kResetSel, L"12056BARESETSEL"},
    {L"12056HILFE", kHelp, L"12056HILFE"},
    {L"12056MUFFE", kCouplings, L"12056MUFFE"},
    {L"12056BEFEST", kFixing, L"12056BEFEST"},
    {L"12056AUTOBEFEST", kAutoFixing, L"12056AUTOBEFEST"},
    {L"12056DELETEMATERIAL", kDeleteMaterial, L"12056DELETEMATERIAL"},
    {L"SHOWFLOWSTATE", kFlowState, L"SHOWFLOWSTATE"},
    {L"SHOWANSCHLUSSKEY", kConnectionKeys, L"SHOWANSCHLUSSKEY"},
    {L"doAppExceptionHandling", kException, L"doAppExceptionHandling"},
    {L"_UNITTEST_TEXTOUT_WW", kTextOut, L"_UNITTEST_TEXTOUT_WW"},
};

void ShowConnections(int mode) {
  CArray<vxNetBauteil*, vxNetBauteil*> components;
  const C12056Config* c = GetAwConfig();
  if (vxNetBauteilPool* pool = ModuleComponentPool(); pool && c && c->netState > 0)
    components.Append(pool->getBauteile());
  ShowComponentConnections(components, mode);
}

void RunHandler(const Command& command) {
  switch (command.handler) {
    case kCalculation: RunCalculationDialog(nullptr); break;
    case kConfiguration: RunConfiguration(nullptr); break;
    case kPipeTables: RunPipeTables(nullptr); break;
    case kLabelling: RunLabelling(nullptr); break;
    case kPrint: RunNetPrint(nullptr); break;
    case kUsageUnits: EditNutzungseinheiten(nullptr); break;
    case kCopy: RunParameterCopy(true, -1, command.word); break;
    case kReset: RunParameterCopy(false, -1, command.word); break;
    case kCopyAll: RunParameterCopy(true, 1, command.word); break;
    case kCopySel: RunParameterCopy(true, 0, command.word); break;
    case kResetAll: RunParameterCopy(false, 1, command.word); break;
    case kResetSel: RunParameterCopy(false, 0, command.word); break;
    case kHelp: Cad()->openHelpTopic(kHelpTopic); break;
    case kFixing: RunFixingModule(); break;
    case kAutoFixing: OpenAutoBefestigungDlg(); break;
    case kDeleteMaterial: DeleteFixingMaterial(); break;
    case kCouplings: PlaceCouplings(); break;
    case kFlowState: ShowConnections(1); break;
    case kConnectionKeys: ShowConnections(0); break;
    case kException: ResetAfterException(); break;
    case kTextOut: RunTextOutputTest(); break;
    case kPipeSystem: SetPipeSystemOfSelection(nullptr); break;
    case kMainDialog: RunAwMainDialog(); break;
    case kNames: EditStraenge(nullptr); break;
    case kClassify: KlassifiziereBauteile(nullptr); break;
    case kEditData: EditBauteilDaten(nullptr); break;
    case kComponents: EditBauteile(nullptr); break;
    case kProducts: RunProductDialog(nullptr); break;
    case kInsulation: EditDaemmung(nullptr); break;
  }
}

const Command* FindCommand(const wchar_t* word) { return FindCommandWord(kCommands, word); }

void TakeOverRecaptureRequest() {
  if (!TakeRecaptureRequest(kAw, L"AW_NEUERFASSEN")) return;
  if (C12056Config* c = GetAwConfig()) c->netState = 0;
}

}  // namespace

// ---- the handlers

void EditNutzungseinheiten(CWnd* parent) {
  C12056Config* c = GetAwConfig();
  if (!c) return;
  if (c->verfahren != 3) {
    Info(L"Die Definition einer Nutzungseinheit ist für\ndas eingestellte Verfahren nicht erforderlich.");
    return;
  }
  CNutzungseinheitListe* units = GetNutzungseinheiten();
  if (!units) return;
  // The drinking-water module's list, which both modules share.
  units->loadFromDrawing();
  CNutzEinheitDlg dlg(Owner(parent), *units, 1, -1, GetAwNormName(c->verfahren));
  if (dlg.DoModal() != IDOK) {
    units->loadFromDrawing();
    return;
  }
  if (!dlg.isModified()) return;
  units->saveToDrawing();
  LowerState(*c);
  Cad()->storeIntVariable(kAw, L"TW_NEUERFASSEN", 1, 3);
}

int RunPipeTables(CWnd* parent) {
  C12056Config* c = GetAwConfig();
  DimTabBufferClass* tables = GetAwPipeTables();
  if (!c || !tables) return 0;
  CDrawingInteractionGuard guard(parent);
  if (GetEditionProfile().ownMaterialKey) {
    tables->SetDialogMode(1625);
    tables->SetCallbackFunc(nullptr);
  } else {
    tables->SetDialogMode(537);
  }
  if (!c->defaultStarr.IsEmpty()) tables->SetDefaultStarrDlg(c->defaultStarr);
  if (!c->defaultFlex.IsEmpty()) tables->SetDefaultFlexibelDlg(c->defaultFlex);
  if (c->verfahren == 3) {
    CStringArray names;
    for (const wchar_t* name :
         {L"", L"RefMaterial_PE_LD", L"RefMaterial_PE_HD", L"RefMaterial_PVC", L"RefMaterial_PP", L"RefMaterial_GUSS"})
      names.Add(name);
    tables->setRefTblComboData(names);
    tables->setRefTblCallback(DimTabBufferClass::RefTblNameCallback(
        [](const CString& name) { return name.IsEmpty() ? CString() : ModuleTranslate(name); }));
  } else {
    tables->setRefTblCallback(DimTabBufferClass::RefTblNameCallback());
  }
  ApplyDimensionTableTexts(tables, c->tableTexts, CString());
  const int result = tables->PipeTabDlg(Owner(parent), nullptr, nullptr, nullptr);
  if (result == 1) {
    LowerState(*c);
    c->defaultStarr = tables->GetDefaultStarrDlg();
    if (tables->IsModified()) tables->SaveTabellen();
    if (!c->defaultStarr.IsEmpty()) tables->SetDefaultStarr(tables->GetTabNummer(c->defaultStarr));
    if (vxNetBauteilPool* pool = ModuleComponentPool()) pool->saveAllBauteile();
    CString unused;
    CollectDimensionTableTexts(*tables, c->tableTexts, unused);
    c->deaktivierteRohre = EncodeDimensionSelection(*tables, kUsageBits);
    c->saveToDrawing();
    return result;
  }
  if (tables->IsModified()) tables->LoadTabellen();
  if (vxNetBauteilPool* pool = ModuleComponentPool()) pool->saveAllBauteile();
  DecodeDimensionSelection(tables, c->deaktivierteRohre, kUsageBits);
  ApplyDimensionTableTexts(tables, c->tableTexts, CString());
  return result;
}

namespace {

// The print command's calculation: materials determined again while it runs, the drawing's report
// list updated, errors said.
void CalculateForPrint(C12056Config& c, vxNetContainer& network) {
  CWaitMessage* wait = GetWaitMessage();
  if (wait) {
    wait->Show();
    wait->SetText(ModuleTranslate(L"Das Rodevuze wird berechnet.\nBitte warten..."));
    wait->SetProzent(30);
  }
  const int recalculate = c.alwaysRecalcMat;
  c.alwaysRecalcMat = 1;
  LowerState(c);
  CalculateDrainageNetwork();
  UpdateDrawingReports(kCalculationReports);
  c.alwaysRecalcMat = recalculate;
  if (wait) wait->Hide();
  if (network.getReports()->hasErrors()) Info(L"Es sind Fehler bei der Berechnung aufgetreten. Bitte prüfen!");
}

// The print command's material determination; new reports are said.
void DetermineMaterialForPrint(vxNetContainer& network) {
  CWaitMessage* wait = GetWaitMessage();
  if (wait) {
    wait->Show();
    wait->SetText(ModuleTranslate(L"Material wird ermittelt.\nBitte warten..."));
    wait->SetProzent(0);
  }
  const INT_PTR before = network.getReports()->GetCount();
  ErmittleMaterial(network);
  if (wait) wait->Hide();
  if (network.getReports()->GetCount() > before) Info(L"Es sind Reports aufgetreten. Bitte prüfen!");
}

}  // namespace

void RunNetPrint(CWnd* parent) {
  C12056Config* c = GetAwConfig();
  if (!c) return;
  vxNetContainer* network = GetNetContainer();
  if (!network || c->netState <= 0) {
    ShowModuleMessageBox(
        ModuleTranslate(L"Netz ist noch nicht korrekt erfasst!\nEs werden daher nicht alle Druckthemen angeboten") +
            L".",
        MB_OK | MB_ICONINFORMATION);
  } else if (c->netState == 1) {
    if (Ask(L"Das Rodevuze ist noch nicht gerechnet.\nSoll es jetzt gerechnet werden?"))
      CalculateForPrint(*c, *network);
  } else if (c->netState == 2) {
    if (Ask(L"Wenn Material ausgegeben werden soll, muss dieses vorher ermittelt werden.\nSoll die "
            L"Materialermittlung jetzt gestartet werden?"))
      DetermineMaterialForPrint(*network);
  }
  CDrawingInteractionGuard guard(parent);
  vxNetAnlage* current = network ? network->getCurrentAnlage() : nullptr;
  if (network) network->setCurrentAnlage(nullptr);
  CNetPrintDialog dialog(Owner(parent));
  dialog.m_openExportFile = 1;
  dialog.m_installationChoice = true;
  dialog.m_projectEntry = true;
  dialog.DoModal();
  if (network && current) network->setCurrentAnlage(current);
}

void RunParameterCopy(bool copy, int forceAll, const wchar_t* word) {
  C12056Config* c = GetAwConfig();
  if (!c) return;
  c->loadParameterOptions();
  if (forceAll >= 0) c->parameterAll = forceAll;
  static_cast<void>(word);
  const AwParameterOptions options{c->parameterAll, c->parameterCopy, c->parameterCopy2};
  const int changed = copy ? CopyBauteilParameter(options) : ResetBauteilParameter(options);
  // The components' records changed: the network is captured again.
  if (changed > 0) c->netState = 0;
}

bool StartFixingModule(const CString& first, const CString& second) {
  using Entry = int (*)(const wchar_t*, const wchar_t*);
  HMODULE library = FixingModuleHandle();
  if (!library) return false;
  auto entry = reinterpret_cast<Entry>(::GetProcAddress(library, "startBefestModuleFunc"));
  if (!entry) return false;
  entry(first.GetString(), second.GetString());
  return true;
}

void RunFixingModule() {
  if (!StartFixingModule(L"Abwasser", L"Rodevuzebefestigung")) Info(L"Befestigungs-Modul konnte nicht geladen werden!");
}

int RunConfiguration(CWnd* parent) { return OpenAwConfiguration(parent); }

int RunCalculationDialog(CWnd* parent) {
  LastAwResultsWrite() = AwResultsWrite();
  if (!PrepareNetworkForCalculation()) return 0;
  CADWrapper* cad = Cad();
  const C12056Config* c = GetAwConfig();
  if (!cad || !c || !GetNetContainer() || c->netState < 2) return 0;
  // The host without editor does what the dialog's OK does; the others show the dialog.
  if (cad->getHostKind() != HostKind::Editorless) {
    const INT_PTR result = RunAwCalculationDialog(parent);
    if (result != IDOK) return result == IDCANCEL ? 0 : static_cast<int>(result);
  }
  CString failed;
  const bool written = WriteAwResultsToDrawing(&failed);
  LastAwResultsWrite() = AwResultsWrite{written ? 1 : 0, failed};
  cad->updateDisplay();
  return written ? 1 : 0;
}

int RunLabelling(CWnd* parent) { return RunAwLabelling(parent); }

// ---- the exported entries

// The command word; 1 when a word matched and its handler ran.
// The command table's words in its order (the host's menus and command line offer them); null
// past the end.
extern "C" __attribute__((visibility("default"))) const wchar_t* commandWord(int index) {
  return CommandWordAt(kCommands, index);
}

extern "C" __attribute__((visibility("default"))) int startCommand(const wchar_t* word) {
  if (!word || !*word || !Cad()) return 0;
  return RunGuardedCommand(
      word,
      [word] {
        if (!InitializeModule(true)) return 0;
        TakeOverRecaptureRequest();
        const Command* command = FindCommand(word);
        if (!command) return 0;
        RunHandler(*command);
        return 1;
      },
      [] { ResetAfterException(); }, Log);
}

extern "C" __attribute__((visibility("default"))) int _AwKonfig() {
  if (!InitializeModule(true)) return 0;
  return RunConfiguration(nullptr);
}

extern "C" __attribute__((visibility("default"))) void AbwasserModul() {}
