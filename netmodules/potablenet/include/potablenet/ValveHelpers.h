// Helpers that valve dialogs and reports share: the pipe systems of a network with the source of
// their zeta values and of their equivalent lengths, the DN combo box, and the pressure-loss curve
// diagram of a valve.
#pragma once

#include <vector>

#include <afx/string.h>
#include <netframework/BomArticles.h>
#include <netframework/ChartSetup.h>

struct ArmaturSelection;
class CChartCtrl;
class CComboBox;
class CStringArray;
class CWnd;
class StListeClass;
class vxNetAnlage;
class vxNetTeilstrecke;
class vxUnitSetting;
namespace vxVDIArmaturen {
class vxArmatur;
}

// A valve's pressure-loss curve: Δp(Q) = c · (Q / qRef)² + p0, in the caller's units.
struct DruckverlustKennlinie {
  CString name;
  double p0 = 0.0;    // pressure at zero flow
  double qRef = 0.0;  // reference flow
  double c = 0.0;     // pressure at the reference flow, added to p0
  double at(double q) const { return c * (q / qRef) * (q / qRef) + p0; }
};

// The valve selection's pick of a general valve in the drawing: the technical-data identifier of
// the picked element when its record is a shut-off valve (121); empty after a message otherwise.
CString PickArmatur();
// The text the valve selection shows for a chosen shut-off valve (5556): a
// line break, the designation of the identifier's technical-data record (as
// stored) and ", " and the identifier, or only the identifier without a
// designation; empty for other types or without an identifier.
CString GetArmaturSelectionText(const ArmaturSelection& selection);

// The pipe tables of the first pipes of the installation's sections (null: every installation of
// the current network), each once in order of first use; per table its translated name and where
// its zeta values come from (the manufacturer's, or the table's zeta reference).
void CollectZetaQuellen(vxNetAnlage* installation, CStringArray& names, CStringArray& sources);
// The same tables; per table "Längenäquivalente aus Tabelle: %s" with its reference key.
void CollectLaengenQuellen(vxNetAnlage* installation, CStringArray& names, CStringArray& sources);

// The DNs as texts of the nominal-diameter unit (item data the DN); the first is selected when
// nothing is; enabled only with more than one entry.
void FillDnComboBox(CComboBox* combo, const std::vector<int>& dns);
// The nominal widths of all pipe systems, as FillDnComboBox shows them.
void FillDnComboBoxAllSystems(CComboBox* combo);
// Those of the section's pipe table; all systems without a section; a
// section without pipe table leaves the combo as it was.
void FillDnComboBoxForSection(CComboBox* combo, vxNetTeilstrecke* section);

// The line chart with legend over the dialog's control 1015; nothing without a dialog.
void SetupKennlinieDiagram(CWnd* dialog, CChartCtrl* chart);
// Draws one or two curves up to 125 % of their operating pressure (or up to a flow of 3600
// without operating flow), each with a vertical mark at its operating flow; nothing when the chart
// has no window. Null units: m³/h and mbar.
void DrawDruckverlustKennlinie(CChartCtrl* chart, const DruckverlustKennlinie& kurve1,
                               const DruckverlustKennlinie& kurve2, double q1, double q2, vxUnitSetting* flowUnit,
                               vxUnitSetting* pressureUnit);
