// The capture of the heating or cooling network from the drawing: the component stage (choice
// of elements, pool, virtual components, connections), the network build through the module
// and the lookups over the captured network.
#pragma once

#include <netframework/HookScope.h>

#include <cstdint>

#include <afx/collections.h>
#include <afx/string.h>

class CWnd;
class smallbuffer;
class vxNetAnlage;
class vxNetBauteil;
class vxNetBauteilPool;
class vxNetFliessweg;
class vxNetTeilstrecke;
enum ReportStage : int;  // netframework/vxReportUtil.h
typedef CArray<vxNetBauteil*, vxNetBauteil*> vxNetBauteilArray;
typedef CArray<vxNetTeilstrecke*, vxNetTeilstrecke*> vxNetTeilstreckeArray;

// The component stage: a new network and pool, the chosen elements captured, virtual components
// made and the components connected; false after one failure report of the new network.
bool CaptureHzComponents();
// Radiators and generators without the module's records take their design values from their block
// attributes ("LEISTUNG" in W, "T_VORLAUF"/"T_RUECKLAUF" in °C, "NAME_RAUM"; tags beginning with R or V
// would name connections), stored into those records;
// values refused are reported. The number of components that took values.
int TakeHzDesignAttributes(vxNetBauteilPool& pool);
// True when the last capture gave the component its design values from its attributes.
bool IsHzDesignFromAttributes(const vxNetBauteil& component);
// Capture and build (or the network already captured); true when captured and every
// installation has a pipe material.
bool CaptureHzNetwork();
// True when the network is (now) captured; offers the capture when it is not.
bool EnsureHzNetCaptured(CWnd* window);
// The calculation RecalculateHzNetwork runs after the capture: the module's CalculateNetwork; a
// caller (a test) passes its own.
class HzNetworkCalculation {
 public:
  virtual ~HzNetworkCalculation() = default;
  virtual void calculate();
};
// Capture, then the calculation (the module's when none is given).
bool RecalculateHzNetwork(HzNetworkCalculation* calculation = nullptr);
// The network's sorted reports to the host for the stage (3, 4 or 5).
void UpdateHzReportList(ReportStage stage);
bool CheckHzPipeMaterials();
// Sees the network's sorted reports of each stage before the host gets them: none unless a scope
// puts one in place (a batch entry, a test).
class vxReportUtil;
class HzReportObserver {
 public:
  virtual ~HzReportObserver() = default;
  virtual void seeReports(int stage, const vxReportUtil& reports) = 0;
};
class HzReportObserverScope : public vxHookScope<HzReportObserver> {
 public:
  explicit HzReportObserverScope(HzReportObserver& observer);
};
bool CheckAnlagePipeMaterial(vxNetAnlage* installation);

// Every pool component takes its pipe system anew (after pipe-material entries or pipe tables
// changed); false without a pool.
bool RefreshHzPipeSystems();

// Preparation steps of the calculation driver.
void CountAnlageComponents(vxNetAnlage* installation);
bool PrepareAbgleiche(vxNetAnlage* installation);
bool PrepareAbgleicheSecondPass(vxNetAnlage* installation);

// The component and every one joined to it; true when none of them has an open connection
// (false for null).
bool CollectConnectedBauteile(vxNetBauteil* start, smallbuffer& result);
// Whether the inlet lies in the outlet's own sub-network (joined to it by drawn connections).
bool InOwnSubnet(vxNetBauteil* outlet, const vxNetBauteil* inlet);
// The sub-network inlet the outlet links to, among the pool's linked inlets; null when none.
vxNetBauteil* GetLinkedInlet(const vxNetBauteil* outlet);
// The radiator's valve arrangement in the network kind (-1 when none was set).
int GetValveArrangement(const vxNetBauteil* radiator, bool cooling);
void SetValveArrangement(vxNetBauteil* radiator, bool cooling, int value);

// Lookups over the captured network.
bool ReportHzDimensionFitting(vxNetBauteilPool& pool);
bool FindBauteilByNumber(int32_t number, vxNetBauteil*& component, vxNetTeilstrecke*& section, vxNetFliessweg*& path,
                         vxNetAnlage*& installation);
bool FindBauteilById(const CString& id, vxNetBauteil*& component, vxNetTeilstrecke*& section, vxNetFliessweg*& path,
                     vxNetAnlage*& installation);
// With `overIndependentParts` the first hit in the installations' flow paths over their independent
// parts (by number the last such component of a section); the given section and flow path stay when
// they hold what was found. Without it the searches above. False without a hit (the out values as
// they were).
bool LocateHzBauteilByNumber(int32_t number, vxNetBauteil*& component, vxNetTeilstrecke*& section,
                             vxNetFliessweg*& path, vxNetAnlage*& installation, bool overIndependentParts);
bool LocateHzBauteilById(const CString& id, vxNetBauteil*& component, vxNetTeilstrecke*& section, vxNetFliessweg*& path,
                         vxNetAnlage*& installation, bool overIndependentParts);
// The installations asked in order with their own lookups; true at the first that answers,
// `installation` the last one asked.
bool FindHzBauteilByNumber(int32_t number, vxNetAnlage*& installation, vxNetBauteil*& component);
bool FindHzBauteilById(const CString& id, vxNetAnlage*& installation, vxNetBauteil*& component);
bool FindHzTeilstreckeByBauteilId(const CString& id, vxNetAnlage*& installation, vxNetTeilstrecke*& section);
bool FindHzTeilstreckeByNumber(int32_t number, vxNetAnlage*& installation, vxNetTeilstrecke*& section);
bool FindHzFliesswegByBauteilId(const CString& id, vxNetAnlage*& installation, vxNetFliessweg*& path, bool independent);
bool FindHzFliesswegByNumber(int32_t number, vxNetAnlage*& installation, vxNetFliessweg*& path, bool independent);
// The linked partner of the pooled component with the identifier when a flow path holds both;
// null otherwise.
vxNetBauteil* FindHzPartnerOnFlowPath(const CString& id);
bool FliesswegContainsTeilstrecke(const vxNetFliessweg* path, const vxNetTeilstrecke* section);
int GetFixedDnState(const vxNetAnlage* installation);
vxNetBauteil* FindBauteilInArray(const vxNetBauteilArray& components, const CString& id);
void SetTeilstreckenMark(const vxNetTeilstreckeArray& sections, uint8_t mark);

// A section's kind and medium side as the listings name them.
const wchar_t* HzSectionKindName(int32_t kind);
const wchar_t* HzSectionSideName(int32_t side);
// The text of the listing of the captured network: per installation its independent sections,
// its sections with kind, side, length and components, its flow paths with source, end and
// sections, its circuits and pairs.
CString HzNetListingText();
// The design the last design run left: per installation its pair and fluid, per section its
// circuit level, design pair, water temperature and its 100% and simultaneous flows.
CString HzDesignListingText();
// The path of a batch run's output file in the folder ("/" added unless it ends in a separator).
CString HzBatchFilePath(const wchar_t* folder, const wchar_t* name);
// A component's name on one line of a batch listing ("-" without one).
CString HzListingName(const vxNetBauteil& c);
// Hands the reports of the list from `from` on to the batch run's report sink, when one is set.
void HzForwardBatchReports(const vxReportUtil& reports, INT_PTR from);
// The pipes (pipe system, DN, length, insulation) and the tees, cross tees, fittings and manifolds
// (flow situation, zeta and loss per section) of the captured network, as the batch run lists them.
CString HzPipeListingText();
// The module's pipe-material entries: identifier, name and insulation.
CString HzMaterialEntryListingText();
