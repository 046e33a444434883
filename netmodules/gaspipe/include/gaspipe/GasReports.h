// The gas module's reports: per report a print engine and a data tree, the print, export and
// test entries of the print themes, the fillers of the report nodes and the registration of the
// themes in the print-theme registry.
#pragma once

#include <afx/collections.h>
#include <afx/string.h>
#include <corebase/DataTree.h>
#include <corebase/PrintEngine.h>

class CDC;
class CPrintInfo;
class vxGasAnlage;

enum class GasReport {
  kBearbeitung,     // "Bearbeitungsdaten"
  kBerechnungTrgi,  // "Berechnungsergebnisse"
  kBerechnungOvgw,  // "Berechnungsergebnisse ÖVGW"
  kStroemungswege,  // "Druckbilanz Strömungswege ÖVGW"
  kBerechnungTrf,   // "Berechnungsergebnisse TRF"
  kGsAbgleich,      // "GS-Abgleich"
  kProtokollTrgi,   // "TRGI Protokolle"
};
inline constexpr int kGasReportCount = 7;

// The report's engine (made on first use, kept for the library's life) and data tree.
CPrintEngine* GetGasReportEngine(GasReport report);
CDataTree& GetGasReportData(GasReport report);
// The layout file of the report: the printed one with both a device context and a job record,
// else the text variant ("TXT_" in front). The protocols print by procedure (0: 2008, 5: 2018)
// and have no text variant: empty then.
CString GetGasReportLayout(GasReport report, bool printing);

// The print entry: empties the tree, loads the layout, fills one node per installation (the
// current one, else all, sorted by name with "Alphabetisch sortieren"), lays out the pages and adds
// them to pageCount. A missing or malformed layout gives no pages (the reason in the batch log).
void PrintGasReport(GasReport report, CDC* pDC, CPrintInfo* pInfo, int& pageCount);
// "TXT" (exactly): the print entry without device context, then the text file.
void ExportGasReport(GasReport report, const CString& outputValue, const CString& path, int& pageCounter);
// Whether the report applies to the current network (the test entries of the themes).
bool IsGasReportAvailable(GasReport report);
// The installations a calculation report prints now, in order.
CArray<vxGasAnlage*, vxGasAnlage*> SelectGasReportInstallations();
// By name ("Unbenannte Anlage" for none), equal names in their order.
void SortGasInstallationsByName(CArray<vxGasAnlage*, vxGasAnlage*>& installations);

// The fillers: each adds its nodes below the installation's node.
void FillBerechnungTRGIData(vxGasAnlage* installation, CDataTree* node);
void FillBerechnungOVGWData(vxGasAnlage* installation, CDataTree* node);
void FillBerechnungTRFData(vxGasAnlage* installation, CDataTree* node);
void FillStroemungswegeOVGWData(vxGasAnlage* installation, CDataTree* node);
void FillGSAbgleichData(vxGasAnlage* installation, CDataTree* node);
// The processing sheet: one child of the root with the drawing's and the project's data.
void FillBearbeitungData(CDataTree& root);
// The protocol forms: four blank form pages, six under TRGI 2018.
void FillProtokollData(CDataTree& root, int procedure);

// The translated description of a resistance table ("RefZeta_Kupfer_Press": "Widerstandsbeiwerte:
// Rohrsystem Kupfer gepresst"); the general one for any other key.
CString GetGasZetaTableDescription(const CString& key);
// printf into a text.
CString FormatGasReportText(const wchar_t* format, ...);
// The program value every report node begins with and, for an installation, ANLAGE (its name).
void AddGasReportHead(CDataTree* node, vxGasAnlage* installation);
// The installation's name, or the translated "Unbenannte Anlage".
CString GasReportInstallationName(vxGasAnlage* installation);

// Registers the themes once per process: in a host of kind 1 the main theme
// "Dozorurazorivodizeroz" with its six sub-themes, in any other host also "Base" (front page and
// remarks), "Bearbeitungsdaten" and "Material" ("Stückliste").
void RegisterGasPrintThemes();
// The processing sheet's theme in any host (a batch run prints it beside the results).
void AddGasProcessingSheetTheme();
