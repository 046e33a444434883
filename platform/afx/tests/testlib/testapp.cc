// A library with an application object and a string table, loaded by the
// tests with LoadLibrary or dlopen.
#include <cstdio>
#include <cstdlib>

#include "afx.h"

namespace {

// InitInstance and ExitInstance note themselves in the file named by
// AFX_TESTAPP_LOG, which outlives the library.
void note(const char* what) {
  const char* log = std::getenv("AFX_TESTAPP_LOG");
  if (!log) return;
  if (FILE* f = std::fopen(log, "a")) {
    CString name(AfxGetAppName());
    CString text;
    text.LoadString(101);  // through this library's resource handle
    std::fprintf(f, "%s %s %s\n", what, name.ToUtf8().c_str(), text.ToUtf8().c_str());
    std::fclose(f);
  }
}

class CTestLibApp : public CWinApp {
 public:
  CTestLibApp() : CWinApp(L"AfxTestApp") {}
  BOOL InitInstance() override {
    note("init");
    return std::getenv("AFX_TESTAPP_REFUSE") ? FALSE : TRUE;
  }
  int ExitInstance() override {
    note("exit");
    return CWinApp::ExitInstance();
  }
};

CTestLibApp theApp;

const AFX_STRING_ENTRY kStrings[] = {
    {101, L"Größe aus der Bibliothek"},
    {102, L"Nur in der Bibliothek"},
};
AFX_STRING_TABLE(kStrings);

}  // namespace

extern "C" AFX_EXT_CLASS const wchar_t* AfxTestLoadString(UINT id) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  static CString text;
  if (!text.LoadString(id)) return nullptr;
  return text;
}

extern "C" AFX_EXT_CLASS HINSTANCE AfxTestInstance() {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  return AfxGetInstanceHandle();
}

extern "C" AFX_EXT_CLASS CWinApp* AfxTestApp() {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  return AfxGetApp();
}
