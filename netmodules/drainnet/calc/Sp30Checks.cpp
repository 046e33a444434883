// The SP 30.13330 checks of a gravity installation: no mixing of rain and foul water, slope
// changes between collecting pipes, the least filling, enough vents for the pipe volume, the
// distance between cleaning openings, and the least velocity of a section.
#include <algorithm>
#include <cmath>
#include <set>

#include <PipeTab/DimTab.h>
#include <netframework/NumericHelpers.h>
#include <netframework/TextHelpers.h>

#include "DesignCommon.h"
#include "drainnet/GravityChecks.h"
#include "drainnet/GravityDesign.h"
#include "drainnet/TypeCodes.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "drainnet/AwReportLevels.h"

using namespace awdesign;

namespace {

// Examines a calculated gravity installation and files a report for each rule it breaks.
// CheckSp30Anlage runs the checks that need the whole installation, while CheckMinGeschwindigkeit
// judges a single section and is not called from there. Flow, velocity and cross-section are read
// from getTsDaten, so the hydraulic results must be in place before these checks run. The section
// marks are shared state: the walk over cleaning openings uses them to measure a shared section
// once, and the checks that touch them leave them cleared.
double Flow(const vxNetTeilstrecke* s) { return s->getTsDaten().qCombined; }

// h/d at the section's flow, inner diameter and slope in use; 0 without flow, 1 for a section
// the flow overloads.
double Filling(const vxNetTeilstrecke* s) {
  if (Flow(s) <= 1e-10) return 0.0;
  return std::min(1.0, GetFuellungsgradFuerDurchfluss(InnerDiameter(s), Flow(s), s->getGefaelle()));
}

// The reference material of the section's pipe system; cast iron when it names none.
CString MaterialKey(const vxNetTeilstrecke* s) {
  const DimTabClass* table = s->getRohrOrFormteil() ? s->getDimTab() : nullptr;
  // The cast iron fallback leads to the factor 0.6 in GetSp30KFactor, so an unnamed material gets
  // the stricter velocity requirement.
  return table && !table->m_sRefTab1.IsEmpty() ? table->m_sRefTab1 : CString(L"RefMaterial_GUSS");
}

// Both manhole subtypes count as well as the cleaning piece itself, so each of them restarts the
// distance in CheckReinigungsabstand. The type code is tested first because the subtype is
// compared for apparatus only.
bool HoldsCleaningOpening(const vxNetBauteil* c) {
  if (c->getTypeCode() != AW_APPARAT) return false;
  const int sub = c->getSubType();
  return sub == AW_APP_REINIGUNG || sub == AW_APP_SCHACHT_OFFEN || sub == AW_APP_SCHACHT_GESCHLOSSEN;
}

}  // namespace

// Works by repeated squaring, one step per bit of the exponent. For n = 5 (binary 101) the result
// takes x and then x to the fourth. An exponent of 0 gives 1, and a negative one gives the
// reciprocal of the positive power.
double IntPower(double x, int n) {
  // The magnitude is formed in 64 bits, since negating the smallest int as an int would overflow.
  unsigned long long e =
      n < 0 ? 0ULL - static_cast<unsigned long long>(static_cast<long long>(n)) : static_cast<unsigned long long>(n);
  double result = 1.0;
  for (double base = x; e; e >>= 1, base *= base)
    if (e & 1ULL) result *= base;
  return n < 0 ? 1.0 / result : result;
}

// A key outside the four plastics, whether cast iron or unknown, gets 0.6. At a filling of 0.5 the
// two factors ask for 0.5 / 0.707 = 0.71 and 0.6 / 0.707 = 0.85.
double GetSp30KFactor(const CString& key) {
  for (const wchar_t* plastic : {L"RefMaterial_PE_LD", L"RefMaterial_PE_HD", L"RefMaterial_PVC", L"RefMaterial_PP"})
    if (key == plastic) return 0.5;
  return 0.6;
}

// The upper bounds are exclusive: a diameter of exactly 100 already belongs to the middle class,
// with 15 m for foul water and 20 m where rain is carried.
double GetReinigungsabstand(float d, bool rain) {
  if (d < 100.0f) return rain ? 15.0 : 12.0;
  if (d < 200.0f) return rain ? 20.0 : 15.0;
  return rain ? 25.0 : 20.0;
}

void CheckMinGeschwindigkeit(vxNetTeilstrecke* s) {
  if (Flow(s) < 0.00001) return;
  const double k = GetSp30KFactor(MaterialKey(s));
  const double fill = Filling(s);
  // A section that carries nothing has no velocity to check.
  if (fill <= 1e-10) return;
  const double v = s->getTsDaten().velocity;
  // The larger of two requirements counts: the fixed 0.7 and K / √(h/d), which grows as the pipe
  // gets emptier. At a filling of 0.3 plastic needs 0.5 / 0.548 = 0.91 and other materials 1.10.
  // The fixed value takes over above a filling of about 0.51 for plastic and 0.73 for the others.
  const double vmin = std::max(0.7, k / std::sqrt(fill));
  // Both sides are rounded to the two decimals of the message, so a report never shows a velocity
  // equal to the required one. A velocity of 0.696 passes against 0.70.
  if (RoundToDecimals(vmin, 2) <= RoundToDecimals(v, 2)) return;
  const CString unit = TranslateModuleText(L"m/s");
  CString text = Text(
      L"Die Minimal-Geschwindigkeit wird in der Teilstrecke Nr. 1!%d unterschritten (aktuell: 2!%.2f "
      L"3!%s bei h/d = 4!%.2f).",
      {s->getNumber(), v, unit, fill});
  // The explanations are independent of each other. A velocity of 0.65 against a required 0.91
  // brings both the self-cleaning line and the hydraulic one.
  if (RoundToDecimals(v, 2) < 0.7)
    text += L"\n" + Text(L"Für den Selbstreinigungseffekt wird eine Mindestgeschwindigkeit von 1!%.2f 2!%s benötigt.",
                         {0.7, unit});
  // Left out when the required value is just the fixed 0.7, because K / √(h/d) then asks for
  // nothing more.
  if (RoundToDecimals(vmin, 2) != 0.7)
    text += L"\n" + Text(
                        L"Um die hydraulische Bedingung nach SP 30.13330.2016 8.4 (23) zu erfüllen, wird eine "
                        L"Mindestgeschwindigkeit von 1!%.2f 2!%s benötigt.",
                        {vmin, unit});
  // A steeper pipe runs emptier, so at a filling of 0.3 or less more slope would break the filling
  // rule. The hint is given only where the section has no edited slope and the configuration
  // switch is on.
  if (RoundToDecimals(fill, 2) <= 0.3 && EditedSlope(s) <= 0.0 && Config().gefIgnor != 0)
    text += L"\n" + Text(
                        L"Eine weitere Erhöhung des Gefälles war nicht möglich, da ansonsten der minimale Füllgrad "
                        L"von 1!%.1f unterschritten wird.",
                        {0.3});
  Report(kReportWarning, kAwLevelSlopeAndFlow, L"Unterschreitung der Fließgeschwindigkeit", text, s, true);
}

void CheckGefaelleAenderung(vxNetAnlage* installation) {
  VisitFromDrainEnds(installation, [](vxNetTeilstrecke* s, const vxNetTeilstrecke* below) {
    const int type = s->getLeitungstyp();
    if (type != kAwSammelleitung && type != kAwGrundleitung) return false;
    // A stack below is left out of the comparison, as is a section with nothing below it. Slopes
    // may differ by up to 0.01 in either direction without a report.
    if (below && !IsStackType(below->getLeitungstyp()) && std::fabs(below->getGefaelle() - s->getGefaelle()) > 0.01) {
      CString text;
      text.Format(TranslateModuleText(L"Es gibt eine Gefälleänderung zwischen Teilstrecke %d und %d").GetString(),
                  below->getNumber(), s->getNumber());
      Report(kReportWarning, kAwLevelSlopeChange, L"Gefälleänderung zwischen Teilstrecken", text, s);
    }
    return true;
  });
  // Resets the marks so that no section stays marked for a later walk.
  if (installation) installation->clearTeilstreckenMarks();
}

void CheckMinFuellgrad(vxNetAnlage* installation) {
  if (!installation->isFreispiegelentwaesserung()) return;
  const vxNetTeilstreckeArray& sections = installation->getTeilstrecken();
  for (INT_PTR i = 0; i < sections.GetSize(); ++i) {
    vxNetTeilstrecke* s = sections[i];
    if (!s || IsPressureLine(s)) continue;
    const int type = s->getLeitungstyp();
    // Stacks, type 9 and single connections are exempt from the least filling, as are the pressure
    // lines skipped above.
    if (IsStackType(type) || type == 9 || type == kAwEinzelanschluss) continue;
    const double fill = Filling(s);
    // Compared as displayed, with two decimals: 0.296 counts as 0.30 and passes, 0.294 is
    // reported.
    if (RoundToDecimals(fill, 2) < 0.3)
      Report(kReportWarning, kAwLevelSectionLoad, L"Unterschreitung des zulässigen Minimalfüllgrads",
             Text(L"In dieser Teilstrecke unterschreitet der aktuelle Füllgrad 1!%.2f den zulässigen Minimalfüllgrad "
                  L"von 2!%.2f",
                  {fill, 0.3}),
             s);
  }
}

void CheckEntlueftungen(vxNetAnlage* installation) {
  const vxNetFliesswegArray& vents = installation->getLuFliesswege();
  // An installation without vent paths gets no report from this check.
  if (vents.GetSize() == 0) return;
  // Flow paths share their downstream sections. A section adds its volume only on its first
  // insertion, otherwise a common pipe would count once per path.
  std::set<const vxNetTeilstrecke*> reached;
  double volume = 0.0;  // m³
  for (INT_PTR p = 0; p < installation->getFliesswege().GetSize(); ++p) {
    const vxNetFliessweg* path = installation->getFliesswege()[p];
    for (INT_PTR i = 0; path && i < path->getTeilstrecken().GetSize(); ++i)
      if (const vxNetTeilstrecke* s = path->getTeilstrecken()[i]; s && reached.insert(s).second)
        volume += s->getLength() * s->getTsDaten().area * 1e-6;
  }
  // Vents are counted by the distinct first section of their paths, so two vent paths with the
  // same first section count as one vent with one cross-section.
  std::set<const vxNetTeilstrecke*> firsts;
  double area = 0.0;  // mm²
  for (INT_PTR p = 0; p < vents.GetSize(); ++p)
    if (const vxNetTeilstrecke* s = vents[p] ? vents[p]->getTeilstreckeAt(0) : nullptr; s && firsts.insert(s).second)
      area += s->getTsDaten().area;
  const double n = static_cast<double>(firsts.size());
  // Without any vent cross-section every pipe volume asks for more vents; with none, nothing does.
  const bool few = area > 0.0 ? n < 80.0 * volume / (320.0 * area / (M_PI * IntPower(0.05, 2))) : volume > 0.0;
  if (few)
    ReportInstallation(kReportWarning, kAwLevelSlopeAndFlow, L"Fehlende Entlüftungen",
                       Text(L"Es sollten weitere Entlüftungen eingebaut werden"), installation, true);
}

void CheckReinigungsabstand(vxNetAnlage* installation) {
  if (!installation->isFreispiegelentwaesserung()) return;
  // Mark 1 means that a section was measured on an earlier path, so marks left by another walk
  // would make sections drop out here.
  installation->clearTeilstreckenMarks();
  const vxNetFliesswegArray& paths = installation->getFliesswege();
  for (INT_PTR p = 0; p < paths.GetSize(); ++p) {
    if (!paths[p]) continue;
    const vxNetTeilstreckeArray& run = paths[p]->getTeilstrecken();
    double distance = 0.0;
    // Index 0 is the downstream end, so counting down follows the water and the distance grows in
    // flow direction.
    for (INT_PTR i = run.GetSize() - 1; i >= 0; --i) {
      vxNetTeilstrecke* s = run[i];
      if (!s || s->getMark() != 0) continue;
      // Other section types, pressure lines and siphonic sections interrupt the measurement; the
      // next collecting pipe starts again at 0.
      if (s->getLeitungstyp() != kAwSammelleitung || IsPressureLine(s) || IsSiphonic(s)) {
        distance = 0.0;
        continue;
      }
      const double limit = GetReinigungsabstand(static_cast<float>(InnerDiameter(s)), CarriesRain(s));
      // Components from the upstream end (the last) to the downstream end.
      const vxNetBauteilArray& parts = s->getBauteile();
      for (INT_PTR k = parts.GetSize() - 1; k >= 0; --k) {
        const vxNetBauteil* c = parts[k];
        if (!c) continue;
        if (c->isRohr()) distance += c->getLength();
        // Rounded to one decimal first: with a limit of 12 m, 12.04 m passes and 12.06 m is
        // reported.
        if (RoundToDecimals(distance, 1) > limit)
          Report(kReportWarning, kAwLevelVentDistance, L"Überschreitung des maximal zulässigen Abstands",
                 Text(L"Der maximal zulässige Abstand zwischen den Reinigungsöffnungen von 1!%.1f 2!%s wird "
                      L"überschritten.",
                      {limit, TranslateModuleText(L"m")}),
                 s, true);
        // Resets only after the comparison, so the stretch that ends at this opening is still
        // judged by its full length.
        if (HoldsCleaningOpening(c)) distance = 0.0;
      }
      s->setMark(1);
    }
  }
  installation->clearTeilstreckenMarks();
}

void CheckSp30Anlage(vxNetAnlage* installation) {
  if (!installation) return;
  // Section 0 of the first flow path is taken as the outlet end, where the collected water shows
  // whether rain and foul water meet. The remaining checks run even when this one reports an
  // error.
  const vxNetFliessweg* first = installation->getFliesswege().GetSize() ? installation->getFliesswege()[0] : nullptr;
  if (const vxNetTeilstrecke* end = first ? first->getTeilstreckeAt(0) : nullptr;
      end && CarriesFoul(end) && CarriesRain(end))
    ReportInstallation(kReportError, kAwLevelDesignData, L"Fehler",
                       L"Nach Sp 30.13330.2012 ist keine Vermischung von Regen- und Schmutzwasser erlaubt.",
                       installation, true);
  CheckGefaelleAenderung(installation);
  CheckMinFuellgrad(installation);
  CheckEntlueftungen(installation);
  CheckReinigungsabstand(installation);
}
