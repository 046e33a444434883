// Checks of a sized installation that only add reports: static, vapour and outlet pressures, NPSH,
// water content, heater size and pressure zones of draw-off fittings; pipe materials, hydrants and
// the usage-unit assignment under SNiP. The material determination is DetermineMaterials
// (InstallationSummary.h).
#pragma once

class vxNetAnlage;

void CheckRuhedruck(vxNetAnlage* installation);
void CheckGebaeudehoeheSnip(vxNetAnlage* installation);
void CheckDampfdruck(vxNetAnlage* installation);
void CheckNpsh(vxNetAnlage* installation);
void CheckAusgangsdruckAngaben(vxNetAnlage* installation);
void CheckWasserinhalt(vxNetAnlage* installation);
void CheckWassererwaermerGroesse(vxNetAnlage* installation);
void CheckEntnahmearmaturDruckzonen(vxNetAnlage* installation);

void CheckRohrmaterialien(vxNetAnlage* installation);
void checkHydranten(vxNetAnlage* installation);
void CheckNutzungseinheitZuweisung(vxNetAnlage* installation);
