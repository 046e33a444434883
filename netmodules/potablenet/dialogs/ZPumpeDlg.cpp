// The circulation pump's technical-data dialog.
#include "dialogs/ZPumpeDlg.h"

#include <afx/ui/controls.h>
#include <corebase/Interpolation.h>
#include <corebase/Units.h>
#include <netcommon/UnitSettings.h>
#include <netframework/ChartSetup.h>
#include <netframework/UnitFactors.h>
#include <netframework/NetModule.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "ModuleText.h"
#include "netmodel/BauteilDialog.h"
#include "netmodel/PumpenKennlinien.h"
#include "netmodel/TwPumpe.h"
#include "netmodel/TwStrangventil.h"
#include "netmodel/ZirkErgebnis.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "netmodel/vxZirkAnlage.h"
#include "potablenet/DialogFocus.h"
#include "potablenet/ModuleProfile.h"

namespace {
// Heads of the network points and set points are kept in Pa and flows in m³/s. Division by this
// factor gives metres, and multiplication by kSecondsPerHour gives m³/h, at the point where values
// are drawn.
constexpr double kZpPaPerMetre = TwPumpe::kPaProMeter;
constexpr double kZpMaxHead = 1000.0;  // m, an entered head
constexpr double kZpLimit = 1e10;
constexpr int kZpSteps = 40;
// Equals 0.1 m³/h; it keeps the flow axis from collapsing when a network curve has no slope to
// compute a range from.
constexpr double kZpStartQmax = 1.0 / 36000.0;  // m³/s
constexpr double kZpHeadMargin = 1.1;
constexpr COLORREF kZpChosen = RGB(255, 128, 0);
constexpr COLORREF kZpNetwork = RGB(0, 0, 255);
constexpr COLORREF kZpOperating = RGB(255, 0, 0);

void ZpPoint(CChartCtrl& chart, int series, double x, double y, COLORREF colour, const CString& label = CString()) {
  const CDataPoint point(x, y, colour, label);
  chart.addDataPoint(&point, series);
}

// The flow up to which a network curve is drawn for a head (Pa): 10 % above it.
double ZpQmax(const CZNetzpunkt& p, double head) {
  // Without a rise above h0 the root below would divide by zero or take a negative number, so the
  // fixed start range is used. Otherwise, with h0 = 0, h = 20000 and a head of 20000 Pa, the
  // result is √1.1 ≈ 1.049 times the operating flow. An h0 above zero comes on top of that head.
  if (p.h <= p.h0) return kZpStartQmax;
  return std::sqrt(head * kZpHeadMargin / (p.h - p.h0)) * p.q;
}

}  // namespace

double CZNetzpunkt::at(double flow) const {
  // A parabola through (0, h0) and the operating point (q, h). With h0 = 2000 and h = 10000, half
  // the operating flow gives 2000 + 8000 · 0.25 = 4000. A point without flow yields h0 for any
  // argument instead of a division by zero.
  const double ratio = q > 0.0 ? flow / q : 0.0;
  return h0 + (h - h0) * ratio * ratio;
}

// The slider has no entry here; its WM_HSCROLL is handled in WindowProc. Both head fields share
// one handler, because UpdateData decides from the current state which value is read.
BEGIN_MESSAGE_MAP(CZPumpeDlg, CDialogExt)
ON_BN_CLICKED(CZPumpeDlg::IDC_COMPUTE_HEAD, &CZPumpeDlg::OnRefresh)
ON_BN_CLICKED(CZPumpeDlg::IDC_CONSTANT, &CZPumpeDlg::OnRefresh)
ON_BN_CLICKED(CZPumpeDlg::IDC_PROPORTIONAL, &CZPumpeDlg::OnRefresh)
ON_BN_CLICKED(CZPumpeDlg::IDC_CONTROL_CURVE, &CZPumpeDlg::OnControlCurve)
ON_BN_CLICKED(CZPumpeDlg::IDC_FIX_CURVE, &CZPumpeDlg::OnFixCurve)
ON_LBN_SELCHANGE(CZPumpeDlg::IDC_CURVES, &CZPumpeDlg::OnCurveChosen)
ON_EN_KILLFOCUS(CZPumpeDlg::IDC_HEAD, &CZPumpeDlg::OnSetHeadEdit)
ON_EN_KILLFOCUS(CZPumpeDlg::IDC_SETHEAD, &CZPumpeDlg::OnSetHeadEdit)
ON_BN_CLICKED(CZPumpeDlg::IDC_KATALOG, &CZPumpeDlg::OnKatalog)
ON_BN_CLICKED(CZPumpeDlg::IDC_RESET, &CZPumpeDlg::OnRemove)
ON_BN_CLICKED(CZPumpeDlg::IDC_RENAME, &CZPumpeDlg::OnRename)
ON_EN_KILLFOCUS(CZPumpeDlg::IDC_NAME, &CZPumpeDlg::OnNameKillFocus)
END_MESSAGE_MAP()

CZPumpeDlg::CZPumpeDlg(CWnd* parent) : CDialogExt(IDD, parent), m_chart(std::make_unique<CChartCtrl>()) {
  constexpr int w = 470;
  // The template is built in code, in dialog units. The empty text control IDC_CHART merely
  // reserves the rectangle that SetupDiagramCtrl uses for the chart. WS_GROUP on the
  // constant-pressure button opens the radio group from which DDX_Radio counts, so the two radio
  // buttons must stay adjacent and in this order.
  CDialogTemplate t(IDD, L"Zirkulationspumpe", w, 330);
  t.LText(IDC_NAME_LABEL, L"Bezeichnung", CRect(7, 9, 60, 19))
      .EditText(IDC_NAME, CRect(62, 7, 180, 19), WS_BORDER | WS_TABSTOP)
      .PushButton(IDC_RENAME, L"", CRect(184, 7, 200, 19))
      .GroupBox(IDC_STATIC, L"Neutrale Zirkulationspumpe", CRect(7, 24, 200, 84))
      .AutoCheckBox(IDC_COMPUTE_HEAD, L"Förderhöhe berechnen", CRect(14, 36, 150, 46))
      .LText(IDC_HEAD_LABEL, L"Förderhöhe", CRect(14, 52, 96, 62))
      .EditText(IDC_HEAD, CRect(100, 50, 160, 62), WS_BORDER | WS_TABSTOP)
      .LText(IDC_HEAD_UNIT, L"m", CRect(164, 52, 196, 62), SS_NOTIFY)
      .LText(IDC_FLOW_LABEL, L"Durchfluss", CRect(14, 68, 96, 78))
      .EditText(IDC_FLOW, CRect(100, 66, 160, 78), WS_BORDER | ES_READONLY)
      .LText(IDC_FLOW_UNIT, L"m³/h", CRect(164, 68, 196, 78), SS_NOTIFY)
      .GroupBox(IDC_STATIC, L"Hersteller Zirkulationspumpe", CRect(7, 88, 200, 300))
      .PushButton(IDC_KATALOG, L"Katalog", CRect(14, 100, 80, 114))
      .PushButton(IDC_RESET, L"Zurücksetzen", CRect(84, 100, 150, 114))
      .AutoCheckBox(IDC_CONTROL_CURVE, L"Regelkennlinie vorgeben", CRect(14, 118, 150, 128))
      .Slider(IDC_SLIDER, CRect(14, 130, 194, 142))
      .AutoRadioButton(IDC_CONSTANT, L"Konstantdruckregelung", CRect(14, 145, 194, 155), WS_GROUP)
      .AutoRadioButton(IDC_PROPORTIONAL, L"Proportionaldruckregelung", CRect(14, 156, 194, 166))
      .LText(IDC_SETHEAD_LABEL, L"Förderhöhe", CRect(14, 171, 96, 181))
      .EditText(IDC_SETHEAD, CRect(100, 169, 160, 181), WS_BORDER | WS_TABSTOP)
      .LText(IDC_SETHEAD_UNIT, L"m", CRect(164, 171, 196, 181))
      .AutoCheckBox(IDC_FIX_CURVE, L"Kennlinie vorgeben", CRect(14, 184, 120, 194))
      .ListBox(IDC_CURVES, CRect(14, 196, 194, 220), LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP)
      .LText(IDC_INFO, L"", CRect(14, 224, 194, 280))
      .EditText(IDC_HINT, CRect(14, 282, 194, 298), ES_MULTILINE | ES_READONLY)
      .LText(IDC_STATIC, L"Pumpen- und Netzkennlinie", CRect(206, 9, w - 7, 19))
      .LText(IDC_CHART, L"", CRect(206, 22, w - 7, 290))
      .PushButton(IDC_PRINT, L"", CRect(w - 30, 292, w - 7, 304))
      .DefPushButton(IDOK, L"OK", CRect(w - 114, 310, w - 62, 324))
      .PushButton(IDCANCEL, L"Abbrechen", CRect(w - 58, 310, w - 7, 324));
  SetTemplate(t);
}

CZPumpeDlg::~CZPumpeDlg() = default;

int CZPumpeDlg::sliderPosition(double setHead) const {
  const vxPumpe* p = manager.getPumpe();
  // A pump without a usable range has no scale to place the head on; this also prevents a division
  // by zero.
  if (!p || p->getSollwertMax() <= p->getSollwertMin()) return 0;
  const double lo = p->getSollwertMin(), hi = p->getSollwertMax();
  // The set head comes in Pa and the pump's limits are a hundredth of that scale. With limits 100
  // and 500, 30000 Pa becomes 300 and lands at (300 − 100) · 100 / 400 = 50. The result is not
  // clamped here, so a head outside the limits gives a position outside 0 to 100.
  return static_cast<int>(std::lround((setHead * 0.01 - lo) * 100.0 / (hi - lo)));
}

BOOL CZPumpeDlg::OnInitDialog() {
  DialogEx_OnInitDialog(this, IDD << 16, GetModuleTranslationModule());
  CDialogExt::OnInitDialog();
  SetWindowText(Translate(L"Technische Daten"));
  if (m_toolTips.Create(this)) {
    const struct {
      UINT id;
      const wchar_t* title;
      const wchar_t* text;
    } tips[] = {
        {IDC_KATALOG, L"Hersteller-Pumpe vorgeben", L"Hersteller-Pumpe aus Pumpenkatalog hinzufügen"},
        {IDC_RESET, L"Hersteller-Pumpe entfernen",
         L"Mit dem Entfernen der Hersteller-Pumpe wird die neutrale Pumpe aktiviert"},
        {IDC_COMPUTE_HEAD, L"Betriebspunkt", L"Betriebspunkt ermitteln lassen oder Kennlinie vorgeben"},
        {IDC_CONTROL_CURVE, L"Betriebspunkt", L"Betriebspunkt ermitteln lassen oder Kennlinie vorgeben"},
        {IDC_FIX_CURVE, L"Betriebspunkt", L"Betriebspunkt ermitteln lassen oder Kennlinie vorgeben"},
    };
    for (const auto& tip : tips)
      m_toolTips.AddWindowToolEx(tip.id, VXTOOLTIPINFOEX(Translate(tip.title), Translate(tip.text)));
  }
  auto* slider = static_cast<CSliderCtrl*>(GetDlgItem(IDC_SLIDER));
  slider->SetRange(0, 100);
  slider->SetTicFreq(1);
  // Mode 1 means the user prescribes the control curve; in the other mode the slider starts at the
  // computed set point.
  double setHead = setting.mode == 1 ? setting.userSetpoint : setting.computedSetpoint;
  if (const vxPumpe* p = manager.getPumpe()) {
    setHead =
        std::clamp(setHead, p->getSollwertMin() * 100.0, std::max(p->getSollwertMin(), p->getSollwertMax()) * 100.0);
    // The slider must stand at the set head before fillCurveList runs, because that calls
    // updateInfo, which reads the set point back from the slider.
    slider->SetPos(sliderPosition(setHead));
    if (setting.mode == 1) setting.userSetpoint = setHead;
  } else {
    slider->SetPos(0);
  }
  // The chart gets its window here. It must come before fillCurveList, as updateChart returns at
  // once while the chart has no window.
  SetupDiagramCtrl(this, GetDlgItem(IDC_CHART), m_chart.get(), CHART_TYPE_LINE, true);
  fillCurveList();
  m_printButton.attach(this, m_chart.get(), IDC_PRINT, 0);
  if (component) {
    const vxNetTeilstrecke* section = component->getTeilstrecke();
    // A component that does not know its section is looked up in the net container; the section
    // may still be null afterwards.
    if (!section && GetNetContainer()) section = GetNetContainer()->findTeilstreckeOf(component);
    SetDiagramPositionText(DiagramPositionText(*component, section));
  }
  updateControls();
  updateInfo();
  UpdateData(FALSE);
  return TRUE;
}

void CZPumpeDlg::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  const bool save = pDX->m_bSaveAndValidate;
  DDX_Text(pDX, IDC_NAME, name);
  // The check box is exchanged first because it decides which variable the head field is bound to.
  // On saving with the box ticked, the field is ignored and enteredHead keeps its value. When the
  // box has just been cleared, the computed head still shown in the field is read as the entered
  // one.
  DDX_Check(pDX, IDC_COMPUTE_HEAD, computeHead);
  if (computeHead) {
    if (!save) vxUnits::ddx(pDX, IDC_HEAD, computedHead, usPumpenFoerderHoehe_m(), IDC_HEAD_UNIT, 0.0, kZpLimit);
  } else {
    vxUnits::ddx(pDX, IDC_HEAD, enteredHead, usPumpenFoerderHoehe_m(), IDC_HEAD_UNIT, 0.0, kZpMaxHead);
  }
  if (!save) {
    // The flow is display only. The exchange works on a copy and is skipped on saving, so the
    // read-only field cannot change the member.
    double shown = flow;
    vxUnits::ddx(pDX, IDC_FLOW, shown, usVolumenStrom_m3h2(), IDC_FLOW_UNIT, 0.0, kZpLimit);
  }
  const vxPumpe* p = manager.getPumpe();
  // The local value just shows the mode. On saving, the box is read into it and dropped; the mode
  // itself changes in OnControlCurve and in the updates of the controls.
  int control = setting.mode == 1 ? 1 : 0;
  DDX_Check(pDX, IDC_CONTROL_CURVE, control);
  // 0 is constant and 1 proportional pressure control, matching the order of the radio buttons.
  // Other stored values are shown as constant.
  int selector = setting.curveSelector == 1 ? 1 : 0;
  DDX_Radio(pDX, IDC_CONSTANT, selector);
  if (save) setting.curveSelector = selector;
  if (!save) CheckDlgButton(IDC_FIX_CURVE, setting.fixedCurve != -1 ? BST_CHECKED : BST_UNCHECKED);
  // The set head is read just when it is the user's to give and a pump exists. An empty field is
  // passed over, so it raises no number error and leaves typedSetHead as it was.
  if (save && setting.mode == 1 && p) {
    CString text;
    GetDlgItemText(IDC_SETHEAD, text);
    text.Trim();
    if (!text.IsEmpty()) {
      double typed = 0.0;
      DDX_Text(pDX, IDC_SETHEAD, typed);
      // The limits divided by 100 serve as metres, widened by 0.2 at both ends: 100 and 500 accept
      // 0.8 to 5.2. A value outside makes UpdateData return FALSE, upon which the handlers stop
      // before changing anything else.
      const double lo = p->getSollwertMin() / 100.0 - 0.2, hi = p->getSollwertMax() / 100.0 + 0.2;
      DDV_MinMaxDouble(pDX, typed, lo, hi);
      // The typed value is parked here and becomes the set point in updateInfo, once
      // takeTypedSetHead is raised.
      typedSetHead = typed;
    }
  }
  SetDlgItemText(IDC_SETHEAD_UNIT, vxUnits::getUnitLabel(usPumpenFoerderHoehe_m()));
}

// Besides enabling controls, this brings the setting into line with what the pump can do: it may
// change mode, curveSelector and fixedCurve. Code that depends on those values should run after it
// when the pump or the mode has changed.
void CZPumpeDlg::updateControls() {
  const vxPumpe* p = manager.getPumpe();
  const std::initializer_list<UINT> neutral = {IDC_COMPUTE_HEAD, IDC_HEAD,       IDC_HEAD_UNIT, IDC_FLOW,
                                               IDC_FLOW_UNIT,    IDC_HEAD_LABEL, IDC_FLOW_LABEL};
  const std::initializer_list<UINT> maker = {IDC_RESET,  IDC_CONTROL_CURVE, IDC_CONSTANT, IDC_PROPORTIONAL,
                                             IDC_SLIDER, IDC_FIX_CURVE,     IDC_CURVES};
  if (!p) {
    EnableControls(*this, neutral, true);
    // The field stays enabled but cannot be edited while the head is computed.
    SetControlReadOnly(*this, IDC_HEAD, computeHead != FALSE);
    SetControlReadOnly(*this, IDC_FLOW, true);
    EnableControls(*this, {IDC_SETHEAD, IDC_SETHEAD_UNIT}, false);
    EnableControls(*this, maker, false);
    return;
  }
  EnableControls(*this, neutral, false);
  EnableControls(*this, maker, true);
  const int kind = p->getRegelungsart();
  // A pump of kind 0 has no control curve, so a mode left over from another pump is taken back.
  if (kind == 0) setting.mode = 0;
  EnableControls(*this, IDC_CONTROL_CURVE, kind > 0);
  EnableControls(*this, {IDC_SETHEAD, IDC_SETHEAD_UNIT}, setting.mode == 1);
  if (setting.mode == 1) {
    // Kind 1 knows constant pressure alone and kind 2 proportional pressure alone, so the selector
    // is forced to match. Kind 3 offers both and keeps the user's choice.
    if (kind == 1) setting.curveSelector = 0;
    if (kind == 2) setting.curveSelector = 1;
    EnableControls(*this, IDC_CONSTANT, kind == 1 || kind == 3);
    EnableControls(*this, IDC_PROPORTIONAL, kind == 2 || kind == 3);
    EnableControls(*this, IDC_SLIDER, kind >= 1 && kind <= 3);
  } else {
    EnableControls(*this, {IDC_CONSTANT, IDC_PROPORTIONAL, IDC_SLIDER}, false);
  }
  // A fixed curve index makes no sense without curves; −1 stands for no fixed curve.
  if (p->getKennlinien().empty()) setting.fixedCurve = -1;
  // Choosing a fixed curve applies to pumps without control. For a controlled pump the check box
  // and the list are hidden altogether.
  for (UINT id : {IDC_FIX_CURVE, IDC_CURVES})
    if (CWnd* c = GetDlgItem(id)) c->ShowWindow(kind > 0 ? SW_HIDE : SW_SHOW);
  if (kind <= 0) {
    EnableControls(*this, IDC_FIX_CURVE, !p->getKennlinien().empty());
    EnableControls(*this, IDC_CURVES, setting.fixedCurve >= 0);
  }
  CheckDlgButton(IDC_FIX_CURVE, setting.fixedCurve >= 0 ? BST_CHECKED : BST_UNCHECKED);
}

void CZPumpeDlg::fillCurveList() {
  if (auto* list = static_cast<CListBox*>(GetDlgItem(IDC_CURVES))) {
    list->ResetContent();
    if (const vxPumpe* p = manager.getPumpe()) {
      const auto& curves = p->getKennlinien();
      // The item data keep the index within the pump's curves.
      for (size_t i = 0; i < curves.size(); ++i) list->SetItemData(list->AddString(curves[i].getName()), i);
    }
    // With −1 the list box drops its selection, which fits the meaning of fixedCurve.
    list->SetCurSel(setting.fixedCurve);
  }
  updateInfo();
  updateChart();
  UpdateData(FALSE);
}

bool CZPumpeDlg::thermostaticValvesInInstallation() const {
  const vxNetContainer* net = GetNetContainer();
  vxZirkAnlage* installation = net ? net->getCurrentZirkAnlage() : nullptr;
  if (!installation) return false;
  const vxNetBauteilArray& valves = installation->getStrangventile();
  // One thermostatic valve is enough. Entries that are not a TwStrangventil are skipped by the
  // cast, and without a current installation the answer is no.
  for (INT_PTR i = 0; i < valves.GetSize(); ++i)
    if (const auto* v = dynamic_cast<const TwStrangventil*>(valves[i]); v && v->isThermostatisch()) return true;
  return false;
}

// Writes the texts and also settles the user's set point, from the typed head or from the slider.
// It therefore has to run before updateChart, which draws the control curve for that set point.
void CZPumpeDlg::updateInfo() {
  vxUnitSetting* headUnit = usPumpenFoerderHoehe_m();
  vxUnitSetting* flowUnit = usVolumenStrom_m3h2();
  CString text;
  if (const vxPumpe* p = manager.getPumpe()) {
    text = Translate(L"Hersteller:\t") + p->getHersteller() + L"\n";
    text += Translate(L"Serie:\t\t") + p->getSerie().getName() + L"\n";
    text += Translate(L"Typ:\t\t") + p->getName() + L"\n";
    if (!p->getBestellNr().IsEmpty()) text += Translate(L"Bestellnummer:\t") + p->getBestellNr() + L"\n";
    // The catalogue gives the connection by its DN.
    bool connectionLine = false;
    if (p->getDN() > 0) {
      CString shown;
      shown.Format(Translate(L"DN %d"), p->getDN());
      text += Translate(L"Anschluss:\t") + shown;
      connectionLine = true;
    }
    if (p->getPN() > 0.0) {
      text += L", " + Translate(L"@Pressure Nominal@PN") + L" " + vxUnits::base2TargetString(p->getPN(), usDruck_bar());
      connectionLine = true;
    }
    if (connectionLine) text += L"\n";
    if (!p->getSpannung().IsEmpty()) {
      CString line;
      line.Format(Translate(L"Spannung:\t%s V"), p->getSpannung().GetString());
      text += line + L"\n";
    }
    const CString degrees = vxUnits::getUnitLabel(usTemperatur_DegC());
    // The range appears when both temperatures are above zero; the short-term limit is added to it
    // and is not shown by itself.
    if (p->getTmin() > 0.0 && p->getTmax() > 0.0) {
      CString line;
      line.Format(L"%.0f ... %.0f%s", p->getTmin(), p->getTmax(), degrees.GetString());
      text += Translate(L"Temperatur:\t") + line;
      if (p->getTkurz() > 0.0) {
        line.Format(L" %.0f %s", p->getTkurz(), degrees.GetString());
        text += L", " + Translate(L"kurzzeitig") + line;
      }
      text += L"\n";
    }
    CString line;
    line.Format(Translate(L"@... der Pumpe@Regelungsart:\t%s"), p->getRegelungTyp().GetString());
    text += line;
  } else {
    // The network points hold Pa and m³/s; the head is turned into metres first, as the unit
    // conversion starts from there.
    const auto pointLine = [&](const wchar_t* caption, const CZNetzpunkt& point) {
      CString line;
      line.Format(L"%s: H = %.2f %s, Q = %.2f %s", Translate(caption).GetString(),
                  vxUnits::base2TargetVal(point.h / kZpPaPerMetre, headUnit),
                  vxUnits::getUnitLabel(headUnit).GetString(), vxUnits::base2TargetVal(point.q, flowUnit),
                  vxUnits::getUnitLabel(flowUnit).GetString());
      return line;
    };
    text = Translate(L"Neutrale Zirkulationspumpe") + L"\n" + pointLine(L"Normalbetrieb", normalPoint);
    if (GetModuleProfile().thermalDisinfection) text += L"\n" + pointLine(L"Desinfektionsbetrieb", disinfectionPoint);
  }
  if (thermostaticValvesInInstallation())
    text += L"\n\n" + Translate(
                          L"Hinweis: Bei Einsatz von thermostatischen Strangregulierventilen, ist die "
                          L"Netzkennlinie nur als Näherung zu betrachten.");
  SetDlgItemText(IDC_INFO, text);
  SetDlgItemText(
      IDC_HINT, hint ? Translate(L"Hinweis: Bitte das Netz neu erfassen\num eine Einstellung der Pumpe zu ermöglichen!")
                     : CString());
  if (const vxPumpe* p = manager.getPumpe()) {
    auto* slider = static_cast<CSliderCtrl*>(GetDlgItem(IDC_SLIDER));
    const double lo = p->getSollwertMin(), hi = p->getSollwertMax();
    // A typed head wins once: it becomes the set point, the slider follows, and the flag is
    // cleared. Later calls take the slider as the source again.
    if (takeTypedSetHead && typedSetHead > 0.0) {
      setting.userSetpoint = typedSetHead * kZpPaPerMetre;
      if (slider) slider->SetPos(sliderPosition(setting.userSetpoint));
      takeTypedSetHead = false;
    } else if (slider) {
      // The inverse of sliderPosition. Limits 100 and 500 with position 50 give 400 · 50 / 100 ·
      // 100 + 10000 = 30000 Pa. One slider step is one percent of the range, here 400 Pa.
      setting.userSetpoint = (hi - lo) * slider->GetPos() / 100.0 * 100.0 + lo * 100.0;
    }
    CString shown;
    shown.Format(L"%.2f", (setting.mode == 1 ? setting.userSetpoint : setting.computedSetpoint) / kZpPaPerMetre);
    // Writing the effective value back keeps the field and the slider together; the next
    // UpdateData then reads this number, rounded to two decimals.
    SetDlgItemText(IDC_SETHEAD, shown);
  }
}

double CZPumpeDlg::networkQmax(double highest) const {
  double qMax = ZpQmax(normalPoint, highest);
  // Both network curves share one flow range, so the wider one decides; disinfection counts just
  // where the profile has it.
  if (GetModuleProfile().thermalDisinfection) qMax = std::max(qMax, ZpQmax(disinfectionPoint, highest));
  return qMax;
}

void CZPumpeDlg::updateChart() {
  CChartCtrl& c = *m_chart;
  if (!c.GetSafeHwnd()) return;
  c.purge();
  vxUnitSetting* flowUnit = usVolumenStrom_m3h2();
  vxUnitSetting* headUnit = usPumpenFoerderHoehe_m();
  const CString flowLabel = vxUnits::getUnitLabel(flowUnit), headLabel = vxUnits::getUnitLabel(headUnit);
  CString axis;
  axis.Format(Translate(L"Q(%s)"), flowLabel.GetString());
  c.m_wndChart.setAxisText(X_AXIS, axis);
  axis.Format(Translate(L"H(%s)"), headLabel.GetString());
  c.m_wndChart.setAxisText(Y_AXIS, axis);
  c.m_wndChart.setUnitSetting(flowUnit, headUnit);
  c.setAxisFormatString(X_AXIS, L"%.2f");
  c.setAxisFormatString(Y_AXIS, L"%.2f");
  double highest = 0.0;  // Pa
  if (const vxPumpe* p = manager.getPumpe()) {
    c.setHeaderText(CHART_WINDOW_CENTER, p->getName());
    // A fixed curve takes precedence over the computed stage. If both are negative no curve is
    // marked, and the control curve is drawn below instead.
    const int marked = setting.fixedCurve >= 0 ? setting.fixedCurve : setting.computedStage;
    // A pump with a characteristic field on its control curve draws the curves of its mode only.
    const bool field = p->isHerstMitKennlinienFeld() && p->getRegelungsart() == 3 && setting.mode == 1;
    // The highest head, in Pa, comes back from drawing the pump curves and later sets how far the
    // network curves run. The callback is true for curves 0 and 1 under constant and 2 and 3 under
    // proportional control, and false for any pump that is not a field pump in mode 1.
    highest = PumpenKennlinien::DrawCurves(c, *p, marked, flowLabel, headLabel, [&](int i) {
      return field && ((setting.curveSelector == 0 && i < 2) || (setting.curveSelector == 1 && (i == 2 || i == 3)));
    });
    if (marked < 0) {
      // The control curve; a pump with a characteristic field gives a lower and an upper one.
      CLinearInterpolation a, b;
      const double setHead = setting.mode == 1 ? setting.userSetpoint : setting.computedSetpoint;
      if (p->getRegelkennlinie(setHead, setting.curveSelector, a, b, 0)) {
        const int series = c.addDataSeries(Translate(L"Regelkennlinie"), kZpChosen, 2, 0);
        // For a pump without a characteristic field the first curve is the one to draw; the choice
        // below applies to field pumps.
        const CLinearInterpolation* points = &a;
        if (p->isHerstMitKennlinienFeld()) {
          const auto endsBelow = [&](const CLinearInterpolation& f) {
            return f.IsEmpty() || f.GetYAt(f.getSize() - 1) < setting.userSetpoint;
          };
          const auto endsAbove = [&](const CLinearInterpolation& f) {
            return f.IsEmpty() || f.GetYAt(f.getSize() - 1) > setting.userSetpoint;
          };
          // The last points are compared with the set point, and an empty curve passes either
          // test. With 30000 Pa, ends at 25000 and 28000 draw a, and ends at 32000 and 35000 draw
          // b. If the ends lie on both sides, as with 28000 and 32000, neither is drawn.
          if (!a.IsEmpty() && endsBelow(a) && endsBelow(b))
            points = &a;
          else if (!b.IsEmpty() && endsAbove(a) && endsAbove(b))
            points = &b;
          else
            points = nullptr;
        }
        for (int i = 0; points && i < points->getSize(); ++i)
          ZpPoint(c, series, points->GetX(i) * units::kSecondsPerHour, points->GetYAt(i) / kZpPaPerMetre, kZpChosen);
      }
    }
  } else {
    c.setHeaderText(CHART_WINDOW_CENTER, Translate(L"Neutrale Pumpe"));
    const double h = neutralHead();
    // The larger of the pump head and the network's operating head is used, so that the range
    // reaches the operating point even when the entered head is low.
    highest = std::max(h * kZpPaPerMetre, normalPoint.h);
    const double qMax = networkQmax(highest);
    const int line = c.addDataSeries(Translate(L"Kennlinie"), kZpChosen, 2, 0);
    // The neutral pump delivers the same head at any flow, so two points are enough for its
    // horizontal line.
    ZpPoint(c, line, 0.0, h, kZpChosen);
    ZpPoint(c, line, qMax * units::kSecondsPerHour, h, kZpChosen);
  }
  const double qMax = networkQmax(highest);
  // Draws one network curve and the vertical mark of its operating point. Both calls use the same
  // qMax, so the curves end at the same flow.
  const auto network = [&](const CZNetzpunkt& point, bool named) {
    const int curve = c.addDataSeries(point.name, kZpNetwork, 1, 0);
    const double step = qMax / kZpSteps;
    for (int s = 0; s <= kZpSteps; ++s) {
      const double q = s * step;
      // The small tolerance lets the last of the 41 points through when s · step comes out
      // slightly above qMax by rounding.
      if (q > qMax + 1e-10) break;
      const double h = point.at(q);
      CString label;
      label.Format(Translate(L"Q = %s %s, H = %s %s"), vxUnits::base2TargetString(q, flowUnit).GetString(),
                   flowLabel.GetString(), vxUnits::base2TargetString(h / kZpPaPerMetre, headUnit).GetString(),
                   headLabel.GetString());
      ZpPoint(c, curve, q * units::kSecondsPerHour, h / kZpPaPerMetre, kZpNetwork, label);
      // With a step of zero the remaining points would all fall on the first one, so one is
      // enough.
      if (step <= 0.0) break;
    }
    // The name is given for the normal point alone, so the operating point appears once by name
    // although two marks may be drawn.
    const int mark =
        c.addDataSeries(named ? Translate(L"@...der Netzkennlinie@Betriebspunkt") : CString(), kZpOperating, 1, 0);
    ZpPoint(c, mark, point.q * units::kSecondsPerHour, 0.0, kZpOperating);
    ZpPoint(c, mark, point.q * units::kSecondsPerHour, point.h / kZpPaPerMetre, kZpOperating);
  };
  network(normalPoint, true);
  if (GetModuleProfile().thermalDisinfection) network(disinfectionPoint, false);
  c.refresh(TRUE);
  c.updateAllWindows();
}

void CZPumpeDlg::refreshAll() {
  updateInfo();
  updateChart();
  updateControls();
}

LRESULT CZPumpeDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Lets other code trigger a refresh by message; it is answered here and not passed on to the
  // base class.
  if (message == kRefreshMessage) {
    refreshAll();
    return 0;
  }
  const LRESULT result = CDialogExt::WindowProc(message, wParam, lParam);
  // Moving the slider ends up here, after the base class has handled the message. updateInfo turns
  // the new position into the set point, then the chart is drawn from it.
  if (message == WM_HSCROLL) {
    updateInfo();
    updateChart();
  }
  return result;
}

void CZPumpeDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  // A set head typed just before OK counts, as after leaving its field.
  if (typedSetHead > 0.0 && setting.mode == 1 && manager.hasPumpe()) {
    takeTypedSetHead = true;
    // updateInfo is what moves the typed head into the setting; without this call the dialog would
    // close with the previous set point.
    updateInfo();
  }
  EndDialog(IDOK);
}

void CZPumpeDlg::OnRefresh() {
  // Reading the controls first matters, since the final UpdateData(FALSE) writes the members back
  // and would otherwise undo the click that led here. A failed validation leaves the dialog
  // unchanged.
  if (!UpdateData(TRUE)) return;
  refreshAll();
  UpdateData(FALSE);
}

void CZPumpeDlg::OnControlCurve() {
  if (!UpdateData(TRUE)) return;
  setting.mode = IsDlgButtonChecked(IDC_CONTROL_CURVE) == BST_CHECKED ? 1 : 0;
  // A prescribed control curve and a fixed curve exclude each other; OnFixCurve does the reverse.
  if (setting.mode == 1) setting.fixedCurve = -1;
  if (auto* list = static_cast<CListBox*>(GetDlgItem(IDC_CURVES))) list->SetCurSel(setting.fixedCurve);
  // Comes first here because a pump of kind 0 puts the mode back to 0, and the texts and the chart
  // must see the final mode.
  updateControls();
  updateInfo();
  updateChart();
  UpdateData(FALSE);
}

void CZPumpeDlg::OnFixCurve() {
  if (!UpdateData(TRUE)) return;
  auto* list = static_cast<CListBox*>(GetDlgItem(IDC_CURVES));
  if (IsDlgButtonChecked(IDC_FIX_CURVE) == BST_CHECKED && list && list->GetCount() > 0) {
    // Starts with the first curve, after which the list is enabled and OnCurveChosen can change
    // the index. With an empty list the choice falls back to −1, and updateControls clears the
    // check box.
    setting.fixedCurve = 0;
    setting.mode = 0;
  } else {
    setting.fixedCurve = -1;
  }
  if (list) list->SetCurSel(setting.fixedCurve);
  updateControls();
  updateInfo();
  updateChart();
  UpdateData(FALSE);
}

void CZPumpeDlg::OnCurveChosen() {
  auto* list = static_cast<CListBox*>(GetDlgItem(IDC_CURVES));
  // An empty selection keeps the previous index, so a loss of the selection does not cancel the
  // fixed curve.
  if (list && list->GetCurSel() >= 0) setting.fixedCurve = list->GetCurSel();
  updateInfo();
  updateChart();
}

void CZPumpeDlg::OnSetHeadEdit() {
  // Leaving towards OK or Cancel: OK validates once itself.
  if (IsFocusOnCloseButton(this) || !UpdateData(TRUE)) return;
  // The value is just flagged here; updateInfo takes it over and moves the slider, which is why it
  // must run before the chart is drawn.
  if (typedSetHead > 0.0) takeTypedSetHead = true;
  updateInfo();
  updateChart();
  UpdateData(FALSE);
}

void CZPumpeDlg::OnKatalog() {
  if (!UpdateData(TRUE)) return;
  if (vxPumpenManager* catalogue = vxPumpenManager::instance()) {
    catalogue->readAllPumpData(L"PMP_TW");
    // The catalogue is given the operating point of the view in use, as flow and head, so the
    // choice starts from the state the user is looking at.
    const CZNetzpunkt& view = IsZirkDesinfektionView() ? disinfectionPoint : normalPoint;
    const vxPumpe* current = manager.getPumpe();
    if (const vxPumpe* chosen = catalogue->katalogauswahl(this, {Netzpunkt{view.q, view.h}, Netzpunkt{}})) {
      // Compared by manufacturer, type and series, and before assign, because current points to
      // the pump the manager is about to replace.
      const bool same = current && current->getHersteller() == chosen->getHersteller() &&
                        current->getName() == chosen->getName() &&
                        current->getSerie().getName() == chosen->getSerie().getName();
      // Another pump raises the hint that the network must be captured again. Choosing the same
      // one leaves the hint as it was, so an earlier one is not cleared.
      if (!same) hint = true;
      manager.assign(*chosen);
    }
  }
  // The catalogue is released after a cancelled choice too. It must stay after assign, which still
  // reads the chosen pump.
  vxPumpenManager::removeInstance();
  // Runs before the list is filled: a fixed curve index from the previous pump is dropped if the
  // new one has no curves, and fillCurveList then selects by the corrected index.
  updateControls();
  fillCurveList();
}

void CZPumpeDlg::OnRemove() {
  if (!UpdateData(TRUE)) return;
  // With no pump left, the list is emptied, the texts and the chart change to the neutral pump,
  // and updateControls enables its fields again.
  manager.removeAll();
  fillCurveList();
  updateControls();
  UpdateData(FALSE);
}

void CZPumpeDlg::OnRename() {
  if (component) {
    // The component's own name is cleared, then the name it shows without one is fetched into the
    // field. The order matters, as getDisplayName is to answer for the cleared state.
    component->setName(CString());
    name = component->getDisplayName();
  }
  UpdateData(FALSE);
}

void CZPumpeDlg::OnNameKillFocus() { RefreshDialogControls(*this); }
