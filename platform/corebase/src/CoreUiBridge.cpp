// Where corebase's output classes meet the user-interaction layer.
#include "CoreUiSupport.h"

#include <afxwin.h>

namespace coreui {

void logLine(const std::wstring& text) { AfxBatchLog(CString(text.c_str())); }

void errorBox(const std::wstring& text) {
  AfxGetUserInteractionDriver()->MessageBox(nullptr, CString(text.c_str()), CString(L"Fehler"), MB_OK | MB_ICONERROR);
}

void progressRange(CProgressCtrl* progress, int count) {
  if (progress && progress->GetSafeHwnd()) {
    progress->SetRange32(0, count > 0 ? count : 1);
    progress->SetPos(0);
  }
}

void progressStep(CProgressCtrl* progress, int done) {
  if (progress && progress->GetSafeHwnd()) progress->SetPos(done);
}

}  // namespace coreui
