// The module's command entry: one project transaction group per command,
// the one-time initialisation, the re-capture request and the command table.
#include <cwchar>

#include <afx/ui/driver.h>
#include <corebase/WaitMessage.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/CommandGuard.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/model/ComponentConnections.h>
#include <netframework/model/vxNetBauteilPool.h>

#include "ModuleText.h"
#include "netmodel/DoseDlg.h"
#include "netmodel/vxNetIterator.h"
#include "potablenet/BauteilCommands.h"
#include "potablenet/C1988Config.h"
#include "potablenet/PipeSystems.h"
#include "potablenet/CommandEntry.h"
#include <netframework/NetApplication.h>
#include "potablenet/PotableModule.h"
#include "sizing/KdNetTrinkw.h"
#include "sizing/ModuleDialogs.h"
#include "commands/ModuleCommands.h"

namespace {

constexpr CADWrapper::enModuletype kTW = CADWrapper::MODULE_TRINKWASSER;
constexpr int kHelpTopic = 0x1F6F0000;  // topic of the module's help

CADWrapper* Cad() { return CadInterface::Get(); }

// Copy and reset of component data: the stored flags, with the forced
// all-components flag (in memory only) of the ALL and SEL words.
void CopyOrReset(bool copy, int forceAll) {
  C1988Config* c = GetModuleSettings();
  if (!c) return;
  c->parameterCopy.load();
  if (forceAll >= 0) c->parameterCopy.allComponents = forceAll;
  if (copy)
    CopyBauteilDataFromOrigin(c->parameterCopy);
  else
    ResetBauteilData(c->parameterCopy);
}

enum Handler {
  kMain,             // the main dialog
  kConfig,           // the configuration
  kRoomBook,         // the room book
  kPipeTables,       // the pipe dimension tables
  kValves,           // the valve catalogue
  kCalculation,      // capture and the calculation dialog
  kPrint,            // the print dialog
  kPumps,            // circulation pumps from the catalogue
  kComponents,       // the component tools dialog
  kUsageUnits,       // the usage units
  kProducts,         // the product data
  kInsulation,       // the insulation tables
  kMaterialEntries,  // the pipe-material entries
  kLabelling,        // the labels of the captured network
  kHelp,             // the help topic
  kClassify,         // block classification
  kPipeSystems,      // pipe systems of picked pipes
  kEdit,             // the data of a picked component
  kConnections,      // the connections of a picked component
  kCopy,             // copy with the stored flags
  kCopyAll,          // ... with every component
  kCopySel,          // ... with the chosen components
  kResetData,        // reset with the stored flags
  kResetDataAll,     // ... of every component
  kResetDataSel,     // ... of the chosen components
  kReset,            // after an unexpected error
  kFlowState,        // the flow direction of each connection of picked components
  kConnectionKeys,   // the key of each connection of picked components
  kEinbauart,        // the installation types of wall plates
  kUnitTestText,     // capture, calculation and text export of the results
};

struct Command {
  const wchar_t* word;
  Handler handler;
};

// In the order of comparison; the first equal word runs.
const Command kCommands[] = {
    {L"1988", kMain},
    {L"1988KONFIG", kConfig},
    {L"1988UMGEBUNG", kRoomBook},
    {L"1988PIPETAB", kPipeTables},
    {L"1988VENTILE", kValves},
    {L"1988BERECHNUNG", kCalculation},
    {L"1988BESCHRIFTUNG", kLabelling},
    {L"1988DRUCKEN", kPrint},
    {L"1988ZPUMPEN", kPumps},
    {L"1988BAUTEILE", kComponents},
    {L"1988NUTZEINH", kUsageUnits},
    {L"1988PRODUKTE", kProducts},
    {L"1988EINBAUART", kEinbauart},
    {L"1988ISOTAB", kInsulation},
    {L"1988MATEINTRAEGE", kMaterialEntries},
    {L"1988HILFE", kHelp},
    {L"1988BAKLASSIFIZIEREN", kClassify},
    {L"1988BADEFINIEREN", kPipeSystems},
    {L"1988BAMATERIAL", kPipeSystems},
    {L"1988BAEDIT", kEdit},
    {L"1988BAANSCHLUESSE", kConnections},
    {L"1988BACOPY", kCopy},
    {L"1988BARESET", kResetData},
    {L"1988BACOPYALL", kCopyAll},
    {L"1988BACOPYSEL", kCopySel},
    {L"1988BARESETALL", kResetDataAll},
    {L"1988BARESETSEL", kResetDataSel},
    {L"_UNITTEST_TEXTOUT_PW", kUnitTestText},
    {L"doAppExceptionHandling", kReset},
    {L"SHOWFLOWSTATE", kFlowState},
    {L"SHOWANSCHLUSSKEY", kConnectionKeys},
};

// The components of the captured network go to the display; before a
// capture the array stays empty.
void ShowConnections(int mode) {
  CArray<vxNetBauteil*, vxNetBauteil*> components;
  const C1988Config* c = GetModuleSettings();
  if (vxNetBauteilPool* pool = ModuleComponentPool(); pool && c && c->networkState > 0) {
    vxNetBauteilIterator it(pool);
    for (vxNetBauteil* b = it.first(); b; b = it.next()) components.Add(b);
  }
  ShowComponentConnections(components, mode);
}

void RunHandler(const Command& command) {
  switch (command.handler) {
    case kMain: ShowModuleMainDialog(nullptr); break;
    case kConfig: RunConfigDialog(nullptr); break;
    case kRoomBook: RunUmgebungDialog(nullptr); break;
    case kPipeTables: RunPipeTableDialog(nullptr); break;
    case kValves: RunValveCatalogue(nullptr); break;
    case kCalculation: RunCalculationCommand(nullptr); break;
    case kPrint: RunPrintDialog(nullptr); break;
    case kPumps: AssignCirculationPump(nullptr); break;
    case kComponents: RunBauteileDialog(nullptr); break;
    case kUsageUnits: RunUsageUnitsCommand(nullptr); break;
    case kProducts: RunProduktdatenDialog(nullptr); break;
    case kInsulation: RunIsoTabDialog(nullptr); break;
    case kMaterialEntries: RunMaterialEntriesDialog(nullptr); break;
    case kLabelling: RunLabellingCommand(nullptr); break;
    case kHelp: Cad()->openHelpTopic(kHelpTopic); break;
    case kClassify: ClassifyBlocks(nullptr); break;
    case kPipeSystems: DefinePipeSystems(nullptr); break;
    case kEdit: EditBauteilData(nullptr); break;
    case kConnections: EditBauteilConnections(nullptr); break;
    case kCopy: CopyOrReset(true, -1); break;
    case kCopyAll: CopyOrReset(true, 1); break;
    case kCopySel: CopyOrReset(true, 0); break;
    case kResetData: CopyOrReset(false, -1); break;
    case kResetDataAll: CopyOrReset(false, 1); break;
    case kResetDataSel: CopyOrReset(false, 0); break;
    case kReset: ResetAfterException(); break;
    case kFlowState: ShowConnections(1); break;
    case kConnectionKeys: ShowConnections(0); break;
    case kEinbauart: RunEinbauartDialog(nullptr); break;
    case kUnitTestText: RunUnitTestTextOutput(); break;
  }
}

const Command* FindCommand(const wchar_t* word) { return FindCommandWord(kCommands, word); }

// A pending re-capture request drops the captured network.
void TakeOverRecaptureRequest() {
  if (!TakeRecaptureRequest(kTW, L"TW_NEUERFASSEN")) return;
  if (C1988Config* c = GetModuleSettings()) c->networkState = 0;
}

}  // namespace

void ResetAfterException() {
  GetWaitMessage(GetNetApplication())->Hide();
  if (C1988Config* c = GetModuleSettings()) c->networkState = 0;
  Cad()->updateDisplay();
  RenewModuleNetwork();
}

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
        if (!InitializeModule(1)) return 0;
        TakeOverRecaptureRequest();
        const Command* command = FindCommand(word);
        if (!command) return 0;
        RunHandler(*command);
        return 1;
      },
      [] {}, ModuleLog);
}
