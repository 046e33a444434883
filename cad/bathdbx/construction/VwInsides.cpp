// The insides of the pre-wall frame: intermediate studs in the gaps between
// the studs of a face.
#include <cfloat>
#include <cmath>

#include "construction/VwKonstruktion.h"
#include "model/IwTolerance.h"
#include "shell/BathShell.h"

namespace {

double axisX(const CIwKonsProfil* p) { return p->getAxisStartPoint().x; }

}  // namespace

void CVwKonstruktion::harnekCandidate(int face, double xFrom, double xTo, double d, double m, double& x, double& rest,
                                      double& z0, bool& ok) {
  const CRidarud* w = m_pRidarud;
  const double c = w->m_claddingThickness, top = m_topPts[0].z;
  const bool tall = hasHighGripModule();
  const int faces = w->m_mounting == 1 ? 2 : 1;
  for (int ff = 0; ff < faces; ++ff) {
    auto& list = m_moduleBlockers[ff];
    double prev = xFrom;
    for (INT_PTR j = 0; j < list.GetSize(); ++j) {
      CIwBlocker& W = list[j];
      const bool near = isGreaterTol(x, W.xLeft - 175, 1e-10) && isLessTol(x, W.xRight + 175, 1e-10);
      bool done = false;
      if (W.gripModule) {
        if (near) {
          const double F = tall && list.GetSize() == 1 ? 235 : 195;
          auto ruleC = [&] {
            if (top > W.zTop + 40 + 65)
              z0 = W.zTop + 40;
            else
              ok = false;
          };
          if (xTo - W.xRight + 20 > 175 && d > F + W.xRight - m) {
            x = W.xRight + F;
          } else if (j > 0) {
            const double gap = W.xLeft - 20 - prev;
            CIwBlocker& before = list[j - 1];
            if (gap > 350) {
              x = W.xLeft - F;
            } else if (!before.gripModule && isGreaterOrEqualTol(gap, 175, 1)) {
              x = prev;
              if (before.holdingProfiles[3]) before.holdingProfiles[3]->active = false;
            } else if (gap > 210) {
              x = W.xLeft - 20;
              z0 = W.zTop + 40;
            } else {
              ruleC();
            }
          } else if (W.xLeft - 20 - xFrom > 175) {
            x = W.xLeft - F;
          } else {
            ruleC();
          }
          if (ok) rest = xTo - x;
        }
        // A grip module up to the top rail leaves no room above it.
        if (m < W.xLeft && isZeroTol(top - c - 40 - W.zTop, 1)) {
          ok = false;
          x = W.xRight + 20;
          rest = xTo - x;
        }
      } else if (near) {
        const double L = W.xLeft - 20;
        if (xTo - W.xRight + 20 > 175 && d > W.xRight + 20 - m)
          x = W.xRight + 20;
        else if (j > 0 ? isGreaterOrEqualTol(L - prev, 175, 1) : L - xFrom > 175)
          x = L;
        else
          ok = false;
        if (ok) {
          rest = xTo - x;
          done = true;
        }
      }
      prev = W.xRight + 20;
      if (done) break;
    }
  }
  if (z0 > -1) {
    bool over = false;
    for (INT_PTR i = 0; i < m_moduleBlockers[face].GetSize(); ++i) {
      const CIwBlocker& W = m_moduleBlockers[face][i];
      if (isInsideTol(W.xLeft - 105, W.xRight + 105, x, 1e-10)) over = true;
    }
    if (!over) z0 = -1;
  }
}

void CVwKonstruktion::makeZwVProfs(CIwProfilList& list, int face, double xFrom, double xTo, double d) {
  if (!m_pRidarud || face < 0 || face > 1 || !std::isfinite(xFrom) || !std::isfinite(xTo) || !(d > 0)) return;
  double g = xTo - xFrom;
  if (d >= g) return;
  const bool harnek = isHarnekEdition();
  double m = xFrom;
  auto& modules = m_moduleBlockers[face];
  for (;;) {
    bool ok = true;
    double z0 = -1, x, rest;
    const bool last = g < 2 * d;
    if (last) {
      rest = g / 2;
      x = m + rest;
    } else {
      x = m + d;
      rest = g - d;
    }
    const double plainX = x, plainRest = rest;
    if (!harnek && last) {
      for (INT_PTR i = 0; i < modules.GetSize() && ok; ++i) {
        const CIwBlocker& U = modules[i];
        if (!(isGreaterTol(x, U.xLeft, 1e-10) && isLessTol(x, U.xRight, 1e-10))) continue;
        if (xTo - U.xRight > 60)
          x = U.xRight + 20;
        else if (U.xLeft - xFrom > 60)
          x = U.xLeft - 20;
        else
          ok = false;
        if (ok) rest = xTo - x;
      }
    }
    if (harnek) harnekCandidate(face, xFrom, xTo, d, m, x, rest, z0, ok);
    // A candidate moved back to the last position or before it is skipped,
    // so the walk always advances towards xTo.
    if (!(x > m + 1e-9) || !std::isfinite(x)) {
      ok = false;
      x = plainX;
      rest = plainRest;
    }
    if (ok) {
      if (CIwKonsProfil* V = makeVProf(list, face, 0, x, 0, z0 > -1 ? z0 : DBL_MIN)) {
        (void)V;
        for (INT_PTR i = 0; i < modules.GetSize(); ++i) {
          const CIwBlocker& U = modules[i];
          if (U.gripModule) continue;
          for (int slot : {2, 3})
            if (CIwKonsProfil* h = U.holdingProfiles[size_t(slot)])
              if (isZeroTol(axisX(h) - x, 20)) h->active = false;
        }
      }
    }
    g = rest;
    if (!(d < g)) break;
    m = x;
  }
}

void CVwKonstruktion::calcInsides() {
  const CRidarud* w = m_pRidarud;
  if (!w) return;
  const double s = isHarnekEdition() ? 2000 : 500;
  const bool both = w->m_mounting == 1;
  for (CIwProfilList& face : m_vProfiles) {
    for (size_t i = 0; i < face.size(); ++i)
      for (size_t j = i + 1; j < face.size(); ++j)
        if (face[i] && face[j] && axisX(face[j]) < axisX(face[i])) std::swap(face[i], face[j]);
    std::erase(face, nullptr);
  }
  auto limit = [&](int face, int end) {
    const CIwKonsProfil* p = m_cornerProfiles[face][end];
    return p ? axisX(p) : m_groundPts[face * 2 + end].x;
  };
  const double left = both ? std::min(limit(0, 0), limit(1, 0)) : limit(0, 0);
  const double right = both ? std::max(limit(0, 1), limit(1, 1)) : limit(0, 1);
  for (int face = 0; face < (both ? 2 : 1); ++face) {
    CIwProfilList fresh;
    double x = left;
    for (CIwKonsProfil* v : m_vProfiles[face]) {
      makeZwVProfs(fresh, face, x, axisX(v), s);
      AddProfile(v, fresh, L"", 0);
      x = axisX(v);
    }
    makeZwVProfs(fresh, face, x, right, s);
    m_vProfiles[face] = std::move(fresh);
  }
}
