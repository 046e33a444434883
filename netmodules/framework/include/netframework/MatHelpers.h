// Material-database helpers of the network modules.
#pragma once

#include <afx/string.h>
#include <matdb/matdbtypes.h>

// True when the material database knows a catalogue of that name (case
// ignored). A name with path characters ('\', '/', '.', ':') names no
// catalogue and is refused without asking the database.
bool IsCatalogAvailable(const CString& name);

// The database's key text of the handle; empty for handle 0.
CString GetMatHandleText(MATHANDLE handle);
