/*
 * Holds the one current symbol of the process (button, file and node) and the actions on it:
 * inserting, editing, picture lookup and search. A click or an edit sets the current symbol first,
 * because GetValue and GetSymbolProps read from it. Command names taken from symbol files go
 * through ExecuteFileCommand and its allow list, while ExecuteCommand forwards its text unchecked.
 * The state keeps plain pointers, so the matching Forget function has to run before a dialog or
 * file goes away.
 */
#include "VexaroPlanungUI/symbols/DlgSymbols.h"

#include <afxwin.h>

#include <cwchar>

#include "VexaroPlanungUI/App.h"
#include "VexaroPlanungUI/symbols/DlgSymbolProperties.h"
#include "VexaroPlanungUI/symbols/SymbolButton.h"
#include "VexaroPlanungUI/symbols/SymbolFile.h"
#include "VexaroPlanungUI/symbols/SymbolFileManager.h"
#include "corebase/DataTree.h"
#include "corebase/FilePath.h"
#include "corebase/Logger.h"
#include "corebase/Translation.h"
#include "corebase/VexaroVarsMgr.h"

namespace DlgSymbols {
namespace {

// The pointers are borrowed: nothing here deletes them, and the Forget functions merely reset
// them.
struct State {
  CDesktopButton* button = nullptr;
  CSymbolFile* file = nullptr;
  CNode* node = nullptr;
  ShowSymbolOptionsFunc options = nullptr;
  ExecuteCommandFunc execute = nullptr;
  std::vector<CString> allowed;
};

State& S() {
  static State s;
  return s;
}

CString Upper(const CString& text) {
  CString u = text;
  u.MakeUpper();
  return u;
}

// The current symbol's value read as a decimal integer (0 for none).
int ValueInt(const wchar_t* name) { return static_cast<int>(std::wcstol(GetValue(name).GetString(), nullptr, 10)); }

}  // namespace

CDesktopButton* GetSymbolButton() { return S().button; }

CString DataText(const CString& text) {
  return CTranslationManager::GetInstance().GetDataText(text, planung::GetTranslationModule());
}
CSymbolFile* GetCurrentFile() { return S().file; }
CNode* GetCurrentNode() { return S().node; }

CString GetValue(const wchar_t* name) {
  if (!S().file) return CString();
  return S().file->GetSymbolValue(S().node, name);
}

CNode* GetSymbolProps() {
  if (!S().file || !S().node) return nullptr;
  // Each call builds a new tree and keeps no pointer to it, so releasing it falls to the caller.
  CNode* props = new CNode(L"SymbolProps");
  for (const wchar_t* name : {L"BlockName", L"UseSymbolFactor", L"AskRotation", L"AskSize", L"Explode", L"AdjustLayer",
                              L"AskAttributes", L"UseMedium", L"NoZPart", L"Osnap", L"LayerComponent"})
    props->AddLeaf(new CLeaf(name, GetValue(name), false));
  if (!planung::GetApp().m_bInRevit)
    props->AddLeaf(new CLeaf(L"SymbolsDir", CFilePath(S().file->path).GetDirPath() + L"Symbols\\", false));
  if (ValueInt(L"UseBlockPair") > 0)
    for (const wchar_t* name : {L"SecondBlockName", L"AttributeName1", L"AttributeName2"})
      props->AddLeaf(new CLeaf(name, GetValue(name), false));
  return props;
}

void SetShowSymbolOptionsFunc(ShowSymbolOptionsFunc func) { S().options = func; }
ShowSymbolOptionsFunc GetShowSymbolOptionsFunc() { return S().options; }

// Replaces the callback and the list together. Words are split at semicolons, trimmed and
// upper-cased, and empty ones are dropped: "Line; insert;;" gives LINE and INSERT. A null list
// leaves the list empty, so every file command is refused.
void SetExecuteCommandFunc(ExecuteCommandFunc func, const wchar_t* allowList) {
  S().execute = func;
  S().allowed.clear();
  if (!allowList) return;
  std::wstring list = allowList;
  size_t start = 0;
  while (start <= list.size()) {
    size_t end = list.find(L';', start);
    if (end == std::wstring::npos) end = list.size();
    CString word = CString(list.substr(start, end - start).c_str()).Trim();
    if (!word.IsEmpty()) S().allowed.push_back(Upper(word));
    start = end + 1;
  }
}

void ExecuteCommand(const wchar_t* command) {
  if (S().execute) S().execute(command, nullptr, 0);
}

// A name passes if it consists of ASCII letters, digits, '_', '-' or '.' and equals a listed word
// regardless of case. A command with a space in it is refused even if the list contains it.
bool IsAllowedFileCommand(const wchar_t* command) {
  const CString c = command ? command : L"";
  if (c.IsEmpty()) return false;
  for (int i = 0; i < c.GetLength(); ++i) {
    const wchar_t ch = c[i];
    const bool word = (ch >= L'A' && ch <= L'Z') || (ch >= L'a' && ch <= L'z') || (ch >= L'0' && ch <= L'9') ||
                      ch == L'_' || ch == L'-' || ch == L'.';
    if (!word) return false;
  }
  const CString u = Upper(c);
  for (const CString& a : S().allowed)
    if (a == u) return true;
  return false;
}

bool ExecuteFileCommand(const wchar_t* command, const wchar_t* blockName) {
  if (!IsAllowedFileCommand(command)) {
    CLogger::LogFormat(L"Symbol \"%s\": the command \"%s\" is not on the CAD side's list and was not sent.",
                       blockName ? blockName : L"", command ? command : L"");
    return false;
  }
  ExecuteCommand(command);
  // Also false when no callback is registered, as ExecuteCommand then does nothing.
  return S().execute != nullptr;
}

void SetCurrent(CDesktopButton* button, CSymbolFile* file, CNode* node) {
  S().button = button;
  S().file = file;
  S().node = node;
}

void ForgetDialog(const CWnd* dialog) {
  if (!dialog || !S().button) return;
  const HWND dlg = dialog->GetSafeHwnd();
  const CWnd* parent = S().button->GetSafeHwnd() ? S().button->GetParent() : nullptr;
  // A button without a window or parent is dropped too, since its dialog can no longer be
  // determined. Handles are compared as well because GetParent can return a temporary CWnd for the
  // same window.
  if (!parent || parent == dialog || (dlg && parent->GetSafeHwnd() == dlg)) SetCurrent(nullptr, nullptr, nullptr);
}

void ForgetFile(const CSymbolFile* file) {
  if (file && S().file == file) SetCurrent(nullptr, nullptr, nullptr);
}

void ForgetAll() { SetCurrent(nullptr, nullptr, nullptr); }

bool OnSymbolClick(CSymbolButton* button, CSymbolFile* file) {
  if (CSymbolFileManager::GetInstance()->filesChanged) return false;
  if (!button) return false;
  CNode* node =
      button->GetSafeHwnd() ? reinterpret_cast<CNode*>(GetWindowLongPtr(button->GetSafeHwnd(), GWL_USERDATA)) : nullptr;
  // Has to come before the GetValue calls, which read the current symbol.
  SetCurrent(button, file, node);
  button->WaitForModalDialog(1, 400);
  const CString command = GetValue(L"Command");
  const CString block = GetValue(L"BlockName");
  // The symbol's own command goes first and the insertion second; one click can trigger both.
  if (!command.IsEmpty()) ExecuteFileCommand(command, block);
  if (!block.IsEmpty()) ExecuteCommand(ValueInt(L"UseBlockPair") != 0 ? L"InsPair" : L"InsertSymbol");
  return true;
}

// Returns 1 when saved, 0 when there was nothing to save, -1 when saving failed and -2 while
// filesChanged is set.
int EditSymbol(CWnd* dialog, CSymbolButton* button, CSymbolFile* file) {
  CSymbolFileManager* mgr = CSymbolFileManager::GetInstance();
  if (mgr->filesChanged) return -2;
  if (!button || !button->GetSafeHwnd()) return 0;
  CNode* node = reinterpret_cast<CNode*>(GetWindowLongPtr(button->GetSafeHwnd(), GWL_USERDATA));
  if (!node) return 0;
  planung::CModuleResourceScope scope;
  CDlgSymbolProperties dlg(dialog);
  SetCurrent(button, file, node);
  button->WaitForModalDialog(1, 400);
  dlg.SetData(file, node);
  if (dlg.DoModal() != IDOK || !dlg.modified) return 0;
  bool saved = false;
  // A file that is not inSupport, or one edited in ridazoMode, is saved itself once the symbol is
  // registered; otherwise the user file is saved in its place.
  if (file && (!file->inSupport || dlg.ridazoMode)) {
    mgr->RegisterSymbol(Symbols::GetSymbolValue(node, L"BlockName"), node);
    saved = file->Save() != 0;
  } else if (CSymbolFile* user = mgr->GetUserFile(TRUE)) {
    saved = user->Save() != 0;
  }
  if (saved) return 1;
  AfxMessageBox(planung::Tr("Änderungen konnten nicht gespeichert werden."), MB_ICONEXCLAMATION);
  return -1;
}

// SlideName wins over BlockName. A relative name is looked up in Slides beside the symbol file,
// and a name without extension gets .sld, so "door" ends as "Slides\door.sld". The path is empty
// if neither leaf has text.
CString PicturePath(const CSymbolFile* file, const CNode* symbol, bool& bitmap) {
  bitmap = false;
  if (!symbol) return CString();
  const CLeaf* leaf = symbol->FindLeaf(L"SlideName");
  if (!leaf || leaf->GetRawData().IsEmpty()) leaf = symbol->FindLeaf(L"BlockName");
  if (!leaf || leaf->GetRawData().IsEmpty()) return CString();
  const CString name = leaf->GetRawData();
  CString path;
  if (CFilePath(name).IsAbsolute())
    path = name;
  else
    path = (file ? CString(CFilePath(file->path).GetDirPath()) : CString()) + L"Slides\\" + name;
  const int dot = path.Find(L'.');
  if (dot < 0 || CFilePath(CFilePath(path).Normalized()).GetFileExt().IsEmpty()) path += L".sld";
  bitmap = CFilePath(path).GetFileExt().CompareNoCase(L"bmp") == 0;
  return path;
}

void ApplyPicture(CSymbolButton& button, const CSymbolFile* file, const CNode* symbol) {
  bool bitmap = false;
  const CString path = PicturePath(file, symbol, bitmap);
  // The source that is not used is reset, so a button given another symbol does not keep its old
  // picture.
  if (bitmap) {
    button.SetBitmapFile(path, 0x0F00);
    button.SetSlideFile(L"");
  } else {
    button.SetSlideFile(path);
    button.SetBitmapFile(L"", 0);
  }
}

// Returns the matches of the first page that has any, not those of all pages. With 4 pages and
// page 2 selected, next searches 3, 0, 1, 2, so the selected page comes last; without next the
// order is 2, 3, 0, 1.
SearchHit FindSymbols(const std::vector<CNode*>& pages, int selected, bool next, const CString& text) {
  SearchHit hit;
  const int count = static_cast<int>(pages.size());
  if (text.IsEmpty() || selected < 0 || count == 0) return hit;
  const CString wanted = Upper(text);
  // DisplayName is compared in its translated form, BlockName as stored.
  auto matches = [&](const CNode* symbol) {
    if (const CLeaf* name = symbol->FindLeaf(L"DisplayName"))
      if (Upper(DataText(name->GetRawData())).Find(wanted) >= 0) return true;
    if (const CLeaf* block = symbol->FindLeaf(L"BlockName"))
      if (Upper(block->GetRawData()).Find(wanted) >= 0) return true;
    return false;
  };
  auto scanPage = [&](int p) {
    if (!pages[p]) return false;
    for (CNode* s = pages[p]->FindChild(L"Symbol"); s; s = pages[p]->FindChild(L"Symbol", s))
      if (matches(s)) hit.nodes.push_back(s);
    if (hit.nodes.empty()) return false;
    hit.page = p;
    return true;
  };
  const int p0 = selected + (next ? 1 : 0);
  // Next from the last page starts again at page 0.
  if (p0 >= count) {
    for (int p = 0; p < count; ++p)
      if (scanPage(p)) return hit;
    return hit;
  }
  for (int p = p0; p < count; ++p)
    if (scanPage(p)) return hit;
  for (int p = 0; p < p0; ++p)
    if (scanPage(p)) return hit;
  return hit;
}

}  // namespace DlgSymbols
