// The circulation pump's property dialog: neutral head or catalogue pump, its curves with the
// network curve and the operating point in the chart.
#include "netmodel/HZPumpeDlg.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include <corebase/Interpolation.h>
#include <corebase/StringFormat.h>
#include <netframework/TextHelpers.h>

#include "heatnet/HzChartStyle.h"
#include "netmodel/HzPumpe.h"

namespace {

constexpr double kPaPerMetre = vxPumpenKennlinie::kPaProMeter;  // curve pressure per metre of head
constexpr int kCurveSteps = 40;
constexpr COLORREF kOrange = 33023;             // RGB(255, 128, 0)
constexpr COLORREF kBlue = 16711680;            // RGB(0, 0, 255)
constexpr COLORREF kRed = 255;                  // RGB(255, 0, 0)
// Corresponds to 0.1 m³/h on the chart's flow axis.
constexpr double kDefaultQmax = 1.0 / 36000.0;  // m³/s, without a network curve
constexpr double kMaxUserHead = 100000.0;       // m

double Round(double x, int decimals) {
  // Shifts the wanted decimals in front of the point and back again: 3.14159 with 2 decimals
  // becomes 314.159, then 314, then 3.14. Halves round away from zero.
  const double f = std::pow(10.0, decimals);
  return std::round(x * f) / f;
}

CString PointLabel(double qM3h, double hM) {
  return FormatText(TranslateModuleText(L"Q = %.1f m\u00b3/h, H = %.1f m"), qM3h, hM);
}

// Samples a curve table from its first to its last flow; points without value are left out. Returns
// the highest value drawn (Pa), 0 when none.
double DrawCurve(CChartCtrl& chart, const CString& name, const CLinearInterpolation& f, COLORREF colour, int style) {
  // The series is added before the range is tested, so a table without values still has its named
  // series, but no points.
  const int series = chart.addDataSeries(name, colour, style, 0);
  const double qMin = vxPumpenKennlinie::getQmin(f), qMax = vxPumpenKennlinie::getQmax(f);
  double highest = 0.0;
  // DBL_MAX is the mark for "no value" and must not enter the step or the maximum.
  if (qMin == DBL_MAX || qMax == DBL_MAX) return highest;
  const double step = (qMax - qMin) / kCurveSteps;
  for (int k = 0; k <= kCurveSteps; ++k) {
    // The last sample takes qMax itself, because a sum of rounded steps could land just beyond the
    // table. For flows from 0 to 0.002 m³/s the step is 0.00005, and the 41 points span 0 to 7.2
    // m³/h.
    const double q = k == kCurveSteps ? qMax : qMin + step * k;
    const double y = vxPumpenKennlinie::getWert(f, q);
    if (y == DBL_MAX) continue;
    highest = std::max(highest, y);
    // The table holds m³/s and Pa, the chart shows m³/h and metres. The return value stays in Pa,
    // as drawChart() needs it.
    CDataPoint point(q * 3600.0, y / kPaPerMetre, 0, PointLabel(q * 3600.0, y / kPaPerMetre));
    chart.addDataPoint(&point, series);
  }
  return highest;
}

void AddPoint(CChartCtrl& chart, int series, double qM3h, double hM) {
  CDataPoint point(qM3h, hM, 0, PointLabel(qM3h, hM));
  chart.addDataPoint(&point, series);
}

}  // namespace

// Controls whose new state DoDataExchange() can simply read share OnTakeAndRedraw(); those that
// also change other choices have handlers of their own. The slider reports through WM_HSCROLL.
BEGIN_MESSAGE_MAP(CHZPumpeDlg, CBauteilDialog)
ON_BN_CLICKED(CHZPumpeDlg::IDC_BERECHNEN, &CHZPumpeDlg::OnTakeAndRedraw)
ON_BN_CLICKED(CHZPumpeDlg::IDC_KONSTANT, &CHZPumpeDlg::OnTakeAndRedraw)
ON_BN_CLICKED(CHZPumpeDlg::IDC_PROPORTIONAL, &CHZPumpeDlg::OnTakeAndRedraw)
ON_BN_CLICKED(CHZPumpeDlg::IDC_KATALOG, &CHZPumpeDlg::OnKatalog)
ON_BN_CLICKED(CHZPumpeDlg::IDC_ZURUECKSETZEN, &CHZPumpeDlg::OnZuruecksetzen)
ON_BN_CLICKED(CHZPumpeDlg::IDC_KENNLINIE, &CHZPumpeDlg::OnKennlinieVorgeben)
ON_BN_CLICKED(CHZPumpeDlg::IDC_REGELKENNLINIE, &CHZPumpeDlg::OnRegelkennlinie)
ON_LBN_SELCHANGE(CHZPumpeDlg::IDC_KENNLINIEN, &CHZPumpeDlg::OnKennlinieGewaehlt)
ON_EN_KILLFOCUS(CHZPumpeDlg::IDC_FOERDERHOEHE, &CHZPumpeDlg::OnHoeheKillFocus)
ON_EN_KILLFOCUS(CHZPumpeDlg::IDC_REGELHOEHE, &CHZPumpeDlg::OnHoeheKillFocus)
ON_WM_HSCROLL()
ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CHZPumpeDlg::CHZPumpeDlg(HzPumpe* pump, CWnd* parent) : CBauteilDialog(IDD, pump, IDD, parent) {
  constexpr int w = 430;
  CDialogTemplate t(IDD, kCaption, w, 346);
  AddNameRow(t, 7, w);
  t.GroupBox(IDC_STATIC, L"Neutrale Umw\u00e4lzpumpe", CRect(7, 24, 150, 90))
      .AutoCheckBox(IDC_BERECHNEN, L"F\u00f6rderh\u00f6he berechnen", CRect(14, 36, 143, 46))
      .LText(IDC_FOERDERHOEHE_LABEL, L"F\u00f6rderh\u00f6he", CRect(14, 52, 70, 62))
      .EditText(IDC_FOERDERHOEHE, CRect(72, 50, 120, 62), WS_BORDER | WS_TABSTOP)
      .LText(IDC_FOERDERHOEHE_UNIT, L"m", CRect(124, 52, 143, 62))
      .LText(IDC_DURCHFLUSS_LABEL, L"Durchfluss", CRect(14, 70, 70, 80))
      .EditText(IDC_DURCHFLUSS, CRect(72, 68, 120, 80), WS_BORDER | ES_READONLY)
      .LText(IDC_DURCHFLUSS_UNIT, L"m\u00b3/h", CRect(124, 70, 143, 80))
      .GroupBox(IDC_STATIC, L"Pumpen- und Netzkennlinie", CRect(156, 24, w - 7, 200))
      .LText(IDC_CHART, L"", CRect(162, 36, w - 14, 194))
      .GroupBox(IDC_STATIC, L"Hersteller Umw\u00e4lzpumpe", CRect(7, 96, 150, 300))
      .PushButton(IDC_KATALOG, L"Katalog", CRect(14, 108, 78, 122))
      .PushButton(IDC_ZURUECKSETZEN, L"Zur\u00fccksetzen", CRect(80, 108, 143, 122))
      .AutoCheckBox(IDC_REGELKENNLINIE, L"Regelkennlinie vorgeben", CRect(14, 128, 143, 138))
      .AutoRadioButton(IDC_KONSTANT, L"Konstantdruckregelung", CRect(20, 142, 143, 152), WS_GROUP)
      .AutoRadioButton(IDC_PROPORTIONAL, L"Proportionaldruckregelung", CRect(20, 154, 143, 164))
      .Slider(IDC_TRACKBAR, CRect(14, 168, 143, 180))
      .LText(IDC_REGELHOEHE_LABEL, L"F\u00f6rderh\u00f6he", CRect(14, 186, 70, 196))
      .EditText(IDC_REGELHOEHE, CRect(72, 184, 120, 196), WS_BORDER | WS_TABSTOP)
      .LText(IDC_REGELHOEHE_UNIT, L"m", CRect(124, 186, 143, 196))
      .AutoCheckBox(IDC_KENNLINIE, L"Kennlinie vorgeben", CRect(14, 202, 143, 212))
      .ListBox(IDC_KENNLINIEN, CRect(14, 214, 143, 294))
      .LText(IDC_PUMPENTEXT, L"", CRect(156, 206, w - 7, 292))
      .EditText(IDC_HINWEIS, CRect(156, 296, w - 7, 318), ES_MULTILINE | ES_READONLY)
      .DefPushButton(IDOK, L"OK", CRect(w - 114, 324, w - 61, 338))
      .PushButton(IDCANCEL, L"Abbrechen", CRect(w - 58, 324, w - 7, 338));
  SetTemplate(t);
}

int CHZPumpeDlg::percentOf(double setpoint) const {
  const vxPumpe* pump = m_pumps.getPumpe();
  // An empty or reversed range would divide by zero or turn the scale round, so it answers 0, as
  // does a missing pump.
  if (!pump || !(pump->getSollwertMax() > pump->getSollwertMin())) return 0;
  const double lo = pump->getSollwertMin(), hi = pump->getSollwertMax();
  // The pump's limits are a hundredth of the set point's unit, hence the factor 0.01. With limits
  // 100 and 600, a set point of 35000 Pa gives (350 - 100) * 100 / 500 = 50. The result is not
  // clamped here.
  return static_cast<int>(std::lround((setpoint * 0.01 - lo) * 100.0 / (hi - lo)));
}

BOOL CHZPumpeDlg::OnInitDialog() {
  CBauteilDialog::OnInitDialog();
  SetTooltip(IDC_KATALOG, TranslateModuleText(L"Hersteller-Pumpe vorgeben") + L"\n" +
                              TranslateModuleText(L"Hersteller-Pumpe aus Pumpenkatalog hinzuf\u00fcgen"));
  SetTooltip(IDC_ZURUECKSETZEN,
             TranslateModuleText(L"Hersteller-Pumpe entfernen") + L"\n" +
                 TranslateModuleText(L"Mit dem Entfernen der Hersteller-Pumpe wird die neutrale Pumpe aktiviert"));
  for (UINT id : {IDC_BERECHNEN, IDC_REGELKENNLINIE, IDC_KENNLINIE})
    SetTooltip(id, TranslateModuleText(L"Betriebspunkt") + L"\n" +
                       TranslateModuleText(L"Betriebspunkt ermitteln lassen oder Kennlinie vorgeben"));
  if (auto* bar = static_cast<CSliderCtrl*>(GetDlgItem(IDC_TRACKBAR))) {
    // Whole percent of the pump's set point range, matching percentOf() and the way back in
    // followSetpoint().
    bar->SetRange(0, 100);
    if (const vxPumpe* pump = m_pumps.getPumpe()) {
      double setpoint = m_userControlCurve ? m_userSetpoint : m_designSetpoint;
      // Brings the set point into the pump's range; with limits 100 and 600, 70000 Pa becomes
      // 60000 Pa. The max() keeps the upper bound from falling below the lower one, which
      // std::clamp does not allow. A set point of -1, meaning none, puts the slider at its start.
      setpoint = std::clamp(setpoint, pump->getSollwertMin() * 100.0,
                            std::max(pump->getSollwertMin(), pump->getSollwertMax()) * 100.0);
      bar->SetPos(percentOf(setpoint));
      // Only the user's set point takes the clamped value; the design set point remains as it was
      // handed over.
      if (m_userControlCurve) m_userSetpoint = setpoint;
    }
  }
  // The chart has to be set up before refreshControls(), as drawChart() does nothing without a
  // chart window.
  SetupHzChartStyle(this, GetDlgItem(IDC_CHART), &m_chart, CHART_TYPE_LINE, true);
  fillCurveList();
  refreshControls();
  return TRUE;
}

void CHZPumpeDlg::DoDataExchange(CDataExchange* pDX) {
  CBauteilDialog::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_BERECHNEN, m_berechnen);
  // The check box has been exchanged just above, so this already follows its new state. While the
  // head is computed it is shown but not read, and m_userHead survives. When the box is switched
  // off, the field still shows the computed head, which thus becomes the user's starting value.
  if (m_berechnen) {
    if (!pDX->m_bSaveAndValidate) DDX_Text(pDX, IDC_FOERDERHOEHE, m_computedHead);
  } else {
    DDX_Text(pDX, IDC_FOERDERHOEHE, m_userHead);
    DDV_MinMaxDouble(pDX, m_userHead, 0.0, kMaxUserHead);
  }
  // Display only: the flow comes from the network and is not read back.
  if (!pDX->m_bSaveAndValidate) DDX_Text(pDX, IDC_DURCHFLUSS, m_flow);
  DDX_Check(pDX, IDC_REGELKENNLINIE, m_userControlCurve);
  // The detour over a local variable protects m_controlMode: DDX_Radio delivers -1 when no button
  // is set, and then the previous mode stays.
  int radio = m_controlMode;
  DDX_Radio(pDX, IDC_KONSTANT, radio);
  if (pDX->m_bSaveAndValidate && radio >= 0) m_controlMode = radio;
  DDX_Text(pDX, IDC_REGELHOEHE, m_controlHead);
  const vxPumpe* pump = m_pumps.getPumpe();
  // The limits apply only while a control curve is given for a manufacturer's pump; otherwise the
  // field just mirrors the computed head. In metres they are a hundredth of the pump's values, so
  // 100 and 600 allow 1 to 6 m.
  if (m_userControlCurve && pump)
    DDV_MinMaxDouble(pDX, m_controlHead, pump->getSollwertMin() / 100.0, pump->getSollwertMax() / 100.0);
  // The check box has no member of its own; it is derived from the curve index and shown. The way
  // back runs through OnKennlinieVorgeben(), which asks the button directly.
  int curveGiven = m_userCurve >= 0 ? 1 : 0;
  if (!pDX->m_bSaveAndValidate) DDX_Check(pDX, IDC_KENNLINIE, curveGiven);
}

void CHZPumpeDlg::fillCurveList() {
  auto* list = static_cast<CListBox*>(GetDlgItem(IDC_KENNLINIEN));
  if (!list) return;
  list->ResetContent();
  // The names are added in the order of the pump's curves, and the row number is used as the curve
  // index everywhere else. Sorting the list box would break this link.
  if (const vxPumpe* pump = m_pumps.getPumpe())
    for (const vxPumpenKennlinie& k : pump->getKennlinien()) list->AddString(k.getName());
  // An index of -1 clears the selection.
  list->SetCurSel(m_userCurve);
}

void CHZPumpeDlg::enableControls() {
  // Besides the controls, this method corrects the choices the pump does not support, so it must
  // run before the members are used for display or drawing. The neutral pump's group and the
  // manufacturer's group exclude each other.
  const vxPumpe* pump = m_pumps.getPumpe();
  EnableWindows({IDC_BERECHNEN, IDC_FOERDERHOEHE, IDC_DURCHFLUSS, IDC_FOERDERHOEHE_UNIT, IDC_DURCHFLUSS_UNIT,
                 IDC_FOERDERHOEHE_LABEL, IDC_DURCHFLUSS_LABEL},
                !pump);
  if (auto* e = static_cast<CEdit*>(GetDlgItem(IDC_FOERDERHOEHE))) e->SetReadOnly(m_berechnen ? TRUE : FALSE);
  if (auto* e = static_cast<CEdit*>(GetDlgItem(IDC_DURCHFLUSS))) e->SetReadOnly(TRUE);
  EnableWindows({IDC_ZURUECKSETZEN, IDC_REGELKENNLINIE, IDC_KONSTANT, IDC_PROPORTIONAL, IDC_TRACKBAR, IDC_KENNLINIE,
                 IDC_KENNLINIEN, IDC_REGELHOEHE},
                pump != nullptr);
  // Shown first because an earlier pump may have left them hidden. Without a pump they stay
  // visible but disabled.
  ShowWindows({IDC_KENNLINIE, IDC_KENNLINIEN}, SW_SHOW);
  if (!pump) return;
  const int kind = pump->getRegelungsart();
  const bool curves = pump->getStufen() > 0;
  // A control curve needs curves to work on and does not exist for a pump with steps.
  if (!curves || kind == vxPumpe::RG_STUFEN) m_userControlCurve = 0;
  EnableWindows({IDC_REGELKENNLINIE}, kind != vxPumpe::RG_STUFEN);
  if (m_userControlCurve) {
    // Kinds with one possible mode force it, so the radio buttons cannot show another; with RG_DPV
    // both are open and the user's mode is kept.
    if (kind == vxPumpe::RG_DPC) m_controlMode = 0;
    if (kind == vxPumpe::RG_OHNE_SOLLWERT) m_controlMode = 1;
    EnableWindows({IDC_KONSTANT}, kind == vxPumpe::RG_DPC || kind == vxPumpe::RG_DPV);
    EnableWindows({IDC_PROPORTIONAL}, kind == vxPumpe::RG_OHNE_SOLLWERT || kind == vxPumpe::RG_DPV);
    EnableWindows({IDC_TRACKBAR}, kind != vxPumpe::RG_STUFEN);
  } else {
    EnableWindows({IDC_KONSTANT, IDC_PROPORTIONAL, IDC_TRACKBAR}, FALSE);
  }
  EnableWindows({IDC_REGELHOEHE}, m_userControlCurve != 0);
  if (!curves) m_userCurve = -1;
  // Choosing a single curve is offered for pumps with steps only. The list itself opens once a
  // curve is given, that is with an index of 0 or more.
  if (kind != vxPumpe::RG_STUFEN) {
    ShowWindows({IDC_KENNLINIE, IDC_KENNLINIEN}, SW_HIDE);
  } else {
    EnableWindows({IDC_KENNLINIE}, curves);
    EnableWindows({IDC_KENNLINIEN}, m_userCurve >= 0);
  }
}

void CHZPumpeDlg::followSetpoint() {
  const vxPumpe* pump = m_pumps.getPumpe();
  if (!pump) return;
  auto* bar = static_cast<CSliderCtrl*>(GetDlgItem(IDC_TRACKBAR));
  // The set point is the user's only while "Regelkennlinie vorgeben" is set; otherwise it stays none.
  if (m_userControlCurve) {
    const double lo = pump->getSollwertMin(), hi = pump->getSollwertMax();
    // Slider and field describe the same set point, and this flag says which one leads. After an
    // edit the field sets the set point and the slider follows.
    if (m_controlHeadEdited) {
      m_userSetpoint = m_controlHead * kPaPerMetre;
      if (bar) bar->SetPos(percentOf(m_userSetpoint));
    } else if (bar) {
      // Reverses percentOf(): with limits 100 and 600 and the slider at 40, 500 * 40 / 100 * 100 +
      // 100 * 100 gives 30000 Pa.
      m_userSetpoint = (hi - lo) * bar->GetPos() / 100.0 * 100.0 + lo * 100.0;
    }
    // Used up here, so that the next slider movement counts again.
    m_controlHeadEdited = false;
    // Written back in both cases, so the field shows the set point actually in use, rounded to
    // centimetres.
    m_controlHead = Round(m_userSetpoint / kPaPerMetre, 2);
  } else {
    m_controlHead = m_computedHead;
  }
}

void CHZPumpeDlg::writePumpText() {
  CString text;
  // Manufacturer, series, type and kind of control are written for each catalogue pump; the lines
  // between them appear only where the pump has a value, zero or an empty text meaning none.
  if (const vxPumpe* p = m_pumps.getPumpe()) {
    text = TranslateModuleText(L"Hersteller:\t") + p->getHersteller() + L"\n" + TranslateModuleText(L"Serie:\t\t") +
           p->getSerie().getName() + L"\n" + TranslateModuleText(L"Typ:\t\t") + p->getName();
    if (!p->getBestellNr().IsEmpty()) text += L"\n" + TranslateModuleText(L"Bestellnummer:\t") + p->getBestellNr();
    // The catalogue pumps carry their connection as a DN only.
    if (p->getDN() > 0) text += L"\n" + TranslateModuleText(L"Anschluss:\t") + FormatText(L"DN %d", p->getDN());
    if (p->getPN() > 0.0) text += FormatText(L", PN %.0f", p->getPN());
    if (!p->getSpannung().IsEmpty())
      text += L"\n" + FormatText(TranslateModuleText(L"Spannung:\t%s V"), p->getSpannung());
    if (p->getTmin() > 0.0 && p->getTmax() > 0.0)
      text += L"\n" + FormatText(L"%s%.0f ... %.0f %s", TranslateModuleText(L"Temperatur:\t"), p->getTmin(),
                                 p->getTmax(), CString(L"\u00b0C"));
    if (p->getTkurz() > 0.0)
      text += L"\n" + FormatText(L"%s %.0f %s", TranslateModuleText(L"kurzzeitig"), p->getTkurz(), CString(L"\u00b0C"));
    text += L"\n" + FormatText(TranslateModuleText(L"@... der Pumpe@Regelungsart:\t%s"), p->getRegelungTyp());
  } else {
    text = TranslateModuleText(L"Neutrale Umw\u00e4lzpumpe") + L"\n" +
           FormatText(L"H = %.2f %s, Q = %.2f %s", m_netPoint.pressure / kPaPerMetre, CString(L"m"),
                      m_netPoint.flow * 3600.0, CString(L"m\u00b3/h"));
  }
  // Both texts are set directly and not through DoDataExchange(), so they change only when
  // refreshControls() runs.
  SetDlgItemText(IDC_PUMPENTEXT, text);
  SetDlgItemText(IDC_HINWEIS, m_newPump ? TranslateModuleText(L"Hinweis: Bitte das Netz neu erfassen\num eine "
                                                              L"Einstellung der Pumpe zu erm\u00f6glichen!")
                                        : CString());
}

void CHZPumpeDlg::drawChart() {
  if (!m_chart.GetSafeHwnd()) return;
  m_chart.purge();
  m_chart.m_wndChart.setAxisText(X_AXIS, TranslateModuleText(L"Q in m\u00b3/h"));
  m_chart.m_wndChart.setAxisText(Y_AXIS, TranslateModuleText(L"H in m"));
  m_chart.setAxisFormatString(X_AXIS, L"%.2f");
  m_chart.setAxisFormatString(Y_AXIS, L"%.2f");
  // Pressures are in Pa and the flow in m³/s here; metres and m³/h arise only when points are
  // added.
  const double p = m_netPoint.pressure, p0 = m_netPoint.p0, qd = m_netPoint.flow;
  double hMax = 0.0;  // Pa
  const vxPumpe* pump = m_pumps.getPumpe();
  const double neutralHead = m_berechnen ? m_computedHead : m_userHead;
  if (pump) {
    m_chart.setHeaderText(CHART_WINDOW_CENTER, pump->getName());
    const auto& curves = pump->getKennlinien();
    const int n = static_cast<int>(curves.size());
    // A curve the user has given takes precedence over the design's; this one is drawn orange and
    // thicker.
    const int selected = m_userCurve >= 0 ? m_userCurve : m_designCurve;
    const bool field = m_userControlCurve && pump->isHerstMitKennlinienFeld() && pump->getRegelungsart() == 3;
    for (int i = 0; i < n; ++i) {
      if (curves[static_cast<size_t>(i)].isEmpty()) continue;
      // With a control curve on such a pump only the curves of the active mode are drawn: mode 0
      // leaves out the indices 0 and 1, the other mode 2 and 3.
      if (field && (m_controlMode == 0 ? i <= 1 : (i == 2 || i == 3))) continue;
      CLinearInterpolation f;
      curves[static_cast<size_t>(i)].getFunktion(f);
      // Shades the curves from light to dark green. With four curves the first has u = 0.25 and
      // green 0.75 * 255 + 0.25 * 128 = 223, the last u = 1 and green 128.
      const double u = static_cast<double>(i + 1) / n;
      const COLORREF green = RGB(0, static_cast<int>(std::lround((1.0 - u) * 255.0 + u * 128.0)), 0);
      hMax = std::max(hMax, DrawCurve(m_chart, curves[static_cast<size_t>(i)].getName(), f,
                                      i == selected ? kOrange : green, i == selected ? 2 : 1));
    }
    // A curve given by the user stands for itself, and a pump with steps has no control curve.
    if (m_userCurve < 0 && pump->getRegelungsart() != vxPumpe::RG_STUFEN) {
      CLinearInterpolation c1, c2;
      const double setpoint = m_userControlCurve ? m_userSetpoint : m_designSetpoint;
      if (pump->getRegelkennlinie(setpoint, m_controlMode, c1, c2, 0)) {
        const CLinearInterpolation* c = &c1;
        if (!c2.IsEmpty()) {
          const double end1 = c1.GetYAt(c1.getSize() - 1), end2 = c2.GetYAt(c2.getSize() - 1);
          // The second part replaces the first when both still end above the set point. For 30000
          // Pa, ends of 32000 and 31000 select c2, while 32000 and 29000 keep c1.
          if (end1 > setpoint && end2 > setpoint) c = &c2;
        }
        hMax = std::max(hMax, DrawCurve(m_chart, TranslateModuleText(L"Regelkennlinie"), *c, kOrange, 2));
      }
    }
  } else {
    m_chart.setHeaderText(CHART_WINDOW_CENTER, TranslateModuleText(L"Neutrale Pumpe"));
    // No curves are sampled here, so the height comes from the larger of the set head and the
    // operating pressure, both in Pa.
    hMax = std::max(neutralHead * kPaPerMetre, p);
  }
  double qMax = kDefaultQmax;
  // Solves the network parabola for the flow at which it reaches 1.1 times the highest value, so
  // it crosses the pump curves inside the chart. With p0 = 0, p = 20000, hMax = 40000 and qd =
  // 0.001 this is 0.001 * sqrt(2.2), about 5.3 m³/h. It needs hMax and therefore follows the pump
  // curves. Without a flow or a pressure rise the default stays and nothing is divided by zero.
  if (p > p0 && qd > 0.0) qMax = qd * std::sqrt(1.1 * hMax / (p - p0));
  if (!pump) {
    // The neutral pump delivers the same head at any flow, so two points make its whole curve.
    const int line = m_chart.addDataSeries(TranslateModuleText(L"Kennlinie"), kOrange, 2, 0);
    AddPoint(m_chart, line, 0.0, neutralHead);
    AddPoint(m_chart, line, qMax * 3600.0, neutralHead);
  }
  const int net = m_chart.addDataSeries(m_netPoint.name, kBlue, 1, 0);
  for (int k = 0; k <= kCurveSteps; ++k) {
    const double q = qMax * k / kCurveSteps;
    // The pressure grows with the square of the flow: an operating point of 2 m³/h at 4 m gives 1
    // m at 1 m³/h when p0 is 0. Without a flow the curve stays level at p0.
    const double ratio = qd > 0.0 ? q / qd : 0.0;
    AddPoint(m_chart, net, q * 3600.0, (p - p0) / kPaPerMetre * ratio * ratio + p0 / kPaPerMetre);
  }
  const int mark = m_chart.addDataSeries(TranslateModuleText(L"@...der Netzkennlinie@Betriebspunkt"), kRed, 1, 0);
  // Two points at the same flow form an upright line from the axis to the operating point.
  AddPoint(m_chart, mark, qd * 3600.0, 0.0);
  AddPoint(m_chart, mark, qd * 3600.0, p / kPaPerMetre);
  m_chart.refresh(TRUE);
}

void CHZPumpeDlg::refreshControls() {
  // The order matters: first the choices are made to fit the pump, then the set point and its head
  // are derived from them, and only then are the fields, the text and the chart filled from the
  // members.
  enableControls();
  followSetpoint();
  UpdateData(FALSE);
  writePumpText();
  drawChart();
}

void CHZPumpeDlg::OnTakeAndRedraw() {
  // A failed validation ends here, so the refresh does not overwrite the input the user has yet to
  // correct.
  if (!UpdateData(TRUE)) return;
  refreshControls();
}

void CHZPumpeDlg::OnKatalog() {
  // Saves the typed values first, since refreshControls() writes the members back over the fields.
  if (!UpdateData(TRUE)) return;
  vxPumpenManager* catalogue = vxPumpenManager::instance();
  catalogue->readAllPumpData(L"PMP_HZ");
  Netzpunkt point;
  point.dQ = m_netPoint.flow;
  point.dH = m_netPoint.pressure;
  const vxPumpe* before = m_pumps.getPumpe();
  if (const vxPumpe* chosen = catalogue->katalogauswahl(this, {point})) {
    // Picking the same manufacturer and name again keeps the curve and set points already chosen.
    // The pointer "before" refers to the present pump and is compared before assign() replaces it.
    if (!before || before->getHersteller() != chosen->getHersteller() || before->getName() != chosen->getName()) {
      m_newPump = true;
      // The indices and set points of another pump mean nothing for this one.
      m_userCurve = m_designCurve = -1;
      m_userSetpoint = m_designSetpoint = -1.0;
      m_userControlCurve = 0;
    }
    // The chosen pump comes from the catalogue, so it is taken over before removeInstance() gives
    // the catalogue up. A cancelled selection changes nothing, yet the catalogue is still
    // released.
    m_pumps.assign(*chosen);
  }
  vxPumpenManager::removeInstance();
  fillCurveList();
  refreshControls();
}

void CHZPumpeDlg::OnZuruecksetzen() {
  m_pumps.removeAll();
  // Back to "none" for both the user and the design, as curve indices and set points refer to a
  // particular pump. With the manager empty, the other methods treat the pump as neutral.
  m_userCurve = m_designCurve = -1;
  m_userSetpoint = m_designSetpoint = -1.0;
  m_userControlCurve = 0;
  fillCurveList();
  refreshControls();
}

void CHZPumpeDlg::OnKennlinieVorgeben() {
  auto* list = static_cast<CListBox*>(GetDlgItem(IDC_KENNLINIEN));
  // Starts with the first curve and switches the control curve off, since the two settings exclude
  // each other. With an empty list the index stays -1, and the refresh clears the check box again.
  if (IsDlgButtonChecked(IDC_KENNLINIE) && list && list->GetCount() > 0) {
    m_userCurve = 0;
    m_userControlCurve = 0;
  } else {
    m_userCurve = -1;
  }
  if (list) list->SetCurSel(m_userCurve);
  refreshControls();
}

void CHZPumpeDlg::OnRegelkennlinie() {
  if (!UpdateData(TRUE)) return;
  if (m_userControlCurve) {
    // The counterpart of OnKennlinieVorgeben(): a control curve ends the choice of a single curve.
    m_userCurve = -1;
    if (auto* list = static_cast<CListBox*>(GetDlgItem(IDC_KENNLINIEN))) list->SetCurSel(-1);
  }
  refreshControls();
}

void CHZPumpeDlg::OnKennlinieGewaehlt() {
  // GetCurSel() answers -1 when no row is selected, which is also the mark for "no curve given".
  if (auto* list = static_cast<CListBox*>(GetDlgItem(IDC_KENNLINIEN))) m_userCurve = list->GetCurSel();
  refreshControls();
}

void CHZPumpeDlg::OnHoeheKillFocus() {
  if (!UpdateData(TRUE)) return;
  // Without this flag followSetpoint() would take the old slider position and overwrite the head
  // just typed.
  if (m_controlHead > 0.0 || m_userHead > 0.0) m_controlHeadEdited = true;
  refreshControls();
}

// The new position needs no reading here, as followSetpoint() fetches it from the slider.
void CHZPumpeDlg::OnHScroll(UINT, UINT, CScrollBar*) { refreshControls(); }

HBRUSH CHZPumpeDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
  HBRUSH brush = CBauteilDialog::OnCtlColor(pDC, pWnd, nCtlColor);
  // A read-only edit control asks for its colours as a static one does, so the test goes by the
  // control's id and not by nCtlColor. The base class's brush is kept.
  if (pDC && pWnd && pWnd->GetDlgCtrlID() == static_cast<int>(IDC_HINWEIS) && m_newPump) pDC->SetTextColor(kRed);
  return brush;
}

INT_PTR ShowHzPumpeDialog(HzPumpe& pump, CWnd* parent) {
  CHZPumpeDlg dlg(&pump, parent);
  // The first function fills the dialog from the pump, the second carries the dialog's values
  // back. Each choice has to appear in both, or it is lost.
  return RunBauteilDialog(
      pump, dlg,
      [&] {
        dlg.m_netPoint.name = TranslateModuleText(L"Netzkennlinie");
        dlg.m_netPoint.p0 = 0.0;
        // The pump holds m³/h and metres, the network point m³/s and Pa: 1.8 m³/h becomes 0.0005
        // m³/s.
        dlg.m_netPoint.flow = pump.flow / 3600.0;
        dlg.m_netPoint.pressure = pump.head * kPaPerMetre;
        dlg.m_pumps = pump.pumpManager;
        dlg.m_userControlCurve = pump.userControlCurve;
        dlg.m_controlMode = pump.controlMode;
        dlg.m_userSetpoint = pump.userSetpoint;
        dlg.m_designSetpoint = pump.designSetpoint;
        dlg.m_userCurve = pump.userCurve;
        dlg.m_designCurve = pump.designCurve;
        // The flag has the opposite sense of the check box: a given head means that it is not
        // computed.
        dlg.m_berechnen = (pump.flags & HzPumpe::kHeadGiven) ? 0 : 1;
        // All three heads start from the same rounded value, so switching between computing and
        // giving a head does not make it jump.
        dlg.m_userHead = dlg.m_computedHead = dlg.m_controlHead = Round(pump.head, 2);
        // Small flows get a third decimal: 0.1234 is shown as 0.123, but 12.347 as 12.35.
        dlg.m_flow = Round(pump.flow, pump.flow < 1.0 ? 3 : 2);
      },
      [&] {
        pump.pumpManager = dlg.m_pumps;
        pump.userControlCurve = dlg.m_userControlCurve;
        pump.controlMode = dlg.m_controlMode;
        pump.userSetpoint = dlg.m_userSetpoint;
        pump.designSetpoint = dlg.m_designSetpoint;
        pump.userCurve = dlg.m_userCurve;
        pump.designCurve = dlg.m_designCurve;
        if (dlg.m_berechnen) {
          pump.flags &= ~HzPumpe::kHeadGiven;
        } else {
          pump.flags |= HzPumpe::kHeadGiven;
          // Compared as displayed, with two decimals. A head of 3.14159 m shown as 3.14 and left
          // alone keeps its full precision; 3.20 replaces it.
          if (Round(dlg.m_userHead, 2) != Round(pump.head, 2)) pump.head = dlg.m_userHead;
        }
      });
}
