// Layer systems from their catalogue tables, the build-ups chosen from them,
// the insulation variants, and freeing both.
#include <cmath>
#include <set>
#include <stdexcept>

#include "Internal.h"
#include "Library.h"
#include "MatAccess.h"
#include "vxTemperCalc/FhkBerechnung.h"
#include "vxTemperCalc/FhkSchichten.h"
#include "vxTemperCalc/vxFhkMmdSysUtil.h"
#include "vxTemperCalc/vxTemperCalcInterface.h"

// Turns a catalogue table into a layer system and picks from it the build-up for one pipe,
// insulation case and variant. BuildSystem reads the rows in table order, since a pipe row refers
// to the layer read before it and the layers after it count as below the pipe. BuildAufbau then
// filters the layers and sums thickness and resistance on both sides of the pipe. A build-up holds
// pointers into its system, so the system must outlive it and must not be rebuilt meanwhile.
// getDaemmungsAuswahl runs the same calculation once per insulation code to label the choices.
const CFhkRohrRasterDaten* CFhkRohr::nearestRaster(double t) const {
  if (raster.empty()) return nullptr;
  size_t best = 0;
  double dist = std::fabs(raster[0].abstand - t);
  for (size_t i = 1; i < raster.size(); ++i) {
    const double d = std::fabs(raster[i].abstand - t);
    // The search stops at the first entry that is not nearer, so the entries must be sorted by
    // spacing. A tie keeps the earlier one: 62.5 between 50 and 75 gives 50.
    if (!(d < dist)) break;
    dist = d;
    best = i;
  }
  return &raster[best];
}

// Leaves bauteilTyp alone; BuildSystem sets it right after this call.
void CFhkSchichtenSystem::reset() {
  name.Empty();
  schichten.clear();
  rohre.clear();
  modulListen.clear();
  // −1 means no pipe row has been read yet, which airLayer and BuildAufbau both test for.
  rohrSchicht = -1;
  systemTyp = 1;
  for (int i = 0; i < 5; ++i) textListen[i].clear();
  korrBasis = korrExponent = systemWert = 0.0;
}

// eigenesSystem is set only when the build-up was made from a key. A system passed in by the
// caller stays the caller's to free.
CFhkSchichtenAufbau::~CFhkSchichtenAufbau() { delete eigenesSystem; }

namespace vxtc {

namespace {

// Air-layer resistances (m²K/W) by thickness for heat flowing up (+1),
// sideways (0) and down (−1); straight lines between the points, the last
// segment continued beyond 0.2 m.
constexpr double kAirThickness[10] = {0, 0.005, 0.01, 0.02, 0.04, 0.06, 0.08, 0.1, 0.15, 0.2};
constexpr double kAirR[3][10] = {
    {0, 0.135, 0.182, 0.22, 0.248, 0.26, 0.266, 0.27, 0.276, 0.278},    // −1
    {0, 0.116, 0.154, 0.174, 0.181, 0.18, 0.179, 0.177, 0.174, 0.172},  // 0
    {0, 0.132, 0.164, 0.177, 0.184, 0.188, 0.189, 0.19, 0.191, 0.192},  // +1
};
constexpr double kTinyLambda = 1e-7;  // W/(m K), an air layer without resistance

}  // namespace

double AirLayerResistance(double d, int direction) {
  const double* r = kAirR[direction < 0 ? 0 : direction == 0 ? 1 : 2];
  // Written as a negation so that NaN also ends here with 0.
  if (!(d > 0.0)) return 0.0;
  // Stopping at 9 keeps the last segment for greater thicknesses: 0.3 m upwards gives 0.191 +
  // 0.001 · 0.15/0.05 = 0.194.
  int i = 1;
  while (i < 9 && d > kAirThickness[i]) ++i;
  const double x0 = kAirThickness[i - 1], x1 = kAirThickness[i];
  return r[i - 1] + (r[i] - r[i - 1]) * (d - x0) / (x1 - x0);
}

namespace {

bool startsWith(const CString& s, const wchar_t* prefix) { return s.Find(prefix) == 0; }

// The use of wert4 to wert7 depends on the kind of layer: BuildAufbau takes wert4 and wert5 as
// temperature limits of a load-bearing layer but as height and conductivity for a NOPPENPLATTE,
// and wert7 as the width of a LEITLAMELLE.
void readLayer(CFhkSchicht& l, MATHANDLE table, MATHANDLE row, int sub) {
  l.text = CellText(table, row, 1, sub);
  l.dicke = CellDouble(table, row, 2, sub);
  l.lambda = CellDouble(table, row, 3, sub);
  l.wert4 = CellDouble(table, row, 4, sub);
  l.wert5 = CellDouble(table, row, 5, sub);
  l.wert6 = CellDouble(table, row, 6, sub);
  l.wert7 = CellDouble(table, row, 7, sub);
  l.iWert8 = CellInt(table, row, 8, sub);
  l.text9 = CellText(table, row, 9, sub);
  l.iWert10 = CellInt(table, row, 10, sub);
  l.iWert11 = CellInt(table, row, 11, sub);
}

// Replaces the conductivity of an air layer by an equivalent one, so that the plain d/λ used later
// returns the table resistance. It needs systemTyp and rohrSchicht as they stand when the row is
// read. Example: 0.03 m above the pipe in a floor has R 0.1805, so λ = 0.03/0.1805 = 0.1662.
void airLayer(CFhkSchicht& l, const CFhkSchichtenSystem& s) {
  if (!startsWith(l.name, L"LUFTSCHICHT")) return;
  int dir = s.bauteilTyp == FHK_BODEN ? 1 : s.bauteilTyp == FHK_WAND ? 0 : (s.systemTyp == 5 ? 1 : -1);
  // Sideways flow is 0 and stays 0. The layer holding the pipe is read before rohrSchicht is set,
  // so it still counts as above.
  if (s.rohrSchicht >= 0) dir = -dir;  // below the pipe the heat flows the other way
  double r = AirLayerResistance(l.dicke, dir);
  // Downwards the cap takes effect only beyond 0.75 m, where the continued table passes 0.3; 0.1 m
  // gives 0.27/2 = 0.135.
  if (l.name == L"LUFTSCHICHT2") r = std::fmin(r / 2.0, 0.15);  // slightly ventilated
  // A thickness of 0 has no resistance; the tiny conductivity avoids 0/0 and still yields d/λ = 0.
  l.lambda = r > 0.0 ? l.dicke / r : kTinyLambda;
}

// Reads what belongs to the pipe itself; its height in the layer and its spacings are filled in by
// the caller. Diameters are in mm.
CFhkRohr readPipe(MATHANDLE rohrdaten, MATHANDLE rec) {
  CFhkRohr p;
  p.name = KeyText(rec);
  p.text = CellText(rohrdaten, rec, 0);
  p.innenDurchmesser = CellDouble(rohrdaten, rec, 2);
  p.rauigkeit = CellDouble(rohrdaten, rec, 3);
  for (int i = 0; i < 4; ++i) p.weitere[i] = CellDouble(rohrdaten, rec, 7 + i);
  // The outer diameter comes from the inner one plus the wall on both sides: 12 + 2 · 2 = 16 mm.
  p.aussenDurchmesser = p.innenDurchmesser + 2.0 * CellDouble(rohrdaten, rec, 13);
  p.mantelDurchmesser = CellDouble(rohrdaten, rec, 14);
  p.lambdaRohr = CellDouble(rohrdaten, rec, 15);
  p.lambdaMantel = CellDouble(rohrdaten, rec, 16);
  return p;
}

// A missing or zero exponent becomes 1, the neutral value.
double exponentOf(double v) { return std::fabs(v) <= 1e-10 ? 1.0 : v; }

void readRaster(CFhkRohr& p, MATHANDLE rasterTable, MATHANDLE rec) {
  // Reading ends at the first sub-row without a spacing. The table order is kept, and
  // nearestRaster depends on it.
  for (int sub = 0; rasterTable && HasCell(rasterTable, rec, sub, 0); ++sub) {
    CFhkRohrRasterDaten r;
    // From cm to whole mm, cut off and not rounded: 7.5 becomes 75.
    r.abstand = static_cast<int>(std::trunc(CellDouble(rasterTable, rec, 0, sub) * 10.0));
    r.rohrbedarf = CellDouble(rasterTable, rec, 2, sub);
    r.text = CellText(rasterTable, rec, 4, sub);
    r.exponent[0] = exponentOf(CellDouble(rasterTable, rec, 5, sub));
    r.exponent[1] = exponentOf(CellDouble(rasterTable, rec, 6, sub));
    // A zero in column 7 means there are no heating values, so the whole group keeps its defaults;
    // column 19 decides the same for cooling.
    if (CellDouble(rasterTable, rec, 7, sub) != 0.0) {
      for (int i = 0; i < 4; ++i) r.kHeizen[i] = CellDouble(rasterTable, rec, 7 + i, sub);
      for (int i = 0; i < 8; ++i) r.weitere[i] = CellDouble(rasterTable, rec, 11 + i, sub);
    }
    if (CellDouble(rasterTable, rec, 19, sub) != 0.0)
      for (int i = 0; i < 4; ++i) r.kKuehlen[i] = CellDouble(rasterTable, rec, 19 + i, sub);
    p.raster.push_back(r);
  }
  // With at least one entry, nearestRaster does not return null for a pipe read here.
  if (p.raster.empty()) p.raster.emplace_back();  // the default entry stands in
}

// The numbers index caseTexts in getDaemmungsAuswahl and select the back-side surcharge in
// BuildAufbau. An unknown letter gives 0, which makes the layer part of every build-up.
int caseOfLetter(wchar_t c) {
  switch (c) {
    case L'G': return 1;
    case L'N': return 2;
    case L'U': return 3;
    case L'A': return 4;
    case L'E': return 5;
    default: return 0;
  }
}

}  // namespace

// Without a table the system stays empty with type 1 and no pipes, and BuildAufbau refuses it.
void BuildSystem(CFhkSchichtenSystem& s, enBauteilTyp bauteil, MATHANDLE table) {
  s.reset();
  s.bauteilTyp = bauteil;
  if (!table) return;
  MatCatalogueScope scope(table);
  s.name = KeyText(table);
  const MATHANDLE parent = ParentTable(table);
  if (parent) {
    // The type is stored as a letter code: 'A' is 65, so 65 − 64 = 1, and 'E' gives 5. It must be
    // known before the rows are read, because airLayer uses it.
    s.systemTyp = CellInt(parent, table, 1) - 64;
    s.systemWert = CellDouble(parent, table, 2);
    s.korrBasis = CellDouble(parent, table, 3);
    s.korrExponent = CellDouble(parent, table, 4);
  }
  // Pipes and modules are looked up in the group two levels up, the spacings in the system's own
  // table.
  const MATHANDLE group = ParentTable(parent);
  const MATHANDLE rohrdaten = SubTable(group, L"Rohrdaten");
  const MATHANDLE rasterTable = SubTable(table, L"RohrRasterDaten");
  const MATHANDLE module = SubTable(group, L"Modulabmessungen");

  ForEachRow(table, [&](MATHANDLE row) {
    if (IsTable(row)) return;  // a sub-table, not a row of the system
    CString name = KeyText(row);
    int daemmFall = 0, variante = 0;
    const int us = name.Find(L'_');
    // Splits the case and variant off the name: DAEMMUNG_G2 becomes DAEMMUNG with case 1 and
    // variant 2. Names with _MODUL stay whole. The later name tests work on the shortened name,
    // while key keeps the full one.
    if (us > 0 && name.Find(L"_MODUL") < 0) {
      if (us + 1 < name.GetLength()) daemmFall = caseOfLetter(name[us + 1]);
      for (int i = us + 2; i < name.GetLength() && name[i] >= L'0' && name[i] <= L'9'; ++i)
        variante = variante * 10 + (name[i] - L'0');
      name = name.Left(us);
    }
    if (startsWith(name, L"BILD")) return;
    if (startsWith(name, L"ROHR")) {
      if (s.schichten.empty()) return;  // a pipe needs the layer it lies in
      const CFhkSchicht& layer = s.schichten.back();
      for (int sub = 0; HasCell(table, row, sub, 0); ++sub) {
        const MATHANDLE rec = CellHandle(table, row, 0, sub);
        if (!rec) continue;
        CFhkRohr p = readPipe(rohrdaten, rec);
        // The jacket counts when it is wider than the pipe. Heights are in m, diameters in mm.
        const double dEff = std::fmax(p.aussenDurchmesser, p.mantelDurchmesser) / 1000.0;
        const int lage = CellInt(table, row, 5, sub);
        // Position 1 puts the pipe at the top of its layer, 2 in the middle, anything else at the
        // height given. In a 0.061 m layer with a 0.016 m pipe, 1 gives unten 0.045 and 2 gives
        // 0.0225.
        p.unten = lage == 1   ? layer.dicke - dEff
                  : lage == 2 ? (layer.dicke - dEff) / 2.0
                              : CellDouble(table, row, 4, sub);
        p.oben = p.unten + dEff;
        readRaster(p, rasterTable, rec);
        s.rohre.push_back(p);
      }
      // From here on layers count as below the pipe; a further pipe row moves the boundary down.
      s.rohrSchicht = static_cast<int>(s.schichten.size()) - 1;
      return;
    }
    // The first sub-row is taken even when its cells are empty; further ones need a value in
    // column 1 or 2.
    for (int sub = 0; sub == 0 || HasCell(table, row, sub, 1) || HasCell(table, row, sub, 2); ++sub) {
      CFhkSchicht l;
      l.daemmFall = daemmFall;
      l.variante = variante;
      l.name = name;
      l.key = KeyText(row);
      readLayer(l, table, row, sub);
      airLayer(l, s);
      // Further sub-rows hang under the first one and do not enter the sums in BuildAufbau.
      if (sub == 0)
        s.schichten.push_back(l);
      else
        s.schichten.back().unterSchichten.push_back(l);
    }
  });

  ForEachChild(module, [&](MATHANDLE list) {
    const CString listName = NodeName(list);
    // A list belongs to the system when its name begins with the system's: SYS_MR16 belongs to
    // SYS_M. A system without a name takes no lists.
    if (s.name.IsEmpty() || !startsWith(listName, s.name.GetString())) return;
    CFhkModulListe& ml = s.modulListen[listName.GetString()];
    ml.name = listName;
    ForEachRow(list, [&](MATHANDLE rec) {
      if (IsTable(rec)) return;
      CFhkModul m;
      m.laenge = CellDouble(list, rec, 0);
      m.breite = CellDouble(list, rec, 1);
      m.kennlinie = CellInt(list, rec, 6);
      for (int i = 0; i < 4; ++i) m.c[i] = CellDouble(list, rec, 7 + i);
      // Length and width are in mm, the gross area in m².
      const double gross = m.laenge * m.breite / 1e6;
      // The active share is capped at 1, and a module without gross area gets 0 instead of a
      // division by zero. Example: 0.45/0.5 = 0.9, so flaeche is 0.45 m².
      m.aktivAnteil = gross > 0.0 ? std::fmin(1.0, CellDouble(list, rec, 3) / gross) : 0.0;
      m.wert17 = CellDouble(list, rec, 17);
      m.wert16 = CellDouble(list, rec, 16);
      m.flaeche = m.aktivAnteil * gross;
      ml.module[KeyText(rec).GetString()] = m;
    });
  });
}

namespace {

// Compares beginnings, so LUFTSCHICHT2 counts too. The result decides what is added to the
// insulation thickness.
bool isInsulation(const CString& n) {
  for (const wchar_t* p : {L"DAEMMUNG", L"VERLEGEPLATTE", L"TACKERPLATTE", L"NOPPENPLATTE", L"LUFTSCHICHT"})
    if (startsWith(n, p)) return true;
  return false;
}

// Compares whole names, unlike isInsulation. Only these layers supply temperature limits.
bool isLoadBearing(const CString& n) {
  for (const wchar_t* p :
       {L"ESTRICH", L"BETON", L"SYSTEMPLATTE", L"TROCKENPLATTE-KREIS", L"TROCKENPLATTE-RAUM", L"MODULPLATTE"})
    if (n == p) return true;
  return false;
}

}  // namespace

// The layer build-up of a surface heating system for the named pipe, case and variant: pipe, plates and
// lamellas, covering and insulation, resistances above and below, the temperature limits.
void BuildAufbau(CFhkSchichtenAufbau& a, const CFhkSchichtenSystem& s, const CString& rohrName, int fall,
                 int variante) {
  // Without this check front() and back() below would be undefined.
  if (s.rohre.empty()) throw std::invalid_argument("surface heating system without pipes");
  a.system = &s;
  a.bauteilTyp = s.bauteilTyp;
  a.systemTyp = s.systemTyp;
  a.korrBasis = s.korrBasis;
  a.korrExponent = s.korrExponent;
  a.systemWert = s.systemWert;
  // An unknown name ends up with the last pipe, an empty one with the first; of several equal
  // names the first wins.
  a.rohr = &s.rohre.back();
  if (rohrName.IsEmpty()) a.rohr = &s.rohre.front();
  for (const CFhkRohr& p : s.rohre)
    if (!rohrName.IsEmpty() && p.name == rohrName) {
      a.rohr = &p;
      break;
    }
  // With no pipe layer the pointer is null, and the loop below counts every layer as above.
  const CFhkSchicht* rohrLayer = s.rohrSchicht >= 0 && s.rohrSchicht < static_cast<int>(s.schichten.size())
                                     ? &s.schichten[s.rohrSchicht]
                                     : nullptr;
  if (rohrLayer) {
    const CString& n = rohrLayer->name;
    a.plattenArt = startsWith(n, L"SYSTEMPLATTE") || startsWith(n, L"TROCKENPLATTE-KREIS") ? 1
                   : startsWith(n, L"TROCKENPLATTE-RAUM")                                  ? 2
                   : startsWith(n, L"MODULPLATTE")                                         ? 3
                                                                                           : 0;
  }
  const CFhkSchicht* noppen = nullptr;
  for (const CFhkSchicht& l : s.schichten) {
    // Layers without a case always belong; others must match in case and variant. Code 101 keeps
    // screed, insulation G1 and slab out of five layers.
    if (!(l.daemmFall <= 0 || (l.daemmFall == fall && l.variante == variante))) continue;
    a.schichten.push_back(&l);
    if (l.name == L"LEITLAMELLE") {
      a.lamelleDicke = l.dicke;
      a.lamelleBreite = l.wert7;
      a.lamelleLambda = l.lambda;
    }
    if (startsWith(l.name, L"BODENBELAG") && l.lambda > 0.0) a.rBelag = l.dicke / l.lambda;
    // A later load-bearing layer overrides an earlier one, except when its wert4 is 0.
    if (isLoadBearing(l.name) && l.wert4 != 0.0) {
      a.tempMax = l.wert4;
      a.tempMin = l.wert5;
    }
    if (l.name == L"NOPPENPLATTE") noppen = &l;
  }

  const double dMm = a.rohr->aussenDurchmesser;
  const double dEff = std::fmax(a.rohr->aussenDurchmesser, a.rohr->mantelDurchmesser) / 1000.0;
  double rAbove = 0.0, rBelow = 0.0, sAbove = 0.0, sBelow = 0.0, insAbove = 0.0, insBelow = 0.0;
  bool below = false;
  for (const CFhkSchicht* l : a.schichten) {
    // The lamella stays in the layer list, but its data is used through the lamelle fields and not
    // as a resistance.
    if (l->name == L"LEITLAMELLE") continue;
    if (l == rohrLayer) {
      double lam = l->lambda;
      if (noppen && l->dicke > 0.0) {
        // Mixes the stud plate into the pipe layer by its share of the height. With 0.01 of 0.05
        // m, λ 1.2 and a plate value of 0.04: 1.2 · 0.8 + 0.2 · 0.04 = 0.968.
        const double f = noppen->wert4 / l->dicke;
        lam = l->lambda * (1.0 - f) + f * noppen->wert5;
      }
      double up = 0.0, down = 0.0;
      // Type 5 starts the upper part half a diameter above the pipe's top and counts the rest as
      // below: 0.06 − 0.016 − 0.008 = 0.036 above, 0.024 below.
      if (a.systemTyp == 5) {
        up = l->dicke - a.rohr->oben - dEff / 2.0;
        down = l->dicke - up;
      } else {
        up = l->dicke - a.rohr->oben;
        down = a.rohr->unten;
      }
      if (lam > 0.0) {
        rAbove += up / lam;
        // Averages over a strip 0.1 m wide: beside the pipe the full layer thickness counts,
        // across its width only the part beneath. For 0.061 m, pipe 16 mm at the bottom and λ 1.2:
        // 0.061 · 0.084/0.1/1.2 = 0.0427.
        rBelow += (l->dicke * (0.1 - dMm / 1000.0) + down * dMm / 1000.0) / 0.1 / lam;
      }
      sAbove += up;
      sBelow += down;
      below = true;
      continue;
    }
    const double r = l->lambda > 0.0 ? l->dicke / l->lambda : 0.0;
    if (!below) {
      rAbove += r;
      sAbove += l->dicke;
      if (isInsulation(l->name)) insAbove += l->dicke;
    } else {
      rBelow += r;
      sBelow += l->dicke;
      if (isInsulation(l->name)) insBelow += l->dicke;
    }
  }
  // For a type 5 ceiling the layers listed before the pipe count as the back side, so the sums
  // change places before they are stored.
  if (a.systemTyp == 5 && a.bauteilTyp == FHK_DECKE) {
    std::swap(sAbove, sBelow);
    std::swap(insAbove, insBelow);
    std::swap(rAbove, rBelow);
  }
  a.rOben = rAbove;
  a.dickeOben = sAbove;
  a.daemmDicke = insBelow;
  // The mean conductivity above the pipe, 0.045/0.0375 = 1.2, or 0 without resistance.
  a.lambdaOben = rAbove > 0.0 ? sAbove / rAbove : 0.0;

  const int b = a.bauteilTyp;
  // Index 0 is heating and 1 cooling, here and in rRueck. With type 5 the floor and ceiling values
  // differ because the heat flow turns round between the two modes.
  if (a.systemTyp != 5) {
    a.rOberflaeche[0] = rAbove + 0.089;
    a.rOberflaeche[1] = rAbove + 0.111;
  } else if (b == FHK_BODEN) {
    a.rOberflaeche[0] = rAbove + 1.0 / 10.8;
    a.rOberflaeche[1] = rAbove + 1.0 / 7.0;
  } else if (b == FHK_DECKE) {
    a.rOberflaeche[0] = rAbove + 1.0 / 6.0;
    a.rOberflaeche[1] = rAbove + 1.0 / 10.8;
  } else {
    a.rOberflaeche[0] = a.rOberflaeche[1] = rAbove + 0.125;
  }
  a.rRueck[0] = a.rRueck[1] = rBelow;
  // Only case 1 has its own surcharges for type 5; its cases 2 and 3 use the next branch. The rows
  // follow the component type, floor first: 1.1452 + 1/6 = 1.3119 for heating.
  if (a.systemTyp == 5 && fall == 1) {
    const double add[3][2] = {{1.0 / 6.0, 1.0 / 10.8}, {1.0 / 10.8, 1.0 / 7.0}, {0.125, 0.125}};
    if (b >= 0 && b <= 2)
      for (int m = 0; m < 2; ++m) a.rRueck[m] += add[b][m];
  } else if (fall >= 1 && fall <= 3) {
    const double add[3][2] = {{0.17, 0.10}, {0.10, 0.17}, {0.13, 0.13}};
    if (b >= 0 && b <= 2)
      for (int m = 0; m < 2; ++m) a.rRueck[m] += add[b][m];
  } else if (fall == 4) {
    a.rRueck[0] += 0.04;
    a.rRueck[1] += 0.04;
  }
}

}  // namespace vxtc

// The caller owns the result and frees it with sureDel.
CFhkSchichtenSystem* vxTemperCalcInterface::getFhkSchichtenSystem(enBauteilTyp bauteil, const CMatTable& table) {
  auto* s = new CFhkSchichtenSystem;
  vxtc::BuildSystem(*s, bauteil, table.GetHandle());
  return s;
}

// daemmCode is case · 100 + variant, so 102 means case 1, variant 2. The result only borrows the
// system.
CFhkSchichtenAufbau* vxTemperCalcInterface::getFhkSchichtenAufbau(const CFhkSchichtenSystem* system,
                                                                  const CString& rohrName, int daemmCode) {
  if (!system) throw std::invalid_argument("no surface heating system");
  auto* a = new CFhkSchichtenAufbau;
  try {
    vxtc::BuildAufbau(*a, *system, rohrName, daemmCode / 100, daemmCode % 100);
  } catch (...) {
    delete a;
    throw;
  }
  return a;
}

// Builds the system as well and ties it to the result. A key that cannot be resolved, a component
// outside 0 to 2 or a system without pipes gives null instead of an exception.
CFhkSchichtenAufbau* vxTemperCalcInterface::getFhkSchichtenAufbau(const CString& key) {
  CMatTable group;
  int bauteil = 0, code = 0;
  MATHANDLE sysRec = 0, rohrRec = 0;
  CString text;
  double w1 = 0.0, w2 = 0.0;
  if (!vxFhkMmdSysUtil::setFromFhkSystemKeyForVerlegeflaeche(key, group, bauteil, sysRec, rohrRec, code, text, w1, w2))
    return nullptr;
  MatCatalogueScope scope(group.GetHandle());
  const MATHANDLE table = vxtc::SubTable(group.GetHandle(), L"Systemsets." + vxtc::KeyText(sysRec));
  if (!table || bauteil < 0 || bauteil > 2) return nullptr;
  auto* s = new CFhkSchichtenSystem;
  vxtc::BuildSystem(*s, static_cast<enBauteilTyp>(bauteil), table);
  if (s->rohre.empty()) {
    delete s;
    return nullptr;
  }
  auto* a = new CFhkSchichtenAufbau;
  // Hands the system over, so that deleting the build-up frees both.
  a->eigenesSystem = s;
  vxtc::BuildAufbau(*a, *s, vxtc::KeyText(rohrRec), code / 100, code % 100);
  return a;
}

// Appends to both arrays without clearing them; matching indices need arrays of equal length at
// the start.
void vxTemperCalcInterface::getDaemmungsAuswahl(CStringArray& texte, CArray<int, int>& codes,
                                                const CFhkSchichtenSystem* system, const CString& rohrName) {
  if (!system || system->rohre.empty()) return;
  static const wchar_t* caseTexts[6] = {
      L"", L"gleichartige Nutzung", L"nicht gleichartige Nutzung", L"unbeheizte Räume", L"Außenluft", L"Erdreich"};
  std::set<int> seen;
  for (const CFhkSchicht& l : system->schichten) {
    if (l.daemmFall == 0) continue;
    const int code = l.daemmFall * 100 + l.variante;
    // Several layers can share a code, which is then listed once, at its first layer.
    if (!seen.insert(code).second) continue;
    CFhkSchichtenAufbau tmp;
    vxtc::BuildAufbau(tmp, *system, rohrName, l.daemmFall, l.variante);
    const CString caseText = l.daemmFall >= 1 && l.daemmFall <= 5 ? vxtc::Tr(caseTexts[l.daemmFall]) : CString();
    CString text;
    text.Format(vxtc::Tr(L"@Beschreibung Dämmvariante: Dämmfall, x cm Dicke, R-Werte @%s d=%.1fcm R=%.2f/%.2f"),
                caseText.GetString(), tmp.daemmDicke * 100.0, tmp.rRueck[0], tmp.rRueck[1]);
    texte.Add(text);
    codes.Add(code);
  }
}

// Takes the pointer by reference and clears it, so a repeated call does nothing.
void vxTemperCalcInterface::sureDel(CFhkSchichtenSystem*& system) {
  delete system;
  system = nullptr;
}

void vxTemperCalcInterface::sureDel(CFhkSchichtenAufbau*& aufbau) {
  delete aufbau;
  aufbau = nullptr;
}
