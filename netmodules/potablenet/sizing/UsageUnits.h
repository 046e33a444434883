// The network walks of the usage units in the peak-flow determination: the assignment of tapping points
// and sections to units, the section that feeds a unit, the peak-flow bounds inside a unit, flow paths
// joined across sub-networks and the small counting helpers.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <afx/collections.h>

class CNutzungseinheitListe;
class vxNetAnlage;
class vxNetBauteil;
class vxNetFliessweg;
class vxNetNutzungseinheit;
class vxNetTeilstrecke;

typedef CArray<vxNetFliessweg*, vxNetFliessweg*> vxNetFliesswegArray;
typedef CArray<vxNetBauteil*, vxNetBauteil*> vxNetBauteilArray;

// Gives unit indices to the consumers and sub-network outlets the units name and to the sections whose
// branches all end in one unit; reports missing and doubly assigned tapping points.
void AssignUsageUnits(CNutzungseinheitListe& units, vxNetAnlage* installation, const vxNetFliesswegArray& paths);
// Refills the unit's cold (kind 1) and warm (kinds 2, 3) flow-path lists from the installation.
void CollectUsageUnitFlowPaths(vxNetNutzungseinheit& unit, vxNetAnlage* installation);
// False when one of the unit's flow-path lists has no feeding section.
bool HasUsageUnitFeedingSections(vxNetNutzungseinheit& unit);
// The section that feeds every flow path of the list (its sections up to it are marked inside the unit);
// null when there is none.
vxNetTeilstrecke* FindUsageUnitFeedingSection(const vxNetFliesswegArray& paths);
// Adds the unit's bound (the largest simultaneous flows of its tapping points, as many as it has users)
// to the section's cold (26) or warm (25) entry, and to its child sections.
void AddUsageUnitPeakFlowBounds(vxNetNutzungseinheit& unit, bool cold, vxNetTeilstrecke* section);
// Every complete flow path from the installation's source to an end component, joined across
// sub-network links; the joined paths are new objects owned by `joined`, listed in `out`.
void CollectFlowPathsThroughSubnets(vxNetAnlage* installation, std::vector<std::unique_ptr<vxNetFliessweg>>& joined,
                                    vxNetFliesswegArray& out);
void CollectFlowPathsThroughSection(const vxNetTeilstrecke* section, const vxNetFliesswegArray& paths,
                                    vxNetFliesswegArray& out);
// The flow paths of the list that end at a branch end below the section, each once.
void CollectSubtreeFlowPaths(const vxNetTeilstrecke* section, const vxNetFliesswegArray& paths,
                             vxNetFliesswegArray& out);
// The consumers and sub-network outlets that end the branches below the section.
void CollectSubtreeEndComponents(const vxNetTeilstrecke* section, vxNetBauteilArray& out);
// The unit indices below the section, each once.
void CollectSubtreeUsageUnits(const vxNetTeilstrecke* section, CArray<int32_t, int32_t>& out);
// Every branch end below the section belongs to the unit (flushing devices, end caps and hydrants never
// keep a section out).
bool IsSubtreeInUsageUnit(const vxNetTeilstrecke* section, int32_t unitIndex);
// The installation holding the section of the unit's first found tapping point; null without one.
vxNetAnlage* GetUsageUnitInstallation(const vxNetNutzungseinheit& unit);
// The units of the installation; all units without an installation.
int CountUsageUnitsOfInstallation(const CNutzungseinheitListe& units, const vxNetAnlage* installation);
// Under SNiP the users; else the smaller of users and tapping points, at least 1.
int GetUsageUnitCount(const vxNetNutzungseinheit& unit);
