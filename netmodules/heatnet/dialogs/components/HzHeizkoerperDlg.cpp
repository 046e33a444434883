// The radiator's property dialog and the radiator's slot that runs it.
#include "netmodel/HzHeizkoerperDlg.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

#include <afxwin.h>
#include <corebase/Translation.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/NetModule.h>
#include <netframework/TextHelpers.h>
#include <vdiparts/HzArmaturContainer.h>

#include "heatnet/HeatModule.h"
#include "heatnet/HzKonfiguration.h"
#include "netmodel/CHzMediumManager.h"
#include "netmodel/HzDesignTemperatures.h"
#include "netmodel/HzSpreizungDlg.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetTeilstrecke.h"

// Lets the user edit one radiator's data, flow values and valves on copies and writes them back
// only on OK. HzHeizkoerper::showPropertiesDialog fills the dialog's members, runs it modally and
// takes the members over afterwards. Inside, OnCommand receives the clicks and edits, mostly pulls
// the controls into the members first, changes them, and calls showValues, which redraws
// everything through updateControls and DoDataExchange. Heat rate and mass flow bypass the data
// exchange: typing in one recomputes the other from the temperature spread. The flag m_showing
// keeps the dialog's own text updates from being taken for typing.
bool CHeizkoerperDlg::s_expanded = true;
// Height in pixels by which the window shrinks or grows; OnInitDialog measures it from the real
// controls. While it is 0, collapse() leaves the layout alone.
int CHeizkoerperDlg::s_collapseDistance = 0;

namespace {

using D = CHeizkoerperDlg;
constexpr DWORD kRadEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
// Kinds of valve passed to HzArmaturContainer for lookup and selection: one for the supply side,
// one for the return, and one that takes the return's place with a single-pipe connection.
constexpr int kThermostaticCode = 4446, kReturnCode = 4447, kSinglePipeCode = 4457;

// Rounds by scaling with a power of ten, halves away from zero: 12.34 with one decimal becomes
// 123.4, then 123, then 12.3.
double RadRound(double x, int decimals) {
  const double f = std::pow(10.0, decimals);
  return std::round(x * f) / f;
}

// The format must hold exactly one floating-point conversion, since the value is passed on
// unchecked as a double.
CString RadNumber(const wchar_t* format, double value) {
  CString t;
  t.Format(format, value);
  return t;
}

// Positions are in dialog units and the order of the calls matters. WS_GROUP on the first radio
// button of a pair opens a group, and the next control with that style closes it. DDX_Radio
// numbers the buttons from 0 within the group, so moving a button or dropping the style changes
// what m_given, m_lossChoice and m_supplyDevice mean.
CDialogTemplate RadiatorTemplate() {
  CDialogTemplate t(D::IDD, L"", 420, 400);
  t.GroupBox(IDC_STATIC, L"Raum", CRect(7, 4, 413, 34))
      .LText(IDC_STATIC, L"Nr.", CRect(12, 16, 30, 26))
      .EditText(D::IDC_RAUM_NR, CRect(32, 14, 80, 26), kRadEdit)
      .LText(IDC_STATIC, L"Bezeichnung", CRect(84, 16, 136, 26))
      .EditText(D::IDC_RAUM_NAME, CRect(138, 14, 250, 26), kRadEdit)
      .LText(IDC_STATIC, L"Innentemperatur", CRect(254, 16, 322, 26))
      .EditText(D::IDC_RAUM_TEMPERATUR, CRect(324, 14, 380, 26), kRadEdit)
      .LText(IDC_STATIC, L"\u00b0C", CRect(384, 16, 406, 26))
      .GroupBox(IDC_STATIC, L"Heizk\u00f6rper", CRect(7, 36, 413, 190))
      .LText(IDC_STATIC, L"Hersteller", CRect(12, 48, 70, 58))
      .EditText(D::IDC_HERSTELLER, CRect(72, 46, 200, 58), kRadEdit)
      .LText(IDC_STATIC, L"Modell", CRect(12, 62, 70, 72))
      .EditText(D::IDC_MODELL, CRect(72, 60, 200, 72), kRadEdit)
      .LText(IDC_STATIC, L"Typ", CRect(12, 76, 70, 86))
      .EditText(D::IDC_TYP, CRect(72, 74, 200, 86), kRadEdit)
      .LText(IDC_STATIC, L"Bauh\u00f6he", CRect(210, 48, 260, 58))
      .EditText(D::IDC_HOEHE, CRect(262, 46, 310, 58), kRadEdit)
      .LText(IDC_STATIC, L"mm", CRect(312, 48, 330, 58))
      .LText(IDC_STATIC, L"Bautiefe", CRect(210, 62, 260, 72))
      .EditText(D::IDC_TIEFE, CRect(262, 60, 310, 72), kRadEdit)
      .LText(IDC_STATIC, L"mm", CRect(312, 62, 330, 72))
      .LText(IDC_STATIC, L"Baul\u00e4nge", CRect(210, 76, 260, 86))
      .EditText(D::IDC_LAENGE, CRect(262, 74, 310, 86), kRadEdit)
      .LText(IDC_STATIC, L"mm", CRect(312, 76, 330, 86))
      .LText(IDC_STATIC, L"Gliederanzahl", CRect(204, 90, 260, 100))
      .EditText(D::IDC_GLIEDER, CRect(262, 88, 310, 100), kRadEdit)
      .LText(D::IDC_INFO, L"", CRect(12, 104, 406, 114))
      .AutoRadioButton(D::IDC_GEGEBEN_LEISTUNG, L"W\u00e4rmeleistung", CRect(12, 118, 90, 128), WS_GROUP | WS_TABSTOP)
      .AutoRadioButton(D::IDC_GEGEBEN_MASSENSTROM, L"Massenstrom", CRect(12, 132, 90, 142))
      .EditText(D::IDC_LEISTUNG, CRect(92, 116, 150, 128), kRadEdit | WS_GROUP)
      .LText(IDC_STATIC, L"W", CRect(152, 118, 170, 128))
      .EditText(D::IDC_MASSENSTROM, CRect(92, 130, 150, 142), kRadEdit)
      .LText(IDC_STATIC, L"kg/h", CRect(152, 132, 170, 142))
      .PushButton(D::IDC_SPREIZUNG, L"", CRect(174, 122, 192, 138))
      .AutoRadioButton(D::IDC_VERLUST_ZETA, L"Zeta-Wert", CRect(204, 118, 270, 128), WS_GROUP | WS_TABSTOP)
      .AutoRadioButton(D::IDC_VERLUST_DRUCK, L"Druckverlust", CRect(204, 132, 270, 142))
      .EditText(D::IDC_ZETA, CRect(272, 116, 320, 128), kRadEdit | WS_GROUP)
      .EditText(D::IDC_DRUCKVERLUST, CRect(272, 130, 320, 142), kRadEdit)
      .LText(IDC_STATIC, L"Pa", CRect(322, 132, 340, 142))
      .AutoCheckBox(D::IDC_EINROHR, L"Einrohranschluss", CRect(12, 148, 100, 158))
      .LText(D::IDC_ANTEIL_LABEL, L"Massenstrom-Anteil", CRect(100, 148, 176, 158))
      .EditText(D::IDC_ANTEIL, CRect(178, 146, 210, 158), kRadEdit)
      .LText(D::IDC_ANTEIL_EINHEIT, L"%", CRect(212, 148, 222, 158))
      .LText(IDC_STATIC, L"Wasservolumen", CRect(226, 148, 290, 158))
      .EditText(D::IDC_WASSERVOLUMEN, CRect(292, 146, 340, 158), kRadEdit)
      .LText(IDC_STATIC, L"Liter", CRect(342, 148, 366, 158))
      .LText(IDC_STATIC, L"Anschlussset :", CRect(12, 164, 70, 174))
      .LText(D::IDC_ANSCHLUSSSET, L"", CRect(72, 164, 380, 174))
      .PushButton(D::IDC_MATERIAL, L"...", CRect(384, 162, 406, 174))
      .AutoCheckBox(D::IDC_ARMATUREN, L"integrierte Heizk\u00f6rper-Armaturen", CRect(12, 176, 200, 186))
      .PushButton(D::IDC_AUFKLAPPEN, L"<<", CRect(384, 176, 406, 188))
      .GroupBox(D::IDC_RAHMEN, L"", CRect(7, 192, 413, 370))
      .GroupBox(IDC_STATIC, L"Vorlauf", CRect(12, 198, 208, 366))
      .AutoRadioButton(D::IDC_VENTIL, L"Ventil", CRect(18, 208, 70, 218), WS_GROUP | WS_TABSTOP)
      .AutoRadioButton(D::IDC_PUMPE, L"Pumpe", CRect(74, 208, 130, 218))
      .LText(D::IDC_VORLAUF_TEXT, L"", CRect(18, 222, 204, 246))
      .PushButton(D::IDC_VORLAUF_WAEHLEN, L"Armatur w\u00e4hlen...", CRect(18, 250, 100, 264))
      .PushButton(D::IDC_VORLAUF_RESET, L"Zur\u00fccksetzen", CRect(104, 250, 190, 264))
      .LText(D::IDC_KVMIN_LABEL, L"kv(Min)", CRect(18, 270, 80, 280))
      .EditText(D::IDC_KVMIN, CRect(82, 268, 140, 280), kRadEdit | ES_READONLY)
      .LText(D::IDC_KVMIN_EINHEIT, L"m\u00b3/h", CRect(142, 270, 180, 280))
      .LText(D::IDC_KVMAX_LABEL, L"kv(Max)", CRect(18, 284, 80, 294))
      .EditText(D::IDC_KVMAX, CRect(82, 282, 140, 294), kRadEdit | ES_READONLY)
      .LText(D::IDC_KVMAX_EINHEIT, L"m\u00b3/h", CRect(142, 284, 180, 294))
      .LText(D::IDC_KVSOLL_LABEL, L"kv(Soll)", CRect(18, 298, 80, 308))
      .EditText(D::IDC_KVSOLL, CRect(82, 296, 140, 308), kRadEdit | ES_READONLY)
      .LText(D::IDC_KVSOLL_EINHEIT, L"m\u00b3/h", CRect(142, 298, 180, 308))
      .LText(D::IDC_EINSTELLUNG_LABEL, L"Einstellung:", CRect(18, 312, 80, 322))
      .EditText(D::IDC_EINSTELLUNG, CRect(82, 310, 140, 322), kRadEdit | ES_READONLY)
      .LText(D::IDC_EINSTELLUNG_EINHEIT, L"", CRect(142, 312, 180, 322))
      .GroupBox(D::IDC_RUECKLAUF_RAHMEN, L"R\u00fccklauf", CRect(212, 198, 408, 366))
      .AutoCheckBox(D::IDC_RLV, L"R\u00fccklaufverschraubung", CRect(218, 208, 330, 218))
      .LText(D::IDC_RUECKLAUF_TEXT, L"", CRect(218, 222, 404, 246))
      .PushButton(D::IDC_RUECKLAUF_WAEHLEN, L"Armatur w\u00e4hlen...", CRect(218, 250, 300, 264))
      .PushButton(D::IDC_RUECKLAUF_RESET, L"Zur\u00fccksetzen", CRect(304, 250, 390, 264))
      .LText(30443, L"kv(Min)", CRect(218, 270, 280, 280))
      .EditText(D::IDC_RKVMIN, CRect(282, 268, 340, 280), kRadEdit | ES_READONLY)
      .LText(30446, L"m\u00b3/h", CRect(342, 270, 380, 280))
      .LText(30444, L"kv(Max)", CRect(218, 284, 280, 294))
      .EditText(D::IDC_RKVMAX, CRect(282, 282, 340, 294), kRadEdit | ES_READONLY)
      .LText(30447, L"m\u00b3/h", CRect(342, 284, 380, 294))
      .LText(30445, L"kv(Soll)", CRect(218, 298, 280, 308))
      .EditText(D::IDC_RKVSOLL, CRect(282, 296, 340, 308), kRadEdit | ES_READONLY)
      .LText(30448, L"m\u00b3/h", CRect(342, 298, 380, 308))
      .LText(30449, L"Einstellung:", CRect(218, 312, 280, 322))
      .EditText(D::IDC_REINSTELLUNG, CRect(282, 310, 340, 322), kRadEdit | ES_READONLY)
      .PushButton(D::IDC_HILFE, L"Hilfe", CRect(253, 378, 303, 392))
      .DefPushButton(IDOK, L"OK", CRect(308, 378, 358, 392))
      .PushButton(IDCANCEL, L"Abbrechen", CRect(363, 378, 413, 392));
  return t;
}

// Skips an id that has no control in the dialog, as do the next three helpers, so callers can run
// over id lists without checking each one.
void RadEnable(CWnd* w, UINT id, bool on) {
  if (CWnd* c = w->GetDlgItem(static_cast<int>(id))) c->EnableWindow(on ? TRUE : FALSE);
}
void RadShow(CWnd* w, UINT id, bool on) {
  if (CWnd* c = w->GetDlgItem(static_cast<int>(id))) c->ShowWindow(on ? SW_SHOW : SW_HIDE);
}
void RadText(CWnd* w, UINT id, const CString& text) {
  if (CWnd* c = w->GetDlgItem(static_cast<int>(id))) c->SetWindowText(text);
}
// The cast is not checked at run time, so pass only ids of edit controls.
void RadReadOnly(CWnd* w, UINT id, bool on) {
  if (auto* e = static_cast<CEdit*>(w->GetDlgItem(static_cast<int>(id)))) e->SetReadOnly(on ? TRUE : FALSE);
}

// Field `index` of a text split at `separator`; empty beyond the last.
CString RadField(const CString& text, wchar_t separator, int index) {
  // Each round moves start behind one more separator. For "a#b#c" and index 1, start goes from 0
  // to 2, the next separator is at 3, and "b" is returned; index 3 runs out of separators and
  // gives an empty string.
  int start = 0;
  for (int i = 0; i < index; ++i) {
    const int next = text.Find(separator, start);
    if (next < 0) return CString();
    start = next + 1;
  }
  const int end = text.Find(separator, start);
  return end < 0 ? text.Mid(start) : text.Mid(start, end - start);
}

// The smallest and largest kv over a valve's settings; false without a setting.
bool SettingRange(const vxVDIArmaturen::vxArmatur* valve, double& lo, double& hi) {
  // Separates "nothing found yet" from a real kv of 0: the first valid setting sets both bounds,
  // later ones widen them. When the result is false, lo and hi keep whatever the caller had in
  // them, so they must not be used then.
  bool any = false;
  for (int setting = 0; valve && setting < 100; ++setting) {
    const double kv = RnArmaturContainer::getSettingKv(valve, setting);
    // A negative kv marks a setting without a value; the scan goes on, because gaps between
    // settings are allowed.
    if (kv < 0.0) continue;
    lo = any ? std::min(lo, kv) : kv;
    hi = any ? std::max(hi, kv) : kv;
    any = true;
  }
  return any;
}

CString ValveText(const ARMATUR& ref) {
  HzArmaturContainer& c = HzArmaturContainer::instance();
  // An id of 0 or below means that no valve is assigned, which shows as empty text.
  if (ref.nId <= 0) return CString();
  CString t;
  t.Format(L"%s %s %s", c.getManufacturer(ref).GetString(), c.getModelType(ref).GetString(),
           c.getAusfuehrung(ref).GetString());
  return t;
}

}  // namespace

CHeizkoerperDlg::CHeizkoerperDlg(HzHeizkoerper* radiator, CWnd* parent)
    : CDialogExt(IDD, parent), m_radiator(radiator) {
  // The template has to be set before DoModal creates the window; the values come later, when the
  // caller assigns the members.
  SetTemplate(RadiatorTemplate());
}

// Derives m_spread, in kelvin, from the heat rate and mass flow on entry. It carries the sign of
// HzHeatFlowSign(), so displays take its absolute value. It stays 0 when it cannot be determined,
// and otherQuantity then yields 0 as well.
void CHeizkoerperDlg::computeSpread() {
  const double s = HzHeatFlowSign();
  // The design holds kg/h, while the calculation needs kg/s.
  const double m = m_design.massFlow / 3600.0;
  m_spread = 0.0;
  if (m_hasInstallation && m_supply > 0.0) {
    double outlet = 0.0;
    if (CalcOutletTemperature(m_fluid, s * m_design.heatRate, m, m_supply, outlet)) m_spread = m_supply - outlet;
    // Leaves even if the outlet calculation failed: with an installation and a supply temperature
    // there is no fallback to the mean-temperature estimate.
    return;
  }
  if (CHzMediumManager::instance().getMediumCount() > 0 || m < 1e-10) return;
  // Heat rate over mass flow times heat capacity. For example 1000 W at 86 kg/h, which is 0.0239
  // kg/s, with 4186 J/(kg K) and a positive sign gives about 10 K. The check above keeps a mass
  // flow near zero out of the division.
  m_spread = s * m_design.heatRate / (m * GetFluidHeatCapacity(-1, HzHeizkoerper::GetDefaultMeanTemperature()));
}

// Recomputes the quantity that was not given from the other one, holding m_spread constant. The
// result goes straight into m_design as a magnitude, in W or kg/h.
void CHeizkoerperDlg::otherQuantity(bool massFlowGiven) {
  HkDesignValues& d = m_design;
  const double s = HzHeatFlowSign();
  double& other = massFlowGiven ? d.heatRate : d.massFlow;
  // Cleared first, so that each early return leaves 0 rather than a value that no longer fits the
  // given one.
  other = 0.0;
  // Written as a negated comparison so that a NaN spread is turned away along with one near zero.
  if (!(std::fabs(m_spread) > 1e-10)) return;
  double t1 = 0.0, t2 = 0.0;
  int fluid = -1;
  if (m_hasInstallation && m_supply > 0.0) {
    t1 = m_supply;
    t2 = m_supply - m_spread;
    fluid = m_fluid;
  } else {
    if (CHzMediumManager::instance().getMediumCount() > 0) return;
    const double t = HzHeizkoerper::GetDefaultMeanTemperature();
    // Without a known supply temperature the spread is laid evenly around the default mean: a
    // spread of 10 K gives the mean plus 5 and the mean minus 5.
    t1 = t + m_spread / 2.0;
    t2 = t - m_spread / 2.0;
  }
  if (massFlowGiven)
    other = std::fabs(CalcHeatFromMassFlow(fluid, d.massFlow / 3600.0, t1, t2));
  else
    other = std::fabs(CalcMassFlowFromHeat(fluid, s * d.heatRate, t1, t2)) * 3600.0;
}

BOOL CHeizkoerperDlg::OnInitDialog() {
  DialogEx::OnInitDialog(this, UINT{kHelpKey} << 16, GetModuleTranslationModule());
  CDialogExt::OnInitDialog();
  CString caption = m_radiator ? m_radiator->getDisplayName() : CString();
  caption.Replace(L"\r\n", L" ");
  SetWindowText(caption);
  const CHzKonfiguration* config = GetHzKonfiguration();
  RadEnable(this, IDC_MATERIAL, !config || config->catalogueKey != L"USER");
  RadEnable(this, IDC_SPREIZUNG, m_hasInstallation && m_supply > 0.0);
  computeSpread();
  if (CWnd* frame = GetDlgItem(IDC_RAHMEN)) {
    CRect f, ok;
    frame->GetWindowRect(&f);
    GetDlgItem(IDOK)->GetWindowRect(&ok);
    // Distance from the top of the valve frame to the bottom of the OK button. In the template
    // that is 192 to 392, so 200 units, converted to pixels by the window. Moving OK up by it puts
    // the button's lower edge where the frame began.
    if (ok.bottom - f.top > 0) s_collapseDistance = ok.bottom - f.top;
  }
  // Without valves of its own the valve part starts collapsed; the module keeps the user's choice.
  if (!m_integrated || !s_expanded) {
    // collapse() overwrites s_expanded. Here the part is folded because the radiator has no
    // valves, not because the user asked for it, so the remembered choice is put back afterwards.
    const bool expanded = s_expanded;
    collapse(false);
    if (!m_integrated) s_expanded = expanded;
  }
  showValues();
  return TRUE;
}

// Folds or unfolds the valve part by resizing the window and moving the bottom buttons along.
// Apart from the frame, the controls in that part are not hidden; the shorter window cuts them
// off.
void CHeizkoerperDlg::collapse(bool expand) {
  s_expanded = expand;
  const int d = s_collapseDistance;
  RadText(this, IDC_AUFKLAPPEN, expand ? L"<<" : L">>");
  CRect r;
  GetWindowRect(&r);
  const int wanted = expand ? r.Height() + d : r.Height() - d;
  // Resizes only on a real change of state. A second call in the same direction would otherwise
  // shift the buttons and the window edge by d again.
  if (d > 0 && (expand ? m_collapsed : !m_collapsed)) {
    SetWindowPos(nullptr, 0, 0, r.Width(), wanted, SWP_NOMOVE | SWP_NOZORDER);
    for (UINT id : {UINT{IDOK}, UINT{IDCANCEL}, UINT{IDC_HILFE}}) {
      CWnd* b = GetDlgItem(static_cast<int>(id));
      if (!b) continue;
      CRect br;
      b->GetWindowRect(&br);
      // GetWindowRect gives screen coordinates, but MoveWindow on a child expects those of the
      // parent's client area.
      ScreenToClient(&br);
      br.OffsetRect(0, expand ? d : -d);
      b->MoveWindow(&br);
    }
    m_collapsed = !expand;
  }
  RadShow(this, IDC_RAHMEN, expand);
}

// Redraws the whole dialog from the members. Input still in the controls is overwritten, so
// handlers must fetch it with UpdateData(TRUE) before they get here.
void CHeizkoerperDlg::showValues() {
  // Setting an edit's text sends EN_CHANGE at once, which would reach onQuantityText, read the
  // rounded display text back as input and recompute the other quantity from it.
  m_showing = true;
  HkDesignValues& d = m_design;
  RadText(this, IDC_LEISTUNG, RadNumber(L"%g", RadRound(d.heatRate, 1)));
  RadText(this, IDC_MASSENSTROM, RadNumber(L"%g", RadRound(d.massFlow, 2)));
  CString info;
  if (std::fabs(m_spread) > 1e-10) {
    // The supply temperature is in kelvin and shown in °C: 343.15 with a spread of 15 reads
    // "Vorlauf 70 °C, Spreizung 15 K" before translation.
    if (m_supply > 0.0)
      info.Format(L"%s %g %s, %s %g %s", TranslateModuleText(L"Vorlauf").GetString(), RadRound(m_supply - 273.15, 1),
                  TranslateModuleText(L"\u00b0C").GetString(), TranslateModuleText(L"Spreizung").GetString(),
                  RadRound(std::fabs(m_spread), 1), L"K");
    else
      info.Format(L"%s %g %s", TranslateModuleText(L"Spreizung").GetString(), RadRound(std::fabs(m_spread), 1), L"K");
  }
  RadText(this, IDC_INFO, info);
  const CHzKonfiguration* config = GetHzKonfiguration();
  CString setText;
  if (!config || config->catalogueKey != L"USER") {
    // The name is split twice, first at '#', then its first field at '.'. "a.b.c#1#2#3#Set" shows
    // as "c, Set"; with fewer than three dotted parts the comma is left out too.
    const CString first = RadField(m_connectionSet.name, L'#', 0);
    const CString catalogue = RadField(first, L'.', 2);
    setText = catalogue;
    if (!catalogue.IsEmpty()) setText += L", ";
    setText += RadField(m_connectionSet.name, L'#', 4);
  }
  RadText(this, IDC_ANSCHLUSSSET, setText);
  HzArmaturContainer& c = HzArmaturContainer::instance();
  const bool single = m_singlePipeCheck != FALSE;
  if (m_supplyDevice == 0 || single) {
    RadText(this, IDC_VORLAUF_TEXT, ValveText(m_thermostatic));
    const vxVDIArmaturen::vxArmatur* valve = m_thermostatic.nId > 0 ? c.getArmatur(m_thermostatic) : nullptr;
    // The target kv is read from the radiator itself, not from a copy in the dialog, and shows 0
    // without a radiator.
    RadText(this, IDC_KVSOLL, RadNumber(L"%.3f", m_radiator ? m_radiator->kvThermostaticTarget : 0.0));
    double lo = 0.0, hi = 0.0;
    const bool range = SettingRange(valve, lo, hi);
    RadText(this, IDC_KVMAX, range ? RadNumber(L"%.3f", hi) : CString());
    RadText(this, IDC_KVMIN, range ? RadNumber(L"%.3f", lo) : CString());
    const CString setting = c.getEinstellung(m_thermostatic);
    RadText(this, IDC_EINSTELLUNG, setting.IsEmpty() ? CString(L"-") : setting);
    // With a single-pipe connection the right-hand side shows that fitting instead of the return
    // valve; the same controls serve both.
    const ARMATUR& back = single ? m_singlePipe : m_return;
    RadText(this, IDC_RUECKLAUF_TEXT, ValveText(back));
    RadText(this, IDC_RKVSOLL, RadNumber(L"%.3f", m_radiator ? m_radiator->kvReturnTarget : 0.0));
    const bool backRange = SettingRange(back.nId > 0 ? c.getArmatur(back) : nullptr, lo, hi);
    RadText(this, IDC_RKVMAX, backRange ? RadNumber(L"%.3f", hi) : CString());
    RadText(this, IDC_RKVMIN, backRange ? RadNumber(L"%.3f", lo) : CString());
    const CString backSetting = c.getEinstellung(back);
    RadText(this, IDC_REINSTELLUNG, backSetting.IsEmpty() ? CString(L"-") : backSetting);
  } else if (const vxPumpe* p = m_pumps.getPumpe()) {
    CString t;
    t.Format(L"%s %s %s", p->getHersteller().GetString(), p->getSerie().getName().GetString(),
             p->getName().GetString());
    RadText(this, IDC_VORLAUF_TEXT, t);
  } else {
    RadText(this, IDC_VORLAUF_TEXT, CString());
  }
  // Has to run before UpdateData(FALSE), because it may set m_supplyDevice back to 0 and the radio
  // buttons must show the corrected value.
  updateControls();
  UpdateData(FALSE);
  m_showing = false;
}

// Brings enabling, visibility and labels in line with the members. It also changes state: in the
// valve part it can reset m_supplyDevice and empty m_pumps.
void CHeizkoerperDlg::updateControls() {
  // Only the chosen quantity can be typed. With m_given at -1, meaning that neither was given,
  // both edits stay read-only until a radio button is clicked.
  RadReadOnly(this, IDC_LEISTUNG, m_given != 0);
  RadReadOnly(this, IDC_MASSENSTROM, m_given != 1);
  RadReadOnly(this, IDC_ZETA, m_lossChoice != 0);
  RadReadOnly(this, IDC_DRUCKVERLUST, m_lossChoice != 1);
  const bool single = m_singlePipeCheck != FALSE;
  RadEnable(this, IDC_EINROHR, true);
  for (UINT id : {UINT{IDC_ANTEIL}, UINT{IDC_ANTEIL_EINHEIT}, UINT{IDC_ANTEIL_LABEL}}) RadEnable(this, id, single);
  const bool cooling = GetHzNetKind() == 1;
  for (UINT id : {UINT{IDC_EINROHR}, UINT{IDC_ANTEIL}, UINT{IDC_ANTEIL_EINHEIT}, UINT{IDC_ANTEIL_LABEL}})
    RadShow(this, id, !cooling);
  const bool on = m_integrated != FALSE;
  // Switches the block as a whole by the integrated flag. The finer rules below must come later,
  // so that they win for an id that both of them set.
  for (UINT id : {1487u,  1488u,  1213u,  1207u,  1255u,  1495u,  1489u, 1490u, 1224u, 1214u, 1215u,
                  1496u,  1491u,  1492u,  1493u,  1216u,  1494u,  1211u, 1217u, 1208u, 1256u, 30443u,
                  30444u, 30445u, 30446u, 30447u, 30448u, 30449u, 1225u, 1218u, 1219u, 1220u})
    RadEnable(this, id, on);
  if (on) {
    // Choosing and resetting exclude each other: once a local valve is set, it has to be reset
    // before another can be chosen.
    RadEnable(this, IDC_VORLAUF_WAEHLEN, m_thermostatic.nLokal == 0);
    RadEnable(this, IDC_VORLAUF_RESET, m_thermostatic.nLokal != 0);
    RadEnable(this, IDC_RLV, m_supplyDevice == 0);
    RadShow(this, IDC_RLV, !single);
    const bool valve = m_supplyDevice == 0;
    if (single) {
      RadEnable(this, IDC_RUECKLAUF_WAEHLEN, m_singlePipe.nLokal == 0);
      RadEnable(this, IDC_RUECKLAUF_RESET, m_singlePipe.nLokal != 0);
    } else {
      // The return side can be changed only if the supply side has a valve rather than a pump and
      // the return fitting is ticked.
      const bool r = valve && m_returnFitting;
      RadEnable(this, IDC_RUECKLAUF_WAEHLEN, r && m_return.nLokal == 0);
      RadEnable(this, IDC_RUECKLAUF_RESET, r && m_return.nLokal != 0);
    }
    RadShow(this, IDC_VENTIL, !single);
    RadShow(this, IDC_PUMPE, !single);
    // A single-pipe connection rules out the pump, and its radio buttons are hidden above, so the
    // choice is forced back to the valve.
    if (single) m_supplyDevice = 0;
    if (m_supplyDevice == 0 || single) {
      // Drops the selected pump as soon as the valve is active. Switching to the valve and back to
      // the pump therefore starts without a pump.
      m_pumps.removeAll();
      RadText(this, IDC_VORLAUF_WAEHLEN, TranslateModuleText(L"Armatur w\u00e4hlen..."));
      RadText(this, IDC_KVMIN_LABEL, TranslateModuleText(L"kv(Min)"));
      RadText(this, IDC_KVMAX_LABEL, TranslateModuleText(L"kv(Max)"));
      RadText(this, IDC_KVSOLL_LABEL, TranslateModuleText(L"kv(Soll)"));
      for (UINT id : {UINT{IDC_KVMIN_EINHEIT}, UINT{IDC_KVMAX_EINHEIT}, UINT{IDC_KVSOLL_EINHEIT}})
        RadText(this, id, vxTranslation::TranslateUnits(L"m\u00b3/h"));
      RadText(this, IDC_EINSTELLUNG_LABEL, TranslateModuleText(L"Einstellung:"));
      RadText(this, IDC_EINSTELLUNG_EINHEIT, CString());
      for (UINT id :
           {UINT{IDC_RUECKLAUF_TEXT}, UINT{IDC_RKVMIN}, UINT{IDC_RKVMAX}, UINT{IDC_RKVSOLL}, UINT{IDC_REINSTELLUNG}})
        RadEnable(this, id, m_returnFitting != FALSE);
    } else {
      RadEnable(this, IDC_VORLAUF_WAEHLEN, true);
      RadText(this, IDC_VORLAUF_WAEHLEN, TranslateModuleText(L"Pumpe w\u00e4hlen..."));
      RadText(this, IDC_KVMIN_LABEL, CString());
      RadText(this, IDC_KVMAX_LABEL, TranslateModuleText(L"Pumpendruck max.:"));
      RadText(this, IDC_KVSOLL_LABEL, TranslateModuleText(L"Pumpendruck akt.:"));
      RadText(this, IDC_KVMIN_EINHEIT, CString());
      RadText(this, IDC_KVMAX_EINHEIT, L"Pa");
      RadText(this, IDC_KVSOLL_EINHEIT, L"Pa");
      RadText(this, IDC_EINSTELLUNG_EINHEIT, L"1/min");
      RadText(this, IDC_EINSTELLUNG_LABEL, TranslateModuleText(L"Drehzahl:"));
      RadEnable(this, IDC_VORLAUF_RESET, false);
      RadEnable(this, IDC_RUECKLAUF_RESET, false);
    }
  }
  RadText(this, IDC_RUECKLAUF_RAHMEN,
          TranslateModuleText(single ? L"Einrohrverschraubung" : L"R\u00fccklaufverschraubung"));
}

// Runs in both directions, driven by UpdateData. Heat rate and mass flow are missing here on
// purpose of the design: onQuantityText stores them as they are typed. If a field does not parse,
// the exchange stops there and UpdateData returns FALSE, with the fields before it already taken
// over.
void CHeizkoerperDlg::DoDataExchange(CDataExchange* pDX) {
  CDialogExt::DoDataExchange(pDX);
  HkDesignValues& d = m_design;
  HkRadiatorData& r = m_data;
  DDX_Radio(pDX, IDC_VERLUST_ZETA, m_lossChoice);
  DDX_Radio(pDX, IDC_GEGEBEN_LEISTUNG, m_given);
  DDX_Radio(pDX, IDC_VENTIL, m_supplyDevice);
  DDX_Check(pDX, IDC_RLV, m_returnFitting);
  DDX_Check(pDX, IDC_ARMATUREN, m_integrated);
  DDX_Check(pDX, IDC_EINROHR, m_singlePipeCheck);
  int room = d.roomTemperature;
  DDX_Text(pDX, IDC_HOEHE, r.height);
  DDX_Text(pDX, IDC_LAENGE, r.length);
  DDX_Text(pDX, IDC_TIEFE, r.depth);
  DDX_Text(pDX, IDC_GLIEDER, r.sections);
  DDX_Text(pDX, IDC_RAUM_TEMPERATUR, room);
  d.roomTemperature = room;
  DDX_Text(pDX, IDC_HERSTELLER, m_manufacturer);
  DDX_Text(pDX, IDC_MODELL, r.modelName);
  DDX_Text(pDX, IDC_TYP, r.typeName);
  DDX_Text(pDX, IDC_RAUM_NAME, r.roomName);
  DDX_Text(pDX, IDC_RAUM_NR, r.roomNumber);
  DDX_Text(pDX, IDC_DRUCKVERLUST, d.givenPressureLoss);
  DDX_Text(pDX, IDC_ZETA, d.zeta);
  // The edit shows two decimals, and the stored value is replaced only if the entry differs from
  // that rounded form. So 3.14159 appears as 3.14 and survives an untouched OK in full, while
  // typing 3.2 stores 3.2.
  double volume = RadRound(d.waterVolume, 2);
  const double shownVolume = volume;
  DDX_Text(pDX, IDC_WASSERVOLUMEN, volume);
  if (pDX->m_bSaveAndValidate && RadRound(volume, 2) != shownVolume) d.waterVolume = volume;
  // Stored as a fraction, shown in percent, with the same protection against rounding: 0.333333
  // shows as 33.33 and is kept; entering 40 stores 0.4.
  double share = RadRound(d.singlePipeShare * 100.0, 2);
  const double shownShare = share;
  DDX_Text(pDX, IDC_ANTEIL, share);
  if (pDX->m_bSaveAndValidate && RadRound(share, 2) != shownShare) d.singlePipeShare = share * 0.01;
  if (pDX->m_bSaveAndValidate) d.singlePipe = m_singlePipeCheck != FALSE;
}

void CHeizkoerperDlg::onQuantityText(UINT id) {
  if (m_showing) return;
  CString text;
  GetDlgItem(static_cast<int>(id))->GetWindowText(text);
  text.Replace(L",", L".");
  // A trailing decimal point or comma means that the number is still being typed. For "12,5" the
  // values 12 and 12.5 are stored, and the step "12," in between changes nothing.
  if (text.Right(1) == L".") return;
  wchar_t* end = nullptr;
  double value = std::wcstod(text.GetString(), &end);
  // Empty, non-numeric, negative, infinite and NaN input all count as 0; the comparison is negated
  // so that NaN fails it too.
  if (!(value > 0.0) || !std::isfinite(value)) value = 0.0;
  const bool massFlow = id == IDC_MASSENSTROM;
  double& stored = massFlow ? m_design.massFlow : m_design.heatRate;
  // Stops here if the number is unchanged, so the other quantity is not recalculated for an edit
  // such as "12" to "12.0".
  if (value == stored) return;
  stored = value;
  otherQuantity(massFlow);
  // The typed edit keeps its text; the other quantity and the line follow.
  m_showing = true;
  RadText(
      this, massFlow ? IDC_LEISTUNG : IDC_MASSENSTROM,
      massFlow ? RadNumber(L"%g", RadRound(m_design.heatRate, 1)) : RadNumber(L"%g", RadRound(m_design.massFlow, 2)));
  m_showing = false;
}

BOOL CHeizkoerperDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam), code = HIWORD(wParam);
  if (code == EN_CHANGE && (id == IDC_LEISTUNG || id == IDC_MASSENSTROM)) {
    onQuantityText(id);
    return TRUE;
  }
  if (code != BN_CLICKED) return CDialogExt::OnCommand(wParam, lParam);
  // Fetches the typed input before a handler changes members, since the closing showValues() would
  // overwrite it. If validation fails, the handlers return without redrawing, so the faulty entry
  // stays visible for correction.
  auto retake = [&] { return UpdateData(TRUE) != FALSE; };
  HzArmaturContainer& valves = HzArmaturContainer::instance();
  const bool single = m_singlePipeCheck != FALSE;
  switch (id) {
    case IDC_GEGEBEN_LEISTUNG:
    case IDC_GEGEBEN_MASSENSTROM:
      if (!retake()) return TRUE;
      if (CWnd* edit = GetDlgItem(m_given == 1 ? IDC_MASSENSTROM : IDC_LEISTUNG)) edit->SetFocus();
      break;
    // Passing the current collapsed state as the wish to expand makes this a toggle. Values are
    // untouched, so no redraw is needed.
    case IDC_AUFKLAPPEN: collapse(m_collapsed); return TRUE;
    case IDC_HILFE:
      if (CADWrapper* cad = CadInterface::Get()) cad->openHelpTopic(static_cast<int>(UINT{kHelpKey} << 16));
      return TRUE;
    case IDC_VORLAUF_RESET:
      if (!retake()) return TRUE;
      m_thermostatic.nLokal = 0;
      valves.findGlobalVariablenWiderstand(1e10, kThermostaticCode, m_thermostatic, false, false);
      break;
    case IDC_RUECKLAUF_RESET: {
      if (!retake()) return TRUE;
      ARMATUR& ref = single ? m_singlePipe : m_return;
      ref.nLokal = 0;
      valves.findGlobalVariablenWiderstand(1e10, single ? kSinglePipeCode : kReturnCode, ref, false, false);
      break;
    }
    case IDC_VORLAUF_WAEHLEN:
    case IDC_RUECKLAUF_WAEHLEN: {
      if (!retake()) return TRUE;
      // The same button picks a pump or a valve, depending on the supply device, just as
      // updateControls labels it.
      if (id == IDC_VORLAUF_WAEHLEN && m_supplyDevice == 1 && !single) {
        if (m_radiator) m_radiator->choosePump(this, m_pumps);
        break;
      }
      ARMATUR& ref = id == IDC_VORLAUF_WAEHLEN ? m_thermostatic : single ? m_singlePipe : m_return;
      const int typ = id == IDC_VORLAUF_WAEHLEN ? kThermostaticCode : single ? kSinglePipeCode : kReturnCode;
      // The selection works on a copy, so a cancelled or empty choice leaves the current valve as
      // it is. Picking a valve with the same id changes nothing either.
      ARMATUR copy = ref;
      if (valves.selectLocalArmatur(this, typ, copy, false) && copy.nId > 0 && copy.nId != ref.nId) ref = copy;
      break;
    }
    case IDC_SPREIZUNG: {
      if (!retake() || !m_hasInstallation || !(m_supply > 0.0)) return TRUE;
      CSpreizungDlg spread(RadRound(std::fabs(m_spread), 1), this);
      // The sub-dialog gets the rounded magnitude. If it comes back unchanged, the exact spread is
      // kept: 9.96 is offered as 10, and confirming 10 leaves 9.96 in place.
      if (spread.DoModal() != IDOK || spread.m_spread == RadRound(std::fabs(m_spread), 1)) break;
      m_spread = HzHeatFlowSign() * spread.m_spread;
      // The given quantity stays fixed and the other follows the new spread. If neither was marked
      // as given, the heat rate counts as the given one.
      otherQuantity(m_given == 1);
      break;
    }
    case IDC_MATERIAL: {
      if (!retake() || !m_radiator) return TRUE;
      // Passes the dialog's own copies of the connection data, which reach the radiator only when
      // the dialog is confirmed.
      m_radiator->editConnectionMaterial(this, m_connectionSet, m_data.connectionCode);
      break;
    }
    case IDC_ARMATUREN:
    case IDC_EINROHR:
    case IDC_RLV:
    case IDC_VENTIL:
    case IDC_PUMPE:
    case IDC_VERLUST_ZETA:
    case IDC_VERLUST_DRUCK:
      // These clicks only need their new state in the members; showValues() derives everything
      // else from it.
      if (!retake()) return TRUE;
      break;
    default: return CDialogExt::OnCommand(wParam, lParam);
  }
  showValues();
  return TRUE;
}

void CHeizkoerperDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  // The share matters only for a single-pipe connection and is checked as a fraction: an entry of
  // 0.5 % is stored as 0.005 and refused, with the dialog left open and the focus on the field.
  if (m_singlePipeCheck && (m_design.singlePipeShare < 0.01 || m_design.singlePipeShare > 0.99)) {
    ShowModuleMessageBox(TranslateModuleText(L"Der Massenstrom-Anteil muss zwischen 1 und 99% liegen"), MB_ICONWARNING);
    if (CWnd* share = GetDlgItem(IDC_ANTEIL)) share->SetFocus();
    return;
  }
  EndDialog(IDOK);
}

INT_PTR HzHeizkoerper::showPropertiesDialog(CWnd* parent) {
  // Runs before the copies are taken, so the dialog starts from its results. Cancelling does not
  // undo this step.
  designValves();
  CHeizkoerperDlg dlg(this, parent);
  HkDesignValues& d = design();
  dlg.m_design = d;
  dlg.m_data = radiatorData;
  dlg.m_connectionSet = connectionSet;
  dlg.m_thermostatic = getThermostaticValve();
  dlg.m_return = getReturnValve();
  dlg.m_singlePipe = singlePipeFitting;
  dlg.m_manufacturer = getDataSetName();
  dlg.m_lossChoice = (d.flowFlags & HkDesignValues::kGivenLoss) ? 1 : 0;
  // The mass flow is tested first and so wins if both flags are set; -1 leaves both radio buttons
  // unselected.
  dlg.m_given = (d.flowFlags & HkDesignValues::kMassFlowGiven)   ? 1
                : (d.flowFlags & HkDesignValues::kHeatRateGiven) ? 0
                                                                 : -1;
  dlg.m_integrated = d.valveMode != HkDesignValues::kNoValves;
  dlg.m_returnFitting = (d.valveMode & HkDesignValues::kReturnFitting) != 0;
  dlg.m_supplyDevice = hasActivePump() ? 1 : 0;
  dlg.m_singlePipeCheck = designHeating.singlePipe;
  if (const vxPumpe* p = pumpManager.getPumpe()) dlg.m_pumps.assign(*p);
  if (const vxNetAnlage* installation = FindAnlageOfConsumer(this)) {
    dlg.m_hasInstallation = true;
    dlg.m_fluid = installation->getFluidIndex();
  }
  if (const vxNetTeilstrecke* owner = getTeilstrecke()) dlg.m_supply = owner->getFlux().waterTemperature;
  const INT_PTR result = dlg.DoModal();
  // Up to here only the dialog's copies were changed, so leaving now discards the edits.
  if (result != IDOK) return result;
  d = dlg.m_design;
  radiatorData = dlg.m_data;
  getThermostaticValve() = dlg.m_thermostatic;
  getReturnValve() = dlg.m_return;
  singlePipeFitting = dlg.m_singlePipe;
  setDataSetName(dlg.m_manufacturer);
  setConnectionSet(dlg.m_connectionSet);
  designHeating.singlePipe = dlg.m_singlePipeCheck != FALSE;
  // Rebuilds the flags from scratch, so other bits are not kept. An undecided m_given of -1 is
  // saved as a given heat rate.
  d.flowFlags = (dlg.m_given == 1 ? HkDesignValues::kMassFlowGiven : HkDesignValues::kHeatRateGiven) +
                (dlg.m_lossChoice == 1 ? HkDesignValues::kGivenLoss : 0);
  if (dlg.m_integrated) {
    // A valve without a return fitting gives 0. kNoValves must differ from each sum formed here,
    // because the dialog recognises integrated valves by comparing with it.
    d.valveMode = (dlg.m_returnFitting ? HkDesignValues::kReturnFitting : 0) +
                  (dlg.m_supplyDevice == 1 ? HkDesignValues::kPump : 0);
  } else {
    d.valveMode = HkDesignValues::kNoValves;
    throttlePressure = kvRequired = kvTotal = 0.0;
    // Has to follow the assignments above, which would otherwise put the dialog's valves back.
    // Both entries of each valve pair are cleared, along with the single-pipe fitting.
    for (ARMATUR* a :
         {&thermostaticValve[0], &thermostaticValve[1], &returnValve[0], &returnValve[1], &singlePipeFitting})
      a->clear();
  }
  if (const CHzKonfiguration* config = GetHzKonfiguration(); config && config->netState > 1) updateLabels(CString());
  setPump(dlg.m_pumps.getPumpe());
  return result;
}
