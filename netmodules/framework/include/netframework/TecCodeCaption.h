// Captions of the '#' codes of technical-data records, as the component
// information shows them: caption, separator and unit of each line.
#pragma once

#include <afx/string.h>

// Empties the outputs; for a known code (its first four characters, case
// ignored) fills them and answers true.
bool GetTecCodeCaption(const CString& code, CString& caption, CString& separator, CString& unit);
