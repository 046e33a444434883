// What the backflow preventer and the system separator share about their catalogue safety
// fitting (the check of the flow against its curve's range), and the label texts of a catalogue
// valve, which the shut-off valve shares too.
#pragma once

#include <afx/string.h>
#include <netframework/LabelInfo.h>
#include <netframework/vxReportUtil.h>

struct ARMATUR;
struct vxAttribute;
class TwKatalogArmatur;
namespace vxVDIArmaturen {
class vxArmaturSicherung;
}

// The flow F (l/h) against the curve's least and largest flow, both rounded to 3 decimals: below
// "Unterschreitung der Volumenstromgrenzen", above "Überschreitung der Volumenstromgrenzen", each
// a warning of the level. A valve without curve points has no range and is not checked.
void ReportSicherungFlowLimits(TwKatalogArmatur& component, const vxVDIArmaturen::vxArmaturSicherung& valve, double F,
                               ReportLevel level);

// Manufacturer ("HER"), model type ("TYP"), version ("AUSF") and article number of the referenced
// catalogue valve as texts; false for any other key.
bool FillKatalogArmaturLabel(const ARMATUR& armatur, vxAttribute& attribute);
// The four text items above, not shown by default.
void AddKatalogArmaturLabelItems(LabelInfoItemArray& items);

// A dialog's name keeps its DN suffix in step with the reference's DN (above 0): from the first " DN"
// (else " NPS") at a position of 1 or more the name becomes " DN <DN>" in the nominal-size unit.
void FollowDnSuffix(CString& name, int dn);
