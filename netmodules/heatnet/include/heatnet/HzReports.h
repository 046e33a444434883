// The heating module's result reports: the builders that fill an installation's report data tree,
// the print entries over them (layout, engine, data tree, build, pages, clean-up, text export,
// enable tests) and their registration in the module's print-theme registry.
#pragma once

#include <afxwin.h>

#include <array>
#include <vector>

class CDataTree;
class CPrintEngine;
class CPrintInfo;
class vxNetAnlage;
class vxNetBauteil;
class vxNetFliessweg;
class vxNetTeilstrecke;

// The paged result entries, in the order of their engines.
enum class HzReport { kGeneral, kFlowPaths, kSections, kFlowPathSections, kValves, kPumps, kHeatLosses };
inline constexpr int kHzReportCount = 7;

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

// One entry of the valve list: the valve or the component that carries it, the section that names
// its storey, strand and place, the flow path it was found in, the radiator's room text.
struct sVentilInfo {
  vxNetBauteil* component = nullptr;
  vxNetTeilstrecke* section = nullptr;
  vxNetFliessweg* path = nullptr;
  CString nameText;
  CString storeyName;
  CString strandName;
};
// The eight groups: thermostatic valves with return fittings, with one-pipe fittings, balancing
// valves, differential-pressure controllers, flow regulators, throttles of constant admixture,
// three-way and two-way control valves.
inline constexpr int kHzValveGroupCount = 8;
using HzValveGroups = std::array<std::vector<sVentilInfo>, kHzValveGroupCount>;
// Sorts one component into its group; other components are not listed.
void AddValveInfo(vxNetFliessweg* path, vxNetBauteil* component, HzValveGroups& groups);
// The groups emptied and filled from every flow path (each pair and circuit once), each sorted by
// storey name, then name text; the number of entries.
int CollectValveInfos(vxNetAnlage* installation, HzValveGroups& groups);
bool HasValveListEntries(vxNetAnlage* installation);
void AddValveListData(vxNetAnlage* installation, CDataTree* node);
// By storey name, then name text (with case).
bool CompareVentilInfo(const sVentilInfo& a, const sVentilInfo& b);
// Storey, name text and strand (each with a line feed when not empty), then flow path, section and
// component numbers, one per line.
CString GetVentilInfoText(const sVentilInfo& info);
// The text with a line feed after the first character of the first occurrence of `search`;
// unchanged without one.
CString InsertLineBreakAfter(const CString& text, const CString& search);

// The entry's layout file: the printed one, else its text form ("TXT_" in front).
CString GetHzReportLayout(HzReport report, bool printing);
// The entry's engine (made on first use with the module's translation module) and data tree.
CPrintEngine* GetHzReportEngine(HzReport report);
CDataTree& GetHzReportData(HzReport report);
// The installations the entry prints: the network's current one alone, else all (by name with
// the print dialog's "Alphabetisch sortieren"); the valve and pump entries only those with
// valves or pumps.
CArray<vxNetAnlage*, vxNetAnlage*> SelectHzReportInstallations(HzReport report);
// By name (an unnamed one as "Unbenannte Anlage"), equal names in their order.
void SortHzInstallationsByName(CArray<vxNetAnlage*, vxNetAnlage*>& installations);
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
bool CanPrintValves();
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
bool IsKfwFormAvailable();
