#include "VexaroPlanungUI/symbols/SymbolToolbarManager.h"

#include <algorithm>

#include "VexaroPlanungUI/App.h"
#include "VexaroPlanungUI/symbols/DlgSymbolToolbar.h"
#include "VexaroPlanungUI/symbols/SymbolFileManager.h"
#include "corebase/RegValues.h"
#include "corebase/SysUtil.h"
#include "corebase/VexaroVarsMgr.h"

CSymbolToolbarManager* CSymbolToolbarManager::GetInstance() {
  static CSymbolToolbarManager manager;
  return &manager;
}

CSymbolToolbarManager::CSymbolToolbarManager() {
  toolbars.reserve(8);
  if (!planung::GetApp().m_bInRevit) registryKey = planung::DialogsRegPath() + L"\\DlgSymbolToolbar";
  RegCreateKeyW(HKEY_CURRENT_USER, registryKey);
}

CSymbolToolbarManager::~CSymbolToolbarManager() { DestroyAll(); }

void CSymbolToolbarManager::DestroyAll() {
  for (CDlgSymbolToolbar* t : toolbars) {
    if (t->GetSafeHwnd()) t->DestroyWindow();
    delete t;
  }
  toolbars.clear();
  DeleteClosed();
}

void CSymbolToolbarManager::WriteShow(const CString& trade, DWORD value) const {
  CString name;
  name.Format(L"%s_Show", trade.GetString());
  RegSetValueW(HKEY_CURRENT_USER, registryKey, name, value);
}

void CSymbolToolbarManager::DeleteClosed() {
  for (CDlgSymbolToolbar* t : m_closed) delete t;
  m_closed.clear();
}

int CSymbolToolbarManager::OpenToolbar(const wchar_t* tradeCode) {
  DeleteClosed();
  const CString trade = tradeCode ? tradeCode : L"";
  planung::CModuleResourceScope scope;
  auto* toolbar = new CDlgSymbolToolbar();
  toolbar->trade = trade;
  CString pos;
  pos.Format(L"%s_WndPos", trade.GetString());
  toolbar->SetRegistryPath(registryKey, pos);
  if (!toolbar->Create(CDlgSymbolToolbar::IDD, AfxGetMainWnd())) {
    delete toolbar;
    return FALSE;
  }
  toolbar->RestorePosition(0, -1, -1);
  toolbar->SetWindowText(CSymbolFileManager::TradeTitle(trade));
  toolbar->ShowWindow(SW_SHOW);
  WriteShow(trade, 1);
  if (std::find(toolbars.begin(), toolbars.end(), toolbar) == toolbars.end()) toolbars.push_back(toolbar);
  return TRUE;
}

void CSymbolToolbarManager::CloseToolbar(CDlgSymbolToolbar* toolbar) {
  if (!toolbar) return;
  const CString trade = toolbar->trade;
  if (toolbar->GetSafeHwnd()) toolbar->DestroyWindow();
  WriteShow(trade, 0);
  const bool owned = std::find(toolbars.begin(), toolbars.end(), toolbar) != toolbars.end();
  toolbars.erase(std::remove(toolbars.begin(), toolbars.end(), toolbar), toolbars.end());
  // called from the toolbar's own handlers: the object goes later
  if (owned) m_closed.push_back(toolbar);
}

void CSymbolToolbarManager::StoreToolbars() {
  for (CDlgSymbolToolbar* t : toolbars) WriteShow(t->trade, 1);
}

void CSymbolToolbarManager::ShowToolbars(bool show) {
  for (CDlgSymbolToolbar* t : toolbars)
    if (t->GetSafeHwnd()) t->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void CSymbolToolbarManager::RestoreToolbars() {
  if (!toolbars.empty()) {
    ShowToolbars(true);
    return;
  }
  CStringArray names;
  RegEnumValues(HKEY_CURRENT_USER, registryKey, names);
  for (int i = 0; i < names.GetSize(); ++i) {
    if (names[i].Find(L"_WndPos") < 1) continue;
    CString trade;
    if (!GetNotEmptyToken(names[i], L"_", 0, trade)) continue;
    CString show;
    show.Format(L"%s_Show", trade.GetString());
    DWORD open = 1;
    if (!RegQueryValueW(HKEY_CURRENT_USER, registryKey, show, open) || open != 0) OpenToolbar(trade);
  }
}

namespace SymbolToolbars {

void OnOpenToolbar(const wchar_t*) {
  CString trade;
  if (!planung::GetApp().m_bInRevit) CVexaroVarsMgr::get(L"CUR_GLOBAL_GEWERK_KZL", trade, 0);
  CSymbolToolbarManager::GetInstance()->OpenToolbar(trade);
}

void OnOpenUserToolbar(const wchar_t*) { CSymbolToolbarManager::GetInstance()->OpenToolbar(L"USER"); }

}  // namespace SymbolToolbars
