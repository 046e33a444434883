// The bracket and rail queries: the data of one bracket on a pipe, and where plain brackets and
// fixpoints go along a section between two pipes of one flow path.
#include <algorithm>
#include <cmath>

#include <afx/library.h>
#include <netcommon/CADWrapper.h>
#include <netcommon/CadInterface.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/model/vxNetBauteilPool.h>
#include <netframework/vxNetAnschluss.h>

#include "drainnet/AutoBefestigung.h"
#include "drainnet/C12056Config.h"
#include "drainnet/DrainModule.h"
#include "drainnet/TypeCodes.h"
#include "netmodel/vxNetAnlage.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetContainer.h"
#include "netmodel/vxNetFliessweg.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

using P = vxBasePoint3d;
P Add(const P& a, const P& b) { return P{a.x + b.x, a.y + b.y, a.z + b.z}; }
P Sub(const P& a, const P& b) { return P{a.x - b.x, a.y - b.y, a.z - b.z}; }
P Mul(const P& a, double f) { return P{a.x * f, a.y * f, a.z * f}; }
double Len(const P& a) { return std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z); }
double Dist(const P& a, const P& b) { return Len(Sub(a, b)); }
P Unit(const P& a) {
  const double l = Len(a);
  return l > 1e-12 ? Mul(a, 1.0 / l) : P{0, 0, 0};
}
// Distance of p from the infinite line through a and b.
double LineDistance(const P& a, const P& b, const P& p) {
  const P d = Sub(b, a);
  const double l2 = d.x * d.x + d.y * d.y + d.z * d.z;
  if (l2 < 1e-20) return Dist(a, p);
  const P w = Sub(p, a);
  const double t = (w.x * d.x + w.y * d.y + w.z * d.z) / l2;
  return Dist(Add(a, Mul(d, t)), p);
}

P Connection(const vxNetBauteil* c, int i) {
  const vxNetAnschluss* a = c ? c->getAnschlussAt(i) : nullptr;
  return a ? a->position : P{0, 0, 0};
}

CString Text(const wchar_t* text) { return ModuleTranslate(text); }

// The fixing module's spacing for its current defaults (three empty texts and the size); 0 without
// the module or the entry.
double ModuleSpacing(const char* entry, int32_t dn) {
  using Spacing = double (*)(const char16_t*, const char16_t*, const char16_t*, const int32_t*);
  HMODULE library = FixingModuleHandle();
  if (!library) return 0.0;
  const auto f = reinterpret_cast<Spacing>(::GetProcAddress(library, entry));
  if (!f) return 0.0;
  const char16_t empty[1] = {0};
  const double v = f(empty, empty, empty, &dn);
  return std::isfinite(v) && v > 0.0 ? v : 0.0;
}
double ModuleSchellenabstand(int32_t dn) { return ModuleSpacing("getSystemSchellenabstand", dn); }
double ModuleFestpunktabstand(int32_t dn) { return ModuleSpacing("getSystemFestpunktabstand", dn); }
FixingSpacings& Spacings() {
  static FixingSpacings spacings{ModuleSchellenabstand, ModuleFestpunktabstand};
  return spacings;
}

bool NetworkCaptured() {
  const C12056Config* c = GetAwConfig();
  return ModuleComponentPool() && GetNetContainer() && c && c->netState >= 1;
}

double DrawingUnit() {
  CADWrapper* cad = CadInterface::Get();
  const double u = cad ? cad->getDrawingUnit(true) : 1.0;
  return u > 0.0 ? u : 1.0;
}

int SectionDn(const vxNetTeilstrecke* s) { return s ? s->getNennweite() : 0; }

// The rail computation over one flow path.
class RailComputation {
 public:
  RailComputation(const schienenAbschnitt& section, SchienenInfo& info, const vxNetFliessweg& path, double u)
      : m_section(section), m_info(info), m_path(path), m_u(u), m_t(10.0 * u) {
    m_noFix = IsOptionInList(section.optionen, L"OPT_NOFIXPOINT");
    m_fixAfterBranch = IsOptionInList(section.optionen, L"OPT_FIXPOINTAFTERBRANCH");
    m_noFixAtBranch = IsOptionInList(section.optionen, L"OPT_NOFIXPOINTATBRANCH");
    m_double = IsOptionInList(section.optionen, L"OPT_FIX_DOUBLE_SCHELLE");
    m_limits = section.minLaenge > 0.001f || section.maxLaenge > 0.001f;
  }

  bool run(vxNetBauteil* a, vxNetBauteil* b) {
    // The components from the first of the two met to the second; each pipe on the line.
    bool started = false, done = false;
    for (INT_PTR i = 0; i < m_path.getTeilstrecken().GetSize() && !done; ++i) {
      vxNetTeilstrecke* s = m_path.getTeilstrecken()[i];
      if (!s) continue;
      for (INT_PTR k = 0; k < s->getBauteilCount() && !done; ++k) {
        vxNetBauteil* c = s->getBauteilAt(k);
        if (!started && (c == a || c == b)) {
          started = true;
          m_first = c;
        }
        if (!started) continue;
        if (m_sections.empty() || m_sections.back() != s) m_sections.push_back(s);
        m_walk.push_back(c);
        if (c->getTypeCode() == AW_ROHR && (LineDistance(m_section.start, m_section.ende, Connection(c, 0)) > m_t ||
                                            LineDistance(m_section.start, m_section.ende, Connection(c, 1)) > m_t)) {
          m_info.meldung = Text(L"Die gewählten Bauteile des Abschnitts sind nicht auf einer Achse!");
          return false;
        }
        if (c != m_first && (c == a || c == b)) done = true;
        if (a == b && c == m_first) done = true;
      }
    }
    if (!started) return false;
    return a == b ? single(a) : multi(m_first, m_first == a ? b : a);
  }

 private:
  double spacingA(int dn) const { return Spacings().schellenabstand ? Spacings().schellenabstand(dn) : 0.0; }
  double spacingF(int dn) const {
    if (m_noFix) return 0.0;
    return Spacings().festpunktabstand ? Spacings().festpunktabstand(dn) : 0.0;
  }

  void add(const P& at, const CString& element, bool fix, int dn) { m_info.punkte.push_back({at, element, fix, dn}); }
  // An existing point within `dnMm` mm becomes a fixpoint, else a new fixpoint is added.
  void fixAt(const P& at, const CString& element, int dn) {
    for (BefestigungsPunkt& p : m_info.punkte)
      if (Dist(p.position, at) / m_u <= dn) {
        p.festpunkt = true;
        return;
      }
    add(at, element, true, dn);
  }
  bool pointNear(const P& at, double mm) const {
    for (const BefestigungsPunkt& p : m_info.punkte)
      if (Dist(p.position, at) / m_u <= mm) return true;
    return false;
  }
  bool onLine(const P& p) const { return LineDistance(m_section.start, m_section.ende, p) <= m_t; }

  // The elbow or transition beside the pipe in flow order (the previous or next section's last or
  // first component at the section's ends).
  const vxNetBauteil* neighbour(const vxNetBauteil* pipe, bool before) const {
    const vxNetTeilstrecke* s = pipe->getTeilstrecke();
    if (!s) return nullptr;
    const vxNetBauteil* found = nullptr;
    INT_PTR k = 0;
    for (; k < s->getBauteilCount(); ++k)
      if (s->getBauteilAt(k) == pipe) break;
    if (k >= s->getBauteilCount()) return nullptr;
    const INT_PTR n = before ? k - 1 : k + 1;
    if (n >= 0 && n < s->getBauteilCount()) {
      found = s->getBauteilAt(n);
    } else {
      const vxNetTeilstreckeArray& all = m_path.getTeilstrecken();
      for (INT_PTR i = 0; i < all.GetSize(); ++i)
        if (all[i] == s) {
          const vxNetTeilstrecke* o =
              before ? (i > 0 ? all[i - 1] : nullptr) : (i + 1 < all.GetSize() ? all[i + 1] : nullptr);
          if (o && o->getBauteilCount() > 0) found = o->getBauteilAt(before ? o->getBauteilCount() - 1 : 0);
          break;
        }
    }
    if (!found) return nullptr;
    if (found->getTypeCode() == AW_BOGEN) return found;
    if (found->getTypeCode() == AW_APPARAT &&
        (found->getSubType() == AW_APP_DRUCKUEBERGANG || found->getSubType() == AW_APP_ENTSPANNUNG))
      return found;
    return nullptr;
  }

  bool fixNearFitting(const vxNetBauteil* pipe, const P& q, int d, bool start) {
    const vxNetBauteil* f = neighbour(pipe, start);
    if (!f) return false;
    const P c = Connection(f, start ? 1 : 0);
    if (Dist(c, q) / m_u <= 4.0 * d) {
      fixAt(q, pipe->getId(), d);
      return true;
    }
    return !start;
  }
  void doubleBracket(const vxNetBauteil* pipe, const P& q, const P& d, int dn, double relevantM, bool start) {
    if (!m_double || relevantM < 3.0 || dn < m_section.minDn || (m_section.maxDn > 0 && dn > m_section.maxDn)) return;
    add(Add(q, Mul(d, (start ? 120.0 : -120.0) * m_u)), pipe->getId(), true, dn);
  }

  void thin() {
    if (m_noFix) return;
    const C12056Config* c = GetAwConfig();
    const double factor = c ? c->deleteFactor : 3.0;
    std::vector<BefestigungsPunkt> kept;
    for (const BefestigungsPunkt& p : m_info.punkte) {
      bool drop = false;
      if (!p.festpunkt)
        for (const BefestigungsPunkt& f : m_info.punkte)
          if (f.festpunkt && f.dn == p.dn && Dist(f.position, p.position) / m_u <= p.dn * factor) drop = true;
      if (!drop) kept.push_back(p);
    }
    m_info.punkte.swap(kept);
  }

  bool outsideLimits(double mm) const {
    if (!m_limits) return false;
    return (m_section.minLaenge > 0.001f && mm < m_section.minLaenge) ||
           (m_section.maxLaenge > 0.001f && mm > m_section.maxLaenge);
  }

  bool single(vxNetBauteil* pipe) {
    const vxNetTeilstrecke* sec = pipe->getTeilstrecke();
    const int d = SectionDn(sec);
    P s = m_section.start, e = m_section.ende;
    const P c0 = Connection(pipe, 0);
    if (Dist(e, c0) < Dist(s, c0)) std::swap(s, e);
    const P dir = Unit(Sub(e, s));
    s = Add(s, Mul(dir, d * m_u));
    e = Sub(e, Mul(dir, d * m_u));
    const double f = spacingF(d), a = spacingA(d);
    const double l = Dist(e, s) / m_u;
    // A section shortened to nothing (or reversed) has no length.
    if (l <= 0.0 || Len(Sub(m_section.ende, m_section.start)) / m_u <= 2.0 * d) return false;
    if (outsideLimits(l)) return false;
    const CString id = pipe->getId();
    if (a > 0.0) {
      add(s, id, false, d);
      double last = 0.0;
      for (double o = a; o <= l + 1e-9; o += a) {
        add(Add(s, Mul(Sub(e, s), o / l)), id, false, d);
        last = o;
      }
      if (l - last >= 0.3 * a && l - last > 1e-9) add(e, id, false, d);
    }
    if (m_noFix) return true;
    if (4.0 * d + f < l && f > 0.0)
      for (double o = f; o <= l + 1e-9; o += f) fixAt(Add(s, Mul(Sub(e, s), o / l)), id, d);
    if (4.0 * d < l) {
      const double relevant = sec ? sec->getLength() : 0.0;
      if (fixNearFitting(pipe, s, d, true)) doubleBracket(pipe, s, dir, d, relevant, true);
      if (fixNearFitting(pipe, e, d, false)) doubleBracket(pipe, e, dir, d, relevant, false);
    }
    thin();
    if (m_info.punkte.empty()) {
      m_info.meldung = Text(L"Es konnte keine Befestigungen zugewiesen werden!");
      return false;
    }
    return true;
  }

  bool multi(vxNetBauteil* a, vxNetBauteil* b) {
    const bool aFirstInRecord = a->getId() == m_section.ersterRohr;
    P s = aFirstInRecord ? m_section.start : m_section.ende;
    P e = aFirstInRecord ? m_section.ende : m_section.start;
    const P dir = Unit(Sub(e, s));
    double totalM = 0.0, relevantDouble = 0.0;
    for (const vxNetTeilstrecke* sec : m_sections) {
      totalM += sec->getLength();
      const int dn = SectionDn(sec);
      if (dn >= m_section.minDn && (m_section.maxDn <= 0 || dn <= m_section.maxDn)) relevantDouble += sec->getLength();
    }
    if (outsideLimits(totalM * 1000.0)) return false;
    const vxNetTeilstrecke* previous = nullptr;
    for (size_t w = 0; w < m_walk.size(); ++w) {
      vxNetBauteil* c = m_walk[w];
      const vxNetTeilstrecke* sec = c->getTeilstrecke();
      const int d = SectionDn(sec);
      const double aSp = spacingA(d), fSp = spacingF(d);
      const int type = c->getTypeCode();
      const auto firstOf = [](const vxNetTeilstrecke* t) {
        return t && t->getBauteilCount() > 0 ? t->getBauteilAt(0)->getId() : CString();
      };
      const vxNetTeilstrecke* next = nullptr;
      for (size_t k = w + 1; k < m_walk.size() && !next; ++k)
        if (m_walk[k]->getTeilstrecke() != sec) next = m_walk[k]->getTeilstrecke();
      if (type == AW_BOGEN ||
          (type == AW_APPARAT && c->getSubType() >= AW_APP_BRANDSCHUTZ && c->getSubType() <= AW_APP_ENTSPANNUNG)) {
        const vxNetTeilstrecke* before =
            c->getSubType() == AW_APP_DRUCKUEBERGANG && type == AW_APPARAT ? next : previous;
        const int d1 = before ? SectionDn(before) : 100;
        const P pb = Sub(Connection(c, 0), Mul(dir, d1 * m_u));
        const bool lineOk = onLine(pb);
        if (lineOk && !pointNear(pb, m_t / m_u)) {
          const bool fix = !m_noFix && type == AW_APPARAT &&
                           (c->getSubType() == AW_APP_SCHIEBEMUFFE || c->getSubType() == AW_APP_ENTSPANNUNG);
          add(pb, firstOf(previous ? previous : sec), fix, d1);
        }
        if (type == AW_APPARAT && lineOk) {
          const int d2 = next ? SectionDn(next) : 100;
          const P pa = Add(Connection(c, 1), Mul(dir, d2 * m_u));
          if (!pointNear(pa, m_t / m_u)) add(pa, firstOf(next), false, d2);
        }
      } else if (type == AW_ABZWEIG) {
        const P pb = Sub(Connection(c, 0), Mul(dir, d * m_u));
        if (onLine(pb)) {
          if (m_noFix || m_noFixAtBranch) {
            if (!pointNear(pb, d)) add(pb, firstOf(sec), false, d);
          } else {
            add(pb, firstOf(sec), true, d);
          }
          vxNetBauteil* outlet = nullptr;
          c->getConnectedBauteil(2, outlet);
          const int db = outlet ? SectionDn(outlet->getTeilstrecke()) : 0;
          const P pa = Add(Connection(c, 2), Mul(dir, 2.0 * db * m_u));
          const CString oid = outlet ? outlet->getId() : CString();
          if (m_fixAfterBranch && !m_noFix && !m_noFixAtBranch)
            add(pa, oid, true, db);
          else if (!pointNear(pa, db))
            add(pa, oid, false, db);
        }
      } else if (type == AW_ROHR) {
        P x = Connection(c, 0), y = Connection(c, 1);
        if (c == a) {
          x = Add(s, Mul(dir, d * m_u));
          if (!m_noFix && fixNearFitting(c, x, d, true)) doubleBracket(c, x, dir, d, relevantDouble, true);
        }
        bool bFix = false;
        if (c == b) {
          y = Sub(e, Mul(dir, d * m_u));
          if (!m_noFix && fixNearFitting(c, y, d, false)) {
            bFix = true;
            doubleBracket(c, y, dir, d, relevantDouble, false);
          }
        }
        if (c == a && onLine(x) && !pointNear(x, d)) add(x, c->getId(), false, d);
        const double m = Dist(y, x) / m_u;
        double last = 0.0;
        if (aSp > 0.0)
          for (double o = aSp; o <= m + 1e-9; o += aSp) {
            const P p = Add(x, Mul(Sub(y, x), o / m));
            if (onLine(p)) add(p, c->getId(), false, d);
            last = o;
          }
        bool fixes = false;
        if (!m_noFix && m > 4.0 * d + fSp && fSp > 0.0) {
          for (double o = fSp; o <= m + 1e-9; o += fSp) fixAt(Add(x, Mul(Sub(y, x), o / m)), c->getId(), d);
          fixes = true;
        }
        // The last pipe closes with a bracket when more than its DN is left after the last one.
        if (c == b && !fixes && !bFix && onLine(y) && m - last > d) add(y, c->getId(), false, d);
      }
      if (sec != previous && w + 1 < m_walk.size() && m_walk[w + 1]->getTeilstrecke() != sec) previous = sec;
      if (c == b) break;
    }
    thin();
    if (m_info.punkte.empty() && !m_limits) {
      m_info.meldung = Text(L"Es konnten keine Befestigungen gesetzt werden!");
      return false;
    }
    return true;
  }

  const schienenAbschnitt& m_section;
  SchienenInfo& m_info;
  const vxNetFliessweg& m_path;
  double m_u, m_t;
  bool m_noFix = false, m_fixAfterBranch = false, m_noFixAtBranch = false, m_double = false, m_limits = false;
  vxNetBauteil* m_first = nullptr;
  std::vector<const vxNetTeilstrecke*> m_sections;
  std::vector<vxNetBauteil*> m_walk;
};

bool PathHolds(const vxNetFliessweg& path, const vxNetBauteil* c) {
  for (INT_PTR i = 0; i < path.getTeilstrecken().GetSize(); ++i)
    if (path.getTeilstrecken()[i] && path.getTeilstrecken()[i]->containsBauteil(c)) return true;
  return false;
}

}  // namespace

FixingSpacings SetFixingSpacings(const FixingSpacings& spacings) {
  const FixingSpacings before = Spacings();
  Spacings() = spacings;
  return before;
}

bool IsOptionInList(const CString& options, const CString& option) {
  int start = 0;
  while (start <= options.GetLength()) {
    int end = options.Find(L'|', start);
    if (end < 0) end = options.GetLength();
    const CString entry = options.Mid(start, end - start);
    if (entry.IsEmpty()) return false;
    if (entry.CompareNoCase(option) == 0) return true;
    start = end + 1;
  }
  return false;
}

bool GetSchelleInfo(const CString& element, const vxBasePoint3d& point, int32_t& dn, vxBasePoint3d& origin,
                    vxBasePoint3d& xAxis, vxBasePoint3d& yAxis, vxBasePoint3d& vector, CString& message,
                    CString& startElement) {
  if (!NetworkCaptured()) {
    message = Text(L"Netz ist noch nicht berechnet!");
    return false;
  }
  startElement.Empty();
  vxNetBauteil* c = ModuleComponentPool()->findBauteil(element);
  if (!c) {
    message = Text(L"Bauteil ist nicht von Rodevuzeberechnung erfasst!");
    return false;
  }
  if (const vxNetTeilstrecke* s = c->getTeilstrecke())
    if (const vxNetAnlage* a = GetNetContainer()->findAnlageOfTeilstrecke(s))
      if (const vxNetBauteil* z = a->getZentralBauteil()) startElement = z->getId();
  if (c->getTypeCode() != AW_ROHR) {
    message = Text(L"Gewähltes Bauteil ist keine Rohrleitung!");
    return false;
  }
  if (c->getTsDaten().dn <= 0) {
    message = Text(L"Gewähltes Bauteil hat keine Dimension!");
    return false;
  }
  dn = c->getTsDaten().dn;
  const P c0 = Connection(c, 0), c1 = Connection(c, 1);
  origin = point;
  xAxis = Unit(Sub(c1, c0));
  // A vector perpendicular to the axis: across it in plan, or along x for a vertical pipe.
  const P across = std::fabs(xAxis.x) + std::fabs(xAxis.y) > 1e-9 ? P{-xAxis.y, xAxis.x, 0.0} : P{1.0, 0.0, 0.0};
  yAxis = Unit(across);
  vector = Sub(c0, c1);
  return true;
}

bool GetSchienenInfo(const schienenAbschnitt& section, SchienenInfo& info) {
  if (!NetworkCaptured()) {
    info.meldung = Text(L"Netz ist noch nicht berechnet!");
    return false;
  }
  info.startElement.Empty();
  vxNetBauteilPool* pool = ModuleComponentPool();
  vxNetBauteil* a = pool->findBauteil(section.ersterRohr);
  vxNetBauteil* b = pool->findBauteil(section.letzterRohr);
  if (!a || !b || !a->getTeilstrecke() || !b->getTeilstrecke()) {
    info.meldung = Text(L"Gewählte Bauteile sind keine Rodevuzebauteile!");
    return false;
  }
  if (a->getTypeCode() != AW_ROHR || b->getTypeCode() != AW_ROHR) {
    info.meldung = Text(L"Gewähltes Bauteil ist kein Rohr!");
    return false;
  }
  const vxNetFliessweg* path = nullptr;
  const vxNetAnlageArray& all = GetNetContainer()->getAnlagenArray();
  for (INT_PTR i = 0; i < all.GetSize(); ++i) {
    if (!all[i]) continue;
    const vxNetFliesswegArray& paths = all[i]->getFliesswege();
    for (INT_PTR k = 0; k < paths.GetSize(); ++k)
      if (paths[k] && PathHolds(*paths[k], a) && PathHolds(*paths[k], b)) {
        path = paths[k];
        const vxNetBauteil* z = all[i]->getZentralBauteil();
        info.startElement = z ? z->getId() : CString();
        break;
      }
  }
  if (!path) {
    info.meldung = Text(L"Gewählte Bauteile sind nicht im gleichen Fließweg!");
    return false;
  }
  RailComputation rail(section, info, *path, DrawingUnit());
  return rail.run(a, b);
}

namespace {

template <size_t N>
void PutUtf16(char16_t (&field)[N], const CString& text) {
  for (size_t i = 0; i < N; ++i) field[i] = 0;
  for (int i = 0; i < text.GetLength() && i + 1 < static_cast<int>(N); ++i) field[i] = static_cast<char16_t>(text[i]);
}
void PutUtf16(char16_t* field, size_t n, const CString& text) {
  for (size_t i = 0; i < n; ++i) field[i] = 0;
  for (int i = 0; i < text.GetLength() && i + 1 < static_cast<int>(n); ++i) field[i] = static_cast<char16_t>(text[i]);
}
CString Utf16Text(const char16_t* text, size_t limit) {
  CString result;
  for (size_t i = 0; text && i < limit && text[i]; ++i) result += static_cast<wchar_t>(text[i]);
  return result;
}

}  // namespace

#define AW_EXPORT extern "C" __attribute__((visibility("default")))

AW_EXPORT uint8_t getSchienenInfo_DLL(const SchienenAbschnittFields* section, SchienenInfoFields* info) {
  if (!info) return 0;
  PutUtf16(info->meldung, CString());
  PutUtf16(info->startElement, CString());
  info->punkte = nullptr;
  info->anzahl = 0;
  if (!section) return 0;
  schienenAbschnitt record;
  FromFields(*section, record);
  SchienenInfo result;
  const bool ok = GetSchienenInfo(record, result);
  PutUtf16(info->meldung, result.meldung);
  PutUtf16(info->startElement, result.startElement);
  if (!result.punkte.empty()) {
    info->punkte = new BefestigungsPunktFields[result.punkte.size()];
    for (size_t i = 0; i < result.punkte.size(); ++i) ToFields(result.punkte[i], info->punkte[i]);
    info->anzahl = static_cast<int32_t>(result.punkte.size());
  }
  return ok ? 1 : 0;
}

AW_EXPORT void freeSchienenInfo_DLL(SchienenInfoFields* info) {
  if (!info) return;
  delete[] info->punkte;
  info->punkte = nullptr;
  info->anzahl = 0;
}

AW_EXPORT uint8_t getSchelleInfo_DLL(int32_t, const char16_t* element, const double* point, int32_t* dn, double* plane,
                                     double* vector, char16_t* message, char16_t* startElement) {
  if (!element || !point || !dn || !plane || !vector || !message || !startElement) return 0;
  vxBasePoint3d origin, x, y, v;
  CString text, start;
  int32_t size = 0;
  const bool ok = GetSchelleInfo(Utf16Text(element, 64), vxBasePoint3d{point[0], point[1], point[2]}, size, origin, x,
                                 y, v, text, start);
  PutUtf16(message, 256, text);
  PutUtf16(startElement, 64, start);
  if (!ok) return 0;
  *dn = size;
  const double values[9] = {origin.x, origin.y, origin.z, x.x, x.y, x.z, y.x, y.y, y.z};
  for (int i = 0; i < 9; ++i) plane[i] = values[i];
  vector[0] = v.x;
  vector[1] = v.y;
  vector[2] = v.z;
  return 1;
}
