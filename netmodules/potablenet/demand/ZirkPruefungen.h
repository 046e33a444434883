// Checks of a circulation installation: its construction before the calculation, velocities, R-values
// and loss spread after it; ambient temperatures and insulation before, temperatures reached after.
#pragma once

class vxZirkAnlage;

// False only when the central cooler is missing from a flow path (the installation is then skipped).
bool CheckZirkKonstruktion(vxZirkAnlage* installation);
void CheckZirkGeschwindigkeit(vxZirkAnlage& installation);
void CheckZirkRWert(vxZirkAnlage& installation);
void CheckZirkDruckverlustdifferenz(vxZirkAnlage& installation);

// False when a pipe lacks insulation in the design calculation (the installation is then skipped).
bool CheckZirkUmgebungUndDaemmung(vxZirkAnlage* installation);
void CheckZirkTemperaturen(vxZirkAnlage& installation);
void CheckZirkWarmwasserTemperaturen(vxZirkAnlage& installation);
void CheckZirkKaltwasserTemperaturen(vxZirkAnlage& installation);
// Hygienic minimum temperature of circulation (°C): 60 under SP 30.13330, else 55.
double GetZirkMindesttemperatur();
