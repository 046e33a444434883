// The bill tree that the tender step reads, made from a module's tender tree.
#pragma once

#include <afx/string.h>

class CASCIIExport;
class CNode;
class ProjektClass;

namespace vxbatch {

// The bill of materials of a tender tree as a module object's exportStueckliste fills it, in the
// form ReadBill reads: "Projekt" named after the package and its trade, one "Position" per
// position of every title (Nr, Titel, Menge, Einheit, Kurztext, Langtext, Artikel; "Katalog" when
// it names one, "Alternativ" 1 for an alternative article). Null with the reason for a tree of more
// than one package or trade (the bill names one of each) or without positions. With the drawing's
// project data "Projekt" also holds its project name ("Projektname"), client ("Bauherr"), planner
// ("Planer") and date ("Datum"), each when not empty.
CNode* BillOfTenderTree(CASCIIExport& tree, CString& error, int* positionCount = nullptr,
                        const ProjektClass* projectData = nullptr);

}  // namespace vxbatch
