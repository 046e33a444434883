// Shared inside the layer framework: the database to use, the kind
// dictionaries, drawing variables and the default framework.
#pragma once

#include "afx/string.h"
#include "arx/arx.h"

namespace vxfw {

// The database to work on: the given one or the working database.
AcDbDatabase* database(AcDbDatabase* db);

// Id of a dictionary of the framework dictionary (made when missing and
// create is set); the null id when there is none.
AcDbObjectId kindDictionary(AcDbDatabase* db, const wchar_t* name, bool create);

// Drawing variables of the drawing (false when missing).
bool drawingText(AcDbDatabase* db, const wchar_t* name, CString& value);
bool drawingReal(AcDbDatabase* db, const wchar_t* name, double& value);

// Adds the default trades, components and media to a drawing.
void addDefaultFramework(AcDbDatabase* db);

// Name of the record of the active selections in the framework dictionary.
inline const wchar_t* const kActiveRecord = L"AKTIV";

}  // namespace vxfw
