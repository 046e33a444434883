// The six circulation reports under the main print theme "Zirkulation": the summary ("Allgemein"),
// the pressure losses per flow path and per section, the heat balance, the balancing valves and the
// circulation pumps of every circulation installation and lowered-operation stage.
#pragma once

#include <afxwin.h>

class CDataTree;
class CPrintInfo;
class CPrintEngine;
class vxNetAnlage;
class vxNetTeilstrecke;

// The medium text of a circulation report's section ("PWH-C", "Z", "PWH", ...); "-" without
// section or circulation results.
CString GetTeilstreckeMediumText(const vxNetTeilstrecke* section);

// Builders: (installation, its child of the report tree, case -1 normal operation or 1, 2 the stages).
void BuildZirkulationReport(vxNetAnlage* installation, CDataTree* node, int caseIndex);
void BuildZDruckverlustFlReport(vxNetAnlage* installation, CDataTree* node, int caseIndex);
void BuildZDruckverlustTsReport(vxNetAnlage* installation, CDataTree* node, int caseIndex);
void BuildZWaermebilanzReport(vxNetAnlage* installation, CDataTree* node, int caseIndex);
void BuildZStrangventileReport(vxNetAnlage* installation, CDataTree* node, int caseIndex);
void BuildZPumpenReport(vxNetAnlage* installation, CDataTree* node, int caseIndex);

// Whether the print dialog offers the reports.
bool IsZirkulationReportAvailable();
bool IsZStrangventileAvailable();
bool IsZPumpenAvailable();

// The build (printing with device context and job record) and the text export ("TXT") of each.
void PrintZirkulation(CDC* pDC, CPrintInfo* pInfo, const CStringArray& handles, int& pageCount);
void PrintZDruckverlustFl(CDC* pDC, CPrintInfo* pInfo, const CStringArray& handles, int& pageCount);
void PrintZDruckverlustTs(CDC* pDC, CPrintInfo* pInfo, const CStringArray& handles, int& pageCount);
void PrintZWaermebilanz(CDC* pDC, CPrintInfo* pInfo, const CStringArray& handles, int& pageCount);
void PrintZStrangventile(CDC* pDC, CPrintInfo* pInfo, const CStringArray& handles, int& pageCount);
void PrintZPumpen(CDC* pDC, CPrintInfo* pInfo, const CStringArray& handles, int& pageCount);
void ExportZirkulationText(const CString& outputValue, const CString& path, const CStringArray& handles, int& pages);
void ExportZDruckverlustFlText(const CString& outputValue, const CString& path, const CStringArray& handles,
                               int& pages);
void ExportZDruckverlustTsText(const CString& outputValue, const CString& path, const CStringArray& handles,
                               int& pages);
void ExportZWaermebilanzText(const CString& outputValue, const CString& path, const CStringArray& handles, int& pages);
void ExportZStrangventileText(const CString& outputValue, const CString& path, const CStringArray& handles, int& pages);
void ExportZPumpenText(const CString& outputValue, const CString& path, const CStringArray& handles, int& pages);

// Page and end operations of the report of an engine getter's layout.
enum class ZirkReport { kAllgemein, kFliesswege, kTeilstrecken, kWaermebilanz, kStrangventile, kPumpen };
void RenderZirkReport(ZirkReport report, CDC* pDC, int pageInTheme, int absolutePage);
void CleanUpZirkReport(ZirkReport report);
// The report's data tree (the installation children of the last build).
CDataTree& GetZirkReportData(ZirkReport report);
