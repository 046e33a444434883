// The material lists and tender texts of the walls for the bills of material.
#include <cmath>
#include <vector>

#include "RidarudIntern.h"
#include "catalogue/IwProduct.h"
#include <afxwin.h>
#include "coreext/CatalogManager.h"
#include "matdb/matdb.h"

namespace ridarud {

// The number pattern is used with a bare %d or %i alone, because rdConversions also returns width
// and flags. "W-%d" and number 7 give "W-7", while "%03d" yields "03d" and falls back to "IW07".
// No element gives an empty text.
CString nummerText(const CProElement* element) {
  CString text;
  if (!element) return text;
  const CProModuleState* state = element->moduleStateIfAny();
  const CString pattern = state ? state->numberPattern : CString();
  // Only a pattern with one whole-number conversion is used.
  if (rdConversions(pattern) == L"i" || rdConversions(pattern) == L"d")
    text.Format(pattern, element->GetNumber());
  else
    text.Format(L"IW%02d", element->GetNumber());
  return text;
}

// Returns 0 for an empty number and for a failed search alike; callers treat 0 as an unknown
// article.
MATHANDLE findeArtikel(const CString& artikel) {
  MATHANDLE h = 0;
  if (artikel.IsEmpty() || matdbFindArticle(artikel, h) != MATDB_OK) return 0;
  return h;
}

// Setting 1 picks the plain article text, other values the long one. A failed read empties the
// text, so no partial result gets into a list.
CString artikelText(MATHANDLE article, int stlLangtext) {
  CString text;
  if (!article) return text;
  const int rc = stlLangtext == 1 ? matdbGetArticleText(article, text) : matdbGetArticleLongText(article, text);
  if (rc != MATDB_OK) text.Empty();
  return text;
}

CString artikelNummer(MATHANDLE article) { return htArticleNumber(article); }

// Has to run before findeArtikel is used on the product data, as exportMaterialList does. A
// missing catalogue or file ends it quietly.
void oeffneProduktdaten() {
  vxCatalogManager* manager = vxCatalogManager::getInstance();
  vxCatalogInfo* info = manager ? manager->findCatalogInfo(ridarudKatalogKey()) : nullptr;
  if (!info) return;
  const CString file = manager->ensureMMDLoaded(info, L"PRD_3D");
  if (!file.IsEmpty()) matdbOpenFile(file);
}

// Materials and areas are results of the construction run, so callers use this before reading
// them. The wall is merely the trigger: the call to calcPending doesn't name it. A null wall is
// accepted.
void rechneWennNoetig(CRidarudProElement* wall) {
  if (wall && wall->isMarkedForRecalc()) htGlobalData.calcPending(false);
}

// The product name is swapped after translation, so translated texts carrying the name are covered
// too.
CString linienText(const wchar_t* text) {
  CString s = rdText(text);
  if (isSolvaneLine) s.Replace(L"Quillon", L"Solvane");
  return s;
}

namespace {

const wchar_t kKopf[] =
    L"Harnek Quillon Installationswand\ninkl. Verkleidung und Verspachtelung\nMontage unter Beachtung der "
    L"Harnek\nQuillon-Montageanleitung";

CString endeText(int kind) { return rdText(kind == 1 ? L"befestigt" : L"frei"); }

// Values other than 1 and 2 read as free-standing, in line with the construction run, which turns
// values out of range into 0.
CString lageText(int lage) {
  if (lage == 1) return rdText(L"vor einer Massivwand");
  if (lage == 2) return rdText(L"vor einer Leichtbauwand");
  return rdText(L"freistehend/Trennwand");
}

// Shape 0's lines up to the cladding, then the measure lines of shapes 6 and 7.
const wchar_t kForm67[] =
    L"%s\n\n%s Installationswand %s\n%s\nLinke Seite %s\nRechte Seite %s\nBeplankung: %s\n\n"
    L"Bodenaufbau:      %6.0f mm\nHöhe 1 über OKFF: %6.0f mm\nHöhe 2 über OKFF: %6.0f mm\n"
    L"Breite 1:         %6.0f mm\nBreite 2:         %6.0f mm\nTiefe 1:          %6.0f mm\n"
    L"Tiefe 2:          %6.0f mm\n%s";

}  // namespace

// Builds the text of one wall from a format per shape. The arguments go through a variable
// argument list that nobody checks, so a changed format needs its argument line changed with it,
// in the same order and with the same types.
CString wandBeschreibung(CRidarudProElement& w) {
  const CString kopf = linienText(kKopf);
  const CString nr = nummerText(&w);
  const CString lage = lageText(w.getLage());
  const CString links = endeText(w.getLinks()), rechts = endeText(w.getRechts());
  const CString platte = getVerkleidungsplatteName(w.getVerkleidungsplatteTyp());
  // The line announcing the modules is added just when there are parts to follow; it brings its
  // own leading line break.
  const bool hatModule = w.getBauteile().GetSize() > 0;
  const CString module = hatModule ? linienText(L"\neinschl. nachfolgender Quillon-Module") : CString();
  const double fb = w.getFussbodenaufbau().getValue(), h1 = w.getHoehe1().getValue(), h2 = w.getHoehe2().getValue(),
               h3 = w.getHoehe3().getValue(), b1 = w.getBreite1().getValue(), b2 = w.getBreite2().getValue(),
               b3 = w.getBreite3().getValue(), t1 = w.getTiefe1().getValue(), t2 = w.getTiefe2().getValue();
  // These pointers look into the strings above, which must stay alive and unchanged until Format
  // has run.
  const wchar_t *k = kopf, *n = nr, *la = lage, *li = links, *re = rechts, *pl = platte, *mo = module;
  CString out;
  // The measures use %6.0f, which rounds to whole millimetres and pads to six places, keeping the
  // column straight: 2500.4 prints as two blanks and 2500.
  switch (w.getWandTyp()) {
    case 0:
      out.Format(rdFormat(L"%s\n\n%s Installationswand %s\n%s\nLinke Seite %s\nRechte Seite %s\nBeplankung: "
                          L"%s\n\nBodenaufbau:    %6.0f mm\nHöhe über OKFF: %6.0f mm\nBreite:         %6.0f "
                          L"mm\nTiefe:          %6.0f mm\n%s"),
                 k, n, w.getWandTypName().GetString(), la, li, re, pl, fb, h1, b1, t1, mo);
      break;
    case 1:
      out.Format(rdFormat(L"%s\n\n%s Installationswand mit Dachschräge\n%s\nLinke Seite %s\nRechte Seite "
                          L"%s\nBeplankung: %s\n\nBodenaufbau:      %6.0f mm\nHöhe 1 über OKFF: %6.0f mm\nHöhe 2 "
                          L"über OKFF: %6.0f mm\nBreite:           %6.0f mm\nTiefe:            %6.0f mm\n%s"),
                 k, n, la, li, re, pl, fb, h1, h2, b1, t1, mo);
      break;
    case 2:
      // The legend's order of left, middle and right matches the construction run, which hands
      // height 2 over as the middle height.
      out.Format(rdFormat(L"%s\n\n%sInstallationswand im Giebel Typ1\n%s\nLinke Seite %s\nRechte Seite "
                          L"%s\nBeplankung: %s\n\nBodenaufbau:      %6.0f mm\nHöhe 1 über OKFF: %6.0f mm\nHöhe 2 "
                          L"über OKFF: %6.0f mm\nHöhe 3 über OKFF: %6.0f mm\nBreite 1:         %6.0f mm\nBreite "
                          L"2:         %6.0f mm\nTiefe:            %6.0f mm\n\nHöhe:   1=links 2=mitte "
                          L"3=rechts\nBreite: 1=links->Giebel 2= Giebel->rechts\n%s"),
                 k, n, la, li, re, pl, fb, h1, h2, h3, b1, b2, t1, mo);
      break;
    case 3:
      out.Format(rdFormat(L"%s\n\n%s Installationswand im Giebel Typ2\n%s\nLinke Seite %s\nRechte Seite "
                          L"%s\nBeplankung: %s\n\nBodenaufbau:      %6.0f mm\nHöhe 1 über OKFF: %6.0f mm\nHöhe 2 "
                          L"über OKFF: %6.0f mm\nHöhe 3 über OKFF: %6.0f mm\nBreite 1:         %6.0f mm\nBreite "
                          L"2:         %6.0f mm\nBreite 3:         %6.0f mm\nTiefe:            %6.0f mm\n\nHöhe:  "
                          L" 1=links 2=Mitte 3=rechts\nBreite: 1=links->Giebel Anfang\n        2=Giebel "
                          L"Anfang->Giebel Ende\n        3=Giebel Ende->rechts\n%s"),
                 k, n, la, li, re, pl, fb, h1, h2, h3, b1, b2, b3, t1, mo);
      break;
    case 4:
    case 5:
      // Both corner formats share one argument line, so they must keep the same conversions. The
      // widths are the effective ones that the construction run also uses, and the end fixings are
      // left out.
      out.Format(rdFormat(w.getWandTyp() == 4
                              ? L"%s\n\n%s Ridarud im Eck\n%s\nBeplankung: %s\n\nBodenaufbau:    %6.0f mm\nHöhe "
                                L"über OKFF: %6.0f mm\nBreite 1:       %6.0f mm\nBreite 2:       %6.0f mm\nBreite "
                                L"3:       %6.0f mm\n\nBreite: 1=Front 2=linke Wandbefestigung\n        3=rechte "
                                L"Wandbefestigung\n%s"
                              : L"%s\n\n%s Ridarud über Eck\n%s\nBeplankung: %s\n\nBodenaufbau:    %6.0f mm\nHöhe "
                                L"über OKFF: %6.0f mm\nBreite 1:       %6.0f mm\nBreite 2:       %6.0f mm\nBreite "
                                L"3:       %6.0f mm\n\nBreite: 1=Front 2=linke Wandbefestigung\n        3=rechte "
                                L"Wandbefestigung\n%s"),
                 k, n, la, pl, fb, h1, w.getEffBreite1(), w.getEffBreite2(), w.getEffBreite3(), mo);
      break;
    default:
      // Shapes 6 to 9: two heights, two widths, two depths.
      out.Format(rdFormat(kForm67), k, n, w.getWandTypName().GetString(), la, li, re, pl, fb, h1, h2, b1, b2, t1, t2,
                 mo);
      break;
  }
  return out;
}

}  // namespace ridarud

using namespace ridarud;

namespace {

// The Sub values add 0x40000 to their base. They mark rows that belong to a wall position written
// just before them.
constexpr unsigned kFlagTender = 0x1000000, kFlagTenderSub = 0x1040000;
constexpr unsigned kFlagListe = 0x1000080, kFlagListeSub = 0x1040080;

// Keeps the order of nextElement, on which the grouping in formQm depends.
std::vector<CRidarudProElement*> waende(const CProElement* project) {
  std::vector<CRidarudProElement*> out;
  for (CProElement* e = nextElement(project, kTypVorwand, nullptr); e; e = nextElement(project, kTypVorwand, e))
    if (auto* w = dynamic_cast<CRidarudProElement*>(e)) out.push_back(w);
  return out;
}

// The names above the element joined with ", " in front of the text.
CString ortText(const CProElement* element, CString text) {
  const CString unbenannt = rdText(L"Unbenannt");
  // Walks upwards and puts each name in front: wall text "W" in "Bad" in "EG" becomes "EG, Bad,
  // W". The topmost element has no parent and ends the loop, so its name is not included.
  for (const CProElement* p = element->GetParent(); p && p->GetParent(); p = p->GetParent()) {
    const CString& name = p->GetName();
    // Elements without a name, or still carrying the translated default name, would add nothing to
    // the place and are passed over.
    if (name.IsEmpty() || name == unbenannt) continue;
    text = text.IsEmpty() ? name : name + L", " + text;
  }
  return text;
}

CString gewerk() { return isSolvaneLine ? L"Harnek Solvane" : L"Harnek Quillon"; }

// Writes the walls in one of several forms, controlled by two fixed options. Each form first opens
// a title through BeginLosGewTitel and then adds its rows, so the rows depend on the title call
// coming first.
struct Export {
  bool fuerExport;
  int langtext;

  // A known article: by handle when exporting, else with its text.
  void artikelZeile(double menge, MATHANDLE h, const CString& nr, unsigned flags) const {
    if (fuerExport)
      CStListeManager::AddByHdl(menge, L"", h, nullptr, flags);
    else
      CStListeManager::AddByStrOld(menge, rdText(L"Stck"), nr, artikelText(h, langtext), flags);
  }

  // Writes the additional articles of a wall, with the quantity times count. Entries without an
  // article handle are skipped, and just the lowest bit of an entry's own flags is merged into the
  // row's flags.
  void zusatz(CRidarudProElement& w, double count, unsigned flags) const {
    POSITION pos = w.getZusatzmaterial().GetHeadPosition();
    while (pos) {
      const CArtikelSetItem* item = w.getZusatzmaterial().GetNext(pos);
      if (!item || !item->m_hArtikel) continue;
      CStListeManager::AddByHdl(static_cast<double>(item->m_fMenge) * count, L"", item->m_hArtikel, nullptr,
                                flags | (static_cast<unsigned>(item->m_nFlags) & 0x1u));
    }
  }

  // The returned pointers are borrowed from the child elements and are valid while those exist.
  static std::vector<CSaniElemElex*> elemente(CRidarudProElement& w) {
    std::vector<CSaniElemElex*> out;
    for (CProElement* e = nextChild(&w, kTypSaniElement, nullptr); e; e = nextChild(&w, kTypSaniElement, e))
      if (auto* x = dynamic_cast<CSaniElemElex*>(getModuleData(e, kRidarudModul))) out.push_back(x);
    return out;
  }

  // Writes one position per wall with its description, then the parts. Unknown articles are left
  // out here, unlike in listenZeilen.
  void form6(CRidarudProElement& w) const {
    const int n = w.getAnzahl();
    // On export the parts are rows below the position, whose own quantity carries the number of
    // walls, so they are given per wall. Three walls with two parts each give 2 on export and 6
    // otherwise.
    const double count = fuerExport ? 1 : n;
    const unsigned sub = fuerExport ? kFlagTenderSub : kFlagTender;
    // Exported titles name just the place; otherwise the wall's number and name are put behind it.
    CString titel = fuerExport ? CString() : nummerText(&w) + L" " + w.GetName();
    CStListeManager::BeginLosGewTitel(L"", gewerk(), ortText(&w, titel));
    CStListeManager::AddByStrOld(n, L"Stck.", L" ", wandBeschreibung(w), kFlagTender);
    const CIfIwandStListe& teile = w.getBauteile();
    for (INT_PTR i = 0; i < teile.GetSize(); ++i) {
      // The article number is reduced to its base before the search, and the base is also what
      // gets printed.
      const CString nr = CIwProduct::articleBase(teile[i].articleNumber);
      if (MATHANDLE h = findeArtikel(nr)) artikelZeile(teile[i].quantity * count, h, nr, sub);
    }
    for (CSaniElemElex* x : elemente(w)) {
      const CString nr = x->getBetaetigung();
      if (MATHANDLE h = findeArtikel(nr)) artikelZeile(count, h, nr, sub);
    }
    zusatz(w, count, sub);
  }

  // An article missing from the database is still listed, with the item's own text and unit. The
  // handle is used when exporting a known article; in the other cases the row is written as text.
  void listenZeilen(const CIfIwandStListe& items, double d, unsigned flags, bool schneiden) const {
    for (INT_PTR i = 0; i < items.GetSize(); ++i) {
      const CString nr = schneiden ? CIwProduct::articleBase(items[i].articleNumber) : items[i].articleNumber;
      const double menge = items[i].quantity * d;
      const MATHANDLE h = findeArtikel(nr);
      if (h && fuerExport)
        CStListeManager::AddByHdl(menge, L"", h, nullptr, flags);
      else
        CStListeManager::AddByStrOld(menge, items[i].unit, nr, h ? artikelText(h, langtext) : items[i].text, flags);
    }
  }

  // Lists frame, cladding, parts, operating articles and additional material of one wall. Form 1
  // puts each wall under the same general title, form 0 under its place and, unless exporting, its
  // number and name.
  void form01(CRidarudProElement& w, int form) const {
    double d = w.getAnzahl();
    unsigned flags = kFlagListe;
    CString titel = form == 1 ? CString(L"Installationswände")
                              : ortText(&w, fuerExport ? CString() : nummerText(&w) + L" " + w.GetName());
    CStListeManager::BeginLosGewTitel(L"", gewerk(), titel);
    if (form == 0 && fuerExport) {
      CString pos = linienText(L"Harnek Quillon Installationswand\r\n\r\n%s\r\n\r\nbestehend aus je:");
      // Name and number are inserted by replacing and not by Format, so a percent sign in a wall's
      // name can't be taken for a conversion.
      pos.Replace(L"%s", nummerText(&w) + L" " + w.GetName());
      CStListeManager::AddByStrOld(w.getAnzahl(), rdText(L"Stck"), L" ", pos, kFlagListe);
      // The position above already carries the number of walls; multiplying the rows as well would
      // count them twice.
      d = 1;
      flags = kFlagListeSub;
    }
    listenZeilen(w.getRahmenmaterial(), d, flags, false);
    listenZeilen(w.getBeplankungsmaterial(), d, flags, false);
    // The module parts are the one list whose article numbers are cut to their base.
    listenZeilen(w.getBauteile(), d, flags, true);
    for (CSaniElemElex* x : elemente(w)) {
      const CString nr = x->getBetaetigung();
      const MATHANDLE h = findeArtikel(nr);
      if (!h) continue;
      if (fuerExport)
        CStListeManager::AddByHdl(d, L"", h, nullptr, flags);
      else
        CStListeManager::AddByStr(d, rdText(L"Stck"), L"", nr, nr, artikelText(h, langtext), flags, L"");
    }
    zusatz(w, d, flags);
  }

  // Collects what the walls of one level need: the areas by board type, the parts and the
  // additional articles. The element pointers are borrowed, each paired with its wall's number of
  // pieces.
  struct Gruppe {
    const CProElement* ebene = nullptr;
    CIfIwandStListe teile;
    CArtikelSet satz;
    double flaeche = 0, standard = 0, nass = 0;
    std::vector<std::pair<CSaniElemElex*, int>> elemente;
  };

  // Writes the three square-metre texts and then the articles of a group. A group without a clad
  // area is dropped whole, its parts included.
  void schreibeGruppe(Gruppe& g) const {
    if (!(g.flaeche > 0)) return;
    CString titel = L"Installationswände";
    // Without a level the general title stands; otherwise the level's name follows the names above
    // it.
    if (g.ebene) {
      titel = g.ebene->GetName();
      titel = ortText(g.ebene, titel);
    }
    CStListeManager::BeginLosGewTitel(L"", gewerk(), titel);
    CString wand, platte, spachtel;
    wand.Format(rdFormat(kTextWand), g.flaeche);
    CString plattenFormat = linienText(kTextPlatte);
    if (isSolvaneLine) {
      // Search and replacement texts are both translated, because the format they are applied to
      // is already in the target language.
      plattenFormat.Replace(rdText(L"AquaKS"), rdText(L"@Gipskarton-Verkleidung@GKV-Platte (hochnässe.)"));
      plattenFormat.Replace(rdText(L"GKFI"), rdText(L"@Gipskarton-Verkleidung@GKV-Platte"));
    }
    // Format reads exactly two numbers here. Should translating or replacing have changed the
    // conversions, the built-in text takes over.
    if (rdConversions(plattenFormat) != rdConversions(kTextPlatte)) plattenFormat = kTextPlatte;
    platte.Format(plattenFormat, g.standard, g.nass);
    spachtel.Format(rdFormat(kTextSpachtel), g.flaeche);
    if (isSolvaneLine) {
      // rdFormat translates but doesn't swap the product name, so that is made up for on the
      // finished text.
      wand.Replace(L"Quillon", L"Solvane");
      spachtel.Replace(L"Quillon", L"Solvane");
    }
    // The quantity is 1 because the area already stands inside each text.
    for (const CString* t : {&wand, &platte, &spachtel})
      CStListeManager::AddByStrOld(1, L"Stck.", L" ", *t, kFlagTender);
    // No count is applied, since formQm has added the parts once per piece of wall.
    for (INT_PTR i = 0; i < g.teile.GetSize(); ++i) {
      const CString nr = CIwProduct::articleBase(g.teile[i].articleNumber);
      if (MATHANDLE h = findeArtikel(nr)) artikelZeile(g.teile[i].quantity, h, nr, kFlagTender);
    }
    for (auto& [x, anzahl] : g.elemente) {
      const CString nr = x->getBetaetigung();
      if (MATHANDLE h = findeArtikel(nr)) artikelZeile(anzahl, h, nr, kFlagTender);
    }
    CStListeManager::AddBySet(g.satz, 1, 0);
  }

  // Forms 3, 4 and 5 group the walls by storey, flat or room; form 2 leaves the level unset and
  // collects all walls in one group. Groups are formed from consecutive walls, so a level that
  // comes up again after another gets a second group.
  void formQm(const std::vector<CRidarudProElement*>& walls, int form) const {
    const int typ = form == 3 ? kTypGeschoss : form == 4 ? kTypWohnung : form == 5 ? kTypRaum : -1;
    Gruppe g;
    const CProElement* vorher = nullptr;
    bool erste = true;
    for (CRidarudProElement* w : walls) {
      // Must come before the parts and the area are read, as both are results of the calculation.
      rechneWennNoetig(w);
      const CProElement* ebene = typ < 0 ? nullptr : getParentOfType(w, typ);
      // The group is closed when the level changes from a known one. Walls without a level
      // therefore join the group that follows: none, A, A, B gives one group for the first three
      // and one for B.
      if (!erste && vorher && ebene != vorher) {
        schreibeGruppe(g);
        g = Gruppe();
      }
      erste = false;
      vorher = ebene;
      if (ebene) g.ebene = ebene;
      // Adds parts and additional articles once per piece, so three equal walls contribute three
      // entries of each part.
      for (int i = 0; i < w->getAnzahl(); ++i) {
        for (INT_PTR k = 0; k < w->getBauteile().GetSize(); ++k) g.teile.Add(w->getBauteile()[k]);
        g.satz += w->getZusatzmaterial();
      }
      // The area counts towards the total and one board type: two walls of 4.5 add 9 to the total
      // and 9 to standard for board type 0, or to nass for the others.
      const double a = w->getAnzahl() * w->getBeplankungsFlaeche();
      g.flaeche += a;
      (w->getVerkleidungsplatteTyp() == 0 ? g.standard : g.nass) += a;
      for (CSaniElemElex* x : elemente(*w)) g.elemente.emplace_back(x, w->getAnzahl());
    }
    // The loop closes a group just when the next one begins, so the last is still open here.
    // Without walls there is nothing to write.
    if (!erste) schreibeGruppe(g);
  }

  static const wchar_t kTextWand[], kTextPlatte[], kTextSpachtel[];
};

// Takes one number, the clad area; translations must keep the single %.0f or rdFormat returns this
// text.
const wchar_t Export::kTextWand[] =
    L"Ridarud, als Installationswand vor einer\nMassivwand / Leichtbauwand,\nmit Harnek Quillon-Schienen\nfür "
    L"teilhohe und raumhohe Vor- und Trenn-\nwandkonstruktionen, 40 x 40 mm\nfortlaufend alle 30 cm Langloch "
    L"vorgestanzt\nzur Wand-, Boden- oder Deckenbefestigung,\naus Stahl, verzinkt\nmit Harnek Quillon-Verbinder aus "
    L"Stahl,\nverzinkt für die Verbindung von 45- \noder 90 Grad - Stößen,\nmit schallgeschützten Befestigungen "
    L"für\nBe- und Entwässerungs-Anschlüsse,\nvariabel einstellbar auf die\nhandelsüblichen sanitären "
    L"Einrichtungs-\ngegenständen,\ninklusive dem komplettem Befestigungs-\nund Ausgleichsmaterial für unebene "
    L"Wände\nfür die Wand-, Boden oder Decken-\nbefestigung der Harnek Quillon-Schienen\nund der "
    L"GKFI-Verkleidung\n\nmit Schallschutznachweis nach DIN 4109\n\nMontage unter Beachtung der\nHarnek "
    L"Quillon–Montageanleitung\n\nBeplankte Fläche:   %.0f m2\n\nliefern und montieren";
// The two areas are filled in the order standard, then nass, so the GKFI line has to stay in front
// of the AquaKS line.
const wchar_t Export::kTextPlatte[] =
    L"Verkleidung der Harnek Quillon-\nInstallationswände, Module und sonstige\nElemente mit "
    L"feuchtraumgeeigneten\nGipskartonplatten, einlagig, 12,5 mm dick,\nfür Feuchträume geeignet,\neinschl. "
    L"Erstellung aller\nerforderlichen Durchdringungen für\nRohrleitungen, Armaturenanschlüsse,\netc. und "
    L"Abdichtungen,\nselbstbohrenden Schrauben,\n\nMontage unter Beachtung der\nHarnek "
    L"Quillon-Montageanleitung\n\nMit GKFI beplankte Fläche:   %.0f m2\nMit AquaKS beplankte Fläche:   %.0f "
    L"m2\n\nliefern und montieren";
const wchar_t Export::kTextSpachtel[] =
    L"Verspachtelung der Harnek Quillon-\nInstallationswände,\nanschrägen und verspachteln mittels\nSpachtelmasse "
    L"mit einem Bestandteil\nGlasfasern zur Erstellung einer\nverfliesungsfähigen Oberfläche,\nAusführung der "
    L"Oberfläche entsprechend\nder Qualitätsstufe 1, Merkblatt 2.1 -\nBundesverband der Gipsindustrie,\n\nMontage "
    L"unter Beachtung der HarnekQuillon-Montageanleitung\n\nBeplankte Fläche:   %.0f m2\n\nliefern und montieren";

}  // namespace

// With nurFragen it merely answers whether the project has walls and writes nothing. Otherwise it
// opens the product data, then writes the walls in the form chosen in the project data.
bool CRidarudApp::exportMaterialList(bool nurFragen, bool fuerExport) {
  if (nurFragen) return htGlobalData.hasElements(kTypVorwand);
  CProElement* project = htGlobalData.getProjekt();
  if (!project) return false;
  CRidarudProjektDaten* daten = ridarudProjektDaten();
  const int form = daten ? daten->getStlListenForm() : 0;
  // The message is a hint; the export carries on afterwards with the settings as they are.
  if (fuerExport && daten &&
      (daten->getStlSchieneTyp() == 0 || daten->getStlBeplankungsTyp() == 0 || daten->getStlSpachtelTyp() == 0))
    AfxMessageBox(rdText(L"Die Einstellungen in den Druckoptionen eignen sich nicht für den Materialexport."),
                  MB_ICONEXCLAMATION | MB_OK);
  oeffneProduktdaten();
  // Without project data the form is 0 and the text setting 1, the plain article text.
  const Export ex{fuerExport, daten ? daten->getStlLangtext() : 1};
  const std::vector<CRidarudProElement*> walls = waende(project);
  if (form >= 2 && form <= 5) {
    ex.formQm(walls, form);
    return true;
  }
  // Each wall is brought up to date right before its rows are written. Form numbers other than 1
  // to 6 are treated as form 0.
  for (CRidarudProElement* w : walls) {
    rechneWennNoetig(w);
    if (form == 6)
      ex.form6(*w);
    else
      ex.form01(*w, form == 1 ? 1 : 0);
  }
  return true;
}
