// Bill-of-material lines of article sets: the texts of the material-database catalogue the lines
// name, and one line per article of a set.
#pragma once

#include <vector>

#include <afx/string.h>
#include <matdb/matdbtypes.h>
#include <netframework/BomCatalogue.h>

class CArtikelSet;
class CRodeVuzeSystem;
class StListeClass;
class vxNetBauteil;
class vxNetTecData;

// Article-set items with this flag stay out of the bill of material.
inline constexpr int32_t kArtikelNotInBom = 0x1000;

// One line per article of the set that exists and is not kept out (flag 0x1000): quantity = item
// quantity × `factor`, the unit of "ArtikelInfo1" (default "Stck"), texts manufacturer, catalogue
// name, the article's key text and name text, sort key "ArtikelInfo2" text + key text + "_1", key 0,
// flag bit 0 of the item. A non-empty pre-text adds a text line ("_VT", sort key ... "_0") before
// each article line. Answers the number of article lines.
int AddArticleSetLines(StListeClass& list, const CArtikelSet& set, const CString& preText,
                       const BomCatalogue& catalogue, double factor);

// One line per accessory group of the technical-data record ("#ZBM" quantity, "#ZBE" unit, "#ZBN"
// article, "#ZBT" texts), each with its own quantity (0 for a text that is no finite number). The lines
// of the neutral record "1988" name the component's data set and material file, others the record's
// catalogue. Answers the number of lines.
int AddTecAccessoryLines(StListeClass& list, vxNetTecData& record, const vxNetBauteil& component);

// The tables of a pipe system that its sections' and components' materials are taken from.
enum class SystemTable { kSleevesCold, kSleevesWarm, kBends45, kBends90 };

// The pipe system's table ("Schutztüllen, kalt", "Schutztüllen, warm", "Bogen 45°", "Bogen 90°");
// 0 when it has none. Within a SystemTablesScope each system's table is looked up once.
MATHANDLE FindSystemTable(const CRodeVuzeSystem& system, SystemTable which);

// Keeps the tables FindSystemTable found (or found missing) while it lasts, e.g. while the materials
// of a whole network are determined: the catalogues do not change meanwhile.
class SystemTablesScope {
 public:
  SystemTablesScope();
  ~SystemTablesScope();
  SystemTablesScope(const SystemTablesScope&) = delete;
  SystemTablesScope& operator=(const SystemTablesScope&) = delete;

  struct Entry {
    MATHANDLE system;
    SystemTable which;
    MATHANDLE table;
  };

 private:
  friend MATHANDLE FindSystemTable(const CRodeVuzeSystem& system, SystemTable which);
  std::vector<Entry> m_entries;
  SystemTablesScope* m_previous;
};
