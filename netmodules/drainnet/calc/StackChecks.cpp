// Stacks as whole constructions along every flow path, under DIN 1986-100 and ÖNORM B 2501: the
// distances at stack offsets, offsets recognised automatically, stacks offset several times
// without secondary vent, stacks without main vent, and stack heights above the limits.
#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include <netframework/CurrentReports.h>
#include <netframework/NumericHelpers.h>
#include <netframework/TextHelpers.h>
#include <netframework/vxReportUtil.h>

#include "DesignCommon.h"
#include "drainnet/GravityChecks.h"
#include "drainnet/GravityDesign.h"
#include "drainnet/NetSearch.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "drainnet/AwReportLevels.h"

using namespace awdesign;

namespace {

// Judges stacks along each flow path and reports faulty constructions and excessive heights.
// CheckFallleitungen is the entry and acts only under the two standards named here. It first runs
// the offset, repeated-offset and main-vent checks path by path, then measures the stack heights
// and sums them up in one report per kind. Sections are read from the outlet upwards, so a later
// index lies further upstream. The sets of seen sections live for one call and keep pipes shared
// by several paths from being examined or reported again.
CString Ref(const wchar_t* din, const wchar_t* oenorm) { return Text(Standard() == kAwOenorm ? oenorm : din) + L"\n"; }

// Sections shared by several flow paths are looked at once.
typedef std::set<const vxNetTeilstrecke*> SeenSections;

void CheckOffsets(vxNetAnlage* installation, const vxNetTeilstreckeArray& run, SeenSections& seen) {
  for (INT_PTR i = 0; i < run.GetSize(); ++i) {
    vxNetTeilstrecke* v = run[i];
    // The insertion comes last in the condition, so only foul-water offsets enter the set.
    if (!v || v->getLeitungstyp() != kAwFallleitungsverziehung || !CarriesFoul(v) || !seen.insert(v).second) continue;
    const double h = GetFallleitungsHoehe(v);
    if (v->getLength() < 1.0)
      ReportTo(kReportWarning, kLevelFifth, TranslateModuleText(L"Fehlerhafte Bauteilanordnung"),
               Text(L"Zwischen Anschluss bzw. -strecke und ablaufseitigem Bogen an eine Fall-/Sammel- oder "
                    L"Grundleitung ist ein Mindestabstand von 1!%.1fm einzuhalten.",
                    {1.0}) +
                   L"\n" + Ref(L"(DIN 1986-100:2016, Bild 10)", L"(ÖNORM B 2501:2015, Bild 12)"),
               {.installation = installation, .section = v});
    vxNetTeilstrecke* a = nullptr;
    vxNetTeilstrecke* stack = nullptr;
    // Looks upstream for the stack that feeds the offset. Siphonic sections are passed over, and
    // the last other section before the stack stays in a; a is null when the stack follows
    // directly.
    INT_PTR j = i + 1;
    for (; j < run.GetSize(); ++j) {
      vxNetTeilstrecke* t = run[j];
      if (!t || IsSiphonic(t)) continue;
      if (t->getLeitungstyp() == kAwFallleitung) {
        stack = t;
        break;
      }
      a = t;
    }
    // Without a stack further up there is no inlet bend to judge, so only the length check above
    // applies.
    if (!stack) continue;
    if (!stack->hasFixedLeitungstyp())
      ReportTo(kReportNote, kAwLevelToCheck, TranslateModuleText(L"Zu prüfen"),
               Text(a ? L"Die Teilstrecken wurden als Fallleitungsverziehung erkannt.\nPrüfen Sie, ob dies "
                        L"beabsichtigt war und ändern Sie ggf. den Leitungstyp dieser Teilstrecken direkt in der "
                        L"Teilstreckentabelle."
                      : L"Die Teilstrecke wurde als Fallleitungsverziehung erkannt.\nPrüfen Sie, ob dies beabsichtigt "
                        L"war und ändern Sie ggf. den Leitungstyp dieser Teilstrecke direkt in der "
                        L"Teilstreckentabelle."),
               {.installation = installation, .section = v});
    const CString ref = Ref(L"(DIN 1986-100:2016, Bild 10)", L"(ÖNORM B 2501:2015, Abschnitt 5.7.2, Bild 11)");
    // Applies only where the stack height is above 10 m. The height of the upper stack section is
    // rounded to one decimal, so 1.96 m counts as 2.0 and passes while 1.94 m is reported.
    if (h > 10.0 && RoundToDecimals(std::fabs(stack->getHeightDifference()), 1) < 2.0)
      ReportTo(kReportWarning, kLevelSixth, TranslateModuleText(L"Fehlerhafte Konstruktion Fallleitungsverziehung"),
               Text(L"Zwischen dem zulaufseitigen Bogen einer Fallleitungsverziehung und dem darüberliegenden "
                    L"Abzweig ist eine Mindesthöhe von 2m einzuhalten.") +
                   L"\n" + ref,
               {.installation = installation, .section = stack});
    // Needs a section between offset and stack; where the offset meets the stack directly there is
    // nothing to measure.
    if (a && h > 10.0 && RoundToDecimals(a->getLength(), 1) < 1.0)
      ReportTo(kReportWarning, kAwLevelStackConnection,
               TranslateModuleText(L"Fehlerhafte Konstruktion Anschlussstrecke"),
               Text(L"Zwischen dem zulaufseitigen Bogen und dem kommenden Anschluss bzw. der Anschlussstrecke ist ein "
                    L"Mindestabstand von 1m einzuhalten.") +
                   L"\n" + ref,
               {.installation = installation, .section = a});
    // The loop continues above the stack just found, so the sections in between are not tried as
    // further offsets on this path.
    i = j;
  }
}

void CheckMultipleOffsets(vxNetAnlage* installation, vxNetFliessweg* path) {
  // Both flags describe what lies further downstream on the path. An offset counts as a repeated
  // one only when a stack and another offset were met before it.
  bool stackMet = false, offsetMet = false;
  const vxNetTeilstreckeArray& run = path->getTeilstrecken();
  for (INT_PTR i = 0; i < run.GetSize(); ++i) {
    const vxNetTeilstrecke* t = run[i];
    if (!t) continue;
    const int type = t->getLeitungstyp();
    if (type == kAwFallleitungsverziehung && t->getLueftungsLink() && stackMet && offsetMet) {
      const int kind = t->getLueftungsLink()->getLueftungsart();
      // Kinds 1 to 4 satisfy the rule. An offset without any vent link does not reach this test.
      if (kind < 1 || kind > 4) {
        ReportTo(kReportWarning, kAwLevelSecondaryVent, TranslateModuleText(L"Fehlende Nebenlüftung"),
                 Text(L"Mehrfach verzogene Fallleitungen sind mit einer direkten oder indirekten Nebenlüftung "
                      L"auszuführen.") +
                     L"\n" + Ref(L"(DIN 1986-100:2016, Abschn. 6.2.2.5)", L"(ÖNORM B 2501:2015, Abschnitt 5.7.2)"),
                 {.installation = installation, .flowPath = path});
        // One report per flow path is enough, however many offsets follow.
        return;
      }
    }
    // The flags are updated after the test, so an offset never counts as its own predecessor.
    stackMet |= type == kAwFallleitung;
    offsetMet |= type == kAwFallleitungsverziehung;
  }
}

// Searches the whole flow path of the vent section, not just the section itself: kind 1 or 7
// anywhere on it is sufficient. A vent without a flow path counts as having no main vent.
bool HasMainVent(const vxNetTeilstrecke* vent) {
  const vxNetFliessweg* path = vent->getFliessweg();
  if (!path) return false;
  for (INT_PTR i = 0; i < path->getTeilstrecken().GetSize(); ++i)
    if (const vxNetTeilstrecke* t = path->getTeilstrecken()[i];
        t && (t->getLueftungsart() == 1 || t->getLueftungsart() == 7))
      return true;
  return false;
}

void CheckMainVents(vxNetAnlage* installation, const vxNetTeilstreckeArray& run, SeenSections& seen) {
  vxNetTeilstrecke* remembered = nullptr;
  for (INT_PTR i = 0; i < run.GetSize(); ++i) {
    vxNetTeilstrecke* t = run[i];
    if (!t || t->getLeitungstyp() != kAwFallleitung) continue;
    // Only a stack with a vent link is judged here; one without a link passes silently.
    if (t->getLueftungsLink() && !HasMainVent(t->getLueftungsLink())) {
      if (seen.insert(t).second)
        ReportTo(kReportWarning, kAwLevelMainVent, TranslateModuleText(L"Fehlende Hauptlüftung"),
                 Text(L"Fallleitung ohne Hauptlüftung gefunden!\n- Überprüfen Sie, ob evtl. eine beabsichtigte "
                      L"Fallleitungsverziehung mit Hauptlüftung als\n  Einzelanschluss- oder Sammelanschlussleitung "
                      L"erkannt wurde und weisen Sie in diesem Fall\n  den Leitungstyp explizit zu.\n"),
                 {.installation = installation, .section = t});
      // Stands outside the seen test, so a stack already reported on an earlier path is still
      // remembered for this one.
      if (!remembered) remembered = t;
    }
    if (remembered)
      ReportTo(kReportWarning, kAwLevelMainVent,
               TranslateModuleText(L"Fehlerhafte Konstruktion Fallleitungsverziehung"),
               Text(L"Fallleitung ohne Hauptlüftung gefunden!\nHinweis: Fallleitungsverziehungen werden nur zwischen "
                    L"2 Fallleitungen erkannt.\nÄndern Sie ggf. die betroffenen Teilstrecken auf den gewünschten Typ "
                    L"über das\ndafür vorgesehene Feld in der Teilstreckentabelle und berechnen Sie das Netz neu."),
               {.installation = installation, .section = remembered}, true);
  }
}

// "Siehe Fließweg Nr. 3" or "Folgende Fließwege sind betroffen: Nr. 1, 2, 4."
CString PathLine(const std::vector<vxNetFliessweg*>& paths) {
  CString line;
  if (paths.size() == 1) {
    line.Format(TranslateModuleText(L"Siehe Fließweg Nr. %d").GetString(), paths[0]->getNumber());
    return line + L"\n";
  }
  line = TranslateModuleText(L"Folgende Fließwege sind betroffen: Nr. ");
  for (size_t i = 0; i < paths.size(); ++i) {
    CString number;
    // The last number closes the sentence with a full stop; the others are followed by a comma.
    number.Format(i + 1 < paths.size() ? L"%i, " : L"%i.", paths[i]->getNumber());
    line += number;
  }
  return line + L"\n";
}

}  // namespace

// The result is 0 in every case, so callers learn of findings only through the reports.
int CheckFallleitungen(vxNetAnlage* installation) {
  const int standard = Standard();
  if (!installation || (standard != kAwDin1986 && standard != kAwOenorm)) return 0;
  const vxNetFliesswegArray& paths = installation->getFliesswege();
  // Two separate sets, because an entry means a different check was done: offsets examined in one,
  // stacks reported for their main vent in the other.
  SeenSections offsets, stacks;
  for (INT_PTR p = 0; p < paths.GetSize(); ++p) {
    if (!paths[p]) continue;
    CheckOffsets(installation, paths[p]->getTeilstrecken(), offsets);
    CheckMultipleOffsets(installation, paths[p]);
    CheckMainVents(installation, paths[p]->getTeilstrecken(), stacks);
  }
  // Stack heights: the highest run of consecutive stack sections of each flow path.
  const double limit = standard == kAwOenorm ? 33.0 : 22.0;
  std::vector<vxNetFliessweg*> below, foul, rain;
  for (INT_PTR p = 0; p < paths.GetSize(); ++p) {
    if (!paths[p]) continue;
    double highest = 0.0, height = 0.0;
    bool rainOnly = true;
    for (INT_PTR i = 0; i < paths[p]->getTeilstrecken().GetSize(); ++i) {
      const vxNetTeilstrecke* t = paths[p]->getTeilstrecken()[i];
      if (!t || t->getLeitungstyp() != kAwFallleitung) {
        // Another section type interrupts the stack. Stack sections of 6 m and 5 m, an offset and
        // then 8 m give a highest run of 11 m, not 19 m.
        height = 0.0;
        continue;
      }
      // The absolute value makes the sum independent of the sign in which the section stores its
      // height difference.
      height += std::fabs(t->getHeightDifference());
      // Looks at all stack sections of the path, so one foul-water stack makes the whole path
      // count as foul, even if the highest run carries only rain.
      rainOnly = rainOnly && !CarriesFoul(t);
      highest = std::max(highest, height);
    }
    // Both bounds are exclusive: exactly 10 m gives no note, and a height equal to the limit falls
    // to the warning below. Rain-only paths get no note in this range.
    if (!rainOnly && highest > 10.0 && highest < limit) below.push_back(paths[p]);
    if (highest >= limit) (rainOnly ? rain : foul).push_back(paths[p]);
  }
  // Empty under DIN, where each report below cites its own section; ÖNORM uses the same reference
  // for both foul-water reports.
  const CString ref = standard == kAwOenorm ? Text(L"(ÖNORM B 2501:2015, Abschnitt 5.7.2)") : CString();
  const CString measures = Text(L"Beachten Sie Maßnahmen für den Übergang in eine liegende Leitung.") + L"\n";
  // The report is attached to the first affected path and lists the numbers of all of them in its
  // text.
  if (!below.empty())
    ReportTo(kReportNote, kLevelFirst, TranslateModuleText(L"Überschreitung zulässiger Fallleitungshöhen"),
             Text(L"Es wurden Fallleitungshöhen über 1!%.0fm (unter 2!%.0fm) gefunden.", {10.0, limit}) + L"\n" +
                 measures + (ref.IsEmpty() ? Text(L"(DIN 1986-100:2016, Abschnitt 6.2.2.3)") : ref) + L"\n" +
                 PathLine(below),
             {.installation = installation, .flowPath = below[0]});
  if (!foul.empty())
    ReportTo(kReportWarning, kLevelFirst, TranslateModuleText(L"Überschreitung zulässiger Fallleitungshöhen"),
             Text(L"Es wurden Fallleitungshöhen über 1!%.0fm gefunden.", {limit}) + L"\n" + measures +
                 (ref.IsEmpty() ? Text(L"(DIN 1986-100:2016, Abschnitt 6.2.2.4)") : ref) + L"\n" + PathLine(foul),
             {.installation = installation, .flowPath = foul[0]});
  // Rain stacks are reported under DIN only; under ÖNORM the collected paths bring no report.
  if (!rain.empty() && standard == kAwDin1986)
    ReportTo(kReportWarning, kLevelSecond, TranslateModuleText(L"Überschreitung zulässiger Fallleitungshöhen"),
             Text(L"Regenwasser - Fallleitungshöhe(n) > 22m gefunden.\n - Beachten Sie Maßnahmen für Gebäude über "
                  L"22m. (DIN 1986-100:2016, Abschnitt 6.3.1)\n") +
                 PathLine(rain),
             {.installation = installation, .flowPath = rain[0]});
  return 0;
}
