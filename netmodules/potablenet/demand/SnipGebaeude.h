// The framework's SNiP building types in the drinking-water module, and their hand-over to the partial
// flows and the sub-network outlets.
#pragma once

#include <cstdint>

#include <afx/string.h>
#include <netframework/HookScope.h>
#include <netframework/model/SnipGebaeude.h>

// What the partial flows' building-type names and the sub-network outlets' tapping points take
// from the SNiP buildings: the module's own answers come from the framework's buildings while the
// module has its settings (none before). A test puts its own in place for a scope.
class SnipBuildingSource {
 public:
  virtual ~SnipBuildingSource() = default;
  // The translated name of a SNiP building number; empty when it has none.
  virtual CString buildingName(int32_t type);
  // The per-fixture flow (q0Single, l/s) of a building number; false when the building is not
  // known or its data are not complete.
  virtual bool tapFlow(int32_t type, double& litresPerSecond);
};

// The source in place: the innermost scope's, else the module's own.
SnipBuildingSource& CurrentSnipBuildingSource();

// Puts a source in place while it lasts; the one before comes back at its end.
class SnipBuildingSourceScope : public vxHookScope<SnipBuildingSource> {
 public:
  explicit SnipBuildingSourceScope(SnipBuildingSource& source);
};
