// The checks of every section after sizing: capacity, velocity and slope of the sections that run
// with a slope, the application limits of single and collective connection pipes, rain-water
// connection pipes against their drain, rain-water stacks, building types, mixed water on a
// single connection pipe and the velocity of pressure lines; one pass over an installation.
#include <algorithm>
#include <cfloat>
#include <cmath>

#include <netframework/NumericHelpers.h>
#include <netframework/vxNetAnschluss.h>

#include "DesignCommon.h"
#include "drainnet/AwPumpDesign.h"
#include "drainnet/AwVocabulary.h"
#include "drainnet/GravityChecks.h"
#include "drainnet/GravityDesign.h"
#include "drainnet/TypeCodes.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "drainnet/AwReportLevels.h"

using namespace awdesign;

namespace {

// Judges sized sections against their limits and turns violations into report entries without
// changing a size or slope. CheckSections hands the sections to CheckSection, which sends pressure
// lines one way and the others by line type and medium class; several of those branches end in
// CheckSammelleitung. The three helpers for capacity, velocity and slope append to one shared text
// and return true when nothing was found, so that a section gets one combined entry. Flow,
// velocity and filling degree are read from the section's stored results, so sizing has to be
// finished first.
double R(double x, int n) { return RoundToDecimals(x, n); }

// The reference of the standard on a line of its own; none under SP 30.13330.
CString Reference(const wchar_t* en, const wchar_t* din, const wchar_t* oenorm) {
  // The line break is part of the result, so callers append it unconditionally and an empty
  // reference leaves no blank line behind.
  switch (Standard()) {
    case kAwEn12056: return Text(en) + L"\n";
    case kAwDin1986: return Text(din) + L"\n";
    case kAwOenorm: return Text(oenorm) + L"\n";
    default: return CString();
  }
}

// An edited slope of zero means that the slope is left to the sizing.
bool SlopeEdited(const vxNetTeilstrecke* s) { return EditedSlope(s) > 0.0; }
bool IgnoreDrawn() { return Config().gefIgnor != 0; }
// Foul and rain water together, in l/s.
double DesignFlow(const vxNetTeilstrecke* s) { return s->getTsDaten().qCombined; }

// "Mit dem … Gefälle von … und einer (festen) Nennweite von DN…" with one or two decimals.
CString SlopePhrase(const vxNetTeilstrecke* s, bool twoDecimals) {
  // In these patterns the number before the exclamation mark is the position of the argument and
  // the rest its print format. The phrase has no full stop because the callers continue the
  // sentence with "ergibt sich". Slopes are stored as a ratio, so 0.015 is printed as 1.5 cm/m.
  const bool fixed = s->hasFixedNennweite();
  const bool edited = SlopeEdited(s);
  CString pattern = edited ? L"Mit dem eingestellten Gefälle von " : L"Mit dem ermittelten Gefälle von ";
  pattern += twoDecimals ? L"1!%.2fcm/m" : L"1!%.1fcm/m";
  pattern += fixed ? L" und einer festen Nennweite von DN2!%d" : L" und einer Nennweite von DN2!%d";
  return Text(pattern.GetString(), {s->getGefaelle() * 100.0, s->getNennweite()});
}

const wchar_t* kIgnoreDrawn =
    L"Aktivieren Sie in der Konfiguration das Kontrollfeld \"Gezeichnete Gefälle ignorieren\".";

CString Remedy(int number, const wchar_t* text) {
  // Number 0 stands for a single remedy and prints no number.
  CString line = number > 0 ? Text(L"Abhilfe 1!%d: ", {number}) : Text(L"Abhilfe: ");
  return line + Text(text) + L"\n";
}

}  // namespace

bool CheckDurchflusskapazitaet(CString& text, double capacity, vxNetTeilstrecke* s) {
  // The capacity arrives in m³/s and the flow in l/s. Both are rounded to six decimals so that
  // calculation noise at the limit is no violation: a flow of 2.0000004 l/s against 0.002 m³/s
  // compares as 2.0 to 2.0 and passes.
  const double q = R(DesignFlow(s), 6);
  const double c = R(capacity * 1000.0, 6);
  if (q <= c) return true;
  text += Text(L"Gegebener Durchfluss 1!%.2fl/s bei diesen Abmessungen nicht möglich.", {DesignFlow(s)}) + L"\n";
  text += SlopePhrase(s, false) + L"\n";
  text += Text(L"ergibt sich ein maximaler Durchfluss von 1!%.2fl/s.", {capacity * 1000.0}) + L"\n\n";
  text += Remedy(1, L"Prüfen Sie die Einstellungsgrenzen der Nennweite dieser Teilstrecke.");
  text += Remedy(2, L"Prüfen Sie, ob das Rohrmaterial größere Dimensionen zulässt und ob diese deaktiviert sind.");
  // An edited slope can be raised or released on the section itself; a free one depends on the
  // configured minimum. The advice to ignore drawn slopes is added only while drawn slopes still
  // count.
  if (SlopeEdited(s)) {
    text += Remedy(3,
                   L"Erhöhen Sie das Gefälle oder erlauben ggf. die freie Dimensionierung des Gefälles dieser "
                   L"Teilstrecke.");
  } else {
    text += Remedy(3,
                   L"Erhöhen Sie ggf. in der Konfiguration das Mindestgefälle oder erhöhen Sie das Gefälle dieser "
                   L"Teilstrecke.");
    if (!IgnoreDrawn()) text += Remedy(4, kIgnoreDrawn);
  }
  return false;
}

bool CheckFliessgeschwindigkeit(CString& text, double vmin, double vmax, vxNetTeilstrecke* s) {
  // The velocity is rounded to two decimals but the limits are not. With a minimum of 0.5 m/s,
  // 0.496 becomes 0.50 and passes, while 0.494 becomes 0.49 and is reported.
  const double v = R(s->getTsDaten().velocity, 2);
  const bool edited = SlopeEdited(s);
  const bool slow = v < vmin;
  if (!slow && !(v > vmax)) return true;
  // Too slow: more slope or a smaller size; too fast: less slope or a larger size.
  text += slow ? Text(L"Die Mindestfließgeschwindigkeit von 1!%.1fm/s wurde unterschritten.", {vmin})
               : Text(L"Die maximale Fließgeschwindigkeit von 1!%.2fm/s wurde überschritten.", {vmax});
  // The slope is printed with one decimal when the flow is too slow and with two when it is too
  // fast.
  text += L"\n" + SlopePhrase(s, !slow) + L"\n";
  text += Text(L"ergibt sich eine Fließgeschwindigkeit von 1!%.2fm/s.", {v}) + L"\n\n";
  if (slow)
    text += Remedy(1, edited ? L"Erhöhen Sie das Gefälle oder erlauben ggf. die freie Dimensionierung des Gefälles "
                               L"dieser Teilstrecke."
                             : L"Erhöhen Sie ggf. in der Konfiguration das Mindestgefälle oder erhöhen Sie das "
                               L"Gefälle dieser Teilstrecke.");
  else
    text += Remedy(1, edited ? L"Verringern Sie das Gefälle oder erlauben ggf. die freie Dimensionierung des "
                               L"Gefälles dieser Teilstrecke."
                             : L"Verringern Sie ggf. in der Konfiguration das Mindestgefälle oder verringern Sie das "
                               L"Gefälle dieser Teilstrecke.");
  // The size has to move against the slope advice: smaller to speed the water up, larger to slow
  // it down.
  text += Remedy(2, slow ? L"Verringern Sie die Nennweite oder erlauben Sie eine freie Dimensionierung dieser "
                           L"Teilstrecke."
                         : L"Erhöhen Sie die Nennweite oder erlauben Sie eine freie Dimensionierung dieser "
                           L"Teilstrecke.");
  if (!edited && !IgnoreDrawn()) text += Remedy(3, kIgnoreDrawn);
  return false;
}

bool CheckGefaelle(CString& text, double m, double M, vxNetTeilstrecke* s) {
  const CTsDaten& d = s->getTsDaten();
  const double slope = s->getGefaelle();
  const double drawn = GetGezeichnetesGefaelle(s);
  const bool edited = SlopeEdited(s);
  bool found = false;
  // Four decimals of the ratio are hundredths of a cm/m, the precision of the message. For a
  // minimum of 0.01, a slope of 0.00996 still counts as 0.0100, while 0.00994 becomes 0.0099 and
  // is reported.
  if (R(m, 4) > R(slope, 4)) {
    found = true;
    text += Text(L"Das Mindestgefälle von 1!%.2fcm/m wurde unterschritten.", {m * 100.0}) + L"\n";
    // The cause is looked for in the order edited, drawn, calculated. The drawing is blamed only
    // when drawn slopes count, the section has a sloped run and the drawn slope itself lies under
    // the minimum; otherwise the calculated slope is named.
    if (edited) {
      text += Text(L"Das eingestellte Gefälle von 1!%.2fcm/m ist zu gering.", {slope * 100.0}) + L"\n";
    } else if (!IgnoreDrawn() && HasSlopedRun(s) && R(m, 5) > R(drawn, 5)) {
      text += Text(L"Das gezeichnete Gefälle von 1!%.2fcm/m ist zu gering.", {drawn * 100.0}) + L"\n";
      text += Remedy(1, L"Zeichnen Sie die Leitung mit einem höheren Gefälle.");
      text += Remedy(2, kIgnoreDrawn);
    } else {
      text += Text(L"Das ermittelte Gefälle von 1!%.2fcm/m ist zu gering.", {d.slope * 100.0}) + L"\n";
    }
  }
  // The upper limit is tested only for a section that carries water, as an empty one has neither
  // filling degree nor velocity. Three decimals are coarser than for the minimum: against 0.05, a
  // slope of 0.0504 passes and 0.0506 becomes 0.051 and is reported.
  if (d.fillingDegree > 0.00001f && d.velocity > 0.00001f && R(slope, 3) > R(M, 3)) {
    found = true;
    text += Text(L"Das maximale Gefälle von 1!%.2fcm/m wurde überschritten.", {M * 100.0}) + L"\n";
    // Same order of causes as for the minimum, but the drawn slope is compared with the maximum at
    // three decimals and needs no sloped run.
    if (edited) {
      text += Text(L"Das eingestellte Gefälle von 1!%.2fcm/m ist zu groß.", {slope * 100.0}) + L"\n";
    } else if (!IgnoreDrawn() && R(drawn, 3) > R(M, 3)) {
      text += Text(L"Diese Teilstrecke wurde mit einem Gefälle von 1!%.2fcm/m gezeichnet.", {drawn * 100.0}) + L"\n";
      text += Text(L"Dies überschreitet die Anwendungsgrenze von 1!%.2fcm/m.", {M * 100.0}) + L"\n";
      text += Remedy(1, L"Zeichnen Sie die Leitung mit einem geringeren Gefälle.");
      text += Remedy(2, kIgnoreDrawn);
    } else {
      text += Text(L"Das ermittelte Gefälle von 1!%.2fcm/m ist zu groß.", {d.slope * 100.0}) + L"\n";
      // A calculated slope that is too steep usually follows from a size that could not move. The
      // text therefore separates a size fixed by the user from one that ended exactly on its lower
      // or upper limit; a limit of 0 means none is set, and a size between the limits gets no
      // further explanation.
      const int dn = s->getNennweite();
      if (s->hasFixedNennweite()) {
        text += Text(
                    L"Die Nennweite wurde festgesetzt und der bei dieser Nennweite erreichbare Volumenstrom reicht "
                    L"eventuell nicht aus.") +
                L"\n";
        text += Text(
                    L"Alternativ ist die Nennweite zu groß und es wurde durch Erhöhung des Gefälles versucht die "
                    L"Fließgeschwindigkeit zu erhöhen.") +
                L"\n";
        text += Remedy(0, L"Erhöhen/Verringern Sie die Nennweite.");
      } else if ((d.minDn > 0 && dn == d.minDn) || (d.maxDn > 0 && dn == d.maxDn)) {
        text += Text(
                    L"Die Nennweite wurde limitiert und der/die bei dieser Nennweite erreichbare "
                    L"Volumenstrom/Fließgeschwindigkeit reicht eventuell nicht aus.") +
                L"\n";
        text += Remedy(0, L"Erhöhen/Verringern Sie die Nennweite.");
      }
    }
  }
  // The caller reads true as "slope in order", the opposite of the flag kept here.
  return !found;
}

bool CheckSammelleitung(vxNetTeilstrecke* s) {
  const int type = s->getLeitungstyp();
  const int dn = s->getNennweite();
  const CTsDaten& d = s->getTsDaten();
  // This warning stands alone: it does not touch the text gathered below and is given even when
  // the section passes the remaining checks.
  if ((type == kAwSammelleitung || type == kAwGrundleitung) && CarriesRain(s) && dn < 100)
    Report(kReportWarning, kAwLevelSecondaryVent, L"Fehlerhafte Konstruktion",
           Text(L"Grundleitung in dieser Teilstrecke kleiner als DN 100, deshalb kurz und inspizierbar ausführen!"), s);
  // The minimum follows from the size actually chosen. Under DIN 1986 a vented collective
  // connection pipe gets 0.5 cm/m instead.
  double m = GetNormMindestgefaelle(s, dn);
  if (Standard() == kAwDin1986 && type == kAwSammelanschluss && IsVented(s)) m = 0.005;
  // A stack offset without foul water may run up to 10 degrees from the horizontal, which is a
  // ratio of 0.176 or 17.6 cm/m. Other sections end at 5 cm/m.
  const double M = type == kAwFallleitungsverziehung && !CarriesFoul(s) ? std::tan(M_PI * 10.0 / 180.0) : 0.05;
  const double fill = d.fillingDegree;
  // The capacity is what the pipe carries at its present filling degree and slope, not when
  // running full. The inner diameter is converted from mm to m. Without a filling degree the
  // capacity stays 0, which skips the capacity check below.
  const double capacity =
      fill > 0.00001 ? GetTeilfuellungsDurchfluss(InnerDiameter(s) / 1000.0, fill, s->getGefaelle()) : 0.0;
  const double vmin = GetMinFliessgeschwindigkeit(s);
  const double vmax = GetMaxFliessgeschwindigkeit(s);

  // The line type wins over the sizing state: connection pipes and offsets keep their own heading
  // even with a fixed size or edited slope. The remaining headings tell apart fixed and free size,
  // each with edited or free slope.
  const wchar_t* header = L"Sammelleitung Nr.1!%d mit freiem Gefälle:";
  if (type == kAwSammelanschluss)
    header = L"Sammelanschlussleitung Nr.1!%d:";
  else if (type == kAwFallleitungsverziehung)
    header = L"Fallleitungsverziehung Nr.1!%d:";
  else if (s->hasFixedNennweite())
    header = SlopeEdited(s) ? L"Festdimensionierte Sammelleitung Nr.1!%d mit editiertem Gefälle:"
                            : L"Festdimensionierte Sammelleitung Nr.1!%d mit freiem Gefälle:";
  else if (SlopeEdited(s))
    header = L"Sammelleitung Nr.1!%d mit editiertem Gefälle:";
  const CString head = Text(header, {s->getNumber()}) + L"\n";

  // The heading goes in first and the checks append behind it, so their order is the order of the
  // paragraphs in the report.
  CString text = head;
  bool found = false;
  // The compound assignment does not short-circuit, so a failed capacity check does not keep the
  // velocity from being checked and both findings reach the same text.
  if (capacity > 0.00001) found |= !CheckDurchflusskapazitaet(text, capacity, s);
  if (d.velocity > 0.00001f) found |= !CheckFliessgeschwindigkeit(text, vmin, vmax, s);
  // This check gets only the section and not the text, so it cannot add to the combined entry or
  // set the flag.
  if (Standard() == kAwSp30) CheckMinGeschwindigkeit(s);
  if (!CheckGefaelle(text, m, M, s)) {
    found = true;
    // Venting is suggested only for a slope violation, since a vented pipe of this type is judged
    // by other minimum slopes.
    if (type == kAwSammelanschluss && !IsVented(s)) text += Text(L"Die Leitung muss belüftet werden.") + L"\n";
  }
  // Collecting and ground pipes are filed under slope and flow, connection pipes and offsets under
  // their own report level.
  if (found)
    Report(kReportError,
           type == kAwSammelleitung || type == kAwGrundleitung ? kAwLevelSlopeAndFlow : kAwLevelCollectorPipe,
           L"Fehlerhafte Sammelleitungskonstruktion", text, s);

  // Tells the user when sizing made the pipe steeper than its minimum. An edited slope was chosen
  // on purpose and is left out, unless drawn slopes are ignored.
  if (fill > 0.00001 && (!SlopeEdited(s) || IgnoreDrawn())) {
    // With a minimum of 0.01 and a slope of 0.0125 the difference is 0.0025, and the text reads
    // 1.00 to 1.25 cm/m. At 0.011 nothing is reported.
    const double e = GetMindestgefaelle(s);
    const double slope = s->getGefaelle();
    // Rounded so that a difference of exactly 0.001 does not count.
    if (R(slope - e, 6) > 0.001)
      Report(kReportWarning, kAwLevelSlopeAndFlow, L"Automatische Erhöhung des Leitungsgefälles",
             head + Text(s->hasFixedNennweite()
                             ? L"Aufgrund der festgelegten Nennweite wurde das Mindestgefälle automatisch von "
                               L"1!%.2fcm/m auf 2!%.2fcm/m erhöht,\num die Anforderungen an Durchflussmenge, "
                               L"Füllungsgrad und Fließgeschwindigkeit zu erfüllen."
                             : L"Das Mindestgefälle wurde automatisch von 1!%.2fcm/m auf 2!%.2fcm/m erhöht,\num die "
                               L"Anforderungen an Durchflussmenge, Füllungsgrad und Fließgeschwindigkeit zu erfüllen.",
                         {e * 100.0, slope * 100.0}),
             s);
  }
  // The result says nothing about violations; those are found in the report alone.
  return true;
}

// ---- single connection pipes

bool CheckEinzelanschlussGrenzen(vxNetTeilstrecke* s) {
  // Without an end component there is no fixture whose connection could be measured, so the pipe
  // passes unchecked.
  if (!FindNetEnd(s)) return true;
  const AwAnschlussWerte w = GetAnschlussleitungsWerte(s);
  // The limits belong to this section's case; the two branches below differ in texts, references
  // and the check of the bends.
  const AwAnwendungsgrenzen g = GetAnwendungsgrenzen(s);
  const bool vented = IsVented(s);
  const CString naming = Naming(s, true);
  const double du = s->getTsDaten().du;
  // Puts the naming of the section in front of the text, so the bodies below begin with the
  // violation itself.
  const auto report = [&](ReportKind kind, ReportLevel level, const wchar_t* title, const CString& body) {
    Report(kind, level, title, naming + body, s);
  };
  if (vented) {
    const CString ref8 =
        Reference(L"(EN12056-2:2000, Seite 11, Tabelle 8)", L"(DIN 1986-100:2016, Seite 52, Abschnitt 14.1.3.2)",
                  L"(ÖNORM B 2501:2015, Seite 16, Tabelle 4)");
    // The length is rounded to the one decimal that is printed, the limit is taken as it is.
    // Against a limit of 4.0 m, 4.04 m passes and 4.06 m counts as 4.1 m.
    if (R(w.singleLength, 1) > g.lMax)
      report(kReportWarning, kLevelFourth, L"Überschreitung der zulässigen Rohrleitungslängen",
             Text(L"Die Rohrlänge von 1!%.1fm überschreitet die Anwendungsgrenze der belüfteten "
                  L"Einzelanschlussleitung (2!%.1fm).\n",
                  {w.singleLength, g.lMax}) +
                 ref8);
    if (R(w.fallHeight, 1) > g.hMax)
      report(
          kReportWarning, kLevelFifth, L"Überschreitung zulässiger Absturzhöhe",
          Text(L"Eine Absturzhöhe von 1!%.1fm überschreitet die Anwendungsgrenze (2!%.1fm).\n",
               {w.fallHeight, g.hMax}) +
              Reference(L"(EN12056-2:2000, Seite 11, Tabelle 8)", L"(DIN 1986-100:2016, Seite 52, Abschnitt 14.1.3.2)",
                        L"(ÖNORM B 2501:2015, Seite 15, Tabelle 2)"));
    // Exceeding either limit is an error. The smaller one is printed because it is the one
    // certainly exceeded.
    if (R(du, 2) > g.q1 || R(du, 2) > g.q2)
      report(kReportError, kLevelFifth, L"Überschreitung des zulässigen Maximalvolumenstroms",
             Text(L"Ein Qmax von 1!%.2fl/s überschreitet die Anwendungsgrenze (2!%.2fl/s).\n",
                  {du, std::min(g.q1, g.q2)}) +
                 Reference(L"(EN12056-2:2000, Seite 11, Tabelle 7)", L"(DIN 1986-100:2016, Tabelle 7)",
                           L"(ÖNORM B 2501:2015, Seite 15, Tabelle 2)"));
  } else {
    const wchar_t* en5 = L"(EN12056-2:2000, Seite 9, Tabelle 5)";
    const wchar_t* din = L"(DIN 1986-100:2016, Seite 52, Abschnitt 14.1.3.1)";
    if (R(w.singleLength, 1) > g.lMax)
      report(kReportWarning, kLevelFourth, L"Überschreitung der zulässigen Rohrlänge",
             Text(L"Die Rohrlänge von 1!%.1fm überschreitet die Anwendungsgrenze der unbelüfteten "
                  L"Einzelanschlussleitung (2!%.1fm).\n",
                  {w.singleLength, g.lMax}) +
                 Reference(en5, din, L"(ÖNORM B 2501:2015, Seite 16, Tabelle 4)"));
    // Reported directly and not through the helper, because the section and path numbers have to
    // stand before the naming. A section without a path is shown with path number 0.
    if (R(w.fallHeight, 1) > g.hMax) {
      const int pathNumber = s->getFliessweg() ? s->getFliessweg()->getNumber() : 0;
      Report(kReportWarning, kLevelFifth, L"Hinweis",
             Text(L"Einzelanschlussleitung Nr.1!%d (Fließweg Nr.2!%d)", {s->getNumber(), pathNumber}) + L"\n" + naming +
                 Text(L"Eine Absturzhöhe von 1!%.1f m überschreitet die Anwendungsgrenze (2!%.1fm).\n",
                      {w.fallHeight, g.hMax}) +
                 Reference(en5, din, L"(ÖNORM B 2501:2015, Seite 15, Tabelle 2)"),
             s);
    }
    // The sum of the bends is limited for unvented pipes only; the vented branch has no such
    // check.
    if (R(w.bends, 1) > g.bMax)
      report(kReportWarning, kLevelFifth, L"Anzahl Umlenkungen überschreitet Anwendungsgrenze",
             Text(L"Die Summe der Umlenkungen (1!%.1f°) überschreitet die Anwendungsgrenze (2!%.1f°).\n",
                  {w.bends, g.bMax}) +
                 Reference(en5, din, L"(ÖNORM B 2501:2015, Seite 15, Tabelle 3)"));
    if (R(du, 2) > g.q1 || R(du, 2) > g.q2)
      report(kReportError, kLevelFifth, L"Überschreitung des zulässigen Maximalvolumenstroms",
             Text(L"Ein Qmax von 1!%.2fl/s überschreitet die Anwendungsgrenze (2!%.2fl/s).\n",
                  {du, std::min(g.q1, g.q2)}) +
                 Reference(L"(EN12056-2:2000, Seite 9, Tabelle 4)", din, L"(ÖNORM B 2501:2015, Seite 15, Tabelle 2)"));
  }
  // Only a slope entered by the user is compared here; a calculated one is passed over.
  if (SlopeEdited(s)) {
    const double m = GetNormMindestgefaelle(s, s->getNennweite());
    const double slope = s->getGefaelle();
    // Compared in cm/m with two decimals: for a minimum of 1.0 cm/m, a slope of 0.00996 counts as
    // 1.00 and passes, 0.0099 counts as 0.99 and fails.
    if (R(slope * 100.0, 2) < m * 100.0) {
      CString ref;
      if (vented)
        ref = Reference(L"(EN12056-2:2000, Seite 11, Tabelle 8)", L"(DIN 1986-100:2016, Seite 52, Abschnitt 14.1.3.2)",
                        L"(ÖNORM B 2501:2015, Seite 15, Tabelle 2)");
      else
        ref = Reference(L"(EN12056-2:2000, Seite 9, Tabelle 5)", L"(DIN 1986-100:2016, Seite 52, Abschnitt 14.1.3.1)",
                        L"(ÖNORM B 2501:2015, Seite 15, Tabelle 2)");
      // The remedy is numbered like the others but stands behind the reference. It is left out for
      // a pipe that is already vented.
      if (!vented && (Standard() == kAwEn12056 || Standard() == kAwDin1986))
        ref += Remedy(1, L"Belüften Sie diese Teilstrecke.");
      report(kReportError, kLevelSixth, L"Unterschreitung des zulässigen Gefälles",
             Text(L"Das Gefälle von 1!%.1fcm/m unterschreitet die Anwendungsgrenze (2!%.1fcm/m).\n",
                  {slope * 100.0, m * 100.0}) +
                 ref);
    }
  }
  return true;
}

// ---- collective connection pipes and rain-water connection pipes

bool CheckSammelanschlussGrenzen(vxNetTeilstrecke* s) {
  const AwAnwendungsgrenzen g = GetAnwendungsgrenzen(s);
  const CTsDaten& d = s->getTsDaten();
  const bool vented = IsVented(s);
  // Total flow and sum of the discharge units have limits of their own, q2 for the flow and q1 for
  // the sum. Both are rounded to two decimals as printed, and a value equal to its limit passes.
  const double q = R(d.qtot, 2);
  const bool overQ = g.q2 < q;
  const bool overDu = R(d.du, 2) > g.q1;
  // One entry covers both violations, with one reference and one list of remedies, so a section
  // over both limits is not reported twice.
  if (overQ || overDu) {
    CString text = Naming(s, true);
    if (overQ)
      text += Text(L"Ein Qmax von 1!%.2fl/s überschreitet die Anwendungsgrenze (2!%.2fl/s).\n", {d.qtot, g.q2});
    if (overDu)
      text += Text(L"Die Summe der DU von 1!%.2fl/s überschreitet die Anwendungsgrenze (2!%.2fl/s).\n", {d.du, g.q1});
    if (vented)
      text += Reference(L"(EN12056-2:2000, Seite 11, Tabelle 7)", L"(DIN 1986-100:2016, Tabelle 7)",
                        L"(ÖNORM B 2501:2015, Seite 15, Tabelle 3)");
    else
      text += Reference(L"(EN12056-2:2000, Seite 9, Tabelle 4)", L"(DIN 1986-100:2016, Abschnitt 14.1.3.3)",
                        L"(ÖNORM B 2501:2015, Seite 15, Tabelle 3)");
    // A vented pipe has only the change of line type left as a remedy; an unvented one can be
    // vented first.
    if (vented) {
      text += Remedy(1, L"Ändern Sie den Leitungstyp auf Sammelleitung.");
    } else {
      text += Remedy(1, L"Belüften Sie diese Teilstrecke.");
      text += Remedy(2, L"Ändern Sie den Leitungstyp auf Sammelleitung.");
    }
    Report(kReportError, kLevelFifth, L"Überschreitung des zulässigen Maximaldurchflusses", text, s);
  }
  // The length limits and the slope and flow checks that follow belong to DIN 1986 here; under the
  // other standards the check ends with the limits above.
  if (Standard() != kAwDin1986) return true;
  if (!vented) {
    // Looks at the single connection paths behind this pipe and keeps the longest run of their
    // last sections. Without any path the length stays 0 and neither warning can appear.
    vxNetFliesswegArray paths;
    CollectEinzelanschlussFliesswege(s, paths);
    double length = 0.0;
    for (INT_PTR i = 0; i < paths.GetSize(); ++i)
      if (vxNetTeilstrecke* last = paths[i] ? paths[i]->lastTeilstrecke() : nullptr)
        length = std::max(length, GetAnschlussleitungsWerte(last).runLength);
    const CString remedy1 = Remedy(1, L"Belüften Sie die Leitung.");
    // The allowed run depends on the size: 4 m below DN 80, 10 m from DN 80 on. A run of 6 m is
    // reported at DN 70 but passes at DN 100; 4.04 m at DN 70 rounds to 4.0 and passes as well.
    if (s->getNennweite() < 80 && R(length, 1) > 4.0)
      Report(kReportWarning, kLevelFifth, L"Überschreitung der maximal zulässigen Rohrlänge",
             Naming(s, true) +
                 Text(L"Eine Rohrlänge zwischen Verbraucher und Fall-/Sammelleitung von 1!%.1fm überschreitet bei "
                      L"DN<80 die Anwendungsgrenze von 4.0m.\n(DIN 1986-100:2016, Abschnitt 14.1.3.3, Tabelle 7)",
                      {length}) +
                 L"\n" + remedy1 +
                 Remedy(2, L"Stellen Sie eine höhere Dimension der betroffenen Sammelanschlussleitung(en) ein."),
             s);
    else if (s->getNennweite() >= 80 && R(length, 1) > 10.0)
      Report(kReportWarning, kLevelFifth, L"Überschreitung der maximal zulässigen Rohrlänge",
             Naming(s, true) +
                 Text(L"Eine Rohrlänge zwischen Verbraucher und Fall-/Sammelleitung von 1!%.1fm überschreitet die "
                      L"Anwendungsgrenze von 10.0m.\n(DIN 1986-100:2016, Abschnitt 14.1.3.3, Tabelle 7)",
                      {length}) +
                 L"\n" + remedy1,
             s);
  }
  // Runs for vented and unvented pipes alike, even when a limit above was exceeded.
  CheckSammelleitung(s);
  return true;
}

namespace {

// The DN of the drain's first connection against the section's; nothing without either.
void CompareWithDrain(vxNetTeilstrecke* s, const vxNetBauteil* drain, const wchar_t* message) {
  vxNetAnschluss* connection = nullptr;
  // A missing drain, a drain without connections or an unreadable connection ends the comparison
  // silently, so callers may pass null.
  if (!drain || drain->getAnschlussCount() < 1 || !drain->getAnschluss(0, connection) || !connection) return;
  // An equal size is allowed; only a pipe smaller than the drain's connection is an error.
  if (s->getNennweite() < connection->nominalSize)
    Report(kReportError, kAwLevelDesignData, L"Fehlerhafte Dimensionierung", Text(message, {drain->getNumber()}), s);
}

}  // namespace

bool CheckRegenwasserEinzelanschluss(vxNetTeilstrecke* s) {
  CompareWithDrain(s, FindNetEnd(s),
                   L"Die Einzelanschlussleitung wurde kleiner dimensioniert als der Anschluss des Regenwasserablaufs "
                   L"Nr.1!%d.\nDies ist nach DIN 1986-100:2016 Abschnitt 14.2.7.1 nicht zulässig.\nBitte prüfen Sie "
                   L"die eingestellten Dimensionsgrenzen dieser Teilstrecke.");
  CheckSammelleitung(s);
  return true;
}

bool CheckRegenwasserSammelanschluss(vxNetTeilstrecke* s) {
  // A collective pipe does not end at a drain itself, so the drain is taken from the last section
  // of its flow path. A section without a path goes on with null and skips the comparison.
  const vxNetTeilstrecke* last = s->getFliessweg() ? s->getFliessweg()->lastTeilstrecke() : nullptr;
  CompareWithDrain(s, last ? FindNetEnd(last) : nullptr,
                   L"Die Sammelanschlussleitung wurde kleiner dimensioniert als der Anschluss des Regenwasserablaufs "
                   L"Nr.1!%d.\nDies ist nach DIN 1986-100:2016 Abschnitt 14.2.7.1 nicht zulässig.\nBitte prüfen Sie "
                   L"die eingestellten Dimensionsgrenzen dieser Teilstrecke.");
  CheckSammelleitung(s);
  return true;
}

bool CheckRegenwasserFallleitung(vxNetTeilstrecke* s) {
  if (s->getLeitungstyp() == kAwFallleitungsverziehung) {
    // An edited slope wins over the drawn one, and an ignored drawing counts as slope 0. Offsets
    // flatter than 10 degrees (0.176) are checked like a collecting pipe: 0.05 is checked, 0.2 is
    // steep enough to count as a stack.
    double j = IgnoreDrawn() ? 0.0 : GetGezeichnetesGefaelle(s);
    if (SlopeEdited(s)) j = EditedSlope(s);
    if (std::tan(M_PI * 10.0 / 180.0) > j) CheckSammelleitung(s);
  }
  if (Standard() == kAwSp30) {
    // The inner diameter in mm decides, not the nominal size, and only the rain share of the flow
    // is compared.
    const double di = InnerDiameter(s);
    const float rain = s->getTsDaten().qr;
    if (di > 200.0) {
      // The standard's table ends at 200 mm: beyond it no limit is known, so one note and no warning.
      if (rain > 0.0f)
        ReportInstallation(kReportNote, kAwLevelDesignData, L"Hinweis",
                           Text(L"Der maximale Normdurchfluss von Regenwasserfallleitungen ist nur bis zu einem "
                                L"Innendurchmesser von 200 mm festgelegt; größere Fallleitungen wurden nicht geprüft."),
                           InstallationOf(s), true);
    } else if (const double qn = GetSp30MaxNormFlow(static_cast<float>(di)); rain > qn) {
      // The limit is in l/s and exactly reaching it is allowed.
      Report(kReportWarning, kAwLevelDesignData, L"Überschreitung des zulässigen Maximaldurchflusses",
             Text(L"In der Teilstrecke wird der maximale Normdurchfluss von 1!%.1f l/s überschritten", {qn}) + L"\n" +
                 Text(L"Abhilfe: Erhöhen Sie die Nennweite der Teilstrecke."),
             s);
    }
  }
  return true;
}

// ---- section settings and pressure lines

int CheckGebaeudeeinstellung(vxNetTeilstrecke* s) {
  // Type 0 on the section means no setting of its own, so the building type of the configuration
  // applies. The choice is remembered because the remedy has to name the place where the setting
  // can be changed.
  const bool own = s->getSettings().buildingType != 0;
  const int type = own ? s->getSettings().buildingType : Config().gebaeude;
  // Returns 1 for an allowed building type and 0 after reporting an error.
  if (IsGebaeudetypAllowed(type, Standard())) return 1;
  const int pathNumber = s->getFliessweg() ? s->getFliessweg()->getNumber() : 0;
  CString text =
      Text(L"Teilstrecke Nr.1!%d (Fließweg Nr.2!%d)", {s->getNumber(), pathNumber}) + L"\n" + Naming(s, false);
  if (own)
    text += Text(
                L"Die benutzerdefinierte Gebäudeeinstellung \"1!%s\" dieser Teilstrecke ist in diesem Verfahren "
                L"nicht zulässsig.\n",
                {GetGebaeudetypName(type, false)}) +
            Text(L"Abhilfe: Ändern Sie die Gebäudeeinstellung dieser Teilstrecke.");
  else
    text += Text(L"Die Gebäudeeinstellung \"1!%s\" ist in diesem Verfahren nicht zulässig.\n",
                 {GetGebaeudetypName(type, false)}) +
            Text(L"Abhilfe: Ändern Sie die Gebäudeeinstellung in der Konfiguration.");
  // Filed under the installation the section belongs to; the text names the section and its path.
  ReportInstallation(kReportError, kLevelThird, L"Unzulässige Gebäudeeinstellung", text, InstallationOf(s));
  return 0;
}

bool ReportMischwasserEinzelanschluss(vxNetTeilstrecke* s) {
  CString text;
  // The translated text is used directly as print format, so every translation has to keep exactly
  // one %d for the section number.
  text.Format(TranslateModuleText(
                  L"Einzelanschlussleitung Nr.%d wurde als Mischwasserleitung eingestellt!\nAbhilfe 1: Bitte erfassen "
                  L"Sie das Netz neu.\nAbhilfe 2: Sollte der Fehler immer noch auftreten, prüfen Sie die Medienwahl\n"
                  L"bzw. den Medienzufluss in diese Teilstrecke (z.B. durch einen Teilnetzstart).\nAbhilfe 3: Stellen "
                  L"Sie manuell einen anderen Leitungstyp ein.")
                  .GetString(),
              s->getNumber());
  Report(kReportError, kLevelFirst, L"Fehlerhafte Leitungstypzuweisung", text, s);
  return true;
}

bool CheckDruckleitung(vxNetTeilstrecke* s) {
  const CTsDaten& d = s->getTsDaten();
  // A line without a calculated velocity is not judged, otherwise a pipe without flow would be
  // reported as too slow. Under SP 30.13330 the two velocity limits are not applied.
  const double v = R(d.velocity, 6);
  if (Standard() != kAwSp30 && v > 0.00001) {
    const double vmin = GetMinFliessgeschwindigkeit(s);
    const double vmax = GetMaxFliessgeschwindigkeit(s);
    // The advised flow is the limit velocity times the pipe's area: m/s times mm² times 0.001
    // gives l/s. A limit of 0.7 m/s and 5000 mm² lead to 3.5 l/s.
    if (v < vmin)
      Report(kReportWarning, kAwLevelDesignData, L"Unterschreitung der Mindestfließgeschwindigkeit",
             Text(L"Die Mindestfließgeschwindigkeit von 1!%.2fm/s wurde mit 2!%.2fm/s unterschritten. (EN "
                  L"12056-4:2000, Seite 6/7, Abschn. 6.1)",
                  {vmin, v}) +
                 L"\n" +
                 Text(L"Abhilfe 1: Erhöhen Sie den Durchfluss durch die Pumpe auf mindestens 1!%.2fl/s.",
                      {vmin * d.area * 0.001}) +
                 L"\n" +
                 Remedy(2,
                        L"Erlauben Sie eine geringere Nennweite der Teilstrecke oder eine geringere "
                        L"Anschlussnennweite an der Pumpe bzw. Hebeanlage."),
             s);
    else if (v > vmax)
      Report(kReportWarning, kAwLevelDesignData, L"Überschreitung der maximal zulässigen Fließgeschwindigkeit",
             Text(L"Die maximal zulässige Fließgeschwindigkeit von 1!%.2fm/s wird mit 2!%.2fm/s überschritten. (EN "
                  L"12056-4:2000, Seite 6/7, Abschn. 6.1)",
                  {vmax, v}) +
                 L"\n" +
                 Text(L"Abhilfe 1: Verringern Sie den Durchfluss durch die Pumpe auf maximal 1!%.2fl/s.",
                      {vmax * d.area * 0.001}) +
                 L"\n" +
                 Remedy(2,
                        L"Erlauben Sie eine größere maximale Nennweite der Teilstrecke oder "
                        L"Anschlussnennweite an der Pumpe bzw. Hebeanlage."),
             s);
  }
  // The pump is checked under each standard and whatever the velocity was. A line without a pump
  // of this kind is passed over.
  if (auto* pump = dynamic_cast<AwPumpDesign*>(s->findBauteilByType(AW_PUMPE))) pump->checkPumpe();
  return true;
}

// ---- the pass

bool CheckSection(vxNetTeilstrecke* s) {
  // Pressure lines leave before the line type is looked at, so neither the slope checks nor the
  // check of the building type applies to them.
  if (IsPressureLine(s)) {
    CheckDruckleitung(s);
    return true;
  }
  // As the calls below show, class 1 is foul water, 2 rain water and 3 mixed water. Another class
  // matches no check but still reaches the building type.
  const int medium = GetMediumClass(s);
  switch (s->getLeitungstyp()) {
    case kAwEinzelanschluss:
      if (medium == 1) CheckEinzelanschlussGrenzen(s);
      if (medium == 2) CheckRegenwasserEinzelanschluss(s);
      // Mixed water on a single connection pipe is an error of the assignment itself, so nothing
      // else about the pipe is checked.
      if (medium == 3) ReportMischwasserEinzelanschluss(s);
      break;
    case kAwSammelanschluss:
      if (medium == 1) CheckSammelanschlussGrenzen(s);
      if (medium == 2) CheckRegenwasserSammelanschluss(s);
      if (medium == 3) CheckSammelleitung(s);
      break;
    // Offsets share the branch of the stacks; the rain-water check decides by their slope whether
    // they are also checked like a collecting pipe.
    case kAwFallleitung:
    case kAwFallleitungsverziehung:
      if (medium == 1) CheckSchmutzwasserFallleitung(s);
      if (medium == 2) CheckRegenwasserFallleitung(s);
      if (medium == 3) CheckMischwasserFallleitung(s);
      break;
    case kAwSammelleitung:
    // Collecting and ground pipes are checked alike for each medium.
    case kAwGrundleitung: CheckSammelleitung(s); break;
    // Other line types have no checks, and the building type is not looked at either.
    default: return false;
  }
  CheckGebaeudeeinstellung(s);
  return true;
}

void CheckSections(vxNetAnlage* installation) {
  // The second argument of the visitor is not needed, as a section is judged without regard to the
  // one it was reached from.
  VisitFromDrainEnds(installation, [](vxNetTeilstrecke* s, const vxNetTeilstrecke*) { return CheckSection(s); });
}
