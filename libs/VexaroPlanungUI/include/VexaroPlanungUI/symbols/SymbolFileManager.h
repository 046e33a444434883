// The process-wide registry of symbol files: the standards and user
// symbol-toolbar folders, manufacturer catalogues named by list files, the
// block-name lookup and the user's per-symbol settings ("UserSettings.inf").
#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "VexaroPlanungUI/PlanungExport.h"
#include "VexaroPlanungUI/symbols/SymbolFile.h"
#include "afx/string.h"

class CNode;

// Upper case; a name whose second character is ':' or U+00AE becomes its
// short file name (a drive path gives the bare block name).
PLANUNG_API CString NormalizeSymbolName(const wchar_t* name);

class PLANUNG_API CSymbolFileManager {
 public:
  using NodeMap = std::unordered_map<std::wstring, CNode*>;

  static CSymbolFileManager* GetInstance();

  // Standards and user folders, each ending in "Symbol Toolbars".
  void GetSymbolToobarsDirs(CString& standards, CString& user);
  // The same with the trade's folder appended.
  void GetSymbolDirsForTrade(const wchar_t* trade, CString& standards, CString& user, int bUseVariable);

  void CollectFiles();
  void Reset();
  // True when the path is registered (loaded, or reloaded when newer).
  int AddFile(const wchar_t* path, CSymbolFile* listFile);
  CNode* LookupSymbol(const wchar_t* blockName) const;
  void RegisterSymbol(const wchar_t* blockName, CNode* node);

  // Files of a trade, sorted by their list file's path (else their own).
  void GetFilesForTrade(const wchar_t* trade, std::vector<CSymbolFile*>& files, const wchar_t* further,
                        int bUseVariable);
  void GetSymbolsForTrade(const wchar_t* trade, NodeMap& out);
  // Lists of relative names ("Heizung\Pumpen.inf" or catalogue references)
  // separated by ';'.
  void GetFilesInLists(const wchar_t* standardsList, const wchar_t* userList, std::vector<CSymbolFile*>& files);

  CSymbolFile* GetUserFile(int bCreate);
  CNode* FindUserSymbol(const wchar_t* blockName, int bCreate);
  void CollectSymbolsByBlockName(const wchar_t* blockName, std::vector<CNode*>& out) const;

  // The trade's folder name and translated window title.
  static CString TradeFolderName(const wchar_t* trade);
  static CString TradeTitle(const wchar_t* trade);
  // A catalogue reference "<id>rest" resolved below the catalogue's root;
  // false when it is none, the catalogue is unknown or the rest leaves it.
  static bool ResolveCatalogReference(const CString& text, CString& path);

  // Registered files by full path (owned).
  std::map<std::wstring, std::unique_ptr<CSymbolFile>> files;
  NodeMap symbols;
  NodeMap userSymbols;
  std::unique_ptr<CSymbolFile> userFile;
  int filesChanged = 0;
  // Set when "UserSettings.inf" exists but cannot be read: it is kept as it
  // is and no user settings are used or written until the next Reset.
  int userFileUnreadable = 0;

 private:
  void EnterSymbols(CSymbolFile* file);
  void RemoveSymbols(CSymbolFile* file);
  void ReadUserSettings();
  CSymbolFile* FindFile(const CString& path) const;

  std::vector<std::unique_ptr<CSymbolFile>> m_listFiles;
};
