// The desktop's project library: the process-wide data, the project and its
// element trees, the registry of extension modules, the actions handed to the
// modules, the restore points of the automatic backup.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "afx/string.h"
#include "afx/wintypes.h"
#include "corebase/DataTree.h"

#define HT_API __attribute__((visibility("default")))

class CFile;
class CProjekt;
class CProAttBase;
class CProNodeBase;
class CArtikelSet;
struct CProModuleState;

// One element of a project: a type, a name, its own values and its children.
class HT_API CProElement {
 public:
  CProElement(int type, const wchar_t* name);
  virtual ~CProElement();
  CProElement(const CProElement&) = delete;
  CProElement& operator=(const CProElement&) = delete;

  int GetType() const { return m_type; }
  const CString& GetName() const { return m_name; }
  void SetName(const wchar_t* name) { m_name = name; }
  int GetNumber() const { return m_number; }
  void SetNumber(int number) { m_number = number; }
  CNode& Data() { return m_data; }
  const CNode& Data() const { return m_data; }

  CProElement* AddChild(int type, const wchar_t* name);
  // Takes the element over as the last child; the one adopted.
  CProElement* AdoptChild(std::unique_ptr<CProElement> child);
  // Deletes the child and everything below it; false when it is not one.
  bool RemoveChild(CProElement* child);
  // Takes the child out of the list; null when it is not one.
  std::unique_ptr<CProElement> ReleaseChild(CProElement* child, int* index = nullptr);
  CProElement* InsertChild(int index, std::unique_ptr<CProElement> child);
  // Takes over name, number, values and children of the other element (this
  // element and its id stay); the other is left empty.
  void TakeOver(CProElement& other);
  // Removes the children and values; the name becomes the given one.
  void ClearContents(const wchar_t* name);
  int GetChildCount() const { return static_cast<int>(m_children.size()); }
  CProElement* GetChild(int index) const;
  CProElement* GetParent() const { return m_parent; }
  // Counts every change of the list of children (added, removed, moved), so
  // that an index of them kept elsewhere knows when it is stale.
  unsigned ChildChanges() const { return m_childChanges; }
  // Numbers the children 1, 2, ... in order.
  void NumberChildren();

  // The element's id, unique in the process (never 0); found again with
  // htFindElement while the element lives.
  unsigned GetId() const { return m_id; }
  // The key of the element's class ("ELEM" and the type number).
  CString GetClassKey() const;
  // The tree texts: the short text (data value "Kurz", may be empty) and the
  // long text (the name).
  CString GetShortText() const;
  const CString& GetLongText() const { return m_name; }
  // The element icon's index in the element image list.
  int GetImageIndex() const;
  // Marked elements show the next image when not selected.
  bool m_marked = false;
  // Display flags: 4 opens the element's tree item.
  unsigned m_displayFlags = 0;
  // What the element was told last (notification code) and how often.
  int m_lastNotice = 0;
  int m_noticeCount = 0;
  void Notify(int code) {
    m_lastNotice = code;
    ++m_noticeCount;
  }

  // The element as a node of the project's data tree, and back.
  void WriteTo(CNode& node) const;
  static std::unique_ptr<CProElement> ReadFrom(const CNode& node);

  // --- calculation modules (calcbase/ModuleTree.h): an element class of a
  // module overrides these; the base keeps unknown attributes and nodes so
  // that they are written back unchanged.
  virtual CString getTypeKey() const;
  // Offered each attribute of the element's node; true when taken.
  virtual bool readAttribute(const CProAttBase& attr);
  // Adds the element's own attributes (and those of its extensions) to its node.
  virtual void writeNode(CProNodeBase& node) const;
  // A notification of the calculation (0 reset, 2 calculate, 3 done): the
  // extensions are told; true when handled.
  virtual bool onNotify(int code);
  // The module state: flags, numbering pattern, error count, recalculation
  // marks and extensions; made on first use.
  CProModuleState& moduleState();
  const CProModuleState* moduleStateIfAny() const { return m_module.get(); }
  // Marks the element (flag false) or the element and everything below it
  // (flag true) for a new calculation of the module.
  void NeedToCalc(unsigned module, bool flag);
  // Declares a class of child elements below elements of a parent type.
  static void defineChildClass(int parentType, int childType, CProElement* (*make)(), const wchar_t* typeKey,
                               const wchar_t* displayName, bool allowed);

 private:
  int m_type;
  CString m_name;
  int m_number = 0;
  unsigned m_id = 0;
  CNode m_data;
  CProElement* m_parent = nullptr;
  std::vector<std::unique_ptr<CProElement>> m_children;
  unsigned m_childChanges = 0;
  std::shared_ptr<CProModuleState> m_module;  // deleter bound where it is made
};

// An extension module as the desktop knows it: its name, its flag word and
// the operations the desktop calls. The object belongs to the module's library.
class HT_API CHtExtensionModule {
 public:
  CHtExtensionModule(const wchar_t* name, unsigned flags) : m_name(name), m_flags(flags) {}
  virtual ~CHtExtensionModule() = default;
  // The end of the module at the program's exit.
  virtual void EndModule() {}
  // The module's initialisation after all modules are loaded.
  virtual void InitModule() {}
  // An action handed to the modules (data tree text); true when taken.
  virtual bool OnAction(const CString&) { return false; }
  // The page types the module's trees need (a bit set).
  virtual unsigned GetPageMask() const { return 0; }
  // Told when the module of the key is switched on or off.
  virtual void OnModuleSwitch(unsigned /*key*/, bool /*on*/) {}
  // A menu or tool bar command the frame did not handle; true when taken.
  virtual bool OnCommand(UINT /*id*/) { return false; }
  // A command text handed to the program from outside: -1 when the text is
  // not the module's, otherwise the module's answer with its result text.
  virtual int OnCommandText(const CString& /*text*/, CString& /*result*/) { return -1; }
  // Asks each module of the open project in turn; true when one took the
  // text (its result in `result`), false with `result` empty otherwise.
  static bool callAction(const CString& text, CString& result);

  const CString& GetName() const { return m_name; }
  unsigned GetFlags() const { return m_flags; }

 private:
  CString m_name;
  unsigned m_flags;
};

// The module item of a module key: its texts and its root element.
struct HT_API CHtModuleItem {
  CString caption;
  CString shortName;
  unsigned key = 0;
  CProElement* root = nullptr;
  CHtExtensionModule* module = nullptr;
  UINT image = 0;
  bool active = false;
  bool getIsAktiv() const { return active; }
  void setIsAktiv(bool on) { active = on; }
};

// A view entry of a project: the view a module shows for an element type.
struct CRuntimeClass;
// A variant of a view entry: its own label, module key and view class.
struct HT_API CProEleViewVariant {
  CString label;
  unsigned moduleKey = 0;
  CRuntimeClass* viewClass = nullptr;
  bool hidden = false;
};
// A sub-page of a view entry.
struct HT_API CProEleSubPage {
  CString label;
  CRuntimeClass* viewClass = nullptr;
  bool hidden = false;
};
struct HT_API CProEleViewParam {
  unsigned moduleKey = 0;
  int elementType = 0;
  bool enabled = true;
  int subPage = 0;
  // The tab's label and the view shown (null: none); whether the element's
  // include/exclude switch applies.
  CString label;
  CRuntimeClass* viewClass = nullptr;
  bool allowSwitch = false;
  // Variants (the element's current one is kept by calcbase) or sub-pages
  // (current -1: none chosen yet).
  std::vector<CProEleViewVariant> variants;
  std::vector<CProEleSubPage> subPages;
  int currentSubPage = -1;
  int defaultSubPage = 0;
};

// The project: its data tree and root element, the modules registered with
// it and its remembered file status.
class HT_API CProjekt {
 public:
  CProjekt();
  ~CProjekt();
  CProjekt(const CProjekt&) = delete;
  CProjekt& operator=(const CProjekt&) = delete;

  // The project's root element (type 1, "Projekt"). The roots of the element
  // trees are the same objects for the project's lifetime.
  CProElement& Root() { return *m_root; }
  // Removes every element below the roots and the project's values.
  void Clear();
  // Reads a project file (a data tree in text form) into a new project; the
  // one read or null with the reason. This project is not touched.
  static std::unique_ptr<CProjekt> ReadFile(const wchar_t* path, CString& reason);
  // The same from the text form (as ToText writes it).
  static std::unique_ptr<CProjekt> ReadText(const CString& text, CString& reason);
  // Takes over the contents of another project (the registered modules stay).
  void TakeContents(CProjekt& other);
  // The project as text, written into an open file (UTF-16LE with mark).
  bool WriteToFile(CFile& file) const;
  CString ToText() const;

  // --- modules
  void RegisterModule(CHtExtensionModule* module);
  int GetModuleCount() const { return static_cast<int>(m_modules.size()); }
  CHtExtensionModule* GetModule(int index) const;
  // Drops the entry at that position of the list.
  void RemoveModuleAt(int index);
  CHtExtensionModule* GetDefaultModule() { return &m_defaultModule; }
  unsigned m_flags = 0;
  // Whether the project is structured in building sections and apartments.
  bool m_withSections = false;
  CHtModuleItem* GetModuleItem(unsigned key);
  CHtModuleItem& AddModuleItem(const CHtModuleItem& item);
  int GetModuleItemCount() const { return static_cast<int>(m_items.size()); }
  CHtModuleItem* GetModuleItemAt(int index);

  // --- the roots of the element trees
  // The building (type 2): stored in the file as a child of the root, held
  // apart from it while the project is open.
  CProElement& GetBuildingRoot() { return *m_building; }
  CProElement& GetRiserRoot() { return *m_riserRoot; }
  CProElement& GetMasterTableRoot() { return *m_masterRoot; }

  // --- view entries by module key and element type
  CProEleViewParam& AddViewParam(unsigned moduleKey, int elementType);
  std::vector<CProEleViewParam>& ViewParams() { return m_viewParams; }
  // The entry of the element type and module key; null when none.
  CProEleViewParam* getFirstproEleViewParam(int elementType, unsigned moduleKey);

  // The program revisions the project was first and last saved with (values
  // of the root element; empty in files that never had them).
  CString getFirstRevision() const;
  CString getLastRevision() const;
  // Before a save: the revision becomes the last one, and the first one
  // while there is none. An empty revision changes nothing.
  void stampRevision(const CString& revision);

  // The project's settings of the desktop.
  CString m_headLogo;        // the logo of printouts
  int m_printOption = 1;     // "opPgmvDrucken"
  int m_grossFirst = 1;      // "Bruttozuerst": gross values first
  int m_uValueDecimals = 3;  // "iUwertNks": decimal places of U-values

  // The file status remembered at the last open or save: modification time in
  // nanoseconds and size.
  long long m_fileTime = 0;
  long long m_fileSize = -1;

 private:
  static std::unique_ptr<CProjekt> FromTree(const CNode* top, CString& reason);
  std::unique_ptr<CProElement> m_root;
  std::unique_ptr<CProElement> m_building;
  int m_buildingIndex = -1;  // its place among the root's children in the file
  std::unique_ptr<CProElement> m_riserRoot;
  std::unique_ptr<CProElement> m_masterRoot;
  std::vector<CHtExtensionModule*> m_modules;
  std::deque<CHtModuleItem> m_items;
  std::vector<CProEleViewParam> m_viewParams;
  CHtExtensionModule m_defaultModule{L"Projekt", 0};
};

// The process-wide data of the desktop.
struct HT_API HT_GLOBAL_DATA {
  bool debug = false;
  bool initiating = true;
  int projectState = 0;
  int deletionCounter = 0;
  bool nonSIUnits = false;
  bool saveWithoutRemarks = false;
  long long programDate = 0;
  CString programFolder;  // the executable's, with a backslash
  CString installFolder;  // the installation root
  CString dataFolder;     // the installation root
  CString language = L"DE";
  void* application = nullptr;
  void* currentDocument = nullptr;
  CProjekt* project = nullptr;
  // The CAD settings of the desktop ("acUseAcad2k" ...).
  CNode cadSettings{L"CAD"};
  // The option words (bit 0x100 of the first: the CAD connection is there).
  unsigned options[2] = {0, 0};
  // Raised while the main window navigates (a navigation adds no history).
  int navigationCounter = 0;
  // The depth of the busy bracket.
  int busyDepth = 0;
  // The id of the element selected now, and why (the selection reason).
  unsigned currentElementId = 0;
  int selectionReason = 0;
  // The main window (a CWnd*), set by the frame.
  void* mainWindow = nullptr;

  static void AppIsInitiating(bool initiating);
  // --- the project tree of the calculation modules (calcbase/ModuleTree.h)
  CProElement* getProjekt() const;
  CString getDataRoot() const;
  bool hasElements(int type) const;
  // A project height variable ("H01" to "H999"); false when the project has none.
  bool lookupVariable(const wchar_t* name, double& value) const;
  // True while the tree is being read or written: elements ignore notifications.
  bool isLocked() const;
  // Runs the pending calculations (false) and answers whether any ran.
  bool calcPending(bool flag);
  // Marks every element for every module and runs the calculations.
  void recalculateAll(bool flag);
  // Back to the values at the start of the process (the CAD settings emptied).
  void Reset();
  // Sets the folders from the program's and the installation root.
  void InitFolders();
};
HT_API extern HT_GLOBAL_DATA htGlobalData;

constexpr unsigned kHtOptionCad = 0x100;
// Whether the bit is set in the first option word.
HT_API bool htQueryOption(unsigned bit);
// The busy bracket: entered before long work, left after (also on errors).
class HT_API CHtBusyBracket {
 public:
  CHtBusyBracket() { ++htGlobalData.busyDepth; }
  ~CHtBusyBracket() { --htGlobalData.busyDepth; }
  CHtBusyBracket(const CHtBusyBracket&) = delete;
  CHtBusyBracket& operator=(const CHtBusyBracket&) = delete;
};

// The element of the id, null when none lives (0 names none).
HT_API CProElement* htFindElement(unsigned id);
// Whether the address is that of a living element.
HT_API bool htElementLives(const CProElement* element);

// Hands an action (a data tree in text form) to the registered modules; true
// when one of them took it.
HT_API bool htCallAction(const CString& action);

// The restore points of the automatic backup: one element per project path,
// each restore point a numbered project file in the auto-save folder.
class HT_API CAutoSavePrj {
 public:
  static CAutoSavePrj& instance();
  // The folder of the restore points (below the temporary folder).
  CString GetFolder() const;
  void SetFolder(const wchar_t* folder) { m_folder = folder ? folder : L""; }
  // The restore-point element of the path (type 4515), made on first use.
  CProElement* GetElement(const CString& projectPath);
  // The element of the restore points (type 4514); the same for the process.
  CProElement* GetRoot() { return m_root.get(); }
  // Writes a restore point of the project for the element; false when it
  // could not be written.
  bool WriteRestorePoint(CProElement& element, const CProjekt& project);
  // Writes a file of the name into the folder (made private when it is the
  // default one), readable by the user only; `path` gets its full name.
  bool WriteFile(const CString& name, const std::string& bytes, CString* path = nullptr) const;
  // Rebuilds the list of saved restore points from the folder.
  void rebuildChilds();
  bool IsBuilt() const { return m_built; }
  // The saved restore points of this user, newest last.
  const std::vector<CString>& GetSavedFiles() const { return m_saved; }
  void Reset();

 private:
  CString m_folder;
  std::unique_ptr<CProElement> m_root = std::make_unique<CProElement>(4514, L"AutoSave");
  std::vector<CString> m_saved;
  bool m_built = false;
};

// The print registry: a module's layouts, each with its own engine and the
// callback that prints it (printer context, print flag, engine; without a
// context or flag it answers whether the layout can be used).
class CDC;
class CPrintEngine;
struct HT_API CHtPrintEntry {
  CString title;
  unsigned module = 0;
  int elementType = -1;  // -1: the framework's default
  CPrintEngine* engine = nullptr;
  std::function<bool(CDC*, bool, CPrintEngine*)> print;
};
struct HT_API CHtPrintGroup {
  CString title;
  int number = 0;
  bool flag = false;
  std::vector<CHtPrintEntry> entries;
};
// Registers a group (a group of the same title replaces the earlier one).
HT_API void registerPrintGroup(const CHtPrintGroup& group);
HT_API const std::vector<CHtPrintGroup>& htPrintGroups();
HT_API void htClearPrintGroups();
// The page classes of the program's configuration sheet (dynamically
// creatable property pages): the program's own and those the calculation
// modules add, in the order registered. A class registered again keeps its
// place; the flags are its latest.
struct HT_API CHtConfigPageClass {
  CRuntimeClass* pageClass = nullptr;
  int flags = 0;
};
HT_API void htRegisterConfigPage(CRuntimeClass* pageClass, int flags);
HT_API const std::vector<CHtConfigPageClass>& htConfigPages();
// Sets the list (a test puts back what it found).
HT_API void htSetConfigPages(const std::vector<CHtConfigPageClass>& pages);

// Whether the element is selected for printing (all are until deselected;
// kept in the module-state flags).
constexpr unsigned kHtNotPrinted = 0x8000;
HT_API bool isPrintSelected(const CProElement* element);
HT_API void htSetPrintSelected(CProElement* element, bool selected);

// The article number of an article of the material database (its column 0
// in the table "Artikel", else its key); empty when there is none.
HT_API CString htArticleNumber(std::uint32_t handle);

// The bills of material of the desktop.
class HT_API CStListeManager {
 public:
  static void setNeedToRecalc();
  static bool needsRecalc();
  static void clearNeedToRecalc();

  // --- the titled lists the modules fill
  // One line of a list: an article handle of the material database (0: the
  // line carries its own texts) and the module's entry flags.
  struct Line {
    double menge = 0;
    CString einheit, artikel, kurztext, langtext;
    std::uint32_t handle = 0;
    unsigned flags = 0;
  };
  struct Titel {
    CString los, gewerk, titel;
    std::vector<Line> lines;
  };
  // Opens a title; the lines added after it go below it.
  static void BeginLosGewTitel(const wchar_t* los, const wchar_t* gewerk, const wchar_t* titel, int = 0, bool = false);
  // A line with its own texts: quantity, unit, article number, short text,
  // long text (empty: none).
  static void AddByStr(double menge, const wchar_t* einheit, const wchar_t* text, const wchar_t* artikel,
                       const wchar_t* artikel2, const wchar_t* kurztext, unsigned flags, const wchar_t* langtext);
  static void AddByStrOld(double menge, const wchar_t* einheit, const wchar_t* artikel, const wchar_t* text,
                          unsigned flags);
  // A line of an article of the material database; its number, unit "Stck"
  // and texts are taken from there when the bill is written.
  static void AddByHdl(double menge, const wchar_t* text, std::uint32_t handle, void* table, unsigned flags);
  // Every article of the set (handle, quantity x factor); bit 0x1 of an
  // item's own flag is kept.
  static void AddBySet(const CArtikelSet& set, double factor, unsigned flags);
  static const std::vector<Titel>& Titles();
  static void ClearLists();
  // The lists as the bill tree that the tender writers read: "Stueckliste"
  // with "Projekt" (Name, Gewerk) and one "Position" per line (Nr, Titel,
  // Menge, Einheit, Kurztext, Langtext, Artikel). Lines whose quantity is
  // not a finite number are left out. The caller owns the tree.
  static CNode* WriteBill(const wchar_t* projectName);
};
