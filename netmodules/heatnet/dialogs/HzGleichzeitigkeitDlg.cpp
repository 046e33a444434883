// The simultaneity dialog of apartment and decentral fresh-water stations over the module
// settings' record: the model list, operating mode, rounding, the generator/buffer coincidence,
// the user-defined curve and the chart of all models' curves (full layout only).
#include "netmodel/HzGleichzeitigkeitDlg.h"

#include <cmath>

#include <afx/ui/dialog.h>
#include <afxwin.h>
#include <corebase/Translation.h>
#include <netframework/DialogIcons.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/NetModule.h>
#include <netframework/TextHelpers.h>
#include <netframework/DialogValues.h>

#include "heatnet/HeatModule.h"
#include "heatnet/HzChartStyle.h"
#include "heatnet/HzDialogRun.h"
#include "heatnet/HzKonfiguration.h"
#include "netmodel/HzWostSettingsDlg.h"

namespace {

using D = HzGleichzeitigkeitDlg;

// The list's order; the compact layout leaves out Sander and the user-defined curve.
constexpr int kListOrder[] = {
    CHzTwwGleichzeitigkeit::kFull,  CHzTwwGleichzeitigkeit::kVdi,     CHzTwwGleichzeitigkeit::kSander,
    CHzTwwGleichzeitigkeit::kDin,   CHzTwwGleichzeitigkeit::kDresden, CHzTwwGleichzeitigkeit::kMirlan,
    CHzTwwGleichzeitigkeit::kDansk, CHzTwwGleichzeitigkeit::kSwedish, CHzTwwGleichzeitigkeit::kUser};

// Controls enabled only while the user-defined model is chosen. They exist in the full layout
// only.
constexpr UINT kUserControls[] = {D::IDC_NAME,    D::IDC_A,       D::IDC_B,       D::IDC_C,
                                  D::IDC_LABEL_A, D::IDC_LABEL_B, D::IDC_LABEL_C, D::IDC_GROUP};

CDialogTemplate BuildTemplate(bool compact) {
  const wchar_t* title = L"Wohnungs- und dezentrale Frischwasserstationen";
  // Only the full layout gets a sizing border; LayOut does nothing for the compact one.
  CDialogTemplate t(compact ? D::IDD_COMPACT : D::IDD, title, 440, compact ? 176 : 470,
                    compact ? 0 : static_cast<DWORD>(WS_THICKFRAME));
  t.LText(IDC_STATIC, L"Gleichzeitigkeits-Verfahren", CRect(7, 7, 235, 16))
      .ListBox(D::IDC_MODELS, CRect(7, 17, 235, 95), LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP)
      .GroupBox(IDC_STATIC, compact ? L"Betriebsart Wohnungsstation" : L"Trinkwassererw\u00e4rmung Wohnungsstation",
                CRect(7, 100, 235, 128))
      .AutoRadioButton(D::IDC_PRIORITY, compact ? L"Vorrangschaltung" : L"Vorrangbetrieb", CRect(14, 112, 118, 122),
                       WS_GROUP | WS_TABSTOP)
      .AutoRadioButton(D::IDC_PARALLEL, compact ? L"Parallelschaltung" : L"Parallelbetrieb", CRect(122, 112, 228, 122))
      .GroupBox(D::IDC_GROUP, L"Gleichzeitigkeit", CRect(7, 132, 235, compact ? 168 : 228))
      .AutoCheckBox(D::IDC_ROUNDUP, L"Auf die n\u00e4chsth\u00f6here Ger\u00e4teanzahl aufrunden",
                    CRect(14, 142, 228, 152), WS_GROUP | WS_TABSTOP)
      .LText(IDC_STATIC, L"TW-Gleichzeitigkeit\nErzeuger - Pufferspeicher", CRect(14, 153, 120, 170))
      .EditText(D::IDC_COINCIDENCE, CRect(124, 155, 170, 167), WS_BORDER | WS_TABSTOP)
      .LText(IDC_STATIC, L"%", CRect(174, 157, 200, 166))
      .GroupBox(IDC_STATIC, L"Herstellerneutrale Auslegung", CRect(242, 7, 433, 60))
      .PushButton(D::IDC_STATION_DATA, L"Globale Vorgaben", CRect(249, 18, 320, 32), WS_TABSTOP)
      .LText(D::IDC_STATION_SUMMARY, L"", CRect(249, 35, 428, 57))
      .GroupBox(IDC_STATIC, L"Pufferspeicher Auslegung", CRect(242, 64, 433, 112))
      .PushButton(D::IDC_BUFFER, L"Globale Vorgaben", CRect(249, 75, 320, 89), WS_TABSTOP)
      .LText(D::IDC_BUFFER_SUMMARY, L"", CRect(249, 92, 428, 110));
  // The controls from here on are missing in the compact layout. Code that exchanges or reads them
  // must test m_compact first, because a DDX call on a missing control fails.
  if (!compact)
    t.LText(IDC_STATIC, L"Benutzerdefinierte Gleichzeitigkeit:", CRect(14, 174, 228, 183))
        .EditText(D::IDC_NAME, CRect(14, 184, 228, 196), WS_BORDER | WS_TABSTOP)
        .LText(D::IDC_LABEL_A, L"a", CRect(14, 206, 22, 215))
        .EditText(D::IDC_A, CRect(24, 204, 70, 216), WS_BORDER | WS_TABSTOP)
        .LText(D::IDC_LABEL_B, L"b", CRect(80, 206, 88, 215))
        .EditText(D::IDC_B, CRect(90, 204, 136, 216), WS_BORDER | WS_TABSTOP)
        .LText(D::IDC_LABEL_C, L"c", CRect(146, 206, 154, 215))
        .EditText(D::IDC_C, CRect(156, 204, 202, 216), WS_BORDER | WS_TABSTOP)
        .LText(IDC_STATIC, L"Diagramm: N", CRect(242, 120, 300, 129))
        .EditText(D::IDC_CHART_N, CRect(302, 118, 350, 130), WS_BORDER | WS_TABSTOP)
        .LText(IDC_STATIC, L"Gleichzeitigkeits-Ansatz:", CRect(7, 234, 433, 243))
        .LText(D::IDC_FORMULA, L"", CRect(7, 244, 433, 256))
        .LText(D::IDC_CHART, L"", CRect(7, 268, 433, 444));
  // The buttons are 14 high and end at 170 of 176 in the compact layout, and at 464 of 470 in the
  // full one.
  const int y = compact ? 156 : 450;
  t.DefPushButton(IDOK, L"OK", CRect(327, y, 377, y + 14))
      .PushButton(IDCANCEL, L"Abbrechen", CRect(383, y, 433, y + 14));
  return t;
}

CString Unit(const wchar_t* unit) { return vxTranslation::TranslateUnits(unit); }

}  // namespace

int& HzSimultaneityChartLimit() {
  // One value for the whole process: the chart's upper N outlives the dialog and is 50 again after
  // a restart. Callers write through the returned reference.
  static int limit = 50;
  return limit;
}

BEGIN_MESSAGE_MAP(HzGleichzeitigkeitDlg, CDialogExt)
ON_LBN_SELCHANGE(HzGleichzeitigkeitDlg::IDC_MODELS, &HzGleichzeitigkeitDlg::OnModelChosen)
ON_BN_CLICKED(HzGleichzeitigkeitDlg::IDC_PRIORITY, &HzGleichzeitigkeitDlg::OnRefresh)
ON_BN_CLICKED(HzGleichzeitigkeitDlg::IDC_PARALLEL, &HzGleichzeitigkeitDlg::OnRefresh)
ON_BN_CLICKED(HzGleichzeitigkeitDlg::IDC_ROUNDUP, &HzGleichzeitigkeitDlg::OnRefresh)
ON_EN_KILLFOCUS(HzGleichzeitigkeitDlg::IDC_NAME, &HzGleichzeitigkeitDlg::OnRefresh)
ON_EN_KILLFOCUS(HzGleichzeitigkeitDlg::IDC_A, &HzGleichzeitigkeitDlg::OnRefresh)
ON_EN_KILLFOCUS(HzGleichzeitigkeitDlg::IDC_B, &HzGleichzeitigkeitDlg::OnRefresh)
ON_EN_KILLFOCUS(HzGleichzeitigkeitDlg::IDC_C, &HzGleichzeitigkeitDlg::OnRefresh)
ON_EN_KILLFOCUS(HzGleichzeitigkeitDlg::IDC_CHART_N, &HzGleichzeitigkeitDlg::OnRefresh)
ON_EN_KILLFOCUS(HzGleichzeitigkeitDlg::IDC_COINCIDENCE, &HzGleichzeitigkeitDlg::OnRefresh)
ON_BN_CLICKED(HzGleichzeitigkeitDlg::IDC_STATION_DATA, &HzGleichzeitigkeitDlg::OnStationData)
ON_BN_CLICKED(HzGleichzeitigkeitDlg::IDC_BUFFER, &HzGleichzeitigkeitDlg::OnBuffer)
ON_WM_SIZE()
ON_WM_GETMINMAXINFO()
END_MESSAGE_MAP()

HzGleichzeitigkeitDlg::HzGleichzeitigkeitDlg(CWnd* parent, int compact)
    : CDialogExt(compact ? IDD_COMPACT : IDD, parent), m_compact(compact != 0) {
  // Relies on m_compact being set in the initialiser list; the layout and the dialog id must come
  // from the same choice.
  SetTemplate(BuildTemplate(m_compact));
}

BOOL HzGleichzeitigkeitDlg::OnInitDialog() {
  DialogEx::OnInitDialog(this, 0x1BDB0000, GetModuleTranslationModule());
  CDialogExt::OnInitDialog();
  LoadModuleDialogIcons(this);
  // The dialog works on a copy, so Cancel drops the changes made to it.
  if (const CHzKonfiguration* c = GetHzKonfiguration()) m_data = c->dhwSimultaneity;
  if (auto* list = static_cast<CListBox*>(GetDlgItem(IDC_MODELS)))
    for (int model : kListOrder) {
      if (m_compact && (model == CHzTwwGleichzeitigkeit::kSander || model == CHzTwwGleichzeitigkeit::kUser)) continue;
      // The model number is stored with the entry because positions differ between layouts: the
      // third entry is kSander in the full list but kDin in the compact one.
      list->SetItemData(list->AddString(GetTwwGleichzeitigkeitName(model)), static_cast<DWORD_PTR>(model));
    }
  if (!m_compact) {
    // The chart takes the place of the IDC_CHART label. Until this call it has no window, which
    // FillChart and LayOut test for.
    SetupHzChartStyle(this, GetDlgItem(IDC_CHART), &m_chart, CHART_TYPE_LINE, false);
    m_chart.setAxisStyleX(m_chart.getAxisStyleX() | 0x321);
    m_chart.setAxisStyleY(m_chart.getAxisStyleY() | 0x341);
  }
  CRect outer;
  GetWindowRect(&outer);
  // The size at opening becomes the smallest size that OnGetMinMaxInfo allows.
  m_minimum = CSize(outer.Width(), outer.Height());
  LayOut();
  // Needed once more here, since the record, the list and the chart were set up only after the
  // base class's initialisation.
  UpdateData(FALSE);
  return TRUE;
}

void HzGleichzeitigkeitDlg::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  auto* list = static_cast<CListBox*>(GetDlgItem(IDC_MODELS));
  const bool save = pDX->m_bSaveAndValidate != FALSE;
  // When loading, the derived parts are rebuilt first: formula, enabled state, chart, summaries
  // and list selection. The plain fields follow below in the code shared with saving.
  if (!save) {
    const bool user = m_data.model == CHzTwwGleichzeitigkeit::kUser;
    if (!m_compact) {
      SetDlgItemText(IDC_FORMULA, m_data.getFormelText());
      for (UINT id : kUserControls)
        if (CWnd* w = GetDlgItem(id)) w->EnableWindow(user);
      FillChart();
    }
    CString station;
    station.Format(L"%s:\n%.1f %s, %g %s, %.0f %s", TranslateModuleText(L"Warmwasserleistung").GetString(),
                   m_data.station.getFlow(), Unit(L"l/min").GetString(), m_data.station.hotTemperature,
                   Unit(L"\u00b0C").GetString(), m_data.station.getHeat(), Unit(L"W").GetString());
    SetDlgItemText(IDC_STATION_SUMMARY, station);
    // Read from the configuration on each load and not from m_data, so the summary follows a
    // change made in the buffer dialog. Without a configuration the defaults are shown.
    const CHzTwwBufferDaten buffer = GetHzKonfiguration() ? GetHzKonfiguration()->dhwBuffer : CHzTwwBufferDaten();
    CString stored;
    // The usage time is divided by 60 for minutes, so 600 shows as 10; eta is a fraction, so 0.9
    // shows as 90 %.
    stored.Format(L"%s: %.0f %s\n%s: %.0f %s", TranslateModuleText(L"Spitzenentnahmezeit").GetString(),
                  buffer.usageTime / 60.0, Unit(L"min").GetString(),
                  TranslateModuleText(L"Nutzbares Volumen").GetString(), buffer.eta * 100.0, Unit(L"%").GetString());
    SetDlgItemText(IDC_BUFFER_SUMMARY, stored);
    if (list) {
      // Stays at -1 if the model is not in the list, as with kUser in the compact layout. Nothing
      // is selected then, and saving keeps the stored model because GetCurSel is negative.
      int shown = -1;
      for (int i = 0; i < list->GetCount(); ++i)
        if (static_cast<int>(list->GetItemData(i)) == m_data.model) shown = i;
      list->SetCurSel(shown);
    }
  }
  // Taken into a copy first: a refused value leaves the whole record as it was.
  CHzTwwGleichzeitigkeit taken = m_data;
  // Loading works on m_data itself. When saving, a failed DDX or DDV check throws, so the
  // assignment to m_data further down is not reached.
  CHzTwwGleichzeitigkeit& d = save ? taken : m_data;
  if (save && list && list->GetCurSel() >= 0) d.model = static_cast<int>(list->GetItemData(list->GetCurSel()));
  DDX_Radio(pDX, IDC_PRIORITY, d.parallel);
  DDX_Check(pDX, IDC_ROUNDUP, d.roundUp);
  // The record holds a fraction and the field shows percent: 0.85 appears as 85 and is saved as
  // 0.85 again. Entries outside 1 to 100 are refused.
  double percent = d.coincidenceGeneratorBuffer * 100.0;
  DDX_Text(pDX, IDC_COINCIDENCE, percent);
  DDV_MinMaxDouble(pDX, percent, 1.0, 100.0);
  if (save) d.coincidenceGeneratorBuffer = percent * 0.01;
  int limit = HzSimultaneityChartLimit();
  if (!m_compact) {
    // Uses the model just taken from the list, so the ranges of a, b and c apply from the moment
    // the user-defined curve is chosen. With another model an a of 2.5 does not block the dialog;
    // with kUser it is refused.
    const bool user = d.model == CHzTwwGleichzeitigkeit::kUser;
    DDX_Text(pDX, IDC_NAME, d.name);
    DDX_Text(pDX, IDC_A, d.a);
    if (user) DDV_MinMaxDouble(pDX, d.a, 0.0, 2.0);
    DDX_Text(pDX, IDC_B, d.b);
    if (user) DDV_MinMaxDouble(pDX, d.b, -2.0, 0.0);
    DDX_Text(pDX, IDC_C, d.c);
    if (user) DDV_MinMaxDouble(pDX, d.c, -1.0, 1.0);
    DDX_Text(pDX, IDC_CHART_N, limit);
    DDV_MinMaxInt(pDX, limit, 10, 500);
  }
  if (!save) return;
  m_data = taken;
  // Written last, after all checks have passed. In the compact layout the value is the one read
  // above, unchanged.
  if (limit >= 10 && limit <= 500) HzSimultaneityChartLimit() = limit;
}

void HzGleichzeitigkeitDlg::FillChart() {
  // The first data exchange can come before the chart window exists.
  if (m_compact || !m_chart.GetSafeHwnd()) return;
  m_chart.purge();
  m_chart.setHeaderText(static_cast<CHART_WINDOW_POSITION>(3), TranslateModuleText(L"Gleichzeitigkeitsverlauf"));
  m_chart.setAxisFormatString(X_AXIS, L"%.0f");
  m_chart.setAxisFormatString(Y_AXIS, L"%.0f");
  m_chart.m_wndChart.setAxisText(X_AXIS, TranslateModuleText(L"N (Anzahl Wohnungen)"));
  CString yText;
  // Character 966 is the Greek small phi, and the doubled percent sign prints as one: the axis
  // reads "φ(N) in %".
  yText.Format(L"%c(N) in %%", static_cast<wchar_t>(966));
  m_chart.m_wndChart.setAxisText(Y_AXIS, yText);
  const int limit = HzSimultaneityChartLimit();
  const int chosen = m_data.model;
  // Draws whichever model m_data currently names, because getName and getFactor work on the
  // record. That is why the loop below changes m_data.model for a while.
  const auto addCurve = [&](COLORREF colour, int weight) {
    const int series = m_chart.addDataSeries(m_data.getName(), colour, weight, 0);
    for (int n = 1; n <= limit; ++n) {
      // One point for each whole number of apartments from 1 to the limit; a factor of 0.5 is
      // drawn at 50.
      CDataPoint point(static_cast<double>(n), 100.0 * m_data.getFactor(n));
      m_chart.addDataPoint(&point, series);
    }
  };
  for (int model = 0; model < CHzTwwGleichzeitigkeit::kModelCount; ++model) {
    if (model == chosen) continue;
    m_data.model = model;
    // Colours are in blue-green-red order, so 0x008000 is green and 0x0050FF below is orange.
    addCurve(0x008000, 2);
  }
  // The chosen curve last, so it stands out over the others.
  m_data.model = chosen;
  addCurve(0x0050FF, 3);
  m_chart.setAxisScale(X_AXIS, 0.0, limit);
  // Whole-number division: a limit of 50 gives 5, 14 gives 1. The lower bound of 10 checked in
  // DoDataExchange keeps the result from being 0.
  m_chart.setScaleStep(X_AXIS, 10, limit / 10);
  m_chart.setAxisScale(Y_AXIS, 0.0, 100.0);
  m_chart.setScaleStep(Y_AXIS, 10, 10);
  m_chart.Invalidate();
  m_chart.UpdateWindow();
}

void HzGleichzeitigkeitDlg::LayOut() {
  // Size messages also arrive while the window is being created, before there is a chart or a
  // button to move.
  if (m_compact || !m_chart.GetSafeHwnd()) return;
  CWnd* ok = GetDlgItem(IDOK);
  CWnd* cancel = GetDlgItem(IDCANCEL);
  CWnd* formula = GetDlgItem(IDC_FORMULA);
  if (!ok || !cancel || !formula) return;
  CRect client, button, okRect, text;
  GetClientRect(&client);
  // All rectangles are computed in screen coordinates, as GetWindowRect supplies them, and each is
  // converted back just before its move.
  ClientToScreen(&client);
  cancel->GetWindowRect(&button);
  ok->GetWindowRect(&okRect);
  formula->GetWindowRect(&text);
  // The buttons sit 10 pixels above the lower edge and the chart ends 10 above them: with the edge
  // at 800 and a button height of 23, top is 767 and the chart ends at 757.
  const int top = client.bottom - button.Height() - 10;
  CRect chart(client.left + 10, text.bottom + 20, client.right - 10, top - 10);
  ScreenToClient(&chart);
  m_chart.MoveWindow(&chart);
  CRect c(client.right - 10 - button.Width(), top, client.right - 10, top + button.Height());
  // OK is placed from Cancel's left edge, so Cancel's rectangle has to be computed first.
  CRect o(c.left - 10 - okRect.Width(), top, c.left - 10, top + okRect.Height());
  ScreenToClient(&c);
  ScreenToClient(&o);
  cancel->MoveWindow(&c);
  ok->MoveWindow(&o);
  cancel->Invalidate();
  ok->Invalidate();
}

void HzGleichzeitigkeitDlg::OnSize(UINT type, int cx, int cy) {
  CDialogExt::OnSize(type, cx, cy);
  LayOut();
}

void HzGleichzeitigkeitDlg::OnGetMinMaxInfo(MINMAXINFO* info) {
  CDialogExt::OnGetMinMaxInfo(info);
  // Windows asks for the limits before OnInitDialog has measured the window; the base class's
  // values stand until then.
  if (m_minimum.cx > 0) {
    info->ptMinTrackSize.x = m_minimum.cx;
    info->ptMinTrackSize.y = m_minimum.cy;
  }
}

void HzGleichzeitigkeitDlg::OnModelChosen() {
  // Saving first and then loading brings the formula, the chart and the enabled fields in line
  // with the new model. If a field is refused, m_data keeps the previous model.
  if (!UpdateData(TRUE)) return;
  UpdateData(FALSE);
}

// Reached by the mode and rounding buttons and whenever an edit field loses focus, so the chart
// follows typed values without a separate command.
void HzGleichzeitigkeitDlg::OnRefresh() { TakeAndShowAgain(*this); }

void HzGleichzeitigkeitDlg::OnStationData() {
  // Input must be taken first, because the final UpdateData(FALSE) overwrites the controls from
  // m_data.
  if (!UpdateData(TRUE)) return;
  HzWostGlobalSettingsDlg dialog(this);
  dialog.m_data = m_data;
  // The sub-dialog edits its own copy of the whole record, so cancelling it changes nothing here.
  if (dialog.DoModal() == IDOK) m_data = dialog.m_data;
  UpdateData(FALSE);
}

void HzGleichzeitigkeitDlg::OnBuffer() {
  // The buffer settings are the module's own: stored by their dialog at once.
  if (CHzKonfiguration* c = GetHzKonfiguration()) EditHzBufferSettings(this, c->dhwBuffer);
  // Refreshes the summary. Text typed before the click is not taken here; moving the focus to the
  // button has already triggered OnRefresh.
  UpdateData(FALSE);
}

void HzGleichzeitigkeitDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  // The configuration gets the record before write is called on it. Without a configuration, write
  // still runs and the dialog closes.
  if (CHzKonfiguration* c = GetHzKonfiguration()) c->dhwSimultaneity = m_data;
  m_data.write();
  EndDialog(IDOK);
}

namespace {
// The full layout, as the module command opens it.
class FullSimultaneityDlg : public HzGleichzeitigkeitDlg {
 public:
  // Fixes the layout argument, so the class can be built from a parent alone, like the other
  // dialogs run through RunHzSettingsDialog.
  explicit FullSimultaneityDlg(CWnd* parent) : HzGleichzeitigkeitDlg(parent, 0) {}
};
}  // namespace

void RunHzApartmentStation(CWnd* parent) {
  // For network kind 1 the command ends here without opening a dialog.
  if (GetHzNetKind() == 1) return;
  RunHzSettingsDialog<FullSimultaneityDlg>(parent, false);
}
