#include "VexaroPlanungUI/symbols/SymbolFileManager.h"

#include <algorithm>

#include "VexaroPlanungUI/App.h"
#include "VexaroPlanungUI/symbols/DlgSymbols.h"
#include "VexaroPlanungUI/symbols/NodeFilters.h"
#include "afx/file.h"
#include "afx/path.h"
#include "coreext/CatalogManager.h"
#include "corebase/DataTree.h"
#include "corebase/FilePath.h"
#include "corebase/Localizer.h"
#include "corebase/Logger.h"
#include "corebase/Translation.h"
#include "corebase/VexaroVarsMgr.h"

namespace {

struct Trade {
  const wchar_t* code;
  const wchar_t* folder;
  const char* title;
};

const Trade kTrades[] = {
    {L"H", L"Heizung", "@Gewerk@Heizung"},
    {L"S", L"Sanitaer", "@Gewerk@Sanitär"},
    {L"L", L"Lueftung", "@Gewerk@Lüftung"},
    {L"E", L"Elektro", "@Gewerk@Elektro"},
    {L"A", L"Architektur", "@Gewerk@Architektur"},
    {L"G", L"Gas", "@Gewerk@Gas"},
    {L"K", L"Kaelte", "@Gewerk@Kälte"},
    {L"B", L"Brandschutz", "@Gewerk@Brandschutz"},
    {L"USER", L"User", "Freie Symbole"},
};

// The only folders read below the standards folder.
const wchar_t* const kStandardFolders[] = {L"Architektur", L"Brandschutz", L"Elektro", L"Gas",     L"Heizung",
                                           L"Lueftung",    L"Sanitaer",    L"Kaelte",  L"Schemata"};

const Trade* FindTrade(const wchar_t* code) {
  const CString c = code ? code : L"";
  for (const Trade& t : kTrades)
    if (c == t.code) return &t;
  return nullptr;
}

CString Upper(const CString& s) {
  CString u = s;
  u.MakeUpper();
  return u;
}

bool ContainsNoCase(const CString& text, const CString& part) { return Upper(text).Find(Upper(part)) >= 0; }

// The sub-folders of a folder (names only).
std::vector<CString> SubFolders(const CString& folder) {
  std::vector<CString> out;
  CFileFind find;
  BOOL more = find.FindFile(CString(folder) ^ L"*");
  while (more) {
    more = find.FindNextFile();
    if (find.IsDirectory() && !find.IsDots()) out.push_back(find.GetFileName());
  }
  return out;
}

// The path without its last two parts' folder: "Heizung\Pumpen.inf".
CString RelativeName(const CString& path) {
  const int last = path.ReverseFind(L'\\');
  if (last <= 0) return path;
  const int before = CString(path.Left(last)).ReverseFind(L'\\');
  return before < 0 ? path : CString(path.Mid(before + 1));
}

std::vector<CString> SplitList(const wchar_t* text) {
  std::vector<CString> out;
  if (!text || !*text) return out;
  std::wstring s = text;
  size_t start = 0;
  for (;;) {
    const size_t p = s.find(L';', start);
    if (p == std::wstring::npos) {
      if (start < s.size()) out.emplace_back(s.substr(start).c_str());
      break;
    }
    out.emplace_back(s.substr(start, p - start).c_str());
    start = p + 1;
  }
  return out;
}

CString BlockNameOf(const CNode* symbol) {
  const CLeaf* leaf = symbol->FindLeaf(L"BlockName");
  return leaf ? leaf->GetRawData() : CString();
}

bool BelongsTo(const CNode* node, const CSymbolFile* file) {
  if (!node || !file->tree) return false;
  const CNode* n = node;
  while (n->GetParent()) n = n->GetParent();
  return n == file->tree;
}

template <typename F>
void ForEachSymbol(const CSymbolFile* file, F f) {
  if (!file->tree) return;
  const CNode* pages = file->tree->FindChild(L"Pages");
  if (!pages) return;
  for (CNode* page = pages->FindChild(L"Page"); page; page = pages->FindChild(L"Page", page))
    for (CNode* symbol = page->FindChild(L"Symbol"); symbol; symbol = page->FindChild(L"Symbol", symbol)) f(symbol);
}

}  // namespace

CString NormalizeSymbolName(const wchar_t* name) {
  CString n = name ? name : L"";
  n.MakeUpper();
  if (n.GetLength() > 1 && (n[1] == L':' || n[1] == L'\u00AE')) n = CFilePath(n).GetShortFileName();
  return n;
}

CSymbolFileManager* CSymbolFileManager::GetInstance() {
  static CSymbolFileManager manager;
  return &manager;
}

CString CSymbolFileManager::TradeFolderName(const wchar_t* trade) {
  const Trade* t = FindTrade(trade);
  return t ? CString(t->folder) : CString(trade ? trade : L"");
}

CString CSymbolFileManager::TradeTitle(const wchar_t* trade) {
  const Trade* t = FindTrade(trade);
  return t ? planung::Tr(t->title) : CString(trade ? trade : L"");
}

void CSymbolFileManager::GetSymbolToobarsDirs(CString& standards, CString& user) {
  CString base;
  CVexaroVarsMgr::get(L"SYMBOLE_PATH", base, 0);
  CDirPath s, u;
  if (!base.IsEmpty() && PathFileExists(base)) {
    s = CDirPath(base).AppendDir(L"Support");
    u = CDirPath(base).AppendDir(L"User-Standards");
  } else {
    s = planung::GetApp().m_dllModule.Get(CDllModule::eModuleSupport);
    u = planung::GetApp().m_dllModule.Get(CDllModule::eModuleData);
  }
  s.AppendDir(L"Symbol Toolbars");
  u.AppendDir(L"Symbol Toolbars");
  standards = s;
  user = u;
}

void CSymbolFileManager::GetSymbolDirsForTrade(const wchar_t* trade, CString& standards, CString& user,
                                               int bUseVariable) {
  GetSymbolToobarsDirs(standards, user);
  CString folder;
  if (bUseVariable) {
    CString name;
    name.Format(L"VX3D_SYMBOLTB_DIRNAME_%s", trade ? trade : L"");
    CVexaroVarsMgr::get(name, folder, 0);
  }
  if (folder.IsEmpty()) folder = TradeFolderName(trade);
  standards = CDirPath(standards).AppendDir(folder);
  user = CDirPath(user).AppendDir(folder);
}

bool CSymbolFileManager::ResolveCatalogReference(const CString& text, CString& path) {
  if (text.GetLength() < 3 || text[0] != L'<') return false;
  const int close = text.Find(L'>');
  if (close < 2) return false;
  const CString id = text.Mid(1, close - 1);
  CString rest = text.Mid(close + 1);
  while (!rest.IsEmpty() && (rest[0] == L'\\' || rest[0] == L'/')) rest = rest.Mid(1);
  if (!vxCatalogIsSafeRelativeName(rest)) {
    CLogger::LogFormat(L"Symbol list: \"%s\" leaves its catalogue and is not read.", text.GetString());
    return false;
  }
  vxCatalogInfo* info = vxCatalogManager::getInstance()->findCatalogInfo(id);
  if (!info) return false;
  path = CFilePath(info->getStrRootPath() ^ rest).Normalized();
  return true;
}

CSymbolFile* CSymbolFileManager::FindFile(const CString& path) const {
  auto it = files.find(path.GetString());
  return it == files.end() ? nullptr : it->second.get();
}

void CSymbolFileManager::EnterSymbols(CSymbolFile* file) {
  ForEachSymbol(file, [&](CNode* symbol) {
    const CString block = BlockNameOf(symbol);
    if (block.IsEmpty()) return;
    const std::wstring key = NormalizeSymbolName(block).GetString();
    symbols[key] = symbol;
    auto user = userSymbols.find(key);
    if (user != userSymbols.end()) Symbols::SyncSymbols(user->second, symbol);
    filesChanged = 1;
  });
}

void CSymbolFileManager::RemoveSymbols(CSymbolFile* file) {
  ForEachSymbol(file, [&](CNode* symbol) {
    const CString block = BlockNameOf(symbol);
    if (block.IsEmpty()) return;
    auto it = symbols.find(NormalizeSymbolName(block).GetString());
    // A later file may hold the name now: only this file's entry goes.
    if (it != symbols.end() && BelongsTo(it->second, file)) symbols.erase(it);
  });
  filesChanged = 1;
}

int CSymbolFileManager::AddFile(const wchar_t* pathText, CSymbolFile* listFile) {
  const CString path = pathText ? pathText : L"";
  if (path.IsEmpty()) return FALSE;
  CSymbolFile* file = FindFile(path);
  if (file) {
    std::int64_t time = 0;
    if (!CSymbolFile::ReadFileTime(path, time)) {
      RemoveSymbols(file);
      DlgSymbols::ForgetFile(file);
      return FALSE;
    }
    if (time <= file->fileTime) return TRUE;
    RemoveSymbols(file);
    DlgSymbols::ForgetFile(file);
  } else if (!PathFileExists(path) || PathIsDirectory(path)) {
    return FALSE;
  }
  std::unique_ptr<CSymbolFile> made;
  if (!file) {
    made = std::make_unique<CSymbolFile>(path);
    file = made.get();
  }
  CSymbolFile* keptList = file->listFile;
  if (file->Load()) {
    EnterSymbols(file);
    if (made) files[path.GetString()] = std::move(made);
    file->listFile = listFile ? listFile : keptList;
    return TRUE;
  }
  if (file->tree) {
    // A list file: its members are read from catalogues.
    std::vector<CString> members;
    for (CLeaf* leaf = file->tree->FindLeaf(L"SymbolFile"); leaf; leaf = file->tree->FindLeaf(L"SymbolFile", leaf))
      members.push_back(leaf->GetOnlyValue(L':'));
    bool added = false;
    for (const CString& member : members) {
      CString resolved;
      if (!ResolveCatalogReference(member, resolved)) continue;
      if (resolved.CompareNoCase(path) == 0) continue;  // a list naming itself
      if (AddFile(resolved, file)) added = true;
    }
    if (added) {
      if (made) m_listFiles.push_back(std::move(made));
      return TRUE;
    }
  }
  return FALSE;
}

CNode* CSymbolFileManager::LookupSymbol(const wchar_t* blockName) const {
  const std::wstring asGiven = blockName ? blockName : L"";
  auto it = symbols.find(asGiven);
  if (it != symbols.end()) return it->second;
  it = symbols.find(NormalizeSymbolName(blockName).GetString());
  return it == symbols.end() ? nullptr : it->second;
}

void CSymbolFileManager::RegisterSymbol(const wchar_t* blockName, CNode* node) {
  symbols[NormalizeSymbolName(blockName).GetString()] = node;
}

void CSymbolFileManager::ReadUserSettings() {
  userSymbols.clear();
  if (!userFile || !userFile->tree) return;
  CNode* pages = userFile->tree->FindChild(L"Pages");
  CNode* page = pages ? pages->FindChild(L"Page") : nullptr;
  if (!page) return;
  bool removed = false;
  for (CNode* symbol = page->FindChild(L"Symbol"); symbol;) {
    CNode* next = page->FindChild(L"Symbol", symbol);
    const CString block = BlockNameOf(symbol);
    if (!block.IsEmpty() && symbol->NrOfLeaves() > 1) {
      userSymbols[NormalizeSymbolName(block).GetString()] = symbol;
    } else {
      page->DeleteChild(symbol);
      removed = true;
    }
    symbol = next;
  }
  if (removed) userFile->Save();
}

void CSymbolFileManager::CollectFiles() {
  int master = 0;
  CVexaroVarsMgr::get(L"VX3D_RIDAZOMODE", master, 1);
  if (master == 0 && !files.empty()) return;
  filesChanged = 0;
  CString standards, user;
  GetSymbolToobarsDirs(standards, user);

  if (!userFile && !userFileUnreadable) {
    const CString userPath = user ^ L"UserSettings.inf";
    if (PathFileExists(userPath)) {
      auto file = std::make_unique<CSymbolFile>(userPath);
      if (file->Load()) {
        userFile = std::move(file);
        ReadUserSettings();
      } else {
        // Kept on disk as it is: the user may repair it.
        userFileUnreadable = 1;
        CLogger::LogFormat(L"Symbols: \"%s\" cannot be read; user settings are not used in this session.",
                           userPath.GetString());
      }
    }
  }

  CTranslationModule* translation = planung::GetTranslationModule();
  for (int pass = 0; pass < 2; ++pass) {
    const CString folder = pass == 0 ? standards : user;
    std::vector<CString> subs = SubFolders(folder);
    std::sort(subs.begin(), subs.end(), [](const CString& a, const CString& b) { return a.Compare(b) < 0; });
    for (const CString& sub : subs) {
      if (sub.IsEmpty() || sub[0] == L'.') continue;
      if (pass == 0 && std::none_of(std::begin(kStandardFolders), std::end(kStandardFolders),
                                    [&](const wchar_t* f) { return sub.CompareNoCase(f) == 0; }))
        continue;
      const CString dir = folder ^ sub;
      if (translation) translation->ScanDirectory(dir);
      CFileFind find;
      BOOL more = find.FindFile(dir ^ L"*.inf*");
      std::vector<CString> found;
      while (more) {
        more = find.FindNextFile();
        if (find.IsDirectory()) continue;
        const CString ext = CFilePath(find.GetFileName()).GetFileExt();
        if (ext.CompareNoCase(L"infx") == 0 || ext.CompareNoCase(L"inf") == 0) found.push_back(find.GetFilePath());
      }
      for (const CString& path : found) AddFile(path, nullptr);
    }
  }
}

void CSymbolFileManager::Reset() {
  DlgSymbols::ForgetAll();
  files.clear();
  m_listFiles.clear();
  userFile.reset();
  symbols.clear();
  userSymbols.clear();
  filesChanged = 0;
  userFileUnreadable = 0;
}

void CSymbolFileManager::GetFilesForTrade(const wchar_t* trade, std::vector<CSymbolFile*>& out, const wchar_t* further,
                                          int bUseVariable) {
  out.clear();
  CString standards, user;
  GetSymbolDirsForTrade(trade, standards, user, bUseVariable);
  if (further && *further) {
    standards = CDirPath(standards).AppendDir(further);
    user = CDirPath(user).AppendDir(further);
  }
  const bool allEditions = CLocalizer::instance()->GetVersionName() == L"VexaroKD";
  for (auto& [path, file] : files) {
    if (!allEditions && CFilePath(file->path).GetShortFileName().Left(7) == L"Toolbar") continue;
    const bool take = file->path.Find(standards) >= 0 || ContainsNoCase(file->path, user) ||
                      (file->listFile && file->listFile->path.Find(standards) >= 0);
    if (take) out.push_back(file.get());
  }
  auto key = [](const CSymbolFile* f) -> const CString& { return f->listFile ? f->listFile->path : f->path; };
  std::stable_sort(out.begin(), out.end(),
                   [&](const CSymbolFile* a, const CSymbolFile* b) { return key(a).Compare(key(b)) < 0; });
}

void CSymbolFileManager::GetSymbolsForTrade(const wchar_t* trade, NodeMap& out) {
  std::vector<CSymbolFile*> list;
  GetFilesForTrade(trade, list, nullptr, 1);
  if (out.bucket_count() < 20) out.rehash(311);
  for (CSymbolFile* file : list) {
    const int factor = Symbols::GetSymbolValueInt(file->defaults, L"UseSymbolFactor", 0);
    ForEachSymbol(file, [&](CNode* symbol) {
      if (!NodeFilters::CheckTqmVersion(symbol)) return;
      const CString block = BlockNameOf(symbol);
      if (block.IsEmpty()) return;
      const std::wstring key = NormalizeSymbolName(block).GetString();
      out[key] = symbol;
      if (!symbol->FindLeaf(L"UseSymbolFactor")) symbol->AddLeaf(L"UseSymbolFactor", factor);
      auto user = userSymbols.find(key);
      if (user != userSymbols.end()) Symbols::SyncSymbols(user->second, symbol);
    });
  }
}

void CSymbolFileManager::GetFilesInLists(const wchar_t* standardsList, const wchar_t* userList,
                                         std::vector<CSymbolFile*>& out) {
  out.clear();
  const std::vector<CString> std_ = SplitList(standardsList);
  const std::vector<CString> usr = SplitList(userList);
  std::vector<CSymbolFile*> slots(std_.size() + usr.size(), nullptr);
  for (auto& [path, file] : files) {
    const CString rel = RelativeName(file->path);
    if (ContainsNoCase(file->path, L"\\Support\\")) {
      for (size_t i = 0; i < std_.size(); ++i)
        if (std_[i].CompareNoCase(rel) == 0) {
          slots[i] = file.get();
          break;
        }
    } else if (ContainsNoCase(file->path, L"\\User-standards\\")) {
      for (size_t i = 0; i < usr.size(); ++i)
        if (usr[i].CompareNoCase(rel) == 0) {
          slots[std_.size() + i] = file.get();
          break;
        }
    }
  }
  CTranslationModule* translation = planung::GetTranslationModule();
  for (size_t i = 0; i < std_.size(); ++i) {
    if (slots[i]) continue;
    CString resolved;
    if (!ResolveCatalogReference(std_[i], resolved) || !AddFile(resolved, nullptr)) continue;
    slots[i] = FindFile(resolved);
    if (slots[i] && translation) translation->ScanWordbookFiles(resolved);
  }
  for (CSymbolFile* f : slots)
    if (f) out.push_back(f);
}

CSymbolFile* CSymbolFileManager::GetUserFile(int bCreate) {
  if (!userFile && bCreate && !userFileUnreadable) {
    CString standards, user;
    GetSymbolToobarsDirs(standards, user);
    AfxCreateDirectories(user);
    userFile = std::make_unique<CSymbolFile>(user ^ L"UserSettings.inf");
    userFile->Create();
  }
  return userFile.get();
}

CNode* CSymbolFileManager::FindUserSymbol(const wchar_t* blockName, int bCreate) {
  if (!userFile || !userFile->tree) return nullptr;
  CNode* pages = userFile->tree->FindChild(L"Pages");
  CNode* page = pages ? pages->FindChild(L"Page") : nullptr;
  if (!page) return nullptr;
  const CString name = blockName ? blockName : L"";
  for (CNode* symbol = page->FindChild(L"Symbol"); symbol; symbol = page->FindChild(L"Symbol", symbol))
    if (BlockNameOf(symbol) == name) return symbol;
  if (!bCreate) return nullptr;
  CNode* symbol = page->AddChild(L"Symbol");
  symbol->AddLeaf(L"BlockName", name);
  return symbol;
}

void CSymbolFileManager::CollectSymbolsByBlockName(const wchar_t* blockName, std::vector<CNode*>& out) const {
  const CString name = blockName ? blockName : L"";
  for (const auto& [path, file] : files)
    ForEachSymbol(file.get(), [&](CNode* symbol) {
      if (BlockNameOf(symbol) == name) out.push_back(symbol);
    });
}
