// The heating colour display: its colour-data entries, the values of the pipes for each key, and
// the display by one key that the pipe-material entries dialog runs.
#include "heatnet/HzColorDisplay.h"

#include <cmath>

#include <afxwin.h>
#include <corebase/Translation.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/DrawingInteractionGuard.h>
#include <netframework/MaterialEintrag.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/NetModule.h>
#include <netframework/NumericHelpers.h>
#include <netframework/TextHelpers.h>
#include <netframework/UnitFactors.h>
#include <netframework/model/vxNetBauteilPool.h>
#include <netframework/FormattedText.h>

#include "heatnet/HeatModule.h"
#include "heatnet/HzClassification.h"
#include "heatnet/HzKonfiguration.h"
#include "heatnet/TypeCodes.h"
#include "netmodel/CHzTemperaturPaar.h"
#include "netmodel/HzRohr.h"
#include "netmodel/HzTopologyParts.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

// Builds the list of colour entries for heating pipes and, for one chosen entry, records a value,
// a named class or a grey mark per pipe in the shared display object. initColorData fills the list
// from two tables. collectColorData looks the entry up, walks the sections with their pipes and
// passes each pipe to fillColorDataEntries, which tries the continuous values, then the named
// classes, then the diagnostics. All of this is tied together by the entry's key string alone, so
// a key must be spelled alike in its table row and in its lookup. ShowHzAmbientColorDisplay
// gathers the drawing components and starts the display for one key.
constexpr COLORREF kHzGreen = RGB(0, 255, 0), kHzOrange = RGB(255, 128, 0), kHzGrey = RGB(160, 160, 160),
                   kHzRed = RGB(255, 0, 0), kHzBlue = RGB(0, 0, 255), kHzLightCyan = RGB(128, 255, 255);

struct HzColorRow {
  const wchar_t* caption;
  const wchar_t* key;
  // Empty for entries without a unit; initColorData then skips the unit translation.
  const wchar_t* unit;
  // The rows set to true here are exactly the keys of kHzScaleEntries. fillColorDataEntries goes
  // by that table and not by this flag, so both have to be changed together.
  bool continuous;
  bool colours;  // green / orange, else both 0
  // Only passed on as the entry's precision. The discrete classes format their own text, so CLR_DN
  // gives "DN 50" although its row says 2.
  int decimals;
  bool heatLossOnly;  // offered only with the pipe heat-loss calculation on
};

constexpr HzColorRow kHzColorRows[] = {
    {L"Massenstrom", L"CLR_MASS", L"kg/h", true, true, 0, false},
    {L"W\u00e4rmestrom", L"CLR_Q", L"kW", true, true, 2, false},
    {L"Gleichzeitigkeit (HZ)", L"CLR_GLEICHZEITIGKEIT_HZ", L"%", false, false, 2, false},
    {L"Gleichzeitigkeit (TW)", L"CLR_GLEICHZEITIGKEIT_TW", L"%", false, false, 2, false},
    {L"Editierte Gleichzeitigkeit", L"CLR_GLEICHZEITIGKEIT", L"%", false, false, 2, false},
    {L"Geschwindigkeit", L"CLR_GESCHW", L"m/s", true, true, 2, false},
    {L"Auslegungstemperaturen", L"CLR_TEMPVR", L"\u00b0C", false, true, 2, false},
    {L"Betriebstemperatur im Auslegungsfall", L"CLR_TEMP", L"\u00b0C", true, true, 1, false},
    {L"Umgebungstemperatur", L"CLR_UMGTEMP", L"\u00b0C", false, false, 2, false},
    {L"Leitungsw\u00e4rmeverlust", L"CLR_WVERLUST", L"W/m", true, true, 1, true},
    {L"Vorlauftemperatur-Abweichung (Soll-Ist)", L"CLR_TVERLUST", L"K", true, true, 1, true},
    {L"Ung\u00fcnstigster Flie\u00dfweg", L"CLR_UNG_FLIESSWEG", L"", false, false, 2, false},
    {L"Leitungstyp", L"CLR_LEITGSTYP", L"", false, false, 2, false},
    {L"Ts-Druckverlust", L"CLR_DPGES", L"Pa", true, true, 0, false},
    {L"R-Wert", L"CLR_RWERT", L"Pa/m", true, true, 0, false},
    {L"Nennweite", L"CLR_DN", L"mm", false, false, 2, false},
    {L"festgesetzte Nennweite", L"CLR_DNFIX", L"-", false, false, 2, false},
    {L"Innendurchmesser", L"CLR_DINNEN", L"mm", false, false, 2, false},
    {L"Au\u00dfendurchmesser x Wandst\u00e4rke", L"CLR_DAxS", L"mm", false, false, 2, false},
    {L"Editierte TS-L\u00e4nge", L"CLR_EDITLAENGE", L"mm", false, false, 2, false},
    {L"Editierter Teilstrecken-R-Wert", L"CLR_RMAX", L"Pa/m", false, false, 2, false},
    {L"Editierte Teilstrecken-Geschwindigkeit", L"CLR_WMAX", L"m/s", false, false, 2, false},
    {L"Materialsystem", L"CLR_MATERIAL", L"", false, false, 2, false},
    {L"Material-Einstellung", L"CLR_MATEINSTELLUNG", L"", false, false, 2, false},
    {L"D\u00e4mmungssystem", L"CLR_ISOSYSTEM", L"", false, false, 2, false},
    {L"D\u00e4mmungsdicke", L"CLR_ISODICKE", L"", false, false, 2, false},
    {L"Zusatzbogen", L"CLR_ZUSATZBOGEN", L"", false, false, 2, false},
    {L"Geschossbezeichnung", L"CLR_STOREY", L"", false, false, 2, false},
    {L"Strangbezeichnung", L"CLR_STRANG", L"", false, false, 2, false},
};

// The diagnostic entries behind the feature switch "PLOMIR": discrete, captions untranslated, no
// unit; the last four on green to yellow.
struct HzColorDiagnosticRow {
  const wchar_t* caption;
  const wchar_t* key;
  bool colours;
};
// Each key here has its branch in ShowHzColorDiagnostic; a new row without one would appear in the
// list but record nothing for its pipes.
constexpr HzColorDiagnosticRow kHzColorDiagnostics[] = {
    {L"DEBUG Intern: Hydraulisch unabh\u00e4ngige Sektion", L"CLR_HYDWEICHELEVEL", false},
    {L"DEBUG Intern: Pumpensektion", L"CLR_PUMPENLEVEL", false},
    {L"DEBUG Intern: Level hydraulischer Abgleich", L"CLR_ABGLEICHLEVEL", false},
    {L"DEBUG Intern: Level der Verbund-Teilstrecken", L"CLR_LEGLEVEL", false},
    {L"DEBUG Intern: Anzahl der Senken", L"CLR_NUMBEROFSINKS", false},
    {L"DEBUG Intern: Leitungstyp", L"CLR_TSTYP", false},
    {L"DEBUG Intern: Level der potenziellen Massenstrom\u00e4nderung", L"CLR_MSTROMLEVEL", true},
    {L"DEBUG Intern: Anlagen-Index", L"CLR_ANLINDEX", true},
    {L"DEBUG Intern: Anzahl Anbindungen", L"CLR_ANBINDUNG", true},
    {L"DEBUG Intern: St\u00fccklisten-Flag", L"CLR_MATERIAL_FLAG", true},
};
constexpr COLORREF kHzYellow = RGB(255, 255, 0);

// Branch lines (1) and bypasses (3) show no flow values.
bool HzColorWithoutFlow(const vxNetTeilstrecke& section) {
  return section.getKind() == kHzLineBranch || section.getKind() == kHzLineBypass;
}

}  // namespace

// Starts from an empty list, so a second call does not double the entries. The heat-loss setting
// and the feature switch are read only here: after a change of either, the list is stale until
// this runs again.
void vxDisplayColor::initColorData() {
  clearColorData();
  const CHzKonfiguration* c = GetHzKonfiguration();
  // A missing configuration counts as heat loss switched off.
  const bool heatLoss = c && c->pipeHeatLoss != 0;
  for (const HzColorRow& r : kHzColorRows) {
    // Leaving out the two heat-loss rows moves every later entry up, by two places for those
    // behind both, so an index is only meaningful for the list it was taken from.
    if (r.heatLossOnly && !heatLoss) continue;
    SColorData e;
    e.caption = TranslateModuleText(r.caption);
    e.dataKey = r.key;
    e.unit = *r.unit ? vxTranslation::TranslateUnits(r.unit) : CString();
    e.continuous = r.continuous ? 1 : 0;
    e.lowColor = r.colours ? kHzGreen : 0;
    e.highColor = r.colours ? kHzOrange : 0;
    e.precision = r.decimals;
    e.hidden = 0;
    addColorData(e);
  }
  CADWrapper* cad = CadInterface::Get();
  // The regular entries are already in the list at this point; without the CAD wrapper or the
  // switch only the diagnostics are left out.
  if (!cad || !cad->isBetaFeatureEnabled(L"PLOMIR")) return;
  for (const HzColorDiagnosticRow& r : kHzColorDiagnostics) {
    SColorData e;
    e.caption = r.caption;
    e.dataKey = r.key;
    e.continuous = 0;
    e.lowColor = r.colours ? kHzGreen : 0;
    e.highColor = r.colours ? kHzYellow : 0;
    e.precision = 2;
    e.hidden = 0;
    addColorData(e);
  }
}

IMPLEMENT_DYNAMIC(vxHzColorDataDlg, vxColorDataDlg)

vxHzColorDataDlg::vxHzColorDataDlg(CWnd* parent) : vxColorDataDlg(parent) {}

// Collects the data of one entry for the pipes of the network. An empty key means the entry at the
// display's selectedIndex. The old object data is dropped before the lookup, so after a false
// result the display holds no object data, while its current entry is still the earlier one.
bool vxHzColorDataDlg::collectColorData(const CString& key) {
  vxDisplayColor& display = GetDisplayColor();
  display.clearObjectData();
  SColorData* entry = key.IsEmpty() ? display.getColorData(display.selectedIndex) : display.findColorData(key);
  if (!entry) {
    ShowModuleMessageBox(TranslateModuleText(L"Keine Daten gefunden!"), MB_OK | MB_ICONINFORMATION);
    return false;
  }
  CHzRodevuze* network = GetHzNetwork();
  vxNetAnlage* current = network ? network->getCurrentAnlage() : nullptr;
  vxNetBauteilPool* pool = ModuleComponentPool();
  // A current installation is required even when the whole network is to be shown. This return is
  // silent, unlike the one for a missing entry, and comes before the wait cursor is set, so there
  // is nothing to undo.
  if (!network || !current || !pool) return false;
  BeginWaitCursor();
  // The visited marks serve below to fill a shared partner only once. Marks left from an earlier
  // pass would make its pipes be skipped, so all of them are cleared first.
  for (vxNetBauteil* c : pool->getBauteile())
    if (c) c->setVisited(false);
  vxNetTeilstreckeArray sections;
  if (display.currentInstallationOnly)
    sections.Copy(current->getTeilstrecken());
  else
    sections.Copy(network->getTeilstrecken());
  for (vxNetTeilstrecke* section : sections) {
    if (!section) continue;
    for (vxNetBauteil* pipe : section->getBauteile()) {
      if (!pipe || pipe->getTypeCode() != HZ_ROHR) continue;
      // A linked component takes precedence; the copy source is only used when the handle is empty
      // or the pool does not find it.
      const CString linked = pipe->getLinkedHandle();
      vxNetBauteil* partner = linked.IsEmpty() ? nullptr : pool->findBauteil(linked);
      // The pieces of a split pipe share its drawing element: the drawn pipe stands for them, so
      // that its colour is kept once and comes back with the reset.
      if (!partner && pipe->hasCopySource() && pipe->getCopySource()) partner = pipe->getCopySource();
      if (partner) {
        // The first pipe that leads to a partner decides its value. If pipes A and B both point to
        // P, A records P with the values of A's section and B is passed over.
        if (partner->isVisited()) continue;
        fillColorDataEntries(entry, section, partner);
        partner->setVisited(true);
      } else {
        fillColorDataEntries(entry, section, pipe);
      }
    }
  }
  EndWaitCursor();
  // Set only after the pass has finished, so the current entry and the collected object data
  // belong together.
  display.current = *entry;
  return true;
}

namespace {

// What one section's colour value is read from, and where it goes: its pipe on the display.
struct HzColorSection {
  vxNetTeilstrecke& section;
  const CHzDruckverlustDaten& r;
  const HzFlux& f;
  const HzSectionValues& stored;
  bool noFlow;            // a branch line or bypass: no flow values
  // Also true when the water is colder than its surroundings, as the absolute difference is
  // tested: 279 K in a room of 293 K counts as well.
  bool warmerThanAround;  // water and air more than 0.1 K apart
  double ambient;         // K
  vxDisplayColor& d;
  vxNetBauteil* pipe;

  // Returns true, as item does, so that a branch of ShowHzColorClass can record its result and
  // report the key as handled in one return statement.
  bool grey() const {
    d.addNonUsedData(pipe, kHzGrey);
    return true;
  }
  // The text names the class and the number goes with it; classes without a number of their own
  // pass 0. Colour 0 means that no particular colour is asked for.
  bool item(const CString& text, double number, COLORREF colour = 0) const {
    d.addDiskreteData(pipe, text, number, colour);
    return true;
  }
};

// The continuous values: the section's value on the scale where the section carries it, else grey.
struct HzScaleEntry {
  const wchar_t* key;
  double (*value)(const HzColorSection&);
  // Asked before value is called, so value is never evaluated for a section that is shown grey.
  bool (*shown)(const HzColorSection&);
};
bool Flowing(const HzColorSection& s) { return !s.noFlow; }
bool WarmerThanAround(const HzColorSection& s) { return s.warmerThanAround; }
// The values are converted here to the units in the colour table: a mass flow of 0.5 kg/s becomes
// 1800 kg/h, a heat flow of 2500 W becomes 2.5 kW, and kelvin becomes degrees Celsius. The supply
// deviation stays in kelvin, being a difference. It is shown only with an outlet temperature above
// zero, since an unset 0 would otherwise give a deviation as large as the whole design
// temperature.
const HzScaleEntry kHzScaleEntries[] = {
    {L"CLR_GESCHW", [](const HzColorSection& s) -> double { return s.r.velocity; }, Flowing},
    {L"CLR_MASS", [](const HzColorSection& s) { return s.f.getMassFlowGlz(-1) * 3600.0; }, Flowing},
    {L"CLR_Q", [](const HzColorSection& s) { return s.f.getHeatFlowGlz(-1) * 0.001; }, Flowing},
    {L"CLR_DPGES", [](const HzColorSection& s) { return s.r.getPressureLoss(); }, Flowing},
    {L"CLR_RWERT", [](const HzColorSection& s) -> double { return s.r.pressureGradient; }, Flowing},
    {L"CLR_TEMP", [](const HzColorSection& s) { return s.f.waterTemperature - units::kKelvinAtZeroCelsius; },
     WarmerThanAround},
    {L"CLR_WVERLUST", [](const HzColorSection& s) { return s.section.getHeatLossPerMetre(); }, WarmerThanAround},
    {L"CLR_TVERLUST", [](const HzColorSection& s) { return s.f.designSupplyTemperature - s.f.supplyOutletTemperature; },
     [](const HzColorSection& s) { return s.f.supplyOutletTemperature > 1e-10; }},
};

// The named classes of one section for the key; false for a key that is none of them.
bool ShowHzColorClass(const CString& key, const HzColorSection& s, bool pipeColours) {
  vxNetTeilstrecke* section = &s.section;
  vxNetBauteil* pipe = s.pipe;
  const CHzDruckverlustDaten& r = s.r;
  const HzFlux& f = s.f;
  const HzSectionValues& stored = s.stored;
  const bool noFlow = s.noFlow;
  const double ambient = s.ambient;
  // Null when the component is not an HzRohr. The material and insulation branches then fall back
  // to their texts for unknown or missing values instead of failing.
  auto* rohr = dynamic_cast<HzRohr*>(pipe);
  auto grey = [&] { return s.grey(); };
  auto item = [&](const CString& text, double number, COLORREF colour = 0) { return s.item(text, number, colour); };
  auto ratioText = [&](double part, double full) {
    // Keeps the division away from a zero or negative full value. Otherwise 30 of 40 gives "75 %"
    // with the number 75; the text is rounded to whole percent, the number is not.
    if (full <= 1e-10) return grey();
    const double percent = part / full * 100.0;
    return item(FormattedNumber(L"%.0f %%", percent), percent);
  };

  if (key == L"CLR_MATERIAL") {
    CString name;
    COLORREF colour = 0;
    if (rohr) {
      // Has to come before the name and the table are read, so that both reflect the updated pipe
      // system.
      rohr->updateRohrsystem();
      name = rohr->getRohrsystemName();
      // The material entry's colour: that of the pipe table it gives the pipe.
      const DimTabClass* table = rohr->getRohrsystemTable();
      // A colour is used only if pipe colours are wanted, the pipe has a material entry, and its
      // table has a positive colour index that can be converted. In every other case it is set
      // back to 0, whatever the conversion may have left in it.
      if (!pipeColours || rohr->getMaterialEintragId() == -1 || !table || table->m_nFarbe <= 0 ||
          !AciToRgb(table->m_nFarbe, colour))
        colour = 0;
    }
    return item(name.IsEmpty() ? TranslateModuleText(L"Unbekanntes System") : name, 0.0, colour);
  }
  if (key == L"CLR_MATEINSTELLUNG") {
    // Two cases are kept apart: -1 means that no entry is assigned, while an id whose name comes
    // back empty is reported as an unknown entry.
    const int32_t id = rohr ? rohr->getMaterialEintragId() : -1;
    CString text = id != -1 ? GetMaterialEintragsManager().getEntryName(id) : TranslateModuleText(L"keine Zuweisung");
    if (text.IsEmpty()) text = TranslateModuleText(L"Unbekannte Material-Einstellung");
    return item(text, 0.0);
  }
  if (key == L"CLR_ZUSATZBOGEN") {
    int32_t n45 = 0, n90 = 0;
    // The counts belong to the section, so all its pipes get the same text. Two 45° and one 90°
    // elbow give "2 Stck. 45°, 1 Stck. 90°"; a translation of the combined text must keep the two
    // placeholders in this order, as they are filled by position.
    section->getElbowCounts(n45, n90);
    CString text;
    if (n45 == 0 && n90 == 0)
      text = TranslateModuleText(L"kein Zusatzbogen");
    else if (n45 == 0)
      text.Format(TranslateModuleText(L"%d Stck. 90\u00b0").GetString(), n90);
    else if (n90 == 0)
      text.Format(TranslateModuleText(L"%d Stck. 45\u00b0").GetString(), n45);
    else
      text.Format(TranslateModuleText(L"%d Stck. 45\u00b0, %d Stck. 90\u00b0").GetString(), n45, n90);
    return item(text, 0.0);
  }
  if (key == L"CLR_UNG_FLIESSWEG") {
    if (!section->isOnWorstPath()) return grey();
    // Net kind 1 is cooling: supply is blue and return light cyan, whereas a heating net has red
    // and blue. Blue thus means supply in one and return in the other. Any medium side other than
    // 1 is taken as return.
    const bool cooling = GetHzNetKind() == 1;
    if (section->getMediumSide() == 1) return item(TranslateModuleText(L"Vorlauf"), 2.0, cooling ? kHzBlue : kHzRed);
    return item(TranslateModuleText(L"R\u00fccklauf"), 1.0, cooling ? kHzLightCyan : kHzBlue);
  }
  if (key == L"CLR_DN") return item(FormattedNumber(L"DN %.0f", r.DN), r.DN);
  if (key == L"CLR_DNFIX")
    return section->getFixedNennweite() != 0 ? item(TranslateModuleText(L"@Status@Nennweite fest"), 0.0)
                                             : item(TranslateModuleText(L"@Status@Nennweite frei"), 1.0);
  if (key == L"CLR_GLEICHZEITIGKEIT") {
    if (noFlow) return grey();
    const double percent = section->getSimultaneityFactor() * 100.0;
    return item(FormattedNumber(L"%.0f %%", percent), percent);
  }
  // The two shares rest on different quantities, the first on heat flows and the second on mass
  // flows. Both turn grey where the full flow is zero, for example in a section without that kind
  // of demand.
  if (key == L"CLR_GLEICHZEITIGKEIT_HZ") return ratioText(f.getHeatFlowGlzOhneTW(), f.getHeatFlow100OhneTW());
  if (key == L"CLR_GLEICHZEITIGKEIT_TW") return ratioText(f.getMassFlowGlz(1), f.getMassFlow100(1));
  if (key == L"CLR_WMAX" || key == L"CLR_RMAX") {
    if (noFlow) return grey();
    const bool velocity = key == L"CLR_WMAX";
    // Slot 4 of the stored values holds the section's own velocity limit, slot 5 its own R-value
    // limit. Zero or less means that the section has none and the global setting applies.
    const double own = stored.values[velocity ? 4 : 5];
    if (own > 0.0) return item(FormattedNumber(velocity ? L"%.1f" : L"%.0f", own), own);
    return item(TranslateModuleText(L"Globale Einstellung"), 0.0);
  }
  if (key == L"CLR_EDITLAENGE")
    return section->hasFixedLength() ? item(TranslateModuleText(L"@Status@Editiert"), 1.0)
                                     : item(TranslateModuleText(L"@Status@Nicht editiert"), 0.0);
  if (key == L"CLR_ISOSYSTEM") {
    CString text;
    if (rohr) rohr->getDaemmungText(text, true, false);
    return item(text.IsEmpty() ? TranslateModuleText(L"keine D\u00e4mmung") : text, 0.0);
  }
  if (key == L"CLR_ISODICKE") {
    // The thickness is in metres: 0.03 gives "30 mm". Values up to a thousandth of a millimetre,
    // and components that are not an HzRohr, are shown as undefined.
    const double thickness = rohr ? rohr->getDaemmungDicke() : 0.0;
    CString text;
    if (thickness > 1e-6) text.Format(L"%g %s", thickness * 1000.0, TranslateModuleText(L"mm").GetString());
    return item(text.IsEmpty() ? TranslateModuleText(L"Undefiniert") : text, 0.0);
  }
  if (key == L"CLR_TEMPVR") {
    CHzTemperaturPaar pair;
    pair.supply = f.designSupplyTemperature;
    pair.ret = f.designReturnTemperature;
    // Checked while both temperatures are still in kelvin. A pair of 343.15 K and 313.15 K then
    // gives the text "70/40" and, as its number, the sum 110.
    if (!pair.isValid()) return grey();
    CString text;
    text.Format(L"%g/%g", pair.supply - units::kKelvinAtZeroCelsius, pair.ret - units::kKelvinAtZeroCelsius);
    return item(text, pair.supply - units::kKelvinAtZeroCelsius + pair.ret - units::kKelvinAtZeroCelsius);
  }
  if (key == L"CLR_UMGTEMP")
    return item(FormattedNumber(L"%.1f", ambient - units::kKelvinAtZeroCelsius), ambient - units::kKelvinAtZeroCelsius);
  if (key == L"CLR_DINNEN" || key == L"CLR_DAxS") {
    // Without a dimension both diameters are 0 and the pipe is still listed, as "0.0" or "0 x 0".
    // The wall is half the difference of the diameters: 60.3 outside and 54.5 inside give "60.3 x
    // 2.9".
    const SDim* dim = pipe->getConnectionDimension(nullptr);
    const double di = dim ? dim->di : 0.0, da = dim ? dim->da : 0.0;  // mm
    if (key == L"CLR_DINNEN") return item(FormattedNumber(L"%.1f", di), di * 0.001);
    CString text;
    text.Format(L"%g x %g", da, (da - di) / 2.0);
    return item(text, da);
  }
  if (key == L"CLR_STOREY" || key == L"CLR_STRANG") {
    const CHzKonfiguration* c = GetHzKonfiguration();
    const bool storey = key == L"CLR_STOREY";
    // Slot 2 holds the storey index, slot 1 the strand index. The names come from the
    // configuration; without one, or with an empty name, the pipe turns grey.
    const int index = stored.shorts[storey ? 2 : 1];
    const CString name = !c ? CString() : storey ? c->getStoreyName(index) : c->getStrandName(index);
    return name.IsEmpty() ? grey() : item(name, 0.0);
  }
  if (key == L"CLR_LEITGSTYP") {
    CString text;
    section->getLineName(text, false);
    return item(text, 0.0);
  }

  return false;
}

// The diagnostic entries of one section for the key: the levels and counts the formation and the
// calculation keep; nothing for any other key.
void ShowHzColorDiagnostic(const CString& key, const HzColorSection& s) {
  vxNetTeilstrecke* section = &s.section;
  vxNetBauteil* pipe = s.pipe;
  auto grey = [&] { s.grey(); };
  auto item = [&](const CString& text, double number) { s.item(text, number); };
  // Passes 0 as the number, so these levels differ by their text only, whereas count passes the
  // number itself along.
  auto level = [&](int32_t n) { item(FormattedNumber(L"Level %.0f", n), 0.0); };
  auto count = [&](int32_t n) { item(FormattedNumber(L"%.0f", n), n); };
  if (key == L"CLR_HYDWEICHELEVEL") return level(section->getHydraulicSectionIndex());
  // The control levels are numbered by the pumps of a flow path.
  if (key == L"CLR_PUMPENLEVEL") return level(section->getControlLevel());
  if (key == L"CLR_ABGLEICHLEVEL") {
    const HzAbgleich* pair = section->getAbgleich();
    if (!pair || pair->index < 0) return grey();
    // The index counts from 0 and is shown one higher: index 0 reads "Level 1". The number
    // recorded with it stays the raw index.
    return item(FormattedNumber(L"Level %.0f", pair->index + 1), pair->index);
  }
  if (key == L"CLR_LEGLEVEL") {
    const int32_t n = section->getBranchLevel();
    return n < 0 ? grey() : item(FormattedNumber(L"Level %.0f", n), n);
  }
  if (key == L"CLR_NUMBEROFSINKS") {
    const int32_t n = section->getFlowCount();
    // The reciprocal makes the number fall as the count rises: one sink gives 1.0, four give 0.25.
    // Counts below 1 go grey first, which also keeps zero out of the division.
    return n < 1 ? grey() : item(FormattedNumber(L"%.0f", n), 1.0 / n);
  }
  if (key == L"CLR_TSTYP") {
    CString text;
    return item(GetHzLineKindName(text, section->getKind(), false), 0.0);
  }
  // The circuit level rises behind every circuit that may change the mass flow.
  if (key == L"CLR_MSTROMLEVEL") {
    const int32_t n = section->getCircuitLevel();
    return n < 0 ? grey() : count(n);
  }
  if (key == L"CLR_ANLINDEX") return count(pipe->getAnlagenNummer());
  if (key == L"CLR_ANBINDUNG") return count(section->getReferenceCount());
  if (key == L"CLR_MATERIAL_FLAG") return count(pipe->hasOwnBillOfMaterials() ? 1 : 0);
}

}  // namespace

// The colour value of one heating section for the entry's key: a scale value, a named class or grey.
void vxHzColorDataDlg::fillColorDataEntries(SColorData* entry, vxNetTeilstrecke* section, vxNetBauteil* pipe) {
  if (!entry || !section || !pipe) return;
  const CString& key = entry->dataKey;
  const HzFlux& f = section->getFlux();
  const double ambient = section->getAmbientTemperature();
  // Filled by position, so the order must match the members of HzColorSection. Exchanging the two
  // neighbouring bools, for instance, would still compile and give wrong colours.
  const HzColorSection s{*section,
                         section->getDruckverlustDaten(),
                         f,
                         section->getStoredValues(),
                         HzColorWithoutFlow(*section),
                         std::fabs(f.waterTemperature - ambient) > 0.1,
                         ambient,
                         GetDisplayColor(),
                         pipe};
  // The first matching key ends the function, so a key listed here never reaches the named classes
  // or the diagnostics, even when the pipe is only marked grey.
  for (const HzScaleEntry& e : kHzScaleEntries)
    if (key == e.key) {
      if (e.shown(s))
        s.d.addDoubleData(pipe, e.value(s));
      else
        s.grey();
      return;
    }
  // The pipe-colour switch matters for CLR_MATERIAL alone. A key that none of the three lookups
  // knows records nothing, not even grey.
  if (!ShowHzColorClass(key, s, m_pipeColours)) ShowHzColorDiagnostic(key, s);
}

// Does nothing without a component pool. A missing CAD wrapper is tolerated: the colour dialog is
// then created without a parent window.
void ShowHzAmbientColorDisplay(CWnd* dialog, const CString& key, int resetColors) {
  vxNetBauteilPool* pool = ModuleComponentPool();
  if (!pool) return;
  CADWrapper* cad = CadInterface::Get();
  // Declared before the colour dialog and therefore destroyed after it, so the guard covers the
  // dialog's whole lifetime and the display call.
  CDrawingInteractionGuard interaction(dialog);
  vxHzColorDataDlg colours(cad ? cad->getMainWindow() : nullptr);
  // The drawn pipes of split pipes are coloured in their pieces' place: they get their colours
  // back with the pool's components.
  vxNetBauteilArray objects;
  // A copy, so that adding the drawn parents below does not change the pool's own list.
  objects.Copy(pool->getBauteile());
  for (const parentAndVirtuals* record : pool->getParents())
    if (record && record->getParent()) objects.Add(record->getParent());
  ShowColorDataByKey(&colours, objects, key, resetColors, CString());
}
