// The module's numbers of the framework's small dialogs, one table per module library.
#include "netframework/DialogResources.h"

namespace {

FrameworkDialogResources& Table() {
  static FrameworkDialogResources table;
  return table;
}

}  // namespace

const FrameworkDialogResources& GetFrameworkDialogResources() { return Table(); }

void SetFrameworkDialogResources(const FrameworkDialogResources& resources) { Table() = resources; }

WPARAM FrameworkCommand(WPARAM wParam, std::initializer_list<std::pair<UINT, UINT>> moduleToFramework) {
  const UINT id = LOWORD(wParam);
  for (const auto& [module, framework] : moduleToFramework)
    if (module == id) return MAKEWPARAM(framework, HIWORD(wParam));
  return wParam;
}
