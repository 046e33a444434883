// The link to the CAD host in this process.
#include "cadlink/CadLink.h"

#include <map>
#include <mutex>
#include <string>

#include "HostBridge/HostBridgeInterface.h"

namespace {

// The state shared by the functions below, which take the mutex before they touch it.
struct Link {
  std::mutex mutex;
  bool connected = false;
  int kind = 0;
  int number = 0;
  int useAcad2k = 0;
  std::map<std::wstring, CString> startCommands;
};

Link& link() {
  static Link l;
  return l;
}

}  // namespace

namespace cadlink {

// A failed call also ends a standing connection: kind 2 leaves connected false, yet is remembered
// for Reconnect.
bool Connect(int kind, int number, int) {
  Link& l = link();
  std::lock_guard lock(l.mutex);
  // Only the host in this process can be reached.
  l.connected = kind == 1 && HostBridgeInterface::isHostStarted();
  l.kind = kind;
  l.number = number;
  return l.connected;
}

bool IsConnected() {
  std::lock_guard lock(link().mutex);
  return link().connected;
}

// Repeats the test with the kind of the last Connect. Before a first Connect the kind is 0, so the
// answer is false.
bool Reconnect() {
  Link& l = link();
  std::lock_guard lock(l.mutex);
  l.connected = l.kind == 1 && HostBridgeInterface::isHostStarted();
  return l.connected;
}

void Disconnect() {
  std::lock_guard lock(link().mutex);
  // The kind stays stored, which lets Reconnect work afterwards.
  link().connected = false;
}

void SetStartCommand(const wchar_t* target, const wchar_t* command) {
  std::lock_guard lock(link().mutex);
  // A null target shares the entry of the empty name; a second call for a target replaces its
  // command.
  link().startCommands[target ? target : L""] = command ? command : L"";
}

// Returns a copy, made under the lock; an unknown target gives an empty string.
CString GetStartCommand(const wchar_t* target) {
  std::lock_guard lock(link().mutex);
  auto it = link().startCommands.find(target ? target : L"");
  return it == link().startCommands.end() ? CString() : it->second;
}

void SetUseAcad2k(int value) {
  std::lock_guard lock(link().mutex);
  link().useAcad2k = value;
}

int GetUseAcad2k() {
  std::lock_guard lock(link().mutex);
  return link().useAcad2k;
}

}  // namespace cadlink
