// Folders of a library by kind, and loading of the maker's libraries.
#pragma once

#include "afx/string.h"
#include "afx/wintypes.h"
#include "corebase/DataTree.h"

class CB_API CDllModule {
 public:
  // Folder kinds. <root> is the installation root (InstallRoot.h), <module>
  // the library's name ("potablenet").
  enum EFolder {
    eProgram = 0,          // the folder of the library file
    eInstallRoot = 1,      // <root>
    eSupport = 2,          // <root>Support\ (shipped standards)
    eUserStandards = 3,    // <root>User-Standards\ (the user's standards)
    eTradeBase = 4,        // <root>: the trade folders lie below it
    eCalculation = 5,      // <root>Calculation\ (tables of the standards)
    eModuleSupport = 6,    // <root>Support\<module>\ (shipped data, pictures)
    eModuleData = 7,       // <root><module>\ (results, "PrintLayouts\", "Labels\")
    eModuleResources = 8,  // <root><module>\Resources\ (icons)
    eModuleContent = 9,    // <root><module>\ (layouts, templates)
    ePrintLayouts = 10,    // <root>PrintLayouts\ (shared print layouts)
    eTemp = 11,            // the temporary folder of the system
  };

  CDllModule() = default;
  explicit CDllModule(HINSTANCE instance) { Init(instance); }

  void Init(HINSTANCE instance);
  HINSTANCE GetInstance() const { return m_instance; }
  const CString& GetModuleName() const { return m_name; }

  // The folder of that kind, ending with a backslash; empty for an unknown
  // kind.
  CString Get(int kind) const;

 private:
  HINSTANCE m_instance = nullptr;
  CString m_name;
  CString m_programFolder;
};

// Loads one of the maker's libraries by its file name: FindLibraryFile
// (LibraryLoader.h) beside the calling library (`instance`; the program for
// null), then by name.
// Returns null (and keeps a message for LoadVexaroLibError) when none
// loads.
CB_API HMODULE LoadVexaroLib(const wchar_t* fileName, HINSTANCE instance = nullptr);
CB_API CString LoadVexaroLibError();
