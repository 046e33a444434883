// The temperature charts of circulation flow paths, inliners and standing water in pipes.
#include "demand/TemperaturCharts.h"

#include <corebase/Units.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netcommon/UnitSettings.h>
#include <netframework/ChartSetup.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/NetModule.h>

#include "ModuleText.h"
#include "demand/InlinerModell.h"
#include "demand/Stillstand.h"
#include <algorithm>
#include "demand/ZirkAbgleich.h"
#include "demand/ZirkAnlageErgebnis.h"
#include "netmodel/TwFormstueck.h"
#include "netmodel/TwRohr.h"
#include "netmodel/TwTStueck.h"
#include "netmodel/ZirkErgebnis.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "netmodel/vxZirkAnlage.h"
#include "potablenet/PotableModule.h"
#include "potablenet/PrintDiagramBtn.h"

namespace {

// Fills line charts with temperatures along a circulation loop, along an inliner's height and over
// time in standing pipes, and hosts them in dialogs or exports one to a file. The Fill functions
// first purge and caption the chart through TcStart, then add their series and a limit or ambient
// line, and finally set the shared position text. They work on a chart whose window already
// exists: the dialog base class creates it before calling the virtual fill, the export does the
// same in a window of its own. Temperatures are held in kelvin up to the point of drawing, except
// the inliner profiles, which arrive in °C.
constexpr double kTcCelsiusZero = 273.15;
constexpr DWORD kTcAxisStyleX = 0x142, kTcAxisStyleY = 0x102;
constexpr COLORREF kTcPathColour = 255;
constexpr COLORREF kTcInlinerColour = 33535, kTcMainColour = 255, kTcLimitColour = 65280;
constexpr COLORREF kTcAmbientSecond = 0xFFFF00, kTcAmbientFirst = 0xFF0000;
constexpr int kTcCurveSteps = 100;
constexpr double kTcNeverSpan = 36000.0;  // s
// Ambient is approached but never reached, so a span up to ambient itself would have no end.
constexpr double kTcApproach = 0.995;     // share of the way to ambient the time chart spans

double TcCelsius(double kelvin) { return vxUnits::base2TargetVal(kelvin - kTcCelsiusZero, usTemperatur_DegC()); }
double TcLength(double metres) { return vxUnits::base2TargetVal(metres, usLeitungslaenge_m()); }

// Axis styles, captions and formats of a purged chart.
void TcStart(CChartCtrl& chart, const CString& header, const CString& x, const CString& y, const wchar_t* formatY) {
  chart.purge();
  chart.setHeaderText(CHART_WINDOW_CENTER, header);
  chart.m_wndChart.setAxisText(X_AXIS, x);
  chart.m_wndChart.setAxisText(Y_AXIS, y);
  chart.setAxisFormatString(X_AXIS, L"%.1f");
  chart.setAxisFormatString(Y_AXIS, formatY);
}

// Two points with the same y make a horizontal line, used for limits and ambient temperatures. The
// coordinates must already be in display units.
void TcLine(CChartCtrl& chart, const CString& caption, COLORREF colour, double x0, double x1, double y) {
  const int series = chart.addDataSeries(caption, colour, 0, 0);
  for (double x : {x0, x1}) {
    const CDataPoint point(x, y, colour);
    chart.addDataPoint(&point, series);
  }
}

// The limit is a lower bound for hot water circulation and an upper bound otherwise; only the
// caption tells them apart, the line is drawn alike.
CString TcLimitCaption(const vxZirkAnlage& installation) {
  return installation.isWarmwasserZirkulation() ? L"T(min)" : L"T(max)";
}

// The circulation installation whose flow paths hold the path, else the one of the section.
vxZirkAnlage* TcInstallationOf(const vxNetFliessweg* path, const vxNetTeilstrecke* section) {
  // The path is matched by pointer and the first installation holding it wins. A null path or a
  // missing container goes straight to the lookup by section.
  if (vxNetContainer* net = GetNetContainer(); net && path) {
    vxZirkAnlageArray& installations = net->getZirkAnlagen();
    for (INT_PTR i = 0; i < installations.GetSize(); ++i) {
      vxZirkAnlage* z = installations[i];
      for (INT_PTR k = 0; z && k < z->getZirkFliesswege().GetSize(); ++k)
        if (z->getZirkFliesswege()[k] == path) return z;
    }
  }
  return FindZirkAnlageOfTeilstrecke(section);
}

CString TcDnText(const TwRohr& pipe) {
  return vxUnits::base2TargetStringLabeled(static_cast<double>(pipe.getDimension().DN), usNormDurchmesser_DN());
}

// The span comes from the caller so that two pipes can be drawn over the same time axis.
void TcTemperaturCurve(CChartCtrl& chart, TwRohr& pipe, double span) {
  CString caption;
  caption.Format(L"T(t) Nr. %d", static_cast<int>(pipe.getNumber()));
  const int series = chart.addDataSeries(caption, 0, 0, 0);
  const double ambient = GetUmgebungstemperaturKelvin(pipe), start = pipe.getWassertemperatur();
  const double di = pipe.getDimension().innerDiameter, k = GetStillstandWaermedurchgang(pipe);
  const double step = span / kTcCurveSteps;
  // The points start at t = 0 and stop one step before the span's end: 36000 s gives steps of 360
  // s and a last point at 35640 s, or 9.9 h. A span of 0 yields no point.
  for (int i = 0; i < kTcCurveSteps && step * i < span; ++i) {
    const double t = step * i;
    const CDataPoint point(t / 3600.0, TcCelsius(GetStillstandTemperatur(t, ambient, start, di, k)));
    chart.addDataPoint(&point, series);
  }
}

CString TcAmbientCaption(const TwRohr& pipe) {
  CString caption;
  caption.Format(L"Tamb Nr. %d", static_cast<int>(pipe.getNumber()));
  return caption;
}

}  // namespace

// The limit follows the current view, so a chart filled after the view changes can show another
// limit for the same installation.
double GetZirkChartGrenztemperatur(const vxZirkAnlage& installation) {
  return IsZirkDesinfektionView() ? installation.getGrenztemperaturEinstellung() : installation.getGrenztemperatur(-1);
}

void FillFliesswegTemperatur(CChartCtrl& chart, const vxNetFliessweg& path, const vxZirkAnlage& installation) {
  CString header;
  header.Format(Translate(L"Temperaturverlauf Fließweg Nr. %d"), static_cast<int>(path.getNumber()));
  TcStart(chart, header, Translate(L"L in m"), Translate(L"T in °C"), L"%.2f");
  const int series = chart.addDataSeries(L"T(Länge)", kTcPathColour, 0, 0);
  vxUnitSetting* length = usLeitungslaenge_m();
  vxUnitSetting* degrees = usTemperatur_DegC();
  // The label is formatted from the base values with their units, while the point takes the
  // converted ones; both must use the same unit settings to agree.
  const auto add = [&](double metres, double kelvin) {
    CString label;
    label.Format(L"L = %s %s, T = %s %s", vxUnits::base2TargetString(metres, length).GetString(),
                 vxUnits::getUnitLabel(length).GetString(),
                 vxUnits::base2TargetString(kelvin - kTcCelsiusZero, degrees).GetString(),
                 vxUnits::getUnitLabel(degrees).GetString());
    const CDataPoint point(TcLength(metres), TcCelsius(kelvin), kTcPathColour, label);
    chart.addDataPoint(&point, series);
  };
  double running = 0.0;
  bool first = true;
  // The distance runs on across section borders, so the sections have to come in flow order for
  // the curve to follow the water.
  for (vxNetTeilstrecke* section : ZirkLoopInFlowOrder(path)) {
    if (!section->getZirkErgebnis()) continue;
    // Along the flow: a return lists its components from the heater's side.
    const INT_PTR count = section->getBauteilCount();
    for (INT_PTR k = 0; k < count; ++k) {
      // With four components a circulation section is read at indices 3, 2, 1, 0, and other
      // sections at 0 to 3.
      const vxNetBauteil* component = section->getBauteilAt(section->isCirculation() ? count - 1 - k : k);
      const CZirkErgebnis* results = component ? component->getZirkErgebnis() : nullptr;
      if (!results) continue;
      // Only the first component with results contributes its inlet temperature; after that each
      // adds its outlet at its far end. Lengths of 2 m and 3 m give points at 0, 2 and 5 m.
      // Components without results are skipped and their length is not counted.
      if (first) add(0.0, results->getEintrittstemperatur());
      first = false;
      running += component->getLength();
      add(running, results->getAustrittstemperatur());
    }
  }
  // Drawn after the loop because its right end is the total length summed there.
  TcLine(chart, TcLimitCaption(installation), kTcLimitColour, 0.0, TcLength(running),
         TcCelsius(GetZirkChartGrenztemperatur(installation)));
  SetDiagramPositionText(Translate(L"Position des Bauteils: Nicht benannt"));
}

bool ExportFliesswegTemperatur(const vxNetFliessweg& path, const vxZirkAnlage& installation, const CString& file,
                               CString* error) {
  CWnd frame;
  // The chart needs a parent window, so a popup is created without the visible style and serves
  // only for the export.
  if (!frame.CreateEx(0, nullptr, L"Temperaturen", WS_POPUP, CRect(0, 0, 820, 520), nullptr, 0)) {
    if (error) *error = L"no window for the chart";
    return false;
  }
  // Declared outside the inner block, whose end destroys the chart and placeholder objects while
  // the frame window still exists.
  bool written = false;
  {
    // The dialog's look: the chart in the place of a placeholder.
    CStatic placeholder;
    placeholder.Create(L"", WS_CHILD, CRect(10, 10, 810, 510), &frame, CTemperaturChartDlg::IDC_PRINT);
    CChartCtrl chart;
    SetupDiagramCtrl(&frame, &placeholder, &chart, CHART_TYPE_LINE, true, CTemperaturChartDlg::IDC_CHART);
    // The setup call's outcome is judged by the window handle; without one nothing is filled or
    // exported and the caller gets an error text.
    if (chart.GetSafeHwnd()) {
      chart.setAxisStyleX(chart.getAxisStyleX() | kTcAxisStyleX);
      chart.setAxisStyleY(chart.getAxisStyleY() | kTcAxisStyleY);
      FillFliesswegTemperatur(chart, path, installation);
      chart.refresh(TRUE);
      // The error pointer is handed on, so a failed export can report its own reason.
      written = chart.exportToFile(file, error) != FALSE;
      chart.DestroyWindow();
    } else if (error) {
      *error = L"no chart window";
    }
  }
  frame.DestroyWindow();
  return written;
}

void FillInlinerTemperatur(CChartCtrl& chart, const CInlinerModell& model, const vxZirkAnlage& installation) {
  CString header, x, y;
  header.Format(Translate(L"Temperaturverlauf Inliner Fließweg Nr. %d"),
                model.path ? static_cast<int>(model.path->getNumber()) : 0);
  x.Format(Translate(L"Höhe in %s"), vxUnits::getUnitLabel(usPumpenFoerderHoehe_m()).GetString());
  y.Format(Translate(L"Temperatur in %s"), vxUnits::getUnitLabel(usTemperatur_DegC()).GetString());
  TcStart(chart, header, x, y, L"%.2f");
  // The same view flag picks the result set here and the limit temperature below, which keeps
  // curves and limit line comparable.
  const CInlinerModell::Ergebnis& set = model.getErgebnis(IsZirkDesinfektionView());
  // The nodes are pairs of height and temperature in °C, so they are converted directly; TcCelsius
  // would subtract 273.15 a second time. The limit line is in kelvin and does go through it.
  const auto profile = [&](const wchar_t* caption, COLORREF colour,
                           const std::vector<std::pair<double, double>>& nodes) {
    const int series = chart.addDataSeries(caption, colour, 0, 0);
    for (const auto& [height, celsius] : nodes) {
      const CDataPoint point(vxUnits::base2TargetVal(height, usPumpenFoerderHoehe_m()),
                             vxUnits::base2TargetVal(celsius, usTemperatur_DegC()), colour);
      chart.addDataPoint(&point, series);
    }
  };
  profile(L"T(inl)", kTcInlinerColour, set.inlinerProfile);
  profile(L"T(hüll)", kTcMainColour, set.mainProfile);
  TcLine(chart, TcLimitCaption(installation), kTcLimitColour, 0.0,
         vxUnits::base2TargetVal(model.getLength(), usPumpenFoerderHoehe_m()),
         TcCelsius(GetZirkChartGrenztemperatur(installation)));
  chart.showLegend(TRUE);
  // The position text names the branch component when the model has one; it is set in either case
  // so that no text from an earlier chart remains.
  if (model.branchBauteil)
    SetDiagramPositionText(DiagramPositionText(*model.branchBauteil, model.branchBauteil->getTeilstrecke()));
  else
    SetDiagramPositionText(Translate(L"Position des Bauteils: Nicht benannt"));
}

// The target lies 99.5 % of the way to ambient: from 333.15 K towards 293.15 K that is 293.35 K.
// The quotient in GetStillstandZeit is then 200, so the span is about 5.3 time constants.
double GetTemperaturZeitSpanne(TwRohr& pipe) {
  const double ambient = GetUmgebungstemperaturKelvin(pipe), start = pipe.getWassertemperatur();
  const double t = GetStillstandZeit(start + kTcApproach * (ambient - start), ambient, start,
                                     pipe.getDimension().innerDiameter, GetStillstandWaermedurchgang(pipe));
  // Both -1 (no heat transfer or no diameter) and 0 (water already at ambient) fall back to ten
  // hours, so the time axis always has a positive length.
  return t > 0.0 ? t : kTcNeverSpan;
}

void FillTemperaturZeit(CChartCtrl& chart, TwRohr& first, TwRohr* second) {
  CString header;
  if (second)
    header.Format(Translate(L"Temperatur-Zeitverlauf für Rohr Nr. %d (%s) / Nr. %d (%s)"),
                  static_cast<int>(first.getNumber()), TcDnText(first).GetString(),
                  static_cast<int>(second->getNumber()), TcDnText(*second).GetString());
  else
    header.Format(Translate(L"Temperatur-Zeitverlauf für Rohr Nr. %d (%s)"), static_cast<int>(first.getNumber()),
                  TcDnText(first).GetString());
  TcStart(chart, header, Translate(L"t in h"), Translate(L"T in °C"), L"%.1f");
  double span = GetTemperaturZeitSpanne(first);
  // The longer span is used for both pipes, so the slower one is still shown nearly down to
  // ambient.
  if (second) span = std::max(span, GetTemperaturZeitSpanne(*second));
  TcTemperaturCurve(chart, first, span);
  const double hours = span / 3600.0;
  const double ambient1 = GetUmgebungstemperaturKelvin(first);
  if (second) {
    TcTemperaturCurve(chart, *second, span);
    const double ambient2 = GetUmgebungstemperaturKelvin(*second);
    // Equal ambient temperatures would put two lines on top of each other, so they share one line
    // with a caption that names no pipe.
    if (ambient1 != ambient2) {
      TcLine(chart, TcAmbientCaption(*second), kTcAmbientSecond, 0.0, hours, TcCelsius(ambient2));
      TcLine(chart, TcAmbientCaption(first), kTcAmbientFirst, 0.0, hours, TcCelsius(ambient1));
    } else {
      TcLine(chart, L"Tamb", kTcAmbientFirst, 0.0, hours, TcCelsius(ambient1));
    }
  } else {
    TcLine(chart, TcAmbientCaption(first), kTcAmbientFirst, 0.0, hours, TcCelsius(ambient1));
  }
  // The position text describes the first pipe even when two are compared.
  SetDiagramPositionText(DiagramPositionText(first, first.getTeilstrecke()));
}

// ---- the dialogs

CTemperaturChartDlg::CTemperaturChartDlg(UINT id, const wchar_t* caption, CWnd* parent, bool legend)
    : CDialogExt(id, parent), m_caption(caption), m_legend(legend) {
  // The dialog template is built in code. The static text with IDC_CHART only reserves the
  // rectangle that the chart control takes over in OnInitDialog.
  CDialogTemplate t(id, caption, 400, 260);
  t.LText(IDC_CHART, L"", CRect(7, 7, 393, 232))
      .PushButton(IDC_PRINT, L"", CRect(373, 7, 393, 27))
      .DefPushButton(IDOK, L"OK", CRect(343, 238, 393, 252));
  SetTemplate(t);
}

// Defined in this file, where the print button's class is complete, as deleting the object held by
// m_print requires.
CTemperaturChartDlg::~CTemperaturChartDlg() = default;

BOOL CTemperaturChartDlg::OnInitDialog() {
  DialogEx::OnInitDialog(this, 0, GetModuleTranslationModule());
  CDialogExt::OnInitDialog();
  SetWindowText(Translate(m_caption));
  // The chart window must exist before the axis styles are set, the print button is attached and
  // fill adds data. It gets the placeholder's rectangle and the same control ID.
  SetupDiagramCtrl(this, GetDlgItem(IDC_CHART), &m_chart, CHART_TYPE_LINE, m_legend, IDC_CHART);
  m_chart.setAxisStyleX(m_chart.getAxisStyleX() | kTcAxisStyleX);
  m_chart.setAxisStyleY(m_chart.getAxisStyleY() | kTcAxisStyleY);
  m_print = std::make_unique<CPrintDiagramBtn>();
  m_print->attach(this, &m_chart, IDC_PRINT, 0);
  // The derived dialog supplies the data here; this runs from OnInitDialog and not from the
  // constructor, where the override would not yet be reachable. The refresh afterwards draws all
  // series at once.
  fill();
  m_chart.refresh(TRUE);
  return TRUE;
}

CFliesswegTemperatur::CFliesswegTemperatur(CWnd* parent, vxNetFliessweg* path, vxZirkAnlage* installation)
    : CTemperaturChartDlg(IDD, L"Temperaturen", parent, false), m_path(path), m_installation(installation) {}

void CFliesswegTemperatur::fill() {
  // Without a path or installation the dialog still opens, with an empty chart.
  if (m_path && m_installation) FillFliesswegTemperatur(chart(), *m_path, *m_installation);
}

CInlinerTemperatur::CInlinerTemperatur(CWnd* parent, CInlinerModell* model, vxZirkAnlage* installation)
    : CTemperaturChartDlg(IDD, L"Temperaturverlauf Inliner", parent, true),
      m_model(model),
      m_installation(installation) {}

void CInlinerTemperatur::fill() {
  if (m_model && m_installation) FillInlinerTemperatur(chart(), *m_model, *m_installation);
}

CTemperaturZeit::CTemperaturZeit(CWnd* parent, TwRohr* first, TwRohr* second)
    : CTemperaturChartDlg(IDD, L"Temperatur-Zeitverlauf des Fluids", parent, true), m_first(first), m_second(second) {}

void CTemperaturZeit::fill() {
  // The second pipe may be null, which gives the chart of a single pipe; the first is required for
  // any content.
  if (m_first) FillTemperaturZeit(chart(), *m_first, m_second);
}

// Returns true once the dialog has been shown and closed, and false when there is nothing to show.
// A null component fails both casts and leaves with false before it is dereferenced below.
bool ShowInlinerTemperatur(vxNetBauteil* component) {
  CInlinerModell* model = nullptr;
  if (auto* tee = dynamic_cast<TwTStueck*>(component))
    model = tee->inlinerRun;
  else if (auto* fitting = dynamic_cast<TwFormstueck*>(component))
    model = fitting->inlinerRun;
  if (!model) return false;
  // The model's path is preferred over the component's section because it identifies the
  // installation directly; the section serves when the path is null or belongs to none.
  vxZirkAnlage* installation = TcInstallationOf(model->path, component->getTeilstrecke());
  if (!installation) return false;
  CADWrapper* cad = CadInterface::Get();
  // Without a CAD wrapper the dialog is opened with no explicit parent. It keeps plain pointers to
  // model and installation, which is enough as DoModal returns before they go out of use here.
  CInlinerTemperatur dialog(cad ? cad->getMainWindow() : nullptr, model, installation);
  dialog.DoModal();
  return true;
}
