// A module's bill of materials written through the tender writer of its output kind.
#pragma once

#include <afx/string.h>

#include <functional>

class CASCIIExport;

// Writes into `path` with the writer of the output kind ("XLS", "ASD", "UGS", "D81", "gost",
// compared exactly), the project data loaded from the drawing; `fill` fills the writer's tree
// first and answers whether there is anything to write (nothing is written when it answers
// false). The Excel writer takes the module's templates "PrintLayouts\VorlageStuecklisteFormat.xlt"
// and "VorlageLeer.xlt" (resource folder), localised. The positions written (0 when none), -1 for
// another kind; `written` (when given) takes the file the writer wrote.
int WriteBillThroughTenderWriter(const CString& kind, const CString& path,
                                 const std::function<bool(CASCIIExport&)>& fill, CString* written = nullptr);
