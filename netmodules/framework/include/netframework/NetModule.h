// The frame that every network-module library carries: its entry, the search
// for the maker's libraries, the module's identity (module number, network
// key, kind of CAD host), its resource scope and a few module-wide services.
#pragma once

#include <afx/module.h>
#include <afx/string.h>
#include <cstdint>
#include <afx/wintypes.h>

class CDllModule;
class CTranslationModule;

// Values that differ per network module, set by the module before its entry
// runs (the heating module changes them when it switches to cooling).
struct NetModuleIdentity {
  int moduleNumber = 6;  // CADWrapper::enModuletype: 2 drinking water, 1 heating ...
  CString netKey;        // "PW", "HT"/"CO", "WW", "GS"
  CString xdataCode;     // net code of the extended-data application names ("TW" ...)
  CString title;         // module title, caption of its message boxes
  // Empty for the drinking-water values ("DIN1988", "OK" and the short hint).
  CString articleSetTrade;   // trade of the article-set groups of its bills ("Heizung")
  CString reportCloseText;   // closing button of the report dialog ("Zurück")
  CString noConnectionHint;  // hint of the connection dialog for an element without connections
};

// Module-wide values, one set per loaded module library.
struct NetModuleState {
  NetModuleIdentity identity;
  HINSTANCE instance = nullptr;
  HINSTANCE resourceHandle = nullptr;
  INT_PTR callingModule = 0;
  CDllModule* dllModule = nullptr;  // owned, deleted at process exit
  CTranslationModule* translationModule = nullptr;
  int revitCache = -1;  // -1 not asked yet
  int arxCache = -1;
  void (*releaseModuleData)() = nullptr;  // the module's shutdown
};

NetModuleState& GetNetModuleState();
void SetNetModuleIdentity(const NetModuleIdentity& identity);

// Library entry: process attach and detach (thread attach/detach do nothing).
void NetModuleProcessAttach(HINSTANCE instance);
void NetModuleProcessDetach();

void InitModuleServices(HINSTANCE instance, CTranslationModule*& translationModule);
CString GetModuleDataFolder(CDllModule* module);
CDllModule* GetModuleObject();
CTranslationModule* GetModuleTranslationModule();
// Whether the module's translations (its translation module, the language, the wordbooks) changed
// since the last look: texts kept translated are translated again then. True at the first look.
class ModuleTranslationsSeen {
 public:
  bool changed();

 private:
  bool m_seen = false;
  const CTranslationModule* m_module = nullptr;
  uint64_t m_generation = 0;
};

int GetNetModuleNumber();
// The module's net code: the extended-data code, "TW" when none is set. It
// prefixes the module's own drawing variables ("HZ_LABEL_BLOCKL" ...).
CString GetModuleNetCode();
// The trade whose article-set groups the module's bills apply.
CString GetModuleArticleSetTrade();
CString GetModuleReportCloseText();
CString GetModuleNoConnectionHint();
CString GetNetKey();
// The module's key infix of keys and file names ("PW" in drinking water).
CString GetModuleKeyInfix();
// The element variable that keeps the technical type a component was made
// with: "VX_LAST_TECTYPE" with the pattern "_1!%s" filled with the key infix.
CString GetLastTecTypeVariable();
bool IsRevitHost();
bool IsArxHost();
// The picture of the calculator button: the file the drawing variable "CALCULATOR_IMAGE_FILE"
// names when it is a bare file name that the module's picture folder holds (its full path), else
// empty (the button then shows its text).
CString GetCalculatorImageFile();

// Stores a non-zero value handed over by the CAD bridge (a 32-bit value, as
// the bridge calls it); answers 0.
extern "C" int setCallingModule(int value);

// Makes the module's resources current for its lifetime.
class CModuleResourceScope : public CResourceHandleScope {
 public:
  CModuleResourceScope();
};
