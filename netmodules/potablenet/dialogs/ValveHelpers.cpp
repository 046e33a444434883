// The zeta and equivalent-length sources of the network's pipe systems, the DN combo box and the
// pressure-loss curve diagram of the valve dialogs.
#include "potablenet/ValveHelpers.h"

#include <cmath>

#include <PipeTab/DimTab.h>
#include <VexaroCharts/ChartCtrl.h>
#include <afxwin.h>
#include <corebase/Translation.h>
#include <corebase/Units.h>
#include <matdb/matdb.h>
#include <netcommon/BlockNameMapper.h>
#include <netcommon/CadInterface.h>
#include <netcommon/StListe.h>
#include <netcommon/UnitSettings.h>
#include <netframework/ChartSetup.h>
#include <netframework/DrawingInteractionGuard.h>
#include <netframework/MatHelpers.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/NetModule.h>
#include <netframework/RodeVuzeSystem.h>
#include <netframework/TextHelpers.h>
#include <netframework/vxNetTecManager.h>

#include "ModuleText.h"
#include "netmodel/TwRohr.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetIterator.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/C1988Config.h"
#include "potablenet/NetTexts.h"
#include "potablenet/PotableModule.h"
#include "sizing/WalkAhead.h"
#include "sizing/ZetaReferenz.h"
#include "vdiparts/Armatur.h"

namespace {

constexpr UINT kChartId = 1015;
constexpr int kSeriesStyle = PS_SOLID;  // passed as the series' line weight
constexpr DWORD kSeriesWidth = 2;       // passed as its band colour
constexpr double kOperatingMargin = 1.25;
constexpr double kDefaultMaxFlow = 3600.0;
constexpr int kCurveSteps = 40;

// Both pointers are borrowed from the network model and are not freed here; CollectPipeTables
// fills in neither as null.
struct PipeTable {
  DimTabClass* table;
  CRodeVuzeSystem* system;
};

// Each pipe table of the sections' first pipes once, with the first such pipe's system.
std::vector<PipeTable> CollectPipeTables(vxNetAnlage* installation) {
  // A given installation limits the search to its sections; with null the whole net container is
  // searched. Without a container as well, the iterator gets no source.
  vxNetTeilstreckenIterator sections;
  if (installation)
    sections.setAnlage(installation);
  else if (vxNetContainer* net = GetNetContainer())
    sections.setContainer(net);
  std::vector<PipeTable> tables;
  // Up to the first gap, as the cursor goes; the memory is asked ahead for the sections next in turn.
  const vxNetTeilstreckeArray& all = sections.getArray();
  for (INT_PTR i = 0; i < all.GetSize() && all[i]; ++i) {
    PrefetchSectionsAhead(all.GetData(), all.GetSize(), i);
    vxNetTeilstrecke* s = all[i];
    // The first pipe found stands for its section. A section without a pipe, or whose pipe has no
    // system or table, is passed over and does not end the loop.
    auto* pipe = dynamic_cast<TwRohr*>(s->findBauteilByType(BT_ROHR));
    if (!pipe || !pipe->getRohrSystem()) continue;
    DimTabClass* table = pipe->getDimTab();
    if (!table) continue;
    bool known = false;
    // Tables count as the same by address, not by name. Sections with tables A, B, A give two
    // entries in the order A, B, and A keeps the system of its first pipe even if the later pipe
    // has another.
    for (const PipeTable& t : tables) known = known || t.table == table;
    if (!known) tables.push_back({table, pipe->getRohrSystem()});
  }
  return tables;
}

CString TranslatedName(DimTabClass* table) {
  // The name is copied because TranslateName changes its argument; the table's own name stays as
  // it is. Without a table buffer the untranslated name is returned.
  CString name = table->m_sName;
  if (DimTabBufferClass* buffer = GetPipeTableBuffer()) buffer->TranslateName(name);
  return name;
}

// The manufacturer's zeta values apply: switched on, and the system has its material tables or the
// DVGW W 575 table.
bool UsesManufacturerZeta(CRodeVuzeSystem* system) {
  // The setting is tested first, so with it switched off no material table is loaded and the
  // material database is not asked.
  const C1988Config* settings = GetModuleSettings();
  if (!settings || !settings->manufacturerZeta || !system) return false;
  if (CMaterialZetaTabellen* tables = GetMaterialZetaTabellen(); tables && tables->loadForMaterial(system->GetSystem()))
    return true;
  MATHANDLE node = 0;
  // Both conditions are needed: the lookup must report success and must also have delivered a node
  // other than zero.
  return matdbFindNode(system->GetSystem(), L"ZETA_DVGW_W_575", node) == MATDB_OK && node;
}

CString UnitLabel(const vxUnitSetting* unit, const wchar_t* fallback) {
  return unit ? vxUnits::getUnitLabel(unit) : vxTranslation::TranslateUnits(fallback);
}

}  // namespace

// Lets the user point at a fitting in the drawing and returns its id. The result is empty without
// a CAD connection, after a cancelled pick and for an element of another type, so callers need to
// test just for an empty string.
CString PickArmatur() {
  CADWrapper* cad = CadInterface::Get();
  if (!cad) return CString();
  // The guard lives until the function returns, so it also covers the message boxes below.
  CDrawingInteractionGuard guard(cad->getMainWindow());
  CString handle;
  if (!cad->pickObject(Translate(L"Bitte Armatur zeigen:"), handle) || handle.IsEmpty()) {
    ShowModuleMessageBox(Translate(L"Bitte eine Armatur auswählen!"), MB_OK | MB_ICONINFORMATION);
    return CString();
  }
  // The pick delivers a drawing handle, while the technical data are looked up by id, hence the
  // mapping before findTecData.
  CString id =
      CBlockNameMapper::getInsertNameOrTecId(static_cast<CADWrapper::enModuletype>(GetNetModuleNumber()), handle);
  vxNetTecManager* tec = GetTecManager();
  const vxNetTecData* record = tec ? tec->findTecData(id) : nullptr;
  // An unknown id and a wrong type are treated alike: the id is emptied before the message, so the
  // common return below reports no selection.
  if (!record || record->getType() != BT_ABSPERRVENTIL) {
    id.Empty();
    ShowModuleMessageBox(Translate(L"Das gewählte Element ist keine allgemeine Armatur!"), MB_OK | MB_ICONINFORMATION);
  }
  return id;
}

CString GetArmaturSelectionText(const ArmaturSelection& selection) {
  // Text exists just for a fixed resistance with an id. The result starts with a line break so
  // that it can be appended to a caption: designation "Ventil" and id "A7" give "Ventil, A7" on a
  // new line, and without a designation the line is "A7".
  if (selection.nTyp != AT_FESTWIDERSTAND || selection.sId.IsEmpty()) return CString();
  vxNetTecManager* tec = GetTecManager();
  const vxNetTecData* record = tec ? tec->findTecData(selection.sId) : nullptr;
  const CString designation = record ? record->getBezeichnung() : CString();
  if (designation.IsEmpty()) return L"\r\n" + selection.sId;
  return L"\r\n" + designation + L", " + selection.sId;
}

// Fills two parallel arrays: sources[i] belongs to names[i], so both are emptied first and grow
// together. The manufacturer's text replaces the table's reference when UsesManufacturerZeta holds
// for the system stored with the table.
void CollectZetaQuellen(vxNetAnlage* installation, CStringArray& names, CStringArray& sources) {
  names.RemoveAll();
  sources.RemoveAll();
  for (const PipeTable& t : CollectPipeTables(installation)) {
    names.Add(TranslatedName(t.table));
    sources.Add(UsesManufacturerZeta(t.system) ? Translate(L"Widerstandsbeiwerte: Von Hersteller")
                                               : GetZetaReferenceText(t.table->m_sRefTab1));
  }
}

// Built like CollectZetaQuellen and in the same table order, but the source is the table's second
// reference, and the manufacturer setting plays no part.
void CollectLaengenQuellen(vxNetAnlage* installation, CStringArray& names, CStringArray& sources) {
  names.RemoveAll();
  sources.RemoveAll();
  for (const PipeTable& t : CollectPipeTables(installation)) {
    names.Add(TranslatedName(t.table));
    CString source;
    source.Format(Translate(L"Längenäquivalente aus Tabelle: %s"), t.table->m_sRefTab2.GetString());
    sources.Add(source);
  }
}

void FillDnComboBox(CComboBox* combo, const std::vector<int>& dns) {
  if (!combo) return;
  combo->ResetContent();
  const vxUnitSetting* unit = usNormDurchmesser_DN();
  for (int dn : dns) {
    const CString text = unit ? vxUnits::base2TargetStringLabeled(static_cast<double>(dn), unit) : CString();
    const int index = combo->AddString(text);
    // The DN travels as item data, independent of the label's unit and language. It is set at the
    // index AddString returns, which stays right if the combo box sorts its entries. Without a
    // unit setting the label is blank but the DN is still stored.
    combo->SetItemData(index, static_cast<DWORD_PTR>(dn));
  }
  // ResetContent has cleared the selection, so the first entry is chosen. With a single DN there
  // is nothing to choose and the box is disabled, as it is when empty.
  if (combo->GetCount() > 0 && combo->GetCurSel() < 0) combo->SetCurSel(0);
  combo->EnableWindow(combo->GetCount() > 1);
}

void SetupKennlinieDiagram(CWnd* dialog, CChartCtrl* chart) {
  if (!dialog) return;
  SetupDiagramCtrl(dialog, dialog->GetDlgItem(kChartId), chart, CHART_TYPE_LINE, true);
}

namespace {

// The curve from Q = 0 up to where it reaches 125 % of the operating pressure (3600 without an
// operating flow), in 40 steps, and the operating point's vertical mark.
bool DrawKennlinie(CChartCtrl& chart, const DruckverlustKennlinie& k, double q, COLORREF curveColour,
                   COLORREF markColour, const CString& flowLabel, const CString& pressureLabel) {
  const CString qSymbol = GetFormelzeichen(3, nullptr, 0, false);
  const CString dpSymbol = GetFormelzeichen(2, nullptr, 2, false);
  const int series = chart.addDataSeries(k.name, curveColour, kSeriesStyle, kSeriesWidth);
  double qMax = kDefaultMaxFlow;
  if (q > 0.0) {
    const double t = k.at(q) * kOperatingMargin;
    // Solves p0 + c · (Q / qRef)² = t for Q. With an operating pressure of 100, t is 125; p0 = 5,
    // c = 30 and qRef = 2 then give √(120 / 30) · 2 = 4. The division is why the caller checks c
    // and qRef beforehand.
    if (t > 0.0) qMax = std::sqrt((t - k.p0) / k.c) * k.qRef;
  }
  const double step = qMax / kCurveSteps;
  // A curve with an offset starts at p0, not at zero; the extra point at the origin makes the line
  // rise vertically to p0 first.
  if (k.p0 > 0.0) {
    const CDataPoint origin(0.0, 0.0, curveColour);
    chart.addDataPoint(&origin, series);
  }
  // Q = i · step, so that rounding in a running sum cannot drop the last point at qMax.
  for (int i = 0; step > 0.0 && i <= kCurveSteps; ++i) {
    const double flow = i * step;
    CString label;
    label.Format(L"%s = %.2f %s, %s = %.1f %s", qSymbol.GetString(), flow, flowLabel.GetString(), dpSymbol.GetString(),
                 k.at(flow), pressureLabel.GetString());
    const CDataPoint p(flow, k.at(flow), curveColour, label);
    chart.addDataPoint(&p, series);
  }
  if (q > 0.0) {
    const int mark = chart.addDataSeries(CString(), markColour, kSeriesStyle, kSeriesWidth);
    // Two points at the same flow make the vertical line from the axis up to the curve.
    const CDataPoint bottom(q, 0.0, markColour), top(q, k.at(q), markColour);
    chart.addDataPoint(&bottom, mark);
    chart.addDataPoint(&top, mark);
  }
  return true;
}

}  // namespace

void DrawDruckverlustKennlinie(CChartCtrl* chart, const DruckverlustKennlinie& kurve1,
                               const DruckverlustKennlinie& kurve2, double q1, double q2, vxUnitSetting* flowUnit,
                               vxUnitSetting* pressureUnit) {
  if (!chart || !chart->GetSafeHwnd()) return;
  // The old series must go before new ones are added, since the same chart is drawn again on each
  // call.
  chart->purge();
  chart->setHeaderText(CHART_WINDOW_CENTER, Translate(L"Druckverlust-Kennlinie"));
  const CString flowLabel = UnitLabel(flowUnit, L"m³/h");
  const CString pressureLabel = UnitLabel(pressureUnit, L"mbar");
  chart->m_wndChart.setAxisText(X_AXIS, GetFormelzeichen(3, nullptr, 0, false) + L" [" + flowLabel + L"]");
  chart->m_wndChart.setAxisText(Y_AXIS, GetFormelzeichen(2, nullptr, 2, false) + L" [" + pressureLabel + L"]");
  chart->setAxisFormatString(X_AXIS, L"%.2f");
  chart->setAxisFormatString(Y_AXIS, L"%.1f");
  chart->m_wndChart.setUnitSetting(flowUnit, pressureUnit);

  bool drawn = false;
  // Colours are COLORREF values with red in the lowest byte: 0xFF0000 is blue and 0xFF is red, and
  // for the second curve 0xFFFF00 is cyan and 200 a dark red.
  if (kurve1.c > 0.0 && kurve1.qRef > 0.0)
    drawn = DrawKennlinie(*chart, kurve1, q1, 0xFF0000, 0xFF, flowLabel, pressureLabel);
  // The call stands before the "or", so the second curve is drawn even when the first one already
  // was.
  if (kurve2.c > 0.0 && kurve2.qRef != 0.0)
    drawn = DrawKennlinie(*chart, kurve2, q2, 0xFFFF00, 200, flowLabel, pressureLabel) || drawn;
  if (!drawn) {
    // A flat line from 0 to 1 gives the chart some data, and so an extent for its axes, when
    // neither curve can be drawn.
    const int empty = chart->addDataSeries(CString(), 200, kSeriesStyle, kSeriesWidth);
    const CDataPoint a(0.0, 0.0, 200), b(1.0, 0.0, 200);
    chart->addDataPoint(&a, empty);
    chart->addDataPoint(&b, empty);
  }
  chart->refresh(TRUE);
  chart->updateAllWindows();
}

void FillDnComboBoxAllSystems(CComboBox* combo) {
  if (!combo) return;
  combo->ResetContent();
  DimTabBufferClass* tables = GetPipeTableBuffer();
  if (!tables) return;
  tables->GetDimensionenDlg(combo, 0);
  std::vector<int> dns;
  // The table buffer fills the combo box itself; the DNs are read back from the item data before
  // FillDnComboBox empties the box and writes its own labels.
  for (int i = 0; i < combo->GetCount(); ++i) dns.push_back(static_cast<int>(combo->GetItemData(i)));
  FillDnComboBox(combo, dns);
}

void FillDnComboBoxForSection(CComboBox* combo, vxNetTeilstrecke* section) {
  if (!combo) return;
  if (!section) {
    // No section means no particular pipe system, so the dimensions are taken from the table
    // buffer instead.
    FillDnComboBoxAllSystems(combo);
    return;
  }
  DimTabClass* table = section->getPipeTable();
  if (!table) return;
  std::vector<int> dns;
  // AnfangDim and NextDim move a cursor kept in the table, so nothing else may walk the same table
  // inside this loop.
  for (SDim* d = table->AnfangDim(); d; d = table->NextDim()) dns.push_back(d->DN);
  FillDnComboBox(combo, dns);
}
