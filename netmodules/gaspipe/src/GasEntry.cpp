// The gas module's entry: edition profile and title, initialisation, release, and the bridge's
// command entry with its table of words.
#include "gaspipe/GasEntry.h"
#include "gaspipe/GasReports.h"

#include <mutex>
#include <thread>

#include <afx/ui/driver.h>
#include <corebase/DataTree.h>
#include <corebase/WaitMessage.h>
#include <namedreg/NamedRegistry.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/CommandGuard.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/NetApplication.h>
#include <netframework/NetModule.h>
#include <netframework/PrintThemes.h>
#include <netframework/RodeVuzeSystem.h>
#include <netframework/model/ComponentConnections.h>
#include <netframework/FormattedText.h>

#include "gaspipe/GasCalculation.h"
#include "gaspipe/GasCapture.h"
#include "gaspipe/GasCommands.h"
#include "gaspipe/GasDialogs.h"
#include "gaspipe/GasKonfigDialogs.h"
#include "gaspipe/GasMaterials.h"
#include "gaspipe/GasModule.h"
#include "gaspipe/GasPipeTables.h"
#include "netmodel/vxGasNetContainer.h"

namespace {

CADWrapper* Cad() { return CadInterface::Get(); }
constexpr CADWrapper::enModuletype kGas = CADWrapper::MODULE_GAS;
constexpr int kHelpTopic = 0x23540000;

struct EntryData {
  bool initialized = false;
  GasEditionProfile profile;
  CatalogEntryArray catalogues;
  CatalogEntry defaultCatalogue = UserCatalogEntry();
};

EntryData& Data() {
  static EntryData data;
  return data;
}

void Fill(GasEditionProfile& p, uint8_t catalogs, uint8_t languages, uint8_t visualise, uint8_t layers3d,
          const wchar_t* edition, const wchar_t* calc) {
  p.flagCatalogs = catalogs;
  p.flagLanguages = languages;
  p.flagVisualise = visualise;
  p.flag3dLayers = layers3d;
  p.editionKey = edition;
  p.calcKey = calc;
}

bool OnDocumentInitialised(const wchar_t* document) {
  return document && GetNetApplication()->activateDrawing(document, kGas);
}

bool OnDocumentClosed(const wchar_t* document) {
  if (document) GetNetApplication()->closeDrawing(document, kGas);
  return true;
}

void Log(const CString& line) { LogModuleLine(L"Rodevuze Gas: ", line); }

// The thread that loaded the library: the host's user-interface thread.
const std::thread::id g_loadThread = std::this_thread::get_id();

// A worker (the module object's initialisation in the background) shows no window: it logs.
void Message(const CString& text, UINT type) {
  if (std::this_thread::get_id() != g_loadThread) {
    Log(text);
    return;
  }
  ShowModuleMessageBox(text, type);
}

// Two initialisations never run at once: a caller waits for one that is running.
std::mutex& InitializationLock() {
  static std::mutex lock;
  return lock;
}

}  // namespace

// ---- edition profile and title

void GasEditionProfile::setStandard() { Fill(*this, 1, 1, 1, 1, L"VEXARO", L"RN_USER"); }
void GasEditionProfile::setHarnek() { Fill(*this, 0, 1, 1, 1, L"HARNEK", L"HARNEK_BER"); }
void GasEditionProfile::setBrendal() { Fill(*this, 1, 1, 1, 1, L"BRENDAL", L"BRND_BER"); }
void GasEditionProfile::setKaldr() { Fill(*this, 0, 1, 1, 0, L"KALDR", L"KALDR_BER"); }

GasEditionProfile& GetGasEditionProfile() { return Data().profile; }

bool SelectGasEditionProfile(const CString& edition) {
  struct Group {
    const wchar_t* names[3];
    void (GasEditionProfile::*set)();
  };
  static const Group kGroups[] = {
      {{L"VexaroKD", L"VexaroMX", L"VexaroTQ"}, &GasEditionProfile::setStandard},
      {{L"Dremlo", L"DremloRidazo", nullptr}, &GasEditionProfile::setHarnek},
      {{L"KALCAD", L"KALCADInt", nullptr}, &GasEditionProfile::setKaldr},
      {{L"Calvero", L"CalveroNova", nullptr}, &GasEditionProfile::setBrendal},
  };
  GasEditionProfile& p = GetGasEditionProfile();
  for (const Group& g : kGroups)
    for (const wchar_t* name : g.names)
      if (name && edition == name) {
        (p.*g.set)();
        return true;
      }
  p.setStandard();
  return false;
}

CString GetModuleTitle() {
  CString title;
  if (namedreg::GetNamedString(L"FTR_PRODUKTNAME_GAS", title) && !title.IsEmpty()) return title;
  const CString name = ModuleTranslate(L"Vadarurazov");
  CString format = namedreg::GetNamedString(L"FTR_MODULENAME_FORMATSTR", L"Vexaro %s");
  const int at = format.Find(L"%s");
  if (at < 0 || format.Find(L"%s", at + 2) >= 0) return name;
  return format.Left(at) + name + format.Mid(at + 2);
}

// ---- initialisation and release

bool IsGasModuleInitialized() { return Data().initialized; }
const CatalogEntryArray& GetGasCatalogEntries() { return Data().catalogues; }

CString GetGasCatalogueFolder(const CString& id) {
  const CatalogEntryArray& list = Data().catalogues;
  for (INT_PTR i = 0; i < list.GetSize(); ++i)
    if (list[i].id == id) return list[i].folder;
  return id == UserCatalogEntry().id ? UserCatalogEntry().folder : CString();
}

bool InitializeModule(bool progress) {
  std::lock_guard<std::mutex> lock(InitializationLock());
  EntryData& d = Data();
  if (d.initialized) return true;
  CADWrapper* cad = Cad();
  if (!cad) return false;
  const CString edition = cad->getTqmVersion();
  if (!SelectGasEditionProfile(edition)) Log(L"unbekannte Version " + edition + L", Standardprofil");
  GetNetModuleState().identity.title = GetModuleTitle();
  StartGasModule();
  cad->setDocumentCallbacks(OnDocumentInitialised, OnDocumentClosed);
  vxGasNetContainer* container = GetGasNetContainer();
  if (!container) {
    Message(L"Unknown error: Document is not available!", MB_OK | MB_ICONERROR);
    return false;
  }
  CWaitMessage* wait = progress && std::this_thread::get_id() == g_loadThread ? GetWaitMessage(nullptr) : nullptr;
  if (wait) wait->Show(ModuleTranslate(L"Herstellerdaten werden initialisiert..."), 0);
  if (!BuildCatalogList(L"Gas", L"RS_GAS", CatalogEdition{d.profile.calcKey, d.profile.flagCatalogs != 0}, d.catalogues,
                        d.defaultCatalogue)) {
    if (wait) wait->Hide();
    Message(ModuleTranslate(L"Es konnten keine Materialmanagement-Dateien (*.MMD) geladen werden !\n\nÜberprüfen "
                            L"Sie bitte die Installation."),
            MB_OK | MB_ICONINFORMATION);
    d.catalogues.RemoveAll();
    return false;
  }
  if (container->catalogueKey().IsEmpty()) {
    container->catalogueKey() = d.defaultCatalogue.id;
    container->catalogueText() = d.defaultCatalogue.name;
    container->catalogueFolder() = d.defaultCatalogue.folder;
  }
  if (wait) wait->SetProzent(60);
  if (container->catalogueFolder().IsEmpty())
    container->catalogueFolder() = GetGasCatalogueFolder(container->catalogueKey());
  container->loadPipeTables();
  container->resolveDefaultTables();
  d.initialized = true;
  // The print themes once per process, at the end of the first successful initialisation.
  static bool themesRegistered = false;
  if (!themesRegistered) {
    RegisterGasPrintThemes();
    themesRegistered = true;
  }
  if (wait) {
    wait->SetProzent(80);
    wait->SetProzent(100);
    wait->Hide();
  }
  return true;
}

bool ReleaseModule() {
  EntryData& d = Data();
  d.catalogues.RemoveAll();
  d.defaultCatalogue = UserCatalogEntry();
  ReleaseRodeVuzeSystem(nullptr);
  d.initialized = false;
  return true;
}

void ResetGasAfterException() {
  GetWaitMessage(nullptr)->Hide();
  if (vxGasNetContainer* c = GetGasNetContainer()) {
    c->clear();
    c->setCalculated(false);
  }
}

// ---- the command entry

namespace {

enum Handler {
  kHelp,            // the help topic
  kTextOut,         // capture, calculation and text export
  kReset,           // after an unexpected error
  kCopy,            // copy with the stored options
  kCopyAll,         // ... for the whole drawing
  kCopySel,         // ... for the chosen components
  kResetData,       // reset with the stored options
  kResetDataAll,    // ... for the whole drawing
  kResetDataSel,    // ... for the chosen components
  kMain,            // the main dialog
  kPrint,           // the output
  kComponentList,   // the component list
  kProducts,        // the manufacturer
  kClassify,        // classification of picked blocks
  kDefine,          // pipe systems of picked pipes
  kEdit,            // the data of a picked component
  kConsumerSets,    // the consumer article sets of the catalogue
  kConnectionKeys,  // the key of each connection
  kFlowState,       // the flow direction of each connection
  kAccessories,     // the installation's accessories
  kCalculate,       // capture when needed, then the calculation
  kLabel,           // the label dialog
  kColors,          // the colour display of results
  kStrands,         // the strand settings
  kConfig,          // the configuration dialog
  kPipeTables,      // the pipe tables
};

struct Command {
  const wchar_t* word;
  Handler handler;
};

// In the order of comparison; the first equal word runs.
const Command kCommands[] = {
    {L"GAS", kMain},
    {L"VADARURAZOVKONFIG", kConfig},
    {L"VADARURAZOVTABELLEN", kPipeTables},
    {L"DOZORURAZORIVODIZEROZ", kCalculate},
    {L"RUVAZIZAZEZORERADOVOVUV", kLabel},
    {L"VADARURAZOVDRUCKEN", kPrint},
    {L"RAZUDEDEROREZUDODIV", kComponentList},
    {L"VADARURAZOVSTRAENGE", kStrands},
    {L"VADARURAZOVPRODUKTE", kProducts},
    {L"VADARURAZOVCOLORS", kColors},
    {L"VADARURAZOVHILFE", kHelp},
    {L"_UNITTEST_TEXTOUT_GS", kTextOut},
    {L"doAppExceptionHandling", kReset},
    {L"GASBAKLASSIFIZIEREN", kClassify},
    {L"GASBADEFINIEREN", kDefine},
    {L"GASBAMATERIAL", kDefine},
    {L"GASBAEDIT", kEdit},
    {L"GASBACOPY", kCopy},
    {L"GASBARESET", kResetData},
    {L"GASBACOPYALL", kCopyAll},
    {L"GASBACOPYSEL", kCopySel},
    {L"GASBARESETALL", kResetDataAll},
    {L"GASBARESETSEL", kResetDataSel},
    {L"SHOWANSCHLUSSKEY", kConnectionKeys},
    {L"SHOWFLOWSTATE", kFlowState},
    {L"SHOWANLAGENMATERIAL", kAccessories},
    {L"SHOWVERBRAUCHERMAT", kConsumerSets},
};

void ShowConnections(int mode) {
  CArray<vxNetBauteil*, vxNetBauteil*> components;
  const vxGasNetContainer* c = GetGasNetContainer();
  if (c->getNetState() > 5) components.Append(c->getBauteile());
  ShowComponentConnections(components, mode);
}

void ShowAccessories() {
  const vxGasNetContainer* c = GetGasNetContainer();
  if (c->getNetState() <= 5) {
    ShowModuleMessageBox(ModuleTranslate(L"Rodevuze muss vorher erfasst werden!"), MB_OK | MB_ICONINFORMATION);
    return;
  }
  const vxNetAnlage* installation = c->getCurrentAnlage();
  if (!installation) {
    ShowModuleMessageBox(ModuleTranslate(L"Keine Anlage erfasst!"), MB_OK | MB_ICONINFORMATION);
    return;
  }
  CNode node(L"ANLAGENZUBEHOER");
  node.AddLeaf(L"VERSION", L"1");
  CString text;
  node.WriteToString(text);
  ShowModuleMessageBox(ModuleTranslate(L"Bezeichnung der Anlage:\n") + installation->getDisplayName() + L"\n\n" + text,
                       MB_OK | MB_ICONINFORMATION);
}

// Capture and calculation, then the materials and the text export of every print theme beside the
// drawing ("<drawing>_GAS_<language>_CS_<version>.txt"); the file is named in the batch log.
void RunTextOutput() {
  vxGasNetContainer* c = GetGasNetContainer();
  c->setNetState(1);
  if (CaptureGasNetwork() && c->calculate() >= 10) {
    DetermineAllGasMaterials();
    const CString file = ExportAsTextFile(L"GAS");
    AfxBatchLog(file.IsEmpty() ? ModuleTranslate(L"Textdatei-Export: keine Ausgabe")
                               : ModuleTranslate(L"Textdatei-Export:") + L" " + file);
  }
  c->setNetState(1);
}

void RunHandler(const Command& command) {
  switch (command.handler) {
    case kHelp: Cad()->openHelpTopic(kHelpTopic); break;
    case kTextOut: RunTextOutput(); break;
    case kReset: ResetGasAfterException(); break;
    case kCopy: StartGasCopy(-1); break;
    case kCopyAll: StartGasCopy(1); break;
    case kCopySel: StartGasCopy(0); break;
    case kResetData: StartGasReset(-1); break;
    case kResetDataAll: StartGasReset(1); break;
    case kResetDataSel: StartGasReset(0); break;
    case kMain: RunGasMainDialog(); break;
    case kPrint: RunGasPrintCommand(nullptr); break;
    case kComponentList: RunGasComponentListCommand(nullptr); break;
    case kProducts: RunGasProductsCommand(nullptr); break;
    case kClassify: ClassifyGasComponents(nullptr); break;
    case kDefine: DefineGasPipeSystem(nullptr); break;
    case kEdit: EditGasComponent(nullptr); break;
    case kConsumerSets: RunGasConsumerSetsCommand(nullptr); break;
    case kConnectionKeys: ShowConnections(0); break;
    case kFlowState: ShowConnections(1); break;
    case kAccessories: ShowAccessories(); break;
    case kCalculate: RunGasCalculationCommand(nullptr); break;
    case kLabel: RunGasLabellingCommand(nullptr); break;
    case kColors: RunGasColorCommand(nullptr); break;
    case kStrands: RunGasStrandDataCommand(nullptr); break;
    case kConfig: RunGasConfigurationCommand(nullptr); break;
    case kPipeTables: RunGasPipeTableCommand(nullptr); break;
  }
}

const Command* FindCommand(const wchar_t* word) { return FindCommandWord(kCommands, word); }

void TakeOverRecaptureRequest() {
  if (!TakeRecaptureRequest(kGas, L"GAS_NEUERFASSEN")) return;
  if (vxGasNetContainer* c = GetGasNetContainer()) c->setNetState(1);
}

}  // namespace

// The command word; 1 when a word matched and its handler ran.
// The command table's words in its order (the host's menus and command line offer them); null
// past the end.
extern "C" __attribute__((visibility("default"))) const wchar_t* commandWord(int index) {
  return CommandWordAt(kCommands, index);
}

extern "C" __attribute__((visibility("default"))) int startCommand(const wchar_t* word, const wchar_t*) {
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
      [] { ResetGasAfterException(); }, Log);
}
