// The drainage colour display: its colour-data entries (gravity or siphonic network, SP 30 extras)
// and the value of a pipe for each entry.
#include "drainnet/AwColorDisplay.h"

#include <cmath>
#include <set>

#include <afxwin.h>
#include <corebase/Translation.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/model/vxNetBauteilPool.h>
#include <netframework/FormattedText.h>

#include "drainnet/AwRohr.h"
#include "drainnet/AwVocabulary.h"
#include "drainnet/C12056Config.h"
#include "drainnet/DrainModule.h"
#include "drainnet/FluxContainer.h"
#include "drainnet/TypeCodes.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

// Offers the colour entries that suit the network and gives each pipe its value for the chosen
// one. The row table feeds initColorData, which keeps the rows fitting the network kind and the
// calculation method. collectColorData then looks up an entry by key or selection, gathers the
// sections without duplicates and passes each of their pipes to fillColorDataEntries. The results
// go into the shared vxDisplayColor, which is cleared of object data at the start and given its
// current entry only at the end. The key strings link the table to the value branches.
constexpr COLORREF kScaleStart = 0xFF0000, kScaleEnd = 0x0000FF, kGrey = 0xB7B7B7;

// The conditions are independent: kGravity means any kind other than DEW, while kSp30 looks only
// at the method. A DEW network with method 3 therefore shows the siphonic and the SP 30 rows.
enum When { kAlways, kGravity, kSiphonic, kSp30 };

// The unit may be empty but not null, since its first character is read. Scale colours do not
// imply a continuous entry: filling degree and slope have distinct classes with scale colours.
struct ColorRow {
  const wchar_t* caption;
  const wchar_t* key;
  const wchar_t* unit;
  bool continuous;
  bool scaleColours;
  int number;
  When when;
};

// The order here is the order in which entries are added. A new key also needs a branch in
// fillColorDataEntries, otherwise its pipes get no value.
constexpr ColorRow kRows[] = {
    {L"Design Unit DU", L"CLR_DU", L"l/s", true, true, 2, kGravity},
    {L"Schmutzwasserabfluss Qww", L"CLR_QWW", L"l/s", true, true, 2, kGravity},
    {L"Schmutzwasserabfluss Qtot", L"CLR_QTOT", L"l/s", true, true, 2, kGravity},
    {L"Mischwasserabfluss Qm", L"CLR_QM", L"l/s", true, true, 2, kGravity},
    {L"Abweichung Ist-/Sollvolumenstrom", L"CLR_QPROZ", L"%", true, true, 0, kSiphonic},
    {L"Statischer Fließdruck", L"CLR_PRESSURE", L"mbar", true, true, 1, kSiphonic},
    {L"Regenwasserabfluss Qr", L"CLR_QR", L"l/s", true, true, 1, kAlways},
    {L"Geschwindigkeit", L"CLR_GESCHWINDIGKEIT", L"m/s", true, true, 1, kAlways},
    {L"Füllgrad h/di", L"CLR_FUELLGRAD", L"%", false, true, 2, kAlways},
    {L"Leitungstyp", L"CLR_LTYP", L"", false, false, 2, kAlways},
    {L"Leitungstyp (Lüftung)", L"CLR_LUFTTYP", L"", false, false, 2, kGravity},
    {L"Leitungstyp editiert", L"CLR_LTYPEDIT", L"", false, false, 2, kGravity},
    {L"Editierte TS-Länge", L"CLR_EDITLAENGE", L"", false, false, 2, kAlways},
    {L"Außendurchmesser x Wandstärke", L"CLR_DAxS", L"mm", false, false, 2, kAlways},
    {L"Nennweite", L"CLR_DN", L"mm", false, false, 2, kAlways},
    {L"festgesetzte Nennweite", L"CLR_DNFIX", L"-", false, false, 2, kAlways},
    {L"Innendurchmesser", L"CLR_DINNEN", L"mm", false, false, 2, kAlways},
    {L"Gefälle J", L"CLR_GEFAELLE", L"cm/m", false, true, 2, kGravity},
    {L"Gefälle J editiert", L"CLR_GEFAELLEEDIT", L"cm/m", false, true, 2, kGravity},
    {L"Materialsystem", L"CLR_MATERIAL", L"", false, false, 2, kAlways},
    {L"Dämmungssystem", L"CLR_ISOSYSTEM", L"", false, false, 2, kAlways},
    {L"Dämmungsdicke", L"CLR_ISODICKE", L"", false, false, 2, kAlways},
    {L"Zusatzbogen", L"CLR_ZUSATZBOGEN", L"", false, false, 2, kAlways},
    {L"Gebäudetyp", L"CLR_TSGEB", L"", false, false, 2, kAlways},
    {L"Anzahl Personen U", L"CLR_PERSONEN", L"", false, false, 0, kSp30},
    {L"Anzahl Entnahmestellen N", L"CLR_NUMBERSINKS", L"", false, false, 0, kSp30},
    {L"Rohrleitungslänge zwischen Belüftungspunkten", L"CLR_DISTANCE_DROPPIPES", L"m", false, false, 0, kSp30},
};

}  // namespace

void vxDisplayColor::initColorData() {
  // Clearing first lets the list be built again without doubling. It reflects netKind and the
  // method at the time of the call, so a change of either needs a new call.
  clearColorData();
  const bool siphonic = netKind == L"DEW";
  const C12056Config* config = GetAwConfig();
  const bool sp30 = config && config->verfahren == 3;
  for (const ColorRow& r : kRows) {
    // With netKind "DEW" the row CLR_DU is skipped and CLR_QPROZ kept; for any other kind it is
    // the reverse.
    if ((r.when == kGravity && siphonic) || (r.when == kSiphonic && !siphonic) || (r.when == kSp30 && !sp30)) continue;
    SColorData e;
    e.caption = ModuleTranslate(r.caption);
    e.dataKey = r.key;
    e.unit = *r.unit ? vxTranslation::TranslateUnits(r.unit) : CString();
    e.continuous = r.continuous ? 1 : 0;
    // A COLORREF has blue in its high byte, so the scale runs from blue for low values to red for
    // high ones. Entries without scale colours get 0 at both ends.
    e.lowColor = r.scaleColours ? kScaleStart : 0;
    e.highColor = r.scaleColours ? kScaleEnd : 0;
    e.precision = r.number;
    addColorData(e);
  }
}

void CollectBauteileUndTeilstrecken(bool currentOnly, vxNetTeilstreckeArray& sections) {
  sections.RemoveAll();
  const vxNetContainer* net = GetNetContainer();
  if (!net) return;
  // A section reachable through several installations is taken once, at its first place, so its
  // pipes are not entered twice.
  std::set<const vxNetTeilstrecke*> seen;
  const auto take = [&](const vxNetTeilstreckeArray& from) {
    for (INT_PTR i = 0; i < from.GetSize(); ++i)
      if (from[i] && seen.insert(from[i]).second) sections.Add(from[i]);
  };
  const vxNetAnlage* current = net->getCurrentAnlage();
  // If only the current installation is wanted but none is current, the sections of all
  // installations are taken.
  if (currentOnly && current) {
    take(current->getTeilstrecken());
    return;
  }
  for (INT_PTR a = 0; a < net->getAnlagenArray().GetSize(); ++a)
    if (net->getAnlagenArray()[a]) take(net->getAnlagenArray()[a]->getTeilstrecken());
  // The container's own list serves only when no installation supplied a section.
  if (sections.IsEmpty()) take(net->getTeilstrecken());
}

IMPLEMENT_DYNAMIC(vxAwColorDataDlg, vxColorDataDlg)

vxAwColorDataDlg::vxAwColorDataDlg(CWnd* parent) : vxColorDataDlg(parent) {}

bool vxAwColorDataDlg::collectColorData(const CString& key) {
  vxDisplayColor& display = GetDisplayColor();
  // Object data goes first, so every early return below leaves the display without values of the
  // previous entry.
  display.clearObjectData();
  // An empty key means the entry selected in the display; any other key must be in the list that
  // initColorData built.
  SColorData* entry = key.IsEmpty() ? display.getColorData(display.selectedIndex) : display.findColorData(key);
  if (!entry) {
    ShowModuleMessageBox(ModuleTranslate(L"Keine Daten gefunden!"), MB_OK | MB_ICONINFORMATION);
    return false;
  }
  const vxNetContainer* net = GetNetContainer();
  if (!net || !ModuleComponentPool() || net->getTeilstrecken().IsEmpty()) return false;
  BeginWaitCursor();
  vxNetTeilstreckeArray sections;
  CollectBauteileUndTeilstrecken(display.currentInstallationOnly != 0, sections);
  for (INT_PTR i = 0; i < sections.GetSize(); ++i) {
    vxNetTeilstrecke* section = sections[i];
    for (INT_PTR b = 0; b < section->getBauteile().GetSize(); ++b) {
      vxNetBauteil* pipe = section->getBauteile()[b];
      if (pipe && pipe->isRohr()) fillColorDataEntries(entry, section, pipe);
    }
  }
  EndWaitCursor();
  // Set only after a full run. AwColorForBatch compares this dataKey with its own key to tell
  // whether the collection went through.
  display.current = *entry;
  return true;
}

// The colour value of one drainage section for the entry's key: a scale value, a named class or grey.
void vxAwColorDataDlg::fillColorDataEntries(SColorData* entry, vxNetTeilstrecke* section, vxNetBauteil* pipe) {
  if (!entry || !section || !pipe) return;
  vxDisplayColor& d = GetDisplayColor();
  const CString& key = entry->dataKey;
  const CTsDaten& t = section->getTsDaten();
  const int medium = section->getMedium();
  const bool rain = (medium & AW_MED_REGEN) != 0;
  const bool vent = (medium & AW_MED_LUEFTUNG) != 0;
  const bool pressure = (medium & AW_MED_DRUCKLEITUNG) != 0;
  const bool siphonic = (medium & AW_MED_DRUCKENTWAESSERUNG) != 0;
  // Foul-water values need a section with none of these three bits; the siphonic bit plays no part
  // in it.
  const bool foulOnly = !rain && !vent && !pressure;
  // There are three outcomes for a pipe: a value or class, grey for an entry that does not apply,
  // or a plain return, which leaves the pipe out of the display data.
  const auto grey = [&] { d.addNonUsedData(pipe, kGrey); };
  // Colour 0 means that no colour is fixed; the batch listing then takes an indexed colour for the
  // class.
  const auto item = [&](const CString& text, double number, COLORREF colour = 0) {
    d.addDiskreteData(pipe, text, number, colour);
  };
  // Null for a pipe that is not an AwRohr. The branches for dimension and insulation turn such a
  // pipe grey, the one for material names it unknown.
  const auto* rohr = dynamic_cast<const AwRohr*>(pipe);

  // Values on the scale.
  if (key == L"CLR_GESCHWINDIGKEIT") {
    if (!vent) d.addDoubleData(pipe, t.velocity);
    return;
  }
  if (key == L"CLR_QM") return d.addDoubleData(pipe, t.qm);
  if (key == L"CLR_QR") {
    if (rain || siphonic) d.addDoubleData(pipe, t.qr);
    return;
  }
  if (key == L"CLR_QPROZ") {
    if (!siphonic) return grey();
    // The calculated flow as a percentage of the required one: 3.8 against 4.0 l/s gives 95.
    // Without a required flow the value is 0, which avoids the division.
    return d.addDoubleData(pipe, t.qr > 0.0f ? t.calcFlow * 100.0 / t.qr : 0.0);
  }
  if (key == L"CLR_PRESSURE") {
    // The static flow pressure of the siphonic part above the relief, Pa shown in mbar.
    if (!siphonic || section->isEntspannungsstrecke()) return grey();
    return d.addDoubleData(pipe, section->getStaticFlowPressure() * 0.01);
  }
  if (key == L"CLR_QTOT") return d.addDoubleData(pipe, t.qtot);
  if (key == L"CLR_QWW") {
    if (foulOnly) d.addDoubleData(pipe, t.qww);
    return;
  }
  if (key == L"CLR_DU") {
    if (foulOnly) d.addDoubleData(pipe, t.du);
    return;
  }

  // Distinct values.
  if (key == L"CLR_LTYP") {
    // Vent is tested before pressure, so a section with both bits is listed as a vent.
    if (vent) return item(ModuleTranslate(L"Lüftungsleitung"), 0.0);
    if (pressure) return item(ModuleTranslate(L"Druckleitung"), 0.0);
    return item(GetLeitungstypName(section->getLeitungstyp(), section->getLage()), 0.0);
  }
  if (key == L"CLR_GEFAELLE") {
    const double slope = section->getGefaelle();
    if (!std::isfinite(slope) || slope >= 3.4e38) return;  // vertical: neither coloured nor grey
    // This is a class of its own with a fixed grey, not the unused grey of other entries. The
    // vertical test must come first, as such a slope would otherwise be printed as a number.
    if (slope < 0.00001 || pressure) return item(ModuleTranslate(L"undefiniert"), slope, kGrey);
    // The slope is kept as a ratio and shown in cm/m: 0.015 becomes the class "1.50".
    return item(FormattedNumber(L"%.2f", slope * 100.0), slope);
  }
  if (key == L"CLR_GEFAELLEEDIT") {
    const double set = section->getSettings().slope;
    // Written as a negation so that a value that is not a number also turns grey.
    if (!(set > 0.00001)) return grey();
    CString text = ModuleTranslate(L"editiert");
    text.AppendFormat(L" (%.2f)", set * 100.0);
    return item(text, set);
  }
  if (key == L"CLR_DNFIX") {
    const bool fixed = section->hasFixedNennweite();
    return item(ModuleTranslate(fixed ? L"@Status@Nennweite fest" : L"@Status@Nennweite frei"), fixed ? 1.0 : 0.0);
  }
  if (key == L"CLR_LTYPEDIT") {
    // An edit is recorded differently for the two kinds: vents by their fixed vent type, all
    // others by their fixed pipe type.
    if (vent && section->hasFixedLueftungsart())
      return item(ModuleTranslate(L"Lüftungsleitung") + L" (" + ModuleTranslate(L"editiert") + L")", 0.0);
    if (!vent && section->hasFixedLeitungstyp()) return item(ModuleTranslate(L"editiert"), 0.0);
    return grey();
  }
  if (key == L"CLR_EDITLAENGE") {
    const bool edited = section->hasFixedLength();
    return item(ModuleTranslate(edited ? L"@Status@Editiert" : L"@Status@Nicht editiert"), edited ? 1.0 : 0.0);
  }
  if (key == L"CLR_FUELLGRAD") {
    const int percent = static_cast<int>(std::lround(t.fillingDegree * 100.0));
    // Tested on the unrounded degree: 0 is undefined, while 0.004 gives the class "0". A degree of
    // 0.497 is rounded to "50".
    if (!(t.fillingDegree > 0.0f)) return item(ModuleTranslate(L"undefiniert"), 0.0);
    return item(FormattedInteger(L"%d", percent), percent);
  }
  if (key == L"CLR_MATERIAL") {
    const CString name = rohr ? rohr->getRohrsystemName() : CString();
    return item(name.IsEmpty() ? ModuleTranslate(L"Unbekanntes System") : name, 0.0);
  }
  if (key == L"CLR_ZUSATZBOGEN") {
    // The five counts are merged, so 2, 0, 1, 0, 0 is shown as 3 pieces whatever their kind.
    const int bends = t.bends[0] + t.bends[1] + t.bends[2] + t.bends[3] + t.bends[4];
    if (bends == 0) return item(ModuleTranslate(L"kein Zusatzbogen"), 0.0);
    CString text;
    text.Format(ModuleTranslate(L"%d Stück").GetString(), bends);
    return item(text, 0.0);
  }
  // ClassListing in the batch step builds the same "DN %d" text to find the pipes of a class; a
  // change of format here would leave its handle column empty.
  if (key == L"CLR_DN") return item(FormattedInteger(L"DN %d", section->getNennweite()), section->getNennweite());
  if (key == L"CLR_DAxS" || key == L"CLR_DINNEN") {
    if (!rohr) return grey();
    const SDim& dim = rohr->getDim();
    if (key == L"CLR_DINNEN") return item(FormattedNumber(L"%.1f", dim.di), dim.di);
    CString text;
    // Half the difference of the diameters is the wall: 110 outside and 103.6 inside give "110 x
    // 3.2".
    text.Format(L"%g x %g", dim.da, (dim.da - dim.di) * 0.5);
    return item(text, dim.da);
  }
  if (key == L"CLR_ISOSYSTEM" || key == L"CLR_ISODICKE") {
    if (!rohr) return grey();
    CString insulation;
    rohr->getDaemmungText(insulation, key == L"CLR_ISODICKE");
    // The number is read from the start of the text, so a text without a leading number counts as
    // 0.
    if (key == L"CLR_ISODICKE") return item(insulation, _wtof(insulation.GetString()));
    return item(insulation.IsEmpty() ? ModuleTranslate(L"keine Dämmung") : insulation, 0.0);
  }
  if (key == L"CLR_LUFTTYP") {
    if (!vent || section->getLueftungsart() == 0) return grey();
    return item(GetLueftungsartName(section->getLueftungsart()), section->getLueftungsart());
  }
  if (key == L"CLR_TSGEB") {
    if (!foulOnly) return grey();
    const C12056Config* config = GetAwConfig();
    // Method 3 takes the building type from the section itself. Otherwise the type is that of the
    // whole configuration, and the section's K is part of the text, so 0.50 and 0.70 form two
    // classes.
    if (config && config->verfahren == 3) return item(section->getFluxContainer().getBuildTypeText(), 0.0);
    CString text;
    text.Format(L"%s (%s = %.2f)", GetGebaeudetypName(config ? config->gebaeude : 0, false).GetString(),
                ModuleTranslate(L"@Ablussbeiwert@K").GetString(), section->getAbflusskennzahl());
    return item(text, 0.0);
  }
  if (key == L"CLR_PERSONEN") {
    // The number of draw-off points decides here as well: a section without any is grey, whatever
    // its persons.
    if (section->getFluxContainer().sumPartialFlux(1, 0) <= 0) return grey();
    const int persons = SumListCounts(section->getSnipDaten());
    return item(FormattedInteger(L"%i", persons), persons);
  }
  if (key == L"CLR_NUMBERSINKS") {
    const int sinks = section->getFluxContainer().sumPartialFlux(1, 0);
    if (sinks <= 0) return grey();
    // The number paired with the text is the reciprocal, so it falls as the count rises: 2 gives
    // 0.5 and 4 gives 0.25.
    return item(FormattedInteger(L"%i", sinks), 1.0 / sinks);
  }
  if (key == L"CLR_DISTANCE_DROPPIPES") {
    // The run length L between venting points that the SP 30.13330 preparation keeps.
    const double length = std::round(section->getSnipDaten().runLength * 10.0) / 10.0;
    if (!(length > 0.0)) return grey();
    return item(FormattedNumber(L"%.1f", length), length);
  }
}
