// Counting the drawing's inserts of the call's walls into bill lines.
#include "interface/BillOfMaterials.h"

#include <cmath>
#include <set>

#include "arx/dbents.h"
#include "cadcommon/Entities.h"
#include "cadcommon/Resbuf.h"
#include "construction/CladdingFaces.h"
#include "construction/IwKonstruktion.h"
#include "coreext/CatalogManager.h"
#include "model/Instwand.h"
#include "shell/BathShell.h"

namespace {

// The values index both items and kArticles, so a new item needs its article number at the same
// position. Board and BoardArea have empty entries there because their number depends on edition
// and board type and is filled in by fillBillOfMaterials.
enum Item {
  Rail5m,
  RailLength,
  Connector,
  Parallel,
  P10,
  P5,
  P3,
  P1,
  Joint,
  Angle,
  FixingSet,
  Board,
  BoardArea,
  Filler5,
  FillerKg,
  Screw,
  ItemCount
};

// Article numbers of the wall system's fixed items.
const wchar_t* const kArticles[ItemCount] = {L"560001", L"560001 ", L"560010",  L"560011", L"560020", L"560021",
                                             L"560022", L"560023",  L"560030",  L"560040", L"560050", L"",
                                             L"",       L"560060",  L"560060 ", L"560070"};
// First index 0 is the Harnek edition and 1 the other one; the second index is 1 when the board
// type setting is not zero.
const wchar_t* const kBoardArticles[2][2] = {{L"560101", L"560102"}, {L"560111", L"560112"}};

struct Fixed {
  double q = 0;
  CString unit, article, text;
};

// Compares without regard to case; a name shorter than the prefix does not match.
bool startsWith(const CString& name, const wchar_t* prefix) {
  const int n = static_cast<int>(wcslen(prefix));
  return name.GetLength() >= n && name.Left(n).CompareNoCase(prefix) == 0;
}

// Gives an empty text for a null construction or one without a wall. The caller leaves empty
// handles out of its set, so an insert without a wall handle cannot match by accident.
CString wallHandle(CIwKonstruktion* k) {
  CInstwand* w = k ? k->getWall() : nullptr;
  return w ? getHandleText(w->m_xdata) : CString();
}

}  // namespace

// Takes the largest package first, by connector counts of 70, 40, 27 and 10, and a negative count
// is treated as 0. With 118 connectors, 70 and 40 go into one p10 and one p5, and 8 are left.
// Output 1 returns those 8 as single, while output 2 turns them into one p1.
CIwConnectorPackages packConnectors(int n, int output) {
  CIwConnectorPackages p;
  if (n < 0) n = 0;
  while (n >= 70) ++p.p10, n -= 70;
  while (n >= 40) ++p.p5, n -= 40;
  while (n >= 27) ++p.p3, n -= 27;
  while (n >= 10) ++p.p1, n -= 10;
  // At most 9 connectors are left at this point, so one more of the smallest package covers them.
  if (output == 2 && n > 0) ++p.p1, n = 0;
  p.single = n;
  return p;
}

// The article lists of one or two constructions: rails, connectors, profiles, angles and cladding with
// their texts and units as the settings ask; the inserted modules of this call's walls counted.
bool fillBillOfMaterials(CIfIwandStListe& articleItems, CIfIwandStListe& frameItems, CIfIwandStListe& claddingItems,
                         double& claddingArea, CIwKonstruktion* k1, CIwKonstruktion* k2, CIwBillDetails* details,
                         const std::vector<CString>* wallHandles) {
  VEXAROVARS* vars = bathVars();
  const bool harnek = isHarnekEdition();
  const bool longText = vars->getInt(L"STL_LANGTEXT", 2, 0) != 0;
  // Rail output 0 sums metres, 1 sums fractions of a 5 m bar and 2 cuts the pieces from whole
  // bars. With another value no rail line appears.
  const int railOut = vars->getInt(L"STL_AUSGABE_SCHIENE_TYP", 2, 2);
  const int connOut = vars->getInt(L"STL_AUSGABE_VERBINDER_TYP", 2, 2);
  const int boardOut = vars->getInt(L"STL_AUSGABE_BEPLANKUNGS_TYP", 2, 1);
  const int fillerOut = vars->getInt(L"STL_AUSGABE_SPACHTEL_TYP", 2, 1);
  const int boardType = vars->getInt(L"IW_VERKLEIDUNGSPLATTE_TYP", 2, 0);

  // The rows are prepared in full whatever the settings ask; those whose quantity stays 0 are
  // dropped when the lists are filled at the end.
  Fixed items[ItemCount];
  // The text h is used for the Harnek edition and q otherwise. The unit "Stck" is kept as it is,
  // other units are translated.
  auto set = [&](Item i, const wchar_t* unit, const wchar_t* h, const wchar_t* q) {
    items[i].unit = (wcscmp(unit, L"Stck") == 0) ? CString(unit) : bathTranslate(unit);
    items[i].article = kArticles[i];
    items[i].text = bathTranslate(harnek ? h : q);
  };
  set(Rail5m, L"Stck", L"Montageschiene 5 m", L"Quillon Schiene 5m");
  set(RailLength, L"m", L"Montageschiene 5 m", L"Quillon Schiene 5m");
  set(Connector, L"Stck", L"Schienenverbinder", L"Quillon Verbinder");
  set(Parallel, L"Stck", L"Parallelverbinder", L"Quillon Parallelverbinder");
  set(P10, L"Stck", L"Komplettpaket für 10 m²", L"Quillon Komplett-Paket für 10 qm");
  set(P5, L"Stck", L"Komplettpaket für 5 m²", L"Quillon Komplett-Paket für 5 qm");
  set(P3, L"Stck", L"Komplettpaket für 3 m²", L"Quillon Komplett-Paket für 3 qm");
  set(P1, L"Stck", L"Komplettpaket für 1 m²", L"Quillon Komplett-Paket für 1 qm");
  set(Joint, L"Stck", L"Montagegelenk", L"Quillon Gelenk");
  set(Angle, L"Stck", L"Montagewinkel", L"Quillon Wandwinkel");
  set(FixingSet, L"Stck", L"Montageset", L"Quillon-Befestigungsset");
  {
    const wchar_t* text = harnek
                              ? (boardType ? L"@Gipskarton-Verkleidung@GKV-Platte (für hochnässebeanspruchte Bereiche)"
                                           : L"@Gipskarton-Verkleidung@GKV-Platte")
                              : (boardType ? L"Aqua-KS-Verkleidung" : L"GKFI-Verkleidung");
    // These sizes must agree with the board areas used for board output 2 below.
    const CString boardText = bathTranslate(text) + CString(harnek ? L" 1300x600" : L" 1500x1000");
    items[Board].unit = L"Stck";
    items[Board].article = kBoardArticles[harnek ? 0 : 1][boardType ? 1 : 0];
    items[Board].text = boardText;
    items[BoardArea].unit = bathTranslate(L"m²");
    // The trailing blank makes the article of the area line differ from that of the piece line, as
    // in kArticles for rails by length and filler by weight.
    items[BoardArea].article = items[Board].article + L" ";
    items[BoardArea].text = boardText;
  }
  set(Filler5, L"Stck", L"Spachtelmasse - 5 kg", L"Spachtelmasse - 5 kg");
  set(FillerKg, L"kg", L"Spachtelmasse", L"Spachtelmasse");
  set(Screw, L"Stck", L"Schnellbauschraube", L"Schnellbauschraube");

  // Only the inserts of this call's walls count.
  std::set<CString> handles;
  for (CIwKonstruktion* k : {k1, k2}) {
    const CString h = wallHandle(k);
    if (!h.IsEmpty()) handles.insert(h);
  }
  if (wallHandles)
    for (const CString& h : *wallHandles)
      if (!h.IsEmpty()) handles.insert(h);

  // The -4 entries bracket an either-or condition: block inserts or polylines. The polylines drop
  // out in the loop, where opening them as a block reference fails.
  RESBUFCLASS filter;
  filter.Add(-4, L"<OR");
  filter.Add(0, L"INSERT");
  filter.Add(0, L"POLYLINE");
  filter.Add(-4, L"OR>");
  AcDbObjectIdArray ids;
  // Leaves before any output is written, so claddingArea and details also keep the caller's
  // values.
  if (selectModelSpace(L"_X", nullptr, nullptr, filter.Head(), ids) != RTNORM) return false;

  std::vector<tStabStueck> barPieces;
  int connectors = 0;
  for (size_t i = 0; i < ids.size(); ++i) {
    AcDbBlockReference* ref = nullptr;
    if (acdbOpenObject(ref, ids[i], AcDb::kForRead) != Acad::eOk) continue;
    RESBUFCLASS wall, product;
    if (resbuf* rb = ref->xData(kWallObjectApp)) wall.AddChain(rb);
    if (resbuf* rb = ref->xData(L"VEXARO_PRODUCT")) product.AddChain(rb);
    // The scale is read while the reference is open; it is closed before the block name and the
    // catalogue are looked up.
    const AcGeScale3d scale = ref->scaleFactors();
    ref->close();
    if (!handles.count(getHandleText(wall))) continue;
    const CString block = getBlockname(ids[i]);
    vxCatalogProduct* found = nullptr;
    if (product.Head()) {
      // Slots follow the position in the chain, so an entry that is not a string leaves its slot
      // empty instead of shifting the later ones. Slot 0 holds the application name; slots 2 and 3
      // together are the key for the catalogue.
      CString values[4];
      int n = 0;
      for (resbuf* rb = product.Head(); rb && n < 4; rb = rb->rbnext, ++n)
        if ((rb->restype == 1000 || rb->restype == 1001) && rb->resval.rstring) values[n] = rb->resval.rstring;
      if (!values[2].IsEmpty() && !values[3].IsEmpty())
        found = vxCatalogManager::getInstance()->findProduct(values[2], values[3]);
    }
    // The block name is tested before the catalogue product, so a rail, connector or angle that
    // also carries product data is billed as frame material and not as an article.
    if (block.CompareNoCase(L"Profil") == 0 || block.CompareNoCase(L"_Profil") == 0) {
      // The x scale of a rail insert is its length in millimetres: 2500 adds 2.5 m with output 0
      // or half a bar with output 1.
      const double len = scale.sx;
      if (railOut == 0) items[RailLength].q += len / 1000;
      if (railOut == 1) items[Rail5m].q += len / 5000;
      // The cutter works on whole millimetres, so the fraction is dropped. Pieces under 1 mm and
      // non-finite lengths are left out.
      if (railOut == 2 && std::isfinite(len) && len >= 1) barPieces.push_back({static_cast<int32_t>(len), L""});
    } else if (startsWith(block, L"Parallelverbinder")) {
      items[Parallel].q += 1;
    } else if (startsWith(block, L"Verbinder") || startsWith(block, L"_Verbinder")) {
      ++connectors;
    } else if (startsWith(block, L"QuilVerbi") || startsWith(block, L"_QuilVerbi")) {
      // One such insert stands for a joint and two connectors, so it counts in both.
      connectors += 2;
      items[Joint].q += 1;
    } else if (startsWith(block, L"Winkel") || startsWith(block, L"_Winkel")) {
      items[Angle].q += 1;
    } else if (found) {
      const CString article = found->getArticleNumber();
      bool added = false;
      // Equal article numbers share a line. The list is not cleared here, so lines the caller
      // already had in it are counted up too.
      for (INT_PTR j = 0; j < articleItems.GetSize() && !added; ++j)
        if (articleItems[j].articleNumber == article) {
          articleItems[j].quantity += 1;
          added = true;
        }
      if (!added) {
        const CString text = longText ? found->getLtext() : found->getKtext();
        articleItems.Add(CIfIwandStListeItem(1, L"Stck", article, text));
      }
    }
  }

  // The cutting results are needed here even if the caller does not want them. They are cleared
  // first so that a reused record does not add old pieces to the area.
  CIwBillDetails local;
  CIwBillDetails& d = details ? *details : local;
  d.pieces.clear();
  d.boards.clear();
  d.bars.clear();
  collectCladdingFaces(k1, d.pieces, d.boards);
  if (k2) collectCladdingFaces(k2, d.pieces, d.boards);
  double area = 0;
  for (const tFlaechenStueck& p : d.pieces) area += p.getArea();
  // From square millimetres to square metres: 3,000,000 becomes 3.
  const double A = area / 1e6;
  claddingArea = A;

  if (boardOut == 0) items[BoardArea].q = A;
  // The quantity is area divided by board size and is not rounded: 3.9 m² gives 5 Harnek boards of
  // 0.78 m², and 2 m² gives 1.33 boards of 1.5 m².
  if (boardOut == 2) items[Board].q = harnek ? A / (1300 * 600 * 1e-6) : A / (1000 * 1500 * 1e-6);
  if (boardOut == 1) items[Board].q = static_cast<double>(d.boards.size());

  if (railOut == 2 && !barPieces.empty()) {
    CStabVerschnitt cutter;
    // If the cutting fails, the quantity stays 0 and the bill has no rail line.
    if (cutter.cutBars(barPieces, d.bars)) items[Rail5m].q = static_cast<double>(d.bars.size());
  }

  // Screws and fixing sets are billed with loose connectors alone, and just when there are any.
  // For 3.3 m² that is 32 per m², rounded up to 106 screws, and one set per 2 m², rounded up to 2.
  if (connOut == 0) {
    items[Connector].q = connectors;
    if (connectors > 0) {
      items[Screw].q = std::ceil(A * 32);
      items[FixingSet].q = std::ceil(A * 0.5);
    }
  } else if (connOut == 1 || connOut == 2) {
    const CIwConnectorPackages p = packConnectors(connectors, connOut);
    items[P10].q = p.p10;
    items[P5].q = p.p5;
    items[P3].q = p.p3;
    items[P1].q = p.p1;
    items[Connector].q = p.single;
  } else if (connOut == 3) {
    // The quantity is a fraction of the 70-connector package: 105 connectors give 1.5.
    items[P10].q = connectors / 70.0;
  } else {
    items[Connector].q = connectors;
  }

  // Filler is taken as 0.3 kg per m²: 10 m² need 3 kg, billed as 0.6 of a 5 kg pack or as 3 kg.
  const double F = A * 0.3;
  if (fillerOut != 0)
    items[Filler5].q = F / 5;
  else
    items[FillerKg].q = F;

  auto put = [&](CIfIwandStListe& list, Item i) {
    if (items[i].q > 0) list.Add(CIfIwandStListeItem(items[i].q, items[i].unit, items[i].article, items[i].text));
  };
  // The sequence in these two loops is the sequence of lines on the bill, independent of the enum.
  // The lists are appended to, not cleared.
  for (Item i : {Rail5m, RailLength, Connector, Parallel, P10, P5, P3, P1, Joint, Angle}) put(frameItems, i);
  for (Item i : {Board, BoardArea, Filler5, FillerKg, Screw}) put(claddingItems, i);
  put(frameItems, FixingSet);
  return true;
}
