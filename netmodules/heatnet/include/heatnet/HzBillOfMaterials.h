// The heating module's bill of materials: the component lines of the calculated network in six
// lists, the print entry "Stückliste" (its data tree, build, pages, export) and the export tree of
// the tender writers.
#pragma once

#include <afxwin.h>

#include <netcommon/StListe.h>

class CASCIIExport;
class CDataTree;
class CPrintEngine;
class CPrintInfo;
class vxNetAnlage;

// The six lists of one collection, in the order of the print and the export.
struct HzBomLists {
  StListeClass pipes;        // pipe lines (key 1 and more) and pipe accessories (key below 1)
  StListeClass fittings;     // fittings, tees, other parts and the sections' fittings
  StListeClass valves;       // valves and radiator valves
  StListeClass heaters;      // apartment stations and hot-water outlets
  StListeClass consumers;    // radiators, generators and sub-network outlets
  StListeClass accessories;  // the installations' accessory articles
};

// Fills the lists from the installation's components (all of the network's without one); with
// `items` (the print dialog's "Bauteile wählen") only the components whose handle is in it, and no
// installation accessories. The lists are sorted: pipes with group headings, the rest with
// manufacturer headings.
void CollectBomLists(vxNetAnlage* installation, const CStringArray* items, HzBomLists& lists);
// While one lives, the lists of the whole network (no installation, no chosen items) are collected
// once and every call of CollectBomLists for them gets a copy: several exports of one network.
class HzBomListsOnce {
 public:
  HzBomListsOnce();
  ~HzBomListsOnce();
  HzBomListsOnce(const HzBomListsOnce&) = delete;
  HzBomListsOnce& operator=(const HzBomListsOnce&) = delete;

 private:
  HzBomListsOnce* m_outer;
  bool m_made = false;
  HzBomLists m_lists;
  friend void CollectBomLists(vxNetAnlage*, const CStringArray*, HzBomLists&);
};
// One tender section and trade ("Heizung"), a title per non-empty list and a position per line;
// `output` "ASD" or "XLS" empties the unit of text-only pipe lines.
void FillExportTree(vxNetAnlage* installation, const CString& output, CASCIIExport& tree, const CStringArray* items);
// One row of the print below `node` with the position number.
void AddBomLineData(int position, CDataTree& node, const StLEntry& line);
// The print's data tree: emptied, then a node with PROGRAM (and ANLAGE with an installation) and a
// node per group with INHALT and its rows.
void AddBomReportData(vxNetAnlage* installation, CDataTree& root, const CStringArray* items);
// The print entry's build, pages, export and enable test.
void BuildBillOfMaterials(CDC* pDC, CPrintInfo* pInfo, const CStringArray* items, int& pageCount);
void RenderBillOfMaterialsPages(CDC* pDC, int firstPage, int lastPage);
// "TXT", "XLS", "ASD", "UGS", "D81" or "gost" (exactly); the positions written (pages for TXT), 0
// when nothing was written or the output is not known.
int ExportBillOfMaterials(const CString& output, const CString& path, const CStringArray* items, int& pageCounter);
bool CanPrintBillOfMaterials();
CPrintEngine* GetBillOfMaterialsEngine();
CDataTree& GetBillOfMaterialsData();
// Registers the entry "Stückliste" under the main theme "Material" with its outputs.
void RegisterHzBillOfMaterials();
