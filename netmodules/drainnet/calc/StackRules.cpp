// The rules of stacks beyond their size (a foul stack is vented, small stacks take few kitchen
// outlets, a mixed stack little rain water) and of ventilation (air admittance valves only in
// single- and two-family houses, no narrowing against the air flow).
#include <algorithm>

#include "DesignCommon.h"
#include "drainnet/GravityDesign.h"
#include "drainnet/TypeCodes.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"

using namespace awdesign;

// The result is true whatever is found, so findings reach the user only through Report and a
// caller cannot tell from the return value that a rule was broken. The two checks are independent:
// an unvented stack with too many kitchen outlets gets both reports.
bool CheckSchmutzwasserFallleitung(vxNetTeilstrecke* s) {
  if (!IsVented(s))
    Report(kReportError, kLevelFifth, L"Fehlende Belüftung Schmutzwasserfallleitung",
           Naming(s, true) + Text(L"Schmutzwasserfallleitungen müssen immer belüftet werden."), s);
  // Both limits are inclusive: under kAwDin1986 a DN 70 stack with 4 kitchen sinks passes and with
  // 5 is warned about, while a DN 80 stack is not tested.
  if (Standard() == kAwDin1986 && s->getNennweite() <= 70 && s->getTsDaten().kitchenSinks > 4)
    Report(kReportWarning, kLevelFourth, L"Unzulässige Bauteilanordnung",
           Naming(s, true) +
               Text(L"Mehr als 4 Küchenablaufstellen an einer Fallleitung DN 70 oder geringerer Nennweite sind "
                    L"nicht zulässig.\n(DIN 1986-100:2016, Abschnitt 14.1.4)") +
               L"\n",
           s);
  return true;
}

bool CheckMischwasserFallleitung(vxNetTeilstrecke* s) {
  // A mixed stack must also meet the foul stack's rules. The result can be dropped because it is
  // true in every case.
  CheckSchmutzwasserFallleitung(s);
  // Exactly 1.0 l/s still passes, and under kAwSp30 the limit does not apply.
  if (Standard() != kAwSp30 && s->getTsDaten().qr > 1.0f)
    Report(kReportWarning, kLevelFifth, L"Überschreitung der zulässigen Zuleitungsmenge von Regenwasser",
           Naming(s, true) +
               Text(L"Die Einleitung von Regenwasser in eine Schmutzwasserfallleitung ist nur bis zu einem "
                    L"Regenwasserabfluss von 1l/s zulässig.") +
               L"\n" + Text(L"(EN12056-3:2000, Abschnitt 6.4)") + L"\n",
           s);
  return true;
}

namespace {

// The section below a ventilation section's first one: the waste-water section its flow path joins.
vxNetTeilstrecke* Below(const vxNetTeilstrecke* vent) { return vent->getAnbindung(); }

// Accepts null, since a section inside a vent line has no drainage section to join.
bool IsStack(const vxNetTeilstrecke* s) { return s && s->getLeitungstyp() == kAwFallleitung; }

}  // namespace

// Works in two passes: the first judges air admittance valves on stacks, the second looks for
// narrowing in every ventilation path. A missing installation counts as passed.
bool CheckLueftung(vxNetAnlage* installation) {
  if (!installation) return true;
  const vxNetFliesswegArray& paths = installation->getLuFliesswege();
  // Keeps only the last permitted valve, so an installation gets at most one warning however many
  // valves it has. It can be raised only after the loop, as a later path may still supply the vent
  // over the roof.
  vxNetTeilstrecke* valve = nullptr;
  bool overRoof = false;
  for (INT_PTR p = 0; p < paths.GetSize(); ++p) {
    vxNetTeilstrecke* first = paths[p] ? paths[p]->getTeilstreckeAt(0) : nullptr;
    if (!first || !IsStack(Below(first))) continue;
    if (first->holdsType(AW_BELUEFTUNGSVENTIL)) {
      if (first->getGebaeudetyp() == 2)
        valve = first;
      else
        Report(kReportError, kLevelFourth, L"Unzulässige Bauteilanordnung Belüftungsventil",
               Text(L"Belüftungsventile sind an Fallleitungen unzulässig.\n(DIN 1986-100:2016, Abschnitt 6.5.5)\n- "
                    L"Belüftungsventile können in Entwässerungsanlagen nur als Ersatz für Umlüftungen oder "
                    L"indirekte Nebenlüftungen eingebaut werden."),
               first);
    } else if (first->holdsVentOutlet() && first->getGebaeudetyp() == 2) {
      overRoof = true;
    }
  }
  if (valve && !overRoof)
    Report(kReportWarning, kLevelThird, L"Andere Bauteilanordnung zulässig",
           Text(L"Belüftungsventil auf einer Fallleitung.\n(DIN 1986-100:2016, Abschnitt 6.5.5)\n- In Ein- und "
                L"Zweifamilienhäusern können Belüftungsventile anstelle von Fallleitungen eingesetzt werden, wenn "
                L"mindestens eine Fallleitung über Dach geführt wird."),
           valve);
  for (INT_PTR p = 0; p < paths.GetSize(); ++p) {
    if (!paths[p]) continue;
    const vxNetTeilstreckeArray& run = paths[p]->getTeilstrecken();
    int largest = 0;
    // Index 0 is the section that joins the drainage, so counting down follows the air towards it.
    for (INT_PTR i = run.GetSize() - 1; i >= 0; --i) {
      vxNetTeilstrecke* s = run[i];
      if (!s) continue;
      // A size below 1 becomes 0; it sets no maximum, but is reported once a sized section lies
      // before it.
      const int n = s->getNennweite() < 1 ? 0 : s->getNennweite();
      if (largest > 0 && n < largest) {
        if (s->hasFixedNennweite())
          Report(kReportError, kLevelFifth, L"Unzulässige Festsetzung von Nennweiten",
                 Text(L"Die manuell festgesetzte Nennweite (DN 1!%d) der Lüftungsteilstrecke reduziert den "
                      L"Querschnitt in Strömungsrichtung.",
                      {n}),
                 s);
        else
          Report(kReportError, kLevelFifth, L"Fehlerhafte Zuweisung von Dimensionen",
                 Text(L"Diese Teilstrecke reduziert den Querschnitt in Strömungsrichtung.\nMögliche Ursache: das "
                      L"gewählte Rohrmaterial lässt keine Nennweite der Größe 2!%d zu.\nAbhilfe: Wählen Sie für "
                      L"diesen Lüftungsabschnitt ein anderes Material oder lassen Sie größere Nennweiten zu.\n",
                      {n, largest}),
                 s);
      }
      // The maximum never falls, so each section is measured against the widest before it: with
      // 100, 70, 80 both 70 and 80 are reported.
      largest = std::max(largest, n);
    }
  }
  return true;
}
