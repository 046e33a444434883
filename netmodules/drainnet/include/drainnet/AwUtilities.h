// Small services of the drainage module that capture, calculation and dialogs share: lookups in
// the current network, the slope taken along a flow path, the naming text of a section, the
// report hand-over, and geometric and text helpers.
#pragma once

#include <afx/string.h>
#include <netcommon/vxBaseGeometry.h>

class vxNetAnlage;
class vxNetBauteil;
class vxNetFliessweg;
class vxNetTeilstrecke;
struct AwSectionSettings;
enum ReportStage : int;  // netframework/vxReportUtil.h

// The current network's section with that number.
bool FindTeilstreckeByNumber(int number, vxNetTeilstrecke*& section);
// The current network's vent section that holds the component.
bool FindLUTeilstreckeByBauteilId(const CString& id, vxNetTeilstrecke*& section);
// The component with the identifier in an installation's flow paths: the given section and flow
// path are kept when they hold it, else replaced; false without a network or a match.
bool FindBauteilById(const CString& id, vxNetBauteil*& component, vxNetTeilstrecke*& section, vxNetFliessweg*& path,
                     vxNetAnlage*& installation);
// The same by component number over each installation's components.
bool FindBauteilByNumber(int number, vxNetBauteil*& component, vxNetTeilstrecke*& section, vxNetFliessweg*& path,
                         vxNetAnlage*& installation);

// Asks, then gives every section after this one in flow direction the slope as its slope set by
// hand and writes their components' records. Nothing for a section without flow path or at the
// flow path's end.
void ApplyGefaelleDownstream(vxNetTeilstrecke* section, double slope);

// The names of the section's pipe run, storey and room, joined with ", " (empty names skipped);
// " (…)" with `parentheses`, a line feed after with `lineFeed`. Empty when no name is found.
CString& FormatTsBenennung(CString& out, const AwSectionSettings& naming, bool parentheses, bool lineFeed);

// Sorts the current network's reports and hands them to the host's report list (module 3).
void UpdateDrawingReports(ReportStage stage);

// The file name of a path ('\\' or '/' separated), its extension only when asked.
CString GetFileTitle(const CString& path, bool withExtension);
// z for the drawing types 0 and 2, else y.
double GetPointHeight(const vxBasePoint3d& point, int drawingType);
// By the settings' drawing type: the horizontal distance against the height difference, both
// rounded to ten decimals (plan: h in x and y, v in z; scheme: h in x, v in y).
bool IsSteeperThanHorizontal(const vxBasePoint3d& a, const vxBasePoint3d& b);
bool IsFlatterThanVertical(const vxBasePoint3d& a, const vxBasePoint3d& b);

// Five texts of a '#'-separated text: without '#' the whole text is F4; otherwise parts 1 to 4 are
// F1 to F4 and part 5 is F0.
struct AwHashTexts {
  CString f[5];
};
AwHashTexts SplitHashText(const CString& text);
