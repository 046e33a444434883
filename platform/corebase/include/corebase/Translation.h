// Run-time translation of the German user-interface texts.
//
// Every text shown to the user is German in the code and passes through
// CTranslationModule::TranslateText. A text may carry a context in front,
// set off by two at signs ("@Gewerk@Heizung"): the context only steers the
// lookup; the visible text is what follows the second '@'.
//
// Languages are abbreviations ("DE", "EN", "FR" ...); "DE" is the language
// of the source texts and needs no translation.
//
// Translation files ("wordbooks") are text files in UTF-8 or UTF-16 (with
// byte-order mark), one entry per line:
//
//   # comment
//   Abbrechen<TAB>Cancel
//   @Gewerk@Heizung<TAB>Heating
//
// A field may use the escapes \t, \n and \\. The lookup tries the text with
// its context, then the text without context; when neither is found the
// German text itself is shown.
//
// Where they are found:
//   <installation root>\Translation\<LANG>\*.txt      every module
//   <folder>\*.<LANG>.wbk                              a module that scanned
//                                                      the folder
//   <file>.<LANG>.wbk                                  a module that scanned
//                                                      the data file <file>
// Files are read on first use of a language and cached.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "afx/string.h"
#include "afx/wintypes.h"
#include "corebase/DataTree.h"

class CTranslationManager;

// The translations of one library: the shared wordbooks and the module's own.
class CB_API CTranslationModule {
 public:
  // The text for the current language (see above).
  CString TranslateText(const wchar_t* text) const;
  CString TranslateText(const char* text) const;
  // The text for the given language.
  CString FindTranslation(const wchar_t* text, const wchar_t* language) const;

  // Registers the wordbooks that belong to a data file or folder.
  void ScanWordbookFiles(const wchar_t* path);
  // Registers the wordbooks of a folder.
  void ScanDirectory(const wchar_t* folder);

  HINSTANCE GetInstance() const { return m_instance; }
  const CString& GetModuleName() const { return m_name; }

  // The German text without its context ("@ctx@Text" -> "Text").
  static CString StripContext(const wchar_t* text);

 private:
  friend class CTranslationManager;
  CTranslationModule(CTranslationManager& manager, HINSTANCE instance, const wchar_t* name);

  CTranslationManager& m_manager;
  HINSTANCE m_instance;
  CString m_name;
  std::vector<std::wstring> m_wordbookPaths;  // files and folders registered
};

// Process-wide: the modules of the libraries, the current language and print
// language, and the shared wordbooks.
class CB_API CTranslationManager {
 public:
  static CTranslationManager& GetInstance();
  // Lets callers write GetInstance()->AddModule(...) as well.
  CTranslationManager* operator->() { return this; }

  // The translation module of a library; one per instance, valid for the
  // life of the process. A null instance stands for the program itself.
  CTranslationModule* AddModule(HINSTANCE instance);

  // A text of a data file (catalogue names, table texts) in the current
  // language, looked up like TranslateText; the module's wordbooks first.
  CString GetDataText(const wchar_t* key, const CTranslationModule* module = nullptr);
  // A string of the module's string table, translated.
  CString GetStringTableText(UINT id, const CTranslationModule* module = nullptr);

  CString GetActualLanguage() const;
  CString GetActualPrintLanguage() const;
  // Switches the language; ResetLanguage goes back to the language that was
  // current before the matching SetLanguage (switches nest).
  void SetLanguage(const wchar_t* language);
  void ResetLanguage();
  void SetPrintLanguage(const wchar_t* language);

  // Forgets every loaded translation file (they are read again on demand),
  // e.g. after the installation root changed.
  void ReloadTranslations();

  // Counts the changes that can change what a text translates to: language
  // switches, wordbooks registered, translations reloaded. A copy of a
  // translated text stays valid while the count stays the same.
  uint64_t GetGeneration() const { return m_generation.load(std::memory_order_acquire); }

  // Looks up text ("@ctx@Text" or "Text") for a language; `module` may be
  // null. Returns the visible German text when there is no translation.
  CString Lookup(const wchar_t* text, const wchar_t* language, const CTranslationModule* module) const;

 private:
  CTranslationManager();
  struct Dictionary;
  const Dictionary& GlobalDictionary(const std::wstring& language) const;
  const Dictionary& ModuleDictionary(const CTranslationModule& module, const std::wstring& language) const;
  friend class CTranslationModule;

  mutable std::recursive_mutex m_mutex;
  std::atomic<uint64_t> m_generation{0};
  std::wstring m_language = L"DE";
  std::wstring m_printLanguage = L"DE";
  std::vector<std::wstring> m_saved;
  std::vector<std::unique_ptr<CTranslationModule>> m_modules;
  mutable std::map<std::wstring, std::unique_ptr<Dictionary>> m_global;
  // Module dictionaries by (module, language).
  mutable std::map<std::pair<const CTranslationModule*, std::wstring>, std::unique_ptr<Dictionary>> m_moduleDicts;
};

// While it lives, texts are translated into the print language; the language before it again
// afterwards (switches nest).
class CPrintLanguageScope {
 public:
  CPrintLanguageScope() {
    CTranslationManager& manager = CTranslationManager::GetInstance();
    manager.SetLanguage(manager.GetActualPrintLanguage());
  }
  ~CPrintLanguageScope() { CTranslationManager::GetInstance().ResetLanguage(); }
  CPrintLanguageScope(const CPrintLanguageScope&) = delete;
  CPrintLanguageScope& operator=(const CPrintLanguageScope&) = delete;
};

namespace vxTranslation {
// A unit text ("m³/h", "l/s", "Stk") in the current language: looked up
// with the context "Einheit" ("@Einheit@Stk"), else as it is.
CB_API CString TranslateUnits(const wchar_t* unit);
}  // namespace vxTranslation
