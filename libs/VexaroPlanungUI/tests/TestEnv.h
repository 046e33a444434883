// Starts the planning library once per test executable, as the host does
// after loading it, with a registry base path stored by another component.
#pragma once

#include "afx/app.h"
#include "namedreg/NamedRegistry.h"

inline constexpr const wchar_t* kTestRegBase = L"Software\\Vexaro GmbH\\PlanTest\\";

inline void StartPlanungLibrary() {
  static const bool started = [] {
    namedreg::SetNamedString(L"tqmRegPath", kTestRegBase);
    AfxWinInit();
    // The value was only needed while the library started.
    namedreg::SetNamedString(L"tqmRegPath", nullptr);
    return true;
  }();
  (void)started;
}
