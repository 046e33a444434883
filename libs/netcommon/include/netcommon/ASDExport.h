// Writes the tender-export tree as an ASD file (offer bill of materials):
// UTF-8 text of bracketed sections, one line per position.
#pragma once

#include "netcommon/ASCIIExport.h"

class NETCOMMON_API CASDExport : public CASCIIExport {
 public:
  explicit CASDExport(CWnd* parent) : formatVersion(L"VERSION 2.0"), parentWnd(parent) {}

  // Returns the number of position lines written, or -1 (cancelled or not
  // written; the old file then stays as it was).
  int doExport(CString fileName) override;

  CString formatVersion;
  ProjektClass* projekt = nullptr;
  CWnd* parentWnd = nullptr;
};
