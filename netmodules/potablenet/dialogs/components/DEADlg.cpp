// The property dialog of a booster station.
#include "netmodel/DEADlg.h"

#include <cfloat>
#include <cmath>

#include <VexaroCharts/ChartCtrl.h>
#include <corebase/Units.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netcommon/UnitSettings.h>
#include <netframework/ChartSetup.h>
#include <netframework/UnitFactors.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/NetModule.h>
#include <netframework/NumericHelpers.h>
#include <netframework/model/BauteilDialog.h>

#include "ModuleText.h"
#include "netmodel/BauteilDialog.h"
#include "netmodel/PumpenKennlinien.h"
#include "netmodel/TwPumpe.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {
constexpr double kPumpEditLimit = 1e10;
constexpr COLORREF kChosen = RGB(255, 128, 0);
constexpr COLORREF kOperatingPoint = RGB(255, 0, 0);

}  // namespace

BEGIN_MESSAGE_MAP(CDEADlg, CDialogExt)
ON_BN_CLICKED(CDEADlg::IDC_FIX_CURVE, &CDEADlg::OnBnClickedKennlinieVorgeben)
ON_LBN_SELCHANGE(CDEADlg::IDC_CURVES, &CDEADlg::OnLbnSelchangeKennlinie)
ON_BN_CLICKED(CDEADlg::IDC_KATALOG, &CDEADlg::OnBnClickedKatalog)
ON_BN_CLICKED(CDEADlg::IDC_RESET, &CDEADlg::OnBnClickedZuruecksetzen)
ON_BN_CLICKED(CDEADlg::IDC_RENAME, &CDEADlg::OnRename)
ON_BN_CLICKED(CDEADlg::IDC_UNREGULATED, &CDEADlg::OnModeChanged)
ON_BN_CLICKED(CDEADlg::IDC_PRESET, &CDEADlg::OnModeChanged)
END_MESSAGE_MAP()

CDEADlg::CDEADlg(CWnd* parent) : CDialogExt(IDD, parent), m_chart(std::make_unique<CChartCtrl>()) {
  constexpr int w = 411;
  CDialogTemplate t(IDD, L"Druckerhöhungsanlage", w, 307);
  t.LText(IDC_NAME_LABEL, L"Bezeichnung", CRect(7, 9, 60, 19))
      .EditText(IDC_NAME, CRect(64, 7, 180, 19), WS_BORDER | WS_TABSTOP)
      .PushButton(IDC_RENAME, L"", CRect(184, 7, 200, 19))
      .GroupBox(IDC_STATIC, L"Ausgangsdruck", CRect(7, 24, 200, 72))
      .AutoRadioButton(IDC_UNREGULATED, L"Ungeregelt", CRect(14, 34, 90, 44), WS_GROUP | WS_TABSTOP)
      .AutoRadioButton(IDC_PRESET, L"Druckvorgabe", CRect(14, 46, 90, 56))
      .AutoRadioButton(IDC_HIDDEN, L"Versteckte Option", CRect(14, 58, 90, 68))
      .EditText(IDC_OUTLET, CRect(100, 46, 160, 58), WS_BORDER | WS_TABSTOP)
      .LText(IDC_OUTLET_UNIT, L"mbar", CRect(164, 48, 196, 58), SS_NOTIFY)
      .GroupBox(IDC_STATIC, L"Eingangsdruck", CRect(7, 76, 200, 100))
      .LText(IDC_STATIC, L"Mindestfließdruck", CRect(14, 86, 96, 96))
      .EditText(IDC_MIN_FLOW, CRect(100, 84, 160, 96), WS_BORDER | WS_TABSTOP)
      .LText(IDC_MIN_FLOW_UNIT, L"mbar", CRect(164, 86, 196, 96), SS_NOTIFY)
      .GroupBox(IDC_STATIC, L"Pumpenbetriebspunkt", CRect(7, 104, 200, 142))
      .LText(IDC_STATIC, L"Förderhöhe", CRect(14, 114, 96, 124))
      .EditText(IDC_HEAD, CRect(100, 112, 160, 124), WS_BORDER | ES_READONLY)
      .LText(IDC_HEAD_UNIT, L"m", CRect(164, 114, 196, 124), SS_NOTIFY)
      .LText(IDC_STATIC, L"Durchfluss", CRect(14, 128, 96, 138))
      .EditText(IDC_FLOW, CRect(100, 126, 160, 138), WS_BORDER | ES_READONLY)
      .LText(IDC_FLOW_UNIT, L"m³/h", CRect(164, 128, 196, 138), SS_NOTIFY)
      .GroupBox(IDC_MAKER_GROUP, L"Hersteller Druckerhöhungsanlage", CRect(7, 146, 200, 280))
      .PushButton(IDC_KATALOG, L"Katalog", CRect(14, 158, 80, 172))
      .PushButton(IDC_RESET, L"Zurücksetzen", CRect(84, 158, 150, 172))
      .AutoCheckBox(IDC_FIX_CURVE, L"Kennlinie vorgeben", CRect(14, 176, 120, 186))
      .ListBox(IDC_CURVES, CRect(14, 188, 194, 230), LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP)
      .LText(IDC_INFO, L"", CRect(14, 234, 194, 276))
      .LText(IDC_CHART_CAPTION, L"Pumpen- und Netzkennlinie", CRect(206, 9, w - 7, 19))
      .LText(IDC_CHART, L"", CRect(206, 22, w - 7, 270))
      .PushButton(IDC_PRINT, L"", CRect(w - 30, 272, w - 7, 284))
      .DefPushButton(IDOK, L"OK", CRect(w - 114, 288, w - 62, 302))
      .PushButton(IDCANCEL, L"Abbrechen", CRect(w - 58, 288, w - 7, 302));
  SetTemplate(t);
}

CDEADlg::~CDEADlg() = default;

bool CDEADlg::inSection() const { return component && component->getTeilstrecke(); }

BOOL CDEADlg::OnInitDialog() {
  CDialogExt::OnInitDialog();
  if (!component) {
    EndDialog(IDCANCEL);
    return TRUE;
  }
  DialogEx_OnInitDialog(this, 8009u << 16, GetModuleTranslationModule());
  SetWindowText(Translate(L"Technische Daten"));
  if (CWnd* hidden = GetDlgItem(IDC_HIDDEN)) hidden->ShowWindow(SW_HIDE);
  if (CWnd* print = GetDlgItem(IDC_PRINT)) print->ShowWindow(SW_HIDE);
  if (m_toolTips.Create(this)) {
    const struct {
      UINT id;
      const wchar_t* title;
      const wchar_t* text;
    } tips[] = {
        {IDC_UNREGULATED, L"Ausgangsdruck ungeregelt",
         L"Die Pumpe ist ausgeschaltet bzw. verhält sich passiv. Die Druckangabe ist der mindestens benötigte Druck im "
         L"geregelten Betrieb"},
        {IDC_PRESET, L"Voreingestellter Ausgangsdruck",
         L"Eingegebener Wert wird als Ausgangsdruck der Pumpe für Folgeberechnung angenommen"},
        {IDC_KATALOG, L"Hersteller-Pumpe vorgeben", L"Hersteller-Pumpe aus Pumpenkatalog hinzufügen"},
        {IDC_RESET, L"Hersteller-Pumpe entfernen",
         L"Mit dem Entfernen der Hersteller-Pumpe wird die neutrale Pumpe aktiviert"},
        {IDC_FIX_CURVE, L"Betriebspunkt", L"Betriebspunkt ermitteln lassen oder Kennlinie vorgeben"},
    };
    for (const auto& tip : tips)
      m_toolTips.AddWindowToolEx(tip.id, VXTOOLTIPINFOEX(Translate(tip.title), Translate(tip.text)));
  }
  SetupDiagramCtrl(this, GetDlgItem(IDC_CHART), m_chart.get(), CHART_TYPE_LINE, true);
  updateChart();
  updateKennlinienListe();
  // The chart's printout names the component's position; only inside a section can it be printed.
  const vxNetTeilstrecke* section = component->getTeilstrecke();
  if (section) m_printButton.attach(this, m_chart.get(), IDC_PRINT, 0);
  SetDiagramPositionText(DiagramPositionText(*component, section));
  updateControls();
  updatePumpenInfo();
  UpdateData(FALSE);
  return TRUE;
}

void CDEADlg::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  if (!pDX->m_bSaveAndValidate) {
    updateControls();
    CheckDlgButton(IDC_FIX_CURVE, setting.fixedCurve != -1 ? BST_CHECKED : BST_UNCHECKED);
    vxUnits::ddx(pDX, IDC_HEAD, head, usPumpenFoerderHoehe_m(), IDC_HEAD_UNIT, 0.0, kPumpEditLimit);
    double shownFlow = flow / units::kSecondsPerHour;
    vxUnits::ddx(pDX, IDC_FLOW, shownFlow, usVolumenStrom_m3h2(), IDC_FLOW_UNIT, 0.0, kPumpEditLimit);
  }
  // In mode 0 the edit shows the computed outlet pressure; a value typed there is not taken.
  if (mode == 1) {
    vxUnits::ddx(pDX, IDC_OUTLET, presetOutletPressure, usVersorgungsDruck_Pa(), IDC_OUTLET_UNIT, 0.0, kPumpEditLimit);
  } else {
    double shown = outletPressure;
    vxUnits::ddx(pDX, IDC_OUTLET, shown, usVersorgungsDruck_Pa(), IDC_OUTLET_UNIT, 0.0, kPumpEditLimit);
  }
  vxUnits::ddx(pDX, IDC_MIN_FLOW, minFlowPressure, usVersorgungsDruck_Pa(), IDC_MIN_FLOW_UNIT, 0.0, kPumpEditLimit);
  DDX_Radio(pDX, IDC_UNREGULATED, mode);
  DDX_Text(pDX, IDC_NAME, name);
}

void CDEADlg::updateControls() {
  const bool section = inSection();
  const bool pump = manager.hasPumpe();
  if (section) {
    EnableControls(*this, {IDC_CURVES, IDC_FIX_CURVE, IDC_RESET}, pump);
  } else {
    EnableControls(
        *this,
        {IDC_CURVES, IDC_FIX_CURVE, IDC_CHART_CAPTION, IDC_PRINT, IDC_CHART, IDC_RESET, IDC_INFO, IDC_MAKER_GROUP},
        false);
  }
  EnableControls(*this, {IDC_OUTLET, IDC_MIN_FLOW}, mode == 1);
  EnableControls(*this, {IDC_UNREGULATED, IDC_PRESET}, true);
  if (pump && section) {
    if (manager.getPumpe()->getStufen() <= 0) {
      setting.fixedCurve = -1;
      EnableControls(*this, IDC_FIX_CURVE, false);
    }
    EnableControls(*this, IDC_CURVES, setting.fixedCurve != -1);
  }
}

void CDEADlg::updateKennlinienListe() {
  auto* list = static_cast<CListBox*>(GetDlgItem(IDC_CURVES));
  if (!list) return;
  list->ResetContent();
  if (const vxPumpe* p = manager.getPumpe()) {
    const auto& curves = p->getKennlinien();
    for (size_t i = 0; i < curves.size(); ++i) list->SetItemData(list->AddString(curves[i].getName()), i);
    list->SetCurSel(setting.fixedCurve);
  }
  updatePumpenInfo();
  updateChart();
}

void CDEADlg::updatePumpenInfo() {
  CString text;
  if (const vxPumpe* p = manager.getPumpe()) {
    text = Translate(L"Hersteller:") + L" " + p->getHersteller() + L", " + Translate(L"Serie:") + L" " +
           p->getSerie().getName() + L", " + Translate(L"Typ:") + L" " + p->getName() + L"\n";
    if (!p->getBestellNr().IsEmpty()) text += Translate(L"Bestellnummer:") + L" " + p->getBestellNr();
    CString part;
    if (p->getDN() > 0) {
      part.Format(Translate(L"DN %d"), p->getDN());
      text += L", " + part;
    }
    if (p->getPN() > 0.0) {
      part.Format(L"PN %s", vxUnits::base2TargetString(p->getPN(), usDruck_bar()).GetString());
      text += L", " + part;
    }
    if (!p->getSpannung().IsEmpty()) text += L", " + p->getSpannung() + L" " + Translate(L"@Einheit@V");
    const CString degrees = vxUnits::getUnitLabel(usTemperatur_DegC());
    if (p->getTmin() > 0.0 && p->getTmax() > 0.0) {
      part.Format(L"%s %s ... %s %s", Translate(L"Temperatur").GetString(),
                  vxUnits::base2TargetString(p->getTmin(), usTemperatur_DegC()).GetString(),
                  vxUnits::base2TargetString(p->getTmax(), usTemperatur_DegC()).GetString(), degrees.GetString());
      text += L", " + part;
    }
    if (p->getTkurz() > 0.0) {
      part.Format(L"%s %s %s", Translate(L"kurzzeitig").GetString(),
                  vxUnits::base2TargetString(p->getTkurz(), usTemperatur_DegC()).GetString(), degrees.GetString());
      text += L", " + part;
    }
    if (!p->getRegelungTyp().IsEmpty()) text += L", " + p->getRegelungTyp();
  } else {
    CString line;
    line.Format(Translate(L"%s: H = %s %s, Q = %s%s"), Translate(L"Normalbetrieb").GetString(),
                vxUnits::base2TargetString(component ? component->head : 0.0, usPumpenFoerderHoehe_m()).GetString(),
                vxUnits::getUnitLabel(usPumpenFoerderHoehe_m()).GetString(),
                vxUnits::base2TargetString(component ? component->flow : 0.0, usVolumenStrom_m3h2()).GetString(),
                vxUnits::getUnitLabel(usVolumenStrom_m3h2()).GetString());
    text = Translate(L"Neutrale Druckerhöhungsanlage") + L"\n" + line;
  }
  CString outlet;
  outlet.Format(L"Ausgangsdruck: %s %s",
                vxUnits::base2TargetString(outletPressure, usVersorgungsDruck_Pa()).GetString(),
                vxUnits::getUnitLabel(usVersorgungsDruck_Pa()).GetString());
  text += L"\n" + outlet;
  SetDlgItemText(IDC_INFO, text);
}

void CDEADlg::updateChart() {
  CChartCtrl& c = *m_chart;
  c.purge();
  const CString flowLabel = vxUnits::getUnitLabel(usVolumenStrom_m3h2());
  const CString headLabel = vxUnits::getUnitLabel(usPumpenFoerderHoehe_m());
  CString axis;
  axis.Format(L"Q(%s)", flowLabel.GetString());
  c.m_wndChart.setAxisText(X_AXIS, axis);
  axis.Format(L"H(%s)", headLabel.GetString());
  c.m_wndChart.setAxisText(Y_AXIS, axis);
  c.setAxisFormatString(X_AXIS, L"%.2f");
  c.setAxisFormatString(Y_AXIS, L"%.2f");
  const double q = component ? component->flow * units::kSecondsPerHour : 0.0;
  const double h = component ? component->head : 0.0;
  if (const vxPumpe* p = manager.getPumpe()) {
    c.setHeaderText(CHART_WINDOW_CENTER, p->getName());
    PumpenKennlinien::DrawCurves(c, *p, setting.fixedCurve != -1 ? setting.fixedCurve : setting.computedStage,
                                 flowLabel, headLabel);
  } else {
    c.setHeaderText(CHART_WINDOW_CENTER, Translate(L"Neutrale Pumpe"));
    if (!inSection()) {
      c.refresh(TRUE);
      return;
    }
    const int line = c.addDataSeries(Translate(L"Kennlinie"), kChosen, 2, 0);
    const CDataPoint a(0.0, RoundToDecimals(h, 2), kChosen), b(q, RoundToDecimals(h, 2), kChosen);
    c.addDataPoint(&a, line);
    c.addDataPoint(&b, line);
  }
  const int mark = c.addDataSeries(Translate(L"@...der Netzkennlinie@Betriebspunkt"), kOperatingPoint, 1, 0);
  const CDataPoint bottom(q, 0.0, kOperatingPoint), top(q, h, kOperatingPoint);
  c.addDataPoint(&bottom, mark);
  c.addDataPoint(&top, mark);
  c.refresh(TRUE);
}

void CDEADlg::OnBnClickedKennlinieVorgeben() {
  auto* list = static_cast<CListBox*>(GetDlgItem(IDC_CURVES));
  if (IsDlgButtonChecked(IDC_FIX_CURVE) && list && list->GetCount() > 0) {
    setting.fixedCurve = 0;
    if (setting.mode != 0) setting.mode = 0;
  } else {
    setting.fixedCurve = -1;
  }
  if (list) list->SetCurSel(setting.fixedCurve);
  updatePumpenInfo();
  updateChart();
  UpdateData(FALSE);
}

void CDEADlg::OnLbnSelchangeKennlinie() {
  if (!UpdateData(TRUE)) return;
  auto* list = static_cast<CListBox*>(GetDlgItem(IDC_CURVES));
  if (list && list->GetCurSel() >= 0) setting.fixedCurve = list->GetCurSel();
  updatePumpenInfo();
  updateChart();
  UpdateData(FALSE);
}

void CDEADlg::OnBnClickedKatalog() {
  if (!UpdateData(TRUE)) return;
  vxPumpenManager* catalogue = vxPumpenManager::instance();
  if (catalogue) {
    catalogue->readAllPumpData(L"PMP_TW");
    if (const vxPumpe* chosen = catalogue->katalogauswahl(this, {operatingPoint, Netzpunkt{}})) manager.assign(*chosen);
  }
  vxPumpenManager::removeInstance();
  updateKennlinienListe();
  UpdateData(FALSE);
}

void CDEADlg::OnBnClickedZuruecksetzen() {
  if (!UpdateData(TRUE)) return;
  manager.removeAll();
  updateKennlinienListe();
  outletPressure = 0.0;
  updatePumpenInfo();
  updateChart();
  UpdateData(FALSE);
}

void CDEADlg::OnRename() {
  if (!UpdateData(TRUE) || !component) return;
  // On the working copy: the component keeps its name until OK.
  name = resetName = GetDerivedBauteilName(*component);
  nameReset = true;
  UpdateData(FALSE);
}

void CDEADlg::OnModeChanged() { RefreshDialogControls(*this); }

void CDEADlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  if (mode == 1) {
    if (minFlowPressure < 0.0) {
      CString text;
      text.Format(Translate(L"Versorgungsdruck kleiner 0 %s nicht zulässig !"),
                  vxUnits::getUnitLabel(usVersorgungsDruck_Pa()).GetString());
      ShowModuleMessageBox(text, MB_ICONINFORMATION);
      if (auto* edit = static_cast<CEdit*>(GetDlgItem(IDC_MIN_FLOW))) {
        GotoDlgCtrl(edit);
        edit->SetSel(0, -1);
      }
      return;
    }
    if (minFlowPressure > presetOutletPressure) {
      ShowModuleMessageBox(Translate(L"min. Fliessdruck größer als Ausgangsdruck. Das ist nicht zulässig !"),
                           MB_ICONINFORMATION);
      return;
    }
  }
  EndDialog(IDOK);
}
