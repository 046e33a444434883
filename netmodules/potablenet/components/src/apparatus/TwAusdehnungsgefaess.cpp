// The expansion vessel: the sizing of its nominal volume, the calculation pass that fills the
// sizing from the network, its records, technical data, labels and the property dialog.
#include "netmodel/TwAusdehnungsgefaess.h"

#include <corebase/Localizer.h>
#include <netframework/ModuleImages.h>
#include <netframework/UnitFactors.h>

#include <algorithm>
#include <cmath>
#include <new>

#include <corebase/Units.h>
#include <corebase/vxAttribute.h>
#include <netcommon/UnitSettings.h>
#include <netframework/LabelInfo.h>
#include <netframework/vxNetTecManager.h>
#include <netframework/vxReportUtil.h>
#include <netframework/DialogValues.h>

#include "ModuleText.h"
#include "netmodel/BauteilFamilies.h"
#include "netmodel/BauteilLabels.h"
#include "netmodel/MaterialFrame.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/C1988Config.h"
#include "potablenet/WaterProperties.h"
#include "sizing/Rounding.h"

namespace {

constexpr int kCalculated = 99;           // the answer of every calculate
constexpr double kVordruckAbstand = 0.2;  // bar, p0 = pa - 0.2
constexpr double kEnddruckFaktor = 0.8;   // pe = 0.8 psv
constexpr int kSizingPhase = 2;           // the sizing's pass after the flushing devices
constexpr double kMaxPsv = 50.0;          // bar, the dialog's limit
constexpr double kMaxZeta = 100.0;        // the dialog's limit

// Kelvin. Without module settings cold water counts as 10 °C, and hot water below as 60 °C.
double ColdWaterTemperature() {
  const C1988Config* s = GetModuleSettings();
  return s ? s->coldWaterTemperature : 283.15;
}

double DefaultHotWater() {
  const C1988Config* s = GetModuleSettings();
  return s ? s->hotWaterTemperature : 333.15;
}

}  // namespace

// Relative growth in volume from cold to the given temperature (K), taken from the density ratio.
// Densities of 999.7 and 983.2 give 999.7 / 983.2 - 1 = 0.0168, so 300 l of water grow by about 5
// l. Equal temperatures give 0.
double GetAusdehnungskoeffizient(double temperature) {
  return GetWasserDichte(ColdWaterTemperature()) / GetWasserDichte(temperature) - 1.0;
}

// Goes negative for an initial pressure below 0.2 bar; an initial pressure of 0 gives -0.2. Code
// that displays the value has to allow for that.
double CGefaessBemessung::vordruck() const { return initialPressure - kVordruckAbstand; }

// Works in two directions. With determineVolume set it computes the smallest nominal volume and
// stores it; otherwise it checks whether the chosen nominalVolume covers the storage volume and
// leaves it unchanged. The message is filled on success and failure alike, so the dialog can show
// it as a hint and calculate can report it. Pressures are in bar, volumes in litres, the
// temperature in kelvin.
bool CGefaessBemessung::bemessen(double temperature, CString& message) {
  const double pe = kEnddruckFaktor * safetyValvePressure;
  const double p0 = vordruck();
  // The share of the nominal volume that can take up water between initial and final pressure; the
  // added 1.0 turns gauge into absolute pressure. With psv 10 and an initial pressure of 4 bar, pe
  // is 8 and p0 is 3.8, so d = 4.2 / 9 + 4.8 / 5 - 1 = 0.427.
  const double d = (pe - p0) / (pe + 1.0) + (p0 + 1.0) / (initialPressure + 1.0) - 1.0;
  const double n = GetAusdehnungskoeffizient(temperature);
  // A failed determination leaves no nominal volume behind.
  if (determineVolume != 0) nominalVolume = 0.0;
  // Tested in both directions, because neither a required size nor a check means anything without
  // a storage volume.
  if (storageVolume <= 0.0) {
    message = Translate(
        L"Für die Bemessung des Gefäßes ist die Angabe eines Speichervolumens am "
        L"Trinkwassererwärmer erforderlich.");
    return false;
  }
  if (determineVolume != 0) {
    // d falls to zero once pe is no higher than the initial pressure: a valve of 5 bar gives pe 4,
    // and with an initial pressure of 4 bar nothing is left for expansion. The test also keeps the
    // division below from a zero divisor.
    if (d <= 0.0) {
      message = Translate(
          L"Der Enddruck muss größer als der Vordruck sein. Hier sollte ein Sicherheitsventil mit "
          L"höherem Ansprechdruck gewählt werden.");
      return false;
    }
    // With n = 0.0168, 300 l of storage and d = 0.427 this gives about 11.8 l. The exact minimum
    // is stored, not the next standard size.
    nominalVolume = n * storageVolume / d;
    message = Translate(L"Ergebnis: Mindest-Nennvolumen des Ausdehnungsgefäßes.");
    return true;
  }
  // n is the divisor of the next step, and it is zero when the water is not heated above the cold
  // temperature.
  if (n <= 0.0) {
    message = Translate(L"Die angegeben Temperaturen führen zu keinem Ausdehnungsvolumen.");
    return false;
  }
  // The same equation solved for the storage volume. With the numbers above, a vessel of 12 l
  // covers about 305 l and is enough for 300 l, while one of 8 l covers about 203 l and is
  // refused.
  const double coverable = d * nominalVolume / n;
  const CString volume = vxUnits::base2TargetString(coverable, usSpeicherVolumen_l());
  const CString unit = vxUnits::getUnitLabel(usSpeicherVolumen_l());
  // Both sides are rounded to two decimals, so a vessel that fits exactly is not refused over a
  // floating-point remainder.
  if (RoundToDecimals(storageVolume, 2) > RoundToDecimals(coverable, 2)) {
    message.Format(Translate(L"Es ist ein größeres Nennvolumen erforderlich. Abdeckbares Speichervolumen %s %s."),
                   static_cast<const wchar_t*>(volume), static_cast<const wchar_t*>(unit));
    return false;
  }
  message.Format(Translate(L"Das ausgewählte Nennvolumen ist hinreichend für Speichervolumen bis %s %s."),
                 static_cast<const wchar_t*>(volume), static_cast<const wchar_t*>(unit));
  return true;
}

// ---- the component

const std::vector<int>& TwAusdehnungsgefaess::standardGroessen() {
  // Litres, in ascending order. The dialog offers the sizes in the order they have here.
  static const std::vector<int> kSizes = {8,   12,  18,  25,  33,  35,  60,   80,   100,  120, 180,
                                          200, 300, 400, 500, 600, 800, 1000, 1500, 2000, 3000};
  return kSizes;
}

// The vessel starts with entries for two connections; getDimensionText still checks the size of
// the list before reading it.
TwAusdehnungsgefaess::TwAusdehnungsgefaess(const CString& id, int32_t typeCode) : TwBauteilFrame(id, typeCode) {
  m_connectionDims.resize(2);
}

// A failed allocation of the object gives a null pointer instead of an exception.
vxNetBauteil* TwAusdehnungsgefaess::create(const CString& id) { return new (std::nothrow) TwAusdehnungsgefaess(id); }

// Looks for the heater on the flow path that contains this vessel. Null is an ordinary answer: no
// settings, no network, no path, or no heater on it. Callers then fall back on stored or default
// values.
TwWassererwaermer* TwAusdehnungsgefaess::findWassererwaermer() const {
  const C1988Config* settings = GetModuleSettings();
  const vxNetContainer* container = GetNetContainer();
  if (!settings || settings->networkState == 0 || !container) return nullptr;
  vxNetFliessweg* path = nullptr;
  if (!container->findFliesswegByBauteilId(getId(), path) || !path) return nullptr;
  // Runs from the last section of the path to the first, so with several heaters the one nearest
  // the path's end is taken.
  for (INT_PTR i = path->getTeilstreckenCount() - 1; i >= 0; --i) {
    const vxNetTeilstrecke* section = path->getTeilstreckeAt(i);
    if (vxNetBauteil* heater = section ? section->findBauteilByType(BT_WASSERERWAERMER) : nullptr)
      return dynamic_cast<TwWassererwaermer*>(heater);
  }
  return nullptr;
}

// Gives the same answer on every route, so a failed sizing does not stop the calculation; it shows
// up as a report instead.
int32_t TwAusdehnungsgefaess::calculate() {
  // Set before the phase test, because the resistance is to hold in every phase while the sizing
  // runs in one phase alone.
  m_druckverlust.zeta = static_cast<float>(zetaValue);
  const vxNetContainer* container = GetNetContainer();
  vxNetAnlage* installation = container ? container->getCurrentAnlage() : nullptr;
  if (!installation || installation->getCalculationPhase() != kSizingPhase) return kCalculated;
  TwWassererwaermer* heater = findWassererwaermer();
  // A heater found in the network overrides the stored inputs. Without one, the storage volume and
  // valve pressure from the records or the dialog stay in use.
  if (heater) {
    bemessung.storageVolume = heater->speichervolumen;
    // Cleared so that a vessel without a section does not go on with the pressure of an earlier
    // run; the section, if there is one, sets it just below.
    bemessung.initialPressure = 0.0;
    const TwAbschluss* valve = heater->getSicherheitsventil();
    // A heater without a safety valve is sized with the default response pressure.
    bemessung.safetyValvePressure = valve ? valve->getAnsprechdruck() : CGefaessBemessung::kAnsprechdruck;
  }
  // The section supplies pascals, while the sizing works in bar.
  if (const vxNetTeilstrecke* section = getTeilstrecke())
    bemessung.initialPressure = section->getOutletPressureWithoutLosses() * units::kBarPerPa;
  const double t = heater ? heater->getWarmwassertemperatur() : DefaultHotWater();
  CString message;
  // A successful sizing is written to the records at once. A failed one is reported, and nothing
  // is saved here.
  if (bemessung.bemessen(t, message)) {
    saveMainRecords();
  } else if (vxReportUtil* reports = GetCurrentNetReports()) {
    ReportTo(reports, kReportWarning, kLevelFifth, Translate(L"Fehlerhafte Auslegung Ausdehnungsgefäß"), message,
             {.installation = installation, .component = this}, true);
  }
  return kCalculated;
}

// The values carry no names in the record; their position alone identifies them. The sequence here
// must match writeBauteilXData exactly, and a value added to one has to be added at the same place
// in the other.
bool TwAusdehnungsgefaess::readXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::readXData(filer)) return false;
  BauteilValueReader own(filer);
  // An inactive reader means there are no own values to take. This is no error, and the members
  // keep what they had.
  if (!own.active()) return true;
  own(bemessung.safetyValvePressure)(bemessung.initialPressure)(bemessung.storageVolume)(bemessung.determineVolume)(
      bemessung.nominalVolume)(zetaValue);
  return true;
}

bool TwAusdehnungsgefaess::writeBauteilXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::writeBauteilXData(filer)) return false;
  BauteilValueWriter own(filer);
  if (!own.active()) return true;
  return own(bemessung.safetyValvePressure)(bemessung.initialPressure)(bemessung.storageVolume)(
             bemessung.determineVolume)(bemessung.nominalVolume)(zetaValue)
      .ok();
}

bool TwAusdehnungsgefaess::readParameterValues() {
  return ReadParameterValues(getId(), {{L"VX_PW_ZETA", 22003, &zetaValue},
                                       {L"VX_PW_VOLUME_EXPANSION_VESSEL", 22003, &bemessung.nominalVolume}});
}

// A name given by the user is returned unchanged. Otherwise the text is put together from the base
// name, the dimension, and a line each for nominal volume and pre-charge pressure where these are
// positive.
CString TwAusdehnungsgefaess::getDisplayName() const {
  CString name = vxNetBauteil::getDisplayName();
  if (!m_name.IsEmpty()) return name;
  CString dimension;
  getDimensionText(dimension);
  name += L" " + dimension;
  CString line;
  if (bemessung.nominalVolume > 0.0) {
    line.Format(L"Nennvolumen: %.0f %s", bemessung.nominalVolume, static_cast<const wchar_t*>(Translate(L"l")));
    name += L" \r\n" + line;
  }
  // An unset initial pressure of 0 gives -0.2 bar here, so the test hides a line that would make
  // no sense.
  if (bemessung.vordruck() > 0.0) {
    line.Format(L"Vordruck: %.1f %s", bemessung.vordruck(), static_cast<const wchar_t*>(Translate(L"bar")));
    name += L" \r\n" + line;
  }
  return name;
}

// Different sizes give both, as in "DN 20/DN 25"; equal sizes give the name of the first
// connection. The return value is the DN of connection 1, independent of the text.
int32_t TwAusdehnungsgefaess::getDimensionText(CString& text) const {
  const int a = m_connectionDims.size() > 0 ? m_connectionDims[0].DN : 0;
  const int b = m_connectionDims.size() > 1 ? m_connectionDims[1].DN : 0;
  text.Empty();
  if (a != b) {
    CString part;
    if (a > 0) text.Format(Translate(L"DN %d"), a);
    if (b > 0) {
      part.Format(Translate(L"DN %d"), b);
      text += L"/" + part;
    }
  } else if (a > 0) {
    text = m_connectionDims[0].name;
  }
  // Without connections the component's own DN stands for connection 1.
  return getAnschlussCount() > 0 ? a : m_dimension.DN;
}

bool TwAusdehnungsgefaess::addBillOfMaterials(StListeClass& list, StListeClass* materialList, double quantity) {
  // The vessel enters the list only with technical data, a set list flag and a pipe system.
  if (!m_tecData || m_tecData->getStlFlag() == 0 || !getRohrSystem()) return false;
  // Without article sets the generic line stands for the vessel, in the neutral data set; the vessel
  // keeps its own data-set name.
  if (readExtras().artikelSet1.IsEmpty() && readExtras().artikelSet2.IsEmpty())
    return vxNetBauteil::addBillOfMaterials(list, nullptr, quantity);
  // A piece count of 0 counts as one piece. Quantity 2 with 3 pieces adds the articles for 6.
  if (materialList) addMaterialArticles(list, *materialList, quantity * std::max<int>(1, m_pieceCount));
  return true;
}

bool TwAusdehnungsgefaess::fillLabelAttribute(vxAttribute& attribute) {
  return FillBauteilLabelAttribute(*this, attribute, [this](vxAttribute& a) {
    if (IsLabelKey(a, L"VX_PW_ZETA", L"ZETA"))
      SetLabelReal(a, zetaValue, 22003, 2);
    else if (IsLabelKey(a, L"VX_PW_VOLUME_EXPANSION_VESSEL", L"NVOL+"))
      SetLabelReal(a, bemessung.nominalVolume, 3003, 0);
    else if (IsLabelKey(a, L"VX_PW_PRESSURE_EXPANSION_VESSEL", L"P0"))
      SetLabelReal(a, bemessung.vordruck(), 19006, 1);
    else
      return false;
    return true;
  });
}

CString TwAusdehnungsgefaess::getLabelElementKey() const { return L"VX_PW_EXPANSION_VESSEL"; }

// Own values go back to their defaults before the tags are read, so a tag the new record lacks
// cannot leave the previous record's value behind. This also discards an earlier sizing.
bool TwAusdehnungsgefaess::setTecData(vxNetTecData* tecData) {
  TwBauteilFrame::setTecData(tecData);
  zetaValue = 0.0;
  bemessung = CGefaessBemessung();
  extras().mmdFileName.Empty();
  for (TecTagWalker tag(tecData); tag.next();) {
    if (tag.is(L"#HER"))
      extras().dataSetName = tag.text();
    else if (tag.is(L"#MMD"))
      extras().mmdFileName = tag.text();
    else if (tag.is(L"#ZTA"))
      zetaValue = tag.value();
  }
  // Fallbacks for records without the tags: the data-set name comes from the record's designation,
  // the file name from its catalogue key and, if that is empty too, from the fixed USER entry. The
  // order of the tests makes the first source found win.
  if (extras().dataSetName.IsEmpty() && tecData) extras().dataSetName = tecData->getBezeichnung();
  if (extras().mmdFileName.IsEmpty() && tecData) extras().mmdFileName = tecData->getCatalogKey();
  if (extras().mmdFileName.IsEmpty()) extras().mmdFileName = L"USER";
  return true;
}

// The base defaults come first, so the values set here have the last word.
void TwAusdehnungsgefaess::setDefaults() {
  TwBauteilFrame::setDefaults();
  zetaValue = 0.0;
  setDiameterChange(false);
  bemessung = CGefaessBemessung();
}

CLabelInfoArmaturList& TwAusdehnungsgefaess::getLabelElements() {
  static CLabelInfoArmaturList list;
  FillLabelTable(list, L"@Label-Element@Ausdehnungsgefäß", BT_AUSDEHNUNGSGEFAESS, {},
                 {{1, 13, L"VX_PW_PRESSURE_EXPANSION_VESSEL", L"@Label@Vordruck"},
                  {1, 45, L"VX_PW_VOLUME_EXPANSION_VESSEL", L"@Label@Ausdehnungsvolumen"},
                  {0, 16, L"VX_PW_ZETA", L"@Label@Zeta-Wert"}});
  return list;
}

// The dialog works on copies: the first function hands the values over, the second takes them
// back. Until the second runs, the vessel is unchanged.
INT_PTR TwAusdehnungsgefaess::showPropertiesDialog(CWnd* parent) {
  CAusdehnungsgefaessDlg dlg(this, findWassererwaermer(), parent);
  return RunBauteilDialog(
      *this, dlg,
      [&] {
        dlg.m_zeta = zetaValue;
        dlg.m_bemessung = bemessung;
      },
      [&] {
        zetaValue = dlg.m_zeta;
        bemessung = dlg.m_bemessung;
      });
}

// ---- dialog

BEGIN_MESSAGE_MAP(CAusdehnungsgefaessDlg, CBauteilDialog)
ON_CBN_SELCHANGE(CAusdehnungsgefaessDlg::IDC_GROESSEN, &CAusdehnungsgefaessDlg::onGroesse)
ON_CBN_SELENDOK(CAusdehnungsgefaessDlg::IDC_GROESSEN, &CAusdehnungsgefaessDlg::onGroesse)
ON_BN_CLICKED(CAusdehnungsgefaessDlg::IDC_NENNVOLUMEN_CHECK, &CAusdehnungsgefaessDlg::onRefresh)
ON_EN_KILLFOCUS(CAusdehnungsgefaessDlg::IDC_PSV, &CAusdehnungsgefaessDlg::onRefresh)
ON_EN_KILLFOCUS(CAusdehnungsgefaessDlg::IDC_ZETA, &CAusdehnungsgefaessDlg::onRefresh)
END_MESSAGE_MAP()

CAusdehnungsgefaessDlg::CAusdehnungsgefaessDlg(TwAusdehnungsgefaess* vessel, TwWassererwaermer* heater, CWnd* parent)
    : CBauteilDialog(IDD, vessel, 8145, parent), m_heater(heater) {
  constexpr int w = 300;
  CDialogTemplate t(IDD, L"Technische Daten", w, 300);
  AddNameRow(t, 7, w);
  // Builds one line of caption, read-only field and unit. The fields made with it show results and
  // inputs from the network, which the user cannot edit here.
  const auto row = [&t](int y, const wchar_t* caption, UINT edit, UINT unit, const wchar_t* unitText) {
    t.LText(IDC_STATIC, caption, CRect(14, y + 2, 120, y + 12))
        .EditText(edit, CRect(124, y, 190, y + 12), WS_BORDER | ES_READONLY)
        .LText(unit, unitText, CRect(194, y + 2, 230, y + 12), SS_NOTIFY);
  };
  t.GroupBox(IDC_STATIC, L"Widerstandsbeiwert", CRect(7, 24, w - 7, 46))
      .LText(IDC_STATIC, L"Zeta", CRect(14, 32, 120, 42))
      .EditText(IDC_ZETA, CRect(124, 30, 190, 42), WS_BORDER | WS_TABSTOP)
      .Control(L"Static", IDC_BILD, L"", CRect(236, 50, w - 7, 120), SS_BITMAP)
      .LText(IDC_PSV_TEXT, L"psv", CRect(236, 122, w - 7, 130))
      .LText(IDC_PE_TEXT, L"pe", CRect(236, 132, w - 7, 140))
      .LText(IDC_PA_TEXT, L"pa", CRect(236, 142, w - 7, 150))
      .LText(IDC_P0_TEXT, L"p0", CRect(236, 152, w - 7, 160))
      .GroupBox(IDC_STATIC, L"Ansprechdruck Sicherheitsventil", CRect(7, 50, 232, 70))
      .EditText(IDC_PSV, CRect(124, 56, 190, 68), WS_BORDER | WS_TABSTOP)
      .LText(IDC_PSV_UNIT, L"bar", CRect(194, 58, 230, 68), SS_NOTIFY)
      .GroupBox(IDC_STATIC, L"Ermittlung des Expansionsvolumens", CRect(7, 74, 232, 124));
  row(84, L"Speichervolumen", IDC_SPEICHER, IDC_SPEICHER_UNIT, L"l");
  row(98, L"Temperatur (kalt)", IDC_TKALT, IDC_TKALT_UNIT, L"°C");
  row(110, L"Temperatur (warm)", IDC_TWARM, IDC_TWARM_UNIT, L"°C");
  t.GroupBox(IDC_STATIC, L"Ausdehnungsgefäß-Nennvolumen", CRect(7, 128, 232, 200));
  row(138, L"Expansionsvolumen", IDC_EXPANSION, IDC_EXPANSION_UNIT, L"l");
  t.AutoCheckBox(IDC_NENNVOLUMEN_CHECK, L"Nennvolumen", CRect(14, 154, 120, 164))
      .ComboBox(IDC_GROESSEN, CRect(124, 152, 190, 220), CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP)
      .LText(IDC_GROESSEN_UNIT, L"l", CRect(194, 154, 230, 164), SS_NOTIFY)
      .LText(IDC_HINWEIS, L"Hinweis", CRect(14, 168, 228, 196))
      .GroupBox(IDC_STATIC, L"Vordruckberechnung", CRect(7, 204, 232, 250));
  row(214, L"Anfangsdruck", IDC_ANFANGSDRUCK, IDC_ANFANGSDRUCK_UNIT, L"bar");
  row(230, L"Vordruck", IDC_VORDRUCK, IDC_VORDRUCK_UNIT, L"bar");
  AddButtons(t, w, 276, false);
  SetTemplate(t);
}

BOOL CAusdehnungsgefaessDlg::OnInitDialog() {
  CBauteilDialog::OnInitDialog();
  if (!component()) return TRUE;
  // Has to be set before UpdateData below, because showing the fields runs the sizing with this
  // temperature.
  m_warmwasser = m_heater ? m_heater->getWarmwassertemperatur() : DefaultHotWater();
  m_bild.SubclassDlgItem(IDC_BILD, this);
  m_bild.SetAlignment(8);    // centred
  m_bild.SetStretchMode(4);  // proportional
  m_bild.SetEraseMode(3);
  CString picture;
  picture.Format(L"%sMag.bmp", static_cast<const wchar_t*>(GetModuleImageFolder()));
  // A missing picture leaves the field empty and does not stop the dialog.
  if (!m_bild.LoadImage(CLocalizer::instance()->GetLocalizedFile(picture))) m_bild.ClearImage();
  if (auto* box = static_cast<CComboBox*>(GetDlgItem(IDC_GROESSEN))) {
    for (int size : TwAusdehnungsgefaess::standardGroessen()) {
      CString text;
      text.Format(L"%d", size);
      // The size is stored as item data under the index AddString returns, so onGroesse can read
      // the number back without parsing the text.
      const int index = box->AddString(text);
      box->SetItemData(index, static_cast<DWORD_PTR>(size));
    }
  }
  UpdateData(FALSE);
  return TRUE;
}

// Saving takes over the valve pressure, the zeta value and the check box. Showing does more: it
// runs the sizing again and fills the result fields from it.
void CAusdehnungsgefaessDlg::DoDataExchange(CDataExchange* pDX) {
  CBauteilDialog::DoDataExchange(pDX);
  BOOL determine = m_bemessung.determineVolume != 0;
  DDX_Check(pDX, IDC_NENNVOLUMEN_CHECK, determine);
  vxUnits::ddx(pDX, IDC_PSV, m_bemessung.safetyValvePressure, usDruck_bar(), IDC_PSV_UNIT, 0.0, 1e10);
  // Follows directly on the exchange of its own field, since the range check marks the control
  // that was exchanged last. A value out of range ends the exchange here, and the lines below do
  // not run.
  DDV_MinMaxDouble(pDX, m_bemessung.safetyValvePressure, 0.0, kMaxPsv);
  DDX_Text(pDX, IDC_ZETA, m_zeta);
  DDV_MinMaxDouble(pDX, m_zeta, 0.0, kMaxZeta);
  if (pDX->m_bSaveAndValidate) {
    m_bemessung.determineVolume = determine ? 1 : 0;
    return;
  }
  // The size can be picked when it is to be checked, not while it is being determined.
  if (CWnd* box = GetDlgItem(IDC_GROESSEN)) box->EnableWindow(m_bemessung.determineVolume == 0);
  CString message;
  // Must run before the fields below are filled, as it can change the nominal volume. Success or
  // failure is not evaluated, because the message covers both.
  m_bemessung.bemessen(m_warmwasser, message);
  SetDlgItemText(IDC_HINWEIS, message);
  const auto pressure = [](double bar) {
    return vxUnits::base2TargetString(bar, usDruck_bar()) + L" " + vxUnits::getUnitLabel(usDruck_bar());
  };
  const double pa = m_bemessung.initialPressure, psv = m_bemessung.safetyValvePressure;
  SetDlgItemText(IDC_PA_TEXT, pressure(pa));
  SetDlgItemText(IDC_PE_TEXT, pressure(kEnddruckFaktor * psv));
  SetDlgItemText(IDC_PSV_TEXT, pressure(psv));
  SetDlgItemText(IDC_P0_TEXT, pressure(m_bemessung.vordruck()));
  SetDlgItemText(IDC_VORDRUCK, vxUnits::base2TargetString(m_bemessung.vordruck(), usDruck_bar()));
  SetDlgItemText(IDC_ANFANGSDRUCK, vxUnits::base2TargetString(pa, usDruck_bar()));
  // The growth of the stored water itself, for example 0.0168 * 300 = 5.04 l, not the size of the
  // vessel.
  SetDlgItemText(IDC_EXPANSION,
                 vxUnits::base2TargetString(GetAusdehnungskoeffizient(m_warmwasser) * m_bemessung.storageVolume,
                                            usSpeicherVolumen_l()));
  SetDlgItemText(IDC_GROESSEN, vxUnits::base2TargetString(m_bemessung.nominalVolume, usSpeicherVolumen_l()));
  SetDlgItemText(IDC_SPEICHER, vxUnits::base2TargetString(m_bemessung.storageVolume, usSpeicherVolumen_l()));
  SetDlgItemText(IDC_TKALT, vxUnits::base2TargetString(ColdWaterTemperature(), usTemperatur_K()));
  SetDlgItemText(IDC_TWARM, vxUnits::base2TargetString(m_warmwasser, usTemperatur_K()));
}

// Two notifications of the list lead here, so one selection can run it twice; the second run sets
// the same values again.
void CAusdehnungsgefaessDlg::onGroesse() {
  // Comes first, because it rewrites determineVolume from the check box. After the assignments
  // below it would undo the switch to checking.
  if (!UpdateData(TRUE)) return;
  auto* box = static_cast<CComboBox*>(GetDlgItem(IDC_GROESSEN));
  const int index = box ? box->GetCurSel() : CB_ERR;
  if (index != CB_ERR) {
    m_bemessung.nominalVolume = static_cast<double>(box->GetItemData(index));
    // Picking a size by hand ends the automatic determination. The UpdateData that follows clears
    // the check box and checks the new size.
    m_bemessung.determineVolume = 0;
  }
  UpdateData(FALSE);
}

void CAusdehnungsgefaessDlg::onRefresh() { TakeAndShowAgain(*this); }

void TwAusdehnungsgefaess::determineMaterial(int) {
  // Connection articles are added when both the start and the reading of the keys succeed; the
  // default catalogue is selected in either case.
  if (BeginMaterial(*this)) {
    CArray<int32_t, int32_t> keys;
    if (ReadMaterialKeys(*this, keys, 2, true)) addConnectionArticles(keys);
  }
  SelectDefaultCatalogue();
}
