// The dimensioning passes of an installation: every section is sized once all sections feeding it
// are, by the rule its pipe type and medium choose; the ventilation sections follow the same
// scheme over the ventilation flow paths.
#include <set>
#include <vector>

#include "DesignCommon.h"
#include "drainnet/GravityChecks.h"
#include "drainnet/GravityDesign.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"

using namespace awdesign;

namespace {

CString UnfinishedTail() {
  return Text(
      L"Bitte prüfen Sie ggf. die Layerzuweisung der Leitungen und Layerauswahl in der Konfiguration und "
      L"stellen Sie sicher, dass das Netz fehlerfrei erfasst wurde.");
}

}  // namespace

// False means not sized in this pass: either a feeding section still has mark 0, or the pipe type
// has no rule. The function reads marks but never sets them; the caller must clear them beforehand
// and mark the section after true, or the sections below will wait forever.
bool DimensionGravitySection(vxNetTeilstrecke* s) {
  for (INT_PTR i = 0; i < s->getUpstream().GetSize(); ++i)
    if (const vxNetTeilstrecke* u = s->getUpstream()[i]; u && u->getMark() == 0 && !IsSiphonic(u)) return false;
  // Comes before any look at medium class and pipe type, so a pressure line is sized by its own
  // rule whatever its type, and skips the velocity check at the end.
  if (IsPressureLine(s)) {
    DimensionPressureSection(s);
    return true;
  }
  const int medium = GetMediumClass(s);
  const int type = s->getLeitungstyp();
  switch (type) {
    case kAwEinzelanschluss:
      if (medium == 1) DimensionSchmutzwasserEinzelanschluss(s);
      if (medium == 2) DimensionRegenwasserEinzelanschluss(s);
      if (medium == 3) DimensionMischwasserEinzelanschluss(s);
      break;
    case kAwSammelanschluss:
      if (medium == 1) DimensionSchmutzwasserSammelanschluss(s);
      if (medium == 2) DimensionRegenwasserSammelanschluss(s);
      if (medium == 3) DimensionMischwasserSammelanschluss(s);
      break;
    case kAwFallleitung:
    case kAwFallleitungsverziehung:
      if (medium == 1) DimensionSchmutzwasserFallleitung(s);
      if (medium == 2) DimensionRainStack(s);
      if (medium == 3) DimensionMischwasserFallleitung(s);
      break;
    case kAwSammelleitung:
    case kAwGrundleitung:
      if (medium == 1) DimensionSchmutzwasserSammelleitung(s);
      if (medium == 2) DimensionRegenwasserSammelleitung(s, 0);
      if (medium == 3) DimensionMischwasserSammelleitung(s);
      break;
    // A section of another type never gets its mark, so everything downstream of it stays unsized
    // too and the series ends with the error report.
    default: return false;
  }
  // Under SP 30.13330 every section that runs with a slope is checked for its least velocity.
  if (Standard() == kAwSp30 && !IsStackType(type)) CheckMinGeschwindigkeit(s);
  return true;
}

// Repeats passes over the flow paths until nothing is left open or a pass sizes nothing. Take
// outlet A fed by B and C, with the paths A-B and A-C. The first path sizes B, but A has to wait
// for C; the second sizes C and then A. The next pass finds no open section, marks both paths and
// ends the loop.
bool DimensionGravitySections(vxNetAnlage* installation) {
  if (!installation) return false;
  installation->clearFliesswegMarks();
  installation->clearTeilstreckenMarks();
  // Siphonic sections are sized by their own calculation: they are not waited for.
  INT_PTR n = 0;
  // The target for the final comparison. It counts from the installation's own section list, so a
  // section that lies on no flow path is included and makes the run end as failed.
  for (INT_PTR i = 0; i < installation->getTeilstrecken().GetSize(); ++i)
    if (installation->getTeilstrecken()[i] && !IsSiphonic(installation->getTeilstrecken()[i])) ++n;
  INT_PTR count = 0;
  bool progress = true;
  for (;;) {
    const INT_PTR before = count;
    bool open = false;
    const vxNetFliesswegArray& paths = installation->getFliesswege();
    for (INT_PTR p = 0; p < paths.GetSize(); ++p) {
      vxNetFliessweg* path = paths[p];
      if (!path || path->getMark() != 0 || path->isDruckentwaesserung()) continue;
      bool needed = false;
      const vxNetTeilstreckeArray& run = path->getTeilstrecken();
      // From the drain end towards the outlet, so that a section sized here can release the one
      // below it within the same pass.
      for (INT_PTR i = run.GetSize() - 1; i >= 0; --i) {
        vxNetTeilstrecke* s = run[i];
        if (!s || s->getMark() != 0 || IsSiphonic(s)) continue;
        needed = true;
        if (DimensionGravitySection(s)) {
          ++count;
          s->setMark(1);
        }
      }
      if (needed)
        open = true;
      else
        path->setMark(1);
    }
    progress = count != before;
    // A pass without progress ends the series (a pipe type outside the table, a cycle upstream).
    if (!progress || !open) break;
  }
  // The closing pass of a complete run sizes nothing either, so a lack of progress proves no
  // failure by itself; the count has to fall short as well.
  if (!progress && count != n) {
    ReportInstallation(kReportError, kLevelFirst, L"Fehler",
                       Text(L"Diese Anlage konnte nicht zu Ende berechnet werden. Es sind unerwartete Fehler "
                            L"aufgetreten.") +
                           L"\n" + UnfinishedTail(),
                       installation);
    return false;
  }
  return true;
}

bool DimensionVentSection(vxNetFliessweg* path, vxNetTeilstrecke* s) {
  // No exception for siphonic sections here, unlike in DimensionGravitySection: every upstream
  // section must carry its mark.
  for (INT_PTR i = 0; i < s->getUpstream().GetSize(); ++i)
    if (const vxNetTeilstrecke* u = s->getUpstream()[i]; u && u->getMark() == 0) return false;
  switch (s->getLueftungsart()) {
    case 0:
      // Sized like a main vent, but never counted as done.
      DimensionHauptlueftung(path, s);
      return false;
    case 1:
    case 2:
    case 7: DimensionHauptlueftung(path, s); return true;
    case 3:
    case 8: DimensionDirekteNebenlueftung(path, s); return true;
    case 4:
    case 9: DimensionIndirekteNebenlueftung(path, s); return true;
    case 5:
    case 10: DimensionUmlueftung(path, s, 30); return true;
    case 6: DimensionSekundaerlueftung(path, s); return true;
    default: return false;
  }
}

bool DimensionVentSections(vxNetAnlage* installation) {
  if (!installation) return false;
  const vxNetFliesswegArray& paths = installation->getLuFliesswege();
  // Resets just the ventilation flow paths and their sections. Other sections keep the marks of an
  // earlier pass, and those marks decide whether a vent section fed by them may be sized.
  for (INT_PTR p = 0; p < paths.GetSize(); ++p) {
    if (!paths[p]) continue;
    paths[p]->setMark(0);
    for (INT_PTR i = 0; i < paths[p]->getTeilstrecken().GetSize(); ++i)
      if (vxNetTeilstrecke* s = paths[p]->getTeilstrecken()[i]) s->setMark(0);
  }
  INT_PTR done = 0;
  bool progress = true;
  for (;;) {
    bool dimensioned = false;
    bool open = false;
    for (INT_PTR p = 0; p < paths.GetSize(); ++p) {
      vxNetFliessweg* path = paths[p];
      if (!path || path->getMark() != 0) continue;
      bool needed = false;
      const vxNetTeilstreckeArray& run = path->getTeilstrecken();
      for (INT_PTR i = run.GetSize() - 1; i >= 0; --i) {
        vxNetTeilstrecke* s = run[i];
        if (!s || s->getMark() != 0) continue;
        needed = true;
        if (DimensionVentSection(path, s)) {
          dimensioned = true;
          s->setMark(1);
        }
      }
      if (needed) {
        open = true;
      } else {
        path->setMark(1);
        // Counts paths, not sections. A path closes only on a visit that finds nothing left to
        // size, so the visit that sizes its last section still leaves it open for the next pass.
        ++done;
      }
    }
    progress = dimensioned;
    if (!open || !progress) break;
  }
  if (!progress && done < paths.GetSize()) {
    ReportInstallation(kReportError, kLevelFirst, L"Fehler Lüftung",
                       Text(L"Die Lüftungsleitungen sind nicht zu Ende berechnet worden. Es sind unerwartete Fehler "
                            L"aufgetreten.") +
                           L"\n" + UnfinishedTail(),
                       installation);
    return false;
  }
  return true;
}

// Appends the flow paths of the nearest single connection pipes upstream; what paths already holds
// stays in it. The section itself is entered in seen from the start, so a loop cannot lead back to
// it.
void CollectEinzelanschlussFliesswege(vxNetTeilstrecke* section, vxNetFliesswegArray& paths) {
  std::set<const vxNetTeilstrecke*> seen{section};
  std::vector<vxNetTeilstrecke*> work;
  // Depth first, in the order of the upstream links.
  for (INT_PTR i = section->getUpstream().GetSize() - 1; i >= 0; --i) work.push_back(section->getUpstream()[i]);
  while (!work.empty()) {
    vxNetTeilstrecke* u = work.back();
    work.pop_back();
    // A pressure line or siphonic section ends its branch: nothing upstream of it is collected.
    if (!u || !seen.insert(u).second || IsPressureLine(u) || IsSiphonic(u)) continue;
    // The walk stops at the first single connection pipe of a branch, whether or not it has a flow
    // path to add.
    if (u->getLeitungstyp() == kAwEinzelanschluss) {
      if (u->getFliessweg()) paths.Add(u->getFliessweg());
      continue;
    }
    // Pushed in reverse because the last entry is taken first: the links A, B, C go in as C, B, A
    // and come out as A, B, C.
    for (INT_PTR i = u->getUpstream().GetSize() - 1; i >= 0; --i) work.push_back(u->getUpstream()[i]);
  }
}
