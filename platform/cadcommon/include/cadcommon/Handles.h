// Object ids as handle texts and back.
#pragma once

#include "afx/string.h"
#include "arx/db.h"

// The handle of the object as upper-case hexadecimal text; "0" for the null id.
CString handleStringFromObjId(const AcDbObjectId& id);
// The id of the object with that handle in the database (the working one
// when db is null); the null id for a text that is no handle or names no object.
AcDbObjectId objIdFromHandleString(const CString& handle, AcDbDatabase* db = nullptr);
