// The calculation reports of an installation (TRGI, ÖVGW, TRF): the header node with the basis of
// the calculation, the statistics node, and in the TRGI and TRF reports the decisive flow path's
// balance, the consumer table and the section table.
#include <cfloat>
#include <climits>
#include <cmath>
#include <set>

#include <corebase/Translation.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/NumericHelpers.h>
#include <netframework/TextHelpers.h>

#include "gaspipe/GasCalc.h"
#include "gaspipe/GasEntry.h"
#include "gaspipe/GasReports.h"
#include "netmodel/vxGasAnlage.h"
#include "netmodel/vxGasBauteile.h"
#include "netmodel/vxGasFliessweg.h"
#include "netmodel/vxGasNetContainer.h"
#include "netmodel/vxGasTeilstrecke.h"
#include "netmodel/vxNetBauteilGasExt.h"

#include <PipeTab/DimTab.h>

namespace {

// The report layout, fixed by the public fill function and handed down to the node builders. It is
// independent of the calculation procedure in `verfahren`: the TRGI form can be printed for a
// network calculated by TRF 2012 and then shows that procedure's limit of 500 Pa. Code that picks
// a text, a limit or a column has to decide which of the two it depends on; several places test
// both.
enum class Form { kTrgi, kOvgw, kTrf };

// T and U return a CString by value. Where its GetString() is passed to a format call, the
// temporary lives until the end of that full expression, so the pointer must not be stored for
// later use.
CString T(const wchar_t* text) { return TranslateModuleText(text); }
CString U(const wchar_t* unit) { return vxTranslation::TranslateUnits(unit); }

// A statistic that no flow path or section set stays 0 in the report.
double Seen(double value) { return std::isfinite(value) && std::fabs(value) < DBL_MAX ? value : 0.0; }
// Without this a minimum or maximum still at its integer limit would be printed as such, for
// instance "von DN 2147483647"; here it becomes "von DN 0".
int Seen(int value) { return value == INT_MAX || value == INT_MIN ? 0 : value; }

// The settings are fetched anew on each call and fall back to one default-constructed object when
// there are none, so callers get a valid reference and need no null test.
const GasEinstellungen& Settings() {
  static const GasEinstellungen kDefaults;
  const GasEinstellungen* s = GetGasSettings();
  return s ? *s : kDefaults;
}

// The resistance-table keys of the installation's components, once each in order of appearance,
// each on a line of its own with its description.
CString ResistanceTableLines(vxGasAnlage* installation) {
  // Keys are collected in an array and searched linearly, because a sorted set would lose the
  // order of appearance.
  CStringArray keys;
  for (vxNetBauteil* b : installation->getBauteile()) {
    vxNetBauteilGasExt* gas = b ? b->getGasExt() : nullptr;
    if (!gas) continue;
    DimTabClass* table = gas->getPipeTable();
    // A component with gas data but no pipe table adds the empty key. That key is kept and later
    // described by the text for general resistances.
    const CString key = table ? table->m_sRefTab1 : CString();
    bool known = false;
    for (INT_PTR i = 0; i < keys.GetSize() && !known; ++i) known = keys[i] == key;
    if (!known) keys.Add(key);
  }
  CString lines;
  // Each line starts with a break, since the result is appended directly to the procedure name in
  // VERF.
  for (INT_PTR i = 0; i < keys.GetSize(); ++i) lines += L"\n" + GetGasZetaTableDescription(keys[i]);
  return lines;
}

// Builds the remark by procedure and not by form, which is why the TRF 2012 and the free procedure
// have their own cases in the TRGI report.
CString TrgiRemark(const GasEinstellungen& s) {
  const CString option = T(L"Die Option \"kleinere Nennweiten vor dem Druckregler zulassen\" ist aktiviert.");
  CString bem;
  switch (s.verfahren) {
    case kGasTrgi2008:
    case kGasTrgi2018:
      // The limit itself still conforms: a set loss of 300.0 Pa gets the confirming text, 301 Pa
      // the other one. The printed maximum is a separate literal and has to be changed together
      // with the comparison.
      bem = s.zulDp > 300.0
                ? FormatGasReportText(T(L"Der eingestellte Druckverlust entspricht nicht der TRGI (max. %.0f %s)"),
                                      300.0, U(L"Pa").GetString())
                : T(L"Der eingestellte Druckverlust entspricht den Anforderungen der TRGI");
      if (s.gewerblich == 1) bem += L"\n" + T(L"GS-Prüfungen sind deaktiviert.");
      // Only the 2018 procedure rounds in this way, so the note that the printed columns do not
      // add up exactly is left out for 2008.
      if (s.verfahren == kGasTrgi2018)
        bem +=
            L"\n" + T(L"TRGI 2018 rundet die Höhe und die Gesamtlänge (Länge + Ersatzlänge) jeder Teilstrecke auf "
                      L"ganze Meter, R auf das Raster der Tabelle und den Druckverlust der Teilstrecke auf ganze Pa, "
                      L"bevor gerechnet wird: die gedruckten Spalten ergeben diese Summen nicht genau.");
      return bem;
    case kGasTrf2012:
      bem = s.zulDp > 500.0
                ? FormatGasReportText(T(L"Der eingestellte Druckverlust entspricht nicht der TRF 2012 (max. %.0f %s)"),
                                      500.0, U(L"Pa").GetString())
                : T(L"Der eingestellte Druckverlust entspricht den Anforderungen der TRF 2012");
      if (s.gewerblich == 1)
        bem += L"\n" + T(L"GS-Prüfungen für häusliche Flüssiggasanlagen deaktiviert (gewerbliche Nutzung).");
      if (s.dimPreDr == 1) bem += L"\n" + option;
      return bem;
    case kGasFrei: return s.dimPreDr == 1 ? L"\n" + option : CString();
    // Procedures without a case of their own, such as ÖVGW or TRF 1996, get a dash in place of a
    // remark.
    default: return L"-";
  }
}

// The TRF form measures the set loss against 250 Pa whatever the procedure is, the same limit that
// the header prints under ZULDRUCK for this form.
CString TrfRemark(const GasEinstellungen& s) {
  CString bem =
      s.zulDp > 250.0
          ? FormatGasReportText(T(L"Der eingestellte Druckverlust entspricht nicht der TRF (max. %.0f Pa)"), 250.0)
          : T(L"Der eingestellte Druckverlust entspricht den Anforderungen der TRF");
  if (s.dimPreDr == 1)
    bem += L"\n" + T(L"Die Option \"kleinere Nennweiten vor dem Druckregler zulassen\" ist aktiviert.");
  return bem;
}

// Where each gas value of the report came from: a drawing variable, the procedure's default or a
// value the procedure fixes; the consumers' loads and the pressures of the installation by the
// attribute, the module's record or the technical data. One line each.
CString ValueSourceLines(vxGasAnlage* installation) {
  const GasEinstellungen& s = Settings();
  const vxGasNetContainer* c = GetGasNetContainer();
  const int p = s.verfahren;
  const CString procedure = GetGasProcedureName(p, false);
  // Without a container no value counts as given by the drawing, so the lines name the procedure
  // as the source.
  const auto given = [c](const wchar_t* key) { return c && c->settingsGivenByDrawing().count(key) > 0; };
  // The order of the tests matters: a value fixed by the procedure is reported as fixed even when
  // the drawing also carries the variable. Under TRF 2012 a drawing with GAS_NORMHEIZWERT
  // therefore still gets "festgelegt durch" for the calorific value.
  const auto setting = [&](const wchar_t* what, const wchar_t* key, bool fixed) {
    if (fixed) return FormatGasReportText(T(L" - %s: festgelegt durch %s"), T(what).GetString(), procedure.GetString());
    if (given(key)) return FormatGasReportText(T(L" - %s: Zeichnungsvariable %s"), T(what).GetString(), key);
    return FormatGasReportText(T(L" - %s: Vorgabe des Verfahrens %s"), T(what).GetString(), procedure.GetString());
  };
  const bool trgi = p == kGasTrgi2008 || p == kGasTrgi2018;
  CStringArray lines;
  // The procedure has its own wording, because its default cannot be attributed to a procedure as
  // the other settings are.
  lines.Add(given(L"GAS_GASVERFAHREN")
                ? FormatGasReportText(T(L" - Berechnungsverfahren: Zeichnungsvariable %s"), L"GAS_GASVERFAHREN")
                : T(L" - Berechnungsverfahren: Vorgabe (TRGI 2018 ohne Zeichnungsvariable)"));
  lines.Add(setting(L"Gasart", L"GAS_FLUIDBEZEICHNUNG", false));
  lines.Add(setting(L"Dichte", L"GAS_NORMDICHTE", trgi));
  // The fixed values differ by procedure: TRGI 2018 fixes the density but not the calorific value
  // or the viscosity, while ÖVGW and TRF 2012 fix these two but not the density.
  lines.Add(setting(L"Heizwert", L"GAS_NORMHEIZWERT", p == kGasTrgi2008 || p == kGasOevgw || p == kGasTrf2012));
  lines.Add(setting(L"Viskosität", L"GAS_VISKOSITAET", p == kGasTrgi2008 || p == kGasOevgw || p == kGasTrf2012));
  lines.Add(setting(L"Eingestellter Druckverlust", L"GAS_ZULDP", false));
  lines.Add(setting(L"Gleichzeitigkeit", L"GAS_GLEICHZEITIGKEIT", false));
  lines.Add(setting(L"Rohrreibung", L"GAS_LAMBDAMODELL", false));
  // The components of the installation (each once: a section's last component starts the next).
  using Source = vxGasNetContainer::ValueSource;
  // The first index is the kind of component (consumer, HAE, regulator), the second the source
  // (attribute, record, technical data). The rows must keep the order of `kWhat` and `kAttribute`,
  // the columns that of the three branches which build the line.
  int counts[3][3] = {};
  std::set<const vxNetBauteil*> seen;
  if (installation && c)
    for (vxNetTeilstrecke* section : installation->getTeilstrecken())
      for (vxNetBauteil* b : section->getBauteile()) {
        // A null component fails every cast as well, gets -1 and is skipped before it is
        // dereferenced.
        const int kind = dynamic_cast<vxGasVerbraucher*>(b)   ? 0
                         : dynamic_cast<vxGasHAE*>(b)         ? 1
                         : dynamic_cast<vxGasDruckregler*>(b) ? 2
                                                              : -1;
        // The kind is tested first, so only counted components enter the set. A regulator that
        // ends one section and starts the next fails the second insert and is counted once.
        if (kind < 0 || !seen.insert(b).second) continue;
        const auto found = c->valueSources().find(std::wstring(b->getId().GetString()));
        // A component without an entry in the source map is counted under the technical data.
        const Source from = found == c->valueSources().end() ? Source::kTechnicalData : found->second;
        ++counts[kind][from == Source::kAttribute ? 0 : from == Source::kRecord ? 1 : 2];
      }
  static const wchar_t* const kWhat[3] = {L"Nennbelastungen der Verbraucher", L"Versorgungsdruck",
                                          L"Ausgangsdruck der Druckregler"};
  static const wchar_t* const kAttribute[3] = {L"LEISTUNG", L"DRUCK", L"AUSGANGSDRUCK"};
  // Counts of 2, 0 and 1 for the consumers give " - Nennbelastungen der Verbraucher: 2 aus dem
  // Attribut LEISTUNG, 1 aus den technischen Daten (Gas.tec)". The comma is set only after a part
  // that was written, and a kind with no components leaves no line.
  for (int kind = 0; kind < 3; ++kind) {
    CString line;
    if (counts[kind][0] > 0)
      line += FormatGasReportText(T(L"%d aus dem Attribut %s"), counts[kind][0], kAttribute[kind]);
    if (counts[kind][1] > 0)
      line += (line.IsEmpty() ? L"" : L", ") +
              FormatGasReportText(T(L"%d aus den Daten des Bauteils in der Zeichnung"), counts[kind][1]);
    if (counts[kind][2] > 0)
      line += (line.IsEmpty() ? L"" : L", ") +
              FormatGasReportText(T(L"%d aus den technischen Daten (Gas.tec)"), counts[kind][2]);
    if (!line.IsEmpty()) lines.Add(L" - " + T(kWhat[kind]) + L": " + line);
  }
  CString text;
  for (INT_PTR i = 0; i < lines.GetSize(); ++i) text += (i ? L"\n" : L"") + lines[i];
  return text;
}

void AddHeader(CDataTree* parent, vxGasAnlage* installation, Form form) {
  const GasEinstellungen& s = Settings();
  const vxGasNetContainer* c = GetGasNetContainer();
  CDataTree* node = parent->AddChild(L"KOPF");
  AddGasReportHead(node, installation);
  // True for both TRGI editions. It chooses between "Betriebs-" and "Norm-" in the labels and
  // selects the 300 Pa limit in the TRGI form.
  const bool operating = s.verfahren == kGasTrgi2008 || s.verfahren == kGasTrgi2018;
  const bool trf = form == Form::kTrf, ovgw = form == Form::kOvgw;
  // The texts with their unit through the translation of units in the TRGI report, plain units in
  // the other two.
  const auto unit = [trf, ovgw](const wchar_t* u) { return trf || ovgw ? CString(u) : U(u); };
  // Only the TRF form with the 1996 procedure prints a fixed gas name; every other combination
  // prints the name from the settings.
  node->AddValue(L"GAS", trf && s.verfahren == kGasTrf1996 ? T(L"Flüssiggas") : s.fluidBezeichnung);
  const CString densityText = ovgw || !operating ? T(L"Normdichte") : T(L"Betriebsdichte");
  if (!trf) node->AddValue(L"DICHTETEXT", densityText);
  node->AddValue(L"DICHTE",
                 FormatGasReportText(trf ? L"%.2f %s" : L"%.3f %s", GetStandardDensity(), unit(L"kg/m³").GetString()));
  node->AddValue(L"DICHTEV", FormatGasReportText(L"%.2f", GetRelativeDensity()));
  // The TRF labels carry their colon in the text, the others do not, so the two sets cannot be
  // swapped without changing the printed line.
  const CString heatText = ovgw  ? T(L"Normbrennwert")
                           : trf ? (operating ? T(L"Betriebsheizwert:") : T(L"Normheizwert:"))
                                 : (operating ? T(L"Betriebsheizwert") : T(L"Normheizwert"));
  const CString hi = FormatGasReportText(L"%.2f %s", GetCalorificValue(), unit(L"kWh/m³").GetString());
  if (trf) {
    node->AddValue(L"HI", hi);
    node->AddValue(L"HEIZWERTTEXT", heatText);
  } else {
    node->AddValue(L"HEIZWERTTEXT", heatText);
    node->AddValue(L"HI", hi);
  }
  // The form is tested before the procedure. For TRF 2012 in the TRGI form the kinematic viscosity
  // is shown twice, because it depends on the density and so on the pressure: 5000 Pa is printed
  // as 50 mbar and 70000 Pa as 700 mbar. The factor 1e6 turns m²/s into the printed multiple of
  // 10^-6.
  CString ny;
  // 10.88e-6 is the dynamic viscosity of natural gas: its unit is Pa·s.
  if (ovgw)
    ny = FormatGasReportText(L"%.2f * 1e-6 Pa·s", 10.88);
  else if (!trf && s.verfahren == kGasTrf2012)
    ny = FormatGasReportText(L"%.1f * 10^-6 %s (%.0f %s), %.1f * 10^-6 %s (%.0f %s)",
                             GetKinematicViscosity(GetOperatingDensity(5000.0)) * 1e6, U(L"m²/s").GetString(), 50.0,
                             U(L"mbar").GetString(), GetKinematicViscosity(GetOperatingDensity(70000.0)) * 1e6,
                             U(L"m²/s").GetString(), 700.0, U(L"mbar").GetString());
  else
    ny = FormatGasReportText(L"%.2f * 1e-6 %s", GetKinematicViscosity(0.0) * 1e6, unit(L"m²/s").GetString());
  node->AddValue(L"NY", ny);
  node->AddValue(L"GTEMP", FormatGasReportText(L"%.1f %s", 15.0, unit(L"°C").GetString()));
  node->AddValue(L"LTEMP", FormatGasReportText(L"%.1f %s", 15.0, unit(L"°C").GetString()));
  // Converts Pa to mbar: 101325 Pa would be printed as 1013.25.
  node->AddValue(L"LDRUCK", FormatGasReportText(L"%.2f %s", GetAmbientPressure() * 0.01, unit(L"mbar").GetString()));
  if (ovgw) node->AddValue(L"HOEHE", FormatGasReportText(L"%.0f m", s.hoehenlage));
  CString verf = GetGasProcedureName(s.verfahren, true);
  if (ovgw) verf += ResistanceTableLines(installation);
  node->AddValue(L"VERF", verf);
  // The limit of the standard, as opposed to the set value in SETDRUCK. The form decides first,
  // then the procedure; the dash stays for procedures in the TRGI form that have no limit here,
  // such as the free one.
  CString zul = L"-";
  if (ovgw)
    zul = FormatGasReportText(L"%.0f Pa", 200.0);
  else if (trf)
    zul = FormatGasReportText(L"%.0f Pa", 250.0);
  else if (operating)
    zul = FormatGasReportText(L"%.0f %s", 300.0, U(L"Pa").GetString());
  else if (s.verfahren == kGasTrf2012)
    zul = FormatGasReportText(L"%.0f %s", 500.0, U(L"Pa").GetString());
  node->AddValue(L"ZULDRUCK", zul);
  node->AddValue(L"SETDRUCK", FormatGasReportText(L"%.0f %s", s.zulDp, unit(L"Pa").GetString()));
  // Both the switch and a positive value are needed. With the switch on and a limit of 0 the
  // report says that no limit is used.
  const bool velocityLimit = s.useWMax != 0 && s.wMax > 0.0;
  node->AddValue(L"ZULW", !velocityLimit ? T(L"nicht verwendet")
                          : trf          ? FormatGasReportText(T(L"%.0f m/s"), s.wMax)
                                         : FormatGasReportText(L"%.0f %s", s.wMax, unit(L"m/s").GetString()));
  if (!ovgw) node->AddValue(L"GSABGLEICH", s.gsAbgleich ? T(L"ist aktiviert") : T(L"ist deaktiviert"));
  node->AddValue(L"LAMBDA", GetFrictionLawName(s.lambdaModell));
  node->AddValue(L"BEM", ovgw ? CString(L"-") : trf ? TrfRemark(s) : TrgiRemark(s));
  node->AddValue(L"HERKUNFT", ValueSourceLines(installation));
  node->AddValue(L"ZTYP", GetDrawingTypeName(c ? c->getDrawingType() : 0));
  // A factor is printed only when the container applies it; otherwise, and without a container,
  // the text states 1.0.
  node->AddValue(L"LFAKT", c && c->usesLengthFactor() ? FormatGasReportText(L"%.4f", c->getLengthFactor())
                                                      : T(L"nicht verwendet (1.0)"));
  node->AddValue(L"HFAKT", c && c->usesHeightFactor() ? FormatGasReportText(L"%.4f", c->getHeightFactor())
                                                      : T(L"nicht verwendet (1.0)"));
}

void AddStatistics(CDataTree* parent, vxGasAnlage* installation, Form form) {
  // Must run before the figures are read, here and in AddFlowPathNode, which takes the worst path
  // from the same statistics.
  installation->computeStatistics();
  const GasAnlageStatistics& st = installation->statistics();
  const int procedure = Settings().verfahren;
  // Changes only the wording, to lengths measured from the LPG tank instead of the HAE; the
  // figures are the same fields.
  const bool lpg = form == Form::kTrgi && procedure == kGasTrf2012;
  CDataTree* node = parent->AddChild(L"STATISTIK");
  AddGasReportHead(node, installation);
  node->AddValue(L"VERB", FormatGasReportText(T(L" - %d Verbraucher"), st.consumers));
  node->AddValue(L"FL", FormatGasReportText(T(L" - %d Strömungswege"), st.flowPaths));
  node->AddValue(L"TS", FormatGasReportText(T(L" - %d Teilstrecken"), st.sections));
  node->AddValue(L"BT", FormatGasReportText(T(L" - %d Bauteile"), st.components));
  node->AddValue(L"L2", FormatGasReportText(lpg ? T(L" - Gasanlage: %8.1f m (ab Flüssiggasbehälter)")
                                                : T(L" - Gasanlage: %8.1f m (ab HAE)"),
                                            st.totalLength));
  node->AddValue(L"L3", FormatGasReportText(T(L" - Gasanlage: %8.1f m (ab DR)"), st.lengthBehindRegulator));
  node->AddValue(L"L22", FormatGasReportText(lpg ? T(L" - von %.1f bis %.1f m (ab Flüssiggasbehälter)")
                                                 : T(L" - von %.1f bis %.1f m (ab HAE)"),
                                             Seen(st.shortestPath), Seen(st.longestPath)));
  node->AddValue(L"L33", FormatGasReportText(T(L" - von %.1f bis %.1f m (ab Druckregler)"),
                                             Seen(st.shortestToRegulator), Seen(st.longestToRegulator)));
  node->AddValue(L"H2", FormatGasReportText(T(L" - von %.1f bis %.1f m (ab Druckregler)"), Seen(st.lowestHeight),
                                            Seen(st.highestHeight)));
  // The DN range under its empty key; the layouts show it under DNBEREICH.
  const CString dnRange = FormatGasReportText(T(L" - von DN %d bis DN %d"), Seen(st.smallestDn), Seen(st.largestDn));
  node->AddValue(L"", dnRange);
  node->AddValue(L"DNBEREICH", dnRange);
  node->AddValue(L"ANZ1", FormatGasReportText(T(L" - Anzahl Gaszähler: %d "), st.meters));
  const CString regulators = FormatGasReportText(T(L" - Anzahl Druckregler: %d"), st.regulators);
  // ANZ2 changes its meaning with the form: in the ÖVGW report it holds the regulators, in the
  // others the flow monitors, with the regulators under ANZ3. For a procedure outside the three
  // tested ones ANZ2 is not added at all.
  if (form == Form::kOvgw) {
    node->AddValue(L"ANZ2", regulators);
  } else {
    if (form == Form::kTrgi && (procedure == kGasTrgi2008 || procedure == kGasTrgi2018 || procedure == kGasTrf2012))
      node->AddValue(L"ANZ2", FormatGasReportText(T(L" - Anzahl Gasströmungswächter: %d"), st.flowMonitors));
    node->AddValue(L"ANZ3", regulators);
  }
  node->AddValue(L"P1", FormatGasReportText(T(L" - max. Druck: %.2f mbar "), Seen(st.highestPressure)));
  node->AddValue(L"P2", FormatGasReportText(T(L" - min. Druck: %.2f mbar "), Seen(st.lowestPressure)));
  // The volume is turned from m³ into litres: 0.0125 becomes 12.5.
  node->AddValue(L"VOLUMEN", FormatGasReportText(T(L" - Volumen: %.1f Liter"), st.pipeVolume * 1000.0));
}

// The display formats of one installation's tables.
struct Units {
  // Type, format and unit of a quantity belong together: the value is converted by the type,
  // printed with the format and headed by the unit. Changing one alone would put numbers under the
  // wrong unit.
  int loadType = 1, pressureType = 0, resistanceType = 0;
  CString loadFormat, loadUnit, pressureFormat, pressureUnit, resistanceFormat, resistanceUnit;
  Units() {
    GetLoadUnitFormat(loadType, loadFormat, loadUnit);
    GetPressureUnitFormat(pressureType, pressureFormat, pressureUnit);
    GetResistanceDisplayFormat(resistanceType, resistanceFormat, resistanceUnit);
  }
  CString load(double kw) const { return FormatGasReportText(loadFormat, ConvertLoadFromKW(loadType, kw)); }
  CString pressure(double pa) const {
    return FormatGasReportText(pressureFormat, ConvertPressureFromPa(pressureType, pa));
  }
  void addColumns(CDataTree* table, bool zetaHeading) const {
    table->AddValue(L"EINHEIT_LEISTUNG", loadUnit);
    table->AddValue(L"EINHEIT_DRUCK", pressureUnit);
    table->AddValue(L"EINHEIT_EINZWID", resistanceUnit);
    if (zetaHeading) table->AddValue(L"ZTA", Settings().einzelwiderstandAnzeige == 1 ? T(L"Zeta") : T(L"Lzus"));
  }
};

// One section row; `pathTable` adds the valve loss to the apparatus loss (the TRGI flow-path table).
void AddSectionRow(CDataTree* table, vxGasTeilstrecke* s, const Units& u, bool valveWithApparatus) {
  CDataTree* row = table->AddChild(L"TS");
  row->AddValue(L"TS", FormatGasReportText(L"%d", s->getNumber()));
  row->AddValue(L"LAE", FormatGasReportText(L"%.2f", s->getLength()));
  row->AddValue(L"DN", FormatGasReportText(L"%d", s->getEffectiveDn()));
  row->AddValue(L"QR", u.load(s->getLoadSum(1)));
  row->AddValue(L"Q", u.load(s->getPeakLoad(1)));
  row->AddValue(L"VS", FormatGasReportText(L"%.2f", s->getFlowRate()));
  row->AddValue(L"V", FormatGasReportText(L"%.2f", s->getVelocity()));
  row->AddValue(L"R", u.pressure(s->getPressureGradient()));
  row->AddValue(L"RMALL", u.pressure(s->getPipeFrictionLoss(0)));
  // Resistance type 0 prints the sum of the zeta values; any other type prints the equivalent
  // length in the same column.
  row->AddValue(L"ZETA", FormatGasReportText(u.resistanceFormat,
                                             u.resistanceType == 0 ? s->getZetaSum() : s->getEquivalentLength()));
  row->AddValue(L"DPEINZ", u.pressure(s->getSingleResistanceLoss(0)));
  // With the flag set, an apparatus loss of 40 Pa and a valve loss of 15 Pa appear as 55 Pa in
  // DPAPP, without it as 40 Pa. DPGES does not depend on the flag.
  const double apparatus = s->getApparatusLoss(0) + (valveWithApparatus ? s->getValveLoss(0) : 0.0);
  row->AddValue(L"DPAPP", u.pressure(apparatus));
  row->AddValue(L"DPGES", u.pressure(s->getLossWithTee(nullptr, 0)));
}

// The height pressure of a flow path, whole under TRGI 2018.
double PathHeightPressure(vxGasFliessweg* path) {
  // Under TRGI 2018 a height pressure of 12.4 Pa counts as 12 Pa, both in the printed line and in
  // the sum of the path.
  const double h = path->getHeightLoss(0);
  return Settings().verfahren == kGasTrgi2018 ? RoundToDecimals(h, 0) : h;
}

// Adds the height pressure and the dynamic changes to the path's losses: 180, 12.4 and 3 Pa give
// 195 Pa under TRGI 2018 and 195.4 Pa otherwise.
double PathSum(vxGasFliessweg* path) {
  return path->getTotalLoss(0) + PathHeightPressure(path) + path->getDynamicChanges(0);
}

void AddFlowPathNode(CDataTree* parent, vxGasAnlage* installation, Form form, const Units& u) {
  CDataTree* node = parent->AddChild(L"FLIESSWEG");
  AddGasReportHead(node, installation);
  // Set by computeStatistics, so AddStatistics has to come first. Without a worst path the node
  // keeps its head and gets no table.
  vxGasFliessweg* path = installation->statistics().worstPath;
  if (!path) return;
  CDataTree* table = node->AddChild(L"TABELLE");
  if (form == Form::kTrf) table->AddValue(L"ANLAGE", installation->getDisplayName());
  table->AddValue(L"FLIESSWEG", FormatGasReportText(L"%d", path->getNumber()));
  u.addColumns(table, true);
  for (vxNetTeilstrecke* base : path->getTeilstrecken()) {
    auto* s = dynamic_cast<vxGasTeilstrecke*>(base);
    // Only sections with regulator mark 1 become rows. The valve loss is merged into the apparatus
    // column in the TRGI form alone.
    if (s && s->getRegulatorMark() == 1) AddSectionRow(table, s, u, form == Form::kTrgi);
  }
  // Read from the path and not added up from the rows, so it does not depend on which sections
  // were printed above.
  table->AddValue(L"SUMDPTS", u.pressure(path->getTotalLoss(0)));
  table->AddValue(L"HVERF", FormatGasReportText(L"%.2f", path->getHeight()));
  table->AddValue(L"DPH", u.pressure(PathHeightPressure(path)));
  table->AddValue(L"DPZG", u.pressure(path->getMeterLoss(0)));
  table->AddValue(L"DPGS", u.pressure(path->getFlowMonitorLoss(0)));
  table->AddValue(L"SUMDP", u.pressure(PathSum(path)));
}

void AddConsumerNode(CDataTree* parent, vxGasAnlage* installation, Form form, const Units& u) {
  CDataTree* node = parent->AddChild(L"VERBRAUCHER");
  AddGasReportHead(node, installation);
  CDataTree* table = node->AddChild(L"TABELLE");
  u.addColumns(table, false);
  double sum = 0.0;
  // One row per flow path, not per consumer. A path without a consumer still gets its row, with an
  // empty name, "--" and a load of 0, while an entry that is not a gas flow path is skipped and
  // adds nothing to the sum.
  for (vxNetFliessweg* base : installation->getFliesswege()) {
    auto* path = dynamic_cast<vxGasFliessweg*>(base);
    if (!path) continue;
    vxGasVerbraucher* consumer = path->getConsumer();
    CDataTree* row = table->AddChild(L"ZEILE");
    row->AddValue(L"NR", FormatGasReportText(L"%d", path->getNumber()));
    row->AddValue(L"VERBRAUCHER", consumer ? consumer->getDisplayName() : CString());
    // The factor is printed as a percentage, 0.85 as 85.00, and only when the consumer's flag is
    // set.
    row->AddValue(L"FG", consumer && consumer->hasNoSimultaneity()
                             ? FormatGasReportText(L"%.2f", consumer->getSimultaneityFactor() * 100.0)
                             : CString(L"--"));
    // The permitted loss already comes in the display unit, so it is only formatted; u.pressure()
    // would convert it a second time.
    row->AddValue(L"DPVERF", FormatGasReportText(u.pressureFormat, GetPermittedPressureLossInUnit(u.pressureType)));
    // The TRF form shows the full sum with height pressure and dynamic changes, the other form the
    // losses alone. With 180, 12 and 3 Pa the column reads 195 Pa in TRF and 180 Pa in TRGI.
    row->AddValue(L"DPGES", u.pressure(form == Form::kTrf ? PathSum(path) : path->getTotalLoss(0)));
    row->AddValue(L"DPH", u.pressure(path->getHeightLoss(0)));
    row->AddValue(L"DPZ", u.pressure(path->getMeterLoss(0)));
    row->AddValue(L"H", FormatGasReportText(L"%.2f", path->getHeight()));
    row->AddValue(L"L", FormatGasReportText(L"%.2f", path->getLengthToRegulator()));
    const double qa = consumer ? ConvertLoadFromKW(u.loadType, consumer->getNominalLoad()) : 0.0;
    row->AddValue(L"QA", FormatGasReportText(u.loadFormat, qa));
    // Summed in the display unit and before rounding, so QSUM needs no conversion but can differ
    // in the last digit from the sum of the printed rows.
    sum += qa;
  }
  table->AddValue(L"QSUM", FormatGasReportText(u.loadFormat, sum));
}

void AddSectionNode(CDataTree* parent, vxGasAnlage* installation, Form form, const Units& u) {
  CDataTree* node = parent->AddChild(L"TEILSTRECKEN");
  AddGasReportHead(node, installation);
  CDataTree* table = node->AddChild(L"TABELLE");
  u.addColumns(table, true);
  // The TRF table takes its sections from the container in the container's order, not from the
  // flow paths of the installation passed in. Without a container only the column headings remain.
  if (form == Form::kTrf) {
    if (const vxGasNetContainer* c = GetGasNetContainer())
      for (vxNetTeilstrecke* base : c->getTeilstrecken())
        if (auto* s = dynamic_cast<vxGasTeilstrecke*>(base)) AddSectionRow(table, s, u, false);
    return;
  }
  // Every section once, in the order of its first flow path.
  std::set<const vxNetTeilstrecke*> listed;
  for (vxNetFliessweg* path : installation->getFliesswege())
    for (vxNetTeilstrecke* base : path->getTeilstrecken()) {
      auto* s = dynamic_cast<vxGasTeilstrecke*>(base);
      // Flow paths share their first sections, so the set keeps repeats out: paths over sections
      // 1-2-3 and 1-2-4 give the rows 1, 2, 3, 4. The null test comes first, so an entry that is
      // not a gas section never enters the set.
      if (s && listed.insert(s).second) AddSectionRow(table, s, u, false);
    }
}

// Shared by all three reports. The statistics must be added before the flow path, which relies on
// their result. The ÖVGW report ends after them, and a missing installation or node leaves the
// tree untouched.
void FillCalculationReport(vxGasAnlage* installation, CDataTree* node, Form form) {
  if (!installation || !node) return;
  AddHeader(node, installation, form);
  AddStatistics(node, installation, form);
  if (form == Form::kOvgw) return;
  // Created once per report, so the three tables print in the same units.
  const Units units;
  AddFlowPathNode(node, installation, form, units);
  AddConsumerNode(node, installation, form, units);
  AddSectionNode(node, installation, form, units);
}

}  // namespace

// Compares the whole key. An empty or unknown key is not an error but gets the general
// description, which the list of resistance tables relies on for components without a pipe table.
// The texts are stored untranslated and translated on return.
CString GetGasZetaTableDescription(const CString& key) {
  static const struct {
    const wchar_t* key;
    const wchar_t* text;
  } kTables[] = {
      {L"RefZeta_General", L"Widerstandsbeiwerte: allgemein"},
      {L"RefZeta_Kupfer_Loet", L"Widerstandsbeiwerte: Rohrsystem Kupfer gelötet"},
      {L"RefZeta_Kupfer_Press", L"Widerstandsbeiwerte: Rohrsystem Kupfer gepresst"},
      {L"RefZeta_Inox", L"Widerstandsbeiwerte: Rohrsystem Edelstahl"},
      {L"RefZeta_Stahl_Schweiss", L"Widerstandsbeiwerte: Rohrsystem Stahl geschweißt"},
      {L"RefZeta_Stahl_Schraub", L"Widerstandsbeiwerte: Rohrsystem Stahl geschraubt"},
      {L"RefZeta_Stahl_Kunststoff", L"Widerstandsbeiwerte: Rohrsystem Stahl / Kunststoff"},
  };
  for (const auto& t : kTables)
    if (key == t.key) return T(t.text);
  return T(L"Widerstandsbeiwerte: allgemein");
}

// The three entry points differ only in the form they pass; the procedure is still read from the
// settings, so calling one of them does not change what was calculated.
void FillBerechnungTRGIData(vxGasAnlage* installation, CDataTree* node) {
  FillCalculationReport(installation, node, Form::kTrgi);
}
void FillBerechnungOVGWData(vxGasAnlage* installation, CDataTree* node) {
  FillCalculationReport(installation, node, Form::kOvgw);
}
void FillBerechnungTRFData(vxGasAnlage* installation, CDataTree* node) {
  FillCalculationReport(installation, node, Form::kTrf);
}
