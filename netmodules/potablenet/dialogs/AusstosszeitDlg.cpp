// The ejection dialog: picking the tap, the step-by-step simulation, its chart and results.
#include "dialogs/AusstosszeitDlg.h"

#include <corebase/Units.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netcommon/UnitSettings.h>
#include <netframework/ChartSetup.h>
#include <netframework/DrawingInteractionGuard.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/NetModule.h>

#include <cmath>

#include "ModuleText.h"
#include "netmodel/TwBauteile.h"
#include "netmodel/TwVerbraucher.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetIterator.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/C1988Config.h"
#include "potablenet/PotableModule.h"
#include "potablenet/PrintDiagramBtn.h"

namespace {

// Lets the user pick hot taps in the drawing and plays the temperature along the pipe run to each
// one as a line chart. StartAusstosszeit finds the flow path of the picked tap, loads it into an
// AusstossSimulation and opens the dialog only after prepare has succeeded. The simulation wraps
// one AusstosszeitBerechnung with the pipe chains, the grid and the temperature fields; load must
// come before prepare, and prepare before step. In the dialog, reset rewinds the fields, and
// OnSimulate then steps and redraws until the outlet is steady, the time limit is reached or the
// user cancels.
constexpr double kAzMaxShownLength = 100.0;  // m
constexpr int kAzMethodOfTap = 3;            // test time and temperature from the tap
constexpr UINT kAzRefreshMessage = 0x10E5;

CADWrapper* AzCad() { return CadInterface::Get(); }
void AzInfo(const wchar_t* text) { ShowModuleMessageBox(Translate(text), MB_OK | MB_ICONINFORMATION); }
CString AzValue(double value, vxUnitSetting* unit) { return vxUnits::base2TargetString(value, unit); }
CString AzLabel(vxUnitSetting* unit) { return vxUnits::getUnitLabel(unit); }

CDialogTemplate AzTemplate() {
  using D = CAusstosszeitDlg;
  CDialogTemplate t(D::IDD, L"Zeitlicher Temperaturverlauf (Warmwasser)", 420, 290);
  constexpr DWORD kEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
  // The chart's place is an empty static that OnInitDialog hands to SetupDiagramCtrl; the print
  // button lies over its top right corner.
  t.LText(D::IDC_CHART, L"", CRect(7, 7, 413, 180))
      .PushButton(D::IDC_PRINT, L"", CRect(393, 7, 413, 27))
      .LText(D::IDC_POSITION, L"", CRect(7, 184, 413, 194))
      .LText(D::IDC_CONSUMER, L"", CRect(7, 198, 200, 230))
      .LText(IDC_STATIC, L"Prüftemperatur", CRect(210, 198, 280, 208))
      .EditText(D::IDC_TEMPERATURE, CRect(284, 196, 330, 208), kEdit)
      .LText(D::IDC_TEMPERATURE_UNIT, L"", CRect(334, 198, 360, 208), SS_NOTIFY)
      .LText(IDC_STATIC, L"Prüfzeit", CRect(210, 214, 280, 224))
      .EditText(D::IDC_TIME, CRect(284, 212, 330, 224), kEdit)
      .LText(D::IDC_TIME_UNIT, L"", CRect(334, 214, 360, 224), SS_NOTIFY)
      .AutoCheckBox(D::IDC_PATH2, L"Ausstoßweg 2", CRect(210, 230, 330, 240), WS_TABSTOP)
      .LText(D::IDC_RESULT, L"", CRect(7, 234, 200, 282))
      .PushButton(D::IDC_SIMULATE, L"Simulieren", CRect(253, 268, 303, 282))
      .PushButton(D::IDC_RESET, L"Zurücksetzen", CRect(308, 268, 358, 282))
      .DefPushButton(IDOK, L"Beenden", CRect(363, 268, 413, 282));
  return t;
}

// The first flow path of kind 2 or 3 that ends at the consumer.
vxNetFliessweg* AzPathTo(vxNetContainer* net, vxNetBauteil* consumer) {
  vxNetFliesswegIterator paths(net, 0);
  for (vxNetFliessweg* p = paths.first(); p; p = paths.next())
    if (p->getEndBauteil() == consumer && (p->getMedium() == MEDIUM_WARM || p->getMedium() == MEDIUM_MISCH)) return p;
  return nullptr;
}

// Finds the owner by comparing pointers in the flow path list of each installation, skipping null
// entries. Null comes back when no installation lists the path.
vxNetAnlage* AzInstallationOf(vxNetContainer* net, vxNetFliessweg* path) {
  for (INT_PTR i = 0; i < net->getAnlagen().GetSize(); ++i) {
    vxNetAnlage* a = net->getAnlagen()[i];
    for (INT_PTR k = 0; a && k < a->getFliesswege().GetSize(); ++k)
      if (a->getFliesswege()[k] == path) return a;
  }
  return nullptr;
}

}  // namespace

// ---- AusstossSimulation

void AusstossSimulation::reset() { m_calc.reset(); }

// Replaces the whole calculation, so nothing of an earlier tap remains. The circulated sections
// are collected first because calculate takes them as input. The calculation object stays in place
// even when the result is false, so getConsumer and hasPipes can still be asked.
bool AusstossSimulation::load(vxNetFliessweg* path, vxNetAnlage* installation) {
  m_calc = std::make_unique<AusstosszeitBerechnung>();
  const CirculatedSectionSet circulated = CollectCirculatedSections(installation);
  return m_calc->calculate(path, installation, circulated);
}

bool AusstossSimulation::prepare() {
  // Written as !(x > 0.0), the test also turns away a flow that is not a number, which x <= 0.0
  // would let through.
  if (!m_calc || !m_calc->getVerbraucher() || !(m_calc->getPruefdurchfluss() > 0.0)) return false;
  // Both chains are checked, whichever one the dialog shows later. An empty chain passes, since
  // there is no pipe in it to test.
  for (int path : {1, 2})
    for (const CPipe& p : m_calc->getKette(path))
      if (!p.pipe || !(p.pipe->getDimension().innerDiameter > 0.0)) return false;
  // Starting the steps puts the fields back to their start, so prepare also serves as the rewind
  // before each new run.
  return m_calc->startSteps();
}

const CPipe& AusstossSimulation::getSegment(int index, int path) const {
  // A chain of three segments accepts 0 to 2. The check has to come before the cast below, which
  // would turn a negative index into a huge one.
  if (!m_calc || index < 0 || index >= getSegmentCount(path)) AfxThrowInvalidArgException();
  return m_calc->getKette(path)[static_cast<size_t>(index)];
}

// Averages the ambient temperature over the pipes of both chains, weighted by length: 2 m at 10
// degrees and 6 m at 20 degrees give (20 + 120) / 8 = 17.5. A calculation must have been loaded.
double AusstossSimulation::getAmbientTemperature() const {
  double sum = 0.0, length = 0.0;
  for (int path : {1, 2})
    for (const CPipe& p : m_calc->getKette(path)) {
      sum += p.ambient * p.length;
      length += p.length;
    }
  // Without any length there is nothing to average, so the inlet temperature stands in and a
  // division by zero is avoided.
  return length > 0.0 ? sum / length : getInletTemperature();
}

// ---- CAusstosszeitDlg

BEGIN_MESSAGE_MAP(CAusstosszeitDlg, CDialogExt)
ON_BN_CLICKED(CAusstosszeitDlg::IDC_RESET, &CAusstosszeitDlg::OnReset)
ON_BN_CLICKED(CAusstosszeitDlg::IDC_SIMULATE, &CAusstosszeitDlg::OnSimulate)
ON_EN_KILLFOCUS(CAusstosszeitDlg::IDC_TEMPERATURE, &CAusstosszeitDlg::OnEditKillFocus)
ON_EN_KILLFOCUS(CAusstosszeitDlg::IDC_TIME, &CAusstosszeitDlg::OnEditKillFocus)
ON_MESSAGE(kAzRefreshMessage, &CAusstosszeitDlg::OnRefresh)
END_MESSAGE_MAP()

CAusstosszeitDlg::CAusstosszeitDlg(CWnd* parent) : CDialogExt(IDD, parent) {
  SetTemplate(AzTemplate());
  // The dialog works on a copy; the module's settings change only when an edit loses the focus or
  // in OnOK.
  if (const C1988Config* c = GetModuleSettings()) settings = c->ejection;
}

CAusstosszeitDlg::~CAusstosszeitDlg() = default;

// When true, the test values belong to the tap: DoDataExchange only displays them, OnEditKillFocus
// ignores them and resultText takes the test temperature from the simulation.
bool CAusstosszeitDlg::ownTestValues() const { return settings.method == kAzMethodOfTap; }

BOOL CAusstosszeitDlg::OnInitDialog() {
  DialogEx::OnInitDialog(this, kHelpTopic, GetModuleTranslationModule());
  CDialogExt::OnInitDialog();
  const bool both = simulation.hasPipes(1) && simulation.hasPipes(2);
  ShowWindows({IDC_PATH2}, both ? SW_SHOW : SW_HIDE);
  // With only one run there is no choice, so the flag is cleared and chosenPath stays on run 1.
  if (!both) path2 = FALSE;
  SetWindowText(Translate(L"Zeitlicher Temperaturverlauf (Warmwasser)"));
  SetupDiagramCtrl(this, GetDlgItem(IDC_CHART), &m_chart, CHART_TYPE_LINE, true, IDC_CHART);
  styleChart();
  m_print = std::make_unique<CPrintDiagramBtn>();
  m_print->attach(this, &m_chart, IDC_PRINT, 0);
  // The unnamed position is set first and replaced only if the tap yields a text of its own.
  CString position = Translate(L"Nicht benannt");
  SetDiagramPositionText(L"Position des Bauteils: Nicht benannt");
  if (TwVerbraucher* consumer = simulation.getConsumer()) {
    vxNetTeilstrecke* section = consumer->getTeilstrecke();
    CString text = consumer->getDisplayName();
    if (section) section->appendLocationText(false, text);
    if (!text.IsEmpty()) {
      CString numbers;
      numbers.Format(L"(%s %d, %s %d)", Translate(L"Ts-Nr.").GetString(), section ? section->getNumber() : 0,
                     Translate(L"Bt-Nr.").GetString(), consumer->getNumber());
      position = Translate(L"Position:") + L" " + text + L" " + numbers;
      SetDiagramPositionText(Translate(L"Position des Bauteils:") + L" " + text + L" " + numbers);
    }
  }
  SetDlgItemText(IDC_POSITION, position);
  // Only method 0 lets the user type test values. The other methods show the fields locked, filled
  // from the tap for kAzMethodOfTap and from the working copy otherwise.
  EnableWindows({IDC_TEMPERATURE, IDC_TIME}, settings.method == 0);
  // Brings the final path choice into the check box before reset reads the controls back with
  // UpdateData(TRUE).
  UpdateData(FALSE);
  reset();
  return TRUE;
}

void CAusstosszeitDlg::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  if (ownTestValues()) {
    // The tap's own values are shown, never written.
    if (!pDX->m_bSaveAndValidate) {
      // Locals take the values, so the exchange has no way to change the tap. The consumer is
      // tested first because the simulation's getters need a loaded calculation.
      double temperature = simulation.getConsumer() ? simulation.getTestTemperature() : 0.0;
      double time = simulation.getConsumer() ? simulation.getTestTime() : 0.0;
      vxUnits::ddx(pDX, IDC_TEMPERATURE, temperature, usTemperatur_DegC(), IDC_TEMPERATURE_UNIT, 0.0, 1000.0);
      vxUnits::ddx(pDX, IDC_TIME, time, usAusstosszeit_s(), IDC_TIME_UNIT, 0.0, 1000.0);
    }
  } else {
    // If the exchange rejects an entry, UpdateData(TRUE) returns false, and reset, OnEditKillFocus
    // and OnOK stop there without using the values.
    vxUnits::ddx(pDX, IDC_TEMPERATURE, settings.testTemperature, usTemperatur_DegC(), IDC_TEMPERATURE_UNIT, 0.0,
                 1000.0);
    vxUnits::ddx(pDX, IDC_TIME, settings.testTime, usAusstosszeit_s(), IDC_TIME_UNIT, 0.0, 1000.0);
  }
  DDX_Check(pDX, IDC_PATH2, path2);
}

void CAusstosszeitDlg::styleChart() {
  // The bits are added to the present style, so calling this again from OnRefresh does not alter
  // them further.
  m_chart.setAxisStyleX(m_chart.getAxisStyleX() | 0x140);
  m_chart.setAxisStyleY(m_chart.getAxisStyleY() | 0x100);
  m_chart.setHeaderText(CHART_WINDOW_CENTER, Translate(L"Temperaturverlauf während des Ausstoßvorgangs"));
  CString x, y;
  // The captions are formatted with the unit labels valid at this moment, which is why OnRefresh
  // runs this method again.
  x.Format(Translate(L"Rohrlänge L in %s"), AzLabel(usLeitungslaenge_m()).GetString());
  y.Format(Translate(L"Temperatur T in %s"), AzLabel(usTemperatur_DegC()).GetString());
  m_chart.m_wndChart.setAxisText(X_AXIS, x);
  m_chart.m_wndChart.setAxisText(Y_AXIS, y);
  m_chart.setAxisFormatString(X_AXIS, L"%.1f");
  m_chart.setAxisFormatString(Y_AXIS, L"%.1f");
}

void CAusstosszeitDlg::addAmbient() {
  const int path = chosenPath();
  const int n = simulation.getNodeCount(path);
  // Without nodes the last index, n - 1, would be -1.
  if (n <= 0) return;
  const int series = m_chart.addDataSeries(Translate(L"@Ambient_Temperatur@T(Umgebung)"), kAmbientColour, 0, 0);
  const double y = vxUnits::base2TargetVal(simulation.getAmbientTemperature(), usTemperatur_DegC());
  // The ambient temperature is a single mean value, so the first and the last node are enough for
  // a level line.
  for (int node : {0, n - 1}) {
    const CDataPoint point(vxUnits::base2TargetVal(simulation.getNodePosition(path, node), usLeitungslaenge_m()), y,
                           kAmbientColour);
    m_chart.addDataPoint(&point, series);
  }
}

// Plots the temperature field as it stands now, converted to display units. The time goes only
// into the caption and moves nothing in the simulation.
void CAusstosszeitDlg::addCourse(double t) {
  const int path = chosenPath();
  CString caption;
  caption.Format(L"T(L, %.1f s)", t);
  const int series = m_chart.addDataSeries(caption, kCourseColour, 0, 0);
  for (int node = 0; node < simulation.getNodeCount(path); ++node) {
    const CDataPoint point(vxUnits::base2TargetVal(simulation.getNodePosition(path, node), usLeitungslaenge_m()),
                           vxUnits::base2TargetVal(simulation.getNodeTemperature(path, node), usTemperatur_DegC()),
                           kCourseColour);
    m_chart.addDataPoint(&point, series);
  }
}

void CAusstosszeitDlg::scaleX() {
  // The longer of the two runs sets the axis, so both paths are drawn to the same scale. In
  // metres, runs of 7.2 and 4 give an axis to 8 with a step of 0.5, and a longest run of 12.3
  // gives 13 with a step of 1.
  const double longest = std::ceil(std::max(simulation.getLength(1), simulation.getLength(2)));
  m_chart.setAxisScale(X_AXIS, 0.0, vxUnits::base2TargetVal(longest, usLeitungslaenge_m()));
  m_chart.setScaleStep(X_AXIS, 0.0, longest > 10.0 ? 1.0 : 0.5);
  // The repaint happens here, so reset and drawStep add their series before they call scaleX.
  m_chart.refresh(TRUE);
}

CString CAusstosszeitDlg::consumerText() const {
  TwVerbraucher* consumer = simulation.getConsumer();
  // A null consumer also covers a simulation without a calculation, whose other getters must not
  // be called.
  if (!consumer) return CString();
  const CString flow = AzValue(consumer->getBerechnungsdurchflussWarm(), usVolumenStrom_m3s());
  const CString inlet = AzValue(simulation.getInletTemperature(), usTemperatur_DegC());
  CString text;
  const C1988Config* c = GetModuleSettings();
  // Only a US standard adds the tap's total units. In both forms the arguments follow the order of
  // the placeholders, which a translated text has to keep.
  if (c && IsUsNorm(c->calculationStandard))
    text.Format(Translate(L"Verbraucher: %s, FU: %.f \nVolumenstrom %s %s \nEingangstemperatur %s %s"),
                consumer->getDisplayName().GetString(), consumer->fu.totalUnits, flow.GetString(),
                AzLabel(usVolumenStrom_m3s()).GetString(), inlet.GetString(), AzLabel(usTemperatur_DegC()).GetString());
  else
    text.Format(Translate(L"Verbraucher: %s \nVolumenstrom %s %s \nEingangstemperatur %s %s"),
                consumer->getDisplayName().GetString(), flow.GetString(), AzLabel(usVolumenStrom_m3s()).GetString(),
                inlet.GetString(), AzLabel(usTemperatur_DegC()).GetString());
  return text;
}

// Reads the controls, rewinds the simulation and draws the state at time 0. False means that an
// entry was rejected or that prepare failed, and OnSimulate then does not start. The chart is
// emptied before prepare, so a failure leaves no old course on display.
bool CAusstosszeitDlg::reset() {
  if (!UpdateData(TRUE)) return false;
  m_chart.purge();
  if (!simulation.prepare()) {
    AzInfo(L"Fehler: Volumenstrom, Längen oder Nennweiten prüfen!");
    return false;
  }
  addAmbient();
  addCourse(0.0);
  scaleX();
  SetDlgItemText(IDC_RESULT, L"");
  const CString text = consumerText();
  SetDlgItemText(IDC_CONSUMER, text);
  SetDiagramDetailsText(text);
  return true;
}

void CAusstosszeitDlg::OnReset() { reset(); }

// Rebuilds the whole chart for one step: the purge removes the ambient and steady lines too, so
// they are added again before the new course.
void CAusstosszeitDlg::drawStep(double t) {
  m_chart.purge();
  addAmbient();
  const int path = chosenPath();
  const int steady = m_chart.addDataSeries(Translate(L"@Temper_länge_stationär@T(L, unendlich)"), kSteadyColour, 0, 0);
  double start = 0.0;
  for (int i = 0; i < simulation.getSegmentCount(path); ++i) {
    // Each segment gives two points, at its inlet and its outlet. Segments of 3 m and 2 m run from
    // 0 to 3 and from 3 to 5; where tOut differs from the next tIn, the line jumps vertically at
    // the joint.
    const CPipe& segment = simulation.getSegment(i, path);
    const CDataPoint a(vxUnits::base2TargetVal(start, usLeitungslaenge_m()),
                       vxUnits::base2TargetVal(segment.tIn, usTemperatur_DegC()), kSteadyColour);
    start += segment.length;
    const CDataPoint b(vxUnits::base2TargetVal(start, usLeitungslaenge_m()),
                       vxUnits::base2TargetVal(segment.tOut, usTemperatur_DegC()), kSteadyColour);
    m_chart.addDataPoint(&a, steady);
    m_chart.addDataPoint(&b, steady);
  }
  // Moves the fields on by one time step before the course is drawn, so the chart and the checks
  // that OnSimulate makes afterwards see the same state.
  simulation.step();
  addCourse(t);
  scaleX();
}

void CAusstosszeitDlg::OnSimulate() {
  if (!reset()) return;
  const double dt = simulation.getTimeStep();
  const double exchange = simulation.getExchangeTime();
  // A zero step or a run without flow would never end.
  if (!(dt > 0.0) || !std::isfinite(dt) || !std::isfinite(exchange)) {
    AzInfo(L"Fehler: Volumenstrom, Längen oder Nennweiten prüfen!");
    return;
  }
  // Twice the exchange time bounds a run whose outlet does not become steady. With an exchange
  // time of 30 s and a step of 0.5 s, tMax is 60 s and steps is 120.
  const double tMax = 2.0 * exchange;
  // The small addend keeps rounding from costing a step: a quotient of 119.9999999999 still counts
  // as 120.
  const long steps = static_cast<long>(std::floor(tMax / dt + 1e-9));
  BeginWaitCursor();
  // Zero is a valid time, so -1 marks a temperature that was not reached; resultText tests for >=
  // 0.
  testTime = -1.0;
  stationaryTime = -1.0;
  interrupted = false;
  stepsRun = 0;
  for (long n = 0; n <= steps; ++n) {
    // Multiplying instead of adding up dt keeps rounding errors from growing over many steps.
    const double t = n * dt;
    // The question appears only after a cancel request, and answering No lets the run go on. It
    // comes before drawStep, so a cancelled pass is not counted in stepsRun.
    if (AzCad() && AzCad()->isCancelRequested() &&
        ShowModuleMessageBox(Translate(L"Soll der Vorgang abgebrochen werden?"), MB_YESNO | MB_ICONQUESTION) == IDYES) {
      interrupted = true;
      break;
    }
    drawStep(t);
    ++stepsRun;
    // The sign test keeps the first time at which the test temperature was reached; later steps do
    // not overwrite it.
    if (testTime < 0.0 && simulation.isTestReached()) testTime = t;
    CString current;
    current.Format(L"%s: %.1f %s", Translate(L"Aktuelle Ausstoßtemperatur").GetString(),
                   vxUnits::base2TargetVal(simulation.getOutletTemperature(), usTemperatur_DegC()),
                   AzLabel(usTemperatur_DegC()).GetString());
    SetDlgItemText(IDC_RESULT, current);
    // Looked at after the test temperature, so a step that meets both conditions records both
    // times before the loop ends.
    if (simulation.isStationary()) {
      stationaryTime = t;
      break;
    }
  }
  EndWaitCursor();
  const CString result = resultText();
  SetDlgItemText(IDC_RESULT, result);
  SetDiagramDetailsText(consumerText() + L"\n\n" + result);
}

CString CAusstosszeitDlg::resultText() const {
  vxUnitSetting* celsius = usTemperatur_DegC();
  vxUnitSetting* seconds = usAusstosszeit_s();
  const CString notReached = Translate(L"@Ausstoßzeit@nicht erreicht");
  const CString ejection = Translate(L"Ausstoßzeit");
  const double steady = simulation.getStationaryTemperature();
  // Outside kAzMethodOfTap the settings decide through getPruefTemperatur; the testTemperature
  // field is not read directly here.
  const double test = ownTestValues() ? simulation.getTestTemperature() : settings.getPruefTemperatur();
  CString line, text;
  line.Format(L"%s %s %s", Translate(L"Ausstoßtemperatur stationär").GetString(), AzValue(steady, celsius).GetString(),
              AzLabel(celsius).GetString());
  text = line;
  line.Format(L"%s: %s %s", Translate(L"Volumen-Austauschzeit").GetString(),
              AzValue(simulation.getExchangeTime(), seconds).GetString(), AzLabel(seconds).GetString());
  text += L"\n" + line;
  if (testTime >= 0.0)
    line.Format(L"%s (%s %s): %s %s", ejection.GetString(), AzValue(test, celsius).GetString(),
                AzLabel(celsius).GetString(), AzValue(testTime, seconds).GetString(), AzLabel(seconds).GetString());
  else
    line.Format(L"%s (%s %s): %s", ejection.GetString(), AzValue(test, celsius).GetString(),
                AzLabel(celsius).GetString(), notReached.GetString());
  text += L"\n" + line;
  if (stationaryTime >= 0.0 && !interrupted)
    line.Format(L"%s (%s %s): %s %s", ejection.GetString(), AzValue(steady, celsius).GetString(),
                AzLabel(celsius).GetString(), AzValue(stationaryTime, seconds).GetString(),
                AzLabel(seconds).GetString());
  else
    line.Format(L"%s (%s %s): %s", ejection.GetString(), AzValue(steady, celsius).GetString(),
                AzLabel(celsius).GetString(), notReached.GetString());
  text += L"\n" + line;
  const int path = chosenPath();
  // Volumes arrive in cubic metres and are shown from litres. With path 2 chosen both runs are
  // added: 0.0012 and 0.0008 give 2 litres.
  const double litres = simulation.getVolume(1) * 1000.0 + (path == 2 ? simulation.getVolume(2) * 1000.0 : 0.0);
  CString dn;
  // A run of one size reads DN 20; mixed sizes name the largest first, as in DN 25/15.
  if (simulation.getMinDn() == simulation.getMaxDn())
    dn.Format(L"DN %d", simulation.getMaxDn());
  else
    dn.Format(L"DN %d/%d", simulation.getMaxDn(), simulation.getMinDn());
  line.Format(L"%s: %s %s, %s %s, %s", Translate(L"Leitung").GetString(),
              AzValue(simulation.getLength(path), usLeitungslaenge_m()).GetString(),
              AzLabel(usLeitungslaenge_m()).GetString(), AzValue(litres, usSpuelMenge_l()).GetString(),
              AzLabel(usSpuelMenge_l()).GetString(), dn.GetString());
  text += L"\n" + line;
  return text;
}

// Takes typed test values into the module's settings as soon as the focus leaves the field, then
// writes them back so that the edit shows what was taken over.
void CAusstosszeitDlg::OnEditKillFocus() {
  if (ownTestValues() || !UpdateData(TRUE)) return;
  if (C1988Config* c = GetModuleSettings()) c->ejection = settings;
  UpdateData(FALSE);
}

// Renews the texts and the axis captions without touching the simulation, so a finished course
// stays in the chart.
LRESULT CAusstosszeitDlg::OnRefresh(WPARAM, LPARAM) {
  UpdateData(TRUE);
  SetDlgItemText(IDC_CONSUMER, consumerText());
  styleChart();
  m_chart.refresh(TRUE);
  return 0;
}

void CAusstosszeitDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  // Stored before the focus test, so Enter in an edit keeps the entries although the dialog stays
  // open.
  if (C1988Config* c = GetModuleSettings()) c->ejection = settings;
  // Enter in an edit does not close.
  CWnd* focus = GetFocus();
  if (focus && focus != GetDlgItem(IDOK)) return;
  EndDialog(IDOK);
}

// ---- the entry

void StartAusstosszeit(CWnd* parent) {
  vxNetContainer* net = GetNetContainer();
  CADWrapper* cad = AzCad();
  if (!net || !cad) return;
  if (!parent) parent = cad->getMainWindow();
  CModuleResourceScope scope;
  for (;;) {
    CString id;
    {
      // The inner block ends the guard before any message or dialog opens; it covers the picking
      // alone.
      CDrawingInteractionGuard guard(parent);
      if (!cad->pickObject(Translate(L"Warmwasserverbraucher wählen"), id)) return;
    }
    vxNetBauteil* picked = nullptr;
    if (!net->lookupBauteil(id, picked) || !picked) {
      AzInfo(L"Das gewählte Bauteil gehört nicht zum Netz!");
      continue;
    }
    auto* consumer = dynamic_cast<TwVerbraucher*>(picked);
    // Class and type code must both fit, and the tap needs at least one hot connection.
    if (!consumer || picked->getTypeCode() != BT_VERBRAUCHER || consumer->anschluesseWarm <= 0) {
      AzInfo(L"Das gewählte Bauteil ist keine Warmwasser-Entnahmestelle!");
      continue;
    }
    vxNetFliessweg* path = AzPathTo(net, consumer);
    if (!path) {
      AzInfo(L"Das gewählte Bauteil befindet sich in keinem Fließweg!");
      continue;
    }
    // Each tap gets a new dialog, so no chart or result carries over. The simulation is loaded
    // before DoModal because OnInitDialog already draws it through reset.
    CAusstosszeitDlg dialog(parent);
    dialog.simulation.load(path, AzInstallationOf(net, path));
    // An empty first run means that circulation reaches the tap directly. This has to be asked
    // before prepare, whose pipe checks accept an empty chain.
    if (!dialog.simulation.hasPipes(1)) {
      AzInfo(
          L"Die Ausstoßzeit an diesem Einrichtungsgegenstand ist Null\naufgrund unmittelbar angeschlossener "
          L"Zirkulation.");
      continue;
    }
    if (!dialog.simulation.prepare()) {
      AzInfo(L"Fehler: Volumenstrom, Längen oder Nennweiten prüfen!");
      continue;
    }
    // Each run is measured alone: 60 m and 70 m pass, and exactly 100 m is still shown.
    if (dialog.simulation.getLength(1) > kAzMaxShownLength || dialog.simulation.getLength(2) > kAzMaxShownLength) {
      AzInfo(L"Die Simulation des Ausstoßvorgangs wird bei Längen über 100 m nicht mehr angezeigt.");
      continue;
    }
    dialog.DoModal();
  }
}
