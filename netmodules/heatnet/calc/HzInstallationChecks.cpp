// The checks around the design of an installation: its design pair from the sources, the consumers
// of one flow path, the distribution of mass flows, a water heater's priority circuit and the
// falling sizes of bypasses.
#include <algorithm>
#include <cmath>
#include <vector>

#include <netframework/TextHelpers.h>
#include <netframework/vxReportUtil.h>

#include "heatnet/TypeCodes.h"
#include "netmodel/CHzAuslegung.h"
#include "netmodel/CHzRodevuze.h"
#include "netmodel/HzCircuits.h"
#include "netmodel/HzTopologyParts.h"

namespace {

// Subtypes of a riser outlet that IsWaterHeaterOutlet takes for a water heater; the component type
// alone does not tell them apart.
constexpr int32_t kWaterHeaterOutlets[] = {30301, 30302};
constexpr int32_t kDivertingValve = 30502;

CString T(const wchar_t* text) { return TranslateModuleText(text); }

void Report(ReportKind kind, ReportLevel level, const wchar_t* title, const CString& text, vxNetAnlage* installation,
            vxNetFliessweg* path, vxNetTeilstrecke* section, vxNetBauteil* component) {
  ReportTo(kind, level, T(title), text,
           {.installation = installation, .flowPath = path, .section = section, .component = component});
}

// Accepts null, which gives false. Both the type and one of the listed subtypes must match.
bool IsWaterHeaterOutlet(const vxNetBauteil* c) {
  if (!c || c->getTypeCode() != HZ_STRANGAUSGANG) return false;
  return std::find(std::begin(kWaterHeaterOutlets), std::end(kWaterHeaterOutlets), c->getSubType()) !=
         std::end(kWaterHeaterOutlets);
}

// The component of the type in the flow path's sections, searched from the last section and its
// last component.
vxNetBauteil* FindLastOfType(const vxNetFliessweg* path, int32_t type) {
  // Walking backwards finds the match closest to the end of the path, which matters if a path
  // holds several valves or tees.
  const vxNetTeilstreckeArray& sections = path->getTeilstrecken();
  for (INT_PTR i = sections.GetSize() - 1; i >= 0; --i)
    if (vxNetBauteil* c = sections[i]->findLastBauteilByType(type)) return c;
  return nullptr;
}

}  // namespace

// The pair is reset first and then takes the values of the last source with a valid pair. With
// report off, the same result is reached without messages.
bool GetAnlageAuslegungstemperaturen(vxNetAnlage* installation, CHzTemperaturPaar& pair, bool report) {
  pair = CHzTemperaturPaar();
  if (!installation) return false;
  const vxNetBauteilArray& sources = installation->getSources();
  if (sources.IsEmpty()) {
    if (report)
      Report(kReportError, kLevelFirst, L"Anlage ohne Erzeuger", CString(), installation, nullptr, nullptr, nullptr);
    return false;
  }
  bool haveFirst = false;
  CHzTemperaturPaar first;
  vxNetBauteil* deviating = nullptr;
  // With sources at 70/55, 70/55 and 60/45 the pair ends as 60/45, and the third source is
  // remembered as deviating because it differs from the first by more than 0.1.
  for (vxNetBauteil* source : sources) {
    CHzTemperaturPaar own;
    // A source that supplies no temperatures is passed over without a message and does not serve
    // as the reference.
    if (!source->getTemperatures(own)) continue;
    if (!haveFirst) {
      first = own;
      haveFirst = true;
    } else if (!own.equals(first, 0.1)) {
      deviating = source;
    }
    if (own.isValid()) pair = own;
    if (!report) continue;
    // Missing values are tested before the spread, so an unset pair gets one message and not two.
    if (!own.isSet())
      Report(kReportError, kLevelFirst, L"Fehlende Auslegungstemperatur",
             T(L"Die Auslegungstemperatur(en) am Erzeuger fehlen."), installation, nullptr, nullptr, source);
    else if (!own.isSpreadValid())
      Report(kReportError, kLevelSecond, L"Fehlerhafte Auslegungstemperaturen",
             T(L"Die Auslegungstemperaturen f\u00fchren zu einer fehlerhaften Spreizung."), installation, nullptr,
             nullptr, source);
  }
  // Differing sources only cause a warning; the result depends solely on whether a valid pair was
  // found.
  if (report && pair.isSet() && deviating)
    Report(kReportWarning, kLevelFirst, L"Unterschiedliche Auslegungstemperaturen",
           T(L"Unstimmige Auslegungstemperatur(en).\nDie Auslegungs-Temperaturen sollten an allen Erzeugern gleich "
             L"sein."),
           installation, nullptr, nullptr, deviating);
  return pair.isValid();
}

// Treats the consumers as connected in series, in the order of the array from the supply on. It
// only reports and has no result for the caller to act on.
void CHzAuslegung::checkFliesswegVerbraucher(vxNetAnlage* installation, const vxNetBauteilArray& consumers) {
  const INT_PTR count = consumers.GetSize();
  if (count == 0) return;
  INT_PTR singlePipe = 0, singlePipeValid = 0;
  bool haveFirst = false, unequal = false;
  double firstFlow = 0.0;
  for (vxNetBauteil* c : consumers) {
    if (c->isEinrohranschluss()) {
      ++singlePipe;
      CHzTemperaturPaar own;
      // Counted separately from singlePipe, because the order check further down needs a valid
      // pair from each consumer.
      if (c->getVerbraucherTemperaturen(own) && own.isValid()) ++singlePipeValid;
    }
    HzFlux::HzPartialFlux part;
    if (!c->getPartialFlux(part)) continue;
    // Converted to kg/h, the unit of the 0.1 limits below: 0.02 kg/s gives 72.
    const double kgPerHour = part.massFlow100 * 3600.0;
    if (!haveFirst) {
      firstFlow = kgPerHour;
      // The first consumer with flow data is the reference; the others are compared with it and
      // not with their neighbour, so small steps that add up are noticed as well.
      haveFirst = true;
    } else if (std::fabs(kgPerHour - firstFlow) > 0.1) {
      unequal = true;
    }
    // A missing mass flow takes priority over a missing heat flow, so one consumer gets at most
    // one of the two messages.
    if (kgPerHour < 0.1)
      Report(kReportError, kLevelSecond, L"Fehlender Massenstrom", CString(), installation, nullptr, nullptr, c);
    else if (part.heatFlow100 < 0.1)
      Report(kReportWarning, kLevelThird, L"Fehlender W\u00e4rmestrom", CString(), installation, nullptr, nullptr, c);
  }
  vxNetBauteil* first = consumers[0];
  const auto irregular = [&] {
    Report(
        kReportError, kLevelThird, L"Unregelm\u00e4\u00dfige Einstellung der Verbaucher",
        T(L"Es sind nicht alle Verbraucher durchg\u00e4ngig als Einrohranschluss gekennzeichnet.\nBitte pr\u00fcfen."),
        installation, nullptr, nullptr, first);
  };
  // Accepted without a message are no single-pipe consumer at all, or two and more with every
  // consumer marked. A sole marked consumer gets a note; 1 of 3 or 2 of 3 is an error.
  if (singlePipe == 1) {
    if (count == 1)
      Report(
          kReportNote, kLevelSecond, L"Anzahl Verbraucher Einrohranschluss",
          T(L"Es gibt nur einen Verbraucher, der als Einrohranschluss gekennzeichnet ist.\nBitte pr\u00fcfen, ob das "
            L"beabsichtigt ist."),
          installation, nullptr, nullptr, first);
    else
      irregular();
  } else if (singlePipe > 1 && singlePipe < count) {
    irregular();
  }
  // The order can be judged only if every consumer is single-pipe and has valid temperatures;
  // otherwise the sort would rest on unset values.
  if (singlePipe == count && singlePipeValid == count) {
    std::vector<std::pair<double, vxNetBauteil*>> sorted;
    for (vxNetBauteil* c : consumers) {
      CHzTemperaturPaar own;
      c->getVerbraucherTemperaturen(own);
      sorted.emplace_back(own.supply, c);
    }
    // Highest supply temperature first. The stable sort leaves consumers with equal temperatures
    // in their connected order, so they cause no needless note.
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& x, const auto& y) { return x.first > y.first; });
    for (INT_PTR i = 0; i < count; ++i) {
      const size_t at = static_cast<size_t>(
          std::find_if(sorted.begin(), sorted.end(), [&](const auto& e) { return e.second == consumers[i]; }) -
          sorted.begin());
      // Supplies of 60, 70 and 65 sort to 70, 65, 60. The first consumer is then found at index 2
      // and told to be at position 3, the second at position 1 and the third at position 2.
      if (static_cast<INT_PTR>(at) == i) continue;
      CString text;
      text.Format(T(L"Der Verbraucher sollte vom Vorlauf ausgehend an der %d. Position angeschlossen sein.\nBitte "
                    L"pr\u00fcfen."),
                  static_cast<int>(at + 1));
      Report(kReportNote, kLevelFirst, L"Anschlussreihenfolge Verbaucher", text, installation, nullptr, nullptr,
             consumers[i]);
    }
  }
  if (unequal)
    Report(kReportError, kLevelFirst, L"Ungleiche Massenstrom-Angaben",
           T(L"Die Massenstrom-Angaben der in Reihe geschalteten Verbraucher sind ungleich."), installation, nullptr,
           nullptr, first);
}

// Only unequal total mass flows make the result false; deviating peak flows and source shares are
// reported but do not fail the check.
bool CHzAuslegung::checkMassenstromverteilung(vxNetAnlage* installation) {
  if (!installation) return true;
  bool result = true;
  // With several sources the generator paths are compared, so that each source is judged by its
  // own supply and return; with one source the consumer paths are used.
  const bool several = installation->getSources().GetSize() > 1;
  const wchar_t* title = L"Massenstromverteilung fehlerhaft";
  vxNetFliesswegArray paths;
  if (several)
    paths.Append(installation->getGeneratorFlowPaths());
  else
    for (vxNetFliessweg* p : installation->getFliesswege())
      if (p->isConsumerPath()) paths.Add(p);
  for (vxNetFliessweg* p : paths) {
    vxNetTeilstreckeArray supply, ret;
    SplitFlowPath(p, supply, ret);
    if (supply.IsEmpty() || ret.IsEmpty()) continue;
    // The first supply section and the last return section are the two ends of the path, where
    // what leaves and what comes back have to agree.
    const HzFlux& a = supply[0]->getFlux();
    const HzFlux& b = ret[ret.GetSize() - 1]->getFlux();
    vxNetBauteil* source = p->getSource();
    // The three tests form one chain, so a path yields at most one message, the most serious
    // first.
    if (std::fabs(a.getMassFlow100() - b.getMassFlow100()) > 0.0001) {
      Report(kReportError, kLevelFirst, title,
             T(L"Die Summen-Massenstr\u00f6me im Vorlauf und R\u00fccklauf sind nicht gleich!"), installation, nullptr,
             nullptr, source);
      result = false;
    } else if (std::fabs(a.getMassFlowGlz() - b.getMassFlowGlz()) > 0.0001) {
      Report(kReportWarning, kLevelFirst, title,
             T(L"Die Spitzen-Massenstr\u00f6me im Vorlauf und R\u00fccklauf sind nicht gleich!"), installation, nullptr,
             nullptr, source);
    } else if (several && source && source->getLeistungsanteil() < 1e-10) {
      Report(kReportWarning, kLevelFirst, title, T(L"Der Anteil des Erzeugers am Gesamtmassenstrom ist 0%"),
             installation, nullptr, nullptr, source);
    }
  }
  if (several) {
    double sum = 0.0;
    for (vxNetBauteil* s : installation->getSources()) sum += s->getLeistungsanteil();
    // Rounding to whole percent absorbs shares that do not add up exactly: three times 0.333 gives
    // 99.9 and counts as 100, while 0.6 + 0.6 gives 120 and the note on oversupply.
    const double percent = std::floor(sum * 100.0 + 0.5);
    vxNetBauteil* first = installation->getSources()[0];
    if (percent < 100.0)
      Report(kReportWarning, kLevelFirst, title, T(L"Der Anteil der Erzeuger ist in Summe kleiner 100%"), installation,
             nullptr, nullptr, first);
    else if (percent > 100.0)
      Report(kReportNote, kLevelFirst, L"\u00dcberversorgung durch Erzeuger",
             T(L"Der Anteil der Erzeuger ist in Summe gr\u00f6\u00dfer 100%. Erzeuger mit \u00fcbersch\u00fcssigem "
               L"Anteil werden als Redundanz angenommen.\nDie Dimensionierung der Rohrleitungen vor dem Erzeuger "
               L"erfolgt aufgrund dieser Annahme."),
             installation, nullptr, nullptr, first);
  }
  return result;
}

// Besides checking, this changes the model: it can set the subtype of the three-way valve and mark
// the path. True also means that the check does not apply.
bool CheckVorrangschaltung(vxNetAnlage* installation) {
  if (!installation) return true;
  bool radiator = false, heater = false;
  for (const vxNetBauteil* c : installation->getConsumers()) {
    radiator = radiator || c->getTypeCode() == HZ_HEIZKOERPER;
    heater = heater || IsWaterHeaterOutlet(c);
  }
  // Priority matters only if radiators and a water heater are both present.
  if (!radiator || !heater) return true;
  vxNetFliessweg* path = nullptr;
  for (vxNetFliessweg* p : installation->getFliesswege()) {
    if (p->getEndBauteile().IsEmpty() || !IsWaterHeaterOutlet(p->getEndBauteile()[0])) continue;
    // Paths to a water heater behind a connection manifold or an enthalpy exchanger are left out.
    // The first remaining path is the one examined, and others are not looked at.
    if (p->findBauteilByType(HZ_ANBINDEVERTEILER) || p->findBauteilByType(HZ_ENTHALPIEUEBERTRAGER)) continue;
    path = p;
    break;
  }
  if (!path) return true;
  const wchar_t* title = L"Unvollst\u00e4ndige Vorrangschaltung erkannt";
  vxNetBauteil* valve = FindLastOfType(path, HZ_DREIWEGEARMATUR);
  vxNetBauteil* tee = FindLastOfType(path, HZ_TSTUECK);
  // A cross tee is considered only if the path has no ordinary tee.
  if (!tee) tee = FindLastOfType(path, HZ_TSTUECKKREUZ);
  if (valve) {
    bool marked = false;
    for (HzBypass* node : path->getBypasses()) {
      // A valve that belongs to the bypass itself does not count for that node; one bypass without
      // the valve is enough to make it the diverting valve.
      if (node->containsBauteil(valve)) continue;
      valve->setSubType(kDivertingValve);
      path->setMarked(true);
      marked = true;
    }
    // A missing pump is an error only if the valve was marked as diverting just above.
    if (path->findBauteilByType(HZ_PUMPE) || !marked) return true;
    Report(kReportError, kLevelFirst, title, T(L"Die Vorrangschaltung ben\u00f6tigt eine Pumpe."), installation, path,
           nullptr, nullptr);
    return false;
  }
  // A tee matters only if no valve was found, since the function has returned by then. Parallel
  // operation is assumed, so this is a warning, yet the result is still false.
  if (tee) {
    const CString text =
        T(L"Es wurde ein Warmwasserbereiter ohne ein Dreiwegeumschaltventil im Vor- oder R\u00fccklauf gefunden.\nEs "
          L"wird angenommen, dass der Verbraucher parallel zu den anderen Verbrauchern betrieben werden soll.") +
        T(L"\nHinweis 1: Wenn keine Vorrangschaltung geplant ist, muss dieser Flie\u00dfweg unter Umst\u00e4nden "
          L"abgeglichen werden.") +
        T(L"\nHinweis 2: Wenn ein Dreiwegeumschaltventil statt eines T-St\u00fcckes verbaut wird, entf\u00e4llt eine "
          L"m\u00f6gliche Meldung \u00fcber fehlende Drosselung.");
    Report(kReportWarning, kLevelFirst, title, text, installation, path, nullptr, path->getEndBauteile()[0]);
    return false;
  }
  return true;
}

void CheckBypassDimensions(vxNetAnlage* installation) {
  if (!installation) return;
  const auto& nodes = installation->getBypasses();
  // Goes from the last bypass to the first, and each node makes its own check and receives the
  // installation for it.
  for (INT_PTR i = nodes.GetSize() - 1; i >= 0; --i) nodes[i]->checkDimensionierung(installation);
}
