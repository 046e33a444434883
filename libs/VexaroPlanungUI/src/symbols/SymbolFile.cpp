#include "VexaroPlanungUI/symbols/SymbolFile.h"

#include <cwchar>
#include <filesystem>
#include <system_error>

#include "VexaroPlanungUI/symbols/NodeFilters.h"
#include "afx/path.h"
#include "corebase/DataTree.h"

CSymbolFile::CSymbolFile(const wchar_t* filePath) : path(filePath ? filePath : L"") {}

CSymbolFile::~CSymbolFile() { delete tree; }

void CSymbolFile::Reset() {
  delete tree;
  tree = nullptr;
  defaults = nullptr;
  pageCount = 0;
  inSupport = 0;
  fileTime = 0;
  listFile = nullptr;
}

bool CSymbolFile::ReadFileTime(const wchar_t* filePath, std::int64_t& time) {
  std::error_code ec;
  const auto t = std::filesystem::last_write_time(AfxNativePath(filePath), ec);
  if (ec) return false;
  time = static_cast<std::int64_t>(t.time_since_epoch().count());
  return true;
}

int CSymbolFile::Load() {
  Reset();
  CNode* root = TreeItems::ReadFromFile(path, 1);
  if (!root) return FALSE;
  tree = root;
  inSupport = path.Find(L"\\Support\\") > 0 ? 1 : 0;
  if (CNode* pages = tree->FindChild(L"Pages")) {
    for (CNode* page = pages->FindChild(L"Page"); page; page = pages->FindChild(L"Page", page))
      if (NodeFilters::CheckPageFilters(page)) ++pageCount;
  }
  if (pageCount == 0) return FALSE;
  defaults = tree->FindChild(L"Defaults");
  ReadFileTime(path, fileTime);
  return TRUE;
}

int CSymbolFile::Create() {
  Reset();
  tree = new CNode(L"Root");
  tree->AddChild(L"Pages")->AddChild(L"Page")->AddLeaf(L"DisplayName", L"");
  pageCount = 1;
  return Write();
}

int CSymbolFile::Save() { return Write(); }

int CSymbolFile::Write() const {
  if (!tree) return FALSE;
  const int dot = path.ReverseFind(L'.');
  const int slash = std::max(path.ReverseFind(L'\\'), path.ReverseFind(L'/'));
  const bool compact = dot > slash && path.GetLength() > dot + 1 &&
                       (path[path.GetLength() - 1] == L'x' || path[path.GetLength() - 1] == L'X');
  if (compact) return tree->WriteToFile(path, true, false, true, 0, L':') ? TRUE : FALSE;
  return tree->WriteToFile(path, false, true, true, 0, L':') ? TRUE : FALSE;
}

CString CSymbolFile::GetDefaultValue(const wchar_t* name) const {
  if (!defaults) return CString();
  const CLeaf* leaf = defaults->FindLeaf(name);
  return leaf ? leaf->GetRawData() : CString();
}

CString CSymbolFile::GetSymbolValue(const CNode* symbol, const wchar_t* name) const {
  if (!symbol) return CString();
  if (const CLeaf* leaf = symbol->FindLeaf(name)) return leaf->GetOnlyValue(L':');
  return GetDefaultValue(name);
}

void CSymbolFile::SetSymbolValue(CNode* symbol, const wchar_t* name, const wchar_t* value) {
  if (!symbol) return;
  if (CLeaf* leaf = symbol->FindLeaf(name)) {
    leaf->SetOnlyValue(value ? value : L"", L':');
    return;
  }
  if (value && *value) symbol->AddLeaf(new CLeaf(name, value, false));
}

void CSymbolFile::RemoveValue(CNode* symbol, const wchar_t* name) {
  if (!symbol) return;
  if (CLeaf* leaf = symbol->FindLeaf(name)) symbol->DeleteLeaf(leaf);
}

namespace Symbols {

CString GetSymbolValue(const CNode* node, const wchar_t* name) {
  if (!node) return CString();
  const CLeaf* leaf = node->FindLeaf(name);
  return leaf ? leaf->GetOnlyValue(L':') : CString();
}

int GetSymbolValueInt(const CNode* node, const wchar_t* name, int def) {
  if (!node) return def;
  const CLeaf* leaf = node->FindLeaf(name);
  if (!leaf) return def;
  CString first;
  if (!leaf->GetFirstValue(first, true, L':')) return def;
  return static_cast<int>(std::wcstol(first.GetString(), nullptr, 10));
}

void SetSymbolValueInt(CNode* node, const wchar_t* name, int value) {
  if (!node) return;
  CString text;
  text.Format(L"%i", value);
  if (CLeaf* leaf = node->FindLeaf(name)) {
    leaf->SetOnlyValue(text, L':');
    return;
  }
  node->AddLeaf(name, value);
}

void SyncSymbols(const CNode* source, CNode* target) {
  if (!source || !target) return;
  POSITION pos = source->GetFirstLeafPos();
  while (pos) {
    const CLeaf* leaf = source->GetNextLeaf(pos);
    if (!leaf) break;
    if (CLeaf* same = target->FindLeaf(leaf->GetName()))
      same->SetRawData(*leaf);
    else
      target->AddLeaf(new CLeaf(leaf->GetName(), leaf->GetRawData(), true));
  }
}

}  // namespace Symbols
