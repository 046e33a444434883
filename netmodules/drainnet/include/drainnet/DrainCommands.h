// The drainage module's command handlers that live in its shell.
#pragma once

#include <afx/string.h>

class CWnd;

// The pipe dimension tables dialog; the dialog's result.
int RunPipeTables(CWnd* parent);
// The network print: the questions by network state, then the output dialog.
void RunNetPrint(CWnd* parent);
// The usage units (SP 30.13330 only): the shared list reloaded from the drawing, the framework's
// dialog; stored after a close with changes, reloaded after a cancel.
void EditNutzungseinheiten(CWnd* parent);
// Copy (else reset) of component parameters with the stored options; `forceAll` 1 or 0 sets the
// all-components option in memory, -1 keeps it.
void RunParameterCopy(bool copy, int forceAll, const wchar_t* word);
// The separate fixing module with the two texts; false when it is not loaded or lacks the entry.
bool StartFixingModule(const CString& first, const CString& second);
void RunFixingModule();
// The configuration sheet (OpenAwConfiguration).
int RunConfiguration(CWnd* parent);
// The calculation command: capture and calculation, the calculation dialog (the host without
// editor goes on as after its OK), then OK's write-back of the results; 1 when written, 0 on
// Cancel or a failed write, 1037 after a block insertion.
int RunCalculationDialog(CWnd* parent);
// The label dialog (RunAwLabelling).
int RunLabelling(CWnd* parent);

// The name of the separate fixing module's library (found only when loaded).
inline constexpr const wchar_t* kFixingModuleLibrary = L"Befestigung_100x32.dll";
