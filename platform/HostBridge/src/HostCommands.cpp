#include "HostBridge/HostCommands.h"

#include <map>
#include <mutex>
#include <string>

namespace hostcmd {
namespace {

struct Registry {
  std::mutex mutex;
  std::map<std::wstring, std::pair<CString, Command>> commands;  // by upper-case name
};

Registry& registry() {
  static Registry r;
  return r;
}

std::wstring Key(const CString& name) {
  CString upper = name;
  upper.MakeUpper();
  return upper.GetString();
}

}  // namespace

void Register(const CString& name, Command command) {
  if (name.IsEmpty() || !command) return;
  std::lock_guard lock(registry().mutex);
  registry().commands[Key(name)] = {name, std::move(command)};
}

void Unregister(const CString& name) {
  std::lock_guard lock(registry().mutex);
  registry().commands.erase(Key(name));
}

bool IsRegistered(const CString& name) {
  std::lock_guard lock(registry().mutex);
  return registry().commands.count(Key(name)) != 0;
}

bool Run(const CString& name, const CString& input, CString& result) {
  Command command;
  {
    std::lock_guard lock(registry().mutex);
    auto it = registry().commands.find(Key(name));
    if (it == registry().commands.end()) return false;
    command = it->second.second;
  }
  // Run outside the lock: a command may ask for others.
  result.Empty();
  return command(input, result);
}

std::vector<CString> Names() {
  std::lock_guard lock(registry().mutex);
  std::vector<CString> out;
  for (const auto& entry : registry().commands) out.push_back(entry.second.first);
  return out;
}

}  // namespace hostcmd
