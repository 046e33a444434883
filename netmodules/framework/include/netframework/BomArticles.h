// What the bills of material of every module read of the material database: an article's texts,
// a pipe article's bar length and the lines of an article set.
#pragma once

#include <cstdint>
#include <vector>

#include <afx/string.h>
#include <matdb/matdbtypes.h>

class CArtikelSet;
class CRodeVuzeSystem;
class StListeClass;
struct SDim;
namespace vxVDIArmaturen {
class vxArmatur;
}

// What the bill of materials reads of an article of the material database.
struct ArticleTexts {
  CString number;        // the article number (its key text)
  CString key;           // the key text
  CString manufacturer;  // the catalogue's display name
  CString code;          // the catalogue's name ("USER" for user-defined material)
  CString shortText;     // "KurzText"
  CString unitValue;     // "ArtikelInfo1" as stored
  CString unit;          // "ArtikelInfo1" as text
  CString prefix;        // "ArtikelInfo2"
};
// A table of the catalogue; for texts the sub-table of the print language when there is one.
MATHANDLE CatalogueTable(MATCATALOG catalogue, const CString& name, bool language);
ArticleTexts ReadArticle(MATHANDLE article);

// While one lives, CatalogueTable and ReadArticle read each table and article once (per print
// language): a large network's bills read the same few articles for every component. The material
// database must not change meanwhile; scopes nest.
class BomReadScope {
 public:
  BomReadScope();
  ~BomReadScope();
  BomReadScope(const BomReadScope&) = delete;
  BomReadScope& operator=(const BomReadScope&) = delete;
};
// While a BomReadScope lives, a number of the outermost scope's life (a later one has another);
// 0 without one. What is derived from the reads may be kept for as long.
std::uint64_t BomReadScopeLife();
// The text of a table name in the article database's texts of its data set ("<data set up to its
// first dot>.Texte.<print language>", the cell of the name's key); empty where there is none. Read
// once per selected catalogue, data set, name and print language while a BomReadScope lives.
CString ReadTableNameText(const CString& dataSet, const CString& name);
// A constant text as `translate` gives it: asked once per text while a BomReadScope lives (the
// answer stays to the scope's end), at every call without one (the answer stays to the next call).
const CString& ScopedTranslation(const wchar_t* text, CString (*translate)(const wchar_t*));
// A bill line's article number: the format ("%s%04d%s" and its "ZZ"/"ZZZ" forms) filled with the
// key prefix, the DN and the article's number or name.
CString BillArticleNumber(const wchar_t* format, const CString& prefix, int dn, const CString& number);

// One row of a pipe article's material set ("Rohrmaterialsets"): the article and its factor.
struct RohrMaterialSetRow {
  MATHANDLE article;
  float factor;
};
// The rows of the set table that belong to the pipe article, in table order; a factor that cannot
// be read, or is not finite, counts 1.
std::vector<RohrMaterialSetRow> ReadRohrMaterialSet(MATHANDLE sets, MATHANDLE pipeArticle);

// The bar length (m) of a pipe entry's article: the article's cell of the table "Rohr" of the pipe
// system's catalogue (the article's own without a system), as a number. True and `barLength` set
// when it is a finite value above 0; otherwise false and `barLength` kept.
bool ReadRohrStangenlaenge(const SDim& entry, const CRodeVuzeSystem* system, double& barLength);

// The set's articles as lines of the list, after the catalogue (by its key) is selected: groups
// become their articles (through the set's group table, else the module trade's group table of
// the first article's catalogue); every article not flagged 0x1000 one line of its quantity ×
// factor, the unit of "ArtikelInfo1" (else "@Stückliste_Menge@Stck"), the catalogue's manufacturer
// and `catalogueName`, the article's text (a placeholder without one) and the number "ArtikelInfo2"
// text + key. The number of lines written.
int AddArtikelSetToStueckliste(const CString& catalogueKey, const CString& catalogueName, const CArtikelSet& set,
                               StListeClass& list, double factor);

// The accessories of a catalogue valve as bill-of-material lines: kind 0 the entry's quantity times
// the quantity, kind 1 a line of 0.00001, other kinds none; catalogue, manufacturer, text and unit
// completed through the module's catalogue list. True when the valve has accessories.
bool AddVdiAccessoriesToBom(float quantity, const vxVDIArmaturen::vxArmatur& valve, StListeClass& list);
