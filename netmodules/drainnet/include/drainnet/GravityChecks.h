// The design checks of a gravity installation after sizing: every section against the rules of its
// pipe type and medium (capacity, velocity and slope, application limits of connection pipes,
// rain-water connection pipes against their drain, stack rules, section settings, pressure lines),
// the stacks as whole constructions (offsets, venting, heights) and the SP 30.13330 checks. The
// checks only file reports in the current network's report list; they change no size.
#pragma once

#include <afx/string.h>

class vxNetAnlage;
class vxNetTeilstrecke;

// ---- capacity, velocity and slope of sections that run with a slope

bool CheckSammelleitung(vxNetTeilstrecke* section);
// Each appends its findings, a line each, to the text; false when it appended something.
// The capacity is in m³/s.
bool CheckDurchflusskapazitaet(CString& text, double capacity, vxNetTeilstrecke* section);
bool CheckFliessgeschwindigkeit(CString& text, double vmin, double vmax, vxNetTeilstrecke* section);
bool CheckGefaelle(CString& text, double minSlope, double maxSlope, vxNetTeilstrecke* section);

// ---- connection pipes, section settings, pressure lines

bool CheckEinzelanschlussGrenzen(vxNetTeilstrecke* section);
bool CheckSammelanschlussGrenzen(vxNetTeilstrecke* section);
bool CheckRegenwasserEinzelanschluss(vxNetTeilstrecke* section);
bool CheckRegenwasserSammelanschluss(vxNetTeilstrecke* section);
bool CheckRegenwasserFallleitung(vxNetTeilstrecke* section);
// Non-zero when the building type is allowed under the calculation standard.
int CheckGebaeudeeinstellung(vxNetTeilstrecke* section);
bool ReportMischwasserEinzelanschluss(vxNetTeilstrecke* section);
bool CheckDruckleitung(vxNetTeilstrecke* section);

// ---- the check pass

// Every section once, from the drain ends of the flow paths (siphonic sections left out).
void CheckSections(vxNetAnlage* installation);
// False for a pipe type the checks do not know.
bool CheckSection(vxNetTeilstrecke* section);

// ---- stacks as constructions (DIN 1986-100 and ÖNORM B 2501 only)

int CheckFallleitungen(vxNetAnlage* installation);

// ---- SP 30.13330

void CheckSp30Anlage(vxNetAnlage* installation);
void CheckGefaelleAenderung(vxNetAnlage* installation);
void CheckMinFuellgrad(vxNetAnlage* installation);
void CheckEntlueftungen(vxNetAnlage* installation);
void CheckReinigungsabstand(vxNetAnlage* installation);
void CheckMinGeschwindigkeit(vxNetTeilstrecke* section);
// The largest distance (m) between cleaning openings of a collecting pipe.
double GetReinigungsabstand(float innerDiameter, bool rainWater);
// K of the least velocity K / √(h/d): 0.5 for plastics, 0.6 otherwise.
double GetSp30KFactor(const CString& materialKey);
// x to the integer power n by repeated squaring; 1 / x^|n| for a negative n.
double IntPower(double x, int n);
