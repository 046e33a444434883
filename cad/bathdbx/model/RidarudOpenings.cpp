// Openings of the pre-wall: windows and doors taken from the drawing, and
// the rules every opening must meet.
#include <algorithm>
#include <cmath>

#include "arx/dbents.h"
#include "base3d/framework/FrameworkHelpers.h"
#include "cadcommon/Entities.h"
#include "cadcommon/Resbuf.h"
#include "model/IwTolerance.h"
#include "model/Ridarud.h"
#include "shell/BathShell.h"

namespace {

bool onBaseLine(const AcGePoint3d& p, const AcGePoint3d& a, const AcGePoint3d& b) {
  const AcGeVector3d d = b - a;
  const double len = d.length();
  if (len <= 0) return false;
  const double t = (p - a).dotProduct(d) / (len * len);
  if (t < -1e-10 || t > 1 + 1e-10) return false;
  return (a + d * t).distanceTo(p) <= 1e-6;
}

bool finitePoint(const AcGePoint3d& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// Shows a rule's message: translated, then the full stop, then formatted.
template <typename... Args>
void openingMessage(const wchar_t* german, const Args&... args) {
  const CString translated = bathTranslate(german) + L".";
  CString shown = translated;
  if constexpr (sizeof...(Args) > 0) {
    const CString format = pickTranslatedFormat(CString(german) + L".", translated);
    shown = CString(afx::Format(format.GetString(), args...).c_str());
  }
  showMessage(shown, MB_ICONWARNING, 0);
}

}  // namespace

bool CRidarud::collectOpenings() {
  if (m_mounting == 1) return false;
  std::vector<tOpening> kept = std::move(m_openings);
  m_openings.clear();
  const CString windows = FrameworkHelpers::ComposeLayerMaskFor(L"A", L"FENSTER", nullptr);
  const CString doors = FrameworkHelpers::ComposeLayerMaskFor(L"A", L"TÜREN", nullptr);
  RESBUFCLASS filter;
  filter.Add(0, L"POLYLINE");
  filter.Add(-4, L"<OR");
  filter.Add(8, windows);
  filter.Add(8, L"FRAHMEN");
  filter.Add(8, doors);
  filter.Add(8, L"TZARGE");
  filter.Add(-4, L"OR>");
  AcDbObjectIdArray ids;
  CollectObjectsOfClass(ids, filter.Head());
  bool found = false;
  for (const auto& id : ids) {
    AcDbPolyFaceMesh* mesh = nullptr;
    if (acdbOpenObject(mesh, id, AcDb::kForRead) != Acad::eOk) continue;
    std::vector<AcGePoint3d> v;
    mesh->getVertices(v);
    mesh->close();
    if (!std::all_of(v.begin(), v.end(), finitePoint)) continue;
    auto below = [&](int i) {
      AcGePoint3d p = v[static_cast<size_t>(i)];
      p.z = m_startPoint.z;
      return p;
    };
    auto on = [&](int i) { return onBaseLine(below(i), m_startPoint, m_endPoint); };
    AcGePoint3d c1, c2;
    tOpening o;
    if (v.size() == 16) {
      if (on(3)) {
        c1 = below(3);
        c2 = below(7);
        o.bottom = v[3].z;
        o.width = v[3].distanceTo(v[7]);
        o.height = v[3].distanceTo(v[11]);
      } else if (on(0)) {
        c1 = below(0);
        c2 = below(4);
        o.bottom = v[2].z;
        o.width = v[2].distanceTo(v[6]);
        o.height = v[2].distanceTo(v[10]);
      } else {
        continue;
      }
    } else if (v.size() == 32) {
      if (on(11)) {
        c1 = below(11);
        c2 = below(15);
      } else if (on(3)) {
        c1 = below(3);
        c2 = below(7);
      } else {
        continue;
      }
      o.bottom = 0;
      o.width = v[11].distanceTo(v[15]);
      o.height = v[11].distanceTo(v[27]);
    } else {
      continue;
    }
    found = true;
    o.x = std::min(c1.distanceTo(m_startPoint), c2.distanceTo(m_startPoint));
    if (std::fabs(o.x) <= 10 || std::fabs(m_length - o.x) <= 10) continue;
    m_openings.push_back(o);
  }
  for (auto& o : kept) m_openings.push_back(o);
  return found;
}

// Checks the wall's openings against its outline, margins and each other's spacing; false with a
// report for the first that does not fit.
bool CRidarud::checkOpenings() {
  if (m_shape == 4) {
    m_openings.clear();
    return true;
  }
  if (m_openings.empty()) return true;
  const double a = 2 * m_claddingThickness + 80 + 100;
  const double L = m_length, h0 = m_height[0], h1 = m_height[1], r1 = m_height[2], r2 = m_height[3];
  const double x1 = m_posRidge1, x2 = m_posRidge2, E = m_posEnd;
  const double leftMargin = std::max(a, a - m_slantStart), rightMargin = std::max(a, a - m_slantEnd);
  auto eq = [](double p, double q) { return isEqualTol(p, q, 1e-10); };
  bool allKept = true;
  bool again = true;
  while (again) {
    again = false;
    for (size_t i = 0; i < m_openings.size() && !again; ++i) {
      tOpening& o = m_openings[i];
      const double u = o.x, v = o.x + o.width;
      double T = 0;
      bool flat = false;
      bool drop = false;
      auto rise1 = [&](bool& f) {  // shape 1, left of the ridge
        f = eq(h0, r1);
        return f ? h0 : h0 + (r1 - h0) * u / x1 - 200;
      };
      auto fall1 = [&](bool& f) {  // shape 1, right of the ridge
        f = eq(r1, h1);
        return f ? r1 : h1 + (E - v) * (r1 - h1) / (E - x1) - 200;
      };
      switch (m_shape) {
        case 0:
          if (eq(h0, h1)) {
            T = h0;
            flat = true;
          } else if (h0 < h1) {
            T = h0 + (h1 - h0) * u / E - 200;
          } else {
            T = h1 + (E - v) * (h0 - h1) / E - 200;
          }
          break;
        case 1:
          if (u < x1 && v < x1) {
            T = rise1(flat);
          } else if (x1 <= u && u < E && x1 <= v && v < E) {
            T = fall1(flat);
          } else if (u < x1 && v < E) {
            bool f1 = false, f2 = false;
            T = std::min(rise1(f1), fall1(f2));
          }
          break;
        case 2: {
          auto A0 = [&] { return eq(h0, r1) ? h0 : h0 + (r1 - h0) * u / x1 - 200; };
          auto B2 = [&] { return eq(r2, h1) ? r2 : h1 + (E - v) * (r2 - h1) / (E - x2) - 200; };
          if (u < x1 && v < x1)
            T = h0 + u * (r1 - h0) / x1 - 200;
          else if (x1 <= u && u < x2 && x1 <= v && v < x2)
            T = std::min(r1, r2) - 200;
          else if (x2 <= u && u < E && x2 <= v && v < E)
            T = h1 + (r2 - h1) * (E - v) / (E - x2) - 200;
          else if (u < x1 && v < x2)
            T = std::min(A0(), eq(r1, r2) ? r1 : r2 + (r1 - r2) * (x2 - v) / (x2 - x1) - 200);
          else if (u < x2 && v < E)
            T = std::min(eq(r1, r2) ? r1 : r1 + (r2 - r1) * (u - x1) / (x2 - x1) - 200, B2());
          else if (u < x1 && v < E)
            T = std::min(A0(), B2());
          break;
        }
        default: drop = true; break;
      }
      if (!drop && !std::isfinite(T)) drop = true;
      if (!drop && isGreaterOrEqualTol(o.bottom, T, 1e-10)) drop = true;
      if (!drop && o.x < leftMargin) {
        openingMessage(L"Öffnung liegt zu nah am linken Rand und wird ignoriert");
        drop = true;
      }
      if (!drop && L - v < rightMargin) {
        openingMessage(L"Öffnung liegt zu nah am rechten Rand und wird ignoriert");
        drop = true;
      }
      if (!drop) {
        o.flags = 0;
        if (std::fabs(o.bottom) <= 1e-10) {
          o.flags = 4;
        } else if (o.bottom < a) {
          openingMessage(L"Öffnung liegt zu nah am unteren Rand (mindestens %.0f mm Abstand) und wird ignoriert", a);
          drop = true;
        }
      }
      if (!drop) {
        if (T < o.bottom + o.height) o.height = T - o.bottom;
        if (eq(o.bottom + o.height, T)) {
          if (o.flags & 4) {
            openingMessage(
                L"Öffnung unterbricht die Ridarud vollständig und wird ignoriert!\n\nErstellen Sie zwei Vorwände. "
                L"Jeweils eine links und rechts der Öffnung");
            drop = true;
          } else if (!flat) {
            openingMessage(L"Öffnungen können bei dieser Wandform nicht oben offen sein");
            drop = true;
          } else {
            o.flags |= 8;
          }
        } else if (T - (o.bottom + o.height) < a) {
          openingMessage(L"Öffnung liegt zu nah am oberen Rand (mindestens %.0f mm Abstand) und wird ignoriert", a);
          drop = true;
        }
      }
      if (!drop && (o.height < 200 || o.width < 200)) {
        openingMessage(L"Öffnung ist zu klein (min B/H = %.0f/%.0f) und wird ignoriert", 200.0, 200.0);
        drop = true;
      }
      if (drop) {
        m_openings.erase(m_openings.begin() + static_cast<long>(i));
        allKept = false;
        again = true;
      }
    }
    // Spacing: no corner of another opening inside an opening grown by a.
    for (size_t i = 0; i < m_openings.size() && !again; ++i) {
      const tOpening& o = m_openings[i];
      for (size_t k = 0; k < m_openings.size() && !again; ++k) {
        if (k == i) continue;
        const tOpening& q = m_openings[k];
        const double cx[2] = {q.x, q.x + q.width}, cz[2] = {q.bottom, q.bottom + q.height};
        bool inside = false;
        for (double x : cx)
          for (double z : cz)
            inside =
                inside || (x > o.x - a && x < o.x + o.width + a && z > o.bottom - a && z < o.bottom + o.height + a);
        if (inside) {
          m_openings.erase(m_openings.begin() + static_cast<long>(k));
          allKept = false;
          again = true;
        }
      }
    }
  }
  std::stable_sort(m_openings.begin(), m_openings.end(),
                   [](const tOpening& p, const tOpening& q) { return p.x < q.x; });
  return allKept;
}
