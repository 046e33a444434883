// The capture of the drinking-water network from the drawing: the driver of
// its two stages, the gate of the commands that need a captured network, the
// layer check of picked elements, the report publication and the pipe
// material check that closes the capture.
#pragma once

#include <afx/collections.h>
#include <afx/string.h>
#include <netframework/HookScope.h>
#include <netframework/vxReportUtil.h>  // ReportStage: the stages under which the list is published

#include <functional>

class CWnd;
class vxNetAnlage;

// Captures components and connections, then sections, flow paths,
// circulation and installations; true when both stages succeeded. Each
// stage's reports are published to the drawing and then shown (the report
// dialog; in a batch run of the editor-less host written to "errlog.txt" in
// the module's data folder: the component stage creates the file, the
// section stage appends) and removed.
bool CaptureNetwork();

// Takes each stage's sorted reports before the stage empties the list, for a
// caller that keeps them (the batch runner); none by default. The caller puts
// its observer in place for a scope; the one before comes back at its end.
class CaptureReportObserver {
 public:
  virtual ~CaptureReportObserver() = default;
  virtual void stageReports(int kind, const vxReportUtil& reports) = 0;
};
class CaptureReportObserverScope : public vxHookScope<CaptureReportObserver> {
 public:
  explicit CaptureReportObserverScope(CaptureReportObserver& observer);
};

// The batch runner's capture kept for the calculation start that follows it in the editor-less
// host: that start takes the captured network instead of capturing the drawing again while
// `drawingUnchanged` answers true (the runner's test of its database's change stamp), the module's
// settings, its network, component pool and pipe tables are those of the capture, no capture
// ran in between and no report observer is set. It then writes the capture's errlog.txt again as the capture left it. Kept once:
// the next capture or calculation start drops it. False (nothing kept) after a failed capture.
bool KeepCaptureForCalculation(std::function<bool()> drawingUnchanged);
// The kept capture taken (true: the network stands as captured, in its state) or dropped.
bool TakeKeptCapture();

// 1 when a captured network is there (captured now, after asking unless
// `quiet`), 0 when the user declined or the capture failed.
int EnsureNetCaptured(CWnd* window, bool quiet);

// True when one of the ';'-separated layers (systems) of `text` is allowed;
// otherwise tells the user and answers false.
bool CheckLayersAllowed(const CString& text, const CStringList& allowed);

// Sorts the current network's report list and hands it to the drawing's
// report dictionary under `kind` (an empty list without a network).
void PublishReports(int kind);

// 1 when every pipe of the installation has its material entry; 0 after
// reporting the first that has none.
int CheckPipeMaterials(vxNetAnlage* installation);
// Every installation of the current network checked (each one, also after a
// failure); true when all passed.
bool CheckAllPipeMaterials();

// The captured network (or what a failed capture left of it) as the result
// file "results.txt" of the module's data folder, for batch runs: per
// installation, section, flow path and circulation section and flow path
// its number, medium, length, start and end, and its members as type code
// and element handle. Above the listing bound (FlowPathListingBound) a flow
// path's sections are named by the flow path it branches from and its own
// ones; true when a flow path was listed so.
bool WriteCaptureListing(const CString& drawingName, bool captured);
// The listing's sizing columns of a section (tab-separated): minimum and maximum DN ("-" for
// none), velocity limit (m/s), height difference (m) and geodetic pressure difference (Pa, kept
// as the section's).
class vxNetTeilstrecke;
CString SectionSizingHeader();
CString SectionSizingColumns(vxNetTeilstrecke& section);
// The same columns appended to a line.
void AppendSectionSizingColumns(std::wstring& out, vxNetTeilstrecke& section);
