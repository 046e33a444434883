// Fixture units of the US plumbing codes: the test for a US code, Hunter's demand curves and their
// lookup, the fixture-unit records of the project's scope, the US unit presets and the fixture step
// value at the first tee of a flow path.
#pragma once

#include <afx/collections.h>
#include <afx/string.h>

#include <cstdint>
#include <vector>

#include "netmodel/BauteilRecords.h"

class vxNetBauteil;
class vxNetFliessweg;
class vxUnitSetting;

// The current calculation standard is UPC or IPC (6 to 9).
bool IsUsNorm();
// The translated name of demand curve 0 to 5; empty for any other number.
CString GetDemandCurveName(int32_t curve);
// The flow (l/s) of the fixture units on demand curve 0 to 5; 0 for another curve.
double GetDemandCurveFlow(double fixtureUnits, int32_t curve);
// 1 "privat", 2 "öffentlich", 3 "spezial/andere", else "benutzerdefiniert" (translated).
CString GetFixtureScopeText(int32_t kind);
// 1 when the project's scope is private, else 2.
int32_t GetProjectFixtureKind();
// A record of kind 4 takes the last list entry of the project's kind (keeping kind 4); false when there
// is none. Other kinds are left as they are (true).
bool UpdateFixtureDataFromTable(CFUData& record, const std::vector<CFUData>& list);
// The unit presets "Standard US" and "Standard UK".
inline constexpr int32_t kPresetUs = -96;
inline constexpr int32_t kPresetUsAlternative = -95;
// Switches every setting to the US unit of its quantity group; presets -96 and -95.
void ApplyUsUnitPreset(int32_t preset, const std::vector<vxUnitSetting*>& settings);
// Along the flow path from its end: at the first section holding a tee, the fixture step value of the
// consumer; -1 without such a section or path.
double GetFixtureStepValueAtTee(const vxNetFliessweg* path, const vxNetBauteil* consumer);
