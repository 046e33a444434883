// The gas module's entry in the real host: command words, initialisation, the re-capture request,
// a failing handler, the module object, the calculation settings with their string, the settings
// kept in the drawing, and the pipe tables of the neutral gas catalogue.
#include <clocale>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <afx/textfile.h>
#include <afx/ui/controls.h>
#include <corebase/HelpManager.h>
#include <corebase/VexaroVarsMgr.h>
#include <namedreg/NamedRegistry.h>
#include <netframework/NetModule.h>
#include <netframework/NetPrintDialog.h>
#include <netframework/PrintThemes.h>
#include <netframework/ProjectTransaction.h>
#include <netframework/vxDbXDataFiler.h>
#include <netframework/vxReportUtil.h>
#include <PipeTab/DimTab.h>

#include "ShellOutput.h"
#include "ForwardingCadWrapper.h"
#include "GasHostFixture.h"
#include "afx/ui/driver.h"
#include "gaspipe/GasEntry.h"
#include "gaspipe/GasKonfigDialogs.h"
#include "gaspipe/GasArtDlg.h"
#include "gaspipe/GasMainDialogs.h"
#include "gaspipe/GasModule.h"
#include "gaspipe/GasSettings.h"
#include "gaspipe/KdNetGas.h"
#include "netmodel/GasEinstellungen.h"
#include "netmodel/vxGasNetContainer.h"
#include "netmodel/vxNetClassRegistry.h"
#include "netmodel/vxNetRohr.h"
#include "netmodel/vxGasTeilstrecke.h"
#include "netmodel/vxNetBauteilGasExt.h"
#include "netmodel/vxGasArmaturen.h"
#include "netmodel/vxGasBauteile.h"

// A main shut-off device as the tests make it: an inlet that keeps its supply pressure in its
// component record.
class TestHaeDevice : public vxNetEingang, public GasSupplyPressureHolder {
  DECLARE_DYNCREATE(TestHaeDevice)

 public:
  void setSupplyPressure(double pascal) override { pressure = pascal; }
  double pressure = 0.0;

 protected:
  bool readOwnBauteilValues(vxDbXDataFiler& filer) override {
    return vxNetEingang::readOwnBauteilValues(filer) && filer.readDouble(pressure);
  }
  bool writeOwnBauteilValues(vxDbXDataFiler& filer) override {
    return vxNetEingang::writeOwnBauteilValues(filer) && filer.writeDouble(pressure);
  }
};
IMPLEMENT_DYNCREATE(TestHaeDevice, vxNetEingang)

// A pipe with pipe-system data, as the gas pipe class will be.
class TestGasPipe : public vxNetRohr, public vxNetBauteilGasExt {};

namespace {

constexpr CADWrapper::enModuletype kGas = CADWrapper::MODULE_GAS;

// The host with the few answers a test gives itself: no document callback, no gas catalogue,
// known layer names.
class ScriptedHost : public ForwardingCadWrapper {
 public:
  using ForwardingCadWrapper::ForwardingCadWrapper;
  void setDocumentCallbacks(CADWrapper::DocumentCallback a, CADWrapper::DocumentCallback b) override {
    if (documents) ForwardingCadWrapper::setDocumentCallbacks(a, b);
  }
  void getCatalogList(CatalogList& list, const wchar_t* kind, bool all, const wchar_t* key) override {
    if (catalogues) ForwardingCadWrapper::getCatalogList(list, kind, all, key);
  }
  bool getNetworkLayerNames(int set, CStringList& names, bool clear) override {
    if (clear) names.RemoveAll();
    names.AddTail(set == 13 ? L"GAS_ROHR" : L"GAS_SYMBOL");
    return true;
  }
  bool getTextLayerNames(int, CStringList& names, bool clear) override {
    if (clear) names.RemoveAll();
    names.AddTail(L"GAS_TEXT");
    return true;
  }
  int getHostType() override { return hostKind; }
  bool documents = true;
  bool catalogues = true;
  int hostKind = 1;
};

// The scripted host as the process's CAD wrapper while it lives.
class HostScope {
 public:
  HostScope() : host(CadInterface::Get()), m_real(CadInterface::Get()) { CadInterface::Set(&host); }
  ~HostScope() { CadInterface::Set(m_real); }
  HostScope(const HostScope&) = delete;
  HostScope& operator=(const HostScope&) = delete;
  ScriptedHost host;

 private:
  CADWrapper* m_real;
};

class GasEntry : public GasHostFixture {
 protected:
  void SetUp() override {
    ReleaseModule();
    m_driverScope = std::make_unique<CUserInteractionDriverScope>(driver);
    AfxSetBatchLogSink([this](const CString& line) { log.push_back(line); });
    GasHostFixture::SetUp();
    if (HasFatalFailure()) return;
    auto module = ::GetModuleHandle(L"gaspipe_100x32.dll");
    ASSERT_NE(module, nullptr);
    start = reinterpret_cast<int (*)(const wchar_t*, const wchar_t*)>(::GetProcAddress(module, "startCommand"));
    ASSERT_NE(start, nullptr);
  }
  void TearDown() override {
    ReleaseModule();
    GetNetApplication()->deleteContainers();
    GasHostFixture::TearDown();
    AfxSetBatchLogSink(nullptr);
    m_driverScope.reset();
  }

  // Starts the module with the help word (no message).
  void initialise() { ASSERT_EQ(start(L"VADARURAZOVHILFE", nullptr), 1); }
  vxGasNetContainer& gas() {
    vxGasNetContainer* c = GetGasNetContainer();
    if (!c) throw std::runtime_error("no gas container");
    return *c;
  }
  int intVar(const wchar_t* name, int saveKind = 0) {
    int v = -999;
    return cad->getIntVariable(kGas, name, v, saveKind) ? v : -999;
  }
  CString textVar(const wchar_t* name, int saveKind) {
    CString v = L"<missing>";
    cad->getStringVariable(kGas, name, v, saveKind);
    return v;
  }
  bool logHas(const wchar_t* part) const {
    for (const CString& line : log)
      if (line.Find(part) >= 0) return true;
    return false;
  }

  int (*start)(const wchar_t*, const wchar_t*) = nullptr;
  CScriptedDriver driver;
  std::vector<CString> log;

 private:
  std::unique_ptr<CUserInteractionDriverScope> m_driverScope;
};

TEST_F(GasEntry, WordsCompareWithoutCaseAndInitialiseOnce) {
  EXPECT_EQ(start(nullptr, nullptr), 0);
  EXPECT_EQ(start(L"", nullptr), 0);
  EXPECT_FALSE(IsGasModuleInitialized());
  EXPECT_EQ(CProjectTransaction::groupDepth(), 0);
  const struct {
    const wchar_t* word;
    int answer;
  } cases[] = {{L"VADARURAZOVHILFE", 1},  {L"vadarurazovhilfe", 1},  {L"VadaruRazovHilfe", 1},
               {L" VADARURAZOVHILFE", 0}, {L"VADARURAZOVHILFE ", 0}, {L"HILFE", 0}};
  for (const auto& c : cases) {
    CHelpManager::instance()->ClearOpenedTopics();
    EXPECT_EQ(start(c.word, nullptr), c.answer) << CStringA(c.word).GetString();
    EXPECT_EQ(CHelpManager::instance()->GetOpenedTopics(),
              c.answer ? std::vector<UINT>{0x23540000u} : std::vector<UINT>{})
        << CStringA(c.word).GetString();
  }
  EXPECT_TRUE(IsGasModuleInitialized());
  // "gas", "Gas" and "GAS" reach the one handler of the main window, " GAS" none.
  for (const wchar_t* word : {L"gas", L"Gas", L"GAS"}) {
    driver.ExpectDialog(CMainDialog::IDD).Press(IDCANCEL);
    EXPECT_EQ(start(word, nullptr), 1);
  }
  EXPECT_EQ(start(L" GAS", nullptr), 0);
  // A second word initialises nothing again: the profile changed by hand stays.
  GetGasEditionProfile().editionKey = L"X";
  EXPECT_EQ(start(L"VADARURAZOVHILFE", nullptr), 1);
  EXPECT_EQ(GetGasEditionProfile().editionKey, CString(L"X"));
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
  // Messages carry the module title.
  EXPECT_EQ(GetNetModuleState().identity.title, CString(L"Vexaro Vadarurazov"));
}

TEST_F(GasEntry, EveryWordIsKnownAndDefinitionWordsShareAHandler) {
  initialise();
  // On the empty drawing each word reaches its handler: the dialog it opens, or its first
  // question or message (a selection or pick of the test host is cancelled).
  struct Case {
    const wchar_t* word;
    UINT dialog;
    int button;
    const wchar_t* message;
    int answer;
    bool cancelledPick = false;  // a pick or window selection first, cancelled
  } cases[] = {
      {L"GAS", CMainDialog::IDD, IDCANCEL, nullptr, 0},
      {L"VADARURAZOVDRUCKEN", CNetPrintDialog::IDD, IDCANCEL, L"wurde noch nicht erfasst!", IDOK},
      {L"RAZUDEDEROREZUDODIV", GasBauteileDlg::IDD, IDCANCEL, nullptr, 0},
      {L"VADARURAZOVPRODUKTE", GasHerstellerDlg::IDD, IDOK, nullptr, 0},
      {L"GASBACOPY", 0, 0, L"Folgende Daten werden kopiert:", IDNO},
      {L"GASBACOPYALL", 0, 0, L"Folgende Daten werden kopiert:", IDNO},
      {L"GASBARESET", 0, 0, L"Folgende Daten werden zurückgesetzt:", IDNO},
      {L"GASBARESETALL", 0, 0, L"Folgende Daten werden zurückgesetzt:", IDNO},
      {L"GASBARESETSEL", 0, 0, L"0 Bauteile von 0 gewählten Bauteilen wurden zurückgesetzt.", IDOK, true},
      {L"GASBADEFINIEREN", 0, 0, L"Für diesen Vorgang muss das Netz zunächst erfasst werden.", IDNO},
      {L"GASBAMATERIAL", 0, 0, L"Für diesen Vorgang muss das Netz zunächst erfasst werden.", IDNO},
      {L"GASBAKLASSIFIZIEREN", 0, 0, L"Keine Layer festgelegt.", IDOK},
      {L"GASBAEDIT", 0, 0, nullptr, 0, true},
      {L"GASBACOPYSEL", 0, 0, nullptr, 0, true},
      {L"SHOWVERBRAUCHERMAT", CGasArtDlg::IDD, IDCANCEL, nullptr, 0},
      // The pipe tables open their editor, which says that the empty drawing has none.
      {L"VADARURAZOVTABELLEN", 0, 0, L"Es wurden keine Daten geladen.", IDOK},
  };
  for (const Case& c : cases) {
    if (c.cancelledPick) driver.CancelPick();
    if (c.message) driver.Answer(c.answer, c.message);
    if (c.dialog) driver.ExpectDialog(c.dialog).Press(c.button);
    EXPECT_EQ(start(c.word, nullptr), 1) << CStringA(c.word).GetString();
    EXPECT_EQ(driver.Remaining(), 0u) << CStringA(c.word).GetString() << ": "
                                      << driver.RemainingDescription().GetString();
  }
  driver.Answer(IDOK, L"Es ist noch kein Netz erfasst!");
  EXPECT_EQ(start(L"SHOWANSCHLUSSKEY", nullptr), 1);
  driver.Answer(IDOK, L"Es ist noch kein Netz erfasst!");
  EXPECT_EQ(start(L"showflowstate", nullptr), 1);
  // Before a capture: the capture message, not the installation one.
  driver.Answer(IDOK, L"Rodevuze muss vorher erfasst werden!");
  EXPECT_EQ(start(L"SHOWANLAGENMATERIAL", nullptr), 1);
  gas().setNetState(6);
  driver.Answer(IDOK, L"Keine Anlage erfasst!");
  EXPECT_EQ(start(L"SHOWANLAGENMATERIAL", nullptr), 1);
  EXPECT_EQ(start(L"doAppExceptionHandling", nullptr), 1);
  EXPECT_EQ(gas().getNetState(), 1);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
}

// The test text output on a copy of the house: captured, calculated, the materials determined and
// every print theme exported as text beside the drawing; the network state is 1 afterwards.
TEST_F(GasEntry, TestTextOutputExportsTheCalculatedHouse) {
  const std::string copy = tempFile("Haus.dxf");
  std::filesystem::copy_file(std::string(VX_FIXTURES_DIR) + "/gas_house.dxf", copy);
  ASSERT_TRUE(openDrawing(copy));
  initialise();
  vxNetContainer::setMappingDialogAllowed(false);
  EXPECT_EQ(start(L"_UNITTEST_TEXTOUT_GS", nullptr), 1);
  vxNetContainer::setMappingDialogAllowed(true);
  EXPECT_EQ(gas().getNetState(), 1);
  EXPECT_FALSE(logHas(L"noch nicht verfügbar"));
  std::vector<std::filesystem::path> exported;
  for (const auto& entry : std::filesystem::directory_iterator(tempFile("")))
    if (entry.path().filename().string().rfind("Haus_GAS_", 0) == 0) exported.push_back(entry.path());
  ASSERT_EQ(exported.size(), 1u);
  EXPECT_TRUE(logHas(CString(L"Textdatei-Export: ") + CString(exported[0].string().c_str())));
  CString text;
  ASSERT_TRUE(afx::ReadTextFile(CString(exported[0].string().c_str()), text));
  // The calculation report and the bill of the materials determined.
  for (const wchar_t* part :
       {L"Bemessung nach TRGI 2018", L"Gas-Kombiwasserheizer 24 kW", L"Gasherd mit Backofen 11 kW"})
    EXPECT_GE(text.Find(part), 0) << CStringA(part).GetString();
}

// The text export of the front page prints the note in place below the drawing's name while its
// scope lives: an inner note stands for the outer one until its end, then the outer one is back,
// and after the last scope none is printed.
TEST_F(GasEntry, FrontPageNoteWhileItsScopeLives) {
  initialise();
  int exported = 0;
  const auto cover = [&](const char* name) {
    const CString path(tempFile(name).c_str());
    int pages = 0;
    ExportFrontPage(L"TXT", path, CStringArray(), pages);
    CString text;
    exported += afx::ReadTextFile(path, text) ? 1 : 0;
    return text;
  };
  const wchar_t* outer = L"Regelwerk: Hausnotiz";
  const wchar_t* inner = L"Bericht gekürzt: Probe";
  EXPECT_LT(cover("none.txt").Find(L"Regelwerk:"), 0);
  {
    const CFrontPageNoteScope outerNote(outer);
    const CString withOuter = cover("outer.txt");
    EXPECT_GT(withOuter.Find(outer), withOuter.Find(L"Zeichnung:")) << CStringA(withOuter).GetString();
    {
      const CFrontPageNoteScope innerNote(inner);
      const CString withInner = cover("inner.txt");
      EXPECT_GE(withInner.Find(inner), 0) << CStringA(withInner).GetString();
      EXPECT_LT(withInner.Find(outer), 0);
    }
    const CString again = cover("again.txt");
    EXPECT_GE(again.Find(outer), 0) << CStringA(again).GetString();
    EXPECT_LT(again.Find(inner), 0);
  }
  const CString after = cover("after.txt");
  EXPECT_LT(after.Find(L"Regelwerk:"), 0) << CStringA(after).GetString();
  EXPECT_EQ(exported, 5);
}

// The copy words read the options from the drawing into the container; ALL and SEL change only
// their own copy.
TEST_F(GasEntry, CopyWordsReadTheStoredOptions) {
  initialise();
  GasBtParameterSettings stored;
  stored.setAnschluss = 0;
  stored.setBerechnung = 1;
  stored.setMaterial = 0;
  stored.all = 0;
  ASSERT_TRUE(stored.store());
  driver.Answer(IDNO, L"Folgende Daten werden kopiert:\n-Berechnungsdaten");
  EXPECT_EQ(start(L"GASBACOPYALL", nullptr), 1);
  const GasBtParameterSettings& read = gas().btParameter();
  EXPECT_EQ(read.setAnschluss, 0);
  EXPECT_EQ(read.setBerechnung, 1);
  EXPECT_EQ(read.setMaterial, 0);
  EXPECT_EQ(read.all, 0);
  EXPECT_EQ(intVar(L"GAS_BTPARAMETER_ALL", 1), 0);
}

TEST_F(GasEntry, RecaptureRequestIsHonouredAlsoForAnUnknownWord) {
  initialise();
  gas().setNetState(7);
  ASSERT_NE(cad->storeIntVariable(kGas, L"GAS_NEUERFASSEN", 1, 3), 0);
  EXPECT_EQ(start(L"UNBEKANNT", nullptr), 0);
  EXPECT_EQ(gas().getNetState(), 1);
  EXPECT_EQ(intVar(L"GAS_NEUERFASSEN", 3), 0);
  // Without the request, and with one of another type, the state stays.
  gas().setNetState(7);
  EXPECT_EQ(start(L"VADARURAZOVHILFE", nullptr), 1);
  ASSERT_NE(cad->storeStringVariable(kGas, L"GAS_NEUERFASSEN", L"nein", 3), 0);
  EXPECT_EQ(start(L"VADARURAZOVHILFE", nullptr), 1);
  EXPECT_EQ(gas().getNetState(), 7);
}

// A handler that throws (the scripted driver raises on a message nobody expected) leaves the
// entry with 0, the captured network cleared and the failure logged; the module stays usable.
TEST_F(GasEntry, AThrowingHandlerAnswersZeroAndClearsTheNetwork) {
  initialise();
  gas().setNetState(10);
  gas().addAnlage(new vxNetAnlage);
  EXPECT_EQ(start(L"GAS", nullptr), 0);
  EXPECT_TRUE(logHas(L"Unerwarteter Fehler im Befehl GAS"));
  EXPECT_EQ(gas().getNetState(), 1);
  EXPECT_TRUE(gas().getAnlagenArray().IsEmpty());
  EXPECT_EQ(CProjectTransaction::groupDepth(), 0);
  EXPECT_EQ(start(L"VADARURAZOVHILFE", nullptr), 1);
}

TEST_F(GasEntry, ModuleObjectIsPublishedAndAnswersFromTheContainer) {
  auto* object = static_cast<CKdRnModuleExports*>(namedreg::GetNamedPtr(L"KDNETGAS_PTR"));
  ASSERT_EQ(object, &GetKdNetGas());
  EXPECT_TRUE(object->initialize());
  gas().setNetState(6);  // captured, not calculated
  EXPECT_FALSE(object->isNetCaptured());
  gas().setNetState(10);
  EXPECT_TRUE(object->isNetCaptured());
  object->resetNetwork();
  EXPECT_EQ(gas().getNetState(), 1);
  GetKdNetGas().setHoehenlage(412.0);
  EXPECT_EQ(GetKdNetGas().getHoehenlage(), 412.0);
  EXPECT_EQ(GetKdNetGas().isOevgw(), gas().settings().verfahren == 3);
  EXPECT_FALSE(object->getLabelRef(L"1A", *std::make_unique<CString>()));
  EXPECT_FALSE(object->isBauteilKind(nullptr, 1));
  vxNetRohr pipe;
  EXPECT_FALSE(object->isBauteilKind(&pipe, 4));
  // A handle that leads to no main shut-off device takes no pressure.
  EXPECT_FALSE(GetKdNetGas().setHAEDruck(addLine(0.0), 25.0));
  EXPECT_FALSE(GetKdNetGas().setHAEDruck(L"", 25.0));
}

TEST_F(GasEntry, StartFailsWithoutDocumentOrCatalogues) {
  HostScope scope;
  scope.host.documents = false;
  GetNetApplication()->deleteContainers();
  driver.Answer(IDOK, L"Unknown error: Document is not available!");
  EXPECT_EQ(start(L"VADARURAZOVHILFE", nullptr), 0);
  EXPECT_FALSE(IsGasModuleInitialized());
  scope.host.documents = true;
  scope.host.catalogues = false;
  driver.Answer(IDOK, L"Es konnten keine Materialmanagement-Dateien (*.MMD) geladen werden !");
  EXPECT_EQ(start(L"VADARURAZOVHILFE", nullptr), 0);
  EXPECT_FALSE(IsGasModuleInitialized());
  EXPECT_EQ(CProjectTransaction::groupDepth(), 0);
  // The next command tries again.
  scope.host.catalogues = true;
  EXPECT_EQ(start(L"VADARURAZOVHILFE", nullptr), 1);
  EXPECT_EQ(driver.Remaining(), 0u) << driver.RemainingDescription().GetString();
}

TEST_F(GasEntry, EditionsAndTitle) {
  const struct {
    const wchar_t* edition;
    bool known;
    const wchar_t* editionKey;
    const wchar_t* calcKey;
    int catalogs, layers3d;
  } cases[] = {{L"VexaroKD", true, L"VEXARO", L"RN_USER", 1, 1},  {L"Dremlo", true, L"HARNEK", L"HARNEK_BER", 0, 1},
               {L"Calvero", true, L"BRENDAL", L"BRND_BER", 1, 1}, {L"KALCAD", true, L"KALDR", L"KALDR_BER", 0, 0},
               {L"kalcad", false, L"VEXARO", L"RN_USER", 1, 1},   {L"", false, L"VEXARO", L"RN_USER", 1, 1}};
  for (const auto& c : cases) {
    GetGasEditionProfile().setKaldr();
    EXPECT_EQ(SelectGasEditionProfile(c.edition), c.known) << CStringA(c.edition).GetString();
    const GasEditionProfile& p = GetGasEditionProfile();
    EXPECT_EQ(p.editionKey, CString(c.editionKey)) << CStringA(c.edition).GetString();
    EXPECT_EQ(p.calcKey, CString(c.calcKey));
    EXPECT_EQ(p.flagCatalogs, c.catalogs);
    EXPECT_EQ(p.flagLanguages, 1);
    EXPECT_EQ(p.flagVisualise, 1);
    EXPECT_EQ(p.flag3dLayers, c.layers3d);
  }
  GetGasEditionProfile().setStandard();
  EXPECT_EQ(GetModuleTitle(), CString(L"Vexaro Vadarurazov"));
  namedreg::SetNamedString(L"FTR_MODULENAME_FORMATSTR", L"%s Pro");
  EXPECT_EQ(GetModuleTitle(), CString(L"Vadarurazov Pro"));
  namedreg::SetNamedString(L"FTR_MODULENAME_FORMATSTR", L"Ohne Platzhalter");
  EXPECT_EQ(GetModuleTitle(), CString(L"Vadarurazov"));
  namedreg::SetNamedString(L"FTR_PRODUKTNAME_GAS", L"GasPlan");
  EXPECT_EQ(GetModuleTitle(), CString(L"GasPlan"));
  namedreg::SetNamedString(L"FTR_PRODUKTNAME_GAS", nullptr);
  namedreg::SetNamedString(L"FTR_MODULENAME_FORMATSTR", nullptr);
}

// Layer groups: "Leitungen" set 13, "Symbole" with set 12, "Texte" with the text layers too.
TEST_F(GasEntry, LayerGroupDefaults) {
  HostScope scope;
  gas().updateLayerDefaults();
  const struct {
    const wchar_t* group;
    const wchar_t* layers;
  } cases[] = {{L"Leitungen", L"GAS_ROHR;"},
               {L"Symbole", L"GAS_ROHR;GAS_SYMBOL;"},
               {L"Texte", L"GAS_ROHR;GAS_SYMBOL;GAS_TEXT;"}};
  for (const auto& c : cases) {
    vxNetLayerGruppe* group = gas().findLayerGruppe(c.group);
    ASSERT_NE(group, nullptr) << CStringA(c.group).GetString();
    CStringList layers;
    group->getLayers(layers, true);
    CString joined;
    for (POSITION pos = layers.GetHeadPosition(); pos;) joined += layers.GetNext(pos) + L";";
    EXPECT_EQ(joined, CString(c.layers)) << CStringA(c.group).GetString();
  }
  EXPECT_TRUE(gas().hasLayers());
  CStringList network;
  gas().getNetworkLayers(network);
  EXPECT_EQ(network.GetCount(), 3);  // "Leitungen" and "Symbole"
}

// Only under Revit are the connections of other kinds cut; a component left without any makes
// the step fail. The drawing-database host never cleans.
TEST_F(GasEntry, CleaningOnlyUnderRevit) {
  auto* device = new vxNetEingang;
  auto* pipe = new vxNetRohr;
  for (int kind : {3, 5}) {
    auto* a = new vxNetAnschluss;
    a->kindNumber = kind;
    a->connected = pipe;
    device->addAnschluss(a);
  }
  auto* p = new vxNetAnschluss;
  p->kindNumber = 3;
  p->connected = device;
  pipe->addAnschluss(p);
  gas().addBauteil(device);
  gas().addBauteil(pipe);
  {
    HostScope scope;
    EXPECT_TRUE(gas().cleanComponents());
    EXPECT_EQ(device->getAnschlussCount(), 2);
  }
  {
    // The kind was asked once: this container does not clean under Revit either.
    HostScope scope;
    scope.host.hostKind = 2;
    EXPECT_TRUE(gas().cleanComponents());
    EXPECT_EQ(device->getAnschlussCount(), 2);
  }
  vxGasNetContainer revit;
  auto* lonely = new vxNetEingang;
  auto* a = new vxNetAnschluss;
  a->kindNumber = 3;
  a->connected = pipe;
  lonely->addAnschluss(a);
  auto* kept = new vxNetEingang;
  auto* k1 = new vxNetAnschluss;
  k1->kindNumber = 3;
  k1->connected = pipe;
  auto* k2 = new vxNetAnschluss;
  k2->kindNumber = 11;
  k2->connected = pipe;
  kept->addAnschluss(k1);
  kept->addAnschluss(k2);
  revit.addBauteil(lonely);
  revit.addBauteil(kept);
  {
    HostScope scope;
    scope.host.hostKind = 2;
    EXPECT_FALSE(revit.cleanComponents());
  }
  EXPECT_EQ(lonely->getAnschlussCount(), 0);
  ASSERT_EQ(kept->getAnschlussCount(), 1);
  EXPECT_EQ(kept->getAnschlussAt(0)->kindNumber, 11);
}

// Every component with pipe-system data resolves its table; one that finds none stops the step
// with the message (drawing host) or the report naming the data set and system (Revit).
TEST_F(GasEntry, PipeMaterialOfEveryComponent) {
  initialise();
  ASSERT_TRUE(GetKdNetGas().setKatalog(L"NORMGAS", L"Normrohre Gas"));
  auto* steel = new TestGasPipe;
  auto* lost = new TestGasPipe;
  gas().addBauteil(steel);
  gas().addBauteil(new vxNetEingang);  // no pipe-system data
  EXPECT_TRUE(gas().determinePipeMaterial());
  EXPECT_EQ(steel->getPipeTable(), gas().getDefaultRigidTable());
  gas().addBauteil(lost);
  lost->setFlexible(true);
  const CString flexible = gas().getDefaultFlexibel();
  gas().setDefaultFlexibel(L"");
  driver.Answer(IDOK, L"Es wurde kein Rohrmaterial gewählt!");
  EXPECT_FALSE(gas().determinePipeMaterial());
  EXPECT_EQ(driver.Remaining(), 0u);
  {
    HostScope scope;
    scope.host.hostKind = 2;
    EXPECT_FALSE(gas().determinePipeMaterial());
  }
  ASSERT_EQ(gas().getReports()->GetSize(), 1);
  const vxReportUtil::report* r = gas().getReports()->GetAt(0);
  EXPECT_EQ(r->kind, 0);
  EXPECT_EQ(r->title, CString(L"Rohrmaterial nicht gefunden!"));
  EXPECT_EQ(r->text.Find(L"Es konnte kein Rohrmaterial ermittelt werden."), 0) << r->text.str().GetString();
  EXPECT_GT(r->text.Find(L"Bitte prüfen Sie, ob der Herstellerdatensatz \"Normrohre Gas\" mit dem Rohrsystem "
                         L"\"NORMGAS_ST\" installiert ist."),
            0)
      << r->text.str().GetString();
  gas().setDefaultFlexibel(flexible);
}

// The module object's pipe-system operations on the neutral catalogue.
TEST_F(GasEntry, ModuleObjectPipeSystems) {
  initialise();
  CKdNetGas& object = GetKdNetGas();
  EXPECT_TRUE(object.setKatalog(L"", L"leer"));
  EXPECT_EQ(gas().catalogueText(), CString(L"Benutzerdefiniert"));
  ASSERT_TRUE(object.setKatalog(L"NORMGAS", L"Normrohre Gas"));
  vxGasNetContainer& c = gas();
  const CString steel = c.getDefaultStarr();
  const CString corrugated = c.getDefaultFlexibel();
  c.additionalPipeSystems().RemoveAll();
  c.additionalPipeSystems().Add(corrugated);
  c.additionalPipeSystems().Add(steel);
  CString name = L"alt";
  EXPECT_FALSE(object.getRohrsystemName(false, 2, name));
  EXPECT_TRUE(name.IsEmpty());
  ASSERT_TRUE(object.getRohrsystemName(false, 0, name));
  EXPECT_EQ(name, CString(L"Wellrohr Edelstahl"));
  CSDimArray dims;
  ASSERT_TRUE(object.getRohrDimensionen(true, 1, dims));
  ASSERT_EQ(dims.GetSize(), 10);
  EXPECT_EQ(dims[0]->DN, 10);
  EXPECT_EQ(dims[9]->DN, 100);
  // The default changes in the container only; the variable waits for the next save.
  ASSERT_NE(cad->storeStringVariable(kGas, L"GAS_ROHR_DEFAULTSTARR", L"gespeichert", 0), 0);
  EXPECT_TRUE(object.setDefaultRohrsystem(true, 0));
  EXPECT_EQ(c.getDefaultStarr(), corrugated);
  EXPECT_EQ(textVar(L"GAS_ROHR_DEFAULTSTARR", 0), CString(L"gespeichert"));
  EXPECT_FALSE(object.setDefaultRohrsystem(true, 5));
  // The deactivated pipes: both texts written, the list taken, also for an empty first text.
  object.setDeaktivierteRohre(L"", L"DN10");
  EXPECT_EQ(textVar(L"GAS_HERSTELLER_ADDITIONALROHRSYSTEME", 0), CString());
  EXPECT_EQ(textVar(L"GAS_DEAKTIVIERTE_ROHRE", 0), CString(L"DN10"));
  EXPECT_TRUE(c.additionalPipeSystems().IsEmpty());
  int rigid = 7, flexible = 3;
  CString systems, deactivated;
  EXPECT_TRUE(object.getRohrsysteme(rigid, flexible, systems, deactivated));
  EXPECT_EQ(rigid, 0);
  EXPECT_EQ(flexible, 3);
  EXPECT_EQ(systems, corrugated);
  EXPECT_EQ(deactivated, CString(L"DN10"));
  EXPECT_FALSE(object.getRohrsysteme(rigid, flexible, systems, deactivated));
}

// The catalogue box lists the module's catalogues with the container's selected; a component
// edited from the desktop side is saved only after OK (the plain component's dialog answers 2).
TEST_F(GasEntry, CatalogueBoxAndComponentEditing) {
  initialise();
  ASSERT_TRUE(GetKdNetGas().setKatalog(L"NORMGAS", L"Normrohre Gas"));
  CComboBox box;
  ASSERT_TRUE(box.Create(0, RECT{0, 0, 100, 20}, nullptr, 1));
  GetKdNetGas().fillKatalogCombo(&box);
  ASSERT_EQ(box.GetCount(), GetGasCatalogEntries().GetSize());
  ASSERT_GE(box.GetCurSel(), 0);
  CString shown;
  box.GetLBText(box.GetCurSel(), shown);
  EXPECT_EQ(shown, CString(L"Normrohre Gas"));
  EXPECT_EQ(*static_cast<CString*>(box.GetItemDataPtr(box.GetCurSel())), CString(L"NORMGAS"));
  GetKdNetGas().fillKatalogCombo(nullptr);

  EXPECT_FALSE(GetKdNetGas().editBauteil(L"", nullptr));
  EXPECT_FALSE(GetKdNetGas().editBauteil(addLine(0.0), nullptr));
  int inScheme = -1;
  EXPECT_TRUE(CVexaroVarsMgr::get(L"InSchemeGenerator", inScheme));
  EXPECT_EQ(inScheme, 0);
}

// The main shut-off device takes 25 hPa as 2500 Pa into its component record, which ezdxf reads
// from the saved drawing; any other element takes nothing.
TEST_F(GasEntry, MainShutOffDeviceTakesThePressure) {
  initialise();
  vxNetClassRegistry& registry = GetNetClassRegistry();
  registry.registerPrototype(new TestHaeDevice);
  const CString further = registry.furtherClass;
  registry.furtherClass = L"TestHaeDevice";
  const CString line = addLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0));
  EXPECT_TRUE(GetKdNetGas().setHAEDruck(line, 25.0));
  vxFilerTypeArray kinds;
  kinds.Add(Vexaro::ftBauteil);
  std::unique_ptr<vxNetBauteil> back(gas().createBauteil(line, L"TestHaeDevice", kinds, false));
  auto* device = dynamic_cast<TestHaeDevice*>(back.get());
  ASSERT_NE(device, nullptr);
  EXPECT_EQ(device->pressure, 2500.0);
  registry.furtherClass = further;
  EXPECT_FALSE(GetKdNetGas().setHAEDruck(addLine(5000.0), 25.0));
  ASSERT_TRUE(HostBridgeInterface::saveDbToDwg(L"fixture", AfxWindowsPath(tempFile("hae.dxf"))));
  const std::string found = Output(
      "/usr/bin/python3 -c \"import sys, ezdxf\n"
      "d = ezdxf.readfile(sys.argv[1])\n"
      "for e in d.modelspace().query('LINE'):\n"
      "    if e.has_xdata('VX_GAS_BT'):\n"
      "        print([t.value for t in e.get_xdata('VX_GAS_BT') if t.code == 1040][-1])\n"
      "\" " +
      tempFile("hae.dxf"));
  EXPECT_EQ(found, "2500.0\n");
  registry.clear();
  StartGasModule();
}

// ---- the calculation settings

TEST(GasSettingsRecord, DefaultsOfEveryRuleSet) {
  struct Column {
    int verfahren;
    const wchar_t* fluid;
    double zulDp, dichte, heizwert, viskositaet;
    int lambda, leistung, einzel, druck, gs, gewerblich, dimPreDr, schwere, kin, gleichz;
  };
  const Column columns[] = {
      {0, L"Erdgas", 300.0, 0.829, 8.819, 1.57e-5, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0},
      {5, L"Erdgas L", 300.0, 0.829, 8.819, 1.49e-5, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0},
      {1, L"Propan", 250.0, 2.011, 25.866, 4.4e-6, 1, 2, 0, 0, 0, 0, 1, 1, 0, 1},
      {4, L"Flüssiggas", 500.0, 1.973, 25.3988, 8.2e-6, 0, 0, 0, 0, 1, 0, 1, 1, 0, 0},
      {3, L"Erdgas", 200.0, 0.783, 11.2, 1.57e-5, 2, 1, 1, 0, 0, 0, 1, 1, 1, 1},
      {2, L"Erdgas L", 300.0, 0.829, 8.819, 1.57e-5, 1, 0, 0, 0, 0, 0, 1, 1, 1, 0},
  };
  for (const Column& c : columns) {
    GasEinstellungen s;
    s.gewerblich = 1;
    s.druckverlustAnzeige = 2;
    s.hoehenlage = 300.0;
    s.useWMax = 1;
    s.verfahren = c.verfahren;
    s.applyVerfahrenDefaults();
    EXPECT_EQ(s.fluidBezeichnung, CString(c.fluid)) << c.verfahren;
    EXPECT_EQ(s.zulDp, c.zulDp) << c.verfahren;
    EXPECT_EQ(s.normDichte, c.dichte) << c.verfahren;
    EXPECT_EQ(s.normHeizwert, c.heizwert) << c.verfahren;
    EXPECT_EQ(s.viskositaet, c.viskositaet) << c.verfahren;
    EXPECT_EQ(s.lambdaModell, c.lambda) << c.verfahren;
    EXPECT_EQ(s.leistungAnzeige, c.leistung) << c.verfahren;
    EXPECT_EQ(s.einzelwiderstandAnzeige, c.einzel) << c.verfahren;
    EXPECT_EQ(s.druckverlustAnzeige, c.druck) << c.verfahren;
    EXPECT_EQ(s.gsAbgleich, c.gs) << c.verfahren;
    EXPECT_EQ(s.gewerblich, c.gewerblich) << c.verfahren;
    EXPECT_EQ(s.dimPreDr, c.dimPreDr) << c.verfahren;
    EXPECT_EQ(s.schwereDruck, c.schwere) << c.verfahren;
    EXPECT_EQ(s.kinDruck, c.kin) << c.verfahren;
    EXPECT_EQ(s.gleichzeitigkeit, c.gleichz) << c.verfahren;
    EXPECT_EQ(s.hoehenlage, 0.0);
    EXPECT_EQ(s.useWMax, c.verfahren == 4 ? 0 : 1) << c.verfahren;
  }
  // TRF 2012 and back to TRGI 2018: the switch of the velocity limit stays off.
  GasEinstellungen s;
  s.verfahren = 4;
  s.applyVerfahrenDefaults();
  s.verfahren = 5;
  s.applyVerfahrenDefaults();
  EXPECT_EQ(s.useWMax, 0);
  // A rule set outside 0 to 5 changes nothing.
  GasEinstellungen before;
  before.zulDp = 123.0;
  before.verfahren = 7;
  GasEinstellungen after = before;
  after.applyVerfahrenDefaults();
  EXPECT_EQ(after, before);
  EXPECT_EQ(GetGasVerfahrenName(3), CString(L"\u00d6VGW"));
  EXPECT_EQ(GetGasVerfahrenName(7), CString());
}

TEST(GasSettingsRecord, RegionChoosesTheRuleSet) {
  for (const auto& c : {std::pair<const wchar_t*, int>{L"OES", 3}, {L"oes", 3}, {L"DEU", 5}, {L"CHE", 5}}) {
    CLocalizer::instance()->changeRegionTo(c.first);
    GasEinstellungen s;
    s.setDefaults();
    EXPECT_EQ(s.verfahren, c.second) << CStringA(c.first).GetString();
    EXPECT_EQ(s.zulDp, c.second == 3 ? 200.0 : 300.0);
    EXPECT_EQ(s.wMax, 6.0);
    EXPECT_EQ(s.recalcMat, 1);
  }
  CLocalizer::instance()->changeRegionTo(L"DEU");
}

TEST(GasSettingsRecord, SettingsStringRoundTripAndBadStrings) {
  GasEinstellungen s;
  s.setDefaults();
  s.wMax = 4.5;
  s.zulDp = 270.25;
  s.verfahren = 1;
  s.hoehenlage = 512.0;
  s.fluidBezeichnung = L"Erdgas: H";  // a separator inside the name is written escaped
  const CString text = s.toSettingsString();
  GasEinstellungen back;
  back.hoehenlage = 99.0;
  ASSERT_TRUE(back.fromSettingsString(text)) << text.GetString();
  back.hoehenlage = 512.0;
  EXPECT_EQ(back, s);
  EXPECT_EQ(back.toSettingsString(), text);
  // The twelfth value never changes the altitude.
  GasEinstellungen altitude;
  altitude.hoehenlage = 7.0;
  ASSERT_TRUE(altitude.fromSettingsString(L"1:1:1:1:6:0:0:0:300:5:0:850:1.49e-05:0.829:8.819:Erdgas L:"));
  EXPECT_EQ(altitude.hoehenlage, 7.0);
  EXPECT_EQ(altitude.verfahren, 5);
  // 15 or 17 values, letters for numbers, a bare ':' in the name, a rule set of 7: nothing read.
  for (const wchar_t* bad : {L"1:1:1:1:6:0:0:0:300:5:0:0:1.49e-05:0.829:8.819:",
                             L"1:1:1:1:6:0:0:0:300:5:0:0:1.49e-05:0.829:8.819:Erdgas L:x:",
                             L"1:1:1:1:sechs:0:0:0:300:5:0:0:1.49e-05:0.829:8.819:Erdgas L:",
                             L"1:1:1:1:6,5:0:0:0:300:5:0:0:1.49e-05:0.829:8.819:Erdgas L:",
                             L"1:1:1:1:6:0:0:0:300:5:0:0:1.49e-05:0.829:8.819:Erdgas:H:",
                             L"1:1:1:1:6:0:0:0:300:7:0:0:1.49e-05:0.829:8.819:Erdgas L:", L""}) {
    GasEinstellungen kept = s;
    EXPECT_FALSE(kept.fromSettingsString(bad)) << CStringA(bad).GetString();
    EXPECT_EQ(kept, s) << CStringA(bad).GetString();
  }
}

// Through the module object: an unreadable string resets the record, except on the editing path.
TEST_F(GasEntry, UnreadableSettingsStringResetsUnlessSilent) {
  initialise();
  gas().settings().zulDp = 111.0;
  gas().setDrawingType(0);
  CString text = L"kaputt";
  CScriptedDriver user;
  CUserInteractionDriverScope scope(user);
  user.ExpectDialog(vxKonfigExDialog::IDD).Press(IDCANCEL);  // the configuration, left as it is
  EXPECT_TRUE(GetKdNetGas().normalizeSettingsString(text));
  EXPECT_EQ(user.Remaining(), 0u);
  EXPECT_EQ(gas().settings().zulDp, 111.0);
  EXPECT_EQ(text, gas().settings().toSettingsString());
  EXPECT_EQ(gas().getDrawingType(), 1);
  GetKdNetGas().setSettingsString(L"kaputt");
  EXPECT_EQ(gas().settings().zulDp, 300.0);
}

// Under a German numeric locale a settings string still reads its numbers with a decimal point.
TEST(GasSettingsRecord, NumbersReadWithADecimalPointUnderAGermanLocale) {
  const std::string before = std::setlocale(LC_NUMERIC, nullptr);
  if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "de_DE"))
    GTEST_SKIP() << "no German locale installed";
  GasEinstellungen s;
  const bool read = s.fromSettingsString(L"1:1:1:1:6.5:0:0:0:275.5:5:0:0:1.49e-05:0.829:8.819:Erdgas L:");
  const CString written = s.toSettingsString();
  std::setlocale(LC_NUMERIC, before.c_str());
  ASSERT_TRUE(read);
  EXPECT_EQ(s.wMax, 6.5);
  EXPECT_EQ(s.zulDp, 275.5);
  EXPECT_GE(written.Find(L":275.5:"), 0) << written.GetString();
}

// ---- the settings in the drawing

TEST_F(GasEntry, SettingsSurviveSaveAsDxfAndReopen) {
  initialise();
  vxGasNetContainer& c = gas();
  GasEinstellungen& s = c.settings();
  s.verfahren = 4;
  s.applyVerfahrenDefaults();
  s.zulDp = 275.5;
  s.wMax = 5.25;
  s.hoehenlage = 612.0;
  s.kinDruck = 1;
  s.fluidBezeichnung = L"Propan/Butan";
  c.setDistance(25.0);
  c.setLengthFactor(1.25, true);
  c.setHeightFactor(0.8, false);
  c.set3dKonsLayer(1);
  c.btParameter().setMaterial = 0;
  c.setDefaultStarr(L"a#Gas#S#T#K");
  c.setDeaktivierteRohre(L"DN15");
  c.additionalPipeSystems().Add(L"eins");
  c.additionalPipeSystems().Add(L"zwei");
  c.zetaToSystem() = L"RefZeta_Inox=S";
  const GasEinstellungen expected = s;
  ASSERT_TRUE(c.saveToDrawing());
  ASSERT_TRUE(saveAndReopen("gas.dxf"));
  GetNetApplication()->deleteContainers();
  ReleaseModule();
  initialise();
  vxGasNetContainer& back = gas();
  EXPECT_EQ(back.settings(), expected);
  EXPECT_EQ(back.getDistance(), 25.0);
  EXPECT_EQ(back.getLengthFactor(), 1.25);
  EXPECT_TRUE(back.usesLengthFactor());
  EXPECT_EQ(back.getHeightFactor(), 0.8);
  EXPECT_FALSE(back.usesHeightFactor());
  EXPECT_EQ(back.get3dKonsLayer(), 1);
  EXPECT_EQ(back.btParameter().setMaterial, 0);
  EXPECT_EQ(back.getDefaultStarr(), CString(L"a#Gas#S#T#K"));
  EXPECT_EQ(back.getDeaktivierteRohre(), CString(L"DN15"));
  ASSERT_EQ(back.additionalPipeSystems().GetSize(), 2);
  EXPECT_EQ(back.additionalPipeSystems()[1], CString(L"zwei"));
  // The zeta assignment ends under save kinds 0 and 1.
  EXPECT_EQ(textVar(L"GAS_ZETA_TO_SYSTEM", 0), CString(L"RefZeta_Inox=S"));

  const std::string facts = Output(
      "/usr/bin/python3 -c \"import sys, ezdxf\n"
      "d = ezdxf.readfile(sys.argv[1])\n"
      "v = d.rootdict['Vexaro']\n"
      "for k in ('VERSION_GAS', 'GAS_ZULDP', 'GAS_LFAKTOR', 'GAS_HFAKTOR'):\n"
      "    print(k, [t.value for t in v[k].tags if t.code == 40][0])\n"
      "\" " +
      tempFile("gas.dxf"));
  EXPECT_EQ(facts, "VERSION_GAS 17.0\nGAS_ZULDP 275.5\nGAS_LFAKTOR 1.25\nGAS_HFAKTOR 0.8\n");
}

TEST_F(GasEntry, EmptyDrawingKeepsDefaultsAndDefinesTheZetaAssignment) {
  initialise();
  GasEinstellungen defaults;
  defaults.setDefaults();
  EXPECT_EQ(gas().settings(), defaults);
  EXPECT_EQ(textVar(L"GAS_ZETA_TO_SYSTEM", 0), CString());
  EXPECT_EQ(textVar(L"GAS_ZETA_TO_SYSTEM", 1), CString());
  EXPECT_FALSE(gas().settings().fluidBezeichnung.IsEmpty());
}

// Held only under save kind 1: the same value ends under kind 0 as well.
TEST_F(GasEntry, ZetaAssignmentOfKindOneIsTakenToKindZero) {
  initialise();
  ASSERT_NE(cad->storeStringVariable(kGas, L"GAS_ZETA_TO_SYSTEM", L"nur eins", 1), 0);
  gas().zetaToSystem() = L"vorher";
  ASSERT_TRUE(LoadGasSettings());
  EXPECT_EQ(gas().zetaToSystem(), CString(L"nur eins"));
  EXPECT_EQ(textVar(L"GAS_ZETA_TO_SYSTEM", 0), CString(L"nur eins"));
}

// Values that cannot hold keep the present ones, each refusal logged; the process locale stays.
TEST_F(GasEntry, BadDrawingValuesKeepThePresentOnesAndTheLocaleStays) {
  initialise();
  const char* before = std::setlocale(LC_NUMERIC, nullptr);
  const std::string locale = before ? before : "";
  std::setlocale(LC_NUMERIC, "C.UTF-8");
  ASSERT_NE(cad->storeIntVariable(kGas, L"GAS_GASVERFAHREN", 9, 0), 0);
  ASSERT_NE(cad->storeDoubleVariable(kGas, L"GAS_ZULDP", -5.0, 0), 0);
  ASSERT_NE(cad->storeDoubleVariable(kGas, L"GAS_USEWMAX", std::nan(""), 0), 0);
  ASSERT_NE(cad->storeStringVariable(kGas, L"GAS_VISKOSITAET", L"zäh", 0), 0);
  ASSERT_NE(cad->storeDoubleVariable(kGas, L"GAS_NORMDICHTE", 0.75, 0), 0);
  const GasEinstellungen present = gas().settings();
  ASSERT_TRUE(LoadGasSettings());
  const GasEinstellungen& now = gas().settings();
  EXPECT_EQ(now.verfahren, present.verfahren);
  EXPECT_EQ(now.zulDp, present.zulDp);
  EXPECT_EQ(now.wMax, present.wMax);
  EXPECT_EQ(now.viskositaet, present.viskositaet);
  EXPECT_EQ(now.normDichte, 0.75);
  EXPECT_TRUE(logHas(L"\"GAS_GASVERFAHREN\" ungültig"));
  EXPECT_TRUE(logHas(L"\"GAS_ZULDP\" ungültig"));
  EXPECT_TRUE(logHas(L"\"GAS_USEWMAX\" ungültig"));
  // The two a result depends on are kept for the calculation to report.
  ASSERT_EQ(GetGasSettingRefusals().size(), 2u);
  EXPECT_NE(GetGasSettingRefusals()[0].Find(L"drawing variable GAS_GASVERFAHREN = \"9\" refused (must be at most 5)"),
            -1);
  EXPECT_NE(GetGasSettingRefusals()[1].Find(L"drawing variable GAS_ZULDP = \"-5\" refused (must be above 0)"), -1);
  EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C.UTF-8");
  std::setlocale(LC_NUMERIC, locale.c_str());
  // Good values again: no refusal is left for the calculations of other tests.
  cad->storeIntVariable(kGas, L"GAS_GASVERFAHREN", present.verfahren, 0);
  cad->storeDoubleVariable(kGas, L"GAS_ZULDP", present.zulDp, 0);
  ASSERT_TRUE(LoadGasSettings());
  EXPECT_TRUE(GetGasSettingRefusals().empty());
}

TEST_F(GasEntry, ChangedDrawingKindAsksForANewCapture) {
  initialise();
  CheckDrawingType();
  gas().setNetState(10);
  CheckDrawingType();
  EXPECT_EQ(gas().getNetState(), 10);  // the same kind
  gas().setDrawingType(2);             // as remembered for a 3D drawing
  CheckDrawingType();
  EXPECT_EQ(gas().getNetState(), 1);
  EXPECT_EQ(gas().getDrawingType(), cad->getDrawingType());
}

// ---- the pipe tables

TEST_F(GasEntry, NeutralCatalogueTablesAndDefaultSystems) {
  initialise();
  ASSERT_TRUE(GetKdNetGas().setKatalog(L"NORMGAS", L"Normrohre Gas"));
  vxGasNetContainer& c = gas();
  EXPECT_EQ(c.catalogueFolder(), CString(L"NORMGAS"));
  ASSERT_NE(c.getPipeTables(), nullptr);
  ASSERT_NE(c.getDefaultRigidTable(), nullptr);
  ASSERT_NE(c.getDefaultFlexibleTable(), nullptr);
  EXPECT_EQ(c.getDefaultRigidTable()->m_sName, CString(L"Gewinderohr M"));
  EXPECT_EQ(c.getDefaultFlexibleTable()->m_sName, CString(L"Wellrohr Edelstahl"));
  EXPECT_EQ(SelPipeSystem(c.getDefaultStarr()).sTabelle, CString(L"Gewinderohr M"));
  // EN 10255 medium series DN 25: 33.7 x 3.2 (inner 27.3 mm); roughness 0.045 mm.
  vxNetBauteilGasExt steel;
  ASSERT_TRUE(steel.updatePipeTable());
  ASSERT_TRUE(steel.setDn(25));
  EXPECT_NEAR(steel.getOuterDiameter(), 0.0337, 1e-12);
  EXPECT_NEAR(steel.getInnerDiameter(), 0.0273, 1e-12);
  EXPECT_NEAR(steel.getRoughness(), 0.045e-3, 1e-9);
  EXPECT_EQ(steel.getAvailableDnList(), CString(L"|10|15|20|25|32|40|50|65|80|100"));
  // The multilayer table carries pipe type bit 1, the others not.
  int multilayer = 0;
  for (DimTabClass* t = c.getPipeTables()->AnfangTab(); t; t = c.getPipeTables()->NextTab())
    if (t->isRohrtyp(DimTabClass::RT_1)) {
      ++multilayer;
      EXPECT_EQ(t->m_sName, CString(L"MV-Rohr PE-X/Al/PE-X"));
    }
  EXPECT_EQ(multilayer, 1);
  // A pipe-system index naming a lost system falls back to the default of the kind.
  c.additionalPipeSystems().RemoveAll();
  c.additionalPipeSystems().Add(L"Verlorener#Gas#X#Y#Z");
  vxNetBauteilGasExt flexible;
  flexible.setFlexible(true);
  flexible.setPipeSystemIndex(0);
  ASSERT_NE(flexible.resolvePipeTable(), nullptr);
  EXPECT_EQ(flexible.getPipeTable(), c.getDefaultFlexibleTable());
  // Copper EN 1057 by its index: DN 15 is 18 x 1.
  DimTabClass* copper = nullptr;
  for (DimTabClass* t = c.getPipeTables()->AnfangTab(); t; t = c.getPipeTables()->NextTab())
    if (t->m_sName == L"Cu-Rohr") copper = t;
  ASSERT_NE(copper, nullptr);
  c.additionalPipeSystems().Add(copper->getPipeSystem(c.getPipeTables()->GetMediumKey()).ToString());
  vxNetBauteilGasExt tube;
  tube.setPipeSystemIndex(1);
  ASSERT_EQ(tube.resolvePipeTable(), copper);
  ASSERT_TRUE(tube.setDn(15));
  EXPECT_NEAR(tube.getOuterDiameter(), 0.018, 1e-12);
  EXPECT_NEAR(tube.getInnerDiameter(), 0.016, 1e-12);
}

// A DN that the table has only without the availability bit is refused; the previous dimension
// stays.
TEST(GasPipeSystemData, UnavailableDnKeepsThePreviousDimension) {
  DimTabClass table;
  table.m_fRauhigkeit = 0.0015f;
  auto* d15 = new SDim;
  d15->DN = 15;
  d15->da = 18.0;
  d15->di = 16.0;
  d15->flags = 0x10;
  auto* d20 = new SDim;
  d20->DN = 20;
  d20->da = 22.0;
  d20->di = 20.0;
  d20->flags = 0x01;
  table.Add(d15);
  table.Add(d20);
  vxNetBauteilGasExt ext;
  EXPECT_FALSE(ext.setDn(15));  // no table yet
  ext.setPipeTable(&table);
  ASSERT_TRUE(ext.setDn(15));
  EXPECT_FALSE(ext.isDnAvailable(20));
  EXPECT_FALSE(ext.setDn(20));
  EXPECT_EQ(ext.getDn(), 15);
  EXPECT_EQ(ext.getDimension(), d15);
  EXPECT_NEAR(ext.getInnerDiameter(), 0.016, 1e-12);
  EXPECT_EQ(ext.getAvailableDnList(), CString(L"|15"));
  EXPECT_EQ(GetPassivschutzText(1), CString(L"Materialschutz (Sicherungsschellen)"));
  EXPECT_EQ(GetPassivschutzText(3), CString());
}

TEST(GasPipeSystemData, RecordsRoundTrip) {
  vxNetBauteilGasExt out;
  out.gasText() = L"Bauteiltext";
  out.materialText1() = L"M1";
  out.materialText2() = L"M2";
  out.setPassivschutz(2);
  out.setFixedDn(32);
  out.setBends(3, 1);
  out.setPipeSystemIndex(4);
  vxNetBauteilGasExt in;
  for (Vexaro::FilerType kind : {Vexaro::ftBauteil, Vexaro::ftMaterial, Vexaro::ftTeilstrecke, Vexaro::ftAnschluss}) {
    vxResbufList list;
    list.AddString(kXdAppName, L"VX_GAS_TEST");
    vxDbXDataFiler writer(kind, &list);
    ASSERT_TRUE(out.writeGasXData(writer));
    vxDbXDataFiler reader(kind, &list);
    ASSERT_TRUE(in.readGasXData(reader));
  }
  EXPECT_EQ(in.gasText(), CString(L"Bauteiltext"));
  EXPECT_EQ(in.materialText2(), CString(L"M2"));
  EXPECT_EQ(in.getPassivschutz(), 2);
  EXPECT_EQ(in.getFixedDn(), 32);
  EXPECT_EQ(in.getBends90(), 3);
  EXPECT_EQ(in.getBends45(), 1);
  EXPECT_EQ(in.getPipeSystemIndex(), 4);
}

}  // namespace

// A section of the neutral catalogue's threaded steel under ÖVGW: the joints' zeta table comes
// from the catalogue ("RefZeta_Stahl_Schraub", table 5), so the inner diameter is the reference
// table's 27.0 mm for DN 25 (the catalogue's own is 27.3 mm), and the pipe's connections get the
// article key of the size (row "GS01#25" of the catalogue file, key "GS01!25").
TEST_F(GasEntry, OevgwSectionOfTheNeutralCatalogue) {
  initialise();
  ASSERT_TRUE(GetKdNetGas().setKatalog(L"NORMGAS", L"Normrohre Gas"));
  gas().settings().verfahren = kGasOevgw;
  gas().settings().applyVerfahrenDefaults();
  vxGasRohr pipe;
  pipe.addAnschluss(new vxNetAnschluss);
  pipe.addAnschluss(new vxNetAnschluss);
  pipe.setFixedLength(4.0);
  ASSERT_TRUE(pipe.updatePipeTable());
  ASSERT_EQ(pipe.getPipeTable()->m_sRefTab1, CString(L"RefZeta_Stahl_Schraub"));
  vxGasTeilstrecke section;
  section.addBauteil(&pipe, true);
  section.setPeakLoad(31.5);
  ASSERT_TRUE(section.setDnOnComponents(25));
  EXPECT_EQ(section.calculate(), 99);
  EXPECT_EQ(section.getMaterialCode(), 5);
  EXPECT_DOUBLE_EQ(section.getStoredInnerDiameter(), 0.0273);
  EXPECT_DOUBLE_EQ(section.getInnerDiameter(), 0.027);
  EXPECT_EQ(CStringA(pipe.getAnschlussAt(0)->text), CStringA("GS01!25"));
  EXPECT_EQ(pipe.getAnschlussAt(1)->nominalSize, 25);
  // Screwed steel has no weld seams.
  EXPECT_DOUBLE_EQ(pipe.lossResult().zeta, 0.0);
}

// The manifold article from the neutral catalogue's "Gas.Verteiler": the first article that fits
// the meter kind, the meter DN, the bar DN and the number of places.
TEST_F(GasEntry, ManifoldArticleOfTheNeutralCatalogue) {
  initialise();
  ASSERT_TRUE(GetKdNetGas().setKatalog(L"NORMGAS", L"Normrohre Gas"));
  vxGasAbzweig tee;
  for (int i = 0; i < 3; ++i) tee.addAnschluss(new vxNetAnschluss);
  ASSERT_TRUE(tee.updatePipeTable());
  const struct {
    bool oneSocket;
    int places, bar, count;
    const wchar_t* article;
    const char* why;
  } cases[] = {
      {false, 5, 25, 5, L"NG-VT-ZR1-25", "five two-socket meters: five one-place ZR articles"},
      {true, 5, 25, 3, L"NG-VT-ER2-25", "five one-socket meters: the three-place ER does not fit, ceil(5 / 2) = 3"},
      {true, 6, 25, 2, L"NG-VT-ER3-25", "six one-socket meters: two three-place ER articles"},
      {false, 2, 32, 2, L"NG-VT-ZR1-40", "a bar of DN 32 takes the DN 40 article"},
      {false, 2, 50, -1, L"", "no article for a bar of DN 50"},
  };
  for (const auto& c : cases) {
    tee.setMeterKind(c.oneSocket);
    tee.setMeterPlaces(c.places);
    tee.setManifoldDimensions(25, c.bar);
    int count = -1;
    CString article;
    EXPECT_EQ(tee.chooseManifoldArticle(count, article), c.count > 0) << c.why;
    EXPECT_EQ(count, c.count) << c.why;
    EXPECT_EQ(article, c.article) << c.why;
  }
  // Without a pipe system the table cannot be opened: nothing is chosen.
  vxGasAbzweig loose;
  int count = -1;
  CString article;
  EXPECT_FALSE(loose.chooseManifoldArticle(count, article));
  EXPECT_EQ(count, -1);
}

// ---- the article lists of the components from the neutral catalogue

namespace {

// A two-connection part (or a one-connection consumer) with the network's pipe system, alone in a
// section of the DN before a 2 m pipe, at 23 mbar; the house's loads of 24 and 11 kW.
struct CataloguePart {
  vxGasTeilstrecke section;
  vxGasRohr pipe;
  explicit CataloguePart(vxNetBauteil& part, int dn) {
    for (vxNetBauteil* b : {&part, static_cast<vxNetBauteil*>(&pipe)}) {
      if (b->getAnschlussCount() == 0)
        for (int i = 0; i < (b == &part && dynamic_cast<vxGasVerbraucher*>(&part) ? 1 : 2); ++i) {
          auto* c = new vxNetAnschluss;
          c->position = vxBasePoint3d{1000.0 * i, 0.0, 0.0};
          b->addAnschluss(c);
        }
      b->getGasExt()->updatePipeTable();
    }
    pipe.setFixedLength(2.0);
    section.addBauteil(&part, true);
    section.addBauteil(&pipe, true);
    section.setPipeKind(4);
    section.clearLoads();
    for (double kw : {24.0, 11.0}) {
      section.addConsumerLoad(kw, false);
      section.addConsumerLoadTrgi2018(kw, L"");
    }
    section.computePeakLoadTrgi2018();
    section.setStartPressure(2300.0);
    section.setOperatingPressure(2300.0, 0);
    EXPECT_TRUE(section.setDnOnComponents(dn));
  }
};

std::vector<std::string> Keys(const CStringArray& keys) {
  std::vector<std::string> out;
  for (INT_PTR i = 0; i < keys.GetSize(); ++i) out.emplace_back(CStringA(keys[i]).GetString());
  return out;
}

using Names = std::vector<std::string>;

}  // namespace

TEST_F(GasEntry, ArticleListsOfTheNeutralCatalogue) {
  initialise();
  ASSERT_TRUE(GetKdNetGas().setKatalog(L"NORMGAS", L"Normrohre Gas"));
  gas().settings().verfahren = kGasTrgi2018;
  gas().settings().applyVerfahrenDefaults();
  gas().setDrawingType(0);
  CStringArray keys, texts;

  // The house's flow monitor at 23 mbar: Vn 6, type K, horizontal; of the fitting articles (K 6
  // on DN 20 and 25, M/K 6 on DN 20 allowed horizontally) those of its DN 20.
  vxGasGS monitor;
  CataloguePart m(monitor, 20);
  ASSERT_EQ(m.section.calculate(), 99);
  ASSERT_DOUBLE_EQ(monitor.getNominalFlow(), 6.0);
  ASSERT_EQ(monitor.getType(), 1);
  EXPECT_TRUE(monitor.listFlowMonitorArticles(keys, texts));
  EXPECT_EQ(Keys(keys), (Names{"NG-GS-K60-20", "NG-GS-MK60-20"}));
  EXPECT_EQ(texts[0], L"Gasströmungswächter K 6 DN 20");
  // On DN 32 the DN is lowered to the largest that fits, 25; on DN 15 raised to 20.
  ASSERT_TRUE(m.section.setDnOnComponents(32));
  ASSERT_EQ(m.section.calculate(), 99);
  monitor.listFlowMonitorArticles(keys, texts);
  EXPECT_EQ(Keys(keys), (Names{"NG-GS-K60-25"}));
  ASSERT_TRUE(m.section.setDnOnComponents(15));
  ASSERT_EQ(m.section.calculate(), 99);
  monitor.listFlowMonitorArticles(keys, texts);
  EXPECT_EQ(Keys(keys), (Names{"NG-GS-K60-20", "NG-GS-MK60-20"}));
  // The catalogue text given stands in for the call only; one with path characters names no
  // catalogue for the second pass.
  monitor.listMaterialChoices(L"..\\NORMGAS", keys, texts);
  EXPECT_TRUE(monitor.getManufacturer().IsEmpty());

  // Meter valves: the G4 one-socket meter behind connection 1, Vn 6, corner form; a shut-off tap
  // behind the meter chooses the rows with the tap flag.
  vxGasGS valve;
  valve.setMeterValveTag(1);
  valve.setAngleForm(true);
  vxGasZaehler meter;
  meter.setFixedSize(3);
  vxGasHahn tap;
  for (vxNetBauteil* b : {static_cast<vxNetBauteil*>(&meter), static_cast<vxNetBauteil*>(&tap)})
    for (int i = 0; i < 2; ++i) b->addAnschluss(new vxNetAnschluss);
  CataloguePart v(valve, 20);
  valve.getAnschlussAt(1)->connected = &meter;
  meter.getAnschlussAt(0)->connected = &valve;
  meter.setPipeTable(valve.getPipeTable());
  v.section.addBauteil(&meter, true);
  ASSERT_EQ(v.section.calculate(), 99);
  ASSERT_TRUE(valve.inMeterValve());
  EXPECT_TRUE(valve.listMaterialChoices(CString(), keys, texts));
  EXPECT_EQ(Keys(keys), (Names{"NG-ZH-E-G4-GS6"}));
  meter.getAnschlussAt(1)->connected = &tap;
  tap.getAnschlussAt(0)->connected = &meter;
  valve.listMeterValveArticles(keys, texts);
  EXPECT_EQ(Keys(keys), (Names{"NG-ZH-E-G4-GS6H"}));

  // Shut-off valves by form, appliance flag and DN; in front of the meter the meter valves
  // without TAE and monitor.
  vxGasHahn plain;
  CataloguePart h(plain, 20);
  ASSERT_EQ(h.section.calculate(), 99);
  EXPECT_TRUE(plain.listMaterialChoices(CString(), keys, texts));
  EXPECT_EQ(Keys(keys), (Names{"NG-KH-D20"}));
  EXPECT_EQ(texts[0], L"Kugelhahn DN 20");
  vxGasHahn meterValve;
  meterValve.setCorner(true);
  vxGasZaehler meter2;
  meter2.setFixedSize(3);
  for (int i = 0; i < 2; ++i) meter2.addAnschluss(new vxNetAnschluss);
  CataloguePart mv(meterValve, 20);
  meterValve.getAnschlussAt(1)->connected = &meter2;
  meter2.getAnschlussAt(0)->connected = &meterValve;
  meter2.setPipeTable(meterValve.getPipeTable());
  mv.section.addBauteil(&meter2, true);
  ASSERT_EQ(mv.section.calculate(), 99);
  ASSERT_EQ(mv.section.calculate(), 99);
  ASSERT_TRUE(meterValve.isMeterValve());
  meterValve.listMaterialChoices(CString(), keys, texts);
  EXPECT_EQ(Keys(keys), (Names{"NG-ZH-E-G4"}));
  // A valve with a spring valve (#FED) leaves the lists as they are.
  meterValve.setSpringValve(true);
  EXPECT_FALSE(meterValve.listMaterialChoices(CString(), keys, texts));
  EXPECT_EQ(Keys(keys), (Names{"NG-ZH-E-G4"}));

  // Thermal shut-off devices: alone by DN; combined in front of the meter the TAE meter valves;
  // combined as an appliance valve the kind-2 rows.
  vxGasTAE tae;
  CataloguePart t(tae, 80);
  ASSERT_EQ(t.section.calculate(), 99);
  tae.listMaterialChoices(CString(), keys, texts);
  EXPECT_EQ(Keys(keys), (Names{"NG-TAE-D80"}));
  vxGasTAE combined;
  combined.setCombined(true);
  combined.setCorner(true);
  vxGasZaehler meter3;
  meter3.setFixedSize(3);
  for (int i = 0; i < 2; ++i) meter3.addAnschluss(new vxNetAnschluss);
  CataloguePart c(combined, 20);
  combined.getAnschlussAt(1)->connected = &meter3;
  meter3.getAnschlussAt(0)->connected = &combined;
  meter3.setPipeTable(combined.getPipeTable());
  c.section.addBauteil(&meter3, true);
  ASSERT_EQ(c.section.calculate(), 99);
  ASSERT_EQ(c.section.calculate(), 99);
  combined.listMaterialChoices(CString(), keys, texts);
  EXPECT_EQ(Keys(keys), (Names{"NG-ZH-E-G4-TAE"}));
  vxGasTAE applianceTae;
  applianceTae.setCombined(true);
  applianceTae.setCorner(true);
  applianceTae.setValveChoice(1);
  CataloguePart a(applianceTae, 15);
  ASSERT_EQ(a.section.calculate(), 99);
  applianceTae.listMaterialChoices(CString(), keys, texts);
  EXPECT_EQ(Keys(keys), (Names{"NG-TAE-GH-E15"}));

  // Consumers: a gas socket lists its consumer set and the sockets of its TAE flag and mounting;
  // any other consumer the hose sets of its DN after "no hose set"; one with a cap nothing.
  vxGasVerbraucher socket;
  socket.setBauteilTecData([] {
    vxBauteilTecData data;
    data.m_texts[3] = L"KWH";
    data.m_extensions.push_back(vxTecDataEx{L"#STD", L"VS-KWH"});
    data.m_extensions.push_back(vxTecDataEx{L"#GSD", L"1"});
    return data;
  }());
  CataloguePart sp(socket, 20);
  ASSERT_EQ(sp.section.calculate(), 99);
  EXPECT_TRUE(socket.listMaterialChoices(CString(), keys, texts));
  EXPECT_EQ(Keys(keys), (Names{"NG-VS-KWH-AP", "NG-GSD-AP-TAE"}));
  socket.setSurfaceMounted(false);
  socket.listGassteckdosenArticles(keys, texts);
  EXPECT_EQ(Keys(keys), (Names{"NG-VS-KWH-UP", "NG-GSD-UP-TAE"}));
  vxGasVerbraucher boiler;
  CataloguePart bp(boiler, 15);
  ASSERT_EQ(bp.section.calculate(), 99);
  EXPECT_TRUE(boiler.listMaterialChoices(CString(), keys, texts));
  EXPECT_EQ(Keys(keys), (Names{"", "NG-SL-15-1000", "NG-SL-15-1500"}));
  EXPECT_EQ(texts[0], L"Kein Schlauchset verwenden");
  boiler.setBauteilTecData([] {
    vxBauteilTecData data;
    data.m_extensions.push_back(vxTecDataEx{L"#KAP", L"1"});
    return data;
  }());
  EXPECT_FALSE(boiler.listMaterialChoices(CString(), keys, texts));
  EXPECT_EQ(keys.GetSize(), 0);

  // Without a pipe system nothing is listed; the hose list keeps its first entry.
  vxGasVerbraucher loose;
  EXPECT_FALSE(loose.listSchlauchsetArticles(keys, texts));
  EXPECT_EQ(Keys(keys), (Names{""}));
  vxGasHahn looseValve;
  EXPECT_FALSE(looseValve.listHahnArticles(keys, texts));
  EXPECT_EQ(keys.GetSize(), 0);
}

namespace {

// A Revit host whose elements carry the given parameters.
class ParameterHost : public ScriptedHost {
 public:
  using ScriptedHost::ScriptedHost;
  bool getAttributeDouble(const CString&, const CString& key, int, double& value) override {
    for (const auto& p : parameters)
      if (key == p.first) {
        value = p.second;
        return true;
      }
    return false;
  }
  std::vector<std::pair<CString, double>> parameters;
};

}  // namespace

// In a Revit host the element parameters come back into the values their labels show; the
// regulator's outlet pressure is not taken back (its label value is the outlet pressure).
TEST_F(GasEntry, RevitParametersOfTheInlineParts) {
  ParameterHost host(CadInterface::Get());
  CADWrapper* real = CadInterface::Get();
  CadInterface::Set(&host);
  host.hostKind = 2;
  int& revit = GetNetModuleState().revitCache;
  const int kept = revit;
  revit = -1;
  host.parameters = {{L"VX_GS_PRESSURE_CONTROLER", 1800.0},
                     {L"VX_GS_EXCESSFLOWVALVE_NOMINAL_FLOWRATE", 6.0},
                     {L"VX_GS_EXCESSFLOWVALVE_CLOSING_COEFFICIENT", 1.8},
                     {L"VX_GS_PRESSURE_DIFFERENCE_TOTAL", 12.0},
                     {L"VX_GS_ZETA", 0.7}};
  vxGasDruckregler plain, monitor;
  monitor.setFlowMonitor(true);
  const bool plainTaken = plain.readParameterValues();
  const bool monitorTaken = monitor.readParameterValues();
  vxGasHahn valve;
  const bool valveTaken = valve.readParameterValues();
  vxGasUebergang transition;
  const bool transitionTaken = transition.readParameterValues();
  CadInterface::Set(real);
  revit = kept;
  EXPECT_FALSE(plainTaken);
  EXPECT_DOUBLE_EQ(plain.getOutletPressure(0), 2300.0);
  EXPECT_TRUE(monitorTaken);
  EXPECT_DOUBLE_EQ(monitor.getNominalFlow(), 6.0);
  EXPECT_DOUBLE_EQ(monitor.getClosingFactor(), 1.8);
  EXPECT_DOUBLE_EQ(monitor.getOutletPressure(0), 2300.0);
  EXPECT_TRUE(valveTaken);
  EXPECT_DOUBLE_EQ(valve.lossResult().apparatus, 12.0);
  EXPECT_DOUBLE_EQ(valve.getTecZeta(), 0.7);
  EXPECT_TRUE(transitionTaken);
  EXPECT_DOUBLE_EQ(transition.getTecZeta(), 0.7);
  EXPECT_DOUBLE_EQ(transition.lossResult().getTotal(0), 12.0);
}
