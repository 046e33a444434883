// The sizing rules of gravity sections: by hydraulic capacity (four strategies), single connection
// pipes and stacks of foul and mixed water by the standards' tables, collective connection pipes
// of every medium, rain-water single connection pipes, collecting and ground pipes.
#include <algorithm>
#include <cfloat>
#include <cmath>

#include <corebase/Translation.h>
#include <netframework/NumericHelpers.h>

#include "DesignCommon.h"
#include "drainnet/AWFormteil.h"
#include "drainnet/DrainDesignTables.h"
#include "drainnet/GravityDesign.h"
#include "drainnet/TypeCodes.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"
#include "drainnet/AwReportLevels.h"

using namespace awdesign;

namespace {

const awtables::AwDesignTables& Tables() { return awtables::GetAwDesignTables(); }

// The tables are missing: one error per installation, and the rule gives up.
bool TablesMissing(vxNetTeilstrecke* s) {
  if (Tables().isLoaded()) return false;
  Report(kReportError, kLevelFirst, L"Bemessungstabellen fehlen",
         Text(L"Die Bemessungstabellen der Entwässerung konnten nicht gelesen werden:\n1!%s", {Tables().getError()}), s,
         true);
  return true;
}

// In l/s, while Capacity::q is in m³/s; comparisons therefore multiply the capacity by 1000, and
// calls that take a flow get it multiplied by 0.001.
double FlowLs(const vxNetTeilstrecke* s) { return s->getTsDaten().qCombined; }

void StoreResult(vxNetTeilstrecke* s, double slope, double velocity) {
  s->getTsDaten().slope = static_cast<float>(slope);
  s->getTsDaten().velocity = static_cast<float>(velocity);
}

// Capacity (m³/s) and its velocity at the filling and slope for the size now set.
struct Capacity {
  double D = 0.0, q = 0.0, v = 0.0;
};
// Works on the size the section holds at the moment, so a new size must be assigned before this is
// called. The inner diameter comes in mm and is used in m: 100 mm gives D = 0.1. The velocity is
// derived from the full capacity q found here, not from the section's own flow.
Capacity CapacityAt(const vxNetTeilstrecke* s, double fillRatio, double j) {
  Capacity c;
  c.D = InnerDiameter(s) * 0.001;
  c.q = GetTeilfuellungsDurchfluss(c.D, fillRatio, j);
  c.v = GetTeilfuellungsGeschwindigkeit(c.D, fillRatio, c.q);
  return c;
}

// The next larger size request; false when the size did not grow (the system has no larger one).
bool NextSize(const vxNetTeilstrecke* s, int& a, int& previous) {
  const int dn = s->getNennweite();
  // The caller has just requested a size; if the section still holds the one of the pass before,
  // growth has ended. With 100 assigned, previous becomes 100 and the request 101, which asks for
  // the size above 100. If the section still reports 100 on the next pass, the search stops, and
  // this is what ends the endless loops below.
  if (dn <= previous) return false;
  previous = dn;
  a = dn + 1;
  return true;
}

}  // namespace

// Used for a fixed size whose slope must stay as well: only the velocity is calculated. The
// unnamed int keeps the signature equal to that of the other three strategies, so that
// DimensionByCapacity can choose between them with the same arguments. Requesting the current size
// again yields the return value and a report if it cannot be assigned.
bool KeepNennweiteAndSlope(vxNetTeilstrecke* s, int, double fillRatio, double j) {
  StoreResult(s, j, CapacityAt(s, fillRatio, j).v);
  return AssignSectionNennweite(s, s->getNennweite(), false);
}

// The slope a flow needs; a section without inner diameter (reported there) keeps the least one.
double NeededSlope(vxNetTeilstrecke* s, double q, double D, double fillRatio, double j) {
  // A negative result is the sign that no slope could be calculated; j then takes its place, so no
  // negative slope reaches the section data.
  const double need = GetErforderlichesGefaelle(q, D, fillRatio, s, j);
  return need < 0.0 ? j : need;
}

bool KeepNennweiteAdaptSlope(vxNetTeilstrecke* s, int, double fillRatio, double j) {
  // For a fixed size the slope is the only free quantity. The velocity stored is the one at the
  // slope found here, not at j, so the two results belong together.
  const double need = NeededSlope(s, FlowLs(s) * 0.001, InnerDiameter(s) * 0.001, fillRatio, j);
  StoreResult(s, need, CapacityAt(s, fillRatio, need).v);
  return AssignSectionNennweite(s, s->getNennweite(), false);
}

// The least slope belongs to the size: it is taken again for every size tried (1/DN of a foul
// ground pipe falls as the size grows).
bool IncreaseNennweiteForCapacity(vxNetTeilstrecke* s, int a, double fillRatio, double j) {
  // The flow does not depend on the size and is read once. The parameters fillRatio and j are only
  // starting values: the loop overwrites them after each successful assignment.
  const double q = FlowLs(s);
  int previous = 0;
  Capacity c;
  for (;;) {
    if (!AssignSectionNennweite(s, a, false)) {
      // c still describes the size of the previous pass, or is zero when the very first request
      // failed.
      StoreResult(s, j, c.v);
      return false;
    }
    fillRatio = GetMaxFuellungsgrad(s);
    j = GetMindestgefaelle(s);
    c = CapacityAt(s, fillRatio, j);
    // The capacity must be truly larger than the flow. For a flow of 5 l/s a pipe with exactly
    // 0.005 m³/s is not enough and the next size is tried.
    if (q < c.q * 1000.0) {
      StoreResult(s, j, c.v);
      return true;
    }
    if (!NextSize(s, a, previous)) {
      StoreResult(s, j, c.v);
      AssignSectionNennweite(s, a + 1, false);  // reports the size that cannot be reached
      return false;
    }
  }
}

// Differs from the plain capacity search in two ways: sizes are tried without a report, and once a
// size carries the flow, its velocity is checked too and the slope is recalculated if the pipe
// runs too slowly.
bool IncreaseNennweiteForCapacityAndVelocity(vxNetTeilstrecke* s, int a, double fillRatio, double j) {
  const double q = FlowLs(s);
  int previous = 0;
  Capacity c;
  for (;;) {
    if (!AssignSectionNennweite(s, a, true)) {
      AssignSectionNennweite(s, a, false);  // the report of the size that cannot be reached
      StoreResult(s, j, c.v);
      return false;
    }
    fillRatio = GetMaxFuellungsgrad(s);
    j = GetMindestgefaelle(s);
    c = CapacityAt(s, fillRatio, j);
    // Without a usable capacity, a comparison with the flow would send the search up through all
    // sizes, so it stops here and leaves the section to the slope calculation below.
    if (c.q < 1e-10 || q < c.q * 1000.0) break;
    if (!NextSize(s, a, previous)) {
      AssignSectionNennweite(s, a + 1, false);
      StoreResult(s, j, c.v);
      return false;
    }
  }
  const double vmin = GetMinFliessgeschwindigkeit(s);
  // After the loop the first condition can hold only where the capacity was practically zero,
  // because the other way out requires a flow below the capacity. The second one is the velocity
  // check: with a minimum of 0.7 m/s and 0.65 m/s at the least slope, the size stays and the slope
  // is calculated for the section's own flow. Rounding the minimum to three decimals keeps tiny
  // number noise from deciding.
  if (q > c.q * 1000.0 || RoundToDecimals(vmin, 3) > c.v) {
    const double need = NeededSlope(s, q * 0.001, c.D, fillRatio, j);
    StoreResult(s, need, CapacityAt(s, fillRatio, need).v);
  } else {
    StoreResult(s, j, c.v);
  }
  return true;
}

// The common way into the four strategies. Besides its return value it leaves size, slope and
// velocity in the section, and callers that need the size found read it back with getNennweite().
bool DimensionByCapacity(vxNetTeilstrecke* s, int a) {
  s->getTsDaten().dn = static_cast<int16_t>(a);
  // The size has to be set before the least slope and the filling are read, since both are taken
  // for the size the section holds.
  AssignSectionNennweite(s, a, true);
  const double j = GetMindestgefaelle(s);
  s->getTsDaten().slope = static_cast<float>(j);
  const double fill = GetMaxFuellungsgrad(s);
  const C12056Config& cfg = Config();
  // A slope entered by hand takes precedence over both configuration switches: the strategies that
  // recalculate the slope are then ruled out, and a section without a fixed size can only grow.
  const bool handSlope = EditedSlope(s) > 0.0;
  if (s->hasFixedNennweite())
    return !handSlope && cfg.gefIgnor ? KeepNennweiteAdaptSlope(s, a, fill, j) : KeepNennweiteAndSlope(s, a, fill, j);
  // setGefMin counts only here, for sections whose size is free; a fixed size looks at gefIgnor
  // alone. With setGefMin on, gefIgnor off and no slope by hand, the velocity is checked as well.
  return !handSlope && (cfg.gefIgnor || cfg.setGefMin) ? IncreaseNennweiteForCapacityAndVelocity(s, a, fill, j)
                                                       : IncreaseNennweiteForCapacity(s, a, fill, j);
}

// ---- single connection pipes

bool DimensionMischwasserEinzelanschluss(vxNetTeilstrecke* s) {
  AssignSectionNennweite(s, GetMaxZulaufNennweite(s), true);
  return false;
}

bool DimensionSchmutzwasserEinzelanschluss(vxNetTeilstrecke* s) {
  if (TablesMissing(s)) return false;
  // The largest size arriving from upstream. It is the lower bound for the results below, so the
  // pipe is not made narrower than what runs into it; 0 or less means there is none to go by.
  const int a = GetMaxZulaufNennweite(s);
  CTsDaten& d = s->getTsDaten();
  d.slope = static_cast<float>(GetMindestgefaelle(s));
  // A size from the tables brings no velocity or filling with it, so values of an earlier
  // calculation are cleared. Only the capacity route for long runs further down writes a velocity
  // again.
  d.velocity = d.fillingDegree = 0.0f;
  const vxNetFliessweg* path = s->getFliessweg();
  const vxNetTeilstrecke* last = path && path->getTeilstrecken().GetSize() > 0
                                     ? path->getTeilstrecken()[path->getTeilstrecken().GetSize() - 1]
                                     : nullptr;
  // True when this section closes its flow path and holds either several parts or a single one of
  // type AW_ROHR. A last section whose only part is of another type does not count.
  const bool lastIsDrainEnd = last == s && last &&
                              (last->getBauteile().GetSize() > 1 || (last->getBauteile().GetSize() == 1 &&
                                                                     last->getBauteile()[0]->getTypeCode() == AW_ROHR));
  const int standard = Standard();
  // The fixture's size carries its own discharge; with a continuous or pumped flow on top of it
  // the pipe must also carry Qtot by the single-connection table.
  int carried = 0;
  if ((standard == kAwDin1986 || standard == kAwEn12056) && a > 0 && d.qc + d.qp > 0.0f) {
    const AwAnschlussWerte run = GetAnschlussleitungsWerte(s);
    carried = GetMinInnendurchmesserEAL(s, d.qtot, d.wcs, d.flushVolume, std::round(run.bends));
  }
  // With a known upstream size, no net end and no drain end at this section, the table lookup for
  // the plain connection is not needed. If 50 arrives and the extra flow needs 70, 70 is assigned.
  if (a != 0 && !FindNetEnd(s) && !lastIsDrainEnd) return AssignSectionNennweite(s, std::max(a, carried), false);
  int e = 0;
  // Nothing usable came from upstream, so the table alone decides. This excludes the case above
  // that fills carried, which requires a > 0; the lookup therefore runs at most once per section.
  if ((standard == kAwDin1986 || standard == kAwEn12056) && a <= 0) {
    const AwAnschlussWerte run = GetAnschlussleitungsWerte(s);
    e = GetMinInnendurchmesserEAL(s, d.qtot, d.wcs, d.flushVolume, std::round(run.bends));
  } else if (standard == kAwOenorm) {
    const AwAnschlussWerte run = GetAnschlussleitungsWerte(s);
    // Above 10 m of run length the table is left and the pipe is sized by capacity, starting from
    // request 0. The size is read back into e so that the maximum below still respects a.
    if (run.runLength > 10.0) {
      DimensionByCapacity(s, 0);
      e = s->getNennweite();
    } else {
      e = GetOenormEALNennweite(s, a, d.du);
    }
  }
  return AssignSectionNennweite(s, std::max({a, e, carried}), false);
}

// ---- stacks

void FindAbzweigInnenradien(vxNetTeilstrecke* section, bool& withRadius, bool& withoutRadius) {
  withRadius = withoutRadius = false;
  const auto examine = [&](const vxNetTeilstrecke* s) {
    const vxNetBauteilArray& parts = s->getBauteile();
    for (INT_PTR i = parts.GetSize() - 1; i >= 0; --i) {
      // Parts that are no branch keep -1 and are skipped, so they count for neither kind.
      int flag = -1;
      if (const auto* b = dynamic_cast<const Abzweig*>(parts[i]))
        flag = b->getInnenradius();
      else if (const auto* b2 = dynamic_cast<const Doppelabzweig*>(parts[i]))
        flag = b2->getInnenradius();
      if (flag < 0) continue;
      (flag != 0 ? withRadius : withoutRadius) = true;
    }
  };
  const auto both = [&] { return withRadius && withoutRadius; };
  // The section itself, then up the stack run.
  examine(section);
  vxNetTeilstrecke* s = section;
  // The counter bounds the walk in case the upstream links form a ring that does not pass through
  // the starting section; a ring that does is caught by the comparison with section.
  for (int guard = 0; guard < 100000 && !both(); ++guard) {
    vxNetTeilstrecke* up = nullptr;
    // Follows only the first upstream section of a stack type; side connections and further stack
    // sections are not examined.
    for (INT_PTR i = 0; i < s->getUpstream().GetSize() && !up; ++i)
      if (s->getUpstream()[i] && IsStackType(s->getUpstream()[i]->getLeitungstyp())) up = s->getUpstream()[i];
    if (!up || up == section) break;
    s = up;
    examine(s);
  }
  // The stack sections after the given one toward the drain end.
  if (const vxNetFliessweg* path = section->getFliessweg(); path && !both()) {
    const vxNetTeilstreckeArray& run = path->getTeilstrecken();
    INT_PTR i = 0;
    while (i < run.GetSize() && run[i] != section) ++i;
    // The ++i steps past the section itself, which has already been examined. If the section is
    // not in its path, i already equals the size and the loop does not run. The first section that
    // is no stack ends the search.
    for (++i; i < run.GetSize() && !both() && IsStackType(run[i]->getLeitungstyp()); ++i) examine(run[i]);
  }
  // The foul stack rule takes the columns for branches with radius only if no branch without one
  // was found, so a mixed stack gets the columns this warning announces.
  if (both())
    Report(kReportWarning, kAwLevelDesignData, L"Fehlende Bauteilgeometrieangaben",
           Naming(section, false) + L"\n" +
               Text(L"Abzweige mit und ohne Innenradius gefunden.\nFür die Berechnung wird von Abzweigen ohne "
                    L"Innenradius ausgegangen."),
           section);
}

namespace {

struct StackColumnText {
  const wchar_t* message;
  const wchar_t* reference;
};
// Indexed directly by StackColumn, so the order of the entries must follow that enumeration. The
// limits in the wording are fixed text and are not read from the tables: if a limit changes in the
// table file, its message must be changed here too.
constexpr StackColumnText kStackTexts[awtables::kStackColumns] = {
    {L"Ein Qtot von 1!%.1fl/s überschreitet die Anwendungsgrenze von 16.0l/s.", L"(DIN 1986-100:2016, Tabelle 8)"},
    {L"Ein Qtot von 1!%.1fl/s überschreitet die Anwendungsgrenze von 21.0l/s.", L"(DIN 1986-100:2016, Tabelle 8)"},
    {L"Ein Qtot von 1!%.1fl/s überschreitet die Anwendungsgrenze von 16.0l/s.",
     L"(EN 12056-2:2000, Seite 14, Tabelle 11)"},
    {L"Ein Qtot von 1!%.1fl/s überschreitet die Anwendungsgrenze von 21.0l/s.",
     L"(EN 12056-2:2000, Seite 14, Tabelle 11)"},
    {L"Ein Qtot von 1!%.1fl/s überschreitet die Anwendungsgrenze von 21.0l/s.",
     L"(EN 12056-2:2000, Seite 14, Tabelle 12)"},
    {L"Ein Qtot von 1!%.1fl/s überschreitet die Anwendungsgrenze von 27.3l/s.",
     L"(EN 12056-2:2000, Seite 14, Tabelle 12)"},
};

int Sp30StackRequest(vxNetTeilstrecke* s, double qtot) {
  const CString material = s->getMaterialTableName();
  int branchSize = 0, angle = 0;
  FindStackBranch(s, branchSize, angle);
  // A branch over the limit is only reported; the lookup below still runs with the branch size as
  // found.
  if (branchSize > (material == L"RefMaterial_GUSS" ? 150 : 100))
    Report(kReportError, kLevelFourth, L"Ungeeigenete Dimensionierung",
           Naming(s, true) +
               Text(L"Die Nennweite der Anschlussleitung an die Fallleitung überschreitet die Anwendungsgrenze der "
                    L"Auslegungsregel") +
               Text(L"(SP 30.13330.2016 Tabellen 6 - 12)"),
           s);
  int table = 0;
  const int size =
      GetSp30StackDiameter(material, RoundToDecimals(qtot, 2), IsVented(s), branchSize, angle, s->getLength(), table);
  if (size < 1)
    Report(kReportError, kLevelFifth, L"Überschreitung des zulässigen Gesamtvolumenstroms",
           Naming(s, true) + Text(L"Ein Qtot von 1!%.2f l/s überschreitet die Anwendungsgrenze.", {qtot}) +
               Text(L"@Ergänzung Fehlermeldung einer Fallleitung@(SP 30.13330.2016 Tabelle 1!%d)", {table}) + L"\n" +
               Text(L"@Ergänzung Fehlermeldung einer Fallleitung@für Abzweigwinkel 1!%d°, Abzweignennweite 2!%.1f.",
                    {angle, static_cast<double>(branchSize)}),
           s);
  return size;
}

// The foul-water stack rule; `floor` is a least size of the caller (the mixed-water stack's 100).
bool DimensionFoulStack(vxNetTeilstrecke* s, int floor) {
  if (TablesMissing(s)) return false;
  int a = std::max(GetMaxZulaufNennweite(s), floor);
  bool withRadius = false, withoutRadius = false;
  FindAbzweigInnenradien(s, withRadius, withoutRadius);
  // The radius columns need proof: a stack where no branch was found is treated like one without
  // radius.
  const bool swept = withRadius && !withoutRadius;
  const CTsDaten& d = s->getTsDaten();
  const double qtot = d.qtot;
  const int standard = Standard();
  int request = 0;
  if (standard == kAwSp30) {
    request = Sp30StackRequest(s, qtot);
  } else {
    awtables::StackColumn column;
    if (standard == kAwDin1986) {
      column = swept ? awtables::kDinB : awtables::kDinA;
    } else {
      const int vent = s->getLueftungsart();
      // These three ventilation codes select the Table 12 columns, all others Table 11. Code 4
      // with swept branches thus gives kT12B, and code 1 without them kT11A. Under kAwOenorm the
      // same distinction also raises the least size to 100 or 90.
      const bool secondary = vent == 3 || vent == 4 || vent == 6;
      column = secondary ? (swept ? awtables::kT12B : awtables::kT12A) : (swept ? awtables::kT11B : awtables::kT11A);
      if (standard == kAwOenorm) a = std::max(a, secondary ? 100 : 90);
    }
    bool exceeded = false;
    request = Tables().stackSize(column, qtot, d.wcs, d.flushVolume, standard == kAwDin1986, exceeded);
    // An exceeded limit does not end the rule: stackSize has still returned the size of the row it
    // stopped at, and the section is given at least that size along with the error.
    if (exceeded)
      Report(kReportError, kLevelFifth, L"Überschreitung des zulässigen Gesamtvolumenstroms",
             Naming(s, true) + Text(kStackTexts[column].message, {qtot}) + L"\n" + Text(kStackTexts[column].reference),
             s);
  }
  // The table answers for the flow alone, a for the pipes running in and the least sizes. With 90
  // from the table and 100 from upstream the stack becomes 100.
  const int b = std::max(request, a);
  const bool result = GetAwNoUpsizing() ? AssignSectionNennweite(s, b, false) : AssignStackNennweite(s, b);
  // A stack has no gradient to calculate. FLT_MAX marks this in the data and must be recognised
  // before the slope is used in arithmetic; other pipe types sized by this rule keep their slope.
  if (s->getLeitungstyp() == kAwFallleitung) s->getTsDaten().slope = FLT_MAX;
  return result;
}

}  // namespace

bool DimensionSchmutzwasserFallleitung(vxNetTeilstrecke* s) { return DimensionFoulStack(s, 0); }

// The least size 100 is kept through the foul-water rule, which would otherwise start again from
// the upstream sizes alone.
bool DimensionMischwasserFallleitung(vxNetTeilstrecke* s) {
  int a = GetMaxZulaufNennweite(s);
  if (Standard() != kAwSp30) a = std::max(a, 100);
  const bool assigned = AssignSectionNennweite(s, a, true);
  // The stack rule stands to the left of && so that it runs even when the assignment before it
  // failed.
  return DimensionFoulStack(s, Standard() != kAwSp30 ? 100 : 0) && assigned;
}

// ---- collective connection pipes

// Sizes a collective connection pipe of foul water from the single connections that run into it: by the
// standard's table, or (reported) as a collecting pipe where a length, fall height or bend count passes
// its limit; false when no DN could be assigned.
bool DimensionSchmutzwasserSammelanschluss(vxNetTeilstrecke* s) {
  if (TablesMissing(s)) return false;
  int a = GetMaxZulaufNennweite(s);
  // Every single connection is represented by the last section of its flow path, from which the
  // run values are taken. The maxima over all of them are compared with the limits, so the values
  // can come from different pipes.
  vxNetFliesswegArray paths;
  CollectEinzelanschlussFliesswege(s, paths);
  double hMax = 0.0, l1Max = 0.0, lMax = 0.0, bMax = 0.0;
  vxNetTeilstrecke *decisiveL = nullptr, *decisiveL1 = nullptr, *decisiveH = nullptr;
  for (INT_PTR i = 0; i < paths.GetSize(); ++i) {
    const vxNetTeilstreckeArray& run = paths[i]->getTeilstrecken();
    if (run.GetSize() == 0) continue;
    vxNetTeilstrecke* last = run[run.GetSize() - 1];
    const AwAnschlussWerte w = GetAnschlussleitungsWerte(last);
    // Keeps the maximum and the pipe that caused it. The pipe changes only for a gain of more than
    // 1e-6, so of two practically equal pipes the first one stays named: after 4.0, a value of
    // 4.0000005 raises the maximum but not the pipe. If all values are 0 the pointer stays null
    // and its line in the message is left out.
    const auto keep = [last](double value, double& max, vxNetTeilstrecke*& decisive) {
      if (value > max + 1e-6) decisive = last;
      if (value >= max) max = value;
    };
    keep(w.runLength, lMax, decisiveL);
    keep(w.singleLength, l1Max, decisiveL1);
    keep(w.fallHeight, hMax, decisiveH);
    bMax = std::max(bMax, w.bends);
  }
  const double j = GetMindestgefaelle(s);
  const CTsDaten& d = s->getTsDaten();
  // Rounding to six decimals removes the noise of summed float values, which could otherwise push
  // a sum just over a table limit it meets exactly.
  const double sum = RoundToDecimals(d.du, 6);
  const double duMax = RoundToDecimals(d.duMax, 6);
  const double qtot = RoundToDecimals(d.qtot, 6);
  const bool vented = IsVented(s);
  // The result of a table lookup: the least slope, with velocity and filling cleared because the
  // tables give none.
  const auto zeroResult = [s, j] {
    s->getTsDaten().slope = static_cast<float>(j);
    s->getTsDaten().velocity = s->getTsDaten().fillingDegree = 0.0f;
  };
  const auto decisiveLine = [](const vxNetTeilstrecke* t) {
    if (!t) return CString();
    return Text(L"Ausschlaggebend: Einzelanschlussleitung Nr.1!%d (Fließweg Nr.2!%d)",
                {t->getNumber(), t->getFliessweg() ? t->getFliessweg()->getNumber() : 0}) +
           L"\n";
  };
  // One reason: the value against its limit, then the decisive single connection pipe when known.
  const auto line = [&decisiveLine](const wchar_t* pattern, double value, const wchar_t* unit, double limit,
                                    const vxNetTeilstrecke* decisive = nullptr) {
    return Text(pattern, {value, vxTranslation::TranslateUnits(unit), limit, vxTranslation::TranslateUnits(unit)}) +
           decisiveLine(decisive);
  };
  switch (Standard()) {
    case kAwEn12056:
      if (vented) {
        DimensionByCapacity(s, a);
        a = s->getNennweite();
      } else {
        zeroResult();
        // The unvented pipe uses the table of the single connections, with this section's total
        // flow and the largest bend sum found among the connections.
        a = GetMinInnendurchmesserEAL(s, qtot, d.wcs, d.flushVolume, std::round(bMax));
      }
      break;
    case kAwDin1986: {
      const double k = s->getAbflusskennzahl();
      const double limit = Tables().dinCollectiveLimit(k);
      const double jMin = GetNormMindestgefaelle(s, a);
      // The values are rounded to the precision shown in the message before they are compared. A
      // run of 4.04 m counts as 4.0 and is accepted, while 4.06 m counts as 4.1 and exceeds the
      // limit.
      const bool overSum = limit < RoundToDecimals(sum, 1);
      const bool lowSlope = RoundToDecimals(j * 100.0, 2) < jMin * 100.0;
      const bool longRun = RoundToDecimals(lMax, 1) > 4.0;
      const bool longSingle = RoundToDecimals(l1Max, 1) > 4.0;
      const bool highFall = RoundToDecimals(hMax, 1) > 1.0;
      // Bends are summed in degrees: 270 equals three bends of 90°, which is why the message
      // divides by 90 and gives 3.0 as its limit.
      const bool manyBends = RoundToDecimals(bMax, 0) > 270.0;
      // Only a vented pipe changes to the collecting pipe rule. An unvented one stays with the
      // table even if a limit is passed, and gets no warning here.
      if (vented && (overSum || lowSlope || longRun || longSingle || highFall || manyBends)) {
        CString text = Text(L"Belüftete Sammelanschlussleitung wird nach Sammelleitungsregeln dimensioniert.\n") +
                       Text(L"Grund:") + L"\n";
        if (overSum)
          text += line(
              L"Die Summe der Anschlusswerte in Höhe von 1!%.1f 2!%s überschreitet die Anwendungsgrenze "
              L"von 3!%.1f 4!%s.\n",
              RoundToDecimals(sum, 1), L"l/s", limit);
        if (lowSlope)
          text += line(
              L"Das eingestellte Mindestgefälle von 1!%.2f 2!%s unterschreitet die Anwendungsgrenze von "
              L"3!%.1f 4!%s.\n",
              RoundToDecimals(j * 100.0, 2), L"cm/m", jMin * 100.0);
        if (longRun)
          text += line(
              L"Der größte Abstand zwischen einem angeschlossenen Verbraucher und der Fall-/Sammelleitung "
              L"überschreitet mit 1!%.1f 2!%s die Anwendungsgrenze von 3!%.1f 4!%s.\n",
              lMax, L"m", 4.0, decisiveL);
        if (longSingle)
          text += line(
              L"Die Leitungslänge einer angeschlossenen Einzelanschlussleitung überschreitet mit 1!%.1f "
              L"2!%s die Anwendungsgrenze von 3!%.1f 4!%s.\n",
              l1Max, L"m", 4.0, decisiveL1);
        if (highFall)
          text += line(
              L"Die Absturzhöhe einer angeschlossenen Einzelanschlussleitung überschreitet mit 1!%.1f 2!%s "
              L"die Anwendungsgrenze von 3!%.1f 4!%s.\n",
              hMax, L"m", 1.0, decisiveH);
        if (manyBends)
          text += Text(
              L"Die Anzahl der 90°-Umlenkungen überschreitet mit 1!%.1f Umlenkungen die Anwendungsgrenze "
              L"von 2!%.1f Stück.\n",
              {RoundToDecimals(bMax / 90.0, 0), 3.0});
        Report(kReportWarning, kAwLevelDesignData, L"Dimensionierung der Sammelleitung", text, s);
        DimensionByCapacity(s, a);
        a = s->getNennweite();
      } else {
        // The table returns 0 if no row fits; the maximum then keeps the upstream size.
        a = std::max(a, Tables().dinCollectiveSize(k, sum, d.wcs));
        AssignSectionNennweite(s, a, true);
        zeroResult();
      }
      break;
    }
    case kAwOenorm:
      // Here the distance alone decides, whether the pipe is vented or not; ventilation, bends and
      // the largest single value go into the table lookup instead.
      if (RoundToDecimals(lMax, 1) > 10.0) {
        Report(kReportWarning, kAwLevelDesignData, L"Dimensionierung der Sammelleitung",
               Text(L"Belüftete Sammelanschlussleitung wird nach Sammelleitungsregeln dimensioniert.\n") +
                   Text(L"Grund:") + L"\n" +
                   line(L"Der größte Abstand zwischen einem angeschlossenen Verbraucher und der Fall-/Sammelleitung "
                        L"überschreitet mit 1!%.1f 2!%s die Anwendungsgrenze von 3!%.1f 4!%s.\n",
                        lMax, L"m", 10.0, decisiveL),
               s);
        DimensionByCapacity(s, a);
        a = s->getNennweite();
      } else {
        a = std::max(a, Tables().oenormCollectiveSize(vented, sum, duMax, d.wcs, bMax));
        zeroResult();
      }
      break;
    default:
      DimensionByCapacity(s, a);
      a = s->getNennweite();
      break;
  }
  // All branches end here with the size in a. After a capacity calculation this requests the size
  // already found; after a lookup it is the assignment that reports a failure.
  return AssignSectionNennweite(s, a, false);
}

bool DimensionMischwasserSammelanschluss(vxNetTeilstrecke* s) {
  const int a = GetMaxZulaufNennweite(s);
  const bool assigned = AssignSectionNennweite(s, a, true);
  return DimensionByCapacity(s, a) && assigned;
}

bool DimensionRegenwasserSammelanschluss(vxNetTeilstrecke* s) {
  return DimensionRegenwasserSammelleitung(s, GetMaxZulaufNennweite(s));
}

bool DimensionRegenwasserEinzelanschluss(vxNetTeilstrecke* s) {
  // The size comes from the first connection of the part at the net end. Without such a part or
  // connection it stays 0, and the collecting rule falls back on upstream sizes and its own
  // minimum.
  int a = 0;
  if (const vxNetBauteil* end = FindNetEnd(s))
    if (const vxNetAnschluss* first = end->getAnschlussAt(0)) a = first->nominalSize;
  return DimensionRegenwasserSammelleitung(s, a);
}

// ---- collecting and ground pipes

bool DimensionRegenwasserSammelleitung(vxNetTeilstrecke* s, int a) {
  a = std::max(a, GetMaxZulaufNennweite(s));
  const int standard = Standard();
  // Under DIN and EN the least size of 100 depends on rain being carried, under kAwOenorm it does
  // not. A request of 70 becomes 100 before the capacity search starts, so the search can only go
  // up from there.
  if (((standard == kAwDin1986 || standard == kAwEn12056) && CarriesRain(s)) || standard == kAwOenorm)
    a = std::max(a, 100);
  const bool assigned = AssignSectionNennweite(s, a, true);
  const bool sized = DimensionByCapacity(s, a);
  // Must follow the sizing, because the branch stubs take the size the section finally has, not
  // the one requested.
  AssignBranchStubNennweite(s, s->getNennweite());
  return assigned && sized;
}

namespace {

// Raises the starting size to the standard's minimum. Under kAwDin1986 a request of 70 becomes 80
// if rain is carried and stays 70 otherwise; a larger upstream size is left as it is.
int CollectingMinimum(vxNetTeilstrecke* s, int a) {
  if (Standard() == kAwDin1986 && CarriesRain(s)) a = std::max(a, 80);
  if (Standard() == kAwOenorm) a = std::max(a, 100);
  return a;
}

}  // namespace

bool DimensionSchmutzwasserSammelleitung(vxNetTeilstrecke* s) {
  const int a = CollectingMinimum(s, GetMaxZulaufNennweite(s));
  const bool sized = DimensionByCapacity(s, a);
  AssignBranchStubNennweite(s, s->getNennweite());
  return sized;
}

bool DimensionMischwasserSammelleitung(vxNetTeilstrecke* s) {
  const int a = CollectingMinimum(s, GetMaxZulaufNennweite(s));
  const bool assigned = AssignSectionNennweite(s, a, true);
  // Called before the results are combined, so the section is sized and its stubs are adjusted
  // even if the first assignment failed.
  const bool sized = DimensionByCapacity(s, a);
  AssignBranchStubNennweite(s, s->getNennweite());
  return assigned && sized;
}
