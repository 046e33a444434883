// The files of a drop (WM_DROPFILES): the HDROP its sender passes points to one of these, as
// the screen driver makes it for files dropped from another program.
#pragma once

#include <cwchar>
#include <vector>

#include "afxwin.h"

struct AfxDroppedFiles {
  std::vector<CString> paths;
};

// As the platform: for iFile 0xFFFFFFFF the number of files, else the length of file iFile,
// copied into lpszFile (at most cch characters with the terminator) when it is given.
inline UINT DragQueryFile(HDROP hDrop, UINT iFile, LPTSTR lpszFile, UINT cch) {
  const auto* drop = static_cast<const AfxDroppedFiles*>(hDrop);
  if (!drop) return 0;
  if (iFile == 0xFFFFFFFFu) return UINT(drop->paths.size());
  if (iFile >= drop->paths.size()) return 0;
  const CString& path = drop->paths[iFile];
  if (lpszFile && cch > 0) {
    const UINT n = std::min<UINT>(UINT(path.GetLength()), cch - 1);
    std::wmemcpy(lpszFile, path.GetString(), n);
    lpszFile[n] = L'\0';
  }
  return UINT(path.GetLength());
}
