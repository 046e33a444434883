// Zeta values (single-resistance coefficients) of fittings: the three built-in
// reference families, the pipe materials' own families and the material's
// fitting and branch tables in the material database.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include <afx/collections.h>
#include <afx/string.h>
#include <matdb/matdbtypes.h>

class CArtikelSet;
struct CZetaWert;

// One row of a zeta table.
struct ZETA {
  int16_t dn = 0;
  float zeta = 0.0f;
};

// Zeta by nominal diameter, rows in the order they were added (ascending DN).
class ZetaTabelle {
 public:
  void add(int16_t dn, float zeta) { m_rows.push_back({dn, zeta}); }
  const std::vector<ZETA>& rows() const { return m_rows; }
  bool isEmpty() const { return m_rows.empty(); }

  // The first row whose DN is not below the requested one, else the last
  // row; an empty table gives 0 and false.
  static bool findByDn(const ZetaTabelle& table, int dn, double& zeta);

 private:
  std::vector<ZETA> m_rows;
};

// A family: key ("TA", "W90" ...) to its table.
using ZetaFamilie = std::map<CString, ZetaTabelle>;

// The reference zeta tables of the module. A material record is the pipe
// system's table in the material database (0 for none); its own family is
// the system's child "Zeta" with one table per key, rows DN (integer,
// column 0) and zeta (number, column 1).
class CZetaReferenz {
 public:
  CZetaReferenz();
  ~CZetaReferenz();
  CZetaReferenz(const CZetaReferenz&) = delete;
  CZetaReferenz& operator=(const CZetaReferenz&) = delete;

  // The keys in their fixed order: TA TD TG TVA TVD TVG W90 W45 RED WS WSD WSA STV K.
  const CStringArray& keys() const { return m_keys; }

  // The zeta of one flow case into the value's determined value and source:
  // the material's own family when the settings switch for the pipe systems'
  // own zeta values is on, else the built-in family of that name (case
  // ignored). False when neither answers (determined value 0, source -1
  // unless the value was entered).
  bool getZeta(MATHANDLE material, const CString& familyName, const CString& key, int dn, CZetaWert& zeta);

  static bool lookup(const ZetaFamilie& family, const CString& key, int dn, double& zeta);

  // The family of a material as loaded from the material database (cached
  // per material); null when the material has no family.
  const ZetaFamilie* materialFamily(MATHANDLE material);
  // Reads every key's table "<familyName>.<key>"; a key whose table does not
  // open keeps an empty table.
  ZetaFamilie loadMaterialFamily(const CString& familyName) const;
  // "<catalogue>.<path of the system's Zeta node>", empty without one.
  static CString materialFamilyName(MATHANDLE material);

  // The built-in family of that name (case ignored), filled on first use;
  // null for another name.
  const ZetaFamilie* builtInFamily(const CString& familyName);

  // Forgets the built-in and the material families.
  void clear();
  // Changes with every clear(): what callers kept of earlier answers no longer holds.
  uint64_t generation() const { return m_generation; }

 private:
  enum class BuiltIn { kNone, kMetall, kKunststoff, kKunststoffSchweiss };
  // The built-in family a name stands for; each spelling is compared once (every fitting's
  // calculation asks by name).
  BuiltIn resolveBuiltIn(const CString& familyName);
  static constexpr size_t kResolvedNames = 16;  // spellings remembered; more are compared each time

  CStringArray m_keys;
  std::vector<std::pair<CString, BuiltIn>> m_resolved;
  ZetaFamilie m_metall;
  ZetaFamilie m_kunststoffSchweiss;
  ZetaFamilie m_kunststoff;
  std::map<MATHANDLE, std::unique_ptr<ZetaFamilie>> m_materials;
  uint64_t m_generation = 0;
};

// The module's one reference holder.
CZetaReferenz& GetZetaReferenz();

// The material's tables "Zeta.Abzweige" (branches) and "Zeta.Formteile"
// (fittings) below its pipe system, and the switch that turns them on.
class CMaterialZetaTabellen {
 public:
  // Copies TW_HERSTELLERZETA and TW_VERGLEICHSZETA from the module settings.
  void takeSettings();
  // The edition offers manufacturers' zeta values and the copied switch is on.
  bool isEnabled() const;

  // 0 off, 1 on, 2 on with the comparison values.
  int getMode() const { return m_mode; }
  void setMode(int mode) { m_mode = mode; }
  bool getColumnFlag() const { return m_columnFlag; }

  // Opens both tables of the material's pipe system (kept while the same
  // material is asked for). False when the mode is 0, without a material
  // (which also forgets the loaded one) or when a table is missing.
  bool loadForMaterial(MATHANDLE material);
  MATHANDLE getAbzweigTabelle() const { return m_branchTable; }
  MATHANDLE getFormteilTabelle() const { return m_fittingTable; }

  // The article's value in "Zeta.Formteile": column 0, sub-index 0, or 1
  // with the comparison values.
  bool getFormteilZeta(MATHANDLE article, double& zeta) const;
  // The sum over the articles of a set; true when any article was found.
  bool sumArtikelZeta(const CArtikelSet& articles, double& sum) const;

  // Forgets the loaded material and its tables.
  void forget();

 private:
  MATHANDLE m_material = 0;
  MATHANDLE m_branchTable = 0;
  MATHANDLE m_fittingTable = 0;
  bool m_columnFlag = false;
  int32_t m_manufacturerZeta = 0;
  int32_t m_comparisonZeta = 0;
  int32_t m_mode = 0;
};

// The module's one holder, created on the first call.
CMaterialZetaTabellen* GetMaterialZetaTabellen();

// The article handles of a set, in its order.
std::vector<MATHANDLE> SetArticles(const CArtikelSet& set);
