// Operation at lowered hot-water temperatures: after the sizing, each active stage of the
// installation's water heater is re-checked with the nominal sizes frozen (pressures, checks and the
// circulation of the stage), its results kept in the stage records; the normal state is restored.
#pragma once

#include <afx/string.h>

class vxNetAnlage;
class TwWassererwaermer;

// The re-check of one installation; true. Nothing happens unless the beta switch "QOXHUNDRY" is on,
// the network has circulation (or the simulation is on) and the heater has lowered operation, and
// when the user cancels the notice.
bool CalculateAbgesenkterBetrieb(vxNetAnlage* installation);
// The body of the calculation driver's step.
void AbgesenkterBetriebStep(vxNetAnlage* installation, int pass);
// Active stages of the heater: 2 when both are on, 1 when one is, else 0.
int CountAbgesenkteStufen(const TwWassererwaermer& heater);
// The notice shown before the re-check, with the stages' PWH temperatures (temperature + spread).
CString AbgesenkterBetriebHinweis(const TwWassererwaermer& heater);
