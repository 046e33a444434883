// What the steps of the gas calculation share: the current container, installation and settings,
// the report call and the flow paths and sections of an installation.
#pragma once

#include <vector>

#include <afx/string.h>

#include "netmodel/GasEinstellungen.h"
#include <netframework/vxReportUtil.h>

class vxGasAnlage;
class vxGasFliessweg;
class vxGasNetContainer;
class vxGasTeilstrecke;
class vxNetAnlage;
class vxNetBauteil;
class vxNetFliessweg;
class vxNetTeilstrecke;

namespace gascalc {

CString T(const wchar_t* text);
vxGasNetContainer* Container();
vxGasAnlage* Installation();
const GasEinstellungen& Settings();
// With `merge` a report equal to one in the list (kind, installation, text and location) is not
// added again.
void Report(ReportKind kind, ReportLevel level, const CString& title, const CString& text, vxNetAnlage* installation,
            vxNetFliessweg* path, vxNetTeilstrecke* section, vxNetBauteil* component, bool merge = false);
std::vector<vxGasFliessweg*> Paths(vxNetAnlage* installation);
std::vector<vxGasTeilstrecke*> Sections(const vxNetFliessweg* path);
std::vector<vxGasTeilstrecke*> InstallationSections(vxNetAnlage* installation);
// The section's first component the test accepts; null when none.
vxNetBauteil* FindIn(const vxNetTeilstrecke* section, bool (*is)(const vxNetBauteil*));
bool IsMonitorOrMonitorRegulator(const vxNetBauteil* b);
double RoundHalfUp(double value);
// The flow path's loss with heights and dynamic changes (Pa), as the budget is held against.
double PathLoss(const vxGasFliessweg* path);

}  // namespace gascalc
