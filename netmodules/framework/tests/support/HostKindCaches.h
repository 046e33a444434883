// The module's cached answers of which kind its host is, asked afresh of a test's own host while
// one lives and given back after it.
#pragma once

#include <netframework/NetModule.h>

class HostKindCachesScope {
 public:
  HostKindCachesScope() : m_revit(GetNetModuleState().revitCache), m_arx(GetNetModuleState().arxCache) {
    GetNetModuleState().revitCache = GetNetModuleState().arxCache = -1;
  }
  ~HostKindCachesScope() {
    GetNetModuleState().revitCache = m_revit;
    GetNetModuleState().arxCache = m_arx;
  }
  HostKindCachesScope(const HostKindCachesScope&) = delete;
  HostKindCachesScope& operator=(const HostKindCachesScope&) = delete;

 private:
  int m_revit, m_arx;
};
