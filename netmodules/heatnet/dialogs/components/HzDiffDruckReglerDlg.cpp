// The differential-pressure controller's three dialogs and the slot that chooses and runs one.
#include "netmodel/HzDiffDruckReglerDlg.h"

#include <cmath>

#include <afx/ui/dialog.h>
#include <afx/ui/gdi.h>
#include <corebase/Translation.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/NetModule.h>
#include <netframework/TextHelpers.h>
#include <vdiparts/HzArmaturContainer.h>
#include <netframework/DialogFonts.h>

#include "heatnet/HzKonfiguration.h"
#include "netmodel/HzDiffDruckregler.h"
#include "netmodel/vxNetTeilstrecke.h"

using namespace vxVDIArmaturen;

namespace {

// Rounds halves upwards: 2.5 becomes 3 and -2.5 becomes -2. Set points and deviations are compared
// in this form, because the dialog shows them as whole Pa.
double DdrDlgWhole(double x) { return std::floor(x + 0.5); }

// Read-only instead of disabled, so the text can still be selected and copied. An absent control
// is ignored.
void DdrSetReadOnly(CWnd& dlg, UINT id, bool readOnly) {
  if (auto* e = static_cast<CEdit*>(dlg.GetDlgItem(static_cast<int>(id)))) e->SetReadOnly(readOnly ? TRUE : FALSE);
}

// The mass flow of the component's section, kg/h.
CString DdrMassFlow(const vxNetBauteil& c) {
  const vxNetTeilstrecke* s = c.getTeilstrecke();
  CString text;
  text.Format(L"%.0f", s ? s->getFlux().getMassFlowGlz(-1) * 3600.0 : 0.0);
  return text;
}

}  // namespace

// The two public constructors differ only in dialog id, key and the limiter flag. That flag then
// decides the extra row, the valve type offered for choosing and the search used on reset.
CHzDiffDruckReglerDlg::CHzDiffDruckReglerDlg(HzDiffDruckregler* controller, CWnd* parent)
    : CHzDiffDruckReglerDlg(IDD, 0x1BA8, controller, parent, false) {}

CHzDiffDruckReglerDlg::CHzDiffDruckReglerDlg(UINT idd, UINT key, HzDiffDruckregler* controller, CWnd* parent,
                                             bool withLimiter)
    : CHzArmaturDlg(idd, controller, parent, key), m_controller(controller), m_withLimiter(withLimiter) {
  // The layout depends on m_withLimiter, so it is built in the body, after the members have been
  // initialised.
  build(idd);
}

CHzDiffDruckReglerDlg::~CHzDiffDruckReglerDlg() = default;

CHzDiffDruckReglerDFRDlg::CHzDiffDruckReglerDFRDlg(HzDiffDruckregler* controller, CWnd* parent)
    : CHzDiffDruckReglerDlg(IDD, 0x1BA6, controller, parent, true) {}

void CHzDiffDruckReglerDlg::build(UINT idd) {
  const int w = 280;
  // The variant with limiter is 14 units taller, which is the room for its additional minimum
  // pressure row. The variable extra moves everything below by the same amount.
  CDialogTemplate t(idd, kCaption, w, m_withLimiter ? 318 : 304);
  AddNameRow(t, 7, w);
  const DWORD ro = ES_AUTOHSCROLL | ES_READONLY | WS_BORDER;
  const DWORD edit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
  // The unit column starts at 14 + 96 + 4 + 66 + 4 = 184. With a width of w - 194 = 86 it ends at
  // 270, ten units inside the dialog's edge.
  auto row = [&](const wchar_t* label, UINT id, const wchar_t* unit, int y, DWORD style) {
    AddHzValueRow(t, label, id, unit, 14, y, 96, 66, w - 194, style);
  };
  t.GroupBox(IDC_STATIC, L"Auslegungsdaten (sekundärseitig)", CRect(7, 26, w - 7, 76));
  if (m_withLimiter) {
    row(L"Druckverlust", IDC_VOR_ABGLEICH, L"Pa (vor Abgleich)", 36, ro);
    row(L"Druckverlust", IDC_NACH_ABGLEICH, L"Pa (nach Abgleich)", 48, ro);
  } else {
    row(L"Druckverlust vor Abgleich", IDC_VOR_ABGLEICH, L"Pa", 36, ro);
    row(L"Druckverlust nach Abgleich", IDC_NACH_ABGLEICH, L"Pa", 48, ro);
  }
  row(L"Massenstrom", IDC_MASSENSTROM, L"kg/h", 60, ro);
  const int extra = m_withLimiter ? 14 : 0;
  t.GroupBox(IDC_STATIC, L"Armaturdaten", CRect(7, 80, w - 7, 190 + extra))
      .PushButton(IDC_WAEHLEN, L"Armatur wählen...", CRect(14, 92, 90, 106))
      .PushButton(IDC_ZURUECKSETZEN, L"Zurücksetzen", CRect(94, 92, 164, 106))
      .PushButton(IDC_INFO, L"Info...", CRect(168, 92, w - 14, 106))
      .LText(IDC_MODELL, L"", CRect(14, 110, w - 14, 128))
      .LText(IDC_STATIC, L"Nennweite", CRect(14, 134, 110, 144))
      .ComboBox(IDC_NENNWEITE, CRect(114, 132, 180, 190))
      .AutoCheckBox(IDC_FEST, L"fest", CRect(186, 132, w - 14, 144));
  row(L"kv(Min)", IDC_KVMIN, L"m³/h", 148, ro);
  row(L"kv(Max)", IDC_KVMAX, L"m³/h", 162, edit);
  row(L"kv(Soll)", IDC_KVSOLL, L"m³/h", 176, ro);
  if (m_withLimiter) row(L"Mindestdruckdifferenz", IDC_MINDESTDRUCK, L"Pa", 190, ro);
  // Gives 196 without and 210 with limiter. The buttons follow at y + 88, so at 284 or 298, which
  // leaves 20 units to the bottom edge in both variants.
  const int y = 196 + extra;
  t.GroupBox(IDC_STATIC, L"Einstellung", CRect(7, y, w - 7, y + 84));
  t.PushButton(IDC_AUSLEGUNGSZIEL, L"Auslegungsziel", CRect(14, y + 10, 110, y + 24))
      .EditText(IDC_SOLLWERT, CRect(114, y + 11, 180, y + 23), edit)
      .LText(IDC_STATIC, L"Pa", CRect(184, y + 13, w - 10, y + 23));
  row(L"P-Abweichung", IDC_PABWEICHUNG, L"Pa", y + 28, edit);
  row(L"Einstellwert (ideal)", IDC_EINSTELLWERT, L"Pa", y + 42, ro);
  // The text is only a filler: fillFromArmatur replaces it during OnInitDialog, before the dialog
  // appears.
  t.LText(IDC_EINSTELLUNG, L"Test", CRect(14, y + 58, 110, y + 68));
  row(L"Druckverlust Armatur", IDC_DRUCKVERLUST, L"Pa", y + 68, ro);
  AddButtons(t, w, y + 88, false);
  SetTemplate(t);
}

BEGIN_MESSAGE_MAP(CHzDiffDruckReglerDlg, CHzArmaturDlg)
ON_BN_CLICKED(CHzDiffDruckReglerDlg::IDC_AUSLEGUNGSZIEL, &CHzDiffDruckReglerDlg::OnAuslegungsziel)
ON_EN_KILLFOCUS(CHzDiffDruckReglerDlg::IDC_SOLLWERT, &CHzDiffDruckReglerDlg::OnTakeAndShow)
ON_EN_KILLFOCUS(CHzDiffDruckReglerDlg::IDC_PABWEICHUNG, &CHzDiffDruckReglerDlg::OnTakeAndShow)
ON_EN_KILLFOCUS(CHzDiffDruckReglerDlg::IDC_KVMAX, &CHzDiffDruckReglerDlg::OnTakeAndShow)
END_MESSAGE_MAP()

BOOL CHzDiffDruckReglerDlg::OnInitDialog() {
  // The button must be attached to its window before the picture can be set on it.
  m_target.SubclassDlgItem(IDC_AUSLEGUNGSZIEL, this);
  // The calculator picture of the drawing when its folder holds it; the text otherwise.
  const CString picture = GetCalculatorImageFile();
  if (!picture.IsEmpty()) {
    m_target.SetBitmapFile(picture, 3840);
    m_target.SetDrawRoundCorners(1);
  }
  // Both fonts must exist before the base class initialises the dialog, since that leads to
  // fillFromArmatur, which assigns one of them. A control does not own its font, so the members
  // keep them alive.
  m_normal = WeightedDialogFont(*this, FW_NORMAL);
  m_bold = WeightedDialogFont(*this, FW_BOLD);
  return CHzArmaturDlg::OnInitDialog();
}

int CHzDiffDruckReglerDlg::valveType() const { return m_withLimiter ? AT_DIFFDRUCKREGLER_DFR : AT_DIFFDRUCKREGLER; }

// Starts from the pressure difference the circuit needs. A differential-pressure valve from the
// catalogue turns it into a value that can be set on that valve; without one the circuit's value
// is used unchanged.
double CHzDiffDruckReglerDlg::automaticSetPoint() const {
  const double circuit = m_controller->getDiffPressureSetpoint(false);
  const vxArmatur* a = HzArmaturContainer::instance().getArmatur(m_armatur);
  if (dynamic_cast<const vxArmaturDDR*>(a)) return HzDiffDruckregler::getSettableSetpoint(a, circuit);
  return circuit;
}

// A negative m_setPoint means automatic, while zero and above is the user's own value.
double CHzDiffDruckReglerDlg::shownSetPoint() const {
  return DdrDlgWhole(m_setPoint >= 0 ? m_setPoint : automaticSetPoint());
}

void CHzDiffDruckReglerDlg::DoDataExchange(CDataExchange* pDX) {
  CHzArmaturDlg::DoDataExchange(pDX);
  // Nothing is written to these fields on loading, because fillFromArmatur does that.
  if (!pDX->m_bSaveAndValidate) return;
  double typed = 0, deviation = 0, kvMax = 0;
  DDX_Text(pDX, IDC_SOLLWERT, typed);
  DDX_Text(pDX, IDC_PABWEICHUNG, deviation);
  DDX_Text(pDX, IDC_KVMAX, kvMax);
  // Any negative entry returns to automatic. With an automatic value of 10000, typing 12000 makes
  // it the user's value. Once a user value is set, typing 10000 keeps it a user value, and only a
  // negative entry or the design target button leads back to automatic.
  if (typed < 0) {
    m_setPoint = -1.0f;
  } else if (m_setPoint < 0) {
    // A number equal to the automatic set point leaves it automatic.
    if (DdrDlgWhole(automaticSetPoint()) != DdrDlgWhole(typed)) m_setPoint = static_cast<float>(typed);
  } else if (DdrDlgWhole(typed) != DdrDlgWhole(m_setPoint)) {
    m_setPoint = static_cast<float>(DdrDlgWhole(typed));
  }
  // These fields are also read when a catalogue valve has filled them. That does no harm to the
  // controller's own figures, as showPropertiesDialog stores them only without a catalogue valve.
  m_kvMax = static_cast<float>(kvMax);
  m_pDeviation = static_cast<float>(deviation);
}

void CHzDiffDruckReglerDlg::fillFromArmatur() {
  CHzArmaturDlg::fillFromArmatur();
  HzArmaturContainer& c = HzArmaturContainer::instance();
  const double S = shownSetPoint();
  const CHzDruckverlustDaten& r = m_controller->getOwnDruckverlustDaten();
  const bool valves = hasModelValves();
  CString setting, minimum;
  // With a catalogue valve the setting is looked up from the required kv, and the limiter variant
  // also needs the volume flow. Otherwise the setting is the pressure itself, the set point less
  // the deviation.
  if (valves) {
    setting = m_withLimiter ? c.getEinstellungDDR_DFR(m_armatur, m_controller->kvSoll, r.getVolumeFlow())
                            : c.getEinstellungDDR(m_armatur, m_controller->kvSoll);
    // The factor 100 brings the value to the Pa of the field: 200 is shown as 20000.
    if (const auto* d = dynamic_cast<const vxArmaturDDRDFR*>(c.getArmatur(m_armatur)); d && m_withLimiter)
      minimum.Format(L"%g", d->getDFRAnteil().getWirkdruck() * 100.0);
  } else {
    setting.Format(L"%.0f %s", S - m_pDeviation, vxTranslation::TranslateUnits(L"Pa").GetString());
  }
  // Limits from the catalogue take precedence over the entered kv(Max). Without such a valve the
  // minimum is 0, and the maximum and the deviation come from the user.
  const auto* ddr = dynamic_cast<const vxArmaturDDR*>(c.getArmatur(m_armatur));
  const double kvMin = ddr ? ddr->getKvMin() : 0.0, kvMax = ddr ? ddr->getKvMax() : m_kvMax;
  const double deviation = ddr ? DdrDlgWhole(c.getPAbweichungDDR(m_armatur, m_controller->kvSoll)) : m_pDeviation;
  auto set = [&](UINT id, const CString& text) { SetDlgItemText(static_cast<int>(id), text); };
  auto number = [&](UINT id, const wchar_t* format, double v) {
    CString text;
    text.Format(format, v);
    set(id, text);
  };
  set(IDC_MASSENSTROM, m_massFlow);
  set(IDC_DRUCKVERLUST, m_valveLoss);
  set(IDC_EINSTELLUNG, setting);
  set(IDC_KVSOLL, m_kvSoll);
  set(IDC_NACH_ABGLEICH, m_lossAfter);
  set(IDC_VOR_ABGLEICH, m_lossBefore);
  if (m_withLimiter) set(IDC_MINDESTDRUCK, minimum);
  number(IDC_SOLLWERT, L"%.0f", S);
  number(IDC_KVMIN, L"%.3f", kvMin);
  number(IDC_KVMAX, L"%.3f", kvMax);
  number(IDC_PABWEICHUNG, L"%.0f", deviation);
  // The ideal setting is the set point less the deviation: 10000 Pa with a deviation of 500 Pa
  // gives 9500 Pa.
  number(IDC_EINSTELLWERT, L"%.0f", S - deviation);
  // Replaces the state set by the base class, which looks at id and width only. It therefore has
  // to come after the base call.
  enableControl(IDC_NENNWEITE, valves);
  // The user may edit kv(Max) and the deviation only while no catalogue valve supplies them. The
  // set point stays editable in both cases.
  DdrSetReadOnly(*this, IDC_KVMAX, valves);
  DdrSetReadOnly(*this, IDC_PABWEICHUNG, valves);
  DdrSetReadOnly(*this, IDC_SOLLWERT, false);
  if (CWnd* e = GetDlgItem(IDC_SOLLWERT)) e->SetFont(isBold() ? m_bold.get() : m_normal.get());
}

void CHzDiffDruckReglerDlg::resetArmatur() {
  // Clears the mark of a local choice. With nLokal no longer 1, the refresh can offer choosing
  // again.
  m_armatur.nLokal = 0;
  // The search takes a hundredth of the Pa value, so 10000 Pa is passed as 100.
  const double setPoint = m_controller->getDiffPressureSetpoint(false) * 0.01;
  HzArmaturContainer& c = HzArmaturContainer::instance();
  if (m_withLimiter) {
    const CHzDruckverlustDaten& r = m_controller->getOwnDruckverlustDaten();
    // Velocity times cross-section times 3600 gives the volume flow per hour: 0.5 m/s through
    // 0.001 m² is 1.8 m³/h.
    c.findGlobalDiffdruckreglerDFR(kHzKvOffen, setPoint, static_cast<float>(r.velocity * r.crossSection * 3600.0f),
                                   m_armatur, m_fest != FALSE);
  } else {
    m_pDeviation = m_kvMax = 0.0f;
    c.findGlobalDiffdruckregler(kHzKvOffen, setPoint, m_armatur, m_fest != FALSE);
  }
}

void CHzDiffDruckReglerDlg::OnAuslegungsziel() {
  if (!UpdateData(TRUE)) return;
  // Must come after UpdateData. Set earlier, the number still in the field, say 12000 against an
  // automatic 10000, would be read as a new entry and become the user's value again.
  m_setPoint = -1.0f;
  refreshControls();
}

CHzDiffDruckGeberDlg::CHzDiffDruckGeberDlg(HzDiffDruckregler* sensor, CWnd* parent)
    : CHzArmaturDlg(IDD, sensor, parent, 0x1B59), m_sensor(sensor) {
  const int w = 240;
  CDialogTemplate t(IDD, L"", w, 196);
  AddNameRow(t, 7, w);
  const DWORD ro = ES_AUTOHSCROLL | ES_READONLY | WS_BORDER;
  auto row = [&](const wchar_t* label, UINT id, const wchar_t* unit, int y) {
    // All value rows of the sensor are read-only. The unit column runs from 174 to 230, ten units
    // short of the dialog's width.
    AddHzValueRow(t, label, id, unit, 14, y, 86, 66, w - 184, ro);
  };
  t.GroupBox(IDC_STATIC, L"Armaturdaten", CRect(7, 26, w - 7, 168))
      .PushButton(IDC_WAEHLEN, L"Armatur wählen...", CRect(14, 38, 90, 52))
      .PushButton(IDC_ZURUECKSETZEN, L"Zurücksetzen", CRect(94, 38, 160, 52))
      .PushButton(IDC_INFO, L"Info...", CRect(164, 38, w - 14, 52))
      .LText(IDC_MODELL, L"", CRect(14, 56, w - 14, 74))
      .LText(IDC_STATIC, L"Nennweite", CRect(14, 80, 100, 90))
      .ComboBox(IDC_NENNWEITE, CRect(104, 78, 170, 140))
      .AutoCheckBox(IDC_FEST, L"fest", CRect(176, 78, w - 14, 90));
  row(L"kvs", IDC_KVS, L"m³/h", 96);
  row(L"Druckverlust", IDC_DRUCKVERLUST, L"Pa", 110);
  row(L"Massenstrom", IDC_MASSENSTROM, L"kg/h", 124);
  AddButtons(t, w, 174, false);
  SetTemplate(t);
}

void CHzDiffDruckGeberDlg::DoDataExchange(CDataExchange* pDX) {
  CHzArmaturDlg::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_MASSENSTROM, m_massFlow);
  DDX_Text(pDX, IDC_DRUCKVERLUST, m_pressureLoss);
}

int CHzDiffDruckGeberDlg::valveType() const {
  // A sensor linked with a second element is chosen among the linked shut-off valves.
  CADWrapper* cad = CadInterface::Get();
  const CString linked = m_sensor->getLinkedHandle();
  // An empty handle, a missing CAD connection or a handle without a valid object all lead to the
  // ordinary shut-off valves.
  return !linked.IsEmpty() && cad && cad->isValidObject(linked) ? AT_HZ_ABSPERRARMATUR_VERKN : AT_HZ_ABSPERRARMATUR;
}

void CHzDiffDruckGeberDlg::resetArmatur() {
  m_armatur.nLokal = 0;
  // The reset searches under the sensor's own type, whereas a manual choice uses the shut-off
  // valve types from valveType.
  HzArmaturContainer::instance().findGlobalFestwiderstand(CString(), AT_DIFFDRUCKGEBER, m_armatur);
}

void CHzDiffDruckGeberDlg::fillFromArmatur() {
  CHzArmaturDlg::fillFromArmatur();
  // Stays empty without a catalogue valve, so the kvs of an earlier one does not remain on
  // display.
  CString kvs;
  if (hasModelValves())
    if (const vxArmatur* a = HzArmaturContainer::instance().getArmatur(m_armatur)) kvs.Format(L"%.3f", a->getKvs());
  SetDlgItemText(IDC_KVS, kvs);
}

INT_PTR HzDiffDruckregler::showPropertiesDialog(CWnd* parent) {
  checkArrangement();
  // The subtype picks the dialog. A sensor has no set point or kv range to edit, so its store
  // callback writes back only the valve reference and the fixed width.
  if (getSubType() == kGeber) {
    CHzDiffDruckGeberDlg dialog(this, parent);
    return RunBauteilDialog(
        *this, dialog,
        [&] {
          dialog.m_massFlow = DdrMassFlow(*this);
          dialog.m_pressureLoss.Format(L"%.0f", getOwnDruckverlustDaten().getPressureLoss());
          dialog.m_armatur = armatur;
          dialog.m_fest = getGivenNennweite() != 0;
        },
        [&] {
          armatur = dialog.m_armatur;
          // The lower bound of 0 matters for the cast: a width of -1 would otherwise become 65535.
          setGivenNennweite(dialog.m_fest ? static_cast<uint16_t>(std::max(armatur.nDN, 0)) : 0);
        });
  }
  // Both controller variants are held through the base class, so the same pair of callbacks serves
  // either one.
  std::unique_ptr<CHzDiffDruckReglerDlg> owned(getSubType() == kReglerDFR ? new CHzDiffDruckReglerDFRDlg(this, parent)
                                                                          : new CHzDiffDruckReglerDlg(this, parent));
  CHzDiffDruckReglerDlg& dialog = *owned;
  return RunBauteilDialog(
      *this, dialog,
      [&] {
        dialog.m_massFlow = DdrMassFlow(*this);
        dialog.m_valveLoss.Format(L"%.0f", getOwnDruckverlustDaten().getPressureLoss());
        // Without a required kv the field stays empty instead of showing 0.000.
        if (kvSoll > 0) dialog.m_kvSoll.Format(L"%.3f", kvSoll);
        dialog.m_lossAfter.Format(L"%.0f", getDiffPressureSetpoint(false));
        dialog.m_lossBefore.Format(L"%.0f", getDiffPressureSetpoint(true));
        dialog.m_kvMax = static_cast<float>(HzRoundTo(kvMaxNeutral, 3));
        dialog.m_pDeviation = static_cast<float>(DdrDlgWhole(pDeviation));
        // Any negative stored value is normalised to -1, the dialog's mark for automatic.
        dialog.m_setPoint = setPointUser < 0 ? -1.0f : static_cast<float>(DdrDlgWhole(setPointUser));
        dialog.m_fest = getGivenNennweite() != 0;
        dialog.m_armatur = armatur;
      },
      [&] {
        armatur = dialog.m_armatur;
        // Stored only when the whole numbers differ, so opening and confirming the dialog does not
        // cut off decimals: a stored 10000.4 is shown as 10000 and survives an unchanged OK.
        if (DdrDlgWhole(setPointUser) != DdrDlgWhole(dialog.m_setPoint)) setPointUser = dialog.m_setPoint;
        // With a catalogue valve the fields hold that valve's figures, so the controller's own
        // deviation and kv(Max) are left as they were. The check relies on armatur having been
        // assigned above.
        if (armatur.nId < 1 || armatur.nDN < 1) {
          if (DdrDlgWhole(pDeviation) != DdrDlgWhole(dialog.m_pDeviation)) pDeviation = dialog.m_pDeviation;
          // Compared at the three decimals of the display, for the same reason as the set point.
          // An entry of zero or less is stored as 0.
          if (HzRoundTo(kvMaxNeutral, 3) != HzRoundTo(dialog.m_kvMax, 3))
            kvMaxNeutral = dialog.m_kvMax > 0 ? dialog.m_kvMax : 0.0f;
        }
        setGivenNennweite(dialog.m_fest ? static_cast<uint16_t>(std::max(armatur.nDN, 0)) : 0);
        // Runs on every store, even if nothing was changed. The state is only lowered here: 3
        // becomes 1, while 0 and 1 stay.
        if (CHzKonfiguration* c = GetHzKonfiguration(); c && c->netState > 1) c->netState = 1;
      });
}
