// The report list of the module's current network, as the model and the framework reach it.
#pragma once

#include <netframework/HookScope.h>

class vxReportUtil;

// Where the current network's report list is found.
class vxCurrentReportsSource {
 public:
  virtual ~vxCurrentReportsSource() = default;
  // The list; null while there is none.
  virtual vxReportUtil* currentReports() = 0;
};

// The report list of the current network; null while there is none.
vxReportUtil* GetCurrentNetReports();
// The network tells how its report list is found (null: no network). The source is the caller's
// and outlives its use.
void SetCurrentNetReportsSource(vxCurrentReportsSource* source);

// Puts a source in place while it lasts; the one before comes back at its end.
class vxCurrentReportsScope : public vxHookScope<vxCurrentReportsSource> {
 public:
  explicit vxCurrentReportsScope(vxCurrentReportsSource& source);
};

// A given list as the current network's while it lives (a test's own); the source before comes
// back at its end.
class vxReportListScope : vxCurrentReportsSource {
 public:
  explicit vxReportListScope(vxReportUtil& list) : m_list(list), m_scope(*this) {}

 private:
  vxReportUtil* currentReports() override { return &m_list; }

  vxReportUtil& m_list;
  vxCurrentReportsScope m_scope;
};
