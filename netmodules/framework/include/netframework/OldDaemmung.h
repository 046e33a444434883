// Insulation choices in the form older drawings and table files kept them
// ("system^name^product^code^thickness"), for the products of the neutral
// catalogue manufacturer "NESY".
#pragma once

#include <afx/string.h>

#include "netframework/IsoCatalog.h"

// The catalogue's "NESY" manufacturer (or its default one); null without.
IsoBaseObject* FindOldDaemmungManufacturer();
// One older value into `choice` with the separator; true when usable. Code 0 of field 4 is a
// neutral insulation (usable without a product), 1 to 3 the series "50", "100", "200".
bool ConvertOldDaemmungEintrag(IsoSelection& choice, const CString& value, wchar_t separator);
