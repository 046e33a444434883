// A network module object of the tests: it records what it is asked and
// answers an edit with the result it is given.
#pragma once

#include "afx/string.h"
#include "netframework/KdRnModuleExports.h"

class CTestNetModule : public CKdRnModuleExports {
 public:
  bool ensureInitialized(bool synchronous) override {
    asked = synchronous ? 2 : 1;
    return true;
  }
  bool editBauteil(const CString& id, CWnd*) override {
    edited = id;
    return saves;
  }
  bool initialize() override { return true; }
  void setSettingsString(const CString&) override {}
  bool normalizeSettingsString(CString&) override { return false; }
  bool selectRohrsystem(CWnd*, bool, int&, CString&) override { return false; }
  bool getRohrsysteme(int&, int&, CString&, CString&) override { return false; }
  void runCalculation() override {}
  bool isNetCaptured() override { return false; }
  bool runLabelling() override { return false; }
  bool onDocumentActivated(const CString&) override { return false; }
  bool onDocumentClosed(const CString&) override { return false; }
  int asked = 0;
  bool saves = true;
  CString edited;
};
