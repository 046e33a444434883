// Sizing gravity drainage sections: the dimensioning passes over an installation in flow order,
// the design limits of a section (least slope, allowed filling, velocities), the assignment of a
// requested size to a section's components, the rules by pipe type and medium (single and
// collective connection pipes, stacks, collecting and ground pipes, pressure lines, rain-water
// stacks) and the SP 30.13330 stack tables. Reports go to the current network's report list.
#pragma once

#include <afx/collections.h>
#include <afx/string.h>
#include <netframework/HookScope.h>

#include "drainnet/GravityHydraulics.h"

class vxNetAnlage;
class vxNetBauteil;
class vxNetFliessweg;
class vxNetTeilstrecke;
typedef CArray<vxNetFliessweg*, vxNetFliessweg*> vxNetFliesswegArray;

// Pipe types of a section.
enum AwLeitungstyp : int {
  kAwEinzelanschluss = 1,
  kAwSammelanschluss = 2,
  kAwFallleitung = 3,
  kAwSammelleitung = 4,
  kAwGrundleitung = 5,
  kAwFallleitungsverziehung = 7,
};

// Calculation standards (AW_VERFAHREN).
enum AwVerfahren : int { kAwDin1986 = 0, kAwEn12056 = 1, kAwOenorm = 2, kAwSp30 = 3 };

// ---- passes (flow order) and the rule table

bool DimensionGravitySections(vxNetAnlage* installation);
bool DimensionVentSections(vxNetAnlage* installation);
bool DimensionGravitySection(vxNetTeilstrecke* section);
bool DimensionVentSection(vxNetFliessweg* path, vxNetTeilstrecke* section);
// Appends the flow paths of all single connection pipes upstream of the section.
void CollectEinzelanschlussFliesswege(vxNetTeilstrecke* section, vxNetFliesswegArray& paths);
// 2 rain water (rain bit without foul bit), 3 mixed (both), 1 foul otherwise.
int GetMediumClass(const vxNetTeilstrecke* section);

// ---- ventilation rules by kind (sizes from the stacks, main vents, pumps and feeding sections)

void DimensionHauptlueftung(vxNetFliessweg* path, vxNetTeilstrecke* section);
void DimensionEinzelHauptlueftung(vxNetTeilstrecke* section);
void DimensionSammelhauptlueftung(vxNetTeilstrecke* section);
void DimensionPumpenLueftung(vxNetTeilstrecke* section);
void DimensionUmlueftung(vxNetFliessweg* path, vxNetTeilstrecke* section, int startSize);
void DimensionDirekteNebenlueftung(vxNetFliessweg* path, vxNetTeilstrecke* section);
void DimensionIndirekteNebenlueftung(vxNetFliessweg* path, vxNetTeilstrecke* section);
void DimensionSekundaerlueftung(vxNetFliessweg* path, vxNetTeilstrecke* section);
void DimensionNebenlueftungAnschluss(vxNetFliessweg* path, vxNetTeilstrecke* section);
void DimensionNebenlueftungNachZulauf(vxNetTeilstrecke* section);
void RaiseNebenlueftungen(vxNetTeilstrecke* section, int size);

// ---- design limits

double GetNormMindestgefaelle(vxNetTeilstrecke* section, int dn);
double GetMindestgefaelle(vxNetTeilstrecke* section);
// Also stored as the section's filling.
double GetMaxFuellungsgrad(vxNetTeilstrecke* section);
// The filling (h/d) its flow gives a section sized by partial filling; a section sized by the
// tables (connection pipes, stacks) or without slope or size keeps the filling stored at it.
// What labels and printouts show as the section's filling degree.
double GetFuellungsgradAmDurchfluss(const vxNetTeilstrecke* section);
// Whether the section's rule sizes it by partial filling (collecting and ground pipes, rain
// connection pipes, mixed collective connection pipes), whatever its slope.
bool IsPartialFillingRule(const vxNetTeilstrecke* section);
// Whether the section is sized by partial filling and has a slope and an inner diameter.
bool IsSizedByPartialFilling(const vxNetTeilstrecke* section);
double GetMinFliessgeschwindigkeit(vxNetTeilstrecke* section);
double GetMaxFliessgeschwindigkeit(vxNetTeilstrecke* section);
// The slope the drawing gives the section: the fall of its sloped pipes over their horizontal run
// (vertical pieces left out); negative where they rise against the flow.
double GetGezeichnetesGefaelle(const vxNetTeilstrecke* section);
// Whether the section holds a sloped pipe (one that runs more along than up), and so a drawn slope;
// a section of vertical pieces only has none and is sized at its least slope.
bool HasSlopedRun(const vxNetTeilstrecke* section);
// A pipe's fall along the flow in m (negative when it rises), 0 for a vertical piece or another
// component; `run` (when given) takes its horizontal run in m.
double GetRohrFall(const vxNetBauteil* pipe, double* run);
// Reports every sloped pipe of the installation's gravity sections that rises against the flow
// (pipe, handle, slope). False when one does and the least slope is not to be taken for it.
bool CheckGegengefaelle(vxNetAnlage* installation);
// The size value of a single connection pipe by Q (l/s), WCs, largest flush volume (l) and bends.
int GetMinInnendurchmesserEAL(vxNetTeilstrecke* section, double q, int wcs, double flushVolume, double bends);
int GetOenormEALNennweite(vxNetTeilstrecke* section, int dn, double sumDu);
// The slope (m/m) at which the section carries Q (m³/s) in di (m) filled to h/d; J0 below 1e-6
// takes the least slope. A search that ends without a slope files "Gefälle nicht ermittelt".
double GetErforderlichesGefaelle(double q, double di, double fillRatio, vxNetTeilstrecke* section, double j0);

// The filling h/d at which the section carries its design flow at its inner diameter and the slope
// in use (the gravity calculation's partial filling); 1 with the report "Teilstrecke überlastet"
// when the flow is above the largest flow of any filling.
double GetTeilstreckenFuellungsgrad(vxNetTeilstrecke* section);

// The run of a single connection pipe to the stack or collecting pipe.
struct AwAnschlussWerte {
  double fallHeight = 0.0;    // H, m
  double singleLength = 0.0;  // L1, m: single connection pipes only
  double runLength = 0.0;     // L, m
  double bends = 0.0;         // B, degrees
};
AwAnschlussWerte GetAnschlussleitungsWerte(vxNetTeilstrecke* section);
struct AwAnwendungsgrenzen {
  double hMax, lMax, lMaxBySize, bMax, q1, q2;
};
AwAnwendungsgrenzen GetAnwendungsgrenzen(vxNetTeilstrecke* section);

// ---- size assignment

bool AssignSectionNennweite(vxNetTeilstrecke* section, int size, bool silent);
bool DimensionPressureSection(vxNetTeilstrecke* section);
bool DimensionRainStack(vxNetTeilstrecke* section);
bool AssignStackNennweite(vxNetTeilstrecke* section, int size);
void AssignBranchStubNennweite(vxNetTeilstrecke* section, int size);
int GetMaxZulaufNennweite(vxNetTeilstrecke* section);
// Sizes are never raised above what the rules ask while this is on (the driver's flag).
void SetAwNoUpsizing(bool on);
bool GetAwNoUpsizing();
// The flag set for a scope, as it was again after it.
using AwNoUpsizingScope = vxSettingScope<bool, GetAwNoUpsizing, SetAwNoUpsizing>;

// ---- capacity sizing, single connection pipes and stacks

bool DimensionByCapacity(vxNetTeilstrecke* section, int size);
bool KeepNennweiteAndSlope(vxNetTeilstrecke* section, int size, double fillRatio, double j);
bool KeepNennweiteAdaptSlope(vxNetTeilstrecke* section, int size, double fillRatio, double j);
bool IncreaseNennweiteForCapacity(vxNetTeilstrecke* section, int size, double fillRatio, double j);
bool IncreaseNennweiteForCapacityAndVelocity(vxNetTeilstrecke* section, int size, double fillRatio, double j);
bool DimensionSchmutzwasserEinzelanschluss(vxNetTeilstrecke* section);
bool DimensionMischwasserEinzelanschluss(vxNetTeilstrecke* section);
bool DimensionSchmutzwasserFallleitung(vxNetTeilstrecke* section);
bool DimensionMischwasserFallleitung(vxNetTeilstrecke* section);
// The stack's branch fittings: with and without swept entry; a mixture is reported.
void FindAbzweigInnenradien(vxNetTeilstrecke* section, bool& withRadius, bool& withoutRadius);
// The rules of foul and mixed stacks (venting, kitchen outlets, rain water) and of ventilation
// (air admittance valves, narrowing against the air flow); each files its reports, always true.
bool CheckSchmutzwasserFallleitung(vxNetTeilstrecke* section);
bool CheckMischwasserFallleitung(vxNetTeilstrecke* section);
bool CheckLueftung(vxNetAnlage* installation);

// ---- collective connection pipes and collecting pipes

bool DimensionSchmutzwasserSammelanschluss(vxNetTeilstrecke* section);
bool DimensionMischwasserSammelanschluss(vxNetTeilstrecke* section);
bool DimensionRegenwasserSammelanschluss(vxNetTeilstrecke* section);
bool DimensionRegenwasserEinzelanschluss(vxNetTeilstrecke* section);
bool DimensionSchmutzwasserSammelleitung(vxNetTeilstrecke* section);
bool DimensionRegenwasserSammelleitung(vxNetTeilstrecke* section, int size);
bool DimensionMischwasserSammelleitung(vxNetTeilstrecke* section);

// ---- SP 30.13330 stacks

// The stack class (44, 79, 96, 146) that carries Q (l/s); 0 none, −1 for a material key outside
// the tables. The table number (6 to 12) is written for every known material.
int GetSp30StackDiameter(const CString& material, double q, bool vented, int floorPipe, int angle, double height,
                         int& table);
// The branch at the top of a stack run: its nominal size and angle.
bool FindStackBranch(vxNetTeilstrecke* section, int& nominalSize, int& angle);
// The largest standard flow (l/s) of an inner diameter (mm).
double GetSp30MaxNormFlow(float innerDiameter);
