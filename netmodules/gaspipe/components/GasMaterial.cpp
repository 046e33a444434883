// The article lists of the gas components: the family's steps (own articles, then couplings at
// connection 0 or at every connection) and what each class adds, the pipe's piece couplings,
// line texts and pre-text.
#include "netmodel/GasMaterial.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <PipeTab/DimTab.h>
#include <corebase/Translation.h>
#include <matdb/ArtikelSet.h>
#include <matdb/MatCatalogueScope.h>
#include <matdb/matdb.h>
#include <netframework/BomArticles.h>
#include <netframework/MatHelpers.h>
#include <netframework/ModuleTranslate.h>
#include <netframework/vxNetAnschluss.h>

#include "GasFittings.h"
#include "netmodel/GasArticleByDimension.h"
#include "gaspipe/GasTexts.h"
#include "netmodel/vxGasArmaturen.h"
#include "netmodel/vxGasBauteile.h"
#include "netmodel/vxGasNetContainer.h"
#include "netmodel/vxGasTeilstrecke.h"
#include "netmodel/vxNetBauteilGasExt.h"

namespace {

// The length of one pipe piece, used when the dimension yields no other; it decides how many piece
// couplings a pipe gets.
constexpr double kDefaultPieceLength = 5.0;  // m
// Bit in the pipe table's usage flags. Only pipe systems that carry it get couplings between their
// pieces.
constexpr uint32_t kNeedsCouplings = 0x20000000;
// Stands in the unit field of the pipe's pre-text line, in the place where article lines carry a
// real unit.
constexpr const wchar_t* kTextLine = L"_VT";

// ---- catalogue access

// The catalogue of a component: its own, else the network's, else its pipe table's.
CString CatalogueOf(const vxNetBauteil& c, const CString& own) {
  // A component's own catalogue that is named but not available does not stop the search; the
  // network's key is tried next.
  if (!own.IsEmpty() && IsCatalogAvailable(own)) return own;
  if (vxGasNetContainer* net = GetGasNetContainer(); net && !net->catalogueKey().IsEmpty()) return net->catalogueKey();
  const vxNetBauteilGasExt* ext = const_cast<vxNetBauteil&>(c).getGasExt();
  const DimTabClass* table = ext ? ext->getPipeTable() : nullptr;
  return table ? table->m_sKatalogKey : CString();
}

// A table below the catalogue ("NORMGAS.Kupplungen"); with `language` the print language's
// sub-table when there is one. 0 when the catalogue has none.
MATHANDLE Table(const CString& catalogue, const CString& name, bool language = false) {
  if (catalogue.IsEmpty()) return 0;
  MATHANDLE table = 0;
  if (matdbFindNode(0, catalogue + L"." + name, table) != MATDB_OK || !table) return 0;
  // A missing sub-table for the print language is no failure: the main table is returned instead.
  if (language) {
    const CString print = CTranslationManager::GetInstance().GetActualPrintLanguage();
    MATHANDLE sub = 0;
    if (!print.IsEmpty() && matdbFindNode(table, print, sub) == MATDB_OK && sub) return sub;
  }
  return table;
}

// Looks below a material set instead of below a catalogue. Both a missing set and a missing table
// give 0, which Rows and Text accept as an empty table.
MATHANDLE SetTable(MATHANDLE set, const wchar_t* name) {
  MATHANDLE table = 0;
  return set && matdbFindNode(set, name, table) == MATDB_OK ? table : 0;
}

// Reads a cell as text, empty on any failure. Callers can therefore chain lookups without checking
// the table or row handle first.
CString Text(MATHANDLE table, MATHANDLE row, int column) {
  CString text;
  if (!table || !row || matdbReadCellText(text, table, row, 0, column) != MATDB_OK) text.Empty();
  return text;
}

CString KeyOf(MATHANDLE handle) {
  CString key;
  if (!handle || matdbGetKeyText(handle, key) != MATDB_OK) key.Empty();
  return key;
}

// Collects the row handles up front. A zero row ends the walk as well as a return code other than
// OK.
std::vector<MATHANDLE> Rows(MATHANDLE table) {
  std::vector<MATHANDLE> rows;
  MATHANDLE row = 0;
  if (!table) return rows;
  for (int r = matdbGetFirstRow(table, row); r == MATDB_OK && row; r = matdbGetNextRow(table, row, row))
    rows.push_back(row);
  return rows;
}

// The article joining two connection articles in a coupling table: true when a row joins them,
// `article` its key (empty where they join without one).
bool FindCoupling(MATHANDLE table, const CString& a, const CString& b, CString& article) {
  // Two unknown connection articles must not count as equal, otherwise an empty table cell could
  // join them.
  if (a.IsEmpty() || b.IsEmpty()) return false;
  for (MATHANDLE row : Rows(table)) {
    const CString x = Text(table, row, 0), y = Text(table, row, 1);
    // A coupling fits in both directions, so a row holding A and B also serves a joint seen as B
    // and A.
    if ((x == a && y == b) || (x == b && y == a)) {
      article = Text(table, row, 2);
      return true;
    }
  }
  return false;
}

// The fitting whose columns hold the DNs of its connections in order; 0 when none.
MATHANDLE FindFittingByDns(MATHANDLE table, const std::vector<int>& dns) {
  for (MATHANDLE row : Rows(table)) {
    bool fits = true;
    for (size_t k = 0; k < dns.size() && fits; ++k) {
      int32_t dn = 0;
      // Column k belongs to connection k, so the order matters: {25, 20} does not match a row with
      // 20 and 25. Callers that accept a turned fitting search again with swapped DNs.
      fits = matdbReadCellInt(dn, table, row, 0, static_cast<int>(k)) == MATDB_OK && dn == dns[k];
    }
    if (fits) return row;
  }
  return 0;
}

// ---- lines

struct Owner {
  vxNetBauteil& c;
  vxNetBauteilGasExt& ext;
  // The material set of the component; its sub-tables are searched before the tables of the
  // catalogue where both exist.
  MATHANDLE set;
  // Key of the catalogue in which article keys are resolved.
  CString catalogue;
  // Both lists are references into the component's list pair, so lines added through an Owner land
  // directly in the component.
  StListeClass& own;
  StListeClass& connections;
};

// The set's articles as lines: false when it yields none.
bool AddSet(const Owner& o, const CArtikelSet& set, StListeClass& list) {
  return AddArtikelSetLines(o.catalogue, CString(), set, 1.0, list) > 0;
}

// Adds one article with the given quantity. The catalogue has to be selected before the key is
// resolved, because the key carries no catalogue of its own. False leaves the list as it was, and
// the caller decides on a replacement line.
bool AddArticleByKey(const Owner& o, const CString& key, float quantity, StListeClass& list) {
  if (key.IsEmpty()) return false;
  MatCatalogueScope scope;
  if (matdbSelectCatalog(o.catalogue) != MATDB_OK) return false;
  const MATHANDLE article = matdbGetKeyHandle(key);
  if (!article) return false;
  CArtikelSet set;
  set.Add(quantity, article, 0);
  return AddSet(o, set, list);
}

// The connection article of a pipe: its dimension's, else the male thread of its DN.
CString PipeConnectionArticle(vxNetBauteil& pipe) {
  vxNetBauteilGasExt* ext = pipe.getGasExt();
  const SDim* dim = ext ? ext->getDimension() : nullptr;
  // Reads the key of the dimension's further article. A pipe without a dimension passes 0 here and
  // goes on to the text formed from its DN; without a gas extension the result stays empty.
  CString key = KeyOf(dim ? dim->hFurther : 0);
  if (key.IsEmpty() && ext) key = FormatAnschlussText(ext->getDn(), 1);
  return key;
}

// The connection article of connection `i`: a pipe's own, else the record's key.
CString ConnectionArticle(vxNetBauteil& c, int i) {
  // A pipe has the same article at both ends, so the index plays no part for it.
  if (c.isRohr()) return PipeConnectionArticle(c);
  const vxNetAnschluss* a = c.getAnschlussAt(i);
  return a ? a->text : CString();
}

// The article of the partner at connection `i`, seen from its side.
CString PartnerArticle(vxNetBauteil& c, int i) {
  vxNetBauteil* partner = nullptr;
  if (!c.getNeighbour(i, partner) || !partner) return CString();
  // The partner numbers its connections independently. The joint is therefore looked up again from
  // the partner's side, and a partner that does not know this component yields an empty text.
  const int back = partner->findAnschlussIndex(&c);
  return back >= 0 ? ConnectionArticle(*partner, back) : CString();
}

// The connection articles of the article from "Anschluesse"; a connection the article lacks takes
// the partner's. False when one was missing.
bool AssignConnectionArticles(const Owner& o, MATHANDLE article) {
  const MATHANDLE table = Table(o.catalogue, L"Anschluesse");
  bool complete = true;
  for (int i = 0; i < o.c.getAnschlussCount(); ++i) {
    vxNetAnschluss* a = o.c.getAnschlussAt(i);
    if (!a) continue;
    // The article's own handle serves as the row and the connection index as the column. Without
    // the table each cell reads empty, so that all texts come from the partners.
    CString key = Text(table, article, i);
    if (key.IsEmpty()) {
      complete = false;
      key = PartnerArticle(o.c, i);
    }
    a->text = key;
  }
  return complete;
}

// Sets the mark that AddCouplingAt tests. After this call a later AddCouplings on the component
// adds nothing, neither articles nor text lines.
void MarkAllHandled(vxNetBauteil& c) {
  for (int i = 0; i < c.getAnschlussCount(); ++i)
    if (vxNetAnschluss* a = c.getAnschlussAt(i)) a->generated = true;
}

// A catalogue article: its set of quantity 1 (passive-protection variant when asked), its
// connection articles, its lines; the description when there is no key.
void AddCatalogueArticle(const Owner& o, const CString& key, float quantity = 1.0f) {
  // An empty key is an expected input: the searches return it when they find nothing, and the bill
  // then gets a descriptive line instead of none.
  if (key.IsEmpty()) {
    AddGasTextLine(o.own, GasBillDescription(o.c));
    return;
  }
  MatCatalogueScope scope;
  MATHANDLE article = 0;
  if (matdbSelectCatalog(o.catalogue) == MATDB_OK) article = matdbGetKeyHandle(key);
  if (!article) {
    AddGasTextLine(o.own, GasBillDescription(o.c));
    return;
  }
  // The variant replaces the article before the connection articles are assigned, so those are
  // read for the variant. If no variant resolves, the plain article stays.
  if (o.ext.getPassivschutz() == 1) {
    const MATHANDLE variants = Table(o.catalogue, L"Gas.Passivschutz");
    if (const MATHANDLE v = matdbGetKeyHandle(Text(variants, article, 0))) article = v;
  }
  AssignConnectionArticles(o, article);
  CArtikelSet set;
  set.Add(quantity, article, 0);
  if (!AddSet(o, set, o.own)) AddGasTextLine(o.own, GasBillDescription(o.c));
}

// The DNs of the connections: the record's, else the neighbour's pipe DN.
std::vector<int> ConnectionDns(vxNetBauteil& c) {
  std::vector<int> dns;
  for (int i = 0; i < c.getAnschlussCount(); ++i) {
    const vxNetAnschluss* a = c.getAnschlussAt(i);
    int dn = a ? a->nominalSize : 0;
    vxNetBauteil* n = nullptr;
    // The neighbour is asked only when the record holds no positive DN. One entry is pushed per
    // connection even if the DN stays 0, because the position in the list is the connection index.
    if (dn < 1 && c.getNeighbour(i, n) && n && n->getGasExt()) dn = n->getGasExt()->getDn();
    dns.push_back(dn);
  }
  return dns;
}

// The fitting found, with quantity 1 and its connection articles.
void AddFoundFitting(const Owner& o, MATHANDLE found) {
  MatCatalogueScope scope(found);
  AssignConnectionArticles(o, found);
  CArtikelSet set;
  set.Add(1.0f, found, 0);
  if (!AddSet(o, set, o.own)) AddGasTextLine(o.own, GasBillDescription(o.c));
}

// A fitting by its connection DNs in the table; false (connections all handled) when none.
bool AddFittingByDns(const Owner& o, MATHANDLE table, std::vector<int> dns) {
  MATHANDLE found = FindFittingByDns(table, dns);
  // With three or more connections, the second and third DN are exchanged for another try: {25,
  // 25, 20} is searched again as {25, 20, 25}. The list is passed by value, so the caller's order
  // is not touched.
  if (!found && dns.size() >= 3) {
    std::swap(dns[1], dns[2]);
    found = FindFittingByDns(table, dns);
  }
  if (!found) {
    // With no fitting found, all connections are marked so that the caller's following
    // AddCouplings stays silent; the description line stands for the whole fitting.
    MarkAllHandled(o.c);
    AddGasTextLine(o.own, GasBillDescription(o.c));
    return false;
  }
  AddFoundFitting(o, found);
  return true;
}

// The fitting of the table that the component's pipe system gives for the connection article of
// the partner at connection 0; false when the system knows none.
bool AddFittingByDimension(const Owner& o, MATHANDLE table) {
  const std::vector<MATHANDLE> articles = Rows(table);
  // An empty or missing table ends the search early, and the caller can go on to the search by
  // DNs.
  if (articles.empty()) return false;
  MATHANDLE found = 0;
  {
    MatCatalogueScope scope;
    CRodeVuzeSystem* system = GasPipeSystemOf(o.c);
    const MATHANDLE wanted = system ? matdbGetKeyHandle(PartnerArticle(o.c, 0)) : 0;
    MATHANDLE connection = 0;
    if (!wanted || !GasFindArtikelByDimension(*system, found, articles, wanted, connection, false)) return false;
  }
  AddFoundFitting(o, found);
  return true;
}

// The coupling at connection `i` towards its partner, marked handled on both sides when found.
void AddCouplingAt(const Owner& o, int i) {
  vxNetAnschluss* a = o.c.getAnschlussAt(i);
  vxNetBauteil* partner = nullptr;
  // Nothing is done for a joint already handled from the other side or for an open connection.
  if (!a || a->generated || !o.c.getNeighbour(i, partner) || !partner) return;
  vxNetAnschluss* back = GasAnschluss::GetPartnerAnschluss(*a, &o.c);
  const CString mine = ConnectionArticle(o.c, i), theirs = PartnerArticle(o.c, i);
  CString article;
  // The set's own coupling table wins. The user-defined table is read only when the first has no
  // row for the pair.
  bool found = FindCoupling(SetTable(o.set, L"Kupplungen"), mine, theirs, article) ||
               FindCoupling(Table(o.catalogue, L"Gas.Systeme.Benutzerdefiniert.ReduzierungenUebergaenge"), mine, theirs,
                            article);
  // A row without an article means that the two ends join directly: found stays true, no line is
  // added, and the joint still counts as handled. An article key that cannot be resolved turns
  // found to false and leads to the text line.
  if (found && !article.IsEmpty()) found = AddArticleByKey(o, article, 1.0f, o.connections);
  if (!found) {
    AddGasTextLine(o.connections, ModuleTranslate(L"Übergangsstück") + L"\n" + (mine.IsEmpty() ? CString(L"?") : mine) +
                                      L" - " + (theirs.IsEmpty() ? CString(L"?") : theirs));
    return;
  }
  // Marking both ends keeps the partner from adding the same coupling when its own turn comes.
  a->generated = true;
  if (back) back->generated = true;
}

// Walks all connections or just connection 0. The minimum with the connection count keeps a
// component without connections out of the loop.
void AddCouplings(const Owner& o, bool every) {
  for (int i = 0; i < (every ? o.c.getAnschlussCount() : std::min(1, o.c.getAnschlussCount())); ++i)
    AddCouplingAt(o, i);
}

bool PartnerIs(const vxNetBauteil& c, int i, CRuntimeClass* cls) {
  vxNetBauteil* n = nullptr;
  return c.getNeighbour(i, n) && n && n->IsKindOf(cls);
}

// ---- the meter manifold

// A distributor tee acts for its bar: the manifold article with its count, its own outflow
// connections and every connection of the bar's other tees handled, those tees emptied and marked
// visited (the determination passes them then).
void DetermineManifold(const Owner& o, vxGasAbzweig& tee) {
  CArray<vxGasAbzweig*, vxGasAbzweig*> chain;
  int barDn = 0, meterDn = 0;
  // Called here for the list of tees only; the two diameters are not used further. The article
  // choice relies on the diameters and the number of places that the tee's calculate stored
  // earlier.
  tee.collectManifoldChain(chain, barDn, meterDn);
  int count = 0;
  CString article;
  if (tee.chooseManifoldArticle(count, article) && count > 0)
    AddCatalogueArticle(o, article, static_cast<float>(count));
  else
    AddGasTextLine(o.own, GasBillDescription(tee));
  // Only outflow connections are marked. An inflow connection stays open, so the AddCouplings that
  // follows in determineMaterial can still add a coupling there.
  for (int i = 0; i < tee.getAnschlussCount(); ++i)
    if (vxNetAnschluss* a = tee.getAnschlussAt(i); a && a->flowDirection == 1) a->generated = true;
  for (INT_PTR i = 0; i < chain.GetSize(); ++i) {
    vxGasAbzweig* other = chain[i];
    if (!other || other == &tee) continue;
    // Lines that another tee collected in its own determination are dropped, since the manifold
    // article already counts its place; keeping them would bill the bar twice.
    other->ownArticles().clear();
    other->connectionArticles().clear();
    MarkAllHandled(*other);
    other->setVisited(true);
  }
}

// ---- the pipe

bool DeterminePipe(const Owner& o, vxGasRohr& pipe) {
  const double length = pipe.getDrawnLength();
  // The negated comparison also rejects a length that is not a number. Such a pipe gets no lines
  // at all.
  if (!(length > 0.0) || !std::isfinite(length)) return false;
  const SDim* dim = pipe.getDimension();
  const MATHANDLE article = dim ? dim->hKey : 0;
  MatCatalogueScope scope(article);
  const ArticleTexts texts = ReadArticle(article);
  CString manufacturer = texts.manufacturer;
  if (manufacturer.IsEmpty())
    if (vxGasNetContainer* net = GetGasNetContainer()) manufacturer = net->catalogueText();
  if (manufacturer.IsEmpty()) manufacturer = L"-1";
  // The article's own catalogue code takes precedence over the component's catalogue for the
  // tables read below.
  const CString catalogue = texts.code.IsEmpty() ? o.catalogue : texts.code;

  const CString connection = PipeConnectionArticle(pipe);

  const DimTabClass* table = pipe.getPipeTable();
  const double piece = GasPipePieceLength(pipe);
  // A pipe shorter than one piece needs no coupling between pieces.
  if (table && (table->m_nUsage & kNeedsCouplings) && piece <= length) {
    CString coupling;
    // Both ends of the joint are the same pipe, so the table is searched for a coupling that joins
    // the connection article with itself. The count is cut to a whole number: 12.5 m in pieces of
    // 5 m give 2 couplings.
    if (FindCoupling(Table(catalogue, L"Kupplungen"), connection, connection, coupling) && !coupling.IsEmpty())
      AddArticleByKey(o, coupling, static_cast<float>(static_cast<int>(length / piece)), o.connections);
  }

  const CString key = texts.key;
  CString shortText = texts.shortText, number;
  float factor = 1.0f;
  // The line's text comes from one of three sources, in this order: the article itself, the first
  // row of its material set, or a text built from the pipe's name and dimension.
  if (!shortText.IsEmpty()) {
    number = texts.prefix + key;
  } else if (const auto rows = ReadRohrMaterialSet(Table(catalogue, L"Rohrmaterialsets"), article); !rows.empty()) {
    const ArticleTexts first = ReadArticle(rows[0].article);
    shortText = first.shortText;
    number = first.prefix + first.key;
    // The first row of the set supplies the text, number and factor of the main line below. Its
    // quantity is factor times length, so 1.05 on 10 m gives 10.5.
    factor = rows[0].factor;
    // Starts at 1 because row 0 is the main line. Each further row becomes a line of its own,
    // measured in the length unit if its article names none.
    for (size_t k = 1; k < rows.size(); ++k) {
      const ArticleTexts more = ReadArticle(rows[k].article);
      o.own.AddMMDArtikel(static_cast<float>(rows[k].factor * length),
                          more.unit.IsEmpty() ? GasLengthUnit() : more.unit, manufacturer, CString(), more.key,
                          more.shortText + L"\n", CString(), 0, L"ZZ" + more.prefix + more.key, 0);
    }
  } else {
    shortText = pipe.getDisplayName() + L"\n" + (dim ? dim->name : CString()) + L"\n";
    // The number is formed from name and DN, padded to four digits: a pipe named Rohr with DN 25
    // gives USERRohr0025. A negative DN is written as 0000.
    number.Format(L"USER%s%04d", pipe.getDisplayName().GetString(), std::max(0, pipe.getDn()));
  }

  const CString preKey = Text(Table(catalogue, L"Rohrvortexte", true), article, 0);
  // The cell holds the pre-text itself or the marker that suppresses it. The line is added before
  // the pipe's main line so that the text stands ahead of it in the list.
  if (!preKey.IsEmpty() && preKey != L"RVT-NONE") {
    CString pre = preKey;
    pre.Replace(L"\r\n", L"\n");
    o.own.AddMMDArtikel(1.0f, kTextLine, manufacturer, CString(), CString(), pre, CString(), 0, L"000001", 0);
  }
  o.own.AddMMDArtikel(static_cast<float>(factor * length), GasLengthUnit(), manufacturer, CString(), key, shortText,
                      CString(), pipe.getDn(), number, 0);

  // Tees, cross tees and elbows add the couplings at all their connections themselves, so the pipe
  // leaves such joints to them. Another pipe or a network inlet at connection 0 gets no coupling
  // from here either.
  if (!PartnerIs(pipe, 0, RUNTIME_CLASS(vxNetRohr)) && !PartnerIs(pipe, 0, RUNTIME_CLASS(vxGasAbzweig)) &&
      !PartnerIs(pipe, 0, RUNTIME_CLASS(vxGasDoppelabzweig)) &&
      !PartnerIs(pipe, 0, RUNTIME_CLASS(vxGasRichtungsaenderung)) && !PartnerIs(pipe, 0, RUNTIME_CLASS(vxNetEingang)))
    AddCouplings(o, false);
  return true;
}

// ---- the consumer's end component

bool AddConsumerCap(const Owner& o, vxGasVerbraucher& consumer) {
  // The cap has to fit what the consumer is joined to, so the partner's connection article is the
  // search key. Without it no cap can be chosen.
  const CString key = PartnerArticle(consumer, 0);
  if (key.IsEmpty()) return false;
  // The set's end components are searched before the catalogue's, and the first row with the same
  // connection article wins. On false the caller bills the consumer's chosen article instead.
  for (MATHANDLE table : {SetTable(o.set, L"Endbauteile"), Table(o.catalogue, L"Gas.Endbauteile")})
    for (MATHANDLE row : Rows(table))
      if (Text(table, row, 0) == key) {
        AddCatalogueArticle(o, KeyOf(row));
        return true;
      }
  return false;
}

// Offers the component's material choices to the picker together with the stored article. If the
// choices cannot be listed the result is empty, which AddCatalogueArticle turns into a description
// line.
CString ChosenArticle(vxNetBauteil& c, const CString& catalogue, const CString& stored) {
  CStringArray keys, texts;
  if (!c.listMaterialChoices(catalogue, keys, texts)) return CString();
  return PickFromTextArray(keys, stored);
}

}  // namespace

CString GasPieceUnit() { return ModuleTranslate(L"@Stückliste_Menge@Stck"); }
CString GasLengthUnit() { return ModuleTranslate(L"@Stückliste_Länge@m"); }

// Adds a line of quantity 1 that carries only a text and the piece unit: no article number, key or
// manufacturer.
void AddGasTextLine(StListeClass& list, const CString& text) {
  list.AddMMDArtikel(1.0f, GasPieceUnit(), CString(), CString(), CString(), text, CString(), 0, CString(), 0);
}

// Asks the classes one after the other and takes the first that matches, so a derived class must
// be tested before its base. A component of none of these classes gives its display name, or its
// technical name if that is empty.
CString GasBillDescription(const vxNetBauteil& component) {
  if (auto* c = dynamic_cast<const vxGasHAE*>(&component)) return c->getDescription();
  if (auto* c = dynamic_cast<const vxGasAbzweig*>(&component)) return c->getDescription();
  if (auto* c = dynamic_cast<const vxGasDoppelabzweig*>(&component)) return c->getDescription();
  if (auto* c = dynamic_cast<const vxGasGS*>(&component)) return c->getDescription();
  if (auto* c = dynamic_cast<const vxGasApparat*>(&component)) return c->getDescription();
  if (auto* c = dynamic_cast<const vxGasDruckregler*>(&component)) return c->getDescription();
  if (auto* c = dynamic_cast<const vxGasZaehler*>(&component)) return c->getStuecklistenText();
  if (auto* c = dynamic_cast<const vxGasVerbraucher*>(&component)) return c->getStuecklistenText();
  if (auto* c = dynamic_cast<const vxGasHahn*>(&component)) return c->getStuecklistenText();
  if (auto* c = dynamic_cast<const vxGasTAE*>(&component)) return c->getStuecklistenText();
  if (auto* c = dynamic_cast<const vxGasSchieber*>(&component)) return c->getStuecklistenText();
  if (auto* c = dynamic_cast<const vxGasRichtungsaenderung*>(&component)) return c->getStuecklistenText();
  if (auto* c = dynamic_cast<const vxGasUebergang*>(&component)) return c->getStuecklistenText();
  const CString name = component.getDisplayName();
  return name.IsEmpty() ? component.getTecName() : name;
}

// Undoes the marks of an earlier determination. determineMaterial does not do this itself, so
// joints still marked from a previous run would be passed over and their couplings would be absent
// from the new lists.
void ClearGasCouplingMarks(vxNetBauteil& component) {
  for (int i = 0; i < component.getAnschlussCount(); ++i)
    if (vxNetAnschluss* a = component.getAnschlussAt(i)) a->generated = false;
}

double GasPipePieceLength(const vxNetBauteil& pipe) {
  const vxNetBauteilGasExt* ext = const_cast<vxNetBauteil&>(pipe).getGasExt();
  // The default is set before the call, so it stands whenever the pipe has no dimension.
  double piece = kDefaultPieceLength;
  if (const SDim* dim = ext ? ext->getDimension() : nullptr) ReadRohrStangenlaenge(*dim, nullptr, piece);
  return piece;
}

// ---- the component base

StListeClass& vxNetBauteil::ownArticles() {
  // The pair is created on first use by whichever of the two accessors runs first. It is not
  // replaced afterwards here, so references to either list stay good while more lines are added.
  if (!m_articleLists) m_articleLists = std::make_unique<GasArticleListPair>();
  return m_articleLists->own;
}

StListeClass& vxNetBauteil::connectionArticles() {
  if (!m_articleLists) m_articleLists = std::make_unique<GasArticleListPair>();
  return m_articleLists->connections;
}

// Copies the lines already determined, with each quantity multiplied by the factor: 2 pieces with
// factor 3 arrive as 6. It determines nothing itself, so determineMaterial has to run first. The
// result counts the lines of both lists together.
int vxNetBauteil::addMaterialArticles(StListeClass& own, StListeClass& connections, double factor) {
  int lines = 0;
  auto append = [&](StListeClass& from, StListeClass& to) {
    for (INT_PTR i = 0; i < from.GetSize(); ++i) {
      const StLEntry* e = from[i];
      if (!e) continue;
      to.AddMMDArtikel(static_cast<float>(e->quantity * factor), e->unit, e->manufacturer, e->catalog, e->articleNumber,
                       e->shortText, e->dimensionText, e->dimensionValue, e->articleKey, e->alternative);
      ++lines;
    }
  };
  append(ownArticles(), own);
  append(connectionArticles(), connections);
  return lines;
}

bool vxNetBauteil::determineMaterial() {
  // Cleared before any early return, so a component that yields nothing does not keep the lines of
  // its last run.
  ownArticles().clear();
  connectionArticles().clear();
  vxNetBauteilGasExt* ext = getGasExt();
  // Outlets and inlets are only the ends of the network and get no material. vxGasHAE is excepted
  // and reaches its own branch below.
  const bool end =
      dynamic_cast<vxNetAusgang*>(this) || (dynamic_cast<vxNetEingang*>(this) && !IsKindOf(RUNTIME_CLASS(vxGasHAE)));
  if (!ext || end) return false;
  // A kept material set takes precedence over the current one. Without either nothing is
  // determined.
  const MATHANDLE set = ext->getKeptMaterialSet() ? ext->getKeptMaterialSet() : ext->getMaterialSet();
  if (!set) return false;
  CString own;
  if (auto* v = dynamic_cast<vxGasVerbraucher*>(this)) own = v->getCatalogue();
  if (auto* v = dynamic_cast<vxGasTabellenArmatur*>(this)) own = v->getCatalogue();
  Owner o{*this, *ext, set, CatalogueOf(*this, own), ownArticles(), connectionArticles()};

  if (auto* pipe = dynamic_cast<vxGasRohr*>(this)) return DeterminePipe(o, *pipe);
  if (IsKindOf(RUNTIME_CLASS(vxGasHAE))) {
    AddGasTextLine(o.own, GasBillDescription(*this));
    return true;
  }
  // These classes have no table lookup here: their description is the article line, and only
  // connection 0 is checked for a coupling.
  if (IsKindOf(RUNTIME_CLASS(vxGasApparat)) || IsKindOf(RUNTIME_CLASS(vxGasDruckregler)) ||
      IsKindOf(RUNTIME_CLASS(vxGasSchieber))) {
    AddGasTextLine(o.own, GasBillDescription(*this));
    AddCouplings(o, false);
    return true;
  }
  if (IsKindOf(RUNTIME_CLASS(vxGasZaehler))) {
    AddGasTextLine(o.own, GasBillDescription(*this));
    if (!PartnerIs(*this, 0, RUNTIME_CLASS(vxGasHahn))) AddCouplings(o, false);
    return true;
  }
  if (auto* gs = dynamic_cast<vxGasGS*>(this)) {
    AddCatalogueArticle(o, ChosenArticle(*this, gs->getManufacturer(), gs->getArticle()));
    AddCouplings(o, false);
    return true;
  }
  if (auto* valve = dynamic_cast<vxGasTabellenArmatur*>(this)) {  // taps and thermal shut-offs
    AddCatalogueArticle(o, ChosenArticle(*this, valve->getCatalogue(), valve->getArticle()));
    AddCouplings(o, false);
    return true;
  }
  if (auto* consumer = dynamic_cast<vxGasVerbraucher*>(this)) {
    // The cap is tried first if the consumer has one. A cap that is not found falls back to the
    // chosen article, so the consumer gets a line of its own either way.
    if (!consumer->hasCap() || !AddConsumerCap(o, *consumer))
      AddCatalogueArticle(o, ChosenArticle(*this, consumer->getCatalogue(), consumer->getArticle()));
    AddCouplings(o, false);
    return true;
  }
  if (IsKindOf(RUNTIME_CLASS(vxGasRichtungsaenderung))) {
    const MATHANDLE bends = SetTable(set, L"Boegen");
    // The search through the pipe system comes first, the one by plain DNs only if that fails. If
    // both fail, the connections are already marked and the AddCouplings below adds nothing.
    if (!AddFittingByDimension(o, bends)) AddFittingByDns(o, bends, ConnectionDns(*this));
    AddCouplings(o, true);
    return true;
  }
  if (IsKindOf(RUNTIME_CLASS(vxGasDoppelabzweig))) {
    const std::vector<int> dns = ConnectionDns(*this);
    bool known = !dns.empty();
    for (int dn : dns) known = known && dn > 0;
    // With all DNs known the cross is billed by its description and takes over the partners'
    // articles as its own connection texts. All joints then count as handled, so the AddCouplings
    // below has nothing left to do.
    if (known) {
      AddGasTextLine(o.own, GasBillDescription(*this));
      for (int i = 0; i < getAnschlussCount(); ++i)
        if (vxNetAnschluss* a = getAnschlussAt(i)) a->text = PartnerArticle(*this, i);
      MarkAllHandled(*this);
    }
    AddCouplings(o, true);
    return true;
  }
  if (auto* tee = dynamic_cast<vxGasAbzweig*>(this)) {
    if (tee->isDistributorTee())
      DetermineManifold(o, *tee);
    else
      AddFittingByDns(o, SetTable(set, L"Formstuecke"), ConnectionDns(*this));
    AddCouplings(o, true);
    return true;
  }
  if (IsKindOf(RUNTIME_CLASS(vxGasUebergang))) {
    const std::vector<int> dns = ConnectionDns(*this);
    MATHANDLE found = FindFittingByDns(SetTable(set, L"Uebergaenge"), dns);
    // A transition may be drawn in either direction: {32, 25} is searched again as {25, 32}.
    if (!found && dns.size() == 2) found = FindFittingByDns(SetTable(set, L"Uebergaenge"), {dns[1], dns[0]});
    CString article = KeyOf(found);
    // If the set has no transition for the DNs, a coupling that joins the two connection articles
    // directly can take its place. The catalogue's own table of reductions comes last.
    if (article.IsEmpty()) {
      CString coupling;
      if (FindCoupling(Table(o.catalogue, L"Kupplungen"), ConnectionArticle(*this, 0), ConnectionArticle(*this, 1),
                       coupling))
        article = coupling;
    }
    if (article.IsEmpty() && dns.size() == 2) {
      const MATHANDLE table = Table(o.catalogue, L"ReduzierungenUebergaenge");
      found = FindFittingByDns(table, dns);
      if (!found) found = FindFittingByDns(table, {dns[1], dns[0]});
      article = KeyOf(found);
    }
    // If all searches failed the article is still empty, and this call writes the description
    // line.
    AddCatalogueArticle(o, article);
    AddCouplings(o, false);
    return true;
  }
  // Any other class: its description.
  AddGasTextLine(o.own, GasBillDescription(*this));
  return true;
}
