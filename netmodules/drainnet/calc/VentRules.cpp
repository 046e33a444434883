// The sizes of ventilation sections by their kind: main vents from the stack or the line they sit
// on, collective main vents from the cross-sections of their inlets, secondary vents from the
// stack or main vent beside them, relief vents from the connection pipe they serve, pump vents
// from the pump. Some rules raise the drainage sections between a vent's connection and the
// stack while up-sizing is allowed.
#include <algorithm>
#include <set>
#include <vector>

#include <netframework/NumericHelpers.h>

#include "DesignCommon.h"
#include "drainnet/AwPumpDesign.h"
#include "drainnet/GravityDesign.h"
#include "drainnet/NetSearch.h"
#include "drainnet/TypeCodes.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"

using namespace awdesign;

namespace {

// The section a ventilation section hands its air to: the drainage section its line joins; none
// for a section inside a vent line.
vxNetTeilstrecke* Next(const vxNetTeilstrecke* s) { return s->getAnbindung(); }

bool IsVent(const vxNetTeilstrecke* s) { return (s->getMedium() & AW_MED_LUEFTUNG) != 0; }
bool IsMainVent(const vxNetTeilstrecke* s) { return s->getLueftungsart() == 1 || s->getLueftungsart() == 2; }
bool IsCollectingType(int type) { return IsStackType(type) || type == kAwSammelleitung || type == kAwGrundleitung; }

bool UpstreamCalculated(const vxNetTeilstrecke* s) {
  for (INT_PTR i = 0; i < s->getUpstream().GetSize(); ++i)
    if (const vxNetTeilstrecke* u = s->getUpstream()[i]; u && u->getMark() == 0) return false;
  return true;
}

int LargestUpstreamDn(const vxNetTeilstrecke* s, int start) {
  for (INT_PTR i = 0; i < s->getUpstream().GetSize(); ++i)
    if (const vxNetTeilstrecke* u = s->getUpstream()[i]) start = std::max(start, u->getNennweite());
  return start;
}

void Assign(vxNetTeilstrecke* s, int size) { AssignSectionNennweite(s, size, false); }
void AssignSilently(vxNetTeilstrecke* s, int size) { AssignSectionNennweite(s, size, true); }

void Raise(vxNetTeilstrecke* s, int a, std::set<const vxNetTeilstrecke*>& seen) {
  if (!s || !seen.insert(s).second) return;
  const int kind = s->getLueftungsart();
  if ((kind != 4 && kind != 6) || s->getNennweite() >= a) return;
  if (s->getLeitungstyp() == kAwEinzelanschluss)
    DimensionUmlueftung(nullptr, s, a);
  else
    Assign(s, a);
  for (INT_PTR i = 0; i < s->getUpstream().GetSize(); ++i) Raise(s->getUpstream()[i], a, seen);
}

}  // namespace

void DimensionHauptlueftung(vxNetFliessweg*, vxNetTeilstrecke* s) {
  if (s->getLeitungstyp() == kAwEinzelanschluss)
    DimensionEinzelHauptlueftung(s);
  else
    DimensionSammelhauptlueftung(s);
}

void DimensionEinzelHauptlueftung(vxNetTeilstrecke* s) {
  vxNetTeilstrecke* n = Next(s);
  if (n && IsPressureLine(n)) {
    DimensionPumpenLueftung(s);
    return;
  }
  int a = 40;
  if (n) {
    a = std::max(n->getNennweite(), 40);
  } else {
    // Inside a vent line: the main vent or stack it continues; a secondary ventilation also takes
    // the indirect secondary vents it passes.
    for (INT_PTR i = 0; i < s->getUpstream().GetSize() && !n; ++i) {
      vxNetTeilstrecke* u = s->getUpstream()[i];
      if (!u) continue;
      if (IsMainVent(u) || IsStackType(u->getLeitungstyp())) {
        a = std::max(a, u->getNennweite());
        n = u;
      } else if (s->getLueftungsart() == 6 && u->getLueftungsart() == 4) {
        a = std::max(a, u->getNennweite());
      }
    }
    if (!n) {
      Assign(s, a);
      return;
    }
  }
  if (!IsVent(n) && !IsStackType(n->getLeitungstyp())) {
    // A vent on a connection pipe takes the size of the stack or collecting pipe the pipe leads
    // to, and so do the connection pipes between.
    vxNetFliessweg* path = n->getFliessweg();
    const INT_PTR at = GetTeilstreckenIndex(path, n);
    INT_PTR p = -1;
    for (INT_PTR i = at; i >= 0; --i)
      if (vxNetTeilstrecke* t = path->getTeilstreckeAt(i); t && IsCollectingType(t->getLeitungstyp())) {
        p = i;
        break;
      }
    if (p >= 0 && !GetAwNoUpsizing()) {
      a = path->getTeilstreckeAt(p)->getNennweite();
      for (INT_PTR i = p; i <= at; ++i)
        if (vxNetTeilstrecke* t = path->getTeilstreckeAt(i); t && t->getNennweite() < a) AssignSilently(t, a);
    }
  }
  Assign(s, a);
}

void DimensionPumpenLueftung(vxNetTeilstrecke* s) {
  const vxNetTeilstrecke* n = Next(s);
  vxNetBauteil* pump = n ? n->findBauteilByType(AW_PUMPE) : nullptr;
  const auto* design = dynamic_cast<const AwPumpDesign*>(pump);
  if (design && design->getLueftungsNennweite() > 0) Assign(s, design->getLueftungsNennweite());
}

void DimensionSammelhauptlueftung(vxNetTeilstrecke* s) {
  std::vector<vxNetTeilstrecke*> inlets;
  for (INT_PTR i = 0; i < s->getUpstream().GetSize(); ++i)
    if (vxNetTeilstrecke* u = s->getUpstream()[i]; u && IsMainVent(u)) {
      if (u->getMark() == 0) return;
      inlets.push_back(u);
    }
  if (inlets.size() >= 2) {
    s->setLueftungsart(2);
    int a = 40;
    double sum = 0.0;
    for (const vxNetTeilstrecke* u : inlets) {
      a = std::max(a, u->getNennweite());
      sum += 0.5 * u->getTsDaten().area;
    }
    // At least half the inlets' cross-sections and one size above the largest inlet (a detached
    // or two-family house may keep that size).
    int d = s->getGebaeudetyp() == 2 ? a - 1 : a;
    const double target = RoundToDecimals(sum, 2);
    double area = 0.0;
    while (RoundToDecimals(area, 2) < target) {
      const int asked = d + 1;
      // A size the pipe system cannot give, a fixed size, or no larger size than the last ends the
      // growth; the final assignment then reports the size asked for.
      if (!AssignSectionNennweite(s, asked, true) || s->hasFixedNennweite() || s->getNennweite() <= d) {
        d = asked;
        break;
      }
      d = s->getNennweite();
      area = s->getTsDaten().area;
    }
    Assign(s, d);
    return;
  }
  if (s->getLueftungsart() != 2) {
    DimensionEinzelHauptlueftung(s);
    return;
  }
  int size = 40;
  for (INT_PTR i = 0; i < s->getUpstream().GetSize(); ++i)
    if (const vxNetTeilstrecke* u = s->getUpstream()[i]; u && u->getLueftungsart() == 2) {
      size = u->getNennweite();
      break;
    }
  Assign(s, size);
}

void DimensionUmlueftung(vxNetFliessweg*, vxNetTeilstrecke* s, int a) {
  vxNetTeilstrecke* n = Next(s);
  if (!n) {
    if (UpstreamCalculated(s)) Assign(s, LargestUpstreamDn(s, a));
    return;
  }
  if (IsVent(n)) {
    if (n->getMark() != 0) Assign(s, std::max(a, n->getNennweite()));
    return;
  }
  if (IsPressureLine(n)) {
    DimensionPumpenLueftung(s);
    return;
  }
  vxNetFliessweg* path = n->getFliessweg();
  const INT_PTR at = GetTeilstreckenIndex(path, n);
  if (at < 0) return;
  // The last section of the connection line before the stack or collecting pipe, at most DN 70.
  INT_PTR q = at;
  while (q > 0) {
    const vxNetTeilstrecke* t = path->getTeilstreckeAt(q - 1);
    if (!t || IsCollectingType(t->getLeitungstyp())) break;
    --q;
  }
  const int c = std::min(path->getTeilstreckeAt(q)->getNennweite(), 70);
  for (INT_PTR i = at; i >= 0 && !GetAwNoUpsizing(); --i) {
    vxNetTeilstrecke* t = path->getTeilstreckeAt(i);
    if (!t || t->getNennweite() >= c) break;
    AssignSilently(t, c);
    if (IsCollectingType(t->getLeitungstyp())) break;
  }
  Assign(s, c);
}

void DimensionDirekteNebenlueftung(vxNetFliessweg* path, vxNetTeilstrecke* s) {
  vxNetTeilstrecke* q = nullptr;
  vxNetTeilstrecke* p = nullptr;
  for (INT_PTR i = GetTeilstreckenIndex(path, s) - 1; i >= 0 && !q; --i) {
    vxNetTeilstrecke* t = path->getTeilstreckeAt(i);
    if (!t) continue;
    if (IsMainVent(t))
      q = t;
    else if (!p && IsStackType(t->getLeitungstyp()))
      p = t;
  }
  int size = 0, wcs = 0;
  if (q) {
    DimensionHauptlueftung(path, q);
    size = q->getNennweite();
    // The WCs are those of the stack the main vent sits on (a vent line gathers no loads).
    wcs = q->getTsDaten().wcs;
    if (const vxNetTeilstrecke* stack = Next(q); stack && IsStackType(stack->getLeitungstyp()))
      wcs = std::max<int>(wcs, stack->getTsDaten().wcs);
  } else if (p) {
    size = p->getNennweite();
    wcs = p->getTsDaten().wcs;
  } else {
    if (s->getLeitungstyp() == kAwEinzelanschluss)
      DimensionUmlueftung(path, s, 30);
    else if (UpstreamCalculated(s))
      Assign(s, LargestUpstreamDn(s, 50));
    return;
  }
  int vent = 100;
  if (size <= 60)
    vent = 40;
  else if (size <= 80 && wcs == 0)
    vent = 50;
  else if (size <= 100)
    vent = 60;
  else if (size <= 125)
    vent = 70;
  else if (size <= 150)
    vent = 80;
  Assign(s, vent);
}

void DimensionIndirekteNebenlueftung(vxNetFliessweg* path, vxNetTeilstrecke* s) {
  if (s->getLeitungstyp() == kAwEinzelanschluss)
    DimensionNebenlueftungAnschluss(path, s);
  else
    DimensionNebenlueftungNachZulauf(s);
}

void DimensionNebenlueftungAnschluss(vxNetFliessweg* path, vxNetTeilstrecke* s) {
  for (INT_PTR i = 0; i < s->getUpstream().GetSize(); ++i)
    if (const vxNetTeilstrecke* u = s->getUpstream()[i];
        u && (u->getLeitungstyp() == kAwSammelleitung || u->getLeitungstyp() == kAwGrundleitung)) {
      DimensionDirekteNebenlueftung(path, s);
      return;
    }
  DimensionUmlueftung(path, s, 30);
}

void DimensionNebenlueftungNachZulauf(vxNetTeilstrecke* s) {
  if (!UpstreamCalculated(s)) return;
  const int a = LargestUpstreamDn(s, 0);
  // A section that the raising does not touch (an air admittance valve) takes the largest inlet
  // as it does without up-sizing.
  const int kind = s->getLueftungsart();
  if (!GetAwNoUpsizing() && (kind == 4 || kind == 6)) {
    RaiseNebenlueftungen(s, a);
    return;
  }
  if (s->getLeitungstyp() == kAwEinzelanschluss)
    DimensionUmlueftung(nullptr, s, a);
  else
    Assign(s, a);
}

void RaiseNebenlueftungen(vxNetTeilstrecke* s, int a) {
  std::set<const vxNetTeilstrecke*> seen;
  Raise(s, a, seen);
}

void DimensionSekundaerlueftung(vxNetFliessweg* path, vxNetTeilstrecke* s) {
  switch (s->getLeitungstyp()) {
    case kAwEinzelanschluss: DimensionNebenlueftungAnschluss(path, s); break;
    case kAwSammelanschluss: DimensionNebenlueftungNachZulauf(s); break;
    case kAwSammelleitung: DimensionEinzelHauptlueftung(s); break;
    default: break;
  }
}
