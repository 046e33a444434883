// The heating module's result reports: the builders that fill an installation's report data tree,
// the print entries over them (layout, engine, data tree, build, pages, clean-up, text export,
// enable tests) and their registration in the module's print-theme registry.
#pragma once

#include <afxwin.h>

class CDataTree;
class CPrintEngine;
class CPrintInfo;
class vxNetAnlage;
class vxNetTeilstrecke;

// The paged result entries, in the order of their engines.
enum class HzReport { kGeneral, kFlowPaths, kSections, kFlowPathSections, kPumps, kHeatLosses };
inline constexpr int kHzReportCount = 6;

// The three forms of a heat flow (W) in the reports: flow paths ("-" for nothing, "%.0f" below
// 100 kW, "%.2fk", "%.2fM"), sections per flow path (empty, below 1 MW, "%.1fk" below 10 MW, "%.fM")
// and sections (empty for 0, below 1 MW, "%.1fk", "%.3fM").
enum class HzHeatFlowForm { kFlowPath, kFlowPathSection, kSection };
CString FormatHzHeatFlow(double watts, HzHeatFlowForm form);
// The section's simultaneous mass flow in kg/h: ">%5.0f" while its simultaneity is partial, else
// "%7.0f"; empty for 0 (section report) or not above 1e-10 (sections per flow path).
CString FormatHzSectionMassFlow(const vxNetTeilstrecke* section, bool sectionReport);

// The builders: each adds its nodes below the installation's node.
void AddGeneralReportData(vxNetAnlage* installation, CDataTree* node);
void AddFlowPathReportData(vxNetAnlage* installation, CDataTree* node);
void AddFlowPathSectionReportData(vxNetAnlage* installation, CDataTree* node);
void AddSectionReportData(vxNetAnlage* installation, CDataTree* node);
void AddPumpReportData(vxNetAnlage* installation, CDataTree* node);
void AddHeatLossReportData(vxNetAnlage* installation, CDataTree* node);

// The entry's layout file: the printed one, else its text form ("TXT_" in front).
CString GetHzReportLayout(HzReport report, bool printing);
// The entry's engine (made on first use with the module's translation module) and data tree.
CPrintEngine* GetHzReportEngine(HzReport report);
CDataTree& GetHzReportData(HzReport report);
// The installations the entry prints: the network's current one alone, else all (by name with
// the print dialog's "Alphabetisch sortieren"); the pump entry only those with a pump.
CArray<vxNetAnlage*, vxNetAnlage*> SelectHzReportInstallations(HzReport report);
// Lays the entry out (for printing only with both a device context and a job record) and adds its
// pages to pageCount.
void BuildHzReport(HzReport report, CDC* pDC, CPrintInfo* pInfo, int& pageCount);
// "TXT" (exactly): the text layout built, then written to the path; nothing otherwise.
void ExportHzReportText(HzReport report, const CString& outputValue, const CString& path, int& pageCounter);
// Current page first - 1, then the pages from index 0 shifted by last - first.
void RenderHzReportPages(HzReport report, CDC* pDC, int firstPage, int lastPage);
void CleanUpHzReport(HzReport report);

// The enable tests: a network with installations calculated (state 2 or more); with pumps; with
// heat losses on and outside the plug-in host.
bool CanPrintResults();
bool CanPrintPumps();
bool CanPrintHeatLosses();

// The site forms under "Protokolle": three forms of the funding programme and the pressure test.
// They carry no calculation data, only the program name, and have no text output.
enum class HzForm { kBalancing, kEfficiencyHouse, kSingleMeasure, kPressureTest };
inline constexpr int kHzFormCount = 4;
CString GetHzFormLayout(HzForm form);
CPrintEngine* GetHzFormEngine(HzForm form);
CDataTree& GetHzFormData(HzForm form);
// The layout only when printing (else the folder alone, which lays out nothing); the root tree to
// the engine with two children holding the program name; the pages added to pageCount.
void BuildHzForm(HzForm form, CDC* pDC, CPrintInfo* pInfo, int& pageCount);
void RenderHzFormPages(HzForm form, CDC* pDC, int firstPage, int lastPage);
void CleanUpHzForm(HzForm form);
// The funding forms: a German (or unset) region and a heating network.
bool CanPrintKfwForms();
