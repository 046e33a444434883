// The mixing valve: its zeta by the media connected, records, element parameters, technical data,
// labels, dimensions and the property dialog with the check of the mixing temperature.
#include "netmodel/TwMischer.h"

#include <new>

#include <corebase/Units.h>
#include <corebase/vxAttribute.h>
#include <netcommon/UnitSettings.h>
#include <netframework/LabelInfo.h>
#include <netframework/UnitFactors.h>
#include <netframework/vxNetTecManager.h>

#include "ModuleText.h"
#include "netmodel/BauteilFamilies.h"
#include "netmodel/BauteilLabels.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/C1988Config.h"
#include "sizing/PartialFlux.h"
#include "sizing/Rounding.h"

namespace {
constexpr int kCalculated = 99;        // the answer of every calculate
// The factor works on kelvin, so it is a small allowance: at 333.15 K it comes to about 0.03 K.
constexpr double kTolerance = 1.0001;  // the temperature check's factor
}  // namespace

// A mixer has three connections, and their slots exist from the start.
TwMischer::TwMischer(const CString& id, int32_t typeCode) : TwBauteilFrame(id, typeCode) { m_connectionDims.resize(3); }

// Returns null when memory runs out, so the caller has to test the result.
vxNetBauteil* TwMischer::create(const CString& id) { return new (std::nothrow) TwMischer(id); }

// Chooses zeta from the counts that prepareCalculation has made, which therefore has to run first.
// With both media connected it is the mean: 2 and 4 give 3. With neither, zeta keeps its earlier
// value.
int32_t TwMischer::calculate() {
  if (kaltAnschluesse > 0 && warmAnschluesse > 0)
    m_druckverlust.zeta = (zetaKalt + zetaWarm) / 2.0f;
  else if (kaltAnschluesse > 0)
    m_druckverlust.zeta = zetaKalt;
  else if (warmAnschluesse > 0)
    m_druckverlust.zeta = zetaWarm;
  return kCalculated;
}

void TwMischer::prepareCalculation() {
  vxNetBauteil::prepareCalculation();
  // The counts start from 0 on each run; otherwise they would add up and a medium that is no
  // longer connected would still count.
  kaltAnschluesse = warmAnschluesse = 0;
  for (int i = 0; i < getAnschlussCount(); ++i) {
    vxNetBauteil* other = nullptr;
    // An open connection has no medium and is passed over.
    if (!getConnectedBauteil(i, other) || !other) continue;
    // Neighbours with a medium other than cold or warm water are not counted, so the mixed-water
    // side does not affect zeta.
    if (other->getMedium() == MEDIUM_KALT) ++kaltAnschluesse;
    if (other->getMedium() == MEDIUM_WARM) ++warmAnschluesse;
  }
}

bool TwMischer::readXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::readXData(filer)) return false;
  BauteilValueReader own(filer);
  // Some filers do not carry these values. That is no error, so the base's result stands.
  if (!own.active()) return true;
  // The sequence is temperature, warm, cold, and it must match writeBauteilXData; swapping the two
  // zetas would go unnoticed, as both are floats.
  own(mischtemperatur)(zetaWarm)(zetaKalt);
  return true;
}

bool TwMischer::writeBauteilXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::writeBauteilXData(filer)) return false;
  BauteilValueWriter own(filer);
  if (!own.active()) return true;
  return own(mischtemperatur)(zetaWarm)(zetaKalt).ok();
}

bool TwMischer::readLegacyXData() {
  LegacyBlock block;
  // The block must hold three floats of four bytes each, hence 12. A shorter one is refused before
  // a field is changed.
  if (!block.load(getLegacyData()) || block.size() < 12) return false;
  mischtemperatur = block.floatAt(0);
  zetaWarm = block.floatAt(1);
  zetaKalt = block.floatAt(2);
  return true;
}

bool TwMischer::readParameterValues() {
  // The locals begin with the present values, so a parameter that is not written leaves its field
  // as it was. The temperature is in kelvin here.
  double t = mischtemperatur, cold = zetaKalt, hot = zetaWarm;
  const bool taken = ReadParameterValues(
      getId(),
      {{L"VX_PW_TEMPERATURE_MIXER", 5002, &t}, {L"VX_PW_ZETA_PWC", 22003, &cold}, {L"VX_PW_ZETA_PWH", 22003, &hot}});
  mischtemperatur = static_cast<float>(t);
  zetaKalt = static_cast<float>(cold);
  zetaWarm = static_cast<float>(hot);
  return taken;
}

bool TwMischer::fillLabelAttribute(vxAttribute& attribute) {
  return FillBauteilLabelAttribute(*this, attribute, [this](vxAttribute& a) {
    // The component keeps kelvin and the label shows °C, so 318.15 K appears as 45.
    if (IsLabelKey(a, L"VX_PW_TEMPERATURE_MIXER", L"TEMP"))
      SetLabelReal(a, mischtemperatur - units::kKelvinAtZeroCelsius, 5002, 1);
    else if (IsLabelKey(a, L"VX_PW_ZETA_PWC", L"ZETAK"))
      SetLabelReal(a, zetaKalt, 22003, 2);
    else if (IsLabelKey(a, L"VX_PW_ZETA_PWH", L"ZETAW"))
      SetLabelReal(a, zetaWarm, 22003, 2);
    else
      return false;
    return true;
  });
}

CString TwMischer::getLabelElementKey() const { return L"VX_PW_MIXER_VALVE"; }

bool TwMischer::setTecData(vxNetTecData* tecData) {
  TwBauteilFrame::setTecData(tecData);
  // The default temperature and zetas of 0 are set before the tags are read, so they stay for any
  // tag the data set lacks.
  mischtemperatur = kMischtemperatur;
  zetaKalt = zetaWarm = 0.0f;
  for (TecTagWalker tag(tecData); tag.next();) {
    // The data set gives the temperature in °C: 45 is stored as 318.15 K.
    if (tag.is(L"#TMP"))
      mischtemperatur = static_cast<float>(tag.value() + units::kKelvinAtZeroCelsius);
    else if (tag.is(L"#ZTK"))
      zetaKalt = static_cast<float>(tag.value());
    else if (tag.is(L"#ZTW"))
      zetaWarm = static_cast<float>(tag.value());
  }
  return true;
}

void TwMischer::setDefaults() {
  TwBauteilFrame::setDefaults();
  // The default is rounded to one decimal in kelvin here, while setTecData takes it unrounded.
  mischtemperatur = static_cast<float>(RoundToDecimals(kMischtemperatur, 1));
  zetaKalt = zetaWarm = 0.0f;
  setDiameterChange(true);
}

// The shared helper works on the three slots, which getDimensionText reads afterwards.
int16_t TwMischer::assignDimension() { return AssignDimensionFromNeighbours(*this, m_connectionDims); }

int32_t TwMischer::getDimensionText(CString& text) const {
  // An index without a slot counts as DN 0, so a connection count that does not match the slots
  // cannot read past the end.
  const auto dn = [this](size_t i) { return i < m_connectionDims.size() ? m_connectionDims[i].DN : 0; };
  text.Empty();
  // The form follows the number of connections, for example DN 20/25 for two and DN 20x20x25 for
  // three. With none or more than three the text stays empty.
  switch (getAnschlussCount()) {
    case 1: text.Format(Translate(L"DN %d"), dn(0)); break;
    case 2: text.Format(Translate(L"DN %d/%d"), dn(0), dn(1)); break;
    case 3: text.Format(Translate(L"DN %dx%dx%d"), dn(0), dn(1), dn(2)); break;
    default: break;
  }
  // Without connections the component's own DN stands for connection 0.
  return getAnschlussCount() > 0 ? dn(0) : m_dimension.DN;
}

CLabelInfoArmaturList& TwMischer::getLabelElements() {
  // Static, because the caller receives a reference; the same list is filled on each call.
  static CLabelInfoArmaturList list;
  FillLabelTable(list, L"@Label-Element@Mischer", BT_MISCHER, {},
                 {{1, 47, L"VX_PW_TEMPERATURE_MIXER", L"@Label@Mischtemperatur"},
                  {0, 16, L"VX_PW_ZETA_PWH", L"@Label@Zeta-Wert (PWH)"},
                  {0, 16, L"VX_PW_ZETA_PWC", L"@Label@Zeta-Wert (PWC)"}});
  return list;
}

INT_PTR TwMischer::showPropertiesDialog(CWnd* parent) {
  CMischerDlg dlg(this, parent);
  return RunBauteilDialog(
      *this, dlg,
      [&] {
        // Rounding to two decimals hides the noise that the float in kelvin leaves after the
        // subtraction, so 45 °C is shown as 45.
        dlg.m_temperatur = RoundToDecimals(mischtemperatur - units::kKelvinAtZeroCelsius, 2);
        dlg.m_zetaKalt = zetaKalt;
        dlg.m_zetaWarm = zetaWarm;
      },
      [&] {
        // The way back to kelvin; the zeta values have no unit and are only narrowed to float.
        mischtemperatur = static_cast<float>(dlg.m_temperatur + units::kKelvinAtZeroCelsius);
        zetaKalt = static_cast<float>(dlg.m_zetaKalt);
        zetaWarm = static_cast<float>(dlg.m_zetaWarm);
      });
}

// ---- dialog

BEGIN_MESSAGE_MAP(CMischerDlg, CBauteilDialog)
ON_EN_KILLFOCUS(CMischerDlg::IDC_TEMPERATUR, &CMischerDlg::checkTemperatur)
END_MESSAGE_MAP()

CMischerDlg::CMischerDlg(TwMischer* mixer, CWnd* parent) : CBauteilDialog(IDD, mixer, 8008, parent), m_mixer(mixer) {
  constexpr int w = 250;
  // The dialog has no resource template; its controls are laid out here in code. The text for the
  // result starts empty and is filled by checkTemperatur.
  CDialogTemplate t(IDD, L"Technische Daten", w, 150);
  AddNameRow(t, 7, w);
  t.GroupBox(IDC_STATIC, L"Einstellungen", CRect(7, 24, w - 7, 124))
      .LText(IDC_STATIC, L"Mischtemperatur", CRect(14, 38, 120, 48))
      .EditText(IDC_TEMPERATUR, CRect(124, 36, 190, 48), WS_BORDER | WS_TABSTOP)
      .LText(IDC_TEMPERATUR_UNIT, L"°C", CRect(194, 38, w - 14, 48))
      .LText(IDC_ERGEBNIS, L"", CRect(14, 52, w - 14, 84))
      .LText(IDC_STATIC, L"Zeta Kaltwassereintritt", CRect(14, 90, 120, 100))
      .EditText(IDC_ZETA_KALT, CRect(124, 88, 190, 100), WS_BORDER | WS_TABSTOP)
      .LText(IDC_STATIC, L"Zeta Warmwassereintritt", CRect(14, 106, 120, 116))
      .EditText(IDC_ZETA_WARM, CRect(124, 104, 190, 116), WS_BORDER | WS_TABSTOP);
  AddButtons(t, w, 130, false);
  // The template is handed over only when its rows and buttons are complete.
  SetTemplate(t);
}

BOOL CMischerDlg::OnInitDialog() {
  CBauteilDialog::OnInitDialog();
  // The base has to run first, as the check reads the controls. This way the result is already
  // there when the dialog opens.
  if (m_mixer) checkTemperatur();
  return TRUE;
}

void CMischerDlg::DoDataExchange(CDataExchange* pDX) {
  CBauteilDialog::DoDataExchange(pDX);
  vxUnits::ddx(pDX, IDC_TEMPERATUR, m_temperatur, usTemperatur_DegC(), 0, 0.0, 1e10);
  DDX_Text(pDX, IDC_ZETA_KALT, m_zetaKalt);
  DDX_Text(pDX, IDC_ZETA_WARM, m_zetaWarm);
}

// Runs when the temperature field loses the focus and once at the start. It compares the entry
// with the cold and hot water temperatures, shows the result and switches the OK button.
void CMischerDlg::checkTemperatur() {
  // If the entries cannot be taken over, the old result and the state of OK stay as they are.
  if (!UpdateData(TRUE)) return;
  CString entered;
  GetDlgItemText(IDC_TEMPERATUR, entered);
  if (entered.IsEmpty()) return;
  // The last verdict is cleared and OK enabled again before the new check, otherwise a corrected
  // temperature would stay blocked.
  SetDlgItemText(IDC_ERGEBNIS, CString());
  if (CWnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(TRUE);
  const auto disableOk = [this] {
    if (CWnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(FALSE);
  };
  const double tm = m_temperatur + units::kKelvinAtZeroCelsius;
  vxNetTeilstrecke* section = m_mixer ? m_mixer->getTeilstrecke() : nullptr;
  // The 0 °C here and for the cold water is only a placeholder: without a section or settings, the
  // first two branches below answer before anything is compared.
  const double th = section ? section->getTemperature() : units::kKelvinAtZeroCelsius;
  const C1988Config* settings = GetModuleSettings();
  const double tc = settings ? settings->coldWaterTemperature : units::kKelvinAtZeroCelsius;
  CString text;
  // Without a captured network, or without a section in the next branch, nothing can be compared.
  // The user is told so, and OK stays enabled.
  if (!settings || settings->networkState == 0) {
    text = Translate(L"Das Netz ist noch nicht erfasst.\nDie eingegebenen Daten können nicht überprüft werden.");
  } else if (!section) {
    text = Translate(L"Mischer ist an keine gültige Teilstrecke angeschlossen.");
  } else if (tm * kTolerance < tc) {
    text.Format(Translate(L"Mischtemperatur (%.1f °C) ist niedriger\nals die Kaltwassertemperatur (%.1f °C)."),
                tm - units::kKelvinAtZeroCelsius, tc - units::kKelvinAtZeroCelsius);
    // A mixture cannot be colder than the cold water or, in the next branch, hotter than the hot
    // water, so such an entry cannot be confirmed with OK.
    disableOk();
  } else if (tm > th * kTolerance) {
    text.Format(Translate(L"Mischtemperatur (%.1f °C) ist höher\nals die Warmwassertemperatur (%.1f °C)."),
                tm - units::kKelvinAtZeroCelsius, th - units::kKelvinAtZeroCelsius);
    disableOk();
  } else {
    // The cold share follows from the heat balance (th − tm)/(th − tc). With 60, 45 and 10 °C it
    // is 15/50 = 0.3, leaving 0.7 for hot water. Equal temperatures would divide by zero and count
    // as half each.
    const double c = th - tc > 0.0 ? RoundToDecimals((th - tm) / (th - tc), 4) : 0.5;
    const FluxContainer& flows = section->getPartialFlows();
    // The cold and warm flows of the section together are the mixed water. At 0.0005 m³/s and a
    // cold share of 0.3 the text shows 0.50, 0.15 and 0.35 l/s.
    const double q = flows.sumColdFlow(0) + flows.sumWarmFlow(0);
    const CString unit = Translate(L"l/s");
    text.Format(L"%s = %.2f %s\n%s = %.2f %s\n%s = %.2f %s", static_cast<const wchar_t*>(Translate(L"Mischwasser")),
                q * 1000.0, static_cast<const wchar_t*>(unit), static_cast<const wchar_t*>(Translate(L"Kaltwasser")),
                q * c * 1000.0, static_cast<const wchar_t*>(unit),
                static_cast<const wchar_t*>(Translate(L"Warmwasser")), q * (1.0 - c) * 1000.0,
                static_cast<const wchar_t*>(unit));
  }
  SetDlgItemText(IDC_ERGEBNIS, text);
  // Writes the members back to the controls, so the fields show the values that were checked.
  UpdateData(FALSE);
}
