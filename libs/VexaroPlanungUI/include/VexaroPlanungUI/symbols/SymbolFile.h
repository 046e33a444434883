// Symbol files (".inf", ".infx"): a data tree "Root" -> "Pages" -> "Page" ->
// "Symbol", with an optional "Defaults" node whose leaves apply to every
// symbol lacking them. List files carry "SymbolFile" leaves on the root.
#pragma once

#include <cstdint>

#include "VexaroPlanungUI/PlanungExport.h"
#include "afx/string.h"

class CNode;

class PLANUNG_API CSymbolFile {
 public:
  explicit CSymbolFile(const wchar_t* path);
  ~CSymbolFile();
  CSymbolFile(const CSymbolFile&) = delete;
  CSymbolFile& operator=(const CSymbolFile&) = delete;

  // Reads the file; false when unreadable or when no page passes the page
  // filters (the tree is kept then, a list file's leaves are read from it).
  int Load();
  // A new tree with one empty page, written to `path`.
  int Create();
  // Writes the tree; ".infx" (last letter 'x') in the compact form.
  int Save();

  CString GetDefaultValue(const wchar_t* name) const;
  // The leaf's single value, else the file's default.
  CString GetSymbolValue(const CNode* symbol, const wchar_t* name) const;
  void SetSymbolValue(CNode* symbol, const wchar_t* name, const wchar_t* value);
  void RemoveValue(CNode* symbol, const wchar_t* name);

  // Last-write time of the file in file-system ticks; false when the file
  // cannot be read.
  static bool ReadFileTime(const wchar_t* path, std::int64_t& time);

  CString path;
  CNode* tree = nullptr;      // owned
  CNode* defaults = nullptr;  // the "Defaults" child of the tree
  int pageCount = 0;
  int inSupport = 0;
  std::int64_t fileTime = 0;
  CSymbolFile* listFile = nullptr;  // not owned

 private:
  void Reset();
  int Write() const;
};

namespace Symbols {
// The leaf's single value; empty without node or leaf (no defaults).
PLANUNG_API CString GetSymbolValue(const CNode* node, const wchar_t* name);
// The first value as a decimal integer (0 for a text that is no number);
// `def` without node, leaf or value.
PLANUNG_API int GetSymbolValueInt(const CNode* node, const wchar_t* name, int def);
PLANUNG_API void SetSymbolValueInt(CNode* node, const wchar_t* name, int value);
// Copies every leaf of `source` onto `target` (replacing same-named leaves).
PLANUNG_API void SyncSymbols(const CNode* source, CNode* target);
}  // namespace Symbols
