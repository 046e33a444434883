// The project file dialog and the project folder.
#pragma once

#include <afx/string.h>

class CVexaroHTApp;
class CSingleDocTemplate;

namespace deskfiles {

// The folder of the current project (with a backslash): the open
// document's folder without a trailing "HT\", else the data folder.
CString ActProjPath(CVexaroHTApp& app);
// The project file dialog: title from the string table, filter and default
// extension of the first document template, the proposed name reduced to its
// name part, started in the project folder's "HT\". True on OK; the chosen
// path is written back into fileName.
bool PromptProjectFileName(CVexaroHTApp& app, CString& fileName, UINT titleId, DWORD flags, bool open,
                           CSingleDocTemplate* docTemplate);
// Makes the current project's folder the current directory; false when it
// does not exist.
bool ChangeToProjectFolder(CVexaroHTApp& app);

}  // namespace deskfiles
