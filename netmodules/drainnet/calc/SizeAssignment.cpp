// Turning a requested size into the sizes of a section's components (fixed sizes, size limits,
// sections without pipes, the reports of sizes that cannot be reached), pressure lines, rain-water
// stacks by the Wyly-Eaton equation, stack continuations and end-capped branch stubs.
#include <algorithm>
#include <cmath>
#include <set>

#include <PipeTab/DimTab.h>
#include <netframework/NumericHelpers.h>

#include "DesignCommon.h"
#include "drainnet/AWFormteil.h"
#include "drainnet/AwRohr.h"
#include "drainnet/DrainEntry.h"
#include "drainnet/GravityDesign.h"
#include "drainnet/NetSearch.h"
#include "drainnet/TypeCodes.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "drainnet/AwReportLevels.h"

using namespace awdesign;

namespace {

bool g_noUpsizing = false;

// The largest lower limit that a component of the section brings from its connections.
int ConnectionLowerLimit(const vxNetTeilstrecke* s) {
  // Starting from 0 means a section whose components bring no limit answers 0, which the callers
  // test as "no limit".
  int limit = 0;
  for (INT_PTR i = 0; i < s->getBauteile().GetSize(); ++i)
    if (const vxNetBauteil* c = s->getBauteile()[i]) limit = std::max<int>(limit, c->getTsDaten().minDn);
  return limit;
}

// Separates sections that can be sized from their own pipe system from those that must borrow a
// size elsewhere, and decides whether a size of 0 counts as a failure.
bool HoldsPipeOrFitting(const vxNetTeilstrecke* s) {
  for (INT_PTR i = 0; i < s->getBauteile().GetSize(); ++i)
    if (const vxNetBauteil* c = s->getBauteile()[i]; c && (c->isRohr() || c->isFormteil())) return true;
  return false;
}

int LargestUpstreamSize(const vxNetTeilstrecke* s) {
  int size = 0;
  for (INT_PTR i = 0; i < s->getUpstream().GetSize(); ++i)
    if (const vxNetTeilstrecke* u = s->getUpstream()[i]) size = std::max(size, u->getNennweite());
  return size;
}

// Writes a size into the section's record and its components' records.
void WriteRecordSize(vxNetTeilstrecke* s, const SDim& dim) {
  // Writes the records directly and bypasses setDimensionAll() and assignDimensions(), so it
  // serves sections whose own components cannot deliver the wanted size.
  s->getTsDaten().setDimension(dim.DN, dim.di);
  for (INT_PTR i = 0; i < s->getBauteile().GetSize(); ++i)
    if (vxNetBauteil* c = s->getBauteile()[i]) c->getTsDaten().setDimension(dim.DN, dim.di);
}

double DesignFlowLs(const vxNetTeilstrecke* s) {
  const CTsDaten& d = s->getTsDaten();
  // A pressure line is judged by its rain flow when it carries rain only, otherwise by qp; gravity
  // sections use the combined flow.
  if (IsPressureLine(s)) return RainOnly(s) ? d.qr : d.qp;
  return d.qCombined;
}

// v = Q / (A · 0.001) with Q in l/s and A in mm², stored.
double StoreVelocity(vxNetTeilstrecke* s) {
  CTsDaten& d = s->getTsDaten();
  // 5 l/s through 7854 mm² gives 5 / 7.854 = 0.64 m/s. A section without an area yet gets 0
  // instead of a division by zero.
  const double v = d.area > 0.0f ? DesignFlowLs(s) / (d.area * 0.001) : 0.0;
  d.velocity = static_cast<float>(v);
  return v;
}

}  // namespace

void SetAwNoUpsizing(bool on) { g_noUpsizing = on; }
bool GetAwNoUpsizing() { return g_noUpsizing; }

bool AssignSectionNennweite(vxNetTeilstrecke* s, int a, bool silent) {
  if (!s) return false;
  CTsDaten& d = s->getTsDaten();
  // A fixed size is applied as it stands and is not raised to the request or checked against the
  // limits below. With 100 fixed and 125 requested the section ends up at 100 and the call returns
  // false.
  if (s->hasFixedNennweite()) {
    const int fixed = s->getFixedDnValue();
    if (!s->resetDimensions()) return false;
    s->setDimensionAll(static_cast<int16_t>(fixed));
    if (!s->assignDimensions()) return false;
    if (fixed < a) {
      if (!silent)
        Report(kReportError, kAwLevelDesignData, L"Ungeeignete Rohrsystemeinstellung",
               Text(L"Die vorgegebene Nennweite von DN1!%d dieser Teilstrecke reicht nicht aus oder ist im "
                    L"zugeteilten Rohrsystem nicht enthalten.\nDie hydraulisch notwendige Nennweite beträgt "
                    L"DN2!%d.\nAbhilfe: Erlauben Sie eine freie Dimensionierung oder erhöhen sie die Nennweite "
                    L"dieser Teilstrecke.",
                    {fixed, a}),
               s);
      return false;
    }
    return true;
  }
  // The request is first lifted to the strictest lower limit: 70 requested, 100 from a connection
  // and 90 from the section itself gives 100.
  a = std::max({a, ConnectionLowerLimit(s), static_cast<int>(d.minDn)});
  bool result = true;
  const int upper = d.maxDn;
  // An upper limit of 0 means none. With a limit of 100 and a need of 125 the report names both
  // values, then the section goes on with 100 while the result stays false. The text has to be
  // built before the request is lowered, or it would quote the limit twice.
  if (upper > 0 && upper < a) {
    s->setDimensionAll(static_cast<int16_t>(a));
    s->assignDimensions();
    if (!silent) {
      CString text = Text(
          L"Die maximale Nennweite von DN1!%d der Teilstrecke Nr.2!%d reicht nicht aus.\nDie "
          L"ermittelte Nennweite beträgt DN3!%d.\nAbhilfe: Erlauben Sie eine freie Dimensionierung "
          L"oder erhöhen Sie die Nennweite dieser Teilstrecke.",
          {upper, s->getNumber(), a});
      const int type = s->getLeitungstyp();
      if (type == kAwSammelanschluss || type == kAwSammelleitung || type == kAwGrundleitung)
        text += L"\n" + Text(
                            L"Abhilfe2: Erhöhen Sie ggf. in der Konfiguration die Mindestgefälle oder setzen Sie "
                            L"für diese Teilstrecke ein höheres Gefälle ein.");
      Report(kReportError, kAwLevelPipeSystemSetting, L"Ungeeignete Rohrsystemeinstellung", text, s);
    }
    result = false;
    a = upper;
  }
  if (!s->setDimensionAll(static_cast<int16_t>(a))) {
    // A net end that forms a section by itself has no pipe table to ask. It takes its connection
    // limit, or the request if there is none, and the inner diameter is set equal to the nominal
    // size.
    if (FindNetEnd(s) && s->getBauteile().GetSize() == 1) {
      SDim dim;
      const int limit = ConnectionLowerLimit(s);
      dim.DN = limit > 0 ? limit : a;
      dim.di = dim.DN;
      WriteRecordSize(s, dim);
      return true;
    }
    if (!HoldsPipeOrFitting(s)) {
      // Without pipes or fittings the section follows the largest section flowing into it and uses
      // the request only when nothing is upstream. The inner diameter comes from the table of the
      // nearest pipe, searched in direction 0 first and then in direction 1.
      const int wanted = s->getUpstream().GetSize() > 0 ? LargestUpstreamSize(s) : a;
      vxNetBauteil* near = FindNearestRohr(s, 0);
      if (!near) near = FindNearestRohr(s, 1);
      const auto* pipe = dynamic_cast<const AwRohr*>(near);
      DimTabClass* table = pipe ? pipe->getDimTab() : nullptr;
      if (!table) return false;
      SDim dim;
      DimTabBufferClass* tables = GetAwPipeTables();
      const int found = table->Dimensioniere(tables ? tables->GetMode() : 4, &dim, wanted, 1);
      // Leaving here keeps the records untouched, since the size is written only after the table
      // has found one.
      if (found < 1) return false;
      WriteRecordSize(s, dim);
      return result;
    }
    // A section that has no size yet takes the largest its system offers below the request.
    if (s->getNennweite() <= 0) s->setDimensionAll(static_cast<int16_t>(s->getPreviousDn(a)));
    // Must come before the report, because the message quotes the section's current size as the
    // largest one possible.
    s->assignDimensions();
    if (!silent)
      Report(kReportError, kLevelThird, L"Fehlerhafte Dimensionierung",
             Text(L"Dimensionierung der Teilstrecke Nr.1!%d nicht möglich.", {s->getNumber()}) + L"\n" +
                 Text(L"Es wurde versucht eine größere Dimension einzustellen, als die aktuelle Teilstrecke oder das "
                      L"Rohrsystem erlaubt (maximal DN1!%d).",
                      {s->getNennweite()}) +
                 L"\n" + Text(L"Abhilfe 1: Prüfen Sie die Einstellungsgrenzen der Nennweite dieser Teilstrecke.") +
                 L"\n" +
                 Text(L"Abhilfe 2: Prüfen sie, ob das Rohrmaterial größere Dimensionen zulässt und ob diese "
                      L"deaktiviert sind.") +
                 L"\n",
             s);
    return false;
  }
  if (!s->assignDimensions()) return false;
  // A pipe system that answers without a size (DN 0): nothing was reached.
  if (s->getNennweite() <= 0 && HoldsPipeOrFitting(s)) {
    // Being silent suppresses only the message; the caller still gets false.
    if (!silent)
      Report(kReportError, kLevelThird, L"Fehlerhafte Dimensionierung",
             Text(L"Dimensionierung der Teilstrecke Nr.1!%d nicht möglich.", {s->getNumber()}) + L"\n" +
                 Text(L"Das Rohrsystem der Teilstrecke liefert keine Nennweite.") + L"\n" +
                 Text(L"Abhilfe: Weisen Sie der Teilstrecke ein Rohrsystem mit Nennweiten zu.") + L"\n",
             s);
    return false;
  }
  return result;
}

int GetMaxZulaufNennweite(vxNetTeilstrecke* s) {
  if (!s) return 0;
  if (const vxNetBauteil* end = FindNetEnd(s)) {
    // For a net end the largest of its present size, its lower limit and its first connection
    // counts, so a demand known from any one of them is kept.
    int size = std::max<int>(end->getTsDaten().dn, end->getTsDaten().minDn);
    if (const vxNetAnschluss* first = end->getAnschlussAt(0)) size = std::max(size, first->nominalSize);
    return size;
  }
  return LargestUpstreamSize(s);
}

// The minimum size of the lifting plant whose pressure line the section is part of: its own, or
// that of the plant up the pressure sections above it; 0 for none.
int PlantMinimumSize(const vxNetTeilstrecke* s) {
  std::set<const vxNetTeilstrecke*> seen;
  // The walk ends at the first section that is not a pressure line or has more or fewer than one
  // section upstream. The set stops it in a network that loops back on itself.
  while (s && seen.insert(s).second && IsPressureLine(s)) {
    if (const vxNetBauteil* pump = s->findBauteilByType(AW_PUMPE)) return pump->getTsDaten().minDn;
    s = s->getUpstream().GetSize() == 1 ? s->getUpstreamAt(0) : nullptr;
  }
  return 0;
}

bool DimensionPressureSection(vxNetTeilstrecke* s) {
  bool result = true;
  // A value of 1 or less after the search means that no size was decided and triggers the fallback
  // further down.
  int n = 1;
  // The whole pressure line holds at least the plant's minimum size, not its first section only.
  const int lower = std::max(ConnectionLowerLimit(s), PlantMinimumSize(s));
  // A lower limit from a connection or the plant settles the size at once; the velocity search is
  // then skipped.
  if (lower > 0) {
    n = lower;
  } else if (s->hasFixedNennweite()) {
    n = s->getFixedDnValue();
  } else {
    const double vmin = GetMinFliessgeschwindigkeit(s);
    bool done = false;
    if (const vxNetBauteil* pump = s->findBauteilByType(AW_PUMPE)) {
      const vxNetAnschluss* out = pump->getAnschlussAt(1) ? pump->getAnschlussAt(1) : pump->getAnschlussAt(0);
      AssignSectionNennweite(s, out ? out->nominalSize : pump->getTsDaten().dn, true);
      n = s->getNennweite();
      // If the plant's outlet size already runs slower than vmin, it is kept and the search for
      // larger sizes does not start.
      done = StoreVelocity(s) < vmin;
    }
    // The largest size that still runs at vmin: up one size at a time until the velocity drops.
    for (int guard = 0; !done && guard < 1000; ++guard) {
      if (!AssignSectionNennweite(s, n, true)) {
        result = false;
        break;
      }
      if (StoreVelocity(s) < vmin) {
        // The last request was one above the size that still ran fast enough, so subtracting 1
        // returns to that size. If DN 100 is fast enough, 101 is requested; should that yield DN
        // 125 and be too slow, n becomes 100 again. A first request of 1 that is too slow gives 0
        // and leads to the fallback.
        n = n - 1;
        break;
      }
      n = s->getNennweite() + 1;
    }
  }
  if (n <= 1) n = GetMaxZulaufNennweite(s);
  // The search was silent and may have left the section at the size that was too slow. The chosen
  // size is therefore assigned again, now with reports, and the velocity is stored anew to match
  // it.
  AssignSectionNennweite(s, n, false);
  StoreVelocity(s);
  s->getTsDaten().fillingDegree = 1.0f;
  return result;
}

bool DimensionRainStack(vxNetTeilstrecke* s) {
  int d = GetMaxZulaufNennweite(s);
  if (const vxNetBauteil* end = FindNetEnd(s))
    if (const vxNetAnschluss* first = end->getAnschlussAt(0)) d = std::max(d, first->nominalSize);
  // Under this standard an offset flatter than 10° (slope below about 0.176) is sized as a
  // collecting pipe. A positive edited slope overrides the drawn one; if drawn slopes are ignored
  // and none is edited, the slope is 0 and the offset takes that path.
  if (Standard() == kAwDin1986 && s->getLeitungstyp() == kAwFallleitungsverziehung) {
    double slope = Config().gefIgnor ? 0.0 : GetGezeichnetesGefaelle(s);
    if (const double edited = EditedSlope(s); edited > 0.0) slope = edited;
    if (slope < std::tan(10.0 * M_PI / 180.0)) return DimensionRegenwasserSammelleitung(s, 0);
  }
  const double f = GetMaxFuellungsgrad(s);
  const double q = s->getTsDaten().qCombined;
  const double needed = GetWylyEatonInnendurchmesser(q, f);
  // The search starts no lower than the present size, so sizing the section again can only keep or
  // raise the request.
  d = std::max(d, s->getNennweite());
  s->getTsDaten().dn = static_cast<int16_t>(d);
  for (int guard = 0; guard < 1000; ++guard) {
    // A fixed size cannot grow, so one pass is enough; a diameter that is too small is reported
    // after the loop.
    if (!AssignSectionNennweite(s, d, true) || s->hasFixedNennweite()) break;
    d = s->getNennweite();
    // Both diameters are compared at 0.1 mm, so a need of 96.04 mm is met by a pipe of 96.0 mm.
    bool enough = RoundToDecimals(needed, 1) <= RoundToDecimals(InnerDiameter(s), 1);
    if (Standard() == kAwSp30) enough = enough && s->getTsDaten().qr <= GetSp30MaxNormFlow(InnerDiameter(s));
    if (enough) break;
    d = d + 1;
  }
  if (s->hasFixedNennweite() && RoundToDecimals(InnerDiameter(s), 1) < RoundToDecimals(needed, 1))
    Report(kReportError, kLevelFifth, L"Zu geringer Innendurchmesser",
           Naming(s, false) +
               Text(L"Der Rohrinnendurchmesser von 1!%.1fmm reicht nicht aus.Bei dem eingestellten Füllgrad von "
                    L"2!%d%% wird für den ermittelten Regenwasserabfluss von 3!%.1fl/s ein Innendurchmesser von "
                    L"mindestens 4!%.1fmm benötigt.\nAbhilfe: Erhöhen Sie die Nennweite oder erlauben Sie eine "
                    L"freie Dimensionierung dieser Teilstrecke.\n(EN12056-3:2000, Seite 16, "
                    L"Wyly-Eaton-Gleichung, Tabelle 8)",
                    {InnerDiameter(s), static_cast<int>(std::lround(f * 100.0)), q, needed}),
           s);
  // The loop ran silently; this last assignment lets the reports through.
  return AssignSectionNennweite(s, d, false);
}

bool AssignStackNennweite(vxNetTeilstrecke* s, int a) {
  // Up the stack run: each section above takes the size of the one below (each once).
  std::set<vxNetTeilstrecke*> seen;
  bool result = true;
  while (s && seen.insert(s).second) {
    if (!AssignSectionNennweite(s, a, false)) result = false;
    // The size actually reached is handed upward, not the request: if 90 is answered with 100, the
    // next section is asked for 100.
    const int c = s->getNennweite();
    vxNetTeilstrecke* next = nullptr;
    int stacks = 0;
    for (INT_PTR i = 0; i < s->getUpstream().GetSize(); ++i)
      if (vxNetTeilstrecke* u = s->getUpstream()[i]; u && IsStackType(u->getLeitungstyp())) {
        ++stacks;
        next = u;
      }
    // With several stacks above, the run continues only through the closing branch fitting. The
    // component at its connection 2 is tried first; if that lies in this section, the one at
    // connection 0 replaces it. The upstream section holding that component comes next.
    if (stacks > 1) {
      next = nullptr;
      vxNetBauteil* last = s->lastBauteil();
      if (last && (last->getTypeCode() == AW_ABZWEIG || last->getTypeCode() == AW_DOPPELABZWEIG)) {
        vxNetBauteil* at = nullptr;
        if (last->getConnectedBauteil(2, at) && at && s->containsBauteil(at)) last->getConnectedBauteil(0, at);
        for (INT_PTR i = 0; at && i < s->getUpstream().GetSize(); ++i)
          if (vxNetTeilstrecke* u = s->getUpstream()[i]; u && u->containsBauteil(at)) next = u;
      }
      // Without a clear continuation the walk stops with false, and the sections already sized
      // keep their sizes.
      if (!next || !IsStackType(next->getLeitungstyp())) return false;
    }
    s = next;
    a = c;
  }
  return result;
}

void AssignBranchStubNennweite(vxNetTeilstrecke* s, int a) {
  vxNetBauteil* branch = s->findBauteilByType(AW_ABZWEIG);
  if (!branch) branch = s->findBauteilByType(AW_DOPPELABZWEIG);
  if (!branch) return;
  for (int i = 0; i < branch->getAnschlussCount(); ++i) {
    vxNetBauteil* at = nullptr;
    // Neighbours inside this section are passed over, as only the sections leaving the branch are
    // of interest.
    if (!branch->getConnectedBauteil(i, at) || !at || s->containsBauteil(at)) continue;
    for (INT_PTR u = 0; u < s->getUpstream().GetSize(); ++u) {
      vxNetTeilstrecke* other = s->getUpstream()[u];
      // Only an upstream section that holds an end cap takes the size; other sections at the
      // branch remain as they are.
      if (other && other->containsBauteil(at) && other->holdsType(AW_ABSCHLUSS))
        AssignSectionNennweite(other, a, false);
    }
  }
}
