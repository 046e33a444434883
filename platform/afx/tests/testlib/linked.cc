// A library linked into the test program, with an application object.
#include "afx.h"

namespace {

int g_inits = 0;

class CLinkedApp : public CWinApp {
 public:
  BOOL InitInstance() override {
    ++g_inits;
    return TRUE;
  }
};

CLinkedApp theApp;

}  // namespace

AFX_EXT_CLASS int AfxLinkedInitCount() { return g_inits; }
AFX_EXT_CLASS CWinApp* AfxLinkedApp() { return &theApp; }
