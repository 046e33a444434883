// Checks of a sized installation that only add reports: static, vapour and outlet pressures, NPSH,
// water content, heater size and pressure zones of draw-off fittings; pipe materials, hydrants and
// the usage-unit assignment under SNiP. The material determination is DetermineMaterials
// (InstallationSummary.h).
#pragma once

#include <unordered_set>
#include <utility>
#include <vector>

#include <afx/string.h>

class vxNetAnlage;
class vxNetTeilstrecke;

// Static pressure at the ends of the flow paths against the end component's own maximum, else
// MAXRUHEDRUCK (every standard but SNiP).
void CheckRuhedruck(vxNetAnlage* installation);
// SNiP: the building height (54 m without pressure zones) and the static-pressure band at the lowest
// and highest tapping points.
void CheckGebaeudehoeheSnip(vxNetAnlage* installation);
// The section with the lowest outlet pressure below the vapour pressure of its water.
void CheckDampfdruck(vxNetAnlage* installation);
// Boosters whose NPSH at the suction side is not above 0.
void CheckNpsh(vxNetAnlage* installation);
// Boosters and pressure reducers without an outlet pressure.
void CheckAusgangsdruckAngaben(vxNetAnlage* installation);
// Water content of hot and mixed lines without circulation (3-litre rule) and of cold single
// connection lines (DIN 1988-3 and DIN 1988-300).
void CheckWasserinhalt(vxNetAnlage* installation);
// The hot-water demand against the design flow of the water heater's demand data.
void CheckWassererwaermerGroesse(vxNetAnlage* installation);
// Consumers whose connections lie in different pressure zones.
void CheckEntnahmearmaturDruckzonen(vxNetAnlage* installation);

// Sections built from more than one pipe system.
void CheckRohrmaterialien(vxNetAnlage* installation);
// The pipes of the section whose pipe system is not that of its first pipe: CheckRohrmaterialien
// reports the section once for each.
int CountUngleicheRohrmaterialien(const vxNetTeilstrecke& section);
// CheckRohrmaterialien's reports from the counts taken before, in the order of the sections.
void ReportUngleicheRohrmaterialien(vxNetAnlage* installation,
                                    const std::vector<std::pair<vxNetTeilstrecke*, int>>& counts);
// Hydrants in hot-water flow paths, flat-rate hydrants, their calculation mode and the limits of the
// calculation standard on fire-fighting water points.
void checkHydranten(vxNetAnlage* installation);
// SNiP: tapping points that lie in no usage unit.
void CheckNutzungseinheitZuweisung(vxNetAnlage* installation);

using CirculatedSectionSet = std::unordered_set<const vxNetTeilstrecke*>;
// The sections that the installation's circulation installations keep warm: their circulation
// sections and the supply sections their circulation flow paths return from.
CirculatedSectionSet CollectCirculatedSections(vxNetAnlage* installation);
// Kept warm by circulation: a circulation section, one with circulation results or one of the set.
bool IsKeptWarm(const vxNetTeilstrecke& section, const CirculatedSectionSet& circulated);

// The water volume (m³) of the installation's ring that holds the section: Σ flow cross-section ×
// length of its ring flow path; 0 when no ring holds it.
double GetRingWasservolumen(vxNetAnlage* installation, const vxNetTeilstrecke* section);
// The head of a report text while the lowered-temperature stage is re-checked: "Simulation
// abgesenkter Betrieb Stufe %d (PWH: ...):" and the given ending; empty in every other calculation.
CString LoweredOperationPrefix(vxNetAnlage* installation, const wchar_t* ending);
