// The printouts of the drainage module: one print engine and one data tree per printout for the
// life of the library, the layouts of "PrintLayouts\", the build, page, text-export and
// availability operations the print themes carry, and the gravity printouts' contents.
#pragma once

#include <afx/collections.h>
#include <afx/string.h>
#include <netframework/WholeNetworkScope.h>

class CDataTree;
class CDC;
class CPrintEngine;
class CPrintInfo;
class vxNetAnlage;
class vxNetContainer;

enum class AwPrint { kBearbeitung, kBerechnung, kEntwaesserung, kLueftung, kCount };

CPrintEngine* GetAwBearbeitungPrintEngine();
CPrintEngine* GetAwBerechnungPrintEngine();
CPrintEngine* GetAwEntwaesserungPrintEngine();
CPrintEngine* GetAwLueftungPrintEngine();
CPrintEngine* GetAwPrintEngine(AwPrint print);
CDataTree& GetAwPrintData(AwPrint print);

// The layout of the printout: the print layout, or in a text run its "TXT_" variant (the results
// under SP 30.13330 use "AW_Berechnung_SNIP.prx" in both).
CString GetAwPrintLayoutName(AwPrint print, bool textRun);

// Builds: a print run when both the device context and the print request are given, else a text
// run. Each starts from an emptied tree, adds the printout's pages to `pageCount` and lays out
// nothing when the layout is missing or malformed (the engine's reason in the batch log).
void BuildAwBearbeitungPrint(CDC* pDC, CPrintInfo* pInfo, const CStringArray& items, int& pageCount);
void BuildAwBerechnungPrint(CDC* pDC, CPrintInfo* pInfo, const CStringArray& items, int& pageCount);
void BuildAwEntwaesserungPrint(CDC* pDC, CPrintInfo* pInfo, const CStringArray& items, int& pageCount);
void BuildAwLueftungPrint(CDC* pDC, CPrintInfo* pInfo, const CStringArray& items, int& pageCount);

// The flow paths' sums and the network statistics the printouts read, made anew (once while an
// AwPrintStatisticsScope lives).
void RefreshAwPrintStatistics();
// While one lives, the statistics are made at the first refresh and kept for the others (the
// network must not change meanwhile: one report's printouts and text exports). Scopes nest.
class AwPrintStatisticsScope {
 public:
  AwPrintStatisticsScope();
  ~AwPrintStatisticsScope();
  AwPrintStatisticsScope(const AwPrintStatisticsScope&) = delete;
  AwPrintStatisticsScope& operator=(const AwPrintStatisticsScope&) = delete;
};
// The contents, for a filled data root (the processing data) or an installation node.
void FillAwBearbeitungData(CDataTree& root, bool textRun);
void AddAwBerechnungAnlage(vxNetAnlage* installation, CDataTree* node, bool textRun);
void AddAwEntwaesserungAnlage(vxNetAnlage* installation, CDataTree* node, bool textRun);
void AddAwLueftungAnlage(vxNetAnlage* installation, CDataTree* node);

// Text exports: only for the output kind "TXT"; nothing is written when nothing was laid out.
void ExportAwBearbeitungText(const CString& kind, const CString& path, const CStringArray& items, int& pageCount);
void ExportAwBerechnungText(const CString& kind, const CString& path, const CStringArray& items, int& pageCount);
void ExportAwEntwaesserungText(const CString& kind, const CString& path, const CStringArray& items, int& pageCount);
void ExportAwLueftungText(const CString& kind, const CString& path, const CStringArray& items, int& pageCount);

// Availability by the network state of the settings: the gravity printouts from state 2 with a
// gravity installation (the current one, else any gravity flow path), the venting from state 2
// with ventilation flow paths.
bool IsGravityPrintAvailable();
bool IsVentPrintAvailable();

// Whether the print and text layouts of every printout that applies can be read; each that
// cannot is named in the batch log with the engine's reason.
bool AwPrintLayoutsUsable();

// The installations a per-installation printout covers: the current one when it is of the kind,
// else every one of the kind (sorted by name when the print option says so).
CArray<vxNetAnlage*, vxNetAnlage*> SelectAwPrintInstallations(bool (*ofKind)(const vxNetAnlage*));

// The module title the printouts' program value carries.
CString GetAwModuleTitle();

// The print dialog, the options dialog and the report dialog in their drainage form.
void UseAwDialogForms();

// The default name of the text export: the drawing's base name (separators and ".." removed) +
// "_" + abbreviation ("AW" when empty) + "_" + print language + "_CS_" + product version without
// dots + "." + the output value in lower case.
void BuildTextExportFileName(CString& out, const CString& abbreviation);
// The tick state of every applicable registered report from its drawing variable.
void LoadPrintSelection();
// Every ticked report of all installations into one text file inside `folder` (the drawing's
// folder when empty), written beside and renamed when complete; the current installation is
// restored afterwards. The file written, empty when nothing was (the reason in `why`).
CString ExportAllReportsToText(const CString& abbreviation, const CString& folder = CString(), CString* why = nullptr);

// The network's current installation set to none while it lives, so that the printouts cover all
// installations, as the print dialog's choice "Projekt" gives them; restored after.
class AwAllInstallationsScope : public vxWholeNetworkScope<vxNetContainer> {
 public:
  AwAllInstallationsScope();
};
