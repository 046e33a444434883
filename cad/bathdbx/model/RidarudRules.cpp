// The validation rules of the pre-wall, in the order check runs them.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numbers>
#include <vector>

#include "base3d/framework/vxLayerPartManagers.h"
#include "cadcommon/VexaroVars.h"
#include "corebase/StrUtils.h"
#include "model/IwTolerance.h"
#include "model/Ridarud.h"
#include "shell/BathShell.h"

namespace {

constexpr double kTol = 1e-10;

double roundHalfUp(double x) { return std::floor(x + 0.5); }

}  // namespace

bool CRidarud::check() {
  return checkFirstpunkte() && checkKonstruktionsLaenge() && checkKonstruktionsHoehe() && checkWandtiefe() &&
         checkVormontage();
}

bool CRidarud::checkFirstpunkte() {
  if (m_shape != 1 && m_shape != 2) return true;
  const double x1 = m_posRidge1, x2 = m_posRidge2, L = m_posEnd;
  const double h0 = m_height[0], h1 = m_height[1], r1 = m_height[2], r2 = m_height[3];
  auto fail = [&](const CString& text) {
    reportError(text);
    return false;
  };
  if (m_shape == 1) {
    if (x1 < 150)
      return fail(bathFormat(L"Der Abstand zum ersten Firstpunkt muss mindestens %.0f mm betragen!", 150.0));
    if (L - x1 < 150) {
      if (isZeroTol(L - x1, kTol))
        return fail(bathFormat(
            L"Der Abstand vom ersten Firstpunkt zum Ende der Ridarud muss mindestens %.0f mm betragen!\n\nVorwände mit "
            L"links und rechts unterschiedlichen Höhen erstellen Sie mit 'Ridarud', nicht mit 'Dachform1'.",
            150.0));
      return fail(bathFormat(
          L"Der Abstand vom ersten Firstpunkt zum Ende der Ridarud muss mindestens %.0f mm betragen!", 150.0));
    }
    if (isGreaterTol(h0, r1, kTol) || isGreaterTol(h1, r1, kTol))
      return fail(
          bathTranslate(L"Der Firstpunkt muss mindestens die Höhe des Anfangs bzw. des Endes der Ridarud haben."));
    if (isEqualTol(h0, r1, kTol) && isEqualTol(h1, r1, kTol))
      return fail(
          bathTranslate(L"Der Firstpunkt muss mindestens auf einer Seite höher als die Enden der Ridarud sein."));
  } else {
    if (x1 < 150)
      return fail(bathFormat(L"Der Abstand zum ersten Firstpunkt muss mindestens %.0f mm betragen!", 150.0));
    if (x2 - x1 < 150)
      return fail(bathFormat(L"Der Abstand vom ersten zum zweiten Firstpunkt muss mindestens %.0fmm betragen!", 150.0));
    if (L - x2 < 150)
      return fail(bathFormat(
          L"Der Abstand vom zweiten Firstpunkt zum Ende der Ridarud muss mindestens %.0fmm betragen!", 150.0));
    if (isGreaterTol(h0, r1, kTol) || isGreaterTol(h1, r2, kTol))
      return fail(
          bathTranslate(L"Firstpunkte müssen mindestens die Höhe des Anfangs bzw. des Endes der Ridarud haben."));
    if (isEqualTol(h0, r1, kTol) && isEqualTol(h1, r2, kTol))
      return fail(
          bathTranslate(L"Der Firstpunkt muss mindestens auf einer Seite höher als die Enden der Ridarud sein."));
    const double c = h0 + (r2 - h0) / x2 * x1;
    if (r1 < c) return fail(bathFormat(L"Der erste Firstpunkt muss mindestens %.0fmm hoch sein.", c + 1));
    const double d = h1 + (r1 - h1) / (L - x1) * (L - x2);
    if (r2 < d) return fail(bathFormat(L"Der zweite Firstpunkt muss mindestens %.0fmm hoch sein.", d + 1));
  }
  if (std::fabs(m_slantStart) > 0.1 || std::fabs(m_slantEnd) > 0.1)
    addIwandReport(
        bathTranslate(L"Aufgrund der Komplexität dieser Dachkonstruktion mit schrägem Wandanschluss\nist die "
                      L"Komplettierung und der Massenauszug dieser Wand nur als Anhaltswert\nzu verstehen. "
                      L"Ebenso verliert die Positionsliste der Stabkonstruktion ihre Gültigkeit!"),
        1, getDescriptionNumber(), 0, 0, 0);
  return true;
}

namespace {

bool roomHighForLength(const CRidarud& w) {
  switch (w.m_shape) {
    case 0:
    case 4: return w.m_roomHigh[0] != 0;
    case 1: return w.m_roomHigh[0] && w.m_roomHigh[1];
    case 2: return w.m_roomHigh[0] && w.m_roomHigh[1] && w.m_roomHigh[2];
    case 3: return w.m_roomHigh[1] != 0;
    default: return false;
  }
}

int freeEnds(const CRidarud& w) { return (w.m_endState[0] == 0) + (w.m_endState[1] == 0); }

const wchar_t* lengthHeader(bool roomHigh, bool free) {
  if (roomHigh)
    return free ? L"Prüfung Konstruktionslänge raumhohe freistehende Wand:\n\n"
                : L"Prüfung Konstruktionslänge raumhohe Ridarud:\n\n";
  return free ? L"Prüfung Konstruktionslänge teilhohe freistehende Wand:\n\n"
              : L"Prüfung Konstruktionslänge teilhohe Ridarud:\n\n";
}

const wchar_t* heightHeader(bool roomHigh, bool free) {
  if (roomHigh)
    return free ? L"Prüfung Konstruktionshöhe raumhohe freistehende Wand:\n\n"
                : L"Prüfung Konstruktionshöhe raumhohe Ridarud:\n\n";
  return free ? L"Prüfung Konstruktionshöhe teilhohe freistehende Wand:\n\n"
              : L"Prüfung Konstruktionshöhe teilhohe Ridarud:\n\n";
}

}  // namespace

bool CRidarud::checkKonstruktionsLaenge() {
  const double cladding = m_claddingThickness;
  const int ends = freeEnds(*this);
  const bool free = m_mounting == 1;
  double maxLength = 5000 + ends * cladding;
  const double minLength = 210 + ends * cladding;
  if (free && m_slimPreassembly) {
    if (m_roomHigh[0])
      maxLength = 4000;
    else if (ends == 2)
      maxLength = 1000;
  }
  double forMax = m_length, forMin = m_length;
  for (double slant : {m_slantStart, m_slantEnd}) {
    if (isGreaterTol(slant, 0, kTol))
      forMax += slant;
    else
      forMin += slant;
  }
  const CString header = bathTranslate(lengthHeader(roomHighForLength(*this), free));
  if (forMin < minLength) {
    reportError(header +
                bathFormat(L"Die minimale Wandlänge (inkl. Schrägen) von %.0f mm ist unterschritten!\n", minLength));
    return false;
  }
  if (forMax > maxLength) {
    reportError(header +
                bathFormat(L"Die maximale Wandlänge (inkl. Schrägen) von %.0f mm ist überschritten!\n", maxLength));
    return false;
  }
  return true;
}

bool CRidarud::checkKonstruktionsHoehe() {
  struct Point {
    double height;
    int roomHigh;
  };
  std::vector<Point> points;
  switch (m_shape) {
    case 0:
    case 4:
      if (isEqualTol(m_height[0], m_height[1], kTol))
        points = {{m_height[0] + m_slopeRise, m_roomHigh[0]}};
      else
        points = {{m_height[0], m_roomHigh[0]}, {m_height[1], m_roomHigh[0]}};
      break;
    case 1: points = {{m_height[0], m_roomHigh[0]}, {m_height[1], m_roomHigh[1]}, {m_height[2], m_roomHigh[1]}}; break;
    case 2:
      points = {{m_height[0], m_roomHigh[0]},
                {m_height[1], m_roomHigh[1]},
                {m_height[2], m_roomHigh[1]},
                {m_height[3], m_roomHigh[2]}};
      break;
    case 3: points = {{m_height[0] + m_slopeRise, m_roomHigh[1]}}; break;
    default: return true;
  }
  double z1 = 0, z2 = 0;
  vxGeschossManager::instance()->getGeschossPunkteZ(m_storeyId, &z1, &z2);
  const double f = z2 - z1;
  const double cladding = m_claddingThickness;
  const bool free = m_mounting == 1;
  const bool solvane = isHarnekEdition();
  const int ends = freeEnds(*this);
  CString pending;
  for (const Point& p : points) {
    const CString header = bathTranslate(heightHeader(p.roomHigh != 0, free));
    if (p.height > m_roomHeight) {
      addIwandReport(header + bathFormat(L"Ridarud ist höher als die Raumhöhe (%.0f mm)!", m_roomHeight), 1,
                     getDescriptionNumber(), 0, 0, 0);
      return true;
    }
    const double minHeight = cladding + 210;
    double G = DBL_MAX, R = DBL_MAX;
    if (!free) {
      if (solvane)
        G = m_roomHigh[0] ? 4000 : cladding + 4000;
      else
        G = (getFrameDepth() <= 145 && !m_roomHigh[0]) ? cladding + 1500 : 5080;
    } else {
      G = 4000;
      if (solvane && !p.roomHigh) {
        G = ends == 2 ? cladding + 1500 : cladding + 2000;
        if (p.height > cladding + 1500)
          addIwandReport(header + bathTranslate(L"Ab einer Trennwandhöhe von 1500 mm ist zusätzlich eine OSB-Platte "
                                                L"(15 mm) als Beplankung erforderlich."),
                         0, getDescriptionNumber(), 0, 0, 0);
      } else if (!solvane && !p.roomHigh) {
        R = f + 1500 + cladding;
      }
    }
    if (p.height < minHeight) {
      reportError(header + bathFormat(L"Die minimale Wandhöhe (inkl. Beplankung von OKFFB) von %.0f mm ist "
                                      L"unterschritten!\n",
                                      minHeight - f));
      return false;
    }
    if (p.height > G) {
      reportError(header + bathFormat(L"Die maximale Wandhöhe (inkl. Beplankung von OKFFB) von %.0f mm ist "
                                      L"überschritten!\n",
                                      G - f));
      return false;
    }
    if (p.height > R)
      pending = header +
                bathFormat(
                    L"Die empfohlene maximale Wandhöhe (inkl. Beplankung von OKFFB) von %.0f mm ist "
                    L"überschritten!\n",
                    R - f) +
                bathTranslate(L"Bitte setzen sie sich mit Harnek in Verbindung, um eine Lösung auszuarbeiten.");
  }
  if (!pending.IsEmpty()) addIwandReport(pending, 1, getDescriptionNumber(), 0, 0, 0);
  return true;
}

bool CRidarud::checkWandtiefe() {
  const double cladding = m_claddingThickness;
  const bool free = m_mounting == 1;
  const int faces = free ? 2 : 1;
  auto fail = [&](const CString& text) {
    reportError(text);
    return false;
  };
  const double maxDepth = faces * cladding + (isHarnekEdition() ? 600 : 500);
  if (m_depth > maxDepth)
    return fail(
        bathFormat(L"Konstruktionsfehler:\n\nDie maximale Wandtiefe (inkl. Beplankung) von %.0f mm ist "
                   L"überschritten!",
                   maxDepth));
  if (m_preAssembly) {
    if (free && m_depth < 2 * cladding + 145)
      return fail(
          bathFormat(L"Konstruktionsfehler:\n\nDie minimale Wandtiefe für Trennwände mit Vormontage (inkl. "
                     L"Beplankung) von %.0f mm ist unterschritten!",
                     2 * cladding + 145));
    if (!free && m_depth < cladding + 145)
      return fail(
          bathFormat(L"Konstruktionsfehler:\n\nDie minimale Wandtiefe für Vorwände mit Vormontage (inkl. "
                     L"Beplankung) von %.0f mm ist unterschritten!",
                     cladding + 145));
  }
  if (free) {
    const double minDepth = 2 * cladding + 80;
    if (m_depth < minDepth)
      return fail(m_roomHigh[0] ? bathFormat(L"Konstruktionsfehler:\n\nDie minimale Wandtiefe für Trennwände (inkl. "
                                             L"Beplankung) von %.0f mm ist unterschritten!",
                                             minDepth)
                                : bathFormat(L"Konstruktionsfehler:\n\nDie minimale Wandtiefe für halbhohe Raumtrenner "
                                             L"(inkl. Beplankung) von %.0f mm ist unterschritten!",
                                             minDepth));
  } else {
    const double minDepth = cladding + 80;
    if (m_depth < minDepth)
      return fail(bathFormat(L"Konstruktionsfehler:\n\nDie minimale Wandtiefe für Installationswände (inkl. "
                             L"Beplankung) von %.0f mm ist unterschritten!\n",
                             minDepth) +
                  bathTranslate(L"Bitte setzen sie sich mit Harnek in Verbindung, um eine Lösung auszuarbeiten."));
  }
  if (m_inclination > std::numbers::pi / 4) {
    const double t = std::tan(m_inclination);
    if (m_slopeRise < 100) m_slopeRise = 100;
    m_flatTopDepth = roundHalfUp(m_depth - m_slopeRise / t);
    if (m_flatTopDepth < 130) {
      m_flatTopDepth = roundHalfUp(m_depth - 100 / t);
      if (m_flatTopDepth < 130)
        return fail(
            bathFormat(L"Konstruktionsfehler:\n\nDie Wandtiefe muss bei %.0f° Neigung mindestens %.0f mm "
                       L"betragen.",
                       m_inclination * 180 / std::numbers::pi, 130 - m_flatTopDepth + m_depth));
    }
    m_slopeRise = (m_depth - m_flatTopDepth) * t;
  }
  return true;
}

bool CRidarud::checkVormontage() {
  if (!m_preAssembly) return true;
  if (m_shape != 0) return false;
  CString message;
  if (!isEqualTol(m_height[0], m_height[1], kTol))
    message = bathTranslate(L"Vormontage ist nicht bei unterschiedlichen Höhen möglich.");
  if (std::fabs(m_slantStart) > 1 || std::fabs(m_slantEnd) > 1)
    message = bathTranslate(L"Vormontage ist bei schrägem Wandanschluss nicht möglich.");
  if (std::fabs(m_slopeRise) > 1) message = bathTranslate(L"Vormontage ist bei Dachschrägen nicht möglich.");
  if (!message.IsEmpty()) {
    reportError(message);
    return false;
  }
  const double cladding = m_claddingThickness;
  const double l = m_length - cladding * ((m_endState[0] == 0) + (m_endState[1] == 0));
  const double h = m_height[0] - (m_roomHigh[0] ? 0 : cladding);
  const double a = bathVars()->getDouble(L"IW_MAX_WANDLAENGE", 2, DBL_MAX);
  const double b = bathVars()->getDouble(L"IW_MAX_WANDBREITE", 2, DBL_MAX);
  if (std::max(l, h) > std::max(a, b) || std::min(l, h) > std::min(a, b)) {
    std::wstring text(strUtils::RemoveUnnecessaryLineBreak(bathFormat(L"Die eingestellte maximale Wandgröße für "
                                                                      L"Vormontage\n(%.0fx%.0f mm) ist überschritten:  "
                                                                      L"%.0fx%.0f mm.",
                                                                      a, b, l, h))
                          .GetString());
    for (size_t pos; (pos = text.find(L"  ")) != std::wstring::npos;) text.replace(pos, 2, L" ");
    reportError(CString(text.c_str()));
    return false;
  }
  return true;
}
