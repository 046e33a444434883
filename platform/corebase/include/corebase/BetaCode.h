// Feature switches by name ("beta codes").
//
// Switches are added by name: from the program's command line (an argument
// holding "BETACODE:" followed by names separated by ':'), from the
// environment variable VX_BETACODE (names separated by ':', read at first
// use, for batch runs), or by Add. Names are compared without regard to
// case.
#pragma once

#include "afx/string.h"
#include "corebase/DataTree.h"

class CB_API BetaCode {
 public:
  // Non-zero when the switch is on.
  static int Check(const wchar_t* name);
  static void Add(const wchar_t* name);
  static void Remove(const wchar_t* name);
  static void RemoveAll();
  // Adds the names of one command-line argument ("/BETACODE:A:B"); returns
  // how many were added. An argument without "BETACODE:" adds nothing.
  static int AddFromArgument(const wchar_t* argument);
  // Adds the names of VX_BETACODE (done once by the first call of any of
  // these functions; call again after changing the variable).
  static void AddFromEnvironment();
};
