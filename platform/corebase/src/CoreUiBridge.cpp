// Where corebase's output classes meet the user-interaction layer.
#include "CoreUiSupport.h"

#include <afxwin.h>

namespace coreui {

void logLine(const std::wstring& text) { AfxBatchLog(CString(text.c_str())); }

void errorBox(const std::wstring& text) {
  AfxGetUserInteractionDriver()->MessageBox(nullptr, CString(text.c_str()), CString(L"Fehler"), MB_OK | MB_ICONERROR);
}

void drawTextLine(CDC* dc, int x, int y, const std::wstring& text) {
  if (dc) dc->TextOut(x, y, CString(text.c_str()));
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

// Window positions until the registry stand-in of afx is there: kept for
// the life of the process.
#include <map>
#include <mutex>

namespace coreui {
namespace {
std::mutex g_regMutex;
std::map<std::wstring, std::wstring>& regValues() {
  static std::map<std::wstring, std::wstring> values;
  return values;
}
}  // namespace

bool readUserRegistryString(const std::wstring& key, const std::wstring& name, CString& value) {
  std::lock_guard<std::mutex> lock(g_regMutex);
  auto it = regValues().find(key + L"\n" + name);
  if (it == regValues().end()) return false;
  value = it->second.c_str();
  return true;
}

bool writeUserRegistryString(const std::wstring& key, const std::wstring& name, const std::wstring& value) {
  std::lock_guard<std::mutex> lock(g_regMutex);
  regValues()[key + L"\n" + name] = value;
  return true;
}
}  // namespace coreui
