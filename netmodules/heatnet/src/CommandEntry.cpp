// The bridge's command entry of the heating and cooling module: one project transaction group
// per command, the one-time initialisation, the network kind, the re-capture request and the
// command table.

#include <afx/ui/driver.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/CommandGuard.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/NetModule.h>
#include <netframework/model/ComponentConnections.h>
#include <netframework/model/vxNetBauteilPool.h>
#include <netframework/FormattedText.h>

#include "heatnet/HeatModule.h"
#include "heatnet/HzCommands.h"
#include "heatnet/HzBauteileDialog.h"
#include "heatnet/HzComponentCommands.h"
#include "heatnet/HzKonfigDialog.h"
#include "heatnet/HzKonfiguration.h"
#include "heatnet/HzMainDialog.h"
#include "heatnet/HzModule.h"
#include "heatnet/HzParameterCommands.h"
#include "heatnet/HzPartnerCommands.h"
#include "heatnet/HzStraengeDialog.h"
#include "netmodel/HzCalculation.h"
#include "netmodel/HzEinbauartDlg.h"
#include "netmodel/HzGleichzeitigkeitDlg.h"

namespace {

constexpr int kHelpTopic = 460849152;  // 0x1B780000, the main dialog's help context

CADWrapper* Cad() { return CadInterface::Get(); }
CADWrapper::enModuletype Module() { return static_cast<CADWrapper::enModuletype>(GetNetModuleNumber()); }

void Log(const CString& line) { LogModuleLine(L"Rodevuze Heizung: ", line); }

enum Handler {
  kHelp,              // the help topic
  kCopy,              // copy or reset with the stored choice
  kCopyAll,           // ... with every component
  kCopySel,           // ... with the chosen components
  kReset,             // after an unexpected error
  kPartners,          // partner components linked by picks
  kFlowState,         // the flow direction of each connection of picked components
  kConnectionKeys,    // the key of each connection of picked components
  kTextOutHeating,    // capture, calculation and text export with the prefix "HZ"
  kTextOutCooling,    // ... with the prefix "KA"
  kEinbauart,         // the radiator connection-set assignment
  kCalculation,       // capture when needed, calculate, results back into the drawing
  kPrinting,          // the output dialog of the print entries
  kPipeTables,        // the pipe dimension tables
  kFluids,            // the global heat-transfer fluid
  kMatEntries,        // the pipe-material entries
  kPipeMaterial,      // pipe systems for selected pipes and their sections
  kMainDialog,        // the start window with one button per work area
  kClassify,          // block references through the block-name mapping
  kEditData,          // the property dialog of picked components
  kEditConnections,   // the connection-data dialog of picked components
  kConfiguration,     // the configuration dialog
  kComponents,        // the components dialog
  kStrands,           // the strands and storeys dialog
  kValves,            // the valve catalogue's selection
  kPumps,             // catalogue pumps assigned to selected radiators and pumps
  kLabelling,         // the label dialog
  kProductData,       // the manufacturer and catalogue dialog
  kApartmentStation,  // the simultaneity of apartment stations
};

struct Command {
  const wchar_t* word;
  Handler handler;
};

// In the order of comparison; the first equal word runs.
const Command kCommands[] = {
    {L"HEIZUNG", kMainDialog},
    {L"HEIZKONFIG", kConfiguration},
    {L"HEIZMATEINTRAEGE", kMatEntries},
    {L"HEIZPIPETAB", kPipeTables},
    {L"HEIZMEDIUM", kFluids},
    {L"HEIZVENTILE", kValves},
    {L"HEIZBERECHNUNG", kCalculation},
    {L"HEIZBESCHRIFTUNG", kLabelling},
    {L"HEIZDRUCKEN", kPrinting},
    {L"HEIZPUMPEN", kPumps},
    {L"HEIZSTATION", kApartmentStation},
    {L"HEIZBAUTEILE", kComponents},
    {L"HEIZSTRAENGE", kStrands},
    {L"HEIZPRODUKTE", kProductData},
    {L"HEIZEINBAUART", kEinbauart},
    {L"HEIZHILFE", kHelp},
    {L"HEIZBAKLASSIFIZIEREN", kClassify},
    {L"HEIZBADEFINIEREN", kPipeMaterial},
    {L"HEIZBAMATERIAL", kPipeMaterial},
    {L"HEIZBAEDIT", kEditData},
    {L"HEIZBAANSCHLUESSE", kEditConnections},
    {L"HEIZBACOPY", kCopy},
    {L"HEIZBARESET", kCopy},
    {L"HEIZBACOPYALL", kCopyAll},
    {L"HEIZBACOPYSEL", kCopySel},
    {L"HEIZBARESETALL", kCopyAll},
    {L"HEIZBARESETSEL", kCopySel},
    {L"_UNITTEST_TEXTOUT_HT", kTextOutHeating},
    {L"_UNITTEST_TEXTOUT_CO", kTextOutCooling},
    {L"doAppExceptionHandling", kReset},
    {L"HEIZBAZUWEISEN", kPartners},
    {L"SHOWFLOWSTATE", kFlowState},
    {L"SHOWANSCHLUSSKEY", kConnectionKeys},
};

// Copy and reset read the stored choice of the network kind first; the ALL and SEL words set
// the all-components field.
void CopyOrReset(const wchar_t* word, int forceAll) {
  if (CHzKonfiguration* c = GetHzKonfiguration()) {
    const bool cooling = GetHzNetKind() == 1;
    Cad()->getIntVariable(Module(), cooling ? L"KA_BTPARAMETER_ALL" : L"HZ_BTPARAMETER_ALL", c->parameterCopy.all, 1);
    Cad()->getIntVariable(Module(), cooling ? L"KA_BTPARAMETER_COPYPAR" : L"HZ_BTPARAMETER_COPYPAR",
                          c->parameterCopy.copyData, 1);
    Cad()->getIntVariable(Module(), cooling ? L"KA_BTPARAMETER_COPYPAR2" : L"HZ_BTPARAMETER_COPYPAR2",
                          c->parameterCopy.copyLengths, 1);
    if (forceAll >= 0) c->parameterCopy.all = forceAll;
    if (CString(word).Left(11).CompareNoCase(L"HEIZBARESET") == 0)
      ResetHzComponentParameters(c->parameterCopy);
    else
      CopyHzComponentParameters(c->parameterCopy);
  }
}

// The pool's components once a network is captured, else none.
void ShowConnections(int mode) {
  CArray<vxNetBauteil*, vxNetBauteil*> components;
  const CHzKonfiguration* c = GetHzKonfiguration();
  if (vxNetBauteilPool* pool = ModuleComponentPool(); pool && c && c->netState > 0)
    components.Append(pool->getBauteile());
  ShowComponentConnections(components, mode);
}

void RunHandler(const Command& command, CWnd* parent) {
  switch (command.handler) {
    case kHelp: Cad()->openHelpTopic(kHelpTopic); break;
    case kCopy: CopyOrReset(command.word, -1); break;
    case kCopyAll: CopyOrReset(command.word, 1); break;
    case kCopySel: CopyOrReset(command.word, 0); break;
    case kReset: ResetHzAfterException(); break;
    case kPartners: LinkPartnerComponents(); break;
    case kFlowState: ShowConnections(1); break;
    case kConnectionKeys: ShowConnections(0); break;
    case kTextOutHeating: RunHzTextOutput(L"HZ"); break;
    case kTextOutCooling: RunHzTextOutput(L"KA"); break;
    case kEinbauart: RunHzEinbauartDialog(parent); break;
    case kApartmentStation: RunHzApartmentStation(parent); break;
    case kCalculation: RunHzCalculation(parent); break;
    case kPrinting: RunHzPrinting(parent); break;
    case kPipeTables: RunHzPipeTables(parent); break;
    case kFluids: RunHzFluids(parent); break;
    case kMatEntries: RunHzMaterialEntries(parent); break;
    case kPipeMaterial: AssignHzPipeMaterial(parent); break;
    case kMainDialog: RunHzMainDialog(); break;
    case kClassify: ClassifyHzComponents(parent); break;
    case kEditData: EditHzComponentData(parent); break;
    case kEditConnections: EditHzConnectionData(parent); break;
    case kConfiguration: RunHzConfiguration(parent); break;
    case kComponents: RunHzComponents(parent); break;
    case kStrands: RunHzStrandNaming(parent); break;
    case kValves: RunHzValves(parent); break;
    case kPumps: RunHzPumpAssignment(parent); break;
    case kLabelling: RunHzLabelling(parent); break;
    case kProductData: RunHzProductData(parent); break;
  }
}

const Command* FindCommand(const wchar_t* word) { return FindCommandWord(kCommands, word); }

// "c" in any case chooses cooling; a change of kind reloads the project data.
void ChooseNetKind(const wchar_t* kind) {
  const int chosen = kind && CString(kind).CompareNoCase(L"c") == 0 ? 1 : 0;
  if (chosen == GetHzNetKind()) return;
  SetHzNetKind(chosen);
  ReloadHzProjectData(L"");
}

void TakeOverRecaptureRequest() {
  const wchar_t* name = GetHzNetKind() == 1 ? L"KA_NEUERFASSEN" : L"HZ_NEUERFASSEN";
  if (!TakeRecaptureRequest(Module(), name)) return;
  if (CHzKonfiguration* c = GetHzKonfiguration()) c->netState = 0;
}

}  // namespace

void RunHzWorkArea(const wchar_t* word, CWnd* parent) {
  if (const Command* command = FindCommand(word)) RunHandler(*command, parent);
}

// The command word and the network kind ("c" cooling, anything else heating). 1 when a word
// matched and its handler ran.
// The command table's words in its order (the host's menus and command line offer them); null
// past the end.
extern "C" __attribute__((visibility("default"))) const wchar_t* commandWord(int index) {
  return CommandWordAt(kCommands, index);
}

extern "C" __attribute__((visibility("default"))) int startCommand(const wchar_t* word, const wchar_t* kind) {
  if (!word || !*word || !Cad()) return 0;
  return RunGuardedCommand(
      word,
      [word, kind] {
        if (!InitializeModule(true)) return 0;
        ChooseNetKind(kind);
        TakeOverRecaptureRequest();
        const Command* command = FindCommand(word);
        if (!command) return 0;
        RunHandler(*command, nullptr);
        return 1;
      },
      [] {}, Log);
}
