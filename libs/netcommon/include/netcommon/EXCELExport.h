// Writes the positions of the tender-export tree as one worksheet of a
// spreadsheet file (.xlsx), one row per article.
#pragma once

#include "netcommon/ASCIIExport.h"

class NETCOMMON_API CEXCELExport : public CASCIIExport {
 public:
  explicit CEXCELExport(CWnd* parent) : parentWnd(parent) {}

  using CASCIIExport::doExport;
  // Returns the number of rows written, or -1 when the user cancelled or
  // the file could not be written (an existing file then stays as it was).
  int doExport(CString emptyTemplate, CString formatTemplate, CString fileName);

  CString formatVersion;
  ProjektClass* projekt = nullptr;
  CWnd* parentWnd = nullptr;
};
