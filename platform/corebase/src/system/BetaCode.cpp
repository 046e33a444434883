// Feature switches by name: the process-wide set, filled from the command
// line, VX_BETACODE or by Add.
#include "corebase/BetaCode.h"

#include <cstdlib>
#include <mutex>
#include <set>
#include <string>

#include "corebase/SubStr.h"

namespace {

std::wstring Upper(const wchar_t* s) {
  std::wstring u = s ? s : L"";
  for (auto& c : u) c = static_cast<wchar_t>(towupper(c));
  return u;
}

struct Switches {
  std::mutex mutex;
  std::set<std::wstring> names;
  bool envRead = false;
};

Switches& Get() {
  static Switches s;
  return s;
}

// Adds the ':'-separated names of `list` (fields from `first` on, until the
// first empty one).
int AddList(Switches& s, const wchar_t* list, int first) {
  int added = 0;
  for (int i = first;; ++i) {
    CString name = vxStrUtil::GetSubStr(list, i, L':');
    name.Trim();
    if (name.IsEmpty()) break;
    s.names.insert(Upper(name));
    ++added;
  }
  return added;
}

void ReadEnvironment(Switches& s) {
  if (s.envRead) return;
  s.envRead = true;
  if (const char* env = std::getenv("VX_BETACODE"); env && *env) {
    CString list(env);
    AddList(s, list, 1);
  }
}

}  // namespace

int BetaCode::Check(const wchar_t* name) {
  if (!name || !*name) return 0;
  Switches& s = Get();
  std::lock_guard<std::mutex> lock(s.mutex);
  ReadEnvironment(s);
  return s.names.count(Upper(name)) ? 1 : 0;
}

void BetaCode::Add(const wchar_t* name) {
  if (!name || !*name) return;
  Switches& s = Get();
  std::lock_guard<std::mutex> lock(s.mutex);
  ReadEnvironment(s);
  s.names.insert(Upper(name));
}

void BetaCode::Remove(const wchar_t* name) {
  Switches& s = Get();
  std::lock_guard<std::mutex> lock(s.mutex);
  ReadEnvironment(s);
  s.names.erase(Upper(name));
}

void BetaCode::RemoveAll() {
  Switches& s = Get();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.envRead = true;
  s.names.clear();
}

void BetaCode::AddFromEnvironment() {
  Switches& s = Get();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.envRead = false;
  ReadEnvironment(s);
}

int BetaCode::AddFromArgument(const wchar_t* argument) {
  if (!argument) return 0;
  const wchar_t* at = wcsstr(argument, L"BETACODE:");
  if (!at) return 0;
  Switches& s = Get();
  std::lock_guard<std::mutex> lock(s.mutex);
  ReadEnvironment(s);
  // The names follow "BETACODE:"; field 1 is "BETACODE" itself.
  return AddList(s, at, 2);
}
