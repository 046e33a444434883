// The inliner's finite-difference model.
#include "demand/InlinerModell.h"

#include <algorithm>
#include <cmath>

#include <netframework/ShMatrix.h>

// Solves the steady temperatures of a riser with its return inside as one linear system and keeps
// a result set for normal operation and one for disinfection. The lengths given to discretize stay
// stored, and solve derives the cells from them again before building its matrix. Heights count
// from the bottom, the annulus is followed upwards and the inliner downwards. A length of 3.7 m
// gives floor(7.4) = 7 cells of about 0.53 m.
void CInlinerModell::discretize(double mainLength, double inlinerLength) {
  m_mainLength = mainLength;
  m_inlinerLength = inlinerLength;
  m_length = std::max(mainLength, inlinerLength);
  const double cells = std::floor(2.0 * m_length);
  m_cells = std::isfinite(cells) && cells > 2.0 ? static_cast<int32_t>(std::min(cells, 1.0e6)) : 2;
  m_cellHeight = m_length / m_cells;
}

bool CInlinerModell::solve(bool disinfection, double inletTemperature, double massFlow, double cp,
                           double transferAmbient, double transferInliner, double ambient) {
  discretize(m_mainLength, m_inlinerLength);
  Ergebnis& r = disinfection ? m_disinfection : m_normal;
  // Cleared before the checks, so a failed run leaves solved false instead of the previous
  // temperatures.
  r = Ergebnis();
  const double m = std::max(massFlow, 1e-6);
  if (!(cp > 0.0)) return false;
  const int32_t n = m_cells;
  // a and b are the cell's conductances to the surroundings and through the inliner wall, divided
  // by the heat capacity flow, so they have no unit.
  const double a = m_cellHeight * transferAmbient / (cp * m);
  const double b = m_cellHeight * transferInliner / (cp * m);
  // Unknowns: y_1..y_N at 0..N-1, z_0..z_{N-1} at N..2N-1; y_0 is the inlet, z_N = y_N.
  ShMatrix A(2 * n, 2 * n), rhs(2 * n, 1), x(2 * n, 1);
  const auto y = [](int32_t j) { return j - 1; };
  const auto z = [n](int32_t j) { return j == n ? n - 1 : n + j; };  // z_N is y_N
  // Adds instead of setting, because in the last cell y(n) and z(n) share column n - 1 and both
  // shares must stay.
  const auto addTo = [&](int32_t row, int32_t column, double value) { A.set(row, column, A.get(row, column) + value); };
  for (int32_t j = 0; j < n; ++j) {
    // Main pipe, cell j: the rise over the cell against the losses at the cell's mean temperatures.
    const int32_t row = j;
    const double cy0 = b / 2.0 + a / 2.0 - 1.0, cy1 = b / 2.0 + a / 2.0 + 1.0;
    double right = a * ambient;
    // The inlet temperature is known, so in the first cell its term moves to the right-hand side.
    if (j == 0)
      right -= cy0 * inletTemperature;
    else
      addTo(row, y(j), cy0);
    addTo(row, y(j + 1), cy1);
    addTo(row, z(j), -b / 2.0);
    addTo(row, z(j + 1), -b / 2.0);
    rhs.set(row, 0, right);
    // Inliner, cell j: what its water gains through the wall.
    const int32_t row2 = n + j;
    double right2 = 0.0;
    if (j == 0)
      right2 += b / 2.0 * inletTemperature;
    else
      addTo(row2, y(j), -b / 2.0);
    addTo(row2, y(j + 1), -b / 2.0);
    addTo(row2, z(j), b / 2.0 + 1.0);
    addTo(row2, z(j + 1), b / 2.0 - 1.0);
    rhs.set(row2, 0, right2);
  }
  if (!SolveEquationSystem(A, rhs, x)) return false;
  const auto yAt = [&](int32_t j) { return j == 0 ? inletTemperature : x.get(y(j), 0); };
  const auto zAt = [&](int32_t j) { return x.get(z(j), 0); };
  r.inletTemperature = inletTemperature;
  r.topTemperature = std::fabs(yAt(n));
  r.outletTemperature = std::fabs(zAt(0));
  r.massFlow = m;
  for (int32_t l = 0; l <= n; ++l) {
    const double h = l * m_cellHeight;
    r.mainProfile.emplace_back(h, l == 0 ? inletTemperature : std::fabs(yAt(l)));
    r.inlinerProfile.emplace_back(h, l == n ? yAt(n) : std::fabs(zAt(l)));
  }
  r.solved = true;
  return true;
}

double CInlinerModell::profileAt(const std::vector<std::pair<double, double>>& profile, double height) {
  if (profile.empty()) return 0.0;
  if (height <= profile.front().first) return profile.front().second;
  for (size_t i = 1; i < profile.size(); ++i)
    if (height <= profile[i].first) {
      const auto& [h0, t0] = profile[i - 1];
      const auto& [h1, t1] = profile[i];
      // With nodes at 0.5 m and 60 °C and at 1.0 m and 58 °C, a height of 0.75 m gives 59 °C.
      return h1 > h0 ? t0 + (t1 - t0) * (height - h0) / (h1 - h0) : t1;
    }
  return profile.back().second;
}
