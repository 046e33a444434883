// The store of the module's report engines and data trees.

#include <map>
#include <memory>
#include <string>
#include <utility>

#include <corebase/DataTree.h>
#include <corebase/PrintEngine.h>

#include "netframework/NetModule.h"
#include "netframework/PrintThemes.h"

namespace {

using Key = std::pair<std::wstring, int>;

// The engine is destroyed before the tree it may point at.
struct Slot {
  std::unique_ptr<CDataTree> data;
  std::unique_ptr<CPrintEngine> engine;
};

// Kept until the library is unloaded; each module links its own copy.
Slot& SlotOf(const wchar_t* family, int number) {
  static std::map<Key, Slot> slots;
  return slots[Key(family ? family : L"", number)];
}

}  // namespace

CPrintEngine* ModuleReportEngine(const wchar_t* family, int number) {
  Slot& slot = SlotOf(family, number);
  if (!slot.engine) slot.engine.reset(CPrintEngine::newInstance(GetModuleTranslationModule()));
  return slot.engine.get();
}

CDataTree& ModuleReportData(const wchar_t* family, int number, const wchar_t* rootName) {
  Slot& slot = SlotOf(family, number);
  if (!slot.data) slot.data = std::make_unique<CDataTree>(rootName ? rootName : L"");
  return *slot.data;
}
