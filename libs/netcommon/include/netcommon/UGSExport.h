// Writes the articles of the tender-export tree as a UGS article file:
// a dated header line and one fixed-width line per article.
#pragma once

#include "netcommon/ASCIIExport.h"

class NETCOMMON_API CUGSExport : public CASCIIExport {
 public:
  explicit CUGSExport(CWnd* parent) : parentWnd(parent) {}

  // Returns the number of article lines, or -1 (cancelled or not written;
  // the old file then stays as it was).
  int doExport(CString fileName) override;

  CString formatVersion;
  ProjektClass* projekt = nullptr;
  CWnd* parentWnd = nullptr;
};
