// The calculation report: what was calculated under which standard and data,
// the abbreviations and symbols, the totals, then the pressure balance and the
// section table of the least favourable flow paths.
#include "reports/BerechnungReport.h"

#include <corebase/DataTree.h>
#include <corebase/Units.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netcommon/UnitSettings.h>
#include <netframework/MaterialEintrag.h>
#include <netframework/NetModule.h>
#include <netframework/PrintThemes.h>

#include <netcommon/Projekt.h>

#include <cmath>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "ModuleText.h"
#include "demand/SnipPeakFlow.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/TwHausanschluss.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetIterator.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "netmodel/vxZirkAnlage.h"
#include "potablenet/C1988Config.h"
#include "potablenet/FlowBalances.h"
#include "potablenet/NetTexts.h"
#include "potablenet/PipeTypeTexts.h"
#include "potablenet/Standards.h"
#include "potablenet/ValveHelpers.h"
#include "potablenet/WaterProperties.h"
#include "netmodel/TwRohr.h"
#include "reports/ReportFrame.h"
#include "reports/SectionRows.h"
#include "sizing/PartialFlux.h"

namespace {

// Writes the calculation report of one installation into a data tree, block by block: header,
// legend, totals, pressure balances and section table. A builder copies the module settings once,
// and the chosen standard then decides symbols, units, rows and layout throughout. The two flow
// path blocks walk the same list of least favourable entries from its end and treat each flow path
// once, however many entries name it. Translated texts and symbols are kept in the builder because
// the balance rows ask for them again and again. A circulation installation ends after the totals.
constexpr int32_t kMeterlessHouseConnection = 50600;  // subtype without a main meter remark
constexpr double kLitresPerCubicMetre = 1000.0;
constexpr double kSvgwFrictionFactor = 0.85;
constexpr int kNoPrefix = 0, kSigma = 1, kDelta = 2;
constexpr wchar_t kSigmaChar = 0x03A3;
constexpr wchar_t kZetaChar = 0x03B6;
// Difference and share belong together: 1 - 0.15 = 0.85. The header prints the same factor from
// its own constant and the table text spells it out, so a change has to reach each of these
// places.
constexpr float kSvgwFrictionDifference = -0.15f;
constexpr float kSvgwFrictionShare = 0.85f;
constexpr int kColdMedium = 1, kHotMedium = 2;

// A missing part prints as a question mark, so headings can be built without testing the ends of a
// flow path.
CString NameOf(const vxNetBauteil* component) { return component ? component->getDisplayName() : CString(L"?"); }
// Converts to the chosen unit but leaves the label off, because the rows carry the unit in a
// column of its own; Labeled is for running text.
CString Pressure(double pa) { return vxUnits::base2TargetString(pa, usDruckVerlust_Pa()); }
CString Bracketed(vxUnitSetting* unit) { return L"[" + vxUnits::getUnitLabel(unit) + L"]"; }

CString Labeled(double value, vxUnitSetting* unit) { return vxUnits::base2TargetStringLabeled(value, unit); }

class Builder {
 public:
  Builder(vxNetAnlage* installation, CDataTree* node, int caseIndex)
      : m_installation(installation), m_node(node), m_case(caseIndex) {
    // Without module settings the member defaults stay in force: DIN 1988-300, building type 1, no
    // tolerance and 283.15 K.
    if (const C1988Config* settings = GetModuleSettings()) {
      m_standard = settings->calculationStandard;
      m_buildingType = settings->buildingType;
      m_tolerance = settings->minFlowPressureTolerance;
      m_temperature = settings->coldWaterTemperature;
    }
    // Must be set before the symbols below are made, since symbol() passes it on. Formula symbols
    // use markup when the print themes name no output value.
    m_html = GetPrintThemeRegistry().getOutputValue().IsEmpty();
    m_cad = CadInterface::Get();
    const bool svgw = m_standard == kStdSvgwW3;
    // These depend on the standard read above: the Swiss one uses the subscripts D and A where the
    // others use s and r.
    m_qs = symbol(3, svgw ? L"D" : L"s", kNoPrefix);
    m_qr = symbol(3, svgw ? L"A" : L"r", kNoPrefix);
    m_sumQr = symbol(3, svgw ? L"A" : L"r", kSigma);
    // The balance rows' units, the same in every row.
    m_pressureUnit = vxUnits::getUnitLabel(usDruckVerlust_Pa());
    m_lengthUnit = vxUnits::getUnitLabel(usLeitungslaenge_m());
    m_gradientUnit = GetGefaelleUnitLabel();
  }

  // Each step adds its own named node below the one given. The totals still come for a circulation
  // installation, which is why the test follows them.
  void run() {
    header();
    legend();
    totals();
    // A circulation installation's flow paths and sections have their own pages.
    if (dynamic_cast<const vxZirkAnlage*>(m_installation)) return;
    balances();
    sectionTables();
  }

 private:
  CString symbol(int kind, const wchar_t* subscript, int prefix) const {
    return GetFormelzeichen(kind, subscript, prefix, m_html);
  }
  // The subscript translated first. Made once per text: every flow path's balance has the same.
  const CString& symbolT(int kind, const wchar_t* subscript, int prefix) const {
    // The key holds the address of the text, not its characters, which keeps the lookup cheap. The
    // stored copy is compared as well, so an address that has come to hold another text gets a new
    // symbol. The subscript must not be null, as it is copied into a string; symbols without one
    // go through symbol().
    Kept& kept = m_symbols[{subscript, kind, prefix}];
    if (!kept.made || kept.asked != subscript) {
      kept = {true, subscript, symbol(kind, Translate(subscript).GetString(), prefix)};
    }
    // The reference stays valid while further symbols are added, because a map does not move its
    // entries. Callers rely on that when they join two symbols in one expression.
    return kept.text;
  }
  // A row's translated text, made once per text like the symbols.
  const CString& tr(const wchar_t* text) const {
    Kept& kept = m_texts[text];
    if (!kept.made || kept.asked != text) kept = {true, text, Translate(text)};
    return kept.text;
  }
  CDataTree* node(const wchar_t* name) const { return AddTwInstallationNode(m_node, m_installation, m_case, name); }
  bool us() const { return IsUsNorm(m_standard); }

  CString projectValue(const wchar_t* key) const {
    // Stays empty without a CAD connection, which lets FirstOf move on to the next source.
    CString value;
    if (m_cad) m_cad->getStringVariable(static_cast<CADWrapper::enModuletype>(GetNetModuleNumber()), key, value, 2);
    return value;
  }

  void header() {
    CDataTree* n = node(L"KOPF");
    // The module's own values, else those of the cover's project data.
    ProjektClass project;
    // Has to come before the two lookups below, which fall back on the loaded fields.
    project.Load();
    const CString name = FirstOf({projectValue(L"PR_BEM1"), project.PR_BEM1, project.PR_1});
    const CString clerk = FirstOf({projectValue(L"PL_SB"), project.PL_SB, project.PR_SB});
    n->AddValue(L"PR_BEM1", name);
    n->AddValue(L"PL_SB", clerk);
    n->AddValue(L"Z_NAME", m_cad ? m_cad->getDrawingName(false).GetString() : L"");
    n->AddValue(L"E", vxUnits::getUnitLabel(usDruckVerlust_Pa()));
    CString building;
    GetBuildTypeName(building, m_buildingType, false);
    n->AddValue(L"GEBAEUDE", building);
    n->AddValue(L"PMINV", supplyPressure());
    n->AddValue(L"VERF", GetNormName(m_standard));
    // The number of persons is printed for the SNiP standard alone; the other standards get
    // neither the caption nor the value.
    if (m_standard == kStdSnip) {
      n->AddValue(L"PERSONEN_SNIP", Translate(L"Anzahl Personen"));
      CString persons;
      persons.Format(L"%i", snipPersons());
      n->AddValue(L"PERS", persons);
    }
    // The remarks are gathered as single lines and written as one value at the end, so their order
    // here is the printed order.
    CStringArray lines;
    CString line;
    // A tolerance of 0 prints the sentence that the minimum flow pressure must not be undercut; a
    // positive one is printed with its value and unit.
    if (m_tolerance > 0.0) {
      line.Format(Translate(L"Mindestfließdruck darf bis zu %s %s unterschritten werden."),
                  vxUnits::base2TargetString(m_tolerance, usFliessDruck_Pa()).GetString(),
                  vxUnits::getUnitLabel(usFliessDruck_Pa()).GetString());
      lines.Add(line);
    } else {
      lines.Add(Translate(L"Mindestfließdruck darf nicht unterschritten werden."));
    }
    lines.Add(drawingTypeLine());
    line.Format(Translate(L"Medium: %s"), Translate(L"@Fluid@Trinkwasser").GetString());
    lines.Add(line);
    line.Format(Translate(L"Temperatur: %s"), Labeled(m_temperature, usTemperatur_K()).GetString());
    lines.Add(line);
    // Without settings there is no hot water temperature to name, so the line is left out; the
    // cold one above has a default.
    if (const C1988Config* settings = GetModuleSettings()) {
      line.Format(Translate(L"Temperatur Trinkwasser warm: %s"),
                  Labeled(settings->hotWaterTemperature, usTemperatur_K()).GetString());
      lines.Add(line);
    }
    lines.Append(pipeSystemLines());
    if (m_standard == kStdSvgwW3) {
      line.Format(Translate(L"Faktor für Fließweg-Rohrleitungsdruckverluste: %.2f"), kSvgwFrictionFactor);
      lines.Add(line);
    }
    n->AddValue(L"TEXT", Join(lines));
    // The host without an editor prints this block without page header.
    if (m_cad && m_cad->getHostKind() == HostKind::Editorless) n->m_bHeader = false;
  }

  static CString FirstOf(std::initializer_list<CString> values) {
    // The order of the arguments is the priority; if each of them is empty, the result is empty
    // too.
    for (const CString& v : values)
      if (!v.IsEmpty()) return v;
    return CString();
  }

  // The drawing type and the axis of heights the geodetic losses were taken along.
  CString drawingTypeLine() const {
    int type = -1;
    const bool given = m_cad && m_cad->getIntVariable(static_cast<CADWrapper::enModuletype>(GetNetModuleNumber()),
                                                      L"VX3D_ZEICHNUNGSTYP", type, 2);
    // The position in this table is the drawing type number, so the order must not change.
    static const wchar_t* const kNames[] = {L"Grundriss", L"Strangschema", L"3D", L"Isometrie 30°", L"Isometrie 45°"};
    const C1988Config* settings = GetModuleSettings();
    // The drawing's own value counts if it is present and between 0 and 4, then the configured
    // one, then 1. With neither drawing nor settings the line reads Strangschema with height axis
    // y.
    const int used = given && type >= 0 && type <= 4 ? type : settings ? settings->drawingType : 1;
    // Floor plan and 3D take heights along z, the riser diagram and both isometric types along y.
    const bool alongZ = used == 0 || used == 2;
    CString line;
    // The temporary strings live until Format returns. Taking their GetString() pointers in a
    // separate statement beforehand would leave them dangling. The index is checked again because
    // the configured type has not been tested against the table.
    line.Format(Translate(L"Zeichnungstyp: %s%s, Höhenachse %s"),
                Translate(kNames[used >= 0 && used <= 4 ? used : 1]).GetString(),
                given ? L"" : (L" (" + Translate(L"nicht angegeben") + L")").GetString(), alongZ ? L"z" : L"y");
    return line;
  }

  // Per pipe system of the installation: the roughness of its pipes and the water's kinematic
  // viscosity at the temperatures of the calculation.
  CStringArray pipeSystemLines() const {
    CStringArray lines;
    std::set<CString> seen;
    // The material entries named already: an entry's pipes all take its name.
    std::unordered_set<int32_t> seenEntries;
    const C1988Config* settings = GetModuleSettings();
    // Without settings both viscosities are taken at the calculation temperature and come out
    // equal.
    const double cold = settings ? settings->coldWaterTemperature : m_temperature;
    const double hot = settings ? settings->hotWaterTemperature : m_temperature;
    vxNetTeilstreckeArray& sections = m_installation->getTeilstrecken();
    for (INT_PTR i = 0; i < sections.GetSize(); ++i) {
      // One pipe stands for its section; a section without a pipe contributes no line.
      const auto* pipe = dynamic_cast<const TwRohr*>(sections[i]->findBauteilByType(BT_ROHR));
      if (!pipe) continue;
      const int32_t entry = pipe->getMaterialEintragId();
      // Skips the costlier building of the name for an entry already dealt with. A negative id
      // means no entry, so such pipes are told apart by their name alone.
      if (entry >= 0 && seenEntries.count(entry)) continue;
      const CString system = GetTeilstreckeWerkstoffText(*sections[i]);
      // An entry is remembered only if the manager knows it; pipes with an unknown id may differ
      // in name and are looked at one by one.
      if (entry >= 0 && GetMaterialEintragsManager().getEintrag(entry)) seenEntries.insert(entry);
      // Different entries can lead to the same system name. It is printed once, with the roughness
      // of the first pipe met.
      if (!seen.insert(system).second) continue;
      CString line;
      // Roughness is stored in metres and printed in millimetres: 0.0000015 m becomes 0.0015 mm.
      line.Format(Translate(L"Rohrsystem %s: Rauheit k = %.4f mm"), system.GetString(),
                  pipe->getDimension().roughness * 1000.0);
      lines.Add(line);
    }
    CString line;
    // The factor turns m²/s into mm²/s, so 1.3e-6 prints as 1.300.
    line.Format(Translate(L"Kinematische Viskosität: %.3f mm²/s (PWC), %.3f mm²/s (PWH)"),
                GetWasserViskositaet(cold) * 1.0e6, GetWasserViskositaet(hot) * 1.0e6);
    lines.Add(line);
    return lines;
  }

  // Without a start component there is no supply pressure to print.
  // The start whose pressure supplies the installation: its own; for a circulation installation,
  // the start of the drinking-water installation that holds its water heater (the circulation has
  // no supply of its own).
  const vxNetBauteil* supplyStart() const {
    const auto* circulation = dynamic_cast<const vxZirkAnlage*>(m_installation);
    if (!circulation) return m_installation ? m_installation->getStartBauteil() : nullptr;
    // From here on this is the generator, compared by address with the parts of each installation;
    // what is returned is the start of the installation that holds it.
    const vxNetBauteil* start = circulation->getGenerator();
    vxNetContainer* net = GetNetContainer();
    if (!start || !net) return nullptr;
    vxNetAnlageArray& installations = net->getAnlagen();
    for (INT_PTR i = 0; i < installations.GetSize(); ++i) {
      vxNetAnlage* a = installations[i];
      // Circulation installations are passed over, as they have no supply start to offer even if
      // they list the generator.
      if (!a || dynamic_cast<const vxZirkAnlage*>(a)) continue;
      const vxNetBauteilArray& components = a->getBauteile();
      for (INT_PTR k = 0; k < components.GetSize(); ++k)
        if (components[k] == start) return a->getStartBauteil();
    }
    // Reached when no other installation holds the generator; the supply pressure then prints as a
    // dash.
    return nullptr;
  }

  CString supplyPressure() const {
    const vxNetBauteil* start = supplyStart();
    if (!start) return L"-";
    CString text = Labeled(start->getOutletPressure(), usDruckVerlust_Pa());
    // The remarks below concern a house connection with a meter. Another kind of start, or the
    // subtype without a meter remark, prints the bare pressure.
    if (start->getTypeCode() != BT_HAUSANSCHLUSS || start->getSubType() == kMeterlessHouseConnection) return text;
    // DIN 1988-300 says that the pressure counts after the water meter. The Swiss standard names
    // the reducer's outlet pressure, but only in the host without an editor.
    if (m_standard == kStdDin1988_300)
      text += L" (" + Translate(L"Mindestdruck nach Wasserzähler") + L")";
    else if (m_standard == kStdSvgwW3 && m_cad && m_cad->getHostKind() == HostKind::Editorless)
      text += L" (" + Translate(L"Ausgangsdruck Druckminderer") + L")";
    return text;
  }

  int snipPersons() const {
    const vxNetBauteil* start = m_installation ? m_installation->getStartBauteil() : nullptr;
    // The persons are counted on the section at the start component; with no start or no section
    // the number is 0.
    vxNetTeilstrecke* section = start ? start->getTeilstrecke() : nullptr;
    return section ? GetSectionPersons(*section, m_buildingType) : 0;
  }

  static CString Join(const CStringArray& lines) {
    CString text;
    // The line break goes before each line except the first, so the text neither begins nor ends
    // with an empty line.
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) text += (i ? L"\n" : L"") + lines[i];
    return text;
  }

  void legend() {
    // The list node is captured by the row helper; each call appends one line with a symbol and
    // its meaning, in printed order.
    CDataTree* list = node(L"LEGENDE")->AddChild(L"LISTE");
    auto row = [list](const CString& var, const CString& bez) {
      CDataTree* r = list->AddChild(L"ZEILE");
      r->AddValue(L"VAR", var);
      r->AddValue(L"BEZ", bez);
    };
    auto t = [](const wchar_t* text) { return Translate(text); };
    const bool svgw = m_standard == kStdSvgwW3;
    row(t(L"PWC, PWH, PWH-C"), t(L"Trinkwasser kalt, Trinkwasser warm, Zirkulation"));
    row(t(L"@Legende: Abkz. Druckerhöhungsanlage@DEA"), t(L"Druckerhöhungsanlage"));
    row(t(L"@Legende: Abkz. Bauteil, Teilstrecke, Fließweg@BT, TS, FL"), t(L"Bauteil, Teilstrecke, Fließweg"));
    row(t(L"@Hauptwasserzähler@HWZ") + L", " + t(L"@Wohnungswasserzähler@WWZ"),
        t(L"@WWZ@Hauptwasserzähler") + L", " + t(L"@WWZ@Wohnungswasserzähler"));
    row(t(L"@Druckminderer@DM") + L", " + t(L"@Rohrtrenner@RT") + L", " + t(L"@SonstigeApparate@SO"),
        t(L"@DM@Druckminderer") + L", " + t(L"@RT@Rohrtrenner") + L", " + t(L"@SO@Sonstige Apparate"));
    // Fixture units exist under the US standards alone. The rows for pipe size and equivalent
    // length further down follow the same split.
    if (us()) {
      row(t(L"@Fixture Unit@FU"), t(L"@Fixture Unit@Durchflusseinheit"));
      row(CString(kSigmaChar) + t(L"@Fixture Unit@FU"), t(L"@Fixture Unit@Summe Durchflusseinheit"));
    }
    // Uses the symbols made in the constructor, so the legend shows the same letters as the
    // section table for the chosen standard.
    row(m_qr + L", " + m_sumQr, t(L"Volumenstrom der Entnahmestelle") + L", " + t(L"Summenvolumenstrom"));
    row(m_qs, t(L"Spitzenvolumenstrom"));
    row(L"L", t(L"Leitungslänge"));
    if (svgw)
      row(symbol(12, L"a", kNoPrefix) + L"xs, DN", t(L"Außendurchmesser x Wandstärke, Nennweite"));
    else if (us())
      row(L"NPS", t(L"Nominal Pipe Size"));
    row(L"DN", t(L"Nennweite"));
    row(L"w", t(L"Mittlere Fließgeschwindigkeit"));
    row(symbol(8, L"", kNoPrefix), t(L"Widerstandsbeiwert"));
    if (us()) row(symbol(13, L"äquiv.", kNoPrefix), t(L"Längenäquivalent"));
    row(L"R", t(L"Rohrreibungsdruckgefälle"));
    row(L"Z", t(L"Druckverlust aus Widerstandsbeiwerten"));
    row(L"R\u00B7L", t(L"Druckverlust Rohrleitungen"));
    row(symbolT(2, L"@Legende@Geo", kDelta), t(L"Druckverlust aus geodätischer Höhenänderung"));
    row(symbolT(2, L"@Legende@HWZ", kDelta), t(L"Druckverlust Hauswasserzähler"));
    // The same condition as swiss(), so the house connection pipe is explained where the Swiss
    // balance layout can print it.
    if (svgw && m_cad && m_cad->getHostKind() == HostKind::Editorless)
      row(symbolT(2, L"@Legende@HAL", kDelta), t(L"Druckverlust TW_HAUSANSCHLUSSleitung"));
    row(symbolT(2, L"@Legende@Fil", kDelta), t(L"Druckverlust Filter"));
    row(symbolT(2, L"@Legende@EH", kDelta) + L", " + symbolT(2, L"@Dosieranlage@Dos", kDelta),
        t(L"Druckverlust Enthärtungsanlage, Dosieranlage"));
    row(symbolT(2, L"@Legende@TWE", kDelta), t(L"Druckverlust Trinkwassererwärmer"));
    row(symbolT(2, L"@Legende@App", kDelta), t(L"Druckverlust Apparate"));
    row(symbolT(2, L"@Legende@Ges", kDelta), t(L"Druckverlust Gesamt"));
    row(symbolT(2, L"@Legende@Pmp", kDelta), t(L"Druckgewinn Pumpe/ DEA"));
    row(symbolT(2, L"@Legende@Rest", kDelta), t(L"Restdruckdifferenz (Überschuss)"));
    row(symbolT(2, L"@Legende@Verf", kDelta), t(L"Verfügbare Druckdifferenz für Rohrreibung"));
    row(symbolT(2, L"@Legende@Min,V", kNoPrefix), t(L"Mindestversorgungsdruck"));
    row(symbolT(2, L"@Legende@Min,Fl", kNoPrefix), t(L"Mindestfließdruck an der Entnahmestelle"));
    // A heading for the circulation rows below; its meaning is left empty on purpose of the
    // layout, not because a text is lacking.
    row(t(L"Zirkulation:"), CString());
    // This and the other symbols without a subscript go through symbol(), because symbolT cannot
    // take null.
    row(symbol(7, nullptr, kNoPrefix), t(L"Massenstrom"));
    row(symbolT(2, L"@Legende@Arm", kDelta), t(L"Druckverlust Armaturen (Absperrarmaturen, Rückflussverhinderer)"));
    row(symbolT(2, L"@Legende@Strv", kDelta),
        t(L"Druckverlust Strangregulierventil (Armaturen für hydraulischen Abgleich)"));
    row(symbolT(11, L"@Legende@Iso", kNoPrefix), t(L"Dicke des Dämmstoffs"));
    row(symbol(10, nullptr, kNoPrefix), t(L"Wärmeleitfähigkeit des Dämmstoffs"));
    row(symbol(4, L"", kNoPrefix) + L", " + symbol(5, nullptr, kNoPrefix),
        t(L"Wärmeverlust und längenbezogener Wärmeverlust"));
    row(symbol(6, nullptr, kNoPrefix) + L", " + symbol(6, L"", kDelta),
        t(L"Temperatur") + L", " + t(L"Temperaturdifferenz"));
    row(symbol(3, nullptr, kNoPrefix), t(L"Fördervolumenstrom der Pumpe"));
    row(symbolT(1, L"@Legende@Pmp", kNoPrefix), t(L"Förderhöhe der Pumpe"));
  }

  void totals() {
    CDataTree* n = node(L"SUMMEN");
    // The design totals were summed up by the calculation; this block formats them and derives
    // just the overall length and volume.
    const vxNetAnlage::CalculationSummary::DesignValues& d = m_installation->getCalculationSummary().design;
    n->AddValue(L"ANZ_FL", static_cast<double>(d.flowPathCount), L"%.0f");
    n->AddValue(L"ANZ_TS", static_cast<double>(d.sectionCount), L"%.0f");
    n->AddValue(L"ANZ_BT", static_cast<double>(d.componentCount), L"%.0f");
    // Counted over the circulation installations of the whole net, not just those tied to the
    // installation being reported.
    long paths = 0, sections = 0, components = 0;
    if (vxNetContainer* net = GetNetContainer())
      for (INT_PTR i = 0; i < net->getZirkAnlagen().GetSize(); ++i)
        if (vxZirkAnlage* z = net->getZirkAnlagen()[i]) {
          paths += static_cast<long>(z->getZirkFliesswege().GetSize());
          sections += static_cast<long>(z->getZirkTeilstrecken().GetSize());
          components += static_cast<long>(z->getZirkBauteile().GetSize());
        }
    // The flow paths decide: without one, the three counts print as dashes and the circulation
    // length and volume are left out.
    const bool circulation = paths > 0;
    for (const auto& [key, count] :
         {std::pair{L"ANZ_FL_Z", paths}, std::pair{L"ANZ_TS_Z", sections}, std::pair{L"ANZ_BT_Z", components}}) {
      if (circulation)
        n->AddValue(key, static_cast<double>(count), L"%.0f");
      else
        n->AddValue(key, L"-");
    }
    // A circulation installation has no peak flow of its own (an empty value hides the line).
    const bool circulationInstallation = dynamic_cast<const vxZirkAnlage*>(m_installation) != nullptr;
    const vxNetBauteil* start = circulationInstallation ? nullptr : m_installation->getStartBauteil();
    if (circulationInstallation) n->AddValue(L"QS", L"");
    // Names the start component, its number and the peak flow of the section it sits in. Without a
    // start or a section no value is written here.
    if (vxNetTeilstrecke* section = start ? start->getTeilstrecke() : nullptr) {
      CString qs;
      qs.Format(L"%s %s %d, %s = %s", start->getDisplayName().GetString(), Translate(L"Nr.").GetString(),
                static_cast<int>(start->getNumber()), m_qs.GetString(),
                Labeled(section->getDruckverlust().flow, usVolumenStrom_m3s()).GetString());
      n->AddValue(L"QS", qs);
    }
    vxUnitSetting* length = usLeitungslaenge_m();
    vxUnitSetting* volume = usSpeicherVolumen_l();
    // The first operand is widened so that the sum is formed in double. Circulation is part of the
    // total even when its own row is left out below.
    const double l = static_cast<double>(d.coldLength) + d.hotLength + d.circulationLength;
    const double v = static_cast<double>(d.coldVolume) + d.hotVolume + d.circulationVolume;
    n->AddValue(L"SUML", Labeled(l, length));
    n->AddValue(L"LAE_K", Labeled(d.coldLength, length));
    n->AddValue(L"LAE_W", Labeled(d.hotLength, length));
    // Volumes are kept in cubic metres and handed to a unit based on litres: 0.025 becomes 25.
    n->AddValue(L"SUMV", Labeled(v * kLitresPerCubicMetre, volume));
    n->AddValue(L"VOL_K", Labeled(d.coldVolume * kLitresPerCubicMetre, volume));
    n->AddValue(L"VOL_W", Labeled(d.hotVolume * kLitresPerCubicMetre, volume));
    if (circulation) {
      n->AddValue(L"LAE_Z", Labeled(d.circulationLength, length));
      n->AddValue(L"VOL_Z", Labeled(d.circulationVolume * kLitresPerCubicMetre, volume));
    }
    vxUnitSetting* dn = usNormDurchmesser_DN();
    // Equal smallest and largest sizes print once; 15 and 50 print as a range.
    if (d.minDn == d.maxDn) {
      n->AddValue(L"SUMDN", Labeled(d.minDn, dn));
    } else {
      CString range;
      range.Format(L"%s - %s", Labeled(d.minDn, dn).GetString(), Labeled(d.maxDn, dn).GetString());
      n->AddValue(L"SUMDN", range);
    }
    zeta(n);
  }

  void zeta(CDataTree* n) const {
    // Three outcomes: DIN 1988-300 and the Swiss standard list the sources of resistance
    // coefficients, the US standards those of equivalent lengths, and the others print a note that
    // nothing is required.
    const bool tables = m_standard == kStdDin1988_300 || m_standard == kStdSvgwW3;
    if (!tables && !us()) {
      n->AddValue(L"ZETA", Translate(L"Bei dem Verfahren sind keine Angaben erforderlich."));
      return;
    }
    n->AddValue(L"ZETAHEADER", Translate(tables ? L"Widerstandsbeiwerte" : L"Längenäquivalente").GetString());
    CStringArray names, sources;
    if (tables)
      CollectZetaQuellen(m_installation, names, sources);
    else
      CollectLaengenQuellen(m_installation, names, sources);
    CStringArray lines;
    for (INT_PTR i = 0; i < names.GetSize(); ++i) {
      CString line;
      // Names and sources run in parallel. Should the second list be shorter, the name is still
      // printed, followed by an empty source.
      line.Format(L"%s, %s", names[i].GetString(), i < sources.GetSize() ? sources[i].GetString() : L"");
      lines.Add(line);
    }
    n->AddValue(L"ZETA", Join(lines));
  }

  // --- the pressure balance of the least favourable flow paths

  bool swiss() const { return m_standard == kStdSvgwW3 && m_cad && m_cad->getHostKind() == HostKind::Editorless; }
  static CString LineType(const vxNetFliessweg& path) {
    // A medium other than cold is labelled as hot, so no third label can appear.
    return GetLeitungstypText(path.getMedium() == kColdMedium ? kColdMedium : kHotMedium);
  }

  // The rows of one part's balance, numbered as they are written.
  class Rows {
   public:
    // Belongs to one part of one flow path: numbers and letters start anew with each object and
    // are never reset within it.
    explicit Rows(CDataTree* part) : m_part(part) {}
    CDataTree* numbered(const CString& bez, const CString& var, const CString& dp, const CString& unit) {
      CString nr;
      // Counts up before writing, so number() gives the number of the row last written. Lettered
      // and plain rows do not raise it.
      nr.Format(L"%d.", ++m_number);
      return add(nr, bez, var, dp, unit);
    }
    CDataTree* lettered(const CString& bez, const CString& var, const CString& dp, const CString& unit) {
      CString nr;
      // The counter starts at 0 for the letter a, and letters() therefore also tells how many
      // sub-rows were written.
      nr.Format(L"   %c.)", static_cast<wchar_t>(L'a' + m_letter++));
      return add(nr, L"   " + bez, var, dp, unit);
    }
    // For a remark with neither symbol, value nor unit; it leaves both counters alone.
    CDataTree* plain(const CString& nr, const CString& bez) {
      CDataTree* r = m_part->AddChild(L"ZEILE");
      r->AddValue(L"NR", nr);
      r->AddValue(L"BEZ", bez);
      return r;
    }
    int number() const { return m_number; }
    int letters() const { return m_letter; }

   private:
    CDataTree* add(const CString& nr, const CString& bez, const CString& var, const CString& dp, const CString& unit) {
      CDataTree* r = m_part->AddChild(L"ZEILE");
      r->AddValue(L"NR", nr);
      // An empty description or symbol leaves its field out altogether, while unit and pressure
      // are written even when empty. The heading row of the apparatus block and an unknown end
      // component rely on this.
      if (!bez.IsEmpty()) r->AddValue(L"BEZ", bez);
      if (!var.IsEmpty()) r->AddValue(L"VAR", var);
      r->AddValue(L"EINHEIT", unit);
      r->AddValue(L"DP", dp);
      return r;
    }
    CDataTree* m_part;
    int m_number = 0;
    int m_letter = 0;
  };

  const CString& pressureUnit() const { return m_pressureUnit; }
  // Compares with exactly 0, so a tiny pressure is still printed as a number. Used for the
  // pressure at the end of a flow path.
  static CString DashForZero(double pa) { return pa == 0.0 ? CString(L"-") : Pressure(pa); }

  // The available friction gradient; "-" for a flow path without length.
  static CString Gradient(const CFliesswegBilanz& r) {
    // Written as a negated comparison so that a length that is not a number also gives a dash, as
    // does zero. Otherwise the available pressure would be related to no length.
    if (!(r.laenge > 0.0)) return L"-";
    return GetGefaelleText(r.getVerfuegbarFuerRohrreibung(), r.laenge);
  }
  const CString& gradientUnit() const { return m_gradientUnit; }

  // The apparatus rows; the pressure reducer's only in the general layout.
  void apparatus(Rows& rows, const CFliesswegBilanz& r, const CString& list, bool general) const {
    // A numbered heading without values; the losses follow below it as lettered rows.
    rows.numbered(tr(L"Druckverlust aus Apparaten:"), CString(), CString(), CString());
    const CString& unit = pressureUnit();
    auto sub = [&](float value, const CString& text, const CString& var) {
      // Only a positive loss takes a letter, so the letters have no gaps: if the filter and the
      // softener are the only ones with a loss, they become a and b.
      if (value > 0.0f) rows.lettered(text, var, Pressure(value), unit);
    };
    sub(r.hauptzaehler, tr(L"Hauptwasserzähler"), symbolT(2, L"@Hauptwasserzähler@HWZ", kDelta));
    sub(r.filter, tr(L"Filter"), symbolT(2, L"@Filter@Fil", kDelta));
    // The Swiss layout shows the pressure reducer in its supply rows, so it is left out of the
    // list there.
    if (general) sub(r.druckminderer, tr(L"Druckminderer"), symbolT(2, L"@Druckminderer@DM", kDelta));
    sub(r.enthaertung, tr(L"Enthärtungsanlage"), symbolT(2, L"@Enthärtungsanlage@EH", kDelta));
    sub(r.dosierung, tr(L"Dosieranlage"), symbolT(2, general ? L"@Dosieranlage@Dos" : L"Dos", kDelta));
    sub(r.wassererwaermer, tr(L"Trinkwassererwärmer"), symbolT(2, L"TWE", kDelta));
    sub(r.apparate, tr(L"Weitere Apparate") + L": " + list, symbolT(2, L"@Apparat@App", kDelta));
    // Relies on a Rows object with no earlier lettered rows, since the counter covers the whole
    // object.
    if (rows.letters() == 0) rows.plain(L"   ", L"   " + tr(L"Keine weiteren Apparate vorhanden") + L": " + list);
  }

  // The closing rows of both layouts: single resistances, friction, length, gradient.
  void frictionRows(Rows& rows, const CFliesswegBilanz& r, const wchar_t* verf, const wchar_t* ges) const {
    // The subscripts come from the caller because the two layouts ask for different texts; the
    // values are taken from the balance already filled.
    const CString& unit = pressureUnit();
    rows.numbered(tr(L"Druckverlust der Einzelwiderstände"), tr(L"@Zeta@Z") + L"+" + tr(L"@kv-Wert@kv"),
                  Pressure(r.einzelwiderstaende), unit);
    rows.numbered(tr(L"Verfügbar für Rohrreibung"),
                  symbolT(14, verf, kNoPrefix) + L" \u00B7 " + symbolT(13, ges, kNoPrefix),
                  Pressure(r.getVerfuegbarFuerRohrreibung()), unit);
    const CString& lengthUnit = m_lengthUnit;
    // The length used here is the one the gradient two steps on is divided by; the US standards
    // add the equivalent length between them.
    rows.numbered(tr(L"Leitungslänge"), symbolT(13, ges, kNoPrefix),
                  vxUnits::base2TargetString(r.laenge, usLeitungslaenge_m()), lengthUnit);
    if (us())
      rows.numbered(tr(L"Leitungslängeäquivalent"), symbolT(13, L"äquiv.", kNoPrefix),
                    vxUnits::base2TargetString(r.refLaenge, usLeitungslaenge_m()), lengthUnit);
    rows.numbered(tr(L"Verfügbares Rohrreibungsdruckgefälle"), symbolT(14, verf, kNoPrefix), Gradient(r),
                  gradientUnit());
  }

  void generalRows(CDataTree* part, vxNetFliessweg& path, int k, CString& list) const {
    CFliesswegBilanz r;
    // Fills the balance for part k and, with it, the list of apparatus names that the apparatus
    // rows print.
    GetFliesswegBilanz(list, &path, r, k);
    vxNetBauteil* first = nullptr;
    vxNetBauteil* last = nullptr;
    path.getBauteilPair(k, first, last);
    Rows rows(part);
    const CString& unit = pressureUnit();
    CString bez;
    // At a house connection the supply pressure is named, with the remark on the meter if that
    // counts as an apparatus. A part starting elsewhere names its first component instead.
    if (first && first->getTypeCode() == BT_HAUSANSCHLUSS)
      bez = tr(r.zaehlerAlsApparat ? L"Mindestversorgungsdruck (nach HWZ)" : L"Mindestversorgungsdruck");
    else
      bez.Format(tr(L"Eingangsdruck nach %s"), NameOf(first).GetString());
    rows.numbered(bez, symbolT(2, L"@Mindestversorgungsdruck Index@Min,V", kNoPrefix), Pressure(r.verfuegbarerDruck),
                  unit);
    rows.numbered(tr(L"Druckverlust aus geodätischer Höhenänderung"), symbolT(2, L"@geodätisch@Geo", kDelta),
                  Pressure(r.geodaetischerDruck), unit);
    apparatus(rows, r, list, true);
    // A pump takes a number of its own and so shifts the rows after it, which is why the range
    // further down is computed and not fixed.
    if (r.pumpe != 0.0f)
      rows.numbered(tr(L"Druckdifferenz aus Druckerhöhungsanlage"), symbolT(2, L"@Pumpe@Pmp", kDelta),
                    Pressure(r.pumpe), unit);
    CString endBez, endVar;
    // What the end pressure means depends on the last component: a minimum flow pressure at a
    // draw-off point or hydrant, an outlet pressure at a reducer, an inlet pressure at a pump. Any
    // other or missing end leaves both texts empty.
    switch (last ? last->getTypeCode() : 0) {
      case BT_VERBRAUCHER:
      case BT_HYDRANT:
        endBez = tr(L"Mindestfließdruck");
        endVar = symbolT(2, L"@Mindestfließdruck@Min,Fl", kNoPrefix);
        break;
      case BT_DRUCKMINDERER:
        endBez = tr(L"Ausgangsdruck Druckminderer");
        endVar = symbolT(2, L"@Druckminderer@DM", kNoPrefix);
        break;
      case BT_PUMPE:
        endBez = tr(L"Eingangsdruck DEA");
        endVar = symbolT(2, L"DEA", kNoPrefix);
        break;
      default: break;
    }
    rows.numbered(endBez, endVar, DashForZero(r.endDruck), unit);
    CString span;
    // Must be formed after the end pressure row and before the sum row. Supply is 1, height 2,
    // apparatus 3 and end pressure 4, giving Nr.2 - Nr.4; with a pump it becomes Nr.2 - Nr.5.
    span.Format(tr(L"Nr.2 - Nr.%d"), rows.number());
    const CString total = tr(m_standard == kStdSvgwW3 ? L"Zwischentotal Druckbilanz" : L"Summe der Druckverluste");
    // The range is a local string that differs from part to part, so its symbol is made directly
    // and not kept by address.
    rows.numbered(total + L" (" + span + L")", symbol(2, span.GetString(), kDelta), Pressure(r.getSummeVerluste()),
                  unit);
    rows.numbered(tr(L"Verfügbar für Rohrreibung und Einzelwiderstände"), symbolT(2, L"@Verfügbar@Verf", kDelta),
                  Pressure(r.getVerfuegbarNachVerlusten()), unit);
    frictionRows(rows, r, L"@Verfügbar@Verf", L"@Gesamt@Ges");
  }

  void swissRows(CDataTree* part, vxNetFliessweg& path, int k, CString& list) const {
    CFliesswegBilanz r;
    // The supply rows need the balance of the whole flow path, asked for with -1; that of part k
    // replaces it further down.
    GetFliesswegBilanz(list, &path, r, -1);
    Rows rows(part);
    const CString& unit = pressureUnit();
    // Copies the pressure just written into the hot water column, so a row holds the same value
    // for cold and hot.
    auto both = [](CDataTree* row) { row->AddValue(L"DP_PWH", row->GetValue(L"DP").GetString()); };
    const auto* connection = dynamic_cast<const TwHausanschluss*>(m_installation->getStartBauteil());
    // These three rows lead from the mains pressure over the connection pipe and the meter to the
    // supply pressure that follows. They need a house connection with pressure reference 0 and a
    // meter counted as apparatus.
    if (r.zaehlerAlsApparat && connection && connection->druckbezug == 0) {
      both(rows.numbered(tr(L"Mindest-Netzdruck (nach Anbohrschelle)"),
                         symbolT(2, L"@Mindestversorgungsdruck@Min,V", kNoPrefix),
                         Pressure(connection->versorgungsdruck), unit));
      both(rows.numbered(tr(L"Druckverlust Hausanschlussleitung"), symbolT(2, L"@Hausanschlussleitung@HAL", kDelta),
                         Pressure(connection->leitungsverlust), unit));
      both(rows.numbered(tr(L"Druckverlust Hauptwasserzähler"), symbolT(2, L"@Hauptwasserzähler@HWZ", kDelta),
                         Pressure(connection->zaehlerverlust), unit));
    }
    rows.numbered(
        tr(r.zaehlerAlsApparat ? L"Mindestversorgungsdruck (nach HWZ)" : L"Mindestnetzdruck (nach Anbohrschelle)"),
        symbolT(2, L"@Mindestversorgungsdruck@Min,V", kNoPrefix), Pressure(r.verfuegbarerDruck), unit);
    if (r.pumpe != 0.0f)
      rows.numbered(tr(L"Druckdifferenz aus Druckerhöhungsanlage"), symbolT(2, L"@Pumpe@Pmp", kDelta),
                    Pressure(r.pumpe), unit);
    // The reducer's loss is shown as supply pressure minus outlet pressure: 500 kPa before it and
    // 400 kPa after it give 100 kPa.
    if (r.druckminderer > 0.0f)
      rows.numbered(tr(L"@Druckverlust Druckminderer@Differenz Primär- und Sekundärdruck"),
                    symbolT(2, L"@Druckminderer@DM", kDelta), Pressure(r.verfuegbarerDruck - r.dmAusgangsdruck), unit);
    if (r.dmAusgangsdruck > 0.0f)
      rows.numbered(tr(L"Einstellung Druckminderer"), symbolT(2, L"@Druckminderer@DM", kNoPrefix),
                    Pressure(r.dmAusgangsdruck), unit);
    // Overwrites both the balance and the list, so the rows from the whole flow path have to be
    // written before this point.
    GetFliesswegBilanz(list, &path, r, k);
    apparatus(rows, r, list, false);
    rows.numbered(tr(L"Druckverlust aus geodätischer Höhenänderung"), symbolT(2, L"@geodätisch@Geo", kDelta),
                  Pressure(r.geodaetischerDruck), unit);
    rows.numbered(tr(L"Mindestfließdruck"), symbolT(2, L"@Mindestfließdruck@Min,Fl", kNoPrefix),
                  DashForZero(r.endDruck), unit);
    rows.numbered(tr(L"Verfügbar für Rohrreibung/ Einzelwiderstände"), symbolT(2, L"Verf", kDelta),
                  Pressure(r.getVerfuegbarNachVerlusten()), unit);
    frictionRows(rows, r, L"Verf", L"Ges");
  }

  // The entries of the least favourable list; several may name one flow path.
  using Entries = CArray<vxNetAnlage::ungFliesswegDaten, const vxNetAnlage::ungFliesswegDaten&>;
  // Shared by the balances and the section table, which therefore cover the same flow paths in the
  // same order.
  const Entries& entries() const { return m_installation->getCalculationSummary().unguenstigste; }

  void balances() {
    CDataTree* n = node(L"BILANZ");
    const Entries& list = entries();
    std::set<const vxNetFliessweg*> handled;
    // A section's row is the same in every table through it: built for the first, linked from the
    // later ones.
    std::unordered_map<const vxNetTeilstrecke*, const CDataTree*> built;
    // Runs from the last entry to the first. Entries without a flow path are skipped, as are later
    // ones naming a flow path already written.
    for (INT_PTR i = list.GetSize() - 1; i >= 0; --i) {
      vxNetFliessweg* path = list[i].fliessweg;
      if (!path || !handled.insert(path).second) continue;
      CDataTree* fl = n->AddChild(L"FLIESSWEG");
      CString heading;
      heading.Format(Translate(L"Fließweg Nummer %i "), static_cast<int>(path->getNumber()));
      fl->AddValue(L"FL_NR", (heading + L"(" + LineType(*path) + L")"));
      const int parts = path->getTeilbilanzCount();
      CDataTree* partsNode = fl->AddChild(L"UT");
      // The Swiss layout and a flow path without partial balances get one general caption;
      // otherwise each unfavourable part is named.
      if (swiss() || parts < 1) {
        partsNode->AddValue(L"FL_UT", Translate(L"Ungünstiger Fließweg"));
      } else {
        partsNode->AddValue(L"FL_UT", Translate(L"Ungünstige Fließwegabschnitte:"));
        // Can start at i: the outer loop comes from the end, so no entry above i names this flow
        // path.
        for (INT_PTR j = i; j >= 0; --j) {
          if (list[j].fliessweg != path) continue;
          vxNetBauteil* first = nullptr;
          vxNetBauteil* last = nullptr;
          path->getBauteilPair(list[j].stufe, first, last);
          // The variable moves on to each new node, so the balance parts written below hang under
          // the last caption.
          partsNode = fl->AddChild(L"UT");
          CString part;
          part.Format(L"%s - %s", NameOf(first).GetString(), NameOf(last).GetString());
          partsNode->AddValue(L"FL_UT", part);
        }
      }
      CString apparatusList;  // collected anew for each flow path
      CDataTree* part = nullptr;
      // The upper bound is included: two partial balances give k = 0, 1 and 2, and none gives a
      // single pass with k = 0.
      for (int k = 0; k <= std::max(parts, 0); ++k) {
        vxNetBauteil* first = nullptr;
        vxNetBauteil* last = nullptr;
        if (!swiss()) {
          path->getBauteilPair(k, first, last);
          part = partsNode->AddChild(L"ABSCHNITT");
          part->AddValue(L"FL_STUECK",
                         (Translate(L"Fließwegabschnitt:") + L" " + NameOf(first) + L" - " + NameOf(last)).GetString());
          generalRows(part, *path, k, apparatusList);
          continue;
        }
        // The Swiss layout has one block per flow path. The first pass creates it, headed by the
        // ends of the whole flow path, and the last pass fills it; with a single pass both happen
        // in turn.
        if (k == 0) {
          path->getBauteilPair(-1, first, last);
          part = partsNode->AddChild(L"ABSCHNITT");
          part->AddValue(L"FL_STUECK", (NameOf(first) + L" - " + NameOf(last)));
        }
        if (k == std::max(parts, 0)) swissRows(part, *path, k, apparatusList);
      }
    }
  }

  // --- the section table of the least favourable flow paths

  void sectionTables() {
    // Column headings, flow path headings, section rows and sums are all added to this one node,
    // so the order of the calls is the order on the page.
    CDataTree* table = node(L"TABELLE")->AddChild(L"EINHEITEN");
    const bool svgw = m_standard == kStdSvgwW3;
    table->AddValue(L"UNIT_L", Bracketed(usLeitungslaenge_m()));
    if (!us()) table->AddValue(L"UNIT_LS", Bracketed(usVolumenStrom_ls()));
    table->AddValue(L"UNIT_MS", Bracketed(usGeschwindigkeit_ms()));
    table->AddValue(L"DRUCK", Bracketed(usDruckVerlust_Pa()));
    table->AddValue(L"DRUCKM", GetGefaelleUnitHeading());
    // Swiss tables head the column with outside diameter by wall thickness in millimetres, the
    // others with the nominal size and no further unit.
    table->AddValue(L"DN", svgw ? (symbol(12, L"a", kNoPrefix) + L"xs").GetString()
                                : vxUnits::getUnitLabel(usNormDurchmesser_DN()).GetString());
    table->AddValue(L"DNUNIT", svgw ? Bracketed(usRohrdurchmesser_mm()).GetString() : L"");
    table->AddValue(L"DAUNIT", Bracketed(usRohrdurchmesser_mm()));
    CString sigma;
    // Under the US standards the column sums fixture units and the resistance column holds
    // equivalent lengths; sectionRow makes the same choice for the values.
    if (us())
      sigma.Format(L"%c%s", kSigmaChar, Translate(L"FU").GetString());
    else
      sigma = m_sumQr;
    table->AddValue(L"SUMQR", sigma);
    table->AddValue(L"QS", m_qs);
    table->AddValue(L"QSUNIT", Bracketed(usVolumenStrom_ls()));
    CString zeta;
    if (us())
      zeta.Format(L"%c%s", kSigmaChar, Translate(L"L(äquiv.)").GetString());
    else
      zeta.Format(L"%c%c", kSigmaChar, kZetaChar);
    table->AddValue(L"SUMZETA", zeta);
    if (us()) table->AddValue(L"ZTAUNIT", Bracketed(usLeitungslaenge_m()));

    const Entries& list = entries();
    std::set<const vxNetFliessweg*> handled;
    // A section's row is the same in every table through it: built for the first, linked from the
    // later ones.
    std::unordered_map<const vxNetTeilstrecke*, const CDataTree*> built;
    for (INT_PTR i = list.GetSize() - 1; i >= 0; --i) {
      vxNetFliessweg* path = list[i].fliessweg;
      if (!path || !handled.insert(path).second) continue;
      CString apparatusList;
      CFliesswegBilanz r;
      // The balance of the whole flow path, needed here for the pressure available for friction;
      // the apparatus list it fills is not printed.
      GetFliesswegBilanz(apparatusList, path, r, -1);
      CString heading;
      heading.Format(L"%s %s %d (%s)", Translate(L"Fließweg").GetString(), Translate(L"Nr.").GetString(),
                     static_cast<int>(path->getNumber()), LineType(*path).GetString());
      table->AddChild(L"KOPFZEILE")->AddValue(L"TEXT", heading);
      float friction = 0.0f;
      vxNetTeilstreckenIterator sections(path, false);
      for (vxNetTeilstrecke* section = sections.first(); section; section = sections.next()) {
        // Flow paths share sections, and the first row built for one is linked instead of being
        // built again. This works because a row depends on the section alone, not on the flow
        // path.
        if (const auto row = built.find(section); row != built.end()) {
          table->AddLink(row->second);
        } else {
          CDataTree* added = table->AddChild(L"TS");
          sectionRow(added, *section);
          built.emplace(section, added);
        }
        // Stands outside the branch so that linked sections count towards the friction of this
        // flow path too.
        friction += section->getDruckverlust().frictionLoss;
      }
      auto sum = [table](const wchar_t* text, double pa) {
        CDataTree* row = table->AddChild(L"SUMME");
        row->AddValue(L"TEXT", Translate(text));
        row->AddValue(L"RL", Pressure(pa));
      };
      if (m_standard == kStdSvgwW3) {
        // The subtotal and the difference need the full friction, so the share is applied after
        // them: 1000 Pa gives -150 Pa and a total of 850 Pa.
        sum(L"Zwischentotal Rohrreibungsdruckverlust:", friction);
        sum(L"Differenz aus Faktor Iteration 0.85:", friction * kSvgwFrictionDifference);
        friction *= kSvgwFrictionShare;
      }
      sum(m_standard == kStdSvgwW3 ? L"Total Rohrreibungsdruckverlust:" : L"Summe Rohrreibungsdruckverlust:", friction);
      const float available = r.getVerfuegbarFuerRohrreibung();
      sum(L"Verfügbar für Rohrreibungsdruckverlust:", available);
      // Uses the friction after the Swiss factor. With 1200 Pa available and 850 Pa of friction
      // 350 Pa remain; a negative value means that friction exceeds what is available.
      sum(L"Restdruckverlust (nicht verbraucht):", available - friction);
      // An empty sum row sets the flow path apart from the next one.
      table->AddChild(L"SUMME")->AddValue(L"TEXT", L"");
    }
  }

  void sectionRow(CDataTree* row, vxNetTeilstrecke& section) const {
    const CDruckverlust& loss = section.getDruckverlust();
    row->AddValue(L"NR", static_cast<double>(section.getNumber()), L"%.0f");
    row->AddValue(L"TYP", section.getMediumShortText());
    row->AddValue(L"WST", GetTeilstreckeWerkstoffText(section));
    row->AddValue(L"DN", GetTeilstreckeDimensionText(&section));
    row->AddValue(L"DA", GetTeilstreckeAussenText(&section));
    row->AddValue(L"DI", GetTeilstreckeInnenText(&section));
    CString written;
    // The length is turned into text with six decimals, and both the length column and the
    // gradient start from that text, so the two agree with each other.
    written.Format(L"%f", static_cast<double>(section.getLength()));
    row->AddValue(L"L", vxUnits::base2TargetString(written.GetString(), usLeitungslaenge_m()));
    if (us())
      row->AddValue(L"QR", GetTeilstreckeFixtureUnits(section), L"%.1f");
    else
      row->AddValue(L"QR", vxUnits::base2TargetString(GetTeilstreckeSummenDurchfluss(section), usVolumenStrom_m3s()));
    const CString peak = vxUnits::base2TargetString(loss.flow, usVolumenStrom_m3s());
    // A section with continuous flow gets the abbreviation for it in brackets before the peak
    // flow, in the same column.
    if (section.getPartialFlows().hasContinuousFlow()) {
      CString qs;
      qs.Format(L"(%s) %s", GetDauerdurchflussKuerzel().GetString(), peak.GetString());
      row->AddValue(L"QS", qs);
    } else {
      row->AddValue(L"QS", peak);
    }
    row->AddValue(L"W", vxUnits::base2TargetString(loss.velocity, usGeschwindigkeit_ms()));
    if (us())
      row->AddValue(L"ZTA",
                    vxUnits::base2TargetString(GetTeilstreckeZetaLaenge(section), usLeitungslaenge_m()).GetString());
    else
      row->AddValue(L"ZTA", static_cast<double>(loss.zeta), L"%.2f");
    row->AddValue(L"Z", Pressure(loss.zetaLoss));
    // Reads the written length back, so friction is divided by the very figure the length column
    // came from.
    row->AddValue(L"R", GetGefaelleText(loss.frictionLoss, std::wcstod(written.GetString(), nullptr)));
    row->AddValue(L"RL", Pressure(loss.frictionLoss));
    // Widened before adding, so that the sum is formed in double; it joins pipe friction and
    // single resistances.
    row->AddValue(L"RLZ", Pressure(static_cast<double>(loss.frictionLoss) + loss.zetaLoss));
  }

  // A text kept for the literal it was asked by; taken again only while that still reads the same.
  struct Kept {
    // Tells an entry just created by the lookup from one whose kept text happens to be empty.
    bool made = false;
    std::wstring asked;
    CString text;
  };
  // Mutable because the row methods are const and still fill these stores on first use. They last
  // as long as the builder, hence for one report.
  mutable std::map<std::tuple<const wchar_t*, int, int>, Kept> m_symbols;
  mutable std::unordered_map<const wchar_t*, Kept> m_texts;
  // Neither the installation nor the node is owned; both must outlive the builder, which holds for
  // the single run below.
  vxNetAnlage* m_installation;
  CDataTree* m_node;
  int m_case;
  // The defaults from here on apply when the constructor finds no module settings.
  int m_standard = kStdDin1988_300;
  int32_t m_buildingType = 1;
  double m_tolerance = 0.0;       // Pa the minimum flow pressure may fall short
  double m_temperature = 283.15;  // K, of the calculation
  bool m_html = true;
  CADWrapper* m_cad = nullptr;
  // Made once in the constructor, after the standard is known, and not changed afterwards.
  CString m_qs, m_qr, m_sumQr;
  CString m_pressureUnit, m_lengthUnit, m_gradientUnit;
};

}  // namespace

void BuildBerechnungReport(vxNetAnlage* installation, CDataTree* node, int caseIndex) {
  // The builder uses both pointers without testing them in most places, so null is turned away
  // here and nothing is written.
  if (!installation || !node) return;
  Builder(installation, node, caseIndex).run();
}
