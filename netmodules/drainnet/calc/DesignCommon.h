// What the gravity sizing files share: the settings, the standard, the medium of a section, its
// network end, and the filing of a design report.
#pragma once

#include <functional>
#include <initializer_list>

#include <afx/string.h>
#include <corebase/StringFormat.h>
#include <netframework/vxReportUtil.h>

#include "drainnet/C12056Config.h"

class vxNetAnlage;
class vxNetBauteil;
class vxNetTeilstrecke;

namespace awdesign {

// The module's settings, else the defaults.
const C12056Config& Config();
int Standard();
bool RainOnly(const vxNetTeilstrecke* s);
bool CarriesFoul(const vxNetTeilstrecke* s);  // medium bit 1
bool CarriesRain(const vxNetTeilstrecke* s);  // medium bit 2
bool IsPressureLine(const vxNetTeilstrecke* s);
bool IsSiphonic(const vxNetTeilstrecke* s);
bool IsVented(const vxNetTeilstrecke* s);
bool IsStackType(int type);  // 3 and 7
// The last component that ends the network; null when none.
vxNetBauteil* FindNetEnd(const vxNetTeilstrecke* s);
// The installation of the section's flow path.
vxNetAnlage* InstallationOf(const vxNetTeilstrecke* s);
// The hand-set slope when above 0.00001, else 0.
double EditedSlope(const vxNetTeilstrecke* s);
// The section's naming (" (…)"), with a line break after when asked.
CString Naming(const vxNetTeilstrecke* s, bool lineFeed);
// The translated pattern filled with the arguments.
CString Text(const wchar_t* pattern, std::initializer_list<FmtPar> args = {});
// Files a report, its title translated, on whichever of installation, flow path, section and
// component it names (null: none); equal reports merged when asked.
void ReportAt(ReportKind kind, ReportLevel level, const wchar_t* title, const CString& text, vxNetAnlage* installation,
              vxNetFliessweg* path, vxNetTeilstrecke* section, vxNetBauteil* component, bool merge);
// Files a report on the section in its installation.
void Report(ReportKind kind, ReportLevel level, const wchar_t* title, const CString& text, vxNetTeilstrecke* s,
            bool merge = false);
// Files a report on the installation alone.
void ReportInstallation(ReportKind kind, ReportLevel level, const wchar_t* title, const CString& text,
                        vxNetAnlage* installation, bool merge = false);
// The section's inner diameter (mm) and DN as its record holds them.
double InnerDiameter(const vxNetTeilstrecke* s);
// Clears the section marks, then hands every section of the flow paths that is neither marked nor
// siphonic to the visit, from each flow path's drain end, with the section below it in that path
// (null at the outlet); a section is marked when the visit answers true.
void VisitFromDrainEnds(vxNetAnlage* installation,
                        const std::function<bool(vxNetTeilstrecke* s, const vxNetTeilstrecke* below)>& visit);

}  // namespace awdesign
