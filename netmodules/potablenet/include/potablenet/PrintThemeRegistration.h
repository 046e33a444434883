// The module's print and export themes, registered at the initialisation.
#pragma once

#include <afx/string.h>

// Registers every theme of the module (each once, whatever the number of
// calls); the number of records added by this call.
int RegisterPrintThemes();
// The export formats of the bill of materials; with `gost` the GOST list too.
CString BillOfMaterialFormats(bool gost);
// The bill of materials ("Stückliste" of "Material") ticked in the registry, also in a host whose
// registration leaves the material themes out (the batch report); false when it was there already.
bool AddBillOfMaterialTheme();
