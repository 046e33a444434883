// The installation's edition.
#include "corebase/Edition.h"

#include <cwchar>
#include <memory>
#include <mutex>

namespace {

struct State {
  std::mutex mutex;
  CString name, version, workspace, error;
  int number = 0;
};

State& state() {
  static State s;
  return s;
}

bool ParseNumber(const CString& text, int& number) {
  if (text.IsEmpty()) {
    number = 0;
    return true;
  }
  wchar_t* end = nullptr;
  const long n = std::wcstol(text.GetString(), &end, 10);
  if (!end || *end != 0 || n < 0 || n > 9999) return false;
  number = static_cast<int>(n);
  return true;
}

bool Take(const CString& name, const CString& version, const CString& numberText, const CString& where) {
  State& s = state();
  int number = 0;
  if (name.IsEmpty() || !ParseNumber(numberText, number)) {
    std::lock_guard lock(s.mutex);
    s.error = where + L": no edition name or a bad version number";
    return false;
  }
  std::lock_guard lock(s.mutex);
  s.name = name;
  s.version = version;
  s.number = number;
  s.error.Empty();
  return true;
}

}  // namespace

bool Edition::ReadFromString(const wchar_t* text) {
  const CString t(text ? text : L"");
  CString parts[3];
  int field = 0;
  for (int i = 0; i < t.GetLength(); ++i) {
    if (t[i] == L':') {
      if (++field > 2) return Take(CString(), CString(), CString(), L"Edition=" + t);
      continue;
    }
    parts[field] += t[i];
  }
  parts[0].Trim();
  parts[1].Trim();
  parts[2].Trim();
  return Take(parts[0], parts[1], parts[2], L"Edition=" + t);
}

CString Edition::GetEditionFileName(const wchar_t* installFolder) {
  CString folder(installFolder ? installFolder : L"");
  if (!folder.IsEmpty() && folder.Right(1) != L"\\" && folder.Right(1) != L"/") folder += L"\\";
  return folder + L"Edition.ppx";
}

bool Edition::LoadData(const wchar_t* path, const wchar_t* workspaceKey) {
  std::unique_ptr<CNode> tree(TreeItems::ReadFromFile(path, 1));
  if (!tree || tree->GetName() != L"Edition") {
    std::lock_guard lock(state().mutex);
    state().error = CString(path) + L": " + (tree ? CString(L"no edition") : TreeItems::GetLastError());
    return false;
  }
  if (!Take(tree->GetStrLeafValue(nullptr, L"Name"), tree->GetStrLeafValue(nullptr, L"Version"),
            tree->GetStrLeafValue(nullptr, L"VersionNumber"), CString(path)))
    return false;
  std::lock_guard lock(state().mutex);
  state().workspace = workspaceKey ? workspaceKey : L"";
  return true;
}

CString Edition::AddWorkspaceSuffix(const wchar_t* key) { return CString(key) + L"_" + GetName(); }

bool Edition::Is(const wchar_t* name) {
  std::lock_guard lock(state().mutex);
  return name && state().name.CompareNoCase(name) == 0;
}

CString Edition::GetName() {
  std::lock_guard lock(state().mutex);
  return state().name;
}

CString Edition::GetVersionName() {
  std::lock_guard lock(state().mutex);
  return state().version;
}

int Edition::GetVersionNumber() {
  std::lock_guard lock(state().mutex);
  return state().number;
}

CString Edition::GetWorkspaceKey() {
  std::lock_guard lock(state().mutex);
  return state().workspace;
}

CString Edition::GetLastError() {
  std::lock_guard lock(state().mutex);
  return state().error;
}

void Edition::Reset() {
  std::lock_guard lock(state().mutex);
  State& s = state();
  s.name.Empty();
  s.version.Empty();
  s.workspace.Empty();
  s.error.Empty();
  s.number = 0;
}
