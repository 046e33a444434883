// The report list of the module's current network, as the model and the framework reach it.
#pragma once

class vxReportUtil;

// The report list of the current network; null while there is none.
vxReportUtil* GetCurrentNetReports();
// The network tells how its report list is found (null: no network).
void SetCurrentNetReportsSource(vxReportUtil* (*source)());
