// The construction run of a wall through the installation-wall planning
// call, and the protocols of one wall and of all walls below an element.
#include <map>
#include <memory>

#include "HostBridge/HostBridgeInterface.h"
#include "RidarudIntern.h"
#include "corebase/VexaroVarsMgr.h"
#include "interface/IfIwand.h"

namespace {

// Frees the variant records of the call.
struct Variants {
  // The list holds raw pointers that getEinbauVariante hands out. The destructor deletes them on
  // whichever way the run ends, so a later return needs no clean-up of its own.
  CIfIwandEinbauvarianteList list;
  ~Variants() {
    while (!list.IsEmpty()) delete list.RemoveHead();
  }
};

// A variable that can't be read counts as true, as does any value other than 0.
bool ViewportDimensions() {
  int v = 1;
  return CVexaroVarsMgr::get(L"VIEWPORT_BEMASSEN", v, 1) ? v != 0 : true;
}

}  // namespace

// The run calls the planning through this pointer and not directly, so assigning another function
// of the same signature redirects later runs.
RidarudCreateFn ridarudCreate = &IfIwand::create;

// The wall's construction run: the project's settings and the wall's type and sizes handed to the
// installation-wall planning in a drawing of its own, its article lists and reports taken back.
bool CRidarudProElement::berechneKonstruktion() {
  // Error count, warning count and messages are cleared together before anything can fail, so they
  // describe this run alone.
  setFehler(0);
  m_warnungen = 0;
  htClearMessages(this, kRidarudModul);
  // Every run that fails keeps no material of an earlier one.
  const CIfIwandStListe none;
  setResults(none, none, none, 0);

  // The drawing is named after the wall number, wall 7 giving Ridarud_7. One left by an earlier
  // run is deleted first, because otherwise old and new geometry would share the name.
  CString dbName;
  dbName.Format(L"Ridarud_%i", GetNumber());
  HostBridgeInterface::deleteDb(dbName);
  HostBridgeInterface::setCurDb(dbName, true);

  // An element may have no project data; the default-constructed record then supplies the
  // settings, so d can be read without a null check.
  const CRidarudProjektDaten* pd = ridarud::projektDatenOf(this);
  const CRidarudProjektDaten defaults;
  const CRidarudProjektDaten& d = pd ? *pd : defaults;
  const int c = d.getBeplankung();
  CIfIwandSettings s;
  s.claddingThickness = c;
  s.maxBarLength = d.getMaxStablaenge();
  s.preAssembly = d.getVormontage();
  s.maxWallLength = d.getMaxNettoLaenge();
  s.maxWallWidth = d.getMaxNettoBreite();
  s.maxWallWeight = d.getMaxGewicht();
  s.boardType = m_verkleidungsplatteTyp;
  // The value goes over unchanged although the two names point opposite ways; artikelText also
  // takes 1 as the plain article text and other values as the long one.
  s.shortTexts = d.getStlLangtext();
  s.railOutput = d.getStlSchieneTyp();
  s.connectorOutput = d.getStlVerbinderTyp();
  s.boardOutput = d.getStlBeplankungsTyp();
  s.fillerOutput = d.getStlSpachtelTyp();
  // Fractions are cut off, not rounded: 2500.9 becomes 2500.
  s.roomHeight = static_cast<int32_t>(m_raumhoehe.getValue());
  s.floorBuildUp = static_cast<int32_t>(m_fussbodenaufbau.getValue());

  const int n = m_wandTyp;
  // A shape outside 0 to 9 ends the run without a message; the results are already empty by now.
  if (n < 0 || n > 9) return false;
  CIfIwand a;
  a.number = GetNumber();
  const double h1 = m_hoehe1.getValue(), h2 = m_hoehe2.getValue(), h3 = m_hoehe3.getValue();
  const double floor = m_fussbodenaufbau.getValue();
  // Translates the wall's shape into the planning's wall type. Shapes 0 to 5 become one wall of
  // the type with the same number, while 6 to 9 become two walls of type 0, whose second half is
  // built further down.
  switch (n) {
    case 1: a.type = 1, a.height1 = h1, a.height2 = h2, a.length1 = m_breite1.getValue(); break;
    case 2:
    case 3:
      // The planning takes the two outer heights first and the middle last, while the element
      // counts left, middle, right. Heights 1000, 2500 and 1200 thus become height1 1000, height2
      // 1200 and 2500 for both height3 and height4.
      a.type = n, a.height1 = h1, a.height2 = h3, a.height3 = a.height4 = h2;
      a.length1 = m_breite1.getValue(), a.length2 = m_breite2.getValue();
      if (n == 3) a.length3 = m_breite3.getValue();
      break;
    case 4:
    case 5:
      a.type = n, a.height1 = a.height2 = h1;
      a.length1 = getEffBreite1(), a.length2 = getEffBreite2(), a.length3 = getEffBreite3();
      break;
    // In shape 8 this wall stands on its partner, so its height is the rest above the partner plus
    // the cladding thickness: h1 2500, h2 1200 and c 25 give 1325.
    case 8: a.type = 0, a.height1 = a.height2 = h1 - (h2 - c), a.length1 = m_breite1.getValue(); break;
    default: a.type = 0, a.height1 = a.height2 = h1, a.length1 = m_breite1.getValue(); break;
  }
  // Corner shapes are checked before the planning is called; a non-empty text is the reason for
  // refusal and is counted as an error.
  if (n == 4 || n == 5) {
    const CString message = pruefeEckwand();
    if (!message.IsEmpty()) {
      htAddMessage(kRidarudModul, this, 2, message, nullptr, 0);
      setFehler(getFehler() + 1);
      return false;
    }
  }
  // Values outside 0 to 2 fall back to 0, which lageText also words as free-standing.
  a.mounting = (m_lage >= 0 && m_lage <= 2) ? m_lage : 0;
  a.depth = m_tiefe1.getValue();
  a.roomHigh1 = isHoehe1Raumhoch();
  a.roomHigh2 = isHoehe2Raumhoch();
  a.roomHigh3 = true;
  // The element's heights start at the finished floor, so the floor build-up is added to reach the
  // raw floor. Shape 8 is left out because its height is a difference of two heights, in which the
  // build-up cancels out.
  if (n != 8) {
    a.height1 += floor, a.height2 += floor, a.height3 += floor, a.height4 += floor;
  }
  a.fixedLeft = m_links;
  a.fixedRight = m_rechts;

  // Stays null for shapes 0 to 5. For the others it starts as a copy of the first wall, so type,
  // mounting and end fixings must be set in a before this point, and changes to a below don't
  // reach b.
  std::unique_ptr<CIfIwand> b;
  if (n >= 6 && n <= 9) {
    b = std::make_unique<CIfIwand>(a);
    b->length1 = m_breite2.getValue();
    // Two walls with a height and depth of their own; the first one keeps the values set above.
    if (n == 6 || n == 7) {
      b->height1 = b->height2 = h2 + floor;
      b->depth = m_tiefe2.getValue();
      b->roomHigh1 = isHoehe2Raumhoch();
    } else if (n == 8) {
      b->height1 = b->height2 = h2 + floor;
      // The upper and lower wall of shape 8 share the second depth, so the first depth already put
      // into a is overwritten.
      a.depth = b->depth = m_tiefe2.getValue();
      b->roomHigh1 = false;
      // Done after the copy on purpose: b keeps the wall's right-hand fixing while a loses it.
      a.fixedRight = 0;
      a.onPartnerAtStart = true;
    } else {
      // Mirror image of shape 8, with the second wall standing on the first: h1 1200, h2 2500 and
      // c 25 give 1325. The assignment replaces the copied height, and with it the floor build-up,
      // which a difference doesn't need.
      b->height1 = b->height2 = h2 - (h1 - c);
      a.depth = b->depth = m_tiefe1.getValue();
      b->roomHigh1 = isHoehe2Raumhoch();
      b->onPartnerAtEnd = true;
      b->fixedLeft = 0;
      b->fixedRight = m_rechts;
      a.roomHigh1 = false;
    }
  }

  Variants variants;
  for (CProElement* e = nextChild(this, kTypSaniElement, nullptr); e; e = nextChild(this, kTypSaniElement, e)) {
    auto* x = dynamic_cast<CSaniElemElex*>(getModuleData(e, kRidarudModul));
    if (!x) continue;
    // The lookup may find no variant for the block name; such an element is left out of the
    // construction without a message.
    CIfIwandEinbauvariante* v = IfIwand::getEinbauVariante(x->getBlockname(), x->getEinbauvariante());
    if (!v) continue;
    v->pin = e->GetNumber();
    // The planning numbers the faces of corner walls differently: shape 4 puts everything on face
    // 4, shape 5 turns side 0 into face 3 and other sides into face 2. The remaining shapes pass
    // the side through.
    v->face = n == 4 ? 4 : n == 5 ? (x->getSeite() == 0 ? 3 : 2) : x->getSeite();
    // Raised by the floor build-up to share the base of the wall heights above.
    v->height = x->getEinbauhoehe().getValue() + floor;
    v->position = x->getPosition().getValue();
    variants.list.AddTail(v);
  }

  CIfIwandReportList reports;
  CIfIwandStListe bauteile, rahmen, beplankung;
  double flaeche = 0;
  const bool built = ridarudCreate(reports, bauteile, rahmen, beplankung, flaeche, &s, &a, b.get(), variants.list,
                                   ViewportDimensions());
  // Material is stored on success alone, but the reports are worked through in both cases, since
  // they explain a failure.
  if (built) setResults(bauteile, rahmen, beplankung, flaeche);
  bool error = false;
  // Kind 2 counts as an error and kind 1 as a warning, each passing its user data on with the
  // message. Other kinds show nothing, so their user data is deleted here.
  while (!reports.IsEmpty()) {
    CIfIwandReport* r = reports.RemoveHead();
    auto* data = new CRidarudReportUserData(r);
    if (r->kind == 2) {
      htAddMessage(kRidarudModul, this, 2, r->text, data, r->wallNumber);
      setFehler(getFehler() + 1);
      error = true;
    } else if (r->kind == 1) {
      htAddMessage(kRidarudModul, this, 1, r->text, data, r->wallNumber);
      ++m_warnungen;
    } else {
      delete data;
    }
  }
  // A failure without an error report still gets one message, so that a failed planning call
  // leaves an error count above 0.
  if (!built && !error) {
    htAddMessage(kRidarudModul, this, 2, rdText(L"Konstruktion fehlgeschlagen"), nullptr, 0);
    setFehler(getFehler() + 1);
  }
  // Errors reported by a successful planning call don't change the result; callers have to look at
  // getFehler for them.
  return built;
}

// ---- protocols

namespace {

// Shared by both protocols, frame lines in the first and cladding lines in the second. Each
// protocol empties them before filling, so the contents last until the next call.
CStringArray g_liste1, g_liste2;

// The quantity is narrowed to single precision before printing, which shows in large values:
// 16777217 prints as 16777216.00.
CString Line(const CIfIwandStListeItem& item, double quantity) {
  CString line;
  line.Format(rdFormat(L"%s\t%.2f %s"), item.text.GetString(), static_cast<double>(static_cast<float>(quantity)),
              item.unit.GetString());
  return line;
}

CString LineOf(const CString& text, double total, const CString& unit) {
  CString line;
  line.Format(rdFormat(L"%s\t%.2f %s"), text.GetString(), static_cast<double>(static_cast<float>(total)),
              unit.GetString());
  return line;
}

struct Summe {
  CString text, unit;
  double total = 0;
};

// Merges items by their text, keeping the order of first appearance and the unit of the first
// item. Two per wall on three walls and 1.5 on a single one add up to 7.5.
void Add(std::vector<Summe>& lines, const CIfIwandStListeItem& item, int count) {
  for (Summe& s : lines)
    if (s.text == item.text) {
      s.total += item.quantity * count;
      return;
    }
  lines.push_back({item.text, item.unit, item.quantity * count});
}

}  // namespace

// Quantities are stored for one wall and multiplied by the number of pieces here. Without a wall
// the lists are emptied and nothing is shown.
void zeigeWandProtokoll(CRidarudProElement* wall) {
  g_liste1.RemoveAll();
  g_liste2.RemoveAll();
  if (!wall) return;
  const int n = wall->getAnzahl();
  // Material of a wall awaiting recalculation may be out of date, so the notice replaces the lists
  // altogether.
  if (wall->isMarkedForRecalc()) {
    g_liste1.Add(
        rdText(L"@Teilsatz von: Die Installationswandkonstruktion muss neu berechnet werden@Die "
               L"Installationswandkonstruktion"));
    g_liste1.Add(
        rdText(L"@Teilsatz von: Die Installationswandkonstruktion muss neu berechnet werden@muss neu "
               L"berechnet werden."));
    htShowProtocol(g_liste1, g_liste2);
    return;
  }
  // Both lists get two lines, blank ones on the cladding side, so the material starts at the same
  // row in each.
  if (wall->getFehler() > 0 || wall->getWarnungen() > 0) {
    g_liste1.Add(rdText(L"Das Protokoll enthält Warungen/Fehler!"));
    g_liste1.Add(L"");
    g_liste2.Add(L"");
    g_liste2.Add(L"");
  }
  for (INT_PTR i = 0; i < wall->getRahmenmaterial().GetSize(); ++i)
    g_liste1.Add(Line(wall->getRahmenmaterial()[i], static_cast<float>(wall->getRahmenmaterial()[i].quantity) * n));
  for (INT_PTR i = 0; i < wall->getBeplankungsmaterial().GetSize(); ++i)
    g_liste2.Add(
        Line(wall->getBeplankungsmaterial()[i], static_cast<float>(wall->getBeplankungsmaterial()[i].quantity) * n));
  htShowProtocol(g_liste1, g_liste2);
}

void zeigeSummenProtokoll(CProElement* element) {
  g_liste1.RemoveAll();
  g_liste2.RemoveAll();
  std::vector<CRidarudProElement*> walls;
  for (CProElement* e = nextElement(element, kTypVorwand, nullptr); e; e = nextElement(element, kTypVorwand, e))
    if (auto* w = dynamic_cast<CRidarudProElement*>(e)) walls.push_back(w);
  // One outdated wall is enough to withhold the totals of all, because a sum mixing old and new
  // material would look valid.
  for (CRidarudProElement* w : walls)
    if (w->isMarkedForRecalc()) {
      g_liste1.Add(
          rdText(L"@Teilsatz von: Mindestens eine Installationswandkonstruktion muss neu berechnet "
                 L"werden@Mindestens eine Installationswandkonstruktion"));
      g_liste1.Add(
          rdText(L"@Teilsatz von: Mindestens eine Installationswandkonstruktion muss neu berechnet "
                 L"werden@muss neu berechnet werden."));
      htShowProtocol(g_liste1, g_liste2);
      return;
    }
  bool messages = false;
  for (CRidarudProElement* w : walls) messages = messages || w->getFehler() >= 1 || w->getWarnungen() >= 1;
  if (messages) {
    g_liste1.Add(rdText(L"Das Protokoll enthält Fehlerhinweise!"));
    g_liste1.Add(L"");
    g_liste2.Add(L"");
    g_liste2.Add(L"");
  }
  // Frame and cladding are summed apart over all walls before the first line is written; a text
  // found in both gets a line in each list.
  std::vector<Summe> frame, cladding;
  for (CRidarudProElement* w : walls) {
    for (INT_PTR i = 0; i < w->getRahmenmaterial().GetSize(); ++i)
      Add(frame, w->getRahmenmaterial()[i], w->getAnzahl());
    for (INT_PTR i = 0; i < w->getBeplankungsmaterial().GetSize(); ++i)
      Add(cladding, w->getBeplankungsmaterial()[i], w->getAnzahl());
  }
  for (const Summe& s : frame) g_liste1.Add(LineOf(s.text, s.total, s.unit));
  for (const Summe& s : cladding) g_liste2.Add(LineOf(s.text, s.total, s.unit));
  htShowProtocol(g_liste1, g_liste2);
}
