// A value of technical data that was refused where it is read (a component's tec value): named on
// standard error and kept with the files that could not be read, so that a batch capture puts it
// into "errlog.txt" as an error.
#pragma once

#include <afx/string.h>

void ReportRefusedTecValue(const CString& text);
