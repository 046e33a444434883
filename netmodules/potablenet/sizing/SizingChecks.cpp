#include "sizing/SizingChecks.h"

// Checks not yet in place: the driver runs them as no-ops.
void CheckRuhedruck(vxNetAnlage*) {}
void CheckGebaeudehoeheSnip(vxNetAnlage*) {}
void CheckDampfdruck(vxNetAnlage*) {}
void CheckNpsh(vxNetAnlage*) {}
void CheckAusgangsdruckAngaben(vxNetAnlage*) {}
void CheckWasserinhalt(vxNetAnlage*) {}
void CheckWassererwaermerGroesse(vxNetAnlage*) {}
void CheckEntnahmearmaturDruckzonen(vxNetAnlage*) {}
void CheckRohrmaterialien(vxNetAnlage*) {}
void checkHydranten(vxNetAnlage*) {}
void CheckNutzungseinheitZuweisung(vxNetAnlage*) {}
