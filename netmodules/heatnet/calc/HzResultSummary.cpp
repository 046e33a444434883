// The calculation statistics of an installation, the pipe heat-loss record and the plain-text
// result summary.
#include <algorithm>
#include <cmath>

#include <corebase/StringFormat.h>
#include <corebase/Translation.h>
#include <netframework/TextHelpers.h>

#include "heatnet/HzKonfiguration.h"
#include "netmodel/HzCalculation.h"
#include "netmodel/HzTopologyParts.h"
#include "netmodel/vxNetAnlage.h"

namespace {

// Turns a calculated installation into counts, pump heads and result lines. The heat-loss record
// is fed pipe by pipe through addSection and closed by finish, which must run before the summary
// reads the insulated share. CollectCalculationStatistics fills the counts and the pipe length but
// leaves the volumes and heat losses in the same statistics object alone. WriteResultSummary then
// only reads that object and the installation. The pump heads set here and the maximum losses
// printed later both come from WorstLoss, so the two agree as long as the paths do not change in
// between.
CString T(const wchar_t* text) { return TranslateModuleText(text); }

// The offset turns kelvin into degrees Celsius: 293.15 and 353.15 with 273.15 give "20.0/ 80.0".
// With nothing counted the limits still hold their start values, so a dash is printed instead.
CString Range(double low, double high, double offset, bool counted) {
  if (!counted) return L"-";
  return FormatText(L"%.1f/ %.1f", low - offset, high - offset);
}

// The first path flagged as worst decides, and its seven loss shares are added in single
// precision. If no path is flagged, the result is 0 with number -1, which callers use to tell "not
// found" from a real loss of zero.
float WorstLoss(const vxHzIndependSection* part, int32_t& number) {
  number = -1;
  for (const vxNetFliessweg* path : part->getFliesswege()) {
    if (!path->isWorst()) continue;
    float sum = 0.0f;
    for (int place = 1; place <= 7; ++place) sum += path->getSum(place);
    number = path->getNumber();
    return sum;
  }
  return 0.0f;
}

}  // namespace

// A bypass counts towards total loss, length, insulated length and the ambient range, but not
// towards the operating and loss-per-metre ranges.
void CHzWaermeverlustStatistik::addSection(double length, double ambient, double operating, double lossPerMetre,
                                           bool insulated, bool bypass) {
  // Each section's loss is rounded to single precision before it is added, so summing in pure
  // double could change the last digits of the total.
  totalLoss += static_cast<double>(static_cast<float>(lossPerMetre * length));
  totalLength += length;
  if (insulated) m_insulatedLength += length;
  ++m_ambientCount;
  minAmbient = std::min(minAmbient, ambient);
  maxAmbient = std::max(maxAmbient, ambient);
  // Leaving before the second counter is raised keeps the count and the two ranges below in step;
  // a record of bypasses alone prints dashes for both.
  if (bypass) return;
  ++m_operatingCount;
  minOperating = std::min(minOperating, operating);
  maxOperating = std::max(maxOperating, operating);
  minLoss = std::min(minLoss, lossPerMetre);
  maxLoss = std::max(maxLoss, lossPerMetre);
}

// Rounds half up to whole percent: 2 m insulated of 3 m gives 66.67, plus 0.5 and floored, 67.
// Sections added afterwards are not reflected until it runs again.
void CHzWaermeverlustStatistik::finish() {
  insulatedShare =
      totalLength > 0.0 ? static_cast<int32_t>(std::floor(m_insulatedLength * 100.0 / totalLength + 0.5)) : 0;
}

CString CHzWaermeverlustStatistik::formatAmbient() const {
  return Range(minAmbient, maxAmbient, 273.15, m_ambientCount > 0);
}
CString CHzWaermeverlustStatistik::formatOperating() const {
  return Range(minOperating, maxOperating, 273.15, m_operatingCount > 0);
}
// Shares the operating counter because both ranges are updated together; the offset is zero since
// this is no temperature.
CString CHzWaermeverlustStatistik::formatLossPerMetre() const {
  return Range(minLoss, maxLoss, 0.0, m_operatingCount > 0);
}

// Resets its own figures first, so a repeated call does not add up. Besides counting, it writes
// pump heads into the sources.
void CollectCalculationStatistics(vxNetAnlage* installation, HzBerechnungsStatistik& statistics) {
  statistics.components = static_cast<int>(installation->getBauteile().GetSize());
  statistics.sections = static_cast<int>(installation->getTeilstrecken().GetSize());
  statistics.validPaths = statistics.bypassPaths = statistics.branchPaths = 0;
  statistics.pipeLength = 0.0;
  for (const vxNetTeilstrecke* s : installation->getTeilstrecken()) statistics.pipeLength += s->getLength();
  for (vxHzIndependSection* part : installation->getIndependSections()) {
    for (const vxNetFliessweg* path : part->getFliesswege()) {
      // A path without end parts is a bypass whatever else it reports, so this test comes first;
      // the rest splits into consumer paths and branch lines.
      if (path->getEndBauteile().IsEmpty())
        ++statistics.bypassPaths;
      else if (path->isConsumerPath())
        ++statistics.validPaths;
      else
        ++statistics.branchPaths;
    }
    // Counter 3 is the one the summary lists as "Pumpen". A part that has such pumps keeps the
    // heads of its sources unchanged.
    if (part->getStatistik().get(3) != 0) continue;
    int32_t number = 0;
    const double head = WorstLoss(part, number);
    // Every source of the part gets the full worst-path loss, not a share of it; without a worst
    // path the head becomes 0.
    for (vxNetBauteil* source : part->getSources()) source->setPumpHead(head);
  }
}

// The result summary appended to the installation's result lines.
void WriteResultSummary(vxNetAnlage* installation, const HzBerechnungsStatistik& statistics) {
  // Existing lines are kept and the summary is added behind them, so calling this twice yields two
  // summaries unless the caller clears the lines.
  if (!installation->getResultLines()) installation->setResultLines(std::make_unique<CStringArray>());
  CStringArray& out = *installation->getResultLines();
  const CString dashes(L'-', 84);
  // May be null; each later use checks it, and without a configuration the heat-loss block is left
  // out.
  const CHzKonfiguration* c = GetHzKonfiguration();
  auto count = [&](const wchar_t* label, int n) { out.Add(L" - " + FormatText(L"%s: %d", T(label), n)); };
  const CHzBauteilStatistik& counters = installation->getStatistik();
  const auto& parts = installation->getIndependSections();

  out.Add(dashes);
  out.Add(FormatText(T(L"Ergebnisse für Anlage \"%s\" "), installation->getDisplayName()));
  out.Add(CString());
  out.Add(T(L"Rodevuze beinhaltet: "));
  if (!parts.IsEmpty()) count(L"Hydraulisch unabhängige Sektionen", static_cast<int>(parts.GetSize()));
  count(L"Fließwege", statistics.validPaths);
  if (statistics.branchPaths > 0) count(L"Stichleitungen", statistics.branchPaths);
  if (statistics.bypassPaths > 0) count(L"Bypässe", statistics.bypassPaths);
  count(L"Teilstrecken", statistics.sections);
  count(L"Bauteile", statistics.components);
  out.Add(CString());
  count(L"Erzeuger", static_cast<int>(installation->getSources().GetSize()));
  count(L"Verbraucher", installation->getConsumerPathCount());
  const struct {
    const wchar_t* label;
    int counter;
  } kinds[] = {{L"Hydraulische Weichen", 12},
               {L"Pufferspeicher", 13},
               {L"Pumpen", 3},
               {L"Dezentrale Pumpen", 2},
               {L"Dreiwege-Regelarmaturen", 4},
               {L"Zweiwege-Regelarmaturen", 9},
               {L"Strangregulierventile", 6},
               {L"Differenzdruckregler", 5},
               {L"Durchflussregler", 8},
               {L"Wohnungsstationen", 10},
               {L"Dezentrale Frischwasserstationen", 11}};
  // The table order is the print order, and kinds with a zero counter get no line.
  for (const auto& k : kinds)
    if (counters.get(k.counter) > 0) count(k.label, counters.get(k.counter));

  out.Add(CString());
  out.Add(dashes);
  out.Add(parts.GetSize() > 1 ? T(L"Maximale Druckverluste unterteilt nach hydraulisch unabhängigen Sektionen")
                              : T(L"Maximale Druckverluste"));
  out.Add(CString());
  const bool balancing = c && c->balanceAfterCalculation != 0;
  const bool coupled = !installation->getDecouplers().IsEmpty();
  for (INT_PTR i = 0; i < parts.GetSize(); ++i) {
    vxHzIndependSection* part = parts[i];
    if (coupled) {
      CString name = T(L"Hydraulisch unabhängige Sektion zwischen Erzeuger und hydraulischer Weiche");
      // Only a part with an index above 0 and at least one source is named after its first source;
      // otherwise the general name stays.
      if (part->getIndex() > 0 && !part->getSources().IsEmpty()) {
        vxNetBauteil* feed = part->getSources()[0];
        name = FormatText(L"Hydraulisch unabhängige Sektion ab \"%s\" Bauteil-Nr. %d", feed->getDisplayName(),
                          feed->getNumber());
      }
      out.Add(FormatText(L"%s: %d (%s)", T(L"Sektion Nr."), static_cast<int>(i + 1), name));
    }
    int32_t number = -1;
    const double loss = WorstLoss(part, number);
    out.Add(FormatText(L" - %s: %.0f %s", T(L"Maximaler Druckverlust"), loss, vxTranslation::TranslateUnits(L"Pa")));
    // The number, not the loss, tells whether a path was found, because a missing path also yields
    // a loss of 0.
    if (number >= 0)
      out.Add(
          FormatText(L" - %s: %d", balancing ? T(L"Referenzfließweg für den Abgleich") : T(L"in Fließweg"), number));
    else
      out.Add(L" - " + T(L"in Fließweg") + L": " + T(L"Nicht ermittelbar"));
    out.Add(CString());
  }
  // Both central and decentralised pumps must be absent for this note.
  if (counters.get(3) == 0 && counters.get(2) == 0) {
    out.Add(CString());
    out.Add(T(L"Dieses Netz enthält keine Pumpen."));
    out.Add(T(L"Eine Pumpenauslegung kann nur bei eingebauter Pumpe erfolgen."));
  }
  out.Add(CString());
  WriteValveOverview(installation, out);

  const HzWasserVolumen& v = statistics.volume;
  const CString litres = vxTranslation::TranslateUnits(L"l");
  out.Add(CString());
  out.Add(dashes);
  out.Add(T(L"Flüssigkeitsinhalt der Anlage"));
  out.Add(CString());
  out.Add(FormatText(L"%-60s: %8.1f %s", T(L"Gesamtlänge des Rodevuzees"), statistics.pipeLength,
                     vxTranslation::TranslateUnits(L"m")));
  // Volumes are held in cubic metres and printed in litres: 0.25 becomes 250.0.
  out.Add(FormatText(L"%-60s: %8.1f %s", T(L"Volumen der Rohrleitungen"), v.pipes * 1000.0, litres));
  out.Add(FormatText(L"%-60s: %8.1f %s (%s: %d%s)", T(L"Volumen der Formteile, Armaturen"), v.surcharge * 1000.0,
                     litres, T(L"Zuschlag auf Rohrleitungen"), c ? c->volumeSurcharge : 0, L"%"));
  out.Add(
      FormatText(L"%-60s: %8.1f %s", T(L"Volumen der Erzeuger, Verbraucher, Apparate"), v.components * 1000.0, litres));
  out.Add(FormatText(L"%-60s: %8.1f %s", T(L"Volumen der Anlage"), v.total() * 1000.0, litres));

  // The heat-loss block is last and optional, so any output meant for every installation has to be
  // added above this return.
  if (!c || !c->pipeHeatLoss) return;
  const CHzWaermeverlustStatistik& h = statistics.heatLosses;
  const CString celsius = vxTranslation::TranslateUnits(L"°C");
  const CString perMetre = vxTranslation::TranslateUnits(L"W/m");
  out.Add(CString());
  out.Add(dashes);
  out.Add(T(L"Wärmeverluste der Rohre bei Auslegungs-Betriebstemperatur (ohne Stichleitungen)"));
  out.Add(CString());
  out.Add(FormatText(L"%-60s: %s %s", T(L"Umgebungstemperatur (min/max)"), h.formatAmbient(), celsius));
  out.Add(FormatText(L"%-60s: %s %s", T(L"Betriebstemperatur (min/max)"), h.formatOperating(), celsius));
  out.Add(FormatText(L"%-60s: %s %s", T(L"Spezifischer Wärmeverlust je Meter (min/max)"), h.formatLossPerMetre(),
                     perMetre));
  // The mean includes bypasses, unlike the range above, and can lie outside it: 10 m at 10 W/m
  // plus a 10 m bypass at 30 W/m gives a mean of 20 beside a range of 10/ 10.
  out.Add(FormatText(L"%-60s: %.1f %s", T(L"Mittlerer spezifischer Wärmeverlust"),
                     h.totalLength > 0.0 ? h.totalLoss / h.totalLength : 0.0, perMetre));
  // The second share is taken from the rounded first one so that the pair adds up to 100, as in
  // 67/ 33.
  const int insulated = h.insulatedShare;
  out.Add(FormatText(L"%-60s: %d%s/ %d%s", T(L"Anteil gedämmter/ ungedämmter Leitungen"), insulated, L"%",
                     100 - insulated, L"%"));
  out.Add(CString());
  out.Add(FormatText(L"%-60s: %.0f %s (%.2f %s)", T(L"Summe der Leitungswärmeverluste"), h.totalLoss,
                     vxTranslation::TranslateUnits(L"W"), h.totalLoss * 0.001, vxTranslation::TranslateUnits(L"kW")));
  // The sign of the heat flow is dropped, and a zero flow prints 0 instead of dividing: 500 W of
  // 10000 W is 5 %.
  const double design = std::fabs(installation->getMaxHeatFlow());
  out.Add(FormatText(L"%-60s: %.0f %s", T(L"Anteil der Leitungswärmeverluste am Gesamtwärmestrom"),
                     design > 0.0 ? h.totalLoss / design * 100.0 : 0.0, L"%"));
}
