// Conversion of the older ventilation layout: the positions' curves merged onto
// one grid per set, gaps filled.
#include "tablestore/DataSetMisc.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <pugixml.hpp>

#include "Internal.h"
#include "XmlRead.h"
#include "afx/encoding.h"
#include "corebase/Units.h"
#include "corebase/XmlUtils.h"
#include "tablestore/DataSetConversions.h"

using ts::attribute;
using ts::child;
using ts::children;
using ts::kAirPressure;
using ts::kRoomTemperature;
using ts::textOf;

namespace {

// Turns an old settings XML, where each damper position carries its own curves, into data sets
// inside one ventilationData element. The text is first patched by plain replacement, so that
// position names gain numeric values, and then parsed. The positions are sorted, their air flows
// are merged into common axes, and the curves are entered cell by cell into sets built on those
// axes. A set whose curves are missing or do not fit is left out without stopping the others. The
// caller's text is replaced only at the very end.
constexpr enUnit kUnitPosition = 23001;
constexpr enUnit kUnitDegC = 5002;
constexpr enUnit kUnitPa = 19001;
constexpr enUnit kUnitAirFlow = 15001;  // m³/h
constexpr enUnit kUnitHz = 26008;
const double kBands[] = {63, 125, 250, 500, 1000, 2000, 4000, 8000};

// Cell values read as the XML reader reads them: above 1e300 a gap.
double readCell(const CString& text) {
  // Matches the writer of the set XML, which puts 1e301 for a gap: that number comes back as
  // exactly kDataSetGap, so tests for equality with the gap work.
  const double v = ts::readNumber(text);
  return v > 1e300 ? kDataSetGap : (v < -1e300 ? -kDataSetGap : v);
}

std::vector<double> numbers(const CString& text) {
  std::vector<CString> entries;
  ts::splitList(text, entries);
  std::vector<double> out;
  for (const auto& e : entries) out.push_back(readCell(e));
  return out;
}

CString xmlEscaped(const CString& text) {
  CString t = text;
  // The ampersand goes first; replaced last, it would turn the "&lt;" made from "<" into
  // "&amp;lt;".
  t.Replace(L"&", L"&amp;");
  t.Replace(L"<", L"&lt;");
  t.Replace(L">", L"&gt;");
  return t;
}

// A set's text without its XML declaration, to stand inside another element.
CString embedded(const CDataSet& set) {
  CString text = set.getAsXml();
  if (text.Left(5) == L"<?xml") {
    // An XML declaration is allowed only at the start of a document. The offset of 2 steps over
    // the closing "?>" itself.
    const int end = text.Find(L"?>");
    text = text.Mid(end + 2);
    while (text.Left(2) == L"\r\n") text = text.Mid(2);
  }
  while (text.Right(2) == L"\r\n") text = text.Left(text.GetLength() - 2);
  return text;
}

// The node is only a handle into the parsed document, so a Position is usable no longer than that
// document lives.
struct Position {
  double value;
  pugi::xml_node setting;
};

// Sorted, with one support value per air flow (within the lookup tolerance).
std::vector<double> airFlowAxis(std::vector<double> flows) {
  // Sorting makes near-equal flows neighbours, so a comparison with the last kept value is enough:
  // 100, 100.0005 and 200 give 100 and 200.
  std::sort(flows.begin(), flows.end());
  std::vector<double> out;
  for (double f : flows)
    if (out.empty() || std::fabs(f - out.back()) > 0.001) out.push_back(f);
  return out;
}

CString damperTag(const wchar_t* name, int value) {
  CString t;
  t.Format(L"<setting name=\"%s\" value=\"%d\" unit=\"°\">", name, value);
  return t;
}

}  // namespace

// An old settings XML (damper positions by their texts in several languages, curves by air flow) into
// the data-set XML; false when the text is not of the old form or lacks a curve.
bool CDataSetMisc::convertOldXmlStructureToDataSetXml(CString& text) {
  if (text.IsEmpty() || text.Find(L"<setting") < 0) return false;
  // All replacements work on a copy, so a false return leaves the caller's text as it came.
  CString work = text;
  // Values are angles: 0 open, 90 closed. The names are matched against raw text before parsing,
  // which is why quotes inside them are written as &quot;.
  const struct {
    const wchar_t* name;
    int value;
  } positions[] = {
      {L"Klappenstellung AUF", 0},
      {L"Klappenstellung 45°", 45},
      {L"Klappenstellung ZU", 90},
      {L"damper blade position open", 0},
      {L"damper blade position 45°", 45},
      {L"damper blade position closed", 90},
      {L"position du clapet, ouvert", 0},
      {L"Position du clapet 45°", 45},
      {L"position du clapet, fermé", 90},
      {L"Klepstand open", 0},
      {L"Klepstand 45°", 45},
      {L"Klepstand dicht", 90},
      {L"lama de compuerta abierta", 0},
      {L"posición de lama de compuerta 45°", 45},
      {L"lama de compuerta cerrada", 90},
      {L"Położenie przepustnicy &quot;otwarta&quot;", 0},
      {L"Położenie przepustnicy 45°", 45},
      {L"Położenie przepustnicy &quot;zamknięta&quot;", 90},
  };
  for (const auto& p : positions) {
    CString from;
    // Matches only a tag whose sole attribute is the name; a setting that already has a value and
    // unit is left alone.
    from.Format(L"<setting name=\"%s\">", p.name);
    work.Replace(from, damperTag(p.name, p.value));
  }
  // The same word can mean opposite sides: "intake" becomes extractAir under intakeOuttake but
  // supplyAir under airTerminalFunction. The names 0 and 100 run against the angle: 0 becomes 90
  // (ZU) and 100 becomes 0 (AUF).
  const struct {
    CString from, to;
  } texts[] = {
      {L"<intakeOuttake>outtake</intakeOuttake>", L"<supplyAirExtractAir>supplyAir</supplyAirExtractAir>"},
      {L"<intakeOuttake>intake</intakeOuttake>", L"<supplyAirExtractAir>extractAir</supplyAirExtractAir>"},
      {L"<zuluftAbluft>zuluft</zuluftAbluft>", L"<supplyAirExtractAir>supplyAir</supplyAirExtractAir>"},
      {L"<zuluftAbluft>abluft</zuluftAbluft>", L"<supplyAirExtractAir>extractAir</supplyAirExtractAir>"},
      {L"<setting name=\"0\">", damperTag(L"Klappenstellung ZU", 90)},
      {L"<setting name=\"100\">", damperTag(L"Klappenstellung AUF", 0)},
      {L"<airTerminalFunction>intake</airTerminalFunction>", L"<supplyAirExtractAir>supplyAir</supplyAirExtractAir>"},
      {L"<airTerminalFunction>outtake</airTerminalFunction>", L"<supplyAirExtractAir>extractAir</supplyAirExtractAir>"},
  };
  for (const auto& t : texts) work.Replace(t.from, t.to);

  pugi::xml_document doc;
  CPugiXmlUtils::readInViaXmlString(work, doc);
  const pugi::xml_node root = child(doc, "ventilationData");
  const CString supply = textOf(child(root, "supplyAirExtractAir"));
  const enUnit pressureUnit = int(ts::readNumber(textOf(child(child(root, "units"), "pressureDiff"))));
  const double area = ts::readNumber(textOf(child(root, "effectiveCrossSectionalArea")));

  std::vector<Position> ordered;
  std::vector<double> pressureFlows, soundFlows;
  enUnit positionUnit = 0;
  const std::vector<pugi::xml_node> settings = children(root, "setting");
  for (const pugi::xml_node& s : settings) {
    const double value = ts::readNumber(attribute(s, "value"));
    const CString unit = attribute(s, "unit");
    // A setting without a unit sets the position unit even if an earlier one had supplied another.
    // Otherwise the first unit that resolves is kept, read as a number first and, if that gives 0,
    // as a label such as "°".
    if (unit.IsEmpty()) {
      positionUnit = kUnitPosition;
    } else if (positionUnit == 0) {
      positionUnit = int(ts::readNumber(unit));
      if (positionUnit == 0) positionUnit = vxUnits::getEnumValueByUnitLabelCaseInsensitive(unit);
    }
    // Inserts before the first larger value, so 90, 0, 45 end up as 0, 45, 90 and equal values
    // keep their document order.
    auto at = std::find_if(ordered.begin(), ordered.end(), [&](const Position& p) { return p.value > value; });
    ordered.insert(at, Position{value, s});
    // Flows of all positions are pooled, so that each curve later finds its own support values on
    // the shared axis.
    for (double f : numbers(textOf(child(s, "pressureDiffCurveX")))) pressureFlows.push_back(f);
    for (double f : numbers(textOf(child(s, "soundLevelCurveX")))) soundFlows.push_back(f);
  }
  // Still 0 when there was no setting element or no unit could be resolved; without it the
  // position axis cannot be built.
  if (positionUnit == 0) return false;

  std::vector<double> insertionLoss;
  for (const pugi::xml_node& s : settings)
    for (const pugi::xml_node& a : children(s, "attenuationCurveY")) {
      std::vector<CString> entries;
      ts::splitList(textOf(a), entries, 1);
      // Only the first entry of each curve counts. An empty curve takes its place as 0, so the
      // following bands do not shift; the set is used only if exactly eight values come together.
      insertionLoss.push_back(entries.empty() ? 0.0 : readCell(entries[0]));
    }

  std::vector<double> positionValues;
  for (const auto& p : ordered) positionValues.push_back(p.value);
  // With one position there is nothing to choose, so the dimension is marked irrelevant in the
  // sets below.
  const bool single = ordered.size() == 1;
  const std::vector<double> pressureAxis = airFlowAxis(pressureFlows), soundAxis = airFlowAxis(soundFlows);
  const std::vector<double> bands(std::begin(kBands), std::end(kBands));

  const DS::Vent::Druckverlust_V3 dvType;
  const DS::Vent::SchallleistungspegelA_V3 aType;
  const DS::Vent::Schallleistungspegel_V3 octType;
  const DS::Vent::Einfuegungsdaempfung_V2 edType;
  // The pressure unit comes from the document, while the other sets take the unit of their type.
  // The ambient pressure is named Umgebungsdruck here but Luftdruck in the sound sets.
  std::unique_ptr<CDataSet> pressure(
      CDataSet::create(dvType.id, eDouble, pressureUnit)
          .mitMerkmal(L"Klappenstellung", positionUnit, positionValues, nullptr, true, single)
          .mitMerkmal(L"Temperatur", kUnitDegC, {kRoomTemperature}, nullptr, true, true)
          .mitMerkmal(L"Umgebungsdruck", kUnitPa, {kAirPressure}, nullptr, true, true)
          .mitMerkmal(L"Volumenstrom", kUnitAirFlow, pressureAxis, nullptr, true, false)
          .finish(true));
  std::unique_ptr<CDataSet> aWeighted(
      CDataSet::create(aType.id, eDouble, aType.unit)
          .mitMerkmal(L"Klappenstellung", positionUnit, positionValues, nullptr, true, single)
          .mitMerkmal(L"Temperatur", kUnitDegC, {kRoomTemperature}, nullptr, true, true)
          .mitMerkmal(L"Luftdruck", kUnitPa, {kAirPressure}, nullptr, true, true)
          .mitMerkmal(L"Volumenstrom", kUnitAirFlow, soundAxis, nullptr, true, false)
          .finish(true));
  std::unique_ptr<CDataSet> octave(
      CDataSet::create(octType.id, eDouble, octType.unit)
          .mitMerkmal(L"Klappenstellung", positionUnit, positionValues, nullptr, true, single)
          .mitMerkmal(L"Temperatur", kUnitDegC, {kRoomTemperature}, nullptr, true, true)
          .mitMerkmal(L"Luftdruck", kUnitPa, {kAirPressure}, nullptr, true, true)
          .mitMerkmal(L"Volumenstrom", kUnitAirFlow, soundAxis, nullptr, true, false)
          .mitMerkmal(L"Frequenz", kUnitHz, bands, nullptr, true, false)
          .finish(true));
  std::unique_ptr<CDataSet> insertion(CDataSet::create(edType.id, eDouble, edType.unit)
                                          .mitMerkmal(L"Frequenz", kUnitHz, bands, nullptr, true, false)
                                          .finish(true));
  // A set that cannot be built ends the whole conversion, unlike unusable curves, which later drop
  // only their own set.
  if (!pressure || !aWeighted || !octave || !insertion) return false;
  bool pressureValid = true, aValid = true, octaveValid = true;

  if (insertionLoss.size() == 8)
    for (int k = 0; k < 8; ++k) insertion->atIndex(L"Frequenz", k).setValue(insertionLoss[size_t(k)]);

  // Enters the curve Y over the air flows X into the set's cells of position p.
  auto enter = [](CDataSet& set, int p, const std::vector<double>& X, const std::vector<double>& Y, int band,
                  bool& valid) {
    // False is returned only for curves of unequal length. A flow missing from the axis also
    // clears `valid`, but the remaining points are still entered.
    if (X.size() != Y.size()) {
      valid = false;
      return false;
    }
    for (size_t i = 0; i < X.size(); ++i) {
      // The index on the merged axis differs from the index in the curve: a curve starting at 200
      // begins at index 1 on the axis 100, 200, 300.
      const int j = set.getIndexOfMerkmalAuspraegungByValue(L"Volumenstrom", X[i]);
      if (j < 0) {
        valid = false;
        continue;
      }
      CDataSubset cell = set.atIndex(L"Klappenstellung", p).atIndex(L"Temperatur", 0).atIndex(L"Volumenstrom", j);
      // Each set has just one of these two dimensions, so the shared code counts on atIndex
      // putting up with a name the set lacks.
      cell = cell.atIndex(L"Umgebungsdruck", 0).atIndex(L"Luftdruck", 0);
      // A band of -1 stands for a set without a Frequenz dimension.
      if (band >= 0) cell = cell.atIndex(L"Frequenz", band);
      cell.setValue(Y[i]);
    }
    return true;
  };

  // p doubles as the index on the Klappenstellung axis, because positionValues was filled in the
  // order of `ordered`.
  for (size_t p = 0; p < ordered.size(); ++p) {
    const pugi::xml_node s = ordered[p].setting;
    enter(*pressure, int(p), numbers(textOf(child(s, "pressureDiffCurveX"))),
          numbers(textOf(child(s, "pressureDiffCurveY"))), -1, pressureValid);
    const std::vector<double> X = numbers(textOf(child(s, "soundLevelCurveX")));
    std::map<int, CString> bandTexts;
    CString aText;
    // A curve with a frequency belongs to an octave band, one without is the A-weighted curve. If
    // either occurs twice, the last one wins.
    for (const pugi::xml_node& y : children(s, "soundLevelCurveY")) {
      const CString hz = attribute(y, "frequencyHz");
      if (!hz.IsEmpty())
        bandTexts[int(ts::readNumber(hz))] = textOf(y);
      else
        aText = textOf(y);
    }
    // One position without this curve is enough to drop the A-weighted set, since the flag is
    // never set back to true.
    if (aText.IsEmpty())
      aValid = false;
    else
      enter(*aWeighted, int(p), X, numbers(aText), -1, aValid);
    if (bandTexts.empty()) {
      octaveValid = false;
    } else {
      for (int k = 0; k < 8; ++k) {
        auto it = bandTexts.find(int(kBands[k]));
        // A missing band is entered as empty text, which cannot match, say, five flows in X; that
        // clears the flag and ends the bands of this position.
        if (!enter(*octave, int(p), X, numbers(it == bandTexts.end() ? CString() : it->second), k, octaveValid)) break;
      }
    }
  }
  // Merging leaves holes: flows 100, 200 at one position and 100, 300 at another share the axis
  // 100, 200, 300, where each lacks one value. Filling must come before the set is written.
  if (pressureValid) pressure->fillDblMaxGaps();
  if (aValid) aWeighted->fillDblMaxGaps();
  if (octaveValid) octave->fillDblMaxGaps();

  CString out = L"<ventilationData>\r\n";
  CString line;
  // The parsed text has lost its escapes, so it is escaped again before being put into markup by
  // hand. Empty means "both".
  line.Format(L"<supplyAirExtractAir>%s</supplyAirExtractAir>\r\n",
              supply.IsEmpty() ? L"both" : xmlEscaped(supply).GetString());
  out += line;
  // An area of 0 is left out instead of being written as a real value.
  if (area != 0) {
    line.Format(L"<effectiveCrossSectionalArea unit=\"m²\">%f</effectiveCrossSectionalArea>\r\n", area);
    out += line;
  }
  if (pressureValid) out += embedded(*pressure) + L"\r\n";
  if (aValid) out += embedded(*aWeighted) + L"\r\n";
  if (octaveValid) out += embedded(*octave) + L"\r\n";
  if (insertionLoss.size() == 8) out += embedded(*insertion) + L"\r\n";
  out += L"</ventilationData>";
  text = out;
  return true;
}
