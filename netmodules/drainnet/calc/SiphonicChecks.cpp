// Construction checks, helpers, relief sizing and bisection sizing of siphonic installations.
#include "drainnet/SiphonicChecks.h"

#include <cfloat>
#include <cmath>
#include <numbers>
#include <set>

#include <afx/string.h>
#include <netframework/CurrentReports.h>
#include <netframework/TextHelpers.h>
#include <netframework/vxReportUtil.h>

#include "DesignCommon.h"
#include "drainnet/AwAblaufEx.h"
#include "drainnet/C12056Config.h"
#include "drainnet/SiphonicSizing.h"
#include "drainnet/TypeCodes.h"
#include "netmodel/SiphonicHydraulics.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"

// Named, so that the helpers meet no others of the same name in a unity batch.
namespace siphonic_checks {

// Asked afresh on each call, so no helper here holds a copy of a setting.
const C3806Config& Settings() { return awdesign::Config().siphonic; }

// Type and subtype must match in the same component. A null section ends the loop at once and
// gives false, so callers can pass array entries unchecked.
bool HoldsApparatus(const vxNetTeilstrecke* s, int32_t subType) {
  for (INT_PTR i = 0; s && i < s->getBauteile().GetSize(); ++i)
    if (const vxNetBauteil* c = s->getBauteile()[i]; c && c->getTypeCode() == AW_APPARAT && c->getSubType() == subType)
      return true;
  return false;
}

bool HoldsPipe(const vxNetTeilstrecke* s) {
  for (INT_PTR i = 0; s && i < s->getBauteile().GetSize(); ++i)
    if (const vxNetBauteil* c = s->getBauteile()[i]; c && c->isRohr()) return true;
  return false;
}

// Calls visit(path) for every siphonic flow path of the installation.
template <typename Visit>
void ForSiphonicPaths(vxNetAnlage* installation, Visit visit) {
  // A null installation visits nothing, so a check built on this returns the value it started
  // with. The visitor can rely on a non-null siphonic path, but it meets a section again for each
  // further path that runs through it.
  if (!installation) return;
  const vxNetFliesswegArray& paths = installation->getFliesswege();
  for (INT_PTR p = 0; p < paths.GetSize(); ++p)
    if (vxNetFliessweg* path = paths[p]; path && path->isDruckentwaesserung()) visit(path);
}

// The sections of a flow path from its drain downstream; visit answers false to stop.
template <typename Visit>
void FromDrain(const vxNetFliessweg* path, Visit visit) {
  // Sections are stored with the drain at the highest index, so counting down follows the water.
  // Null entries are skipped, and an answer of false ends the walk of this path only, not of the
  // others.
  const vxNetTeilstreckeArray& sections = path->getTeilstrecken();
  for (INT_PTR i = sections.GetSize() - 1; i >= 0; --i)
    if (vxNetTeilstrecke* s = sections[i])
      if (!visit(s)) return;
}

// A section falling along (nearly) its whole length.
bool IsVertical(const vxNetTeilstrecke* s) {
  // A section of length 0 is never vertical. At 3.00 m the limit is 2.97 m: a fall of 2.98 m
  // counts as vertical, one of 2.90 m does not. The absolute value makes the sign of the height
  // difference irrelevant.
  const double length = s->getLength();
  return length > 0.0 && std::fabs(s->getHeightDifference()) >= 0.99 * length;
}

// The least static pressure the method allows (Pa).
double MethodMinimumPressure() { return Settings().method == 2 ? -76800.0 : -90000.0; }

// A relief section sized for the greatest relief velocity, at least one size above `reliefSize`;
// false when no size fits (a fixed size is only checked).
bool SizeRelief(vxNetTeilstrecke* s, double velocity, int reliefSize) {
  // A fixed size is never altered, only recalculated, so that the velocity compared below belongs
  // to the present state of the section.
  if (s->hasFixedNennweite()) {
    s->calculateSiphonic();
    return s->getNennweite() > reliefSize && s->getVelocity() <= velocity + 1e-9;
  }
  // An answer that is not larger than the size asked about is taken as the end of the available
  // sizes.
  int dn = s->getNextDn(reliefSize);
  if (dn <= reliefSize) return false;
  for (;;) {
    if (!s->setDimensionAll(static_cast<int16_t>(dn))) return false;
    // Sizes must be assigned before the hydraulics are calculated, and both before the velocity is
    // read; otherwise the loop would judge the section by its previous size.
    s->assignDimensions();
    s->calculateSiphonic();
    const int current = s->getNennweite();
    // With a limit of 10 m/s and a relief size of 100, a size of 125 giving 12 m/s is passed over
    // and 150 giving 8.3 m/s is accepted. The small margin keeps rounding noise from rejecting a
    // velocity that lies exactly on the limit.
    if (s->getVelocity() <= velocity + 1e-9) return current > reliefSize;
    const int next = s->getNextDn(current);
    // When the sizes run out, the section keeps the last one tried, although the result is false.
    if (next <= current) return false;
    dn = next;
  }
}

// Positive when pressure is left over, negative when the losses exceed what is available. The
// bisection steers by this sign.
double Residual(const vxNetFliessweg* path) { return path->getAvailablePressure() - path->getTotalLoss(); }

}  // namespace siphonic_checks

namespace sck = siphonic_checks;

// True means that a fault was found, the opposite sense to the checks that return ok. A height of
// exactly 0 is reported too, and each affected path gets its own message.
bool CheckNegativeHeights(vxNetAnlage* installation) {
  bool found = false;
  // Chooses only the wording of the message, that is, which axis is named as the height axis; the
  // test itself does not depend on it.
  const bool plan = awdesign::Config().drawingType == 0 || awdesign::Config().drawingType == 2;
  sck::ForSiphonicPaths(installation, [&](vxNetFliessweg* path) {
    if (path->getSiphonicHeight() > 0.0) return;
    found = true;
    ReportTo(kReportError, kLevelFirst, TranslateModuleText(L"Konstruktionsfehler Druckentwässerung"),
             awdesign::Text(L"Der Fließweg hat eine negative Höhe! Aktuell eingestellte WKS-Höhenachse: %s",
                            {plan ? TranslateModuleText(L"z-Achse, Erfassungstyp: Grundriss")
                                  : TranslateModuleText(L"y-Achse, Erfassungstyp: Schema")}),
             {.installation = installation, .flowPath = path});
  });
  return found;
}

// All paths with a relief apparatus or none are both accepted; only a mixture is reported. Three
// paths with one and a fourth without give a single warning for the installation and false.
bool CheckReliefSections(vxNetAnlage* installation) {
  int with = 0, without = 0;
  sck::ForSiphonicPaths(installation, [&](vxNetFliessweg* path) {
    (path->findBauteilByType(AW_APPARAT, AW_APP_ENTSPANNUNG) ? with : without) += 1;
  });
  if (with == 0 || without == 0) return true;
  ReportTo(kReportWarning, kLevelFirst, TranslateModuleText(L"Hinweis Druckentwässerung"),
           awdesign::Text(L"Nicht alle Druckentwässerungs-Fließwege haben eine Entspannungs-Strecke!"),
           {.installation = installation});
  return false;
}

bool CheckReductions(vxNetAnlage* installation) {
  bool ok = true;
  // Paths share their downstream sections, so without this set the same reduction would be
  // reported once for each path through it.
  std::set<const vxNetTeilstrecke*> reported;
  sck::ForSiphonicPaths(installation, [&](vxNetFliessweg* path) {
    int before = 0;
    sck::FromDrain(path, [&](vxNetTeilstrecke* s) {
      // The drain's own section is passed over without touching the remembered size, so the pipe
      // after it is not compared with the drain.
      if (s->isSingleSiphonicDrain()) return true;
      const int dn = s->getNennweite();
      // Going downstream from 100 to 70 is a reduction; it is accepted in a section of type 3 or a
      // vertical one. The insertion has to stay last in the condition: a section is then recorded
      // only when it is really reported, and a path on which it is no reduction cannot hide it
      // from a later one.
      if (before > 0 && dn > 0 && dn < before && s->getLeitungstyp() != 3 && !sck::IsVertical(s) &&
          reported.insert(s).second) {
        ok = false;
        ReportTo(kReportWarning, kLevelThird, TranslateModuleText(L"Unzulässige Bauteilanordnung"),
                 awdesign::Text(L"Die Reduzierungen sind aus hydraulischen Gründen zugelassen. Sie sollten\nnur in "
                                L"senkrechten Leitungsteilen eingesetzt werden"),
                 {.installation = installation, .section = s}, true);
      }
      // An unsized section stores 0 here, which switches off the comparison for the section after
      // it.
      before = dn;
      return true;
    });
  });
  return ok;
}

bool CheckStackWidening(vxNetAnlage* installation) {
  bool widened = false;
  sck::ForSiphonicPaths(installation, [&](vxNetFliessweg* path) {
    const vxNetTeilstrecke* above = nullptr;
    sck::FromDrain(path, [&](vxNetTeilstrecke* s) {
      // The walk ends where the relief begins. The apparatus needs its own test, because
      // MarkReliefSections flags the sections after it but not the one that holds it.
      if (s->isEntspannungsstrecke() || sck::HoldsApparatus(s, AW_APP_ENTSPANNUNG)) return false;
      if (s->getLeitungstyp() != 3) {
        // Forgetting the previous section here means that two stack sections separated by another
        // kind of pipe are not compared with each other.
        above = nullptr;
        return true;
      }
      if (above && std::round(above->getHeightDifference()) == std::round(s->getHeightDifference()) &&
          s->getNennweite() > above->getNennweite())
        widened = true;
      above = s;
      return true;
    });
  });
  // The paths only raise a flag, so the installation gets one message however many widenings there
  // are, and the message names no section.
  if (widened)
    ReportTo(
        kReportError, kLevelThird, TranslateModuleText(L"Unzulässige Fallleitungskonstruktion"),
        awdesign::Text(L"Fallleitungen dürfen in der Nennweite nicht erweitert werden!\nHier besteht die Gefahr eines "
                       L"vorzeitigen Druckströmungsabrisses"),
        {.installation = installation});
  return !widened;
}

bool CheckStackInletWidening(vxNetAnlage* installation) {
  bool ok = true;
  std::set<const vxNetTeilstrecke*> reported;
  sck::ForSiphonicPaths(installation, [&](vxNetFliessweg* path) {
    const vxNetTeilstrecke* above = nullptr;
    sck::FromDrain(path, [&](vxNetTeilstrecke* s) {
      if (s->isEntspannungsstrecke() || sck::HoldsApparatus(s, AW_APP_ENTSPANNUNG)) return false;
      // Looks at the step from another line type into a stack of type 3, such as 100 followed by
      // 125. Exactly one upstream section is required, so a stack that begins at a junction, where
      // flows join, is not reported.
      if (above && s->getLeitungstyp() == 3 && above->getLeitungstyp() != 3 && s->getUpstream().GetSize() == 1 &&
          above->getNennweite() < s->getNennweite() && reported.insert(s).second) {
        ok = false;
        ReportTo(kReportError, kLevelThird, TranslateModuleText(L"Unzulässige Fallleitungskonstruktion"),
                 awdesign::Text(L"Einmündungen von Fallleitungen dürfen in der Nennweite nicht erweitert werden!\nHier "
                                L"besteht die Gefahr eines vorzeitigen Druckströmungsabrisses"),
                 {.installation = installation, .section = s}, true);
      }
      // Remembered for every section whatever its type, because the test needs the direct
      // predecessor.
      above = s;
      return true;
    });
  });
  return ok;
}

bool CheckDrainConnectionLength(vxNetAnlage* installation) {
  bool ok = true;
  std::set<const vxNetTeilstrecke*> reported;
  sck::ForSiphonicPaths(installation, [&](vxNetFliessweg* path) {
    const vxNetTeilstreckeArray& sections = path->getTeilstrecken();
    const INT_PTR n = sections.GetSize();
    // The last entry must be the drain's own section, the one before it is its connection, and a
    // third must follow downstream. The size test guards the index n - 3 used below.
    if (n < 3 || !sections[n - 1] || !sections[n - 1]->isSingleSiphonicDrain()) return;
    vxNetTeilstrecke* below = sections[n - 2];
    if (!below || !sck::HoldsPipe(below) || !sck::HoldsPipe(sections[n - 3])) return;
    const double length = below->getLength() * 1000.0;
    if (2.0 * below->getNennweite() <= length || !reported.insert(below).second) return;
    ok = false;
    ReportTo(
        kReportWarning, kLevelThird, TranslateModuleText(L"Unzulässige Anschlussdimension Druckablauf"),
        awdesign::Text(L"Der Anschluss des Druckablaufs ist mit %.0f mm zu kurz!\nDie für den Anschluss notwendigen "
                       L"Formteile erfordern einen min. Abstand vom Dachablauf zur Rohrachse von %.0f mm",
                       {length, 300.0}),
        {.installation = installation, .section = below}, true);
  });
  return ok;
}

bool CheckDrainHeightDifferences(vxNetAnlage* installation) {
  // The first siphonic path serves as the reference for the later ones. A difference of exactly
  // 1.0 m is accepted, and after the first report the remaining paths are skipped, so at most one
  // message appears. True means that it was given.
  const vxNetFliessweg* first = nullptr;
  bool reported = false;
  sck::ForSiphonicPaths(installation, [&](vxNetFliessweg* path) {
    if (reported) return;
    if (!first) {
      first = path;
      return;
    }
    if (std::fabs(path->getSiphonicHeight() - first->getSiphonicHeight()) <= 1.0) return;
    reported = true;
    ReportTo(
        kReportWarning, kLevelThird, TranslateModuleText(L"Höhenunterschiede ermittelt"),
        awdesign::Text(L"Die Dachabläufe haben mehr als %.1f m Höhenunterschied\n Große Höhenunterschiede sollten "
                       L"zwischen den Abläufen an einem Rodevuze vermieden werden\n Wenn nicht anders möglich, sollten "
                       L"unterschiedlich hohe Dachflächen über separate\n Fallleitungen oder unabhängige "
                       L"Druckentwässerungssysteme angeschlossen werden.",
                       {1.0}),
        {.installation = installation, .flowPath = path});
  });
  return reported;
}

bool CheckSiphonicComponents(vxNetAnlage* installation) {
  bool found = false;
  // Holds every component met, allowed or not, so one that lies on several paths is examined and
  // reported once.
  std::set<const vxNetBauteil*> seen;
  sck::ForSiphonicPaths(installation, [&](vxNetFliessweg* path) {
    sck::FromDrain(path, [&](vxNetTeilstrecke* s) {
      for (INT_PTR i = 0; i < s->getBauteile().GetSize(); ++i) {
        vxNetBauteil* c = s->getBauteile()[i];
        if (!c || !seen.insert(c).second) continue;
        const int32_t type = c->getTypeCode();
        // The apparatus test is a range over the numeric subtype codes and includes both ends. It
        // depends on the order of those codes: a new subtype numbered between the two would be
        // allowed without any change here.
        const bool allowed =
            type == AW_ROHR || type == AW_HAUSANSCHLUSS || type == AW_BOGEN || type == AW_ABZWEIG ||
            type == AW_DRUCKABLAUF || type == AW_SCHLAUCH ||
            (type == AW_APPARAT && c->getSubType() >= AW_APP_BRANDSCHUTZ && c->getSubType() <= AW_APP_ENTSPANNUNG);
        if (!allowed) {
          found = true;
          ReportTo(kReportError, kLevelFirst, TranslateModuleText(L"Unzulässiges Bauteil"),
                   awdesign::Text(L"Dieses Bauteil ist kein Druckentwässerungsbauteil!"),
                   {.installation = installation, .component = c});
        } else if (type == AW_ABZWEIG && (c->getAngle() < 40 || c->getAngle() > 60)) {
          // Branches from 40 to 60 degrees inclusive pass, so 45 does and 88 is reported. The
          // angle is looked at only for components that passed the type test, which keeps it to
          // one message per component.
          found = true;
          ReportTo(
              kReportError, kLevelFirst, TranslateModuleText(L"Unzulässiges Bauteil"),
              awdesign::Text(L"Dieses Bauteil ist ein %d° Abzweig. Im Druckentwässerungssystem sind nur 45° Abzweige "
                             L"zugelassen!",
                             {c->getAngle()}),
              {.installation = installation, .component = c});
        }
      }
      // The walk does not stop at the relief apparatus, so components in the relief sections are
      // examined as well.
      return true;
    });
  });
  return found;
}

void UpdateSiphonicFliesswege(vxNetAnlage* installation) {
  sck::ForSiphonicPaths(installation, [](vxNetFliessweg* path) { path->updateSums(); });
}

void ResetSiphonicDimensions(vxNetAnlage* installation) {
  if (!installation) return;
  // Runs over the installation's sections instead of its paths, so a shared section is reset once.
  // The medium is a set of bits and is tested by mask. The drain's own section keeps its size.
  for (INT_PTR i = 0; i < installation->getTeilstrecken().GetSize(); ++i)
    if (vxNetTeilstrecke* s = installation->getTeilstrecken()[i];
        s && (s->getMedium() & AW_MED_DRUCKENTWAESSERUNG) != 0 && !s->isSingleSiphonicDrain())
      s->resetDimensions();
}

// The loop is written out because ForSiphonicPaths takes a non-const installation. A null
// installation counts as 0.
int CountSiphonicFliesswege(const vxNetAnlage* installation) {
  int n = 0;
  for (INT_PTR p = 0; installation && p < installation->getFliesswege().GetSize(); ++p)
    if (installation->getFliesswege()[p] && installation->getFliesswege()[p]->isDruckentwaesserung()) ++n;
  return n;
}

// Fixed sizes on the drains' own sections are ignored. Without an installation or a siphonic path
// there is nothing fixed, and the answer is true.
bool HasNoFixedSizes(const vxNetAnlage* installation) {
  for (INT_PTR p = 0; installation && p < installation->getFliesswege().GetSize(); ++p) {
    const vxNetFliessweg* path = installation->getFliesswege()[p];
    if (!path || !path->isDruckentwaesserung()) continue;
    for (INT_PTR i = 0; i < path->getTeilstrecken().GetSize(); ++i)
      if (const vxNetTeilstrecke* s = path->getTeilstrecken()[i];
          s && !s->isSingleSiphonicDrain() && s->hasFixedNennweite())
        return false;
  }
  return true;
}

// A base of zero, nearly zero or below gives 0 instead of a division. 3 of 8 is 37.5 and is
// returned as 38.
double PercentOf(double a, double b) { return b > 1e-10 ? std::round(a / b * 100.0) : 0.0; }

void MarkReliefSections(vxNetAnlage* installation) {
  sck::ForSiphonicPaths(installation, [](vxNetFliessweg* path) {
    bool below = false;
    sck::FromDrain(path, [&](vxNetTeilstrecke* s) {
      // The flag is written before the apparatus is looked for, so the section holding it stays
      // unflagged and the flag begins with the next one downstream. Writing false as well clears
      // what an earlier run left behind.
      s->setEntspannungsstrecke(below);
      if (sck::HoldsApparatus(s, AW_APP_ENTSPANNUNG)) below = true;
      return true;
    });
  });
}

int SetSiphonicSectionFlag(int value, vxNetAnlage* installation) {
  const vxNetContainer* net = GetNetContainer();
  // Without an installation the sections of the whole network are used; without a network either,
  // nothing is written and the result is 0.
  const vxNetTeilstreckeArray* sections = installation ? &installation->getTeilstrecken()
                                          : net        ? &net->getTeilstrecken()
                                                       : nullptr;
  int written = 0;
  for (INT_PTR i = 0; sections && i < sections->GetSize(); ++i) {
    vxNetTeilstrecke* s = (*sections)[i];
    if (!s || (s->getMedium() & AW_MED_DRUCKENTWAESSERUNG) == 0 || s->findBauteilByType(AW_DRUCKABLAUF)) continue;
    s->setExzentrischFlag(value != 0);
    // Only successful saves are counted, so the result can be smaller than the number of sections
    // whose flag was set.
    if (s->saveToBauteile()) ++written;
  }
  return written;
}

// One catalogue has its own fixed limit of 10 m/s, which takes precedence over the configured
// velocity.
double ReliefVelocity() {
  return awdesign::Config().catalogueText == L"SITA" ? 10.0 : sck::Settings().maxReliefVelocity;
}

void DimensionReliefSections(vxNetAnlage* installation) {
  if (!installation) return;
  const double velocity = ReliefVelocity();
  // The marks are shared working state of the installation: cleared here so that old ones do not
  // suppress sizing, and again at the end so that the next user starts without them.
  installation->clearTeilstreckenMarks();
  sck::ForSiphonicPaths(installation, [&](vxNetFliessweg* path) {
    const vxNetTeilstreckeArray& sections = path->getTeilstrecken();
    INT_PTR relief = -1;
    for (INT_PTR i = 0; i < sections.GetSize() && relief < 0; ++i)
      if (sck::HoldsApparatus(sections[i], AW_APP_ENTSPANNUNG)) relief = i;
    if (relief < 0) return;
    // Every section downstream is sized against this one size, not against its neighbour.
    const int reliefSize = sections[relief]->getNennweite();
    // Lower indices lie downstream, so this runs from the apparatus to the outlet. A section
    // shared by several paths is sized by the first path that reaches it, and its mark keeps later
    // paths from sizing it again.
    for (INT_PTR i = relief - 1; i >= 0; --i) {
      vxNetTeilstrecke* s = sections[i];
      if (!s || s->getMark() != 0) continue;
      s->setMark(1);
      // The order of the two tests matters: SizeRelief does the sizing, and with the fixed-size
      // test in front it would be skipped for all sections that are free to be sized.
      if (!sck::SizeRelief(s, velocity, reliefSize) && s->hasFixedNennweite())
        ReportTo(kReportWarning, kLevelThird, TranslateModuleText(L"Festgesetze Dimension"),
                 awdesign::Text(L"Die Dimension der Teilstrecke ist festgesetzt und daher kann sie nicht korrekt "
                                L"dimensioniert werden!"),
                 {.installation = installation, .section = s});
    }
  });
  installation->clearTeilstreckenMarks();
}

void BisectResidualPressure(vxNetFliessweg* path, double low, double high) {
  // Written as a negation so that a NaN bound is refused as well as an empty or reversed range.
  if (!path || !(high > low)) return;
  // A twentieth of the range, but at most 0.1: a range of 1 gives 0.05, the range used by
  // DimensioniereBisektion gives 0.1.
  const double tolerance = std::fmin((high - low) / 20.0, 0.1);
  SizeSectionsFor(path, low);
  SizeSectionsFor(path, high);
  bool positive = false;
  // Halving from 1e10 down to the tolerance takes about 37 steps; the cap only guards a tolerance of 0.
  for (int step = 0; high - low >= tolerance && step < 200; ++step) {
    const double middle = 0.5 * (low + high);
    SizeSectionsFor(path, middle);
    const double residual = sck::Residual(path);
    // An exact hit returns at once, since the sections are already sized for this value.
    if (residual == 0.0) return;
    if (residual > 0.0) {
      // Pressure left over moves the search to higher values, a deficit to lower ones. Once
      // positive is set, low is always a value whose residual was above zero.
      low = middle;
      positive = true;
    } else {
      high = middle;
    }
  }
  // The last value tried may have ended in a deficit, so the sections are sized again: for the
  // highest value that left pressure over or, if none did, for the lowest one tried in the loop.
  SizeSectionsFor(path, positive ? low : high);
}

bool DimensioniereBisektion(vxNetAnlage* installation) {
  if (!installation) return false;
  const vxNetFliesswegArray& paths = installation->getFliesswege();
  const bool noFixedSizes = HasNoFixedSizes(installation);
  // Flows are accumulated and old marks removed before the first path is chosen and sized.
  AccumulateSiphonicFlows(installation, false);
  installation->clearTeilstreckenMarks();
  installation->clearFliesswegMarks();
  bool result = true;
  // Each round sizes the unmarked path with the least gradient, so gradients of 50, 30 and 80 are
  // taken as 30, 50, 80 if they stay unchanged. They are asked for again each round, after the
  // previous path has been sized.
  for (;;) {
    vxNetFliessweg* critical = nullptr;
    double least = DBL_MAX;
    for (INT_PTR p = 0; p < paths.GetSize(); ++p) {
      vxNetFliessweg* path = paths[p];
      if (!path || path->getMark() != 0) continue;
      const double gradient = GetAvailableGradient(path);
      // The test for no candidate yet admits the first unmarked path whatever its gradient, even
      // DBL_MAX. Every path is therefore marked in the end, which is what terminates the outer
      // loop. Equal gradients keep the earlier path.
      if (!critical || gradient < least) {
        least = gradient;
        critical = path;
      }
    }
    if (!critical) break;
    BisectResidualPressure(critical, 1e-10, 1e10);
    critical->calculateSiphonicBalance();
    const bool varied = VariiereAnschlussleitungen(critical);
    // A failed path makes the overall result false but does not stop the sizing of the others.
    if (!CheckResidualPressure(installation, critical, nullptr, varied && noFixedSizes)) result = false;
    critical->setMark(1);
    for (INT_PTR i = 0; i < critical->getTeilstrecken().GetSize(); ++i)
      if (vxNetTeilstrecke* s = critical->getTeilstrecken()[i]) s->setMark(1);
  }
  installation->clearTeilstreckenMarks();
  installation->clearFliesswegMarks();
  // Earlier paths were balanced before later ones were sized, so all siphonic paths are balanced
  // again with the final state.
  sck::ForSiphonicPaths(installation, [](vxNetFliessweg* path) { path->calculateSiphonicBalance(); });
  return result;
}

bool PruefeDruecke(vxNetAnlage* installation) {
  if (!installation) return true;
  bool result = true;
  const double least = sck::MethodMinimumPressure();
  auto* siphonic = dynamic_cast<C3806Anlage*>(installation);
  // Cleared first, so no section from an earlier run remains; both stay null if no section is
  // examined. Another class of installation gets the same checks without these two records.
  if (siphonic) siphonic->highestPressure = siphonic->lowestPressure = nullptr;
  installation->clearTeilstreckenMarks();
  sck::ForSiphonicPaths(installation, [&](vxNetFliessweg* path) {
    sck::FromDrain(path, [&](vxNetTeilstrecke* s) {
      const bool last = sck::HoldsApparatus(s, AW_APP_ENTSPANNUNG);
      // A section already examined for another path, or one without a pipe, is skipped but the
      // walk goes on. The section with the relief apparatus is still examined and is then the
      // last.
      if (s->getMark() != 0 || !sck::HoldsPipe(s)) return !last;
      const double pmax = s->getPmax();
      const double pmin = s->getPmin();
      // DBL_MAX stands for a limit the pipe system does not state. If either is absent the warning
      // appears and the system limits are not tested, but the result stays unaffected.
      const bool limits = pmax != DBL_MAX && pmin != DBL_MAX;
      if (!limits)
        ReportTo(
            kReportWarning, kLevelFirst, TranslateModuleText(L"Ungeeignetes Rohrsystem"),
            awdesign::Text(L"Das gewählte Rohrsystem ist nicht für Druckentwässerung vorgesehen.\nBei Verwendung des "
                           L"Systems sind die zulässigen Drücke zu prüfen.\nAbhilfevorschlag: Wählen Sie ein "
                           L"Druckentwässerungs-Rohrsystem in dieser Teilstrecke."),
            {.installation = installation, .section = s}, true);
      // Compared in whole pascals: with a limit of -90000 Pa, -90000.4 still passes and -90001
      // does not.
      const double p = std::round(s->getStaticFlowPressure());
      if (std::round(least) > p) {
        // The limit of the method comes first, and the pipe system's limits are tested only if it
        // is kept, so a section gets at most one pressure error.
        result = false;
        ReportTo(
            kReportError, kLevelFirst, TranslateModuleText(L"Unterschreitung des zulässigen Drucks"),
            awdesign::Text(L"Der statische Fließdruck in dieser Teilstrecke ist kleiner als der zulässige Druck %.0f "
                           L"%s\n Hier könnte der Dampfdruck unterschritten werden.\n Abhilfevorschlag: Reduzieren Sie "
                           L"die verfügbare Höhe.",
                           {least * 0.01, TranslateModuleText(L"mbar")}),
            {.installation = installation, .section = s}, true);
      } else if (limits && (std::round(pmax) < p || std::round(pmin) > p)) {
        const CString mbar = TranslateModuleText(L"mbar");
        ReportTo(
            kReportError, kLevelSecond, TranslateModuleText(L"Überschreitung des zulässigen Drucks"),
            awdesign::Text(L"Der statische Fließdruck (%.0f %s) in dieser Teilstrecke überschreitet den\n zul. "
                           L"Rohrsystemdruck von pmin = %.0f %s bzw. pmax = %.0f %s\n Abhilfevorschlag 1: Reduzieren "
                           L"Sie die verfügbare Höhe\n Abhilfevorschlag 2: Wählen Sie ein Rohrsystem mit geeigneter "
                           L"Druckzulassung",
                           {std::round(p * 0.01), mbar, std::round(pmin * 0.01), mbar, std::round(pmax * 0.01), mbar}),
            {.installation = installation, .section = s}, true);
      }
      s->setMark(1);
      if (siphonic) {
        // The extremes use the unrounded pressure, and of equal values the section met first is
        // kept.
        if (!siphonic->highestPressure ||
            s->getStaticFlowPressure() > siphonic->highestPressure->getStaticFlowPressure())
          siphonic->highestPressure = s;
        if (!siphonic->lowestPressure || s->getStaticFlowPressure() < siphonic->lowestPressure->getStaticFlowPressure())
          siphonic->lowestPressure = s;
      }
      return !last;
    });
  });
  installation->clearTeilstreckenMarks();
  return result;
}
