// Module states per library, the instance of an address, and the string
// tables registered per instance.
#include "afx/module.h"

#include <dlfcn.h>
#include <sys/auxv.h>

#include <algorithm>
#include <cstring>
#include <cxxabi.h>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "module_internal.h"

namespace {

// Keeps one module state per library or program, and the string tables of each instance, in a
// registry behind a single mutex. The current state is a per-thread pointer that
// AFX_MAINTAIN_STATE2 swaps for the length of a scope; when none is set, the program's state
// serves. Instance handle, resource handle and application name are read from the current state,
// and the resource handle decides which table AfxLoadString looks in first.
struct ModuleRegistry {
  std::mutex mutex;
  std::map<HINSTANCE, std::unique_ptr<AFX_MODULE_STATE>> states;
  // String tables in registration order.
  std::vector<std::pair<HINSTANCE, std::unordered_map<UINT, std::wstring>>> tables;
};

// Left undestroyed because forgetState and the string table destructors may still need it during
// process exit.
ModuleRegistry& registry() {
  static ModuleRegistry* r = new ModuleRegistry;  // lives until the process ends
  return *r;
}

thread_local AFX_MODULE_STATE* t_current = nullptr;

// Creates the state on first use; for an existing one `dso` is ignored. The map holds pointers, so
// a state keeps its address while others are added.
AFX_MODULE_STATE* stateFor(HINSTANCE base, void* dso) {
  auto& r = registry();
  std::lock_guard lock(r.mutex);
  auto& slot = r.states[base];
  if (!slot) {
    slot = std::make_unique<AFX_MODULE_STATE>();
    slot->m_hCurrentInstanceHandle = base;
    slot->m_hCurrentResourceHandle = base;
    slot->m_dso = dso;
  }
  return slot.get();
}

void forgetState(void* base) {
  auto& r = registry();
  std::lock_guard lock(r.mutex);
  r.states.erase(static_cast<HINSTANCE>(base));
}

}  // namespace

namespace afx {

// Yields null for a null address or one outside the loaded objects.
HINSTANCE InstanceOfAddress(const void* address) {
  Dl_info info{};
  if (!address || !dladdr(address, &info)) return nullptr;
  return static_cast<HINSTANCE>(info.dli_fbase);
}

HINSTANCE MainProgramInstance() {
  // The program headers lie in the main program's image, so the answer is the same whichever
  // library asks.
  static HINSTANCE main = InstanceOfAddress(reinterpret_cast<const void*>(getauxval(AT_PHDR)));
  return main;
}

}  // namespace afx

AFX_MODULE_STATE* AfxModuleStateForDso(void* dso) {
  HINSTANCE base = afx::InstanceOfAddress(dso);
  {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    auto it = r.states.find(base);
    if (it != r.states.end()) return it->second.get();
  }
  // The lock had to be released above, since stateFor takes the same non-recursive mutex.
  AFX_MODULE_STATE* state = stateFor(base, dso);
  // The state goes away with its library, so that a library loaded later
  // at the same address starts afresh.
  if (base != afx::MainProgramInstance()) __cxxabiv1::__cxa_atexit(forgetState, base, dso);
  return state;
}

AFX_MODULE_STATE* AfxGetAppModuleState() { return stateFor(afx::MainProgramInstance(), nullptr); }

AFX_MODULE_STATE* AfxGetModuleState() { return t_current ? t_current : AfxGetAppModuleState(); }

// The previous pointer is kept in the object, so scopes may nest but must end in reverse order on
// the same thread.
AFX_MAINTAIN_STATE2::AFX_MAINTAIN_STATE2(AFX_MODULE_STATE* state) : m_previous(t_current) { t_current = state; }

AFX_MAINTAIN_STATE2::~AFX_MAINTAIN_STATE2() { t_current = m_previous; }

HINSTANCE AfxGetInstanceHandle() { return AfxGetModuleState()->m_hCurrentInstanceHandle; }

HINSTANCE AfxGetResourceHandle() { return AfxGetModuleState()->m_hCurrentResourceHandle; }

// Affects just the current state: inside a library's scope the program's resource handle stays as
// it is.
void AfxSetResourceHandle(HINSTANCE instance) { AfxGetModuleState()->m_hCurrentResourceHandle = instance; }

LPCTSTR AfxGetAppName() {
  LPCTSTR name = AfxGetModuleState()->m_lpszCurrentAppName;
  return name ? name : L"";
}

void AfxRegisterStringTable(HINSTANCE instance, const AFX_STRING_ENTRY* entries, size_t count) {
  auto& r = registry();
  std::lock_guard lock(r.mutex);
  auto it = std::find_if(r.tables.begin(), r.tables.end(), [&](auto& t) { return t.first == instance; });
  if (it == r.tables.end()) {
    r.tables.emplace_back(instance, std::unordered_map<UINT, std::wstring>());
    it = std::prev(r.tables.end());
  }
  // A second registration for an instance merges into its table, and a repeated id takes the later
  // text.
  for (size_t i = 0; i < count; ++i) it->second[entries[i].id] = entries[i].text ? entries[i].text : L"";
}

void AfxUnregisterStringTable(HINSTANCE instance) {
  auto& r = registry();
  std::lock_guard lock(r.mutex);
  // Drops the instance's whole table, however many registrations filled it.
  r.tables.erase(std::remove_if(r.tables.begin(), r.tables.end(), [&](auto& t) { return t.first == instance; }),
                 r.tables.end());
}

bool AfxLookupString(HINSTANCE instance, UINT id, std::wstring& text) {
  auto& r = registry();
  std::lock_guard lock(r.mutex);
  // The instance's own table comes first; the others follow in registration order as a fallback.
  // When nothing matches, `text` is left alone.
  for (auto& t : r.tables) {
    if (t.first != instance) continue;
    auto hit = t.second.find(id);
    if (hit != t.second.end()) {
      text = hit->second;
      return true;
    }
  }
  for (auto& t : r.tables) {
    if (t.first == instance) continue;
    auto hit = t.second.find(id);
    if (hit != t.second.end()) {
      text = hit->second;
      return true;
    }
  }
  return false;
}

int LoadString(HINSTANCE instance, UINT id, LPTSTR buffer, int maxBuffer) {
  if (!buffer || maxBuffer <= 0) return 0;
  std::wstring text;
  if (!AfxLookupString(instance, id, text)) {
    buffer[0] = L'\0';
    return 0;
  }
  // Text that does not fit is cut: `Cancel` in a buffer of 4 becomes `Can` and returns 3. An empty
  // text and a missing one both return 0.
  size_t n = std::min(text.size(), size_t(maxBuffer - 1));
  std::wmemcpy(buffer, text.data(), n);
  buffer[n] = L'\0';
  return int(n);
}

int AfxLoadString(UINT id, LPTSTR buffer, UINT maxBuffer) {
  // A larger size would turn negative as an `int` and be refused.
  return LoadString(AfxGetResourceHandle(), id, buffer, int(std::min<UINT>(maxBuffer, 0x7FFFFFFF)));
}

// The instance is copied so that the destructor can remove the table without touching the state
// again.
AFX_STRING_TABLE_INIT::AFX_STRING_TABLE_INIT(AFX_MODULE_STATE* state, const AFX_STRING_ENTRY* entries, size_t count)
    : m_instance(state->m_hCurrentInstanceHandle) {
  AfxRegisterStringTable(m_instance, entries, count);
}

AFX_STRING_TABLE_INIT::~AFX_STRING_TABLE_INIT() { AfxUnregisterStringTable(m_instance); }
