// Opening a file the program has just written (exports, "errlog.txt",
// "results.txt"): one function that every module and the framework use.
// The program that opens it is a user setting, never a drawing's value.
#pragma once

#include <afx/string.h>

// The text editor the user chose in "Druckoptionen" (registry, below the
// program's settings); empty means the desktop's default handler.
CString GetTextEditorSetting();
// Stores the editor; an empty path goes back to the default handler. False,
// storing nothing, for a path that names no executable file.
bool SetTextEditorSetting(const CString& path);
// True when the path names an existing regular file that may be executed.
bool IsExecutableFile(const CString& path);

// Asks the user-interaction driver to open the file this run has just
// written: with the user's text editor when withTextEditor (and one is set),
// else with the desktop's default handler. The caller passes only the path
// it wrote itself; a path that names no existing file is not opened. Scripted
// runs record the request, batch runs log it; false when nothing was asked.
// With `written` false the request is made for a file still being written (a text export
// joined beside the run), which is not looked for first.
bool OpenWrittenFile(const CString& path, bool withTextEditor, bool written = true);
