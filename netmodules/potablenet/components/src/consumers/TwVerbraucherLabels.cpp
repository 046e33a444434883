// The consumer's label values: the table the label dialogs offer (rows by calculation standard) and
// the value of each key.
#include <cmath>

#include <corebase/Units.h>
#include <corebase/vxAttribute.h>
#include <netcommon/UnitSettings.h>
#include <netframework/NetModule.h>
#include <vdiparts/ArmaturContainer.h>

#include "ModuleText.h"
#include "demand/Nutzungseinheit.h"
#include "netmodel/BauteilLabels.h"
#include "netmodel/TwVerbraucher.h"

#include <map>
#include <memory>
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/C1988Config.h"
#include "potablenet/NetLookups.h"
#include "potablenet/Standards.h"

namespace {

// A flow with a continuous share: the value's prefix (when it has one) gains ",<letter>" once;
// not in a Revit host.
void MarkContinuousFlow(vxAttribute& a, double continuous) {
  if (continuous <= 0.0 || IsRevitHost() || a.prefix.IsEmpty()) return;
  const CString letter = GetDauerdurchflussKuerzel();
  if (letter.IsEmpty() || a.prefix.Find(letter) >= 0) return;
  a.prefix += L"," + letter;
}

int32_t StandardNow() {
  const C1988Config* settings = GetModuleSettings();
  return settings ? settings->calculationStandard : kStdDin1988_300;
}

// A flushing volume (l) with its unit, in the storage-volume unit.
CString VolumeText(double litres) {
  return vxUnits::base2TargetString(litres, usSpeicherVolumen_l()) + L" " +
         vxUnits::getUnitLabel(usSpeicherVolumen_l());
}

// The tapping-unit value of the Dutch standard.
double TappingUnits(double flow, bool flushValve) {
  const double q = flow * 1000.0;  // l/s
  return flushValve ? std::pow(q / 0.417, 4.0) : std::pow(q / 0.083, 2.0);
}

}  // namespace

CLabelInfoArmaturList& TwVerbraucher::getLabelElements() {
  // One table per standard, kept for the process: the module's label list points into them, so
  // a table is never rebuilt under it.
  static std::map<int32_t, std::unique_ptr<CLabelInfoArmaturList>> byStandard;
  const int32_t standard = StandardNow();
  std::unique_ptr<CLabelInfoArmaturList>& slot = byStandard[standard];
  if (slot) return *slot;
  slot = std::make_unique<CLabelInfoArmaturList>();
  CLabelInfoArmaturList& list = *slot;
  LabelInfoArmatur& table =
      AddLabelTable(list, L"@Label-Element@Verbraucher, Entnahmestelle", BT_VERBRAUCHER,
                    {50800, 50801, 50802, 50803, 50804, 50805, 50806, 50807, 50808},
                    {{0, 55, L"VX_PW_FLOWPATH_NUMBER", L"@Label@Fließweg-Nummer"},
                     {1, 54, L"VX_PW_LEG_NUMBER", L"@Label@Teilstrecken-Nummer"},
                     {1, 56, L"VX_PW_ELEMENT_DN", L"@Label@Mindestnennweite"},
                     {1, 11, L"VX_PW_PRESSURE_MIN", L"@Label@Mindestfließdruck"},
                     {1, 32, L"VX_PW_DESIGN_FLOWRATE_PWC", L"@Label@Durchfluss (PWC)"},
                     {1, 33, L"VX_PW_DESIGN_FLOWRATE_PWH", L"@Label@Durchfluss (PWH)"},
                     {0, 0, L"VX_PW_TAPPING_VOLUME", L"@Label@Spülmenge"},
                     {0, 0, L"VX_PW_TAPPING_VOLUME_PWC", L"@Label@Spülmenge (PWC)"},
                     {0, 0, L"VX_PW_TAPPING_VOLUME_PWH", L"@Label@Spülmenge (PWH)"},
                     {0, 74, L"VX_PW_TAPPING_TIME_PWC", L"@Label@Spüldauer (PWC)"},
                     {0, 75, L"VX_PW_TAPPING_TIME_PWH", L"@Label@Spüldauer (PWH)"},
                     {0, 0, L"VX_PW_TAPPING_UNTIL_ITEM_PWC", L"@Label@Spülung PWC bis"},
                     {0, 0, L"VX_PW_TAPPING_UNTIL_ITEM_PWH", L"@Label@Spülung PWH bis"},
                     {0, 0, L"VX_PW_ELEMENT_MANUFACTURER_NAME", L"@Label@Hersteller"},
                     {0, 0, L"VX_PW_ELEMENT_TYPE_NAME", L"@Label@Modell"},
                     {0, 0, L"VX_PW_ELEMENT_MODEL_NAME", L"@Label@Ausführung"},
                     {0, 0, L"VX_PW_ELEMENT_ARTICLE_NUMBER", L"@Label@Artikelnummer"},
                     {0, 0, L"VX_PW_USE_FREQ", L"@Label Nutzungshäufigkeit@Nutzungshäufigkeit"},
                     {0, 0, L"VX_PW_TAPPING_INTERVAL", L"@Label Spülinterval@Spülinterval"},
                     {0, 0, L"VX_PW_MEDIUM_TYPE", L"@Label Medium@Mediumstyp"},
                     {0, 4, L"VX_PW_PRESSURE_DIFFERENCE", L"@Label@Druckverlust"},
                     {0, 0, L"VX_PW_PEAK_FLOW_CONSIDERED", L"@Label@Spitzendurchfluss berücksichtigt"}});
  if (standard == kStdVewin) {
    AddLabelRows(table.items, {{0, 2, L"VX_PW_TAPPING_UNITS_PWH", L"@Label@Zapfeinheit (PWH)"},
                               {0, 3, L"VX_PW_TAPPING_UNITS_PWC", L"@Label@Zapfeinheit (PWC)"}});
  } else if (standard == kStdSvgwW3) {
    AddLabelRows(table.items, {{0, 1, L"VX_PW_DESIGN_LOADING_UNIT", L"@Label@LU (Belastungswert)"}});
  } else if (standard == kStdDin1988_300 || standard == kStdSnip) {
    AddLabelRows(table.items, {{0, 0, L"VX_PW_USAGEUNIT_NAME", L"@Label@Nutzungseinheit"}});
  } else if (IsUsNorm(standard)) {
    AddLabelRows(table.items, {{0, 0, L"VX_PW_US_OCCUPANCY", L"@Label Occupancy@Nutzung"},
                               {0, 65, L"VX_PW_US_WSFU_TOTAL", L"@Label WSFU Total@Durchflusseinheit gesamt"},
                               {0, 67, L"VX_PW_US_WSFU_COLD", L"@Label WFSU Cold@Durchflusseinheit kalt"},
                               {0, 66, L"VX_PW_US_WSFU_HOT", L"@Label WFSU Hot@Durchflusseinheit heiss"}});
  }
  if (standard != kStdSnip)
    AddLabelRows(table.items, {{0, 64, L"VX_PW_DISCHARGE_TIME_PWH", L"@Label@Ausstoßzeit PWH"}});
  return list;
}

bool TwVerbraucher::fillLabelAttribute(vxAttribute& attribute) {
  return FillBauteilLabelAttribute(*this, attribute, [this](vxAttribute& a) {
    const int32_t standard = StandardNow();
    const bool us = IsUsNorm(standard);
    const bool cold = anschluesseKalt > 0, warm = anschluesseWarm > 0;
    const vxNetTeilstrecke* section = getTeilstrecke();
    const auto positive = [](double v) { return v > 0.0 ? v : 0.0; };
    // The flushing volume of one medium by flushing kind.
    const auto volumeText = [&](bool hot) {
      const int32_t connections = hot ? anschluesseWarm : anschluesseKalt;
      const CString medium = hot ? L"PWH" : L"PWC";
      const double volume = hot ? getSpuelmengeWarm() : getSpuelmengeKalt();
      CString text;
      if (spuelart == 1) {
        if (!hot || warm) text.Format(L"%s: %s", Translate(L"Spülmenge").GetString(), VolumeText(volume).GetString());
      } else if (spuelart >= 2 && spuelart <= 4 && connections > 0) {
        if (connections == 2)
          text.Format(Translate(hot ? L"Spülmenge PWH 1: %s, PWH 2: %s" : L"Spülmenge PWC 1: %s, PWC 2: %s"),
                      VolumeText(getSpuelmengeKalt()).GetString(), VolumeText(getSpuelmengeWarm()).GetString());
        else
          text.Format(L"%s %s: %s", Translate(L"Spülmenge").GetString(), medium.GetString(),
                      VolumeText(volume).GetString());
      }
      return text;
    };
    const auto untilText = [&](bool hot) {
      CString target;
      if (spuelung.bisArt == 0) {
        target = Translate(L"Strang");
      } else if (spuelung.bisArt == 1) {
        target = Translate(L"T-Stück");
      } else if (spuelung.bisArt == 2) {
        vxNetAnlage* asked = nullptr;
        vxNetBauteil* element = nullptr;
        FindBauteilById(hot ? spuelung.bisWarm : spuelung.bisKalt, nullptr, asked, element);
        if (element && element->isRohr()) {
          const vxNetTeilstrecke* at = element->getTeilstrecke();
          target.Format(Translate(L"Teilstrecke: %s Nr. %d\n"), at ? at->getMediumShortText().GetString() : L"",
                        at ? at->getNumber() : 0);
        } else if (element) {
          target.Format(Translate(L"%s Nr. %d\n"), element->getDisplayName().GetString(), element->getNumber());
        }
      }
      if (target.IsEmpty()) return CString();
      CString text;
      text.Format(L"%s %s %s %s", Translate(L"Spülung").GetString(), hot ? L"PWH" : L"PWC",
                  Translate(L"bis").GetString(), target.GetString());
      return text;
    };
    if (IsLabelKey(a, L"VX_PW_ELEMENT_DN", L"DN")) {
      SetLabelInteger(a, getEffektiveNennweite());
    } else if (IsLabelKey(a, L"VX_PW_PRESSURE_MIN", L"PMIN")) {
      a.setDouble(getFlowPressure(), 19001, 0);
    } else if (IsLabelKey(a, L"VX_PW_DESIGN_FLOWRATE_PWC", L"QK") || IsLabelKey(a, L"QKW")) {
      if (us) {
        a.setDouble(durchflussKalt > 0.0f ? durchflussKalt * 1000.0 : positive(m_tec.qkw), 15003, 0);
        a.conversion = 1000000;
      } else {
        SetLabelReal(a, cold ? getBerechnungsdurchflussKalt() : 0.0, 15002, 2);
        a.conversion = 15003;
        MarkContinuousFlow(a, getDauerdurchflussKalt());
      }
    } else if (IsLabelKey(a, L"VX_PW_DESIGN_FLOWRATE_PWH", L"QW") || IsLabelKey(a, L"QWW")) {
      if (us) {
        a.setDouble(positive(m_tec.qww), 15003, 0);
        a.conversion = 1000000;
      } else {
        SetLabelReal(a, warm ? getBerechnungsdurchflussWarm() : 0.0, 15002, 2);
        a.conversion = 15003;
        MarkContinuousFlow(a, getDauerdurchflussWarm());
      }
    } else if (IsLabelKey(a, L"VX_PW_DESIGN_LOADING_UNIT")) {
      const double q = (cold ? getDurchflussKalt() : 0.0) + (warm ? getDurchflussWarm() : 0.0);
      SetLabelReal(a, q * 1000.0 * 10.0, 22003, 1);
    } else if (IsLabelKey(a, L"LU_K") || IsLabelKey(a, L"LU_W")) {
      const bool hot = IsLabelKey(a, L"LU_W");
      if (!(hot ? warm : cold)) return false;
      const double continuous = hot ? getDauerdurchflussWarm() : getDauerdurchflussKalt();
      const double q = continuous > 0.0 ? continuous : (hot ? getDurchflussWarm() : getDurchflussKalt());
      SetLabelReal(a, q * 1000.0 * 10.0, 22003, 1);
    } else if (IsLabelKey(a, L"VX_PW_TAPPING_VOLUME", L"SPM")) {
      CString text;
      if (spuelart == 0 || spuelart > 4)
        text.Empty();
      else if (cold && warm)
        text.Format(L"%s %s: %s, %s: %s", Translate(L"Spülmenge").GetString(), L"PWC",
                    VolumeText(getSpuelmengeKalt()).GetString(), L"PWH", VolumeText(getSpuelmengeWarm()).GetString());
      else
        text = volumeText(warm);
      a.setText(text);
    } else if (IsLabelKey(a, L"VX_PW_TAPPING_VOLUME_PWC")) {
      a.setText(volumeText(false));
    } else if (IsLabelKey(a, L"VX_PW_TAPPING_VOLUME_PWH")) {
      a.setText(volumeText(true));
    } else if (IsLabelKey(a, L"VX_PW_TAPPING_TIME_PWC")) {
      a.setDouble(getSpueldauerKalt(), 12001, 1);
    } else if (IsLabelKey(a, L"VX_PW_TAPPING_TIME_PWH")) {
      a.setDouble(getSpueldauerWarm(), 12001, 1);
    } else if (IsLabelKey(a, L"VX_PW_TAPPING_UNTIL_ITEM_PWC")) {
      a.setText(untilText(false));
    } else if (IsLabelKey(a, L"VX_PW_TAPPING_UNTIL_ITEM_PWH")) {
      a.setText(untilText(true));
    } else if (IsLabelKey(a, L"VX_PW_DISCHARGE_TIME_PWH")) {
      const double time = IsAusstosszeitAktiv(standard) && warm ? getAusstosszeit() : 0.0;
      a.setDouble(time, 12001, 1);
    } else if (IsLabelKey(a, L"VX_PW_ELEMENT_MANUFACTURER_NAME") || IsLabelKey(a, L"VX_PW_ELEMENT_TYPE_NAME") ||
               IsLabelKey(a, L"VX_PW_ELEMENT_MODEL_NAME") || IsLabelKey(a, L"VX_PW_ELEMENT_ARTICLE_NUMBER")) {
      ARMATUR valve;
      valve.nId = armaturId;
      valve.nDN = armaturDn;
      const TwArmaturContainer& c = TwArmaturContainer::instance();
      if (IsLabelKey(a, L"VX_PW_ELEMENT_MANUFACTURER_NAME"))
        a.setText(c.getManufacturer(valve));
      else if (IsLabelKey(a, L"VX_PW_ELEMENT_TYPE_NAME"))
        a.setText(c.getModelType(valve));
      else if (IsLabelKey(a, L"VX_PW_ELEMENT_MODEL_NAME"))
        a.setText(c.getAusfuehrung(valve));
      else
        a.setText(c.getArtikelNr(valve));
    } else if (IsLabelKey(a, L"VX_PW_TAPPING_UNITS_PWH", L"TEW")) {
      a.setDouble(warm ? TappingUnits(getDurchflussWarm(), druckspueler) : 0.0, 1000001, 0);
    } else if (IsLabelKey(a, L"VX_PW_TAPPING_UNITS_PWC", L"TEK")) {
      a.setDouble(cold ? TappingUnits(getDurchflussKalt(), druckspueler) : 0.0, 1000001, 0);
    } else if (IsLabelKey(a, L"VX_PW_FLOWPATH_NUMBER", L"FL")) {
      const vxNetFliessweg* path = FindFirstFliesswegEndingAt(this);
      SetLabelInteger(a, path ? path->getNumber() : 0);
    } else if (IsLabelKey(a, L"VX_PW_LEG_NUMBER")) {
      SetLabelInteger(a, section ? section->getNumber() : 0);
    } else if (IsLabelKey(a, L"VX_PW_USE_FREQ")) {
      CString text;
      text.Format(L"%.1f", nutzungshaeufigkeit);
      a.setText(text);
    } else if (IsLabelKey(a, L"VX_PW_MEDIUM_TYPE")) {
      CString text;
      if (cold) text = Translate(L"PWC");
      if (warm) text += L" & " + Translate(L"PWH");
      a.setText(text);
    } else if (IsLabelKey(a, L"VX_PW_PRESSURE_DIFFERENCE")) {
      a.setDouble(positive(m_tec.pmn), 19001, 0);
      a.unitSetting = usDruckVerlust_Pa();
    } else if (IsLabelKey(a, L"VX_PW_PEAK_FLOW_CONSIDERED")) {
      // The mode's own text: not considered, considered, automatic.
      static const wchar_t* const kTexts[] = {L"@Spitzendurchfluss@nicht berücksichtigt",
                                              L"@Spitzendurchfluss@berücksichtigt", L"@Spitzendurchfluss@automatisch"};
      a.setText(spitzendurchfluss >= 0 && spitzendurchfluss <= 2 ? Translate(kTexts[spitzendurchfluss]) : CString());
    } else if (IsLabelKey(a, L"VX_PW_USAGEUNIT_NAME", L"NE")) {
      // The usage unit the consumer's section names, under the standards that know them.
      CString name;
      C1988Config* settings = GetModuleSettings();
      if ((standard == kStdDin1988_300 || standard == kStdSnip) && settings && settings->considerUsageUnits &&
          section) {
        const CNutzungseinheitListe& units = settings->getNutzungseinheiten();
        const int32_t index = section->getNutzungseinheitIndex();
        if (index >= 0 && index < units.GetSize() && units[index]) name = units[index]->name;
      }
      a.setText(name);
    } else if (IsLabelKey(a, L"VX_PW_US_OCCUPANCY")) {
      static const wchar_t* const kKinds[] = {L"@User defined@benutzerdefiniert", L"@private@privat",
                                              L"@public@öffentlich", L"@special/others@spezial/andere"};
      CString text;
      if (fu.kind >= 0 && fu.kind <= 3) {
        text = Translate(kKinds[fu.kind]);
      } else if (fu.kind == 4) {
        const C1988Config* settings = GetModuleSettings();
        text = (settings ? settings->getScopeText() : CString()) + L" " + Translate(L"(global)");
      }
      a.setText(text);
    } else if (IsLabelKey(a, L"VX_PW_US_WSFU_TOTAL")) {
      a.setDouble(positive(fu.totalUnits), 1000001, 2);
    } else if (IsLabelKey(a, L"VX_PW_US_WSFU_COLD")) {
      a.setDouble(positive(fu.coldUnits), 1000001, 2);
    } else if (IsLabelKey(a, L"VX_PW_US_WSFU_HOT")) {
      a.setDouble(positive(fu.hotUnits), 1000001, 2);
    } else {
      return false;
    }
    return true;
  });
}
