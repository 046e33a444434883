// The checks of a flow divider after the sizing: placement, dimensions, ring topology, shut-off
// valves and apparatus in the ring, flushing consumers, ring dimensions, circulation connection,
// opening pressure and the thermostatic circulation valve.
#include <algorithm>
#include <cmath>
#include <set>

#include <corebase/Units.h>
#include <netcommon/UnitSettings.h>
#include <corebase/WaitMessage.h>
#include <netframework/NetApplication.h>
#include <netframework/NetModule.h>
#include <netframework/NumericHelpers.h>
#include <netframework/vxReportUtil.h>
#include <vdiparts/ArmaturContainer.h>

#include "ModuleText.h"
#include "demand/FlushingFlow.h"
#include "netmodel/TwBauteile.h"
#include "netmodel/TwVenturiDuese.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetIterator.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "netmodel/vxZirkAnlage.h"
#include "potablenet/C1988Config.h"
#include "potablenet/NetLookups.h"
#include "TwReportLevels.h"

namespace {

// Holds the untranslated text. Each use passes it through Translate, so the literal doubles as the
// lookup key.
const wchar_t* const kPlacement = L"Unzulässige Bauteilanordnung Venturidüse";
// The limit is inclusive: 15 dividers on a flow path pass and 16 are reported. The report text in
// checkThermostaticCirculationValve spells out the 15 itself, so both have to change together.
constexpr int kMaxDividersBeforeThermostaticValve = 15;

CString DnText(int32_t dn) {
  return vxUnits::base2TargetString(dn, usNormDurchmesser_DN()) + L" " + vxUnits::getUnitLabel(usNormDurchmesser_DN());
}

// Prints whole numbers in the display unit, so two pressures that differ by less than one unit can
// look the same in a report even though the comparison told them apart.
CString PressureText(double pa) {
  CString text;
  text.Format(L"%.f %s", vxUnits::base2TargetVal(pa, usDruckVerlust_Pa()),
              vxUnits::getUnitLabel(usDruckVerlust_Pa()).GetString());
  return text;
}

// Accepts null, so the result of neighbourAt can be passed in directly. An open connection then
// counts as not being a pipe.
bool IsPipe(const vxNetBauteil* c) { return c && c->isRohr(); }

constexpr double kLaminarLimit = 2300.0;

// One consumer drawing alone and the ring section whose Reynolds number it drives.
struct TurbulenceProbe {
  // Not const, because the probe overwrites this consumer's cold flow on every evaluation.
  TwVerbraucher* consumer;
  const vxNetTeilstrecke* section;
};

// 2300 − Re of the section while the consumer alone draws `flow` (m³/s) of cold water: positive
// while laminar, the side the bisection keeps at its lower bound.
double RingTurbulenceFunction(void* context, double flow, void*) {
  // The signature is the callback form BisectRoot takes, so the probe travels through the untyped
  // context pointer. It must point to a TurbulenceProbe that outlives the search.
  auto* probe = static_cast<TurbulenceProbe*>(context);
  probe->consumer->durchflussKalt = static_cast<float>(flow);
  // The section's value is a result of this calculation, so the flow has to be set before it and
  // the value read after it. Passing only the one consumer keeps the other consumers from
  // contributing to the flow.
  CalculateSpuelstroemung(0, {probe->consumer});
  return kLaminarLimit - probe->section->getHygieneValue();
}

// The withdrawal (m³/s) between I and 100·I at which the section turns turbulent; 0 when it stays
// laminar or is turbulent from I on. The consumer's entered flow is put back.
double TurbulentWithdrawal(TwVerbraucher& consumer, const vxNetTeilstrecke& section, double flow) {
  const float entered = consumer.durchflussKalt;
  TurbulenceProbe probe{&consumer, &section};
  double root = 0.0;
  // A flow of zero would collapse the interval to 0..0, so the search is skipped and the result
  // stays 0.
  if (flow > 0.0) {
    double lower = flow, upper = 100.0 * flow;
    const double atLower = RingTurbulenceFunction(&probe, lower, nullptr);
    const double atUpper = RingTurbulenceFunction(&probe, upper, nullptr);
    if (atLower > 0.0 && atUpper <= 0.0 && BisectRoot(&probe, lower, upper, RingTurbulenceFunction, nullptr, 1e-8))
      root = 0.5 * (lower + upper);
  }
  // Every evaluation has overwritten the flow, so it is restored on the single path out of the
  // function. The calculation after it brings the section values back in line with the restored
  // flow, again for this consumer alone.
  consumer.durchflussKalt = entered;
  CalculateSpuelstroemung(0, {&consumer});
  return root;
}

}  // namespace

// Looks the ring up afresh on each call. Null means that no ring was found: checkRingTopology
// turns that into an error, while the checks that walk along the ring return silently.
vxNetFliessweg* TwVenturiDuese::ringFliessweg() const { return FindFliesswegByVenturiDuese(nullptr, this); }

// Runs separately from runChecks. The tests do not exclude one another by returning early, so one
// divider can collect several reports in a single pass.
void TwVenturiDuese::checkPlacement() {
  // These defaults are the connection numbers used if getConnectionOrder leaves them alone. Unlike
  // the ring checks, this method goes on after a failed ordering and still compares the inlet and
  // outlet sections.
  int inlet = 0, outlet = 1, ringA = 3, ringB = 2;
  const bool ordered = getConnectionOrder(inlet, outlet, ringA, ringB);
  if (!ordered && !IsRevitHost())
    report(kReportError, kLevelFifth, Translate(kPlacement),
           Translate(L"Das Bauteil ist nicht in Fließrichtung angeschlossen.") +
               Translate(L"\nAbhilfe 1: Bauteil in Strömungsrichtung einzeichnen."),
           false);
  const vxNetTeilstrecke* in = sectionAt(inlet);
  const vxNetTeilstrecke* out = sectionAt(outlet);
  const int32_t dIn = in ? in->getDimension().DN : 0;
  const int32_t dOut = out ? out->getDimension().DN : 0;
  // A nominal width of 0 stands for a missing or unsized section and suppresses the comparison, so
  // that an unfinished network does not produce false size reports.
  if (in && out && dIn > 0 && dOut > 0 && tecArmatur.getCount() > 0 && !isBauart(0) && !isBauart(2) && !isBauart(4)) {
    // The first and last entries serve as the smallest and largest available width, which relies
    // on the list being sorted by width. With entries from 20 to 50, an inlet of 15 gives the
    // error and an outlet of 65 the warning; both can occur together.
    const int32_t d1 = tecArmatur.getAt(0)->m_nDN;
    const int32_t d2 = tecArmatur.getAt(tecArmatur.getCount() - 1)->m_nDN;
    CString text;
    if (dIn < d1 || dOut < d1) {
      text.Format(Translate(L"Der Einsatz dieses Bauteils ist nur in Verteilungsleitungen ab %s möglich."),
                  DnText(d1).GetString());
      report(kReportError, kLevelFifth, Translate(L"Zu geringe Anschlussidmension"), text, true);
    }
    if (d2 < dIn || d2 < dOut) {
      text.Format(Translate(L"Der Einsatz des Bauteils wird nur in Verteilungsleitungen bis %s empfohlen."),
                  DnText(d2).GetString());
      report(kReportWarning, kLevelSecond, Translate(L"Überschreitung empfohlener Anschlussdimensionen"), text, true);
    }
  }
  // A divider that matches here also reaches the isBauart(0) branch below, so it receives both
  // warnings.
  if (isMode(-1) && isBauart(0))
    report(kReportWarning, kLevelFirst, Translate(L"Unpassende Bauteilauswahl"),
           Translate(L"Zur Vorauswahl konnte kein passendes Herstellerbauteil ausgewählt werden.") + L"\n" +
               Translate(L"Abhilfe 1: Ändern Sie die Nennweite im Durchgang.") + L"\n" +
               Translate(L"Abhilfe 2: Installieren Sie die neuesten Herstellerdaten."),
           false);
  // The load attempt is itself the test. It stands last in the condition so that it is made only
  // for this kind of divider and only once an article is set.
  if (isBauart(1) && article != 0 && !loadDataRows(article, getMmdFileName())) {
    CString text;
    text.Format(Translate(L"Der Einsatz der Einpressdüse ist in dem gewählten Rohrsystem (%s) nicht möglich."),
                getArticleCode().GetString());
    report(kReportError, kLevelSixth, Translate(L"Unpassendes Rohrsystem"), text, false);
  } else if (isBauart(0)) {
    report(kReportWarning, kLevelFirst, Translate(L"Hinweis neutrale Strömungsteiler"),
           Translate(L"Beim Einsatz eines neutralen Strömungsteilers ist beim Hersteller der\nWiderstandsbeiwert zu "
                     L"erfragen und am Bauteil einzutragen."),
           false);
  }
  // Having circulation results is what marks the divider as part of the circulation network.
  // Dividers with curve data are exempt from this test.
  if (getZirkErgebnis() && !hasCurveData()) {
    const bool kind2 = isBauart(2);
    // The variant counts as dynamic when its opening pressure is above zero; the tiny threshold
    // absorbs rounding. Only the first entry of the list is consulted, and the count is tested
    // first because the list may be empty.
    const bool dynamic = kind2 && tecArmatur.getCount() > 0 && tecArmatur.getAt(0)->m_dDpMin > 1e-10;
    if (!dynamic) {
      CString text = Translate(L"Der Einsatz dieses Bauteils innerhalb des Zirkulationsnetzes ist nicht zulässig.") +
                     L"\n" + Translate(L"Die hygienischen Mindesttemperaturen können nicht sichergestellt werden.");
      if (kind2) text += L"\n" + Translate(L"Abhilfe: Es ist ein dynamischer Strömungsteiler zu verwenden.");
      report(kReportError, kLevelFirst, Translate(kPlacement), text, false);
    }
  }
  // This is the section the divider itself belongs to, not the ring it feeds. Both tests on it are
  // skipped when there is none.
  const vxNetTeilstrecke* own = getTeilstrecke();
  if (own && own->getRingFlag() > 0)
    report(kReportError, kLevelSecond, Translate(kPlacement),
           Translate(L"Der Einsatz des Bauteils innerhalb einer Ringleitung ist nicht zulässig."), false);
  if (own && own->getDimension().hasInliner())
    report(kReportError, kLevelThird, Translate(kPlacement),
           Translate(L"Der Einsatz des Bauteils innerhalb des Inliner-Systems ist nicht zulässig."), false);
  VenturiArm row;
  // findDataRow fills the row, so its contents may be used only after it has returned true.
  if (isBauart(4) && findDataRow(row)) {
    const vxNetTeilstrecke* s2 = sectionAt(2);
    const vxNetTeilstrecke* s3 = sectionAt(3);
    // A missing section gets width 0, which cannot exceed the branch width and therefore raises no
    // report. With branches of 25 and sections of 20 and 32, the second comparison (25 < 32)
    // triggers the error, and the text names 32 as the larger section.
    const int32_t d2 = s2 ? s2->getDimension().DN : 0;
    const int32_t d3 = s3 ? s3->getDimension().DN : 0;
    if (row.dn[VenturiArm::kRingA] < d2 || row.dn[VenturiArm::kRingB] < d3) {
      CString text;
      text.Format(Translate(L"Die Nennweite des Strömungsteiler-Abzweigs (%s) passt nicht zur "
                            L"Teilstrecken-Nennweite %s."),
                  DnText(row.dn[VenturiArm::kRingB]).GetString(), DnText(std::max(d2, d3)).GetString());
      text += Translate(L"\n Abhilfe 1. Ggf. festgesetzte Teilstrecken-Nennweite lösen.") +
              Translate(L"\n Abhilfe 2. Nennweite der Durchgangs-Teilstrecke erhöhen.");
      report(kReportError, kLevelFifth, Translate(L"Unzulässige Anschlussdimension"), text, false);
    }
  }
}

// A nonzero flag limits the run to the topology check, which then applies to every kind of
// divider. With zero, only isBauart(2) dividers are examined. The checks return nothing; their
// outcome is the reports they write.
void TwVenturiDuese::runChecks(int flag) {
  if (flag != 0) {
    checkRingTopology(true);
    return;
  }
  if (!isBauart(2)) return;
  checkRingShutOffValves();
  checkRingApparatus();
  checkFlushingConsumer();
  checkRingTurbulence();
  checkRingDimension();
  checkRingTopology(true);
  checkCirculationConnection();
  checkThermostaticCirculationValve();
}

// The parameter selects the wording when no ring is found. It also enables the search for surplus
// rings, which is left out when the component is not treated as the origin of the ring.
void TwVenturiDuese::checkRingTopology(bool isDividerRing) {
  const C1988Config* settings = GetModuleSettings();
  // Below this network state the method stays silent, so that a missing ring is not reported.
  if (!settings || settings->networkState < 1) return;
  if (!ringFliessweg()) {
    if (isDividerRing)
      report(kReportError, kLevelThird, Translate(L"Fehlerhafte Ringleitungskonstruktion"),
             Translate(L"Es wurde keine Verbindung zwischen Abgang und Zugang des Strömungsteilerringes erkannt. Bitte "
                       L"prüfen Sie die Ringleitung auf unverbundene Rohrleitungen oder Fehlstellen."),
             true);
    else
      report(kReportError, kLevelThird, Translate(L"Fehlerhafte Bauteilanordnung"),
             Translate(L"Das Bauteil ist nicht in einer Ringleitung eingebunden.\n Abhilfe: Konstruktion der "
                       L"gedachten Ringleitung prüfen."),
             true);
    return;
  }
  int inlet = 0, outlet = 1, ringA = 3, ringB = 2;
  vxNetContainer* net = GetNetContainer();
  // The connection numbers are not used here; the call only makes sure that the divider is
  // connected in order. Exactly one ring is the normal case, so the error starts at two.
  if (isDividerRing && getConnectionOrder(inlet, outlet, ringA, ringB) && net &&
      CountDuesenRinge(net->getCurrentAnlage(), this) > 1)
    report(kReportError, kLevelThird, Translate(L"Fehlerhafte Ringleitungsanordnung"),
           Translate(L"Es wurden mehrere Ringe zwischen Abgang und Zugang des Strömungsteilers erkannt. Bitte prüfen "
                     L"Sie die Leitungsführung des Ringes und kontrollieren Sie ihn auf unzulässige Verbindungen. Der "
                     L"Ring darf keine zusätzliche Verbindung zum versorgenden Netz haben."),
           true);
}

void TwVenturiDuese::checkRingShutOffValves() {
  int inlet = 0, outlet = 1, ringA = 3, ringB = 2;
  if (!isBauart(2) || !getConnectionOrder(inlet, outlet, ringA, ringB)) return;
  int count = 0;
  // Counts sides, not valves: two valves next to ringA and none next to ringB give 1 and still
  // lead to the note. Only the section directly at each connection is searched, so a valve in a
  // later section of the ring does not count.
  for (int c : {ringA, ringB}) {
    vxNetBauteil* neighbour = neighbourAt(c);
    // A neighbour that is not a pipe yields no section, so its side counts as having no valve.
    const vxNetTeilstrecke* s = IsPipe(neighbour) ? neighbour->getTeilstrecke() : nullptr;
    if (s && s->findBauteilByType(BT_ABSPERRVENTIL)) ++count;
  }
  if (count < 2)
    report(kReportNote, kTwLevelMissingData, Translate(L"Fehlende Absperrarmaturen am Strömungsteiler"),
           Translate(L"Für Wartungszwecke wird empfohlen in die Ringleitungen zwei Absperrventile einzubauen. Um die "
                     L"Funktion des Strömungsteilers sicherzustellen, sollten die Absperrventile geringe "
                     L"Strömungswiderstände besitzen."),
           false);
}

void TwVenturiDuese::checkRingApparatus() {
  int inlet = 0, outlet = 1, ringA = 3, ringB = 2;
  if (!isBauart(2) || !getConnectionOrder(inlet, outlet, ringA, ringB)) return;
  vxNetAnschluss *a = nullptr, *b = nullptr;
  if (!getAnschluss(ringA, a) || !getAnschluss(ringB, b) || !a || !b) return;
  // One pipe is enough to continue. The check gives up only if neither ring connection leads into
  // a pipe.
  if (!IsPipe(neighbourAt(ringA)) && !IsPipe(neighbourAt(ringB))) return;
  vxNetFliessweg* ring = ringFliessweg();
  if (!ring) return;
  static const int32_t kApparatus[] = {BT_ZAEHLER,         BT_FILTER,        BT_PUMPE,
                                       BT_WASSERERWAERMER, BT_WASSERKUEHLER, BT_ENTHAERTUNG};
  // Each later match replaces the earlier one, so the ring gets a single report naming the last
  // apparatus found. With a filter in the first section and a pump in the third, the pump is
  // named. Within one section the order of kApparatus decides.
  vxNetBauteil* found = nullptr;
  for (INT_PTR s = 0; s < ring->getTeilstreckenCount(); ++s) {
    const vxNetTeilstrecke* section = ring->getTeilstreckeAt(s);
    for (int32_t type : kApparatus)
      if (vxNetBauteil* c = section ? section->findBauteilByType(type) : nullptr) found = c;
  }
  if (!found) return;
  vxNetContainer* net = GetNetContainer();
  vxReportUtil* reports = net ? GetCurrentNetReports() : nullptr;
  if (!reports) return;
  const vxNetTeilstrecke* atRing = sectionAt(ringA);
  vxNetFliessweg* path = atRing ? atRing->getFliesswegAt(0) : nullptr;
  ReportTo(reports, kReportError, kLevelFirst, Translate(L"Unzulässiges Bauteil in Ringleitung"),
           Translate(L"Der Apparat in der Ringleitung wird nicht unterstützt. Bitte entfernen Sie den "
                     L"Apparat aus der Ringleitung."),
           {.installation = net->getCurrentAnlage(), .flowPath = path, .component = found}, true);
}

// There are three outcomes. A pipe at the outlet with flushing consumers assigned is accepted
// silently; a pipe whose flow path ends in a consumer gives a warning to check that consumer;
// everything else is the error at the end, including an outlet without a pipe even if flushing
// consumers are assigned.
void TwVenturiDuese::checkFlushingConsumer() {
  int inlet = 0, outlet = 1, ringA = 3, ringB = 2;
  if (!isBauart(2) || !getConnectionOrder(inlet, outlet, ringA, ringB)) return;
  vxNetContainer* net = GetNetContainer();
  vxReportUtil* reports = net ? GetCurrentNetReports() : nullptr;
  if (!reports) return;
  // Infinite coordinates stand for the absence of a position, since these reports name no
  // component to point at.
  const vxBasePoint3d none(HUGE_VAL, HUGE_VAL, HUGE_VAL);
  vxNetBauteil* neighbour = neighbourAt(outlet);
  if (IsPipe(neighbour)) {
    if (!flushingConsumers.empty()) return;
    const vxNetTeilstrecke* s = neighbour->getTeilstrecke();
    const vxNetFliessweg* path = s ? s->getFliesswegAt(0) : nullptr;
    // Only the first flow path of the section is examined. The cast gives null both for a missing
    // end component and for one that is not a consumer, and either case falls through to the
    // error.
    if (path && dynamic_cast<TwVerbraucher*>(path->getEndBauteil())) {
      ReportTo(reports, kReportWarning, kLevelFirst, Translate(L"Relevante Spüleinrichtung prüfen"),
               Translate(L"Nach der Ringleitung mit Strömungsteiler ist ein Verbraucher vorhanden. Prüfen "
                         L"Sie ob dieser Verbraucher spülrelevant ist und ob bei Zapfung eine ausreichende "
                         L"Durchströmung der Ringleitung gewährleistet werden könnte."),
               {.installation = net->getCurrentAnlage(), .point = none}, true);
      return;
    }
  }
  ReportTo(reports, kReportError, kLevelFirst, Translate(L"Fehlende relevante Spüleinrichtung"),
           Translate(L"Um die Funktion des Strömungsteilers zu gewährleisten, ist eine "
                     L"Zwangsdurchströmung notwendig. Bitte ergänzen Sie den Fließweg durch spülrelevante "
                     L"Verbraucher oder Spültechnik."),
           {.installation = net->getCurrentAnlage(), .point = none}, true);
}

// Looks for the first ring section that stays laminar and works out how much a flushing consumer
// must draw to make it turbulent. That demand u is compared with the flow v after the outlet. The
// search calls TurbulentWithdrawal, which recalculates the section values, so they change while
// the loop runs.
void TwVenturiDuese::checkRingTurbulence() {
  const C1988Config* settings = GetModuleSettings();
  int inlet = 0, outlet = 1, ringA = 3, ringB = 2;
  if (!settings || settings->sizeRingLines == 0 || !getConnectionOrder(inlet, outlet, ringA, ringB)) return;
  vxNetFliessweg* ring = ringFliessweg();
  if (!ring) return;
  // Must come before the loop, because the section values read there are the result of this
  // calculation with all flushing consumers.
  CalculateSpuelstroemung(0, flushingConsumers);
  vxNetContainer* net = GetNetContainer();
  vxNetAnlage* installation = net ? net->getCurrentAnlage() : nullptr;
  CWaitMessage* wait = GetWaitMessage();
  if (wait)
    wait->Show((installation ? installation->getDisplayName() : CString()) + L"\n" +
                   Translate(L"Überprüfung der Strömungsteilerfunktionalität..."),
               0);
  // Brings the progress display to 100 percent. Every exit from here on has to go through it, or
  // the display would stay at an intermediate value.
  const auto finish = [wait] {
    if (wait) wait->SetProzent(100);
  };
  const INT_PTR n = ring->getTeilstreckenCount();
  for (INT_PTR i = 0; i < n; ++i) {
    // Multiplying before the integer division keeps the steps: four sections give 25, 50, 75 and
    // 100. The loop body is not entered for n = 0, so the division is always defined.
    if (wait) wait->SetProzent(static_cast<int>((i + 1) * 100 / n));
    const vxNetTeilstrecke* section = ring->getTeilstreckeAt(i);
    // A value of 0 means the section has no flow to judge, so only values above 0 and up to 2300
    // count as laminar.
    if (!section || !(section->getHygieneValue() > 0.0 && section->getHygieneValue() <= kLaminarLimit)) continue;
    bool reported = false;
    for (vxNetBauteil* c : flushingConsumers) {
      auto* consumer = dynamic_cast<TwVerbraucher*>(c);
      if (!consumer) continue;
      const double u = TurbulentWithdrawal(*consumer, *section, consumer->getDurchflussKalt());
      vxNetAnschluss* record = nullptr;
      // Without a usable outlet connection no section can be compared, so the whole check ends
      // rather than just this consumer.
      if (!getAnschluss(outlet, record) || !record) return finish();
      // Stays 0, which skips the consumer below, if the section's latest value has reached the
      // limit or no pipe is connected at the outlet.
      double v = 0.0;
      if (section->getHygieneValue() < kLaminarLimit) {
        vxNetBauteil* neighbour = neighbourAt(outlet);
        if (IsPipe(neighbour)) {
          const vxNetTeilstrecke* downstream = neighbour->getTeilstrecke();
          if (!downstream) return finish();
          // The sign of the flow is dropped, since only its amount is compared with the needed
          // withdrawal.
          v = std::fabs(downstream->getDruckverlust().flow);
        }
      }
      if (!(u > 0.0 && v > 0.0)) continue;
      CString text;
      ReportKind kind = kReportError;
      ReportLevel level = kLevelFifth;
      // Even the full downstream flow is too small to make the section turbulent, hence an error
      // instead of a note or warning.
      if (u > v) {
        text.Format(Translate(L"Der Ring wird nicht durch den nachgeschalteten spülrelevanten Verbraucher turbulent "
                              L"durchströmt (eine Turbulenz wird ab einer nachgeschalteten Entnahme von %s %s "
                              L"erreicht)."),
                    vxUnits::base2TargetString(u * 1000.0, usVolumenStrom_ls()).GetString(),
                    vxUnits::getUnitLabel(usVolumenStrom_ls()).GetString());
      } else {
        // The share is rounded before it is classified, so the printed percentage and the severity
        // agree. With v = 0.4 l/s, u = 0.3015 l/s gives 75.4, rounded to 75, and a note; u = 0.304
        // l/s gives 76 and a warning. The conversion to l/s for the text is the factor 1000.
        const double x = RoundToDecimals(u / v * 100.0, 0);
        kind = x <= 75.0 ? kReportNote : kReportWarning;
        level = kTwLevelMissingData;
        text.Format(Translate(x <= 75.0 ? L"Der Ring wird nicht durch den nachgeschalteten spülrelevanten "
                                          L"Verbraucher turbulent durchströmt (eine Turbulenz wird ab einer "
                                          L"nachgeschalteten Entnahme von %s %s bzw. %.f %% des "
                                          L"Spitzendurchflusses erreicht)."
                                        : L"Der Ring wird nicht durch den nachgeschalteten spülrelevanten "
                                          L"Verbraucher turbulent durchströmt (eine Turbulenz ergibt sich ab einer "
                                          L"nachgeschalteten Entnahme von %s %s bzw. %.f %% des "
                                          L"Spitzendurchflusses)."),
                    vxUnits::base2TargetString(u * 1000.0, usVolumenStrom_ls()).GetString(),
                    vxUnits::getUnitLabel(usVolumenStrom_ls()).GetString(), x);
      }
      if (vxReportUtil* reports = net ? GetCurrentNetReports() : nullptr)
        ReportTo(reports, kind, level, Translate(L"Ring wird nicht turbulent durchströmt"), text,
                 {.installation = installation, .flowPath = ring, .component = this}, true);
      reported = true;
    }
    // Tested only after the consumer loop, so each flushing consumer can be reported for this
    // section, but later sections of the ring are not examined any more.
    if (reported) return finish();
  }
  finish();
}

// Compares only the neighbours at the two ring connections. A change of width further along the
// ring is not noticed here.
void TwVenturiDuese::checkRingDimension() {
  int inlet = 0, outlet = 1, ringA = 3, ringB = 2;
  if (!isBauart(2) || !getConnectionOrder(inlet, outlet, ringA, ringB)) return;
  vxNetAnschluss *a = nullptr, *b = nullptr;
  if (!getAnschluss(ringA, a) || !getAnschluss(ringB, b) || !a || !b) return;
  vxNetBauteil* pa = neighbourAt(ringA);
  vxNetBauteil* pb = neighbourAt(ringB);
  // Stops only if both sides lack a pipe. If just one is a pipe, the dimension of the other
  // component is compared as well, which is why both pointers are tested before use.
  if (!IsPipe(pa) && !IsPipe(pb)) return;
  if (!pa || !pb || pa->getDimension().DN == pb->getDimension().DN) return;
  vxNetContainer* net = GetNetContainer();
  vxReportUtil* reports = net ? GetCurrentNetReports() : nullptr;
  if (!reports) return;
  const vxNetTeilstrecke* s = pa->getTeilstrecke();
  ReportTo(reports, kReportError, kLevelFirst, Translate(L"Ringleitung muss einheitlich dimensioniert werden"),
           Translate(L"Gemäß DIN 1988 – 300 5.7 wird empfohlen für eine gleichmäßige hygienische "
                     L"Durchströmung der Ringleitung eine Ringnennweite zu wählen."),
           {.installation = net->getCurrentAnlage(), .flowPath = s ? s->getFliesswegAt(0) : nullptr}, true);
}

void TwVenturiDuese::checkCirculationConnection() {
  int inlet = 0, outlet = 1, ringA = 3, ringB = 2;
  if (!getConnectionOrder(inlet, outlet, ringA, ringB)) return;
  // A missing neighbour or one that is not a pipe does not count as cold, so the circulation
  // checks are skipped only when both ring sides are demonstrably pipes without warm water.
  const auto coldPipe = [](const vxNetBauteil* c) { return IsPipe(c) && c->getMedium() != MEDIUM_WARM; };
  if (coldPipe(neighbourAt(ringA)) && coldPipe(neighbourAt(ringB))) return;
  checkOpeningPressureCirculation();
  checkOpeningPressureRing();
  // The report on a divider without circulation needs the network's circulation records.
  vxNetContainer* net = GetNetContainer();
  if (!getZirkErgebnis() && net && net->getZirkAnlagen().GetSize() > 0)
    report(kReportError, kLevelThird, Translate(L"Fehlerhafte Bauteilanordnung"),
           Translate(L"Strömungsteiler in nicht zirkulierender PWH-Teilstrecke. Teilstrecke muss an Zirkulation "
                     L"angebunden werden."),
           true);
}

// Compares the opening pressure with the loss in circulation operation and reports when the loss
// stays below it. It is the counterpart to checkOpeningPressureRing, which reports when the ring's
// loss is above it.
void TwVenturiDuese::checkOpeningPressureCirculation() {
  const CArmatur* variant = getTecVariant();
  const CZirkErgebnis* results = getZirkErgebnis();
  if (!isBauart(2) || !variant || !results || TwArmaturContainer::instance().getArmatur(armatur)) return;
  // The factor brings the variant's value to the unit of the calculated losses, so a stored 30 is
  // compared as 3000. checkOpeningPressureRing must use the same scaling.
  const double dpOpen = 100.0 * variant->m_dDpMin;
  const double loss = results->normal.totalLoss;
  // Equal values are accepted. With an opening pressure of 3000, a loss of 2500 is reported and a
  // loss of 3000 is not.
  if (!(dpOpen > loss)) return;
  vxNetContainer* net = GetNetContainer();
  vxReportUtil* reports = net ? GetCurrentNetReports() : nullptr;
  if (!reports) return;
  CString text;
  text.Format(Translate(L"Die Druckverluste in der Zirkulation (%s) unterschreiten den Öffnungsdruck (%s) des "
                        L"dynamischen Strömungsteilers.\nIm Zirkulationsbetrieb kommt es daher zu Überströmungen über "
                        L"den Strömungsteiler.\nDie planmäßige Einhaltung der hygienischen Mindesttemperaturen in der "
                        L"Ringleitung können nicht sichergestellt werden.\nAbhilfe: Die Druckverluste in der "
                        L"Zirkulation senken."),
              PressureText(loss).GetString(), PressureText(dpOpen).GetString());
  ReportTo(reports, kReportError, kLevelFourth, Translate(L"Unterschreitung des Öffnungsdrucks"), text,
           {.installation = net->getCurrentZirkAnlage(), .flowPath = ringFliessweg(), .component = this}, true);
}

void TwVenturiDuese::checkOpeningPressureRing() {
  const CArmatur* variant = getTecVariant();
  vxNetFliessweg* ring = ringFliessweg();
  // Also ends without a report if the container finds an entry for this armatur, just as in the
  // circulation check.
  if (!isBauart(2) || !variant || !ring || TwArmaturContainer::instance().getArmatur(armatur)) return;
  const double dpOpen = 100.0 * variant->m_dDpMin;
  // Each section of the ring once, however often the network lists the ring.
  double sum = 0.0;
  for (INT_PTR s = 0; s < ring->getTeilstreckenCount(); ++s)
    if (vxNetTeilstrecke* section = ring->getTeilstreckeAt(s))
      sum += section->getDruckverlust().getGesamtDruckverlust();
  // The ring may use up the opening pressure exactly; only a larger sum is reported. Sections
  // adding up to 3200 against 3000 lead to the error.
  if (!(dpOpen < sum)) return;
  vxNetContainer* net = GetNetContainer();
  vxReportUtil* reports = net ? GetCurrentNetReports() : nullptr;
  if (!reports) return;
  CString text;
  text.Format(Translate(L"Die Druckverluste in der Ringleitung (%s) übersteigen den Öffnungsdruck (%s) dieses "
                        L"dynamischen Strömungsteilers.\nDie planmäßige Einhaltung der hygienischen "
                        L"Mindesttemperaturen in der Ringleitung können nicht sichergestellt werden.\nAbhilfe: Die "
                        L"Druckverluste in der Ringleitung senken."),
              PressureText(sum).GetString(), PressureText(dpOpen).GetString());
  ReportTo(reports, kReportError, kLevelFourth, Translate(L"Überschreitung des Öffnungsdrucks"), text,
           {.flowPath = ring}, true);
}

// Finds dividers through the connections of the components on the path, so a divider counts even
// if it is not itself listed in one of the sections. A null path gives 0.
int TwVenturiDuese::countDividersOnFlowPath(const vxNetFliessweg* path) {
  if (!path) return 0;
  // A divider usually touches more than one component of the path, for instance the pipes before
  // and after it. The set makes it count once.
  std::set<const vxNetBauteil*> seen;
  for (INT_PTR s = 0; s < path->getTeilstreckenCount(); ++s) {
    const vxNetTeilstrecke* section = path->getTeilstreckeAt(s);
    for (INT_PTR i = 0; section && i < section->getBauteilCount(); ++i) {
      const vxNetBauteil* c = section->getBauteilAt(i);
      // For a null component k starts at −1 and the loop does not run. Otherwise the connections
      // are searched from the highest number down, and the first divider found ends the search, so
      // one component contributes at most one.
      for (int k = c ? c->getAnschlussCount() - 1 : -1; k >= 0; --k) {
        vxNetBauteil* neighbour = nullptr;
        if (c->getConnectedBauteil(k, neighbour) && neighbour && neighbour->getTypeCode() == BT_VENTURIDUESE) {
          seen.insert(neighbour);
          break;
        }
      }
    }
  }
  return static_cast<int>(seen.size());
}

void TwVenturiDuese::checkThermostaticCirculationValve() {
  int inlet = 0, outlet = 1, ringA = 3, ringB = 2;
  vxNetContainer* net = GetNetContainer();
  vxZirkAnlage* circulation = net ? net->getCurrentZirkAnlage() : nullptr;
  if (!circulation || !getConnectionOrder(inlet, outlet, ringA, ringB)) return;
  // The longest chain on a single flow path is decisive, not the total: two paths with 10 dividers
  // each give 10 and pass.
  int largest = 0;
  vxNetFliesswegArray& paths = circulation->getFliesswege();
  for (INT_PTR i = 0; i < paths.GetSize(); ++i) largest = std::max(largest, countDividersOnFlowPath(paths[i]));
  if (largest <= kMaxDividersBeforeThermostaticValve) return;
  vxReportUtil* reports = GetCurrentNetReports();
  if (!reports) return;
  vxNetBauteilArray& components = circulation->getBauteile();
  // Once the limit is exceeded, each thermostatic valve of the circulation gets its own report,
  // whether or not it lies on the path with the most dividers. Components of other types give null
  // in the cast and are passed over.
  for (INT_PTR i = 0; i < components.GetSize(); ++i) {
    auto* valve = dynamic_cast<TwStrangventil*>(components[i]);
    if (!valve || !valve->isThermostatisch()) continue;
    ReportTo(reports, kReportError, kLevelThird, Translate(L"Fehlerhafte Bauteilanordnung"),
             Translate(L"Vor dem thermostatische Zirkulationsregulierventil sind mehr als 15 Strömungsteiler "
                       L"angeschlossen. Eine korrekte Funktion des Zirkulationsventils kann nicht "
                       L"gewährleistet werden. Tauschen Sie das thermostatische Zirkulationsregulierventil "
                       L"gegen ein statisches Regulierventil aus."),
             {.installation = net->getCurrentAnlage(), .component = valve}, true);
  }
}
