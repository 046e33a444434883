/*
 * Finds the current project's folder and uses it both as the start of the file dialog and as the
 * working directory. ActProjPath is the common base: it takes the open document's path first and
 * the data folder second, and its result is either empty or ends in a backslash, so callers can
 * append to it directly.
 */
#include "ProjectFiles.h"

#include <afx/path.h>
#include <afx/ui/commdlg.h>
#include <calcbase/calcbase.h>
#include <corebase/Translation.h>
#include <unistd.h>

#include <clocale>

#include "App.h"
#include "DeskText.h"

namespace deskfiles {

CString ActProjPath(CVexaroHTApp& app) {
  CString folder;
  if (CVexaroHTDoc* doc = app.Document()) {
    const CString path = doc->GetPathName();
    const int slash = path.ReverseFind(L'\\');
    if (slash >= 0) folder = path.Left(slash + 1);
  }
  // The backslash before HT is checked so that only a whole folder name is cut: "C:\P\HT\" becomes
  // "C:\P\", but "C:\PHT\" stays.
  if (folder.GetLength() >= 3 && folder.Right(3).CompareNoCase(L"HT\\") == 0 &&
      (folder.GetLength() == 3 || folder[folder.GetLength() - 4] == L'\\'))
    folder = folder.Left(folder.GetLength() - 3);
  if (folder.IsEmpty()) folder = htGlobalData.dataFolder;
  if (!folder.IsEmpty() && folder.Right(1) != L"\\") folder += L"\\";
  return folder;
}

bool PromptProjectFileName(CVexaroHTApp& app, CString& fileName, UINT titleId, DWORD flags, bool open,
                           CSingleDocTemplate*) {
  std::setlocale(LC_NUMERIC, "C");
  CString filterName, filterExt;
  if (CHtSingleDocTemplate* first = app.Template()) {
    first->GetDocString(filterName, CSingleDocTemplate::filterName);
    first->GetDocString(filterExt, CSingleDocTemplate::filterExt);
  }
  CString all = CTranslationManager::GetInstance()->GetStringTableText(61442);
  if (all.IsEmpty()) all = DeskText(L"Alle Dateien (*.*)");
  CString filter;
  // Each filter is a name and a pattern separated by bars, and a double bar closes the list.
  if (!filterName.IsEmpty()) filter += filterName + L"|*" + filterExt + L"|";
  filter += all + L"|*.*||";
  const int slash = fileName.ReverseFind(L'\\');
  const CString name = slash >= 0 ? fileName.Mid(slash + 1) : fileName;
  CFileDialog dlg(open ? TRUE : FALSE, filterExt.IsEmpty() ? nullptr : filterExt.GetString(),
                  name.IsEmpty() ? nullptr : name.GetString(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | flags, filter,
                  app.m_pMainWnd);
  const CString title = CTranslationManager::GetInstance()->GetStringTableText(titleId);
  // The dialog structure receives raw pointers to title and start, so both strings must outlive
  // DoModal.
  const CString start = ActProjPath(app) + L"HT\\";
  dlg.m_ofn.lpstrTitle = title.IsEmpty() ? nullptr : title.GetString();
  dlg.m_ofn.lpstrInitialDir = start.GetString();
  dlg.m_ofn.nFilterIndex = 1;
  if (dlg.DoModal() != IDOK) return false;
  fileName = dlg.GetPathName();
  return true;
}

bool ChangeToProjectFolder(CVexaroHTApp& app) {
  const CString folder = ActProjPath(app);
  if (folder.IsEmpty()) return false;
  // The path is converted to its native form first, since chdir does not understand backslash
  // folders.
  return ::chdir(AfxNativePath(folder).c_str()) == 0;
}

}  // namespace deskfiles
