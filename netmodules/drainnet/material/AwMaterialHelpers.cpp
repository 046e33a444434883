// What the components' material determination shares: the catalogue, the branch kind of an
// angle, the joints between neighbours with their accessories and the transition text, and the
// lines of article sets and of components without article.
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include <matdb/ArtikelSet.h>
#include <matdb/matdb.h>
#include <netcommon/StListe.h>
#include <netframework/BomArticles.h>
#include <netframework/RodeVuzeSystem.h>
#include <netframework/TextHelpers.h>

#include "drainnet/AwMaterial.h"
#include "drainnet/C12056Config.h"
#include "drainnet/DrainModule.h"
#include "drainnet/TypeCodes.h"
#include "netmodel/vxNetBauteil.h"
#include "netmodel/vxNetTeilstrecke.h"

namespace {

// The pipe system's dimension short text of a connection kind, else the kind itself.
CString ShortDimensionText(const CRodeVuzeSystem* system, const CString& kind) {
  CString text;
  // The kind is looked up in the catalogue selected at the moment. Without a system, table, key or
  // text the kind itself is returned.
  if (system && system->m_hDimensionkurzel)
    if (const MATHANDLE key = matdbGetKeyHandle(kind)) matdbReadCellText(text, system->m_hDimensionkurzel, key, 0, 0);
  return text.IsEmpty() ? kind : text;
}

}  // namespace

namespace {

// Table nodes already looked up, keyed by parent and name. The entries live only while at least
// one AwMaterialTablesScope is open.
struct NodeCache {
  int depth = 0;
  std::map<std::pair<MATHANDLE, CString>, MATHANDLE> nodes;
};
NodeCache& Nodes() {
  static NodeCache cache;
  return cache;
}

}  // namespace

AwMaterialTablesScope::AwMaterialTablesScope() { ++Nodes().depth; }
// Scopes may nest: with two open the depth falls from 2 to 1 and the nodes stay, and the end of
// the outer one at 0 drops them.
AwMaterialTablesScope::~AwMaterialTablesScope() {
  if (--Nodes().depth == 0) Nodes().nodes.clear();
}

// Gives 0 for a node that is not found. Outside a scope each call asks the database again, so no
// handle is kept longer than the run that needs it.
MATHANDLE AwFindNode(MATHANDLE parent, const CString& name) {
  NodeCache& cache = Nodes();
  if (cache.depth > 0) {
    const auto key = std::make_pair(parent, name);
    if (const auto it = cache.nodes.find(key); it != cache.nodes.end()) return it->second;
    MATHANDLE node = 0;
    if (matdbFindNode(parent, name, node) != MATDB_OK) node = 0;
    // A failed search is kept as 0 as well, so a table that a catalogue lacks is searched for once
    // per scope and not for each component.
    cache.nodes.emplace(key, node);
    return node;
  }
  MATHANDLE node = 0;
  return matdbFindNode(parent, name, node) == MATDB_OK ? node : 0;
}

// The component's own pipe system goes before the material table. The result can be null;
// ErmittleMaterial counts the component's section as incomplete then.
CRodeVuzeSystem* AwMaterialSystem(const vxNetBauteil& component) {
  CRodeVuzeSystem* own = component.getRohrsystem();
  return own ? own : component.getMaterialTable();
}

CString AwStlUnitPieces() { return TranslateModuleText(L"@Stückliste_Menge@Stck"); }
CString AwStlUnitMetres() { return TranslateModuleText(L"@Stückliste_Länge@m"); }

bool AwMaterialPerComponent() {
  const C12056Config* config = GetAwConfig();
  return config && config->materialPerComponent != 0;
}

// With material per component the name comes from the catalogue that holds the component's pipe
// system, and is empty when there is none. Otherwise it is the configured catalogue, or "USER"
// when that is unset or cannot be selected. Only this second way changes the selected catalogue.
CString GetMaterialKatalog(const vxNetBauteil& component) {
  if (AwMaterialPerComponent()) {
    const CRodeVuzeSystem* system = AwMaterialSystem(component);
    CString name;
    if (!system || !system->GetSystem() ||
        matdbGetCatalogName(matdbGetHandleCatalog(system->GetSystem()), name) != MATDB_OK)
      return CString();
    return name;
  }
  const C12056Config* config = GetAwConfig();
  const CString key = config ? config->catalogueKey : CString();
  if (key.IsEmpty() || matdbSelectCatalog(key) != MATDB_OK) return L"USER";
  return key;
}

// The setting counts only for components whose section carries the pressure drainage bit; a
// component without a section gives false.
bool AwEccentricReduction(const vxNetBauteil& component) {
  const vxNetTeilstrecke* section = component.getTeilstrecke();
  const C12056Config* config = GetAwConfig();
  return section && (section->getMedium() & AW_MED_DRUCKENTWAESSERUNG) && config && config->excentReduction;
}

// The given catalogue counts only in the per-component mode and when it is not empty; in the other
// cases the configured key is used, which is empty without a configuration.
CString AwDataSetCatalogue(const CString& own) {
  if (AwMaterialPerComponent() && !own.IsEmpty()) return own;
  const C12056Config* config = GetAwConfig();
  return config ? config->catalogueKey : CString();
}

// Sorts the angle in degrees into classes by their lower bounds. The fraction is cut off, not
// rounded: 59.9 becomes 59 and gives 4, while 60.0 gives 5. Angles below 30 share the value 6 with
// those from 80 up.
int AwAbzweigArt(double angle) {
  // Converting a NaN or an infinity to int is undefined, so these are sorted out first.
  if (!std::isfinite(angle)) return 6;
  const int degrees = static_cast<int>(angle);
  if (degrees >= 80) return 6;
  if (degrees >= 60) return 5;
  if (degrees >= 45) return 4;
  if (degrees >= 30) return 3;
  return 6;
}

// The second line of the text names both sizes, own end first. The facing size is read from the
// neighbour's connection that leads back to this component; without one, the part after the dash
// stays empty.
CString GetUebergangText(const vxNetBauteil& component, int index, bool eccentric) {
  CString text = TranslateModuleText(eccentric ? L"Übergangsstück exzentrisch" : L"Übergangsstück");
  const CRodeVuzeSystem* system = AwMaterialSystem(component);
  const vxNetAnschluss* own = component.getAnschlussAt(index);
  CString facing;
  if (own && own->connected) {
    const int back = own->connected->findAnschlussTo(&component);
    if (const vxNetAnschluss* other = back >= 0 ? own->connected->getAnschlussAt(back) : nullptr) facing = other->text;
  }
  text += L"\n" + ShortDimensionText(system, own ? own->text : CString()) + L" - " + ShortDimensionText(system, facing);
  return text;
}

// The article enters `set` only after both of its ends have passed the check, so `set` is
// unchanged when the result is false.
bool FindUebergangDin1986(const vxNetBauteil& component, const CString& catalogue, CArtikelSet& set, MATHANDLE own,
                          MATHANDLE other) {
  CRodeVuzeSystem* system = AwMaterialSystem(component);
  if (!system || !own || !other || catalogue.IsEmpty()) return false;
  const MATHANDLE list = AwFindNode(0, catalogue + L".DIN1986.ReduzierungenUebergaenge");
  if (!list) return false;
  MATHANDLE article = 0;
  const MATHANDLE pair[2] = {own, other};
  if (!system->FindUebergang(article, list, pair) || !article) return false;
  // The nearest piece may be larger than a connection; such an end must still join it (through
  // reducers), else a 70 socket would pass for a 40 pipe.
  MATHANDLE ends[2] = {0, 0};
  if (!system->GetAnschluesse(article, ends[0], ends[1])) return false;
  // Sizes are compared by dimension and not by handle, so two different connection kinds of the
  // same dimension need no reducer.
  for (int i = 0; i < 2; ++i)
    if (system->GetDimension(ends[i]) != system->GetDimension(pair[i]) &&
        !system->AddReduzierungen(nullptr, ends[i], pair[i], 0, false))
      return false;
  set.Add(1.0f, article, 0);
  return true;
}

// DetermineJointWith passes over settled connections, so marking all of them keeps it from billing
// joints for this component.
void SetAnschlussMarke(vxNetBauteil& component, bool settled) {
  for (int i = 0; i < component.getAnschlussCount(); ++i) component.setAnschlussErledigt(i, settled);
}

namespace {

// Gives 0 for an empty catalogue or a missing table. ArticleKinds and FirstOfRow accept that 0, so
// the calls can be chained without a check in between.
MATHANDLE CatalogueTableOf(const CString& catalogue, const wchar_t* name) {
  return catalogue.IsEmpty() ? 0 : AwFindNode(0, catalogue + L"." + name);
}

// The connection kinds "Anschluesse" gives an article, in connection order.
std::vector<MATHANDLE> ArticleKinds(MATHANDLE connections, MATHANDLE article) {
  // Reads cell after cell until one fails. Empty cells are left out, so a position in the result
  // need not be the connection's index. A kind is repeated for each end that has it, which is what
  // lets two equal ends count twice.
  std::vector<MATHANDLE> kinds;
  MATHANDLE kind = 0;
  for (int c = 0; connections && article && matdbReadCellHandle(kind, connections, article, 0, c) == MATDB_OK; ++c)
    if (kind) kinds.push_back(kind);
  return kinds;
}

MATHANDLE FirstOfRow(MATHANDLE table, MATHANDLE row) {
  MATHANDLE value = 0;
  if (!table || !row || matdbReadCellHandle(value, table, row, 0, 0) != MATDB_OK) return 0;
  return value;
}

// The selection of the catalogue comes last, so it changes only when there is something to
// collect. The callers need it, as they go on to read this catalogue's tables.
bool Prepared(const CString& catalogue, const CRodeVuzeSystem* system, const CArtikelSet& articles) {
  return system && !catalogue.IsEmpty() && !articles.IsEmpty() && matdbSelectCatalog(catalogue) == MATDB_OK;
}

}  // namespace

// Starts with an empty `result`. Each connection brings its accessory once per piece: 2 pieces of
// an article with two ends that both have an accessory give 2 and 2, so 4 in all.
int CollectAnschlusszubehoer(const CString& catalogue, const CRodeVuzeSystem* system, const CArtikelSet& articles,
                             CArtikelSet& result) {
  result.RemoveAll();
  if (!Prepared(catalogue, system, articles)) return 0;
  const MATHANDLE accessories = CatalogueTableOf(catalogue, L"Anschlusszubehoer");
  if (!accessories) return 0;
  const MATHANDLE connections = CatalogueTableOf(catalogue, L"Anschluesse");
  for (POSITION pos = articles.GetHeadPosition(); pos;) {
    const CArtikelSetItem* item = articles.GetNext(pos);
    if (!item || (item->m_nFlags & 1)) continue;
    for (const MATHANDLE kind : ArticleKinds(connections, item->m_hArtikel))
      if (const MATHANDLE extra = FirstOfRow(accessories, kind)) result.Add(item->m_fMenge, extra, 0);
  }
  return result.GetCount();
}

// Unlike CollectAnschlusszubehoer, this adds to what `result` already holds, and the returned
// count includes those earlier items.
int CollectSicherungsschellen(const CString& catalogue, const CRodeVuzeSystem* system, const CArtikelSet& articles,
                              CArtikelSet& result, bool branch) {
  if (!Prepared(catalogue, system, articles)) return result.GetCount();
  const MATHANDLE clamps = CatalogueTableOf(catalogue, L"Sicherungsschellen");
  if (!clamps) return result.GetCount();
  const MATHANDLE branchClamps = branch ? CatalogueTableOf(catalogue, L"SicherungsschellenAbzweig") : 0;
  const MATHANDLE connections = CatalogueTableOf(catalogue, L"Anschluesse");
  bool branchTaken = false;
  for (POSITION pos = articles.GetHeadPosition(); pos;) {
    const CArtikelSetItem* item = articles.GetNext(pos);
    if (!item || (item->m_nFlags & 1)) continue;
    for (const MATHANDLE kind : ArticleKinds(connections, item->m_hArtikel)) {
      const MATHANDLE clamp = FirstOfRow(clamps, kind);
      // One branch clamp is taken for the whole set, at the first connection kind that has one.
      // The other pieces of that article get the ordinary clamp at this connection: a quantity of
      // 3 gives 1 branch clamp and 2 ordinary ones, a quantity of 1 gives the branch clamp alone.
      // All later connections get ordinary clamps.
      if (branchClamps && !branchTaken) {
        if (const MATHANDLE own = FirstOfRow(branchClamps, kind)) {
          result.Add(1.0f, own, 0);
          branchTaken = true;
          if (clamp && item->m_fMenge >= 2.0f) result.Add(item->m_fMenge - 1.0f, clamp, 0);
          continue;
        }
      }
      if (clamp) result.Add(item->m_fMenge, clamp, 0);
    }
  }
  return result.GetCount();
}

// Clamps are collected only on sections with the pressure drainage bit. `result` is emptied in any
// case, so nothing from an earlier call remains.
int CollectSicherungsschellenDruck(const vxNetBauteil& component, const CString& catalogue,
                                   const CRodeVuzeSystem* system, const CArtikelSet& articles, CArtikelSet& result,
                                   bool branch) {
  result.RemoveAll();
  const vxNetTeilstrecke* section = component.getTeilstrecke();
  if (!section || !(section->getMedium() & AW_MED_DRUCKENTWAESSERUNG)) return 0;
  return CollectSicherungsschellen(catalogue, system, articles, result, branch);
}

// A branch without an entry in its own table falls back to the ordinary clamp. Adds one clamp to
// `result` without emptying it first.
bool GetSicherungsschellenSet(const CString& catalogue, MATHANDLE kind, bool branch, CArtikelSet& result) {
  MATHANDLE clamp = branch ? FirstOfRow(CatalogueTableOf(catalogue, L"SicherungsschellenAbzweig"), kind) : 0;
  if (!clamp) clamp = FirstOfRow(CatalogueTableOf(catalogue, L"Sicherungsschellen"), kind);
  if (!clamp) return false;
  result.Add(1.0f, clamp, 0);
  return true;
}

// Looks at the connection with index 1 alone and picks a clamp by the neighbour behind it. The
// catalogue must be selected before the connection text is turned into a key handle.
int AddSicherungsschelleAnschluss(const vxNetBauteil& component, const CString& catalogue,
                                  const CRodeVuzeSystem* system, CArtikelSet& result) {
  result.RemoveAll();
  const vxNetTeilstrecke* section = component.getTeilstrecke();
  if (!system || !section || !(section->getMedium() & AW_MED_DRUCKENTWAESSERUNG)) return 0;
  const vxNetAnschluss* end = component.getAnschlussAt(1);
  if (!end || !end->connected || end->text.IsEmpty() || matdbSelectCatalog(catalogue) != MATDB_OK) return 0;
  const int count = end->connected->getAnschlussCount();
  // The neighbour's number of connections decides: 1 gives an ordinary clamp, 3 or more ask for a
  // branch clamp, and 2 give none.
  if (count >= 3 || count == 1) GetSicherungsschellenSet(catalogue, matdbGetKeyHandle(end->text), count >= 3, result);
  return result.GetCount();
}

// Accessories and clamps are both worked out from the set as it came in and added only afterwards.
// Adding the accessories first would make them count as articles when the clamps are collected. A
// component with three or more connections is treated as a branch.
void AddZubehoerUndSchellen(const vxNetBauteil& component, const CString& catalogue, CArtikelSet& set, bool brackets) {
  const CRodeVuzeSystem* system = AwMaterialSystem(component);
  CArtikelSet extra;
  CollectAnschlusszubehoer(catalogue, system, set, extra);
  CArtikelSet clamps;
  if (brackets)
    CollectSicherungsschellenDruck(component, catalogue, system, set, clamps, component.getAnschlussCount() >= 3);
  set += extra;
  set += clamps;
}

bool DetermineJoint(vxNetBauteil& component, int index, const CString& catalogue, bool eccentric, bool brackets) {
  CRodeVuzeSystem* system = AwMaterialSystem(component);
  return DetermineJointWith(component, index, catalogue, eccentric, brackets,
                            [&](CArtikelSet& set, MATHANDLE own, MATHANDLE other) {
                              // Tried in this order, ending at the first success: reducers of the
                              // wanted shape, reducers of the other shape, and last a single
                              // transition piece from the catalogue's table.
                              return (system && (system->AddReduzierungen(&set, own, other, 0, eccentric) ||
                                                 system->AddReduzierungen(&set, own, other, 0, !eccentric))) ||
                                     FindUebergangDin1986(component, catalogue, set, own, other);
                            });
}

// The result tells whether the joint was dealt with, not whether an article was found. False means
// there was nothing to do: no such connection, already settled, no neighbour, or no connection of
// the neighbour that leads back. The lines go into the component's connection list, apart from its
// own articles.
bool DetermineJointWith(vxNetBauteil& component, int index, const CString& catalogue, bool eccentric, bool brackets,
                        const AwJointResolver& resolve) {
  vxNetAnschluss* connection = component.getAnschlussAt(index);
  if (!connection || component.isAnschlussErledigt(index) || !connection->connected) return false;
  vxNetBauteil* neighbour = connection->connected;
  const int back = neighbour->findAnschlussTo(&component);
  const vxNetAnschluss* facing = back >= 0 ? neighbour->getAnschlussAt(back) : nullptr;
  if (!facing) return false;
  // An end without text gets the handle 0, which FindUebergangDin1986 and FindAnschlussstueck
  // refuse.
  const MATHANDLE own = connection->text.IsEmpty() ? 0 : matdbGetKeyHandle(connection->text);
  const MATHANDLE other = facing->text.IsEmpty() ? 0 : matdbGetKeyHandle(facing->text);
  CArtikelSet set;
  bool resolved = resolve(set, own, other);
  // Two ends of the same size need no transition piece: none is billed as one to be chosen.
  const CRodeVuzeSystem* system = AwMaterialSystem(component);
  if (!resolved && !connection->text.IsEmpty() &&
      ShortDimensionText(system, connection->text) == ShortDimensionText(system, facing->text))
    resolved = true;
  // Does nothing for an empty set, so ends of equal size bring neither accessories nor clamps.
  AddZubehoerUndSchellen(component, catalogue, set, brackets);
  if (!set.IsEmpty()) AddAwArtikelSet(catalogue, set, component.getAnschlussStueckliste(), 1.0);
  if (!resolved)
    component.getAnschlussStueckliste().AddMMDArtikel(1.0f, AwStlUnitPieces(), CString(), CString(), CString(),
                                                      GetUebergangText(component, index, eccentric), CString(), 0,
                                                      L"zz", 0);
  // Only a resolved joint is marked. One that got the text line stays open, and another call for
  // this connection works through it again.
  component.setAnschlussErledigt(index, resolved);
  return true;
}

// The name on the lines is that of the catalogue selected at the moment, so the caller must have
// selected the one the set comes from. If it has no display name, the catalogue key stands in.
int AddAwArtikelSet(const CString& catalogue, const CArtikelSet& set, StListeClass& list, double factor) {
  if (set.IsEmpty()) return 0;
  CString name;
  if (const MATCATALOG handle = matdbGetCurrentCatalog()) matdbGetDisplayName(handle, name);
  return AddArtikelSetToStueckliste(catalogue, name.IsEmpty() ? catalogue : name, set, list, factor);
}

// Closes a component's own determination. A set with articles is completed and billed in the
// component's own list. An empty set leaves a line with the component's description instead, and
// all connections are settled so that no joints are billed for a component without an article.
void AwFinishOwnSet(vxNetBauteil& component, const CString& catalogue, CArtikelSet& set, bool brackets,
                    const wchar_t* key) {
  if (!set.IsEmpty()) {
    AddZubehoerUndSchellen(component, catalogue, set, brackets);
    AddAwArtikelSet(catalogue, set, component.getStueckliste(), 1.0);
    return;
  }
  AddAwGenericLine(component, component.getStueckliste(), key);
  AssignAnschlussTypen(0, component, catalogue);
  SetAnschlussMarke(component, true);
}

// Leaves the set as it is when the catalogue has no group table.
void ApplyDin1986ArtikelSetGruppen(const CString& catalogue, CArtikelSet& set) {
  if (set.IsEmpty() || catalogue.IsEmpty()) return;
  if (const MATHANDLE table = AwFindNode(0, catalogue + L".DIN1986.ArtikelSetGruppen")) {
    set.m_hGruppenTabelle = table;
    set.CheckStandard();
  }
}

// Also returns true when the two ends fit directly, and adds nothing then. A caller that wants to
// know whether a piece is needed must look at `set`, not at the result.
bool FindAnschlussstueck(const vxNetBauteil& component, const CString& catalogue, CArtikelSet& set, MATHANDLE own,
                         MATHANDLE other) {
  CRodeVuzeSystem* system = AwMaterialSystem(component);
  if (!system || !own || !other || catalogue.IsEmpty() || matdbSelectCatalog(catalogue) != MATDB_OK) return false;
  if (system->FitsAnschluss(own, other)) return true;
  const MATHANDLE table = system->GetSystem() ? AwFindNode(system->GetSystem(), L"Anschlussstueck") : 0;
  if (!table) return false;
  MATHANDLE article = 0, pair[2] = {own, other}, out[2] = {0, 0};
  if (!system->FindKupplung(article, table, pair, out, false, false) || !article) return false;
  set.Add(1.0f, article, 0);
  return true;
}

// A line of one piece with no manufacturer, catalogue or article number; the component's info text
// is all that describes it.
void AddAwGenericLine(const vxNetBauteil& component, StListeClass& list, const wchar_t* key) {
  list.AddMMDArtikel(1.0f, AwStlUnitPieces(), CString(), CString(), CString(), component.getInfoText(), CString(), 0,
                     key, 0);
}
