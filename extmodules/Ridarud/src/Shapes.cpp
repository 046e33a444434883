// Wall shapes: defaults, choice lists, corner-wall widths and checks, and
// the room-high tests.
#include <cmath>

#include "RidarudIntern.h"

namespace {

// Keeps the rules that hang on a wall's shape number, 0 to 9. A change of shape goes through
// setWandTyp, which has applyShapeDefaults overwrite the measures the new shape uses. Corner
// walls, shapes 4 and 5, are treated as a triangle of three widths: the getEffBreite methods work
// out a width whose value is 0, and pruefeEckwand tests the result. The list functions offer
// choices that fit the shape, the product line and the cladding thickness, and Menue packs number
// and text pairs into one string for the grid.
struct ShapeName {
  int shape;
  const wchar_t* name;
};
// In list order.
const ShapeName kShapes[] = {{0, L"Teilhoch/raumhoch"},
                             {6, L"Mit Schacht links"},
                             {7, L"Mit Schacht rechts"},
                             {8, L"Mit Schacht links aufgesetzt"},
                             {9, L"Mit Schacht rechts aufgesetzt"},
                             {1, L"Mit Dachschräge"},
                             {2, L"Im Giebel Typ 1"},
                             {3, L"Im Giebel Typ 2"},
                             {4, L"Im Eck"},
                             {5, L"Über Eck"}};

CString Mm(double v) { return vxUnits::base2TargetString(v, usRidarudMasse()); }

constexpr double kTol = 1e-10;

}  // namespace

// With c = 25 this gives 1185 on the Solvane line and 1155 otherwise.
int ridarudStdHoehe(int c) { return c + (isSolvaneLine ? 1160 : 1130); }

// With lage 0 the cladding counts twice. For c = 25 the Solvane line gives 2 * 25 + 210 = 260 with
// lage 0 and 25 + 150 = 175 with the others; the other line gives 215 and 190.
int ridarudStdTiefe(int c, int lage) {
  const int base = isSolvaneLine ? (lage != 0 ? 150 : 210) : 165;
  return c * (lage == 0 ? 2 : 1) + base;
}

// Fills two parallel arrays: texts[i] belongs to numbers[i]. The position is not the shape number,
// as the second entry is shape 6.
void getWandTypen(CStringArray& texts, CUIntArray& numbers) {
  texts.RemoveAll();
  numbers.RemoveAll();
  for (const ShapeName& s : kShapes) {
    texts.Add(rdText(s.name));
    numbers.Add(static_cast<UINT>(s.shape));
  }
}

// Searches by number because kShapes is in list order; indexing it with m_wandTyp would give wrong
// names. An unknown number gives an empty text.
CString CRidarudProElement::getWandTypName() const {
  for (const ShapeName& s : kShapes)
    if (s.shape == m_wandTyp) return rdText(s.name);
  return CString();
}

bool CRidarudProElement::setWandTyp(int n) {
  if (n < 0 || n > 9) return false;
  // Choosing the current shape again counts as success but keeps the measures entered so far;
  // going on would reset them to the defaults.
  if (n == m_wandTyp) return true;
  markForRecalc();
  m_wandTyp = n;
  // Set to 1 because applyShapeDefaults computes the depth for that value, and because corner
  // walls do not offer 0.
  m_lage = 1;
  applyShapeDefaults();
  return true;
}

// Writes just the fields named in each case. The others keep their values from the previous shape,
// for example m_breite2 on a change to shape 0, or m_tiefe1 on a change to a corner wall.
void CRidarudProElement::applyShapeDefaults() {
  const int c = ridarud::beplankungOf(this);
  const double H = ridarudStdHoehe(c);
  const double D = ridarudStdTiefe(c, 1);
  const CString raumhoch = rdText(L"raumhoch");
  const CString autoText = rdText(L"@automatisch berechnet@auto");
  auto num = [](vxUnitVarVal& m, double v) { m.setValue(v); };
  auto txt = [](vxUnitVarVal& m, const CString& t) { m.setText(t); };
  switch (m_wandTyp) {
    case 0:
      m_links = 1, m_rechts = 0;
      num(m_hoehe1, H), num(m_hoehe2, H), num(m_breite1, 2000), num(m_tiefe1, D);
      break;
    case 1:
      m_links = 1, m_rechts = 1;
      num(m_hoehe1, 1000), txt(m_hoehe2, raumhoch), num(m_breite1, 2000), num(m_tiefe1, D);
      break;
    case 2:
      m_links = 1, m_rechts = 1;
      num(m_hoehe1, 1000), txt(m_hoehe2, raumhoch), num(m_hoehe3, 1000), num(m_breite1, 1500), num(m_breite2, 1500);
      num(m_tiefe1, D);
      break;
    case 3:
      m_links = 1, m_rechts = 1;
      num(m_hoehe1, 1000), txt(m_hoehe2, raumhoch), num(m_hoehe3, 1000), num(m_breite1, 1000), num(m_breite2, 1000);
      num(m_breite3, 1000), num(m_tiefe1, D);
      break;
    case 4:
      m_links = 1, m_rechts = 1;
      num(m_hoehe1, H), txt(m_breite1, autoText), num(m_breite2, 830), num(m_breite3, 830);
      break;
    case 5:
      m_links = 0, m_rechts = 0;
      num(m_hoehe1, H), txt(m_breite1, autoText), num(m_breite2, 1000), num(m_breite3, 1000);
      break;
    case 6:
      m_links = 1, m_rechts = 0;
      txt(m_hoehe1, raumhoch), num(m_hoehe2, H), num(m_breite1, 1000), num(m_breite2, 1500), num(m_tiefe1, D);
      num(m_tiefe2, D);
      break;
    case 7:
      m_links = 0, m_rechts = 1;
      num(m_hoehe1, H), txt(m_hoehe2, raumhoch), num(m_breite1, 1500), num(m_breite2, 1000), num(m_tiefe1, D);
      num(m_tiefe2, D);
      break;
    case 8:
      m_links = 1, m_rechts = 0;
      txt(m_hoehe1, raumhoch), num(m_hoehe2, H), num(m_breite1, c + 215), num(m_breite2, 2500), num(m_tiefe1, D);
      num(m_tiefe2, D);
      break;
    case 9:
      m_links = 0, m_rechts = 1;
      num(m_hoehe1, H), txt(m_hoehe2, raumhoch), num(m_breite1, 2500), num(m_breite2, c + 215), num(m_tiefe1, D);
      num(m_tiefe2, D);
      break;
    default: break;
  }
}

// ---- corner walls

double CRidarudProElement::getEffBreite1() const {
  const double b1 = m_breite1.getValue(), b2 = m_breite2.getValue(), b3 = m_breite3.getValue();
  // For other shapes the stored width is returned as it is, even 0. For a corner wall 0 means that
  // the width has to be derived from the other two.
  if ((m_wandTyp != 4 && m_wandTyp != 5) || b1 != 0) return b1;
  // Width 1 is the hypotenuse over widths 2 and 3: 830 and 830 give about 1174. With one leg
  // known, the lines below take both legs as equal.
  if (b2 > 0 && b3 > 0) return std::sqrt(b2 * b2 + b3 * b3);
  if (b2 > 0) return std::sqrt(2.0) * b2;
  if (b3 > 0) return std::sqrt(2.0) * b3;
  return 0;
}

double CRidarudProElement::getEffBreite2() const {
  const double b1 = m_breite1.getValue(), b2 = m_breite2.getValue(), b3 = m_breite3.getValue();
  if ((m_wandTyp != 4 && m_wandTyp != 5) || b2 != 0) return b2;
  // If b1 is shorter than b3 the root is NaN, for example with 1000 and 1200. NaN is not equal to
  // 0, so pruefeEckwand gets past its zero test and reports invalid angles. Equal values give 0
  // and end in the message about "auto".
  if (b1 > 0 && b3 > 0) return std::sqrt(b1 * b1 - b3 * b3);
  // Takes a 45 degree corner: a width 1 of 1000 gives about 707.
  if (b1 > 0) return std::cos(M_PI / 4) * b1;
  if (b3 > 0) return b3;
  return 0;
}

double CRidarudProElement::getEffBreite3() const {
  const double b1 = m_breite1.getValue(), b2 = m_breite2.getValue(), b3 = m_breite3.getValue();
  if ((m_wandTyp != 4 && m_wandTyp != 5) || b3 != 0) return b3;
  if (b1 > 0 && b2 > 0) return std::sqrt(b1 * b1 - b2 * b2);
  if (b1 > 0) return std::cos(M_PI / 4) * b1;
  if (b2 > 0) return b2;
  return 0;
}

CString CRidarudProElement::pruefeEckwand() const {
  const double w1 = getEffBreite1(), w2 = getEffBreite2(), w3 = getEffBreite3();
  // Has to come first, since the widths are divisors in the angle formulas below.
  if (w1 == 0 || w2 == 0 || w3 == 0)
    return rdText(L"Fehler bei Eckwandangaben: Es sind zu viele Maße auf \"auto\" eingestellt.");
  // Law of cosines: a lies between widths 1 and 2, b between 1 and 3, g between 2 and 3. For 1174,
  // 830 and 830 they are about 45, 45 and 90 degrees.
  const double a = std::acos((w1 * w1 + w2 * w2 - w3 * w3) / (2 * w1 * w2));
  const double b = std::acos((w1 * w1 + w3 * w3 - w2 * w2) / (2 * w1 * w3));
  const double g = std::acos((w2 * w2 + w3 * w3 - w1 * w1) / (2 * w2 * w3));
  // Widths that cannot close a triangle push the argument of acos outside -1 to 1: 3000, 1000 and
  // 1000 give 1.5 for a, hence NaN. This test must stay ahead of the next one, because comparisons
  // with NaN are false and would let it through.
  if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(g))
    return rdText(L"Fehler bei Eckwandangaben: Bei den gewählten Breiten entstehen ungültige Winkel.");
  // M_PI / 18 is 10 degrees.
  if (a < M_PI / 18 || b < M_PI / 18 || g < M_PI / 18)
    return rdText(L"Fehler bei Eckwandangaben: Bei den gewählten Breiten entstehen zu kleine Winkel.");
  return CString();
}

// Shapes 1 to 3 count as room-high whatever m_hoehe1 holds, 7 and 9 never do. Otherwise the value
// decides, so a typed number equal to the room height counts as well as the keyword.
bool CRidarudProElement::isHoehe1Raumhoch() const {
  if (m_wandTyp >= 1 && m_wandTyp <= 3) return true;
  if (m_wandTyp == 7 || m_wandTyp == 9) return false;
  return std::fabs(m_hoehe1.getValue() - raumhochWert()) < kTol;
}

bool CRidarudProElement::isHoehe2Raumhoch() const {
  if (m_wandTyp == 6 || m_wandTyp == 8) return false;
  return std::fabs(m_hoehe2.getValue() - raumhochWert()) < kTol;
}

// ---- choice lists (built per wall and for the current cladding thickness)

void CRidarudProElement::getEndenListe(CStringArray& texts, CUIntArray& numbers) const {
  texts.RemoveAll();
  numbers.RemoveAll();
  // Shape 5 can have free ends only and shape 4 fixed ends only, matching the values
  // applyShapeDefaults sets for them.
  if (m_wandTyp != 5) {
    texts.Add(rdText(L"befestigt"));
    numbers.Add(1);
  }
  if (m_wandTyp != 4) {
    texts.Add(rdText(L"frei"));
    numbers.Add(0);
  }
}

void CRidarudProElement::getLagenListe(CStringArray& texts, CUIntArray& numbers) const {
  texts.RemoveAll();
  numbers.RemoveAll();
  texts.Add(rdText(L"vor einer Massivwand"));
  numbers.Add(1);
  texts.Add(rdText(L"vor einer Leichtbauwand"));
  numbers.Add(2);
  if (m_wandTyp != 4 && m_wandTyp != 5) {
    texts.Add(rdText(L"freistehend / Trennwand"));
    numbers.Add(0);
  }
}

void CRidarudProElement::getBreitenListe(CStringArray& texts) const {
  texts.RemoveAll();
  if (m_wandTyp == 4 || m_wandTyp == 5) {
    texts.Add(rdText(L"@automatisch berechnet@auto"));
    texts.Add(Mm(830));
  } else {
    texts.Add(L"1000");
    texts.Add(Mm(2000));
  }
}

void getHoehenListe(CStringArray& texts) {
  texts.RemoveAll();
  const int c = ridarudBeplankung();
  if (isSolvaneLine)
    for (int h : {1340, 1160, 1020, 870}) texts.Add(Mm(c + h));
  else
    texts.Add(Mm(c + 1130));
  texts.Add(rdText(L"raumhoch"));
}

void getTiefenListe(int lage, CStringArray& texts) {
  texts.RemoveAll();
  // Doubles the cladding just as ridarudStdTiefe does. The tables contain its base values 165, 150
  // and 210, so for the same cladding the default depth is among the choices.
  const int c = ridarudBeplankung() * (lage == 0 ? 2 : 1);
  static const int quillon[] = {105, 125, 145, 165, 180, 220, 260};
  static const int solvane[] = {100, 145, 150, 200, 215, 240};
  static const int solvaneFrei[] = {145, 165, 180, 210, 220, 240, 280, 300};
  if (!isSolvaneLine)
    for (int v : quillon) texts.Add(Mm(c + v));
  else if (lage != 0)
    for (int v : solvane) texts.Add(Mm(c + v));
  else
    for (int v : solvaneFrei) texts.Add(Mm(c + v));
}

CString getVerkleidungsplatteName(int kind) {
  if (isSolvaneLine)
    return rdText(kind == 1 ? L"@Gipskarton-Verkleidung@GKV-Platte (hochnässe.)"
                            : L"@Gipskarton-Verkleidung@GKV-Platte");
  return kind == 1 ? L"Aqua-KS-Verkleidung" : L"GKFI-Verkleidung";
}

namespace {

// Both arrays must be equally long, as each text is paired with the number at its index. The ends
// of a shape 0 wall give "<1|befestigt|0><0|frei|0>".
CString Menue(const CStringArray& texts, const CUIntArray& numbers) {
  CString out, item;
  for (INT_PTR i = 0; i < texts.GetSize(); ++i) {
    item.Format(L"<%i|%s|0>", static_cast<int>(numbers[i]), texts[i].GetString());
    out += item;
  }
  return out;
}

}  // namespace

CString CRidarudProElement::getLagenMenue() const {
  CStringArray t;
  CUIntArray n;
  getLagenListe(t, n);
  return Menue(t, n);
}

CString CRidarudProElement::getLinksMenue() const {
  CStringArray t;
  CUIntArray n;
  getEndenListe(t, n);
  return Menue(t, n);
}

// Heights have no key numbers, so this list is plain texts, each with a leading bar, unlike the
// triples of Menue.
CString CRidarudProElement::getHoehenMenue() const {
  CStringArray t;
  getHoehenListe(t);
  CString out;
  for (INT_PTR i = 0; i < t.GetSize(); ++i) out += L"|" + t[i];
  return out;
}
