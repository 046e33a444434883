// The end part and its sub-objects: safety valve and expansion vessel sizing, the "HZE" data tree,
// technical data, element parameters, descriptions, labels and the bill line.
#include "netmodel/HzEndbauteil.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <vector>

#include <corebase/DataTree.h>
#include <corebase/Translation.h>
#include <corebase/vxAttribute.h>
#include <netcommon/Wasser.h>
#include <matdb/MatCatalogueScope.h>
#include <matdb/matdb.h>
#include <netcommon/StListe.h>
#include <netframework/CurrentReports.h>
#include <netframework/FrameworkUtils.h>
#include <netframework/LabelInfo.h>
#include <netframework/MatHelpers.h>
#include <netframework/ModuleFunctions.h>
#include <netframework/TextHelpers.h>
#include <netframework/UnitFactors.h>
#include <netframework/XDataPointReader.h>
#include <netframework/vxDbXDataFiler.h>
#include <netframework/vxNetTecManager.h>
#include <netframework/vxReportUtil.h>

#include "heatnet/HzNetLabel.h"
#include "heatnet/HeatModule.h"
#include "heatnet/HzKonfiguration.h"
#include "heatnet/TypeCodes.h"
#include "netmodel/CHzMediumManager.h"
#include "netmodel/CHzRodevuze.h"
#include "netmodel/HzComponentHelpers.h"
#include "netmodel/vxNetAnlage.h"
#include <corebase/CheckedNumber.h>
#include "heatnet/HzReportLevels.h"

// Sizes the safety valve, expansion vessel or plain closure at the end of a heating pipe and
// carries the result into storage, labels and the bill of materials. The technical data decide
// which sub-object the part owns, so they must be set before stored text, operating values or a
// calculation can reach it. The network calculation pushes height, temperature, heat output and
// water volume in through setters, which convert units, and then starts the sizing. Valve and
// vessel share the pressure formulas, so both follow the same rule for the response pressure.
// Sub-object values are stored as one tree text per element.
IMPLEMENT_DYNCREATE(CSubAbschluss, CObject)
IMPLEMENT_DYNCREATE(CSubSicherheitsventil, CSubAbschluss)
IMPLEMENT_DYNCREATE(CSubAusdehnungsgefaess, CSubAbschluss)

namespace {

// Writing and reading both use this variable name; after a change, sub-object values already
// stored under the old name would no longer be found.
constexpr wchar_t kEndTreeVariable[] = L"HZE";

// Comparisons of given and required values go through this rounding, so differences that vanish at
// two decimals raise no message: 2.504 against 2.50 counts as equal.
double EndRound2(double x) { return std::round(x * 100.0) / 100.0; }
CString EndBar() { return vxTranslation::TranslateUnits(L"bar"); }

// One water object, created on first use and shared by all calls. It supplies the vapour pressure,
// which is therefore always that of water, while densities follow the installation's fluid.
CWasser& EndWater() {
  static CWasser water;
  return water;
}

// A whole value of a leaf as a finite number; false (and `out` untouched) for anything else.
bool EndStrictNumber(const CString& text, double& out) {
  CString t = text;
  t.Trim();
  return vxNumber::Parse(t.GetString(), out);
}

// Takes value `index` (from 1) of the leaf when it is a number.
void EndTakeValue(const CLeaf* leaf, int index, double& out) {
  // A missing leaf, a missing value or text that is no number leaves `out` as it was, so callers
  // set defaults first and a shorter stored leaf still loads.
  CString text;
  if (leaf && leaf->GetValue(index, text)) EndStrictNumber(text, out);
}
// Fractions are cut off, so 3.7 becomes 3. The range is tested before the cast because converting
// a double outside the int range is undefined in C++.
void EndTakeValue(const CLeaf* leaf, int index, int32_t& out) {
  double value = 0.0;
  if (!leaf) return;
  CString text;
  if (leaf->GetValue(index, text) && EndStrictNumber(text, value) && value >= INT32_MIN && value <= INT32_MAX)
    out = static_cast<int32_t>(value);
}

struct EndSubtypeName {
  const wchar_t* text;
  int32_t subtype;
};
// Subtype texts as they occur in the technical data. The whole text must match, apart from upper
// and lower case, so the first entry doesn't also catch the longer second one.
constexpr EndSubtypeName kEndSubtypes[] = {
    {L"Sicherheitsventil", HZ_END_SICHERHEITSVENTIL},
    {L"SicherheitsventilEntspng", HZ_END_SICHERHEITSVENTIL_ENTSPANNUNG},
    {L"Ausdehnungsgefaess", HZ_END_AUSDEHNUNGSGEFAESS},
    {L"Manometer", HZ_END_MANOMETER},
    {L"Thermometer", HZ_END_THERMOMETER},
    {L"MaxDruckbegrenzer", HZ_END_MAXDRUCKBEGRENZER},
    {L"MinDruckbegrenzer", HZ_END_MINDRUCKBEGRENZER},
    {L"Wassermangelsicherung", HZ_END_WASSERMANGELSICHERUNG},
};

// Safety-valve bounds above 900 kW (kW) for DN 25, 32, 40, 50, 65 by the response pressure's
// row. The DN 65 bound of the 2.5-bar row is the mean of its neighbours (1825 and 2472 kW).
struct EndValveRow {
  double maxPressure;
  double bounds[5];
};
// Rows must stay in rising order of maxPressure, since the first row that reaches the pressure is
// taken. HUGE_VAL makes the last row accept everything above 3.0 bar. The five bounds of a row
// line up by position with kValveDN.
constexpr EndValveRow kValveRows[] = {
    {1.0, {186, 310, 477, 746, 1261}},  {1.5, {245, 406, 626, 978, 1653}},  {2.0, {270, 448, 691, 1080, 1825}},
    {2.5, {321, 533, 821, 1283, 2148}}, {3.0, {366, 608, 936, 1463, 2472}}, {HUGE_VAL, {412, 685, 1055, 1648, 2786}},
};
constexpr int kValveDN[] = {25, 32, 40, 50, 65};

}  // namespace

int32_t HzEndbauteilSubtypeOf(const CString& text) {
  for (const EndSubtypeName& s : kEndSubtypes)
    if (text.CompareNoCase(s.text) == 0) return s.subtype;
  // Unknown texts give -1, which setTecData turns into a plain closure.
  return -1;
}

// Adds the pressure of the water column to the part of the vapour pressure that exceeds 1 bar.
// Both temperatures are in °C and the height is in metres. With a density of 1000 kg/m³ and 10 m
// the column gives 1000 * 10 * 9.81 * 0.00001 = 0.981 bar; water below boiling point adds nothing.
double CalcStaticAndVapourPressure(const vxNetAnlage* installation, double height, double densityTemperature,
                                   double vapourTemperature) {
  const int fluid = installation ? installation->getFluidIndex() : -1;
  // The density function expects kelvin, unlike the vapour pressure call below, which gets the
  // temperature unchanged. Without an installation the fluid index is -1.
  const double rho = GetFluidDensity(fluid, densityTemperature + units::kKelvinAtZeroCelsius);
  const double pv = EndWater().Dampfdruck(vapourTemperature);
  return std::max(pv - 1.0, 0.0) + rho * height * 9.81 * 0.00001;
}

// For callers that need only the response pressure. The vessel calls the two halves separately
// because it also uses the first result as its pre-pressure.
double CalcMinSafetyValvePressure(const vxNetAnlage* installation, double height, double densityTemperature,
                                  double vapourTemperature, double heatOutputKW) {
  return MinSafetyValvePressureFor(
      CalcStaticAndVapourPressure(installation, height, densityTemperature, vapourTemperature), heatOutputKW);
}

// Turns the required pressure `e` into a response pressure in steps of half a bar. The heat output
// sets the floor: 2.5 bar up to 900 kW, 1.0 bar above.
double MinSafetyValvePressureFor(double e, double heatOutputKW) {
  // The margin is 0.5 bar, or 10 % of the response pressure once e / 0.9 exceeds 3 bar. It mirrors
  // the closing pressure difference in prepare, which keeps the final pressure above the
  // calculated pre-pressure.
  const double x = e / 0.9 > 3.0 ? e / 0.9 : e + 0.5;
  // Moves to the next half bar strictly above x. For e = 1.2, x is 1.7, -2x truncates to -3 and r
  // is 2.0, which the floor lifts to 2.5 up to 900 kW. For e = 3.0, x is 3.33 and r is 3.5. An x
  // of exactly 2.5 gives 3.0.
  const double r = 0.5 * (1.0 - std::trunc(-2.0 * x));
  return std::max(r, heatOutputKW <= 900.0 ? 2.5 : 1.0);
}

// Chooses the nominal width for q in kW and the response pressure p in bar. Up to 900 kW the
// pressure plays no part; above that it selects the table row. A result of 0 means that the tables
// hold no valve large enough.
int SafetyValveDN(double q, double p) {
  const struct {
    double bound;
    int dn;
  } low[] = {{50, 15}, {100, 20}, {200, 25}, {350, 32}, {600, 40}, {900, 50}};
  // Bounds are inclusive: 200 kW still gets DN 25, 201 kW gets DN 32.
  for (const auto& l : low)
    if (q <= l.bound) return l.dn;
  for (const EndValveRow& row : kValveRows) {
    if (p > row.maxPressure) continue;
    // Example: 1000 kW at 2.5 bar passes 321, 533 and 821 and stops at 1283, giving DN 50. At 4
    // bar the last row applies and 1055 already suffices, giving DN 40.
    for (int i = 0; i < 5; ++i)
      if (q <= row.bounds[i]) return kValveDN[i];
    // The row is settled by the pressure, so an output above its last bound must not move on to a
    // row for a higher pressure.
    return 0;
  }
  return 0;
}

// Width of the expansion line by heat output in kW, with inclusive bounds: 350 gives DN 20, 400
// gives DN 25. Everything above 13000 gets DN 100; unlike SafetyValveDN, no result signals an
// output out of range, so the caller tests for that itself.
int ExpansionLineDN(double q) {
  const struct {
    double bound;
    int dn;
  } rows[] = {{350, 20}, {1400, 25}, {2500, 32}, {3200, 40}, {5000, 50}, {9500, 65}, {13000, 80}};
  for (const auto& r : rows)
    if (q <= r.bound) return r.dn;
  return 100;
}

// --- plain closure

void CSubAbschluss::setDefaults() {
  version = 1;
  leafKey = L"BASE";
  dn = 12;
  heatOutput = 0.0;
  temperature = 0.0;
}

// Name and number share the first line, and the number appears only when there is a name. The
// derived classes append this text to their own values.
CString CSubAbschluss::getDescription() const {
  CString text;
  if (owner && !owner->getDataSetName().IsEmpty()) text = owner->getDataSetName() + L" " + owner->getDataSetNumber();
  if (!text.IsEmpty()) text += L"\n";
  text.AppendFormat(L"DN %d", dn);
  return text;
}

// A plain closure has nothing to size; its DN stays as the technical data or the stored tree set
// it.
void CSubAbschluss::calculate(bool) {}

// Ties the message to the current installation and to the owning part, which setSubObject enters
// as `owner`. The title is translated here, whereas `text` must arrive already translated.
void CSubAbschluss::report(ReportLevel level, const wchar_t* title, const CString& text) const {
  ReportTo(kReportError, level, TranslateModuleText(title), text,
           {.installation = GetHzCurrentAnlage(), .component = owner}, true);
}

// Defaults come first because single values may be missing and then keep them. Without the VER or
// END leaf nothing is read and false is returned, with the defaults in place.
bool CSubAbschluss::readNode(const CNode& node) {
  setDefaults();
  const CLeaf* ver = node.FindLeaf(L"VER");
  const CLeaf* end = node.FindLeaf(L"END");
  if (!ver || !end) return false;
  EndTakeValue(ver, 1, version);
  EndTakeValue(end, 1, dn);
  EndTakeValue(end, 2, heatOutput);
  EndTakeValue(end, 3, temperature);
  return true;
}

void CSubAbschluss::writeNode(CNode& node) const {
  CString text;
  text.Format(L"%d", version);
  node.AddLeaf(L"VER", text, true);
  // The order DN, heat output, temperature is the format: readNode fetches these values by
  // position 1 to 3.
  CLeaf* end = node.AddLeaf(L"END", L"", true);
  end->InitSetValues();
  end->SetFirstValue(static_cast<int>(dn));
  end->SetNextValue(heatOutput);
  end->SetNextValue(temperature);
  end->ExitSetValues();
}

// --- safety valve

void CSubSicherheitsventil::setDefaults() {
  CSubAbschluss::setDefaults();
  leafKey = L"Sicherheitsventil";
  blowOffGiven = 0;
  dnGiven = 0;
  blowOffPressure = 0.0;
  staticHeight = 10.0;
}

CString CSubSicherheitsventil::getDescription() const {
  CString text;
  // The format string is translated, so every translation has to keep the placeholders in this
  // order and of these types: number, unit, number, unit.
  text.Format(TranslateModuleText(L"Abblasedruck %.1f %s\nW\u00e4rmeleistung %.1f %s").GetString(), blowOffPressure,
              EndBar().GetString(), heatOutput, vxTranslation::TranslateUnits(L"kW").GetString());
  return text + L"\n" + CSubAbschluss::getDescription();
}

// Settles the response pressure first and then the width, which depends on it. Values marked as
// given are checked and reported on but not replaced. The bool is ignored, so messages go to the
// reports in either case.
void CSubSicherheitsventil::calculate(bool) {
  // Heat flow may arrive with a negative sign; the tables need its magnitude.
  heatOutput = std::fabs(heatOutput);
  // Density is taken at 12 °C, the vapour pressure at the temperature handed in through
  // setTemperature.
  const double r = CalcMinSafetyValvePressure(GetHzCurrentAnlage(), staticHeight, 12.0, temperature, heatOutput);
  if (blowOffGiven) {
    if (EndRound2(r) > EndRound2(blowOffPressure)) {
      CString text;
      text.Format(TranslateModuleText(L"Der vorgegebene Abblasedruck reicht nicht aus. Es werden mindestens %.1f "
                                      L"%s ben\u00f6tigt.")
                      .GetString(),
                  r, EndBar().GetString());
      report(kLevelFirst, L"Unterschreitung Abblasedruck", text);
    }
  } else {
    blowOffPressure = r;
  }
  const int selected = SafetyValveDN(heatOutput, blowOffPressure);
  // Outside the tables this stores 0, and getMinimumDN then answers with its lower limit of 8.
  if (!dnGiven) dn = selected;
  if (selected > 0) {
    if (dnGiven && dn < selected) {
      CString text;
      text.Format(TranslateModuleText(L"Die Nennweite des Sicherheitsventils wurde zu klein gew\u00e4hlt.\n Es wird "
                                      L"mindestens DN %d ben\u00f6tigt.")
                      .GetString(),
                  selected);
      report(kHzLevelExtraConnection, L"Unterschreitung der Soll-Nennweite", text);
    }
  } else if (!dnGiven) {
    report(kHzLevelRegulation, L"Sicherheit nicht gew\u00e4hrleistet",
           TranslateModuleText(
               L"Die Leistung der Anlage liegt au\u00dferhalb der Bemessungstabellen f\u00fcr Sicherheitsventile."));
  } else if (dn <= 0) {
    report(kHzLevelRegulation, L"Fehlende Nennweitenangabe",
           TranslateModuleText(L"Bei Vorgabe-Nennweite sollte eine g\u00fcltige Nennweite angegeben werden."));
  }
}

bool CSubSicherheitsventil::readNode(const CNode& node) {
  if (!CSubAbschluss::readNode(node)) {
    setDefaults();
    return false;
  }
  const CLeaf* leaf = node.FindLeaf(leafKey);
  // Positions 1 to 4 must match the order in writeNode below. A leaf that is missing altogether
  // leaves the defaults.
  EndTakeValue(leaf, 1, blowOffPressure);
  EndTakeValue(leaf, 2, staticHeight);
  EndTakeValue(leaf, 3, blowOffGiven);
  EndTakeValue(leaf, 4, dnGiven);
  return true;
}

void CSubSicherheitsventil::writeNode(CNode& node) const {
  CSubAbschluss::writeNode(node);
  CLeaf* leaf = node.AddLeaf(leafKey, L"", true);
  leaf->InitSetValues();
  leaf->SetFirstValue(blowOffPressure);
  leaf->SetNextValue(staticHeight);
  leaf->SetNextValue(static_cast<int>(blowOffGiven));
  leaf->SetNextValue(static_cast<int>(dnGiven));
  leaf->ExitSetValues();
}

// --- expansion vessel

void CSubAusdehnungsgefaess::setDefaults() {
  CSubAbschluss::setDefaults();
  leafKey = L"MAG";
  temperature = 80.0;
  waterVolumeGiven = 0;
  waterVolume = givenWaterVolume = 100.0;
  staticHeightGiven = 0;
  staticHeight = givenStaticHeight = 10.0;
  maxTemperatureGiven = 0;
  givenMaxTemperature = 80.0;
  prePressureGiven = 0;
  givenPrePressure = calculatedPrePressure = 0.0;
  nominalVolumeChosen = 0;
  nominalVolume = 0.0;
  fillTemperature = 12.0;
  limiterTemperature = 105.0;
  safetyValvePressure = 2.5;
  waterReserve = expansionVolume = staticPressure = 0.0;
  initialPressureMin = initialPressureMax = finalPressure = closingPressureDifference = 0.0;
  hint.Empty();
}

CString CSubAusdehnungsgefaess::getDescription() const {
  CString text;
  text.Format(TranslateModuleText(L"Anlagenteilvolumen %.1f Liter \nNennvolumen %.1f Liter \nVordruck %.1f bar "
                                  L"\nSicherheitsventil %.1f bar")
                  .GetString(),
              getWaterVolume(), getNominalVolume(), getPrePressure(), getSafetyValvePressure());
  return text + L" \n" + CSubAbschluss::getDescription();
}

void CSubAusdehnungsgefaess::calculate(bool toReports) {
  heatOutput = std::fabs(heatOutput);
  // The line width follows from the heat output on every run and replaces any DN from the
  // technical data. Above 20000 kW the calculation still goes on after the message.
  dn = ExpansionLineDN(heatOutput);
  if (heatOutput > 20000.0)
    report(kLevelSecond, L"Sicherheit nicht gew\u00e4hrleistet",
           TranslateModuleText(L"Die Leistung der Anlage liegt au\u00dferhalb des Leistungsbereichs zur Bemessung "
                               L"von Sicherheitsleitungen und kann daher nicht bemessen werden.\nBitte pr\u00fcfen."));
  // With a chosen nominal volume the vessel is only checked; otherwise the smallest sufficient
  // volume is calculated and stored in nominalVolume.
  if (nominalVolumeChosen)
    checkNominalVolume(toReports);
  else
    calculateMinimumSize(toReports);
}

// Common first stage of both calculations: fills expansion volume, pressures and water reserve
// from the inputs. False means that the given pre-pressure was too low; the caller must then stop,
// since final pressure and reserve have not been renewed.
bool CSubAusdehnungsgefaess::prepare(bool toReports, const wchar_t* resetText) {
  const vxNetAnlage* installation = GetHzCurrentAnlage();
  const int fluid = installation ? installation->getFluidIndex() : -1;
  // Negative volumes and heights count as 0.
  const double V = std::max(getWaterVolume(), 0.0);
  const double H = std::max(getStaticHeight(), 0.0);
  const double Tmax = getMaxTemperature();
  const double rhoFill = GetFluidDensity(fluid, fillTemperature + units::kKelvinAtZeroCelsius);
  const double rhoMax = GetFluidDensity(fluid, Tmax + units::kKelvinAtZeroCelsius);
  // Filling water warmer than the maximum expands nothing.
  expansionVolume = std::max(V * (rhoFill / rhoMax - 1.0), 0.0);
  staticPressure = H * rhoFill * 9.81 * 0.00001;
  // The vapour pressure must be covered up to the higher of the two temperatures. With the
  // defaults of 80 °C and 105 °C the limiter's 105 °C counts.
  const double Tv = Tmax > limiterTemperature ? Tmax : limiterTemperature;
  calculatedPrePressure = CalcStaticAndVapourPressure(installation, H, fillTemperature, Tv);
  // A given pre-pressure below the required one is raised to it and the run ends with cleared
  // volumes. The next run with the same inputs passes this test, because both values are then
  // equal.
  if (prePressureGiven && EndRound2(calculatedPrePressure) > EndRound2(givenPrePressure)) {
    waterReserve = expansionVolume = nominalVolume = 0.0;
    givenPrePressure = calculatedPrePressure;
    hint = TranslateModuleText(resetText);
    // An interactive call shows the text at once in a message box; a network calculation writes it
    // to the reports so that it isn't held up by a dialog.
    if (!toReports)
      ShowModuleMessageBox(hint, MB_ICONINFORMATION);
    else
      report(kLevelFirst, L"\u00dcber-/ Unterschreitung Mindestbetriebsdruck", hint);
    return false;
  }
  const double rmin = MinSafetyValvePressureFor(calculatedPrePressure, heatOutput);
  // The response pressure is only ever raised here. A higher value that was chosen stays, and so
  // does one raised by an earlier run, even when the height has dropped since.
  if (rmin > safetyValvePressure) safetyValvePressure = rmin;
  // The valve closes again below its response pressure, and the vessel may fill only up to that
  // point. A 2.5 bar valve gives a final pressure of 2.0 bar, a 4.0 bar valve 3.6 bar.
  closingPressureDifference = safetyValvePressure <= 3.0 ? 0.5 : 0.1 * safetyValvePressure;
  finalPressure = safetyValvePressure - closingPressureDifference;
  // Half a percent of the water volume, but at least 3 litres: 1000 litres give 5, 100 litres give
  // 3.
  waterReserve = std::max(0.005 * V, 3.0);
  return true;
}

// Finds the smallest volume that holds reserve and expansion between pre-pressure and final
// pressure, and overwrites nominalVolume with it.
void CSubAusdehnungsgefaess::calculateMinimumSize(bool toReports) {
  if (!prepare(toReports,
               L"Der Mindestbetriebsdruck (Vordruck) muss mindestens dem statischen Druck + Dampfdruck "
               L"entsprechen.\nDer eingetragene Wert wurde zur\u00fcckgesetzt!"))
    return;
  const double p0 = getPrePressure();
  const double pe = finalPressure;
  // The volume formula divides by pe - p0, so equal pressures would divide by zero and a higher
  // pre-pressure would yield a negative volume. The calculated pre-pressure stays below pe by way
  // of prepare; a given one can reach it.
  if (p0 >= pe) {
    hint = TranslateModuleText(
        L"Der Enddruck muss gr\u00f6\u00dfer sein als der Vordruck!\nAbhilfe: Auswahl eines "
        L"Sicherheitsventils mit h\u00f6herem Ansprechdruck.");
    if (toReports) report(kHzLevelSupplyAndSize, L"Ungeeignete Ventilauswahl", hint);
    nominalVolume = 0.0;
    return;
  }
  const double Vwr = waterReserve, Ve = expansionVolume;
  // The added 1.0 turns gauge pressure into absolute pressure. With a reserve of 3 and an
  // expansion of 3 litres, p0 = 1.0 and pe = 2.0, this gives 6 * 3 / 1 = 18 litres.
  nominalVolume = (Vwr + Ve) * (pe + 1.0) / (pe - p0);
  // Both initial pressures meet at this volume. In the 18 litre example the minimum is 2 * 18 / 15
  // - 1 = 1.4 bar and the maximum 3 / (1 + 9 / 36) - 1 = 1.4 bar, hence the hint that they are
  // equal. The condition prevents a division by zero or a negative divisor.
  initialPressureMin = nominalVolume - Vwr > 0.0 ? (p0 + 1.0) * nominalVolume / (nominalVolume - Vwr) - 1.0 : 0.0;
  initialPressureMax = (pe + 1.0) / (1.0 + (pe + 1.0) * Ve / ((p0 + 1.0) * nominalVolume)) - 1.0;
  hint = TranslateModuleText(
      L"Die Mindest-Gef\u00e4\u00dfgr\u00f6\u00dfe wurde berechnet.\nDie Anfangsdr\u00fccke pa "
      L"min und pa max sind gleich.\nAbhilfe: Auswahl eines gr\u00f6\u00dferen Nennvolumens.");
}

// Judges the chosen volume by the initial pressures it allows. The fill pressure must be high
// enough to store the reserve and low enough to leave room for the expansion, so the minimum has
// to lie below the maximum.
void CSubAusdehnungsgefaess::checkNominalVolume(bool toReports) {
  if (!prepare(toReports,
               L"Der Mindestbetriebsdruck (Vordruck) muss mindestens dem statischen Druck + Dampfdruck "
               L"entsprechen.\n\nDer eingetragene Wert wurde zur\u00fcckgesetzt!"))
    return;
  const double p0 = getPrePressure();
  const double pe = finalPressure;
  if (p0 >= pe) {
    hint = TranslateModuleText(
        L"Der Enddruck muss gr\u00f6\u00dfer als der Vordruck sein!\nAbhilfe: Auswahl eines "
        L"Sicherheitsventils mit h\u00f6herem Ansprechdruck.");
    if (toReports) report(kLevelSecond, L"Ungeeignete Ventilauswahl", hint);
    nominalVolume = 0.0;
    return;
  }
  const double Vn = nominalVolume, Vwr = waterReserve, Ve = expansionVolume;
  // A volume equal to the reserve would divide by zero in the minimum below.
  if (Vn - Vwr == 0.0) {
    initialPressureMin = initialPressureMax = 0.0;
    return;
  }
  // A vessel of no volume (or below its reserve) is too small; no division by 0.
  const bool sizable = Vn > 0.0 && p0 + 1.0 > 0.0;
  initialPressureMin = sizable ? (p0 + 1.0) * Vn / (Vn - Vwr) - 1.0 : 0.0;
  initialPressureMax = sizable ? (pe + 1.0) / (1.0 + (pe + 1.0) * Ve / ((p0 + 1.0) * Vn)) - 1.0 : 0.0;
  // With reserve and expansion of 3 litres each, p0 = 1.0 and pe = 2.0, a 12 litre vessel gives a
  // minimum of 1.67 and a maximum of 1.18 bar and is too small. With 18 litres both are 1.4, which
  // leads to the 0.2 bar recommendation. With 25 litres they are 1.27 and 1.54, which is
  // sufficient.
  if (!sizable || Vn < Vwr || EndRound2(initialPressureMin) > EndRound2(initialPressureMax) ||
      initialPressureMax <= 0.0 || initialPressureMin <= 0.0) {
    hint = TranslateModuleText(
        L"Das ausgew\u00e4hlte Nennvolumen ist zu klein.\nAbhilfe: Auswahl eines gr\u00f6\u00dferen Nennvolumens.");
    // Outside a network calculation the text stays in `hint` alone, for the caller to display.
    if (toReports) report(kLevelSecond, L"Zu kleines Nennvolumen", hint);
    initialPressureMin = initialPressureMax = 0.0;
  } else if (EndRound2(initialPressureMin + 0.2) > EndRound2(initialPressureMax)) {
    hint = TranslateModuleText(
        L"Die Differenz zwischen pa max - pa min ist kleiner 0.2 bar.\n\nEmpfehlung: Auswahl "
        L"eines gr\u00f6\u00dferen Nennvolumens.");
  } else {
    hint = TranslateModuleText(L"Das gew\u00e4hlte Nennvolumen ist hinreichend.");
  }
}

bool CSubAusdehnungsgefaess::readNode(const CNode& node) {
  if (!CSubAbschluss::readNode(node)) {
    setDefaults();
    return false;
  }
  const CLeaf* leaf = node.FindLeaf(leafKey);
  // Position in this array is the position in the stored leaf: eleven numbers, followed by five
  // flags at 12 to 16. It must agree with writeNode; a value inserted in between would shift
  // everything behind it in trees already stored.
  double* values[] = {&givenWaterVolume,    &waterVolume,      &fillTemperature,       &limiterTemperature,
                      &safetyValvePressure, &givenPrePressure, &calculatedPrePressure, &staticHeight,
                      &givenStaticHeight,   &nominalVolume,    &givenMaxTemperature};
  int index = 1;
  for (double* v : values) EndTakeValue(leaf, index++, *v);
  for (int32_t* f :
       {&nominalVolumeChosen, &staticHeightGiven, &prePressureGiven, &maxTemperatureGiven, &waterVolumeGiven})
    EndTakeValue(leaf, index++, *f);
  return true;
}

// Stores inputs, flags and the nominal volume. Reserve, expansion, final and initial pressures and
// the hint aren't written and have to be calculated again after loading.
void CSubAusdehnungsgefaess::writeNode(CNode& node) const {
  CSubAbschluss::writeNode(node);
  CLeaf* leaf = node.AddLeaf(leafKey, L"", true);
  leaf->InitSetValues();
  leaf->SetFirstValue(givenWaterVolume);
  for (double v : {waterVolume, fillTemperature, limiterTemperature, safetyValvePressure, givenPrePressure,
                   calculatedPrePressure, staticHeight, givenStaticHeight, nominalVolume, givenMaxTemperature})
    leaf->SetNextValue(v);
  for (int32_t f : {nominalVolumeChosen, staticHeightGiven, prePressureGiven, maxTemperatureGiven, waterVolumeGiven})
    leaf->SetNextValue(static_cast<int>(f));
  leaf->ExitSetValues();
}

// --- end part

HzEndbauteil::HzEndbauteil(const CString& id) : HzBauteilFrame(id, HZ_ENDBAUTEIL) {}
HzEndbauteil::~HzEndbauteil() = default;

// Returns null instead of throwing when there is no memory for the object.
vxNetBauteil* HzEndbauteil::create(const CString& id) { return new (std::nothrow) HzEndbauteil(id); }

// Takes ownership of the sub-object and sets its way back to this part, which it needs for
// messages and its description. Any previous sub-object is destroyed, so pointers to it become
// invalid.
void HzEndbauteil::setSubObject(std::unique_ptr<CSubAbschluss> sub) {
  m_sub = std::move(sub);
  if (m_sub) m_sub->owner = this;
}

// Leaves the part without a sub-object until setTecData creates one; the other methods therefore
// test m_sub first.
void HzEndbauteil::setDefaults() {
  m_sub.reset();
  setSubType(-1);
}

// Works in a fixed order: subtype, matching sub-object, then the rows, one of which writes into
// that object. Each call builds a new sub-object, so values held by the old one are lost. Null
// data give a plain closure.
bool HzEndbauteil::setTecData(vxNetTecData* tecData) {
  vxNetBauteil::setTecData(tecData);
  setSubType(-1);
  if (tecData && !tecData->getSubtypeText().IsEmpty()) setSubType(HzEndbauteilSubtypeOf(tecData->getSubtypeText()));
  switch (getSubType()) {
    case HZ_END_SICHERHEITSVENTIL:
    case HZ_END_SICHERHEITSVENTIL_ENTSPANNUNG: setSubObject(std::make_unique<CSubSicherheitsventil>()); break;
    case HZ_END_AUSDEHNUNGSGEFAESS: setSubObject(std::make_unique<CSubAusdehnungsgefaess>()); break;
    default: setSubObject(std::make_unique<CSubAbschluss>()); break;
  }
  if (tecData) {
    for (int i = 0; i < tecData->getRowCount(); ++i) {
      const vxTecRow* row = tecData->getRow(i);
      if (!row || row->getRawValue().IsEmpty()) continue;
      // Only the first four characters of a tag count, without regard to case. If a tag occurs in
      // several rows, the last one that isn't empty wins.
      const CString tag = row->getTag().Left(4);
      const CString value = row->getRawValue();
      if (tag.CompareNoCase(L"#HER") == 0) {
        setDataSetName(value);
      } else if (tag.CompareNoCase(L"#BSN") == 0) {
        setDataSetNumber(value);
      } else if (tag.CompareNoCase(L"#MMD") == 0) {
        setMmdFileName(value);
      } else if (tag.CompareNoCase(L"#BDN") == 0) {
        double number = 0.0;
        // Text that is no number, or a number out of range, becomes 0 and ends up as DN 10 below.
        // A fraction is cut off, so 0.5 ends there as well.
        m_sub->dn =
            ParseHzTecNumber(value, number) && number > 0.0 && number < INT32_MAX ? static_cast<int>(number) : 0;
      }
    }
  }
  if (m_sub->dn <= 0) m_sub->dn = 10;
  return true;
}

CString HzEndbauteil::writeTreeText() const {
  if (!m_sub) return CString();
  // The node is only a container for the leaves; its name isn't evaluated when the text is read
  // back.
  CNode node(L"X");
  m_sub->writeNode(node);
  CString text;
  node.WriteToString(text, true, false, false);
  return text;
}

// The sub-object must already have the right type, since it interprets the leaves itself. Text
// that yields no node leaves it unchanged, while a node without the basic leaves resets it to
// defaults.
bool HzEndbauteil::readTreeText(const CString& text) {
  if (!m_sub || text.IsEmpty()) return false;
  std::unique_ptr<CNode> node(TreeItems::ReadFromString(text, 1));
  if (!node) return false;
  return m_sub->readNode(*node);
}

bool HzEndbauteil::writeBauteilXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::writeBauteilXData(filer)) return false;
  // The tree text goes into a string variable of the element and not through the filer, and only
  // when the part itself is being filed.
  if (filer.filerType() == Vexaro::ftBauteil && m_sub)
    StoreElementStringVariable(getId(), kEndTreeVariable, writeTreeText());
  return filer.status();
}

bool HzEndbauteil::readXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::readXData(filer)) return false;
  CString text;
  // Missing or unreadable tree text is no error: the method still returns true, as the basic data
  // of the part have been read.
  if (filer.filerType() == Vexaro::ftBauteil && m_sub && GetElementTextVariable(getId(), kEndTreeVariable, text))
    readTreeText(text);
  return true;
}

CString HzWideTextOfBytes(const unsigned char* bytes, size_t size) {
  std::wstring text;
  for (size_t i = 0; i + 1 < size; i += 2) {
    // Puts each character together from low and high byte, independent of the machine's byte
    // order: DF 00 becomes U+00DF. Reading ends at a zero unit, and a single leftover byte is
    // ignored.
    const wchar_t unit = static_cast<wchar_t>(bytes[i] | (bytes[i + 1] << 8));
    if (unit == 0) break;
    text.push_back(unit);
  }
  return CString(text.c_str());
}

CString HzNarrowTextOfBytes(const unsigned char* bytes, size_t size) {
  CString text;
  // Each byte becomes the character with the same code, without a code page: FC becomes U+00FC.
  // The unsigned type keeps bytes from 80 up from turning negative.
  for (size_t i = 0; i < size && bytes[i] != 0; ++i) text += static_cast<wchar_t>(bytes[i]);
  return text;
}

// The older bytes hold the same tree text as 16-bit characters, so the normal reader takes over
// once they are decoded.
bool HzEndbauteil::readLegacyXData() {
  if (!m_sub) return false;
  std::vector<unsigned char> bytes;
  if (!ReadHzLegacyBytes(getId(), bytes)) return false;
  return readTreeText(HzWideTextOfBytes(bytes.data(), bytes.size()));
}

// Takes over values from the element's parameters and tells whether any were found. A parameter
// counts as found even when the sub-object is of another kind and can't use it.
bool HzEndbauteil::readParameterValues() {
  auto* vessel = dynamic_cast<CSubAusdehnungsgefaess*>(m_sub.get());
  auto* valve = dynamic_cast<CSubSicherheitsventil*>(m_sub.get());
  // Zero is treated as not set: magnitudes up to 1e-10 and values that aren't finite are rejected.
  // The unit codes are the same ones that fillLabelAttribute hands out for these keys.
  auto number = [&](const wchar_t* key, int unit, double& value) {
    return ReadElementAttributeDouble(getId(), MakeNetKindKey(key), unit, value) && std::isfinite(value) &&
           std::fabs(value) > 1e-10;
  };
  bool taken = false;
  double value = 0.0;
  if (number(L"VX_HT_PRESSURE_EXPANSION_VESSEL", 19006, value)) {
    if (vessel) vessel->givenPrePressure = value;
    taken = true;
  }
  // A volume found here ends the search, as does a relief pressure below; the text parameters are
  // read only when neither is present.
  if (number(L"VX_HT_VOLUME_EXPANSION_VESSEL", 3003, value)) {
    if (vessel) vessel->nominalVolume = value;
    return true;
  }
  if (number(L"VX_HT_PRESSURE_RELIEF", 19006, value)) {
    if (valve) valve->blowOffPressure = value;
    return true;
  }
  CString text;
  // The DN text counts as read; the sub-object's DN stays as the technical data set it.
  if (GetElementAttributeText(getId(), MakeNetKindKey(L"VX_HT_ELEMENT_DN"), text) && !text.IsEmpty()) taken = true;
  if (GetElementAttributeText(getId(), MakeNetKindKey(L"VX_HT_ELEMENT_NAME"), text) && !text.IsEmpty()) {
    setName(text);
    taken = true;
  }
  if (GetElementAttributeText(getId(), MakeNetKindKey(L"VX_HT_ELEMENT_MANUFACTURER_NAME"), text) && !text.IsEmpty()) {
    setDataSetName(text);
    taken = true;
  }
  if (GetElementAttributeText(getId(), MakeNetKindKey(L"VX_HT_ELEMENT_ARTICLE_NUMBER"), text) && !text.IsEmpty()) {
    setDataSetNumber(text);
    taken = true;
  }
  return taken;
}

CString HzEndbauteil::getDisplayName() const {
  CString text = vxNetBauteil::getDisplayName();
  // Only a part without a name of its own gets the sizing values appended.
  if (getName().IsEmpty() && m_sub) text += L"\n" + m_sub->getDescription();
  return text;
}

CString HzEndbauteil::getLabelElementKey() const {
  switch (getSubType()) {
    case HZ_END_SICHERHEITSVENTIL:
    case HZ_END_SICHERHEITSVENTIL_ENTSPANNUNG: return MakeNetKindKey(L"VX_HT_SAFETY_VALVE");
    case HZ_END_AUSDEHNUNGSGEFAESS: return MakeNetKindKey(L"VX_HT_EXPANSION_VESSEL");
    default: return MakeNetKindKey(L"VX_HT_PIPE_END_PIECE");
  }
}

CLabelInfoArmaturList& HzEndbauteil::getLabelInfos() {
  static CLabelInfoArmaturList list;
  // `tables` refers to `list`, so the list has to be declared first. Both are shared by all end
  // parts, and the entries are filled in only when a build is due.
  static HzLabelTables tables{list};
  if (tables.needsBuild()) {
    // Covers the plain closures, including -1 for an unknown subtype. Each key offered in these
    // tables needs a branch in fillLabelAttribute that supplies its value.
    AddHzLabelTable(list, L"@Label-Element@Endbauteil (Entl\u00fcftung, Bef\u00fcllung, Entleerung)", HZ_ENDBAUTEIL,
                    {-1, HZ_END_MANOMETER, HZ_END_THERMOMETER, HZ_END_MAXDRUCKBEGRENZER, HZ_END_MINDRUCKBEGRENZER,
                     HZ_END_WASSERMANGELSICHERUNG},
                    {
                        {L"@Label@Nennweite", L"VX_HT_ELEMENT_DN", 59, 1},
                        {L"@Label@Flie\u00dfweg-Nummer", L"VX_HT_FLOWPATH_NUMBER", 57, 0},
                        {L"@Label@Hersteller", L"VX_HT_ELEMENT_MANUFACTURER_NAME", 0, 0},
                        {L"@Label@Artikelnummer", L"VX_HT_ELEMENT_ARTICLE_NUMBER", 0, 0},
                    });
    AddHzLabelTable(list, L"@Label-Element@Ausdehnungsgef\u00e4\u00df", HZ_ENDBAUTEIL, {HZ_END_AUSDEHNUNGSGEFAESS},
                    {
                        {L"@Label@Nennweite", L"VX_HT_ELEMENT_DN", 59, 1},
                        {L"@Label@Vordruck", L"VX_HT_PRESSURE_EXPANSION_VESSEL", 10, 0},
                        {L"@Label@Nennvolumen", L"VX_HT_VOLUME_EXPANSION_VESSEL", 37, 0},
                        {L"@Label@Flie\u00dfweg-Nummer", L"VX_HT_FLOWPATH_NUMBER", 57, 0},
                        {L"@Label@Hersteller", L"VX_HT_ELEMENT_MANUFACTURER_NAME", 0, 0},
                        {L"@Label@Artikelnummer", L"VX_HT_ELEMENT_ARTICLE_NUMBER", 0, 0},
                    });
    AddHzLabelTable(list, L"@Label-Element@Sicherheitsventil", HZ_ENDBAUTEIL,
                    {HZ_END_SICHERHEITSVENTIL, HZ_END_SICHERHEITSVENTIL_ENTSPANNUNG},
                    {
                        {L"@Label@Nennweite", L"VX_HT_ELEMENT_DN", 59, 1},
                        {L"@Label@Abblasdruck", L"VX_HT_PRESSURE_RELIEF", 11, 1},
                        {L"@Label@Flie\u00dfweg-Nummer", L"VX_HT_FLOWPATH_NUMBER", 57, 0},
                        {L"@Label@Hersteller", L"VX_HT_ELEMENT_MANUFACTURER_NAME", 0, 0},
                        {L"@Label@Artikelnummer", L"VX_HT_ELEMENT_ARTICLE_NUMBER", 0, 0},
                    });
  }
  return list;
}

bool HzEndbauteil::fillLabelAttribute(vxAttribute& attribute) {
  PrepareHzLabelAttribute(*this, attribute);
  auto is = [&](const wchar_t* key) { return IsNetKindKey(attribute.key, key); };
  // Returns true so that a branch can fill the attribute and leave the method in one statement.
  auto number = [&](double value, int unit, int decimals) {
    attribute.dblValue = value;
    attribute.valueType = 1;
    attribute.unit = unit;
    attribute.conversion = unit;
    attribute.precision = decimals;
    return true;
  };
  const auto* vessel = dynamic_cast<const CSubAusdehnungsgefaess*>(m_sub.get());
  const auto* valve = dynamic_cast<const CSubSicherheitsventil*>(m_sub.get());
  if (is(L"VX_HT_ELEMENT_NAME") || attribute.key.Compare(L"TEXT1") == 0) {
    attribute.setText(getDisplayName());
    return true;
  }
  if (is(L"VX_HT_ELEMENT_MANUFACTURER_NAME")) {
    attribute.setText(getDataSetName());
    return true;
  }
  if (is(L"VX_HT_ELEMENT_ARTICLE_NUMBER")) {
    attribute.setText(getDataSetNumber());
    return true;
  }
  if (is(L"VX_HT_ELEMENT_DN")) {
    CString text;
    // Without a sub-object the text stays empty and the key still counts as handled.
    if (m_sub) text.Format(L"%d", m_sub->dn);
    attribute.setText(text);
    return true;
  }
  // A label for another kind of part shows 0 here instead of passing the key on to the base class.
  if (is(L"VX_HT_PRESSURE_EXPANSION_VESSEL")) return number(vessel ? vessel->getPrePressure() : 0.0, 19006, 2);
  if (is(L"VX_HT_VOLUME_EXPANSION_VESSEL")) return number(vessel ? vessel->getNominalVolume() : 0.0, 3003, 0);
  if (is(L"VX_HT_PRESSURE_RELIEF")) return number(valve ? valve->blowOffPressure : 0.0, 19006, 2);
  if (is(L"VX_HT_FLOWPATH_NUMBER") || attribute.key.Compare(L"FL") == 0) {
    const int32_t found = HzFlowPathNumber(this);
    attribute.setInt(found);
    attribute.unit = 1000002;
    return true;
  }
  // Keys not handled above are left to the base class.
  return vxNetBauteil::fillLabelAttribute(attribute);
}

// Never less than DN 8, also when there is no sub-object or the valve sizing left a DN of 0.
int HzEndbauteil::getMinimumDN() const { return m_sub && m_sub->dn > 8 ? m_sub->dn : 8; }

// Negative heights count as 0. The value goes into the calculated field of the vessel, not the
// given one; a plain closure ignores it.
void HzEndbauteil::setStaticHeight(double metres) {
  const double h = std::max(metres, 0.0);
  if (auto* vessel = dynamic_cast<CSubAusdehnungsgefaess*>(m_sub.get()))
    vessel->staticHeight = h;
  else if (auto* valve = dynamic_cast<CSubSicherheitsventil*>(m_sub.get()))
    valve->staticHeight = h;
}

void HzEndbauteil::setTemperature(double kelvin) {
  // The network calculates in kelvin, the sub-objects in °C: 353.15 becomes 80.
  if (m_sub) m_sub->temperature = kelvin - 273.15;
}

void HzEndbauteil::setHeatOutput(double watts) {
  // Watts become kilowatts, as the sizing tables expect: 15000 becomes 15. The sign is dealt with
  // later, in the sub-object's calculation.
  if (m_sub) m_sub->heatOutput = watts * 0.001;
}

void HzEndbauteil::setWaterVolume(double cubicMetres) {
  if (auto* vessel = dynamic_cast<CSubAusdehnungsgefaess*>(m_sub.get()))
    vessel->waterVolume = std::max(cubicMetres, 0.0) * 1000.0;
}

void HzEndbauteil::calculateSubObject() {
  // Passing true sends the vessel's messages to the reports and keeps message boxes out of the
  // calculation.
  if (m_sub) m_sub->calculate(true);
}

// Hands over all operating values before sizing and asks for the DN afterwards, because the
// calculation may change it. Returns 0 when the component is no end part.
int HzEndbauteil::sizeAtFlowPathEnd(vxNetBauteil* component, double staticHeight, double maxKelvin,
                                    double heatFlowWatts) {
  auto* end = dynamic_cast<HzEndbauteil*>(component);
  if (!end) return 0;
  end->setStaticHeight(staticHeight);
  end->setTemperature(maxKelvin);
  end->setHeatOutput(heatFlowWatts);
  end->calculateSubObject();
  return end->getMinimumDN();
}

// Sizes a vessel again with its share of the water volume and then saves it. Height, temperature
// and heat output aren't passed here, so they must have been set before, as sizeAtFlowPathEnd
// does. False tells the caller that this component took no share.
bool HzEndbauteil::shareExpansionVolume(vxNetBauteil* component, double cubicMetres) {
  auto* end = dynamic_cast<HzEndbauteil*>(component);
  if (!end || !dynamic_cast<CSubAusdehnungsgefaess*>(end->getSubObject())) return false;
  end->setWaterVolume(cubicMetres);
  end->calculateSubObject();
  end->saveMainRecords();
  return true;
}

namespace {

// The "ArtikelInfo1" text of the article of `key` in the catalogue; empty when a step fails.
CString EndArticleInfo(const CString& catalogue, const CString& key) {
  if (key.IsEmpty() || !IsCatalogAvailable(catalogue)) return CString();
  MatCatalogueScope keep;
  if (matdbSelectCatalog(catalogue) != MATDB_OK) return CString();
  const MATHANDLE article = matdbGetKeyHandle(key);
  MATHANDLE info = 0;
  if (!article || matdbFindNode(0, catalogue + L".ArtikelInfo1", info) != MATDB_OK) return CString();
  return GetMatStringTableText(info, article, CString());
}

}  // namespace

bool HzEndbauteil::addBillOfMaterials(StListeClass& list) {
  // False means that no line was added: parts without a bill of their own, copies of another part,
  // and parts without technical data are left out.
  if (!hasOwnBillOfMaterials() || hasCopySource()) return false;
  const vxNetTecData* tec = getTecData();
  if (!tec) return false;
  const CHzKonfiguration* config = GetHzKonfiguration();
  const CString catalogueKey = config ? config->catalogueKey : CString();
  // The maker's name with its article's text; the records of "heizung" name no maker, and their
  // number is the record's own.
  const bool heatingRecord = IsHzHeatingRecord(tec);
  const CString name = heatingRecord ? CString() : getDataSetName() + EndArticleInfo(catalogueKey, getMmdFileName());
  const CString number = heatingRecord ? tec->getNumber() : getDataSetNumber();
  const int dn = getMinimumDN();
  // A multiplicity of 0 still counts as one piece.
  const float quantity = static_cast<float>(std::max<uint16_t>(getMultiplicity(), 1));
  list.AddMMDArtikel(quantity, TranslateModuleText(L"@St\u00fcckliste_Menge@Stck"), name, catalogueKey, number,
                     getDisplayName() + L"\n", CString(), dn, getPlaceholderArtikelNr(dn), 0);
  return true;
}
