// What the symbol palette and the symbol toolbars share: the current symbol
// of the process, the callbacks through which symbol commands reach the CAD
// side, the click, the symbol search and the picture of a symbol button.
#pragma once

#include <vector>

#include "VexaroPlanungUI/PlanungExport.h"
#include "afx/string.h"

class CDesktopButton;
class CNode;
class CSymbolButton;
class CSymbolFile;
class CWnd;

namespace DlgSymbols {

using ShowSymbolOptionsFunc = int (*)(CWnd* dialog);
using ExecuteCommandFunc = void (*)(const wchar_t* command, const wchar_t* argument, int flags);

PLANUNG_API CDesktopButton* GetSymbolButton();
// A text of the symbol files in the current language (the data wordbooks).
PLANUNG_API CString DataText(const CString& text);
// The current symbol's value (with its file's defaults).
PLANUNG_API CString GetValue(const wchar_t* name);
// A new "SymbolProps" node owned by the caller; null without a current symbol.
PLANUNG_API CNode* GetSymbolProps();
PLANUNG_API void SetShowSymbolOptionsFunc(ShowSymbolOptionsFunc func);
PLANUNG_API ShowSymbolOptionsFunc GetShowSymbolOptionsFunc();
// `allowList`: the single-word commands of symbol files the CAD side accepts,
// separated by ';' (case ignored). Without a list no such command is sent;
// the library's own commands always are.
PLANUNG_API void SetExecuteCommandFunc(ExecuteCommandFunc func, const wchar_t* allowList = nullptr);

// The library's own commands ("InsertSymbol", "InsPair", "CreateSymbolBlock",
// "CreateSymbolSlide").
PLANUNG_API void ExecuteCommand(const wchar_t* command);
// A command read from a symbol file: sent only when it is one word on the
// allow-list; a refused one is logged with the block name. True when sent.
PLANUNG_API bool ExecuteFileCommand(const wchar_t* command, const wchar_t* blockName);
PLANUNG_API bool IsAllowedFileCommand(const wchar_t* command);

PLANUNG_API void SetCurrent(CDesktopButton* button, CSymbolFile* file, CNode* node);
PLANUNG_API CSymbolFile* GetCurrentFile();
PLANUNG_API CNode* GetCurrentNode();
// The current symbol is forgotten when its dialog closes, its file reloads
// or the file manager resets.
PLANUNG_API void ForgetDialog(const CWnd* dialog);
PLANUNG_API void ForgetFile(const CSymbolFile* file);
PLANUNG_API void ForgetAll();

// A click on a symbol button of the page whose file is `file`: the current
// symbol is set and its commands sent. False (nothing done) while the file
// manager reports changed files.
PLANUNG_API bool OnSymbolClick(CSymbolButton* button, CSymbolFile* file);

// A right click on a symbol button: the properties dialog over `dialog`;
// after a change the symbol file is saved (a supplied file outside master
// mode: the user file). 1 saved (rebuild the buttons), 0 nothing changed,
// -1 not saved (the message was shown), -2 ignored (files changed).
PLANUNG_API int EditSymbol(CWnd* dialog, CSymbolButton* button, CSymbolFile* file);

// The button picture of a symbol: the slide (or bitmap) path; empty for none.
PLANUNG_API CString PicturePath(const CSymbolFile* file, const CNode* symbol, bool& bitmap);
PLANUNG_API void ApplyPicture(CSymbolButton& button, const CSymbolFile* file, const CNode* symbol);

// Symbol search over the pages in order: from the selected page (the next
// one with `next`), wrapping once. The page of the first match and every
// matching symbol of it; page -1 when nothing matched.
struct SearchHit {
  int page = -1;
  std::vector<CNode*> nodes;
};
PLANUNG_API SearchHit FindSymbols(const std::vector<CNode*>& pages, int selected, bool next, const CString& text);

}  // namespace DlgSymbols
