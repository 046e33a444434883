// Reports of the calculation into the current network's report list.
#include "sizing/CalculationReport.h"

#include <netframework/vxReportUtil.h>

#include "ModuleText.h"
#include "netmodel/vxNetBauteil.h"

void AddCalculationReport(int kind, int level, const wchar_t* title, const CString& text, vxNetAnlage* installation,
                          vxNetFliessweg* path, vxNetTeilstrecke* section, vxNetBauteil* component, bool merge) {
  if (vxReportUtil* reports = GetCurrentNetReports())
    reports->addReport(kind, level, Translate(title), text, installation, path, section, component, kUnsetReportPoint,
                       merge);
}

void AddCalculationReport(int kind, int level, const wchar_t* title, const CString& text, vxNetAnlage* installation,
                          vxNetTeilstrecke* section, vxNetBauteil* component, bool merge) {
  AddCalculationReport(kind, level, title, text, installation, nullptr, section, component, merge);
}
