// A module's bill of materials written through the tender writer of its output kind.
#pragma once

#include <afx/string.h>

#include <functional>

class CASCIIExport;
class CDataTree;
class CStringArray;

// Writes into `path` with the writer of the output kind ("XLS", "ASD", "UGS", "D81", "gost",
// compared exactly), the project data loaded from the drawing; `fill` fills the writer's tree
// first and answers whether there is anything to write (nothing is written when it answers
// false). The Excel writer takes the module's templates "PrintLayouts\VorlageStuecklisteFormat.xlt"
// and "VorlageLeer.xlt" (resource folder), localised. The positions written (0 when none), -1 for
// another kind; `written` (when given) takes the file the writer wrote.
int WriteBillThroughTenderWriter(const CString& kind, const CString& path,
                                 const std::function<bool(CASCIIExport&)>& fill, CString* written = nullptr);

// A bill exported through the tender writer of its kind as the gas and heating modules run it: the
// wait message shows the collecting (at `collectPercent`) while `fill` fills the tree, then the
// export; "%d Positionen wurden exportiert !" is logged and shown and the written file opened as the
// user's setting says. The positions written (0 for none or another kind), added to `pageCounter`.
int ExportBillThroughTenderWriter(const CString& kind, const CString& path, int collectPercent,
                                  const std::function<void(CASCIIExport&)>& fill, int& pageCounter);
// The elements chosen in the print dialog, or null when it prints the whole installation.
const CStringArray* ChosenBillItems(const CStringArray& items);
// A group ("GRUPPE" with its title as "INHALT") added to a bill's print tree.
CDataTree* AddBillGroup(CDataTree& list, const CString& title);
