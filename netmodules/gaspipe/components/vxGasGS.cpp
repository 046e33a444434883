// The gas flow monitor: its nominal flow from the loads it protects, type and closing factor,
// pressure loss and warnings.
#include <corebase/StringFormat.h>
#include <corebase/vxAttribute.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/vxDbXDataFiler.h>
#include <netframework/vxReportUtil.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "gaspipe/GasNetUtils.h"
#include "gaspipe/GasTexts.h"
#include "netmodel/GasArticleLists.h"
#include "netmodel/vxGasArmaturen.h"
#include "netmodel/vxGasBauteile.h"
#include "netmodel/vxGasNetContainer.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetRohr.h"
#include "gaspipe/GasReportLevels.h"

// Picks a flow monitor size for the load behind it and works out the pressure loss it causes. The
// free functions hold the tables and rules, and depend on the procedure set for the net.
// calculate() feeds them from the pipe section and leaves size index, type, position, closing
// factor, range and loss in the members. Labels, descriptions and article lists read those
// members, so they show the state of the last calculation or of the values read back from
// parameters. The saved data hold the user's choices and the article, not the results.
IMPLEMENT_DYNCREATE(vxGasGS, vxNetBauteil)

namespace {

// Tolerance in kW for treating a load as equal to a table point, so that rounding in the load sum
// does not miss it.
constexpr double kMonitorTiny = 1e-10;
// Nominal flows in m³/h. The position in this array is the size index used throughout, and the
// texts below must stay in the same order. Index 0 (1,6) comes only from the TRF 2012 branch of
// the selection.
constexpr double kMonitorFlows[] = {1.6, 2.5, 4.0, 6.0, 10.0, 16.0};
constexpr const wchar_t* kMonitorFlowTexts[] = {L"1,6 m³/h", L"2,5 m³/h", L"4 m³/h", L"6 m³/h", L"10 m³/h", L"16 m³/h"};

// The load points (kW) of the TRGI 2018 rows 1 to 5; their losses are 10, 15 … 50 Pa.
constexpr double kMonitorLoadPoints[5][9] = {
    {10, 12, 14, 15, 17, 18, 19, 20, 21},       {17, 20, 23, 25, 27, 29, 31, 33, 34},
    {25, 30, 34, 38, 41, 44, 47, 50, 51},       {43, 50, 57, 63, 69, 74, 79, 83, 86},
    {68, 81, 92, 102, 110, 119, 126, 134, 138},
};

// The class of a load by its upper bounds (rows 1 to 5); -1 beyond the last.
int ClassByUpperBounds(double load, const double (&bounds)[5]) {
  // A bound belongs to its own class: with the bounds 17, 27, 41, 68 and 110, a load of 17 is
  // class 1 and 17.1 is class 2. The bounds must rise for the first hit to be the right one.
  for (int i = 0; i < 5; ++i)
    if (load <= bounds[i]) return i + 1;
  // A NaN would also end here, because its comparisons all fail.
  return -1;
}

}  // namespace

// Returns the index of the smallest nominal flow that carries the given flow in m³/h, or -1 if
// none does. This serves the procedures other than TRGI 2018, which is selected by load in kW.
int SelectFlowMonitorIndex(double flow, bool single) {
  if (!(flow >= 0.0)) return -1;  // also NaN
  const bool trf2012 = GetGasProcedure() == kGasTrf2012;
  double x = flow;
  // A single consumer gets a reserve: the flow may use only 80 % of the nominal flow, or 70 %
  // under TRF 2012. So 2.1 m³/h for one appliance becomes 2.625 and leads to the 4 m³/h size,
  // while the same flow shared by several stays at 2,5 m³/h.
  if (single) x /= trf2012 ? 0.7 : 0.8;
  // The smallest size exists only under TRF 2012, which in turn ends at 10 m³/h. A flow of 12 m³/h
  // therefore gives -1 there and index 5 elsewhere.
  if (trf2012 && x <= 1.6) return 0;
  if (x <= 2.5) return 1;
  if (x <= 4.0) return 2;
  if (x <= 6.0) return 3;
  if (x <= 10.0) return 4;
  if (x <= 16.0 && !trf2012) return 5;
  return -1;
}

// Selects by load in kW and returns 1 to 5, or -1 under another procedure, for a load sum that is
// not positive, or when no class fits. The result is used directly as an index into the nominal
// flows.
int SelectFlowMonitorIndexTrgi2018(double loadSum, double largest, bool single) {
  if (GetGasProcedure() != kGasTrgi2018 || !(loadSum > 0.0)) return -1;
  static const double byLargest[5] = {17, 27, 41, 68, 110};
  // These bounds equal the last load point of each row in kMonitorLoadPoints. Change them
  // together, or a selected class could get a load for which its loss row has no value.
  static const double bySum[5] = {21, 34, 51, 86, 138};
  const int indexByLargest = std::isfinite(largest) ? ClassByUpperBounds(largest, byLargest) : -1;
  const int indexBySum = std::isfinite(loadSum) ? ClassByUpperBounds(loadSum, bySum) : -1;
  if (single) return indexByLargest;
  // With several consumers the larger class wins. A sum of 32 kW is class 2, but a largest
  // appliance of 28 kW is class 3, so the result is 3. A sum beyond 138 kW yields -1 and must not
  // fall back to the class of the largest appliance.
  return indexBySum >= indexByLargest || indexBySum == -1 ? indexBySum : indexByLargest;
}

// An index outside 0 to 5 gives 0.0, which calculate() takes as "no size found" and then leaves
// the loss at zero.
double GetFlowMonitorNominalFlow(int index) { return index >= 0 && index <= 5 ? kMonitorFlows[index] : 0.0; }

// Only -1 reads as undefined; other values outside the table give an empty text.
CString GetFlowMonitorNominalFlowText(int index) {
  if (index == -1) return ModuleTranslate(L"nicht definiert");
  return index >= 0 && index <= 5 ? ModuleTranslate(kMonitorFlowTexts[index]) : CString();
}

// Type 3 (M/K) acts by its position: mounted upwards (position 0) it has the factor of type M,
// otherwise that of type K. Type 0, still to be designed, has no factor yet.
double GetFlowMonitorClosingFactor(int type, int position) {
  switch (type) {
    case 0: return 0.0;
    case 2: return 1.8;
    case 3: return position == 0 ? 1.8 : 1.45;
    default: return 1.45;
  }
}

// The limits are 15 and 100 mbar in pascal. Exactly 10000 Pa still belongs to range 0, and a
// pressure below 1500 Pa has no range.
int GetFlowMonitorPressureRange(double pascal) {
  if (pascal > 10000.0) return 1;
  if (pascal >= 1500.0) return 0;
  return -1;  // also NaN
}

CString GetFlowMonitorTypeText(int type) {
  static const wchar_t* const kTypes[] = {L"auslegen", L"Typ K", L"Typ M", L"Typ M/K"};
  return type >= 0 && type <= 3 ? ModuleTranslate(kTypes[type]) : CString();
}

CString GetFlowMonitorRangeText(int range) {
  if (range == 0) return ModuleTranslate(L"15...100 mbar");
  if (range == 1) return ModuleTranslate(L"> 100 mbar");
  return ModuleTranslate(L"nicht definiert");
}

CString GetFlowMonitorPlaceText(int range) {
  if (range == 0) return ModuleTranslate(L"nach Druckregelgerät");
  if (range == 1) return ModuleTranslate(L"vor Druckregelgerät");
  return ModuleTranslate(L"nicht definiert");
}

// Reads the loss in Pa from the load row of the class. In class 1 a load of 13 kW lies halfway
// between 12 kW (15 Pa) and 14 kW (20 Pa), which gives 17.5 Pa. A load of 5 kW is half the first
// point, so it gives a quarter of 10 Pa, 2.5 Pa.
double GetFlowMonitorLossTrgi2018(int index, double loadSum) {
  if (GetGasProcedure() != kGasTrgi2018 || index < 1 || index > 5 || !std::isfinite(loadSum) || loadSum < 0.0)
    return 0.0;
  // The rows start at class 1, hence the shift by one; the range check above keeps index 0 and -1
  // out of the array.
  const double(&points)[9] = kMonitorLoadPoints[index - 1];
  const auto loss = [](int i) { return 10.0 + 5.0 * i; };
  // Below the first point the loss falls with the square of the load.
  if (loadSum < points[0] - kMonitorTiny) return loss(0) * (loadSum / points[0]) * (loadSum / points[0]);
  for (int i = 0; i < 9; ++i) {
    // The exact points are tested first because the interval test below is strict on both sides
    // and would pass over them.
    if (std::fabs(loadSum - points[i]) <= kMonitorTiny) return loss(i);
    if (i + 1 < 9 && loadSum > points[i] && loadSum < points[i + 1])
      return loss(i) + (loadSum - points[i]) / (points[i + 1] - points[i]) * (loss(i + 1) - loss(i));
  }
  return 0.0;  // above the last point
}

// ---- the monitor

void vxGasGS::setDefaults() {
  // The value -1 stands for "not determined" here, since 0 is a valid size index and a valid
  // pressure range.
  m_index = -1;
  m_range = -1;
  m_connectionKind = -1;
  m_userType = 0;
  m_type = 0;
  m_position = 0;
  m_downstream = 1;
  m_meterValveTag = 0;
  m_angleForm = 0;
  m_meterValve = 0;
  m_spare = 0;
  m_result.clear();
  m_vn = 0.0;
  m_dn = 0;
  m_factor = 0.0;
  m_sectionDn = 0;
  m_operatingPressure = 0.0;
  m_pipesOnly = 1;
}

bool vxGasGS::setBauteilTecData(const vxBauteilTecData& data) {
  vxNetBauteil::setBauteilTecData(data);
  // The defaults come before the tags, so a tag missing from the data set leaves its default and
  // not the value of the previous data set.
  setDefaults();
  ForEachTecExtension(data, [this](const CString& tag, const CString& value) {
    if (tag == L"#ECK") TakeTecInteger(value, m_angleForm);
    if (tag == L"#ZAE") TakeTecInteger(value, m_meterValve);
    if (tag == L"#GKH") TakeTecInteger(value, m_meterValveTag);
  });
  return true;
}

// Derives the mounting direction from the line between connection 0 and connection 1: 0 for
// upwards, 1 for level, 2 for downwards. Swapping the two connections turns up into down. Whenever
// the geometry cannot be judged, the result is 1.
int vxGasGS::getInstallationPosition() const {
  const vxNetAnschluss* c0 = getAnschlussCount() > 0 ? getAnschluss(0) : nullptr;
  const vxNetAnschluss* c1 = getAnschlussCount() > 1 ? getAnschluss(1) : nullptr;
  const double unit = GasDrawingUnitFactor();
  if (!c0 || !c1 || unit == 0.0) return 1;
  const double dx = (c1->position.x - c0->position.x) / unit, dy = (c1->position.y - c0->position.y) / unit,
               dz = (c1->position.z - c0->position.z) / unit;
  const double length = std::sqrt(dx * dx + dy * dy + dz * dz);
  const vxGasNetContainer* c = GetGasNetContainer();
  const int kind = c ? c->getDrawingType() : -1;
  // Below this length the direction is not meaningful. The negated comparison also catches a NaN
  // length.
  if (!(length > 0.1) || (kind != 0 && kind != 1 && kind != 2)) return 1;
  // Drawing type 1 has its vertical along y, types 0 and 2 along z; the other two axes form the
  // horizontal part.
  const bool zUp = kind != 1;
  const double vertical = zUp ? dz : dy;
  const double horizontal = zUp ? std::hypot(dx, dy) : std::hypot(dx, dz);
  double angle = 0.0;
  // A practically vertical line is handled apart so that the division below never has a divisor
  // near zero.
  if (horizontal < 0.001)
    angle = vertical > 0.0 ? 90.0 : vertical < 0.0 ? -90.0 : 0.0;
  else
    angle = std::atan(vertical / horizontal) * 180.0 / M_PI;
  // Up to 10 degrees of slope count as level. A rise of 1 over a run of 10 is about 5.7 degrees
  // and gives 1, while a rise of 2 is about 11.3 degrees and gives 0.
  return angle > 10.0 ? 0 : angle < -10.0 ? 2 : 1;
}

void vxGasGS::report(ReportLevel level, const wchar_t* title, const wchar_t* text) {
  ReportGasWarning(*this, level, title, text);
}

int32_t vxGasGS::calculate() {
  // Cleared before the input is taken, so a step that ends with -1 does not keep the loss of an
  // earlier run.
  m_result.clear();
  GasStepInput input;
  if (!TakeGasStepInput(*this, 0, input)) return -1;
  const int procedure = GetGasProcedure();
  const vxGasTeilstrecke& s = *input.section;
  // The section's DN is kept on its own, because m_dn is handed on to the meter's size data below.
  m_sectionDn = m_dn = input.dn;
  m_operatingPressure = input.operatingPressure;
  // The position must be known before the closing factor and the warning on mounting, both of
  // which depend on it.
  m_position = getInstallationPosition();
  m_downstream = s.getRegulatorMark();
  m_further = 0;
  if (m_meterValveTag != 0)
    if (const auto* meter = dynamic_cast<const vxGasZaehler*>(GetMeterAtConnection(1, this))) {
      double qn = 0.0, qmax = 0.0;
      vxGasZaehler::getSizeData(meter->getChosenSize(), qn, qmax, m_dn);
      m_meterValve = 1;
    }
  // A monitor in a meter valve is type K whatever the user chose, and a user type of 0 is also
  // calculated as type K. The user's own choice stays in m_userType, which is what gets saved.
  m_type = inMeterValve() ? 1 : (m_userType == 0 ? 1 : m_userType);
  // The correction has to precede the closing factor, which would otherwise be that of the type
  // not permitted. The report follows only from a differing type chosen by the user, as the
  // automatic choice is already type K.
  if (procedure == kGasTrf2012 && m_type != 1) {
    m_type = 1;
    report(kGasLevelMonitorType, L"Unzulässige Typenzuweisung Gasströmungswächter",
           L"Der Gasströmungswächter hat eine festgesetzte Typ-Auswahl ungleich Typ K.\nNach TRF 2012 ist nur Typ K "
           L"zulässig, daher wurde intern mit Typ K gerechnet.\nBitte ändern sie die Auswahl des entsprechenden GS auf "
           L"einen zulässigen Typ.");
  }
  m_factor = inMeterValve() ? 1.45 : GetFlowMonitorClosingFactor(m_type, m_position);
  m_range = GetFlowMonitorPressureRange(m_operatingPressure);

  const bool single = s.getConsumerCount() == 1;
  double loadFlow = s.getLoadSum(3);
  const double loadKw = s.getLoadSum(1), largest = s.getLargestLoad();
  const double flow = input.flow;
  const double rho = GetOperatingDensity(m_operatingPressure);
  // The load flow is converted with the root of the density ratio before the size is chosen. A
  // density of four times 0.784 would double the flow used for the selection. The flow used for
  // the loss is not converted.
  if (procedure == kGasTrf2012) loadFlow *= std::sqrt(GetOperatingDensity(5000.0) / 0.784);
  m_index = procedure == kGasTrgi2018 ? SelectFlowMonitorIndexTrgi2018(loadKw, largest, single)
                                      : SelectFlowMonitorIndex(loadFlow, single);
  m_vn = GetFlowMonitorNominalFlow(m_index);
  if (procedure == kGasTrgi2018) {
    m_result.apparatus = GetFlowMonitorLossTrgi2018(m_index, loadKw);
  } else if (m_vn > 0.0) {
    // The loss is 50 Pa at nominal flow and changes with the square of the flow: 2 m³/h through a
    // 4 m³/h monitor gives 12.5 Pa at a density factor of 1. TRGI 2008 uses that factor, TRF 2012
    // a fixed ratio, and the remaining procedures the operating density.
    const double d = procedure == kGasTrgi2008 ? 1.0 : procedure == kGasTrf2012 ? 1.973 / 0.784 : rho / 0.784;
    m_result.apparatus = (flow / m_vn) * (flow / m_vn) * 50.0 * d;
  }
  // Mounting downwards is reported for type K in the straight form outside a meter valve; the
  // calculation goes on unchanged.
  if (!hasAngleForm() && !inMeterValve() && m_position == 2 && m_type == 1)
    report(kGasLevelDesignCheck, L"Einbaulage des Gasströmungswächters prüfen",
           L"Der Gasströmungswächter vom Typ K ist vertikal nach unten eingebaut.\n Bitte die Einsatzgrenzen "
           L"(Einbaulage) beim Hersteller prüfen.");
  GiveConnectionsDimension(*this, m_dn, m_connectionKind);
  if (inMeterValve()) {
    vxNetBauteil* n = nullptr;
    // Connection 1 leads to the meter here, so only the neighbour at connection 0 can decide
    // whether the monitor sits between pipes.
    m_pipesOnly = getConnectedBauteil(0, n) && n && n->isRohr() ? 1 : 0;
  } else {
    m_pipesOnly = AreAllNeighboursPipes(this) ? 1 : 0;
  }
  return 99;
}

bool vxGasGS::getPressureLossResult(double* buffer) const { return CopyGasLossResult(m_result, buffer); }

bool vxGasGS::readXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::readXData(filer) || !readGasXData(filer)) return false;
  switch (filer.filerType()) {
    case Vexaro::ftBauteil: {
      int32_t type = 0, tag = 0;
      // Both values go into locals first, so a read that fails halfway leaves the members as they
      // were. The order must match writeBauteilXData().
      if (!filer.readInt32(type) || !filer.readInt32(tag)) return false;
      setUserType(type);
      m_meterValveTag = tag;
      return true;
    }
    case Vexaro::ftAnschluss: m_connectionKind = ReadGasConnectionKind(filer); return true;
    case Vexaro::ftMaterial: {
      CString manufacturer, article;
      if (!filer.readString(manufacturer) || !filer.readString(article)) return false;
      setArticle(manufacturer, article);
      return true;
    }
    default: return true;
  }
}

bool vxGasGS::writeBauteilXData(vxDbXDataFiler& filer) {
  if (!vxNetBauteil::writeBauteilXData(filer) || !writeGasXData(filer)) return false;
  switch (filer.filerType()) {
    // The user's type is written, not the type used in the calculation, so a forced type K does
    // not overwrite the choice.
    case Vexaro::ftBauteil: return filer.writeInt32(m_userType) && filer.writeInt32(m_meterValveTag);
    case Vexaro::ftAnschluss: return filer.writeInt32(m_connectionKind);
    case Vexaro::ftMaterial: return filer.writeString(m_manufacturer) && filer.writeString(m_article);
    default: return true;
  }
}

bool vxGasGS::fillLabelAttribute(vxAttribute& attribute) {
  const CString& key = attribute.key;
  if (key == L"VX_GS_ELEMENT_NUMBER" || key == L"NUM") {
    attribute.setInt(getNumber());
  } else if (key == L"VX_GS_ELEMENT_NAME") {
    attribute.setText(getDisplayName());
  } else if (key == L"VX_GS_ELEMENT_NAME_SHORT" || key == L"KBZ") {
    // The exact comparison works because GetFlowMonitorClosingFactor() hands out the very literal
    // 1.8. An M/K monitor mounted upwards therefore shows as M, and in other positions as K.
    attribute.setText(FormatText(L"1!%s2!%.1f3!%s", ModuleTranslate(L"@Gasströmungswächter@GS"), getNominalFlow(),
                                 m_factor == 1.8 ? L"M" : L"K"));
  } else if (key == L"VX_GS_ELEMENT_DN") {
    attribute.setInt(m_dn);
  } else if (key == L"VX_GS_EXCESSFLOWVALVE_NOMINAL_FLOWRATE") {
    attribute.setDouble(getNominalFlow(), 15001, 1);
  } else if (key == L"VX_GS_EXCESSFLOWVALVE_CLOSING_COEFFICIENT") {
    attribute.setDouble(m_factor, 22003, 2);
  } else if (key == L"VX_GS_EXCESSFLOWVALVE_CLOSING_FLOWRATE") {
    attribute.setDouble(getClosingFlow(), 15001, 2);
  } else if (key == L"VX_GS_PRESSURE_DIFFERENCE_TOTAL" || key == L"DPG") {
    attribute.setDouble(m_result.getTotal(0), 19001, 0);
  } else {
    // Tells the caller that the key is not one of the monitor's own and that the attribute was
    // left untouched.
    return false;
  }
  return true;
}

CString vxGasGS::getLabelElementKey() const { return GetGasLabelElementKey(L"VX_GS_EXCESSFLOWVALVE"); }

bool vxGasGS::readParameterValues() {
  // The three reads are separate statements on purpose: joined directly with ||, the first success
  // would skip the others.
  const bool loss = ReadGasParameter(*this, L"VX_GS_PRESSURE_DIFFERENCE_TOTAL", 19001, m_result.apparatus);
  const bool vn = ReadGasParameter(*this, L"VX_GS_EXCESSFLOWVALVE_NOMINAL_FLOWRATE", 15001, m_vn);
  const bool f = ReadGasParameter(*this, L"VX_GS_EXCESSFLOWVALVE_CLOSING_COEFFICIENT", 22003, m_factor);
  return loss || vn || f;
}

// Puts the bare number into the name, for example "2,5" for index 1. The unit is cut off, and
// without a valid index the size is empty.
CString vxGasGS::getSizedName() const {
  CString size = m_index >= 0 && m_index <= 5 ? CString(kMonitorFlowTexts[m_index]) : CString();
  size.Replace(L" m³/h", L"");
  return ReplaceGasSizeWord(getDisplayName(), L"GS ", size);
}

CString vxGasGS::getDescription() const {
  CString first = getSizedName();
  CStringArray lines;
  CString line;
  // The meter is looked up only inside a meter valve. If none is found there, the text falls back
  // to that of a plain monitor.
  const auto* meter = inMeterValve() ? dynamic_cast<const vxGasZaehler*>(GetMeterAtConnection(1, this)) : nullptr;
  if (meter) {
    first = ModuleTranslate(L"Gaszählerhahn") +
            ModuleTranslate(meter->isOneSocket() ? L" für Einstutzenzähler" : L" für Zweistutzenzähler");
    // The translated text is used as a format, so each translation must keep the same placeholders
    // in the same order.
    line.Format(ModuleTranslate(L"G %.1f m³/h, DN %d"), vxGasZaehler::getNominalFlow(meter->getChosenSize()), m_dn);
    lines.Add(line);
    lines.Add(ModuleTranslate(L"mit Gasströmungswächter"));
  } else {
    line.Format(L"DN %d", m_dn);
    lines.Add(line);
  }
  lines.Add(ModuleTranslate(hasAngleForm() ? L"Eckform" : L"Durchgangsform"));
  line.Format(L"%s, %s", GetFlowMonitorTypeText(m_type).GetString(),
              GetFlowMonitorNominalFlowText(m_index).GetString());
  lines.Add(line);
  line.Format(ModuleTranslate(L"Schließfaktor %.2f"), m_factor);
  lines.Add(line);
  // Place and pressure range are given for the stand-alone monitor only.
  if (!meter) {
    lines.Add(GetFlowMonitorPlaceText(m_range));
    lines.Add(GetFlowMonitorRangeText(m_range));
  }
  return BuildGasDescription(first, lines, getPassivschutz(), m_operatingPressure, GetConnectionArticlesText(this));
}

bool vxGasGS::listMaterialChoices(const CString& catalogue, CStringArray& keys, CStringArray& texts) {
  // The list methods read the manufacturer from the member, so the requested catalogue is put
  // there for the lookup and the monitor's own one is restored afterwards.
  const CString kept = m_manufacturer;
  m_manufacturer = catalogue;
  const bool listed = inMeterValve() ? listMeterValveArticles(keys, texts) : listFlowMonitorArticles(keys, texts);
  m_manufacturer = kept;
  return listed;
}

bool vxGasGS::listFlowMonitorArticles(CStringArray& keys, CStringArray& texts) const {
  keys.RemoveAll();
  texts.RemoveAll();
  const int position = m_position;
  // A row fits if form, tag, nominal flow, pressure limits, mounting place and type all agree with
  // the monitor. A row with an unreadable required column is dropped.
  const auto fits = [this, position](MATHANDLE table, MATHANDLE row) {
    int angle = 0, tag = 0;
    double vn = 0.0, low = 0.0, high = 0.0;
    CString type, places;
    if (!GasArticleInt(table, row, 0, angle) || !GasArticleInt(table, row, 1, tag) ||
        !GasArticleDouble(table, row, 2, vn) || !GasArticleDouble(table, row, 3, low) ||
        !GasArticleDouble(table, row, 4, high) || !GasArticleText(table, row, 6, type))
      return false;
    // The result is not checked because this column is optional. With no places given, the row
    // counts for every position except downwards.
    GasArticleText(table, row, 7, places);
    // The limits in the table are multiplied by 100 to compare with pascal, so a lower limit of 15
    // means 1500 Pa.
    if (m_operatingPressure < 100.0 * low || m_operatingPressure > 100.0 * high) return false;
    static const wchar_t* const kPlaceLetters[] = {L"Oo", L"Ww", L"Uu"};
    const bool placed = places.IsEmpty()
                            ? position != 2
                            : position >= 0 && position <= 2 && places.FindOneOf(kPlaceLetters[position]) >= 0;
    if (!placed || angle != m_angleForm || tag != m_meterValveTag || std::fabs(vn - getNominalFlow()) > 1e-9)
      return false;
    // An MK article also serves a type K monitor when level and a type M monitor when mounted
    // upwards, besides the type M/K itself.
    if (type == L"MK") return m_type == 3 || (m_type == 1 && position == 1) || (m_type == 2 && position == 0);
    return (type == L"M" && m_type == 2) || (type == L"K" && m_type == 1);
  };
  // Among the fitting articles those of the monitor's DN, held within their smallest and largest.
  const auto select = [fits, this](MATHANDLE table, const std::vector<MATHANDLE>& rows) {
    std::vector<std::pair<MATHANDLE, int>> fitting;
    for (MATHANDLE row : rows) {
      int dn = 0;
      if (fits(table, row) && GasArticleInt(table, row, 5, dn)) fitting.emplace_back(row, dn);
    }
    std::vector<MATHANDLE> chosen;
    if (fitting.empty()) return chosen;
    int low = fitting.front().second, high = low;
    for (const auto& f : fitting) {
      low = std::min(low, f.second);
      high = std::max(high, f.second);
    }
    // A DN beyond the offered sizes moves to the nearest end: with articles in DN 25, 32 and 40,
    // DN 50 takes 40 and DN 20 takes 25. Within the range the DN has to match exactly. This needs
    // the whole list of fitting rows, which is why rows are not judged singly.
    const int wanted = std::min(std::max(m_dn, low), high);
    for (const auto& f : fitting)
      if (f.second == wanted) chosen.push_back(f.first);
    return chosen;
  };
  return LookupGasArticles({this, m_manufacturer, m_pipesOnly != 0, L"GasStroemungsWaechter"}, select, keys, texts);
}

bool vxGasGS::listMeterValveArticles(CStringArray& keys, CStringArray& texts) const {
  keys.RemoveAll();
  texts.RemoveAll();
  const auto* meter = dynamic_cast<const vxGasZaehler*>(GetMeterAtConnection(1, this));
  // Without a meter there is nothing to match against; both lists have already been emptied by
  // then.
  if (!meter) return false;
  const double qn = vxGasZaehler::getNominalFlow(meter->getChosenSize());
  const int sockets = meter->isOneSocket() ? 1 : 2;
  const int tap = FindClassOverTwoWayParts(this, 1, 2, RUNTIME_CLASS(vxGasHahn)) ? 1 : 0;
  const double vn = getNominalFlow();
  const int angle = m_angleForm;
  // The meter's nominal flow must lie within the row's limits, ends included. Number of sockets,
  // form and the presence of a tap must be equal, and the monitor's flow equal up to rounding.
  const auto fits = [=](MATHANDLE table, MATHANDLE row) {
    double low = 0.0, high = 0.0, flow = 0.0;
    int kind = 0, corner = 0, withTap = 0;
    return GasArticleDouble(table, row, 0, low) && GasArticleDouble(table, row, 1, high) &&
           GasArticleInt(table, row, 2, kind) && GasArticleDouble(table, row, 4, flow) &&
           GasArticleInt(table, row, 5, corner) && GasArticleInt(table, row, 6, withTap) &&
           std::fabs(flow - vn) <= 1e-9 && low <= qn && qn <= high && kind == sockets && corner == angle &&
           withTap == tap;
  };
  return LookupGasArticles({this, m_manufacturer, m_pipesOnly != 0, L"GasZaehlerHaehne"}, GasArticleRowFilter(fits),
                           keys, texts);
}

CLabelInfoArmaturList& vxGasGS::getLabelInfos() {
  // The table is static and thus shared by all monitors. Its keys must be known to
  // fillLabelAttribute(), which refuses others.
  static GasLabelTables tables(true, [](CLabelInfoArmaturList& list) {
    AddGasLabelTable(list, L"@Label-Element@Gasströmungswächter (GS)", RUNTIME_CLASS(vxGasGS),
                     {{true, 0, L"VX_GS_ELEMENT_NAME", L"@Label@Bezeichnung"},
                      {false, 0, L"VX_GS_ELEMENT_NAME_SHORT", L"@Label@Kurzbezeichnung"},
                      {true, 36, L"VX_GS_ELEMENT_NUMBER", L"@Label@Bauteil-Nr."},
                      {true, 39, L"VX_GS_ELEMENT_DN", L"@Label@Nennweite"},
                      {true, 5, L"VX_GS_PRESSURE_DIFFERENCE_TOTAL", L"@Label@Druckverlust"},
                      {true, 27, L"VX_GS_EXCESSFLOWVALVE_NOMINAL_FLOWRATE", L"@Label@GS-Nennvolumenstrom"},
                      {false, 28, L"VX_GS_EXCESSFLOWVALVE_CLOSING_FLOWRATE", L"@Label@GS-Schließvolumenstrom"},
                      {false, 30, L"VX_GS_EXCESSFLOWVALVE_CLOSING_COEFFICIENT", L"@Label@GS-Schließfaktor"}});
  });
  return tables.get();
}
