// Writes the tender-export tree as a GOST bill of materials: ';'-separated
// lines with the project data and the positions of each title.
#pragma once

#include "netcommon/ASCIIExport.h"

class NETCOMMON_API CGOSTExport : public CASCIIExport {
 public:
  explicit CGOSTExport(CWnd* parent) : formatVersion(L"VERSION 1.0"), parentWnd(parent) {}

  // Returns the number of position lines, or -1 (cancelled or not written;
  // the old file then stays as it was).
  int doExport(CString fileName) override;

  CString formatVersion;
  ProjektClass* projekt = nullptr;
  CWnd* parentWnd = nullptr;
};
