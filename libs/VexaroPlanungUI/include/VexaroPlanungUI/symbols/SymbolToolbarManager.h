// The open symbol toolbars, one per trade opened: opening, closing, and
// which were open (and where) kept in the registry for the next session.
#pragma once

#include <vector>

#include "VexaroPlanungUI/PlanungExport.h"
#include "afx/string.h"

class CDlgSymbolToolbar;

class PLANUNG_API CSymbolToolbarManager {
 public:
  static CSymbolToolbarManager* GetInstance();
  ~CSymbolToolbarManager();

  int OpenToolbar(const wchar_t* trade);
  void CloseToolbar(CDlgSymbolToolbar* toolbar);
  // Writes the open flag 1 for every open toolbar.
  void StoreToolbars();
  void ShowToolbars(bool show);
  // Shows the open toolbars, or reopens those stored as open.
  void RestoreToolbars();
  // Closes every toolbar without changing the stored flags.
  void DestroyAll();

  std::vector<CDlgSymbolToolbar*> toolbars;  // owned
  CString registryKey;

 private:
  CSymbolToolbarManager();
  void WriteShow(const CString& trade, DWORD value) const;
  void DeleteClosed();
  std::vector<CDlgSymbolToolbar*> m_closed;  // closed, deleted at the next opening
};

namespace SymbolToolbars {
// Opens the toolbar of the drawing's current trade ("CUR_GLOBAL_GEWERK_KZL").
PLANUNG_API void OnOpenToolbar(const wchar_t* command);
// Opens the toolbar of the user's own symbols.
PLANUNG_API void OnOpenUserToolbar(const wchar_t* command);
}  // namespace SymbolToolbars
