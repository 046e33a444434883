// The circulation flow-path chart, its dialog and the balancing's progress window.
#include "dialogs/demand/ZirkWaitMessageBoxDlg.h"

#include <corebase/Units.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netcommon/UnitSettings.h>
#include <netframework/ChartSetup.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/NetModule.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "ModuleText.h"
#include "netmodel/ZirkFliesswegErgebnis.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxZirkAnlage.h"
#include "potablenet/PrintDiagramBtn.h"

namespace {

// Draws since the last reset, shared by the chart dialog and the progress window. At 0 the next
// draw sets the value axis anew, whatever scale the chart has.
int g_zirkDrawCounter = 0;

// How one kind of value is presented. The axis text has a %s for the unit's label, and the unit is
// a function so that each draw uses the setting in force at that moment.
struct ZdKind {
  const wchar_t* header;
  const wchar_t* axis;
  vxUnitSetting* (*unit)();
  const wchar_t* details;
  COLORREF colour;
  const wchar_t* format;
};

// Indexed by the kind, so the order must agree with the constants in ZdValue and with the radio
// buttons of ZdTemplate: mass flow, valve loss, total loss, kv.
const ZdKind kZdKinds[] = {
    {L"Fließweg-Massenstrom", L"m in %s", usMassenstrom_kgs, L"Übersicht über die Massenströme der Fließwege",
     RGB(255, 128, 0), L"%.2f"},
    {L"Druckverlust der Strangregulierventile", L"dpV in %s", usDruckVerlust_Pa,
     L"Übersicht über die Druckverluste der Strangregulierventile in den Fließwegen", RGB(128, 128, 0), L"%.2f"},
    {L"Gesamtdruckverlust", L"dp in %s", usDruckVerlust_Pa, L"Übersicht über die Gesamtdruckverluste der Fließwege",
     RGB(0, 128, 128), L"%.2f"},
    {L"kv-Werte der Strangregulierventile", L"kv in %s", usDurchflusskoeffizient_m3h,
     L"Übersicht über die kv-Werte der Strangregulierventile in den Fließwegen", RGB(255, 0, 0), L"%.3f"},
};

// Returns the value in base units; FillZirkDiagramm converts it to the unit of the same kind.
double ZdValue(const CZirkFliesswegErgebnis::Set& set, int kind) {
  switch (kind) {
    case kZirkVentildruckverlust: return set.valveLoss;
    case kZirkGesamtdruckverlust: return set.totalLoss;
    case kZirkStrangventilKv: return set.kv;
    default: return set.massFlow;
  }
}

CDialogTemplate ZdTemplate() {
  using D = CZirkdatenDlg;
  CDialogTemplate t(D::IDD, L"Fließwegdaten", 400, 250);
  // The four radio buttons form one group in the order of kZdKinds, so the index DDX_Radio
  // delivers is the kind itself.
  t.LText(D::IDC_CHART, L"", CRect(7, 7, 393, 205))
      .PushButton(D::IDC_PRINT, L"", CRect(373, 7, 393, 27))
      .AutoRadioButton(D::IDC_MASSENSTROM, L"Massenstrom", CRect(7, 212, 90, 222), WS_GROUP | WS_TABSTOP)
      .AutoRadioButton(D::IDC_VENTIL, L"Ventildruckverlust", CRect(95, 212, 185, 222))
      .AutoRadioButton(D::IDC_GESAMT, L"Gesamtdruckverlust", CRect(7, 226, 90, 236))
      .AutoRadioButton(D::IDC_KV, L"Strangregulierventil kv", CRect(95, 226, 200, 236))
      .DefPushButton(IDOK, L"OK", CRect(343, 229, 393, 243));
  return t;
}

CDialogTemplate ZwTemplate() {
  using D = CZirkWaitMessageBoxDlg;
  CDialogTemplate t(D::IDD, L"Massenströme ausbalancieren. Bitte Warten ...", 360, 220);
  // Chart and progress texts are placeholders: their rectangles are measured in OnInitDialog, and
  // start puts the real controls there.
  t.LText(D::IDC_CHART, L"", CRect(7, 7, 353, 170))
      .LText(D::IDC_PROGRESS, L"", CRect(7, 176, 353, 186))
      .LText(D::IDC_HINT, L"Unterbrechen? Escape-Taste drücken.", CRect(7, 192, 353, 202))
      .LText(D::IDC_STATUS, L"Status", CRect(7, 204, 353, 214));
  return t;
}

// Hands out the pointer by reference, so that getting, finding and destroying the window share one
// variable. It is null until the window has been created and again after its destruction.
CZirkWaitMessageBoxDlg*& ZwInstance() {
  static CZirkWaitMessageBoxDlg* instance = nullptr;
  return instance;
}

// Gives the control's place in the dialog's client coordinates, as MoveWindow and Create need them
// for a child; GetWindowRect alone yields screen coordinates.
CRect ZwChildRect(CWnd& dialog, UINT id) {
  CRect r;
  if (CWnd* child = dialog.GetDlgItem(id)) {
    child->GetWindowRect(&r);
    dialog.ScreenToClient(&r);
  }
  return r;
}

}  // namespace

int GetZirkDiagrammZaehler() { return g_zirkDrawCounter; }
void ResetZirkDiagrammZaehler() { g_zirkDrawCounter = 0; }

// Redraws the whole chart from the current results. Without an installation or a chart window it
// returns early and does not count as a draw, so the first real draw still sets the scale.
void FillZirkDiagramm(vxZirkAnlage* installation, CChartCtrl& chart, bool disinfection, int kind) {
  if (!installation || !chart.GetSafeHwnd()) return;
  const ZdKind& k = kZdKinds[std::clamp(kind, 0, 3)];
  chart.purge();
  chart.setHeaderText(CHART_WINDOW_CENTER, Translate(L"Fließwegdaten"));
  chart.setHeaderText(CHART_WINDOW_CENTER, Translate(k.header));
  vxUnitSetting* unit = k.unit();
  CString axis;
  axis.Format(Translate(k.axis), vxUnits::getUnitLabel(unit).GetString());
  chart.m_wndChart.setAxisText(Y_AXIS, axis);
  chart.m_wndChart.setAxisText(X_AXIS, Translate(L"Fließweg"));
  chart.setAxisFormatString(X_AXIS, L"%.0f");
  chart.setAxisFormatString(Y_AXIS, k.format);
  SetDiagramDetailsText(Translate(k.details));
  const int series = chart.addDataSeries(L"", k.colour, 1, 0);
  // Both start at 0, so the axis includes zero even when all values are positive.
  double smallest = 0.0, largest = 0.0;
  const vxNetFliesswegArray& paths = installation->getZirkFliesswege();
  for (INT_PTR i = 0; i < paths.GetSize(); ++i) {
    vxNetFliessweg* path = paths[i];
    const CZirkFliesswegErgebnis* results = path ? path->getZirkErgebnis() : nullptr;
    // Flow paths without results are left out. Since the x position is the path's number and not
    // the loop index, the other bars keep their places and a gap remains.
    if (!results || !path->isCalculated()) continue;
    double v = vxUnits::base2TargetVal(ZdValue(disinfection ? results->disinfection : results->normal, kind), unit);
    // An infinite or undefined result is drawn as 0, because it would otherwise spoil the range
    // computed for the axis.
    if (!std::isfinite(v)) v = 0.0;
    CString label;
    label.Format(L"Nr.%d", static_cast<int>(path->getNumber()));
    const CDataPoint point(static_cast<double>(path->getNumber()), v, k.colour, label);
    chart.addDataPoint(&point, series);
    smallest = std::min(smallest, v);
    largest = std::max(largest, v);
  }
  double low = 0.0, high = 0.0;
  chart.getAxisScale(Y_AXIS, low, high);
  // Later draws keep the scale while all values fit, so the bars can be compared from one progress
  // step to the next. On an axis from 0 to 110, a largest value of 105 changes nothing, while 120
  // sets 0 to 132.
  if (g_zirkDrawCounter == 0 || low > smallest || high < largest) {
    double step = 0.1;
    if (largest != 0.0 || smallest != 0.0) {
      // A tenth is added at the top so that the tallest bar does not touch the edge.
      chart.setAxisScale(Y_AXIS, smallest, largest * 1.1);
      // The step follows the spread to keep the number of marks readable: 250 gives 10, 50 gives
      // 1, and 8 stays at 0.1.
      const double spread = std::fabs(largest - smallest);
      if (spread > 100.0)
        step = 10.0;
      else if (spread > 10.0)
        step = 1.0;
    }
    chart.setScaleStep(Y_AXIS, 0.0, step);
  }
  ++g_zirkDrawCounter;
  chart.refresh(TRUE);
}

// Expects a control with the id 1015 in the dialog; both windows call this before their first
// draw, since FillZirkDiagramm needs an existing chart window.
void PlaceZirkChart(CWnd* dialog, CChartCtrl& chart) {
  if (!dialog) return;
  SetupDiagramCtrl(dialog, dialog->GetDlgItem(1015), &chart, CHART_TYPE_BAR, false, 1015);
  chart.setAxisStyleY((chart.getAxisStyleY() & ~DWORD(0x100)) | 0x200);
}

// ---- the dialog

BEGIN_MESSAGE_MAP(CZirkdatenDlg, CDialogExt)
ON_BN_CLICKED(CZirkdatenDlg::IDC_MASSENSTROM, &CZirkdatenDlg::OnKindChanged)
ON_BN_CLICKED(CZirkdatenDlg::IDC_VENTIL, &CZirkdatenDlg::OnKindChanged)
ON_BN_CLICKED(CZirkdatenDlg::IDC_GESAMT, &CZirkdatenDlg::OnKindChanged)
ON_BN_CLICKED(CZirkdatenDlg::IDC_KV, &CZirkdatenDlg::OnKindChanged)
END_MESSAGE_MAP()

CZirkdatenDlg::CZirkdatenDlg(CWnd* parent) : CDialogExt(IDD, parent) {
  SetTemplate(ZdTemplate());
  // The chart grows with the window; the radios and buttons keep to the bottom.
  EnableResizing(TRUE);
  SetAligning(IDC_CHART, 16);
  SetAligning(IDC_PRINT, 5);
  for (UINT id : {IDC_MASSENSTROM, IDC_VENTIL, IDC_GESAMT, IDC_KV}) SetAligning(id, 7);
  SetAligning(IDOK, 10);
}

CZirkdatenDlg::~CZirkdatenDlg() = default;

// Title, installation, disinfection flag and kind are read here, so the caller has to set them
// before the dialog opens.
BOOL CZirkdatenDlg::OnInitDialog() {
  DialogEx::OnInitDialog(this, 0, GetModuleTranslationModule());
  CDialogExt::OnInitDialog();
  SetWindowText(title);
  PlaceZirkChart(this, m_chart);
  // The counter may still hold draws of the progress window; without the reset this chart could
  // keep a scale that was not made for it.
  ResetZirkDiagrammZaehler();
  FillZirkDiagramm(installation, m_chart, disinfection, kind);
  m_print = std::make_unique<CPrintDiagramBtn>();
  m_print->attach(this, &m_chart, IDC_PRINT, 0);
  UpdateData(FALSE);
  return TRUE;
}

void CZirkdatenDlg::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  DDX_Radio(pDX, IDC_MASSENSTROM, kind);
}

// Kinds differ widely in size, so the scale is forced anew: on an axis left from a loss of 5000, a
// kv value of 2 would fit the range and yet be invisible.
void CZirkdatenDlg::OnKindChanged() {
  UpdateData(TRUE);
  ResetZirkDiagrammZaehler();
  FillZirkDiagramm(installation, m_chart, disinfection, kind);
  UpdateData(FALSE);
}

// ---- the progress window

CZirkWaitMessageBoxDlg::CZirkWaitMessageBoxDlg() : CDialogExt(IDD, nullptr) { SetTemplate(ZwTemplate()); }

// The window is destroyed here, while the chart and bar members still exist, rather than later in
// the base class destructor.
CZirkWaitMessageBoxDlg::~CZirkWaitMessageBoxDlg() {
  if (GetSafeHwnd()) DestroyWindow();
}

BOOL CZirkWaitMessageBoxDlg::OnInitDialog() {
  DialogEx::OnInitDialog(this, 0, GetModuleTranslationModule());
  CDialogExt::OnInitDialog();
  // The design sizes are remembered once, because start can run repeatedly and narrows the window
  // for some installations.
  GetWindowRect(&m_windowRect);
  m_chartRect = ZwChildRect(*this, IDC_CHART);
  m_barRect = ZwChildRect(*this, IDC_PROGRESS);
  m_hintRect = ZwChildRect(*this, IDC_HINT);
  // The bar takes the place of its placeholder, with the same id.
  if (CWnd* placeholder = GetDlgItem(IDC_PROGRESS)) placeholder->DestroyWindow();
  // No bar exists at this point; updateProgress checks for its window before moving it.
  updateProgress(0);
  return TRUE;
}

// Prepares the window for one balancing run: size, controls, title and a fresh chart, and only
// then shows it. It can be called again for the next run.
void CZirkWaitMessageBoxDlg::start(vxZirkAnlage* installation) {
  m_anlage = installation;
  CRect chartRect = m_chartRect, barRect = m_barRect, hintRect = m_hintRect;
  // Few flow paths need less room, so the window shrinks to 60 % of its design width, for example
  // from 500 to 300 pixels. No installation counts as few.
  if (!installation || installation->getZirkFliesswege().GetSize() <= kNarrowPaths) {
    MoveWindow(m_windowRect.left, m_windowRect.top, static_cast<int>(std::lround(m_windowRect.Width() * 0.6)),
               m_windowRect.Height());
    CRect client;
    GetClientRect(&client);
    // Only the local copies are shortened, to 10 pixels from the client edge; the remembered
    // rectangles stay intact for a wider run later.
    for (CRect* r : {&chartRect, &barRect, &hintRect}) r->right = client.right - 10;
  } else {
    // Undoes the narrowing a previous run may have left.
    MoveWindow(&m_windowRect);
  }
  if (CWnd* chartWnd = GetDlgItem(IDC_CHART)) chartWnd->MoveWindow(&chartRect);
  if (CWnd* hint = GetDlgItem(IDC_HINT)) hint->MoveWindow(&hintRect);
  // The bar is made anew on each run, at the width just worked out; creating it again without
  // destroying the old window is not allowed for the same object.
  if (m_bar.GetSafeHwnd()) m_bar.DestroyWindow();
  m_bar.Create(WS_CHILD | WS_VISIBLE | PBS_SMOOTH, barRect, this, IDC_PROGRESS);
  // Ten units per point of progress: a value of 45 sets position 450, and 100 fills the bar.
  m_bar.SetRange32(0, 1000);
  m_bar.SetStep(1);
  const int32_t calculationCase = GetCalculationCase();
  if (calculationCase == 1)
    SetWindowText(Translate(L"Massenströme ausbalancieren. Bitte Warten ..."));
  else if (calculationCase == 2 || calculationCase == 3)
    SetWindowText(Translate(L"Massenströme ausbalancieren (Desinfektion). Bitte Warten ..."));
  // The old chart goes before the new one is placed, so that the placement follows the size chosen
  // for this run.
  if (m_chart.GetSafeHwnd()) m_chart.DestroyWindow();
  PlaceZirkChart(this, m_chart);
  ResetZirkDiagrammZaehler();
  ShowWindow(SW_SHOW);
}

void CZirkWaitMessageBoxDlg::updateProgress(int value) {
  m_progress = value;
  const int32_t calculationCase = GetCalculationCase();
  // Outside the calculation cases 1 to 3 the value is remembered, but neither bar nor chart is
  // touched.
  if (calculationCase < 1 || calculationCase > 3) return;
  if (m_bar.GetSafeHwnd()) m_bar.SetPos(value * 10);
  FillZirkDiagramm(m_anlage, m_chart, calculationCase == 2, kZirkMassenstrom);
}

void CZirkWaitMessageBoxDlg::setStatus(const CString& text) { SetDlgItemText(IDC_STATUS, text); }

// Creates the window on first use, hidden, and returns the same one afterwards. The result is null
// when creation fails, and the next call tries again.
CZirkWaitMessageBoxDlg* GetZirkWaitDialog() {
  CZirkWaitMessageBoxDlg*& instance = ZwInstance();
  if (!instance) {
    auto window = std::make_unique<CZirkWaitMessageBoxDlg>();
    CADWrapper* cad = CadInterface::Get();
    if (!window->Create(CZirkWaitMessageBoxDlg::IDD, cad ? cad->getMainWindow() : nullptr)) return nullptr;
    window->ShowWindow(SW_HIDE);
    // Ownership passes from the local pointer to the shared one only after successful creation;
    // DestroyZirkWaitDialog ends it.
    instance = window.release();
  }
  return instance;
}

// Unlike GetZirkWaitDialog this never creates the window, so null means there is none at present.
CZirkWaitMessageBoxDlg* FindZirkWaitDialog() { return ZwInstance(); }

// Accepts null, as do the functions below that take the window, so a caller can pass on a failed
// creation without checking and the balancing runs without display.
void StartZirkWaitDialog(CZirkWaitMessageBoxDlg* window, vxZirkAnlage* installation) {
  if (window) window->start(installation);
}

void UpdateZirkWaitProgress(CZirkWaitMessageBoxDlg* window, int value) {
  if (window) window->updateProgress(value);
}

void SetZirkWaitStatus(CZirkWaitMessageBoxDlg* window, const CString& text) {
  if (window) window->setStatus(text);
}

// The window is only hidden and stays available for the next run.
void HideZirkWaitDialog(CZirkWaitMessageBoxDlg* window) {
  if (window && window->GetSafeHwnd()) window->ShowWindow(SW_HIDE);
}

// Pointers obtained earlier from GetZirkWaitDialog are invalid after this. Clearing the shared one
// lets a later call create a new window, and calling this with no window does nothing.
void DestroyZirkWaitDialog() {
  CZirkWaitMessageBoxDlg*& instance = ZwInstance();
  delete instance;
  instance = nullptr;
}
