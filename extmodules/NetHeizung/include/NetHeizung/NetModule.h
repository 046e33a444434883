// The extension module of one network medium in the desktop: one source for
// NetHeizung (heating, the full form) and NetTrinkw (drinking water), built
// once per medium. The module keeps its riser scheme in the project's
// elements (building, storeys, risers), links the scheme plug-in's document
// to them, and drives the medium's network module through its module object:
// prepare, draw, check, calculate, label, publish the reports.
#pragma once

#include <afx/app.h>
#include <calcbase/ModuleTree.h>
#include <calcbase/calcbase.h>

#include <cstdint>
#include <vector>

#include "NetHeizung/SchemeModule.h"
#include "VexaroKDUI/KdUiModule.h"
#include "VexaroKDUI/SgFiler.h"

#define NETMOD_API __attribute__((visibility("default")))

class CKdRnModuleExports;
class CKdNetHeizung2;
class CKdNetTrinkw;
class CKdNetGas;
class CTranslationModule;

// ---------------------------------------------------------------------------
// The medium of this library.
struct NETMOD_API CNetMedium {
  const wchar_t* moduleName;     // "NetHeizung"
  unsigned moduleNumber;         // 800
  SG::ENetType net;              // the scheme's net type
  int riserKind;                 // 8 heating, 25 drinking water
  const wchar_t* tradeName;      // "Heizung"
  const wchar_t* treeTitle;      // "Rodevuze Heizung"
  const wchar_t* userMaterials;  // the user-defined pipe materials
  bool heating;
};
NETMOD_API const CNetMedium& NetMedium();

// Element kinds of the project tree as the module reads it.
constexpr int kKindProject = 0;
constexpr int kKindBuilding = 1;
constexpr int kKindSection = 2;
constexpr int kKindStorey = 3;
constexpr int kKindApartment = 4;
constexpr int kKindRoom = 5;
constexpr int kKindManifold = 9;
constexpr int kKindModuleElement = 5000;
constexpr int kKindRiserLink = 5002;

// Attribute codes of the elements (32-bit; the first three read as four
// characters in memory order).
constexpr uint32_t kAttrBuilt = 0x44424547;  // "GEBD"
constexpr uint32_t kAttrSplit = 0x544C5053;  // "SPLT"
constexpr uint32_t kAttrPin = 0x4E495073;    // "sPIN"
constexpr uint32_t kAttr99 = 0x7A7A7A99;
constexpr uint32_t kAttrB2 = 0x7A7A7AB2;
constexpr uint32_t kAttrValves = 0x7A7A7AB6;
constexpr uint32_t kAttrRadiatorValve = 0x7A7A7AB9;
constexpr uint32_t kAttrReturnValve = 0x7A7A7ABA;

// The attribute's name in the project file: the four characters when all are
// letters, else "A" and eight hex digits.
NETMOD_API CString AttributeName(uint32_t code);
NETMOD_API int GetIntAttr(const CProElement* element, uint32_t code, int def = 0);
NETMOD_API void SetIntAttr(CProElement* element, uint32_t code, int value);
NETMOD_API CString GetTextAttr(const CProElement* element, uint32_t code);
NETMOD_API void SetTextAttr(CProElement* element, uint32_t code, const CString& text);
// Named values of an element (kept in the project file as they are).
NETMOD_API CString GetNamedValue(const CProElement* element, const wchar_t* name);
NETMOD_API void SetNamedValue(CProElement* element, const wchar_t* name, const CString& value);
NETMOD_API double GetNamedDouble(const CProElement* element, const wchar_t* name, double def = 0.0);
NETMOD_API void SetNamedDouble(CProElement* element, const wchar_t* name, double value);

// Project values that the scheme shows: a storey's slab thickness (metres,
// "Deckendicke"), a riser's supply and return temperature (°C, "TVL", "TRL").
constexpr const wchar_t* kSlabValue = L"Deckendicke";
constexpr const wchar_t* kSupplyValue = L"TVL";
constexpr const wchar_t* kReturnValue = L"TRL";
// A storey's lower and upper level (metres); false when it has none.
NETMOD_API bool StoreyLevels(const CProElement* storey, double& lower, double& upper);

// ---------------------------------------------------------------------------
// The project element helpers.
NETMOD_API CProElement* ProjectElement();
// The project's buildings (kind 1 children of the project).
NETMOD_API int CountBuildings();
// The one building; null without building or with several.
NETMOD_API CProElement* FindBuilding();
NETMOD_API CProElement* FindConstructionSection();
// The risers: below the module tree's project element, on the desktop below
// its open project's riser root.
NETMOD_API CProElement* GetRiserContainer();
NETMOD_API int GetRiserKind();
NETMOD_API int GetSiblingIndex(const CProElement* element);
NETMOD_API CProElement* FindStoreyByIndex(int index);
NETMOD_API CProElement* FindRiserByIndex(int index);
NETMOD_API void RefreshAllSchemeElements(int flag);
// Creates an element of the kind (with the module's extensions) as child of
// the parent at the index (-1 or past the end: at the end).
NETMOD_API CProElement* CreateChild(CProElement* parent, int kind, int index = -1);

// ---------------------------------------------------------------------------
// The host module objects (registered with the scheme plug-in).
class NETMOD_API COrNetHeizungHost : public COrNetHeizung {
 public:
  COrNetHeizungHost();
  void notifySchemeChanged() override;
  void selectProjectElement(int elementId) override;
  void getProjectPath(CString& path) override;
  void setElementRiserLink(int elementId, int strangIndex) override;
  void setElementBuilt(int elementId, int built) override;
  int isElementBuilt(void* element) override;
  int isElementOnManifold(void* element) override;
  CNode* getRadiatorNode(void* element) override;
  CNode* getManifoldNode(void* element) override;
  int getElementNode(void* element, CNode** node) override;
  int getElementStoreyIndex(void* element, int* storey) override;
  int queryElement(int elementId) override;
  int createDefaultRadiator(int storey, int strang, int a, int b, int c, int d, double e) override;
  int getRiserManifoldNodes(int strangIndex, CArray<CNode*, CNode*>& nodes) override;
  void setElementName(int elementId, const CString& name) override;
  void setElementRiser(int elementId, int strangIndex) override;
  void getElementDisplayName(int elementId, CString& text) override;
};

class NETMOD_API COrNetTrinkw : public COrNetModuleExports {
 public:
  COrNetTrinkw();
  void notifySchemeChanged() override;
  void selectProjectElement(int elementId) override;
  void getProjectPath(CString& path) override;
};

// The host module objects of drainage and gas: the base slots; gas also
// keeps the gas module's value in the project's general data.
class NETMOD_API COrNetAbwasser : public COrNetModuleExports {
 public:
  COrNetAbwasser();
  void notifySchemeChanged() override;
  void selectProjectElement(int elementId) override;
  void getProjectPath(CString& path) override;
};
class NETMOD_API COrNetGas : public COrNetModuleExports {
 public:
  COrNetGas();
  void notifySchemeChanged() override;
  void selectProjectElement(int elementId) override;
  void getProjectPath(CString& path) override;
  // The general data's integer value := the value truncated (not for 0, nor
  // without general data).
  void setGeneralProjectValue(double value);
};
// The project's general data ("AllgProdaten"), kept as the project
// element's named value of that name: whether it is there, and its integer.
constexpr const wchar_t* kGeneralProjectData = L"AllgProdaten";
NETMOD_API bool HasGeneralProjectData(const CProElement* project);
NETMOD_API int GeneralProjectValue(const CProElement* project);

// The library's host module object, and its network module object when that
// is of the medium's class (null otherwise).
NETMOD_API COrNetModuleExports& HostModule();
NETMOD_API CKdRnModuleExports* NetModule();
NETMOD_API CKdNetHeizung2* HeatingModule();
NETMOD_API CKdNetTrinkw* PotableModule();
NETMOD_API CKdNetGas* GasModule();
// The project file's path, as the desktop gives it (the runner sets it).
NETMOD_API CString& ProjectPath();

// ---------------------------------------------------------------------------
// The project elements of the scheme.
class NETMOD_API CElexGebaeude : public CProElex {
 public:
  CElexGebaeude();
  static CProElex* make() { return new CElexGebaeude; }
  void readNode(const CProNodeBase& node) override;
  void writeNode(CProNodeBase& elementNode) const override;
  // The attribute commands 0x7A7A7AB6, B9 and BA; false for other codes.
  bool execute(uint32_t code, int* result);
  bool onNotify(int code) override;
};

class NETMOD_API CElexGeschoss : public CProElex {
 public:
  CElexGeschoss();
  static CProElex* make() { return new CElexGeschoss; }
  void readNode(const CProNodeBase& node) override;
  void writeNode(CProNodeBase& elementNode) const override;
  void relinkRadiators();
  void refreshFromProject(int flag);
  SG::tStorey storey;
};

class NETMOD_API CElexStrang : public CProElex {
 public:
  CElexStrang();
  static CProElex* make() { return new CElexStrang; }
  void readNode(const CProNodeBase& node) override;
  void writeNode(CProNodeBase& elementNode) const override;
  // The project riser's temperatures into the riser data (heating); 1 when
  // the element is a riser of the medium.
  int readRiserTemperatures();
  void refreshFromProject(int flag);
  bool hasData() const;
  SG::tStrangData data;
};

// The module's extension of an element; null when none.
NETMOD_API CElexGeschoss* StoreyExtension(const CProElement* storey);
NETMOD_API CElexStrang* RiserExtension(const CProElement* riser);
NETMOD_API CElexGebaeude* BuildingExtension(const CProElement* building);
// The placeholder names of unnamed items.
NETMOD_API bool IsUnnamedText(const CString& text);
// Where the module's message boxes go (a test or a batch run looks at them).
NETMOD_API void ShowModuleMessage(const CString& text);

// ---------------------------------------------------------------------------
// The scheme document's storeys and risers in the project.
class NETMOD_API CSgFilerGtImpl : public CSgFilerOr {
 public:
  SG::tStorey& GetStorey(int index) override;
  SG::tStrangData& GetStrangData(int index) override;
  int GetStoreyCount() override;
  int GetStrangCount() override;
  void SetModified(int modified) override;
  void InsertStorey(int index) override;
  void RemoveStorey(int index) override;
  void InsertStrang(int index) override;
  void RemoveStrang(int index) override;
  int MoveSymbolElement(const SG::tSymbolPos& from, const SG::tSymbolPos& to) override;
  void SetStoreyName(int index, const CString& name) override;
  void SetStrangName(int index, const CString& name) override;
};
NETMOD_API CSgFilerGtImpl& SchemeBridge();

// ---------------------------------------------------------------------------
// The page information of a published report.
class NETMOD_API COrRnReportExt : public CAusPageInfo {
 public:
  explicit COrRnReportExt(int index = -1);
  COrRnReportExt(const COrRnReportExt& other);
  COrRnReportExt& operator=(const COrRnReportExt&) = default;
  ~COrRnReportExt() override;
  // The page information a message's pointer names, null when it names none
  // that lives (the desktop's navigation record comes under the same
  // message number).
  static COrRnReportExt* Living(const void* pointer);
  SG::tSymbolPos position;
  CProElement* element = nullptr;
  int reportIndex = -1;
};

// The scheme's state and the workflow.
class NETMOD_API CSchemeController {
 public:
  void setModified(int value) { m_modified = value; }
  int modified() const { return m_modified; }
  int drawn() const { return m_drawn; }
  bool needsRedraw() const;
  bool needsCalculation() const;
  void activateDrawing();
  void eraseAndReset();
  bool prepareDrawing();
  int drawScheme(const SG::tSchemeDrawParams& params);
  bool checkBeforeCalculation();
  bool calculate();
  bool runNetworkLabelling();
  void publishReports();
  void transferRadiatorData(CProElement* storey);
  void transferRadiatorValves(CProElement* storey);
  // The reports of the last publishing.
  const std::vector<CNetSchemeModule::Published>& published() const { return m_published; }
  void clearPublished() { m_published.clear(); }
  // Back to the state at load (tests).
  void reset() {
    m_modified = m_drawn = 0;
    m_published.clear();
  }

 private:
  friend void PublishReportText(int kind, const CString& text, COrRnReportExt* info);
  int m_modified = 0;
  int m_drawn = 0;
  std::vector<CNetSchemeModule::Published> m_published;
};
NETMOD_API CSchemeController& SchemeController();

// The report's text made fit for the desktop's lists (breaks within 32
// characters of the previous one and runs of blanks joined, the break after
// a first ",\n" joined, the end trimmed).
NETMOD_API CString ReportListText(const CString& text);
// Kind 1 into the error list, kind 2 into the warnings, others nowhere; the
// page information goes with it (owned by the list once published).
NETMOD_API void PublishReportText(int kind, const CString& text, COrRnReportExt* info);

// ---------------------------------------------------------------------------
// A node of the module's command tree.
struct NETMOD_API CNetCommandNode {
  CString name;
  unsigned module = 0;
  int flag = 0, type = 0, value = 0;
  bool (*callback)(int, int) = nullptr;
  std::vector<CNetCommandNode*> children;
};

// The application object.
class NETMOD_API CApp : public CWinApp, public CHtExtensionModule, public CNetSchemeModule {
 public:
  CApp();
  ~CApp() override;
  BOOL InitInstance() override;
  int ExitInstance() override;

  // --- the extension module's operations
  void NewScheme();
  CString BuildCommandTree();
  void InitModule() override;
  // The scheme pages belong to the building's elements: the building structure's page.
  unsigned GetPageMask() const override { return 4; }
  void AfterProjectLoaded() override;
  bool GetModuleData(int identifier, CString& text) const override;
  bool TransferBillOfQuantities(bool queryOnly, int ignored);
  // Gas: identifier 333 takes the general data's value into the gas module.
  void OnProjectNotify(int identifier, int, int);
  static bool CalcCommand(int a, int b);
  void ApplySchemeSettingsToModule();
  CString GetTradeName() const;
  CString GetRegistryPath() const { return m_registryPath; }
  CString GetSupportFolder() const;
  // The scheme page's tool-bar images ("SchemeToolbar.bmp" of the support folder) bound to its
  // commands; the number of commands that got one.
  int LoadToolbarImages();
  const CNetCommandNode& CommandTree() const { return m_commandTree; }

  // --- the batch driver's interface
  const wchar_t* ModuleName() const override;
  unsigned ModuleNumber() const override;
  int NetType() const override;
  CSgFiler& Scheme() override { return m_scheme; }
  bool PutScheme(const CSgFiler& from, CString& why) override;
  bool PrepareDrawing() override;
  int DrawScheme(int parameter) override;
  bool CheckBeforeCalculation() override;
  bool Calculate() override;
  bool RunNetworkLabelling() override;
  void PublishReports() override;
  const std::vector<Published>& PublishedReports() const override;
  CKdRnModuleExports* NetModule() override;
  CString DefaultAsdName() const override;
  // The path without its extension, with the net type's suffix ("_TW", "_HZ", "_Gas"; "_AW" for
  // sewerage only where withSewerage).
  static CString NetFileStem(const CString& path, SG::ENetType net, bool withSewerage);
  void SetProjectPath(const CString& path) override { ProjectPath() = path; }
  bool ExportMaterialAsd(const CString& path, CString& why) override;

  // The paper size the scheme page prints on ("FullPaperX", "FullPaperY" of
  // the module's registry path); def when none is stored.
  int GetFullPaper(bool y, int def = 0);
  void SetFullPaper(int x, int y);

  unsigned m_moduleNumber = 0, m_moduleNumber2 = 0;
  unsigned m_flagsWord = 0;
  CString m_title, m_tradeName, m_moduleTitle;
  // The module as the desktop lists it (made from the title at InitModule).
  CHtModuleItem m_item;
  CApp* m_self = nullptr;
  CTranslationModule* m_translation = nullptr;

 private:
  void FreeCommandTree();
  CSgFiler m_scheme;
  CString m_registryPath;
  CNetCommandNode m_commandTree;
};
NETMOD_API CApp& NetApp();
// A text of the module through its translation module.
NETMOD_API CString ModuleText(const wchar_t* text);

extern "C" {
// The module's entry; the linker reads "_VexaroHTFunc10@0" as a symbol
// version, so it is exported under the fallback name the desktop also tries.
NETMOD_API CHtExtensionModule* netModuleEntry() __asm__("VexaroHTFunc10");
// The batch driver's interface of the module.
NETMOD_API CNetSchemeModule* NetSchemeModule();
}
