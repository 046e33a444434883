// The meter, softening and dosing unit: technical data and series, the catalogue meter, calculate
// with its range and loss warnings, the checks after the sizing, records, labels and the
// bill-of-material lines.
#include "netmodel/TwZaehler.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <utility>
#include <vector>

#include <corebase/Units.h>
#include <corebase/vxAttribute.h>
#include <matdb/matdb.h>
#include <netcommon/StListe.h>
#include <netcommon/UnitSettings.h>
#include <netframework/LabelInfo.h>
#include <netframework/UnitFactors.h>
#include <netframework/RodeVuzeSystem.h>
#include <netframework/vxNetTecManager.h>
#include <vdiparts/ArmaturContainer.h>

#include "ModuleText.h"
#include "netmodel/BauteilFamilies.h"
#include "netmodel/BauteilLabels.h"
#include "netmodel/MaterialFrame.h"
#include "netmodel/SicherungsArmatur.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "potablenet/NetChecks.h"
#include "potablenet/TypeCodes.h"

using vxVDIArmaturen::vxArmaturZaehler;

namespace {
constexpr double kNennProMax = 0.5;    // Qn / Qmax of the standard series
constexpr double kQ3ProQ4 = 0.8;       // Q3 / Q4 of the MID series
constexpr double kRangeHigh = 0.75;    // a flow above this share of the largest size asks for a larger meter
constexpr double kRangeLow = 0.25;     // below this share of the smallest, for a smaller one
constexpr double kRangeLowFlow = 2.5;  // m³/h: only flows above it ask for a smaller meter
constexpr ReportLevel kLevelRange = ReportLevel{12};       // "Umdefinierung Zähler"
constexpr ReportLevel kLevelLoss = ReportLevel{11};        // "Überschreitung Druckverlust", medium checks
constexpr ReportLevel kLevelNoMeter = ReportLevel{4};      // "Ungeeignete Armaturauswahl"
constexpr ReportLevel kLevelFaultyMeter = ReportLevel{9};  // a catalogue meter without its values
constexpr const wchar_t* kTitleRange = L"Umdefinierung Zähler";

// The items of a comma-separated list, each without surrounding blanks (an empty text is one empty
// item).
std::vector<CString> CommaItems(const CString& list) {
  std::vector<CString> items;
  int start = 0;
  for (;;) {
    const int comma = list.Find(L',', start);
    // The item is added before the end is tested, so the last one is not lost and a trailing comma
    // yields an empty item: "a, b," gives "a", "b" and "".
    items.push_back((comma < 0 ? list.Mid(start) : list.Mid(start, comma - start)).Trim());
    if (comma < 0) break;
    start = comma + 1;
  }
  return items;
}

// Positive numbers of a comma-separated list; texts that are no number, zero and negatives are
// passed over.
std::vector<double> PositiveValues(const CString& list) {
  std::vector<double> values;
  for (const CString& item : CommaItems(list)) {
    double v = 0.0;
    // The finite test also rejects infinity, which would pass the comparison with zero. From "2,
    // x, 0, -3, 5" only 2 and 5 remain, in the order of the text.
    if (TecNumberOf(item, v) && std::isfinite(v) && v > 0.0) values.push_back(v);
  }
  return values;
}

// "Der Zähler (Qs = a u) sollte aufgrund des Leistungsbereichs (b ... c u) in einen Zähler
// größerer/kleinerer Leistung umdefiniert werden.", each number through the unit setting.
CString RangeText(bool larger, double qs, double lo, double hi, vxUnitSetting* unit) {
  // Both formats, and each translation of them, need exactly five %s in the order flow, unit,
  // lower bound, upper bound, unit, because Format cannot check its arguments against the text.
  const CString format =
      larger ? Translate(
                   L"Der Zähler (Qs = %s %s) sollte aufgrund des Leistungsbereichs (%s ... %s %s) in einen "
                   L"Zähler größerer Leistung umdefiniert werden.")
             : Translate(
                   L"Der Zähler (Qs = %s %s) sollte aufgrund des Leistungsbereichs (%s ... %s %s) in einen "
                   L"Zähler kleinerer Leistung umdefiniert werden.");
  const CString label = vxUnits::getUnitLabel(unit);
  CString text;
  text.Format(format, vxUnits::base2TargetString(qs, unit).GetString(), label.GetString(),
              vxUnits::base2TargetString(lo, unit).GetString(), vxUnits::base2TargetString(hi, unit).GetString(),
              label.GetString());
  return text;
}

}  // namespace

TwZaehler::TwZaehler(const CString& id, int32_t typeCode) : TwKatalogArmatur(id, typeCode, AT_ZAEHLER) {}

vxNetBauteil* TwZaehler::create(const CString& id) { return new (std::nothrow) TwZaehler(id); }

CString TwZaehler::getLabelElementKey() const { return L"VX_PW_WATER_METER"; }

// A meter without a medium counts as one for cold water; each other medium, mixed water included,
// asks for a warm-water meter.
int TwZaehler::getEinsatzbereich() const {
  return m_medium == MEDIUM_NONE || m_medium == MEDIUM_KALT ? vxArmaturZaehler::EB_KALT : vxArmaturZaehler::EB_WARM;
}

// The cast gives null for a missing catalogue product as well as for one that is no meter, so the
// callers need just one test.
const vxArmaturZaehler* TwZaehler::getKatalogZaehler() const {
  return dynamic_cast<const vxArmaturZaehler*>(getKatalogArmatur());
}

CArmatur* TwZaehler::findTecVariant(int dn) const { return tecArmatur.findByDn(dn); }

// ---- series

const std::vector<double>& TwZaehler::defaultQmaxSeries() {
  // Values in m³/h, in ascending order. The order is needed: the search takes the first size that
  // fits, and checkRange reads the smallest and largest from the two ends.
  static const std::vector<double> series = {1.2, 2, 3, 5, 7, 12, 20, 30, 50, 80, 120, 300, 500};
  return series;
}

const std::vector<double>& TwZaehler::defaultQ3Series() {
  static const std::vector<double> series = {1,  1.6, 2.5, 4,   6.3, 10,  16,   25,   40,
                                             63, 100, 160, 250, 400, 630, 1000, 1600, 2500};
  return series;
}

// Fills only lists that are still empty, so series from the technical data are kept. The sizes are
// stored in m³/s. Each MID entry copies the current maxPressureLoss, which is why the call comes
// after the technical data are read.
void TwZaehler::fillDefaultSeries() {
  if (qmaxSeries.empty())
    for (double q : defaultQmaxSeries()) qmaxSeries.push_back(static_cast<float>(q / units::kSecondsPerHour));
  if (midSeries.empty() && isWasserzaehler())
    for (double q3 : defaultQ3Series())
      midSeries.push_back({q3 / units::kSecondsPerHour, kQ4ProQ3 * q3 / units::kSecondsPerHour, maxPressureLoss});
}

// Returns the index of the first size that carries the flow, the last index if none does, and -1
// only for an empty series. A water meter is loaded up to half its Qmax, the other units up to
// nearly the whole.
int TwZaehler::findQmaxSeriesIndex(float q) const {
  if (qmaxSeries.empty()) return -1;
  const double k = isWasserzaehler() ? kNennProMax : 1.0;
  const double dp = maxPressureLoss;
  for (size_t i = 0; i < qmaxSeries.size(); ++i) {
    const double r = q / qmaxSeries[i];
    // The loss condition amounts to |r| < 1, as long as dp is positive. For 3 m³/h in the default
    // series a water meter skips 5 (half is 2.5) and takes 7; a softening unit fails at 3 itself,
    // where r is 1, and takes 5.
    if (dp > dp * r * r && std::fabs(q) <= k * qmaxSeries[i]) return static_cast<int>(i);
  }
  return static_cast<int>(qmaxSeries.size()) - 1;
}

// Works like the Qmax search, but the flow is limited by Q3 while the loss refers to Q4. For 3
// m³/h the default series gives Q3 = 4, index 3. Units other than water meters have no MID series
// and get -1.
int TwZaehler::findMidSeriesIndex(float q) const {
  if (!isWasserzaehler() || midSeries.empty()) return -1;
  const double dp = maxPressureLoss;
  for (size_t i = 0; i < midSeries.size(); ++i) {
    const double r = q / (kQ4ProQ3 * midSeries[i].q3);
    if (dp > dp * r * r && std::fabs(q) <= midSeries[i].q3) return static_cast<int>(i);
  }
  return static_cast<int>(midSeries.size()) - 1;
}

// ---- technical data

bool TwZaehler::setTecData(vxNetTecData* tecData) {
  maxFlow = 0.0f;
  maxPressureLoss = kDpMaxDefault;
  fixed = 0;
  seriesNames.RemoveAll();
  qmaxSeries.clear();
  armatur.clear();
  // These flags make the first #ZQN or #ZQ3 tag discard what its list held, including sizes from
  // #QMT. Further tags of the same kind are appended, so a series may be spread over several
  // lines.
  bool qnReplaced = false, q3Replaced = false;
  readTecArmatur(
      tecData,
      [&](const TecTagWalker& tag) {
        if (tag.is(L"#BEZ")) {
          setName(tag.text());
        } else if (tag.is(L"#TYP")) {
          // The type names' first four letters, any case: "Zähl", "Enth", "Dosi".
          switch (GetBauteilTypeFromName(tag.text())) {
            case BT_ZAEHLER: m_subType = kWasserzaehler; break;
            case BT_ENTHAERTUNG: m_subType = kEnthaerter; break;
            case BT_DOSIERUNG: m_subType = kDosierer; break;
            // An unknown type name leaves the subtype as it was.
            default: break;
          }
        } else if (tag.is(L"#QMT")) {
          for (double q : PositiveValues(tag.text()))
            qmaxSeries.push_back(static_cast<float>(q / units::kSecondsPerHour));
        } else if (tag.is(L"#ABZ")) {
          for (const CString& name : CommaItems(tag.text())) seriesNames.Add(name);
        } else if (tag.is(L"#DPM")) {
          maxPressureLoss = static_cast<float>(tag.value(units::kPaPerHpa));
          // The loss tag may follow the series tag, so entries already made are brought up to
          // date. Entries made later take the new value when they are created.
          for (zaehlerData& d : midSeries) d.dp = maxPressureLoss;
        } else if (tag.is(L"#ZTD")) {
          tecArmatur.setZetaFromEntry(tag.text());
        } else if (tag.is(L"#DMW")) {
          m_diameterChange = tag.value() != 0.0;
        } else if (tag.is(L"#ZQN")) {
          if (!qnReplaced) qmaxSeries.clear();
          qnReplaced = true;
          // The tag lists Qn but the series holds Qmax, hence the doubling: Qn 2.5 m³/h is stored
          // as 5 m³/h. This mirrors kNennProMax, which turns it back into Qn for display.
          for (double qn : PositiveValues(tag.text()))
            qmaxSeries.push_back(static_cast<float>(2.0 * qn / units::kSecondsPerHour));
        } else if (tag.is(L"#ZQ3")) {
          if (!q3Replaced) midSeries.clear();
          q3Replaced = true;
          for (double q3 : PositiveValues(tag.text()))
            midSeries.push_back({q3 / units::kSecondsPerHour, kQ4ProQ3 * q3 / units::kSecondsPerHour, maxPressureLoss});
        } else {
          return false;
        }
        return true;
      },
      false);
  fillDefaultSeries();
  return true;
}

void TwZaehler::setDefaults() {
  // The series are left empty here. Until setTecData fills them the searches return -1, and
  // calculate then works with a flow of 0 and no loss.
  TwKatalogArmatur::setDefaults();
  seriesMode = kModusQmax;
  maxPressureLoss = kDpMaxDefault;
  maxFlow = 0.0f;
  fixed = 0;
  qmaxSeries.clear();
  midSeries.clear();
  seriesNames.RemoveAll();
}

// ---- records

bool TwZaehler::readXData(vxDbXDataFiler& filer) {
  if (!TwKatalogArmatur::readXData(filer)) return false;
  BauteilValueReader own(filer);
  if (!own.active()) return true;
  int32_t fest = fixed;
  // The sequence loss, flow, fixed mark, DN, mode must match writeBauteilXData. The mark travels
  // as a 32-bit number, so it passes through a local variable and only its low byte is kept.
  own(maxPressureLoss)(maxFlow)(fest);
  fixed = static_cast<unsigned char>(fest & 0xFF);
  own(armatur.nDN)(seriesMode);
  return own.ok();
}

bool TwZaehler::writeBauteilXData(vxDbXDataFiler& filer) {
  if (!TwKatalogArmatur::writeBauteilXData(filer)) return false;
  BauteilValueWriter own(filer);
  if (!own.active()) return filer.status();
  return own(maxPressureLoss)(maxFlow)(static_cast<int32_t>(fixed))(armatur.nDN)(seriesMode).ok();
}

bool TwZaehler::readLegacyXData() {
  LegacyBlock block;
  // Two floats and one 32-bit number need 12 bytes. A shorter block is refused before any member
  // is written, so the values stay consistent.
  if (!block.load(getLegacyData()) || block.size() < 12) return false;
  maxPressureLoss = block.floatAt(0);
  maxFlow = block.floatAt(1);
  fixed = static_cast<unsigned char>(block.int32At(2) & 0xFF);
  return true;
}

bool TwZaehler::readParameterValues() {
  // The locals start with the present values, so a parameter that is not filled in writes the old
  // value back.
  double dp = maxPressureLoss, q = maxFlow;
  const bool taken = ReadParameterValues(
      getId(), {{L"VX_PW_PRESSURE_DIFFERENCE_MAX", 19001, &dp}, {L"VX_PW_FLOWRATE_MAX", 15002, &q}});
  maxPressureLoss = static_cast<float>(dp);
  maxFlow = static_cast<float>(q);
  return taken;
}

// ---- dimension

int32_t TwZaehler::getDimensionText(CString& text) const {
  text.Empty();
  // With a catalogue meter the DN says everything, and the text stays empty.
  if (const vxVDIArmaturen::vxArmatur* meter = getKatalogArmatur()) return meter->getDN();
  const double x = maxFlow * units::kSecondsPerHour;
  // One stored flow is named according to the kind of meter. For a maxFlow of 5 m³/h a dosing unit
  // shows "Qmax(5)", a MID meter "Q3(4)" and a meter of the Qmax series "Qn(2.5)". An unknown mode
  // leaves the text empty.
  if (!isWasserzaehler())
    text.Format(L"%s(%g)", L"Qmax", x);
  else if (seriesMode == kModusMid)
    text.Format(L"%s(%g)", L"Q3", kQ3ProQ4 * x);
  else if (seriesMode == kModusQmax)
    text.Format(L"%s(%g)", L"Qn", kNennProMax * x);
  return connectionDims[0].DN;
}

// ---- catalogue meter

bool TwZaehler::takeArmaturSelection(void* selection) {
  return isWasserzaehler() && TwKatalogArmatur::takeArmaturSelection(selection);
}

// Tries to settle size and loss from the catalogue. True means that maxFlow, maxPressureLoss and
// the apparatus loss are set; after false none of them has been changed and calculate goes on with
// the series.
bool TwZaehler::loadArmatur() {
  const TwArmaturContainer& container = TwArmaturContainer::instance();
  armatur.nEinstellung = -1;
  armatur.nTyp = -1;
  // A local meter that the container cannot supply loses its id and its local mark before the
  // search begins.
  if (isLocalArmatur() && !container.getArmatur(armatur)) {
    armatur.nId = 0;
    armatur.nLokal = 0;
  }
  // A free meter follows the DN of its section, or searches with 0 when it has none. A fixed one
  // keeps the DN it was stored with.
  if (!fixed) {
    const vxNetTeilstrecke* section = getTeilstrecke();
    armatur.nDN = section ? section->getDimension().DN : 0;
  }
  const double q = m_druckverlust.flow * units::kSecondsPerHour;
  // A meter without its values gives no loss: reported, and the series applies.
  const auto faulty = [this](const vxArmaturZaehler& meter) {
    CString text;
    text.Format(Translate(L"Der Zähler \"%s\" hat keinen Nenndurchfluss oder einen negativen Druckverlust. Es kann "
                          L"kein Druckverlust aus dem Katalog ermittelt werden."),
                meter.getArtikelNr().GetString());
    addValveReport(kReportWarning, kLevelFaultyMeter, Translate(L"Fehlerhafte Zählerdaten"), text, true);
    // Returning false here lets the callers report and fall back to the series in a single
    // statement.
    return false;
  };
  if (isLocalArmatur()) {
    // The user's meter is kept even when it lacks its values (a search would pass it over).
    if (const vxArmaturZaehler* chosen = getKatalogZaehler(); chosen && !chosen->hasKennwerte()) return faulty(*chosen);
    container.findLocalZaehler(getEinsatzbereich(), q, armatur, fixed != 0);
  } else {
    container.findGlobalZaehler(getEinsatzbereich(), q, armatur, fixed != 0);
  }
  const vxArmaturZaehler* meter = getKatalogZaehler();
  if (!meter) return false;
  // This test must precede the ratio below, which divides by the nominal flow.
  if (!meter->hasKennwerte()) return faulty(*meter);
  // The catalogue states the loss at Qn, while the members describe the point at Qmax, and the
  // loss grows with the square of the flow. With Qn 2.5, Qmax 5 and 0.25 bar the ratio is 2, so
  // the loss is 1 bar, stored as 100000 Pa.
  const double ratio = meter->getQmax() / meter->getQn();
  maxFlow = static_cast<float>(meter->getQmax() / units::kSecondsPerHour);
  maxPressureLoss = static_cast<float>(ratio * ratio * meter->getDpn() * units::kPaPerBar);
  const float loss = static_cast<float>(meter->getDp(q) * units::kPaPerBar);
  const vxVDIArmaturen::vxArmaturenModell* model = meter->getModell();
  const bool series = model && model->getArmaturCount() > 1;
  // The loss goes into exactly one of the two fields: the second if the model comprises several
  // meters, the first for a single one. The other is set to 0, so the loss is not counted twice.
  m_druckverlust.apparatusLoss1 = series ? 0.0f : loss;
  m_druckverlust.apparatusLoss2 = series ? loss : 0.0f;
  return true;
}

void TwZaehler::selectArmatur() {
  if (!isWasserzaehler()) return;
  const TwArmaturContainer& container = TwArmaturContainer::instance();
  const vxArmaturZaehler* meter = getKatalogZaehler();
  if (!meter) {
    // The warning appears only if the catalogue holds meters at all. With an empty catalogue,
    // sizing by series is the normal case and nothing is reported.
    if (container.getCountOf(AT_ZAEHLER, false) > 0 && GetNetContainer())
      addValveReport(kReportWarning, kLevelNoMeter, Translate(L"Ungeeignete Armaturauswahl"),
                     Translate(L"Es konnte keine passende Armatur gefunden werden.") + L"\n" +
                         Translate(L"Der Einsatzbereich (kalt/warm) des Zählers muss ggf. beachtet werden.") + L"\n" +
                         Translate(L"Es müssen ggf. weitere geeignete Armaturen in der Vorauswahl hinzufügt werden."),
                     true);
    return;
  }
  CheckArmaturGrenzwerte(this, getTeilstrecke(), meter);
  // Catalogue limits are in m³/h, so the flow is converted and the m³/h unit passed along.
  // checkRange makes the same call in m³/s; within one call the flow, both bounds and the low
  // limit must share a unit.
  reportRange(std::fabs(m_druckverlust.flow) * units::kSecondsPerHour, meter->getQmin(), meter->getQmax(),
              kRangeLowFlow, usVolumenStrom_m3h2());
  const wchar_t* text = nullptr;
  // For cold, warm and mixed water only a meter meant for the opposite use is reported. In a line
  // of any other medium, the meter itself is the reason for the warning.
  if (m_medium == MEDIUM_KALT) {
    if (meter->getEinsatzbereich() == vxArmaturZaehler::EB_WARM)
      text = L"Es sind nur Wasserzähler für den Einsatzbereich Kaltwasser zulässig.";
  } else if (m_medium == MEDIUM_WARM || m_medium == MEDIUM_MISCH) {
    if (meter->getEinsatzbereich() == vxArmaturZaehler::EB_KALT)
      text = L"Es sind nur Wasserzähler für den Einsatzbereich Warmwasser zulässig.";
  } else {
    text = L"Ein Wasserzähler ist für diesen Leitungstyp nicht vorgesehen.";
  }
  if (text)
    addValveReport(kReportWarning, kLevelLoss, Translate(L"Unzulässige Bauteilanordnung Wasserzähler"), Translate(text),
                   true);
}

// ---- calculation

double TwZaehler::lossAtFlow() const {
  // Written as a negation so that a NaN is caught too, not only zero and negative sizes. Without a
  // size there is no loss, and the division below is avoided.
  if (!(maxFlow > 0.0f)) return 0.0;
  const double r = m_druckverlust.flow / maxFlow;
  // The loss follows the square of the load: at half of maxFlow it is a quarter of
  // maxPressureLoss, at maxFlow exactly that value. The square also drops the sign of a reversed
  // flow.
  return r * r * maxPressureLoss;
}

// Checks the flow against the whole series, not against the chosen size. Both modes compare on the
// scale of the maximum flow, which is why the MID bounds are raised from Q3 to Q4. Without a
// series for the mode there is nothing to check.
void TwZaehler::checkRange() {
  if (!isWasserzaehler()) return;
  double lo = 0.0, hi = 0.0;
  if (seriesMode == kModusQmax && !qmaxSeries.empty()) {
    lo = qmaxSeries.front();
    hi = qmaxSeries.back();
  } else if (seriesMode == kModusMid && !midSeries.empty()) {
    lo = kQ4ProQ3 * midSeries.front().q3;
    hi = kQ4ProQ3 * midSeries.back().q3;
  } else {
    return;
  }
  reportRange(std::fabs(m_druckverlust.flow), lo, hi, kRangeLowFlow / units::kSecondsPerHour, usVolumenStrom_m3s());
}

// Expects a flow without sign. For a range of 20 to 100 m³/h and a low limit of 2.5, flows above
// 75 ask for a larger meter and flows between 2.5 and 5 for a smaller one; at 2 nothing is
// reported, however oversized the meter is.
void TwZaehler::reportRange(double qs, double lo, double hi, double lowFlow, vxUnitSetting* unit) {
  if (qs > kRangeHigh * hi)
    addValveReport(kReportWarning, kLevelRange, Translate(kTitleRange), RangeText(true, qs, lo, hi, unit), true);
  else if (qs > lowFlow && qs < kRangeLow * lo)
    addValveReport(kReportWarning, kLevelRange, Translate(kTitleRange), RangeText(false, qs, lo, hi, unit), true);
}

// The catalogue has precedence; only if loadArmatur fails is a size taken from the series and the
// loss scaled from it. Both ways end with the same return value, so the caller cannot tell them
// apart by it.
int32_t TwZaehler::calculate() {
  const double area = m_dimension.getFlowArea();
  m_druckverlust.velocity = area > 0.0 ? static_cast<float>(m_druckverlust.flow / area) : 0.0f;
  // Both fields are cleared beforehand because the series branch writes only the first; the second
  // could otherwise keep the loss of an earlier catalogue meter.
  m_druckverlust.apparatusLoss1 = 0.0f;
  m_druckverlust.apparatusLoss2 = 0.0f;
  if (loadArmatur()) return 99;
  checkRange();
  // A fixed meter keeps its maxFlow, so its loss may rise above the permitted one.
  if (!fixed) {
    int i = -1;
    // Softening and dosing units use the Qmax series whatever mode is stored, since only water
    // meters have a MID series.
    if (seriesMode == kModusQmax || !isWasserzaehler()) {
      i = findQmaxSeriesIndex(static_cast<float>(m_druckverlust.flow));
      maxFlow = i >= 0 ? qmaxSeries[static_cast<size_t>(i)] : 0.0f;
    } else if (seriesMode == kModusMid) {
      i = findMidSeriesIndex(static_cast<float>(m_druckverlust.flow));
      maxFlow = i >= 0 ? static_cast<float>(midSeries[static_cast<size_t>(i)].q4) : 0.0f;
    } else {
      maxFlow = 0.0f;
    }
  }
  const double loss = lossAtFlow();
  m_druckverlust.apparatusLoss1 = static_cast<float>(loss);
  // A size that fits stays below the limit, so the warning concerns a fixed meter or a flow beyond
  // the largest size. A fixed 3 m³/h at 6 m³/h gives four times the maximum loss.
  if (maxPressureLoss < loss)
    addValveReport(kReportWarning, kLevelLoss, Translate(L"Überschreitung Druckverlust"),
                   Translate(L"Maximaler Druckverlust wird überschritten."), true);
  return 99;
}

// ---- labels

bool TwZaehler::fillLabelAttribute(vxAttribute& attribute) {
  return FillBauteilLabelAttribute(*this, attribute, [this](vxAttribute& a) {
    // Keys of the catalogue product are answered first; the meter's own keys follow only if none
    // of those matched.
    if (FillKatalogArmaturLabel(armatur, a)) return true;
    if (IsLabelKey(a, L"VX_PW_PRESSURE_DIFFERENCE_MAX", L"DPMAX")) {
      SetLabelReal(a, maxPressureLoss, 19001, 0);
    } else if (IsLabelKey(a, L"VX_PW_PRESSURE_DIFFERENCE", L"DP")) {
      SetLabelReal(a, m_druckverlust.getGesamtDruckverlust(), 19001, 0);
    } else if (IsLabelKey(a, L"VX_PW_FLOWRATE_MAX", L"QMAX")) {
      SetLabelReal(a, maxFlow, 15002, 1);
    } else if (IsLabelKey(a, L"VX_PW_FLOWRATE_DESIGN", L"QN")) {
      SetLabelReal(a, kNennProMax * maxFlow, 15002, 1);
    } else if (IsLabelKey(a, L"VX_PW_ELEMENT_DN", L"DN")) {
      CString text;
      // Only the returned DN is wanted; the text is a by-product that is dropped.
      SetLabelInteger(a, getDimensionText(text));
    } else if (IsLabelKey(a, L"VX_PW_FLOWRATE_PEAK")) {
      SetLabelReal(a, m_druckverlust.flow, 15002, 2);
    } else {
      return false;
    }
    return true;
  });
}

CLabelInfoArmaturList& TwZaehler::getLabelElements() {
  static CLabelInfoArmaturList list;
  const auto items = [](bool peak) {
    return [peak](LabelInfoArmatur& t) {
      t.items.Add(LabelInfoItem(1, GetLabelUnit(56), L"VX_PW_ELEMENT_DN", Translate(L"@Label@Nennweite")));
      t.items.Add(LabelInfoItem(1, GetLabelUnit(4), L"VX_PW_PRESSURE_DIFFERENCE", Translate(L"@Label@Druckverlust")));
      t.items.Add(
          LabelInfoItem(0, GetLabelUnit(9), L"VX_PW_PRESSURE_DIFFERENCE_MAX", Translate(L"@Label@Max. Druckverlust")));
      t.items.Add(LabelInfoItem(1, GetLabelUnit(31), L"VX_PW_FLOWRATE_DESIGN", Translate(L"@Label@Nenngröße")));
      t.items.Add(LabelInfoItem(0, GetLabelUnit(34), L"VX_PW_FLOWRATE_MAX", Translate(L"@Label@Max. Durchfluss")));
      if (peak)
        t.items.Add(LabelInfoItem(0, GetLabelUnit(35), L"VX_PW_FLOWRATE_PEAK", Translate(L"@Label@Spitzendurchfluss")));
      AddKatalogArmaturLabelItems(t.items);
    };
  };
  // The list is static and shared by all meters. It is filled on the first call only; without this
  // return each further call would append the three tables again.
  if (list.GetSize() > 0) return list;
  const struct {
    const wchar_t* caption;
    std::vector<int32_t> subTypes;
    bool peak;
  } tables[] = {{L"@Label-Element@Wasserzähler", {-1, kWasserzaehler}, true},
                {L"@Label-Element@Wasserdosierer", {kDosierer}, false},
                {L"@Label-Element@Wasserenthärter", {kEnthaerter}, true}};
  // Each table is tied to its subtypes. The water meter's table also serves subtype -1, and the
  // dosing unit's is the only one without the peak flow.
  for (const auto& t : tables) {
    LabelInfoArmatur& table = AddLabelTable(list, t.caption, BT_ZAEHLER, {});
    for (int32_t s : t.subTypes) table.subTypes.Add(s);
    items(t.peak)(table);
  }
  return list;
}

// ---- material

namespace {

// Rounds to three decimals. Design flow and table values both pass through it, so that a computed
// 2.4999998 still matches a table row of 2.5.
double Round3(double value) { return std::round(value * 1000.0) / 1000.0; }

}  // namespace

void TwZaehler::determineMaterial(int) {
  if (!BeginMaterial(*this)) return;
  CArray<int32_t, int32_t> keys;
  if (!ReadMaterialKeys(*this, keys, 2, true)) return;
  // The connection articles are added before the meter is looked up, so they are present even when
  // the search below ends without a result.
  addConnectionArticles(keys);
  const CString series = getMmdFileName();
  if (series.IsEmpty() || series == L"USER") return;
  // This changes the selected catalogue, so each exit from here on has to call
  // SelectDefaultCatalogue, as the exit for an empty table does.
  matdbSelectCatalog(series);
  // The design flow in m³/h; the meter of type 112 is sized on half of it.
  double design = m_druckverlust.flow * 3600.0;
  if (m_typeCode == BT_ZAEHLER) design *= 0.5;
  design = Round3(design);

  const CString tableName = m_tecData ? m_tecData->getMmtKey() : CString();
  // The pipe system's own table comes first; failing that, the node below the series' DIN1988
  // branch is tried. If neither exists the handle is 0, the loop below does not run and the row
  // list stays empty.
  MATHANDLE table = FindSystemTableNamed(*getRohrSystem(), tableName);
  if (!table && !tableName.IsEmpty() && matdbFindNode(0, series + L".DIN1988." + tableName, table) != MATDB_OK)
    table = 0;
  std::vector<std::pair<double, MATHANDLE>> rows;
  MATHANDLE row = 0;
  for (int r = table ? matdbGetFirstRow(table, row) : MATDB_ERR_NOT_FOUND; r == MATDB_OK && row;
       r = matdbGetNextRow(table, row, row)) {
    double q = 0.0;
    // Rows whose first cell cannot be read as a number are left out, so the selection sees only
    // usable flows.
    if (matdbReadCellDouble(q, table, row, 0, 0) == MATDB_OK) rows.emplace_back(Round3(q), row);
  }
  if (rows.empty()) {
    SelectDefaultCatalogue();
    return;
  }
  std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  // The largest row whose flow is not above the design value, else the smallest.
  MATHANDLE article = rows.front().second;
  // Searching from the top finds the nearest size below or equal to the design value. With rows
  // 1.5, 2.5 and 6, a design flow of 3 takes 2.5, while 1 finds nothing and keeps the smallest row
  // chosen above.
  for (auto it = rows.rbegin(); it != rows.rend(); ++it)
    if (it->first <= design) {
      article = it->second;
      break;
    }
  MATHANDLE connection0 = 0, connection1 = 0;
  // The meter's own two connections are fetched and joined to the keys read at the start, first to
  // first and second to second.
  getRohrSystem()->GetAnschluesse(article, connection0, connection1);
  AddExpandedArticle(getArtikelSet(0), article, 1.0f, 0);
  JoinConnectionArticle(*this, connection0, static_cast<MATHANDLE>(keys[0]));
  JoinConnectionArticle(*this, connection1, static_cast<MATHANDLE>(keys[1]));
  SelectDefaultCatalogue();
}

bool TwZaehler::addBillOfMaterials(StListeClass& list, StListeClass* materialList, double quantity) {
  if (!m_tecData || m_tecData->getStlFlag() == 0 || !getRohrSystem()) return false;
  // If the catalogue meter supplies its own line the list is complete, and neither the neutral
  // line nor the capsule is added.
  if (determineArmaturMaterial(armatur, list)) return true;
  if (!addValveBillOfMaterials(list, materialList, quantity, false)) return false;
  if (!isWasserzaehler()) return true;
  CString dimensionText;
  getDimensionText(dimensionText);
  // Only water meters reach this point, and they get a measuring capsule as a second line. The
  // size text, for example "Qn(2.5)", is part of its description and tells capsules of different
  // sizes apart.
  list.AddMMDArtikel(1.0f, Translate(L"@Stückliste_Menge@Stck"), CString(), CString(), L"Z1",
                     Translate(L"Messkapsel für Wohnungswasserzähler") + L"\n" + dimensionText, dimensionText, 0, L"Z1",
                     0);
  return true;
}
