// The siphonic and roof printouts of the drainage module: the siphonic processing data and
// checklist, the four result printouts of the siphonic installations and the roof balance of the
// roof areas and gutters. Each has its engine and data tree for the life of the library, a build
// (print run with a device context and a print request, else a text run), a text export, an
// availability test and its layouts in "PrintLayouts\".
#pragma once

#include <afx/collections.h>
#include <afx/string.h>

class CDC;
class CDataTree;
class CDachflaeche;
class CPrintEngine;
class CPrintInfo;
class vxNetAnlage;

enum class DewPrint { kBearbeitung, kCheckliste, kUngFw, kTs, kDachBilanz, kFw, kRwDachbilanz, kAnlauf, kCount };

CPrintEngine* GetDewPrintEngine(DewPrint print);
CDataTree& GetDewPrintData(DewPrint print);
// The layout of the printout, in a text run its "TXT_" variant.
CString GetDewPrintLayoutName(DewPrint print, bool textRun);

// The name of the siphonic calculation method of the settings (translated), empty for another.
CString GetDewVerfahrenName();

// Processing data and checklist (one child of the root each time; the root emptied first).
void BuildDewBearbeitungPrint(CDC* pDC, CPrintInfo* pInfo, const CStringArray& items, int& pageCount);
void BuildDewChecklistePrint(CDC* pDC, CPrintInfo* pInfo, const CStringArray& items, int& pageCount);
void FillDewBearbeitungData(CDataTree* node);
void FillDewChecklisteData(CDataTree& root);

// The result printouts, kind 0 worst flow path, 1 sections, 2 roof balance, 3 flow paths by roof.
// The tree is not emptied at the start (the theme's end does that).
CString GetDewBerechnungLayoutName(int kind, bool textRun);
CPrintEngine* GetDewBerechnungPrintEngine(int kind);
void BuildDewBerechnungPrint(CDC* pDC, CPrintInfo* pInfo, const CStringArray& items, int& pageCount, int kind);
void RenderDewBerechnungPage(CDC* pDC, int pageInTheme, int absolutePage, int kind);
void ExportDewBerechnungText(const CString& kind, const CString& path, const CStringArray& items, int& pageCount,
                             int printKind);
void AddDewUngFwAnlage(vxNetAnlage* installation, CDataTree* node);
void AddDewTsAnlage(vxNetAnlage* installation, CDataTree* node);
void AddDewDachBilanzAnlage(vxNetAnlage* installation, CDataTree* node);
void AddDewFwAnlage(vxNetAnlage* installation, CDataTree* node);

// The roof balance over every roof area and gutter (of the current installation when there is
// one); the root emptied first.
void BuildRwDachbilanzPrint(CDC* pDC, CPrintInfo* pInfo, const CStringArray& items, int& pageCount);
void AddRwDachbilanz(CDataTree* node);

// The start-up condition: per siphonic installation (the current one, else those with start-up
// records) its downpipe records with the verdict and the status sentence.
void BuildDewAnlaufPrint(CDC* pDC, CPrintInfo* pInfo, const CStringArray& items, int& pageCount);
void AddDewAnlaufAnlage(vxNetAnlage* installation, CDataTree* node);
void ExportDewAnlaufText(const CString& kind, const CString& path, const CStringArray& items, int& pageCount);
bool IsAnlaufPrintAvailable();

// The summary of a siphonic installation for the calculation dialog, one line each; empty for
// none or a gravity installation.
void DruckentwaesserungZusammenfassung(CStringArray& lines, vxNetAnlage* installation);

void ExportDewBearbeitungText(const CString& kind, const CString& path, const CStringArray& items, int& pageCount);
void ExportDewChecklisteText(const CString& kind, const CString& path, const CStringArray& items, int& pageCount);
void ExportRwDachbilanzText(const CString& kind, const CString& path, const CStringArray& items, int& pageCount);

// From network state 2 with a siphonic installation (the current one, else any); the checklist
// with the same condition; the roof balance with roof areas or gutters.
bool IsSiphonicPrintAvailable();
bool IsChecklistAvailable();
bool IsDachbilanzPrintAvailable();

// The roof elements a siphonic installation drains (those of the start drains of its flow
// paths), each once in the network's order; every roof element of the network for null.
CArray<CDachflaeche*, CDachflaeche*> CollectAwDachflaechen(const vxNetAnlage* installation);
// Whether one of the installation's flow paths starts at a drain of the roof.
bool AwAnlageDrainsRoof(const vxNetAnlage* installation, const CDachflaeche* roof);
// A siphonic installation calculated with full hydraulic balance (its outlet's calculation mode).
bool IsDewFullBalance(const vxNetAnlage* installation);

// The themes "Druckentwässerung" (processing data, checklist, four results) and "Dächer und
// Rinnen" (roof balance), registered with the module's print themes.
void RegisterDewPrintThemes();
// Whether the layouts of every siphonic or roof printout that applies can be read.
bool DewPrintLayoutsUsable();
