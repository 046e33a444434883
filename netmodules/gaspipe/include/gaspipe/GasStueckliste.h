// The gas bill of material: the article lines of the components, sections and installations in
// six groups, its print data (layout "Stueckliste.prx", text "TXT_Stueckliste.prx") and its
// exports as text and through the tender writers (spreadsheet, ASD, UGS, GAEB D81, GOST).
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
struct StLEntry;

struct GasStuecklisteLists {
  StListeClass fittings;     // tees, crosses, bends, transitions, the rest and all connection articles
  StListeClass valves;       // thermal shut-offs, flow monitors, taps, gate valves, apparatuses
  StListeClass pipes;        // pipes
  StListeClass accessories;  // the installations' extra articles and the sections' bends
  StListeClass utility;      // regulators, main shut-off devices, meters
  StListeClass consumers;    // consumers
};

// The six groups of the installation (the whole network without one), sorted for output. `items`
// is the print dialog's list when its "Bauteile wählen" is on, else null: with a list only the
// components named in it and no installation extra articles.
void CollectGasStueckliste(vxNetAnlage* installation, const CStringArray* items, GasStuecklisteLists& lists);
// The print dialog's item list when its "Bauteile wählen" is on, else null.
const CStringArray* GasChosenItems(const CStringArray& items);
// Empties the root and fills it: a node STUECKLISTE (PROGRAM, ANLAGE with an installation), a
// node GRUPPE (INHALT) per non-empty group with a node ZEILE per line.
void FillStuecklisteData(CDataTree& root, vxNetAnlage* installation, const CStringArray* items);
// ANZAHL ("%.0f" for pieces, else "%.1f"), EINHEIT, KURZTEXT, ARTNR (empty without manufacturer)
// and ALT; a text-only line KURZTEXT alone.
void FillStuecklistePosition(CDataTree& node, const StLEntry& line);

// One Los and trade "Gas", a title per non-empty group, a position per line. `output` "ASD" or
// "XLS" (any case) marks an ASD or spreadsheet export.
void FillGasExportTree(vxNetAnlage* installation, const CString& output, CASCIIExport& tree, const CStringArray* items);
// The print entry of the bill: "Stueckliste.prx" with a device context and job record, else the
// text layout; adds the pages laid out.
void PrintStueckliste(CDC* pDC, CPrintInfo* pInfo, const CStringArray* items, int& pageCount);
CPrintEngine* GetStuecklisteEngine();
CDataTree& GetStuecklisteData();
// The export entry: "TXT", "XLS", "ASD", "UGS", "D81", "gost" (exactly); any other value does
// nothing. The positions written (pages for "TXT"), 0 when nothing was written.
int RunStuecklisteExport(const CString& output, const CString& path, const CStringArray* items, int& pageCounter);
// The outputs of the bill: "TXT", "XLS" ("Tabellen-Export"), "ASD", "UGS", "D81" and in Russian
// and Ukrainian regions "gost".
CString GetGasBillOutputFormats();
// Whether the bill can be printed (materials determined).
bool IsGasStuecklisteAvailable();
// Registers the sub-theme "Stückliste" under the main theme "Material" with its outputs (once),
// not ticked unless asked.
void RegisterGasStuecklisteTheme(bool ticked = false);
