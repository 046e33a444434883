// The bill-of-material articles of drainage components: the catalogue of a component, the
// adapter pieces of pipe systems assembled from fixed lengths, the joints between neighbours
// (reducers, transitions, the "zz" line of a joint without fitting), the settled marks of the
// connections and the generic line of a component without article.
#pragma once

#include <functional>
#include <vector>

#include <afx/string.h>
#include <matdb/matdbtypes.h>
#include <netframework/BomArticles.h>

#include "drainnet/AwPipeSystem.h"

class CArtikelSet;
class CRodeVuzeSystem;
class StListeClass;
class vxNetBauteil;

// ---- table lookups

// A node of the material database by name below the parent (0: the current catalogue's root); 0
// when missing. While an AwMaterialTablesScope lives each lookup is made once.
MATHANDLE AwFindNode(MATHANDLE parent, const CString& name);
// Keeps the nodes AwFindNode found (or found missing) while it lasts, and with a BomReadScope the
// articles' texts: the catalogues do not change during a material determination. Scopes nest; the
// outermost one keeps the nodes.
class AwMaterialTablesScope {
 public:
  AwMaterialTablesScope();
  ~AwMaterialTablesScope();
  AwMaterialTablesScope(const AwMaterialTablesScope&) = delete;
  AwMaterialTablesScope& operator=(const AwMaterialTablesScope&) = delete;

 private:
  BomReadScope m_articles;
};

// ---- adapter pieces

// One candidate: its length (mm) and its articles.
struct sLaenge {
  int laenge = 0;
  std::vector<MATHANDLE> artikel;
};
// -1 when the first is longer, 1 when shorter, 0 when equal (longest first).
int ComparePassstueckLaengen(const sLaenge& a, const sLaenge& b);
// The sub-table "DN<dn>" of the table `name` below the pipe system's table; 0 when missing.
MATHANDLE FindPassstueckTabelle(const CString& name, MATHANDLE system, int dn);
// The pieces for a pipe of `length` mm: the combinations of "Passstuecke_Opt" when the system has
// that table, else the single pieces of "Passstuecke" (rows longer than `maxLength` left out when
// it is above 0; rows of a length of 0 or less always). The set is emptied first.
void CollectPassstueckArtikel(MATHANDLE system, int dn, int length, int maxLength, CArtikelSet& set);
// The first article of the pieces for 1 mm: the shortest piece or combination; 0 when none.
MATHANDLE GetErstesPassstueckArtikel(MATHANDLE system, int dn);

// ---- catalogue, angles and texts

// The pipe-system record of a component: a pipe's or fitting's own, else the one its section
// handed it.
CRodeVuzeSystem* AwMaterialSystem(const vxNetBauteil& component);

// The catalogue of a component: the catalogue that holds its pipe system when the per-component
// material option is on (empty without one), else the settings' HERSTELLER_KATALOG1986 when it can
// be made current, else "USER".
CString GetMaterialKatalog(const vxNetBauteil& component);
// Whether a component's joints look for eccentric reductions first: in a pressure-drainage section
// when the settings ask for eccentric reductions.
bool AwEccentricReduction(const vxNetBauteil& component);
// The catalogue of a drain, discharge point or apparatus: its own material file when the
// per-component material option is on and the file is named, else the settings'
// HERSTELLER_KATALOG1986.
CString AwDataSetCatalogue(const CString& own);
// The settings' per-component material option.
bool AwMaterialPerComponent();
// The branch kind of a fitting angle in whole degrees (6 for 87°, 5 67°, 4 45°, 3 30°; below 30
// and for an angle that is no number, 6).
int AwAbzweigArt(double angle);
// "Übergangsstück" (or "Übergangsstück exzentrisch"), "\n", the dimension short texts of the
// connection `index` and of the neighbour's connection facing it, joined by " - ".
CString GetUebergangText(const vxNetBauteil& component, int index, bool eccentric);
// The last-resort transition of the catalogue's table "DIN1986.ReduzierungenUebergaenge" between
// the two materials; true (and the article in the set) when one joins them.
bool FindUebergangDin1986(const vxNetBauteil& component, const CString& catalogue, CArtikelSet& set, MATHANDLE own,
                          MATHANDLE other);
// The text of the print language "Übergangsstück" and the other translated line texts.
CString AwStlUnitPieces();
CString AwStlUnitMetres();

// ---- connections

// Every connection's settled mark set to `settled`.
void SetAnschlussMarke(vxNetBauteil& component, bool settled);
// The connection kinds of an article found in the catalogue's table "Anschluesse" (else the kind
// its neighbour's facing connection gives): the names the components' bill uses.
inline bool ErmittleAnschlussMaterial(MATHANDLE article, vxNetBauteil& component, const CString& catalogue) {
  return AssignAnschlussTypen(article, component, catalogue);
}
inline CString GetAnschlussMaterialText(const vxNetBauteil& component) { return GetConnectionMaterialText(component); }

// The accessories of the articles (items without flag bit 0): for each connection kind the
// catalogue's "Anschluesse" gives an article, the accessory of the kind in the catalogue's table
// "Anschlusszubehoer" (row = kind, column 0 = accessory), with the article's quantity. The result is
// emptied first; the number of its articles.
int CollectAnschlusszubehoer(const CString& catalogue, const CRodeVuzeSystem* system, const CArtikelSet& articles,
                             CArtikelSet& result);
// The securing clamps of the articles from "Sicherungsschellen" (required) added to the result. With
// `branch` and the table "SicherungsschellenAbzweig", the first connection whose kind that table
// lists takes one branch clamp and, for a quantity of 2 or more, quantity - 1 normal clamps.
int CollectSicherungsschellen(const CString& catalogue, const CRodeVuzeSystem* system, const CArtikelSet& articles,
                              CArtikelSet& result, bool branch);
// The same for a component of a pressure-drainage section only (the result emptied first); 0
// elsewhere.
int CollectSicherungsschellenDruck(const vxNetBauteil& component, const CString& catalogue,
                                   const CRodeVuzeSystem* system, const CArtikelSet& articles, CArtikelSet& result,
                                   bool branch);
// One clamp of a connection kind: from "SicherungsschellenAbzweig" first when `branch`, else (or
// when not found there) from "Sicherungsschellen". False when neither lists the kind.
bool GetSicherungsschellenSet(const CString& catalogue, MATHANDLE kind, bool branch, CArtikelSet& result);
// The clamp at the end of a pressure-drainage component whose connection 1 leads to a branch (3 or
// more connections) or an end (1 connection); the result is emptied first.
int AddSicherungsschelleAnschluss(const vxNetBauteil& component, const CString& catalogue,
                                  const CRodeVuzeSystem* system, CArtikelSet& result);
// The accessories and, in a pressure-drainage section with `brackets`, the clamps of the set's
// articles appended to the set.
void AddZubehoerUndSchellen(const vxNetBauteil& component, const CString& catalogue, CArtikelSet& set, bool brackets);

// The joint at connection `index`: reducers of the pipe system (eccentric first as flagged, then
// the other way), else the catalogue's transition; a joint without fitting adds a "zz" line. The
// settled mark becomes whether it was resolved. False when the joint was skipped.
bool DetermineJoint(vxNetBauteil& component, int index, const CString& catalogue, bool eccentric, bool brackets);
// The same with a resolution of one's own: it fills the joint set for the two materials (own,
// neighbour's) and tells whether the joint was resolved.
using AwJointResolver = std::function<bool(CArtikelSet& set, MATHANDLE own, MATHANDLE other)>;
bool DetermineJointWith(vxNetBauteil& component, int index, const CString& catalogue, bool eccentric, bool brackets,
                        const AwJointResolver& resolve);
// The catalogue's set groups ("<catalogue>.DIN1986.ArtikelSetGruppen") handed to a non-empty set.
void ApplyDin1986ArtikelSetGruppen(const CString& catalogue, CArtikelSet& set);
// The connection piece of a siphonic drain: true without article when the two materials join
// directly; else the piece of the pipe system's table "Anschlussstueck" that joins them, added
// once to the set. False when the table, the pipe system or a piece is missing.
bool FindAnschlussstueck(const vxNetBauteil& component, const CString& catalogue, CArtikelSet& set, MATHANDLE own,
                         MATHANDLE other);

// ---- lines

// The set's articles as lines of the list (factor × quantity each).
int AddAwArtikelSet(const CString& catalogue, const CArtikelSet& set, StListeClass& list, double factor);
// The own articles of a component, with their accessories (and, in pressure drainage with
// `brackets`, their clamps), as its lines; an empty set gives the generic line `key`, the
// connection kinds without article and every connection settled.
void AwFinishOwnSet(vxNetBauteil& component, const CString& catalogue, CArtikelSet& set, bool brackets,
                    const wchar_t* key);
// The generic line of a component: quantity 1, pieces, its description and the line key.
void AddAwGenericLine(const vxNetBauteil& component, StListeClass& list, const wchar_t* key);
