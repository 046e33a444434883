// The controller information of an apartment station: the settings of its setting curve listed
// (pressure in mbar, setting text), the kv characteristic of each shown setting drawn (red for the
// first, turning to blue), the selected setting's curve highlighted with its kv at zero deviation
// and at the curve's end.
#include "netmodel/HzFlatstationDDRInfoDlg.h"

#include <algorithm>
#include <cmath>

#include <afx/ui/dialog.h>
#include <afxwin.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/NetModule.h>
#include <netframework/TextHelpers.h>

#include "heatnet/HzChartStyle.h"
#include "netmodel/HzFlatstation.h"
#include "netmodel/HzStationCurves.h"

// Shows a station's differential pressure controller as a list of settings beside a chart of kv
// over pressure. OnInitDialog prepares the chart, fills the list and draws once; after that a
// selected row reaches OnRowChanged, which keeps it in m_selected and has DrawCurves rebuild the
// whole chart. List and chart read the station's einstellKurven: entry 0 holds the settings
// (pressure in y, name in text), entry 1 the kv curve (kv in x, deviation in y). The station may
// be null, which leaves the list without rows and the chart without curves.
BEGIN_MESSAGE_MAP(HzFlatstationDDRInfoDlg, CDialogExt)
ON_NOTIFY(LVN_ITEMCHANGED, HzFlatstationDDRInfoDlg::IDC_LIST, &HzFlatstationDDRInfoDlg::OnRowChanged)
END_MESSAGE_MAP()

HzFlatstationDDRInfoDlg::HzFlatstationDDRInfoDlg(CWnd* parent, const HzFlatstation* station)
    : CDialogExt(IDD, parent), m_station(station) {
  CDialogTemplate t(IDD, L"Information zum verbauten Differenzdruckregler", 453, 301);
  t.ListView(IDC_LIST, CRect(7, 15, 201, 275), LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP)
      .LText(IDC_CHART, L"", CRect(210, 15, 446, 275))
      .DefPushButton(IDOK, L"OK", CRect(396, 280, 446, 294));
  SetTemplate(t);
}

void HzFlatstationDDRInfoDlg::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_LIST, m_list);
}

BOOL HzFlatstationDDRInfoDlg::OnInitDialog() {
  DialogEx::OnInitDialog(this, 0x1BDC0000, GetModuleTranslationModule());
  // m_list gets its window in DoDataExchange, which the base initialisation runs. FillList must
  // come later, since it returns at once while the list has no window.
  CDialogExt::OnInitDialog();
  SetupHzChartStyle(this, GetDlgItem(IDC_CHART), &m_chart, CHART_TYPE_POINTS_LINES, true);
  m_chart.setAxisStyleX(m_chart.getAxisStyleX() | 352);
  m_chart.setAxisStyleY(m_chart.getAxisStyleY() | 352);
  m_chart.setAxisFormatString(X_AXIS, L"%.2f");
  m_chart.setAxisFormatString(Y_AXIS, L"%.2f");
  FillList();
  DrawCurves();
  return TRUE;
}

void HzFlatstationDDRInfoDlg::FillList() {
  if (!m_list.GetSafeHwnd()) return;
  m_list.DeleteAllItems();
  if (m_list.GetColumnCount() <= 2) {
    while (m_list.GetColumnCount() > 0) m_list.DeleteColumn(0);
    CString pressure;
    // The translated text carries a %c placeholder, so the character is put in after the
    // translation and not looked up with it.
    pressure.Format(TranslateModuleText(L"@delta p@%cp").GetString(), static_cast<wchar_t>(916));
    m_list.InsertColumn(0, pressure + L" [mbar]");
    CString setting = TranslateModuleText(L"Einstellwert");
    if (setting.IsEmpty()) setting = TranslateModuleText(L"Einst.");
    m_list.InsertColumn(1, setting);
  }
  if (m_station) {
    const vxVDIArmaturen::CKurve& settings = m_station->einstellKurven[0];
    for (int i = 0; i < settings.getSize(); ++i) {
      CString pressure;
      pressure.Format(L"%g", static_cast<double>(settings.getAt(i).y));
      const int row = m_list.InsertItem(i, pressure);
      m_list.SetItemText(row, 1, settings.getAt(i).text);
    }
  }
  for (int c = 0; c < 2; ++c) m_list.SetColumnWidth(c, LVSCW_AUTOSIZE_USEHEADER);
}

void HzFlatstationDDRInfoDlg::DrawCurves() {
  if (!m_chart.GetSafeHwnd()) return;
  m_chart.showLegend(0);
  m_chart.purge();
  if (!m_station) return;
  const vxVDIArmaturen::CKurve& s = m_station->einstellKurven[0];
  const vxVDIArmaturen::CKurve& k = m_station->einstellKurven[1];
  const int n = s.getSize(), m = k.getSize();
  // Up to 15 settings are all drawn; more are thinned to nine, from the first to the last. With n
  // = 16 the step is 1.875 and the indices are 0, 1, 3, 5, 7, 9, 11, 13 and 15.
  const float settingStep = n > 15 ? static_cast<float>(n - 1) * 0.125f : 1.0f;
  // Long kv curves are thinned in the same way: 201 nodes give a step of 2 and 101 points, both
  // ends included.
  const float kvStep = m > 100 ? static_cast<float>(m - 1) / 100.0f : 1.0f;
  double lo = 1e300, hi = -1e300;
  const auto addPoints = [&](int series, int i) {
    for (float u = 0.0f;; u += kvStep) {
      // The small addend absorbs the rounding of the summed float steps. With 102 nodes the step
      // is 1.01, and a sum just under 101 would otherwise fall back to node 100 and miss the last
      // one. An empty curve ends the loop at once.
      const int j = static_cast<int>(std::floor(u + 0.005f));
      if (j >= m) break;
      // The kv curve is stored against the deviation from the set pressure, so adding the
      // setting's pressure moves it into place: a deviation of -20 at a setting of 200 is drawn at
      // 180.
      const double x = static_cast<double>(k.getAt(j).y) + s.getAt(i).y;
      CDataPoint point(x, k.getAt(j).x);
      m_chart.addDataPoint(&point, series);
      lo = std::min(lo, x);
      hi = std::max(hi, x);
    }
  };
  for (float v = 0.0f;; v += settingStep) {
    const int i = static_cast<int>(std::floor(v + 0.005f));
    if (i >= n) break;
    // v stays below n, so the last curve is not pure blue: with five settings the blue part runs
    // 0, 51, 102, 153, 204.
    const int blue = static_cast<int>(std::floor(255.0f * v / static_cast<float>(n)));
    addPoints(m_chart.addDataSeries(CString(), RGB(255 - blue, 0, blue), 1, 0), i);
  }
  if (m_selected >= 0 && m_selected < n && m_list.GetSafeHwnd()) {
    const CString text = m_list.GetItemText(m_selected, 1);
    // The node is looked up by the setting text in the selected row; if several nodes carry that
    // text, the first is taken.
    int node = -1;
    for (int i = 0; i < n && node < 0; ++i)
      if (s.getAt(i).text == text) node = i;
    if (node >= 0) {
      addPoints(m_chart.addDataSeries(CString(), kHighlight, 3, 0), node);
      const int marker = m_chart.addDataSeries(CString(), RGB(63, 63, 63), 1, 0);
      // The kv at zero P deviation, on the kv curve taken as kv against deviation.
      vxVDIArmaturen::CKurve byDeviation;
      for (int j = 0; j < m; ++j) byDeviation.add(vxVDIArmaturen::curveNode(k.getAt(j).y, CString(), k.getAt(j).x));
      const double x = s.getAt(node).y;
      for (double y : {ReadCurveAt(byDeviation, 0.0), m > 0 ? static_cast<double>(k.getLast().x) : 0.0}) {
        CDataPoint point(x, y);
        m_chart.addDataPoint(&point, marker);
      }
    }
  }
  CString xText, yText;
  xText.Format(TranslateModuleText(L"@delta p@%cp").GetString(), static_cast<wchar_t>(916));
  xText += L" [" + TranslateModuleText(L"mbar") + L"]";
  yText = L"kv [" + TranslateModuleText(L"m\u00b3/h") + L"]";
  m_chart.m_wndChart.setAxisText(X_AXIS, xText);
  m_chart.m_wndChart.setAxisText(Y_AXIS, yText);
  m_chart.setAxisStyleX((m_chart.getAxisStyleX() | 54) & ~576u);
  m_chart.setAxisStyleY((m_chart.getAxisStyleY() | 310) & ~64u);
  // lo and hi keep their start values when no point was added, and the scale is then left alone.
  // Otherwise d becomes a step of 1, 10 or 100 from the size of hi: hi = 250 gives 100, so the
  // axis ends at 350. It starts at 0 for lo = 150, since 200 > 150, and at 100 for lo = 230.
  if (hi >= lo) {
    double d = 10.0;
    while (hi / d > 1.0 && d < 1000.0) d *= 10.0;
    d /= 10.0;
    const double lower = 2.0 * d > lo ? 0.0 : (std::floor(lo / d + 0.5) - 1.0) * d;
    m_chart.setAxisScale(X_AXIS, lower, hi + d);
  }
  m_chart.refresh(TRUE);
}

void HzFlatstationDDRInfoDlg::OnRowChanged(NMHDR*, LRESULT* result) {
  if (result) *result = 0;
  m_selected = m_list.GetSafeHwnd() ? m_list.GetNextItem(-1, LVNI_SELECTED) : -1;
  // While the selection moves there can be a moment with no row selected. It is not drawn, so the
  // last highlight stays until a new row is selected.
  if (m_selected >= 0) DrawCurves();
}
