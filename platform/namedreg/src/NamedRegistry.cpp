// The process-wide registry of named texts and addresses, behind one mutex.
#include "namedreg/NamedRegistry.h"

#include <map>
#include <mutex>
#include <string>

namespace {

struct Registry {
  std::mutex mutex;
  std::map<std::wstring, std::wstring> texts;
  std::map<std::wstring, void*> pointers;
};

Registry& registry() {
  static auto* r = new Registry;  // outlives every library that calls it at exit
  return *r;
}

}  // namespace

namespace namedreg {

bool GetNamedString(const wchar_t* name, CString& value) {
  if (!name) return false;
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  auto it = r.texts.find(name);
  if (it == r.texts.end()) return false;
  value = CString(it->second.c_str());
  return true;
}

CString GetNamedString(const wchar_t* name, const wchar_t* defaultValue) {
  CString value(defaultValue ? defaultValue : L"");
  GetNamedString(name, value);
  return value;
}

void SetNamedString(const wchar_t* name, const wchar_t* value) {
  if (!name) return;
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  if (value)
    r.texts[name] = value;
  else
    r.texts.erase(name);
}

void* GetNamedPtr(const wchar_t* name) {
  if (!name) return nullptr;
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  auto it = r.pointers.find(name);
  return it == r.pointers.end() ? nullptr : it->second;
}

void SetNamedPtr(const wchar_t* name, void* value) {
  if (!name) return;
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  if (value)
    r.pointers[name] = value;
  else
    r.pointers.erase(name);
}

}  // namespace namedreg
