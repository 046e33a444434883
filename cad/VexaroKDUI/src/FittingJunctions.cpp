// Junctions of the prepared line net: cross tees, tees, elbows and line
// ends on connection circles, each sized from the lengths of its lines;
// junctions too short for a fitting become problem points.
#include <cmath>

#include "FittingGeometry.h"
#include "VexaroKDUI/FittingInserter.h"
#include "base3d/framework/vxFrameworkManager.h"
#include "cadcommon/Layers.h"

using namespace fitgeo;

namespace {
constexpr double kPi = 3.14159265358979323846;
// 178 degrees: two lines straighter than this are one run.
constexpr double kStraight = 3.1066860685499065;

// Brings an angle into the range of one turn. fmod keeps the sign of its argument, so a negative
// remainder gets a full turn added: -90 degrees becomes 270. Infinite and NaN input gives 0.
double ToRange(double angle) {
  const double full = 2.0 * kPi;
  if (!std::isfinite(angle)) return 0.0;
  angle = std::fmod(angle, full);
  if (angle < 0.0) angle += full;
  return angle;
}
}  // namespace

// Errors are recorded whatever the settings, warnings only while the warnings switch is on. The
// two kinds go to separate lists, and a point equal to one already in its list is dropped, so a
// short junction reached by several searches shows up once per list.
void CFittingInserter::addProblemPoint(const AcGePoint3d& p, bool error) {
  if (!error && !warnings) return;
  std::vector<AcGePoint3d>& points = error ? m_errorPoints : m_warningPoints;
  for (const AcGePoint3d& q : points)
    if (q.isEqualTo(p)) return;
  points.push_back(p);
}

// The shortest leg decides, and it must have room for the size plus one drawing unit twice over.
// With fittingSize 10 and drawingUnit 1, a leg of 22 gives the full 10; 16 gives (16 - 2) / 2 = 7;
// 10 gives 4 and a warning, as 4 is below half of 10; 3 is an error, returns false and leaves size
// untouched.
bool CFittingInserter::SizeFor(const AcGePoint3d& p, const Leg* legs, int n, double& size) {
  const double s = fittingSize, u = drawingUnit;
  // Negative means no length seen yet, which a real length cannot be.
  double shortest = -1.0;
  for (int i = 0; i < n; ++i) {
    const double len = m_lines[legs[i].line].Length();
    if (shortest < 0.0 || len < shortest) shortest = len;
  }
  if (shortest >= 2.0 * (s + u)) {
    size = s;
    return true;
  }
  if (shortest < 4.0 * u) {
    addProblemPoint(p, true);
    return false;
  }
  size = (shortest - 2.0 * u) / 2.0;
  if (size < s / 2.0) addProblemPoint(p, false);
  return true;
}

// Tries the end pairs in a fixed order and takes the first where both ends are free and meet. ca
// and cb are written only on success.
bool CFittingInserter::FreeEndsMeet(const Line& a, const Line& b, int& ca, int& cb) const {
  const int tries[4][2] = {{kStart, kStart}, {kEnd, kStart}, {kStart, kEnd}, {kEnd, kEnd}};
  for (const auto& t : tries) {
    const bool aFree = t[0] == kStart ? !a.startConnected : !a.endConnected;
    const bool bFree = t[1] == kStart ? !b.startConnected : !b.endConnected;
    if (aFree && bFree && EndsMeet(a, t[0], b, t[1])) {
      ca = t[0];
      cb = t[1];
      return true;
    }
  }
  return false;
}

// Claims the ends for an accepted junction. The finders test these flags before they take an end,
// so setting them keeps a later search from building a second fitting on it. No drawing entity
// belongs to the point, hence the null id.
void CFittingInserter::MarkLegs(const Leg* legs, int n, const AcGePoint3d& p) {
  for (int i = 0; i < n; ++i) {
    Line& l = m_lines[legs[i].line];
    (legs[i].code == kStart ? l.startConnected : l.endConnected) = true;
  }
  AddPosition(p, 0.0, AcDbObjectId());
}

// Both refusals come before anything is stored, so a refused junction leaves its line ends free
// for later searches.
void CFittingInserter::AddJunction(std::vector<Fitting>& list, const AcGePoint3d& p, const std::wstring& layer,
                                   double angle, const Leg* legs, int n) {
  // Legs folded onto or continuing each other form no branch. Returning before SizeFor keeps such
  // a point out of the problem lists.
  if (angle == 0.0 || angle == kPi) return;
  Fitting f;
  if (!SizeFor(p, legs, n, f.size)) return;
  f.point = p;
  f.layer = layer;
  f.angle = angle;
  f.legs.assign(legs, legs + n);
  list.push_back(std::move(f));
  // f has been moved from by now, so the ends are marked from the caller's array.
  MarkLegs(legs, n, p);
}

void CFittingInserter::addCrossTee(const AcGePoint3d& p, const std::wstring& layer, double angle,
                                   const Leg (&legs)[4]) {
  AddJunction(m_crossTees, p, layer, angle, legs, 4);
}

void CFittingInserter::addTee(const AcGePoint3d& p, const std::wstring& layer, double angle, const Leg (&legs)[3]) {
  AddJunction(m_tees, p, layer, angle, legs, 3);
}

void CFittingInserter::addElbow(const AcGePoint3d& p, const std::wstring& layer, double angle, const Leg (&legs)[2]) {
  Fitting f;
  if (!SizeFor(p, legs, 2, f.size)) return;
  angle = ToRange(angle);
  // The limit is 0.001 radians, about 0.06 degrees. ToRange turns a slightly negative angle into
  // one just below a full turn, which is why 2 pi is compared as well as 0.
  if (std::fabs(angle) < 0.001 || std::fabs(angle - kPi) < 0.001 || std::fabs(angle - 2.0 * kPi) < 0.001) return;
  f.point = p;
  f.layer = layer;
  f.angle = angle;
  f.legs.assign(legs, legs + 2);
  m_elbows.push_back(std::move(f));
  MarkLegs(legs, 2, p);
}

// No length check applies here, so even a short line gets its entry. Marking the circle used makes
// a later findConnectionCircles call pass over it.
void CFittingInserter::addConnectionCircle(const AcGePoint3d& p, const std::wstring& layer, double angle, int circle,
                                           const Leg& leg) {
  ConnectionCircle c;
  c.point = p;
  c.layer = layer;
  c.angle = ToRange(angle);
  c.circle = circle;
  c.leg = leg;
  m_connectionCircles.push_back(std::move(c));
  m_circles[circle].used = true;
  MarkLegs(&leg, 1, p);
}

int CFittingInserter::findCrossTees() {
  // Layer matching is strict only with layer management on, at least two layers chosen and one of
  // them carrying the SWL medium key; otherwise it stays loose.
  bool strict = false;
  CString swl;
  if (layerManagement && m_layers.size() >= 2 && GetMediumLayerKey(L"SWL", swl)) {
    for (const AcDbObjectId& id : m_layers)
      if (MediumPart(vxLayerUtil::getLayername(id).GetString()) == swl.GetString()) strict = true;
  }
  // Two buffers are needed: nearP is refilled while the loop over nearB is still running.
  std::vector<int> nearB, nearP;
  for (size_t ai = 0; ai < m_lines.size(); ++ai) {
    if (!Active(static_cast<int>(ai))) continue;
    Candidates(static_cast<int>(ai), tolerance, nearB);
    for (int bi : nearB) {
      const Line& a = m_lines[ai];
      const Line& b = m_lines[bi];
      // An accepted cross tee claims an end of A, so A is tested again for each candidate and not
      // just once in the outer loop.
      if (!Active(static_cast<int>(ai))) break;
      if (!Active(bi) || !layersMatch(a.layer, b.layer, strict) || Aligned(a, b)) continue;
      int ca = 0, cb = 0;
      if (!FreeEndsMeet(a, b, ca, cb)) continue;
      const AcGePoint3d p = a.At(ca);
      // A line meeting p with a free end, tested against the line given.
      auto meets = [&](int li, const Line& other, int oc) {
        // Gives the code of the free end that meets, the start being tried first, or 0 for none.
        // Callers use the result both as a truth value and as the leg's end code.
        const Line& l = m_lines[li];
        if (!l.startConnected && EndsMeet(l, kStart, other, oc)) return static_cast<int>(kStart);
        if (!l.endConnected && EndsMeet(l, kEnd, other, oc)) return static_cast<int>(kEnd);
        return 0;
      };
      // The lines meeting p with a free end: C tested against A, D against B.
      CandidatesAt(p, tolerance, nearP);
      struct Meeting {
        int line, againstA, againstB;
      };
      std::vector<Meeting> at;
      for (int li : nearP) {
        if (li == static_cast<int>(ai) || li == bi || !Active(li) || !layersMatch(a.layer, m_lines[li].layer, strict))
          continue;
        const int ma = meets(li, a, ca), mb = meets(li, b, cb);
        if (ma || mb) at.push_back({li, ma, mb});
      }
      // C is the first line meeting p; D the first after it, or the first
      // in line with A when C is not. A C that is in line with nothing
      // leaves the later ones no choice either: none of them is in line
      // with A.
      for (size_t ic = 0; ic < at.size(); ++ic) {
        if (!at[ic].againstA) continue;
        const int ci = at[ic].line, cc = at[ic].againstA;
        const Line& c = m_lines[ci];
        const bool runAC = Aligned(a, c);
        int di = -1, dc = 0;
        for (const Meeting& m : at) {
          if (m.line == ci || !m.againstB) continue;
          // With A and C as one run, B and D form the other, so meeting B is enough for D.
          // Otherwise D has to continue A, and C becomes the partner of B.
          if (runAC || Aligned(a, m_lines[m.line])) {
            di = m.line;
            dc = m.againstB;
            break;
          }
        }
        if (di < 0) {
          if (!runAC) break;
          continue;
        }
        const Line& d = m_lines[di];
        const AcGePoint3d af = a.Far(ca), bf = b.Far(cb), cf = c.Far(cc), df = d.Far(dc);
        double angle = 0.0;
        if (runAC) {
          // The angle is taken from A to B; if that is more than 90 degrees, the one from A to D
          // on the other side replaces it. With B at 120 degrees and D opposite, the result is 60.
          // The legs are stored run by run: A and C, then B and D.
          if (!AngleAt(p, af, bf, angle) || (angle > kPi / 2.0 && !AngleAt(p, af, df, angle))) continue;
          const Leg legs[4] = {{static_cast<int>(ai), ca}, {ci, cc}, {bi, cb}, {di, dc}};
          addCrossTee(p, c.layer == a.layer ? a.layer : b.layer, angle, legs);
        } else {
          if (!AngleAt(p, af, cf, angle) || (angle > kPi / 2.0 && !AngleAt(p, af, bf, angle))) continue;
          const Leg legs[4] = {{static_cast<int>(ai), ca}, {di, dc}, {bi, cb}, {ci, cc}};
          addCrossTee(p, d.layer == a.layer ? a.layer : b.layer, angle, legs);
        }
        // One attempt per pair of A and B, whether or not addCrossTee accepted it. After a refusal
        // the ends are still free and A goes on to the next candidate.
        break;
      }
    }
  }
  return static_cast<int>(m_crossTees.size());
}

int CFittingInserter::findTees() {
  std::vector<int> nearB, nearP;
  for (size_t ai = 0; ai < m_lines.size(); ++ai) {
    if (!Active(static_cast<int>(ai))) continue;
    Candidates(static_cast<int>(ai), tolerance, nearB);
    for (int bi : nearB) {
      if (!Active(static_cast<int>(ai))) break;
      const Line& a = m_lines[ai];
      const Line& b = m_lines[bi];
      if (!Active(bi) || !layersMatch(a.layer, b.layer, true) || Aligned(a, b)) continue;
      int ca = 0, r = 0;
      if (!a.startConnected && (r = OnSegment(a.start, b.start, b.end, tolerance)) != 0)
        ca = kStart;
      else if (!a.endConnected && (r = OnSegment(a.end, b.start, b.end, tolerance)) != 0)
        ca = kEnd;
      // OnSegment tells where A's end lies on B: 1 is the inside, 2 the start, 3 the end. A hit
      // inside B is passed over, because three line ends have to meet here; splitAtJunctions is
      // what turns such a hit into ends.
      if (!ca || r == 1) continue;
      const int cb = r == 2 ? kStart : kEnd;
      if (cb == kStart ? b.startConnected : b.endConnected) continue;
      AcGePoint3d p;
      if (!SegmentsIntersect(a, b, p, tolerance)) continue;
      CandidatesAt(p, tolerance, nearP);
      for (int ci : nearP) {
        if (ci == static_cast<int>(ai) || ci == bi || !Active(ci)) continue;
        const Line& c = m_lines[ci];
        if (!layersMatch(a.layer, c.layer, true)) continue;
        int cc = 0;
        if (!c.startConnected && EndsMeet(c, kStart, a, ca))
          cc = kStart;
        else if (!c.endConnected && EndsMeet(c, kEnd, a, ca))
          cc = kEnd;
        if (!cc) continue;
        const AcGePoint3d af = a.Far(ca), bf = b.Far(cb), cf = c.Far(cc);
        double straight = 0.0, theta = 0.0;
        Leg runFrom, runOther, branch;
        // C may continue A, which makes B the branch, or continue B, which makes A the branch. If
        // it does neither within 178 degrees, the three lines are no tee.
        if (AngleAt(p, af, cf, straight) && straight > kStraight) {
          if (!AngleAt(p, af, bf, theta)) continue;
          runFrom = {static_cast<int>(ai), ca};
          runOther = {ci, cc};
          branch = {bi, cb};
        } else if (AngleAt(p, bf, cf, straight) && straight > kStraight) {
          if (!AngleAt(p, bf, af, theta)) continue;
          runFrom = {bi, cb};
          runOther = {ci, cc};
          branch = {static_cast<int>(ai), ca};
        } else {
          continue;
        }
        double angle = theta;
        // theta lies between runFrom and the branch. Swapping the run legs along with taking the
        // supplement keeps the angle measured from the first leg: 120 degrees becomes 60 as seen
        // from the other half of the run.
        if (theta > kPi / 2.0) {
          angle = kPi - theta;
          std::swap(runFrom, runOther);
        }
        // The layer shared by at least two of the legs wins; if all three differ, A's is taken.
        const std::wstring& layer = (a.layer == b.layer || a.layer == c.layer) ? a.layer
                                    : b.layer == c.layer                       ? b.layer
                                                                               : a.layer;
        const Leg legs[3] = {runFrom, runOther, branch};
        addTee(p, layer, angle, legs);
      }
    }
  }
  return static_cast<int>(m_tees.size());
}

int CFittingInserter::findElbows() {
  std::vector<int> nearB;
  for (size_t ai = 0; ai < m_lines.size(); ++ai) {
    if (!Active(static_cast<int>(ai))) continue;
    Candidates(static_cast<int>(ai), tolerance, nearB);
    for (int bi : nearB) {
      if (!Active(static_cast<int>(ai))) break;
      const Line& a = m_lines[ai];
      const Line& b = m_lines[bi];
      // Lines that continue each other need no elbow.
      if (!Active(bi) || !layersMatch(a.layer, b.layer, false) || Aligned(a, b)) continue;
      int ca = 0, cb = 0;
      if (!FreeEndsMeet(a, b, ca, cb)) continue;
      AcGePoint3d p;
      double angle = 0.0;
      if (!SegmentsIntersect(a, b, p, tolerance) || !AngleAt(p, a.Far(ca), b.Far(cb), angle)) continue;
      const Leg legs[2] = {{static_cast<int>(ai), ca}, {bi, cb}};
      addElbow(p, a.layer, angle, legs);
    }
  }
  return static_cast<int>(m_elbows.size());
}

int CFittingInserter::findConnectionCircles() {
  std::vector<int> near;
  for (size_t ci = 0; ci < m_circles.size(); ++ci) {
    const Circle& c = m_circles[ci];
    if (c.deleted || c.used) continue;
    // The radius is widened by a tenth plus the tolerance just to gather candidates; OnCircle
    // makes the decision.
    CandidatesAt(c.centre, c.radius * 1.1 + tolerance, near);
    for (int li : near) {
      if (!Active(li)) continue;
      const Line& l = m_lines[li];
      const int on = OnCircle(c.centre, c.radius, l);
      // The result of OnCircle goes into the leg unchanged, so this relies on kStart being 1 and
      // kEnd being 2. There is no break: several lines ending on one circle get an entry each.
      if ((on == 1 && !l.startConnected) || (on == 2 && !l.endConnected))
        addConnectionCircle(c.centre, l.layer, 0.0, static_cast<int>(ci), Leg{li, on});
    }
  }
  return static_cast<int>(m_connectionCircles.size());
}
