// The bill-of-material articles of drainage components: the catalogue of a component, the
// adapter pieces of pipe systems assembled from fixed lengths, the joints between neighbours
// (reducers, transitions, the "zz" line of a joint without fitting), the settled marks of the
// connections and the generic line of a component without article.
#pragma once

#include <vector>

#include <afx/string.h>
#include <matdb/matdbtypes.h>

class CArtikelSet;
class CRodeVuzeSystem;
class StListeClass;
class vxNetBauteil;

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

// The catalogue of a component: the catalogue of its pipe system when the per-component material
// option is on, else the settings' HERSTELLER_KATALOG1986 when it can be made current, else "USER".
CString GetMaterialKatalog(const vxNetBauteil& component);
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
// The accessories ("Anschlusszubehoer" below the pipe system: row = article, columns = further
// articles) and, with `brackets`, the securing brackets ("Sicherungsschellen", in a branch
// "SicherungsschellenAbzweig") of the set's articles, added to the set once per article.
void CollectAnschlusszubehoer(const vxNetBauteil& component, CArtikelSet& set, bool brackets);
// The joint at connection `index`: reducers of the pipe system (eccentric first as flagged, then
// the other way), else the catalogue's transition; a joint without fitting adds a "zz" line. The
// settled mark becomes whether it was resolved. False when the joint was skipped.
bool DetermineJoint(vxNetBauteil& component, int index, const CString& catalogue, bool eccentric, bool brackets);

// ---- lines

// The set's articles as lines of the list (factor × quantity each).
int AddAwArtikelSet(const CString& catalogue, const CArtikelSet& set, StListeClass& list, double factor);
// The generic line of a component: quantity 1, pieces, its description and the line key.
void AddAwGenericLine(const vxNetBauteil& component, StListeClass& list, const wchar_t* key);
