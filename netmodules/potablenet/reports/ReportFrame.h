// The frame of the drinking-water reports: per report a print engine and a
// data tree, the build that chooses the layout and the installations and
// calls the report's builder, the text export, and the report operations the
// print-theme registry calls.
#pragma once

#include <afxwin.h>
#include <corebase/DataTree.h>
#include <corebase/PrintEngine.h>
#include <netframework/HookScope.h>

#include <functional>
#include <vector>

class CPrintInfo;
class vxNetAnlage;
class vxNetTeilstrecke;

enum class TwReport {
  kBerechnung,         // "Allgemein"
  kFliesswegName,      // "Fließwegdruckbilanz nach benannten Strängen"
  kEntnahmearmaturen,  // flow paths to the tap fittings
  kEntnahmeZusammen,   // tap fittings summarised
  kNutzungseinheiten,  // usage units
  kTeilstrecken,       // pipe sections
  kSpeicher,           // water heaters and storage
  kFliesswegTs,        // sections per flow path
  kAusstosszeit,       // discharge time
  kPumpen,             // pressure-booster systems
  kProbenahmeventile,  // sampling valves
  kSpuelkasten,        // hygiene flushing devices
  kSpitzendurchfluss,  // peak flow: engine only, its build is its own
};
inline constexpr int kTwReportCount = 13;

// Fills one installation's node; the case index is -1, or 1 and 2 for the
// stages of lowered operation.
using TwReportBuilder = void (*)(vxNetAnlage* installation, CDataTree* node, int caseIndex);

// The builders of the reports: the module's own, or a test's put in place for a scope (the one
// before comes back at its end).
class TwReportBuilders {
 public:
  virtual ~TwReportBuilders() = default;
  // The builder of a report; null while the report is not part of this build.
  virtual TwReportBuilder builder(TwReport report) const;
};
class TwReportBuildersScope : public vxHookScope<TwReportBuilders> {
 public:
  explicit TwReportBuildersScope(TwReportBuilders& builders);
};

// The builder of a report from the builders in place; null while the report is not part of this
// build.
TwReportBuilder GetTwReportBuilder(TwReport report);

// The layout file of the report under the standard: the printing layout, else
// its text variant ("TXT_" in front). A standard without a layout of its own
// takes the general one.
CString GetTwReportLayout(TwReport report, int standard, bool printing);

// The report's engine (made on first use with the module's translation
// module, freed at unload) and data tree.
CPrintEngine* GetTwReportEngine(TwReport report);
CDataTree& GetTwReportData(TwReport report);
template <TwReport R>
CPrintEngine* TwReportEngine() {
  return GetTwReportEngine(R);
}

// The build: the printing layout only with both a device context and a job
// record. Adds the report's pages to pageCount; a report without builder, or
// without a usable layout, adds none and logs why.
void BuildTwReport(TwReport report, CDC* pDC, CPrintInfo* pInfo, int& pageCount);
// The frame's steps after the layout is chosen, for any report: the layout into the engine (false,
// logged, when it is missing or malformed), one child per installation with case -1 and, with
// `cases`, one per lowered-operation stage, then the pages (added to pageCount).
// `built`, when given, gets the data nodes once they are built, before they are laid out; a print
// that lets go of them frees them through FreeAfterTextAhead.
bool BuildReportPages(CPrintEngine* engine, CDataTree& data, const CString& layout,
                      const CArray<vxNetAnlage*, vxNetAnlage*>& installations, TwReportBuilder builder, bool cases,
                      CDC* pDC, CPrintInfo* pInfo, int& pageCount,
                      const std::function<void(const std::vector<CDataTree*>&)>& built = nullptr);
// Renders a page of a built report.
void RenderReportPage(CPrintEngine* engine, CDC* pDC, int pageInTheme, int absolutePage);
// "TXT" (exactly): the build without device context, then the text file.
void ExportTwReport(TwReport report, const CString& outputValue, const CString& path, int& pageCounter);
void RenderTwReport(TwReport report, CDC* pDC, int pageInTheme, int absolutePage);
void CleanUpTwReport(TwReport report);

// While it lives, a print of the reports also writes each one's text export, from the rows the
// print built, into a file of the folder (`TextAheadWanted`, `WriteTextAhead`); the text export
// that follows takes that file instead of building the rows again (`TakeTextAhead`) where they
// would be built of the same (`what`: the layout, builder and installations) and its pages fit the
// export's page limit. The files not taken are deleted at its end. Not nested.
class TwTextAheadScope {
 public:
  explicit TwTextAheadScope(const CString& folder);
  ~TwTextAheadScope();
  TwTextAheadScope(const TwTextAheadScope&) = delete;
  TwTextAheadScope& operator=(const TwTextAheadScope&) = delete;
};
// A print under a TwTextAheadScope.
bool TextAheadWanted(CDC* pDC, CPrintInfo* pInfo);
// The nodes laid out through the text layout into the file kept under `key`, with no page limit;
// nothing kept when no page is laid out or the file cannot be written. `formulaSymbols`: the
// nodes' formula symbols carry the print's subscript marks, written as the text build writes them.
// The layout runs on a thread of its own after the ones posted before, beside the caller, which
// goes on at once while the trees of the layouts not done are small together, else waits for
// them: the nodes (of one tree) stay as they are until AwaitTextAhead of their tree returns, or
// are handed to FreeAfterTextAhead.
void WriteTextAhead(int key, const CString& what, const CString& layout, const std::vector<CDataTree*>& nodes,
                    bool formulaSymbols);
// Waits until no text layout reads the tree (null: until every one is done); the trees let go of
// whose layouts are done are cleaned up.
void AwaitTextAhead(const CDataTree* tree);
// The tree cleaned up once no text layout reads it: at once when none does or the tree is large
// (the caller waits for its layout), else a small one at a later call of these (on this thread).
void FreeAfterTextAhead(CDataTree& tree);
// The file kept under `key` moved to `path` when it was made of `what` and its pages are taken
// against the page limit left (CPrintEngine::TakePages); its pages are added to pageCounter. False,
// nothing done, otherwise.
bool TakeTextAhead(int key, const CString& what, const CString& path, int& pageCounter);
// The key of the network listing's text.
inline constexpr int kNetworkListingText = kTwReportCount;

// The installations the report prints now, in order.
CArray<vxNetAnlage*, vxNetAnlage*> SelectTwReportInstallations(TwReport report);

// A node of the installation under the report's node: "ANLAGE" (the display
// name, "Unbenannte Anlage" when empty, with "Stufe 1" or "Stufe 2" for the
// cases) and the program value.
CDataTree* AddTwInstallationNode(CDataTree* parent, vxNetAnlage* installation, int caseIndex, const wchar_t* name);

// Module-wide: set while a dialog prints a diagram of its own; the other
// reports are not offered then.
bool IsDiagramMode();
void SetDiagramMode(bool on);
// A network, no circulation installation chosen, at least one installation,
// not in diagram mode, and the network captured.
bool IsNetReportAvailable();

// The section's dimension as the reports print it: "-" without pipe or size;
// under SVGW W3 outer diameter x wall thickness, else the DN.
CString GetTeilstreckeDimensionText(vxNetTeilstrecke* section);
// The pipe's outer diameter × wall ("15×1.0") and its inner diameter ("13.0"), in the pipe-diameter
// unit; "-" without pipe or size.
CString GetTeilstreckeAussenText(vxNetTeilstrecke* section);
CString GetTeilstreckeInnenText(vxNetTeilstrecke* section);

// The engines of the circulation reports.
CPrintEngine* GetZirkulationEngine();
CPrintEngine* GetZDruckverlustTsEngine();
CPrintEngine* GetZDruckverlustFlEngine();
CPrintEngine* GetZWaermebilanzEngine();
CPrintEngine* GetZStrangventileEngine();
CPrintEngine* GetZPumpenEngine();
