// The drinking-water bill of materials: the lines of the network's components collected into seven
// group lists, the report tree of "Stueckliste.prx", the tender-export tree and the export of the
// bill as text, spreadsheet, ASD, UGS, GAEB D81 and GOST files.
#pragma once

#include <afx/collections.h>
#include <afx/string.h>
#include <netcommon/StListe.h>

class CASCIIExport;
class CDC;
class CDataTree;
class CPrintEngine;
class CPrintInfo;
class vxNetAnlage;
class vxNetBauteil;
class vxNetContainer;

// The group lists, in the order CollectStuecklisteEntries fills them.
struct StuecklisteGroups {
  StListeClass fittings;
  StListeClass valves;
  StListeClass other;
  StListeClass pipes;
  StListeClass consumers;
  StListeClass dividers;
  StListeClass heaters;
};

// The lines of the installation's components (null: the whole network) into the groups. With the
// print dialog's "Bauteile wählen" on, only the components whose identifier the item list holds.
void CollectStuecklisteEntries(vxNetAnlage* installation, CStringArray* items, StListeClass& fittings,
                               StListeClass& valves, StListeClass& other, StListeClass& pipes, StListeClass& consumers,
                               StListeClass& dividers, StListeClass& heaters);
// The same over a given network; `chosen` null takes every component, else only those it names.
void CollectStuecklisteEntries(vxNetContainer& net, vxNetAnlage* installation, const CStringArray* chosen,
                               StuecklisteGroups& groups);

// While a scope lives the network does not change: the lines of the whole network or of one
// installation, every component taking part, are collected once and each later caller gets a copy;
// the articles of the material database and the pipe systems' tables are read once (BomReadScope,
// SystemTablesScope). Scopes nest; the outermost
// one drops the kept lines.
class StuecklisteReuseScope {
 public:
  StuecklisteReuseScope();
  ~StuecklisteReuseScope();
  StuecklisteReuseScope(const StuecklisteReuseScope&) = delete;
  StuecklisteReuseScope& operator=(const StuecklisteReuseScope&) = delete;
};

// The component's lines as addBillOfMaterials(list, materialList, 1.0) adds them. While a
// StuecklisteReuseScope lives and with `settled` (nothing changes the component or what its lines
// read until the scope ends), its adds are kept: the next collection of the whole network makes the
// same adds again instead of asking the component, and drops them. A manifold (its lines depend on
// the walk's marks) and a pipe copied from another (it marks its group) are always asked.
bool AddStuecklisteLines(vxNetBauteil& component, StListeClass& list, StListeClass* materialList, bool settled);
// Whether the component's lines read its neighbours (their sizes and materials): all but a pipe's.
bool StuecklisteLinesReadNeighbours(const vxNetBauteil& component);
// Whether the component's lines read of a neighbouring pipe its size alone (its dimension and
// dimension text, its size's article key: a tee's and a consumer's), which neither the material
// determination of the pipe's section nor the
// pipe's own lines change.
bool StuecklisteLinesReadPipeSizesOnly(const vxNetBauteil& component);

// The report below `tree` (emptied first): one list node with the program value, a node per group
// with "INHALT" and a node per line ("POS", "ANZAHL", "EINHEIT", "KURZTEXT", "ARTNR", "ALT").
void BuildStuecklisteReport(vxNetAnlage* installation, CDataTree& tree, CStringArray* items);
void BuildStuecklisteReport(vxNetContainer* net, vxNetAnlage* installation, CDataTree& tree,
                            const CStringArray* chosen);
// One line into a node; the position is counted on.
void AddStuecklisteNode(int& position, CDataTree& node, const StLEntry& line);

// The print-theme operations of the bill.
void PrintStueckliste(CDC* pDC, CPrintInfo* pInfo, CStringArray* items, int* pageCount);
bool IsStuecklisteAvailable();
CPrintEngine* GetStuecklisteEngine();
CDataTree& GetStuecklisteData();

// One award unit and trade "Trinkwasser" with a title per non-empty group and its positions.
void FillStuecklisteExport(vxNetAnlage* installation, const CString& output, CASCIIExport* tree, CStringArray* items);
void FillStuecklisteExport(vxNetContainer& net, vxNetAnlage* installation, const CString& output, CASCIIExport& tree,
                           const CStringArray* chosen);

// Writes the bill in the output ("TXT", "XLS", "ASD", "UGS", "D81", "gost"; compared exactly) to
// the file. Answers the number of positions written (pages for "TXT"), 0 for an output it does not
// know, -1 when nothing was written (reported, naming the file). `items` as for the collection;
// with `wholeNetwork` every component takes part, whatever the print dialog chose.
int ExportStueckliste(CString output, CString path, CStringArray* items, int* counter, bool wholeNetwork = false);
