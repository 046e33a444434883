// The consumer's label values: the table the label dialogs offer (rows by calculation standard) and
// the key table of their values.
#include <array>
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
#include "model/LabelKeys.h"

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
  // An attribute without a prefix stays unmarked, because the letter is only ever appended to
  // existing prefix text.
  if (continuous <= 0.0 || IsRevitHost() || a.prefix.IsEmpty()) return;
  const CString letter = GetDauerdurchflussKuerzel();
  // Searching the whole prefix for the letter makes the call repeatable: with a letter "D", the
  // prefix "Q" becomes "Q,D", and a second fill of the same attribute finds the "D" and returns.
  if (letter.IsEmpty() || a.prefix.Find(letter) >= 0) return;
  a.prefix += L"," + letter;
}

// Read anew on each call, so a change of standard takes effect at once. Both the dialog table and
// the value fillers ask here and therefore agree on the standard. Without module settings DIN
// 1988-300 applies.
int32_t StandardNow() {
  const C1988Config* settings = GetModuleSettings();
  return settings ? settings->calculationStandard : kStdDin1988_300;
}

// A flushing volume (l) with its unit, in the storage-volume unit.
CString VolumeText(double litres) {
  // The number and the unit label both come from the same unit setting. Changing only one of the
  // two calls would show a number beside the wrong unit.
  return vxUnits::base2TargetString(litres, usSpeicherVolumen_l()) + L" " +
         vxUnits::getUnitLabel(usSpeicherVolumen_l());
}

// The tapping-unit value of the Dutch standard.
double TappingUnits(double flow, bool flushValve) {
  // The flow comes in as m³/s, and the divisors below expect l/s: 0.000083 becomes 0.083.
  const double q = flow * 1000.0;  // l/s
  // An ordinary fitting grows with the square of its flow: 0.083 l/s gives 1 unit and 0.166 l/s
  // gives 4. A flush valve has its own reference flow and the fourth power: 0.417 l/s gives 1 unit
  // and 0.834 l/s gives 16.
  return flushValve ? std::pow(q / 0.417, 4.0) : std::pow(q / 0.083, 2.0);
}

}  // namespace

// Builds the list on the first request for a standard and returns the same object on later ones. A
// change of standard leads to another list and leaves the earlier one untouched, so references
// handed out before stay valid.
CLabelInfoArmaturList& TwVerbraucher::getLabelElements() {
  // One table per standard, kept for the process: the module's label list points into them, so
  // a table is never rebuilt under it.
  static std::map<int32_t, std::unique_ptr<CLabelInfoArmaturList>> byStandard;
  const int32_t standard = StandardNow();
  // The index operator inserts an empty pointer for a standard not seen before, so the null test
  // that follows means "not built yet". The list itself lives on the heap and does not move when
  // the map grows.
  std::unique_ptr<CLabelInfoArmaturList>& slot = byStandard[standard];
  if (slot) return *slot;
  slot = std::make_unique<CLabelInfoArmaturList>();
  CLabelInfoArmaturList& list = *slot;
  // The VX_PW_ keys are the link to the values: fillLabelAttribute() looks them up in
  // kConsumerLabelRows, so a key renamed here must be renamed there too. The reference is kept
  // because the rows that depend on the standard are appended to this same table below.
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
  // At most one branch adds its rows. Under a standard that none of them names, the table keeps
  // the common rows and, from the last test, the discharge time.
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
  // This test stands outside the chain because the row is added beside the rows of the other
  // standards. Offering it does not mean a time is calculated: the filler writes 0 when
  // IsAusstosszeitAktiv() denies it for the standard.
  if (standard != kStdSnip)
    AddLabelRows(table.items, {{0, 64, L"VX_PW_DISCHARGE_TIME_PWH", L"@Label@Ausstoßzeit PWH"}});
  return list;
}

namespace {

// What the values of every key are made of, read once for each filled attribute.
struct ConsumerLabelValues {
  // A reference, so the values may only be used while the consumer lives. fillLabelAttribute()
  // builds them on the stack for a single fill.
  TwVerbraucher& c;
  int32_t standard;
  // cold and warm mean that the consumer has at least one connection of that medium. Most flow
  // fillers use them to show 0 for a medium that is not connected.
  bool us, cold, warm;
  // Null when the consumer belongs to no section, so a filler has to test it before use.
  const vxNetTeilstrecke* section;
};

// A row of the key table: the keys it answers (exactly) and its filler, false when it does not
// answer.
struct ConsumerLabelRow {
  // Room for up to four spellings. Slots a row leaves out are null, and every loop over the keys
  // has to skip them.
  std::array<const wchar_t*, 4> keys;
  // A plain function pointer, so a filler cannot capture anything. What it needs beyond the
  // attribute has to be a member of ConsumerLabelValues.
  bool (*fill)(vxAttribute& a, const ConsumerLabelValues& v);
};

// Written so that a value that is not a number also ends as 0, since its comparison fails.
double NotBelowZero(double v) { return v > 0.0 ? v : 0.0; }

// The flushing volume of one medium by flushing kind.
CString FlushVolumeText(const ConsumerLabelValues& v, bool hot) {
  const TwVerbraucher& c = v.c;
  const int32_t connections = hot ? c.anschluesseWarm : c.anschluesseKalt;
  const CString medium = hot ? L"PWH" : L"PWC";
  const double volume = hot ? c.getSpuelmengeWarm() : c.getSpuelmengeKalt();
  CString text;
  // Kind 1 names no medium in its text. The warm side stays empty unless there is a warm
  // connection, while the cold side is written without that test.
  if (c.spuelart == 1) {
    if (!hot || v.warm) text.Format(L"%s: %s", Translate(L"Spülmenge").GetString(), VolumeText(volume).GetString());
  } else if (c.spuelart >= 2 && c.spuelart <= 4 && connections > 0) {
    // With two connections of one medium, the cold and the warm volume stand for connections 1 and
    // 2 of that medium, whichever medium is asked for. With one connection, or more than two, the
    // single volume is shown after the medium's name.
    if (connections == 2)
      text.Format(Translate(hot ? L"Spülmenge PWH 1: %s, PWH 2: %s" : L"Spülmenge PWC 1: %s, PWC 2: %s"),
                  VolumeText(c.getSpuelmengeKalt()).GetString(), VolumeText(c.getSpuelmengeWarm()).GetString());
    else
      text.Format(L"%s %s: %s", Translate(L"Spülmenge").GetString(), medium.GetString(),
                  VolumeText(volume).GetString());
  }
  // Still empty for a kind outside 1 to 4, and for kinds 2 to 4 when the medium has no connection.
  return text;
}

// How far the flushing of one medium reaches: the stack, the tee or the element it names.
CString FlushUntilText(const TwVerbraucher& c, bool hot) {
  // Stays empty for an unknown kind of end or an element that is not found. The test further down
  // then suppresses the whole sentence.
  CString target;
  if (c.spuelung.bisArt == 0) {
    target = Translate(L"Strang");
  } else if (c.spuelung.bisArt == 1) {
    target = Translate(L"T-Stück");
  } else if (c.spuelung.bisArt == 2) {
    vxNetAnlage* asked = nullptr;
    vxNetBauteil* element = nullptr;
    FindBauteilById(hot ? c.spuelung.bisWarm : c.spuelung.bisKalt, nullptr, asked, element);
    // A pipe is named by its section, with the section's medium and number, and not by its own
    // number. A pipe without a section gives an empty medium and the number 0.
    if (element && element->isRohr()) {
      const vxNetTeilstrecke* at = element->getTeilstrecke();
      target.Format(Translate(L"Teilstrecke: %s Nr. %d\n"), at ? at->getMediumShortText().GetString() : L"",
                    at ? at->getNumber() : 0);
    } else if (element) {
      target.Format(Translate(L"%s Nr. %d\n"), element->getDisplayName().GetString(), element->getNumber());
    }
  }
  // Without this return the label would end in a bare "bis" with nothing after it.
  if (target.IsEmpty()) return CString();
  CString text;
  // Puts the parts together as in "Spülung PWH bis Strang", with every word but the medium
  // translated on its own.
  text.Format(L"%s %s %s %s", Translate(L"Spülung").GetString(), hot ? L"PWH" : L"PWC", Translate(L"bis").GetString(),
              target.GetString());
  return text;
}

// Searched from top to bottom, and the first row holding the key answers, so a key entered in two
// rows would reach only the upper one. Short spellings such as "DN" or "TEK" share the filler of
// the long key and give the same value.
const ConsumerLabelRow kConsumerLabelRows[] = {
    {{L"VX_PW_ELEMENT_DN", L"DN"},
     [](vxAttribute& a, const ConsumerLabelValues& v) {
       SetLabelInteger(a, v.c.getEffektiveNennweite());
       return true;
     }},
    {{L"VX_PW_PRESSURE_MIN", L"PMIN"},
     [](vxAttribute& a, const ConsumerLabelValues& v) {
       a.setDouble(v.c.getFlowPressure(), 19001, 0);
       return true;
     }},
    {{L"VX_PW_DESIGN_FLOWRATE_PWC", L"QK", L"QKW"},
     [](vxAttribute& a, const ConsumerLabelValues& v) {
       const TwVerbraucher& c = v.c;
       // Under a US standard the consumer's own cold flow wins when it is above 0. It is
       // multiplied by 1000, so 0.0002 is written as 0.2. Otherwise the technical data's qkw is
       // taken as it stands, with negative values shown as 0.
       if (v.us) {
         a.setDouble(c.durchflussKalt > 0.0f ? c.durchflussKalt * 1000.0 : NotBelowZero(c.getTecDaten().qkw), 15003, 0);
         a.conversion = 1000000;
       } else {
         // The other standards show the design flow with two decimals, or 0 without a cold
         // connection. Only this branch can mark the prefix for a continuous flow.
         SetLabelReal(a, v.cold ? c.getBerechnungsdurchflussKalt() : 0.0, 15002, 2);
         a.conversion = 15003;
         MarkContinuousFlow(a, c.getDauerdurchflussKalt());
       }
       return true;
     }},
    {{L"VX_PW_DESIGN_FLOWRATE_PWH", L"QW", L"QWW"},
     [](vxAttribute& a, const ConsumerLabelValues& v) {
       const TwVerbraucher& c = v.c;
       if (v.us) {
         a.setDouble(NotBelowZero(c.getTecDaten().qww), 15003, 0);
         a.conversion = 1000000;
       } else {
         SetLabelReal(a, v.warm ? c.getBerechnungsdurchflussWarm() : 0.0, 15002, 2);
         a.conversion = 15003;
         MarkContinuousFlow(a, c.getDauerdurchflussWarm());
       }
       return true;
     }},
    {{L"VX_PW_DESIGN_LOADING_UNIT"},
     [](vxAttribute& a, const ConsumerLabelValues& v) {
       // A medium without a connection adds nothing, whatever flow is stored for it.
       const double q = (v.cold ? v.c.getDurchflussKalt() : 0.0) + (v.warm ? v.c.getDurchflussWarm() : 0.0);
       // One loading unit is 0.1 l/s, hence the factor 1000 to l/s and then 10. Flows of 0.0001
       // and 0.0002 m³/s add up to 0.3 l/s and give 3 units.
       SetLabelReal(a, q * 1000.0 * 10.0, 22003, 1);
       return true;
     }},
    {{L"LU_K", L"LU_W"},
     [](vxAttribute& a, const ConsumerLabelValues& v) {
       const TwVerbraucher& c = v.c;
       // One filler serves both keys, so the key itself has to tell the medium.
       const bool hot = IsLabelKey(a, L"LU_W");
       // Here a missing connection means "not answered" and the attribute is left alone, unlike
       // the rows that write 0 for it.
       if (!(hot ? v.warm : v.cold)) return false;
       const double continuous = hot ? c.getDauerdurchflussWarm() : c.getDauerdurchflussKalt();
       // A continuous flow replaces the ordinary one and is not added to it.
       const double q = continuous > 0.0 ? continuous : (hot ? c.getDurchflussWarm() : c.getDurchflussKalt());
       SetLabelReal(a, q * 1000.0 * 10.0, 22003, 1);
       return true;
     }},
    {{L"VX_PW_TAPPING_VOLUME", L"SPM"},
     [](vxAttribute& a, const ConsumerLabelValues& v) {
       const TwVerbraucher& c = v.c;
       CString text;
       // With both media connected, one text carries both volumes. With a single medium the work
       // goes to FlushVolumeText(), which also handles two connections of the same medium.
       if (c.spuelart == 0 || c.spuelart > 4)
         text.Empty();
       else if (v.cold && v.warm)
         text.Format(L"%s %s: %s, %s: %s", Translate(L"Spülmenge").GetString(), L"PWC",
                     VolumeText(c.getSpuelmengeKalt()).GetString(), L"PWH",
                     VolumeText(c.getSpuelmengeWarm()).GetString());
       else
         text = FlushVolumeText(v, v.warm);
       a.setText(text);
       return true;
     }},
    {{L"VX_PW_TAPPING_VOLUME_PWC"},
     [](vxAttribute& a, const ConsumerLabelValues& v) {
       // An empty text counts as an answer too: the filler returns true, so the search ends with a
       // blank label.
       a.setText(FlushVolumeText(v, false));
       return true;
     }},
    {{L"VX_PW_TAPPING_VOLUME_PWH"},
     [](vxAttribute& a, const ConsumerLabelValues& v) {
       a.setText(FlushVolumeText(v, true));
       return true;
     }},
    {{L"VX_PW_TAPPING_TIME_PWC"},
     [](vxAttribute& a, const ConsumerLabelValues& v) {
       a.setDouble(v.c.getSpueldauerKalt(), 12001, 1);
       return true;
     }},
    {{L"VX_PW_TAPPING_TIME_PWH"},
     [](vxAttribute& a, const ConsumerLabelValues& v) {
       a.setDouble(v.c.getSpueldauerWarm(), 12001, 1);
       return true;
     }},
    {{L"VX_PW_TAPPING_UNTIL_ITEM_PWC"},
     [](vxAttribute& a, const ConsumerLabelValues& v) {
       a.setText(FlushUntilText(v.c, false));
       return true;
     }},
    {{L"VX_PW_TAPPING_UNTIL_ITEM_PWH"},
     [](vxAttribute& a, const ConsumerLabelValues& v) {
       a.setText(FlushUntilText(v.c, true));
       return true;
     }},
    {{L"VX_PW_DISCHARGE_TIME_PWH"},
     [](vxAttribute& a, const ConsumerLabelValues& v) {
       // The condition covers both tests together, so getAusstosszeit() is asked only when the
       // standard uses the time and there is a warm connection. In all other cases 0 is written.
       const double time = IsAusstosszeitAktiv(v.standard) && v.warm ? v.c.getAusstosszeit() : 0.0;
       a.setDouble(time, 12001, 1);
       return true;
     }},
    {{L"VX_PW_ELEMENT_MANUFACTURER_NAME", L"VX_PW_ELEMENT_TYPE_NAME", L"VX_PW_ELEMENT_MODEL_NAME",
      L"VX_PW_ELEMENT_ARTICLE_NUMBER"},
     [](vxAttribute& a, const ConsumerLabelValues& v) {
       // Only the id and the DN are filled in, as the keys by which the container finds the
       // product. The four texts share a row because they differ only in the getter called.
       ARMATUR valve;
       valve.nId = v.c.armaturId;
       valve.nDN = v.c.armaturDn;
       const TwArmaturContainer& c = TwArmaturContainer::instance();
       if (IsLabelKey(a, L"VX_PW_ELEMENT_MANUFACTURER_NAME"))
         a.setText(c.getManufacturer(valve));
       else if (IsLabelKey(a, L"VX_PW_ELEMENT_TYPE_NAME"))
         a.setText(c.getModelType(valve));
       else if (IsLabelKey(a, L"VX_PW_ELEMENT_MODEL_NAME"))
         a.setText(c.getAusfuehrung(valve));
       else
         a.setText(c.getArtikelNr(valve));
       return true;
     }},
    {{L"VX_PW_TAPPING_UNITS_PWH", L"TEW"},
     [](vxAttribute& a, const ConsumerLabelValues& v) {
       // The flushing-valve flag selects the fourth-power formula in TappingUnits(). Without a
       // warm connection the result is 0 and no power is taken.
       a.setDouble(v.warm ? TappingUnits(v.c.getDurchflussWarm(), v.c.druckspueler) : 0.0, 1000001, 0);
       return true;
     }},
    {{L"VX_PW_TAPPING_UNITS_PWC", L"TEK"},
     [](vxAttribute& a, const ConsumerLabelValues& v) {
       a.setDouble(v.cold ? TappingUnits(v.c.getDurchflussKalt(), v.c.druckspueler) : 0.0, 1000001, 0);
       return true;
     }},
    {{L"VX_PW_FLOWPATH_NUMBER", L"FL"},
     [](vxAttribute& a, const ConsumerLabelValues& v) {
       // If several flow paths end at this consumer, the first one found gives the number. If
       // there is none, the label shows 0.
       const vxNetFliessweg* path = FindFirstFliesswegEndingAt(&v.c);
       SetLabelInteger(a, path ? path->getNumber() : 0);
       return true;
     }},
    {{L"VX_PW_LEG_NUMBER"},
     [](vxAttribute& a, const ConsumerLabelValues& v) {
       SetLabelInteger(a, v.section ? v.section->getNumber() : 0);
       return true;
     }},
    {{L"VX_PW_USE_FREQ"},
     [](vxAttribute& a, const ConsumerLabelValues& v) {
       CString text;
       text.Format(L"%.1f", v.c.nutzungshaeufigkeit);
       a.setText(text);
       return true;
     }},
    {{L"VX_PW_MEDIUM_TYPE"},
     [](vxAttribute& a, const ConsumerLabelValues& v) {
       CString text;
       if (v.cold) text = Translate(L"PWC");
       if (v.warm) text += L" & " + Translate(L"PWH");
       a.setText(text);
       return true;
     }},
    {{L"VX_PW_PRESSURE_DIFFERENCE"},
     [](vxAttribute& a, const ConsumerLabelValues& v) {
       a.setDouble(NotBelowZero(v.c.getTecDaten().pmn), 19001, 0);
       // Makes the label follow the unit chosen for pressure losses.
       a.unitSetting = usDruckVerlust_Pa();
       return true;
     }},
    {{L"VX_PW_PEAK_FLOW_CONSIDERED"},
     [](vxAttribute& a, const ConsumerLabelValues& v) {
       // The mode's own text: not considered, considered, automatic.
       static const wchar_t* const kTexts[] = {L"@Spitzendurchfluss@nicht berücksichtigt",
                                               L"@Spitzendurchfluss@berücksichtigt", L"@Spitzendurchfluss@automatisch"};
       const int mode = v.c.spitzendurchfluss;
       // The mode indexes kTexts directly, so the order of the texts is bound to the stored
       // numbers. A mode outside 0 to 2 gives an empty text instead of a read beyond the array.
       a.setText(mode >= 0 && mode <= 2 ? Translate(kTexts[mode]) : CString());
       return true;
     }},
    {{L"VX_PW_USAGEUNIT_NAME", L"NE"},
     [](vxAttribute& a, const ConsumerLabelValues& v) {
       // The usage unit the consumer's section names, under the standards that know them.
       CString name;
       C1988Config* settings = GetModuleSettings();
       // The name is filled only when the standard knows usage units, the settings exist and
       // consider them, and the consumer has a section. If one of these is missing the label is
       // blank but still answered.
       if ((v.standard == kStdDin1988_300 || v.standard == kStdSnip) && settings && settings->considerUsageUnits &&
           v.section) {
         const CNutzungseinheitListe& units = settings->getNutzungseinheiten();
         const int32_t index = v.section->getNutzungseinheitIndex();
         // The section stores only an index into the settings' list. It is checked against both
         // ends, and the entry against null, before the name is read.
         if (index >= 0 && index < units.GetSize() && units[index]) name = units[index]->name;
       }
       a.setText(name);
       return true;
     }},
    {{L"VX_PW_US_OCCUPANCY"},
     [](vxAttribute& a, const ConsumerLabelValues& v) {
       static const wchar_t* const kKinds[] = {L"@User defined@benutzerdefiniert", L"@private@privat",
                                               L"@public@öffentlich", L"@special/others@spezial/andere"};
       const CFUData& fu = v.c.fu;
       CString text;
       // Kinds 0 to 3 index kKinds directly, so a new kind must not be inserted between them.
       if (fu.kind >= 0 && fu.kind <= 3) {
         text = Translate(kKinds[fu.kind]);
       } else if (fu.kind == 4) {
         // Kind 4 has no text of its own: it shows the scope set for the whole module, followed by
         // "(global)". Without settings only that marker remains.
         const C1988Config* settings = GetModuleSettings();
         text = (settings ? settings->getScopeText() : CString()) + L" " + Translate(L"(global)");
       }
       a.setText(text);
       return true;
     }},
    {{L"VX_PW_US_WSFU_TOTAL"},
     [](vxAttribute& a, const ConsumerLabelValues& v) {
       // A negative number of units is shown as 0, as in the two rows below.
       a.setDouble(NotBelowZero(v.c.fu.totalUnits), 1000001, 2);
       return true;
     }},
    {{L"VX_PW_US_WSFU_COLD"},
     [](vxAttribute& a, const ConsumerLabelValues& v) {
       a.setDouble(NotBelowZero(v.c.fu.coldUnits), 1000001, 2);
       return true;
     }},
    {{L"VX_PW_US_WSFU_HOT"},
     [](vxAttribute& a, const ConsumerLabelValues& v) {
       a.setDouble(NotBelowZero(v.c.fu.hotUnits), 1000001, 2);
       return true;
     }},
};

}  // namespace

// Collects every spelling, long and short, in table order. A row added to kConsumerLabelRows
// appears here without further work.
std::vector<CString> ConsumerLabelKeys() {
  std::vector<CString> keys;
  for (const ConsumerLabelRow& row : kConsumerLabelRows)
    for (const wchar_t* key : row.keys)
      if (key) keys.emplace_back(key);
  return keys;
}

// Hands the shared label routine a handler for the consumer's own keys. The handler captures this
// and works on the consumer's present state.
bool TwVerbraucher::fillLabelAttribute(vxAttribute& attribute) {
  return FillBauteilLabelAttribute(*this, attribute, [this](vxAttribute& a) {
    const int32_t standard = StandardNow();
    // The initialisers follow the order of the members in ConsumerLabelValues. Three of them are
    // bool, so swapping two would compile without complaint and mix up the media.
    const ConsumerLabelValues values{
        *this, standard, IsUsNorm(standard), anschluesseKalt > 0, anschluesseWarm > 0, getTeilstrecke()};
    // The first matching row decides, and its result is returned even when it is false. No later
    // row is tried after that.
    for (const ConsumerLabelRow& row : kConsumerLabelRows)
      for (const wchar_t* key : row.keys)
        if (key && IsLabelKey(a, key)) return row.fill(a, values);
    return false;
  });
}
